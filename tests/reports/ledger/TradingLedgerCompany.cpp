#include "TradingLedgerCompany.h"

#include "ledger/GLAccountDM.h"
#include "ledger/JVDM.h"
#include "ledger/PeriodEndDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"

namespace ledgerreporttest {

namespace {

Currency Amt(const char* text)
{
    return Currency::FromString(QLatin1String(text));
}

} // namespace

void TradingLedgerTest::Account(const char* no, const char* name, int type, const char* parent, int currency)
{
    TdmGLAccount m(nullptr, 0, 1, QString(), nullptr, Db.get());
    m.ApplyRules = true;
    m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m.AttachDatabase(true);
    m.NewAccount();
    TDataSet& ds = m.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(no));
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QLatin1String(name));
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currency);
    if (parent) {
        ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(QLatin1String(parent));
    }
    m.SaveAccount();
}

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
        if (a >= Currency())
            m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        if (l.Dept)
            m->tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.Dept);
        m->tblJVDet.Post();
    }
    m->Save();
    return m->JVID();
}

void TradingLedgerTest::RunPeriodEnd(TDateTime date, const char* dollarRate)
{
    TdmPeriodEnd pe(nullptr, nullptr, 1, Db.get());
    pe.AttachDatabase();
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    pe.SetRatePeriod(m, y);
    ASSERT_TRUE(pe.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2)));
    pe.tblCurrency.Edit();
    pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Amt(dollarRate));
    pe.tblCurrency.Post();
    pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
    pe.ProcessPeriodEnd(nullptr, nullptr, date);
}

void TradingLedgerTest::BuildTradingCompany()
{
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

    // March: a rupiah sale of 2 x 1,000,000 less 10 %, with 10 % tax; a rupiah bill of the same;
    // a dollar sale of 100 and a dollar bill of 200 at 15,000.
    TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
    sale.ConnectDatabase();
    sale.OpenInvoice(-1);
    sale.SetCustomerID(10);
    sale.SetInvoiceDate(D(2026, 3, 5));
    int line = sale.AppendLine(QStringLiteral("S"));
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

    TdmAPInvoice bill(nullptr, false, 1, nullptr, Db.get());
    bill.ConnectDatabase();
    bill.OpenInvoice(-1);
    bill.SetVendorID(20);
    bill.SetInvoiceDate(D(2026, 3, 6));
    bill.SetInvoiceNo(QStringLiteral("INV/V20/1"));
    bill.SetTaxes(1, 0);
    bill.SetInvoiceIsTaxable(true);
    line = bill.AppendLine(QStringLiteral("A"));
    bill.SetLineQuantity(line, Amt("3"));
    bill.SetLinePrice(line, Amt("250000"));
    bill.SetLineDiscount(line, QStringLiteral("5"));
    bill.SetLineTaxCodes(line, QStringLiteral("P"));
    bill.SaveAndCommit();
    BillID = bill.Header().APInvoiceID;
    BillGL = bill.Header().GLHistID;

    TdmARInvoice dollarSale(nullptr, false, 1, nullptr, Db.get());
    dollarSale.ConnectDatabase();
    dollarSale.OpenInvoice(-1);
    dollarSale.SetCustomerID(11);
    dollarSale.SetInvoiceDate(D(2026, 3, 10));
    dollarSale.SetRate(Amt("15000"));
    line = dollarSale.AppendLine(QStringLiteral("S"));
    dollarSale.SetLineQuantity(line, Amt("1"));
    dollarSale.SetLinePrice(line, Amt("100"));
    dollarSale.SaveAndCommit();
    DollarSaleID = dollarSale.Header().ARInvoiceID;

    TdmAPInvoice dollarBill(nullptr, false, 1, nullptr, Db.get());
    dollarBill.ConnectDatabase();
    dollarBill.OpenInvoice(-1);
    dollarBill.SetVendorID(21);
    dollarBill.SetInvoiceDate(D(2026, 3, 10));
    dollarBill.SetInvoiceNo(QStringLiteral("INV/V21/1"));
    dollarBill.SetRate(Amt("15000"));
    dollarBill.AppendExpense(QStringLiteral("6201"), Amt("200"));
    dollarBill.SaveAndCommit();
    DollarBillID = dollarBill.Header().APInvoiceID;

    // Two vouchers of one day whose numbers differ where one holds "_".
    Voucher(UnderscoreJV.toLatin1().constData(), "2026-03-20", {{"6201", "125000.25", 5}, {"1101", "-125000.25"}});
    Voucher(LetterJV.toLatin1().constData(), "2026-03-20", {{"6201", "7000"}, {"1101", "-7000"}});

    // The dollar revalued at the end of March.
    RunPeriodEnd(D(2026, 3, 31), "15500");

    // April: the rupiah sale received and the bill paid in full; the dollar sale received and the
    // dollar bill paid at 15,800.
    TdmARPayment receipt(nullptr, Db.get(), nullptr, -1, 1);
    receipt.OpenData();
    receipt.SetCustomerID(10);
    receipt.SetBankAccount(QStringLiteral("1101"));
    receipt.SetChequeDate(D(2026, 4, 2));
    receipt.SetPaymentDate(D(2026, 4, 2));
    receipt.TogglePayment(SaleID);
    receipt.SetChequeAmountToTotal();
    receipt.SaveAndCommit();
    ReceiptGL = receipt.Header().GLHistID;

    TdmAPCheque payment(nullptr, Db.get(), nullptr, -1, 1);
    payment.ConnectDatabase();
    payment.SetVendorID(20);
    payment.SetBankAccount(QStringLiteral("1101"));
    payment.SetChequeDate(D(2026, 4, 3));
    payment.SetPaymentDate(D(2026, 4, 3));
    payment.SetInvoicePayment(BillID, bill.Header().InvoiceAmount);
    payment.SaveAndCommit();
    PaymentGL = payment.Header().GLHistID;

    TdmARPayment dollarReceipt(nullptr, Db.get(), nullptr, -1, 1);
    dollarReceipt.OpenData();
    dollarReceipt.SetCustomerID(11);
    dollarReceipt.SetBankAccount(QStringLiteral("1102"));
    dollarReceipt.SetChequeDate(D(2026, 4, 10));
    dollarReceipt.SetPaymentDate(D(2026, 4, 10));
    dollarReceipt.SetRate(Amt("15800"));
    dollarReceipt.TogglePayment(DollarSaleID);
    dollarReceipt.SetChequeAmountToTotal();
    dollarReceipt.SaveAndCommit();
    DollarReceiptID = dollarReceipt.Header().PaymentID;
    DollarReceiptGL = dollarReceipt.Header().GLHistID;

    TdmAPCheque dollarPayment(nullptr, Db.get(), nullptr, -1, 1);
    dollarPayment.ConnectDatabase();
    dollarPayment.SetVendorID(21);
    dollarPayment.SetBankAccount(QStringLiteral("1102"));
    dollarPayment.SetChequeDate(D(2026, 4, 10));
    dollarPayment.SetPaymentDate(D(2026, 4, 10));
    dollarPayment.SetRate(Amt("15800"));
    dollarPayment.SetInvoicePayment(DollarBillID, Amt("200"));
    dollarPayment.SaveAndCommit();
    DollarPaymentID = dollarPayment.Header().ChequeID;
    DollarPaymentGL = dollarPayment.Header().GLHistID;
}

} // namespace ledgerreporttest
