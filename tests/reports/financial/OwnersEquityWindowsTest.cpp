// The statement of owners' equity in the shown windows: a double click on a balance opens the
// report it comes from, and the clerk switches the shifted totals off in the format window.
#include "FinancialAnalysisFixture.h"

#include "support/ModalWindow.h"
#include "support/PreviewWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportPrintout.h"

#include "report/PreparedPages.h"
#include "report/ReportPreview.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <functional>
#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class OwnersEquityWindowsTest : public FinancialAnalysisWindowTest {
protected:
    using FinancialAnalysisWindowTest::Open;
    TfrmReportPriview* Open(const QString& title, TDateTime from, TDateTime to)
    {
        return Open(title, [=](TfrmNvReportFormats* f) {
            testsupport::TypeReportDate(f->DateFrom, from);
            testsupport::TypeReportDate(f->DateTo, to);
        });
    }
};

} // namespace

// A double click on the statement of owners' equity in the shown preview: the net income opens
// the standard profit and loss of the same dates, the investments and the withdrawals the ledger
// detail of the equity accounts for those dates, the opening and closing equity nothing.
TEST_F(OwnersEquityWindowsTest, AnOwnersEquityBalanceOpensTheReportItComesFrom)
{
    TfrmReportPriview* w = Open(QStringLiteral("Laporan Perubahan Ekuitas Pemilik"), D(2025, 6, 1), D(2026, 5, 31));
    ASSERT_NE(w, nullptr);
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    // The balance cell on the row of the line's description.
    const auto balanceOf = [&](const QString& line) -> const TfrxPreparedItem* {
        const TfrxPreparedItem* text = nullptr;
        for (const TfrxPreparedItem& i : pages.Page(0).Items)
            if (i.Text.trimmed() == line)
                text = &i;
        if (!text)
            return nullptr;
        for (const TfrxPreparedItem& i : pages.Page(0).Items)
            if (&i != text && qAbs(i.Bounds.top() - text->Bounds.top()) < 0.01 && i.Bounds.left() >= text->Bounds.right() - 0.01 &&
                !i.Text.trimmed().isEmpty())
                return &i;
        return nullptr;
    };
    const struct {
        const char* Line;
        const char* Opens; // nullptr: nothing opens
        int Side;          // the ledger detail's column that adds up to it: 0 debit, 1 credit; -1 the P&L
    } cases[] = {{"Laba Bersih", "TNvxReportProfitLoss_Standard", -1},
                 {"Investasi pada periode", "TNvxReportGLDetail", 1},
                 {"Dikurangi Penarikan", "TNvxReportGLDetail", 0},
                 {"Ekuitas pemilik pada awal periode", nullptr, 0},
                 {"Ekuitas pemilik pada akhir periode", nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TfrxPreparedItem* cell = balanceOf(QLatin1String(c.Line));
        ASSERT_NE(cell, nullptr);
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        w->Preview()->SetPageIndex(0);
        QApplication::processEvents();
        QTest::mouseDClick(w->Preview()->viewport(), Qt::LeftButton, {}, w->Preview()->ViewportPoint(0, cell->Bounds.center()));
        QApplication::processEvents();
        TfrmReportPriview* opened = testsupport::NewReportPreview(before);
        if (!c.Opens) {
            EXPECT_EQ(opened, nullptr);
            delete opened;
            continue;
        }
        ASSERT_NE(opened, nullptr) << Errors.join(u'|').toStdString() << "\n" << cell->TagStr.toStdString();
        const QString xml = QString::fromUtf8(opened->DefinitionXml());
        EXPECT_TRUE(xml.contains(QStringLiteral("<REPORTCLASSNAME>%1</REPORTCLASSNAME>").arg(QLatin1String(c.Opens)))) << xml.left(400).toStdString();
        const QString csv = testsupport::PreviewPagesCsv(*opened);
        EXPECT_TRUE(csv.contains(QLatin1String("Dari 01 Jun 2025 s/d 31 Mei 2026"))) << csv.toStdString();
        const QString amount = cell->Text.trimmed();
        if (c.Side < 0) {
            // The profit and loss of the same dates closes on the statement's net income.
            EXPECT_TRUE(csv.contains(QStringLiteral("LABA/RUGI BERSIH (Setelah Pajak);;;;%1").arg(amount))) << amount.toStdString() << "\n" << csv.toStdString();
        } else {
            // The ledger lines of the equity accounts on the side asked add up to the balance.
            Currency sum;
            for (const QString& row : csv.split(u'\n')) {
                const QStringList cells = QString(row).remove(u'\r').split(u';');
                static const QRegularExpression date(QStringLiteral("^[0-9]{2} [A-Za-z]{3} [0-9]{4}$"));
                if (cells.size() > 11 && date.match(cells[2]).hasMatch())
                    sum += Amount(QString(cells[c.Side == 0 ? 10 : 11]).remove(u','));
            }
            EXPECT_EQ(Money(sum), amount) << csv.toStdString();
        }
        delete opened;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The format window of the statement of owners' equity offers the shifting of total balances,
// checked; the clerk clears it with the space bar, and the statement prints every balance in one
// column, the totals still bold.
TEST_F(OwnersEquityWindowsTest, TheClerkSwitchesTheShiftedTotalsOffInTheFormatWindow)
{
    bool offered = false, checked = false;
    TfrmReportPriview* w = Open(
        QStringLiteral("Laporan Perubahan Ekuitas Pemilik"),
        [&](TfrmNvReportFormats* f) {
            testsupport::TypeReportDate(f->DateFrom, D(2025, 6, 1));
            testsupport::TypeReportDate(f->DateTo, D(2026, 5, 31));
            offered = f->PanelShiftRightTotalBalance->isVisible() && f->cbShiftRightTotalBalance->isVisible();
            checked = f->cbShiftRightTotalBalance->isChecked();
            f->cbShiftRightTotalBalance->setFocus();
            QTest::keyClick(f->cbShiftRightTotalBalance, Qt::Key_Space);
        });
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(checked) << "the shift starts on";
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    // Every balance of the six lines stands at one left edge.
    QList<double> lefts;
    bool boldTotal = false;
    static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
    for (const TfrxPreparedItem& i : pages.Page(0).Items)
        if (i.Kind == TfrxItemKind::Text && amount.match(i.Text.trimmed()).hasMatch()) {
            lefts << i.Bounds.left();
            boldTotal = boldTotal || i.Style->Font.Bold;
        }
    ASSERT_EQ(lefts.size(), 6) << lefts.size();
    for (double l : lefts)
        EXPECT_NEAR(l, lefts.first(), 0.01);
    EXPECT_TRUE(boldTotal);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
