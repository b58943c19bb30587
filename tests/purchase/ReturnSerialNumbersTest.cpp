// The serial numbers of a purchase return: a line of an item with serial numbers sends back as
// many numbers as its base quantity (exactly, when the item forces them; at most, when it does
// not), each a number of the item in stock, each once; a refused save stores nothing. A change
// of the numbers, of the quantity or of the unit, and a deletion of the return, put the numbers
// back in stock as they were.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"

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
    EXPECT_EQ(GL("1301"), HistoryValue());

    TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
    list.IsRegisterEvent = false;
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_TRUE(list.DeleteReturn(id));
    ExpectNothingReturned();
    EXPECT_EQ(GL("1301"), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}
