#pragma once
// Amounts in English and Indonesian words for printed forms and reports, and the month texts
// of the report functions.

#include "rtl/Currency.h"

#include <QtCore/QString>

// English words ("One thousand and 5/100"; empty for zero).
QString AmountToWordsEn(Currency amount);
// Indonesian words ("Seribu koma nol lima"; "Nol" for zero).
QString AmountToWordsId(Currency amount);
QString AmountToWords(bool indonesian, Currency amount);

QString ThreeDigitsToWordsEn(const QString& digits);
QString TwoDigitsToWordsEn(const QString& digits);
// inThousands: the group of thousands, where 001 is spelled "se" (joined to "ribu").
QString ThreeDigitsToWordsId(const QString& digits, bool inThousands);
QString TwoDigitsToWordsId(const QString& digits);

// The helper object through which the report functions reach the month and language texts.
class TNvFuncLib {
public:
    // 0 English, 1 Indonesian; any other code means the user's language setting.
    int ResolveReportLanguage(int code) const;
    QString AmountToWordsByLanguage(int code, Currency amount) const;
    // "", "m", "mm", "mmm" or "mmmm" by the count of 'm' in the format.
    QString GetMonthPattern(const QString& format) const;
    QString FormatMonthByPattern(int month, const QString& format, int code) const;
};

int ResolveReportLanguage(const TNvFuncLib& helper, int code);
QString AmountToWordsByLanguage(const TNvFuncLib& helper, int code, Currency amount);
QString GetMonthPattern(const TNvFuncLib& helper, const QString& format);
QString FormatMonthByPattern(const TNvFuncLib& helper, int month, const QString& format, int code);
// The full month name in English (0) or Indonesian (1); empty for another code or month.
QString GetMonthNameByLanguage(int month, int code);
// Two digits with a leading zero.
QString GetTwoDigitMonth(int month);
