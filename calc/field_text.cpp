#include "calc/field_text.h"

namespace calc {
namespace {

constexpr char32_t HIGH_FIRST = 0xD800;
constexpr char32_t LOW_FIRST = 0xDC00;
constexpr char32_t LOW_LAST = 0xDFFF;

bool isHigh(char16_t unit)
{
    return unit >= HIGH_FIRST && unit < LOW_FIRST;
}

bool isLow(char16_t unit)
{
    return unit >= LOW_FIRST && unit <= LOW_LAST;
}

void appendUtf8(std::string& out, char32_t c)
{
    const auto byte = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string FieldTextFromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k];
        if (isHigh(unit) && k + 1 < text.size() && isLow(text[k + 1])) {
            appendUtf8(out, 0x10000 + ((unit - HIGH_FIRST) << 10) + (text[k + 1] - LOW_FIRST));
            ++k;
        } else if (isHigh(unit) || isLow(unit)) {
            appendUtf8(out, BROKEN_CHARACTER);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace calc
