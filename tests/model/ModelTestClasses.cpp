/*
 * Registers class records for a set of small business classes and gives them their table, key,
 * column and XML mappings. Each DefineFields runs the base version first and then binds properties
 * to columns, while the DefineXML overrides do the same for tags and mark the properties that
 * identify a record in XML. Master classes also tell their detail list which class its items have
 * and who owns them. The lookup-target functions build further class records, under different
 * names, whose factories create the same test classes.
 */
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
    // The one-argument form names only the key column, as this class declares no key property of
    // its own. Classes that do declare one pass it as a second argument.
    SetKeyField(QStringLiteral("TEMPLATEID"));
    SetUseTransactionFields(false);
    TemplateType.SetFieldName(QStringLiteral("TEMPLATETYPE"));
    TemplateName.SetFieldName(QStringLiteral("NAME"));
    TemplateName.SetCaption(QStringLiteral("Template Name"));
    GroupName.SetFieldName(QStringLiteral("GROUPNAME"));
    Layout.SetFieldName(QStringLiteral("LAYOUT"));
    LayoutDate.SetFieldName(QStringLiteral("LAYOUTDATE"));
    // The list receives the address of a member of this object, so the entry is valid only while
    // the object lives. The name is thus a unique key beside TEMPLATEID.
    UniqueKeys().Add(&TemplateName);
    // The list takes a class record, not an object, so the line class is chosen here at run time.
    // Changing the line type of a template means changing this record.
    Details.ObjectList.SetItemClass(&TTestTemplDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TTestTemplate::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    TemplateName.GetXMLProperty().SetTagName(QStringLiteral("NAME"));
    // Key mode 1 makes the name the XML key, so XML identifies a template by NAME while the table
    // uses TEMPLATEID. GroupName, Layout and LayoutDate get a column above but no tag here.
    TemplateName.GetXMLProperty().SetKeyMode(1);
    TemplateType.GetXMLProperty().SetTagName(QStringLiteral("TEMPLATETYPE"));
}

void TTestTemplDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("TEMPLDET"));
    // This is the template's id, so it repeats across lines: a template 7 with three lines has
    // three rows with TEMPLATEID 7, told apart by SEQ.
    SetKeyField(QStringLiteral("TEMPLATEID"));
    SetUseTransactionFields(false);
    // Seq is not declared in this class but inherited, which is one reason the base class matters
    // here.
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
    // TEMPLATEID is an ordinary lookup column in this table; the row's own key is ID.
    TemplateID.SetFieldName(QStringLiteral("TEMPLATEID"));
}

void TTestAccount::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("GLACCNT"));
    // Binds GLACCOUNT to the declared text property, so the key is an account number and AccountNo
    // needs no SetFieldName call of its own.
    SetKeyField(QStringLiteral("GLACCOUNT"), AccountNo);
    SetUseTransactionFields(false);
    AccountName.SetFieldName(QStringLiteral("ACCOUNTNAME"));
    AccountType.SetFieldName(QStringLiteral("ACCOUNTTYPE"));
    Details.ObjectList.SetItemClass(&TTestAccountLine::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TTestAccountLine::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("GLHIST"));
    // Lines carry the same text key as their account, so the column name and the property type
    // match those in TTestAccount.
    SetKeyField(QStringLiteral("GLACCOUNT"), AccountNo);
    // The column name differs from the property name here, so a search for one will not find the
    // other.
    Note.SetFieldName(QStringLiteral("TRANSDESCRIPTION"));
    Seq.SetFieldName(QStringLiteral("SEQ"));
    SetUseTransactionFields(false);
}

void TTestAccountUser::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    // The same table as TTestAccountLine, seen differently: the key is GLHISTID, and GLACCOUNT is
    // a lookup to the account instead of the key.
    SetTableName(QStringLiteral("GLHIST"));
    SetKeyField(QStringLiteral("GLHISTID"));
    SetUseTransactionFields(false);
    Account.SetFieldName(QStringLiteral("GLACCOUNT"));
}

void TTestNoKeyProc::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("T_NOKEY"));
    SetKeyField(QStringLiteral("NEWID"));
    // Id is inherited and is marked as selected explicitly. TTestNoKeyTable installs this object
    // as its key procedure, and since the procedure returns no row, it supplies no new id.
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
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until program exit. The record is distinct from TTestTemplate::ClassInfo(): it has another
    // name and no XML name or transaction type set here, yet its factory creates a TTestTemplate.
    static const TNvClassInfo info("TNvObjTemplate", &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestTemplate>);
    return info;
}

const TNvClassInfo& TestAccountAsLookupTarget()
{
    static const TNvClassInfo info("TNvObjGLAccnt", &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TTestAccount>);
    return info;
}

// Takes its field mapping unchanged from TTestAccount, so the key remains the text column
// GLACCOUNT; only the constructor differs, by adding a key procedure.
NV_IMPLEMENT_CLASS(TTestAccountWithKeyProc, &TTestAccount::ClassInfo(), &NvFactory<TTestAccountWithKeyProc>, {})

// ------------------------------------------------------------------ mapping and XML

NV_IMPLEMENT_CLASS(TTestTemplateTwin, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestTemplateTwin>, {})
NV_IMPLEMENT_CLASS(TTestTemplDetCounted, &TTestTemplDet::ClassInfo(), &NvFactory<TTestTemplDetCounted>, {})
NV_IMPLEMENT_CLASS(TXmlTestPerson, &TNvObjectMasterData::ClassInfo(), &NvFactory<TXmlTestPerson>,
                   { info.SetXMLName(QStringLiteral("PERSON")); })
NV_IMPLEMENT_CLASS(TXmlTestCurrency, &TNvObjectMasterData::ClassInfo(), &NvFactory<TXmlTestCurrency>,
                   { info.SetXMLName(QStringLiteral("CURRENCY")); })
NV_IMPLEMENT_CLASS(TXmlTestInvoiceLine, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TXmlTestInvoiceLine>,
                   { info.SetDetailXMLName(QStringLiteral("INVOICELINE")); })
NV_IMPLEMENT_CLASS(TXmlTestInvoice, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TXmlTestInvoice>,
                   { info.SetXMLName(QStringLiteral("SALESINVOICE")).SetTransactionType(902); })

void TTestTemplateTwin::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("TEMPLATE"));
    SetUseTransactionFields(false);
    // Members are built in declaration order, so Shadow exists before TemplateKey. Keep that order
    // in the class: a lookup of TEMPLATEID by column name that walks the properties in order meets
    // Shadow first, not the key.
    Shadow.SetFieldName(QStringLiteral("TEMPLATEID"));
    SetKeyField(QStringLiteral("TEMPLATEID"), TemplateKey);
    Name.SetFieldName(QStringLiteral("NAME"));
    NameAgain.SetFieldName(QStringLiteral("NAME"));
    TemplateType.SetFieldName(QStringLiteral("TEMPLATETYPE"));
}

void TXmlTestPerson::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("T_PERSON"));
    SetKeyField(QStringLiteral("ID"));
    SetUseTransactionFields(false);
    PersonNo.SetFieldName(QStringLiteral("PERSONNO"));
    Name.SetFieldName(QStringLiteral("NAME"));
    PersonType.SetFieldName(QStringLiteral("PERSONTYPE"));
}

void TXmlTestPerson::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    PersonNo.GetXMLProperty().SetTagName(QStringLiteral("PERSONNO"));
    // XML identifies a person by PERSONNO, while the table key is ID.
    PersonNo.GetXMLProperty().SetKeyMode(1);
    Name.GetXMLProperty().SetTagName(QStringLiteral("NAME"));
}

void TXmlTestCurrency::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("T_CURRENCY"));
    SetKeyField(QStringLiteral("CURRENCYID"));
    Code.SetFieldName(QStringLiteral("CODE"));
    Country.SetFieldName(QStringLiteral("COUNTRY"));
}

void TXmlTestCurrency::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    Code.GetXMLProperty().SetTagName(QStringLiteral("CODE"));
    Code.GetXMLProperty().SetKeyMode(1);
    Country.GetXMLProperty().SetTagName(QStringLiteral("COUNTRY"));
    // Code and country form the key together: EUR with DE and EUR with FR are two different
    // records, so neither tag is enough alone.
    Country.GetXMLProperty().SetKeyMode(1);
}

void TXmlTestInvoiceLine::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("T_INVOICELINE"));
    // Holds the id of the invoice, shared by all its lines; SEQ separates them.
    SetKeyField(QStringLiteral("INVOICEID"));
    Seq.SetFieldName(QStringLiteral("SEQ"));
    ItemText.SetFieldName(QStringLiteral("ITEMTEXT"));
    Qty.SetFieldName(QStringLiteral("QTY"));
    Price.SetFieldName(QStringLiteral("PRICE"));
}

void TXmlTestInvoiceLine::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    Seq.GetXMLProperty().SetTagName(QStringLiteral("SEQ"));
    ItemText.GetXMLProperty().SetTagName(QStringLiteral("ITEMTEXT"));
    Qty.GetXMLProperty().SetTagName(QStringLiteral("QTY"));
    Price.GetXMLProperty().SetTagName(QStringLiteral("PRICE"));
}

void TXmlTestInvoice::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("T_INVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    InvoiceNo.SetFieldName(QStringLiteral("INVOICENO"));
    // One property goes by three names: Customer in code, PERSONID in the table and CUSTOMERNO in
    // XML.
    Customer.SetFieldName(QStringLiteral("PERSONID"));
    CurrencyID.SetFieldName(QStringLiteral("CURRENCYID"));
    Amount.SetFieldName(QStringLiteral("AMOUNT"));
    Details.ObjectList.SetItemClass(&TXmlTestInvoiceLine::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TXmlTestInvoice::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    // OldInvoiceNo, InvoiceNo, InvoiceDate and TemplateID are inherited. Of the tagged properties,
    // only InvoiceNo is made a key here.
    OldInvoiceNo.GetXMLProperty().SetTagName(QStringLiteral("OLDINVOICENO"));
    InvoiceNo.GetXMLProperty().SetTagName(QStringLiteral("INVOICENO"));
    InvoiceNo.GetXMLProperty().SetKeyMode(1);
    InvoiceDate.GetXMLProperty().SetTagName(QStringLiteral("INVOICEDATE"));
    TemplateID.GetXMLProperty().SetTagName(QStringLiteral("TEMPLATE"));
    Customer.GetXMLProperty().SetTagName(QStringLiteral("CUSTOMERNO"));
    CurrencyID.GetXMLProperty().SetTagName(QStringLiteral("CURRENCY"));
    Amount.GetXMLProperty().SetTagName(QStringLiteral("AMOUNT"));
    // Terms, Paid, Ref and Picture get tags here but no column in DefineFields, and Note gets
    // neither.
    Terms.GetXMLProperty().SetTagName(QStringLiteral("TERMS"));
    Paid.GetXMLProperty().SetTagName(QStringLiteral("PAID"));
    Ref.GetXMLProperty().SetTagName(QStringLiteral("REF"));
    Picture.GetXMLProperty().SetTagName(QStringLiteral("PICTURE"));
}

const TNvClassInfo& XmlTestPersonAsLookupTarget()
{
    // The parent is the general master data class, not TXmlTestPerson, although the factory
    // creates a TXmlTestPerson.
    static const TNvClassInfo info("TNvObjPersonData", &TNvObjectMasterData::ClassInfo(), &NvFactory<TXmlTestPerson>);
    return info;
}

const TNvClassInfo& XmlTestCurrencyAsLookupTarget()
{
    static const TNvClassInfo info("TNvObjCurrency", &TNvObjectMasterData::ClassInfo(), &NvFactory<TXmlTestCurrency>);
    return info;
}
