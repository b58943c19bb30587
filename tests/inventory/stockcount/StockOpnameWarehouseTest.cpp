// Stock counts of one warehouse of two, costing by the average and first-in-first-out: a
// shortage is taken out of the counted warehouse and an excess brought into it, the other
// warehouse keeps its stock, the journal of the count's adjustments is what the item history
// holds, and a shortage the counted warehouse cannot give is refused naming that warehouse.
// The figures are checked against plain sums over ITEMHIST and GLHIST.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

// A: 40 sacks at 1,000 in Pusat and 20 at 1,300 in Cabang (average 1,100); B: 30 at 500 in
// Pusat and 10 at 700 in Cabang (average 550).
const char* const WarehouseSeed[] = {
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('3900', 'Ekuitas saldo awal', 16)",
    "insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3900')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Pusat')",
    "insert into WareHs (WarehouseID, Name) values (2, 'Cabang')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 40, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'A', 20, 0, 0, 2026, 1, 'P', "
    "'2026-01-03', 'Opening', 1300, 1100, 2, 2, 2)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (902, 'B', 30, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 500, 500, 1, 1, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'B', 10, 0, 0, 2026, 1, 'P', "
    "'2026-01-03', 'Opening', 700, 550, 2, 2, 2)",
    "update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, INVADJUSTMENTD = 1 where USERID = 1",
};

class StockOpnameWarehouseTest : public CompanyTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) "
                                  "values (0, 'PT Sinar', '1000000000000', '%1', 2026, 1)")
                       .arg(QLatin1String(GetParam())));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, CostMethod) "
                                  "values ('A', 0, 'SAK', '1301', 'Semen', '%1')").arg(QLatin1String(GetParam())));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, CostMethod) "
                                  "values ('B', 0, 'SAK', '1301', 'Pasir', '%1')").arg(QLatin1String(GetParam())));
        for (const char* s : WarehouseSeed)
            ExecCommit(QString::fromLatin1(s));
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->MultiWarehouse = true;
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        Q.Close();
        FreePreferenceData();
        CompanyTest::TearDown();
    }
    bool Fifo() const { return QLatin1String(GetParam()) == QLatin1String("FIFO"); }

    struct Counted {
        const char* Item;
        int Quantity;
    };
    // A count of one warehouse at a date; returns its id.
    int Count(TDateTime date, int warehouse, std::initializer_list<Counted> items, bool oneWarehouseSwitch = true)
    {
        GetPreferenceData()->MultiWarehouse = oneWarehouseSwitch;
        TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
        dm.ConnectDatabase();
        dm.SetStockDate(date);
        dm.SetCollector(QStringLiteral("Budi"));
        if (warehouse >= 0)
            dm.SetWarehouseID(warehouse);
        for (const Counted& c : items)
            dm.AddItem(QLatin1String(c.Item), Currency(c.Quantity));
        dm.SaveStockOpname(true);
        return dm.ID();
    }
    Currency Sum(const QString& sql, const QVariantList& values = {})
    {
        Tr->Commit();
        Tr->StartTransaction();
        return SelectCurrency(Q, sql, values);
    }
    // What the item history holds of an item in a warehouse.
    Currency Stock(const char* item, int warehouse)
    {
        return Sum(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = ? and WAREHOUSEID = ?"),
                   {QLatin1String(item), warehouse});
    }
    struct Moved {
        QString Item;
        int Warehouse = 0;
        Currency Qty, Value;
    };
    // The item history rows of a count's adjustments, with their value as the costing keeps it:
    // stock taken out under first-in-first-out keeps the cost of its whole quantity, anything
    // else its quantity times its unit cost.
    std::vector<Moved> Movements(int count)
    {
        Tr->Commit();
        Tr->StartTransaction();
        std::vector<Moved> rows;
        ExecSQLValues(Q, QStringLiteral("select h.ITEMNO, h.WAREHOUSEID, h.QUANTITY, h.COST from ITEMHIST h "
                                        "join ITADJDET d on d.ITEMHISTID = h.ITEMHISTID "
                                        "join StockOpnameDetail s on s.ADJID = d.ITEMADJID where s.ID = ? order by h.ITEMNO"),
                      {count});
        for (; !Q.Eof(); Q.Next()) {
            Moved m{Q.Fields(0).AsString(), Q.Fields(1).AsInteger(), Q.Fields(2).AsCurrency(), Q.Fields(3).AsCurrency()};
            const Currency whole = m.Value.Raw() < 0 ? Currency() - m.Value : m.Value;
            m.Value = Fifo() && m.Qty.Raw() < 0 ? Currency() - whole : m.Qty * m.Value;
            rows.push_back(m);
        }
        Q.Close();
        return rows;
    }
    // What the journal of a count's adjustments puts on an account.
    Currency Journal(int count, const char* account)
    {
        // Nothing else of the company posts to the ledger.
        return Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = ? and "
                                  "INVOICEID in (select ADJID from StockOpnameDetail where ID = ?)"),
                   {QLatin1String(account), count});
    }
    QString History()
    {
        Tr->Commit();
        Tr->StartTransaction();
        QStringList out;
        ExecSQLValues(Q, QStringLiteral("select ITEMHISTID, ITEMNO, TXTYPE, WAREHOUSEID, QUANTITY, COST, COSTAVR from ITEMHIST order by ITEMHISTID"));
        for (; !Q.Eof(); Q.Next()) {
            QStringList r;
            for (int i = 0; i < 7; ++i)
                r << Q.Fields(i).AsString();
            out << r.join(u' ');
        }
        Q.Close();
        ExecSQLValues(Q, QStringLiteral("select GLHISTID, GLACCOUNT, SOURCE, TRANSTYPE, INVOICEID, BASEAMOUNT from GLHIST order by GLHISTID, SEQ"));
        for (; !Q.Eof(); Q.Next()) {
            QStringList r;
            for (int i = 0; i < 6; ++i)
                r << Q.Fields(i).AsString();
            out << r.join(u' ');
        }
        Q.Close();
        return out.join(u'\n');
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

// Pusat counted on 5 March (A five short, B three over), Cabang on 6 March (A two over, B three
// short): each count moves only its own warehouse, at the costs the costing gives.
TEST_P(StockOpnameWarehouseTest, ACountAdjustsItsOwnWarehouseOnly)
{
    struct Case {
        const char* name;
        int day, warehouse;
        Counted a, b;
        // expected values of A's and B's movement
        const char* valueA;
        const char* valueB;
        const char* fifoA;
        const char* fifoB;
    };
    const Case cases[] = {
        // A out at the average 1,100 or the first layer's 1,000; B in at its last cost 700.
        {"Pusat", 5, 1, {"A", 35}, {"B", 33}, "-5500", "2100", "-5000", "2100"},
        // A in at its last cost 1,300; B out at the average 24,100 / 43 or the first layer's 500.
        {"Cabang", 6, 2, {"A", 22}, {"B", 7}, "2600", "-1681.3953", "2600", "-1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int other = 3 - c.warehouse;
        const Currency otherA = Stock("A", other), otherB = Stock("B", other);
        const int id = Count(EncodeDate(2026, 3, c.day), c.warehouse, {c.a, c.b});
        EXPECT_EQ(Stock("A", c.warehouse), Currency(c.a.Quantity));
        EXPECT_EQ(Stock("B", c.warehouse), Currency(c.b.Quantity));
        EXPECT_EQ(Stock("A", other), otherA);
        EXPECT_EQ(Stock("B", other), otherB);
        const std::vector<Moved> moved = Movements(id);
        ASSERT_EQ(moved.size(), 2u);
        Currency value;
        for (const Moved& m : moved) {
            EXPECT_EQ(m.Warehouse, c.warehouse) << m.Item.toStdString();
            value += m.Value;
        }
        EXPECT_EQ(moved[0].Value, Currency::FromString(QLatin1String(Fifo() ? c.fifoA : c.valueA)));
        EXPECT_EQ(moved[1].Value, Currency::FromString(QLatin1String(Fifo() ? c.fifoB : c.valueB)));
        // The journal puts on the inventory account what the item history holds, against the
        // opening-balance equity.
        EXPECT_EQ(Journal(id, "1301"), value) << History().toStdString();
        EXPECT_EQ(Journal(id, "3900"), Currency() - value);
    }
    // Every warehouse holds what was counted in it.
    EXPECT_EQ(Stock("A", 1), Currency(35));
    EXPECT_EQ(Stock("A", 2), Currency(22));
    EXPECT_EQ(Stock("B", 1), Currency(33));
    EXPECT_EQ(Stock("B", 2), Currency(7));
}

// A company that shows no warehouse selector but keeps its stock in two warehouses: the count
// is of the item's whole stock, wherever it lies, and its difference goes to the company's first
// warehouse (warehouse 0 in a company made by the program), not to a warehouse 0 this company
// does not have.
TEST_P(StockOpnameWarehouseTest, WithoutTheWarehouseSelectorTheCountIsOfTheWholeStock)
{
    GetPreferenceData()->MultiWarehouse = false;
    {
        TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
        dm.ConnectDatabase();
        EXPECT_EQ(dm.WarehouseID(), 1);
    }
    const Currency whole = Stock("A", 1) + Stock("A", 2);
    const Currency second = Stock("A", 2);
    const int id = Count(EncodeDate(2026, 3, 5), -1, {{"A", 58}}, false);
    EXPECT_EQ(Stock("A", 1) + Stock("A", 2), Currency(58));
    EXPECT_EQ(Stock("A", 2), second);
    EXPECT_EQ(Stock("A", 1), Currency(58) - second);
    Currency value;
    for (const Moved& m : Movements(id)) {
        EXPECT_EQ(m.Warehouse, 1);
        value += m.Value;
    }
    EXPECT_EQ(whole > Currency(58), value.Raw() < 0);
    EXPECT_EQ(Journal(id, "1301"), value);
    // A warehouse the company does not keep is refused before anything is written.
    EXPECT_EQ(Error([&] { Count(EncodeDate(2026, 3, 7), 7, {{"A", 1}}, false); }),
              Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    EXPECT_EQ(Sum(QStringLiteral("select count(*) from StockOpname")), Currency(1));
}

// Fifteen sacks of A leave Cabang on 10 March; a count of Cabang dated 5 March finding ten of
// its twenty would leave it at -5: the shortage is refused naming Cabang and what it holds, the
// other item of the count is adjusted, and nothing of A moves.
TEST_P(StockOpnameWarehouseTest, AShortageTheWarehouseCannotGiveIsRefusedNamingIt)
{
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                              "values (910, 'A', 15, 0, 1, 2026, 3, 'S', '2026-03-10', 'Sale', 1100, 1100, 2, 2, 3)"));
    const QString error = Error([&] { Count(EncodeDate(2026, 3, 5), 2, {{"A", 10}, {"B", 8}}); });
    EXPECT_TRUE(error.contains(Format(StockText::COUNT_FAILED.Text(), {1}))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("'A'"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("'Cabang'"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("5 SAK"))) << error.toStdString();
    EXPECT_EQ(Stock("A", 2), Currency(5));
    EXPECT_EQ(Stock("A", 1), Currency(40));
    EXPECT_EQ(Stock("B", 2), Currency(8));
    EXPECT_EQ(Stock("B", 1), Currency(30));
    // The log the count keeps names the warehouse too.
    Tr->Commit();
    Tr->StartTransaction();
    const QString summary = SelectText(Q, QStringLiteral("select SUMMARY from StockOpname"));
    EXPECT_TRUE(summary.contains(QStringLiteral("'Cabang'"))) << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Costing, StockOpnameWarehouseTest, testing::Values("AVERAGE", "FIFO"));
