#pragma once

#include <QString>

class QLocale;

// What a screen reader is given to say of numbers, in words where punctuation would carry the
// meaning. Speech dispatchers drop or rename punctuation by the listener's punctuation level
// (at "none" a minus or plus sign between a letter and a digit is dropped), so signs and units are
// written as words, which every level keeps; digits and the decimal mark stay as shown. The
// words are Italian where the locale's language is Italian, English elsewhere, the language a
// screen reader's voice takes from the same session.
namespace spoken {

// A result as shown in a result field ("159,15E-02", "-159,15E+01", "0"), in words:
// "159,15 per 10 alla meno 2" ("159.15 times 10 to the minus 2"). Any other text comes back as
// it is.
QString resultWords(const QString& shown, const QLocale& locale);

// What a result field is called while it shows a result: its quantity's letter, the result in
// words and the unit in words ("L 159,15 per 10 alla meno 2 microhenry"); nothing while it is
// empty.
QString resultName(const QString& quantity, const QString& shown, const QString& unit,
                   const QLocale& locale);

// A message as a voice should read it: each example number in it ("1.23", "1E-5", "5E3") in
// words ("1 punto 23", "1 E maiuscola meno 5", "5 E maiuscola 3"); the rest as it is.
QString messageWords(const QString& message, const QLocale& locale);

} // namespace spoken
