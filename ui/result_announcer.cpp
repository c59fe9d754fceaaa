#include "result_announcer.h"

#include <QAccessible>

ResultAnnouncer::ResultAnnouncer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("resultAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ResultAnnouncer::announce(const QString& text)
{
    setAccessibleName(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Spoken as it is, with no role word before it.
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    // A screen reader speaks a notification when it comes to be shown.
    hide();
    show();
#endif
}
