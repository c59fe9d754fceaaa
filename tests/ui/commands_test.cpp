#include "form1.h"
#include "input_field.h"
#include "message_presenter.h"
#include "test_support.h"
#include "translations.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// Records each message with what the result fields showed while it was on screen.
class RecordingPresenter : public MessagePresenter
{
public:
    struct Shown
    {
        QString text;
        QString lShown;
        QString cShown;
    };

    explicit RecordingPresenter(std::vector<Shown>& log) : m_log(log) {}

    void showMessage(QWidget* parent, const QString& text) override
    {
        const auto* form = qobject_cast<Form1*>(parent);
        m_log.push_back({text, form ? form->Label3->text() : QString(),
                         form ? form->Label4->text() : QString()});
    }

private:
    std::vector<Shown>& m_log;
};

// Whether a screen reader hears the focused "Calcola"'s new description: through AT-SPI, from
// Qt 6.8 on, which sends its text with the change.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_WASM)
constexpr bool DESCRIPTION_TELLS = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);
#else
constexpr bool DESCRIPTION_TELLS = false;
#endif

// From this many characters on, a text is long.
constexpr int LONG_TEXT_CHARACTERS = 100'000;

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_shown.clear();
        m_form = std::make_unique<Form1>();
        m_form->setMessagePresenter(std::make_unique<RecordingPresenter>(m_shown));
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Command1);
    }

    void cleanup()
    {
        m_form.reset();
        QLocale::setDefault(QLocale::system());
        const QStringList unexpected = m_watchdog.takeClosed();
        QVERIFY2(unexpected.isEmpty(), qPrintable("a box was left open: " + unexpected.join(u'|')));
    }

    // Each row: results shown before, the three texts, then the results and message after.
    void calculate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("rl");
        QTest::addColumn<QString>("rs");
        QTest::addColumn<QString>("lAfter");
        QTest::addColumn<QString>("cAfter");
        QTest::addColumn<QString>("message");
        const QString none;
        const QString earlier = QStringLiteral("earlier");
        QTest::newRow("typical") << none << "10"
                                 << "50"
                                 << "200"
                                 << "159.15E-02"
                                 << "159.15E+00" << none;
        QTest::newRow("all empty keeps results")
            << earlier << ""
            << ""
            << "" << earlier << earlier << fieldMessage(0, "empty");
        QTest::newRow("bad rs keeps results")
            << earlier << "10"
            << "50"
            << "x" << earlier << earlier << fieldMessage(2, "badCharacter");
        QTest::newRow("blank is not trimmed")
            << earlier << " 10"
            << "50"
            << "200" << earlier << earlier << fieldMessage(0, "badCharacter");
        QTest::newRow("reads zero keeps results")
            << earlier << "10"
            << "0.0"
            << "200" << earlier << earlier << fieldMessage(1, "zero");
        QTest::newRow("equal") << earlier << "1"
                               << "50"
                               << "50"
                               << "0"
                               << "0" << describedMessage("noNetwork");
        QTest::newRow("negative frequency") << none << "-1"
                                            << "50"
                                            << "200"
                                            << "-159.15E-01"
                                            << "-159.15E+01" << none;
    }

    void calculate()
    {
        QFETCH(QString, before);
        QFETCH(QString, f);
        QFETCH(QString, rl);
        QFETCH(QString, rs);
        QFETCH(QString, lAfter);
        QFETCH(QString, cAfter);
        QFETCH(QString, message);
        m_form->Label3->setText(before);
        m_form->Label4->setText(before);
        typeInto(m_form->Text1, f);
        typeInto(m_form->Text2, rl);
        typeInto(m_form->Text3, rs);
        m_form->Command1->setFocus();

        QTest::keyClick(m_form->Command1, Qt::Key_Space);

        QCOMPARE(m_form->Label3->text(), lAfter);
        QCOMPARE(m_form->Label4->text(), cAfter);
        if (message.isNull()) {
            QCOMPARE(m_shown.size(), std::size_t(0));
        } else {
            QCOMPARE(m_shown.size(), std::size_t(1));
            QCOMPARE(m_shown[0].text, message);
            // The results are already written when the message appears.
            QCOMPARE(m_shown[0].lShown, lAfter);
            QCOMPARE(m_shown[0].cShown, cAfter);
        }
        // "Calcola" never touches the fields nor moves the focus.
        QCOMPARE(m_form->Text1->text(), f);
        QCOMPARE(m_form->Text2->text(), rl);
        QCOMPARE(m_form->Text3->text(), rs);
        QCOMPARE(QApplication::focusWidget(), m_form->Command1);
    }

    // What screen readers are told of the results: "Calcola"'s description (where-am-I) and the
    // announcement, each result field's name, with the numbers in words so that no punctuation
    // level drops a sign, and the units in words; the shown texts stay as they are.
    void resultsHeard_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("rs");
        QTest::addColumn<QString>("lShown");
        QTest::addColumn<QString>("heard");
        const QLocale it(QLocale::Italian, QLocale::Italy);
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("typical it")
            << it << "10"
            << "200"
            << "159,15E-02"
            << "L 159,15 per 10 alla meno 2 microhenry, C 159,15 per 10 alla più 0 picofarad";
        QTest::newRow("typical en") << en << "10"
                                    << "200"
                                    << "159.15E-02"
                                    << "L 159.15 times 10 to the minus 2 microhenry, "
                                       "C 159.15 times 10 to the plus 0 picofarad";
        QTest::newRow("negative exponents it")
            << it << "1E9"
            << "200"
            << "159,15E-10"
            << "L 159,15 per 10 alla meno 10 microhenry, C 159,15 per 10 alla meno 8 picofarad";
        QTest::newRow("negative results en")
            << en << "-1"
            << "200"
            << "-159.15E-01"
            << "L minus 159.15 times 10 to the minus 1 microhenry, "
               "C minus 159.15 times 10 to the plus 1 picofarad";
        QTest::newRow("equal it") << it << "1"
                                  << "50"
                                  << "0"
                                  << "L 0 microhenry, C 0 picofarad";
    }

    void resultsHeard()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, f);
        QFETCH(QString, rs);
        QFETCH(QString, lShown);
        QFETCH(QString, heard);
        QLocale::setDefault(locale);
        const auto text = [](QWidget* w, QAccessible::Text t) {
            return QAccessible::queryAccessibleInterface(w)->text(t);
        };
        const auto announced = [this] {
            const auto* announcer = m_form->findChild<QWidget*>(QStringLiteral("resultAnnouncer"));
            return announcer ? announcer->findChild<QLabel*>()->text() : QStringLiteral("(none)");
        };
        fill(f, "50", rs);
        m_form->Command1->click();
        m_shown.clear();
        QCOMPARE(m_form->Label3->text(), lShown); // shown as it is
        QCOMPARE(text(m_form->Command1, QAccessible::Description), heard);
        // Through AT-SPI from Qt 6.8 on, the focused "Calcola" tells them through its
        // description alone; in the equal case the message box comes first.
        QVERIFY2(announced() == heard || (DESCRIPTION_TELLS && announced().isEmpty()),
                 qPrintable(announced()));
        const QString lHeard = heard.section(QStringLiteral(", "), 0, 0);
        const QString cHeard = heard.section(QStringLiteral(", "), 1);
        QCOMPARE(text(m_form->Label3, QAccessible::Name), lHeard);
        QCOMPARE(text(m_form->Label4, QAccessible::Name), cHeard);
        QCOMPARE(text(m_form->Label3, QAccessible::Description),
                 QStringLiteral("Induttanza L in microhenry"));
        QCOMPARE(text(m_form->Label4, QAccessible::Description),
                 QStringLiteral("Capacità C in picofarad"));

        fill(f, "50", "x"); // refused: the results shown stay, and so does what is heard
        m_form->Command1->click();
        QCOMPARE(text(m_form->Command1, QAccessible::Description), heard);
        QCOMPARE(text(m_form->Label3, QAccessible::Name), lHeard);
        m_shown.clear();
        m_form->Command2->click();
        QCOMPARE(text(m_form->Command1, QAccessible::Description), QString());
        QCOMPARE(announced(), QString());
        QCOMPARE(text(m_form->Label3, QAccessible::Name), QString());
        QCOMPARE(text(m_form->Label4, QAccessible::Name), QString());
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Each press of "Calcola" that gives results has them heard once, whichever control has the
    // focus and whatever was heard before, the same results again included. What is heard is
    // what a screen reader makes of the events, as Orca 48 does through AT-SPI: it speaks every
    // announcement; of the description changes of one control that come together it takes the
    // last alone (the earlier ones are out of date), and speaks it if the control has the focus,
    // unless it is empty or equals the last description it took of that control. Elsewhere (UI
    // Automation raises no event for a description) only announcements are heard.
    void resultsHeardOnceEachPress()
    {
        struct Press
        {
            const char* focus; // "Command1", "Text3", or "Command2": Azzera pressed instead
            const char* f;
            const char* rs;    // RL is 50
            const char* heard; // which results are heard, once; "" for none
            bool message;
        };
        static const Press presses[] = {
            {"Command1", "10", "200", "typical", false},
            {"Command1", "10", "200", "typical", false},
            {"Command1", "10", "200", "typical", false},
            {"Text3", "10", "200", "typical", false},
            {"Command1", "10", "50", "zero", true},
            {"Command1", "10", "200", "typical", false},
            {"Command1", "10", "x", "", true},
            {"Command1", "10", "200", "typical", false},
            {"Command1", "-1", "200", "negative", false},
            {"Command1", "10", "200", "typical", false},
            {"Command2", "", "", "", false},
            {"Command1", "10", "200", "typical", false},
        };
        const std::map<QString, QString> results = {
            {QStringLiteral("typical"), QStringLiteral("L 159.15 times 10 to the minus 2 "
                                                       "microhenry, C 159.15 times 10 to the "
                                                       "plus 0 picofarad")},
            {QStringLiteral("zero"), QStringLiteral("L 0 microhenry, C 0 picofarad")},
            { QStringLiteral("negative"),
              QStringLiteral("L minus 159.15 times 10 to the minus 1 "
                             "microhenry, C minus 159.15 times 10 to "
                             "the plus 1 picofarad") }};
        struct Told
        {
            bool announced;
            QString text;
            bool focused;
        };
        static std::vector<Told> told;
        static const QObject* calcola = nullptr;
        told.clear();
        calcola = m_form->Command1;
        const QAccessible::UpdateHandler before =
            QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
                if (event->type() == QAccessible::Announcement) {
                    told.push_back(
                        {true, static_cast<QAccessibleAnnouncementEvent*>(event)->message(), true});
                } else if (event->type() == QAccessible::DescriptionChanged && DESCRIPTION_TELLS &&
                           event->object() == calcola) {
                    QAccessibleInterface* control =
                        QAccessible::queryAccessibleInterface(event->object());
                    told.push_back({false, control->text(QAccessible::Description),
                                    control->state().focused != 0});
                }
            });
        const auto restore = qScopeGuard([before] { QAccessible::installUpdateHandler(before); });
        QString lastDescription; // the last the screen reader took
        // What the screen reader speaks of the events a press sent.
        const auto heardOf = [&lastDescription](const std::vector<Told>& sent) {
            QStringList heard;
            const Told* lastChange = nullptr;
            for (const Told& event : sent) {
                if (event.announced)
                    heard << event.text;
                else
                    lastChange = &event;
            }
            if (lastChange && lastChange->text != lastDescription) {
                lastDescription = lastChange->text;
                if (lastChange->focused && !lastChange->text.isEmpty())
                    heard << lastChange->text;
            }
            return heard;
        };
        for (const Press& press : presses) {
            const QString focus = QString::fromLatin1(press.focus);
            if (focus == QLatin1String("Command2")) { // Azzera, then the fields filled again
                m_form->Command2->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), m_form->Command2);
                told.clear();
                m_form->Command2->click();
                heardOf(told);
                continue;
            }
            fill(QString::fromLatin1(press.f), "50", QString::fromLatin1(press.rs));
            QWidget* focused = focus == QLatin1String("Text3")
                                   ? static_cast<QWidget*>(m_form->Text3)
                                   : m_form->Command1;
            focused->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), focused);
            told.clear();
            m_shown.clear();
            QString held = m_form->Command1->accessibleDescription();
            m_form->Command1->click();
            // Each change told changes the description: a screen reader that speaks every change
            // of the focused control would otherwise hear the same words twice.
            for (const Told& event : told) {
                if (!event.announced) {
                    QVERIFY2(event.text != held, qPrintable("told again: " + held));
                    held = event.text;
                }
            }
            const QStringList heard = heardOf(told);
            const QString expected = QString::fromLatin1(press.heard);
            const QStringList once =
                expected.isEmpty() ? QStringList() : QStringList{results.at(expected)};
            QVERIFY2(
                heard == once,
                qPrintable(QStringLiteral("f %1, Rs %2, focus on %3: heard %4, not %5")
                               .arg(QString::fromLatin1(press.f), QString::fromLatin1(press.rs),
                                    focus, heard.join(u'|'), once.join(u'|'))));
            QCOMPARE(m_shown.size(), press.message ? 1U : 0U);
        }
    }
#endif

    // A refusal's example numbers are heard as numbers, in words, and shown as they are.
    void messageExamplesHeard_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("examples");
        QTest::newRow("it") << QLocale(QLocale::Italian, QLocale::Italy)
                            << "Ad es: 1 punto 23 , 1 E maiuscola meno 5 , 5 E maiuscola 3";
        QTest::newRow("en") << QLocale(QLocale::English, QLocale::UnitedStates)
                            << "Ad es: 1 point 23 , 1 E minus 5 , 5 E 3";
    }

    void messageExamplesHeard()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, examples);
        QLocale::setDefault(locale);
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Text1->setText(QStringLiteral("x"));
        QString shown, heard;
        QTimer::singleShot(0, &form, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == box->text()) {
                    shown = label->text();
                    heard = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
                }
            }
            box->accept();
        });
        ModalWatchdog watchdog;
        form.Command1->click();
        QVERIFY(watchdog.takeClosed().isEmpty());
        const QString message = fieldMessage(0, "badCharacter");
        QCOMPARE(shown, message);
        QVERIFY2(message.endsWith(QStringLiteral("Ad es: 1.23 , 1E-5 , 5E3")), qPrintable(message));
        QCOMPARE(heard, message.left(message.indexOf(QStringLiteral("Ad es:"))) + examples);
    }

    void calculateTwiceSameResults()
    {
        fill("144", "50", "12.5");
        m_form->Command1->click();
        m_form->Command1->click();
        QCOMPARE(m_form->Label3->text(), QStringLiteral("276.31E-04"));
        QCOMPARE(m_form->Label4->text(), QStringLiteral("442.10E-01"));
        QVERIFY(m_shown.empty());
    }

    void buttonKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
    }

    void buttonKeys()
    {
        QFETCH(int, key);
        fill("10", "50", "200");
        QTest::keyClick(m_form->Command1, Qt::Key(key));
        QCOMPARE(m_form->Label3->text(), QStringLiteral("159.15E-02"));
        m_form->Command2->setFocus();
        QTest::keyClick(m_form->Command2, Qt::Key(key));
        QCOMPARE(m_form->Text1->text(), QString());
        QCOMPARE(m_form->Label3->text(), QString());
    }

    void enterInAFieldComputesNothing()
    {
        fill("10", "50", "200");
        for (QLineEdit* field : {m_form->Text1, m_form->Text2, m_form->Text3}) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Enter);
        }
        QCOMPARE(m_form->Label3->text(), QString());
        QCOMPARE(m_form->Label4->text(), QString());
        QVERIFY(m_shown.empty());
    }

    void clear()
    {
        fill("10", "50", "200");
        m_form->Command1->click();
        m_form->Text2->setFocus();
        m_form->Command2->click();
        for (QLineEdit* field : {m_form->Text1, m_form->Text2, m_form->Text3})
            QCOMPARE(field->text(), QString());
        QCOMPARE(m_form->Label3->text(), QString());
        QCOMPARE(m_form->Label4->text(), QString());
        QCOMPARE(QApplication::focusWidget(), m_form->Text2);
        QVERIFY(m_shown.empty());
        // Once more on an empty window: nothing to see changes.
        m_form->Command2->click();
        QCOMPARE(m_form->Label3->text(), QString());
        QVERIFY(m_shown.empty());
    }

    void exitClosesAtOnce()
    {
        fill("10", "50", "200");
        QTest::keyClick(m_form->Command3, Qt::Key_Space);
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_shown.empty());
    }

    void closingTheWindowAsksNothing()
    {
        fill("10", "50", "200");
        QVERIFY(m_form->close());
        QVERIFY(!m_form->isVisible());
        QVERIFY(m_shown.empty());
    }

    void regionalDecimalMark_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("lText");
        QTest::newRow("it_IT") << QLocale(QLocale::Italian, QLocale::Italy)
                               << QStringLiteral("159,15E-02");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << QStringLiteral("159.15E-02");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("159.15E-02");
    }

    void regionalDecimalMark()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, lText);
        QLocale::setDefault(locale);
        fill("10", "50", "200");
        m_form->Command1->click();
        QCOMPARE(m_form->Label3->text(), lText);
        // Input is read with the point whatever the region.
        fill("7.1", "50", "1000");
        m_form->Command1->click();
        QCOMPARE(m_form->Label3->text().remove(u',').remove(u'.'), QStringLiteral("50124E-02"));
    }

    // A ten-megabyte paste is refused like a short text, and the window answers the next command.
    void hugePaste()
    {
        fill("10", "50", "200");
        m_form->Command1->click();
        m_form->Text1->setText(QString(10 * 1024 * 1024, u'9'));
        QCOMPARE(m_form->Text1->text().size(), qsizetype(10 * 1024 * 1024));
        m_form->Command1->click();
        QCOMPARE(m_shown.size(), std::size_t(1));
        QCOMPARE(m_shown[0].text, fieldMessage(0, "outOfRange"));
        QCOMPARE(m_form->Label3->text(), QStringLiteral("159.15E-02"));
        m_form->Command2->click();
        QCOMPARE(m_form->Text1->text(), QString());
    }

    // A long paste keeps every character, in place of the selection, as one change; a short one
    // is the toolkit's own, undo included.
    void longPasteKeepsEverything()
    {
        const QString longText(LONG_TEXT_CHARACTERS + 1, u'7');
        QLineEdit* field = m_form->Text1;
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->setText(QStringLiteral("1x2"));
        field->setSelection(1, 1);
        QGuiApplication::clipboard()->setText(longText);
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text().size(), longText.size() + 2);
        QCOMPARE(field->text(), QStringLiteral("1") + longText + QStringLiteral("2"));
        QCOMPARE(field->cursorPosition(), 1 + longText.size());
        // In one step, not the toolkit's character by character, which keeps an undo record of
        // each: what is pasted cannot be undone, and holds no undo history.
        QVERIFY(!field->isUndoAvailable());

        // A selection made backwards, from the end to the start, is replaced just the same.
        field->setText(QStringLiteral("123"));
        field->end(false);
        QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(field->selectedText(), QStringLiteral("123"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), longText);

        // Copying with a long text on the clipboard changes nothing.
        field->setText(QStringLiteral("12"));
        QTest::keySequence(field, QKeySequence::Copy);
        QCOMPARE(field->text(), QStringLiteral("12"));

        field->setText(QStringLiteral("12"));
        field->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), QStringLiteral("1342"));
        QTest::keySequence(field, QKeySequence::Undo);
        QCOMPARE(field->text(), QStringLiteral("12"));
    }

    // Every way a long text comes in keeps it whole, in one change with no undo history; the
    // toolkit's own ways would record an undo step per character.
    void longTextComesInWhole_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("keys") << QStringLiteral("keys");
        QTest::newRow("menu") << QStringLiteral("menu");
        QTest::newRow("middle button") << QStringLiteral("middle");
        QTest::newRow("drag and drop") << QStringLiteral("drop");
    }

    void longTextComesInWhole()
    {
        QFETCH(QString, route);
        const QString longText(LONG_TEXT_CHARACTERS, u'7');
        auto* field = qobject_cast<InputField*>(m_form->Text1);
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->setText(QStringLiteral("12"));
        field->setCursorPosition(0);
        // The text is right-aligned: the field's left end is before its first character.
        const QPoint start(3, field->height() / 2);
        if (route == u"keys") {
            QGuiApplication::clipboard()->setText(longText);
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (route == u"menu") {
            QGuiApplication::clipboard()->setText(longText);
            const std::unique_ptr<QMenu> menu(field->createContextMenu());
            const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
            const QList<QAction*> actions = menu->actions();
            const auto action = std::find_if(actions.begin(), actions.end(), [&](QAction* a) {
                return a->text().section(u'\t', 0, 0) == paste;
            });
            QVERIFY(action != actions.end());
            QVERIFY((*action)->isEnabled());
            (*action)->trigger();
        } else if (route == u"middle") {
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("no primary selection on this platform (the X11 run has one)");
            QGuiApplication::clipboard()->setText(longText, QClipboard::Selection);
            QTest::mouseClick(field, Qt::MiddleButton, {}, start);
        } else {
            // As the window system brings a drag from another program: into the window, over
            // the field, then dropped there, at the field's left end, away from the caret.
            field->setCursorPosition(int(field->text().size()));
            QMimeData data;
            data.setText(longText);
            QWindow* window = m_form->windowHandle();
            const QPointF at = window->mapFromGlobal(field->mapToGlobal(start));
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, {}, {});
            QApplication::sendEvent(window, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drop);
            QVERIFY(drop.isAccepted());
        }
        QCOMPARE(field->text().size(), longText.size() + 2);
        QCOMPARE(field->text(), longText + QStringLiteral("12"));
        QVERIFY(!field->isUndoAvailable());
    }

    // The caret stops blinking only while the focused field holds a long text.
    void caretStillOnlyForLongTexts()
    {
        const int desktop = QApplication::cursorFlashTime();
        QVERIFY(desktop > 0);
        m_form->Text2->setText(QString(LONG_TEXT_CHARACTERS, u'5'));
        QCOMPARE(QApplication::cursorFlashTime(), desktop); // not focused
        m_form->Text2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Text2);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        m_form->Text1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Text1);
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        m_form->Text2->setFocus();
        QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
        m_form->Text2->backspace();
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        m_form->Command1->setFocus();
    }

    // Half of a surrogate pair, as a broken paste leaves it, is a character that is not allowed.
    void brokenPaste()
    {
        fill("10", "50", QStringLiteral("20") + QChar(0xD83D) + QStringLiteral("0"));
        m_form->Command1->click();
        QCOMPARE(m_shown.size(), std::size_t(1));
        QCOMPARE(m_shown[0].text, fieldMessage(2, "badCharacter"));
        QCOMPARE(m_form->Label3->text(), QString());
    }

    // What a screen reader reads of a filled field as the focus comes to it: the whole text,
    // selected, from runs of text attributes that each hold the offset they are asked for.
    void fieldsReadWhole()
    {
        fill("10", "50", "1,5");
        for (QLineEdit* field : {m_form->Text1, m_form->Text2, m_form->Text3}) {
            field->setFocus();
            field->selectAll();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            QAccessibleTextInterface* text = accessible->textInterface();
            QVERIFY(text);
            const int count = text->characterCount();
            QCOMPARE(text->text(0, count), field->text());
            QCOMPARE(accessible->text(QAccessible::Value), field->text());
            int start = -1;
            int end = -1;
            QCOMPARE(text->selectionCount(), 1);
            text->selection(0, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(0, count));
            QString read;
            for (int offset = 0; offset < count; offset = end) {
                text->attributes(offset, &start, &end);
                QVERIFY2(
                    start <= offset && offset < end,
                    qPrintable(QStringLiteral("run %1-%2 at %3").arg(start).arg(end).arg(offset)));
                read += text->text(offset, end);
            }
            QCOMPARE(read, field->text());
            QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), field->text());
            // With the caret at the end, as after typing, the word there ends there.
            QCOMPARE(text->textAtOffset(count, QAccessible::WordBoundary, &start, &end),
                     field->text());
            QCOMPARE(text->textAtOffset(count, QAccessible::SentenceBoundary, &start, &end),
                     field->text());
        }
    }
    // The state words a screen reader speaks of a field, and the character a magnifier finds
    // under a point: the one whose glyph is there, over its left and its right half alike.
    void fieldsEditableAndPointedAt()
    {
        fill("10", "50", "123");
        for (QLineEdit* field : {m_form->Text1, m_form->Text2, m_form->Text3}) {
            field->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), field);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            const QAccessible::State state = accessible->state();
            QVERIFY(state.editable);
            QVERIFY(!state.readOnly);
            QVERIFY(state.focusable);
            QVERIFY(state.focused);
            QAccessibleTextInterface* text = accessible->textInterface();
            field->setCursorPosition(0);
            field->repaint(); // the field places its text where it paints it, as on the screen
            const QFontMetrics metrics = field->fontMetrics();
            for (int i = 0; i < text->characterCount(); ++i) {
                const QRect box = text->characterRect(i);
                QCOMPARE(box.width(), metrics.horizontalAdvance(field->text().at(i)));
                for (const int x : {box.left() + box.width() / 4, box.left() + 3 * box.width() / 4})
                    QCOMPARE(text->offsetAtPoint(QPoint(x, box.center().y())), i);
            }
            QCOMPARE(text->offsetAtPoint(field->mapToGlobal(QPoint(1, 1))), -1);
        }
    }

    void resultsSelectableNeverFocused()
    {
        fill("10", "50", "200");
        m_form->Command1->click();
        for (QLabel* result : {m_form->Label3, m_form->Label4}) {
            QVERIFY(result->textInteractionFlags() & Qt::TextSelectableByMouse);
            QTest::mouseClick(result, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), m_form->Command1);
            QTest::mouseDClick(result, Qt::LeftButton, {}, result->rect().center());
            QVERIFY(result->hasSelectedText());
            QCOMPARE(QApplication::focusWidget(), m_form->Command1);
        }
        // The context menu copies the result, in Italian.
        QMenu* menu = openMenu(m_form->Label3);
        QVERIFY(menu);
        QAction* copy = menu->findChild<QAction*>(QStringLiteral("copy"));
        QVERIFY(copy);
        QCOMPARE(copy->text().remove(u'&'), QStringLiteral("Copia"));
        m_form->Label3->setSelection(0, 0);
        copy->trigger();
        menu->close();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("159.15E-02"));
        QCOMPARE(QApplication::focusWidget(), m_form->Command1);
    }

    // Selecting in one result field ends the selection in the other; over either, the pointer is
    // the text pointer.
    void oneResultSelectedAtATime()
    {
        fill("10", "50", "200");
        m_form->Command1->click();
        QLabel* const results[] = {m_form->Label3, m_form->Label4};
        for (QLabel* result : results)
            QCOMPARE(result->cursor().shape(), Qt::IBeamCursor);
        for (int k = 0; k < 2; ++k) {
            QLabel* selected = results[k];
            QLabel* other = results[1 - k];
            QTest::mouseDClick(selected, Qt::LeftButton, {}, selected->rect().center());
            QVERIFY(selected->hasSelectedText());
            QTest::mouseDClick(other, Qt::LeftButton, {}, other->rect().center());
            QVERIFY(other->hasSelectedText());
            QVERIFY2(!selected->hasSelectedText(), qPrintable(selected->objectName()));
        }
    }

    // The input field's own menu, as the right button opens it: the commands a user sees, in
    // Italian, in this order, with the separators between the groups.
    void fieldMenuCommands()
    {
        const QStringList expected{"Annulla", "Rifai",   "", "Taglia",         "Copia",
                                   "Incolla", "Elimina", "", "Seleziona tutto"};
        QMenu* menu = openMenu(m_form->Text1);
        QVERIFY(menu);
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << (action->isSeparator() ? QString() : wordsOf(action));
        menu->close();
        QCOMPARE(shown, expected);
    }

    // Each command of the input field's menu, taken once from the menu with the mouse: whether
    // it is offered, and what it does to the field and the clipboard.
    void fieldMenu_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("before"); // the field's text
        QTest::addColumn<int>("selectFrom"); // -1: no selection, the caret at selectTo
        QTest::addColumn<int>("selectTo");
        QTest::addColumn<QString>("typed");     // typed at the caret first, then undone if
        QTest::addColumn<bool>("undone");       // undone is true
        QTest::addColumn<QString>("clipboard"); // the clipboard's text before
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("after"); // the field's text after (when enabled)
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<QString>("selectedAfter");
        const QString none;
        // clang-format off
        //                                   command            before   from to typed undone clipboard enabled after    clipboard after selected after
        QTest::newRow("cut a selection")   << "Taglia"          << "12345" << 1 << 3 << none << false << "zz" << true  << "145"   << "23" << none;
        QTest::newRow("cut nothing")       << "Taglia"          << "12345" << -1 << 2 << none << false << "zz" << false << "12345" << "zz" << none;
        QTest::newRow("copy a selection")  << "Copia"           << "12345" << 1 << 3 << none << false << "zz" << true  << "12345" << "23" << "23";
        QTest::newRow("copy nothing")      << "Copia"           << "12345" << -1 << 2 << none << false << "zz" << false << "12345" << "zz" << none;
        QTest::newRow("paste at the caret")<< "Incolla"         << "12345" << -1 << 2 << none << false << "67" << true  << "1267345" << "67" << none;
        QTest::newRow("paste over a selection") << "Incolla"    << "12345" << 1 << 4 << none << false << "67" << true  << "1675"  << "67" << none;
        QTest::newRow("paste an empty clipboard") << "Incolla"  << "12345" << -1 << 2 << none << false << ""   << false << "12345" << ""   << none;
        QTest::newRow("delete a selection")<< "Elimina"         << "12345" << 1 << 3 << none << false << "zz" << true  << "145"   << "zz" << none;
        QTest::newRow("delete nothing")    << "Elimina"         << "12345" << -1 << 2 << none << false << "zz" << false << "12345" << "zz" << none;
        QTest::newRow("select all")        << "Seleziona tutto" << "12345" << -1 << 2 << none << false << "zz" << true  << "12345" << "zz" << "12345";
        QTest::newRow("all selected")      << "Seleziona tutto" << "12345" << 0 << 5 << none << false << "zz" << false << "12345" << "zz" << "12345";
        QTest::newRow("select all of none")<< "Seleziona tutto" << ""      << -1 << 0 << none << false << "zz" << false << ""      << "zz" << none;
        QTest::newRow("undo typing")       << "Annulla"         << "12"    << -1 << 2 << "3"  << false << "zz" << true  << "12"    << "zz" << none;
        QTest::newRow("nothing to undo")   << "Annulla"         << "12"    << -1 << 2 << none << false << "zz" << false << "12"    << "zz" << none;
        QTest::newRow("redo the undone")   << "Rifai"           << "12"    << -1 << 2 << "3"  << true  << "zz" << true  << "123"   << "zz" << none;
        QTest::newRow("nothing to redo")   << "Rifai"           << "12"    << -1 << 2 << "3"  << false << "zz" << false << "123"   << "zz" << none;
        // clang-format on
    }

    void fieldMenu()
    {
        QFETCH(QString, command);
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(int, selectTo);
        QFETCH(QString, typed);
        QFETCH(bool, undone);
        QFETCH(QString, clipboard);
        QFETCH(bool, enabled);
        QFETCH(QString, after);
        QFETCH(QString, clipboardAfter);
        QFETCH(QString, selectedAfter);
        QLineEdit* field = m_form->Text2;
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->setText(before); // a text set afresh has no undo history
        field->setCursorPosition(selectTo);
        if (!typed.isEmpty()) {
            QTest::keyClicks(field, typed);
            if (undone)
                QTest::keySequence(field, QKeySequence::Undo);
        }
        if (selectFrom >= 0)
            field->setSelection(selectFrom, selectTo - selectFrom);
        setClipboard(clipboard);

        QMenu* menu = openMenu(field);
        QVERIFY(menu);
        QAction* action = actionNamed(menu, command);
        QVERIFY2(action, qPrintable(command));
        QCOMPARE(action->isEnabled(), enabled);
        if (enabled) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            menu->close();
        }
        QCOMPARE(field->text(), after);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        QCOMPARE(field->selectedText(), selectedAfter);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // Each command of a result field's menu: "Copia" copies the selection, or the whole result
    // when nothing is selected; "Seleziona tutto" selects the whole result; neither is offered
    // while the field is empty.
    void resultMenu_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("calculated"); // f 10, RL 50, Rs 200 first
        QTest::addColumn<int>("selected");    // characters selected from the start
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("clipboardAfter");
        QTest::addColumn<QString>("selectedAfter");
        // clang-format off
        QTest::newRow("copy the whole result")     << "Copia" << true  << 0 << true  << "159.15E-02" << "";
        QTest::newRow("copy the selection")        << "Copia" << true  << 3 << true  << "159"        << "159";
        QTest::newRow("copy an empty result")      << "Copia" << false << 0 << false << "zz"         << "";
        QTest::newRow("select the whole result")   << "Seleziona tutto" << true  << 0 << true  << "zz" << "159.15E-02";
        QTest::newRow("select an empty result")    << "Seleziona tutto" << false << 0 << false << "zz" << "";
        // clang-format on
    }

    void resultMenu()
    {
        QFETCH(QString, command);
        QFETCH(bool, calculated);
        QFETCH(int, selected);
        QFETCH(bool, enabled);
        QFETCH(QString, clipboardAfter);
        QFETCH(QString, selectedAfter);
        if (calculated) {
            fill("10", "50", "200");
            m_form->Command1->click();
        }
        QLabel* result = m_form->Label3;
        result->setSelection(0, selected);
        setClipboard(QStringLiteral("zz"));
        QMenu* menu = openMenu(result);
        QVERIFY(menu);
        QStringList shown;
        for (QAction* a : menu->actions())
            shown << wordsOf(a);
        QCOMPARE(shown, QStringList({"Copia", "Seleziona tutto"}));
        QAction* action = actionNamed(menu, command);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), enabled);
        if (enabled) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            QTRY_VERIFY(!QApplication::activePopupWidget());
        } else {
            menu->close();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
        QCOMPARE(result->selectedText(), selectedAfter);
        QCOMPARE(QApplication::focusWidget(), m_form->Command1);
    }

    // A control's menu opens at the pointer that opened it, wherever the window stands on the
    // screen.
    void menuOpensAtThePointer_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"Text1", "Text2", "Text3", "Label3", "Label4"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void menuOpensAtThePointer()
    {
        QFETCH(QString, control);
        fill("10", "50", "200");
        m_form->Command1->click();
        // Away from the screen's top-left corner, where a menu placed by the control's own
        // coordinates would land.
        m_form->move(200, 150);
        QTRY_VERIFY(m_form->windowHandle()->position().x() >= 200);
        auto* widget = m_form->findChild<QWidget*>(control);
        QVERIFY(widget);
        const QPoint local(5, widget->height() / 2);
        const QPoint pointer = widget->mapToGlobal(local);
        QMenu* menu = openMenu(widget);
        QVERIFY(menu);
        const QRect placed = menu->geometry();
        menu->close();
        // How far the pointer is from the menu: none when it is on its edge, or inside it where
        // the toolkit moved the menu to keep it on the screen.
        const int dx = std::max({placed.left() - pointer.x(), pointer.x() - placed.right() - 1, 0});
        const int dy = std::max({placed.top() - pointer.y(), pointer.y() - placed.bottom() - 1, 0});
        QVERIFY2(dx + dy <= 2,
                 qPrintable(QStringLiteral("right-clicked at %1,%2 on the screen, the "
                                           "menu opened at %3,%4 (%5 x %6)")
                                .arg(pointer.x())
                                .arg(pointer.y())
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
    }

    // Where the system has a primary selection apart from the clipboard, the middle button pastes
    // the selection and the keys and the menu paste the clipboard, short and long texts alike.
    void middleButtonPastesTheSelection_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("short") << 3;
        QTest::newRow("long") << LONG_TEXT_CHARACTERS;
    }

    // Shift+F10 and the Menu key open the focused field's menu, as in desktop programs, at the
    // field. In a real X server each comes as a keyboard sends it, through the X server and the
    // platform's own keyboard code (which turns the Menu key into a menu there): xdotool's keys,
    // which go to the window that has the X input focus, pressed in order and let go in reverse.
    // They are given by their X keycodes, the kernel's key codes plus 8 (KEY_LEFTSHIFT 42,
    // KEY_F10 68, KEY_COMPOSE 127, the Menu key), as the X server's evdev keymap has them:
    // given keysym names, xdotool looks the keys up itself, and on Debian testing's keymap it
    // holds Alt with F10. Offscreen, through the window.
    void fieldMenuFromKeyboard_data()
    {
        QTest::addColumn<QStringList>("keycodes"); // pressed in this order
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift+F10") << QStringList{QStringLiteral("50"), QStringLiteral("76")}
                                   << int(Qt::Key_F10) << int(Qt::ShiftModifier);
        QTest::newRow("Menu") << QStringList{QStringLiteral("135")} << int(Qt::Key_Menu)
                              << int(Qt::NoModifier);
    }

    void fieldMenuFromKeyboard()
    {
        QFETCH(QStringList, keycodes);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        m_form->Text2->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Text2);
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
            QVERIFY2(!xdotool.isEmpty(), "xdotool is not installed (scripts/setup installs it)");
            QStringList steps;
            for (const QString& code : keycodes)
                steps << QStringLiteral("keydown") << code;
            for (auto code = keycodes.crbegin(); code != keycodes.crend(); ++code)
                steps << QStringLiteral("keyup") << *code;
            QCOMPARE(QProcess::execute(xdotool, steps), 0);
        } else {
            // The Menu key's menu comes from the platform's own keyboard code, which a key sent
            // to the window does not go through (commands_test_x11 presses it in an X server).
            if (key == Qt::Key_Menu)
                QSKIP("the Menu key's menu comes from the platform: commands_test_x11 presses it");
            QTest::keyClick(m_form->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->parentWidget(), m_form->Text2);
        QVERIFY(actionNamed(menu, QStringLiteral("Incolla")));
        // Where the field is, as a menu opened from the keyboard stands.
        const QRect field(m_form->Text2->mapToGlobal(QPoint(0, 0)), m_form->Text2->size());
        QVERIFY2(
            field.contains(menu->pos()),
            qPrintable(QStringLiteral("menu at %1,%2").arg(menu->pos().x()).arg(menu->pos().y())));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void middleButtonPastesTheSelection()
    {
        QFETCH(int, size);
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no primary selection on this platform (the X11 run has one)");
        const QString selection(size, u'4');
        const QString clipboard(size, u'8');
        QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
        setClipboard(clipboard);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), selection);
        QLineEdit* field = m_form->Text1;
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->clear();
        QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
        QCOMPARE(field->text(), selection);
        field->clear();
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), clipboard);
        field->clear();
        QMenu* menu = openMenu(field);
        QVERIFY(menu);
        QAction* paste = actionNamed(menu, QStringLiteral("Incolla"));
        QVERIFY(paste && paste->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(field->text(), clipboard);
        // With the clipboard empty, the menu offers no paste, whatever the selection holds.
        field->clear();
        setClipboard(QString());
        menu = openMenu(field);
        QVERIFY(menu);
        paste = actionNamed(menu, QStringLiteral("Incolla"));
        QVERIFY(paste && !paste->isEnabled());
        menu->close();
        QCOMPARE(field->text(), QString());
    }

    // A text is long from 100,000 characters on: pasted, it comes in as one replacement with no
    // undo history, and the caret holds still while the field holds it; one character less is
    // pasted by the toolkit itself, which can undo it, and the caret blinks.
    void longTextFrom100000Characters_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("isLong");
        QTest::newRow("just under") << LONG_TEXT_CHARACTERS - 1 << false;
        QTest::newRow("exactly") << LONG_TEXT_CHARACTERS << true;
        QTest::newRow("just over") << LONG_TEXT_CHARACTERS + 1 << true;
    }

    void longTextFrom100000Characters()
    {
        QFETCH(int, size);
        QFETCH(bool, isLong);
        const int desktop = QApplication::cursorFlashTime();
        QVERIFY(desktop > 0);
        const QString text(size, u'3');
        QLineEdit* field = m_form->Text3;
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        field->setText(QString());
        setClipboard(text);
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text().size(), qsizetype(size));
        QCOMPARE(field->text(), text);
        QCOMPARE(field->isUndoAvailable(), !isLong);
        QCOMPARE(QApplication::cursorFlashTime(), isLong ? 0 : desktop);
        // One character more makes a text of one character less long.
        QTest::keyClick(field, Qt::Key_1);
        QCOMPARE(QApplication::cursorFlashTime(), size + 1 >= LONG_TEXT_CHARACTERS ? 0 : desktop);
        field->setText(QString());
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        m_form->Command1->setFocus();
    }

private:
    // Puts text on the clipboard and waits until the clipboard gives it back (an X server's
    // clipboard answers through the event loop).
    static void setClipboard(const QString& text)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (text.isEmpty())
            clipboard->clear();
        else
            clipboard->setText(text);
        QTRY_COMPARE(clipboard->text(), text);
    }

    // A menu's command in the words the user reads, without its access key and shortcut.
    static QString wordsOf(const QAction* action)
    {
        return action->text().remove(u'&').section(u'\t', 0, 0);
    }

    static QAction* actionNamed(const QMenu* menu, const QString& words)
    {
        const QList<QAction*> actions = menu->actions();
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&](const QAction* a) { return wordsOf(a) == words; });
        return found == actions.end() ? nullptr : *found;
    }

    // Opens a control's context menu with the right button, as a user does; the menu shown.
    // The pointer first moves onto the control, as a real one does before it clicks: from Qt 6.11
    // on, the context menu of a press goes to the widget the pointer last moved over, not to the
    // one pressed. It moves twice, from a point beside the one clicked, since Qt drops a move to
    // where the pointer already is.
    QMenu* openMenu(QWidget* control)
    {
        const QPoint inside = control->mapTo(m_form.get(), QPoint(5, control->height() / 2));
        QTest::mouseMove(m_form->windowHandle(), inside + QPoint(1, 0));
        QTest::mouseMove(m_form->windowHandle(), inside);
        QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {}, inside);
        if (!QTest::qWaitFor(
                [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }))
            return nullptr;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

    void typeInto(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
        QCOMPARE(field->text(), text);
    }

    void fill(const QString& f, const QString& rl, const QString& rs)
    {
        m_form->Text1->setText(f);
        m_form->Text2->setText(rl);
        m_form->Text3->setText(rs);
    }

    ModalWatchdog m_watchdog;
    std::vector<RecordingPresenter::Shown> m_shown;
    std::unique_ptr<Form1> m_form;
};

// The real message box, driven through the keyboard as a user closes it.
class MessageBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closesWithKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void closesWithKey()
    {
        QFETCH(int, key);
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Text1->setText(QStringLiteral("10"));
        form.Text2->setText(QStringLiteral("50"));
        form.Text3->setText(QStringLiteral("50"));

        QString title, text, buttons, lShown;
        bool plain = false, noIcon = false, modal = false, closed = false, textFocusable = true;
        QTimer::singleShot(0, &form, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            plain = box->textFormat() == Qt::PlainText;
            noIcon = box->icon() == QMessageBox::NoIcon && box->iconPixmap().isNull();
            modal = box->windowModality() == Qt::ApplicationModal;
            for (QAbstractButton* b : box->buttons()) {
                buttons += b->text() + u'|';
                noIcon = noIcon && b->icon().isNull();
            }
            lShown = form.Label3->text();
            // Screen readers read an alert's text only from what takes no focus.
            for (QLabel* label : box->findChildren<QLabel*>()) {
                if (label->text() == text)
                    textFocusable = QAccessible::queryAccessibleInterface(label)->state().focusable;
            }
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, Qt::Key(key));
            QTimer::singleShot(0, &form, [&] { closed = !QApplication::activeModalWidget(); });
        });
        // Returns only once the box is closed; the watchdog below ends a box that hangs.
        ModalWatchdog watchdog;
        form.Command1->click();
        QVERIFY(watchdog.takeClosed().isEmpty());
        QCOMPARE(
            title,
            windowDescription()[QLatin1String("messageBox")][QLatin1String("title")].toString());
        QCOMPARE(text, describedMessage("noNetwork"));
        QCOMPARE(buttons, QStringLiteral("OK|"));
        QVERIFY(plain);
        QVERIFY(noIcon);
        QVERIFY(modal);
        QVERIFY(!textFocusable);
        QCOMPARE(lShown, QStringLiteral("0"));
        QTRY_VERIFY(closed);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installItalianTranslations(app);
    int status = 0;
    {
        CommandsTest commands;
        status |= QTest::qExec(&commands, argc, argv);
    }
    {
        MessageBoxTest box;
        status |= QTest::qExec(&box, argc, argv);
    }
    return status;
}

#include "commands_test.moc"
