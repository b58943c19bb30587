#include "reports/inventory/JobCostingReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;

NV_IMPLEMENT_CLASS(TNvObjJC_RptJrn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjJC_RptJrn>, {})

void TNvObjJC_RptJrn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("JC_RPTJRN"));
    SetKeyField(QStringLiteral("JC_GLHISTID"));
    const QString pair = QStringLiteral("%s (%s)");
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
        QString Caption;
        int Width;
    } columns[] = {{&JC_GLHistId, "JC_GLHISTID", QString(), 80},
                   {&JC_Seq, "JC_SEQ", QString(), 80},
                   {&JC_ID, "JC_ID", QString(), 80},
                   {&JC_No, "JC_NO", QString(), 80},
                   {&JC_Invoice, "JC_INVOICE", SnTxt::CAP_SOURCE_NO.Text(), 80},
                   {&JC_SourceType, "JC_SOURCETYPE", SnTxt::CAP_SOURCE.Text(), 200},
                   {&JC_Debit, "JC_DEBIT", Format(pair, {SnTxt::CAP_DEBIT.Text(), SnTxt::CAP_BASE.Text()}), 80},
                   {&JC_Credit, "JC_CREDIT", Format(pair, {SnTxt::CAP_CREDIT.Text(), SnTxt::CAP_BASE.Text()}), 80},
                   {&JC_PDebit, "JC_PDEBIT", Format(pair, {SnTxt::CAP_DEBIT.Text(), SnTxt::CAP_PRIME.Text()}), 80},
                   {&JC_PCredit, "JC_PCREDIT", Format(pair, {SnTxt::CAP_CREDIT.Text(), SnTxt::CAP_PRIME.Text()}), 80},
                   {&JC_Desc, "JC_DESC", SnTxt::CAP_DESCRIPTION.Text(), 220}};
    for (const auto& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
    NvSetCoded(JC_SourceType, {QStringLiteral("GL JV"), QStringLiteral("PR JOB"), QStringLiteral("IT ADJ")},
               {SnTxt::JC_SOURCE_JV.Text(), SnTxt::JC_SOURCE_JOB.Text(), SnTxt::JC_SOURCE_ITEMS.Text()});
    JC_SourceType.SetHasValueList(true);
}

bool TNvxReportJobCosting::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("JOBCOSTINGR"));
}

QString TNvxReportJobCostingJrnDet::GetReportTitle() { return SnTxt::JC_JOURNAL_TITLE.Text(); }
QString TNvxReportJobCostingJrnDet::GetReportDescription() { return SnTxt::JC_JOURNAL_DESC.Text(); }

void TNvxReportJobCostingJrnDet::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("GLHIST"), QString(),
                    Format(QStringLiteral("AND GLHIST.TRANSDATE BETWEEN %s AND %s AND GLHIST.SOURCE IN ('PR','IT','GL') AND GLHIST.TRANSTYPE "
                                          "IN ('JOB','ADJ','JV') AND GLHIST.FASSETID IS NULL AND JC_RPTJRN.JC_ID IS NOT NULL"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("JC_RPTJRN"), QString(), QString(),
                    QStringLiteral("(GLHIST.GLHISTID,GLHIST.INVOICEID,GLHIST.SOURCE,GLHIST.TRANSTYPE,GLHIST.SEQ) ON "
                                   "GLHIST.GLHISTID=JC_RPTJRN.JC_GLHISTID"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"GLHIST_GLACCOUNT.GLACCOUNT", true}, {"GLHIST_GLACCOUNT.ACCOUNTNAME", true}, {"JC_RPTJRN.JC_DEBIT", true},
                   {"JC_RPTJRN.JC_CREDIT", true},        {"JC_RPTJRN.JC_PDEBIT", false},          {"JC_RPTJRN.JC_PCREDIT", false},
                   {"GLHIST_DEPTID.DEPTNO", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // The date's header exists for the order and never prints.
    AddReportGroup(QStringLiteral("GLHIST.TRANSDATE"), QStringLiteral("ASC"), true, false, false, false, QString(), QString())
        .List("SCRIPTS")
        .AddLine(QStringLiteral("TfrxBand(Sender).Visible := False;"));
    AddReportGroup(QStringLiteral("JC_RPTJRN.JC_SOURCETYPE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TRptNode g =
        AddReportGroup(QStringLiteral("JC_RPTJRN.JC_INVOICE"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const char* alias : {"GLHIST.TRANSDATE", "JC_RPTJRN.JC_SOURCETYPE", "JC_RPTJRN.JC_INVOICE", "JC_RPTJRN.JC_DESC"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(alias));
    AddGroupColumnTotal(QStringLiteral("JC_RPTJRN.JC_DEBIT"));
    AddGroupColumnTotal(QStringLiteral("JC_RPTJRN.JC_CREDIT"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterJobCostingReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjJC_RptJrn::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportJobCostingJrnDet>()});
}
