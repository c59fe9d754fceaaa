#pragma once

#include <QLabel>

class QMenu;

// A result field: shows a text that the mouse can select and the context menu can copy, while
// the keyboard focus never lands on it.
class ResultLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ResultLabel(QWidget* parent = nullptr);

    // The context menu: "Copia" (the selection, or the whole result when nothing is selected)
    // and "Seleziona tutto", in the toolkit's own translated words. The caller owns it.
    QMenu* createContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
