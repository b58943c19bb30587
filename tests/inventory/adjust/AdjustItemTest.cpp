// Inventory adjustments against a real company: the line rules of the adjustment engine, a
// quantity and a value adjustment saved through the data module with the journal and item
// history they leave, deletion as the exact reversal, a save failing half-way against a second
// clerk who holds the item, a commit the database refuses or that takes the transaction with it,
// two clerks numbering at the same moment, and a random run of adjustments and deletions checked
// against plain sums over the item history and the ledger, and the stock an item transfer moved
// between warehouses counted at the save.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/DepartmentWarning.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/AdjustItemUnit.h"
#include "inventory/InsertSNDM.h"
#include "inventory/StockTransDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <functional>
#include <thread>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

Currency Amt(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

const char* const Seed[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', "
    "'0000000000000', 'AVERAGE', 2000, 1)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5101', 'Selisih persediaan', 18)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6201', 'Biaya kantor', 19)",
    "insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2, InventoryGLAccnt, ItemDescription) values "
    "('A', 0, 'PCS', 'BOX', 12, '1301', 'Baut')",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', '1301', 'Mur')",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt) values ('SVC', 2, '1301')",
    "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Cabang')",
    // 40 of A and 40 of B bought at 1,000 in each warehouse on 2 January.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'B', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (902, 'A', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)",
};

const TDateTime March5 = EncodeDate(2026, 3, 5);

class AdjustItemTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : Seed)
            ExecCommit(QString::fromLatin1(s));
        // The signed-in clerk may create and edit adjustments.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        Q.Close();
        CompanyTest::TearDown();
    }

    std::unique_ptr<TdmAdjustItem> NewModule()
    {
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(-1);
        dm->SetAdjDate(March5);
        dm->SetAdjAccount(QStringLiteral("5101"));
        return dm;
    }
    // Saves an adjustment taking 2 of A and 2 of B; its key.
    int SaveTwoLines()
    {
        auto dm = NewModule();
        for (const char* item : {"A", "B"}) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, QString::fromLatin1(item));
            dm->SetLineQtyDifference(i, Currency(-2));
            dm->PostLine(i);
        }
        dm->SaveAndCommit();
        return dm->Header().ItemAdjID;
    }
    // Saves a quantity adjustment of one line: the new quantity of the item in the warehouse.
    int SaveQuantity(const char* item, const char* newQty, int warehouse = 0)
    {
        auto dm = NewModule();
        dm->SetWarehouseID(warehouse);
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(item));
        dm->SetLineNewQty(i, Amt(newQty));
        dm->PostLine(i);
        dm->SaveAndCommit();
        return dm->Header().ItemAdjID;
    }
    Currency Sum(const QString& sql)
    {
        Tr->Commit();
        Tr->StartTransaction();
        return SelectCurrency(Q, sql);
    }
    int Count(const QString& sql) { return Sum(sql).ToDouble(); }

    // A stored roll-over adjustment of the job MFID 9 whose expenses come to jobCost: one line
    // per item (quantity 1 at 100 each), each with its allocated share of the cost in percent.
    int RollOverDocument(const QStringList& items, const QStringList& allocated, const char* jobCost)
    {
        auto dm = NewModule();
        for (const QString& item : items) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, item);
            dm->SetLineQtyDifference(i, Currency(1));
            dm->SetLineValueDifference(i, Currency(100));
            dm->PostLine(i);
        }
        dm->SaveAndCommit();
        const int id = dm->Header().ItemAdjID;
        dm.reset();
        ExecCommit(QStringLiteral("update ItemAdj set Production = 1 where ItemAdjID = %1").arg(id));
        for (int n = 0; n < allocated.size(); ++n)
            ExecCommit(QStringLiteral("update ItAdjDet set Allocated = %1 where ItemAdjID = %2 and Seq = %3")
                           .arg(allocated[n]).arg(id).arg(n + 1));
        ExecCommit(QStringLiteral("insert into MFSHTRO (MFID, ROTYPE, ROREFFID) values (9, 2, %1)").arg(id));
        ExecCommit(QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLACCOUNT, GLAMOUNT) values (9, 1, '6201', %1)")
                       .arg(QString::fromLatin1(jobCost)));
        return id;
    }

    TIBSQL Q;
};

} // namespace

TEST(AdjustItemLine, UnitRatioGivesTheSameDifferencesWhicheverQuantityIsSetLast)
{
    for (bool currentLast : {false, true}) {
        TAdjustItem doc;
        doc.SetIsNew(true);
        TAdjustItemDet& l = doc.Line;
        l.SetUnitRatio(Currency(12));
        if (currentLast) {
            l.SetNewQty(Currency(3));
            l.SetCurrentQty(Currency(30));
        } else {
            l.SetCurrentQty(Currency(30));
            l.SetNewQty(Currency(3));
        }
        EXPECT_EQ(l.QtyDiffRatio, Amt("0.5")) << currentLast;
        EXPECT_EQ(l.QtyDifference, Currency(6)) << currentLast;
    }
}

TEST(AdjustItemLine, ChecksGiveTheirCodesAndMessages)
{
    struct Case {
        const char* name;
        bool value;
        const char* method;
        const char* qty;
        const char* val;
        int code;
        QString message;
    };
    const QString w1 = STR_ADJ_QTYDIFF.Text(), w2 = STR_ADJ_VALUEDIFF.Text();
    const Case cases[] = {
        {"average revaluation", true, "AVERAGE", "0", "100", 0, QString()},
        {"average zero revaluation", true, "AVERAGE", "0", "0", 6, QStringLiteral("Zero ") + w2 + QStringLiteral(" is not allowed")},
        {"zero quantity", false, "AVERAGE", "0", "0", 1, MSG_ADJ_ZERO_QTYDIFF.Text()},
        {"fifo value, fewer", true, "FIFO", "-1", "10", 3, w1 + QStringLiteral(" cannot be less than zero")},
        {"fifo value, no value", true, "FIFO", "1", "0", 4, QStringLiteral("Field ") + w2 + QStringLiteral(" must be greater than 0")},
        {"fifo quantity, more", false, "FIFO", "1", "10", 5, w1 + QStringLiteral(" must be less than zero")},
        {"fifo quantity, fewer worth more", false, "FIFO", "-1", "10", 0, QString()},
        {"average, fewer worth more", false, "AVERAGE", "-1", "10", 2, w2 + QStringLiteral(" must be less than zero")},
        {"average, more worth less", false, "AVERAGE", "1", "-10", 2, w2 + QStringLiteral(" cannot be less than zero")},
        {"average, more worth more", false, "AVERAGE", "2", "10", 0, QString()},
    };
    for (const Case& c : cases) {
        TAdjustItem doc;
        doc.Loading = true;
        doc.SetAdjustValue(c.value);
        doc.Line.SetCostMethod(QString::fromLatin1(c.method));
        doc.Line.QtyDifference = Amt(c.qty);
        doc.Line.ValueDifference = Amt(c.val);
        const TAdjustCheck r = doc.Line.Validate();
        EXPECT_EQ(r.Code, c.code) << c.name;
        EXPECT_EQ(r.Message, c.message) << c.name;
    }
}

TEST_F(AdjustItemTest, AQuantityAdjustmentPostsItsCostToLedgerAndHistory)
{
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).CurrentQty, Currency(80));
    EXPECT_EQ(dm->Line(i).CurrentValue, Currency(80000));
    dm->SetLineNewQty(i, Currency(77));
    EXPECT_EQ(dm->Line(i).QtyDifference, Currency(-3));
    EXPECT_EQ(dm->Line(i).ValueDifference, Currency(-3000));
    dm->PostLine(i);
    dm->SaveAndCommit();
    const int id = dm->Header().ItemAdjID;
    const int hist = dm->Line(0).ItemHistID;
    dm.reset();

    EXPECT_EQ(Sum(QStringLiteral("select Quantity from ItemHist where ItemHistID = %1").arg(hist)), Currency(-3));
    EXPECT_EQ(SelectText(Q, QStringLiteral("select TxType from ItemHist where ItemHistID = %1").arg(hist)), QStringLiteral("A"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-3000));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '5101'")), Currency(3000));
    EXPECT_EQ(Sum(QStringLiteral("select TotalValue from ItemAdj where ItemAdjID = %1").arg(id)), Currency(-3000));
    EXPECT_NE(SelectText(Q, QStringLiteral("select AdjNo from ItemAdj where ItemAdjID = %1").arg(id)).left(2), QStringLiteral("#$"));
}

// A clerk's open window saves one adjustment after another through one module: once every read
// has been met (the account remembered from the first save is checked from the second on), a
// save prepares no statement (its reads and writes stay prepared for the module's transaction,
// across its commits), and every adjustment is posted whole.
TEST_F(AdjustItemTest, TheNextAdjustmentOfAnOpenModulePreparesNoStatementAgain)
{
    auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    std::vector<int64_t> prepares;
    std::vector<int> ids;
    for (int doc = 0; doc < 4; ++doc) {
        const int64_t before = Db->CallCounts().Prepares;
        dm->OpenAdjustment(-1);
        dm->SetAdjDate(March5);
        dm->SetAdjAccount(QStringLiteral("5101"));
        for (const char* item : {"A", "B"}) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, QString::fromLatin1(item));
            dm->SetLineQtyDifference(i, Currency(-1));
            dm->PostLine(i);
        }
        dm->SaveAndCommit();
        prepares.push_back(Db->CallCounts().Prepares - before);
        ids.push_back(dm->Header().ItemAdjID);
    }
    EXPECT_GT(prepares[0], 0);
    EXPECT_EQ(prepares[2], 0) << "the third adjustment prepared again";
    EXPECT_EQ(prepares[3], 0) << "the fourth adjustment prepared again";
    dm.reset();
    for (const int id : ids) {
        const Currency total = Sum(QStringLiteral("select TotalValue from ItemAdj where ItemAdjID = %1").arg(id));
        EXPECT_EQ(total.Raw(), Currency(-2000).Raw()) << id;
        EXPECT_EQ(Sum(QStringLiteral("select sum(h.BaseAmount) from GLHist h inner join ItemAdj a on a.GLHistID = h.GLHistID "
                                     "where a.ItemAdjID = %1 and h.GLAccount = '5101'")
                          .arg(id))
                      .Raw(),
                  Currency(2000).Raw())
            << id;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist h inner join ItAdjDet d on d.ItemHistID = h.ItemHistID "
                                       "where d.ItemAdjID = %1")
                            .arg(id)),
                  2)
            << id;
    }
}

TEST_F(AdjustItemTest, AValueAdjustmentOfAnAverageItemRevaluesWithoutQuantity)
{
    auto dm = NewModule();
    dm->SetAdjustValue(true);
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("B"));
    dm->SetLineNewQty(i, Currency(40));
    dm->SetLineNewValue(i, Currency(40500));
    EXPECT_EQ(dm->Line(i).QtyDifference, Currency());
    EXPECT_EQ(dm->Line(i).ValueDifference, Currency(500));
    dm->PostLine(i);
    dm->SaveAndCommit();
    const int hist = dm->Line(0).ItemHistID;
    dm.reset();
    EXPECT_EQ(SelectText(Q, QStringLiteral("select TxType from ItemHist where ItemHistID = %1").arg(hist)), QStringLiteral("AV"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(500));
    // Debits lead: the inventory line comes first.
    EXPECT_EQ(SelectText(Q, QStringLiteral("select first 1 GLAccount from GLHist order by GLHistID, Seq")), QStringLiteral("1301"));
}

TEST_F(AdjustItemTest, RefusedLinesAndDocumentsNameWhatIsWrong)
{
    auto dm = NewModule();
    int i = dm->AppendLine();
    EXPECT_THROW(dm->SetLineItemNo(i, QStringLiteral("SVC")), Exception);
    try {
        dm->SetLineItemNo(i, QStringLiteral("NOPE"));
        ADD_FAILURE() << "an unknown item was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ITEM.Text() + QStringLiteral(" NOPE")}));
    }
    dm->SetLineItemNo(i, QStringLiteral("A"));
    try {
        dm->PostLine(i);
        FAIL() << "a line without a quantity was posted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ADJ_NEWQTY.Text()}));
    }
    EXPECT_THROW(dm->SetLineUnit(i, QStringLiteral("DUS")), Exception);
    dm->SetLineUnit(i, QStringLiteral("box"));
    dm->SetLineNewQty(i, Currency(6));
    EXPECT_EQ(dm->Line(i).QtyDifference, Currency(-8));
    // An item's inventory account is refused when entered; one that became a line's item's
    // inventory account since is refused at the save.
    try {
        dm->SetAdjAccount(QStringLiteral("1301"));
        FAIL() << "an inventory account was taken as adjustment account";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(AdjustText::ACCOUNT_NOT_ALLOWED.Text(), {QStringLiteral("1301")}));
    }
    dm->SetAdjAccount(QStringLiteral("6201"));
    dm->PostLine(i);
    ExecCommit(QStringLiteral("update Item set InventoryGLAccnt = '6201' where ItemNo = 'A'"));
    try {
        dm->SaveAdjustment();
        FAIL() << "the inventory account was taken as adjustment account";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MSG_ADJ_INVENTORY_ACCOUNT.Text() + STR_ADJUSTMENT_ACCOUNT.Text());
    }
    auto empty = NewModule();
    EXPECT_THROW(empty->SaveAdjustment(), Exception);
}

TEST_F(AdjustItemTest, DeletingTakesBackExactlyWhatWasPosted)
{
    const int id = SaveQuantity("A", "70");
    const int other = SaveQuantity("B", "45");
    TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0].Type, TYPE_QTY_ADJUSTMENT.Text());
    list.DeleteAdjustment(id);
    EXPECT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = %1").arg(id)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 0);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(80));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(5000));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = %1").arg(other)), 1);
}

TEST_F(AdjustItemTest, ASaveFailingHalfWayLeavesNothingAndTheSecondTryPostsOnce)
{
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineNewQty(i, Currency(75));
    dm->PostLine(i);
    {
        // Another clerk's adjustment of A is posted and not committed.
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut M8' where ItemNo = 'A'"));
        EXPECT_THROW(dm->SaveAdjustment(), Exception);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->WorkTransaction());
        EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from GLHist")), Currency());
        EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ItemHist where ItemNo = 'A'")), Currency(2));
        clerk.Commit();
    }
    dm->SaveAndCommit();
    const int hist = dm->Line(0).ItemHistID;
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(75));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemHistID = %1").arg(hist)), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-5000));
}

TEST_F(AdjustItemTest, TwoClerksAdjustingOneItemLeaveItsHistoryExact)
{
    auto first = NewModule();
    const int i = first->AppendLine();
    first->SetLineItemNo(i, QStringLiteral("A"));
    first->SetLineQtyDifference(i, Currency(-2));
    first->PostLine(i);
    ASSERT_TRUE(first->SaveAdjustment()); // posted, not committed

    auto second = NewModule();
    const int j = second->AppendLine();
    second->SetLineItemNo(j, QStringLiteral("A"));
    second->SetLineQtyDifference(j, Currency(-5));
    second->PostLine(j);
    EXPECT_THROW(second->SaveAdjustment(), Exception);
    first->WorkTransaction()->Commit();
    ASSERT_TRUE(second->SaveAdjustment());
    second->WorkTransaction()->Commit();
    first.reset();
    second.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(73));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A' and TxType = 'A'")), 2);
}

TEST_F(AdjustItemTest, ARandomRunOfAdjustmentsAndDeletionsMatchesPlainSums)
{
    QRandomGenerator rng(43);
    std::vector<int> live;
    const char* items[] = {"A", "B"};
    for (int step = 0; step < 24; ++step) {
        if (!live.empty() && rng.bounded(3) == 0) {
            const int at = int(rng.bounded(quint32(live.size())));
            TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
            list.ConnectDatabase();
            list.DeleteAdjustment(live[size_t(at)]);
            live.erase(live.begin() + at);
            continue;
        }
        auto dm = NewModule();
        dm->SetWarehouseID(int(rng.bounded(2)));
        const int lines = 1 + int(rng.bounded(3));
        for (int n = 0; n < lines; ++n) {
            const int k = dm->AppendLine();
            dm->SetLineItemNo(k, QString::fromLatin1(items[rng.bounded(2)]));
            dm->SetLineQtyDifference(k, Currency(int(rng.bounded(5)) + 1) * Currency(rng.bounded(2) ? 1 : -1));
            dm->PostLine(k);
        }
        dm->SaveAndCommit();
        live.push_back(dm->Header().ItemAdjID);
    }
    // Per item and warehouse: the history equals the opening plus the live lines.
    for (const char* item : items)
        for (int wh : {0, 1}) {
            const QString i = QString::fromLatin1(item);
            const Currency hist = Sum(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' "
                                                     "and WarehouseID = %2").arg(i).arg(wh));
            const Currency opening = Sum(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' "
                                                        "and WarehouseID = %2 and TxType = 'P'").arg(i).arg(wh));
            const Currency lines = Sum(QStringLiteral("select coalesce(sum(d.QtyDifference), 0) from ItAdjDet d join ItemAdj "
                                                      "a on a.ItemAdjID = d.ItemAdjID where d.ItemNo = '%1' and "
                                                      "a.WarehouseID = %2").arg(i).arg(wh));
            EXPECT_EQ(hist, opening + lines) << item << " " << wh;
        }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist h where h.TxType = 'A' and not exists (select 1 from "
                                   "ItAdjDet d where d.ItemHistID = h.ItemHistID)")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet d where not exists (select 1 from ItemHist h where "
                                   "h.ItemHistID = d.ItemHistID)")), 0);
    EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '1301'")),
              Sum(QStringLiteral("select coalesce(sum(ValueDifference), 0) from ItAdjDet")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from (select GLHistID from GLHist group by GLHistID having "
                                   "sum(BaseAmount) <> 0)")), 0);
}

TEST_F(AdjustItemTest, ALineTakingMoreThanTheWarehouseHoldsIsRefused)
{
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("B"));
    dm->SetLineQtyDifference(i, Currency(-30));
    dm->PostLine(i);
    // The second line of the same item counts the first one.
    const int j = dm->AppendLine();
    dm->SetLineItemNo(j, QStringLiteral("B"));
    dm->SetLineQtyDifference(j, Currency(-11));
    try {
        dm->PostLine(j);
        FAIL() << "the stock went below zero";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Available Qty = 10"))) << e.Message().toStdString();
    }
    dm->SetLineQtyDifference(j, Currency(-10));
    dm->PostLine(j);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency());
}

TEST_F(AdjustItemTest, AnItemPostingFailingAfterTheJournalLeavesNothingAndTheRetryPostsEachLineOnce)
{
    auto dm = NewModule();
    for (const char* item : {"A", "B"}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(item));
        dm->SetLineQtyDifference(i, Currency(-1));
        dm->PostLine(i);
    }
    const int second = dm->Line(1).ItemHistID;
    {
        // Another attachment holds the history row the second line will write: the journal and
        // the first line are written before the save fails.
        SecondUser other(Company.Path(), QStringLiteral("insert into ItemHist (ItemHistID, ItemNo, TxDate, Quantity, "
                                                        "WarehouseID) values (%1, 'B', '2026-01-01', 0, 0)").arg(second));
        EXPECT_THROW(dm->SaveAdjustment(), Exception);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->WorkTransaction());
        EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from GLHist")), Currency());
        EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ItemHist where TxType = 'A'")), Currency());
        q.Close();
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where TxType = 'A'")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo in ('A', 'B')")), Currency(118));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-2000));
    EXPECT_EQ(Count(QStringLiteral("select count(distinct GLHistID) from GLHist")), 1);
}

TEST_F(AdjustItemTest, EditingAStoredAdjustmentPostsOnlyWhatChanged)
{
    int id = SaveTwoLines();
    auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenAdjustment(id);
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_FALSE(dm->IsNewDocument());
    dm->SetLineQtyDifference(0, Currency(-5));
    dm->PostLine(0);
    dm->DeleteLine(1);
    {
        // Another clerk cannot take the adjustment while it is being edited.
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_THROW(list.DeleteAdjustment(id), Exception);
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(75));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(40));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where TxType = 'A'")), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-5000));
    EXPECT_EQ(Sum(QStringLiteral("select TotalValue from ItemAdj where ItemAdjID = %1").arg(id)), Currency(-5000));
}

// Two clerks each take 30 of the 40 B in stock; the second entered his line before the first
// committed. The second save sees the first and is refused: the stock never goes below zero.
TEST_F(AdjustItemTest, TwoClerksTakingTheLastStockCannotBothHaveIt)
{
    auto first = NewModule();
    auto second = NewModule();
    for (TdmAdjustItem* dm : {first.get(), second.get()}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("B"));
        dm->SetLineQtyDifference(i, Currency(-30));
        dm->PostLine(i);
    }
    first->SaveAndCommit();
    try {
        second->SaveAndCommit();
        FAIL() << "the second clerk took stock that was gone";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Available Qty = 10"))) << e.Message().toStdString();
    }
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(second->WorkTransaction());
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ItemHist where TxType = 'A'")), Currency(1));
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(distinct GLHistID) from GLHist")), Currency(1));
    q.Close();
    first.reset();
    second.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(10));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
}

// The clerk whose save meets another clerk's posted, uncommitted adjustment of the same item is
// told which item is held, and his save leaves nothing behind.
TEST_F(AdjustItemTest, AClerkMeetingAHeldItemIsToldWhichAndSavesNothing)
{
    auto first = NewModule();
    const int i = first->AppendLine();
    first->SetLineItemNo(i, QStringLiteral("A"));
    first->SetLineQtyDifference(i, Currency(-2));
    first->PostLine(i);
    ASSERT_TRUE(first->SaveAdjustment());
    auto second = NewModule();
    for (const char* item : {"B", "A"}) {
        const int j = second->AppendLine();
        second->SetLineItemNo(j, QString::fromLatin1(item));
        second->SetLineQtyDifference(j, Currency(-5));
        second->PostLine(j);
    }
    try {
        second->SaveAdjustment();
        FAIL() << "saved over a held item";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("A")));
    }
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(second->WorkTransaction());
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ItemHist where TxType = 'A'")), Currency());
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from GLHist")), Currency());
    q.Close();
    first->WorkTransaction()->Commit();
    second->SaveAndCommit();
    first.reset();
    second.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(73));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(35));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-12000));
}

// Both clerks were offered the same number. The second save takes the next free one; a number
// the clerk typed himself that is taken is refused with the number named.
TEST_F(AdjustItemTest, ANumberTakenMeanwhileIsReplacedWhenProposedAndRefusedWhenTyped)
{
    auto first = NewModule();
    auto second = NewModule();
    auto third = NewModule();
    ASSERT_EQ(first->EnteredAdjNo, second->EnteredAdjNo);
    for (TdmAdjustItem* dm : {first.get(), second.get(), third.get()}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("A"));
        dm->SetLineQtyDifference(i, Currency(1));
        dm->PostLine(i);
    }
    first->SaveAndCommit();
    second->SaveAndCommit();
    EXPECT_NE(second->Header().AdjNo, first->Header().AdjNo);
    third->EnteredAdjNo = second->Header().AdjNo + QLatin1Char(' ');
    third->SetDescription(QStringLiteral("typed"));
    EXPECT_THROW(third->SaveAndCommit(), Exception);
    third.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct AdjNo) from ItemAdj")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(82));
}

// Deleting is refused, with nothing taken back, for an adjustment of a closed period; an
// adjustment deleted while another clerk has it open cannot be saved again by him.
TEST_F(AdjustItemTest, DeletionInAClosedPeriodOrUnderAnOpenWindowLeavesTheBooksExact)
{
    const int id = SaveQuantity("A", "70");
    auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenAdjustment(id);
    ExecCommit(QStringLiteral("update Company set DividedMonth = 3, DividedYear = 2026"));
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_THROW(list.DeleteAdjustment(id), Exception);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(70));
        ExecCommit(QStringLiteral("update Company set DividedMonth = null, DividedYear = null"));
        list.DeleteAdjustment(id);
    }
    try {
        dm->SetDescription(QStringLiteral("again"));
        dm->SaveAndCommit();
        FAIL() << "a deleted adjustment was saved again";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MSG_DATAHASDELETE.Text());
    }
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(80));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
}

// A stored adjustment edited and saved without the commit, then closed, keeps what it posted.
TEST_F(AdjustItemTest, AnEditClosedWithoutCommitKeepsTheOriginalPosting)
{
    const int id = SaveQuantity("A", "70");
    {
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(id);
        dm->SetLineQtyDifference(0, Currency(-5));
        dm->PostLine(0);
        const int k = dm->AppendLine();
        dm->SetLineItemNo(k, QStringLiteral("B"));
        dm->SetLineQtyDifference(k, Currency(3));
        dm->PostLine(k);
        ASSERT_TRUE(dm->SaveAdjustment());
    }
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(70));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(40));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-10000));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 1);
}

// A revaluation may not leave a negative stock value, nor a value on no quantity.
TEST_F(AdjustItemTest, ARevaluationBelowZeroOrWithoutQuantityIsRefused)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('E', 0, 'PCS', "
                              "'1301')"));
    struct Case {
        const char* item;
        const char* newValue;
        QString message;
    } cases[] = {
        {"B", "-100", Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {T_NEWVALUE.Text()})},
        {"E", "100", Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_QUANTITY.Text()})},
    };
    for (const Case& c : cases) {
        auto dm = NewModule();
        dm->SetAdjustValue(true);
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(c.item));
        dm->SetLineNewQty(i, dm->Line(i).CurrentQty);
        dm->SetLineNewValue(i, Amt(c.newValue));
        try {
            dm->PostLine(i);
            ADD_FAILURE() << c.item << " revalued to " << c.newValue;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // Down to zero is a revaluation the books can carry.
        dm->SetLineNewValue(i, Currency());
        if (QLatin1String(c.item) == QLatin1String("B")) {
            dm->PostLine(i);
            dm->SaveAndCommit();
        }
    }
    EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '1301'")),
              Currency(-40000));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'E'")), 0);
}

// An adjustment account that does not exist, is a parent or is of a kind that cannot take an
// adjustment is refused when entered; the document keeps its account.
TEST_F(AdjustItemTest, AnAdjustmentAccountThatCannotTakeTheDifferenceIsRefused)
{
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1101', 'Kas', 7)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6200', 'Biaya', 19)"));
    ExecCommit(QStringLiteral("update GLAccnt set ParentAccount = '6200' where GLAccount = '6201'"));
    // An inventory account of an item not on the document, and an other current asset kept in a
    // foreign currency.
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1302', 'Persediaan lain', 9)"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('C', 0, 'PCS', '1302')"));
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (1, 'IDR', 1)"));
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (2, 'USD', 15000)"));
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 1"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1401', 'Uang muka USD', 10, 2)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1402', 'Uang muka', 10, 1)"));
    // The company's work-in-process default, and a suspended expense account.
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1501', 'Barang dalam proses', 10)"));
    ExecCommit(QStringLiteral("insert into DefAccnt (Name, GLAccount) values ('WIP_INVENTORY', '1501')"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, Suspended) values ('6300', 'Biaya lama', 19, 1)"));
    const struct {
        const char* account;
        QString message;
    } cases[] = {
        {"51015101", Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {QStringLiteral("51015101")})},
        {"6200", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("6200")})},
        {"1101", Format(AdjustText::ACCOUNT_NOT_ALLOWED.Text(), {QStringLiteral("1101")})},
        {"1302", Format(AdjustText::ACCOUNT_NOT_ALLOWED.Text(), {QStringLiteral("1302")})},
        {"1401", Format(AdjustText::ACCOUNT_NOT_ALLOWED.Text(), {QStringLiteral("1401")})},
        {"1501", QStringLiteral("Account 1501 is not allowed for Adjustment Account.")},
        {"6300", QStringLiteral("Account 6300 is not allowed for Adjustment Account.")},
    };
    auto dm = NewModule();
    for (const auto& c : cases) {
        try {
            dm->SetAdjAccount(QString::fromLatin1(c.account));
            ADD_FAILURE() << c.account << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(dm->Header().AdjAccount, QStringLiteral("5101"));
    }
    // An account in the home currency is taken.
    dm->SetAdjAccount(QStringLiteral("1402"));
    dm->SetAdjAccount(QStringLiteral("6201"));
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineQtyDifference(i, Currency(-1));
    dm->PostLine(i);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '6201'")), Currency(1000));
}

// What the program carries into a document (a job's work-in-process account for its roll-over, the
// account of a stored adjustment copied into a new file) is taken although the list of accounts a
// clerk may enter leaves it out; a suspended one is asked about at the save, and declined, nothing
// is posted.
TEST_F(AdjustItemTest, ACarriedWorkInProcessOrSuspendedAccountIsTakenWhereAnEnteredOneIsNot)
{
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1501', 'Barang dalam proses', 10)"));
    ExecCommit(QStringLiteral("insert into DefAccnt (Name, GLAccount) values ('WIP_INVENTORY', '1501')"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, Suspended) values ('6300', 'Biaya lama', 19, 1)"));
    for (const char* account : {"1501", "6300"}) {
        SCOPED_TRACE(account);
        auto dm = NewModule();
        EXPECT_THROW(dm->SetAdjAccount(QString::fromLatin1(account)), Exception);
        dm->SetAdjAccount(QString::fromLatin1(account), TdmAdjustItem::TAccountSource::Carried);
        EXPECT_EQ(dm->Header().AdjAccount, QLatin1String(account));
        int asked = 0;
        const bool suspended = QLatin1String(account) == QLatin1String("6300");
        dm->OnGetContinueSuspend = [&](const QString& message) {
            ++asked;
            EXPECT_EQ(message, QStringLiteral("Adjustment Account has been suspended\rDo you want to continue ?"));
            return false;
        };
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("A"));
        dm->SetLineQtyDifference(i, Currency(-1));
        dm->PostLine(i);
        if (suspended)
            EXPECT_THROW(dm->SaveAndCommit(), EAbort);
        else
            dm->SaveAndCommit();
        EXPECT_EQ(asked, suspended ? 1 : 0);
        dm.reset();
        EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '%1'").arg(QLatin1String(account))),
                  suspended ? Currency() : Currency(1000));
    }
}

// A stored adjustment of a period that is closed now is refused at its first change, with the
// save's words, before anything is locked or changed.
TEST_F(AdjustItemTest, AStoredAdjustmentOfAClosedPeriodIsRefusedAtItsFirstChange)
{
    const int id = SaveQuantity("A", "70");
    ExecCommit(QStringLiteral("update Company set FiscalYear = 2027"));
    const QString refused = QStringLiteral("Adj. Date is prior to current fiscal year ");
    const struct {
        const char* name;
        std::function<void(TdmAdjustItem&)> change;
    } cases[] = {
        {"description", [](TdmAdjustItem& dm) { dm.SetDescription(QStringLiteral("lagi")); }},
        {"account", [](TdmAdjustItem& dm) { dm.SetAdjAccount(QStringLiteral("6201")); }},
        {"line quantity", [](TdmAdjustItem& dm) { dm.SetLineQtyDifference(0, Currency(-5)); }},
        {"new line", [](TdmAdjustItem& dm) { dm.AppendLine(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(id);
        try {
            c.change(*dm);
            ADD_FAILURE() << "changed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), refused);
        }
        EXPECT_FALSE(dm->SaveAdjustment());
    }
    // Not locked: another module changes it once the year is open again.
    ExecCommit(QStringLiteral("update Company set FiscalYear = 2026"));
    auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenAdjustment(id);
    dm->SetDescription(QStringLiteral("lagi"));
    dm->SaveAndCommit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where Description = 'lagi'")), 1);
}

// The module stays on a saved document: changing it again locks it in a new transaction, and
// the second save posts only the change.
TEST_F(AdjustItemTest, ASavedDocumentCanBeChangedAgainInTheSameModule)
{
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineQtyDifference(i, Currency(-1));
    dm->PostLine(i);
    dm->SaveAndCommit();
    dm->SetDescription(QStringLiteral("Rusak"));
    dm->SetLineQtyDifference(0, Currency(-4));
    dm->PostLine(0);
    dm->SaveAndCommit();
    const int id = dm->Header().ItemAdjID;
    dm.reset();
    EXPECT_EQ(SelectText(Q, QStringLiteral("select Description from ItemAdj where ItemAdjID = %1").arg(id)), QStringLiteral("Rusak"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(76));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-4000));
}

// A clerk without the right to create adjustments cannot start one, and one without the right
// to edit cannot change a stored one: the books and the document stay as they were, and the
// document is not held.
TEST_F(AdjustItemTest, AClerkWithoutTheRightChangesNothing)
{
    const int id = SaveQuantity("A", "70");
    AddUser(2, QStringLiteral("GUDANG"), 2);
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 0, INVADJUSTMENTE = 1 where USERID = 2"));
    AddUser(3, QStringLiteral("KASIR"), 2);
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 0 where USERID = 3"));
    {
        TdmAdjustItem dm(nullptr, 2, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(-1);
        try {
            dm.SetAdjAccount(QStringLiteral("5101"));
            dm.AppendLine();
            FAIL() << "a clerk without the create right started an adjustment";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), MSG_CANNOT_INSERT.Text());
        }
        EXPECT_THROW(dm.SaveAndCommit(), Exception);
    }
    {
        TdmAdjustItem dm(nullptr, 3, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(id);
        for (const std::function<void()>& change : std::initializer_list<std::function<void()>>{
                 [&] { dm.SetDescription(QStringLiteral("x")); },
                 [&] { dm.SetLineQtyDifference(0, Currency(-20)); },
                 [&] { dm.AppendLine(); },
                 [&] { dm.DeleteLine(0); }}) {
            try {
                change();
                ADD_FAILURE() << "a clerk without the edit right changed the adjustment";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), MSG_CANNOT_EDIT.Text());
            }
        }
        dm.SaveAndCommit();
        // Not held: the list can still take it.
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(70));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 1);
        list.DeleteAdjustment(id);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(80));
}

// A company that lets warehouse quantities go below zero may take more than the stock, in a new
// document as in a stored one.
TEST_F(AdjustItemTest, ACompanyAllowingNegativeStockMayTakeMoreThanItHas)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("B"));
    dm->SetLineQtyDifference(i, Currency(-45));
    dm->PostLine(i);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(-5));
}

// Deleting an adjustment that brought stock in, while another clerk's save takes that stock and
// is not committed, is refused with the item named: the stock never goes below zero.
TEST_F(AdjustItemTest, DeletingStockAnotherClerkIsTakingIsRefused)
{
    const int id = SaveQuantity("B", "50");
    auto taker = NewModule();
    const int i = taker->AppendLine();
    taker->SetLineItemNo(i, QStringLiteral("B"));
    taker->SetLineQtyDifference(i, Currency(-45));
    taker->PostLine(i);
    ASSERT_TRUE(taker->SaveAdjustment());
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        try {
            list.DeleteAdjustment(id);
            FAIL() << "deleted the stock another clerk is taking";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("B")));
        }
    }
    taker->WorkTransaction()->Commit();
    taker.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(5));
}

// A stored document of the job-costing roll-over keeps what the roll-over gave it: its date,
// account, warehouse, kind and lines are refused, each by name, and nothing changes; a caller
// allowed to change it may. At save its lines are spread again over the job's cost by their
// allocated shares, and the ledger follows.
TEST_F(AdjustItemTest, ARollOverDocumentKeepsItsHeaderAndLinesAndTakesTheJobsCost)
{
    auto dm = NewModule();
    for (const char* item : {"A", "B"}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(item));
        dm->SetLineQtyDifference(i, Currency(5));
        dm->SetLineValueDifference(i, Currency(2500));
        dm->PostLine(i);
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ItemAdjID;
    dm.reset();
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update ItemAdj set Production = 1 where ItemAdjID = %1").arg(id));
    ExecCommit(QStringLiteral("update ItAdjDet set Allocated = iif(ItemNo = 'A', 40, 60) where ItemAdjID = %1").arg(id));
    ExecCommit(QStringLiteral("insert into MFSHTRO (MFID, ROTYPE, ROREFFID) values (9, 2, %1)").arg(id));
    ExecCommit(QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLACCOUNT, GLAMOUNT) values (9, 1, '6201', 7000)"));
    const QStringList stored{"A|5|2500", "B|5|2500"};
    const auto lines = [&] {
        Tr->Commit();
        Tr->StartTransaction();
        QStringList rows;
        ExecSQLValues(Q, QStringLiteral("select ItemNo, QtyDifference, ValueDifference from ItAdjDet where ItemAdjID = %1 "
                                        "order by Seq").arg(id));
        for (; !Q.Eof(); Q.Next())
            rows << Q.Fields(0).AsString() + QLatin1Char('|') + Q.Fields(1).AsCurrency().ToString() + QLatin1Char('|') +
                        Q.Fields(2).AsCurrency().ToString();
        Q.Close();
        return rows;
    };
    struct Case {
        const char* what;
        std::function<void(TdmAdjustItem&)> change;
        QString caption;
    };
    const Case cases[] = {
        {"date", [](TdmAdjustItem& m) { m.SetAdjDate(EncodeDate(2026, 3, 6)); }, STR_DATE.Text()},
        {"account", [](TdmAdjustItem& m) { m.SetAdjAccount(QStringLiteral("6201")); }, STR_ADJUSTMENT_ACCOUNT.Text()},
        {"warehouse", [](TdmAdjustItem& m) { m.SetWarehouseID(1); }, STR_WAREHOUSE.Text()},
        {"kind", [](TdmAdjustItem& m) { m.SetAdjustValue(true); }, QStringLiteral("Adjustment type")},
        {"a line", [](TdmAdjustItem& m) { m.DeleteLine(0); }, QStringLiteral("details")},
        {"a new line", [](TdmAdjustItem& m) { m.AppendLine(); }, QStringLiteral("details")},
        {"a line's quantity", [](TdmAdjustItem& m) { m.SetLineQtyDifference(0, Currency(3)); }, QStringLiteral("details")},
        {"a line's item", [](TdmAdjustItem& m) { m.SetLineItemNo(1, QStringLiteral("A")); }, QStringLiteral("details")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        try {
            c.change(m);
            ADD_FAILURE() << "changed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Format(QStringLiteral("Cannot edit %s of Roll over process"), {c.caption}));
        }
        m.WorkTransaction()->Rollback();
    }
    EXPECT_EQ(lines(), stored);

    // The description may change; the save spreads the job's 7,000 by 40 and 60 per cent.
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        m.SetDescription(QStringLiteral("Hasil produksi"));
        m.SaveAndCommit();
    }
    EXPECT_EQ(lines(), (QStringList{"A|5|2800", "B|5|4200"}));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(7000));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity * Cost) from ItemHist where TxType = 'A'")), Currency(7000));

    // A caller allowed to change it moves its date.
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        m.SkipRollOverCheck = true;
        m.SetAdjDate(EncodeDate(2026, 3, 6));
        m.SaveAndCommit();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where AdjDate = '2026-03-06'")), 1);
}

// An adjustment an RMA action made is changed only through that action; the purchase variance
// account is refused as adjustment account by name.
TEST_F(AdjustItemTest, AnRmaAdjustmentAndTheVarianceAccountAreRefused)
{
    const int id = SaveQuantity("A", "78");
    ExecCommit(QStringLiteral("insert into ActionActivity (ActionActivityID, ActivityNo, ReduceStockID) values (1, 'RMA-1', %1)")
                   .arg(id));
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        try {
            m.SetDescription(QStringLiteral("diubah"));
            ADD_FAILURE() << "an RMA adjustment was changed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot edit this data because it is linked to RMA Action process."));
        }
    }
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ByRMA = true;
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        m.SetDescription(QStringLiteral("dari RMA"));
        m.SaveAndCommit();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where Description = 'dari RMA'")), 1);
    // Nor is it deleted from the list, unless by the RMA action.
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        try {
            list.DeleteAdjustment(id);
            ADD_FAILURE() << "an RMA adjustment was deleted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot edit this data because it is linked to RMA Action process."));
        }
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = %1").arg(id)), 1);
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ByRMA = true;
        list.ConnectDatabase();
        list.DeleteAdjustment(id);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = %1").arg(id)), 0);

    ExecCommit(QStringLiteral("insert into DefAccnt (Name, GLAccount) values ('PO_VARIANT', '6201')"));
    auto dm = NewModule();
    try {
        dm->SetAdjAccount(QStringLiteral("6201"));
        ADD_FAILURE() << "the variance account was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Account No. 6201 is invalid, It is Variance Account..\rChoose another one from option box."));
    }
}

// With several warehouses, every line of a document takes the document's warehouse, also when
// the clerk changes it after the lines; with a warehouse per line, each line keeps its own,
// typed by name (any letter case), an unknown or suspended one refused by name.
TEST_F(AdjustItemTest, TheLinesTakeTheDocumentsWarehouseOrTheirOwn)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    GetPreferenceData()->MultiWarehouse = true;
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name, Suspended) values (2, 'Lama', 1)"));
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (3, 'Timur')"));
    {
        auto dm = NewModule();
        dm->SetWarehouseID(1);
        for (const char* item : {"A", "B"}) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, QString::fromLatin1(item));
            dm->SetLineQtyDifference(i, Currency(1));
            dm->SetLineValueDifference(i, Currency(1000));
            dm->PostLine(i);
        }
        dm->SetWarehouseID(3);
        dm->SaveAndCommit();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where WarehouseID = 3")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where WarehouseID = 3 and TxType = 'A'")), Currency(2));

    GetPreferenceData()->WarehousePerItem = true;
    auto dm = NewModule();
    dm->SetWarehouseID(3);
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineQtyDifference(i, Currency(-1));
    const struct {
        const char* name;
        QString message;
    } refused[] = {
        {"Gudang X", Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_WAREHOUSE.Text()})},
        {"lama", STR_WAREHOUSE.Text() + QStringLiteral(" ") + Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("Lama")})},
        {"", QStringLiteral("Item inventory part must has warehouse")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        try {
            dm->SetLineWarehouseName(i, QString::fromLatin1(r.name));
            ADD_FAILURE() << "taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), r.message);
        }
    }
    dm->SetLineWarehouseName(i, QStringLiteral("cabang"));
    EXPECT_EQ(dm->Line(i).WarehouseName, QStringLiteral("Cabang"));
    dm->PostLine(i);
    dm->SaveAndCommit();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where WarehouseID = 1 and TxType = 'A'")), Currency(-1));
}

namespace {

// The error a step ends with, "<no error>" when none.
QString ErrorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

// The workstation's remembered adjustment account for the test, put back afterwards.
struct RememberedAccount {
    explicit RememberedAccount(const QString& account) : Before(TAdjustItem::ReadLastAccount())
    {
        TAdjustItem::SaveLastAccount(account);
    }
    ~RememberedAccount() { TAdjustItem::SaveLastAccount(Before); }
    QString Before;
};

const QString AdjustmentNextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 23");

} // namespace

// The commit of a new adjustment is refused twice, by the server and then by its next number's
// row that another clerk holds beyond the moment it waits. Nothing of it is stored, the series
// still proposes its number and the workstation still remembers the account it had; the module
// holds it as new with its lines and the serial numbers the clerk entered, and the save after
// that stores it once with its journal, its item history and its numbers. A stored adjustment
// changed and refused the same way keeps what is stored; saved again, the change is stored once.
TEST_F(AdjustItemTest, AnAdjustmentWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, "
                              "ForceSN) values ('S', 0, 'UNT', '1301', 'Bor', 1, 1)"));
    ExecCommit(QStringLiteral("update USERS set ENTERSERIALNUMBER = 1, CREATESERIALNUMBER = 1 where USERID = 1"));
    SaveQuantity("B", "41");
    CreateCommitRefusal(*Db);
    RememberedAccount remembered(QStringLiteral("6201"));
    const QString stored = SelectText(Q, AdjustmentNextNumber);
    auto dm = NewModule();
    const QString number = dm->EnteredAdjNo;
    ASSERT_EQ(number, stored);
    const int a = dm->AppendLine();
    dm->SetLineItemNo(a, QStringLiteral("A"));
    dm->SetLineNewQty(a, Currency(77));
    dm->PostLine(a);
    const int s = dm->AppendLine();
    dm->SetLineItemNo(s, QStringLiteral("S"));
    dm->SetLineNewQty(s, Currency(2));
    {
        TdmInsertSN numbers(nullptr, Db.get(), 1);
        numbers.AttachDetail(dm->LineSerialNumberData(s));
        for (const char* sn : {"SN-1", "SN-2"})
            ASSERT_TRUE(numbers.AddSerialNumber(QString(), QString::fromLatin1(sn), Currency(1), TDateTime(), true, false, false));
    }
    const auto expectNothingStored = [&] {
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist")), 2);
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(80));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'S'")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory")), 0);
        EXPECT_EQ(SelectText(Q, AdjustmentNextNumber), stored);
        EXPECT_EQ(TAdjustItem::ReadLastAccount(), QStringLiteral("6201"));
    };
    for (const bool numberingHeld : {false, true}) {
        SCOPED_TRACE(numberingHeld ? "numbering held" : "commit refused");
        if (numberingHeld) {
            SecondUser other(Company.Path(),
                             QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 23"));
            EXPECT_EQ(ErrorOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
            other.Commit();
        } else {
            MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(ErrorOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            MarkCommitRefused(*Db, *dm->WorkTransaction(), false);
        }
        expectNothingStored();
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_TRUE(dm->IsModified());
        EXPECT_EQ(dm->EnteredAdjNo, number);
        ASSERT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Line(a).QtyDifference, Currency(-3));
        EXPECT_EQ(dm->Line(s).QtyDifference, Currency(2));
        EXPECT_EQ(dm->LineSerialNumberQuantity(s), Currency(2));
    }
    dm->SaveAndCommit();
    EXPECT_FALSE(dm->IsNewDocument());
    const int id = dm->Header().ItemAdjID;
    EXPECT_EQ(dm->Header().AdjNo, number);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where ItemAdjID = %1 and AdjNo = '%2'").arg(id).arg(number)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(77));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A' and TxType = 'A'")), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'S'")), Currency(2));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory h join ItAdjDet d on d.ItemHistID = h.ItemHistID "
                                   "where d.ItemAdjID = %1 and h.SNSign = 1").arg(id)), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist g join ItemAdj j on j.GLHistID = g.GLHistID "
                                   "where j.ItemAdjID = %1").arg(id)), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
    EXPECT_NE(SelectText(Q, AdjustmentNextNumber), stored);
    EXPECT_EQ(TAdjustItem::ReadLastAccount(), QStringLiteral("5101"));
    dm.reset();

    auto change = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    change->ConnectDatabase();
    change->OpenAdjustment(id);
    ASSERT_EQ(change->LineCount(), 2);
    change->SetLineQtyDifference(0, Currency(-5));
    change->PostLine(0);
    MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(ErrorOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *change->WorkTransaction(), false);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(77));
    EXPECT_EQ(Sum(QStringLiteral("select QtyDifference from ItAdjDet where ItemAdjID = %1 and ItemNo = 'A'").arg(id)),
              Currency(-3));
    EXPECT_FALSE(change->IsNewDocument());
    EXPECT_EQ(change->Line(0).QtyDifference, Currency(-5));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(75));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A' and TxType = 'A'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-5000 + 1000));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
}

// An opening balance's adjustment refused at its commit goes back to new as well, and saved
// again is stored once; it takes no number of the series and leaves the workstation's account.
TEST_F(AdjustItemTest, AnOpeningBalanceRefusedAtItsCommitIsStoredOnceWhenSavedAgain)
{
    CreateCommitRefusal(*Db);
    RememberedAccount remembered(QStringLiteral("6201"));
    auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    dm->ByOpeningBalance = true;
    dm->ConnectDatabase();
    dm->OpenAdjustment(-1);
    dm->SetAdjDate(March5);
    dm->SetAdjAccount(QStringLiteral("5101"));
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("B"));
    dm->SetLineQtyDifference(i, Currency(5));
    dm->PostLine(i);
    MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(ErrorOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *dm->WorkTransaction(), false);
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(40));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(45));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from NextInvoiceNumber where ModuleID = 23")), 0);
    EXPECT_EQ(TAdjustItem::ReadLastAccount(), QStringLiteral("6201"));
}

// Two clerks save new adjustments at the same moment, each on an attachment of its own: the
// second saves while the first, posted, has stored its next number and not yet committed. Each
// is stored once under a number of its own and the series proposes the one after the last. A
// save refused half-way (a line taking more than the stock) leaves the next number as it was.
TEST_F(AdjustItemTest, TwoClerksSavingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    SaveQuantity("B", "41");
    auto otherDb = OpenCompany(Company.Path());
    auto first = NewModule();
    auto second = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, otherDb.get());
    second->ConnectDatabase();
    second->OpenAdjustment(-1);
    second->SetAdjDate(March5);
    second->SetAdjAccount(QStringLiteral("5101"));
    EXPECT_EQ(first->EnteredAdjNo, second->EnteredAdjNo);
    for (TdmAdjustItem* dm : {first.get(), second.get()}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, dm == first.get() ? QStringLiteral("A") : QStringLiteral("B"));
        dm->SetLineQtyDifference(i, Currency(1));
        dm->PostLine(i);
    }
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return ErrorOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString one = first->Header().AdjNo, two = second->Header().AdjNo;
    EXPECT_NE(one, two);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 3);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct AdjNo) from ItemAdj")), 3);
    const QString next = SelectText(Q, AdjustmentNextNumber);
    EXPECT_EQ(next, NextDocumentNumber(std::max(one, two)));

    auto refused = NewModule();
    EXPECT_EQ(refused->EnteredAdjNo, next);
    const int i = refused->AppendLine();
    refused->SetLineItemNo(i, QStringLiteral("B"));
    refused->SetLineQtyDifference(i, Currency(-2));
    refused->PostLine(i);
    // Another clerk takes the stock of B meanwhile: the save is refused when it checks again.
    SaveQuantity("B", "0");
    EXPECT_NE(ErrorOf([&] { refused->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(SelectText(Q, AdjustmentNextNumber), NextDocumentNumber(next));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where AdjNo = '%1'").arg(NextDocumentNumber(next))), 0);
}

// A commit whose failure takes the transaction with it (the connection lost at that moment): what
// was written as it was entered went too. A new adjustment stays new with its lines, written again
// by the next save and stored once; a stored one shows its lines as stored and saves without a
// trace of the lost change.
TEST_F(AdjustItemTest, AnAdjustmentWhoseTransactionIsLostAtTheCommitIsStoredOnceWhenSavedAgain)
{
    const auto lose = [](TdmAdjustItem& dm) {
        dm.OnBeforeCommit = [&dm] {
            dm.OnBeforeCommit = nullptr;
            dm.WorkTransaction()->Rollback();
            throw Exception(QStringLiteral("connection lost"));
        };
    };
    auto dm = NewModule();
    const QString number = dm->EnteredAdjNo;
    for (const char* item : {"A", "B"}) {
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(item));
        dm->SetLineQtyDifference(i, Currency(-2));
        dm->PostLine(i);
    }
    lose(*dm);
    EXPECT_EQ(ErrorOf([&] { dm->SaveAndCommit(); }), QStringLiteral("connection lost"));
    EXPECT_TRUE(dm->IsNewDocument());
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_FALSE(dm->Line(0).Stored);
    EXPECT_EQ(dm->EnteredAdjNo, number);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
    dm->SaveAndCommit();
    const int id = dm->Header().ItemAdjID;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where AdjNo = '%1'").arg(number)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where TxType = 'A'")), Currency(-4));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-4000));
    dm.reset();

    auto change = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
    change->ConnectDatabase();
    change->OpenAdjustment(id);
    change->SetLineQtyDifference(0, Currency(-5));
    change->PostLine(0);
    lose(*change);
    EXPECT_EQ(ErrorOf([&] { change->SaveAndCommit(); }), QStringLiteral("connection lost"));
    EXPECT_FALSE(change->IsNewDocument());
    ASSERT_EQ(change->LineCount(), 2);
    EXPECT_EQ(change->Line(0).QtyDifference, Currency(-2));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where TxType = 'A'")), Currency(-4));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(-4000));
}

// The server refuses the commit of a new adjustment of two lines; the clerk then deletes
// the second line, or changes its quantity, and saves again: the adjustment is stored once with
// what the clerk left, the item whose line went is not moved, and the books balance.
TEST_F(AdjustItemTest, AnAdjustmentRefusedThenChangedIsStoredOnceAsLastEntered)
{
    CreateCommitRefusal(*Db);
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "second line deleted" : "second line changed");
        const Currency a0 = Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A' "));
        const Currency b0 = Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B' "));
        const int adjustments = Count(QStringLiteral("select count(*) from ItemAdj"));
        auto dm = NewModule();
        const QString number = dm->EnteredAdjNo;
        const int a = dm->AppendLine();
        dm->SetLineItemNo(a, QStringLiteral("A"));
        dm->SetLineQtyDifference(a, Currency(-3));
        dm->PostLine(a);
        const int b = dm->AppendLine();
        dm->SetLineItemNo(b, QStringLiteral("B"));
        dm->SetLineQtyDifference(b, Currency(-5));
        dm->PostLine(b);
        MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(ErrorOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        MarkCommitRefused(*Db, *dm->WorkTransaction(), false);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), adjustments);
        if (deleted) {
            dm->DeleteLine(b);
        } else {
            dm->SetLineQtyDifference(b, Currency(-7));
            dm->PostLine(b);
        }
        EXPECT_EQ(ErrorOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const int id = dm->Header().ItemAdjID;
        dm.reset();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), adjustments + 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj where AdjNo = '%1'").arg(number)), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemAdjID = %1").arg(id)), deleted ? 1 : 2);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet d where not exists (select 1 from ItemAdj j where "
                                       "j.ItemAdjID = d.ItemAdjID)")), 0);
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A' ")), a0 - Currency(3));
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B' ")),
                  deleted ? b0 : b0 - Currency(7));
        EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
        EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '1301'")),
                  Sum(QStringLiteral("select coalesce(sum(Quantity * Cost), 0) from ItemHist where TxType = 'A'")));
        EXPECT_EQ(SelectText(Q, AdjustmentNextNumber), NextDocumentNumber(number));
    }
}

// A clerk changes a line of an adjustment he opened before another clerk removed or changed
// that line and committed. His first change reads the adjustment again: a removed line is not
// changed in its stead, a changed one takes his change over what the other stored, and what is
// posted agrees with the lines: the header's total, the journal and the item history.
TEST_F(AdjustItemTest, ALineAnotherClerkChangedMeanwhileIsPostedAsItIsNowStored)
{
    struct Case {
        const char* Name;
        bool Removed;
        int Lines;           // left on the adjustment
        const char* BDifference;
    };
    const Case cases[] = {{"line removed", true, 1, "0"}, {"line changed", false, 2, "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int id = SaveTwoLines();
        auto first = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        int reloaded = 0;
        first->OnReloaded = [&] { ++reloaded; };
        first->ConnectDatabase();
        first->OpenAdjustment(id);
        {
            auto second = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
            second->ConnectDatabase();
            second->OpenAdjustment(id);
            if (c.Removed) {
                second->DeleteLine(1);
            } else {
                second->SetLineQtyDifference(1, Currency(-6));
                second->PostLine(1);
            }
            second->SaveAndCommit();
        }
        if (c.Removed) {
            EXPECT_THROW(first->SetLineQtyDifference(1, Currency(-3)), EAbort);
        } else {
            first->SetLineQtyDifference(1, Currency(-3));
            first->PostLine(1);
        }
        EXPECT_EQ(reloaded, 1);
        EXPECT_EQ(first->LineCount(), c.Lines);
        first->SaveAndCommit();
        first.reset();
        const QString ofDocument = QStringLiteral(" where ItemAdjID = %1").arg(id);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet") + ofDocument), c.Lines);
        EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(QtyDifference), 0) from ItAdjDet where ItemNo = 'B' and ItemAdjID = %1")
                          .arg(id)),
                  Amt(c.BDifference));
        const Currency lines = Sum(QStringLiteral("select sum(ValueDifference) from ItAdjDet") + ofDocument);
        EXPECT_EQ(Sum(QStringLiteral("select TotalValue from ItemAdj") + ofDocument), lines);
        EXPECT_EQ(Sum(QStringLiteral("select sum(g.BaseAmount) from GLHist g inner join ItemAdj j on j.GLHistID = g.GLHistID "
                                     "where g.GLAccount = '1301' and j.ItemAdjID = %1").arg(id)),
                  lines);
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity * Cost) from ItemHist where TxType = 'A' and ItemHistID in (select "
                                     "ItemHistID from ItAdjDet") + ofDocument + QLatin1Char(')')),
                  lines);
        EXPECT_EQ(Sum(QStringLiteral("select count(*) from ItemHist h where TxType = 'A' and not exists (select 1 from ItAdjDet d "
                                     "where d.ItemHistID = h.ItemHistID)")), Currency());
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")),
                  Currency(40) + Sum(QStringLiteral("select sum(QtyDifference) from ItAdjDet where ItemNo = 'B'")));
    }
}

// A line in boxes (12 pieces each) takes stock in pieces: a stored adjustment changed to take
// more than the warehouse holds is refused as a new one is, telling what is left in boxes, and
// the warehouse never goes below zero.
TEST_F(AdjustItemTest, ALineInBoxesTakesNoMoreThanTheWarehouseHolds)
{
    const auto shortage = [](const char* boxes) {
        return QStringLiteral("Available Qty = %1 ]").arg(QLatin1String(boxes));
    };
    const auto stock = [&] { return Sum(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 0)")); };
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    dm->SetLineQtyDifference(i, Currency(-4));
    EXPECT_EQ(dm->Line(i).QtyDifference, Currency(-48));
    try {
        dm->PostLine(i);
        FAIL() << "a new line took 48 of the 40 pieces";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().endsWith(shortage("3.33"))) << e.Message().toStdString();
    }
    dm->SetLineQtyDifference(i, Currency(-1));
    dm->PostLine(i);
    dm->SaveAndCommit();
    const int id = dm->Header().ItemAdjID;
    dm.reset();
    ASSERT_EQ(stock(), Currency(28));
    struct Case {
        int Boxes;
        const char* Refusal;   // nullptr: saved
        int Left;              // pieces left in the warehouse afterwards
    };
    const Case cases[] = {{-4, "3.33", 28}, {-2, nullptr, 16}, {-5, "3.33", 16}, {-3, nullptr, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Boxes);
        auto edit = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        edit->ConnectDatabase();
        edit->OpenAdjustment(id);
        QString error;
        try {
            edit->SetLineQtyDifference(0, Currency(c.Boxes));
            edit->PostLine(0);
            edit->SaveAndCommit();
        } catch (const Exception& e) {
            error = e.Message();
        }
        edit.reset();
        if (c.Refusal)
            EXPECT_TRUE(error.endsWith(shortage(c.Refusal))) << error.toStdString();
        else
            EXPECT_EQ(error, QString());
        EXPECT_EQ(stock(), Currency(c.Left));
    }
}

// An adjustment that brought 10 B in is deleted after another took 45 of the 50 out: taking
// its 10 back would leave the warehouse at -5, so it is refused and nothing is taken back;
// a company that lets stock go below zero deletes it.
TEST_F(AdjustItemTest, DeletingStockTakenOutSinceIsRefused)
{
    const int id = SaveQuantity("B", "50");
    SaveQuantity("B", "5");
    {
        TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
        list.ConnectDatabase();
        try {
            list.DeleteAdjustment(id);
            FAIL() << "the warehouse was left below zero";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("'B'"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("Available Qty = 5 ]"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(5));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist")), 4);

    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    TdmAdjustItems list(nullptr, 1, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteAdjustment(id);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(-5));
}

// A transfer writes no item-history rows: the stock it moves counts in the warehouses all the
// same. The lines of a company as a new installation sets it up take warehouse 0 ('Utama'). Each
// case has an item of its own, 40 of it in the warehouse the transfer takes from, and moves 30
// of it between warehouses 0 and 1 through the transfer module, before the adjustment's line is
// entered or while it is (another clerk's transfer, committed before the save). Taken out of
// warehouse 0 when the stock came to it, what came is there; when the stock left it, only what
// stayed: more is refused with the shortage, at the line or at the save, and leaves no
// adjustment line and no history row.
TEST_F(AdjustItemTest, StockMovedByATransferCountsInBothWarehouses)
{
    ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 where USERID = 1"));
    const struct {
        const char* name;
        int from; // the transfer's warehouses: from 1 to 0 or from 0 to 1
        bool movedBeforeTheLine;
        int taken;
        int refusedWithAvailable; // -1: accepted
        int leftIn0;
        int leftIn1;
    } cases[] = {
        {"came to it, within what came", 1, true, 25, -1, 5, 10},
        {"came to it, all that came", 1, true, 30, -1, 0, 10},
        {"came to it, beyond what came", 1, true, 31, 30, 30, 10},
        {"left it, what stayed", 0, true, 10, -1, 0, 30},
        {"left it, beyond what stayed", 0, true, 11, 10, 10, 30},
        {"left it while the line was entered, what stayed", 0, false, 10, -1, 0, 30},
        {"left it while the line was entered, beyond what stayed", 0, false, 25, 10, 10, 30},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QStringLiteral("T%1").arg(++n);
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values "
                                  "('%1', 0, 'PCS', '1301', 'Pindahan')").arg(item));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (%1, '%2', 40, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, %3, %3, 1)")
                       .arg(-10 - n)
                       .arg(item)
                       .arg(c.from));
        const auto move = [&] {
            TdmStockTrans transfer(nullptr, 1, -1, nullptr, Db.get());
            transfer.ConnectDatabase();
            transfer.SetTransferDate(EncodeDate(2026, 3, 1));
            transfer.SetFromWHID(c.from);
            transfer.SetToWHID(1 - c.from);
            transfer.SetDescription(QStringLiteral("Pindah gudang"));
            const int i = transfer.AppendLine();
            transfer.SetLineItemNo(i, item);
            transfer.SetLineQuantity(i, Currency(30));
            transfer.PostLine(i);
            transfer.SaveAndCommit();
        };
        if (c.movedBeforeTheLine)
            move();
        auto dm = NewModule();
        QString error = ErrorOf([&] {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, item);
            dm->SetLineQtyDifference(i, Currency(-c.taken));
            dm->PostLine(i);
        });
        if (!c.movedBeforeTheLine) {
            ASSERT_EQ(error, QStringLiteral("<no error>"));
            move();
        }
        if (error == QStringLiteral("<no error>"))
            error = ErrorOf([&] { dm->SaveAndCommit(); });
        if (c.refusedWithAvailable < 0) {
            EXPECT_EQ(error, QStringLiteral("<no error>"));
        } else {
            EXPECT_TRUE(error.startsWith(Format(MSG_ONHAND_NOT_ENOUGH.Text(),
                                                {QStringLiteral("'%1'").arg(item), QStringLiteral("'Utama'")})))
                << error.toStdString();
            EXPECT_TRUE(error.endsWith(QStringLiteral("%1 = %2 ]").arg(STR_AVAILABLEQTY.Text()).arg(c.refusedWithAvailable)))
                << error.toStdString();
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(dm->WorkTransaction());
            EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ItemHist where ItemNo = ? and TxType = 'A'"), {item}),
                      Currency());
            q.Close();
        }
        dm.reset();
        const bool stored = c.refusedWithAvailable < 0;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet where ItemNo = '%1'").arg(item)), stored ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = '%1' and TxType = 'A'").arg(item)),
                  stored ? 1 : 0);
        EXPECT_EQ(Sum(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', '%1', 0)").arg(item)),
                  Currency(c.leftIn0));
        EXPECT_EQ(Sum(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', '%1', 1)").arg(item)),
                  Currency(c.leftIn1));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet where ItemNo = '%1'").arg(item)), 1);
    }
}

// The job's cost is spread by shares of four decimals, each worked exactly and rounded once: a
// third of 1,000.01 is 333.3363, not a third rounded to 0.3333 first, nor a share cut to 33 per
// cent. The journal still balances to the cent.
TEST_F(AdjustItemTest, ARollOverSpreadsTheJobsCostByExactShares)
{
    const int id = RollOverDocument({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("33.3333"), QStringLiteral("33.3333"), QStringLiteral("33.3334")}, "1000.01");
    EXPECT_EQ(Sum(QStringLiteral("select sum(Allocated) from ItAdjDet where ItemAdjID = %1").arg(id)), Currency(100));
    {
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        m.SetDescription(QStringLiteral("Hasil produksi"));
        m.SaveAndCommit();
    }
    Tr->Commit();
    Tr->StartTransaction();
    QStringList values;
    ExecSQLValues(Q, QStringLiteral("select ValueDifference from ItAdjDet where ItemAdjID = ? order by Seq"), {id});
    for (; !Q.Eof(); Q.Next())
        values << QString::number(Q.Fields(0).AsCurrency().Raw());
    Q.Close();
    EXPECT_EQ(values, (QStringList{QStringLiteral("3333363"), QStringLiteral("3333363"), QStringLiteral("3333373")}));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Amt("1000.0099"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
    EXPECT_EQ(Sum(QStringLiteral("select TotalValue from ItemAdj where ItemAdjID = %1").arg(id)), Amt("1000.0099"));
}

// A roll-over difference to be posted to the default job-costing account: without one the save is
// refused with the default-account message every job-costing save gives; a suspended one is named;
// a usable one takes the difference.
TEST_F(AdjustItemTest, ARollOverDifferenceNeedsAUsableJobCostingAccount)
{
    struct Case {
        const char* what;
        const char* setup;
        QString error;
        Currency posted;
    };
    const Case cases[] = {
        {"none", nullptr, QStringLiteral("Default Account for Job Costing is not yet defined....\rSee \"Preferences\""),
         Currency()},
        {"suspended", "update GLAccnt set Suspended = 1 where GLAccount = '6201'",
         Format(MSG_ERROR_SUSPENDED.Text(), {STR_ACCOUNTNO.Text() + QStringLiteral(" 6201")}), Currency()},
        {"defined", "update GLAccnt set Suspended = 0 where GLAccount = '6201'", QStringLiteral("<no error>"), Currency(50)},
    };
    const int id = RollOverDocument({QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("40"), QStringLiteral("60")}, "1050");
    ExecCommit(QStringLiteral("update ItemAdj set DiffROToAcc = 1, DiffROAmount = 50 where ItemAdjID = %1").arg(id));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup) {
            ExecCommit(QStringLiteral("update or insert into DefAccnt (Name, GLAccount) values ('ROLLOVER_JC', '6201') "
                                      "matching (Name)"));
            ExecCommit(QString::fromLatin1(c.setup));
        }
        TdmAdjustItem m(nullptr, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenAdjustment(id);
        m.SetDescription(QStringLiteral("Hasil produksi"));
        QString error = QStringLiteral("<no error>");
        try {
            m.SaveAndCommit();
        } catch (const Exception& e) {
            error = e.Message();
            m.WorkTransaction()->Rollback();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '6201'")), c.posted);
    }
    // The lines took the job's 1,000 after the difference, and the journal balances.
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")), Currency(1000));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
    EXPECT_EQ(SelectText(Q, QStringLiteral("select ROAccount from ItemAdj where ItemAdjID = %1").arg(id)), QStringLiteral("6201"));
}

// The current value of the stock is its quantity times the exact cost of one unit: three units
// whose cost is 100 are worth 100, not three times 33.3333.
TEST_F(AdjustItemTest, TheCurrentValueIsTheStockTimesTheExactUnitCost)
{
    ExecCommit(QStringLiteral("update Company set Reserved3 = 'FIFO'"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, CostMethod) "
                              "values ('C', 0, 'PCS', '1301', 'Ring', 'AVERAGE')"));
    // 1 unit at 33.3334 and 2 at 33.3333: 100 for the 3.
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (910, 'C', 1, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 33.3334, 33.3334, 0, 0, 1)"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (911, 'C', 2, 0, 0, 2026, 1, 'P', '2026-01-03', 'Opening', 33.3333, 33.3333, 0, 0, 1)"));
    auto dm = NewModule();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("C"));
    EXPECT_EQ(dm->Line(i).CurrentQty, Currency(3));
    EXPECT_EQ(dm->Line(i).CurrentValue.Raw(), 1000000);
    dm->WorkTransaction()->Rollback();
}

// Under FIFO the cost of a quantity is worked in exact decimals: 1.5 of a layer at 1,114,362.6829
// is 1,671,544.0244 (1,671,544.02435 rounded), and one of two units an adjustment brought in for
// 1,123,567,898.5001 costs 561,783,949.2501 (561,783,949.25005 rounded); floating point lost the
// last digit of both.
TEST_F(AdjustItemTest, FifoCostsAreWorkedInExactDecimals)
{
    ExecCommit(QStringLiteral("update Company set Reserved3 = 'FIFO'"));
    struct Case {
        const char* item;
        const char* type;
        const char* qty;
        const char* cost;  // a purchase row's unit cost; an adjustment row's whole value
        const char* taken;
        qint64 value;      // raw value difference of the line taking it
    };
    const Case cases[] = {
        {"F1", "P", "2", "1114362.6829", "1.5", -16715440244},
        {"F2", "A", "2", "1123567898.5001", "1", -5617839492501},
    };
    int hist = 930;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, CostMethod) "
                                  "values ('%1', 0, 'PCS', '1301', 'Kabel', 'FIFO')").arg(QLatin1String(c.item)));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (%1, '%2', %3, 0, 0, 2026, 1, '%4', '2026-01-02', 'Opening', %5, 0, 0, 0, 1)")
                       .arg(hist++)
                       .arg(QLatin1String(c.item), QLatin1String(c.qty), QLatin1String(c.type), QLatin1String(c.cost)));
        const Currency taken = Amt(c.taken);
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select Cost from Get_ItemCost(?, '2026-03-05', ?, -1)"),
                                 {QString::fromLatin1(c.item), QVariant::fromValue(taken)})
                      .Raw(),
                  -c.value);
        Q.Close();
        auto dm = NewModule();
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(c.item));
        dm->SetLineQtyDifference(i, -taken);
        EXPECT_EQ(dm->Line(i).ValueDifference.Raw(), c.value);
        dm->PostLine(i);
        dm->SaveAndCommit();
        dm.reset();
        EXPECT_EQ(Sum(QStringLiteral("select sum(ValueDifference) from ItAdjDet where ItemNo = '%1'").arg(QLatin1String(c.item)))
                      .Raw(),
                  c.value);
    }
    // The journals balance: every inventory line against the adjustment account.
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1301'")).Raw(),
              -16715440244 - 5617839492501);
}

// Taking stock out (a negative total) books the adjustment account first; two items of one
// inventory account share its line, while lines of two departments keep an adjustment line each.
// Adding stock books the inventory account first.
TEST_F(AdjustItemTest, TheJournalMergesByAccountSplitsByDepartmentAndLetsDebitsLead)
{
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (4, 'GDG', 'Gudang')"));
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (5, 'TKO', 'Toko')"));
    struct Case {
        const char* name;
        int sign;
        const char* first;
    } cases[] = {{"stock taken out", -1, "5101"}, {"stock added", 1, "1301"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = NewModule();
        const struct {
            const char* item;
            int dept;
        } lines[] = {{"A", 4}, {"B", 5}, {"A", 4}};
        for (const auto& l : lines) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, QString::fromLatin1(l.item));
            dm->SetLineQtyDifference(i, Currency(c.sign));
            if (c.sign > 0)
                dm->SetLineValueDifference(i, Currency(1000));
            dm->SetLineDeptID(i, l.dept);
            dm->PostLine(i);
        }
        dm->SaveAndCommit();
        const int journal = Count(QStringLiteral("select GLHistID from ItemAdj where ItemAdjID = %1").arg(dm->Header().ItemAdjID));
        dm.reset();
        const QString of = QStringLiteral(" from GLHist where GLHistID = %1").arg(journal);
        EXPECT_EQ(SelectText(Q, QStringLiteral("select first 1 GLAccount") + of + QStringLiteral(" order by Seq")),
                  QString::fromLatin1(c.first));
        EXPECT_EQ(Count(QStringLiteral("select count(*)") + of + QStringLiteral(" and GLAccount = '1301'")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*)") + of + QStringLiteral(" and GLAccount = '5101'")), 2);
        EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount)") + of + QStringLiteral(" and GLAccount = '5101' and DeptID = 4")),
                  Currency(-2000 * c.sign));
        EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount)") + of + QStringLiteral(" and GLAccount = '1301'")),
                  Currency(3000 * c.sign));
    }
}

// A remembered account holding a quote is no account: it is erased and read as empty.
TEST(AdjustItemLine, ARememberedAccountWithAQuoteIsErased)
{
    const QString before = TAdjustItem::ReadLastAccount();
    TAdjustItem::SaveLastAccount(QStringLiteral("51'01"));
    EXPECT_EQ(TAdjustItem::ReadLastAccount(), QString());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\InvAdj"), true));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Account")));
    TAdjustItem::SaveLastAccount(before);
}

// The account the workstation last used is proposed for a new adjustment only while the account
// list offers it: not once it has become an item's inventory account.
TEST_F(AdjustItemTest, TheRememberedAccountIsProposedOnlyWhileTheListOffersIt)
{
    const QString before = TAdjustItem::ReadLastAccount();
    TAdjustItem::SaveLastAccount(QStringLiteral("6201"));
    {
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(-1);
        EXPECT_EQ(dm->Header().AdjAccount, QStringLiteral("6201"));
    }
    ExecCommit(QStringLiteral("update Item set InventoryGLAccnt = '6201' where ItemNo = 'B'"));
    {
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(-1);
        EXPECT_EQ(dm->Header().AdjAccount, QString());
    }
    TAdjustItem::SaveLastAccount(before);
}

// A number holding a quote is refused at the save, the number box named; nothing is stored.
TEST_F(AdjustItemTest, ANumberWithAQuoteIsRefusedAtTheSave)
{
    auto dm = NewModule();
    QString focused;
    dm->OnFocusColumn = [&focused](const QString& column) { focused = column; };
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineQtyDifference(i, Currency(-1));
    dm->PostLine(i);
    dm->EnteredAdjNo = QStringLiteral("ADJ'1");
    try {
        dm->SaveAndCommit();
        ADD_FAILURE() << "saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(SValidateField.Text(), {Str_Number.Text(), RejectedChars()}));
    }
    EXPECT_EQ(focused, QStringLiteral("ADJNO"));
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
}

// An item whose stock is booked to an account kept in a foreign currency is refused on a line,
// by its number; nothing of the line stays.
TEST_F(AdjustItemTest, AnItemBookedInAForeignCurrencyIsRefusedOnALine)
{
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (1, 'IDR', 1)"));
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (2, 'USD', 15000)"));
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 1"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1401', 'Stok USD', 10, 2)"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('U', 0, 'PCS', '1401')"));
    auto dm = NewModule();
    QString focused;
    dm->OnFocusColumn = [&focused](const QString& column) { focused = column; };
    const int i = dm->AppendLine();
    try {
        dm->SetLineItemNo(i, QStringLiteral("U"));
        ADD_FAILURE() << "taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_ITEMACCOUNTINCORRECT.Text(), {STR_INVACC.Text(), QStringLiteral("U"),
                                                                        QStringLiteral("Default")}));
    }
    EXPECT_EQ(focused, QStringLiteral("ITEMNO"));
    EXPECT_EQ(dm->Line(i).ItemNo, QString());
    dm->SetLineItemNo(i, QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).ItemNo, QStringLiteral("A"));
}

// A clerk whose window tells him of rereads changes a stored adjustment another clerk changed
// meanwhile: he is told once, and his change is made to the adjustment as it is now stored.
TEST_F(AdjustItemTest, AClerkToldOfRereadsIsToldOnceThatTheAdjustmentWasReadAgain)
{
    const int id = SaveQuantity("A", "70");
    testsupport::ScriptedDialogs dialogs;
    TdmAdjustItem mine(nullptr, 1, nullptr, Db.get());
    mine.InformRefreshToUser = true;
    mine.ConnectDatabase();
    mine.OpenAdjustment(id);
    {
        TdmAdjustItem theirs(nullptr, 1, nullptr, Db.get());
        theirs.ConnectDatabase();
        theirs.OpenAdjustment(id);
        theirs.SetDescription(QStringLiteral("theirs"));
        theirs.SaveAndCommit();
    }
    dialogs.Answer(mrOk);
    mine.SetAdjAccount(QStringLiteral("6201"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(mine.Header().Description, QStringLiteral("theirs"));
    mine.SetDescription(QStringLiteral("mine"));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    mine.SaveAndCommit();
    EXPECT_EQ(SelectText(Q, QStringLiteral("select AdjAccount || '/' || Description from ItemAdj where ItemAdjID = %1").arg(id)),
              QStringLiteral("6201/mine"));
}

// A company keeping departments is asked about a line that names none: "no" keeps the line open
// at its department with nothing stored, "yes" posts it; a line naming one is not asked about.
// Each committed save is announced by the saved sound.
TEST_F(AdjustItemTest, ALineWithoutADepartmentIsAskedAboutAndTheSaveSounds)
{
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (4, 'GDG', 'Gudang')"));
    ScopedDepartmentWarning warning;
    auto dm = NewModule();
    dm->OnMessageConfirmWithCheckBox = warning.Confirm();
    dm->OnSetFocusComponent = warning.Focus();
    QStringList focused;
    dm->OnFocusColumn = [&focused](const QString& column) { focused << column; };
    int sounds = 0;
    dm->OnPlaySound = [&sounds](QObject*) { ++sounds; };
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("A"));
    dm->SetLineQtyDifference(i, Currency(-1));
    warning.Answer = 7;
    EXPECT_THROW(dm->PostLine(i), EAbort);
    EXPECT_EQ(warning.Asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("DBGrid1")});
    EXPECT_EQ(focused, QStringList{QStringLiteral("DEPTNO")});
    EXPECT_FALSE(dm->Line(i).Stored);
    warning.Answer = 6;
    dm->PostLine(i);
    EXPECT_TRUE(dm->Line(i).Stored);
    const int j = dm->AppendLine();
    dm->SetLineItemNo(j, QStringLiteral("B"));
    dm->SetLineQtyDifference(j, Currency(-1));
    dm->SetLineDeptID(j, 4);
    dm->PostLine(j);
    EXPECT_EQ(warning.Asked.size(), 2);
    EXPECT_EQ(sounds, 0);
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 2);
}

// The open adjustment follows another user's work through the database events: a save of the
// document marks it, a change of an item of its lines (or a renumbered item) marks the lines.
// Marked lines are read again at the clerk's next change, which is told with the items' notice
// and dropped; items changed while the document is being changed stop its save with nothing
// stored. The row lock and the reread at the first change stay as they were.
TEST_F(AdjustItemTest, AnotherUsersWorkOnTheDocumentOrItsItemsIsFollowedByTheirEvents)
{
    const int id = SaveTwoLines();
    testsupport::ScriptedDialogs dialogs;
    const QString itemsNotice = Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()});
    const auto committedQty = [&] {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        return SelectInteger(s.Q, QStringLiteral("select cast(sum(QtyDifference) as integer) from ItAdjDet where ItemAdjID = ?"),
                             {id});
    };
    {
        TdmAdjustItem mine(nullptr, 1, nullptr, Db.get());
        mine.InformRefreshToUser = true;
        mine.ConnectDatabase();
        mine.OpenAdjustment(id);
        ASSERT_TRUE(ListenerReady(mine));
        for (const QString& name : {QStringLiteral("ITEM_ADJUSTMENT%1").arg(id), QStringLiteral("ITEMA"), QStringLiteral("ITEMB")})
            EXPECT_TRUE(mine.Events()->Events().contains(name)) << name.toStdString();

        // Another user saves the document: the header is marked; the next change reads it again
        // and tells the clerk.
        ExecOnFile(Company.Path(),
                   QStringLiteral("update ItemAdj set Description = 'dari kasir lain' where ItemAdjID = %1").arg(id));
        ASSERT_TRUE(WaitFor([&] { return mine.HeaderChangedByOther(); }));
        EXPECT_FALSE(mine.LinesChangedByOther());
        dialogs.Answer(mrOk);
        mine.SetAdjAccount(QStringLiteral("6201"));
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
        EXPECT_EQ(mine.Header().Description, QStringLiteral("dari kasir lain"));
        mine.SaveAndCommit();

        // Another user renames item A: the lines are marked, nothing moves yet.
        ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut baja' where ItemNo = 'A'"));
        ASSERT_TRUE(WaitFor([&] { return mine.LinesChangedByOther(); }));
        EXPECT_EQ(mine.Line(0).ItemDescription, QStringLiteral("Baut"));
        // The clerk's next change of a line: told with the items' notice, shown again, dropped.
        dialogs.Answer(mrOk);
        EXPECT_THROW(mine.SetLineQtyDifference(0, Currency(-3)), EAbort);
        ASSERT_EQ(dialogs.Messages().size(), 2);
        EXPECT_EQ(dialogs.Messages()[1], itemsNotice);
        EXPECT_EQ(mine.Line(0).ItemDescription, QStringLiteral("Baut baja"));
        EXPECT_EQ(mine.Line(0).QtyDifference, Currency(-2));
        EXPECT_FALSE(mine.LinesChangedByOther());

        // Changed now, the document is the clerk's; item B changed meanwhile stops the save.
        mine.SetLineQtyDifference(0, Currency(-3));
        mine.PostLine(0);
        ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur baja' where ItemNo = 'B'"));
        ASSERT_TRUE(WaitFor([&] { return mine.LinesChangedByOther(); }));
        try {
            mine.SaveAndCommit();
            ADD_FAILURE() << "saved over another user's change of an item of its lines";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}));
        }
        EXPECT_EQ(dialogs.Messages().size(), 2);
    }
    EXPECT_EQ(committedQty(), -4);

    // A renumbered item marks the lines too.
    TdmAdjustItem again(nullptr, 1, nullptr, Db.get());
    again.ConnectDatabase();
    again.OpenAdjustment(id);
    ASSERT_TRUE(ListenerReady(again));
    ExecOnFile(Company.Path(), QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'ITEMNOCHANGE'; END"));
    EXPECT_TRUE(WaitFor([&] { return again.LinesChangedByOther(); }));
    EXPECT_FALSE(again.HeaderChangedByOther());
}

// The database holds an adjustment to an account, and its lines to items, departments and
// projects that exist: another user deleting one meanwhile is named at the save, whether the
// deletion is still open (its row is held) or committed (the row is gone), and nothing is stored.
TEST_F(AdjustItemTest, AnAccountItemDepartmentOrProjectDeletedMeanwhileIsNamed)
{
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5102', 'Selisih lain', 18)"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values "
                              "('C', 0, 'PCS', '1301', 'Ring')"));
    ExecCommit(QStringLiteral("insert into Department (DeptID, DeptNo, DeptName) values (7, 'D7', 'Gudang')"));
    ExecCommit(QStringLiteral("insert into Project (ProjectID, ProjectNo, ProjectName) values (8, 'P8', 'Gedung')"));
    struct TCase {
        const char* Delete;
        bool Commit;
        const char* Refusal;
    };
    const TCase cases[] = {
        {"delete from GLAccnt where GLAccount = '5102'", false, "Account 5102 is being edited by another user"},
        {"delete from Item where ItemNo = 'C'", false, "Item C is being edited by another user"},
        {"delete from Department where DeptID = 7", false, "Department D7 is being edited by another user"},
        {"delete from Project where ProjectID = 8", false, "Project P8 is being edited by another user"},
        {"delete from Item where ItemNo = 'C'", true, "Item C not found"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Delete);
        ExecCommit(QStringLiteral("update or insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5102', "
                                  "'Selisih lain', 18) matching (GLAccount)"));
        ExecCommit(QStringLiteral("update or insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) "
                                  "values ('C', 0, 'PCS', '1301', 'Ring') matching (ItemNo)"));
        auto dm = NewModule();
        // The account is chosen once the document is stored, the line before its post.
        const bool account = QByteArray(c.Delete).contains("GLAccnt");
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("C"));
        dm->SetLineNewQty(i, Currency(5));
        dm->SetLineDeptNo(i, QStringLiteral("D7"));
        dm->SetLineProjectNo(i, QStringLiteral("P8"));
        QString refused;
        {
            SecondUser other(Company.Path(), QString::fromLatin1(c.Delete));
            if (c.Commit)
                other.Commit();
            try {
                if (account) {
                    dm->SetAdjAccount(QStringLiteral("5102"));
                    dm->SaveAdjustment();
                }
                dm->PostLine(i);
                dm->SaveAdjustment();
            } catch (const std::exception& e) {
                refused = QString::fromUtf8(e.what());
            }
        }
        EXPECT_EQ(refused, QString::fromLatin1(c.Refusal));
        dm.reset();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
    }
}
