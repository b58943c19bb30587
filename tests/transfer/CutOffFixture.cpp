/*
 * Builds the books the cut-off tests run on and reads both files back as comparable text rows. The
 * base set-up seeds the old company and only names the new file; OpenContext or a driver takes it
 * from there. The books set-up adds a user and fiscal settings, after which the helpers write
 * vouchers, stock and sales to the old file, each through the application's own data module on a
 * fresh connection. Whatever one helper saves, the next therefore reads from the file, not from
 * shared objects. The reading methods take a path, so one query can be put to the old and the new
 * file and the lists compared.
 */
#include "CutOffFixture.h"
#include "dbadmin/DbCreate.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/StockTransDM.h"
#include "ledger/JVDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"

namespace cutofftest {

TDBInfo LocalInfo(const QString& databaseName)
{
    TDBInfo info;
    info.IsLocal = true;
    info.ServerName = QStringLiteral("LOCALHOST");
    info.ServerUser = QStringLiteral("SYSDBA");
    info.Port = 0;
    info.DatabaseName = databaseName;
    return info;
}

QStringList Rows(const QString& path, const QString& sql)
{
    return testsupport::RowsOnFile(path, sql);
}

// Gives the whole first row, so a statement with several columns returns them joined. No row gives
// a null QString, which toInt() turns into 0; a caller looking up an id thus sees 0 when nothing
// matches.
QString Scalar(const QString& path, const QString& sql)
{
    const QStringList rows = Rows(path, sql);
    return rows.isEmpty() ? QString() : rows.first();
}

// The statements run in list order and an exception ends the loop, so a row has to stand before
// the statements that refer to it.
void Exec(const QString& path, const QStringList& statements)
{
    for (const QString& s : statements)
        testsupport::ExecOnFile(path, s);
}

void ExecNoWait(const QString& path, const QString& sql)
{
    auto db = testsupport::OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    // With nowait a row locked by another transaction raises an error at once; a waiting
    // transaction would hang a test that holds the lock in the same thread. With rec_version,
    // reads take the last committed version of a row even while a newer uncommitted one exists.
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    // The error is passed on after the rollback, so a test can assert on the lock conflict while
    // nothing of the statement remains. The query is closed first in both paths, before its
    // transaction ends.
    try {
        q.ExecQuery();
    } catch (...) {
        q.Close();
        tr.Rollback();
        throw;
    }
    q.Close();
    tr.Commit();
}

void CreateBareCompany(const QString& path)
{
    TIBDatabase db;
    TdbCreate creator;
    creator.CreateDatabase(&db, path, true, LocalInfo(path));
    // Closed here so that the caller can connect to the finished file through its own database
    // object.
    db.Close();
}

// NewPath is only a name at this point; no file is created for it. Tests can so choose between
// OpenContext, which creates it, and a driver that is just given a name.
void CutOffTest::SetUp()
{
    OldPath = Company.Path();
    NewPath = Company.FileInFolder(QStringLiteral("company1.fdb"));
    auto db = testsupport::OpenCompany(OldPath);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    ledgertest::LedgerTest::SeedCompany(q);
    q.Close();
    // The seed has to be committed before the connection closes, because every later helper opens
    // the file anew and sees committed rows only.
    tr.Commit();
    db->Close();
}

void CutOffTest::TearDown()
{
    // Runs before the fixture's members are destroyed, so the context is gone while the Company
    // object and its folder still exist.
    Context.reset();
}

// Uses a context of its own rather than the Context member, so it works before OpenContext has
// been called. The explicit commit is what makes the rebuilt rows visible to connections opened
// afterwards.
void CutOffTest::RebuildOldHistories()
{
    TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
    settle.RebuildOldHistories();
    settle.OldTransaction().Commit();
}

// Only prepares the driver: running it is left to the test, and the new file is named but not
// created here. The defaults match NewPath and the date up to which the fixture's books are
// written.
void CutOffTest::PrepareDriver(TCutOff& driver, const QString& fileName, const QDate& date)
{
    driver.GetErrorLog().SetFolder(Company.FileInFolder(QString()));
    driver.SetCutOffDate(date);
    driver.LoadCostingMethod();
    driver.SetNewDatabaseName(driver.NewDatabaseNameFor(fileName));
}

void CutOffTest::OpenContext(bool withNewFile)
{
    Context = std::make_unique<TReffCutOff>(OldPath, nullptr, LocalInfo(OldPath));
    Context->ErrorLog().SetFolder(Company.FileInFolder(QString()));
    Context->HomeCurrencyId = ledgertest::Rupiah;
    // Without a new file only the old side of the context is usable, since NewDatabase() is not
    // connected and NewTransaction() not set up.
    if (!withNewFile)
        return;
    // The order matters: the file must exist before the context connects to it, and the
    // transaction is set up on a database that is already connected.
    CreateBareCompany(NewPath);
    Context->SetNewFileName(NewPath);
    Context->ConnectDatabase(Context->NewDatabase(), NewPath);
    TReffCutOff::SetupTransaction(Context->NewTransaction(), Context->NewDatabase());
}

void CutOffBooksTest::SetUp()
{
    CutOffTest::SetUp();
    // The base set-up has to come first, as the updates change rows it seeded. The customer type
    // is inserted before the customers are pointed at it. The year starts on 1 January 2026, which
    // the year-to-date queries below rely on.
    Exec(OldPath, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'CLERK', 2)"),
                   QStringLiteral("update USERS set JVC = 1, JVE = 1 where USERID = 1"),
                   QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Retail')"),
                   QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = 1 where PERSONTYPE = 0"),
                   QStringLiteral("update COMPANY set STARTDATE = '2026-01-01', RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1")});
}

void CutOffBooksTest::Voucher(const QDate& date, std::initializer_list<VoucherLine> lines)
{
    auto db = testsupport::OpenCompany(OldPath);
    TdmJV m(nullptr, 1, 1, -1, nullptr, db.get());
    m.AttachDatabase();
    m.OpenVoucher(-1);
    m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
    for (const VoucherLine& l : lines) {
        TDataSet& d = m.tblJVDet;
        d.Append();
        d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(l.account));
        // The sign of the amount chooses the column. On a dollar account the signed figure goes to
        // PRIMEAMOUNT as it is; elsewhere zero or more goes to DEBIT and a negative amount, made
        // positive, to CREDIT. So "-1000000" on Sales becomes a credit of 1,000,000, while "100"
        // on the dollar bank stays 100 dollars.
        const Currency a = ledgertest::C(l.amount);
        const QString account = QString::fromLatin1(l.account);
        if (account == QLatin1String(ledgertest::Accounts::DollarBank) || account == QLatin1String(ledgertest::Accounts::DollarReceivable))
            d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(a);
        else if (a >= Currency())
            d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        // Zero means none: department, project and person are written only when given, so no line
        // is posted with an id of 0.
        if (l.dept)
            d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept);
        if (l.project)
            d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project);
        if (l.person)
            d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.person);
        d.Post();
    }
    m.Save();
}

void CutOffBooksTest::Books()
{
    using namespace ledgertest;
    // By 30 June the five vouchers leave Cash at 1,000,000 - 250,000.5 = 749,999.5 and Sales at
    // -2,500,000. All of those sales carry the project but only 1,000,000 the department, so the
    // two breakdowns differ and a mix-up between them would show.
    Voucher(QDate(2026, 3, 15), {{Accounts::Cash, "1000000"}, {Accounts::Sales, "-1000000", Dept, Project}});
    Voucher(QDate(2026, 4, 20), {{Accounts::OfficeExpense, "250000.5", Dept}, {Accounts::Cash, "-250000.5"}});
    // 100 dollars against 1,500,000 rupiah implies a rate of 15,000. Voucher enters only the
    // dollars, so the amounts here must fit the rate the module applies to that line.
    Voucher(QDate(2026, 5, 10), {{Accounts::DollarBank, "100"}, {Accounts::Sales, "-1500000", 0, Project}});
    Voucher(QDate(2026, 5, 12), {{Accounts::Receivable, "300000", 0, 0, Customer}, {Accounts::ServiceRevenue, "-300000", Dept}});
    // Dated on the default cut-off date itself, so it tests that the boundary day is included, as
    // the queries' "<=" includes it.
    Voucher(QDate(2026, 6, 30), {{Accounts::OfficeExpense, "120000"}, {Accounts::Payable, "-120000", 0, 0, Vendor}});
}

// Joins four result sets into one list; the 'P' and 'D' tags keep project rows apart from
// department rows with the same id and account. Sums of zero are left out, so an account whose
// entries cancel out equals one without entries in the other file.
QStringList CutOffBooksTest::Balances(const QString& path, const QDate& date)
{
    // The year is taken to begin on 1 January, in line with the STARTMONTH of 1 that SetUp writes.
    // Another start month would need a different lower bound here.
    const QString d = date.toString(Qt::ISODate), y = QDate(date.year(), 1, 1).toString(Qt::ISODate);
    QStringList rows = Rows(path, QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST where TRANSDATE <= '%1' "
                                                 "group by GLACCOUNT having sum(BASEAMOUNT) <> 0 or sum(PRIMEAMOUNT) <> 0 order by 1").arg(d));
    rows << Rows(path, QStringLiteral("select 'P', h.PROJECTID, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT "
                                      "where g.ACCOUNTTYPE between 17 and 21 and h.PROJECTID is not null and h.TRANSDATE between '%1' and '%2' "
                                      "group by 2, 3 having sum(h.BASEAMOUNT) <> 0 order by 2, 3").arg(y, d));
    rows << Rows(path, QStringLiteral("select 'D', h.DEPTID, h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT "
                                      "where g.ACCOUNTTYPE between 17 and 21 and h.DEPTID is not null and h.TRANSDATE between '%1' and '%2' "
                                      "group by 2, 3 having sum(h.BASEAMOUNT) <> 0 order by 2, 3").arg(y, d));
    // The left join makes Firebird read the person first, as the procedure takes p.ID as input.
    // The condition on b.AMOUNT then drops persons with a zero balance and those for whom the
    // procedure gives no row.
    rows << Rows(path, QStringLiteral("select p.ID, b.AMOUNT from PERSONDATA p left join GET_PERSONBALANCE(p.ID, '%1', '%2') b on b.ID = p.ID "
                                      "where b.AMOUNT <> 0 order by 1").arg(d, y));
    return rows;
}

void CutOffBooksTest::Adjust(const QDate& date, int warehouse, const char* item, int quantity, const char* value)
{
    auto db = testsupport::OpenCompany(OldPath);
    TdmAdjustItem dm(nullptr, 1, nullptr, db.get());
    dm.ConnectDatabase();
    dm.OpenAdjustment(-1);
    dm.SetAdjDate(TDateTime::FromQDate(date));
    dm.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
    // A null value makes this an adjustment of quantity alone, and the value difference of the
    // line is then never set. Stock uses that for its issue of 4 units.
    dm.SetAdjustValue(value != nullptr);
    dm.SetWarehouseID(warehouse);
    const int i = dm.AppendLine();
    dm.SetLineItemNo(i, QString::fromLatin1(item));
    dm.SetLineWarehouseID(i, warehouse);
    dm.SetLineQtyDifference(i, Currency(quantity));
    if (value)
        dm.SetLineValueDifference(i, ledgertest::C(value));
    dm.PostLine(i);
    dm.SaveAndCommit();
}

// The two warehouses belong to the transfer as a whole; the line carries just the item and the
// quantity.
void CutOffBooksTest::Transfer(const QDate& date, int from, int to, const char* item, int quantity)
{
    auto db = testsupport::OpenCompany(OldPath);
    TdmStockTrans dm(nullptr, 1, -1, nullptr, db.get());
    dm.ConnectDatabase();
    dm.SetTransferDate(TDateTime::FromQDate(date));
    dm.SetFromWHID(from);
    dm.SetToWHID(to);
    const int i = dm.AppendLine();
    dm.SetLineItemNo(i, QString::fromLatin1(item));
    dm.SetLineQuantity(i, Currency(quantity));
    dm.PostLine(i);
    dm.SaveAndCommit();
}

void CutOffBooksTest::Stock()
{
    // Warehouse 3 must exist before the adjustments and transfers below use it, and the user needs
    // the rights set here before the modules save documents in that name.
    Exec(OldPath, {QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Timur')"),
                   QStringLiteral("update COMPANY set RESERVED1 = '1'"),
                   QStringLiteral("update ITEM set WAREHOUSEID = 2 where ITEMNO = 'A'"),
                   QStringLiteral("update ITEM set INVENTORYGLACCNT = '%1', COGSGLACCNT = '%2' where ITEMTYPE = 0")
                       .arg(QLatin1String(ledgertest::Accounts::Inventory), QLatin1String(ledgertest::Accounts::COGS)),
                   QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 "
                                  "where USERID = 1")});
    // Per item, warehouse 1 ends with 10 - 4 - 2 + 1 = 5, warehouse 2 with 5 - 1 = 4 and warehouse
    // 3 with 3 + 2 = 5, together 14. Transfers leave the total alone: 10 + 5 + 3 - 4 is 14 too.
    // Within an item the documents are entered in date order, but B's start again in February
    // after A's June transfer.
    for (const char* item : {"A", "B"}) {
        Adjust(QDate(2026, 2, 3), 1, item, 10, "1000");
        Adjust(QDate(2026, 3, 4), 2, item, 5, "800.5");
        Adjust(QDate(2026, 3, 20), 3, item, 3, "1000");
        Adjust(QDate(2026, 4, 7), 1, item, -4);
        Transfer(QDate(2026, 5, 2), 1, 3, item, 2);
        Transfer(QDate(2026, 6, 1), 2, 1, item, 1);
    }
    // The costs the documents left queued settled, as the run's preparation settles them.
    RebuildOldHistories();
}

QStringList CutOffBooksTest::ItemState(const QString& path, const QDate& date)
{
    const QString d = date.toString(Qt::ISODate);
    // The cross join with a left join on 1 = 1 gives a row for each pair of item and warehouse,
    // even when the procedure returns nothing, so a warehouse missing in one file shows up as a
    // difference.
    QStringList rows = Rows(path, QStringLiteral("select i.ITEMNO, w.WAREHOUSEID, b.QUANTITY from ITEM i cross join WAREHS w "
                                                 "left join GET_ITEMBALANCEWH('%1', i.ITEMNO, w.WAREHOUSEID) b on 1 = 1 "
                                                 "where i.ITEMTYPE = 0 order by 1, 2").arg(d));
    // Asking the cost of several quantities shows more than the total value would: two files could
    // agree on the value of all 14 units and still differ on the first 1, 5 or 9. Items with no
    // history by the date have no row in q and drop out.
    rows << Rows(path, QStringLiteral("select i.ITEMNO, q.QTY, (select COST from GET_ITEMCOST(i.ITEMNO, '%1', q.QTY, -1)), "
                                      "(select COST from GET_ITEMCOST(i.ITEMNO, '%1', 1, -1)), (select COST from GET_ITEMCOST(i.ITEMNO, '%1', 5, -1)), "
                                      "(select COST from GET_ITEMCOST(i.ITEMNO, '%1', 9, -1)) from ITEM i cross join (select ITEMNO, "
                                      "sum(QUANTITY) QTY from ITEMHIST where TXDATE <= '%1' group by ITEMNO) q where q.ITEMNO = i.ITEMNO order by 1").arg(d));
    return rows;
}

void CutOffBooksTest::SalesSetup()
{
    using namespace ledgertest;
    // Order counts again: account 1701 comes before the tax that posts to it, and tax 1 before the
    // customers that take it as their default. The inserts use fixed ids, so this is meant to run
    // once per company; SalesBooks calls it itself and a test should not call it as well.
    Exec(OldPath, {QStringLiteral("update USERS set SALESC = 1, SALESE = 1, SALESD = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVED = 1, "
                                  "SOC = 1, SOE = 1, QUOTATION_C = 1, QUOTATION_E = 1, DOC = 1, DOE = 1, CMC = 1, CME = 1 "
                                  "where USERID = 1"),
                   QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')"),
                   QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'B', 20, '2201', 'PPnBM')"),
                   QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)"),
                   QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')"),
                   QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID in (%1, %2)").arg(Customer).arg(DollarCustomer),
                   QStringLiteral("update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'"),
                   QStringLiteral("update GLACCNT set SUBACCOUNT = 1 where PARENTACCOUNT is not null")});
}

void CutOffBooksTest::SalesBooks()
{
    using namespace ledgertest;
    SalesSetup();
    // The service is priced before tax: 10 x 1,000 plus 10% makes SI-1 11,000, of which CR-1 pays
    // a part. SI-2 comes to 5,000 + 500 = 5,500, exactly what CR-2 pays, so it is the one invoice
    // settled in full.
    const int first = SalesInvoice("SI-1", Customer, QDate(2026, 2, 10), "10", "1000", "P");
    SalesReceipt("CR-1", Customer, QDate(2026, 3, 1), first, "4000", false, true, "100");
    const int paid = SalesInvoice("SI-2", Customer, QDate(2026, 3, 5), "5", "1000", "P");
    SalesReceipt("CR-2", Customer, QDate(2026, 4, 1), paid, "5500");
    SalesInvoice("SI-3", Customer, QDate(2026, 4, 12), "3", "2000", "PB");
    const int dollar = SalesInvoice("SI-4", DollarCustomer, QDate(2026, 4, 20), "2", "100", "P", "15000");
    // CR-4 pays 50 dollars of SI-4, whose price before tax is 200 dollars, while CR-5 pays 100,000
    // rupiah towards its tax. The two reduce different figures of the same invoice, Owing and
    // OwingDC.
    SalesReceipt("CR-4", DollarCustomer, QDate(2026, 5, 1), dollar, "50");
    SalesReceipt("CR-5", DollarCustomer, QDate(2026, 5, 2), dollar, "100000", true);
    SalesInvoice("SI-5", DollarCustomer, QDate(2026, 6, 15), "1", "80", "", "14500");
    // 300 received beyond SI-3's 1,000, of which a later receipt uses 100 for it.
    const int both = int(Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-3'")).toInt());
    auto db = testsupport::OpenCompany(OldPath);
    // SalesReceipt cannot write these two, because it sets the cheque to the total and so leaves
    // nothing over. CR-6 has a cheque of 1,300 for a payment of 1,000; CR-7 pays 100 from credit
    // with a cheque of 0, which leaves 200 of the overpayment unused.
    for (int k = 0; k < 2; ++k) {
        TdmARPayment dm(nullptr, db.get(), nullptr, -1, 1);
        dm.IsRegisterEvent = false;
        dm.UseBankNumbering = false;
        dm.OpenData();
        dm.EnteredSequenceNo = k == 0 ? QStringLiteral("CR-6") : QStringLiteral("CR-7");
        dm.SetCustomerID(Customer);
        const QDate date(2026, 6, k == 0 ? 10 : 20);
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetBankAccount(QString::fromLatin1(Accounts::Cash));
        if (k == 1)
            dm.SetApplyFromCredit(true);
        dm.SetInvoicePayment(both, C(k == 0 ? "1000" : "100"));
        dm.SetChequeAmount(C(k == 0 ? "1300" : "0"));
        dm.SaveAndCommit();
    }
}

int CutOffBooksTest::SalesInvoice(const char* number, int customer, const QDate& date, const char* quantity, const char* price,
                                  const char* taxCodes, const char* rate)
{
    auto db = testsupport::OpenCompany(OldPath);
    TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.EnteredInvoiceNo = QString::fromLatin1(number);
    dm.SetCustomerID(customer);
    dm.SetInvoiceDate(TDateTime::FromQDate(date));
    if (rate)
        dm.SetRate(ledgertest::C(rate));
    const QString codes = QString::fromLatin1(taxCodes);
    // With "P" neither branch runs, and the invoice relies on the first tax that SalesSetup gave
    // the customer. "PB" names taxes 1 and 2 explicitly, and an empty string makes the invoice
    // untaxed. The codes are also put on the line further down.
    if (codes.isEmpty())
        dm.SetCustomerIsTaxable(false);
    else if (codes.contains(QLatin1Char('B')))
        dm.SetTaxes(1, 2);
    const int i = dm.AppendLine(QStringLiteral("S"));
    dm.SetLineQuantity(i, ledgertest::C(quantity));
    dm.SetLinePrice(i, ledgertest::C(price));
    dm.SetLineTaxCodes(i, codes);
    dm.SaveAndCommit();
    // Read after saving, as the invoice was opened with -1 and the stored id is what the receipts
    // need.
    return dm.Header().ARInvoiceID;
}

void CutOffBooksTest::SalesReceipt(const char* number, int customer, const QDate& date, int invoice, const char* amount, bool fiscal,
                                   bool pph23, const char* discount)
{
    using namespace ledgertest;
    auto db = testsupport::OpenCompany(OldPath);
    TdmARPayment dm(nullptr, db.get(), nullptr, -1, 1);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    dm.EnteredSequenceNo = QString::fromLatin1(number);
    dm.SetCustomerID(customer);
    dm.SetChequeDate(TDateTime::FromQDate(date));
    dm.SetPaymentDate(TDateTime::FromQDate(date));
    // A dollar customer pays into the dollar bank, except for a fiscal receipt: that one pays the
    // tax part, which is owed in rupiah, and so goes to Cash.
    dm.SetBankAccount(QString::fromLatin1(customer == DollarCustomer && !fiscal ? Accounts::DollarBank : Accounts::Cash));
    if (fiscal)
        dm.SetFiscalPayment(true);
    dm.SetInvoicePayment(invoice, C(amount));
    // 3 is the id of the 2% PPh 23 tax that SalesSetup inserts, so SalesSetup must have run before
    // a receipt withholds it.
    if (pph23)
        dm.SetInvoicePPh23(invoice, 3, QStringLiteral("BP-1"));
    if (discount)
        dm.SetInvoiceDiscounts(invoice, {{QString::fromLatin1(Accounts::SalesDiscount), C(discount)}});
    // Comes last because the total depends on the payment, the withheld tax and the discount set
    // above.
    dm.SetChequeAmountToTotal();
    dm.SaveAndCommit();
}

QStringList CutOffBooksTest::Owings(const QString& path, const QDate& date)
{
    QStringList rows;
    // An invoice stays in the list while either figure is open: one whose dollars are paid but
    // whose rupiah tax is not still appears. SI-2, paid in full, does not.
    for (const InvoiceOwing& o : InvoiceOwings(path, date))
        if (o.Owing.Raw() != 0 || o.OwingDC.Raw() != 0)
            rows << QStringLiteral("%1|%2|%3|%4").arg(o.Number).arg(o.Customer).arg(o.Owing.ToString(), o.OwingDC.ToString());
    return rows;
}

std::vector<CutOffBooksTest::InvoiceOwing> CutOffBooksTest::InvoiceOwings(const QString& path, const QDate& date)
{
    const QString d = date.toString(Qt::ISODate);
    std::vector<InvoiceOwing> result;
    // Each invoice's owing asked of the procedure on its own.
    for (const QString& row : Rows(path, QStringLiteral("select i.ARINVOICEID, i.INVOICENO, i.CUSTOMERID, p.CURRENCYID from ARINV i join PERSONDATA p "
                                                        "on p.ID = i.CUSTOMERID where i.DELIVERYORDER = 0 and i.INVOICEDATE <= '%1' order by 2")
                                          .arg(d))) {
        // Splitting relies on invoice numbers that contain no '|', since Rows joins the columns
        // with it.
        const QStringList f = row.split(QLatin1Char('|'));
        const QStringList owing = Rows(path, QStringLiteral("select OWING, OWINGDC from OWING_SI('%1', %2)").arg(d, f[0]));
        // No row from the procedure counts as nothing owed, so the invoice still gets an entry,
        // with both figures 0.
        const QStringList o = owing.isEmpty() ? QStringList{QStringLiteral("0"), QStringLiteral("0")} : owing.first().split(QLatin1Char('|'));
        result.push_back({f[1], f[2].toInt(), f[3].toInt(), ledgertest::C(o[0].toLatin1().constData()), ledgertest::C(o[1].toLatin1().constData())});
    }
    return result;
}

QStringList CutOffBooksTest::ReceivableAgainstOwing(const QString& path, const QDate& date)
{
    using ledgertest::C;
    const QString d = date.toString(Qt::ISODate);
    // Turns an empty result into zero, so a missing figure does not reach the text conversion.
    const auto amount = [&path](const QString& sql) {
        const QString text = Scalar(path, sql);
        return text.isEmpty() ? Currency() : C(text.toLatin1().constData());
    };
    // What the invoices of the rupiah customers owe, with the tax part the dollar customers owe in
    // rupiah; and what the dollar customers owe in dollars.
    Currency homeOwing, dollarOwing;
    for (const InvoiceOwing& o : InvoiceOwings(path, date)) {
        if (o.CurrencyId == ledgertest::Rupiah)
            homeOwing += o.Owing;
        else {
            homeOwing += o.OwingDC;
            dollarOwing += o.Owing;
        }
    }
    const auto ledger = [&](const char* account, const char* column) {
        return amount(QStringLiteral("select coalesce(sum(%1), 0) from GLHIST where GLACCOUNT = '%2' and TRANSDATE <= '%3'")
                          .arg(QLatin1String(column), QLatin1String(account), d));
    };
    // What receipts received beyond their invoices and is not used stands against the receivable.
    const auto overpaid = [&](const char* account) {
        return amount(QStringLiteral("select coalesce(sum(OVERPAY - coalesce(OVERPAYUSED, 0)), 0) from ARPMT where AROVERPAY = '%1' and "
                                     "CHEQUEDATE <= '%2'")
                          .arg(QLatin1String(account), d));
    };
    // Take CR-6 and CR-7: they credit the receivable with 1,300 and 0, but lower the invoices'
    // owing by 1,000 and 100. The ledger is then 200 below the owing, and adding the 200 of unused
    // overpayment brings the difference back to 0.
    const Currency home = ledger(ledgertest::Accounts::Receivable, "BASEAMOUNT") - homeOwing + overpaid(ledgertest::Accounts::Receivable);
    const Currency dollars = ledger(ledgertest::Accounts::DollarReceivable, "PRIMEAMOUNT") - dollarOwing +
                             overpaid(ledgertest::Accounts::DollarReceivable);
    return {QStringLiteral("%1|%2").arg(home.ToString(), dollars.ToString())};
}

QStringList CutOffBooksTest::Ledger(const QString& path, const QDate& date)
{
    const QString d = date.toString(Qt::ISODate);
    // An account without a currency counts as rupiah through the coalesce. The having clause
    // repeats the test of the iif, so a rupiah account whose base sum is zero is not listed merely
    // because its PRIMEAMOUNT sum is not.
    QStringList rows = Rows(path, QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT), iif(coalesce(g.CURRENCYID, 1) = 1, 0, sum(h.PRIMEAMOUNT)) from "
                                                 "GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT where h.TRANSDATE <= '%1' group by "
                                                 "h.GLACCOUNT, g.CURRENCYID having sum(h.BASEAMOUNT) <> 0 or (coalesce(g.CURRENCYID, 1) <> 1 and "
                                                 "sum(h.PRIMEAMOUNT) <> 0) order by 1").arg(d));
    rows << Rows(path, QStringLiteral("select p.ID, b.AMOUNT from PERSONDATA p left join GET_PERSONBALANCE(p.ID, '%1', '%2') b on "
                                      "b.ID = p.ID where b.AMOUNT <> 0 order by 1").arg(d, QDate(date.year(), 1, 1).toString(Qt::ISODate)));
    return rows;
}

} // namespace cutofftest
