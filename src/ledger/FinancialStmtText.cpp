#include "ledger/FinancialStmtText.h"

namespace FinancialStmtText {
constinit TResString TITLE{"FS_TITLE", "Title"};
constinit TResString FORMAT{"FS_FORMAT", "Format"};
constinit TResString LINE_HEADING{"FS_LINE_HEADING", "Line Heading"};
constinit TResString TYPE{"FS_TYPE", "Type"};
constinit TResString ACCOUNT{"FS_ACCOUNT", "Account"};
constinit TResString FROM{"FS_FROM", "From"};
constinit TResString TOTAL{"FS_TOTAL", "Total"};
constinit TResString NO_LONGER_EXISTS{"FS_NO_LONGER_EXISTS", "%s no longer exists"};
constinit TResString LAST_RECORD{"FS_LAST_RECORD", "It's the last record"};
constinit TResString DELETE_QUESTION{"FS_DELETE_QUESTION", "Do you wish to delete %s ?"};
constinit TResString USED_BY_OTHER{"FS_USED_BY_OTHER", "It has been used by another line(s)."};
constinit TResString COPY_QUESTION{"FS_COPY_QUESTION", "Do you wish to copy '%s'"};
constinit TResString CANNOT_BE_CHANGED{"FS_CANNOT_BE_CHANGED", "%s cannot be changed... "};
constinit TResString WANT_CONTINUE{"FS_WANT_CONTINUE", "Do you want to continue ?"};
constinit TResString BALANCE_SHEET{"FS_BALANCE_SHEET", "Balance Sheet"};
constinit TResString PROFIT_LOSS{"FS_PROFIT_LOSS", "Profit/Loss"};
constinit TResString STANDARD{"FS_STANDARD", "Standard"};
constinit TResString MOVE_UP_TIP{"FS_MOVE_UP_TIP", "Move selected line up"};
constinit TResString MOVE_DOWN_TIP{"FS_MOVE_DOWN_TIP", "Move selected line down"};
} // namespace FinancialStmtText
