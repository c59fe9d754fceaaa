#include "calc/format_result.h"

#include "calc/double_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace calc {
namespace {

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

    // The exact decimal expansion of the binary value as d.ddd...e±X, so that the rounding below
    // sees the value as it is, ties included.
    const ExactText exact = WriteExact(std::fabs(value));
    const std::string_view sci = exact.view();

    int mantissa = sci[0] - '0';
    for (int k = 2; k < SHOWN_DIGITS + 1; ++k)
        mantissa = mantissa * 10 + (sci[static_cast<std::size_t>(k)] - '0');
    const std::size_t ePos = sci.find('e');
    int exponent = 0;
    const std::string_view exponentDigits = sci.substr(ePos + (sci[ePos + 1] == '+' ? 2 : 1));
    std::from_chars(exponentDigits.data(), std::to_address(exponentDigits.end()), exponent);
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
