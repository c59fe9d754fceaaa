#include "application_setup.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

// What the program sets on the toolkit before its window is built, here over a desktop whose
// default style is another one (the test runs with QT_STYLE_OVERRIDE=Windows).
class ApplicationSetupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QApplication::style()->name() != QLatin1String("fusion"),
                 "the test needs another default style to start from");
        setUpApplication(*qApp);
    }

    // The window's pixel sizes were made for Fusion's metrics.
    void fusionStyle() { QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion")); }

    void names()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("vendrel"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.vendrel.Vendrel"));
        QVERIFY(!QApplication::applicationVersion().isEmpty());
    }

    // Qt's own texts (context menus, the message box's button) are Italian whatever the user's
    // language: here the environment's is English.
    void italianToolkitTexts()
    {
        QCOMPARE(QCoreApplication::translate("QWidgetTextControl", "&Copy"),
                 QStringLiteral("&Copia"));
    }

    // The AT-SPI bridge's warning about an object that is gone is dropped; its other warnings,
    // and the same words in another category, are still written.
    void staleAccessibleWarningDropped()
    {
        const QLoggingCategory atspi("qt.accessibility.atspi");
        const QLoggingCategory other("vendrel.test");
        QTest::failOnWarning(
            QRegularExpression(QStringLiteral("^Could not find accessible.*2147483682")));
        qCWarning(atspi) << "Could not find accessible on path:"
                         << QStringLiteral("/org/a11y/atspi/accessible/2147483682");
        QTest::ignoreMessage(QtWarningMsg, "Accessible invalid: /org/a11y/atspi/accessible/1");
        qCWarning(atspi, "Accessible invalid: /org/a11y/atspi/accessible/1");
        QTest::ignoreMessage(QtWarningMsg, "Could not find accessible on path: 7");
        qCWarning(other, "Could not find accessible on path: 7");
    }
};

QTEST_MAIN(ApplicationSetupTest)
#include "application_setup_test.moc"
