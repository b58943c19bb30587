#include "ProjectSourcesFixture.h"

#include "reports/projects/ProjectLedgerReports.h"
#include "reports/projects/ProjectReports.h"

#include <iostream>

namespace projectsourcetest {

class ProjectLedgerReportsTest : public ProjectSourcesTest {
protected:
    void RegisterForms() override
    {
        ProjectSourcesTest::RegisterForms();
        RegisterProjectReports();
    }
};

TEST_F(ProjectLedgerReportsTest, Probe)
{
    const auto dump = [&](std::unique_ptr<TNvxReport> r, const char* name) {
        QStringList rows;
        try {
            rows = Printed(*r);
        } catch (const std::exception& e) {
            std::cout << name << " FAILED " << e.what() << "\n" << LastSql.toStdString() << "\n";
            return;
        }
        std::cout << "==== " << name << "\n" << LastSql.toStdString() << "\n";
        for (const QString& l : rows)
            std::cout << l.toStdString() << "\n";
    };
    dump(Report<TNvxReportProjectOB>(D(2026, 1, 1), D(2026, 6, 30)), "OB");
    dump(Report<TNvxReportProjectAccountHistory>(D(2026, 3, 1), D(2026, 4, 30)), "AccHist");
    dump(Report<TNvxReportProjectLedgerHistory>(D(2026, 3, 1), D(2026, 4, 30)), "Ledger");
    ExecCommit(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = %1").arg(K));
    dump(Report<TNvxReportProjectSummary>(D(2026, 12, 31), D(2026, 12, 31)), "Summary");
    dump(Report<TNvxReportProjectActCost>(D(2026, 5, 1), D(2026, 5, 31)), "ActCost");
    dump(Report<TNvxReportProjectHeaderSpreadSheet>(D(2026, 1, 1), D(2026, 5, 31)), "Sheet");
    dump(Report<TNvxReportProjectBudgetAnalysis>(D(2026, 1, 1), D(2026, 3, 1)), "BudgetAnalysis");
    dump(Report<TNvxReportProjectBudgetDetail>(D(2026, 1, 1), D(2026, 3, 1)), "BudgetDetail");
    dump(Report<TNvxReportProjectBudgetSummary>(D(2026, 1, 1), D(2026, 3, 1)), "BudgetSummary");
}

} // namespace projectsourcetest
