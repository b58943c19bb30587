// The journal, list and exchange-difference reports printed by the report generator over a
// company with trade on it: every printed figure against a plain computation over GLHIST and
// the documents' tables, written here.
#include "TradingLedgerCompany.h"

#include "reports/ledger/ExchangeReports.h"
#include "reports/ledger/JournalReports.h"
#include "reports/ledger/LedgerListReports.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

class JournalReportsTest : public TradingLedgerTest {
protected:
    void SetUp() override
    {
        TradingLedgerTest::SetUp();
        BuildTradingCompany();
    }
    // The printed rows of four cells that open with an account number: account, name, debit,
    // credit; sorted.
    static QStringList LineRows(const QStringList& printed, const QStringList& accounts)
    {
        QStringList lines;
        for (const QString& row : printed) {
            const QStringList cells = Cells(row);
            if (cells.size() >= 4 && accounts.contains(cells[0]))
                lines << cells.mid(0, 4).join(u'|');
        }
        lines.sort();
        return lines;
    }
    // The same rows as GLHIST holds them for the period (and the journal, when given).
    QStringList LedgerLineRows(const QString& where)
    {
        QStringList lines;
        for (const QString& r : Rows(QStringLiteral("select H.GLACCOUNT, G.ACCOUNTNAME, H.BASEAMOUNT from GLHIST H join GLACCNT G "
                                                    "on G.GLACCOUNT = H.GLACCOUNT where %1").arg(where))) {
            const QStringList f = r.split(u':');
            const Currency base = Currency::FromString(f[2]);
            lines << QStringList{f[0], f[1], Money(base > Currency() ? base : Currency()),
                                 Money(base < Currency() ? -base : Currency())}.join(u'|');
        }
        lines.sort();
        return lines;
    }
    QStringList Accounts() { return Rows(QStringLiteral("select GLACCOUNT from GLACCNT")); }
    // The debit and credit totals of each printed document footer (rows of two amounts).
    static std::vector<QStringList> Footers(const QStringList& printed)
    {
        static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
        std::vector<QStringList> footers;
        for (const QString& row : printed) {
            const QStringList cells = Cells(row);
            if (cells.size() >= 2 && std::all_of(cells.begin(), cells.end(), [](const QString& c) { return amount.match(c).hasMatch(); }))
                footers.push_back(cells);
        }
        return footers;
    }
};

} // namespace

TEST_F(JournalReportsTest, AllJournalsPrintEachDocumentsLedgerLinesBalanced)
{
    auto r = Report<TNvxReportAllJournal>(D(2026, 3, 1), D(2026, 4, 30));
    const QStringList printed = Printed(*r);
    const QString period = QStringLiteral("H.TRANSDATE between '2026-03-01' and '2026-04-30'");
    // Every ledger line of the period, once, on its side.
    EXPECT_EQ(LineRows(printed, Accounts()), LedgerLineRows(period)) << printed.join(u'\n').toStdString();
    // One footer per journal, each balanced, then the grand total of all of them.
    const std::vector<QStringList> footers = Footers(printed);
    const int journals = Rows(QStringLiteral("select count(distinct GLHISTID) from GLHIST H where %1").arg(period)).first().toInt();
    ASSERT_EQ(int(footers.size()), journals + 1) << printed.join(u'\n').toStdString() << LastSql.toStdString();
    for (const QStringList& f : footers)
        EXPECT_EQ(f[0], f[1]) << f.join(u'|').toStdString();
    const QString debits = Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST H where %1 and BASEAMOUNT > 0").arg(period)));
    EXPECT_EQ(footers.back(), (QStringList{debits, debits}));
    // A sales invoice's footer carries its own journal's total; the headers name the source
    // kind in Indonesian, and the person columns never print.
    const QString sale = Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and BASEAMOUNT > 0").arg(SaleGL)));
    EXPECT_TRUE(std::any_of(footers.begin(), footers.end(), [&](const QStringList& f) { return f[0] == sale; }));
    const QStringList header = RowOf(printed, QStringLiteral("05 Mar 2026"));
    ASSERT_GE(header.size(), 3);
    EXPECT_EQ(header[1], QStringLiteral("Faktur Penjualan"));
    EXPECT_EQ(header[2], SaleNo);
    EXPECT_FALSE(printed.join(u'\n').contains(QStringLiteral("PT Pelanggan")));
    // A document dated outside the range is not printed.
    auto march = Report<TNvxReportAllJournal>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_EQ(LineRows(Printed(*march), Accounts()), LedgerLineRows(QStringLiteral("H.TRANSDATE between '2026-03-01' and '2026-03-31'")));
}

TEST_F(JournalReportsTest, TheTransactionJournalShowsOneDocumentWhateverItsNumberHolds)
{
    const auto journalOf = [&](const QString& sourceTrans, TDateTime date, const QString& number) {
        auto r = ReportClassOf<TNvxReportTransactionJournal>().Create(false);
        TShowRptJournalProperty p;
        p.SourceTrans = sourceTrans;
        p.StartDate = p.EndDate = date;
        p.SourceNo = number;
        r->AssignReportFilters(JournalFilterLines(p));
        return Printed(*r);
    };
    // The sales invoice: its ledger lines with the prime amounts, one footer, no grand total.
    QStringList printed = journalOf(QStringLiteral("ARINV"), D(2026, 3, 5), SaleNo);
    EXPECT_EQ(LineRows(printed, Accounts()), LedgerLineRows(QStringLiteral("H.GLHISTID = %1").arg(SaleGL))) << printed.join(u'\n').toStdString();
    EXPECT_EQ(Footers(printed).size(), 1u) << printed.join(u'\n').toStdString();
    // "JV_01" and "JVA01" of one day: "_" is no wildcard, so each shows its own lines only.
    for (const QString& number : {UnderscoreJV, LetterJV}) {
        printed = journalOf(QStringLiteral("GLJV"), D(2026, 3, 20), number);
        const QString gl = Rows(QStringLiteral("select GLHISTID from JV where JVNUMBER = '%1'").arg(number)).first();
        EXPECT_EQ(LineRows(printed, Accounts()), LedgerLineRows(QStringLiteral("H.GLHISTID = %1").arg(gl)))
            << number.toStdString() << "\n" << printed.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_FALSE(LastSql.contains(number)) << "the number is bound, never pasted";
    }
    // A number with an apostrophe or a "%" matches nothing else and breaks nothing.
    for (const char* hostile : {"JV'01", "JV%"}) {
        printed = journalOf(QStringLiteral("GLJV"), D(2026, 3, 20), QLatin1String(hostile));
        EXPECT_TRUE(LineRows(printed, Accounts()).isEmpty()) << hostile << printed.join(u'\n').toStdString();
    }
}

TEST_F(JournalReportsTest, TheExchangeReportsGiveThePostedDifferences)
{
    // Unrealized: what the March revaluation posted on each dollar account, at 15,500.
    auto u = Report<TNvxReportUnRealizeGainLoss>(D(2026, 3, 1), D(2026, 3, 1));
    QStringList printed = Printed(*u);
    const QString revaluation = QStringLiteral("(select GLHISTID from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL')");
    for (const char* account : {"1202", "2102"}) {
        const QString name = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(QLatin1String(account))).first();
        const QStringList row = RowOf(printed, name);
        ASSERT_EQ(row.size(), 8) << account << printed.join(u'\n').toStdString();
        const QString where = QStringLiteral("GLHISTID in %1 and GLACCOUNT = '%2'").arg(revaluation, QLatin1String(account));
        // The line at the period-end rate comes first, the line taking off the value before it next.
        const Currency after = Sum(QStringLiteral("select BASEAMOUNT from GLHIST where %1 and SEQ = (select min(SEQ) from GLHIST where %1)").arg(where));
        EXPECT_EQ(row[5], QStringLiteral("15,500.00"));
        EXPECT_EQ(row[6], Money(after)) << account;
        EXPECT_EQ(row[7], Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where %1").arg(where)))) << account;
        EXPECT_EQ(row[4], Money(after - Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where %1").arg(where))));
    }
    // The currency's total is the negated gain-or-loss line of the voucher.
    const QString unrealized = Money(-Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID in %1 and GLACCOUNT = '7201'").arg(revaluation)));
    const QStringList total = RowOf(printed, QStringLiteral("Total Laba/Rugi Kurs Belum Terealisasi"));
    ASSERT_FALSE(total.isEmpty()) << printed.join(u'\n').toStdString();
    EXPECT_EQ(total.last(), unrealized);
    EXPECT_EQ(unrealized, QStringLiteral("-50,000.00"));

    // Realized: each April settlement's difference is its negated line on the realized account.
    auto r = Report<TNvxReportRealizeGainLoss>(D(2026, 4, 1), D(2026, 4, 30));
    printed = Printed(*r);
    const QString joined = printed.join(u'\n');
    for (const int gl : {DollarReceiptGL, DollarPaymentGL}) {
        const QString gain = Money(-Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7101'").arg(gl)));
        const QString booked = Money(Sum(QStringLiteral("select abs(sum(BASEAMOUNT)) from GLHIST where GLHISTID = %1 and GLACCOUNT in ('1202', '2102')").arg(gl)));
        const QString paid = Money(Sum(QStringLiteral("select abs(sum(BASEAMOUNT)) from GLHIST where GLHISTID = %1 and GLACCOUNT = '1102'").arg(gl)));
        EXPECT_TRUE(joined.contains(QStringLiteral("10 Apr 2026;%1;%2;%3").arg(booked, paid, gain))) << gain.toStdString() << "\n" << joined.toStdString();
    }
    EXPECT_TRUE(joined.contains(QStringLiteral("Penerimaan Penjualan")));
    EXPECT_TRUE(joined.contains(QStringLiteral("Pembayaran Pembelian")));
    const QString realized = Money(-Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '7101' and TRANSDATE between '2026-04-01' and '2026-04-30'")));
    EXPECT_EQ(RowOf(printed, QStringLiteral("Total Laba/Rugi Kurs Terealisasi")).last(), realized);
    EXPECT_EQ(realized, QStringLiteral("-30,000.00"));
}

TEST_F(JournalReportsTest, TheListsPrintTheChartWithBalancesAndTheDepartmentsInTreeOrder)
{
    auto r = Report<TNvxReportAccountList>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    // Each account's balance with its sub-accounts up to the date, on its type's normal side.
    const QStringList accounts = Rows(QStringLiteral("select GLACCOUNT, ACCOUNTTYPE, LFT, RGT from GLACCNT where ACCOUNTTYPE is not null order by GLACCOUNT"));
    for (const QString& a : accounts) {
        const QStringList f = a.split(u':');
        Currency balance = Sum(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where "
                                              "G.LFT >= %1 and G.RGT <= %2 and H.TRANSDATE <= '2026-03-31'").arg(f[2], f[3]));
        if (QStringList{"12", "13", "14", "15", "16", "17", "21"}.contains(f[1]))
            balance = -balance;
        const QStringList row = RowOf(printed, f[0]);
        ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << printed.join(u'\n').toStdString();
        EXPECT_EQ(row.last(), Money(balance)) << f[0].toStdString();
    }
    // Tree order: every parent right before its children.
    QStringList order;
    for (const QString& row : printed)
        if (const QStringList cells = Cells(row); !cells.isEmpty() && accounts.join(u'\n').contains(cells[0] + u':'))
            order << cells[0];
    EXPECT_EQ(order.mid(0, 4), (QStringList{"1000", "1100", "1101", "1102"}));

    auto d = Report<TNvxReportDepartmentList>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList departments = Printed(*d);
    EXPECT_EQ(RowOf(departments, QStringLiteral("D-01")).mid(0, 2), (QStringList{"D-01", "Kantor Pusat"}));
    EXPECT_EQ(RowOf(departments, QStringLiteral("D-02")).mid(0, 2), (QStringList{"D-02", "Gudang"}));
    EXPECT_EQ(RowOf(departments, QStringLiteral("No. Departemen")),
              (QStringList{"No. Departemen", "Nama Departemen", "Nama Kontak", "Status", "Keterangan"}));
    // The sub-department is indented one level under its parent.
    EXPECT_TRUE(departments.join(u'\n').contains(QStringLiteral(";D-01;;Kantor Pusat;"))) << departments.join(u'\n').toStdString();
    EXPECT_TRUE(departments.join(u'\n').contains(QStringLiteral(";;D-02;Gudang;")));
    EXPECT_EQ(Rows(QStringLiteral("select DEPTNO_INDENT, PARENT_DEPTNO, COUNTCHILD from GET_DEPARTMENT_INDENT(6)")),
              QStringList{QStringLiteral("D-01 D-02:D-01:0")});
}

TEST_F(JournalReportsTest, TheDepartmentListPrintsEverySubDepartmentUnderItsOwnParent)
{
    // G holds G1 (which holds G1X) and G1-B: a sibling whose number runs on past G1's with a
    // character that sorts low ("-", a digit, a capital letter) must not come between G1 and G1X.
    for (const char* sql : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL) values (20, 'G', 'Cabang', 0)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, PARENTDEPTID) values (21, 'G1', 'Toko', 1, 20)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, PARENTDEPTID) values (22, 'G1X', 'Kasir', 2, 21)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, PARENTDEPTID) values (23, 'G1-B', 'Gudang Barat', 1, 20)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, PARENTDEPTID) values (24, 'G1A', 'Gudang Timur', 1, 20)"})
        ExecCommit(QLatin1String(sql));
    auto d = Report<TNvxReportDepartmentList>(D(2026, 3, 31), D(2026, 3, 31));
    QStringList order;
    for (const QString& row : Printed(*d))
        for (const char* name : {"Cabang", "Toko", "Kasir", "Gudang Barat", "Gudang Timur"})
            if (Cells(row).contains(QLatin1String(name)))
                order << QLatin1String(name);
    EXPECT_EQ(order.join(u'|').toStdString(), "Cabang|Toko|Kasir|Gudang Barat|Gudang Timur");
}

TEST_F(JournalReportsTest, TheVoucherReportsListTheJournalVouchersOnly)
{
    auto g = Report<TNvxReportGeneralJournalVoucher>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*g);
    // The lines of the vouchers of the period (the revaluation among them), each voucher balanced.
    QStringList expected;
    for (const QString& r : Rows(QStringLiteral("select D.GLACCOUNT, G.ACCOUNTNAME, D.GLAMOUNT from JVDET D join JV J on J.JVID = D.JVID "
                                                "join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT where J.TRANSDATE between '2026-03-01' and "
                                                "'2026-03-31' and J.SOURCE in ('GL', 'PE', 'FA') and J.TRANSTYPE in ('JV', 'UGL')"))) {
        const QStringList f = r.split(u':');
        const Currency a = Currency::FromString(f[2]);
        expected << QStringList{f[0], f[1], Money(a > Currency() ? a : Currency()), Money(a < Currency() ? -a : Currency())}.join(u'|');
    }
    expected.sort();
    QStringList lines;
    for (const QString& row : printed) {
        QStringList cells = Cells(row);
        if (cells.size() == 5 && cells[0] == QStringLiteral("20 Mar 2026") || (cells.size() == 5 && cells[0] == QStringLiteral("31 Mar 2026")))
            lines << cells.mid(1).join(u'|');
    }
    lines.sort();
    EXPECT_EQ(lines, expected) << printed.join(u'\n').toStdString();
    for (const QStringList& f : Footers(printed))
        EXPECT_EQ(f[0], f[1]);

    auto s = Report<TNvxReportJournalVoucherSummary>(D(2026, 3, 20), D(2026, 3, 31));
    const QStringList summary = Printed(*s);
    // Both ends of the range are in; newest first, and of one day the higher number first.
    QStringList numbers;
    for (const QString& row : summary)
        if (const QStringList cells = Cells(row); cells.size() >= 4 && cells[1].endsWith(QLatin1String("2026")))
            numbers << cells[0];
    const QStringList stored = Rows(QStringLiteral("select JVNUMBER from JV where TRANSDATE between '2026-03-20' and '2026-03-31' and "
                                                   "TRANSTYPE not in ('PMT', 'DPT') order by TRANSDATE desc, JVNUMBER desc"));
    EXPECT_EQ(numbers, stored) << summary.join(u'\n').toStdString();
    EXPECT_EQ(numbers.mid(1), (QStringList{UnderscoreJV, LetterJV}));
}

TEST_F(JournalReportsTest, DatesInTheWrongOrderAreRefusedNamingBothDates)
{
    const QString refused = QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026.");
    const auto messageOf = [&](std::unique_ptr<TNvxReport> r) {
        try {
            Printed(*r);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(messageOf(Report<TNvxReportAllJournal>(D(2026, 3, 31), D(2026, 3, 1))), refused);
    EXPECT_EQ(messageOf(Report<TNvxReportGeneralJournalVoucher>(D(2026, 3, 31), D(2026, 3, 1))), refused);
    EXPECT_EQ(messageOf(Report<TNvxReportJournalVoucherSummary>(D(2026, 3, 31), D(2026, 3, 1))), refused);
    EXPECT_EQ(messageOf(Report<TNvxReportRealizeGainLoss>(D(2026, 3, 31), D(2026, 3, 1))), refused);
    // A range of months: April to March.
    EXPECT_EQ(messageOf(Report<TNvxReportUnRealizeGainLoss>(D(2026, 4, 1), D(2026, 3, 1))),
              QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 01/04/2026."));
    // The same month twice is a range of one month.
    EXPECT_EQ(messageOf(Report<TNvxReportUnRealizeGainLoss>(D(2026, 3, 1), D(2026, 3, 1))), QString());
}
