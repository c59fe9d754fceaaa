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
#include <map>
#include <utility>

namespace {

enum class Kind { Button, Field, Label, Picture };

// What the tests' description of the window says of one control, in this test's terms.
struct Expected
{
    QString name;
    Kind kind{};
    QRect geometry;
    QString caption;   // as the user sees it
    bool symbolFace{}; // drawn in the "Symbol" face where it is installed (its "W" is the ohm sign)
    double points{};   // 0 for pictures
    bool bold{};
    QString fill; // "native" (the toolkit's own face for the kind), "teal", "white"
    bool fixedBorder{};
    Qt::Alignment horizontal;
    int focusOrder{}; // -1 where the control never takes the focus
};

Expected expected(const QJsonObject& c)
{
    static const std::map<QString, Kind> KINDS{{QStringLiteral("button"), Kind::Button},
                                               {QStringLiteral("field"), Kind::Field},
                                               {QStringLiteral("label"), Kind::Label},
                                               {QStringLiteral("result"), Kind::Label},
                                               {QStringLiteral("picture"), Kind::Picture}};
    static const std::map<QString, Qt::Alignment> ALIGNMENTS{
        {QStringLiteral("left"), Qt::AlignLeft},
        {QStringLiteral("centre"), Qt::AlignHCenter},
        {QStringLiteral("right"), Qt::AlignRight}};
    Expected e;
    e.name = c[QLatin1String("name")].toString();
    e.kind = KINDS.at(c[QLatin1String("kind")].toString());
    e.geometry = describedPlace(c[QLatin1String("place")]);
    e.symbolFace = c.contains(QLatin1String("seenAs"));
    // The ohm sign is "W" in a real Symbol face, the sign itself in any other.
    e.caption =
        c[QLatin1String(e.symbolFace && !appearance::hasSymbolFace() ? "seenAs" : "caption")]
            .toString();
    if (c.contains(QLatin1String("typeface"))) {
        const QJsonValue face = windowDescription()[QLatin1String("typefaces")]
                                                   [c[QLatin1String("typeface")].toString()];
        e.points = face[QLatin1String("points")].toDouble();
        e.bold = face[QLatin1String("bold")].toBool();
    }
    e.fill = c[QLatin1String("background")].toString();
    e.fixedBorder = c[QLatin1String("border")].toString() == QLatin1String("fixed");
    const QString alignment = c[QLatin1String("alignment")].toString();
    e.horizontal = alignment.isEmpty() ? Qt::Alignment{} : ALIGNMENTS.at(alignment);
    e.focusOrder = c[QLatin1String("focusOrder")].toInt(-1);
    return e;
}

// The controls that take the focus, by their object names, in their focus order.
QStringList focusOrder()
{
    std::map<int, QString> byOrder;
    for (const QJsonValue control : describedControls()) {
        const int order = control[QLatin1String("focusOrder")].toInt(-1);
        if (order >= 0)
            byOrder.emplace(order, control[QLatin1String("name")].toString());
    }
    QStringList names;
    for (const auto& [order, name] : byOrder)
        names << name;
    return names;
}

// Each class keeps its text behind its own text() method, so the type has to be found first.
// Pictures fall through to a null string, which compares equal to the table's empty caption.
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
    // Goes up once per font change sent to the application object itself.
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter installed on the application sees the events of every object in its thread, so
        // the target is checked too.
        if (watched == qApp && event->type() == QEvent::ApplicationFontChange)
            ++count;
        // False lets the event go on to its receiver, so that counting alters nothing.
        return false;
    }
};

} // namespace

class Form1LayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Run once by Qt Test, before the first init(). A failure here stops the tests from running.
    void initTestCase()
    {
        // The captions were measured for this face's widths; without it the layout checks below
        // would fail for want of a font, not for a fault of the window.
        QVERIFY2(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")),
                 "Liberation Sans is not installed (Debian package fonts-liberation)");
        // Must be read before any Form1 is constructed; afterwards a change made by the window
        // could no longer be told from the desktop's setting.
        m_desktopFont = QApplication::font();
    }

    // Runs before each test function and, for data-driven ones, before each row, so no focus or
    // text is carried over from one check to the next.
    void init()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        m_form->activateWindow();
        // Activation is granted by the window system some time after the request. Without this
        // wait the focus tests could send keys before any control has the focus.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { m_form.reset(); }

    void window()
    {
        const QJsonObject window = windowDescription()[QLatin1String("window")].toObject();
        const QRect place = describedPlace(window[QLatin1String("place")]);
        QCOMPARE(m_form->objectName(), window[QLatin1String("name")].toString());
        QCOMPARE(m_form->windowTitle(), window[QLatin1String("title")].toString());
        QCOMPARE(m_form->geometry(), place);
        QCOMPARE(m_form->minimumSize(), place.size());
        QCOMPARE(m_form->maximumSize(), place.size());
        QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(m_form->palette().color(QPalette::Window),
                 describedColour(window[QLatin1String("background")].toString()));
        const QList<QSize> iconSizes = m_form->windowIcon().availableSizes();
        for (const QJsonValue side : window[QLatin1String("iconSizes")].toArray())
            QVERIFY(iconSizes.contains(QSize(side.toInt(), side.toInt())));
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
        QCOMPARE(children.size(), describedControls().size());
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
        const QJsonArray controls = describedControls();
        for (int k = 0; k < int(controls.size()); ++k)
            QTest::newRow(qPrintable(controls[k][QLatin1String("name")].toString())) << k;
    }

    void controls()
    {
        QFETCH(int, row);
        const Expected e = expected(describedControls()[row].toObject());
        const auto children = m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        auto* w = m_form->findChild<QWidget*>(e.name);
        QVERIFY(w);
        QCOMPARE(children.indexOf(w), row); // created in the table's order
        QCOMPARE(kindOf(w), e.kind);
        QCOMPARE(w->geometry(), e.geometry);
        const bool symbol = e.symbolFace && appearance::hasSymbolFace();
        QCOMPARE(captionOf(w), e.caption);

        // Only buttons and fields take the focus.
        const bool takesFocus = e.kind == Kind::Button || e.kind == Kind::Field;
        QCOMPARE(e.focusOrder >= 0, takesFocus);
        QCOMPARE(w->focusPolicy(), takesFocus ? Qt::StrongFocus : Qt::NoFocus);

        if (e.points > 0) {
            QCOMPARE(w->font().family(),
                     symbol ? QStringLiteral("Symbol") : appearance::sansFamily());
            QCOMPARE(w->font().pointSizeF(), e.points);
            QCOMPARE(w->font().bold(), e.bold);
        }
        if (e.fill == QLatin1String("native")) {
            // Buttons, fields and pictures paint their own faces: no fill behind them.
            QVERIFY(!w->autoFillBackground());
        } else {
            QVERIFY(w->autoFillBackground());
            QCOMPARE(w->palette().color(w->backgroundRole()), describedColour(e.fill));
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
                     qPrintable(e.name));
        }
    }

    // Building the window leaves the application's font as the desktop set it, for the message
    // boxes and menus, and never sets it: a font the program once set no longer follows the
    // desktop's when the user changes it.
    void desktopFontKept()
    {
        QCOMPARE(QApplication::font(), m_desktopFont);
        // The window does use a font of its own, so the comparison above isn't true merely because
        // nothing was set.
        QVERIFY(m_form->font() != m_desktopFont);
        FontChanges changes;
        qApp->installEventFilter(&changes);
        // Constructed but not shown, so what is counted comes from building the window. The form
        // made by init() was built before the filter was in place.
        const Form1 another;
        qApp->removeEventFilter(&changes);
        QCOMPARE(changes.count, 0);
    }

    void substituteFaceWhenMissing()
    {
        if (QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
            QSKIP("MS Sans Serif is installed here");
        // QFontInfo tells the face really used after substitution, whereas the font itself only
        // repeats the name asked for.
        const QString shown = QFontInfo(m_form->Command1->font()).family();
        QVERIFY2(shown == QStringLiteral("Liberation Sans") || shown == QStringLiteral("Arimo") ||
                     shown == QStringLiteral("Arial"),
                 qPrintable(shown));
    }

    void picturesAtNaturalSize()
    {
        for (PictureBox* box : {m_form->Image1, m_form->Image2}) {
            const QJsonArray size =
                describedControl(box->objectName())[QLatin1String("pictureSize")].toArray();
            const QSize natural(size[0].toInt(), size[1].toInt());
            QCOMPARE(box->pictureSize(), natural);
            QCOMPARE(box->contentsRect(), QRect(QPoint(2, 2), natural));
        }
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
        const QColor teal = describedColour(QStringLiteral("teal"));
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
                    if (c == describedColour(QStringLiteral("white")) || c == teal)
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

    // A result, right-aligned, ends against the inside of its border, as the reference window
    // paints it: no indent of the toolkit's own between the text and a framed label's edge.
    void resultsEndAgainstTheirBorder()
    {
        constexpr int BORDER_PIXELS = 2;
        // The gap between a result's last column of ink and its border, the face's own bearing.
        constexpr int MOST_GAP = 2;
        for (const auto& [field, text] : {std::pair{m_form->Text1, "10"}, std::pair{m_form->Text2, "50"},
                                          std::pair{m_form->Text3, "200"}})
            QTest::keyClicks(field, QString::fromLatin1(text));
        QTest::mouseClick(m_form->Command1, Qt::LeftButton);
        QVERIFY(!m_form->Label3->text().isEmpty());
        const QImage window = m_form->grab().toImage();
        const qreal ratio = window.devicePixelRatio();
        const QColor white = describedColour(QStringLiteral("white"));
        for (QLabel* result : {m_form->Label3, m_form->Label4}) {
            const QRect g = result->geometry();
            const QRect inside = g.adjusted(BORDER_PIXELS, BORDER_PIXELS, -BORDER_PIXELS, -BORDER_PIXELS);
            int last = -1;
            for (int x = inside.left(); x <= inside.right(); ++x)
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    if (window.pixelColor(QPointF(x * ratio, y * ratio).toPoint()) != white)
                        last = x;
            QVERIFY2(last >= 0, qPrintable(result->objectName() + QStringLiteral(": no text painted")));
            QVERIFY2(inside.right() - last <= MOST_GAP,
                     qPrintable(QStringLiteral("%1: its text ends %2 pixels before its border")
                                    .arg(result->objectName())
                                    .arg(inside.right() - last)));
        }
    }

    // The focus starts on the first control of the focus order.
    void firstFocusAsDescribed()
    {
        QTRY_VERIFY(QApplication::focusWidget());
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focusOrder().constFirst());
    }

    void tabOrder()
    {
        // The controls in their focus order from the one after the first, back to the first.
        QStringList names = focusOrder();
        names.append(names.takeFirst());
        QList<QWidget*> order;
        for (const QString& name : names)
            order << m_form->findChild<QWidget*>(name);
        QTRY_COMPARE(QApplication::focusWidget(), order.constLast());
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), next);
        }
        for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QTRY_COMPARE(QApplication::focusWidget(), *it);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), order.constLast());
    }

    // What a screen reader is told of the window and of each control: its role by its kind, its
    // name (its caption where the description gives no other) and its description.
    void accessibleTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("description");
        const QJsonObject window = windowDescription()[QLatin1String("window")].toObject();
        QTest::newRow("Form1") << window[QLatin1String("name")].toString()
                               << int(QAccessible::Window)
                               << window[QLatin1String("accessibleName")].toString() << QString();
        static const std::map<QString, QAccessible::Role> ROLES{
            {QStringLiteral("button"), QAccessible::Button},
            {QStringLiteral("field"), QAccessible::EditableText},
            {QStringLiteral("label"), QAccessible::StaticText},
            {QStringLiteral("result"), QAccessible::StaticText},
            {QStringLiteral("picture"), QAccessible::Graphic}};
        for (const QJsonValue control : describedControls()) {
            const QString name = control[QLatin1String("name")].toString();
            const QJsonValue spoken = control[QLatin1String("accessibleName")];
            QTest::newRow(qPrintable(name))
                << name << int(ROLES.at(control[QLatin1String("kind")].toString()))
                << (spoken.isString() ? spoken.toString()
                                      : control[QLatin1String("caption")].toString())
                << control[QLatin1String("accessibleDescription")].toString();
        }
    }

    void accessibleTexts()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, spoken);
        QFETCH(QString, description);
        // findChild() searches below the form and never returns the form itself, so the window's
        // own row is handled apart.
        QWidget* widget =
            name == m_form->objectName() ? m_form.get() : m_form->findChild<QWidget*>(name);
        // Qt's accessibility cache owns the interface; it must not be deleted here.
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
        // The caller owns the menu, and the smart pointer destroys it when the test ends.
        std::unique_ptr<QMenu> menu(qobject_cast<InputField*>(m_form->Text1)->createContextMenu());
        QStringList texts;
        // Reduces an entry to its plain words: "&Incolla\tCtrl+V" loses the ampersand and then
        // everything from the tab on, leaving "Incolla".
        for (QAction* action : menu->actions())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Incolla")), qPrintable(texts.join(u'|')));
    }

private:
    // Replaced by init() and destroyed by cleanup(), so it is valid only while a test function
    // runs.
    std::unique_ptr<Form1> m_form;
    QFont m_desktopFont;
};

// Written out rather than left to QTEST_MAIN, because the translation must be in place before the
// first widget asks for its texts.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Only a warning, so the layout checks still run on a machine without the translation;
    // toolkitTextsInItalian() is the test that depends on it.
    if (!installItalianTranslations(app))
        qWarning("Qt's Italian translation is not installed");
    Form1LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_layout_test.moc"
