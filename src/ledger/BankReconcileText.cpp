#include "ledger/BankReconcileText.h"

namespace BankReconcileText {
constinit TResString NOT_CLEARED{"BRC_NOT_CLEARED", "Details has not been clear yet, Continue ? !"};
constinit TResString BALANCE_DIFFERENT{"BRC_BALANCE_DIFFERENT", "Bank statement balance and bank book balance is different,\rDo you wish to save and recheck transactions latter ?"};
constinit TResString CLEARED_ELSEWHERE{"BRC_CLEARED_ELSEWHERE", "%s has been cleared in another reconciliation meanwhile."};
constinit TResString CLEAR{"BRC_CLEAR", "&Clear"};
constinit TResString UNCLEAR{"BRC_UNCLEAR", "Un&Clear"};
constinit TResString CLEAR_ALL{"BRC_CLEAR_ALL", "Clear &All"};
constinit TResString UNCLEAR_ALL{"BRC_UNCLEAR_ALL", "UnClear &All"};
} // namespace BankReconcileText
