// Two clerks on the items of one company at the same moment: new items that were given the same
// next number, and an item that the other clerk changed after this clerk opened it.

#include "ItemFixture.h"
#include "support/QStringPrint.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ItemText.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <functional>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

QString ClerkError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

void SetText(TDataSet& d, const char* field, const QString& value)
{
    d.FieldByName(QLatin1String(field))->SetAsString(value);
}

// The second clerk: an attachment of its own with the transaction a window starts.
class ItemTwoClerksTest : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        Db2 = OpenCompany(Company.Path());
        Tr2.SetDefaultDatabase(Db2.get());
        Tr2.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr2.StartTransaction();
    }
    void TearDown() override
    {
        if (Tr2.InTransaction())
            Tr2.Rollback();
        ItemFixture::TearDown();
    }
    std::unique_ptr<TdmItem> Other(const QString& itemNo = QString())
    {
        auto m = std::make_unique<TdmItem>(nullptr, 0, itemNo, 2, &Tr2, Db2.get());
        m->ConnectDatabase(true);
        return m;
    }
    void Fresh()
    {
        Tr->Commit();
        Tr->StartTransaction();
    }

    std::unique_ptr<TIBDatabase> Db2;
    TIBTransaction Tr2;
};

// Both clerks begin a new item and are given the same next number. The second to save gets the
// next free number and its item is saved whole with its opening balance; a number the clerk
// typed is never changed: it is reported as existing and the card keeps what was typed.
TEST_F(ItemTwoClerksTest, NewItemsGivenTheSameNumberAreBothSaved)
{
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "the other clerk committed" : "the other clerk posted, not committed");
        auto other = Other();
        other->NewItem(0);
        auto mine = Module();
        mine->NewItem(0);
        const QString given = mine->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString();
        ASSERT_EQ(other->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString(), given);

        SetText(other->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Punya kasir dua"));
        other->SaveItem();
        if (committed)
            Tr2.Commit();

        SetText(mine->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Punya kasir satu"));
        SetText(mine->dstItem(), "QUANTITY", QStringLiteral("5"));
        SetText(mine->dstItem(), "COST", QStringLiteral("100"));
        if (!committed) {
            // The other's new item holds the item tree until it commits: said plainly, and the
            // card keeps what was typed.
            const QString error = ClerkError([&] { mine->SaveItem(); });
            EXPECT_EQ(error, Format(MSG_ERROR_INDENTLOCK.Text(), {ItemText::ITEM.Text()}));
            EXPECT_EQ(mine->dstItem().State(), TDataSetState::dsInsert);
            EXPECT_EQ(mine->dstItem().FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), Amt("5"));
            EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList where ItemNo = '%1'").arg(given)), 0);
            Tr2.Commit();
        }
        EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), QString());
        const QString saved = mine->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString();
        EXPECT_NE(saved, given);
        EXPECT_EQ(mine->dstItem().State(), TDataSetState::dsBrowse);
        Tr2.StartTransaction();
        Fresh();
        EXPECT_EQ(Text(QStringLiteral("select ItemDescription from Item where ItemNo = '%1'").arg(given)),
                  QStringLiteral("Punya kasir dua"));
        EXPECT_EQ(Text(QStringLiteral("select ItemDescription from Item where ItemNo = '%1'").arg(saved)),
                  QStringLiteral("Punya kasir satu"));
        EXPECT_EQ(HistQty(saved, 1), Amt("5"));
        EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList where ItemNo = '%1'").arg(saved)), 1);
    }

    // A typed number another clerk saved first.
    auto other = Other();
    other->NewItem(0);
    SetText(other->dstItem(), "ITEMNO", QStringLiteral("KETIK"));
    SetText(other->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Punya kasir dua"));
    other->SaveItem();
    Tr2.Commit();
    auto mine = Module();
    mine->NewItem(0);
    SetText(mine->dstItem(), "ITEMNO", QStringLiteral("KETIK"));
    SetText(mine->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Punya kasir satu"));
    EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("KETIK")}));
    EXPECT_EQ(mine->dstItem().State(), TDataSetState::dsInsert);
    EXPECT_EQ(mine->dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString(), QStringLiteral("Punya kasir satu"));
    EXPECT_EQ(Text(QStringLiteral("select ItemDescription from Item where ItemNo = 'KETIK'")), QStringLiteral("Punya kasir dua"));
}

// This clerk opened the item before the other clerk changed and committed it: saving this
// clerk's stale card would overwrite the other's work (the description, or the opening balance
// whose history and ledger would no longer agree with the item row). The save is refused with
// the changed-by-another-user message and nothing of it is written; a reopened card saves.
TEST_F(ItemTwoClerksTest, AnItemChangedByAnotherClerkSinceItWasOpenedIsNotOverwritten)
{
    NewItem(QStringLiteral("K"), 0, "10", "100");
    Fresh();
    struct Case {
        const char* name;
        std::function<void(TDataSet&)> otherChange;
        std::function<void(TDataSet&)> myChange;
    };
    const Case cases[] = {
        {"description against price", [](TDataSet& d) { SetText(d, "ITEMDESCRIPTION", QStringLiteral("Baru")); },
         [](TDataSet& d) { SetText(d, "UNITPRICE", QStringLiteral("5")); }},
        {"opening quantity against price", [](TDataSet& d) { SetText(d, "QUANTITY", QStringLiteral("20")); },
         [](TDataSet& d) { SetText(d, "UNITPRICE", QStringLiteral("5")); }},
        {"opening quantity against opening quantity", [](TDataSet& d) { SetText(d, "QUANTITY", QStringLiteral("30")); },
         [](TDataSet& d) { SetText(d, "QUANTITY", QStringLiteral("7")); }},
    };
    const QString message = QStringLiteral("KESTROVA detect that another user has changed/Delete\r%1. KESTROVA can not "
                                           "continue to edit.")
                                .arg(ItemText::ITEM_NO.Text() + QStringLiteral(" K"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = Module(QStringLiteral("K"));
        mine->LoadOpeningBalanceState();
        {
            auto other = Other(QStringLiteral("K"));
            other->LoadOpeningBalanceState();
            other->dstItem().Edit();
            c.otherChange(other->dstItem());
            other->SaveItem();
            Tr2.Commit();
            Tr2.StartTransaction();
        }
        const QStringList before = Rows(QStringLiteral("select ItemDescription, UnitPrice, Quantity, Cost from Item where ItemNo = 'K'"));
        const Currency histBefore = HistQty(QStringLiteral("K"), 1);
        mine->dstItem().Edit();
        c.myChange(mine->dstItem());
        EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }).replace(QLatin1Char('\n'), QLatin1Char('\r')), message);
        EXPECT_EQ(mine->dstItem().State(), TDataSetState::dsEdit);
        EXPECT_EQ(Rows(QStringLiteral("select ItemDescription, UnitPrice, Quantity, Cost from Item where ItemNo = 'K'")), before);
        EXPECT_EQ(HistQty(QStringLiteral("K"), 1), histBefore);
        EXPECT_EQ(Ledger(QStringLiteral("1301")), histBefore * Amt("100"));
        mine->dstItem().Cancel();
        Fresh();
    }
    // A card opened after the change saves it.
    auto mine = Module(QStringLiteral("K"));
    mine->LoadOpeningBalanceState();
    mine->dstItem().Edit();
    SetText(mine->dstItem(), "QUANTITY", QStringLiteral("8"));
    mine->SaveItem();
    // and saving the same card again is not taken for another user's change
    mine->dstItem().Edit();
    SetText(mine->dstItem(), "UNITPRICE", QStringLiteral("9"));
    EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), QString());
    Fresh();
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription, UnitPrice, Quantity, Cost from Item where ItemNo = 'K'")),
              QStringList{"Baru|9|8|100"});
    EXPECT_EQ(HistQty(QStringLiteral("K"), 1), Amt("8"));
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("800"));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Amt("-800"));
}

// The other clerk has posted an adjustment of the item and not committed it when this clerk
// deletes the item with its opening balance: the deletion is refused plainly and leaves the item,
// its opening balance and the other's posting whole.
TEST_F(ItemTwoClerksTest, AnItemAnotherClerkIsPostingToIsNotDeleted)
{
    NewItem(QStringLiteral("D"), 0, "4", "250");
    Fresh();
    {
        TIBSQL q2;
        q2.SetDatabase(Db2.get());
        q2.SetTransaction(&Tr2);
        ExecSQLValues(q2, QStringLiteral("insert into ItemAdj (ItemAdjID, AdjNo, AdjDate, AdjAccount, WarehouseID, GLYear, "
                                         "GLPeriod) values (9001, 'ADJ-9001', '2026-02-01', '3001', 1, 2026, 2)"));
        ExecSQLValues(q2, QStringLiteral("insert into ItAdjDet (ItemAdjID, Seq, ItemHistID, ItemNo, QtyDifference, "
                                         "ValueDifference, WarehouseID) values (9001, 1, 9001, 'D', 2, 500, 1)"));
        TItemRecord r;
        r.LineSeq = 1;
        r.ItemNo = QStringLiteral("D");
        r.ItemHistID = 9001;
        r.NewQty = Currency(2);
        r.NewValue = Currency(500);
        r.NewWarehouseID = 1;
        r.OldWarehouseID = -1;
        TItemList items;
        AddItemRecord(items, r);
        TPostItem_AV poster;
        poster.PostAdjustment(q2, 9001, EncodeDate(2026, 2, 1), 1, false, QStringLiteral("AVERAGE"),
                              QStringLiteral("Penyesuaian"), items);
    }
    auto mine = Module(QStringLiteral("D"));
    const QString error = ClerkError([&] { mine->DeleteItem(); });
    EXPECT_EQ(error, Format(ItemText::ITEM_IN_USE.Text(), {ItemText::ITEM.Text() + QStringLiteral(": Barang D")}));
    Fresh();
    Tr2.Commit();
    Tr2.StartTransaction();
    Fresh();
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemNo = 'D'")), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList where ItemNo = 'D'")), 1);
    EXPECT_EQ(HistQty(QStringLiteral("D"), 1), Amt("6"));
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("1000"));
}

// The company's first items: the other clerk's, posted and not committed, made the item tree;
// this clerk's new item is refused plainly with nothing written, and saves once the other commits.
// Then both clerks give existing items an opening balance and read the same next adjustment number
// (the other's save has not committed): the second takes the next free number, and the message
// never blames the item.
TEST_F(ItemTwoClerksTest, TheFirstItemsAndOpeningBalancesGivenTheSameNumberAreBothSaved)
{
    auto other = Other();
    other->NewItem(0);
    SetText(other->dstItem(), "ITEMNO", QStringLiteral("X1"));
    SetText(other->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Kasir dua"));
    other->SaveItem(); // posted, not committed
    auto mine = Module();
    mine->NewItem(0);
    SetText(mine->dstItem(), "ITEMNO", QStringLiteral("X2"));
    SetText(mine->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Kasir satu"));
    EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), Format(MSG_ERROR_INDENTLOCK.Text(), {ItemText::ITEM.Text()}));
    EXPECT_EQ(mine->dstItem().State(), TDataSetState::dsInsert);
    Tr2.Commit();
    Tr2.StartTransaction();
    EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), QString());
    Fresh();

    other = Other(QStringLiteral("X1"));
    other->LoadOpeningBalanceState();
    other->dstItem().Edit();
    SetText(other->dstItem(), "QUANTITY", QStringLiteral("3"));
    SetText(other->dstItem(), "COST", QStringLiteral("10"));
    other->SaveItem(); // posted, not committed
    const QString taken = [&] {
        TIBSQL q2;
        q2.SetDatabase(Db2.get());
        q2.SetTransaction(&Tr2);
        return SelectText(q2, QStringLiteral("select a.AdjNo from ItemOBList o join ItemAdj a on a.ItemAdjID = o.ItemAdjID "
                                             "where o.ItemNo = 'X1'"));
    }();
    ASSERT_FALSE(taken.isEmpty());
    // This clerk read the number before the other stored the next one.
    ExecCommit(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (23, '%1') matching (ModuleID)")
                   .arg(taken));
    Fresh();
    mine = Module(QStringLiteral("X2"));
    mine->LoadOpeningBalanceState();
    mine->dstItem().Edit();
    SetText(mine->dstItem(), "QUANTITY", QStringLiteral("5"));
    SetText(mine->dstItem(), "COST", QStringLiteral("20"));
    EXPECT_EQ(ClerkError([&] { mine->SaveItem(); }), QString());
    Tr2.Commit();
    Tr2.StartTransaction();
    Fresh();
    EXPECT_EQ(Rows(QStringLiteral("select o.ItemNo from ItemOBList o join ItemAdj a on a.ItemAdjID = o.ItemAdjID "
                                  "order by o.ItemNo")),
              (QStringList{"X1", "X2"}));
    EXPECT_EQ(Int(QStringLiteral("select count(distinct AdjNo) from ItemAdj")), 2);
    EXPECT_EQ(HistQty(QStringLiteral("X2"), 1), Amt("5"));
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("130"));
}

} // namespace
