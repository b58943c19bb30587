// What the statements refuse and how their layouts come to be: a daily split over two years is
// refused before the run naming how many columns fit, and that many do print; a layout another
// user deleted says so; the first statement of a company without a default layout writes one, in
// the words of the current language, once, also when two sessions ask for it at the same moment;
// per-account layouts cover the profit-and-loss accounts of full 30-character numbers; the
// ledger history prints every ledger row of its dates; an older company gains the procedures.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"

#include "dbadmin/DBComparerDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/financial/CustomFSUnit.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/financial/FinancialReports.h"
#include "rtl/SysUtils.h"

#include <QtCore/QRegularExpression>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// These tests start from a company that already holds layouts, so the helpers work on the rows
// marked ISDEFAULT = 1: one counts them, the other clears them to bring back the state before a
// first statement. Layouts made through UserLayout() are left alone unless they carry that mark
// too.
class StatementRulesTest : public FinancialReportsTest {
protected:
    int DefaultBalanceSheets()
    {
        // Only defaults stored under FORMATINDEX 6 to 10 count, the range in which
        // BuildBalanceSheet(6) writes. A default with an index outside it, such as 1, does not
        // change the result.
        return Rows(QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 1 and FORMATINDEX between 6 and 10")).value(0).toInt();
    }
    void DropDefaultLayouts()
    {
        // Children go first. The total links and account ranges are found through FSTMTLIN, and
        // the lines through FSTMT, so deleting a parent earlier would leave the subselects nothing
        // to match and the child rows would stay behind.
        ExecCommit(QStringLiteral("delete from FSTMTLTO where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID in (select STMTID "
                                  "from FSTMT where ISDEFAULT = 1))"));
        ExecCommit(QStringLiteral("delete from FSTMTLAC where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID in (select STMTID "
                                  "from FSTMT where ISDEFAULT = 1))"));
        ExecCommit(QStringLiteral("delete from FSTMTLIN where STMTID in (select STMTID from FSTMT where ISDEFAULT = 1)"));
        ExecCommit(QStringLiteral("delete from FSTMT where ISDEFAULT = 1"));
    }
};

} // namespace

TEST_F(StatementRulesTest, ASplitOfMoreColumnsThanOneStatementHoldsIsRefusedNamingHowManyFit)
{
    auto p = Report<TNvxReportProfitLoss_Standard>(D(2025, 1, 1), D(2026, 12, 31));
    p->Definition().SetInteger("SPLITAMOUNT", 1);
    // The limit is asked of the same definition that will run, so the expected message follows it
    // when it changes. It has to stay under 731 as well, or the refusal checked below would not
    // come.
    const int most = MaxStatementAmountColumns(p->Definition());
    ASSERT_GT(most, 200);
    // 730 days and the total.
    EXPECT_EQ(MessageOf(*p), FinancialReportText::TOO_MANY_COLUMNS.Text().arg(731).arg(most));
    EXPECT_TRUE(FinancialReportText::TOO_MANY_COLUMNS.Text().startsWith(QLatin1String("Laporan ini memerlukan")));

    // As many columns as fit do print: the days and the total.
    auto fits = Report<TNvxReportProfitLoss_Standard>(D(2026, 1, 1), IncDay(D(2026, 1, 1), most - 2));
    // Both end dates count. Adding most - 2 days to 1 January gives most - 1 daily columns, and
    // the total makes exactly most. With a limit of 230, for example, the last date is 228 days
    // on, which is 229 days and one total.
    fits->Definition().SetInteger("SPLITAMOUNT", 1);
    fits->Definition().SetFlag("JUSTSHOWTOTAL", true);
    const QStringList rows = Printed(*fits);
    // The ledger keeps debits positive and credits negative, so income lowers this sum and
    // expenses raise it. The minus sign turns the sum over the profit-and-loss types into a profit
    // that prints as a positive figure.
    const Currency net = -RawTypes(QStringLiteral("17,18,19,20,21"), D(2026, 1, 1), IncDay(D(2026, 1, 1), most - 2));
    // Index most - 1 is the last column, the total over all days. value() yields an empty string
    // when the row is shorter, so a missing column shows as a failed comparison here and in the
    // size check that follows.
    EXPECT_EQ(Figure(Figures(rows), QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")).value(most - 1), Money(net));
    EXPECT_EQ(Figure(Figures(rows), QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")).size(), most);
}

TEST_F(StatementRulesTest, ALayoutAnotherUserDeletedSaysSo)
{
    const int layout = UserLayout();
    auto r = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("FINANCIALSTATMENTID", layout);
    // This first run is the control: the layout can be printed, so the message expected after the
    // deletion can only come from the deletion.
    EXPECT_EQ(MessageOf(*r), QString()) << "the chosen layout prints";
    DeleteLayoutAsAnotherUser(layout);
    // The same report object runs a second time. It has to look its layout up again in the
    // database; one kept from the first run would print as before and leave the message empty.
    const QString message = MessageOf(*r);
    EXPECT_EQ(message, FinancialReportText::LAYOUT_DELETED.Text().arg(layout));
    EXPECT_TRUE(message.contains(QLatin1String("sudah tidak ada"))) << message.toStdString();
}

// Two total lines of a layout that add each other have no amount: the statement says so, naming
// them, instead of printing what a cut-off chain left; a total that names itself is left out of
// its own sum and still prints.
TEST_F(StatementRulesTest, TotalLinesThatAddEachOtherAreRefusedNamingThem)
{
    const int layout = UserLayout();
    QList<int> ids;
    for (const char* heading : {"Total Satu", "Total Dua", "Total Tiga"}) {
        // The server draws the line's ID from the generator, so the test does not know it yet and
        // reads it back by heading in the next step. SEQ and LINENO share one argument: ids still
        // holds only the earlier lines, which gives 900, 901 and 902.
        ExecCommit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE) values (GEN_ID(FSTMTLIN_GEN, 1), %1, %2, %2, "
                                  "'%3', 'Total')")
                       .arg(layout)
                       .arg(900 + ids.size())
                       .arg(QLatin1String(heading)));
        ids << Rows(QStringLiteral("select STMTLINID from FSTMTLIN where STMTID = %1 and LINEHEADING = '%2'").arg(layout).arg(QLatin1String(heading)))
                   .value(0)
                   .toInt();
    }
    // A lookup that finds no row turns into 0 through value(0).toInt(), and two equal IDs shrink
    // the set below three. The links inserted next need three different lines.
    ASSERT_EQ(QSet<int>(ids.begin(), ids.end()).size(), 3);
    // In these links STMTLINID is the total line and TOTALLINESEQ the line it adds. Despite its
    // name, that column takes a STMTLINID here and not a SEQ. With both set to the ID of "Total
    // Tiga", the line names itself.
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %1, 1)").arg(ids[2]));
    auto r = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("FINANCIALSTATMENTID", layout);
    EXPECT_EQ(MessageOf(*r), QString()) << "a total naming itself prints";
    // This link alone is an ordinary total, "Total Dua" adding "Total Satu"; the next one closes
    // the circle. The link of "Total Dua" goes in first, yet the message is expected to begin its
    // chain at "Total Satu", the line that stands earlier in the layout.
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)").arg(ids[1]).arg(ids[0]));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)").arg(ids[0]).arg(ids[1]));
    // One layout is run through both kinds of statement, so the refusal may not depend on the
    // report class. The self-naming "Total Tiga" is still in the layout and must not turn up in
    // the chain.
    for (const bool balanceSheet : {true, false}) {
        auto s = balanceSheet ? Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31))
                              : Report<TNvxReportProfitLoss_Standard>(D(2026, 3, 1), D(2026, 3, 31));
        s->Definition().SetInteger("FINANCIALSTATMENTID", layout);
        const QString message = MessageOf(*s);
        EXPECT_EQ(message, FinancialReportText::TOTAL_LOOP.Text().arg(QStringLiteral("Total Satu"),
                                                                       QStringLiteral("Total Satu > Total Dua > Total Satu")));
        EXPECT_TRUE(message.contains(QLatin1String("menjumlahkan dirinya sendiri"))) << message.toStdString();
    }
}

TEST_F(StatementRulesTest, TheFirstStatementWritesTheDefaultLayoutOnceInTheCurrentLanguage)
{
    DropDefaultLayouts();
    // Run 0 finds no default and has to write both layouts; run 1 finds them and has to add
    // nothing. The figures are checked in both runs, so a layout just written must print the same
    // as one that was already there.
    for (int run = 0; run < 2; ++run) {
        auto b = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
        const auto figures = Figures(Printed(*b));
        // A balance sheet carries everything posted up to its date, so the ledger sum gets an
        // unset first date. The profit-and-loss report below is given the first day of its month
        // instead.
        EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), D(2026, 3, 31)))});
        auto p = Report<TNvxReportProfitLoss_Standard>(D(2026, 3, 1), D(2026, 3, 31));
        EXPECT_FALSE(Figure(Figures(Printed(*p)), QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")).isEmpty());
    }
    // The comparison takes in the whole list, so it also proves the number of rows: a second
    // default from run 1 would add an entry. Sorting by FORMATINDEX puts the profit-and-loss
    // layout before the balance sheet.
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE || '|' || COLUMNFORMAT from FSTMT where ISDEFAULT = 1 order by FORMATINDEX")),
              (QStringList{QStringLiteral("Laporan Laba Rugi|") + GetColumnFormatName(1), QStringLiteral("Neraca|") + GetColumnFormatName(6)}));
}

TEST_F(StatementRulesTest, TwoSessionsAskingForTheFirstDefaultLayoutAtOnceLeaveOne)
{
    DropDefaultLayouts();
    // The other session has found no default and is writing one, not yet committed.
    auto other = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession s(*other);
    // Firebird holds a row read WITH LOCK until the transaction ends, so closing the query does
    // not let it go. Another session that wants the same row has to wait for the commit of s.T.
    s.Q.SetSQLText(QStringLiteral("select first 1 CompanyNo from Company with lock"));
    s.Q.ExecQuery();
    s.Q.Close();
    TIBSQL insert;
    insert.SetDatabase(other.get());
    // The inserting statement shares the transaction that holds the lock. The layout therefore
    // becomes visible to others in the same moment as the lock is released, and there is no gap in
    // which a waiting session could find the row free but no default.
    insert.SetTransaction(&s.T);
    {
        // The inner block ends the life of fs, which was given pointers to both statements, before
        // the transaction is committed.
        TCustomFS fs(&s.Q, &insert);
        fs.SetAccountDetail(false);
        fs.SetIsDefault(1);
        fs.SetBalanceSheetTitle(QStringLiteral("Neraca"));
        // Without this the overlap would prove nothing: had a default survived
        // DropDefaultLayouts(), neither session would have cause to write one.
        ASSERT_TRUE(fs.NeedsDefaultBalanceSheet());
        fs.BuildBalanceSheet(6);
    }
    // The commit needs a thread of its own because the call below may block this one until the
    // lock is free. Committing beforehand would remove the overlap, and committing afterwards on
    // this thread could leave the call waiting for good. The 400 ms give the call time to start.
    std::thread commit([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        s.T.Commit();
    });
    EnsureDefaultBalanceSheet(Db.get());
    // Joining comes before the count so that the other session's commit is complete, and before
    // the thread object goes out of scope, since destroying a thread that can still be joined ends
    // the program.
    commit.join();
    EXPECT_EQ(DefaultBalanceSheets(), 1);
    EnsureDefaultBalanceSheet(Db.get());
    EXPECT_EQ(DefaultBalanceSheets(), 1) << "a second call writes nothing";
}

TEST_F(StatementRulesTest, PerAccountLayoutsCoverProfitAndLossAccountsOfFullLength)
{
    // Numbers that agree in their first 25 characters: an expense, an other current asset
    // between them, and an other expense.
    const QString expense = QStringLiteral("9000000000000000000000000001"), asset = QStringLiteral("9000000000000000000000000002"),
                  other = QStringLiteral("9000000000000000000000000003");
    // The arrays made by toLatin1() are temporaries that live until the end of the full statement,
    // so the pointers stay valid for the length of the call. The same holds for the voucher lines
    // below.
    NewAccount(expense.toLatin1().constData(), "Beban Panjang", 19, nullptr);
    NewAccount(asset.toLatin1().constData(), "Titipan Panjang", 10, nullptr);
    NewAccount(other.toLatin1().constData(), "Beban Lain Panjang", 20, nullptr);
    // The voucher balances: 1250.5 + 4000 - 5250.5 = 0. The two expenses together come to -4000,
    // which raises the profit by 4000, and the asset rises by the same 4000, so both sides of the
    // balance sheet move alike.
    SaveVoucher(1, "2026-03-26", nullptr, {{expense.toLatin1().constData(), "1250.5"}, {asset.toLatin1().constData(), "4000"},
                                           {other.toLatin1().constData(), "-5250.5"}});
    // The layout is built after the accounts exist, because its ranges are drawn from the accounts
    // found at that moment.
    const int layout = UserLayout();
    // In SQL a null operand makes the whole concatenation null, so an open range end is shown as
    // "-" to keep the row readable.
    const QStringList ranges = Rows(QStringLiteral("select a.SEQ || '|' || a.ACCOUNTFROM || '|' || coalesce(a.ACCOUNTTO, '-') from FSTMTLAC a "
                                                   "join FSTMTLIN l on l.STMTLINID = a.STMTLINID where l.STMTID = %1 and l.LINEHEADING = "
                                                   "'Laba Tahun Berjalan' order by a.SEQ")
                                        .arg(layout));
    // The ranges have to stop at the expense and start again at the other expense, leaving out the
    // asset between them. Numbers cut to 25 characters would all look the same, and the asset
    // could no longer be told from the expenses around it. "9999" closes the second range because
    // it sorts after "90...03" as text.
    EXPECT_EQ(ranges, (QStringList{QStringLiteral("1|4000|") + expense, QStringLiteral("2|") + other + QStringLiteral("|9999")}));
    auto r = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
    r->Definition().SetInteger("FINANCIALSTATMENTID", layout);
    const auto figures = Figures(Printed(*r));
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), D(2026, 3, 31));
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(assets)});
    // The liabilities side is compared with the ledger sum of the assets, not with a sum of its
    // own, so this check and the one before it together prove that the sheet balances.
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")), QStringList{Money(assets)});
    EXPECT_EQ(Figure(figures, QStringLiteral("Laba Tahun Berjalan")),
              QStringList{Money(-RawTypes(QStringLiteral("17,18,19,20,21"), TDateTime(), D(2026, 3, 31)))});
}

// Two bank accounts each made the other's parent fall out of every account tree: a layout of one
// line per account would leave their balances out and no longer balance. It is refused naming an
// account of the loop, and nothing of it is written.
TEST_F(StatementRulesTest, APerAccountLayoutOverParentAccountsThatLeadBackToThemselvesIsRefused)
{
    NewAccount("1130", "Bank BCA", 7, "1100", "1000");
    NewAccount("1131", "Bank BCA Giro", 7, "1130", "2000");
    // This closes the circle 1130 > 1131 > 1130. Neither account reaches 1100 any longer by
    // following its parents.
    ExecCommit(QStringLiteral("update GLACCNT set PARENTACCOUNT = '1131' where GLACCOUNT = '1130'"));
    // Headers and lines are counted into one text, such as "4|180", and compared again after the
    // refusal. A header left without lines would show just as well as stray lines.
    const QString layouts = Rows(QStringLiteral("select count(*) || '|' || (select count(*) from FSTMTLIN) from FSTMT")).value(0);
    QString message;
    // Building the layout is expected to throw. If it does not, message stays empty and the
    // comparison below fails.
    try {
        UserLayout();
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, FinancialReportText::ACCOUNT_CYCLE.Text().arg(QStringLiteral("1130")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Akun induk dari akun 1130"))) << message.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) || '|' || (select count(*) from FSTMTLIN) from FSTMT")).value(0), layouts);

    // Mended, the layout takes both accounts and balances.
    ExecCommit(QStringLiteral("update GLACCNT set PARENTACCOUNT = '1100' where GLACCOUNT = '1130'"));
    auto r = Report<TNvxReportBalanceSheet_Standard>(D(2026, 3, 31), D(2026, 3, 31));
    // UserLayout() is called anew here and builds a second layout from the mended tree; the
    // refused call left none behind to use.
    r->Definition().SetInteger("FINANCIALSTATMENTID", UserLayout());
    const auto figures = Figures(Printed(*r));
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), D(2026, 3, 31));
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah AKTIVA")), QStringList{Money(assets)});
    EXPECT_EQ(Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")), QStringList{Money(assets)});
}

TEST_F(StatementRulesTest, TheLedgerHistoryPrintsEveryLedgerRowOfItsDatesWithItsSourceAndSides)
{
    auto h = Report<TNvxReportGLHistList>(D(2026, 3, 10), D(2026, 3, 20));
    const QStringList rows = Printed(*h);
    QStringList printed;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        // Ledger rows are told by a date in the first cell and at least five filled cells, which
        // passes over a heading that merely names the dates. The last two cells are the debit and
        // the credit.
        if (c.size() >= 5 && c.first().contains(QLatin1String("Mar 2026")))
            printed << c.mid(c.size() - 2).join(u'|');
    }
    QStringList expected;
    // The lists are compared in order, so this sorting is also the order the report has to print
    // in: by date, then by posting, then by row within the posting.
    for (const QString& r : Rows(QStringLiteral("select h.BASEAMOUNT from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                                "h.TRANSDATE between '2026-03-10' and '2026-03-20' order by h.TRANSDATE, h.GLHISTID, h.SEQ"))) {
        // One signed amount is spread over two columns. An amount of 250 becomes Money(250) beside
        // Money(0), and -250 becomes Money(0) beside Money(250).
        const Currency c = Currency::FromString(r);
        expected << Money(c > Currency() ? c : Currency()) + QLatin1Char('|') + Money(c < Currency() ? -c : Currency());
    }
    EXPECT_EQ(printed, expected) << rows.join(u'\n').toStdString();
    const Currency debits = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where TRANSDATE between '2026-03-10' and '2026-03-20' and BASEAMOUNT > 0"));
    // The grand total is the fourth row from the end. Only debits were summed, and the same figure
    // is expected twice because the postings of these dates balance.
    EXPECT_EQ(Cells(rows.value(rows.size() - 4)), (QStringList{Money(debits), Money(debits)})) << "the grand total, debits equal credits";
}

TEST_F(StatementRulesTest, ACompanyFromBeforeTheStatementsGainsTheirProcedures)
{
    testsupport::TempCompany older;
    auto old = testsupport::OpenCompany(older.Path());
    {
        testsupport::CompanySession s(*old);
        // Two procedures are missing altogether and three exist with another body, so the upgrade
        // has to notice both an absence and a difference.
        for (const char* sql : {"DROP PROCEDURE GET_FS_CALCOF", "DROP PROCEDURE FS_MAIN",
                                // Other reports divide through it, so an older body stands for it here.
                                "CREATE OR ALTER PROCEDURE FS_EXACTRATIO (ANUM NUMERIC(18,4), ADEN NUMERIC(18,4), ASHIFT INTEGER) "
                                "RETURNS (RATIO NUMERIC(18,4)) AS BEGIN RATIO = Null; SUSPEND; END",
                                "CREATE OR ALTER PROCEDURE GET_FS_LINEAMOUNT (ASTMTLINID INTEGER, ADATE1 DATE, ADATE2 DATE, ABUDGET SMALLINT, "
                                "ADEPTID INTEGER, APROJECTID INTEGER, ACONSOLID INTEGER, ADEPTH INTEGER) RETURNS (AMOUNT NUMERIC(18,4), "
                                "BUDGETAMOUNT NUMERIC(18,4), LINESIGN INTEGER) AS BEGIN AMOUNT = 0; BUDGETAMOUNT = 0; LINESIGN = 1; "
                                "SUSPEND; END",
                                "CREATE OR ALTER PROCEDURE GET_SOURCENO (AGLHISTID INTEGER, AINVOICEID INTEGER, AFASSETID INTEGER, "
                                "ATRANSTYPE VARCHAR(3), ASOURCE VARCHAR(2), ASEQ INTEGER, AMODE INTEGER) RETURNS (GLHISTID INTEGER, "
                                "SOURCENO VARCHAR(50), DESCRIPTION VARCHAR(2000), SOURCETYPE VARCHAR(5), PERSONNO VARCHAR(30)) AS BEGIN "
                                "GLHISTID = AGLHISTID; SUSPEND; END"}) {
            s.Q.SetSQLText(QLatin1String(sql));
            s.Q.ExecQuery();
            s.Q.Close();
        }
        // Other transactions see changed procedures only after the commit, and the comparer below
        // reads the same database.
        s.T.Commit();
    }
    TdmComparer comparer(nullptr, old.get());
    comparer.SetScriptFile(QStringLiteral(KESTROVA_DATA_SQL));
    ASSERT_TRUE(comparer.LoadScripts()) << comparer.LastError().toStdString();
    const QStringList script = comparer.BuildUpgradeScript();
    // Each procedure has to be created exactly once. The pattern is anchored at the start of a
    // statement, so a mere mention in another body does not count, and \b keeps a longer name with
    // the same beginning from matching.
    for (const char* name : {"FS_EXACTRATIO", "FS_MAIN", "GET_FS_CALCOF", "GET_SOURCENO", "GET_FS_LINEAMOUNT"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name;
    EXPECT_EQ(CompareDatabaseWith(old.get(), QStringLiteral(KESTROVA_DATA_SQL)), 1);
    // A fresh comparer reads the upgraded database from the start. An empty script shows that
    // nothing still differs and that a repeated upgrade would find no work.
    TdmComparer again(nullptr, old.get());
    again.SetScriptFile(QStringLiteral(KESTROVA_DATA_SQL));
    ASSERT_TRUE(again.LoadScripts());
    EXPECT_TRUE(again.BuildUpgradeScript().isEmpty());
    testsupport::CompanySession s(*old);
    // This procedure was dropped above, so getting a row at all shows that it is back. 33.3333 is
    // one part of three as a percentage, held to four decimals.
    s.Q.SetSQLText(QStringLiteral("select PERCENTDEVIDED from GET_FS_CALCOF(1, 1, 3)"));
    s.Q.ExecQuery();
    EXPECT_EQ(s.Q.Fields(0).AsString(), QStringLiteral("33.3333"));
    s.Q.Close();
    // The line amounts are worked out (and kept for the statement) again.
    s.Q.SetSQLText(QStringLiteral("select count(*) from FSTMTLIN l, GET_FS_LINEAMOUNT(l.STMTLINID, Null, Current_Date, 0, Null, Null, Null, 0)"));
    s.Q.ExecQuery();
    EXPECT_GE(s.Q.Fields(0).AsInteger(), 0);
    s.Q.Close();
}

// Another clerk's posting committed while the statement's rows are being read: every figure of
// the run comes from one reading, so total assets still equal liabilities and equities in every
// column (the posting moves both sides).
TEST_F(StatementRulesTest, APostingCommittedWhileTheStatementRunsChangesNoFigureOfThatRun)
{
    // January 2010 to December 2026 makes 17 x 12 = 204 monthly columns, the number asserted at
    // the end. The long span also gives the run enough length for a commit to fall inside it.
    auto r = Report<TNvxReportBalanceSheet_Multiperiod>(D(2010, 1, 1), D(2026, 12, 1));
    const auto started = std::chrono::steady_clock::now();
    Printed(*r);
    const auto took = std::chrono::steady_clock::now() - started;
    auto other = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession s(*other);
    // Both rows are inserted before the timing starts, so that only the commit remains for the
    // thread. They add 1,000,000,000 to account 1110 and take the same from 2100 on 1 March 2026,
    // which touches the columns from March 2026 on. A run that read one side before the commit and
    // the other after it would differ by that amount.
    for (const char* sql : {"insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                            "PRIMEAMOUNT) values (-9, 0, '1110', 2026, 3, 'GL', 'JV', '2026-03-01', 1000000000, 1000000000)",
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                            "PRIMEAMOUNT) values (-9, 1, '2100', 2026, 3, 'GL', 'JV', '2026-03-01', -1000000000, -1000000000)"}) {
        s.Q.SetSQLText(QLatin1String(sql));
        s.Q.ExecQuery();
        s.Q.Close();
    }
    std::thread commit([&] {
        // Half the time of the first run puts the commit near the middle of the second. The
        // equality checked below must hold wherever it lands, so the timing decides how hard the
        // test is, not whether it passes.
        std::this_thread::sleep_for(took / 2);
        s.T.Commit();
    });
    const auto figures = Figures(Printed(*r));
    // The join has to come before the ASSERT, which leaves the test at once when it fails; the
    // thread would then be destroyed unjoined and end the program.
    commit.join();
    const QStringList assets = Figure(figures, QStringLiteral("Jumlah AKTIVA"));
    ASSERT_EQ(assets.size(), 204);
    EXPECT_EQ(assets, Figure(figures, QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")));
}
