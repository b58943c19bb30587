#pragma once
// A company for the receivables lists, made through the sales data modules as the clerks make
// it: sales invoices in rupiah with terms and tax, a dollar invoice with its tax in rupiah, a
// partial receipt with a discount and PPh 23 withheld, a full receipt, a dollar receipt at
// another rate and a receipt of the dollar invoice's tax part, a sales return, an invoice that
// takes part of its amount in cash, a customer whose name holds an apostrophe, "%" and "_", and
// one who wants no statement. The reports are printed by the report generator; what they print is
// compared with plain SQL over the sales tables and GLHIST.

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

namespace receivablelisttest {

constexpr int HomeCustomer = 10;   // "PT Pelanggan", rupiah
constexpr int DollarCustomer = 11; // "Overseas Buyer", dollars
constexpr int OddCustomer = 12;    // "PT O'Neil 100%_Jaya", rupiah
constexpr int QuietCustomer = 13;  // "CV Tanpa Rekening", rupiah, no statements

class ReceivableListsTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual const char* ClerkRights() const
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVER = 1, CMC = 1, CME = 1, "
               "CMR = 1, CUSTOMERR = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int TermsInvoice = 0, PlainInvoice = 0, DollarInvoice = 0, OddInvoice = 0, QuietInvoice = 0, CashInvoice = 0, LateInvoice = 0;
    int PartialReceipt = 0, FullReceipt = 0, DollarReceipt = 0, TaxReceipt = 0, Return = 0;

    template <class T>
    std::unique_ptr<TNvxReport> Report(TDateTime from, TDateTime to)
    {
        auto r = ReportClassOf<T>().Create(false);
        r->Definition().SetDate("PARAMDATE1", from);
        r->Definition().SetDate("PARAMDATE2", to);
        return r;
    }
    // The printed report, one text line per band row, quotes taken away.
    QStringList Printed(TNvxReport& r);
    // The printed row that holds the text as one of its cells.
    static QStringList RowWith(const QStringList& rows, const QString& cell);
    QStringList Rows(const QString& sql);
    Currency Sum(const QString& sql);
    static QString Money(Currency c) { return testsupport::ReportMoney(c); }
    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    std::unique_ptr<testsupport::ScopedIndonesianMessages> Indonesian;
    QString LastSql;
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
    std::unique_ptr<TfrxReport> LastReport;
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};

} // namespace receivablelisttest
