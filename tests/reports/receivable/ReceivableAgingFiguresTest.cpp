// The receivables aging over a company made through the sales data modules: what each invoice
// owed at a date and in which age bucket, the aging per customer (a rupiah customer's total is
// its receivable balance in GLHIST, a dollar customer's dollars and rupiah tax part are its
// balances on the dollar and the rupiah receivable), each against plain SQL over the invoices,
// receipts and returns; the bucket titles follow the range at every run.
#include "ReceivableAgingFixture.h"

#include "reports/receivable/ReceivableAgingReports.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <map>

using namespace receivableagingtest;

namespace {

class ReceivableAgingFiguresTest : public ReceivableAgingTest {
protected:
    struct Owed {
        int Customer = 0;
        Currency Owing, OwingDC;
        int Bucket = 0;
    };
    // What each sales invoice dated up to the day owed on it, from the invoices, the down
    // payments they used, the receipts that reached the ledger by then and the returns (without tax here); for a customer of
    // another currency the tax part, kept in rupiah on the invoice, apart. The bucket by the days
    // past due (basis 0) or since the invoice (1): 0 not yet, 1 .. 5 for each range of days.
    std::map<int, Owed> OwedAt(const QString& day, int range, int basis)
    {
        const QString d = QStringLiteral("cast('%1' as date)").arg(day);
        const QString home = QStringLiteral("P.CURRENCYID = (select DEFAULTCURRENCYID from COMPANY)");
        const QString tax = QStringLiteral("(coalesce(A.TAX1AMOUNT, 0) + coalesce(A.TAX2AMOUNT, 0))");
        const QString paid = QStringLiteral("coalesce((select sum(D.PAYMENTAMOUNT + coalesce(D.DISCTAKENAMOUNT, 0) + coalesce(D.PPH23AMOUNT, 0)) "
                                            "from ARINVPMT D join ARPMT M on M.PAYMENTID = D.PAYMENTID where D.ARINVOICEID = A.ARINVOICEID "
                                            "and coalesce(M.FISCALPMT, 0) = %2 and M.CHEQUEDATE <= %1), 0)")
                                 .arg(d);
        const QString returned = QStringLiteral("coalesce((select sum(R.INVOICEAMOUNT) from ARREFUND R where R.ARINVOICEID = A.ARINVOICEID and "
                                                "R.INVOICEDATE <= %1), 0)")
                                     .arg(d);
        // The down payments an invoice used come off it when it is saved (a rupiah customer's here,
        // their tax in them).
        const QString usedDP = QStringLiteral("coalesce((select sum(U.BRUTOUNITPRICE) from ARDPDET U where U.ARINVOICEID = A.ARINVOICEID), 0)");
        const QStringList rows = Rows(QStringLiteral(
            "select A.ARINVOICEID || '|' || A.CUSTOMERID || '|' || cast(A.INVOICEAMOUNT - iif(%2, 0, %3 / A.FISCALRATE) - %4 - %5 - %7 as "
            "numeric(18, 4)) || '|' || iif(%2, 0, %3 - %6) || '|' || (%1 - (A.INVOICEDATE + coalesce(T.NETDAYS, 0))) || '|' || (%1 - A.INVOICEDATE) "
            "from ARINV A join PERSONDATA P on P.ID = A.CUSTOMERID left join TERMOPMT T on T.TERMID = A.TERMSID "
            "where A.DELIVERYORDER = 0 and A.INVOICEDATE <= %1")
                                         .arg(d, home, tax, paid.arg(0), returned, paid.arg(1), usedDP));
        std::map<int, Owed> owed;
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            Owed o{f[1].toInt(), Amount(f[2]), Amount(f[3]), 0};
            if (o.Owing == Currency() && o.OwingDC == Currency())
                continue;
            const int age = basis == 0 ? f[4].toInt() : f[5].toInt();
            o.Bucket = age <= 0 ? 0 : std::min(5, (age - 1) / range + 1);
            owed[f[0].toInt()] = o;
        }
        return owed;
    }
    // A customer's balance on one receivable account (or on all of them) up to the day: in the
    // account's currency or in rupiah.
    // Journal vouchers (and the period end's revaluation) move the ledger only: they are left out.
    Currency LedgerBalance(int customer, const QString& day, const QString& account = QString(), bool prime = false)
    {
        const QString which = (account.isEmpty() ? QStringLiteral("G.ACCOUNTTYPE = 8") : QStringLiteral("G.GLACCOUNT = '%1'").arg(account)) +
                              QStringLiteral(" and H.SOURCE <> 'GL'");
        return Amount(Rows(QStringLiteral("select sum(H.%1) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where H.PERSONID = %2 "
                                          "and %3 and H.TRANSDATE <= '%4'")
                               .arg(QLatin1String(prime ? "PRIMEAMOUNT" : "BASEAMOUNT"))
                               .arg(customer)
                               .arg(which, day))
                          .value(0));
    }
    static TDateTime Day(const char* iso) { return TDateTime::FromQDate(QDate::fromString(QLatin1String(iso), Qt::ISODate)); }
    template <class T>
    std::unique_ptr<TNvxReport> AgingReport(const char* day, int range, int basis)
    {
        auto r = Report<T>(Day(day), Day(day));
        r->Definition().SetInteger("AGINGRANGE", range);
        r->Definition().SetInteger("AGINGTYPE", basis);
        return r;
    }
    QString InvoiceNo(int id) { return Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id)).value(0); }
};

TEST_F(ReceivableAgingFiguresTest, TheOwingAtADateAnswersForEveryInvoiceAsItsReceiptsAndReturnsLeftIt)
{
    for (const char* day : {"2025-12-31", "2026-01-04", "2026-01-31", "2026-02-01", "2026-02-24", "2026-02-25", "2026-03-04", "2026-03-31"}) {
        SCOPED_TRACE(day);
        const std::map<int, Owed> expected = OwedAt(QLatin1String(day), 30, 0);
        for (const QString& id : Rows(QStringLiteral("select ARINVOICEID from ARINV"))) {
            const QStringList rows = Rows(QStringLiteral("select ARINVOICEID, OWING, OWINGDC from OWING_SI('%1', %2)").arg(QLatin1String(day), id));
            ASSERT_EQ(rows.size(), 1) << "invoice " << id.toStdString() << " answers once";
            const QStringList f = rows[0].split(u':');
            const auto e = expected.find(id.toInt());
            EXPECT_EQ(Amount(f[1]), e == expected.end() ? Currency() : e->second.Owing) << rows[0].toStdString();
            EXPECT_EQ(Amount(f[2]), e == expected.end() ? Currency() : e->second.OwingDC) << rows[0].toStdString();
        }
    }
    // Today each invoice owes what its own row holds.
    for (const QString& row : Rows(QStringLiteral("select A.OWING - O.OWING, A.OWINGDC - O.OWINGDC from ARINV A, OWING_SI('2026-12-31', A.ARINVOICEID) O")))
        EXPECT_EQ(row, QStringLiteral("0:0"));
}

TEST_F(ReceivableAgingFiguresTest, TheAgingDetailAgesEachInvoiceAsTheSalesTablesHoldIt)
{
    struct Case {
        const char* Day;
        int Range, Basis;
    };
    for (const Case& c : {Case{"2026-01-31", 30, 0}, Case{"2026-02-20", 30, 0}, Case{"2026-02-28", 15, 1}, Case{"2026-03-31", 10, 0},
                          Case{"2026-03-31", 1, 1}, Case{"2026-04-30", 20, 0}}) {
        SCOPED_TRACE(std::string(c.Day) + " range " + std::to_string(c.Range) + " basis " + std::to_string(c.Basis));
        const std::map<int, Owed> expected = OwedAt(QLatin1String(c.Day), c.Range, c.Basis);
        ASSERT_FALSE(expected.empty());
        // The procedure, row by row.
        const QStringList rows = Rows(QStringLiteral("select ARINVOICEID, CUSTOMERID, OWING, OWINGDC, NOTYET, OWING1, OWING2, OWING3, OWING4, "
                                                     "OWING5, TAXNOTYET, TAXOWING1, TAXOWING2, TAXOWING3, TAXOWING4, TAXOWING5 from "
                                                     "AR_AGINGPAYDET('%1', %2, %3)")
                                          .arg(QLatin1String(c.Day))
                                          .arg(c.Range)
                                          .arg(c.Basis));
        ASSERT_EQ(rows.size(), int(expected.size())) << rows.join(u'\n').toStdString();
        for (const QString& row : rows) {
            const QStringList f = row.split(u':');
            const auto e = expected.find(f[0].toInt());
            ASSERT_NE(e, expected.end()) << row.toStdString();
            EXPECT_EQ(f[1].toInt(), e->second.Customer);
            EXPECT_EQ(Amount(f[2]), e->second.Owing) << row.toStdString();
            EXPECT_EQ(Amount(f[3]), e->second.OwingDC) << row.toStdString();
            for (int b = 0; b <= 5; ++b) {
                EXPECT_EQ(Amount(f[4 + b]), b == e->second.Bucket ? e->second.Owing : Currency()) << row.toStdString() << " bucket " << b;
                EXPECT_EQ(Amount(f[10 + b]), b == e->second.Bucket ? e->second.OwingDC : Currency()) << row.toStdString() << " bucket " << b;
            }
        }
        // The printed detail: one line per invoice with its owing, the buckets titled by the range.
        auto r = AgingReport<TNvxReportARAgingDet>(c.Day, c.Range, c.Basis);
        const QStringList printed = Printed(*r);
        for (const auto& [id, o] : expected) {
            const QStringList line = RowWith(printed, InvoiceNo(id));
            ASSERT_FALSE(line.isEmpty()) << InvoiceNo(id).toStdString() << "\n" << printed.join(u'\n').toStdString();
            EXPECT_TRUE(line.join(u'|').contains(Money(o.Owing))) << line.join(u'|').toStdString();
        }
        const QString all = printed.join(u'\n');
        // The home-currency part prints under the amount of the dollar invoice.
        for (const auto& [id, o] : expected)
            if (o.OwingDC != Currency())
                EXPECT_TRUE(all.contains(QStringLiteral("+ ") + Money(o.OwingDC))) << all.toStdString();
        const int R = c.Range;
        for (const QString& title : {QStringLiteral("1-%1").arg(R), QStringLiteral("%1-%2").arg(R + 1).arg(2 * R),
                                     QStringLiteral("%1-%2").arg(3 * R + 1).arg(4 * R), QStringLiteral(">%1").arg(4 * R)})
            EXPECT_TRUE(all.contains(title)) << title.toStdString() << "\n" << all.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(ReceivableAgingFiguresTest, TheAgingSummaryTotalsEachCustomerAndItsHomeCurrencyTotalIsTheReceivableBalance)
{
    for (const char* day : {"2026-01-31", "2026-02-20", "2026-03-31"}) {
        SCOPED_TRACE(day);
        const QString d = QLatin1String(day);
        std::map<int, std::pair<Currency, Currency>> perCustomer;
        for (const auto& [id, o] : OwedAt(d, 30, 0)) {
            perCustomer[o.Customer].first += o.Owing;
            perCustomer[o.Customer].second += o.OwingDC;
        }
        const QStringList rows = Rows(QStringLiteral("select CUSTOMERID, OWINGP, OWINGDCP, NOTYET + OWING1 + OWING2 + OWING3 + OWING4 + OWING5, "
                                                     "TAXNOTYET + TAXOWING1 + TAXOWING2 + TAXOWING3 + TAXOWING4 + TAXOWING5 from "
                                                     "AR_AGINGPAYMENT('%1', 30, 0)")
                                          .arg(d));
        ASSERT_EQ(rows.size(), int(perCustomer.size())) << rows.join(u'\n').toStdString();
        Currency homeAging;
        for (const QString& row : rows) {
            const QStringList f = row.split(u':');
            const int customer = f[0].toInt();
            EXPECT_EQ(Amount(f[1]), perCustomer[customer].first) << row.toStdString();
            EXPECT_EQ(Amount(f[2]), perCustomer[customer].second) << row.toStdString();
            EXPECT_EQ(Amount(f[3]), Amount(f[1])) << "the buckets add up to the total";
            EXPECT_EQ(Amount(f[4]), Amount(f[2])) << "the tax buckets add up to the tax total";
            if (customer == DollarCustomer) {
                // Its dollars on the dollar receivable, the tax part on the rupiah one.
                EXPECT_EQ(Amount(f[1]), LedgerBalance(customer, d, QStringLiteral("1202"), true));
                EXPECT_EQ(Amount(f[2]), LedgerBalance(customer, d, QStringLiteral("1201")));
                homeAging += Amount(f[2]);
            } else {
                EXPECT_EQ(Amount(f[1]), LedgerBalance(customer, d)) << customer;
                homeAging += Amount(f[1]);
            }
        }
        // The rupiah aging is the rupiah receivable account's balance.
        EXPECT_EQ(homeAging, Amount(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1201' and TRANSDATE <= '%1'")
                                             .arg(d))
                                        .value(0)));
    }
    // Printed: one line per customer with its total; the dollar customer's cells and group
    // totals carry the rupiah tax part on a second line, the rupiah customers' none.
    auto r = AgingReport<TNvxReportARAgingSummary>("2026-03-31", 30, 0);
    const QStringList printed = Printed(*r);
    const QString all = printed.join(u'\n');
    Currency home, dollars, tax;
    for (const auto& [id, o] : OwedAt(QStringLiteral("2026-03-31"), 30, 0))
        (o.Customer == DollarCustomer ? dollars : home) += o.Owing, tax += o.OwingDC;
    const QStringList dollar = RowWith(printed, QStringLiteral("Overseas Buyer"));
    ASSERT_FALSE(dollar.isEmpty()) << all.toStdString();
    EXPECT_TRUE(dollar.join(u'|').contains(Money(dollars))) << dollar.join(u'|').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("+ ") + Money(tax))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("+") + Money(tax))) << "the tax footer line\n" << all.toStdString();
    EXPECT_TRUE(all.contains(Money(home))) << "the rupiah group's total " << Money(home).toStdString() << "\n" << all.toStdString();
    const QStringList odd = RowWith(printed, QStringLiteral("CV O'Neil 100%_Jaya"));
    ASSERT_FALSE(odd.isEmpty()) << all.toStdString();
    EXPECT_FALSE(odd.join(u'|').contains(QLatin1Char('+'))) << odd.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The range and basis travel to the procedure and to the titles at every run, whatever the
// definition held when it was built; a range below one day is refused before the run.
TEST_F(ReceivableAgingFiguresTest, EveryRunTakesTheRangeAndBasisOfTheDefinitionAndRefusesARangeBelowOneDay)
{
    for (const bool summary : {true, false}) {
        auto r = summary ? AgingReport<TNvxReportARAgingSummary>("2026-03-31", 30, 0) : AgingReport<TNvxReportARAgingDet>("2026-03-31", 30, 0);
        const QString table = QLatin1String(summary ? "AR_AGINGPAYMENT" : "AR_AGINGPAYDET");
        SCOPED_TRACE(table.toStdString());
        const TRptNode root = r->Definition();
        root.SetInteger("AGINGRANGE", 15);
        root.SetInteger("AGINGTYPE", 1);
        r->ClassRef().CreateBare()->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE")[0].Text("JOINFIELDS"), QStringLiteral("(PARAMDATE1, 15, 1)"));
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        const auto title = [&](const QString& column) { return columns[TNvxReport::IndexOfUsedColumn(root, table + QLatin1Char('.') + column)].Text("TITLE"); };
        const QStringList expected{QStringLiteral("1-15"), QStringLiteral("16-30"), QStringLiteral("31-45"), QStringLiteral("46-60"), QStringLiteral(">60")};
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(title(QStringLiteral("OWING%1").arg(k)), expected[k - 1]);
            EXPECT_EQ(title(QStringLiteral("TAXOWING%1").arg(k)), QStringLiteral("Pajak ") + expected[k - 1]);
        }
        const int used = columns.Count();
        r->ClassRef().CreateBare()->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("USEDCOLUMNS").List("COLUMN").Count(), used) << "a second run adds nothing";
        EXPECT_FALSE(root.Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
        for (int range : {0, -5}) {
            root.SetInteger("AGINGRANGE", range);
            try {
                r->ClassRef().CreateBare()->PrepareRelatedTables(root);
                ADD_FAILURE() << range << " was taken";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Rentang umur minimal satu hari.")) << range;
            }
        }
    }
}

// A new installation's definition takes the company's aging preferences: its range and, with
// aging from the due date on, basis 0.
TEST_F(ReceivableAgingFiguresTest, ANewDefinitionTakesTheCompanysAgingRangeAndBasis)
{
    auto r = Report<TNvxReportARAgingSummary>(D(2026, 3, 31), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    const QString join = root.Child("RELATEDTABLES").List("TABLE")[0].Text("JOINFIELDS");
    EXPECT_EQ(join, QStringLiteral("(PARAMDATE1, %1, %2)").arg(root.Integer("AGINGRANGE")).arg(root.Integer("AGINGTYPE")));
    EXPECT_GE(root.Integer("AGINGRANGE"), 1);
    EXPECT_TRUE(root.Flag("OPTIONAGINGRANGE"));
    EXPECT_TRUE(root.Flag("OPTIONAGINGTYPE"));
}

} // namespace
