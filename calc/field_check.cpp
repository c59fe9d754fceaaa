#include "calc/field_check.h"

#include <algorithm>

namespace calc {
namespace {

// The digits, the point, "e", "E" and "-". Each byte of a multi-byte UTF-8 character lies above
// '9' and is none of them, so a character outside ASCII is refused whole.
bool isAllowed(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return static_cast<unsigned char>(byte - '0') <= 9 || c == '.' || c == 'e' || c == 'E' ||
           c == '-';
}

} // namespace

std::optional<std::string> CheckField(std::string_view text, const FieldRule& rule)
{
    if (text.empty())
        return std::string(rule.emptyMessage);
    if (text == "0")
        return std::string(rule.zeroMessage);
    if (!std::all_of(text.begin(), text.end(), isAllowed))
        return std::string(rule.badCharMessage);
    return std::nullopt;
}

} // namespace calc
