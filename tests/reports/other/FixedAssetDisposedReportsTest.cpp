// The fixed-asset reports of a month in which a vehicle was bought for 120,000,000, depreciated
// by the period end (2,500,000 = 120,000,000 / 48) and disposed of at a loss, as a clerk opens
// them from Laporan > Indeks Laporan > Aktiva Tetap: the history and the journal of the month
// show the asset's acquisition, depreciation and disposal while it stands disposed, and again,
// without the disposal, once the disposal is undone; the fiscal depreciation list leaves a
// disposed asset out and lists it again after the undo. Every figure is a plain SQL sum.
#include "OtherReportsFixture.h"

#include "assets/FixedAssetDM.h"
#include "ledger/JVsFormDM.h"
#include "reports/other/FixedAssetReports.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "report/PreparedPages.h"
#include "report/ReportRender.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;

class FixedAssetDisposedReportsTest : public AssetCompanyTest {
protected:
    void SetUp() override
    {
        AssetCompanyTest::SetUp();
        DepreciateFrom(2025, 3);
        // A second vehicle that stays: the reports go on showing it whatever happens to the first.
        FKept = NewAsset("KND-11", "Mobil pikap", 1, D(2025, 3, 3), 11, 48, "96000000", "1", false, true, "1801");
        FVehicle = NewAsset("KND-10", "Mobil boks", 1, D(2025, 3, 3), 11, 48, "120000000", "1", false, true, "1801");
        DepreciateThrough(2025, 3);
        Dispose(D(2025, 3, 31));
    }

    // The whole vehicle written off on the day, its book value a loss on 7301.
    void Dispose(TDateTime day)
    {
        TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, FVehicle, 0);
        m.RunIBEvent = false;
        m.AttachDatabase();
        TDetailDisposal d;
        d.DisposalDate = day;
        d.GainLossAcc = QStringLiteral("7301");
        d.Quantity = Amount("1");
        d.OutstandingQuantity = Amount("1");
        ASSERT_NO_THROW(m.DisposeAsset(d));
        ASSERT_EQ(Rows(QStringLiteral("select DISPOSED from FIXASSET where ASSETID = %1").arg(FVehicle)), QStringList{QStringLiteral("1")});
    }
    void UndoDisposal()
    {
        TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, FVehicle, 0);
        m.RunIBEvent = false;
        m.AttachDatabase();
        ASSERT_NO_THROW(m.UndoDisposal());
        ASSERT_EQ(Rows(QStringLiteral("select DISPOSED from FIXASSET where ASSETID = %1").arg(FVehicle)), QStringList{QStringLiteral("0")});
    }

    // The asset's ledger rows of March that the journal report reads, summed by sign.
    Currency JournalDebits(int asset)
    {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and SOURCE in ('FA', 'GL') and TRANSTYPE in "
                                  "('ACQ', 'DIS', 'JV') and TRANSDATE between '2025-03-01' and '2025-03-31' and BASEAMOUNT > 0")
                       .arg(asset));
    }
    Currency JournalCredits(int asset)
    {
        return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and SOURCE in ('FA', 'GL') and TRANSTYPE in "
                                  "('ACQ', 'DIS', 'JV') and TRANSDATE between '2025-03-01' and '2025-03-31' and BASEAMOUNT < 0")
                       .arg(asset));
    }
    // The month's postings of the asset on an account, plain.
    Currency Posted(int asset, const char* account, const char* sourceType)
    {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and GLACCOUNT = '%2' and SOURCE || TRANSTYPE = '%3' "
                                  "and TRANSDATE between '2025-03-01' and '2025-03-31'")
                       .arg(asset)
                       .arg(QLatin1String(account), QLatin1String(sourceType)));
    }

    // The amounts printed on the preview's pages wider than their cells, which cut them off at
    // the left (a minus sign lost), rendered at 10 pixels a millimetre.
    static QStringList CutAmounts(TfrmReportPriview& preview)
    {
        static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
        constexpr double scale = 10.0;
        QImage device(10, 10, QImage::Format_RGB32);
        QStringList cut;
        const TfrxPreparedPages& pages = preview.Report()->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items) {
                if (item.Kind != TfrxItemKind::Text || !amount.match(item.Text.trimmed()).hasMatch())
                    continue;
                const QFontMetricsF metrics(frxDeviceFont(item.Style->Font, scale, &device), &device);
                const double room = (item.Bounds.width() - 2 * item.Style->GapX) * scale;
                if (metrics.horizontalAdvance(item.Text.trimmed()) > room + 1)
                    cut << item.Text.trimmed();
            }
        return cut;
    }

    // The preview's pages of the report of that title over March, as the clerk shows it.
    QString Shown(TfrmNvIndexReport* index, const QString& title)
    {
        TfrmReportPriview* preview = ShowRangedReport(index, title, D(2025, 3, 1), D(2025, 3, 31));
        EXPECT_NE(preview, nullptr) << title.toStdString() << ": " << Errors.join(u'|').toStdString();
        if (!preview)
            return {};
        EXPECT_EQ(Errors, QStringList());
        const QString pages = PreviewPagesCsv(*preview);
        EXPECT_EQ(CutAmounts(*preview), QStringList()) << title.toStdString();
        SaveScreenshots(preview, title);
        preview->close();
        return pages;
    }

    // With KESTROVA_SCREENSHOTS naming a folder, the window is saved there at 1024x768 and
    // 1600x1000 for a reviewer to look at, numbered in the order shown; otherwise nothing happens.
    void SaveScreenshots(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        ++FShots;
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            window->resize(size);
            QCoreApplication::processEvents();
            window->grab().save(QDir(folder).filePath(
                QStringLiteral("%1-%2-%3x%4.png").arg(FShots).arg(QString(name).replace(u' ', u'-')).arg(size.width()).arg(size.height())));
        }
    }

    int FVehicle = 0, FKept = 0;
    int FShots = 0;
};

TEST_F(FixedAssetDisposedReportsTest, TheMonthsHistoryAndJournalShowTheDisposedAssetAndAfterTheUndoTheAssetWithoutItsDisposal)
{
    // The month's figures, plain: bought for 120,000,000 and depreciated 2,500,000; the disposal
    // takes the cost and the depreciation off and books the book value as a loss.
    ASSERT_EQ(Posted(FVehicle, "1801", "FAACQ"), Amount("120000000"));
    ASSERT_EQ(Posted(FVehicle, "6301", "GLJV"), Amount("2500000"));
    ASSERT_EQ(Posted(FVehicle, "1801", "FADIS"), Amount("-120000000"));
    ASSERT_EQ(Posted(FVehicle, "1802", "FADIS"), Amount("2500000"));
    ASSERT_EQ(Posted(FVehicle, "7301", "FADIS"), Amount("117500000"));

    LoadCompanyData();
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Aktiva Tetap"));
    ASSERT_NE(index, nullptr);
    const QString history = QStringLiteral("Histori Aktiva Tetap");
    const QString journal = QStringLiteral("Rincian Jurnal Aktiva Tetap");
    const QString depreciation = QStringLiteral("Daftar Penyusutan");

    // Disposed: the history has the vehicle's acquisition, depreciation and disposal with the loss,
    // and its net change of the month.
    const QString disposedHistory = Shown(index, history);
    EXPECT_TRUE(disposedHistory.contains(QStringLiteral("KND-10"))) << disposedHistory.toStdString();
    EXPECT_TRUE(disposedHistory.contains(QStringLiteral("KND-11"))) << disposedHistory.toStdString();
    for (const char* shown : {"Perolehan Aktiva Tetap", "Pelepasan Aktiva Tetap"})
        EXPECT_TRUE(disposedHistory.contains(QLatin1String(shown))) << shown << "\n" << disposedHistory.toStdString();
    for (const Currency c : {Posted(FVehicle, "1801", "FAACQ"), Posted(FVehicle, "6301", "GLJV"), Posted(FVehicle, "1801", "FADIS"),
                             -Posted(FVehicle, "7301", "FADIS")})
        EXPECT_TRUE(disposedHistory.contains(Money(c))) << Money(c).toStdString() << "\n" << disposedHistory.toStdString();
    // The journal: the acquisition, the period end's depreciation and the disposal lines, with the
    // asset's debit and credit totals.
    const QString disposedJournal = Shown(index, journal);
    EXPECT_TRUE(disposedJournal.contains(QStringLiteral("KND-10"))) << disposedJournal.toStdString();
    EXPECT_TRUE(disposedJournal.contains(QStringLiteral("Laba rugi aktiva"))) << disposedJournal.toStdString();
    EXPECT_EQ(JournalDebits(FVehicle), Amount("242500000"));
    EXPECT_EQ(JournalDebits(FVehicle), JournalCredits(FVehicle));
    EXPECT_TRUE(disposedJournal.contains(Money(JournalDebits(FVehicle)))) << disposedJournal.toStdString();
    EXPECT_TRUE(disposedJournal.contains(Money(Posted(FVehicle, "7301", "FADIS")))) << disposedJournal.toStdString();
    // The fiscal depreciation list is of assets in use: the disposed vehicle is not on it.
    const QString disposedList = Shown(index, depreciation);
    EXPECT_FALSE(disposedList.contains(QStringLiteral("KND-10"))) << disposedList.toStdString();
    EXPECT_TRUE(disposedList.contains(QStringLiteral("KND-11"))) << disposedList.toStdString();

    // Undone: the same reports have the acquisition and the depreciation, no disposal.
    UndoDisposal();
    ASSERT_EQ(Posted(FVehicle, "1801", "FADIS"), Currency());
    ASSERT_EQ(Posted(FVehicle, "6301", "GLJV"), Amount("2500000"));
    const QString undoneHistory = Shown(index, history);
    EXPECT_TRUE(undoneHistory.contains(QStringLiteral("KND-10"))) << undoneHistory.toStdString();
    EXPECT_TRUE(undoneHistory.contains(QStringLiteral("Perolehan Aktiva Tetap"))) << undoneHistory.toStdString();
    EXPECT_FALSE(undoneHistory.contains(QStringLiteral("Pelepasan Aktiva Tetap"))) << undoneHistory.toStdString();
    EXPECT_TRUE(undoneHistory.contains(Money(Amount("117500000")))) << undoneHistory.toStdString();
    const QString undoneJournal = Shown(index, journal);
    EXPECT_EQ(JournalDebits(FVehicle), Amount("122500000"));
    EXPECT_TRUE(undoneJournal.contains(Money(JournalDebits(FVehicle)))) << undoneJournal.toStdString();
    EXPECT_FALSE(undoneJournal.contains(QStringLiteral("Laba rugi aktiva"))) << undoneJournal.toStdString();
    const QString undoneList = Shown(index, depreciation);
    EXPECT_TRUE(undoneList.contains(QStringLiteral("KND-10"))) << undoneList.toStdString();
    const QStringList fiscal = Rows(QStringLiteral("select AMOUNTFIS from VIEW_DEPRDETAILFA(%1, '2025-03-31', 1, 2) where STHN = '2025'").arg(FVehicle));
    ASSERT_EQ(fiscal.size(), 1);
    EXPECT_TRUE(undoneList.contains(Money(Amount(fiscal.front())))) << undoneList.toStdString();
    index->close();
}

TEST_F(FixedAssetDisposedReportsTest, AnAssetDisposedBeforeTheRangeIsNoLongerInTheHistory)
{
    // April: the vehicle was disposed of in March and has no history left to show; the other
    // vehicle's month is there.
    DepreciateThrough(2025, 4);
    std::unique_ptr<TNvxReport> r = Report<TNvxReportFixedAssetHist>(D(2025, 4, 1), D(2025, 4, 30));
    const QString april = Printed(*r).join(u'\n');
    EXPECT_FALSE(april.contains(QStringLiteral("KND-10"))) << april.toStdString();
    EXPECT_TRUE(april.contains(QStringLiteral("KND-11"))) << april.toStdString();
    // A range reaching back to the disposal has it.
    std::unique_ptr<TNvxReport> spring = Report<TNvxReportFixedAssetHist>(D(2025, 3, 31), D(2025, 4, 30));
    const QString both = Printed(*spring).join(u'\n');
    EXPECT_TRUE(both.contains(QStringLiteral("KND-10"))) << both.toStdString();
}

TEST_F(FixedAssetDisposedReportsTest, AnAssetDisposedInTheRangeStaysInTheHistoryWhenAVoucherBeforeItsDisposalIsDeleted)
{
    // The pick-up depreciated through April and sold on 10 May; the April period end is then
    // deleted from the list of vouchers, which takes the asset's last journal date back to March.
    DepreciateThrough(2025, 4);
    Sell(FKept, D(2025, 5, 10), "1", "1", "80000000");
    const int april = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'DPR' and TRANSDATE = '2025-04-30'"))
                          .value(0)
                          .toInt();
    ASSERT_GT(april, 0);
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(april));
    }
    ASSERT_EQ(Rows(QStringLiteral("select DISPOSED, LASTJOURNALDATE from FIXASSET where ASSETID = %1").arg(FKept)),
              QStringList{QStringLiteral("1:2025-03-31")});
    // May holds the sale: its row is in the history with the book value it took off.
    const QStringList sale = Rows(QStringLiteral("select FA_ASSETCOST from FA_REPORT(%1, '2025-05-01', '2025-05-31') where ICODE = -2")
                                      .arg(FKept));
    ASSERT_EQ(sale, QStringList{QStringLiteral("-96000000")});
    std::unique_ptr<TNvxReport> may = Report<TNvxReportFixedAssetHist>(D(2025, 5, 1), D(2025, 5, 31));
    const QStringList printed = Printed(*may);
    EXPECT_FALSE(RowWith(printed, Money(Amount(sale.front()))).isEmpty()) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed.join(u'\n').contains(QStringLiteral("KND-11"))) << printed.join(u'\n').toStdString();
    // June is after it: the asset is gone.
    std::unique_ptr<TNvxReport> june = Report<TNvxReportFixedAssetHist>(D(2025, 6, 1), D(2025, 6, 30));
    EXPECT_FALSE(Printed(*june).join(u'\n').contains(QStringLiteral("KND-11")));
}
