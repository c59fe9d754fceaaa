#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Conversions between doubles and decimal texts that are exact and independent of the process
// locale. The standard library's std::from_chars and std::to_chars do them where the C++ library
// has them for double; the C library's strtod and snprintf do them everywhere else. Which one the
// program uses is decided when it is built, by whether the C++ library has them (calc's
// CMakeLists.txt); both give the same answers.
namespace calc {

// Significant digits after the first that write any double's binary value exactly.
inline constexpr int EXACT_DIGITS = 770;

// A double's exact decimal expansion "d.ddd...e±XX": one digit, the point, EXACT_DIGITS digits,
// 'e', the exponent's sign and at least two exponent digits.
struct ExactText
{
    std::array<char, EXACT_DIGITS + 16> chars{};
    std::size_t size = 0;

    // The text written.
    std::string_view view() const { return {chars.data(), size}; }
};

// The double nearest to text, ties to even; text is "-"? digits ("." digits)?
// (("e"|"E") "-"? digits)? with at least one non-zero mantissa digit. None where it is beyond
// the largest double or rounds to zero.
std::optional<double> ReadDecimal(std::string_view text);

// magnitude (finite, non-negative) as its exact decimal expansion.
ExactText WriteExact(double magnitude);

// The same through the C library (strtod, snprintf), whose decimal mark is the process locale's:
// the point in the texts is exchanged for it.
namespace c_library {
std::optional<double> ReadDecimal(std::string_view text);
ExactText WriteExact(double magnitude);
} // namespace c_library

// The same through <charconv>, where the C++ library has it for double.
namespace charconv {
#if VENDREL_HAS_FROM_CHARS_DOUBLE
std::optional<double> ReadDecimal(std::string_view text);
#endif
#if VENDREL_HAS_TO_CHARS_DOUBLE
ExactText WriteExact(double magnitude);
#endif
} // namespace charconv

} // namespace calc
