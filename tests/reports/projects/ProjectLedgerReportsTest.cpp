// The project reports of the ledger side on the project company of the project report tests:
// the opening balances, the account history and the ledger history with their beginning, net
// change and ending balances, the contractor summary, the budget against the actual cost, the
// header spreadsheet with one column per sub-project and the general budgets down the project
// tree. Each report is opened as a clerk opens it from Laporan > Laporan Proyek, previewed, saved
// as PDF and exported, and every figure of its export is compared with a plain SQL sum over
// GLHIST, the budgets, the materials in use and the project tables.

#include "ProjectSourcesFixture.h"

#include "core/UserPrivilage.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/generator/ReportPriview.h"
#include "reports/projects/ProjectLedgerReports.h"
#include "reports/projects/ProjectLedgerText.h"
#include "reports/projects/ProjectReports.h"
#include "support/ReportIndexClerk.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <map>

namespace projectsourcetest {

using namespace testsupport;

namespace {

namespace LedTxt = ProjectLedgerText;

// The lines of an export or a printout, quotes taken away.
QStringList Lines(const QString& text)
{
    QStringList out;
    for (QString l : text.split(QLatin1Char('\n'))) {
        l.remove(QLatin1Char('"'));
        l.remove(QLatin1Char('\r'));
        out << l;
    }
    return out;
}

// The balances a history prints under one account or project: the debit and credit totals,
// then the beginning balance, the net change and the ending balance.
struct Balances {
    QString Debit, Credit, Beginning, Net, Ending;
    bool operator==(const Balances&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Balances& b)
{
    return os << b.Debit.toStdString() << " / " << b.Credit.toStdString() << " | " << b.Beginning.toStdString() << " "
              << b.Net.toStdString() << " " << b.Ending.toStdString();
}

// Per section (a row whose first cell is one of the keys opens it) the balances of its footer.
std::map<QString, Balances> SectionBalances(const QStringList& rows, const QStringList& keys)
{
    std::map<QString, Balances> out;
    QString section;
    QStringList previous;
    for (const QString& row : rows) {
        const QStringList cells = ReportRowCells(row);
        if (cells.isEmpty())
            continue;
        if (keys.contains(cells[0]))
            section = cells[0];
        else if (!section.isEmpty() && cells.size() == 2 && cells[0] == LedTxt::BEGINNING_BALANCE.Text()) {
            out[section].Beginning = cells[1];
            if (previous.size() == 2)
                out[section].Debit = previous[0], out[section].Credit = previous[1];
        } else if (!section.isEmpty() && cells.size() == 2 && cells[0] == LedTxt::NET_CHANGE.Text())
            out[section].Net = cells[1];
        else if (!section.isEmpty() && cells.size() == 2 && cells[0] == LedTxt::ENDING_BALANCE.Text())
            out[section].Ending = cells[1];
        previous = cells;
    }
    return out;
}

// The printed rows whose first cell is the text, as cells.
QList<QStringList> RowsStartingWith(const QStringList& rows, const QString& first)
{
    QList<QStringList> out;
    for (const QString& row : rows) {
        const QStringList cells = ReportRowCells(row);
        if (!cells.isEmpty() && cells[0] == first)
            out << cells;
    }
    return out;
}

// The pages and keys the drill tags open, each once.
QStringList DrillPages(const QString& tags)
{
    QStringList out;
    static const QRegularExpression page(QStringLiteral("<PAGENAME>([^<]*)</PAGENAME><RELATIONID>([^<]*)<"));
    for (auto it = page.globalMatch(tags); it.hasNext();) {
        const auto m = it.next();
        const QString p = m.captured(1) + u'=' + m.captured(2);
        if (!out.contains(p))
            out << p;
    }
    return out;
}

} // namespace

class ProjectLedgerReportsTest : public ProjectSourcesTest {
protected:
    void RegisterForms() override
    {
        ProjectSourcesTest::RegisterForms();
        RegisterProjectReports();
    }
    void SetUp() override
    {
        ProjectSourcesTest::SetUp();
        // The cement budget at its unit cost, as the budget window keeps it.
        ExecCommit(QStringLiteral("update PROJECTBUDGETITEM set UNITCOST = STANDARDCOST where ID = %1").arg(K));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &Main)
                w->close();
        ProjectSourcesTest::TearDown();
    }

    static QString M(Currency c) { return Money(c); }
    static QString Sql(TDateTime d) { return SqlDate(d); }
    QString Leaf() const { return QStringLiteral("not exists (select 1 from PROJECT C where C.SUBPROJECTID = G.PROJECTID)"); }

    // What the account history prints per account over the lines of leaf projects.
    std::map<QString, Balances> ExpectedAccountHistory(TDateTime from, TDateTime to)
    {
        std::map<QString, Balances> out;
        const QString lines = QStringLiteral("from GLHIST G where G.PROJECTID is not null and %1 and G.BASEAMOUNT <> 0").arg(Leaf());
        for (const QString& a : Rows(QStringLiteral("select distinct G.GLACCOUNT %1 and G.%2").arg(lines, Between(from, to)))) {
            const QString acc = QStringLiteral(" and G.GLACCOUNT = '%1'").arg(a);
            const Currency opening = Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1%2 and G.TRANSDATE < '%3'").arg(lines, acc, Sql(from)));
            const Currency dr = Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1%2 and G.BASEAMOUNT > 0 and G.%3").arg(lines, acc, Between(from, to)));
            const Currency cr = -Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1%2 and G.BASEAMOUNT < 0 and G.%3").arg(lines, acc, Between(from, to)));
            out[a] = {M(dr), M(cr), M(opening), M(dr - cr), M(opening + dr - cr)};
        }
        return out;
    }
    // What the ledger history prints per project (by its name) over its own lines.
    std::map<QString, Balances> ExpectedLedgerHistory(TDateTime from, TDateTime to)
    {
        std::map<QString, Balances> out;
        for (const QString& row : Rows(QStringLiteral("select distinct P.PROJECTID, P.PROJECTNAME from GLHIST G join PROJECT P on P.PROJECTID = "
                                                      "G.PROJECTID where G.BASEAMOUNT <> 0 and G.%1")
                                           .arg(Between(from, to)))) {
            const QString p = row.section(u':', 0, 0), name = row.section(u':', 1);
            const QString own = QStringLiteral("from GLHIST G where G.PROJECTID = %1").arg(p);
            const Currency opening = Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1 and G.TRANSDATE < '%2'").arg(own, Sql(from)));
            const Currency dr = Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1 and G.BASEAMOUNT > 0 and G.%2").arg(own, Between(from, to)));
            const Currency cr = -Sum(QStringLiteral("select sum(G.BASEAMOUNT) %1 and G.BASEAMOUNT < 0 and G.%2").arg(own, Between(from, to)));
            out[name] = {M(dr), M(cr), M(opening), M(dr - cr), M(opening + dr - cr)};
        }
        return out;
    }
    QStringList ProjectNames()
    {
        return Rows(QStringLiteral("select PROJECTNAME from PROJECT"));
    }
    // The amount of one account in a project's subtree, credit-positive for revenue accounts.
    Currency SubtreeAmount(const QString& account, int project, TDateTime from, TDateTime to)
    {
        const Currency debit = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G where G.GLACCOUNT = '%1' and G.PROJECTID in %2 and G.%3")
                                       .arg(account, Subtree(project), Between(from, to)));
        const int type = Rows(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '%1'").arg(account)).value(0).toInt();
        return type == 17 || type == 21 ? -debit : debit;
    }
    // The spreadsheet of the header: per account its total and one amount per child; the net
    // profit per column.
    struct Sheet {
        QStringList Columns;
        std::map<QString, QStringList> Accounts;
        QStringList NetProfit;
    };
    Sheet ExpectedSheet(int header, TDateTime from, TDateTime to)
    {
        Sheet s;
        const QStringList children = Rows(QStringLiteral("select PROJECTID, PROJECTNAME from PROJECT where SUBPROJECTID = %1").arg(header));
        s.Columns << LedTxt::TOTAL.Text();
        for (const QString& c : children)
            s.Columns << c.section(u':', 1);
        std::vector<Currency> net(size_t(children.size()) + 1);
        for (const QString& row : Rows(QStringLiteral("select distinct G.GLACCOUNT, A.ACCOUNTNAME, A.ACCOUNTTYPE from GLHIST G join GLACCNT A on "
                                                      "A.GLACCOUNT = G.GLACCOUNT where A.ACCOUNTTYPE between 17 and 21 and G.PROJECTID in %1 and "
                                                      "G.PROJECTID <> %2")
                                           .arg(Subtree(header))
                                           .arg(header))) {
            const QString account = row.section(u':', 0, 0);
            const int type = row.section(u':', 2, 2).toInt();
            const int sign = type == 17 || type == 21 ? 1 : -1;
            Currency total;
            QStringList amounts;
            for (int j = 0; j < children.size(); ++j) {
                const Currency a = SubtreeAmount(account, children[j].section(u':', 0, 0).toInt(), from, to);
                total += a;
                amounts << M(a);
                net[size_t(j) + 1] += sign > 0 ? a : -a;
            }
            net[0] += sign > 0 ? total : -total;
            s.Accounts[account] = QStringList{account, row.section(u':', 1, 1), M(total)} + amounts;
        }
        for (const Currency& n : net)
            s.NetProfit << M(n);
        return s;
    }
    // The budget of a project's account over months of 2026.
    Currency Budget(int p, const char* account, int m1, int m2)
    {
        QStringList terms;
        for (int k = m1; k <= m2; ++k)
            terms << QStringLiteral("coalesce(PERIOD%1, 0)").arg(k);
        return Sum(QStringLiteral("select sum(%1) from PROJECTBUDGET where PROJECTID = %2 and GLACCOUNT = '%3' and GLYEAR = 2026")
                       .arg(terms.join(QStringLiteral(" + ")))
                       .arg(p)
                       .arg(QLatin1String(account)));
    }
    // The ledger's amount of a project's account over months of 2026 (the opening balance aside),
    // credit-positive for revenue.
    Currency Actual(int p, const char* account, int m1, int m2, bool revenue)
    {
        const Currency debit = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G where G.PROJECTID = %1 and G.GLACCOUNT = '%2' and "
                                                  "G.TRANSDATE between '2026-%3-01' and dateadd(-1 day to dateadd(1 month to date '2026-%4-01')) and "
                                                  "G.GLHISTID not in (select J.GLHISTID from JV J join DEPTPROJECTOB O on O.JVID = J.JVID)")
                                       .arg(p)
                                       .arg(QLatin1String(account))
                                       .arg(m1, 2, 10, QLatin1Char('0'))
                                       .arg(m2, 2, 10, QLatin1Char('0')));
        return revenue ? -debit : debit;
    }
    static Currency Percent(Currency part, Currency whole) { return whole == Currency() ? Currency() : ProjectSourcesTest::Percent(part, whole); }
    // Two decimals as the percentage columns print.
    static QString Pct(Currency c) { return M(Amount(QString::number(c.ToDouble(), 'f', 2))); }
};

// The definitions where the reports are alike: index group, title, date option, project filter,
// related tables and groups.
TEST_F(ProjectLedgerReportsTest, DefinitionsOfTheLedgerReports)
{
    const struct {
        QString Class;
        QString Title;
        int OptionParamDate;
        bool ProjectFilter;
        QStringList Tables; // TABLENAME AS ALIAS, the framework's own tables left out
        QStringList Groups;
    } cases[] = {
        {QStringLiteral("TNvxReportProjectOB"), LedTxt::OB_TITLE.Text(), -1, false, {"DEPTPROJECTOB AS PROJECTOB"},
         {"PROJECTOB.OBDATE", "PROJECTOB_PROJECTID.PROJECTNO", "PROJECTOB_JVID_GLACCOUNT.GLACCOUNT"}},
        {QStringLiteral("TNvxReportProjectAccountHistory"), LedTxt::ACCHIST_TITLE.Text(), 1, false,
         {"GLHIST AS GLHIST", "VIEW_HIST_ACCOUNTPROJECT AS VIEW_HIST_ACCOUNTPROJECT"},
         {"VIEW_HIST_ACCOUNTPROJECT_GLACCOUNT.GLACCOUNT", "VIEW_HIST_ACCOUNTPROJECT.FIRSTPROJECTNO", "VIEW_HIST_ACCOUNTPROJECT.PROJECT_INDENT",
          "VIEW_HIST_ACCOUNTPROJECT.TRANSDATE"}},
        {QStringLiteral("TNvxReportProjectActCost"), LedTxt::ACTCOST_TITLE.Text(), 1, true,
         {"PROJECT AS CONTRACTORPROJECT", "ISCHILDPROJECT AS ISCHILDPROJECT", "VIEW_PROJECTCONTROL_ITEM AS VIEW_PROJECTCONTROL_ITEM",
          "GETPROJECTMIU AS GETPROJECTMIU", "GETPROJECTMIUFROMTO AS GETPROJECTMIUFROMTO", "GETPROJECTACTCOST AS GETPROJECTACTCOST"},
         {"CONTRACTORPROJECT.PROJECTNO", "VIEW_PROJECTCONTROL_ITEM.DETAILTYPE", "VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO"}},
        {QStringLiteral("TNvxReportProjectSummary"), LedTxt::SUMMARY_TITLE.Text(), 0, false,
         {"PROJECT AS CONTRACTORPROJECT", "PROJECTSUMMARY AS PROJECTSUMMARY"}, {}},
        {QStringLiteral("TNvxReportProjectLedgerHistory"), LedTxt::LEDGER_TITLE.Text(), 1, false,
         {"PROJECT AS PROJECT", "PARENT_PROJECT AS PARENT_PROJECT", "HIST_TXPROJECT AS HIST_TXPROJECT"},
         {"PROJECT.PROJECTNO", "HIST_TXPROJECT.TRANSDATE"}},
        {QStringLiteral("TNvxReportProjectHeaderSpreadSheet"), LedTxt::SHEET_TITLE.Text(), 1, true,
         {"PROJECT AS PROJECT", "GET_PROJCHILD_ACCOUNT AS GET_PROJCHILD_ACCOUNT", "GET_ACCPROJECT AS ACCPROJECT0", "GET_ACCPROJECT AS ACCPROJECT1"},
         {"PROJECT.PROJECTNO", "GET_PROJCHILD_ACCOUNT.RECTYPE"}},
        {QStringLiteral("TNvxReportProjectBudgetAnalysis"), LedTxt::BUDGET_ANALYSIS_TITLE.Text(), 4, false,
         {"PROJECT AS GENERALPROJECT", "PARENT_PROJECT AS PARENT_PROJECT", "PROJ_BUDGET_ANALYSIS AS PROJ_BUDGET_ANALYSIS"},
         {"PARENT_PROJECT.FIRSTPROJECTNO", "PARENT_PROJECT.PROJECT_INDENT", "GENERALPROJECT.PROJECTNO", "PROJ_BUDGET_ANALYSIS.TIPEBUDGET",
          "PROJ_BUDGET_ANALYSIS.GLACCOUNT"}},
        {QStringLiteral("TNvxReportProjectBudgetDetail"), LedTxt::BUDGET_DETAIL_TITLE.Text(), 4, false,
         {"PROJECT AS GENERALPROJECT", "PARENT_PROJECT AS PARENT_PROJECT", "PROJ_BUDGET AS PROJ_BUDGET"},
         {"PARENT_PROJECT.FIRSTPROJECTNO", "PARENT_PROJECT.PROJECT_INDENT", "GENERALPROJECT.PROJECTNO", "PROJ_BUDGET.TIPEBUDGET",
          "PROJ_BUDGET.GLACCOUNT"}},
        {QStringLiteral("TNvxReportProjectBudgetSummary"), LedTxt::BUDGET_SUMMARY_TITLE.Text(), 4, false,
         {"PROJECT AS GENERALPROJECT", "PARENT_PROJECT AS PARENT_PROJECT", "PROJ_BUDGET_SUM AS PROJ_BUDGET_SUM"},
         {"PARENT_PROJECT.FIRSTPROJECTNO", "PARENT_PROJECT.PROJECT_INDENT", "GENERALPROJECT.PROJECTNO"}},
    };
    QStringList names;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class.toStdString());
        names << c.Class;
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(c.Class);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetIndexGroup(), 12);
        EXPECT_EQ(cls->GetReportTitle(), c.Title);
        EXPECT_FALSE(cls->GetReportDescription().isEmpty());
        const auto r = cls->Create(true);
        const TRptNode root = r->Definition();
        EXPECT_EQ(root.Text("REPORTCLASSNAME"), c.Class);
        if (c.OptionParamDate >= 0)
            EXPECT_EQ(root.Integer("OPTIONPARAMDATE"), c.OptionParamDate);
        EXPECT_EQ(root.Child("REPORTFILTERPROJECT").Flag("VISIBLE"), c.ProjectFilter);
        QStringList tables, groups;
        const TRptList t = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < t.Count(); ++i)
            if (t[i].Text("JOINFIELDS") != QLatin1String("ON 1=1"))
                tables << t[i].Text("TABLENAME") + QStringLiteral(" AS ") + t[i].Text("ALIASTABLENAME");
        EXPECT_EQ(tables, c.Tables);
        const TRptList g = root.Child("REPORTGROUPS").List("GROUP");
        for (int i = 0; i < g.Count(); ++i)
            groups << g[i].Text("ALIASNAME");
        EXPECT_EQ(groups, c.Groups);
        // The balance reports print no grand total; their balances are their groups' own.
        if (c.Class.contains(QLatin1String("History")) || c.Class.contains(QLatin1String("Budget")) || c.Class.contains(QLatin1String("Sheet")))
            EXPECT_FALSE(root.Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    }
    EXPECT_EQ(ProjectLedgerReportClassNames(), names);
    // Every title, description, column title and footer label of these reports has its
    // Indonesian text (the total reads the same in both).
    for (const TResString* t : {&LedTxt::OB_TITLE, &LedTxt::OB_DESCRIPTION, &LedTxt::ACCHIST_TITLE, &LedTxt::ACCHIST_DESCRIPTION,
                                &LedTxt::SUMMARY_TITLE, &LedTxt::SUMMARY_DESCRIPTION, &LedTxt::LEDGER_TITLE, &LedTxt::LEDGER_DESCRIPTION,
                                &LedTxt::ACTCOST_TITLE, &LedTxt::ACTCOST_DESCRIPTION, &LedTxt::SHEET_TITLE, &LedTxt::SHEET_DESCRIPTION,
                                &LedTxt::BUDGET_ANALYSIS_TITLE, &LedTxt::BUDGET_ANALYSIS_DESCRIPTION, &LedTxt::BUDGET_DETAIL_TITLE,
                                &LedTxt::BUDGET_DETAIL_DESCRIPTION, &LedTxt::BUDGET_SUMMARY_TITLE, &LedTxt::BUDGET_SUMMARY_DESCRIPTION,
                                &LedTxt::ACCOUNT_NO, &LedTxt::ACCOUNT_NAME, &LedTxt::OPENING_BALANCE, &LedTxt::BEGINNING_BALANCE,
                                &LedTxt::NET_CHANGE, &LedTxt::ENDING_BALANCE, &LedTxt::NET_PROFIT, &LedTxt::GROSS_PROFIT, &LedTxt::OPERATING_PROFIT})
        EXPECT_NE(t->Text(), t->Default()) << t->Key();
    // Contractor projects only for the actual cost; headers only for the spreadsheet.
    EXPECT_EQ(ReportClassOf<TNvxReportProjectActCost>().Create(true)->Definition().Child("REPORTFILTERPROJECT").Integer("PROJECTTYPE"), 1);
    EXPECT_EQ(ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().Create(true)->Definition().Child("REPORTFILTERPROJECT").Integer("PROJECTTYPE"), 2);
}

// Each report from Laporan > Laporan Proyek with its dates (and project) typed into the format
// window: previewed, saved as PDF and exported; every figure of the export agrees with the ledger
// and the project tables.
TEST_F(ProjectLedgerReportsTest, EveryLedgerReportOpensFromTheIndexPreviewsAndExports)
{
    ExecCommit(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = %1").arg(K));
    // The company keeps its books by project.
    ScopedPreferences preferences;
    GetPreferenceData()->MultiProject = true;
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Laporan Proyek"));
    ASSERT_NE(index, nullptr);
    QStringList titles;
    for (const QString& n : ProjectLedgerReportClassNames())
        titles << ReportClassRegistry().FindReportClass(n)->GetReportTitle();
    QStringList listed = IndexTitles(index);
    for (auto it = listed.begin(); it != listed.end();)
        it = titles.contains(*it) ? it + 1 : listed.erase(it);
    EXPECT_EQ(listed, titles) << "listed in their order";

    const auto chooseProject = [](const QString& name) {
        return [name](TfrmNvReportFormats* f) {
            ASSERT_TRUE(f->cbFilterProject->isVisible());
            f->cbFilterProject->setFocus();
            const int row = f->cbFilterProject->findText(name);
            ASSERT_GE(row, 0) << name.toStdString();
            // The clerk picks it from the list with the keys.
            f->cbFilterProject->setCurrentIndex(0);
            for (int i = 0; i < row; ++i)
                QTest::keyClick(f->cbFilterProject, Qt::Key_Down);
            EXPECT_EQ(f->cbFilterProject->currentText(), name);
        };
    };
    const auto months = [](int m1, int m2) {
        return [m1, m2](TfrmNvReportFormats* f) {
            for (const auto& [box, value] : {std::pair{f->PeriodMonthFrom, m1}, std::pair{f->PeriodYearFrom, 2026}, std::pair{f->PeriodMonthTo, m2},
                                             std::pair{f->PeriodYearTo, 2026}}) {
                ASSERT_TRUE(box->isVisible());
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(box, QString::number(value));
                QTest::keyClick(box, Qt::Key_Tab);
            }
        };
    };
    const TDateTime from = D(2026, 3, 1), to = D(2026, 4, 30);
    // The opening balance as its window shows it: the voucher's lines without the project.
    const Currency obRevenue = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G join JV J on J.GLHISTID = G.GLHISTID join DEPTPROJECTOB O "
                                                  "on O.JVID = J.JVID where O.PROJECTID = %1 and G.PROJECTID is null and G.GLACCOUNT = '4101'")
                                       .arg(HA1));
    const Currency obExpense = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from GLHIST G join JV J on J.GLHISTID = G.GLHISTID join DEPTPROJECTOB O "
                                                  "on O.JVID = J.JVID where O.PROJECTID = %1 and G.PROJECTID is null and G.GLACCOUNT = '6201'")
                                       .arg(HA1));
    ASSERT_NE(obRevenue, Currency());

    const struct {
        QString Title;
        TDateTime From, To;
        std::function<void(TfrmNvReportFormats*)> Choose;
        std::function<void(const QStringList& rows)> Check;
    } cases[] = {
        {titles[0], from, to, {},
         [&](const QStringList& rows) {
             // Per general project the accounts of its opening balance.
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("4101")), (QList<QStringList>{{"4101", "Sales", M(obRevenue)}}));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("6201")), (QList<QStringList>{{"6201", "Office expense", M(obExpense)}}));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("H-A-1")).value(0).value(1), QStringLiteral("Proyek H-A-1"));
         }},
        {titles[1], from, to, {},
         [&](const QStringList& rows) {
             const auto expected = ExpectedAccountHistory(from, to);
             QStringList accounts;
             for (const auto& [a, b] : expected)
                 accounts << a;
             const auto printed = SectionBalances(rows, accounts);
             EXPECT_EQ(printed, expected);
             // Each line of a leaf project; never the parent H-A's.
             for (const QString& row : rows)
                 EXPECT_FALSE(ReportRowCells(row).value(0) == QLatin1String("H-A")) << row.toStdString();
         }},
        {titles[2], D(2026, 5, 1), D(2026, 5, 31), chooseProject(QStringLiteral("Gedung Kantor")),
         [&](const QStringList& rows) {
             // Cement: 80 kg budgeted at 1,100; 30 kg used in March (before), 10 kg in May (in
             // it); the 40 kg left at the last purchase cost of 1,200.
             const Currency before = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from MATINUSEDITEM D join MATINUSED M on M.ID = D.ID "
                                                        "where M.PROJECTID = %1 and D.ITEMNO = 'A' and M.USEDDATE < '2026-05-01'")
                                                 .arg(K));
             const Currency within = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from MATINUSEDITEM D join MATINUSED M on M.ID = D.ID "
                                                        "where M.PROJECTID = %1 and D.ITEMNO = 'A' and M.USEDDATE between '2026-05-01' and "
                                                        "'2026-05-31'")
                                                 .arg(K));
             const Currency qty = Sum(QStringLiteral("select sum(QUANTITY * UNITRATIO) from PROJECTBUDGETITEM where ID = %1 and ITEMNO = 'A'").arg(K));
             const Currency cost = Sum(QStringLiteral("select sum(QUANTITY * UNITCOST) from PROJECTBUDGETITEM where ID = %1 and ITEMNO = 'A'").arg(K));
             const Currency unit = Sum(QStringLiteral("select first 1 D.UNITPRICE / D.UNITRATIO from APITMDET D join APINV I on I.APINVOICEID = "
                                                      "D.APINVOICEID where D.ITEMNO = 'A' and I.INVOICEDATE < '2026-05-01' order by I.INVOICEDATE "
                                                      "desc"));
             const Currency costBefore = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from MATINUSED M join GLHIST G on G.GLHISTID = M.GLHISTID and "
                                                            "G.GLACCOUNT = '1301' where M.PROJECTID = %1 and M.USEDDATE < '2026-05-01'")
                                                     .arg(K));
             const Currency costWithin = Sum(QStringLiteral("select sum(G.BASEAMOUNT) from MATINUSED M join GLHIST G on G.GLHISTID = M.GLHISTID and "
                                                            "G.GLACCOUNT = '1301' where M.PROJECTID = %1 and M.USEDDATE between '2026-05-01' and "
                                                            "'2026-05-31'")
                                                     .arg(K));
             const Currency left = qty - before - within;
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("A")).value(0),
                       (QStringList{"A", "Semen", "KG", M(qty), M(cost), M(before), M(-costBefore), M(within), M(-costWithin), M(left), M(left * unit)}));
             // Labour: 10 days budgeted at 150,000, 2 used in March.
             const Currency days = Sum(QStringLiteral("select sum(QUANTITY) from PROJECTBUDGETCOST where ID = %1 and COSTID = 1").arg(K));
             const Currency rate = Sum(QStringLiteral("select max(STANDARDCOST) from PROJECTBUDGETCOST where ID = %1 and COSTID = 1").arg(K));
             // The rest at the cost of the last day's labour.
             const Currency last = Sum(QStringLiteral("select first 1 C.STANDARDCOST from MATINUSEDCOST C join MATINUSED M on M.ID = C.ID where "
                                                      "C.COSTID = 1 and M.USEDDATE < '2026-05-01' order by M.USEDDATE desc"));
             const Currency used = Sum(QStringLiteral("select sum(C.QUANTITY) from MATINUSEDCOST C join MATINUSED M on M.ID = C.ID where M.PROJECTID = "
                                                      "%1 and C.COSTID = 1 and M.USEDDATE < '2026-05-01'")
                                           .arg(K));
             const Currency usedCost = Sum(QStringLiteral("select sum(C.QUANTITY * C.STANDARDCOST) from MATINUSEDCOST C join MATINUSED M on M.ID = "
                                                          "C.ID where M.PROJECTID = %1 and C.COSTID = 1 and M.USEDDATE < '2026-05-01'")
                                               .arg(K));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("TK")).value(0),
                       (QStringList{"TK", "Tukang", M(days), M(days * rate), M(used), M(usedCost), M(Currency()), M(Currency()), M(days - used),
                                    M((days - used) * last)}));
         }},
        {titles[3], to, to, {},
         [&](const QStringList& rows) {
             // The finished contractor project only: its work in process as of the date.
             const Currency wip = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where PROJECTID = %1 and GLACCOUNT = '1320' and TRANSDATE <= "
                                                     "'%2'")
                                          .arg(K)
                                          .arg(Sql(to)));
             const QStringList k = RowsStartingWith(rows, QStringLiteral("K")).value(0);
             EXPECT_EQ(k.mid(0, 3), (QStringList{"K", "Gedung Kantor", M(wip)}));
             EXPECT_EQ(k.last(), M(Sum(QStringLiteral("select PROJECTAMOUNT from PROJECT where PROJECTID = %1").arg(K))));
             // The preset filter named in the program's language.
             EXPECT_TRUE(rows.join(u'\n').contains(QLatin1String(":Selesai"))) << rows.join(u'\n').toStdString();
             for (const char* other : {"H", "H-A", "H-A-1", "H-B", "P-6"})
                 EXPECT_TRUE(RowsStartingWith(rows, QLatin1String(other)).isEmpty()) << other;
         }},
        {titles[4], from, to, {},
         [&](const QStringList& rows) {
             const auto expected = ExpectedLedgerHistory(from, to);
             EXPECT_EQ(SectionBalances(rows, ProjectNames()), expected);
             EXPECT_EQ(expected.count(QStringLiteral("Proyek H")), size_t(0)) << "H has no lines of its own";
         }},
        // Another header than the first: the run rebuilds the columns for its sub-projects.
        {titles[5], D(2026, 1, 1), D(2026, 5, 31), chooseProject(QStringLiteral("Proyek H-A")),
         [&](const QStringList& rows) {
             const Sheet s = ExpectedSheet(HA, D(2026, 1, 1), D(2026, 5, 31));
             QStringList header;
             for (const QString& row : rows)
                 if (ReportRowCells(row).value(0) == QLatin1String("Akun"))
                     header = ReportRowCells(row).mid(2);
             EXPECT_EQ(header, s.Columns);
             for (const auto& [account, cells] : s.Accounts)
                 EXPECT_EQ(RowsStartingWith(rows, account).value(0), cells);
             EXPECT_EQ(RowsStartingWith(rows, LedTxt::NET_PROFIT.Text() + QStringLiteral(" H-A")).value(0).mid(1), s.NetProfit);
         }},
        {titles[6], D(2026, 1, 1), D(2026, 3, 31), months(1, 3),
         [&](const QStringList& rows) {
             // The leaves' accounts: actual, budget, difference and percentage of the months and of
             // the year to date; H's closing footer holds its subtree's profit-like totals.
             const Currency rev = Actual(HA1, "4101", 1, 3, true), revBudget = Budget(HA1, "4101", 1, 3);
             const Currency exp = Actual(HB, "6201", 1, 3, false), expBudget = Budget(HB, "6201", 1, 3);
             const auto line = [&](Currency a, Currency b) {
                 return QStringList{M(a), M(b), M(a - b), Pct(Percent(a - b, b)), M(a), M(b), M(a - b), Pct(Percent(a - b, b))};
             };
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("4101")).value(0), QStringList({"4101", "Sales"}) + line(rev, revBudget));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("6201")).value(0), QStringList({"6201", "Office expense"}) + line(exp, expBudget));
             const Currency a = rev - exp, b = revBudget - expBudget;
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("Total dari H")).value(0).mid(1), line(a, b));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("Total dari H-A")).value(0).mid(1), line(rev, revBudget));
         }},
        {titles[7], D(2026, 2, 1), D(2026, 4, 30), months(2, 4),
         [&](const QStringList& rows) {
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("4101")).value(0),
                       (QStringList{"4101", "Sales", "Pendapatan", M(Budget(HA1, "4101", 2, 4)), M(Budget(HA1, "4101", 1, 4))}));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("6201")).value(0),
                       (QStringList{"6201", "Office expense", "Beban", M(Budget(HB, "6201", 2, 4)), M(Budget(HB, "6201", 1, 4))}));
             const Currency sp = Budget(HA1, "4101", 2, 4) - Budget(HB, "6201", 2, 4), ytd = Budget(HA1, "4101", 1, 4) - Budget(HB, "6201", 1, 4);
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("Total dari H")).value(0).mid(1), (QStringList{M(sp), M(ytd)}));
         }},
        {titles[8], D(2026, 4, 1), D(2026, 6, 30), months(4, 6),
         [&](const QStringList& rows) {
             const Currency rev = Budget(HA1, "4101", 4, 6), exp = Budget(HB, "6201", 4, 6);
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("H-A-1")).value(0),
                       (QStringList{"H-A-1", "Proyek H-A-1", M(rev), M(Currency()), M(Currency()), M(rev)}));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("H-B")).value(0),
                       (QStringList{"H-B", "Proyek H-B", M(Currency()), M(Currency()), M(exp), M(-exp)}));
             EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("Total dari H")).value(0).mid(1),
                       (QStringList{M(rev), M(Currency()), M(exp), M(rev - exp)}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        bool stayed = false;
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, c.From, c.To, {}, &stayed, c.Choose);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_FALSE(stayed);
        EXPECT_EQ(Errors, QStringList());
        EXPECT_EQ(preview->windowTitle(), c.Title);
        ShotOfWindow(preview, QStringLiteral("proyek-%1").arg(ProjectLedgerReportClassNames().value(int(&c - cases))).toLatin1().constData());
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("proyek"), files));
        const QStringList rows = Lines(files.Csv);
        c.Check(rows);
        // The lines of the histories open their documents.
        if (c.Title == titles[1] || c.Title == titles[4]) {
            const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
            const QString invoice = Rows(QStringLiteral("select max(ARINVOICEID) from ARINV")).value(0);
            const QString voucher = Rows(QStringLiteral("select JVID from JV where JVNUMBER = 'JV-P3'")).value(0);
            for (const QString& page : {QStringLiteral("TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1<").arg(invoice),
                                        QStringLiteral("TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1<").arg(voucher),
                                        QStringLiteral("TShowPage_MatInUsed</PAGENAME><RELATIONID>%1<").arg(Uses[0])})
                EXPECT_TRUE(tags.contains(page)) << page.toStdString() << "\n" << DrillPages(tags).join(u' ').toStdString();
        }
        // The PDF and the workbook hold what the preview shows.
        EXPECT_TRUE(files.PdfText.contains(c.Title)) << files.PdfText.left(2000).toStdString();
        EXPECT_FALSE(files.XlsxXml.isEmpty());
        if (HasFailure())
            ADD_FAILURE() << files.Csv.toStdString();
        preview->close();
    }
    index->close();
}

// The opening balance prints from the opening-balance window of a project: its own accounts
// only, never another project's; the report index's version leaves contractor projects and
// departments out.
TEST_F(ProjectLedgerReportsTest, OpeningBalancePrintsFromTheProjectsOpeningBalanceWindow)
{
    // H-B and the contractor project K get opening balances too, through the same window.
    for (const auto& [project, amount] : {std::pair{HB, "750000"}, std::pair{K, "125000"}}) {
        QPointer<TfrmOBDP> ob = CreateForm<TfrmOBDP>(nullptr, Db.get(), project, -1, 1, 1);
        ASSERT_NE(ob.data(), nullptr);
        ob->show();
        QApplication::processEvents();
        for (int r = 0; r < ob->Grid1->rowCount(); ++r)
            if (ob->Grid1->item(r, 0)->text() == QLatin1String("6201"))
                ob->EnterAmount(r, QLatin1String(amount));
        ASSERT_TRUE(RunGuarded([&] { ob->SaveAndClose(); })) << Errors.join(u'|').toStdString();
        if (ob)
            ob->deleteLater();
    }
    QApplication::processEvents();
    const auto obLines = [&](int project) {
        QList<QStringList> out;
        for (const QString& row : Rows(QStringLiteral("select G.GLACCOUNT, A.ACCOUNTNAME, sum(G.BASEAMOUNT) from GLHIST G join GLACCNT A on A.GLACCOUNT = "
                                                      "G.GLACCOUNT join JV J on J.GLHISTID = G.GLHISTID join DEPTPROJECTOB O on O.JVID = J.JVID "
                                                      "where O.PROJECTID = %1 and G.PROJECTID is null group by 1, 2 order by 1")
                                           .arg(project)))
            out << QStringList{row.section(u':', 0, 0), row.section(u':', 1, 1), M(Amount(row.section(u':', 2)))};
        return out;
    };
    ASSERT_EQ(obLines(HB).size(), 1);
    // The window of H-A-1, opened on its voucher, prints H-A-1's balances.
    const int voucher = Rows(QStringLiteral("select JVID from DEPTPROJECTOB where PROJECTID = %1").arg(HA1)).value(0).toInt();
    QPointer<TfrmOBDP> ob = CreateForm<TfrmOBDP>(nullptr, Db.get(), HA1, voucher, 1, 1);
    ASSERT_NE(ob.data(), nullptr);
    ob->show();
    QApplication::processEvents();
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    EXPECT_TRUE(ob->btnPreview->isVisible() && ob->btnPreview->isEnabled());
    QTest::mouseClick(ob->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    TfrmReportPriview* preview = NewReportPreview(before);
    if (!preview)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                ADD_FAILURE() << w->metaObject()->className() << " " << w->windowTitle().toStdString();
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    const QStringList rows = Lines(PreviewPagesCsv(*preview));
    QList<QStringList> accounts;
    for (const QString& row : rows)
        if (const QStringList cells = ReportRowCells(row); cells.size() == 3 && (cells[0] == QLatin1String("4101") || cells[0] == QLatin1String("6201")))
            accounts << cells;
    EXPECT_EQ(accounts, obLines(HA1));
    EXPECT_TRUE(RowsStartingWith(rows, QStringLiteral("H-B")).isEmpty());
    preview->close();
    ob->close();
    // A project without balances entered: the print refuses, and nothing previews.
    QPointer<TfrmOBDP> empty = CreateForm<TfrmOBDP>(nullptr, Db.get(), H, -1, 1, 1);
    ASSERT_NE(empty.data(), nullptr);
    empty->show();
    QApplication::processEvents();
    Errors.clear();
    const QList<TfrmReportPriview*> none = ShownReportPreviews();
    QTest::mouseClick(empty->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(NewReportPreview(none), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Saldo akun belum dimasukkan !")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from DEPTPROJECTOB where PROJECTID = %1").arg(H)), QStringList{QStringLiteral("0")});
    empty->close();
    // From the index: both general projects, not the contractor project.
    const QStringList all = Printed(*Report<TNvxReportProjectOB>(D(2026, 1, 1), D(2026, 1, 1)));
    EXPECT_EQ(RowsStartingWith(all, QStringLiteral("H-B")).value(0).value(1), QStringLiteral("Proyek H-B"));
    EXPECT_EQ(RowsStartingWith(all, QStringLiteral("H-A-1")).value(0).value(1), QStringLiteral("Proyek H-A-1"));
    EXPECT_TRUE(RowsStartingWith(all, QStringLiteral("K")).isEmpty());
    EXPECT_EQ(RowsStartingWith(all, QStringLiteral("6201")).size(), 2);
}

// Another header chosen: a fresh report object rebuilds the tables, columns and groups for its
// sub-projects before the run and writes the footers' profit lines for them; the same header
// again leaves the definition as it is. No call relies on what an earlier one loaded.
TEST_F(ProjectLedgerReportsTest, HeaderSpreadsheetRebuildsForAnotherHeader)
{
    // Its dates start at the company's start and end today.
    LoadCompanyData();
    const auto fresh = ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().Create(false);
    EXPECT_EQ(fresh->Definition().Date("PARAMDATE1"), D(2026, 1, 1));
    EXPECT_EQ(fresh->Definition().Date("PARAMDATE2"), Date());
    auto r = Report<TNvxReportProjectHeaderSpreadSheet>(D(2026, 1, 1), D(2026, 6, 30));
    const TRptNode root = r->Definition();
    EXPECT_EQ(root.Child("REPORTFILTERPROJECT").Integer("PROJECTID"), H) << "the first header by number";
    EXPECT_EQ(TNvxReportProjectHeaderSpreadSheet::ProjectIdInDefinition(root), H);
    // The same header: nothing changes.
    // The tables, columns and groups as the run reads them (the dates each table takes aside).
    const auto shape = [&] {
        QStringList out;
        const TRptList t = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < t.Count(); ++i)
            out << t[i].Text("ALIASTABLENAME") + u'|' + t[i].Text("FIXEDFILTER") + u'|' + t[i].Text("JOINFIELDS");
        const TRptList c = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < c.Count(); ++i)
            out << c[i].Text("ALIASNAME") + u'|' + c[i].Text("TITLE") + u'|' + c[i].Text("GRANDTOTALTEXT");
        out << root.Child("USEDCOLUMNS").List("SCRIPTS").Lines();
        const TRptList g = root.Child("REPORTGROUPS").List("GROUP");
        for (int i = 0; i < g.Count(); ++i) {
            out << g[i].Text("ALIASNAME") << g[i].List("SCRIPTS").Lines();
            for (int k = 0; k < g[i].List("GROUPCOLUMNTOTAL").Count(); ++k)
                out << g[i].List("GROUPCOLUMNTOTAL")[k].Text("ALIASNAME");
        }
        return out;
    };
    const QStringList written = shape();
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->PrepareRelatedTables(root);
    EXPECT_EQ(shape(), written);
    // H-A chosen: its one child H-A-1.
    root.Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", HA);
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->PrepareRelatedTables(root);
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->RemoveExcludedColumns(root);
    EXPECT_EQ(TNvxReportProjectHeaderSpreadSheet::ProjectIdInDefinition(root), HA);
    QStringList columns;
    const TRptList c = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < c.Count(); ++i)
        if (c[i].Flag("VISIBLEONVIEW"))
            columns << c[i].Text("ALIASNAME") + u'=' + c[i].Text("TITLE");
    EXPECT_EQ(columns, (QStringList{QStringLiteral("GET_PROJCHILD_ACCOUNT.GLACCOUNT="), QStringLiteral("GET_PROJCHILD_ACCOUNT.ACCOUNTNAME="),
                                    QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=") + LedTxt::TOTAL.Text(),
                                    QStringLiteral("ACCPROJECT0.AMOUNT=Proyek H-A-1")}));
    EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[2].Text("JOINFIELDS"),
              QStringLiteral("(GET_PROJCHILD_ACCOUNT.GLACCOUNT, %1, PARAMDATE1, PARAMDATE2) ACCPROJECT0 ON "
                             "ACCPROJECT0.GLACCOUNT=GET_PROJCHILD_ACCOUNT.GLACCOUNT")
                  .arg(HA1));
    EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP")[0].List("FOOTERSCRIPTS").Lines(),
              (QStringList{QStringLiteral("Footer1Column1.Memo.Text := '[ FormatFloat(Report.Variables[''CurrFormat''],(Report.Variables[''TotalProfit11''] - "
                                          "Report.Variables[''TotalProfit21''] + Report.Variables[''TotalProfit31''])/Report.Variables[''NumDivider'']) ]';"),
                           QStringLiteral("Footer1Column2.Memo.Text := '[ FormatFloat(Report.Variables[''CurrFormat''],(Report.Variables[''TotalProfit10''] - "
                                          "Report.Variables[''TotalProfit20''] + Report.Variables[''TotalProfit30''])/Report.Variables[''NumDivider'']) ]';")}));
    // What it prints for H-A agrees with the ledger.
    const QStringList rows = Printed(*r);
    const Sheet s = ExpectedSheet(HA, D(2026, 1, 1), D(2026, 6, 30));
    ASSERT_FALSE(s.Accounts.empty());
    for (const auto& [account, cells] : s.Accounts)
        EXPECT_EQ(RowsStartingWith(rows, account).value(0), cells);
    EXPECT_EQ(RowsStartingWith(rows, LedTxt::NET_PROFIT.Text() + QStringLiteral(" H-A")).value(0).mid(1), s.NetProfit);
    // A header without sub-projects: the total column alone, its row script adding nothing.
    r->Definition().Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", HB);
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->PrepareRelatedTables(root);
    EXPECT_EQ(root.Child("USEDCOLUMNS").List("SCRIPTS").Lines().value(0), QStringLiteral("Report.Variables['TotalAmount'] := 0;"));
    // A filter that names no header any more stops the run with the conversion error.
    root.Child("RELATEDTABLES").List("TABLE")[0].SetText("FIXEDFILTER", QStringLiteral("AND PROJECT.PROJECTID = x"));
    root.Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", H);
    EXPECT_ANY_THROW(ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->PrepareRelatedTables(root));
}

// With parents switched off the parents' opening rows go, their subtree totals stay; an
// account history and a ledger history over a range where an account or a project has only an
// opening balance leave it out.
TEST_F(ProjectLedgerReportsTest, TreeOptionsAndRangesWithoutLines)
{
    auto budget = Report<TNvxReportProjectBudgetSummary>(D(2026, 1, 1), D(2026, 2, 28));
    budget->Definition().SetFlag("SHOWPARENT", false);
    const QStringList rows = Printed(*budget);
    const Currency rev = Budget(HA1, "4101", 1, 2), exp = Budget(HB, "6201", 1, 2);
    EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("H-A-1")).value(0), (QStringList{"H-A-1", "Proyek H-A-1", M(rev), M(Currency()), M(Currency()), M(rev)}));
    EXPECT_EQ(RowsStartingWith(rows, QStringLiteral("H-B")).value(0), (QStringList{"H-B", "Proyek H-B", M(Currency()), M(Currency()), M(exp), M(-exp)}));
    for (const char* parent : {"H", "H-A", "Total dari H", "Total dari H-A"})
        EXPECT_TRUE(RowsStartingWith(rows, QLatin1String(parent)).isEmpty()) << parent << " is a parent";
    EXPECT_TRUE(LastSql.contains(QLatin1String("PARENT_PROJECT.NTYPE IN (0)"))) << LastSql.toStdString();

    // July: nothing posted, yet the accounts and projects have their opening balances.
    const TDateTime from = D(2026, 7, 1), to = D(2026, 7, 31);
    for (const QStringList& printed : {Printed(*Report<TNvxReportProjectAccountHistory>(from, to)), Printed(*Report<TNvxReportProjectLedgerHistory>(from, to))})
        for (const QString& label : {LedTxt::BEGINNING_BALANCE.Text(), LedTxt::ENDING_BALANCE.Text()})
            EXPECT_TRUE(RowsStartingWith(printed, label).isEmpty()) << printed.join(u'\n').toStdString();
    // A range ending before the sales invoice: its line is not listed, the vouchers' are.
    const QStringList history = Printed(*Report<TNvxReportProjectAccountHistory>(D(2026, 4, 1), D(2026, 4, 14)));
    const auto expected = ExpectedAccountHistory(D(2026, 4, 1), D(2026, 4, 14));
    QStringList accounts;
    for (const auto& [a, b] : expected)
        accounts << a;
    EXPECT_EQ(SectionBalances(history, accounts), expected);
    EXPECT_TRUE(RowWith(history, QStringLiteral("Faktur Penjualan")).isEmpty());
}

// The opening balance and the detailed budget open with the Create or the Edit right on
// projects alone; the other reports ask for the Report right.
TEST_F(ProjectLedgerReportsTest, EachReportAsksForItsRight)
{
    ExecCommit(QStringLiteral("update USERS set PROJR = 0, PROJC = 1, PROJE = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const QString& name : ProjectLedgerReportClassNames()) {
        SCOPED_TRACE(name.toStdString());
        const bool opens = name == QLatin1String("TNvxReportProjectOB") || name == QLatin1String("TNvxReportProjectBudgetDetail");
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
        if (opens)
            EXPECT_NO_THROW(cls->Create(false));
        else
            EXPECT_ANY_THROW(cls->Create(false));
    }
}

// The project tree as the tree reports read it: a parent opens before its sub-projects and
// closes after them, a leaf is one row, every row carries the top of its branch; asked for a
// sub-project the path still starts at the top.
TEST_F(ProjectLedgerReportsTest, TheProjectTreeOpensAndClosesEachParent)
{
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, NTYPE, COUNTCHILD, FIRSTPROJECTNO, PROJECT_INDENT from PARENT_PROJECT('H', 1)")),
              (QStringList{QStringLiteral("H:1:2:H:H"), QStringLiteral("H-A:1:1:H:H H-A"), QStringLiteral("H-A-1:0:0:H:H H-A H-A-1"),
                           QStringLiteral("H-A:2:1:H:H H-A ~ZZZZZ"), QStringLiteral("H-B:0:0:H:H H-B"), QStringLiteral("H:2:2:H:H ~ZZZZZ")}));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, NTYPE, PROJECT_INDENT from PARENT_PROJECT('H-A', 0)")),
              (QStringList{QStringLiteral("H-A:1:H H-A"), QStringLiteral("H-A:2:H H-A ~ZZZZZ")}));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTNO, NTYPE, FIRSTPROJECTNO from PARENT_PROJECT('K', 1)")), QStringList{QStringLiteral("K:0:K")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PARENT_PROJECT('NOPE', 1)")), QStringList{QStringLiteral("0")});
}

// The material used on the first day of the period counts in the period, not before it; the
// contractor project chosen in the filter is bound, never written into the statement.
TEST_F(ProjectLedgerReportsTest, MaterialUsedOnTheFirstDayCountsInThePeriod)
{
    auto r = Report<TNvxReportProjectActCost>(D(2026, 5, 20), D(2026, 5, 31));
    r->Definition().Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", K);
    const QStringList rows = Printed(*r);
    const QStringList cement = RowsStartingWith(rows, QStringLiteral("A")).value(0);
    ASSERT_EQ(cement.size(), 11) << rows.join(u'\n').toStdString();
    const Currency onTheDay = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from MATINUSEDITEM D join MATINUSED M on M.ID = D.ID where "
                                                 "M.PROJECTID = %1 and D.ITEMNO = 'A' and M.USEDDATE = '2026-05-20'")
                                          .arg(K));
    const Currency earlier = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from MATINUSEDITEM D join MATINUSED M on M.ID = D.ID where "
                                                "M.PROJECTID = %1 and D.ITEMNO = 'A' and M.USEDDATE < '2026-05-20'")
                                         .arg(K));
    ASSERT_NE(onTheDay, Currency());
    EXPECT_EQ(cement[5], M(earlier));
    EXPECT_EQ(cement[7], M(onTheDay));
    EXPECT_TRUE(LastSql.contains(QLatin1String("CONTRACTORPROJECT.PROJECTID = :PARAMPROJECTID"))) << LastSql.toStdString();
    EXPECT_FALSE(LastSql.contains(QStringLiteral("PROJECTID = %1").arg(K)));
}

// A header of three sub-projects with every kind of income-statement account: a column per
// sub-project in the order the database gives them, cost of goods sold and other expense taken
// off, the gross profit under the cost of goods sold, the operating profit under the expenses and
// the net profit of each column under the project.
TEST_F(ProjectLedgerReportsTest, HeaderSpreadsheetOfThreeSubProjectsPrintsEachProfitLine)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('8101', 'Beban lain-lain', 20)"));
    // The ledger company's own project P-6 holds the next number the project counter gives.
    while (Rows(QStringLiteral("select count(*) from PROJECT where PROJECTID = gen_id(PROJECT_GEN, 0) + 1")).value(0) != QLatin1String("0"))
        Rows(QStringLiteral("select gen_id(PROJECT_GEN, 1) from RDB$DATABASE"));
    const int s = NewProject("SH", 0, 0);
    const int s1 = NewProject("SH-1", s, 0), s2 = NewProject("SH-2", s, 0), s3 = NewProject("SH-3", s, 0);
    ProjectVoucher(QStringLiteral("JV-S1"), D(2026, 2, 10),
                   {{"4101", -1000000, s1}, {"5101", 400000, s1}, {"6201", 100000, s1}, {"4401", -50000, s1}, {"8101", 20000, s1},
                    {"4101", -2000000, s2}, {"5101", 500000, s2}, {"6201", 300000, s3}, {"1101", 1730000, 0}});
    auto r = Report<TNvxReportProjectHeaderSpreadSheet>(D(2026, 1, 1), D(2026, 12, 31));
    r->Definition().Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", s);
    const QStringList rows = Printed(*r);
    const Sheet sheet = ExpectedSheet(s, D(2026, 1, 1), D(2026, 12, 31));
    ASSERT_EQ(sheet.Columns.size(), 4);
    QStringList header;
    for (const QString& row : rows)
        if (ReportRowCells(row).value(0) == QLatin1String("Akun"))
            header = ReportRowCells(row).mid(2);
    EXPECT_EQ(header, sheet.Columns);
    ASSERT_EQ(sheet.Accounts.size(), size_t(5));
    for (const auto& [account, cells] : sheet.Accounts)
        EXPECT_EQ(RowsStartingWith(rows, account).value(0), cells);
    // Gross and operating profit of the total and of each sub-project, from the ledger.
    QStringList gross, operating;
    const QStringList children = Rows(QStringLiteral("select PROJECTID from PROJECT where SUBPROJECTID = %1").arg(s));
    const auto profit = [&](int p, bool withExpense) {
        Currency g = SubtreeAmount(QStringLiteral("4101"), p, D(2026, 1, 1), D(2026, 12, 31)) -
                     SubtreeAmount(QStringLiteral("5101"), p, D(2026, 1, 1), D(2026, 12, 31));
        if (withExpense)
            g -= SubtreeAmount(QStringLiteral("6201"), p, D(2026, 1, 1), D(2026, 12, 31));
        return g;
    };
    Currency totalGross, totalOperating;
    for (const QString& c : children) {
        gross << M(profit(c.toInt(), false));
        operating << M(profit(c.toInt(), true));
        totalGross += profit(c.toInt(), false);
        totalOperating += profit(c.toInt(), true);
    }
    gross.prepend(M(totalGross));
    operating.prepend(M(totalOperating));
    EXPECT_EQ(RowsStartingWith(rows, LedTxt::GROSS_PROFIT.Text()).value(0).mid(1), gross);
    EXPECT_EQ(RowsStartingWith(rows, LedTxt::OPERATING_PROFIT.Text()).value(0).mid(1), operating);
    EXPECT_EQ(RowsStartingWith(rows, LedTxt::NET_PROFIT.Text() + QStringLiteral(" SH")).value(0).mid(1), sheet.NetProfit);
    // 1,000,000 - 400,000 - 100,000 + 50,000 - 20,000 for SH-1.
    EXPECT_EQ(sheet.NetProfit.value(1 + children.indexOf(QString::number(s1))), M(Amount("530000")));
}

// A spreadsheet definition kept from an earlier day (a memorized report, a saved format) runs
// for the same header after the header gained a sub-project: the new sub-project gets its
// column, the total and the net profit take it in.
TEST_F(ProjectLedgerReportsTest, StoredHeaderSpreadsheetTakesInASubProjectAddedSince)
{
    while (Rows(QStringLiteral("select count(*) from PROJECT where PROJECTID = gen_id(PROJECT_GEN, 0) + 1")).value(0) != QLatin1String("0"))
        Rows(QStringLiteral("select gen_id(PROJECT_GEN, 1) from RDB$DATABASE"));
    const int s = NewProject("SM", 0, 0);
    const int s1 = NewProject("SM-1", s, 0), s2 = NewProject("SM-2", s, 0);
    ProjectVoucher(QStringLiteral("JV-M1"), D(2026, 2, 10), {{"4101", -1000000, s1}, {"5101", 400000, s1}, {"4101", -300000, s2}, {"1101", 900000, 0}});
    auto r = Report<TNvxReportProjectHeaderSpreadSheet>(D(2026, 1, 1), D(2026, 12, 31));
    const TRptNode root = r->Definition();
    root.Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", s);
    // The definition as the run before left it, then kept.
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->PrepareRelatedTables(root);
    ReportClassOf<TNvxReportProjectHeaderSpreadSheet>().CreateBare()->RemoveExcludedColumns(root);
    const QByteArray kept = r->SaveDefinition();
    {
        const QStringList before = Printed(*r);
        const Sheet sheet = ExpectedSheet(s, D(2026, 1, 1), D(2026, 12, 31));
        ASSERT_EQ(sheet.Columns.size(), 3);
        EXPECT_EQ(RowsStartingWith(before, LedTxt::NET_PROFIT.Text() + QStringLiteral(" SM")).value(0).mid(1), sheet.NetProfit);
    }
    // Later: a third sub-project with revenue and an expense of its own.
    const int s3 = NewProject("SM-3", s, 0);
    ProjectVoucher(QStringLiteral("JV-M2"), D(2026, 3, 10), {{"4101", -250000, s3}, {"6201", 50000, s3}, {"1101", 200000, 0}});
    r->LoadDefinition(kept);
    const QStringList rows = Printed(*r);
    const Sheet sheet = ExpectedSheet(s, D(2026, 1, 1), D(2026, 12, 31));
    ASSERT_EQ(sheet.Columns.size(), 4);
    QStringList header;
    for (const QString& row : rows)
        if (ReportRowCells(row).value(0) == QLatin1String("Akun"))
            header = ReportRowCells(row).mid(2);
    EXPECT_EQ(header, sheet.Columns) << rows.join(u'\n').toStdString();
    for (const auto& [account, cells] : sheet.Accounts)
        EXPECT_EQ(RowsStartingWith(rows, account).value(0), cells) << account.toStdString();
    EXPECT_EQ(RowsStartingWith(rows, LedTxt::NET_PROFIT.Text() + QStringLiteral(" SM")).value(0).mid(1), sheet.NetProfit)
        << rows.join(u'\n').toStdString();
    // 1,000,000 - 400,000 + 300,000 + 250,000 - 50,000 in all.
    EXPECT_EQ(sheet.NetProfit.value(0), M(Amount("1100000")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Project numbers holding a pattern's characters each keep their own lines and balances in the
// ledger history: none takes in another project's (a quote the project card refuses).
TEST_F(ProjectLedgerReportsTest, LedgerHistoryKeepsOddProjectNumbersApart)
{
    while (Rows(QStringLiteral("select count(*) from PROJECT where PROJECTID = gen_id(PROJECT_GEN, 0) + 1")).value(0) != QLatin1String("0"))
        Rows(QStringLiteral("select gen_id(PROJECT_GEN, 1) from RDB$DATABASE"));
    const int pct1 = NewProject("O%1", 0, 0), percent = NewProject("O%", 0, 0), under = NewProject("O_1", 0, 0), plain = NewProject("OX1", 0, 0);
    ProjectVoucher(QStringLiteral("JV-O1"), D(2026, 1, 20), {{"6201", 11000, pct1}, {"6201", 22000, percent}, {"1101", -33000, 0}});
    ProjectVoucher(QStringLiteral("JV-O2"), D(2026, 2, 20),
                   {{"6201", 1000, pct1}, {"6201", 2000, percent}, {"6201", 4000, under}, {"6201", 8000, plain}, {"1101", -15000, 0}});
    const TDateTime from = D(2026, 2, 1), to = D(2026, 2, 28);
    const QStringList rows = Printed(*Report<TNvxReportProjectLedgerHistory>(from, to));
    const auto printed = SectionBalances(rows, ProjectNames());
    const auto expected = ExpectedLedgerHistory(from, to);
    for (const char* name : {"Proyek O%1", "Proyek O%", "Proyek O_1", "Proyek OX1"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(expected.count(QLatin1String(name)), size_t(1));
        ASSERT_EQ(printed.count(QLatin1String(name)), size_t(1)) << rows.join(u'\n').toStdString();
        EXPECT_EQ(printed.at(QLatin1String(name)), expected.at(QLatin1String(name)));
    }
    EXPECT_EQ(expected.at(QStringLiteral("Proyek O%1")).Beginning, M(Amount("11000")));
    EXPECT_EQ(expected.at(QStringLiteral("Proyek O_1")).Ending, M(Amount("4000")));
    EXPECT_EQ(Rows(QStringLiteral("select count(*), sum(DRAMOUNT) from HIST_TXPROJECT('O_1', '2026-01-01', '2026-12-31')")),
              QStringList{QStringLiteral("1:4000")});
}

} // namespace projectsourcetest
