#pragma once

#include "control_table.h"

#include <QColor>
#include <QFont>
#include <QPalette>

// The window's fixed look: its colours and typefaces, the same on every desktop.
namespace appearance {

inline constexpr QColor TEAL{0, 128, 128};
inline constexpr QColor WHITE{255, 255, 255};
// The light edges of a sunken border: grey, so that they show against white and teal alike.
inline constexpr QColor BORDER_LIGHT{192, 192, 192};

// The ring that marks the control with the keyboard focus, drawn just inside its edge: a white
// line on the edge, where the toolkit draws a dark teal outline, and a black band inside it, on
// the light face of a button or field. Each stands out at more than 4:1 against the teal around
// the control and at more than 3:1 against what it covers.
inline constexpr QColor FOCUS_RING_OUTER{255, 255, 255};
inline constexpr QColor FOCUS_RING_INNER{0, 0, 0};
// Their widths on each side, in pixels.
inline constexpr int FOCUS_RING_OUTER_WIDTH = 1;
inline constexpr int FOCUS_RING_INNER_WIDTH = 2;

// Width of the thin sunken border of the result fields and the pictures, on each side, in pixels.
inline constexpr int BORDER_WIDTH = 2;

// The family the captions were drawn in.
inline constexpr const char* SANS_FAMILY = "MS Sans Serif";

// SANS_FAMILY's outline twin: where SANS_FAMILY is a bitmap face (as on Windows), the same design
// at any size and scale.
inline constexpr const char* SANS_OUTLINE_TWIN = "Microsoft Sans Serif";

// Where both are missing, the first of these that is installed stands in for it: faces
// with the same widths, so captions fit the boxes they were measured for.
inline constexpr std::array<const char*, 3> SANS_SUBSTITUTES{"Liberation Sans", "Arimo", "Arial"};

// The family every caption is drawn in: SANS_FAMILY where a family of that name is installed and
// comes at the captions' sizes unscaled (a bitmap face has a few sizes, and a scaled screen
// stretches them), otherwise SANS_OUTLINE_TWIN where installed, otherwise the first installed of
// its substitutes (those the platform registered with the
// toolkit, else SANS_SUBSTITUTES), otherwise the system's sans-serif face; looked up once, by name
// among the installed families.
QString sansFamily();

// Whether a real "Symbol" face, with its symbol mapping, is installed (looked up once).
bool hasSymbolFace();

// The font a control of that face asks for.
QFont fontFor(controls::Face face);

// The light palette of every control, menu and message box, whatever the desktop's theme.
QPalette lightPalette();

// lightPalette() with the teal window background of Form1.
QPalette windowPalette();

// palette with the light edge of a sunken border made visible against a white inside.
QPalette borderedPalette(QPalette palette);

// Draws the focus ring on control while it has the keyboard focus; for its paint event, after
// the toolkit has painted it.
void paintFocusRing(QWidget* control);

} // namespace appearance
