// The open orders and quotations of two customers in the order a clerk reads them: customers by
// number, highest first ("P10" before "C12"); within a customer the orders by date, then by number (quotations by
// number, highest first); an order whose lines were all closed by hand, or a quotation closed, is
// no longer open; no grand total.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesOpenOrderingTest : public SalesReportsTest {
protected:
    // A document of the odd customer on the day, numbered as given, of one sack line.
    void Save(TdmSalesDocument& dm, int day, const char* number, bool closed = false)
    {
        dm.ConnectDatabase();
        dm.Open(-1);
        dm.SetCustomerID(OddCustomer);
        dm.SetDate(D(2026, 3, day));
        dm.EnteredNumber = QLatin1String(number);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Currency(1));
        dm.SetLinePrice(i, Currency(1500));
        if (closed)
            dm.SetLineClosed(i, true);
        dm.SaveAndCommit();
    }
    // The printed rows holding one of the numbers, in print order.
    static QStringList Order(const QStringList& rows, const QStringList& numbers)
    {
        QStringList out;
        for (const QString& row : rows)
            for (const QString& n : numbers)
                if (testsupport::ReportRowCells(row).contains(n))
                    out << n;
        return out;
    }
};

TEST_F(SalesOpenOrderingTest, CustomersComeHighestNumberFirstAndTheirDocumentsByDateAndNumber)
{
    for (const auto& [day, number, closed] : {std::tuple{4, "SO-B", false}, {4, "SO-A", false}, {1, "SO-C", true}}) {
        TdmSalesOrder dm(nullptr, 1, nullptr, Db.get());
        Save(dm, day, number, closed);
    }
    for (const char* number : {"SQ-A", "SQ-B"}) {
        TdmQuotation dm(nullptr, 1, nullptr, Db.get());
        Save(dm, 4, number);
    }
    const QString taken = Rows(QStringLiteral("select SONO from SO where SOID = %1").arg(TakenOrder)).value(0);
    const QString open = Rows(QStringLiteral("select SONO from SO where SOID = %1").arg(OpenOrder)).value(0);
    auto r = Report<TNvxReportOpenSalesOrderByCustomer>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // P10 before C12 (the header prints each customer's name); the closed order is gone.
    const QString home = QStringLiteral("PT Pelanggan"), odd = QStringLiteral("PT O'Neil 100%_Jaya");
    EXPECT_EQ(Order(rows, {odd, home}), (QStringList{home, odd})) << text.toStdString();
    EXPECT_EQ(Order(rows, {QStringLiteral("SO-A"), QStringLiteral("SO-B"), QStringLiteral("SO-C"), taken, open}).join(u'|').toStdString(),
              (QStringList{taken, open, QStringLiteral("SO-A"), QStringLiteral("SO-B")}).join(u'|').toStdString())
        << text.toStdString() << "\n" << LastSql.toStdString();
    // The customer's footer: the amounts of its two open orders.
    EXPECT_TRUE(text.contains(Money(Sum(QStringLiteral(
        "select sum(O.INVOICEAMOUNT) from SO S left join GET_OTHERSODATA(S.SOID) O on O.SOID = S.SOID where S.CUSTOMERID = %1 and O.STATUS in (2, 3)")
                                             .arg(OddCustomer)))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Total Keseluruhan"), Qt::CaseInsensitive) || text.contains(QStringLiteral("Grand Total"), Qt::CaseInsensitive))
        << text.toStdString();
    auto q = Report<TNvxReportOpenSalesQuotationByCustomer>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList quotes = Printed(*q);
    EXPECT_EQ(Order(quotes, {QStringLiteral("SQ-A"), QStringLiteral("SQ-B")}), (QStringList{QStringLiteral("SQ-B"), QStringLiteral("SQ-A")}))
        << quotes.join(u'\n').toStdString();
    EXPECT_EQ(Order(quotes, {odd, home}), (QStringList{home, odd}))
        << quotes.join(u'\n').toStdString();
}

TEST_F(SalesOpenOrderingTest, AClosedQuotationIsNoLongerOpenByCustomerOrByItem)
{
    const QString quote = Rows(QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = %1").arg(OpenQuote)).value(0);
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        ExecCommit(QStringLiteral("update QUOTATION set CLOSED = %1 where QUOTEID = %2").arg(closed ? 1 : 0).arg(OpenQuote));
        auto byCustomer = Report<TNvxReportOpenSalesQuotationByCustomer>(D(2026, 3, 31), D(2026, 3, 31));
        const QStringList customerRows = Printed(*byCustomer);
        EXPECT_EQ(RowWith(customerRows, quote).isEmpty(), closed) << customerRows.join(u'\n').toStdString();
        auto byItem = Report<TNvxReportOpenSalesQuotationByItem>(D(2026, 3, 31), D(2026, 3, 31));
        const QStringList itemRows = Printed(*byItem);
        EXPECT_EQ(RowWith(itemRows, quote).isEmpty(), closed) << itemRows.join(u'\n').toStdString();
    }
}

} // namespace
