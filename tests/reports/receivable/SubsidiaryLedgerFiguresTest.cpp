// The subsidiary ledgers and histories of both sides over the company of the aging tests (a
// journal voucher on the dollar customer's receivable and on the dollar vendor's payable among
// the movements): each person's opening balance, movements and ending balance against plain SQL
// over GLHIST in its own and in the home currency, the printed running balance line by line, the
// summary's kinds adding up from the opening to the ending balance, and the history's counts and
// totals per kind.
#include "ReceivableAgingFixture.h"

#include "purchase/APChequeDM.h"
#include "reports/purchase/PayablesLedgerReports.h"
#include "reports/receivable/SubsidiaryLedgerReports.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentDM.h"

#include <gtest/gtest.h>

using namespace receivableagingtest;

namespace {

Currency LedgerAmount(QString text)
{
    text.remove(u',');
    text = text.trimmed();
    return Currency::FromString(text.isEmpty() ? QStringLiteral("0") : text);
}

class SubsidiaryLedgerFiguresTest : public ReceivableAgingTest {
protected:
    struct Balances {
        Currency Prime, Tax;
    };
    static QString Iso(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d); }
    // The person's rows on receivable and payable accounts: the sign that makes what is owed
    // positive, the prime amount only on accounts of the person's currency.
    QString RowsOf(int person, const QString& when)
    {
        return QStringLiteral("from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT join PERSONDATA P on P.ID = H.PERSONID where "
                              "H.PERSONID = %1 and G.ACCOUNTTYPE in (8, 13) and %2")
            .arg(person)
            .arg(when);
    }
    Balances Sum(int person, const QString& when)
    {
        const QStringList f = Rows(QStringLiteral("select coalesce(sum(iif(G.CURRENCYID is not distinct from P.CURRENCYID, H.PRIMEAMOUNT, 0) * "
                                                  "iif(P.PERSONTYPE = 1, -1, 1)), 0) || '|' || coalesce(sum(H.BASEAMOUNT * iif(P.PERSONTYPE = 1, -1, 1)), 0) %1")
                                       .arg(RowsOf(person, when)))
                                  .value(0)
                                  .split(u'|');
        return {LedgerAmount(f.value(0)), LedgerAmount(f.value(1))};
    }
    Balances Before(int person, TDateTime day) { return Sum(person, QStringLiteral("H.TRANSDATE < '%1'").arg(Iso(day))); }
    Balances Within(int person, TDateTime from, TDateTime to)
    {
        return Sum(person, QStringLiteral("H.TRANSDATE between '%1' and '%2'").arg(Iso(from), Iso(to)));
    }
    // The printed lines of one person: from its header (its number in the third cell) to the next
    // person's or currency's header.
    static QList<QStringList> PersonLines(const QStringList& printed, const QString& number)
    {
        QList<QStringList> lines;
        bool in = false;
        for (const QString& row : printed) {
            const QStringList cells = row.split(u';');
            if (cells.value(2) == number) {
                in = true;
            } else if (in && (!cells.value(2).isEmpty() || !cells.value(1).isEmpty()) && !cells.value(2).startsWith(QLatin1String("Total"))) {
                break;
            }
            if (in)
                lines << cells;
        }
        return lines;
    }
};

struct LedgerCase {
    int Person;
    const char* Number;
    TDateTime From, To;
};

const LedgerCase LedgerCases[] = {
    {HomeCustomer, "P10", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31)},  {HomeCustomer, "P10", EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
    {DollarCustomer, "P11", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31)}, {DollarCustomer, "P11", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)},
    {OddCustomer, "C'12%", EncodeDate(2026, 2, 20), EncodeDate(2026, 3, 31)}, {HomeVendor, "P20", EncodeDate(2026, 1, 1), EncodeDate(2026, 3, 31)},
    {DollarVendor, "P21", EncodeDate(2026, 2, 11), EncodeDate(2026, 3, 31)},
};

TEST_F(SubsidiaryLedgerFiguresTest, OpeningAndMovementsEndAtThePersonsBalanceInBothCurrencies)
{
    for (const LedgerCase& c : LedgerCases) {
        const QString from = Iso(c.From), to = Iso(c.To);
        SCOPED_TRACE(std::string(c.Number) + " " + from.toStdString() + ".." + to.toStdString());
        const Balances opening = Before(c.Person, c.From), moved = Within(c.Person, c.From, c.To);
        // The balance before the period and at its end, as the ledgers read them.
        const QStringList open = Rows(QStringLiteral("select AMOUNT, AMOUNTDC from GET_PERSONBALANCE(%1, cast('%2' as date) - 1, cast('%2' as date) - 1)")
                                          .arg(c.Person)
                                          .arg(from))
                                     .value(0)
                                     .split(u':');
        EXPECT_EQ(LedgerAmount(open.value(0)), opening.Prime);
        EXPECT_EQ(LedgerAmount(open.value(1)), opening.Tax);
        const QStringList end = Rows(QStringLiteral("select AMOUNT, AMOUNTDC from GET_PERSONBALANCE(%1, '%2', '%2')").arg(c.Person).arg(to)).value(0).split(u':');
        EXPECT_EQ(LedgerAmount(end.value(0)), opening.Prime + moved.Prime);
        EXPECT_EQ(LedgerAmount(end.value(1)), opening.Tax + moved.Tax);
        // The movements: one per ledger row, summing to what the period moved.
        const QStringList movements = Rows(QStringLiteral("select PRIMEAMOUNT, TAXAMOUNT from VIEW_ARAPGLHIST(%1, '%2', '%3')").arg(c.Person).arg(from, to));
        EXPECT_EQ(movements.size(), Rows(QStringLiteral("select count(*) %1").arg(RowsOf(c.Person, QStringLiteral("H.TRANSDATE between '%1' and '%2'").arg(from, to)))).value(0).toInt());
        Balances sum;
        for (const QString& m : movements)
            sum.Prime += LedgerAmount(m.section(u':', 0, 0)), sum.Tax += LedgerAmount(m.section(u':', 1, 1));
        EXPECT_EQ(sum.Prime, moved.Prime);
        EXPECT_EQ(sum.Tax, moved.Tax);
        // By kind: opening + invoices - payments - returns - down payments + journals = ending, in
        // both currencies (the journal vouchers' home-currency amount among them).
        const QStringList k = Rows(QStringLiteral("select PI, PMT, PR, DP, JVAMT, PITAX, PMTTAX, PRTAX, DPTAX, JVAMTTAX, MOVEMENTS from VIEW_PERSONSUBS(%1, '%2', '%3')")
                                       .arg(c.Person)
                                       .arg(from, to))
                                  .value(0)
                                  .split(u':');
        ASSERT_EQ(k.size(), 11);
        const auto v = [&](int i) { return LedgerAmount(k[i]); };
        EXPECT_EQ(opening.Prime + v(0) - v(1) - v(2) - v(3) + v(4), opening.Prime + moved.Prime);
        EXPECT_EQ(opening.Tax + v(5) - v(6) - v(7) - v(8) + v(9), opening.Tax + moved.Tax);
        EXPECT_EQ(k[10].toInt(), movements.size());
        const Currency journals = Sum(c.Person, QStringLiteral("H.SOURCE = 'GL' and H.TRANSDATE between '%1' and '%2'").arg(from, to)).Prime;
        EXPECT_EQ(v(4), journals);
        if (c.Person < HomeVendor) {
            const QStringList ar = Rows(QStringLiteral("select SI, PMT, SR, DP, JVAMT, JVAMTTAX from VIEW_AR_SUBS(%1, '%2', '%3')").arg(c.Person).arg(from, to)).value(0).split(u':');
            EXPECT_EQ(ar, (QStringList{k[0], k[1], k[2], k[3], k[4], k[9]}));
        }
    }
}

TEST_F(SubsidiaryLedgerFiguresTest, TheDetailRunsEachPersonsBalanceLineByLineFromItsOpeningBalance)
{
    for (const LedgerCase& c : LedgerCases) {
        SCOPED_TRACE(std::string(c.Number) + " " + Iso(c.From).toStdString() + ".." + Iso(c.To).toStdString());
        auto r = c.Person < HomeVendor ? Report<TNvxReportARSubsidiaryDet>(c.From, c.To) : Report<TNvxReportAPSubsidiaryDet>(c.From, c.To);
        const QStringList printed = Printed(*r);
        const QList<QStringList> lines = PersonLines(printed, QLatin1String(c.Number));
        ASSERT_FALSE(lines.isEmpty()) << printed.join(u'\n').toStdString();
        // The header: the opening balances above the balance columns.
        const Balances opening = Before(c.Person, c.From), moved = Within(c.Person, c.From, c.To);
        EXPECT_EQ(LedgerAmount(lines[0].value(10)), opening.Prime) << lines[0].join(u'|').toStdString();
        EXPECT_EQ(LedgerAmount(lines[0].value(11)), opening.Tax) << lines[0].join(u'|').toStdString();
        Balances running = opening;
        int rows = 0;
        for (const QStringList& l : lines.mid(1)) {
            if (l.value(3).isEmpty())
                continue;
            ++rows;
            running.Prime += LedgerAmount(l.value(8));
            running.Tax += LedgerAmount(l.value(9));
            EXPECT_EQ(LedgerAmount(l.value(10)), running.Prime) << l.join(u'|').toStdString();
            EXPECT_EQ(LedgerAmount(l.value(11)), running.Tax) << l.join(u'|').toStdString();
        }
        EXPECT_EQ(rows, Rows(QStringLiteral("select count(*) from VIEW_ARAPGLHIST(%1, '%2', '%3')").arg(c.Person).arg(Iso(c.From), Iso(c.To))).value(0).toInt());
        EXPECT_EQ(running.Prime, opening.Prime + moved.Prime);
        EXPECT_EQ(running.Tax, opening.Tax + moved.Tax);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SubsidiaryLedgerFiguresTest, TheSummaryEndsEachPersonAtItsBalanceAndTheDollarOnesTaxEndingCountsItsJournalVoucher)
{
    for (const bool receivables : {true, false}) {
        auto r = receivables ? Report<TNvxReportARSubsidiarySum>(D(2026, 1, 1), D(2026, 3, 31)) : Report<TNvxReportAPSubsidiarySum>(D(2026, 1, 1), D(2026, 3, 31));
        const QStringList printed = Printed(*r);
        const QString all = printed.join(u'\n');
        SCOPED_TRACE(all.toStdString());
        for (int person : receivables ? std::vector<int>{HomeCustomer, DollarCustomer, OddCustomer} : std::vector<int>{HomeVendor, DollarVendor}) {
            const QString name = Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(person)).value(0);
            const QStringList end = Rows(QStringLiteral("select AMOUNT, AMOUNTDC from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(person)).value(0).split(u':');
            const QStringList line = RowWith(printed, name);
            ASSERT_FALSE(line.isEmpty()) << name.toStdString();
            if (person == DollarCustomer || person == DollarVendor) {
                // The ending balance in dollars with the rupiah one under it: the journal
                // voucher's rupiah counted too.
                const QString ending = Money(LedgerAmount(end[0])) + QStringLiteral("\n+ ") + Money(LedgerAmount(end[1]));
                EXPECT_TRUE(all.mid(all.indexOf(name)).contains(ending)) << ending.toStdString();
                const int voucher = person == DollarCustomer ? DollarCustomerVoucher : DollarVendorVoucher;
                EXPECT_NE(Rows(QStringLiteral("select count(*) from GLHIST where SOURCE = 'GL' and PERSONID = %1").arg(person)).value(0), QStringLiteral("0"))
                    << voucher;
            } else {
                EXPECT_EQ(LedgerAmount(line.last()), LedgerAmount(end[0])) << line.join(u'|').toStdString();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The down payment and the purchase return reach the ledgers as their documents hold them: the
// down-payment invoice raises what the customer owes, the invoice that used it raises it by its
// amount less the down payment; the return takes its amount off what is owed the vendor, under
// the returns of the summary, and the ledgers still end at the person's balance.
TEST_F(SubsidiaryLedgerFiguresTest, TheDownPaymentAndThePurchaseReturnMoveTheLedgersByWhatTheirDocumentsHold)
{
    ASSERT_GT(DownPayment, 0);
    ASSERT_GT(PurchaseReturn, 0);
    const auto moved = [&](int person, int document, const char* day) {
        return LedgerAmount(Rows(QStringLiteral("select coalesce(sum(PRIMEAMOUNT), 0) from VIEW_ARAPGLHIST(%1, '2026-02-01', '2026-02-28') where "
                                                "INVOICEID = %2 and TRANSDATE = '%3'").arg(person).arg(document).arg(QLatin1String(day)))
                                .value(0));
    };
    const Currency dpAmount = ReportCompanyTest::Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(DownPayment));
    const Currency orderLeft = ReportCompanyTest::Sum(QStringLiteral("select A.INVOICEAMOUNT - (select sum(U.BRUTOUNITPRICE) from ARDPDET U where U.ARINVOICEID = "
                                                  "A.ARINVOICEID and U.DPID = %2) from ARINV A where A.ARINVOICEID = %1").arg(OrderInvoice).arg(DownPayment));
    ASSERT_GT(dpAmount, Currency());
    EXPECT_EQ(moved(HomeCustomer, DownPayment, "2026-02-03"), dpAmount);
    EXPECT_EQ(moved(HomeCustomer, OrderInvoice, "2026-02-20"), orderLeft);
    const Currency returned = ReportCompanyTest::Sum(QStringLiteral("select sum(INVOICEAMOUNT) from APRETURN where VENDORID = %1 and INVOICEDATE between '2026-02-01' and "
                                                 "'2026-02-28'").arg(HomeVendor));
    ASSERT_GT(returned, Currency());
    EXPECT_EQ(moved(HomeVendor, PurchaseReturn, "2026-02-12"), -returned);
    const QStringList kinds = Rows(QStringLiteral("select PR from VIEW_PERSONSUBS(%1, '2026-02-01', '2026-02-28')").arg(HomeVendor));
    EXPECT_EQ(LedgerAmount(kinds.value(0)), returned);
    // The printed summaries of February: the vendor's returns and each person's ending balance.
    for (const bool receivables : {true, false}) {
        auto r = receivables ? Report<TNvxReportARSubsidiarySum>(D(2026, 2, 1), D(2026, 2, 28)) : Report<TNvxReportAPSubsidiarySum>(D(2026, 2, 1), D(2026, 2, 28));
        const QStringList printed = Printed(*r);
        const int person = receivables ? HomeCustomer : HomeVendor;
        const QStringList line = RowWith(printed, Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(person)).value(0));
        ASSERT_FALSE(line.isEmpty()) << printed.join(u'\n').toStdString();
        EXPECT_EQ(LedgerAmount(line.last()), ReportCompanyTest::Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-02-28', '2026-02-28')").arg(person)))
            << line.join(u'|').toStdString();
        if (!receivables)
            EXPECT_TRUE(line.contains(Money(returned))) << line.join(u'|').toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SubsidiaryLedgerFiguresTest, TheHistoryCountsAndTotalsEachKindPerCurrency)
{
    for (const bool receivables : {true, false}) {
        auto r = receivables ? Report<TNvxReportARHistory>(D(2026, 1, 1), D(2026, 3, 31)) : Report<TNvxReportAPHistory>(D(2026, 1, 1), D(2026, 3, 31));
        const QStringList printed = Printed(*r);
        const QString all = printed.join(u'\n');
        SCOPED_TRACE(all.toStdString());
        const char* const kinds[] = {receivables ? "AR INV" : "AP INV", receivables ? "AR PMT" : "AP CHQ", receivables ? "AR RTR" : "AP RTR", "GL JV"};
        const char* const words[] = {"Faktur", "Cek", "Retur", "Bukti Jurnal"};
        for (const char* currency : {"IDR", "USD"}) {
            // The currency footer: from the currency's total line on.
            QList<QStringList> footer;
            bool in = false;
            for (const QString& row : printed) {
                const QStringList cells = row.split(u';');
                if (cells.value(1) == QStringLiteral("Total dari %1").arg(QLatin1String(currency)))
                    in = true;
                else if (in && cells.value(6).isEmpty())
                    break;
                if (in)
                    footer << cells;
            }
            ASSERT_EQ(footer.size(), 5) << currency;
            for (int k = 0; k < 4; ++k) {
                const QString rows = QStringLiteral("from PERSONDATA P join CURRENCY C on C.CURRENCYID = P.CURRENCYID join "
                                                    "VIEW_ARAPGLHIST(P.ID, '2026-01-01', '2026-03-31') V on 1 = 1 where P.PERSONTYPE = %1 and C.CURRENCYNAME = '%2' "
                                                    "and V.SRCDATA = '%3' and (V.PRIMEAMOUNT <> 0 or V.TAXAMOUNT <> 0)")
                                         .arg(receivables ? 0 : 1)
                                         .arg(QLatin1String(currency), QLatin1String(kinds[k]));
                const QStringList f = Rows(QStringLiteral("select count(*) || '|' || coalesce(sum(V.PRIMEAMOUNT), 0) || '|' || coalesce(sum(V.TAXAMOUNT), 0) %1 ").arg(rows))
                                          .value(0)
                                          .split(u'|');
                const QStringList& line = footer[k + 1];
                EXPECT_EQ(line.value(6), QStringLiteral("%1.00 %2").arg(f[0], QLatin1String(words[k]))) << line.join(u'|').toStdString();
                EXPECT_EQ(LedgerAmount(line.value(7)), LedgerAmount(f[1])) << line.join(u'|').toStdString();
                EXPECT_EQ(LedgerAmount(line.value(8)), LedgerAmount(f[2])) << line.join(u'|').toStdString();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Before every run: the person filter follows the option, and the balance scripts are written
// once, the opening balances set above the balance columns.
// A receipt and a vendor payment whose cheques are dated days after the documents reach the
// ledger on their cheque date: on every day between, what the aging of either side says the
// person owes on its invoices is still the person's ledger balance, the balance the ledgers open
// with and whose drill opens that aging.
TEST_F(SubsidiaryLedgerFiguresTest, AChequeDatedLaterMovesTheAgingOnTheDayItMovesTheLedger)
{
    SaveReceipt(HomeCustomer, D(2026, 2, 27), [&](TdmARPayment& dm) {
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetChequeDate(D(2026, 3, 2));
        dm.SetInvoicePayment(ShortInvoice, Amount("100000"));
    });
    SaveVendorPayment(HomeVendor, "1101", D(2026, 2, 25), [&](TdmAPCheque& dm) {
        dm.SetChequeDate(D(2026, 3, 3));
        dm.SetInvoicePayment(HomeBill, Amount("100000"));
    });
    const struct {
        int Person;
        const char* Aging;
        const char* PersonColumn;
    } sides[] = {{HomeCustomer, "AR_AGINGPAYDET", "CUSTOMERID"}, {HomeVendor, "AP_AGINGPAYDET", "VENDORID"}};
    for (const auto& side : sides) {
        for (TDateTime day = D(2026, 2, 24); day.Value() <= D(2026, 3, 4).Value(); day = TDateTime(day.Value() + 1)) {
            SCOPED_TRACE(side.Aging + (" " + Iso(day).toStdString()));
            const Currency aging = Amount(Rows(QStringLiteral("select coalesce(sum(OWING), 0) from %1('%2', 30, 0) where %3 = %4")
                                                   .arg(QLatin1String(side.Aging), Iso(day), QLatin1String(side.PersonColumn))
                                                   .arg(side.Person))
                                              .value(0));
            const Balances ledger = Sum(side.Person, QStringLiteral("H.TRANSDATE <= '%1'").arg(Iso(day)));
            EXPECT_EQ(aging, ledger.Prime);
        }
    }
}

TEST_F(SubsidiaryLedgerFiguresTest, PreparingARunFollowsTheOptionAndWritesTheBalanceScriptsOnce)
{
    auto r = Report<TNvxReportARSubsidiaryDet>(D(2026, 3, 1), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    auto fresh = r->ClassRef().CreateBare();
    fresh->PrepareRelatedTables(root);
    fresh->PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptNode prime = columns[TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"))];
    EXPECT_EQ(prime.List("USERSCRIPTS").Count(), 2);
    const int at = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")) + 1;
    EXPECT_EQ(columns[TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_CUSTOMERPERSONBALANCE.AMOUNT"))].List("USERSCRIPTS").Lines(),
              (QStringList{QStringLiteral("TfrxMemoView(Sender).left := Column%1.left;").arg(at), QStringLiteral("TfrxMemoView(Sender).width := Column%1.width;").arg(at)}));
    EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"),
              QStringLiteral("AND (CUSTOMER.PERSONTYPE = 0) AND EXISTS (SELECT GLHISTID FROM GLHIST WHERE PERSONID=CUSTOMER.ID AND TRANSDATE "
                             "BETWEEN PARAMDATE1 AND PARAMDATE2) "));
    // The payables detail asks the ledger the same way, before and after a run is prepared.
    {
        auto ap = Report<TNvxReportAPSubsidiaryDet>(D(2026, 3, 1), D(2026, 3, 31));
        const QString vendors = QStringLiteral("AND (VENDOR.PERSONTYPE = 1) AND EXISTS (SELECT GLHISTID FROM GLHIST WHERE PERSONID=VENDOR.ID AND "
                                               "TRANSDATE BETWEEN PARAMDATE1 AND PARAMDATE2) ");
        EXPECT_EQ(ap->Definition().Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), vendors);
        ap->ClassRef().CreateBare()->PrepareRelatedTables(ap->Definition());
        EXPECT_EQ(ap->Definition().Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), vendors);
    }
    // Every customer once the option is off: the one without a March movement too.
    root.SetFlag("SHOWONLYWITHTRANS", false);
    fresh->PrepareRelatedTables(root);
    EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), QStringLiteral("AND (CUSTOMER.PERSONTYPE = 0)"));
    EXPECT_TRUE(Printed(*r).join(u'\n').contains(QLatin1String("CV O'Neil 100xxJaya")));
    auto again = Report<TNvxReportARSubsidiaryDet>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_FALSE(Printed(*again).join(u'\n').contains(QLatin1String("CV O'Neil 100xxJaya"))) << "no movement in March";
}

// The opening balances in the customer's header stand above the balance columns only while those
// are shown and the header lists them: a hidden balance column leaves its opening balance where
// it is, a header without the opening balance is left alone (the column is not added), and one
// the user dropped from the columns but kept in the header comes back hidden at the end.
TEST_F(SubsidiaryLedgerFiguresTest, TheOpeningBalancesStandAboveTheBalanceColumnsOnlyWhileBothAreThere)
{
    const QString prime = QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), tax = QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2");
    const QString amount = QStringLiteral("GET_CUSTOMERPERSONBALANCE.AMOUNT"), amountDC = QStringLiteral("GET_CUSTOMERPERSONBALANCE.AMOUNTDC");
    const auto aligned = [](int at) {
        return QStringList{QStringLiteral("TfrxMemoView(Sender).left := Column%1.left;").arg(at),
                           QStringLiteral("TfrxMemoView(Sender).width := Column%1.width;").arg(at)};
    };
    enum Change { HidePrimeBalance, DropOpeningFromHeader, DropOpeningFromColumns };
    for (const Change change : {HidePrimeBalance, DropOpeningFromHeader, DropOpeningFromColumns}) {
        SCOPED_TRACE(int(change));
        auto r = Report<TNvxReportARSubsidiaryDet>(D(2026, 3, 1), D(2026, 3, 31));
        const TRptNode root = r->Definition();
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        const TRptList header = root.Child("REPORTGROUPS").List("GROUP")[1].List("GROUPCOLUMN");
        if (change == HidePrimeBalance) {
            columns[TNvxReport::IndexOfUsedColumn(root, prime)].SetFlag("VISIBLEONVIEW", false);
        } else {
            for (int i = header.Count() - 1; i >= 0 && change == DropOpeningFromHeader; --i)
                if (header[i].Text("ALIASNAME") == amount)
                    header.Delete(i);
            columns.Delete(TNvxReport::IndexOfUsedColumn(root, amount));
        }
        r->ClassRef().CreateBare()->PrepareRelatedTables(root);
        const int at = TNvxReport::IndexOfUsedColumn(root, amount);
        const QStringList taxLines = columns[TNvxReport::IndexOfUsedColumn(root, amountDC)].List("USERSCRIPTS").Lines();
        EXPECT_EQ(taxLines, aligned(TNvxReport::IndexOfUsedColumn(root, tax) + 1)) << "the home-currency opening stays aligned";
        switch (change) {
        case HidePrimeBalance:
            EXPECT_TRUE(columns[at].List("USERSCRIPTS").Lines().isEmpty()) << columns[at].List("USERSCRIPTS").Lines().join(u'|').toStdString();
            break;
        case DropOpeningFromHeader:
            EXPECT_EQ(at, -1) << "not added back";
            break;
        case DropOpeningFromColumns:
            ASSERT_EQ(at, columns.Count() - 1) << "added back at the end";
            EXPECT_FALSE(columns[at].Flag("VISIBLEONVIEW"));
            EXPECT_EQ(columns[at].List("USERSCRIPTS").Lines(), aligned(TNvxReport::IndexOfUsedColumn(root, prime) + 1));
            break;
        }
        // The prime balance still runs from the opening balance.
        EXPECT_EQ(columns[TNvxReport::IndexOfUsedColumn(root, prime)].List("USERSCRIPTS").Count(), 2);
    }
}

// The summaries list the persons the detail lists: with the option on, each person of the side
// with a ledger entry dated in the period, asked of the ledger (a person whose only entries of
// the period are on other accounts is listed too); with it off, every person of the side. The
// filter stands as the definition writes it, before and after a run is prepared.
TEST_F(SubsidiaryLedgerFiguresTest, TheSummariesListThePersonsWithALedgerEntryInThePeriod)
{
    struct Period {
        TDateTime From, To;
    };
    for (const bool receivables : {true, false}) {
        const int type = receivables ? 0 : 1;
        const QString alias = receivables ? QStringLiteral("CUSTOMER") : QStringLiteral("VENDOR");
        const QString filter = QStringLiteral("AND (%1.PERSONTYPE = %2) AND EXISTS (SELECT GLHISTID FROM GLHIST WHERE PERSONID=%1.ID AND "
                                              "TRANSDATE BETWEEN PARAMDATE1 AND PARAMDATE2) ")
                                   .arg(alias)
                                   .arg(type);
        for (const Period& p : {Period{D(2026, 1, 1), D(2026, 3, 31)}, Period{D(2026, 3, 1), D(2026, 3, 31)}, Period{D(2026, 2, 1), D(2026, 2, 28)}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2..%3").arg(alias, Iso(p.From), Iso(p.To)).toStdString());
            auto r = receivables ? Report<TNvxReportARSubsidiarySum>(p.From, p.To) : Report<TNvxReportAPSubsidiarySum>(p.From, p.To);
            const TRptNode root = r->Definition();
            EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), filter);
            r->ClassRef().CreateBare()->PrepareRelatedTables(root);
            EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), filter);
            for (const bool only : {true, false}) {
                root.SetFlag("SHOWONLYWITHTRANS", only);
                r->ClassRef().CreateBare()->PrepareRelatedTables(root);
                const QString all = Printed(*r).join(u'\n');
                const QString entry = only ? QStringLiteral("and exists (select 1 from GLHIST H where H.PERSONID = P.ID and H.TRANSDATE between '%1' and '%2')")
                                                 .arg(Iso(p.From), Iso(p.To))
                                           : QString();
                const QStringList listed = Rows(QStringLiteral("select NAME from PERSONDATA P where P.PERSONTYPE = %1 %2").arg(type).arg(entry));
                const QStringList left = Rows(QStringLiteral("select NAME from PERSONDATA P where P.PERSONTYPE = %1 and not (1 = 1 %2)").arg(type).arg(entry));
                for (const QString& name : listed)
                    EXPECT_TRUE(all.contains(name)) << (only ? "with an entry: " : "option off: ") << name.toStdString() << "\n" << all.toStdString();
                for (const QString& name : left)
                    EXPECT_FALSE(all.contains(name)) << "no entry in the period: " << name.toStdString();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
