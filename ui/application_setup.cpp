#include "application_setup.h"

#include "toolkit_messages.h"
#include "translations.h"
#include "version.h"

#include <QApplication>
#include <QStyleFactory>

void setUpApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("vendrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(build::VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(build::APP_ID));
    // The window is laid out to the pixel for this style's metrics, whatever the desktop's
    // default style is.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installItalianTranslations(app);
    quietHarmlessToolkitWarnings();
}
