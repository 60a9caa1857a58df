// The golden cases: every input data file NAME.dat in tests/data runs in a
// fresh folder, and the files it writes must equal NAME.out (header date
// and path masked), NAME.plot, NAME.mon and, when the case writes them,
// NAME.pycurves and NAME.pressure. The list of cases is taken from the
// folder when the tests are built; tests/data/README.md says what each case
// covers and how to add one.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/test_support.hpp"

namespace tolven::testing {
namespace {

const char* const kGoldenCases[] = {
#include "golden_cases.inc"
};

class GoldenCase : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenCase, WritesTheExpectedFiles) { ExpectGolden(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Data, GoldenCase, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           std::string name = param_info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace tolven::testing
