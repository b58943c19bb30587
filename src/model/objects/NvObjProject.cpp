#include "model/objects/NvObjProject.h"
#include "model/ObjectCaptionText.h"
#include "model/objects/NvObjDefine.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjCustomProject, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjCustomProject>, {})
NV_IMPLEMENT_CLASS(TNvObjProject, &TNvObjCustomProject::ClassInfo(), &NvFactory<TNvObjProject>, {
    info.SetXMLName(QStringLiteral("PROJECT"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("PRJ"))
        .SetTransactionType(25);
})
NV_IMPLEMENT_CLASS(TNvObjSimpleProject, &TNvObjProject::ClassInfo(), &NvFactory<TNvObjSimpleProject>, {})
NV_IMPLEMENT_CLASS(TNvObjGeneralProject, &TNvObjCustomProject::ClassInfo(), &NvFactory<TNvObjGeneralProject>, {})
NV_IMPLEMENT_CLASS(TNvObjContractorProject, &TNvObjCustomProject::ClassInfo(), &NvFactory<TNvObjContractorProject>, {})
NV_IMPLEMENT_CLASS(TNvObjProjectJobItem, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjProjectJobItem>,
                   { info.SetXMLName(QStringLiteral("PROJECTJOBITEM")).SetDetailXMLName(QStringLiteral("PROJECTJOBITEM")); })
NV_IMPLEMENT_CLASS(TNvObjProjectJobCost, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjProjectJobCost>,
                   { info.SetXMLName(QStringLiteral("PROJECTJOBCOST")).SetDetailXMLName(QStringLiteral("PROJECTJOBCOST")); })
NV_IMPLEMENT_CLASS(TNvObjProjectJobMulti, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjProjectJobMulti>,
                   { info.SetXMLName(QStringLiteral("PROJECTJOBMULTI")).SetDetailXMLName(QStringLiteral("PROJECTJOBMULTI")); })
NV_IMPLEMENT_CLASS(TNvObjProjectJob, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjProjectJob>,
                   { info.SetXMLName(QStringLiteral("PROJECTJOB")); })
NV_IMPLEMENT_CLASS(TNvObjSimpleProjectJob, &TNvObjProjectJob::ClassInfo(), &NvFactory<TNvObjSimpleProjectJob>, {})
NV_IMPLEMENT_CLASS(TNvObjProjectCost, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjProjectCost>,
                   { info.SetXMLName(QStringLiteral("PROJECTCOST")); })

// The job lines answer their element names as detail lines as well: the three lists of a job
// are read back from one element, each taking only its own lines.

// ------------------------------------------------------------------ project

void TNvObjCustomProject::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PROJECT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    NvNoBranchColumn(*this);
    SetTransactionXML(false);
    SetPageClassName(QStringLiteral("TShowPage_ContractorProject"));
    NvDefineColumns({{&ProjectNo, "PROJECTNO", "Project No"},
                     {&ProjectName, "PROJECTNAME", "Project Name", 120},
                     {&TypeOfProject, "TYPEOFPROJECT", "Type", 120},
                     {&ContactName, "CONTACTNAME", "Contact Name"},
                     {&ManagerName, "MANAGERNAME", "Manager Name"},
                     {&StartDate, "START_DATE", "Start Date"},
                     {&FinishedDate, "FINSHED_DATE", "Finished Date"},
                     {&PercentCompleted, "PERCENTCOMPLETED", "Finished(%)"},
                     {&LinkedCustomer, "LINKEDCUSTOMER", "Linked Customer"},
                     {&SubProjectID, "SUBPROJECTID", "Sub Project"},
                     {&IndentLevel, "INDENTLEVEL", "Indent Level"},
                     {&ParentProjectID, "PARENTPROJECTID", "Parent Project"},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&Finished, "FINISHED", "Finished", 70},
                     {&SubProject, "SUBPROJECT", "Sub Project"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&Rate, "RATE", "Rate"},
                     {&ProjectType, "PROJECTTYPE", "Project Type"},
                     {&ProjectState, "PROJECTSTATE", "Project State"},
                     {&Location, "LOCATION", "Location"},
                     {&BillType, "BILLTYPE", nullptr},
                     {&ContractNo, "CONTRACTNO", "Contract No."},
                     {&SPKNo, "SPKNO", "SPK No"},
                     {&PDPAccount, "PDPACCOUNT", "Project In Process Account"},
                     {&PDDAccount, "PDDACCOUNT", "Advance Revenue"},
                     {&SalesAccount, "SALESACCOUNT", "Sales Account"},
                     {&COGSAccount, "COGSACCOUNT", "COGS Account"},
                     {&VarianceAccount, "VARIANCEACCOUNT", "Variance Account"},
                     {&FixedRAB, "FIXEDRAB", nullptr},
                     {&ServiceAmount, "SERVICEAMOUNT", "Service Amount"},
                     {&RoundedAmount, "ROUNDEDAMOUNT", "Rounded Amount"},
                     {&OtherAmount, "OTHERAMOUNT", "Other Amount"},
                     {&RABAmount, "RABAMOUNT", "RAB Amount"},
                     {&ProjectAmount, "PROJECTAMOUNT", "Project Amount", 100},
                     {&AddendumAmount, "ADDENDUMAMOUNT", "Addendum Amount"},
                     {&ServicePC, "SERVICEPC", "Service Percent"},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&BudgetAmount, "BUDGETAMOUNT", "Budget Amount"},
                     {&ItemVendor, "ITEMVENDOR", "Subcon Item"}});
    // The pick lists leave out the root project and suspended projects.
    NvSetListSource(ProjectNo, QStringLiteral("PROJECTNO"), QStringLiteral("PROJECTNO"), QStringLiteral("PROJECT"),
                    QStringLiteral("COALESCE(ISROOT,0)=0 AND SUSPENDED=0"));
    NvSetListSource(ProjectName, QStringLiteral("PROJECTNAME"), QStringLiteral("PROJECTNAME"), QStringLiteral("PROJECT"),
                    QStringLiteral("COALESCE(ISROOT,0)=0  AND SUSPENDED=0"));
    // The value texts in the program's language when the columns are defined.
    namespace OCT = ObjectCaptionText;
    NvSetCoded(TypeOfProject, {QStringLiteral("0"), QStringLiteral("1")},
               {OCT::CODED_GENERAL_PROJECT.Text(), OCT::CODED_CONTRACTOR_PROJECT.Text()});
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {OCT::CODED_ACTIVE.Text(), OCT::CODED_INACTIVE.Text()});
    NvSetCoded(Finished, {QStringLiteral("0"), QStringLiteral("1")}, {OCT::CODED_NO.Text(), OCT::CODED_YES.Text()});
    NvSetCoded(BillType, {Format(QStringLiteral("%d"), {0}), Format(QStringLiteral("%d"), {1})},
               {QStringLiteral("Bill as Amount Termin"), QStringLiteral("Bill as Progress Percentage")});
    NvSetListSource(ItemNo, QStringLiteral("ITEMNO"), QStringLiteral("ITEMNO"), QStringLiteral("ITEM"));
    UniqueKeys().Add(&ProjectNo);
    Details.ObjectList.SetItemClass(&TNvObjProjectJob::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjProject::DefineFields()
{
    TNvObjCustomProject::DefineFields();
    const QString pageLine = QStringLiteral("%s##%s");
    const QStringList drill{QStringLiteral("IF (SELFTABLE.TYPEOFPROJECT) = '0' THEN BEGIN"),
                            Format(pageLine, {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_SimpleProject")}),
                            QStringLiteral("END ELSE IF (SELFTABLE.TYPEOFPROJECT) = '1' THEN BEGIN"),
                            Format(pageLine, {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_ContractorProject")}),
                            QStringLiteral("END;")};
    ProjectNo.SetDrillDown(true);
    ProjectNo.DrillDownScript() = drill;
    ProjectName.SetDrillDown(true);
    ProjectName.DrillDownScript() = drill;
}

void TNvObjProject::DefineXML()
{
    TNvObjCustomProject::DefineXML();
    NvDefineTags({{&Id, "PROJECTID"},
                  {&ProjectNo, "PROJECTNO", true},
                  {&ProjectName, "PROJECTNAME"},
                  {&ContactName, "CONTACTNAME"},
                  {&ManagerName, "MANAGERNAME"},
                  {&StartDate, "START_DATE"},
                  {&FinishedDate, "FINSHED_DATE"},
                  {&LinkedCustomer, "LINKEDCUSTOMER"},
                  {&SubProjectID, "SUBPROJECTID"},
                  {&IndentLevel, "INDENTLEVEL"},
                  {&ParentProjectID, "PARENTPROJECTID"},
                  {&Suspended, "SUSPENDED"},
                  {&Finished, "FINISHED"},
                  {&SubProject, "SUBPROJECT"},
                  {&Description, "DESCRIPTION"},
                  {&Rate, "RATE"},
                  {&ServicePC, "SERVICEPC"},
                  {&ItemNo, "ITEMNO"},
                  {&ItemVendor, "ITEMVENDOR"},
                  {&ProjectType, "PROJECTTYPE"},
                  {&ProjectState, "PROJECTSTATE"},
                  {&Location, "LOCATION"},
                  {&BillType, "BILLTYPE"},
                  {&SPKNo, "SPKNO"},
                  {&ContractNo, "CONTRACTNO"},
                  {&PDPAccount, "PDPACCOUNT"},
                  {&PDDAccount, "PDDACCOUNT"},
                  {&SalesAccount, "SALESACCOUNT"},
                  {&COGSAccount, "COGSACCOUNT"},
                  {&VarianceAccount, "VARIANCEACCOUNT"},
                  {&FixedRAB, "FIXEDRAB"},
                  {&ServiceAmount, "SERVICEAMOUNT"},
                  {&RoundedAmount, "ROUNDEDAMOUNT"},
                  {&OtherAmount, "OTHERAMOUNT"},
                  {&RABAmount, "RABAMOUNT"},
                  {&ProjectAmount, "PROJECTAMOUNT"},
                  {&BudgetAmount, "BUDGETAMOUNT"}});
}

void TNvObjSimpleProject::DefineFields()
{
    TNvObjProject::DefineFields();
    // Only the number, name, kind and completion are offered.
    for (int i = 1; i <= GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = GetProperty(i);
            p && p != &ProjectNo && p != &ProjectName && p != &TypeOfProject && p != &PercentCompleted)
            p->SetCaption(QString());
}

void TNvObjGeneralProject::DefineFields()
{
    TNvObjCustomProject::DefineFields();
    SetReportSourceName(QStringLiteral("GENERALPROJECT"));
    SetPageClassName(QStringLiteral("TShowPage_SimpleProject"));
}

void TNvObjContractorProject::DefineFields()
{
    TNvObjCustomProject::DefineFields();
    SetReportSourceName(QStringLiteral("CONTRACTORPROJECT"));
    SetPageClassName(QStringLiteral("TShowPage_ContractorProject"));
}

// ------------------------------------------------------------------ job lines

namespace {

// A job line: keyed by the job's id and its line number; its own columns have no captions and
// travel in XML under their column names.
void NvDefineJobLine(TNvCustomObjectDetail& line, const char* table, std::initializer_list<std::pair<TNvObjectProperty*, const char*>> cols)
{
    line.SetTableName(QLatin1String(table));
    line.SetKeyField(QStringLiteral("ID"));
    line.Seq.SetFieldName(QStringLiteral("SEQ"));
    line.SetSecondKeyFieldName(line.Seq.FieldName());
    for (const auto& [prop, column] : cols)
        prop->SetFieldName(QLatin1String(column));
}

void NvDefineJobLineTags(TNvCustomObjectDetail& line, std::initializer_list<TNvObjectProperty*> props)
{
    line.Seq.GetXMLProperty().SetTagName(QStringLiteral("KeyID"));
    line.Seq.GetXMLProperty().SetKeyMode(1);
    for (TNvObjectProperty* p : props)
        p->GetXMLProperty().SetTagName(p->FieldName());
}

} // namespace

void TNvObjProjectJobItem::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineJobLine(*this, "PROJECTJOBITEM",
                    {{&ItemNo, "ITEMNO"}, {&Quantity, "QUANTITY"}, {&ItemUnit, "UNIT"}, {&StandardPrice, "STANDARDPRICE"},
                     {&UnitRatio, "UNITRATIO"}, {&DetailDescription, "DETAILDESCRIPTION"}, {&MultiSeq, "MULTISEQ"}});
}

void TNvObjProjectJobItem::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineJobLineTags(*this, {&ItemNo, &Quantity, &ItemUnit, &StandardPrice, &UnitRatio, &DetailDescription, &MultiSeq});
}

void TNvObjProjectJobCost::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineJobLine(*this, "PROJECTJOBCOST",
                    {{&CostId, "COSTID"}, {&Quantity, "QUANTITY"}, {&StandardPrice, "STANDARDPRICE"}, {&CostUnit, "UNIT"},
                     {&DetailDescription, "DETAILDESCRIPTION"}, {&MultiSeq, "MULTISEQ"}});
}

void TNvObjProjectJobCost::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineJobLineTags(*this, {&CostId, &Quantity, &StandardPrice, &CostUnit, &DetailDescription, &MultiSeq});
}

void TNvObjProjectJobMulti::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineJobLine(*this, "PROJECTJOBMULTI",
                    {{&AnalysisNo, "ANALYSISNO"}, {&Quantity, "QUANTITY"}, {&MultiUnit, "UNIT"},
                     {&StandardPrice, "STANDARDPRICE"}, {&DetailDescription, "DETAILDESCRIPTION"}});
}

void TNvObjProjectJobMulti::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineJobLineTags(*this, {&AnalysisNo, &Quantity, &MultiUnit, &StandardPrice, &DetailDescription});
}

// ------------------------------------------------------------------ job

void TNvObjProjectJob::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("PROJECTJOB"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QStringLiteral("Id"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ProjectId, "PROJECTID", "Project Id"},
                     {&LineNo, "LINENO", "Line No"},
                     {&JobNo, "JOBNO", "Job No", 50},
                     {&Description, "DESCRIPTION", "Description", 250},
                     {&Quantity, "QUANTITY", "Real Vol"},
                     {&JobUnit, "JOBUNIT", "Unit", 50},
                     {&StartDate, "STARTDATE", "Start Date"},
                     {&FinishDate, "FINISHDATE", "End Date"},
                     {&LineType, "LINETYPE", "Type"},
                     {&TotalId, "TOTALID", "Total Id"},
                     {&FactorQty, "FACTORQTY", "Tor(Vol)"},
                     {&FactorItem, "FACTORITEM", "Tor(Item)"},
                     {&FactorCost, "FACTORCOST", "Tor(Labour)"},
                     {&ItemPrice, "ITEMPRICE", "Real Item Price"},
                     {&CostPrice, "COSTPRICE", "Real Labour Price"},
                     {&RealPrice, "REALPRICE", "Real Price"},
                     {&UnitPrice, "UNITPRICE", "Price"},
                     {&IsToVendor, "ISTOVENDOR", "SubCon"},
                     {&IsAddendum, "ISADDENDUM", "Addendum"},
                     {&Notes, "NOTES", "Notes", 250}});
    NvSetCoded(LineType, {Format(QStringLiteral("%d"), {0}), Format(QStringLiteral("%d"), {1})},
               {QStringLiteral("Header"), QStringLiteral("Job")});
    UniqueKeys().Add(&LineNo);
    Details.ObjectList.SetItemClass(&TNvObjProjectJobItem::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsCost.ObjectList.SetItemClass(&TNvObjProjectJobCost::ClassInfo());
    DetailsCost.ObjectList.SetOwner(this);
    DetailsMulti.ObjectList.SetItemClass(&TNvObjProjectJobMulti::ClassInfo());
    DetailsMulti.ObjectList.SetOwner(this);
}

void TNvObjProjectJob::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(false);
    NvDefineTags({{&Id, "ID"},
                  {&ProjectId, "PROJECTID"},
                  {&LineNo, "LINENO"},
                  {&JobNo, "JOBNO"},
                  {&Description, "DESCRIPTION"},
                  {&Quantity, "QUANTITY"},
                  {&JobUnit, "JOBUNIT"},
                  {&StartDate, "STARTDATE"},
                  {&FinishDate, "FINISHDATE"},
                  {&LineType, "LINETYPE"},
                  {&TotalId, "TOTALID"},
                  {&FactorQty, "FACTORQTY"},
                  {&FactorItem, "FACTORITEM"},
                  {&FactorCost, "FACTORCOST"},
                  {&UnitPrice, "UNITPRICE"},
                  {&IsToVendor, "ISTOVENDOR"},
                  {&IsAddendum, "ISADDENDUM"},
                  {&Notes, "NOTES"}});
}

void TNvObjSimpleProjectJob::DefineFields()
{
    TNvObjProjectJob::DefineFields();
    NvClearCaptions({&Id, &ProjectId, &Quantity, &JobUnit, &StartDate, &FinishDate, &LineType, &TotalId, &UnitPrice,
                     &FactorQty, &FactorItem, &FactorCost, &ItemPrice, &CostPrice, &RealPrice, &IsToVendor, &IsAddendum});
}

// ------------------------------------------------------------------ project cost

void TNvObjProjectCost::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PROJECTCOST"));
    SetKeyField(QStringLiteral("ID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ProjectCostNo, "PROJECTCOSTNO", "Cost No", 100},
                     {&Description, "DESCRIPTION", "Description", 150},
                     {&CostType, "COSTTYPE", "Cost Type"},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&ExpenseAccount, "EXPENSEACCOUNT", "Expense Account"},
                     {&PrepaidAccount, "PREPAIDACCOUNT", "Unpaid Account"},
                     {&DefaultPrice, "DEFAULTPRICE", "Default Price", 120},
                     {&DefaultCost, "DEFAULTCOST", "Default Cost", 120}});
    NvSetCoded(CostType, {QStringLiteral("0"), QStringLiteral("1")},
               {ObjectCaptionText::CODED_DIRECT_COST.Text(), ObjectCaptionText::CODED_INDIRECT_COST.Text()});
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {ObjectCaptionText::CODED_NO.Text(), ObjectCaptionText::CODED_YES.Text()});
    UniqueKeys().Add(&ProjectCostNo);
}

void TNvObjProjectCost::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "ID"},
                  {&ProjectCostNo, "PROJECTCOSTNO", true},
                  {&Description, "DESCRIPTION"},
                  {&CostType, "COSTTYPE"},
                  {&Suspended, "SUSPENDED"},
                  {&ExpenseAccount, "EXPENSEACCOUNT"},
                  {&PrepaidAccount, "PREPAIDACCOUNT"}});
}
