// Read-back of the generated p-y curve file into the solver's curve table:
// generated curves mirrored into 33 points, user curves at the head of the
// file, the p-y block of the plot output file, the count on the error
// stream, and the count limits.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/numeric.hpp"
#include "py/generation.hpp"
#include "py_fixture.hpp"

namespace tolven {
namespace {

// A generated curve at depth 255: excavation side rows n = 1..17 with
// p = n - 1, y = 0.125 (n - 1); backfill side p = 2 (n - 1),
// y = 0.0625 (n - 1).
std::string GeneratedCurve() {
  std::ostringstream text;
  text << " 255 34\n";
  for (int n = 1; n <= 17; ++n) text << n << ' ' << (n - 1) << ' ' << 0.125 * (n - 1) << '\n';
  for (int n = 1; n <= 17; ++n) text << n << ' ' << 2 * (n - 1) << ' ' << 0.0625 * (n - 1) << '\n';
  return text.str();
}

// The 33 points of that curve, before p is multiplied by h.
void ExpectedPoint(int i, double& y, double& p) {
  if (i <= 17) {
    y = -0.0625 * (17 - i);
    p = 2.0 * (17 - i);
  } else {
    y = 0.125 * (i - 17);
    p = -1.0 * (i - 17);
  }
}

class PyCurveTableTest : public PyFixture {
 protected:
  void WriteCurveFile(const std::string& text) {
    std::ofstream(folder / "curves.pycurves", std::ios::binary) << text;
  }
  Outcome Read() {
    try {
      ReadGeneratedCurveTable(run->sink(), run->store, run->files.curve_name, run->control, run->wall,
                              run->records, run->curves);
    } catch (const EndOfAnalysis&) {
      return Outcome::kEnded;
    }
    return Outcome::kDone;
  }
  void AddUserCurve() {
    run->control.user_curves = 1;
    UserCurve& u = run->records.user_curve[1];
    u.station = 40;
    u.count = 2;
    u.pm = 2.0;
    u.ym = 0.5;
    u.point[2] = {1.0, -10.0};
  }
  void ExpectGeneratedCurve(int k) {
    const PyCurve& c = run->curves.curve[k];
    EXPECT_EQ(c.station, 43);  // 255 / 6 = 42.5, rounded away from zero
    EXPECT_EQ(c.flag, 1);
    ASSERT_EQ(c.count, 33);
    for (int i = 1; i <= 33; ++i) {
      double y = 0.0, p = 0.0;
      ExpectedPoint(i, y, p);
      EXPECT_NEAR(c.y[i], y, 1e-12) << i;
      EXPECT_NEAR(c.p[i], 6.0 * p, 1e-12) << i;
      if (i > 1) {
        EXPECT_GE(c.y[i], c.y[i - 1]) << i;
      }
    }
  }
  // Point lines of the generated curve in the plot output file.
  static std::string PlotPoints() {
    std::string lines;
    for (int i = 1; i <= 33; ++i) {
      double y = 0.0, p = 0.0;
      ExpectedPoint(i, y, p);
      lines.append(" ").append(FreeFormatReal(y)).append(" ").append(FreeFormatReal(p)).append("\n");
    }
    return lines;
  }
};

TEST_F(PyCurveTableTest, GeneratedCurvesOnly) {
  WriteCurveFile(" 1\n" + GeneratedCurve());
  ASSERT_EQ(Read(), Outcome::kDone) << out();
  ASSERT_EQ(run->curves.count, 1);
  ExpectGeneratedCurve(1);
  EXPECT_EQ(plot(), " 1 1\n     255.00    33\n" + PlotPoints());
  EXPECT_EQ(err.str(), " 1\n");
  EXPECT_EQ(out(), "");
}

TEST_F(PyCurveTableTest, UserCurvesFirst) {
  struct Case {
    const char* name;
    int earth_pressure;
    std::string plot_head;  // count line and user curve lines
  };
  const std::vector<Case> cases = {
      {"user curves", 0, " 1 2\n 240 2\n 0 0\n 0.5 -20\n"},
      {"spring curves of the pressure distribution are left out", 4, " 1 1\n"},
  };
  for (const Case& c : cases) {
    NewRun(1);
    AddUserCurve();
    run->control.earth_pressure_option = c.earth_pressure;
    WriteCurveFile(" 2\n 40 2\n 1 0 0\n 2 -20 0.5\n" + GeneratedCurve());
    ASSERT_EQ(Read(), Outcome::kDone) << c.name << "\n" << out();
    ASSERT_EQ(run->curves.count, 2) << c.name;
    const PyCurve& u = run->curves.curve[1];
    EXPECT_EQ(u.station, 40) << c.name;
    EXPECT_EQ(u.flag, 1) << c.name;
    ASSERT_EQ(u.count, 2) << c.name;
    EXPECT_DOUBLE_EQ(u.y[2], 0.5) << c.name;
    EXPECT_DOUBLE_EQ(u.p[2], -120.0) << c.name;  // PM p h
    ExpectGeneratedCurve(2);
    EXPECT_EQ(plot(), c.plot_head + " 255 33\n" + PlotPoints()) << c.name;
    EXPECT_EQ(err.str(), " 2\n") << c.name;
  }
}

TEST_F(PyCurveTableTest, CountLimits) {
  struct Case {
    const char* name;
    int units;
    std::string file;
    Outcome outcome;
    const char* plot;
    const char* out;
  };
  const char* kStorage = "\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n\n\n";
  const std::vector<Case> cases = {
      {"no curves", 2, " 0\n", Outcome::kDone, " 2 0\n", "\n                    \n"},
      {"above 400", 1, " 401\n", Outcome::kEnded, " 1 401\n", kStorage},
      {"beyond the solver table", 1, " 264\n", Outcome::kEnded, " 1 264\n", kStorage},
      {"negative", 1, " -1\n", Outcome::kEnded, " 1 -1\n", ""},
  };
  for (const Case& c : cases) {
    NewRun(c.units);
    run->curves.count = 7;  // left by an earlier problem
    WriteCurveFile(c.file);
    EXPECT_EQ(Read(), c.outcome) << c.name;
    EXPECT_EQ(plot(), c.plot) << c.name;
    EXPECT_EQ(out(), c.out) << c.name;
    EXPECT_EQ(run->curves.count, 0) << c.name;
  }
}

TEST_F(PyCurveTableTest, MissingFile) {
  EXPECT_EQ(Read(), Outcome::kEnded);
  EXPECT_EQ(out(), "\n\n     ERROR -- CANNOT OPEN THE GENERATED P-Y CURVE FILE\n");
}

TEST_F(PyCurveTableTest, GeneratedAndReadBack) {
  // Curves written by the generation come back with the rows of the file.
  SetWallInfo(240.0, 12.0, 12.0, 1000.0);
  AddLayer(1, 300.0, PyFixture::Clay(0.06, 5.0, 0.01));
  ASSERT_EQ(Generate(), Outcome::kDone);
  ASSERT_EQ(Read(), Outcome::kDone);
  ASSERT_EQ(run->curves.count, 5);
  const std::vector<std::string> lines = CurveFileLines();
  for (int m = 1; m <= 5; ++m) {
    const PyCurve& c = run->curves.curve[m];
    EXPECT_EQ(c.station, Nint((240.0 + generated.profile.D[m]) / 6.0)) << m;
    for (int r = 2; r <= 17; ++r) {
      std::istringstream row(lines[1 + (m - 1) * 35 + r]);
      int n = 0;
      double p = 0.0, y = 0.0;
      row >> n >> p >> y;
      EXPECT_EQ(c.y[r + 16], y) << m << " row " << r;
      EXPECT_EQ(c.p[r + 16], -p * 6.0) << m << " row " << r;
    }
  }
}

}  // namespace
}  // namespace tolven
