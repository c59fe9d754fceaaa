#include "form1.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vendrel"));
    QApplication::setDesktopFileName(QStringLiteral("vendrel"));
    // The window is laid out to the pixel for this style's metrics and honours its fixed palette.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    installItalianTranslations(app);

    Form1 window;
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
