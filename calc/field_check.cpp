#include "calc/field_check.h"

#include "calc/byte_scan.h"

namespace calc {

std::optional<std::string> CheckField(std::string_view text, const FieldRule& rule)
{
    if (text.empty())
        return std::string(rule.emptyMessage);
    if (text == "0")
        return std::string(rule.zeroMessage);
    // Bytes of a multi-byte UTF-8 character are all above '9', so a byte scan rejects it whole.
    if (skipUntil(text, 0, notAllowed) != text.size())
        return std::string(rule.badCharMessage);
    return std::nullopt;
}

} // namespace calc
