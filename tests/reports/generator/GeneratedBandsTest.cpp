// The bands the generator makes around the rows: the report header, the group footers with
// their totals and extra lines, the column titles with their sort arrow, and the drill a printed
// cell carries into the report it opens.
#include "reports/generator/GeneratorFixture.h"

#include "reports/framework/NvxReport.h"
#include "report/PreparedPages.h"
#include "ui/ShowPage.h"

namespace {

// A report class the drills of these tests name: the page registry finds it by its name.
class TNvxReportBandsSample : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportBandsSample)
public:
    static int GetIndexGroup() { return 1; }
    static QString GetReportTitle() { return QStringLiteral("Bands sample"); }
};

// The prepared items of every page.
std::vector<TfrxPreparedItem> PreparedItems(TfrxReport& report)
{
    std::vector<TfrxPreparedItem> items;
    const TfrxPreparedPages& pages = report.PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            items.push_back(item);
    return items;
}

} // namespace

class GeneratedBandsTest : public ReportGeneratorTest {
protected:
    void SetUp() override
    {
        ReportGeneratorTest::SetUp();
        ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportBandsSample>());
        CreateRegisterShowPage();
    }
    void TearDown() override
    {
        SetReportPageRunner(nullptr);
        FreeRegisterShowPage();
        ReportGeneratorTest::TearDown();
    }

    // The journal list whose description column drills, by the given drill list, into the
    // sample report: the definition as the generator completed it, with the tag lines written.
    TReportDefinition DrillingDefinition(const QStringList& drillList)
    {
        TReportDefinition def = JournalDefinition();
        TfrxReport first;
        Build(def, first);
        LastGenerator->BuildReportDrillTag(LastGenerator->FindUsedColumn(QStringLiteral("JV.TRANSDESCRIPTION")), drillList, false);
        TReportDefinition drilling;
        drilling.LoadFromXml(LastGenerator->DefinitionDoc.ToXml());
        return drilling;
    }

    // The filters the page registry is handed when the printed cell whose text is the given one
    // is drilled.
    QStringList DrilledFilters(TReportDefinition& def, const QString& cellText)
    {
        QStringList filters;
        SetReportPageRunner([&](const QString&, TRegisterShowPage& registry) {
            filters = registry.Filters();
            return true;
        });
        TfrxReport report;
        Build(def, report);
        report.PrepareReport();
        for (const TfrxPreparedItem& item : PreparedItems(report))
            if (item.Text == cellText) {
                EXPECT_TRUE(item.TagStr.contains(QLatin1String("REPORTDRILL"))) << item.TagStr.toStdString();
                EXPECT_TRUE(LastGenerator->DrillMemo(item.TagStr)) << item.TagStr.toStdString();
                return filters;
            }
        ADD_FAILURE() << "no cell " << cellText.toStdString();
        return filters;
    }
};

TEST_F(GeneratedBandsTest, ADrilledValueReachesTheOpenedReportAsItStands)
{
    // Item and account names hold "&", "<" and quotes; the opened report filters by the name
    // itself, not by its escaped form.
    const QString values[] = {QStringLiteral("R&D"), QStringLiteral("A<B> & C"), QStringLiteral("O'Neil & Sons")};
    for (const QString& value : values) {
        QString sqlValue = value;
        sqlValue.replace(QLatin1Char('\''), QLatin1String("''"));
        ExecCommit(QStringLiteral("update JV set TRANSDESCRIPTION = '%1' where JVID = 2").arg(sqlValue));
        TReportDefinition def = DrillingDefinition({QStringLiteral("PAGENAME##TNvxReportBandsSample"),
                                                    QStringLiteral("JV.TRANSDESCRIPTION#=#JV.TRANSDESCRIPTION")});
        const QStringList filters = DrilledFilters(def, value);
        QString literal = value;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        EXPECT_TRUE(filters.contains(QStringLiteral("JV.TRANSDESCRIPTION#=#'%1'").arg(literal)))
            << value.toStdString() << ": " << filters.join(QLatin1String(" | ")).toStdString();
    }
}
