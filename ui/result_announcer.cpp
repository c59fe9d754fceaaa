#include "result_announcer.h"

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
    // A screen reader speaks a notification when it comes to be shown.
    hide();
    show();
}
