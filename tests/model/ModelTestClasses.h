#pragma once
// Small business classes over real company tables (TEMPLATE, TEMPLDET, GLACCNT, GLHIST),
// written the way business classes are written.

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

// ------------------------------------------------------------------ mapping and XML

// Template rows where two properties share a column: the key column also named by Shadow
// (declared before the key property) and NAME named by both Name and NameAgain.
class TTestTemplateTwin : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestTemplateTwin)
public:
    TNvIntegerProperty Shadow{this, "Shadow"};
    TNvIntegerProperty TemplateKey{this, "TemplateKey"};
    TNvVarchar60Property Name{this, "Name"};
    TNvVarchar60Property NameAgain{this, "NameAgain"};
    TNvSmallintProperty TemplateType{this, "TemplateType"};
    void DefineFields() override;
};

// A template line that counts the mapper's after-load calls.
class TTestTemplDetCounted : public TTestTemplDet {
    NV_OBJECT_CLASS(TTestTemplDetCounted)
public:
    int AfterLoads = 0;
    void AfterListLoad() override { ++AfterLoads; }
};

// A person referenced by person lookups: its number is its XML key.
class TXmlTestPerson : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TXmlTestPerson)
public:
    TNvVarchar30Property PersonNo{this, "PersonNo"};
    TNvVarchar60Property Name{this, "Name"};
    TNvSmallintProperty PersonType{this, "PersonType"};
    void DefineFields() override;
    void DefineXML() override;
};

// A record identified in XML by two keys.
class TXmlTestCurrency : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TXmlTestCurrency)
public:
    TNvVarchar5Property Code{this, "Code"};
    TNvVarchar30Property Country{this, "Country"};
    void DefineFields() override;
    void DefineXML() override;
};

class TXmlTestInvoiceLine : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TXmlTestInvoiceLine)
public:
    TNvVarchar60Property ItemText{this, "ItemText"};
    TNvIntegerProperty Qty{this, "Qty"};
    TNvCurrencyProperty Price{this, "Price"};
    void DefineFields() override;
    void DefineXML() override;
};

// A document with lookups of each kind, typed members of each kind and lines.
class TXmlTestInvoice : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TXmlTestInvoice)
public:
    TNvLUPersonDataProperty Customer{this, "Customer"};
    TNvLUCurrencyProperty CurrencyID{this, "CurrencyID"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvIntegerProperty Terms{this, "Terms"};
    TNvBooleanProperty Paid{this, "Paid"};
    TNvGUIDProperty Ref{this, "Ref"};
    TNvStreamProperty Picture{this, "Picture"};
    TNvVarchar60Property Note{this, "Note"};
    void DefineFields() override;
    void DefineXML() override;
};

const TNvClassInfo& XmlTestPersonAsLookupTarget();
const TNvClassInfo& XmlTestCurrencyAsLookupTarget();
