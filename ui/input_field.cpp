#include "input_field.h"

#include "appearance.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

namespace {

// The desktop's blink period, taken before any field changes it.
int desktopFlashTime()
{
    static const int flashTime = QApplication::cursorFlashTime();
    return flashTime;
}

} // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent)
{
    desktopFlashTime();
    connect(this, &QLineEdit::textChanged, this, &InputField::updateCaretBlink);
}

void InputField::contextMenuEvent(QContextMenuEvent* event)
{
    // The toolkit's own menu (undo, cut, copy, paste, ...), only with the fixed palette: a menu is
    // a window of its own and would otherwise take the desktop theme's colours.
    QMenu* menu = createStandardContextMenu();
    menu->setPalette(appearance::lightPalette());
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, this, nullptr);
        connect(paste, &QAction::triggered, this, [this] {
            if (!pasteLongText(QClipboard::Clipboard))
                QLineEdit::paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void InputField::focusInEvent(QFocusEvent* event)
{
    updateCaretBlink();
    QLineEdit::focusInEvent(event);
}

void InputField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (QApplication::cursorFlashTime() == 0 && desktopFlashTime() != 0)
        QApplication::setCursorFlashTime(desktopFlashTime());
}

void InputField::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Paste && !isReadOnly() && pasteLongText(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the primary selection, where the system has one.
    const bool selectionPaste = event->button() == Qt::MiddleButton && !isReadOnly() &&
                                QGuiApplication::clipboard()->supportsSelection();
    if (selectionPaste && pasteLongText(QClipboard::Selection)) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::updateCaretBlink()
{
    if (!hasFocus())
        return;
    const int wanted = text().size() >= STEADY_CARET_LENGTH ? 0 : desktopFlashTime();
    if (QApplication::cursorFlashTime() != wanted)
        QApplication::setCursorFlashTime(wanted);
}

bool InputField::pasteLongText(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.size() < STEADY_CARET_LENGTH)
        return false;
    // One replacement of the whole text: the toolkit's paste would record an undo step for each
    // character, hundreds of megabytes for a long text, whose room the field keeps even once it
    // is emptied.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const QString current = text();
    setText(current.left(start) + pasted + current.mid(end));
    setCursorPosition(int(start + pasted.size()));
    return true;
}
