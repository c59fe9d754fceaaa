/*
 * Loads each PNG icon and its XPM source, and compares them pixel by pixel at a whole-number
 * scale. Qt Test runs pixelsOfTheSource once for each row that pixelsOfTheSource_data adds,
 * fetching the columns by name. The first differing pixel ends that row with its position and both
 * colours.
 */
#include <QImage>
#include <QTest>

// The installed icons are the hand-drawn sources, pixel for pixel, the larger ones each source
// pixel made a whole square.
class IconTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pixelsOfTheSource_data()
    {
        QTest::addColumn<QString>("png");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("factor");
        // clang-format off
        QTest::newRow("16")  << "vendrel_16.png"  << "vendrel_16.xpm" << 1;
        QTest::newRow("32")  << "vendrel_32.png"  << "vendrel_32.xpm" << 1;
        // Drawn from the 16-pixel source, since 48 is not a whole multiple of 32.
        QTest::newRow("48")  << "vendrel_48.png"  << "vendrel_16.xpm" << 3;
        QTest::newRow("64")  << "vendrel_64.png"  << "vendrel_32.xpm" << 2;
        QTest::newRow("128") << "vendrel_128.png" << "vendrel_32.xpm" << 4;
        // clang-format on
    }

    void pixelsOfTheSource()
    {
        QFETCH(QString, png);
        QFETCH(QString, source);
        QFETCH(int, factor);
        const QString assets = QStringLiteral(VENDREL_ASSETS_DIR "/");
        // One common format for both, so that equal colours compare as equal 32-bit values.
        const QImage icon = QImage(assets + png).convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = QImage(assets + source).convertToFormat(QImage::Format_ARGB32);
        // Two images that failed to load would both have size 0 by 0 and pass without a pixel
        // compared.
        QVERIFY2(!drawn.isNull(), qPrintable(source));
        // Equal sizes also keep the divided coordinates below inside the source.
        QCOMPARE(icon.size(), drawn.size() * factor);
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                // Integer division maps a square to one source pixel: with factor 3, x from 3 to 5
                // gives 1.
                const QRgb want = drawn.pixel(x / factor, y / factor);
                const QRgb got = icon.pixel(x, y);
                // Where the source is transparent, only the transparency counts.
                const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
                QVERIFY2(same, qPrintable(QStringLiteral("%1 at %2,%3: #%4, source #%5")
                                              .arg(png)
                                              .arg(x)
                                              .arg(y)
                                              .arg(got, 8, 16, QChar(u'0'))
                                              .arg(want, 8, 16, QChar(u'0'))));
            }
        }
    }
};

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(IconTest)

#include "icon_test.moc"
