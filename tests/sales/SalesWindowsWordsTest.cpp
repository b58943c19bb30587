// The printed sales invoice of a new Indonesian company: the caption of its amount in words
// ("Terbilang") prints whole, ending before the words begin, and its column titles stand apart.
#include "SalesWindowsFixture.h"
#include "support/IndonesianMessages.h"

#include <QtCore/QRegularExpression>

namespace {

struct TPrintedWord {
    QString Text;
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

// The words of a PDF file with their boxes, as pdftotext finds them.
QList<TPrintedWord> PrintedWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<TPrintedWord> words;
    if (!p.waitForFinished(20000))
        return words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

} // namespace

TEST_F(SalesWindowsTest, ThePrintedInvoiceShowsItsAmountInWordsCaptionWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::ScopedIndonesianMessages indonesian;
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    f->PriviewButton->click();
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    ASSERT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
    preview->close();
    const QList<TPrintedWord> words = PrintedWords(pdf);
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
