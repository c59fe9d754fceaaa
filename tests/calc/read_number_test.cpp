/*
 * Tests the reading of the number at the start of a text. ScanNumber tells how far that number
 * reaches and whether it fits a double, and ReadNumber gives its value; the table puts the same
 * text through both so that they cannot disagree. The remaining tests cover a process locale with
 * a decimal comma and texts of a hundred thousand characters.
 */
#include "calc/read_number.h"

#include "case_table.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

using calc::NumberRange;
using calc::ReadNumber;
using calc::ScanNumber;

struct ReadCase : cases::Named
{
    const char* text;
    double value;
    NumberRange range;
    // Characters that belong to the number, 0 if there is none. An exponent without digits does
    // not count: "1e-" has length 1.
    std::size_t length;
};

using ReadNumberTest = cases::Table<ReadCase>;

TEST_P(ReadNumberTest, ReadsTheLeadingNumber)
{
    const ReadCase& c = GetParam();
    const calc::NumberReading reading = ScanNumber(c.text);
    EXPECT_EQ(reading.range, c.range);
    EXPECT_EQ(reading.length, c.length);
    EXPECT_EQ(ReadNumber(c.text), c.value);
    // Equality cannot tell -0.0 from 0.0, so the sign is compared apart; "-0" and "-1E-400" must
    // both keep theirs.
    EXPECT_EQ(std::signbit(ReadNumber(c.text)), std::signbit(c.value));
}

constexpr double INF = std::numeric_limits<double>::infinity();

// The range follows from digits and exponent together: twenty digits with E300 come to about
// 1.2E319 and overflow, while "0.00001E-320" is 1E-325 and underflows. Zero is kept for texts
// whose digits are all zero, and a subnormal such as 1E-310 still fits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    testing::Values(ReadCase{"decimal", "1.23", 1.23, NumberRange::Fits, 4},
                    ReadCase{"negative_exponent", "1E-5", 1e-5, NumberRange::Fits, 4},
                    ReadCase{"positive_exponent", "5E3", 5000.0, NumberRange::Fits, 3},
                    ReadCase{"lower_e", "5e3", 5000.0, NumberRange::Fits, 3},
                    ReadCase{"second_point_stops", "1.2.3", 1.2, NumberRange::Fits, 3},
                    ReadCase{"minus_stops", "5-3", 5.0, NumberRange::Fits, 1},
                    ReadCase{"bare_e_ignored", "1e", 1.0, NumberRange::Fits, 1},
                    ReadCase{"e_minus_without_digit", "1e-", 1.0, NumberRange::Fits, 1},
                    ReadCase{"leading_point", ".5", 0.5, NumberRange::Fits, 2},
                    ReadCase{"trailing_point", "5.", 5.0, NumberRange::Fits, 2},
                    ReadCase{"negative", "-2.5e1", -25.0, NumberRange::Fits, 6},
                    ReadCase{"lone_minus", "-", 0.0, NumberRange::None, 0},
                    ReadCase{"exponent_only", "e5", 0.0, NumberRange::None, 0},
                    ReadCase{"lone_point", ".", 0.0, NumberRange::None, 0},
                    ReadCase{"empty", "", 0.0, NumberRange::None, 0},
                    ReadCase{"zero_point_zero", "0.0", 0.0, NumberRange::Zero, 3},
                    ReadCase{"minus_zero", "-0", -0.0, NumberRange::Zero, 2},
                    ReadCase{"overflow", "1E400", INF, NumberRange::Overflow, 5},
                    ReadCase{"negative_overflow", "-1E999", -INF, NumberRange::Overflow, 6},
                    ReadCase{"many_digits_overflow", "12345678901234567890E300", INF,
                             NumberRange::Overflow, 24},
                    ReadCase{"underflow", "1E-400", 0.0, NumberRange::Underflow, 6},
                    ReadCase{"negative_underflow", "-1E-400", -0.0, NumberRange::Underflow, 7},
                    ReadCase{"small_fraction_underflow", "0.00001E-320", 0.0,
                             NumberRange::Underflow, 12},
                    ReadCase{"subnormal", "1E-310", 1e-310, NumberRange::Fits, 6},
                    ReadCase{"largest", "1.7976931348623157E308",
                             std::numeric_limits<double>::max(), NumberRange::Fits, 22}),
    cases::TagOf{});

// The Italian locale by the name the C runtime knows it.
#ifdef _WIN32
constexpr const char* ITALIAN_LOCALE = "Italian_Italy.1252";
#else
constexpr const char* ITALIAN_LOCALE = "it_IT.UTF-8";
#endif

TEST(ReadNumberTest, IgnoresTheLocale)
{
    // The point is the decimal mark whatever the process locale says, under a real one whose
    // mark is the comma (as the window's toolkit sets it from the user's settings).
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "emscripten's C library has the C locale alone";
#endif
    // Stops here if the locale is not installed, since under the C locale the checks below would
    // prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, ITALIAN_LOCALE), nullptr) << "no Italian locale (LOCPATH)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // The comma ends the number; a reader that followed the locale would give 1.5 here and 1.0 for
    // the next text.
    EXPECT_EQ(ReadNumber("1,5"), 1.0);
    EXPECT_EQ(ReadNumber("1.5"), 1.5);
    EXPECT_EQ(ReadNumber("-2.5e1"), -25.0);
    // The locale belongs to the whole process, so it is put back for the tests that run after this
    // one.
    std::setlocale(LC_ALL, "C");
}

TEST(ReadNumberTest, LongTextsReadInFull)
{
    const std::string digits = "1" + std::string(100000, '0');
    EXPECT_EQ(ScanNumber(digits).range, NumberRange::Overflow);
    // The 1 stands at the 100001st decimal place, so the value is 1E-100001 times 1E100010, which
    // is 1E9. Neither factor fits a double, so the places and the exponent must be added up before
    // the range is judged.
    const std::string fraction = "0." + std::string(100000, '0') + "1E100010";
    EXPECT_DOUBLE_EQ(ReadNumber(fraction), 1e9);
    const std::string minuses(100000, '-');
    EXPECT_EQ(ScanNumber(minuses).range, NumberRange::None);
}

} // namespace
