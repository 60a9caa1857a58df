// The wall solver against closed-form beam solutions: deflections within the
// finite-difference error of the grid, and that error shrinking with h^2.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/iteration.hpp"
#include "solver/results.hpp"
#include "solver/wall_fixture.hpp"

namespace tolven::testing {
namespace {

constexpr double kEI = 2.0e5;  // kN m^2

class PhysicsTest : public WallFixture {
 protected:
  SolutionOutcome Solve() { return RunSolution(run->sink(), *run, run->curves, run->stations); }

  // Case 1 (deflection), 2 (slope) or 3 (both) at a station.
  void Specify(int station, int case_code, double deflection, double slope) {
    SetSpecifiedPoint(run->sink(), run->specified, station, case_code, deflection, slope);
  }
};

// Relative errors of a closed-form comparison over refined grids must stay
// small and fall by about four for each halving of h.
void ExpectSecondOrder(const std::vector<double>& errors, double first_bound, const char* what) {
  ASSERT_GE(errors.size(), 2u);
  EXPECT_LT(std::abs(errors[0]), first_bound) << what;
  for (std::size_t i = 1; i < errors.size(); ++i) {
    if (errors[i] == 0.0) continue;
    const double ratio = errors[i - 1] / errors[i];
    EXPECT_GT(ratio, 3.5) << what << ", refinement " << i;
    EXPECT_LT(ratio, 4.5) << what << ", refinement " << i;
  }
}

// Two cantilevers of length L meeting at a station held against deflection
// and rotation, each loaded at its free end: y = P L^3 / (3 EI) at both ends.
TEST_F(PhysicsTest, CantileverWithEndLoad) {
  const double length = 10.0, load = 50.0;
  std::vector<double> errors;
  for (int n : {20, 40, 80}) {
    MakeWall(2 * n, length / n, kEI);
    Specify(n, 3, 0.0, 0.0);
    run->stations.Q[0] = load;
    run->stations.Q[2 * n] = load;
    const SolutionOutcome outcome = Solve();
    EXPECT_EQ(outcome.state, EndState::SINGLE);
    const double exact = load * length * length * length / (3.0 * kEI);
    errors.push_back((run->stations.Y[0] - exact) / exact);
    EXPECT_NEAR(run->stations.Y[2 * n], run->stations.Y[0], 1.0e-9 * exact);
    EXPECT_DOUBLE_EQ(run->stations.Y[n], 0.0);
  }
  ExpectSecondOrder(errors, 0.01, "cantilever tip deflection");
}

// Held at the last station instead, the cantilever still tends to
// P L^3 / (3 EI), but only to first order: the end station carries half of
// the fixing moment, since the imaginary stations beyond it have no
// rigidity.
TEST_F(PhysicsTest, CantileverHeldAtTheLastStation) {
  const double length = 10.0, load = 50.0;
  double previous = 1.0;
  for (int n : {20, 40, 80}) {
    MakeWall(n, length / n, kEI);
    Specify(n, 3, 0.0, 0.0);
    run->stations.Q[0] = load;
    Solve();
    const double exact = load * length * length * length / (3.0 * kEI);
    const double error = std::abs(run->stations.Y[0] - exact) / exact;
    EXPECT_LT(error, 1.0 / n);
    EXPECT_LT(error, 0.6 * previous);
    previous = error;
  }
}

// Simply supported beam under a uniform load: y(L/2) = 5 q L^4 / (384 EI).
TEST_F(PhysicsTest, SimplySupportedBeamUnderUniformLoad) {
  const double length = 8.0, q = 12.0;
  std::vector<double> errors;
  for (int n : {16, 32, 64}) {
    const double h = length / n;
    MakeWall(n, h, kEI);
    Specify(0, 1, 0.0, 0.0);
    Specify(n, 1, 0.0, 0.0);
    Spread(run->stations.Q, 0, n, q * h, q * h);
    Solve();
    const double exact = 5.0 * q * std::pow(length, 4) / (384.0 * kEI);
    errors.push_back((run->stations.Y[n / 2] - exact) / exact);
  }
  ExpectSecondOrder(errors, 0.01, "midspan deflection");
}

// Long beam on uniform springs of modulus k under a point load P: the
// deflection under the load is P beta / (2k), beta = (k / 4EI)^(1/4), and
// the springs carry the whole load.
TEST_F(PhysicsTest, LongBeamOnElasticFoundationUnderPointLoad) {
  const double k = 5.0e3, load = 100.0;
  const double beta = std::pow(k / (4.0 * kEI), 0.25);
  const double length = 12.0 / beta;  // 6/beta on each side of the load
  std::vector<double> errors;
  for (int n : {100, 200, 400}) {
    const double h = length / n;
    MakeWall(n, h, kEI);
    Spread(run->stations.S, 0, n, k * h, k * h);
    run->stations.Q[n / 2] = load;
    Solve();
    const double exact = load * beta / (2.0 * k);
    errors.push_back((run->stations.Y[n / 2] - exact) / exact);
    double spring_force = 0.0;
    for (int s = 0; s <= n; ++s) spring_force += run->stations.S[s] * run->stations.Y[s];
    EXPECT_NEAR(spring_force, load, 1.0e-9 * load);
  }
  ExpectSecondOrder(errors, 0.01, "deflection under the load");
}

// Simply supported span 2a turned by a slope theta specified at its middle
// station. The beam is antisymmetric; each half is a cubic,
// y = k (x^3 - a^2 x) / 6 on the first half. In the continuum
// k = 3 theta / a^2 (y = -3 theta a / 16 at a quarter of the span). On the
// grid the restraining couple makes the curvature jump at the middle, so
// the central-difference slope there is met with k = 6 theta / ((a-h)(2a-h)):
// the grid solution is that cubic at every station and tends to the
// continuum at first order.
TEST_F(PhysicsTest, PrescribedSlopeAtMidSpan) {
  const double a = 6.0, theta = 0.002;
  double previous = 1.0;
  for (int n : {20, 40, 80}) {
    const double h = a / n;
    MakeWall(2 * n, h, kEI);
    Specify(0, 1, 0.0, 0.0);
    Specify(n, 2, 0.0, theta);
    Specify(2 * n, 1, 0.0, 0.0);
    Solve();
    const auto& Y = run->stations.Y;
    const double k = 6.0 * theta / ((a - h) * (2.0 * a - h));
    for (int s = 0; s <= n; ++s) {
      const double x = s * h;
      const double grid = k * (x * x * x - a * a * x) / 6.0;
      EXPECT_NEAR(Y[s], grid, 1.0e-9 * theta * a) << "station " << s << " of " << 2 * n;
      EXPECT_NEAR(Y[2 * n - s], -grid, 1.0e-9 * theta * a) << "station " << 2 * n - s;
    }
    EXPECT_NEAR((Y[n + 1] - Y[n - 1]) / (2.0 * h), theta, 1.0e-12);
    const double exact = -3.0 * theta * a / 16.0;
    const double error = std::abs(Y[n / 2] - exact) / std::abs(exact);
    EXPECT_LT(error, 2.0 / n);
    EXPECT_LT(error, 0.6 * previous);
    previous = error;
  }
}

// Axial load (positive in the table: tension) and rotational restraint,
// both spread along the wall by the span rule, stiffen the beam alike:
// EI y'''' - (P + R/h) y'' = q. Simply supported under a uniform load, with
// k^2 = (P + R/h)/EI and u = kL/2:
// y(L/2) = q/(N k^2) (1/cosh u - 1) + q L^2 / (8N), N = P + R/h.
TEST_F(PhysicsTest, AxialTensionAndRotationalRestraintStiffenTheBeam) {
  const double length = 8.0, q = 12.0, tension = 3.0e4, r_per_length = 2.0e4;
  const double total = tension + r_per_length;
  const double k = std::sqrt(total / kEI), u = k * length / 2.0;
  const double exact = q / (total * k * k) * (1.0 / std::cosh(u) - 1.0) + q * length * length / (8.0 * total);
  std::vector<double> errors;
  for (int n : {16, 32, 64}) {
    const double h = length / n;
    MakeWall(n, h, kEI);
    Specify(0, 1, 0.0, 0.0);
    Specify(n, 1, 0.0, 0.0);
    Spread(run->stations.Q, 0, n, q * h, q * h);
    Spread(run->stations.P, 0, n, tension, tension);
    Spread(run->stations.R, 0, n, r_per_length * h, r_per_length * h);
    Solve();
    errors.push_back((run->stations.Y[n / 2] - exact) / exact);
  }
  ExpectSecondOrder(errors, 0.01, "midspan deflection");
}

}  // namespace
}  // namespace tolven::testing
