// Stock counts against a real company: counted quantities turned into a shortage and an excess
// adjustment linked to the count, the entry rules, the import of a counted file, a save failing
// half-way against a second clerk who holds an item, the summary of items not adjusted, and the
// deletion rules of the list.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/XlsWriter.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/ItemText.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

const char* const Seed[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', "
    "'0000000000000', 'AVERAGE', 2000, 1)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('3900', 'Ekuitas saldo awal', 16)",
    "insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3900')",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('A', 0, 'PCS', '1301', 'Baut')",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', '1301', 'Mur')",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('C', 0, 'PCS', '1301', 'Ring')",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt) values ('SVC', 2, '1301')",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt, Suspended) values ('OLD', 0, '1301', 1)",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt, ParentItem) values ('A-1', 0, '1301', 'P')",
    "insert into Item (ItemNo, ItemType, InventoryGLAccnt) values ('P', 0, '1301')",
    "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'B', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, INVADJUSTMENTD = 1 where USERID = 1",
};

const TDateTime March5 = EncodeDate(2026, 3, 5);

class StockOpnameTest : public CompanyTest {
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
    std::unique_ptr<TdmStockOpname> NewCount()
    {
        auto dm = std::make_unique<TdmStockOpname>(nullptr, nullptr, 1, -1, Db.get());
        dm->ConnectDatabase();
        dm->SetStockDate(March5);
        dm->SetCollector(QStringLiteral("Budi"));
        return dm;
    }
    Currency Sum(const QString& sql)
    {
        Tr->Commit();
        Tr->StartTransaction();
        return SelectCurrency(Q, sql);
    }
    int Count(const QString& sql) { return int(Sum(sql).ToDouble()); }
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

TEST_F(StockOpnameTest, AShortageAndAnExcessBecomeTwoLinkedAdjustments)
{
    const Currency stockA = Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'"));
    const Currency stockB = Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'"));
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("a"), Currency(35));   // letter case as typed
    dm->AddItem(QStringLiteral("B"), Currency(45));
    EXPECT_EQ(dm->Items()[0].ItemNo, QStringLiteral("A"));
    dm->SaveStockOpname(true);
    const int id = dm->ID();
    ASSERT_EQ(dm->Links().size(), 2u);
    EXPECT_EQ(dm->Links()[0].AdjType, TYPE_QTY_ADJUSTMENT.Text());
    EXPECT_EQ(dm->Links()[1].AdjType, TYPE_VALUE_ADJ.Text());
    EXPECT_TRUE(dm->Items().empty());
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpnameDetail where ID = %1").arg(id)), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(35));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(45));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Item where StockOpnameDate = '2026-03-05'")), 2);
    // A count that produced adjustments cannot be deleted.
    TdmStockOpnames list(nullptr, nullptr, 1, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(Error([&] { list.DeleteStockOpname(id); }),
              Format(MSG_CANNOT_DELETE.Text(), {StockText::STOCK_OPNAME.Text()}) + QLatin1Char('\r') + MSG_TRANSACTIONS_EXIST.Text());
    // Its adjustments deleted from the adjustment list take their links with them: the stock is
    // back where it was and the count can be deleted.
    TdmAdjustItems adjustments(nullptr, 1, nullptr, Db.get());
    adjustments.ConnectDatabase();
    std::vector<int> made;
    ExecSQLValues(Q, QStringLiteral("select ADJID from StockOpnameDetail where ID = ?"), {id});
    for (; !Q.Eof(); Q.Next())
        made.push_back(Q.Fields(0).AsInteger());
    Q.Close();
    ASSERT_EQ(made.size(), 2u);
    for (int adj : made)
        adjustments.DeleteAdjustment(adj);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpnameDetail where ID = %1").arg(id)), 0);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), stockA);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), stockB);
    EXPECT_EQ(Error([&] { list.DeleteStockOpname(id); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname where ID = %1").arg(id)), 0);
}

TEST_F(StockOpnameTest, ACountEqualToTheStockMakesNoAdjustmentAndCanBeDeleted)
{
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("A"), Currency(40));
    dm->AddItem(QStringLiteral("C"), Currency());
    dm->SaveStockOpname(true);
    const int id = dm->ID();
    EXPECT_TRUE(dm->Links().empty());
    EXPECT_TRUE(dm->Summary().contains(StockText::COUNT_ALL_EQUAL.Text())) << qPrintable(dm->Summary());
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
    TdmStockOpnames list(nullptr, nullptr, 1, Db.get());
    list.SetDateFilter(false);
    list.FromDate = EncodeDate(2026, 1, 1);
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 1u);
    list.DeleteStockOpname(id);
    EXPECT_TRUE(list.Rows().empty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 0);
}

TEST_F(StockOpnameTest, StrictEntryRefusesWithTheMessages)
{
    const struct {
        const char* item;
        QString message;
    } cases[] = {
        {"ZZ", Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {QStringLiteral("ZZ")})},
        {"SVC", MSG_ERR_NOT_INV_PART.Text()},
        {"OLD", Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {QStringLiteral("OLD")})},
        {"P", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("P")})},
        {"", Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()})},
    };
    auto dm = NewCount();
    for (const auto& c : cases)
        EXPECT_EQ(Error([&] { dm->AddItem(QString::fromLatin1(c.item), Currency(1)); }), c.message) << c.item;
    EXPECT_TRUE(dm->Items().empty());
    auto empty = NewCount();
    EXPECT_EQ(Error([&] { empty->SaveStockOpname(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    auto nobody = NewCount();
    nobody->SetCollector(QStringLiteral("  "));
    nobody->AddItem(QStringLiteral("A"), Currency(1));
    EXPECT_EQ(Error([&] { nobody->SaveStockOpname(true); }), Format(MSG_ERROR_EMPTY.Text(), {StockText::COLLECTOR.Text()}));
}

// Item numbers that differ only in letter case are different items: the one typed exactly is
// counted, and another item's children do not make it a parent.
TEST_F(StockOpnameTest, ItemNumbersDifferingOnlyInCaseAreCountedAsTheItemTyped)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('k', 0, 'PCS', '1301')"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('K', 0, 'PCS', '1301')"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, InventoryGLAccnt, ParentItem) values ('K-1', 0, '1301', 'K')"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (902, 'k', 10, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"));
    auto dm = NewCount();
    EXPECT_EQ(Error([&] { dm->AddItem(QStringLiteral("K"), Currency(1)); }),
              Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("K")}));
    dm->AddItem(QStringLiteral("k"), Currency(7));
    ASSERT_EQ(dm->Items().size(), 1u);
    EXPECT_EQ(dm->Items()[0].ItemNo, QStringLiteral("k"));
    EXPECT_EQ(dm->Items()[0].Status, 0);
    dm->SaveStockOpname(true);
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'k'")), Currency(7));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist where ItemNo = 'K'")), 0);
}

// A number typed in another letter case is found through the index of upper-cased numbers; a
// number no item has, or one longer than any item number, is kept as not found.
TEST_F(StockOpnameTest, ItemsAreFoundInAnyLetterCaseAndUnknownNumbersAreReported)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('Mx-9', 0, 'PCS', '1301')"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('xMx-9', 0, 'PCS', '1301')"));
    auto dm = NewCount();
    const int loaded = dm->ImportItemsFromText(QByteArrayLiteral("mX-9;4\nMX-9;5\nXMX-9;6\nZZ-404;1\n") +
                                                   QByteArray(40, 'Q') + QByteArrayLiteral(";2\n"),
                                               QStringLiteral(";"));
    EXPECT_EQ(loaded, 2);
    QStringList seen;
    for (const TStockOpnameItem& item : dm->Items())
        seen << QStringLiteral("%1:%2").arg(item.ItemNo).arg(item.Status);
    EXPECT_EQ(seen, (QStringList{"Mx-9:0", "Mx-9:0", "xMx-9:0", "ZZ-404:4", QString(40, QLatin1Char('Q')) + ":4"}));
}

// An imported file keeps the rows it cannot use with their status; saving adjusts the others,
// commits, and reports the rest.
TEST_F(StockOpnameTest, AnImportedCountAdjustsWhatItCanAndReportsTheRest)
{
    auto dm = NewCount();
    const Currency stockOfB = Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'"));
    ASSERT_EQ(stockOfB, Currency(40));
    EXPECT_EQ(dm->ImportItemsFromText(QByteArray("A;35\nZZ;3\nB;abc\nC;99999999999999999\nSVC;1\n"), QStringLiteral(";")), 4);
    ASSERT_EQ(dm->Items().size(), 5u);
    EXPECT_EQ(dm->Items()[1].Status, 4);
    EXPECT_EQ(dm->Items()[2].Status, 5);
    EXPECT_EQ(dm->Items()[3].Status, 5);
    EXPECT_EQ(dm->Items()[4].Status, 1);
    EXPECT_EQ(Error([&] { dm->ImportItems(QStringLiteral("/nonexistent/count.csv"), QStringLiteral(";")); }),
              StockText::COUNT_FILE_NOT_FOUND.Text());
    const QString message = Error([&] { dm->SaveStockOpname(true); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("* ") + Format(StockText::COUNT_FAILED.Text(), {4}))) << qPrintable(message);
    const int id = dm->ID();
    dm.reset();
    // Committed all the same: A short by 5 in one quantity adjustment; B, whose quantity was no
    // number, keeps its stock.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpnameDetail where ID = %1").arg(id)), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(35));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), stockOfB);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname where Summary containing 'ZZ'")), 1);
}

// A file named .xls is read as a workbook: its first sheet's rows become item rows as the lines
// of a text file do, a number cell counted as the number it holds whatever separators the file's
// text is read with. A file so named that is no good workbook is refused whole.
TEST_F(StockOpnameTest, AWorkbookIsImportedByItsCellsAndABadOneIsRefusedWhole)
{
    using testsupport::XlsValue;
    QTemporaryDir dir;
    const auto file = [&](const char* name, const QByteArray& content) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    };
    const QByteArray book = XlsWorkbook(std::vector<std::vector<XlsValue>>{
        {QStringLiteral("A"), 35.0}, {QStringLiteral("b"), 2.5}, {}, {QStringLiteral("ZZ"), 1.0},
        {QStringLiteral("C"), QStringLiteral("abc")}, {QStringLiteral("SVC"), 1.0}, {QStringLiteral("A"), 2.00001}});
    TFormatSettings& fs = FormatSettings();
    const QChar thousand = fs.ThousandSeparator;
    const QChar decimal = fs.DecimalSeparator;
    struct TCase {
        const char* name;
        QChar thousand, decimal;
    };
    for (const TCase& c : {TCase{"hitung.xls", QLatin1Char(','), QLatin1Char('.')},
                           TCase{"HITUNG.XLS", QLatin1Char('.'), QLatin1Char(',')}}) {
        SCOPED_TRACE(c.name);
        auto dm = NewCount();
        fs.ThousandSeparator = c.thousand;
        fs.DecimalSeparator = c.decimal;
        int failed = -1;
        const QString error = Error([&] { failed = dm->ImportItems(file(c.name, book), QStringLiteral(";")); });
        fs.ThousandSeparator = thousand;
        fs.DecimalSeparator = decimal;
        EXPECT_EQ(error, QStringLiteral("<no error>"));
        EXPECT_EQ(failed, 4);
        QStringList seen;
        for (const TStockOpnameItem& item : dm->Items())
            seen << QStringLiteral("%1:%2:%3").arg(item.ItemNo, item.Quantity.ToString()).arg(item.Status);
        EXPECT_EQ(seen, (QStringList{"A:35:0", "B:2.5:0", "ZZ:1:4", "C:0:5", "SVC:1:1", "A:0:5"}));
    }

    struct TBad {
        const char* name;
        QByteArray content;
        QStringList messages; // a cut-off workbook may read as damaged or as no workbook
    };
    const QString notWorkbook = StockText::SN_IMPORT_NOT_WORKBOOK.Text();
    const QString damaged = StockText::SN_IMPORT_DAMAGED.Text();
    for (const TBad& b : {TBad{"kosong.xls", QByteArray(), {notWorkbook}},
                          TBad{"teks.xls", "A;35\nB;4\n", {notWorkbook}},
                          TBad{"potong.xls", book.left(book.size() / 2), {damaged, notWorkbook}}}) {
        SCOPED_TRACE(b.name);
        auto dm = NewCount();
        dm->AddItem(QStringLiteral("A"), Currency(3));
        const QString message = Error([&] { dm->ImportItems(file(b.name, b.content), QStringLiteral(";")); });
        EXPECT_TRUE(b.messages.contains(message)) << qPrintable(message);
        ASSERT_EQ(dm->Items().size(), 1u);
        EXPECT_EQ(dm->Items()[0].Quantity, Currency(3));
        // strict entry is back after the refusal
        EXPECT_FALSE(Error([&] { dm->AddItem(QStringLiteral("ZZ"), Currency(1)); }).isEmpty());
    }
}

// A save that fails half-way (another clerk holds an item) leaves no count, no adjustment and no
// item history; the counted items stay for a second try.
TEST_F(StockOpnameTest, ASaveFailingHalfWayLeavesNothing)
{
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("A"), Currency(30));
    dm->AddItem(QStringLiteral("B"), Currency(20));
    {
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur M8' where ItemNo = 'B'"));
        EXPECT_EQ(Error([&] { dm->SaveStockOpname(true); }), FormatEditedByOtherMsg(ItemText::ITEM_NO.Text(), QStringLiteral("B")));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist")), 2);
        clerk.Commit();
    }
    EXPECT_EQ(dm->Items().size(), 2u);
    dm->SaveStockOpname(true);
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist")), Currency(50));
}

// The value adjustment failing after the quantity adjustment was written: nothing of either
// stays, and saving again once the item is free writes each adjustment once.
TEST_F(StockOpnameTest, ASaveFailingAtTheSecondAdjustmentLeavesNothingAndSavesWholeAfterwards)
{
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("A"), Currency(30));
    dm->AddItem(QStringLiteral("B"), Currency(45));
    {
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur M8' where ItemNo = 'B'"));
        EXPECT_EQ(Error([&] { dm->SaveStockOpname(true); }), FormatEditedByOtherMsg(ItemText::ITEM_NO.Text(), QStringLiteral("B")));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHist")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemHist")), 2);
        clerk.Commit();
    }
    EXPECT_TRUE(dm->Links().empty());
    dm->SaveStockOpname(true);
    ASSERT_EQ(dm->Links().size(), 2u);
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItemAdj")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 2);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(30));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(45));
    EXPECT_EQ(Sum(QStringLiteral("select sum(BaseAmount) from GLHist")), Currency());
}

namespace {

// What a document wrote of one item, in a form two items of the same history can be compared by:
// its adjustment line, its item history row and the journal of its adjustment.
QStringList RowsOf(TIBSQL& q, const QString& sql, const QVariantList& values)
{
    QStringList rows;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        QStringList cells;
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
        rows << cells.join(QLatin1Char('|'));
    }
    q.Close();
    return rows;
}

} // namespace

// The count works out its shortages from batched reads and adds them to the quantity adjustment
// at once; what it writes must be what the adjustment's own line entry writes. Twin items with
// the same history are counted on one side and adjusted line by line on the other, an average
// item and a FIFO item with two layers at different costs each.
TEST_F(StockOpnameTest, ShortagesAddedAtOnceWriteWhatTheAdjustmentLineEntryWrites)
{
    const char* twins[] = {"AV1", "AV2", "FI1", "FI2"};
    for (const char* name : twins) {
        const QString item = QString::fromLatin1(name);
        const QString method = item.startsWith(QLatin1String("FI")) ? QStringLiteral("'FIFO'") : QStringLiteral("null");
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, CostMethod) values ('%1', 0, "
                                  "'BOX', '1301', %2)").arg(item, method));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (gen_id(ITEMHIST_GEN, 1), '%1', 30, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', "
                                  "1000, 1000, 0, 0, 1)").arg(item));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (gen_id(ITEMHIST_GEN, 1), '%1', 11, 0, 0, 2026, 2, 'P', '2026-02-03', 'Beli', "
                                  "1234.5678, 1234.5678, 0, 0, 2)").arg(item));
    }
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("AV1"), Currency(7));
    dm->AddItem(QStringLiteral("FI1"), Currency(25));
    dm->SaveStockOpname(true);
    ASSERT_EQ(dm->Links().size(), 1u);
    const int counted = dm->Links()[0].AdjID;
    dm.reset();

    TdmAdjustItem adj(nullptr, 1, nullptr, Db.get());
    adj.IsRegisterEvent = false;
    adj.ConnectDatabase();
    adj.OpenAdjustment(-1);
    adj.SetAdjDate(March5);
    adj.SetAdjAccount(QStringLiteral("3900"));
    adj.SetDescription(StockText::STOCK_OPNAME.Text());
    adj.SetWarehouseID(0);
    adj.SetAdjustValue(false);
    for (const auto& [item, qty] : {std::pair{QStringLiteral("AV2"), 7}, std::pair{QStringLiteral("FI2"), 25}}) {
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, item);
        adj.SetLineNewQty(i, Currency(qty));
        adj.PostLine(i);
    }
    adj.SaveAndCommit();
    const int entered = adj.Header().ItemAdjID;
    Tr->Commit();
    Tr->StartTransaction();

    const QString lines = QStringLiteral("select SEQ, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, QTYDIFFERENCE, QTYDIFFERENTRATIO, "
                                         "CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL "
                                         "from ITADJDET where ITEMADJID = ? order by SEQ");
    const QString history = QStringLiteral("select h.TXDATE, h.QUANTITY, h.COST, h.COSTAVR, h.TXTYPE, h.GLYEAR, h.GLPERIOD, "
                                           "h.DESCRIPTION, h.SELLINGPRICE, h.WAREHOUSEID from ITEMHIST h inner join ITADJDET d "
                                           "on d.ITEMHISTID = h.ITEMHISTID where d.ITEMADJID = ? order by d.SEQ");
    const QString journal = QStringLiteral("select g.SEQ, g.GLACCOUNT, g.GLYEAR, g.GLPERIOD, g.SOURCE, g.TRANSTYPE, g.TRANSDATE, "
                                           "g.BASEAMOUNT, g.PRIMEAMOUNT, g.TRANSDESCRIPTION from GLHIST g inner join ITEMADJ a "
                                           "on a.GLHISTID = g.GLHISTID where a.ITEMADJID = ? order by g.SEQ");
    const QString header = QStringLiteral("select ADJACCOUNT, ADJCHECK, ADJDATE, DESCRIPTION, GLYEAR, GLPERIOD, TOTALVALUE, "
                                          "WAREHOUSEID from ITEMADJ where ITEMADJID = ?");
    for (const QString& sql : {lines, history, journal, header}) {
        const QStringList mine = RowsOf(Q, sql, {counted});
        EXPECT_FALSE(mine.isEmpty()) << sql.toStdString();
        EXPECT_EQ(mine, RowsOf(Q, sql, {entered})) << sql.toStdString();
    }
    // The average line goes out at the mix of both layers: 34 of 41 worth 43,580.2458.
    const QStringList values = RowsOf(Q, QStringLiteral("select VALUEDIFFERENCE from ITADJDET where ITEMADJID = ? order by SEQ"),
                                      {counted});
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0], QStringLiteral("-36139.7152"));
    EXPECT_TRUE(values[1].startsWith(QLatin1Char('-'))) << values[1].toStdString();
}

// Items found in excess are added to the value adjustment at once, worked out from the batched
// reads: the lines, item history, journal and header are what the adjustment's own line entry
// writes for the same counts (an average item through the batch, a FIFO item through the line).
TEST_F(StockOpnameTest, ExcessesAddedAtOnceWriteWhatTheAdjustmentLineEntryWrites)
{
    const char* twins[] = {"AV3", "AV4", "FI3", "FI4"};
    for (const char* name : twins) {
        const QString item = QString::fromLatin1(name);
        const QString method = item.startsWith(QLatin1String("FI")) ? QStringLiteral("'FIFO'") : QStringLiteral("null");
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, CostMethod) values ('%1', 0, "
                                  "'BOX', '1301', %2)").arg(item, method));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (gen_id(ITEMHIST_GEN, 1), '%1', 30, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', "
                                  "1000, 1000, 0, 0, 1)").arg(item));
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (gen_id(ITEMHIST_GEN, 1), '%1', 11, 0, 0, 2026, 2, 'P', '2026-02-03', 'Beli', "
                                  "1234.5678, 1234.5678, 0, 0, 2)").arg(item));
    }
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("AV3"), Currency(50));
    dm->AddItem(QStringLiteral("FI3"), Currency(45));
    dm->SaveStockOpname(true);
    ASSERT_EQ(dm->Links().size(), 1u);
    EXPECT_EQ(dm->Links()[0].AdjType, TYPE_VALUE_ADJ.Text());
    const int counted = dm->Links()[0].AdjID;
    dm.reset();

    TdmAdjustItem adj(nullptr, 1, nullptr, Db.get());
    adj.IsRegisterEvent = false;
    adj.ConnectDatabase();
    adj.OpenAdjustment(-1);
    adj.SetAdjDate(March5);
    adj.SetAdjAccount(QStringLiteral("3900"));
    adj.SetDescription(StockText::STOCK_OPNAME.Text());
    adj.SetWarehouseID(0);
    adj.SetAdjustValue(true);
    for (const auto& [item, qty] : {std::pair{QStringLiteral("AV4"), 50}, std::pair{QStringLiteral("FI4"), 45}}) {
        const Currency lastCost = SelectCurrency(Q, QStringLiteral("select LastCost from GETLASTCOSTFIFO(?)"), {item});
        const int i = adj.AppendLine();
        adj.SetLineItemNo(i, item);
        adj.SetLineNewQty(i, Currency(qty));
        adj.SetLineNewValue(i, adj.Line(i).CurrentValue + (Currency(qty) - Currency(41)) * lastCost);
        adj.PostLine(i);
    }
    adj.SaveAndCommit();
    const int entered = adj.Header().ItemAdjID;
    Tr->Commit();
    Tr->StartTransaction();

    const QString lines = QStringLiteral("select SEQ, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, QTYDIFFERENCE, QTYDIFFERENTRATIO, "
                                         "CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL "
                                         "from ITADJDET where ITEMADJID = ? order by SEQ");
    const QString history = QStringLiteral("select h.TXDATE, h.QUANTITY, h.COST, h.COSTAVR, h.TXTYPE, h.GLYEAR, h.GLPERIOD, "
                                           "h.DESCRIPTION, h.SELLINGPRICE, h.WAREHOUSEID from ITEMHIST h inner join ITADJDET d "
                                           "on d.ITEMHISTID = h.ITEMHISTID where d.ITEMADJID = ? order by d.SEQ");
    const QString journal = QStringLiteral("select g.SEQ, g.GLACCOUNT, g.GLYEAR, g.GLPERIOD, g.SOURCE, g.TRANSTYPE, g.TRANSDATE, "
                                           "g.BASEAMOUNT, g.PRIMEAMOUNT, g.TRANSDESCRIPTION from GLHIST g inner join ITEMADJ a "
                                           "on a.GLHISTID = g.GLHISTID where a.ITEMADJID = ? order by g.SEQ");
    const QString header = QStringLiteral("select ADJACCOUNT, ADJCHECK, ADJDATE, DESCRIPTION, GLYEAR, GLPERIOD, TOTALVALUE, "
                                          "WAREHOUSEID from ITEMADJ where ITEMADJID = ?");
    for (const QString& sql : {lines, history, journal, header}) {
        const QStringList mine = RowsOf(Q, sql, {counted});
        EXPECT_FALSE(mine.isEmpty()) << sql.toStdString();
        EXPECT_EQ(mine, RowsOf(Q, sql, {entered})) << sql.toStdString();
    }
    // 9 more of the average item at its last cost
    EXPECT_EQ(RowsOf(Q, QStringLiteral("select QTYDIFFERENCE, VALUEDIFFERENCE from ITADJDET where ITEMADJID = ? and SEQ = 1"),
                     {counted}),
              QStringList{QStringLiteral("9|11111.1102")});
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'AV3'")), Currency(50));
}

// A count of more items than the server takes in one list of values saves whole: its items are
// held in groups.
TEST_F(StockOpnameTest, ACountOfTenThousandItemsIsSaved)
{
    ExecCommit(QStringLiteral("execute block as declare i integer = 0; begin while (i < 10000) do begin "
                              "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('M' || :i, 0, 'PCS', '1301'); "
                              "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                              "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                              "(gen_id(ITEMHIST_GEN, 1), 'M' || :i, 10, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, "
                              "1000, 0, 0, 1); i = i + 1; end end"));
    auto dm = NewCount();
    for (int i = 0; i < 10000; ++i)
        dm->AddItem(QStringLiteral("M%1").arg(i), Currency(i % 2 == 0 ? 9 : 12));
    dm->SaveStockOpname(true);
    ASSERT_EQ(dm->Links().size(), 2u);
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo starting with 'M'")), Currency(5000 * 9 + 5000 * 12));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITADJDET")), 10000);
}

// An item held by another clerk in the second group of a thousand: the count is refused naming
// it, nothing is saved, and once it is free the whole count saves.
TEST_F(StockOpnameTest, AnItemHeldInALaterGroupIsNamedAndNothingIsSaved)
{
    ExecCommit(QStringLiteral("execute block as declare i integer = 0; begin while (i < 1200) do begin "
                              "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('H' || :i, 0, 'PCS', '1301'); "
                              "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                              "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                              "(gen_id(ITEMHIST_GEN, 1), 'H' || :i, 10, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, "
                              "1000, 0, 0, 1); i = i + 1; end end"));
    auto dm = NewCount();
    for (int i = 0; i < 1200; ++i)
        dm->AddItem(QStringLiteral("H%1").arg(i), Currency(9));
    {
        SecondUser clerk(Company.Path(), QStringLiteral("update Item set ItemDescription = 'held' where ItemNo = 'H1100'"));
        EXPECT_EQ(Error([&] { dm->SaveStockOpname(true); }), FormatEditedByOtherMsg(ItemText::ITEM_NO.Text(), QStringLiteral("H1100")));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 0);
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo starting with 'H'")), Currency(12000));
        clerk.Commit();
    }
    dm->SaveStockOpname(true);
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo starting with 'H'")), Currency(1200 * 9));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ItAdjDet")), 1200);
}

// A count of many items, more than one statement of the count's reads or writes takes, average
// and FIFO items with odd costs found short, over and equal, some counted twice: each adjustment
// writes, line by line, what the adjustment's own line entry writes for a twin of each item with
// the same history and count, and every counted item has its counted date.
TEST_F(StockOpnameTest, ManyItemsCountedAtOnceWriteWhatTheLineEntryWritesForEachTwin)
{
    constexpr int Items = 230;
    ExecCommit(QStringLiteral(
        "execute block as declare i integer = 0; declare p varchar(1); begin while (i < %1) do begin "
        "for select 'X' from rdb$database union all select 'Y' from rdb$database into :p do begin "
        "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, CostMethod) values (:p || :i, 0, 'BOX', '1301', "
        "iif(mod(:i, 2) = 1, 'FIFO', null)); "
        "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
        "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), :p || :i, "
        "30, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000.0001 * (1 + mod(:i, 7)), 1000, 0, 0, 1); "
        "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
        "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), :p || :i, "
        "11 + mod(:i, 3) + 0.3333, 0, 0, 2026, 2, 'P', '2026-02-03', 'Beli', 1234.5678 + :i / 7.0, 1234.5678, 0, 0, 2); "
        "end i = i + 1; end end")
                   .arg(Items));
    // Short by 1.25 to 4.25, over by 2.5 to 6.5 (the first of these items counted again, over by
    // less), or equal; what the twins' lines are entered with, in the count's order.
    const auto onHand = [](int i) { return Currency(41 + i % 3) + Currency::FromString(QStringLiteral("0.3333")); };
    const auto counted = [&](int i) {
        switch (i % 3) {
        case 0: return onHand(i) - Currency::FromString(QStringLiteral("1.25")) - Currency(i % 4);
        case 1: return onHand(i) + Currency::FromString(QStringLiteral("2.5")) + Currency(i % 5);
        default: return onHand(i);
        }
    };
    std::vector<std::pair<int, Currency>> order;
    for (int i = 0; i < Items; ++i) {
        order.emplace_back(i, counted(i));
        if (i == 7)
            order.emplace_back(i, onHand(i) + Currency(1));
    }
    auto dm = NewCount();
    for (const auto& [i, qty] : order)
        dm->AddItem(QStringLiteral("X%1").arg(i), qty);
    dm->SaveStockOpname(true);
    ASSERT_EQ(dm->Links().size(), 2u);
    int countedAdj[2] = {0, 0};
    for (const TStockOpnameLink& l : dm->Links())
        countedAdj[l.AdjCheck == 1 ? 1 : 0] = l.AdjID;
    dm.reset();

    int enteredAdj[2] = {0, 0};
    for (int kind = 0; kind < 2; ++kind) {
        TdmAdjustItem adj(nullptr, 1, nullptr, Db.get());
        adj.IsRegisterEvent = false;
        adj.ConnectDatabase();
        adj.OpenAdjustment(-1);
        adj.SetAdjDate(March5);
        adj.SetAdjAccount(QStringLiteral("3900"));
        adj.SetDescription(StockText::STOCK_OPNAME.Text());
        adj.SetWarehouseID(0);
        adj.SetAdjustValue(kind == 1);
        std::map<int, Currency> added;
        for (const auto& [i, qty] : order) {
            const bool over = qty > onHand(i);
            if (qty == onHand(i) || over != (kind == 1))
                continue;
            const QString item = QStringLiteral("Y%1").arg(i);
            const Currency lastCost = SelectCurrency(Q, QStringLiteral("select LastCost from GETLASTCOSTFIFO(?)"), {item});
            const int line = adj.AppendLine();
            adj.SetLineItemNo(line, item);
            adj.SetLineNewQty(line, qty);
            if (over)
                adj.SetLineNewValue(line, adj.Line(line).CurrentValue + (qty - onHand(i)) * lastCost);
            adj.PostLine(line);
        }
        adj.SaveAndCommit();
        enteredAdj[kind] = adj.Header().ItemAdjID;
    }
    Tr->Commit();
    Tr->StartTransaction();

    const QString lines = QStringLiteral("select SEQ, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, QTYDIFFERENCE, QTYDIFFERENTRATIO, "
                                         "CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL, "
                                         "substring(ITEMNO from 2) from ITADJDET where ITEMADJID = ? order by SEQ");
    const QString history = QStringLiteral("select h.TXDATE, h.QUANTITY, h.COST, h.COSTAVR, h.TXTYPE, h.GLYEAR, h.GLPERIOD, "
                                           "h.DESCRIPTION, h.SELLINGPRICE, h.WAREHOUSEID from ITEMHIST h inner join ITADJDET d "
                                           "on d.ITEMHISTID = h.ITEMHISTID where d.ITEMADJID = ? order by d.SEQ");
    const QString journal = QStringLiteral("select g.SEQ, g.GLACCOUNT, g.GLYEAR, g.GLPERIOD, g.SOURCE, g.TRANSTYPE, g.TRANSDATE, "
                                           "g.BASEAMOUNT, g.PRIMEAMOUNT from GLHIST g inner join ITEMADJ a "
                                           "on a.GLHISTID = g.GLHISTID where a.ITEMADJID = ? order by g.SEQ");
    const QString header = QStringLiteral("select ADJACCOUNT, ADJCHECK, ADJDATE, DESCRIPTION, GLYEAR, GLPERIOD, TOTALVALUE, "
                                          "WAREHOUSEID from ITEMADJ where ITEMADJID = ?");
    for (int kind = 0; kind < 2; ++kind)
        for (const QString& sql : {lines, history, journal, header}) {
            const QStringList mine = RowsOf(Q, sql, {countedAdj[kind]});
            EXPECT_FALSE(mine.isEmpty()) << sql.toStdString();
            EXPECT_EQ(mine, RowsOf(Q, sql, {enteredAdj[kind]})) << kind << ' ' << sql.toStdString();
        }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITADJDET where ITEMADJID = %1").arg(countedAdj[0])), 77);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Item where ItemNo starting with 'X' and StockOpnameDate = "
                                   "'2026-03-05'")),
              Items);
    for (int i = 0; i < Items; i += 37)
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'X%1'").arg(i)),
                  i == 7 ? onHand(i) + Currency(1) : counted(i))
            << i;
}

// An item counted twice goes its second time through the adjustment's own line entry, which
// weighs it against the line already added: the lines keep the order of the count, and a second
// count that would take more than the warehouse holds is reported, the rest saved.
TEST_F(StockOpnameTest, AnItemCountedTwiceKeepsTheOrderAndTheStockCheckOfTheLines)
{
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("A"), Currency(30));
    dm->AddItem(QStringLiteral("A"), Currency(38));
    dm->AddItem(QStringLiteral("B"), Currency(10));
    dm->AddItem(QStringLiteral("B"), Currency(5));
    const QString message = Error([&] { dm->SaveStockOpname(true); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("* ") + Format(StockText::COUNT_FAILED.Text(), {1}))) << qPrintable(message);
    ASSERT_EQ(dm->Links().size(), 1u);
    const int adj = dm->Links()[0].AdjID;
    dm.reset();
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(RowsOf(Q, QStringLiteral("select SEQ, ITEMNO, CURRENTQTY, QTYDIFFERENCE from ITADJDET where ITEMADJID = ? "
                                       "order by SEQ"),
                     {adj}),
              (QStringList{QStringLiteral("1|A|40|-10"), QStringLiteral("2|A|40|-2"), QStringLiteral("3|B|40|-30")}));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(28));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(10));
}

// A counted quantity below zero cannot be counted: typed it is refused, imported its row is
// reported and the item's stock is not touched.
TEST_F(StockOpnameTest, ANegativeCountIsRefusedAndLeavesTheStock)
{
    auto typed = NewCount();
    EXPECT_EQ(Error([&] { typed->AddItem(QStringLiteral("A"), Currency(-3)); }), StockText::COUNT_TOO_LARGE.Text());
    EXPECT_TRUE(typed->Items().empty());
    auto dm = NewCount();
    EXPECT_EQ(dm->ImportItemsFromText(QByteArray("A;35\nB;-3\n"), QStringLiteral(";")), 1);
    ASSERT_EQ(dm->Items().size(), 2u);
    EXPECT_EQ(dm->Items()[1].Status, 5);
    const QString message = Error([&] { dm->SaveStockOpname(true); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("* ") + Format(StockText::COUNT_FAILED.Text(), {1}))) << qPrintable(message);
    dm.reset();
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), Currency(35));
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), Currency(40));
}

// An excess is priced at the item's last unit cost. Under FIFO a stock brought in by an
// adjustment (an opening balance, an earlier count) keeps its whole value in the history, a
// purchase its unit cost: the last unit cost of an adjusted stock is its value over its quantity.
TEST_F(StockOpnameTest, AnExcessOverAnAdjustedStockIsPricedAtItsUnitCost)
{
    const struct {
        const char *method, *item, *openingCost;
    } cases[] = {{"FIFO", "OBF", "20000"}, {"AVERAGE", "OBA", "2000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        ExecCommit(QStringLiteral("update Company set Reserved3 = '%1'").arg(QLatin1String(c.method)));
        const QString item = QString::fromLatin1(c.item);
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values ('%1', 0, 'PCS', '1301')")
                       .arg(item));
        // 10 at 2,000 each brought in by an opening adjustment on 2 January
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                  "values (gen_id(ITEMHIST_GEN, 1), '%1', 10, 0, 0, 2026, 1, 'A', '2026-01-02', 'Opening', "
                                  "%2, 2000, 0, 0, 1)").arg(item, QLatin1String(c.openingCost)));
        auto dm = NewCount();
        dm->AddItem(item, Currency(12));
        dm->SaveStockOpname(true);
        ASSERT_EQ(dm->Links().size(), 1u);
        const int adjustment = dm->Links()[0].AdjID;
        dm.reset();
        EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = '%1'").arg(item)), Currency(12));
        EXPECT_EQ(Sum(QStringLiteral("select VALUEDIFFERENCE from ITADJDET where ITEMADJID = %1").arg(adjustment)), Currency(4000));
        EXPECT_EQ(Sum(QStringLiteral("select sum(g.BASEAMOUNT) from GLHIST g join ITEMADJ a on a.GLHISTID = g.GLHISTID where "
                                     "a.ITEMADJID = %1 and g.GLACCOUNT = '1301'").arg(adjustment)),
                  Currency(4000));
    }
}

// A serial-number item found short is adjusted without numbers and named in the warning, its
// serial-number settings end as they were; an item found in excess with no incoming cost is
// logged as having no cost and adjusted nowhere. The summary names the failures first, then the
// items without serial numbers, then the failure log.
TEST_F(StockOpnameTest, ASerialNumberItemIsAdjustedAndNamedAndAnUncostedExcessIsLogged)
{
    for (const char* s : {
             "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN, DeliverNoStockSN) "
             "values ('S', 0, 'PCS', '1301', 'Mesin', 1, 1, 0)",
             "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
             "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'S', 3, 0, 0, 2026, 1, 'P', "
             "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
        ExecCommit(QString::fromLatin1(s));
    auto dm = NewCount();
    dm->AddItem(QStringLiteral("S"), Currency(2));
    dm->AddItem(QStringLiteral("C"), Currency(4));
    const QString message = Error([&] { dm->SaveStockOpname(true); });
    const QString expectedStart = QStringLiteral("* ") + Format(StockText::COUNT_FAILED.Text(), {1}) + QStringLiteral("\r* ") +
                                  Format(StockText::COUNT_NO_SN.Text(), {1}) + QLatin1Char('\r');
    EXPECT_TRUE(message.startsWith(expectedStart)) << qPrintable(message);
    EXPECT_TRUE(message.contains(Format(StockText::COUNT_NO_LONGER_EXISTS.Text(), {STR_COST.Text()}))) << qPrintable(message);
    const int id = dm->ID();
    dm.reset();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpnameDetail where ID = %1").arg(id)), 1);
    EXPECT_EQ(Sum(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'S'")), Currency(2));
    EXPECT_EQ(Sum(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'C'")), Currency());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Item where ItemNo = 'S' and ForceSN = 1 and DeliverNoStockSN = 0 "
                                   "and StockOpnameDate = '2026-03-05'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname where Summary containing '%1'")
                        .arg(StockText::COUNT_INSERT_SN.Text())),
              1);
}

// An open count follows other users through the database events: another user's save of it
// marks it, and the clerk's next change is told and reads it again first; a save that left the
// count as it is shown (the clerk's own, or a row written back unchanged) is no change. The
// warehouse of a new count that another user suspends leaves the count, whose save then asks
// for one. The list reads itself again on another user's count.
TEST_F(StockOpnameTest, AnotherUsersWorkIsFollowedByTheCountsEvents)
{
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (1, 'Cabang')"));
    int id = 0;
    {
        auto dm = NewCount();
        dm->AddItem(QStringLiteral("A"), Currency(40));
        dm->SaveStockOpname(true);
        id = dm->ID();
    }
    TdmStockOpnames list(nullptr, nullptr, 1, Db.get());
    list.FromDate = EncodeDate(2000, 1, 1);
    list.ToDate = EncodeDate(2099, 12, 31);
    int listed = 0;
    list.OnRefreshed = [&listed] { ++listed; };
    list.ConnectDatabase();
    testsupport::ScriptedDialogs dialogs;
    {
        TdmStockOpname mine(nullptr, nullptr, 1, id, Db.get());
        mine.InformRefreshToUser = true;
        int reloaded = 0;
        mine.OnReloaded = [&reloaded] { ++reloaded; };
        mine.ConnectDatabase();
        ASSERT_TRUE(ListenerReady(mine));
        ASSERT_TRUE(ListenerReady(list));
        EXPECT_TRUE(mine.Events()->Events().contains(QStringLiteral("STOCK_OPNAME%1").arg(id)));
        ExecOnFile(Company.Path(), QStringLiteral("update StockOpname set Colector = 'Ani' where ID = %1").arg(id));
        ASSERT_TRUE(WaitFor([&] { return mine.ChangedByOther() && listed == 1; }));
        ASSERT_EQ(list.Rows().size(), 1u);
        EXPECT_EQ(list.Rows()[0].Collector, QStringLiteral("Ani"));
        EXPECT_EQ(mine.Collector(), QStringLiteral("Budi"));
        dialogs.Answer(mrOk);
        mine.SetCollector(QStringLiteral("Cici"));
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
        EXPECT_EQ(reloaded, 1);
        mine.SaveStockOpname(true);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname where ID = %1 and Colector = 'Cici'").arg(id)), 1);
        ExecOnFile(Company.Path(), QStringLiteral("update StockOpname set Colector = Colector where ID = %1").arg(id));
        ASSERT_TRUE(WaitFor([&] { return mine.ChangedByOther(); }));
        mine.SetCollector(QStringLiteral("Dedi"));
        EXPECT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(reloaded, 1);
    }

    auto fresh = std::make_unique<TdmStockOpname>(nullptr, nullptr, 1, -1, Db.get());
    int told = 0;
    fresh->OnWarehousesChanged = [&told] { ++told; };
    fresh->ConnectDatabase();
    fresh->SetStockDate(March5);
    fresh->SetCollector(QStringLiteral("Eko"));
    fresh->SetWarehouseID(1);
    fresh->AddItem(QStringLiteral("B"), Currency(40));
    ASSERT_TRUE(ListenerReady(*fresh));
    ExecOnFile(Company.Path(), QStringLiteral("update WareHs set Suspended = 1 where WarehouseID = 1"));
    ASSERT_TRUE(WaitFor([&] { return told == 1; }));
    EXPECT_EQ(fresh->WarehouseID(), -1);
    EXPECT_EQ(Error([&] { fresh->SaveStockOpname(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from StockOpname")), 1);
}
