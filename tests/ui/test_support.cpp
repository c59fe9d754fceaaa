/*
 * Support for the window's tests in three separate parts: a timer-driven guard against modal
 * boxes, colour measurements, and lookups in a JSON description. The lookups all go through
 * windowDescription(), which parses the embedded text on first use and keeps the result. An
 * undescribed control or colour aborts the test program, whereas a missing message comes back as
 * an empty string.
 */
#include "test_support.h"

#include "window_texts.h"

#include <QApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

ModalWatchdog::ModalWatchdog(QObject* parent) : QObject(parent)
{
    // A box opened with exec() blocks its caller but runs an event loop of its own, so this timer
    // keeps firing and check() can still end the box.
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
    const auto* box = qobject_cast<QMessageBox*>(modal);
    // The text is read before close(), which may delete the box. Any other modal widget is
    // recorded by its object name, even an empty one, so the list still grows.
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
    // White has luminance 1 and black 0, which gives 1.05 / 0.05 = 21. Taking the maximum and
    // minimum makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor shownBackground(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A window ends the climb even if it does not fill its background itself. A null widget
        // gives an invalid colour.
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return {};
}

const QJsonObject& windowDescription()
{
    static const QJsonObject description = [] {
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray(window_texts::DESCRIPTION), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            qFatal("tests/window.json: %s", qPrintable(error.errorString()));
        return document.object();
    }();
    return description;
}

QJsonArray describedControls()
{
    return windowDescription()[QLatin1String("controls")].toArray();
}

QJsonObject describedControl(const QString& name)
{
    for (const QJsonValue& control : describedControls()) {
        if (control[QLatin1String("name")].toString() == name)
            return control.toObject();
    }
    qFatal("tests/window.json describes no control %s", qPrintable(name));
    return {};
}

QRect describedPlace(const QJsonValue& place)
{
    const QJsonArray p = place.toArray();
    return {p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()};
}

QColor describedColour(const QString& name)
{
    const QJsonArray rgb = windowDescription()[QLatin1String("colours")][name].toArray();
    if (rgb.size() != 3)
        qFatal("tests/window.json names no colour %s", qPrintable(name));
    return {rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()};
}

QString describedCaption(const QString& name)
{
    return describedControl(name)[QLatin1String("caption")].toString();
}

QString fieldMessage(int field, const char* key)
{
    return windowDescription()[QLatin1String("fieldChecks")][field][QLatin1String(key)].toString();
}

QString describedMessage(const char* key)
{
    return windowDescription()[QLatin1String("messages")][QLatin1String(key)].toString();
}
