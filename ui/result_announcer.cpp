#include "result_announcer.h"

#include <QAccessible>
#include <QLabel>

ResultAnnouncer::ResultAnnouncer(QWidget* parent) : QWidget(parent), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("resultAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    m_text->setGeometry(0, 0, 1, 1);
    hide();
}

void ResultAnnouncer::announce(const QString& text)
{
    m_text->setText(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Spoken as it is, with no role word before it.
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    // A screen reader presents a notification when it comes to be shown.
    hide();
    show();
#endif
}

void ResultAnnouncer::clear()
{
    m_text->setText(QString()); // told to screen readers, unlike QLabel::clear()
}
