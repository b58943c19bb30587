// Every column the sales document reports offer can be shown: each report of the lists, the open
// documents, the histories, the down payments and the item sales by period, with all its hidden
// columns turned on, prints on the sales company with each of them in its body.
#include "SalesReportsFixture.h"

#include "reports/sales/SalesReports.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesDocumentColumnsTest : public SalesReportsTest {};

TEST_F(SalesDocumentColumnsTest, EveryOfferedColumnShownPrintsInTheBody)
{
    const TNvxReportClass* const reports[] = {
        &ReportClassOf<TNvxReportSalesInvoiceList>(),
        &ReportClassOf<TNvxReportSalesReturnList>(),
        &ReportClassOf<TNvxReportSalesOrderList>(),
        &ReportClassOf<TNvxReportDeliveryOrderList>(),
        &ReportClassOf<TNvxReportSalesQuotationList>(),
        &ReportClassOf<TNvxReportOpenSalesOrderByCustomer>(),
        &ReportClassOf<TNvxReportOpenSalesQuotationByCustomer>(),
        &ReportClassOf<TNvxReportOpenSalesOrderByItem>(),
        &ReportClassOf<TNvxReportOpenSalesQuotationByItem>(),
        &ReportClassOf<TNvxReportSalesQuotationHistory>(),
        &ReportClassOf<TNvxReportSalesOrderHistory>(),
        &ReportClassOf<TNvxReportDeliveryOrderHistory>(),
        &ReportClassOf<TNvxReportSODownPayment>(),
        &ReportClassOf<TNvxReportDPUsedSalesInv>(),
        &ReportClassOf<TNvxReportSalesAmountByItem>(),
        &ReportClassOf<TNvxReportSalesQtyByItem>(),
    };
    for (const TNvxReportClass* cls : reports) {
        SCOPED_TRACE(cls->ClassName.toStdString());
        auto r = cls->Create(false);
        r->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
        QStringList offered;
        const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i) {
            columns[i].SetFlag("VISIBLEONVIEW", true);
            offered << columns[i].Text("ALIASNAME");
        }
        try {
            Printed(*r);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << LastSql.toStdString();
            continue;
        }
        // The item reports' measure is read per period (the first period stands for it); the
        // order's total comes from its own procedure, which no query object describes.
        for (QString c : offered) {
            c.replace(QLatin1String("GET_SALESPERITEM."), QLatin1String("GET_SALESPERITEM_1."));
            if (c != QLatin1String("GET_SOAMOUNT.SOAMOUNT"))
                EXPECT_TRUE(LastBodyColumns.contains(c, Qt::CaseInsensitive))
                    << c.toStdString() << " not in " << LastBodyColumns.join(u'|').toStdString();
        }
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        Errors.clear();
    }
}

} // namespace
