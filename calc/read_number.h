#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

// How the leading number of a field text fits a double.
enum class NumberRange {
    None,      // the text does not begin with a number
    Zero,      // every digit is zero
    Fits,      // a finite, non-zero double (subnormals included)
    Overflow,  // larger in magnitude than the largest double
    Underflow, // non-zero, but rounds to zero
};

// The leading number of a field text, read once.
struct NumberReading
{
    NumberRange range = NumberRange::None;
    double value = 0.0;     // as ReadNumber gives it
    std::size_t length = 0; // characters the number takes from the start of the text
};

// Reads the longest leading "-"? digits ("." digits)? (("e"|"E") "-"? digits)? that holds at
// least one mantissa digit. Linear in the length of that prefix, no copy of the text.
NumberReading ScanNumber(std::string_view text);

// The number a field text begins with, with the point as decimal mark; 0 if it begins with none.
// Beyond the largest double gives infinity of its sign, below the smallest gives zero of its sign.
double ReadNumber(std::string_view text);

} // namespace calc
