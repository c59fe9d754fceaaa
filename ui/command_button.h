#pragma once

#include <QPushButton>

// A push button that is clicked by Enter as well as by Space while it has the focus, without
// being any window's default button, and marked by the focus ring while it has the focus.
class CommandButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
