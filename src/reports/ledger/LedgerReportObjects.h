#pragma once
// The query objects of the ledger reports: each describes one selectable procedure of the
// company database for the report generator (its name, its key column and the columns a report
// may show, with their captions, widths, value lists and drill lines). The generator finds them
// in the object registry by the procedure's name.

#include "model/table/NvCustomObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"

// VIEW_TRIALBALANCE(account, from, to): opening, movement and ending balance of an account, each
// as a debit and a credit; the opening and movement amounts of a detail account open its ledger
// detail.
class TNvObjView_TrialBalance : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_TrialBalance)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property AccNo{this, "AccNo"};
    TNvVarchar60Property AccName{this, "AccName"};
    TNvCurrencyProperty BaseDebet{this, "BaseDebet"};
    TNvCurrencyProperty BaseKredit{this, "BaseKredit"};
    TNvCurrencyProperty AccDebet{this, "AccDebet"};
    TNvCurrencyProperty AccKredit{this, "AccKredit"};
    TNvCurrencyProperty JmlDebet{this, "JmlDebet"};
    TNvCurrencyProperty JmlKredit{this, "JmlKredit"};
    void DefineFields() override;
};

// VIEW_TRIALBALANCE_CLASSIC(account, as of, today): an account's balance at a date as a debit or
// a credit, and the balance itself.
class TNvObjView_TrialBalance_Classic : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_TrialBalance_Classic)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DebitTribal{this, "DebitTribal"};
    TNvCurrencyProperty KreditTribal{this, "KreditTribal"};
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// GLACCOUNT_INDENTED_VER3(account): the key that sorts every account after its parent.
class TNvObjGLACCOUNT_INDENTED_VER3 : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGLACCOUNT_INDENTED_VER3)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar256Property Account_Indent{this, "Account_Indent"};
    void DefineFields() override;
};

// LOOKUP_GLDETIL(account, from, to[, company]): the ledger lines of an account with its beginning
// balance, of one company of a consolidation when given; a line opens the document it came from.
class TNvObjLookup_GLDetail : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjLookup_GLDetail)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar40Property SourceNo{this, "SourceNo"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvCurrencyProperty BDebit{this, "BDebit"};
    TNvCurrencyProperty BCredit{this, "BCredit"};
    TNvCurrencyProperty PDebit{this, "PDebit"};
    TNvCurrencyProperty PCredit{this, "PCredit"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvVarchar2Property Source{this, "Source"};
    TNvVarchar40Property InvoiceNo{this, "InvoiceNo"};
    TNvCurrencyProperty BegBal{this, "BegBal"};
    TNvVarchar2Property Status_BegBal{this, "Status_BegBal"};
    TNvLUPersonDataProperty PersonID{this, "PersonID"};
    TNvLUSimpleDepartmentProperty DeptId{this, "DeptId"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvVarchar5Property SourceTrans{this, "SourceTrans"};
    TNvVarchar2000Property TxDescription{this, "TxDescription"};
    void DefineFields() override;
};

// BLANKSTRINGFIELD: one empty text cell for every row, filled by the report's scripts.
class TNvObjBlankStringField : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjBlankStringField)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar60Property StringField{this, "StringField"};
    TNvIntegerProperty PKField{this, "PKField"};
    void DefineFields() override;
};

// GET_CHANGESALDO(account, from, to, 1): an account's beginning balance, debits, credits, net
// change and ending balance over a period; each amount opens the account's ledger detail.
class TNvObjGet_ChangeSaldo : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ChangeSaldo)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty ChangeDebit{this, "ChangeDebit"};
    TNvCurrencyProperty ChangeKredit{this, "ChangeKredit"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvCurrencyProperty BegBal{this, "BegBal"};
    TNvCurrencyProperty EndBal{this, "EndBal"};
    TNvCurrencyProperty NetChange{this, "NetChange"};
    void DefineFields() override;
};

// GET_PROPERTYOFTIME(date, from, to): the calendar labels of a date (day, week, month, quarter,
// year, and month and quarter alone), each ordered by its numbers, never by its text.
class TNvObjGet_PropertyofTime : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PropertyofTime)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property ReportDate{this, "ReportDate"};
    TNvVarchar30Property ReportWeek{this, "ReportWeek"};
    TNvVarchar30Property ReportPeriod{this, "ReportPeriod"};
    TNvVarchar30Property ReportQuarter{this, "ReportQuarter"};
    TNvVarchar30Property ReportYear{this, "ReportYear"};
    TNvVarchar30Property MonthComp{this, "MonthComp"};
    TNvVarchar30Property QuarterComp{this, "QuarterComp"};
    void DefineFields() override;
};

// GET_SALDOACCOUNT(account, date, date): an account's balance with its sub-accounts at a date,
// in the home and in the account's own currency.
class TNvObjGet_SaldoAccount : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SaldoAccount)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvCurrencyProperty PriceAmount{this, "PriceAmount"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// The source kinds of the ledger (source and transaction type together) and their names, in the
// same order.
QStringList LedgerSourceCodes();
QStringList LedgerSourceTexts();

// Adds the classes to the object registry.
void RegisterLedgerReportObjects();
