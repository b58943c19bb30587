// The fixed-asset reports as a clerk opens them with a new installation's settings: from
// Laporan > Indeks Laporan > Aktiva Tetap (the eight reports of the group in their order, each
// previewed with its dates typed into the format window, saved as PDF and exported) and the asset
// card from the asset window's Preview, showing the asset's book value as of its last journal
// date; a clerk without the card's rights finds Preview disabled; the master lists under Laporan
// Lain.
#include "OtherReportsFixture.h"

#include "assets/FixedAssetForm.h"
#include "support/ReportIndexClerk.h"
#include "ui/ShowPage.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;

class FixedAssetWindowsTest : public FixedAssetCompanyTest {
protected:
    TfrmFixedAsset* OpenAsset(int id)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(QStringLiteral("TShowPage_FixedAsset"));
        TfrmFixedAsset* found = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmFixedAsset*>(w); f && f->isVisible())
                    found = f;
            return found != nullptr;
        }));
        if (found) {
            QApplication::setActiveWindow(found);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        }
        return found;
    }
};

TEST_F(FixedAssetWindowsTest, TheAssetWindowsPreviewShowsTheAssetsCardAtItsLastJournalDate)
{
    LoadCompanyData();
    const int vehicle = AssetID("KND-01");
    TfrmFixedAsset* f = OpenAsset(vehicle);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->btnPreview->isEnabled());
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(f->btnPreview, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    TfrmReportPriview* preview = NewReportPreview(before);
    const QString shown = PreviewPagesCsv(*preview);
    const TDateTime last = Rows(QStringLiteral("select LASTJOURNALDATE from FIXASSET where ASSETID = %1").arg(vehicle)).value(0).isEmpty()
                               ? TDateTime()
                               : D(2024, 12, 31);
    EXPECT_TRUE(shown.contains(QStringLiteral("KND-01"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Mobil boks"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(Money(PlainCost(vehicle, last) - PlainAccumulated(vehicle, last)))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(Money(PlainAccumulated(vehicle, last)))) << shown.toStdString();
    // Only this asset.
    EXPECT_FALSE(shown.contains(QStringLiteral("GDG-01"))) << shown.toStdString();
    preview->close();
    f->close();

    // A clerk who may only read the reports cannot print the card.
    SetClerkRights("FAR = 1, FAC = 0, FAE = 0");
    TfrmFixedAsset* g = OpenAsset(vehicle);
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->btnPreview->isEnabled());
    g->close();
}

TEST_F(FixedAssetWindowsTest, EveryReportOfTheGroupPreviewsSavesAsPdfAndExports)
{
    LoadCompanyData();
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Aktiva Tetap"));
    ASSERT_NE(index, nullptr);
    const QStringList titles{QStringLiteral("Tipe Aktiva Tetap Fiskal"),
                             QStringLiteral("Daftar Aktiva Tetap - per Tipe Aktiva Tetap"),
                             QStringLiteral("Daftar Aktiva Tetap - per Tipe Fiskal"),
                             QStringLiteral("Histori Aktiva Tetap"),
                             QStringLiteral("Rincian Jurnal Aktiva Tetap"),
                             QStringLiteral("Daftar Penyusutan"),
                             QStringLiteral("Selisih Perhitungan Sementara Penyusutan"),
                             QStringLiteral("Histori Perubahan Aktiva Tetap")};
    EXPECT_EQ(IndexTitles(index), titles);
    const int machines = AssetID("MSN-01");
    const struct {
        QString Title;
        QStringList Shown; // texts the PDF holds
        QString Amount;    // an amount the CSV holds
    } cases[] = {
        {titles[0], {QStringLiteral("Kelompok 1"), QStringLiteral("Bangunan Permanen")}, QStringLiteral("Kelompok 2")},
        {titles[1], {QStringLiteral("MSN-01"), QStringLiteral("Gedung")}, Money(PlainCost(machines, D(2024, 12, 31)) - PlainAccumulated(machines, D(2024, 12, 31)))},
        {titles[2], {QStringLiteral("MSN-01"), QStringLiteral("Kelompok 2")}, Money(PlainAccumulated(machines, D(2024, 12, 31)))},
        {titles[3], {QStringLiteral("MSN-01")}, Money(PlainCost(machines, D(2024, 12, 31)))},
        {titles[4], {QStringLiteral("MSN-01")}, QStringLiteral("MSN-01")},
        {titles[5], {QStringLiteral("KND-01")}, Money(Amount("30000000"))},
        {titles[6], {QStringLiteral("KND-01")}, Money(Amount("30000000"))},
        // The licence's life changed, with the 36 months before; the machines' sale.
        {titles[7], {QStringLiteral("Lisensi perangkat lunak"), QStringLiteral("Perkiraan Umur"), QStringLiteral("Dilepas")},
         Money(Amount("36"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, D(2024, 1, 1), D(2024, 12, 31));
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, QStringList());
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("fixed-asset"), files));
        for (const QString& t : c.Shown)
            EXPECT_TRUE(files.PdfText.contains(t)) << t.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.Csv.contains(c.Amount)) << c.Amount.toStdString() << "\n" << files.Csv.toStdString();
        EXPECT_FALSE(files.XlsxXml.isEmpty());
        preview->close();
    }
    index->close();
}
