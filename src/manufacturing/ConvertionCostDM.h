#pragma once
// A conversion cost (PRODEXPENSE): one kind of cost added to production besides materials, with
// its number, description, the expense account it is charged to (an active leaf account of the
// cost of goods sold, expense or other expense types) and its default standard cost per hour.
// Numbered, locked, audited and stamped by the manufacturing base.

#include "manufacturing/ManufactureMasterDM.h"

class TdmConvertionCost : public TManufactureMasterDM {
public:
    explicit TdmConvertionCost(const TDMPrerequisite& prerequisite);
    ~TdmConvertionCost() override;

    void SetupDataSets() override;
    void OpenDocument(int id) override;
    QString GetTableName() const override { return QStringLiteral("PRODEXPENSE"); }
    // The user may see the standard cost: a right to create or change conversion standard costs.
    bool ShowsStandardCost();
    // A new account was made from the account search: the list is read again before the check.
    void SetAccountListStale() { FAccountListStale = true; }
    // Accepts the account or refuses it with its message (the field keeps its value then).
    void CheckAccount(const QString& account);

    TIBDataSet& tblConvCost = tblMaster;
    TIBDataSet tblAccount;

    TDMNotifyEvent OnExpenseNoFocus, OnExpenseNameFocus, OnDefStdCostFocus;

protected:
    QString Caption(bool isNew) const override;

private:
    void NewRecord();
    void BeforePost();
    void ReopenAccounts();
    bool FAccountListStale = false;
};
