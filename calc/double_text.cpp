#include "calc/double_text.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

namespace calc {

std::optional<double> ReadDecimal(std::string_view text)
{
#if VENDREL_HAS_FROM_CHARS_DOUBLE
    return charconv::ReadDecimal(text);
#else
    return c_library::ReadDecimal(text);
#endif
}

ExactText WriteExact(double magnitude)
{
#if VENDREL_HAS_TO_CHARS_DOUBLE
    return charconv::WriteExact(magnitude);
#else
    return c_library::WriteExact(magnitude);
#endif
}

namespace c_library {
namespace {

// The process locale's decimal mark, as strtod reads and snprintf writes it.
std::string_view localeMark()
{
    return std::localeconv()->decimal_point;
}

} // namespace

std::optional<double> ReadDecimal(std::string_view text)
{
    // strtod needs a terminated copy: what follows the number in a field ("e+5", "x") could
    // otherwise be read as part of it.
    std::string copy;
    const std::string_view mark = localeMark();
    copy.reserve(text.size() + mark.size());
    for (const char c : text) {
        if (c == '.') {
            copy += mark;
        } else {
            copy += c;
        }
    }
    // The value alone tells the range: errno differs between C libraries for subnormals.
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isinf(value) || value == 0.0)
        return std::nullopt;
    return value;
}

ExactText WriteExact(double magnitude)
{
    std::array<char, EXACT_DIGITS + 32> buffer{};
    // The C library's own formatting is the point here.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*e", // NOLINT(*-vararg)
                                     EXACT_DIGITS, magnitude);
    const std::string_view written(buffer.data(),
                                   length > 0 ? static_cast<std::size_t>(length) : 0);
    // The locale's mark back to the point.
    const std::string_view mark = localeMark();
    ExactText out;
    out.chars[0] = written.empty() ? '0' : written[0];
    out.chars[1] = '.';
    std::size_t from = 1 + mark.size();
    std::size_t to = 2;
    while (from < written.size() && to < out.chars.size())
        out.chars[to++] = written[from++];
    out.size = to;
    return out;
}

} // namespace c_library

namespace charconv {

#if VENDREL_HAS_FROM_CHARS_DOUBLE
std::optional<double> ReadDecimal(std::string_view text)
{
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), std::to_address(text.end()), value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        return std::nullopt;
    return value;
}
#endif

#if VENDREL_HAS_TO_CHARS_DOUBLE
ExactText WriteExact(double magnitude)
{
    ExactText out;
    const auto written = std::to_chars(out.chars.data(), std::to_address(out.chars.end()),
                                       magnitude, std::chars_format::scientific, EXACT_DIGITS);
    out.size = static_cast<std::size_t>(written.ptr - out.chars.data());
    return out;
}
#endif

} // namespace charconv

} // namespace calc
