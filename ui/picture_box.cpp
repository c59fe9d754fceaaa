#include "picture_box.h"

#include "appearance.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Where the picture's pixels fall among the device's. At a fractional scale a picture pixel
// covers a fraction of a device pixel more or less, so a line drawn where the scale puts it
// comes out as two grey device pixels in one place and one black one in the next. Here each
// picture row and column gets instead a band of whole device pixels, the same width everywhere,
// that a one-pixel line fills; everything else is placed relative to those bands.
class DeviceGrid
{
public:
    // The grid of a picture whose top-left corner is at origin, in the painter's coordinates.
    DeviceGrid(const QTransform& toDevice, QPointF origin)
        : m_scale(toDevice.m11()), m_origin(toDevice.map(origin)),
          m_weight(std::max(1, int(std::lround(m_scale))))
    {
    }

    // How many device pixels wide a one-pixel line is.
    int weight() const { return m_weight; }

    // Device pixels per picture pixel.
    double scale() const { return m_scale; }

    // The device pixels a straight line fills.
    QRect line(const assets::Line& line) const
    {
        const int left = start(m_origin.x(), std::min(line.x1, line.x2));
        const int top = start(m_origin.y(), std::min(line.y1, line.y2));
        const int right = start(m_origin.x(), std::max(line.x1, line.x2)) + m_weight;
        const int bottom = start(m_origin.y(), std::max(line.y1, line.y2)) + m_weight;
        return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
    }

    // A point in device coordinates: a pixel's centre goes to its band's centre, and the points
    // between two centres in proportion, so that curves meet the straight lines they join.
    QPointF map(assets::Point point) const
    {
        return {map(m_origin.x(), point.x), map(m_origin.y(), point.y)};
    }

private:
    // The first device pixel of the band of picture pixel `pixel`, on an axis starting at origin.
    int start(double origin, double pixel) const
    {
        return int(std::floor(origin + (pixel + 0.5) * m_scale - m_weight / 2.0 + 0.5));
    }

    double map(double origin, double v) const
    {
        const double below = std::floor(v - 0.5);
        const double t = v - 0.5 - below;
        const double from = start(origin, below) + m_weight / 2.0;
        const double to = start(origin, below + 1) + m_weight / 2.0;
        return from + t * (to - from);
    }

    double m_scale;
    QPointF m_origin;
    int m_weight;
};

// The angle of a point of an ellipse, as QPainterPath counts them (degrees, counter-clockwise
// from three o'clock, y up).
double angleOf(QPointF point, QPointF centre, double rx, double ry)
{
    return std::atan2(-(point.y() - centre.y()) / ry, (point.x() - centre.x()) / rx) * 180 / M_PI;
}

void addHalfEllipse(QPainterPath& path, QPointF from, QPointF apex, QPointF to)
{
    const QPointF centre = (from + to) / 2;
    const bool alongRow = std::abs(to.x() - from.x()) > std::abs(to.y() - from.y());
    const double rx = alongRow ? std::abs(to.x() - from.x()) / 2 : std::abs(apex.x() - centre.x());
    const double ry = alongRow ? std::abs(apex.y() - centre.y()) : std::abs(to.y() - from.y()) / 2;
    const double start = angleOf(from, centre, rx, ry);
    double towardsApex = angleOf(apex, centre, rx, ry) - start;
    towardsApex = std::remainder(towardsApex, 360.0);
    path.moveTo(from);
    path.arcTo(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), start,
               towardsApex > 0 ? 180 : -180);
}

// The slanted and curved strokes, in device coordinates.
QPainterPath curvesOn(const DeviceGrid& grid, const assets::Strokes& strokes)
{
    QPainterPath path;
    for (const std::vector<assets::Point>& line : strokes.polylines) {
        path.moveTo(grid.map(line.front()));
        for (auto point = line.begin() + 1; point != line.end(); ++point)
            path.lineTo(grid.map(*point));
    }
    for (const assets::HalfEllipse& arc : strokes.arcs)
        addHalfEllipse(path, grid.map(arc.from), grid.map(arc.apex), grid.map(arc.to));
    for (const assets::Cubic& cubic : strokes.cubics) {
        path.moveTo(grid.map(cubic.from));
        path.cubicTo(grid.map(cubic.control1), grid.map(cubic.control2), grid.map(cubic.to));
    }
    for (const assets::Circle& circle : strokes.circles) {
        const double radius = circle.radius * grid.scale();
        path.addEllipse(grid.map(circle.centre), radius, radius);
    }
    return path;
}

} // namespace

PictureBox::PictureBox(const assets::Picture& picture, QWidget* parent)
    : QFrame(parent), m_picture(picture), m_strokes(assets::strokesOf(m_picture)),
      m_labelFont(appearance::sansFamily())
{
    m_labelFont.setPixelSize(assets::LABEL_PIXELS);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(appearance::BORDER_WIDTH);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area(QPoint(appearance::BORDER_WIDTH, appearance::BORDER_WIDTH), pictureSize());
    painter.fillRect(area, Qt::white);

    const QTransform toDevice = painter.deviceTransform();
    const DeviceGrid grid(toDevice, area.topLeft());
    painter.save();
    painter.setWorldTransform(toDevice.inverted());
    for (const assets::Line& line : m_strokes.lines)
        painter.fillRect(grid.line(line), Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(curvesOn(grid, m_strokes),
                       QPen(Qt::black, grid.weight(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double dotRadius = assets::DOT_RADIUS * grid.scale();
    for (const assets::Point& dot : m_strokes.dots)
        painter.drawEllipse(grid.map(dot), dotRadius, dotRadius);
    painter.restore();

    painter.setFont(m_labelFont);
    painter.setPen(Qt::black);
    for (const assets::PictureLabel& label : labels()) {
        painter.drawText(area.topLeft() + QPoint(label.x, label.y),
                         QString::fromLatin1(label.text));
    }
}
