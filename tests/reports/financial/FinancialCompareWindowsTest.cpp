// The side-by-side statements as a bookkeeper reaches them: Laporan > Indeks Laporan > "Laporan
// Keuangan" lists each with its Indonesian title and description; "Tampilkan" shows the format
// window, where the dates (and the compared range) are typed, then the preview, which saves a
// PDF and exports the figures; each shown figure equals a plain sum over GLHIST or
// DEPARTMENTBUDGET written here.
#include "FinancialReportsFixture.h"

#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "report/ReportExport.h"
#include "reports/financial/FinancialCompareReports.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/DateTime.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Drives a statement from the report index to its preview, and clears the previews left open when
// a test ends.
class CompareWindowsTest : public FinancialReportsTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves the test body before its own delete, and the ledger test deletes
        // no window itself, so previews can still be open here.
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        FinancialReportsTest::TearDown();
    }
    // "Tampilkan" on the report; the format window gets the dates typed into whichever of its
    // date edits it shows (a range, an as-of date, or two ranges) and OK.
    TfrmReportPriview* ShowFromIndex(const QString& title, const QString& description, TDateTime from, TDateTime to, TDateTime from2,
                                     TDateTime to2)
    {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Keuangan"));
        testsupport::ClickListRow(index->lvDetail, title);
        EXPECT_EQ(index->meDescription->toPlainText(), description) << title.toStdString();
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        // Registered before btnPreview is clicked, because the format window is modal and the
        // click doesn't return until that window closes.
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            // A widget on a page that isn't current reports isVisible() as false, so this page and
            // tab must be in front before the loops below ask which edits are shown; otherwise
            // they would type nothing.
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            // The as-of edit takes from, not to, so an as-of statement is called with the same day
            // twice, such as 31 March and 31 March.
            const struct {
                TDateEdit* Edit;
                TDateTime Date;
            } edits[] = {{f->DateFrom, from},         {f->DateTo, to},         {f->DateAsOf, from},          {f->DateSelectedFrom, from},
                         {f->DateSelectedTo, to},     {f->DateCompareFrom, from2}, {f->DateCompareTo, to2}};
            for (const auto& e : edits)
                if (e.Edit->isVisible())
                    testsupport::TypeReportDate(e.Edit, e.Date);
            // Where the window asks for months, the day is dropped: 1 February 2026 is typed as 2
            // and 2026.
            const struct {
                QSpinBox* Box;
                int Value;
            } months[] = {{f->PeriodMonthFrom, from.ToQDate().month()}, {f->PeriodYearFrom, from.ToQDate().year()},
                          {f->PeriodMonthTo, to.ToQDate().month()},     {f->PeriodYearTo, to.ToQDate().year()}};
            for (const auto& m : months)
                if (m.Box->isVisible()) {
                    m.Box->setFocus();
                    // Ctrl+A selects the old number so that the typed digits replace it instead of
                    // joining it. Tab then leaves the box, which ends the edit.
                    QTest::keyClick(m.Box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(m.Box, QString::number(m.Value));
                    QTest::keyClick(m.Box, Qt::Key_Tab);
                }
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            // If OK leaves the window open, it is closed here so that its modal loop ends and the
            // test fails on its checks rather than hanging.
            if (f->isVisible())
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        return testsupport::NewReportPreview(before);
    }
};

} // namespace

// Expected figures are summed from the tables first, then each statement goes through the same
// pass of preview and exports. Figures are searched for as formatted text anywhere in the output,
// so their row and column aren't checked.
TEST_F(CompareWindowsTest, EachSideBySideStatementIsListedPreviewsSavesAPdfAndExportsItsFigures)
{
    // All four columns that cashBudget adds are filled, because a single null would make the SQL
    // addition for the row null. This row gives 9000000 + 250000.5 + 125000.25 + 300000 =
    // 9675000.75.
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, OPENINGBALANCE, PERIOD1, PERIOD2, PERIOD3) values "
                              "('1110', 5, 2026, 9000000, 250000.5, 125000.25, 300000)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, PERIOD3) values ('6200', 5, 2026, 333333.33)"));
    const TDateTime feb1 = D(2026, 2, 1), feb28 = D(2026, 2, 28), mar1 = D(2026, 3, 1), mar31 = D(2026, 3, 31);
    // RawTypes reads an empty start date as no lower bound, so assets are a balance of everything
    // up to the end date, while the net results below are movements within one month.
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), mar31);
    const Currency assetsFeb = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), feb28);
    // Income is stored negative and expense positive, so the raw sum is negated to show a profit
    // as positive: income of -1500000 and an expense of 320000.75 sum to -1179999.25 and give
    // 1179999.25.
    const Currency net = -RawTypes(QStringLiteral("17,18,19,20,21"), mar1, mar31);
    const Currency netFeb = -RawTypes(QStringLiteral("17,18,19,20,21"), feb1, feb28);
    // A balance-sheet budget accumulates: the opening balance plus each month up to March. The
    // expense budget below takes PERIOD3 alone, as its statements run for March only.
    const Currency cashBudget = Sum(QStringLiteral("select sum(OPENINGBALANCE + PERIOD1 + PERIOD2 + PERIOD3) from DEPARTMENTBUDGET where GLACCOUNT = '1110'"));
    const Currency expenseBudget = Sum(QStringLiteral("select sum(PERIOD3) from DEPARTMENTBUDGET where GLACCOUNT = '6200'"));
    // Differences are the later period minus the earlier, or actual minus budget. The budgeted
    // result is an expense alone, -333333.33, so net - (-333333.33) becomes net + expenseBudget.
    // The first figure of a row is also the one looked for in the PDF, so the order matters.
    const struct {
        QString Title, Description;
        TDateTime From, To;
        QStringList Figures;
    } reports[] = {
        {QStringLiteral("Neraca (Bandingkan Bulan)"), QStringLiteral("Neraca dengan kolom tambahan neraca bulan lalu. "), feb1, mar31,
         {Money(assetsFeb), Money(assets), Money(assets - assetsFeb)}},
        {QStringLiteral("Neraca (Persentase)"), QStringLiteral("Neraca dengan kolom persentase tambahan "), mar31, mar31,
         {Money(assets), QStringLiteral("100.00 %")}},
        {QStringLiteral("Laba Rugi (Multi Periode)"),
         QStringLiteral("Menampilkan Laba Rugi per bulan. Setiap bulan memakai kolomnya sendiri dan ada kolom total di sebelah kanan"), feb1, mar31,
         {Money(netFeb), Money(net), Money(net + netFeb)}},
        {QStringLiteral("Laba Rugi (Bandingkan Anggaran per Periode)"),
         QStringLiteral("Menampilkan Laba Rugi per bulan. Setiap bulan memakai kolomnya sendiri dan ada kolom total di sebelah kanan. Dengan kolom "
                        "anggaran tambahan."),
         mar1, mar31, {Money(net), Money(expenseBudget)}},
        {QStringLiteral("Laba Rugi (Bandingkan Periode)"),
         QStringLiteral("Menampilkan laporan Laba Rugi bulan berjalan dibandingkan dengan bulan lalu, selisihnya disajikan dalam nilai dan dalam % "
                        "selisih"),
         feb1, feb28, {Money(netFeb), Money(net), Money(net - netFeb)}},
        {QStringLiteral("Neraca (Anggaran per Periode)"),
         QStringLiteral("Menampilkan anggaran akun yang diisi dari daftar anggaran akun, secara bawaan beberapa bulan terakhir dari tanggal sistem "
                        "dan dapat disaring untuk beberapa periode"),
         mar1, mar31, {Money(cashBudget)}},
        {QStringLiteral("Laba Rugi (Anggaran per Periode)"),
         QStringLiteral("Menampilkan laporan anggaran yang diisi dari daftar anggaran akun, sesuai periode yang dipilih"), mar1, mar31,
         {Money(expenseBudget)}},
        {QStringLiteral("Neraca (Bandingkan Anggaran)"), QStringLiteral("Neraca dengan kolom anggaran tambahan. "), mar31, mar31,
         {Money(assets), Money(cashBudget), Money(assets - cashBudget)}},
        {QStringLiteral("Laba Rugi (Bandingkan Anggaran)"),
         QStringLiteral("Menampilkan laporan Laba Rugi dengan tambahan kolom anggaran serta perbandingan selisih dan % selisih"), mar1, mar31,
         {Money(net), Money(-expenseBudget), Money(net + expenseBudget)}},
    };
    for (const auto& r : reports) {
        // The compared range is March for every statement, but it is typed only where the window
        // shows compare edits. In "Laba Rugi (Bandingkan Periode)" it sets March against February,
        // hence net - netFeb.
        TfrmReportPriview* w = ShowFromIndex(r.Title, r.Description, r.From, r.To, mar1, mar31);
        ASSERT_NE(w, nullptr) << r.Title.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        const QString shown = testsupport::PreviewPagesCsv(*w);
        for (const QString& f : r.Figures)
            EXPECT_TRUE(shown.contains(f)) << r.Title.toStdString() << ": " << f.toStdString() << "\n" << shown.toStdString();
        for (const char* english : {"Balance", "Variance", "Budget", "Actual", "Total Assets"})
            EXPECT_FALSE(shown.contains(QLatin1String(english))) << english << "\n" << shown.toStdString();

        // A fresh directory for each statement, removed at the end of the pass, so a file from the
        // previous statement can't satisfy the checks when an export wrote nothing.
        QTemporaryDir dir;
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
            switch (kind) {
            case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("s.pdf"));
            case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("s.xlsx"));
            case TReportExportKind::Csv: return dir.filePath(QStringLiteral("s.csv"));
            default: return QString();
            }
        });
        auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        QProcess pdf;
        // The tool must be on the PATH: the wait below fails if it can't start or runs over 30
        // seconds. -layout keeps columns side by side, and the final - sends the text to standard
        // output.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("s.pdf")), QStringLiteral("-")});
        ASSERT_TRUE(pdf.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
        EXPECT_TRUE(text.contains(r.Title)) << text.toStdString();
        EXPECT_TRUE(text.contains(r.Figures.first())) << r.Figures.first().toStdString() << "\n" << text.toStdString();
        QFile csv(dir.filePath(QStringLiteral("s.csv")));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString csvText = QString::fromUtf8(csv.readAll());
        for (const QString& f : r.Figures)
            EXPECT_TRUE(csvText.contains(f)) << r.Title.toStdString() << ": " << f.toStdString();
        QProcess unzip;
        // A workbook is a zip archive, and -p writes the content of its members to standard
        // output. Only the presence of content is checked, not the figures.
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("s.xlsx"))});
        ASSERT_TRUE(unzip.waitForFinished(30000));
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        EXPECT_FALSE(xml.isEmpty()) << r.Title.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// An amount of a month column opens the ledger of that month: a balance-sheet account the
// ledger detail from the first of its month to its end, a profit-and-loss account the ledger
// history of the month.
TEST_F(CompareWindowsTest, AMonthColumnsAmountOpensTheLedgerOfThatMonth)
{
    // Account keeps its quotes because filter matches substrings: '1110' with quotes can't match a
    // longer number such as '11105'. NotShown must be absent, which tells a ledger limited to the
    // clicked account from one listing others too.
    const struct {
        bool BalanceSheet;
        QString Account, Window, Heading, Shown, NotShown;
    } cases[] = {{true, QStringLiteral("'1110'"), QStringLiteral("Rincian Buku Besar"), QStringLiteral("Dari 01 Jan 2026 s/d 31 Jan 2026"),
                  QStringLiteral("Kas Kecil"), QStringLiteral("Bank Mandiri")},
                 {false, QStringLiteral("'6200'"), QStringLiteral("Histori Buku Besar"), QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026"),
                  QStringLiteral("Beban Listrik"), QStringLiteral("Beban Sewa")}};
    for (const auto& c : cases) {
        // The balance sheet runs from 10 January to 10 March, yet its first column must open 01
        // Jan to 31 Jan: the drill covers the column's whole month, not the days given here.
        auto r = c.BalanceSheet ? Report<TNvxReportBalanceSheet_ComparePeriod>(D(2026, 1, 10), D(2026, 3, 10))
                                : Report<TNvxReportProfitLoss_MultiPeriod>(D(2026, 2, 1), D(2026, 3, 31));
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        r->Show();
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        // One amount per month column (the balance sheet: the first month; the profit and loss:
        // February, March, then the total).
        const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).filter(c.Account);
        ASSERT_GE(tags.size(), 2) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
        // Listed again now that w is open, or w itself would count as the new window.
        const QList<TfrmReportPriview*> open = testsupport::ShownReportPreviews();
        // Tag 0 is January for the balance sheet; tag 1 is March for the profit and loss, whose
        // tag 0 is February.
        ASSERT_TRUE(w->Generator()->DrillMemo(tags.value(c.BalanceSheet ? 0 : 1)));
        TfrmReportPriview* ledger = testsupport::NewReportPreview(open);
        ASSERT_NE(ledger, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(ledger->windowTitle(), c.Window);
        const QString csv = testsupport::PreviewPagesCsv(*ledger);
        EXPECT_TRUE(csv.contains(c.Heading)) << csv.toStdString();
        EXPECT_TRUE(csv.contains(c.Shown)) << csv.toStdString();
        EXPECT_FALSE(csv.contains(c.NotShown)) << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
