#include "input_field.h"

#include "appearance.h"
#include "paste_source.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>

#include <utility>

namespace {

// A blink period of -1 lets the toolkit take the desktop's again.
constexpr int DESKTOP_BLINK = -1;

QString clipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// Where the menu's "Paste" takes its text from (null: the toolkit's clipboard).
std::unique_ptr<PasteSource>& pasteSource()
{
    static std::unique_ptr<PasteSource> source;
    return source;
}

} // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &InputField::updateCaretBlink);
}

void InputField::setPasteSource(std::unique_ptr<PasteSource> source)
{
    pasteSource() = std::move(source);
}

QMenu* InputField::createContextMenu()
{
    const auto words = [](const char* text) {
        return QCoreApplication::translate("QLineEdit", text);
    };
    const auto withKeys = [&](const char* text, QKeySequence::StandardKey keys) {
        if (!QGuiApplication::styleHints()->showShortcutsInContextMenus())
            return words(text);
        return words(text) + u'\t' + QKeySequence(keys).toString(QKeySequence::NativeText);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();

    auto* menu = new QMenu(this);
    // A menu is a window of its own and would otherwise take the desktop theme's colours.
    menu->setPalette(appearance::lightPalette());
    menu->addAction(withKeys("&Undo", QKeySequence::Undo), this, &QLineEdit::undo)
        ->setEnabled(editable && isUndoAvailable());
    menu->addAction(withKeys("&Redo", QKeySequence::Redo), this, &QLineEdit::redo)
        ->setEnabled(editable && isRedoAvailable());
    menu->addSeparator();
    menu->addAction(withKeys("Cu&t", QKeySequence::Cut), this, &QLineEdit::cut)
        ->setEnabled(editable && selected);
    menu->addAction(withKeys("&Copy", QKeySequence::Copy), this, &QLineEdit::copy)
        ->setEnabled(selected);
    QAction* pasteAction = menu->addAction(withKeys("&Paste", QKeySequence::Paste), this,
                                           &InputField::pasteFromMenu);
    const bool pastable = pasteSource() ? pasteSource()->mayHaveText()
                                        : !clipboardText(QClipboard::Clipboard).isEmpty();
    pasteAction->setEnabled(editable && pastable);
    menu->addAction(words("Delete"), this, &QLineEdit::del)->setEnabled(editable && selected);
    menu->addSeparator();
    menu->addAction(withKeys("Select All", QKeySequence::SelectAll), this, &QLineEdit::selectAll)
        ->setEnabled(!text().isEmpty() && selectedText() != text());
    return menu;
}

void InputField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void InputField::dropEvent(QDropEvent* event)
{
    // Text dragged within the field is moved by the toolkit; text from elsewhere comes in here.
    if (!isReadOnly() && event->source() != this && event->mimeData()->hasText()) {
        const QString dropped = event->mimeData()->text();
        if (dropped.size() >= LONG_TEXT) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            takeLongText(dropped);
            setFocus(Qt::MouseFocusReason);
            event->acceptProposedAction();
            return;
        }
    }
    QLineEdit::dropEvent(event);
}

void InputField::focusInEvent(QFocusEvent* event)
{
    updateCaretBlink();
    QLineEdit::focusInEvent(event);
}

void InputField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_caretHeld) {
        QGuiApplication::styleHints()->setCursorFlashTime(DESKTOP_BLINK);
        m_caretHeld = false;
    }
}

void InputField::keyPressEvent(QKeyEvent* event)
{
    // Shift+F10 opens the context menu, as the Menu key does, at the caret.
    if (event->key() == Qt::Key_F10 &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        const QPoint at = cursorRect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        QCoreApplication::sendEvent(this, &menuEvent);
        event->accept();
        return;
    }
    if (event == QKeySequence::Paste && !isReadOnly() &&
        takeLongText(clipboardText(QClipboard::Clipboard))) {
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
    if (selectionPaste && takeLongText(clipboardText(QClipboard::Selection))) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    appearance::paintFocusRing(this);
}

void InputField::updateCaretBlink()
{
    if (!hasFocus())
        return;
    // The toolkit has one blink period for the whole application, which every caret follows: to
    // hold this field's caret still, the application's is held while this field has the focus.
    const bool hold = text().size() >= LONG_TEXT;
    if (hold == m_caretHeld)
        return;
    QGuiApplication::styleHints()->setCursorFlashTime(hold ? 0 : DESKTOP_BLINK);
    m_caretHeld = hold;
}

void InputField::pasteFromMenu()
{
    if (!pasteSource()) {
        if (!takeLongText(clipboardText(QClipboard::Clipboard)))
            QLineEdit::paste();
        return;
    }
    pasteSource()->readText(this, [this](const QString& text) {
        if (!isReadOnly() && !takeLongText(text))
            insert(text);
    });
}

bool InputField::takeLongText(const QString& incoming)
{
    if (incoming.size() < LONG_TEXT)
        return false;
    // One replacement of the whole text: the toolkit's paste would record an undo step for each
    // character, hundreds of megabytes for a long text, whose room the field keeps even once it
    // is emptied.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    const QString current = text();
    setText(current.left(start) + incoming + current.mid(end));
    setCursorPosition(int(start + incoming.size()));
    return true;
}
