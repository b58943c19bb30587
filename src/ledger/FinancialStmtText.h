#pragma once
// Messages and captions of the custom financial statements (their English defaults).

#include "rtl/ResString.h"

namespace FinancialStmtText {
extern TResString TITLE;
extern TResString FORMAT;
extern TResString LINE_HEADING;
extern TResString TYPE;
extern TResString ACCOUNT;
extern TResString FROM;
extern TResString TOTAL;
extern TResString NO_LONGER_EXISTS;
extern TResString LAST_RECORD;
extern TResString DELETE_QUESTION;
extern TResString USED_BY_OTHER;
extern TResString COPY_QUESTION;
extern TResString CANNOT_BE_CHANGED;
extern TResString WANT_CONTINUE;
extern TResString BALANCE_SHEET;
extern TResString PROFIT_LOSS;
extern TResString STANDARD;
extern TResString MOVE_UP_TIP;
extern TResString MOVE_DOWN_TIP;
} // namespace FinancialStmtText
