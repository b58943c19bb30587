// The profit and loss by project and by department (under "Laporan Proyek" and "Laporan
// Departemen" only while the company uses them), the consolidated balance sheet and profit and
// loss (one column per company and a total), and the account balance and budget lists, compared
// with plain sums over GLHIST and GLACTUAL written here.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"
#include "support/ReportPrintout.h"
#include "support/ReportIndexClerk.h"

#include "core/CompanyData.h"
#include "reports/financial/FinancialSplitReportText.h"
#include "reports/financial/FinancialSplitReports.h"
#include "reports/financial/LedgerBalanceLists.h"
#include "reports/framework/NvIndexReportDM.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// The PERSONDATA id that marks a ledger row as this company's through GLHIST.CONSOLIDATIONID. One
// test below writes 31 out in its SQL, and another takes the next id, 32, for a second company, so
// a change here has to be carried to the first and must leave the next id free.
constexpr int ConsolidatedCompany = 31;

// Adds to the ledger company what the split and consolidated statements need: a right to the
// budgets, a consolidation company made on demand, and a sum per company. The consolidation
// company is not part of SetUp, so a test that needs its column calls AddConsolidationCompany
// first.
class SplitReportsTest : public FinancialReportsTest {
protected:
    // The clerk also sees the budgets.
    const char* ClerkRights() const override
    {
        // Static because the caller gets a bare pointer into the array; a local array would be
        // gone when the pointer is read. The text is put together on the first call and kept for
        // the rest of the run.
        static const QByteArray rights = QByteArray(FinancialReportsTest::ClerkRights()) + ", BUDGETR = 1";
        return rights.constData();
    }
    void TearDown() override
    {
        // Previews that a test opened and did not delete, or left behind when an ASSERT returned
        // early, are deleted here, before the base class takes down its own part. Without this the
        // next test would still find them among the shown previews.
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        FinancialReportsTest::TearDown();
    }
    // A consolidation company whose March rent and sales carry its id.
    void AddConsolidationCompany()
    {
        // The doubled quote is the SQL escape, so the stored name is PT Anak O'Brien. The quote is
        // there on purpose: the name has to come through the statement's query and into the column
        // title unharmed.
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (%1, 'K-01', 2, 'PT Anak O''Brien')")
                       .arg(ConsolidatedCompany));
        // The voucher is saved as one of the company's own and its ledger rows are stamped
        // afterwards. Debit and credit share one GLHISTID, so the update moves both, and the
        // consolidation company's ledger still sums to 0: 910,000.50 on 1110 against -910,000.50
        // on 4100.
        const int jv = SaveVoucher(1, "2026-03-18", nullptr, {{"1110", "910000.5"}, {"4100", "-910000.5"}});
        ExecCommit(QStringLiteral("update GLHIST set CONSOLIDATIONID = %1 where GLHISTID = (select GLHISTID from JV where JVID = %2)")
                       .arg(ConsolidatedCompany)
                       .arg(jv));
    }
    // The plain debit-positive sum of the account types for a company (-1 own rows, null all).
    Currency CompanyTypes(const QString& types, const QString& dates, const QString& company)
    {
        // The dates and the company are conditions on the alias h, put into the statement as they
        // stand; the company's has to begin with "and", and a null string adds no condition, which
        // gives the rows of all companies. The sign is the ledger's own, so the caller negates
        // credit types.
        return Sum(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                  "a.ACCOUNTTYPE in (%1) and %2 %3")
                       .arg(types, dates, company));
    }
};

QString SplitTxtTooMany(int needed, int most)
{
    // Built from the same text the report uses, so it follows a change of wording; the numbers go
    // in as needed first, then the most that fit. The language of the text is checked separately
    // in the test that uses this.
    return FinancialSplitReportText::TOO_MANY_COMPANIES.Text().arg(needed).arg(most);
}

QStringList IndexTitles(int group, bool projects, bool departments)
{
    // The flags are passed in place of the company's own settings, projects first and departments
    // second, so a test can ask for the index of a company that uses one, both or neither without
    // changing the database.
    QStringList titles;
    for (const TIndexEntry& e : TdmNvIndexReport::ListGroup(ReportClassRegistry(), group, projects, departments))
        titles << e.Title;
    return titles;
}

} // namespace

TEST_F(SplitReportsTest, TheIndexListsTheSplitAndConsolidatedStatementsInIndonesianUnderTheirGroups)
{
    EXPECT_TRUE(IndexTitles(12, true, true).contains(QStringLiteral("Laba Rugi per Proyek")));
    EXPECT_TRUE(IndexTitles(13, true, true).contains(QStringLiteral("Laba Rugi per Departemen")));
    for (const char* title : {"Laba Rugi (Bandingkan Periode) per Proyek", "Laba Rugi (Multi Periode) per Proyek"})
        EXPECT_TRUE(IndexTitles(12, true, true).contains(QLatin1String(title))) << title;
    EXPECT_TRUE(IndexTitles(13, true, true).contains(QStringLiteral("Laba Rugi (Bandingkan Periode) per Departemen")));
    // Each refusal leaves the other flag on, which shows that the project reports depend on the
    // project flag alone and the department report on the department flag alone.
    EXPECT_FALSE(IndexTitles(12, false, true).contains(QStringLiteral("Laba Rugi (Multi Periode) per Proyek"))) << "a company without projects";
    EXPECT_FALSE(IndexTitles(12, false, true).contains(QStringLiteral("Laba Rugi per Proyek"))) << "a company without projects";
    EXPECT_FALSE(IndexTitles(13, true, false).contains(QStringLiteral("Laba Rugi per Departemen"))) << "a company without departments";
    // Asked with both flags off: the consolidated statements and the comparison graph have to be
    // listed for a company that uses neither projects nor departments.
    const QStringList statements = IndexTitles(0, false, false);
    for (const char* title : {"Neraca (Konsolidasi)", "Laba Rugi (Konsolidasi)", "Grafik Perbandingan Nilai Akun"})
        EXPECT_TRUE(statements.contains(QLatin1String(title))) << title;
    // The balance and budget lists are left out of this group, though the tests below still make
    // them by their class.
    for (const char* hidden : {"Saldo Akun Buku Besar", "Anggaran Akun Buku Besar"})
        EXPECT_FALSE(statements.contains(QLatin1String(hidden))) << hidden;
    // Descriptions are looked up by the class name as text, so renaming a report class breaks the
    // lookup here without a compile error.
    const struct {
        const char* ClassName;
        const char* Description;
    } descriptions[] = {{"TNvxReportProfitLoss_ByProject", "Menampilkan laba rugi yang dibagi per proyek"},
                        {"TNvxReportProfitLoss_ByDepartment", "Menampilkan laba rugi yang dibagi per departemen"},
                        {"TNvxReportBalanceSheet_Consolidation", "Menampilkan neraca yang dibagi per data perusahaan konsolidasi"},
                        {"TNvxReportAccountValueComparison", "Menampilkan perbandingan akun yang dipilih dalam bentuk grafik"}};
    for (const auto& d : descriptions)
        EXPECT_EQ(TdmNvIndexReport::Description(ReportClassRegistry(), QLatin1String(d.ClassName)), QLatin1String(d.Description));
}

TEST_F(SplitReportsTest, TheProjectAndDepartmentStatementsSplitTheProfitAndLossWithUnclassified)
{
    // The project report runs from the company's start to today by default, landscape.
    auto fresh = ReportClassOf<TNvxReportProfitLoss_ByProject>().Create(false);
    // Without company data there is no start date to compare with, and this one check is passed
    // over; the end date and the kind of split are still checked.
    if (const TCompanyData* company = GetCompanyData())
        EXPECT_EQ(fresh->Definition().Date("PARAMDATE1").Value(), company->StartDate.Value());
    EXPECT_EQ(fresh->Definition().Date("PARAMDATE2").Value(), ::Date().Value());
    EXPECT_EQ(fresh->Definition().Integer("SPLITAMOUNT"), 7);
    EXPECT_EQ(ReportClassOf<TNvxReportProfitLoss_ByDepartment>().Create(false)->Definition().Integer("SPLITAMOUNT"), 6);

    const TDateTime from = D(2026, 1, 1), to = D(2026, 4, 30);
    // Names and Ids run side by side in the order of the columns: the id at each place gives the
    // ledger rows whose sum the column of that name has to print. Id 0 stands for the rows without
    // a department or project.
    const struct {
        bool Projects;
        QStringList Names;
        QList<int> Ids;
    } splits[] = {{false, {QStringLiteral("Kantor Pusat"), QStringLiteral("Cabang Bandung"), QStringLiteral("Tidak Terklasifikasi")}, {5, SecondDept, 0}},
                  {true, {QStringLiteral("Gedung O'Neil"), QStringLiteral("Tidak Terklasifikasi")}, {Project, 0}}};
    for (const auto& s : splits) {
        auto p = s.Projects ? Report<TNvxReportProfitLoss_ByProject>(from, to) : Report<TNvxReportProfitLoss_ByDepartment>(from, to);
        // The same list, SPLITDEPTLIST, takes the names for both reports; for the project
        // statement they are project names.
        for (const QString& n : s.Names)
            p->Definition().List("SPLITDEPTLIST").AddDeptName(n);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        const auto figures = Figures(rows);
        for (const char* types : {"17", "18", "19", "17,18,19,20,21"}) {
            // Ties the account types to the printed line that totals them. The last set, 17 to 21
            // together, is the net result, so an error in a type without a line of its own here
            // still shows up there.
            const QString line = QLatin1String(types) == QLatin1String("17")   ? QStringLiteral("Jumlah PENDAPATAN USAHA")
                                 : QLatin1String(types) == QLatin1String("18") ? QStringLiteral("Harga Pokok Penjualan")
                                 : QLatin1String(types) == QLatin1String("19") ? QStringLiteral("Beban Usaha")
                                                                               : QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)");
            // The ledger holds debits as positive. Costs and expenses (18 and 19) print as they
            // stand, while revenue and the net result are negated: revenue of -1,000 with costs of
            // 600 sums to -400 and prints as a profit of 400.
            const int sign = QLatin1String(types) == QLatin1String("18") || QLatin1String(types) == QLatin1String("19") ? 1 : -1;
            QStringList expected;
            Currency sum;
            for (int id : s.Ids) {
                // Only the dimension being split is restricted; the other is passed as -1, any.
                // Restricting both would lose the rows that carry a department and a project at
                // once.
                Currency v = RawTypes(QLatin1String(types), from, to, s.Projects ? -1 : id, s.Projects ? id : -1);
                v = sign > 0 ? v : -v;
                sum += v;
                expected << Money(v);
            }
            EXPECT_EQ(Figure(figures, line), expected) << line.toStdString();
            // The sum over all rows, without regard to department or project. Comparing it with
            // the columns' sum shows a posting that fell between the columns or was counted in two
            // of them, which the comparison column by column would not tell.
            const Currency whole = RawTypes(QLatin1String(types), from, to);
            EXPECT_EQ(sum, sign > 0 ? whole : -whole) << line.toStdString() << " columns sum to the undivided line";
        }
    }
}

TEST_F(SplitReportsTest, TheConsolidatedStatementsPrintOneColumnPerCompanySummingToTheTotal)
{
    AddConsolidationCompany();
    const QString own = Rows(QStringLiteral("select CompanyName from Company")).value(0);
    // A balance sheet takes everything up to its date, the profit and loss only the month. Each
    // case picks the matching condition, so the expected sums cover the same rows as the
    // statement.
    const QString asOf = QStringLiteral("h.TRANSDATE <= '2026-03-31'");
    const QString march = QStringLiteral("h.TRANSDATE between '2026-03-01' and '2026-03-31'");
    const QString ownRows = QStringLiteral("and h.CONSOLIDATIONID is null");
    const QString childRows = QStringLiteral("and h.CONSOLIDATIONID = %1").arg(ConsolidatedCompany);
    // The liabilities and equity line also covers types 17 to 21, because the result not yet
    // carried to equity is part of it. Every voucher sums to 0, so this line, negated, equals the
    // assets.
    const struct {
        bool BalanceSheet;
        const char* Line;
        const char* Types;
        int Sign;
    } cases[] = {{true, "Jumlah AKTIVA", "6,7,8,9,10,11,12", 1},
                 {true, "Jumlah KEWAJIBAN dan EKUITAS", "13,14,15,16,17,18,19,20,21", -1},
                 {false, "Jumlah PENDAPATAN USAHA", "17", -1},
                 {false, "LABA/RUGI BERSIH (Sebelum Pajak)", "17,18,19,20,21", -1}};
    for (const auto& c : cases) {
        auto r = c.BalanceSheet ? Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31))
                                : Report<TNvxReportProfitLoss_Consolidation>(D(2026, 3, 1), D(2026, 3, 31));
        r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*r);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // The third printed row holds the column titles: the caption, the company itself, the
        // consolidation companies and last the total. The figures below are compared in that same
        // order.
        EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), own, QStringLiteral("PT Anak O'Brien"),
                                                      QStringLiteral("Total")}))
            << rows.join(u'\n').toStdString();
        const QString dates = c.BalanceSheet ? asOf : march;
        const Currency a = CompanyTypes(QLatin1String(c.Types), dates, ownRows) * c.Sign;
        const Currency b = CompanyTypes(QLatin1String(c.Types), dates, childRows) * c.Sign;
        const Currency all = CompanyTypes(QLatin1String(c.Types), dates, QString()) * c.Sign;
        EXPECT_EQ(Figure(Figures(rows), QLatin1String(c.Line)), (QStringList{Money(a), Money(b), Money(all)})) << c.Line;
        // Checks the expected figures themselves: if ledger rows carried some further company id,
        // the two columns could not add up to the total and the comparison above would rest on a
        // wrong assumption.
        EXPECT_EQ(a + b, all) << c.Line;
        // Columns of zeros would satisfy the checks above. The added voucher has one side in the
        // assets and the other in the revenue, so each of the four lines gets an amount from it.
        EXPECT_NE(b, Currency()) << c.Line << ": the consolidation company has figures";
        EXPECT_FALSE(LastSql.contains(QLatin1String("PT Anak"))) << "company names are bound, not written into the statement";
    }
}

// A company column's revenue amount opens the ledger history of the account with that company's
// rows only: the company's own without the consolidation company's, the consolidation company's
// alone, the total all of them.
TEST_F(SplitReportsTest, AConsolidatedCompanyAmountOpensTheLedgerHistoryOfThatCompanysRows)
{
    AddConsolidationCompany();
    auto p = Report<TNvxReportProfitLoss_Consolidation>(D(2026, 3, 1), D(2026, 3, 31));
    // Taken before Show, since the new preview is recognised by its absence from this list. The
    // same is done before every drill below.
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    p->Show();
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // The quotes are part of the search, so only tags that name the account 4100 itself match, not
    // a longer number that contains it. Three tags are expected, in column order: own,
    // consolidation company, total; the loop below relies on that count.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("'4100'"));
    ASSERT_EQ(tags.size(), 3) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
    const QString child = QStringLiteral("910,000.50");
    QStringList histories;
    for (int column = 0; column < 3; ++column) {
        // Read again in each round, so that the preview found afterwards is the history this drill
        // opened and not the statement.
        const QList<TfrmReportPriview*> open = testsupport::ShownReportPreviews();
        ASSERT_TRUE(w->Generator()->DrillMemo(tags.value(column)));
        TfrmReportPriview* history = testsupport::NewReportPreview(open);
        ASSERT_NE(history, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(history->windowTitle(), QStringLiteral("Histori Buku Besar"));
        histories << testsupport::PreviewPagesCsv(*history);
        // The pages have been copied as text, so the window can go before the next column is
        // opened.
        delete history;
    }
    // A row of the history whose last cell is the amount.
    const auto lists = [](const QString& csv, const QString& amount) {
        // The separator in front makes the whole last cell count. Looking for 910,000.50 alone
        // would also accept a line that ends in 1,910,000.50.
        for (const QString& line : csv.split(u'\n'))
            if (line.trimmed().endsWith(u';' + amount))
                return true;
        return false;
    };
    // The own company's credits of the month that the undivided history lists.
    QStringList ownCredits;
    // Starts from the ledger and keeps the amounts that the total's history shows in its last
    // cell. They are made positive first, as the credits are printed without a sign. The kept
    // amounts are then expected in the own column's history and must be missing from the
    // consolidation company's.
    for (const QString& id : Rows(QStringLiteral("select GLHISTID from GLHIST where GLACCOUNT = '4100' and CONSOLIDATIONID is null "
                                                 "and TRANSDATE between '2026-03-01' and '2026-03-31' and BASEAMOUNT < 0")))
        if (const QString amount = Money(Sum(QStringLiteral("select abs(BASEAMOUNT) from GLHIST where GLHISTID = %1").arg(id)));
            lists(histories.value(2), amount))
            ownCredits << amount;
    // With an empty list the loops below would compare nothing and the test would pass without
    // proving that the own rows are separated.
    ASSERT_GE(ownCredits.size(), 2) << histories.value(2).toStdString();
    // One line per column: whether the history must show the company's own credits, and whether it
    // must show the consolidation company's 910,000.50.
    const struct {
        int Column;
        bool Own, Child;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}};
    for (const auto& c : cases) {
        const QString& csv = histories.value(c.Column);
        EXPECT_EQ(lists(csv, child), c.Child) << c.Column << "\n" << csv.toStdString();
        for (const QString& amount : ownCredits)
            EXPECT_EQ(lists(csv, amount), c.Own) << amount.toStdString() << "\n" << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Every account of the consolidated balance sheet prints, in each company column, the balance of
// the account and its sub-accounts over that company's ledger rows only, on its type's side.
TEST_F(SplitReportsTest, TheConsolidatedBalanceSheetPrintsEveryAccountPerCompanyAsTheLedgerHoldsIt)
{
    AddConsolidationCompany();
    auto r = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    const auto figures = Figures(Printed(*r));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // The conditions stand in the order of the printed columns; the last, a null string, restricts
    // nothing and so gives the total.
    const QString companies[] = {QStringLiteral("and h.CONSOLIDATIONID is null"),
                                 QStringLiteral("and h.CONSOLIDATIONID = %1").arg(ConsolidatedCompany), QString()};
    QStringList checked;
    // Types 6 to 16 are the balance-sheet accounts. Accounts without a name are left out because a
    // printed row can only be recognised by its name.
    for (const QString& account : Rows(QStringLiteral("select GLACCOUNT from GLACCNT where ACCOUNTNAME is not null and ACCOUNTTYPE "
                                                      "between 6 and 16 order by GLACCOUNT"))) {
        const QString name = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(account)).value(0);
        // The account's own row is the last that carries its name (a parent's heading comes first).
        QStringList printed;
        // The loop runs to the end without a break, so a later row of the same name replaces an
        // earlier one.
        for (const auto& f : figures)
            if (f.first == name)
                printed = f.second;
        QStringList expected;
        // An account's LFT and RGT enclose those of its sub-accounts: with a parent at 1 to 10, a
        // child at 2 to 3 is counted, and so is the parent itself. The sign is turned by type, so
        // -100 on an account of type 13 is expected as 100.
        for (const QString& company : companies)
            expected << Money(Sum(QStringLiteral("select sum(iif(a.ACCOUNTTYPE between 13 and 17, -h.BASEAMOUNT, h.BASEAMOUNT)) from "
                                                 "GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where h.GLACCOUNT in (select "
                                                 "c.GLACCOUNT from GLACCNT c, GLACCNT p where p.GLACCOUNT = '%1' and c.LFT >= p.LFT and "
                                                 "c.RGT <= p.RGT) and h.TRANSDATE <= '2026-03-31' %2")
                                      .arg(account, company)));
        if (printed.isEmpty()) {
            // Only an account without a balance in any column is left out.
            EXPECT_EQ(expected, QStringList(3, Money(Currency()))) << account.toStdString();
            continue;
        }
        EXPECT_EQ(printed, expected) << account.toStdString() << " " << name.toStdString();
        checked << account;
    }
    // Accounts that are not printed are skipped above, so a statement without any rows would pass
    // the loop. 1110 must have been compared, since the consolidation company's voucher posts to
    // it, and at least seven others with it.
    EXPECT_TRUE(checked.contains(QStringLiteral("1110"))) << checked.join(u' ').toStdString();
    EXPECT_GE(checked.size(), 8) << checked.join(u' ').toStdString();
}

// A company column's balance-sheet amount opens the ledger detail of the account from the first
// of the month with that company's rows only, beginning balance included: the company's own, the
// consolidation company's alone, the total all of them. The detail's beginning balance and
// movements add up to the amount clicked.
TEST_F(SplitReportsTest, AConsolidatedBalanceSheetCompanyAmountOpensTheLedgerDetailOfThatCompanysRows)
{
    AddConsolidationCompany();
    // A posting of the consolidation company before the month, so that the beginning balances
    // differ by company too.
    const int february = SaveVoucher(1, "2026-02-10", nullptr, {{"1110", "125000.25"}, {"4100", "-125000.25"}});
    // Stamps both rows of the February voucher; left with the company's own rows, it would move
    // the wrong beginning balance.
    ExecCommit(QStringLiteral("update GLHIST set CONSOLIDATIONID = %1 where GLHISTID = (select GLHISTID from JV where JVID = %2)")
                   .arg(ConsolidatedCompany)
                   .arg(february));
    auto b = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    b->Show();
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("'1110'"));
    ASSERT_EQ(tags.size(), 3) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
    const QString name = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1110'")).value(0);
    QStringList printed;
    // Finds the account's row in the statement by its name and drops that first cell, which leaves
    // the three amounts in column order.
    for (const QString& line : testsupport::PreviewPagesCsv(*w).split(u'\n'))
        if (const QStringList cells = Cells(line); cells.value(0) == name)
            printed = cells.mid(1);
    const QString title = QStringLiteral("Rincian Buku Besar");
    const QString own = Rows(QStringLiteral("select CompanyName from Company")).value(0);
    // Each case names the column, the condition that picks its ledger rows and the title its
    // detail has to carry. The total belongs to no single company, so its title has no name added.
    const struct {
        int Column;
        const char* Rows;
        QString Title;
    } cases[] = {{0, "and CONSOLIDATIONID is null", title + QStringLiteral(" - ") + own},
                 {1, "and CONSOLIDATIONID = 31", title + QStringLiteral(" - PT Anak O'Brien")},
                 {2, "", title}};
    for (const auto& c : cases) {
        const QString rows = QLatin1String(c.Rows);
        // The shared tail of the three queries below, which ends in "and" so that each only adds
        // its dates. Before 1 March and 1 to 31 March together cover exactly the days up to 31
        // March, so the beginning balance and the month's rows have to add up to the amount
        // clicked.
        const QString account = QStringLiteral("from GLHIST where GLACCOUNT = '1110' %1 and ").arg(rows);
        const Currency clicked = Sum(QStringLiteral("select sum(BASEAMOUNT) %1 TRANSDATE <= '2026-03-31'").arg(account));
        const Currency opening = Sum(QStringLiteral("select sum(BASEAMOUNT) %1 TRANSDATE < '2026-03-01'").arg(account));
        const QStringList lines = Rows(QStringLiteral("select BASEAMOUNT %1 TRANSDATE between '2026-03-01' and '2026-03-31'").arg(account));
        EXPECT_EQ(printed.value(c.Column), Money(clicked)) << c.Column << " " << printed.join(u'|').toStdString();

        const QList<TfrmReportPriview*> open = testsupport::ShownReportPreviews();
        ASSERT_TRUE(w->Generator()->DrillMemo(tags.value(c.Column)));
        TfrmReportPriview* detail = testsupport::NewReportPreview(open);
        ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Buku Besar"));
        const QStringList csv = testsupport::PreviewPagesCsv(*detail).split(u'\n');
        // Closed before the checks, so a failed ASSERT below leaves no detail window open.
        delete detail;
        // The title names the company whose rows the detail lists.
        EXPECT_TRUE(std::any_of(csv.begin(), csv.end(), [&](const QString& line) { return Cells(line) == QStringList{c.Title}; }))
            << c.Title.toStdString() << "\n" << csv.join(u'\n').toStdString();
        // The account's group: its header with the beginning balance, a row per ledger line
        // ending with the running balance, and the footer of debits and credits.
        int at = -1;
        // Stops at the first row that begins with the account number, the header of its group; the
        // search for ledger rows starts right after it.
        for (int i = 0; i < csv.size() && at < 0; ++i)
            if (Cells(csv[i]).value(0) == QLatin1String("1110"))
                at = i;
        ASSERT_GE(at, 0) << csv.join(u'\n').toStdString();
        // The first three cells are passed over; the fourth and fifth hold the beginning balance
        // and its side. A balance of 0 counts as Dr.
        EXPECT_EQ(Cells(csv[at]).mid(3), (QStringList{Money(opening), opening < Currency() ? QStringLiteral("Cr") : QStringLiteral("Dr")}))
            << c.Column << "\n" << csv.join(u'\n').toStdString();
        QStringList balances, footer;
        // Rows are told apart by their shape. One that ends in a balance marked (Dr) or (Cr) is a
        // ledger line; the first row of two cells after at least one such line is the footer,
        // which ends the search. Two-cell rows before the first ledger line are ignored.
        for (int j = at + 1; j < csv.size() && footer.isEmpty(); ++j) {
            const QStringList cells = Cells(csv[j]);
            if (cells.size() >= 3 && (cells.last().startsWith(QLatin1String("(Dr) ")) || cells.last().startsWith(QLatin1String("(Cr) "))))
                balances << cells.last();
            else if (!balances.isEmpty() && cells.size() == 2)
                footer = cells;
        }
        Currency debits, credits;
        for (const QString& l : lines) {
            // Splits the signed amounts into two positive sums, as the footer prints them:
            // 910,000.50 goes to the debits, while -300 would add 300 to the credits.
            const Currency amount = Currency::FromString(l);
            (amount < Currency() ? credits : debits) += amount < Currency() ? -amount : amount;
        }
        // One printed line per ledger row: a row of another company that slipped into the detail,
        // or one left out, changes the count even if the sums happen to agree.
        EXPECT_EQ(balances.size(), lines.size()) << c.Column << "\n" << csv.join(u'\n').toStdString();
        EXPECT_EQ(footer, (QStringList{Money(debits), Money(credits)})) << c.Column << "\n" << csv.join(u'\n').toStdString();
        // The last running balance is the amount that was clicked, with its side. If no line was
        // found, value() gives an empty string for the index -1, so the check fails and nothing is
        // read outside the list.
        EXPECT_EQ(balances.value(balances.size() - 1), (clicked < Currency() ? QStringLiteral("(Cr) ") : QStringLiteral("(Dr) ")) + Money(clicked))
            << c.Column;
        EXPECT_EQ(opening + debits - credits, clicked) << c.Column;
    }
    // The companies' figures differ, so each detail lists a part of the ledger of its own.
    EXPECT_NE(printed.value(0), printed.value(2));
    // Were the consolidation company's column zero, its detail would have nothing to show and the
    // separation of the rows would go untested.
    EXPECT_NE(printed.value(1), Money(Currency()));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SplitReportsTest, TheBalanceListTakesTheYearsOpeningBalanceFromTheLedgerAndTheBudgetListFoldsPeriodsSevenToTwelve)
{
    // Budget and actual rows share GLACTUAL and are told apart by ACTUALBUDGET. 6200 gets one of
    // each for 2026, so that each list can be shown to take only its own kind, and the parent 1100
    // gets a budget that must not be listed.
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1, BUDGETAMOUNT7) "
                              "values ('6200', 2026, 'B', 0, 400000.25, 700000.75)"));
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNT1) values ('6200', 2026, 'A', 12345)"));
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNT1) values ('1100', 2026, 'B', 99)"));
    auto list = ReportClassOf<TNvxReportGLBalanceList>().Create(false);
    // The filter is written as field, operator and value, joined by #; it keeps the list to the
    // rows of 2026.
    list->AssignReportFilters({QStringLiteral("GLACTUAL.GLYEAR#in#('2026')")});
    const QStringList rows = Printed(*list);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // The expected opening comes from the ledger, not from GLACTUAL. The plain sum serves here as
    // long as 6200 has no postings before 2026: as an expense account it opens at 0 whatever
    // earlier years carried, as the last test shows.
    const Currency opening = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6200' and TRANSDATE < '2026-01-01'"));
    const QStringList row = RowOf(rows, QStringLiteral("6200"));
    ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(row.value(3), Money(opening)) << row.join(u'|').toStdString();
    // Counts the rows of the account, since RowOf gives back a single row and would not show that
    // the budget row was listed as well.
    int listed = 0;
    for (const QString& r : rows)
        listed += Cells(r).value(0) == QLatin1String("6200");
    EXPECT_EQ(listed, 1) << "the account's budget row of the year is no second balance row";
    // Asks the procedure directly, so the parent's opening is checked whether or not the list
    // prints a row for it. The coalesce makes a ledger without earlier rows give 0, not null.
    EXPECT_EQ(Rows(QStringLiteral("select BASEAMOUNTOPBAL from GET_OBGLACTUAL('1100', 2026)")).value(0),
              Rows(QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h join GLACCNT c on c.GLACCOUNT = h.GLACCOUNT, GLACCNT p "
                                  "where p.GLACCOUNT = '1100' and c.LFT between p.LFT and p.RGT and h.TRANSDATE < '2026-01-01'"))
                  .value(0))
        << "a parent's opening balance holds its sub-accounts'";

    auto budget = ReportClassOf<TNvxReportGLBudgetList>().Create(false);
    const QStringList budgetRows = Printed(*budget);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_TRUE(RowOf(budgetRows, QStringLiteral("1100")).isEmpty()) << "a parent account is never listed";
    const QString joined = budgetRows.join(u'\n');
    // The amounts of periods 1 and 7 must both be printed; the second has to appear even though
    // its column is not shown on its own, as checked below.
    EXPECT_TRUE(joined.contains(QLatin1String("400,000.25"))) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QLatin1String("700,000.75"))) << joined.toStdString();
    EXPECT_FALSE(joined.contains(QLatin1String("12,345.00"))) << "a balance row is no budget";
    // Run on the report's own definition so that the prepared columns can be read from it here.
    budget->PrepareRelatedTables(budget->Definition());
    EXPECT_TRUE(budget->Definition().Child("USEDCOLUMNS").Flag("WORDWRAP"));
    const TRptList used = budget->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The column of period 7 is still among the used ones but not visible, although its 700,000.75
    // was printed above: the later periods are shown folded in with the others.
    EXPECT_FALSE(used.Items(TNvxReport::IndexOfUsedColumn(budget->Definition(), QStringLiteral("GLACTUAL.BUDGETAMOUNT7"))).Flag("VISIBLEONVIEW"));
}

TEST_F(SplitReportsTest, TheComparisonGraphCoversTheYearToTodayAsAChartOfAccountAmountsPerPeriod)
{
    auto r = ReportClassOf<TNvxReportAccountValueComparison>().Create(false);
    int y = 0, m = 0, d = 0;
    // Only the year is needed: the range has to begin on 1 January of the current year and end
    // today.
    DecodeDate(::Date(), y, m, d);
    EXPECT_EQ(r->Definition().Date("PARAMDATE1").Value(), EncodeDate(y, 1, 1).Value());
    EXPECT_EQ(r->Definition().Date("PARAMDATE2").Value(), ::Date().Value());
    EXPECT_TRUE(r->Definition().Flag("SHOWREPORTASANALYSIS"));
    EXPECT_EQ(r->Definition().Child("ANALYSISFIELDS").Integer("ANALYSISTYPE"), 3);
}

TEST_F(SplitReportsTest, TheLedgerHistoryHeadsItsColumnsInIndonesian)
{
    auto r = Report<TNvxReportGLHistList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Only the top four rows are searched, so that descriptions from the vouchers further down can
    // neither supply a missing caption nor be taken for an English one.
    const QString heads = rows.mid(0, 4).join(u'|');
    for (const char* caption : {"Tanggal", "No. Akun", "Nama Akun", "Keterangan"})
        EXPECT_TRUE(heads.contains(QLatin1String(caption))) << caption << "\n" << heads.toStdString();
    for (const char* english : {"Date", "Account No", "Account Name", "Description"})
        EXPECT_FALSE(heads.contains(QLatin1String(english))) << english << "\n" << heads.toStdString();
}

TEST_F(SplitReportsTest, MoreCompaniesThanOneStatementHoldsAreRefusedNamingHowManyFitAndReversedDatesToo)
{
    auto r = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    // The limit is asked from the code that enforces it, so the test follows a change of the page
    // or column widths; the check below only makes sure that it stays above 200.
    const int most = MaxStatementAmountColumns(r->Definition());
    ASSERT_GT(most, 200);
    // Gives the message of the exception the printing raises, or an empty string when the report
    // prints, so a refusal that fails to come shows up as a difference in text.
    const auto messageOf = [this](TNvxReport& report) {
        try {
            Printed(report);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    // The company itself, the consolidation companies and the total: one more than fits.
    ExecCommit(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                              "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (1000 + :i, 'K' || :i, 2, 'Anak ' || :i); "
                              "i = i + 1; end end")
                   .arg(most - 1));
    // With most - 1 companies inserted, the company's own column and the total bring the need to
    // most + 1. For a limit of 250 that is 249 + 2 = 251, one too many.
    EXPECT_EQ(messageOf(*r), SplitTxtTooMany(most + 1, most));
    // The expected message above is made from the report's own text, so it would match in any
    // language; this pins the Indonesian wording.
    EXPECT_TRUE(SplitTxtTooMany(1, 1).startsWith(QLatin1String("Laporan ini memerlukan")));
    // As many as fit print, each company column and the total.
    ExecCommit(QStringLiteral("delete from PERSONDATA where ID = 1000"));
    r->Definition().SetFlag("JUSTSHOWTOTAL", true);
    // With one company deleted the columns come to most - 2 + 2, exactly the limit, so this shows
    // that the limit itself is still allowed.
    const QStringList rows = Printed(*r);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    const QStringList assets = Figure(Figures(rows), QStringLiteral("Jumlah AKTIVA"));
    ASSERT_EQ(assets.size(), most);
    // The inserted companies have no ledger rows, so the total in the last column is simply the
    // company's own assets.
    EXPECT_EQ(assets.last(), Money(TypesBalance(QStringLiteral("6,7,8,9,10,11,12"), D(2026, 3, 31))));

    // The range is given backwards, 31 March to 1 March. The message has to name the end date
    // first and then the start, both as day, month and year.
    auto p = Report<TNvxReportProfitLoss_Consolidation>(D(2026, 3, 31), D(2026, 3, 1));
    EXPECT_EQ(messageOf(*p), QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026."));
}

// Another clerk adds a consolidation company with its ledger rows after the statement's company
// list was read and before its figures are: the run shows the ledger as it stood when it began,
// the new company neither gets a column nor reaches the total, and the columns sum to the total.
TEST_F(SplitReportsTest, ACompanyAddedByAnotherClerkDuringTheRunReachesNeitherItsColumnsNorItsTotal)
{
    AddConsolidationCompany();
    const QString own = Rows(QStringLiteral("select CompanyName from Company")).value(0);
    const QString types = QStringLiteral("6,7,8,9,10,11,12");
    const QString asOf = QStringLiteral("h.TRANSDATE <= '2026-03-31'");
    // Both expected figures are read before the run, while the ledger does not yet hold the other
    // clerk's rows.
    const Currency ownAssets = CompanyTypes(types, asOf, QStringLiteral("and h.CONSOLIDATIONID is null"));
    const Currency childAssets = CompanyTypes(types, asOf, QStringLiteral("and h.CONSOLIDATIONID = %1").arg(ConsolidatedCompany));
    auto r = Report<TNvxReportBalanceSheet_Consolidation>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    // Prints a saved copy of the definition through the support function, because it takes a
    // callback to run in the middle of the printing; Printed is called without one.
    const QStringList rows = testsupport::PrintReportDefinition(r->SaveDefinition(), Db.get(), LastGenerator, LastReport, LastSql, [&] {
        // A connection and session of their own, so the rows come from a transaction the report's
        // does not share, as they would from another workstation.
        auto other = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*other);
        // The order matters: the first ledger row takes the next free GLHISTID, and the second
        // reads the highest one again, which by then is the row just inserted. Both so form one
        // balanced posting of 777,000.25 on 1110 and 4100.
        for (const QString& sql :
             {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (%1, 'K-02', 2, 'PT Cucu Baru')"),
              QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                             "PRIMEAMOUNT, CONSOLIDATIONID) select max(GLHISTID) + 1, 0, '1110', 2026, 3, 'JV', 'JV', '2026-03-20', "
                             "777000.25, 777000.25, %1 from GLHIST"),
              QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                             "PRIMEAMOUNT, CONSOLIDATIONID) select max(GLHISTID), 1, '4100', 2026, 3, 'JV', 'JV', '2026-03-20', "
                             "-777000.25, -777000.25, %1 from GLHIST")}) {
            // Fills the company's id, 32, into each of the three statements.
            s.Q.SetSQLText(sql.arg(ConsolidatedCompany + 1));
            s.Q.ExecQuery();
            s.Q.Close();
        }
        // Committed before the report goes on. Uncommitted rows would be invisible to it in any
        // case, and the test would say nothing about the run keeping to the ledger of its start.
        s.T.Commit();
    });
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Makes sure the rows really arrived; otherwise their absence from the statement would prove
    // nothing.
    ASSERT_NE(CompanyTypes(types, asOf, QStringLiteral("and h.CONSOLIDATIONID = %1").arg(ConsolidatedCompany + 1)), Currency())
        << "the other clerk's rows are in the ledger now";
    EXPECT_EQ(Cells(rows.value(2)), (QStringList{QStringLiteral("Keterangan"), own, QStringLiteral("PT Anak O'Brien"), QStringLiteral("Total")}))
        << rows.join(u'\n').toStdString();
    // The total is expected as the sum of the two printed columns. Had the figures been read from
    // the newer ledger, it would be 777,000.25 higher with no column to explain it.
    EXPECT_EQ(Figure(Figures(rows), QStringLiteral("Jumlah AKTIVA")),
              (QStringList{Money(ownAssets), Money(childAssets), Money(ownAssets + childAssets)}))
        << rows.join(u'\n').toStdString();
}

// A suspended department or project with postings in the range gets no column of its own; its
// amounts stand in a column that says so, and the columns with "Unclassified" still add up to
// the undivided statement.
TEST_F(SplitReportsTest, SuspendedDepartmentsAndProjectsWithPostingsStandInAColumnOfTheirOwn)
{
    // Suspended only now, after the fixture's vouchers were made with them, so the ledger holds
    // postings of a department and a project that are no longer active.
    ExecCommit(QStringLiteral("update DEPARTMENT set SUSPENDED = 1 where DEPTID = %1").arg(SecondDept));
    ExecCommit(QStringLiteral("update PROJECT set SUSPENDED = 1 where PROJECTID = %1").arg(Project));
    const TDateTime from = D(2026, 1, 1), to = D(2026, 4, 30);
    const struct {
        bool Projects;
        QStringList Titles;
        QList<int> Ids; // -2: the suspended ones together
    } splits[] = {{false, {QStringLiteral("Kantor Pusat"), QStringLiteral("Departemen nonaktif dan induk"), QStringLiteral("Tidak Terklasifikasi")}, {5, -2, 0}},
                  {true, {QStringLiteral("Proyek nonaktif dan induk"), QStringLiteral("Tidak Terklasifikasi")}, {-2, 0}}};
    for (const auto& s : splits) {
        // No names are put into SPLITDEPTLIST here: which columns appear is left to the report.
        auto p = s.Projects ? Report<TNvxReportProfitLoss_ByProject>(from, to) : Report<TNvxReportProfitLoss_ByDepartment>(from, to);
        p->Definition().SetFlag("INCLUDEZEROBALANCE", true);
        const QStringList rows = Printed(*p);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
        // The title row is found by its first cell, so its remaining cells are the column titles.
        // The only project is suspended, so the project statement has no column with a project's
        // name.
        EXPECT_EQ(Amounts(rows, QStringLiteral("Keterangan")), s.Titles) << rows.join(u'\n').toStdString();
        const auto figures = Figures(rows);
        for (const auto& [types, line, sign] : {std::tuple{"17", "Jumlah PENDAPATAN USAHA", -1}, std::tuple{"19", "Beban Usaha", 1},
                                                 std::tuple{"17,18,19,20,21", "LABA/RUGI BERSIH (Sebelum Pajak)", -1}}) {
            QStringList expected;
            Currency sum;
            for (int id : s.Ids) {
                // The ledger rows still carry the suspended id, so -2 is turned back into the
                // department or project it stands for before summing; 0 and the active
                // department's 5 are used as they are.
                const int cost = id == -2 ? (s.Projects ? Project : SecondDept) : id;
                const Currency v = RawTypes(QLatin1String(types), from, to, s.Projects ? -1 : cost, s.Projects ? cost : -1) * sign;
                sum += v;
                expected << Money(v);
            }
            EXPECT_EQ(Figure(figures, QLatin1String(line)), expected) << line;
            // Compares the columns with the undivided sum, so postings of a suspended department
            // cannot drop out of the statement unnoticed.
            EXPECT_EQ(sum, RawTypes(QLatin1String(types), from, to) * sign) << line << ": the columns add up to the undivided line";
        }
    }
}

// A revenue or expense account opens every year at 0 in the balance list, however much it
// carried in earlier years (those belong to the retained earnings); a balance-sheet account
// opens with everything before the year, a parent's with its sub-accounts'.
TEST_F(SplitReportsTest, TheBalanceListOpensProfitAndLossAccountsAtZeroEveryYear)
{
    // The company's year carries revenue and expenses; the next year opens.
    SaveVoucher(1, "2027-01-15", nullptr, {{"1110", "1000000.25"}, {"4100", "-1000000.25"}});
    // Postings inside 2027 on the accounts checked below: they belong to the year's movement and
    // must not reach its opening balance.
    SaveVoucher(1, "2027-01-16", nullptr, {{"6200", "300000.5"}, {"1110", "-300000.5"}});
    // The list shows an account's year through its GLACTUAL row, so the three accounts get one for
    // 2027. The parents 4000 and 1100 get none here and are checked mainly through the procedure.
    for (const char* account : {"4100", "6200", "1110"})
        ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET) values ('%1', 2027, 'A')").arg(QLatin1String(account)));
    auto list = ReportClassOf<TNvxReportGLBalanceList>().Create(false);
    list->AssignReportFilters({QStringLiteral("GLACTUAL.GLYEAR#in#('2027')")});
    const QStringList rows = Printed(*list);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // Sums the account and everything beneath it before the year, by the LFT and RGT range;
    // coalesce gives 0 where nothing was posted.
    const QString before = QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h join GLACCNT c on c.GLACCOUNT = h.GLACCOUNT, "
                                          "GLACCNT p where p.GLACCOUNT = '%1' and c.LFT between p.LFT and p.RGT and c.RGT <= p.RGT and "
                                          "h.TRANSDATE < '2027-01-01'");
    // The flag says whether the account belongs to the profit and loss. Each kind is tried with a
    // parent as well, 4000 and 1100, to show that the rule also holds for balances gathered from
    // sub-accounts.
    for (const auto& [account, profitLoss] : {std::pair{"4100", true}, std::pair{"4000", true}, std::pair{"6200", true},
                                              std::pair{"1110", false}, std::pair{"1100", false}}) {
        // An account that had nothing before 2027 would open at 0 under either rule, so the
        // earlier amount must not be 0 for the comparison to mean anything.
        ASSERT_NE(Sum(before.arg(QLatin1String(account))), Currency()) << account << " carries earlier years";
        const Currency expected = profitLoss ? Currency() : Sum(before.arg(QLatin1String(account)));
        EXPECT_EQ(Sum(QStringLiteral("select BASEAMOUNTOPBAL from GET_OBGLACTUAL('%1', 2027)").arg(QLatin1String(account))), expected) << account;
        // The opening in the PRIMEAMOUNT column has to follow the same rule and here comes to the
        // same figure as the base amount.
        EXPECT_EQ(Sum(QStringLiteral("select PRIMEAMOUNTOPBAL from GET_OBGLACTUAL('%1', 2027)").arg(QLatin1String(account))), expected) << account;
        // A parent may have no row in the list, so the printed opening is compared only where
        // there is one.
        if (const QStringList row = RowOf(rows, QLatin1String(account)); !row.isEmpty())
            EXPECT_EQ(row.value(3), Money(expected)) << row.join(u'|').toStdString();
    }
    // Closes the gap left by that condition: the three accounts given a row for 2027 must really
    // have been printed, or the check of the list could have been skipped for all of them.
    for (const char* account : {"4100", "6200", "1110"})
        EXPECT_FALSE(RowOf(rows, QLatin1String(account)).isEmpty()) << rows.join(u'\n').toStdString();
}
