#pragma once
// A person in charge of work orders (PERSONINCHARGE): number, name and job title. Work orders
// name them, so they are kept under the work-order rights: PORDERC to create, PORDERE to change.

#include "manufacturing/ManufactureMasterDM.h"

class TdmPersonInCharge : public TManufactureMasterDM {
public:
    explicit TdmPersonInCharge(const TDMPrerequisite& prerequisite);

    void SetupDataSets() override;
    QString GetTableName() const override { return QStringLiteral("PERSONINCHARGE"); }

    TIBDataSet& tblPersonInCharge = tblMaster;
    TDMNotifyEvent OnPICNoFocus, OnPICNameFocus;

protected:
    QString Caption(bool isNew) const override;
};
