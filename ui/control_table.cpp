#include "control_table.h"

#include "pictures.h"
#include "form1.h"

namespace controls {

namespace {
constexpr Qt::Alignment LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment CENTRE = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment RIGHT = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment NONE = {};
} // namespace

// clang-format off
const std::array<ControlSpec, 22> CONTROLS{{
//   name        member             left top   w    h   caption     face           fill          border          align   focus
    {"Command3", &Form1::Command3,  {448, 264,  64,  22}, "Esci",    Face::Bold8,   Fill::Native, Border::Native, CENTRE, 5},
    {"Command2", &Form1::Command2,  {528, 224,  64,  22}, "Azzera",  Face::Bold8,   Fill::Native, Border::Native, CENTRE, 4},
    {"Text3",    &Form1::Text3,     {400, 104, 127,  22}, "",        Face::Plain8,  Fill::Native, Border::Native, RIGHT,  3},
    {"Text2",    &Form1::Text2,     {400,  77, 127,  22}, "",        Face::Plain8,  Fill::Native, Border::Native, RIGHT,  2},
    {"Text1",    &Form1::Text1,     {400,  48, 127,  22}, "",        Face::Plain8,  Fill::Native, Border::Native, RIGHT,  1},
    {"Command1", &Form1::Command1,  {368, 224,  64,  22}, "Calcola", Face::Bold8,   Fill::Native, Border::Native, CENTRE, 0},
    {"Label20",  &Form1::Label20,   {536, 176,  22,  22}, "[pF]",    Face::Bold8,   Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label19",  &Form1::Label19,   {536, 144,  29,  22}, "[uH]",    Face::Bold8,   Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label18",  &Form1::Label18,   {544, 105,  22,  22}, "[W]",     Face::Symbol8, Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label17",  &Form1::Label17,   {544,  80,  22,  22}, "[W]",     Face::Symbol8, Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label16",  &Form1::Label16,   {544,  49,  36,  22}, "[MHz]",   Face::Bold8,   Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label10",  &Form1::Label10,   {352, 184,  41,  15}, "C , C1",  Face::Bold8,   Fill::Teal,   Border::Native, CENTRE, -1},
    {"Label9",   &Form1::Label9,    {352, 144,  41,  15}, "L , L1 ", Face::Bold8,   Fill::Teal,   Border::Native, CENTRE, -1},
    {"Label8",   &Form1::Label8,    {360,  49,  29,  15}, "f",       Face::Bold8,   Fill::Teal,   Border::Native, CENTRE, -1},
    {"Label6",   &Form1::Label6,    {360,  80,  29,  22}, "RL",      Face::Bold8,   Fill::Teal,   Border::Native, CENTRE, -1},
    {"Label5",   &Form1::Label5,    {360, 105,  29,  22}, "Rs",      Face::Bold8,   Fill::Teal,   Border::Native, CENTRE, -1},
    {"Label4",   &Form1::Label4,    {400, 176, 129,  22}, "",        Face::Plain8,  Fill::White,  Border::Fixed,  RIGHT,  -1},
    {"Label3",   &Form1::Label3,    {400, 144, 129,  22}, "",        Face::Plain8,  Fill::White,  Border::Fixed,  RIGHT,  -1},
    {"Label2",   &Form1::Label2,    {  0,  28, 596,  15},
        "Dati : Rs; RL ; f   trovo L e C che permettono il massimo trasferimento di energia dal generatore al carico (adattamento)",
                                                                   Face::Plain8,  Fill::Teal,   Border::Native, LEFT,   -1},
    {"Label1",   &Form1::Label1,    {  0,   0, 345,  22}, "Vendrel", Face::Bold10,  Fill::Teal,   Border::Native, LEFT,   -1},
    {"Image1",   &Form1::Image1,    {  8,  48, 322, 159}, assets::LOW_PASS_PICTURE, Face::None, Fill::Native, Border::Fixed, NONE, -1},
    {"Image2",   &Form1::Image2,    {  8, 216, 336, 161}, assets::HIGH_PASS_PICTURE, Face::None, Fill::Native, Border::Fixed, NONE, -1},
}};

const std::array<AccessibleSpec, 9> ACCESSIBLE_TEXTS{{
    {&Form1::Text1,   "Frequenza f in MHz",                          nullptr},
    {&Form1::Text2,   "Resistenza di carico RL in ohm",              nullptr},
    {&Form1::Text3,   "Resistenza interna del generatore Rs in ohm", nullptr},
    {&Form1::Label3,  nullptr,                                       "Induttanza L in µH"},
    {&Form1::Label4,  nullptr,                                       "Capacità C in pF"},
    {&Form1::Label17, "[Ω]",                                         nullptr},
    {&Form1::Label18, "[Ω]",                                         nullptr},
    {&Form1::Image1,  "Rete passa-basso C, L, C",                    "Schema della rete a pi greco passa-basso: C in parallelo, L in serie, C in parallelo"},
    {&Form1::Image2,  "Rete passa-alto L1, C1, L1",                  "Schema della rete a pi greco passa-alto: L1 in parallelo, C1 in serie, L1 in parallelo"},
}};
// clang-format on

} // namespace controls
