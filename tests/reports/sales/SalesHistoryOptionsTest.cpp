// The document histories with the clerk's options: a delivery order nothing billed yet is left out
// while "only with transactions" is on and prints its line as delivered only when the option is
// off; an order line nothing took prints no type; the control quantity of a delivery's uses is
// offered only while the company counts control quantities.
#include "SalesReportsFixture.h"

#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesHistoryOptionsTest : public SalesReportsTest {
protected:
    // 10 March: the order nothing took yet goes out whole on a delivery order nobody bills.
    int DeliverOpenOrder()
    {
        TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(D(2026, 3, 10));
        dm.EnteredInvoiceNo = QStringLiteral("DO-0310");
        dm.CopySalesOrder(OpenOrder);
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    QStringList History(const TNvxReportClass& cls, bool onlyWithTrans)
    {
        auto r = cls.Create(false);
        r->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
        r->Definition().SetFlag("SHOWONLYWITHTRANS", onlyWithTrans);
        return Printed(*r);
    }
};

TEST_F(SalesHistoryOptionsTest, AnUnusedLinePrintsAsDeliveredOnlyOrWithNoTypeOnceTheOptionIsOff)
{
    const int delivery = DeliverOpenOrder();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from DO_HISTORY(%1, 1) where PROCEEDTYPE = -1").arg(delivery)), QStringList{QStringLiteral("1")});
    const TNvxReportClass& doHistory = ReportClassOf<TNvxReportDeliveryOrderHistory>();
    // On (as the report starts): the unbilled delivery is not there.
    QString text = History(doHistory, true).join(u'\n');
    EXPECT_FALSE(text.contains(QLatin1String("DO-0310"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("DO-0303"))) << text.toStdString();
    // Off: it is, its line delivered only.
    const QStringList rows = History(doHistory, false);
    text = rows.join(u'\n');
    EXPECT_TRUE(text.contains(QLatin1String("DO-0310"))) << text.toStdString() << "\n" << LastSql.toStdString();
    int deliveredOnly = 0;
    for (const QString& row : rows)
        deliveredOnly += testsupport::ReportRowCells(row).contains(QStringLiteral("Hanya Pengiriman Barang")) ? 1 : 0;
    EXPECT_EQ(deliveredOnly, 1) << text.toStdString();
    // The order's services nobody took, with the option off: the row prints no type of its own.
    const QStringList orderRows = History(ReportClassOf<TNvxReportSalesOrderHistory>(), false);
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from SODET D, SO_HISTORY(D.SOID, D.SEQ) H where D.SOID = %1 and H.PROCEEDTYPE = -1").arg(TakenOrder)),
              QStringList{QStringLiteral("1")});
    for (const QString& row : orderRows)
        EXPECT_FALSE(testsupport::ReportRowCells(row).contains(QStringLiteral("-1"))) << row.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SalesHistoryOptionsTest, TheControlQuantityIsOfferedOnlyWhileTheCompanyCountsIt)
{
    testsupport::ScopedPreferences preferences;
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted);
        GetPreferenceData()->ControlQtyMeasurement = counted;
        auto r = ReportClassOf<TNvxReportDeliveryOrderHistory>().Create(false);
        r->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
        Printed(*r);
        EXPECT_EQ(LastBodyColumns.contains(QStringLiteral("DO_HISTORY.PROCEEDCONTROLQTY"), Qt::CaseInsensitive), counted)
            << LastBodyColumns.filter(QStringLiteral("DO_HISTORY")).join(u'|').toStdString();
    }
}

TEST_F(SalesHistoryOptionsTest, ALineDeliveredTwiceShowsBothUsesTheirTotalAndWhatIsLeft)
{
    // 12 March: three more of the ten ordered sacks go out (four went on the 3rd).
    {
        TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(HomeCustomer);
        dm.SetInvoiceDate(D(2026, 3, 12));
        dm.EnteredInvoiceNo = QStringLiteral("DO-0312");
        dm.CopySalesOrder(TakenOrder);
        for (int i = dm.LineCount() - 1; i >= 0; --i)
            if (dm.Line(i).ItemNo == QLatin1String("A"))
                dm.SetLineQuantity(i, Currency(3));
            else
                dm.DeleteLine(i);
        dm.SaveAndCommit();
    }
    const QStringList rows = History(ReportClassOf<TNvxReportSalesOrderHistory>(), true);
    const QString text = rows.join(u'\n');
    const QStringList first = RowWith(rows, QStringLiteral("DO-0303")), second = RowWith(rows, QStringLiteral("DO-0312"));
    EXPECT_TRUE(first.contains(QStringLiteral("4.00")) && second.contains(QStringLiteral("3.00"))) << text.toStdString();
    // The line's footer: the seven used; its header: ten ordered, the balance what the line has
    // not shipped by its own count.
    const QString left = Money(Sum(QStringLiteral("select QUANTITY - QTYSHIPPED from SODET where SOID = %1 and ITEMNO = 'A'").arg(TakenOrder)));
    EXPECT_EQ(left, QStringLiteral("3.00"));
    bool total = false, header = false;
    for (const QString& row : rows) {
        const QStringList cells = testsupport::ReportRowCells(row);
        total = total || cells == QStringList{QStringLiteral("7.00")};
        header = header || (cells.contains(QStringLiteral("10.00")) && cells.contains(left));
    }
    EXPECT_TRUE(total) << text.toStdString();
    EXPECT_TRUE(header) << text.toStdString();
    EXPECT_LT(rows.indexOf(QRegularExpression(QStringLiteral(".*DO-0303.*"))), rows.indexOf(QRegularExpression(QStringLiteral(".*DO-0312.*"))));
}

} // namespace
