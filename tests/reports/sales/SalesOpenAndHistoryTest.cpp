// The open orders and quotations at a date and the histories of the document lines, over a
// company made through the sales data modules: what each prints is compared with the sales
// tables (open means queue or waiting for a document, on process or waiting for a line), and a
// history's use opens the document that used the line.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesOpenAndHistoryTest : public SalesReportsTest {
protected:
    static QString Qty(const QString& sql4) { return Money(Currency::FromString(sql4)); }
};

TEST_F(SalesOpenAndHistoryTest, OpenDocumentsByCustomerAreTheOnesInQueueOrWaitingAtTheDate)
{
    const QString taken = Number("SO", "SONO", "SOID", TakenOrder), open = Number("SO", "SONO", "SOID", OpenOrder);
    // On 8 March the order of the 9th is not there yet; on the 31st both orders are open (one in
    // queue, delivered in part, one waiting), and the customer's footer totals their amounts.
    {
        auto r = Report<TNvxReportOpenSalesOrderByCustomer>(D(2026, 3, 8), D(2026, 3, 8));
        const QStringList rows = Printed(*r);
        EXPECT_FALSE(RowWith(rows, taken).isEmpty()) << rows.join(u'\n').toStdString() << LastSql.toStdString();
        EXPECT_TRUE(RowWith(rows, open).isEmpty());
    }
    auto r = Report<TNvxReportOpenSalesOrderByCustomer>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(RowWith(rows, taken).contains(QStringLiteral("Antrean"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, open).contains(QStringLiteral("Menunggu")));
    const Currency total = Sum(QStringLiteral("select sum(O.INVOICEAMOUNT) from SO S left join GET_OTHERSODATA(S.SOID) O on O.SOID = S.SOID "
                                              "where S.CUSTOMERID = %1 and O.STATUS in (2, 3)").arg(HomeCustomer));
    EXPECT_EQ(total, Sum(QStringLiteral("select sum(INVAMOUNT - coalesce(CASHDISCOUNT, 0) + coalesce(FREIGHT, 0) + coalesce(TAX1AMOUNT, 0)) from SO")));
    EXPECT_TRUE(rows.join(u'\n').contains(Money(total))) << Money(total).toStdString() << "\n" << rows.join(u'\n').toStdString();
    // The quotation the order took whole is proceeded and left out; the other one waits.
    auto q = Report<TNvxReportOpenSalesQuotationByCustomer>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList quotes = Printed(*q);
    EXPECT_TRUE(RowWith(quotes, Number("QUOTATION", "QUOTENO", "QUOTEID", TakenQuote)).isEmpty()) << quotes.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(quotes, Number("QUOTATION", "QUOTENO", "QUOTEID", OpenQuote)).contains(QStringLiteral("Menunggu")))
        << quotes.join(u'\n').toStdString();
}

TEST_F(SalesOpenAndHistoryTest, OpenLinesByItemLeaveOutWhatWentOutWhole)
{
    auto r = Report<TNvxReportOpenSalesOrderByItem>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // The order lines still to ship: the sacks of both orders and the services of the first.
    const QStringList open = Rows(QStringLiteral(
        "select S.SONO || '|' || D.QUANTITY || '|' || coalesce(D.QTYSHIPPED, 0) || '|' || trim(iif(coalesce(D.QTYSHIPPED, 0) > 0, "
        "'Dalam Proses', 'Menunggu')) from SODET D join SO S on S.SOID = D.SOID where coalesce(D.QTYSHIPPED, 0) < D.QUANTITY "
        "order by D.ITEMNO, S.SODATE"));
    ASSERT_EQ(open.size(), 3);
    for (const QString& line : open) {
        const QStringList f = line.split(u'|');
        bool found = false;
        for (const QString& row : rows) {
            const QStringList cells = testsupport::ReportRowCells(row);
            found = found || (cells.contains(f[0]) && cells.contains(Qty(f[1])) && cells.contains(Qty(f[2])) && cells.contains(f[3]));
        }
        EXPECT_TRUE(found) << line.toStdString() << "\n" << text.toStdString();
    }
    // The sacks' footer: 12 ordered, 4 shipped.
    EXPECT_TRUE(text.contains(Qty(Rows(QStringLiteral("select sum(QUANTITY) from SODET where ITEMNO = 'A'")).value(0)))) << text.toStdString();
    // Quotations: the taken one shipped its whole quantity; the open one's sacks wait.
    auto q = Report<TNvxReportOpenSalesQuotationByItem>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList quotes = Printed(*q);
    EXPECT_TRUE(RowWith(quotes, Number("QUOTATION", "QUOTENO", "QUOTEID", TakenQuote)).isEmpty()) << quotes.join(u'\n').toStdString();
    const QStringList waiting = RowWith(quotes, Number("QUOTATION", "QUOTENO", "QUOTEID", OpenQuote));
    EXPECT_TRUE(waiting.contains(QStringLiteral("Menunggu")) && waiting.contains(Qty(QStringLiteral("5")))) << waiting.join(u'|').toStdString();
    // A line's figures: ten sacks at 1,500 less 10%, as the order rounds them.
    EXPECT_EQ(Rows(QStringLiteral("select STATUSITEM || '|' || EXTAMOUNT || '|' || ITEMDISC from GET_VALUE_SODET(1, %1)").arg(TakenOrder)),
              QStringList{QStringLiteral("2|13500.0000|1500.0000")});
}

TEST_F(SalesOpenAndHistoryTest, EachHistoryListsTheUsesOfALineAndTheirDocumentsOpen)
{
    const QString order = Number("SO", "SONO", "SOID", TakenOrder);
    // The order's sacks went out on the delivery of 3 March, four of ten: six to go. Its
    // services nobody took: with the option on (the default) they are not listed.
    {
        auto r = Report<TNvxReportSalesOrderHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList use = RowWith(rows, QStringLiteral("DO-0303"));
        EXPECT_TRUE(use.contains(QStringLiteral("Pengiriman Barang")) && use.contains(Qty(QStringLiteral("4"))))
            << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(rows.join(u'\n').contains(Qty(QStringLiteral("6")))) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(RowWith(rows, Number("SO", "SONO", "SOID", OpenOrder)).isEmpty());
        // Off, every order of the range is listed, the unused lines with an empty type.
        auto all = Report<TNvxReportSalesOrderHistory>(D(2026, 3, 1), D(2026, 3, 31));
        all->Definition().SetFlag("SHOWONLYWITHTRANS", false);
        const QString text = Printed(*all).join(u'\n');
        EXPECT_TRUE(text.contains(Number("SO", "SONO", "SOID", OpenOrder))) << text.toStdString();
    }
    // The delivery's line was invoiced whole by SI-0305.
    {
        auto r = Report<TNvxReportDeliveryOrderHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList use = RowWith(rows, QStringLiteral("SI-0305"));
        EXPECT_TRUE(use.contains(QStringLiteral("Faktur Penjualan")) && use.contains(Qty(QStringLiteral("4"))))
            << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        for (const char* invoice : {"ON-100%_1", "US-0307"})
            EXPECT_EQ(rows.join(u'\n').count(QLatin1String(invoice)), 0) << invoice;
    }
    // The quotation's two lines both went to the order.
    {
        auto r = Report<TNvxReportSalesQuotationHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        int uses = 0;
        for (const QString& row : rows) {
            const QStringList cells = testsupport::ReportRowCells(row);
            uses += cells.contains(order) && cells.contains(QStringLiteral("Pesanan Penjualan")) ? 1 : 0;
        }
        EXPECT_EQ(uses, 2) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select SOURCE || '|' || INVOICEID || '|' || QTYUSED from QUOTE_HISTORY(%1, 1)").arg(TakenQuote)),
                  QStringList{QStringLiteral("1|%1|10.0000").arg(TakenOrder)});
    }
}

} // namespace
