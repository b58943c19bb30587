#pragma once
// A company for the purchase reports, made through the purchase data modules as the clerks make
// it: a requisition, an order with freight and a down payment, two receipts of goods from it
// (one billed, one not), invoices with tax in rupiah and in dollars and one taking the rest of the
// order with its freight, a partial vendor payment with a discount and PPh 23, purchase returns,
// and a vendor whose name holds an apostrophe, "%" and "_". The reports are printed by the report
// generator; what they print is compared with plain SQL over the purchase tables and GLHIST.

#include "support/ReportCompanyTest.h"

namespace purchasereporttest {

using namespace testsupport::reportcompany; // "CV O'Neil 100%_Jaya" is the odd vendor

class PurchaseReportsTest : public testsupport::ReportCompanyTest {
protected:
    std::span<const char* const> CompanySeed() const override;
    // The purchase side alone, as these reports read it.
    void RegisterForms() override;

    const char* ClerkRights() const override
    {
        return "PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1, RECEIVEITEMR = 1, "
               "MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MAKEPAYMENTR = 1, POC = 1, POE = 1, POR = 1, REQUISITION_C = 1, "
               "REQUISITION_E = 1, REQUISITION_R = 1, DMC = 1, DME = 1, DMR = 1, VENDORR = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int Requisition, Order, BilledReceipt, OpenReceipt, TaxedInvoice, ReceiptBill, OrderBill, DollarInvoice, OddInvoice;
    int Payment, Return, OddReturn;
};

} // namespace purchasereporttest
