#pragma once

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QRect>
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

// The tests' own description of the window and the texts its user reads (tests/window.json).
const QJsonObject& windowDescription();

// Its controls, in the order the window creates them.
QJsonArray describedControls();

// The control of that object name, as described; fails the test that asks for an unknown one.
QJsonObject describedControl(const QString& name);

// A place of the description (left, top, width, height) as a rectangle.
QRect describedPlace(const QJsonValue& place);

// A colour of the description by its name ("teal", "white").
QColor describedColour(const QString& name);

// The caption of a control as described.
QString describedCaption(const QString& name);

// The messages of one field's checks as described: the field's row ("empty", "zero",
// "badCharacter", "outOfRange") by its place in the order of checking.
QString fieldMessage(int field, const char* key);

// One of the other messages of "Calcola" ("noNetwork", "oppositeSigns", "resultsOutOfRange").
QString describedMessage(const char* key);
