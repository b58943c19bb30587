// The statements as a bookkeeper reaches them: Laporan > Indeks Laporan > "Laporan Keuangan" lists
// them with their Indonesian titles and descriptions and "Buku Besar" the ledger history;
// "Tampilkan" shows the format window with the dates and then the preview, which saves a PDF and
// exports the figures; a balance-sheet account amount opens the ledger detail from the first of
// the month, a profit-and-loss account amount the ledger history of its period and column's
// department; dates in the wrong order are refused naming both.
#include "FinancialReportsFixture.h"

#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "report/ReportExport.h"
#include "reports/financial/FinancialReportObjects.h"
#include "reports/financial/FinancialReports.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/DateTime.h"
#include "widgets/CheckListBox.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

// Gives the previews open at this moment. A test keeps the list from before an action and hands it
// to NewReportPreview(), which tells the new window from those already open.
QList<TfrmReportPriview*> Previews() { return testsupport::ShownReportPreviews(); }

// The windows are driven through the test support functions; this class ties them to the report
// index and cleans up after each test. Messages shown to the user collect in Errors, which the
// tests read to explain a missing preview or to prove that a run was quiet.
class StatementWindowsTest : public FinancialReportsTest {
protected:
    void TearDown() override
    {
        // The loop runs over its own list, so windows may leave the set of open previews while
        // they are deleted. They go before the base class tears down, and a preview left open
        // would upset a later test that expects none.
        for (TfrmReportPriview* w : Previews())
            delete w;
        FinancialReportsTest::TearDown();
    }
    TfrmNvIndexReport* Index(const QString& category) { return testsupport::ShowReportIndex(category); }
    // stayed is optional. When given, it tells afterwards whether the format window remained open,
    // which is how a refusal is told from a report that ran.
    void Show(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to, bool* stayed = nullptr)
    {
        testsupport::ShowIndexedReport(index, title, from, to, nullptr, stayed);
    }
    // Opens the report through the index and returns its preview, or null when none appeared.
    // ASSERT cannot be used in a function that returns a value, so callers have to check the
    // result themselves before using it.
    TfrmReportPriview* Open(const QString& category, const QString& title, TDateTime from, TDateTime to)
    {
        TfrmNvIndexReport* index = Index(category);
        // Taken before the report is shown; afterwards the new preview would already be in the
        // list and could not be told apart.
        const QList<TfrmReportPriview*> before = Previews();
        Show(index, title, from, to);
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        EXPECT_NE(w, nullptr) << title.toStdString() << Errors.join(u'|').toStdString();
        return w;
    }
};

const QString Statements = QStringLiteral("Laporan Keuangan");
const QString Ledger = QStringLiteral("Buku Besar");

} // namespace

TEST_F(StatementWindowsTest, TheIndexListsTheStatementsInIndonesianAndEachPreviews)
{
    // Heading and Figure are texts that must occur in the printed pages. Heading also decides
    // which dates the report is given further down.
    const struct {
        QString Category, Title, Description, Heading, Figure;
    } reports[] = {
        {Statements, QStringLiteral("Neraca (Standar)"), QStringLiteral("Neraca sederhana "), QStringLiteral("Per 31 Mar 2026"),
         QStringLiteral("Jumlah AKTIVA")},
        {Statements, QStringLiteral("Neraca (Skontro Induk)"),
         QStringLiteral("Menampilkan laporan keuangan dalam bentuk skontro (mendatar), tidak untuk semua akun, hanya untuk akun induk yang "
                        "memiliki anak dan tipe akun per tanggal"),
         QStringLiteral("Per 31 Mar 2026"), QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")},
        {Statements, QStringLiteral("Laba Rugi (Standar)"), QStringLiteral("Menampilkan laporan Laba Rugi untuk periode yang dipilih"),
         QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026"), QStringLiteral("LABA/RUGI BERSIH (Sebelum Pajak)")},
        {Statements, QStringLiteral("Neraca (Multi Periode)"), QStringLiteral("Menampilkan Neraca per bulan yang dipilih"),
         QStringLiteral("Periode "), QStringLiteral("Jumlah AKTIVA")},
        {Statements, QStringLiteral("Neraca (Bandingkan Anggaran per Periode)"),
         QStringLiteral("Menampilkan Neraca per bulan yang dipilih dengan kolom anggaran tambahan."),
         QStringLiteral(" Anggaran"), QStringLiteral("Jumlah AKTIVA")},
        {Ledger, QStringLiteral("Histori Buku Besar"), QStringLiteral("Menampilkan histori transaksi untuk periode tertentu. "),
         QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026"), QStringLiteral("Kas Kecil")},
    };
    for (const auto& r : reports) {
        TfrmNvIndexReport* index = Index(r.Category);
        testsupport::ClickListRow(index->lvDetail, r.Title);
        // The description is compared in full, including the blank that ends some of these texts.
        EXPECT_EQ(index->meDescription->toPlainText(), r.Description);
        const QList<TfrmReportPriview*> before = Previews();
        // Headings beginning with "Per" get 31 March as both dates. That takes in "Periode " as
        // well as "Per 31 Mar 2026", so the multi-period balance sheet runs for a single day too,
        // while the budget comparison, whose text begins with a blank, gets the whole month.
        const bool asOf = r.Heading.startsWith(QLatin1String("Per"));
        Show(index, r.Title, asOf ? D(2026, 3, 31) : D(2026, 3, 1), D(2026, 3, 31));
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        ASSERT_NE(w, nullptr) << r.Title.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(r.Heading)) << csv.toStdString();
        EXPECT_TRUE(csv.contains(r.Figure)) << csv.toStdString();
        // None of these English captions may come through; one is enough to show a text that was
        // left untranslated in the layout or its headings.
        for (const char* english : {"Balance", "Printed", "Total Assets", "Source No", "Debit Amount"})
            EXPECT_FALSE(csv.contains(QLatin1String(english))) << english << "\n" << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(StatementWindowsTest, TheBalanceSheetSavesAPdfAndExportsItsFigures)
{
    TfrmReportPriview* w = Open(Statements, QStringLiteral("Neraca (Standar)"), D(2026, 3, 31), D(2026, 3, 31));
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    // Stands in for the file dialog, which would otherwise wait for a user. Each kind of export
    // gets a file in the temporary directory; the lambda refers to dir, so dir has to outlive the
    // exports.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("bs.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("bs.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("bs.csv"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Every entry of the export menu is triggered as a click would do, so the files checked below
    // come from the same path a user takes.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    const Currency assets = RawTypes(QStringLiteral("6,7,8,9,10,11,12"), TDateTime(), D(2026, 3, 31));
    // One total and one single account are followed into the files, so that a file holding only
    // totals would be noticed.
    const Currency cash = AccountBalance(QStringLiteral("1110"), D(2026, 3, 31));
    QProcess pdf;
    // The final "-" sends the text to standard output, and -layout keeps the columns side by side.
    // The test needs pdftotext and unzip on the machine; waitForFinished() returns false when the
    // program cannot start or takes longer than 30 seconds.
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("bs.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Neraca (Standar)"), QStringLiteral("Jumlah AKTIVA"), Money(assets), Money(cash)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QFile csv(dir.filePath(QStringLiteral("bs.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(csvText.contains(Money(assets))) << csvText.toStdString();
    QProcess unzip;
    // An xlsx file is a zip archive. With -p all its parts are written to standard output one
    // after another, so the name of the sheet inside need not be known.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("bs.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The cell has to hold the plain number and not the grouped text that Money() makes for the
    // PDF and CSV, so that a spreadsheet can calculate with it.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(cash.ToString()))) << cash.ToString().toStdString() << "\n" << xml.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A balance-sheet account amount opens "Rincian Buku Besar" of that account from the first of
// the statement's month; headings, totals and parents open nothing.
TEST_F(StatementWindowsTest, ABalanceSheetAmountOpensTheLedgerDetailOfItsAccountFromTheFirstOfTheMonth)
{
    TfrmReportPriview* w = Open(Statements, QStringLiteral("Neraca (Standar)"), D(2026, 3, 31), D(2026, 3, 31));
    ASSERT_NE(w, nullptr);
    // The tags are what the preview acts on when a cell is clicked. Reading them shows which cells
    // open a report, and which one, without placing a mouse.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"));
    // The quotes belong to the search: they keep 1110 from matching inside a longer account
    // number. Exactly one cell may carry the account, as the statement has one amount column.
    EXPECT_EQ(tags.filter(QStringLiteral("'1110'")).size(), 1) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(tags.filter(QStringLiteral("'1100'")).isEmpty()) << "a parent opens nothing";
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportGLDetail"))) << t.toStdString();
    const QList<TfrmReportPriview*> before = Previews();
    // Runs the tag as a click on the amount would. value(0) gives an empty tag if the filter found
    // none, and the ASSERT then stops the test.
    ASSERT_TRUE(w->Generator()->DrillMemo(tags.filter(QStringLiteral("'1110'")).value(0)));
    TfrmReportPriview* detail = testsupport::NewReportPreview(before);
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Buku Besar"));
    const QString csv = testsupport::PreviewPagesCsv(*detail);
    // The statement was asked for 31 March alone, so the first date here was worked out from the
    // month and not taken over from the statement.
    EXPECT_TRUE(csv.contains(QLatin1String("Dari 01 Mar 2026 s/d 31 Mar 2026"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Kas Kecil"))) << csv.toStdString();
    // The ledger of another bank or cash account must not come along; only the clicked account was
    // asked for.
    EXPECT_FALSE(csv.contains(QLatin1String("Bank Mandiri"))) << csv.toStdString();
}

// A profit-and-loss account amount opens "Histori Buku Besar" of that account for the column's
// period; in a department column only that department's rows.
TEST_F(StatementWindowsTest, AProfitAndLossAmountOpensTheLedgerHistoryOfItsAccountPeriodAndDepartment)
{
    auto p = Report<TNvxReportProfitLoss_Standard>(D(2026, 3, 1), D(2026, 3, 31));
    p->Definition().SetInteger("SPLITAMOUNT", 6);
    // The order of this list is the order of the columns: "Kantor Pusat" becomes column 0 and the
    // rows without a department column 1. The cases below rely on it.
    p->Definition().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Kantor Pusat"));
    p->Definition().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Tidak Terklasifikasi"));
    const QList<TfrmReportPriview*> before = Previews();
    p->Show();
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // Narrowed to account 6200, the tags come one for each column. The number is asserted because
    // the cases pick them by position.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("'6200'"));
    ASSERT_EQ(tags.size(), 2) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportGLHistList"))) << t.toStdString();
    // Head office: its own electricity voucher only; without a department: none in March (the
    // project's electricity carries the branch).
    const struct {
        // Column picks the drill tag; HeadOffice says whether the electricity rows have to appear.
        // The second case opens a history in which they must be absent.
        int Column;
        bool HeadOffice;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        // The list is taken anew in each round, since the statement and the history of the round
        // before are still open.
        const QList<TfrmReportPriview*> open = Previews();
        ASSERT_TRUE(w->Generator()->DrillMemo(tags.value(c.Column)));
        TfrmReportPriview* history = testsupport::NewReportPreview(open);
        ASSERT_NE(history, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(history->windowTitle(), QStringLiteral("Histori Buku Besar"));
        const QString csv = testsupport::PreviewPagesCsv(*history);
        // Grouped by the account: its number heads its rows.
        EXPECT_EQ(csv.contains(QLatin1String("\n;6200;")), c.HeadOffice) << csv.toStdString();
        // The period is printed in both cases. For the column without rows this shows that an
        // empty history really opened, so the missing amounts are not due to a missing report.
        EXPECT_TRUE(csv.contains(QLatin1String("Dari 01 Mar 2026 s/d 31 Mar 2026"))) << csv.toStdString();
        // Comparing with the flag checks both directions: the text has to be there for head office
        // and has to be absent in the other column.
        EXPECT_EQ(csv.contains(QLatin1String("Beban Listrik")), c.HeadOffice) << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Beban Sewa"))) << csv.toStdString();
        EXPECT_EQ(csv.contains(QLatin1String("425,000.50")), c.HeadOffice) << csv.toStdString();
        // This amount belongs to neither column, so it would give away a drill that passed on the
        // account and the period but lost the department.
        EXPECT_FALSE(csv.contains(QLatin1String("320,000.75"))) << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(StatementWindowsTest, DatesInTheWrongOrderAreRefusedNamingBothDates)
{
    const struct {
        QString Category, Title;
    } reports[] = {{Statements, QStringLiteral("Laba Rugi (Standar)")}, {Ledger, QStringLiteral("Histori Buku Besar")}};
    for (const auto& r : reports) {
        TfrmNvIndexReport* index = Index(r.Category);
        // Cleared for each report, so that the comparison below proves exactly one message for
        // this one and not a remainder from the last.
        Errors.clear();
        bool stayed = false;
        // The first date is 31 March and the last 1 March. The message is expected to name the end
        // date first, written day, month, year, so 01/03/2026 is 1 March.
        Show(index, r.Title, D(2026, 3, 31), D(2026, 3, 1), &stayed);
        // Lets queued events run before the checks, so that a preview opened with a delay would be
        // caught by the test for an empty list.
        QApplication::processEvents();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026.")})
            << r.Title.toStdString();
        // The format window has to stay open, so that the dates can be corrected without choosing
        // the report again.
        EXPECT_TRUE(stayed) << r.Title.toStdString();
        EXPECT_TRUE(Previews().isEmpty()) << r.Title.toStdString();
    }
}

// A ledger row's source number and amounts open the voucher it came from.
TEST_F(StatementWindowsTest, TheLedgerHistorysSourceCellsOpenTheirDocument)
{
    TfrmReportPriview* w = Open(Ledger, QStringLiteral("Histori Buku Besar"), D(2026, 3, 15), D(2026, 3, 15));
    ASSERT_NE(w, nullptr);
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    // The voucher is found from the ledger side, through its row on account 6200 of that day,
    // because the tags carry the voucher's own ID and not the ledger's.
    const QString jv = Rows(QStringLiteral("select j.JVID from JV j join GLHIST h on h.GLHISTID = j.GLHISTID where h.TRANSDATE = '2026-03-15' "
                                           "and h.GLACCOUNT = '6200'")).value(0);
    ASSERT_FALSE(jv.isEmpty());
    // The whole element is searched for, closing tag included, so that ID 12 does not also match
    // 123.
    const QStringList voucher = tags.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(jv));
    // Two ledger rows of the voucher, each with at least its number, debit and credit cells.
    EXPECT_GE(voucher.size(), 6) << tags.join(u'\n').toStdString();
    EXPECT_EQ(voucher.size(), tags.size()) << "the day has no other document";
    for (const QString& t : voucher)
        EXPECT_TRUE(t.contains(QLatin1String("TShowPage_JournalVoucher"))) << t.toStdString();
}

// A ledger row's source type and description are read, not clicked: their cells open nothing,
// while its source number, debit and credit open the voucher.
TEST_F(StatementWindowsTest, TheLedgerHistorysSourceTypeAndDescriptionOpenNothing)
{
    // A description of its own, so that its cells are told from the source type's.
    ExecCommit(QStringLiteral("update GLHIST set TRANSDESCRIPTION = 'Sewa kantor pertengahan Maret' where TRANSDATE = '2026-03-15'"));
    TfrmReportPriview* w = Open(Ledger, QStringLiteral("Histori Buku Besar"), D(2026, 3, 15), D(2026, 3, 15));
    ASSERT_NE(w, nullptr);
    const QStringList descriptions = Rows(QStringLiteral("select distinct TRANSDESCRIPTION from GLHIST where TRANSDATE = '2026-03-15' "
                                                         "and TRANSDESCRIPTION is not null and TRANSDESCRIPTION <> ''"));
    const QStringList numbers = Rows(QStringLiteral("select distinct j.JVNUMBER from JV j join GLHIST h on h.GLHISTID = j.GLHISTID "
                                                    "where h.TRANSDATE = '2026-03-15'"));
    ASSERT_FALSE(descriptions.isEmpty());
    ASSERT_FALSE(numbers.isEmpty());
    // Codes and texts are two lists matched by position: the place of "GLJV" in the first gives
    // its printed text in the second.
    const QString voucherType = FinancialSourceTexts().value(FinancialSourceCodes().indexOf(QStringLiteral("GLJV")));
    // The counters keep the loop honest. If no cell matched one of the three kinds, its
    // expectations would not run at all and the test would pass without having looked.
    int described = 0, typed = 0, numbered = 0;
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items) {
            const QString text = item.Text.trimmed();
            // A cell opens a document when its tag names a module drill; the text of the cell says
            // nothing about it.
            const bool drills = item.TagStr.contains(QLatin1String("MODULEDRILL"));
            // The description is tried first, so a cell whose text is both a description and the
            // source type counts as a description. With the text set above the two differ, and
            // typed can rise above zero.
            if (descriptions.contains(text)) {
                ++described;
                EXPECT_FALSE(drills) << text.toStdString() << " " << item.TagStr.toStdString();
            } else if (text == voucherType) {
                ++typed;
                EXPECT_FALSE(drills) << text.toStdString() << " " << item.TagStr.toStdString();
            } else if (numbers.contains(text)) {
                // The counterpart to the two cases before it: source numbers must stay clickable,
                // so removing the drill from the whole row would fail here.
                ++numbered;
                EXPECT_TRUE(drills) << text.toStdString();
            }
        }
    EXPECT_GT(described, 0);
    EXPECT_GT(typed, 0);
    EXPECT_GT(numbered, 0);
}

// "Laba Rugi (Standar)" split by department from its format window, by keyboard: the split list
// offers the periods and the department and project splits (no job split); "Departemen" shows
// the departments with "Tidak Terklasifikasi", Space ticks two; the preview heads one column each
// and prints the operating expenses of each as the ledger sums them by department.
TEST_F(StatementWindowsTest, TheProfitAndLossSplitByDepartmentIsChosenInItsFormatWindow)
{
    TfrmNvIndexReport* index = Index(Statements);
    QStringList splits, offered;
    bool stayed = false;
    const QList<TfrmReportPriview*> before = Previews();
    // The callback runs while the format window is open, before the report is started. It works
    // the controls and fills splits and offered, which are checked only after the preview has come
    // up.
    testsupport::ShowRangedReport(index, QStringLiteral("Laba Rugi (Standar)"), D(2026, 1, 1), D(2026, 4, 30), {}, &stayed,
                                  [&](TfrmNvReportFormats* f) {
                                      for (int i = 0; i < f->cbSpllitAmount->count(); ++i)
                                          splits << f->cbSpllitAmount->itemText(i);
                                      f->cbSpllitAmount->setFocus();
                                      // End goes to the last entry and Up to the one before it.
                                      // With the eight entries expected below that is index 6, the
                                      // value set directly as SPLITAMOUNT in the drill test above.
                                      QTest::keyClick(f->cbSpllitAmount, Qt::Key_End);
                                      QTest::keyClick(f->cbSpllitAmount, Qt::Key_Up);
                                      // Choosing the split brings up the department list, so
                                      // pending events are handled before the list is read.
                                      QApplication::processEvents();
                                      TRxCheckListBox* list = f->clbDepartment;
                                      for (int i = 0; i < list->Count(); ++i)
                                          offered << list->ItemText(i);
                                      list->setFocus();
                                      for (const QString& name : {QStringLiteral("Kantor Pusat"), QStringLiteral("Tidak Terklasifikasi")}) {
                                          // A name that is not found is skipped and does not crash
                                          // the callback on first(). Its column is then missing,
                                          // and the check of the column headings reports it.
                                          const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
                                          if (found.isEmpty())
                                              continue;
                                          // Space ticks the current item, so the item has to be
                                          // made current first.
                                          list->setCurrentItem(found.first());
                                          QTest::keyClick(list, Qt::Key_Space);
                                      }
                                  });
    TfrmReportPriview* w = testsupport::NewReportPreview(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(splits.size(), 8) << splits.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Kantor Pusat")) && offered.last() == QStringLiteral("Tidak Terklasifikasi"))
        << offered.join(u'|').toStdString();
    const QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String(";Kantor Pusat;Tidak Terklasifikasi"))) << csv.toStdString();
    // The separators on both sides pick the line headed exactly "Beban Usaha"; a total with
    // further words in front of that name does not match.
    const QStringList line = csv.split(u'\n').filter(QStringLiteral(";Beban Usaha;"));
    // The two sums differ only in the department argument: 5 for the head office and 0 for rows
    // without a department.
    const Currency head = RawTypes(QStringLiteral("19"), D(2026, 1, 1), D(2026, 4, 30), 5, -1);
    const Currency none = RawTypes(QStringLiteral("19"), D(2026, 1, 1), D(2026, 4, 30), 0, -1);
    EXPECT_NE(head, Currency()) << "the head office has expenses of its own";
    EXPECT_NE(head, RawTypes(QStringLiteral("19"), D(2026, 1, 1), D(2026, 4, 30))) << "not all of them";
    const QString amounts = Money(head) + u';' + Money(none);
    // The two amounts have to stand next to each other in column order and end the row; only empty
    // cells may follow, so a third amount would fail. They are escaped because a dot in a figure
    // would otherwise match any character.
    EXPECT_EQ(line.filter(QRegularExpression(QStringLiteral(";") + QRegularExpression::escape(amounts) + QStringLiteral(";*\\s*$"))).size(), 1)
        << amounts.toStdString() << "\n" << line.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
