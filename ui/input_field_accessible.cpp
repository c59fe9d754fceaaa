/*
 * Presents a line edit to screen readers as editable text. The toolkit reaches the text and
 * editing calls through interface_cast, and the answers are read from the field at the time of the
 * call rather than from a copy. Offsets count UTF-16 units of the displayed text, and an offset of
 * -2 stands for the caret in the calls that pass it through resolved. Deletion and insertion both
 * end in replaceText, and offsetAtPoint tests its candidates against the boxes characterRect
 * measures.
 */
#include "input_field_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

InputFieldAccessible::InputFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* InputFieldAccessible::field() const
{
    // The cast holds because the constructor accepts only a QLineEdit and hands that same widget
    // to the base.
    return static_cast<QLineEdit*>(widget());
}

int InputFieldAccessible::resolved(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

void* InputFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller casts the void pointer straight back to the interface it asked for, so it must
    // point at that base subobject; a plain this could be a different address.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State InputFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    // Echo modes that show nothing count as password entry too, not just the masked one.
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    return state;
}

QString InputFieldAccessible::text(QAccessible::Text type) const
{
    // The displayed text, so a masked field gives its mask characters and not what was typed.
    if (type == QAccessible::Value)
        return field()->displayText();
    return QAccessibleWidget::text(type);
}

void InputFieldAccessible::setText(QAccessible::Text type, const QString& text)
{
    // QLineEdit::setText also works on a read-only field, so the check has to be made here.
    if (type == QAccessible::Value && !field()->isReadOnly()) {
        field()->setText(text);
    } else {
        QAccessibleWidget::setText(type, text);
    }
}

void InputFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; other indexes get the empty range 0, 0.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int InputFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void InputFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // With room for one selection only, adding one replaces the present one.
    setSelection(0, startOffset, endOffset);
}

void InputFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void InputFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The field wants a start and a length: 2 to 5 becomes start 2, length 3.
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int InputFieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void InputFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString InputFieldAccessible::text(int startOffset, int endOffset) const
{
    // Without this, text(3, 2) would ask mid for length -1, which means everything up to the end.
    if (startOffset > endOffset)
        return {};
    return field()->displayText().mid(startOffset, endOffset - startOffset);
}

QString InputFieldAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(resolved(offset), boundaryType, startOffset,
                                                      endOffset);
}

QString InputFieldAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(resolved(offset), boundaryType, startOffset,
                                                     endOffset);
}

QString InputFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    // Resolved before the test below, so that -2 with the caret at the end counts as the end too.
    const int at = resolved(offset);
    // The toolkit's own answer for a word or a sentence at the very end of the text never comes
    // (it loops forever): there it is the word or sentence that ends there.
    if (at == characterCount() && (boundaryType == QAccessible::WordBoundary ||
                                   boundaryType == QAccessible::SentenceBoundary)) {
        return QAccessibleTextInterface::textBeforeOffset(at, boundaryType, startOffset, endOffset);
    }
    return QAccessibleTextInterface::textAtOffset(at, boundaryType, startOffset, endOffset);
}

int InputFieldAccessible::characterCount() const
{
    return static_cast<int>(field()->displayText().size());
}

QRect InputFieldAccessible::characterRect(int offset) const
{
    // Measured from the caret, whose place the field tells, along the text as it is laid out.
    const QString shown = field()->displayText();
    // The place after the last character is a valid caret position but has no box.
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics = field()->fontMetrics();
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretAt = field()->cursorPosition();
    const int from = std::min(offset, caretAt);
    const int advance =
        metrics.horizontalAdvance(shown.mid(from, std::max(offset, caretAt) - from));
    // With the caret at 5, offset 2 lies the width of characters 2 to 4 to its left, and offset 7
    // the width of characters 5 and 6 to its right.
    const int x = caret.center().x() + (offset < caretAt ? -advance : advance);
    const QRect local(x, caret.top(), metrics.horizontalAdvance(shown.at(offset)), caret.height());
    return local.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int InputFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    // The character whose box holds the point, as a magnifier or mouse review asks for it; the
    // toolkit gives the caret place nearest to the point instead, which is the next character's
    // over the right half of a glyph. That place is one of the character's two edges.
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    const int nearest = field()->cursorPositionAt(local);
    // In the right half of character 3 the nearest place is 4, and 3 matches first; in the left
    // half it is 3, so 2 misses and 3 matches. At either end of the text the candidate outside it
    // gets an empty box and is skipped.
    for (const int offset : {nearest - 1, nearest}) {
        const QRect box = characterRect(offset);
        if (!box.isEmpty() && box.left() <= point.x() && point.x() <= box.right())
            return offset;
    }
    return -1;
}

void InputFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret is what scrolls the field. The start comes last so that it ends up in view;
    // the caret stays there and any selection is lost.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString InputFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run, with no attributes, over the whole text.
    const int count = characterCount();
    // In a text of 5 characters, offset 3 gives the run 0 to 5, while offset 5 gives the empty run
    // 5 to 5.
    const int at = resolved(offset);
    *startOffset = at >= 0 && at < count ? 0 : at;
    *endOffset = at >= 0 && at < count ? count : at;
    return {};
}

void InputFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void InputFieldAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void InputFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (field()->isReadOnly() || startOffset < 0 || startOffset > endOffset)
        return;
    // Built from the real text, since the displayed one may be masked. Replacing 1 to 3 of "12.5"
    // with "0" gives "105". Setting the whole text moves the caret to the end and drops the undo
    // history.
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}
