#include "form1.h"
#include "test_support.h"
#include "translations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// Keys as the platform gives them to a window: a held key comes as its first press, then
// repeated presses (and, as X11 reports them, repeated releases) marked as repeats, then its
// release. What a user should get: a held key presses a button once; a key that comes while a
// message box is open goes to the box, never to the window behind it, and the repeats of the key
// that opened the box do not close it, so that the user sees it; and "Azzera" is not undone from
// a field, whose text it gives back for good.
namespace {

// Hands one key event to window the way the platform does.
void keyEvent(QWindow* window, QEvent::Type type, Qt::Key key, bool repeat)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    qt_handleKeyEvent(window, type, key, modifiers, text, repeat);
    QCoreApplication::processEvents();
}

// The first press of a key held down, then its repeats.
void holdDown(QWindow* window, Qt::Key key, int repeats)
{
    keyEvent(window, QEvent::KeyPress, key, false);
    for (int k = 0; k < repeats; ++k) {
        keyEvent(window, QEvent::KeyRelease, key, true);
        keyEvent(window, QEvent::KeyPress, key, true);
    }
}

void letGo(QWindow* window, Qt::Key key)
{
    keyEvent(window, QEvent::KeyRelease, key, false);
}

// The keys that press a button: Return, Enter on the keypad, Space.
void keyRows()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

QList<QMessageBox*> openBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

} // namespace

class HeldKeysTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_form = std::make_unique<Form1>();
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QTRY_COMPARE(QApplication::focusWidget(), m_form->Command1);
    }
    void cleanup() { m_form.reset(); }

    // The typical case, "Calcola" held: computed once.
    void heldCalcolaPressesOnce_data() { keyRows(); }
    void heldCalcolaPressesOnce()
    {
        QFETCH(int, key);
        m_form->Text1->setText(QStringLiteral("10"));
        m_form->Text2->setText(QStringLiteral("50"));
        m_form->Text3->setText(QStringLiteral("200"));
        QSignalSpy presses(m_form->Command1, &QPushButton::clicked);
        ModalWatchdog watchdog; // no box is due: one that opens is closed and reported
        QWindow* window = m_form->windowHandle();
        holdDown(window, Qt::Key(key), 20);
        letGo(window, Qt::Key(key));
        QCOMPARE(presses.count(), 1);
        QCOMPARE(m_form->Label3->text(), QStringLiteral("159.15E-02"));
        QCOMPARE(watchdog.takeClosed(), QStringList());
    }

    // A refusal, "Calcola" held: one box, which the held key's repeats leave open; keys sent to
    // the window behind it while it is open do nothing there; a fresh press closes it.
    void heldKeyLeavesTheBoxOpen_data() { keyRows(); }
    void heldKeyLeavesTheBoxOpen()
    {
        QFETCH(int, key);
        const auto held = Qt::Key(key);
        m_form->Text1->setText(QString()); // the first field empty: a refusal
        // Released comes before clicked, whose handler is still showing the box.
        QSignalSpy presses(m_form->Command1, &QPushButton::released);
        QWindow* window = m_form->windowHandle();
        QStringList steps; // what was seen while the box was open
        bool closedByPress = false;
        // Runs inside the box's own event loop, once it is shown.
        const std::function<void()> whileOpen = [&] {
            const QList<QMessageBox*> boxes = openBoxes();
            if (boxes.size() != 1 || !boxes[0]->windowHandle()) {
                steps << QStringLiteral("boxes open: %1").arg(boxes.size());
                for (QMessageBox* box : boxes)
                    box->close();
                return;
            }
            QMessageBox* box = boxes[0];
            steps << box->text();
            QWindow* boxWindow = box->windowHandle();
            // The key goes on repeating at the box (Space: repeats only, then it is let go).
            for (int k = 0; k < 20; ++k) {
                keyEvent(boxWindow, QEvent::KeyRelease, held, true);
                keyEvent(boxWindow, QEvent::KeyPress, held, true);
            }
            if (held != Qt::Key_Space)
                letGo(boxWindow, held);
            steps << QStringLiteral("open after the repeats: %1").arg(openBoxes().size());
            // Keys that reach the window behind the box while it is open.
            for (const Qt::Key other : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab}) {
                keyEvent(window, QEvent::KeyPress, other, false);
                keyEvent(window, QEvent::KeyRelease, other, false);
            }
            steps << QStringLiteral("open after keys behind it: %1").arg(openBoxes().size());
            steps << QStringLiteral("presses: %1").arg(presses.count());
            // A fresh press and release of Return closes it.
            keyEvent(boxWindow, QEvent::KeyPress, Qt::Key_Return, false);
            keyEvent(boxWindow, QEvent::KeyRelease, Qt::Key_Return, false);
            closedByPress = openBoxes().isEmpty();
            for (QMessageBox* left : openBoxes())
                left->close();
        };
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() && openBoxes().size() == 1 &&
                openBoxes()[0]->windowHandle() && openBoxes()[0]->windowHandle()->isExposed()) {
                poll.stop();
                whileOpen();
            }
        });
        poll.start();
        ModalWatchdog watchdog; // a box that no step closed, once the steps have run
        holdDown(window, held, held == Qt::Key_Space ? 20 : 0);
        if (held == Qt::Key_Space)
            letGo(window, held); // Space clicks on its release
        QTRY_VERIFY(!steps.isEmpty() && openBoxes().isEmpty());
        poll.stop();
        const QStringList wanted{
            fieldMessage(0, "empty"), QStringLiteral("open after the repeats: 1"),
            QStringLiteral("open after keys behind it: 1"), QStringLiteral("presses: 1")};
        QCOMPARE(steps, wanted);
        QVERIFY(closedByPress);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(m_form->focusWidget(), m_form->Command1); // the focus stays on "Calcola"
    }

    // "Azzera" gives the fields' texts back for good: Undo in a field after it brings nothing
    // back (a pasted text of hundreds of megabytes is not kept for an undo).
    void clearedFieldHasNothingToUndo()
    {
        QLineEdit* field = m_form->Text1;
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("10"));
        QCOMPARE(field->text(), QStringLiteral("10"));
        QVERIFY(field->isUndoAvailable());
        m_form->Command2->click();
        QCOMPARE(field->text(), QString());
        QVERIFY(!field->isUndoAvailable());
        QTest::keySequence(field, QKeySequence::Undo);
        QCOMPARE(field->text(), QString());
        // Typing again starts a new history, which Undo takes back as usual.
        QTest::keyClicks(field, QStringLiteral("5"));
        QTest::keySequence(field, QKeySequence::Undo);
        QCOMPARE(field->text(), QString());
    }

private:
    std::unique_ptr<Form1> m_form;
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installItalianTranslations(app);
    HeldKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "held_keys_test.moc"
