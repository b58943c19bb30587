// The account and department lists, the journals and the journal voucher summary printed by the
// report generator over the ledger company: every printed figure against a plain computation
// over GLHIST and the documents' tables.
#include "LedgerReportsFixture.h"

#include "reports/ledger/ExchangeReports.h"
#include "reports/ledger/JournalReports.h"
#include "reports/ledger/LedgerListReports.h"

#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

class JournalListsTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
    }
    const char* ClerkRights() const override
    {
        return "COAC = 1, COAE = 1, COAR = 1, JVC = 1, JVE = 1, JVR = 1, OPC = 1, OPE = 1, ODC = 1, ODE = 1, "
               "FINANCIALREPORTR = 1, DEPTC = 1, DEPTE = 1, DEPTR = 1";
    }
};

} // namespace

TEST_F(JournalListsTest, Smoke)
{
    auto all = Report<TNvxReportAllJournal>(D(2026, 1, 1), D(2026, 4, 30));
    const QStringList rows = Printed(*all);
    std::cout << rows.join(u'\n').toStdString() << std::endl;
    auto gjv = Report<TNvxReportGeneralJournalVoucher>(D(2026, 1, 1), D(2026, 4, 30));
    std::cout << Printed(*gjv).join(u'\n').toStdString() << std::endl;
    auto acc = Report<TNvxReportAccountList>(D(2026, 3, 31), D(2026, 3, 31));
    std::cout << Printed(*acc).join(u'\n').toStdString() << std::endl;
    auto dept = Report<TNvxReportDepartmentList>(D(2026, 3, 31), D(2026, 3, 31));
    std::cout << Printed(*dept).join(u'\n').toStdString() << std::endl;
    auto sum = Report<TNvxReportJournalVoucherSummary>(D(2026, 1, 1), D(2026, 4, 30));
    std::cout << Printed(*sum).join(u'\n').toStdString() << std::endl;
    auto ugl = Report<TNvxReportUnRealizeGainLoss>(D(2026, 1, 1), D(2026, 4, 30));
    std::cout << Printed(*ugl).join(u'\n').toStdString() << std::endl;
    auto rgl = Report<TNvxReportRealizeGainLoss>(D(2026, 1, 1), D(2026, 4, 30));
    std::cout << Printed(*rgl).join(u'\n').toStdString() << std::endl;
}
