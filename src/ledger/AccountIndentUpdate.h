#pragma once
// The chart of accounts' tree upkeep: an account with transactions that is about to get its
// first sub-account moves to a unique sub-code with its history and its voucher lines, and a new
// account with the old code and the same master data, saved through the account module, becomes
// its parent.

#include "core/IndentUpdate.h"

class TIndentUpdateAccount : public TIndentUpdateRecode {
public:
    TIndentUpdateAccount();

    QString ConvertToParent(TIBSQL& q, const QString& code, const QString& excluded, bool commitFirst,
                            bool retaining) override;
};
