#include "appearance.h"
#include "form1.h"
#include "input_field.h"
#include "picture_box.h"
#include "test_support.h"
#include "translations.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

enum class Kind { Button, Field, Label, Picture };
enum class Fill { Native, Teal, White };

// The window as it must look, written out independently of the code that builds it.
struct Expected
{
    const char* name;
    Kind kind;
    QRect geometry;
    const char* caption;
    double points; // 0 for pictures
    bool bold;
    Fill fill;
    bool fixedBorder;
    Qt::Alignment horizontal;
};

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment C = Qt::AlignHCenter;
constexpr Qt::Alignment R = Qt::AlignRight;

const Expected CONTROLS[] = {
    {"Command3", Kind::Button, {448, 264, 64, 22}, "Esci", 8.25, true, Fill::Native, false, C},
    {"Command2", Kind::Button, {528, 224, 64, 22}, "Azzera", 8.25, true, Fill::Native, false, C},
    {"Text3", Kind::Field, {400, 104, 127, 22}, "", 8.25, false, Fill::Native, false, R},
    {"Text2", Kind::Field, {400, 77, 127, 22}, "", 8.25, false, Fill::Native, false, R},
    {"Text1", Kind::Field, {400, 48, 127, 22}, "", 8.25, false, Fill::Native, false, R},
    {"Command1", Kind::Button, {368, 224, 64, 22}, "Calcola", 8.25, true, Fill::Native, false, C},
    {"Label20", Kind::Label, {536, 176, 22, 22}, "[pF]", 8.25, true, Fill::Teal, false, L},
    {"Label19", Kind::Label, {536, 144, 29, 22}, "[uH]", 8.25, true, Fill::Teal, false, L},
    {"Label18", Kind::Label, {544, 105, 22, 22}, "[Ω]", 8.25, true, Fill::Teal, false, L},
    {"Label17", Kind::Label, {544, 80, 22, 22}, "[Ω]", 8.25, true, Fill::Teal, false, L},
    {"Label16", Kind::Label, {544, 49, 36, 22}, "[MHz]", 8.25, true, Fill::Teal, false, L},
    {"Label10", Kind::Label, {352, 184, 41, 15}, "C , C1", 8.25, true, Fill::Teal, false, C},
    {"Label9", Kind::Label, {352, 144, 41, 15}, "L , L1 ", 8.25, true, Fill::Teal, false, C},
    {"Label8", Kind::Label, {360, 49, 29, 15}, "f", 8.25, true, Fill::Teal, false, C},
    {"Label6", Kind::Label, {360, 80, 29, 22}, "RL", 8.25, true, Fill::Teal, false, C},
    {"Label5", Kind::Label, {360, 105, 29, 22}, "Rs", 8.25, true, Fill::Teal, false, C},
    {"Label4", Kind::Label, {400, 176, 129, 22}, "", 8.25, false, Fill::White, true, R},
    {"Label3", Kind::Label, {400, 144, 129, 22}, "", 8.25, false, Fill::White, true, R},
    {"Label2",
     Kind::Label,
     {0, 28, 596, 15},
     "Dati : Rs; RL ; f   trovo L e C che permettono il massimo trasferimento di energia dal "
     "generatore al carico (adattamento)",
     8.25,
     false,
     Fill::Teal,
     false,
     L},
    {"Label1", Kind::Label, {0, 0, 345, 22}, "Vendrel", 9.75, true, Fill::Teal, false, L},
    {"Image1", Kind::Picture, {8, 48, 322, 159}, "", 0, false, Fill::Native, true, {}},
    {"Image2", Kind::Picture, {8, 216, 336, 161}, "", 0, false, Fill::Native, true, {}},
};

QString captionOf(QWidget* w)
{
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

Kind kindOf(QWidget* w)
{
    if (qobject_cast<QPushButton*>(w))
        return Kind::Button;
    if (qobject_cast<QLineEdit*>(w))
        return Kind::Field;
    if (qobject_cast<PictureBox*>(w))
        return Kind::Picture;
    return Kind::Label;
}

// Counts the changes of the application's font.
class FontChanges : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange)
            ++count;
        return false;
    }
};

} // namespace

class Form1LayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The captions were measured for this face's widths; without it the layout checks below
        // would fail for want of a font, not for a fault of the window.
        QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")),
                 "Liberation Sans is not installed (Debian package fonts-liberation)");
        m_desktopFont = QApplication::font();
    }

    void init()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void window()
    {
        QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Vendrel"));
        QCOMPARE(m_form->geometry(), QRect(100, 116, 617, 388));
        QCOMPARE(m_form->minimumSize(), QSize(617, 388));
        QCOMPARE(m_form->maximumSize(), QSize(617, 388));
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_form->palette().color(QPalette::Window), QColor(0, 128, 128));
        const QList<QSize> iconSizes = m_form->windowIcon().availableSizes();
        QVERIFY(iconSizes.contains(QSize(16, 16)));
        QVERIFY(iconSizes.contains(QSize(32, 32)));
        // Every control lies inside the client area, and none overlaps another.
        const QRect client(QPoint(0, 0), m_form->size());
        // Besides the controls, only the screen readers' results notice, which takes no room.
        auto children = m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const auto notice = std::find_if(children.begin(), children.end(), [](QWidget* w) {
            return w->objectName() == QLatin1String("resultAnnouncer");
        });
        QVERIFY(notice != children.end());
        QVERIFY((*notice)->geometry().isEmpty());
        children.erase(notice);
        QCOMPARE(children.size(), qsizetype(std::size(CONTROLS)));
        for (QWidget* a : children) {
            QVERIFY2(client.contains(a->geometry()), qPrintable(a->objectName()));
            for (QWidget* b : children)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " / " + b->objectName()));
        }
    }

    void controls_data()
    {
        QTest::addColumn<int>("row");
        for (int k = 0; k < int(std::size(CONTROLS)); ++k)
            QTest::newRow(CONTROLS[k].name) << k;
    }

    void controls()
    {
        QFETCH(int, row);
        const Expected& e = CONTROLS[row];
        const auto children = m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        auto* w = m_form->findChild<QWidget*>(QString::fromLatin1(e.name));
        QVERIFY(w);
        QCOMPARE(children.indexOf(w), row); // created in the table's order
        QCOMPARE(kindOf(w), e.kind);
        QCOMPARE(w->geometry(), e.geometry);
        // The ohm sign is "W" in a real Symbol face, the sign itself in any other.
        const bool symbol =
            QString::fromUtf8(e.caption) == QStringLiteral("[Ω]") && appearance::hasSymbolFace();
        QCOMPARE(captionOf(w), symbol ? QStringLiteral("[W]") : QString::fromUtf8(e.caption));

        const bool takesFocus = e.kind == Kind::Button || e.kind == Kind::Field;
        QCOMPARE(w->focusPolicy(), takesFocus ? Qt::StrongFocus : Qt::NoFocus);

        if (e.points > 0) {
            QCOMPARE(w->font().family(),
                     symbol ? QStringLiteral("Symbol") : appearance::sansFamily());
            QCOMPARE(w->font().pointSizeF(), e.points);
            QCOMPARE(w->font().bold(), e.bold);
        }
        if (e.fill == Fill::Native) {
            // Buttons, fields and pictures paint their own faces: no fill behind them.
            QVERIFY(!w->autoFillBackground());
        } else {
            QVERIFY(w->autoFillBackground());
            QCOMPARE(w->palette().color(w->backgroundRole()),
                     e.fill == Fill::Teal ? QColor(0, 128, 128) : QColor(255, 255, 255));
        }
        if (auto* frame = qobject_cast<QFrame*>(w); frame && e.kind != Kind::Button) {
            if (e.kind == Kind::Label || e.kind == Kind::Picture)
                QCOMPARE(frame->frameShape(), e.fixedBorder ? QFrame::Panel : QFrame::NoFrame);
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, e.horizontal);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QVERIFY(!label->wordWrap());
            // One line that fits its box; only the long description may be cut at its end.
            if (e.geometry.width() < 596) {
                const int needed = label->fontMetrics().horizontalAdvance(label->text());
                QVERIFY2(needed <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1 needs %2 px").arg(e.name).arg(needed)));
            }
        }
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
            QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask, e.horizontal);
            QCOMPARE(field->maxLength(), INT_MAX);
            QVERIFY(!field->validator());
            QVERIFY(field->inputMask().isEmpty());
        }
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            QVERIFY(!button->text().contains(u'&'));
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= w->width() - 8,
                     e.name);
        }
    }

    // Building the window leaves the application's font as the desktop set it, for the message
    // boxes and menus, and never sets it: a font the program once set no longer follows the
    // desktop's when the user changes it.
    void desktopFontKept()
    {
        QCOMPARE(QApplication::font(), m_desktopFont);
        QVERIFY(m_form->font() != m_desktopFont);
        FontChanges changes;
        qApp->installEventFilter(&changes);
        const Form1 another;
        qApp->removeEventFilter(&changes);
        QCOMPARE(changes.count, 0);
    }

    void substituteFaceWhenMissing()
    {
        if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
            QSKIP("MS Sans Serif is installed here");
        const QString shown = QFontInfo(m_form->Command1->font()).family();
        QVERIFY2(shown == QStringLiteral("Liberation Sans") || shown == QStringLiteral("Arimo") ||
                     shown == QStringLiteral("Arial"),
                 qPrintable(shown));
    }

    void picturesAtNaturalSize()
    {
        QCOMPARE(m_form->Image1->pictureSize(), QSize(318, 155));
        QCOMPARE(m_form->Image2->pictureSize(), QSize(332, 157));
        QCOMPARE(m_form->Image1->contentsRect(), QRect(2, 2, 318, 155));
        QCOMPARE(m_form->Image2->contentsRect(), QRect(2, 2, 332, 157));
    }

    // The thin fixed border of the result fields and pictures is 2 pixels wide on every side, as
    // the pictures' boxes are 4 pixels larger than their pictures: going in from the box's edge at
    // the middle of each side, exactly that many pixels are of neither the white inside nor the
    // teal around it.
    void thinBorderTwoPixelsWide()
    {
        constexpr int BORDER_PIXELS = 2;
        const QImage window = m_form->grab().toImage();
        const qreal ratio = window.devicePixelRatio();
        if (ratio != std::round(ratio))
            QSKIP("a pixel is no whole number of device pixels at this scale");
        const int r = int(ratio);
        const QColor teal(0, 128, 128);
        for (QWidget* box : std::initializer_list<QWidget*>{m_form->Label3, m_form->Label4,
                                                            m_form->Image1, m_form->Image2}) {
            const QRect g = box->geometry();
            const QPoint mid = g.center();
            // Each side: its outermost pixel and the step inward.
            const std::pair<QPoint, QPoint> sides[] = {
                {{mid.x(), g.top()}, {0, 1}},
                {{g.left(), mid.y()}, {1, 0}},
                {{mid.x(), g.bottom()}, {0, -1}},
                {{g.right(), mid.y()}, {-1, 0}},
            };
            for (const auto& [outermost, inward] : sides) {
                int width = 0;
                for (int k = 0; k < 6 * r; ++k) {
                    const QPoint device =
                        outermost * r + inward * k +
                        QPoint(inward.x() < 0 ? r - 1 : 0, inward.y() < 0 ? r - 1 : 0);
                    const QColor c = window.pixelColor(device);
                    if (c == QColor(Qt::white) || c == teal)
                        break;
                    ++width;
                }
                QVERIFY2(width == BORDER_PIXELS * r,
                         qPrintable(QStringLiteral("%1: border %2 device pixels wide at %3,%4")
                                        .arg(box->objectName())
                                        .arg(width)
                                        .arg(outermost.x())
                                        .arg(outermost.y())));
            }
        }
    }

    void firstFocusOnCalcola() { QTRY_COMPARE(QApplication::focusWidget(), m_form->Command1); }

    void tabOrder()
    {
        const QList<QWidget*> order{m_form->Text1,    m_form->Text2,    m_form->Text3,
                                    m_form->Command2, m_form->Command3, m_form->Command1};
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Command1);
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(QApplication::focusWidget(), *it);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Command1);
    }

    void accessibleTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("description");
        const auto row = [](const char* n, QAccessible::Role r, const char* s, const char* d = "") {
            QTest::newRow(n) << QString::fromLatin1(n) << int(r) << QString::fromUtf8(s)
                             << QString::fromUtf8(d);
        };
        row("Form1", QAccessible::Window, "Vendrel");
        row("Text1", QAccessible::EditableText, "Frequenza f in MHz");
        row("Text2", QAccessible::EditableText, "Resistenza di carico RL in ohm");
        row("Text3", QAccessible::EditableText, "Resistenza interna del generatore Rs in ohm");
        row("Image1", QAccessible::Graphic, "Rete passa-basso C, L, C",
            "Schema della rete a pi greco passa-basso: C in parallelo, L in serie, C in parallelo");
        row("Image2", QAccessible::Graphic, "Rete passa-alto L1, C1, L1",
            "Schema della rete a pi greco passa-alto: L1 in parallelo, C1 in serie, L1 in "
            "parallelo");
        // Units in words: a voice spells "MHz" and "pF" out and reads the micro sign as mu.
        row("Label3", QAccessible::StaticText, "", "Induttanza L in microhenry");
        row("Label4", QAccessible::StaticText, "", "Capacità C in picofarad");
        row("Label16", QAccessible::StaticText, "megahertz");
        row("Label17", QAccessible::StaticText, "ohm");
        row("Label18", QAccessible::StaticText, "ohm");
        row("Label19", QAccessible::StaticText, "microhenry"); // shown "[uH]"
        row("Label20", QAccessible::StaticText, "picofarad");
        row("Label9", QAccessible::StaticText, "L , L1 ");
        row("Command1", QAccessible::Button, "Calcola");
    }

    void accessibleTexts()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, spoken);
        QFETCH(QString, description);
        QWidget* widget =
            name == m_form->objectName() ? m_form.get() : m_form->findChild<QWidget*>(name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), spoken);
        if (!description.isEmpty())
            QCOMPARE(iface->text(QAccessible::Description), description);
    }

    void readingOrder()
    {
        // A screen reader meets the controls as a reader of the window does, from the top left:
        // the title and the line under it, the circuits, the right-hand column row by row (each
        // field between its caption and its unit), the commands; not in the order the window
        // creates and paints them (Esci first).
        const QStringList expected{
            "Label1",  "Label2",   "Image1",   "Image2",   "Label8",  "Text1",
            "Label16", "Label6",   "Text2",    "Label17",  "Label5",  "Text3",
            "Label18", "Label9",   "Label3",   "Label19",  "Label10", "Label4",
            "Label20", "Command1", "Command2", "Command3",
        };
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_form.get());
        QVERIFY(window);
        QStringList read;
        for (int k = 0; k < window->childCount(); ++k) {
            QAccessibleInterface* child = window->child(k);
            QVERIFY(child);
            QCOMPARE(window->indexOfChild(child), k);
            QCOMPARE(child->parent(), window);
            read.append(child->object()->objectName());
        }
        // The window's children that a screen reader is not given to read stay after them.
        QCOMPARE(read.mid(0, expected.size()), expected);
    }

    void toolkitTextsInItalian()
    {
        std::unique_ptr<QMenu> menu(qobject_cast<InputField*>(m_form->Text1)->createContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Incolla")), qPrintable(texts.join(u'|')));
    }

private:
    std::unique_ptr<Form1> m_form;
    QFont m_desktopFont;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!installItalianTranslations(app))
        qWarning("Qt's Italian translation is not installed");
    Form1LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_layout_test.moc"
