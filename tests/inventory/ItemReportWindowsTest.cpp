// The item reports as a clerk reaches them from the windows and from the previews: "Cetak" of the
// item list prints the item list with the list's own filters (the same items the list shows), of
// the warehouse list every warehouse; in the previews a movement figure of the valuation summary
// opens the valuation detail of that item for the same dates, a stock-card line opens its
// document by its transaction type, and an item's quantity on the item list opens its stock card.

#include "ItemHistoryRows.h"

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "inventory/adjust/ReportSession.h"

#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "inventory/InventoryPages.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemsForm.h"
#include "shell/ResourceStringUnit.h"
#include "ui/MasterRecordList.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <set>

using namespace testsupport;

namespace {

class ItemReportWindowsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into COMPANY (COMPANYNO, COMPANYNAME, RESERVED3, FISCALYEAR, STARTMONTH) values (0, 'PT Sinar', 'AVERAGE', 2026, 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) "
                 "values ('GRP', 'Kelompok', 0, 0, 0, 1, 6, 0, 'GRP', 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1) values ('BRG-A', 'Baut', 0, 0, 0, 2, 3, 1, 'GRP', 'GRP', 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, "
                 "PARENTITEM, UNIT1) values ('BRG-B', 'Paku', 0, 0, 0, 4, 5, 1, 'GRP', 'GRP', 'KG')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) "
                 "values ('KOSONG', 'Tanpa stok', 0, 0, 0, 7, 8, 0, 'KOSONG', 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) "
                 "values ('LAMA', 'Barang lama', 0, 1, 0, 9, 10, 0, 'LAMA', 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, INDENTLEVEL, FIRSTPARENTITEM, UNIT1) "
                 "values ('JASA', 'Jasa pasang', 2, 0, 0, 11, 12, 0, 'JASA', 'JAM')",
                 "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, PIC) values (1, 'Pusat', 'Gudang pusat', 'Budi')",
                 "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, PIC) values (2, 'Cabang', 'Gudang cabang', 'Ani')",
             })
            ExecCommit(QString::fromLatin1(s));
        for (const ItemHistoryRow& h : std::initializer_list<ItemHistoryRow>{
                 {1, "BRG-A", "2026-01-05", "20", "1000", "A", 1, 701},  {2, "BRG-A", "2026-02-03", "12", "1250", "P", 1, 702},
                 {3, "BRG-A", "2026-02-10", "-15", "1100", "S", 1, 703}, {4, "BRG-A", "2026-02-12", "3", "1100", "C", 1, 704},
                 {5, "BRG-B", "2026-01-05", "100", "200", "A", 1, 705},  {6, "BRG-B", "2026-02-15", "-40", "200", "S", 1, 706},
                 {7, "LAMA", "2026-01-05", "5", "10", "A", 1, 707},
             })
            ExecCommit(ItemHistoryInsert(h));
        AddUser(1, QStringLiteral("SARI"), 2);
        ExecCommit(QStringLiteral("update USERS set ITEMR = 1, ITEMC = 1, WAREHOUSER = 1 where USERID = 1"));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        delete Items;
        delete Warehouses;
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The first cells of the printed rows.
    static QStringList FirstCells(const QStringList& rows)
    {
        QStringList cells;
        for (const QString& row : rows) {
            for (const QString& c : row.split(u';'))
                if (!c.trimmed().isEmpty()) {
                    cells << c.trimmed();
                    break;
                }
        }
        return cells;
    }
    // The item numbers the list window shows.
    QStringList ListedItems() const
    {
        QStringList items;
        TDataSet& ds = Items->Module()->tblList();
        for (ds.First(); !ds.Eof(); ds.Next())
            items << ds.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        return items;
    }
    // The item numbers the last preview prints, in the order printed.
    static QStringList PrintedItems(const QStringList& candidates)
    {
        QStringList items;
        for (const QString& c : FirstCells(ReportSession::PreviewedRows()))
            if (candidates.contains(c) && !items.contains(c))
                items << c;
        return items;
    }
    void ShowItemList()
    {
        Items = new TfrmItems(nullptr, Db.get(), 1);
        Items->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Items));
    }
    TfrmReportPriview* LastPreview() const
    {
        const QList<TfrmReportPriview*> shown = ReportSession::Previews();
        return shown.isEmpty() ? nullptr : shown.last();
    }
    void ClosePreviews()
    {
        for (TfrmReportPriview* w : ReportSession::Previews())
            delete w;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    QPointer<TfrmItems> Items;
    QPointer<TfrmMasterRecordList> Warehouses;
    const QStringList AllItems{QStringLiteral("GRP"), QStringLiteral("BRG-A"), QStringLiteral("BRG-B"), QStringLiteral("KOSONG"),
                               QStringLiteral("LAMA"), QStringLiteral("JASA")};
};

} // namespace

// "Cetak" of the item list prints the items the list shows, under each choice of its filter
// panel: at first (active items, zero quantities of stock items hidden but the parent's), with
// the suspended ones, with zero quantities shown, only services; the quantities printed are those
// of the item history.
TEST_F(ItemReportWindowsTest, ItemListPrintsWhatTheListShows)
{
    ReportSession session(Db.get(), 1);
    ASSERT_NO_FATAL_FAILURE(ShowItemList());
    EXPECT_EQ(Items->btnPrint->text(), QStringLiteral("Cetak"));
    const struct {
        const char* Name;
        std::function<void()> Choose;
    } steps[] = {
        {"at first", [] {}},
        {"suspended too", [this] { Items->cbSuspended->setCurrentIndex(Items->cbSuspended->findData(TItemListFilter::AnySuspended)); }},
        {"zero quantities", [this] {
             Items->chkHideZero->setChecked(false);
             Items->ApplyFilterPanel();
         }},
        {"services only", [this] {
             for (int t = 0; t < 4; ++t)
                 Items->chkType[t]->setChecked(t == 2);
             Items->ApplyFilterPanel();
         }},
    };
    std::set<QString> seen;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Choose();
        const QStringList listed = ListedItems();
        ASSERT_FALSE(listed.isEmpty());
        QTest::mouseClick(Items->btnPrint, Qt::LeftButton);
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
        ASSERT_NE(LastPreview(), nullptr);
        QStringList printed = PrintedItems(AllItems);
        QStringList sortedListed = listed;
        sortedListed.sort();
        printed.sort();
        EXPECT_EQ(printed, sortedListed) << ReportSession::PreviewedRows().join(u'\n').toStdString();
        for (const QString& i : listed)
            seen.insert(i);
        ClosePreviews();
    }
    // Every kind of item went through one step or another.
    EXPECT_EQ(seen.size(), size_t(AllItems.size()));
    // The quantity of an item is the item history's.
    Items->cbSuspended->setCurrentIndex(Items->cbSuspended->findData(TItemListFilter::AnySuspended));
    for (int t = 0; t < 4; ++t)
        Items->chkType[t]->setChecked(true);
    Items->ApplyFilterPanel();
    QTest::mouseClick(Items->btnPrint, Qt::LeftButton);
    const QStringList rows = ReportSession::PreviewedRows();
    for (const char* item : {"BRG-A", "BRG-B", "LAMA"}) {
        const QString qty = Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1'").arg(QLatin1String(item))).value(0);
        bool found = false;
        for (const QString& row : rows)
            if (row.startsWith(QLatin1String(item) + u';') || row.contains(u';' + QLatin1String(item) + u';'))
                found = found || row.contains(Currency::FromString(qty).ToString());
        EXPECT_TRUE(found) << item << ' ' << qty.toStdString() << '\n' << rows.join(u'\n').toStdString();
    }
    ShotOfWindow(LastPreview(), "item-list-printout");
}

// "Cetak" of the warehouse list prints every warehouse with its person in charge.
TEST_F(ItemReportWindowsTest, WarehouseListPrintsEveryWarehouse)
{
    ReportSession session(Db.get(), 1);
    Warehouses = new TfrmMasterRecordList(nullptr, WarehouseListKind(), Db.get(), 1);
    TfrmReportPriview* preview = PrintShownList(Warehouses, Warehouses->btnPrint);
    ASSERT_NE(preview, nullptr) << Dialogs.Messages().join(u'|').toStdString();
    const QStringList rows = ReportSession::PreviewedRows();
    const QString all = rows.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Daftar Gudang"))) << all.toStdString();
    const QStringList names = Rows(QStringLiteral("select NAME from WAREHS order by NAME"));
    ASSERT_FALSE(names.isEmpty());
    for (const QString& n : names)
        EXPECT_TRUE(FirstCells(rows).contains(n)) << n.toStdString() << '\n' << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Budi"))) << all.toStdString();
}

// A movement figure of the valuation summary opens the valuation detail of that item for the
// summary's dates: the detail shows that item's movements of the range and no other item's.
TEST_F(ItemReportWindowsTest, AValuationFigureOpensTheDetailOfItsItemAndDates)
{
    ReportSession session(Db.get(), 1);
    ActivityFormServices().PreviewReportPage(QStringLiteral("TNvxReportInventoryValuationSummary"),
                                             {QStringLiteral("PARAMDATE1#=#01/02/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")});
    TfrmReportPriview* summary = LastPreview();
    ASSERT_NE(summary, nullptr);
    QString tag;
    for (const QString& t : PreviewDrillTags(*summary, QStringLiteral("REPORTDRILL")))
        if (t.contains(QLatin1String("TNvxReportInventoryValuationDet")) && t.contains(QLatin1String("BRG-A")))
            tag = t;
    ASSERT_FALSE(tag.isEmpty()) << PreviewDrillTags(*summary, QStringLiteral("REPORTDRILL")).join(u'\n').left(3000).toStdString();
    TfrmReportPriview* detail = DrillPreview(*summary, tag);
    ASSERT_NE(detail, nullptr) << tag.toStdString();
    const QString all = frxCsvText(detail->Report()->PreparedPages());
    EXPECT_TRUE(all.contains(QLatin1String("Rincian Penilaian Persediaan")) || all.contains(QLatin1String("Penilaian"))) << all.toStdString();
    // BRG-A's February movements (the purchase, the sale, the return); not January's, not BRG-B's.
    for (const char* d : {"03 Feb 2026", "10 Feb 2026", "12 Feb 2026"})
        EXPECT_TRUE(all.contains(QLatin1String(d))) << d << '\n' << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("15 Feb 2026"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Paku"))) << all.toStdString();
    ShotOfWindow(detail, "valuation-detail-drilled");
}

// A stock-card line opens its document by the row's transaction type: the purchase invoice, the
// sales invoice, the sales return and the adjustment of each movement, on the movement's document.
TEST_F(ItemReportWindowsTest, AStockCardLineOpensItsDocumentByItsType)
{
    ReportSession session(Db.get(), 1);
    ActivityFormServices().PreviewReportPage(QStringLiteral("TNvxReportInventoryStockCard"),
                                             {QStringLiteral("PARAMDATE1#=#01/01/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")});
    TfrmReportPriview* card = LastPreview();
    ASSERT_NE(card, nullptr);
    const QString tags = PreviewDrillTags(*card, QStringLiteral("MODULEDRILL")).join(u'\n');
    const QStringList expected = Rows(QStringLiteral("select TXTYPE, INVOICEID from ITEMHIST where ITEMNO in ('BRG-A', 'BRG-B') order by ITEMHISTID"));
    ASSERT_EQ(expected.size(), 6);
    for (const QString& row : expected) {
        const QStringList c = row.split(u'|');
        const QString page = TNvReportGenerator::GetTransTypeDrill(c[0]);
        ASSERT_FALSE(page.isEmpty()) << c[0].toStdString();
        const QString tag = QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(page, c[1]);
        EXPECT_TRUE(tags.contains(tag)) << tag.toStdString() << '\n' << tags.left(3000).toStdString();
    }
    // The history list's lines drill the same way.
    ClosePreviews();
    ActivityFormServices().PreviewReportPage(QStringLiteral("TNvxReportItemHistoryList"),
                                             {QStringLiteral("PARAMDATE1#=#01/01/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026"),
                                              QStringLiteral("ITEM.ITEMNO#in#('BRG-A')")});
    ASSERT_NE(LastPreview(), nullptr);
    const QString history = PreviewDrillTags(*LastPreview(), QStringLiteral("MODULEDRILL")).join(u'\n');
    EXPECT_TRUE(history.contains(QStringLiteral("<PAGENAME>TShowPage_PurchaseInvoice</PAGENAME><RELATIONID>702</RELATIONID>")))
        << history.left(3000).toStdString();
    EXPECT_FALSE(history.contains(QStringLiteral("<RELATIONID>706</RELATIONID>"))) << history.left(3000).toStdString();
}

// An item's quantity on the item list opens the stock card of that item up to the list's date.
TEST_F(ItemReportWindowsTest, AnItemsQuantityOpensItsStockCard)
{
    ReportSession session(Db.get(), 1);
    ActivityFormServices().PreviewReportPage(QStringLiteral("TNvxReportItemList"), {QStringLiteral("PARAMDATE1#=#28/02/2026")});
    TfrmReportPriview* list = LastPreview();
    ASSERT_NE(list, nullptr);
    QString tag;
    for (const QString& t : PreviewDrillTags(*list, QStringLiteral("REPORTDRILL")))
        if (t.contains(QLatin1String("TNvxReportInventoryStockCard")) && t.contains(QLatin1String("BRG-B")))
            tag = t;
    ASSERT_FALSE(tag.isEmpty()) << PreviewDrillTags(*list, QStringLiteral("REPORTDRILL")).join(u'\n').left(3000).toStdString();
    TfrmReportPriview* card = DrillPreview(*list, tag);
    ASSERT_NE(card, nullptr) << tag.toStdString();
    const QString all = frxCsvText(card->Report()->PreparedPages());
    EXPECT_TRUE(all.contains(QLatin1String("Gerak 6"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Gerak 2"))) << all.toStdString();
}
