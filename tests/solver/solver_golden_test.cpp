// End-to-end runs through the solver paths: a solution beyond the maximum
// allowable deflection, one stopped by the iteration limit and a single
// linear solve with a couple, a toe restraint and a pinned tip (English
// units, with their short and full closing blocks), and an SI wall with
// hinges at its tie-backs and three p-y curves at one station.
#include <gtest/gtest.h>

#include "support/test_support.hpp"

namespace tolven::testing {
namespace {

TEST(SolverGolden, FailedSolutionsThenASingleSolve) { ExpectGolden("solver_paths_english"); }

TEST(SolverGolden, HingesAndCurvesSharingAStation) { ExpectGolden("solver_hinge_si"); }

}  // namespace
}  // namespace tolven::testing
