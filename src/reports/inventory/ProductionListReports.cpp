/*
 * Builds the report definitions behind the production lists, together with two query objects that
 * supply a product result's portion and the category table. Each DefineReport runs the framework's
 * version first, then hands PlDefine its main table, its columns and whether a grand total shows;
 * some reports add sort groups after that. Access goes through PlRight where a list has a report
 * right of its own and is open otherwise. RegisterProductionListReports enters the query objects
 * in the object registry and the reports in the report registry.
 */
#include "reports/inventory/ProductionListReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/ProductionListReportText.h"

#include <QtCore/QByteArray>

namespace PLR = ProductionListReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_ProdResultPortion, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ProdResultPortion>, {})

void TNvObjGet_ProdResultPortion::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PRODRESULTPORTION"));
    // ID is also the column that the join in PlDefine compares with PRODRESULT.ID, so a renamed
    // output column of the procedure has to change in both places.
    SetKeyField(QStringLiteral("ID"));
    FId.SetFieldName(QStringLiteral("ID"));
    FPortion.SetFieldName(QStringLiteral("PORTION"));
    FPortion.SetCaption(PLR::CAP_PORTION.Text());
    // The portion's column is as wide as a percentage with its decimals needs.
    FPortion.SetDisplayWidth(75);
}

NV_IMPLEMENT_CLASS(TNvObjBOMCategory, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjBOMCategory>, {})

void TNvObjBOMCategory::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("BOMCATEGORY"));
    SetKeyField(QStringLiteral("CATEGORYID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Description, "DESCRIPTION", "Category Description", 320}});
    // Replaces the English caption given in the column list just above with the text resource; set
    // before NvDefineColumns, it would be overwritten by that caption.
    Description.SetCaption(PLR::CAP_CATEGORY.Text());
}

namespace {

// With no rights object the answer is no, so a guarded list stays closed when there is no user to
// ask about.
bool PlRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

// The list's table, its shown columns and its hidden ones; no period to ask for.
void PlDefine(TNvxReport& r, const char* table, std::initializer_list<const char*> shown, std::initializer_list<const char*> hidden,
              bool grandTotal)
{
    // The main table goes in first, with no filter and no join text. The check after it uses
    // qstrcmp because table is a plain char pointer, where == would compare addresses instead of
    // names.
    r.AddRelatedTable(QLatin1String(table), QString(), QString(), QString());
    // A result's portion comes from the procedure, joined by the result's key.
    if (qstrcmp(table, "PRODRESULT") == 0)
        r.AddRelatedTable(QStringLiteral("GET_PRODRESULTPORTION"), QString(), QString(),
                          QStringLiteral("(PRODRESULT.ID) ON PRODRESULT.ID = GET_PRODRESULTPORTION.ID"));
    // Columns are added in the order given, the shown ones before the hidden ones.
    for (const char* a : shown)
        r.AddUsedColumn(QLatin1String(a), true);
    // A hidden column is still added as a used column; only its VISIBLEONVIEW flag is cleared.
    // That differs from passing false to AddUsedColumn, as the claim reports do.
    for (const char* a : hidden)
        r.AddUsedColumn(QLatin1String(a), true).SetFlag("VISIBLEONVIEW", false);
    // 0 goes with the lack of a period here: no filter set by PlDefine mentions PARAMDATE1 or
    // PARAMDATE2.
    r.Definition().SetInteger("OPTIONPARAMDATE", 0);
    r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", grandTotal);
}

// A group that only sorts: ascending, neither header nor footer.
void PlSortGroup(TNvxReport& r, const char* alias)
{
    // The order of calls sets the sort priority, so a report with two sort groups must add the
    // leading one first.
    r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

} // namespace

// Writes the two static text getters of a report. The text is looked up at each call, not stored
// when the program starts. For example, WO_LIST_TITLE becomes PLR::WO_LIST_TITLE.Text().
#define PL_TEXTS(name, title, desc)                                                                                      \
    QString name::GetReportTitle() { return PLR::title.Text(); }                                                        \
    QString name::GetReportDescription() { return PLR::desc.Text(); }

PL_TEXTS(TNvxReportWorkOrderList, WO_LIST_TITLE, WO_LIST_DESC)
PL_TEXTS(TNvxReportProdResultList, RESULT_LIST_TITLE, RESULT_LIST_DESC)
PL_TEXTS(TNvxReportMaterialReleaseList, RELEASE_LIST_TITLE, RELEASE_LIST_DESC)
PL_TEXTS(TNvxReportBOMList, BOM_LIST_TITLE, BOM_LIST_DESC)
PL_TEXTS(TNvxReportStdConvCostList, STDCONV_LIST_TITLE, STDCONV_LIST_DESC)
PL_TEXTS(TNvxReportItemStdCostList, STDITEM_LIST_TITLE, STDITEM_LIST_DESC)
PL_TEXTS(TNvxReportConversionCostList, CONVCOST_LIST_TITLE, CONVCOST_LIST_DESC)
PL_TEXTS(TNvxReportPersonInChargeList, PIC_LIST_TITLE, PIC_LIST_DESC)
PL_TEXTS(TNvxReportProdDepartmentList, DEPT_LIST_TITLE, DEPT_LIST_DESC)
PL_TEXTS(TNvxReportBOMCategoryList, CATEGORY_LIST_TITLE, CATEGORY_LIST_DESC)
#undef PL_TEXTS

bool TNvxReportWorkOrderList::HasViewRight() const { return PlRight("PORDERR"); }
bool TNvxReportProdResultList::HasViewRight() const { return PlRight("FGR"); }
bool TNvxReportMaterialReleaseList::HasViewRight() const { return PlRight("MRR"); }
bool TNvxReportBOMList::HasViewRight() const { return PlRight("BOMR"); }
bool TNvxReportStdConvCostList::HasViewRight() const { return PlRight("CONVSTDCOSTR"); }
bool TNvxReportItemStdCostList::HasViewRight() const { return PlRight("STDCOSTR"); }
// Shares its right with the item standard-cost list above, so granting or removing STDCOSTR
// affects both reports.
bool TNvxReportConversionCostList::HasViewRight() const { return PlRight("STDCOSTR"); }
// This report and the next two do not call PlRight, so they stay open even when there is no rights
// object.
bool TNvxReportPersonInChargeList::HasViewRight() const { return true; }
bool TNvxReportProdDepartmentList::HasViewRight() const { return true; }
bool TNvxReportBOMCategoryList::HasViewRight() const { return true; }

void TNvxReportWorkOrderList::DefineReport()
{
    TNvxReport::DefineReport();
    // An alias reaches another table by adding the linking field to the table name:
    // WO_PERSONINCHARGEID.INCHARGENAME is the name found through WO.PERSONINCHARGEID. These links
    // need no AddRelatedTable call here.
    PlDefine(*this, "WO",
             {"WO.WONO", "WO.DESCRIPTION", "WO.WODATE", "WO.EXPECTEDDATE", "WO_PERSONINCHARGEID.INCHARGENAME",
              "WO_PRODDEPARTMENTID.PRODDEPARTMENTNAME"},
             {"WO.RESERVED1", "WO.RESERVED2", "WO.RESERVED3", "WO.RESERVED4", "WO.RESERVED5"}, false);
}

void TNvxReportProdResultList::DefineReport()
{
    TNvxReport::DefineReport();
    // PRODRESULT_WODETID_WOID.WONO takes two steps, from the result to its order line and from
    // there to the order. The PORTION column depends on PlDefine recognising the table name
    // PRODRESULT and joining the procedure; the grand total is switched on for it.
    PlDefine(*this, "PRODRESULT",
             {"PRODRESULT.RESULTNO", "PRODRESULT.RESULTDATE", "PRODRESULT_WODETID_WOID.WONO", "PRODRESULT_WODETID.JOBDESCRIPTION",
              "GET_PRODRESULTPORTION.PORTION"},
             {"PRODRESULT.RESERVED1", "PRODRESULT.RESERVED2", "PRODRESULT.RESERVED3", "PRODRESULT.RESERVED4"}, true);
}

void TNvxReportMaterialReleaseList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "MATRLS",
             {"MATRLS.RELEASENO", "MATRLS.RELEASEDATE", "MATRLS_WODETID_WOID.WONO", "MATRLS_WODETID.JOBDESCRIPTION", "MATRLS.DESCRIPTION"},
             {"MATRLS.RESERVED1", "MATRLS.RESERVED2", "MATRLS.RESERVED3", "MATRLS.RESERVED4"}, false);
}

void TNvxReportBOMList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "PRODBOM",
             {"PRODBOM.BOMNO", "PRODBOM.DESCRIPTION", "PRODBOM_ITEMNO.ITEMNO", "PRODBOM_ITEMNO.ITEMDESCRIPTION",
              "PRODBOM_ITEMNO_CATEGORYID.NAME"},
             {"PRODBOM.MINQTY", "PRODBOM.QTYBUILD", "PRODBOM.UNIT"}, false);
    // These two follow the hidden quantity and unit columns and, unlike them, keep their view flag
    // untouched.
    AddUsedColumn(QStringLiteral("PRODBOM.SUSPENDED"), true);
    AddUsedColumn(QStringLiteral("PRODBOM.BOMISDEFAULT"), true);
    // Hidden by the same flag as in PlDefine, but added here so that they come after SUSPENDED and
    // BOMISDEFAULT. Moved into the hidden list above, they would come before those two.
    for (const char* a : {"PRODBOM.RESERVED1", "PRODBOM.RESERVED2", "PRODBOM.RESERVED3", "PRODBOM.RESERVED4", "PRODBOM.RESERVED5"})
        AddUsedColumn(QLatin1String(a), true).SetFlag("VISIBLEONVIEW", false);
    PlSortGroup(*this, "PRODBOM.BOMNO");
}

void TNvxReportStdConvCostList::DefineReport()
{
    TNvxReport::DefineReport();
    // No hidden columns and no sort group: the definition itself fixes no order for the
    // adjustments. The item standard-cost list below works the same way.
    PlDefine(*this, "CONVERSIONSTANDARDCOST",
             {"CONVERSIONSTANDARDCOST.CONVERSIONSTDCOSTNO", "CONVERSIONSTANDARDCOST.STDCOSTDATE",
              "CONVERSIONSTANDARDCOST.EFFECTIVEDATE", "CONVERSIONSTANDARDCOST.DESCRIPTION"},
             {}, false);
}

void TNvxReportItemStdCostList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "ITEMSTANDARDCOST",
             {"ITEMSTANDARDCOST.STDCOSTADJNO", "ITEMSTANDARDCOST.STDCOSTADJDATE", "ITEMSTANDARDCOST.EFFECTIVEDATE",
              "ITEMSTANDARDCOST.DESCRIPTION"},
             {}, false);
}

void TNvxReportConversionCostList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "PRODEXPENSE",
             {"PRODEXPENSE.EXPENSENO", "PRODEXPENSE.EXPENSENAME", "PRODEXPENSE.DEFSTANDARDCOST", "PRODEXPENSE.SUSPENDED"}, {}, true);
    PlSortGroup(*this, "PRODEXPENSE.EXPENSENO");
}

void TNvxReportPersonInChargeList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "PERSONINCHARGE", {"PERSONINCHARGE.INCHARGENO", "PERSONINCHARGE.INCHARGENAME", "PERSONINCHARGE.JOBTITLE"}, {},
             false);
    // Number first, then name, so the name decides only between persons with the same number.
    PlSortGroup(*this, "PERSONINCHARGE.INCHARGENO");
    PlSortGroup(*this, "PERSONINCHARGE.INCHARGENAME");
}

void TNvxReportProdDepartmentList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "PRODDEPARTMENT", {"PRODDEPARTMENT.PRODDEPARTMENTNAME", "PRODDEPARTMENT.DESCRIPTION"}, {}, false);
    PlSortGroup(*this, "PRODDEPARTMENT.PRODDEPARTMENTNAME");
}

void TNvxReportBOMCategoryList::DefineReport()
{
    TNvxReport::DefineReport();
    PlDefine(*this, "BOMCATEGORY", {"BOMCATEGORY.DESCRIPTION"}, {}, false);
    PlSortGroup(*this, "BOMCATEGORY.DESCRIPTION");
}

void RegisterProductionListReports()
{
    // A new query object belongs in this first list and a new report in the second; the two
    // registries are separate.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ProdResultPortion::ClassInfo(), &TNvObjBOMCategory::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportWorkOrderList>(), &ReportClassOf<TNvxReportProdResultList>(),
         &ReportClassOf<TNvxReportMaterialReleaseList>(), &ReportClassOf<TNvxReportBOMList>(),
         &ReportClassOf<TNvxReportStdConvCostList>(), &ReportClassOf<TNvxReportItemStdCostList>(),
         &ReportClassOf<TNvxReportConversionCostList>(),
         &ReportClassOf<TNvxReportPersonInChargeList>(), &ReportClassOf<TNvxReportProdDepartmentList>(),
         &ReportClassOf<TNvxReportBOMCategoryList>()});
}
