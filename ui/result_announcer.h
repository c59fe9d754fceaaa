#pragma once

#include <QWidget>

// Tells a screen reader of new results without showing anything: an empty widget of no size
// that screen readers see as a notification, shown anew with each text, which is what they
// present of a notification.
class ResultAnnouncer : public QWidget
{
    Q_OBJECT

public:
    explicit ResultAnnouncer(QWidget* parent = nullptr);

    // Has a screen reader say text now.
    void announce(const QString& text);
};
