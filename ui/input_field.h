#pragma once

#include <QClipboard>
#include <QLineEdit>

// An input field for text of any length. Its context menu keeps the window's light look under any
// desktop theme. A long text (STEADY_CARET_LENGTH characters or more) costs the toolkit a second
// or more to lay out and paint, so with one the field is kept from doing that needlessly: the
// caret holds still while it has the focus, and a long paste is one replacement of the text
// rather than one undo step per character.
class InputField : public QLineEdit
{
    Q_OBJECT

public:
    // From this many characters on, a text counts as long.
    static constexpr qsizetype STEADY_CARET_LENGTH = 100'000;

    explicit InputField(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Sets the application's caret blink for this field's focus and length.
    void updateCaretBlink();
    // Pastes the clipboard's text in place of the selection when it is long; gives false, having
    // done nothing, when it is not (the toolkit's own paste then serves).
    bool pasteLongText(QClipboard::Mode mode);
};
