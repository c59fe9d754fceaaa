#include "appearance.h"
#include "form1.h"
#include "picture_box.h"
#include "pictures.h"
#include "test_support.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <tuple>
#include <utility>

namespace {

enum class Ink { Black, White };

// A picture pixel, in picture coordinates, and what it must show.
struct Probe
{
    const char* what;
    int x;
    int y;
    Ink ink;
};

const Probe LOW_PASS[] = {
    {"top wire", 60, 25, Ink::Black},
    {"above top wire", 60, 24, Ink::White},
    {"below top wire", 60, 26, Ink::White},
    {"bottom wire", 60, 147, Ink::Black},
    {"generator wire", 32, 30, Ink::Black},
    {"generator box left", 8, 80, Ink::Black},
    {"generator box bottom", 50, 134, Ink::Black},
    {"first capacitor upper plate", 88, 77, Ink::Black},
    {"first capacitor lower plate", 98, 82, Ink::Black},
    {"between the plates", 93, 80, Ink::White},
    {"junction dot above the wire", 93, 24, Ink::Black},
    {"junction dot below the bottom wire", 93, 148, Ink::Black},
    {"second capacitor's top junction dot", 240, 24, Ink::Black},
    {"second capacitor's bottom junction dot", 240, 148, Ink::Black},
    {"no dot at the top-left corner", 31, 24, Ink::White},
    {"no dot inside the corner", 34, 27, Ink::White},
    {"coil hump top", 148, 19, Ink::Black},
    {"above the coil", 148, 17, Ink::White},
    {"second capacitor plate", 240, 77, Ink::Black},
    {"load wire", 288, 40, Ink::Black},
    {"right of the load", 288 + 8, 40, Ink::White},
};

const Probe HIGH_PASS[] = {
    {"top wire", 100, 25, Ink::Black},
    {"bottom wire", 100, 147, Ink::Black},
    {"below bottom wire", 100, 148, Ink::White},
    {"generator wire", 41, 30, Ink::Black},
    {"generator box left", 17, 80, Ink::Black},
    {"series capacitor left plate", 167, 20, Ink::Black},
    {"series capacitor right plate", 172, 29, Ink::Black},
    {"between the series plates", 169, 25, Ink::White},
    {"first coil wire", 127, 40, Ink::Black},
    {"first coil junction dot", 127, 24, Ink::Black},
    {"first coil bottom junction dot", 127, 148, Ink::Black},
    {"second coil top junction dot", 224, 24, Ink::Black},
    {"second coil bottom junction dot", 224, 148, Ink::Black},
    {"second coil wire", 224, 120, Ink::Black},
    {"load wire", 297, 40, Ink::Black},
    {"last row", 150, 156, Ink::White},
    {"second last row", 5, 155, Ink::White},
};

int grey(const QImage& image, QPoint device)
{
    return qGray(image.pixel(device));
}

bool isWhole(qreal ratio)
{
    return std::abs(ratio - std::round(ratio)) < 1e-6;
}

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_ratio = m_form->devicePixelRatioF();
        m_window = m_form->grab().toImage();
        qInfo("device pixel ratio %g", m_ratio);
    }

    void probes_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("black");
        for (const Probe& p : LOW_PASS)
            QTest::addRow("low pass: %s", p.what) << false << p.x << p.y << (p.ink == Ink::Black);
        for (const Probe& p : HIGH_PASS)
            QTest::addRow("high pass: %s", p.what) << true << p.x << p.y << (p.ink == Ink::Black);
    }

    // At a whole scale every device pixel of a picture pixel on a one-pixel line is fully inked,
    // and those beside it are paper.
    void probes()
    {
        if (!isWhole(m_ratio))
            QSKIP("a picture pixel is no whole number of device pixels at this scale");
        QFETCH(bool, highPass);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, black);
        const PictureBox* box = highPass ? m_form->Image2 : m_form->Image1;
        const int r = int(std::lround(m_ratio));
        const QPoint corner = devicePixel(box, pictureCentre(box, x, y)) - QPoint(r / 2, r / 2);
        for (int dy = 0; dy < r; ++dy) {
            for (int dx = 0; dx < r; ++dx) {
                const int g = grey(m_window, corner + QPoint(dx, dy));
                if (black)
                    QVERIFY2(g < 100, qPrintable(QStringLiteral("grey %1").arg(g)));
                else
                    QVERIFY2(g > 224, qPrintable(QStringLiteral("grey %1").arg(g)));
            }
        }
    }

    // Every straight line of the pictures is sharp at any scale: wherever nothing else is drawn
    // near it, it is a band of fully inked device pixels, as wide as the scale rounded (one at
    // least) along its whole length, on paper, where the picture pixel it stands for lies.
    void straightLinesSharp()
    {
        const int weight = std::max(1, int(std::lround(m_ratio)));
        for (const PictureBox* box : {m_form->Image1, m_form->Image2}) {
            const assets::Strokes strokes = assets::strokesOf(box->picture());
            const QList<QRectF> drawn = extentsOf(box, strokes);
            for (std::size_t i = 0; i < strokes.lines.size(); ++i) {
                QList<QRectF> others = drawn;
                others.removeAt(qsizetype(i));
                checkLine(box, strokes.lines[i], others, weight);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // The picture fills the box inside its border, two pixels in from every side.
    void insideTheBorder()
    {
        for (const PictureBox* box : {m_form->Image1, m_form->Image2}) {
            const QSize size = box->pictureSize();
            QVERIFY(grey(m_window, devicePixel(box, pictureCentre(box, 0, 0))) > 224);
            QVERIFY(grey(m_window, devicePixel(box, pictureCentre(box, size.width() - 1,
                                                                  size.height() - 1))) > 224);
            QVERIFY(m_window.pixel(devicePixel(box, pictureCentre(box, -1, 40))) !=
                    m_window.pixel(devicePixel(box, pictureCentre(box, 0, 40))));
        }
        QCOMPARE(m_form->Image2->geometry().bottom() + 1, 377);
    }

    // The labels are written in the window's own face, where the pictures' description puts them:
    // each label's pixels are those that face draws there, whatever other fonts are installed.
    // The shapes face the way the window's description draws them: each zigzag swings first to
    // the right, the generator's sine has its crest on the left and its trough on the right. Ink
    // is weighed in picture rectangles on either side, at any scale.
    void shapesFaceTheirWay_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<QRect>("heavier");
        QTest::addColumn<QRect>("lighter");
        for (const bool highPass : {false, true}) {
            const int dx = highPass ? 9 : 0; // the high-pass picture's generator and load
            const char* const name = highPass ? "high pass" : "low pass";
            QTest::addRow("%s: generator zigzag", name)
                << highPass << QRect(33 + dx, 50, 5, 4) << QRect(27 + dx, 50, 5, 4);
            QTest::addRow("%s: load zigzag", name)
                << highPass << QRect(289 + dx, 61, 5, 4) << QRect(283 + dx, 61, 5, 4);
            QTest::addRow("%s: sine crest left", name)
                << highPass << QRect(22 + dx, 100, 7, 9) << QRect(22 + dx, 111, 7, 9);
            QTest::addRow("%s: sine trough right", name)
                << highPass << QRect(35 + dx, 111, 7, 9) << QRect(35 + dx, 100, 7, 9);
        }
    }

    void shapesFaceTheirWay()
    {
        QFETCH(bool, highPass);
        QFETCH(QRect, heavier);
        QFETCH(QRect, lighter);
        const PictureBox* box = highPass ? m_form->Image2 : m_form->Image1;
        const double more = inkIn(box, heavier);
        const double less = inkIn(box, lighter);
        QVERIFY2(more > 1.5 * less && more > 1,
                 qPrintable(QStringLiteral("ink %1 against %2").arg(more).arg(less)));
    }

    // Each picture names its parts as the window's description does: the generator, the load,
    // and the network's three parts.
    void labelsNameTheParts()
    {
        const std::pair<PictureBox*, QStringList> pictures[] = {
            {m_form->Image1, {"C", "C", "L", "RL", "Rs", "Vs"}},
            {m_form->Image2, {"C1", "L1", "L1", "RL", "Rs", "Vs"}},
        };
        for (const auto& [box, expected] : pictures) {
            QStringList written;
            for (const assets::PictureLabel& label : box->labels())
                written << QString::fromLatin1(label.text);
            written.sort();
            QCOMPARE(written, expected);
        }
    }

    void labelsInTheWindowFace()
    {
        for (PictureBox* box : {m_form->Image1, m_form->Image2}) {
            QCOMPARE(QFontInfo(box->labelFont()).family(), appearance::sansFamily());
            QCOMPARE(box->labelFont().pixelSize(), assets::LABEL_PIXELS);
            QImage expected(m_window.size(), QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(m_window.devicePixelRatio());
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.translate(box->mapTo(m_form.get(), QPoint(0, 0)));
            painter.setFont(box->labelFont());
            painter.setPen(Qt::black);
            const QFontMetrics metrics(box->labelFont());
            for (const assets::PictureLabel& label : box->labels()) {
                const QPoint at(appearance::BORDER_WIDTH + label.x, appearance::BORDER_WIDTH + label.y);
                painter.drawText(at, QString::fromLatin1(label.text));
                const QRect glyphs =
                    metrics.tightBoundingRect(QString::fromLatin1(label.text)).translated(at);
                const QRect device = deviceRect(box, glyphs).toAlignedRect();
                int inked = 0;
                for (int y = device.top(); y <= device.bottom(); ++y) {
                    for (int x = device.left(); x <= device.right(); ++x) {
                        const int want = qGray(expected.pixel(x, y));
                        const int got = qGray(m_window.pixel(x, y));
                        QVERIFY2(std::abs(want - got) <= 8,
                                 qPrintable(QStringLiteral("%1 %2 at %3,%4: grey %5, not %6")
                                                .arg(box->objectName(), QLatin1String(label.text))
                                                .arg(x)
                                                .arg(y)
                                                .arg(got)
                                                .arg(want)));
                        inked += want < 128 ? 1 : 0;
                    }
                }
                QVERIFY2(inked > 0, label.text);
            }
        }
    }

    // The thin fixed border of the pictures and the result fields shows on all four sides, against
    // the white inside and the teal outside alike: going in from the box's outermost device pixel
    // at the middle of each side, a pixel of neither colour, dark enough to see, comes within the
    // border's width. At a fractional scale the toolkit may give the outermost, partly covered
    // pixel to the window or to the box's inside.
    void borderOnEverySide()
    {
        const QColor teal = describedColour(QStringLiteral("teal"));
        const QColor white = describedColour(QStringLiteral("white"));
        const int band = int(std::ceil(appearance::BORDER_WIDTH * m_ratio));
        QWidget* const boxes[] = {m_form->Image1, m_form->Image2, m_form->Label3, m_form->Label4};
        for (QWidget* box : boxes) {
            const QRectF device(devicePoint(box, {0, 0}),
                                devicePoint(box, QPointF(box->width(), box->height())));
            const int left = int(std::floor(device.left()));
            const int top = int(std::floor(device.top()));
            const int right = int(std::ceil(device.right())) - 1;
            const int bottom = int(std::ceil(device.bottom())) - 1;
            const int midX = int(device.center().x());
            const int midY = int(device.center().y());
            // Each side: its outermost device pixel and the step inward.
            const std::tuple<const char*, QPoint, QPoint> sides[] = {
                {"top", {midX, top}, {0, 1}},
                {"left", {left, midY}, {1, 0}},
                {"bottom", {midX, bottom}, {0, -1}},
                {"right", {right, midY}, {-1, 0}},
            };
            std::map<QString, int> lightness; // of each side's border
            for (const auto& [side, outermost, inward] : sides) {
                const auto isBorder = [&teal, &white](const QColor& c) {
                    return c != white && c != teal && c.lightness() < 230;
                };
                QColor shown;
                int depth = 0;
                do
                    shown = m_window.pixelColor(outermost + inward * depth++);
                while (depth < band && !isBorder(shown));
                QVERIFY2(isBorder(shown),
                         qPrintable(QStringLiteral("%1: %2 edge is %3 %4 device pixel(s) in")
                                        .arg(box->objectName(), QLatin1String(side), shown.name())
                                        .arg(depth)));
                lightness[QLatin1String(side)] = shown.lightness();
            }
            // Sunken: shadow above and to the left, light below and to the right.
            QVERIFY2(lightness["top"] < lightness["bottom"] &&
                         lightness["left"] < lightness["right"],
                     qPrintable(box->objectName() + QStringLiteral(" is not sunken")));
        }
    }

private:
    // A point of a box, in the box's pixels, in the window's device pixels.
    QPointF devicePoint(const QWidget* box, QPointF point) const
    {
        return (QPointF(box->mapTo(m_form.get(), QPoint(0, 0))) + point) * m_ratio;
    }

    // The device pixel under a point of a box.
    QPoint devicePixel(const QWidget* box, QPointF point) const
    {
        const QPointF device = devicePoint(box, point);
        return {int(std::floor(device.x())), int(std::floor(device.y()))};
    }

    // A rectangle of a box, in the window's device pixels.
    QRectF deviceRect(const QWidget* box, const QRectF& rect) const
    {
        return {devicePoint(box, rect.topLeft()),
                devicePoint(box, rect.bottomRight() + QPointF(1, 1))};
    }

    // The ink in a rectangle of picture pixels, in picture pixels' worth of black.
    double inkIn(const PictureBox* box, const QRect& picture) const
    {
        const QPointF from(appearance::BORDER_WIDTH + picture.left(), appearance::BORDER_WIDTH + picture.top());
        const QRectF device(devicePoint(box, from),
                            devicePoint(box, from + QPointF(picture.width(), picture.height())));
        double ink = 0;
        for (int y = int(std::ceil(device.top() - 0.5)); y + 0.5 < device.bottom(); ++y) {
            for (int x = int(std::ceil(device.left() - 0.5)); x + 0.5 < device.right(); ++x)
                ink += (255 - grey(m_window, {x, y})) / 255.0;
        }
        return ink / (m_ratio * m_ratio);
    }

    // The centre of a picture pixel, in the box's pixels.
    static QPointF pictureCentre(const PictureBox*, int x, int y)
    {
        return {appearance::BORDER_WIDTH + x + 0.5, appearance::BORDER_WIDTH + y + 0.5};
    }

    // Where each stroke of a picture, and each label, can leave ink, in the window's device
    // pixels: the straight lines first, in their order.
    QList<QRectF> extentsOf(const PictureBox* box, const assets::Strokes& strokes) const
    {
        QList<QRectF> extents;
        // A rectangle of the picture, widened by half a line and then by a device pixel for the
        // smoothed edges of what is not straight.
        const auto add = [&](const QRectF& picture) {
            const QRectF widened = picture.adjusted(-0.5, -0.5, 0.5, 0.5)
                                       .translated(appearance::BORDER_WIDTH, appearance::BORDER_WIDTH);
            extents.append(
                QRectF(devicePoint(box, widened.topLeft()), devicePoint(box, widened.bottomRight()))
                    .adjusted(-1, -1, 1, 1));
        };
        const auto around = [](std::initializer_list<assets::Point> points) {
            QRectF extent(QPointF(points.begin()->x, points.begin()->y), QSizeF(0, 0));
            for (const assets::Point& p : points)
                extent = extent.united(QRectF(QPointF(p.x, p.y), QSizeF(0, 0)));
            return extent;
        };
        for (const assets::Line& line : strokes.lines) {
            add(QRectF(
                QPointF(std::min(line.x1, line.x2) + 0.5, std::min(line.y1, line.y2) + 0.5),
                QPointF(std::max(line.x1, line.x2) + 0.5, std::max(line.y1, line.y2) + 0.5)));
        }
        for (const std::vector<assets::Point>& line : strokes.polylines) {
            for (std::size_t i = 1; i < line.size(); ++i)
                add(around({line[i - 1], line[i]}));
        }
        for (const assets::HalfEllipse& arc : strokes.arcs)
            add(around({arc.from, arc.apex, arc.to}));
        for (const assets::Cubic& c : strokes.cubics)
            add(around({c.from, c.control1, c.control2, c.to}));
        for (const assets::Circle& c : strokes.circles) {
            add(QRectF(c.centre.x - c.radius, c.centre.y - c.radius, 2 * c.radius, 2 * c.radius));
        }
        for (const assets::Point& dot : strokes.dots) {
            const double r = assets::DOT_RADIUS - 0.5;
            add(QRectF(dot.x - r, dot.y - r, 2 * r, 2 * r));
        }
        const QFontMetrics metrics(box->labelFont());
        for (const assets::PictureLabel& label : box->labels())
            add(metrics.tightBoundingRect(QString::fromLatin1(label.text))
                    .translated(label.x, label.y));
        return extents;
    }

    // Checks one straight line of a box across its whole length, away from its ends and from
    // everything else drawn (others).
    void checkLine(const PictureBox* box, const assets::Line& line, const QList<QRectF>& others,
                   int weight) const
    {
        const bool alongRow = line.y1 == line.y2;
        QVERIFY(alongRow || line.x1 == line.x2);
        const int from = std::min(alongRow ? line.x1 : line.y1, alongRow ? line.x2 : line.y2);
        const int to = std::max(alongRow ? line.x1 : line.y1, alongRow ? line.x2 : line.y2);
        const int across = alongRow ? line.y1 : line.x1;
        // The device pixels of the picture's pixels, on both axes: along from the first to the
        // last pixel of the line, across the line's own pixel, with a margin on either side.
        const auto device = [&](double alongAt, double acrossAt) {
            const QPointF picture =
                alongRow ? QPointF(alongAt, acrossAt) : QPointF(acrossAt, alongAt);
            const QPointF d =
                devicePoint(box, picture + QPointF(appearance::BORDER_WIDTH, appearance::BORDER_WIDTH));
            return alongRow ? std::pair(d.x(), d.y()) : std::pair(d.y(), d.x());
        };
        const int margin = weight + 1;
        const int first = int(std::ceil(device(from, 0).first)) + margin;
        const int last = int(std::floor(device(to + 1, 0).first)) - 1 - margin;
        const double pixelStart = device(0, across).second;
        const double pixelEnd = device(0, across + 1).second;
        const int low = int(std::floor(pixelStart)) - margin;
        const int high = int(std::ceil(pixelEnd)) + margin;
        const QString what = QStringLiteral("%1: line (%2,%3)-(%4,%5)")
                                 .arg(box->objectName())
                                 .arg(line.x1)
                                 .arg(line.y1)
                                 .arg(line.x2)
                                 .arg(line.y2);
        int checked = 0;
        for (int a = first; a <= last; ++a) {
            const QRectF window =
                alongRow ? QRectF(a, low, 1, high - low + 1) : QRectF(low, a, high - low + 1, 1);
            if (std::any_of(others.begin(), others.end(),
                            [&](const QRectF& other) { return other.intersects(window); }))
                continue;
            int inkFrom = -1;
            int inkTo = -1;
            for (int c = low; c <= high; ++c) {
                const int g = grey(m_window, alongRow ? QPoint(a, c) : QPoint(c, a));
                const QString at = QStringLiteral("%1, device pixel %2 of %3 across: grey %4")
                                       .arg(what)
                                       .arg(c)
                                       .arg(a)
                                       .arg(g);
                QVERIFY2(g <= 64 || g >= 192, qPrintable(at + QStringLiteral(", half inked")));
                if (g <= 64) {
                    QVERIFY2(inkTo < 0 || inkTo == c - 1,
                             qPrintable(at + QStringLiteral(", a second band")));
                    inkFrom = inkFrom < 0 ? c : inkFrom;
                    inkTo = c;
                }
            }
            QVERIFY2(inkFrom >= 0, qPrintable(what + QStringLiteral(": no ink at %1").arg(a)));
            QVERIFY2(inkTo - inkFrom + 1 == weight,
                     qPrintable(what + QStringLiteral(": %1 device pixels wide at %2, not %3")
                                           .arg(inkTo - inkFrom + 1)
                                           .arg(a)
                                           .arg(weight)));
            QVERIFY2(inkFrom < pixelEnd && inkTo + 1 > pixelStart,
                     qPrintable(what + QStringLiteral(": drawn off its pixel at %1").arg(a)));
            ++checked;
        }
        // Only the short strokes of the plus and minus signs may have nothing clear of the rest.
        QVERIFY2(checked > 0 || to - from < 8, qPrintable(what + QStringLiteral(": never clear")));
    }

    std::unique_ptr<Form1> m_form;
    QImage m_window;
    qreal m_ratio = 1;
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
