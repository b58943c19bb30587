// Serial numbers on job-costing sheets and on the finished items of a roll-over, through their
// modules: the motors (M4) keep one number each, counted in pieces while a box holds two; four
// are in stock in the main warehouse. A sheet's line takes its numbers out of stock
// and is refused while they do not match its quantity in pieces; a replaced item, a deleted line
// and a sheet deleted from its list take them back; a commit refused stores nothing and keeps
// the numbers entered for the next save. The tables (P1) get new numbers as a roll-over
// brings them in, counted in pieces while a set holds four; a roll-over refused on its way keeps
// the numbers entered, one whose commit is refused takes them back.

#include "manufacturing/JobCostFixture.h"

#include "support/CompanyFixture.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBDatabase.h"
#include "inventory/InsertSNDM.h"
#include "inventory/SNText.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostListDM.h"
#include "manufacturing/JobCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace jobcosttest;

namespace {

class JobCostSerialNumberTest : public JobCostTest {
protected:
    void SetUp() override
    {
        JobCostTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, INVENTORYGLACCNT, WAREHOUSEID, "
                 "MANAGESN, FORCESN, SERIALNUMBERTYPE) values ('M4', 'Motor', 0, 'PCS', 'BOX', 2, '1301', 1, 1, 1, 1)",
                 "update ITEM set MANAGESN = 1, FORCESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'P1'",
                 "update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where USERID = 1",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'A-1', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'A-2', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (903, 'A-3', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (904, 'A-4', 1, 'M4')",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 902, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 903, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 904, 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        Exec(Purchase(9004, "M4", 4, "500", MainWarehouse));
        Commit();
    }
    // Puts the numbers on the entry's line; what the entry refuses is told back.
    QStringList Enter(const TInsertSNForm_Data& data, const QStringList& numbers, bool create = false, TIBDatabase* db = nullptr)
    {
        QStringList told;
        TdmInsertSN sn(nullptr, db ? db : Db.get(), 1);
        sn.OnInformation = [&](const QString& text) { told << text; };
        sn.AttachDetail(data);
        for (const QString& n : numbers) {
            const QString m = MessageOf([&] { sn.AddSerialNumber(QString(), n, Currency(1), Date(), create, false, false); });
            if (m != QStringLiteral("<no error>"))
                told << m;
        }
        return told;
    }
    // Each number's stock by its history.
    QStringList NumberStock(const char* item)
    {
        return Rows(QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SERIALNUMBERS s join SNHISTORY h on "
                                   "h.SNID = s.SNID where s.ITEMNO = '%1' group by s.SERIALNUMBER order by 1")
                        .arg(QString::fromLatin1(item)));
    }
    // The numbers on a sheet's lines with the item history they hang on.
    QStringList SheetNumbers(int mfID)
    {
        return Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.ITEMNO, i.QUANTITY, i.WAREHOUSEID from MFSHTDET d join "
                                   "SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join "
                                   "ITEMHIST i on i.ITEMHISTID = d.ITEMHISTID where d.MFID = %1 order by 1")
                        .arg(mfID));
    }
    static QString Incomplete(const char* item)
    {
        return Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QString::fromLatin1(item)});
    }
    // One box of motors (two pieces) on a new sheet, not yet taken in.
    int MotorLine(TdmJobCost& dm)
    {
        dm.SetWIPAccount(QStringLiteral("1310"));
        const int i = dm.AppendItemLine();
        dm.SetLineItemNo(i, QStringLiteral("M4"));
        dm.SetLineWarehouseID(i, MainWarehouse);
        dm.SetLineUnit(i, QStringLiteral("BOX"));
        dm.SetLineQuantity(i, C("1"));
        return i;
    }
    QString Focus;
};

} // namespace

// A box of motors needs two numbers: refused without them and with one (the cursor on the line's
// numbers), saved with two it takes out of the main warehouse under the line's item
// history. The line's item replaced by wood gives both back and leaves no motor history.
TEST_F(JobCostSerialNumberTest, SheetLineTakesItsNumbersOutAndGivesThemBackWithItsItem)
{
    auto dm = Sheet();
    dm->OnFocusGrid1 = [this](const QString& field) { Focus = field; };
    const int i = MotorLine(*dm);
    EXPECT_EQ(MessageOf([&] { dm->PostItemLine(i); }), Incomplete("M4"));
    EXPECT_EQ(Focus, QStringLiteral("SN"));
    EXPECT_EQ(Enter(dm->LineSerialNumberData(i), {QStringLiteral("A-1")}), QStringList{});
    EXPECT_EQ(dm->LineSerialNumberQuantity(i), C("1"));
    // Taken in by the entry, the line is checked again at save.
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Incomplete("M4"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);
    EXPECT_EQ(Enter(dm->LineSerialNumberData(i), {QStringLiteral("A-2")}), QStringList{});
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    EXPECT_EQ(SheetNumbers(id), (QStringList{QStringLiteral("A-1|-1|M4|-2|1"), QStringLiteral("A-2|-1|M4|-2|1")}));
    EXPECT_EQ(NumberStock("M4"), (QStringList{QStringLiteral("A-1|0"), QStringLiteral("A-2|0"), QStringLiteral("A-3|1"),
                                              QStringLiteral("A-4|1")}));

    // Changing only the quantity keeps the history row and its numbers: one piece is one too few.
    auto again = Sheet(id);
    again->OnFocusGrid1 = [this](const QString& field) { Focus = field; };
    const QString histBefore = Rows(QStringLiteral("select ITEMHISTID from MFSHTDET where MFID = %1").arg(id)).value(0);
    again->SetLineUnit(0, QStringLiteral("PCS"));
    EXPECT_EQ(MessageOf([&] { again->PostItemLine(0); }), Incomplete("M4"));
    again->SetLineUnit(0, QStringLiteral("BOX"));
    again->PostItemLine(0);
    // The wood in its place: both motors back in stock, no motor leaves.
    again->SetLineItemNo(0, QStringLiteral("M1"));
    again->SetLineQuantity(0, C("2"));
    again->PostItemLine(0);
    again->SaveAndCommit();
    EXPECT_NE(Rows(QStringLiteral("select ITEMHISTID from MFSHTDET where MFID = %1").arg(id)).value(0), histBefore);
    EXPECT_EQ(SheetNumbers(id), QStringList{});
    EXPECT_EQ(NumberStock("M4"), (QStringList{QStringLiteral("A-1|1"), QStringLiteral("A-2|1"), QStringLiteral("A-3|1"),
                                              QStringLiteral("A-4|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'M4'")),
              QStringList{QStringLiteral("4")});
    EXPECT_EQ(StockByHistory(), StockByProcedure());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A line deleted from the sheet, and a sheet deleted from its list, give their numbers back; a
// commit refused stores nothing and keeps the numbers entered on the sheet for the next save.
TEST_F(JobCostSerialNumberTest, DeletedLinesAndSheetsAndRefusedCommitsGiveTheNumbersBack)
{
    auto dm = Sheet();
    const int i = MotorLine(*dm);
    Enter(dm->LineSerialNumberData(i), {QStringLiteral("A-3"), QStringLiteral("A-4")});
    Item(*dm, "M1", "1", MainWarehouse);
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("disk full"));
    dm->OnBeforeCommit = nullptr;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), 0);
    // The sheet stays as typed with the numbers entered; saved again it stores them.
    EXPECT_EQ(dm->ItemLineCount(), 2);
    EXPECT_EQ(dm->LineSerialNumberQuantity(0), C("2"));
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    EXPECT_EQ(SheetNumbers(id), (QStringList{QStringLiteral("A-3|-1|M4|-2|1"), QStringLiteral("A-4|-1|M4|-2|1")}));

    // The motor line deleted: its numbers come back with its history.
    auto again = Sheet(id);
    again->DeleteItemLine(0);
    again->SaveAndCommit();
    EXPECT_EQ(SheetNumbers(id), QStringList{});
    EXPECT_EQ(NumberStock("M4").join(QLatin1Char(' ')), QStringLiteral("A-1|1 A-2|1 A-3|1 A-4|1"));

    // A second sheet with, deleted from the list: the ledger, the history and the
    // numbers as before it.
    const QStringList books = Rows(QStringLiteral("select 'GL', GLACCOUNT, BASEAMOUNT from GLHIST union all select 'IH', ITEMNO, "
                                                  "QUANTITY from ITEMHIST union all select 'SN', SNID, SNSIGN from SNHISTORY "
                                                  "order by 1, 2, 3"));
    auto second = Sheet();
    const int k = MotorLine(*second);
    Enter(second->LineSerialNumberData(k), {QStringLiteral("A-1"), QStringLiteral("A-2")});
    second->SaveAndCommit();
    const int secondID = second->Sheet().MFID;
    second.reset();
    EXPECT_EQ(SheetNumbers(secondID).size(), 2);
    TdmJobCosts list(nullptr, 1, nullptr, Db.get());
    list.IsRegisterEvent = false;
    list.Open();
    list.SetFilter(-1, EncodeDate(2000, 1, 1), EncodeDate(2099, 12, 31));
    for (int r = 0; r < int(list.Rows().size()); ++r)
        if (list.Rows()[size_t(r)].MFID == secondID)
            list.SetCurrentRow(r);
    ASSERT_EQ(list.Rows()[size_t(list.CurrentRow())].MFID, secondID);
    list.DeleteJobCost(true);
    EXPECT_EQ(Rows(QStringLiteral("select 'GL', GLACCOUNT, BASEAMOUNT from GLHIST union all select 'IH', ITEMNO, QUANTITY from "
                                  "ITEMHIST union all select 'SN', SNID, SNSIGN from SNHISTORY order by 1, 2, 3")),
              books);
}

// Two clerks after one motor: the number the first has put on his line (not yet saved) is refused
// to the second; once the first has saved, the second is told it has no stock, and his sheet
// saves with another number.
TEST_F(JobCostSerialNumberTest, TwoClerksCannotTakeOneNumber)
{
    auto first = Sheet();
    const int i = MotorLine(*first);
    EXPECT_EQ(Enter(first->LineSerialNumberData(i), {QStringLiteral("A-1"), QStringLiteral("A-2")}), QStringList{});
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto second = Sheet(-1, otherDb.get());
    const int k = MotorLine(*second);
    const QStringList held = Enter(second->LineSerialNumberData(k), {QStringLiteral("A-1")}, false, otherDb.get());
    ASSERT_EQ(held.size(), 1);
    EXPECT_TRUE(held[0].contains(QStringLiteral("A-1"))) << held[0].toStdString();
    EXPECT_EQ(second->LineSerialNumberQuantity(k), Currency());
    first->SaveAndCommit();
    const QStringList gone = Enter(second->LineSerialNumberData(k), {QStringLiteral("A-1")}, false, otherDb.get());
    EXPECT_EQ(gone, QStringList{Format(SNText::NO_STOCK.Text(), {QStringLiteral("\"A-1\"")})});
    EXPECT_EQ(Enter(second->LineSerialNumberData(k), {QStringLiteral("A-3"), QStringLiteral("A-4")}, false, otherDb.get()),
              QStringList{});
    second->SaveAndCommit();
    EXPECT_EQ(NumberStock("M4").join(QLatin1Char(' ')), QStringLiteral("A-1|0 A-2|0 A-3|0 A-4|0"));
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'M4'")),
              QStringList{QStringLiteral("0")});
    second.reset();
    otherDb.reset();
}

// Rolled over into one set of tables (four pieces) and a chair: the tables need four new numbers,
// checked in pieces; a roll-over refused on its way (dated before the sheet's costs) keeps those
// entered, one whose commit is refused takes them back; done, the production adjustment's line
// carries the numbers into stock and the job cost account ends at 0.
TEST_F(JobCostSerialNumberTest, RollOverIntoItemsBringsTheirNumbersIn)
{
    auto sheet = Sheet();
    sheet->SetWIPAccount(QStringLiteral("1310"));
    Item(*sheet, "M1", "5", MainWarehouse);
    Expense(*sheet, "6101", "1000");
    sheet->SaveAndCommit();
    const int id = sheet->Sheet().MFID;
    const QString number = sheet->Sheet().MFNo;
    const TDateTime sheetDate = sheet->Sheet().SheetDate;
    sheet.reset();

    TdmJCRollOver ro(nullptr, Currency(), 1, id, nullptr, Db.get());
    ro.SetRollOverType(2);
    ro.AddRollOverItem(QStringLiteral("P1"), QStringLiteral("SET"), MainWarehouse, C("70"), Currency(), C("1"));
    ro.AddRollOverItem(QStringLiteral("P2"), QString(), SecondWarehouse, C("30"), Currency(), C("2"));
    EXPECT_EQ(ro.BaseQuantity(0), C("4"));
    EXPECT_EQ(MessageOf([&] { ro.CheckItem(0); }), Incomplete("P1"));
    const QStringList tables{QStringLiteral("T-1"), QStringLiteral("T-2"), QStringLiteral("T-3"), QStringLiteral("T-4")};
    EXPECT_EQ(Enter(ro.ItemSerialNumberData(0), tables.mid(0, 3), true), QStringList{});
    EXPECT_EQ(MessageOf([&] { ro.CheckItem(0); }), Incomplete("P1"));
    EXPECT_EQ(Enter(ro.ItemSerialNumberData(0), tables.mid(3), true), QStringList{});
    ro.CheckItem(0);
    ro.CheckItem(1);

    // Refused on its way: nothing posted, the numbers kept.
    EXPECT_EQ(MessageOf([&] {
                  ro.ExecuteRollOver(2, number, -1, QString(), QString(), QString(), QString(), IncDay(sheetDate, -1));
              }).endsWith(ERR_RO_FAILED.Text()),
              true);
    EXPECT_FALSE(ro.Item(0).ItemHistIDText.isEmpty());
    // A refused commit takes them back.
    ro.OnBeforeCommit = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { ro.ExecuteRollOver(2, number, -1, QString(), QString(), QString(), QString(), sheetDate); }),
              QStringLiteral("disk full\r") + ERR_RO_FAILED.Text());
    ro.OnBeforeCommit = nullptr;
    EXPECT_TRUE(ro.Item(0).ItemHistIDText.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHTRO")), 0);
    EXPECT_EQ(NumberStock("P1"), QStringList{});
    EXPECT_EQ(MessageOf([&] { ro.CheckItem(0); }), Incomplete("P1"));
    Enter(ro.ItemSerialNumberData(0), tables, true);
    ro.ExecuteRollOver(2, number, -1, QString(), QString(), QString(), QString(), sheetDate);

    const int adj = ro.RollOverReference();
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.QUANTITY, i.WAREHOUSEID from ITADJDET d join SNHISTORY h "
                                  "on h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on "
                                  "i.ITEMHISTID = d.ITEMHISTID where d.ITEMADJID = %1 order by 1")
                       .arg(adj)),
              (QStringList{QStringLiteral("T-1|1|4|1"), QStringLiteral("T-2|1|4|1"), QStringLiteral("T-3|1|4|1"),
                           QStringLiteral("T-4|1|4|1")}));
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(StockByHistory(), StockByProcedure());
    EXPECT_TRUE(UnbalancedJournals().empty());
}
