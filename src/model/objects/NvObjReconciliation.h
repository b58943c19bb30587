/*
 * Declares the reconciliation object, which pairs an account lookup with one date and two balances
 * and overrides both setup hooks.
 */
#pragma once
// Bank reconciliations of a cash or bank account.

#include "model/table/NvCustomObject.h"

class TNvObjReconciliation : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjReconciliation)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvLUSimpleGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvDateProperty LastPostedDate{this, "LastPostedDate"};
    // The statement's balance and the book's balance stay separate properties; nothing here stores
    // their difference.
    TNvCurrencyProperty LastBankBalance{this, "LastBankBalance"};
    TNvCurrencyProperty BankBookBalance{this, "BankBookBalance"};
    void DefineFields() override;
    void DefineXML() override;
};
