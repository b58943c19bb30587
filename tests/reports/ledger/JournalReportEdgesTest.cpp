// The journal and exchange-difference reports at their edges: columns the user shows that the
// journals never print, the vouchers the general journal voucher leaves out and the voucher a
// cell opens, and the unrealized report's default months.
#include "TradingLedgerCompany.h"

#include "report/PreparedPages.h"
#include "report/ReportData.h"
#include "reports/ledger/ExchangeReports.h"
#include "reports/ledger/JournalReports.h"
#include "reports/ledger/LedgerReports.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "rtl/DateTime.h"
#include "ui/NvActivitiesForm.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

// Runs ledger reports over a trading company booked anew for each test and checks the printed
// rows, the drill tags of the prepared cells, the SQL and the body columns. SetUp books the
// company; a test then makes a report, may change its definition, and calls Printed, after which
// LastReport, LastSql and LastGenerator describe that run. Tags reads LastReport, so it must
// follow the Printed it is meant for, and a second Printed makes earlier tags stale. Tests that
// need unusual data save vouchers or GLHIST lines first, and ids are read back through Rows
// because they are assigned while booking.
class JournalEdgesTest : public TradingLedgerTest {
protected:
    void SetUp() override
    {
        TradingLedgerTest::SetUp();
        BuildTradingCompany();
    }
    // Walks the pages in order and keeps the tag of each item that contains kind, a plain
    // substring such as "MODULEDRILL" or a page name. Repeats stay, one per cell, and the list is
    // empty when nothing matches.
    QStringList Tags(const QString& kind) const
    {
        QStringList tags;
        const TfrxPreparedPages& pages = LastReport->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (item.TagStr.contains(kind))
                    tags << item.TagStr;
        return tags;
    }
};

} // namespace

TEST_F(JournalEdgesTest, ThePersonTypeAndSourceColumnsNeverReachTheJournalsBody)
{
    const QStringList excluded{QStringLiteral("GLHISTDISTINCT.CPERSONNO"), QStringLiteral("GLHISTDISTINCT.CNAME"),
                               QStringLiteral("GLHISTDISTINCT.TRANSTYPE"), QStringLiteral("GLHISTDISTINCT.SOURCE")};
    // false runs the journal of all documents, true the transaction journal; both follow the same
    // rule and differ below in the "(Asal)" column alone.
    for (bool transaction : {false, true}) {
        auto r = transaction ? Report<TNvxReportTransactionJournal>(D(2026, 3, 1), D(2026, 4, 30))
                             : Report<TNvxReportAllJournal>(D(2026, 3, 1), D(2026, 4, 30));
        // The user shows them in the report format.
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        // The flags go into the definition before Printed, since the print is made from the
        // definition as it then stands.
        for (const QString& alias : excluded)
            used.AddColumn(alias).SetFlag("VISIBLEONVIEW", true);
        const QStringList printed = Printed(*r);
        // Stops here on an empty print, which would otherwise satisfy each of the "never prints"
        // checks.
        ASSERT_FALSE(printed.isEmpty());
        // The column titles stand on the third row; the person, type and source never print.
        const QStringList titles = Cells(printed.value(2));
        for (const char* title : {"Pelanggan/Pemasok", "Tipe Faktur", "No. Sumber"})
            EXPECT_FALSE(titles.contains(QLatin1String(title))) << title << " " << printed.value(2).toStdString();
        // Proves that the third row really is the title row: with fewer rows value(2) is empty,
        // the absence checks above pass, and this one fails.
        EXPECT_TRUE(titles.contains(QStringLiteral("Debit (Dasar)"))) << printed.value(2).toStdString();
        // One comparison covers both reports: the title must be there when transaction is true and
        // missing when it is false.
        EXPECT_EQ(titles.contains(QStringLiteral("Debit (Asal)")), transaction) << printed.value(2).toStdString();
        // The values are sought as well as the titles, so a column printed without its title is
        // still noticed. ";INV;AR" would be the type and source as neighbouring cells.
        const QString joined = printed.join(u'\n');
        EXPECT_FALSE(joined.contains(QStringLiteral("PT Pelanggan"))) << transaction << "\n" << printed.mid(0, 8).join(u'\n').toStdString();
        EXPECT_FALSE(joined.contains(QStringLiteral("C-10"))) << transaction;
        EXPECT_FALSE(joined.contains(QStringLiteral(";INV;AR"))) << transaction;
    }
}

TEST_F(JournalEdgesTest, TheGeneralJournalVoucherLeavesOutOtherPaymentsAndDepositsAndItsAmountsOpenTheVoucher)
{
    // Kind 2 is the payment and kind 3 the deposit. Both are dated inside the reported March, so
    // their absence cannot come from the period, and 4321 would print as "4,321.00", the form
    // searched for below.
    const int payment = SaveVoucher(2, "2026-03-21", "1101", {{"6201", "4321"}});
    const int deposit = SaveVoucher(3, "2026-03-22", "1101", {{"4101", "8765"}});
    // An id that is not positive would mean no voucher was saved, and the absence checks would
    // then hold for the wrong reason.
    ASSERT_GT(payment, 0);
    ASSERT_GT(deposit, 0);
    auto g = Report<TNvxReportGeneralJournalVoucher>(D(2026, 3, 1), D(2026, 3, 31));
    const QString joined = Printed(*g).join(u'\n');
    EXPECT_FALSE(joined.contains(QStringLiteral("4,321.00"))) << joined.toStdString();
    EXPECT_FALSE(joined.contains(QStringLiteral("8,765.00"))) << joined.toStdString();
    // The voucher numbers are assigned on saving, so they are looked up by id before the print is
    // searched for them.
    for (const int id : {payment, deposit}) {
        const QString number = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(id)).value(0);
        EXPECT_FALSE(joined.contains(number)) << number.toStdString();
    }
    // The journal voucher of the period is listed; its debit opens it on the voucher page.
    const QString jvid = Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(UnderscoreJV)).value(0);
    EXPECT_TRUE(joined.contains(UnderscoreJV)) << joined.toStdString();
    const QStringList tags = Tags(QStringLiteral("TShowPage_JournalVoucher"));
    // The id is matched together with its opening and closing element, so that 12 is not found
    // inside 112 or 120.
    EXPECT_FALSE(tags.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(jvid)).isEmpty()) << tags.mid(0, 4).join(u'\n').toStdString();
}

TEST_F(JournalEdgesTest, TheUnrealizedReportByDefaultAsksForTheMonthTwoMonthsBackToThisMonth)
{
    // Created through its class without dates, unlike the reports made by Report, so PARAMDATE1
    // and PARAMDATE2 keep the defaults the report sets itself.
    auto u = ReportClassOf<TNvxReportUnRealizeGainLoss>().Create(false);
    const TRptNode root = u->Definition();
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    // Both defaults fall on the first of a month: run on 15 March 2026, they are 1 January and 1
    // March 2026.
    const TDateTime first = EncodeDate(y, m, 1);
    EXPECT_EQ(root.Date("PARAMDATE1"), IncMonth(first, -2));
    EXPECT_EQ(root.Date("PARAMDATE2"), first);
    Printed(*u);
    int y1 = 0, m1 = 0;
    // The starting month gets its own year because two months back may cross New Year: from
    // January 2026 it is November 2025. The day is not used again.
    DecodeDate(IncMonth(first, -2), y1, m1, d);
    // The four words stand for the months and years of those dates.
    EXPECT_TRUE(LastSql.contains(QLatin1String("GET_UNREALIZEDETAIL(:PARAMMONTH1, :PARAMYEAR1, :PARAMMONTH2, :PARAMYEAR2)")))
        << LastSql.toStdString();
    // The SQL carries the parameter names alone, so the values are read from the variables of the
    // report just run.
    const TfrxVariables* v = LastReport->Variables();
    // The first pair spells out its type, from which the element type of the whole list is
    // deduced; the bare braces after it rely on that.
    for (const auto& [name, value] : {std::pair{"PARAMMONTH1", m1}, {"PARAMYEAR1", y1}, {"PARAMMONTH2", m}, {"PARAMYEAR2", y}}) {
        const int at = v->IndexOf(QLatin1String(name));
        // A name that is not found gives a negative index, which must not reach Items.
        ASSERT_GE(at, 0) << name;
        EXPECT_EQ(v->Items(at).Value.toString(), QString::number(value)) << name;
    }
}

TEST_F(JournalEdgesTest, AnExchangeDifferenceOpensTheDocumentThatBookedIt)
{
    // Unrealized: the amounts open the revaluation voucher; the looked-up account name does not.
    auto u = Report<TNvxReportUnRealizeGainLoss>(D(2026, 3, 1), D(2026, 3, 1));
    Printed(*u);
    // The revaluation voucher is recognised by its source and type. An empty id is stopped at the
    // next line, before it is built into the tag to look for.
    const QString revaluation = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL'")).value(0);
    ASSERT_FALSE(revaluation.isEmpty());
    QStringList tags = Tags(QStringLiteral("MODULEDRILL"));
    // Page and id are sought as one string, so both must stand in the same tag.
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(revaluation)).isEmpty())
        << tags.mid(0, 4).join(u'\n').toStdString();
    // The cells are compared by their whole text, so an amount or a longer caption is not mistaken
    // for the account name.
    const QString name = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1202'")).value(0);
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.Text == name)
                EXPECT_FALSE(item.TagStr.contains(QLatin1String("TShowPage_JournalVoucher"))) << item.TagStr.toStdString();

    // Realized: a receipt's row opens the receipt, a payment's the vendor payment.
    auto r = Report<TNvxReportRealizeGainLoss>(D(2026, 4, 1), D(2026, 4, 30));
    // This print replaces LastReport, so the tags are gathered again and the pages reference taken
    // above is no longer used.
    Printed(*r);
    tags = Tags(QStringLiteral("MODULEDRILL"));
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_CustReceipt</PAGENAME><RELATIONID>%1</RELATIONID>").arg(DollarReceiptID)).isEmpty())
        << tags.mid(0, 4).join(u'\n').toStdString();
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_VendorPayment</PAGENAME><RELATIONID>%1</RELATIONID>").arg(DollarPaymentID)).isEmpty())
        << tags.mid(0, 4).join(u'\n').toStdString();
}

namespace {

// Keeps the company JournalEdgesTest books and gives the clerk one right more, CUSTOMERR, for the
// receivables aging.
class AgingObjectsTest : public JournalEdgesTest {
protected:
    const char* ClerkRights() const override
    {
        // The text is a list of assignments, so the addition starts with a comma. It is static
        // because the caller receives a bare pointer: the buffer must outlive this call, as a
        // local one would not.
        static const QByteArray rights = QByteArray(TradingLedgerTest::ClerkRights()) + ", CUSTOMERR = 1";
        return rights.constData();
    }
};

} // namespace

// The receivables aging under its second name is served by the parent object, which offers the
// period column; a dollar copy under another alias by the detail object, which does not.
TEST_F(AgingObjectsTest, TheAgingProcedureIsServedByTheParentUnderItsSecondNameAndByTheDetailOtherwise)
{
    auto r = Report<TNvxReport_Analysis_ARAgingPayment>(D(2026, 3, 31), D(2026, 3, 31));
    Printed(*r);
    // Stops on any message, so that the column names below are known to come from a report that
    // ran without one.
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QStringList body = LastGenerator->BodyColumnNames;
    EXPECT_TRUE(body.contains(QStringLiteral("AR_AGINGPAY_BYCURR_DEF.PERIOD"))) << body.join(u'|').toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("AR_AGINGPAY_BYCURR_DEF.AMOUNT"))) << body.join(u'|').toStdString();
    // The alias ends in the id of a currency other than 1, read from the table: with id 2 it is
    // AR_AGINGPAY_BYCURR_2.
    const QString dollar = QStringLiteral("AR_AGINGPAY_BYCURR_%1").arg(Rows(QStringLiteral("select CURRENCYID from CURRENCY where CURRENCYID <> 1")).value(0));
    EXPECT_TRUE(body.contains(dollar + QStringLiteral(".AMOUNT"))) << body.join(u'|').toStdString();
    // The AMOUNT found just above shows that the dollar copy is in the body, so this absence
    // concerns the column and not the whole copy.
    EXPECT_FALSE(body.contains(dollar + QStringLiteral(".PERIOD"))) << body.join(u'|').toStdString();
}

TEST_F(JournalEdgesTest, ASourceKindOutsideTheListPrintsAsStored)
{
    // Two lines of one balanced journal, whose order matters: the first takes max(GLHISTID) + 1
    // and the second the new maximum. With 40 as the highest id before, both get 41, as SEQ 0 and
    // 1.
    for (const char* sql : {"insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                            "PRIMEAMOUNT) select max(GLHISTID) + 1, 0, '6201', 2026, 3, 'ZQ', 'ZQX', '2026-03-27', 555.55, 555.55 from GLHIST",
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                            "PRIMEAMOUNT) select max(GLHISTID), 1, '1101', 2026, 3, 'ZQ', 'ZQX', '2026-03-27', -555.55, -555.55 from GLHIST"})
        ExecCommit(QLatin1String(sql));
    auto r = Report<TNvxReportAllJournal>(D(2026, 3, 27), D(2026, 3, 27));
    const QStringList printed = Printed(*r);
    const QStringList header = RowOf(printed, QStringLiteral("27 Mar 2026"));
    ASSERT_GE(header.size(), 2) << printed.join(u'\n').toStdString();
    // The header shows the source followed by the type as stored, "ZQ" and "ZQX" giving "ZQZQX".
    // The size check above guards the index.
    EXPECT_EQ(header[1], QStringLiteral("ZQZQX")) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed.join(u'\n').contains(QStringLiteral("555.55")));
}

// The journals of job costing, material release, production result and materials in use carry
// their document's number, so each prints under its own header and the journal button of its
// window finds it.
TEST_F(JournalEdgesTest, ProductionAndProjectJournalsAndLedgerLinesCarryTheirDocumentsNumber)
{
    // Insert takes the id as %1 and the number as %2. Two of the kinds share the source "PD", so
    // the source alone does not tell them apart.
    const struct {
        const char* Insert;
        const char* Source;
        const char* Type;
        const char* Number;
        int ID;
    } cases[] = {{"insert into MFSHT (MFID, MFNO) values (%1, '%2')", "PR", "JOB", "JC-0007", 7101},
                 {"insert into MATRLS (ID, RELEASENO) values (%1, '%2')", "PD", "MR", "MR-0008", 7102},
                 {"insert into PRODRESULT (ID, RESULTNO) values (%1, '%2')", "PD", "RES", "PR-0009", 7103},
                 {"insert into MATINUSED (ID, USEDNO) values (%1, '%2')", "IN", "USE", "MU-0010", 7104}};
    int k = 0;
    for (const auto& c : cases) {
        // The number is stored in the document's own table; the GLHIST lines hold just the id, in
        // INVOICEID.
        ExecCommit(QString::fromLatin1(c.Insert).arg(c.ID).arg(QLatin1String(c.Number)));
        // Two documents of one kind on one day: each journal under its own number.
        for (int line = 0; line < 2; ++line)
            ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                      "BASEAMOUNT, PRIMEAMOUNT, INVOICEID) select %1 + 1, %2, '%3', 2026, 3, '%4', '%5', '2026-03-28', "
                                      "%6, %6, %7 from GLHIST")
                           .arg(line == 0 ? QStringLiteral("max(GLHISTID)") : QStringLiteral("max(GLHISTID) - 1"))
                           .arg(line)
                           .arg(QLatin1String(line == 0 ? "6201" : "1101"), QLatin1String(c.Source), QLatin1String(c.Type))
                           .arg(QStringLiteral("%1%2").arg(line == 0 ? "" : "-").arg(100 + k))
                           .arg(c.ID));
        ++k;
    }
    auto all = Report<TNvxReportAllJournal>(D(2026, 3, 28), D(2026, 3, 28));
    const QStringList printed = Printed(*all);
    // Counts from 0 again in the same order, so 100 + k is the amount booked for the case at hand.
    k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        const QStringList header = RowWith(printed, QLatin1String(c.Number));
        EXPECT_FALSE(header.isEmpty()) << printed.join(u'\n').toStdString();
        // The transaction journal as the document's journal button asks for it.
        auto r = ReportClassOf<TNvxReportTransactionJournal>().Create(false);
        TShowRptJournalProperty p;
        // Source and type are joined without a separator, "PR" and "JOB" giving "PRJOB".
        p.SourceTrans = QLatin1String(c.Source) + QLatin1String(c.Type);
        p.StartDate = p.EndDate = D(2026, 3, 28);
        p.SourceNo = QLatin1String(c.Number);
        r->AssignReportFilters(JournalFilterLines(p));
        const QString journal = Printed(*r).join(u'\n');
        const QString amount = QStringLiteral("%1.00").arg(100 + k);
        EXPECT_TRUE(journal.contains(QStringLiteral("6201;;Beban Kantor;;%1").arg(amount))) << journal.toStdString();
        // The line booked as a negative amount prints as a positive credit beside a debit of 0.00:
        // the second case gives "1101;;Kas;;0.00;101.00".
        EXPECT_TRUE(journal.contains(QStringLiteral("1101;;Kas;;0.00;%1").arg(amount))) << journal.toStdString();
        ++k;
    }
    // The ledger detail names the same document on each of its lines.
    const QStringList numbers = Rows(QStringLiteral("select SOURCENO from LOOKUP_GLDETIL('6201', '2026-03-28', '2026-03-28') "
                                                    "where TRANSDATE is not null order by GLHISTID"));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("JC-0007"), QStringLiteral("MR-0008"), QStringLiteral("PR-0009"), QStringLiteral("MU-0010")}));
    auto detail = Report<TNvxReportGLDetail>(D(2026, 3, 28), D(2026, 3, 28));
    const QStringList ledger = Printed(*detail);
    for (const auto& c : cases)
        EXPECT_FALSE(RowWith(ledger, QLatin1String(c.Number)).isEmpty()) << c.Number << "\n" << ledger.join(u'\n').toStdString();
}
