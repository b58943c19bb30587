#pragma once
// The query objects of the account and department lists, the journal reports and the
// exchange-difference reports: each describes one selectable procedure of the company database
// for the report generator (its name, its key column and the columns a report may show, with
// their captions, widths, value lists and drill lines). The generator finds them in the object
// registry by the procedure's name.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <QtCore/QStringList>

// GET_CRDR(account, balance, account type): the balance as the account list prints it, its
// side, parent or detail and the number of sub-accounts; a detail account's balance opens its
// ledger detail.
class TNvObjGet_CRDR : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CRDR)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar2Property Status{this, "Status"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar7Property ParDetail{this, "ParDetail"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// GET_DEPARTMENT_INDENT(department): the department's path in the tree, its top department's
// number and the number of its sub-departments.
class TNvObjGet_Department_Indent : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Department_Indent)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar256Property DeptNo_Indent{this, "DeptNo_Indent"};
    TNvVarchar30Property Parent_DeptNO{this, "Parent_DeptNO"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    void DefineFields() override;
};

// GLHISTDISTINCT(from, to, 0): every ledger line of every transaction of the period; a cell
// opens the transaction of its line, on the page its source kind selects.
class TNvObjGLHistDistinct : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGLHistDistinct)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvVarchar2Property Source{this, "Source"};
    TNvVarchar5Property SourceTrans{this, "SourceTrans"};
    TNvLUPersonDataProperty PersonID{this, "PersonID"};
    TNvVarchar30Property CDeptNo{this, "CDeptNo"};
    TNvVarchar60Property CDeptName{this, "CDeptName"};
    TNvVarchar30Property CProjectNo{this, "CProjectNo"};
    TNvVarchar60Property CProjectName{this, "CProjectName"};
    TNvVarchar30Property CPersonNo{this, "CPersonNo"};
    TNvVarchar125Property CName{this, "CName"};
    TNvVarchar60Property CAccountName{this, "CAccountName"};
    TNvVarchar2000Property CDescription{this, "CDescription"};
    TNvCurrencyProperty CBDebit{this, "CBDebit"};
    TNvCurrencyProperty CBCredit{this, "CBCredit"};
    TNvVarchar40Property CInvoiceNo{this, "CInvoiceNo"};
    TNvIntegerProperty CSeq{this, "CSeq"};
    TNvVarchar30Property CGLAccount{this, "CGLAccount"};
    TNvCurrencyProperty CPDebit{this, "CPDebit"};
    TNvCurrencyProperty CPCredit{this, "CPCredit"};
    TNvVarchar40Property CSourceNo{this, "CSourceNo"};
    TNvCurrencyProperty CRate{this, "CRate"};
    void DefineFields() override;
};

// JV_DEBIT_CREDIT(voucher, line): the debit and the credit of one voucher line; a cell opens the
// voucher.
class TNvObjJV_Debit_Credit : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjJV_Debit_Credit)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Debit{this, "Debit"};
    TNvCurrencyProperty Credit{this, "Credit"};
    TNvIntegerProperty JVID{this, "JVID"};
    void DefineFields() override;
};

// GET_UNREALIZEDETAIL(month, year, month, year): the revaluations of the period ends; a cell
// opens the revaluation voucher.
class TNvObjGET_UNREALIZEDETAIL : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGET_UNREALIZEDETAIL)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCurrencyProperty CurrencyName{this, "CurrencyName"};
    TNvLUSimpleGLAccntProperty ARAPAccount{this, "ARAPAccount"};
    TNvCurrencyProperty GLAmount{this, "GLAmount"};
    TNvCurrencyProperty RateBefPE{this, "RateBefPE"};
    TNvCurrencyProperty AmtBefPE{this, "AmtBefPE"};
    TNvCurrencyProperty RateOnPE{this, "RateOnPE"};
    TNvCurrencyProperty AmtOnPE{this, "AmtOnPE"};
    TNvCurrencyProperty UnRealizeGainLoss{this, "UnRealizeGainLoss"};
    TNvLUJVProperty InvoiceID{this, "InvoiceID"};
    void DefineFields() override;
};

// GET_REALIZEDETAIL(from, to): the realized differences of the settlements of the period; a cell
// opens the document of the row's kind.
class TNvObjGET_REALIZEDETAIL : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGET_REALIZEDETAIL)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCurrencyProperty CurrencyName{this, "CurrencyName"};
    TNvIntegerProperty DetailType{this, "DetailType"};
    TNvVarchar30Property ChequeNo{this, "ChequeNo"};
    TNvVarchar30Property FormNo{this, "FormNo"};
    TNvDateProperty PaymentDate{this, "PaymentDate"};
    TNvCurrencyProperty InvoiceRate{this, "InvoiceRate"};
    TNvCurrencyProperty PaidRate{this, "PaidRate"};
    TNvCurrencyProperty PrimePaid{this, "PrimePaid"};
    TNvCurrencyProperty PaymentbyInvRate{this, "PaymentbyInvRate"};
    TNvCurrencyProperty PaymentbyPaidRate{this, "PaymentbyPaidRate"};
    TNvCurrencyProperty RealizeGainLoss{this, "RealizeGainLoss"};
    void DefineFields() override;
};

// The source kinds of a journal (source and transaction type together) and their names, in
// the same order.
QStringList JournalSourceCodes();
QStringList JournalSourceTexts();

// Adds the classes to the object registry.
void RegisterJournalReportObjects();
