#pragma once
// A company for the purchase reports, made through the purchase data modules as the clerks make
// it: a requisition, an order with freight and a down payment, two receipts of goods from it
// (one billed, one not), invoices with tax in rupiah and in dollars and one taking the rest of the
// order with its freight, a partial vendor payment with a discount and PPh 23, purchase returns,
// and a vendor whose name holds an apostrophe, "%" and "_". The reports are printed by the report
// generator; what they print is compared with plain SQL over the purchase tables and GLHIST.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ReportPrintout.h"

#include "report/Report.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <memory>

namespace purchasereporttest {

constexpr int HomeVendor = 20;   // "CV Pemasok", rupiah
constexpr int DollarVendor = 21; // "Overseas Supplier", dollars
constexpr int OddVendor = 22;    // "CV O'Neil 100%_Jaya", rupiah

class PurchaseReportsTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual const char* ClerkRights() const
    {
        return "PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, RECEIVEITEMC = 1, RECEIVEITEME = 1, RECEIVEITEMR = 1, "
               "MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MAKEPAYMENTR = 1, POC = 1, POE = 1, POR = 1, REQUISITION_C = 1, "
               "REQUISITION_E = 1, REQUISITION_R = 1, DMC = 1, DME = 1, DMR = 1, VENDORR = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int Requisition, Order, BilledReceipt, OpenReceipt, TaxedInvoice, ReceiptBill, OrderBill, DollarInvoice, OddInvoice;
    int Payment, Return, OddReturn;

    // The report of the class with its dates, built as the program builds it.
    template <class T>
    std::unique_ptr<TNvxReport> Report(TDateTime from, TDateTime to)
    {
        auto r = ReportClassOf<T>().Create(false);
        r->Definition().SetDate("PARAMDATE1", from);
        r->Definition().SetDate("PARAMDATE2", to);
        return r;
    }
    // The printed report, one text line per band row, quotes taken away (the generator's
    // statement in LastSql, its body columns in LastBodyColumns).
    QStringList Printed(TNvxReport& r);
    // The printed row that holds the text as one of its cells.
    static QStringList RowWith(const QStringList& rows, const QString& cell);

    QStringList Rows(const QString& sql);
    // The amount as the reports print it with a new installation's settings.
    static QString Money(Currency c) { return testsupport::ReportMoney(c); }
    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    std::unique_ptr<testsupport::ScopedIndonesianMessages> Indonesian;
    QString LastSql;
    QStringList LastBodyColumns;
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
    std::unique_ptr<TfrxReport> LastReport;
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};

} // namespace purchasereporttest
