// The printed sales invoice of a new Indonesian company: the caption of its amount in words
// ("Terbilang") prints whole, ending before the words begin, and its column titles stand apart.
#include "SalesWindowsFixture.h"
#include "support/IndonesianMessages.h"

#include <QtCore/QRegularExpression>

using testsupport::PrintedWords;
using testsupport::TPrintedWord;

namespace {

class PrintedInvoiceTest : public SalesWindowsTest {
protected:
    // A new Indonesian company's invoice of three of "A" for the customer, printed through its
    // preview's PDF button: the words of the file.
    QList<TPrintedWord> PrintedInvoice()
    {
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Commit();
        TfrmARInvoice* f = OpenInvoice();
        EXPECT_TRUE(PickCustomer(f));
        EXPECT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        EXPECT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
        TemplateID = f->Module().Header().TemplateID;
        f->PriviewButton->click();
        QWidget* preview = testsupport::ShownPreview();
        EXPECT_TRUE(preview) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        if (!preview)
            return {};
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        EXPECT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
        preview->close();
        return PrintedWords(pdf);
    }
    int TemplateID = 0;
};

} // namespace

TEST_F(PrintedInvoiceTest, ThePrintedInvoiceShowsItsAmountInWordsCaptionWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::ScopedIndonesianMessages indonesian;
    const QList<TPrintedWord> words = PrintedInvoice();
    const auto find = [&](const QString& text) {
        for (const TPrintedWord& w : words)
            if (w.Text == text)
                return w;
        return TPrintedWord{};
    };
    const TPrintedWord caption = find(QStringLiteral("Terbilang"));
    const TPrintedWord first = find(QStringLiteral("Enam"));
    ASSERT_FALSE(caption.Text.isEmpty());
    ASSERT_FALSE(first.Text.isEmpty()) << "the amount in words is not printed";
    // on one line, the caption's last letter before the words' first
    EXPECT_NEAR(caption.Top, first.Top, 3.0);
    EXPECT_LE(caption.Right, first.Left) << "\"Terbilang\" runs under the amount in words";

    // The line of column titles, left to right: no title runs into the next.
    const TPrintedWord tax = find(QStringLiteral("Pajak"));
    QStringList all;
    for (const TPrintedWord& w : words)
        all << w.Text;
    ASSERT_FALSE(tax.Text.isEmpty()) << "no column titled \"Pajak\": " << all.join(u' ').toStdString();
    QList<TPrintedWord> titles;
    for (const TPrintedWord& w : words)
        if (qAbs(w.Top - tax.Top) < 2.0)
            titles << w;
    std::sort(titles.begin(), titles.end(), [](const TPrintedWord& a, const TPrintedWord& b) { return a.Left < b.Left; });
    QStringList line;
    for (const TPrintedWord& w : titles)
        line << w.Text;
    EXPECT_TRUE(line.contains(QStringLiteral("Diskon"))) << line.join(u' ').toStdString();
    for (int i = 1; i < titles.size(); ++i)
        EXPECT_LT(titles[i - 1].Right, titles[i].Left)
            << "\"" << titles[i - 1].Text.toStdString() << "\" runs into \"" << titles[i].Text.toStdString() << "\"";
}

// The signature boxes print their captions whole on one line ("Disiapkan Oleh") and the date
// line under them inside the box; an invoice without a second tax prints nothing on that row
// (no lone colon, no 0).
TEST_F(PrintedInvoiceTest, ThePrintedInvoiceSignsWholeAndPrintsNoAbsentSecondTax)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::ScopedIndonesianMessages indonesian;
    const QList<TPrintedWord> words = PrintedInvoice();
    QStringList all;
    for (const TPrintedWord& w : words)
        all << w.Text;
    const QList<testsupport::TSignatureBox> boxes = testsupport::SignatureBoxes(*Db, *Tr, TemplateID);
    ASSERT_GE(boxes.size(), 2) << TemplateID;
    EXPECT_EQ(testsupport::UnfitSignatures(words, boxes, QStringLiteral("Tanggal:")), QStringList())
        << all.join(u' ').toStdString();
    EXPECT_EQ(testsupport::WordsOfRowBelow(words, QStringLiteral("PPN"), 15, testsupport::PrintedScale(words, boxes)),
              QStringList())
        << all.join(u' ').toStdString();
}
