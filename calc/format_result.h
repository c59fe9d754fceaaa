#pragma once

#include <string>
#include <string_view>

namespace calc {

// value written as "000.00E+00": three-digit mantissa from 100.00 to 999.99, rounded half away
// from zero, a signed exponent of at least two digits. Zero is 000.00E+00. Gives "" for infinity
// and NaN, which have no such text. decimalMark stands between the mantissa's whole and decimal
// digits.
std::string FormatResult(double value, std::string_view decimalMark = ".");

} // namespace calc
