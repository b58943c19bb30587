#pragma once
// The financial reports' company with a second year before it and the accounts every ratio
// reads: capital paid in, retained earnings (the company's default account, drawn on directly),
// inventory bought on credit and sold at a cost, equipment bought with a bank loan and
// depreciated, interest paid and received, all through journal vouchers in 2025 and 2026.

#include "FinancialReportsFixture.h"

#include <functional>

class TfrmNvReportFormats;
class TfrmReportPriview;

namespace financialreporttest {

class FinancialAnalysisTest : public FinancialReportsTest {
protected:
    void SetUp() override;

    // The debit-positive sum of the ledger rows of the account types up to the day.
    Currency TypesTo(const QString& types, TDateTime to);
    // The same over the dates.
    Currency TypesIn(const QString& types, TDateTime from, TDateTime to);
    // The debit-positive sum of the retained-earnings account's rows in the dates.
    Currency RetainedIn(TDateTime from, TDateTime to);
};

// The same company reached through the program's windows: a clerk who may also read the
// customers and vendors; the previews left open are closed after each test.
class FinancialAnalysisWindowTest : public FinancialAnalysisTest {
protected:
    const char* ClerkRights() const override;
    void TearDown() override;

    // The report of the title opened from the category of the report index, the format window's
    // filters filled and OK (Close when OK leaves it open); null (and a failure) when no preview shows.
    TfrmReportPriview* Open(const QString& title, const std::function<void(TfrmNvReportFormats*)>& fill,
                            const QString& category = QStringLiteral("Laporan Keuangan"));
};

} // namespace financialreporttest
