#pragma once
// The query objects of the financial statements and the ledger history: each describes one
// selectable procedure of the company database for the report generator (its name, its key
// column and the columns a report may show, with their captions, widths, print scripts, value
// lists and drill lines). The generator finds them in the object registry by the procedure's name.

#include "model/table/NvCustomObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"

// FS_MAIN(layout): the printable rows of a statement layout. Descriptions print bold on headings,
// totals and parent accounts and move right by the line's level and the account's own level.
class TNvObjFS_Main : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFS_Main)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty LineNo{this, "LineNo"};
    TNvVarchar10Property LineType{this, "LineType"};
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvVarchar120Property Description{this, "Description"};
    TNvIntegerProperty NType{this, "NType"};
    TNvIntegerProperty TotalType{this, "TotalType"};
    void DefineFields() override;
};

// GET_FS_BALANCE(account, from, to, line, budget, department, project, company): one statement
// row's amount. Headings print no amount, parent accounts only with totals on parents, totals
// with a rule above and, when asked, one column to the right; an account amount opens the ledger
// detail (balance-sheet accounts) or the ledger history (profit-and-loss accounts).
class TNvObjGet_FS_Balance : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_FS_Balance)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Balance{this, "Balance"};
    TNvCurrencyProperty BudgetBalance{this, "BudgetBalance"};
    void DefineFields() override;

protected:
    // The shift of total amounts one column to the right, appended to the balance's script.
    virtual void AddTotalShiftScript();
};

// GET_FS_CALCOF(line, amount, base): the variance against the base and the amount as a share of
// it; the shares print empty when the base is 0.
class TNvObjGet_FS_CalcOf : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_FS_CalcOf)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Variance{this, "Variance"};
    TNvCurrencyProperty PercentVariance{this, "PercentVariance"};
    TNvCurrencyProperty Devided{this, "Devided"};
    TNvCurrencyProperty PercentDevided{this, "PercentDevided"};
    void DefineFields() override;
};

// GET_SOURCENO(ledger row ...): the source document of a ledger row, its amounts and person; the
// number, amounts and names open the source transaction.
class TNvObjGet_SourceNo : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SourceNo)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar40Property SourceNo{this, "SourceNo"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvCurrencyProperty BDebit{this, "BDebit"};
    TNvCurrencyProperty BCredit{this, "BCredit"};
    TNvCurrencyProperty PDebit{this, "PDebit"};
    TNvCurrencyProperty PCredit{this, "PCredit"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvIntegerProperty BaseCurr{this, "BaseCurr"};
    TNvVarchar40Property InvoiceNo{this, "InvoiceNo"};
    TNvVarchar30Property PersonNo{this, "PersonNo"};
    TNvVarchar125Property Name{this, "Name"};
    TNvIntegerProperty PersonId{this, "PersonId"};
    TNvCurrencyProperty HistoryAmount{this, "HistoryAmount"};
    TNvCurrencyProperty HistoryAmountNormaly{this, "HistoryAmountNormaly"};
    TNvVarchar30Property SourceType{this, "SourceType"};
    TNvVarchar2000Property TxDescription{this, "TxDescription"};
    void DefineFields() override;
};

// The source kinds of the ledger history and their names, in the same order.
QStringList FinancialSourceCodes();
QStringList FinancialSourceTexts();

// Adds the classes to the object registry.
void RegisterFinancialReportObjects();
