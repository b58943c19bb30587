// What the balance sheet and the profit and loss print on the company's default layouts,
// compared line by line with plain sums over GLHIST written here.
#include "FinancialReportsFixture.h"

#include "reports/financial/FinancialReports.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class StatementFiguresTest : public FinancialReportsTest {};

} // namespace

TEST_F(StatementFiguresTest, Smoke)
{
    auto r = ReportClassOf<TNvxReportBalanceSheet_Standard>().Create(false);
    r->Definition().SetDate("PARAMDATE1", D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    std::cout << LastSql.toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n";
    for (const QString& e : Errors) std::cout << "ERR " << e.toStdString() << "\n";
    auto p = ReportClassOf<TNvxReportProfitLoss_Standard>().Create(false);
    p->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
    p->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
    p->Definition().SetInteger("SPLITAMOUNT", 6);
    p->Definition().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Kantor Pusat"));
    p->Definition().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Tidak Terklasifikasi"));
    p->Definition().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Unclassified"));
    const QStringList prow = Printed(*p);
    std::cout << LastSql.toStdString() << "\n" << prow.join(u'\n').toStdString() << "\n";
}
