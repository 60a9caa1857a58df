// Exports of values that are not finite: a spreadsheet or a JSON reader
// never meets "nan" or "inf" (the CSV field is left empty, JSON says null).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "export.hpp"

namespace tolven::host {
namespace {

TEST(Exports, ValuesThatAreNotFiniteAreEmptyInCsvAndNullInJson) {
  ProblemResult p;
  p.number = 1;
  p.units = 2;
  p.end_state = EndState::CLOSED;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  p.stations = {StationRow{0, 0.0, -nan, inf, -inf, 1.5, 0.0, 0.0, 2.0}};
  p.tiebacks = {TieBackRow{1, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, nan, inf, -nan}};

  const std::string csv = StationsCsv(p);
  EXPECT_EQ(csv.substr(csv.find('\n') + 1), "0,0,,,,1.5,0,0,2\n");

  const std::string json = ResultsJson("wall.dat", {p});
  for (const char* text : {"nan", "NaN", "inf", "Infinity"})
    EXPECT_EQ(json.find(text), std::string::npos) << text;
  const nlohmann::json j = nlohmann::json::parse(json);
  const auto& row = j["problems"][0]["stations"][0];
  EXPECT_TRUE(row["deflection"].is_null());
  EXPECT_TRUE(row["slope"].is_null());
  EXPECT_TRUE(row["moment"].is_null());
  EXPECT_EQ(row["shear"].get<double>(), 1.5);
  EXPECT_TRUE(j["problems"][0]["tiebacks"][0]["force_per_tie_back"].is_null());
}

}  // namespace
}  // namespace tolven::host
