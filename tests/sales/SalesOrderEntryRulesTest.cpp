// The entry rules of sales orders and quotations through their data modules against a real
// company: a line's unit and its price, the words an unknown or suspended item is refused in, the
// window's say over a stored order it counts as done, closed lines an importer may still change,
// grouping items inside grouping items and members whose unit is gone, and the status that
// follows the lines as they are posted.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"
#include "support/DepartmentWarning.h"
#include "support/ScopedPreferences.h"
#include "core/PreferenceData.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace orderentrytest {

const TDateTime EntryDay = EncodeDate(2026, 3, 5);

const char* const EntrySeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNIT3 = 'CTN', RATIO3 = 40, UNITPRICE = 5000, "
    "TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // G: two A and one service a group; H: two G and one B a group.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('G', 'Paket', 3, "
    "'SET', 12000, 'P')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'S', 1, '')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('H', 'Paket Besar', 3, "
    "'SET', 30000, 'P')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('H', 1, 'G', 2, 'SET')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('H', 2, 'B', 1, 'M3')",
    // K: one A a group, in a unit A no longer has.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('K', 'Paket Lama', 3, "
    "'SET', 9000, 'P')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('K', 1, 'A', 3, 'LSN')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, SUSPENDED) values ('Z', 'Lama', 0, "
    "'PCS', 100, 1)",
    // A bought at 3,000 a piece.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class SalesOrderEntryTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        SeedWithClerk(EntrySeed, "SOC = 1, SOE = 1, QUOTATION_C = 1, QUOTATION_E = 1, CHANGESELLINGPRICE = 1");
    }
    // A new order (kind 0) or quotation (kind 1) of the customer.
    std::unique_ptr<TdmSalesDocument> NewOfKind(int kind)
    {
        std::unique_ptr<TdmSalesDocument> dm;
        if (kind == 0)
            dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        else
            dm = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->SetCustomerID(Customer);
        dm->SetDate(EntryDay);
        return dm;
    }
    std::unique_ptr<TdmSalesDocument> StoredOfKind(int kind, int id)
    {
        std::unique_ptr<TdmSalesDocument> dm;
        if (kind == 0)
            dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        else
            dm = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(id);
        return dm;
    }
    std::unique_ptr<TdmSalesOrder> StoredOrder(int id)
    {
        auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(id);
        return dm;
    }
    // A stored order of the items, one each; its ID.
    int SavedOrder(const QStringList& items, int kind = 0)
    {
        auto dm = NewOfKind(kind);
        for (const QString& item : items)
            dm->AppendLine(item);
        dm->SaveAndCommit();
        return dm->Header().ID;
    }
    static QStringList Items(const TdmSalesDocument& dm)
    {
        QStringList items;
        for (int i = 0; i < dm.LineCount(); ++i)
            items << dm.Line(i).ItemNo + QLatin1Char(' ') + dm.Line(i).Quantity.ToString();
        return items;
    }
};

} // namespace orderentrytest

using namespace orderentrytest;

// A clerk changing a line's unit in the unit column gets the price in the new unit; a unit
// changed while the window's grid stands elsewhere keeps the price number. Without a window the
// price is converted.
TEST_F(SalesOrderEntryTest, ALinesPriceFollowsItsUnitWhenTheClerkChangesTheUnit)
{
    struct Case {
        const char* Name;
        std::optional<bool> OnUnitColumn;   // the window's answer; none: no window
        Currency BoxPrice, CartonPrice, PiecePrice;
    };
    const Case cases[] = {
        {"without a window", std::nullopt, C("50000"), C("200000"), C("5000")},
        {"in the unit column", true, C("50000"), C("200000"), C("5000")},
        {"the grid elsewhere", false, C("5000"), C("5000"), C("5000")},
    };
    for (int kind : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind == 0 ? "order, " : "quotation, ") + c.Name);
            auto dm = NewOfKind(kind);
            QStringList asked;
            if (c.OnUnitColumn)
                dm->OnCheckSelectedField = [&](const QString& field, bool& same) {
                    asked << field;
                    EXPECT_TRUE(same) << "the answer comes preset to convert";
                    same = *c.OnUnitColumn;
                };
            dm->AppendLine(QStringLiteral("A"));
            ASSERT_EQ(dm->Line(0).UnitPrice, C("5000"));
            // Typed in small letters, the unit is the item's own.
            dm->SetLineUnit(0, QStringLiteral("box"));
            EXPECT_EQ(dm->Line(0).ItemUnit, QStringLiteral("BOX"));
            EXPECT_EQ(dm->Line(0).UnitRatio, C("10"));
            EXPECT_EQ(dm->Line(0).UnitPrice, c.BoxPrice);
            dm->SetLineUnit(0, QStringLiteral("CTN"));
            EXPECT_EQ(dm->Line(0).UnitPrice, c.CartonPrice);
            dm->SetLineUnit(0, QStringLiteral("PCS"));
            EXPECT_EQ(dm->Line(0).UnitPrice, c.PiecePrice);
            if (c.OnUnitColumn)
                EXPECT_EQ(asked, (QStringList{QStringLiteral("ITEMUNIT"), QStringLiteral("ITEMUNIT"), QStringLiteral("ITEMUNIT")}));
            // A unit the item does not have.
            EXPECT_EQ(MessageOf([&] { dm->SetLineUnit(0, QStringLiteral("KG")); }), QStringLiteral("Unit KG not found"));
            EXPECT_EQ(dm->Line(0).ItemUnit, QStringLiteral("PCS"));
            EXPECT_EQ(dm->ConvertUnitPrice(QStringLiteral("A"), QStringLiteral("PCS"), QStringLiteral("CTN"), C("1.2345")),
                      C("49.38"));
            EXPECT_EQ(dm->ConvertUnitPrice(QStringLiteral("NOSUCH"), QStringLiteral("PCS"), QStringLiteral("BOX"), C("10")),
                      C("0"));
        }
}

// An item number that names no item, a suspended item and the down-payment item are refused in
// the words every item number typed gets.
TEST_F(SalesOrderEntryTest, AnItemThatCannotBeUsedIsRefusedInTheWordsOfAnyItemNumber)
{
    const std::pair<const char*, QString> cases[] = {
        {"NOSUCH", QStringLiteral("Item \"NOSUCH\" not found.\rPress Esc or enter a different value")},
        {"Z", QStringLiteral("Item \"Z\" has been suspended")},
        {"-1", QStringLiteral("Item -1 can not be used")},
    };
    for (int kind : {0, 1})
        for (const auto& [item, refusal] : cases) {
            SCOPED_TRACE(std::string(kind == 0 ? "order " : "quotation ") + item);
            auto dm = NewOfKind(kind);
            EXPECT_EQ(MessageOf([&] { dm->AppendLine(QString::fromLatin1(item)); }), refusal);
            EXPECT_EQ(dm->LineCount(), 0);
            if (kind == 0) {
                dm->AppendLine(QStringLiteral("B"));
                EXPECT_EQ(MessageOf([&] { static_cast<TdmSalesOrder&>(*dm).SetLineItem(0, QString::fromLatin1(item)); }),
                          refusal);
                EXPECT_EQ(dm->Line(0).ItemNo, QStringLiteral("B"));
            }
        }
}

// The window has its say over every change of a stored order it counts as done: asked when the
// clerk starts changing the order (kept as ProcessedLock), and before each change after, which it
// refuses by raising. Nothing of a refused change stays. An order the window counts as done is
// stored without the refusals of an order being entered (here the customer's credit limit).
TEST_F(SalesOrderEntryTest, TheWindowRefusesChangesToAnOrderItCountsAsDone)
{
    const int id = SavedOrder({QStringLiteral("A"), QStringLiteral("S")});
    auto dm = StoredOrder(id);
    bool done = false;
    QList<bool> asked;
    const QString refusal = QStringLiteral("done");
    dm->OnRaiseFulRecvCloseSO = [&](bool raise, bool& locked) {
        asked << raise;
        if (!done)
            return;
        if (raise)
            throw Exception(refusal);
        locked = true;
    };
    dm->SetDescription(QStringLiteral("first"));
    EXPECT_FALSE(dm->ProcessedLock());
    EXPECT_TRUE(asked.contains(false)) << "asked when the change starts";
    done = true;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"description", [&] { dm->SetDescription(QStringLiteral("second")); }},
        {"date", [&] { dm->SetDate(EncodeDate(2026, 3, 6)); }},
        {"purchase order number", [&] { dm->SetPONo(QStringLiteral("PO-9")); }},
        {"down payment", [&] { dm->SetDP(C("100")); }},
        {"freight", [&] { dm->SetFreight(C("100")); }},
        {"rate", [&] { dm->SetRate(C("2")); }},
        {"header discount", [&] { dm->SetCashDiscPC(QStringLiteral("5")); }},
        {"closed", [&] { dm->SetClosed(true); }},
        {"new line", [&] { dm->AppendLine(QStringLiteral("B")); }},
        {"quantity", [&] { dm->SetLineQuantity(0, C("7")); }},
        {"unit", [&] { dm->SetLineUnit(0, QStringLiteral("BOX")); }},
        {"item", [&] { dm->SetLineItem(0, QStringLiteral("B")); }},
        {"line closed", [&] { dm->SetLineClosed(1, true); }},
        {"line deleted", [&] { dm->DeleteLine(1); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        asked.clear();
        EXPECT_EQ(MessageOf(change), refusal);
        EXPECT_EQ(asked, QList<bool>{true});
    }
    // Another number typed is refused at the save.
    const QString number = dm->Header().Number;
    dm->EnteredNumber = QStringLiteral("SO-LAIN");
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), refusal);
    dm->EnteredNumber = number;
    EXPECT_EQ(dm->Header().Description, QStringLiteral("first"));
    EXPECT_EQ(dm->PONo(), QString());
    EXPECT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->Line(0).Quantity, C("1"));
    EXPECT_EQ(dm->Line(0).ItemUnit, QStringLiteral("PCS"));
    EXPECT_FALSE(dm->Header().Closed);
    // Counted as done when the change starts: kept, and the order is stored as it stands.
    dm->Cancel();
    done = false;
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1 where ID = 10"));
    Commit();
    dm->SetDescription(QStringLiteral("held"));
    EXPECT_NE(MessageOf([&] { dm->Save(); }), QStringLiteral("<no error>")) << "the credit limit refuses an order entered";
    dm->Cancel();
    dm->OnRaiseFulRecvCloseSO = [&](bool raise, bool& locked) {
        // The description is the change the window still lets pass.
        if (!raise)
            locked = true;
    };
    dm->SetDescription(QStringLiteral("held"));
    EXPECT_TRUE(dm->ProcessedLock());
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from SO where SOID = %1").arg(id)), QStringLiteral("held"));
    // A new order is none the window counts as done.
    auto fresh = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    fresh->ConnectDatabase();
    fresh->Open(-1);
    done = true;
    fresh->OnRaiseFulRecvCloseSO = [&](bool, bool&) { ADD_FAILURE() << "asked about a new order"; };
    fresh->SetCustomerID(Customer);
    fresh->AppendLine(QStringLiteral("A"));
}

// A closed line of a closed order stays as it is, unless the module is told closed lines may be
// changed (an importer of old documents); deleting one stays refused either way.
TEST_F(SalesOrderEntryTest, AClosedLineOfAClosedOrderIsChangedOnlyWhereAllowed)
{
    const int id = SavedOrder({QStringLiteral("A"), QStringLiteral("B")});
    {
        auto dm = StoredOrder(id);
        dm->SetClosed(true);
        dm->SaveAndCommit();
    }
    const QString closed = QStringLiteral("Cannot Edit This Sales Order\r\nbecause this SO is Closed");
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        auto dm = StoredOrder(id);
        dm->AllowEditClosed = allowed;
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("3")); }), allowed ? QStringLiteral("<no error>") : closed);
        EXPECT_EQ(MessageOf([&] { dm->SetLineDescription(1, QStringLiteral("Pasir")); }),
                  allowed ? QStringLiteral("<no error>") : closed);
        EXPECT_EQ(MessageOf([&] { dm->DeleteLine(1); }), closed);
        EXPECT_EQ(dm->Line(0).Quantity, allowed ? C("3") : C("1"));
        EXPECT_EQ(dm->LineCount(), 2);
    }
}

// A grouping item among the members of another brings its own members after it, and they follow
// its quantity as it follows the outer group's; deleting it takes only its own members along.
TEST_F(SalesOrderEntryTest, AGroupingItemInsideAGroupingItemBringsItsOwnMembers)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        auto dm = NewOfKind(kind);
        dm->AppendLine(QStringLiteral("H"));
        EXPECT_EQ(Items(*dm), (QStringList{QStringLiteral("H 1"), QStringLiteral("G 2"), QStringLiteral("A 4"),
                                           QStringLiteral("S 2"), QStringLiteral("B 1")}));
        ASSERT_EQ(dm->LineCount(), 5);
        const int h = dm->Line(0).Seq, g = dm->Line(1).Seq;
        EXPECT_EQ(dm->Line(1).GroupSeq, h);
        EXPECT_EQ(dm->Line(2).GroupSeq, g);
        EXPECT_EQ(dm->Line(3).GroupSeq, g);
        EXPECT_EQ(dm->Line(4).GroupSeq, h);
        for (int i = 1; i < 5; ++i) {
            EXPECT_TRUE(dm->Line(i).Description.startsWith(QLatin1String("--"))) << i;
            EXPECT_EQ(dm->Line(i).UnitPrice, C("0")) << i;
        }
        dm->SetLineQuantity(0, C("3"));
        EXPECT_EQ(Items(*dm), (QStringList{QStringLiteral("H 3"), QStringLiteral("G 6"), QStringLiteral("A 12"),
                                           QStringLiteral("S 6"), QStringLiteral("B 3")}));
        dm->DeleteLine(1);
        EXPECT_EQ(Items(*dm), (QStringList{QStringLiteral("H 3"), QStringLiteral("B 3")}));
        dm->SaveAndCommit();
        EXPECT_EQ(Amount(QStringLiteral("select count(*) from %1 where %2 = %3")
                             .arg(kind == 0 ? QStringLiteral("SODET") : QStringLiteral("QUOTATIONDET"),
                                  kind == 0 ? QStringLiteral("SOID") : QStringLiteral("QUOTEID"))
                             .arg(dm->Header().ID)),
                  C("2"));
    }
}

// A member whose unit its item no longer has refuses the group, unless the module is told to take
// the member item's first unit instead.
TEST_F(SalesOrderEntryTest, AGroupMemberInAUnitItsItemLostTakesTheFirstUnitWhereAllowed)
{
    for (int kind : {0, 1})
        for (bool ignore : {false, true}) {
            SCOPED_TRACE(std::string(kind == 0 ? "order, " : "quotation, ") + (ignore ? "ignored" : "refused"));
            auto dm = NewOfKind(kind);
            dm->IgnoreErrorUnitGrouping = ignore;
            const QString message = MessageOf([&] { dm->AppendLine(QStringLiteral("K")); });
            if (!ignore) {
                EXPECT_EQ(message, QStringLiteral("Unit LSN not found"));
                EXPECT_EQ(dm->LineCount(), 0);
                continue;
            }
            EXPECT_EQ(message, QStringLiteral("<no error>"));
            ASSERT_EQ(dm->LineCount(), 2);
            EXPECT_EQ(dm->Line(1).ItemNo, QStringLiteral("A"));
            EXPECT_EQ(dm->Line(1).ItemUnit, QStringLiteral("PCS"));
            EXPECT_EQ(dm->Line(1).UnitRatio, C("1"));
            EXPECT_EQ(dm->Line(1).Quantity, C("3"));
        }
}

// The status follows the lines as each is posted: every line delivered whole proceeds the
// document at the next line posted, every line closed closes it.
TEST_F(SalesOrderEntryTest, TheStatusFollowsTheLinesAsEachIsPosted)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        const QString lines = kind == 0 ? QStringLiteral("SODET set QTYSHIPPED = QUANTITY where SOID = %1")
                                        : QStringLiteral("QUOTATIONDET set QTYSHIP = QUANTITY where QUOTEID = %1");
        const int delivered = SavedOrder({QStringLiteral("A"), QStringLiteral("B")}, kind);
        Exec(QStringLiteral("update ") + lines.arg(delivered));
        Commit();
        auto dm = StoredOfKind(kind, delivered);
        EXPECT_FALSE(dm->Header().Proceed);
        dm->SetLineDescription(0, QStringLiteral("Batu"));
        EXPECT_TRUE(dm->Header().Proceed);
        EXPECT_FALSE(dm->Header().Closed);
        dm.reset();

        const int open = SavedOrder({QStringLiteral("A"), QStringLiteral("B")}, kind);
        dm = StoredOfKind(kind, open);
        dm->SetLineClosed(0, true);
        EXPECT_FALSE(dm->Header().Closed);
        dm->SetLineClosed(1, true);
        EXPECT_TRUE(dm->Header().Closed);
        EXPECT_FALSE(dm->Header().Proceed);
        dm->SaveAndCommit();
        EXPECT_EQ(Amount(QStringLiteral("select CLOSED from %1 where %2 = %3")
                             .arg(kind == 0 ? QStringLiteral("SO") : QStringLiteral("QUOTATION"),
                                  kind == 0 ? QStringLiteral("SOID") : QStringLiteral("QUOTEID"))
                             .arg(open)),
                  C("1"));
    }
}

// The down payment of an order is kept on a payable (the kind a new company's advance sales
// account is) or another current liability of the customer's currency; any other account is
// refused in the words of an account not found.
TEST_F(SalesOrderEntryTest, TheDownPaymentAccountIsALiabilityOfTheCustomersCurrency)
{
    const std::pair<const char*, bool> cases[] = {
        {"2101", true},    // payable, rupiah
        {"2301", true},    // other current liability, rupiah
        {"2102", false},   // payable, dollar
        {"1201", false},   // receivable, rupiah
        {"1101", false},   // cash, rupiah
    };
    auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->Open(-1);
    dm->SetCustomerID(Customer);
    for (const auto& [account, accepted] : cases) {
        SCOPED_TRACE(account);
        dm->SetDPAccount(QString());
        const QString message = MessageOf([&] { dm->SetDPAccount(QString::fromLatin1(account)); });
        EXPECT_EQ(message, accepted ? QStringLiteral("<no error>")
                                    : QStringLiteral("Account '%1' not found").arg(QString::fromLatin1(account)));
        EXPECT_EQ(dm->DPAccount(), accepted ? QString::fromLatin1(account) : QString());
    }
}

// A stored order another user changed since it was shown is read again when the clerk's first
// change takes it. The window's switch on, the clerk is told, the change stops and the order shows
// as it is stored now, for the clerk to change again; off, the change goes on over the order as
// stored. Items of its lines changed since are likewise shown as they are now.
TEST_F(SalesOrderEntryTest, AnOrderChangedByAnotherUserIsShownAnewBeforeTheClerksChange)
{
    for (bool inform : {true, false}) {
        SCOPED_TRACE(inform ? "told" : "not told");
        testsupport::ScriptedDialogs dialogs;
        const int id = SavedOrder({QStringLiteral("A")});
        auto dm = StoredOrder(id);
        dm->InformRefreshToUser = inform;
        // Unchanged since it was shown: nothing is told.
        dm->SetDescription(QStringLiteral("mine"));
        EXPECT_TRUE(dialogs.Messages().isEmpty());
        dm->Cancel();
        testsupport::ExecOnFile(Company.Path(),
                                QStringLiteral("update SO set DESCRIPTION = 'lain', PONO = 'PO-X' where SOID = %1").arg(id));
        if (inform)
            dialogs.Answer(mrOk);
        EXPECT_EQ(MessageOf([&] { dm->SetPONo(QStringLiteral("PO-1")); }),
                  inform ? QStringLiteral("<abort>") : QStringLiteral("<no error>"));
        EXPECT_EQ(dialogs.Messages(), inform ? QStringList{MSG_TRANSACTIONHASCAHANGED.Text()} : QStringList());
        EXPECT_EQ(dm->Header().Description, QStringLiteral("lain"));
        EXPECT_EQ(dm->PONo(), inform ? QStringLiteral("PO-X") : QStringLiteral("PO-1"));
        // Made again on what is stored now, the change goes through.
        EXPECT_EQ(MessageOf([&] { dm->SetPONo(QStringLiteral("PO-1")); }), QStringLiteral("<no error>"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION || '/' || PONO from SO where SOID = %1").arg(id)),
                  QStringLiteral("lain/PO-1"));
        Commit();
    }
}

// Another user's changes of the lists an order draws on reach the order being entered: a value
// whose row is gone is emptied, and the window is told which list to read again. An order the
// clerk is not changing is read again when an invoice changed: what invoices took of its lines
// shows as it stands.
TEST_F(SalesOrderEntryTest, TheListsAnOrderDrawsOnFollowAnotherUsersChanges)
{
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (3, 'Kapal Laut')"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (45, 'N45', 45)"));
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (8, 'Baru', 'Rudi')"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (6, 'D-6', 'Gudang')"));
    Commit();
    auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->Open(-1);
    dm->SetCustomerID(Customer);
    dm->SetDate(EntryDay);
    dm->SetShipVia(3);
    dm->SetTerms(45);
    dm->SetSalesmanID(8);
    dm->SetFreightAccount(QStringLiteral("4401"));
    dm->AppendLine(QStringLiteral("A"));
    dm->SetLineDeptNo(0, QStringLiteral("D-6"));
    ASSERT_TRUE(testsupport::ListenerReady(*dm));
    QStringList told;
    dm->OnLookupChanged = [&](const QString& name) { told << name; };
    testsupport::ExpectEachChangeTaken(
        Company.Path(),
        {{"delete from SHIPMENT where SHIPID = 3", [&] { return dm->ShipVia() == 0; }},
         {"delete from TERMOPMT where TERMID = 45", [&] { return dm->Terms() == 0; }},
         {"delete from SALESMAN where SALESMANID = 8", [&] { return dm->Header().SalesmanID == 0; }},
         {"delete from GLACCNT where GLACCOUNT = '4401'", [&] { return dm->FreightAccount().isEmpty(); }},
         {"delete from DEPARTMENT where DEPTID = 6", [&] { return dm->Line(0).DeptID == 0 && dm->Line(0).DeptNo.isEmpty(); }}});
    for (const char* name : {"SHIPMENT", "TERMS_OF_PMT", "SALESMAN", "GL_ACCOUNT", "DEPARTMENT"})
        EXPECT_TRUE(told.contains(QString::fromLatin1(name))) << name;
    dm->SaveAndCommit();
    const int id = dm->Header().ID;
    EXPECT_EQ(Amount(QStringLiteral("select coalesce(SHIPVIA, 0) + coalesce(TERMS, 0) + coalesce(SALESMANID, 0) from SO "
                                    "where SOID = %1")
                         .arg(id)),
              C("0"));

    auto shown = StoredOrder(id);
    ASSERT_TRUE(testsupport::ListenerReady(*shown));
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update SODET set QTYSHIPPED = 1 where SOID = %1").arg(id));
    EXPECT_EQ(shown->Line(0).Taken, C("0"));
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, "
                                                           "CUSTOMERID) values (901, 'DO-1', 1, 10)"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return shown->Line(0).Taken == C("1"); }));
    EXPECT_FALSE(shown->IsModified());
}

// A company using departments, with the workstation's warning on: saving an order or quotation
// with a line that names no department asks first; no stops the save at the lines (nothing
// stored), yes stores it, a ticked box asks no more. Lines all naming one are not asked about.
TEST_F(SalesOrderEntryTest, ALineWithoutADepartmentIsWarnedOfAtTheSave)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        testsupport::ScopedDepartmentWarning warning;
        auto dm = NewOfKind(kind);
        dm->OnMessageConfirmWithCheckBox = warning.Confirm();
        dm->OnSetFocusComponent = warning.Focus();
        dm->AppendLine(QStringLiteral("A"));
        dm->AppendLine(QStringLiteral("B"));
        dm->SetLineDeptNo(0, QStringLiteral("D-5"));
        warning.Answer = 7;
        EXPECT_EQ(MessageOf([&] { dm->Save(); }), QStringLiteral("<abort>"));
        EXPECT_EQ(warning.Asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
        EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("DBGrid1")});
        EXPECT_TRUE(dm->IsNewDocument());
        dm->SetLineDeptNo(1, QStringLiteral("D-5"));
        EXPECT_EQ(MessageOf([&] { dm->Save(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(warning.Asked.size(), 1);
        dm->SaveAndCommit();
        auto other = NewOfKind(kind);
        other->OnMessageConfirmWithCheckBox = warning.Confirm();
        other->AppendLine(QStringLiteral("A"));
        warning.Answer = 6;
        warning.Tick = true;
        EXPECT_EQ(MessageOf([&] { other->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(warning.Asked.size(), 2);
        EXPECT_FALSE(GetWarnDepartmentNotFilled());
    }
}

// Another rate prices the lines again: a line the new rate sells below its cost (A costs 3,000
// a piece) is refused at the save as one the clerk priced so.
TEST_F(SalesOrderEntryTest, ALineTheNewRateSellsBelowCostIsRefusedAtTheSave)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    GetPreferenceData()->CompanyErrorUnderCOGS = true;
    GetPreferenceData()->CompanyWarningUnderCOGS = false;
    auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->Open(-1);
    dm->SetCustomerID(DollarCustomer);
    dm->SetDate(EntryDay);
    dm->SetRate(C("10000"));
    dm->AppendLine(QStringLiteral("A"));
    dm->SetLinePrice(0, C("1"));
    dm->SetRate(C("1000"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), Format(MSG_SO_UNDER_COST.Text(), {QStringLiteral("A")}));
    EXPECT_TRUE(dm->IsNewDocument());
    dm->SetRate(C("3000"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
}

// What the save refuses is focused first: the discount amount above the subtotal, the item column
// of an order without lines and of an order over the customer's credit limit.
TEST_F(SalesOrderEntryTest, TheSaveFocusesWhatItRefuses)
{
    auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->Open(-1);
    dm->SetCustomerID(Customer);
    dm->SetDate(EntryDay);
    QStringList focused;
    dm->OnFocusDiscount = [&] { focused << QStringLiteral("discount"); };
    dm->OnSetFocusDBGrid = [&](const QString& field) { focused << field; };
    dm->SetCashDiscount(C("1"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    dm->SetCashDiscount(C("0"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMS.Text()}));
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1 where ID = 10"));
    Commit();
    dm->AppendLine(QStringLiteral("A"));
    EXPECT_NE(MessageOf([&] { dm->Save(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(focused, (QStringList{QStringLiteral("discount"), QStringLiteral("ITEMNO"), QStringLiteral("ITEMNO")}));
}
