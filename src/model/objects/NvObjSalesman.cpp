#include "model/objects/NvObjSalesman.h"
#include "model/ObjectCaptionText.h"
#include "model/objects/NvObjDefine.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjComissionRange, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjComissionRange>, {
    info.SetXMLName(QStringLiteral("COMISSIONRANGE"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("COM"))
        .SetTransactionType(5);
})
NV_IMPLEMENT_CLASS(TNvObjSalesmanComission, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjSalesmanComission>,
                   { info.SetXMLName(QStringLiteral("SALESMANCOMISSION")); })
NV_IMPLEMENT_CLASS(TNvObjSalesman, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjSalesman>, {
    info.SetXMLName(QStringLiteral("SALESMAN"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("SLS"))
        .SetTransactionType(30);
})

// ------------------------------------------------------------------ commission range

void TNvObjComissionRange::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("COMISSIONRANGE"));
    SetKeyField(QStringLiteral("COMISSIONID"));
    NvDefineColumns({{&Code, "CODE", "Code"},
                     {&Description, "COMISSIONID", "Description", 600},
                     {&CalculateFrom, "CALCULATEFROM", "Calculate based on", 120},
                     {&CalculateFromOf, "CALCULATEFROMOF", "Calculate based of", 120},
                     {&SelectRange, "SELECTRANGE", "Selection range", 100},
                     {&FromAmount, "FROMAMOUNT", "Range From"},
                     {&ToAmount, "TOAMOUNT", "Range To"},
                     {&ComType, "COMTYPE", "Commission type", 120},
                     {&Commission, "COMMISSION", "Commission", 160},
                     {&CalculatePer, "CALCULATEPER", "Calculated per", 100},
                     {&ComAmount, "COMAMOUNT", "Commission Amount", 130},
                     {&ComPC, "COMPC", "Commission(%)", 100}});
    // The report prints the range's description computed from its code.
    Description.DisplayScript() = QStringList{QStringLiteral("TfrxMemoView(Sender).memo.text := GETCOMDESC(SELFTABLE.CODE);")};
    UniqueKeys().Add(&Code);
}

void TNvObjComissionRange::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Id, "COMISSIONID"},
                  {&Code, "CODE", true},
                  {&CalculateFrom, "CALCULATEFROM"},
                  {&CalculateFromOf, "CALCULATEFROMOF"},
                  {&SelectRange, "SELECTRANGE"},
                  {&FromAmount, "FROMAMOUNT"},
                  {&ToAmount, "TOAMOUNT"},
                  {&ComType, "COMTYPE"},
                  {&Commission, "COMMISSION"},
                  {&CalculatePer, "CALCULATEPER"}});
}

// ------------------------------------------------------------------ salesman's commission line

void TNvObjSalesmanComission::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("SALESMANCOMISSION"));
    SetKeyField(QStringLiteral("COMISSIONID"), ComissionID);
    NvNoBranchColumn(*this);
    NvDefineColumns({{&SalesmanID, "SALESMANID", "Salesman"},
                     {&ComissionID, "COMISSIONID", "Commission"},
                     {&PercentageFrom, "PERCENTAGEFROM", "From"}});
    const QString salesAmount = QStringLiteral("Sales Amount");
    NvSetCoded(PercentageFrom, {QStringLiteral("0"), QStringLiteral("1")}, {salesAmount, QStringLiteral("Gross Profit")});
    // An empty value prints as the first choice, in the program's language.
    PercentageFrom.DisplayScript() = QStringList{
        Format(QStringLiteral("if (%s.%s=null) then"), {GetTableName(), PercentageFrom.FieldName()}),
        Format(QStringLiteral("  TfrxMemoView(Sender).memo.text := '%s';"),
               {QString(ObjectCaptionText::CODED_SALES_AMOUNT.Text()).replace(QLatin1Char('\''), QStringLiteral("''"))})};
}

void TNvObjSalesmanComission::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&SalesmanID, "SALESMANID"}, {&ComissionID, "COMISSIONID"}, {&PercentageFrom, "PERCENTAGEFROM"}});
}

// ------------------------------------------------------------------ salesman

void TNvObjSalesman::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("SALESMAN"));
    // The key column is named by Id and by SalesmanID.
    SetKeyField(QStringLiteral("SALESMANID"));
    SalesmanID.SetFieldName(QStringLiteral("SALESMANID"));
    // Salesmen are no documents.
    NvDefineColumns({{&TemplateID, "", ""}, {&GLPeriod, "", ""}, {&GLYear, "", ""}});
    NvDefineColumns({{&SalesmanName, "SALESMANNAME", "Salesman Name", 150},
                     {&LastName, "LASTNAME", "Last Name"},
                     {&FirstName, "FIRSTNAME", "First Name"},
                     {&JobTitle, "JOBTITLE", "Job Title", 150},
                     {&BusinessPhone, "BUSINESSPHONE", "Business Phone", 120},
                     {&BusinessPhoneExt, "BUSINESSPHONEEXT", "Business Phone Ext", 120},
                     {&BusinessPhone2, "BUSINESSPHONE2", "Oth. Business Phone", 150},
                     {&BusinessPhone2Ext, "BUSINESSPHONE2EXT", "Oth. Business Phone Ext", 150},
                     {&HomePhone, "HOMEPHONE", "Home Phone"},
                     {&Fax, "FAX", "Fax"},
                     {&Cellular, "CELLULAR", "Celluler"},
                     {&Pager, "PAGER", "Pager"},
                     {&Email, "EMAIL", "Email"},
                     {&Notes, "NOTES", "Notes"},
                     {&Suspended, "SUSPENDED", "Suspended"}});
    BranchCodeID.SetCaption(QString());
    NvSetListSource(SalesmanName, QStringLiteral("SALESMANNAME"), QStringLiteral("SALESMANNAME"), QStringLiteral("SALESMAN"));
    NvSetListSource(LastName, QStringLiteral("LASTNAME"), QStringLiteral("LASTNAME"), QStringLiteral("SALESMAN"));
    NvSetListSource(FirstName, QStringLiteral("FIRSTNAME"), QStringLiteral("FIRSTNAME"), QStringLiteral("SALESMAN"));
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Active"), QStringLiteral("Inactive")});
    UniqueKeys().Add(&LastName);
    UniqueKeys().Add(&FirstName);
    Details.ObjectList.SetItemClass(&TNvObjSalesmanComission::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjSalesman::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Id, "SALESMANID"},
                  {&LastName, "LASTNAME", true},
                  {&FirstName, "FIRSTNAME", true},
                  {&JobTitle, "JOBTITLE"},
                  {&BusinessPhone, "BUSINESSPHONE"},
                  {&BusinessPhoneExt, "BUSINESSPHONEEXT"},
                  {&BusinessPhone2, "BUSINESSPHONE2"},
                  {&BusinessPhone2Ext, "BUSINESSPHONE2EXT"},
                  {&HomePhone, "HOMEPHONE"},
                  {&Fax, "FAX"},
                  {&Cellular, "CELLULAR"},
                  {&Pager, "PAGER"},
                  {&Email, "EMAIL"},
                  {&Notes, "NOTES"}});
}
