// The fixed-asset reports of a month in which a vehicle was bought for 120,000,000, depreciated
// by the period end (2,500,000 = 120,000,000 / 48) and disposed of at a loss, as a clerk opens
// them from Laporan > Indeks Laporan > Aktiva Tetap: the history leaves the disposed vehicle out
// by its preset filter, which its header names, and shows the vehicle's month once the clerk takes
// the filter off in the format window; the journal of the month keeps the vehicle's lines, the
// disposal's among them; the fiscal depreciation list leaves a disposed asset out. After the undo
// of the disposal the three show the vehicle without its disposal. Every figure is a plain SQL sum.
#include "OtherReportsFixture.h"

#include "assets/FixedAssetDM.h"
#include "reports/other/FixedAssetReports.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "report/PreparedPages.h"
#include "report/ReportRender.h"
#include "widgets/CheckListBox.h"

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

    // The preview's pages of the report of that title over March, as the clerk shows it; choose
    // does what else the clerk does in the format window.
    QString Shown(TfrmNvIndexReport* index, const QString& title, const std::function<void(TfrmNvReportFormats*)>& choose = {})
    {
        TfrmReportPriview* preview = ShowRangedReport(index, title, D(2025, 3, 1), D(2025, 3, 31), QString(), nullptr, choose);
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

    // In the format window's list of selected columns the clerk picks the disposed column, whose
    // list of values has "Tidak" (no) ticked, ticks "All" with the space bar and moves on with Tab.
    static std::function<void(TfrmNvReportFormats*)> TakePresetOff()
    {
        return [](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            f->pcFilterParameter->setCurrentWidget(f->tsSelectedColumns);
            QApplication::processEvents();
            const QList<QListWidgetItem*> rows = f->lvFilterColumns->findItems(QStringLiteral("Dilepas"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(f->lvFilterColumns->viewport(), Qt::LeftButton, {}, f->lvFilterColumns->visualItemRect(rows.front()).center());
            ASSERT_EQ(f->pcFilters->currentWidget(), f->tsFilterLookup) << f->pcFilters->currentWidget()->objectName().toStdString();
            TRxCheckListBox* values = f->lstLookupData;
            EXPECT_EQ(values->CheckedItems(), QStringList{QStringLiteral("Tidak")});
            values->setFocus();
            values->setCurrentRow(0);
            QTest::keyClick(values, Qt::Key_Space);
            QTest::keyClick(values, Qt::Key_Tab);
            EXPECT_EQ(values->CheckedItems(), QStringList{values->ItemText(0)});
        };
    }

    // The lines of the asset's pages: from its header block to the next asset's.
    static QStringList AssetSection(const QString& pages, const char* code)
    {
        QStringList section;
        bool in = false;
        for (const QString& line : pages.split(u'\n')) {
            const QStringList cells = ReportRowCells(line);
            if (cells.value(0) == QLatin1String("Kode Aktiva"))
                in = cells.contains(QLatin1String(code));
            if (in)
                section << line;
        }
        return section;
    }
    // The amounts as the report prints them.
    static QStringList Monies(std::initializer_list<Currency> amounts)
    {
        QStringList out;
        for (const Currency c : amounts)
            out << Money(c);
        return out;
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

TEST_F(FixedAssetDisposedReportsTest, TheHistoryLeavesTheDisposedAssetOutUntilTheClerkTakesThePresetOffAndTheJournalShowsIt)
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

    // As the report comes: the disposed vehicle is left out, and the header says the list is
    // filtered on the disposed column; the pick-up in use is there.
    const QString preset = Shown(index, history);
    EXPECT_TRUE(AssetSection(preset, "KND-10").isEmpty()) << preset.toStdString();
    EXPECT_FALSE(AssetSection(preset, "KND-11").isEmpty()) << preset.toStdString();
    EXPECT_TRUE(preset.contains(QStringLiteral("Disaring Menurut :Dilepas"))) << preset.toStdString();

    // The clerk takes the preset off in the report's filter window: the vehicle's month is there,
    // its rows and net change as the ledger holds them, and the header tells no filter.
    const QString unfiltered = Shown(index, history, TakePresetOff());
    EXPECT_FALSE(unfiltered.contains(QStringLiteral("Disaring Menurut"))) << unfiltered.toStdString();
    const QStringList vehicle = AssetSection(unfiltered, "KND-10");
    ASSERT_FALSE(vehicle.isEmpty()) << unfiltered.toStdString();
    EXPECT_FALSE(AssetSection(unfiltered, "KND-11").isEmpty()) << unfiltered.toStdString();
    const Currency cost = Posted(FVehicle, "1801", "FAACQ") + Posted(FVehicle, "1801", "FADIS");
    const Currency accumulated = -Posted(FVehicle, "1802", "GLJV") - Posted(FVehicle, "1802", "FADIS");
    const Currency gainLoss = -Posted(FVehicle, "7301", "FADIS");
    // Cells: date, source number, description, cost, accumulated depreciation, book value,
    // expense, gain or loss.
    EXPECT_EQ(RowWith(vehicle, QStringLiteral("Perolehan Aktiva Tetap")).mid(3),
              Monies({Posted(FVehicle, "1801", "FAACQ"), {}, Posted(FVehicle, "1801", "FAACQ"), {}, {}}))
        << vehicle.join(u'\n').toStdString();
    EXPECT_EQ(RowWith(vehicle, QStringLiteral("Proses Akhir Periode untuk Mar 2025")).mid(3),
              Monies({{}, -Posted(FVehicle, "1802", "GLJV"), Posted(FVehicle, "1802", "GLJV"), Posted(FVehicle, "6301", "GLJV"), {}}))
        << vehicle.join(u'\n').toStdString();
    EXPECT_EQ(RowWith(vehicle, QStringLiteral("Perubahan Bersih KND-10")).mid(1),
              Monies({cost, accumulated, cost - accumulated, Posted(FVehicle, "6301", "GLJV"), gainLoss}))
        << vehicle.join(u'\n').toStdString();
    QStringList disposal;
    for (const QString& line : vehicle)
        if (const QStringList cells = ReportRowCells(line); cells.value(2).startsWith(QLatin1String("Pelepasan Aktiva Tetap")))
            disposal = cells;
    EXPECT_EQ(disposal.mid(3), Monies({Posted(FVehicle, "1801", "FADIS"), -Posted(FVehicle, "1802", "FADIS"),
                                       Posted(FVehicle, "1801", "FADIS") + Posted(FVehicle, "1802", "FADIS"), {}, gainLoss}))
        << vehicle.join(u'\n').toStdString();
    EXPECT_EQ(disposal.value(0), QStringLiteral("31 Mar 2025"));
    // Taken off for that one showing only: the next one comes with the preset again.
    const QString again = Shown(index, history);
    EXPECT_TRUE(AssetSection(again, "KND-10").isEmpty()) << again.toStdString();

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

    // Undone: the vehicle is in use again and the history as it comes has its acquisition and
    // depreciation, no disposal; so has the journal.
    UndoDisposal();
    ASSERT_EQ(Posted(FVehicle, "1801", "FADIS"), Currency());
    ASSERT_EQ(Posted(FVehicle, "6301", "GLJV"), Amount("2500000"));
    const QStringList undone = AssetSection(Shown(index, history), "KND-10");
    ASSERT_FALSE(undone.isEmpty());
    EXPECT_FALSE(RowWith(undone, QStringLiteral("Perolehan Aktiva Tetap")).isEmpty()) << undone.join(u'\n').toStdString();
    EXPECT_FALSE(undone.join(u'\n').contains(QStringLiteral("Pelepasan Aktiva Tetap"))) << undone.join(u'\n').toStdString();
    EXPECT_EQ(RowWith(undone, QStringLiteral("Perubahan Bersih KND-10")).mid(1),
              Monies({Posted(FVehicle, "1801", "FAACQ"), -Posted(FVehicle, "1802", "GLJV"),
                      Posted(FVehicle, "1801", "FAACQ") + Posted(FVehicle, "1802", "GLJV"), Posted(FVehicle, "6301", "GLJV"), {}}))
        << undone.join(u'\n').toStdString();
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
