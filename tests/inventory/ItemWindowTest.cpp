// The item card and the item list shown as a new (Indonesian) installation shows them, typed
// into as a clerk types: a new item with its opening balance saved with Ctrl+S while the cost
// is still being typed, a refused unit reported in Indonesian with nothing saved and the card
// left open, Esc asking before it drops what was typed, and the list refusing to delete an item
// in use while deleting one whose only history is its opening balance.

#include "ItemWindowFixture.h"

#include "support/LayoutFaults.h"
#include "support/ClerkKeyboard.h"
#include "support/FileSizeLimit.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"

#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ImageItemForm.h"
#include "inventory/InventoryForms.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemText.h"
#include "inventory/ItemsForm.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "rtl/FormatLocale.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QFile>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QFileDialog>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

class ItemWindowTest : public ItemWindowFixture {
protected:
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        Tr->Commit();
    }
    void TearDown() override
    {
        SetShowItemImageProc({});
        ItemWindowFixture::TearDown();
    }
    TfrmItem* ShowCard(const QString& itemNo = QString())
    {
        auto* card = CreateForm<TfrmItem>(nullptr, Db.get(), itemNo, 1);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        QApplication::setActiveWindow(card);
        return card;
    }
    static void Into(QWidget* w)
    {
        w->setFocus();
        QApplication::processEvents();
    }
    // The rows of the list as shown: number, type and quantity.
    static QStringList Shown(TfrmItems* list)
    {
        QStringList shown;
        TDataSet& ds = list->Module()->tblList();
        for (ds.First(); !ds.Eof(); ds.Next())
            shown << ds.FieldByName(QStringLiteral("ITEMNO"))->AsString() + QLatin1Char('|') +
                         ds.FieldByName(QStringLiteral("ITEMTYPENAME"))->AsString() + QLatin1Char('|') +
                         ds.FieldByName(QStringLiteral("QTY"))->AsCurrency().ToString();
        return shown;
    }
    // The clerk opens the filter panel and toggles a box of it with the space bar.
    static void Toggle(TfrmItems* list, QCheckBox* box)
    {
        if (list->FilterPanel->isHidden())
            QTest::mouseClick(list->btnFilter, Qt::LeftButton);
        ASSERT_TRUE(box->isVisible());
        Into(box);
        QTest::keyClick(box, Qt::Key_Space);
        QApplication::processEvents();
    }
    // The clerk clicks the title of a column of the list.
    static void ClickTitle(TfrmItems* list, int column)
    {
        TNvDBGrid* grid = list->DBGrid;
        QRect r = grid->CellRect(column + grid->IndicatorOffset(), 0);
        if (r.right() > grid->width() || r.left() < 0) {
            // out of sight: the clerk scrolls to it first
            QScrollBar* bar = grid->horizontalScrollBar();
            bar->setValue(r.left() < 0 ? bar->minimum() : bar->maximum());
            QApplication::processEvents();
            r = grid->CellRect(column + grid->IndicatorOffset(), 0);
        }
        QWidget* header = grid->horizontalHeader()->viewport();
        QTest::mouseClick(header, Qt::LeftButton, Qt::NoModifier, header->mapFrom(grid, r.center()));
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(ItemWindowTest, AClerkTypesANewItemWithItsOpeningBalanceAndSavesWithTheCostStillOpen)
{
    QPointer<TfrmItem> card = ShowCard();
    // Opened on a new installation: the card reads Indonesian.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblItemNo"))->text(), QStringLiteral("&No. Barang"));
    EXPECT_EQ(card->rbInventory->text(), QStringLiteral("Barang Persediaan"));
    EXPECT_TRUE(card->rbInventory->isChecked() && card->rbInventory->isEnabled());
    EXPECT_EQ(card->edtItemNo->text(), QStringLiteral("1000"));
    Into(card->edtItemNo);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("KBL-01")).Key(Qt::Key_Return)
        .Text(QStringLiteral("Kabel listrik 2 x 1,5")).Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    Into(card->edtUnit1);
    ClerkKeyboard units;
    // The units on the general page, then Ctrl+Tab to the sales page, which opens on the price.
    units.Text(QStringLiteral("MTR")).Key(Qt::Key_Tab).Text(QStringLiteral("ROL")).Key(Qt::Key_Tab)
        .Text(QStringLiteral("50")).Key(Qt::Key_Tab).Key(Qt::Key_Tab, Qt::ControlModifier).Text(QStringLiteral("7500"))
        .Key(Qt::Key_Tab).Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(units.Type());
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabGeneral);
    Into(card->edtQuantity);
    ClerkKeyboard opening;
    opening.Text(QStringLiteral("120")).Key(Qt::Key_Tab).Text(QStringLiteral("4200")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(opening.Type());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << "OK closes the card";

    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription, ItemType, Unit1, UnitPrice, Unit2, Ratio2, Quantity, Cost, "
                                       "InventoryGLAccnt from Item where ItemNo = 'KBL-01'")),
              QStringList{"Kabel listrik 2 x 1,5|0|MTR|7500|ROL|50|120|4200|1301"});
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost, WarehouseID, TxType from ItemHist where ItemNo = 'KBL-01'")),
              QStringList{"120|4200|1|A"});
    EXPECT_EQ(Committed(QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by 1")),
              (QStringList{"1301|504000", "3001|-504000"}));
}

// The card's price, quantity and cost read grouped as every other window shows amounts, once
// typed and once the card is opened again; a grouped amount typed back is read as it shows.
TEST_F(ItemWindowTest, ThePriceQuantityAndCostReadGrouped)
{
    QPointer<TfrmItem> card = ShowCard();
    Into(card->edtItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("TEH")).Key(Qt::Key_Tab)
                    .Text(QStringLiteral("Teh Celup")).Key(Qt::Key_Tab).Type());
    Into(card->edtUnit1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("BOX")).Key(Qt::Key_Tab).Key(Qt::Key_Tab, Qt::ControlModifier)
                    .Text(QStringLiteral("1234567")).Key(Qt::Key_Tab).Type());
    EXPECT_EQ(card->pgcItem->currentWidget(), card->tabSales);
    EXPECT_EQ(card->edtPrice->text(), QStringLiteral("1,234,567"));
    Into(card->edtPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("30,000")).Key(Qt::Key_Tab).Type());
    EXPECT_EQ(card->edtPrice->text(), QStringLiteral("30,000"));
    card->pgcItem->setCurrentWidget(card->tabGeneral);
    Into(card->edtQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2500")).Key(Qt::Key_Tab).Text(QStringLiteral("20600")).Key(Qt::Key_Tab).Type());
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("2,500"));
    EXPECT_EQ(card->edtCost->text(), QStringLiteral("20,600"));
    Into(card->edtDescription);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select UnitPrice, Quantity, Cost from Item where ItemNo = 'TEH'")),
              QStringList{"30000|2500|20600"});
    delete card.data();
    QPointer<TfrmItem> again = ShowCard(QStringLiteral("TEH"));
    EXPECT_EQ(again->edtPrice->text(), QStringLiteral("30,000"));
    EXPECT_EQ(again->edtCost->text(), QStringLiteral("20,600"));
    delete again.data();
}

TEST_F(ItemWindowTest, ARefusedUnitIsReportedInIndonesianAndNothingIsSaved)
{
    QPointer<TfrmItem> card = ShowCard();
    Into(card->edtItemNo);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("BAUT")).Key(Qt::Key_Tab).Text(QStringLiteral("Baut M8"))
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    Into(card->edtUnit1);
    ClerkKeyboard units;
    units.Text(QStringLiteral("PCS")).Key(Qt::Key_Tab).Text(QStringLiteral("pcs")).Key(Qt::Key_Tab)
        .Text(QStringLiteral("12")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(units.Type());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Satuan tambahan tidak boleh sama dengan Satuan Utama")});
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible()) << "the card stays open with what was typed";
    EXPECT_EQ(card->edtUnit2->text(), QStringLiteral("pcs"));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from Item where ItemNo = 'BAUT'")), QStringList{"0"});

    // mended: another unit name, saved
    Errors.clear();
    Into(card->edtUnit2);
    ClerkKeyboard mend;
    mend.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("BOX")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(mend.Type());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Unit1, Unit2, Ratio2 from Item where ItemNo = 'BAUT'")), QStringList{"PCS|BOX|12"});
}

TEST_F(ItemWindowTest, EscAsksBeforeDroppingWhatWasTyped)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    QPointer<TfrmItem> card = ShowCard();
    Into(card->edtItemNo);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("LAMPU")).Key(Qt::Key_Tab).Text(QStringLiteral("Lampu LED"))
        .Key(Qt::Key_Escape);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from Item")), QStringList{"0"});
}

TEST_F(ItemWindowTest, TheListDeletesOnlyItemsNothingRefersTo)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("A-OB"), 0, "5", "1000");
    NewItem(QStringLiteral("B-SO"), 0);
    Exec(QStringLiteral("insert into SO (SOID, SONO) values (1, 'SO-1')"));
    Exec(QStringLiteral("insert into SODet (SOID, Seq, ItemNo) values (1, 1, 'B-SO')"));
    Tr->Commit();

    ScriptedDialogs dialogs;
    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    // A new list hides the zero quantity of B-SO and says it is filtered.
    EXPECT_EQ(Shown(list), QStringList{"A-OB|Barang Persediaan|5"});
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Barang-barang [Tersaring]"));
    Toggle(list, list->chkHideZero);
    EXPECT_EQ(Shown(list), (QStringList{"A-OB|Barang Persediaan|5", "B-SO|Barang Persediaan|0"}));

    dialogs.Answer(mrOk);
    ASSERT_TRUE(list->Locate(QStringLiteral("B-SO")));
    EXPECT_FALSE(RunGuarded([&] { list->btnDeleteClick(); }));
    EXPECT_EQ(Errors, QStringList{Format(ItemText::ITEM_IN_USE.Text(), {QStringLiteral("Barang: Barang B-SO")})});
    EXPECT_TRUE(Errors.value(0).startsWith(QStringLiteral("Tidak dapat menghapus")));

    dialogs.Answer(mrOk);
    ASSERT_TRUE(list->Locate(QStringLiteral("A-OB")));
    EXPECT_TRUE(RunGuarded([&] { list->btnDeleteClick(); }));
    EXPECT_EQ(Committed(QStringLiteral("select ItemNo from Item where ItemNo in ('A-OB', 'B-SO')")), QStringList{"B-SO"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemHist")), QStringList{"0"});
    EXPECT_EQ(Committed(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '1301'")), QStringList{"0"});
}

TEST_F(ItemWindowTest, AClerkWithoutTheRightChangesNothing)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("OB-1"), 0, "2", "500");
    ExecCommit(QStringLiteral("update USERS set ITEMD = 0, ITEME = 0 where USERID = 1"));
    if (Tr->InTransaction())
        Tr->Commit();
    GetUserPrivilage()->Reload();

    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_TRUE(list->Locate(QStringLiteral("OB-1")));
    EXPECT_FALSE(RunGuarded([&] { list->btnDeleteClick(); }));

    QPointer<TfrmItem> card = ShowCard(QStringLiteral("OB-1"));
    Into(card->edtDescription);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("Diubah")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(Errors, (QStringList{ProjectResourceString::MSG_NOTALLOW_DELETE.Text(), ProjectResourceString::MSG_CANNOT_EDIT.Text()}));
    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription from Item where ItemNo = 'OB-1'")), QStringList{"Barang OB-1"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemHist")), QStringList{"1"});
}

TEST_F(ItemWindowTest, ThePictureWindowShowsThePropertiesAndKeepsThePicturesProportions)
{
    Tr->StartTransaction();
    Exec(QStringLiteral("update Company set ItemCField1 = 'Merek', ItemCField2 = null, ItemDimLength = 'Panjang', "
                        "ItemDimWidth = 'Lebar', ItemDimHeight = 'Tinggi'"));
    QTemporaryDir dir;
    QImage tall(50, 100, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    const QString file = dir.filePath(QStringLiteral("tinggi.bmp"));
    ASSERT_TRUE(tall.save(file, "BMP"));
    {
        auto m = Module();
        m->NewItem(0);
        TDataSet& d = m->dstItem();
        d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("TV-01"));
        d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Televisi 32 inci"));
        d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("UNT"));
        d.FieldByName(QStringLiteral("UNIT2"))->SetAsString(QStringLiteral("BOX"));
        d.FieldByName(QStringLiteral("RATIO2"))->SetAsCurrency(Currency(2));
        d.FieldByName(QStringLiteral("RESERVED1"))->SetAsString(QStringLiteral("Sony"));
        d.FieldByName(QStringLiteral("RESERVED2"))->SetAsString(QStringLiteral("tanpa judul"));
        d.FieldByName(QStringLiteral("WAREHOUSEID"))->SetAsInteger(1);
        m->LoadItemPictureFromFile(file);
        m->SaveItem();
    }
    Exec(QStringLiteral("update Item set Weight = 2.5, DimHeight = 73.25 where ItemNo = 'TV-01'"));
    NewItem(QStringLiteral("POLOS"), 1);
    Tr->Commit();

    const auto shown = [] {
        TfrmImageItem* form = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmImageItem*>(w); f && f->isVisible())
                    form = f;
            return form != nullptr;
        });
        return form;
    };
    ASSERT_EQ(ShowItemImage(Db.get(), QStringLiteral("TV-01")), 1);
    TfrmImageItem* form = shown();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TV-01, Televisi 32 inci"));
    const QString mark = FormatSettings().DecimalSeparator;
    EXPECT_EQ(form->PropertyRows(),
              (QStringList{"No. Barang|: TV-01", "Keterangan Barang|: Televisi 32 inci",
                           "Jenis Barang Persediaan|: Bahan Lain", "Gudang Utama|: Pusat", "Kategori Barang|: ",
                           "Satuan|: UNT, BOX", "Berat|: 2" + mark + "5", "Waktu Kirim|: 0", "Panjang|: 73" + mark + "25", "Lebar|: 0",
                           "Tinggi|: 0", "Merek|: Sony"}));
    // a tall picture is narrowed in the 200-pixel panel
    EXPECT_EQ(form->ImageView->geometry(), QRect(50, 0, 100, 200));
    EXPECT_TRUE(form->pnlImage->text().isEmpty());
    form->Close();

    // from a grid: a click into a column named ITEMIMAGE
    RegisterInventoryForms();
    ShowItemImageFromGrid(nullptr, QStringLiteral("POLOS"));
    form = shown();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->pnlImage->text(), QStringLiteral("Gambar Tidak Tersedia"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Letters typed into the quantity are refused in Indonesian at Tab and again at Ctrl+S, nothing
// is saved; Esc answered "Yes" with a save that fails keeps the card open with what was typed;
// mended, the card saves.
TEST_F(ItemWindowTest, LettersInTheQuantityAndEscWithAFailingSaveKeepTheCard)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmItem> card = ShowCard();
    Into(card->edtItemNo);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("CAT")).Key(Qt::Key_Tab).Text(QStringLiteral("Cat tembok"))
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    Into(card->edtQuantity);
    ClerkKeyboard quantity;
    quantity.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("12x")).Key(Qt::Key_Tab).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("5000")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(quantity.Type());
    ASSERT_EQ(Errors.size(), 2) << Errors.join(QLatin1Char('|')).toStdString();
    for (const QString& e : Errors)
        EXPECT_EQ(e, QStringLiteral("'12x' bukan angka yang valid"));
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("12x"));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from Item")), QStringList{"0"});

    // Esc, "Yes" to saving: the save fails on the quantity, the card stays with what was typed.
    Errors.clear();
    dialogs.Answer(mrYes);
    Into(card->edtDescription);
    ClerkKeyboard esc;
    esc.Key(Qt::Key_Escape);
    ASSERT_TRUE(esc.Type());
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(Errors.size(), 1);
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->edtDescription->text(), QStringLiteral("Cat tembok"));

    Errors.clear();
    Into(card->edtQuantity);
    ClerkKeyboard mend;
    mend.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("12")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(mend.Type());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'CAT'")), QStringList{"12|5000"});
}

// A card opened before another clerk changed the item: typing into it and saving says so in
// Indonesian, the other clerk's change stays, and the card is left open.
TEST_F(ItemWindowTest, ACardOpenedBeforeAnotherClerksChangeDoesNotOverwriteIt)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("LAMA"), 0, "3", "100");
    Tr->Commit();
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("LAMA"));
    {
        Tr->StartTransaction();
        auto other = Module(QStringLiteral("LAMA"));
        other->dstItem().Edit();
        other->dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Diubah kasir lain"));
        other->SaveItem();
        Tr->Commit();
    }
    card->pgcItem->setCurrentWidget(card->tabSales);
    Into(card->edtPrice);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("2500")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("KESTROVA mendeteksi"))) << Errors[0].toStdString();
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription, UnitPrice from Item where ItemNo = 'LAMA'")),
              QStringList{"Diubah kasir lain|null"});
}

// The questions the card and the list ask speak the installation's language.
// The item card in Indonesian, on every page: no label covers the box beside it (the first digit
// of a price typed there stays in sight) and no label or button cuts its text.
TEST_F(ItemWindowTest, EveryLabelOfTheCardStandsClearOfItsBoxAndShowsItsWholeText)
{
    TfrmItem* card = ShowCard();
    const QStringList faults = LayoutFaults(card);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ItemWindowTest, TheQuestionsOfTheCardAndTheListAreIndonesian)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("TANYA"), 0);
    Tr->Commit();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    Toggle(list, list->chkHideZero);
    ASSERT_TRUE(list->Locate(QStringLiteral("TANYA")));
    RunGuarded([&] { list->btnDeleteClick(); });

    dialogs.Answer(mrCancel);
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("TANYA"));
    Into(card->edtDescription);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("Diubah")).Key(Qt::Key_Escape);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Apakah Anda yakin akan menghapus TANYA ?"),
                                               ProjectResourceString::MSG_CONFIRM_SAVE.Text()}));
    EXPECT_TRUE(dialogs.Messages().value(1).startsWith(QStringLiteral("Data belum disimpan")));
    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription from Item where ItemNo = 'TANYA'")), QStringList{"Barang TANYA"});
}

// Another clerk is saving the item (posted, not committed): the first key this clerk types into
// the card is refused at once, before anything else is typed; once the other has committed, the
// card read before that change cannot be edited at all.
TEST_F(ItemWindowTest, TheCardSaysAtTheFirstKeyThatAnotherClerkHasTheItem)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("SIBUK"), 0);
    Tr->Commit();
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("SIBUK"));
    Tr->StartTransaction();
    auto other = Module(QStringLiteral("SIBUK"));
    other->dstItem().Edit();
    other->dstItem().FieldByName(QStringLiteral("UNITPRICE"))->SetAsString(QStringLiteral("700"));
    other->SaveItem(); // posted, not committed

    Into(card->edtDescription);
    ClerkKeyboard keys;
    keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("Diubah")).Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], FormatEditedByOtherMsg(ItemText::ITEM.Text(), QStringLiteral("SIBUK")));
    EXPECT_NE(card->Module()->dstItem().State(), TDataSetState::dsEdit);

    Tr->Commit();
    Errors.clear();
    Into(card->edtDescription);
    ClerkKeyboard again;
    again.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("Diubah lagi")).Key(Qt::Key_Tab);
    ASSERT_TRUE(again.Type());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("KESTROVA mendeteksi"))) << Errors[0].toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select ItemDescription, UnitPrice from Item where ItemNo = 'SIBUK'")),
              QStringList{"Barang SIBUK|700"});
}

// The clerk sorts the list by clicking the column titles (again: reversed) and narrows it with
// the filter panel: a type left out, a category chosen from its box by keys, and back to every
// category; the caption says "[Tersaring]" throughout, since suspended items stay left out.
TEST_F(ItemWindowTest, TheClerkSortsAndFiltersTheList)
{
    Tr->StartTransaction();
    Exec(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (3, 'Cat')"));
    NewItem(QStringLiteral("A1"), 0, "2", "100");
    NewItem(QStringLiteral("B2"), 0, "9", "100");
    NewItem(QStringLiteral("J1"), 2);
    Exec(QStringLiteral("update Item set ItemDescription = 'Zaitun' where ItemNo = 'A1'"));
    Exec(QStringLiteral("update Item set ItemDescription = 'Mentega', CategoryID = 3 where ItemNo = 'B2'"));
    Exec(QStringLiteral("update Item set ItemDescription = 'Angkut' where ItemNo = 'J1'"));
    Tr->Commit();

    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->resize(1400, 800);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_EQ(Shown(list), (QStringList{"A1|Barang Persediaan|2", "B2|Barang Persediaan|9", "J1|Jasa|0"}));
    const struct {
        int column;
        QStringList order;
    } sorts[] = {
        {1, {"J1", "B2", "A1"}},  // description
        {1, {"A1", "B2", "J1"}},  // description reversed
        {5, {"J1", "A1", "B2"}},  // quantity
        {0, {"A1", "B2", "J1"}},  // number
        {0, {"J1", "B2", "A1"}},  // number reversed
    };
    for (const auto& s : sorts) {
        ClickTitle(list, s.column);
        QTest::qWait(QApplication::doubleClickInterval() + 50); // two clicks, not a double click
        QStringList order;
        for (const QString& row : Shown(list))
            order << row.section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(order, s.order) << s.column;
    }
    Toggle(list, list->chkType[2]);
    EXPECT_EQ(Shown(list), (QStringList{"B2|Barang Persediaan|9", "A1|Barang Persediaan|2"}));
    Into(list->cbCategory);
    QTest::keyClick(list->cbCategory, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(list->cbCategory->currentText(), QStringLiteral("Cat"));
    EXPECT_EQ(Shown(list), QStringList{"B2|Barang Persediaan|9"});
    QTest::keyClick(list->cbCategory, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(Shown(list), (QStringList{"B2|Barang Persediaan|9", "A1|Barang Persediaan|2"}));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Barang-barang [Tersaring]"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ItemWindowTest, TheShownListDrawsItsColumnsAtTheirSetWidthsAndShowsEveryOneThatFits)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("W-1"), 0, "3", "1500");
    if (Tr->InTransaction())
        Tr->Commit();
    const QSize sizes[] = {{1600, 1000}, {1024, 768}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        QPointer<TfrmItems> list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
        list->resize(size);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        QApplication::processEvents();
        TNvDBGrid* grid = list->DBGrid;
        QHeaderView* header = grid->horizontalHeader();
        const int viewport = grid->viewport()->width();
        int declared = 0, drawn = 0;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TnvExColumn* column = grid->ExColumn(i);
            declared += column->DesignWidth();
            drawn += header->sectionSize(i);
            // the header draws the width the column holds
            EXPECT_EQ(header->sectionSize(i), column->Width()) << i;
            EXPECT_GE(column->Width(), column->DesignWidth()) << i;
        }
        // The filter panel stands right beside the grid, no empty strip between.
        ASSERT_TRUE(list->FilterPanel->isVisible());
        EXPECT_LE(grid->x() - (list->FilterPanel->x() + list->FilterPanel->width()), 8);
        if (declared < viewport) {
            // Stretched to the grid's room at most: every column in sight, nothing to scroll.
            EXPECT_LE(drawn, viewport);
            for (int i = 0; i < grid->Columns().Count(); ++i) {
                EXPECT_GE(header->sectionViewportPosition(i), 0) << i;
                EXPECT_LE(header->sectionViewportPosition(i) + header->sectionSize(i), viewport) << i;
            }
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        } else {
            // Too narrow for them: each keeps its own width and the grid scrolls.
            EXPECT_EQ(drawn, declared);
        }
        if (qEnvironmentVariableIsSet("KESTROVA_SHOTS"))
            list->grab().save(QStringLiteral("/tmp/i43-items-%1.png").arg(size.width()));
        list->close();
        QApplication::processEvents();
    }
}

// The list's e-invoice export: an item with tax codes and no sub-items gives one object row; an
// item without tax codes or a parent item is left out. Quotes, commas, backslashes and line breaks
// in a description stay inside its field; the list keeps the row the clerk stood on.
TEST_F(ItemWindowTest, TheListExportsItsTaxedItemsForTheTaxOfficesInvoiceToolSafely)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("A-1"), 0, "2", "1000");
    NewItem(QStringLiteral("B-2"), 0, "1", "500");
    NewItem(QStringLiteral("NT"), 0, "1", "500");
    NewItem(QStringLiteral("P"), 0);
    {
        auto m = Module();
        m->NewItem(0);
        TDataSet& d = m->dstItem();
        d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("P-C"));
        d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Anak"));
        d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
        d.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("P"));
        d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Amt("1"));
        d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(Amt("10"));
        m->SetCardWarehouseID(1);
        m->SaveItem();
    }
    Exec(QStringLiteral("update Item set TaxCodes = 'P', UnitPrice = 12500.5 where ItemNo in ('A-1', 'P', 'P-C')"));
    Exec(QStringLiteral("update Item set TaxCodes = 'P', UnitPrice = 7, "
                        "ItemDescription = 'Kabel \"NYM\", 2x1,5 \\ rol' || ascii_char(13) || ascii_char(10) || 'baris 2' "
                        "where ItemNo = 'B-2'"));
    // A description that ends in a backslash must not escape its own closing quote.
    Exec(QStringLiteral("update Item set ItemDescription = 'Barang A-1 \\' where ItemNo = 'A-1'"));
    if (Tr->InTransaction())
        Tr->Commit();

    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_TRUE(list->Locate(QStringLiteral("NT")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("barang.csv"));
    {
        QFile old(path); // an older file is overwritten, not added to
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("lama\nlama\nlama\nlama\nlama\nlama\n");
    }
    ASSERT_TRUE(RunGuarded([&] { list->Module()->ExportItemsForTaxInvoice(path); })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(list->SelectedItem(), QStringLiteral("NT"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral(R"("OB","KODE_OBJEK","NAMA","HARGA_SATUAN",)"),
                                  QStringLiteral(R"("OB","A-1","Barang A-1 \\","12500.5",)"),
                                  QStringLiteral(R"("OB","B-2","Kabel \"NYM\", 2x1,5 \\ rol baris 2","7",)"),
                                  QStringLiteral(R"("OB","P-C","Anak","12500.5",)"), QString()}));
    // Read as the tax office's tool reads it (quoted fields, a backslash escaping the next
    // character), every row keeps its four fields and the texts come back whole.
    const auto fields = [](const QString& row) {
        QStringList out;
        QString field;
        bool quoted = false;
        for (int i = 0; i < row.size(); ++i) {
            const QChar c = row.at(i);
            if (quoted && c == QLatin1Char('\\') && i + 1 < row.size())
                field += row.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted) {
                out << field;
                field.clear();
            } else
                field += c;
        }
        return out;
    };
    EXPECT_EQ(fields(lines[1]), (QStringList{"OB", "A-1", "Barang A-1 \\", "12500.5"}));
    EXPECT_EQ(fields(lines[2]), (QStringList{"OB", "B-2", "Kabel \"NYM\", 2x1,5 \\ rol baris 2", "7"}));
    // A write that fails part way (here: the file may not grow past 40 bytes) leaves the earlier
    // file as it was and no part of the new one.
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("lama\n");
    }
    EXPECT_FALSE(WithFileSizeLimit(40, [&] { return RunGuarded([&] { list->Module()->ExportItemsForTaxInvoice(path); }); }));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("lama\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("barang.csv")});
    // An export into a folder that is not there says so and leaves nothing behind.
    const QString missing = dir.filePath(QStringLiteral("tidak-ada/barang.csv"));
    EXPECT_FALSE(RunGuarded([&] { list->Module()->ExportItemsForTaxInvoice(missing); }));
    EXPECT_FALSE(QFileInfo::exists(missing));
    list->close();
}

// The clerk exports from the list's pop-up menu: the save dialog, titled as the command and
// offering csv files, takes the typed name (".csv" added), the file holds the taxed items and the
// list says where it went; a cancelled dialog writes nothing; a folder that is not there is
// refused with the window's language's message and the list stays as it was.
TEST_F(ItemWindowTest, TheClerkExportsTheListsTaxedItemsThroughTheSaveDialog)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("E-1"), 0, "2", "1000");
    NewItem(QStringLiteral("E-2"), 0, "1", "500");
    Exec(QStringLiteral("update Item set TaxCodes = 'P', UnitPrice = 1500 where ItemNo = 'E-1'"));
    if (Tr->InTransaction())
        Tr->Commit();

    auto* list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->resize(1024, 768);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_NE(list->popExportEFaktur, nullptr);
    EXPECT_TRUE(list->PopupMenu->actions().contains(list->popExportEFaktur));
    EXPECT_EQ(list->popExportEFaktur->text(), QStringLiteral("Ekspor e-Faktur"));
    ASSERT_NE(list->btnExportEFaktur, nullptr);
    EXPECT_TRUE(list->btnExportEFaktur->isVisible());
    EXPECT_EQ(list->btnExportEFaktur->text(), QStringLiteral("Ekspor e-Faktur"));
    // its caption is shown whole, not cut short
    EXPECT_GE(list->btnExportEFaktur->width(),
              list->btnExportEFaktur->fontMetrics().horizontalAdvance(list->btnExportEFaktur->text()));
    ASSERT_TRUE(list->Locate(QStringLiteral("E-2")));

    QTemporaryDir dir;
    // The dialog is answered as the clerk answers it: a file name typed, or Esc.
    QString typed;
    QStringList titles, filters;
    QTimer watch;
    watch.setInterval(20);
    QPointer<QFileDialog> answered;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!picker || picker == answered)
            return;
        answered = picker;
        titles << picker->windowTitle();
        filters << picker->nameFilters();
        if (typed.isEmpty()) {
            QTest::keyClick(picker, Qt::Key_Escape);
            return;
        }
        picker->setDirectory(dir.path());
        auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    watch.start();

    ScriptedDialogs dialogs;
    typed = QStringLiteral("barang");
    dialogs.Answer(mrOk);
    list->popExportEFaktur->trigger();
    const QString path = dir.filePath(QStringLiteral("barang.csv"));
    ASSERT_EQ(titles, QStringList{QStringLiteral("Ekspor e-Faktur")});
    EXPECT_EQ(filters, QStringList{QStringLiteral("File csv MS Excel (*.csv)")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Barang telah diekspor ke %1").arg(QDir::toNativeSeparators(path))});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')),
              (QStringList{QStringLiteral(R"("OB","KODE_OBJEK","NAMA","HARGA_SATUAN",)"),
                           QStringLiteral(R"("OB","E-1","Barang E-1","1500",)"), QString()}));
    file.close();
    EXPECT_EQ(list->SelectedItem(), QStringLiteral("E-2"));

    // Esc in the dialog: nothing written, nothing said.
    typed.clear();
    titles.clear();
    QFile::remove(path);
    list->btnExportEFaktur->click();
    EXPECT_EQ(titles.size(), 1);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A folder that is not there: the message in the window's language, no file, the list as it was.
    typed = dir.filePath(QStringLiteral("tidak-ada/barang.csv"));
    list->popExportEFaktur->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Tidak dapat menulis file \"%1\".").arg(typed)))
        << Errors.first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(list->SelectedItem(), QStringLiteral("E-2"));
    watch.stop();
    list->close();
}

// The quantity switch the list reads when it opens: off, the list reads no quantities and the
// zero-quantity box is out of use; the list that closes leaves the switch on for the next one.
TEST_F(ItemWindowTest, TheListShowsQuantitiesAsTheSwitchSaysAndLeavesItOnWhenItCloses)
{
    Tr->StartTransaction();
    NewItem(QStringLiteral("Q-1"), 0, "4", "1000");
    NewItem(QStringLiteral("Q-0"), 0);
    if (Tr->InTransaction())
        Tr->Commit();
    const auto setSwitch = [](bool on) {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ShowItemQty"), on);
    };
    const auto readSwitch = [] {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        return reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("ShowItemQty"), false);
    };
    setSwitch(false);
    QPointer<TfrmItems> list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_FALSE(list->Module()->IsShowQuantity());
    // No quantity read, nothing hidden for a zero one.
    EXPECT_EQ(Shown(list), (QStringList{"Q-0|Barang Persediaan|0", "Q-1|Barang Persediaan|0"}));
    EXPECT_FALSE(list->chkHideZero->isEnabled());
    list->close();
    QApplication::processEvents();
    DeleteOpenForms();
    EXPECT_TRUE(readSwitch());

    list = CreateForm<TfrmItems>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    EXPECT_TRUE(list->Module()->IsShowQuantity());
    EXPECT_EQ(Shown(list), QStringList{"Q-1|Barang Persediaan|4"});
    EXPECT_TRUE(list->chkHideZero->isEnabled());
    list->close();
}

// The card open on a new item while another user works on the chart of accounts: an account
// added is offered in the account boxes at once, each box keeping what it shows; the sales
// return account suspended meanwhile leaves its box and the item.
TEST_F(ItemWindowTest, TheAccountBoxesFollowTheChartOfAccountsAnotherUserChanges)
{
    QPointer<TfrmItem> card = ShowCard();
    ASSERT_TRUE(testsupport::ListenerReady(*card->Module()));
    QComboBox* salesReturn = card->cbAccounts[2];
    EXPECT_EQ(card->cbSalesAccount->currentData().toString(), QStringLiteral("4101"));
    EXPECT_EQ(salesReturn->currentData().toString(), QStringLiteral("4102"));
    ExecOnFile(Company.Path(), QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                                              "('4103', 'Penjualan jasa', 17, 1)"));
    EXPECT_TRUE(WaitFor([&] { return card->cbSalesAccount->findData(QStringLiteral("4103")) >= 0 &&
                                     card->cbCogsAccount->findData(QStringLiteral("4103")) >= 0; }));
    EXPECT_EQ(card->cbSalesAccount->currentData().toString(), QStringLiteral("4101"));
    EXPECT_EQ(salesReturn->currentData().toString(), QStringLiteral("4102"));
    ExecOnFile(Company.Path(), QStringLiteral("update GLAccnt set Suspended = 1 where GLAccount = '4102'"));
    EXPECT_TRUE(WaitFor([&] { return salesReturn->findData(QStringLiteral("4102")) < 0; }));
    EXPECT_EQ(salesReturn->currentData().toString(), QString());
    EXPECT_TRUE(card->Module()->dstItem().FieldByName(QStringLiteral("SALESRETGLACCNT"))->IsNull());
    EXPECT_EQ(card->cbSalesAccount->currentData().toString(), QStringLiteral("4101"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
