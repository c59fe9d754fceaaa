#include "spoken_words.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace spoken {
namespace {

// The words of one language.
struct Words
{
    const char* minus;      // the sign of a negative number or exponent
    const char* plus;       // the sign of a positive exponent
    const char* powerOfTen; // between the mantissa and the exponent's sign
    const char* point;      // the point of an example number, always a point
    const char* letterE;    // the letter E of an example number
};

// UTF-8.
constexpr Words ITALIAN{"meno", "più", "per 10 alla", "punto", "E maiuscola"};
constexpr Words ENGLISH{"minus", "plus", "times 10 to the", "point", "E"};

const Words& wordsFor(const QLocale& locale)
{
    return locale.language() == QLocale::Italian ? ITALIAN : ENGLISH;
}

QString word(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The example numbers of the messages, as shown.
constexpr std::array<const char*, 3> EXAMPLES{"1.23", "1E-5", "5E3"};

// An example number in words: "1.23" "1 punto 23", "1E-5" "1 E maiuscola meno 5".
QString exampleWords(const QString& example, const Words& words)
{
    QString said;
    for (const QChar c : example) {
        if (c == u'.') {
            said += u' ' + word(words.point) + u' ';
        } else if (c == u'E') {
            said += u' ' + word(words.letterE) + u' ';
        } else if (c == u'-') {
            said += word(words.minus) + u' ';
        } else {
            said += c;
        }
    }
    return said.simplified();
}

} // namespace

QString resultWords(const QString& shown, const QLocale& locale)
{
    // A leading minus, the mantissa with its decimal mark, "E", the exponent's sign and digits.
    static const QRegularExpression RESULT(QStringLiteral("^(-?)(\\d+[.,]\\d+)E([-+])(\\d+)$"));
    const QRegularExpressionMatch parts = RESULT.match(shown);
    if (!parts.hasMatch())
        return shown;
    const Words& words = wordsFor(locale);
    QString said;
    if (!parts.captured(1).isEmpty())
        said += word(words.minus) + u' ';
    said += parts.captured(2) + u' ' + word(words.powerOfTen) + u' ';
    said += word(parts.captured(3) == QLatin1String("-") ? words.minus : words.plus) + u' ';
    said += QString::number(parts.captured(4).toInt()); // "02" is heard as "2"
    return said;
}

QString resultName(const QString& quantity, const QString& shown, const QString& unit,
                   const QLocale& locale)
{
    if (shown.isEmpty())
        return {};
    return quantity + u' ' + resultWords(shown, locale) + u' ' + unit;
}

QString messageWords(const QString& message, const QLocale& locale)
{
    QString said = message;
    for (const char* example : EXAMPLES) {
        const QString shown = QString::fromLatin1(example);
        said.replace(shown, exampleWords(shown, wordsFor(locale)));
    }
    return said;
}

} // namespace spoken
