#pragma once

#include <QLabel>

class QMenu;

// A result field: shows a text that the mouse can select and the context menu can copy, while
// the keyboard focus never lands on it. Screen readers hear it by a name that says which quantity
// it holds, the result in words and its unit (spoken::resultName): its shown text alone, read
// aloud, loses the exponent's sign at some punctuation levels and says no unit.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResultLabel(QWidget* parent = nullptr);

    // The quantity's letter ("L") and its unit in words ("microhenry"), for the name.
    void setQuantity(const QString& quantity, const QString& unit);
    // Shows shown (empty: nothing) and names the field after it.
    void setResult(const QString& shown);

    // The context menu: "Copia" (the selection, or the whole result when nothing is selected)
    // and "Seleziona tutto", in the toolkit's own translated words. The caller owns it.
    QMenu* createContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_quantity;
    QString m_unit;
};
