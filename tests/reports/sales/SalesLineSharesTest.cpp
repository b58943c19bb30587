// An invoice of several lines shares its journal's revenue over its item lines: each line takes
// the revenue in proportion to its amount after its line discount (rounded half away from zero
// to four decimals), the last line what the others left, so the lines of the invoice sum to the
// journal exactly; a return of part of a line takes its own journal back. The sales by item and
// by customer of the month are these shares, checked against plain SQL over the invoice lines,
// the ledger and the item history.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

// The revenue accounts: sales, service, sales discount, invoice discount and term discount.
const char* const RevenueAccounts = "('4101', '4102', '4201', '4301', '4302')";

class SalesLineSharesTest : public SalesReportsTest {
protected:
    // What the document's journal holds on the revenue accounts, the sign turned.
    Currency Journal(const char* type, int id)
    {
        return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where TRANSTYPE = '%1' and INVOICEID = %2 and GLACCOUNT in %3")
                       .arg(QLatin1String(type))
                       .arg(id)
                       .arg(QLatin1String(RevenueAccounts)));
    }
    struct Share {
        int Seq;
        QString Item;
        Currency Amount;
    };
    // The rule applied to the invoice: its item lines' amounts after the line discount weigh
    // the journal's revenue; the last line takes the remainder.
    std::vector<Share> ExpectedShares(int invoice)
    {
        const QStringList lines = Rows(QStringLiteral(
            "select SEQ || '|' || ITEMNO || '|' || cast(cast(QUANTITY * UNITPRICE as numeric(18,4)) * (100 - cast(coalesce(nullif(ITEMDISCPC, ''), "
            "'0') as numeric(9,2))) / 100 as numeric(18,4)) from ARINVDET where ARINVOICEID = %1 and ITEMNO is not null order by SEQ").arg(invoice));
        std::vector<Share> shares;
        __int128 weights = 0;
        for (const QString& l : lines) {
            const QStringList f = l.split(u'|');
            shares.push_back({f[0].toInt(), f[1], Currency::FromString(f[2])});
            weights += shares.back().Amount.Raw();
        }
        const __int128 revenue = Journal("INV", invoice).Raw();
        __int128 given = 0;
        for (size_t i = 0; i < shares.size(); ++i) {
            __int128 raw = revenue - given;
            if (i + 1 < shares.size()) {
                const __int128 p = revenue * shares[i].Amount.Raw();
                raw = (2 * (p < 0 ? -p : p) + weights) / (2 * weights) * (p < 0 ? -1 : 1);
            }
            shares[i].Amount = Currency::FromRaw(int64_t(raw));
            given += raw;
        }
        return shares;
    }
};

TEST_F(SalesLineSharesTest, TheLinesOfAnInvoiceShareItsJournalsRevenueTheLastTakingTheRemainder)
{
    const std::vector<Share> expected = ExpectedShares(LinesInvoice);
    ASSERT_EQ(expected.size(), 3u);
    const QStringList rows = Rows(QStringLiteral("select SEQ || '|' || ITEMNO || '|' || SALESAMOUNT || '|' || SALESQTY from "
                                                 "GET_SALESITEMPERINVOICE(null, '2026-04-01', '2026-04-30') where INVOICEID = %1 and INVOICETYPE = 0 "
                                                 "order by SEQ").arg(LinesInvoice));
    ASSERT_EQ(rows.size(), 3) << rows.join(u'\n').toStdString();
    Currency total;
    for (size_t i = 0; i < expected.size(); ++i) {
        const QStringList f = rows[int(i)].split(u'|');
        SCOPED_TRACE(f[0].toStdString());
        EXPECT_EQ(f[0].toInt(), expected[i].Seq);
        EXPECT_EQ(f[1], expected[i].Item);
        EXPECT_EQ(Currency::FromString(f[2]), expected[i].Amount) << rows[int(i)].toStdString();
        total += Currency::FromString(f[2]);
    }
    const Currency journal = Journal("INV", LinesInvoice);
    EXPECT_EQ(total, journal);
    // The three discounts make the lines' amounts no plain multiple of the revenue: the journal
    // holds less than the lines' amounts after their discounts.
    EXPECT_LT(journal, Sum(QStringLiteral("select cast(sum(QUANTITY * UNITPRICE) as numeric(18,4)) from ARINVDET where ARINVOICEID = %1")
                               .arg(LinesInvoice)));
    // The return of two sacks of the first line: one row, its own journal back, negative.
    const QStringList returned = Rows(QStringLiteral("select ITEMNO || '|' || SALESAMOUNT || '|' || SALESQTY from GET_SALESITEMPERINVOICE(null, "
                                                     "'2026-04-01', '2026-04-30') where INVOICEID = %1 and INVOICETYPE = 1").arg(LinesReturn));
    ASSERT_EQ(returned.size(), 1);
    const QStringList r = returned[0].split(u'|');
    EXPECT_EQ(r[0], QStringLiteral("A"));
    EXPECT_EQ(Currency::FromString(r[1]), Journal("RTR", LinesReturn));
    EXPECT_LT(Currency::FromString(r[1]), Currency());
    EXPECT_EQ(Currency::FromString(r[2]), Currency(-2));
}

TEST_F(SalesLineSharesTest, TheMonthsSalesByItemAndByCustomerAreTheLinesShares)
{
    const std::vector<Share> shares = ExpectedShares(LinesInvoice);
    const Currency returned = Journal("RTR", LinesReturn);
    Currency sacks = returned, services;
    for (const Share& s : shares)
        (s.Item == QLatin1String("A") ? sacks : services) += s.Amount;
    // By item: the procedure and the printed report, cost from the item history.
    auto r = Report<TNvxReportSalesByItem>(D(2026, 4, 1), D(2026, 4, 30));
    for (const char* c : {"GET_SALESPERITEM.COGSAMOUNT", "GET_SALESPERITEM.GROSSPROFIT"})
        r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QLatin1String(c)).SetFlag("VISIBLEONVIEW", true);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const struct {
        const char* No;
        Currency Sales;
        const char* Qty;
    } items[] = {{"A", sacks, "6"}, {"S", services, "2"}};
    for (const auto& i : items) {
        SCOPED_TRACE(i.No);
        const QString sql = QStringLiteral("select %2 from GET_SALESPERITEM('%1', '2026-04-01', '2026-04-30')").arg(QLatin1String(i.No));
        const Currency cost = Sum(QStringLiteral("select cast(coalesce(sum(-QUANTITY * COST), 0) as numeric(18,4)) from ITEMHIST where ITEMNO = '%1' "
                                                 "and TXTYPE in ('S', 'SD', 'C') and TXDATE between '2026-04-01' and '2026-04-30'")
                                      .arg(QLatin1String(i.No)));
        EXPECT_EQ(Sum(sql.arg(QStringLiteral("SALESAMOUNT"))), i.Sales);
        EXPECT_EQ(Sum(sql.arg(QStringLiteral("COGSAMOUNT"))), cost);
        EXPECT_EQ(Sum(sql.arg(QStringLiteral("SALESQTY"))), Currency::FromString(QLatin1String(i.Qty)));
        const QString name = Rows(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = '%1'").arg(QLatin1String(i.No))).value(0);
        const QStringList row = RowWith(rows, name);
        ASSERT_FALSE(row.isEmpty()) << name.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        for (const Currency& c : {i.Sales, cost, i.Sales - cost})
            EXPECT_TRUE(row.contains(Money(c))) << Money(c).toStdString() << " in " << row.join(u'|').toStdString();
    }
    // The month's ledger on the revenue accounts is the customer's, the invoice and the return.
    const Currency ledger = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where SOURCE = 'AR' and TRANSTYPE in ('INV', 'RTR') and "
                                               "PERSONID = %1 and GLACCOUNT in %2 and TRANSDATE between '2026-04-01' and '2026-04-30'")
                                      .arg(HomeCustomer)
                                      .arg(QLatin1String(RevenueAccounts)));
    EXPECT_EQ(ledger, sacks + services);
    EXPECT_EQ(ledger, Journal("INV", LinesInvoice) + returned);
    EXPECT_TRUE(text.contains(Money(ledger))) << Money(ledger).toStdString() << "\n" << text.toStdString();
    // By customer: the procedure and the printed report, with a month split.
    EXPECT_EQ(Sum(QStringLiteral("select SALESAMOUNT from GET_SALESPERPERSON(%1, '2026-04-01', '2026-04-30')").arg(HomeCustomer)), ledger);
    auto c = Report<TNvxReportSalesByCustomer>(D(2026, 4, 1), D(2026, 4, 30));
    c->Definition().SetInteger("SPLITAMOUNT", 3);
    const QStringList customers = Printed(*c);
    const QStringList home = RowWith(customers, QStringLiteral("PT Pelanggan"));
    // One month and the total.
    EXPECT_EQ(home.count(Money(ledger)), 2) << Money(ledger).toStdString() << " in " << home.join(u'|').toStdString() << "\n"
                                            << customers.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
    // The customer's documents one by one: the invoice's figure is its journal, the return's its own.
    const QStringList documents = Rows(QStringLiteral("select INVOICETYPE || '|' || SALESAMOUNT from GET_SALESPERSONPERINVOICE(%1, '2026-04-01', "
                                                      "'2026-04-30') order by INVOICETYPE").arg(HomeCustomer));
    ASSERT_EQ(documents.size(), 2) << documents.join(u'\n').toStdString();
    EXPECT_EQ(Currency::FromString(documents[0].section(u'|', 1)), Journal("INV", LinesInvoice));
    EXPECT_EQ(Currency::FromString(documents[1].section(u'|', 1)), returned);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
