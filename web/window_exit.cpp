/*
 * Hands keyboard focus from the window to the page around it by catching Tab at either end of the
 * focus chain. The filter discards other events, lists the stops afresh on each Tab, and consumes
 * the key only once the page's function has been called. If that function is absent, the toolkit
 * handles the key as usual.
 */
#include "window_exit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QWidget>

#include <emscripten/val.h>

#include <string>

namespace {

// The controls of first's window that Tab stops at, in the order it visits them from first.
QList<QWidget*> tabStops(QWidget* first)
{
    // Added unchecked, so the list is never empty and the caller's first() and last() are valid.
    QList<QWidget*> stops{first};
    for (QWidget* w = first->nextInFocusChain(); w != nullptr && w != first;
         w = w->nextInFocusChain()) {
        if (w->window() == first->window() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
            w->isVisible() && w->isEnabled())
            stops.append(w);
    }
    return stops;
}

// Asks the page to move its focus out of the window, forward or back.
bool leaveWindow(bool forward)
{
    const emscripten::val leave = emscripten::val::global("vendrelLeaveWindow");
    if (leave.typeOf().as<std::string>() != "function")
        return false;
    leave(forward);
    return true;
}

} // namespace

WindowExit::WindowExit(QWidget* window, QWidget* first, QObject* parent)
    : QObject(parent), m_window(window), m_first(first)
{
}

bool WindowExit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    QWidget* const focus = QApplication::focusWidget();
    // An application-wide filter can see one press for several objects; only its delivery to the
    // focused widget counts.
    if (watched != focus || focus == nullptr || focus->window() != m_window)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers others =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    const bool forward = key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) == 0;
    // Qt usually reports Shift+Tab as Key_Backtab, but both forms are accepted.
    const bool back = key->key() == Qt::Key_Backtab ||
                      (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0);
    if (!forward && !back)
        return false;
    const QList<QWidget*> stops = tabStops(m_first);
    if (focus != (forward ? stops.last() : stops.first()))
        return false;
    return leaveWindow(forward);
}
