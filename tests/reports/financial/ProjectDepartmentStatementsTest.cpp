// The five profit and loss statements of projects and departments as they stand when opened: their
// groups of the report index, pages, splits, offered filters and default dates; the filtered ones
// title their second header line after the project or department chosen at every preparation.
#include "FinancialReportsFixture.h"

#include "core/CompanyData.h"
#include "core/UtilityPeriod.h"
#include "reports/financial/FinancialSplitReports.h"
#include "rtl/DateTime.h"

#include <functional>
#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class ProjectDepartmentStatementsTest : public FinancialReportsTest {
protected:
    void SetUp() override
    {
        FinancialReportsTest::SetUp();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        FreeCompanyData();
        FinancialReportsTest::TearDown();
    }
};

} // namespace

TEST_F(ProjectDepartmentStatementsTest, EachStatementStandsInItsGroupWithItsPageSplitFilterAndDates)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(::Date(), y, m, d);
    const TDateTime monthStart = EncodeDate(y, m, 1);
    const TDateTime start = GetCompanyData()->StartDate;
    ASSERT_NE(start.Value(), monthStart.Value()) << "the company's start tells the project report's dates from the base's";
    const struct {
        const char* Name;
        const TNvxReportClass* Class;
        int Group;
        TRptOrientation Page;
        int Split;         // -1: the parent's split is kept
        bool RangeHeader;  // the date range printed under the title
        const char* Filter; // the filter the format window offers
        TDateTime From;
    } cases[] = {
        {"by project", &ReportClassOf<TNvxReportProfitLoss_ByProject>(), 12, TRptOrientation::Landscape, 7, false, nullptr, start},
        {"by department", &ReportClassOf<TNvxReportProfitLoss_ByDepartment>(), 13, TRptOrientation::Portrait, 6, true, nullptr, monthStart},
        {"project compare", &ReportClassOf<TNvxReportProfitLoss_ByProject_ComparePeriod>(), 12, TRptOrientation::Portrait, -1, true,
         "REPORTFILTERPROJECT", TDateTime()},
        {"project months", &ReportClassOf<TNvxReportProfitLoss_ByProject_MultiPeriod>(), 12, TRptOrientation::Portrait, -1, true,
         "REPORTFILTERPROJECT", TDateTime()},
        {"department compare", &ReportClassOf<TNvxReportProfitLoss_ByDepartment_ComparePeriod>(), 13, TRptOrientation::Portrait, -1, true,
         "REPORTFILTERDEPARTMENT", TDateTime()},
    };
    for (const auto& c : cases) {
        auto r = c.Class->Create(false);
        const TRptNode root = r->Definition();
        EXPECT_EQ(c.Class->GetIndexGroup(), c.Group) << c.Name;
        if (c.Split >= 0) {
            EXPECT_EQ(root.Orientation("PAGEORIENTATION"), c.Page) << c.Name;
            EXPECT_EQ(root.Integer("SPLITAMOUNT"), c.Split) << c.Name;
            EXPECT_EQ(root.Child("REPORTHEADERS").Flag("RANGEDATE_VISIBLE"), c.RangeHeader) << c.Name;
            EXPECT_EQ(root.Date("PARAMDATE1").Value(), c.From.Value()) << c.Name;
            EXPECT_EQ(root.Date("PARAMDATE2").Value(), ::Date().Value()) << c.Name;
        }
        for (const char* filter : {"REPORTFILTERPROJECT", "REPORTFILTERDEPARTMENT"})
            EXPECT_EQ(root.Child(filter).Flag("VISIBLE"), c.Filter && qstrcmp(c.Filter, filter) == 0) << c.Name << " " << filter;
    }
}

TEST_F(ProjectDepartmentStatementsTest, TheFilteredStatementsTitleTheirSecondHeaderLineAfterTheOneChosen)
{
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TNvxReport>()> Make;
        bool Project;
        const char* Title;
    } cases[] = {
        {"project compare", [&] { return Report<TNvxReportProfitLoss_ByProject_ComparePeriod>(D(2026, 1, 1), D(2026, 2, 28)); }, true,
         "Laba Rugi (Bandingkan Periode)"},
        {"department compare", [&] { return Report<TNvxReportProfitLoss_ByDepartment_ComparePeriod>(D(2026, 1, 1), D(2026, 2, 28)); }, false,
         "Laba Rugi (Bandingkan Periode)"},
        {"project months", [&] { return Report<TNvxReportProfitLoss_ByProject_MultiPeriod>(D(2026, 1, 1), D(2026, 2, 28)); }, true,
         "Laba Rugi (Multi Periode)"},
    };
    for (const auto& c : cases) {
        auto r = c.Make();
        const TRptNode root = r->Definition();
        root.SetDate("PARAMDATE3", D(2026, 3, 1));
        root.SetDate("PARAMDATE4", D(2026, 4, 30));
        const TRptNode filter = root.Child(c.Project ? "REPORTFILTERPROJECT" : "REPORTFILTERDEPARTMENT");
        const auto second = [&] { return root.Child("REPORTHEADERS").List("HEADER").Items(1).Text("TITLE"); };
        // None chosen, then one, then none again: the title follows at each preparation.
        const struct {
            int ID;
            const char* Name;
            QString Title;
        } choices[] = {{0, "", QLatin1String(c.Title)},
                       {c.Project ? Project : SecondDept, c.Project ? "Gedung O'Neil" : "Cabang Bandung",
                        QLatin1String(c.Title) + QStringLiteral(" - ") + (c.Project ? QStringLiteral("Gedung O'Neil") : QStringLiteral("Cabang Bandung"))},
                       {-1, "<Semua>", QLatin1String(c.Title)}};
        for (const auto& choice : choices) {
            filter.SetInteger(c.Project ? "PROJECTID" : "DEPARTMENTID", choice.ID);
            filter.SetText(c.Project ? "PROJECTNAME" : "DEPARTMENTNAME", QString::fromUtf8(choice.Name));
            r->PrepareRelatedTables(root);
            EXPECT_EQ(second(), choice.Title) << c.Name;
        }
    }
}
