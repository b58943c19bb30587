#include "reports/inventory/RmaReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/InventoryReportText.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;
namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_StatusRMA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_StatusRMA>, {})
NV_IMPLEMENT_CLASS(TNvObjRMAComponentUsed, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjRMAComponentUsed>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_RMAProfit, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_RMAProfit>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_InvoicedRMA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_InvoicedRMA>, {})

namespace {

struct RmaColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

void RmaColumns(std::initializer_list<RmaColumn> columns)
{
    for (const RmaColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

bool RmaRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("RMAR"));
}

QString RmaDates(const char* format)
{
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

const char* const CompUsedFilter = "AND RMACOMPONENTUSED.ITEMNO <> '' AND ACTIONACTIVITY.ENTRYDATE BETWEEN %s AND %s";
const char* const ActionDateFilter = "AND ACTIONACTIVITY.ENTRYDATE BETWEEN %s AND %s";
const char* const NoComponentHidden = "  TfrxBand(Sender).Visible := RMACOMPONENTUSED_ITEMNO.ITEMNO <> Null;";

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjGet_StatusRMA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_STATUSRMA"));
    SetKeyField(QStringLiteral("RMAID"));
    RmaColumns({{&Status, "STATUS", SnTxt::CAP_STATUS.Text()}});
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {SnTxt::RMA_STATUS_RECEIVED.Text(), SnTxt::RMA_STATUS_CANCELED.Text(), SnTxt::RMA_STATUS_REPAIRED.Text(),
                SnTxt::RMA_STATUS_REPLACED.Text(), SnTxt::RMA_STATUS_RETURNED.Text()});
    Status.SetHasValueList(true);
}

void TNvObjRMAComponentUsed::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("RMACOMPONENTUSED"));
    SetKeyField(QStringLiteral("ACTIONACTIVITYID"));
    RmaColumns({{&ItemNo, "ITEMNO", SnTxt::CAP_COMPONENT.Text()},
                {&Quantity, "QUANTITY", SnTxt::CAP_QUANTITY.Text(), 100},
                {&ItemUnit, "UNIT", SnTxt::CAP_UNIT.Text(), 40},
                {&UnitRatio, "UNITRATIO", SnTxt::CAP_UNIT_RATIO.Text()}});
}

void TNvObjGet_RMAProfit::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_RMAPROFIT"));
    SetKeyField(QStringLiteral("RMAID"));
    SetPageClassName(QStringLiteral("TShowPage_CustomerClaim"));
    RmaColumns({{&InvoiceValue, "INVOICEVALUE", SnTxt::CAP_COMPONENT_AMOUNT.Text(), 120},
                {&RMACost, "RMACOST", SnTxt::CAP_COST.Text(), 100},
                {&RMAProfit, "RMAPROFIT", SnTxt::CAP_GROSS_PROFIT.Text(), 100}});
}

void TNvObjGet_InvoicedRMA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_INVOICEDRMA"));
    SetKeyField(QStringLiteral("INVOICEID"));
    RmaColumns({{&InvoiceNo, "INVOICENO", SnTxt::CAP_INVOICE_NO.Text()},
                {&InvoiceDate, "INVOICEDATE", SnTxt::CAP_INVOICE_DATE.Text()},
                {&InvoiceAmount, "INVOICEAMOUNT", SnTxt::CAP_INVOICE_AMOUNT.Text(), 120},
                {&ComponentAmount, "COMPONENTAMOUNT", SnTxt::CAP_COMPONENT_AMOUNT.Text(), 120},
                {&CustomerID, "CUSTOMERID", SnTxt::CAP_CUSTOMER.Text()},
                {&TransType, "TRANSTYPE", SnTxt::CAP_TYPE.Text()},
                {&Duration, "DURATION", SnTxt::CAP_DURATION.Text()}});
    NvSetCoded(TransType, {QStringLiteral("S"), QStringLiteral("DO")}, {InvTxt::MOVE_SALES_INVOICE.Text(), InvTxt::MOVE_DELIVERY_ORDER.Text()});
    TransType.SetHasValueList(true);
    // The duration prints with the word for days after it.
    Duration.DisplayScript() = {Format(QStringLiteral("TfrxMemoView(Sender).memo.text := floattostr(SELFTABLE.DURATION) + ' %s';"),
                                       {QString(SnTxt::CAP_DAY.Text()).replace(u'\'', QStringLiteral("''"))})};
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")});
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&TransType, &InvoiceNo, &InvoiceDate, &InvoiceAmount,
                                                                           &ComponentAmount, &CustomerID, &Duration}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = {drill};
    }
}

// ------------------------------------------------------------------ lists

bool TNvxReportRMA::HasViewRight() const { return RmaRight(); }

QString TNvxReportRMAList::GetReportTitle() { return SnTxt::RMA_LIST_TITLE.Text(); }
QString TNvxReportRMAList::GetReportDescription() { return SnTxt::RMA_LIST_TITLE.Text(); }
bool TNvxReportRMAList::HasViewRight() const { return RmaRight(); }

void TNvxReportRMAList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("RMA"), QString(), RmaDates("AND RMA.RMADATE BETWEEN %s AND %s"), QString());
    AddRelatedTable(QStringLiteral("GET_STATUSRMA"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_STATUSRMA.RMAID"));
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},          {"RMA.RMADATE", true},         {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA_ITEMNO.ITEMDESCRIPTION", true}, {"RMA.SERIALNUMBER", true}, {"RMA_CUSTOMERID.NAME", true},
                   {"ACTIONACTIVITY.ACTIVITYNO", false}, {"GET_STATUSRMA.STATUS", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportActionActivitiesList::GetReportTitle() { return SnTxt::RMA_ACTION_LIST_TITLE.Text(); }
bool TNvxReportActionActivitiesList::HasViewRight() const { return RmaRight(); }

void TNvxReportActionActivitiesList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), RmaDates(ActionDateFilter), QString());
    AddRelatedTable(QStringLiteral("RMA"), QString(), QString(), QStringLiteral("ON ACTIONACTIVITY.RMAID=RMA.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"ACTIONACTIVITY.ACTIVITYNO", true},       {"ACTIONACTIVITY.ENTRYDATE", true},         {"RMA.RMANO", true},
                   {"RMA.PROBLEMDESC", false},                {"RMA_ITEMNO.ITEMNO", true},                {"RMA_ITEMNO.ITEMDESCRIPTION", false},
                   {"RMA_ITEMNO.ITEMTYPE", false},            {"RMA.SERIALNUMBER", false},                {"ACTIONACTIVITY.TECHNICIAN", true},
                   {"ACTIONACTIVITY_ITEMNOREPLACE.ITEMNO", false}, {"ACTIONACTIVITY_ITEMNOREPLACE.ITEMTYPE", false}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    AddUsedColumnTitled(QStringLiteral("ACTIONACTIVITY_SNID.SERIALNUMBER"), SnTxt::CAP_REPL_SERIAL.Text(), false);
    AddUsedColumn(QStringLiteral("ACTIONACTIVITY.ACTIONTYPE"), false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ components used

QString TNvxReportRMAActionCompUsed::GetReportTitle() { return SnTxt::RMA_COMP_USED_TITLE.Text(); }
QString TNvxReportRMAActionCompUsed::GetReportDescription() { return SnTxt::RMA_COMP_USED_DESC.Text(); }

void TNvxReportRMAActionCompUsed::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), RmaDates(CompUsedFilter), QString());
    AddRelatedTable(QStringLiteral("RMA"), QString(), QString(), QStringLiteral("ON ACTIONACTIVITY.RMAID=RMA.RMAID"));
    AddRelatedTable(QStringLiteral("RMACOMPONENTUSED"), QString(), QString(),
                    QStringLiteral("ON ACTIONACTIVITY.ACTIONACTIVITYID=RMACOMPONENTUSED.ACTIONACTIVITYID"));
    for (const char* alias : {"ACTIONACTIVITY.ENTRYDATE", "ACTIONACTIVITY.ACTIVITYNO", "ACTIONACTIVITY.TECHNICIAN", "ACTIONACTIVITY.ACTIONTYPE",
                              "RMA.RMANO"})
        AddUsedColumn(QLatin1String(alias), false);
    for (const char* alias : {"RMACOMPONENTUSED_ITEMNO.ITEMNO", "RMACOMPONENTUSED_ITEMNO.ITEMDESCRIPTION", "RMACOMPONENTUSED.QUANTITY",
                              "RMACOMPONENTUSED.UNIT"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("RMACOMPONENTUSED.UNITRATIO"), false);
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QLatin1String(NoComponentHidden));
    AddReportGroup(QStringLiteral("ACTIONACTIVITY.ENTRYDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TRptNode g =
        AddReportGroup(QStringLiteral("ACTIONACTIVITY.ACTIVITYNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    g.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    for (const char* alias : {"ACTIONACTIVITY.ENTRYDATE", "ACTIONACTIVITY.ACTIVITYNO", "ACTIONACTIVITY.TECHNICIAN", "ACTIONACTIVITY.ACTIONTYPE"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(alias));
    AddGroupColumnTotal(QStringLiteral("RMACOMPONENTUSED.QUANTITY"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", SnTxt::RMA_ONLY_WITH_COMPONENTS.Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
}

void TNvxReportRMAActionCompUsed::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportRMA::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", RmaDates(root.Flag("SHOWONLYWITHTRANS") ? CompUsedFilter : ActionDateFilter));
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i) {
        const TRptList footer = groups.Items(i).List("FOOTERSCRIPTS");
        footer.Clear();
        footer.AddLine(QLatin1String(NoComponentHidden));
    }
}

// ------------------------------------------------------------------ income and invoiced claims

QString TNvxReportRMAIncome::GetReportTitle() { return SnTxt::RMA_INCOME_TITLE.Text(); }
QString TNvxReportRMAIncome::GetReportDescription() { return SnTxt::RMA_INCOME_DESC.Text(); }

void TNvxReportRMAIncome::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("RMA"), QString(), RmaDates("AND GET_RMAPROFIT.RMAHAVEINVOICE=1 AND RMA.RMADATE BETWEEN %s AND %s"),
                    QString());
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    AddRelatedTable(QStringLiteral("GET_RMAPROFIT"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_RMAPROFIT.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},        {"RMA.RMADATE", true},                {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA.PROBLEMDESC", false}, {"RMA.SERIALNUMBER", false},          {"GET_RMAPROFIT.INVOICEVALUE", true},
                   {"GET_RMAPROFIT.RMACOST", true}, {"GET_RMAPROFIT.RMAPROFIT", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    AddReportGroup(QStringLiteral("RMA.RMANO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportInvoicedRMA::GetReportTitle() { return SnTxt::RMA_INVOICED_TITLE.Text(); }
QString TNvxReportInvoicedRMA::GetReportDescription() { return SnTxt::RMA_INVOICED_DESC.Text(); }

void TNvxReportInvoicedRMA::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("RMA"), QString(),
                    RmaDates("AND GET_INVOICEDRMA.INVOICEID IS NOT NULL AND RMA.RMADATE BETWEEN %s AND %s"), QString());
    AddRelatedTable(QStringLiteral("ACTIONACTIVITY"), QString(), QString(), QStringLiteral("ON RMA.RMAID=ACTIONACTIVITY.RMAID"));
    AddRelatedTable(QStringLiteral("GET_INVOICEDRMA"), QString(), QString(), QStringLiteral("(RMA.RMAID) ON RMA.RMAID=GET_INVOICEDRMA.RMAID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"RMA.RMANO", true},
                   {"RMA.RMADATE", true},
                   {"RMA_ITEMNO.ITEMNO", false},
                   {"RMA.PROBLEMDESC", false},
                   {"RMA.SERIALNUMBER", false},
                   {"GET_INVOICEDRMA.INVOICENO", true},
                   {"GET_INVOICEDRMA.TRANSTYPE", false},
                   {"GET_INVOICEDRMA.INVOICEDATE", true},
                   {"GET_INVOICEDRMA.INVOICEAMOUNT", true},
                   {"GET_INVOICEDRMA.COMPONENTAMOUNT", false},
                   {"GET_INVOICEDRMA.DURATION", true},
                   {"ACTIONACTIVITY.ACTIVITYNO", false},
                   {"ACTIONACTIVITY.ACTIONTYPE", true},
                   {"ACTIONACTIVITY.TECHNICIAN", false}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    for (const char* alias : {"RMA.RMANO", "GET_INVOICEDRMA.TRANSTYPE", "GET_INVOICEDRMA.INVOICENO"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ registration

void RegisterRmaReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_StatusRMA::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjRMAComponentUsed::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_RMAProfit::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_InvoicedRMA::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportRMAList>(), &ReportClassOf<TNvxReportActionActivitiesList>(),
                                                 &ReportClassOf<TNvxReportRMAActionCompUsed>(), &ReportClassOf<TNvxReportRMAIncome>(),
                                                 &ReportClassOf<TNvxReportInvoicedRMA>()});
}
