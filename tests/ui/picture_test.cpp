#include "appearance.h"
#include "form1.h"
#include "picture_box.h"
#include "pictures.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <cstdlib>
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
    {"second coil wire", 224, 120, Ink::Black},
    {"load wire", 297, 40, Ink::Black},
    {"last row", 150, 156, Ink::White},
    {"second last row", 5, 155, Ink::White},
};

int grey(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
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

    // Every pixel of a one-pixel line is fully inked at any whole scale: the line is sharp.
    void probes()
    {
        QFETCH(bool, highPass);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, black);
        const QImage image = grabPicture(highPass ? m_form->Image2 : m_form->Image1);
        const int r = int(std::lround(m_ratio));
        for (int dy = 0; dy < r; ++dy) {
            for (int dx = 0; dx < r; ++dx) {
                const int g = grey(image, (x + PictureBox::BORDER) * r + dx,
                                   (y + PictureBox::BORDER) * r + dy);
                if (black)
                    QVERIFY2(g < 100, qPrintable(QStringLiteral("grey %1").arg(g)));
                else
                    QVERIFY2(g > 224, qPrintable(QStringLiteral("grey %1").arg(g)));
            }
        }
    }

    // The picture fills the box inside its border, two pixels in from every side.
    void insideTheBorder()
    {
        for (PictureBox* box : {m_form->Image1, m_form->Image2}) {
            const QImage image = grabPicture(box);
            const int r = int(std::lround(m_ratio));
            const QSize size = box->pictureSize();
            QVERIFY(grey(image, 2 * r, 2 * r) > 224);
            QVERIFY(grey(image, (2 + size.width()) * r - 1, (2 + size.height()) * r - 1) > 224);
            QVERIFY(image.pixel(1 * r, 40 * r) != image.pixel(2 * r, 40 * r));
        }
        QCOMPARE(m_form->Image2->geometry().bottom() + 1, 377);
    }

    // The labels are written in the window's own face, where the pictures' description puts them:
    // each label's pixels are those that face draws there, whatever other fonts are installed.
    void labelsInTheWindowFace()
    {
        for (PictureBox* box : {m_form->Image1, m_form->Image2}) {
            QCOMPARE(QFontInfo(box->labelFont()).family(), appearance::sansFamily());
            QCOMPARE(box->labelFont().pixelSize(), assets::LABEL_PIXELS);
            const QImage shown = grabPicture(box);
            QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(shown.devicePixelRatio());
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setFont(box->labelFont());
            painter.setPen(Qt::black);
            const QFontMetrics metrics(box->labelFont());
            for (const assets::PictureLabel& label : box->labels()) {
                const QPoint at(PictureBox::BORDER + label.x, PictureBox::BORDER + label.y);
                painter.drawText(at, QString::fromLatin1(label.text));
                const QRect glyphs =
                    metrics.tightBoundingRect(QString::fromLatin1(label.text)).translated(at);
                const QRect device(glyphs.topLeft() * m_ratio, glyphs.size() * m_ratio);
                int inked = 0;
                for (int y = device.top(); y <= device.bottom(); ++y) {
                    for (int x = device.left(); x <= device.right(); ++x) {
                        const int want = qGray(expected.pixel(x, y));
                        const int got = qGray(shown.pixel(x, y));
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
    // the white inside and the teal outside alike.
    void borderOnEverySide()
    {
        const QColor teal(0, 128, 128);
        QWidget* const boxes[] = {m_form->Image1, m_form->Image2, m_form->Label3, m_form->Label4};
        for (QWidget* box : boxes) {
            const QImage image = grabPicture(box);
            const int w = image.width();
            const int h = image.height();
            const std::pair<const char*, QPoint> edges[] = {
                {"top", {w / 2, 0}},
                {"left", {0, h / 2}},
                {"bottom", {w / 2, h - 1}},
                {"right", {w - 1, h / 2}},
            };
            for (const auto& [side, point] : edges) {
                const QColor shown = image.pixelColor(point);
                QVERIFY2(
                    shown != QColor(Qt::white) && shown != teal && shown.lightness() < 230,
                    qPrintable(QStringLiteral("%1: %2 edge is %3")
                                   .arg(box->objectName(), QLatin1String(side), shown.name())));
            }
        }
    }

private:
    QImage grabPicture(QWidget* w) const { return w->grab().toImage(); }

    std::unique_ptr<Form1> m_form;
    qreal m_ratio = 1;
};

QTEST_MAIN(PictureTest)
#include "picture_test.moc"
