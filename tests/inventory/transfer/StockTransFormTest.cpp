// The item transfer window typed as a clerk types: the two warehouses picked with the keyboard,
// the item and quantity keyed into the grid, saved with Ctrl+S while the cell editor is open; a
// shortage answered and a same-warehouse choice refused; what the database holds afterwards.
// The window shows its Indonesian texts.

#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"
#include "support/ClerkKeyboard.h"
#include "support/PlayedSounds.h"
#include "support/PreviewWindow.h"
#include "support/ItemSearchClerk.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"
#include "support/Screenshot.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "ui/DocumentPreview.h"
#include "ui/NvActivitiesForm.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "report/Report.h"
#include "ui/ShowPage.h"
#include "templates/TemplatesDM.h"
#include "vcl/Messages.h"
#include "inventory/StockText.h"
#include "inventory/StockTransDM.h"
#include "inventory/StockTransForm.h"
#include "inventory/InventoryWindowParts.h"
#include "ui/SearchForms.h"
#include "vcl/DBCtrls.h"
#include "rtl/Format.h"
#include "shell/ShellText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

class StockTransFormTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', '1301', 'Mur')",
                 "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
                 "insert into WareHs (WarehouseID, Name) values (1, 'Cabang')",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
                 "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'B', 40, 0, 0, 2026, 1, 'P', "
                 "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 where USERID = 1"));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The clerk picks "Utama" as the source and "Cabang" as the destination by their first letters.
    bool PickWarehouses()
    {
        Form->cbFrom->setFocus();
        if (!ClerkKeyboard().Text(QStringLiteral("U")).Type(3000))
            return false;
        Form->cbTo->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("C")).Type(3000);
    }
    // From the item cell: the item, Tab over the description, the quantity.
    bool TypeLine(const QString& item, const QString& quantity, int key)
    {
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColItem);
        return ClerkKeyboard()
            .Text(item)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(quantity)
            .Key(key, key == Qt::Key_S ? Qt::ControlModifier : Qt::NoModifier)
            .Type(5000);
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmStockTrans> Form;
};

TEST_F(StockTransFormTest, AClerkKeysATransferAndSavesWithTheEditorOpen)
{
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblFrom"))->text(), QStringLiteral("Pindah &Dari"));
    EXPECT_EQ(Form->btnSave->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pemindahan Barang Baru"));
    const QString number = Form->edtTransferNo->text();
    EXPECT_FALSE(number.isEmpty());
    ASSERT_TRUE(PickWarehouses());
    EXPECT_EQ(Form->Module().Header().FromWHID, 0);
    EXPECT_EQ(Form->Module().Header().ToWHID, 1);
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("15"), Qt::Key_S));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pemindahan Barang ") + number);
    EXPECT_EQ(Rows(QStringLiteral("select TransferNo, FromWHID, ToWHID from WTran")),
              QStringList{number + QStringLiteral("|0|1")});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 0)")), QStringList{QStringLiteral("25")});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 1)")), QStringList{QStringLiteral("15")});
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColDescription)->text(), QStringLiteral("Mur"));
    ShotOfWindow(Form.get(), "item-transfer");
}

// The header shows the captions with their accelerators and both warehouses' addresses: the
// source's as the warehouse card holds it, the destination's as the clerk types it; both are
// stored with the transfer, and the save is sounded once.
TEST_F(StockTransFormTest, TheHeaderShowsTheAddressesAndTheSaveIsSounded)
{
    ExecCommit(QStringLiteral("update WareHs set Address1 = 'Jl. Merdeka 1', Address2 = 'Bandung' where WarehouseID = 0"));
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    const QString& wav = sounds.Wav;
    const QStringList& played = sounds.Played;

    const std::pair<const char*, const char*> captions[] = {
        {"lblTransferNo", "&No. Pemindahan"}, {"lblDate", "Tangga&l"},       {"lblFrom", "Pindah &Dari"},
        {"lblTo", "Pindah &Ke"},              {"lblFromAdd", "Alamat Asal"}, {"lblToAdd", "Alamat Tujuan"},
        {"lblDescription", "K&eterangan"}};
    for (const auto& [name, text] : captions) {
        const QLabel* label = Form->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColDescription)->text(), QStringLiteral("Keterangan Barang"));
    ASSERT_TRUE(PickWarehouses());
    auto* from = Form->findChild<QLineEdit*>(QStringLiteral("MemoFrom"));
    auto* to = Form->findChild<QLineEdit*>(QStringLiteral("MemoTo"));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(from->text(), QStringLiteral("Jl. Merdeka 1 Bandung"));
    EXPECT_EQ(to->text(), QString());
    to->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Gudang belakang")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(played.isEmpty());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select FromWHAddress, ToWHAddress from WTran")),
              QStringList{QStringLiteral("Jl. Merdeka 1 Bandung|Gudang belakang")});
    EXPECT_EQ(played, QStringList{wav});
}

// The same warehouse twice is refused in Indonesian and the box goes back; a line taking more
// than the source holds shows why and nothing is saved; a corrected quantity then saves.
TEST_F(StockTransFormTest, RefusalsShowTheirMessagesAndOnlyTheCorrectedLineIsSaved)
{
    Form->cbFrom->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("U")).Type(3000));
    Dialogs.Answer(mrOk);
    Form->cbTo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("U")).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], StockText::SAME_WAREHOUSE.Text());
    EXPECT_EQ(Form->cbTo->currentIndex(), -1);
    // A second letter typed at once would continue the box's search: the clerk pauses.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("C")).Type(3000));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("50"), Qt::Key_S));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_TRUE(Dialogs.Messages()[1].contains(QStringLiteral("'B'"))) << Dialogs.Messages()[1].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{QStringLiteral("0")});
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("40")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from WTranDet")), QStringList{QStringLiteral("40")});
}

// Closing with a typed transfer asks whether to save it: Cancel keeps the window and what was
// typed, Yes saves it. An untouched new transfer closes without asking.
TEST_F(StockTransFormTest, ClosingAskedBeforeATypedTransferIsLost)
{
    ASSERT_TRUE(PickWarehouses());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Key(Qt::Key_Tab)
                    .Text(QStringLiteral("7")).Type(5000));
    Dialogs.Answer(mrCancel);
    Form->btnClose->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{QStringLiteral("0")});
    Dialogs.Answer(mrYes);
    Form->btnClose->click();
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from WTranDet")), QStringList{QStringLiteral("7")});

    auto untouched = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    untouched->show();
    untouched->btnClose->click();
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_FALSE(untouched->isVisible());

    // No drops what was typed.
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_Tab));
    Dialogs.Answer(mrNo);
    Form->btnClose->click();
    EXPECT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_FALSE(Form->isVisible());
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from WTranDet")), QStringList{QStringLiteral("7")});
}

// The line's columns stand as "Item No.", "Item Description", "Quantity", "Unit", "Unit Price";
// Enter moves on as the clerk expects: from the item and the description one column right, from
// the quantity to the item of a new line; Tab goes from the quantity to the unit.
TEST_F(StockTransFormTest, EnterMovesAlongTheLineAndOnToANewOne)
{
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles << Form->DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{"No. Barang", "Keterangan Barang", "Kuantitas", "Satuan", "Harga Satuan"}));
    ASSERT_TRUE(PickWarehouses());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), 1);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), 2) << "the quantity";
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), 3) << "the unit";
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab).Key(Qt::Key_Return).Type(5000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{QStringLiteral("B|6")});
}

// A line begun by mistake: Esc drops the quantity being typed, Ctrl+Del asks and removes the line,
// and the transfer saves with the other line only. On the empty row there is nothing to delete.
TEST_F(StockTransFormTest, ALineBegunByMistakeIsRemovedWithCtrlDel)
{
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("6"), Qt::Key_Return));
    ASSERT_EQ(Form->DBGrid1->currentRow(), 1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Key(Qt::Key_Tab)
                    .Text(QStringLiteral("3")).Key(Qt::Key_Escape).Type(5000));
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ShellText::MSG_DELETECONFIRM.Text(), {QStringLiteral("B")}));
    EXPECT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(Form->DBGrid1->rowCount() - 1, TfrmStockTrans::ColItem);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{QStringLiteral("B|6")});
}

// The item is found through the item search opened from the grid with what was typed (Ctrl+I),
// the unit picked from the item's own units, and the line saved in that unit.
TEST_F(StockTransFormTest, TheItemComesFromTheSearchAndTheUnitFromTheItemsUnits)
{
    ExecCommit(QStringLiteral("update Item set Unit2 = 'BOX', Ratio2 = 12, Suspended = 0, Lft = 2, Rgt = 3 where ItemNo = 'B'"));
    ASSERT_TRUE(PickWarehouses());
    // The clerk looks the item up by its description and takes it with Enter.
    testsupport::ItemSearchClerk search(QStringLiteral("Mur"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Mu")).Key(Qt::Key_I, Qt::ControlModifier).Type(8000));
    search.Stop();
    EXPECT_TRUE(search.Searched);
    EXPECT_EQ(search.Started, QStringLiteral("Mu"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmStockTrans::ColQuantity));
    // Back to the unit: its pick list holds the item's units.
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColUnit);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* pick = Form->DBGrid1->findChild<QComboBox*>(QStringLiteral("cbUnitPick"));
    ASSERT_TRUE(pick);
    QStringList units;
    for (int i = 0; i < pick->count(); ++i)
        units << pick->itemText(i);
    EXPECT_EQ(units, (QStringList{"PCS", "BOX"}));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Backtab).Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, ItemUnit, UnitRatio, Quantity from WTranDet")), QStringList{"B|BOX|12|2"});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 1)")), QStringList{"24"});
}

namespace {

// What a prepared report prints, one text a line.
QStringList PrintedTexts(TfrxReport& r)
{
    QStringList texts;
    for (int i = 0; i < r.PreparedPages().Count(); ++i)
        for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
            if (!item.Text.isEmpty())
                texts << item.Text;
    return texts;
}

} // namespace

// A serial-numbered item: the line's serial-number cell shows its picture, Ctrl+O on it opens the
// serial-number entry, where the clerk keys two numbers of the source warehouse; the transfer
// saves with them and they stand in the destination afterwards.
TEST_F(StockTransFormTest, TheSerialNumberColumnOpensTheLinesNumbers)
{
    for (const char* s : {
             "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN) values "
             "('S', 0, 'PCS', '1301', 'Mesin', 1, 1)",
             "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
             "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'S', 3, 0, 0, 2026, 1, 'P', "
             "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
             "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-1, 'SN-1', 1, 'S')",
             "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-2, 'SN-2', 1, 'S')",
             "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-3, 'SN-3', 1, 'S')",
             "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -1, 1, 1)",
             "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -2, 1, 1)",
             "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -3, 1, 1)"})
        ExecCommit(QString::fromLatin1(s));
    ExecCommit(QStringLiteral("update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColSN)->text(), QStringLiteral(" Seri "));
    // The dialog works on the program's company connection as the signed-in clerk.
    struct Connection {
        TdmDatabase Dm;
        explicit Connection(TIBDatabase* db)
        {
            Dm.NvDatabase()->Firebird()->AdoptDatabase(db);
            SetDatabaseDM(&Dm);
            SetCurrentUserID(1);
        }
        ~Connection()
        {
            Dm.NvDatabase()->Firebird()->DetachDatabase();
            SetDatabaseDM(nullptr);
        }
    } connection(Db.get());
    QStringList keyed;
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Return).Text(QStringLiteral("SN-3"))
                        .Key(Qt::Key_Return).Type(5000));
        keyed << f.windowTitle();
        f.btnOK->click();
        return f.ModalResult();
    });
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("S"), QStringLiteral("2"), Qt::Key_Tab));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    const QTableWidgetItem* cell = Form->DBGrid1->item(0, TfrmStockTrans::ColSN);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->icon().isNull());
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColSN);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(8000));
    SetSerialNumberEntryHook({});
    ASSERT_EQ(keyed.size(), 1);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select A.SerialNumber from SNHistory H join SerialNumbers A on A.SNID = H.SNID join WTranDet D "
                                  "on D.ItemHistID = H.ItemHistID order by 1")),
              (QStringList{"SN-1", "SN-3"}));
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'S', 1)")), QStringList{"2"});
}

// "<New Warehouse>" in the destination list: refused until a source is chosen (and said with the
// source's caption), refused without the right to create warehouses, and otherwise the card
// opens; the warehouse it saves becomes the destination and the transfer saves with it.
TEST_F(StockTransFormTest, ANewWarehouseFromTheDestinationListBecomesTheDestination)
{
    QStringList pages;
    TParamData asked;
    Form->OpenPage = [&](const QString& page, const QString&, const TParamData& params) {
        pages << page;
        asked = params;
    };
    const int entry = Form->cbTo->findData(TfrmStockTrans::NewWarehouseEntry);
    ASSERT_GE(entry, 0);
    // The entry reads "<New Warehouse>" (in Indonesian) only while the list is dropped down.
    EXPECT_TRUE(Form->cbTo->itemText(entry).isEmpty());
    const QString newText = QStringLiteral("<Gudang Baru>");
    // The clerk drops the destination list down (Alt+Down), goes to its last entry and takes it.
    QString dropped;
    const auto chooseNew = [&] {
        Form->cbTo->setFocus();
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Down, Qt::AltModifier).Type(3000));
        dropped = Form->cbTo->itemText(entry);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Key(Qt::Key_Return).Type(3000));
        EXPECT_TRUE(Form->cbTo->itemText(entry).isEmpty());
    };

    Dialogs.Answer(mrOk);
    chooseNew();
    EXPECT_EQ(dropped, newText);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Pindah Dari")}));
    EXPECT_EQ(QApplication::focusWidget(), Form->cbFrom);
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(Form->cbTo->currentIndex(), -1);

    Form->cbFrom->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("U")).Type(3000));
    Dialogs.Answer(mrOk);
    chooseNew();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], ProjectResourceString::strMsg.Text());
    EXPECT_TRUE(pages.isEmpty());

    ExecCommit(QStringLiteral("update USERS set WAREHOUSEC = 1 where USERID = 1"));
    // Walking the closed list with the arrow keys onto the empty entry opens nothing.
    Form->cbTo->setFocus();
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Type(3000));
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    chooseNew();
    ASSERT_EQ(pages, QStringList{"TShowPage_Warehouse"});
    EXPECT_EQ(asked.CallerMessage, 2054);
    // The card saves the warehouse and answers with its id.
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (7, 'Gudang Baru')"));
    ASSERT_TRUE(PostMessage(asked.CallerHandle, 2054, 0, 7));
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(Form->Module().Header().ToWHID, 7);
    EXPECT_EQ(Form->cbTo->currentText(), QStringLiteral("Gudang Baru"));
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("4"), Qt::Key_S));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select FromWHID, ToWHID from WTran")), QStringList{"0|7"});
}

// "New Item" (Ctrl+E) on an empty line opens the item card; the item it saves goes into the line
// and the quantity is next.
TEST_F(StockTransFormTest, NewItemPutsTheItemTheCardSavedIntoTheLine)
{
    ExecCommit(QStringLiteral("update USERS set ITEMC = 1 where USERID = 1"));
    QStringList pages;
    TParamData asked;
    QString idText;
    Form->OpenPage = [&](const QString& page, const QString& id, const TParamData& params) {
        pages << page;
        idText = id;
        asked = params;
    };
    ASSERT_TRUE(PickWarehouses());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_E, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(pages, QStringList{"TShowPage_Item"});
    EXPECT_EQ(idText, QStringLiteral(" "));
    EXPECT_EQ(asked.CallerMessage, 1030);
    ASSERT_TRUE(asked.ResultBuffer);
    // The card saves item N (with stock in the source) and answers.
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values "
                              "('N', 0, 'PCS', '1301', 'Paku')"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                              "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (905, 'N', 9, "
                              "0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"));
    *static_cast<QString*>(asked.ResultBuffer) = QStringLiteral("N");
    ASSERT_TRUE(PostMessage(asked.CallerHandle, 1030, 0, 0));
    QTest::qWait(50);
    QApplication::processEvents();
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("N"));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmStockTrans::ColQuantity));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{"N|3"});
}

// Preview saves and commits the transfer first and prints it through the company's default
// transfer template (its number, the line); the preview saves its pages as PDF. A transfer whose
// save is refused prints nothing.
TEST_F(StockTransFormTest, PreviewSavesTheTransferAndPrintsItThroughItsTemplate)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_GT(Form->Module().Header().TemplateID, 0);
    EXPECT_GT(Form->cboTemplate->currentIndex(), 0);
    QStringList printed;
    int prints = 0;
    bool toPreview = false;
    SetInventoryPrintHook([&](TfrxReport& r, bool preview) {
        ++prints;
        toPreview = preview;
        printed = PrintedTexts(r);
    });
    ASSERT_TRUE(PickWarehouses());
    // More than the source holds: the save is refused and nothing is printed.
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("50"), Qt::Key_Tab));
    Dialogs.Answer(mrOk);
    Form->btnPreview->click();
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{"0"});
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12")).Key(Qt::Key_Tab).Type(5000));
    Form->btnPreview->click();
    SetInventoryPrintHook({});
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(toPreview);
    const QString number = Rows(QStringLiteral("select TransferNo from WTran")).value(0);
    ASSERT_FALSE(number.isEmpty());
    EXPECT_TRUE(printed.join(u'\n').contains(number)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("B"))) << printed.join(u'|').toStdString();
    EXPECT_FALSE(Form->Module().IsModified());
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    ShotOfWindow(preview, "item-transfer-preview");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("transfer.pdf"));
    ASSERT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    preview->close();
    ShotOfWindow(Form.get(), "item-transfer-with-template");
}

// The number box as a clerk types into it: at most 30 characters, a full box takes a digit,
// letter, "-" or "/" by replacing the character after the caret (other characters and a caret
// at the end are refused), a quote is never typed, and Esc gives back the number the box held
// when it was entered; the number saved is the one shown.
TEST_F(StockTransFormTest, TheNumberBoxKeepsThirtyCharactersReplacesWhenFullAndEscGivesBackTheNumber)
{
    const QString proposed = Form->edtTransferNo->text();
    ASSERT_FALSE(proposed.isEmpty());
    Form->edtTransferNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->edtTransferNo->hasFocus(); }, 3000));
    Form->edtTransferNo->selectAll();
    const QString full = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    ASSERT_TRUE(ClerkKeyboard().Text(full + QStringLiteral("4")).Type(3000));
    EXPECT_EQ(Form->edtTransferNo->text(), full);
    // Full, caret at the start: each of these replaces the next character.
    Form->edtTransferNo->setCursorPosition(0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x-/9")).Type(3000));
    EXPECT_EQ(Form->edtTransferNo->text(), QStringLiteral("x-/9EFGHIJKLMNOPQRSTUVWXYZ0123"));
    EXPECT_EQ(Form->edtTransferNo->cursorPosition(), 4);
    // A space or a dot is no number character: refused in a full box; a quote is never typed.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral(" .'")).Type(3000));
    EXPECT_EQ(Form->edtTransferNo->text(), QStringLiteral("x-/9EFGHIJKLMNOPQRSTUVWXYZ0123"));
    Form->edtTransferNo->setCursorPosition(2);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backspace).Text(QStringLiteral("'Q")).Type(3000));
    EXPECT_EQ(Form->edtTransferNo->text(), QStringLiteral("xQ/9EFGHIJKLMNOPQRSTUVWXYZ0123"));
    // Esc: the number the box held when entered; the window stays open.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));
    EXPECT_EQ(Form->edtTransferNo->text(), proposed);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // Typed again and saved: the database holds the 30 characters shown.
    Form->edtTransferNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(full).Type(3000));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("2"), Qt::Key_S));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select TransferNo from WTran")), QStringList{full});
}

// A transfer saved with Ctrl+S stays on the screen; the clerk changes its quantity and saves
// again: the change is saved (the window's work had been committed with the first save).
TEST_F(StockTransFormTest, ATransferSavedAndChangedAgainIsSavedAgain)
{
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    ASSERT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{"B|5"});
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsModified());
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{"B|7"});
}

// Preview of a transfer saved with Ctrl+S just before (its work committed, not restarted). A
// newly typed number that is refused fails the save: the refusal is said once, nothing is
// printed (not the transfer as saved before) and the number stays as typed; corrected, the
// transfer is saved under it and printed.
TEST_F(StockTransFormTest, PreviewAfterASaveRefusesANumberOnceAndPrintsTheCorrectedOne)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    ASSERT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QStringList saved = Rows(QStringLiteral("select TransferNo from WTran"));
    ASSERT_EQ(saved.size(), 1);
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    // A quote cannot be typed, but it comes in with a pasted number.
    QApplication::clipboard()->setText(QStringLiteral("T'9"));
    Form->edtTransferNo->setFocus();
    Form->edtTransferNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Form->edtTransferNo->text(), QStringLiteral("T'9"));
    Dialogs.Answer(mrOk);
    Form->btnPreview->click();
    SetInventoryPrintHook({});
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->edtTransferNo->text(), QStringLiteral("T'9"));
    EXPECT_EQ(Rows(QStringLiteral("select TransferNo from WTran")), saved);

    QStringList printed;
    SetInventoryPrintHook([&](TfrxReport& r, bool) {
        ++prints;
        printed = PrintedTexts(r);
    });
    Form->edtTransferNo->setFocus();
    Form->edtTransferNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("T-9")).Type(3000));
    Form->btnPreview->click();
    SetInventoryPrintHook({});
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select TransferNo from WTran")), QStringList{"T-9"});
    EXPECT_TRUE(printed.join(u'\n').contains(QStringLiteral("T-9"))) << printed.join(u'|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            w->close();
}

// A template that hides the serial-number column: the window follows the template (the column
// hidden, the titles the template's), and the numbers stay reachable through "Serial No.".
TEST_F(StockTransFormTest, ATemplateHidingTheSerialNumberColumnLeavesSerialNoReachable)
{
    for (const char* s : {
             "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN) values "
             "('S', 0, 'PCS', '1301', 'Mesin', 1, 1)",
             "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
             "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'S', 1, 0, 0, 2026, 1, 'P', "
             "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
             "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-1, 'SN-1', 1, 'S')",
             "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -1, 1, 1)",
             "update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"})
        ExecCommit(QString::fromLatin1(s));
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update TemplDet set Screen = 0 where Section = 2 and Seq = 20"));
    ExecCommit(QStringLiteral("update TemplDet set DefaultCaption = 'Kode' where Section = 2 and Seq = 0"));
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_GT(Form->Module().Header().TemplateID, 0);
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColSN));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColItem)->text(), QStringLiteral("Kode"));
    // No template: the window's own layout.
    const int chosen = Form->cboTemplate->currentIndex();
    Form->cboTemplate->setCurrentIndex(0);
    Form->cboTemplate->activated(0);
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColSN));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColItem)->text(), QStringLiteral("No. Barang"));
    Form->cboTemplate->setCurrentIndex(chosen);
    Form->cboTemplate->activated(chosen);
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColSN));

    struct Connection {
        TdmDatabase Dm;
        explicit Connection(TIBDatabase* db)
        {
            Dm.NvDatabase()->Firebird()->AdoptDatabase(db);
            SetDatabaseDM(&Dm);
            SetCurrentUserID(1);
        }
        ~Connection()
        {
            Dm.NvDatabase()->Firebird()->DetachDatabase();
            SetDatabaseDM(nullptr);
        }
    } connection(Db.get());
    int opened = 0;
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        ++opened;
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Return).Type(5000));
        f.btnOK->click();
        return f.ModalResult();
    });
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("S"), QStringLiteral("1"), Qt::Key_Tab));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(8000));
    SetSerialNumberEntryHook({});
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory H join WTranDet D on D.ItemHistID = H.ItemHistID")),
              QStringList{"1"});
}

// The template names the header's captions and whether each part shows: the number's caption
// (its accelerator taking the focus to the box), the date hidden with its box, the
// description's caption; no template gives the window's own header back.
TEST_F(StockTransFormTest, TheTemplateCaptionsAndHidesTheHeaderParts)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update TemplDet set DefaultCaption = 'No. &Mutasi' where Section = 0 and Seq = 1"));
    ExecCommit(QStringLiteral("update TemplDet set Screen = 0 where Section = 0 and Seq = 2"));
    ExecCommit(QStringLiteral("update TemplDet set DefaultCaption = 'Catatan', Screen = 1 where Section = 3 and Seq = 0"));
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from TemplDet d join Template t on t.TemplateID = d.TemplateID "
                                  "where t.TemplateType = 8 and d.Section = 3 and d.Seq = 0")),
              QStringList{"1"});
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_GT(Form->Module().Header().TemplateID, 0);
    auto* number = Form->findChild<QLabel*>(QStringLiteral("lblTransferNo"));
    auto* date = Form->findChild<QLabel*>(QStringLiteral("lblDate"));
    auto* description = Form->findChild<QLabel*>(QStringLiteral("lblDescription"));
    ASSERT_TRUE(number && date && description);
    EXPECT_EQ(number->text(), QStringLiteral("No. &Mutasi"));
    EXPECT_FALSE(date->isVisible());
    EXPECT_FALSE(Form->edtDate->isVisible());
    EXPECT_EQ(description->text(), QStringLiteral("Catatan"));
    EXPECT_TRUE(Form->edtDescription->isVisible());
    EXPECT_TRUE(Form->cbFrom->isVisible());
    // Alt+M goes to the number box.
    Form->cbTo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_M, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(Form->edtTransferNo->hasFocus());
    ShotOfWindow(Form.get(), "item-transfer-template-header");

    // No template: the window's own captions, every part shown.
    const int chosen = Form->cboTemplate->currentIndex();
    Form->cboTemplate->setCurrentIndex(0);
    Form->cboTemplate->activated(0);
    EXPECT_EQ(number->text(), QStringLiteral("&No. Pemindahan"));
    EXPECT_TRUE(date->isVisible());
    EXPECT_TRUE(Form->edtDate->isVisible());
    EXPECT_NE(description->text(), QStringLiteral("Catatan"));
    Form->cboTemplate->setCurrentIndex(chosen);
    Form->cboTemplate->activated(chosen);
    EXPECT_FALSE(Form->edtDate->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The unit price column takes the item's price and a price the clerk types; the control
// quantity column shows only where the company keeps one, and then takes what is typed. Both
// are saved with the line.
TEST_F(StockTransFormTest, TheUnitPriceAndTheControlQuantityAreKeyedAndSaved)
{
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColQtyControl));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColUnitPrice));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColUnitPrice)->text(), QStringLiteral("Harga Satuan"));
    ExecCommit(QStringLiteral("update Item set UnitPrice = 1500 where ItemNo = 'B'"));
    // Control quantity kept (the 22nd preference switch).
    QString flags(24, QLatin1Char('0'));
    flags[21] = QLatin1Char('1');
    ExecCommit(QStringLiteral("update Company set Reserved1 = '%1'").arg(flags));
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmStockTrans::ColQtyControl));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColQtyControl)->text(), QStringLiteral("Kuantitas Kendali"));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("4"), Qt::Key_Tab));
    // Past the unit, to the price.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColUnitPrice)->text(), FormatFloat(QStringLiteral("#,##0.####"), 1500.0));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmStockTrans::ColUnitPrice));
    // Without a template the ten custom-value columns stand between the price and the control
    // quantity: the clerk tabs over them.
    ClerkKeyboard keys;
    keys.Text(QStringLiteral("1750"));
    for (int i = 0; i < 11; ++i)
        keys.Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Text(QStringLiteral("3")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColUnitPrice)->text(), FormatFloat(QStringLiteral("#,##0.####"), 1750.0));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColQtyControl)->text(), QStringLiteral("3"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity, UnitPrice, QtyControl from WTranDet")),
              QStringList{"B|4|1750|3"});
}

// The item's custom values come into the line with the item; the clerk types one and picks
// another from the values in use ("Resv" columns, double click); they are saved with the line
// and shown again when the transfer is opened. A value longer than a line stores is refused.
TEST_F(StockTransFormTest, TheCustomValuesComeFromTheItemAndArePickedFromTheValuesInUse)
{
    ExecCommit(QStringLiteral("update Item set Reserved1 = 'Merah', Reserved3 = 'L' where ItemNo = 'B'"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, Reserved1, "
                              "Reserved2) values ('C', 0, 'PCS', '1301', 'Baut', 'Biru', 'Kayu')"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, Reserved1) "
                              "values ('D', 0, 'PCS', '1301', 'Paku', 'Hijau')"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmStockTrans::ColResv1)->text(), QStringLiteral("Cad 1"));
    EXPECT_EQ(Form->lblTitle->text(), QStringLiteral("PEMINDAHAN BARANG"));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("4"), Qt::Key_Tab));
    ASSERT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1)->text(), QStringLiteral("Merah"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1 + 2)->text(), QStringLiteral("L"));
    // The second value is typed.
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColResv1 + 1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Besi")).Key(Qt::Key_Tab).Type(5000));
    // The first is picked: the search lists the values in use, on the one the line holds; the
    // clerk narrows it to "Bi" and takes "Biru".
    QStringList listed;
    QString started;
    int hooked = 0;
    SetSearchFormShowHook([&](TNvSearchForm* f) {
        ++hooked;
        QMetaObject::invokeMethod(f, [&, f] {
            auto* search = qobject_cast<TfrmItemReservedSearch*>(f);
            if (!search)
                return;
            started = search->GetValue();
            search->Query.First();
            while (!search->Query.Eof()) {
                listed << search->GetValue();
                search->Query.Next();
            }
            search->Query.First();
            QTest::keyClicks(search->editName, QStringLiteral("bi"));
            QTest::keyClick(search->editName, Qt::Key_Return);
        }, Qt::QueuedConnection);
    });
    Form->DBGrid1->scrollToItem(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1));
    // The clerk double-clicks the cell, answers the search and saves with Ctrl+S.
    const QPoint at = Form->DBGrid1->visualItemRect(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1)).center();
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        QTest::mouseClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                        QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                    })
                    .Key(Qt::Key_Escape)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(8000));
    EXPECT_EQ(hooked, 1);
    SetSearchFormShowHook(nullptr);
    EXPECT_EQ(started, QStringLiteral("Merah"));
    EXPECT_EQ(listed, (QStringList{"Biru", "Hijau", "Merah"}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1)->text(), QStringLiteral("Biru"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemReserved1, ItemReserved2, ItemReserved3, coalesce(ItemReserved4, '-') from WTranDet")),
              QStringList{"Biru|Besi|L|-"});
    // Opened again, the line shows them.
    const int id = Form->Module().Header().TransferID;
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, id);
    Form->show();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColResv1 + 1)->text(), QStringLiteral("Besi"));
    // A line holds 80 characters of a custom value.
    EXPECT_THROW(Form->Module().SetLineReserved(0, 4, QString(81, QLatin1Char('x'))), std::exception);
    EXPECT_NO_THROW(Form->Module().SetLineReserved(0, 4, QString(80, QLatin1Char('x'))));
}

// The server refuses the commit of the transfer the clerk typed: Ctrl+S with the editor open
// tells the error in a message box and the window stays with the transfer as typed, nothing of it
// stored. Refused again after the clerk keyed another quantity, then Ctrl+S moves the stock once,
// under the number the window showed, with the quantity last keyed.
TEST_F(StockTransFormTest, ATransferWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    const QString number = Form->edtTransferNo->text();
    ASSERT_TRUE(PickWarehouses());
    const auto nothingStored = [&] {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTranDet")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 0)")), QStringList{QStringLiteral("40")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 9")), QStringList{QStringLiteral("0")});
    };
    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("15"), Qt::Key_S));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->edtTransferNo->text(), number);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pemindahan Barang Baru"));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).Quantity, Currency(15));
    nothingStored();

    // The mark stays with the transaction the refused commit left running.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->Module().Line(0).Quantity, Currency(12));
    nothingStored();

    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), false);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pemindahan Barang ") + number);
    EXPECT_EQ(Rows(QStringLiteral("select TransferNo, FromWHID, ToWHID from WTran")), QStringList{number + QStringLiteral("|0|1")});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{QStringLiteral("B|12")});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 0)")), QStringList{QStringLiteral("28")});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 1)")), QStringList{QStringLiteral("12")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 9")), QStringList{QStringLiteral("1")});
}

// The clerk keeps a saved transfer on the screen while another clerk removes its first line and
// commits. The quantity the clerk then types into that line changes nothing in its stead: the
// clerk is told the transfer was read again, the window shows it as it now is, and Ctrl+S stores
// what it shows.
TEST_F(StockTransFormTest, ALineAnotherClerkRemovedIsNotChangedInItsStead)
{
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Key(Qt::Key_Tab)
                    .Text(QStringLiteral("3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Rows(QStringLiteral("select Seq, ItemNo, Quantity from WTranDet order by Seq")), (QStringList{"1|B|5", "2|B|3"}));
    {
        TdmStockTrans other(nullptr, 1, Form->Module().Header().TransferID, nullptr, Db.get());
        other.ConnectDatabase();
        other.DeleteLine(0);
        other.SaveAndCommit();
    }
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_Tab).Type(5000));
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColQuantity)->text(), QStringLiteral("3"));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select Seq, ItemNo, Quantity from WTranDet order by Seq")), QStringList{"2|B|3"});
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', 1)")), QStringList{QStringLiteral("3")});
}

// A description pasted longer than the transfer keeps (2000 characters) is cut to what it keeps;
// the transfer saves with it.
TEST_F(StockTransFormTest, APastedDescriptionLongerThanTheTransferKeepsIsCut)
{
    const QString pasted = QString(2100, QLatin1Char('x'));
    QApplication::clipboard()->setText(pasted);
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->edtDescription->text().size(), 2000);
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select char_length(Description) from WTran")), QStringList{QStringLiteral("2000")});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet")), QStringList{QStringLiteral("B|5")});
}

// The clerk keys an item into the empty line of a saved transfer after another clerk added a
// line to it and committed: the clerk is told the transfer was read again, the item goes to a
// line of its own, the other clerk's line stays.
TEST_F(StockTransFormTest, AnItemKeyedAfterAnotherClerkAddedALineGetsALineOfItsOwn)
{
    for (const char* s : {"insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('C', 0, "
                          "'PCS', '1301', 'Paku')",
                          "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                          "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'C', 10, "
                          "0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
        ExecCommit(QString::fromLatin1(s));
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    ASSERT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet order by Seq")), QStringList{"B|5"});
    {
        TdmStockTrans other(nullptr, 1, Form->Module().Header().TransferID, nullptr, Db.get());
        other.ConnectDatabase();
        const int i = other.AppendLine();
        other.SetLineItemNo(i, QStringLiteral("B"));
        other.SetLineQuantity(i, Currency(3));
        other.PostLine(i);
        other.SaveAndCommit();
    }
    ASSERT_EQ(Form->DBGrid1->rowCount(), 2);
    Dialogs.Answer(mrOk);
    SetGridCellText(Form->DBGrid1, 1, TfrmStockTrans::ColItem, QStringLiteral("C"));
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
    ASSERT_EQ(Form->Module().LineCount(), 3);
    EXPECT_EQ(Form->Module().Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->Module().Line(1).Quantity, Currency(3));
    EXPECT_EQ(Form->Module().Line(2).ItemNo, QStringLiteral("C"));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 4);
    EXPECT_EQ(Form->DBGrid1->item(2, TfrmStockTrans::ColItem)->text(), QStringLiteral("C"));
    SetGridCellText(Form->DBGrid1, 2, TfrmStockTrans::ColQuantity, QStringLiteral("2"));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from WTranDet order by Seq")), (QStringList{"B|5", "B|3", "C|2"}));
}

// A stored transfer on the screen while another user renames its item: the clerk's next key in
// the grid is met by the items' notice, the transfer is shown again with the item's new
// description and the key dropped; keyed again, the change is saved.
TEST_F(StockTransFormTest, AnItemChangedByAnotherUserIsToldAtTheClerksNextKey)
{
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(TypeLine(QStringLiteral("B"), QStringLiteral("5"), Qt::Key_S));
    const int id = Form->Module().Header().TransferID;
    ASSERT_EQ(Rows(QStringLiteral("select Quantity from WTranDet where TransferID = %1").arg(id)), QStringList{"5"});
    Form.reset();
    Form = std::make_unique<TfrmStockTrans>(nullptr, Db.get(), 1, id);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur baja' where ItemNo = 'B'"));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().LinesChangedByOther(); }));
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(3000));
    ASSERT_TRUE(WaitFor([&] { return Form->DBGrid1->item(0, TfrmStockTrans::ColDescription)->text() == QStringLiteral("Mur baja"); }));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(),
                                            {ProjectResourceString::STR_ITEMS.Text()}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmStockTrans::ColQuantity)->text(), QStringLiteral("5"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmStockTrans::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from WTranDet where TransferID = %1").arg(id)), QStringList{"3"});
}

// A warehouse another user adds while the window is open is offered in both boxes at once, each
// keeping the warehouse it shows.
TEST_F(StockTransFormTest, AWarehouseAnotherUserAddsIsOfferedWhileTheWindowIsOpen)
{
    ASSERT_TRUE(PickWarehouses());
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("insert into WareHs (WarehouseID, Name) values (5, 'Gudang Barat')"));
    EXPECT_TRUE(WaitFor([&] { return Form->cbFrom->findData(5) >= 0 && Form->cbTo->findData(5) >= 0; }));
    EXPECT_EQ(Form->cbFrom->currentText(), QStringLiteral("Utama"));
    EXPECT_EQ(Form->cbTo->currentText(), QStringLiteral("Cabang"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}
