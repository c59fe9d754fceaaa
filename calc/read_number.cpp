/*
 * Finds the number at the start of a text and sorts it as absent, zero, fitting, too large or too
 * small for a double. ScanNumber marks where the sign, digits and exponent end, then hands exactly
 * those characters to ReadDecimal for conversion. When that gives no value, the decimal exponent
 * of the first non-zero digit settles the direction. ReadNumber keeps only the value of the same
 * reading.
 */
#include "calc/read_number.h"

#include "calc/double_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace calc {
namespace {

bool isDigit(char c)
{
    // One comparison covers both ends: a character below '0' wraps round, as '/' gives 255.
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Where the run of digits that starts at from ends.
std::size_t digitsEnd(std::string_view text, std::size_t from)
{
    // substr throws when from is past the end, so callers pass at most text.size().
    const std::string_view rest = text.substr(from);
    return from + static_cast<std::size_t>(std::find_if_not(rest.begin(), rest.end(), isDigit) -
                                           rest.begin());
}

bool allZeros(std::string_view digits)
{
    // An empty run counts as zeros too, so "0." and ".0" both come out as zero.
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// The exponent's value, held at a bound far beyond any double's range so that no digit count
// overflows it.
long long exponentValue(std::string_view digits, bool negative)
{
    constexpr long long BOUND = 1'000'000'000'000LL;
    long long value = 0;
    // At the bound the next step reaches about 10^13, which long long still holds.
    for (const char c : digits)
        value = std::min(BOUND, value * 10 + (c - '0'));
    return negative ? -value : value;
}

} // namespace

NumberReading ScanNumber(std::string_view text)
{
    // Where the leading number ends: "-"? digits ("." digits)? (("e"|"E") "-"? digits)?
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t wholeBegin = negative ? 1 : 0;
    const std::size_t wholeEnd = digitsEnd(text, wholeBegin);
    std::size_t length = wholeEnd;
    std::string_view fraction;
    if (wholeEnd < text.size() && text[wholeEnd] == '.') {
        length = digitsEnd(text, wholeEnd + 1);
        fraction = text.substr(wholeEnd + 1, length - wholeEnd - 1);
    }
    const std::string_view whole = text.substr(wholeBegin, wholeEnd - wholeBegin);
    // One side of the point may be empty, as in "5." or ".5", but "-" and "." alone are no number.
    if (whole.empty() && fraction.empty())
        return {};
    long long exponent = 0;
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        const bool exponentNegative = length + 1 < text.size() && text[length + 1] == '-';
        const std::size_t digitsBegin = length + 1 + (exponentNegative ? 1 : 0);
        const std::size_t end = digitsEnd(text, digitsBegin);
        // Without a digit after it the "e" stays outside the number: "2e-" reads as 2 with length
        // 1.
        if (end > digitsBegin) {
            exponent = exponentValue(text.substr(digitsBegin, end - digitsBegin), exponentNegative);
            length = end;
        }
    }

    const double signedZero = negative ? -0.0 : 0.0;
    // Settled before the conversion, so that below a missing value can only mean out of range and
    // a non-zero digit is sure to be found.
    if (allZeros(whole) && allZeros(fraction))
        return {NumberRange::Zero, signedZero, length};

    const std::optional<double> value = ReadDecimal(text.substr(0, length));
    if (!value) {
        // Beyond the range one way or the other: the decimal exponent of the first significant
        // digit tells which.
        const std::size_t lead = whole.find_first_not_of('0');
        // "12e400" has its first digit at 10^1, giving 401 and overflow; "0.001e-400" has it at
        // 10^-3, giving -403 and underflow.
        const long long leadExponent =
            lead != std::string_view::npos
                ? static_cast<long long>(whole.size() - lead) - 1
                : -static_cast<long long>(fraction.find_first_not_of('0')) - 1;
        return leadExponent + exponent > 0
                   ? NumberReading{NumberRange::Overflow,
                                   negative ? -std::numeric_limits<double>::infinity()
                                            : std::numeric_limits<double>::infinity(),
                                   length}
                   : NumberReading{NumberRange::Underflow, signedZero, length};
    }
    return {NumberRange::Fits, *value, length};
}

double ReadNumber(std::string_view text)
{
    return ScanNumber(text).value;
}

} // namespace calc
