#pragma once
// The purchase company of the list reports with what the analysis reports look at besides: an
// order made from part of the requisition, paid down by a down-payment invoice, partly received
// and billed (the bill using the down payment), a waiting order dated later, and expense
// invoices on the office-expense account in rupiah and in dollars.
#include "PurchaseReportsFixture.h"

#include "core/CompanyData.h"
#include "reports/generator/ReportPriview.h"

namespace purchasereporttest {

class PurchaseAnalysisTest : public PurchaseReportsTest {
protected:
    void SetUp() override;
    int ReqOrder = 0, DPInvoice = 0, ReqOrderReceipt = 0, ReqOrderBill = 0, LateOrder = 0;
    int RupiahExpense = 0, DollarExpense = 0;
    QString ReqOrderNo, LateOrderNo, RequisitionNo;

    // The first column of the first row of the statement.
    QString One(const QString& sql) { return Rows(sql).value(0); }
    Currency Amount(const QString& sql) { return Currency::FromString(One(sql)); }
    // The report of the class with its dates, printed; its rows as cells.
    template <class T>
    QStringList Print(TDateTime from, TDateTime to, const std::function<void(TNvxReport&)>& adjust = {})
    {
        auto r = Report<T>(from, to);
        if (adjust)
            adjust(*r);
        return Printed(*r);
    }
    // The cells of every printed row that holds the text as one of its cells, one after another.
    static QStringList CellsWith(const QStringList& rows, const QString& cell);
    // Every drill tag of the last printed report that names the text.
    QStringList DrillTags(const QString& text) const;
};

// The analysis company with the signed-in program's company data, as the report windows read it;
// the previews a test opened are closed after it.
class PurchaseAnalysisShownTest : public PurchaseAnalysisTest {
protected:
    void SetUp() override
    {
        PurchaseAnalysisTest::SetUp();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        FreeCompanyData();
        PurchaseAnalysisTest::TearDown();
    }
};

} // namespace purchasereporttest
