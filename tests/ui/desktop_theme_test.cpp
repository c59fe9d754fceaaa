#include "application_setup.h"
#include "form1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

// Run in a real X server under the desktop theme the environment names (VENDREL_DESKTOP_THEME:
// "gtk-dark", "gtk-light" or "none"): every surface of the window, as painted on the screen,
// keeps its fixed light look with dark text.
namespace {

QString expectedTheme()
{
    return qEnvironmentVariable("VENDREL_DESKTOP_THEME", QStringLiteral("none"));
}

bool gtkThemeLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libqgtk3.so");
}

// The window's pixels as the X server holds them.
QImage painted(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage();
}

// A light surface (the pixel at background) that carries dark text somewhere in area.
void checkLightWithDarkText(const QImage& image, QPoint background, QRect area, const char* what)
{
    const QColor surface = image.pixelColor(background);
    QVERIFY2(surface.lightness() >= 200,
             qPrintable(QStringLiteral("%1 painted %2").arg(QLatin1String(what), surface.name())));
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    }
    QVERIFY2(darkest <= 80, qPrintable(QStringLiteral("%1: no dark text (darkest lightness %2)")
                                           .arg(QLatin1String(what))
                                           .arg(darkest)));
}

// Notes that a widget has been painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// Runs inspect on the popup or modal box that action opens, then closes it.
void inspectOpened(const std::function<void()>& action,
                   const std::function<void(QWidget*)>& inspect)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* opened = QApplication::activeModalWidget();
        if (!opened)
            opened = QApplication::activePopupWidget();
        if (!opened)
            return;
        seen = true;
        if (QTest::qWaitForWindowExposed(opened))
            inspect(opened);
        opened->close();
    });
    action();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY2(seen, "nothing opened");
}

} // namespace

class DesktopThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        setUpApplication(*qApp);
        const QString theme = expectedTheme();
        // The test means something only when the theme it names is really in force.
        QCOMPARE(gtkThemeLoaded(), theme.startsWith(QLatin1String("gtk")));
        if (theme == QLatin1String("gtk-dark"))
            QVERIFY(QApplication::palette("QLineEdit").color(QPalette::Base).lightness() < 100);

        m_form = std::make_unique<Form1>();
        m_form->Text2->setText(QStringLiteral("50"));
        m_form->Label3->setText(QStringLiteral("159.15E-02"));
        PaintWatch watch;
        m_form->installEventFilter(&watch);
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        // Painted and sent to the server, which the grabs read back over the same connection.
        QTRY_VERIFY(watch.painted);
        m_form->removeEventFilter(&watch);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Text2", "Label3", "Command1", "Command2", "Command3"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // The fields, the result fields and the buttons, each with its caption or text.
    void controls()
    {
        QFETCH(QString, name);
        auto* control = m_form->findChild<QWidget*>(name);
        QVERIFY(control);
        const QRect box = control->geometry();
        const QImage image = painted(m_form.get());
        // Texts stand right in the fields and centred on the buttons: the left inside is bare.
        checkLightWithDarkText(image, box.topLeft() + QPoint(6, box.height() / 2),
                               box.adjusted(3, 3, -3, -3), qPrintable(name));
    }

    void messageBox()
    {
        m_form->Text1->clear();
        inspectOpened([this] { m_form->Command1->click(); },
                      [](QWidget* box) {
                          const QImage image = painted(box);
                          checkLightWithDarkText(image, QPoint(4, 4), image.rect(), "message box");
                      });
    }

    void contextMenus_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("field") << QStringLiteral("Text2");
        QTest::newRow("result") << QStringLiteral("Label3");
    }

    void contextMenus()
    {
        QFETCH(QString, name);
        auto* control = m_form->findChild<QWidget*>(name);
        const QPoint inside(10, 10);
        inspectOpened(
            [&] {
                QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                                        control->mapToGlobal(inside));
                QApplication::sendEvent(control, &event);
                QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            },
            [](QWidget* menu) {
                const QImage image = painted(menu);
                checkLightWithDarkText(image, QPoint(3, image.height() / 2), image.rect(),
                                       "context menu");
            });
    }

private:
    std::unique_ptr<Form1> m_form;
};

QTEST_MAIN(DesktopThemeTest)
#include "desktop_theme_test.moc"
