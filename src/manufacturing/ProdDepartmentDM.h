#pragma once
// A production department (PRODDEPARTMENT): a name, unique among them, and a description. Work
// orders name them, so they are kept under the work-order rights: PORDERC to create, PORDERE to
// change.

#include "manufacturing/ManufactureMasterDM.h"

class TdmProdDepartment : public TManufactureMasterDM {
public:
    explicit TdmProdDepartment(const TDMPrerequisite& prerequisite);

    void SetupDataSets() override;
    QString GetTableName() const override { return QStringLiteral("PRODDEPARTMENT"); }

    TIBDataSet& tblProdDepartment = tblMaster;
    TDMNotifyEvent OnProdDepartmentNameFocus;

protected:
    QString Caption(bool isNew) const override;
};
