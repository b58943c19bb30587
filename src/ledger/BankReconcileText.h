#pragma once
// Messages and captions of the bank reconciliation (their English defaults).

#include "rtl/ResString.h"

namespace BankReconcileText {
extern TResString NOT_CLEARED;
extern TResString BALANCE_DIFFERENT;
extern TResString CLEARED_ELSEWHERE;
extern TResString CLEAR;
extern TResString UNCLEAR;
extern TResString CLEAR_ALL;
extern TResString UNCLEAR_ALL;
} // namespace BankReconcileText
