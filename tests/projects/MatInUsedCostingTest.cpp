// The cost a material-in-use document takes out of stock when one item leaves from two warehouses
// in one document, under average and FIFO costing: the layers a document consumes are consumed
// once, whichever line takes them, at the save and at every change; the journal's inventory
// credit, the item history's cost and the work-in-process account all equal the hand
// computation over the purchase layers.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "projects/MatInUsedDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <optional>

namespace miucosttest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class MatInUsedCostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320' where PROJECTID = 6",
                 "update ITEM set UNIT1 = 'KG', INVENTORYGLACCNT = '1301' where ITEMNO = 'A'",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (6, 1, 'A', 500, "
                 "'KG', 1, 0)",
             })
            Exec(QString::fromLatin1(s));
        // Two layers of cement: 50 kg at 1,000 in the main warehouse, then 50 kg at 1,400 in the
        // second one.
        Exec(Purchase(9001, 50, "1000", MainWarehouse, "2026-01-10"));
        Exec(Purchase(9002, 50, "1400", SecondWarehouse, "2026-01-20"));
        AddUser(1, QStringLiteral("PROYEK"), 2);
        Exec(QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1"));
        Commit();
        Prefs.emplace(Q());
        GetPreferenceData()->MultiWarehouse = true;
        GetPreferenceData()->WarehousePerItem = true;
        GetPreferenceData()->WarehouseQtyCanBeNegative = false;
    }
    void TearDown() override
    {
        Prefs.reset();
        LedgerTest::TearDown();
    }
    static QString Purchase(int histID, int quantity, const char* cost, int warehouse, const char* date)
    {
        return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, 'A', %2, 0, 0, "
                              "2026, 1, 'P', '%5', %3, %3, %4, %4, 0)")
            .arg(histID)
            .arg(quantity)
            .arg(QString::fromLatin1(cost))
            .arg(warehouse)
            .arg(QString::fromLatin1(date));
    }
    std::unique_ptr<TdmMatInUsed> Module(int id)
    {
        auto dm = std::make_unique<TdmMatInUsed>(nullptr, Db.get(), nullptr, id, 0, 1, false);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    Currency Sum(const QString& sql) { return Currency::FromString(Rows(sql).value(0)); }
    Currency InventoryCreditOf(int id)
    {
        return -Sum(QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h where h.GLACCOUNT = '1301' and "
                                   "h.GLHISTID = (select GLHISTID from MATINUSED where ID = %1)").arg(id));
    }
    Currency WipBySql() { return Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1320'")); }
    QStringList StockPerWarehouse()
    {
        return Rows(QStringLiteral("select WAREHOUSEID, sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' group by WAREHOUSEID order by 1"));
    }

    std::optional<testsupport::ScopedPreferences> Prefs;
};

} // namespace

// Main warehouse 30 kg and second warehouse 30 kg, then the second line lowered to 10 kg, then
// the first raised to 45 kg: under FIFO the document takes the layers in their order whichever
// line it is, under average both lines cost the average of 1,200.
TEST_F(MatInUsedCostingTest, OneItemFromTwoWarehousesIsCostedOnceOverTheLayers)
{
    struct Case {
        const char* Method;
        const char* First;    // the two lines at the save
        const char* Second;   // after the second line is lowered to 10
        const char* Third;    // after the first line is raised to 45
    };
    // FIFO: 60 kg = 50 x 1,000 + 10 x 1,400; 40 kg = 40 x 1,000; 55 kg = 50 x 1,000 + 5 x 1,400.
    for (const Case& c : {Case{"FIFO", "64000", "40000", "57000"}, Case{"AVERAGE", "72000", "48000", "66000"}}) {
        SCOPED_TRACE(c.Method);
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QString::fromLatin1(c.Method)));
        Commit();
        auto dm = Module(-1);
        dm->SetUsedDate(EncodeDate(2026, 3, 5));
        dm->SetWarehouseID(MainWarehouse);
        dm->SetProjectNo(QStringLiteral("P-6"));
        const int first = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineWarehouse(first, QStringLiteral("Pusat"));
        dm->SetLineQuantity(first, C("30"));
        const int second = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineWarehouse(second, QStringLiteral("Cabang"));
        dm->SetLineQuantity(second, C("30"));
        ASSERT_TRUE(dm->SaveData(true));
        const int id = dm->DocumentID();
        dm.reset();
        const auto check = [&](const char* expected, const QStringList& stock) {
            EXPECT_EQ(InventoryCreditOf(id).ToString(), C(expected).ToString());
            EXPECT_EQ(WipBySql().ToString(), C(expected).ToString());
            EXPECT_TRUE(UnbalancedJournals().empty());
            EXPECT_EQ(StockPerWarehouse(), stock);
        };
        check(c.First, {QStringLiteral("1|20"), QStringLiteral("2|20")});

        auto edit = Module(id);
        ASSERT_EQ(edit->Lines.size(), 2u);
        edit->SetLineQuantity(1, C("10"));
        ASSERT_TRUE(edit->SaveData(true));
        edit.reset();
        check(c.Second, {QStringLiteral("1|20"), QStringLiteral("2|40")});

        edit = Module(id);
        edit->SetLineQuantity(0, C("45"));
        ASSERT_TRUE(edit->SaveData(true));
        check(c.Third, {QStringLiteral("1|5"), QStringLiteral("2|40")});
        edit->DeleteDocument(true);
        edit.reset();
        EXPECT_EQ(WipBySql(), Currency());
        EXPECT_EQ(StockPerWarehouse(), (QStringList{QStringLiteral("1|50"), QStringLiteral("2|50")}));
    }
}

// A stored document whose project another clerk holds (an open document of the same project on
// a second attachment): editing it is refused with the project's lock message every time it is
// tried, not only the first, and nothing the refused clerk typed is saved while the project is held.
TEST_F(MatInUsedCostingTest, AHeldProjectRefusesEveryEditOfItsDocuments)
{
    auto dm = Module(-1);
    dm->SetUsedDate(EncodeDate(2026, 3, 5));
    dm->SetWarehouseID(MainWarehouse);
    dm->SetProjectNo(QStringLiteral("P-6"));
    const int row = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineWarehouse(row, QStringLiteral("Pusat"));
    dm->SetLineQuantity(row, C("10"));
    ASSERT_TRUE(dm->SaveData(true));
    const int id = dm->DocumentID();
    dm.reset();

    auto other = testsupport::OpenCompany(Company.Path());
    auto holder = std::make_unique<TdmMatInUsed>(nullptr, other.get(), nullptr, -1, 0, 1, false);
    holder->SetRegisterEvents(false);
    holder->ConnectDatabase();
    holder->SetProjectNo(QStringLiteral("P-6"));

    const QString held = Format(MSG_LOCKCONFLICT.Text(), {STR_PROJECT.Text().trimmed()});
    auto edit = Module(id);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("20")); }), held);
    }
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from MATINUSEDITEM where ID = %1").arg(id)), QStringList{QStringLiteral("10")});

    // Once the other clerk lets go, the edit goes through.
    holder.reset();
    other.reset();
    edit = Module(id);
    edit->SetLineQuantity(0, C("20"));
    ASSERT_TRUE(edit->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from MATINUSEDITEM where ID = %1").arg(id)), QStringList{QStringLiteral("20")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace miucosttest
