#pragma once

#include <QRect>
#include <Qt>

#include <array>
#include <variant>

class Form1;
class PictureBox;
class QLabel;
class QLineEdit;
class QPushButton;

// What each control of the window is, where it stands and how it looks.
namespace controls {

// The member of Form1 that holds a control; its type is the control's kind (button, text field,
// label or picture).
using ControlMember = std::variant<QPushButton * Form1::*, QLineEdit * Form1::*, QLabel * Form1::*,
                                   PictureBox * Form1::*>;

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

// A control's border: the toolkit's own for that kind (none for a label or a picture), or the
// thin fixed border.
enum class Border { Native, Fixed };

// One control: its name, where the window keeps it, its place in pixels and its look.
// focusOrder is -1 for controls that never take the focus.
struct ControlSpec
{
    const char* name; // the object name, as the member is called
    ControlMember member;
    QRect geometry;
    const char* caption; // UTF-8
    Face face;
    Fill fill;
    Border border;
    Qt::Alignment alignment;
    int focusOrder;
};

// Every control, in the order the window creates them.
extern const std::array<ControlSpec, 22> CONTROLS;

// What a screen reader says of a control beyond its caption; nullptr where it says nothing more.
struct AccessibleSpec
{
    ControlMember member;    // control
    const char* label;       // accessible name, in place of the caption; nullptr keeps the caption
    const char* description; // accessible description
};

// The controls whose caption alone does not tell a listener what they are.
extern const std::array<AccessibleSpec, 9> ACCESSIBLE_TEXTS;

// What a screen reader says of new results: %1 the L text, %2 the C text. UTF-8.
inline constexpr const char* SPOKEN_RESULTS = "L %1 µH, C %2 pF";

} // namespace controls
