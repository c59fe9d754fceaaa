/*
 * Constant tables that describe the window: where each control sits and how it looks, what a
 * screen reader is told about it, which controls hold results, and the order in which they are
 * read. The object name ties a row of one table to its rows in the others, so a renamed control
 * has to change in every table that lists it. Row order in CONTROLS is not focus order: Command3
 * comes first with focus number 5, and Command1 comes sixth with 0. The numbers 0 to 5 are each
 * used once, and -1 marks the labels, results and pictures.
 */
#include "control_table.h"

#include "pictures.h"

namespace controls {

namespace {
// Vertical centring is part of each text alignment because a horizontal flag alone would put the
// text at the top of its box. The text's height therefore follows from the box: one 22 pixels high
// at top 48 centres its text near y = 59.
constexpr Qt::Alignment LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment CENTRE = Qt::AlignHCenter | Qt::AlignVCenter;
// For the rows that show numbers, the three input fields and the two results.
constexpr Qt::Alignment RIGHT = Qt::AlignRight | Qt::AlignVCenter;
// No flags at all, for the pictures, which have no caption to align.
constexpr Qt::Alignment NONE = {};
} // namespace

// Only the pictures' addresses are taken, which need no initialisation.
// clang-format off
const std::array<ControlSpec, 22> CONTROLS{{ // NOLINT(cppcoreguidelines-interfaces-global-init)
//   name        kind           left top   w    h   caption    face           fill          align   focus  picture
    {"Command3", Kind::Button,  {448, 264,  64,  22}, "Esci",    Face::Bold8,   Fill::Native, CENTRE, 5},
    {"Command2", Kind::Button,  {528, 224,  64,  22}, "Azzera",  Face::Bold8,   Fill::Native, CENTRE, 4},
    {"Text3",    Kind::Field,   {400, 104, 127,  22}, "",        Face::Plain8,  Fill::Native, RIGHT,  3},
    {"Text2",    Kind::Field,   {400,  77, 127,  22}, "",        Face::Plain8,  Fill::Native, RIGHT,  2},
    {"Text1",    Kind::Field,   {400,  48, 127,  22}, "",        Face::Plain8,  Fill::Native, RIGHT,  1},
    {"Command1", Kind::Button,  {368, 224,  64,  22}, "Calcola", Face::Bold8,   Fill::Native, CENTRE, 0},
    {"Label20",  Kind::Label,   {536, 176,  22,  22}, "[pF]",    Face::Bold8,   Fill::Teal,   LEFT,   -1},
    {"Label19",  Kind::Label,   {536, 144,  29,  22}, "[uH]",    Face::Bold8,   Fill::Teal,   LEFT,   -1},
    {"Label18",  Kind::Label,   {544, 105,  22,  22}, "[W]",     Face::Symbol8, Fill::Teal,   LEFT,   -1},
    {"Label17",  Kind::Label,   {544,  80,  22,  22}, "[W]",     Face::Symbol8, Fill::Teal,   LEFT,   -1},
    {"Label16",  Kind::Label,   {544,  49,  36,  22}, "[MHz]",   Face::Bold8,   Fill::Teal,   LEFT,   -1},
    {"Label10",  Kind::Label,   {352, 184,  41,  15}, "C , C1",  Face::Bold8,   Fill::Teal,   CENTRE, -1},
    {"Label9",   Kind::Label,   {352, 144,  41,  15}, "L , L1 ", Face::Bold8,   Fill::Teal,   CENTRE, -1},
    {"Label8",   Kind::Label,   {360,  49,  29,  15}, "f",       Face::Bold8,   Fill::Teal,   CENTRE, -1},
    {"Label6",   Kind::Label,   {360,  80,  29,  22}, "RL",      Face::Bold8,   Fill::Teal,   CENTRE, -1},
    {"Label5",   Kind::Label,   {360, 105,  29,  22}, "Rs",      Face::Bold8,   Fill::Teal,   CENTRE, -1},
    {"Label4",   Kind::Result,  {400, 176, 129,  22}, "",        Face::Plain8,  Fill::White,  RIGHT,  -1},
    {"Label3",   Kind::Result,  {400, 144, 129,  22}, "",        Face::Plain8,  Fill::White,  RIGHT,  -1},
    {"Label2",   Kind::Label,   {  0,  28, 596,  15},
        "Dati : Rs; RL ; f   trovo L e C che permettono il massimo trasferimento di energia dal generatore al carico (adattamento)",
                                                      Face::Plain8,  Fill::Teal,   LEFT,   -1},
    {"Label1",   Kind::Label,   {  0,   0, 345,  22}, "Vendrel", Face::Bold10,  Fill::Teal,   LEFT,   -1},
    {"Image1",   Kind::Picture, {  8,  48, 322, 159}, "",        Face::None,    Fill::Native, NONE,   -1, &assets::LOW_PASS},
    {"Image2",   Kind::Picture, {  8, 216, 336, 161}, "",        Face::None,    Fill::Native, NONE,   -1, &assets::HIGH_PASS},
}};

// Holds only the controls that need more than their caption; the buttons and the plain captions
// have no row, and a null pointer marks a text that is not given. The units need one because their
// captions read badly aloud: "[W]" is an ohm sign only when drawn in the Symbol face, and a screen
// reader would meet the letter.
const std::array<AccessibleSpec, 12> ACCESSIBLE_TEXTS{{
    {"Text1",   "Frequenza f in MHz",                          nullptr},
    {"Text2",   "Resistenza di carico RL in ohm",              nullptr},
    {"Text3",   "Resistenza interna del generatore Rs in ohm", nullptr},
    {"Label3",  nullptr,                                       "Induttanza L in microhenry"},
    {"Label4",  nullptr,                                       "Capacità C in picofarad"},
    {"Label16", "megahertz",                                   nullptr},
    {"Label17", "ohm",                                         nullptr},
    {"Label18", "ohm",                                         nullptr},
    {"Label19", "microhenry",                                  nullptr}, // "u" stands for the micro sign
    {"Label20", "picofarad",                                   nullptr},
    {"Image1",  "Rete passa-basso C, L, C",                    "Schema della rete a pi greco passa-basso: C in parallelo, L in serie, C in parallelo"},
    {"Image2",  "Rete passa-alto L1, C1, L1",                  "Schema della rete a pi greco passa-alto: L1 in parallelo, C1 in serie, L1 in parallelo"},
}};

// Both names are Kind::Result rows of CONTROLS. The units must agree with the captions beside
// them, "[uH]" and "[pF]", and with ACCESSIBLE_TEXTS.
const std::array<ResultSpec, 2> RESULTS{{
    {"Label3", "L", "microhenry"},
    {"Label4", "C", "picofarad"},
}};

// The same 22 names as in CONTROLS, each once, but following the rows on screen as caption, value,
// unit. The f row, for example, is Label8, Text1, Label16, which stand 14th, 5th and 11th in
// CONTROLS. A control added there needs a place here too: a name too many does not compile, but
// one too few leaves a null pointer at the end.
const std::array<const char*, 22> READING_ORDER{
    "Label1",  "Label2",                       // the title, what the window does
    "Image1",  "Image2",                       // the two circuits
    "Label8",  "Text1",   "Label16",           // f [MHz]
    "Label6",  "Text2",   "Label17",           // RL [W]
    "Label5",  "Text3",   "Label18",           // Rs [W]
    "Label9",  "Label3",  "Label19",           // L [uH]
    "Label10", "Label4",  "Label20",           // C [pF]
    "Command1", "Command2", "Command3",        // Calcola, Azzera, Esci
};
// clang-format on

} // namespace controls
