// The sales reports as a clerk opens them: Laporan > Indeks Laporan, "Laporan Penjualan", each
// report chosen, its format window (shown first with a new installation's settings) given the
// dates and OK; the preview shows the figures of the sales tables, saves a PDF and exports, and a
// history's use opens the document that used the line. The document lists open through the
// report page with the dates and filter lines of their list windows; a clerk without a report's
// right gets the message and no report.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "report/ReportExport.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "ui/ShowPageReport.h"
#include "widgets/CheckListBox.h"
#include "vcl/Controls.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

// Each test gets a freshly built company from SalesReportsTest, and the helpers here open one
// window at a time on it. A preview they return belongs to the test, which reads its pages and
// then deletes it.
class SalesReportWindowsTest : public SalesReportsTest {
protected:
    // A failing ASSERT returns from the test body at once and skips the deletes at its end, so
    // previews still shown are removed here. They go before the base tear-down, which releases
    // Preferences and then runs the company fixture's own tear-down.
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        SalesReportsTest::TearDown();
    }
    // The caller owns the index window and deletes it. Previews opened from it stay usable after
    // that, and several tests rely on this by deleting the index before they read the pages.
    static TfrmNvIndexReport* Index() { return testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan")); }
    // Finds the new window by difference: the previews already shown are noted first, and the one
    // that was not among them afterwards is returned. Null means that no preview came up, so
    // callers assert on the result and print Errors with it.
    static TfrmReportPriview* Show(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to)
    {
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        testsupport::ShowIndexedReport(index, title, from, to);
        return testsupport::NewReportPreview(before);
    }
    // A list window's print: the report class by name with the list's dates and filters, a
    // refusal shown as the window's button shows it.
    static TfrmReportPriview* ListPrint(const char* reportClass, TDateTime from, TDateTime to, const QStringList& filters = {})
    {
        // The list has to be taken before Preview runs, or the new window would count as an old
        // one and the function would return null.
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        TShowPage_Report page{QString::fromLatin1(reportClass)};
        page.SetParamDate1(from);
        page.SetParamDate2(to);
        for (const QString& f : filters)
            page.AddFilter(f);
        // A refused report can be seen in two ways, and the test of the rights uses both: this
        // function returns null, and the text of the refusal stands in Errors. The page object
        // ends with this function, while the preview it opened stays open for the caller.
        RunGuarded([&] { page.Preview(); });
        return testsupport::NewReportPreview(before);
    }
    // Needs pdftotext on the machine that runs the tests. With "-layout" the cells of a printed
    // row stay side by side, and the last "-" sends the text to standard output instead of a file.
    // If the program or the PDF is missing, the text comes back empty and the caller's search
    // fails.
    static QString PdfText(const QString& pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

// One index window serves the whole table of reports. For each row the preview is checked for its
// title and one telling text, then the same text is looked for in the PDF and the CSV made from
// that preview.
TEST_F(SalesReportWindowsTest, TheIndexListsTheSalesReportsInIndonesianAndEachPreviewsItsFigures)
{
    TfrmNvIndexReport* index = Index();
    QStringList titles, descriptions;
    // The titles are collected once, because they answer two questions below: which reports must
    // be listed and which document lists must not be.
    for (int i = 0; i < index->lvDetail->count(); ++i)
        titles << index->lvDetail->item(i)->text();
    // The fixture gives invoices and the delivery fixed numbers such as SI-0305, but saves orders,
    // quotations and returns without naming one. Their numbers are therefore read back from the
    // tables by ID.
    const QString taken = Number("SO", "SONO", "SOID", TakenOrder);
    const QString openQuote = Number("QUOTATION", "QUOTENO", "QUOTEID", OpenQuote);
    // A row holds the report's title, a text its pages must contain and the first day of the
    // range; the last day is 31 March throughout. The "Belum Selesai" reports start on 31 March as
    // well and must still show the order of 2 March and the quotation of 8 March, so being open
    // counts there, not the document's date. The order is open because four of its ten sacks were
    // delivered.
    const struct {
        const char* Title;
        QString Shown;
        TDateTime From;
    } reports[] = {{"Penjualan per Pelanggan", QStringLiteral("PT O'Neil 100%_Jaya"), D(2026, 3, 1)},
                   {"Rincian Penjualan per Pelanggan", QStringLiteral("ON-100%_1"), D(2026, 3, 1)},
                   {"Penjualan per Barang", QStringLiteral("Semen"), D(2026, 3, 1)},
                   {"Rincian Penjualan per Barang", QStringLiteral("US-0307"), D(2026, 3, 1)},
                   {"Nilai Penjualan per Barang", QStringLiteral("Semen"), D(2026, 3, 1)},
                   {"Kuantitas Penjualan per Barang", QStringLiteral("Jasa pasang"), D(2026, 3, 1)},
                   {"Penjualan Pelanggan per Barang", QStringLiteral("PT O'Neil 100%_Jaya"), D(2026, 3, 1)},
                   {"Retur Penjualan per Barang", Number("ARREFUND", "INVOICENO", "ARREFUNDID", Return), D(2026, 3, 1)},
                   {"Retur Penjualan per Pelanggan", Number("ARREFUND", "INVOICENO", "ARREFUNDID", Return), D(2026, 3, 1)},
                   {"Uang Muka yang Dipakai Faktur Penjualan", QStringLiteral("SI-0305"), D(2026, 3, 1)},
                   {"Uang Muka Pesanan Penjualan", QStringLiteral("DP-0302"), D(2026, 3, 1)},
                   {"Pesanan Penjualan Belum Selesai per Pelanggan", taken, D(2026, 3, 31)},
                   {"Pesanan Penjualan Belum Selesai per Barang", taken, D(2026, 3, 31)},
                   {"Penawaran Penjualan Belum Selesai per Pelanggan", openQuote, D(2026, 3, 31)},
                   {"Penawaran Penjualan Belum Selesai per Barang", openQuote, D(2026, 3, 31)},
                   {"Riwayat Pesanan Penjualan", QStringLiteral("DO-0303"), D(2026, 3, 1)},
                   {"Riwayat Pengiriman Barang", QStringLiteral("SI-0305"), D(2026, 3, 1)},
                   {"Riwayat Penawaran Penjualan", taken, D(2026, 3, 1)}};
    // The lists of the document windows are not in the index.
    for (const char* list : {"Daftar Faktur Penjualan", "Daftar Retur Penjualan", "Daftar Pesanan Penjualan", "Daftar Pengiriman Barang",
                             "Daftar Penawaran Penjualan"})
        EXPECT_FALSE(titles.contains(QLatin1String(list))) << list;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        // A missing title stops the test here, since the next step has to find that row in the
        // index to open it.
        ASSERT_TRUE(titles.contains(QLatin1String(r.Title))) << titles.join(u'|').toStdString();
        TfrmReportPriview* w = Show(index, QLatin1String(r.Title), r.From, D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(r.Shown)) << r.Shown.toStdString() << "\n" << csv.toStdString();
        // Saved as PDF and exported as text, each holds what the preview shows.
        QTemporaryDir dir;
        // The asker supplies the file names from code, so the exports need no user. It is set on
        // the class, not on this window, and it holds dir by reference, which ties it to this one
        // pass of the loop.
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
            return kind == TReportExportKind::Pdf ? dir.filePath(QStringLiteral("r.pdf"))
                   : kind == TReportExportKind::Csv ? dir.filePath(QStringLiteral("r.csv"))
                                                    : QString();
        });
        auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        // Every entry of the export menu is triggered, not just the two whose files are read
        // below. Kinds other than PDF and CSV are given an empty name.
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        // Cleared while dir still exists. At the end of the pass the directory object is
        // destroyed, and a function left on the class would refer to it.
        TfrmReportPriview::SetExportFileAsker({});
        // Apostrophes are dropped from the expected text and from the exported text alike, so the
        // check does not depend on how an export writes that character: "PT O'Neil 100%_Jaya" is
        // searched as "PT ONeil 100%_Jaya". A copy is changed because the table is const and
        // replace works in place.
        const QString shown = QString(r.Shown).replace(QLatin1Char('\''), QString());
        EXPECT_TRUE(PdfText(dir.filePath(QStringLiteral("r.pdf"))).replace(QLatin1Char('\''), QString()).contains(shown))
            << r.Shown.toStdString();
        QFile exported(dir.filePath(QStringLiteral("r.csv")));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(exported.readAll()).replace(QLatin1Char('\''), QString()).contains(shown)) << r.Shown.toStdString();
        delete w;
    }
    delete index;
    // Checked even though each preview opened, because a message shown on the way to a report is a
    // failure too.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The second cross table and the three performance graphs open from the index as well, the
// salesman graph listed only while the company keeps categories.
TEST_F(SalesReportWindowsTest, TheItemCrossTableAndThePerformanceGraphsPreviewFromTheIndex)
{
    // Within a pass UseCategory comes before Index, so that the window is built under the setting
    // being tested.
    for (const bool categories : {false, true}) {
        SCOPED_TRACE(categories);
        UseCategory(categories);
        TfrmNvIndexReport* index = Index();
        QStringList titles;
        for (int i = 0; i < index->lvDetail->count(); ++i)
            titles << index->lvDetail->item(i)->text();
        // Comparing with the flag tests both directions at once: the title must be missing in the
        // first pass and present in the second.
        EXPECT_EQ(titles.contains(QStringLiteral("Grafik Kinerja Penjual")), categories) << titles.join(u'|').toStdString();
        for (const char* title : {"Penjualan Barang per Pelanggan", "Grafik Kinerja Penjualan Barang", "Grafik Kinerja Penjualan Pelanggan"})
            EXPECT_TRUE(titles.contains(QLatin1String(title))) << title;
        // The previews run in the second pass alone, the one in which all four titles are listed.
        // Their range covers March and April, the two months in which the fixture has sales.
        if (categories) {
            for (const char* title : {"Penjualan Barang per Pelanggan", "Grafik Kinerja Penjualan Barang", "Grafik Kinerja Penjual",
                                      "Grafik Kinerja Penjualan Pelanggan"}) {
                SCOPED_TRACE(title);
                // A graph compares the values ticked on the analysis page: the first two.
                TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(title), D(2026, 3, 1), D(2026, 4, 30), {}, nullptr,
                                                                     [](TfrmNvReportFormats* f) {
                    f->ChoosePage(rfpAnalysis);
                    // The smaller of 2 and the number of values is the limit, so a list with one
                    // value or none is not read past its end. The cast gives std::min two
                    // arguments of the same type.
                    for (int i = 0; i < std::min(2, int(f->ChLiBoxRowChartFilter->count())); ++i)
                        f->ChLiBoxRowChartFilter->SetChecked(i, true);
                });
                ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
                EXPECT_EQ(w->windowTitle(), QLatin1String(title));
                // The cross table is searched for an item and a customer in its pages, while the
                // graphs are checked for opening under their own title.
                if (QLatin1String(title) == QLatin1String("Penjualan Barang per Pelanggan")) {
                    const QString csv = testsupport::PreviewPagesCsv(*w);
                    for (const char* t : {"Semen", "PT O'Neil 100%_Jaya"})
                        EXPECT_TRUE(csv.contains(QLatin1String(t))) << t << "\n" << csv.toStdString();
                }
                delete w;
            }
        }
        delete index;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// "Penjualan per Barang" with its cost column ticked in the format window: a click on an item's
// cost opens "Rincian Penjualan per Barang" of that item alone for the same dates, its cost column
// shown.
TEST_F(SalesReportWindowsTest, AnItemsCostOpensItsDetailForTheSameDatesWithTheCostShown)
{
    TfrmNvIndexReport* index = Index();
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Penjualan per Barang"), D(2026, 3, 1), D(2026, 3, 31), {}, nullptr,
                                                         [](TfrmNvReportFormats* f) {
        // The column is found by its caption and ticked before the report runs, because the link
        // followed below belongs to a cell of that column.
        f->ChoosePage(rfpFilters);
        for (int i = 0; i < f->lvFilterColumns->count(); ++i)
            if (f->lvFilterColumns->item(i)->text() == QLatin1String("Nilai HPP"))
                f->lvFilterColumns->item(i)->setCheckState(Qt::Checked);
    });
    delete index;
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // Two filters narrow the links: first to cells of the COGSAMOUNT column, then to those whose
    // item filter is A. The pattern accepts any number of quotes around the A but wants the end of
    // the element right after them, so A and 'A' match while a longer item number such as AB does
    // not.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"))
                                 .filter(QStringLiteral("<COLUMNLINE>GET_SALESITEMPERINVOICE.COGSAMOUNT</COLUMNLINE>"))
                                 .filter(QRegularExpression(QStringLiteral("ITEMNO#LIKE#'*A'*<")));
    ASSERT_FALSE(tags.isEmpty()) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').left(3000).toStdString();
    // Each link left after the filters carries the cost column and item A, so the first one will
    // do.
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, tags.first());
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Penjualan per Barang"));
    const QString csv = testsupport::PreviewPagesCsv(*detail);
    // The sacks' documents of March, not the service's, and the lines' cost.
    for (const char* shown : {"SI-0305", "ON-100%_1", "CG-0308", "Nilai HPP"})
        EXPECT_TRUE(csv.contains(QLatin1String(shown))) << shown << "\n" << csv.toStdString();
    // ML-0402 sells the same sacks, but on 2 April, so its absence shows that the dates were
    // passed on. US-0307 sells the service alone, so its absence shows the same for the item.
    for (const char* hidden : {"US-0307", "ML-0402", "Jasa pasang"})
        EXPECT_FALSE(csv.contains(QLatin1String(hidden))) << hidden << "\n" << csv.toStdString();
    // The expected figure comes from the database procedure for item A in March, narrowed to the
    // odd customer's invoice of three sacks.
    const Currency cost = Sum(QStringLiteral("select COGSAMOUNT from GET_SALESITEMPERINVOICE('A', '2026-03-01', '2026-03-31') where INVOICEID = %1 "
                                             "and INVOICETYPE = 0").arg(OddInvoice));
    // A cost of zero would make the next check pass on any zero in the pages, so the figure has to
    // be something else first.
    EXPECT_NE(cost, Currency());
    EXPECT_TRUE(csv.contains(Money(cost))) << Money(cost).toStdString() << "\n" << csv.toStdString();
    delete detail;
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A single preview of the history is exported to all formats in one go. The PDF, CSV, XLSX and ODS
// files are then read back one after another, and at the end the links of the window, which is
// still open, are examined.
TEST_F(SalesReportWindowsTest, TheOrderHistorySavesAPdfExportsAndAUseOpensItsDocument)
{
    TfrmNvIndexReport* index = Index();
    TfrmReportPriview* w = Show(index, QStringLiteral("Riwayat Pesanan Penjualan"), D(2026, 3, 1), D(2026, 3, 31));
    delete index;
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QTemporaryDir dir;
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        // Each of the four kinds has its own extension, so no export overwrites another in the
        // shared directory. Further kinds get an empty name.
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("history.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("history.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("history.csv"));
        case TReportExportKind::Ods: return dir.filePath(QStringLiteral("history.ods"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // Four of the ten ordered sacks went out: six to go.
    const QString shipped = Money(Sum(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1 and SEQ = 1").arg(TakenOrder)));
    // Both quantities are read from the order's first line, the sacks, and put through Money
    // before the search. Here 10 ordered less 4 shipped leaves 6.
    const QString left = Money(Sum(QStringLiteral("select QUANTITY - QTYSHIPPED from SODET where SOID = %1 and SEQ = 1").arg(TakenOrder)));
    const QString text = PdfText(dir.filePath(QStringLiteral("history.pdf")));
    for (const QString& t : {QStringLiteral("Riwayat Pesanan Penjualan"), QStringLiteral("DO-0303"), QStringLiteral("Pengiriman Barang"), shipped, left})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QFile csv(dir.filePath(QStringLiteral("history.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("DO-0303")));
    QProcess unzip;
    // An XLSX file is a zip archive, and "-p" prints its members to standard output. No member is
    // named, so all parts of the workbook arrive in one string and the search need not know which
    // of them holds the sheet.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("history.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The four delivered sacks may be written as 4 or as 4.0000, which are the same value to a
    // spreadsheet.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>4</v>")) || xml.contains(QStringLiteral("<v>4.0000</v>"))) << xml.left(3000).toStdString();
    // The spreadsheet writes the amounts with the report's own decimals.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("history.ods")), QStringLiteral("content.xml")});
    // The same QProcess can be started again because its first run was waited for and has ended.
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString ods = QString::fromUtf8(unzip.readAllStandardOutput());
    ASSERT_NE(w->Generator(), nullptr);
    // The number of decimals is taken from the report's definition, not written down here, so the
    // expected format follows DECIMALPLACES: a value of 2 would be looked for as
    // decimal-places="2".
    const int places = w->Generator()->Definition().Integer("DECIMALPLACES");
    EXPECT_TRUE(ods.contains(QStringLiteral("number:decimal-places=\"%1\"").arg(places))) << ods.left(3000).toStdString();
    // The pattern wants the raw value 4, a cell style starting with ceN and a paragraph style
    // starting with Pend in one cell. Its middle part cannot run past the end of the cell's
    // opening element, so the value and the styles cannot come from different cells.
    EXPECT_TRUE(ods.contains(QRegularExpression(QStringLiteral("office:value=\"4\" table:style-name=\"ceN\"[^>]*><text:p text:style-name=\"Pend"))))
        << ods.left(6000).toStdString();
    // The use opens the delivery order.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    // The link must name the delivery order page and the delivery's own ID together. The closing
    // element is part of the searched text, so an ID of 5 would not be found in a link to 51.
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_DeliveryOrder</PAGENAME><RELATIONID>%1</RELATIONID>").arg(Delivery)).isEmpty())
        << tags.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// These reports are opened by class name through ListPrint, as the index does not offer them. The
// invoice list is given a filter made of field, operator and value parted by #, the value being a
// quoted literal in which the name's apostrophe is doubled. The other four lists run on their
// dates alone.
TEST_F(SalesReportWindowsTest, TheDocumentListsOpenWithTheirListsDatesAndFilters)
{
    // The invoice list of the month for the odd customer: the filter holds the name's quote.
    TfrmReportPriview* w = ListPrint("TNvxReportSalesInvoiceList", D(2026, 3, 1), D(2026, 3, 31),
                                     {QStringLiteral("ARINV_CUSTOMERID.NAME#in#('PT O''Neil 100%_Jaya')")});
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Faktur Penjualan"));
    QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QStringLiteral("ON-100%_1")) && csv.contains(QStringLiteral("PT O'Neil 100%_Jaya"))) << csv.toStdString();
    // SI-0305 and US-0307 fall in the same month, so nothing but the customer filter keeps them
    // out. DO-0303 is a delivery, which the fixture enters through the same module as the
    // invoices.
    for (const char* other : {"SI-0305", "US-0307", "DO-0303"})
        EXPECT_FALSE(csv.contains(QLatin1String(other))) << other;
    // Three sacks at 1,500 less 5% come to 4,275, and this sale has no tax. The check still reads
    // the amount from ARINV, so the report is compared with what was stored.
    EXPECT_TRUE(csv.contains(Money(Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(OddInvoice)))));
    delete w;
    // The document expected in each list is dated in March: the return on the 14th, the order on
    // the 9th, the delivery on the 3rd and the quotation on the 8th.
    const struct {
        const char* Class;
        const char* Title;
        QString Shown;
    } lists[] = {{"TNvxReportSalesReturnList", "Daftar Retur Penjualan", Number("ARREFUND", "INVOICENO", "ARREFUNDID", Return)},
                 {"TNvxReportSalesOrderList", "Daftar Pesanan Penjualan", Number("SO", "SONO", "SOID", OpenOrder)},
                 {"TNvxReportDeliveryOrderList", "Daftar Pengiriman Barang", QStringLiteral("DO-0303")},
                 {"TNvxReportSalesQuotationList", "Daftar Penawaran Penjualan", Number("QUOTATION", "QUOTENO", "QUOTEID", OpenQuote)}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Class);
        w = ListPrint(l.Class, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(l.Title));
        csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(l.Shown)) << l.Shown.toStdString() << "\n" << csv.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SalesReportWindowsTest, AClerkWithoutTheRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set SOR = 0, CMR = 0 where USERID = 1"));
    // Has to follow the update and come before the windows are opened, so that the program's
    // privilege object takes in the changed row of USERS.
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = Index();
    for (const char* title : {"Pesanan Penjualan Belum Selesai per Pelanggan", "Riwayat Pesanan Penjualan"}) {
        // Emptied in each pass because the whole list is compared below: exactly one message must
        // have been shown for this title, so a second one would fail the test as well.
        Errors.clear();
        // The row and the button are clicked directly instead of through Show, which is meant for
        // reports that go on to take dates in a format window.
        testsupport::ClickListRow(index->lvDetail, QLatin1String(title));
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        // Events queued by the click are handled before the windows are compared, so a preview
        // that opens a little later is not missed.
        QApplication::processEvents();
        EXPECT_EQ(testsupport::NewReportPreview(before), nullptr) << title;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
    delete index;
    // The sales right alone prints the invoice list but not the return list.
    Errors.clear();
    EXPECT_EQ(ListPrint("TNvxReportSalesReturnList", D(2026, 3, 1), D(2026, 3, 31)), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    Errors.clear();
    TfrmReportPriview* w = ListPrint("TNvxReportSalesInvoiceList", D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // EXPECT_NE lets the test run on when no window came up, and deleting a null pointer does
    // nothing.
    delete w;
}

} // namespace
