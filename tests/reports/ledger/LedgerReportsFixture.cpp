/*
 * Builds the small company whose books the ledger report tests read, and offers helpers to find
 * rows in the printed output. SeedCompany lays down the currency and the fiscal year; BuildCompany
 * then adds accounts, a sale, a purchase, their later payments and a handful of vouchers. Nearly
 * all bookings go through the program's own data modules, so the ledger rows come from its posting
 * code, while master data is inserted with plain SQL. The steps build on each other: accounts come
 * before the documents that use them, and invoices before their payments. Tests pin exact sums, so
 * changing an amount or date here changes their expected results.
 */
#include "LedgerReportsFixture.h"

#include "support/OpenForms.h"
#include "support/ReportPrintout.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "ledger/JVDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARInvoiceDM.h"
#include "ledger/LedgerForms.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QRegularExpression>

namespace ledgerreporttest {

// Currency 1 is the company's default and the one the customer and vendor below refer to. The
// fiscal year starts on 1 January 2026, the same day the opening balances are dated.
void LedgerReportsTest::SeedCompany()
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    // Moves the generator past the id inserted by hand, so that a currency created later doesn't
    // collide with 1.
    ExecCommit(QStringLiteral("set generator CURRENCY_GEN to 10"));
    // Works whether or not a company row 0 is already there, unlike the plain insert of the
    // currency above.
    ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, "
                              "STARTDATE) values (0, 'PT Buku Besar', 1, 2026, 1, '2026-01-01') matching (COMPANYNO)"));
}

void LedgerReportsTest::RegisterForms()
{
    RegisterLedgerForms();
}

// Creates one account through the account data module with its rules switched on. A null parent
// makes a top-level account and a null opening leaves it without an opening balance. The parent
// must have been created earlier, as it is named by number.
void LedgerReportsTest::NewAccount(const char* no, const char* name, int type, const char* parent, const char* opening)
{
    TdmGLAccount m(nullptr, 0, 1, QString(), nullptr, Db.get());
    m.ApplyRules = true;
    // Answers the module's date warning in code, so that saving doesn't depend on somebody
    // responding.
    m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m.AttachDatabase(true);
    m.NewAccount();
    TDataSet& ds = m.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(no));
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QLatin1String(name));
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    if (parent) {
        ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(QLatin1String(parent));
    }
    // The opening amount is set on the module, not in the account's record, and has to be there
    // before SaveAccount. It is dated 1 January 2026, so it counts as opening balance in a report
    // for March.
    if (opening) {
        m.OpeningBalance = Currency::FromString(QLatin1String(opening));
        m.OpeningBalanceDate = D(2026, 1, 1);
    }
    m.SaveAccount();
}

// Books one voucher and returns its id. Kind 1 is a journal, whose lines carry their side in the
// sign; kinds 2 and 3 are a payment and a deposit, which need a bank account and use only the size
// of each amount. The date must be in ISO form, as anything else parses to an invalid date.
int LedgerReportsTest::SaveVoucher(int kind, const char* date, const char* bank, std::initializer_list<Line> lines)
{
    auto m = std::make_unique<TdmJV>(nullptr, kind, 1, -1, nullptr, Db.get());
    m->AttachDatabase();
    m->OpenVoucher(-1);
    m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate::fromString(QLatin1String(date), Qt::ISODate)));
    if (bank)
        m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(bank));
    if (kind != 1) {
        // A payment or deposit: the amount typed once, each line's share as it is.
        std::int64_t total = 0;
        // Adds the raw integer values, so no rounding enters the total. For the deposit of 4 March
        // the single line "-7500000.75" gives a typed amount of 7,500,000.75.
        for (const Line& l : lines)
            total += std::abs(Currency::FromString(QLatin1String(l.Amount)).Raw());
        m->SetTypedAmount(Currency::FromRaw(total));
    }
    for (const Line& l : lines) {
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
        // In a journal "1000000" goes to DEBIT as it stands, and "-425000.5" goes to CREDIT as
        // 425,000.50. Zero counts as a debit.
        const Currency a = Currency::FromString(QLatin1String(l.Amount));
        if (kind != 1)
            m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(Currency::FromRaw(std::abs(a.Raw())));
        else if (a >= Currency())
            m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        // Zero means that the line has no department, and likewise no subsidiary below, so the
        // field is left untouched.
        if (l.Dept)
            m->tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.Dept);
        if (l.Subsidiary)
            m->tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.Subsidiary);
        m->tblJVDet.Post();
    }
    m->Save();
    return m->JVID();
}

// The basic chart comes first because the sale and purchase hang further accounts under 2000, 4000
// and 1500 and post to 4100 and 6100. The cash and bank accounts they pay through must exist by
// then too.
void LedgerReportsTest::BuildCompany()
{
    // Three levels: Aktiva > Kas dan Bank > Kas Kecil, Bank Mandiri; the others two.
    NewAccount("1000", "Aktiva", 7, nullptr);
    NewAccount("1100", "Kas dan Bank", 7, "1000");
    NewAccount("1110", "Kas Kecil", 7, "1100", "10000000");
    NewAccount("1120", "Bank Mandiri", 7, "1100", "25000000.5");
    NewAccount("1500", "Aktiva Lain", 10, nullptr);
    NewAccount("1510", "Perlengkapan", 10, "1500", "1250000.25");
    NewAccount("2000", "Kewajiban", 14, nullptr);
    NewAccount("2100", "Hutang Lain", 14, "2000", "4000000");
    NewAccount("4000", "Pendapatan", 17, nullptr);
    NewAccount("4100", "Pendapatan Jasa", 17, "4000");
    NewAccount("6000", "Beban", 19, nullptr);
    NewAccount("6100", "Beban Sewa", 19, "6000");
    NewAccount("6200", "Beban Listrik", 19, "6000");
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (5, 'D-01', 'Kantor Pusat')"));
    // An account without a name never prints.
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTTYPE, LFT, RGT, INDENTLEVEL) values ('9999', 19, 1000, 1001, 0)"));
    // The two rows of 77 and -77 cancel out, so they leave the totals alone, yet they give the
    // account movement in March. Its absence from a report is then due to the missing name and not
    // to a lack of bookings.
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT) values (-1, 0, '9999', 2026, 3, 'GL', 'JV', '2026-03-03', 77, 77)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                              "PRIMEAMOUNT) values (-1, 1, '9999', 2026, 3, 'GL', 'JV', '2026-03-03', -77, -77)"));
    SaleWithTaxAndDiscount();
    PurchaseWithTaxAndDiscount();
    ReceiptAndPayment();
    // February: rent paid from the bank; March: services received in cash, electricity for the
    // head office, and a journal with a credit-only line.
    SaveVoucher(2, "2026-02-10", "1120", {{"6100", "3000000"}});
    SaveVoucher(3, "2026-03-04", "1110", {{"4100", "-7500000.75"}});
    // The 5 is the department inserted above. Together with the next journal this gives account
    // 2100 exactly two vouchers in March.
    SaveVoucher(1, "2026-03-15", nullptr, {{"6200", "425000.5", 5}, {"2100", "-425000.5"}});
    SaveVoucher(1, "2026-03-20", nullptr, {{"2100", "1000000"}, {"1120", "-1000000"}});
    // Lies just after the reported month, so a report that overran its end date would show
    // different figures for 1110 and 6100.
    SaveVoucher(1, "2026-04-02", nullptr, {{"6100", "500"}, {"1110", "-500"}});
}

// The accounts are created before the default-account, tax and item rows that name them, and the
// tax before the customer that refers to it. The default accounts are written with "update or
// insert" because the database may already hold those names.
void LedgerReportsTest::SaleWithTaxAndDiscount()
{
    // A service sold on 12 March with 11% VAT, a tenth off the line and a cash discount, half
    // paid into the cash box on the spot.
    NewAccount("1300", "Piutang Usaha", 8, nullptr);
    NewAccount("2200", "PPN Keluaran", 14, "2000");
    NewAccount("4200", "Potongan Penjualan", 17, "4000");
    for (const char* sql : {"update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1300') matching (NAME)",
                            "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4200') matching (NAME)",
                            "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4200') matching (NAME)",
                            "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 11, '2200', 'PPN')",
                            "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID) values (10, 'C-01', 0, 'PT Pelanggan', 1, 1)",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES, SALESGLACCNT) values "
                            "('JASA', 'Jasa Konsultasi', 2, 'JAM', 1000000, 'P', '4100')"})
        ExecCommit(QLatin1String(sql));
    TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetCustomerID(10);
    dm.SetInvoiceDate(D(2026, 3, 12));
    dm.SetTaxes(1, 0);
    const int i = dm.AppendLine(QStringLiteral("JASA"));
    dm.SetLineQuantity(i, Currency::FromString(QStringLiteral("3")));
    // Three hours at 1,250,000.55 make 3,750,001.65, and a tenth off leaves 3,375,001.485, a
    // figure that doesn't end on two decimals.
    dm.SetLinePrice(i, Currency::FromString(QStringLiteral("1250000.55")));
    dm.SetLineDiscount(i, QStringLiteral("10%"));
    dm.SetLineTaxCodes(i, QStringLiteral("P"));
    dm.SetCashDiscount(Currency::FromString(QStringLiteral("15000")));
    // This is the 2,000,000 that account 1110 receives in March besides the deposit of
    // 7,500,000.75.
    dm.SetPayment(QStringLiteral("1110"), Currency::FromString(QStringLiteral("2000000")), D(2026, 3, 12));
    dm.SaveAndCommit();
}

void LedgerReportsTest::PurchaseWithTaxAndDiscount()
{
    // Rent bought on 18 March with 11% VAT in, 5% off the line and a cash discount, a part paid
    // from the bank on the spot.
    NewAccount("1520", "PPN Masukan", 10, "1500");
    NewAccount("2300", "Hutang Usaha", 13, nullptr);
    for (const char* sql : {"update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2300') matching (NAME)",
                            "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'M', 11, '2200', '1520', 'PPN Masukan')",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID) values (20, 'V-01', 1, 'CV Pemilik Gedung', 1, 2)",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES, INVENTORYGLACCNT) values "
                            "('SEWA', 'Sewa Ruang', 1, 'BLN', 0, 'M', '6100')"})
        ExecCommit(QLatin1String(sql));
    TdmAPInvoice dm(nullptr, false, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetVendorID(20);
    dm.SetInvoiceNo(QStringLiteral("INV/GD/03"));
    dm.SetInvoiceDate(D(2026, 3, 18));
    dm.SetTaxes(2, 0);
    const int i = dm.AppendLine(QStringLiteral("SEWA"));
    dm.SetLineQuantity(i, Currency::FromString(QStringLiteral("1")));
    dm.SetLinePrice(i, Currency::FromString(QStringLiteral("2500000.35")));
    dm.SetLineDiscount(i, QStringLiteral("5%"));
    dm.SetLineTaxCodes(i, QStringLiteral("M"));
    dm.SetCashDiscount(Currency::FromString(QStringLiteral("2500")));
    dm.SetPayment(QStringLiteral("1120"), Currency::FromString(QStringLiteral("1000000")), D(2026, 3, 18));
    dm.SaveAndCommit();
}

// Settles parts of both invoices after the day they were entered. The ids are read without a
// condition, which works only while the sale and the purchase are the sole rows in ARINV and
// APINV; a second invoice would make the choice uncertain.
void LedgerReportsTest::ReceiptAndPayment()
{
    // On 25 March the customer pays 1,000,000 of the invoice into the bank, and the landlord is
    // paid 500,000 of the bill from the cash box.
    const int invoice = Rows(QStringLiteral("select ARINVOICEID from ARINV")).value(0).toInt();
    TdmARPayment receipt(nullptr, Db.get(), nullptr, -1, 1);
    receipt.OpenData();
    receipt.SetCustomerID(10);
    receipt.SetBankAccount(QStringLiteral("1120"));
    receipt.SetPaymentDate(D(2026, 3, 25));
    receipt.SetChequeDate(D(2026, 3, 25));
    receipt.SetInvoicePayment(invoice, Currency::FromString(QStringLiteral("1000000")));
    // Takes the cheque amount from the payments entered so far, so it has to follow
    // SetInvoicePayment.
    receipt.SetChequeAmountToTotal();
    receipt.SaveAndCommit();
    const int bill = Rows(QStringLiteral("select APINVOICEID from APINV")).value(0).toInt();
    TdmAPCheque payment(nullptr, Db.get(), nullptr, -1, 1);
    payment.ConnectDatabase();
    payment.OpenCheque(-1);
    payment.SetVendorID(20);
    payment.SetBankAccount(QStringLiteral("1110"));
    payment.SetPaymentDate(D(2026, 3, 25));
    payment.SetChequeDate(D(2026, 3, 25));
    // The only money leaving 1110 in March, which brings its closing balance to 19,000,000.75.
    payment.SetInvoicePayment(bill, Currency::FromString(QStringLiteral("500000")));
    payment.SaveAndCommit();
}

QStringList LedgerReportsTest::Cells(const QString& row)
{
    return testsupport::ReportRowCells(row);
}

// Returns the cells of the first row whose first cell equals the given text exactly, or an empty
// list if there is none. When several rows start alike, later ones are not reached.
QStringList LedgerReportsTest::RowOf(const QStringList& rows, const QString& first)
{
    for (const QString& row : rows) {
        const QStringList cells = Cells(row);
        if (!cells.isEmpty() && cells.first() == first)
            return cells;
    }
    return {};
}

} // namespace ledgerreporttest
