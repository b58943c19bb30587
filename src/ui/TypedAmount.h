#pragma once
// An amount a clerk typed into a text box, read by the program's number settings: the thousands
// separator left out, the decimal separator taken; empty is 0. Text that is no amount is refused
// with "%s is not a valid value!" naming what was typed, a number finer than the four decimals an
// amount keeps with MSG_TOOMANYDECIMALS (it is never rounded away without a word).

#include "rtl/Currency.h"

#include <QtCore/QString>

Currency ParseTypedAmount(const QString& text);
// The same reading without the refusal: false when the text is no amount; tooFine tells a
// number that has more than four decimals.
bool TryParseTypedAmount(const QString& text, Currency& out, bool& tooFine);
