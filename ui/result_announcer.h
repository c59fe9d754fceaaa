#pragma once

#include <QWidget>

// Tells a screen reader of new results without showing anything. From Qt 6.8 on, an
// announcement from the window; before it, this empty widget of no size, which screen readers
// see as a notification and present each time it is shown anew.
class ResultAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget* parent = nullptr);

    // Has a screen reader say text now.
    void announce(const QString& text);
};
