#include "reports/inventory/ExpiredItemReports.h"

#include "model/NvObject.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/SysUtils.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;

NV_IMPLEMENT_CLASS(TNvObjGET_EXPIREDITEM_SOON, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGET_EXPIREDITEM_SOON>, {})
NV_IMPLEMENT_CLASS(TNvObjGET_EXPIREDITEMSN_SOON, &TNvObjGET_EXPIREDITEM_SOON::ClassInfo(), &NvFactory<TNvObjGET_EXPIREDITEMSN_SOON>, {})

// ------------------------------------------------------------------ query objects

void TNvObjGET_EXPIREDITEM_SOON::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_EXPIREDITEM_SOON"));
    SetKeyField(QStringLiteral("ITEMNO"));
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
        QString Caption;
    } columns[] = {{&QtyBal, "QUANTITY", SnTxt::CAP_BALANCE_QTY.Text()}, {&Qty1_30, "QTY_EXPIRED1", SnTxt::CAP_QTY1_30.Text()},
                   {&Qty31_60, "QTY_EXPIRED2", SnTxt::CAP_QTY31_60.Text()},  {&Qty61_90, "QTY_EXPIRED3", SnTxt::CAP_QTY61_90.Text()},
                   {&Qty91_120, "QTY_EXPIRED4", SnTxt::CAP_QTY91_120.Text()}, {&Qty121Upper, "QTY_EXPIRED5", SnTxt::CAP_QTY121UPPER.Text()}};
    // Any quantity opens the detail of its item at the same date.
    const QStringList drill{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportExpiredItemSoonDetail")}),
                            QStringLiteral("ITEM.ITEMNO#LIKE#ITEM.ITEMNO"),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")})};
    for (const auto& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(77);
        c.Prop->SetDrillDown(false);
        c.Prop->DrillDownScript() = drill;
    }
}

void TNvObjGET_EXPIREDITEMSN_SOON::DefineFields()
{
    TNvObjGET_EXPIREDITEM_SOON::DefineFields();
    SetTableName(QStringLiteral("GET_EXPIREDITEMSN_SOON"));
    SetPageClassName(QString());
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&QtyBal, &Qty1_30, &Qty31_60, &Qty61_90, &Qty91_120, &Qty121Upper})
        p->DrillDownScript().clear();
}

// ------------------------------------------------------------------ base

int TNvxReportExpiredItemSoon::AgingRange(const TRptNode& root)
{
    const int range = root.Integer("AGINGRANGE");
    if (range < 1)
        throw Exception(SnTxt::AGING_RANGE_BELOW_ONE.Text());
    return range;
}

QString TNvxReportExpiredItemSoon::RangeTitle(int n, int range)
{
    const qint64 r = range;
    if (n == 1)
        return Format(SnTxt::COL_QTY_FIRST_RANGE.Text(), {r});
    if (n == 5)
        return Format(SnTxt::COL_QTY_LAST_RANGE.Text(), {4 * r});
    return Format(SnTxt::COL_QTY_RANGE.Text(), {(n - 1) * r + 1, n * r});
}

void TNvxReportExpiredItemSoon::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetFlag("OPTIONAGINGRANGE", true);
}

void TNvxReportExpiredItemSoon::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportWarehouse::PrepareRelatedTables(root);
    const int range = AgingRange(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == ExpirySourceName) {
            tables.Items(i).SetText("JOINFIELDS", Format(QStringLiteral("(ITEM.ITEMNO, %s, %d) ON ITEM.ITEMNO=%s.ITEMNO"),
                                                         {QStringLiteral("PARAMDATE1"), range, ExpirySourceName}));
            break;
        }
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i)
        for (int n = 1; n <= 5; ++n)
            if (columns.Items(i).Text("ALIASNAME") == Format(QStringLiteral("%s.QTY_EXPIRED%d"), {ExpirySourceName, n}))
                columns.Items(i).SetText("TITLE", RangeTitle(n, range));
}

// ------------------------------------------------------------------ summary

QString TNvxReportExpiredItemSoonSummary::GetReportTitle() { return SnTxt::EXPIRED_SUMMARY_TITLE.Text(); }
QString TNvxReportExpiredItemSoonSummary::GetReportDescription() { return SnTxt::EXPIRED_SUMMARY_DESC.Text(); }

void TNvxReportExpiredItemSoonSummary::DefineReport()
{
    ExpirySourceName = QStringLiteral("GET_EXPIREDITEM_SOON");
    TNvxReportExpiredItemSoon::DefineReport();
    const int range = AgingRange(Definition());
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.MANAGEEXPIRED=1)"), QString());
    AddRelatedTable(QStringLiteral("GET_EXPIREDITEM_SOON"), QString(), QStringLiteral("AND (GET_EXPIREDITEM_SOON.QUANTITY>0)"),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %d) ON ITEM.ITEMNO=GET_EXPIREDITEM_SOON.ITEMNO"), {QStringLiteral("PARAMDATE1"), range}));
    for (const char* alias : {"ITEM.ITEMDESCRIPTION", "GET_EXPIREDITEM_SOON.QUANTITY", "GET_EXPIREDITEM_SOON.QTY_EXPIRED1",
                              "GET_EXPIREDITEM_SOON.QTY_EXPIRED2", "GET_EXPIREDITEM_SOON.QTY_EXPIRED3", "GET_EXPIREDITEM_SOON.QTY_EXPIRED4",
                              "GET_EXPIREDITEM_SOON.QTY_EXPIRED5"})
        AddUsedColumn(QLatin1String(alias), true);
    AddReportGroup(QStringLiteral("ITEM.ITEMDESCRIPTION"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

void TNvxReportExpiredItemSoonSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportExpiredItemSoon::PrepareRelatedTables(root);
    const int range = AgingRange(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("GET_EXPIREDITEM_SOON")) {
            tables.Items(i).SetText("JOINFIELDS", Format(QStringLiteral("(ITEM.ITEMNO, %s, %d) ON ITEM.ITEMNO=%s.ITEMNO"),
                                                         {QStringLiteral("PARAMDATE1"), range, ExpirySourceName}));
            break;
        }
}

// ------------------------------------------------------------------ detail

QString TNvxReportExpiredItemSoonDetail::GetReportTitle() { return SnTxt::EXPIRED_DETAIL_TITLE.Text(); }
QString TNvxReportExpiredItemSoonDetail::GetReportDescription() { return SnTxt::EXPIRED_DETAIL_DESC.Text(); }

namespace {
QString ExpiredSNJoin(int range)
{
    return Format(QStringLiteral("(ITEM.ITEMNO, %s, SERIALNUMBERS.SNID, %d) ON ITEM.ITEMNO=GET_EXPIREDITEMSN_SOON.ITEMNO AND "
                                 "GET_EXPIREDITEMSN_SOON.SNID=SERIALNUMBERS.SNID"),
                  {QStringLiteral("PARAMDATE1"), range});
}
} // namespace

void TNvxReportExpiredItemSoonDetail::DefineReport()
{
    ExpirySourceName = QStringLiteral("GET_EXPIREDITEMSN_SOON");
    TNvxReportExpiredItemSoon::DefineReport();
    const int range = AgingRange(Definition());
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.MANAGEEXPIRED=1)"), QString());
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QString(), QString(), QStringLiteral("ON ITEM.ITEMNO=SERIALNUMBERS.ITEMNO"));
    AddRelatedTable(QStringLiteral("GET_EXPIREDITEMSN_SOON"), QString(), QStringLiteral("AND (GET_EXPIREDITEMSN_SOON.QUANTITY>0)"),
                    ExpiredSNJoin(range));
    for (const char* alias : {"SERIALNUMBERS.SERIALNUMBER", "GET_EXPIREDITEMSN_SOON.QUANTITY", "GET_EXPIREDITEMSN_SOON.QTY_EXPIRED1",
                              "GET_EXPIREDITEMSN_SOON.QTY_EXPIRED2", "GET_EXPIREDITEMSN_SOON.QTY_EXPIRED3",
                              "GET_EXPIREDITEMSN_SOON.QTY_EXPIRED4", "GET_EXPIREDITEMSN_SOON.QTY_EXPIRED5"})
        AddUsedColumn(QLatin1String(alias), true);
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("ITEM.ITEMDESCRIPTION"));
}

void TNvxReportExpiredItemSoonDetail::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportExpiredItemSoon::PrepareRelatedTables(root);
    const int range = AgingRange(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("GET_EXPIREDITEMSN_SOON")) {
            tables.Items(i).SetText("JOINFIELDS", ExpiredSNJoin(range));
            break;
        }
}

// ------------------------------------------------------------------ registration

void RegisterExpiredItemReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGET_EXPIREDITEM_SOON::ClassInfo(), &TNvObjGET_EXPIREDITEMSN_SOON::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportExpiredItemSoonSummary>(), &ReportClassOf<TNvxReportExpiredItemSoonDetail>()});
}
