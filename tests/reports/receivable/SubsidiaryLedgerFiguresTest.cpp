#include "ReceivableAgingFixture.h"
#include "reports/receivable/SubsidiaryLedgerReports.h"
#include "reports/purchase/PayablesLedgerReports.h"
#include <gtest/gtest.h>
using namespace receivableagingtest;
namespace {
class SubsidiaryLedgerFiguresTest : public ReceivableAgingTest {};
TEST_F(SubsidiaryLedgerFiguresTest, Dump)
{
    std::vector<std::unique_ptr<TNvxReport>> reports;
    reports.push_back(Report<TNvxReportARSubsidiaryDet>(D(2026, 1, 1), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportARSubsidiarySum>(D(2026, 1, 1), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportARHistory>(D(2026, 1, 1), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportAPSubsidiaryDet>(D(2026, 1, 1), D(2026, 3, 31)));
    for (auto& r : reports) {
        const QStringList printed = Printed(*r);
        printf("=== %s\n%s\n", qPrintable(r->ClassName()), qPrintable(printed.join(u'\n')));
    }
    for (const QString& s : Rows(QStringLiteral("select * from VIEW_ARAPGLHIST(11, '2026-01-01', '2026-03-31')")))
        printf("V %s\n", qPrintable(s));
    printf("ERR %s\n", qPrintable(Errors.join(u'|')));
}
}
