/*
 * Holds an outcome to one of three forms: a refusal with a message, the equal-resistance answer,
 * or two result texts without a message. checkOutcome picks the form in that order, and
 * isResultText walks a result text from left to right. The first mismatch goes to fail, which
 * prints the outcome and aborts, so a fuzzer records the input as a crash.
 */
#include "outcome_contract.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzing {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    // Checked first, so the loop stays inside text and a caller may step past the digits after
    // success.
    if (text.size() < at + count)
        return false;
    for (std::size_t k = at; k < at + count; ++k) {
        if (!isDigit(text[k]))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const char* what, const calc::CalcOutcome& outcome)
{
    std::fprintf(stderr,
                 "broken promise: %s\n  message: %s\n  resultsChanged: %d\n  L: %s\n  C: %s\n",
                 what, outcome.message ? outcome.message->c_str() : "(none)",
                 outcome.resultsChanged, outcome.lText.c_str(), outcome.cText.c_str());
    std::abort();
}

} // namespace

bool isResultText(std::string_view text, std::string_view decimalMark)
{
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-')
        ++i;
    if (!digitsAt(text, i, 3))
        return false;
    // Leading zeros pass only as the whole "000": "012" is turned down below.
    const bool zero = text.substr(i, 3) == "000";
    if (!zero && text[i] == '0')
        return false; // the first of three digits is significant
    i += 3;
    // i is at most text.size() here, so substr cannot throw; a text cut short just compares
    // unequal.
    if (text.substr(i, decimalMark.size()) != decimalMark)
        return false;
    i += decimalMark.size();
    if (!digitsAt(text, i, 2))
        return false;
    i += 2;
    if (text.size() < i + 2 || text[i] != 'E' || (text[i + 1] != '+' && text[i + 1] != '-'))
        return false;
    i += 2;
    const std::size_t exponentDigits = text.size() - i;
    // Three digits are enough for any double: the smallest, about 4.94E-324, is shown as
    // 494.07E-326.
    return (exponentDigits == 2 || exponentDigits == 3) && digitsAt(text, i, exponentDigits);
}

void checkOutcome(const calc::CalcOutcome& outcome, std::string_view decimalMark)
{
    if (!outcome.resultsChanged) {
        if (!outcome.message || outcome.message->empty())
            fail("a refusal without a message", outcome);
        return;
    }
    // Either text being "0" enters this branch, so a "0" beside an ordinary result is caught. A
    // missing message also compares unequal.
    if (outcome.lText == calc::EQUAL_RESULT || outcome.cText == calc::EQUAL_RESULT) {
        if (outcome.lText != outcome.cText || outcome.message != std::string(calc::EQUAL_MESSAGE))
            fail("a \"0\" result without the equal-resistance message", outcome);
        return;
    }
    if (outcome.message)
        fail("results with a message", outcome);
    if (!isResultText(outcome.lText, decimalMark) || !isResultText(outcome.cText, decimalMark))
        fail("a result off the pattern", outcome);
    const auto nonZero = [&](const std::string& t) {
        // Cannot match inside a larger mantissa: "100.00E" holds only two zeros before the mark.
        return t.find("000" + std::string(decimalMark) + "00E") == std::string::npos;
    };
    if (!nonZero(outcome.lText) || !nonZero(outcome.cText))
        fail("a zero result", outcome);
}

} // namespace fuzzing
