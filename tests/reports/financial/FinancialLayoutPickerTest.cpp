// The statement layout a clerk chooses in the format window: "Ubah" of a shown statement offers
// the company's default and every layout of the statement's kind by title on the parameter page;
// the one picked is what the preview prints and what the report's format keeps, and a layout
// another user deleted meanwhile says so.
#include "FinancialReportsFixture.h"

#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ScriptedDialogs.h"

#include "reports/designer/NvReportFormatsForm.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/DateTime.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class LayoutPickerTest : public FinancialReportsTest {
protected:
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        FinancialReportsTest::TearDown();
    }

    // "Ubah" of the preview; the clerk types the title's start into the layout list on the
    // parameter page, Tab, and OK. What the list offered and what it showed are kept.
    void PickLayout(TfrmReportPriview* w, const QString& typed)
    {
        Offered.clear();
        Picked.clear();
        testsupport::WhenModalShown<TfrmNvReportFormats>(w, [this, typed](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            QApplication::processEvents();
            QComboBox* list = f->cbFinancialStatement;
            if (list->isVisible()) {
                for (int i = 0; i < list->count(); ++i)
                    Offered << list->itemText(i);
                list->setFocus();
                QTest::keyClicks(list, typed);
                QTest::keyClick(list, Qt::Key_Tab);
                Picked = list->currentText();
            }
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            if (f->isVisible())
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnModify")), Qt::LeftButton);
        QApplication::processEvents();
    }

    // "Neraca (Standar)" from "Laporan Keuangan" as of 31 March, shown.
    TfrmReportPriview* OpenBalanceSheet()
    {
        Index = testsupport::ShowReportIndex(QStringLiteral("Laporan Keuangan"));
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        testsupport::ShowIndexedReport(Index, QStringLiteral("Neraca (Standar)"), D(2026, 3, 31), D(2026, 3, 31));
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        EXPECT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        return w;
    }

    TfrmNvIndexReport* Index = nullptr;
    QStringList Offered;
    QString Picked;
};

} // namespace

TEST_F(LayoutPickerTest, TheClerkPicksAUserLayoutByItsTitleAndThePreviewPrintsItsLines)
{
    const int layout = UserLayout();
    TfrmReportPriview* w = OpenBalanceSheet();
    ASSERT_NE(w, nullptr);
    // The company's default layout of one line per account type has no total of a parent account.
    const QString parentTotal = QStringLiteral(";Jumlah Aktiva Lain;");
    EXPECT_FALSE(testsupport::PreviewPagesCsv(*w).contains(parentTotal));

    PickLayout(w, QStringLiteral("Neraca per"));
    // The balance-sheet layouts only, the company's default first; none of the income statement.
    EXPECT_EQ(Offered, (QStringList{QStringLiteral("<Format bawaan perusahaan>"), QStringLiteral("Neraca"), QStringLiteral("Neraca per Akun")}));
    EXPECT_EQ(Picked, QStringLiteral("Neraca per Akun"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QString csv = testsupport::PreviewPagesCsv(*w);
    const Currency other = AccountBalance(QStringLiteral("1500"), D(2026, 3, 31));
    const QStringList line = csv.split(u'\n').filter(parentTotal);
    ASSERT_EQ(line.size(), 1) << csv.toStdString();
    EXPECT_TRUE(line.front().trimmed().endsWith(u';' + Money(other))) << line.front().toStdString() << " " << Money(other).toStdString();
    // The choice is the report's own: its definition carries the layout, and "Simpan Tata Letak"
    // keeps it for the next time the clerk opens the statement.
    EXPECT_TRUE(w->DefinitionXml().contains(QStringLiteral("<FINANCIALSTATMENTID>%1</FINANCIALSTATMENTID>").arg(layout).toUtf8()));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        dialogs.Answer(mrOk);
        QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnSaveLayout")), Qt::LeftButton);
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    const QList<TfrmReportPriview*> shown = testsupport::ShownReportPreviews();
    testsupport::ShowIndexedReport(Index, QStringLiteral("Neraca (Standar)"), D(2026, 3, 31), D(2026, 3, 31));
    TfrmReportPriview* again = testsupport::NewReportPreview(shown);
    ASSERT_NE(again, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::PreviewPagesCsv(*again).contains(parentTotal));

    // The profit and loss offers the income-statement layouts only.
    const QList<TfrmReportPriview*> open = testsupport::ShownReportPreviews();
    testsupport::ShowIndexedReport(Index, QStringLiteral("Laba Rugi (Standar)"), D(2026, 3, 1), D(2026, 3, 31));
    TfrmReportPriview* pl = testsupport::NewReportPreview(open);
    ASSERT_NE(pl, nullptr) << Errors.join(u'|').toStdString();
    PickLayout(pl, QStringLiteral("Laporan"));
    EXPECT_EQ(Offered, (QStringList{QStringLiteral("<Format bawaan perusahaan>"), QStringLiteral("Laporan Laba Rugi")}));
    EXPECT_TRUE(testsupport::PreviewPagesCsv(*pl).contains(QLatin1String("LABA/RUGI BERSIH (Sebelum Pajak)")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(LayoutPickerTest, ALayoutDeletedByAnotherUserAfterThePickSaysSo)
{
    const int layout = UserLayout();
    TfrmReportPriview* w = OpenBalanceSheet();
    ASSERT_NE(w, nullptr);
    PickLayout(w, QStringLiteral("Neraca per"));
    ASSERT_EQ(Picked, QStringLiteral("Neraca per Akun"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();

    DeleteLayoutAsAnotherUser(layout);
    // The list no longer holds it and shows no choice; OK keeps the choice, and the statement
    // says the layout is gone instead of printing nothing.
    PickLayout(w, QString());
    EXPECT_EQ(Offered, (QStringList{QStringLiteral("<Format bawaan perusahaan>"), QStringLiteral("Neraca")}));
    EXPECT_EQ(Picked, QString());
    EXPECT_EQ(Errors, QStringList{FinancialReportText::LAYOUT_DELETED.Text().arg(layout)});
    EXPECT_TRUE(Errors.value(0).contains(QLatin1String("sudah tidak ada"))) << Errors.join(u'|').toStdString();

    // Choosing the company's default prints again.
    Errors.clear();
    PickLayout(w, QStringLiteral("<"));
    EXPECT_EQ(Picked, QStringLiteral("<Format bawaan perusahaan>"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::PreviewPagesCsv(*w).contains(QLatin1String("Jumlah AKTIVA")));
}
