/*
 * Runs two tables of field texts: one through CheckField alone, with one rule per row, and one
 * through Calculate, to see which message comes out when several fields are wrong. The expected
 * texts are taken from window_texts::FIELDS rather than from FIELD_RULES. Both are indexed by the
 * same field number, so they must keep the same field order.
 */
#include "calc/field_check.h"

#include "calc/network.h"

#include "case_table.h"
#include "window_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::CheckField;
using calc::FIELD_RULES;
using window_texts::FIELDS;

struct CheckCase : cases::Named
{
    // A std::string, not a C string, so that a row can carry a NUL byte inside its text.
    std::string text;
    std::size_t rule;
    // Pass means only that this check has no message. The text may still hold no usable number,
    // which Calculate finds out later through ScanNumber.
    enum { Pass, Empty, Zero, BadChar } expected;
};

using CheckFieldTest = cases::Table<CheckCase>;

TEST_P(CheckFieldTest, GivesTheStageMessage)
{
    const CheckCase& c = GetParam();
    const auto message = CheckField(c.text, FIELD_RULES[c.rule]);
    const window_texts::FieldTexts& texts = FIELDS[c.rule];
    switch (c.expected) {
    case CheckCase::Pass:
        // The dereference runs only when the expectation fails, and then message holds a value.
        EXPECT_FALSE(message.has_value()) << *message;
        break;
    case CheckCase::Empty:
        // An outcome without a message compares unequal to any string, so a missing refusal fails
        // here too.
        EXPECT_EQ(message, std::string(texts.empty));
        break;
    case CheckCase::Zero:
        EXPECT_EQ(message, std::string(texts.zero));
        break;
    case CheckCase::BadChar:
        EXPECT_EQ(message, std::string(texts.badCharacter));
        break;
    }
}

// Only the text "0" itself gets the zero message at this stage; "0.0", "00", "-0" and "0e0" pass
// and are left to the number reading. Likewise "1.2.3" passes, as only characters are judged, not
// their order. "/" and ":" are the ASCII neighbours of '0' and '9', so they catch a digit range
// that is one too wide. The NUL row splits its literal because "\01" would be read as a single
// octal escape; the length 3 keeps the text from ending at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckFieldTest,
    testing::Values(CheckCase{"empty_f", "", calc::F_RULE, CheckCase::Empty},
                    CheckCase{"empty_rs", "", calc::RS_RULE, CheckCase::Empty},
                    CheckCase{"zero_f", "0", calc::F_RULE, CheckCase::Zero},
                    CheckCase{"zero_rl", "0", calc::RL_RULE, CheckCase::Zero},
                    CheckCase{"zero_point_zero_passes", "0.0", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"double_zero_passes", "00", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"minus_zero_passes", "-0", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"zero_exp_passes", "0e0", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"comma", "1,5", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"blank_before", " 10", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"blank_after", "10 ", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"plus_sign", "+5", calc::RL_RULE, CheckCase::BadChar},
                    CheckCase{"letter", "x", calc::RS_RULE, CheckCase::BadChar},
                    CheckCase{"zero_with_blank", "0 ", calc::RS_RULE, CheckCase::BadChar},
                    CheckCase{"non_ascii", "5\xC2\xB5", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"embedded_nul",
                              std::string("5\0"
                                          "1",
                                          3),
                              calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"slash_below_zero", "/", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"colon_above_nine", ":", calc::F_RULE, CheckCase::BadChar},
                    CheckCase{"exponent_form", "1E-5", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"two_points", "1.2.3", calc::F_RULE, CheckCase::Pass},
                    CheckCase{"double_minus", "--5", calc::RL_RULE, CheckCase::Pass},
                    CheckCase{"trailing_minus", "5-", calc::RL_RULE, CheckCase::Pass},
                    CheckCase{"lone_e", "e", calc::RS_RULE, CheckCase::Pass},
                    CheckCase{"lone_point", ".", calc::RS_RULE, CheckCase::Pass}),
    cases::TagOf{});

// The first stage that fails, in the first field that fails, is the only message.
struct OrderCase : cases::Named
{
    const char* f;
    const char* rl;
    const char* rs;
    const char* message;
};

using CheckOrderTest = cases::Table<OrderCase>;

TEST_P(CheckOrderTest, FirstFailureWins)
{
    const OrderCase& c = GetParam();
    const calc::CalcOutcome outcome = calc::Calculate(c.f, c.rl, c.rs);
    EXPECT_EQ(outcome.message, std::string(c.message));
    // A message alone does not mean a refusal: equal resistances give one too, but with
    // resultsChanged set.
    EXPECT_FALSE(outcome.resultsChanged);
}

// In the last row "-" passes the character check but begins no number. Calculate checks all three
// texts before it scans the first, so the "x" in Rs is reported; checking and scanning field by
// field would report f instead.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckOrderTest,
    testing::Values(OrderCase{"f_empty_rest_anything", "", "x", "", FIELDS[0].empty},
                    OrderCase{"f_zero", "0", "", "", FIELDS[0].zero},
                    OrderCase{"f_comma_before_empty_rl", "1,5", "", "", FIELDS[0].badCharacter},
                    OrderCase{"rl_and_rs_empty", "10", "", "", FIELDS[1].empty},
                    OrderCase{"rl_zero_before_rs_bad", "10", "0", "x", FIELDS[1].zero},
                    OrderCase{"rl_bad", "10", "5 0", "200", FIELDS[1].badCharacter},
                    OrderCase{"rs_empty", "10", "50", "", FIELDS[2].empty},
                    OrderCase{"rs_zero", "10", "50", "0", FIELDS[2].zero},
                    OrderCase{"rs_letter", "10", "50", "x", FIELDS[2].badCharacter},
                    // Characters are checked in all three fields before any number is read.
                    OrderCase{"rs_letter_before_f_number", "-", "50", "x", FIELDS[2].badCharacter}),
    cases::TagOf{});

} // namespace
