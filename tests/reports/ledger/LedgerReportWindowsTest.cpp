// The ledger reports as a bookkeeper reaches them: Laporan > Indeks Laporan > "Buku Besar" lists
// them with their Indonesian titles and descriptions, "Tampilkan" shows the format window with the
// date options and then the preview, which saves a PDF and exports a workbook and a text file with
// the figures of the ledger; an amount of a detail account opens its ledger detail for the dates,
// a parent's opens nothing; a clerk without the right, and dates in the wrong order, get their
// messages and no report.
#include "LedgerReportsFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportPrintout.h"
#include "support/ScriptedDialogs.h"

#include "core/UserPrivilage.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/DateTime.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

QList<TfrmReportPriview*> PreviewWindows() { return testsupport::ShownReportPreviews(); }

QString PagesCsv(TfrmReportPriview& w) { return testsupport::PreviewPagesCsv(w); }

TfrmReportPriview* NewWindow(const QList<TfrmReportPriview*>& before) { return testsupport::NewReportPreview(before); }

} // namespace

// GoogleTest builds a new fixture object for each test, so each test books the whole company again
// through BuildCompany and starts with no preview of its own. That is why several tests can insist
// on exactly one open preview after a single report.
class LedgerWindowsTest : public LedgerReportsTest {
protected:
    // The base set-up has to come first, because BuildCompany writes through the database
    // connection held by the base fixture.
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
    }
    // PreviewWindows returns a list by value, so the loop walks a snapshot while each delete takes
    // a window out of the set of shown ones. The previews go before the base class tears down what
    // it set up.
    void TearDown() override
    {
        for (TfrmReportPriview* w : PreviewWindows())
            delete w;
        LedgerReportsTest::TearDown();
    }

    // The index window on the "Buku Besar" category.
    TfrmNvIndexReport* LedgerIndex() { return testsupport::ShowReportIndex(QStringLiteral("Buku Besar")); }
    // Runs one report from the index with the given dates. The two flags are optional outputs:
    // formatShown tells whether the format window came up at all, formatStayed whether it was
    // still open after OK. Tests that don't care leave them null.
    void Show(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to, bool* formatShown = nullptr,
              bool* formatStayed = nullptr)
    {
        testsupport::ShowIndexedReport(index, title, from, to, formatShown, formatStayed);
    }
};

// Walks the four reports through one index window, checking the description beside the list and
// then the printed pages. Previews pile up during the loop and are closed in TearDown, so each
// round has to tell its own window from the earlier ones.
TEST_F(LedgerWindowsTest, TheIndexListsTheLedgerReportsInIndonesianAndEachPreviews)
{
    TfrmNvIndexReport* index = LedgerIndex();
    QStringList titles;
    for (int i = 0; i < index->lvDetail->count(); ++i)
        titles << index->lvDetail->item(i)->text();
    const QStringList ours{QStringLiteral("Neraca Saldo"), QStringLiteral("Neraca Saldo (Klasik)"), QStringLiteral("Rincian Buku Besar"),
                           QStringLiteral("Ringkasan Buku Besar")};
    for (const QString& t : ours)
        EXPECT_TRUE(titles.contains(t)) << t.toStdString() << " in " << titles.join(u'|').toStdString();
    // Descriptions are compared for equality, so the double full stop of the first and the
    // trailing space of the last are part of the expected text. The heading only has to occur
    // somewhere in the pages.
    const struct {
        QString Title, Description, Heading;
    } reports[] = {
        {ours[0], QStringLiteral("Neraca saldo untuk periode tertentu.."), QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026")},
        {ours[1], QStringLiteral("Laporan ini menampilkan Neraca Saldo Klasik"), QStringLiteral("Per 31 Mar 2026")},
        {ours[2], QStringLiteral("Rincian Buku Besar"), QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026")},
        {ours[3], QStringLiteral("Menampilkan saldo buku besar. Laporan ini berisi nomor akun, nama akun dan saldo. "),
         QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026")},
    };
    for (const auto& r : reports) {
        testsupport::ClickListRow(index->lvDetail, r.Title);
        EXPECT_EQ(index->meDescription->toPlainText(), r.Description);
        // The windows open before the report are remembered so that NewWindow can pick out the one
        // that was added. In the third round, for instance, two previews are already open.
        const QList<TfrmReportPriview*> before = PreviewWindows();
        bool formatShown = false;
        // The classic trial balance prints a single "Per" date instead of a range, so it gets 31
        // March as both start and end; the others run from 1 to 31 March.
        const bool asOf = r.Title == ours[1];
        Show(index, r.Title, asOf ? D(2026, 3, 31) : D(2026, 3, 1), D(2026, 3, 31), &formatShown);
        EXPECT_TRUE(formatShown) << r.Title.toStdString();
        TfrmReportPriview* w = NewWindow(before);
        ASSERT_NE(w, nullptr) << r.Title.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), r.Title);
        const QString csv = PagesCsv(*w);
        EXPECT_TRUE(csv.contains(r.Heading)) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QStringLiteral("Kas Kecil"))) << csv.toStdString();
        // A new installation shows no English text of the program.
        for (const char* english : {"Account No", "Account Name", "Printed", "Debit Credit", "Balance", "Cash/Bank", "Expense", "Revenue"})
            EXPECT_FALSE(csv.contains(QLatin1String(english))) << english << "\n" << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Exports one preview in each format on the menu and reads the files back with different means:
// pdftotext for the PDF, plain reading for the text file and unzip for the workbook. The expected
// figures are computed from GLHIST and also pinned to constants, so a change in the fixture's
// bookings fails here before any file is examined.
TEST_F(LedgerWindowsTest, ThePreviewSavesAPdfAndExportsNumbersAsNumbers)
{
    TfrmNvIndexReport* index = LedgerIndex();
    Show(index, QStringLiteral("Neraca Saldo"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_EQ(PreviewWindows().size(), 1) << Errors.join(u'|').toStdString();
    TfrmReportPriview* w = PreviewWindows().last();
    QTemporaryDir dir;
    // Stands in for the question where to save, giving each export kind its own file in the
    // temporary directory. The names must match those read back further down.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("tb.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("tb.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("tb.csv"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Triggers each entry of the export button's menu in turn, so the three files exist before the
    // checks below open them.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // The figures of Kas Kecil in March: opened with 10,000,000, 7,500,000.75 and 2,000,000
    // received, 500,000 paid.
    const QString opening = Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1110' and TRANSDATE < '2026-03-01'")));
    // The closing sum includes the last day, while the opening one stops before 1 March. Both
    // leave out the journal of 2 April, which takes 500 from this account; with it the result
    // would be 18,999,500.75 instead of 19,000,000.75.
    const QString ending = Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1110' and TRANSDATE <= '2026-03-31'")));
    ASSERT_EQ(opening, QStringLiteral("10,000,000.00"));
    ASSERT_EQ(ending, QStringLiteral("19,000,000.75"));
    QProcess pdf;
    // The final "-" sends the text to standard output, where the test reads it. The tool must be
    // installed: if it can't start, waitForFinished returns false and the test fails instead of
    // being skipped.
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("tb.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Neraca Saldo"), QStringLiteral("Kas Kecil"), opening, ending, QStringLiteral("Dicetak pada")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QFile csv(dir.filePath(QStringLiteral("tb.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(csvText.contains(ending)) << csvText.toStdString();
    // Compares the first six lines of the file with the preview's own text. Quotes are taken out
    // of the file's side and carriage returns out of both, so only the content counts. The copy is
    // needed because remove changes the string it is called on and csvText is const.
    EXPECT_EQ(QString(csvText).remove(QLatin1Char('"')).remove(QLatin1Char('\r')).section(u'\n', 0, 5),
              PagesCsv(*w).remove(QLatin1Char('\r')).section(u'\n', 0, 5));
    QProcess unzip;
    // With -p, unzip writes the contents of all members to standard output in one stream, so the
    // search below needs no sheet name.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("tb.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // A numeric cell holds the bare value, without thousands separators: 19,000,000.75 on the page
    // is 19000000.75 here, and 10,000,000.00 loses its decimals. An amount exported as text would
    // not match.
    EXPECT_TRUE(xml.contains(QLatin1String("<v>19000000.75</v>"))) << xml.left(4000).toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<v>10000000</v>"))) << xml.left(4000).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The movement and opening amounts of a detail account open "Rincian Buku Besar" of that account
// for the period, and from 1 January to the start date; a parent's amounts and the ending
// balances carry no report drill; a summary amount opens the detail for the summary's period.
TEST_F(LedgerWindowsTest, AmountsOfDetailAccountsOpenTheLedgerDetailOfTheirAccountAndDates)
{
    TfrmNvIndexReport* index = LedgerIndex();
    Show(index, QStringLiteral("Neraca Saldo"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_EQ(PreviewWindows().size(), 1) << Errors.join(u'|').toStdString();
    TfrmReportPriview* w = PreviewWindows().last();
    // The drill tags of the printed cells, by the text they show.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"));
    // The quotes around the number make the filter match a whole account. Without them "1000"
    // would also be found inside a longer number such as 10000.
    const auto tagsOf = [&](const char* account) {
        return tags.filter(QStringLiteral("'%1'").arg(QLatin1String(account)));
    };
    // Four drillable amounts (opening and movement, debit and credit) on each detail account.
    EXPECT_EQ(tagsOf("1110").size(), 4) << tags.join(u'\n').toStdString();
    EXPECT_EQ(tagsOf("6200").size(), 4);
    EXPECT_TRUE(tagsOf("1100").isEmpty()) << "a parent's amounts open nothing";
    EXPECT_TRUE(tagsOf("1000").isEmpty());
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportGLDetail"))) << t.toStdString();

    struct Drill {
        QString Tag;
        QString Heading;
    };
    const QStringList drills = tagsOf("1110");
    // The cases below index into this list, so the count must be certain first. The tags follow
    // the printed order: 0 and 1 are the opening debit and credit, 2 and 3 the movement debit and
    // credit.
    ASSERT_EQ(drills.size(), 4);
    // The opening debit, then the movement debit.
    const Drill cases[] = {{drills[0], QStringLiteral("Dari 01 Jan 2026 s/d 01 Mar 2026")}, {drills[2], QStringLiteral("Dari 01 Mar 2026 s/d 31 Mar 2026")}};
    for (const Drill& c : cases) {
        const QList<TfrmReportPriview*> before = PreviewWindows();
        // The tag is handed straight to the report generator, without a mouse click on the cell. A
        // true result only says that the drill was accepted; the window and its contents are
        // checked separately.
        EXPECT_TRUE(w->Generator()->DrillMemo(c.Tag)) << c.Tag.toStdString();
        TfrmReportPriview* detail = NewWindow(before);
        ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Buku Besar"));
        const QString csv = PagesCsv(*detail);
        EXPECT_TRUE(csv.contains(c.Heading)) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QLatin1String("Kas Kecil"))) << csv.toStdString();
        // Bank Mandiri is a sister account under the same parent with bookings in March, so its
        // absence shows that the detail was narrowed to the one account.
        EXPECT_FALSE(csv.contains(QLatin1String("Bank Mandiri"))) << csv.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(LedgerWindowsTest, AClerkWithoutTheRightGetsTheMessageAndNoReport)
{
    struct Case {
        const char* Column;
        QString Title;
    } cases[] = {{"FINANCIALREPORTR", QStringLiteral("Neraca Saldo")},
                 {"FINANCIALREPORTR", QStringLiteral("Neraca Saldo (Klasik)")},
                 {"JVR", QStringLiteral("Rincian Buku Besar")},
                 {"JVR", QStringLiteral("Ringkasan Buku Besar")}};
    TfrmNvIndexReport* index = LedgerIndex();
    for (const Case& c : cases) {
        // Both rights are restored before one is taken away, so a case doesn't inherit the
        // previous one's loss: in the third, FINANCIALREPORTR is 1 again and only JVR is 0. The
        // reload makes the program take up the changed row.
        ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTR = 1, JVR = 1 where USERID = 1"));
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Column)));
        GetUserPrivilage()->Reload();
        Errors.clear();
        bool formatShown = false;
        Show(index, c.Title, D(2026, 3, 1), D(2026, 3, 31), &formatShown);
        // Lets pending events run, so that a late message or window would be there when the checks
        // look for it.
        QApplication::processEvents();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << c.Title.toStdString();
        EXPECT_FALSE(formatShown) << c.Title.toStdString();
        EXPECT_TRUE(PreviewWindows().isEmpty()) << c.Title.toStdString();
    }
}

TEST_F(LedgerWindowsTest, DatesInTheWrongOrderAreRefusedNamingBothDates)
{
    TfrmNvIndexReport* index = LedgerIndex();
    // The classic trial balance is left out because it is printed as of one date and has no order
    // to get wrong.
    for (const QString& title : {QStringLiteral("Neraca Saldo"), QStringLiteral("Rincian Buku Besar"), QStringLiteral("Ringkasan Buku Besar")}) {
        Errors.clear();
        bool stayed = false;
        Show(index, title, D(2026, 3, 31), D(2026, 3, 1), nullptr, &stayed);
        QApplication::processEvents();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026.")})
            << title.toStdString();
        EXPECT_TRUE(stayed) << title.toStdString() << ": OK keeps the format window open";
        EXPECT_TRUE(PreviewWindows().isEmpty()) << title.toStdString();
    }
}

// Every amount of the summary, parents' too, opens the ledger detail of exactly its account for
// the summary's period; a ledger line of the detail opens its voucher's page on the voucher.
TEST_F(LedgerWindowsTest, SummaryAmountsOpenTheDetailAndLedgerLinesOpenTheirVoucher)
{
    TfrmNvIndexReport* index = LedgerIndex();
    Show(index, QStringLiteral("Ringkasan Buku Besar"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_EQ(PreviewWindows().size(), 1) << Errors.join(u'|').toStdString();
    TfrmReportPriview* summary = PreviewWindows().last();
    const auto drillTags = [](TfrmReportPriview& w, const QString& kind) { return testsupport::PreviewDrillTags(w, kind); };
    const QStringList tags = drillTags(*summary, QStringLiteral("REPORTDRILL"));
    // Five amounts on each account, parents included.
    EXPECT_EQ(tags.filter(QStringLiteral("'1100'")).size(), 5) << tags.join(u'\n').toStdString();
    EXPECT_EQ(tags.filter(QStringLiteral("'2100'")).size(), 5);
    const QList<TfrmReportPriview*> before = PreviewWindows();
    // value(0) gives a null string when no tag matches, where an index would run past the end; the
    // count check above doesn't stop the test.
    ASSERT_TRUE(summary->Generator()->DrillMemo(tags.filter(QStringLiteral("'2100'")).value(0)));
    TfrmReportPriview* detail = NewWindow(before);
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    const QString csv = PagesCsv(*detail);
    EXPECT_TRUE(csv.contains(QLatin1String("Dari 01 Mar 2026 s/d 31 Mar 2026"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Hutang Lain"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Kas Kecil"))) << csv.toStdString();

    // The two vouchers of the account in March, each line's cells open that voucher.
    const QStringList vouchers = Rows(QStringLiteral("select distinct j.JVID from JV j join GLHIST h on h.GLHISTID = j.GLHISTID "
                                                     "where h.GLACCOUNT = '2100' and h.TRANSDATE between '2026-03-01' and '2026-03-31' order by 1"));
    // These are the journals of 15 March, with 425,000.50 on the credit side, and of 20 March,
    // with 1,000,000 on the debit side. The opening balance of 1 January lies outside the range.
    ASSERT_EQ(vouchers.size(), 2);
    const QStringList lines = drillTags(*detail, QStringLiteral("MODULEDRILL"));
    // The closing RELATIONID tag belongs to the pattern so that voucher 1 isn't also counted for
    // voucher 12. At least six cells must carry the tag, since a voucher may print more than one
    // line.
    for (const QString& jv : vouchers)
        EXPECT_GE(lines.filter(QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(jv)).size(), 6)
            << jv.toStdString() << "\n" << lines.mid(0, 4).join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
