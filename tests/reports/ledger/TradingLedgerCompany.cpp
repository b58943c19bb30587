/*
 * Builds a two-currency trading company through the program's data modules, leaving postings for
 * ledger tests to read. BuildTradingCompany drives the other helpers: it writes the master data,
 * saves invoices, bills and vouchers for March, runs the period end, then settles the March
 * documents in April. The ids it keeps in the fixture's members link those stages, since a
 * settlement needs the id of a document already saved. The helpers work on the fixture's one
 * database connection, so a later step sees what an earlier one stored.
 */
#include "TradingLedgerCompany.h"

#include "ledger/JVDM.h"
#include "ledger/PeriodEndDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"

namespace ledgerreporttest {

namespace {

// Amounts are passed as text, so a value such as 125000.25 reaches Currency without first being a
// floating-point literal.
Currency Amt(const char* text)
{
    return Currency::FromString(QLatin1String(text));
}

} // namespace

// The account is made first because the currency is set by an update on its row, which would match
// nothing before then. Currency 1 skips the update and keeps what NewAccount stored. No opening
// balance is passed, so balances come from the documents alone.
void TradingLedgerTest::Account(const char* no, const char* name, int type, const char* parent, int currency)
{
    NewAccount(no, name, type, parent);
    if (currency != 1)
        ExecCommit(QStringLiteral("update GLACCNT set CURRENCYID = %1 where GLACCOUNT = '%2'").arg(currency).arg(QLatin1String(no)));
}

// Saves one new journal voucher under a given number and returns its id. The lines should sum to
// zero: 125000.25 on one account needs -125000.25 on another. A line's account, amount and
// department are used here; its Subsidiary is not read.
int TradingLedgerTest::Voucher(const char* number, const char* date, std::initializer_list<Line> lines)
{
    auto m = std::make_unique<TdmJV>(nullptr, 1, 1, -1, nullptr, Db.get());
    m->AttachDatabase();
    m->OpenVoucher(-1);
    m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate::fromString(QLatin1String(date), Qt::ISODate)));
    m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QLatin1String(number));
    for (const Line& l : lines) {
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
        const Currency a = Amt(l.Amount);
        // The sign picks the column, and the stored figure is never negative: "-7000" becomes a
        // CREDIT of 7,000 with DEBIT left unset. Zero counts as a debit.
        if (a >= Currency())
            m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        // Department 0 means none, so the field stays unset instead of pointing at a department
        // numbered 0.
        if (l.Dept)
            m->tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.Dept);
        m->tblJVDet.Post();
    }
    m->Save();
    // The id is read after Save because the voucher was opened with -1, before it had one of its
    // own.
    return m->JVID();
}

// Sets the dollar's rate for the month of the date, then runs the period end on that date. It has
// to return void, because a failed ASSERT_TRUE leaves the function with a plain return.
void TradingLedgerTest::RunPeriodEnd(TDateTime date, const char* dollarRate)
{
    TdmPeriodEnd pe(nullptr, nullptr, 1, Db.get());
    pe.AttachDatabase();
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    pe.SetRatePeriod(m, y);
    // Edit works on the current row, so the cursor must stand on currency 2 first; otherwise the
    // new rate would go to another currency.
    ASSERT_TRUE(pe.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2)));
    pe.tblCurrency.Edit();
    pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Amt(dollarRate));
    pe.tblCurrency.Post();
    // Answers yes to the question whether to go on, so the run needs no user. It must be assigned
    // before ProcessPeriodEnd starts.
    pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
    pe.ProcessPeriodEnd(nullptr, nullptr, date);
}

void TradingLedgerTest::BuildTradingCompany()
{
    // Currency 2 comes first because accounts, customers and vendors below refer to it by this id.
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)"));
    // Three levels: Aktiva Lancar > Kas dan Bank > Kas, Bank USD.
    Account("1000", "Aktiva Lancar", 7, nullptr);
    Account("1100", "Kas dan Bank", 7, "1000");
    Account("1101", "Kas", 7, "1100");
    Account("1102", "Bank USD", 7, "1100", 2);
    Account("1201", "Piutang Rupiah", 8, nullptr);
    Account("1202", "Piutang Dolar", 8, nullptr, 2);
    Account("1301", "Persediaan", 9, nullptr);
    Account("1601", "PPN Masukan", 10, nullptr);
    Account("2101", "Hutang Rupiah", 13, nullptr);
    Account("2102", "Hutang Dolar", 13, nullptr, 2);
    Account("2201", "PPN Keluaran", 14, nullptr);
    Account("3101", "Ekuitas Saldo Awal", 16, nullptr);
    Account("4101", "Penjualan Jasa", 17, nullptr);
    Account("4201", "Potongan Penjualan", 17, nullptr);
    Account("6201", "Beban Kantor", 19, nullptr);
    Account("7101", "Laba Rugi Kurs Terealisasi", 21, nullptr);
    Account("7201", "Laba Rugi Kurs Belum Terealisasi", 21, nullptr);
    // The rows run in array order: department 5 comes before 6, which names it as parent, and item
    // S follows the account it sells to. The DEFACCNT names starting with 1 and 2 give the rupiah
    // and dollar accounts; both currencies share 7101 and 7201. "update or insert" replaces a
    // default already present under the same name instead of adding a second.
    const char* rows[] = {
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Receivable', '1202') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Payable', '2102') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Realize Gain or Loss', '7101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Unrealize Gain or Loss', '7201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Unrealize Gain or Loss', '7201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4101') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '6201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '6201') matching (NAME)",
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4201') matching (NAME)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (10, 'C-10', 0, 'PT Pelanggan', 1)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (11, 'C-11', 0, 'Overseas Buyer', 2)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'V-20', 1, 'CV Pemasok', 1)",
        "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (21, 'V-21', 1, 'Overseas Supplier', 2)",
        "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL) values (5, 'D-01', 'Kantor Pusat', 0)",
        "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, PARENTDEPTID) values (6, 'D-02', 'Gudang', 1, 5)",
        "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT) values ('S', 'Jasa pasang', 2, '4101')",
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD) values ('A', 'Semen', 0, 'AVERAGE')",
        "update COMPANY set RESERVED3 = 'AVERAGE'",
        "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    };
    for (const char* r : rows)
        ExecCommit(QString::fromLatin1(r));

    // March: a rupiah sale of 2 x 1,000,000 less 10 %, with 10 % tax; a rupiah bill of 3 x 250,000
    // less 5 %, with 10 % tax; a dollar sale of 100 and a dollar bill of 200 at 15,000.
    {
        // The line comes to 2,000,000 less 200,000, so 1,800,000, and 10 % tax on that is 180,000.
        // The ids and the number are copied out after the commit, because the module ends with
        // this block.
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        OpenSale(sale, 10, D(2026, 3, 5), nullptr);
        const int line = sale.AppendLine(QStringLiteral("S"));
        sale.SetLineQuantity(line, Amt("2"));
        sale.SetLinePrice(line, Amt("1000000"));
        sale.SetLineDiscount(line, QStringLiteral("10"));
        sale.SetLineTaxCodes(line, QStringLiteral("P"));
        sale.SetCustomerIsTaxable(true);
        sale.SetTaxes(1, 0);
        sale.SaveAndCommit();
        SaleID = sale.Header().ARInvoiceID;
        SaleGL = sale.Header().GLHistID;
        SaleNo = sale.Header().InvoiceNo;
    }
    // Declared outside the block because the April payment needs the bill's total after the module
    // is gone. The line is 750,000 less 37,500, so 712,500, with 71,250 tax.
    Currency billAmount;
    {
        TdmAPInvoice bill(nullptr, false, 1, nullptr, Db.get());
        OpenBill(bill, 20, D(2026, 3, 6), nullptr);
        bill.SetTaxes(1, 0);
        bill.SetInvoiceIsTaxable(true);
        const int line = bill.AppendLine(QStringLiteral("A"));
        bill.SetLineQuantity(line, Amt("3"));
        bill.SetLinePrice(line, Amt("250000"));
        bill.SetLineDiscount(line, QStringLiteral("5"));
        bill.SetLineTaxCodes(line, QStringLiteral("P"));
        bill.SaveAndCommit();
        BillID = bill.Header().APInvoiceID;
        BillGL = bill.Header().GLHistID;
        billAmount = bill.Header().InvoiceAmount;
    }
    {
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        OpenSale(sale, 11, D(2026, 3, 10), "15000");
        const int line = sale.AppendLine(QStringLiteral("S"));
        sale.SetLineQuantity(line, Amt("1"));
        sale.SetLinePrice(line, Amt("100"));
        sale.SaveAndCommit();
        DollarSaleID = sale.Header().ARInvoiceID;
    }
    {
        TdmAPInvoice bill(nullptr, false, 1, nullptr, Db.get());
        OpenBill(bill, 21, D(2026, 3, 10), "15000");
        // An expense line goes straight to account 6201, with no item or quantity.
        bill.AppendExpense(QStringLiteral("6201"), Amt("200"));
        bill.SaveAndCommit();
        DollarBillID = bill.Header().APInvoiceID;
    }

    // Two vouchers of one day whose numbers differ where one holds "_".
    Voucher(UnderscoreJV.toLatin1().constData(), "2026-03-20", {{"6201", "125000.25", 5}, {"1101", "-125000.25"}});
    // In an SQL LIKE pattern "_" matches any one character, so a search for the first number can
    // find this voucher too; the amounts, 7,000 against 125,000.25, tell them apart. The toLatin1
    // temporary lives until the call returns, so the pointer stays valid inside Voucher.
    Voucher(LetterJV.toLatin1().constData(), "2026-03-20", {{"6201", "7000"}, {"1101", "-7000"}});

    // The dollar revalued at the end of March.
    RunPeriodEnd(D(2026, 3, 31), "15500");

    // April: the rupiah sale received and the bill paid in full; the dollar sale received and the
    // dollar bill paid at 15,800.
    ReceiptGL = Receive(10, SaleID, "1101", D(2026, 4, 2), nullptr).second;
    PaymentGL = Pay(20, BillID, billAmount, "1101", D(2026, 4, 3), nullptr).second;
    // Dollar documents settle through 1102, the dollar bank account. The 100 booked at 15,000 is
    // 1,500,000 and at 15,800 is 1,580,000, 80,000 more; for the bill of 200 the difference is
    // 160,000. The March revaluation at 15,500 lies between, so it must run before these.
    std::tie(DollarReceiptID, DollarReceiptGL) = Receive(11, DollarSaleID, "1102", D(2026, 4, 10), "15800");
    std::tie(DollarPaymentID, DollarPaymentGL) = Pay(21, DollarBillID, Amt("200"), "1102", D(2026, 4, 10), "15800");
}

// Leaves a new, unsaved invoice open in the caller's module; the caller adds lines and commits. A
// null rate means SetRate is not called, as for the rupiah customer.
void TradingLedgerTest::OpenSale(TdmARInvoice& sale, int customer, TDateTime date, const char* rate)
{
    sale.ConnectDatabase();
    sale.OpenInvoice(-1);
    sale.SetCustomerID(customer);
    sale.SetInvoiceDate(date);
    if (rate)
        sale.SetRate(Amt(rate));
}

void TradingLedgerTest::OpenBill(TdmAPInvoice& bill, int vendor, TDateTime date, const char* rate)
{
    bill.ConnectDatabase();
    bill.OpenInvoice(-1);
    bill.SetVendorID(vendor);
    bill.SetInvoiceDate(date);
    // The number is built from the vendor, INV/V20/1 for vendor 20, so a second bill for one
    // vendor through this helper would repeat it.
    bill.SetInvoiceNo(QStringLiteral("INV/V%1/1").arg(vendor));
    if (rate)
        bill.SetRate(Amt(rate));
}

// Receives one invoice and returns the payment id and the ledger history id, in that order. It
// takes no amount: the cheque is set to the total of what is selected.
std::pair<int, int> TradingLedgerTest::Receive(int customer, int invoiceID, const char* bank, TDateTime date, const char* rate)
{
    TdmARPayment receipt(nullptr, Db.get(), nullptr, -1, 1);
    receipt.OpenData();
    receipt.SetCustomerID(customer);
    receipt.SetBankAccount(QLatin1String(bank));
    receipt.SetChequeDate(date);
    receipt.SetPaymentDate(date);
    if (rate)
        receipt.SetRate(Amt(rate));
    // The invoice is selected before the cheque amount is taken, since the total depends on the
    // selection.
    receipt.TogglePayment(invoiceID);
    receipt.SetChequeAmountToTotal();
    receipt.SaveAndCommit();
    return {receipt.Header().PaymentID, receipt.Header().GLHistID};
}

// Unlike Receive, the caller states the amount, in the bill's own currency: the dollar bill is
// paid with 200, not its rupiah value. Returns the cheque id, then the ledger history id.
std::pair<int, int> TradingLedgerTest::Pay(int vendor, int billID, Currency amount, const char* bank, TDateTime date, const char* rate)
{
    TdmAPCheque payment(nullptr, Db.get(), nullptr, -1, 1);
    payment.ConnectDatabase();
    payment.SetVendorID(vendor);
    payment.SetBankAccount(QLatin1String(bank));
    payment.SetChequeDate(date);
    payment.SetPaymentDate(date);
    if (rate)
        payment.SetRate(Amt(rate));
    payment.SetInvoicePayment(billID, amount);
    payment.SaveAndCommit();
    return {payment.Header().ChequeID, payment.Header().GLHistID};
}

} // namespace ledgerreporttest
