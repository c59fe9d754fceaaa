#include "form1.h"
#include "test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Under a dark application palette every text of the window stays dark on light: the window's
// colours are fixed, so that its teal and white look the same on every desktop.
class DarkThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(45, 45, 45));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        m_form = std::make_unique<Form1>();
        m_form->Label3->setText(QStringLiteral("159.15E-02"));
        m_form->Text1->setText(QStringLiteral("10"));
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void textsReadable_data()
    {
        QTest::addColumn<QString>("name");
        for (QWidget* w : m_form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<QPushButton*>(w))
                QTest::newRow(qPrintable(w->objectName())) << w->objectName();
        }
    }

    void textsReadable()
    {
        QFETCH(QString, name);
        auto* w = m_form->findChild<QWidget*>(name);
        QColor text;
        QColor back;
        if (qobject_cast<QLineEdit*>(w)) {
            text = w->palette().color(QPalette::Text);
            back = w->palette().color(QPalette::Base);
        } else if (qobject_cast<QPushButton*>(w)) {
            text = w->palette().color(QPalette::ButtonText);
            back = w->palette().color(QPalette::Button);
        } else {
            text = w->palette().color(w->foregroundRole());
            back = shownBackground(w);
        }
        // Black on the window's teal is 4.4:1 (its specified colours); light on light is far less.
        QVERIFY2(contrastRatio(text, back) >= 4.0,
                 qPrintable(QStringLiteral("%1 on %2").arg(text.name(), back.name())));
        QVERIFY2(text.lightness() < back.lightness(), "light text");
    }

private:
    std::unique_ptr<Form1> m_form;
};

QTEST_MAIN(DarkThemeTest)
#include "dark_theme_test.moc"
