#pragma once
// A company for the sales reports, made through the sales data modules as the clerks make it: a
// quotation taken by a sales order with a down payment, the order delivered in part and the
// delivery invoiced with a line discount, an invoice discount, tax and freight, using the down
// payment; a direct invoice to a customer whose name holds an apostrophe, "%" and "_", a dollar
// invoice, a free sample, a sales return, and a second quotation and order nothing took yet; in
// April an invoice of three lines with different line discounts, an invoice discount, tax and
// freight, and a return of part of its first line. The
// reports are printed by the report generator; what they print is compared with plain SQL over
// the sales tables, ITEMHIST and GLHIST.

#include "support/ReportCompanyTest.h"
#include "support/ScopedPreferences.h"

#include <memory>

class TRptNode;

namespace salesreporttest {

constexpr int HomeCustomer = 10;   // "PT Pelanggan", rupiah
constexpr int DollarCustomer = 11; // "Overseas Buyer", dollars
constexpr int OddCustomer = 12;    // "PT O'Neil 100%_Jaya", rupiah
constexpr int SampleCustomer = 13; // "CV Contoh Gratis", rupiah, given a free sample

class SalesReportsTest : public testsupport::ReportCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::span<const char* const> CompanySeed() const override;
    QString ClerkName() const override { return QStringLiteral("SITI"); }
    const char* ClerkRights() const override
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, SOC = 1, SOE = 1, SOR = 1, DOC = 1, DOE = 1, DOR = 1, "
               "QUOTATION_C = 1, QUOTATION_E = 1, QUOTATION_R = 1, CMC = 1, CME = 1, CMR = 1, CUSTOMERR = 1, "
               "CHANGESELLINGPRICE = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int TakenQuote = 0, OpenQuote = 0, TakenOrder = 0, OpenOrder = 0, DownPayment = 0, Delivery = 0, DeliveryInvoice = 0, OddInvoice = 0,
        DollarInvoice = 0, SampleInvoice = 0, Return = 0, LinesInvoice = 0, LinesReturn = 0;

    void UseCategory(bool on);

    // The column of the row of the table whose key is id: a document's number as stored.
    QString Number(const char* table, const char* column, const char* key, int id);
    // The drill tags of the kind ("REPORTDRILL", "MODULEDRILL") of the last report's cells.
    QStringList DrillTags(const char* kind = "REPORTDRILL") const;
    // The alias names of the definition's report groups, in order.
    static QStringList Groups(const TRptNode& root);

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
};

// The sales reports as a clerk opens them from their windows, the clerk allowed the commissions:
// the previews shown are closed at the end.
class SalesReportWindowTest : public SalesReportsTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace salesreporttest
