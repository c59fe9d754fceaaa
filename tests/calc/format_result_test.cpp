#include "calc/format_result.h"

#include "case_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <regex>
#include <string>

namespace {

using calc::FormatResult;

struct FormatCase : cases::Named
{
    double value;
    const char* mark;
    const char* text;
};

using FormatResultTest = cases::Table<FormatCase>;

TEST_P(FormatResultTest, WritesThePattern)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatResult(c.value, c.mark), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatResultTest,
    testing::Values(
        FormatCase{"small", 1.2e-7, ".", "120.00E-09"},
        FormatCase{"exponent_zero", 123.456, ".", "123.46E+00"},
        FormatCase{"one", 1.0, ".", "100.00E-02"},
        FormatCase{"round_down", 1.23454, ".", "123.45E-02"},
        FormatCase{"round_up", 1.23456, ".", "123.46E-02"},
        // 100.125 and 100.625 are exact doubles: a true tie goes away from zero.
        FormatCase{"tie_up", 100.125, ".", "100.13E+00"},
        FormatCase{"negative_tie", -100.625, ".", "-100.63E+00"},
        // 100.145 is stored just below the tie and rounds down; 100.135 just above, and up.
        FormatCase{"just_below_tie", 100.145, ".", "100.14E+00"},
        FormatCase{"just_above_tie", 100.135, ".", "100.14E+00"},
        FormatCase{"carry_to_next_exponent", 9.99996, ".", "100.00E-01"},
        FormatCase{"carry_negative", -999.995, ".", "-100.00E+01"},
        // The exponent's second digit comes only from ten on: never "E+010".
        FormatCase{"exponent_nine", 1.5915e11, ".", "159.15E+09"},
        FormatCase{"exponent_ten", 1.5915e12, ".", "159.15E+10"},
        FormatCase{"exponent_minus_ten", 1.5915e-8, ".", "159.15E-10"},
        // Stored just below the tie 100.105E-12 (1.00104999999999999661...e-10): rounded from its
        // exact value it stays 100.10; from its first 17 or 18 significant digits it would round
        // up, as the shortest form 1.00105e-10 does.
        FormatCase{"just_below_tie_small", 1.00105e-10, ".", "100.10E-12"},
        FormatCase{"three_digit_exponent", 1e-300, ".", "100.00E-302"},
        FormatCase{"large_exponent", 1e300, ".", "100.00E+298"},
        FormatCase{"largest", std::numeric_limits<double>::max(), ".", "179.77E+306"},
        FormatCase{"smallest_subnormal", std::numeric_limits<double>::denorm_min(), ".",
                   "494.07E-326"},
        FormatCase{"zero", 0.0, ".", "000.00E+00"},
        FormatCase{"negative_zero", -0.0, ".", "000.00E+00"},
        FormatCase{"comma", 1.5915494309, ",", "159,15E-02"},
        FormatCase{"comma_zero", 0.0, ",", "000,00E+00"},
        FormatCase{"wide_mark", 2.5, "\xD9\xAB",
                   "250\xD9\xAB"
                   "00E-02"}),
    cases::TagOf{});

TEST(FormatResultTest, NoTextForValuesWithout)
{
    EXPECT_EQ(FormatResult(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FormatResult(-std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(FormatResult(std::numeric_limits<double>::quiet_NaN()), "");
}

// Over values spread across the whole double range, the text reads back to within half a unit
// of its last digit and its mantissa stays in [100, 1000).
TEST(FormatResultTest, ReadsBackWithinHalfAUnit)
{
    const std::regex pattern(R"((-?)(\d{3})\.(\d{2})E([+-]\d{2,3}))");
    std::mt19937_64 random(20261222);
    for (int n = 0; n < 200000; ++n) {
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value) || value == 0.0)
            continue;
        const std::string text = FormatResult(value);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, pattern)) << value << " gave " << text;
        const int whole = std::stoi(m[2]);
        ASSERT_GE(whole, 100) << text;
        ASSERT_EQ(m[1] == "-", value < 0) << text;
        const int exponent = std::stoi(m[4]);
        const long double mantissa = whole + std::stoi(m[3]) / 100.0L;
        const long double shown = mantissa * std::pow(10.0L, exponent);
        const long double halfUnit = 0.005L * std::pow(10.0L, exponent);
        ASSERT_LE(std::fabs(std::fabs(static_cast<long double>(value)) - shown),
                  halfUnit * (1 + 1e-12L))
            << value << " gave " << text;
    }
}

} // namespace
