#include "calc/network.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace calc {
namespace {

// Enough significant digits to write any double's binary value exactly.
constexpr int EXACT_PRECISION = 770;

// Digits after the first in the quick attempt: far more than a double holds, so that its rounding
// can only reach the shown digits through a run of zeros, which sends us to the exact digits.
constexpr int QUICK_PRECISION = 24;

// Mantissa digits shown: three whole and two decimal.
constexpr int SHOWN_DIGITS = 5;

void appendExponent(std::string& out, int exponent)
{
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
}

} // namespace

std::string FormatResult(double value, std::string_view decimalMark)
{
    if (!std::isfinite(value))
        return {};

    std::string out;
    out.reserve(16 + decimalMark.size());
    if (value == 0.0) {
        out += "000";
        out += decimalMark;
        out += "00E+00";
        return out;
    }
    if (value < 0.0)
        out += '-';

    // d.ddd...e±X whose first SHOWN_DIGITS + 1 digits are those of the exact binary value, so the
    // rounding below sees the value as it is. The quick form has them unless its digits after
    // those are all zeros: an exact tie, or a run of nines that its own rounding carried.
    std::array<char, EXACT_PRECISION + 16> buf; // NOLINT: written before it is read
    const auto write = [&](int precision) {
        const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                       std::chars_format::scientific, precision);
        return std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));
    };
    std::string_view sci = write(QUICK_PRECISION);
    const std::string_view beyond = sci.substr(SHOWN_DIGITS + 2, QUICK_PRECISION - SHOWN_DIGITS);
    if (beyond.find_first_not_of('0') == std::string_view::npos)
        sci = write(EXACT_PRECISION);

    int mantissa = sci[0] - '0';
    for (int k = 2; k < SHOWN_DIGITS + 1; ++k)
        mantissa = mantissa * 10 + (sci[static_cast<std::size_t>(k)] - '0');
    const std::size_t ePos = sci.find('e');
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    // The rest is exact: a next digit of 5 or more is at least half a unit, ties go away from zero.
    if (sci[SHOWN_DIGITS + 1] >= '5')
        ++mantissa;
    if (mantissa == 100000) {
        mantissa = 10000;
        ++exponent;
    }

    out += std::to_string(mantissa / 100);
    out += decimalMark;
    const int hundredths = mantissa % 100;
    out += static_cast<char>('0' + hundredths / 10);
    out += static_cast<char>('0' + hundredths % 10);
    out += 'E';
    appendExponent(out, exponent - 2);
    return out;
}

} // namespace calc
