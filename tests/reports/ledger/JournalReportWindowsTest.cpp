// The journal, list and exchange-difference reports as a bookkeeper reaches them: Laporan >
// Indeks Laporan > "Buku Besar" lists them in Indonesian and previews them, the preview saves a
// PDF and exports a workbook; the "Jurnal" button of a saved sales invoice and of a voucher whose
// number holds "_" shows that document's journal alone; the chart of accounts, the department
// list and the journal-voucher list print their reports from "Cetak"; a detail account's
// balance opens its ledger detail, a journal line its document; a missing right gets its
// message and no report.
#include "TradingLedgerCompany.h"

#include "support/ModalWindow.h"
#include "support/PreviewDrill.h"
#include "support/ReportPrintout.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/JVForm.h"
#include "ledger/JVsForm.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "report/ReportPreview.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Format.h"
#include "purchase/PurchaseForms.h"
#include "sales/ARInvoiceForm.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesForms.h"
#include "setup/SetupCardForms.h"
#include "vcl/DBCtrls.h"
#include "ui/NvListForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace ledgerreporttest;
using testsupport::DoubleClickDrill;
using testsupport::EditTexts;

namespace {

// Works the shown windows with mouse clicks and checks the report preview that follows: its title,
// its pages as CSV, its drill tags, and the messages in Errors. A click does not return its
// preview, so the list from JournalPreviews is taken first and Shown picks the window not in it.
// ShowFromIndex wraps this for the report index and VoucherJournal for a saved voucher. Journals
// are judged by comparing AccountRows, cut from the print, with JournalRowsOf, built from GLHIST;
// both give sorted account|name|debit|credit rows. TearDown deletes the previews still open.
QList<TfrmReportPriview*> JournalPreviews() { return testsupport::ShownReportPreviews(); }

QString JournalCsv(TfrmReportPriview& w) { return testsupport::PreviewPagesCsv(w); }

// Reads the given preview instead of the last report, because several previews can be open at
// once. One entry is kept per matching cell, in page order, repeats included.
QStringList JournalTags(TfrmReportPriview& w, const QString& kind)
{
    QStringList tags;
    const TfrxPreparedPages& pages = w.Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(kind))
                tags << item.TagStr;
    return tags;
}

// Adds to the trading company what the windows need around them, the setup card forms and the
// global company data, and holds the helpers that open a report and build the rows to compare.
class JournalWindowsTest : public TradingLedgerTest {
protected:
    void SetUp() override
    {
        TradingLedgerTest::SetUp();
        RegisterSetupCardForms();
        BuildTradingCompany();
        // The signed-in program holds the company's data (its start date among it).
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        // Loaded after BuildTradingCompany so that it holds the data just booked. Ownership then
        // moves to the global holder, which TearDown empties with FreeCompanyData.
        company->Reload();
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        // The previews go while the company data still exists, and the base fixture is taken down
        // last, in the reverse order of SetUp. The loop runs over a returned list, so deleting the
        // windows does not disturb it.
        for (TfrmReportPriview* w : JournalPreviews())
            delete w;
        FreeCompanyData();
        TradingLedgerTest::TearDown();
    }
    // The one preview window shown since the list was taken.
    TfrmReportPriview* Shown(const QList<TfrmReportPriview*>& before)
    {
        // Lets pending events run first, so that a preview whose showing is still queued counts.
        // The result is null when no new window came, which the tests of missing rights rely on.
        QApplication::processEvents();
        for (TfrmReportPriview* w : JournalPreviews())
            if (!before.contains(w))
                return w;
        return nullptr;
    }
    // Clicks the row whose text equals the given one exactly. A text that is not found is recorded
    // as a failure, but the test goes on, so a null preview may follow from it.
    void Click(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) {
                // Item views take their mouse events in the viewport, and visualItemRect is given
                // in the viewport's coordinates.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // "Tampilkan" on the report of that title in "Buku Besar", the format window OK'd with the
    // dates where it asks for a range or an as-of date.
    TfrmReportPriview* ShowFromIndex(const QString& title, TDateTime from, TDateTime to, QString* description = nullptr)
    {
        // The index window lives for this call alone: it is deleted below, after the preview has
        // been picked out.
        auto* index = CreateForm<TfrmNvIndexReport>();
        index->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(index));
        // The group is chosen before the title, because the title is looked up among the reports
        // lvDetail then shows.
        Click(index->lvMain, QStringLiteral("Buku Besar"));
        Click(index->lvDetail, title);
        if (description)
            *description = index->meDescription->toPlainText();
        // Set up before the click on btnPreview: the format window is modal, so it has to be
        // filled in and closed while that click is still being handled. The dates are captured by
        // value.
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            // The page has to be the current one before the visibility checks below, since a
            // control on a hidden page reports itself as not visible.
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            // The visible control tells which kind of date the report asks for: a range takes both
            // dates, an as-of date takes from alone, a month range takes the month and year of
            // each. With none of them visible the window is simply accepted.
            if (f->DateFrom->isVisible()) {
                f->DateFrom->SetDate(from);
                f->DateTo->SetDate(to);
            } else if (f->DateAsOf->isVisible()) {
                f->DateAsOf->SetDate(from);
            } else if (f->PeriodMonthFrom->isVisible()) {
                // The day is dropped here, so 1 March 2026 gives month 3 and year 2026.
                int y = 0, m = 0, d = 0;
                DecodeDate(from, y, m, d);
                f->PeriodMonthFrom->setValue(m);
                f->PeriodYearFrom->setValue(y);
                DecodeDate(to, y, m, d);
                f->PeriodMonthTo->setValue(m);
                f->PeriodYearTo->setValue(y);
            }
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        // Taken directly before the click, so a preview left open by an earlier step is not
        // returned as the new one.
        const QList<TfrmReportPriview*> before = JournalPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        TfrmReportPriview* w = Shown(before);
        // The preview is used after its index window is gone; the caller may delete it or leave it
        // to TearDown.
        delete index;
        return w;
    }
    // The rows of a printed journal that open with an account number: account|name|debit|credit.
    QStringList AccountRows(const QString& csv)
    {
        // Only rows with at least four cells and an existing account number in front are kept,
        // which drops titles, document headers and totals.
        const QStringList accounts = Rows(QStringLiteral("select GLACCOUNT from GLACCNT"));
        QStringList lines;
        for (const QString& row : csv.split(u'\n')) {
            // A carriage return is removed in case the text has Windows line ends, where it would
            // stay on the last cell.
            const QStringList cells = Cells(QString(row).remove(u'\r'));
            if (cells.size() >= 4 && accounts.contains(cells[0]))
                lines << cells.mid(0, 4).join(u'|');
        }
        // Sorted like JournalRowsOf, so that the comparison does not depend on the order in which
        // lines are printed.
        lines.sort();
        return lines;
    }
    // The journal the "Jurnal" button of the saved voucher shows (null when none is shown), with
    // the voucher's GLHIST journal.
    TfrmReportPriview* VoucherJournal(int jvid, int* gl)
    {
        *gl = Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid)).first().toInt();
        // The journal id is already stored through gl by now, so the caller has it even when no
        // preview comes.
        auto* voucher = CreateForm<TfrmJV>(nullptr, 1, 1, jvid, Db.get());
        voucher->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(voucher));
        const QList<TfrmReportPriview*> before = JournalPreviews();
        QTest::mouseClick(voucher->btnJurnal, Qt::LeftButton);
        TfrmReportPriview* w = Shown(before);
        // The voucher window is closed before the preview is returned; from here the caller looks
        // after the preview.
        delete voucher;
        return w;
    }
    QStringList JournalRowsOf(int glHistID)
    {
        // Turns the signed BASEAMOUNT into two columns: a positive amount is the debit, a negative
        // one the credit without its sign, and the other side is zero. 3100 on 6201 gives
        // "6201|Beban Kantor|3,100.00|0.00" and -3100 on 1101 gives "1101|Kas|0.00|3,100.00".
        QStringList lines;
        for (const QString& r : Rows(QStringLiteral("select H.GLACCOUNT, G.ACCOUNTNAME, H.BASEAMOUNT from GLHIST H join GLACCNT G on "
                                                    "G.GLACCOUNT = H.GLACCOUNT where H.GLHISTID = %1").arg(glHistID))) {
            // Rows joins the columns of a record with ":", so the account name must not hold one,
            // or the amount would no longer be the third field.
            const QStringList f = r.split(u':');
            const Currency b = Currency::FromString(f[2]);
            lines << QStringList{f[0], f[1], Money(b > Currency() ? b : Currency()), Money(b < Currency() ? -b : Currency())}.join(u'|');
        }
        lines.sort();
        return lines;
    }
};

} // namespace

TEST_F(JournalWindowsTest, TheIndexListsTheReportsInIndonesianAndEachPreviews)
{
    const struct {
        QString Title, Description, Shows;
        TDateTime From, To;
        // Given by the last entry only. For the others it stays empty, and since an empty string
        // is found in any text, their heading check passes by itself.
        QString Heading = {};
    } reports[] = {
        {QStringLiteral("Daftar Akun"), QStringLiteral("Laporan ini menampilkan daftar akun perkiraan"), QStringLiteral("Piutang Dolar"),
         D(2026, 3, 31), D(2026, 3, 31)},
        {QStringLiteral("Semua Jurnal"), QStringLiteral("Menampilkan semua jurnal umum"), QStringLiteral("Faktur Penjualan"), D(2026, 3, 1),
         D(2026, 4, 30)},
        {QStringLiteral("Bukti Jurnal Umum"), QStringLiteral("Menampilkan bukti jurnal umum"), QStringLiteral("Beban Kantor"), D(2026, 3, 1),
         D(2026, 3, 31)},
        {QStringLiteral("Laba/Rugi Kurs Terealisasi"), QStringLiteral("Menampilkan rincian laba/rugi kurs yang terealisasi per cek."),
         QStringLiteral("Penerimaan Penjualan"), D(2026, 4, 1), D(2026, 4, 30)},
        {QStringLiteral("Laba/Rugi Kurs Belum Terealisasi"),
         QStringLiteral("Menampilkan rincian laba/rugi kurs yang belum terealisasi per akun hutang atau piutang."),
         QStringLiteral("Total Laba/Rugi Kurs Belum Terealisasi"), D(2026, 3, 1), D(2026, 3, 1), QStringLiteral("Periode Maret 2026 s/d Maret 2026")},
    };
    // Each report must show its Indonesian texts and none of the English ones. "Period " is sought
    // with its trailing blank because the Indonesian "Periode" starts with the same letters.
    for (const auto& r : reports) {
        QString description;
        TfrmReportPriview* w = ShowFromIndex(r.Title, r.From, r.To, &description);
        ASSERT_NE(w, nullptr) << r.Title.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_EQ(description, r.Description);
        // The preview carries the same title as the row that was clicked in the index.
        EXPECT_EQ(w->windowTitle(), r.Title);
        const QString csv = JournalCsv(*w);
        EXPECT_TRUE(csv.contains(r.Shows)) << r.Title.toStdString() << "\n" << csv.toStdString();
        EXPECT_TRUE(csv.contains(r.Heading)) << r.Title.toStdString() << "\n" << csv.toStdString();
        // (The descriptions the documents were saved with are the company's data.)
        for (const char* english : {"Account No", "Account Name", "Debit (Base)", "Credit", "Journal Voucher", "Balance", "Printed",
                                    "Total Realize", "Type", "Period Rate", "Period ", "Voucher"})
            EXPECT_FALSE(csv.contains(QLatin1String(english))) << english << "\n" << csv.toStdString();
        delete w;
    }
    // The document's journal and the voucher summary are opened by their windows only.
    auto* index = CreateForm<TfrmNvIndexReport>();
    index->show();
    Click(index->lvMain, QStringLiteral("Buku Besar"));
    for (int i = 0; i < index->lvDetail->count(); ++i) {
        EXPECT_NE(index->lvDetail->item(i)->text(), QStringLiteral("Jurnal Transaksi"));
        EXPECT_NE(index->lvDetail->item(i)->text(), QStringLiteral("Ringkasan Bukti Jurnal"));
    }
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, AllJournalsSaveAPdfAndExportTheirAmountsAsNumbers)
{
    TfrmReportPriview* w = ShowFromIndex(QStringLiteral("Semua Jurnal"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QTemporaryDir dir;
    // Answers the question for a file name without a dialog: each of the three formats gets its
    // fixed name in the temporary directory, and any other kind an empty name. The directory and
    // its files are removed when the test ends.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("j.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("j.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("j.csv"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Triggers each entry of the export menu, so the PDF, the workbook and the CSV are all written
    // before they are read below.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // The sale's journal: its receivable, discount, sales and tax lines as GLHIST holds them.
    const Currency receivable = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT = '1201'").arg(SaleGL));
    // Tax is booked as a credit and so is negative in GLHIST; the minus sign gives the amount as
    // it is printed.
    const Currency tax = -Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT = '2201'").arg(SaleGL));
    // The amounts are pinned before they are searched for, so that a sum that found no line cannot
    // turn the search into one for zero.
    ASSERT_EQ(Money(receivable), QStringLiteral("1,980,000.00"));
    ASSERT_EQ(Money(tax), QStringLiteral("180,000.00"));
    QProcess pdf;
    // "-layout" keeps the cells of a row side by side, and the last "-" sends the text to standard
    // output. If the program cannot be started, waitForFinished returns false and the test stops
    // at the next line.
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("j.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Semua Jurnal"), QStringLiteral("Faktur Penjualan"), SaleNo, QStringLiteral("PPN Keluaran"),
                             Money(receivable), Money(tax), QStringLiteral("Debit (Dasar)")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QProcess unzip;
    // "-p" writes the contents of the archive's members one after another to standard output, so
    // the sheet need not be named.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("j.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // An amount exported as a number is a bare value, 1980000, where text would read
    // "1,980,000.00". The second amount shows that the decimals are kept.
    EXPECT_TRUE(xml.contains(QLatin1String("<v>1980000</v>"))) << xml.left(3000).toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<v>125000.25</v>"))) << xml.left(3000).toStdString();
    QFile csv(dir.filePath(QStringLiteral("j.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Quotes are stripped from the file so that its cells compare with those read from the
    // preview, which serves here as the expected side.
    EXPECT_EQ(AccountRows(QString::fromUtf8(csv.readAll()).remove(u'"')), AccountRows(JournalCsv(*w)));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, TheJournalButtonShowsTheSavedDocumentsJournalOnly)
{
    // The saved sales invoice.
    auto* invoice = new TfrmARInvoice(nullptr, Db.get(), 1, SaleID, false);
    invoice->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(invoice));
    // The button must be visible, or the click below would not be one a user could make.
    ASSERT_TRUE(invoice->btnJurnal->isVisible());
    QList<TfrmReportPriview*> before = JournalPreviews();
    QTest::mouseClick(invoice->btnJurnal, Qt::LeftButton);
    TfrmReportPriview* w = Shown(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Jurnal Transaksi"));
    QString csv = JournalCsv(*w);
    // Equality of the whole lists shows both that no line of the sale is missing and that no other
    // document's line was added.
    EXPECT_EQ(AccountRows(csv), JournalRowsOf(SaleGL)) << csv.toStdString();
    // Base and prime totals in the one footer.
    EXPECT_TRUE(csv.contains(QStringLiteral("Debit (Asal)"))) << csv.toStdString();
    const QString total = Money(Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1 and BASEAMOUNT > 0").arg(SaleGL)));
    ASSERT_EQ(total, QStringLiteral("2,180,000.00"));
    // One row holds the total four times, debit and credit in base and in prime: the journal
    // balances, and for this sale the prime amounts equal the base ones.
    EXPECT_EQ(RowOf(csv.split(u'\n'), total), (QStringList{total, total, total, total})) << csv.toStdString();
    delete invoice;

    // The voucher "JV_01" beside "JVA01" of the same day: the "_" is the character itself.
    const int jvid = Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(UnderscoreJV)).first().toInt();
    const int gl = Rows(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid)).first().toInt();
    auto* voucher = CreateForm<TfrmJV>(nullptr, 1, 1, jvid, Db.get());
    voucher->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(voucher));
    // Taken again, because the first preview may still be open and must not be picked for the
    // voucher.
    before = JournalPreviews();
    QTest::mouseClick(voucher->btnJurnal, Qt::LeftButton);
    w = Shown(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    csv = JournalCsv(*w);
    // Read as an SQL LIKE pattern, "JV_01" would also match "JVA01", as "_" there stands for any
    // one character; the rows must be those of the one GLHISTID.
    EXPECT_EQ(AccountRows(csv), JournalRowsOf(gl)) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("7,000.00"))) << "the other voucher's lines" << csv.toStdString();
    delete voucher;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, TheJournalButtonOfANumberWithPatternCharactersShowsThatVoucherOnly)
{
    // Each number beside a voucher of the same day that its characters, read as a pattern, would match.
    const struct {
        // As a pattern "JV%1" matches "JVQQ1", with "%" standing for "QQ", and "J%V_2" matches
        // "JXYVZ2", with "XY" for "%" and "Z" for "_". The last two numbers hold a comma,
        // brackets, "#" and "=". OtherShown is OtherAmount as it is printed.
        const char *Number, *Other, *Amount, *Credit, *OtherAmount, *OtherCredit, *OtherShown;
    } cases[] = {{"JV%1", "JVQQ1", "3100", "-3100", "3900", "-3900", "3,900.00"},
                 {"J%V_2", "JXYVZ2", "4100", "-4100", "4900", "-4900", "4,900.00"},
                 {"JV(3),A", "JV(3)", "5100", "-5100", "5900", "-5900", "5,900.00"},
                 {"JV#=#4", "JV#4", "6100", "-6100", "6900", "-6900", "6,900.00"}};
    for (const auto& c : cases) {
        // Both vouchers of a case have the same date and accounts, so the number is what must
        // separate them. Both are saved before the journal is opened.
        const int jvid = Voucher(c.Number, "2026-03-21", {{"6201", c.Amount}, {"1101", c.Credit}});
        Voucher(c.Other, "2026-03-21", {{"6201", c.OtherAmount}, {"1101", c.OtherCredit}});
        int gl = 0;
        TfrmReportPriview* w = VoucherJournal(jvid, &gl);
        ASSERT_NE(w, nullptr) << c.Number << Errors.join(u'|').toStdString();
        const QString csv = JournalCsv(*w);
        EXPECT_EQ(AccountRows(csv), JournalRowsOf(gl)) << c.Number << "\n" << csv.toStdString();
        // The amounts differ between all the vouchers booked here, which stay in the company from
        // case to case, so this figure points to the other voucher of this case.
        EXPECT_FALSE(csv.contains(QLatin1String(c.OtherShown))) << c.Number << "\n" << csv.toStdString();
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, TheJournalButtonAndTheVoucherListHandTheirDatesOverWhateverTheDateSeparator)
{
    // Keeps the separator found at the start and puts it back in the destructor, so it is restored
    // even when an ASSERT leaves the test early. The setting is global and would otherwise reach
    // later tests.
    struct Separator {
        QChar Saved = FormatSettings().DateSeparator;
        ~Separator() { FormatSettings().DateSeparator = Saved; }
    } restore;
    for (const QChar separator : {u'.', u'-'}) {
        // Changed before any window opens, so the dates on their way from the window to the report
        // are written and read with this separator.
        FormatSettings().DateSeparator = separator;
        const int jvid = Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(UnderscoreJV)).first().toInt();
        int gl = 0;
        TfrmReportPriview* w = VoucherJournal(jvid, &gl);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString csv = JournalCsv(*w);
        // Two empty lists would compare as equal, so the expected side is first shown to have
        // rows.
        EXPECT_FALSE(JournalRowsOf(gl).isEmpty());
        EXPECT_EQ(AccountRows(csv), JournalRowsOf(gl)) << QString(separator).toStdString() << "\n" << csv.toStdString();
        delete w;

        // The journal-voucher list's summary, from the company's start date.
        auto* vouchers = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
        // Every voucher, whatever its date.
        vouchers->chkDate->setChecked(false);
        vouchers->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vouchers));
        const QList<TfrmReportPriview*> lists = JournalPreviews();
        QTest::mouseClick(vouchers->btnPrint, Qt::LeftButton);
        w = Shown(lists);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(JournalCsv(*w).contains(UnderscoreJV)) << QString(separator).toStdString() << "\n" << JournalCsv(*w).toStdString();
        // The preview is deleted before the list window. Qt deletes a parent's children with it,
        // so the reverse order could delete an owned preview twice.
        delete w;
        delete vouchers;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, TheListsPrintTheirReportsFromCetak)
{
    // The chart of accounts prints the account list as of today.
    auto* accounts = CreateForm<TfrmGLAccounts>(nullptr, Db.get(), 1);
    accounts->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(accounts));
    QList<TfrmReportPriview*> before = JournalPreviews();
    QTest::mouseClick(accounts->btnPrint, Qt::LeftButton);
    TfrmReportPriview* w = Shown(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Akun"));
    // The payable account has a credit balance, negative as a sum of BASEAMOUNT, and the account
    // list prints it as positive; hence the minus sign.
    const QString balance = Money(-Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '2102'")));
    EXPECT_TRUE(JournalCsv(*w).contains(QStringLiteral("Hutang Dolar;Utang Usaha;") + balance)) << JournalCsv(*w).toStdString();
    // A detail account's balance opens its ledger detail; a parent's opens nothing.
    const QStringList drills = JournalTags(*w, QStringLiteral("REPORTDRILL"));
    // The quotes around the account number belong to the search, so that a longer number starting
    // with 1101 does not match.
    EXPECT_FALSE(drills.filter(QStringLiteral("'1101'")).isEmpty()) << drills.join(u'\n').toStdString();
    EXPECT_TRUE(drills.filter(QStringLiteral("'1100'")).isEmpty());
    // The account list's preview is still open, so it has to be in this list for Shown to return
    // the ledger detail.
    const QList<TfrmReportPriview*> lists = JournalPreviews();
    // Hands the cell's tag straight to the generator instead of clicking, and stops if the drill
    // is not carried out.
    ASSERT_TRUE(w->Generator()->DrillMemo(drills.filter(QStringLiteral("'1101'")).value(0)));
    TfrmReportPriview* detail = Shown(lists);
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Buku Besar"));
    EXPECT_TRUE(JournalCsv(*detail).contains(QStringLiteral("Kas"))) << JournalCsv(*detail).toStdString();
    delete accounts;

    // The journal-voucher list prints the summary from the company's start date to today.
    auto* vouchers = CreateForm<TfrmJVs>(nullptr, 1, 1, Db.get());
    // Switches the list's date filter off, so that vouchers are not left out because of their
    // dates.
    vouchers->chkDate->setChecked(false);
    vouchers->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vouchers));
    before = JournalPreviews();
    QTest::mouseClick(vouchers->btnPrint, Qt::LeftButton);
    w = Shown(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ringkasan Bukti Jurnal"));
    QString csv = JournalCsv(*w);
    // Only the first three characters of today's date are compared, the day and a blank, so the
    // check does not depend on how the month is written: on 5 April the line must go on with "05
    // ".
    EXPECT_TRUE(csv.contains(QStringLiteral("Dari 01 Jan 2026 s/d ") + FormatDateTime(QStringLiteral("dd mmm yyyy"), Date()).left(3)))
        << csv.toStdString();
    for (const QString& number : {UnderscoreJV, LetterJV})
        EXPECT_TRUE(csv.contains(number)) << csv.toStdString();
    // The vouchers' type in Indonesian.
    EXPECT_TRUE(csv.contains(QStringLiteral(";Bukti;"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("Voucher"))) << csv.toStdString();
    delete vouchers;

    // The department list prints the departments.
    TRegisterShowPage* pages = GetRegisterShowPage();
    // Clears the parameters first, so that none left from an earlier page is passed on to this
    // one.
    pages->ClearParams();
    pages->ShowPage(QStringLiteral("TShowPage_ListDepartment"));
    QApplication::processEvents();
    // ShowPage gives no window back here, so the list is found by its object name among the
    // top-level windows.
    TfrmList* departments = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmDepartments"))
            departments = qobject_cast<TfrmList*>(top);
    ASSERT_NE(departments, nullptr);
    before = JournalPreviews();
    QTest::mouseClick(departments->btnPrint, Qt::LeftButton);
    w = Shown(before);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Departemen"));
    EXPECT_TRUE(JournalCsv(*w).contains(QStringLiteral("Kantor Pusat"))) << JournalCsv(*w).toStdString();
    // The departments' status in Indonesian.
    EXPECT_TRUE(JournalCsv(*w).contains(QStringLiteral(";Aktif"))) << JournalCsv(*w).toStdString();
    EXPECT_FALSE(JournalCsv(*w).contains(QStringLiteral("Active"))) << JournalCsv(*w).toStdString();
    delete departments;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(JournalWindowsTest, JournalLinesOpenTheirDocumentAndAMissingRightGetsItsMessage)
{
    TfrmReportPriview* w = ShowFromIndex(QStringLiteral("Semua Jurnal"), D(2026, 3, 1), D(2026, 4, 30));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // The sale's lines open the sales invoice page on the invoice, the voucher's the voucher page.
    const QStringList tags = JournalTags(*w, QStringLiteral("MODULEDRILL"));
    // Both filters apply to the same tag: the id alone could belong to another kind of document
    // with an equal number.
    EXPECT_FALSE(tags.filter(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(SaleID)).filter(QStringLiteral("SalesInvoice")).isEmpty())
        << tags.mid(0, 6).join(u'\n').toStdString();
    const QString jvid = Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(UnderscoreJV)).first();
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(jvid)).isEmpty())
        << tags.mid(0, 6).join(u'\n').toStdString();
    // Closed here so that the last check of the test can ask for no preview at all.
    delete w;

    // Column is the right taken away and Title the report that must then be refused. JVR stands
    // twice, as it governs both the general journal voucher and the realized differences.
    struct Case {
        const char* Column;
        QString Title;
    } cases[] = {{"COAR", QStringLiteral("Daftar Akun")},
                 {"FINANCIALREPORTR", QStringLiteral("Semua Jurnal")},
                 {"JVR", QStringLiteral("Bukti Jurnal Umum")},
                 {"JVR", QStringLiteral("Laba/Rugi Kurs Terealisasi")}};
    for (const Case& c : cases) {
        // All three rights are given back first, so each case lacks just its own and not also that
        // of the case before.
        ExecCommit(QStringLiteral("update USERS set COAR = 1, FINANCIALREPORTR = 1, JVR = 1 where USERID = 1"));
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Column)));
        // Changing the table is not enough: the rights are held in memory and must be read again
        // before the report is asked for.
        GetUserPrivilage()->Reload();
        // Emptied so that the comparison below demands exactly one message, the one of this case.
        Errors.clear();
        EXPECT_EQ(ShowFromIndex(c.Title, D(2026, 3, 1), D(2026, 3, 31)), nullptr) << c.Title.toStdString();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << c.Title.toStdString();
    }
    // The department list's right, from its list window's Cetak.
    ExecCommit(QStringLiteral("update USERS set DEPTR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QStringLiteral("TShowPage_ListDepartment"));
    QApplication::processEvents();
    // Deleting the list also deletes the windows it owns, so the walk over the top-level
    // windows stops at the list.
    TfrmList* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmDepartments") && (list = qobject_cast<TfrmList*>(top)))
            break;
    // The list window opens even without the right; it is its print button that is refused.
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->btnPrint, Qt::LeftButton);
    QApplication::processEvents();
    delete list;
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    // Covers the whole test: neither the four refused reports nor the department list left a
    // preview behind.
    EXPECT_TRUE(JournalPreviews().isEmpty());
}

namespace {

// The journals with the document windows their lines open registered as at start-up.
class JournalDrillWindowsTest : public JournalWindowsTest {
protected:
    // The call to the base keeps the forms the index and the journals already use; the others add
    // the document windows that a double click is to open.
    void RegisterForms() override
    {
        JournalWindowsTest::RegisterForms();
        RegisterJournalVoucherForms();
        RegisterSalesForms();
        RegisterPurchaseForms();
        RegisterReceiptForms();
    }
};

} // namespace

// A double click on a journal line, a voucher amount or an exchange difference in the shown
// preview opens the window of the document on that document.
TEST_F(JournalDrillWindowsTest, ADoubleClickOpensTheDocumentOfTheLine)
{
    // The ids and numbers are given out while the company is booked, so they are read from the
    // tables and not written into the cases.
    const QString jvid = Rows(QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(UnderscoreJV)).value(0);
    const QString revaluation = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL'")).value(0);
    const QString revaluationNo = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(revaluation)).value(0);
    const QString receiptNo = Rows(QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1").arg(DollarReceiptID)).value(0);
    // Page and Record choose the cell to double-click, Window is the object name of the form that
    // must open, and Number the text that must stand in one of its edits. The first two cases open
    // different documents from the same report.
    const struct {
        QString Title;
        TDateTime From, To;
        const char* Page;
        int Record;
        const char* Window;
        QString Number;
    } cases[] = {
        {QStringLiteral("Semua Jurnal"), D(2026, 3, 1), D(2026, 4, 30), "TShowPage_SalesInvoice", SaleID, "frmARInvoice", SaleNo},
        {QStringLiteral("Semua Jurnal"), D(2026, 3, 1), D(2026, 4, 30), "TShowPage_JournalVoucher", jvid.toInt(), "frmJV", UnderscoreJV},
        {QStringLiteral("Bukti Jurnal Umum"), D(2026, 3, 1), D(2026, 3, 31), "TShowPage_JournalVoucher", jvid.toInt(), "frmJV", UnderscoreJV},
        {QStringLiteral("Laba/Rugi Kurs Belum Terealisasi"), D(2026, 3, 1), D(2026, 3, 1), "TShowPage_JournalVoucher", revaluation.toInt(),
         "frmJV", revaluationNo},
        {QStringLiteral("Laba/Rugi Kurs Terealisasi"), D(2026, 4, 1), D(2026, 4, 30), "TShowPage_CustReceipt", DollarReceiptID,
         "frmARPayment", receiptNo},
    };
    for (const auto& c : cases) {
        // The page is added to the trace because two cases share the title "Semua Jurnal".
        SCOPED_TRACE(c.Title.toStdString() + " " + c.Page);
        TfrmReportPriview* preview = ShowFromIndex(c.Title, c.From, c.To);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        // Finds the cell by the page and record of its drill and returns the window that the
        // double click opened, or null when none did.
        QWidget* window = DoubleClickDrill(*preview, QLatin1String(c.Page), c.Record);
        ASSERT_NE(window, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(window->objectName(), QLatin1String(c.Window));
        // The object name proves just the kind of window; the document's number in its edits shows
        // that it stands on the right record.
        const QStringList texts = EditTexts(window);
        EXPECT_TRUE(texts.contains(c.Number)) << c.Number.toStdString() << " in " << texts.join(u'|').toStdString();
        // The document window goes before the preview it was opened from, and pending events run
        // afterwards, so the next case starts without windows of this one.
        window->close();
        delete window;
        delete preview;
        QApplication::processEvents();
    }
}
