// The receivables lists over a company made through the sales data modules: the invoices
// outstanding at a date (none missing, the rupiah ones and the dollar invoice's rupiah tax part
// adding up to the rupiah receivable), the invoices paid with each payment and the invoice's
// amount and owing under it, and the customer statement's opening, increases, decreases and
// ending balance, each against plain SQL over the sales tables and GLHIST.
#include "ReceivableListsFixture.h"

#include "reports/receivable/CustomerStatementReports.h"
#include "reports/receivable/ReceivableListsReports.h"
#include "sales/ARPaymentDM.h"
#include "rtl/SysUtils.h"
#include "report/PreparedPages.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <cmath>

#include <gtest/gtest.h>

#include <map>

using namespace receivablelisttest;

namespace {

class ReceivableListsFiguresTest : public ReceivableListsTest {
protected:
    struct Owed {
        int Customer = 0;
        QString Number;
        Currency Owing, OwingDC;
    };
    // What each sales invoice dated up to the day owed on it, from the invoices, their receipts
    // and their returns: a rupiah invoice its whole amount less the cash taken with it, what the
    // receipts dated up to the day settled (with discount and PPh 23) and what was returned; a
    // dollar invoice its amount before tax in dollars and its tax in rupiah apart, less the
    // ordinary receipts and the receipts of the tax part.
    std::map<int, Owed> OwedAt(const QString& day)
    {
        const QString d = QStringLiteral("cast('%1' as date)").arg(day);
        const QString settled = QStringLiteral("coalesce((select sum(P.PAYMENTAMOUNT + coalesce(P.DISCTAKENAMOUNT, 0) + iif(M.FISCALPMT = 1, 0, "
                                               "coalesce(P.PPH23AMOUNT, 0))) from ARINVPMT P join ARPMT M on M.PAYMENTID = P.PAYMENTID where "
                                               "P.ARINVOICEID = A.ARINVOICEID and M.PAYMENTDATE <= %1 and coalesce(M.FISCALPMT, 0) = %2), 0)");
        const QString returned = QStringLiteral("coalesce((select sum(R.INVOICEAMOUNT) from ARREFUND R where R.ARINVOICEID = A.ARINVOICEID "
                                                "and R.INVOICEDATE <= %1), 0)").arg(d);
        const QStringList rows = Rows(QStringLiteral(
            "select A.ARINVOICEID || '|' || A.CUSTOMERID || '|' || A.INVOICENO || '|' || "
            "iif(C.CURRENCYID = 1, A.INVOICEAMOUNT - coalesce(A.PAYMENT, 0) - %2 - %3 - %4, A.INVAMTBEFORETAX - %2) || '|' || "
            "iif(C.CURRENCYID = 1, 0, A.BASETAXINVAMT - %3) "
            "from ARINV A join PERSONDATA C on C.ID = A.CUSTOMERID where coalesce(A.DELIVERYORDER, 0) = 0 and A.INVOICEDATE <= %1")
                                         .arg(d, settled.arg(d, QStringLiteral("0")), settled.arg(d, QStringLiteral("1")), returned));
        std::map<int, Owed> owed;
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            Owed o{f[1].toInt(), f[2], Amount(f[3]), Amount(f[4])};
            if (o.Owing != Currency() || o.OwingDC != Currency())
                owed[f[0].toInt()] = o;
        }
        return owed;
    }
    Currency LedgerBalance(const char* account, const QString& day, bool prime = false)
    {
        return Sum(QStringLiteral("select sum(%1) from GLHIST where GLACCOUNT = '%2' and TRANSDATE <= '%3'")
                       .arg(QLatin1String(prime ? "PRIMEAMOUNT" : "BASEAMOUNT"), QLatin1String(account), day));
    }
    // The printed rows of one customer's page of the statement (each customer starts a page).
    QStringList CustomerPage(const QStringList& printed, int customer)
    {
        const QString name = Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(customer)).value(0);
        QStringList page;
        bool in = false;
        for (const QString& row : printed) {
            if (row.startsWith(QLatin1String("Rekening Koran Pelanggan")))
                in = false;
            if (testsupport::ReportRowCells(row).contains(name) && row.contains(QLatin1String(":")))
                in = true;
            if (in)
                page << row;
        }
        return page;
    }
};

TEST_F(ReceivableListsFiguresTest, TheOutstandingInvoicesListEveryInvoiceOwingAtTheDateAndAddUpToTheReceivable)
{
    for (const char* day : {"2026-03-06", "2026-03-11", "2026-03-14", "2026-03-31"}) {
        SCOPED_TRACE(day);
        const QString d = QLatin1String(day);
        const TDateTime date = D(2026, 3, d.mid(8, 2).toInt());
        const std::map<int, Owed> owed = OwedAt(d);
        ASSERT_FALSE(owed.empty());
        auto r = Report<TNvxReportOutstandingInvoices>(date, date);
        const QStringList printed = Printed(*r);
        Currency rupiah, dollars;
        std::map<int, Currency> perCustomer;
        for (const QString& row : Rows(QStringLiteral("select ARINVOICEID || '|' || INVOICENO from ARINV"))) {
            const int id = row.section(u'|', 0, 0).toInt();
            const QString number = row.section(u'|', 1);
            const QStringList line = RowWith(printed, number);
            const auto o = owed.find(id);
            if (o == owed.end()) {
                EXPECT_TRUE(line.isEmpty()) << number.toStdString() << " owes nothing at the date";
                continue;
            }
            ASSERT_FALSE(line.isEmpty()) << number.toStdString() << " is missing\n" << printed.join(u'\n').toStdString();
            EXPECT_TRUE(line.contains(Money(o->second.Owing))) << Money(o->second.Owing).toStdString() << ": " << line.join(u'|').toStdString();
            if (o->second.OwingDC != Currency())
                EXPECT_TRUE(line.contains(Money(o->second.OwingDC))) << line.join(u'|').toStdString();
            // The procedure answers what the plain computation says.
            EXPECT_EQ(Sum(QStringLiteral("select OWING from OWING_SI('%1', %2)").arg(d).arg(id)), o->second.Owing) << number.toStdString();
            EXPECT_EQ(Sum(QStringLiteral("select OWINGDC from OWING_SI('%1', %2)").arg(d).arg(id)), o->second.OwingDC) << number.toStdString();
            if (o->second.Customer == DollarCustomer) {
                dollars += o->second.Owing;
                rupiah += o->second.OwingDC;
            } else {
                rupiah += o->second.Owing;
            }
            perCustomer[o->second.Customer] += o->second.Owing;
        }
        // The rupiah invoices with the dollar invoice's tax part are the rupiah receivable; the
        // dollar invoices' owing is the dollar receivable in dollars.
        EXPECT_EQ(rupiah, LedgerBalance("1201", d));
        EXPECT_EQ(dollars, LedgerBalance("1202", d, true));
        // Each customer's total under its invoices.
        const QString all = printed.join(u'\n');
        for (const auto& [customer, total] : perCustomer)
            EXPECT_TRUE(all.contains(Money(total))) << customer << " " << Money(total).toStdString() << "\n" << all.toStdString();
        if (d < QLatin1String("2026-03-20"))
            EXPECT_FALSE(all.contains(QLatin1String("SI-0320"))) << "an invoice dated after the date is not listed";
    }
    // The invoice that used the down payment owes its amount less what it used; the down-payment
    // invoice its own amount.
    const Currency used = Sum(QStringLiteral("select sum(BRUTOUNITPRICE) from ARDPDET where ARINVOICEID = %1 and DPID = %2").arg(OrderInvoice).arg(DownPayment));
    EXPECT_EQ(used, Amount("1000"));
    EXPECT_EQ(Sum(QStringLiteral("select OWING from OWING_SI('2026-03-31', %1)").arg(OrderInvoice)),
              Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(OrderInvoice)) - used);
    EXPECT_EQ(Sum(QStringLiteral("select OWING from OWING_SI('2026-03-31', %1)").arg(DownPayment)),
              Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(DownPayment)));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableListsFiguresTest, TheOwingProcedureAnswersForEveryInvoiceSoNoneIsDropped)
{
    // A row for every invoice at every date, also before its date (0 and 0), for a delivery
    // order and an unknown invoice.
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, INVOICEAMOUNT, OWING, OWINGDC) "
                              "values (900, 'DO-900', 1, '2026-03-03', 10, 400, 400, 0)"));
    const QString count = QStringLiteral("select count(*) from ARINV A left join OWING_SI('%1', A.ARINVOICEID) O on O.ARINVOICEID = A.ARINVOICEID "
                                         "where O.OWING is not null and O.OWINGDC is not null");
    for (const char* day : {"2026-03-01", "2026-03-10", "2026-03-31"})
        EXPECT_EQ(Rows(count.arg(QLatin1String(day))), Rows(QStringLiteral("select count(*) from ARINV"))) << day;
    for (const QString& call : {QStringLiteral("OWING_SI('2026-03-31', 900)"), QStringLiteral("OWING_SI('2026-03-31', -5)"),
                                QStringLiteral("OWING_SI('2026-03-01', %1)").arg(TermsInvoice)}) {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from %1").arg(call)), QStringList{QStringLiteral("1")}) << call.toStdString();
        EXPECT_EQ(Sum(QStringLiteral("select OWING from %1").arg(call)), Currency()) << call.toStdString();
        EXPECT_EQ(Sum(QStringLiteral("select OWINGDC from %1").arg(call)), Currency()) << call.toStdString();
    }
}

TEST_F(ReceivableListsFiguresTest, TheInvoicesPaidPrintEachPaymentAndTheDetailTheInvoicesAmountAndOwingUnderIt)
{
    const QStringList payments = Rows(QStringLiteral(
        "select A.INVOICENO || '|' || M.CHEQUENO || '|' || P.PAYMENTAMOUNT || '|' || coalesce(P.DISCTAKENAMOUNT, 0) || '|' || coalesce(M.FISCALPMT, 0) "
        "from ARINVPMT P join ARPMT M on M.PAYMENTID = P.PAYMENTID join ARINV A on A.ARINVOICEID = P.ARINVOICEID "
        "where A.INVOICEDATE between '2026-03-01' and '2026-03-31' and P.PAYMENTAMOUNT <> 0"));
    ASSERT_EQ(payments.size(), 4);
    auto summary = Report<TNvxReportARInvoicePaidSummary>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printedSummary = Printed(*summary);
    auto detail = Report<TNvxReportARInvoicePaidDet>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printedDetail = Printed(*detail);
    const QString detailText = printedDetail.join(u'\n');
    for (const QString& p : payments) {
        SCOPED_TRACE(p.toStdString());
        const QStringList f = p.split(u'|');
        const QStringList line = RowWith(printedSummary, f[1]);
        ASSERT_FALSE(line.isEmpty()) << printedSummary.join(u'\n').toStdString();
        EXPECT_TRUE(line.contains(f[0])) << line.join(u'|').toStdString();
        EXPECT_TRUE(line.contains(Money(Amount(f[2])))) << line.join(u'|').toStdString();
        const QStringList detailLine = RowWith(printedDetail, f[1]);
        ASSERT_FALSE(detailLine.isEmpty()) << detailText.toStdString();
        EXPECT_TRUE(detailLine.contains(Money(Amount(f[2])))) << detailLine.join(u'|').toStdString();
        if (Amount(f[3]) != Currency())
            EXPECT_TRUE(detailLine.contains(Money(Amount(f[3])))) << detailLine.join(u'|').toStdString();
    }
    // The cash taken with an invoice is its own payment, printed as a down payment.
    EXPECT_TRUE(RowWith(printedDetail, QStringLiteral("Uang Muka")).contains(Money(Amount(QStringLiteral("750"))))) << detailText.toStdString();
    // Under each paid invoice: its amount and what it owes now, in its currency and in rupiah.
    for (int id : {TermsInvoice, PlainInvoice, DollarInvoice, CashInvoice}) {
        const QStringList f = Rows(QStringLiteral("select iif(C.CURRENCYID = 1, A.INVOICEAMOUNT, A.INVAMTBEFORETAX) || '|' || A.OWING || '|' || "
                                                  "iif(C.CURRENCYID = 1, 0, A.BASETAXINVAMT) || '|' || A.OWINGDC from ARINV A join PERSONDATA C on "
                                                  "C.ID = A.CUSTOMERID where A.ARINVOICEID = %1").arg(id)).value(0).split(u'|');
        SCOPED_TRACE(id);
        EXPECT_TRUE(RowWith(printedDetail, QStringLiteral("Nilai Faktur")).size() > 0) << detailText.toStdString();
        EXPECT_TRUE(detailText.contains(Money(Amount(f[0])))) << Money(Amount(f[0])).toStdString() << "\n" << detailText.toStdString();
        EXPECT_TRUE(detailText.contains(Money(Amount(f[1])))) << Money(Amount(f[1])).toStdString();
        if (id == DollarInvoice)
            EXPECT_TRUE(detailText.contains(Money(Amount(f[2])))) << Money(Amount(f[2])).toStdString();
    }
    EXPECT_TRUE(detailText.contains(QLatin1String("Sisa Faktur"))) << detailText.toStdString();
    // The invoices without a payment are not listed.
    for (const char* unpaid : {"ON-100%_1", "CT-0306", "SI-0320"}) {
        EXPECT_TRUE(RowWith(printedSummary, QLatin1String(unpaid)).isEmpty()) << unpaid;
        EXPECT_FALSE(detailText.contains(QLatin1String(unpaid))) << unpaid;
    }
    // Preparing the detail again makes its footer lines once.
    detail->PrepareRelatedTables(detail->Definition());
    const QByteArray once = detail->SaveDefinition();
    detail->PrepareRelatedTables(detail->Definition());
    EXPECT_EQ(detail->SaveDefinition(), once);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The invoice's date chooses what is listed, not the payment's: an invoice of the range comes with
// every payment, also one after the range, an invoice before the range with none of its payments,
// also one within it (the first day of the range counts).
TEST_F(ReceivableListsFiguresTest, TheInvoicesPaidListTheInvoicesOfTheRangeWithAllTheirPayments)
{
    const struct {
        TDateTime From, To;
        std::vector<const char*> Listed, Absent;
    } cases[] = {{D(2026, 3, 1), D(2026, 3, 9), {"CHQ-10", "CHQ-15", "TT-12", "PJK-16"}, {}},
                 {D(2026, 3, 5), D(2026, 3, 31), {"TT-12", "PJK-16"}, {"CHQ-10", "CHQ-15"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.From).toStdString());
        for (const bool summary : {true, false}) {
            auto r = summary ? Report<TNvxReportARInvoicePaidSummary>(c.From, c.To) : Report<TNvxReportARInvoicePaidDet>(c.From, c.To);
            const QStringList printed = Printed(*r);
            for (const char* cheque : c.Listed) {
                const QStringList line = RowWith(printed, QLatin1String(cheque));
                ASSERT_FALSE(line.isEmpty()) << cheque << (summary ? " summary\n" : " detail\n") << printed.join(u'\n').toStdString();
                const Currency paid = Sum(QStringLiteral("select sum(P.PAYMENTAMOUNT) from ARINVPMT P join ARPMT M on M.PAYMENTID = P.PAYMENTID "
                                                         "where M.CHEQUENO = '%1'").arg(QLatin1String(cheque)));
                EXPECT_TRUE(line.contains(Money(paid))) << cheque << ": " << line.join(u'|').toStdString();
            }
            for (const char* cheque : c.Absent)
                EXPECT_TRUE(RowWith(printed, QLatin1String(cheque)).isEmpty()) << cheque << "\n" << printed.join(u'\n').toStdString();
        }
    }
}

// The summary totals the payments of each currency's invoices under that currency, as the
// receipt lines and what each invoice settled itself add up, and prints no grand total; neither
// does the detail.
TEST_F(ReceivableListsFiguresTest, TheInvoicesPaidSummaryTotalsEachCurrencyAndNeitherPrintsAGrandTotal)
{
    const QString inRange = QStringLiteral("A.INVOICEDATE between '2026-03-01' and '2026-03-31'");
    auto summary = Report<TNvxReportARInvoicePaidSummary>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*summary);
    for (const char* currency : {"IDR", "USD"}) {
        SCOPED_TRACE(currency);
        const QString ofCurrency = QStringLiteral("join PERSONDATA C on C.ID = A.CUSTOMERID join CURRENCY Y on Y.CURRENCYID = C.CURRENCYID "
                                                  "where Y.CURRENCYNAME = '%1' and %2").arg(QLatin1String(currency), inRange);
        const Currency receipts = Sum(QStringLiteral("select sum(P.PAYMENTAMOUNT) from ARINVPMT P join ARINV A on A.ARINVOICEID = P.ARINVOICEID %1")
                                          .arg(ofCurrency));
        const Currency settled = Sum(QStringLiteral("select sum(coalesce(A.DPAMOUNT, 0) + coalesce(A.DPTAX, 0)) from ARINV A %1").arg(ofCurrency));
        const QStringList total = RowWith(printed, QStringLiteral("Total dari %1").arg(QLatin1String(currency)));
        ASSERT_FALSE(total.isEmpty()) << printed.join(u'\n').toStdString();
        EXPECT_TRUE(total.contains(Money(receipts + settled))) << Money(receipts + settled).toStdString() << ": " << total.join(u'|').toStdString();
    }
    auto detail = Report<TNvxReportARInvoicePaidDet>(D(2026, 3, 1), D(2026, 3, 31));
    const QString both = (printed + Printed(*detail)).join(u'\n');
    EXPECT_FALSE(both.contains(QLatin1String("Total Keseluruhan"))) << both.toStdString();
    EXPECT_FALSE(both.contains(QLatin1String("Grand Total"))) << both.toStdString();
}

// Under each invoice of the detail: its amount and owing under the paid total, their home-currency
// amounts under the fiscal total, then one blank line; without the paid total only the fiscal
// lines, and an invoice group the clerk renamed keeps the footer lines it has.
TEST_F(ReceivableListsFiguresTest, TheInvoicesPaidFooterFollowsTheTotalsOfTheInvoiceGroup)
{
    auto r = Report<TNvxReportARInvoicePaidDet>(D(2026, 3, 1), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    const TRptNode invoice = groups[3];
    ASSERT_EQ(invoice.Text("ALIASNAME"), QStringLiteral("ARINV.INVOICENO"));
    const auto footer = [](const TRptNode& total) {
        QStringList lines;
        const TRptList more = total.List("MOREFOOTER");
        for (int m = 0; m < more.Count(); ++m)
            lines << more[m].Child("LEFTMEMO").Text("ALIASNAME") + u'|' + more[m].Child("LEFTMEMO").List("SCRIPTS").Lines().join(u' ') + u'|' +
                         more[m].Child("CENTERMEMO").Text("ALIASNAME");
        return lines;
    };
    const TRptList totals = invoice.List("GROUPCOLUMNTOTAL");
    ASSERT_EQ(totals.Count(), 3);
    r->ClassRef().CreateBare()->PrepareRelatedTables(root);
    EXPECT_EQ(footer(totals[0]), (QStringList{QStringLiteral("GET_SI_TAXAMOUNT.INVAMOUNT|TfrxMemoview(Sender).Memo.Text := 'Nilai Faktur';|"
                                                             "GET_SI_TAXAMOUNT.INVAMOUNT"),
                                              QStringLiteral("ARINV.OWING|TfrxMemoview(Sender).Memo.Text := 'Sisa Faktur';|ARINV.OWING"),
                                              QStringLiteral("||")}));
    EXPECT_EQ(footer(totals[1]), (QStringList{QStringLiteral("||GET_SI_TAXAMOUNT.TAXAMOUNT"), QStringLiteral("||ARINV.OWINGDC")}));
    // The paid total taken off: the invoice's amount and owing are no longer printed, the fiscal
    // lines still are.
    totals.Delete(0);
    const QString text = Printed(*r).join(u'\n');
    EXPECT_FALSE(text.contains(QLatin1String("Nilai Faktur"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Sisa Faktur"))) << text.toStdString();
    EXPECT_EQ(footer(totals[0]), (QStringList{QStringLiteral("||GET_SI_TAXAMOUNT.TAXAMOUNT"), QStringLiteral("||ARINV.OWINGDC")}));
    // A renamed invoice group: the fiscal total keeps the lines the clerk left it.
    invoice.SetText("ALIASNAME", QStringLiteral("ARINV.INVOICEDATE"));
    totals[0].List("MOREFOOTER").Clear();
    totals[0].List("MOREFOOTER").Add().Child("CENTERMEMO").SetText("ALIASNAME", QStringLiteral("ARINV.OWING"));
    r->ClassRef().CreateBare()->PrepareRelatedTables(root);
    EXPECT_EQ(footer(totals[0]), QStringList{QStringLiteral("||ARINV.OWING")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableListsFiguresTest, TheCustomerStatementOpensIncreasesDecreasesAndEndsAtTheCustomersBalance)
{
    struct Case {
        int Customer;
        TDateTime From, To;
    };
    auto statement = [&](TDateTime from, TDateTime to) {
        auto r = Report<TNvxReportCustomerStatement>(from, to);
        return Printed(*r);
    };
    for (const Case& c : {Case{HomeCustomer, D(2026, 3, 1), D(2026, 3, 31)}, Case{HomeCustomer, D(2026, 3, 5), D(2026, 3, 12)},
                          Case{OddCustomer, D(2026, 3, 7), D(2026, 3, 31)}}) {
        const QString from = FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.From), to = FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.To);
        SCOPED_TRACE(std::to_string(c.Customer) + " " + from.toStdString() + ".." + to.toStdString());
        // From GLHIST: the customer's rows on receivable accounts; a debit raises what is due.
        const QString rowsOf = QStringLiteral("from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where H.PERSONID = %1 and "
                                              "G.ACCOUNTTYPE in (8, 13) ").arg(c.Customer);
        const Currency opening = Sum(QStringLiteral("select coalesce(sum(H.PRIMEAMOUNT), 0) %1 and H.TRANSDATE < '%2'").arg(rowsOf, from));
        const Currency increases = Sum(QStringLiteral("select coalesce(sum(H.PRIMEAMOUNT), 0) %1 and H.PRIMEAMOUNT > 0 and H.TRANSDATE "
                                                      "between '%2' and '%3'").arg(rowsOf, from, to));
        const Currency decreases = Sum(QStringLiteral("select coalesce(-sum(H.PRIMEAMOUNT), 0) %1 and H.PRIMEAMOUNT < 0 and H.TRANSDATE "
                                                      "between '%2' and '%3'").arg(rowsOf, from, to));
        const Currency balance = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '%2', '%2')").arg(c.Customer).arg(to));
        const Currency ending = opening + increases - decreases;
        EXPECT_EQ(ending, balance);
        const QStringList printed = CustomerPage(statement(c.From, c.To), c.Customer);
        const QString all = printed.join(u'\n');
        const auto labelled = [&](const char* label, Currency value) {
            const QStringList line = RowWith(printed, QLatin1String(label));
            EXPECT_TRUE(line.contains(Money(value))) << label << " " << Money(value).toStdString() << ": " << line.join(u'|').toStdString()
                                                     << "\n" << all.toStdString();
        };
        labelled("Saldo Awal", opening);
        labelled("Total Penambahan", increases);
        labelled("Total Pengurangan", decreases);
        labelled("Perubahan Bersih", ending - opening);
        labelled("Saldo Akhir", ending);
        EXPECT_TRUE(all.contains(QStringLiteral("Mata Uang Utama (IDR)"))) << all.toStdString();
    }
    // The customer who wants no statement never gets one, the dollar customer gets its dollars
    // and its rupiah tax part apart.
    const QStringList march = statement(D(2026, 3, 1), D(2026, 3, 31));
    const QString all = march.join(u'\n');
    EXPECT_FALSE(all.contains(QLatin1String("CV Tanpa Rekening"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("PT O'Neil 100%_Jaya"))) << all.toStdString();
    // (Until the tax part is received on 16 March the dollar customer owes rupiah too.)
    const QStringList dollarPage = CustomerPage(statement(D(2026, 3, 1), D(2026, 3, 13)), DollarCustomer);
    const QString dollarText = dollarPage.join(u'\n');
    EXPECT_TRUE(dollarText.contains(QStringLiteral("Mata Uang Utama (USD)"))) << dollarText.toStdString();
    EXPECT_TRUE(dollarText.contains(QStringLiteral("Mata Uang Dasar Pajak (IDR)"))) << dollarText.toStdString();
    const Currency dollars = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT = '1202' and "
                                                "TRANSDATE <= '2026-03-13'").arg(DollarCustomer));
    const Currency taxPart = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT = '1201' and "
                                                "TRANSDATE <= '2026-03-13'").arg(DollarCustomer));
    ASSERT_GT(taxPart, Currency());
    EXPECT_TRUE(dollarText.contains(Money(taxPart))) << Money(taxPart).toStdString() << "\n" << dollarText.toStdString();
    EXPECT_TRUE(dollarText.contains(Money(dollars))) << Money(dollars).toStdString() << "\n" << dollarText.toStdString();
    // The statement shows the source number, not the invoice number, of its lines.
    auto r = Report<TNvxReportCustomerStatement>(D(2026, 3, 1), D(2026, 3, 31));
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    EXPECT_FALSE(columns.Items(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("PERSON_STATEMENTSUM.INVOICENO"))).Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(columns.Items(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("PERSON_STATEMENTSUM.SOURCENO"))).Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(r->Definition().Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER").endsWith(QLatin1String(" AND (CUSTOMER.PRINTSTATEMENT = 1)")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The statement's "only with transactions" choice reaches the next run: on, a customer who wants
// statements but has no line and no balance gets none; off, he gets his page; a customer who
// wants no statement gets none either way.
TEST_F(ReceivableListsFiguresTest, TheStatementsOnlyWithTransactionsChoiceChoosesTheCustomersOfTheNextRun)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, PRINTSTATEMENT) values "
                              "(14, 'C14', 0, 'CV Tanpa Transaksi', 1, 1)"));
    auto r = Report<TNvxReportCustomerStatement>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_EQ(r->Definition().Text("TEXTONLYWITHTRANS"), QStringLiteral("Hanya tampilkan Pelanggan yang mempunyai transaksi"));
    QString all = Printed(*r).join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("PT O'Neil 100%_Jaya"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("CV Tanpa Transaksi"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("CV Tanpa Rekening"))) << all.toStdString();
    r->Definition().SetFlag("SHOWONLYWITHTRANS", false);
    all = Printed(*r).join(u'\n');
    r->ClassRef().CreateBare()->PrepareRelatedTables(r->Definition());
    EXPECT_EQ(r->Definition().Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER").toStdString(),
              "AND (CUSTOMER.PERSONTYPE = 0) AND (CUSTOMER.PRINTSTATEMENT = 1)");
    EXPECT_TRUE(all.contains(QLatin1String("CV Tanpa Transaksi"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("CV Tanpa Rekening"))) << all.toStdString();
    r->Definition().SetFlag("SHOWONLYWITHTRANS", true);
    all = Printed(*r).join(u'\n');
    EXPECT_FALSE(all.contains(QLatin1String("CV Tanpa Transaksi"))) << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableListsFiguresTest, TheReceiptDetailPrintsWhatEachReceiptTookOffEachInvoiceWithinItsDates)
{
    // Receipts dated on the first and the last day of the range are in, a day outside is not.
    struct Case {
        TDateTime From, To;
        QStringList In, Out;
    };
    const auto number = [&](int id) { return Rows(QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1").arg(id)).value(0); };
    for (const Case& c : {Case{D(2026, 3, 10), D(2026, 3, 15), {number(PartialReceipt), number(DollarReceipt), number(FullReceipt)}, {number(TaxReceipt)}},
                          Case{D(2026, 3, 11), D(2026, 3, 16), {number(DollarReceipt), number(FullReceipt), number(TaxReceipt)}, {number(PartialReceipt)}}}) {
        auto r = Report<TNvxReportCustomerPaymentDetail>(c.From, c.To);
        const QStringList printed = Printed(*r);
        const QString all = printed.join(u'\n');
        for (const QString& n : c.In) {
            SCOPED_TRACE(n.toStdString());
            ASSERT_FALSE(RowWith(printed, n).isEmpty()) << all.toStdString();
            // Each invoice line: the cash, the discount and all it took off the invoice.
            for (const QString& row : Rows(QStringLiteral("select A.INVOICENO || '|' || P.PAYMENTAMOUNT || '|' || coalesce(P.DISCTAKENAMOUNT, 0) || '|' || "
                                                          "(P.PAYMENTAMOUNT + coalesce(P.DISCTAKENAMOUNT, 0) + coalesce(P.PPH23AMOUNT, 0)) from ARINVPMT P "
                                                          "join ARPMT M on M.PAYMENTID = P.PAYMENTID join ARINV A on A.ARINVOICEID = P.ARINVOICEID "
                                                          "where M.SEQUENCENO = '%1'").arg(n))) {
                // (One invoice paid by two receipts prints a line under each.)
                const QStringList f = row.split(u'|');
                bool found = false;
                for (const QString& printedRow : printed) {
                    const QStringList cells = testsupport::ReportRowCells(printedRow);
                    found = found || (cells.contains(f[0]) && cells.contains(Money(Amount(f[1]))) && cells.contains(Money(Amount(f[2]))) &&
                                      cells.contains(Money(Amount(f[3]))));
                }
                EXPECT_TRUE(found) << row.toStdString() << "\n" << all.toStdString();
            }
        }
        for (const QString& n : c.Out)
            EXPECT_TRUE(RowWith(printed, n).isEmpty()) << n.toStdString() << "\n" << all.toStdString();
    }
    // The partial receipt's discount account, shown, prints the account of its discount.
    EXPECT_EQ(Rows(QStringLiteral("select D.LIST_ACCNO from ARPMTDET(%1) P left join GET_DISCACC_CR(P.INVPMTID) D on 1 = 1").arg(PartialReceipt)),
              QStringList{QStringLiteral("4201")});
    EXPECT_EQ(Sum(QStringLiteral("select TOTALPAID from ARPMTDET(%1)").arg(PartialReceipt)),
              Sum(QStringLiteral("select PAYMENTAMOUNT + DISCTAKENAMOUNT + PPH23AMOUNT from ARINVPMT where PAYMENTID = %1").arg(PartialReceipt)));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A receipt that paid three invoices prints one header with its number, date, cheque and
// customer, the three invoice lines and one footer with their sums of total received, received
// amount and discount; the receipts stand under the currency of their bank account.
TEST_F(ReceivableListsFiguresTest, AReceiptOfThreeInvoicesPrintsOneHeaderTheirLinesAndTheirSums)
{
    const int receipt = SaveReceipt(OddCustomer, D(2026, 3, 25), [&](TdmARPayment& dm) {
        dm.SetChequeNo(QStringLiteral("CHQ-25"));
        dm.TogglePayment(OddInvoice);
        dm.TogglePayment(CashInvoice);
        dm.SetInvoicePayment(OrderInvoice, Amount("900"));
        dm.SetInvoiceDiscounts(OrderInvoice, {{QStringLiteral("4201"), Amount("25"), 0, 0}});
    });
    auto r = Report<TNvxReportCustomerPaymentDetail>(D(2026, 3, 10), D(2026, 3, 25));
    const QStringList printed = Printed(*r);
    const QString all = printed.join(u'\n');
    const QString number = Rows(QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1").arg(receipt)).value(0);
    // The header: number, cheque and customer on one line, once.
    int headers = 0;
    for (const QString& row : printed) {
        const QStringList cells = testsupport::ReportRowCells(row);
        if (cells.contains(number) && cells.contains(QStringLiteral("CHQ-25")) && cells.contains(QStringLiteral("PT O'Neil 100%_Jaya")))
            ++headers;
    }
    EXPECT_EQ(headers, 1) << all.toStdString();
    const QStringList invoices = Rows(QStringLiteral("select INVOICENO from ARPMTDET(%1)").arg(receipt));
    ASSERT_EQ(invoices.size(), 3);
    for (const QString& invoice : invoices)
        EXPECT_EQ(printed.filter(invoice).size(), 1) << invoice.toStdString() << "\n" << all.toStdString();
    const Currency totalPaid = Sum(QStringLiteral("select sum(TOTALPAID) from ARPMTDET(%1)").arg(receipt));
    const Currency received = Sum(QStringLiteral("select sum(PAYMENTAMT) from ARPMTDET(%1)").arg(receipt));
    const Currency discount = Sum(QStringLiteral("select sum(DISCOUNTTOT) from ARPMTDET(%1)").arg(receipt));
    EXPECT_EQ(discount, Amount("25"));
    EXPECT_EQ(received, Sum(QStringLiteral("select sum(PAYMENTAMOUNT) from ARINVPMT where PAYMENTID = %1").arg(receipt)));
    const QStringList footer = RowWith(printed, Money(totalPaid));
    EXPECT_TRUE(footer.contains(Money(received)) && footer.contains(Money(discount))) << footer.join(u'|').toStdString() << "\n" << all.toStdString();
    for (const char* currency : {"IDR", "USD"})
        EXPECT_EQ(printed.filter(QStringLiteral(";%1;").arg(QLatin1String(currency))).size(), 1) << currency << "\n" << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableListsFiguresTest, TheCustomerAndReceiptListsPrintEachCustomersBalanceAndEachReceiptByBankCurrency)
{
    // Every customer, whatever its balance, with its ledger balance at the date; no vendor.
    for (const char* day : {"2026-03-09", "2026-03-31"}) {
        SCOPED_TRACE(day);
        const QString d = QLatin1String(day);
        const TDateTime date = D(2026, 3, d.mid(8, 2).toInt());
        auto r = Report<TNvxReportCustomerList>(date, date);
        const QStringList printed = Printed(*r);
        const QString all = printed.join(u'\n');
        std::map<QString, Currency> perCurrency;
        for (const QString& row : Rows(QStringLiteral("select P.PERSONNO || '|' || K.CURRENCYNAME || '|' || coalesce((select sum(iif(G.CURRENCYID = "
                                                      "P.CURRENCYID, H.PRIMEAMOUNT, 0)) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT "
                                                      "where H.PERSONID = P.ID and G.ACCOUNTTYPE in (8, 13) and H.TRANSDATE <= '%1'), 0) from PERSONDATA P "
                                                      "join CURRENCY K on K.CURRENCYID = P.CURRENCYID where P.PERSONTYPE = 0").arg(d))) {
            const QStringList f = row.split(u'|');
            const QStringList line = RowWith(printed, f[0]);
            ASSERT_FALSE(line.isEmpty()) << f[0].toStdString() << "\n" << all.toStdString();
            EXPECT_TRUE(line.contains(Money(Amount(f[2])))) << Money(Amount(f[2])).toStdString() << ": " << line.join(u'|').toStdString();
            perCurrency[f[1]] += Amount(f[2]);
        }
        for (const auto& [currency, total] : perCurrency)
            EXPECT_TRUE(all.contains(Money(total))) << currency.toStdString() << " " << Money(total).toStdString() << "\n" << all.toStdString();
        for (const char* vendor : {"P20", "P21"})
            EXPECT_TRUE(RowWith(printed, QLatin1String(vendor)).isEmpty()) << vendor;
    }
    // The receipts of the dates, one block per bank currency with its cheque total.
    auto r = Report<TNvxReportCustomerReceiptList>(D(2026, 3, 10), D(2026, 3, 15));
    const QStringList printed = Printed(*r);
    const QString all = printed.join(u'\n');
    for (const QString& row : Rows(QStringLiteral("select SEQUENCENO || '|' || CHEQUEAMOUNT || '|' || iif(PAYMENTDATE between '2026-03-10' and "
                                                  "'2026-03-15', 1, 0) from ARPMT"))) {
        const QStringList f = row.split(u'|');
        const QStringList line = RowWith(printed, f[0]);
        if (f[2] == QLatin1String("0")) {
            EXPECT_TRUE(line.isEmpty()) << f[0].toStdString();
            continue;
        }
        ASSERT_FALSE(line.isEmpty()) << f[0].toStdString() << "\n" << all.toStdString();
        EXPECT_TRUE(line.contains(Money(Amount(f[1])))) << line.join(u'|').toStdString();
    }
    for (const QString& row : Rows(QStringLiteral("select sum(M.CHEQUEAMOUNT) from ARPMT M join GLACCNT G on G.GLACCOUNT = M.BANKACCOUNT where "
                                                  "M.PAYMENTDATE between '2026-03-10' and '2026-03-15' group by G.CURRENCYID")))
        EXPECT_TRUE(all.contains(Money(Amount(row)))) << row.toStdString() << "\n" << all.toStdString();
    // The customer's balance of the receipt list's end date is offered beside each receipt.
    EXPECT_EQ(Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE_RPT(%1, '2026-03-01', '2026-03-31')").arg(HomeCustomer)),
              Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(HomeCustomer)));
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME, LASTNAME, JOBTITLE) values (10, 1, 'Rina', 'Sari', 'Keuangan')"));
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME, LASTNAME) values (10, 2, 'Andi', 'O''Hara')"));
    EXPECT_EQ(Rows(QStringLiteral("select CONTACTS from GET_OTHER_CONTACTS(10)")), QStringList{QStringLiteral("Rina Sari (Keuangan), Andi O'Hara")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
namespace {

// The footer of each currency of the customer statement reads whole in Indonesian: its five
// captions ("Total Penambahan", "Total Pengurangan", ...) each on one line as wide as its words,
// not cut to "Total" and "Total" by the width of the column above them.
TEST_F(ReceivableListsFiguresTest, TheStatementsFooterCaptionsReadWhole)
{
    const QStringList captions{QStringLiteral("Saldo Awal"), QStringLiteral("Total Penambahan"), QStringLiteral("Total Pengurangan"),
                               QStringLiteral("Perubahan Bersih"), QStringLiteral("Saldo Akhir")};
    auto r = Report<TNvxReportCustomerStatement>(D(2026, 3, 1), D(2026, 3, 31));
    Printed(*r);
    QStringList found;
    for (const TfrxPreparedPage& page : LastReport->PreparedPages().Pages())
        for (const TfrxPreparedItem& item : page.Items) {
            if (item.Kind != TfrxItemKind::Text || !captions.contains(item.Text))
                continue;
            found << item.Text;
            QFont font(item.Style->Font.Family);
            font.setPixelSize(std::max(1, int(std::lround(item.Style->Font.Size * 96.0 / 72.0))));
            font.setBold(item.Style->Font.Bold);
            const double needed = QFontMetricsF(font).horizontalAdvance(item.Text) + 2 * frxMmToPixels(item.Style->GapX);
            EXPECT_GE(frxMmToPixels(item.Bounds.width()) + 0.5, needed) << item.Text.toStdString() << " is cut";
        }
    for (const QString& c : captions)
        EXPECT_TRUE(found.contains(c)) << c.toStdString() << " is not printed";
}


// The statement's lines describe each invoice and receipt in the words the program spoke when it
// was posted: the company's documents in Indonesian, and a receipt posted while the program
// spoke English keeps its English words after the switch back.
TEST_F(ReceivableListsFiguresTest, TheStatementDescribesEachDocumentInTheLanguageItWasPostedIn)
{
    Indonesian.reset();
    const int english = SaveReceipt(HomeCustomer, D(2026, 3, 21), [&](TdmARPayment& dm) { dm.TogglePayment(LateInvoice); });
    Indonesian = std::make_unique<testsupport::ScopedIndonesianMessages>();
    auto r = Report<TNvxReportCustomerStatement>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList page = CustomerPage(Printed(*r), HomeCustomer);
    const QString all = page.join(u'\n');
    const QString receiptOf = QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1");
    const QString englishNo = Rows(receiptOf.arg(english)).value(0);
    struct Line {
        QString Number, Description;
    };
    std::vector<Line> expected;
    for (const QString& no : Rows(QStringLiteral("select INVOICENO from ARINV where CUSTOMERID = %1 and coalesce(DELIVERYORDER, 0) = 0 "
                                                 "and INVOICEDATE between '2026-03-01' and '2026-03-31'").arg(HomeCustomer)))
        expected.push_back({no, QStringLiteral("Faktur Penjualan : ") + no});
    for (const QString& no : Rows(QStringLiteral("select SEQUENCENO from ARPMT where BILLTOID = %1 and PAYMENTID <> %2 and "
                                                 "PAYMENTDATE between '2026-03-01' and '2026-03-31'").arg(HomeCustomer).arg(english)))
        expected.push_back({no, QStringLiteral("Penerimaan Penjualan : ") + no});
    expected.push_back({englishNo, QStringLiteral("Sales Receipt : ") + englishNo});
    ASSERT_GE(expected.size(), 5u);
    for (const Line& l : expected) {
        const QStringList row = RowWith(page, l.Number);
        EXPECT_TRUE(row.contains(l.Description)) << l.Description.toStdString() << ": " << row.join(u'|').toStdString() << "\n"
                                                 << all.toStdString();
    }
    // Nothing else of the page is in English.
    EXPECT_EQ(all.count(QLatin1String("Sales")), 1) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Invoice"))) << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
