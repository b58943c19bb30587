// The payables reports over a company made through the purchase data modules: what each invoice
// owed at a date and in which age bucket, the aging per vendor (for the rupiah vendors the
// payable account's balance in GLHIST), the vendor statement's opening, increases, decreases
// and ending balance, the outstanding invoices and the payments with their discounts, each
// against plain SQL over the purchase tables and GLHIST.
#include "PayablesReportsFixture.h"

#include "purchase/APChequeDM.h"
#include "reports/purchase/PayablesReports.h"
#include "reports/purchase/PurchaseListReports.h"
#include "report/Report.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace purchasereporttest;

namespace {

// The helpers rebuild the expected figures from the purchase tables and GLHIST, and the tests hold
// them against two things: what the stored procedures return and what the finished report prints.
// The database, the reports and the printing come from the base fixture.
class PayablesFiguresTest : public PayablesReportsTest {
protected:

    // Owing is in the vendor's own currency and OwingDC is the rupiah tax part kept beside it. For
    // a vendor in the company's currency the tax stays inside Owing and OwingDC is zero.
    struct Owed {
        int Vendor = 0;
        Currency Owing, OwingDC;
        int Bucket = 0;
    };
    // What each posted invoice dated up to the day owed on it, from the invoices, their payments
    // and their returns (the taxes are exclusive here); the bucket by the days past due (basis
    // 0) or since the invoice (1): 0 not yet, 1 .. 5 for each range of days.
    std::map<int, Owed> OwedAt(const QString& day, int range, int basis)
    {
        // The cast makes the day a real date, so that subtracting an invoice date from it in the
        // query gives a number of days.
        const QString d = QStringLiteral("cast('%1' as date)").arg(day);
        // The %1 stands for a table alias and is filled later, with A for the invoice and R for
        // its returns. Either tax may be null, and without the coalesce one missing tax would turn
        // the whole sum null.
        const QString taxOf = QStringLiteral("(coalesce(%1.TAX1AMOUNT, 0) + coalesce(%1.TAX2AMOUNT, 0))");
        // True for a vendor who trades in the company's default currency. It decides in the
        // queries below whether tax is counted with the amount or apart from it.
        const QString home = QStringLiteral("V.CURRENCYID = (select DEFAULTCURRENCYID from COMPANY)");
        // Discount and withheld PPH23 settle an invoice just as cash does: 900 paid with 80
        // discount and 20 withheld take 1000 off it. A payment counts from its PAYMENTDATE, and an
        // invoice without payments gets 0 instead of null.
        const QString paid = QStringLiteral("coalesce((select sum(C.PAYMENTAMOUNT + coalesce(C.DISCOUNT, 0) + coalesce(C.PPH23AMOUNT, 0)) "
                                            "from APINVCHQ C join APCHEQ Q on Q.CHEQUEID = C.CHEQUEID where C.APINVOICEID = A.APINVOICEID "
                                            "and Q.PAYMENTDATE <= %1), 0)").arg(d);
        // A return's INVOICEAMOUNT is taken without its tax, so for a home currency vendor the tax
        // is added here. For a foreign vendor it is left out and comes off the tax part through
        // returnedTax.
        const QString returned = QStringLiteral("coalesce((select sum(R.INVOICEAMOUNT + iif(%2, %3, 0)) from APRETURN R where "
                                                "R.APINVOICEID = A.APINVOICEID and R.INVOICEDATE <= %1), 0)")
                                     .arg(d, home, taxOf.arg(QLatin1String("R")));
        const QString returnedTax = QStringLiteral("coalesce((select sum(%2) from APRETURN R where R.APINVOICEID = A.APINVOICEID and "
                                                   "R.INVOICEDATE <= %1), 0)")
                                        .arg(d, taxOf.arg(QLatin1String("R")));
        // A foreign vendor's INVOICEAMOUNT includes the tax in his currency while the tax columns
        // are in rupiah, so the tax is divided by FISCALRATE and taken out. With 110 dollars,
        // 150000 rupiah of tax and a rate of 15000, 100 dollars are owed as Owing and 150000
        // rupiah as OwingDC. An invoice without terms is due on its own date; the coalesce matters
        // because one null would make the whole joined string null.
        const QStringList rows = Rows(QStringLiteral(
            "select A.APINVOICEID || '|' || A.VENDORID || '|' || cast(A.INVOICEAMOUNT - iif(%2, 0, %3 / A.FISCALRATE) - %4 - %5 as "
            "numeric(18, 4)) || '|' || iif(%2, 0, %3 - %6) || '|' || (%1 - (A.INVOICEDATE + coalesce(T.NETDAYS, 0))) || '|' || (%1 - A.INVOICEDATE) "
            "from APINV A join PERSONDATA V on V.ID = A.VENDORID left join TERMOPMT T on T.TERMID = A.TERMSID "
            "where A.POSTED = 1 and A.INVOICEDATE <= %1")
                                         .arg(d, home, taxOf.arg(QLatin1String("A")), paid, returned, returnedTax));
        std::map<int, Owed> owed;
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            // The fields are in the order of the select: invoice, vendor, owing, tax part, days
            // past due, days since the invoice.
            Owed o{f[1].toInt(), Amount(f[2]), Amount(f[3]), 0};
            // Settled invoices are left out, so a missing id means nothing is owed at the day.
            // Both parts must be zero, because a foreign invoice can have its dollars settled and
            // still owe rupiah tax.
            if (o.Owing == Currency() && o.OwingDC == Currency())
                continue;
            const int age = basis == 0 ? f[4].toInt() : f[5].toInt();
            // An invoice due on the day itself has age 0 and is not yet owing. With a range of 30,
            // age 30 gives 29 / 30 + 1 = 1, age 31 gives 2, age 120 gives 4, and everything from
            // 121 on is held at 5. The range must be at least 1, since it is the divisor.
            o.Bucket = age <= 0 ? 0 : std::min(5, (age - 1) / range + 1);
            owed[f[0].toInt()] = o;
        }
        return owed;
    }
    // A vendor's balance on the accounts of one type (13 payable) up to the day, in rupiah.
    Currency LedgerBalance(int vendor, const QString& day, const char* types = "13")
    {
        // Credits are negative in GLHIST, so the sum is negated to make a debt positive. The types
        // text goes into the IN list as it is, so it may name several types separated by commas.
        // The vendor is filled in first, which leaves %2 and %3 for the second call.
        return Amount(Rows(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where "
                                          "H.PERSONID = %1 and G.ACCOUNTTYPE in (%2) and H.TRANSDATE <= '%3'")
                               .arg(vendor)
                               .arg(QLatin1String(types), day))
                          .value(0));
    }
    // The printed rows of one vendor's page of the statement (each vendor starts a page).
    QStringList VendorPage(const QStringList& printed, int vendor)
    {
        // The page is recognised by the vendor's name, so two vendors of the same name would both
        // be collected.
        const QString name = Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(vendor)).value(0);
        QStringList page;
        bool in = false;
        for (const QString& row : printed) {
            // The report title closes whatever page was being collected, and this test comes
            // before the name test so that a new page starts closed. The title row and the rows
            // down to the vendor's name are therefore not part of the result, and a vendor who is
            // not printed gives an empty list.
            if (row.startsWith(QLatin1String("Rekening Koran Pemasok")))
                in = false;
            if (testsupport::ReportRowCells(row).contains(name) && row.contains(QLatin1String(":")))
                in = true;
            if (in)
                page << row;
        }
        return page;
    }
    // Builds an aging report as at one day, which serves as both ends of the period. The range and
    // the basis are written into the report's definition, so they must be set before the run or
    // the preparation reads it.
    template <class T>
    std::unique_ptr<TNvxReport> AgingReport(TDateTime day, int range, int basis)
    {
        auto r = Report<T>(day, day);
        r->Definition().SetInteger("AGINGRANGE", range);
        r->Definition().SetInteger("AGINGTYPE", basis);
        return r;
    }
};

// Each case is checked twice against the same expected map, first in the rows of AP_AGINGPAYDET
// and then in the printed lines, so a failure shows whether the figures or the layout went wrong.
TEST_F(PayablesFiguresTest, TheAgingDetailAgesEachInvoiceAsThePurchaseTablesHoldIt)
{
    struct Case {
        const char* Day;
        int Range, Basis;
    };
    // The cases vary the day, the width of the buckets and the basis. With a range of one day each
    // day has its own bucket: an invoice three days old falls in bucket 3, and one of five days or
    // more in bucket 5.
    for (const Case& c : {Case{"2026-03-12", 30, 0}, Case{"2026-04-20", 30, 0}, Case{"2026-04-20", 15, 1}, Case{"2026-06-30", 10, 0},
                          Case{"2026-03-10", 1, 1}}) {
        SCOPED_TRACE(std::string(c.Day) + " range " + std::to_string(c.Range) + " basis " + std::to_string(c.Basis));
        const std::map<int, Owed> expected = OwedAt(QLatin1String(c.Day), c.Range, c.Basis);
        // With nothing owed the loops below would compare nothing and the test would pass without
        // proving anything.
        ASSERT_FALSE(expected.empty());
        // The procedure, row by row.
        const QStringList rows = Rows(QStringLiteral("select APINVOICEID, VENDORID, OWING, OWINGDC, NOTYET, OWING1, OWING2, OWING3, OWING4, "
                                                     "OWING5, TAXNOTYET, TAXOWING1, TAXOWING2, TAXOWING3, TAXOWING4, TAXOWING5 from "
                                                     "AP_AGINGPAYDET('%1', %2, %3)")
                                          .arg(QLatin1String(c.Day))
                                          .arg(c.Range)
                                          .arg(c.Basis));
        // The loop starts from the procedure's rows, so an invoice the procedure leaves out would
        // go unnoticed there; the count catches it.
        ASSERT_EQ(rows.size(), int(expected.size())) << rows.join(u'\n').toStdString();
        for (const QString& row : rows) {
            // Rows hands back the columns of a record joined by colons, unlike OwedAt's query,
            // which joins its own fields with bars.
            const QStringList f = row.split(u':');
            const auto e = expected.find(f[0].toInt());
            // This must stop the test, because the checks below read through the iterator.
            ASSERT_NE(e, expected.end()) << row.toStdString();
            EXPECT_EQ(f[1].toInt(), e->second.Vendor);
            EXPECT_EQ(Amount(f[2]), e->second.Owing) << row.toStdString();
            EXPECT_EQ(Amount(f[3]), e->second.OwingDC) << row.toStdString();
            // Fields 4 to 9 are the amounts from not yet due to the fifth range, and fields 10 to
            // 15 are the tax parts in the same order. Each bucket is compared, so an amount must
            // stand in its own bucket and the other five must be zero.
            for (int b = 0; b <= 5; ++b) {
                EXPECT_EQ(Amount(f[4 + b]), b == e->second.Bucket ? e->second.Owing : Currency()) << row.toStdString() << " bucket " << b;
                EXPECT_EQ(Amount(f[10 + b]), b == e->second.Bucket ? e->second.OwingDC : Currency()) << row.toStdString() << " bucket " << b;
            }
        }
        // The printed detail: one line per invoice with its owing, the buckets titled by the range.
        auto r = AgingReport<TNvxReportAPAgingDet>(EncodeDate(QString::fromLatin1(c.Day).left(4).toInt(), QString::fromLatin1(c.Day).mid(5, 2).toInt(),
                                                              QString::fromLatin1(c.Day).mid(8, 2).toInt()),
                                                   c.Range, c.Basis);
        const QStringList printed = Printed(*r);
        for (const auto& [id, o] : expected) {
            const QString number = Rows(QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(id)).value(0);
            const QStringList line = RowWith(printed, number);
            ASSERT_FALSE(line.isEmpty()) << number.toStdString() << "\n" << printed.join(u'\n').toStdString();
            // The cells are joined first so that the amount is also found where it shares a cell
            // with other text.
            EXPECT_TRUE(line.join(u'|').contains(Money(o.Owing))) << line.join(u'|').toStdString();
        }
        const QString all = printed.join(u'\n');
        const int R = c.Range;
        // For a range of 30 the titles looked for are 1-30, 31-60, 91-120 and >120, which shows
        // that they follow the chosen range and are not fixed.
        for (const QString& title : {QStringLiteral("1-%1").arg(R), QStringLiteral("%1-%2").arg(R + 1).arg(2 * R),
                                     QStringLiteral("%1-%2").arg(3 * R + 1).arg(4 * R), QStringLiteral(">%1").arg(4 * R)})
            EXPECT_TRUE(all.contains(title)) << title.toStdString() << "\n" << all.toStdString();
    }
}

// The expected totals are the invoices of OwedAt added up per vendor. They are held against
// AP_AGINGPAYMENT, then against the ledger, and for the end of March against the printed summary.
TEST_F(PayablesFiguresTest, TheAgingSummaryTotalsEachVendorAndARupiahVendorsTotalIsItsPayableBalance)
{
    for (const char* day : {"2026-03-12", "2026-03-31"}) {
        SCOPED_TRACE(day);
        // By vendor, the owing in his currency first and the rupiah tax part second.
        std::map<int, std::pair<Currency, Currency>> perVendor;
        for (const auto& [id, o] : OwedAt(QLatin1String(day), 30, 0)) {
            perVendor[o.Vendor].first += o.Owing;
            perVendor[o.Vendor].second += o.OwingDC;
        }
        // The last column adds the six buckets in the query itself, so the check below can compare
        // them with the total of the same row.
        const QStringList rows = Rows(QStringLiteral("select VENDORID, OWINGP, OWINGDCP, NOTYET + OWING1 + OWING2 + OWING3 + OWING4 + OWING5 from "
                                                     "AP_AGINGPAYMENT('%1', 30, 0)")
                                          .arg(QLatin1String(day)));
        ASSERT_EQ(rows.size(), int(perVendor.size())) << rows.join(u'\n').toStdString();
        for (const QString& row : rows) {
            const QStringList f = row.split(u':');
            const int vendor = f[0].toInt();
            // Looking up a vendor who is not in the map adds him with zeros, so a row for a vendor
            // who owes nothing fails on its amount.
            EXPECT_EQ(Amount(f[1]), perVendor[vendor].first) << row.toStdString();
            EXPECT_EQ(Amount(f[2]), perVendor[vendor].second) << row.toStdString();
            EXPECT_EQ(Amount(f[3]), Amount(f[1])) << "the buckets add up to the total";
            // LedgerBalance adds up rupiah, so it can be compared with Owing only where the
            // vendor's own currency is the rupiah. The dollar vendor gets a check of his own after
            // the loop.
            if (vendor != DollarVendor)
                EXPECT_EQ(Amount(f[1]), LedgerBalance(vendor, QLatin1String(day))) << vendor;
        }
        // The dollar vendor: its dollars on the dollar payable, the tax part on the rupiah one.
        EXPECT_EQ(perVendor[DollarVendor].second, LedgerBalance(DollarVendor, QLatin1String(day)) -
                                                      Amount(Rows(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H where H.PERSONID = %1 "
                                                                                 "and H.GLACCOUNT = '2102' and H.TRANSDATE <= '%2'")
                                                                      .arg(DollarVendor)
                                                                      .arg(QLatin1String(day)))
                                                                 .value(0)));
    }
    // Printed: one line per vendor with its total; the dollar vendor's cells and group totals
    // carry the rupiah tax part on a second line, the rupiah vendors' none.
    auto r = AgingReport<TNvxReportAPAgingSummary>(D(2026, 3, 31), 30, 0);
    const QStringList printed = Printed(*r);
    const QString all = printed.join(u'\n');
    const std::map<int, Owed> owed = OwedAt(QStringLiteral("2026-03-31"), 30, 0);
    Currency home, dollars, tax;
    // The conditional picks which total grows, and the part after the comma runs for each invoice
    // as well. Rupiah vendors have a tax part of zero, so tax ends up as the dollar vendor's
    // alone.
    for (const auto& [id, o] : owed)
        (o.Vendor == DollarVendor ? dollars : home) += o.Owing, tax += o.OwingDC;
    const QStringList dollar = RowWith(printed, QStringLiteral("Overseas Supplier"));
    ASSERT_FALSE(dollar.isEmpty()) << all.toStdString();
    EXPECT_TRUE(dollar.join(u'|').contains(Money(dollars))) << dollar.join(u'|').toStdString();
    // The sign and the amount are printed in two forms, with a blank between them here and without
    // one in the footer line below, so neither check can be met by the other's text.
    EXPECT_TRUE(all.contains(QStringLiteral("+ ") + Money(tax))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("+") + Money(tax))) << "the tax footer line\n" << all.toStdString();
    EXPECT_TRUE(all.contains(Money(home))) << "the rupiah group's total " << Money(home).toStdString() << "\n" << all.toStdString();
    // The name holds a quote and the two LIKE wildcards, characters that a filter or a literal
    // built from it could trip over.
    const QStringList odd = RowWith(printed, QStringLiteral("CV O'Neil 100%_Jaya"));
    ASSERT_FALSE(odd.isEmpty());
    EXPECT_FALSE(odd.join(u'|').contains(QLatin1Char('+'))) << odd.join(u'|').toStdString();
    // Figures can look right in a report that also raised errors during its run, so the errors the
    // fixture gathered are checked separately.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The expected movement comes straight from GLHIST and is followed through three procedures,
// GET_PERSONBALANCE, PERSON_PRIMEANDBASE and PERSON_STATEMENTSUM, before the printed labels are
// read.
TEST_F(PayablesFiguresTest, TheVendorStatementOpensIncreasesDecreasesAndEndsAtTheLedgersBalance)
{
    struct Case {
        int Vendor;
        TDateTime From, To;
    };
    // The period from 8 to 11 March begins and ends inside the month, so earlier postings have to
    // move into the opening balance and later ones have to stay out.
    for (const Case& c : {Case{HomeVendor, D(2026, 3, 1), D(2026, 3, 31)}, Case{HomeVendor, D(2026, 3, 8), D(2026, 3, 11)},
                          Case{OddVendor, D(2026, 3, 13), D(2026, 3, 31)}}) {
        const QString from = FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.From), to = FormatDateTime(QStringLiteral("yyyy-mm-dd"), c.To);
        SCOPED_TRACE(std::to_string(c.Vendor) + " " + from.toStdString() + ".." + to.toStdString());
        // From GLHIST: the vendor's rows on receivable and payable accounts; a credit raises what
        // is owed.
        const QString rowsOf = QStringLiteral("from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where H.PERSONID = %1 and "
                                              "G.ACCOUNTTYPE in (8, 13) ")
                                   .arg(c.Vendor);
        // The opening stops before the first day, because that day's postings already belong to
        // the period. A vendor without earlier postings opens at 0, not null.
        const Currency opening = Amount(Rows(QStringLiteral("select coalesce(-sum(H.PRIMEAMOUNT), 0) %1 and H.TRANSDATE < '%2'").arg(rowsOf, from)).value(0));
        // Increases are the negative rows with the sign turned, and decreases are the positive
        // ones as they are. Both end days are included.
        const Currency increases = Amount(Rows(QStringLiteral("select coalesce(-sum(H.PRIMEAMOUNT), 0) %1 and H.PRIMEAMOUNT < 0 and H.TRANSDATE "
                                                              "between '%2' and '%3'").arg(rowsOf, from, to)).value(0));
        const Currency decreases = Amount(Rows(QStringLiteral("select coalesce(sum(H.PRIMEAMOUNT), 0) %1 and H.PRIMEAMOUNT > 0 and H.TRANSDATE "
                                                              "between '%2' and '%3'").arg(rowsOf, from, to)).value(0));
        const Currency balance = Amount(Rows(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '%2', '%2')").arg(c.Vendor).arg(to)).value(0));
        // An opening of 500 with increases of 300 and decreases of 200 ends at 600. The next line
        // expects the same from GET_PERSONBALANCE, which is asked for the last day alone.
        const Currency ending = opening + increases - decreases;
        EXPECT_EQ(ending, balance);
        // This procedure is given the day before the period, since its opening is the balance at
        // the end of that day: for a period from 8 March it gets 7 March.
        const QStringList bases = Rows(QStringLiteral("select BASECURR, BBAMOUNT, EBAMOUNT from PERSON_PRIMEANDBASE(%1, cast('%2' as date) - 1, "
                                                      "'%3')").arg(c.Vendor).arg(from, to));
        ASSERT_EQ(bases.size(), 1) << "one basis for a rupiah vendor";
        const QStringList basis = bases[0].split(u':');
        // BASECURR 0 marks the part in the vendor's own currency. A dollar vendor has a second row
        // marked 1 for the rupiah tax, as a later test shows.
        EXPECT_EQ(basis[0], QStringLiteral("0"));
        EXPECT_EQ(Amount(basis[1]), opening);
        EXPECT_EQ(Amount(basis[2]), balance);
        // Seen from the vendor's account, the D column carries what raises the debt and the C
        // column what lowers it.
        EXPECT_EQ(Amount(Rows(QStringLiteral("select sum(DPRIMEAMOUNT) from PERSON_STATEMENTSUM(%1, 1, '%2', '%3')").arg(c.Vendor).arg(from, to)).value(0)),
                  increases);
        EXPECT_EQ(Amount(Rows(QStringLiteral("select sum(CPRIMEAMOUNT) from PERSON_STATEMENTSUM(%1, 1, '%2', '%3')").arg(c.Vendor).arg(from, to)).value(0)),
                  decreases);

        auto r = Report<TNvxReportVendorStatement>(c.From, c.To);
        // The balance labels are printed for each vendor, so without cutting out one vendor's page
        // RowWith could find another vendor's line.
        const QStringList printed = VendorPage(Printed(*r), c.Vendor);
        const QString all = printed.join(u'\n');
        // The value has to fill a whole cell of the labelled row, so an amount that merely
        // contains the expected digits does not pass.
        const auto labelled = [&](const char* label, Currency value) {
            const QStringList line = RowWith(printed, QLatin1String(label));
            EXPECT_TRUE(line.contains(Money(value))) << label << " " << Money(value).toStdString() << ": " << line.join(u'|').toStdString()
                                                     << "\n" << all.toStdString();
        };
        labelled("Saldo Awal", opening);
        labelled("Total Penambahan", increases);
        labelled("Total Pengurangan", decreases);
        // The net change is the ending less the opening, which is the same as increases less
        // decreases.
        labelled("Perubahan Bersih", ending - opening);
        labelled("Saldo Akhir", ending);
        // The running balance of the last line is the ending balance.
        const QStringList lines = Rows(QStringLiteral("select INVOICENO from PERSON_STATEMENTSUM(%1, 1, '%2', '%3')").arg(c.Vendor).arg(from, to));
        // The period must hold at least one line, or the statement would have no running balance
        // to show.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(all.contains(Money(ending))) << all.toStdString();
        EXPECT_TRUE(all.contains(QStringLiteral("Mata Uang Utama (IDR)"))) << all.toStdString();
    }
}

TEST_F(PayablesFiguresTest, ADollarVendorsStatementRunsInDollarsAndInTheRupiahTaxPartApart)
{
    auto r = Report<TNvxReportVendorStatement>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = VendorPage(Printed(*r), DollarVendor);
    const QString all = printed.join(u'\n');
    // The dollars come from PRIMEAMOUNT on account 2102 and the tax from BASEAMOUNT on 2101.
    // Neither query has a date limit, so the vendor must have no postings after 31 March for them
    // to match the month's ending balances.
    const Currency dollars = Amount(Rows(QStringLiteral("select -sum(PRIMEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT = '2102'").arg(DollarVendor)).value(0));
    const Currency taxPart = Amount(Rows(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT = '2101'").arg(DollarVendor)).value(0));
    // With no tax owed the second part of the statement would have nothing to prove.
    ASSERT_GT(taxPart, Currency());
    // As in the test above, the first date is the day before the period. The order by fixes the
    // rows: 0 for the dollars, 1 for the rupiah tax.
    const QStringList bases = Rows(QStringLiteral("select BASECURR, EBAMOUNT, EBAMOUNTDC from PERSON_PRIMEANDBASE(%1, '2026-02-28', "
                                                  "'2026-03-31') order by BASECURR").arg(DollarVendor));
    ASSERT_EQ(bases.size(), 2);
    const Currency dollarsInRupiah = Amount(Rows(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where PERSONID = %1 and GLACCOUNT = '2102'")
                                                     .arg(DollarVendor)).value(0));
    // Each pair holds the expected EBAMOUNT and EBAMOUNTDC. For the dollar row these are the
    // dollars and the same debt in rupiah; the tax row is already in rupiah, so both are equal.
    for (const auto& [row, expected] : {std::pair{0, std::pair{dollars, dollarsInRupiah}}, std::pair{1, std::pair{taxPart, taxPart}}}) {
        const QStringList f = bases[row].split(u':');
        EXPECT_EQ(f[0].toInt(), row);
        EXPECT_EQ(Amount(f[1]), expected.first) << bases[row].toStdString();
        EXPECT_EQ(Amount(f[2]), expected.second) << bases[row].toStdString();
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Mata Uang Utama (USD)"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Mata Uang Dasar Pajak (IDR)"))) << all.toStdString();
    EXPECT_TRUE(all.contains(Money(dollars)));
    EXPECT_TRUE(all.contains(Money(taxPart)));
}

TEST_F(PayablesFiguresTest, TheOutstandingPayablesListTheInvoicesOwingAtTheDateOnly)
{
    for (const char* day : {"2026-03-11", "2026-03-31"}) {
        SCOPED_TRACE(day);
        const QString d = QLatin1String(day);
        // Only the day of the month is taken from the text, so the dates in the list above have to
        // be in March 2026.
        auto r = Report<TNvxReportOutstandingPayable>(EncodeDate(2026, 3, d.mid(8, 2).toInt()), EncodeDate(2026, 3, d.mid(8, 2).toInt()));
        const QStringList printed = Printed(*r);
        const std::map<int, Owed> owed = OwedAt(d, 30, 0);
        // All posted invoices are walked, including those settled or dated after the day, so the
        // test sees wrong extra lines as well as missing ones.
        for (const QString& row : Rows(QStringLiteral("select APINVOICEID || '|' || INVOICENO from APINV where POSTED = 1"))) {
            const int id = row.section(u'|', 0, 0).toInt();
            // Everything after the first bar is the number, so a number with a bar in it would
            // stay whole.
            const QString number = row.section(u'|', 1);
            const QStringList line = RowWith(printed, number);
            const auto o = owed.find(id);
            // OwedAt leaves out settled and later invoices alike, and neither may have a line in
            // the report.
            if (o == owed.end()) {
                EXPECT_TRUE(line.isEmpty()) << number.toStdString() << " owes nothing at the date";
                continue;
            }
            ASSERT_FALSE(line.isEmpty()) << number.toStdString() << "\n" << printed.join(u'\n').toStdString();
            EXPECT_TRUE(line.contains(Money(o->second.Owing))) << line.join(u'|').toStdString();
            // The tax part is looked for only where there is one, which leaves out the rupiah
            // vendors.
            if (o->second.OwingDC != Currency())
                EXPECT_TRUE(line.contains(Money(o->second.OwingDC))) << line.join(u'|').toStdString();
        }
    }
}

// One payment is read from the tables and then followed through GET_APCHEQDET, the detailed list
// and the summary.
TEST_F(PayablesFiguresTest, ThePaymentReportsPrintWhatEachPaymentPaidAndDiscounted)
{
    const QStringList line = Rows(QStringLiteral("select C.PAYMENTAMOUNT, C.DISCOUNT, C.PPH23AMOUNT, A.INVOICENO, Q.SEQUENCENO, Q.CHEQUEAMOUNT from APINVCHQ C "
                                                 "join APINV A on A.APINVOICEID = C.APINVOICEID join APCHEQ Q on Q.CHEQUEID = C.CHEQUEID where "
                                                 "C.CHEQUEID = %1")
                                      .arg(Payment))
                                 .value(0)
                                 .split(u':');
    // A payment that was not found gives a single empty field, and a colon inside a number would
    // give too many. Either would shift the fields read below.
    ASSERT_EQ(line.size(), 6);
    const Currency cash = Amount(line[0]), discount = Amount(line[1]), pph23 = Amount(line[2]);
    const QStringList detail = Rows(QStringLiteral("select TYPEINV, TOTALPAID, PAYMENTAMT, DISCOUNTTOT, PPH23AMOUNT from GET_APCHEQDET(%1)")
                                        .arg(Payment));
    ASSERT_EQ(detail.size(), 1);
    const QStringList d = detail[0].split(u':');
    EXPECT_EQ(d[0], QStringLiteral("0")) << "an invoice";
    // The total paid is what came off the invoice, not the cash alone: 900 in cash, 80 discount
    // and 20 withheld make 1000.
    EXPECT_EQ(Amount(d[1]), cash + discount + pph23);
    EXPECT_EQ(Amount(d[2]), cash);
    EXPECT_EQ(Amount(d[3]), discount);
    EXPECT_EQ(Amount(d[4]), pph23);
    {
        auto r = Report<TNvxReportVendorPaymentListDetail>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList printed = Printed(*r);
        const QStringList row = RowWith(printed, line[3]);
        ASSERT_FALSE(row.isEmpty()) << printed.join(u'\n').toStdString();
        // The amount taken off the invoice, the cash and the discount must each stand in a cell of
        // their own on the invoice's row.
        for (Currency c : {cash + discount + pph23, cash, discount})
            EXPECT_TRUE(row.contains(Money(c))) << Money(c).toStdString() << " " << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("6201"))) << row.join(u'|').toStdString();
        // The payment's number is looked for in the whole report, since it need not be on the row
        // of the invoice.
        EXPECT_TRUE(printed.join(u'\n').contains(line[4]));
    }
    {
        auto r = Report<TNvxReportVendorPaymentSummary>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList printed = Printed(*r);
        // The detail is found by the invoice's number, the summary by the payment's.
        const QStringList row = RowWith(printed, line[4]);
        ASSERT_FALSE(row.isEmpty()) << printed.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(Money(Amount(line[5])))) << row.join(u'|').toStdString();
        // Both payments of March (the order's down payment too), totalled per bank currency.
        const Currency total = Amount(Rows(QStringLiteral("select sum(CHEQUEAMOUNT) from APCHEQ where PAYMENTDATE between '2026-03-01' and "
                                                          "'2026-03-31'")).value(0));
        EXPECT_TRUE(printed.join(u'\n').contains(Money(total))) << printed.join(u'\n').toStdString();
    }
}

TEST_F(PayablesFiguresTest, AnAgingRangeBelowOneDayIsRefusedBeforeTheRun)
{
    // Zero is the first value refused and -5 stands for those below it.
    for (int range : {0, -5}) {
        // Building the report with a bad range is accepted; the refusal comes when the tables are
        // prepared.
        auto r = AgingReport<TNvxReportAPAgingSummary>(D(2026, 3, 31), range, 0);
        try {
            r->PrepareRelatedTables(r->Definition());
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the other range is still tried.
            ADD_FAILURE() << range << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Rentang umur minimal satu hari.")) << range;
        }
    }
}

} // namespace

namespace {

// The invoice list prints each invoice's status in the clerk's language: open while it owes.
TEST_F(PayablesFiguresTest, ThePrintedInvoiceListNamesTheStatusInIndonesian)
{
    auto r = Report<TNvxReportPurchaseInvoiceList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    const QStringList taxed = RowWith(printed, QStringLiteral("INV-0306"));
    ASSERT_FALSE(taxed.isEmpty()) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(taxed.contains(QStringLiteral("Belum Lunas"))) << taxed.join(u'|').toStdString();
    // The English word may appear nowhere in the list, not just in the status of this one invoice.
    EXPECT_FALSE(printed.join(u'\n').contains(QLatin1String("Open"))) << printed.join(u'\n').toStdString();
    // Paid in full, the invoice is closed.
    ExecCommit(QStringLiteral("update APINV set OWING = 0, OWINGDC = 0 where APINVOICEID = %1").arg(OddInvoice));
    // The same report object is printed again and has to show the changed invoice. The match is on
    // a whole cell, which matters here because "Belum Lunas" contains "Lunas" and would pass as a
    // piece of text.
    EXPECT_TRUE(RowWith(Printed(*r), QStringLiteral("ON-100%_1")).contains(QStringLiteral("Lunas")));
}

} // namespace

namespace {

// Preparing a run again, or after the user took the footer lines off a total, leaves one set of
// footer lines, carriers and column scripts; the statement's options take effect at the run.
TEST_F(PayablesFiguresTest, PreparingARunAgainAddsNothingAndRestoresLostFooterLinesOnce)
{
    // Counts the extra footer lines of all totals in all groups. An entry whose centre memo has no
    // alias is not counted, so an empty leftover does not pass for a footer line.
    const auto footerLines = [](const TRptNode& root) {
        int n = 0;
        const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g) {
            const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
            for (int t = 0; t < totals.Count(); ++t) {
                const TRptList more = totals[t].List("MOREFOOTER");
                for (int m = 0; m < more.Count(); ++m)
                    n += more[m].Child("CENTERMEMO").Text("ALIASNAME").isEmpty() ? 0 : 1;
            }
        }
        return n;
    };
    // Adds up the script entries of all used columns, so a script added twice shows even when the
    // number of columns stays the same.
    const auto scriptLines = [](const TRptNode& root) {
        int n = 0;
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int c = 0; c < columns.Count(); ++c)
            n += columns[c].List("USERSCRIPTS").Count();
        return n;
    };
    // Make builds a new report for each case, so what one case writes into its definition does not
    // reach the next.
    struct Case {
        std::function<std::unique_ptr<TNvxReport>()> Make;
        int FooterLines;
    };
    const Case cases[] = {{[&] { return Report<TNvxReportVendorStatement>(D(2026, 3, 1), D(2026, 3, 31)); }, 7},
                          {[&] { return AgingReport<TNvxReportAPAgingSummary>(D(2026, 3, 31), 30, 0); }, 7},
                          {[&] { return AgingReport<TNvxReportAPAgingDet>(D(2026, 3, 31), 30, 0); }, 7}};
    for (const Case& c : cases) {
        auto r = c.Make();
        SCOPED_TRACE(r->ClassName().toStdString());
        // The node refers to the report's own definition and is no copy: what the preparation adds
        // through it is seen by the counts that follow.
        const TRptNode root = r->Definition();
        // The generator asks a fresh object of the class.
        auto fresh = r->ClassRef().CreateBare();
        fresh->PrepareRelatedTables(root);
        // The counts are taken after the first preparation, which may add columns and scripts. The
        // second one must leave them unchanged.
        const int columns = root.Child("USEDCOLUMNS").List("COLUMN").Count(), scripts = scriptLines(root);
        EXPECT_EQ(footerLines(root), c.FooterLines);
        fresh->PrepareRelatedTables(root);
        EXPECT_EQ(footerLines(root), c.FooterLines);
        EXPECT_EQ(root.Child("USEDCOLUMNS").List("COLUMN").Count(), columns);
        EXPECT_EQ(scriptLines(root), scripts);
    }
    // The summary with a total's footer line and its carrier taken away gets both back, once.
    auto r = AgingReport<TNvxReportAPAgingSummary>(D(2026, 3, 31), 30, 0);
    const TRptNode root = r->Definition();
    // The third total of the first group is the one damaged: its footer lines go here, and the
    // column that carries their value, CUSTOMFIELD3, goes next.
    const TRptNode total = root.Child("REPORTGROUPS").List("GROUP")[0].List("GROUPCOLUMNTOTAL")[2];
    total.List("MOREFOOTER").Clear();
    root.Child("USEDCOLUMNS").List("COLUMN").Remove(
        root.Child("USEDCOLUMNS").List("COLUMN")[TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3"))]);
    auto fresh = r->ClassRef().CreateBare();
    fresh->PrepareRelatedTables(root);
    EXPECT_GE(TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3")), 0);
    // Seven is the number an undamaged summary has in the cases above, so both a line not restored
    // and one added twice would show.
    EXPECT_EQ(footerLines(root), 7);
    // The statement's "only with transactions" switched off: every vendor's filter is its type.
    auto s = Report<TNvxReportVendorStatement>(D(2026, 3, 1), D(2026, 3, 31));
    // The flag has to be cleared before the preparation, which turns it into the filter of the
    // first related table.
    s->Definition().SetFlag("SHOWONLYWITHTRANS", false);
    s->ClassRef().CreateBare()->PrepareRelatedTables(s->Definition());
    EXPECT_EQ(s->Definition().Child("RELATEDTABLES").List("TABLE")[0].Text("FIXEDFILTER"), QStringLiteral("AND (VENDOR.PERSONTYPE = 1)"));
    const QStringList printed = Printed(*s);
    // This name differs from "CV O'Neil 100%_Jaya" just where that one has % and _, so a LIKE
    // match on either name could mix up the two vendors.
    EXPECT_TRUE(printed.join(u'\n').contains(QLatin1String("CV O'Neil 100xxJaya"))) << "a vendor without lines prints its page";
}

} // namespace

// The statement's lines describe each bill, payment and return in the words the program spoke
// when it was posted: the company's documents in Indonesian, and a payment posted while the
// program spoke English keeps its English words after the switch back.
TEST_F(PayablesFiguresTest, TheVendorStatementDescribesEachDocumentInTheLanguageItWasPostedIn)
{
    // Dropping the scoped Indonesian messages puts the program back to English for the posting.
    // They are set again before the report runs, so the English words can come only from what was
    // stored with the payment.
    Indonesian.reset();
    const int english = SaveVendorPayment(HomeVendor, "1101", D(2026, 3, 20), [&](TdmAPCheque& dm) {
        dm.SetInvoicePayment(OrderBill, Amount("1000"));
    });
    Indonesian = std::make_unique<testsupport::ScopedIndonesianMessages>();
    auto r = Report<TNvxReportVendorStatement>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList page = VendorPage(Printed(*r), HomeVendor);
    const QString all = page.join(u'\n');
    // The cells of all rows go into one list, so a description is found whatever row or column it
    // stands in.
    QStringList descriptions;
    for (const QString& row : page)
        descriptions += testsupport::ReportRowCells(row);
    const QString englishNo = Rows(QStringLiteral("select SEQUENCENO from APCHEQ where CHEQUEID = %1").arg(english)).value(0);
    // The English payment is expected with its English words, and the next query leaves it out so
    // that it is not expected in Indonesian too.
    QStringList expected{QStringLiteral("Purchase Payment : ") + englishNo};
    const QString march = QStringLiteral("between '2026-03-01' and '2026-03-31'");
    for (const QString& no : Rows(QStringLiteral("select SEQUENCENO from APCHEQ where VENDORID = %1 and CHEQUEID <> %2 and PAYMENTDATE %3")
                                      .arg(HomeVendor).arg(english).arg(march)))
        expected << QStringLiteral("Pembayaran Pembelian : ") + no;
    // Bills without a description of their own (a receipt of goods does not reach the statement).
    for (const QString& no : Rows(QStringLiteral("select I.SEQUENCENO from APINV I where I.VENDORID = %1 and I.INVOICEDATE %2 and "
                                                 "coalesce(I.DESCRIPTION, '') = '' and exists (select 1 from GLHIST H where "
                                                 "H.GLHISTID = I.GLHISTID and H.TRANSTYPE = 'INV')").arg(HomeVendor).arg(march)))
        expected << QStringLiteral("Faktur Pembelian :") + no;
    // Returns are described by their INVOICENO, while payments and bills are described by their
    // SEQUENCENO.
    for (const QString& no : Rows(QStringLiteral("select INVOICENO from APRETURN where VENDORID = %1 and INVOICEDATE %2").arg(HomeVendor).arg(march)))
        expected << QStringLiteral("Retur Pembelian : ") + no;
    // The English payment is in the list in any case, so this shows that the queries found further
    // documents to look for.
    ASSERT_GE(expected.size(), 5);
    // A description must match a whole cell, so blanks count: the bill's words have none after the
    // colon, the payment's and the return's have one.
    for (const QString& d : expected)
        EXPECT_TRUE(descriptions.contains(d)) << d.toStdString() << "\n" << all.toStdString();
    // Nothing else of the page is in English.
    EXPECT_EQ(all.count(QLatin1String("Purchase")), 1) << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The opening balance a currency group header prints stands under the balance column: the
// opening column asks its memo whether it sits in a group header and takes the balance
// column's place there.
TEST_F(PayablesFiguresTest, TheStatementsOpeningBalanceInTheGroupHeaderStandsUnderTheBalanceColumn)
{
    // Starting on 8 March leaves earlier postings to be carried forward, so there is an opening
    // balance to place.
    auto r = Report<TNvxReportVendorStatement>(D(2026, 3, 8), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    // The preparation writes the script lines into the columns, so it has to come before they are
    // read.
    r->ClassRef().CreateBare()->PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const int balance = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    const int opening = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"));
    ASSERT_GE(balance, 0);
    ASSERT_GE(opening, 0);
    const TRptList scripts = columns[opening].List("USERSCRIPTS");
    QStringList lines;
    for (int i = 0; i < scripts.Count(); ++i)
        lines << scripts[i].Text("SCRIPTLINE");
    // The script names columns from 1 while the index counts from 0, hence the balance + 1: index
    // 4 is Column5. The text is compared line by line, so a change in the generated script must be
    // made here as well.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("if (TfrxMemoView(Sender).Parent is TfrxGroupHeader) then begin"),
                                  QStringLiteral("  TfrxMemoView(Sender).left := Column%1.left;").arg(balance + 1),
                                  QStringLiteral("  TfrxMemoView(Sender).width := Column%1.width;").arg(balance + 1), QStringLiteral("end;")}));

    const QString from = QStringLiteral("2026-03-08");
    const Currency openingAmount = Amount(
        Rows(QStringLiteral("select BBAMOUNT from PERSON_PRIMEANDBASE(%1, cast('%2' as date) - 1, '2026-03-31')").arg(HomeVendor).arg(from)).value(0));
    // A zero opening would make the search by amount below meaningless.
    ASSERT_NE(openingAmount, Currency());
    // The printed rows are not needed here. The run is made for LastReport, whose prepared pages
    // keep the position of each item.
    Printed(*r);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(LastReport);
    // On the vendor's page: the title of the balance column and the opening balance under it.
    bool placed = false;
    QString seen;
    for (const TfrxPreparedPage& page : LastReport->PreparedPages().Pages()) {
        // The title's position is looked up afresh on each page, and the whole text must be
        // "Saldo", so "Saldo Awal" and "Saldo Akhir" are passed over.
        std::optional<double> titleLeft;
        for (const TfrxPreparedItem& item : page.Items)
            if (item.Text == QLatin1String("Saldo"))
                titleLeft = item.Bounds.left();
        if (!titleLeft)
            continue;
        for (const TfrxPreparedItem& item : page.Items) {
            // Blanks around the printed amount are ignored, as only its place matters here.
            if (item.Text.trimmed() != Money(openingAmount))
                continue;
            seen += QStringLiteral("%1@%2 (title @%3) ").arg(item.Text).arg(item.Bounds.left()).arg(*titleLeft);
            // One match under the title is enough, because the same amount may also be printed in
            // other places. The rest are gathered in seen, which shows where they stood when the
            // test fails.
            placed = placed || qAbs(item.Bounds.left() - *titleLeft) < 0.01;
        }
    }
    EXPECT_TRUE(placed) << seen.toStdString();
}

// The payment reports take a payment by the day it was made, not by its cheque's date: a
// payment of the last days of March on a cheque dated April is March's, one of February on a
// cheque dated March is not.
TEST_F(PayablesFiguresTest, ThePaymentReportsTakeAPaymentByItsPaymentDateNotItsChequeDate)
{
    // The two payments mirror each other, each with one of its dates in March and the other
    // outside, so a report that went by the cheque's date would get both wrong.
    const struct {
        TDateTime Paid, Cheque;
        const char* ChequeNo;
        bool InMarch;
    } payments[] = {{D(2026, 3, 28), D(2026, 4, 6), "CHQ-MAR-APR", true}, {D(2026, 2, 25), D(2026, 3, 5), "CHQ-FEB-MAR", false}};
    // The helper is given the payment date, and the callback then sets a different cheque date
    // before the payment is saved.
    for (const auto& p : payments)
        SaveVendorPayment(HomeVendor, "1101", p.Paid, [&](TdmAPCheque& dm) {
            dm.SetChequeDate(p.Cheque);
            dm.SetChequeNo(QLatin1String(p.ChequeNo));
            dm.SetInvoicePayment(OrderBill, Amount("1000"));
        });
    // Without this a February payment that was never saved would look the same as one rightly left
    // out.
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUENO in ('CHQ-MAR-APR', 'CHQ-FEB-MAR')")).value(0), QStringLiteral("2"));
    // Covers all payments made in March, the fixture's own as well as the one just saved.
    const Currency march = Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from APCHEQ where PAYMENTDATE between '2026-03-01' and '2026-03-31'"));
    for (bool detail : {false, true}) {
        SCOPED_TRACE(detail ? "detail" : "summary");
        auto r = detail ? Report<TNvxReportVendorPaymentListDetail>(D(2026, 3, 1), D(2026, 3, 31))
                        : Report<TNvxReportVendorPaymentSummary>(D(2026, 3, 1), D(2026, 3, 31));
        const QString printed = Printed(*r).join(u'\n');
        // One comparison covers both directions: the March payment must be there and the February
        // one must not.
        for (const auto& p : payments)
            EXPECT_EQ(printed.contains(QLatin1String(p.ChequeNo)), p.InMarch) << p.ChequeNo << "\n" << printed.toStdString();
        if (!detail)
            EXPECT_TRUE(printed.contains(Money(march))) << Money(march).toStdString() << "\n" << printed.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The outstanding payables count each invoice's days past due to the report's date, not to
// today: the same invoice is older at the end of June than in April.
TEST_F(PayablesFiguresTest, TheOutstandingPayablesCountTheDaysPastDueToTheReportDate)
{
    // Counts the invoices really compared, since the loop skips many and could otherwise end
    // without a single check.
    int checked = 0;
    // The two dates lie 71 days apart, so an invoice 11 days late on 20 April must be printed as
    // 82 days late on 30 June.
    for (const TDateTime date : {D(2026, 4, 20), D(2026, 6, 30)}) {
        const QString d = FormatDateTime(QStringLiteral("yyyy-mm-dd"), date);
        SCOPED_TRACE(d.toStdString());
        auto r = Report<TNvxReportOutstandingPayable>(date, date);
        const QStringList printed = Printed(*r);
        const std::map<int, Owed> owed = OwedAt(d, 30, 0);
        // Days past due are worked out as in OwedAt: the report's date less the invoice date and
        // its term, with no term counted as 0 days.
        const QStringList rows = Rows(QStringLiteral("select A.APINVOICEID || '|' || A.INVOICENO || '|' || (cast('%1' as date) - (A.INVOICEDATE + "
                                                     "coalesce(T.NETDAYS, 0))) from APINV A left join TERMOPMT T on T.TERMID = A.TERMSID "
                                                     "where A.POSTED = 1 and A.INVOICEDATE <= '%1'")
                                          .arg(d));
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            // Skips invoices that owe nothing at the date and those not past due. An invoice due
            // on the very day has 0 days and is skipped too.
            if (!owed.count(f[0].toInt()) || f[2].toInt() <= 0)
                continue;
            const QStringList line = RowWith(printed, f[1]);
            // Printed in days, the unit in the clerk's language.
            EXPECT_TRUE(line.contains(f[2] + QStringLiteral(" Hari"))) << f[1].toStdString() << " " << f[2].toStdString() << " days: " << line.join(u'|').toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 1) << "invoices past due at the dates";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
