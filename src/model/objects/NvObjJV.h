#pragma once
// Ledger documents: the journal voucher with its other-deposit, other-payment and
// project-expense-payment forms and its account lines, the opening balances of departments and
// projects, the account history, the yearly actual and budget figures and the consolidation
// sources.

#include "model/objects/NvObjPurchase.h"
#include "model/property/NvNumberDetailProperty.h"

class TNvObjCustomJV;

// Holds the voucher it was made for while the voucher lives.
class TNvUserPrevilege {
public:
    explicit TNvUserPrevilege(TNvObjCustomJV* voucher) : FVoucher(voucher) {}
    ~TNvUserPrevilege() { FVoucher = nullptr; }
    TNvUserPrevilege(const TNvUserPrevilege&) = delete;
    TNvUserPrevilege& operator=(const TNvUserPrevilege&) = delete;
    TNvObjCustomJV* Voucher() const { return FVoucher; }

private:
    TNvObjCustomJV* FVoucher;
};

// The voucher's type as every reader of the property sees it (the mapper, the unique-key check):
// through the voucher's own rule, so a deposit is stored as "DPT" whatever was put into it.
class TNvJVTransTypeProperty : public TNvVarchar3Property {
public:
    using TNvVarchar3Property::TNvVarchar3Property;
    QString GetText() const override;
};

class TNvObjCustomJV : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjCustomJV)
public:
    TNvObjCustomJV();
    ~TNvObjCustomJV() override;
    TNvVarchar2Property Source{this, "Source"};
    TNvJVTransTypeProperty TransType{this, "TransType"};
    TNvVarchar2000Property TransDescription{this, "TransDescription"};
    TNvCurrencyProperty JVAmount{this, "JVAmount"};
    TNvSmallintProperty Posted{this, "Posted"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvVarchar30Property ChequeNo{this, "ChequeNo"};
    TNvMemoProperty Payee{this, "Payee"};
    TNvBooleanProperty VoidCheque{this, "VoidCheque"};
    TNvLUSimpleReconciliationProp ReconcileID{this, "ReconcileID"};
    TNvLUGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvBooleanProperty MultiCurrency{this, "MultiCurrency"};
    TNvCurrencyProperty Rate{this, "Rate"};

    void DefineFields() override;
    void DefineXML() override;
    bool Load(const Variant& id) override;
    int GetJournalType() const override { return 14; }
    // The voucher's type as the class reads it (a deposit is always "DPT", ...).
    virtual TNvVarchar3Property& GetTransType() { return TransType; }
    TNvUserPrevilege* UserPrevilege() const { return FUserPrevilege.get(); }

    // The exchange's words for the voucher types and back (case-insensitive; "JV" otherwise).
    static QString JVSourceToText(const QString& code);
    static QString TextToJVSource(const QString& text);

protected:
    void DoClear() override;

private:
    std::unique_ptr<TNvUserPrevilege> FUserPrevilege;
};

class TNvObjJV : public TNvObjCustomJV {
    NV_OBJECT_CLASS(TNvObjJV)
public:
    void DefineXML() override;
    TNvVarchar3Property& GetTransType() override;
};

class TNvObjOtherDeposit : public TNvObjCustomJV {
    NV_OBJECT_CLASS(TNvObjOtherDeposit)
public:
    void DefineXML() override;
    TNvVarchar3Property& GetTransType() override;
};

class TNvObjOtherPayment : public TNvObjCustomJV {
    NV_OBJECT_CLASS(TNvObjOtherPayment)
public:
    void DefineXML() override;
    TNvVarchar3Property& GetTransType() override;
};

class TNvObjJV_ProjExpPay : public TNvObjCustomJV {
    NV_OBJECT_CLASS(TNvObjJV_ProjExpPay)
public:
    void DefineFields() override;
};

// One account line of a voucher. Debit, credit and the prime amount are derived from the base
// amount on reading unless the line is being filled.
class TNvObjJVDet : public TNvObjDetailAccount {
    NV_OBJECT_CLASS(TNvObjJVDet)
public:
    using TNvObjDetailAccount::TNvObjDetailAccount;
    TNvLUPersonDataProperty Subsidiary{this, "Subsidiary"};
    TNvVarchar80Property Description{this, "Description"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvCurrencyProperty PrimeAmount{this, "PrimeAmount"};
    TNvDateProperty TxDate{this, "TxDate"};
    TNvLUSimpleReconciliationProp ReconcileID{this, "ReconcileID"};
    TNvBooleanProperty Posted{this, "Posted"};
    TNvLUFixAssetProperty FixAssetID{this, "FixAssetID"};
    TNvAccountNoDetailProperty GLAccountNo{this, "GLAccountNo"};
    TNvCurrencyProperty Debit{this, "Debit"};
    TNvCurrencyProperty Credit{this, "Credit"};
    TNvDeptNoDetailProperty DeptNo{this, "DeptNo"};
    TNvProjectNoDetailProperty ProjectNo{this, "ProjectNo"};
    TNvPersonNoDetailProperty PersonNo{this, "PersonNo"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    void DefineFields() override;
    void DefineXML() override;
    Currency GetDebit();
    Currency GetCredit();
    Currency GetPrimeAmount();
};

// The opening-balance view of voucher lines.
class TNvObjJVDetOB : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjJVDetOB)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUSimpleGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvCurrencyProperty GLAmount{this, "GLAmount"};
    void DefineFields() override;
};

class TNvObjDeptProjectOB : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjDeptProjectOB)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUJVProperty JVID{this, "JVID"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvBooleanProperty IsDept{this, "IsDept"};
    TNvDateProperty OBDate{this, "OBDate"};
    void DefineFields() override;
    void DefineXML() override;
    // The department (or project) and the voucher are chosen, not numbered.
    void AssignKeys() override {}
};

class TNvObjProjectOB : public TNvObjDeptProjectOB {
    NV_OBJECT_CLASS(TNvObjProjectOB)
public:
    using TNvObjDeptProjectOB::TNvObjDeptProjectOB;
    TNvLUJVDetOBProperty OBDet{this, "OBDet"};
    void DefineFields() override;
};

class TNvObjGLHist : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjGLHist)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvIntegerProperty SEQ{this, "SEQ"};
    TNvLUGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvGLYearProperty GLYear{this, "GLYear"};
    TNvGLPeriodProperty GLPeriod{this, "GLPeriod"};
    TNvVarchar2Property Source{this, "Source"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvCurrencyProperty PrimeAmount{this, "PrimeAmount"};
    TNvVarchar80Property TransDescription{this, "TransDescription"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvLUPersonDataProperty PersonID{this, "PersonID"};
    TNvLUFixAssetProperty FAssetID{this, "FAssetID"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUConsolidationProperty ConsolidationID{this, "ConsolidationID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjGLActual : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjGLActual)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUGLAccntProperty GLAccountID{this, "GLAccountID"};
    TNvGLYearProperty GLYear{this, "GLYear"};
    TNvCharProperty ActualBudget{this, "ActualBudget"};
    TNvCurrencyProperty BaseAmountOpBal{this, "BaseAmountOpBal"};
    TNvCurrencyProperty BaseAmount1{this, "BaseAmount1"};
    TNvCurrencyProperty BaseAmount2{this, "BaseAmount2"};
    TNvCurrencyProperty BaseAmount3{this, "BaseAmount3"};
    TNvCurrencyProperty BaseAmount4{this, "BaseAmount4"};
    TNvCurrencyProperty BaseAmount5{this, "BaseAmount5"};
    TNvCurrencyProperty BaseAmount6{this, "BaseAmount6"};
    TNvCurrencyProperty BaseAmount7{this, "BaseAmount7"};
    TNvCurrencyProperty BaseAmount8{this, "BaseAmount8"};
    TNvCurrencyProperty BaseAmount9{this, "BaseAmount9"};
    TNvCurrencyProperty BaseAmount10{this, "BaseAmount10"};
    TNvCurrencyProperty BaseAmount11{this, "BaseAmount11"};
    TNvCurrencyProperty BaseAmount12{this, "BaseAmount12"};
    TNvCurrencyProperty PrimeAmountOpBal{this, "PrimeAmountOpBal"};
    TNvCurrencyProperty PrimeAmount1{this, "PrimeAmount1"};
    TNvCurrencyProperty PrimeAmount2{this, "PrimeAmount2"};
    TNvCurrencyProperty PrimeAmount3{this, "PrimeAmount3"};
    TNvCurrencyProperty PrimeAmount4{this, "PrimeAmount4"};
    TNvCurrencyProperty PrimeAmount5{this, "PrimeAmount5"};
    TNvCurrencyProperty PrimeAmount6{this, "PrimeAmount6"};
    TNvCurrencyProperty PrimeAmount7{this, "PrimeAmount7"};
    TNvCurrencyProperty PrimeAmount8{this, "PrimeAmount8"};
    TNvCurrencyProperty PrimeAmount9{this, "PrimeAmount9"};
    TNvCurrencyProperty PrimeAmount10{this, "PrimeAmount10"};
    TNvCurrencyProperty PrimeAmount11{this, "PrimeAmount11"};
    TNvCurrencyProperty PrimeAmount12{this, "PrimeAmount12"};
    TNvCurrencyProperty BudgetAmountOpBal{this, "BudgetAmountOpBal"};
    TNvCurrencyProperty BudgetAmount1{this, "BudgetAmount1"};
    TNvCurrencyProperty BudgetAmount2{this, "BudgetAmount2"};
    TNvCurrencyProperty BudgetAmount3{this, "BudgetAmount3"};
    TNvCurrencyProperty BudgetAmount4{this, "BudgetAmount4"};
    TNvCurrencyProperty BudgetAmount5{this, "BudgetAmount5"};
    TNvCurrencyProperty BudgetAmount6{this, "BudgetAmount6"};
    TNvCurrencyProperty BudgetAmount7{this, "BudgetAmount7"};
    TNvCurrencyProperty BudgetAmount8{this, "BudgetAmount8"};
    TNvCurrencyProperty BudgetAmount9{this, "BudgetAmount9"};
    TNvCurrencyProperty BudgetAmount10{this, "BudgetAmount10"};
    TNvCurrencyProperty BudgetAmount11{this, "BudgetAmount11"};
    TNvCurrencyProperty BudgetAmount12{this, "BudgetAmount12"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjConsolidation : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjConsolidation)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property PersonNo{this, "PersonNo"};
    TNvVarchar125Property Name{this, "Name"};
    TNvMemoProperty Notes{this, "Notes"};
    void DefineFields() override;
};
