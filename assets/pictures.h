#pragma once

#include <array>
#include <span>
#include <string_view>

// The two circuit pictures: their drawings, and the labels the window writes on them in its own
// face.
namespace assets {

inline constexpr const char* LOW_PASS_PICTURE = ":/assets/low_pass.svg";
inline constexpr const char* HIGH_PASS_PICTURE = ":/assets/high_pass.svg";

// Height of the labels' letters' em square, in picture pixels: capitals about 9 pixels high.
inline constexpr int LABEL_PIXELS = 12;

// One label: its text and where its baseline starts, in picture pixels.
struct PictureLabel
{
    const char* text;
    int x;
    int y;
};

inline constexpr std::array<PictureLabel, 6> LOW_PASS_LABELS{{
    {"Rs", 41, 66},
    {"Vs", 47, 114},
    {"L", 163, 15},
    {"C", 102, 84},
    {"C", 249, 84},
    {"RL", 297, 78},
}};

inline constexpr std::array<PictureLabel, 6> HIGH_PASS_LABELS{{
    {"Rs", 50, 66},
    {"Vs", 56, 114},
    {"C1", 163, 14},
    {"L1", 134, 90},
    {"L1", 230, 90},
    {"RL", 306, 78},
}};

// The labels of the picture at path (one of the two above); none for any other.
constexpr std::span<const PictureLabel> labelsOf(std::string_view path)
{
    if (path == LOW_PASS_PICTURE)
        return LOW_PASS_LABELS;
    if (path == HIGH_PASS_PICTURE)
        return HIGH_PASS_LABELS;
    return {};
}

} // namespace assets
