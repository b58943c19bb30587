// The serial numbers of a purchase return: a line of an item with serial numbers sends back as
// many numbers as its base quantity (exactly, when the item forces them; at most, when it does
// not), each a number of the item in stock, each once; a refused save stores nothing. A change
// of the numbers, of the quantity or of the unit, and a deletion of the return, put the numbers
// back in stock as they were.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "inventory/InsertSNDM.h"

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

class ReturnSerialTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        // A box of the genset holds two.
        Exec(QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 2, COSTMETHOD = 'AVERAGE' where ITEMNO = 'N'"));
        Commit();
        auto bill = Invoice({{"N", "4", "3000"}});
        bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2"), QStringLiteral("SN-3"),
                                       QStringLiteral("SN-4")});
        bill->SaveAndCommit();
        Bill = bill->Header().APInvoiceID;
    }
    Currency InStock(const char* number)
    {
        return Read(QStringLiteral("select coalesce(sum(H.QUANTITY * H.SNSIGN), 0) from SNHISTORY H join SERIALNUMBERS S "
                                   "on S.SNID = H.SNID where S.SERIALNUMBER = '%1'")
                        .arg(QLatin1String(number)));
    }
    QStringList Numbers(std::initializer_list<const char*> list)
    {
        QStringList out;
        for (const char* n : list)
            out << QString::fromLatin1(n);
        return out;
    }
    void ExpectNothingReturned(const char* stock = "4")
    {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), 0);
        EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C(stock));
        for (const char* n : {"SN-1", "SN-2", "SN-3", "SN-4"})
            EXPECT_EQ(InStock(n), C("1")) << n;
    }
    int Bill = 0;
};

} // namespace

// The refusals: too few numbers for a forced item, too many, a number twice (on one line or on
// two), a number the item does not have, a number on an item without numbers, a number that is
// no longer in stock. Each stores nothing.
TEST_F(ReturnSerialTest, ALineSendsBackAsManyNumbersInStockAsItsQuantityEachOnce)
{
    const QString incomplete = Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("N")});
    struct Case {
        const char* What;
        const char* Qty;
        const char* Unit;
        std::initializer_list<const char*> Serials;
        QString Refused;
    };
    const Case cases[] = {
        {"too few for a forced item", "2", nullptr, {"SN-1"}, incomplete},
        {"none for a forced item", "1", nullptr, {}, incomplete},
        {"too few for a box of two", "1", "BOX", {"SN-1"}, incomplete},
        {"more than the quantity", "1", nullptr, {"SN-1", "SN-2"}, STR_SNMORETHANQTY.Text()},
        {"a number twice", "2", nullptr, {"SN-1", "SN-1"}, Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("SN-1")})},
        {"a number the item does not have", "2", nullptr, {"SN-1", "SN-9"},
         Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {QStringLiteral("SN-9")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto dm = Return();
        dm->SetInvoiceID(Bill);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C(c.Qty));
        if (c.Unit)
            dm->SetLineUnit(i, QString::fromLatin1(c.Unit));
        const QString message = MessageOf([&] {
            dm->SetLineSerialNumbers(i, Numbers(c.Serials));
            dm->SaveAndCommit();
        });
        EXPECT_EQ(message, c.Refused);
        dm.reset();
        ExpectNothingReturned();
    }

    // A number on an item without numbers.
    const int plain = SavedInvoice("A", "5", "1000");
    {
        auto dm = Return();
        dm->SetInvoiceID(plain);
        const int i = dm->AddSourceLine(1);
        EXPECT_EQ(MessageOf([&] { dm->SetLineSerialNumbers(i, Numbers({"SN-1"})); }),
                  Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    }

    // One number on two lines of one return (the bill's two lines of the item).
    auto two = Invoice({{"N", "1", "3000"}, {"N", "1", "3000"}});
    two->SetLineSerialNumbers(0, Numbers({"SN-5"}));
    two->SetLineSerialNumbers(1, Numbers({"SN-6"}));
    two->SaveAndCommit();
    const int twoLines = two->Header().APInvoiceID;
    two.reset();
    {
        auto dm = Return();
        dm->SetInvoiceID(twoLines);
        const int a = dm->AddSourceLine(1), b = dm->AddSourceLine(2);
        dm->SetLineSerialNumbers(a, Numbers({"SN-5"}));
        dm->SetLineSerialNumbers(b, Numbers({"SN-5"}));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {QStringLiteral("SN-5")}));
    }
    ExpectNothingReturned("6");
    EXPECT_EQ(InStock("SN-5"), C("1"));

    // A number another return sent back already.
    const int first = [&] {
        auto dm = Return();
        dm->SetInvoiceID(Bill);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C("1"));
        dm->SetLineSerialNumbers(i, Numbers({"SN-1"}));
        dm->SaveAndCommit();
        return dm->Header().APReturnID;
    }();
    EXPECT_GT(first, 0);
    auto again = Return();
    again->SetInvoiceID(Bill);
    const int i = again->AddSourceLine(1);
    again->SetLineQuantity(i, C("1"));
    again->SetLineSerialNumbers(i, Numbers({"SN-1"}));
    EXPECT_EQ(MessageOf([&] { again->SaveAndCommit(); }),
              Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {QStringLiteral("SN-1")}));
    again.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 1);
    EXPECT_EQ(InStock("SN-1"), C("0"));
}

// An item that keeps numbers without forcing them sends back at most as many numbers as units.
TEST_F(ReturnSerialTest, AnItemThatDoesNotForceNumbersSendsBackAtMostOnePerUnit)
{
    Exec(QStringLiteral("update ITEM set FORCESN = 0 where ITEMNO = 'N'"));
    Commit();
    auto dm = Return();
    dm->SetInvoiceID(Bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("2"));
    dm->SetLineSerialNumbers(i, Numbers({"SN-1"}));
    EXPECT_EQ(MessageOf([&] { dm->SetLineSerialNumbers(i, Numbers({"SN-1", "SN-2", "SN-3"})); }),
              STR_SNMORETHANQTY.Text());
    dm->SaveAndCommit();
    EXPECT_EQ(InStock("SN-1"), C("0"));
    EXPECT_EQ(InStock("SN-2"), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("2"));
}

// A stored return's numbers follow its changes: other numbers, a box of two instead of one
// piece, a quantity below its numbers (refused, nothing changed); deleted, its numbers are in
// stock again and its history is gone.
TEST_F(ReturnSerialTest, ChangesAndTheDeletionOfAReturnPutItsNumbersBackAsTheyWere)
{
    auto dm = Return();
    dm->SetInvoiceID(Bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("2"));
    dm->SetLineSerialNumbers(i, Numbers({"SN-1", "SN-2"}));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    EXPECT_EQ(InStock("SN-1"), C("0"));
    EXPECT_EQ(InStock("SN-2"), C("0"));

    {
        auto edit = Return(id);
        EXPECT_EQ(edit->Line(0).Serials, Numbers({"SN-1", "SN-2"}));
        edit->SetLineSerialNumbers(0, Numbers({"SN-1", "SN-3"}));
        edit->SaveAndCommit();
    }
    EXPECT_EQ(InStock("SN-1"), C("0"));
    EXPECT_EQ(InStock("SN-2"), C("1"));
    EXPECT_EQ(InStock("SN-3"), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), 2);

    {
        auto edit = Return(id);
        // One piece cannot keep two numbers.
        EXPECT_EQ(MessageOf([&] {
                      edit->SetLineQuantity(0, C("1"));
                      edit->SaveAndCommit();
                  }),
                  Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("N")}));
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("2"));
    EXPECT_EQ(InStock("SN-3"), C("0"));

    {
        // A box of two goes back with two numbers, the same base quantity.
        auto edit = Return(id);
        edit->SetLineUnit(0, QStringLiteral("BOX"));
        edit->SetLineQuantity(0, C("1"));
        edit->SetLineSerialNumbers(0, Numbers({"SN-2", "SN-4"}));
        edit->SaveAndCommit();
    }
    EXPECT_EQ(InStock("SN-1"), C("1"));
    EXPECT_EQ(InStock("SN-2"), C("0"));
    EXPECT_EQ(InStock("SN-3"), C("1"));
    EXPECT_EQ(InStock("SN-4"), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("2"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());

    TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
    list.IsRegisterEvent = false;
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_TRUE(list.DeleteReturn(id));
    ExpectNothingReturned();
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Batch numbers of an older file that never had their kind stored: the item's kind holds, so a
// return of two of LOT-1 is opened again with its two and saved again without changing the stock.
TEST_F(ReturnSerialTest, ABatchNumberWithoutItsKindOnFileGoesBackWithItsQuantity)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = 0, SERIALNUMBERTYPE = 2 where ITEMNO = 'B'"));
    Commit();
    const int bill = SavedInvoice("B", "5", "1000");
    const int histID = Rows(QStringLiteral("select ITEMHISTID from APITMDET where APINVOICEID = %1").arg(bill));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (901, 'LOT-1', 'B')"));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, 901, 5, 1)").arg(histID));
    Commit();
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("2"));
    QMap<QString, Currency> two;
    two.insert(QStringLiteral("LOT-1"), C("2"));
    dm->SetLineSerialNumbers(i, {QStringLiteral("LOT-1")}, two);
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    const auto stock = [&] { return Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 901")); };
    EXPECT_EQ(stock(), C("3"));
    {
        auto edit = Return(id);
        EXPECT_EQ(edit->Line(0).SerialQuantities, two);
        edit->SetLinePrice(0, C("900"));
        edit->SaveAndCommit();
    }
    EXPECT_EQ(stock(), C("3"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A batch item: the bill brought in LOT-1 with 3 and LOT-2 with 2. A return line sends back of
// each batch the quantity given with it (through the module or typed into the serial-number
// entry), never more than the batch has in stock, together as much as the line's quantity
// (exactly: the item forces its numbers); the quantities are kept when the return is opened and
// saved again, and its deletion puts them back in stock.
TEST_F(ReturnSerialTest, ABatchNumberGoesBackWithItsQuantity)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = 0, SERIALNUMBERTYPE = 2 where ITEMNO = 'B'"));
    Commit();
    const int bill = SavedInvoice("B", "5", "1000");
    const int histID = Rows(QStringLiteral("select ITEMHISTID from APITMDET where APINVOICEID = %1").arg(bill));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (901, 'LOT-1', 'B', 2)"));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (902, 'LOT-2', 'B', 2)"));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, 901, 3, 1)").arg(histID));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, 902, 2, 1)").arg(histID));
    Exec(QStringLiteral("update ITEM set FORCESN = 1 where ITEMNO = 'B'"));
    Exec(QStringLiteral("update USERS set ENTERSERIALNUMBER = 1 where USERID = %1").arg(Clerk));
    Commit();
    const auto batches = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        QMap<QString, Currency> out;
        for (const auto& [number, qty] : list)
            out.insert(QString::fromLatin1(number), C(qty));
        return out;
    };
    const QString incomplete = Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("B")});
    struct Case {
        const char* What;
        const char* Qty;
        std::initializer_list<std::pair<const char*, const char*>> Batches;
        QString Refused;
    };
    const Case cases[] = {
        {"more of a batch than it has", "4", {{"LOT-1", "4"}}, Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {QStringLiteral("LOT-1")})},
        {"less than the line", "3", {{"LOT-1", "2"}}, incomplete},
        {"more than the line", "2", {{"LOT-1", "2"}, {"LOT-2", "1"}}, STR_SNMORETHANQTY.Text()},
        {"a batch of nothing", "2", {{"LOT-1", "0"}}, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto dm = Return();
        dm->SetInvoiceID(bill);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C(c.Qty));
        const QMap<QString, Currency> given = batches(c.Batches);
        EXPECT_EQ(MessageOf([&] {
                      dm->SetLineSerialNumbers(i, given.keys(), given);
                      dm->SaveAndCommit();
                  }),
                  c.Refused);
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1 and SNID > 900")), 0);
    }

    // Three go back: two of LOT-1 given to the module, one of LOT-2 typed into the entry.
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("3"));
    dm->SetLineSerialNumbers(i, {QStringLiteral("LOT-1")}, batches({{"LOT-1", "2"}}));
    {
        TdmInsertSN entry(nullptr, Db.get(), Clerk);
        entry.AttachDetail(dm->LineSerialNumberData(i));
        EXPECT_EQ(entry.Selected(), C("2"));
        // More of LOT-2 than it has is refused in the entry already.
        EXPECT_FALSE(MessageOf([&] { entry.AddSerialNumber(QString(), QStringLiteral("LOT-2"), C("3"), TDateTime(), false,
                                                            false, false); })
                         .isEmpty());
        entry.AddSerialNumber(QString(), QStringLiteral("LOT-2"), C("1"), TDateTime(), false, false, false);
        EXPECT_EQ(entry.Selected(), C("3"));
    }
    dm->TakeLineSerialNumbers(i);
    EXPECT_EQ(dm->Line(i).SerialQuantities, batches({{"LOT-1", "2"}, {"LOT-2", "1"}}));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    const auto stockOf = [&](int snID) {
        return Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = %1").arg(snID));
    };
    EXPECT_EQ(stockOf(901), C("1"));
    EXPECT_EQ(stockOf(902), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from SNHISTORY where SNSIGN = -1")), C("3"));

    // Opened again and saved with another price, the batches keep their quantities.
    {
        auto edit = Return(id);
        EXPECT_EQ(edit->Line(0).SerialQuantities, batches({{"LOT-1", "2"}, {"LOT-2", "1"}}));
        edit->SetLinePrice(0, C("900"));
        edit->SaveAndCommit();
    }
    EXPECT_EQ(stockOf(901), C("1"));
    EXPECT_EQ(stockOf(902), C("1"));

    TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
    list.IsRegisterEvent = false;
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_TRUE(list.DeleteReturn(id));
    EXPECT_EQ(stockOf(901), C("3"));
    EXPECT_EQ(stockOf(902), C("2"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}
