#include "calc/read_number.h"

#include "calc/byte_scan.h"
#include "calc/network.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace calc {
namespace {

// An exponent this large already puts any mantissa beyond the double range either way.
constexpr long long EXPONENT_CAP = 1'000'000'000'000LL;

// Decimal exponents of the first significant digit beyond which a number surely overflows, or
// surely rounds to zero (the smallest subnormal is about 4.9E-324).
constexpr long long SURE_OVERFLOW = 309;
constexpr long long SURE_UNDERFLOW = -326;

// Significant digits that decide how a decimal rounds to a double: the exact halfway points
// between doubles have at most 767; whatever follows only matters as "something more".
constexpr std::size_t DECIDING_DIGITS = 780;

// The digits of a mantissa, its integer and fraction parts as they stand in the text.
struct Mantissa
{
    std::string_view whole;
    std::string_view fraction;
};

} // namespace

NumberReading ScanNumber(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;

    const std::size_t intEnd = skipUntil(text, i, notDigit);
    Mantissa digits{text.substr(i, intEnd - i), {}};
    std::size_t length = intEnd;
    if (intEnd < text.size() && text[intEnd] == '.') {
        const std::size_t fracEnd = skipUntil(text, intEnd + 1, notDigit);
        digits.fraction = text.substr(intEnd + 1, fracEnd - intEnd - 1);
        length = fracEnd;
    }
    if (digits.whole.empty() && digits.fraction.empty())
        return {};

    long long exponent = 0;
    if (length < text.size() && (text[length] == 'e' || text[length] == 'E')) {
        std::size_t j = length + 1;
        const bool expNegative = j < text.size() && text[j] == '-';
        if (expNegative)
            ++j;
        const std::size_t expBegin = j;
        // Leading zeros of the exponent change nothing; the rest is read up to the cap.
        j = skipUntil(text, j, notZero);
        for (; j < text.size() && !notDigit(static_cast<unsigned char>(text[j])); ++j) {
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

    // The significant digits, and the decimal exponent of the first of them.
    std::string_view significant;
    long long leadExponent = 0;
    std::string_view rest; // the fraction, when the significant digits start in the whole part
    if (const std::size_t lead = skipUntil(digits.whole, 0, notZero); lead < digits.whole.size()) {
        significant = digits.whole.substr(lead);
        leadExponent = static_cast<long long>(significant.size()) - 1;
        rest = digits.fraction;
    } else if (const std::size_t lead = skipUntil(digits.fraction, 0, notZero);
               lead < digits.fraction.size()) {
        significant = digits.fraction.substr(lead);
        leadExponent = -static_cast<long long>(lead) - 1;
    }

    const double signedZero = negative ? -0.0 : 0.0;
    const double signedInfinity = negative ? -std::numeric_limits<double>::infinity()
                                           : std::numeric_limits<double>::infinity();
    if (significant.empty())
        return {NumberRange::Zero, signedZero, length};
    const long long magnitude = leadExponent + exponent;
    if (magnitude >= SURE_OVERFLOW)
        return {NumberRange::Overflow, signedInfinity, length};
    if (magnitude <= SURE_UNDERFLOW)
        return {NumberRange::Underflow, signedZero, length};

    // Rewrite the number as "-d.ddd...e±X" with only the deciding digits, then one more non-zero
    // digit if any non-zero digit was left out: it rounds exactly as the whole text would.
    std::array<char, DECIDING_DIGITS + 32> buf; // NOLINT: written before it is read
    char* out = buf.data();
    if (negative)
        *out++ = '-';
    std::size_t taken = 0;
    const auto take = [&](std::string_view part) {
        const std::size_t n = std::min(part.size(), DECIDING_DIGITS - taken);
        out = std::copy_n(part.data(), n, out);
        taken += n;
        return part.substr(n);
    };
    const std::string_view leftWhole = take(significant);
    const std::string_view leftFraction = take(rest);
    const bool more = skipUntil(leftWhole, 0, notZero) < leftWhole.size() ||
                      skipUntil(leftFraction, 0, notZero) < leftFraction.size();
    if (more)
        *out++ = '1';
    *out++ = 'e';
    const long long shift = static_cast<long long>(taken) - 1 + (more ? 1 : 0);
    out = std::to_chars(out, buf.data() + buf.size(), magnitude - shift).ptr;

    double value = 0.0;
    const auto [end, ec] = std::from_chars(buf.data(), out, value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        return magnitude >= 0 ? NumberReading{NumberRange::Overflow, signedInfinity, length}
                              : NumberReading{NumberRange::Underflow, signedZero, length};
    if (std::isinf(value))
        return {NumberRange::Overflow, value, length};
    if (value == 0.0)
        return {NumberRange::Underflow, signedZero, length};
    return {NumberRange::Fits, value, length};
}

double ReadNumber(std::string_view text)
{
    return ScanNumber(text).value;
}

} // namespace calc
