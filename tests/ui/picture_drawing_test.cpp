#include "appearance.h"
#include "form1.h"
#include "picture_box.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

// The two circuit pictures as the user sees them, read from the painted pixels and checked
// against what a circuit diagram of each network shows, written out here part by part: the
// generator (a box, the resistor Rs as a zigzag of three points to each side, first to the right,
// and the source Vs, a circle with a plus sign at its top, a minus dash at its bottom and a sine
// wave with its crest on the left), the load RL, the shunt and series parts with their plates
// and humps, the dots at the junctions and none at the loop's corners, and each label's text and
// place. Nothing here comes from the pictures' own drawing code: a change to the drawing that the
// user would see fails here.

namespace {

// What a part of a picture is.
enum class Part {
    Row,          // a wire along a row, from x1 to x2 at y1, clear of anything crossing it
    Column,       // a wire along a column, at x1 from y1 to y2
    Box,          // a rectangle's outline, corners (x1, y1) and (x2, y2)
    Zigzag,       // a resistor on the column x1 from row y1 to row y2
    Source,       // the source: a circle 24 pixels across centred on column x1 and row y1
    PlatesAcross, // a shunt capacitor: plates 12 pixels wide centred on x1, at rows y1 and y2
    PlatesAlong,  // a series capacitor: plates at columns x1 and x2, each from row y1 to y2
    HumpsUp,      // a coil in a row y1 from x1 to x2, four humps bulging up to row y2
    HumpsLeft,    // a coil in a column x1 from y1 to y2, four humps bulging left to column x2
    Dot,          // a filled junction dot about 4 pixels across at (x1, y1)
    Corner,       // a corner of the loop at (x1, y1), with no dot
};

// One part: what it is, where, and a name for the messages.
struct Drawn
{
    const char* what;
    Part part;
    int x1;
    int y1;
    int x2 = 0;
    int y2 = 0;
};

// One label: its text and the box its letters stand in, as seen once on the screen and checked
// by eye against the diagram (Rs, Vs, RL and the shunt parts' names to the right of their part,
// the series part's name above it).
struct Written
{
    const char* text;
    QRect letters;
};

struct Description
{
    const char* name; // the window's control
    int width;        // the picture's size, without the box's border
    int height;
    std::vector<Drawn> parts;
    std::vector<Written> labels;
};

// The loop: top wire at row 25, bottom wire at row 147; the generator's parts about its wire's
// column g, the load's about its column r.
std::vector<Drawn> generatorAndLoad(int g, int r)
{
    return {
        {"generator box", Part::Box, g - 24, 37, g + 36, 134},
        {"Rs", Part::Zigzag, g, 50, 0, 72},
        {"Vs", Part::Source, g, 110},
        {"generator wire above Rs", Part::Column, g, 27, 0, 48},
        {"generator wire between Rs and Vs", Part::Column, g, 74, 0, 96},
        {"generator wire below Vs", Part::Column, g, 123, 0, 145},
        {"RL", Part::Zigzag, r, 61, 0, 85},
        {"load wire above RL", Part::Column, r, 27, 0, 59},
        {"load wire below RL", Part::Column, r, 87, 0, 145},
        {"top-left corner", Part::Corner, g, 25},
        {"bottom-left corner", Part::Corner, g, 147},
        {"top-right corner", Part::Corner, r, 25},
        {"bottom-right corner", Part::Corner, r, 147},
    };
}

std::vector<Drawn> joined(std::vector<Drawn> a, const std::vector<Drawn>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// clang-format off
const Description LOW_PASS{"Image1", 318, 155, joined(generatorAndLoad(32, 288), {
    {"first C", Part::PlatesAcross, 93, 77, 0, 82},
    {"first C's wire above", Part::Column, 93, 28, 0, 75},
    {"first C's wire below", Part::Column, 93, 84, 0, 144},
    {"L", Part::HumpsUp, 142, 25, 191, 19},
    {"second C", Part::PlatesAcross, 240, 77, 0, 82},
    {"second C's wire above", Part::Column, 240, 28, 0, 75},
    {"second C's wire below", Part::Column, 240, 84, 0, 144},
    {"top wire before C", Part::Row, 34, 25, 90, 0},
    {"top wire between C and L", Part::Row, 96, 25, 141, 0},
    {"top wire between L and C", Part::Row, 192, 25, 237, 0},
    {"top wire after C", Part::Row, 243, 25, 286, 0},
    {"bottom wire", Part::Row, 34, 147, 90, 0},
    {"bottom wire in the middle", Part::Row, 96, 147, 237, 0},
    {"bottom wire after C", Part::Row, 243, 147, 286, 0},
    {"first C's top dot", Part::Dot, 93, 25},
    {"first C's bottom dot", Part::Dot, 93, 147},
    {"second C's top dot", Part::Dot, 240, 25},
    {"second C's bottom dot", Part::Dot, 240, 147},
}), {
    {"Rs", {42, 57, 13, 9}},
    {"Vs", {47, 105, 13, 9}},
    {"L", {164, 6, 5, 9}},
    {"C", {103, 75, 7, 9}},
    {"C", {250, 75, 7, 9}},
    {"RL", {298, 69, 14, 9}},
}};

const Description HIGH_PASS{"Image2", 332, 157, joined(generatorAndLoad(41, 297), {
    {"first L1", Part::HumpsLeft, 127, 61, 120, 110},
    {"first L1's wire above", Part::Column, 127, 28, 0, 59},
    {"first L1's wire below", Part::Column, 127, 112, 0, 144},
    {"C1", Part::PlatesAlong, 167, 19, 172, 30},
    {"second L1", Part::HumpsLeft, 224, 61, 218, 110},
    {"second L1's wire above", Part::Column, 224, 28, 0, 59},
    {"second L1's wire below", Part::Column, 224, 112, 0, 144},
    {"top wire before L1", Part::Row, 43, 25, 124, 0},
    {"top wire up to C1", Part::Row, 130, 25, 166, 0},
    {"top wire after C1", Part::Row, 173, 25, 221, 0},
    {"top wire to the load", Part::Row, 227, 25, 295, 0},
    {"bottom wire", Part::Row, 43, 147, 124, 0},
    {"bottom wire in the middle", Part::Row, 130, 147, 221, 0},
    {"bottom wire to the load", Part::Row, 227, 147, 295, 0},
    {"first L1's top dot", Part::Dot, 127, 25},
    {"first L1's bottom dot", Part::Dot, 127, 147},
    {"second L1's top dot", Part::Dot, 224, 25},
    {"second L1's bottom dot", Part::Dot, 224, 147},
}), {
    {"Rs", {51, 57, 13, 9}},
    {"Vs", {56, 105, 13, 9}},
    {"C1", {164, 5, 14, 9}},
    {"L1", {135, 81, 12, 9}},
    {"L1", {231, 81, 12, 9}},
    {"RL", {307, 69, 14, 9}},
}};
// clang-format on

// The width of the thin fixed border around each picture, on every side.
constexpr int BORDER = 2;

// Lettering about 9 pixels high: the letters' em square, in pixels.
constexpr int LETTERING_EM = 12;

// How far a label's letters may stand from the place seen once, in pixels (a font release may
// shift them a pixel).
constexpr int LABEL_SLACK = 2;

const Description* const DESCRIPTIONS[] = {&LOW_PASS, &HIGH_PASS};

} // namespace

class PictureDrawingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        if (m_form->devicePixelRatioF() != 1)
            QSKIP("read at one device pixel to a picture pixel");
        const QImage window = m_form->grab().toImage();
        for (const Description* d : DESCRIPTIONS) {
            const QWidget* box = m_form->findChild<QWidget*>(QLatin1String(d->name));
            QVERIFY(box);
            QCOMPARE(box->size(), QSize(d->width + 2 * BORDER, d->height + 2 * BORDER));
            m_pictures.push_back(window.copy(QRect(box->mapTo(m_form.get(), QPoint(BORDER, BORDER)),
                                                   QSize(d->width, d->height))));
        }
    }

    void parts_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("index");
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < int(DESCRIPTIONS[p]->parts.size()); ++i) {
                QTest::addRow("%s: %s", DESCRIPTIONS[p]->name, DESCRIPTIONS[p]->parts[i].what)
                    << p << i;
            }
        }
    }

    void parts()
    {
        QFETCH(int, picture);
        QFETCH(int, index);
        m_image = &m_pictures[picture];
        const Drawn& d = DESCRIPTIONS[picture]->parts[index];
        switch (d.part) {
        case Part::Row:
            for (int x = d.x1; x <= d.x2; ++x)
                expectInk(x, d.y1, "wire");
            break;
        case Part::Column:
            for (int y = d.y1; y <= d.y2; ++y)
                expectInk(d.x1, y, "wire");
            break;
        case Part::Box:
            checkBox(d);
            break;
        case Part::Zigzag:
            checkZigzag(d);
            break;
        case Part::Source:
            checkSource(d);
            break;
        case Part::PlatesAcross:
            checkPlatesAcross(d);
            break;
        case Part::PlatesAlong:
            checkPlatesAlong(d);
            break;
        case Part::HumpsUp:
            checkHumpsUp(d);
            break;
        case Part::HumpsLeft:
            checkHumpsLeft(d);
            break;
        case Part::Dot:
            for (const QPoint step : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
                expectInk(d.x1 + step.x(), d.y1 + step.y(), "dot");
            for (const QPoint step : {QPoint(-3, -3), QPoint(3, -3), QPoint(-3, 3), QPoint(3, 3)})
                expectPaper(d.x1 + step.x(), d.y1 + step.y(), "beyond the dot");
            break;
        case Part::Corner:
            for (const QPoint step : {QPoint(-1, -1), QPoint(1, -1), QPoint(-1, 1), QPoint(1, 1)})
                expectPaper(d.x1 + step.x(), d.y1 + step.y(), "a dot at a corner");
            break;
        }
    }

    void labels_data()
    {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("index");
        for (int p = 0; p < 2; ++p) {
            for (int i = 0; i < int(DESCRIPTIONS[p]->labels.size()); ++i) {
                const Written& w = DESCRIPTIONS[p]->labels[i];
                QTest::addRow("%s: %s at %d,%d", DESCRIPTIONS[p]->name, w.text, w.letters.x(),
                              w.letters.y())
                    << p << i;
            }
        }
    }

    // Each label's letters stand where they were seen, and they read as its text: the ink there
    // is that text written in the window's face, lettering about 9 pixels high.
    void labels()
    {
        QFETCH(int, picture);
        QFETCH(int, index);
        m_image = &m_pictures[picture];
        const Written& w = DESCRIPTIONS[picture]->labels[index];
        const QRect around = w.letters.adjusted(-LABEL_SLACK - 1, -LABEL_SLACK - 1, LABEL_SLACK + 1,
                                                LABEL_SLACK + 1);
        const QRect ink = inkBounds(around);
        QVERIFY2(!ink.isEmpty(), "no letters there");
        QVERIFY2(std::abs(ink.left() - w.letters.left()) <= LABEL_SLACK &&
                     std::abs(ink.top() - w.letters.top()) <= LABEL_SLACK &&
                     std::abs(ink.right() - w.letters.right()) <= LABEL_SLACK &&
                     std::abs(ink.bottom() - w.letters.bottom()) <= LABEL_SLACK,
                 qPrintable(QStringLiteral("letters at %1,%2 %3x%4")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        QVERIFY2(ink.height() >= 8 && ink.height() <= 10, "lettering not about 9 pixels high");

        // The text, written alone on paper with its letters' box where the ink's is.
        QFont font(appearance::sansFamily());
        font.setPixelSize(LETTERING_EM);
        const QString text = QString::fromLatin1(w.text);
        const QRect tight = QFontMetrics(font).tightBoundingRect(text);
        QImage expected(around.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(ink.topLeft() - around.topLeft() - tight.topLeft(), text);
        }
        // Pixels clearly inked in one and clearly paper in the other, with the text moved by a
        // pixel at most, as the two rasterisations' rounding may differ.
        int differing = INT_MAX;
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                int count = 0;
                for (int y = 0; y < around.height(); ++y) {
                    for (int x = 0; x < around.width(); ++x) {
                        const QPoint from(x - ox, y - oy);
                        const int want =
                            expected.rect().contains(from) ? qGray(expected.pixel(from)) : 255;
                        const int got = grey(around.x() + x, around.y() + y);
                        count += (want < 64 && got > 192) || (want > 192 && got < 64) ? 1 : 0;
                    }
                }
                differing = std::min(differing, count);
            }
        }
        QVERIFY2(differing <= 2, qPrintable(QStringLiteral("%1 pixels unlike \"%2\"\n%3")
                                                .arg(differing)
                                                .arg(text, drawing(around))));
    }

    // Nothing is drawn but the parts and labels described: all ink lies on them.
    void nothingElse()
    {
        for (int p = 0; p < 2; ++p) {
            m_image = &m_pictures[p];
            const Description& d = *DESCRIPTIONS[p];
            std::vector<QRect> allowed;
            for (const Drawn& part : d.parts)
                allowed.push_back(areaOf(part));
            for (const Written& w : d.labels) {
                allowed.push_back(
                    w.letters.adjusted(-LABEL_SLACK, -LABEL_SLACK, LABEL_SLACK, LABEL_SLACK));
            }
            for (int y = 0; y < d.height; ++y) {
                for (int x = 0; x < d.width; ++x) {
                    if (grey(x, y) >= 224)
                        continue;
                    const bool onAPart =
                        std::any_of(allowed.begin(), allowed.end(),
                                    [&](const QRect& r) { return r.contains(x, y); });
                    QVERIFY2(onAPart, qPrintable(QStringLiteral("%1: ink at %2,%3, on no part\n%4")
                                                     .arg(QLatin1String(d.name))
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(drawing(QRect(x - 8, y - 5, 17, 11)))));
                }
            }
        }
    }

private:
    int grey(int x, int y) const
    {
        if (!m_image->rect().contains(x, y))
            return 255;
        return qGray(m_image->pixel(x, y));
    }

    bool ink(int x, int y) const { return grey(x, y) < 128; }

    // Each check reports only the first pixel it finds wrong.
    void expectInk(int x, int y, const char* what) const
    {
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(ink(x, y), qPrintable(QStringLiteral("no %1 at %2,%3 (grey %4)\n%5")
                                           .arg(QLatin1String(what))
                                           .arg(x)
                                           .arg(y)
                                           .arg(grey(x, y))
                                           .arg(drawing(QRect(x - 8, y - 5, 17, 11)))));
    }

    void expectPaper(int x, int y, const char* what) const
    {
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(grey(x, y) >= 224, qPrintable(QStringLiteral("%1 at %2,%3 (grey %4)\n%5")
                                                   .arg(QLatin1String(what))
                                                   .arg(x)
                                                   .arg(y)
                                                   .arg(grey(x, y))
                                                   .arg(drawing(QRect(x - 8, y - 5, 17, 11)))));
    }

    // The pixels of a rectangle as text, for the messages: # ink, + grey, . light.
    QString drawing(const QRect& r) const
    {
        QString out;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            out += QStringLiteral("%1 ").arg(y, 3);
            for (int x = r.left(); x <= r.right(); ++x) {
                const int g = grey(x, y);
                out += g < 64 ? u'#' : g < 160 ? u'+' : g < 224 ? u'.' : u' ';
            }
            out += u'\n';
        }
        return out;
    }

    // The smallest rectangle holding every inked pixel of r.
    QRect inkBounds(const QRect& r) const
    {
        QRect bounds;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (ink(x, y))
                    bounds = bounds.united(QRect(x, y, 1, 1));
            }
        }
        return bounds;
    }

    // Where a part may leave ink, smoothed edges included.
    static QRect areaOf(const Drawn& d)
    {
        switch (d.part) {
        case Part::Row:
            return QRect(QPoint(d.x1 - 3, d.y1 - 1), QPoint(d.x2 + 3, d.y1 + 1));
        case Part::Column:
            return QRect(QPoint(d.x1 - 1, d.y1 - 3), QPoint(d.x1 + 1, d.y2 + 3));
        case Part::Box:
            return QRect(QPoint(d.x1, d.y1), QPoint(d.x2, d.y2)); // its inside holds other parts
        case Part::Zigzag:
            return QRect(QPoint(d.x1 - 6, d.y1 - 1), QPoint(d.x1 + 6, d.y2 + 1));
        case Part::Source:
            return QRect(QPoint(d.x1 - 13, d.y1 - 13), QPoint(d.x1 + 13, d.y1 + 13));
        case Part::PlatesAcross:
            return QRect(QPoint(d.x1 - 7, d.y1 - 1), QPoint(d.x1 + 7, d.y2 + 1));
        case Part::PlatesAlong:
            return QRect(QPoint(d.x1 - 1, d.y1 - 1), QPoint(d.x2 + 1, d.y2 + 1));
        case Part::HumpsUp:
            return QRect(QPoint(d.x1 - 1, d.y2 - 1), QPoint(d.x2 + 1, d.y1 + 1));
        case Part::HumpsLeft:
            return QRect(QPoint(d.x2 - 1, d.y1 - 1), QPoint(d.x1 + 1, d.y2 + 1));
        case Part::Dot:
            return QRect(QPoint(d.x1 - 3, d.y1 - 3), QPoint(d.x1 + 3, d.y1 + 3));
        case Part::Corner:
            return {};
        }
        return {};
    }

    void checkBox(const Drawn& d) const
    {
        for (int x = d.x1; x <= d.x2; ++x) {
            expectInk(x, d.y1, "box top");
            expectInk(x, d.y2, "box bottom");
        }
        for (int y = d.y1; y <= d.y2; ++y) {
            expectInk(d.x1, y, "box left");
            expectInk(d.x2, y, "box right");
        }
        // The generator's wire enters the box 24 pixels from its left side and leaves it there.
        for (int x = d.x1 + 2; x <= d.x2 - 2; ++x) {
            if (x == d.x1 + 24)
                continue;
            expectPaper(x, d.y1 - 2, "above the box");
            expectPaper(x, d.y2 + 2, "below the box");
        }
    }

    // Where the ink of a row stands from column x, weighted by how dark it is, within reach.
    double sideOf(int x, int y, int reach) const
    {
        double weight = 0;
        double moment = 0;
        for (int dx = -reach; dx <= reach; ++dx) {
            const double dark = (255 - grey(x + dx, y)) / 255.0;
            weight += dark;
            moment += dark * dx;
        }
        return weight > 0 ? moment / weight : 0;
    }

    // A zigzag swings three times to each side, first to the right, about four pixels out, and
    // the wire runs straight in and out of it.
    void checkZigzag(const Drawn& d) const
    {
        QString swings;
        for (int y = d.y1; y <= d.y2; ++y) {
            const double side = sideOf(d.x1, y, 7);
            const QChar now = side > 1.5 ? u'R' : side < -1.5 ? u'L' : u'-';
            if (now != u'-' && (swings.isEmpty() || swings.back() != now))
                swings += now;
        }
        QVERIFY2(
            swings == QStringLiteral("RLRLRL"),
            qPrintable(QStringLiteral("swings %1\n%2")
                           .arg(swings, drawing(QRect(d.x1 - 8, d.y1 - 2, 17, d.y2 - d.y1 + 5)))));
        const QRect inked = inkBounds(QRect(QPoint(d.x1 - 8, d.y1), QPoint(d.x1 + 8, d.y2)));
        QVERIFY2(inked.left() >= d.x1 - 6 && inked.left() <= d.x1 - 3 &&
                     inked.right() >= d.x1 + 3 && inked.right() <= d.x1 + 6,
                 qPrintable(QStringLiteral("swings out to columns %1 and %2")
                                .arg(inked.left() - d.x1)
                                .arg(inked.right() - d.x1)));
        for (const int y : {d.y1 - 3, d.y1 - 2, d.y2 + 2, d.y2 + 3}) {
            for (int dx = -6; dx <= 6; ++dx) {
                if (dx == 0)
                    expectInk(d.x1, y, "wire into the zigzag");
                else
                    expectPaper(d.x1 + dx, y, "beside the wire into the zigzag");
            }
        }
    }

    // The source: its circle, a plus sign just inside its top, a minus dash just inside its
    // bottom, and one period of a sine, crest on the left and trough on the right.
    void checkSource(const Drawn& d) const
    {
        const int x = d.x1;
        const int y = d.y1;
        // The circle: 24 pixels across, from x - 12 to x + 11 and y - 12 to y + 11.
        const QRect circle = inkBounds(QRect(QPoint(x - 16, y - 11), QPoint(x + 13, y + 10)));
        QVERIFY2(circle.left() == x - 12 && circle.right() == x + 11,
                 qPrintable(QStringLiteral("circle from column %1 to %2")
                                .arg(circle.left() - x)
                                .arg(circle.right() - x)));
        for (const QPoint at :
             {QPoint(x - 12, y), QPoint(x + 11, y), QPoint(x - 1, y - 12), QPoint(x + 1, y - 12),
              QPoint(x - 1, y + 11), QPoint(x + 1, y + 11)})
            expectInk(at.x(), at.y(), "circle");
        // The plus: a bar across and a bar up and down, crossing 8 pixels below the top.
        for (int dx = -2; dx <= 2; ++dx)
            expectInk(x + dx, y - 8, "plus sign's bar across");
        for (int dy = -10; dy <= -6; ++dy)
            expectInk(x, y + dy, "plus sign's bar up and down");
        expectPaper(x - 4, y - 8, "plus sign wider than 5 pixels");
        expectPaper(x + 4, y - 8, "plus sign wider than 5 pixels");
        // The minus: a bar across 7 pixels above the bottom, and nothing up or down.
        for (int dx = -2; dx <= 2; ++dx)
            expectInk(x + dx, y + 7, "minus dash");
        for (const int dy : {4, 5, 6, 8, 9})
            expectPaper(x, y + dy, "a bar up and down on the minus dash");
        expectPaper(x - 4, y + 7, "minus dash wider than 5 pixels");
        expectPaper(x + 4, y + 7, "minus dash wider than 5 pixels");
        // The sine: on the left its ink is above the middle row, on the right below it.
        const auto inkIn = [this](const QRect& r) {
            double sum = 0;
            for (int yy = r.top(); yy <= r.bottom(); ++yy) {
                for (int xx = r.left(); xx <= r.right(); ++xx)
                    sum += (255 - grey(xx, yy)) / 255.0;
            }
            return sum;
        };
        const double upperLeft = inkIn(QRect(x - 9, y - 7, 6, 6));
        const double lowerLeft = inkIn(QRect(x - 9, y + 1, 6, 6));
        const double upperRight = inkIn(QRect(x + 3, y - 7, 6, 6));
        const double lowerRight = inkIn(QRect(x + 3, y + 1, 6, 6));
        QVERIFY2(upperLeft > 2 * lowerLeft + 1 && lowerRight > 2 * upperRight + 1,
                 qPrintable(QStringLiteral("sine ink: left %1 above, %2 below; right %3 above, "
                                           "%4 below\n%5")
                                .arg(upperLeft)
                                .arg(lowerLeft)
                                .arg(upperRight)
                                .arg(lowerRight)
                                .arg(drawing(QRect(x - 13, y - 13, 27, 27)))));
    }

    // Two plates 12 pixels wide across the shunt wire, with paper between them.
    void checkPlatesAcross(const Drawn& d) const
    {
        for (const int y : {d.y1, d.y2}) {
            for (int x = d.x1 - 6; x <= d.x1 + 5; ++x)
                expectInk(x, y, "plate");
            expectPaper(d.x1 - 8, y, "plate wider than 12 pixels");
            expectPaper(d.x1 + 7, y, "plate wider than 12 pixels");
        }
        for (int y = d.y1 + 1; y < d.y2; ++y) {
            for (int x = d.x1 - 6; x <= d.x1 + 5; ++x)
                expectPaper(x, y, "ink between the plates");
        }
    }

    // Two plates in the top wire, from y1 to y2, with paper between them.
    void checkPlatesAlong(const Drawn& d) const
    {
        for (const int x : {d.x1, d.x2}) {
            for (int y = d.y1; y <= d.y2; ++y)
                expectInk(x, y, "plate");
            expectPaper(x, d.y1 - 2, "plate longer than drawn");
            expectPaper(x, d.y2 + 2, "plate longer than drawn");
        }
        for (int x = d.x1 + 1; x < d.x2; ++x) {
            for (int y = d.y1; y <= d.y2; ++y)
                expectPaper(x, y, "ink between the plates");
        }
    }

    // How many humps a coil's outline has, and how far out from its wire they reach: outward
    // holds, along the coil, how far from the wire its outermost ink stands. A hump is a run
    // that comes within a pixel of the farthest reach.
    static std::pair<int, int> humpsOf(const std::vector<int>& outward)
    {
        const int reach = *std::max_element(outward.begin(), outward.end());
        int humps = 0;
        bool out = false;
        for (const int o : outward) {
            const bool nowOut = o >= reach - 1;
            humps += nowOut && !out ? 1 : 0;
            out = nowOut;
        }
        return {humps, reach};
    }

    // Four humps above the wire's row, reaching up to row y2 and no further, and nothing below.
    void checkHumpsUp(const Drawn& d) const
    {
        std::vector<int> outward;
        for (int x = d.x1 + 1; x < d.x2; ++x) {
            int first = d.y1 + 1;
            for (int y = d.y1 - 9; y <= d.y1; ++y) {
                if (grey(x, y) < 224) {
                    first = y;
                    break;
                }
            }
            outward.push_back(d.y1 - first);
            for (int y = d.y1 + 2; y <= d.y1 + 4; ++y)
                expectPaper(x, y, "a coil bulging down");
        }
        const auto [humps, reach] = humpsOf(outward);
        QVERIFY2(humps == 4 && d.y1 - reach == d.y2,
                 qPrintable(QStringLiteral("%1 humps reaching row %2\n%3")
                                .arg(humps)
                                .arg(d.y1 - reach)
                                .arg(drawing(QRect(QPoint(d.x1 - 2, d.y2 - 3),
                                                   QPoint(d.x2 + 2, d.y1 + 3))))));
    }

    // Four humps left of the wire's column, reaching out to column x2 and no further, and
    // nothing to the right.
    void checkHumpsLeft(const Drawn& d) const
    {
        std::vector<int> outward;
        for (int y = d.y1 + 1; y < d.y2; ++y) {
            int first = d.x1 + 1;
            for (int x = d.x1 - 10; x <= d.x1; ++x) {
                if (grey(x, y) < 224) {
                    first = x;
                    break;
                }
            }
            outward.push_back(d.x1 - first);
            for (int x = d.x1 + 2; x <= d.x1 + 4; ++x)
                expectPaper(x, y, "a coil bulging right");
        }
        const auto [humps, reach] = humpsOf(outward);
        QVERIFY2(humps == 4 && d.x1 - reach == d.x2,
                 qPrintable(QStringLiteral("%1 humps reaching column %2\n%3")
                                .arg(humps)
                                .arg(d.x1 - reach)
                                .arg(drawing(QRect(QPoint(d.x2 - 3, d.y1 - 2),
                                                   QPoint(d.x1 + 3, d.y2 + 2))))));
    }

    std::unique_ptr<Form1> m_form;
    std::vector<QImage> m_pictures;
    const QImage* m_image = nullptr;
};

QTEST_MAIN(PictureDrawingTest)
#include "picture_drawing_test.moc"
