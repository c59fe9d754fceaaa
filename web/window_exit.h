#pragma once

#include <QObject>

class QWidget;

// Lets the keyboard leave the page's window: Tab on the window's last control and Shift+Tab on
// its first give the page's focus to the page's next or previous control (index.html's
// vendrelLeaveWindow), where the toolkit would go round inside the window. The first is the
// control the window gives the focus to first, the last the one Tab reaches just before it. The
// window's other keys, and those of a message box, stay with the toolkit.
class WindowExit : public QObject
{
    Q_OBJECT

public:
    // Watches the keys of window's controls, first the first of them; installed on the
    // application.
    WindowExit(QWidget* window, QWidget* first, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window = nullptr;
    QWidget* m_first = nullptr;
};
