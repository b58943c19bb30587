// The roll-over of job-costing sheets through its module: once to an account (a journal voucher
// of type "RO") and once into three finished items (a production adjustment whose values add up
// to exactly the job's cost), the job cost account of each finished sheet at exactly 0, the
// sheet finished and never changed or rolled over again; two clerks rolling one sheet over at
// once; the refusals with their messages, each leaving nothing posted and the sheet unfinished.

#include "manufacturing/JobCostFixture.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostText.h"
#include "posting/RecalcCost.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace jobcosttest;

namespace {

class JobCostRollOverTest : public JobCostTest {
protected:
    // A saved sheet: 5 kg of wood (6,000), 7 nails (2,333.3331), labour 250,000 and an office
    // expense of 12,345.6789: 270,679.012 in all.
    int SavedSheet()
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "5", MainWarehouse);
        Item(*dm, "M2", "7", SecondWarehouse);
        Expense(*dm, "6101", "250000");
        Expense(*dm, "6201", "12345.6789");
        dm->SaveAndCommit();
        return dm->Sheet().MFID;
    }
    std::unique_ptr<TdmJCRollOver> RollOver(int mfID, TIBDatabase* db = nullptr, TIBTransaction* tr = nullptr)
    {
        return std::make_unique<TdmJCRollOver>(nullptr, Currency(), 1, mfID, tr, db ? db : Db.get());
    }
    QString Failed(const QString& message) { return message + QStringLiteral("\r") + ERR_RO_FAILED.Text(); }
    // What the ledger and the item history hold, to compare before and after a refusal.
    QStringList Books()
    {
        return Rows(QStringLiteral("select 'GL', GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT from GLHIST union all select 'IH', "
                                   "ITEMHISTID, 0, ITEMNO, QUANTITY from ITEMHIST order by 1, 2, 3"));
    }
};

} // namespace

TEST_F(JobCostRollOverTest, ToAnAccountPostsOneVoucherAndFinishesTheSheetOnce)
{
    const int id = SavedSheet();
    auto ro = RollOver(id);
    EXPECT_EQ(ro->JobTotal(), C("270679.012"));
    ro->SetRollOverType(1);
    const QString number = ro->Job().MFNo;
    ro->ExecuteRollOver(1, number, -1, QString(), QStringLiteral("D-5"), QStringLiteral("5101"), QString(), Date());
    const int jv = ro->RollOverReference();
    EXPECT_EQ(Rows(QStringLiteral("select ROTYPE, ROREFFID from MFSHTRO where MFID = %1").arg(id)),
              QStringList{QStringLiteral("1|%1").arg(jv)});
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION from JV where JVID = %1").arg(jv)),
              QStringList{QStringLiteral("GL|RO|") + JobCostText::ROLL_OVER_DESCRIPTION.Text().trimmed() + QLatin1Char(' ') + number});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, coalesce(DEPTID, 0) from GLHIST where GLHISTID = (select "
                                  "GLHISTID from JV where JVID = %1) order by 1").arg(jv)),
              (QStringList{QStringLiteral("1310|-270679.012|0"), QStringLiteral("5101|270679.012|5")}));
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());

    // Never twice, and the finished sheet is no longer changed.
    const QStringList books = Books();
    auto again = RollOver(id);
    EXPECT_EQ(MessageOf([&] {
                  again->ExecuteRollOver(1, number, -1, QString(), QString(), QStringLiteral("5101"), QString(), Date());
              }),
              Failed(JobCostText::ALREADY_ROLLED_OVER.Text()));
    EXPECT_EQ(Books(), books);
    auto sheet = Sheet(id);
    EXPECT_TRUE(sheet->IsFinished());
    EXPECT_EQ(MessageOf([&] { sheet->SetDescription(QStringLiteral("x")); }), Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
}

// Three finished items by shares of 14.2857, 28.5714 and 57.1429 of 270,679.012: rounded one by
// one they would come to 0.0001 less than the job (38,668.3916 + 77,336.7832 + 154,673.8371), so
// the last takes what the others leave (154,673.8372); the items enter stock with exactly the
// job's cost and the job cost account is 0.
TEST_F(JobCostRollOverTest, IntoThreeItemsTheItemsCarryExactlyTheJobTotal)
{
    const int id = SavedSheet();
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    ro->AddRollOverItem(QStringLiteral("P1"), QStringLiteral("SET"), MainWarehouse, C("14.2857"), Currency(), C("2"));
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), SecondWarehouse, C("28.5714"), Currency(), C("4"));
    ro->AddRollOverItem(QStringLiteral("P3"), QString(), MainWarehouse, C("57.1429"), Currency(), C("1"));
    EXPECT_EQ(ro->AllocatedValue(0), C("38668.3916"));
    EXPECT_EQ(ro->AllocatedValue(1), C("77336.7832"));
    EXPECT_EQ(ro->AllocatedValue(2), C("154673.8372"));
    EXPECT_EQ(ro->GetItemCellText(5, 1), QStringLiteral("38,668.39"));
    ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(), Date());
    const int adj = ro->RollOverReference();
    EXPECT_EQ(Rows(QStringLiteral("select ROTYPE, ROREFFID from MFSHTRO where MFID = %1").arg(id)),
              QStringList{QStringLiteral("2|%1").arg(adj)});
    EXPECT_EQ(Rows(QStringLiteral("select PRODUCTION, ADJCHECK, ADJACCOUNT from ITEMADJ where ITEMADJID = %1").arg(adj)),
              QStringList{QStringLiteral("1|1|1310")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QTYDIFFERENCE, QTYDIFFERENTRATIO, VALUEDIFFERENCE, ALLOCATED, WAREHOUSEID from "
                                  "ITADJDET where ITEMADJID = %1 order by SEQ").arg(adj)),
              (QStringList{QStringLiteral("P1|8|2|38668.3916|14.2857|1"), QStringLiteral("P2|4|4|77336.7832|28.5714|2"),
                           QStringLiteral("P3|1|1|154673.8372|57.1429|1")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|95"), QStringLiteral("M2|2|23"), QStringLiteral("P1|1|8"),
                                             QStringLiteral("P2|2|4"), QStringLiteral("P3|1|1")}));
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301' and GLHISTID = (select "
                                    "GLHISTID from ITEMADJ where ITEMADJID = %1)").arg(adj)),
              C("270679.012"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Every refusal is told with "Roll Over failed!" where the roll-over itself is refused, and
// leaves the books as they were and the sheet unfinished.
TEST_F(JobCostRollOverTest, RefusedRollOversLeaveNothingPosted)
{
    const int id = SavedSheet();
    const QStringList books = Books();
    auto ro = RollOver(id);
    const QString number = ro->Job().MFNo;
    EXPECT_EQ(MessageOf([&] { ro->SetRollOverDate(IncDay(Date(), -1)); }),
              Format(ERR_RODATE.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), Date())}));
    EXPECT_EQ(MessageOf([&] { ro->ValidateRollOverAccount(1, QStringLiteral("1310"), STR_ACCOUNTNO.Text()); }),
              Format(JobCostText::ACCOUNT_USED_IN.Text(), {QStringLiteral("1310"), WIP.Text()}));
    EXPECT_EQ(MessageOf([&] { ro->ValidateRollOverAccount(1, QStringLiteral("1101"), STR_ACCOUNTNO.Text()); }),
              Format(MSG_CANNOTUSED.Text(), {QStringLiteral("1101")}));
    EXPECT_EQ(MessageOf([&] { ro->ValidateRollOverAccount(1, QStringLiteral("1320"), STR_ACCOUNTNO.Text()); }),
              Format(MSG_CANNOTUSED.Text(), {QStringLiteral("1320")}));
    EXPECT_EQ(MessageOf([&] { ro->AddRollOverItem(QStringLiteral("M1"), QString(), 1, C("100"), Currency(), C("1")); }),
              ERR_ITEM_EXIST_IN_JC.Text());
    // 60 and 39.9999 do not make the whole; the second item is offered the share left.
    ro->AddRollOverItem(QStringLiteral("P1"), QString(), MainWarehouse, C("60"), Currency(), C("1"));
    ro->SetItemCellText(0, 2, QStringLiteral("P2"));
    EXPECT_EQ(ro->Item(1).CostShare, C("40"));
    ro->SetItemCellText(6, 2, QStringLiteral("39.9999"));
    ro->SetItemCellText(2, 2, QStringLiteral("1"));
    EXPECT_EQ(MessageOf([&] { ro->ExecuteRollOver(2, number, 1, QString(), QString(), QString(), QString(), Date()); }),
              Failed(MSG_MUST_100.Text()));
    // A value typed for an item becomes its share: 250 of a job of 1,000 would be 25 %.
    ro->SetItemCellText(5, 2, QStringLiteral("108271.6048"));
    EXPECT_EQ(ro->Item(1).CostShare, C("40"));
    EXPECT_EQ(MessageOf([&] { ro->ExecuteRollOver(1, number, -1, QString(), QString(), QString(), QString(), Date()); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ACCOUNT.Text()}));
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});

    // A job with no cost: a message, not a division by zero.
    auto empty = Sheet();
    empty->SetWIPAccount(QStringLiteral("1310"));
    Expense(*empty, "6101", "0");
    empty->SaveAndCommit();
    auto none = RollOver(empty->Sheet().MFID);
    none->AddRollOverItem(QStringLiteral("P1"), QString(), MainWarehouse, C("100"), Currency(), C("1"));
    EXPECT_EQ(MessageOf([&] { none->SetItemCellText(5, 1, QStringLiteral("10")); }), JobCostText::NOTHING_TO_ROLL_OVER.Text());
    EXPECT_EQ(MessageOf([&] {
                  none->ExecuteRollOver(2, empty->Sheet().MFNo, 1, QString(), QString(), QString(), QString(), Date());
              }),
              Failed(JobCostText::NOTHING_TO_ROLL_OVER.Text()));
    // A voucher that fails at its commit: nothing posted.
    auto failing = RollOver(id);
    failing->OnBeforeCommit = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] {
                  failing->ExecuteRollOver(1, number, -1, QString(), QString(), QStringLiteral("5101"), QString(), Date());
              }),
              Failed(QStringLiteral("disk full")));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
}

// Two clerks roll one sheet over at the same moment: the one who holds the sheet does it, the
// other is refused as held and, once the first is committed, as rolled over already.
TEST_F(JobCostRollOverTest, TwoRollOversOfOneSheetAtOnceOneSucceeds)
{
    const int id = SavedSheet();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession own(*Db);
    auto first = RollOver(id, Db.get(), &own.T);
    auto second = RollOver(id, otherDb.get());
    ASSERT_TRUE(first->PrepareRollOver(1, first->Job().MFNo, -1, -1, -1, QStringLiteral("5101"), QString(), Date()));
    EXPECT_EQ(MessageOf([&] {
                  second->ExecuteRollOver(1, second->Job().MFNo, -1, QString(), QString(), QStringLiteral("6201"), QString(),
                                          Date());
              }),
              Failed(MSG_CANNOT_LOCKED.Text()));
    own.T.Commit();
    EXPECT_EQ(MessageOf([&] {
                  second->ExecuteRollOver(1, second->Job().MFNo, -1, QString(), QString(), QStringLiteral("6201"), QString(),
                                          Date());
              }),
              Failed(JobCostText::ALREADY_ROLLED_OVER.Text()));
    EXPECT_EQ(Rows(QStringLiteral("select ROTYPE from MFSHTRO")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(Balance("6201"), C("-12345.6789"));
}

// The dialog is open on a sheet while another clerk changes it: its job cost account, its
// department and a later expense line. The roll-over takes the sheet as it is when it holds it:
// the account that carries the cost is emptied, none other, and the date before the new line is
// refused.
TEST_F(JobCostRollOverTest, ARollOverTakesTheSheetAsAnotherClerkLeftIt)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1311', 'Proses kedua', 10)"));
    Commit();
    const int id = SavedSheet();
    auto ro = RollOver(id);
    const QString number = ro->Job().MFNo;
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        auto other = Sheet(id, otherDb.get());
        other->SetWIPAccount(QStringLiteral("1311"));
        const int e = other->AppendExpenseLine();
        other->SetExpenseAccount(e, QStringLiteral("6101"));
        other->SetExpenseAmount(e, C("1000"));
        other->SetExpenseDate(e, IncDay(Date(), 2));
        other->PostExpenseLine(e);
        other->SaveAndCommit();
    }
    EXPECT_EQ(MessageOf([&] {
                  ro->ExecuteRollOver(1, number, -1, QString(), QString(), QStringLiteral("5101"), QString(), IncDay(Date(), 1));
              }),
              Failed(Format(ERR_RODATE.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), IncDay(Date(), 2))})));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    ro->ExecuteRollOver(1, number, -1, QString(), QString(), QStringLiteral("5101"), QString(), IncDay(Date(), 2));
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(Balance("1311"), Currency());
    EXPECT_EQ(Balance("5101"), C("271679.012"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A clerk mistypes a finished item into the empty row of the grid: the message, and no item
// left behind holding the whole share, so that the item typed next takes it.
TEST_F(JobCostRollOverTest, AMistypedItemInTheNewRowLeavesNoItemBehind)
{
    auto ro = RollOver(SavedSheet());
    EXPECT_EQ(MessageOf([&] { ro->SetItemCellText(0, 1, QStringLiteral("XX")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEM.Text()}));
    EXPECT_EQ(ro->ItemCount(), 0);
    EXPECT_EQ(MessageOf([&] { ro->SetItemCellText(0, 1, QStringLiteral("M1")); }), ERR_ITEM_EXIST_IN_JC.Text());
    EXPECT_EQ(ro->ItemCount(), 0);
    ro->SetItemCellText(0, 1, QStringLiteral("P1"));
    ASSERT_EQ(ro->ItemCount(), 1);
    EXPECT_EQ(ro->Item(0).CostShare, C("100"));
    // Past the end, a mistyped item leaves the list as it was.
    EXPECT_THROW(ro->SetItemCellText(0, 2, QStringLiteral("XX")), Exception);
    EXPECT_EQ(ro->ItemCount(), 1);
}

// Shares of 120 and -20 make the whole, but would give the second item a cost below zero: the
// roll-over is refused on that item's share and posts nothing.
TEST_F(JobCostRollOverTest, AShareBelowZeroIsRefused)
{
    const int id = SavedSheet();
    const QStringList books = Books();
    auto ro = RollOver(id);
    ro->AddRollOverItem(QStringLiteral("P1"), QString(), MainWarehouse, C("120"), Currency(), C("1"));
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), SecondWarehouse, C("-20"), Currency(), C("1"));
    int focused = -1;
    ro->OnFocusItemGrid = [&focused](int column) { focused = column; };
    const QString refused = Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_ALLOCATED_VALUE.Text()});
    EXPECT_EQ(MessageOf([&] { ro->CheckItem(1); }), refused);
    EXPECT_EQ(focused, 6);
    EXPECT_EQ(MessageOf([&] { ro->ExecuteRollOver(2, ro->Job().MFNo, 1, QString(), QString(), QString(), QString(), Date()); }),
              Failed(refused));
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
}

// Two clerks roll two sheets over to an account at the same moment: both go through, each with a
// voucher number of its own, and each job cost account share is emptied.
TEST_F(JobCostRollOverTest, TwoSheetsRolledOverAtOnceTakeVoucherNumbersOfTheirOwn)
{
    const int a = SavedSheet();
    const int b = SavedSheet();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession own(*Db);
    auto first = RollOver(a, Db.get(), &own.T);
    auto second = RollOver(b, otherDb.get());
    ASSERT_TRUE(first->PrepareRollOver(1, first->Job().MFNo, -1, -1, -1, QStringLiteral("5101"), QString(), Date()));
    EXPECT_EQ(MessageOf([&] {
                  second->ExecuteRollOver(1, second->Job().MFNo, -1, QString(), QString(), QStringLiteral("6201"), QString(),
                                          Date());
              }),
              QStringLiteral("<no error>"));
    own.T.Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct JVNUMBER), count(*) from JV")), QStringList{QStringLiteral("2|2")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The sheet the dialog shows is deleted by another clerk before OK: the roll-over is refused as
// such and posts nothing.
TEST_F(JobCostRollOverTest, ASheetDeletedMeanwhileIsNotRolledOver)
{
    const int id = SavedSheet();
    auto ro = RollOver(id);
    Exec(QStringLiteral("delete from MFSHTDET where MFID = %1").arg(id));
    Exec(QStringLiteral("delete from MFSHTGL where MFID = %1").arg(id));
    Exec(QStringLiteral("delete from MFSHT where MFID = %1").arg(id));
    Commit();
    EXPECT_EQ(MessageOf([&] {
                  ro->ExecuteRollOver(1, ro->Job().MFNo, -1, QString(), QString(), QStringLiteral("5101"), QString(), Date());
              }),
              Failed(MSG_DATAHASDELETE.Text()));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
}

// A company without "Multi Gudang" (a new installation's setting): the sheet is entered and
// finished into two items without a warehouse being chosen, and the finished items enter the
// company's default warehouse, its first (here "Pusat"), as the sales and purchase documents'
// items do. The stock per warehouse, the ledger and the job cost account agree with the rows.
TEST_F(JobCostRollOverTest, WithoutMultiWarehouseTheItemsEnterTheDefaultWarehouse)
{
    const int id = SavedSheet();
    GetPreferenceData()->MultiWarehouse = false;
    GetPreferenceData()->WarehousePerItem = false;
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    ro->AddRollOverItem(QStringLiteral("P1"), QString(), -1, C("60"), Currency(), C("2"));
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), -1, C("40"), Currency(), C("4"));
    ro->ExecuteRollOver(2, ro->Job().MFNo, -1, QString(), QString(), QString(), QString(), Date());
    const int adj = ro->RollOverReference();
    EXPECT_EQ(Rows(QStringLiteral("select WAREHOUSEID from ITEMADJ where ITEMADJID = %1").arg(adj)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QTYDIFFERENCE, VALUEDIFFERENCE, WAREHOUSEID from ITADJDET where ITEMADJID = %1 "
                                  "order by SEQ").arg(adj)),
              (QStringList{QStringLiteral("P1|2|162407.4072|1"), QStringLiteral("P2|4|108271.6048|1")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|95"), QStringLiteral("M2|2|23"), QStringLiteral("P1|1|2"),
                                             QStringLiteral("P2|1|4")}));
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    EXPECT_EQ(Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301' and GLHISTID = (select "
                                    "GLHISTID from ITEMADJ where ITEMADJID = %1)").arg(adj)),
              C("270679.012"));
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("1")});
}

// A warehouse that another clerk removed after it was chosen for a finished item: the server
// refuses the stock row, and the clerk is told the warehouse is not found, not that another
// user is editing the item; nothing is posted and the sheet stays unfinished.
TEST_F(JobCostRollOverTest, AWarehouseRemovedMeanwhileIsToldAsSuch)
{
    const int id = SavedSheet();
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Timur')"));
    Commit();
    const QStringList books = Books();
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    ro->AddRollOverItem(QStringLiteral("P1"), QString(), 3, C("100"), Currency(), C("1"));
    Exec(QStringLiteral("delete from WAREHS where WAREHOUSEID = 3"));
    Commit();
    EXPECT_EQ(MessageOf([&] {
                  ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(), Date());
              }),
              Failed(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {SWareHouse.Text()})));
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
}

// A sheet rolled over into items whose material cost is recalculated on the main thread (a
// cut-off): the change is spread over the adjustment's lines, and between the lines the window
// messages waiting there are let through.
TEST_F(JobCostRollOverTest, ACostChangeSpreadOverTheRolledOverItemsLetsWaitingMessagesThrough)
{
    const int id = SavedSheet();
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    ro->AddRollOverItem(QStringLiteral("P1"), QStringLiteral("SET"), MainWarehouse, C("50"), Currency(), C("2"));
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), SecondWarehouse, C("50"), Currency(), C("4"));
    ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(), Date());
    const int adj = ro->RollOverReference();
    ro.reset();
    Commit();
    const Currency before = Amount(QStringLiteral("select TOTALVALUE from ITEMADJ where ITEMADJID = %1").arg(adj));
    bool delivered = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
    TRecalc_FIFO engine;
    engine.AdjustJournal(Q(), QStringLiteral("J"), id, 0, Date(), C("6000"), C("6100"), QStringLiteral("1310"),
                         QStringLiteral("1301"));
    EXPECT_TRUE(delivered) << "the waiting message was not let through";
    // The adjustment's total grew by the change; each line holds its share of what the total
    // gives the items.
    EXPECT_EQ(Amount(QStringLiteral("select TOTALVALUE from ITEMADJ where ITEMADJID = %1").arg(adj)), before + C("100"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITADJDET d join ITEMADJ a on a.ITEMADJID = d.ITEMADJID where "
                                  "a.ITEMADJID = %1 and d.VALUEDIFFERENCE = cast((a.TOTALVALUE - coalesce(a.DIFFROAMOUNT, 0)) "
                                  "* d.ALLOCATED / 100 as numeric(18, 4))").arg(adj)),
              QStringList{QStringLiteral("2")});
    Tr->Rollback();
    Tr->StartTransaction();
    QCoreApplication::processEvents();
}

// A sheet kept for a department and a project: rolled over into items, the adjustment's credit
// to the job cost account carries them as the voucher's credit does on the way to an account,
// so that the account nets to zero by department and by project as well.
TEST_F(JobCostRollOverTest, IntoItemsTheJobCostCreditKeepsTheSheetsDepartmentAndProject)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    dm->SetDeptID(5);
    dm->SetProjectID(6);
    Item(*dm, "M1", "5", MainWarehouse);
    Expense(*dm, "6101", "250000");
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), MainWarehouse, C("100"), Currency(), C("4"));
    ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(), Date());
    const int adj = ro->RollOverReference();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, coalesce(DEPTID, 0), coalesce(PROJECTID, 0) from ITADJDET where ITEMADJID = %1")
                       .arg(adj)),
              QStringList{QStringLiteral("P2|5|6")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, coalesce(DEPTID, 0), coalesce(PROJECTID, 0), sum(BASEAMOUNT) from GLHIST "
                                  "where GLACCOUNT = '1310' group by 1, 2, 3 order by 1, 2, 3")),
              QStringList{QStringLiteral("1310|5|6|0")});
}

// The account a job is rolled over to, refused in the order its checks run, each with its
// message: a default account the company keeps for work in process or price variances, one not
// on file, a suspended one, a receivable or payable, a parent; a plain expense leaf passes and
// an empty number passes (OK asks for one).
TEST_F(JobCostRollOverTest, TheRollOverAccountsRefusals)
{
    for (const char* s : {"insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1350', 'WIP default', 10)",
                          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5201', 'Price variance', 18)",
                          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('6301', 'Old', 19, 1)",
                          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6400', 'Overheads', 19)",
                          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT) values ('6401', 'Rent', 19, '6400')",
                          "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1350')",
                          "insert into DEFACCNT (NAME, GLACCOUNT) values ('PO_VARIANT', '5201')"})
        Exec(QString::fromLatin1(s));
    Commit();
    const int id = SavedSheet();
    auto ro = RollOver(id);
    int focused = 0;
    ro->OnFocusAccount = [&] { ++focused; };
    const QString caption = QStringLiteral("Rekening");
    const QString special = QStringLiteral("%s is invalid, It is %s.\rChoose another one from option box.");
    const struct {
        const char* Account;
        QString Message;
    } cases[] = {
        {"1350", Format(special, {STR_ACCOUNTNO.Text() + QStringLiteral(" 1350"), STR_WIP_INVENTORY.Text()})},
        {"5201", Format(special, {STR_ACCOUNTNO.Text() + QStringLiteral(" 5201"), STR_PO_VARIANT.Text()})},
        {"9999", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {caption})},
        {"6301", Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("6301")})},
        {"1201", Format(MSG_CANNOTUSED.Text(), {QStringLiteral("1201")})},
        {"2101", Format(MSG_CANNOTUSED.Text(), {QStringLiteral("2101")})},
        {"6400", QString()},
        {"6401", QString()},
        {"", QString()},
    };
    const QString passes = QStringLiteral("<no error>");
    int refusals = 0;
    for (const auto& c : cases) {
        const QString message = MessageOf([&] { ro->ValidateRollOverAccount(1, QString::fromLatin1(c.Account), caption); });
        if (QLatin1String(c.Account) == QLatin1String("6400"))
            EXPECT_NE(message, passes) << "a parent account passed";
        else
            EXPECT_EQ(message, c.Message.isEmpty() ? passes : c.Message) << c.Account;
        refusals += message == passes ? 0 : 1;
    }
    EXPECT_EQ(focused, refusals);
    // The account checks belong to the roll-over to an account only.
    EXPECT_EQ(MessageOf([&] { ro->ValidateRollOverAccount(2, QStringLiteral("1350"), caption); }), passes);
}

// The last cost date is the later of the sheet's last item line and last expense line: an
// expense dated after every item line refuses a roll-over into items dated before it, one dated
// on it goes.
TEST_F(JobCostRollOverTest, TheLastExpenseDateBoundsTheRollOverIntoItems)
{
    const int id = SavedSheet();
    const TDateTime later = Date();
    Exec(QStringLiteral("update MFSHTDET set MFDATE = '%1' where MFID = %2").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), IncDay(later, -2))).arg(id));
    Exec(QStringLiteral("update MFSHTGL set GLDATE = '%1' where MFID = %2").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), later)).arg(id));
    Commit();
    auto ro = RollOver(id);
    EXPECT_EQ(ro->LastCostDate(), later);
    ro->AddRollOverItem(QStringLiteral("P2"), QString(), MainWarehouse, C("100"), Currency(), C("1"));
    EXPECT_EQ(MessageOf([&] { ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(),
                                                  IncDay(later, -1)); }),
              Failed(Format(ERR_RODATE.Text(), {FormatDateTime(QStringLiteral("d mmm yyyy"), later)})));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    ro->ExecuteRollOver(2, ro->Job().MFNo, MainWarehouse, QString(), QString(), QString(), QString(), later);
    EXPECT_EQ(Rows(QStringLiteral("select cast(ADJDATE as date) = '%1' from ITEMADJ").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), later))),
              QStringList{QStringLiteral("True")});
}

// The finished-item line's rules, typed into the grid's cells, each refusal with its message and
// the grid's cursor sent to its column: an item not on file, a unit the item does not have, a
// warehouse not on file, no quantity, a control quantity below zero, an inventory part with no
// warehouse; a unit typed in another case is taken as the item's.
TEST_F(JobCostRollOverTest, TheFinishedItemLinesRefusals)
{
    const int id = SavedSheet();
    auto ro = RollOver(id);
    ro->SetRollOverType(2);
    std::vector<int> focused;
    ro->OnFocusItemGrid = [&](int column) { focused.push_back(column); };
    EXPECT_EQ(MessageOf([&] { ro->SetItemCellText(0, 1, QStringLiteral("NONE")); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEM.Text()}));
    EXPECT_EQ(ro->ItemCount(), 0);
    ro->SetItemCellText(0, 1, QStringLiteral("P1"));
    EXPECT_EQ(ro->GetItemCellText(1, 1), QStringLiteral("Meja"));
    EXPECT_EQ(ro->GetItemCellText(3, 1), QStringLiteral("PCS"));
    EXPECT_EQ(ro->GetItemCellText(8, 1), Rows(QStringLiteral("select NAME from WAREHS where WAREHOUSEID = %1").arg(MainWarehouse)).value(0));
    EXPECT_EQ(MessageOf([&] { ro->SetItemCellText(3, 1, QStringLiteral("BOX")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QStringLiteral(" \"BOX\"")}));
    ro->SetItemCellText(3, 1, QStringLiteral("set"));
    EXPECT_EQ(MessageOf([&] { ro->SetItemCellText(8, 1, QStringLiteral("Gudang Bulan")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    EXPECT_EQ(MessageOf([&] { ro->CheckItem(0); }), Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ro->SetItemCellText(2, 1, QStringLiteral("2"));
    ro->SetItemCellText(7, 1, QStringLiteral("-1"));
    EXPECT_EQ(MessageOf([&] { ro->CheckItem(0); }), Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QTYCONTROL.Text()}));
    ro->SetItemCellText(7, 1, QString());
    EXPECT_EQ(MessageOf([&] { ro->CheckItem(0); }), QStringLiteral("<no error>"));
    EXPECT_EQ(focused, (std::vector<int>{0, 3, 8, 2, 7}));
    // An inventory part whose item names no warehouse needs one typed.
    Exec(QStringLiteral("update ITEM set WAREHOUSEID = null where ITEMNO = 'P3'"));
    Commit();
    ro->SetItemCellText(0, 2, QStringLiteral("P3"));
    ro->SetItemCellText(2, 2, QStringLiteral("1"));
    EXPECT_EQ(ro->GetItemCellText(8, 2), QString());
    EXPECT_EQ(MessageOf([&] { ro->CheckItem(1); }), JobCostText::WAREHOUSE_EMPTY.Text());
    EXPECT_EQ(ro->Item(0).Unit, QStringLiteral("set"));
    EXPECT_EQ(ro->Item(1).CostShare, Currency());
}
