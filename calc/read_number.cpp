#include "calc/read_number.h"

#include "calc/network.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace calc {
namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Position just after the run of digits that starts at i.
std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// An exponent this large already puts any mantissa beyond the double range either way.
constexpr long long EXPONENT_CAP = 1'000'000'000'000LL;

} // namespace

NumberReading ScanNumber(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;

    const std::size_t intBegin = i;
    const std::size_t intEnd = skipDigits(text, intBegin);
    std::size_t fracBegin = intEnd;
    std::size_t fracEnd = intEnd;
    if (intEnd < text.size() && text[intEnd] == '.') {
        fracBegin = intEnd + 1;
        fracEnd = skipDigits(text, fracBegin);
    }
    if (intEnd == intBegin && fracEnd == fracBegin)
        return {};

    std::size_t length = fracEnd;
    long long exponent = 0;
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        std::size_t j = length + 1;
        const bool expNegative = j < text.size() && text[j] == '-';
        if (expNegative)
            ++j;
        const std::size_t expBegin = j;
        for (; j < text.size() && isDigit(text[j]); ++j) {
            if (exponent < EXPONENT_CAP)
                exponent = exponent * 10 + (text[j] - '0');
        }
        if (j > expBegin) {
            length = j;
            exponent = expNegative ? -exponent : exponent;
        } else {
            exponent = 0;
        }
    }

    // Decimal exponent of the first significant digit, to tell overflow from underflow.
    long long leadExponent = 0;
    bool hasSignificant = false;
    for (std::size_t k = intBegin; k < intEnd && !hasSignificant; ++k) {
        if (text[k] != '0') {
            hasSignificant = true;
            leadExponent = static_cast<long long>(intEnd - k) - 1;
        }
    }
    for (std::size_t k = fracBegin; k < fracEnd && !hasSignificant; ++k) {
        if (text[k] != '0') {
            hasSignificant = true;
            leadExponent = -static_cast<long long>(k - fracBegin) - 1;
        }
    }

    const double signedZero = negative ? -0.0 : 0.0;
    if (!hasSignificant)
        return {NumberRange::Zero, signedZero, length};

    const double signedInfinity = negative ? -std::numeric_limits<double>::infinity()
                                           : std::numeric_limits<double>::infinity();
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + length, value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        if (leadExponent + exponent >= 0)
            return {NumberRange::Overflow, signedInfinity, length};
        return {NumberRange::Underflow, signedZero, length};
    }
    if (std::isinf(value))
        return {NumberRange::Overflow, value, length};
    if (value == 0.0)
        return {NumberRange::Underflow, signedZero, length};
    return {NumberRange::Fits, value, length};
}

double ReadNumber(std::string_view text) { return ScanNumber(text).value; }

} // namespace calc
