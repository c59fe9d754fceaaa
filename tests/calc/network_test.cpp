#include "calc/network.h"

#include "calc/field_check.h"

#include "case_table.h"
#include "window_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using calc::CalcOutcome;
using calc::Calculate;

struct RunCase : cases::Named
{
    const char* f;
    const char* rl;
    const char* rs;
    const char* lText;
    const char* cText;
    std::optional<std::string_view> message;
};

using CalculateResults = cases::Table<RunCase>;

TEST_P(CalculateResults, GivesBothTextsAndTheMessage)
{
    const RunCase& c = GetParam();
    const CalcOutcome outcome = Calculate(c.f, c.rl, c.rs);
    EXPECT_TRUE(outcome.resultsChanged);
    EXPECT_EQ(outcome.lText, c.lText);
    EXPECT_EQ(outcome.cText, c.cText);
    EXPECT_EQ(outcome.message, c.message ? std::optional<std::string>(*c.message) : std::nullopt);
}

const std::optional<std::string_view> NONE = std::nullopt;
const std::optional<std::string_view> EQUAL = window_texts::NO_NETWORK;

INSTANTIATE_TEST_SUITE_P(
    WorkedRuns, CalculateResults,
    testing::Values(
        RunCase{"typical", "10", "50", "200", "159.15E-02", "159.15E+00", NONE},
        RunCase{"to_1000_ohm", "7.1", "50", "1000", "501.24E-02", "100.25E+00", NONE},
        RunCase{"down_to_12_5_ohm", "144", "50", "12.5", "276.31E-04", "442.10E-01", NONE},
        RunCase{"exponent_forms", "1E-5", "5E3", "1.23", "124.81E+04", "202.95E+06", NONE},
        RunCase{"negative_frequency", "-1", "50", "200", "-159.15E-01", "-159.15E+01", NONE},
        RunCase{"equal", "1", "50", "50", "0", "0", EQUAL},
        RunCase{"equal_written_differently", "10", "50", "5E1", "0", "0", EQUAL},
        RunCase{"equal_with_point_zero", "10", "50", "50.0", "0", "0", EQUAL},
        RunCase{"equal_negative", "10", "-50", "-50", "0", "0", EQUAL},
        // The product overflows, but equal resistances need no network whatever their size.
        RunCase{"equal_huge", "10", "1E300", "1E300", "0", "0", EQUAL},
        RunCase{"both_negative_different", "10", "-50", "-200", "159.15E-02", "159.15E+00", NONE},
        RunCase{"trailing_junk_ignored", "10-3", "50.", "2e2e", "159.15E-02", "159.15E+00", NONE},
        RunCase{"leading_point", ".5", "50", "200", "318.31E-01", "318.31E+01", NONE},
        // L and C a hair below a tie of their fifth digit with pi as 3.141592654: pi to one digit
        // more or one digit fewer puts them beyond it.
        RunCase{"pi_to_ten_digits", "9.999996423153879E-2", "50", "200", "159.15E+00", "159.15E+02",
                NONE},
        // A subnormal resistance is a number like any other.
        RunCase{"subnormal_rl", "1", "1E-310", "1E10", "159.15E-153", "159.15E+153", NONE}),
    cases::TagOf{});

TEST(CalculateResults, UseTheDecimalMarkHandedIn)
{
    const CalcOutcome outcome = Calculate("10", "50", "200", ",");
    EXPECT_EQ(outcome.lText, "159,15E-02");
    EXPECT_EQ(outcome.cText, "159,15E+00");
    // The input stays bound to the point whatever the mark shown.
    EXPECT_EQ(Calculate("7.1", "50", "1000", ",").lText, "501,24E-02");
    EXPECT_EQ(Calculate("1", "50", "50", ",").lText, "0");
}

// Texts whose characters pass but whose numbers cannot be used: one message, nothing changes.
struct RefusalCase : cases::Named
{
    const char* f;
    const char* rl;
    const char* rs;
    std::string_view message;
};

using CalculateRefusals = cases::Table<RefusalCase>;

TEST_P(CalculateRefusals, GiveOneMessageAndNoResults)
{
    const RefusalCase& c = GetParam();
    const CalcOutcome outcome = Calculate(c.f, c.rl, c.rs);
    EXPECT_EQ(outcome.message, std::string(c.message));
    EXPECT_FALSE(outcome.resultsChanged);
    EXPECT_TRUE(outcome.lText.empty());
    EXPECT_TRUE(outcome.cText.empty());
}

// The texts the user reads of each field, and of the numbers together.
const window_texts::FieldTexts& F = window_texts::FIELDS[0];
const window_texts::FieldTexts& RL = window_texts::FIELDS[1];
const window_texts::FieldTexts& RS = window_texts::FIELDS[2];
constexpr const char* SIGNS = window_texts::OPPOSITE_SIGNS;
constexpr const char* RESULTS_RANGE = window_texts::RESULTS_OUT_OF_RANGE;

INSTANTIATE_TEST_SUITE_P(
    Numbers, CalculateRefusals,
    testing::Values(RefusalCase{"f_lone_minus", "-", "50", "200", F.badCharacter},
                    RefusalCase{"f_lone_point", ".", "50", "200", F.badCharacter},
                    RefusalCase{"f_double_minus", "--5", "50", "200", F.badCharacter},
                    RefusalCase{"rl_lone_e", "10", "e", "200", RL.badCharacter},
                    RefusalCase{"rl_minus_point_exp", "10", "-.e1", "200", RL.badCharacter},
                    RefusalCase{"rs_exponent_only", "10", "50", "e5", RS.badCharacter},
                    RefusalCase{"f_overflow", "1E400", "50", "200", F.outOfRange},
                    RefusalCase{"rl_negative_overflow", "10", "-1E999", "200", RL.outOfRange},
                    RefusalCase{"rs_underflow", "10", "50", "1E-400", RS.outOfRange},
                    RefusalCase{"rs_long_exponent", "10", "50", "1E99999999999999999999999",
                                RS.outOfRange},
                    RefusalCase{"f_reads_zero", "0.0", "50", "200", F.zero},
                    RefusalCase{"f_zero_exponent", "0e5", "50", "200", F.zero},
                    RefusalCase{"rl_double_zero", "10", "00", "200", RL.zero},
                    RefusalCase{"rl_point_zero", "10", ".0", "200", RL.zero},
                    RefusalCase{"rs_minus_zero", "10", "50", "-0", RS.zero},
                    // Zero digits stay zero however large the exponent.
                    RefusalCase{"rs_zero_huge_exponent", "10", "50", "0e999", RS.zero},
                    // Fields are looked at in order: f's number problem comes before RL's.
                    RefusalCase{"f_before_rl", "1E400", "-", "0.0", F.outOfRange},
                    RefusalCase{"opposite_signs", "10", "-50", "200", SIGNS},
                    RefusalCase{"opposite_signs_rs", "10", "50", "-200", SIGNS},
                    RefusalCase{"product_underflows", "10", "1E-200", "2E-200", RESULTS_RANGE},
                    RefusalCase{"l_overflows", "1E-308", "50", "200", RESULTS_RANGE},
                    RefusalCase{"subnormal_f_l_overflows", "1E-310", "50", "200", RESULTS_RANGE},
                    RefusalCase{"product_overflows", "10", "1E200", "2E200", RESULTS_RANGE},
                    RefusalCase{"c_underflows", "1E300", "1E10", "1E20", RESULTS_RANGE}),
    cases::TagOf{});

TEST(CalculateRefusals, FailedCheckReadsNoNumber)
{
    // A failed check wins over every number problem in the other fields.
    const CalcOutcome outcome = Calculate("1E400", "-50", "x");
    EXPECT_EQ(outcome.message, std::string(RS.badCharacter));
    EXPECT_FALSE(outcome.resultsChanged);
}

// Texts far longer than anyone types, as a paste can bring: read once, never copied per character.
// Each is head, then piece repeated to fill ten megabytes, then tail.
struct HugeCase : cases::Named
{
    std::string_view head;
    std::string_view piece;
    std::string_view tail;
    std::string_view message; // empty: the result below
    const char* lText;
};

constexpr std::size_t TEN_MB = 10 * 1024 * 1024;

std::string hugeText(const HugeCase& c)
{
    std::string text(c.head);
    text.reserve(TEN_MB + c.head.size() + c.tail.size());
    while (text.size() + c.piece.size() <= TEN_MB + c.head.size())
        text += c.piece;
    text += c.tail;
    return text;
}

using CalculateHuge = cases::Table<HugeCase>;

TEST_P(CalculateHuge, DecidesLikeAShortText)
{
    const HugeCase& c = GetParam();
    const CalcOutcome outcome = Calculate(hugeText(c), "50", "200");
    if (c.message.empty()) {
        EXPECT_EQ(outcome.message, std::nullopt);
        EXPECT_EQ(outcome.lText, c.lText);
    } else {
        EXPECT_EQ(outcome.message, std::string(c.message));
        EXPECT_FALSE(outcome.resultsChanged);
    }
}

// Ten million and one digits that spell exactly 1: "1", zeros, then an exponent taking them back.
const std::string TEN_MB_EXPONENT = "e-" + std::to_string(TEN_MB);

INSTANTIATE_TEST_SUITE_P(
    Pastes, CalculateHuge,
    testing::Values(
        HugeCase{"digits_overflow", "", "1", "", F.outOfRange, ""},
        HugeCase{"long_mantissa", "1", "0", TEN_MB_EXPONENT, {}, "159.15E-01"},
        HugeCase{"long_fraction", "0.", "0", "1", F.outOfRange, ""},
        HugeCase{"long_exponent", "1e", "0", "1", {}, "159.15E-02"},
        HugeCase{"minuses", "", "-", "", F.badCharacter, ""},
        HugeCase{"points", "", ".", "", F.badCharacter, ""},
        HugeCase{"letters_e", "", "e", "", F.badCharacter, ""},
        HugeCase{"two_byte_characters", "", "\xC2\xB5", "", F.badCharacter, ""},
        HugeCase{"digits_then_one_blank", "", "1", " ", F.badCharacter, ""},
        HugeCase{"embedded_nul", "10", std::string_view("\0", 1), "", F.badCharacter, ""},
        // A surrogate half encoded on its own (as a broken paste may bring) is no digit.
        HugeCase{"lone_surrogate_bytes", "1", "\xED\xA0\x80", "", F.badCharacter, ""}),
    cases::TagOf{});

} // namespace
