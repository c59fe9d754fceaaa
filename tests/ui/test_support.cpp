/*
 * Support for UI tests: a timer looks for an open modal widget every 200 ms, records its text and
 * closes it, while two free functions work out colour contrast and the background a widget shows.
 * Recorded texts pile up until takeClosed() takes them.
 */
#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

ModalWatchdog::ModalWatchdog(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatchdog::check);
    m_timer.start();
}

QStringList ModalWatchdog::takeClosed()
{
    return std::exchange(m_closed, {});
}

void ModalWatchdog::check()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    // A modal of another class is recorded by its object name, so even an unnamed one adds an
    // entry.
    const auto* box = qobject_cast<QMessageBox*>(modal);
    m_closed << (box ? box->text() : modal->objectName());
    modal->close();
}

namespace {
double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black and white give (1 + 0.05) / (0 + 0.05) = 21, in either order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor shownBackground(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return {};
}
