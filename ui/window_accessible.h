#pragma once

#include <QAccessibleWidget>
#include <QList>

// What screen readers see of the window (a frame): its controls in the order a reader meets
// them (controls::READING_ORDER), not in the order it creates and paints them; any other child
// after them, in the children's order.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // The children's interfaces, in reading order.
    QList<QAccessibleInterface*> orderedChildren() const;
};
