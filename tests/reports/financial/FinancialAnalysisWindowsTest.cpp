// The statements of retained earnings and of owners' equity, the financial ratios and highlights,
// the statements of cash flows and the ledger graphs as a bookkeeper reaches them: Laporan > Indeks Laporan >
// "Laporan Keuangan", the report picked with the mouse, "Tampilkan", the year, the months or the
// dates typed into the format window and OK; the preview shows the figures, saves a PDF and
// exports them.
#include "FinancialAnalysisFixture.h"

#include "support/QStringPrint.h"
#include "support/PreviewWindow.h"
#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "report/PreparedPages.h"
#include "report/ReportCross.h"
#include "widgets/CheckListBox.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace financialreporttest;

namespace {

// Adds shorter ways to open a report, by year, by months or by dates, each of which fills the
// format window through the fixture's Open. The using declaration is needed because the overloads
// declared here would otherwise hide that one. SaveAndExport then reads back what the preview
// writes to files.
class AnalysisWindowsTest : public FinancialAnalysisWindowTest {
protected:
    using FinancialAnalysisWindowTest::Open;
    // A number typed into the spin box as a clerk types it, then Tab.
    static void TypeSpin(QSpinBox* box, int value)
    {
        // Ctrl+A selects the number already in the box so that the typed digits replace it;
        // without it they would be added to the old ones. Tab moves the focus on, which ends the
        // edit as it does for a clerk.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The report of the title opened for the year typed into the format window.
    TfrmReportPriview* Open(const QString& title, int year)
    {
        // The function runs inside Open while the format window is showing. A report that offers
        // another kind of filter fails on the visibility check instead of quietly taking a
        // default.
        return Open(title, [year](TfrmNvReportFormats* f) {
            EXPECT_TRUE(f->YearAsof->isVisible());
            TypeSpin(f->YearAsof, year);
        });
    }
    // The report of the title opened for the months typed into the format window.
    TfrmReportPriview* Open(const QString& title, int month1, int year1, int month2, int year2)
    {
        // The four numbers are captured by value, and TypeSpin is static, so the function needs
        // nothing from the test object.
        return Open(title, [=](TfrmNvReportFormats* f) {
            EXPECT_TRUE(f->PeriodMonthFrom->isVisible());
            TypeSpin(f->PeriodMonthFrom, month1);
            TypeSpin(f->PeriodYearFrom, year1);
            TypeSpin(f->PeriodMonthTo, month2);
            TypeSpin(f->PeriodYearTo, year2);
        });
    }
    // The report of the title opened for the dates typed into the format window.
    TfrmReportPriview* Open(const QString& title, TDateTime from, TDateTime to)
    {
        return Open(title, [=](TfrmNvReportFormats* f) {
            // Checking the first date field is enough to tell that the window offers dates and not
            // months or a year.
            EXPECT_TRUE(f->DateFrom->isVisible());
            testsupport::TypeReportDate(f->DateFrom, from);
            testsupport::TypeReportDate(f->DateTo, to);
        });
    }
    // The PDF's text and the CSV export of the preview.
    void SaveAndExport(TfrmReportPriview& w, QString& pdfText, QString& csvText)
    {
        // The folder and the files in it are deleted when this method returns, so both texts are
        // read into the caller's strings before that.
        QTemporaryDir dir;
        // Answers the question for a file name without a dialog. Kinds other than these three get
        // an empty name.
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
            switch (kind) {
            case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("r.pdf"));
            case TReportExportKind::Csv: return dir.filePath(QStringLiteral("r.csv"));
            case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("r.xlsx"));
            default: return QString();
            }
        });
        // The button is found by its object name. If an ASSERT fails here, only this method ends;
        // the caller's texts may then be empty, and its own checks on them fail as well.
        auto* exportButton = w.findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        // Each action of the menu is triggered, so one pass writes the PDF, the CSV and the XLSX
        // file.
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        QFile csv(dir.filePath(QStringLiteral("r.csv")));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        csvText = QString::fromUtf8(csv.readAll());
        // Of the workbook only the existence is checked; the contents are compared through the CSV
        // and the PDF.
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("r.xlsx"))));
        QProcess pdf;
        // Needs the pdftotext program on the machine that runs the tests. The option -layout keeps
        // the cells of a row on one line, and the final dash sends the text to standard output,
        // where it is read below.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("r.pdf")), QStringLiteral("-")});
        ASSERT_TRUE(pdf.waitForFinished(30000));
        pdfText = QString::fromUtf8(pdf.readAllStandardOutput());
    }
};

} // namespace

TEST_F(AnalysisWindowsTest, TheYearStatementsOpenFromTheIndexForTheYearTypedAndSaveAndExport)
{
    // The retained earnings at the end of 2026, as the ledger holds them.
    const Currency closing = -(Sum(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                                  "(a.ACCOUNTTYPE between 17 and 21 or a.GLACCOUNT = '3200') and h.TRANSDATE <= '2026-12-31'")));
    // The revenue of the year before is the figure looked for in the highlights, so their second
    // column is proved to have been printed and exported too.
    const Currency revenue2025 = -TypesIn(QStringLiteral("17"), D(2025, 1, 1), D(2025, 12, 31));
    const struct {
        // Row is looked for on the preview and in the exports, Figure in the exports only. The
        // ratio report is represented by its unit "Kali" and not by an amount.
        QString Title, Row, Figure;
    } reports[] = {
        {QStringLiteral("Laporan Laba Ditahan"), QStringLiteral("Laba Ditahan (Akhir Periode 2026)"), Money(closing)},
        {QStringLiteral("Rasio Keuangan"), QStringLiteral("Rasio Lancar"), QStringLiteral("Kali")},
        {QStringLiteral("Ikhtisar Keuangan"), QStringLiteral("Total Pendapatan"), Money(revenue2025)},
    };
    for (const auto& r : reports) {
        TfrmReportPriview* w = Open(r.Title, 2026);
        ASSERT_NE(w, nullptr) << r.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        // The pages shown in the preview are checked before the export, so a failure tells whether
        // the report or the writing of the file went wrong.
        const QString pages = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(pages.contains(r.Row)) << pages.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        for (const QString& text : {r.Title, r.Row, r.Figure}) {
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
            EXPECT_TRUE(csv.contains(text)) << text.toStdString() << "\n" << csv.toStdString();
        }
        // The preview is closed before the next report opens. When an ASSERT ends the test
        // earlier, the fixture closes the one left behind.
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisWindowsTest, TheCashFlowStatementsOpenFromTheIndexForTheMonthsTypedAndSaveAndExport)
{
    // Cash held at the end of a day is the sum of all rows of account type 7 up to it; debits are
    // positive, so the sign needs no turning.
    const auto cash = [this](const char* to) {
        return Sum(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                  "a.ACCOUNTTYPE = 7 and h.TRANSDATE <= '%1'").arg(QLatin1String(to)));
    };
    const struct {
        // The statements over a whole period are checked by the cash before the first month and
        // after the last: for March 2025 to August 2026 these are 28 February 2025 and 31 August
        // 2026. The monthly ones are checked by the cash at the end of each month, over a range
        // that crosses the turn of the year.
        QString Title;
        int Month1, Year1, Month2, Year2;
        QStringList Figures;
    } reports[] = {
        {QStringLiteral("Laporan Arus Kas (Metode Langsung)"), 3, 2025, 8, 2026, {Money(cash("2025-02-28")), Money(cash("2026-08-31"))}},
        {QStringLiteral("Laporan Arus Kas Bulanan (Metode Langsung)"), 11, 2025, 1, 2026,
         {Money(cash("2025-11-30")), Money(cash("2025-12-31")), Money(cash("2026-01-31"))}},
        {QStringLiteral("Laporan Arus Kas Rinci (Metode Tidak Langsung)"), 3, 2025, 8, 2026, {Money(cash("2025-02-28")), Money(cash("2026-08-31"))}},
        {QStringLiteral("Laporan Arus Kas Rinci Bulanan (Metode Tidak Langsung)"), 11, 2025, 1, 2026,
         {Money(cash("2025-11-30")), Money(cash("2025-12-31")), Money(cash("2026-01-31"))}},
        {QStringLiteral("Laporan Arus Kas Ringkas (Metode Tidak Langsung)"), 3, 2025, 8, 2026, {Money(cash("2025-02-28")), Money(cash("2026-08-31"))}},
    };
    for (const auto& r : reports) {
        TfrmReportPriview* w = Open(r.Title, r.Month1, r.Year1, r.Month2, r.Year2);
        ASSERT_NE(w, nullptr) << r.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        // The month columns print across a landscape page.
        const auto& page = w->Report()->PreparedPages().Page(0);
        // Landscape is recognised by a page wider than it is high. The statements without month
        // columns are not held to either direction.
        if (r.Title.contains(QLatin1String("Bulanan")))
            EXPECT_GT(page.PaperWidth, page.PaperHeight) << r.Title.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        // The title and all the cash figures of the report must appear in both files, so one
        // missing month column is enough to fail.
        for (const QString& text : QStringList{r.Title} + r.Figures) {
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
            EXPECT_TRUE(csv.contains(text)) << text.toStdString() << "\n" << csv.toStdString();
        }
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisWindowsTest, TheOwnersEquityStatementOpensFromTheIndexForTheDatesTypedAndSavesAndExports)
{
    // Equity includes the profit and loss types, since profits not yet moved to an equity account
    // belong to the owner as well.
    const Currency closing = -TypesTo(QStringLiteral("16,17,18,19,20,21"), D(2026, 5, 31));
    TfrmReportPriview* w = Open(QStringLiteral("Laporan Perubahan Ekuitas Pemilik"), D(2025, 6, 1), D(2026, 5, 31));
    ASSERT_NE(w, nullptr);
    QString pdf, csv;
    // The preview is not deleted in this test; the fixture closes it afterwards.
    SaveAndExport(*w, pdf, csv);
    for (const QString& text : {QStringLiteral("Laporan Perubahan Ekuitas Pemilik"), QStringLiteral("Ekuitas pemilik pada akhir periode"), Money(closing)}) {
        EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
        EXPECT_TRUE(csv.contains(text)) << text.toStdString() << "\n" << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisWindowsTest, TheLedgerGraphsOpenFromTheIndexAsChartsAndSaveAPdf)
{
    // Months chooses the way the filter is filled: four graphs ask for months, the one of revenue
    // and expenses for dates.
    const struct {
        QString Title;
        bool Months;
    } graphs[] = {{QStringLiteral("Grafik Kekayaan Bersih"), true},   {QStringLiteral("Grafik Rasio Likuiditas"), true},
                  {QStringLiteral("Grafik Imbal Hasil Aktiva"), true}, {QStringLiteral("Grafik Imbal Hasil Ekuitas"), true},
                  {QStringLiteral("Grafik Pendapatan dan Beban"), false}};
    for (const auto& g : graphs) {
        // Either way the range is November 2025 to February 2026, so the points of each graph run
        // over the turn of the year.
        TfrmReportPriview* w = g.Months ? Open(g.Title, 11, 2025, 2, 2026) : Open(g.Title, D(2025, 11, 1), D(2026, 2, 28));
        ASSERT_NE(w, nullptr) << g.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), g.Title);
        // The page holds the drawn chart.
        int charts = 0;
        // An item counts as a drawn chart only if its style has the chart's name and also holds a
        // picture; a chart frame left blank would give zero. The conditional covers the whole
        // test, so each item adds 1 or 0.
        for (const TfrxPreparedItem& item : w->Report()->PreparedPages().Page(0).Items)
            charts += item.Style->Name.startsWith(QLatin1String("ReportChartData")) && !item.Style->Picture.isNull() ? 1 : 0;
        EXPECT_EQ(charts, 1) << g.Title.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        // Only the title is looked for in the files, since the chart itself is drawn as a picture.
        EXPECT_TRUE(pdf.contains(g.Title)) << pdf.toStdString();
        EXPECT_TRUE(csv.contains(g.Title)) << csv.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// "Grafik Perbandingan Nilai Akun" from "Laporan Keuangan": the dates typed and two accounts
// with movements ticked on the analysis page, the preview draws one line per ticked account whose points sum to
// the account's movements in the range in its normal sign, as the ledger holds them.
TEST_F(AnalysisWindowsTest, TheAccountComparisonOpensFromTheIndexAsAChartOfTheAccountsTicked)
{
    // Filled by the function below while the format window is open, and read only after Open has
    // returned.
    QStringList ticked;
    TfrmReportPriview* w = Open(QStringLiteral("Grafik Perbandingan Nilai Akun"), [&](TfrmNvReportFormats* f) {
        testsupport::TypeReportDate(f->DateFrom, D(2025, 11, 1));
        testsupport::TypeReportDate(f->DateTo, D(2026, 2, 28));
        // The list of accounts lies on the analysis page, which has to be chosen before the list
        // can take the focus.
        f->ChoosePage(rfpAnalysis);
        TRxCheckListBox* accounts = f->ChLiBoxRowChartFilter;
        f->activateWindow();
        // Keyboard focus needs an active window, so the test waits for it before it turns to the
        // list.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        accounts->setFocus();
        // The accounts are found by name and not by position, so further accounts in the list do
        // not disturb the test.
        for (int i = 0; i < accounts->count(); ++i)
            if (const QString name = accounts->item(i)->text(); name == QLatin1String("Bank Mandiri") || name == QLatin1String("Beban Bunga")) {
                accounts->SetChecked(i, true);
                ticked << name;
            }
        QTest::keyClick(accounts, Qt::Key_Tab);
    });
    // Both accounts must have been in the list. With one of them missing, the comparison of the
    // series further down would agree on too few accounts.
    ASSERT_EQ(ticked.size(), 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grafik Perbandingan Nilai Akun"));
    int charts = 0;
    for (const TfrxPreparedItem& item : w->Report()->PreparedPages().Page(0).Items)
        charts += item.Style->Name.startsWith(QLatin1String("ReportChartData")) && !item.Style->Picture.isNull() ? 1 : 0;
    EXPECT_EQ(charts, 1) << "the comparison opens as its chart, not as the plain ledger list";
    Tfrx3AxisChartView* chart = nullptr;
    // The chart is found by its type among the objects that belong to the report, which does not
    // depend on its name.
    for (QObject* o : w->Report()->findChildren<QObject*>())
        if (auto* c = qobject_cast<Tfrx3AxisChartView*>(o))
            chart = c;
    ASSERT_NE(chart, nullptr);
    QStringList drawn = chart->SeriesNames();
    // Neither the order of the series nor that of the list matters here, so both are sorted before
    // they are compared.
    std::sort(drawn.begin(), drawn.end());
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(drawn, ticked);
    for (TfrxSeriesItem* s : chart->Series()) {
        SCOPED_TRACE(s->Title().toStdString());
        Currency sum;
        // A series keeps its points as one text with semicolons between them. Empty parts are
        // skipped, so a trailing semicolon adds no point.
        for (const QString& v : s->Values2().split(u';', Qt::SkipEmptyParts))
            sum += Currency::FromString(v);
        // Accounts of types 13 to 17 and 21 grow by credits, so their rows are negated: a row of
        // -500 on type 13 counts 500, while a row of 300 on type 7 stays 300. The quotes in the
        // name are doubled for the SQL text, and an account without rows gives 0 and not an empty
        // value.
        const QString movement = Rows(QStringLiteral("select coalesce(sum(iif((a.ACCOUNTTYPE between 13 and 17) or a.ACCOUNTTYPE = 21, "
                                                     "-h.BASEAMOUNT, h.BASEAMOUNT)), 0) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT "
                                                     "where a.ACCOUNTNAME = '%1' and h.TRANSDATE between '2025-11-01' and '2026-02-28'")
                                          .arg(QString(s->Title()).replace(u'\'', QStringLiteral("''"))))
                                     .value(0);
        // The points may be spread over the range in any way, but together they must give the
        // account's movement exactly.
        EXPECT_EQ(sum, Amount(movement));
    }
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisWindowsTest, TheAgingGraphsOpenFromTheirGroupsAsChartsForTheDateTyped)
{
    const struct {
        QString Category, Title;
    } graphs[] = {{QStringLiteral("Piutang Usaha & Pelanggan"), QStringLiteral("Grafik Umur Piutang")},
                  {QStringLiteral("Utang Usaha & Pemasok"), QStringLiteral("Grafik Umur Utang")}};
    for (const auto& g : graphs) {
        // The aging graphs are drawn as of a single day, so only DateAsOf is filled. Their groups
        // lie outside the financial reports, which is why the category is passed here in place of
        // the default.
        TfrmReportPriview* w = Open(g.Title, [](TfrmNvReportFormats* f) { testsupport::TypeReportDate(f->DateAsOf, EncodeDate(2026, 3, 31)); },
                                    g.Category);
        ASSERT_NE(w, nullptr) << g.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), g.Title);
        int charts = 0;
        for (const TfrxPreparedItem& item : w->Report()->PreparedPages().Page(0).Items)
            charts += item.Style->Name.startsWith(QLatin1String("ReportChartData")) && !item.Style->Picture.isNull() ? 1 : 0;
        EXPECT_EQ(charts, 1) << g.Title.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        EXPECT_TRUE(pdf.contains(g.Title)) << pdf.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(AnalysisWindowsTest, TheRatioListsOpenTheLayoutOfTheProgramsLanguageFromTheAuditGroup)
{
    // The four layouts ship beside the program.
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report")));
    // Two languages and two lists make the four files that have to be found before the lists are
    // opened.
    for (int language : {0, 1}) {
        EXPECT_TRUE(QFile::exists(folder.filePath(TNvxReportListOfRatioSum::LayoutFileName(language)))) << language;
        EXPECT_TRUE(QFile::exists(folder.filePath(TNvxReportListOfRatioDet::LayoutFileName(language)))) << language;
    }
    // The lists are opened without a format window, so there is no year to type and the current
    // one is expected.
    const int year = QDate::currentDate().year();
    // Opens a list from the audit group, saves its preview as a PDF and returns the text of it. An
    // empty text means that no preview came up, which the last part of the test relies on.
    const auto listText = [&](const QString& title) {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Audit"));
        testsupport::ClickListRow(index->lvDetail, title);
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        // Gives the window events still waiting a chance to run before the preview is looked for.
        QApplication::processEvents();
        QWidget* preview = testsupport::ShownPreview();
        // The index is closed before the result is judged, so it goes away whether or not a
        // preview appeared.
        delete index;
        if (!preview)
            return QString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ratios.pdf"));
        EXPECT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
        // Removes the preview so that the next call cannot find this one and take it for its own.
        delete preview;
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    };
    // A new installation: Indonesian, the figures of the ratio procedure for this year.
    const QString current = Rows(QStringLiteral("select NCURRENT from VIEW_FINANRATIO(%1) where RATIOTYPE = 21").arg(year)).value(0);
    QString text = listText(QStringLiteral("Rincian Daftar Rasio"));
    ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
    // The texts cover the title, a group, a ratio, a part of a ratio and the year, so the
    // Indonesian layout must have been both chosen and filled with data.
    for (const QString& t : {QStringLiteral("RINCIAN DAFTAR RASIO"), QStringLiteral("Rasio Likuiditas"), QStringLiteral("Rasio Utang terhadap Aktiva"),
                             QStringLiteral("Total Kewajiban"), QStringLiteral("Tahun %1").arg(year)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // The ratio is null in a year without assets to divide by, and then there is no figure to look
    // for in the text.
    if (current != QLatin1String("null"))
        EXPECT_TRUE(text.contains(Money(Currency::FromString(current)))) << text.toStdString();
    // English with language 0.
    SaveLanguageSetting(0);
    text = listText(QStringLiteral("Ringkasan Daftar Rasio"));
    // The language goes back to 1 before the first ASSERT, so a failure below cannot leave it at
    // 0.
    SaveLanguageSetting(1);
    ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
    for (const QString& t : {QStringLiteral("LIST OF RATIO SUMMARY"), QStringLiteral("Liquidity Ratio"), QStringLiteral("Debt to Asset Ratio")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // A language without a layout: the file is named, no preview.
    SaveLanguageSetting(2);
    // The missing layout must show itself as no preview at all, not as one in another language.
    EXPECT_TRUE(listText(QStringLiteral("Ringkasan Daftar Rasio")).isEmpty());
    SaveLanguageSetting(1);
    // The list of errors was empty just before, so the one entry comes from the missing layout.
    // The ASSERT also protects the access to Errors[0].
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors[0].startsWith(QLatin1String("Berkas tata letak "))) << Errors[0].toStdString();
}

TEST_F(AnalysisWindowsTest, TheCollectionDaysReportsOpenFromTheReceivablesGroupForTheMonthsTyped)
{
    const struct {
        QString Title;
        // One of the three is a graph, and the other two are plain lists that must not contain a
        // chart.
        bool Chart;
    } reports[] = {{QStringLiteral("Grafik Periode Penagihan"), true},
                   {QStringLiteral("Periode Penagihan per Pelanggan"), false},
                   {QStringLiteral("Periode Penagihan per Tipe Pelanggan"), false}};
    for (const auto& r : reports) {
        TfrmReportPriview* w = Open(
            r.Title,
            [](TfrmNvReportFormats* f) {
                // A range of three months, January to March 2026, is typed in the order of the
                // fields on the window.
                TypeSpin(f->PeriodMonthFrom, 1);
                TypeSpin(f->PeriodYearFrom, 2026);
                TypeSpin(f->PeriodMonthTo, 3);
                TypeSpin(f->PeriodYearTo, 2026);
            },
            QStringLiteral("Piutang Usaha & Pelanggan"));
        ASSERT_NE(w, nullptr) << r.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        int charts = 0;
        // No picture is asked for here, unlike in the other graph tests, so even a blank chart
        // would count against the two lists.
        for (const TfrxPreparedItem& item : w->Report()->PreparedPages().Page(0).Items)
            charts += item.Style->Name.startsWith(QLatin1String("ReportChartData")) ? 1 : 0;
        EXPECT_EQ(charts, r.Chart ? 1 : 0) << r.Title.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        EXPECT_TRUE(pdf.contains(r.Title)) << pdf.toStdString();
        EXPECT_TRUE(csv.contains(r.Title)) << csv.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The ratio lists find their layouts in the Report folder beside the program whatever the current
// folder is, by the language of the moment, and refuse a clerk without the financial-report right.
TEST_F(AnalysisWindowsTest, TheRatioListsTakeTheLayoutBesideTheProgramWhateverTheFolderAndNeedTheRight)
{
    // The service in use is kept and put back at the end, since the replacement would otherwise
    // stay in force after this test.
    const TReportPreviewService real = ReportPreviewService();
    QStringList opened;
    TReportPreviewService recording = real;
    // Only the opening of a layout is replaced: it notes the file name and shows nothing. The
    // function holds a reference to opened, so it must not remain in use once this test is over.
    recording.PreviewLayout = [&](TNvxReport&, const QString& file, const QByteArray&) { opened << file; };
    SetReportPreviewService(recording);
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    // With the current folder moved to an empty one, a layout sought by a relative path would come
    // out under the wrong folder, and the comparison of full paths below would fail.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report")));
    const struct {
        const TNvxReportClass* Class;
        int Language;
        // The names are written out here and not taken from LayoutFileName, so a wrong name in
        // that method is noticed.
        const char* File;
    } cases[] = {{&ReportClassOf<TNvxReportListOfRatioSum>(), 0, "ListOfRatio Sum.fr3"},
                 {&ReportClassOf<TNvxReportListOfRatioSum>(), 1, "ListOfRatio Sum (Indonesia).fr3"},
                 {&ReportClassOf<TNvxReportListOfRatioDet>(), 0, "ListOfRatio Det.fr3"},
                 {&ReportClassOf<TNvxReportListOfRatioDet>(), 1, "ListOfRatio Det (Indonesia).fr3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        SaveLanguageSetting(c.Language);
        auto r = c.Class->Create(false);
        r->Show();
        // The comparison is with a list of one, so the layout must be opened exactly once and by
        // its full path beside the program.
        EXPECT_EQ(opened, QStringList{folder.filePath(QLatin1String(c.File))});
        // Emptied for the next case, and after the last one for the check that a refused list
        // opens nothing.
        opened.clear();
    }
    SaveLanguageSetting(1);
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTR = 0 where USERID = 1"));
    // The privileges are held in memory, so the changed row takes effect only after they are
    // loaded again.
    GetUserPrivilage()->Reload();
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReportListOfRatioSum>(), &ReportClassOf<TNvxReportListOfRatioDet>()}) {
        // Stays empty if Show throws nothing, and the comparison below then fails: a missing
        // refusal cannot pass unnoticed.
        QString refused;
        try {
            c->Create(false)->Show();
        } catch (const Exception& e) {
            refused = e.Message();
        }
        EXPECT_EQ(refused, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")) << c->ClassName.toStdString();
    }
    // The refusal must come before the layout is opened, not merely end in a message afterwards.
    EXPECT_TRUE(opened.isEmpty());
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTR = 1 where USERID = 1"));
    // The right is given back in the database and in memory, because both were changed above.
    GetUserPrivilage()->Reload();
    // The current folder is restored before elsewhere is destroyed at the end of the test and its
    // folder removed.
    QDir::setCurrent(before);
    SetReportPreviewService(real);
}
