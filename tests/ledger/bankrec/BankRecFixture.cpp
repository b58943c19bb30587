/*
 * Sets up a small company for the bank reconciliation tests and drives the reconciliation module
 * the way a user would. SetUp writes the accounts and the bank movements, and NewModule then opens
 * a reconciliation over them. The other helpers change its header, tick listed rows, or read back
 * what the module shows or what the database holds. Header changes stay in the module's edit
 * buffer, as the helpers here do not post them; a test has to save before it looks for them in the
 * database.
 */
#include "BankRecFixture.h"

#include "rtl/SysUtils.h"

namespace brctest {

// Turns the outcome of an action into text that a test can compare: an empty string when nothing
// was thrown, otherwise the message. EAbort is caught first because it is itself an Exception; in
// the later handler a silent abort would look like an ordinary error.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAbort&) {
        return QStringLiteral("<abort>");
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

TDateTime D(int y, int m, int d)
{
    return TDateTime::FromQDate(QDate(y, m, d));
}

Currency C(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

void BankRecTest::SetUp()
{
    CompanyTest::SetUp();
    // Run from top to bottom, with each voucher ahead of its lines. On bank account 1102, January
    // adds up to 1000 - 300 + 200 - 150 + 400 + 50 = 1200, and the February deposit of 700 makes
    // it 1900. Adding a bank row changes these totals. The vouchers have no GLHIST rows here; only
    // the vendor payment, the receipt and the invoice do.
    const char* rows[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) values (1, 1, 2024, 1, '2024-01-01')",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1101', 'Kas Kecil', 7, 1, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank BCA', 7, 1, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('3101', 'Modal', 16, 1, 5, 6)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('6101', 'Biaya', 19, 1, 7, 8)",
        // vouchers: other deposit, other payment, journal voucher, a deposit in February
        "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (1, 'DPT-1', 'GL', 'DPT', '2024-01-05', 'Setoran', 101, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (1, 0, '1102', 1000, 1, 1000, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (1, 1, '3101', -1000, 1, -1000, 0)",
        "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, CHEQUENO, VOIDCHEQUE) values (2, 'PMT-1', 'GL', 'PMT', '2024-01-10', 'Bayar sewa', 102, 'CH-7', 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (2, 0, '1102', -300, 1, -300, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (2, 1, '6101', 300, 1, 300, 0)",
        "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (3, 'JV-1', 'GL', 'JV', '2024-01-20', 'Koreksi', 103, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (3, 0, '6101', -200, 1, -200, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (3, 1, '1102', 200, 1, 200, 0)",
        "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) values (4, 'DPT-2', 'GL', 'DPT', '2024-02-03', 'Setoran Februari', 104, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (4, 0, '1102', 700, 1, 700, 0)",
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (4, 1, '3101', -700, 1, -700, 0)",
        // a vendor payment, a customer receipt and a sales invoice paid into the bank, with their ledger rows
        "insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, CHEQUENO, GLHISTID, POSTED, VOID) values (1, 'VP-1', '1102', '2024-01-12', 150, 1, 'CH-9', 105, 1, 0)",
        "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (105, 0, '1102', '2024-01-12', -150, -150, 1)",
        "insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUEAMOUNT, RATE, GLHISTID, POSTED, VOID) values (1, 'CR-1', '1102', '2024-01-15', 400, 1, 106, 1, 0)",
        "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (106, 0, '1102', '2024-01-15', 400, 400, 1)",
        "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, RATE, PAYMENT, DEPOSITTO, GLHISTID) values (1, 'SI-1', '2024-01-25', 1, 50, '1102', 107)",
        "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (107, 0, '1102', '2024-01-25', 50, 50, 1)",
    };
    // Each row is committed, since other transactions cannot see uncommitted ones and a module may
    // be opened on a different database object.
    for (const char* sql : rows)
        ExecCommit(QString::fromUtf8(sql));
    AddUser(1, QStringLiteral("CLERK"), 2);
    // Must follow AddUser: before the user exists, the update would match no row and pass without
    // an error.
    ExecCommit(QStringLiteral("update USERS set BRC = 1 where USERID = 1"));
}

// Opens a reconciliation on the given database, or on the fixture's own when db is null. Events
// are switched off before connecting, so that opening does not set them off. The module has no
// owner besides the returned pointer and must be destroyed before the database it uses.
std::unique_ptr<TdmBankReconcile> BankRecTest::NewModule(int id, const QString& account, TIBDatabase* db)
{
    auto m = std::make_unique<TdmBankReconcile>(nullptr, db ? db : Db.get(), id, account, 1);
    m->SetEventsEnabled(false);
    m->ConnectDatabase();
    m->OpenReconcile(id, account);
    return m;
}

// A field can be set only while its dataset is being edited. Edit is called just from browse
// state, so a new record being inserted, or an edit begun by SetStatementBalance, simply
// continues.
void BankRecTest::SetDate(TdmBankReconcile& m, TDateTime date)
{
    if (m.TblBankReconcile.State() == TDataSetState::dsBrowse)
        m.TblBankReconcile.Edit();
    m.TblBankReconcile.FieldByName(QStringLiteral("LASTPOSTEDDATE"))->SetAsDateTime(date);
}

void BankRecTest::SetStatementBalance(TdmBankReconcile& m, const char* amount)
{
    if (m.TblBankReconcile.State() == TDataSetState::dsBrowse)
        m.TblBankReconcile.Edit();
    m.TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->SetAsCurrency(C(amount));
}

void BankRecTest::Tick(TdmBankReconcile& m, const char* number, int value)
{
    // ToggleCurrent acts on the current row, so the row must be found first. If the number is
    // missing, the assertion leaves this helper before a wrong row is toggled, but the calling
    // test carries on.
    ASSERT_TRUE(m.TblBankRecDet.Locate(QStringLiteral("NUMBER"), Variant(QString::fromLatin1(number)))) << number;
    m.ToggleCurrent(value);
}

// Gives the rows in the order shown, as number and clear flag: a row PMT-1 with CLEAR 1 becomes
// "PMT-1:1".
QStringList BankRecTest::Listed(TdmBankReconcile& m)
{
    QStringList out;
    TDataSet& d = m.TblBankRecDet;
    // Record numbers start at 1, so 0 can stand for an empty list with no position to return to.
    const int keep = d.IsEmpty() ? 0 : d.RecNo();
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(QStringLiteral("NUMBER"))->AsString() + QLatin1Char(':') +
                   d.FieldByName(QStringLiteral("CLEAR"))->AsString();
    // The loop ends on the last row. Going back keeps this read from changing which row the test's
    // next step acts on.
    if (keep > 0)
        d.SetRecNo(keep);
    return out;
}

QStringList BankRecTest::Rows(const QString& sql)
{
    return testsupport::RowsAfterCommit(*Db, *Tr, sql);
}

// Expects a query whose first row is a single number. No row, or text that is not a number, gives
// 0.
int BankRecTest::Count(const QString& sql)
{
    const QStringList rows = Rows(sql);
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

} // namespace brctest
