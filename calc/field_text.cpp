#include "calc/field_text.h"

#include <span>

namespace calc {
namespace {

// The surrogates, as the code units they are.
constexpr char16_t HIGH_FIRST = 0xD800;
constexpr char16_t LOW_FIRST = 0xDC00;
constexpr char16_t LOW_LAST = 0xDFFF;

// The most UTF-8 bytes one UTF-16 code unit can need: three for a unit of the basic plane, and
// four for a surrogate pair's two units.
constexpr std::size_t MOST_BYTES_PER_UNIT = 3;

bool isHigh(char16_t unit)
{
    return unit >= HIGH_FIRST && unit < LOW_FIRST;
}

bool isLow(char16_t unit)
{
    return unit >= LOW_FIRST && unit <= LOW_LAST;
}

// Writes c in UTF-8 into out from byte used on, and moves used past it.
void putUtf8(std::span<char> out, std::size_t& used, char32_t c)
{
    const auto byte = [&](char32_t b) { out[used++] = static_cast<char>(b); };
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
    // Written into room for the longest outcome, then cut to what was written.
    std::string out(text.size() * MOST_BYTES_PER_UNIT, '\0');
    const std::span<char> room(out);
    std::size_t used = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k];
        if (unit < 0x80) { // the digits and signs of a number: most of any text typed here
            room[used++] = static_cast<char>(unit);
        } else if (isHigh(unit) && k + 1 < text.size() && isLow(text[k + 1])) {
            const auto high = static_cast<char32_t>(unit - HIGH_FIRST);
            const auto low = static_cast<char32_t>(text[k + 1] - LOW_FIRST);
            putUtf8(room, used, 0x10000 + (high << 10) + low);
            ++k;
        } else if (isHigh(unit) || isLow(unit)) {
            putUtf8(room, used, BROKEN_CHARACTER);
        } else {
            putUtf8(room, used, unit);
        }
    }
    out.resize(used);
    return out;
}

} // namespace calc
