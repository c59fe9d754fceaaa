#pragma once

#include <string>
#include <string_view>

namespace calc {

// The character a field text cannot hold as it stands: half of a surrogate pair with no other
// half. The field checks refuse it like any character outside ASCII.
inline constexpr char32_t BROKEN_CHARACTER = U'\uFFFD';

// A field text given as UTF-16 code units (what a window's text field holds), in UTF-8 for the
// field checks. Every code unit counts: a lone surrogate becomes BROKEN_CHARACTER, never dropped
// and never something the checks allow.
std::string FieldTextFromUtf16(std::u16string_view text);

} // namespace calc
