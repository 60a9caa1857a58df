// End-to-end runs with generated p-y curves (p-y option 2, no earth
// pressure; the golden cases py_*.dat in tests/data run with the others):
// the stops of the generation, which end the run at once, and degenerate
// soil data that must still run to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace tolven {
namespace {

// A cantilever of one wall section over the given soil records.
std::string Problem(const std::string& soil) {
  return "P-Y GENERATION STOP\n"
         "1 0 1 1 0 0 2 0 1 0 0 0\n"
         "80 6.0 10.0 0.0001 240.0 12.0 480.0 100 0 0\n"
         "0.0 40.0 1\n"
         "0 0 6 0\n"
         "'PZ27'\n"
         "0 0 18 12 0 0 0.375 0.375\n"
         "0 0 0 184.2 0 0 0 0 29.0E6 0 0 0\n"
         "0 0 0.0 0 0\n"
         "'PZ27'\n"
         "0 0\n"
         "1\n"
         "1 0 80 100.0 0.0 0.0\n"
         "0\n"
         "240 12 12 1000 240 1 0 0 0\n"
         "0 0 0 0 0 0\n"
         "0\n" +
         soil + "1\n";
}

TEST(PyGolden, StopsEndTheRunAtOnce) {
  struct Case {
    const char* name;
    std::string soil;
    std::string err_tail;
    std::string curves;  // the generated p-y curve file as closed
  };
  const std::vector<Case> cases = {
      {"strength beyond a layer thinner than the first curve offset",
       "1 1 0\n1 240.05\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n", "     THE INPUT STRENGTH CURVE\n1\n",
       " 5\n"},
      {"weak rock without strength", "1 1 0\n7 300\n0.08 0 0 0.0005 1.0E5 0\n0.08 0 0 0.0005 1.0E5 0\n",
       "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n", ""},
  };
  for (const Case& c : cases) {
    const tolven::testing::CaseOutput got = tolven::testing::RunInput(Problem(c.soil));
    EXPECT_EQ(got.result, RunResult::kStopped) << c.name << "\n" << got.out;
    ASSERT_GE(got.err.size(), c.err_tail.size()) << c.name;
    EXPECT_EQ(got.err.substr(got.err.size() - c.err_tail.size()), c.err_tail) << c.name << "\n" << got.err;
    // The files hold what was written before the stop: no end of analysis,
    // no closing block.
    EXPECT_NE(got.out.find("SOIL LAYERS AND STRENGTH DATA"), std::string::npos) << c.name;
    EXPECT_EQ(got.out.find("END OF ANALYSIS"), std::string::npos) << c.name;
    EXPECT_EQ(got.monitor.find("END OF ANALYSIS"), std::string::npos) << c.name;
    EXPECT_EQ(got.plot, " 0\n") << c.name;
    if (!c.curves.empty()) {
      EXPECT_EQ(got.curves, c.curves) << c.name;
    }
  }
}

TEST(PyGolden, DegenerateSoilDataRunToTheEnd) {
  struct Case {
    const char* name;
    std::string soil;
  };
  // Wall information: WA 24, WP 12 (spacing ratio 2), water deep.
  const std::vector<Case> cases = {
      {"sand without friction angle", "1 1 0\n4 400\n0.07 0 0 0 60 0\n0.07 0 0 0 60 0\n"},
      {"sand without initial modulus", "1 1 0\n4 400\n0.07 0 32 0 0 0\n0.07 0 32 0 0 0\n"},
      {"silt without initial modulus, cyclic", "1 0 0\n5 400\n0.07 3 32 0 0 0\n0.07 3 32 0 0 0\n"},
      {"silt without cohesion and friction", "1 1 0\n5 400\n0.07 0 0 0 50 0\n0.07 0 0 0 50 0\n"},
      {"clays without strength",
       "3 0 0\n1 280\n0.06 0 0 0.01 0 0\n0.06 0 0 0.01 0 0\n2 320\n0.06 0 0 0.01 100 0\n"
       "0.06 0 0 0.01 100 0\n3 360\n0.06 0 0 0.01 0 0\n0.06 0 0 0.01 0 0\n"},
      {"stiff clays without E50",
       "2 1 0\n2 320\n0.06 5 0 0 100 0\n0.06 5 0 0 100 0\n3 360\n0.06 5 0 0 0 0\n0.06 5 0 0 0 0\n"},
      {"a layer without thickness",
       "3 1 0\n1 300\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n4 300\n0.07 0 30 0 60 0\n0.07 0 30 0 60 0\n"
       "1 400\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n"},
      {"rock without strength", "1 1 0\n6 400\n0.08 0 0 0 0 0\n0.08 0 0 0 0 0\n"},
      {"weak rock without modulus and strain factor", "1 1 0\n7 400\n0.08 100 0 0 0 0\n0.08 100 0 0 0 0\n"},
      {"cyclic stiff clay with negative cycles", "1 2 -5\n3 400\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n"},
  };
  for (const Case& c : cases) {
    std::string input = Problem(c.soil);
    const std::string wall = "240 12 12 1000 240 1 0 0 0\n";
    input.replace(input.find(wall), wall.size(), "240 24 12 1000 240 1 0 0 0\n");
    const tolven::testing::CaseOutput got = tolven::testing::RunInput(input);
    EXPECT_EQ(got.result, RunResult::kDone) << c.name;
    EXPECT_NE(got.out.find("END OF ANALYSIS"), std::string::npos) << c.name;
    EXPECT_EQ(got.out.find("ERROR"), std::string::npos) << c.name;
    EXPECT_EQ(got.curves.find("nan"), std::string::npos) << c.name;
    EXPECT_EQ(got.curves.find("NaN"), std::string::npos) << c.name;
  }
}

// The generation hands the free height (as the wall's excavation level) and
// the number of cycles to the problem; a later problem whose wall and soil
// records are cut short keeps them.
TEST(PyGolden, GenerationValuesCarryToTheNextProblem) {
  const std::string layer = "3 400\n0.06 5 0 0.01 0 0\n0.06 5 0 0.01 0 0\n";
  // Static stiff clay: the generation sets 1 cycle; free height 240 against
  // the excavation level 120 of the wall record.
  std::string first = Problem("1 1 50\n" + layer);
  first.replace(first.find("240.0 12.0 480.0"), 5, "120.0");
  first.replace(first.size() - 2, 1, "5");  // continuation code: another problem
  // Cut short: the wall record before the excavation level, the soil record
  // before the number of cycles; one user curve at station 30 (180 in).
  std::string second = Problem("1 0 /\n" + layer + "30 2 1 1\n0 0\n1 10\n");
  second.replace(second.find("80 6.0 10.0 0.0001 240.0 12.0 480.0 100 0 0"), 43, "80 6.0 10.0 0.0001 /");
  second.replace(second.find("1 0 1 1 0 0 2 0"), 15, "1 0 1 1 0 0 2 1");
  const tolven::testing::CaseOutput got = tolven::testing::RunInput(first + second);
  // Station 30 lies above the excavation level 240: not continued.
  EXPECT_NE(got.out.find("\n           30  0          1.000E+00     1.000E+00            2\n"),
            std::string::npos)
      << got.out;
  // Cyclic stiff clay with 1 cycle: the last deflection is 20 y50 = 6 in
  // (with 50 cycles it would be 12.1 in).
  EXPECT_NE(got.curves.find("\n   17  1.201E+02  6.000E+00\n"), std::string::npos) << got.curves;
}

}  // namespace
}  // namespace tolven
