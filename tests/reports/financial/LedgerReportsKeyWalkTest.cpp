// The cash-flow, equity, ratio and ledger-graph reports as a clerk reaches them with the keys
// alone: Laporan > Indeks Laporan, the arrows to the category and to the report, Ctrl+Enter, the
// format window answered with Enter, the preview read and closed with Esc. Every one of them
// opens its preview with pages and nothing goes wrong on the way.
#include "FinancialAnalysisFixture.h"

#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/PreviewWindow.h"
#include "support/ReportIndexClerk.h"

#include "core/UtilitySettings.h"
#include "report/PreparedPages.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/financial/CashFlowReports.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/ledger/LedgerAnalysisReports.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class LedgerReportsKeyWalkTest : public FinancialAnalysisWindowTest {
protected:
    // The arrows from the top of the list down to the row of the text; false when it is not there.
    static bool ArrowTo(QListWidget* list, const QString& text)
    {
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i <= list->count(); ++i) {
            if (list->currentItem() && list->currentItem()->text() == text)
                return true;
            QTest::keyClick(list, Qt::Key_Down);
        }
        return false;
    }
    // The index shown, the arrows to the category, Tab, the arrows to the report and Ctrl+Enter;
    // a format window that comes up is answered with Enter (what it shows first). The preview
    // that came up (the generator's or that of a fixed layout), or null; the index is gone again.
    QWidget* OpenByKeys(const QString& category, const QString& title, bool& formatStayed)
    {
        formatStayed = false;
        auto* index = CreateForm<TfrmNvIndexReport>();
        index->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(index));
        index->lvMain->setFocus();
        EXPECT_TRUE(ArrowTo(index->lvMain, category));
        QTest::keyClick(index->lvMain, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), index->lvDetail);
        EXPECT_TRUE(ArrowTo(index->lvDetail, title));
        EXPECT_TRUE(index->btnPreview->isEnabled());
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&formatStayed](TfrmNvReportFormats* f) {
            // The key goes to the window's own focus (the offscreen platform does not move the
            // application's focus into a new modal window).
            QWidget* focus = f->focusWidget();
            QTest::keyClick(focus ? focus : static_cast<QWidget*>(f), Qt::Key_Return);
            QApplication::processEvents();
            formatStayed = f->isVisible();
            if (f->isVisible())
                QTest::keyClick(f, Qt::Key_Escape);
        });
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        QTest::keyClick(index->lvDetail, Qt::Key_Return, Qt::ControlModifier);
        QApplication::processEvents();
        QWidget* preview = testsupport::NewReportPreview(before);
        if (!preview)
            preview = testsupport::ShownPreview();
        const QPointer<TfrmNvIndexReport> shown(index);
        index->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete shown.data();
        return preview;
    }
    // Esc on the preview: it is closed.
    static void CloseByEsc(QWidget* preview)
    {
        const QPointer<QWidget> guard(preview);
        QTest::keyClick(preview, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!guard || !guard->isVisible());
        delete guard.data();
    }
    // The text of the preview's PDF.
    static QString PdfText(QWidget* preview)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

} // namespace

TEST_F(LedgerReportsKeyWalkTest, EveryReportOpensFromTheIndexWithTheKeysAndClosesWithEsc)
{
    const QString finance = QStringLiteral("Laporan Keuangan"), receivable = QStringLiteral("Piutang Usaha & Pelanggan"),
                  payable = QStringLiteral("Utang Usaha & Pemasok"), audit = QStringLiteral("Laporan Audit");
    const struct {
        QString Category;
        const TNvxReportClass& Class;
    } reports[] = {
        {finance, ReportClassOf<TNvxReportRetainingStatment>()},
        {finance, ReportClassOf<TNvxReportFinancialRatio>()},
        {finance, ReportClassOf<TNvxReportFinancialhighlight>()},
        {finance, ReportClassOf<TNvxReportOwnersEquityStatment>()},
        {finance, ReportClassOf<TNvxReportCashFlow_Direct>()},
        {finance, ReportClassOf<TNvxReportCashFlow_Direct_Monthly>()},
        {finance, ReportClassOf<TNvxReportCashFlowIndirect_Detail>()},
        {finance, ReportClassOf<TNvxReportCashFlowIndirect_Detail_Monthly>()},
        {finance, ReportClassOf<TNvxReportCashFlowIndirect_Summary>()},
        {finance, ReportClassOf<TNvxReport_Analysis_NetWorth>()},
        {finance, ReportClassOf<TNvxReport_Analysis_LiquidityRatio>()},
        {finance, ReportClassOf<TNvxReport_Analysis_ReturnOnAsset>()},
        {finance, ReportClassOf<TNvxReport_Analysis_ReturnOnEquity>()},
        {finance, ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>()},
        {receivable, ReportClassOf<TNvxReport_Analysis_ARAgingPayment>()},
        {receivable, ReportClassOf<TNvxReport_Analysis_AverageCollectionDays>()},
        {receivable, ReportClassOf<TNvxReport_AverageCollectionDaysCustomer>()},
        {receivable, ReportClassOf<TNvxReport_AverageCollectionDaysCustType>()},
        {payable, ReportClassOf<TNvxReport_Analysis_APAgingPayment>()},
        {audit, ReportClassOf<TNvxReportListOfRatioSum>()},
        {audit, ReportClassOf<TNvxReportListOfRatioDet>()},
    };
    for (const auto& r : reports) {
        const QString title = r.Class.GetReportTitle();
        SCOPED_TRACE(title.toStdString());
        bool formatStayed = false;
        QWidget* preview = OpenByKeys(r.Category, title, formatStayed);
        EXPECT_FALSE(formatStayed);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        if (auto* w = qobject_cast<TfrmReportPriview*>(preview)) {
            EXPECT_GT(w->Report()->PreparedPages().Count(), 0);
            EXPECT_EQ(w->windowTitle(), title);
        }
        CloseByEsc(preview);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        Errors.clear();
    }
}

// The ratio lists of a new installation (Indonesian) and of language 0 (English), opened with the
// keys: the Indonesian list has no word of the English one but the company's name and those both
// languages write alike ("Total", "Bank", "Margin"), and the two print the same figures in the
// same order.
TEST_F(LedgerReportsKeyWalkTest, TheIndonesianRatioListsShowNoEnglishAndTheEnglishListsFigures)
{
    const QRegularExpression figure(QStringLiteral("-?\\(?[0-9][0-9.,]*\\)?")), word(QStringLiteral("[A-Za-z]{3,}"));
    const auto figures = [&](const QString& text) {
        QStringList found;
        for (auto m = figure.globalMatch(text); m.hasNext();)
            found << m.next().captured();
        return found;
    };
    const auto words = [&](const QString& text) {
        QSet<QString> found;
        for (auto m = word.globalMatch(text); m.hasNext();)
            found << m.next().captured();
        return found;
    };
    QSet<QString> shared{QStringLiteral("Total"), QStringLiteral("Bank"), QStringLiteral("Margin")};
    for (const QString& w : words(Rows(QStringLiteral("select COMPANYNAME from COMPANY")).value(0)))
        shared << w;
    for (const TNvxReportClass* c : {&ReportClassOf<TNvxReportListOfRatioSum>(), &ReportClassOf<TNvxReportListOfRatioDet>()}) {
        QString text[2];
        for (int language : {1, 0}) {
            SaveLanguageSetting(language);
            bool formatStayed = false;
            QWidget* preview = OpenByKeys(QStringLiteral("Laporan Audit"), c->GetReportTitle(), formatStayed);
            ASSERT_NE(preview, nullptr) << c->ClassName.toStdString() << " " << language << Errors.join(u'|').toStdString();
            text[language] = PdfText(preview);
            CloseByEsc(preview);
        }
        SaveLanguageSetting(1);
        SCOPED_TRACE(c->ClassName.toStdString() + "\n" + text[1].toStdString() + "\n" + text[0].toStdString());
        ASSERT_FALSE(text[1].isEmpty());
        QStringList english = QStringList(words(text[1]).intersect(words(text[0])).subtract(shared).values());
        english.sort();
        EXPECT_EQ(english, QStringList());
        EXPECT_EQ(figures(text[1]), figures(text[0]));
        EXPECT_GE(figures(text[1]).size(), 25);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
