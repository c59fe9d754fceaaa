#include "form1.h"
#include "translations.h"
#include "version.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vendrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(build::VERSION));
    QApplication::setDesktopFileName(QString::fromLatin1(build::APP_ID));
    // The window is laid out to the pixel for this style's metrics and honours its fixed palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installItalianTranslations(app);

    Form1 window;
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
