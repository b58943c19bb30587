// The rules of the serial-number entry dialog against a real company: the selection texts,
// incoming, outgoing and transfer lines, batches taken from stock, numbers already on the line,
// Cancel and Remove, the rights, and two clerks entering, selling or creating the same number.

#include "SerialFixture.h"
#include "support/QStringPrint.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "inventory/InsertSNDM.h"
#include "inventory/SNText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

const TDateTime Expiry = EncodeDate(2027, 6, 30);

class InsertSNTest : public SerialFixture {
protected:
    // A dialog module on a line of its own transaction (or the one given).
    std::unique_ptr<TdmInsertSN> Line(const char* item, int direction, int qty, int histID = 5000,
                                      TIBTransaction* tr = nullptr, TIBDatabase* db = nullptr, int user = 1,
                                      bool warn = true)
    {
        if (!tr) {
            Own.push_back(std::make_unique<TIBTransaction>());
            tr = Own.back().get();
            tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            tr->SetDefaultDatabase(db ? db : Db.get());
        }
        auto dm = std::make_unique<TdmInsertSN>(nullptr, db ? db : Db.get(), user);
        dm->OnInformation = [this](const QString& text) { Informed << text; };
        dm->OnConfirm = [this](const QString& text) {
            Asked << text;
            return Answer;
        };
        TInsertSNForm_Data d;
        d.SNDetail = histID;
        d.SNTransaction = tr;
        d.SNItemNo = QString::fromLatin1(item);
        d.SNDirection = direction;
        d.BaseQuantity = Currency(qty);
        d.WarnDuplicateSN = warn;
        dm->AttachDetail(d);
        return dm;
    }
    static QString Q2(const char* number) { return QLatin1Char('"') + QString::fromLatin1(number) + QLatin1Char('"'); }
    static QString NumberArg(const char* number) { return SNText::NUMBER.Text() + QLatin1Char(' ') + Q2(number); }
    static QString Skipped() { return QStringLiteral(". ") + Format(SNText::SKIPPED.Text(), {SNText::NUMBER.Text()}); }
    bool Add(TdmInsertSN& dm, const char* number, int qty = 1, bool create = false, bool fromStock = false,
             bool import = false)
    {
        return dm.AddSerialNumber(QString(), QString::fromLatin1(number), Currency(qty), Expiry, create, fromStock, import);
    }
    static QStringList Numbers(TdmInsertSN& dm)
    {
        QStringList list;
        for (const TInsertSNRow& r : dm.Rows())
            list << QStringLiteral("%1:%2:%3").arg(r.SerialNumber, r.Quantity.ToString()).arg(r.SNSign);
        return list;
    }
    void TearDown() override
    {
        for (auto& t : Own)
            if (t->InTransaction())
                t->Rollback();
        Own.clear();
        SerialFixture::TearDown();
    }

    std::vector<std::unique_ptr<TIBTransaction>> Own;
    QStringList Informed;
    QStringList Asked;
    bool Answer = true;
};

} // namespace

TEST_F(InsertSNTest, TheSelectionTextsFollowTheNumbersOfTheLine)
{
    auto dm = Line("S", -1, 3);
    EXPECT_EQ(dm->SelectedText(), Format(SNText::NUMBER_SELECTED.Text(), {SNText::NO.Text(), SNText::SERIAL.Text()}));
    EXPECT_EQ(dm->CompleteText(), Format(SNText::MORE_TO_COMPLETE.Text(), {QStringLiteral("3")}));
    EXPECT_EQ(dm->BatchTotalText(), QString());
    for (const char* n : {"SN-1", "SN-2", "SN-3"})
        EXPECT_TRUE(Add(*dm, n));
    EXPECT_EQ(dm->SelectedText(), Format(SNText::NUMBER_SELECTED.Text(), {QStringLiteral("3"), SNText::SERIAL.Text()}));
    EXPECT_EQ(dm->CompleteText(), QString());
    EXPECT_EQ(Numbers(*dm), (QStringList{"SN-1:1:-1", "SN-2:1:-1", "SN-3:1:-1"}));

    // one more than the line needs: told, and refused at OK only when the caller asks for it
    auto over = Line("SD", 1, 1, 5001);
    EXPECT_TRUE(Add(*over, "X-1", 1, true));
    EXPECT_TRUE(Add(*over, "X-2", 1, true));
    EXPECT_EQ(over->CompleteText(), Format(SNText::EXCEEDED.Text(), {QStringLiteral("1")}));
    EXPECT_NO_THROW(over->CheckOverQuantity());
    TInsertSNForm_Data d = over->Data();
    d.CheckOverQuantity = true;
    TdmInsertSN checked(nullptr, Db.get(), 1);
    checked.AttachDetail(d);
    EXPECT_EQ(Error([&] { checked.CheckOverQuantity(); }), SNText::OVER_QUANTITY.Text());
}

TEST_F(InsertSNTest, AnIncomingLineCreatesNewNumbersAndNeverTakesANumberInStockTwice)
{
    auto dm = Line("S", 1, 2);
    // a number that does not exist is created only when asked
    EXPECT_EQ(Error([&] { Add(*dm, "SN-9"); }), Format(SNText::NOT_FOUND.Text(), {NumberArg("SN-9")}));
    EXPECT_TRUE(Add(*dm, "SN-9", 1, true));
    // SN-1 is in stock: a unique number is never received a second time
    EXPECT_EQ(Error([&] { Add(*dm, "SN-1", 1, true); }), Format(SNText::HAS_STOCK.Text(), {QStringLiteral(" ") + Q2("SN-1")}));
    // the same number twice on the line: told and skipped
    EXPECT_FALSE(Add(*dm, "SN-9", 1, true));
    EXPECT_EQ(Informed, QStringList{Format(SNText::ALREADY_EXIST.Text(), {Q2("SN-9")}) + Skipped()});
    EXPECT_EQ(Numbers(*dm), QStringList{"SN-9:1:1"});
    dm->Data().SNTransaction->Commit();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'S' and SerialNumber = 'SN-9' and SNType = 1 and "
                    "ExpiredDate = '2027-06-30'"),
              1);

    // a number bought before and sold again may be bought again after a question
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (906, -2, 1, -1)"));
    auto again = Line("S", 1, 1, 5002);
    Answer = false;
    EXPECT_EQ(Error([&] { Add(*again, "SN-2"); }), Format(SNText::ALREADY_EXIST.Text(), {NumberArg("SN-2")}));
    EXPECT_EQ(Asked, QStringList{Format(SNText::PURCHASED_BEFORE.Text(), {QStringLiteral(" ") + Q2("SN-2")})});
    Answer = true;
    EXPECT_TRUE(Add(*again, "SN-2"));
    EXPECT_EQ(Numbers(*again), QStringList{"SN-2:1:1"});
}

TEST_F(InsertSNTest, AnOutgoingOrTransferLineTakesOnlyNumbersInStock)
{
    struct Case {
        const char* Item;
        int Direction;
        const char* Number;
        bool Create;
        const char* Expected;   // "" for taken, else "no stock" / "not found"
    };
    const Case cases[] = {
        {"S", -1, "SN-1", false, ""},
        {"S", 0, "SN-2", false, ""},
        {"S", -1, "SN-8", false, "not found"},
        {"S", -1, "SN-8", true, "not found"},   // created only for items delivered without stock
        {"SD", -1, "SD-1", true, ""},
        {"BT", -1, "B-0", false, "no stock"},
    };
    int hist = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        auto dm = Line(c.Item, c.Direction, 1, ++hist);
        const QString error = Error([&] { Add(*dm, c.Number, 1, c.Create); });
        const QString expected = QString::fromLatin1(c.Expected);
        if (expected.isEmpty())
            EXPECT_EQ(error, QStringLiteral("<no error>"));
        else if (expected == QLatin1String("no stock"))
            EXPECT_EQ(error, Format(SNText::NO_STOCK.Text(), {Q2(c.Number)}));
        else
            EXPECT_EQ(error, Format(SNText::NOT_FOUND.Text(), {NumberArg(c.Number)}));
        EXPECT_EQ(dm->Rows().size(), expected.isEmpty() ? 1u : 0u);
        if (expected.isEmpty())
            EXPECT_EQ(dm->Rows().front().SNSign, c.Direction);
    }
    // a sold number sold once more is asked about first
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (907, 'S', -1, 0, 0, 2026, 1, 'S', '2026-01-04', 'Sold', 1000, 1000, 0, 0, 3)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (907, -3, 1, -1)"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (908, -3, 1, 1)"));
    auto dm = Line("S", -1, 1, 7000);
    Answer = false;
    EXPECT_EQ(Error([&] { Add(*dm, "SN-3"); }), Format(SNText::ALREADY_EXIST.Text(), {NumberArg("SN-3")}));
    EXPECT_EQ(Asked, QStringList{Format(SNText::SOLD_BEFORE.Text(), {QStringLiteral(" ") + Q2("SN-3")})});
    EXPECT_TRUE(dm->Rows().empty());
}

TEST_F(InsertSNTest, BatchesAddUpAndTakeTheRemainingStockWhenAsked)
{
    auto dm = Line("BT", -1, 10);
    EXPECT_TRUE(Add(*dm, "B-4", 1, false, true));
    EXPECT_EQ(Numbers(*dm), QStringList{"B-4:4:-1"});
    EXPECT_TRUE(Add(*dm, "B-20", 1, false, true));
    EXPECT_EQ(Numbers(*dm), (QStringList{"B-20:6:-1", "B-4:4:-1"}));
    EXPECT_EQ(dm->CompleteText(), QString());
    EXPECT_EQ(dm->BatchTotalText(), Format(SNText::TOTAL_BATCH.Text(), {QStringLiteral("10")}));
    // the same batch again adds its quantity; above the stock it is refused and nothing changes
    EXPECT_TRUE(Add(*dm, "B-20", 2));
    EXPECT_EQ(Numbers(*dm), (QStringList{"B-20:8:-1", "B-4:4:-1"}));
    EXPECT_EQ(Error([&] { Add(*dm, "B-20", 13); }), Format(SNText::NO_STOCK.Text(), {Q2("B-20")}));
    EXPECT_EQ(Error([&] { dm->SetRowQuantity(-4, Currency(5)); }), Format(SNText::NO_STOCK.Text(), {Q2("B-4")}));
    EXPECT_EQ(Error([&] { dm->SetRowQuantity(-4, Currency()); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    dm->SetRowQuantity(-4, Currency(3));
    EXPECT_EQ(Numbers(*dm), (QStringList{"B-20:8:-1", "B-4:3:-1"}));
    EXPECT_EQ(dm->CompleteText(), Format(SNText::EXCEEDED.Text(), {QStringLiteral("1")}));
    // a batch without stock is given 1, which the row check refuses
    EXPECT_EQ(Error([&] { Add(*dm, "B-0", 1, false, true); }), Format(SNText::NO_STOCK.Text(), {Q2("B-0")}));
    // the drop-down offers what is left beside this line
    QStringList list;
    dm->ListNumbersInStock(list);
    EXPECT_EQ(list, (QStringList{"B-20;12 KG", "B-4;1 KG"}));
}

TEST_F(InsertSNTest, CancelTakesOffOnlyWhatWasAddedAndRemoveDeletesAnUnusedNumber)
{
    auto first = Line("SD", 1, 3);
    EXPECT_TRUE(Add(*first, "N-1", 1, true));
    first->Data().SNTransaction->Commit();
    Own.clear();

    auto dm = Line("SD", 1, 3);
    EXPECT_TRUE(Add(*dm, "N-2", 1, true));
    EXPECT_TRUE(Add(*dm, "N-3", 1, true));
    dm->RemoveAddedRows();
    EXPECT_EQ(Numbers(*dm), QStringList{"N-1:1:1"});
    // Remove: the number goes with its row when nothing else refers to it
    dm->RemoveNumber(dm->Rows().front().SNID);
    EXPECT_TRUE(dm->Rows().empty());
    EXPECT_EQ(Error([&] { dm->RemoveNumber(1); }), MSG_NO_RECORD_DELETE.Text());
    dm->Data().SNTransaction->Commit();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'SD' and SerialNumber = 'N-1'"), 0);
    // a number still on another line stays
    auto out = Line("S", -1, 1, 5003);
    EXPECT_TRUE(Add(*out, "SN-1"));
    out->RemoveNumber(-1);
    out->Data().SNTransaction->Commit();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where SNID = -1"), 1);
}

TEST_F(InsertSNTest, NumbersNeedTheRightsAndAnImportSkipsWhatItCannotTake)
{
    auto none = Line("S", -1, 1, 5000, nullptr, nullptr, 2);
    EXPECT_EQ(Error([&] { Add(*none, "SN-1"); }), SNText::NO_RIGHT_INPUT.Text());
    EXPECT_FALSE(none->RightCreate());

    auto dm = Line("S", -1, 2);
    EXPECT_FALSE(dm->AddSerialNumber(QStringLiteral("OTHER"), QStringLiteral("SN-1"), Currency(1), Expiry, false, false, true));
    EXPECT_FALSE(Add(*dm, "SN-7", 1, false, false, true));
    EXPECT_EQ(Informed, QStringList{Format(SNText::NOT_FOUND.Text(), {NumberArg("SN-7")}) + Skipped()});
    EXPECT_TRUE(Add(*dm, "SN-1", 1, false, false, true));
    EXPECT_EQ(Numbers(*dm), QStringList{"SN-1:1:-1"});
}

TEST_F(InsertSNTest, TwoClerksNeverSellOrCreateTheSameNumberTwice)
{
    auto other = OpenCompany(Company.Path());
    // the first clerk sells SN-1 and has not committed yet
    auto first = Line("S", -1, 1, 5000);
    EXPECT_TRUE(Add(*first, "SN-1"));
    auto second = Line("S", -1, 1, 5100, nullptr, other.get());
    EXPECT_EQ(Error([&] { Add(*second, "SN-1"); }), FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1")));
    first->Data().SNTransaction->Commit();
    // committed: SN-1 is gone
    EXPECT_EQ(Error([&] { Add(*second, "SN-1"); }), Format(SNText::NO_STOCK.Text(), {Q2("SN-1")}));
    EXPECT_TRUE(second->Rows().empty());
    second->Data().SNTransaction->Commit();

    // two clerks receiving the same new number; another new number of the item is no one's
    auto in1 = Line("S", 1, 1, 5200);
    EXPECT_TRUE(Add(*in1, "SN-50", 1, true));
    auto in2 = Line("S", 1, 1, 5300, nullptr, other.get());
    EXPECT_EQ(Error([&] { Add(*in2, "SN-50", 1, true); }),
              FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-50")));
    auto in3 = Line("S", 1, 1, 5400, nullptr, other.get());
    EXPECT_TRUE(Add(*in3, "SN-51", 1, true));
    in3->Data().SNTransaction->Commit();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'S' and SerialNumber = 'SN-51'"), 1);
    in1->Data().SNTransaction->Commit();
    EXPECT_EQ(Error([&] { Add(*in2, "SN-50", 1, true); }),
              Format(SNText::HAS_STOCK.Text(), {QStringLiteral(" ") + Q2("SN-50")}));
    in2->Data().SNTransaction->Rollback();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'S' and SerialNumber = 'SN-50'"), 1);
    EXPECT_EQ(Sum("select sum(H.Quantity * H.SNSign) from SNHistory H inner join SerialNumbers S on S.SNID = H.SNID "
                  "where S.SerialNumber = 'SN-50'"),
              Currency(1));
    EXPECT_EQ(Sum("select sum(H.Quantity * H.SNSign) from SNHistory H where H.SNID = -1"), Currency());
}

// Blanks around a number are no part of it: pieces typed as "N-1; N-2" find and create the
// numbers themselves, and a piece of blanks alone creates nothing.
TEST_F(InsertSNTest, BlanksAroundANumberAreNoPartOfIt)
{
    auto in = Line("SD", 1, 3);
    EXPECT_FALSE(Add(*in, "   ", 1, true));
    EXPECT_TRUE(Add(*in, " N-7 ", 1, true));
    EXPECT_FALSE(Add(*in, "N-7", 1, true));
    EXPECT_EQ(Numbers(*in), QStringList{"N-7:1:1"});
    in->Data().SNTransaction->Commit();
    EXPECT_EQ(Rows(QStringLiteral("select '[' || SerialNumber || ']' from SerialNumbers where ItemNo = 'SD' order by 1")),
              QStringList{"[N-7]"});

    auto out = Line("S", -1, 1, 5001);
    EXPECT_TRUE(Add(*out, "SN-1 "));
    EXPECT_EQ(Numbers(*out), QStringList{"SN-1:1:-1"});
}

// A number taken off a line is free again in the same document: on another line of it, or put
// back on the same line; a new number removed and created again exists once.
TEST_F(InsertSNTest, ANumberTakenOffALineIsUsedAgainInTheSameDocument)
{
    auto first = Line("S", -1, 1, 5000);
    EXPECT_TRUE(Add(*first, "SN-1"));
    auto second = Line("S", -1, 1, 5001, first->Data().SNTransaction);
    EXPECT_EQ(Error([&] { Add(*second, "SN-1"); }), Format(SNText::NO_STOCK.Text(), {Q2("SN-1")}));
    first->RemoveNumber(-1);
    EXPECT_TRUE(Add(*second, "SN-1"));
    EXPECT_EQ(Error([&] { Add(*first, "SN-1"); }), Format(SNText::NO_STOCK.Text(), {Q2("SN-1")}));

    auto in = Line("SD", 1, 1, 5002, first->Data().SNTransaction);
    EXPECT_TRUE(Add(*in, "N-5", 1, true));
    in->RemoveNumber(in->Rows().front().SNID);
    EXPECT_TRUE(Add(*in, "N-5", 1, true));
    first->Data().SNTransaction->Commit();
    EXPECT_EQ(Count("select count(*) from SerialNumbers where ItemNo = 'SD' and SerialNumber = 'N-5'"), 1);
    EXPECT_EQ(Rows(QStringLiteral("select H.ItemHistID, S.SerialNumber, H.SNSign from SNHistory H inner join SerialNumbers S "
                                  "on S.SNID = H.SNID where H.ItemHistID >= 5000 order by 1")),
              (QStringList{"5001|SN-1|-1", "5002|N-5|1"}));
}
