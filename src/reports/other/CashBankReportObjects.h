#pragma once
// The query objects of the cash-and-bank and audit reports: each describes one selectable
// procedure of the company database for the report generator (its name, key column and the
// columns a report may show, with captions, widths, code labels, drill lines and cell scripts).

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <QtCore/QStringList>

// VIEW_OTHER_PAYMENT(voucher, line): the bank account, its currency, the rate and the amount in
// base currency of one line of an other payment or deposit.
class TNvObjView_Other_Payment : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_Other_Payment)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property AccBank{this, "AccBank"};
    TNvVarchar60Property AccName{this, "AccName"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvCurrencyProperty Rate{this, "Rate"};
    // What the line counts for in the bank's currency, 0 for a void voucher.
    TNvCurrencyProperty Amount{this, "Amount"};
    // 1 for a void voucher, shown as the void caption.
    TNvSmallintProperty Voided{this, "Voided"};
    void DefineFields() override;
};

// VIEW_CAHSFLOW_BY_ACCOUNT(from, to): every movement between a bank account and another account
// in the range; a row opens its transaction.
class TNvObjView_CashFlow_By_Account : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_CashFlow_By_Account)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleBankAccntProperty BankAccount{this, "BankAccount"};
    TNvLUSimpleGLAccntProperty Account{this, "Account"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvCurrencyProperty TransAmount{this, "TransAmount"};
    TNvVarchar80Property TransDescription{this, "TransDescription"};
    TNvVarchar5Property TransType{this, "TransType"};
    void DefineFields() override;
};

// POSTDATEDLIST(document, source, type): the cheque of one document with a post-dated cheque.
class TNvObjPostDatedList : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjPostDatedList)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUGLAccntProperty Accnt{this, "Accnt"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvDateProperty ChqDate{this, "ChqDate"};
    TNvVarchar30Property ChqNo{this, "ChqNo"};
    TNvLUPersonDataProperty CustVendID{this, "CustVendID"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvCurrencyProperty Deposit{this, "Deposit"};
    TNvCurrencyProperty Payment{this, "Payment"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvVarchar125Property Name{this, "Name"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvSmallintProperty ListType{this, "ListType"};
    void DefineFields() override;
};

// POSTDATEDDEMANDLIST(date): the documents that carry a post-dated cheque.
class TNvObjPostDatedDemandList : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjPostDatedDemandList)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar3Property TransType{this, "TransType"};
    void DefineFields() override;
};

// PROJECTED_CASHFLOWS(invoice, source, type): what one open invoice still owes; a row opens the
// invoice.
class TNvObjProjected_CashFlows : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProjected_CashFlows)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty HistId{this, "HistId"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty DueDate{this, "DueDate"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvSmallintProperty ARAP{this, "ARAP"};
    TNvVarchar20Property DefaultCurrencyName{this, "DefaultCurrencyName"};
    TNvIntegerProperty CustVendID{this, "CustVendID"};
    TNvVarchar125Property Name{this, "Name"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    void DefineFields() override;
};

// PROJECTED_CASHFLOWS_RPT(date): per part and currency what the open invoices still owe.
class TNvObjProjected_CashFlows_RPT : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProjected_CashFlows_RPT)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvCurrencyProperty AmountAndTax{this, "AmountAndTax"};
    TNvSmallintProperty ARAP{this, "ARAP"};
    TNvVarchar20Property DefCurrencyName{this, "DefCurrencyName"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvVarchar60Property Description{this, "Description"};
    void DefineFields() override;
};

// GETBALANCERECONCILIATION(account, statement date): the statement balance the ledger gives.
class TNvObjGetBalanceReconciliation : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetBalanceReconciliation)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// RECONCILERPT(account, statement date, 0, reconciliation): the lines of one reconciliation
// with their clearing type.
class TNvObjReconcileRpt : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjReconcileRpt)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvDateProperty InvDate{this, "InvDate"};
    TNvVarchar30Property Number{this, "Number"};
    TNvVarchar2150Property Description{this, "Description"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvCurrencyProperty Deposit{this, "Deposit"};
    TNvCurrencyProperty WithDrawl{this, "WithDrawl"};
    TNvSmallintProperty Clear{this, "Clear"};
    TNvIntegerProperty InvID{this, "InvID"};
    TNvSmallintProperty InvType{this, "InvType"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvVarchar30Property ChqNo{this, "ChqNo"};
    TNvDateProperty ReconDate{this, "ReconDate"};
    TNvSmallintProperty ReconType{this, "ReconType"};
    TNvIntegerProperty ShowRecon{this, "ShowRecon"};
    void DefineFields() override;
};

// GET_LASTRATE(account, date): the account's last rate and its balance in its own and in base
// currency.
class TNvObjGet_LastRate : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_LastRate)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty LastRate{this, "LastRate"};
    TNvCurrencyProperty BaseBalance{this, "BaseBalance"};
    TNvCurrencyProperty PrimeAmount{this, "PrimeAmount"};
    void DefineFields() override;
};

// BANKBOOK(account, from, to, first day): the opening row ("As of") and the account's ledger
// lines of the range in its own currency; a row opens its transaction.
class TNvObjBankBook : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjBankBook)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvDateProperty TxDate{this, "TxDate"};
    TNvVarchar30Property RefNo{this, "RefNo"};
    TNvVarchar2020Property Description{this, "Description"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty Debit{this, "Debit"};
    TNvCurrencyProperty Credit{this, "Credit"};
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar3Property TxType{this, "TxType"};
    TNvLUSimplePersonDataProperty PersID{this, "PersID"};
    TNvIntegerProperty InvID{this, "InvID"};
    TNvSmallintProperty GLYear{this, "GLYear"};
    TNvSmallintProperty GLPeriod{this, "GLPeriod"};
    TNvIntegerProperty GLHistId{this, "GLHistId"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvLUFixAssetProperty FAssetID{this, "FAssetID"};
    TNvDateProperty ReconciledDate{this, "ReconciledDate"};
    TNvVarchar30Property ChqNo{this, "ChqNo"};
    TNvVarchar30Property SortBy{this, "SortBy"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvVarchar7Property TransSource{this, "TransSource"};
    void DefineFields() override;
};

// VIEW_AUDIT_TRAIL(audit row's id, source, type, couple, status): the data status and the kind
// of document of one audit row.
class TNvObjView_Audit_Trail : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_Audit_Trail)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Status{this, "Status"};
    TNvVarchar7Property TypeCode{this, "TypeCode"};
    void DefineFields() override;
};

// BUNDLEAUDIT(number, time, user, status, audit row): the text that gathers the journal lines of
// one change.
class TNvObjBundleAudit : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjBundleAudit)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar240Property GroupBundle{this, "GroupBundle"};
    void DefineFields() override;
};

// VIEW_WPTRIALBALANCE(account, date): the account's balance on the date as debit or credit.
class TNvObjView_WPTrialBalance : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_WPTrialBalance)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvCurrencyProperty Debet{this, "Debet"};
    TNvCurrencyProperty Kredit{this, "Kredit"};
    void DefineFields() override;
};

// INVBSTOVALUATION_RPT(date): the inventory accounts' balance against the items' value and the
// transactions that explain the difference; a row opens its transaction.
class TNvObjInvBsToValuation_Rpt : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjInvBsToValuation_Rpt)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty BlockExplaination{this, "BlockExplaination"};
    TNvIntegerProperty BlockType{this, "BlockType"};
    TNvIntegerProperty TransactionType{this, "TransactionType"};
    TNvVarchar30Property DetailNo{this, "DetailNo"};
    TNvDateProperty DetailDate{this, "DetailDate"};
    TNvVarchar2020Property DetailDescription{this, "DetailDescription"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvIntegerProperty SignValue{this, "SignValue"};
    void DefineFields() override;
};

// The 26 source codes of the cash flow by account and their names, in the same order.
QStringList CashFlowSourceCodes();
QStringList CashFlowSourceNames();
// The 62 kinds of the audit trail and their names, in the same order.
QStringList AuditTypeCodes();
QStringList AuditTypeNames();

// The class names of the query objects above, in their registration order.
QStringList CashBankQueryObjectNames();
// Adds the classes to the object registry (once; a second call changes nothing).
void RegisterCashBankReportObjects();
