#include "model/objects/NvObjCompany.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjCompany, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjCompany>, {})

void TNvObjCompany::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("COMPANY"));
    SetKeyField(QStringLiteral("COMPANYNO"));
    Id.SetCaption(QStringLiteral("COMPANYNO"));
    NvNoBranchColumn(*this);
    // Every column is offered under its own name; the five tax properties have no column.
    const int taxFrom = GetPropertyCount() - 4;
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        TNvObjectProperty* p = GetProperty(i);
        if (!p || i < 1 + 4 || i >= taxFrom)
            continue;
        const QString column = GetPropertyName(i).toUpper();
        p->SetFieldName(column);
        p->SetCaption(column);
    }
    DefaultCurrencyID.SetCaption(QStringLiteral("DEFAULTCURRENCYREF"));
}
