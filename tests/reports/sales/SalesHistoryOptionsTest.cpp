// The document histories with the clerk's options: a delivery order nothing billed yet is left out
// while "only with transactions" is on and prints its line as delivered only when the option is
// off; an order line nothing took prints no type; the control quantity of a delivery's uses is
// offered only while the company counts control quantities.
#include "SalesReportsFixture.h"

#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "reports/sales/SalesReports.h"
#include "sales/ARInvoiceDM.h"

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

} // namespace
