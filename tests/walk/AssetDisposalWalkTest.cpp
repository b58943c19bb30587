// A fixed asset sold and its reports read in the real program, keys only: the built `kestrova` on
// a display of its own with a new installation's settings, a company made through File > New with
// the quick setup's chart of accounts; the van of the asset walk bought, the month end run, one of
// its two units sold through the card's "Lepas". Then as the bookkeeper reads it: Laporan >
// Indeks Laporan, "Aktiva Tetap", the history ("Histori Aktiva Tetap") and the journal of the
// range ("Rincian Jurnal Aktiva Tetap"), each exported to PDF through its preview. The PDF files
// are read back (pdftotext) and the van's figures in them (cost, accumulated depreciation, book
// value, the price and the gain or loss of the sale) compared with plain sums over the closed
// company file. The screenshots stay in walk-shots/asset-disposal.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/AssetWalk.h"
#include "walk/FeatureWalk.h"
#include "walk/ReportWalk.h"
#include "walk/TradingWalk.h"
#include "walk/WalkCompany.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QStandardPaths>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

class AssetDisposalWalk : public TWalkTest {
protected:
    AssetDisposalWalk() : TWalkTest(QStringLiteral("pelepasan.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
    Currency Sum(const QString& sql) const { return featurewalk::SumOnFile(Company(), sql); }
    QString Pdf(const QString& name) const { return FFolder.path() + u'/' + name + QStringLiteral(".pdf"); }
};

TEST_F(AssetDisposalWalk, AVanHalfSoldShowsItsCostDepreciationBookValueAndGainInTheAssetReports)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "not installed: pdftotext";
    using namespace assetwalk;
    using namespace reportwalk;
    using tradingwalk::CloseWindowsThroughMenuBar;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("asset-disposal")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(walkcompany::StandardDataQuickSetup(clerk, QStringLiteral("PT Aktiva Lepas")));
    ASSERT_NO_FATAL_FAILURE(BuyTheVan(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(tradingwalk::PeriodEndOf(clerk, BoughtOn()));
    ASSERT_NO_FATAL_FAILURE(OpenTheVan(clerk));
    ASSERT_NO_FATAL_FAILURE(SellOneVan(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    // The month end depreciated the van and dated the sale on the month's last day: the reports
    // run to it.
    const QString category = QStringLiteral("Aktiva Tetap");
    const QDate monthEnd = BoughtOn().addMonths(1).addDays(-1);
    ASSERT_NO_FATAL_FAILURE(OpenFromIndex(clerk, category, QStringLiteral("Histori Aktiva Tetap"), QStringLiteral("history"), monthEnd));
    ASSERT_NO_FATAL_FAILURE(ExportShownPreview(clerk, Pdf(QStringLiteral("histori")), QStringLiteral("history")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenFromIndex(clerk, category, QStringLiteral("Rincian Jurnal Aktiva Tetap"), QStringLiteral("journal"), monthEnd));
    ASSERT_NO_FATAL_FAILURE(ExportShownPreview(clerk, Pdf(QStringLiteral("jurnal")), QStringLiteral("journal")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    const QString history = PdfText(Pdf(QStringLiteral("histori")));
    const QString journal = PdfText(Pdf(QStringLiteral("jurnal")));
    const QString asset = Rows(QStringLiteral("select ASSETID from FIXASSET")).value(0);
    ASSERT_FALSE(asset.isEmpty());
    const QStringList accounts = Rows(QStringLiteral("select ASSETACC || '|' || ACMDEPRACC || '|' || DEPREXPACC from FIXASSET"));
    ASSERT_EQ(accounts.size(), 1);
    const QString assetAccount = accounts[0].section(u'|', 0, 0), accumulatedAccount = accounts[0].section(u'|', 1, 1),
                  expenseAccount = accounts[0].section(u'|', 2, 2);
    const QStringList sale = Rows(QStringLiteral("select DISPOSEDDATE || '|' || SELLINGACCOUNT || '|' || GAINLOSSACCOUNT || '|' || "
                                                 "cast(QUANTITY as integer) || '|' || GLHISTID from FADISPOSED where ASSETID = %1").arg(asset));
    ASSERT_EQ(sale.size(), 1);
    EXPECT_EQ(sale[0].section(u'|', 0, 0), monthEnd.toString(Qt::ISODate));
    EXPECT_EQ(sale[0].section(u'|', 3, 3), QStringLiteral("1"));
    const QString soldInto = sale[0].section(u'|', 1, 1), gainAccount = sale[0].section(u'|', 2, 2), saleVoucher = sale[0].section(u'|', 4, 4);
    // The sale's voucher, summed per account of the van.
    const auto ofSale = [&](const QString& account) {
        return Sum(QStringLiteral("select BASEAMOUNT from GLHIST where GLHISTID = %1 and GLACCOUNT = '%2'").arg(saleVoucher, account));
    };
    const auto ofVan = [&](const QString& account) {
        return Sum(QStringLiteral("select BASEAMOUNT from GLHIST where FASSETID = %1 and GLACCOUNT = '%2'").arg(asset, account));
    };
    const Currency costOut = ofSale(assetAccount), accumulatedOut = -ofSale(accumulatedAccount), proceeds = ofSale(soldInto),
                   gain = -ofSale(gainAccount);
    // half of the two vans' cost, half of the month's depreciation of both, sold for 60,000,000
    EXPECT_EQ(costOut, -Currency(60000000));
    EXPECT_EQ(accumulatedOut, -Currency(1250000));
    EXPECT_EQ(proceeds, Currency(60000000));
    EXPECT_EQ(gain, proceeds + costOut - accumulatedOut);

    // ---- the history: the sale's line gives the unit's cost, its accumulated depreciation, its
    // book value and the gain; the month end's line the depreciation; the net change of the range
    // the van's balances
    QList<Currency> saleLine, monthEndLine, netChange;
    for (const QString& line : history.split(u'\n')) {
        if (line.contains(QStringLiteral("Pelepasan Aktiva Tetap")))
            saleLine = AmountsOf(line);
        else if (line.contains(QStringLiteral("Proses Akhir Periode")))
            monthEndLine = AmountsOf(line);
        else if (line.contains(QStringLiteral("Perubahan Bersih")))
            netChange = AmountsOf(line);
    }
    EXPECT_EQ(saleLine, (QList<Currency>{costOut, accumulatedOut, costOut - accumulatedOut, Currency(), gain})) << history.toStdString();
    const Currency depreciation = ofVan(expenseAccount);
    EXPECT_EQ(depreciation, Currency(2500000));
    EXPECT_EQ(monthEndLine, (QList<Currency>{Currency(), depreciation, -depreciation, depreciation, Currency()})) << history.toStdString();
    const Currency cost = ofVan(assetAccount), accumulated = -ofVan(accumulatedAccount);
    EXPECT_EQ(netChange, (QList<Currency>{cost, accumulated, cost - accumulated, depreciation, gain})) << history.toStdString();

    // ---- the journal of the range: a line for every ledger row of the van, its debit or credit on
    // its account; the total of each side the van's
    QMap<QString, QList<Currency>> printed;
    QList<Currency> grandTotal;
    int printedLines = 0;
    for (const QString& line : journal.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        const QList<Currency> amounts = AmountsOf(line);
        if (words.size() > 3 && words[0] == QLatin1String("1000") && amounts.size() == 2) {
            QList<Currency>& sums = printed[words[1]];
            if (sums.isEmpty())
                sums = {Currency(), Currency()};
            sums[0] += amounts[0];
            sums[1] += amounts[1];
            ++printedLines;
        } else if (line.contains(QStringLiteral("Total Keseluruhan"))) {
            grandTotal = amounts;
        }
    }
    const QStringList ledger = Rows(QStringLiteral("select GLACCOUNT || '|' || BASEAMOUNT from GLHIST where FASSETID = %1 and TRANSDATE "
                                                   "between '%2' and '%3'").arg(asset, BoughtOn().toString(Qt::ISODate), monthEnd.toString(Qt::ISODate)));
    QMap<QString, QList<Currency>> expected;
    Currency debits, credits;
    for (const QString& row : ledger) {
        const Currency amount = Currency::FromString(row.section(u'|', 1));
        QList<Currency>& sums = expected[row.section(u'|', 0, 0)];
        if (sums.isEmpty())
            sums = {Currency(), Currency()};
        (amount > Currency() ? sums[0] : sums[1]) += amount > Currency() ? amount : -amount;
        (amount > Currency() ? debits : credits) += amount > Currency() ? amount : -amount;
    }
    EXPECT_EQ(printedLines, ledger.size()) << journal.toStdString();
    EXPECT_EQ(printed, expected) << journal.toStdString();
    // the price came into the account it was paid into: the only debit there
    EXPECT_EQ(printed.value(soldInto).value(0), proceeds) << journal.toStdString();
    EXPECT_EQ(grandTotal, (QList<Currency>{debits, credits})) << journal.toStdString();
}
