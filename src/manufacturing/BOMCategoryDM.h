#pragma once
// A product category (BOMCATEGORY): one name of at most 60 characters, without quotes, unique
// among the categories. Kept under the bill-of-materials rights (BOMC to create, BOME to change),
// locked while it is changed, audited; a save that fails, its commit included, is told and
// leaves the category as typed.

#include "manufacturing/ManufactureMasterDM.h"

class TDMBOMCategory : public TManufactureMasterDM {
public:
    explicit TDMBOMCategory(const TDMPrerequisite& prerequisite);

    void SetupDataSets() override;
    QString GetTableName() const override { return QStringLiteral("BOMCATEGORY"); }

    TIBDataSet& tblBOMCategory = tblMaster;
    TDMNotifyEvent OnNameFocus;

    // The refusal of a category that other records still name.
    static QString InUseMessage();

protected:
    QString Caption(bool isNew) const override;
};
