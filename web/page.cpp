/*
 * Links the program to its web page: fonts and translations come from embedded resources, and the
 * end is reported through a JavaScript global function.
 */
#include "page.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTranslator>

#include <emscripten/val.h>

#include <string>

namespace page {

void addEmbeddedFaces()
{
    for (const char* face :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
}

void installEmbeddedTranslations(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/translations/qtbase_it.qm")))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

void tellEnded()
{
    // index.html defines it; a page without it keeps what it shows.
    const emscripten::val ended = emscripten::val::global("vendrelEnded");
    // A global the page lacks reads as undefined, whose typeof is "undefined", so nothing is
    // called.
    if (ended.typeOf().as<std::string>() == "function")
        ended();
}

} // namespace page
