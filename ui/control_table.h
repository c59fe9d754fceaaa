#pragma once

#include <QRect>
#include <Qt>

#include <array>

namespace assets {
struct Picture;
}

// What each control of the window is, where it stands and how it looks.
namespace controls {

// The kinds of control.
enum class Kind {
    Button,  // a command
    Field,   // an input field
    Label,   // a caption
    Result,  // a result field: a label inside the thin sunken border
    Picture, // a circuit picture inside the thin sunken border
};

// Typefaces, all "MS Sans Serif" but the one that draws the ohm sign.
enum class Face {
    Bold8,   // 8.25 point bold
    Bold10,  // 9.75 point bold
    Symbol8, // "Symbol" 8.25 point bold, its W drawn as the capital omega
    Plain8,  // 8.25 point regular, the window's default face
    None,    // pictures: they write their labels in a face of their own (PictureBox)
};

// What fills a control's background: the toolkit's own face for that kind of control (buttons,
// fields, and pictures, which cover their whole box), or a colour.
enum class Fill { Native, Teal, White };

// One control: its name, kind, place in pixels and look. Form1's member of that name holds it.
struct ControlSpec
{
    const char* name{}; // the object name
    Kind kind{};
    QRect geometry;
    const char* caption{}; // UTF-8
    Face face{};
    Fill fill{};
    Qt::Alignment alignment;
    int focusOrder{};                 // -1 for controls that never take the focus
    const assets::Picture* picture{}; // what a Picture shows
};

// Every control, in the order the window creates them.
extern const std::array<ControlSpec, 22> CONTROLS;

// What a screen reader says of a control beyond its caption.
struct AccessibleSpec
{
    const char* name;        // the control's object name
    const char* label;       // accessible name, in place of the caption; nullptr keeps the caption
    const char* description; // accessible description; nullptr for none
};

// The controls whose caption alone does not tell a listener what they are. Units are words: a
// voice spells "µH" out letter by letter, and reads the micro sign as the Greek letter mu.
extern const std::array<AccessibleSpec, 12> ACCESSIBLE_TEXTS;

// What a result field holds, for the name screen readers hear it by (ResultLabel).
struct ResultSpec
{
    const char* name;     // the control's object name
    const char* quantity; // the quantity's letter
    const char* unit;     // its unit, in words
};

// The two result fields.
extern const std::array<ResultSpec, 2> RESULTS;

// Every control by its object name, in the order a reader meets them: the title and the line
// under it, the two circuits on the left, then the right-hand column row by row (each field
// between its caption and its unit), the commands last. Screen readers read the window in this
// order; the window creates and paints its controls in CONTROLS' order.
extern const std::array<const char*, 22> READING_ORDER;

} // namespace controls
