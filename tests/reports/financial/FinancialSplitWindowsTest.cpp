// The split and consolidated statements and the budget list as a bookkeeper reaches them: the
// consolidated balance sheet from Laporan > Indeks Laporan > "Laporan Keuangan" through the
// format window to the preview, which saves a PDF and exports the company columns; the profit and
// loss by department and by project from "Laporan Departemen" and "Laporan Proyek" while the
// company uses them; the account budget window's "Cetak" prints its list with the year chosen.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ScopedPreferences.h"

#include "ledger/GLBudgetForm.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/DateTime.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Serves two ends: the snapshot of open previews taken before a report starts, and the list of
// windows TearDown deletes.
QList<TfrmReportPriview*> SplitPreviews() { return testsupport::ShownReportPreviews(); }

class SplitWindowsTest : public FinancialReportsTest {
protected:
    // Adds the budget right to the fixture's own list, so the clerk can open the budget window.
    // The array is static because the caller gets a bare pointer into it, which a local one would
    // leave dangling.
    const char* ClerkRights() const override
    {
        static const QByteArray rights = QByteArray(FinancialReportsTest::ClerkRights()) + ", BUDGETR = 1";
        return rights.constData();
    }
    // The list of previews is a copy taken once, so deleting windows while walking it is sound.
    // The windows go first, so that the fixture's own cleanup does not run with a preview still
    // open.
    void TearDown() override
    {
        for (TfrmReportPriview* w : SplitPreviews())
            delete w;
        FinancialReportsTest::TearDown();
    }
    // Opens a report by its group and title and hands back the preview that appeared. The result
    // may be null: a value-returning function cannot use ASSERT, so the failure is recorded here
    // and the caller has to stop by itself.
    TfrmReportPriview* Open(const QString& category, const QString& title, TDateTime from, TDateTime to)
    {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(category);
        // Taken before the report starts, because previews stay open until TearDown; without it
        // the second report of a test could be mistaken for the first.
        const QList<TfrmReportPriview*> before = SplitPreviews();
        testsupport::ShowIndexedReport(index, title, from, to);
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        EXPECT_NE(w, nullptr) << title.toStdString() << Errors.join(u'|').toStdString();
        return w;
    }
};

} // namespace

TEST_F(SplitWindowsTest, TheConsolidatedBalanceSheetPreviewsSavesAPdfAndExportsItsCompanyColumns)
{
    // The subsidiary whose id marks ledger rows below; its name has to reappear as a column
    // heading in the CSV.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (41, 'K-01', 2, 'PT Anak Surabaya')"));
    // A balanced voucher, 910000.5 on each side. It is posted as the company's own first and
    // handed to the subsidiary by the next statement.
    const int jv = SaveVoucher(1, "2026-03-18", nullptr, {{"1110", "910000.5"}, {"4100", "-910000.5"}});
    // Moves the voucher's ledger rows to company 41. This has to happen before the report opens,
    // and it takes the amount out of the "is null" sum and into the child's sum below.
    ExecCommit(QStringLiteral("update GLHIST set CONSOLIDATIONID = 41 where GLHISTID = (select GLHISTID from JV where JVID = %1)").arg(jv));
    TfrmReportPriview* w = Open(QStringLiteral("Laporan Keuangan"), QStringLiteral("Neraca (Konsolidasi)"), D(2026, 3, 31), D(2026, 3, 31));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Neraca (Konsolidasi)"));
    QTemporaryDir dir;
    // Replaces the question for a file name, so that triggering the export actions writes to known
    // paths in the temporary directory, one per format, which are read back below.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("c.pdf"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("c.csv"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("c.xlsx"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // Ends inside its where clause on purpose, so that the company conditions can be appended with
    // "and". Types 6 to 12 are the asset types, summed up to and including the date.
    const QString assets = QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                          "a.ACCOUNTTYPE between 6 and 12 and h.TRANSDATE <= '2026-03-31'");
    const Currency own = Sum(assets + QStringLiteral(" and h.CONSOLIDATIONID is null"));
    const Currency child = Sum(assets + QStringLiteral(" and h.CONSOLIDATIONID = 41"));
    const Currency total = Sum(assets);
    // Holds only if no asset row belongs to a third company; the three figures looked for in the
    // exports rest on it.
    EXPECT_EQ(own + child, total);
    QFile csv(dir.filePath(QStringLiteral("c.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csv.readAll());
    QString assetsRow;
    // The last matching line wins. Without a match the row stays empty, and the checks below fail
    // with the whole CSV in their message.
    for (const QString& line : csvText.split(u'\n'))
        if (line.contains(QLatin1String("Jumlah AKTIVA")))
            assetsRow = line;
    for (const QString& t : {Money(own), Money(child), Money(total)})
        EXPECT_TRUE(assetsRow.contains(t)) << t.toStdString() << "\n" << csvText.toStdString();
    EXPECT_TRUE(csvText.contains(QLatin1String("PT Anak Surabaya"))) << csvText.toStdString();
    // Needs pdftotext on the path; "-layout" keeps the columns side by side and the final "-"
    // sends the text to standard output. If the tool cannot start, waitForFinished returns false
    // and the test stops there.
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("c.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Neraca (Konsolidasi)"), QStringLiteral("Jumlah AKTIVA"), Money(child), Money(total)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QProcess unzip;
    // With "-p" the contents of all the archive's members come out as one stream, so the search
    // below does not depend on which sheet part holds the cells.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("c.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The workbook holds the printed figures, to the cent.
    for (const Currency c : {own, child, total}) {
        // Turns the printed form into the plain number a cell stores: 910,000.50 becomes
        // 910000.50, then 910000.5.
        QString cell = Money(c).remove(u',');
        // The test for a point ends the trimming once the decimals are gone: 1200.00 shrinks to
        // 1200 and keeps its own zeros.
        while (cell.contains(u'.') && (cell.endsWith(u'0') || cell.endsWith(u'.')))
            cell.chop(1);
        EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(cell))) << cell.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SplitWindowsTest, TheDepartmentAndProjectStatementsOpenFromTheirGroupsWhileTheCompanyUsesThem)
{
    testsupport::ScopedPreferences preferences;
    // Both switches are set before the index is opened, since the groups list their reports by
    // them, as the end of this test shows for departments.
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->MultiProject = true;
    // The column titles each statement must carry. The last of each list gathers the amounts
    // without a department or project, and the apostrophe in O'Neil tests quoting on the way
    // through the queries.
    const struct {
        QString Category, Title;
        QStringList Columns;
    } reports[] = {{QStringLiteral("Laporan Departemen"), QStringLiteral("Laba Rugi per Departemen"),
                    {QStringLiteral("Kantor Pusat"), QStringLiteral("Cabang Bandung"), QStringLiteral("Tidak Terklasifikasi")}},
                   {QStringLiteral("Laporan Proyek"), QStringLiteral("Laba Rugi per Proyek"),
                    {QStringLiteral("Gedung O'Neil"), QStringLiteral("Tidak Terklasifikasi")}}};
    for (const auto& r : reports) {
        TfrmReportPriview* w = Open(r.Category, r.Title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << r.Title.toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        const QString csv = testsupport::PreviewPagesCsv(*w);
        for (const QString& c : r.Columns)
            EXPECT_TRUE(csv.contains(c)) << c.toStdString() << "\n" << csv.toStdString();
        // The closing line of the statement, so a preview with headings but no body does not pass.
        EXPECT_TRUE(csv.contains(QLatin1String("LABA/RUGI BERSIH (Sebelum Pajak)"))) << csv.toStdString();
    }
    // Without departments the group offers nothing to open.
    GetPreferenceData()->MultiDepartment = false;
    // Opened again after the switch, so that the list is read under the changed preference.
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Departemen"));
    EXPECT_TRUE(index->lvDetail->findItems(QStringLiteral("Laba Rugi per Departemen"), Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(SplitWindowsTest, TheBudgetWindowsPrintButtonPrintsTheBudgetsOfTheYearChosen)
{
    // No year is picked in the window, so the test relies on it opening at the current one.
    const int year = QDate::currentDate().year();
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1) values "
                              "('6200', %1, 'B', 0, 432100.5)").arg(year));
    // The same account a year earlier with another amount, so that a print ignoring the year would
    // show 876,500.25.
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1) values "
                              "('6200', %1, 'B', 0, 876500.25)").arg(year - 1));
    auto* list = CreateForm<TfrmGLBudget>();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QList<TfrmReportPriview*> before = SplitPreviews();
    QTest::mouseClick(list->btnPrint, Qt::LeftButton);
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Anggaran Akun Buku Besar"));
    const QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("432,100.50"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("876,500.25"))) << "another year's budget\n" << csv.toStdString();
    // Deleted before the last check, so an error reported while the window closes still counts.
    delete list;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// "Laba Rugi (Bandingkan Periode) per Proyek" from "Laporan Proyek": the clerk types the two
// ranges and picks the project by its name in the format window; the statement is headed with
// the project and prints its revenue of each range only, without the variance.
TEST_F(SplitWindowsTest, TheProjectComparisonPrintsTheProjectPickedInTheFormatWindow)
{
    testsupport::ScopedPreferences preferences;
    GetPreferenceData()->MultiProject = true;
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Proyek"));
    const QString title = QStringLiteral("Laba Rugi (Bandingkan Periode) per Proyek");
    testsupport::ClickListRow(index->lvDetail, title);
    QString picked;
    // Registered before the click on the preview button, because the modal window holds that click
    // until it is closed; the typing has to happen from inside.
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&picked](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpFilters);
        f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
        QApplication::processEvents();
        testsupport::TypeReportDate(f->DateSelectedFrom, D(2026, 1, 1));
        testsupport::TypeReportDate(f->DateSelectedTo, D(2026, 2, 28));
        testsupport::TypeReportDate(f->DateCompareFrom, D(2026, 3, 1));
        testsupport::TypeReportDate(f->DateCompareTo, D(2026, 4, 30));
        // If the box is hidden, nothing is typed and picked stays empty, so the test fails on the
        // name below instead of typing into a hidden control.
        if (f->cbFilterProject->isVisible()) {
            f->cbFilterProject->setFocus();
            // Part of the name is typed and Tab leaves the box; the full name read afterwards
            // shows that the entry was completed to a listed project.
            QTest::keyClicks(f->cbFilterProject, QStringLiteral("Gedung"));
            QTest::keyClick(f->cbFilterProject, Qt::Key_Tab);
            picked = f->cbFilterProject->currentText();
        }
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        // Still visible means OK was refused. Closing the window lets the modal loop end, and the
        // missing preview then fails the test instead of hanging it.
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = SplitPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(picked, QStringLiteral("Gedung O'Neil"));
    const QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("Laba Rugi (Bandingkan Periode) - Gedung O'Neil"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Selisih"))) << csv.toStdString();
    // The separators on both sides make the text match a whole cell, and one hit is required so
    // that front() below is the right line.
    const QStringList line = csv.split(u'\n').filter(QStringLiteral(";Jumlah PENDAPATAN USAHA;"));
    ASSERT_EQ(line.size(), 1) << csv.toStdString();
    // Revenue is held as a credit, hence the minus. The -1 leaves the department open while the
    // last argument restricts the sum to the project.
    const Currency first = -RawTypes(QStringLiteral("17"), D(2026, 1, 1), D(2026, 2, 28), -1, Project);
    const Currency second = -RawTypes(QStringLiteral("17"), D(2026, 3, 1), D(2026, 4, 30), -1, Project);
    // If the project had all the revenue of the range, a statement ignoring the filter would print
    // the same figure and pass.
    EXPECT_NE(second, -RawTypes(QStringLiteral("17"), D(2026, 3, 1), D(2026, 4, 30))) << "the project has not all the revenue";
    // Ending with the two amounts also proves that no further column follows them.
    EXPECT_TRUE(line.front().trimmed().endsWith(Money(first) + u';' + Money(second))) << line.front().toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The format window of the consolidated statements offers neither the splits of the standard
// profit and loss nor the shifting of total balances; the standard statements offer them.
TEST_F(SplitWindowsTest, TheConsolidatedStatementsOfferNoSplitAndNoShiftedTotals)
{
    // The third row is the counter-check: it shows that the split panel can be seen at all when
    // the statement offers it.
    const struct {
        QString Title;
        bool Split, Shift;
    } cases[] = {{QStringLiteral("Laba Rugi (Konsolidasi)"), false, false},
                 {QStringLiteral("Neraca (Konsolidasi)"), false, false},
                 {QStringLiteral("Laba Rugi (Standar)"), true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Keuangan"));
        // Without seen, a window that did not open would leave both flags false and pass for the
        // consolidated statements.
        bool seen = false, split = false, shift = false;
        testsupport::ClickListRow(index->lvDetail, c.Title);
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
            seen = true;
            f->ChoosePage(rfpFilters);
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            QApplication::processEvents();
            // A widget counts as visible only when its parents are, so the page and tab had to be
            // brought to the front first.
            split = f->pnlSplitAmount->isVisible();
            shift = f->PanelShiftRightTotalBalance->isVisible();
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(seen);
        EXPECT_EQ(split, c.Split);
        EXPECT_EQ(shift, c.Shift);
        index->close();
        QApplication::processEvents();
    }
}
