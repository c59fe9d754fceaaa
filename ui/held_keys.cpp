#include "held_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

// Drops the repeated presses of a held key (and the shortcut lookups they start) on the widgets
// it watches; their owner, it ends with it.
class HeldKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
            return static_cast<QKeyEvent*>(event)->isAutoRepeat();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreHeldKeys(QWidget* widget)
{
    auto* filter = new HeldKeyFilter(widget);
    widget->installEventFilter(filter);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}
