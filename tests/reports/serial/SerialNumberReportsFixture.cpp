/*
 * Builds the company whose serial numbers the report tests read, by saving purchases, sales, a
 * delivery order, a warehouse transfer and a sales return through the program's own data modules.
 * The seed rows give it two items kept by number, and BuildCompany then saves the documents and
 * keeps their ids in members, which the tests put into their SQL. SetUp stops at registering the
 * reports, so a test class calls BuildCompany itself afterwards. The save order matters, since a
 * number has to be received before a later document moves it.
 */
#include "SerialNumberReportsFixture.h"

#include "inventory/StockTransDM.h"
#include "purchase/APInvoiceDM.h"
#include "reports/inventory/SerialNumberReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"

namespace serialreporttest {

namespace {

// The tests' SQL names HP-01 literally, so renaming it here breaks them. TAB-01 is in no document
// of BuildCompany, which lets a test check that an item without movements stays unlisted.
const char* const SerialSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Nomor Seri'",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, UNIT1, MANAGESN, FORCESN, SERIALNUMBERTYPE, UNITPRICE) "
    "values ('HP-01', 'Ponsel', 0, 'AVERAGE', 'PCS', 1, 0, 1, 900000)",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, UNIT1, MANAGESN, FORCESN, SERIALNUMBERTYPE) "
    "values ('TAB-01', 'Tablet', 0, 'AVERAGE', 'PCS', 1, 0, 1)",
    // The work in process of job costing.
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
};

} // namespace

std::span<const char* const> SerialNumberReportsTest::CompanySeed() const { return SerialSeed; }

void SerialNumberReportsTest::SetUp()
{
    testsupport::ReportCompanyTest::SetUp();
    RegisterSerialNumberReports();
}

// Gives 0 for a number that is not stored: the empty result yields an empty string, which toInt
// turns into 0.
int SerialNumberReportsTest::SNID(const QString& number)
{
    // Doubling the quote keeps the statement valid for a number such as SN'3ab, which goes in as
    // SN''3ab.
    const QString quoted = QString(number).replace(u'\'', QStringLiteral("''"));
    return Rows(QStringLiteral("select SNID from SERIALNUMBERS where SERIALNUMBER = '%1'").arg(quoted)).value(0).toInt();
}

// The line's quantity is the count of numbers, one unit each, so a delivery order saved here is
// never short of numbers. The id returned is an ARINV key, like that of a sales invoice.
int SerialNumberReportsTest::SaveDeliveryOrder(TDateTime date, int warehouse, const QStringList& numbers)
{
    TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetCustomerID(testsupport::reportcompany::HomeCustomer);
    dm.SetInvoiceDate(date);
    dm.SetWarehouseID(warehouse);
    const int i = dm.AppendLine(QString::fromLatin1(Item));
    dm.SetLineQuantity(i, Currency(int(numbers.size())));
    dm.SetLineWarehouseID(i, warehouse);
    std::vector<TARInvoiceSerial> serials;
    for (const QString& n : numbers)
        serials.push_back({0, n, Currency(1)});
    dm.SetLineSerialNumbers(i, serials);
    dm.SaveAndCommit();
    return dm.Header().ARInvoiceID;
}

int SerialNumberReportsTest::SaveTransfer(TDateTime date, int from, int to, const QStringList& numbers)
{
    TdmStockTrans dm(nullptr, 1, -1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.SetTransferDate(date);
    dm.SetFromWHID(from);
    dm.SetToWHID(to);
    dm.SetDescription(QStringLiteral("Pindah gudang"));
    const int i = dm.AppendLine();
    dm.SetLineItemNo(i, QString::fromLatin1(Item));
    dm.SetLineQuantity(i, Currency(int(numbers.size())));
    for (const QString& n : numbers)
        dm.AddLineSerialNumber(i, n);
    dm.PostLine(i);
    dm.SaveAndCommit();
    return dm.Header().TransferID;
}

// SN-1 comes in on March 2, goes out on the 10th and returns on the 25th, so its balance runs 1,
// 0, 1.
void SerialNumberReportsTest::BuildCompany()
{
    using namespace testsupport::reportcompany;
    const QString item = QString::fromLatin1(Item);
    // Quantity is passed apart from the numbers so that a line can hold more units than numbers.
    const auto purchase = [&](TDateTime date, const char* number, int warehouse, const QStringList& serials, int quantity,
                              bool receiving) {
        return SavePurchaseInvoice(HomeVendor, date, QString::fromLatin1(number),
                                   [&](TdmAPInvoice& dm) {
                                       dm.SetWarehouseID(warehouse);
                                       const int i = dm.AppendLine(item);
                                       dm.SetLineQuantity(i, Currency(quantity));
                                       dm.SetLinePrice(i, Amount("700000"));
                                       dm.SetLineWarehouseID(i, warehouse);
                                       dm.SetLineSerialNumbers(i, serials);
                                   },
                                   receiving);
    };
    // Before the reports' range: SN-0 bought and sold in February.
    purchase(D(2026, 2, 10), "PI-0210", 1, {QStringLiteral("SN-0")}, 1, false);
    Bought = purchase(D(2026, 3, 2), "PI-0302", 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2"), OddNumber()}, 3, false);
    Received = purchase(D(2026, 3, 3), "RI-0303", 2, {QStringLiteral("SN-4"), QStringLiteral("SN-5"), QStringLiteral("SN'3ab")}, 3, true);
    const auto sale = [&](TDateTime date, const char* number, int warehouse, const QStringList& serials) {
        return SaveSalesInvoice(HomeCustomer, date, number, [&](TdmARInvoice& dm) {
            dm.SetWarehouseID(warehouse);
            const int i = dm.AppendLine(item);
            dm.SetLineQuantity(i, Currency(int(serials.size())));
            dm.SetLineWarehouseID(i, warehouse);
            std::vector<TARInvoiceSerial> numbers;
            for (const QString& n : serials)
                numbers.push_back({0, n, Currency(1)});
            dm.SetLineSerialNumbers(i, numbers);
        });
    };
    // Brings SN-0 back to zero before March, so reports on March must leave it out.
    sale(D(2026, 2, 20), "SI-0220", 1, {QStringLiteral("SN-0")});
    Sold = sale(D(2026, 3, 10), "SI-0310", 1, {QStringLiteral("SN-1")});
    // SN-4 leaves from warehouse 2, where the receipt of March 3 put it.
    Delivered = SaveDeliveryOrder(D(2026, 3, 12), 2, {QStringLiteral("SN-4")});
    Transfer = SaveTransfer(D(2026, 3, 15), 1, 2, {QStringLiteral("SN-2")});
    // Three units with one number leave 3 - 1 = 2 without, the figure the missing quantity report
    // must print.
    Short = purchase(D(2026, 3, 20), "PI-0320", 1, {QStringLiteral("SN-6")}, 3, false);
    // Needs the id in Sold, so it has to follow that sale.
    Returned = SaveSalesReturn(HomeCustomer, D(2026, 3, 25), Sold, [&](TdmCreditMemo& dm) {
        dm.AddSourceLine(1);
        dm.SetLineQuantity(0, Currency(1));
        dm.SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    });
}

} // namespace serialreporttest
