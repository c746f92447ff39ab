// How numbers print: six decimals for the numbers a game holds, exponent form where six decimals would print
// zero or a wall of digits, and every exponent form reads back as the same double.
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>

namespace {

TEST(ValueFormatTest, PrintsEachMagnitudeReadably) {
    struct Case {
        double value;
        const char* printed;
    };
    for (const Case& c : {Case{0.1234567, "0.123457"}, Case{-0.0, "0"}, Case{0.000001, "0.000001"},
                          Case{123456789012345.0, "123456789012345"}, Case{1e15, "1e+15"},
                          Case{1e70, "1e+70"}, Case{-2.5e-7, "-2.5e-7"}, Case{9.9e-7, "9.9e-7"},
                          Case{4.9406564584124654e-324, "5e-324"}, Case{DBL_MAX, "1.7976931348623157e+308"},
                          Case{static_cast<double>(1e20f), "1.0000000200408773e+20"}}) {
        EXPECT_EQ(platform::formatNumber(c.value), c.printed);
    }
}

TEST(ValueFormatTest, ExponentFormReadsBackExactly) {
    for (const double v : {1e15, 3.0000000000000004e15, 1.0 / 3.0 * 1e-7, static_cast<double>(3e-7f),
                           -DBL_MIN, static_cast<double>(FLT_MAX)}) {
        const std::string printed = platform::formatNumber(v);
        EXPECT_EQ(std::strtod(printed.c_str(), nullptr), v) << printed;
    }
}

} // namespace
