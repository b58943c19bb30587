// The warehouse and item-category lists opened through their pages on a new (Indonesian)
// installation: they show the rows by name, open the cards through the card pages (New, Edit),
// and delete only what nothing uses, the refusal read in Indonesian with the row kept.

#include "ItemWindowFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "inventory/InventoryForms.h"
#include "inventory/ItemCategoryForm.h"
#include "inventory/WarehouseForm.h"
#include "inventory/WarehouseText.h"
#include "rtl/Format.h"
#include "core/MasterRecordDM.h"
#include "ui/MasterRecordList.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

// Opens the warehouse and category lists through the show-page registry and works them with real
// clicks and key strokes, checking both the rows on screen and the rows committed in the database.
// SetUp seeds the data, then registers a main window handle and the page registry that OpenPage
// depends on; BeforeDetach takes these down again. The tests pick a row with Goto, press a button
// with Click, and read refusals from the fixture's Errors list, which they clear between steps
// because messages pile up in it.
class InventoryListsTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override
    {
        return "WAREHOUSEC = 1, WAREHOUSEE = 1, WAREHOUSED = 1, ITEMC = 1, ITEME = 1, ITEMD = 1";
    }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        // The rows carry fixed keys, so inserting them does not advance the sequences. Without the
        // restarts, a category saved through the New card could draw a key that is already taken.
        for (const char* sql : {"insert into WAREHS (WAREHOUSEID, NAME) values (0, 'Utama')",
                                "insert into WAREHS (WAREHOUSEID, NAME, PIC) values (3, 'Gudang Timur', 'Andi')",
                                "update COMPANY set RESERVED1 = '1'",
                                "insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Listrik')",
                                "insert into ITEMCATEGORY (CATEGORYID, NAME) values (2, 'Bangunan')",
                                // The keys the rows above took, as the cards would have drawn them.
                                "alter sequence WAREHOUSE_GEN restart with 3",
                                "alter sequence ITEMCATEGORY_GEN restart with 2"})
            ExecCommit(QString::fromLatin1(sql));
        // This one item blocks two deletions: its opening stock of 5 gives warehouse 1 (Pusat) a
        // history, and the update below puts category 1 (Listrik) in use. Gudang Timur and
        // Bangunan stay unused.
        NewItem(QStringLiteral("KBL-01"), 0, "5", "1000", 1);
        Exec(QStringLiteral("update Item set CategoryID = 1 where ItemNo = 'KBL-01'"));
        Tr->Commit();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterInventoryForms();
    }
    void BeforeDetach() override
    {
        // The order matters: the forms go while the registry and the main handle still exist, and
        // the global handle is zeroed before its window is unregistered, so it never names a
        // window that is gone.
        DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
    }
    // Shows the page and returns its visible form of type T, or null after a recorded failure, so
    // callers must assert the result before using it. Parameters left by an earlier call are
    // cleared first.
    template <class T>
    T* OpenPage(const QString& page, int id = -1)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(page); })) << Errors.join(QLatin1Char('|')).toStdString();
        T* form = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            // A form that is already closing is skipped. If several match, the last one found
            // wins.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<T*>(w); f && f->isVisible() && !f->Closing())
                    form = f;
            return form != nullptr;
        }));
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            QApplication::setActiveWindow(form);
        }
        return form;
    }
    // Reads the names from the list's own data set in its current order. This leaves the cursor at
    // the end, so call Goto again before pressing a button that acts on the current row.
    static QStringList Names(TfrmMasterRecordList* list)
    {
        QStringList names;
        TDataSet& ds = *list->Module()->DataSet();
        for (ds.First(); !ds.Eof(); ds.Next())
            names << ds.FieldByName(QStringLiteral("NAME"))->AsString();
        return names;
    }
    static bool Goto(TfrmMasterRecordList* list, const QString& name)
    {
        return list->Module()->DataSet()->Locate(QStringLiteral("NAME"), Variant(name), 0);
    }
    // A failed assertion here ends only this helper, not the calling test, which runs on without
    // the click.
    static void Click(QToolButton* b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Never shown; it only gives the registered main handle a widget to belong to.
    QWidget Main;
    HWND MainHandle = 0;
};

} // namespace

TEST_F(InventoryListsTest, TheWarehouseListOpensTheCardAndDeletesOnlyAnUnusedWarehouse)
{
    QPointer<TfrmMasterRecordList> list = OpenPage<TfrmMasterRecordList>(QStringLiteral("TShowPage_ListWarehouse"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), QStringLiteral("frmWarehouses"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar Gudang"));
    EXPECT_EQ(list->btnDelete->text(), QStringLiteral("&Hapus"));
    // Cabang and Pusat are not among the rows SetUp inserts. The order is by name, not key: Utama
    // has key 0 and still comes last.
    EXPECT_EQ(Names(list), (QStringList{"Cabang", "Gudang Timur", "Pusat", "Utama"}));
    ShotOfWindow(list, "warehouse-list");

    // Edit on "Gudang Timur" opens its card.
    ASSERT_TRUE(Goto(list, QStringLiteral("Gudang Timur")));
    Click(list->btnEdit);
    TfrmWarehouse* shown = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmWarehouse*>(w); f && f->isVisible())
                shown = f;
        return shown != nullptr;
    }));
    // The doubled word is right: the caption puts "Gudang" before the name, and this name begins
    // with "Gudang" itself.
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Gudang Gudang Timur"));
    // The pointer is not used after this, since closing may destroy the card.
    shown->close();
    QApplication::processEvents();

    // Delete: the default warehouse and one with item history stay, with their reasons.
    ScriptedDialogs dialogs;
    struct Case {
        QString Name;
        QString Error;
    };
    // An empty Error means the deletion must succeed. That case comes last, so both refusals run
    // against the full list and Errors is expected to be empty after the loop.
    const Case cases[] = {
        {QStringLiteral("Utama"), Format(WarehouseText::CANNOT_DELETE_DEFAULT.Text(), {QStringLiteral("Utama")})},
        {QStringLiteral("Pusat"), Format(WarehouseText::USED_IN_HISTORY.Text(), {QStringLiteral("Pusat")})},
        {QStringLiteral("Gudang Timur"), QString()},
    };
    QApplication::setActiveWindow(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        Errors.clear();
        ASSERT_TRUE(Goto(list, c.Name));
        // The answer is scripted before the click, because the question comes up while the click
        // is being handled.
        dialogs.Answer(mrOk);
        Click(list->btnDelete);
        EXPECT_EQ(Errors, c.Error.isEmpty() ? QStringList() : QStringList{c.Error});
    }
    // Three cases give three questions: the two refused deletions are put to the user as well.
    EXPECT_EQ(dialogs.Questions().size(), 3u);
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("Utama")));
    EXPECT_TRUE(Errors.isEmpty());
    // Checked twice: first what was committed, then what the open list shows.
    EXPECT_EQ(Committed(QStringLiteral("select Name from WareHs order by Name")), (QStringList{"Cabang", "Pusat", "Utama"}));
    EXPECT_EQ(Names(list), (QStringList{"Cabang", "Pusat", "Utama"}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(InventoryListsTest, TheCategoryListOpensANewCardAndKeepsACategoryAnItemHas)
{
    QPointer<TfrmMasterRecordList> list = OpenPage<TfrmMasterRecordList>(QStringLiteral("TShowPage_ListItemCategory"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), QStringLiteral("frmItemCategories"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar Kategori Barang"));
    // Bangunan has key 2 but comes first, so the order is by name.
    EXPECT_EQ(Names(list), (QStringList{"Bangunan", "Listrik"}));
    ShotOfWindow(list, "item-category-list");

    // New opens an empty card; the saved category appears in the list.
    Click(list->btnNew);
    TfrmItemCategory* card = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmItemCategory*>(w); f && f->isVisible())
                card = f;
        return card != nullptr;
    }));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Kategori Barang Baru"));
    // The card needs the active window and the focus in its name field before the typed text and
    // Ctrl+S can reach it.
    QApplication::setActiveWindow(card);
    card->edtCategoryName->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Cat")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Name from ItemCategory order by Name")), (QStringList{"Bangunan", "Cat", "Listrik"}));
    // Polled, because the list may catch up later than the commit. Each try moves the list's
    // cursor, hence the Goto before the deletion below.
    EXPECT_TRUE(WaitFor([&] { return Names(list).size() == 3; })) << "the list follows the saved card";

    ScriptedDialogs dialogs;
    QApplication::setActiveWindow(list);
    ASSERT_TRUE(Goto(list, QStringLiteral("Listrik")));
    dialogs.Answer(mrOk);
    Click(list->btnDelete);
    // The expected refusal is two resource texts joined by a full stop, with the category name
    // then filled in.
    EXPECT_EQ(Errors, QStringList{Format(ProjectResourceString::MSG_CANNOT_DELETE.Text() + QLatin1Char('.') +
                                             ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text(),
                                         {QStringLiteral("Listrik")})});
    // The refusal just checked would otherwise still be in Errors and fail the check after the
    // next deletion.
    Errors.clear();
    ASSERT_TRUE(Goto(list, QStringLiteral("Bangunan")));
    dialogs.Answer(mrOk);
    Click(list->btnDelete);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Listrik outlives its refused deletion, Bangunan is gone, and the category added through the
    // card remains.
    EXPECT_EQ(Committed(QStringLiteral("select Name from ItemCategory order by Name")), (QStringList{"Cat", "Listrik"}));
}
