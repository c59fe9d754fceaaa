#include "pictures.h"

#include <array>

namespace assets {

namespace {

// The loop's top and bottom wires, the same rows in both pictures.
constexpr int TOP_WIRE = 25;
constexpr int BOTTOM_WIRE = 147;

// The generator around its wire's column x, in rows and in columns from x: the box, the resistor
// Rs (a zigzag) and the source Vs (a circle holding one period of a sine, a plus sign inside its
// top and a minus dash inside its bottom).
constexpr int BOX_LEFT = -24;
constexpr int BOX_RIGHT = 36;
constexpr int BOX_TOP = 37;
constexpr int BOX_BOTTOM = 134;
constexpr int RS_TOP = 50;
constexpr int RS_BOTTOM = 72;
constexpr int VS_TOP = 98;
constexpr double VS_CENTRE = 110;
constexpr double VS_RADIUS = 11.5;
constexpr int VS_BOTTOM = 121;
constexpr double WAVE_HALF_WIDTH = 8.5;
constexpr double WAVE_HEIGHT = 8;

// The load resistor RL on its wire.
constexpr int RL_TOP = 61;
constexpr int RL_BOTTOM = 85;

// A zigzag swings this far either side of its wire, three times to each side, first to the right.
constexpr double ZIGZAG_SWING = 4;
constexpr int ZIGZAG_POINTS_PER_SIDE = 3;
constexpr int COIL_HUMPS = 4;

// clang-format off
constexpr std::array LOW_PASS_LINES{
    Line{32, TOP_WIRE, 142, TOP_WIRE},
    Line{191, TOP_WIRE, 288, TOP_WIRE},
    Line{32, BOTTOM_WIRE, 288, BOTTOM_WIRE},
    // the shunt capacitors C: wire, two plates, wire
    Line{93, TOP_WIRE, 93, 77},
    Line{87, 77, 98, 77},
    Line{87, 82, 98, 82},
    Line{93, 82, 93, BOTTOM_WIRE},
    Line{240, TOP_WIRE, 240, 77},
    Line{234, 77, 245, 77},
    Line{234, 82, 245, 82},
    Line{240, 82, 240, BOTTOM_WIRE},
};

constexpr std::array LOW_PASS_COILS{
    Coil{{142, TOP_WIRE, 191, TOP_WIRE}, 19}, // the series coil L
};

constexpr std::array LOW_PASS_SHUNTS{93, 240};

constexpr std::array LOW_PASS_LABELS{
    PictureLabel{"Rs", 41, 66},
    PictureLabel{"Vs", 47, 114},
    PictureLabel{"L", 163, 15},
    PictureLabel{"C", 102, 84},
    PictureLabel{"C", 249, 84},
    PictureLabel{"RL", 297, 78},
};

constexpr std::array HIGH_PASS_LINES{
    // the top wire with the series capacitor C1's two plates
    Line{41, TOP_WIRE, 167, TOP_WIRE},
    Line{167, 19, 167, 30},
    Line{172, 19, 172, 30},
    Line{172, TOP_WIRE, 297, TOP_WIRE},
    Line{41, BOTTOM_WIRE, 297, BOTTOM_WIRE},
    // the shunt coils' wires
    Line{127, TOP_WIRE, 127, 61},
    Line{127, 110, 127, BOTTOM_WIRE},
    Line{224, TOP_WIRE, 224, 61},
    Line{224, 110, 224, BOTTOM_WIRE},
};

constexpr std::array HIGH_PASS_COILS{
    Coil{{127, 61, 127, 110}, 120}, // the shunt coils L1
    Coil{{224, 61, 224, 110}, 218},
};

constexpr std::array HIGH_PASS_SHUNTS{127, 224};

constexpr std::array HIGH_PASS_LABELS{
    PictureLabel{"Rs", 50, 66},
    PictureLabel{"Vs", 56, 114},
    PictureLabel{"C1", 163, 14},
    PictureLabel{"L1", 134, 90},
    PictureLabel{"L1", 230, 90},
    PictureLabel{"RL", 306, 78},
};

// clang-format on

} // namespace

// clang-format off
const Picture LOW_PASS{
    .width = 318, .height = 155, .generatorWire = 32, .loadWire = 288,
    .lines = LOW_PASS_LINES, .coils = LOW_PASS_COILS, .shunts = LOW_PASS_SHUNTS,
    .labels = LOW_PASS_LABELS,
};
const Picture HIGH_PASS{
    .width = 332, .height = 157, .generatorWire = 41, .loadWire = 297,
    .lines = HIGH_PASS_LINES, .coils = HIGH_PASS_COILS, .shunts = HIGH_PASS_SHUNTS,
    .labels = HIGH_PASS_LABELS,
};
// clang-format on

namespace {

constexpr double centreOf(int pixel)
{
    return pixel + 0.5;
}

// A vertical zigzag on column x from row top to row bottom.
std::vector<Point> zigzag(int x, int top, int bottom)
{
    const int swings = 2 * ZIGZAG_POINTS_PER_SIDE;
    const double step = double(bottom - top) / (2 * swings);
    std::vector<Point> points{{centreOf(x), centreOf(top)}};
    for (int i = 0; i < swings; ++i) {
        const double side = i % 2 == 0 ? ZIGZAG_SWING : -ZIGZAG_SWING;
        points.push_back({centreOf(x) + side, centreOf(top) + (2 * i + 1) * step});
    }
    points.push_back({centreOf(x), centreOf(bottom)});
    return points;
}

void addCoil(const Coil& coil, Strokes& strokes)
{
    const Point from{centreOf(coil.along.x1), centreOf(coil.along.y1)};
    const Point to{centreOf(coil.along.x2), centreOf(coil.along.y2)};
    const bool alongRow = coil.along.y1 == coil.along.y2;
    const double step = ((alongRow ? to.x - from.x : to.y - from.y)) / COIL_HUMPS;
    for (int i = 0; i < COIL_HUMPS; ++i) {
        if (alongRow) {
            strokes.arcs.push_back({{from.x + i * step, from.y},
                                    {from.x + (i + 0.5) * step, centreOf(coil.reach)},
                                    {from.x + (i + 1) * step, from.y}});
        } else {
            strokes.arcs.push_back({{from.x, from.y + i * step},
                                    {centreOf(coil.reach), from.y + (i + 0.5) * step},
                                    {from.x, from.y + (i + 1) * step}});
        }
    }
}

void addGenerator(int x, Strokes& strokes)
{
    // clang-format off
    strokes.lines.insert(strokes.lines.end(), {
        Line{x + BOX_LEFT, BOX_TOP, x + BOX_RIGHT, BOX_TOP},
        Line{x + BOX_LEFT, BOX_BOTTOM, x + BOX_RIGHT, BOX_BOTTOM},
        Line{x + BOX_LEFT, BOX_TOP, x + BOX_LEFT, BOX_BOTTOM},
        Line{x + BOX_RIGHT, BOX_TOP, x + BOX_RIGHT, BOX_BOTTOM},
        Line{x, TOP_WIRE, x, RS_TOP},
        Line{x, RS_BOTTOM, x, VS_TOP},
        Line{x, VS_BOTTOM, x, BOTTOM_WIRE},
        Line{x - 2, VS_TOP + 4, x + 2, VS_TOP + 4}, // plus
        Line{x, VS_TOP + 2, x, VS_TOP + 6},
        Line{x - 2, VS_BOTTOM - 4, x + 2, VS_BOTTOM - 4}, // minus
    });
    // clang-format on
    strokes.polylines.push_back(zigzag(x, RS_TOP, RS_BOTTOM));
    strokes.circles.push_back({{double(x), VS_CENTRE}, VS_RADIUS});
    // One period of the wave, crest on the left and trough on the right, about the circle's centre.
    const Point centre{double(x), VS_CENTRE};
    const auto at = [&](double dx, double dy) { return Point{centre.x + dx, centre.y + dy}; };
    strokes.cubics.push_back(
        {at(-WAVE_HALF_WIDTH, 0), at(-6, -WAVE_HEIGHT), at(-3, -WAVE_HEIGHT), centre});
    strokes.cubics.push_back(
        {centre, at(3, WAVE_HEIGHT), at(6, WAVE_HEIGHT), at(WAVE_HALF_WIDTH, 0)});
}

void addLoad(int x, Strokes& strokes)
{
    strokes.lines.push_back({x, TOP_WIRE, x, RL_TOP});
    strokes.lines.push_back({x, RL_BOTTOM, x, BOTTOM_WIRE});
    strokes.polylines.push_back(zigzag(x, RL_TOP, RL_BOTTOM));
}

} // namespace

Strokes strokesOf(const Picture& picture)
{
    Strokes strokes;
    strokes.lines.assign(picture.lines.begin(), picture.lines.end());
    addGenerator(picture.generatorWire, strokes);
    addLoad(picture.loadWire, strokes);
    for (const Coil& coil : picture.coils)
        addCoil(coil, strokes);
    for (const int x : picture.shunts) {
        strokes.dots.push_back({centreOf(x), centreOf(TOP_WIRE)});
        strokes.dots.push_back({centreOf(x), centreOf(BOTTOM_WIRE)});
    }
    return strokes;
}

} // namespace assets
