#include "toolkit_messages.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace {

// The handler that was in place before: it writes whatever this filter lets through.
QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

// From Qt 6.8 on, the AT-SPI bridge warns each time a screen reader asks about an accessible
// object that no longer exists, such as a control of a message box that has closed: the toolkit
// then answers the screen reader with an error, which is the right answer, and the warning is
// written hundreds of times a run. Only that warning of that category is dropped.
bool isStaleAccessibleWarning(QtMsgType type, const QMessageLogContext& context,
                              const QString& message)
{
    return type == QtWarningMsg && context.category != nullptr &&
           QByteArrayView(context.category) == QByteArrayView("qt.accessibility.atspi") &&
           message.startsWith(QLatin1String("Could not find accessible on path:"));
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isStaleAccessibleWarning(type, context, message))
        return;
    previousHandler()(type, context, message);
}

} // namespace

void quietHarmlessToolkitWarnings()
{
    static const bool installed = [] {
        previousHandler() = qInstallMessageHandler(filterMessage);
        return true;
    }();
    (void)installed;
}
