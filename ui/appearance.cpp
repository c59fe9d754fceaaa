#include "appearance.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cmath>

namespace appearance {
namespace {

constexpr double SMALL_POINTS = 8.25;
constexpr double TITLE_POINTS = 9.75;
constexpr const char* SYMBOL_FAMILY = "Symbol";

// How a face that stands in for SANS_FAMILY is fitted to the pixel grid. Windows' GDI fits
// outlines fully, across as well as up and down, and at the captions' 11 pixels that thins
// Liberation Sans Bold's stems to one pixel, as thin as the regular face's (Wine draws the
// captions so). Fitted up and down only, as fontconfig fits it on Debian, the bold face keeps its
// weight; on Windows the toolkit then draws it through DirectWrite. Elsewhere the desktop's
// setting stands.
#ifdef Q_OS_WIN
constexpr QFont::HintingPreference SUBSTITUTE_HINTING = QFont::PreferVerticalHinting;
#else
constexpr QFont::HintingPreference SUBSTITUTE_HINTING = QFont::PreferDefaultHinting;
#endif

// Whether a family of that very name is installed: no alias the system resolves it to counts, and
// no face is loaded to find out.
bool isInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Whether an installed family draws the captions at the sizes they ask for: any outline face does;
// a bitmap face only where it has those very sizes and the screen is not scaled.
bool comesAtCaptionSizes(const QString& family)
{
    if (QFontDatabase::isSmoothlyScalable(family))
        return true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->devicePixelRatio() != 1.0)
        return false;
    constexpr double TOLERANCE = 0.01;
    for (const double points : {SMALL_POINTS, TITLE_POINTS}) {
        QFont font(family);
        font.setPointSizeF(points);
        const QFontInfo info(font);
        if (info.family().compare(family, Qt::CaseInsensitive) != 0 ||
            std::abs(info.pointSizeF() - points) > TOLERANCE)
            return false;
    }
    return true;
}

// Whether family stands in for SANS_FAMILY: neither it nor its outline twin.
bool isSubstitute(const QString& family)
{
    return family.compare(QString::fromLatin1(SANS_FAMILY), Qt::CaseInsensitive) != 0 &&
           family.compare(QString::fromLatin1(SANS_OUTLINE_TWIN), Qt::CaseInsensitive) != 0;
}

QFont sansFont(double points, bool bold)
{
    QFont font(sansFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    if (isSubstitute(font.family()))
        font.setHintingPreference(SUBSTITUTE_HINTING);
    return font;
}

} // namespace

QString sansFamily()
{
    static const QString family = [] {
        QString wanted = QString::fromLatin1(SANS_FAMILY);
        if (isInstalled(wanted) && comesAtCaptionSizes(wanted))
            return wanted;
        QString twin = QString::fromLatin1(SANS_OUTLINE_TWIN);
        if (isInstalled(twin))
            return twin;
        // Substitutes the platform registered with the toolkit stand.
        QStringList substitutes = QFont::substitutes(wanted);
        if (substitutes.isEmpty()) {
            for (const char* name : SANS_SUBSTITUTES)
                substitutes << QString::fromLatin1(name);
        }
        for (const QString& name : substitutes) {
            if (isInstalled(name))
                return name;
        }
        // None of them: the face the system gives a sans-serif font.
        QFont font(wanted);
        font.setStyleHint(QFont::SansSerif);
        return QFontInfo(font).family();
    }();
    return family;
}

bool hasSymbolFace()
{
    static const bool found = [] {
        const QString family = QString::fromLatin1(SYMBOL_FAMILY);
        return isInstalled(family) &&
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

QPalette lightPalette()
{
    // Fusion's light colours. Every role of every group is set, so a widget given this palette
    // keeps it whole: nothing of the desktop theme's palette for that kind of widget shows
    // through, and its children inherit all of it.
    struct RoleColours
    {
        QPalette::ColorRole role;
        QRgb normal; // active and inactive
        QRgb disabled;
    };
    // clang-format off
    static constexpr std::array<RoleColours, 20> COLOURS{{
        {QPalette::WindowText,      0xff000000, 0xffbebebe},
        {QPalette::Button,          0xffefefef, 0xffefefef},
        {QPalette::Light,           0xffffffff, 0xffffffff},
        {QPalette::Midlight,        0xffcacaca, 0xffcacaca},
        {QPalette::Dark,            0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid,             0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text,            0xff000000, 0xffbebebe},
        {QPalette::BrightText,      0xffffffff, 0xffffffff},
        {QPalette::ButtonText,      0xff000000, 0xffbebebe},
        {QPalette::Base,            0xffffffff, 0xffefefef},
        {QPalette::Window,          0xffefefef, 0xffefefef},
        {QPalette::Shadow,          0xff767676, 0xffb1b1b1},
        {QPalette::Highlight,       0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link,            0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited,     0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase,   0xfff7f7f7, 0xfff7f7f7},
        {QPalette::ToolTipBase,     0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText,     0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    }};
    // clang-format on
    QPalette palette;
    for (const RoleColours& entry : COLOURS) {
        const QColor normal = QColor::fromRgba(entry.normal);
        palette.setColor(QPalette::Active, entry.role, normal);
        palette.setColor(QPalette::Inactive, entry.role, normal);
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.disabled));
    }
    return palette;
}

QPalette windowPalette()
{
    QPalette palette = lightPalette();
    palette.setColor(QPalette::Window, TEAL);
    return palette;
}

QPalette borderedPalette(QPalette palette)
{
    palette.setColor(QPalette::Light, BORDER_LIGHT);
    return palette;
}

namespace {

// Fills the band of width pixels just inside outer.
void fillBand(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    QPainterPath band;
    band.addRect(outer);
    band.addRect(outer.adjusted(width, width, -width, -width));
    painter.fillPath(band, colour); // odd-even: the band between the two rectangles
}

} // namespace

void paintFocusRing(QWidget* control)
{
    if (!control->hasFocus())
        return;
    QPainter painter(control);
    const QRect edge = control->rect();
    fillBand(painter, edge, FOCUS_RING_OUTER_WIDTH, FOCUS_RING_OUTER);
    const int inset = FOCUS_RING_OUTER_WIDTH;
    fillBand(painter, edge.adjusted(inset, inset, -inset, -inset), FOCUS_RING_INNER_WIDTH,
             FOCUS_RING_INNER);
}

} // namespace appearance
