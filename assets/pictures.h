#pragma once

#include <span>
#include <vector>

// The two circuit pictures, black lines one pixel wide on white, described in picture pixels:
// x to the right and y down from the top-left corner; pixel (x, y) is the square from (x, y) to
// (x + 1, y + 1). Each picture is its own wires and parts, plus the generator and the load that
// both pictures draw alike around their wire's column.
namespace assets {

// Height of the labels' letters' em square, in picture pixels: capitals about 9 pixels high.
inline constexpr int LABEL_PIXELS = 12;

// Radius of the filled dots at the junctions, in picture pixels.
inline constexpr double DOT_RADIUS = 2;

// A point of the picture's plane; the centre of pixel (x, y) is (x + 0.5, y + 0.5).
struct Point
{
    double x;
    double y;
};

// A straight line along one row or one column, from pixel (x1, y1) to pixel (x2, y2), both
// included.
struct Line
{
    int x1;
    int y1;
    int x2;
    int y2;
};

// A coil: four equal humps along a row or a column, between the two ends of `along`, bulging out
// to the row (coil along a row) or the column (along a column) `reach`.
struct Coil
{
    Line along;
    int reach;
};

// One label: its text and the pixel its baseline starts at.
struct PictureLabel
{
    const char* text;
    int x;
    int y;
};

// One picture.
struct Picture
{
    int width;
    int height;
    int generatorWire;                    // column of the generator's wire: box, Rs and Vs
    int loadWire;                         // column of the load's wire, with RL on it
    std::span<const Line> lines;          // every other wire, and the capacitors' plates
    std::span<const Coil> coils;          // the coils
    std::span<const int> shunts;          // columns of the shunt parts' wires, dotted where
                                          // they meet the top and bottom wires
    std::span<const PictureLabel> labels; // the labels, written in the window's own face
};

// The low-pass network: C across the generator, L in series, C across the load.
extern const Picture LOW_PASS;

// The high-pass network: L1 across the generator, C1 in series, L1 across the load.
extern const Picture HIGH_PASS;

// Half an ellipse whose axes run along the rows and columns: from one end through its apex to
// the other end.
struct HalfEllipse
{
    Point from;
    Point apex;
    Point to;
};

// A cubic curve from `from` to `to`, pulled towards its two control points.
struct Cubic
{
    Point from;
    Point control1;
    Point control2;
    Point to;
};

// A circle's outline.
struct Circle
{
    Point centre;
    double radius;
};

// What a picture is drawn with, one pixel wide: straight lines along the rows and columns, and
// the slanted and curved lines of the zigzags, coils and the source.
struct Strokes
{
    std::vector<Line> lines;                   // the straight lines
    std::vector<std::vector<Point>> polylines; // broken lines, each through its points in order
    std::vector<HalfEllipse> arcs;             // the coils' humps
    std::vector<Cubic> cubics;                 // the source's wave
    std::vector<Circle> circles;               // the source's outline
    std::vector<Point> dots;                   // centres of the filled dots
};

// A picture broken down into its strokes.
Strokes strokesOf(const Picture& picture);

} // namespace assets
