// The report options of the ledger reports as a clerk sets them in the format window: the trial
// balance lists the accounts without amounts only once "include zero balance" is ticked (with the
// space bar), the classic one too; the ledger detail lists an account without lines in the period,
// with its beginning balance, once "only accounts with transactions" is cleared.
#include "LedgerReportsFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportPrintout.h"

#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace ledgerreporttest;

class LedgerOptionsWindowTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
        // No line at all: listed by the trial balances only with the zero balances.
        NewAccount("6300", "Beban Lain", 19, "6000");
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        LedgerReportsTest::TearDown();
    }
};

TEST_F(LedgerOptionsWindowTest, TheFormatWindowsOptionsChooseTheAccountsListed)
{
    struct Case {
        QString Title;
        QCheckBox* TfrmNvReportFormats::*Box;
        // What the option offers at first.
        bool Default;
        // The account that shows only with the option changed.
        QString Account;
        // The cells of its row that follow its number and name.
        QStringList Amounts;
    } cases[] = {
        {QStringLiteral("Neraca Saldo"), &TfrmNvReportFormats::cbIncludeZero, false, QStringLiteral("6300"), QStringList(6, QStringLiteral("0.00"))},
        {QStringLiteral("Neraca Saldo (Klasik)"), &TfrmNvReportFormats::cbIncludeZero, false, QStringLiteral("6300"),
         QStringList(2, QStringLiteral("0.00"))},
        // Perlengkapan has its opening balance and no line in March.
        {QStringLiteral("Rincian Buku Besar"), &TfrmNvReportFormats::cbShowOnlyHaveTrans, true, QStringLiteral("1510"),
         {QStringLiteral("Aktiva Lancar Lainnya"), QStringLiteral("1,250,000.25"), QStringLiteral("Dr")}},
    };
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Buku Besar"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        for (const bool changed : {false, true}) {
            bool offered = false, shown = false;
            TfrmReportPriview* w = testsupport::ShowRangedReport(index, c.Title, D(2026, 3, 1), D(2026, 3, 31), {}, nullptr,
                                                                 [&](TfrmNvReportFormats* f) {
                                                                     shown = (f->*c.Box)->isChecked();
                                                                     offered = testsupport::SetFormatBox(f, f->*c.Box, changed ? !c.Default : c.Default);
                                                                 });
            ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
            EXPECT_TRUE(offered);
            EXPECT_EQ(shown, c.Default);
            const QStringList rows = testsupport::PreviewPagesCsv(*w).remove(QLatin1Char('\r')).split(u'\n');
            const QStringList row = RowOf(rows, c.Account);
            if (!changed) {
                EXPECT_TRUE(row.isEmpty()) << rows.join(u'\n').toStdString();
            } else {
                ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
                EXPECT_EQ(row.mid(row.size() - c.Amounts.size()), c.Amounts) << row.join(u'|').toStdString();
            }
            delete w;
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
