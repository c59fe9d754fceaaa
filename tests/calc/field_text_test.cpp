/*
 * Checks the conversion of UTF-16 field text to UTF-8, first alone against a table of exact byte
 * strings, then chained into Calculate. The chained test shows that the mark left by a broken
 * surrogate reaches the field check and is refused there.
 */
#include "calc/field_text.h"

#include "calc/network.h"

#include "case_table.h"
#include "window_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::FieldTextFromUtf16;

struct Utf16Case : cases::Named
{
    std::u16string text;
    // Each unpaired surrogate counts as one U+FFFD, bytes EF BF BD, so a reversed pair gives two.
    std::string utf8;
};

using FieldTextTest = cases::Table<Utf16Case>;

TEST_P(FieldTextTest, KeepsEveryCodeUnit)
{
    EXPECT_EQ(FieldTextFromUtf16(GetParam().text), GetParam().utf8);
}

// U+0800 and U+FFFF bound the three-byte range. In lone_high the expected text is two literals
// because a hex escape would swallow the following 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldTextTest,
    testing::Values(Utf16Case{"ascii", u"1.5E-3", "1.5E-3"},
                    Utf16Case{"two_bytes", u"\u00B5\u03A9", "\xC2\xB5\xCE\xA9"},
                    Utf16Case{"three_bytes", u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
                    Utf16Case{"pair", u"1\U0001F600", "1\xF0\x9F\x98\x80"},
                    Utf16Case{"last_pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Utf16Case{"lone_high", std::u16string(u"20") + char16_t(0xD83D) + u"0",
                              "20\xEF\xBF\xBD"
                              "0"},
                    Utf16Case{"lone_low", std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},
                    Utf16Case{"high_at_end", std::u16string(u"5") + char16_t(0xD83D),
                              "5\xEF\xBF\xBD"},
                    Utf16Case{"pair_reversed", std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
                              "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    cases::TagOf{});

// Half a surrogate pair amid digits is a character the user did not type as a number: the
// field is refused, whatever the digits around it would read as.
TEST(FieldText, BrokenPairIsRefused)
{
    const std::u16string rs = std::u16string(u"20") + char16_t(0xD83D) + u"0";
    // 10 and 50 are valid, so only the third field can cause the refusal.
    const calc::CalcOutcome outcome = calc::Calculate("10", "50", FieldTextFromUtf16(rs));
    EXPECT_FALSE(outcome.resultsChanged);
    EXPECT_EQ(outcome.message, std::string(window_texts::FIELDS[2].badCharacter));
}

} // namespace
