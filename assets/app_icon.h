#pragma once

#include <QIcon>

// Where the pictures and the icon stand in the program's resources.
namespace assets {

inline constexpr const char* LOW_PASS_PICTURE = ":/assets/low_pass.svg";
inline constexpr const char* HIGH_PASS_PICTURE = ":/assets/high_pass.svg";

// The island icon, at 16 × 16 and 32 × 32.
QIcon appIcon();

} // namespace assets
