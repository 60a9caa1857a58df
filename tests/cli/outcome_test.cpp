// What a run comes to for the engineer: shown units, the width results are
// per, the stage table and the envelope, in the summary and the exports.
#include "outcome.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export.hpp"
#include "summary.hpp"
#include "support/test_support.hpp"

namespace tolven::host {
namespace {

namespace fs = std::filesystem;

// Each case gives the factor that turns one engine unit into the shown unit. With flag 1, SI shows
// 1 lb-in as 1.1298e-4 kN·m, 1 in as 25.4 mm and 1 ft as 0.3048 m. With flag 2, the input choice
// shows deflection in mm (× 1000). kEngine keeps every factor at 1, and the unknown flag 3 gives
// factors of 1 and no moment unit.
TEST(ShownUnits, ConvertTheEngineUnitsToThoseEngineersRead) {
  struct Case {
    int flag;
    DisplayChoice choice;
    double moment, force, deflection, depth;  // shown value of one engine unit
    const char* moment_text;
  };
  const std::vector<Case> cases = {
      {1, DisplayChoice::kInput, 1.0 / 12000.0, 1.0e-3, 1.0, 1.0, "kip-ft"},
      {1, DisplayChoice::kSI, 1.12984829027616720e-4, 4.4482216152605e-3, 25.4, 0.3048, "kN·m"},
      {2, DisplayChoice::kInput, 1.0, 1.0, 1000.0, 1.0, "kN·m"},
      {2, DisplayChoice::kEnglish, 0.73756214927726541, 0.22480894309971047, 39.370078740157481,
       3.2808398950131235, "kip-ft"},
      {2, DisplayChoice::kEngine, 1.0, 1.0, 1.0, 1.0, "kN·m"},
      {1, DisplayChoice::kEngine, 1.0, 1.0, 1.0, 1.0, "lbs-in"},
      {3, DisplayChoice::kInput, 1.0, 1.0, 1.0, 1.0, ""},
  };
  for (const Case& c : cases) {
    const DisplayUnits u = DisplayOf(c.flag, c.choice);
    SCOPED_TRACE(std::to_string(c.flag) + " " + c.moment_text);
    EXPECT_NEAR(u.moment.Of(1.0), c.moment, 1e-12 * c.moment);
    EXPECT_NEAR(u.force.Of(1.0), c.force, 1e-12 * c.force);
    EXPECT_NEAR(u.deflection.Of(1.0), c.deflection, 1e-12 * c.deflection);
    EXPECT_NEAR(u.depth.Of(1.0), c.depth, 1e-12 * c.depth);
    EXPECT_STREQ(u.moment.text, c.moment_text);
  }
  // ParseDisplayChoice accepts the lower-case name "si" and refuses "metric"; after the refusal
  // the test does not look at choice.
  DisplayChoice choice{};
  EXPECT_TRUE(ParseDisplayChoice("si", choice));
  EXPECT_EQ(choice, DisplayChoice::kSI);
  EXPECT_FALSE(ParseDisplayChoice("metric", choice));
}

// Traced widths: 2.4 against a soil-resistance width of 0.6 is a pile spacing, since 2.4 is not
// below 1.1 × 0.6 = 0.66. 1.5 against 1.4 is below 1.1 × 1.4 = 1.54, so the results are per 1.5 m
// width. With flag 1 the widths are in inches: 96 is 8 ft and 24 is 2 ft.
TEST(ResultBasis, FollowsTheWidthsOfTheInput) {
  struct Case {
    int flag;
    double w, wa, wp;
    const char* says;
  };
  const std::vector<Case> cases = {
      {1, 12.0, 12.0, 12.0, "per ft of wall"},
      {2, 1.0, 1.0, 1.0, "per m of wall"},
      {2, 1.0, 0.0, 0.0, "per m of wall"},  // no wall-information record
      {2, 2.4, 2.4, 0.6, "per pile/shaft at 2.4 m spacing"},
      {1, 96.0, 96.0, 24.0, "per pile/shaft at 8 ft spacing"},
      {2, 1.5, 1.5, 1.4, "per 1.5 m width of wall"},  // contiguous: below 1.1 WP
      {1, 24.0, 0.0, 0.0, "per 2 ft width of wall"},
  };
  for (const Case& c : cases) {
    ProblemResult p;
    p.units = c.flag;
    p.reference_width = c.w;
    p.width_earth_pressure = c.wa;
    p.width_soil_resistance = c.wp;
    EXPECT_EQ(BasisOf(p).text, c.says);
  }
}

// Builds one solved SI stage. Station i lies at depth step × i, with deflection m / 100, moment m,
// shear -m and soil reaction 2m, so each envelope value can be traced back to the list of moments.
ProblemResult Stage(int number, const std::string& title, std::vector<double> moments, double step = 1.0) {
  ProblemResult p;
  p.number = number;
  p.title = title;
  p.stage_label = "Stage No : " + std::to_string(number) + "  FIRST TITLE";
  p.stage = StageKind::kStage;
  p.units = 2;
  p.reference_width = 1.0;
  p.end_state = EndState::CLOSED;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    const double m = moments[i];
    p.stations.push_back(StationRow{static_cast<int>(i), step * static_cast<double>(i), m / 100.0, 0.0, m, -m,
                                    2 * m, 0.0, 1.0});
  }
  return p;
}

// Stage 3 lies on a grid of 0.5 instead of 1, and stage 4 ended MAXDEFL, so only stages 1 and 2
// are covered. At station 1 the moments 5 and -3 give deflection -30 to 50 mm, shear -5 to 3 and
// reaction -6 to 10. One solved stage beside an unsolved one gives an empty envelope.
TEST(StageEnvelope, TakesTheExtremesOfTheSolvedStagesOnOneGrid) {
  std::vector<ProblemResult> stages = {Stage(1, "CANTILEVER CUT", {0, 5, -2}), Stage(2, "ANCHOR", {0, -3, 4}),
                                       Stage(3, "OTHER GRID", {0, 50, 60}, 0.5)};
  stages.push_back(Stage(4, "NOT SOLVED", {}));
  stages.back().end_state = EndState::MAXDEFL;
  std::vector<int> covered;
  const std::vector<EnvelopeRow> env = EnvelopeOf(stages, &covered);
  EXPECT_EQ(covered, (std::vector<int>{1, 2}));
  ASSERT_EQ(env.size(), 3U);
  EXPECT_DOUBLE_EQ(env[1].moment_min, -3.0);
  EXPECT_DOUBLE_EQ(env[1].moment_max, 5.0);
  EXPECT_DOUBLE_EQ(env[2].shear_min, -4.0);
  EXPECT_DOUBLE_EQ(env[2].reaction_max, 8.0);
  EXPECT_DOUBLE_EQ(env[2].deflection_min, -0.02);
  EXPECT_TRUE(EnvelopeOf({stages[0], stages[3]}).empty());

  // Each stage under its own title; the stage table lists every problem.
  const std::string summary = SummaryBlock(stages[1]);
  // The summary heads the stage with its title, not with its stage_label.
  EXPECT_EQ(summary.rfind("  Problem 2 (stage 2): ANCHOR\n", 0), 0U) << summary;
  const std::string table = StagesBlock(stages, DisplayChoice::kInput);
  EXPECT_NE(table.find("Stages (moments and shears per m of wall;"), std::string::npos) << table;
  // The unsolved stage stays in the table, shown with its end state.
  EXPECT_NE(table.find("\n    4        MAXDEFL\n"), std::string::npos) << table;
  EXPECT_NE(table.find("Envelope over 2 solved stages: deflection -30 to 50 mm, moment -3 to 5 kN·m"),
            std::string::npos)
      << table;
  const std::string csv = EnvelopeCsv(stages, DisplayChoice::kInput);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "station,depth (m),deflection_min (mm),deflection_max (mm),moment_min (kN-m per m of wall),"
            "moment_max (kN-m per m of wall),shear_min (kN per m of wall),shear_max (kN per m of wall),"
            "soil_reaction_min (kN/m per m of wall),soil_reaction_max (kN/m per m of wall)");
  EXPECT_NE(csv.find("\n1,1,-30,50,-3,5,-5,3,-6,10\n"), std::string::npos) << csv;
}

// Runs the three-stage example through the host and checks the counts of the JSON, stage,
// tie-back, envelope and pressure exports. The maximum moment is compared with EXPECT_EQ, so the
// maxima block must hold exactly the station value of largest magnitude.
TEST(StageExports, ThreeStagesThroughTheHost) {
  const fs::path folder = testing::MakeTempFolder("host-stages");
  fs::copy_file(fs::path(TOLVEN_SOURCE_DIR) / "examples/three_stage_excavation_si.dat",
                folder / "stages.dat");
  const testing::HostOutcome o = testing::RunHost("--json --csv -o '" + folder.string() + "' '" +
                                                  (folder / "stages.dat").string() + "'");
  ASSERT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("  Problem 3 (stage 3): STAGE 3: FINAL CUT TO 6.5 M\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  Envelope over 3 solved stages:"), std::string::npos) << o.out;
  const nlohmann::json j = nlohmann::json::parse(testing::ReadFile(folder / "stages.json"));
  EXPECT_EQ(j["input"], (folder / "stages.dat").string());
  EXPECT_EQ(j["stages"].size(), 3U);
  EXPECT_EQ(j["stages"][2]["title"], "STAGE 3: FINAL CUT TO 6.5 M");
  EXPECT_EQ(j["problems"][0]["basis"]["text"], "per m of wall");
  // The maxima block agrees with the station table.
  double largest = 0.0;
  for (const auto& row : j["problems"][2]["stations"]) {
    if (std::abs(row["moment"].get<double>()) > std::abs(largest)) largest = row["moment"].get<double>();
  }
  EXPECT_EQ(j["problems"][2]["maxima"]["moment"]["value"].get<double>(), largest);
  EXPECT_EQ(j["envelope"]["stations"].size(), 81U);
  const std::string stages = testing::ReadFile(folder / "stages.stages.csv");
  // Four line ends: a header and one row per stage.
  EXPECT_EQ(std::count(stages.begin(), stages.end(), '\n'), 4);
  EXPECT_NE(stages.find("tie-back 1 force (kN per tie-back)"), std::string::npos) << stages;
  const std::string tiebacks = testing::ReadFile(folder / "stages.tiebacks.csv");
  EXPECT_EQ(std::count(tiebacks.begin(), tiebacks.end(), '\n'), 3);
  EXPECT_TRUE(fs::exists(folder / "stages.envelope.csv"));
  EXPECT_TRUE(fs::exists(folder / "stages.3.pressure.csv"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolven::host
