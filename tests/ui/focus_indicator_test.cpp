#include "application_setup.h"
#include "form1.h"
#include "test_support.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>

// The control with the keyboard focus is plain to see on the teal window, as the web
// accessibility guidelines ask of a focus indicator (2.4.13, focus appearance): the pixels that
// change when a control takes the focus cover at least a two-pixel band along its whole edge,
// each changes by a contrast of 3:1 or more, and each stands out at 3:1 or more against every
// colour the window paints around the control. Read from the window's painted pixels, at any
// scale.
class FocusIndicatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_form = std::make_unique<Form1>();
        m_form->Text1->setText(QStringLiteral("10")); // a field with text, as it is worked
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void visible_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("elsewhere"); // where the focus is before
        QTest::newRow("Calcola") << "Command1"
                                 << "Command2";
        QTest::newRow("f, with text") << "Text1"
                                      << "Command1";
        QTest::newRow("RL") << "Text2"
                            << "Command1";
        QTest::newRow("Rs") << "Text3"
                            << "Command1";
        QTest::newRow("Azzera") << "Command2"
                                << "Command1";
        QTest::newRow("Esci") << "Command3"
                              << "Command1";
    }

    void visible()
    {
        QFETCH(QString, name);
        QFETCH(QString, elsewhere);
        auto* control = m_form->findChild<QWidget*>(name);
        auto* other = m_form->findChild<QWidget*>(elsewhere);
        QVERIFY(control && other);
        const QImage unfocused = paintedWithFocusOn(other);
        const QImage focused = paintedWithFocusOn(control);
        QCOMPARE(focused.size(), unfocused.size());

        // The control's box and one pixel around it, in device pixels.
        const qreal ratio = focused.devicePixelRatio();
        const QRect box(control->geometry().adjusted(-1, -1, 1, 1));
        const QRect pixels(
            QPoint(int(box.left() * ratio), int(box.top() * ratio)),
            QPoint(int((box.right() + 1) * ratio) - 1, int((box.bottom() + 1) * ratio) - 1));
        const std::vector<QColor> around = paintedAround(focused, box);
        QVERIFY(!around.empty());
        int changed = 0;
        int againstAround = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QColor now = focused.pixelColor(x, y);
                if (contrastRatio(now, unfocused.pixelColor(x, y)) < REQUIRED)
                    continue;
                ++changed;
                if (std::all_of(around.begin(), around.end(), [&now](const QColor& beside) {
                        return contrastRatio(now, beside) >= REQUIRED;
                    }))
                    ++againstAround;
            }
        }
        // A band two pixels wide along the control's whole edge, corners counted once.
        const int w = control->width();
        const int h = control->height();
        const double band = (2.0 * BAND * (w + h) - 4.0 * BAND * BAND) * ratio * ratio;
        QVERIFY2(changed >= band, qPrintable(QStringLiteral("%1 pixels change by 3:1 or more; a "
                                                            "band along the edge is %2")
                                                 .arg(changed)
                                                 .arg(band)));
        QStringList colours;
        for (const QColor& c : around)
            colours << c.name();
        QVERIFY2(againstAround == changed,
                 qPrintable(QStringLiteral("%1 of the %2 pixels stand out at 3:1 against the "
                                           "window's %3 around the control")
                                .arg(againstAround)
                                .arg(changed)
                                .arg(colours.join(u' '))));
    }

private:
    // The window as painted with the keyboard focus on control. (Not by Tab, which also selects
    // a field's text: the selection is no part of the indicator.)
    QImage paintedWithFocusOn(QWidget* control)
    {
        control->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([control] { return control->hasFocus(); }))
            return {};
        return m_form->grab().toImage();
    }

    // The colours painted in the band AROUND pixels wide just outside box (in pixels), in
    // image's device pixels: what the window shows beside the control.
    static std::vector<QColor> paintedAround(const QImage& image, const QRect& box)
    {
        const qreal ratio = image.devicePixelRatio();
        const auto device = [ratio](const QRect& r) {
            return QRect(
                QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1));
        };
        const QRect inner = device(box);
        const QRect outer = device(box.adjusted(-AROUND, -AROUND, AROUND, AROUND));
        std::set<QRgb> seen;
        for (int y = outer.top(); y <= outer.bottom(); ++y) {
            for (int x = outer.left(); x <= outer.right(); ++x) {
                if (!inner.contains(x, y) && image.rect().contains(x, y))
                    seen.insert(image.pixel(x, y));
            }
        }
        std::vector<QColor> colours;
        for (const QRgb rgb : seen)
            colours.emplace_back(rgb);
        return colours;
    }

    static constexpr double REQUIRED = 3.0; // the least contrast
    static constexpr int BAND = 2;          // pixels
    static constexpr int AROUND = 2;        // pixels beside the control's box, measured against

    std::unique_ptr<Form1> m_form;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    FocusIndicatorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "focus_indicator_test.moc"
