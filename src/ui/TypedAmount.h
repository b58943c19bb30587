#pragma once
// An amount a clerk typed into a text box, read by the program's number settings: the thousands
// separator left out, the decimal separator taken; empty is 0. Text that is no amount is refused
// with "%s is not a valid value!" naming what was typed.

#include "rtl/Currency.h"

#include <QtCore/QString>

Currency ParseTypedAmount(const QString& text);
