// The item data module against a real company: the field rules of the record, new items with
// their defaults and accounts, the opening balance posted to the item history and the ledger
// and changed or removed exactly, deletion refused while the item is referred to, pictures,
// a save failing half-way, and a second clerk whose work on the same item is not committed.

#include "ItemFixture.h"
#include "support/QStringPrint.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <algorithm>
#include <functional>
#include <map>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

// An empty subclass gives these tests a suite name of their own while the company, its accounts
// and the query helpers come from ItemFixture. GoogleTest builds a new fixture object for each
// TEST_F and runs SetUp on it, so what a test needs beyond the fixture's company is inserted in
// its own body.
class ItemModuleTest : public ItemFixture {};

// Runs the step and hands back the text of the Exception it throws. An empty result stands for
// success, which is why tests compare with QString() when a save must pass. An exception of
// another type is not caught here and fails the test by itself.
QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Writes through the field's text, the way a typed value arrives, so that "12" for a ratio and
// "BOX" for a unit take the same road. The dataset has to be in insert or edit state first; the
// callers get there with NewItem, EditItem or Edit, or because a refused save left the record
// open.
void Set(TDataSet& d, const char* field, const QString& value)
{
    d.FieldByName(QLatin1String(field))->SetAsString(value);
}

} // namespace

// A table test: each round starts from the same good item (BRG-1, Baut, PCS), breaks one thing,
// and expects one exact message. Because the rest of the record is good, the message can be put
// down to that change. Afterwards the good counterparts are saved, to show that the rules do not
// refuse too much.
TEST_F(ItemModuleTest, FieldRulesRefuseAWrongRecordAndSaveNothing)
{
    // The change runs after the good values have been set, so it may overwrite or empty them as
    // well as add to them.
    struct Case {
        const char* name;
        std::function<void(TDataSet&)> change;
        QString message;
    };
    // The expected messages are mostly put together with Format from the same resource texts the
    // program uses, so rewording a resource does not break the table. What is checked is which
    // text is chosen and which field label goes into it.
    const Case cases[] = {
        {"no description", [](TDataSet& d) { Set(d, "ITEMDESCRIPTION", QString()); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::DESCRIPTION.Text()})},
        {"no number", [](TDataSet& d) { Set(d, "ITEMNO", QStringLiteral("  ")); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::ITEM_NO.Text()})},
        {"quote in the description", [](TDataSet& d) { Set(d, "ITEMDESCRIPTION", QStringLiteral("Ban 'dalam'")); },
         Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::DESCRIPTION.Text(), QStringLiteral("'")})},
        {"second unit spelled as the first", [](TDataSet& d) { Set(d, "UNIT2", QStringLiteral("pcs")); Set(d, "RATIO2", QStringLiteral("12")); },
         ItemText::UNIT_SAME_AS_DEFAULT.Text()},
        {"two equal additional units", [](TDataSet& d) {
             // BOX and box count as the same unit, so the comparison ignores case. The ratios 12
             // and 24 are both good and different, which leaves the repeated name as the one
             // reason to refuse.
             Set(d, "UNIT2", QStringLiteral("BOX")); Set(d, "RATIO2", QStringLiteral("12"));
             Set(d, "UNIT3", QStringLiteral("box")); Set(d, "RATIO3", QStringLiteral("24")); },
         ItemText::UNIT_EXISTS.Text()},
        {"ratio of exactly one", [](TDataSet& d) { Set(d, "UNIT2", QStringLiteral("BOX")); Set(d, "RATIO2", QStringLiteral("1")); },
         Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::RATIO.Text(), QStringLiteral("0 / 1")})},
        {"ratio of zero", [](TDataSet& d) { Set(d, "UNIT3", QStringLiteral("DUS")); Set(d, "RATIO3", QStringLiteral("0")); },
         Format(ItemText::CANNOT_CONTAIN.Text(), {ItemText::RATIO.Text(), QStringLiteral("0 / 1")})},
        {"unit without ratio", [](TDataSet& d) { Set(d, "UNIT2", QStringLiteral("BOX")); },
         Format(MSG_ERROR_EMPTY.Text(), {ItemText::RATIO.Text()})},
        {"negative ratio", [](TDataSet& d) { Set(d, "UNIT2", QStringLiteral("BOX")); Set(d, "RATIO2", QStringLiteral("-2")); },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {ItemText::RATIO.Text()})},
        {"additional unit without a default unit", [](TDataSet& d) {
             // UNIT1 has to be emptied here because the loop has already filled it with PCS. BOX
             // with ratio 2 would pass beside a default unit.
             Set(d, "UNIT1", QString()); Set(d, "UNIT2", QStringLiteral("BOX")); Set(d, "RATIO2", QStringLiteral("2")); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::UNIT1.Text()})},
        {"negative quantity", [](TDataSet& d) { Set(d, "QUANTITY", QStringLiteral("-1")); },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {ItemText::QUANTITY.Text()})},
        {"negative cost", [](TDataSet& d) { Set(d, "COST", QStringLiteral("-1")); },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {ItemText::COST.Text()})},
        {"quantity without cost", [](TDataSet& d) { Set(d, "QUANTITY", QStringLiteral("10")); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::COST.Text()})},
        {"cost without quantity", [](TDataSet& d) { Set(d, "COST", QStringLiteral("10")); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::QUANTITY.Text()})},
        {"negative standard cost", [](TDataSet& d) { Set(d, "DEFSTANDARDCOST", QStringLiteral("-5")); },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {ItemText::DEFAULT_STD_COST.Text()})},
        {"reserved number as an inventory part", [](TDataSet& d) { Set(d, "ITEMNO", QStringLiteral("-1")); },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {ItemText::ITEM_NO.Text() + QStringLiteral(" -1"), ItemText::TYPE_NON_INVENTORY.Text()})},
        {"unknown item type", [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(7); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {ItemText::ITEM_TYPE.Text()})},
        {"a discount above a hundred percent", [](TDataSet& d) { Set(d, "DISCPC", QStringLiteral("150")); },
         ItemText::DISCOUNT_OVER.Text()},
        {"a discount that is no number", [](TDataSet& d) { Set(d, "DISCPC", QStringLiteral("lima")); },
         ItemText::DISCOUNT_OVER.Text()},
        {"a control quantity without quantity and cost", [](TDataSet& d) { Set(d, "QTYCONTROL", QStringLiteral("5")); },
         Format(MSG_ERROR_EMPTY.Text(), {QStringLiteral("Quantity and Cost")})},
        {"opening stock booked in a foreign currency", [](TDataSet& d) {
             // Account 1401 is inserted before the loop in currency 2. Quantity and cost are
             // needed as well, because the refusal comes from creating the opening balance: the
             // text starts with that sentence and then names the account, the item and its
             // currency.
             Set(d, "INVENTORYGLACCNT", QStringLiteral("1401"));
             Set(d, "QUANTITY", QStringLiteral("10")); Set(d, "COST", QStringLiteral("500")); },
         QStringLiteral("Cannot create Opening Balance\r") +
             Format(MSG_ITEMACCOUNTINCORRECT.Text(), {QStringLiteral("Inventory Account"), QStringLiteral("BRG-1"),
                                                      QStringLiteral("Default")})},
        {"a suspended item with opening stock", [](TDataSet& d) {
             // Quantity and cost are both given, so the rules that ask for one when the other is
             // present are satisfied and the refusal that remains is the one for the suspended
             // item.
             Set(d, "QUANTITY", QStringLiteral("10")); Set(d, "COST", QStringLiteral("500"));
             d.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(1); },
         Format(MSG_ERROR_SUSPENDED.Text(), {ItemText::ITEM.Text() + QStringLiteral(" BRG-1")})},
        {"a sales tax code no tax has", [](TDataSet& d) { Set(d, "TAXCODES", QStringLiteral("PX")); },
         Format(MSG_INVALID_TAXCODE.Text(), {QStringLiteral("'X'")})},
        {"a purchase tax code in the wrong case", [](TDataSet& d) { Set(d, "PTAXCODES", QStringLiteral("p")); },
         Format(MSG_INVALID_TAXCODE.Text(), {QStringLiteral("'p'")})},
    };
    // An other current asset kept in dollars.
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)"));
    // The account refers to currency 2, so the currency row goes in before it.
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1401', 'Stok USD', 10, 2)"));
    // One tax exists, with code P. From it follow the expected results: in "PX" the X is the code
    // refused, "p" is refused because the case differs, and the later "PP" passes since both
    // letters name the existing tax.
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXNAME) values (1, 'P', 10, 'PPN')"));
    // Every round takes a new module, so a record refused in one case cannot lend its values or
    // its insert state to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module();
        int focusedSales = 0, focusedPurchase = 0;
        // The two counters tell the sales and the purchase tax box apart. A refusal that focused
        // the wrong one would still give the right message, so the message alone would not show
        // it.
        m->OnFocusTax = [&] { ++focusedSales; };
        m->OnFocusPTax = [&] { ++focusedPurchase; };
        // NewItem comes before the fields are set: it puts the dataset into insert state and fills
        // in defaults, which the values below then replace.
        m->NewItem(0);
        TDataSet& d = m->dstItem();
        Set(d, "ITEMNO", QStringLiteral("BRG-1"));
        Set(d, "ITEMDESCRIPTION", QStringLiteral("Baut"));
        Set(d, "UNIT1", QStringLiteral("PCS"));
        c.change(d);
        // The number is read back because a case may have changed it, for example to "-1". It is
        // taken before the save so that the count below looks for the number that was really
        // offered.
        const QString no = d.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), c.message);
        // A refused save leaves the record in insert state, so the user can mend the field and
        // save again without typing the item a second time.
        EXPECT_EQ(d.State(), TDataSetState::dsInsert);
        // The case without a number holds two blanks; trimmed, the query looks for an empty number
        // and finds no row either.
        EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemNo = '%1'").arg(no.trimmed())), 0);
        EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 0);
        // The tax cases are recognised by a message that begins with the quoted code. There the
        // matching box must be focused once; in the remaining cases both counters have to stay at
        // 0.
        EXPECT_EQ(focusedSales, c.message.startsWith(QLatin1String("'X'")) ? 1 : 0);
        EXPECT_EQ(focusedPurchase, c.message.startsWith(QLatin1String("'p'")) ? 1 : 0);
    }
    // A ratio of one with the unit left empty passes, and the unit columns stay empty; codes of
    // taxes that exist, repeated, pass.
    auto m = Module();
    m->NewItem(0);
    TDataSet& d = m->dstItem();
    Set(d, "ITEMNO", QStringLiteral("BRG-2"));
    Set(d, "ITEMDESCRIPTION", QStringLiteral("Mur"));
    Set(d, "UNIT1", QStringLiteral("PCS"));
    // A ratio of 1 is refused beside the unit BOX in the table above, yet passes here because
    // UNIT2 is empty: the ratio rule depends on there being a unit for it.
    Set(d, "RATIO2", QStringLiteral("1"));
    Set(d, "DISCPC", QStringLiteral("10"));
    Set(d, "TAXCODES", QStringLiteral("PP"));
    Set(d, "PTAXCODES", QStringLiteral("P"));
    m->SaveItem();
    // Rows joins the columns of a row with a bar and writes null for a missing value. The row
    // shows that the ratio stays 1 and that the empty second unit was not filled with anything.
    EXPECT_EQ(Rows(QStringLiteral("select Unit1, Unit2, Ratio2 from Item where ItemNo = 'BRG-2'")), QStringList{"PCS|null|1"});
    // Units are the company's switch: an item with one unit leaves it off, one sold in boxes too
    // turns it on.
    const QString unitsSwitch = QStringLiteral("select substring(coalesce(Reserved1, '') || '00' from 2 for 1) from Company");
    // The switch is the second character of Reserved1. The query appends two zeros before cutting
    // it out, so a null or short value still has a second character: null gives "00" and reads as
    // 0, and "1" gives "100" and reads as 0 too.
    EXPECT_EQ(Text(unitsSwitch), QStringLiteral("0"));
    auto b = Module();
    b->NewItem(0);
    Set(b->dstItem(), "ITEMNO", QStringLiteral("BRG-3"));
    Set(b->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Paku"));
    Set(b->dstItem(), "UNIT1", QStringLiteral("PCS"));
    Set(b->dstItem(), "UNIT2", QStringLiteral("BOX"));
    Set(b->dstItem(), "RATIO2", QStringLiteral("100"));
    // Saving an item with a second unit changes the company row as a side effect. Code that holds
    // the company's settings in memory has to reckon with that after an item is saved.
    b->SaveItem();
    EXPECT_EQ(Text(unitsSwitch), QStringLiteral("1"));
}

// One item of each type is created and saved with nothing but a description, so whatever else is
// stored came from the module's defaults. The test then looks at how numbers are handed out and at
// how an account that does not suit the type is replaced.
TEST_F(ItemModuleTest, NewItemsTakeTheirDefaultsNumbersAndAccountsByType)
{
    struct Case {
        int type;
        const char* accounts; // inventory|cogs|purchase return|sales|sales return after save
    };
    // Type 0 uses the inventory account for purchase returns too, and type 1 puts its expense
    // account 6101 in both places. Type 2 takes a sales account alone, and type 3 has a COGS
    // account but neither an inventory nor a purchase return account. The nulls matter as much as
    // the numbers.
    const Case cases[] = {{0, "1301|5101|1301|4101|4102"}, {1, "6101|null|6101|4101|4102"}, {2, "null|null|null|4101|null"},
                          {3, "null|5101|null|4101|4102"}};
    QStringList numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = Module();
        m->NewItem(c.type);
        TDataSet& d = m->dstItem();
        // The number is proposed by NewItem itself, before the save, so it can be read as soon as
        // the record is open. It is collected in creation order for the check after the loop.
        const QString no = d.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        numbers << no;
        Set(d, "ITEMDESCRIPTION", QStringLiteral("Barang jenis %1").arg(c.type));
        m->SaveItem();
        EXPECT_EQ(Rows(QStringLiteral("select InventoryGLAccnt, COGSGLAccnt, PurchaseRetGLAccnt, SalesGLAccnt, SalesRetGLAccnt "
                                      "from Item where ItemNo = '%1'").arg(no)),
                  QStringList{QString::fromLatin1(c.accounts)});
        // These defaults do not depend on the type, so the same row is expected in all four
        // rounds.
        EXPECT_EQ(Rows(QStringLiteral("select SerialNumberType, CostMethod, SubItem, Suspended, IndentLevel from Item "
                                      "where ItemNo = '%1'").arg(no)),
                  QStringList{"1|AVERAGE|0|0|0"});
    }
    // Each new item takes the next free number, skipping numbers that are taken.
    EXPECT_EQ(numbers, (QStringList{"1000", "1001", "1002", "1003"}));
    // Number 1004 is taken by a plain SQL insert that no module took part in. The next proposal is
    // still 1005, so the free number is found by looking at the items stored and not by counting
    // those a module made.
    Exec(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType) values ('1004', 'Diambil', 0)"));
    auto m = Module();
    m->NewItem(0);
    EXPECT_EQ(m->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("1005"));
    // Changing a non-inventory item whose expense account is the inventory default back to its
    // type puts the purchase default in.
    auto e = Module(QStringLiteral("1001"));
    // Item 1001 is the type 1 item saved in the loop. The record must be in edit state before its
    // account is changed.
    e->dstItem().Edit();
    Set(e->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1301"));
    // 1301 is the inventory default and does not suit a non-inventory item, so it is exchanged for
    // the purchase default 6101. The record is not saved here; the check reads the field in the
    // open dataset.
    e->ApplyDefaultAccounts(true);
    EXPECT_EQ(e->dstItem().FieldByName(QStringLiteral("INVENTORYGLACCNT"))->AsString(), QStringLiteral("6101"));
}

// Follows one opening balance through its life: created with the card, changed, saved untouched
// and cleared. After each save it compares the item history, the adjustment that carries the
// balance and both ledger accounts, because the save must keep these in step.
TEST_F(ItemModuleTest, CardOpeningBalancePostsHistoryAndLedgerAndIsChangedAndRemovedExactly)
{
    NewItem(QStringLiteral("A"), 0, "10", "1500");
    EXPECT_EQ(Rows(QStringLiteral("select h.Quantity, h.Cost, h.TxType, h.WarehouseID, h.TxDate from ItemHist h where ItemNo = 'A'")),
              QStringList{"10|1500|A|1|2026-01-01"});
    // The opening balance is kept as an inventory adjustment with one line, tied to the item
    // through ItemOBList. The value difference is quantity times cost, 10 x 1500 = 15000, and the
    // other side of the booking is the equity account 3001.
    EXPECT_EQ(Rows(QStringLiteral("select a.AdjAccount, a.AdjCheck, a.Description, d.QtyDifference, d.ValueDifference from ItemOBList o "
                                  "join ItemAdj a on a.ItemAdjID = o.ItemAdjID join ItAdjDet d on d.ItemAdjID = a.ItemAdjID "
                                  "where o.ItemNo = 'A'")),
              QStringList{"3001|1|Item Opening Value A|10|15000"});
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("15000"));
    // The equity account carries the same amount with the opposite sign. Debits are positive in
    // these ledger reads, so the two accounts add up to zero.
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Amt("-15000"));
    EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'A'")), QStringList{"10|1500"});

    // Changed on the card: quantity, cost and warehouse.
    {
        auto m = Module(QStringLiteral("A"));
        // The stored opening entries are read into the module before the record goes into edit.
        // The tests that reopen an item with an opening balance keep this order, so that the save
        // starts from the entries already posted.
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        Set(m->dstItem(), "QUANTITY", QStringLiteral("4"));
        Set(m->dstItem(), "COST", QStringLiteral("2500"));
        // The warehouse and the date of the card's opening balance are not set through fields of
        // the item record; the module takes them through its own setters.
        m->SetCardWarehouseID(2);
        m->SaveItem();
    }
    // One row remains: the movement was replaced, not followed by a correcting one. Had the old
    // row stayed, warehouse 1 would still show 10.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost, WarehouseID from ItemHist where ItemNo = 'A'")), QStringList{"4|2500|2"});
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 1);
    // The new value is 4 x 2500 = 10000. If the earlier 15000 had not been taken back, the account
    // would stand at 25000.
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("10000"));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Amt("-10000"));

    // Saving without a change touches nothing.
    const QStringList before = Rows(QStringLiteral("select GLHistID, Seq, BaseAmount from GLHist order by 1, 2"));
    {
        auto m = Module(QStringLiteral("A"));
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        // Changing the notes gives the save something to write on the item, so the ledger is
        // compared after a real save. GLHistID is part of the comparison because the amounts alone
        // would not show that rows had been removed and posted again under other ids.
        Set(m->dstItem(), "NOTES", QStringLiteral("tanpa perubahan saldo"));
        m->SaveItem();
    }
    EXPECT_EQ(Rows(QStringLiteral("select GLHistID, Seq, BaseAmount from GLHist order by 1, 2")), before);

    // Cleared on the card: everything that was posted is taken back.
    {
        auto m = Module(QStringLiteral("A"));
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        // Quantity and cost go to zero together. One of them without the other is refused by the
        // field rules, so this pair is how the card says there is no opening balance.
        Set(m->dstItem(), "QUANTITY", QStringLiteral("0"));
        Set(m->dstItem(), "COST", QStringLiteral("0"));
        m->SaveItem();
    }
    // The whole tables can be counted because A is the one item in this company with history. The
    // item row itself stays, with quantity and cost at 0.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItAdjDet")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLHist")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'A'")), QStringList{"0|0"});
}

// After a random sequence of opening-balance entries added, changed and removed, and of items
// deleted, the quantity and value of every item in every warehouse equal the plain sums over
// the item history, and the ledger holds the total value against the equity account.
TEST_F(ItemModuleTest, RandomOpeningBalancesMatchThePlainSumsOfHistoryAndLedger)
{
    // The seed is fixed, so the sixty steps are the same in every run, and the step number in the
    // trace leads straight to the action that went wrong.
    QRandomGenerator rnd(43);
    struct Entry {
        int warehouse;
        int qty;
        int cost;
    };
    // The model holds what should be stored. A missing key means the item is deleted, while a key
    // with an empty list means the item exists without opening entries; the steps below treat the
    // two differently.
    std::map<QString, std::vector<Entry>> model;
    const QStringList items{"R1", "R2", "R3", "R4"};
    for (const QString& no : items) {
        NewItem(no, 0);
        model[no] = {};
    }
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const QString no = items[int(rnd.bounded(items.size()))];
        // An item deleted earlier is created again and the step ends there. Its balances are
        // compared at the end of the next step that does not recreate an item.
        if (!model.count(no)) {
            NewItem(no, 0);
            model[no] = {};
            continue;
        }
        // Taken after the check above on purpose: operator[] would add a missing key and so turn a
        // deleted item into an existing one in the model.
        std::vector<Entry>& entries = model[no];
        // Of the ten values, 0 deletes the item, 1 to 4 add an entry, 5 to 7 change one and 8 or 9
        // remove the last. An item without entries gets one added whichever of 1 to 9 was drawn,
        // since there is nothing to change or remove.
        const int action = int(rnd.bounded(10));
        if (action == 0) {
            auto m = Module(no);
            // The item goes together with its opening entries, so erasing the key makes the
            // expected sums for it zero in both warehouses.
            m->DeleteItem();
            model.erase(no);
        } else {
            auto m = Module(no);
            m->LoadOpeningBalanceState();
            // A reference to the module's own list: entries changed through it are what SaveItem
            // will post.
            TDetailOBList& list = m->OpeningEntries();
            if (action <= 4 || entries.empty()) {
                TDetailOB e;
                // Entries are numbered from 1 without gaps, so a list of two gives the new one
                // number 3.
                e.EntryNo = int(list.size()) + 1;
                e.Date = EncodeDate(2026, 1, 1 + int(rnd.bounded(28)));
                e.WarehouseID = 1 + int(rnd.bounded(2));
                e.Quantity = Currency(1 + int(rnd.bounded(50)));
                // Whole hundreds from 100 to 4000, with whole quantities from 1 to 50. Both
                // survive Trunc unchanged, so the model can work in plain integers and its sums
                // are exact.
                e.UnitCost = Currency(100 * (1 + int(rnd.bounded(40))));
                ItemOB::TOpeningBalance::AddDetail(list, e);
                // The count goes up after the entry is in the list. The count says how many
                // entries the save keeps, so an entry beyond it would be treated as removed, which
                // the last branch makes use of.
                m->OpeningBalance().SetEntryCount(int(list.size()));
                entries.push_back({e.WarehouseID, int(e.Quantity.Trunc()), int(e.UnitCost.Trunc())});
            } else if (action <= 7) {
                const int i = int(rnd.bounded(int(list.size())));
                TDetailOB& e = *list[size_t(i)];
                e.Quantity = Currency(1 + int(rnd.bounded(50)));
                e.UnitCost = Currency(100 * (1 + int(rnd.bounded(40))));
                // In half of the changes the entry also moves to the other warehouse: 3 - 1 is 2
                // and 3 - 2 is 1. This checks that the posting leaves the old warehouse as well as
                // entering the new one.
                if (rnd.bounded(2))
                    e.WarehouseID = 3 - e.WarehouseID;
                // entries are loaded in number order; find the model entry the same way
                std::vector<Entry> sorted;
                for (const auto& le : list)
                    sorted.push_back({le->WarehouseID, int(le->Quantity.Trunc()), int(le->UnitCost.Trunc())});
                entries = sorted;
            } else {
                // the last entries past the new count are removed
                m->OpeningBalance().SetEntryCount(int(list.size()) - 1);
                // Lowering the count is taken to leave the list itself at its old length, so the
                // model copies all entries but the last. With three in the list it keeps the first
                // two.
                entries.clear();
                for (int i = 0; i + 1 < int(list.size()); ++i)
                    entries.push_back({list[size_t(i)]->WarehouseID, int(list[size_t(i)]->Quantity.Trunc()),
                                       int(list[size_t(i)]->UnitCost.Trunc())});
            }
            // The entries were changed directly and not through the card's quantity and cost
            // fields, so the module is told that they differ from what is stored before the record
            // is saved.
            m->SetEntriesEdited(true);
            m->dstItem().Edit();
            m->SaveItem();
        }
        Currency total;
        // All items and both warehouses are compared, not just the item of this step, so a posting
        // that touched another item shows up at once. Deleted items take part with sums of zero.
        for (const QString& item : items) {
            for (int wh = 1; wh <= 2; ++wh) {
                Currency qty, value;
                if (model.count(item))
                    for (const Entry& e : model[item])
                        if (e.warehouse == wh) {
                            qty += Currency(e.qty);
                            value += Currency(e.qty * e.cost);
                        }
                total += value;
                // ASSERT ends the test at the first difference. The later steps build on this
                // state and would only repeat the same failure in other words.
                ASSERT_EQ(HistQty(item, wh), qty) << item.toStdString() << " " << wh;
                ASSERT_EQ(HistValue(item, wh), value) << item.toStdString() << " " << wh;
                // The database's own balance procedure is asked as well, with a date far behind
                // the entries so that none of them is cut off. It has to agree with the sums taken
                // from the history.
                ASSERT_EQ(Cur(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', '%1', %2)").arg(item).arg(wh)), qty);
            }
        }
        // The ledger accounts are not split by item or warehouse, so they are compared with the
        // total gathered over both loops.
        ASSERT_EQ(Ledger(QStringLiteral("1301")), total);
        ASSERT_EQ(Ledger(QStringLiteral("3001")), -total);
    }
}

// Two kinds of reference hold an item: a child below it and a line of a document that names it.
// Its own opening balance does not hold it. The refused cases run first, while the references
// exist; then the items that may go are deleted.
TEST_F(ItemModuleTest, DeletionIsRefusedWhileAnythingRefersToTheItem)
{
    NewItem(QStringLiteral("P"), 0);
    {
        auto m = Module();
        m->NewItem(0);
        Set(m->dstItem(), "ITEMNO", QStringLiteral("C"));
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Anak"));
        // Naming P as parent is what makes P undeletable. The child is created through the module,
        // so its place in the item tree is written by the same code the card uses.
        Set(m->dstItem(), "PARENTITEM", QStringLiteral("P"));
        m->SaveItem();
    }
    NewItem(QStringLiteral("SO"), 0);
    Exec(QStringLiteral("insert into SO (SOID, SONO) values (1, 'SO-1')"));
    // The document line is written with SQL, so the item is referred to without any movement in
    // its history. The refusal therefore rests on the reference alone.
    Exec(QStringLiteral("insert into SODet (SOID, Seq, ItemNo) values (1, 1, 'SO')"));
    NewItem(QStringLiteral("OB"), 0, "3", "700");
    struct Case {
        const char* item;
        QString message;
    };
    const Case cases[] = {
        {"P", MSG_DELETE_CHILD_FIRST.Text() + QStringLiteral("!")},
        {"SO", Format(ItemText::ITEM_IN_USE.Text(), {ItemText::ITEM.Text() + QStringLiteral(": Barang SO")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto m = Module(QString::fromLatin1(c.item));
        EXPECT_EQ(ErrorOf([&] { m->DeleteItem(); }), c.message);
        // The item must still be there after the refusal, since a deletion may fail after part of
        // its work is done.
        EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemNo = '%1'").arg(QLatin1String(c.item))), 1);
    }
    // An item whose only history is its opening balance goes, with that opening balance.
    auto m = Module(QStringLiteral("OB"));
    m->DeleteItem();
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemNo = 'OB'")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist where ItemNo = 'OB'")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList")), 0);
    // The opening balance was 3 x 700 = 2100. It is the one amount posted in this test, so the
    // account has to return to zero when the item goes.
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Currency());
    // The child, then its parent.
    Module(QStringLiteral("C"))->DeleteItem();
    // The same deletion was refused with a message at the top of the loop. It passes now because
    // the child went first; in the other order it would be refused again.
    Module(QStringLiteral("P"))->DeleteItem();
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemNo in ('C', 'P')")), 0);
}

// Looks at both directions of the picture: files that must be refused with the reason fitting
// them, and a BMP and a JPEG that must come back from the database byte for byte. The refused ones
// run first, while the item has no picture, so an empty Picture() proves that nothing was taken.
TEST_F(ItemModuleTest, PicturesAreStoredWithTheItemAndWrongFilesRefused)
{
    QTemporaryDir dir;
    // Returns the full path. The file is closed when f leaves the lambda, so its bytes are on disk
    // before the module opens it.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The mixed-case endings, Bmp here and Jpeg below, check that the format is recognised
    // whatever the case of the file name.
    const QString bmp = dir.filePath(QStringLiteral("gambar.Bmp"));
    image.save(bmp, "BMP");
    const QString jpeg = dir.filePath(QStringLiteral("foto.Jpeg"));
    image.save(jpeg, "JPEG");
    // The file is refused for its format, so six bytes are enough and no readable picture is
    // needed. Its message names the format, unlike the general one for unreadable files.
    const QString gif = write(QStringLiteral("a.gif"), "GIF89a");
    const QString fakeJpg = write(QStringLiteral("bukan.jpg"), "ini bukan gambar");
    // One byte above the limit, the smallest file that is too large. The message gives sizes in
    // units of 1024 bytes, and the file's size appears there as the limit plus one, so the two
    // numbers in the text differ even for a single byte.
    const QString huge = write(QStringLiteral("besar.bmp"), QByteArray(int(TdmItem::MaxPictureBytes) + 1, 'x'));
    const QString noExt = write(QStringLiteral("tanpa"), "x");

    NewItem(QStringLiteral("G"), 0);
    struct Case {
        QString file;
        QString message;
    };
    // Too large and wrong format have messages of their own. Wrong content, a name without an
    // ending and a missing file share the one for an unreadable picture.
    const Case refused[] = {
        {gif, Format(ItemText::NOT_VALID_PICTURE.Text(), {QStringLiteral("GIF")})},
        {fakeJpg, ItemText::PICTURE_NOT_READABLE.Text()},
        {huge, Format(ItemText::PICTURE_TOO_LARGE.Text(), {QString::number(TdmItem::MaxPictureBytes / 1024 + 1),
                                                            QString::number(TdmItem::MaxPictureBytes / 1024)})},
        {noExt, ItemText::PICTURE_NOT_READABLE.Text()},
        {dir.filePath(QStringLiteral("hilang.bmp")), ItemText::PICTURE_NOT_READABLE.Text()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.file.toStdString());
        auto m = Module(QStringLiteral("G"));
        EXPECT_EQ(ErrorOf([&] { m->LoadItemPictureFromFile(c.file); }), c.message);
        EXPECT_TRUE(m->Picture().isEmpty());
    }
    for (const QString& file : {bmp, jpeg}) {
        auto m = Module(QStringLiteral("G"));
        m->LoadItemPictureFromFile(file);
        m->SaveItem();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        // A second module reads the picture from the database. Asking the first one would only
        // show what it still held in memory.
        auto again = Module(QStringLiteral("G"));
        // The stored bytes are the file's own bytes, neither scaled nor encoded again. The second
        // round also shows that a new picture replaces the old one together with its format name.
        EXPECT_EQ(again->Picture(), f.readAll());
        EXPECT_EQ(again->PictureFormat(), file == bmp ? QStringLiteral("BMP") : QStringLiteral("JPEG"));
    }
    auto m = Module(QStringLiteral("G"));
    // The item holds the JPEG of the last round, so clearing has something to remove, and the save
    // has to write both the picture and the format column.
    m->ClearItemPicture();
    m->SaveItem();
    // No picture, and an empty format name (not an unknown one).
    EXPECT_EQ(Rows(QStringLiteral("select Logo, Format_Logo, iif(Format_Logo is null, 'unknown', 'empty') from Item where ItemNo = 'G'")),
              QStringList{"null||empty"});
}

// The opening-balance posting fails after the item row was written: the save leaves nothing
// behind, the card keeps what was typed, and saving again once the cause is mended writes it all.
TEST_F(ItemModuleTest, ASaveFailingHalfWayLeavesNothing)
{
    // Without this default account the opening balance has no other side to book against. The item
    // row itself can be written, which is what puts the failure in the middle of the save.
    ExecCommit(QStringLiteral("delete from DefAccnt where Name = 'OPENING BALANCE EQUITY'"));
    auto m = Module();
    m->NewItem(0);
    Set(m->dstItem(), "ITEMNO", QStringLiteral("H"));
    Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Setengah jalan"));
    Set(m->dstItem(), "QUANTITY", QStringLiteral("5"));
    Set(m->dstItem(), "COST", QStringLiteral("100"));
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Opening Balance Equity")}));
    // The first entry carries its own where clause, because the text goes in behind "from". The
    // other tables must be empty altogether; the list covers the item, the adjustment, the history
    // and the ledger, so a leftover of any of these stages would be seen.
    for (const char* table : {"Item where ItemNo = 'H'", "ItemAdj", "ItAdjDet", "ItemOBList", "ItemHist", "GLHist", "TransHistory"})
        EXPECT_EQ(Int(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
    // The database is undone but the card is not: the record is still a new one and holds the
    // quantity that was typed.
    EXPECT_EQ(m->dstItem().State(), TDataSetState::dsInsert);
    EXPECT_EQ(m->dstItem().FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), Amt("5"));

    Exec(QStringLiteral("insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3001')"));
    // The same module is saved again without typing anything. The failed attempt must leave no
    // trace in the module that would post the balance twice or skip it, hence the single
    // adjustment counted below.
    m->SaveItem();
    EXPECT_EQ(HistQty(QStringLiteral("H"), 1), Amt("5"));
    // 5 x 100 = 500, posted once.
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("500"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 1);
}

// A second clerk has changed the same item's opening balance and not committed: the first
// clerk's change is refused whole; once the second commits, the first reloads and saves, and
// the history and ledger are exactly the first clerk's figures.
TEST_F(ItemModuleTest, TwoClerksOnOneItemLeaveItsHistoryExact)
{
    NewItem(QStringLiteral("K"), 0, "10", "100");
    // The second connection sees committed data, so the item and its opening balance are committed
    // before it opens.
    Tr->Commit();
    Tr->StartTransaction();

    auto db2 = OpenCompany(Company.Path());
    TIBTransaction tr2;
    tr2.SetDefaultDatabase(db2.get());
    // With nowait a conflict on a locked row fails at once instead of waiting for the other
    // transaction, and with rec_version a read takes the last committed version of a row being
    // changed. The test plays both clerks on one thread, so a wait could not end.
    tr2.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr2.StartTransaction();
    {
        // The module works on a transaction that belongs to the test. It can go out of scope here
        // while what it posted stays open in tr2.
        TdmItem other(nullptr, 0, QStringLiteral("K"), 2, &tr2, db2.get());
        other.ConnectDatabase(true);
        other.LoadOpeningBalanceState();
        other.dstItem().Edit();
        Set(other.dstItem(), "QUANTITY", QStringLiteral("20"));
        other.SaveItem(); // posted, not committed
    }
    {
        auto m = Module(QStringLiteral("K"));
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        Set(m->dstItem(), "QUANTITY", QStringLiteral("7"));
        // The wording is left open because it depends on which statement meets the other clerk's
        // rows first. What counts is that the save is refused.
        EXPECT_FALSE(ErrorOf([&] { m->SaveItem(); }).isEmpty());
        EXPECT_EQ(m->dstItem().State(), TDataSetState::dsEdit);
    }
    // The order matters: the first clerk's transaction ends, the second clerk's work is committed,
    // and the transaction started after that sees it. The check below therefore finds 20.
    Tr->Rollback();
    tr2.Commit();
    Tr->StartTransaction();
    EXPECT_EQ(HistQty(QStringLiteral("K"), 1), Amt("20"));
    {
        // A new module loads the balance as the second clerk left it, 20, so the change to 7 takes
        // back what is now posted and not the 10 that was there when the first clerk began.
        auto m = Module(QStringLiteral("K"));
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        Set(m->dstItem(), "QUANTITY", QStringLiteral("7"));
        m->SaveItem();
    }
    Tr->Commit();
    Tr->StartTransaction();
    // The quantity is the first clerk's and the cost of 100, which neither changed, is kept. The
    // ledger follows with 7 x 100 = 700.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost from ItemHist where ItemNo = 'K'")), QStringList{"7|100"});
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("700"));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Amt("-700"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 1);
}

// Accounts fall into two groups. Those in the table are refused outright; an account of a type
// that is merely unusual for its use raises a question through OnWarningRangeData, and the answer
// decides whether the save goes on.
TEST_F(ItemModuleTest, EachAccountIsALeafAccountOfTheTypeItsUseExpects)
{
    struct Case {
        const char* name;
        const char* field;
        const char* account;
        QString message;
    };
    // Each case puts one account into one field of an otherwise good item. The reasons differ: the
    // wrong type, the equity account, a number no account has, a parent, a suspended account, and
    // two accounts that the company defaults already use for production.
    const Case cases[] = {
        {"cash account as sales account", "SALESGLACCNT", "1101",
         Format(ItemText::ACC_CANNOT_BE_USED.Text(), {ItemText::ACC_CASH_BANK.Text() + QStringLiteral(" (") +
                                                      ItemText::ACC_SALES.Text() + QStringLiteral(")")})},
        {"equity as inventory account", "INVENTORYGLACCNT", "3001",
         Format(ItemText::ACC_OB_EQUITY.Text(), {QStringLiteral("Account No. 3001")})},
        {"unknown account", "SALESRETGLACCNT", "9999",
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ItemText::ACC_GL_ACCOUNT.Text() + QStringLiteral(" 9999")})},
        {"parent account", "COGSGLACCNT", "6100", Format(ItemText::ACC_PARENT.Text(), {QStringLiteral("6100")})},
        {"suspended account", "SALESDISCOUNTACCNT", "6199",
         Format(MSG_ERROR_SUSPENDED.Text(), {ItemText::ACC_GL_ACCOUNT.Text() + QStringLiteral(" 6199")})},
        {"work-in-process default as inventory account", "INVENTORYGLACCNT", "1302",
         QStringLiteral("Account No. 1302 is invalid, It is Work In Process Inventory.\rChoose another one from option box.")},
        {"purchase-variance default as COGS account", "COGSGLACCNT", "5201",
         QStringLiteral("Account No. 5201 is invalid, It is Variance Account.\rChoose another one from option box.")},
    };
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5201', 'Selisih harga', 18, 1)"));
    // These two default rows are what make 1302 and 5201 unusable for items. The refusal comes
    // from their role in DEFACCNT, as the texts in the table show.
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1302')"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('PO_VARIANT', '5201')"));
    Tr->Commit();
    Tr->StartTransaction();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module();
        m->NewItem(0);
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
        // Set after NewItem, so that it replaces the default account the new item was given.
        Set(m->dstItem(), c.field, QString::fromLatin1(c.account));
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), c.message);
        EXPECT_EQ(Int(QStringLiteral("select count(*) from Item")), 0);
    }
    // An account of an unusual type is only warned about: declined, nothing is saved.
    QStringList warnings;
    // The handler captures this by reference. Changing it later changes the answer for the same
    // module, so one record can be declined first and accepted after.
    bool accept = false;
    auto m = Module();
    m->NewItem(0);
    m->OnWarningRangeData = [&](const QString& text) {
        warnings << text;
        return accept;
    };
    Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
    Set(m->dstItem(), "COGSGLACCNT", QStringLiteral("6101"));
    // Declining ends the save with EAbort and no message to show: the user has already answered
    // the question, so there is nothing more to report.
    EXPECT_THROW(m->SaveItem(), EAbort);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Item")), 0);
    accept = true;
    m->SaveItem();
    // One warning for the declined save and one for the accepted one. An earlier answer is not
    // remembered, so the question comes again with every attempt.
    EXPECT_EQ(warnings, (QStringList(2, Format(ItemText::ACC_USUALLY.Text(), {ItemText::ACC_COGS.Text(), ItemText::ACC_TYPE_COGS.Text()}))));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where COGSGLAccnt = '6101'")), 1);
    // An unbilled account that is no other current liability is warned about in words of its own.
    warnings.clear();
    auto u = Module();
    u->NewItem(0);
    u->OnWarningRangeData = [&](const QString& text) {
        warnings << text;
        return true;
    };
    Set(u->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
    Set(u->dstItem(), "UNBILLEDACCOUNT", QStringLiteral("6101"));
    u->SaveItem();
    EXPECT_EQ(warnings, QStringList{QStringLiteral("KESTROVA recommended to set Unbilled Goods Account with\rOther Current "
                                                   "Liability type. This account used for billed\raccount in received item "
                                                   "transaction. Do you want to continue?")});
}

// The stock accounts of an item are fixed once it has movements other than its opening balance,
// because the ledger already carries those movements on them. The sales account stays free to
// change.
TEST_F(ItemModuleTest, AnItemWithHistoryKeepsItsStockAccountsButNotItsSalesAccount)
{
    NewItem(QStringLiteral("S"), 0, "10", "100");
    // its opening balance alone does not hold the accounts
    {
        auto m = Module(QStringLiteral("S"));
        m->LoadOpeningBalanceState();
        m->dstItem().Edit();
        Set(m->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1302"));
        Set(m->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1301"));
        m->SaveItem();
    }
    // The movement is written straight into the history: quantity -1, with an invoice number. No
    // document is needed for the item to count as one with history.
    Exec(QStringLiteral("insert into ItemHist (ItemHistID, ItemNo, TxDate, Quantity, Cost, TxType, WarehouseID, InvoiceID) "
                        "values (900001, 'S', '2026-02-01', -1, 100, 'S', 1, 77)"));
    auto m = Module(QStringLiteral("S"));
    m->LoadOpeningBalanceState();
    m->dstItem().Edit();
    Set(m->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1302"));
    // The message names the use of the account, the account that was offered and the item.
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }),
              Format(ItemText::ACC_CHANGE_HISTORY.Text(), {ItemText::ACC_INVENTORY.Text(), QStringLiteral("1302"), QStringLiteral("S")}));
    // The refused save left the record in edit, so the fields can be set again without a further
    // Edit. With the old inventory account back, the new sales account passes.
    Set(m->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1301"));
    Set(m->dstItem(), "SALESGLACCNT", QStringLiteral("4102"));
    m->SaveItem();
    EXPECT_EQ(Rows(QStringLiteral("select InventoryGLAccnt, SalesGLAccnt from Item where ItemNo = 'S'")), QStringList{"1301|4102"});
}

// The date of the opening balance is held against the company's periods in two ways: outside the
// fiscal years it is refused, outside the expected range it is asked about. In both cases nothing
// may be left in the tables when the save does not go through.
TEST_F(ItemModuleTest, TheOpeningBalanceDateLiesInTheCompanysPeriods)
{
    struct Case {
        const char* name;
        // A statement that puts the company into the state the case needs. It runs at the start of
        // the round and replaces the fiscal year that the round before it had set.
        const char* company;
        TDateTime date;
        QString message;
    };
    const Case cases[] = {
        {"no fiscal year", "update Company set FiscalYear = null", EncodeDate(2026, 1, 1), MSG_EROR_FISCAL_YEAR.Text()},
        {"before the fiscal year", "update Company set FiscalYear = 2026", EncodeDate(2025, 12, 31),
         Format(MSG_ERROR_DATA_RANGE_2.Text(), {ItemText::AS_OF_DATE.Text()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QString::fromLatin1(c.company));
        auto m = Module();
        m->NewItem(0);
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
        // A quantity and a cost are given because the date matters only where there is an opening
        // balance to post.
        Set(m->dstItem(), "QUANTITY", QStringLiteral("3"));
        Set(m->dstItem(), "COST", QStringLiteral("10"));
        // The second case uses 31 December 2025 against the fiscal year 2026, the last day that is
        // still too early.
        m->SetCardAsOfDate(c.date);
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), c.message);
        for (const char* table : {"Item", "ItemAdj", "ItemHist", "GLHist"})
            EXPECT_EQ(Int(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), 0) << table;
    }
    // Outside the expected range: asked; declined saves nothing, accepted saves.
    Exec(QStringLiteral("update Company set FiscalYear = 2026, DefaultPeriodPP = 6, DefaultPeriodYYYY = 2026, "
                        "WPeriodFromPP = 1, WPeriodFromYYYY = 0"));
    bool accept = false;
    int asked = 0;
    auto m = Module();
    // The text is checked inside the handler, so a warning about something other than the date
    // would be noticed here and not be answered as if it were the expected one.
    m->OnWarningRangeData = [&](const QString& text) {
        ++asked;
        EXPECT_EQ(text, Format(MSG_WARN_DATA_RANGE_3.Text(), {ItemText::AS_OF_DATE.Text()}));
        return accept;
    };
    m->NewItem(0);
    Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
    Set(m->dstItem(), "QUANTITY", QStringLiteral("3"));
    Set(m->dstItem(), "COST", QStringLiteral("10"));
    // 31 January 2026 is inside the fiscal year, so the hard rule lets it pass, but it lies months
    // before the default period of June 2026 and brings up the question.
    m->SetCardAsOfDate(EncodeDate(2026, 1, 31));
    EXPECT_THROW(m->SaveItem(), EAbort);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist")), 0);
    accept = true;
    m->SaveItem();
    // One question for each of the two saves. The second is asked again even though the record has
    // not changed in between.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(HistQty(m->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString(), 1), Amt("3"));
}

// Each refusal of a required field first asks the window to focus what is to be mended.
TEST_F(ItemModuleTest, ARequiredFieldRefusedAsksForItsControlFirst)
{
    // This item exists so that one case can offer a number that is already taken.
    NewItem(QStringLiteral("ADA"), 0);
    struct Case {
        const char* name;
        std::function<void(TDataSet&)> change;
        const char* focused;
    };
    const Case cases[] = {
        {"no number", [](TDataSet& d) { Set(d, "ITEMNO", QString()); }, "number"},
        {"a number another item has", [](TDataSet& d) { Set(d, "ITEMNO", QStringLiteral("ADA")); }, "number"},
        {"no description", [](TDataSet& d) { Set(d, "ITEMDESCRIPTION", QString()); }, "description"},
        {"no type", [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->Clear(); }, "type"},
        {"stock without a cost", [](TDataSet& d) { Set(d, "QUANTITY", QStringLiteral("5")); }, "cost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module();
        QStringList asked;
        // The handlers write down a name in the order they are called. Comparing the whole list
        // shows that the right control was asked for, once, and that no other was.
        m->OnItemNoSetFocus = [&] { asked << QStringLiteral("number"); };
        m->OnFocusItemDesc = [&] { asked << QStringLiteral("description"); };
        m->OnFocusItemType = [&] { asked << QStringLiteral("type"); };
        m->OnFocusCost = [&] { asked << QStringLiteral("cost"); };
        m->NewItem(0);
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
        // Runs last, so the case can empty the description that was set just before it.
        c.change(m->dstItem());
        EXPECT_FALSE(ErrorOf([&] { m->SaveItem(); }).isEmpty());
        EXPECT_EQ(asked, QStringList{QLatin1String(c.focused)});
        EXPECT_EQ(Int(QStringLiteral("select count(*) from Item where ItemDescription = 'Barang'")), 0);
    }
}

// An opening balance is stored as inventory adjustments: it needs the adjustments' printed form
// (an item without one saves as before), and the entry of an item whose serial numbers are forced
// carries as many numbers as its quantity. Refused, nothing of the item is stored; a module given
// a window for the numbers calls it once the save is undone and ends silently.
TEST_F(ItemModuleTest, AnOpeningBalanceNeedsTheAdjustmentFormAndAForcedItemsSerialNumbers)
{
    // Starts a new item with cost 10 and the given quantity and returns the number it was offered.
    // With forced set, serial numbers are both managed and required, which makes the save hold
    // their count against the quantity.
    const auto newItem = [&](TdmItem& m, const char* qty, bool forced) {
        m.NewItem(0);
        Set(m.dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
        Set(m.dstItem(), "QUANTITY", QString::fromLatin1(qty));
        Set(m.dstItem(), "COST", QStringLiteral("10"));
        if (forced) {
            Set(m.dstItem(), "MANAGESN", QStringLiteral("1"));
            Set(m.dstItem(), "FORCESN", QStringLiteral("1"));
        }
        return m.dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString();
    };
    // Counts of the item, the adjustment and the history in one list, so one comparison tells
    // whether a save stored everything, the item alone or nothing.
    const auto stored = [&] {
        return QStringList{QString::number(Int(QStringLiteral("select count(*) from Item where ItemDescription = 'Barang'"))),
                           QString::number(Int(QStringLiteral("select count(*) from ItemAdj"))),
                           QString::number(Int(QStringLiteral("select count(*) from ItemHist")))};
    };
    // Type 13 is the template type the inventory adjustment is printed with, as the refusal text
    // below shows. It is put back further down.
    Exec(QStringLiteral("delete from Template where TemplateType = 13"));
    auto m = Module();
    newItem(*m, "3", false);
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), QStringLiteral("Please create Inventory Adjustment template first"));
    EXPECT_EQ(stored(), (QStringList{"0", "0", "0"}));
    auto plain = Module();
    newItem(*plain, "0", false);
    // The helper sets the cost to 10, and a cost without a quantity is refused, so it has to go to
    // zero as well. The item then has no opening balance and needs no template.
    Set(plain->dstItem(), "COST", QStringLiteral("0"));
    plain->SaveItem();
    EXPECT_EQ(stored(), (QStringList{"1", "0", "0"}));

    Exec(QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values (13, 13, 'Penyesuaian', 1)"));
    ScriptedDialogs dialogs;
    auto f = Module();
    const QString no = newItem(*f, "2", true);
    // Two answers are queued ahead of the save, one for each dialog it opens. They must be there
    // before SaveItem runs, and the check for remaining answers further down shows that both saves
    // used up exactly what was queued.
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    EXPECT_EQ(ErrorOf([&] { f->SaveItem(); }),
              QStringLiteral("The quantity required for Item \"%1\" does\rnot match the number of serial numbers entered.").arg(no));
    // The 1 is the plain item saved above; the item with forced serial numbers has added nothing.
    EXPECT_EQ(stored(), (QStringList{"1", "0", "0"}));
    int shown = 0;
    // With this handler set, the same refusal takes another form: the window for the serial
    // numbers opens instead of an error being reported. The handler itself checks the state at
    // that moment, since afterwards it could not be told whether the save was undone before or
    // after the call.
    f->OnShowOBForm = [&] {
        ++shown;
        EXPECT_EQ(stored(), (QStringList{"1", "0", "0"})) << "the save is undone before the window opens";
        EXPECT_EQ(f->dstItem().State(), TDataSetState::dsInsert);
    };
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    // Written out and not passed to ErrorOf because the type of the exception matters here: it has
    // to be EAbort, and it may not carry the internal marker text.
    try {
        f->SaveItem();
        ADD_FAILURE() << "saved without its serial numbers";
    } catch (const EAbort& e) {
        EXPECT_NE(e.Message(), QStringLiteral("ERRHAVENOSN")) << "the abort is the silent one";
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialogs.Remaining(), 0);
    // With its numbers under the entry's history row it saves.
    const int hist = f->NewItemHistID();
    TDetailOB e;
    e.EntryNo = 1;
    e.Date = EncodeDate(2026, 1, 1);
    e.WarehouseID = 1;
    e.Quantity = Amt("2");
    e.UnitCost = Amt("10");
    // The history row's id is reserved before anything is stored. The entry and the serial numbers
    // below both name it, which is how the save can count the numbers that belong to this entry.
    e.ItemhistID = QString::number(hist);
    // The list is emptied so that the entry with the reserved row is the sole one. With two
    // entries the quantities would not match the two serial numbers.
    f->OpeningEntries().clear();
    ItemOB::TOpeningBalance::AddDetail(f->OpeningEntries(), e);
    f->OpeningBalance().SetEntryCount(1);
    // Two numbers for a quantity of 2. Each gets its own row in SerialNumbers and a row in
    // SNHistory under the reserved history id.
    for (int sn : {1, 2}) {
        Exec(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (%1, 'SN-%1', '%2')").arg(sn).arg(no));
        Exec(QStringLiteral("insert into SNHistory (SNID, ItemHistID, Quantity, SNSign) values (%1, %2, 1, 1)").arg(sn).arg(hist));
    }
    f->SaveItem();
    EXPECT_EQ(HistQty(no, 1), Amt("2"));
    // The line is stored under the id reserved beforehand; a newly drawn one would leave the
    // serial numbers pointing at no movement.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItAdjDet where ItemHistID = %1").arg(hist)), 1);
    // The numbers of an entry taken off before it was stored go with it.
    const int dropped = f->NewItemHistID();
    // This id belongs to an entry that is given up before it was saved, so no adjustment line
    // refers to it. SN-3 has to go with it while SN-1 and SN-2, which hang on the stored entry,
    // stay.
    Exec(QStringLiteral("insert into SerialNumbers (SNID, SerialNumber, ItemNo) values (3, 'SN-3', '%1')").arg(no));
    Exec(QStringLiteral("insert into SNHistory (SNID, ItemHistID, Quantity, SNSign) values (3, %1, 1, 1)").arg(dropped));
    f->ClearSerialNumberDetail(dropped);
    EXPECT_EQ(Rows(QStringLiteral("select SerialNumber from SerialNumbers order by 1")), (QStringList{"SN-1", "SN-2"}));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SNHistory where ItemHistID = %1").arg(dropped)), 0);
}

// Checks changes to existing items that touch the reserved numbers or the parent tree. Each case
// edits one item and is refused; the list of items and types at the end shows that none of the
// attempts changed anything.
TEST_F(ItemModuleTest, ReservedNumbersAndParentItemsKeepTheirRules)
{
    // The reserved item is written with SQL and books on the equity account 3001. One of the cases
    // depends on that: an item with this account as its stock account may not become an inventory
    // item.
    Exec(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, InventoryGLAccnt, SalesGLAccnt) "
                        "values ('0', 'Opening Balance', 1, '3001', '3001')"));
    NewItem(QStringLiteral("BIASA"), 0);
    NewItem(QStringLiteral("INDUK"), 0);
    NewItem(QStringLiteral("JASA"), 2);
    {
        auto m = Module();
        m->NewItem(0);
        Set(m->dstItem(), "ITEMNO", QStringLiteral("ANAK"));
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Anak"));
        // ANAK below INDUK serves three cases: INDUK may not be put under its own child, ANAK
        // keeps its type because it has a parent, and INDUK keeps its type because it has a child.
        Set(m->dstItem(), "PARENTITEM", QStringLiteral("INDUK"));
        m->SaveItem();
    }
    struct Case {
        const char* name;
        const char* item;
        std::function<void(TDataSet&)> change;
        QString message;
    };
    const Case cases[] = {
        {"the reserved item keeps its number", "0", [](TDataSet& d) { Set(d, "ITEMNO", QStringLiteral("5")); },
         Format(ItemText::RESERVED_RENAME.Text(), {QStringLiteral("0")})},
        {"the reserved item keeps its number, also for the other reserved one", "0",
         [](TDataSet& d) { Set(d, "ITEMNO", QStringLiteral("-1")); },
         Format(ItemText::RESERVED_RENAME.Text(), {QStringLiteral("0")})},
        {"a parent is an item of the same type", "BIASA", [](TDataSet& d) { Set(d, "PARENTITEM", QStringLiteral("JASA")); },
         Format(ItemText::INVALID_PARENT.Text(), {QStringLiteral("JASA")})},
        {"a parent is not below the item", "INDUK", [](TDataSet& d) { Set(d, "PARENTITEM", QStringLiteral("ANAK")); },
         Format(ItemText::INVALID_PARENT.Text(), {QStringLiteral("ANAK")})},
        {"a parent is not the item itself", "INDUK", [](TDataSet& d) { Set(d, "PARENTITEM", QStringLiteral("INDUK")); },
         Format(ItemText::INVALID_PARENT.Text(), {QStringLiteral("INDUK")})},
        {"a parent that is no item", "BIASA", [](TDataSet& d) { Set(d, "PARENTITEM", QStringLiteral("TIDAKADA")); },
         Format(ItemText::INVALID_PARENT.Text(), {QStringLiteral("TIDAKADA")})},
        {"no stock item whose stock account is the opening-balance equity", "0",
         [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0); }, ItemText::TYPE_TO_INVENTORY.Text()},
        {"the reserved item stays non-inventory", "0", [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(2); },
         Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {ItemText::ITEM_TYPE.Text()})},
        {"an item under a parent keeps its type", "ANAK", [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(2); },
         Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {ItemText::ITEM_TYPE.Text()})},
        {"no item takes a reserved number", "BIASA", [](TDataSet& d) {
             // The type is changed to 1 together with the number. Number -1 on an inventory item
             // is refused with another message, so without this the case would meet that rule
             // first.
             Set(d, "ITEMNO", QStringLiteral("-1")); d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(1); },
         Format(ItemText::RESERVED_NUMBER.Text(), {QStringLiteral("-1")})},
        {"a parent keeps its type", "INDUK", [](TDataSet& d) { d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(1); },
         Format(ItemText::PARENT_OF.Text(), {QStringLiteral("INDUK"), ItemText::ITEM.Text()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module(QString::fromLatin1(c.item));
        m->dstItem().Edit();
        c.change(m->dstItem());
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), c.message);
    }
    // Root rows are left out with IsRoot; a null there counts as an ordinary item. Five rows with
    // their first numbers and types mean that all the refusals were complete.
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, ItemType from Item where coalesce(IsRoot, 0) = 0 order by ItemNo")),
              (QStringList{"0|1", "ANAK|0", "BIASA|0", "INDUK|0", "JASA|2"}));
}


// A number another item already has, typed into a quick-setup grid, is refused in that grid's words
// before anything is written.
TEST_F(ItemModuleTest, AQuickSetupGridRefusesANumberAnotherItemHas)
{
    // One item of type 0 and one of type 2, so that both grids can be given a number taken by
    // their own kind and one taken by the other.
    NewItem(QStringLiteral("BRG"), 0);
    NewItem(QStringLiteral("JS"), 2);
    const struct {
        int grid;
        int type;
        const char* number;
        QString message;
    } cases[] = {
        {2, 2, "JS", ItemText::QS_SERVICE_TAKEN.Text()},
        {2, 2, "BRG", ItemText::QS_SERVICE_IS_ITEM.Text()},
        {0, 0, "JS", ItemText::QS_ITEM_IS_SERVICE.Text()},
        {0, 0, "BRG", ItemText::QS_ITEM_TAKEN.Text()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid) + " " + c.number);
        auto m = Module();
        // The grid is set before NewItem, so the module already knows which grid it serves when
        // the record is created and when the taken number is reported.
        m->SetQuickSetupGrid(c.grid);
        m->NewItem(c.type);
        Set(m->dstItem(), "ITEMNO", QString::fromLatin1(c.number));
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Baru"));
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), c.message);
    }
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ITEM where ITEMDESCRIPTION = 'Baru'")), 0);
}
// Checks which rows the list reads for a choice of types, a search text and the switch for
// suspended items. The rows are compared as number and quantity in the order the list delivers
// them.
TEST_F(ItemModuleTest, TheListShowsTheChosenTypesAndTheSearchedItems)
{
    NewItem(QStringLiteral("A1"), 0, "4", "10");
    NewItem(QStringLiteral("N1"), 1);
    NewItem(QStringLiteral("S1"), 2);
    // N1 becomes the suspended item and gets a description of its own, so that the search for a
    // word in the description can hit exactly this one.
    Exec(QStringLiteral("update Item set Suspended = 1, ItemDescription = 'Barang lama' where ItemNo = 'N1'"));
    struct Case {
        const char* name;
        QList<int> types;
        const char* search;
        bool suspended;
        QStringList rows;
    };
    // Three things are easily broken here: an empty choice of types gives no rows and not all of
    // them, a search looks at both number and description, and it ignores case, since "LAMA" finds
    // "Barang lama" and "a1" finds A1.
    const Case cases[] = {
        {"all types, unsuspended", {0, 1, 2, 3}, "", false, {"A1|4", "S1|0"}},
        {"with suspended", {0, 1, 2, 3}, "", true, {"A1|4", "N1|0", "S1|0"}},
        {"services only", {2}, "", true, {"S1|0"}},
        {"no type chosen", {}, "", true, {}},
        {"searched description", {0, 1, 2, 3}, "LAMA", true, {"N1|0"}},
        {"searched number", {0, 1, 2, 3}, "a1", false, {"A1|4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument selects what the module is for: the tests pass 0 for a card, 1 for
        // the list, as here, and 2 for quick setup.
        auto m = std::make_unique<TdmItem>(nullptr, 1, QString(), 1, Tr.get(), Db.get());
        m->ConnectDatabase(true);
        // The types are set before OpenList, because the query is built from them when the list is
        // opened.
        m->SetListTypes(c.types);
        m->OpenList(QString::fromLatin1(c.search), c.suspended);
        QStringList rows;
        TDataSet& l = m->tblList();
        for (l.First(); !l.Eof(); l.Next())
            rows << l.FieldByName(QStringLiteral("ITEMNO"))->AsString() + QLatin1Char('|') +
                        l.FieldByName(QStringLiteral("QTY"))->AsCurrency().ToString();
        EXPECT_EQ(rows, c.rows);
    }
}

// Picture files that lie about themselves: what the item stores is always a picture of the
// format its name gives, readable by that format; a file of exactly the largest size is taken.
TEST_F(ItemModuleTest, HostilePictureFilesAreRefusedAndTheLargestIsTaken)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    // Draws a picture with changing colours and returns it encoded in the given format. With the
    // default size the red and green values reach at most 63 x 4 = 252 and 47 x 5 = 235, so they
    // stay within a colour byte, and blue is cut to it by the remainder.
    const auto encoded = [](const char* format, int w = 64, int h = 48) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    const QByteArray jpeg = encoded("JPEG");
    QByteArray largest = jpeg;
    // Zero bytes are added behind the end of a good JPEG until the file has exactly the largest
    // size allowed. A JPEG reader stops at the end marker, so the picture stays readable while the
    // size is on the limit.
    largest.append(QByteArray(int(TdmItem::MaxPictureBytes) - int(jpeg.size()), '\0'));
    // A metafile's plain header (type 1, nine words, version 3) and its end record.
    const QByteArray wmf = QByteArray::fromHex("010009000003" "0c000000" "0000" "03000000" "0000" "030000000000");
    // An enhanced metafile's header record (88 bytes, the signature at 40) and its end record.
    QByteArray emf = QByteArray::fromHex("01000000" "58000000") + QByteArray(32, '\0') + QByteArray(" EMF") +
                     QByteArray::fromHex("00000100" "6c000000" "02000000") + QByteArray(32, '\0') +
                     QByteArray::fromHex("0e000000" "14000000" "00000000" "10000000" "14000000");
    NewItem(QStringLiteral("G"), 0);
    struct Case {
        const char* name;
        QString file;
        bool taken;
    };
    // The refused files stand before the taken ones. G must still be without a picture when
    // Picture() is checked to be empty, and the first taken file is stored in it for good.
    const Case cases[] = {
        {"a PNG named .jpg", write(QStringLiteral("png.jpg"), encoded("PNG")), false},
        {"a BMP named .jpeg", write(QStringLiteral("bmp.jpeg"), encoded("BMP")), false},
        {"a JPEG named .bmp", write(QStringLiteral("jpeg.bmp"), jpeg), false},
        {"a truncated JPEG", write(QStringLiteral("potong.jpg"), jpeg.left(jpeg.size() / 2)), false},
        {"an empty file", write(QStringLiteral("kosong.jpg"), QByteArray()), false},
        {"text named .wmf", write(QStringLiteral("teks.wmf"), "ini bukan metafile sama sekali"), false},
        {"text named .emf", write(QStringLiteral("teks.emf"), QByteArray(200, 'e')), false},
        {"text named .ico", write(QStringLiteral("teks.ico"), "ini bukan ikon"), false},
        {"an icon", write(QStringLiteral("ikon.ico"), encoded("ICO", 32, 32)), true},
        {"a metafile", write(QStringLiteral("gambar.wmf"), wmf), true},
        {"an enhanced metafile", write(QStringLiteral("gambar.emf"), emf), true},
        {"a JPEG of exactly the largest size", write(QStringLiteral("besar.jpg"), largest), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module(QStringLiteral("G"));
        const QString error = ErrorOf([&] { m->LoadItemPictureFromFile(c.file); });
        if (!c.taken) {
            // Whatever is wrong with the content, the message is the same. The first three files
            // are readable pictures whose format does not fit their name, which shows that the
            // content is checked against the ending.
            EXPECT_EQ(error, ItemText::PICTURE_NOT_READABLE.Text());
            EXPECT_TRUE(m->Picture().isEmpty());
            continue;
        }
        EXPECT_EQ(error, QString());
        m->SaveItem();
        QFile f(c.file);
        f.open(QIODevice::ReadOnly);
        // Compared with the whole file, so for the largest JPEG the added zero bytes have to come
        // back too.
        EXPECT_EQ(Module(QStringLiteral("G"))->Picture(), f.readAll());
    }
}

// Two opening-balance entries: the first is changed and posted, the second refused (its
// warehouse is gone) in the same save. Nothing of the save stays, the entries keep what was
// entered against what is stored, and saving again once mended posts exactly that; then the
// date of an entry moves its history and ledger to the new date.
TEST_F(ItemModuleTest, AnOpeningBalanceSaveRefusedAtItsSecondEntryLeavesNothingAndSavesAgain)
{
    NewItem(QStringLiteral("M"), 0);
    {
        auto m = Module(QStringLiteral("M"));
        m->LoadOpeningBalanceState();
        // The loop number sets date, warehouse and quantity: entry 1 is 10 pieces on 1 January in
        // warehouse 1, entry 2 is 20 pieces on 2 January in warehouse 2. The cost is 100 in both.
        for (int i = 1; i <= 2; ++i) {
            TDetailOB e;
            e.EntryNo = i;
            e.Date = EncodeDate(2026, 1, i);
            e.WarehouseID = i;
            e.Quantity = Currency(10 * i);
            e.UnitCost = Currency(100);
            ItemOB::TOpeningBalance::AddDetail(m->OpeningEntries(), e);
        }
        m->OpeningBalance().SetEntryCount(2);
        m->SetEntriesEdited(true);
        m->dstItem().Edit();
        m->SaveItem();
    }
    // History and ledger are kept as lists before the failing save, so the comparison afterwards
    // covers all rows and not just a total.
    const QStringList hist = Rows(QStringLiteral("select WarehouseID, Quantity, TxDate from ItemHist where ItemNo = 'M' order by 1"));
    ASSERT_EQ(hist, (QStringList{"1|10|2026-01-01", "2|20|2026-01-02"}));
    const QStringList ledger = Rows(QStringLiteral("select GLAccount, GLYear, GLPeriod, BaseAmount from GLHist order by 1, 4"));

    auto m = Module(QStringLiteral("M"));
    m->LoadOpeningBalanceState();
    TDetailOBList& list = m->OpeningEntries();
    // This change is good and would be posted first. It makes sure that there is work to undo when
    // the second entry fails.
    list[0]->Quantity = Currency(15);
    list[1]->WarehouseID = 99;
    m->SetEntriesEdited(true);
    m->dstItem().Edit();
    // The refusal comes from the warehouse 99 of the second entry, which does not exist in the
    // company.
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), ItemText::CHECK_OPENING_BALANCE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select WarehouseID, Quantity, TxDate from ItemHist where ItemNo = 'M' order by 1")), hist);
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, GLYear, GLPeriod, BaseAmount from GLHist order by 1, 4")), ledger);
    // Two adjustments, one for each entry. The failed save must neither have removed the first nor
    // added a replacement for it.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 2);

    ASSERT_EQ(m->OpeningEntries().size(), 2u);
    // Only the second entry is mended. The first still holds the 15 that was entered before the
    // failure, and the save below has to post it against the 10 that is stored.
    m->OpeningEntries()[1]->WarehouseID = 2;
    m->OpeningEntries()[1]->Date = EncodeDate(2026, 2, 15);
    m->SetEntriesEdited(true);
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), QString());
    // The first entry now has 15, the second has moved to 15 February with its quantity as before.
    EXPECT_EQ(Rows(QStringLiteral("select WarehouseID, Quantity, TxDate from ItemHist where ItemNo = 'M' order by 1")),
              (QStringList{"1|15|2026-01-01", "2|20|2026-02-15"}));
    // 15 x 100 = 1500 stays in period 1 and 20 x 100 = 2000 lands in period 2, on both accounts.
    // The rows are sorted by account and amount, so on 3001 the -2000 of February comes before the
    // -1500 of January.
    EXPECT_EQ(Rows(QStringLiteral("select GLAccount, GLYear, GLPeriod, BaseAmount from GLHist order by 1, 4")),
              (QStringList{"1301|2026|1|1500", "1301|2026|2|2000", "3001|2026|2|-2000", "3001|2026|1|-1500"}));
    // The card shows the entries together: 15 + 20 = 35 at a cost of 100.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'M'")), QStringList{"35|100"});
}

// An opening balance is an inventory adjustment of its own that only the item card changes: the
// adjustment window refuses to add or change its lines, and deleting it from the adjustment list
// takes back its posting and its place in the item's opening-balance list together.
TEST_F(ItemModuleTest, AnOpeningBalanceIsChangedOnlyThroughItsItemAndDeletedWithItsListEntry)
{
    NewItem(QStringLiteral("A"), 0, "10", "1500");
    const int adj = Int(QStringLiteral("select ItemAdjID from ItemOBList where ItemNo = 'A'"));
    // Committed because the adjustment module is given no transaction and works on one of its own,
    // which would not see the open work of the fixture's transaction.
    Tr->Commit();
    Tr->StartTransaction();
    AddUser(1, QStringLiteral("CLERK"), 2);
    // The clerk receives the rights to create and edit adjustments, so that a refusal below comes
    // from the line belonging to an opening balance and not from missing rights.
    Exec(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
    Tr->Commit();
    Tr->StartTransaction();
    {
        TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(adj);
        ASSERT_EQ(dm.LineCount(), 1);
        // One text with two fillings: the same message names the action that was refused, changing
        // or adding.
        const QString edit = Format(MSG_ADJ_OPENING_BALANCE.Text(), {STR_ADJ_EDIT.Text()});
        const QString add = Format(MSG_ADJ_OPENING_BALANCE.Text(), {STR_ADJ_ADD.Text()});
        try {
            // The refusal must come when the value is set, not at a later save. The history is
            // read again after the block to show that the 10 pieces are untouched.
            dm.SetLineNewQty(0, Amt("3"));
            ADD_FAILURE() << "an opening-balance line was changed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), edit);
        }
        try {
            dm.AppendLine();
            ADD_FAILURE() << "a line was added to an opening balance";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), add);
        }
    }
    EXPECT_EQ(HistQty(QStringLiteral("A"), 1), Amt("10"));
    // The transaction is ended before the list deletes, so that it holds nothing the deletion
    // could run into, and a new one is started after it to read the result.
    Tr->Commit();
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        list.Refresh();
        list.DeleteAdjustment(adj);
    }
    Tr->StartTransaction();
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist")), 0);
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Amt("0"));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Amt("0"));
    // The deletion from the list has taken the adjustment itself, its history, both ledger sides
    // and the row in ItemOBList. A leftover in ItemOBList would make the card look for an
    // adjustment that is gone.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj")), 0);
}

// Opening balances kept on the item card by one clerk while a second clerk, on a connection of
// his own, adjusts the same items and deletes adjustments and opening-balance entries from the
// adjustment list: after every step the quantity and value of each item in each warehouse are
// the plain sums of what is live, the item history holds exactly that, the card's opening
// quantity and cost are those of the opening entries that remain, and the ledger balances.
TEST_F(ItemModuleTest, OpeningBalancesAndAdjustmentsOfTwoClerksMatchThePlainSumsAfterEveryStep)
{
    AddUser(1, QStringLiteral("CLERK"), 2);
    Exec(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
    Tr->Commit();
    Tr->StartTransaction();
    // The second clerk works over this connection throughout. What one side commits is what the
    // other can see, so each step ends with its commit.
    auto other = OpenCompany(Company.Path());

    QRandomGenerator rnd(4343);
    struct Line {
        int warehouse;
        int qty;
        int cost;
        int adj; // the ordinary adjustment of the line; 0 for an opening entry
    };
    // The two kinds of lines are kept apart because they count differently: stock and history take
    // both, while the card's quantity and cost take the opening entries alone.
    std::map<QString, std::vector<Line>> opening, adjusted;
    const QStringList items{"T1", "T2", "T3"};
    for (const QString& no : items)
        NewItem(no, 0);
    Tr->Commit();
    Tr->StartTransaction();
    int listDeletions = 0, openingDeletions = 0;
    for (int step = 0; step < 70; ++step) {
        SCOPED_TRACE(step);
        const QString no = items[int(rnd.bounded(items.size()))];
        std::vector<Line>& entries = opening[no];
        // Of the twelve values, 0 to 2 add an opening entry, 3 and 4 change one, 5 removes the
        // last, 6 to 8 post an adjustment, 9 and 10 delete an opening entry from the list, and 11
        // deletes an adjustment. With no opening entry, 9 and 10 fall through to deleting an
        // adjustment, and with none of those the step only checks.
        const int action = int(rnd.bounded(12));
        if (action <= 5) {
            // The first clerk adds, changes or removes opening entries on the card.
            auto m = Module(no);
            m->LoadOpeningBalanceState();
            TDetailOBList& list = m->OpeningEntries();
            if (action <= 2 || list.empty()) {
                TDetailOB e;
                e.EntryNo = int(list.size()) + 1;
                e.Date = EncodeDate(2026, 1, 1 + int(rnd.bounded(28)));
                e.WarehouseID = 1 + int(rnd.bounded(2));
                e.Quantity = Currency(1 + int(rnd.bounded(50)));
                e.UnitCost = Currency(100 * (1 + int(rnd.bounded(40))));
                ItemOB::TOpeningBalance::AddDetail(list, e);
                m->OpeningBalance().SetEntryCount(int(list.size()));
            } else if (action <= 4) {
                TDetailOB& e = *list[size_t(rnd.bounded(int(list.size())))];
                e.Quantity = Currency(1 + int(rnd.bounded(50)));
                e.UnitCost = Currency(100 * (1 + int(rnd.bounded(40))));
                if (rnd.bounded(2))
                    e.WarehouseID = 3 - e.WarehouseID;
            } else {
                m->OpeningBalance().SetEntryCount(int(list.size()) - 1);
            }
            // The model is rebuilt from the entries up to EntryCount, which fits all three
            // actions: an added entry is inside the count, a removed one lies beyond it.
            entries.clear();
            for (int i = 0; i < m->OpeningBalance().EntryCount; ++i)
                entries.push_back({list[size_t(i)]->WarehouseID, int(list[size_t(i)]->Quantity.Trunc()),
                                   int(list[size_t(i)]->UnitCost.Trunc()), 0});
            m->SetEntriesEdited(true);
            m->dstItem().Edit();
            m->SaveItem();
            // Committed before the next step, so that the second clerk neither misses this change
            // nor is refused because it is still open.
            Tr->Commit();
            Tr->StartTransaction();
        } else if (action <= 8) {
            // The second clerk adds stock of the item at a cost of his own.
            TdmAdjustItem dm(nullptr, 1, nullptr, other.get());
            dm.ConnectDatabase();
            // With -1 a new adjustment is opened; with an id, as in the test before this one, a
            // stored one.
            dm.OpenAdjustment(-1);
            // A date after the opening entries, which all fall in January. The adjustments thus
            // follow the opening stock in the history.
            dm.SetAdjDate(EncodeDate(2026, 2, 10));
            dm.SetAdjAccount(QStringLiteral("5101"));
            const int wh = 1 + int(rnd.bounded(2));
            dm.SetWarehouseID(wh);
            const int qty = 1 + int(rnd.bounded(20)), cost = 100 * (1 + int(rnd.bounded(40)));
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, no);
            dm.SetLineQtyDifference(i, Currency(qty));
            // The value is given for the whole line, not per piece: 5 pieces at 300 are entered as
            // 1500.
            dm.SetLineValueDifference(i, Currency(qty * cost));
            // The line is posted to the document before the document is saved, the same order in
            // which the later tests build their adjustments.
            dm.PostLine(i);
            dm.SaveAndCommit();
            // The id is read after the save and kept with the line, because a later step deletes
            // the adjustment by it.
            adjusted[no].push_back({wh, qty, cost, dm.Header().ItemAdjID});
        } else if (action <= 10 && !entries.empty()) {
            // The second clerk deletes one of the item's opening entries from the adjustment list.
            const int adj = Int(QStringLiteral("select first 1 skip %1 ItemAdjID from ItemOBList where ItemNo = '%2' "
                                               "order by ItemAdjID")
                                    .arg(rnd.bounded(int(entries.size())))
                                    .arg(no));
            // The line is read before it is deleted. The entry picked by adjustment id need not
            // stand at the same place in the model, so it is found there by its figures.
            const QStringList row = Rows(QStringLiteral("select WarehouseID, QtyDifference, ValueDifference from ItAdjDet "
                                                        "where ItemAdjID = %1").arg(adj));
            ASSERT_EQ(row.size(), 1);
            const QStringList cols = row[0].split(QLatin1Char('|'));
            // Warehouse, quantity and value identify the entry. Should two entries agree in all
            // three, either may be erased, as they count the same in every sum below.
            const auto same = std::find_if(entries.begin(), entries.end(), [&](const Line& l) {
                return l.warehouse == cols[0].toInt() && Currency(l.qty) == Amt(cols[1].toLatin1().constData()) &&
                       Currency(l.qty * l.cost) == Amt(cols[2].toLatin1().constData());
            });
            ASSERT_NE(same, entries.end()) << row[0].toStdString();
            entries.erase(same);
            TdmAdjustItems list(nullptr, 1, nullptr, other.get());
            list.ConnectDatabase();
            // The list is read again first, so that it holds the adjustment committed a moment ago
            // before it is asked to delete it.
            list.Refresh();
            list.DeleteAdjustment(adj);
            ++openingDeletions;
        } else if (!adjusted[no].empty()) {
            // The second clerk deletes one of his adjustments of the item.
            std::vector<Line>& lines = adjusted[no];
            const size_t at = size_t(rnd.bounded(int(lines.size())));
            TdmAdjustItems list(nullptr, 1, nullptr, other.get());
            list.ConnectDatabase();
            list.Refresh();
            list.DeleteAdjustment(lines[at].adj);
            lines.erase(lines.begin() + long(at));
            ++listDeletions;
        }
        // A new transaction begins before the checks, so that they read what the second clerk
        // committed in this step.
        Tr->Commit();
        Tr->StartTransaction();
        Currency openingTotal, adjustedTotal;
        for (const QString& item : items) {
            Currency obQty, obValue;
            for (const Line& l : opening[item]) {
                obQty += Currency(l.qty);
                obValue += Currency(l.qty * l.cost);
            }
            openingTotal += obValue;
            // The card shows the opening quantity, not the stock. An adjustment must leave it
            // alone, and an opening entry deleted from the list must lower it even though the card
            // was not open.
            ASSERT_EQ(Cur(QStringLiteral("select Quantity from Item where ItemNo = '%1'").arg(item)), obQty) << item.toStdString();
            // The card's cost is the average over the remaining entries: 10 at 100 and 30 at 200
            // give 7000 / 40 = 175. Without a quantity the expected cost is 0, which also avoids a
            // division by zero.
            ASSERT_EQ(Cur(QStringLiteral("select Cost from Item where ItemNo = '%1'").arg(item)),
                      obQty == Currency() ? Currency() : obValue / obQty)
                << item.toStdString();
            for (int wh = 1; wh <= 2; ++wh) {
                Currency qty, value;
                // Both kinds of lines run through the same sums, because the history does not
                // separate opening stock from adjusted stock.
                for (const auto* lines : {&opening[item], &adjusted[item]})
                    for (const Line& l : *lines)
                        if (l.warehouse == wh) {
                            qty += Currency(l.qty);
                            value += Currency(l.qty * l.cost);
                        }
                ASSERT_EQ(HistQty(item, wh), qty) << item.toStdString() << " " << wh;
                ASSERT_EQ(HistValue(item, wh), value) << item.toStdString() << " " << wh;
                ASSERT_EQ(Cur(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', '%1', %2)").arg(item).arg(wh)), qty);
            }
            for (const Line& l : adjusted[item])
                adjustedTotal += Currency(l.qty * l.cost);
        }
        // The inventory account carries both totals, while each total has its own other side: 3001
        // for opening entries and 5101, the account given to the adjustments.
        ASSERT_EQ(Ledger(QStringLiteral("1301")), openingTotal + adjustedTotal);
        ASSERT_EQ(Ledger(QStringLiteral("3001")), -openingTotal);
        ASSERT_EQ(Ledger(QStringLiteral("5101")), -adjustedTotal);
        // A history row without an adjustment line would be a posting that no document can take
        // back any more. The sums could still agree if such rows cancelled out, so they are looked
        // for directly.
        ASSERT_EQ(Int(QStringLiteral("select count(*) from ItemHist h where not exists (select 1 from ItAdjDet d "
                                     "where d.ItemHistID = h.ItemHistID)")), 0);
    }
    // The run went through every kind of step.
    EXPECT_GT(openingDeletions, 0);
    // The counters guard against a run whose random choices missed a kind of deletion. Such a run
    // would pass without having tested it.
    EXPECT_GT(listDeletions, 0);
}

// A clerk saves an item's opening balance on the card and has not committed yet when a second
// clerk saves an adjustment of the same item: the second save is refused or waits, never posts
// beside the open one; once the first clerk commits, one more save posts the adjustment once and
// history, card and ledger add up.
TEST_F(ItemModuleTest, AnAdjustmentMeetingAnOpeningBalanceNotYetCommittedPostsOnceAfterIt)
{
    AddUser(1, QStringLiteral("CLERK"), 2);
    Exec(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
    NewItem(QStringLiteral("C1"), 0);
    // The item and the clerk are committed, so the second connection finds both. The opening
    // balance that follows is deliberately left open.
    Tr->Commit();
    Tr->StartTransaction();
    auto other = OpenCompany(Company.Path());
    {
        auto m = Module(QStringLiteral("C1"));
        m->LoadOpeningBalanceState();
        TDetailOBList& list = m->OpeningEntries();
        TDetailOB e;
        e.EntryNo = 1;
        e.Date = EncodeDate(2026, 1, 5);
        e.WarehouseID = 1;
        e.Quantity = Currency(10);
        e.UnitCost = Currency(100);
        ItemOB::TOpeningBalance::AddDetail(list, e);
        m->OpeningBalance().SetEntryCount(1);
        m->SetEntriesEdited(true);
        m->dstItem().Edit();
        // The posting stays in the fixture's transaction when the module goes out of scope. From
        // here on the first clerk's change exists but is not visible to the other connection.
        m->SaveItem();
    }
    // posted, not committed
    TdmAdjustItem dm(nullptr, 1, nullptr, other.get());
    dm.ConnectDatabase();
    dm.OpenAdjustment(-1);
    dm.SetAdjDate(EncodeDate(2026, 2, 10));
    dm.SetAdjAccount(QStringLiteral("5101"));
    dm.SetWarehouseID(1);
    const int i = dm.AppendLine();
    dm.SetLineItemNo(i, QStringLiteral("C1"));
    dm.SetLineQtyDifference(i, Currency(5));
    // Five pieces for 1000 are 200 each, a cost different from the opening 100. If one of the two
    // postings were lost or doubled, the value below would show which.
    dm.SetLineValueDifference(i, Currency(1000));
    dm.PostLine(i);
    bool refused = false;
    // The type of the error and its text are left open; a conflict in the database may be reported
    // in several ways.
    try {
        dm.SaveAndCommit();
    } catch (const Exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused) << "saved beside an opening balance still being posted";
    Tr->Commit();
    Tr->StartTransaction();
    // The module still holds the line, so it is saved again as it is. This is skipped if the first
    // save went through, since a second call would hide a double posting.
    if (refused)
        dm.SaveAndCommit();
    // Exactly one line for the item in this adjustment: the refused attempt left none behind and
    // the second wrote one.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj a join ItAdjDet d on d.ItemAdjID = a.ItemAdjID "
                                 "where d.ItemNo = 'C1' and a.ItemAdjID = %1").arg(dm.Header().ItemAdjID)), 1);
    EXPECT_EQ(HistQty(QStringLiteral("C1"), 1), Currency(15));
    // 10 x 100 + 5 x 200 = 2000. The card below keeps 10 at 100, because the adjustment does not
    // belong to the opening balance.
    EXPECT_EQ(HistValue(QStringLiteral("C1"), 1), Currency(2000));
    EXPECT_EQ(Cur(QStringLiteral("select Quantity from Item where ItemNo = 'C1'")), Currency(10));
    EXPECT_EQ(Cur(QStringLiteral("select Cost from Item where ItemNo = 'C1'")), Currency(100));
    EXPECT_EQ(Cur(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'C1', 1)")), Currency(15));
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Currency(2000));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Currency(-1000));
    EXPECT_EQ(Ledger(QStringLiteral("5101")), Currency(-1000));
}

// The other way round: the second clerk's adjustment is posted and not committed when the first
// clerk saves the opening balance on the card; that save is refused or waits, and once the
// adjustment is committed one more save gives history, card and ledger that add up.
TEST_F(ItemModuleTest, AnOpeningBalanceMeetingAnAdjustmentNotYetCommittedIsSavedOnceAfterIt)
{
    AddUser(1, QStringLiteral("CLERK"), 2);
    Exec(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
    NewItem(QStringLiteral("C2"), 0);
    Tr->Commit();
    Tr->StartTransaction();
    auto other = OpenCompany(Company.Path());
    TdmAdjustItem dm(nullptr, 1, nullptr, other.get());
    dm.ConnectDatabase();
    dm.OpenAdjustment(-1);
    dm.SetAdjDate(EncodeDate(2026, 2, 10));
    dm.SetAdjAccount(QStringLiteral("5101"));
    dm.SetWarehouseID(1);
    const int i = dm.AppendLine();
    dm.SetLineItemNo(i, QStringLiteral("C2"));
    dm.SetLineQtyDifference(i, Currency(5));
    dm.SetLineValueDifference(i, Currency(1000));
    // The roles are exchanged here. The adjustment is built the same way as before, but it is
    // saved without a commit, so its rows are held by the second clerk while the card is saved.
    dm.PostLine(i);
    ASSERT_TRUE(dm.SaveAdjustment()); // posted, not committed
    auto m = Module(QStringLiteral("C2"));
    m->LoadOpeningBalanceState();
    TDetailOBList& list = m->OpeningEntries();
    TDetailOB e;
    e.EntryNo = 1;
    e.Date = EncodeDate(2026, 1, 5);
    e.WarehouseID = 1;
    e.Quantity = Currency(10);
    e.UnitCost = Currency(100);
    ItemOB::TOpeningBalance::AddDetail(list, e);
    m->OpeningBalance().SetEntryCount(1);
    // Marked as edited because the entry was put straight into the list; the card's quantity and
    // cost fields were not touched.
    m->SetEntriesEdited(true);
    m->dstItem().Edit();
    bool refused = false;
    try {
        m->SaveItem();
    } catch (const Exception&) {
        refused = true;
    }
    EXPECT_TRUE(refused) << "saved beside an adjustment still being posted";
    // The adjustment's module owns its transaction, so the commit goes through it. Until then the
    // card's save would meet the same conflict again.
    dm.WorkTransaction()->Commit();
    if (refused) {
        // the card still holds the entry; the clerk saves again
        EXPECT_EQ(m->OpeningEntries().size(), 1u);
        EXPECT_EQ(m->OpeningBalance().EntryCount, 1);
        EXPECT_EQ(int(m->dstItem().State()), int(TDataSetState::dsEdit));
        if (m->dstItem().State() != TDataSetState::dsEdit)
            m->dstItem().Edit();
        // The mark is set again before the second attempt, so that the entries are posted even if
        // the refused save has reset it.
        m->SetEntriesEdited(true);
        m->SaveItem();
    }
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(HistQty(QStringLiteral("C2"), 1), Currency(15));
    EXPECT_EQ(HistValue(QStringLiteral("C2"), 1), Currency(2000));
    EXPECT_EQ(Cur(QStringLiteral("select Quantity from Item where ItemNo = 'C2'")), Currency(10));
    // One place in the opening-balance list: the refused save has left no second entry beside the
    // one saved afterwards.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemOBList where ItemNo = 'C2'")), 1);
    EXPECT_EQ(Ledger(QStringLiteral("1301")), Currency(2000));
    EXPECT_EQ(Ledger(QStringLiteral("3001")), Currency(-1000));
    EXPECT_EQ(Ledger(QStringLiteral("5101")), Currency(-1000));
}

// The item list's filter, orders and caption: a new list shows the unsuspended items and hides
// zero quantities except under a parent (and says "[Filtered]"); each choice of the filter panel
// narrows the rows as a table of cases gives them; asking twice for an order reverses it; the
// tree order turned round reads the tree backwards; a parent may show its branch's quantity.
TEST_F(ItemModuleTest, TheListFiltersSortsAndSaysWhenItIsFiltered)
{
    Exec(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (7, 'Bangunan')"));
    NewItem(QStringLiteral("INDUK"), 0);
    // Creates an item below INDUK with a description of its own. The cost is 100 with a quantity
    // and 0 without one, because the field rules refuse either of them alone.
    const auto child = [&](const char* no, const char* qty, const char* description) {
        auto m = Module();
        m->NewItem(0);
        Set(m->dstItem(), "ITEMNO", QString::fromLatin1(no));
        Set(m->dstItem(), "ITEMDESCRIPTION", QString::fromLatin1(description));
        Set(m->dstItem(), "UNIT1", QStringLiteral("PCS"));
        Set(m->dstItem(), "PARENTITEM", QStringLiteral("INDUK"));
        m->dstItem().FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Amt(qty));
        m->dstItem().FieldByName(QStringLiteral("COST"))->SetAsCurrency(Amt(qty) == Currency() ? Currency() : Currency(100));
        m->SetCardWarehouseID(1);
        m->SaveItem();
    };
    child("ANAK1", "3", "Zebra");
    child("ANAK2", "0", "Apel");
    NewItem(QStringLiteral("B4"), 0, "4", "10");
    NewItem(QStringLiteral("KOSONG"), 0);
    NewItem(QStringLiteral("N1"), 1);
    NewItem(QStringLiteral("S1"), 2);
    Exec(QStringLiteral("update Item set Suspended = 1 where ItemNo = 'N1'"));
    // B4 and KOSONG get the category and a part type, so that the filters on these two columns
    // have items that match and items that hold nothing.
    Exec(QStringLiteral("update Item set CategoryID = 7, InventoryGroup = 2 where ItemNo in ('B4', 'KOSONG')"));
    // The two children keep Zebra and Apel. Beside names that begin with Barang, Apel sorts first
    // and Zebra last, which the order by description relies on.
    Exec(QStringLiteral("update Item set ItemDescription = 'Barang ' || ItemNo where ItemNo in ('B4', 'KOSONG', 'N1', 'S1', 'INDUK')"));

    auto m = std::make_unique<TdmItem>(nullptr, 1, QString(), 1, Tr.get(), Db.get());
    QStringList captions;
    QList<bool> filtered;
    // The handlers are set before the database is connected, so that any caption or filter state
    // announced from then on is recorded.
    m->OnSetCaptionForm = [&](const QString& c) { captions << c; };
    m->OnSetFilter = [&](bool f) { filtered << f; };
    m->ConnectDatabase(true);
    // Reads the list from the first row to the last and returns number and quantity, so one
    // comparison covers both the rows and their order.
    const auto shown = [&] {
        QStringList rows;
        TDataSet& l = m->tblList();
        for (l.First(); !l.Eof(); l.Next())
            rows << l.FieldByName(QStringLiteral("ITEMNO"))->AsString() + QLatin1Char('|') +
                        l.FieldByName(QStringLiteral("QTY"))->AsCurrency().ToString();
        return rows;
    };
    m->ApplyFilter(true);
    // Nothing was chosen and the list still counts as filtered, because hiding zero quantities and
    // suspended items is its starting state. INDUK stays visible with 0 as a parent, while ANAK2
    // and KOSONG are hidden for their zero and N1 for being suspended.
    EXPECT_EQ(captions, QStringList{STR_ITEMS.Text() + QStringLiteral(" ") + STR_SFiltered.Text()});
    EXPECT_EQ(filtered, QList<bool>{true});
    // The tree order: a parent before its children.
    EXPECT_EQ(shown(), (QStringList{"B4|4", "INDUK|0", "ANAK1|3", "S1|0"}));

    struct Case {
        const char* name;
        std::function<void(TItemListFilter&)> choose;
        QStringList rows;
    };
    // Each choice is made on top of the starting state, so HideZero has to be switched off where
    // items without stock are expected. With the branch shown, INDUK carries 3, the sum of ANAK1
    // with 3 and ANAK2 with 0.
    const Case cases[] = {
        {"zero quantities shown", [](TItemListFilter& f) { f.HideZero = false; },
         {"B4|4", "INDUK|0", "ANAK1|3", "ANAK2|0", "KOSONG|0", "S1|0"}},
        {"suspended only", [](TItemListFilter& f) { f.HideZero = false; f.Suspended = TItemListFilter::SuspendedOnly; }, {"N1|0"}},
        {"services and non-inventory of every suspension",
         [](TItemListFilter& f) { f.HideZero = false; f.Suspended = TItemListFilter::AnySuspended; f.Types[0] = f.Types[3] = false; },
         {"N1|0", "S1|0"}},
        {"no type at all", [](TItemListFilter& f) { for (bool& t : f.Types) t = false; }, {}},
        {"a category", [](TItemListFilter& f) { f.HideZero = false; f.CategoryID = 7; }, {"B4|4", "KOSONG|0"}},
        {"a part type leaves the items without one",
         [](TItemListFilter& f) { f.HideZero = false; f.PartTypes[2] = false; }, {"INDUK|0", "ANAK1|3", "ANAK2|0", "S1|0"}},
        {"a parent shows its branch", [](TItemListFilter& f) { f.ShowQtyOnParent = true; },
         {"B4|4", "INDUK|3", "ANAK1|3", "S1|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the filter back to its starting state; without it the choices of earlier cases
        // would add up.
        m->ResetFilters();
        c.choose(m->ListFilter());
        m->ApplyFilter(true);
        EXPECT_EQ(shown(), c.rows);
    }
    // The tree branch of the parent, and an item chosen alone.
    m->ResetFilters();
    m->ListFilter().HideZero = false;
    // A parent chosen as item filter stands for its whole branch, so the children come with it.
    m->SetFilterItemNo(QStringLiteral("INDUK"));
    m->ApplyFilter(true);
    EXPECT_EQ(shown(), (QStringList{"INDUK|0", "ANAK1|3", "ANAK2|0"}));
    Exec(QStringLiteral("update Item set Lft = null, Rgt = null where ItemNo = 'KOSONG'"));
    m->SetFilterItemNo(QStringLiteral("KOSONG"));
    // Without its tree numbers the item cannot be found through its branch. It still has to appear
    // when it is chosen alone.
    m->ApplyFilter(true);
    EXPECT_EQ(shown(), QStringList{"KOSONG|0"});
    m->SetFilterItemNo(QString());

    // Everything shown: the caption carries no mark.
    captions.clear();
    filtered.clear();
    TItemListFilter& f = m->ListFilter();
    f.Suspended = TItemListFilter::AnySuspended;
    f.HideZero = false;
    f.ShowQtyOnParent = true;
    // With suspended items included, zero quantities shown and the branch quantity on, nothing is
    // held back, so the caption is the bare title and the filter state is reported as false.
    m->ApplyFilter(false);
    EXPECT_EQ(captions, QStringList{STR_ITEMS.Text()});
    EXPECT_EQ(filtered, QList<bool>{false});

    // Orders: asked twice reversed, another kind ascending again.
    m->ResetFilters();
    m->ListFilter().HideZero = false;
    // The order is chosen first and the list opened afterwards. SetItemOrder changes the order
    // text, as the check shows, and the rows follow when OpenList reads them.
    m->SetItemOrder(2);
    EXPECT_EQ(m->ItemOrder(), QStringLiteral("ORDER BY a.ItemDescription"));
    m->OpenList();
    EXPECT_EQ(shown().first(), QStringLiteral("ANAK2|0"));
    m->SetItemOrder(2);
    EXPECT_EQ(m->ItemOrder(), QStringLiteral("ORDER BY a.ItemDescription DESC"));
    m->OpenList();
    EXPECT_EQ(shown().first(), QStringLiteral("ANAK1|3"));
    // A different kind starts ascending again although the order before it was descending: the
    // direction belongs to a repeated choice and is not carried over.
    m->SetItemOrder(1);
    EXPECT_EQ(m->ItemOrder(), QStringLiteral("ORDER BY a.ITEMNO"));
    // Asked for twice to get the descending direction. B4 then comes first, having the largest
    // quantity with 4 against the 3 of ANAK1.
    m->SetItemOrder(3);
    m->SetItemOrder(3);
    m->OpenList();
    EXPECT_EQ(shown().first(), QStringLiteral("B4|4"));
    m->SetItemOrder(5);
    m->OpenList();
    EXPECT_EQ(shown().last(), QStringLiteral("S1|0"));
    m->SetItemOrder(4);
    EXPECT_EQ(m->ItemOrder(), QStringLiteral("order by a.FirstParentItem, a.LFT"));
    // Unlike SetItemOrder, this one reads the list again by itself: the rows are compared without
    // another OpenList. The item number is added to the order so that items without tree numbers,
    // like KOSONG, keep a definite place.
    m->ToggleTreeOrder();
    EXPECT_EQ(m->ItemOrder(), QStringLiteral("order by a.FirstParentItem Desc, a.LFT Desc, a.ItemNo Desc"));
    EXPECT_EQ(shown(), (QStringList{"S1|0", "KOSONG|0", "ANAK2|0", "ANAK1|3", "INDUK|0", "B4|4"}));
    m->ToggleTreeOrder();
    EXPECT_EQ(shown(), (QStringList{"B4|4", "INDUK|0", "ANAK1|3", "ANAK2|0", "KOSONG|0", "S1|0"}));

    // The lookups of the filter panel.
    const QList<TdmItem::TFilterItem> items = m->QueryItemFilters();
    // Checked with ASSERT, because taking the first element of an empty list would end the program
    // instead of failing the test.
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().Description, STR_ALL_FOR_CBO.Text());
    EXPECT_EQ(items.first().Lft, 0);
    const auto categories = m->QueryItemCategories();
    // The entry for all categories carries -1, which no stored category in this test uses, and
    // stands before the stored ones.
    EXPECT_EQ(categories, (QList<QPair<int, QString>>{{-1, STR_ALL_FOR_CBO.Text()}, {7, QStringLiteral("Bangunan")}}));
}

// A company of more than 50,000 items: a new list does not hide zero quantities. Quick-setup mode reads the leaf items of its type with
// the first opening-balance entry of each.
TEST_F(ItemModuleTest, ALargeItemFileAndTheQuickSetupGridReadWhatTheyNeed)
{
    NewItem(QStringLiteral("A"), 0, "5", "200", 2);
    NewItem(QStringLiteral("Z"), 0);
    NewItem(QStringLiteral("JASA"), 2);
    // The module goes by the count kept in the company row, so a number just above the limit is
    // enough and no items have to be created.
    Exec(QStringLiteral("update COMPANY set TotalItemCount = 50001"));
    {
        TdmItem m(nullptr, 1, QString(), 1, Tr.get(), Db.get());
        m.ConnectDatabase(true);
        EXPECT_TRUE(m.IsLargeItemFile());
        EXPECT_FALSE(m.ListFilter().HideZero);
        m.OpenList();
        // All three items appear although two have no stock, because hiding zero quantities starts
        // switched off for a large file.
        EXPECT_EQ(m.tblList().RecordCount(), 3);
    }
    TdmItem q(nullptr, 2, QString(), 1, Tr.get(), Db.get());
    q.ConnectDatabase(true);
    // The type is chosen before the list is opened. With type 0 the service item JASA is left out.
    q.SetQuickSetupType(0);
    q.OpenList();
    QStringList rows;
    TDataSet& l = q.tblList();
    for (l.First(); !l.Eof(); l.Next())
        rows << QStringList{l.FieldByName(QStringLiteral("ITEMNO"))->AsString(), l.FieldByName(QStringLiteral("QTY"))->AsString(),
                            l.FieldByName(QStringLiteral("COST"))->AsString(),
                            l.FieldByName(QStringLiteral("OBWAREHOUSENAME"))->AsString(),
                            l.FieldByName(QStringLiteral("COUNTOB"))->AsString()}
                    .join(QLatin1Char('|'));
    // A shows its opening entry with the name of the warehouse and a count of 1. Z has no entry
    // and still gets a row, with zeros and an empty warehouse name.
    EXPECT_EQ(rows, (QStringList{"A|5|200|Cabang|1", "Z|0|0||0"}));
}

// Opening balances whose value is not a whole multiple of their unit cost: each change and the
// removal take back exactly what was posted, in the item history, the ledger and the card.
TEST_F(ItemModuleTest, AwkwardOpeningAmountsAreTakenBackExactly)
{
    // The amounts are chosen so that quantity times cost has more decimals than the figures
    // themselves: 2.5 x 333.3333 is 833.33325. If the removal worked out the amount anew from
    // rounded figures, a small rest could remain.
    const struct {
        const char* qty;
        const char* cost;
        const char* changedQty;
        const char* changedCost;
    } cases[] = {
        {"2.5", "333.3333", "3", "333.3333"},
        {"0.3333", "1000.0001", "7", "0.0001"},
        {"1", "0.3333", "1.5", "2.3333"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString no = QStringLiteral("K%1").arg(++n);
        SCOPED_TRACE(no.toStdString());
        NewItem(no, 0, c.qty, c.cost);
        // Changes the opening balance the way a clerk does on the card, with a module of its own
        // each time, so the figures to take back come from the database.
        const auto change = [&](const char* qty, const char* cost) {
            auto m = Module(no);
            m->LoadOpeningBalanceState();
            m->dstItem().Edit();
            Set(m->dstItem(), "QUANTITY", QString::fromLatin1(qty));
            Set(m->dstItem(), "COST", QString::fromLatin1(cost));
            m->SaveItem();
        };
        change(c.changedQty, c.changedCost);
        EXPECT_EQ(HistQty(no, 1), Amt(c.changedQty));
        // The ledger is compared with the value in the history and not with a product worked out
        // here, so the test asks that both were rounded alike and does not lay down how.
        EXPECT_EQ(Ledger(QStringLiteral("1301")), HistValue(no, 1));
        EXPECT_EQ(Ledger(QStringLiteral("3001")), -HistValue(no, 1));
        // The balance is removed at the end of each round. The ledger accounts are shared by the
        // items of the test, so the next round can compare them with its own item alone only if
        // this one leaves them at zero.
        change("0", "0");
        EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist where ItemNo = '%1'").arg(no)), 0);
        EXPECT_EQ(Ledger(QStringLiteral("1301")), Currency());
        EXPECT_EQ(Ledger(QStringLiteral("3001")), Currency());
        EXPECT_EQ(Rows(QStringLiteral("select Quantity, Cost from Item where ItemNo = '%1'").arg(no)), QStringList{"0|0"});
    }
}

// Each opening-balance entry's line records the stock of the item before it and after it at the
// entry's date (its own earlier posting left out); an entry that takes over the history row of
// the line below it, as the window's deletion of a line moves it up, replaces its line with one
// on that row, and the row its line had leaves the history.
TEST_F(ItemModuleTest, AnOpeningEntryRecordsTheStockBeforeAndAfterItAndTakesOverTheRowOfTheLineBelow)
{
    // The changes below are saved as postings by a user, so a clerk is entered first.
    AddUser(1, QStringLiteral("CLERK"), 2);
    NewItem(QStringLiteral("C3"), 0);
    // One visit to the item card: load, change the entries, mark them, save and commit. The change
    // receives the list and the balance with its count, since adding and removing entries has to
    // touch both.
    const auto save = [&](const std::function<void(TDetailOBList&, ItemOB::TItemOpeningBalance&)>& change) {
        auto m = Module(QStringLiteral("C3"));
        m->LoadOpeningBalanceState();
        change(m->OpeningEntries(), m->OpeningBalance());
        m->SetEntriesEdited(true);
        m->dstItem().Edit();
        m->SaveItem();
        Tr->Commit();
        Tr->StartTransaction();
    };
    const auto entry = [](int no, int day, int warehouse, int qty, int cost) {
        TDetailOB e;
        e.EntryNo = no;
        e.Date = EncodeDate(2026, 1, day);
        e.WarehouseID = warehouse;
        e.Quantity = Currency(qty);
        e.UnitCost = Currency(cost);
        return e;
    };
    // Reads the stored adjustment lines by date: stock and value before, stock and value after,
    // and the difference.
    const auto lines = [&] {
        QStringList rows;
        ExecSQLValues(*Q, QStringLiteral("select a.AdjNo, d.CurrentQty, d.CurrentValue, d.NewQty, d.NewValue, d.QtyDifference, "
                                         "d.ValueDifference from ItemOBList o join ItemAdj a on a.ItemAdjID = o.ItemAdjID "
                                         "join ItAdjDet d on d.ItemAdjID = a.ItemAdjID where o.ItemNo = 'C3' order by a.AdjDate"));
        for (; !Q->Eof(); Q->Next()) {
            QStringList cols;
            // Starts at column 1 and leaves out the adjustment number in column 0, which is drawn
            // by the program and not fixed by the test.
            for (int c = 1; c < 7; ++c)
                cols << Q->Fields(c).AsCurrency().ToString();
            rows << cols.join(QLatin1Char('|'));
        }
        Q->Close();
        return rows;
    };
    save([&](TDetailOBList& list, ItemOB::TItemOpeningBalance& ob) {
        ItemOB::TOpeningBalance::AddDetail(list, entry(1, 5, 1, 10, 100));
        ItemOB::TOpeningBalance::AddDetail(list, entry(2, 10, 2, 4, 150));
        ob.SetEntryCount(2);
    });
    // Before the second entry the item holds the first's 10 at 100.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("0|0|10|1000|10|1000"), QStringLiteral("10|1000|14|1600|4|600")}));

    // The second entry changed: its own 4 are not part of the stock before it.
    save([&](TDetailOBList& list, ItemOB::TItemOpeningBalance&) { list[1]->Quantity = Currency(5); });
    // The second line becomes 5 x 150 = 750, and the stock before it stays 10 and 1000. Had its
    // own earlier 4 pieces been counted, it would read 14 and 1600. The stock is that of the item
    // over both warehouses, since the two entries lie in different ones.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("0|0|10|1000|10|1000"), QStringLiteral("10|1000|15|1750|5|750")}));
    const int first = Int(QStringLiteral("select ItemHistID from ItAdjDet d join ItemAdj a on a.ItemAdjID = d.ItemAdjID "
                                         "where d.ItemNo = 'C3' and a.AdjDate = '2026-01-05'"));
    const int second = Int(QStringLiteral("select ItemHistID from ItAdjDet d join ItemAdj a on a.ItemAdjID = d.ItemAdjID "
                                          "where d.ItemNo = 'C3' and a.AdjDate = '2026-01-10'"));
    // The rest of the test tells the two lines apart by their history rows, so it makes sense only
    // if they differ.
    ASSERT_NE(first, second);

    // The first line deleted in the window: the second moves up with its history row into the
    // first entry's adjustment, and the last adjustment goes.
    save([&](TDetailOBList& list, ItemOB::TItemOpeningBalance& ob) {
        // Copies the second entry into the first, the history row's id included. That id is the
        // point of the case: the first adjustment then has a line on a row that so far belonged to
        // the second.
        TDetailOB& to = *list[0];
        const TDetailOB& from = *list[1];
        to.Date = from.Date;
        to.WarehouseID = from.WarehouseID;
        to.Quantity = from.Quantity;
        to.UnitCost = from.UnitCost;
        to.ItemhistID = from.ItemhistID;
        ob.SetEntryCount(1);
    });
    // The remaining entry has no stock before it any more: 0 pieces, then 5 worth 750.
    EXPECT_EQ(lines(), (QStringList{QStringLiteral("0|0|5|750|5|750")}));
    // The line stands on the row of the entry that moved up, and the checks below show that this
    // row is the one left in the history.
    EXPECT_EQ(Int(QStringLiteral("select ItemHistID from ItAdjDet where ItemNo = 'C3'")), second);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist where ItemNo = 'C3'")), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemHist where ItemHistID = %1").arg(first)), 0);
    EXPECT_EQ(HistQty(QStringLiteral("C3"), 1), Currency());
    EXPECT_EQ(HistQty(QStringLiteral("C3"), 2), Currency(5));
    EXPECT_EQ(HistValue(QStringLiteral("C3"), 2), Currency(750));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ItemAdj a join ItemOBList o on o.ItemAdjID = a.ItemAdjID "
                                 "where o.ItemNo = 'C3'")), 1);
    // The 1000 of the deleted entry has left the account and the 750 of the remaining one is there
    // once. The sum over all accounts is zero, so the other sides went with them.
    EXPECT_EQ(Cur(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '1301'")), Currency(750));
    EXPECT_EQ(Cur(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist")), Currency());
}

// The item card's new, renamed and deleted item in the audit trail while the trail is on: each
// row holds the item's description as it became (status 1) or was (status 0), with its number; the new item's history row names the clerk. With the trail off the card writes none.
TEST_F(ItemModuleTest, TheItemCardsChangesAreInTheAuditTrailWhileItIsOn)
{
    // Reads the rows that come from the item card, in the order they were written.
    const auto audit = [this] {
        return Rows(QStringLiteral("select STATUS, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, INVOICENO from AUDIT "
                                   "where SOURCE = 'AC' order by AUDITID"));
    };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Exec(QStringLiteral("delete from AUDIT"));
        // Switching the trigger is a change of the database's structure, which takes effect with
        // the commit that follows. The round with the trail off runs last.
        Exec(QStringLiteral("Alter Trigger AUDIT_TRIG ") + (on ? QStringLiteral("active") : QStringLiteral("inactive")));
        Tr->Commit();
        Tr->StartTransaction();
        QString no;
        {
            auto m = Module();
            m->NewItem(2);
            no = m->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString();
            Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Jasa Pasang"));
            m->SaveItem();
        }
        // Read before the item is deleted, because the number of its history row is kept on the
        // item and would be gone afterwards.
        const int transactionID = Int(QStringLiteral("select TransactionID from Item where ItemNo = '%1'").arg(no));
        {
            auto m = Module(no);
            m->EditItem();
            Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Jasa Pasang Baru"));
            m->SaveItem();
            m->DeleteItem();
        }
        if (!on) {
            EXPECT_EQ(audit(), QStringList());
            continue;
        }
        // The new item writes one row, the rename two, first the description as it became and then
        // as it was, and the deletion one with the description it had last.
        EXPECT_EQ(audit(), (QStringList{QStringLiteral("1|AC|ITM|-1|Jasa Pasang|") + no,
                                        QStringLiteral("1|AC|ITM|-1|Jasa Pasang Baru|") + no,
                                        QStringLiteral("0|AC|ITM|-1|Jasa Pasang|") + no,
                                        QStringLiteral("0|AC|ITM|-1|Jasa Pasang Baru|") + no}));
        // Four rows and three numbers: each action has one of its own, and the two rows of the
        // rename share theirs.
        EXPECT_EQ(Int(QStringLiteral("select count(distinct CoupleID) from AUDIT where SOURCE = 'AC'")), 3);
        EXPECT_EQ(Int(QStringLiteral("select UserID from TransHistory where TransactionID = %1").arg(transactionID)), 1);
    }
}

// The reserved opening-balance item books against the opening-balance equity: another sales
// account is warned about, declined saves nothing, accepted saves it; its own accounts pass
// without a word.
TEST_F(ItemModuleTest, AReservedItemWithAnotherAccountThanTheEquityIsWarnedAbout)
{
    // The reserved item is written with its five accounts on 3001, so that the first save below,
    // which changes just the description, has no reason to warn.
    Exec(QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, InventoryGLAccnt, SalesGLAccnt, SalesRetGLAccnt, "
                        "SalesDiscountAccnt, PurchaseRetGLAccnt) values ('0', 'Opening Balance', 1, '3001', '3001', '3001', "
                        "'3001', '3001')"));
    Tr->Commit();
    Tr->StartTransaction();
    QStringList warnings;
    bool accept = true;
    auto m = Module(QStringLiteral("0"));
    m->OnWarningRangeData = [&](const QString& text) {
        warnings << text;
        return accept;
    };
    m->dstItem().Edit();
    Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Saldo Awal"));
    m->SaveItem();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'|').toStdString();
    m->dstItem().Edit();
    Set(m->dstItem(), "SALESGLACCNT", QStringLiteral("4101"));
    accept = false;
    // Declining ends the save with EAbort, and the stored account is still 3001.
    EXPECT_THROW(m->SaveItem(), EAbort);
    const QString warning = Format(ItemText::ACC_USUALLY.Text(), {ItemText::ACC_SALES.Text(), QStringLiteral("Opening Balance")});
    EXPECT_EQ(warnings, QStringList{warning});
    EXPECT_EQ(Rows(QStringLiteral("select SalesGLAccnt from Item where ItemNo = '0'")), QStringList{QStringLiteral("3001")});
    accept = true;
    // The record stayed in edit with 4101 in it, so saving again is enough. The question is asked
    // a second time, which makes two equal warnings in the list.
    m->SaveItem();
    EXPECT_EQ(warnings, (QStringList{warning, warning}));
    EXPECT_EQ(Rows(QStringLiteral("select SalesGLAccnt from Item where ItemNo = '0'")), QStringList{QStringLiteral("4101")});
}

// Takes the accounts of an item card as the company's new defaults. An empty box means that the
// item has no such account and must leave the default as it is, not clear it.
TEST_F(ItemModuleTest, SavingTheItemsAccountsAsDefaultsKeepsTheDefaultsItHasNoAccountFor)
{
    // The order of the card's account boxes: inventory (or expense), sales, sales return,
    // purchase return, COGS, sales discount, goods in transit, (unused), unbilled.
    struct Case {
        const char* name;
        int kind;
        QStringList accounts;
        QStringList defaults; // the item defaults stored afterwards
    };
    // The first box goes to a different default depending on the kind: for a non-inventory item
    // 6101 becomes ITEM_PURCHASE and ITEM_INVENTORY keeps 1301. The service item leaves that box
    // empty, so both defaults stay as they were.
    const Case cases[] = {
        {"a service item names only its sales accounts", 2,
         {QString(), "4102", "4101", QString(), QString(), "4101", QString(), QString(), QString()},
         {"ITEM_COGS|5101", "ITEM_INVENTORY|1301", "ITEM_PURCHASE|6101", "ITEM_PURCHASERET|1301", "ITEM_SALES|4102",
          "ITEM_SALESDISCOUNT|4101", "ITEM_SALESRET|4101"}},
        {"a non-inventory item's expense account is the purchase default", 1,
         {"6101", "4101", "4102", "6101", QString(), QString(), QString(), QString(), QString()},
         {"ITEM_COGS|5101", "ITEM_INVENTORY|1301", "ITEM_PURCHASE|6101", "ITEM_PURCHASERET|6101", "ITEM_SALES|4101",
          "ITEM_SALESRET|4102"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two defaults the cases change in different ways are put back first. That is why the
        // second case expects no ITEM_SALESDISCOUNT at all: its box is empty and no row is made
        // for it.
        Exec(QStringLiteral("update DefAccnt set GLAccount = '1301' where Name = 'ITEM_PURCHASERET'"));
        Exec(QStringLiteral("delete from DefAccnt where Name = 'ITEM_SALESDISCOUNT'"));
        Tr->Commit();
        Tr->StartTransaction();
        auto m = Module();
        m->SaveDefaultAccounts(c.kind, c.accounts);
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(Rows(QStringLiteral("select Name, GLAccount from DefAccnt where Name starting with 'ITEM_' order by Name")),
                  c.defaults);
    }
}

// An account that already serves as a production default may not become an item default. The
// refusal focuses the box concerned and leaves the stored defaults exactly as they were.
TEST_F(ItemModuleTest, AProductionDefaultAccountIsNoItemDefault)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5201', 'Selisih harga', 18, 1)"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1302')"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('PO_VARIANT', '5201')"));
    Tr->Commit();
    Tr->StartTransaction();
    const QStringList before = Rows(QStringLiteral("select Name, GLAccount from DefAccnt order by Name"));
    struct Case {
        const char* name;
        int kind;
        QStringList accounts;
        // The place of the refused box in the list of accounts, counted from 0: inventory or
        // expense is 0 and COGS is 4.
        int focused;
        const char* caption;
    };
    // The first and third case offer the same account in the same box. The caption in the message
    // differs, because the first box means inventory for kind 0 and expense for kind 1.
    const Case cases[] = {
        {"work in process as the inventory default", 0,
         {"1302", "4101", "4102", "1301", "5101", QString(), QString(), QString(), QString()}, 0, "Inventory Account"},
        {"purchase variance as the COGS default", 0,
         {"1301", "4101", "4102", "1301", "5201", QString(), QString(), QString(), QString()}, 4, "COGS Account"},
        {"work in process as the expense default", 1,
         {"1302", "4101", "4102", "6101", QString(), QString(), QString(), QString(), QString()}, 0, "Expense Account"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Module();
        // Starts at -1, which is no box, so a refusal without a focus request cannot be taken for
        // one that named box 0.
        int focused = -1;
        m->OnSetFocusDefAccount = [&](int index) { focused = index; };
        EXPECT_EQ(ErrorOf([&] { m->SaveDefaultAccounts(c.kind, c.accounts); }),
                  Format(ITEMDEFACCEXISTINDEFPROD.Text(), {QString::fromLatin1(c.caption)}));
        EXPECT_EQ(focused, c.focused);
        Tr->Commit();
        Tr->StartTransaction();
        // The transaction is committed before this is read, so a default that was written ahead of
        // the refusal would be found here.
        EXPECT_EQ(Rows(QStringLiteral("select Name, GLAccount from DefAccnt order by Name")), before);
    }
}

// An item saves only with the accounts its type posts to, whatever road saves it; the first one
// missing (in this order: stock or expense, sales, sales return, sales discount, purchase return,
// COGS) is refused and its box named. The company here keeps no default item accounts, so that
// nothing fills an empty field.
TEST_F(ItemModuleTest, AnItemSavesOnlyWithTheAccountsItsTypePostsTo)
{
    Exec(QStringLiteral("delete from DEFACCNT where NAME starting with 'ITEM_'"));
    Tr->Commit();
    Tr->StartTransaction();
    struct Account {
        const char* field;
        const char* account;
    };
    // The first account has no fixed value because it depends on the type: the loop puts in 6101,
    // the expense account, for type 1 and 1301 for the others.
    const Account all[] = {{"INVENTORYGLACCNT", nullptr}, {"SALESGLACCNT", "4101"},    {"SALESRETGLACCNT", "4102"},
                           {"SALESDISCOUNTACCNT", "4105"}, {"PURCHASERETGLACCNT", "1301"}, {"COGSGLACCNT", "5101"}};
    struct Case {
        int type;
        const char* empty; // the field left empty; every other account is given
        const char* refused; // the message's text, or null: the item saves
        const char* combo;
    };
    // Six fields for each of the four types. Type 0 needs all of them and type 1 all but COGS.
    // Type 2 needs sales and sales discount, and type 3 needs sales return as well. Where no text
    // is given, the item saves with that field empty.
    const Case cases[] = {
        {0, "INVENTORYGLACCNT", "Field Inventory Account must have a value", "Inventory"},
        {0, "SALESGLACCNT", "Field Sales Account must have a value", "Sales"},
        {0, "SALESRETGLACCNT", "Field Sales Return Account must have a value", "SalesRet"},
        {0, "SALESDISCOUNTACCNT", "Field Item Sales Discount Account must have a value", "SalesDisc"},
        {0, "PURCHASERETGLACCNT", "Field Purchase Return Account must have a value", "PurRet"},
        {0, "COGSGLACCNT", "Field COGS Account must have a value", "COGS"},
        {1, "INVENTORYGLACCNT", "Field Expense Account must have a value", "Inventory"},
        {1, "SALESGLACCNT", "Field Sales Account must have a value", "Sales"},
        {1, "SALESRETGLACCNT", "Field Sales Return Account must have a value", "SalesRet"},
        {1, "SALESDISCOUNTACCNT", "Field Item Sales Discount Account must have a value", "SalesDisc"},
        {1, "PURCHASERETGLACCNT", "Field Purchase Return Account must have a value", "PurRet"},
        {1, "COGSGLACCNT", nullptr, nullptr},
        {2, "INVENTORYGLACCNT", nullptr, nullptr},
        {2, "SALESGLACCNT", "Field Sales Account must have a value", "Sales"},
        {2, "SALESRETGLACCNT", nullptr, nullptr},
        {2, "SALESDISCOUNTACCNT", "Field Item Sales Discount Account must have a value", "SalesDisc"},
        {2, "PURCHASERETGLACCNT", nullptr, nullptr},
        {2, "COGSGLACCNT", nullptr, nullptr},
        {3, "INVENTORYGLACCNT", nullptr, nullptr},
        {3, "SALESGLACCNT", "Field Sales Account must have a value", "Sales"},
        {3, "SALESRETGLACCNT", "Field Sales Return Account must have a value", "SalesRet"},
        {3, "SALESDISCOUNTACCNT", "Field Item Sales Discount Account must have a value", "SalesDisc"},
        {3, "PURCHASERETGLACCNT", nullptr, nullptr},
        {3, "COGSGLACCNT", nullptr, nullptr},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.empty);
        auto m = Module();
        QStringList focused;
        m->OnFocusAccountCombo = [&focused](const QString& combo) { focused << combo; };
        m->NewItem(c.type);
        TDataSet& d = m->dstItem();
        // The counter goes up in every round, refused ones included, so each round has a number of
        // its own and the count of stored rows cannot pick up an item from an earlier one.
        const QString no = QStringLiteral("AK-%1").arg(++saved);
        Set(d, "ITEMNO", no);
        Set(d, "ITEMDESCRIPTION", QStringLiteral("Barang"));
        for (const Account& a : all)
            if (qstrcmp(a.field, c.empty) != 0)
                Set(d, a.field, QString::fromLatin1(a.account ? a.account : c.type == 1 ? "6101" : "1301"));
        // Cleared explicitly, so the field is empty whatever NewItem may have put into it.
        d.FieldByName(QLatin1String(c.empty))->Clear();
        const QString error = ErrorOf([&] { m->SaveItem(); });
        const int stored = Int(QStringLiteral("select count(*) from Item where ItemNo = '%1'").arg(no));
        if (c.refused) {
            EXPECT_EQ(error, QString::fromLatin1(c.refused));
            // One box is named, the one that belongs to the empty field, with the short name that
            // the card's handler receives.
            EXPECT_EQ(focused, QStringList{QString::fromLatin1(c.combo)});
            EXPECT_EQ(stored, 0);
            EXPECT_TRUE(m->dstItem().State() == TDataSetState::dsInsert) << "the record stays in edit";
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(stored, 1);
        }
    }
    // With several missing, the first in the order of the rule is named.
    auto m = Module();
    m->NewItem(0);
    Set(m->dstItem(), "ITEMNO", QStringLiteral("AK-X"));
    Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
    Set(m->dstItem(), "INVENTORYGLACCNT", QStringLiteral("1301"));
    // Four accounts besides sales are missing too, and sales is named because it comes next after
    // the stock account in the order of the rule.
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), QStringLiteral("Field Sales Account must have a value"));
    Set(m->dstItem(), "SALESGLACCNT", QStringLiteral("4101"));
    Set(m->dstItem(), "SALESRETGLACCNT", QStringLiteral("4102"));
    // Purchase return and COGS are still empty as well, but sales discount is asked for before
    // them.
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), QStringLiteral("Field Item Sales Discount Account must have a value"));
    // Given what is missing, the same record saves.
    Set(m->dstItem(), "SALESDISCOUNTACCNT", QStringLiteral("4105"));
    Set(m->dstItem(), "PURCHASERETGLACCNT", QStringLiteral("1301"));
    Set(m->dstItem(), "COGSGLACCNT", QStringLiteral("5101"));
    EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select InventoryGLAccnt, SalesGLAccnt, SalesRetGLAccnt, SalesDiscountAccnt, PurchaseRetGLAccnt, "
                                  "COGSGLAccnt from Item where ItemNo = 'AK-X'")),
              QStringList{"1301|4101|4102|4105|1301|5101"});
}

// In the quick-setup grids the company's defaults fill what the row left empty before the
// required accounts are held; elsewhere an emptied sales-discount account is refused.
TEST_F(ItemModuleTest, TheQuickSetupGridsFillMissingAccountsFromTheDefaultsFirst)
{
    for (const bool grid : {true, false}) {
        SCOPED_TRACE(grid ? "quick-setup grid" : "item card");
        auto m = Module();
        if (grid)
            m->SetQuickSetupGrid(1);
        m->NewItem(1);
        const QString no = grid ? QStringLiteral("QS-1") : QStringLiteral("QS-2");
        Set(m->dstItem(), "ITEMNO", no);
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Jasa"));
        // Both fields are emptied after NewItem, which may have filled them from the defaults. In
        // the grid they must be filled again at the save; on the card they stay empty and are
        // refused.
        m->dstItem().FieldByName(QStringLiteral("SALESDISCOUNTACCNT"))->Clear();
        m->dstItem().FieldByName(QStringLiteral("SALESGLACCNT"))->Clear();
        // On the card the sales account is named and not the sales discount, because it comes
        // first in the order in which the accounts are checked.
        EXPECT_EQ(ErrorOf([&] { m->SaveItem(); }), grid ? QString() : QStringLiteral("Field Sales Account must have a value"));
        EXPECT_EQ(Rows(QStringLiteral("select SalesGLAccnt, SalesDiscountAccnt from Item where ItemNo = '%1'").arg(no)),
                  grid ? QStringList{"4101|4105"} : QStringList{});
    }
}

// Each account the save refuses or warns about focuses its box first, by the box's name.
TEST_F(ItemModuleTest, AnAccountRefusedOrWarnedAboutFocusesItsBoxFirst)
{
    struct Case {
        const char* field;
        const char* account;
        const char* box;
        bool refused;
    };
    // The cash account 1101 is refused in the first five fields. The expense account 6101 in the
    // last three is merely unusual, so there the save asks and goes on, and the box must be
    // focused all the same.
    const Case cases[] = {
        {"INVENTORYGLACCNT", "1101", "Inventory", true}, {"SALESGLACCNT", "1101", "Sales", true},
        {"SALESRETGLACCNT", "1101", "SalesRet", true},   {"SALESDISCOUNTACCNT", "1101", "SalesDisc", true},
        {"PURCHASERETGLACCNT", "1101", "PurRet", true},  {"COGSGLACCNT", "6101", "COGS", false},
        {"UNBILLEDACCOUNT", "6101", "UnBilled", false},  {"GOODSTRANSITACCNT", "6101", "GIT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto m = Module();
        m->NewItem(0);
        QStringList focused;
        m->OnFocusAccountCombo = [&focused](const QString& box) { focused << box; };
        // Answers yes to every warning, so a case in which an account is only warned about ends in
        // a saved item and the error text stays empty.
        m->OnWarningRangeData = [](const QString&) { return true; };
        Set(m->dstItem(), "ITEMDESCRIPTION", QStringLiteral("Barang"));
        Set(m->dstItem(), c.field, QString::fromLatin1(c.account));
        const QString error = ErrorOf([&] { m->SaveItem(); });
        EXPECT_EQ(error.isEmpty(), !c.refused) << error.toStdString();
        // The list has one entry, so the box is focused once and no other account of the item
        // draws attention.
        EXPECT_EQ(focused, QStringList{QString::fromLatin1(c.box)});
    }
}

// The card's module follows the chart of accounts another user changes: an account of the item
// being entered that is suspended or becomes a parent meanwhile is emptied, the others stay, and
// the card is told to read its lists again.
TEST_F(ItemModuleTest, TheCardsModuleFollowsTheChartOfAccountsAnotherUserChanges)
{
    // The card's module gets no transaction from the test and works on its own, so the fixture's
    // work is committed first and nothing stays locked behind it.
    Tr->Commit();
    Tr->StartTransaction();
    TdmItem m(nullptr, 0, QString(), 1, nullptr, Db.get());
    int told = 0;
    // Set before the database is connected, so that no announcement of a change is missed while
    // the module starts to listen.
    m.OnAccountsChanged = [&told] { ++told; };
    m.ConnectDatabase(true);
    m.NewItem(0);
    // Two accounts are placed so that each of the changes below hits one of them, while the sales
    // and inventory defaults serve as those that must stay.
    Set(m.dstItem(), "SALESDISCOUNTACCNT", QStringLiteral("6101"));
    Set(m.dstItem(), "GOODSTRANSITACCNT", QStringLiteral("1302"));
    // Waits until the module is listening for the database's events. A change made before that
    // would not be announced to it, and the waits below would run out.
    ASSERT_TRUE(ListenerReady(m));
    const auto field = [&m](const char* name) { return m.dstItem().FieldByName(QLatin1String(name))->AsString(); };
    ExecOnFile(Company.Path(), QStringLiteral("update GLAccnt set Suspended = 1 where GLAccount = '6101'"));
    // The news arrives some time after the other user's change, so the test waits for the handler
    // and then reads the fields. The count of exactly 1 shows that one change is announced once.
    ASSERT_TRUE(WaitFor([&] { return told == 1; }));
    EXPECT_EQ(field("SALESDISCOUNTACCNT"), QString());
    EXPECT_EQ(field("GOODSTRANSITACCNT"), QStringLiteral("1302"));
    EXPECT_EQ(field("SALESGLACCNT"), QStringLiteral("4101"));
    // 1302 itself is not touched. It becomes a parent because a new account names it, and a parent
    // account cannot be used on an item, so the field that holds it is emptied.
    ExecOnFile(Company.Path(), QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID, ParentAccount) "
                                              "values ('1303', 'Persediaan Gudang', 9, 1, '1302')"));
    ASSERT_TRUE(WaitFor([&] { return told == 2; }));
    EXPECT_EQ(field("GOODSTRANSITACCNT"), QString());
    // The inventory account 1301 is neither suspended nor a parent and is still there after both
    // changes.
    EXPECT_EQ(field("INVENTORYGLACCNT"), QStringLiteral("1301"));
}
