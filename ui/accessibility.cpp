/*
 * Registers one factory with Qt's accessibility layer, which picks the interface for a widget by
 * its class name.
 */
#include "accessibility.h"

#include "input_field_accessible.h"
#include "window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QWidget>

#include <array>
#include <utility>

namespace {

// Class name and the role its widgets take.
constexpr std::array<std::pair<const char*, QAccessible::Role>, 2> ROLES{{
    {"PictureBox", QAccessible::Graphic},
    {"ResultAnnouncer", QAccessible::Notification},
}};

QAccessibleInterface* roleFactory(const QString& className, QObject* object)
{
    // The casts below are unchecked: this test covers those to QWidget, while the one to QLineEdit
    // relies on the class name alone.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("InputField"))
        return new InputFieldAccessible(static_cast<QLineEdit*>(object));
    if (className == QLatin1String("Form1"))
        return new WindowAccessible(static_cast<QWidget*>(object));
    for (const auto& [name, role] : ROLES) {
        if (className == QLatin1String(name))
            return new QAccessibleWidget(static_cast<QWidget*>(object), role);
    }
    // Null declines the class, so Qt goes on to other factories and then to the names of its base
    // classes.
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
}
