// A reference for the tests under Wine: the unit caption "[W]" as the toolkit paints it in the
// "Symbol" face at 8.25 points, regular and bold, black on teal, left-aligned and centred
// up and down in a label of 22 × 22 pixels, each into a PNG file. Prints the family the toolkit
// gives for "Symbol" and whether that face has the symbol mapping, so that the test knows whether
// a Symbol face is there at all.
// Usage: symbol_caption REGULAR.png BOLD.png
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int SIDE = 22;
constexpr double POINTS = 8.25;

bool paint(bool bold, const QString& file)
{
    QFont font(QStringLiteral("Symbol"));
    font.setPointSizeF(POINTS);
    font.setBold(bold);
    QImage image(SIDE, SIDE, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 128));
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, SIDE, SIDE), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("[W]"));
    painter.end();
    return image.save(file, "PNG");
}

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: symbol_caption REGULAR.png BOLD.png\n", stderr);
        return 2;
    }
    const QString family = QFontInfo(QFont(QStringLiteral("Symbol"))).family();
    const bool symbol = QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
    std::printf("%s\t%d\n", family.toUtf8().constData(), symbol ? 1 : 0);
    return paint(false, args[1]) && paint(true, args[2]) ? 0 : 1;
}
