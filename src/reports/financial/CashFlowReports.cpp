#include "reports/financial/CashFlowReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UtilityPeriod.h"
#include "model/NvObject.h"
#include "reports/financial/CashFlowReportText.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>

namespace CFTxt = CashFlowReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_CashFlowDirect, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CashFlowDirect>, {})

namespace {

// The most tables and procedures one Firebird statement joins, and those the generator joins to
// every report on its own.
constexpr int CashFlowStatementContexts = 255;
constexpr int CashFlowGeneratorTables = 2;

void DecodeMonth(TDateTime d, int& y, int& m)
{
    int day = 0;
    DecodeDate(d, y, m, day);
}

// Moves the item of the list to the index (it stays last when the index is past the others).
void MoveTo(const TRptList& list, const TRptNode& item, int index)
{
    if (index >= list.Count() - 1)
        return;
    const TRptNode at = list.Items(index);
    if (at.Element() == item.Element())
        return;
    QDomElement e = item.Element();
    e.parentNode().insertBefore(e, at.Element());
}

bool OwnedTable(const QString& name, const QString& periodTable, const QStringList& others)
{
    return name.contains(periodTable) || others.contains(name);
}

} // namespace

// ------------------------------------------------------------------ query object

void TNvObjGet_CashFlowDirect::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_CASHFLOWDIRECT"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    Balance.SetFieldName(QStringLiteral("BALANCE"));
    Balance.SetCaption(CFTxt::CAP_BALANCE.Text());
    Balance.SetDisplayWidth(140);
    // Hidden on headings and, without totals on parents, on parent accounts; bold on parents,
    // headings and totals; totals with a rule above.
    Balance.DisplayScript() = {QStringLiteral("TfrxMemoView(Sender).Visible := True;"),
                               QStringLiteral("IF ((<ShowTotalOnParent>='0') and (FS_MAIN.NTYPE = '2')) OR (FS_MAIN.LINETYPE = 'Heading') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Visible := False;"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                               QStringLiteral("IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;"),
                               QStringLiteral("IF (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;")};
}

// ------------------------------------------------------------------ period list

void TNvxReportCustomCashFlow::AddPeriod(int startMonth, int startYear, int endMonth, int endYear)
{
    Periods.append({startMonth, startYear, endMonth, endYear});
}

void TNvxReportCustomCashFlow::AddPeriodOfDates(TDateTime from, TDateTime to)
{
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(from, y, m);
    DecodeMonth(to, y2, m2);
    AddPeriod(m, y, m2, y2);
}

void TNvxReportCustomCashFlow::AddMonthlyPeriods(TDateTime from, TDateTime to)
{
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(from, y, m);
    DecodeMonth(to, y2, m2);
    do {
        AddPeriod(m, y, m, y);
        m == 12 ? (m = 1, ++y) : ++m;
    } while (y * 12 + m <= y2 * 12 + m2);
}

QString TNvxReportCustomCashFlow::DateRangeText(TDateTime from, TDateTime to)
{
    return DateToStr(from) + QLatin1Char(';') + DateToStr(to);
}

bool TNvxReportCustomCashFlow::DateRangeChanged(const TRptNode& root)
{
    return root.Text("TEXTONLYWITHTRANS") != DateRangeText(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
}

void TNvxReportCustomCashFlow::StoreDateRange(const TRptNode& root)
{
    root.SetText("TEXTONLYWITHTRANS", DateRangeText(root.Date("PARAMDATE1"), root.Date("PARAMDATE2")));
}

int TNvxReportCustomCashFlow::CountTables(const TRptNode& root, const QString& part)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int n = 0;
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(part))
            ++n;
    return n;
}

void TNvxReportCustomCashFlow::CheckPeriodTables(const TRptNode& root, const QString& periodTable) const
{
    // Every related table other than the period tables, and every lookup the used columns read
    // through, is one context of the statement; each period is one more.
    QSet<QString> contexts;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        if (!t.Text("TABLENAME").contains(periodTable))
            contexts.insert((t.Text("ALIASTABLENAME").isEmpty() ? t.Text("TABLENAME") : t.Text("ALIASTABLENAME")).toUpper());
    }
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i) {
        const QString alias = used.Items(i).Text("ALIASNAME");
        const QString table = alias.left(alias.indexOf(u'.')).toUpper();
        if (!table.startsWith(periodTable))
            contexts.insert(table);
    }
    const int most = CashFlowStatementContexts - CashFlowGeneratorTables - int(contexts.size());
    if (PeriodCount() > most)
        throw Exception(CFTxt::TOO_MANY_MONTHS.Text().arg(PeriodCount()).arg(most));
}

// ------------------------------------------------------------------ direct statement

QString TNvxReportCustomCashFlow_Direct::GetPeriodTitle(int) const
{
    return CFTxt::CAP_BALANCE.Text();
}

QString TNvxReportCustomCashFlow_Direct::PeriodAlias(int index)
{
    return Format(QStringLiteral("GET_CASHFLOWDIRECT_%d"), {index + 1});
}

QString TNvxReportCustomCashFlow_Direct::PeriodBalanceColumn(int index)
{
    return PeriodAlias(index) + QStringLiteral(".BALANCE");
}

QString TNvxReportCustomCashFlow_Direct::PeriodJoin(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("(FS_MAIN.GLACCOUNT, %d, %d, %d, %d, FS_MAIN.STMTLINID) %s ON %s.STMTLINID=FS_MAIN.STMTLINID"),
                  {p.StartMonth, p.StartYear, p.EndMonth, p.EndYear, PeriodAlias(index), PeriodAlias(index)});
}

void TNvxReportCustomCashFlow_Direct::BuildRelatedTables(const TRptNode& root) const
{
    // The statement's own tables come first, in their order; tables the framework joins to every
    // report stay after them.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int at = 0;
    const auto add = [&](const QString& name) {
        const TRptNode t = tables.AddTable(name);
        MoveTo(tables, t, at++);
        return t;
    };
    const TRptNode main = add(QStringLiteral("FS_MAIN"));
    main.SetText("JOINFIELDS", Format(QStringLiteral("(%d)"), {StatementID}));
    main.SetText("FIXEDORDER", QStringLiteral("FS_MAIN.SEQ, FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT, GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT, "
                                              "FS_MAIN.GLACCOUNT"));
    main.SetText("FIXEDFILTER", QStringLiteral("AND (FS_MAIN.NTYPE IN (0,1,2,3) OR FS_MAIN.GLACCOUNT IS NULL)"));
    for (int i = 0; i < PeriodCount(); ++i) {
        const TRptNode t = add(QStringLiteral("GET_CASHFLOWDIRECT"));
        t.SetText("ALIASTABLENAME", PeriodAlias(i));
        t.SetText("JOINFIELDS", PeriodJoin(i));
    }
    add(QStringLiteral("GLACCOUNT_INDENTED_VER3"))
        .SetText("JOINFIELDS", QStringLiteral("(FS_MAIN.GLACCOUNT) ON FS_MAIN.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
}

void TNvxReportCustomCashFlow_Direct::BuildUsedColumns(const TRptNode& root) const
{
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    int at = 0;
    const auto add = [&](const QString& alias, bool visible, bool modify) {
        const TRptNode c = used.AddColumn(alias);
        c.SetFlag("VISIBLEONVIEW", visible);
        c.SetFlag("VISIBLEONMODIFY", modify);
        MoveTo(used, c, at++);
        return c;
    };
    add(QStringLiteral("FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT"), false, true);
    for (const char* technical : {"FS_MAIN_GLACCOUNT.INDENTLEVEL", "FS_MAIN.LINENO", "FS_MAIN.NTYPE", "FS_MAIN.LINETYPE"})
        add(QLatin1String(technical), false, false);
    add(QStringLiteral("FS_MAIN.DESCRIPTION"), true, true);
    for (int i = 0; i < PeriodCount(); ++i)
        add(PeriodBalanceColumn(i), true, true).SetText("TITLE", GetPeriodTitle(i));
}

void TNvxReportCustomCashFlow_Direct::UpdatePeriodJoins(const TRptNode& root) const
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int k = 0;
    for (int i = 0; i < tables.Count() && k < PeriodCount(); ++i)
        if (tables.Items(i).Text("TABLENAME").contains(QLatin1String("GET_CASHFLOWDIRECT")))
            tables.Items(i).SetText("JOINFIELDS", PeriodJoin(k++));
}

void TNvxReportCustomCashFlow_Direct::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    const TRptNode root = Definition();
    for (const char* option : {"OPTIONJUSTSHOWTOTAL", "OPTIONSHOWPARENT", "OPTIONSHOWCHILD", "OPTIONINCLUDEZEROBALANCE",
                               "OPTIONSHOWTOTALONPARENT", "OPTIONSHIFTRIGHTTOTALBALANCE", "SHOWPARENT", "SHOWCHILD", "SHOWTOTALONPARENT"})
        root.SetFlag(option, true);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    StatementID = root.Integer("FINANCIALSTATMENTID");
    BuildRelatedTables(root);
    BuildUsedColumns(root);
    root.SetInteger("OPTIONPARAMDATE", 4);
}

void TNvxReportCustomCashFlow_Direct::ApplyStatementLayout(const TRptNode& root)
{
    TNvxReportFinancialStatment::ApplyStatementLayout(root);
    // The company's direct layout, written first when it has none.
    TCompanyData* company = GetCompanyData();
    int id = company ? company->DefaultCashFlowID : 0;
    const bool exists = id > 0 && !fsrpt::FSRptRows(QStringLiteral("select StmtID from FStmt where StmtID = ?"), {id}, 1).isEmpty();
    if (!exists) {
        EnsureDefaultCashFlowDirect(GetIBDatabase());
        if (company) {
            company->Reload();
            id = company->DefaultCashFlowID;
        }
        if (id == 0) {
            const auto rows = fsrpt::FSRptRows(QStringLiteral("select min(StmtID) from FStmt where IsDefault = 3 and FormatIndex = 6"), {}, 1);
            id = rows.isEmpty() || !rows.first().first().isValid() ? 0 : rows.first().first().toInt();
        }
    }
    root.SetInteger("FINANCIALSTATMENTID", id);
}

void TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportFinancialStatment::PrepareRelatedTables(root);
    const QString periodTable = QStringLiteral("GET_CASHFLOWDIRECT");
    // A definition whose period tables no longer match its period list (one edited by hand) is
    // built again for its current dates, as a changed range is.
    if (NeedsRebuild() || CountTables(root, periodTable) != PeriodCount()) {
        CheckPeriodTables(root, periodTable);
        StatementID = root.Integer("FINANCIALSTATMENTID");
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = tables.Count() - 1; i >= 0; --i)
            if (OwnedTable(tables.Items(i).Text("TABLENAME"), periodTable, {QStringLiteral("FS_MAIN"), QStringLiteral("GLACCOUNT_INDENTED_VER3")}))
                tables.Delete(i);
        BuildRelatedTables(root);
        // The generated columns go; a width the user gave one is kept for the column generated
        // at the same position.
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        QList<int> widths;
        for (int i = used.Count() - 1; i >= 0; --i) {
            const QString alias = used.Items(i).Text("ALIASNAME");
            if (alias.startsWith(QLatin1String("FS_MAIN")) || alias.startsWith(periodTable)) {
                widths.prepend(used.Items(i).Integer("WIDTH"));
                used.Delete(i);
            }
        }
        BuildUsedColumns(root);
        for (int i = 0; i < widths.size() && i < used.Count(); ++i)
            if (widths[i] > 0)
                used.Items(i).SetInteger("WIDTH", widths[i]);
        RebuildPending = false;
        TNvxReport::PrepareRelatedTables(root);
    } else {
        UpdatePeriodJoins(root);
    }
    // The lines the options ask for; with zero balances left out, a line with an account goes
    // only when every period shows 0.
    QString kinds;
    if (root.Flag("SHOWPARENT"))
        kinds += QStringLiteral(",2");
    if (root.Flag("SHOWCHILD"))
        kinds += QStringLiteral(",3");
    const QString totalsOnly = root.Flag("JUSTSHOWTOTAL") ? QStringLiteral("AND FS_MAIN.GLACCOUNT IS NULL") : QString();
    QString nonZero;
    if (!root.Flag("INCLUDEZEROBALANCE") && PeriodCount() > 0) {
        nonZero = QStringLiteral("AND(");
        for (int i = 0; i < PeriodCount(); ++i)
            nonZero += Format(QStringLiteral("(%s.Balance<> 0) OR"), {PeriodAlias(i)});
        nonZero.chop(3);
        nonZero += QStringLiteral(" OR (FS_MAIN.GLACCOUNT IS NULL))");
    }
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("FS_MAIN")) {
            tables.Items(i).SetText("FIXEDFILTER", Format(QStringLiteral("AND (FS_MAIN.NTYPE IN %s OR FS_MAIN.GLACCOUNT IS NULL) %s %s"),
                                                          {Format(QStringLiteral("(0,1%s)"), {kinds}), totalsOnly, nonZero}));
            break;
        }
    // A visible column after a balance column leaves no room to shift totals right.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i) {
        const TRptNode c = used.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias.contains(QLatin1String(".BALANCE"))) {
            for (int j = i + 1; j < used.Count(); ++j)
                if (used.Items(j).Flag("VISIBLEONVIEW"))
                    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
            c.SetInteger("SCALEWIDTH", root.Flag("SHIFTRIGHTTOTALBALANCE") ? 2 : 1);
        } else if (alias.contains(QLatin1String(".DESCRIPTION")) && c.Integer("WIDTH") == 0) {
            c.SetInteger("WIDTH", 400);
        }
    }
}

QString TNvxReportCashFlow_Direct::GetReportTitle()
{
    return CFTxt::CFD_TITLE.Text();
}

QString TNvxReportCashFlow_Direct::GetReportDescription()
{
    return CFTxt::CFD_DESC.Text();
}

void TNvxReportCashFlow_Direct::DefineReport()
{
    AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlow_Direct::DefineReport();
}

void TNvxReportCashFlow_Direct::PrepareRelatedTables(const TRptNode& root)
{
    ClearPeriods();
    AddPeriodOfDates(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
    TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(root);
}

QString TNvxReportCashFlow_Direct_Monthly::GetReportTitle()
{
    return CFTxt::CFDM_TITLE.Text();
}

QString TNvxReportCashFlow_Direct_Monthly::GetReportDescription()
{
    return CFTxt::CFDM_DESC.Text();
}

QString TNvxReportCashFlow_Direct_Monthly::GetPeriodTitle(int index) const
{
    const TParamPeriod& p = Periods.at(index);
    return Format(QStringLiteral("%s %d"), {GetShortMonthName(p.StartMonth), p.StartYear});
}

void TNvxReportCashFlow_Direct_Monthly::DefineReport()
{
    for (int i = 0; i < 3; ++i)
        AddPeriodOfDates(::Date(), ::Date());
    TNvxReportCustomCashFlow_Direct::DefineReport();
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

void TNvxReportCashFlow_Direct_Monthly::PrepareRelatedTables(const TRptNode& root)
{
    RebuildPending = DateRangeChanged(root);
    ClearPeriods();
    int y = 0, m = 0, y2 = 0, m2 = 0;
    DecodeMonth(root.Date("PARAMDATE1"), y, m);
    DecodeMonth(root.Date("PARAMDATE2"), y2, m2);
    // A second month before the first would show the first month alone under dates that say
    // otherwise.
    if (y2 * 12 + m2 < y * 12 + m)
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(root.Date("PARAMDATE2")), DateToStr(root.Date("PARAMDATE1"))}));
    AddMonthlyPeriods(root.Date("PARAMDATE1"), root.Date("PARAMDATE2"));
    StoreDateRange(root);
    TNvxReportCustomCashFlow_Direct::PrepareRelatedTables(root);
}

// ------------------------------------------------------------------ registration

void RegisterCashFlowReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_CashFlowDirect::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportCashFlow_Direct>(), &ReportClassOf<TNvxReportCashFlow_Direct_Monthly>()});
}
