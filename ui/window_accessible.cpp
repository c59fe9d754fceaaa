/*
 * Sorts the toolkit's own list of the window's accessible children into reading order and answers
 * from the result. child() and indexOfChild() each rebuild that list through orderedChildren(), so
 * their positions agree and nothing goes stale between calls.
 */
#include "window_accessible.h"

#include "control_table.h"

#include <QObject>

#include <algorithm>
#include <iterator>

WindowAccessible::WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
{
}

QList<QAccessibleInterface*> WindowAccessible::orderedChildren() const
{
    QList<QAccessibleInterface*> children;
    const int count = QAccessibleWidget::childCount();
    children.reserve(count);
    for (int k = 0; k < count; ++k) {
        // Null interfaces are left out, since rank dereferences each entry.
        if (QAccessibleInterface* child = QAccessibleWidget::child(k))
            children.append(child);
    }
    const auto rank = [](const QAccessibleInterface* child) {
        const QObject* object = child->object();
        const QString name = object != nullptr ? object->objectName() : QString();
        const auto& order = controls::READING_ORDER;
        const auto* const found =
            std::find_if(order.begin(), order.end(),
                         [&name](const char* wanted) { return name == QLatin1String(wanted); });
        // A name not in the table ranks as the table's size, after the listed ones: with 5
        // entries, the third ranks 2, an unlisted one 5.
        return std::distance(order.begin(), found);
    };
    // Stable, because unlisted children share one rank and must keep the base class's order.
    std::stable_sort(children.begin(), children.end(),
                     [&rank](const QAccessibleInterface* a, const QAccessibleInterface* b) {
                         return rank(a) < rank(b);
                     });
    return children;
}

int WindowAccessible::childCount() const
{
    return QAccessibleWidget::childCount();
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    const QList<QAccessibleInterface*> children = orderedChildren();
    return index >= 0 && index < children.size() ? children.at(index) : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Gives -1 for an interface not in the list.
    return static_cast<int>(orderedChildren().indexOf(child));
}
