// The statement of retained earnings and the financial ratios and highlights as a bookkeeper
// reaches them: Laporan > Indeks Laporan > "Laporan Keuangan", the report picked with the mouse,
// "Tampilkan", the year typed into the format window and OK; the preview shows the year's
// figures, saves a PDF and exports them.
#include "FinancialAnalysisFixture.h"

#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class AnalysisWindowsTest : public FinancialAnalysisTest {
protected:
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        FinancialAnalysisTest::TearDown();
    }
    // The report of the title opened for the year typed into the format window.
    TfrmReportPriview* Open(const QString& title, int year)
    {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Keuangan"));
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        testsupport::ClickListRow(index->lvDetail, title);
        bool yearShown = false;
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            yearShown = f->YearAsof->isVisible();
            f->YearAsof->setFocus();
            QTest::keyClick(f->YearAsof, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->YearAsof, QString::number(year));
            QTest::keyClick(f->YearAsof, Qt::Key_Tab);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            if (f->isVisible())
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        EXPECT_TRUE(yearShown) << title.toStdString();
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        EXPECT_NE(w, nullptr) << title.toStdString() << Errors.join(u'|').toStdString();
        return w;
    }
    // The PDF's text and the CSV export of the preview.
    void SaveAndExport(TfrmReportPriview& w, QString& pdfText, QString& csvText)
    {
        QTemporaryDir dir;
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
            switch (kind) {
            case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("r.pdf"));
            case TReportExportKind::Csv: return dir.filePath(QStringLiteral("r.csv"));
            case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("r.xlsx"));
            default: return QString();
            }
        });
        auto* exportButton = w.findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        QFile csv(dir.filePath(QStringLiteral("r.csv")));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        csvText = QString::fromUtf8(csv.readAll());
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("r.xlsx"))));
        QProcess pdf;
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
    const Currency revenue2025 = -TypesIn(QStringLiteral("17"), D(2025, 1, 1), D(2025, 12, 31));
    const struct {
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
        const QString pages = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(pages.contains(r.Row)) << pages.toStdString();
        QString pdf, csv;
        SaveAndExport(*w, pdf, csv);
        for (const QString& text : {r.Title, r.Row, r.Figure}) {
            EXPECT_TRUE(pdf.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
            EXPECT_TRUE(csv.contains(text)) << text.toStdString() << "\n" << csv.toStdString();
        }
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
