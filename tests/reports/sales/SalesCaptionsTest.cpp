// Every sales report in a new installation speaks Indonesian: each report of Laporan > Indeks
// Laporan, "Laporan Penjualan" (the salesmen's commissions with the category preference on, the
// company's other settings as a new installation has them), and the document lists the list
// windows print through the report page, previewed on the sales company, titles its columns,
// groups and footers without an English word.
#include "SalesReportsFixture.h"

#include "support/EnglishCaptions.h"
#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "widgets/CheckListBox.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <algorithm>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesCaptionsTest : public SalesReportWindowTest {
protected:
    // The texts the company's data puts in a report (names, numbers, notes).
    QSet<QString> DataTexts()
    {
        return testsupport::CompanyTexts(
            *Db, *Tr,
            {"select NAME from PERSONDATA", "select PERSONNO from PERSONDATA", "select ITEMDESCRIPTION from ITEM", "select ITEMNO from ITEM",
             "select ACCOUNTNAME from GLACCNT", "select INVOICENO from ARINV", "select DESCRIPTION from ARINV", "select INVOICENO from ARREFUND",
             "select DESCRIPTION from ARREFUND", "select SONO from SO", "select DESCRIPTION from SO", "select QUOTENO from QUOTATION",
             "select DESCRIPTION from QUOTATION", "select ITEMOVDESC from ARINVDET", "select ITEMOVDESC from SODET",
             "select ITEMOVDESC from ARREFDET", "select SALESMANNAME from SALESMAN", "select LASTNAME from SALESMAN",
             "select CURRENCYNAME from CURRENCY", "select COMPANYNAME from COMPANY", "select ADDRESSLINE1 from COMPANY",
             "select TAXNAME from TAX", "select UNIT1 from ITEM"});
    }
    static QStringList EnglishOf(TfrmReportPriview& w, const QSet<QString>& data)
    {
        return testsupport::EnglishCaptionsOf(w, data, {"Customer", "Customers", "Sales", "Salesman", "Commission", "Gross", "Profit", "Margin",
                                                        "COGS", "Quotation", "Delivery", "Invoices", "Returns", "History", "Proceeded",
                                                        "Queue", "Shipped", "Full", "Seq", "Control", "Proceed", "Excl", "Items",
                                                        "Graph", "Performance", "Report", "Open", "Disc", "Dept", "Inv", "Detail"});
    }
    // "Tampilkan" on a report: the format window gets the dates and, for a graph comparing
    // customers, items or salesmen, the first two of them ticked on its analysis page, then OK.
    static TfrmReportPriview* ShowReport(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to)
    {
        return testsupport::ShowRangedReport(index, title, from, to, {}, nullptr, [](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpAnalysis);
            for (int i = 0; i < std::min(2, int(f->ChLiBoxRowChartFilter->count())); ++i)
                f->ChLiBoxRowChartFilter->SetChecked(i, true);
        });
    }
};

TEST_F(SalesCaptionsTest, EverySalesReportAndListTitlesItsColumnsInIndonesian)
{
    const QSet<QString> data = DataTexts();
    // Without the category preference the commissions stay out of the index; with it they are in.
    UseCategory(false);
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    const QStringList plain = testsupport::IndexTitles(index);
    delete index;
    UseCategory(true);
    index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    const QStringList titles = testsupport::IndexTitles(index);
    EXPECT_GE(plain.size(), 18) << plain.join(u'|').toStdString();
    EXPECT_EQ(titles.size(), plain.size() + 5) << titles.join(u'|').toStdString();
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        TfrmReportPriview* w = ShowReport(index, title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << title.toStdString() << " " << Errors.join(u'|').toStdString();
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << title.toStdString() << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        delete w;
    }
    delete index;
    // The lists of the document windows and the commission details a summary's figure opens,
    // printed through the report page with the month.
    for (const char* list : {"TNvxReportSalesInvoiceList", "TNvxReportSalesReturnList", "TNvxReportSalesOrderList", "TNvxReportDeliveryOrderList",
                             "TNvxReportSalesQuotationList", "TNvxReportSalesCommissionInvoicePerPeriod",
                             "TNvxReportSalesCommissionItemPerPeriod"}) {
        SCOPED_TRACE(list);
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        TShowPage_Report page{QString::fromLatin1(list)};
        page.SetParamDate1(D(2026, 3, 1));
        page.SetParamDate2(D(2026, 3, 31));
        RunGuarded([&] { page.Preview(); });
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        ASSERT_NE(w, nullptr) << list << " " << Errors.join(u'|').toStdString();
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << list << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
