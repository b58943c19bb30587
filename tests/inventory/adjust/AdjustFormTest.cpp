// The inventory adjustment window typed as a clerk types: the account, the item and the new
// quantity keyed into the shown window, moving with Tab, saved with Ctrl+S while the cell
// editor is still open; a refused line keeps its message and the cursor; what the database
// holds afterwards. The window shows its Indonesian texts.

#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "rtl/Format.h"
#include "inventory/AdjustForm.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "ui/SearchForms.h"
#include "vcl/Messages.h"
#include "support/ScopedPreferences.h"
#include "support/WarehouseSearchClerk.h"
#include "shell/ShellText.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include "inventory/adjust/AdjustWindowFixture.h"

using namespace testsupport;

class AdjustFormTest : public AdjustWindowTest {};


TEST_F(AdjustFormTest, AClerkKeysALineAndSavesWithTheEditorOpen)
{
    EXPECT_EQ(Form->lblAccNo->text(), QStringLiteral("Akun Penyesuaian"));
    EXPECT_EQ(Form->btnSaveClose->text(), QStringLiteral("Simpan && Tutup"));
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    // Item, Tab over description, unit and current quantity, then the new quantity.
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("77"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("77")});
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by GLAccount")),
              (QStringList{QStringLiteral("1301|-3000"), QStringLiteral("5101|3000")}));
    EXPECT_EQ(Form->DBGrid1->item(0, ColQtyDiff)->text(), QStringLiteral("(3)"));
}

TEST_F(AdjustFormTest, ALineTakingMoreThanTheStockShowsWhyAndStaysOpen)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeItemAndDifference(QStringLiteral("A"), QStringLiteral("-90")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages()[0].contains(QStringLiteral("80"))) << Dialogs.Messages()[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItAdjDet")), QStringList{QStringLiteral("0")});
}

TEST_F(AdjustFormTest, TheGridTitlesAreIndonesian)
{
    QStringList titles;
    for (const TAdjustColumn c : {TAdjustColumn::ItemNo, TAdjustColumn::ItemDescription, TAdjustColumn::ItemUnit,
                                  TAdjustColumn::CurrentQtyRatio, TAdjustColumn::NewQty, TAdjustColumn::QtyDifferentRatio,
                                  TAdjustColumn::CurrentValue, TAdjustColumn::NewValue, TAdjustColumn::ValueDifference,
                                  TAdjustColumn::WHName, TAdjustColumn::DeptNo, TAdjustColumn::ProjectNo})
        titles << Form->DBGrid1->horizontalHeaderItem(TfrmAdjust::col(c))->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Barang"), QStringLiteral("Keterangan Barang"), QStringLiteral("Satuan"),
                                   QStringLiteral("Kts Saat Ini"), QStringLiteral("Kts Baru"), QStringLiteral("Selisih Kts"),
                                   QStringLiteral("Nilai Saat Ini"), QStringLiteral("Nilai Baru"), QStringLiteral("Selisih Nilai"),
                                   QStringLiteral("Gudang"), QStringLiteral("Departemen"), QStringLiteral("Proyek")}));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Persediaan Baru"));
}

// Letters typed into a quantity are refused with the text named, and the line keeps what it
// had; a negative typed as the grid shows it, in brackets, is taken as negative. An unknown
// item number opens the item search started with what was typed (the workstation's automatic
// search is on in a new installation); Esc there leaves the line empty and nothing is stored.
TEST_F(AdjustFormTest, HostileTextInTheQuantityAndAnUnknownItemAreRefused)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    QString searchedWith;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("ZZ"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible())
                                searchedWith = s->editFindItemNo->text() + s->editFindItemDescription->text();
                    })
                    .Key(Qt::Key_Escape)
                    .Type(5000));
    EXPECT_TRUE(searchedWith.contains(QStringLiteral("ZZ"))) << searchedWith.toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, ColItem)->text(), QString());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, ColItem);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("abc"))
                    .Key(Qt::Key_Tab)
                    .Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QStringLiteral("'abc'")}));
    EXPECT_EQ(Form->DBGrid1->item(0, ColNewQty)->text(), QStringLiteral("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItAdjDet")), QStringList{QStringLiteral("0")});
    Form->DBGrid1->setCurrentCell(0, ColQtyDiff);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("(5)"))
                    .Key(Qt::Key_Return)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("75")});
}

// An unknown account typed over the one standing there is refused, and Ctrl+S then saves
// nothing under the account the window no longer shows.
TEST_F(AdjustFormTest, AnUnknownAccountIsRefusedAndNothingIsSavedUnderAnother)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("77"))
                    .Key(Qt::Key_Return)
                    .Type(5000));
    Form->editAccntNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("99")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_GE(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {QStringLiteral("510199")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("0")});
}

// A refused line: the clerk answers the message, presses Esc in the cell he was sent back to,
// types a quantity the stock allows and saves with Ctrl+S from the open editor. Only that is
// posted.
TEST_F(AdjustFormTest, AfterARefusedLineEscAndANewQuantitySaveOnlyWhatIsShown)
{
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeItemAndDifference(QStringLiteral("A"), QStringLiteral("-90")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    QTest::qWait(50);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Escape)
                    .Key(Qt::Key_Right)
                    .Text(QStringLiteral("-5"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("75")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItAdjDet")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Form->DBGrid1->item(0, ColQtyDiff)->text(), QStringLiteral("(5)"));
}

// The clerk keys a line with its department and project: an unknown department is refused by
// its number in Indonesian and the line stays; the right ones are stored with the line.
TEST_F(AdjustFormTest, AClerkKeysTheDepartmentAndProjectOfALine)
{
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (4, 'GDG', 'Gudang')"));
    ExecCommit(QStringLiteral("insert into Project (ProjectID, ProjectNo, ProjectName, TypeOfProject) values (6, 'PRJ-1', 'Ruko', 0)"));
    UseDepartmentsAndProjects();
    const QStringList titles{Form->DBGrid1->horizontalHeaderItem(ColDept)->text(),
                             Form->DBGrid1->horizontalHeaderItem(ColProject)->text()};
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Departemen"), QStringLiteral("Proyek")}));
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    Dialogs.Answer(mrOk);
    // Item, Tab to the new quantity, the quantity, Tab over the differences and values (the
    // warehouse column is hidden in a company of one warehouse), a wrong department, Tab.
    ClerkKeyboard keys;
    ASSERT_TRUE(Tabs(Tabs(keys.Text(QStringLiteral("A")), 4).Text(QStringLiteral("77")), 5)
                    .Text(QStringLiteral("XX"))
                    .Key(Qt::Key_Tab)
                    .Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("XX")}));
    EXPECT_EQ(Form->DBGrid1->item(0, ColDept)->text(), QString());
    // The clerk goes back, types the right department, Tab, the project and saves.
    Form->DBGrid1->setCurrentCell(0, ColDept);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("GDG"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("PRJ-1"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference, DeptID, ProjectID from ItAdjDet")),
              QStringList{QStringLiteral("A|-3|4|6")});
    EXPECT_EQ(Form->DBGrid1->item(0, ColDept)->text(), QStringLiteral("GDG"));
    EXPECT_EQ(Form->DBGrid1->item(0, ColProject)->text(), QStringLiteral("PRJ-1"));
}

// A company that keeps several warehouses: the window shows the document's warehouse; the clerk
// picks it with the arrow key, keys a line and saves: the document and its line are stored in
// that warehouse, and so is the stock.
TEST_F(AdjustFormTest, TheClerkPicksTheDocumentsWarehouse)
{
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (1, 'Utara')"));
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    GetPreferenceData()->MultiWarehouse = true;
    Form.reset();
    Form = std::make_unique<TfrmAdjust>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_TRUE(Form->cboWarehouse->isVisible());
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblWarehouse"))->text(), QStringLiteral("Gu&dang"));
    Form->cboWarehouse->setFocus();
    // The empty choice first, then the warehouses by name: Utama, Utara.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(Form->cboWarehouse->currentText(), QStringLiteral("Utara"));
    EXPECT_EQ(Form->Module().Header().WarehouseID, 1);
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("2"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select a.WarehouseID, d.WarehouseID, d.QtyDifference from ItemAdj a join ItAdjDet d on "
                                  "d.ItemAdjID = a.ItemAdjID")),
              QStringList{QStringLiteral("1|1|2")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where WarehouseID = 1")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Form->DBGrid1->item(0, ColWarehouse)->text(), QStringLiteral("Utara"));
}

// Another clerk holds the item (posted, not committed) while this clerk saves with Ctrl+S from the
// open department editor: the save fails half-way, the database holds nothing of the document,
// the window still shows the typed line with its department and project, and one Ctrl+S after
// the other clerk is done stores the document once.
TEST_F(AdjustFormTest, ASaveMeetingAHeldItemKeepsTheTypedDocumentAndTheNextSaveStoresItOnce)
{
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (4, 'GDG', 'Gudang')"));
    ExecCommit(QStringLiteral("insert into Project (ProjectID, ProjectNo, ProjectName, TypeOfProject) values (6, 'PRJ-1', 'Ruko', 0)"));
    UseDepartmentsAndProjects();
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ClerkKeyboard keys;
    ASSERT_TRUE(Tabs(Tabs(keys.Text(QStringLiteral("A")), 4).Text(QStringLiteral("77")), 6)
                    .Text(QStringLiteral("PRJ-1"))
                    .Type(5000));
    // The clerk skipped the department: back to it (Shift+Tab) from the open project editor.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab).Type(3000));
    ASSERT_EQ(Form->DBGrid1->currentColumn(), ColDept);
    Dialogs.Answer(mrOk);
    {
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut M8' where ItemNo = 'A'"));
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("GDG")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), 1) << "the clerk is told";
        EXPECT_TRUE(Form->Module().IsNewDocument());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItAdjDet")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("80")});
        // The window still holds what was typed.
        EXPECT_EQ(Form->DBGrid1->item(0, ColItem)->text(), QStringLiteral("A"));
        EXPECT_EQ(Form->DBGrid1->item(0, ColQtyDiff)->text(), QStringLiteral("(3)"));
        EXPECT_EQ(Form->DBGrid1->item(0, ColDept)->text(), QStringLiteral("GDG"));
        EXPECT_EQ(Form->DBGrid1->item(0, ColProject)->text(), QStringLiteral("PRJ-1"));
        EXPECT_EQ(Form->editAccntNo->text(), QStringLiteral("5101"));
        clerk.Commit();
    }
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference, DeptID, ProjectID from ItAdjDet")),
              QStringList{QStringLiteral("A|-3|4|6")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("77")});
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by GLAccount")),
              (QStringList{QStringLiteral("1301|-3000"), QStringLiteral("5101|3000")}));
}

// The server refuses the commit of the adjustment the clerk typed: Ctrl+S tells the error in a
// message box and the window stays with the adjustment as typed, nothing of it stored. Refused
// again after the clerk keyed another new quantity (Ctrl+S with the editor open), then Ctrl+S
// stores it once, under the number the window showed, with the quantity last keyed.
TEST_F(AdjustFormTest, AnAdjustmentWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    const QString number = Form->edtAdjNo->text();
    ASSERT_FALSE(number.isEmpty());
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Key(Qt::Key_Tab)
                    .Text(QStringLiteral("77")).Key(Qt::Key_Return).Type(5000));
    const auto nothingStored = [&] {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItAdjDet")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("80")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 23")), QStringList{QStringLiteral("0")});
    };

    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Module().IsNewDocument());
    EXPECT_EQ(Form->edtAdjNo->text(), number);
    EXPECT_EQ(Form->DBGrid1->item(0, ColQtyDiff)->text(), QStringLiteral("(3)"));
    nothingStored();

    // The mark stays with the transaction the refused commit left running.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, ColNewQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("75")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_TRUE(Form->Module().IsNewDocument());
    EXPECT_EQ(Form->Module().Line(0).QtyDifference, Currency(-5));
    nothingStored();

    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), false);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select AdjNo from ItemAdj")), QStringList{number});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet")), QStringList{QStringLiteral("A|-5")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("75")});
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by GLAccount")),
              (QStringList{QStringLiteral("1301|-5000"), QStringLiteral("5101|5000")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 23")), QStringList{QStringLiteral("1")});
}

// The clerk has a stored adjustment on the screen while another clerk changes its description,
// removes its second line and commits. The difference the clerk then types into that line
// changes nothing in its stead: the window shows the adjustment as it now is, and Ctrl+S stores
// what it shows, the other clerk's description included.
TEST_F(AdjustFormTest, ALineAnotherClerkRemovedIsNotChangedInItsStead)
{
    const int id = StoreAdjustment({-2, -3}, QStringLiteral("Opname"));
    Reopen(id);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 3);
    {
        TdmAdjustItem other(nullptr, 1, nullptr, Db.get());
        other.ConnectDatabase();
        other.OpenAdjustment(id);
        other.SetDescription(QStringLiteral("Opname ulang"));
        other.DeleteLine(1);
        other.SaveAndCommit();
    }
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(1, ColQtyDiff);
    // The clerk is told that the adjustment was read again.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-4")).Key(Qt::Key_Tab).Type(5000));
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Form->MemoDes->toPlainText(), QStringLiteral("Opname ulang"));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select Description from ItemAdj")), QStringList{QStringLiteral("Opname ulang")});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet")), QStringList{QStringLiteral("A|-2")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("78")});
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by GLAccount")),
              (QStringList{QStringLiteral("1301|-2000"), QStringLiteral("5101|2000")}));
}

// The clerk keys an item into the empty line of a stored adjustment after another clerk added a
// line to it and committed: the item goes to a line of its own, the other clerk's line stays.
TEST_F(AdjustFormTest, AnItemKeyedAfterAnotherClerkAddedALineGetsALineOfItsOwn)
{
    for (const char* s : {"insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, "
                          "'PCS', '1301', 'Mur')",
                          "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                          "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'B', 10, "
                          "0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
        ExecCommit(QString::fromLatin1(s));
    const auto lineOf = [this](int itemAdjID, int difference) {
        TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(itemAdjID);
        if (itemAdjID < 0)
            dm.SetAdjAccount(QStringLiteral("5101"));
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QStringLiteral("A"));
        dm.SetLineQtyDifference(i, Currency(difference));
        dm.PostLine(i);
        dm.SaveAndCommit();
        return dm.Header().ItemAdjID;
    };
    const int id = lineOf(-1, -2);
    Reopen(id);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 2);
    lineOf(id, -3);
    Dialogs.Answer(mrOk);
    SetGridCellText(Form->DBGrid1, 1, ColItem, QStringLiteral("B"));
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    Dialogs.Restart();
    ASSERT_EQ(Form->Module().LineCount(), 3);
    EXPECT_EQ(Form->Module().Line(1).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Form->Module().Line(1).QtyDifference, Currency(-3));
    EXPECT_EQ(Form->Module().Line(2).ItemNo, QStringLiteral("B"));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 4);
    SetGridCellText(Form->DBGrid1, 2, ColQtyDiff, QStringLiteral("-1"));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet order by Seq")), (QStringList{"A|-2", "A|-3", "B|-1"}));
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), QStringList{QStringLiteral("9")});
}

namespace {

// Another clerk's account and description of a stored adjustment stay when this clerk's first
// change (an item keyed into the empty line, or a cell still open at Ctrl+S) reads it again and
// the boxes still show what they showed.
TEST_F(AdjustFormTest, AnotherClerksHeaderStaysWhenTheBoxesAreLeftAsShown)
{
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5102', 'Selisih opname', 19)"));
    for (const bool keyedIntoEmptyLine : {true, false}) {
        SCOPED_TRACE(keyedIntoEmptyLine ? "item keyed into the empty line" : "Ctrl+S from an open cell");
        ExecCommit(QStringLiteral("delete from ItAdjDet"));
        ExecCommit(QStringLiteral("delete from ItemAdj"));
        int id = -1;
        {
            TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.OpenAdjustment(-1);
            dm.SetAdjAccount(QStringLiteral("5101"));
            dm.SetDescription(QStringLiteral("first"));
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, QStringLiteral("A"));
            dm.SetLineQtyDifference(i, Currency(-2));
            dm.PostLine(i);
            dm.SaveAndCommit();
            id = dm.Header().ItemAdjID;
        }
        Reopen(id);
        {
            TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.OpenAdjustment(id);
            dm.SetAdjAccount(QStringLiteral("5102"));
            dm.SetDescription(QStringLiteral("by the other clerk"));
            dm.SaveAndCommit();
        }
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        if (keyedIntoEmptyLine) {
            SetGridCellText(Form->DBGrid1, 1, ColItem, QStringLiteral("A"));
            QTest::qWait(50);
            SetGridCellText(Form->DBGrid1, 1, ColQtyDiff, QStringLiteral("-1"));
            Form->DBGrid1->setFocus();
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        } else {
            Form->DBGrid1->setFocus();
            Form->DBGrid1->setCurrentCell(0, ColQtyDiff);
            ASSERT_TRUE(ClerkKeyboard()
                            .Key(Qt::Key_F2)
                            .Key(Qt::Key_End)
                            .Key(Qt::Key_Backspace)
                            .Key(Qt::Key_Backspace)
                            .Key(Qt::Key_Backspace)
                            .Key(Qt::Key_Backspace)
                            .Text(QStringLiteral("-3"))
                            .Key(Qt::Key_S, Qt::ControlModifier)
                            .Type(5000));
        }
        EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
        EXPECT_EQ(Rows(QStringLiteral("select AdjAccount || '|' || Description from ItemAdj")),
                  QStringList{QStringLiteral("5102|by the other clerk")});
        EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet order by Seq")),
                  (keyedIntoEmptyLine ? QStringList{"A|-2", "A|-1"} : QStringList{"A|-3"}));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where GLAccount = '5101'")), QStringList{"0"});
        Form->close();
        QTest::qWait(20);
    }
}

} // namespace

// A company that keeps its warehouse per line: a double click on a line's warehouse cell, and the
// module's own ask for a search (its message with 3), open the warehouse search; the warehouse
// chosen there becomes the line's. The ask without a search kind is refused as a fault.
TEST_F(AdjustFormTest, TheWarehouseCellOpensTheWarehouseSearch)
{
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (1, 'Utara')"));
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (2, 'Selatan')"));
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    Form.reset();
    Form = std::make_unique<TfrmAdjust>(nullptr, Db.get(), 1, -1);
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    ASSERT_FALSE(Form->DBGrid1->isColumnHidden(ColWarehouse));
    ASSERT_TRUE(TypeAccountAndGoToTheFirstItem());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("A"));
    struct Case {
        const char* how;
        const char* warehouse;
        int id;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"double click on the cell", "Utara", 1,
         [this] {
             Form->DBGrid1->scrollTo(Form->DBGrid1->model()->index(0, ColWarehouse));
             const QRect cell = Form->DBGrid1->visualRect(Form->DBGrid1->model()->index(0, ColWarehouse));
             QTest::mouseClick(Form->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"the module asks for the warehouse search", "Selatan", 2,
         [this] {
             Form->DBGrid1->setCurrentCell(0, ColWarehouse);
             PostMessage(Form->Handle(), 2058, 3, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const testsupport::WarehousePick pick = testsupport::PickWarehouseFromSearch(Form.get(), c.open, QString::fromLatin1(c.warehouse));
        ASSERT_TRUE(pick.Closed) << "no warehouse search";
        EXPECT_TRUE(pick.Taken) << "the search did not take the warehouse";
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Module().Line(0).WarehouseID == c.id; }, 5000));
        EXPECT_EQ(Form->DBGrid1->item(0, ColWarehouse)->text(), QString::fromLatin1(c.warehouse));
    }
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Answer(mrOk);
    PostMessage(Form->Handle(), 2058, 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 5000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Assertion failure")});
}

// Another user adds an account, a warehouse and a printed-form template while the clerk has a new
// adjustment open: each is offered in its box as soon as it is committed, the box keeps what it
// showed, and a template removed meanwhile gives way to the default one.
TEST_F(AdjustFormTest, WhatAnotherUserAddsIsOfferedWhileTheWindowIsOpen)
{
    ExecCommit(QStringLiteral("insert into Template (TemplateID, Name, TemplateType) values (71, 'Penyesuaian A', 13)"));
    Reopen(-1, [](TPreferenceData& p) { p.MultiWarehouse = true; });
    ASSERT_TRUE(ListenerReady(Form->Module()));
    Form->Module().SetTemplateID(71);
    Form->cboTemplate->setCurrentIndex(Form->cboTemplate->findData(71));
    const QString shownAccount = Form->ComboAcc->currentText();
    ExpectEachChangeTaken(Company.Path(),
                          {{"insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6301', 'Biaya susut', 19)",
                            [&] { return Form->ComboAcc->findData(QStringLiteral("6301")) >= 0; }},
                           {"insert into WareHs (WarehouseID, Name) values (7, 'Gudang Timur')",
                            [&] { return Form->cboWarehouse->findData(7) >= 0; }},
                           {"insert into Template (TemplateID, Name, TemplateType) values (72, 'Penyesuaian B', 13)",
                            [&] { return Form->cboTemplate->findData(72) >= 0; }}});
    EXPECT_EQ(Form->ComboAcc->currentText(), shownAccount);
    EXPECT_EQ(Form->cboTemplate->currentData().toInt(), 71);
    ExecOnFile(Company.Path(), QStringLiteral("delete from Template where TemplateID = 71"));
    EXPECT_TRUE(WaitFor([&] { return Form->cboTemplate->findData(71) < 0; }));
    EXPECT_NE(Form->Module().Header().TemplateID, 71);
}

// A stored adjustment on the screen while another user renames the item of its line: the clerk's
// next key in the grid is met by the items' notice, the adjustment is shown again with the item's
// new description and the key dropped; keyed again, the change is saved with Save & Close.
TEST_F(AdjustFormTest, AnItemChangedByAnotherUserIsToldAtTheClerksNextKey)
{
    const int id = StoreAdjustment({-2});
    Reopen(id);
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut baja' where ItemNo = 'A'"));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().LinesChangedByOther(); }));
    constexpr int ColDescription = TfrmAdjust::col(TAdjustColumn::ItemDescription);
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, ColQtyDiff);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-3")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(WaitFor([&] { return Form->DBGrid1->item(0, ColDescription)->text() == QStringLiteral("Baut baja"); }));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(),
                                            {ProjectResourceString::STR_ITEMS.Text()}));
    EXPECT_EQ(Form->Module().Line(0).QtyDifference, Currency(-2));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, ColQtyDiff);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-3")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->Module().Line(0).QtyDifference, Currency(-3));
    QTest::mouseClick(Form->btnSaveClose, Qt::LeftButton);
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet where ItemAdjID = %1").arg(id)),
              QStringList{QStringLiteral("A|-3")});
}

// On a stored adjustment the clerk types a new difference, Tabs on to a cell that takes no typing
// and saves with Ctrl+S there: the key saves (a keyboard may give Ctrl+S the letter as its text,
// which the read-only cell must not take for typing), and what is stored is what was typed.
TEST_F(AdjustFormTest, CtrlSOnACellThatTakesNoTypingSavesTheStoredAdjustment)
{
    const int id = StoreAdjustment({-2});
    Reopen(id);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, ColQtyDiff);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-4")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Form->DBGrid1->currentColumn(), TfrmAdjust::col(TAdjustColumn::CurrentValue));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, QtyDifference from ItAdjDet")), QStringList{QStringLiteral("A|-4")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("76")});
}
