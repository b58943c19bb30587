#pragma once
// A company for the receivables aging, made through the data modules as the clerks make it:
// opening balances of a rupiah and a dollar customer, invoices on terms with tax in rupiah and in
// dollars, partial and full receipts with a discount and PPh 23 withheld, a dollar receipt at
// another rate, a sales return, and a customer whose number holds an apostrophe and "%" beside
// one whose number differs only there. The reports are printed by the report generator; what
// they print is compared with plain SQL over the sales tables and GLHIST.

#include "support/ReportCompanyTest.h"

namespace receivableagingtest {

using namespace testsupport::reportcompany; // "CV O'Neil 100%_Jaya" is the odd customer, number "C'12%"
constexpr int LookAlike = 13;               // "CV O'Neil 100xxJaya", rupiah, number "C'12x"

class ReceivableAgingTest : public testsupport::ReportCompanyTest {
protected:
    void SetUp() override;
    std::span<const char* const> CompanySeed() const override;

    const char* ClerkRights() const override
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVER = 1, CMC = 1, CME = 1, "
               "CMR = 1, CUSTOMERR = 1, CUSTOMERC = 1, CUSTOMERE = 1, VENDORR = 1, PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, "
               "MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MAKEPAYMENTR = 1, JVC = 1, JVE = 1, JVR = 1, SOC = 1, SOE = 1, SOR = 1, CHANGESELLINGPRICE = 1, DMC = 1, DME = 1, DMR = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int HomeOpening = 0, DollarOpening = 0, TaxedInvoice = 0, ShortInvoice = 0, DollarInvoice = 0, OddInvoice = 0, LookAlikeInvoice = 0;
    int PartReceipt = 0, FullReceipt = 0, DollarReceipt = 0, Return = 0;
    // A sales order with a down-payment invoice, and the order's invoice that uses it.
    int Order = 0, DownPayment = 0, OrderInvoice = 0;
    // The payables beside them: a rupiah bill partly paid, a bill of goods partly returned and a
    // dollar bill; journal vouchers on
    // the dollar customer's receivable and the dollar vendor's payable.
    void BuildPayables();
    int HomeBill = 0, DollarBill = 0, VendorPayment = 0, DollarCustomerVoucher = 0, DollarVendorVoucher = 0;
    // A bill of goods of the rupiah vendor, part of them given back.
    int GoodsBill = 0, PurchaseReturn = 0;
};

} // namespace receivableagingtest
