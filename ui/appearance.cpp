#include "appearance.h"

#include <QFontDatabase>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace appearance {
namespace {

constexpr double SMALL_POINTS = 8.25;
constexpr double TITLE_POINTS = 9.75;
constexpr const char* SYMBOL_FAMILY = "Symbol";

QFont sansFont(double points, bool bold)
{
    QFont font(QString::fromLatin1(SANS_FAMILY));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void installFontSubstitutes()
{
    // Substitutes are only tried when the family itself is missing, so there is no need to list
    // every installed family (slow) to find out. Substitutes the system already set stand.
    const QString family = QString::fromLatin1(SANS_FAMILY);
    if (!QFont::substitutes(family).isEmpty())
        return;
    QStringList substitutes;
    for (const char* name : SANS_SUBSTITUTES)
        substitutes << QString::fromLatin1(name);
    QFont::insertSubstitutions(family, substitutes);
}

bool hasSymbolFace()
{
    static const bool found = [] {
        const QString family = QString::fromLatin1(SYMBOL_FAMILY);
        return QFontDatabase::hasFamily(family) &&
               QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
    }();
    return found;
}

QFont fontFor(controls::Face face)
{
    switch (face) {
    case controls::Face::Bold10:
        return sansFont(TITLE_POINTS, true);
    case controls::Face::Symbol8:
        if (hasSymbolFace()) {
            QFont font(QString::fromLatin1(SYMBOL_FAMILY));
            font.setPointSizeF(SMALL_POINTS);
            font.setBold(true);
            return font;
        }
        return sansFont(SMALL_POINTS, true);
    case controls::Face::Plain8:
    case controls::Face::None:
        return sansFont(SMALL_POINTS, false);
    case controls::Face::Bold8:
        break;
    }
    return sansFont(SMALL_POINTS, true);
}

QPalette windowPalette()
{
    // Fusion's own palette is light whatever the desktop's colour scheme is.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    palette.setColor(QPalette::Window, TEAL);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

} // namespace appearance
