#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// Closes any modal box that opens while it watches, and remembers what the box said, so that a
// test which opens one by mistake fails instead of hanging.
class ModalWatchdog : public QObject
{
public:
    explicit ModalWatchdog(QObject* parent = nullptr);

    // Texts of the boxes closed since the last call, emptied by the call.
    QStringList takeClosed();

private:
    void check();

    QTimer m_timer;
    QStringList m_closed;
};

// Contrast ratio of two colours as the web accessibility guidelines define it (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// The colour a widget's background shows: its own if it fills it, else its parent's.
QColor shownBackground(const QWidget* widget);
