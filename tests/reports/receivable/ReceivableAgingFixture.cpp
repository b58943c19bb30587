#include "ReceivableAgingFixture.h"

#include "ledger/PeriodEndDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "setup/OBInvoiceWriter.h"

namespace receivableagingtest {

namespace {

const char* const ReceivableAgingSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Penjualan'",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (1, 'n/30', '0', 0, 30)",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (2, 'n/10', '0', 0, 10)",
    "update PERSONDATA set TAX1ID = 1, PRINTSTATEMENT = 1 where ID in (10, 11)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, PHONE, CONTACT) values "
    "(12, 'C''12%', 0, 'CV O''Neil 100%_Jaya', 1, '021-555', 'Bu Rina')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (13, 'C''12x', 0, 'CV O''Neil 100xxJaya', 1)",
    "update ITEM set UNITPRICE = 1000, SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT, UNITPRICE) values ('N', 'Karung bekas', 1, '4101', 1000)",
    // The item of the opening-balance invoices, booked against the opening balance equity.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT, INVENTORYGLACCNT) values ('0', 'Saldo Awal', 1, '3101', '3101')",
    // Goods bought and given back leave the inventory account; the printed form of purchase
    // returns a new company has.
    "update ITEM set UNIT1 = 'PCS', PURCHASERETGLACCNT = '1301' where ITEMNO = 'A'",
    "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)",
};

} // namespace

std::span<const char* const> ReceivableAgingTest::CompanySeed() const { return ReceivableAgingSeed; }

void ReceivableAgingTest::SetUp()
{
    ReportCompanyTest::SetUp();
    BuildCompany();
    LoadCompanyData();
}

void ReceivableAgingTest::BuildCompany()
{
    // The opening balances of 31 December, as the customer card writes them: 5,000,000 owed by the
    // rupiah customer on 30 days, 300 dollars at 15,000 by the dollar customer.
    {
        TOBInvoiceWriter writer(true, Db.get(), Tr.get(), 1);
        writer.ConfirmUsedNumber = false;
        TOBInvoiceData home;
        home.InvoiceNo = QStringLiteral("OB-10");
        home.InvoiceDate = D(2025, 12, 31);
        home.TermsID = Variant(1);
        home.Amount = Amount("5000000");
        home.PersonID = HomeCustomer;
        home.PersonNo = QStringLiteral("P10");
        writer.Save(home);
        HomeOpening = home.InvoiceID;
        TOBInvoiceData dollar;
        dollar.InvoiceNo = QStringLiteral("OB-11");
        dollar.InvoiceDate = D(2025, 12, 31);
        dollar.Amount = Amount("300");
        dollar.Rate = Amount("15000");
        dollar.PersonID = DollarCustomer;
        dollar.PersonNo = QStringLiteral("P11");
        writer.Save(dollar);
        DollarOpening = dollar.InvoiceID;
        Tr->Commit();
        Tr->StartTransaction();
    }
    const auto invoice = [&](int customer, TDateTime date, const std::function<void(TdmARInvoice&)>& fill) {
        return SaveSalesInvoice(customer, date, nullptr, fill);
    };
    // 5 January: two services at 1,000,000.55 with 10% VAT on 30 days.
    TaxedInvoice = invoice(HomeCustomer, D(2026, 1, 5), [](TdmARInvoice& dm) {
        dm.SetTermsID(1);
        dm.SetCustomerIsTaxable(true);
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Amount("2"));
        dm.SetLinePrice(i, Amount("1000000.55"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    // 10 February: one service on 10 days, no tax.
    ShortInvoice = invoice(HomeCustomer, D(2026, 2, 10), [](TdmARInvoice& dm) {
        dm.SetTermsID(2);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Amount("1"));
        dm.SetLinePrice(i, Amount("750000.5"));
        dm.SetLineTaxCodes(i, QString());
    });
    // 20 January: 120.25 dollars at 15,000 with VAT on 30 days.
    DollarInvoice = invoice(DollarCustomer, D(2026, 1, 20), [](TdmARInvoice& dm) {
        dm.SetRate(Amount("15000"));
        dm.SetTermsID(1);
        dm.SetCustomerIsTaxable(true);
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Amount("1"));
        dm.SetLinePrice(i, Amount("120.25"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    // 15 February: two sacks to the odd customer, and one of its look-alike.
    OddInvoice = invoice(OddCustomer, D(2026, 2, 15), [](TdmARInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("N"));
        dm.SetLineQuantity(i, Amount("2"));
        dm.SetLinePrice(i, Amount("250000"));
        dm.SetLineTaxCodes(i, QString());
    });
    LookAlikeInvoice = invoice(LookAlike, D(2026, 2, 16), [](TdmARInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Amount("1"));
        dm.SetLinePrice(i, Amount("70000"));
        dm.SetLineTaxCodes(i, QString());
    });
    const auto receipt = [&](int customer, const char* bank, TDateTime date, const char* rate, const std::function<void(TdmARPayment&)>& fill) {
        return SaveReceipt(customer, date, [&](TdmARPayment& dm) {
            dm.SetBankAccount(QLatin1String(bank));
            if (rate)
                dm.SetRate(Amount(rate));
            fill(dm);
        });
    };
    // 1 February: 1,000,000 of the taxed invoice settled, with 20,000 discount and PPh 23 withheld.
    PartReceipt = receipt(HomeCustomer, "1101", D(2026, 2, 1), nullptr, [&](TdmARPayment& dm) {
        dm.SetInvoicePayment(TaxedInvoice, Amount("1000000"));
        dm.SetInvoicePPh23(TaxedInvoice, 3, QStringLiteral("BP-23/02"));
        dm.SetInvoiceDiscounts(TaxedInvoice, {{QStringLiteral("4201"), Amount("20000"), 0, 0}});
    });
    // 5 March: the opening balance received in full.
    FullReceipt = receipt(HomeCustomer, "1101", D(2026, 3, 5), nullptr, [&](TdmARPayment& dm) { dm.TogglePayment(HomeOpening); });
    // 20 February: 40 dollars of the dollar invoice at 15,200.
    DollarReceipt = receipt(DollarCustomer, "1102", D(2026, 2, 20), "15200",
                            [&](TdmARPayment& dm) { dm.SetInvoicePayment(DollarInvoice, Amount("40")); });
    // 25 February: one of the odd customer's two sacks returned.
    Return = SaveSalesReturn(OddCustomer, D(2026, 2, 25), OddInvoice, [](TdmCreditMemo& dm) {
        dm.AddSourceLine(1, false);
        dm.SetLineQuantity(0, Amount("1"));
    });
    // 3 February: an order of a 2,000,000 service with 550,000 paid down on it by a down-payment
    // invoice; 20 February: the order invoiced with the down payment used.
    const UsedDownPayment used = SaveUsedDownPayment(HomeCustomer, "2301", D(2026, 2, 3), "2000000", "550000", D(2026, 2, 20));
    Order = used.Order;
    DownPayment = used.DownPayment;
    OrderInvoice = used.Invoice;
    BuildPayables();
    // 10 March: 150,000 rupiah (10 dollars) more charged to the dollar customer by a journal
    // voucher on its receivable; 12 March: 300,000 rupiah (20 dollars) taken off the dollar
    // vendor's payable.
    DollarCustomerVoucher = Voucher("JV-AR/1", D(2026, 3, 10), {{"1202", "150000", DollarCustomer}, {"4102", "-150000", 0}});
    DollarVendorVoucher = Voucher("JV-AP/1", D(2026, 3, 12), {{"2102", "300000", DollarVendor}, {"4102", "-300000", 0}});
    // The end of March: the dollar revalued at 15,500.
    {
        TdmPeriodEnd pe(nullptr, nullptr, 1, Db.get());
        pe.AttachDatabase();
        pe.SetRatePeriod(3, 2026);
        ASSERT_TRUE(pe.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(2)));
        pe.tblCurrency.Edit();
        pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Amount("15500"));
        pe.tblCurrency.Post();
        pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
        pe.ProcessPeriodEnd(nullptr, nullptr, D(2026, 3, 31));
    }
}

void ReceivableAgingTest::BuildPayables()
{
    const auto bill = [&](int vendor, TDateTime date, const char* number, const char* rate, const char* amount) {
        return SavePurchaseInvoice(vendor, date, QLatin1String(number), [&](TdmAPInvoice& dm) {
            if (rate)
                dm.SetRate(Amount(rate));
            dm.AppendExpense(QStringLiteral("6201"), Amount(amount));
        });
    };
    // 5 February: a rupiah bill of 1,000,000, 400,000 of it paid on 20 February; 10 February: a
    // dollar bill of 200 at 15,000.
    HomeBill = bill(HomeVendor, D(2026, 2, 5), "INV/V20/1", nullptr, "1000000");
    DollarBill = bill(DollarVendor, D(2026, 2, 10), "INV/V21/1", "15000", "200");
    VendorPayment = SaveVendorPayment(HomeVendor, "1101", D(2026, 2, 20),
                                      [&](TdmAPCheque& dm) { dm.SetInvoicePayment(HomeBill, Amount("400000")); });
    // 6 February: three pieces of A at 5,000 bought on a second bill; 12 February: one given back.
    GoodsBill = SavePurchaseInvoice(HomeVendor, D(2026, 2, 6), QStringLiteral("INV/V20/2"), [](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Amount("3"));
        dm.SetLinePrice(i, Amount("5000"));
    });
    PurchaseReturn = SavePurchaseReturn(HomeVendor, D(2026, 2, 12), GoodsBill, [](TdmDebitMemo& dm) {
        const int i = dm.AddSourceLine(1);
        dm.SetLineQuantity(i, Amount("1"));
    });
}

} // namespace receivableagingtest
