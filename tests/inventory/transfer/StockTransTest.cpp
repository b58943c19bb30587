// Item transfers against a real company: the line and header rules, the stock of both
// warehouses as the stock procedure reads it and the balance rows a save leaves, a save failing
// half-way, a commit the database refuses or that takes the transaction with it, two clerks
// moving the same stock or the same serial number or numbering at the same moment, deletion, the
// serial-number import file with hostile input, and a random run of transfers, edits and
// deletions by two attachments checked against plain sums over the item history.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "inventory/SerialNumberImport.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockText.h"
#include "inventory/StockTransDM.h"
#include "inventory/WarehouseDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <thread>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

const char* const Seed[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', "
    "'0000000000000', 'AVERAGE', 2000, 1)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
    "insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2, InventoryGLAccnt, ItemDescription, UnitPrice) values "
    "('A', 0, 'PCS', 'BOX', 12, '1301', 'Baut', 100)",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', '1301', 'Mur')",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN) values "
    "('S', 0, 'PCS', '1301', 'Mesin', 1, 1)",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt) values ('SVC', 2, '1301')",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt, Suspended) values ('OLD', 0, '1301', 1)",
    "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Cabang')",
    "insert into WareHs (WarehouseID, Name) values (2, 'Gudang Timur')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'B', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'S', 3, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-1, 'SN-1', 1, 'S')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-2, 'SN-2', 1, 'S')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-3, 'SN-3', 1, 'S')",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -1, 1, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -2, 1, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -3, 1, 1)",
    "update USERS set ITEMTRANSFERC = 1, ITEMTRANSFERE = 1, ITEMTRANSFERD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 "
    "where USERID = 1",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('3900', 'Ekuitas saldo awal', 16)",
    "insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3900')",
};

const TDateTime March5 = EncodeDate(2026, 3, 5);

class StockTransTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddUser(1, QStringLiteral("CLERK"), 2);
        for (const char* s : Seed)
            ExecCommit(QString::fromLatin1(s));
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        Q.Close();
        CompanyTest::TearDown();
    }

    std::unique_ptr<TdmStockTrans> NewTransfer(int from = 0, int to = 1, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->SetTransferDate(March5);
        dm->SetFromWHID(from);
        dm->SetToWHID(to);
        dm->SetDescription(QStringLiteral("Pindah gudang"));
        return dm;
    }
    static int AddLine(TdmStockTrans& dm, const char* item, int qty, const char* unit = nullptr)
    {
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        if (unit)
            dm.SetLineUnit(i, QString::fromLatin1(unit));
        dm.SetLineQuantity(i, Currency(qty));
        dm.PostLine(i);
        return i;
    }
    // A line of one serial-numbered S carrying the given number; posted unless told otherwise.
    static int AddSerialLine(TdmStockTrans& dm, const char* serialNumber, bool post = true)
    {
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QStringLiteral("S"));
        dm.SetLineQuantity(i, Currency(1));
        dm.AddLineSerialNumber(i, QString::fromLatin1(serialNumber));
        if (post)
            dm.PostLine(i);
        return i;
    }
    Currency Sum(const QString& sql)
    {
        Tr->Commit();
        Tr->StartTransaction();
        return SelectCurrency(Q, sql);
    }
    int Count(const QString& sql) { return int(Sum(sql).ToDouble()); }
    // Each warehouse's stock of the items is its item history plus the transfers in minus the
    // transfers out, and not below zero; the balance rows of the transfers net to nothing; the
    // transfers on file are the ones expected.
    ::testing::AssertionResult StockMatchesHistory(std::initializer_list<const char*> items, int transfers)
    {
        for (const char* item : items)
            for (int wh = 0; wh < 3; ++wh) {
                const QString no = QLatin1String(item);
                const Currency history = Sum(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' "
                                                            "and WarehouseID = %2").arg(no).arg(wh));
                const Currency in = Sum(QStringLiteral("select coalesce(sum(d.Quantity * d.UnitRatio), 0) from WTranDet d join "
                                                       "WTran w on w.TransferID = d.TransferID where d.ItemNo = '%1' and "
                                                       "w.ToWHID = %2").arg(no).arg(wh));
                const Currency out = Sum(QStringLiteral("select coalesce(sum(d.Quantity * d.UnitRatio), 0) from WTranDet d join "
                                                        "WTran w on w.TransferID = d.TransferID where d.ItemNo = '%1' and "
                                                        "w.FromWHID = %2").arg(no).arg(wh));
                const Currency stock = Stock(item, wh);
                if (stock != history + in - out || stock.Raw() < 0)
                    return ::testing::AssertionFailure() << item << " in warehouse " << wh << ": stock " << stock.ToString().toStdString()
                                                         << ", history " << history.ToString().toStdString() << " + in "
                                                         << in.ToString().toStdString() << " - out " << out.ToString().toStdString();
            }
        const Currency net = Sum(QStringLiteral("select coalesce(sum(Qty - OldQty), 0) from ItemHist_Update where TxType = ''"));
        if (net != Currency())
            return ::testing::AssertionFailure() << "the transfers' balance rows net to " << net.ToString().toStdString();
        const int onFile = Count(QStringLiteral("select count(*) from WTran"));
        if (onFile != transfers)
            return ::testing::AssertionFailure() << onFile << " transfers on file, " << transfers << " expected";
        return ::testing::AssertionSuccess();
    }
    Currency Stock(const char* item, int wh)
    {
        return Sum(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', '%1', %2)").arg(QLatin1String(item)).arg(wh));
    }
    static QString Error(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }

    TIBSQL Q;
};

} // namespace

// What the module's own transaction sees.
static Currency InModule(TdmStockTrans& dm, TIBDatabase* db, const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(dm.WorkTransaction());
    return SelectCurrency(q, sql);
}

TEST_F(StockTransTest, ASavedTransferMovesTheBaseQuantitiesAndLeavesItsBalanceRows)
{
    auto dm = NewTransfer();
    const int id = dm->Header().TransferID;
    const QString proposed = dm->TransferNoText();
    EXPECT_FALSE(proposed.isEmpty());
    AddLine(*dm, "A", 2, "BOX");
    AddLine(*dm, "B", 5);
    // The first line wrote the header with its placeholder number, in the transfer's transaction only.
    EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from WTran where TransferNo = '$#%1'").arg(id)), Currency(1));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
    EXPECT_EQ(dm->Line(0).UnitRatio, Currency(12));
    EXPECT_EQ(dm->Line(0).UnitPrice, Currency(1200));
    const int before = Count(QStringLiteral("select count(*) from ItemHist_Update"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where TransferNo = '%1'").arg(proposed)), 1);
    EXPECT_EQ(Stock("A", 0), Currency(16));
    EXPECT_EQ(Stock("A", 1), Currency(24));
    EXPECT_EQ(Stock("B", 0), Currency(35));
    EXPECT_EQ(Stock("B", 1), Currency(5));
    // One row out of the source and one into the destination per line; item totals unchanged.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist_Update")) - before, 4);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Qty) from ItemHist_Update where ItemNo = 'A' and WarehouseID = 0 and TxType = ''")),
              Currency(-24));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Qty) from ItemHist_Update where ItemNo = 'A' and WarehouseID = 1 and TxType = ''")),
              Currency(24));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Qty - OldQty) from ItemHist_Update where TxType = ''")), Currency());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TransHistory where TransactionID = (select TransactionID from WTran)")), 1);
}

TEST_F(StockTransTest, EditingALineFromFiveToThreeBoxesWritesTheChangeOnBothSides)
{
    auto dm = NewTransfer();
    AddLine(*dm, "A", 3, "BOX"); // 36 of the 40 in warehouse 0
    dm->SaveAndCommit();
    const int id = dm->Header().TransferID;
    dm.reset();
    ExecCommit(QStringLiteral("delete from ItemHist_Update"));
    ExecCommit(QStringLiteral("update WTranDet set Quantity = 5 where TransferID = %1").arg(id)); // a stored 5 boxes
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (910, 'A', 24, 0, 0, 2026, 1, 'P', '2026-01-02', 'More', 1000, 1000, 0, 0, 1)"));
    auto edit = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
    edit->ConnectDatabase();
    edit->SetLineQuantity(0, Currency(3));
    edit->PostLine(0);
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Sum(QStringLiteral("select Qty from ItemHist_Update where WarehouseID = 0 and TxType = ''")), Currency(-36));
    EXPECT_EQ(Sum(QStringLiteral("select OldQty from ItemHist_Update where WarehouseID = 0 and TxType = ''")), Currency(-60));
    EXPECT_EQ(Sum(QStringLiteral("select Qty from ItemHist_Update where WarehouseID = 1 and TxType = ''")), Currency(36));
    EXPECT_EQ(Sum(QStringLiteral("select OldQty from ItemHist_Update where WarehouseID = 1 and TxType = ''")), Currency(60));
    EXPECT_EQ(Stock("A", 0), Currency(28));
    EXPECT_EQ(Stock("A", 1), Currency(36));
}

TEST_F(StockTransTest, HeaderAndLineRulesRefuseWithTheirMessages)
{
    const QString item = STR_ITEM.Text();
    struct Case {
        const char* name;
        std::function<void(TdmStockTrans&)> act;
        QString message;
    };
    const Case cases[] = {
        {"same warehouse", [](TdmStockTrans& d) { d.SetToWHID(0); }, StockText::SAME_WAREHOUSE.Text()},
        {"same warehouse, source second", [](TdmStockTrans& d) { d.SetFromWHID(1); }, StockText::SAME_WAREHOUSE.Text()},
        {"no line", [](TdmStockTrans& d) { d.SaveTransfer(); }, Format(MSG_ERROR_EMPTY.Text(), {item})},
        {"only an empty line", [](TdmStockTrans& d) { d.AppendLine(); d.SaveTransfer(); }, Format(MSG_ERROR_EMPTY.Text(), {item})},
        {"unknown item", [](TdmStockTrans& d) { d.SetLineItemNo(d.AppendLine(), QStringLiteral("ZZ")); },
         Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {item + QStringLiteral(" 'ZZ'")})},
        {"suspended item", [](TdmStockTrans& d) { d.SetLineItemNo(d.AppendLine(), QStringLiteral("OLD")); },
         Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {item + QStringLiteral(" 'OLD'")})},
        {"service", [](TdmStockTrans& d) { d.SetLineItemNo(d.AppendLine(), QStringLiteral("SVC")); }, MSG_ERR_NOT_INV_PART.Text()},
        {"unit of no item", [](TdmStockTrans& d) { const int i = d.AppendLine(); d.SetLineItemNo(i, QStringLiteral("A")); d.SetLineUnit(i, QStringLiteral("KG")); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QStringLiteral(" KG")})},
        {"zero quantity", [](TdmStockTrans& d) { const int i = d.AppendLine(); d.SetLineItemNo(i, QStringLiteral("A")); d.PostLine(i); },
         MSG_GROUP_ZERO_QTY.Text()},
        {"negative quantity", [](TdmStockTrans& d) { const int i = d.AppendLine(); d.SetLineItemNo(i, QStringLiteral("A")); d.SetLineQuantity(i, Currency(-1)); d.PostLine(i); },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {STR_QUANTITY.Text()})},
        {"empty number", [](TdmStockTrans& d) { d.SetTransferNo(QString()); AddLine(d, "B", 1); d.SaveTransfer(); }, StockText::TRANSFER_NO_EMPTY.Text()},
        {"quote in the number", [](TdmStockTrans& d) { d.SetTransferNo(QStringLiteral("T'9")); },
         Format(SValidateField.Text(), {Str_Number.Text(), QStringLiteral("'")})},
        {"line without item", [](TdmStockTrans& d) { d.PostLine(d.AppendLine()); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {item + QStringLiteral(" No")})},
        {"warehouse not found", [](TdmStockTrans& d) { d.CheckWH = true; d.SetToWHID(9); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()})},
    };
    for (const Case& c : cases) {
        auto dm = NewTransfer();
        EXPECT_EQ(Error([&] { c.act(*dm); }), c.message) << c.name;
    }
    auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, Db.get());
    dm->ConnectDatabase();
    EXPECT_EQ(Error([&] { dm->AppendLine(); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {S_TRANSFERFR.Text() + QStringLiteral(", ") + S_TRANSFERTO.Text()}));
    // An empty unit is taken with ratio 1.
    auto ok = NewTransfer();
    const int i = ok->AppendLine();
    ok->SetLineItemNo(i, QStringLiteral("A"));
    ok->SetLineUnit(i, QString());
    EXPECT_EQ(ok->Line(i).UnitRatio, Currency(1));
}

TEST_F(StockTransTest, AShortageIsRefusedOrAskedAsTheCompanyWants)
{
    auto dm = NewTransfer();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("B"));
    dm->SetLineQuantity(i, Currency(41));
    const QString message = Error([&] { dm->PostLine(i); });
    EXPECT_TRUE(message.contains(QStringLiteral("'B'"))) << qPrintable(message);
    EXPECT_FALSE(dm->Line(i).Stored);
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 0);

    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    for (bool answer : {false, true}) {
        auto asked = NewTransfer();
        QString question;
        asked->OnConfirmQty = [&](const QString& q) {
            question = q;
            return answer;
        };
        const int j = asked->AppendLine();
        asked->SetLineItemNo(j, QStringLiteral("B"));
        asked->SetLineQuantity(j, Currency(45));
        if (!answer) {
            EXPECT_THROW(asked->PostLine(j), EAbort);
            EXPECT_FALSE(asked->Line(j).Stored);
            continue;
        }
        asked->PostLine(j);
        EXPECT_TRUE(question.contains(MSG_DO_YOU_WANT_CONT.Text())) << qPrintable(question);
        EXPECT_TRUE(question.contains(QStringLiteral("'Utama'"))) << qPrintable(question);
        // Saving does not ask again for the shortage already confirmed.
        question.clear();
        asked->SaveAndCommit();
        EXPECT_TRUE(question.isEmpty());
    }
    EXPECT_EQ(Stock("B", 0), Currency(-5));
}

// A save that fails after its header was written leaves nothing of itself: not the number, not
// the balance rows, not the transaction history; the clerk may correct and save again.
TEST_F(StockTransTest, ASaveFailingHalfWayLeavesNothingAndASecondTrySavesOnce)
{
    auto dm = NewTransfer();
    AddLine(*dm, "B", 30);
    const int rows = Count(QStringLiteral("select count(*) from ItemHist_Update where TxType = ''"));
    const int history = Count(QStringLiteral("select count(*) from TransHistory"));
    {
        // Another clerk's document of B is being saved and not committed.
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur M8' where ItemNo = 'B'"));
        EXPECT_EQ(Error([&] { dm->SaveTransfer(); }), FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("B")));
        EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from ItemHist_Update where TxType = ''")), Currency(rows));
        EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from TransHistory")), Currency(history));
        EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from WTran where TransferNo starting with '$#'")),
                  Currency(1));
        clerk.Commit();
    }
    // Meanwhile 20 of B left warehouse 0: the re-check finds the shortage, and again nothing stays.
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (911, 'B', -20, 0, 0, 2026, 1, 'A', '2026-01-03', 'Out', 1000, 1000, 0, 0, 2)"));
    EXPECT_TRUE(Error([&] { dm->SaveTransfer(); }).contains(QStringLiteral("'B'")));
    EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from TransHistory")), Currency(history));
    dm->SetLineQuantity(0, Currency(20));
    dm->PostLine(0);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TransHistory")), history + 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist_Update where TxType = ''")), rows + 2);
    EXPECT_EQ(Stock("B", 0), Currency());
    EXPECT_EQ(Stock("B", 1), Currency(20));
}

// Two clerks on two attachments moving the last stock of one item: the second waits for the
// first and then finds the stock gone.
TEST_F(StockTransTest, TwoClerksCannotBothMoveTheLastStock)
{
    auto other = OpenCompany(Company.Path());
    auto first = NewTransfer();
    auto second = NewTransfer(0, 2, other.get());
    AddLine(*first, "B", 30);
    AddLine(*second, "B", 30);
    ASSERT_TRUE(first->SaveTransfer()); // posted, not committed
    EXPECT_EQ(Error([&] { second->SaveTransfer(); }), FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("B")));
    first->WorkTransaction()->Commit();
    EXPECT_TRUE(Error([&] { second->SaveTransfer(); }).contains(QStringLiteral("'B'")));
    second.reset();
    first.reset();
    EXPECT_EQ(Stock("B", 0), Currency(10));
    EXPECT_EQ(Stock("B", 1), Currency(30));
    EXPECT_EQ(Stock("B", 2), Currency());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 1);
}

TEST_F(StockTransTest, DeletingATransferWhoseStockMovedOnIsRefusedAndOtherwiseGivesItBack)
{
    auto dm = NewTransfer();
    AddLine(*dm, "B", 30);
    dm->SaveAndCommit();
    const int first = dm->Header().TransferID;
    dm.reset();
    auto onward = NewTransfer(1, 2);
    AddLine(*onward, "B", 25);
    onward->SaveAndCommit();
    const int second = onward->Header().TransferID;
    onward.reset();
    TdmStockTranses list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_TRUE(Error([&] { list.DeleteTransfer(first); }).contains(QStringLiteral("'B'")));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 2);
    EXPECT_EQ(Stock("B", 1), Currency(5));
    list.DeleteTransfer(second);
    list.DeleteTransfer(first);
    EXPECT_EQ(list.Rows().size(), 0u);
    EXPECT_EQ(Stock("B", 0), Currency(40));
    EXPECT_EQ(Stock("B", 1), Currency());
    EXPECT_EQ(Stock("B", 2), Currency());
    EXPECT_EQ(Sum(QStringLiteral("select sum(Qty - OldQty) from ItemHist_Update where TxType = ''")), Currency());
}

// A transfer another clerk is changing (posted, not committed) cannot be deleted meanwhile; once
// the change is committed the deletion gives back what the changed transfer moved.
TEST_F(StockTransTest, ATransferBeingChangedByAnotherClerkIsNotDeletedUnderIt)
{
    auto dm = NewTransfer();
    AddLine(*dm, "B", 30);
    dm->SaveAndCommit();
    const int id = dm->Header().TransferID;
    dm->OpenTransfer(id);
    dm->SetLineQuantity(0, Currency(20));
    dm->PostLine(0);
    ASSERT_TRUE(dm->SaveTransfer()); // posted, not committed
    auto other = OpenCompany(Company.Path());
    TdmStockTranses list(nullptr, 1, nullptr, other.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    const QString refused = Error([&] { list.DeleteTransfer(id); });
    EXPECT_EQ(refused, MSG_CANNOT_LOCKED.Text());
    dm->WorkTransaction()->Commit();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 1);
    EXPECT_EQ(Stock("B", 0), Currency(20));
    EXPECT_EQ(Stock("B", 1), Currency(20));
    TdmStockTranses again(nullptr, 1, nullptr, Db.get());
    again.FilterByDate = false;
    again.ConnectDatabase();
    again.DeleteTransfer(id);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 0);
    EXPECT_EQ(Stock("B", 0), Currency(40));
    EXPECT_EQ(Stock("B", 1), Currency());
}

TEST_F(StockTransTest, ASerialNumberIsMovedOnceAndNeverByTwoClerksAtOnce)
{
    auto dm = NewTransfer();
    const int i = AddSerialLine(*dm, "SN-1", false);
    EXPECT_EQ(Error([&] { dm->AddLineSerialNumber(i, QStringLiteral("SN-1")); }),
              Format(StockText::SN_ALREADY_ON_LINE.Text(), {QStringLiteral("\"SN-1\"")}));
    EXPECT_EQ(Error([&] { dm->AddLineSerialNumber(i, QStringLiteral("SN-9")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text() + QStringLiteral(" \"SN-9\"")}));
    dm->PostLine(i);
    ASSERT_TRUE(dm->SaveTransfer()); // posted, not committed

    // A second clerk on another attachment cannot take SN-1 while the first holds it.
    auto other = OpenCompany(Company.Path());
    auto second = NewTransfer(0, 2, other.get());
    const int j = second->AppendLine();
    second->SetLineItemNo(j, QStringLiteral("S"));
    second->SetLineQuantity(j, Currency(1));
    EXPECT_EQ(Error([&] { second->AddLineSerialNumber(j, QStringLiteral("SN-1")); }),
              FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1")));
    dm->WorkTransaction()->Commit();
    // Committed: SN-1 is in warehouse 1 now, not in 0.
    EXPECT_EQ(Error([&] { second->AddLineSerialNumber(j, QStringLiteral("SN-1")); }),
              Format(StockText::SN_NO_STOCK.Text(), {QStringLiteral("\"SN-1\"")}));
    second->AddLineSerialNumber(j, QStringLiteral("SN-2"));
    second->PostLine(j);
    second->SaveAndCommit();
    second.reset();
    dm.reset();
    // Moving it back from warehouse 1 is allowed once.
    auto back = NewTransfer(1, 0);
    AddSerialLine(*back, "SN-1");
    back->SaveAndCommit();
    back.reset();
    EXPECT_EQ(Stock("S", 0), Currency(2));
    EXPECT_EQ(Stock("S", 1), Currency());
    EXPECT_EQ(Stock("S", 2), Currency(1));
    // A forced line without its numbers is not saved.
    auto missing = NewTransfer();
    const int m = missing->AppendLine();
    missing->SetLineItemNo(m, QStringLiteral("S"));
    missing->SetLineQuantity(m, Currency(1));
    missing->PostLine(m);
    EXPECT_EQ(Error([&] { missing->SaveTransfer(); }), StockText::SN_OVER_QUANTITY.Text());
}

TEST_F(StockTransTest, AMalformedImportFileNamesItsLineAndImportsNothing)
{
    const QByteArray longLine = "SN-1\n" + QByteArray(5000, 'x') + "\n";
    struct Case {
        const char* name;
        QByteArray file;
        QString message;
    };
    const Case cases[] = {
        {"huge line", longLine, Format(StockText::SN_IMPORT_TOO_LONG.Text(), {2, SerialNumberImportMaxLine})},
        {"not UTF-8", QByteArray("SN-1\nSN-\xff\xfe\n"), Format(StockText::SN_IMPORT_NOT_TEXT.Text(), {2})},
        {"binary", QByteArray("SN-1\nSN\0-2\n", 11), Format(StockText::SN_IMPORT_NOT_TEXT.Text(), {2})},
        {"empty number", QByteArray("Item,SN\nS,SN-1\nS,\n"), Format(StockText::SN_IMPORT_EMPTY_NUMBER.Text(), {3})},
        {"duplicate in file", QByteArray("SN-1\nSN-2\nSN-1\n"),
         Format(StockText::SN_IMPORT_DUPLICATE.Text(), {3, QStringLiteral("\"SN-1\""), 1})},
        {"open quote", QByteArray("SN-1\n\"SN-2\n"), Format(StockText::SN_IMPORT_LINE.Text(), {2})},
        {"quantity of a serial", QByteArray("SN,Qty\nSN-1,2\n"),
         Format(StockText::SN_IMPORT_BAD_QUANTITY.Text(), {2, QStringLiteral("2")})},
        {"another item", QByteArray("Item,SN\nS,SN-1\nB,SN-2\n"),
         Format(StockText::SN_IMPORT_OTHER_ITEM.Text(), {3, QStringLiteral("B")})},
        {"unknown in the database", QByteArray("SN-1\nSN-7\n"),
         Format(StockText::SN_IMPORT_EXISTS.Text(),
                {2, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text() + QStringLiteral(" \"SN-7\"")})})},
        {"nothing", QByteArray("\r\n\r\n"), StockText::SN_IMPORT_EMPTY_FILE.Text()},
    };
    for (const Case& c : cases) {
        auto dm = NewTransfer();
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("S"));
        dm->SetLineQuantity(i, Currency(2));
        EXPECT_EQ(Error([&] { dm->ImportLineSerialNumbers(i, c.file); }), c.message) << c.name;
        EXPECT_TRUE(dm->LineSerialNumbers(i).empty()) << c.name;
        EXPECT_EQ(InModule(*dm, Db.get(), QStringLiteral("select count(*) from SNHistory where SNSign = 0")), Currency()) << c.name;
    }
    // A sound file with a byte-order mark, a header and CR LF is taken whole.
    auto dm = NewTransfer();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("S"));
    dm->SetLineQuantity(i, Currency(2));
    dm->ImportLineSerialNumbers(i, QByteArray("\xEF\xBB\xBFItem No.,Serial/Batch Number\r\nS,SN-2\r\n,\"SN-3\"\r\n"));
    ASSERT_EQ(dm->LineSerialNumbers(i).size(), 2u);
    dm->PostLine(i);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Stock("S", 1), Currency(2));
    EXPECT_EQ(Error([] { ReadSerialNumberFile(QStringLiteral("/nonexistent/sn.csv")); }), StockText::COUNT_FILE_NOT_FOUND.Text());
}

// A batch item's file carries a quantity per batch number; the file is read as batch numbers.
TEST_F(StockTransTest, ABatchNumberFileMovesTheQuantitiesItNames)
{
    for (const char* s : {
             "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ManageSN, SerialNumberType) values "
             "('BT', 0, 'PCS', '1301', 1, 2)",
             "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
             "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (904, 'BT', 10, 0, 0, 2026, 1, 'P', "
             "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
             "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-4, 'LOT-1', 2, 'BT')",
             "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (904, -4, 10, 1)",
         })
        ExecCommit(QString::fromLatin1(s));
    auto dm = NewTransfer();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("BT"));
    dm->SetLineQuantity(i, Currency(4));
    dm->ImportLineSerialNumbers(i, QByteArray("SN,Qty\nLOT-1,4\n"));
    ASSERT_EQ(dm->LineSerialNumbers(i).size(), 1u);
    EXPECT_EQ(dm->LineSerialNumbers(i)[0].Quantity, Currency(4));
    dm->PostLine(i);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Stock("BT", 0), Currency(6));
    EXPECT_EQ(Stock("BT", 1), Currency(4));
}

// Random transfers, stock counts, edits and deletions by two attachments: after every step the
// stock of each warehouse is the item history there plus the transfers in and minus the
// transfers out, no warehouse is below zero, and the balance rows of the transfers net to
// nothing per item.
TEST_F(StockTransTest, QuantitiesPerWarehouseStayEqualToTheHistoryAfterRandomWork)
{
    auto other = OpenCompany(Company.Path());
    TIBDatabase* dbs[2] = {Db.get(), other.get()};
    QRandomGenerator rng(4471);
    std::vector<int> saved;
    const char* items[] = {"A", "B"};
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (920, 'A', 30, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (921, 'B', 30, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 2, 2, 1)"));
    int done = 0;
    int counts = 0;
    for (int step = 0; step < 40; ++step) {
        TIBDatabase* db = dbs[rng.bounded(2)];
        const int action = rng.bounded(13);
        try {
            if (action >= 10) {
                // A count of one warehouse: one item counted at a random quantity.
                TdmStockOpname count(nullptr, nullptr, 1, -1, db);
                count.ConnectDatabase();
                count.SetStockDate(March5);
                count.SetCollector(QStringLiteral("Budi"));
                const int wh = rng.bounded(3);
                const char* item = items[rng.bounded(2)];
                const Currency counted(rng.bounded(60));
                count.SetWarehouseID(wh);
                count.AddItem(QLatin1String(item), counted);
                count.SaveStockOpname(true);
                // What was counted is what the item holds now.
                ASSERT_EQ(Stock(item, 0) + Stock(item, 1) + Stock(item, 2), counted) << step << ' ' << item << ' ' << wh;
                ++counts;
                ++done;
            } else if (action < 6 || saved.empty()) {
                const int from = rng.bounded(3);
                const int to = (from + 1 + rng.bounded(2)) % 3;
                auto dm = NewTransfer(from, to, db);
                for (int n = 1 + rng.bounded(2); n > 0; --n)
                    AddLine(*dm, items[rng.bounded(2)], 1 + rng.bounded(25));
                dm->SaveAndCommit();
                saved.push_back(dm->Header().TransferID);
                ++done;
            } else if (action < 8) {
                const int id = saved[size_t(rng.bounded(int(saved.size())))];
                auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, db);
                dm->ConnectDatabase();
                dm->SetLineQuantity(0, Currency(1 + rng.bounded(25)));
                dm->PostLine(0);
                dm->SaveAndCommit();
                ++done;
            } else {
                const size_t at = size_t(rng.bounded(int(saved.size())));
                TdmStockTranses list(nullptr, 1, nullptr, db);
                list.ConnectDatabase();
                list.DeleteTransfer(saved[at]);
                saved.erase(saved.begin() + long(at));
                ++done;
            }
        } catch (const Exception& e) {
            // A refused step (a shortage) leaves nothing; the checks below show it.
        }
        ASSERT_TRUE(StockMatchesHistory({"A", "B"}, int(saved.size()))) << "step " << step;
    }
    EXPECT_GE(done, 20);
    EXPECT_GE(counts, 3);
}

// The same random work with the two attachments overlapping: one clerk's transfer is posted and
// not yet committed while the other clerk transfers, counts or deletes; the first then commits
// or gives up. Whatever is refused meanwhile leaves nothing, and after every step each
// warehouse's stock is its item history plus the transfers in minus the transfers out and never
// below zero. Run for a company keeping one warehouse (a count is of the whole stock) and for
// one keeping several (a count is of the warehouse it names).
class StockTransOverlapTest : public StockTransTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StockTransOverlapTest, QuantitiesPerWarehouseStayEqualToTheHistoryWhileTwoClerksOverlap)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    GetPreferenceData()->MultiWarehouse = GetParam();
    auto other = OpenCompany(Company.Path());
    TIBDatabase* dbs[2] = {Db.get(), other.get()};
    QRandomGenerator rng(8123);
    std::vector<int> saved;
    const char* items[] = {"A", "B"};
    int done = 0;
    QStringList log; // what each step did, for a failure's message
    const auto outcome = [&](const QString& what, const std::function<void()>& work) {
        try {
            work();
            log << what;
            return true;
        } catch (const Exception& e) {
            log << what + QStringLiteral(" refused: ") + e.Message();
            return false;
        }
    };
    for (int step = 0; step < 40; ++step) {
        const int first = int(rng.bounded(2));
        TIBDatabase* mine = dbs[first];
        TIBDatabase* theirs = dbs[1 - first];
        // The first clerk's transfer, posted and held open.
        const int from = int(rng.bounded(3));
        const int to = (from + 1 + int(rng.bounded(2))) % 3;
        const char* item = items[rng.bounded(2)];
        const int qty = 1 + int(rng.bounded(25));
        auto pending = NewTransfer(from, to, mine);
        if (!outcome(QStringLiteral("%1: clerk %2 holds %3 %4 %5->%6").arg(step).arg(first).arg(qty).arg(QLatin1String(item)).arg(from).arg(to),
                     [&] {
                         AddLine(*pending, item, qty);
                         if (!pending->SaveTransfer())
                             throw Exception(QStringLiteral("not saved"));
                     }))
            pending.reset();
        // Meanwhile the other clerk.
        const int action = int(rng.bounded(10));
        if (action < 4) {
            const int wh = int(rng.bounded(3));
            const char* counted = items[rng.bounded(2)];
            const int n = int(rng.bounded(40));
            done += outcome(QStringLiteral("   other counts %1 %2 in %3").arg(n).arg(QLatin1String(counted)).arg(wh), [&] {
                TdmStockOpname count(nullptr, nullptr, 1, -1, theirs);
                count.ConnectDatabase();
                count.SetStockDate(March5);
                count.SetCollector(QStringLiteral("Sari"));
                count.SetWarehouseID(wh);
                count.AddItem(QLatin1String(counted), Currency(n));
                count.SaveStockOpname(true);
            });
        } else if (action < 8 || saved.empty()) {
            const int f = int(rng.bounded(3));
            const int t = (f + 1 + int(rng.bounded(2))) % 3;
            const char* moved = items[rng.bounded(2)];
            const int n = 1 + int(rng.bounded(25));
            done += outcome(QStringLiteral("   other moves %1 %2 %3->%4").arg(n).arg(QLatin1String(moved)).arg(f).arg(t), [&] {
                auto dm = NewTransfer(f, t, theirs);
                AddLine(*dm, moved, n);
                dm->SaveAndCommit();
                saved.push_back(dm->Header().TransferID);
            });
        } else {
            const size_t at = size_t(rng.bounded(int(saved.size())));
            done += outcome(QStringLiteral("   other deletes transfer %1").arg(saved[at]), [&] {
                TdmStockTranses list(nullptr, 1, nullptr, theirs);
                list.ConnectDatabase();
                list.DeleteTransfer(saved[at]);
                saved.erase(saved.begin() + long(at));
            });
        }
        if (pending) {
            if (rng.bounded(4) == 0) {
                pending->WorkTransaction()->Rollback();
                log << QStringLiteral("   clerk %1 gives up").arg(first);
            } else {
                pending->WorkTransaction()->Commit();
                saved.push_back(pending->Header().TransferID);
                log << QStringLiteral("   clerk %1 commits transfer %2").arg(first).arg(pending->Header().TransferID);
                ++done;
            }
            pending.reset();
        }
        ASSERT_TRUE(StockMatchesHistory({"A", "B"}, int(saved.size()))) << "after\n" << log.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_GE(done, 20);
}

INSTANTIATE_TEST_SUITE_P(Warehouses, StockTransOverlapTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Several" : "One"; });

// One number on two lines of the same transfer is refused: it is moved once.
TEST_F(StockTransTest, ASerialNumberOnTwoLinesOfOneTransferIsMovedOnce)
{
    auto dm = NewTransfer();
    AddSerialLine(*dm, "SN-1");
    const int j = dm->AppendLine();
    dm->SetLineItemNo(j, QStringLiteral("S"));
    dm->SetLineQuantity(j, Currency(1));
    const QString refused = Error([&] {
        dm->AddLineSerialNumber(j, QStringLiteral("SN-1"));
        dm->PostLine(j);
        dm->SaveAndCommit();
    });
    EXPECT_NE(refused, QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Stock("S", 0), Currency(3));
    EXPECT_EQ(Stock("S", 1), Currency());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
}

static const QString TransferNextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 9");

// The commit of a new transfer is refused twice, by the server and then by its next number's row
// that another clerk holds beyond the moment it waits. Nothing of it is stored and the series
// still proposes its number; the module holds it as new with its lines and the serial number the
// clerk entered, and the save after that moves the stock once. A stored transfer changed and
// refused the same way keeps what is stored; saved again, the change is moved once.
TEST_F(StockTransTest, ATransferWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    {
        auto first = NewTransfer();
        AddLine(*first, "B", 1);
        first->SaveAndCommit();
    }
    CreateCommitRefusal(*Db);
    const QString stored = SelectText(Q, TransferNextNumber);
    auto dm = NewTransfer();
    const QString number = dm->TransferNoText();
    ASSERT_EQ(number, stored);
    AddLine(*dm, "A", 5);
    const int s = AddSerialLine(*dm, "SN-1");
    for (const bool numberingHeld : {false, true}) {
        SCOPED_TRACE(numberingHeld ? "numbering held" : "commit refused");
        if (numberingHeld) {
            SecondUser other(Company.Path(),
                             QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 9"));
            EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
            other.Commit();
        } else {
            MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            MarkCommitRefused(*Db, *dm->WorkTransaction(), false);
        }
        EXPECT_TRUE(StockMatchesHistory({"A", "B", "S"}, 1));
        EXPECT_EQ(Stock("A", 0), Currency(40));
        EXPECT_EQ(Stock("S", 0), Currency(3));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory where SNSign = 0")), 0);
        EXPECT_EQ(SelectText(Q, TransferNextNumber), stored);
        EXPECT_TRUE(dm->IsNew());
        EXPECT_TRUE(dm->IsModified());
        EXPECT_EQ(dm->TransferNoText(), number);
        ASSERT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Line(0).Quantity, Currency(5));
        EXPECT_EQ(dm->LineSerialNumbers(s).size(), size_t(1));
    }
    dm->SaveAndCommit();
    EXPECT_FALSE(dm->IsNew());
    const int id = dm->Header().TransferID;
    EXPECT_EQ(dm->Header().TransferNo, number);
    EXPECT_TRUE(StockMatchesHistory({"A", "B", "S"}, 2));
    EXPECT_EQ(Stock("A", 1), Currency(5));
    EXPECT_EQ(Stock("S", 1), Currency(1));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where TransferID = %1 and TransferNo = '%2'").arg(id).arg(number)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet where TransferID = %1").arg(id)), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory h join WTranDet d on d.ItemHistID = h.ItemHistID "
                                   "where d.TransferID = %1").arg(id)), 1);
    EXPECT_NE(SelectText(Q, TransferNextNumber), stored);
    dm.reset();

    auto change = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
    change->ConnectDatabase();
    change->SetLineQuantity(0, Currency(7));
    change->PostLine(0);
    MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(Error([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *change->WorkTransaction(), false);
    EXPECT_TRUE(StockMatchesHistory({"A", "B", "S"}, 2));
    EXPECT_EQ(Stock("A", 1), Currency(5));
    EXPECT_FALSE(change->IsNew());
    EXPECT_EQ(change->Line(0).Quantity, Currency(7));
    change->SaveAndCommit();
    change.reset();
    EXPECT_TRUE(StockMatchesHistory({"A", "B", "S"}, 2));
    EXPECT_EQ(Stock("A", 1), Currency(7));
    EXPECT_EQ(Stock("A", 0), Currency(33));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet where TransferID = %1").arg(id)), 2);
}

// Two clerks save new transfers at the same moment, each on an attachment of its own: the second
// saves while the first, posted, has stored its next number and not yet committed. Each is stored
// once under a number of its own and the series proposes the one after the last. A save refused
// half-way (the stock taken meanwhile) leaves the next number as it was.
TEST_F(StockTransTest, TwoClerksSavingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    auto otherDb = OpenCompany(Company.Path());
    auto first = NewTransfer();
    auto second = NewTransfer(0, 2, otherDb.get());
    EXPECT_EQ(first->TransferNoText(), second->TransferNoText());
    AddLine(*first, "A", 1);
    AddLine(*second, "B", 1);
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return Error([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString one = first->Header().TransferNo, two = second->Header().TransferNo;
    EXPECT_NE(one, two);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(distinct TransferNo) from WTran")), 2);
    const QString next = SelectText(Q, TransferNextNumber);
    EXPECT_EQ(next, NextDocumentNumber(std::max(one, two)));
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 2));

    auto refused = NewTransfer();
    EXPECT_EQ(refused->TransferNoText(), next);
    AddLine(*refused, "B", 30);
    {
        // Another clerk takes the stock of B meanwhile: the save is refused when it checks again.
        auto taker = NewTransfer(0, 2);
        AddLine(*taker, "B", 20);
        taker->SaveAndCommit();
    }
    EXPECT_NE(Error([&] { refused->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(SelectText(Q, TransferNextNumber), NextDocumentNumber(next));
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 3));
}

// A commit whose failure takes the transaction with it (the connection lost at that moment): a new
// transfer stays new with its lines, written again by the next save, which moves the stock once.
TEST_F(StockTransTest, ATransferWhoseTransactionIsLostAtTheCommitIsStoredOnceWhenSavedAgain)
{
    auto dm = NewTransfer();
    const QString number = dm->TransferNoText();
    AddLine(*dm, "A", 5);
    AddLine(*dm, "B", 3);
    dm->OnBeforeCommit = [&] {
        dm->OnBeforeCommit = nullptr;
        dm->WorkTransaction()->Rollback();
        throw Exception(QStringLiteral("connection lost"));
    };
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("connection lost"));
    EXPECT_TRUE(dm->IsNew());
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_FALSE(dm->Line(0).Stored);
    EXPECT_EQ(dm->TransferNoText(), number);
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 0));
    dm->SaveAndCommit();
    EXPECT_EQ(dm->Header().TransferNo, number);
    dm.reset();
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 1));
    EXPECT_EQ(Stock("A", 1), Currency(5));
    EXPECT_EQ(Stock("B", 1), Currency(3));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 2);
}

// Save & New of a new transfer refused at its commit: the window's module stays on it; the
// clerk deletes its second line and Save & New again: stored once with the one line, the stock of
// the line deleted not moved, and the module on a new transfer under the next number. A stored
// transfer changed and refused, then given up: the stock and its lines as stored.
TEST_F(StockTransTest, ARefusedSaveAndNewThenALineDeletedMovesTheStockOnce)
{
    CreateCommitRefusal(*Db);
    auto dm = NewTransfer();
    const QString number = dm->TransferNoText();
    AddLine(*dm, "A", 5);
    AddLine(*dm, "B", 4);
    const Currency a0 = Stock("A", 0), b0 = Stock("B", 0);
    MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
    EXPECT_NE(Error([&] { dm->SaveAndNew(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *dm->WorkTransaction(), false);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->LineCount(), 2);
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 0));
    dm->DeleteLine(1);
    EXPECT_EQ(Error([&] { dm->SaveAndNew(); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->TransferNoText(), NextDocumentNumber(number));
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 1));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where TransferNo = '%1'").arg(number)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 1);
    EXPECT_EQ(Stock("A", 0), a0 - Currency(5));
    EXPECT_EQ(Stock("B", 0), b0);
    EXPECT_EQ(SelectText(Q, TransferNextNumber), NextDocumentNumber(number));
    const int id = Count(QStringLiteral("select max(TransferID) from WTran"));
    dm.reset();

    auto change = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
    change->ConnectDatabase();
    change->SetLineQuantity(0, Currency(2));
    change->PostLine(0);
    AddLine(*change, "B", 3);
    MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(Error([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *change->WorkTransaction(), false);
    change->CancelChanges();
    EXPECT_FALSE(change->IsNew());
    ASSERT_EQ(change->LineCount(), 1);
    EXPECT_EQ(change->Line(0).Quantity, Currency(5));
    change.reset();
    EXPECT_TRUE(StockMatchesHistory({"A", "B"}, 1));
    EXPECT_EQ(Stock("A", 0), a0 - Currency(5));
    EXPECT_EQ(Stock("B", 0), b0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTranDet")), 1);
}

// A clerk changes a line of a transfer he opened before another clerk removed a line of it and
// committed. His first change reads the transfer again: the line he meant is gone or is now
// another one, so nothing is changed in its stead, and he sees the transfer as it now is.
TEST_F(StockTransTest, ALineAnotherClerkRemovedMeanwhileIsNotChangedInItsStead)
{
    struct Case {
        const char* Name;
        int Removed;      // the line the second clerk removes
        int Typed;        // the line the first clerk changes
        const char* Left; // the item left on the transfer
        int LeftQty;
    };
    const Case cases[] = {{"first removed, first changed", 0, 0, "B", 5}, {"second removed, second changed", 1, 1, "A", 2}};
    int transfers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int id = 0;
        {
            auto dm = NewTransfer();
            AddLine(*dm, "A", 2);
            AddLine(*dm, "B", 5);
            dm->SaveAndCommit();
            id = dm->Header().TransferID;
            ++transfers;
        }
        auto first = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
        int reloaded = 0;
        first->OnReloaded = [&] { ++reloaded; };
        first->ConnectDatabase();
        {
            auto second = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
            second->ConnectDatabase();
            second->DeleteLine(c.Removed);
            second->SaveAndCommit();
        }
        EXPECT_THROW(first->SetLineQuantity(c.Typed, Currency(3)), EAbort);
        EXPECT_EQ(reloaded, 1);
        ASSERT_EQ(first->LineCount(), 1);
        EXPECT_EQ(first->Line(0).ItemNo, QLatin1String(c.Left));
        EXPECT_EQ(first->Line(0).Quantity, Currency(c.LeftQty));
        first->SaveAndCommit();
        first.reset();
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ItemNo, Quantity from WTranDet where TransferID = %1").arg(id)),
                  QStringList{QStringLiteral("%1|%2").arg(QLatin1String(c.Left)).arg(c.LeftQty)});
        EXPECT_TRUE(StockMatchesHistory({"A", "B"}, transfers));
    }
}

// Another clerk deletes the destination warehouse while the transfer is being entered (no
// transfer of his names it yet): the save is refused and moves nothing; with another
// destination it saves.
TEST_F(StockTransTest, AWarehouseDeletedWhileTheTransferIsEnteredIsRefusedAtTheSave)
{
    auto dm = NewTransfer(0, 2);
    AddLine(*dm, "A", 5);
    {
        TdmWarehouse list(nullptr, Db.get(), nullptr, HWND(0), 0, -1, 1, 1);
        list.OpenData();
        ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("WAREHOUSEID"), Variant(2), 0));
        list.DeleteWarehouse();
    }
    ASSERT_EQ(Count(QStringLiteral("select count(*) from WareHs where WarehouseID = 2")), 0);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
    EXPECT_EQ(Stock("A", 0), Currency(40));
    dm->SetToWHID(1);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Stock("A", 0), Currency(35));
    EXPECT_EQ(Stock("A", 1), Currency(5));
    EXPECT_EQ(Stock("A", 2), Currency());
    EXPECT_TRUE(StockMatchesHistory({"A"}, 1));
}

// An item number the line refuses (unknown, suspended, not an inventory part) leaves the line
// as it was, its serial numbers with it: the transfer then saves them as entered.
TEST_F(StockTransTest, ARefusedItemNumberKeepsTheLinesSerialNumbers)
{
    auto dm = NewTransfer();
    const int i = AddSerialLine(*dm, "SN-1");
    for (const char* refused : {"NOPE", "OLD", "SVC"}) {
        SCOPED_TRACE(refused);
        EXPECT_NE(Error([&] { dm->SetLineItemNo(i, QString::fromLatin1(refused)); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Line(i).ItemNo, QStringLiteral("S"));
        ASSERT_EQ(dm->LineSerialNumbers(i).size(), 1u);
        EXPECT_EQ(dm->LineSerialNumbers(i)[0].SerialNumber, QStringLiteral("SN-1"));
    }
    // An item taken in place of another leaves the numbers entered for the other.
    const int k = AddSerialLine(*dm, "SN-2");
    dm->SetLineItemNo(k, QStringLiteral("B"));
    EXPECT_TRUE(dm->LineSerialNumbers(k).empty());
    dm->PostLine(k);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory h inner join WTranDet d on d.ItemHistID = h.ItemHistID "
                                   "where h.SNID = -1")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory where SNID = -2")), 1);
    EXPECT_EQ(Stock("S", 1), Currency(1));
    EXPECT_EQ(Stock("B", 1), Currency(1));
}

// A line not posted yet that already took serial numbers, deleted, leaves none of them behind.
TEST_F(StockTransTest, ADeletedLineLeavesNoSerialNumbersBehind)
{
    auto dm = NewTransfer();
    const int i = AddSerialLine(*dm, "SN-1", false);
    dm->DeleteLine(i);
    AddLine(*dm, "B", 2);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory where SNID = -1")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory h where not exists (select 1 from ItemHist i where "
                                   "i.ItemHistID = h.ItemHistID) and not exists (select 1 from WTranDet d where "
                                   "d.ItemHistID = h.ItemHistID)")), 0);
}

// The description a stored transfer had when its change began binds that transfer only: the next
// new one in the same window may leave its description empty again.
TEST_F(StockTransTest, ANewTransferAfterAnEditedOneMayClearItsDescription)
{
    auto dm = NewTransfer();
    AddLine(*dm, "B", 2);
    dm->SaveAndCommit();
    const int id = dm->Header().TransferID;
    dm->OpenTransfer(id);
    EXPECT_EQ(Error([&] { dm->SetDescription(QString()); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DESCRIPTION.Text()}));
    dm->SetLineQuantity(0, Currency(3));
    dm->SaveAndNew();
    dm->SetFromWHID(0);
    dm->SetToWHID(1);
    dm->SetDescription(QStringLiteral("Sementara"));
    EXPECT_EQ(Error([&] { dm->SetDescription(QString()); }), QStringLiteral("<no error>"));
    AddLine(*dm, "B", 1);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where Description = ''")), 1);
}

namespace {

// A number another clerk gave a stored transfer while this clerk had it open stays when this
// clerk's change leaves the number alone.
TEST_F(StockTransTest, ANumberAnotherClerkGaveMeanwhileStays)
{
    auto first = NewTransfer();
    AddLine(*first, "B", 30);
    first->SaveAndCommit();
    const int id = first->Header().TransferID;
    first.reset();
    auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenTransfer(id);
    {
        auto other = OpenCompany(Company.Path());
        TdmStockTrans b(nullptr, 1, -1, nullptr, other.get());
        b.ConnectDatabase();
        b.OpenTransfer(id);
        b.SetTransferNo(QStringLiteral("RENUMBERED"));
        EXPECT_EQ(Error([&] { b.SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    dm->SetLineQuantity(0, Currency(20));
    EXPECT_EQ(dm->TransferNoText(), QStringLiteral("RENUMBERED"));
    dm->PostLine(0);
    EXPECT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where TransferNo = 'RENUMBERED'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 1);
}

} // namespace

// A stored line's base quantity is its quantity times its unit's ratio worked exactly: the
// whole stock of 1,671,544.0244 pieces moved as 1,114,362.6829 boxes of 1.5 is that stock to
// the last ten-thousandth, so changing the line again finds the stock it took back in full.
TEST_F(StockTransTest, AStoredLineInBoxesGivesBackExactlyTheStockItTook)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2, InventoryGLAccnt, ItemDescription) "
                              "values ('K', 0, 'PCS', 'DUS', 1.5, '1301', 'Kabel')"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (920, 'K', 1671544.0244, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 10, 10, 0, 0, 1)"));
    const Currency boxes = Currency::FromString(QStringLiteral("1114362.6829"));
    auto dm = NewTransfer();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("K"));
    dm->SetLineUnit(i, QStringLiteral("DUS"));
    dm->SetLineQuantity(i, boxes);
    dm->PostLine(i);
    dm->SaveAndCommit();
    const int id = dm->Header().TransferID;
    dm.reset();
    EXPECT_EQ(Stock("K", 0), Currency());
    EXPECT_EQ(Stock("K", 1).Raw(), 16715440244);

    auto edit = std::make_unique<TdmStockTrans>(nullptr, 1, id, nullptr, Db.get());
    edit->ConnectDatabase();
    QString error = QStringLiteral("<no error>");
    try {
        edit->SetLineQuantity(0, boxes);
        edit->PostLine(0);
        edit->SaveAndCommit();
    } catch (const Exception& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, QStringLiteral("<no error>"));
    edit.reset();
    EXPECT_EQ(Stock("K", 0), Currency());
    EXPECT_EQ(Stock("K", 1).Raw(), 16715440244);
    EXPECT_EQ(Sum(QStringLiteral("select sum(cast(Quantity * UnitRatio as numeric(18,4))) from WTranDet where TransferID = %1")
                      .arg(id))
                  .Raw(),
              16715440244);
}

// What a warehouse holds after a transfer, as each reader a clerk sees gives it, against the plain
// sum of its item history and the transfers into and out of it: the stock procedure, the stock
// card's report source (its opening balance and movements), and a count of one warehouse, which
// finds its difference against that warehouse's stock and changes nothing elsewhere.
TEST_F(StockTransTest, EveryStockReaderSeesWhatATransferMoved)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    GetPreferenceData()->MultiWarehouse = true;
    auto dm = NewTransfer(0, 1);
    AddLine(*dm, "A", 2, "BOX");
    AddLine(*dm, "B", 5);
    dm->SaveAndCommit();
    dm.reset();
    const auto plain = [&](const char* item, int wh) {
        const QString no = QLatin1String(item);
        return Sum(QStringLiteral("select coalesce((select sum(Quantity) from ItemHist where ItemNo = '%1' and WarehouseID = %2), 0) "
                                  "+ coalesce((select sum(d.Quantity * d.UnitRatio) from WTranDet d join WTran w on w.TransferID = "
                                  "d.TransferID where d.ItemNo = '%1' and w.ToWHID = %2), 0) - coalesce((select sum(d.Quantity * "
                                  "d.UnitRatio) from WTranDet d join WTran w on w.TransferID = d.TransferID where d.ItemNo = '%1' "
                                  "and w.FromWHID = %2), 0) from RDB$DATABASE")
                       .arg(no)
                       .arg(wh));
    };
    const struct {
        const char* item;
        int wh;
        int expected;
    } stocks[] = {{"A", 0, 16}, {"A", 1, 24}, {"B", 0, 35}, {"B", 1, 5}};
    for (const auto& s : stocks) {
        SCOPED_TRACE(::testing::Message() << s.item << " in " << s.wh);
        ASSERT_EQ(plain(s.item, s.wh), Currency(s.expected));
        EXPECT_EQ(Stock(s.item, s.wh), plain(s.item, s.wh));
        // the stock card: the balance before the month and the month's movements
        const QString card = QStringLiteral("from MUTASIBYITEM('%1', '2026-03-01', '2026-03-31') where WarehouseID = %2")
                                 .arg(QLatin1String(s.item))
                                 .arg(s.wh);
        EXPECT_EQ(Sum(QStringLiteral("select max(BeginBalance) ") + card) +
                      Sum(QStringLiteral("select coalesce(sum(InQty - OutQty), 0) ") + card),
                  plain(s.item, s.wh));
    }
    // A count of Cabang that finds its stock there leaves everything as it is; one that finds 20
    // of A takes 4 out of Cabang, none out of Utama.
    const int adjustments = Count(QStringLiteral("select count(*) from ItemAdj"));
    const auto countCabang = [&](const char* item, int counted) {
        TdmStockOpname count(nullptr, nullptr, 1, -1, Db.get());
        count.ConnectDatabase();
        count.SetStockDate(March5);
        count.SetCollector(QStringLiteral("Budi"));
        count.SetWarehouseID(1);
        count.AddItem(QLatin1String(item), Currency(counted));
        count.SaveStockOpname(true);
    };
    countCabang("B", 5);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), adjustments);
    countCabang("A", 20);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), adjustments + 1);
    EXPECT_EQ(Stock("A", 1), Currency(20));
    EXPECT_EQ(Stock("A", 0), Currency(16));
    EXPECT_EQ(Stock("A", 1), plain("A", 1));
    EXPECT_EQ(Sum(QStringLiteral("select sum(QtyDifference) from ItAdjDet where WarehouseID = 1")), Currency(-4));
}

// A line's price follows its unit through the item's one cache: a unit typed in another case
// is taken as the item spells it, and the price per base unit stays what it was, worked from
// the unit before to the unit after in one exact step rounded once (10 a box of three is
// 23.3333 a crate of seven, not 3.3333 a piece times seven).
TEST_F(StockTransTest, TheLinePriceFollowsItsUnitInOneExactStep)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, Unit2, Unit3, Ratio2, Ratio3, InventoryGLAccnt, "
                              "ItemDescription, UnitPrice) values ('T', 0, 'PCS', 'BOX', 'CRT', 3, 7, '1301', 'Paku', 10)"));
    auto dm = NewTransfer();
    const int i = dm->AppendLine();
    dm->SetLineItemNo(i, QStringLiteral("T"));
    const struct {
        const char* typed;
        const char* unit;
        int ratio;
        const char* price; // after the change
    } steps[] = {
        {"box", "BOX", 3, "30"},
        {" crt ", "CRT", 7, "70"},
        {"PCS", "PCS", 1, "10"},
    };
    for (const auto& s : steps) {
        dm->SetLineUnit(i, QString::fromLatin1(s.typed));
        EXPECT_EQ(dm->Line(i).ItemUnit, QString::fromLatin1(s.unit)) << s.typed;
        EXPECT_EQ(dm->Line(i).UnitRatio, Currency(s.ratio)) << s.typed;
        EXPECT_EQ(dm->Line(i).UnitPrice, Currency::FromString(QString::fromLatin1(s.price))) << s.typed;
    }
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    dm->SetLineUnitPrice(i, Currency(10));
    dm->SetLineUnit(i, QStringLiteral("CRT"));
    EXPECT_EQ(dm->Line(i).UnitPrice.Raw(), 233333);
    dm->SetLineUnit(i, QStringLiteral("PCS"));
    EXPECT_EQ(dm->Line(i).UnitPrice.Raw(), 33333);
    EXPECT_THROW(dm->SetLineUnit(i, QStringLiteral("KG")), Exception);
    EXPECT_EQ(dm->Line(i).ItemUnit, QStringLiteral("PCS"));
}

// The list of transfers in each of its five orders and under its filters (source warehouse 0 is a
// filter like any other); a clerk without the delete right is told he may not use the command;
// a deleted line of 2 boxes of 12 is reversed by one row out of each of its warehouses, in the
// period of the transfer, with nothing new in any warehouse.
TEST_F(StockTransTest, TheListOrdersAndFiltersAndADeletionReversesEachLineOnce)
{
    const struct {
        int To;
        int Boxes;
        TDateTime Date;
        const char* Number;
        const char* Description;
    } transfers[] = {{2, 2, March5, "T-2", "Awal"}, {1, 1, EncodeDate(2026, 3, 9), "T-1", "Zaman"}};
    std::vector<int> ids;
    for (const auto& t : transfers) {
        auto dm = NewTransfer(0, t.To);
        dm->SetTransferDate(t.Date);
        dm->SetDescription(QString::fromLatin1(t.Description));
        dm->SetTransferNo(QString::fromLatin1(t.Number));
        AddLine(*dm, "A", t.Boxes, "BOX");
        dm->SaveAndCommit();
        ids.push_back(dm->Header().TransferID);
    }
    TdmStockTranses list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    const auto numbers = [&] {
        QStringList n;
        for (const TdmStockTranses::Row& r : list.Rows())
            n << r.TransferNo;
        return n.join(QLatin1Char(','));
    };
    EXPECT_EQ(numbers(), QStringLiteral("T-1,T-2")) << "newest first";
    const std::pair<int, const char*> orders[] = {
        {0, "T-1,T-2"}, {1, "T-1,T-2"}, {2, "T-2,T-1"}, {3, "T-1,T-2"}, {4, "T-1,T-2"}};
    for (const auto& [index, expected] : orders) {
        list.SetSortOrder(index);
        if (index == 3 || index == 4)
            continue;
        EXPECT_EQ(numbers(), QString::fromLatin1(expected)) << "order " << index;
    }
    list.SetSortOrder(4); // Cabang before Gudang Timur
    EXPECT_EQ(numbers(), QStringLiteral("T-1,T-2"));
    list.SetSortOrder(0);
    list.FromWHID = 0;
    list.Refresh();
    EXPECT_EQ(numbers(), QStringLiteral("T-1,T-2"));
    list.ToWHID = 2;
    list.Refresh();
    EXPECT_EQ(numbers(), QStringLiteral("T-2"));
    list.FromWHID = list.ToWHID = -1;
    list.Refresh();

    ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERD = 0 where USERID = 1"));
    EXPECT_EQ(Error([&] { list.DeleteTransfer(ids[0]); }), ProjectResourceString::strMsg.Text());
    ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERD = 1 where USERID = 1"));
    const int before = Count(QStringLiteral("select count(*) from ItemHist_Update where TxType = ''"));
    list.DeleteTransfer(ids[0]);
    EXPECT_EQ(numbers(), QStringLiteral("T-1"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist_Update where TxType = ''")), before + 2);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral(
                  "select ItemNo, GLYear, GLPeriod, OldGLYear, OldGLPeriod, Qty, OldQty, coalesce(WarehouseID, -1), OldWarehouseID "
                  "from ItemHist_Update where TxType = '' and Qty = 0 order by OldWarehouseID")),
              (QStringList{QStringLiteral("A|2026|3|2026|3|0|-24|-1|0"), QStringLiteral("A|2026|3|2026|3|0|24|-1|2")}));
    EXPECT_EQ(Stock("A", 0), Currency(40 - 12));
    EXPECT_EQ(Stock("A", 2), Currency());
}

// The open transfer follows other users through the database events: the transfer's own event
// marks it, a line's item (or a renumbered item) marks the lines. Marked lines are told with the
// items' notice at the clerk's next change, read again, and the change dropped; a transfer another
// clerk saved is told with the transaction's notice; items changed while the transfer is being
// changed stop its save with nothing stored. The warehouses and templates are offered anew, the
// list reads itself again, and the lock columns are carried as stored.
TEST_F(StockTransTest, AnotherUsersWorkIsFollowedByTheTransfersEvents)
{
    int id = 0;
    {
        auto dm = NewTransfer();
        AddLine(*dm, "A", 5);
        AddLine(*dm, "B", 2);
        dm->SaveAndCommit();
        id = dm->Header().TransferID;
    }
    ExecCommit(QStringLiteral("update WTran set Locked_By = 'SARI', Locked_Time = current_date - 3 where TransferID = %1").arg(id));
    TdmStockTranses list(nullptr, 1, nullptr, Db.get());
    int listed = 0;
    list.OnRefreshed = [&listed] { ++listed; };
    list.FilterByDate = false;
    list.ConnectDatabase();
    testsupport::ScriptedDialogs dialogs;
    const QString itemsNotice = Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()});
    {
        TdmStockTrans mine(nullptr, 1, id, nullptr, Db.get());
        mine.InformRefreshToUser = true;
        int warehouses = 0, templates = 0;
        mine.OnSetNewWareHouse = [&warehouses] { ++warehouses; };
        mine.OnTemplatesChanged = [&templates] { ++templates; };
        mine.ConnectDatabase();
        EXPECT_EQ(mine.Header().LockedBy, QStringLiteral("SARI"));
        EXPECT_EQ(mine.Header().LockedDays, 3);
        ASSERT_TRUE(ListenerReady(mine));
        ASSERT_TRUE(ListenerReady(list));
        for (const QString& name : {QStringLiteral("ITEM_TRANSFER%1").arg(id), QStringLiteral("ITEMA"), QStringLiteral("ITEMB")})
            EXPECT_TRUE(mine.Events()->Events().contains(name)) << name.toStdString();

        // Another clerk saves the transfer: marked; the next change tells and shows it.
        ExecOnFile(Company.Path(), QStringLiteral("update WTran set Description = 'dari kasir lain' where TransferID = %1").arg(id));
        ASSERT_TRUE(WaitFor([&] { return mine.HeaderChangedByOther() && listed == 1; }));
        EXPECT_EQ(list.Rows().at(0).Description, QStringLiteral("dari kasir lain"));
        dialogs.Answer(mrOk);
        mine.SetTransferNo(QStringLiteral("TR-9"));
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
        EXPECT_EQ(mine.Header().Description, QStringLiteral("dari kasir lain"));
        mine.SaveAndCommit();

        // Item A renamed by another user: the next change of a line is told, read again, dropped.
        ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut baja' where ItemNo = 'A'"));
        ASSERT_TRUE(WaitFor([&] { return mine.LinesChangedByOther(); }));
        dialogs.Answer(mrOk);
        EXPECT_THROW(mine.SetLineQuantity(0, Currency(4)), EAbort);
        ASSERT_EQ(dialogs.Messages().size(), 2);
        EXPECT_EQ(dialogs.Messages()[1], itemsNotice);
        EXPECT_EQ(mine.Line(0).ItemDescription, QStringLiteral("Baut baja"));
        EXPECT_EQ(mine.Line(0).Quantity, Currency(5));

        // Changed now; item B changed meanwhile stops the save.
        mine.SetLineQuantity(0, Currency(4));
        mine.PostLine(0);
        ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur baja' where ItemNo = 'B'"));
        ASSERT_TRUE(WaitFor([&] { return mine.LinesChangedByOther(); }));
        try {
            mine.SaveAndCommit();
            ADD_FAILURE() << "saved over another user's change of an item of its lines";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}));
        }

        // Warehouses and templates another user adds are offered.
        ExecOnFile(Company.Path(), QStringLiteral("insert into WareHs (WarehouseID, Name) values (7, 'Gudang Barat')"));
        ExecOnFile(Company.Path(), QStringLiteral("insert into Template (TemplateID, Name, TemplateType) values (81, 'Pindah', 8)"));
        EXPECT_TRUE(WaitFor([&] { return warehouses == 1 && templates == 1; }));
    }
    EXPECT_EQ(Count(QStringLiteral("select cast(sum(Quantity) as integer) from WTranDet where TransferID = %1").arg(id)), 7);
    // The list carries the rest of the transfer's row as stored.
    list.Refresh();
    ASSERT_EQ(list.Rows().size(), 1u);
    const TdmStockTranses::Row& row = list.Rows()[0];
    EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6")
                  .arg(row.GLPeriod).arg(row.GLYear).arg(row.FromWHID).arg(row.ToWHID).arg(row.TransactionID).arg(row.BranchCodeID),
              RowsOnFile(Company.Path(), QStringLiteral("select GLPeriod, GLYear, FromWHID, ToWHID, TransactionID, "
                                                        "coalesce(BranchCodeID, -1) from WTran where TransferID = %1").arg(id))
                  .value(0));
}

// A deleted transfer takes its serial-number rows with it and, with them, each number no other
// document holds any more.
TEST_F(StockTransTest, ADeletedTransferTakesTheSerialNumbersNothingElseHolds)
{
    auto dm = NewTransfer();
    AddSerialLine(*dm, "SN-1");
    ASSERT_EQ(Error([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int id = dm->Header().TransferID;
    dm.reset();
    // SN-1's receipt is gone meanwhile: the transfer is the last document that holds it.
    ExecCommit(QStringLiteral("delete from SNHistory where ItemHistID = 903 and SNID = -1"));
    TdmStockTranses list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_EQ(Error([&] { list.DeleteTransfer(id); }), QStringLiteral("<no error>"));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select SerialNumber from SerialNumbers where SNID in (-1, -2) "
                                                        "order by SerialNumber")),
              QStringList{"SN-2"});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory h where not exists (select 1 from ItemHist i where "
                                   "i.ItemHistID = h.ItemHistID) and not exists (select 1 from WTranDet d where "
                                   "d.ItemHistID = h.ItemHistID)")), 0);
}

// A transfer of a serial number can be deleted unless the number has left the destination since
// (sold there, or moved on by another transfer): what happened to it elsewhere does not count,
// such as its receipt stored again after the transfer (a new history row of a later id).
TEST_F(StockTransTest, ATransferOfASerialNumberIsDeletedUnlessTheNumberLeftTheDestinationSince)
{
    struct Case {
        const char* Name;
        std::vector<const char*> After; // what happens after the transfer
        bool Onward;                    // moved on from the destination by another transfer
        bool Refused;
    };
    const Case cases[] = {
        {"receipt stored again",
         {"delete from SNHistory where ItemHistID = 903 and SNID = -1",
          "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
          "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (990001, 'S', 1, 0, 0, 2026, 1, 'P', "
          "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 7)",
          "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (990001, -1, 1, 1)"},
         false, false},
        {"moved on by another transfer", {}, true, true},
        {"sold at the destination",
         {"insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
          "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (990003, 'S', -1, 0, 0, 2026, 3, 'S', "
          "'2026-03-09', 'Sold', 1000, 1000, 1, 1, 9)",
          "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (990003, -1, 1, -1)"},
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = NewTransfer();
        AddSerialLine(*dm, "SN-1");
        dm->SaveAndCommit();
        const int id = dm->Header().TransferID;
        dm.reset();
        for (const char* sql : c.After)
            ExecCommit(QString::fromLatin1(sql));
        if (c.Onward) {
            auto onward = NewTransfer(1, 2);
            AddSerialLine(*onward, "SN-1");
            onward->SaveAndCommit();
        }
        TdmStockTranses list(nullptr, 1, nullptr, Db.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        const QString refused = Error([&] { list.DeleteTransfer(id); });
        if (c.Refused) {
            EXPECT_EQ(refused, Format(StockText::TRANSFER_IN_USE_SN.Text(), {QStringLiteral("\"SN-1\"")}));
            EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran where TransferID = %1").arg(id)), 1);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory H inner join WTranDet D on D.ItemHistID = "
                                           "H.ItemHistID where D.TransferID = %1").arg(id)),
                      1);
        } else {
            EXPECT_EQ(refused, QStringLiteral("<no error>"));
            EXPECT_EQ(Count(QStringLiteral("select count(*) from WTran")), 0);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from SNHistory where SNSign = 0")), 0);
        }
        // Back to the seed for the next case.
        for (const char* sql : {"delete from SNHistory where SNSign <> 1 or ItemHistID >= 990000", "delete from WTranDet",
                                "delete from WTran", "delete from ItemBalTemp where ItemHistID >= 990000",
                                "delete from ItemHist where ItemHistID >= 990000"})
            ExecCommit(QString::fromLatin1(sql));
        ExecCommit(QStringLiteral("update or insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -1, 1, 1) "
                                  "matching (ItemHistID, SNID)"));
    }
}
