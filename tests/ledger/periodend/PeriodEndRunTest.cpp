// A period end as one piece: a run that fails at any step leaves the books, the earlier run of
// the month and the month's history as they were; two users meet at the month's locks; the
// history of the months; the documents of the next month that are posted again; the assets.
#include "PeriodEndFixture.h"

#include "core/UtilityPeriod.h"
#include "ledger/GainOrLoss.h"
#include "ledger/JVsFormDM.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "support/ScriptedDialogs.h"

#include <memory>
#include <utility>

using namespace petest;

namespace {

// The last day of the month being closed, which Run uses unless a test passes another date; the
// test with next month's documents closes December 2023 instead.
const TDateTime RunJanuary = EncodeDate(2024, 1, 31);

} // namespace

// Tests put opening balances in the ledger, set FRate, close the month through Run, and compare
// the text it returns and the rows of State before and after. Module prepares the rates that Run
// hands both to the revaluation and to the month's history.
class PeriodEndRunTest : public PeriodEndTest {
protected:
    // Gives a period-end module for user 1 with the dollar (currency 2) at FRate. Without a
    // transaction the module is left to its own; a test passes one to see the run inside a
    // caller's work, or another database to run over a different connection.
    std::unique_ptr<TdmPeriodEnd> Module(TIBTransaction* transaction = nullptr, TIBDatabase* db = nullptr)
    {
        auto m = std::make_unique<TdmPeriodEnd>(nullptr, transaction, 1, db ? db : Db.get());
        m->AttachDatabase();
        // The period comes before the typed rate, because choosing a month puts that month's rates
        // in tblCurrency and would replace what was typed.
        m->SetRatePeriod(1, 2024);
        m->tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2));
        m->tblCurrency.Edit();
        m->tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency(FRate));
        m->tblCurrency.Post();
        return m;
    }
    // The whole run as the window makes it: with the month's history and its rates.
    QString Run(TDateTime date = RunJanuary, const std::function<void(const QString&)>& onStep = {},
                 TIBDatabase* db = nullptr)
    {
        auto m = Module(nullptr, db);
        m->OnStepDone = onStep;
        TPEHistory history;
        // The history works in the module's own transaction, so the month's row and rates stand or
        // fall with the vouchers of the same run. It is declared after the module and therefore
        // destroyed before it.
        history.Connect(db ? db : Db.get(), m->WorkTransaction());
        // Every currency goes into the history, not just the dollar, in the order of the table:
        // with FRate 14500 that gives 1 at 1, 2 at 14500 and 3 at 15000, recorded under SEQ 1 to
        // 3.
        for (m->tblCurrency.First(); !m->tblCurrency.Eof(); m->tblCurrency.Next())
            history.AddRate({0, 0, m->tblCurrency.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(),
                             m->tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency()});
        return ErrorOf([&] { m->ProcessPeriodEnd(nullptr, &history, date); });
    }
    // What a period end may change, as text.
    QStringList State()
    {
        // Each query is ordered so that two snapshots can be compared as plain lists. The ids are
        // included on purpose: a voucher deleted and written again with equal amounts still shows
        // as a change when its id differs.
        QStringList s;
        s << Rows(QStringLiteral("select JVID, JVNUMBER, GLHISTID from JV order by JVID"));
        s << Rows(QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST order by 1, 2"));
        s << Rows(QStringLiteral("select JVID, SEQ, GLACCOUNT, GLAMOUNT from JVDET order by 1, 2"));
        // The inner join shows a month through its rates, so a month's row that has no rates adds
        // nothing to the snapshot.
        s << Rows(QStringLiteral("select p.PERIOD, p.TAHUN, c.SEQ, c.CURRENCYID, c.RATE from PERIOD_END p inner join "
                                 "PECURRENCY c on c.PEID = p.PEID order by 1, 2, 3"));
        return s;
    }
    // The dollar's rate for the next run. It differs from the currency's own 15000, so a recorded
    // rate can be told from the default; 10 dollars opened at 140000 become 145000 at 14500, a
    // difference of 5000.
    int FRate = 14500;
};

TEST_F(PeriodEndRunTest, TheMonthIsRecordedWithItsRatesInTheSameRun)
{
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run(), QString());
    // Run never sets a period on the history; the month and year recorded here are those of the
    // date the run was given.
    EXPECT_EQ(Rows(QStringLiteral("select PERIOD, TAHUN, WIPTAKSIRAN, ISMANUFACTURE, REPERIODEND, PEDATE from PERIOD_END")),
              QStringList{QStringLiteral("1:2024:0:0:0:2024-01-31")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, CURRENCYID, RATE from PECURRENCY order by SEQ")),
              (QStringList{"1:1:1", "2:2:14500", "3:3:15000"}));
    // The month shows the rates it was closed with; another month the currencies' own.
    auto m = Module();
    m->SetRatePeriod(1, 2024);
    ASSERT_TRUE(m->tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2)));
    EXPECT_EQ(m->tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency(14500));
    // February has no recorded rates, so the dollar shows 15000 again, although 14500 stood in the
    // same table for January.
    m->SetRatePeriod(2, 2024);
    ASSERT_TRUE(m->tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2)));
    EXPECT_EQ(m->tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency(15000));
    // A second run replaces the rates and keeps one row of the month.
    FRate = 16000;
    ASSERT_EQ(Run(), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, CURRENCYID, RATE from PECURRENCY order by SEQ")),
              (QStringList{"1:1:1", "2:2:16000", "3:3:15000"}));
}

// Stops the run after each of its reported steps in turn, first in a month never closed and then
// in one that already has a period end. In the second pass the earlier voucher and rates are part
// of what must survive, since a new run replaces them.
TEST_F(PeriodEndRunTest, ARunFailingAtAnyStepLeavesEverythingAsItWas)
{
    Opening("1102", "140000", "10");
    // A payable of 20 dollars beside the 10 dollars of cash gives the revaluation accounts on both
    // sides of the books. At 17000 the cash rises by 30000 and the debt by 40000.
    Opening("2102", "-300000", "-20");
    for (const bool earlierRun : {false, true}) {
        if (earlierRun)
            ASSERT_EQ(Run(), QString());
        const QStringList before = State();
        for (const char* step : {"revaluation", "payments", "down payments", "depreciation"}) {
            SCOPED_TRACE(std::string(step) + (earlierRun ? ", after an earlier run" : ""));
            FRate = 17000;
            const QString failing = QString::fromLatin1(step);
            // The exception leaves the callback when the named step is reported, with the work up
            // to there already written in the open transaction. All four names must really be
            // reported by the run: with a name that never comes, the run would succeed and return
            // an empty text instead of this message.
            EXPECT_EQ(Run(RunJanuary, [&failing](const QString& done) {
                          if (done == failing)
                              throw Exception(QStringLiteral("The power went out"));
                      }),
                      QStringLiteral("The power went out"));
            EXPECT_EQ(State(), before);
        }
    }
}

// When the transaction belongs to the caller, the run may neither commit it nor roll it back
// whole. A failure must undo the run's own writes and leave the caller's earlier change pending
// for the caller to decide on.
TEST_F(PeriodEndRunTest, InACallersTransactionAFailureTakesBackOnlyTheRun)
{
    Opening("1102", "140000", "10");
    TIBTransaction caller;
    caller.SetDefaultDatabase(Db.get());
    // With nowait a row held by another transaction gives an error at once instead of making the
    // test hang.
    caller.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    caller.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&caller);
    // This change is made before the run and not yet committed. It is lost if the failing run
    // rolls back the whole transaction rather than its own part.
    q.SetSQLText(QStringLiteral("update COMPANY set COMPANYNAME = 'Kept'"));
    q.ExecQuery();
    q.Close();
    auto m = Module(&caller);
    m->OnStepDone = [](const QString& step) {
        if (step == QLatin1String("payments"))
            throw Exception(QStringLiteral("Stopped"));
    };
    EXPECT_EQ(ErrorOf([&] { m->ProcessPeriodEnd(nullptr, nullptr, RunJanuary); }), QStringLiteral("Stopped"));
    EXPECT_TRUE(caller.InTransaction());
    caller.Commit();
    EXPECT_EQ(Rows(QStringLiteral("select COMPANYNAME from COMPANY")), QStringList{QStringLiteral("Kept")});
    // Opening journals leave no row in JV, so zero means that no voucher of the stopped run was
    // kept.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

// A second connection holds a row the new run has to replace. The run answers with one message box
// and then a silent abort, so ErrorOf gives "<abort>" and not a text.
TEST_F(PeriodEndRunTest, TwoUsersMeetAtTheMonthsLocks)
{
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run(), QString());
    const QStringList before = State();
    // JV holds just the voucher of the run above, because the opening journal adds no row there;
    // the first value is therefore the period end's.
    const QString jvid = Rows(QStringLiteral("select JVID from JV")).value(0);
    const QString peid = Rows(QStringLiteral("select PEID from PERIOD_END")).value(0);
    struct Case {
        const char* Name;
        QString Held;
    };
    // Both updates write back the value the row already has. They take the lock without altering
    // the books, so State can be compared with the earlier snapshot even after the other user
    // commits.
    const Case cases[] = {
        {"the month's row", QStringLiteral("update PERIOD_END set REPERIODEND = 0 where PEID = %1").arg(peid)},
        {"the earlier voucher", QStringLiteral("update JV set JVAMOUNT = JVAMOUNT where JVID = %1").arg(jvid)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::SecondUser other(Company.Path(), c.Held);
        // Created anew for each case, so the count of questions below belongs to that case alone.
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        FRate = 18000;
        EXPECT_EQ(Run(), QStringLiteral("<abort>"));
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        other.Commit();
        EXPECT_EQ(State(), before);
    }
}

// The text shown for the last period end follows the vouchers, not the rows of PERIOD_END. A
// February saved through the history alone has a row but no voucher and still reads as none.
TEST_F(PeriodEndRunTest, TheLastClosedMonthIsTheLatestPeriodEndVoucher)
{
    TPEHistory history;
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    QString shown;
    // The handler is called during Connect, which is why the history is connected again each time
    // the text is to be read afresh.
    history.OnLastPeriodEnd = [&shown](TPEHistory*, const QString& text) { shown = text; };
    history.SetPeriod(2);
    history.SetYear(2024);
    history.Connect(Db.get(), &t);
    history.Save(true, true);
    history.Connect(Db.get(), &t);
    EXPECT_EQ(shown, PeriodEndText::NONE.Text());
    // February of a leap year ends on the 29th; a save without rates leaves none.
    EXPECT_EQ(Rows(QStringLiteral("select PERIOD, TAHUN, PEDATE from PERIOD_END")), QStringList{QStringLiteral("2:2024:2024-02-29")});
    // These rows are read in the fixture's transaction while t is not yet committed here, so they
    // are visible only because Save has committed them.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PECURRENCY")), 0);
    t.Commit();
    Opening("1102", "140000", "10");
    ASSERT_EQ(Run(), QString());
    t.StartTransaction();
    history.Connect(Db.get(), &t);
    // January is shown although the later February row is still in PERIOD_END, since only January
    // has a voucher.
    EXPECT_EQ(shown, GetLongMonthName(1) + QStringLiteral(", 2024"));
    t.Commit();
}

TEST_F(PeriodEndRunTest, TheNextMonthsForeignDocumentsArePostedAgain)
{
    KeptRoutines keep;
    std::vector<std::pair<QString, int>> posted;
    // Builds a routine that posts nothing and only notes its kind and the document's id, the last
    // argument. The list is held by reference, so it has to live as long as the routines are
    // called.
    const auto record = [&posted](const char* kind) {
        return [&posted, kind](TIBDatabase*, TIBTransaction*, int, int id) { posted.emplace_back(QString::fromLatin1(kind), id); };
    };
    GainOrLossServices().RepostVendorPayment = record("payment");
    GainOrLossServices().RepostCustomerReceipt = record("receipt");
    GainOrLossServices().RepostSalesInvoice = record("sales invoice");
    GainOrLossServices().RepostPurchaseInvoice = record("purchase invoice");
    // Each kind has one document that qualifies, surrounded by near misses. Of the payments, 11
    // qualifies; 12 is to a home-currency vendor, 13 pays a January invoice and 14 is dated 1
    // February. Receipt 22 differs from 21 only in FISCALPMT and is left out. Sales invoice 3 uses
    // a December down payment on 31 January, while 4 does so a day too late.
    const char* rows[] = {
        // December's invoices, paid in RunJanuary of the next year; one paid by a home vendor.
        "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE) values (1, 'PI-1', 'B-1', 21, '2023-12-10')",
        "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE) values (2, 'PI-2', 'B-2', 20, '2023-12-10')",
        "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE) values (3, 'PI-3', 'B-3', 21, '2024-01-05')",
        "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, CHEQUEDATE) values (11, 'VP-1', 21, '2024-01-20')",
        "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, CHEQUEDATE) values (12, 'VP-2', 20, '2024-01-20')",
        "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, CHEQUEDATE) values (13, 'VP-3', 21, '2024-01-20')",
        "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, CHEQUEDATE) values (14, 'VP-4', 21, '2024-02-01')",
        "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID) values (11, 0, 1)",
        "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID) values (12, 0, 2)",
        "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID) values (13, 0, 3)",
        "insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID) values (14, 0, 1)",
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE) values (1, 'SI-1', 11, '2023-12-01')",
        "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, FISCALPMT) values (21, 'CR-1', 11, '2024-01-03', 0)",
        "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, FISCALPMT) values (22, 'CR-2', 11, '2024-01-03', 1)",
        "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID) values (21, 0, 1)",
        "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID) values (22, 0, 1)",
        // Down payments of December applied in RunJanuary (the last day counts, February's first not).
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE) values (2, 'DP-1', 11, '2023-12-05')",
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE) values (3, 'SI-3', 11, '2024-01-31')",
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE) values (4, 'SI-4', 11, '2024-02-01')",
        "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ) values (3, 2, 0)",
        "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ) values (4, 2, 0)",
        "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE) values (4, 'DP-2', 'B-4', 21, '2023-12-05')",
        "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE) values (5, 'PI-5', 'B-5', 21, '2024-01-15')",
        "insert into APDPDET (APINVOICEID, DPID, DPSEQ) values (5, 4, 0)",
    };
    for (const char* sql : rows)
        Exec(QString::fromLatin1(sql));
    Opening("1102", "140000", "10", "2023-12-01");
    // The date passed here decides the month that is closed; Module still picks its rates under
    // January 2024. The opening balance is dated 1 December so that December has dollars to
    // revalue.
    ASSERT_EQ(Run(EncodeDate(2023, 12, 31)), QString());
    // The order is part of the expectation: payments and receipts first, then the invoices that
    // use down payments, with the vendor payment leading.
    const std::vector<std::pair<QString, int>> expected{
        {"payment", 11}, {"receipt", 21}, {"sales invoice", 3}, {"purchase invoice", 5}};
    EXPECT_EQ(posted, expected);
    // Without the document routines such documents stop the period end, and nothing stays.
    GainOrLossServices() = TGainOrLossServices();
    const QStringList before = State();
    // Vendor payments are the first kind looked at, so they are the ones named, and the 1 is the
    // single qualifying payment, 11. The December run above stays in the books unchanged.
    EXPECT_EQ(Run(EncodeDate(2023, 12, 31)),
              Format(PeriodEndText::CANNOT_REPOST.Text(), {PeriodEndText::VENDOR_PAYMENTS.Text(), 1}));
    EXPECT_EQ(State(), before);
}

// An asset that still owes depreciation for the month blocks the closing when no routine can post
// it; assets that owe nothing do not.
TEST_F(PeriodEndRunTest, AssetsOwedDepreciationStopTheRunWithoutTheAssetRoutines)
{
    // The asset routines installed with the program are taken away for this run.
    struct WithoutAssetRoutines {
        // The routine is taken out when the object is built and put back by the destructor, so it
        // returns even if a failed ASSERT leaves the test early.
        decltype(TPeriodEndServices::DepreciateAssets) Kept = std::exchange(PeriodEndServices().DepreciateAssets, nullptr);
        ~WithoutAssetRoutines() { PeriodEndServices().DepreciateAssets = Kept; }
    } without;
    Opening("1102", "140000", "10");
    const char* rows[] = {
        "insert into FIXASSET (ASSETID, ASSETCODE, DEPMETHOD, DISPOSED, USAGEDATE, ESTIMATEDLIFE, LASTJOURNALDATE) "
        "values (1, 'FA-10', 10, 0, '2023-01-01', 48, null)",
        "insert into FIXASSET (ASSETID, ASSETCODE, DEPMETHOD, DISPOSED, USAGEDATE, ESTIMATEDLIFE, LASTJOURNALDATE) "
        "values (2, 'FA-SOLD', 1, 1, '2023-01-01', 48, null)",
        "insert into FIXASSET (ASSETID, ASSETCODE, DEPMETHOD, DISPOSED, USAGEDATE, ESTIMATEDLIFE, LASTJOURNALDATE) "
        "values (3, 'FA-DONE', 1, 0, '2023-01-01', 48, '2024-01-31')",
    };
    for (const char* sql : rows)
        Exec(QString::fromLatin1(sql));
    // None of the three assets is owed anything: the first has DEPMETHOD 10, the second is
    // disposed of, and the third already has its journal of 31 January. The run therefore goes
    // through without the routine.
    ASSERT_EQ(Run(), QString());
    Exec(QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DEPMETHOD, DISPOSED, USAGEDATE, ESTIMATEDLIFE, "
                        "LASTJOURNALDATE) values (4, 'FA-OWED', 1, 0, '2023-01-01', 48, '2023-12-31')"));
    const QStringList before = State();
    FRate = 16000;
    // Asset 4 was last journaled on 31 December, so January is due. The 1 in the message is the
    // number of such assets, not an id.
    EXPECT_EQ(Run(), Format(PeriodEndText::CANNOT_DEPRECIATE.Text(), {1}));
    EXPECT_EQ(State(), before);
}

// The vouchers of a period end are dated on the month's last day: a month of a closed part of
// the books is refused as any document dated there is, and nothing is written.
TEST_F(PeriodEndRunTest, AMonthOfAClosedPartOfTheBooksIsRefused)
{
    Opening("1102", "140000", "10");
    const QStringList before = State();
    struct Case {
        const char* Name;
        const char* Setup;
    };
    // The second case clears the dividing month as well, so that the fiscal year alone refuses
    // January 2024. It also leaves the division empty for the reopening at the end, which only
    // sets the year back.
    const Case cases[] = {
        {"divided off for the accountant", "update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2024"},
        {"an earlier fiscal year", "update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null, FISCALYEAR = 2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QString::fromLatin1(c.Setup));
        const QString error = Run();
        EXPECT_FALSE(error.isEmpty());
        // The refusal must reach the caller as a message and not as a silent abort; its wording is
        // left open.
        EXPECT_NE(error, QStringLiteral("<abort>"));
        EXPECT_EQ(State(), before);
    }
    // Reopened, the same month closes.
    Exec(QStringLiteral("update COMPANY set FISCALYEAR = 2020"));
    EXPECT_EQ(Run(), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 1);
}

// A period end is undone by deleting its voucher from the voucher list: the revaluation leaves
// the ledger, the month's rates and row go, and the month can be closed again.
TEST_F(PeriodEndRunTest, DeletingThePeriodEndVoucherUndoesTheMonth)
{
    Opening("1102", "140000", "10");
    // The number of rows is compared along with the sum, because a revaluation cancelled by an
    // opposite entry would give the same sum but leave extra rows in the ledger.
    const QString ledgerSql = QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), count(*) from GLHIST group by GLACCOUNT order by 1");
    const QStringList ledger = Rows(ledgerSql);
    ASSERT_EQ(Run(), QString());
    const int jvid = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE'")).value(0).toInt();
    // A missing voucher turns into 0 through toInt, so this stops the test before a deletion is
    // tried on no voucher.
    ASSERT_GT(jvid, 0);
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(jvid));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Rows(ledgerSql), ledger);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PECURRENCY")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PERIOD_END")), 0);
    FRate = 16000;
    ASSERT_EQ(Run(), QString());
    // The opening 140000 plus a revaluation of 20000 makes 10 dollars at 16000. Had the 5000 of
    // the deleted run stayed in the ledger, the new difference would not fit this sum.
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1102'")), QStringList{QStringLiteral("160000")});
}

// Another clerk is just creating the same month's row (written, not yet committed): this run
// meets that clerk at the month as at its lock (the lock message, a silent stop) without writing
// anything; once the other has committed, a later run closes the month on that row.
TEST_F(PeriodEndRunTest, AMonthBeingCreatedByAnotherClerkIsMetAtItsRow)
{
    Opening("1102", "140000", "10");
    {
        // Until it is committed, this row cannot be seen by the run's transaction, so the run
        // finds no January and meets the other clerk only when it tries to create the month
        // itself.
        testsupport::SecondUser other(Company.Path(),
                                      QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN) values (99, 1, 2024)"));
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        EXPECT_EQ(Run(), QStringLiteral("<abort>"));
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
        other.Commit();
    }
    // Only the other clerk's row exists, so the stopped run left no row of its own.
    EXPECT_EQ(Rows(QStringLiteral("select PEID from PERIOD_END")), QStringList{QStringLiteral("99")});
    ASSERT_EQ(Run(), QString());
    // The rates hang on PEID 99, which shows that the later run took over the existing row instead
    // of adding a second one for the month.
    EXPECT_EQ(Rows(QStringLiteral("select p.PEID, c.CURRENCYID, c.RATE from PERIOD_END p inner join PECURRENCY c on "
                                  "c.PEID = p.PEID order by c.SEQ")),
              (QStringList{"99:1:1", "99:2:14500", "99:3:15000"}));
}
