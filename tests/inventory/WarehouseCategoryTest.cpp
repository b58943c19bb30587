// The warehouse and item-category cards as a clerk uses them on a new (Indonesian)
// installation: typed in and saved with Ctrl+S while the last edit is open, refusals read in
// Indonesian with nothing saved and the card left open, the default warehouse never suspended,
// deletions refused while the record is in use, and two clerks saving the same category name at
// the same moment leaving one row.

#include "ItemWindowFixture.h"

#include "support/Screenshot.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/ItemCategoryForm.h"
#include "inventory/WarehouseDM.h"
#include "inventory/WarehouseForm.h"
#include "inventory/WarehouseText.h"
#include "rtl/Format.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace testsupport;

namespace {

// Gives the tests one company: warehouses 0 Utama, 1 Pusat and 2 Cabang, category 1 Listrik, and
// item KBL-01 tied to two of the warehouses and to the category. Card tests open a form with Show,
// enter text with Type and then read the tables through Committed; list tests drive TdmWarehouse
// or TdmItemCategory directly. The tests count on these exact keys and names, so a changed row
// here changes expectations throughout.
class WarehouseCategoryTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override
    {
        // The rights are SQL assignments separated by commas. No right here names categories, so
        // the category tests run with the warehouse and item rights alone.
        return "WAREHOUSEC = 1, WAREHOUSEE = 1, WAREHOUSED = 1, ITEMC = 1, ITEME = 1, ITEMD = 1";
    }
    void SetUp() override
    {
        // The base goes first because everything below needs its Db and Tr. Pusat and Cabang also
        // come from it, as no statement here inserts them.
        ItemWindowFixture::SetUp();
        // RESERVED1 starts at '0' so that a test can see its first character turn to '1' when a
        // warehouse is saved. With WAREHOUSE_GEN restarted at 2, the first warehouse saved through
        // a card gets key 3, which the caller test expects.
        for (const char* sql : {"insert into WAREHS (WAREHOUSEID, NAME) values (0, 'Utama')",
                                "update COMPANY set RESERVED1 = '0'",
                                "insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Listrik')",
                                // The keys the rows above took, as the cards would have drawn them.
                                "alter sequence WAREHOUSE_GEN restart with 2",
                                "alter sequence ITEMCATEGORY_GEN restart with 1"})
            ExecCommit(QString::fromLatin1(sql));
        // Opening stock of 5 in warehouse 1 gives Pusat an item history, which is what later
        // blocks its deletion.
        NewItem(QStringLiteral("KBL-01"), 0, "5", "1000", 1);
        // This link alone makes Listrik a category in use; without it the refused category
        // deletions would succeed.
        Exec(QStringLiteral("update Item set CategoryID = 1 where ItemNo = 'KBL-01'"));
        // Cabang is named by an invoice line but has no item history. That difference from Pusat
        // is what the deletion test relies on.
        Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, WAREHOUSEID) values (1, 1, 'KBL-01', 2)"));
        // Committed so that the cards and list modules, which are not handed Tr, can read the
        // rows. It also leaves Tr without a transaction, so a test that writes through it first
        // has to start one.
        Tr->Commit();
    }
    // Opens a card on record id, or on a new record for -1, with no window to notify (handle 0,
    // message 0). Callers keep the result in a QPointer because the card may be destroyed once it
    // closes.
    template <class T>
    T* Show(int id)
    {
        auto* card = CreateForm<T>(nullptr, Db.get(), HWND(0), 0, id, 1);
        card->show();
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so don't
        // compile in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        // Keyboard focus follows the active window; without it setFocus would not make a field the
        // focusWidget that later keys are sent to.
        QApplication::setActiveWindow(card);
        QApplication::processEvents();
        return card;
    }
    // Replaces a field's text as a user would, then sends one more key. The default Tab leaves the
    // field and so ends its edit; Ctrl+S instead saves while the field still has focus, and 0
    // sends nothing.
    static void Type(QWidget* w, const QString& text, int thenKey = Qt::Key_Tab,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A failure here returns from Type only; the calling test carries on with its next
        // statement.
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        w->setFocus();
        QApplication::processEvents();
        // Ctrl+A selects the old text so that the typing overwrites it. Otherwise a second call on
        // the same field, as in the category test, would add to the refused name.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        if (thenKey)
            QTest::keyClick(w, Qt::Key(thenKey), mods);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(WarehouseCategoryTest, AClerkTypesANewWarehouseAndSavesWithCtrlSWhileTheDescriptionIsOpen)
{
    QPointer<TfrmWarehouse> card = Show<TfrmWarehouse>(-1);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Gudang Baru"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblName"))->text(), QStringLiteral("Nama &Gudang"));
    EXPECT_TRUE(card->btnNext->isVisible()) << "Next is offered for a new warehouse";
    Type(card->editName, QStringLiteral("Timur"));
    Type(card->editAddress1, QStringLiteral("Jl. Raya Bogor 12"));
    Type(card->editPIC, QStringLiteral("Budi"));
    ShotOfWindow(card, "warehouse-card");
    Type(card->editDescription, QStringLiteral("Gudang bahan"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // isNull is asked first: once the card is deleted the QPointer is null, and isVisible would be
    // called through a null pointer.
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select Name, Address1, PIC, Description, Suspended from WareHS where Name = 'Timur'")),
              QStringList{"Timur|Jl. Raya Bogor 12|Budi|Gudang bahan|0"});
    // The company keeps several warehouses now.
    EXPECT_EQ(Committed(QStringLiteral("select substring(Reserved1 from 1 for 1) from Company")), QStringList{"1"});
}

TEST_F(WarehouseCategoryTest, RefusedWarehousesAreReportedInIndonesianAndNothingIsSaved)
{
    // Typed may be null, which leaves the name untouched. An empty Error means that some refusal
    // must come but its wording is not compared.
    struct Case {
        const char* Name;
        int Id;
        const char* Typed;
        bool Suspend;
        QString Error;
    };
    const Case cases[] = {
        {"a name differing only in case", -1, "CABANG", false,
         Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {ProjectResourceString::STR_WAREHOUSE.Text() + QStringLiteral(" CABANG")})},
        {"an apostrophe", -1, "Gud'ang", false, QString()},
        {"the default warehouse suspended", 0, nullptr, true,
         Format(WarehouseText::CANNOT_SUSPEND.Text(), {ProjectResourceString::STR_DEFAULTWAREHOUSE.Text()})},
    };
    for (const Case& c : cases) {
        // Errors gathers over the whole test, so without clearing it the message of one case would
        // satisfy the check of the next.
        Errors.clear();
        QPointer<TfrmWarehouse> card = Show<TfrmWarehouse>(c.Id);
        if (c.Typed)
            Type(card->editName, QString::fromLatin1(c.Typed));
        if (c.Suspend) {
            card->chkSuspended->setFocus();
            // The click goes 6 pixels from the left edge, onto the box itself. The default target
            // is the widget's centre, which in a wide check box can lie beyond the clickable box
            // and caption.
            QTest::mouseClick(card->chkSuspended, Qt::LeftButton, {}, QPoint(6, card->chkSuspended->height() / 2));
        }
        // Sent to whatever control has focus: the one after the name when a name was typed, or the
        // check box in the suspend case.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(Errors.isEmpty()) << c.Name;
        if (!c.Error.isEmpty())
            EXPECT_EQ(Errors.last(), c.Error) << c.Name;
        ASSERT_FALSE(card.isNull()) << c.Name;
        EXPECT_TRUE(card->isVisible()) << c.Name << ": the card stays open";
        ScriptedDialogs dialogs;
        // The answer is queued before close() because a question about the unsaved edit would be
        // modal and hold the test up. No discards the edit, so the final query sees only what the
        // refused saves left.
        dialogs.Answer(mrNo);
        card->close();
        QApplication::processEvents();
    }
    // coalesce makes a SUSPENDED that was never set read as 0, since Utama was inserted without
    // one.
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, Name, coalesce(Suspended, 0) from WareHS order by 1")),
              (QStringList{"0|Utama|0", "1|Pusat|0", "2|Cabang|0"}));
}

TEST_F(WarehouseCategoryTest, AWarehouseInUseIsNotDeletedOneOnlyNamedByALineIs)
{
    TdmWarehouse list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
    list.OpenData();
    struct Case {
        int Id;
        QString Error;
    };
    const Case cases[] = {
        {0, Format(WarehouseText::CANNOT_DELETE_DEFAULT.Text(), {QStringLiteral("Utama")})},
        {1, Format(WarehouseText::USED_IN_HISTORY.Text(), {QStringLiteral("Pusat")})},
        {2, QString()},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("WAREHOUSEID"), Variant(c.Id), 0)) << c.Id;
        // Stays empty when DeleteWarehouse returns normally, so the empty Error of warehouse 2
        // stands for a deletion that went through.
        QString error;
        try {
            list.DeleteWarehouse();
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, c.Error) << c.Id;
    }
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID from WareHS order by 1")), (QStringList{"0", "1"}));
    // The invoice line that named Cabang survives its deletion and now points to warehouse 0, the
    // default.
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID from ARInvDet")), QStringList{"0"});
}

TEST_F(WarehouseCategoryTest, ItemCategoriesNeedAUniqueNameAndStayWhileAnItemHasThem)
{
    QPointer<TfrmItemCategory> card = Show<TfrmItemCategory>(-1);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Kategori Barang Baru"));
    // Blanks only, then a name another category bears in other letters' case, then a new one.
    Type(card->edtCategoryName, QStringLiteral("   "), Qt::Key_S, Qt::ControlModifier);
    // Errors is not cleared in this test, so the count rises by one per refusal: 1 after the
    // blanks, 2 after LISTRIK, and still 2 after Bangunan, which proves the last save raised
    // nothing.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.last(), Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_CATEGORYNAME.Text()}));
    Type(card->edtCategoryName, QStringLiteral("LISTRIK"), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 2);
    EXPECT_EQ(Errors.last(), QStringLiteral("Nama Kategori ini sudah ada"));
    ASSERT_FALSE(card.isNull());
    Type(card->edtCategoryName, QStringLiteral("Bangunan"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors.size(), 2) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Committed(QStringLiteral("select Name from ItemCategory order by Name")), (QStringList{"Bangunan", "Listrik"}));

    TdmItemCategory list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
    list.OpenData();
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Listrik")), 0));
    // KBL-01 carries category 1, so Listrik is refused, while Bangunan, which no item has, is
    // deleted below.
    EXPECT_THROW(list.DeleteCategory(), Exception);
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Bangunan")), 0));
    list.DeleteCategory();
    EXPECT_EQ(Committed(QStringLiteral("select Name from ItemCategory order by Name")), QStringList{"Listrik"});
}

TEST_F(WarehouseCategoryTest, TwoClerksSavingTheSameCategoryAtOnceLeaveOneRow)
{
    // The first clerk's category is posted in a transaction not yet committed.
    TIBTransaction first;
    // first is declared before the module that uses it, so it is destroyed after that module.
    first.SetDefaultDatabase(Db.get());
    first.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    first.StartTransaction();
    TdmItemCategory a(nullptr, Db.get(), &first, HWND(0), 0, -1, 0, 1);
    a.OpenData();
    a.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pipa"));
    a.SaveCategory();
    // b is not given first, so it cannot see the uncommitted Pipa. A lookup of existing names
    // would find nothing; the refusal has to come from the write itself.
    TdmItemCategory b(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 0, 1);
    b.OpenData();
    b.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pipa"));
    QString error;
    try {
        b.SaveCategory();
    } catch (const Exception& e) {
        error = e.Message();
    }
    EXPECT_FALSE(error.isEmpty()) << "the second save is refused";
    // Still in insert state, the record keeps the typed name, so the clerk can change it and save
    // again.
    EXPECT_EQ(b.DataSet()->State(), TDataSetState::dsInsert) << "with the name still typed";
    // Committing only now makes the first clerk's row permanent; the count of 1 then shows that
    // nothing of b was stored beside it.
    first.Commit();
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemCategory where Name = 'Pipa'")), QStringList{"1"});
}

// The list module's suspended filter: the active warehouses, the suspended ones, or all.
TEST_F(WarehouseCategoryTest, TheWarehouseListShowsActiveSuspendedOrAllWarehouses)
{
    // SetUp ended with a commit, so Tr needs a new transaction before this update.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ExecCommit(QStringLiteral("update WareHS set Suspended = 1 where WarehouseID = 2"));
    TdmWarehouse list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
    list.OpenData();
    // Walks the whole dataset from the first row, so it reads whatever the current filter shows,
    // in the list's own order, and leaves the cursor at the end.
    const auto names = [&] {
        QStringList shown;
        for (list.DataSet()->First(); !list.DataSet()->Eof(); list.DataSet()->Next())
            shown << list.DataSet()->FieldByName(QStringLiteral("NAME"))->AsString();
        return shown;
    };
    EXPECT_EQ(list.SuspendedFilter(), 2);
    EXPECT_EQ(names(), (QStringList{"Cabang", "Pusat", "Utama"})) << "all, by name, as the list opens";
    // Filter 0 gives the active warehouses, 1 the suspended and 2 both. Cabang is the only one
    // suspended, so 0 and 1 split the three names with none shared or lost.
    const struct {
        int Filter;
        QStringList Names;
    } cases[] = {{0, {"Pusat", "Utama"}}, {1, {"Cabang"}}, {2, {"Cabang", "Pusat", "Utama"}}};
    for (const auto& c : cases) {
        list.SetSuspendedFilter(c.Filter);
        EXPECT_EQ(names(), c.Names) << c.Filter;
    }
}

// Deleting asks about "Warehouse" and the name; the answer Cancel leaves the warehouse.
TEST_F(WarehouseCategoryTest, ADeleteAsksAboutTheWarehouseByKindAndName)
{
    TdmWarehouse list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
    list.OpenData();
    QString asked;
    // The handler records the question and cancels. Warehouse 2 is the one that can be deleted
    // without a handler, so only this answer can be what keeps it.
    list.OnConfirmDel = [&](QObject*, const QString& text, bool& cancel) {
        asked = text;
        cancel = true;
    };
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("WAREHOUSEID"), Variant(2), 0));
    // A cancelled deletion leaves DeleteWarehouse by an exception rather than a normal return, so
    // callers must expect one.
    EXPECT_ANY_THROW(list.DeleteWarehouse());
    EXPECT_EQ(asked, QStringLiteral("Gudang Cabang"));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from WareHS where WarehouseID = 2")), QStringList{"1"});
}

// The window that opened the card learns of the saved warehouse, new or changed, and of a card
// closed without a save (-1); a card closed by OK tells nothing more.
TEST_F(WarehouseCategoryTest, TheCallerLearnsOfEverySavedWarehouseAndOfACardClosedUnsaved)
{
    QObject caller;
    QList<LPARAM> told;
    // The handler keeps only the message number given to CreateForm below. LParam carries the
    // warehouse's key, or -1 for a card closed unsaved.
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) {
        if (m.Msg == 2054)
            told << m.LParam;
    });
    struct Case {
        const char* Name;
        int Id;
        bool ByOK;
        QList<LPARAM> Told;
    };
    // The new warehouse is expected as 3, the next key after the generator's restart at 2. Adding
    // another new-warehouse case ahead of it would shift that number.
    const Case cases[] = {{"a changed warehouse saved by OK", 1, true, {1}},
                          {"a new warehouse saved by OK", -1, true, {3}},
                          {"a card closed by Cancel", 2, false, {-1}}};
    for (const Case& c : cases) {
        told.clear();
        QPointer<TfrmWarehouse> card = CreateForm<TfrmWarehouse>(nullptr, Db.get(), handle, 2054, c.Id, 1);
        card->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
        QApplication::setActiveWindow(card);
        if (c.Id < 0)
            Type(card->editName, QStringLiteral("Timur"));
        // Typed in the Cancel case too, so that card closes with a real unsaved edit; the last
        // query then shows that warehouse 2 did not get it.
        Type(card->editDescription, QStringLiteral("dicek"));
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        QTest::mouseClick(c.ByOK ? card->btnOK : card->btnCancel, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << c.Name << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << c.Name;
        // Gives queued messages time to arrive. Since told is compared as a whole list, a stray -1
        // after a save by OK would fail the case as well.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(told, c.Told) << c.Name;
    }
    // The handler holds references to this test's locals, so it is removed before they go out of
    // scope.
    UnregisterWindow(handle);
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, Description from WareHS where Description = 'dicek' order by 1")),
              (QStringList{"1|dicek", "3|dicek"}));
}

// The category list by name either way; a category an item has is refused in the words
// "Cannot delete <name>.It is used in transaction(s)".
TEST_F(WarehouseCategoryTest, TheCategoryListSortsByNameEitherWayAndNamesTheCategoryItKeeps)
{
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ExecCommit(QStringLiteral("insert into ItemCategory (CategoryID, Name) values (2, 'Bangunan')"));
    TdmItemCategory list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
    list.OpenData();
    const auto names = [&] {
        QStringList shown;
        for (list.DataSet()->First(); !list.DataSet()->Eof(); list.DataSet()->Next())
            shown << list.DataSet()->FieldByName(QStringLiteral("NAME"))->AsString();
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{"Bangunan", "Listrik"}));
    // true turns the order to descending and false restores ascending; the open list shows the
    // change without another OpenData.
    list.SetNameOrder(true);
    EXPECT_EQ(names(), (QStringList{"Listrik", "Bangunan"}));
    list.SetNameOrder(false);
    EXPECT_EQ(names(), (QStringList{"Bangunan", "Listrik"}));
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Listrik")), 0));
    QString error;
    try {
        list.DeleteCategory();
    } catch (const Exception& e) {
        error = e.Message();
    }
    // The two sentences join without a space after the full stop, so the comparison fails if
    // either part gains one.
    EXPECT_EQ(error, QStringLiteral("Listrik tidak dapat dihapus.") + ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text());
}

// The window that opened a category card learns of the saved category, a changed one too.
TEST_F(WarehouseCategoryTest, TheCallerLearnsOfAChangedCategory)
{
    QObject caller;
    QList<LPARAM> told;
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) {
        if (m.Msg == 2060)
            told << m.LParam;
    });
    // Opens existing category 1 and has it report to the handler with message 2060, the number the
    // handler filters on.
    QPointer<TfrmItemCategory> card = CreateForm<TfrmItemCategory>(nullptr, Db.get(), handle, 2060, 1, 1);
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    QApplication::setActiveWindow(card);
    EXPECT_EQ(card->windowTitle(), ProjectResourceString::STR_ITEMCATEGORY.Text() + QStringLiteral(" Listrik"));
    Type(card->edtCategoryName, QStringLiteral("Listrik Rumah"));
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    UnregisterWindow(handle);
    // Exactly one message with the unchanged key 1: renaming keeps the record, and closing by OK
    // sends no further notice.
    EXPECT_EQ(told, QList<LPARAM>{1});
    EXPECT_EQ(Committed(QStringLiteral("select Name from ItemCategory where CategoryID = 1")), QStringList{"Listrik Rumah"});
}
