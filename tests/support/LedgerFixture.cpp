/*
 * Sets up a small two-currency company in a test database and gives tests short ways to read back
 * what a posting wrote to GLHIST. SetUp seeds the master rows and commits them, and a test then
 * runs its own work and asks for journals, balances or a document's journal number. One query
 * object and one transaction serve nearly all of this, so each reader finishes with the query
 * before another uses it. Commit leaves a new transaction open, and the readers that don't start
 * one themselves rely on that. Some readers commit before they look, so calling them also makes
 * the test's pending work permanent.
 */
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

namespace ledgertest {

// Amounts are given as text, so an expected value such as "0.1" never passes through a binary
// floating-point number.
Currency C(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

std::ostream& operator<<(std::ostream& os, const GLRow& r)
{
    return os << "{" << r.Account.toStdString() << ", " << r.Base.ToString().toStdString() << ", "
              << r.Prime.ToString().toStdString() << ", dept " << r.DeptID << ", project " << r.ProjectID << "}";
}

// A null prime means the prime amount equals the base amount, as for a row in the company's own
// currency. For a dollar row both are given: at the seeded rate of 15000, ten dollars is R("1202",
// "150000", "10", 0, 0). A dept or project of 0 matches a row whose column is null, because
// Journal reads null as 0.
GLRow R(const char* account, const char* base, const char* prime, int dept, int project)
{
    return {QString::fromLatin1(account), C(base), C(prime ? prime : base), dept, project};
}

void LedgerTest::SetUp()
{
    // The base class goes first because the query below is bound to Db and Tr. The closing Commit
    // makes the seed permanent and leaves a transaction open for the test.
    CompanyTest::SetUp();
    FQ = std::make_unique<TIBSQL>();
    FQ->SetDatabase(Db.get());
    FQ->SetTransaction(Tr.get());
    SeedCompany(*FQ);
    Commit();
}

// Inserts through the query it is given and does not commit, so the rows last only if the caller
// commits that query's transaction.
void LedgerTest::SeedCompany(TIBSQL& q)
{
    // Currency 1 has rate 1 and currency 2 has rate 15000. The digit that starts a DEFACCNT name
    // is the currency id: '2 Account Payable' leads to 2102, an account in currency 2. Gains and
    // losses are the exception, with both currencies sharing 7101 and 7201. Account 1100 stands
    // before 1101, which names it as parent, and accounts stand before the DEFACCNT rows that name
    // them; keep that order when adding rows. Tests may count on these ids and numbers, so adding
    // a row is safer than changing one.
    const char* rows[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID) values (1, 1)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1100', 'Cash and bank', 7, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('1101', 'Cash', 7, 1, '1100')",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1102', 'Bank USD', 7, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('1199', 'Old cash', 7, 1, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Receivable IDR', 8, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1202', 'Receivable USD', 8, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1301', 'Inventory', 9)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1302', 'Goods in transit', 10, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1501', 'Advance purchase IDR', 10, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1502', 'Advance purchase USD', 10, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1601', 'VAT in', 10, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Payable IDR', 13, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2102', 'Payable USD', 13, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2201', 'VAT out', 14, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2202', 'Unbilled goods', 14, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2301', 'Advance sales IDR', 14, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2302', 'Advance sales USD', 14, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('3101', 'Opening balance equity', 16)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4101', 'Sales', 17)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4102', 'Service revenue', 17)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4201', 'Sales discount', 17)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4301', 'Sales term discount IDR', 17)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4302', 'Sales term discount USD', 17)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4401', 'Freight income', 21)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5101', 'Cost of goods sold', 18)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6101', 'Freight expense', 19)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6201', 'Office expense', 19)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7101', 'Realized gain or loss', 21)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7201', 'Unrealized gain or loss', 21)",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Receivable', '1202')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Payable', '2102')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Sales Term Discount', '4302')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Realize Gain or Loss', '7101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Unrealize Gain or Loss', '7201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Unrealize Gain or Loss', '7201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Advance Sales', '2301')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Advance Sales', '2302')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Advance Purchase', '1501')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Advance Purchase', '1502')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '6201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4201')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_GOODINTRANSIT', '1302')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_UNBILLED', '2202')",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (10, 'P10', 0, 'PT Pelanggan', 1)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (11, 'P11', 0, 'Overseas Buyer', 2)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'P20', 1, 'CV Pemasok', 1)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (21, 'P21', 1, 'Overseas Supplier', 2)",
        "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (5, 'D-5', 'Sales')",
        "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (6, 'P-6', 'Gedung', 0)",
        "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
        "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Cabang')",
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD) values ('A', 'Semen', 0, 'AVERAGE')",
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD) values ('B', 'Pasir', 0, 'FIFO')",
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('S', 'Jasa pasang', 2)",
    };
    for (const char* r : rows)
        ExecSQLValues(q, QString::fromLatin1(r));
    q.Close();
}

// Leaves its change uncommitted: later reads through FQ see it because they share the transaction,
// but another transaction does not until Commit runs.
void LedgerTest::Exec(const QString& sql)
{
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ExecSQLValues(*FQ, sql);
    FQ->Close();
}

void LedgerTest::Commit()
{
    // The query is closed first, since an open cursor belongs to the transaction about to end.
    FQ->Close();
    if (Tr->InTransaction())
        Tr->Commit();
    // Reached with no active transaction, whether one was just committed or none was open, so the
    // start is unconditional. Readers such as Journal and RowCount can then select at once.
    Tr->StartTransaction();
}

// Returns the rows in SEQ order, so a test can compare them one by one with a list built by R. An
// unknown journal number gives an empty list. It does not commit first, so it reads within the
// transaction already open.
std::vector<GLRow> LedgerTest::Journal(int glHistID)
{
    std::vector<GLRow> rows;
    ExecSQLValues(*FQ, QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, DEPTID, PROJECTID from GLHIST "
                                      "where GLHISTID = ? order by SEQ"),
                  {glHistID});
    for (; !FQ->Eof(); FQ->Next()) {
        GLRow r;
        r.Account = FQ->Fields(0).AsString();
        r.Base = FQ->Fields(1).AsCurrency();
        r.Prime = FQ->Fields(2).AsCurrency();
        // Null becomes 0 here and for the project, so a row without a department compares equal to
        // an expected row with dept 0; the two cases can't be told apart in the result.
        r.DeptID = FQ->Fields(3).IsNull() ? 0 : FQ->Fields(3).AsInteger();
        r.ProjectID = FQ->Fields(4).IsNull() ? 0 : FQ->Fields(4).AsInteger();
        rows.push_back(r);
    }
    FQ->Close();
    return rows;
}

int LedgerTest::RowCount(const QString& sql)
{
    return SelectInteger(*FQ, sql);
}

// Commits nothing itself; Balance and JournalAmount do so before they come here.
Currency LedgerTest::Amount(const QString& sql)
{
    return SelectCurrency(*FQ, sql);
}

// Checks base amounts only, since prime amounts in one journal may be in different currencies.
// Rows of 100 and -100 sum to 0 and the journal is left out; 100 and -99.99 leave 0.01 and its id
// is listed. The ids come in no promised order.
std::vector<int> LedgerTest::UnbalancedJournals()
{
    std::vector<int> ids;
    ExecSQLValues(*FQ, QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0"));
    for (; !FQ->Eof(); FQ->Next())
        ids.push_back(FQ->Fields(0).AsInteger());
    FQ->Close();
    return ids;
}

Currency LedgerTest::Balance(const char* account, bool prime)
{
    // Ends the current transaction so that the sum is read in a new one, which can see what other
    // transactions have committed by now. Pending work in Tr can't be rolled back afterwards.
    Commit();
    // The sum keeps its signs: rows of 100 and -40 give 60. An account without rows would sum to
    // null, which coalesce turns into 0.
    return Amount(QStringLiteral("select coalesce(sum(%1), 0) from GLHist where GLAccount = '%2'")
                      .arg(prime ? QStringLiteral("PrimeAmount") : QStringLiteral("BaseAmount"))
                      .arg(QString::fromLatin1(account)));
}

// Nets all rows of the account within one journal, so an account posted twice as 70 and 30 gives
// 100. A result of 0 can mean no such row or rows that cancel out; use Journal to tell them apart.
Currency LedgerTest::JournalAmount(int glHistID, const char* account, bool prime)
{
    Commit();
    return Amount(QStringLiteral("select coalesce(sum(%1), 0) from GLHist where GLHistID = %2 and GLAccount = '%3'")
                      .arg(prime ? QStringLiteral("PrimeAmount") : QStringLiteral("BaseAmount"))
                      .arg(glHistID)
                      .arg(QString::fromLatin1(account)));
}

int LedgerTest::JournalOf(Posted document, int id)
{
    struct Source {
        Posted Document;
        const char* Table;
        const char* Key;
    };
    // Ties each kind of document to its table and key column. A new kind needs a row here, or
    // JournalOf answers 0 for it.
    static constexpr Source sources[] = {
        {Posted::SalesInvoice, "ARINV", "ARINVOICEID"},     {Posted::SalesReturn, "ARREFUND", "ARREFUNDID"},
        {Posted::Receipt, "ARPMT", "PAYMENTID"},            {Posted::PurchaseOrder, "PO", "POID"},
        {Posted::PurchaseInvoice, "APINV", "APINVOICEID"},  {Posted::PurchaseReturn, "APRETURN", "APRETURNID"},
        {Posted::Payment, "APCHEQ", "CHEQUEID"},            {Posted::Voucher, "JV", "JVID"},
    };
    for (const Source& s : sources)
        if (s.Document == document) {
            Commit();
            // The aggregate yields one row even when no document has the id, and coalesce makes
            // its null a 0. So 0 stands for a missing document as well as for one with no journal
            // number.
            return SelectInteger(*FQ, QStringLiteral("select coalesce(max(GLHISTID), 0) from %1 where %2 = %3")
                                          .arg(QString::fromLatin1(s.Table), QString::fromLatin1(s.Key))
                                          .arg(id));
        }
    return 0;
}

// Only Exception and types derived from it are turned into text; anything else thrown passes
// through to the test. The fixed text for a quiet run keeps it distinct from an exception whose
// message is empty.
QString LedgerTest::MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace ledgertest
