#pragma once

#include <QLineEdit>

#include <memory>

class PasteSource;
class QMenu;

// An input field for text of any length. Its context menu keeps the window's light look under any
// desktop theme. A long text (LONG_TEXT characters or more) costs the toolkit a second or more to
// lay out and paint, so with one the field is kept from doing that needlessly: the caret holds
// still while it has the focus, and a long text pasted or dropped in is one replacement of the
// text rather than one undo step per character. Shift+F10 opens its context menu, as the Menu key
// does. The focus ring marks it while it has the focus.
class InputField : public QLineEdit
{
    Q_OBJECT

public:
    // From this many characters on, a text is long: the caret holds still while the field holding
    // it has the focus, and pasting or dropping it in is one replacement.
    static constexpr qsizetype LONG_TEXT = 100'000;

    explicit InputField(QWidget* parent = nullptr);

    // Has every field's "Paste" take its text from source from now on (null: the toolkit's
    // clipboard again, as by default). The program has one clipboard, so one source for all.
    static void setPasteSource(std::unique_ptr<PasteSource> source);

    // The context menu: the toolkit's editing commands in its own translated words, with the
    // window's light palette. The caller owns it.
    QMenu* createContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Holds the caret still while this field has the focus and a long text, and lets it blink
    // as the desktop says otherwise.
    void updateCaretBlink();
    // Every way text comes in (keys, menu, middle button, drag and drop) asks this first: puts a
    // long text in place of the selection, or at the caret, in one replacement, and gives true;
    // gives false, having done nothing, for a short one, which the toolkit's own paste or drop
    // then puts in.
    bool takeLongText(const QString& incoming);
    // The menu's "Paste": the paste source's text, or the toolkit's clipboard's without one.
    void pasteFromMenu();

    // Whether this field has set the application's caret to hold still.
    bool m_caretHeld = false;
};
