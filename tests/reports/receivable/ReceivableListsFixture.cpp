#include "ReceivableListsFixture.h"

#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"

namespace receivablelisttest {

namespace {

const char* const ReceivableSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Penjualan', ADDRESSLINE1 = 'Jl. Merdeka 1'",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (1, 'n/30', '0', 0, 30)",
    "update PERSONDATA set TAX1ID = 1, PRINTSTATEMENT = 1, ADDRESSLINE1 = 'Jl. Sudirman 5', CONTACT = 'Pak Budi' where ID in (10, 11)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, PRINTSTATEMENT) values "
    "(12, 'C12', 0, 'PT O''Neil 100%_Jaya', 1, 1)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, PRINTSTATEMENT) values "
    "(13, 'C13', 0, 'CV Tanpa Rekening', 1, 0)",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // Goods to sell and take back: 100 of A at 1,000 in the main warehouse on 5 January.
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 1500 where ITEMNO = 'A'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
};

} // namespace

std::span<const char* const> ReceivableListsTest::CompanySeed() const { return ReceivableSeed; }

void ReceivableListsTest::SetUp()
{
    ReportCompanyTest::SetUp();
    BuildCompany();
    LoadCompanyData();
}

void ReceivableListsTest::BuildCompany()
{
    const auto invoice = [&](int customer, int day, const char* number, const std::function<void(TdmARInvoice&)>& fill) {
        return SaveSalesInvoice(customer, D(2026, 3, day), number, fill);
    };
    const auto line = [](TdmARInvoice& dm, const char* qty, const char* price, bool taxed, const char* item = "S") {
        const int i = dm.AppendLine(QLatin1String(item));
        dm.SetLineQuantity(i, Amount(qty));
        dm.SetLinePrice(i, Amount(price));
        dm.SetLineTaxCodes(i, taxed ? QStringLiteral("P") : QString());
    };
    // 2 March: two services at 1,000.55 with 10% VAT on 30 days; 4 March: one at 5,000 with VAT.
    TermsInvoice = invoice(HomeCustomer, 2, "SI-0302", [&](TdmARInvoice& dm) {
        dm.SetTermsID(1);
        dm.SetTaxes(1, 0);
        line(dm, "2", "1000.55", true);
    });
    PlainInvoice = invoice(HomeCustomer, 4, "SI-0304", [&](TdmARInvoice& dm) {
        dm.SetTaxes(1, 0);
        line(dm, "1", "5000", true);
    });
    // 5 March: three at 120.5 dollars, rate 15,000, with VAT owed in rupiah; 30 days.
    DollarInvoice = invoice(DollarCustomer, 5, "US-0305", [&](TdmARInvoice& dm) {
        dm.SetRate(Amount("15000"));
        dm.SetTermsID(1);
        dm.SetTaxes(1, 0);
        line(dm, "3", "120.5", true);
    });
    // 6 March: three sacks to the odd customer and a service to the quiet one, without tax.
    OddInvoice = invoice(OddCustomer, 6, "ON-100%_1", [&](TdmARInvoice& dm) { line(dm, "3", "1500", false, "A"); });
    QuietInvoice = invoice(QuietCustomer, 6, "CT-0306", [&](TdmARInvoice& dm) { line(dm, "1", "1000", false); });
    // 7 March: 750 of 2,000 taken in cash with the invoice; 20 March: one more later.
    CashInvoice = invoice(OddCustomer, 7, "ON-0307", [&](TdmARInvoice& dm) {
        line(dm, "2", "1000", false);
        dm.SetPayment(QStringLiteral("1101"), Amount("750"), D(2026, 3, 7));
    });
    LateInvoice = invoice(HomeCustomer, 20, "SI-0320", [&](TdmARInvoice& dm) { line(dm, "1", "800", false); });

    const auto receipt = [&](int customer, int day, const char* cheque, const std::function<void(TdmARPayment&)>& fill) {
        return SaveReceipt(customer, D(2026, 3, day), [&](TdmARPayment& dm) {
            dm.SetChequeNo(QString::fromLatin1(cheque));
            fill(dm);
        });
    };
    // 10 March: 1,000 of the terms invoice with 50 discount and PPh 23 withheld.
    PartialReceipt = receipt(HomeCustomer, 10, "CHQ-10", [&](TdmARPayment& dm) {
        dm.SetInvoicePayment(TermsInvoice, Amount("1000"));
        dm.SetInvoicePPh23(TermsInvoice, 3, QStringLiteral("BP-23/10"));
        dm.SetInvoiceDiscounts(TermsInvoice, {{QStringLiteral("4201"), Amount("50"), 0, 0}});
    });
    // 15 March: the plain invoice in full.
    FullReceipt = receipt(HomeCustomer, 15, "CHQ-15", [&](TdmARPayment& dm) { dm.TogglePayment(PlainInvoice); });
    // 12 March: 100 dollars at 15,200 into the dollar bank; 16 March: the rupiah tax part in full.
    DollarReceipt = receipt(DollarCustomer, 12, "TT-12", [&](TdmARPayment& dm) {
        dm.SetBankAccount(QStringLiteral("1102"));
        dm.SetRate(Amount("15200"));
        dm.SetInvoicePayment(DollarInvoice, Amount("100"));
    });
    TaxReceipt = receipt(DollarCustomer, 16, "PJK-16", [&](TdmARPayment& dm) {
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetFiscalPayment(true);
        dm.TogglePayment(DollarInvoice);
    });
    // 8 March: an order of 3,000 of service from the odd customer with 1,000 paid down on it; 18
    // March: the order invoiced with the down payment used.
    const UsedDownPayment used = SaveUsedDownPayment(OddCustomer, "2301", D(2026, 3, 8), "3000", "1000", D(2026, 3, 18));
    DownPayment = used.DownPayment;
    OrderInvoice = used.Invoice;
    // 14 March: one of the odd customer's three sacks given back.
    Return = SaveSalesReturn(OddCustomer, D(2026, 3, 14), OddInvoice, [](TdmCreditMemo& dm) {
        const int i = dm.AddSourceLine(1);
        dm.SetLineQuantity(i, Amount("1"));
    });
}

} // namespace receivablelisttest
