#include "ModelTestClasses.h"

NV_IMPLEMENT_CLASS(TTestTemplate, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestTemplate>,
                   { info.SetXMLName(QStringLiteral("TEMPLATE")).SetTransactionType(901); })
NV_IMPLEMENT_CLASS(TTestTemplDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TTestTemplDet>,
                   { info.SetDetailXMLName(QStringLiteral("TEMPLATELINE")); })
NV_IMPLEMENT_CLASS(TTestTemplateUser, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestTemplateUser>, {})
NV_IMPLEMENT_CLASS(TTestAccount, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestAccount>,
                   { info.SetXMLName(QStringLiteral("ACCOUNT")).SetTransactionType(10); })
NV_IMPLEMENT_CLASS(TTestAccountLine, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TTestAccountLine>, {})
NV_IMPLEMENT_CLASS(TTestAccountUser, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestAccountUser>, {})
NV_IMPLEMENT_CLASS(TTestNoKeyProc, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TTestNoKeyProc>, {})
NV_IMPLEMENT_CLASS(TTestNoKeyTable, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestNoKeyTable>, {})

void TTestTemplate::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("TEMPLATE"));
    SetKeyField(QStringLiteral("TEMPLATEID"));
    SetUseTransactionFields(false);
    TemplateType.SetFieldName(QStringLiteral("TEMPLATETYPE"));
    TemplateName.SetFieldName(QStringLiteral("NAME"));
    TemplateName.SetCaption(QStringLiteral("Template Name"));
    GroupName.SetFieldName(QStringLiteral("GROUPNAME"));
    Layout.SetFieldName(QStringLiteral("LAYOUT"));
    LayoutDate.SetFieldName(QStringLiteral("LAYOUTDATE"));
    UniqueKeys().Add(&TemplateName);
    Details.ObjectList.SetItemClass(&TTestTemplDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TTestTemplate::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    TemplateName.GetXMLProperty().SetTagName(QStringLiteral("NAME"));
    TemplateName.GetXMLProperty().SetKeyMode(1);
    TemplateType.GetXMLProperty().SetTagName(QStringLiteral("TEMPLATETYPE"));
}

void TTestTemplDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("TEMPLDET"));
    SetKeyField(QStringLiteral("TEMPLATEID"));
    SetUseTransactionFields(false);
    Seq.SetFieldName(QStringLiteral("SEQ"));
    Section.SetFieldName(QStringLiteral("SECTION"));
    Caption.SetFieldName(QStringLiteral("CAPTION"));
}

void TTestTemplateUser::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("T_TEMPLATEUSER"));
    SetKeyField(QStringLiteral("ID"));
    SetUseTransactionFields(false);
    TemplateID.SetFieldName(QStringLiteral("TEMPLATEID"));
}

void TTestAccount::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("T_ACC"));
    SetKeyField(QStringLiteral("ACCNO"), AccountNo);
    SetUseTransactionFields(false);
    AccountName.SetFieldName(QStringLiteral("ACCNAME"));
    AccountType.SetFieldName(QStringLiteral("ACCTYPE"));
    Details.ObjectList.SetItemClass(&TTestAccountLine::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TTestAccountLine::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("T_ACCLINE"));
    SetKeyField(QStringLiteral("ACCNO"), AccountNo);
    Note.SetFieldName(QStringLiteral("NOTE"));
    Seq.SetFieldName(QStringLiteral("SEQ"));
    SetUseTransactionFields(false);
}

void TTestAccountUser::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("T_ACCUSER"));
    SetKeyField(QStringLiteral("ID"));
    SetUseTransactionFields(false);
    Account.SetFieldName(QStringLiteral("ACCNO"));
}

void TTestNoKeyProc::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("T_NOKEY"));
    SetKeyField(QStringLiteral("NEWID"));
    Id.SetSelected(true);
}

void TTestNoKeyTable::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("T_NOKEYTABLE"));
    SetKeyField(QStringLiteral("ID"));
}

const TNvClassInfo& TestTemplateAsLookupTarget()
{
    static const TNvClassInfo info("TNvObjTemplate", &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestTemplate>);
    return info;
}

const TNvClassInfo& TestAccountAsLookupTarget()
{
    static const TNvClassInfo info("TNvObjGLAccnt", &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestAccount>);
    return info;
}

NV_IMPLEMENT_CLASS(TTestAccountWithKeyProc, &TTestAccount::ClassInfo(), &NvFactory<TTestAccountWithKeyProc>, {})
