// Printed documents in several copies: the order of the composed pages, the captions the form
// adds to each copy, the caption memos of the tax documents and the caption files that replace
// the built-in texts, checked through the PDF text of a composed print.

#include "report/Report.h"
#include "report/ReportExport.h"
#include "ui/NvCompositeReport.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

// The text of every page of the PDF the pages make, blanks run together.
QStringList CompositePdfPages(const TfrxPreparedPages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("copies.pdf"));
    frxExportToPdf(pages, pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList result = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    while (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    for (QString& p : result)
        p = p.normalized(QString::NormalizationForm_KC).simplified();
    return result;
}

// A report of two pages, "Faktur page 1" and "Faktur page 2", the second one landscape when
// asked.
std::unique_ptr<TfrxReport> TwoPageInvoice(bool secondLandscape = true)
{
    auto r = std::make_unique<TfrxReport>();
    for (int i = 1; i <= 2; ++i) {
        TfrxReportPage* page = r->AddReportPage(QStringLiteral("Page%1").arg(i));
        if (i == 2 && secondLandscape)
            page->SetOrientation(poLandscape);
        auto* title = new TfrxReportTitle(page);
        title->SetName(QStringLiteral("Title%1").arg(i));
        title->SetHeight(30);
        auto* memo = new TfrxMemoView(title);
        memo->SetName(QStringLiteral("Memo%1").arg(i));
        memo->SetWidth(300);
        memo->SetHeight(20);
        memo->SetText(QStringLiteral("Faktur page %1").arg(i));
    }
    r->PrepareReport();
    return r;
}

TEST(CompositeReport, TwoPagesTwoCopiesInCopyOrderWithTheirCaptions)
{
    auto r = TwoPageInvoice();
    ASSERT_EQ(r->PreparedPages().Count(), 2);
    TNvCompositeReport composite(r.get(), 2);
    QStringList calls;
    // As the sales invoice prints its tax invoice.
    const TNvCompositeReport::TAddCopy salesInvoice = SalesInvoiceCopyHandler();
    composite.OnAddCopy = [&](int copy, TfrxPreparedPage& page) {
        calls << QString::number(copy);
        salesInvoice(copy, page);
    };
    composite.ComposeCopies();
    const TfrxPreparedPages& pages = r->PreparedPages();
    ASSERT_EQ(pages.Count(), 6);
    EXPECT_EQ(calls, (QStringList{"1", "2", "0", "1", "2", "0"}));
    // Each copy keeps the paper of the page it was made from.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(pages.Page(k).Orientation, k % 2 ? TfrxPageOrientation::Landscape : TfrxPageOrientation::Portrait) << k;
    const QStringList text = CompositePdfPages(pages);
    ASSERT_EQ(text.size(), 6) << text.join(QLatin1Char('|')).toStdString();
    const char* expected[6][2] = {
        {"Faktur page 1", "Lembar ke-1 : Untuk Pembeli BKP / Penerima JKP sebagai bukti Pajak Masukan"},
        {"Faktur page 2", "Lembar ke-1 : Untuk Pembeli BKP / Penerima JKP sebagai bukti Pajak Masukan"},
        {"Faktur page 1", "Lembar ke-2 : Untuk Penjual BKP / Pemberi JKP sebagai bukti Pajak Keluaran"},
        {"Faktur page 2", "Lembar ke-2 : Untuk Penjual BKP / Pemberi JKP sebagai bukti Pajak Keluaran"},
        {"Faktur page 1", "Lembar ke-3 : Untuk Kantor Pelayanan Pajak Melalui Wajib Pungut PPN"},
        {"Faktur page 2", "Lembar ke-3 : Untuk Kantor Pelayanan Pajak Melalui Wajib Pungut PPN"},
    };
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(text.at(k).contains(QString::fromLatin1(expected[k][0]))) << text.at(k).toStdString();
        EXPECT_TRUE(text.at(k).contains(QString::fromLatin1(expected[k][1]))) << text.at(k).toStdString();
        EXPECT_EQ(text.at(k).count(QStringLiteral("Lembar ke-")), 1) << text.at(k).toStdString();
    }
}

TEST(CompositeReport, WithoutAHandlerTheCopiesArePlainClones)
{
    auto r = TwoPageInvoice();
    const TfrxPreparedPages before = r->PreparedPages();
    TNvCompositeReport composite(r.get(), 1);
    composite.ComposeCopies();
    const TfrxPreparedPages& pages = r->PreparedPages();
    ASSERT_EQ(pages.Count(), 4);
    EXPECT_EQ(pages.Page(0), before.Page(0));
    EXPECT_EQ(pages.Page(1), before.Page(1));
    EXPECT_EQ(pages.Page(2), before.Page(0));
    EXPECT_EQ(pages.Page(3), before.Page(1));
    // No copies, or no report: nothing changes; an empty page store is refused.
    TNvCompositeReport none(r.get(), 0);
    none.ComposeCopies();
    EXPECT_EQ(r->PreparedPages().Count(), 4);
    TNvCompositeReport noReport(nullptr, 3);
    EXPECT_NO_THROW(noReport.ComposeCopies());
    TfrxPreparedPages empty;
    EXPECT_THROW(TNvCompositeReport(nullptr, 1).ComposeCopies(empty), EAssertionFailed);
}

TEST(CompositeReport, SheetNotesAndVatCaptions)
{
    TNvPajakLabel label;
    struct Case {
        int Copy;
        const char* Text;
    };
    const Case notes[] = {
        {0, "  Lembar ke-1 : untuk Pengusaha Kena Pajak yang menerbitkan Faktur Pajak"},
        {1, "  Lembar ke-2 : untuk Pembeli"},
        {2, ""},
    };
    for (const Case& c : notes) {
        SCOPED_TRACE(c.Copy);
        const TfrxPreparedItem memo = label.CreateCopyNoteMemo(c.Copy);
        EXPECT_EQ(memo.Text, QString::fromLatin1(c.Text));
        EXPECT_EQ(memo.Style->Frame.Sides, int(fsAll));
        EXPECT_EQ(memo.Style->Font.Family, QStringLiteral("Arial"));
        EXPECT_EQ(memo.Style->Font.Size, 8);
        EXPECT_EQ(memo.Style->VAlign, TfrxVAlign::Center);
        EXPECT_NEAR(memo.Bounds.left(), frxPixelsToMm(45), 1e-9);
        EXPECT_NEAR(memo.Bounds.top(), frxPixelsToMm(935), 1e-9);
        EXPECT_NEAR(memo.Bounds.width(), frxPixelsToMm(400), 1e-9);
        EXPECT_NEAR(memo.Bounds.height(), frxPixelsToMm(23), 1e-9);
    }
    const TfrxPreparedItem framed = label.CreateVatCopyMemo(1, true);
    EXPECT_EQ(framed.Style->Frame.Sides, int(fsAll));
    EXPECT_EQ(framed.Style->Font.Size, 7);
    EXPECT_NEAR(framed.Bounds.left(), frxPixelsToMm(472), 1e-9);
    EXPECT_NEAR(framed.Bounds.width(), frxPixelsToMm(247), 1e-9);
    EXPECT_EQ(framed.Text, QStringLiteral("Lembar ke-2 : Untuk Penjual BKP / Pemberi JKP\n                     sebagai bukti Pajak Keluaran"));
    EXPECT_EQ(label.CreateVatCopyMemo(1, false).Style->Frame.Sides, int(fsNone));
    EXPECT_EQ(GetVatCopyCaption(3), QString());
    EXPECT_EQ(GetVatCopyCaption(-1), QString());
}

TEST(CompositeReport, ACaptionFileReplacesItsCopyOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile f(folder.filePath(QStringLiteral("VATMemoCopy1.ina")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextToWindows1252(QStringLiteral("Lembar ke-2 : Arsip Penjual\r\nPT Contoh")));
    }
    EXPECT_EQ(GetVatCopyCaption(1, folder.path()), QStringLiteral("Lembar ke-2 : Arsip Penjual\r\nPT Contoh"));
    EXPECT_TRUE(GetVatCopyCaption(0, folder.path()).startsWith(QStringLiteral("Lembar ke-1 : Untuk Pembeli BKP")));
    EXPECT_TRUE(GetVatCopyCaption(2, folder.path()).startsWith(QStringLiteral("Lembar ke-3 :")));
    // A caption file that cannot be read is an error, not a silent default.
    QFile::setPermissions(folder.filePath(QStringLiteral("VATMemoCopy1.ina")), QFileDevice::Permissions());
    QFile probe(folder.filePath(QStringLiteral("VATMemoCopy1.ina")));
    if (!probe.open(QIODevice::ReadOnly))
        EXPECT_THROW(GetVatCopyCaption(1, folder.path()), EInOutError);
}

// The copies come from a setting of the workstation: a number beyond what a print may ask for
// (255 copies) is held there, never made into thousands of pages.
TEST(CompositeReport, CopiesStayWithinAByte)
{
    auto r = TwoPageInvoice();
    struct Case {
        int Asked, Kept;
    } const cases[] = {{-3, 0}, {0, 0}, {2, 2}, {255, 255}, {256, 255}, {100000, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(TNvCompositeReport(r.get(), c.Asked).Copies(), c.Kept) << c.Asked;
    TNvCompositeReport::Compose(*r, 70000, nullptr);
    EXPECT_EQ(r->PreparedPages().Count(), 2 + 2 * 255);
}

// A caption file is a few lines for a box of 247 by 23: a file far beyond that (a wrong file
// given the name, a damaged disk) is refused with its name, as an unreadable one is, and the
// other copies keep their captions.
TEST(CompositeReport, AnOversizedCaptionFileIsRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("VATMemoCopy2.ina"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4 * 1024 * 1024, 'x'));
    }
    try {
        GetVatCopyCaption(2, folder.path());
        ADD_FAILURE() << "an oversized caption file was read";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(name))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("too large"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(GetVatCopyCaption(1, folder.path()).startsWith(QStringLiteral("Lembar ke-2 : Untuk Penjual BKP")));
    // A caption just within the bound is read whole.
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(64 * 1024, 'y'));
    }
    EXPECT_EQ(GetVatCopyCaption(2, folder.path()), QString(64 * 1024, u'y'));
}

TEST(CompositeReport, ThePreviewShowsTheComposedPages)
{
    // The sheet note stands near the foot of a portrait page.
    auto r = TwoPageInvoice(false);
    TfrxReport* report = r.get();
    // As the purchase return prints its tax document.
    QWidget* preview =
        TNvCompositeReport::Execute(std::move(r), 1, PurchaseReturnCopyHandler(), QStringLiteral("Faktur Pajak"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Faktur Pajak"));
    ASSERT_EQ(report->PreparedPages().Count(), 4);
    const QStringList text = CompositePdfPages(report->PreparedPages());
    ASSERT_EQ(text.size(), 4);
    EXPECT_TRUE(text.at(0).contains(QStringLiteral("Lembar ke-1 : untuk Pengusaha Kena Pajak")));
    EXPECT_TRUE(text.at(1).contains(QStringLiteral("Lembar ke-1 : untuk Pengusaha Kena Pajak")));
    EXPECT_TRUE(text.at(2).contains(QStringLiteral("Lembar ke-2 : untuk Pembeli")));
    EXPECT_TRUE(text.at(3).contains(QStringLiteral("Lembar ke-2 : untuk Pembeli")));
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TNvCompositeReport::Execute(nullptr, 2, nullptr, QString()), nullptr);
}

} // namespace
