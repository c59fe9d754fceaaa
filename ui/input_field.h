#pragma once

#include <QLineEdit>

// An input field whose context menu keeps the window's light look under any desktop theme.
class InputField : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
