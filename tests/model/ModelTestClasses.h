#pragma once
// Small business classes over real company tables (TEMPLATE, TEMPLDET) and over tables the
// tests create themselves, written the way business classes are written.

#include "model/orm/NvORM.h"
#include "model/table/NvCustomObject.h"
#include "model/table/NvPK.h"

// A template row; new ids come from a key procedure.
class TTestTemplate : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TTestTemplate)
public:
    TTestTemplate() { SetKeyProcedure(NvNew<TNvSproc_GETCURRENCYID>()); }
    TNvSmallintProperty TemplateType{this, "TemplateType"};
    TNvVarchar60Property TemplateName{this, "TemplateName"};
    TNvVarchar60Property GroupName{this, "GroupName"};
    TNvStreamProperty Layout{this, "Layout"};
    TNvDateTimeProperty LayoutDate{this, "LayoutDate"};
    void DefineFields() override;
    void DefineXML() override;
};

// A template line: the template's id and a line number.
class TTestTemplDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TTestTemplDet)
public:
    TNvIntegerProperty Section{this, "Section"};
    TNvVarchar60Property Caption{this, "Caption"};
    void DefineFields() override;
};

// A row holding lookups to a template.
class TTestTemplateUser : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestTemplateUser)
public:
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    void DefineFields() override;
};

// An account keyed by its number (a text key), with lines.
class TTestAccount : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TTestAccount)
public:
    TNvVarchar30Property AccountNo{this, "AccountNo"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    void DefineFields() override;
};

class TTestAccountLine : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TTestAccountLine)
public:
    TNvVarchar30Property AccountNo{this, "AccountNo"};
    TNvVarchar20Property Note{this, "Note"};
    void DefineFields() override;
};

class TTestAccountUser : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestAccountUser)
public:
    TNvLUGLAccntProperty Account{this, "Account"};
    void DefineFields() override;
};

// A query object whose procedure returns no row.
class TTestNoKeyProc : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TTestNoKeyProc)
public:
    void DefineFields() override;
};

class TTestNoKeyTable : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestNoKeyTable)
public:
    TTestNoKeyTable() { SetKeyProcedure(NvNew<TTestNoKeyProc>()); }
    void DefineFields() override;
};

// Class records under the names that the lookup classes create.
const TNvClassInfo& TestTemplateAsLookupTarget();
const TNvClassInfo& TestAccountAsLookupTarget();

// An account that also draws an id from a key procedure.
class TTestAccountWithKeyProc : public TTestAccount {
    NV_OBJECT_CLASS(TTestAccountWithKeyProc)
public:
    TTestAccountWithKeyProc() { SetKeyProcedure(NvNew<TNvSproc_GETACCOUNTID>()); }
};
