#pragma once
// A company for the receivables lists, made through the sales data modules as the clerks make
// it: sales invoices in rupiah with terms and tax, a dollar invoice with its tax in rupiah, a
// partial receipt with a discount and PPh 23 withheld, a full receipt, a dollar receipt at
// another rate and a receipt of the dollar invoice's tax part, a sales return, an invoice that
// takes part of its amount in cash, a customer whose name holds an apostrophe, "%" and "_", and
// one who wants no statement. The reports are printed by the report generator; what they print is
// compared with plain SQL over the sales tables and GLHIST.

#include "support/ReportCompanyTest.h"

namespace receivablelisttest {

using namespace testsupport::reportcompany; // "PT O'Neil 100%_Jaya" is the odd customer
constexpr int QuietCustomer = 13;           // "CV Tanpa Rekening", rupiah, no statements

class ReceivableListsTest : public testsupport::ReportCompanyTest {
protected:
    void SetUp() override;
    std::span<const char* const> CompanySeed() const override;
    QString ClerkName() const override { return QStringLiteral("SITI"); }

    const char* ClerkRights() const override
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVER = 1, CMC = 1, CME = 1, "
               "CMR = 1, CUSTOMERR = 1, SOC = 1, SOE = 1, SOR = 1, CHANGESELLINGPRICE = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int TermsInvoice = 0, PlainInvoice = 0, DollarInvoice = 0, OddInvoice = 0, QuietInvoice = 0, CashInvoice = 0, LateInvoice = 0;
    int PartialReceipt = 0, FullReceipt = 0, DollarReceipt = 0, TaxReceipt = 0, Return = 0;
    // A down-payment invoice of an order and the order's invoice that uses it.
    int DownPayment = 0, OrderInvoice = 0;
};

} // namespace receivablelisttest
