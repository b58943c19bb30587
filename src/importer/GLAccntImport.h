#pragma once
// The import of a chart of accounts: one source row becomes one new account of GLACCNT with
// its type, currency, parent and opening balance, saved through the chart's data module, so
// that the tree, the checks, the opening-balance voucher and the audit are the card's.
//
// Receivable, payable, inventory, fixed-asset and accumulated-depreciation accounts take their
// balances from the invoices, items and assets that make them up: a balance given for one is
// not taken, and the log says so in a line of its own (the account itself is imported).

#include "importer/ImportUnit.h"

#include <memory>

class TdmGLAccount;

class TGLAccntDataField {
public:
    TGLAccntDataField();
    TFieldPropInteger AccountType;
    TFieldPropString AccountNo;
    TFieldPropString AccountName;
    TFieldPropInteger Currency;
    TFieldPropCurrency OpeningBalance;
    TFieldPropDate AsOfBalance;
    TFieldPropString Notes;
    TFieldPropString ParentAccount;
};

class TGLAccntImport : public TImport {
public:
    TGLAccntImport();
    ~TGLAccntImport() override;

    TGLAccntDataField& Fields() { return *FFields; }
    void SetDefaultAccountType(int v) { FDefaultAccountType = v; }
    void SetDefaultCurrency(int v) { FDefaultCurrency = v; }
    void SetAccountTypeLookups(const TMapingList* list) { FAccountTypeLookups = list; }
    void SetCurrencyLookups(const TMapingList* list) { FCurrencyLookups = list; }
    // The account types whose balance is not taken from the file.
    static bool BalanceComesFromDetails(int type);

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportAccount"); }

private:
    void ReadRow();
    bool SaveRow();
    void UndoRow(TdmGLAccount& module);

    std::unique_ptr<TGLAccntDataField> FFields;
    int FDefaultAccountType = -1;
    int FDefaultCurrency = -1;
    const TMapingList* FAccountTypeLookups = nullptr;
    const TMapingList* FCurrencyLookups = nullptr;
};
