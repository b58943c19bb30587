/*
 * Gives the serial-number tests a small stocked company and two helpers for checking the outcome.
 * SetUp builds the company through the base fixture, adds two users, runs the seed statements in
 * order and binds the shared query Q to the fixture's own database and transaction. Tests then
 * work on lines in their own transactions, and Sum reads back what those have committed. Error
 * turns a refusal into text that a test can compare.
 */
#include "SerialFixture.h"

#include "core/UtilityQuery.h"
#include "rtl/SysUtils.h"

using namespace testsupport;

namespace {

// The tests rely on these balances and ids. SN-1 to SN-3 are in stock once each, B-4 holds 4 and
// B-20 holds 20, while B-0 came in with 5 and went out with 5, so it exists with 0 left. SD starts
// with no numbers at all. Tests pass the negative SNIDs literally, as in RemoveNumber(-1), so
// renumbering a row here breaks them.
const char* const Seed[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', "
    "'0000000000000', 'AVERAGE', 2000, 1)",
    "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN, SerialNumberType) "
    "values ('S', 0, 'PCS', '1301', 'Mesin', 1, 0, 1)",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN, SerialNumberType, "
    "DeliverNoStockSN) values ('SD', 0, 'PCS', '1301', 'Mesin tanpa stok', 1, 0, 1, 1)",
    "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription, ManageSN, ForceSN, SerialNumberType) "
    "values ('BT', 0, 'KG', '1301', 'Cat', 1, 0, 2)",
    "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Cabang')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (903, 'S', 3, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (904, 'BT', 24, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-1, 'SN-1', 1, 'S')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-2, 'SN-2', 1, 'S')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-3, 'SN-3', 1, 'S')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-4, 'B-4', 2, 'BT')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-5, 'B-20', 2, 'BT')",
    "insert into SerialNumbers (SNID, SerialNumber, SNType, ItemNo) values (-6, 'B-0', 2, 'BT')",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -1, 1, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -2, 1, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (903, -3, 1, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (904, -4, 4, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (904, -5, 20, 1)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (904, -6, 5, 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (905, 'BT', -5, 0, 0, 2026, 1, 'S', "
    "'2026-01-03', 'Sold', 1000, 1000, 0, 0, 2)",
    "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (905, -6, 5, -1)",
    "update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1, "
    "INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1",
};

} // namespace

void SerialFixture::SetUp()
{
    CompanyTest::SetUp();
    // Both users must exist before the seed runs: its last statement updates USERID 1 and would
    // otherwise match no row without an error. User 2 gets no such update, and the rights test
    // counts on that.
    AddUser(1, QStringLiteral("CLERK"), 2);
    AddUser(2, QStringLiteral("GUDANG"), 2);
    for (const char* s : Seed)
        ExecCommit(QString::fromLatin1(s));
    Q.SetDatabase(Db.get());
    Q.SetTransaction(Tr.get());
}

void SerialFixture::TearDown()
{
    // Q still points at the database and transaction, so it is closed before the base fixture
    // takes them down.
    Q.Close();
    CompanyTest::TearDown();
}

Currency SerialFixture::Sum(const QString& sql)
{
    // Ends the transaction Q reads in and begins a new one, so the total includes lines committed
    // since the old one started.
    Tr->Commit();
    Tr->StartTransaction();
    return SelectCurrency(Q, sql);
}

QString SerialFixture::Error(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    // A marker rather than an empty string, so an exception without text still differs from none.
    // Only Exception is caught; other types pass through to the test.
    return QStringLiteral("<no error>");
}
