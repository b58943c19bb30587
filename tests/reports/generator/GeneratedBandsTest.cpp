// The bands the generator makes around the rows: the report header, the group footers with
// their totals and extra lines, the column titles with their sort arrow, and the drill a printed
// cell carries into the report it opens.
#include "reports/generator/GeneratorFixture.h"

#include "reports/framework/NvxReport.h"
#include "report/PreparedPages.h"
#include "rtl/DateTime.h"
#include "ui/ShowPage.h"

#include <algorithm>
#include <functional>

namespace {

// A report class the drills of these tests name: the page registry finds it by its name.
class TNvxReportBandsSample : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportBandsSample)
public:
    static int GetIndexGroup() { return 1; }
    static QString GetReportTitle() { return QStringLiteral("Bands sample"); }
    void DefineReport() override
    {
        TNvxReport::DefineReport();
        AddRelatedTable(QStringLiteral("JV"), QString(), QString(), QString());
        AddUsedColumnTitled(QStringLiteral("JV.JVNUMBER"), QStringLiteral("No. Bukti"), true);
        AddUsedColumnTitled(QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("Keterangan"), true);
    }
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

    // The filters the page registry is handed when the printed cell whose text is the given one
    // is drilled: the journal list's description column drills by the given list into the
    // sample report (its own drill, the document of its row, gives way), the bands made again
    // with the tag lines as a sort makes them.
    QStringList DrilledFilters(const QStringList& drillList, const QString& cellText)
    {
        QStringList filters;
        SetReportPageRunner([&](const QString&, TRegisterShowPage& registry) {
            filters = registry.Filters();
            return true;
        });
        TReportDefinition def = JournalDefinition();
        TfrxReport report;
        Build(def, report);
        const TRptNode column = LastGenerator->FindUsedColumn(QStringLiteral("JV.TRANSDESCRIPTION"));
        column.List("TAGSTRDRILLREPORT").Clear();
        LastGenerator->BuildReportDrillTag(column, drillList, false);
        LastGenerator->SortTheColumn(QString());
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
        const QStringList filters = DrilledFilters({QStringLiteral("PAGENAME##TNvxReportBandsSample"),
                                                    QStringLiteral("JV.TRANSDESCRIPTION#=#JV.TRANSDESCRIPTION")},
                                                   value);
        QString literal = value;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        EXPECT_TRUE(filters.contains(QStringLiteral("JV.TRANSDESCRIPTION#=#'%1'").arg(literal)))
            << value.toStdString() << ": " << filters.join(QLatin1String(" | ")).toStdString();
    }
}

namespace {

QString MemoText(TfrxReport& report, const QString& name)
{
    auto* m = qobject_cast<TfrxMemoView*>(report.FindObject(name));
    return m ? m->Text() : QStringLiteral("<no memo %1>").arg(name);
}

} // namespace

// The texts a group footer's memos are written with: each total's kind and style, the column's
// own total text and a calculated column's expression; the sums are the footer's own (the
// aggregate's band left to the report: "0").
TEST_F(GeneratedBandsTest, GroupFooterMemosAreWrittenWithTheirTotalsTexts)
{
    TReportDefinition def = JournalDefinition();
    const TRptNode calc = AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Dua kali"), 8, 90);
    calc.SetText("CUSTOMVALUE", QStringLiteral("[JV.JVAMOUNT] * 2"));
    calc.SetAlignment("ALIGNMENT", TRptAlignment::Right);
    const TRptNode own = AddColumn(def, QStringLiteral("JV.GLYEAR"), QStringLiteral("Tahun"), 2, 60);
    own.SetText("USERTOTALTEXT", QStringLiteral("1234"));
    const TRptNode g = AddGroup(def, QStringLiteral("JV.SOURCE"), true, true);
    g.SetFlag("SHOWTOTALFOOTERDESC", true);
    struct Case {
        const char* Alias;
        int TotalType;
        int TotalStyle;
    };
    const Case cases[] = {{"JV.JVAMOUNT", 1, 1},         {"JV.JVID", 1, 1},  {"JV.GLYEAR", 1, 1}, {"JV.TRANSDESCRIPTION", 1, 1},
                          {"JV.JVAMOUNT", 2, 1},         {"JV.TRANSDATE", 3, 1}, {"JV.JVAMOUNT", 1, 2}};
    for (const Case& c : cases)
        AddGroupTotal(g, QLatin1String(c.Alias), c.TotalType).SetInteger("TOTALSTYLE", c.TotalStyle);
    TfrxReport report;
    Build(def, report);
    TNvReportGenerator& gen = *LastGenerator;
    const QString amount = QLatin1Char('<') + gen.FieldReference(QStringLiteral("JV.JVAMOUNT")) + QLatin1Char('>');
    const QString money = QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],%1/Report.Variables['NumDivider'])]");
    const QString count = QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<COUNT(ReportMasterData)>)]");
    const QString expected[][2] = {
        {QStringLiteral("Footer1Column1"), money.arg(QStringLiteral("<SUM(%1,0,0)>").arg(amount))},
        {QStringLiteral("Footer1Column2"), money.arg(QStringLiteral("SUM((%1),0,0)").arg(gen.ResolveColumnReferences(QStringLiteral("[JV.JVAMOUNT] * 2"))))},
        {QStringLiteral("Footer1Column3"), money.arg(QStringLiteral("1234"))},
        {QStringLiteral("Footer1Column4"), count},
        {QStringLiteral("Footer1Column5"), count},
        {QStringLiteral("Footer1Column6"), QString()},
        {QStringLiteral("FooterInc1Column7"), money.arg(QStringLiteral("(SUM(IIF(%1 > 0, %1,0),0,1))").arg(amount))},
        {QStringLiteral("FooterDec1Column7"), money.arg(QStringLiteral("(SUM(IIF(%1 < 0, %1,0),0,1))").arg(amount))},
        {QStringLiteral("Footer1Column7"), money.arg(QStringLiteral("<SUM(%1,0,0)>").arg(amount))},
        // One total of style 2 makes the descriptions the three of increase, decrease and net change.
        {QStringLiteral("FooterDescription0"), QStringLiteral("Total Increase")},
        {QStringLiteral("FooterDescription1"), QStringLiteral("Total Decrease")},
        {QStringLiteral("FooterDescription2"), QStringLiteral("Net Change")},
    };
    for (const auto& e : expected)
        EXPECT_EQ(MemoText(report, e[0]), e[1]) << e[0].toStdString();
    // Three lines high, the report groups' line height each.
    auto* band = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("GroupFooter1")));
    ASSERT_NE(band, nullptr);
    EXPECT_DOUBLE_EQ(band->Height(), 3 * TNvReportGenerator::HeightForFontSize(def.Root().Child("REPORTGROUPS").Integer("FONTSIZE")));
    // The figures are the footer's: each group's increases, decreases and net change, and the
    // sum of the calculated column, against the database's.
    const QString csv = Csv(def);
    for (const QString& row : testsupport::RowsOnFile(Company.Path(), QStringLiteral(
             "select coalesce(sum(iif(JVAMOUNT > 0, JVAMOUNT, 0)), 0) || '|' || coalesce(sum(iif(JVAMOUNT < 0, JVAMOUNT, 0)), 0) || '|' || "
             "coalesce(sum(JVAMOUNT), 0) || '|' || coalesce(sum(JVAMOUNT * 2), 0) from JV group by SOURCE")))
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(csv.contains(EnglishMoney(row.section(u'|', k, k)))) << row.toStdString() << "\n" << csv.toStdString();
}

TEST_F(GeneratedBandsTest, ATotalOrTitleOfAColumnThatIsNoUsedColumnStopsTheBuild)
{
    // The build completes the definition so that every total and group column is a used column;
    // footers and titles made again over a definition changed since stop on one that is not.
    TReportDefinition def = JournalDefinition();
    AddGroup(def, QStringLiteral("JV.SOURCE"), true, true).SetFlag("SHOWGROUPCOLUMNTITLE", true);
    TfrxReport report;
    Build(def, report);
    TNvReportGenerator& g = *LastGenerator;
    const TRptNode group = g.Definition().Child("REPORTGROUPS").List("GROUP")[0];
    const auto message = [&](const std::function<void()>& step) -> QString {
        try {
            step();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("nothing raised");
    };
    group.List("GROUPCOLUMNTOTAL").Add().SetText("ALIASNAME", QStringLiteral("JV.PAYEE"));
    EXPECT_TRUE(message([&] { g.CreateGroupFooters(); }).startsWith(QStringLiteral("Assertion failure (Source\\Report\\NvReportGenerator): ")));
    group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.PAYEE"));
    EXPECT_TRUE(message([&] { g.CreateColumnTitles(qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("ReportColumnHeader")))); })
                    .startsWith(QStringLiteral("Assertion failure (Source\\Report\\NvReportGenerator): ")));
}

// A group with a header and no footer still gets its footer band (empty, with its script); the
// inner group's footer is made first; a left extra line beside the first column stands before
// the page's left edge; a total of a hidden column prints nothing in the footer.
TEST_F(GeneratedBandsTest, GroupFooterBandsNestAndPlaceTheirExtraLines)
{
    TReportDefinition def = JournalDefinition();
    const TRptNode outer = AddGroup(def, QStringLiteral("JV.SOURCE"), true, false);
    const TRptNode inner = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), false, true);
    const TRptNode first = AddGroupTotal(inner, QStringLiteral("JV.JVNUMBER"), 2);
    const TRptNode more = first.List("MOREFOOTER").Add();
    more.Child("LEFTMEMO").SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    more.Child("RIGHTMEMO").SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    AddColumn(def, QStringLiteral("JV.JVID"), QStringLiteral("Id"), 0, 40, false);
    AddGroupTotal(inner, QStringLiteral("JV.JVID"), 2);
    TfrxReport report;
    Build(def, report);
    auto* outerFooter = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("GroupFooter1")));
    auto* innerFooter = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("GroupFooter2")));
    ASSERT_NE(outerFooter, nullptr);
    ASSERT_NE(innerFooter, nullptr);
    EXPECT_LT(innerFooter->Top(), outerFooter->Top());
    EXPECT_EQ(outerFooter->Height(), 0);
    EXPECT_EQ(outerFooter->OnBeforePrint(), QStringLiteral("GroupFooter1OnBeforePrint"));
    EXPECT_TRUE(report.Script().contains(QStringLiteral("procedure GroupFooter1OnBeforePrint(Sender: TfrxComponent);")));
    auto* left = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("LeftFooter2Column1More1")));
    auto* right = qobject_cast<TfrxMemoView*>(report.FindObject(QStringLiteral("RightFooter2Column1More1")));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->Left(), -80 - 12);
    EXPECT_EQ(right->Left(), 80 + 12);
    EXPECT_EQ(left->Width(), 80);
    EXPECT_EQ(left->Text(), QStringLiteral("[<%1>]").arg(LastGenerator->FieldReference(QStringLiteral("JV.TRANSDESCRIPTION"))));
    EXPECT_EQ(report.FindObject(QStringLiteral("Footer2Column2")), nullptr);
}

// The tag a report drill list gives, in the generator's own words: the report's four dates
// first (the first date of each range from the first of its month), then what the list adds.
TEST_F(GeneratedBandsTest, AReportDrillListGivesItsTagLine)
{
    TReportDefinition def = JournalDefinition();
    def.Root().SetDate("PARAMDATE1", EncodeDate(2024, 3, 15));
    def.Root().SetDate("PARAMDATE2", EncodeDate(2024, 4, 20));
    def.Root().SetDate("PARAMDATE3", EncodeDate(2024, 1, 10));
    def.Root().SetDate("PARAMDATE4", EncodeDate(2024, 2, 5));
    TfrxReport report;
    Build(def, report);
    TNvReportGenerator& g = *LastGenerator;
    const QString base = QStringLiteral("<FILTERS><FILTERLINE>PARAMDATE1#=#1/3/2024</FILTERLINE></FILTERS>"
                                        "<FILTERS><FILTERLINE>PARAMDATE2#=#20/4/2024</FILTERLINE></FILTERS>"
                                        "<FILTERS><FILTERLINE>PARAMDATE3#=#1/1/2024</FILTERLINE></FILTERS>"
                                        "<FILTERS><FILTERLINE>PARAMDATE4#=#5/2/2024</FILTERLINE></FILTERS>");
    const auto tag = [&](const QString& prefix, const QString& more) -> QString {
        return prefix + QStringLiteral("'<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportBandsSample</PAGENAME>"
                                       "<RELATIONID></RELATIONID>%1%2</RELATEDPAGE>';")
                            .arg(base, more);
    };
    const QString memo = QStringLiteral("TfrxMemoView(Sender).TagStr := ");
    struct Case {
        QStringList Lines;
        QString Expected;
    };
    const Case cases[] = {
        // Only a page name: no drill at all.
        {{QStringLiteral("PAGENAME##TNvxReportBandsSample")}, QString()},
        {{QStringLiteral("PAGENAME##TNvxReportBandsSample"), QStringLiteral("GROUP##JV.SOURCE"), QStringLiteral("COLUMN##JV.CHEQUENO")},
         tag(memo, QStringLiteral("<GROUPS><GROUPLINE>JV.SOURCE</GROUPLINE><SHOWGROUPHEADER>YES</SHOWGROUPHEADER></GROUPS>"
                                  "<COLUMNS><COLUMNLINE>JV.CHEQUENO</COLUMNLINE><VISIBLEONVIEW>YES</VISIBLEONVIEW></COLUMNS>"))},
        // The report's own dates, whole.
        {{QStringLiteral("PAGENAME##TNvxReportBandsSample"), QStringLiteral("GLHIST.TRANSDATE#>=#'CURR_PARAMDATE1'"),
          QStringLiteral("GLHIST.TRANSDATE#<=#'CURR_PARAMDATE4'")},
         tag(memo, QStringLiteral("<FILTERS><FILTERLINE>GLHIST.TRANSDATE#>=#15/3/2024</FILTERLINE></FILTERS>"
                                  "<FILTERS><FILTERLINE>GLHIST.TRANSDATE#<=#5/2/2024</FILTERLINE></FILTERS>"))},
        // A number and a list stand as they are (the list's quotes doubled inside the script's text); a ready condition is the whole line; an empty value adds nothing.
        {{QStringLiteral("PAGENAME##TNvxReportBandsSample"), QStringLiteral("GLACCNT.ACCOUNTTYPE#=#7"),
          QStringLiteral("GLACCNT.GLACCOUNT#IN#('1-100','1-200')"), QStringLiteral("GLACCNT.SUSPENDED##AND (GLACCNT.SUSPENDED = 0)"),
          QStringLiteral("GLACCNT.GLACCOUNT#=#")},
         tag(memo, QStringLiteral("<FILTERS><FILTERLINE>GLACCNT.ACCOUNTTYPE#=#7</FILTERLINE></FILTERS>"
                                  "<FILTERS><FILTERLINE>GLACCNT.GLACCOUNT#IN#(''1-100'',''1-200'')</FILTERLINE></FILTERS>"
                                  "<FILTERS><FILTERLINE>GLACCNT.SUSPENDED##AND (GLACCNT.SUSPENDED = 0)</FILTERLINE></FILTERS>"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.BuildReportDrillTag(TRptNode(), c.Lines, false).toStdString(), c.Expected.toStdString());
    // A cell of the cross-tab writes into the cell's memo.
    EXPECT_EQ(g.BuildReportDrillTag(TRptNode(), cases[1].Lines, true), tag(QStringLiteral("Memo.TagStr := "), cases[1].Expected.mid(
                                                                               cases[1].Expected.indexOf(QLatin1String("<GROUPS>")))
                                                                               .chopped(QStringLiteral("</RELATEDPAGE>';").size())));

    // A plain script line closes the drill before it: two drills in the branches of an if.
    const TRptNode column = g.FindUsedColumn(QStringLiteral("JV.TRANSDESCRIPTION"));
    column.List("TAGSTRDRILLREPORT").Clear();
    g.BuildReportDrillTag(column,
                          {QStringLiteral("PAGENAME##TNvxReportBandsSample"), QStringLiteral("if 1 = 1 then begin"), QStringLiteral("GROUP##JV.SOURCE"),
                           QStringLiteral("end else begin"), QStringLiteral("COLUMN##JV.CHEQUENO"), QStringLiteral("end;")},
                          false);
    EXPECT_EQ(column.List("TAGSTRDRILLREPORT").Lines(),
              (QStringList{QStringLiteral("if 1 = 1 then begin"),
                           tag(memo, QStringLiteral("<GROUPS><GROUPLINE>JV.SOURCE</GROUPLINE><SHOWGROUPHEADER>YES</SHOWGROUPHEADER></GROUPS>")),
                           QStringLiteral("end else begin"),
                           tag(memo, QStringLiteral("<COLUMNS><COLUMNLINE>JV.CHEQUENO</COLUMNLINE><VISIBLEONVIEW>YES</VISIBLEONVIEW></COLUMNS>")),
                           QStringLiteral("end;")}));

    // A document drill with no list: one line, the object's page and the row's key column.
    column.List("TAGSTRDRILLREPORT").Clear();
    g.AddModuleDrillTags(column, QStringLiteral("TShowPage_JournalVoucher"), 3, {});
    EXPECT_EQ(column.List("TAGSTRDRILLREPORT").Lines(),
              QStringList{QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>TShowPage_JournalVoucher"
                                         "</PAGENAME><RELATIONID>'+TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('PRIMARYKEYVALUE_3').AsString+"
                                         "'</RELATIONID></RELATEDPAGE>';")});

    // A drill with no record to a page that is no report opens nothing.
    bool ran = false;
    SetReportPageRunner([&](const QString&, TRegisterShowPage&) { return ran = true; });
    EXPECT_FALSE(g.DrillMemo(QStringLiteral("<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>TShowPage_SalesInvoice</PAGENAME>"
                                            "<RELATIONID></RELATIONID></RELATEDPAGE>")));
    EXPECT_FALSE(ran);
}

// A cross-tab cell drills into its own report class with the cell's row and column values and,
// by the report's date option, its dates.
TEST_F(GeneratedBandsTest, ACrossTabCellDrillsWithItsValuesAndTheReportsDates)
{
    TReportDefinition def = AnalysisDefinition(0, 0);
    def.Root().SetText("REPORTCLASSNAME", QStringLiteral("TNvxReportBandsSample"));
    def.Root().SetInteger("OPTIONPARAMDATE", 2);
    def.Root().SetDate("PARAMDATE1", EncodeDate(2024, 3, 15));
    def.Root().SetDate("PARAMDATE2", EncodeDate(2024, 4, 20));
    def.Root().SetDate("PARAMDATE3", EncodeDate(2024, 1, 10));
    def.Root().SetDate("PARAMDATE4", EncodeDate(2024, 2, 5));
    TfrxReport report;
    Build(def, report);
    const QString tag = LastGenerator->BuildCrossTabDrillTag();
    EXPECT_TRUE(tag.startsWith(QLatin1String("Memo.TagStr := '<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportBandsSample</PAGENAME>")))
        << tag.toStdString();
    for (const char* part : {"<FILTERLINE>PARAMDATE1#=#15/3/2024</FILTERLINE>", "<FILTERLINE>PARAMDATE2#=#20/4/2024</FILTERLINE>",
                             "<FILTERLINE>PARAMDATE3#=#10/1/2024</FILTERLINE>", "<FILTERLINE>PARAMDATE4#=#5/2/2024</FILTERLINE>",
                             "VarToStr(RowValues[0])", "VarToStr(ColumnValues[0])", "<GROUPLINE>JV.SOURCE</GROUPLINE>",
                             "<GROUPLINE>JV.TRANSTYPE</GROUPLINE>", "<COLUMNLINE>JV.JVAMOUNT</COLUMNLINE>"})
        EXPECT_TRUE(tag.contains(QLatin1String(part))) << part << "\n" << tag.toStdString();
}

// The titles and the sort arrow stand on the bottom of their band: when a long title wraps and
// grows the band, the others keep to the grown band's bottom, so that every title of the row
// ends on one line; the exported table still has them on one row.
TEST_F(GeneratedBandsTest, ColumnTitlesAndTheSortArrowStandOnTheBottomOfTheirBand)
{
    TReportDefinition def = JournalDefinition();
    def.Root().Child("COLUMHEADER").SetFlag("WORDWRAP", true);
    const TRptNode no = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER"));
    no.SetText("TITLE", QStringLiteral("Nomor bukti jurnal umum perusahaan"));
    no.SetInteger("WIDTH", 40);
    def.Root().Child("USEDCOLUMNS").SetText("SORTALIASNAME", QStringLiteral("JV.TRANSDATE"));
    TfrxReport report;
    Build(def, report);
    for (const char* name : {"TitleColumn1", "TitleColumn2", "MemoShortTitle"}) {
        auto* view = qobject_cast<TfrxView*>(report.FindObject(QLatin1String(name)));
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(view->Align(), baBottom) << name;
    }
    report.PrepareReport();
    QRectF wrapped, dateTitle;
    for (const TfrxPreparedItem& item : PreparedItems(report)) {
        if (item.Text == no.Text("TITLE"))
            wrapped = item.Bounds;
        else if (item.Text == QLatin1String("Tanggal"))
            dateTitle = item.Bounds;
    }
    ASSERT_FALSE(wrapped.isNull());
    ASSERT_FALSE(dateTitle.isNull());
    EXPECT_GT(wrapped.height(), 2 * dateTitle.height());
    EXPECT_NEAR(dateTitle.bottom(), wrapped.bottom(), 0.01);
    EXPECT_GT(dateTitle.top(), wrapped.top());

    const QStringList rows = CsvRows(def);
    const auto titleRow = std::find_if(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(QLatin1String("Tanggal")); });
    ASSERT_NE(titleRow, rows.end()) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(titleRow->contains(QLatin1String("Nomor bukti"))) << rows.join(QLatin1Char('\n')).toStdString();
}

// Title bands are numbered as they are made; a hidden column keeps its number; sorting by a
// title reverses on the second time, another title sorts up, and the arrow clears the sort.
TEST_F(GeneratedBandsTest, TitleBandsAndSortingFollowTheTitles)
{
    {
        TReportDefinition def = JournalDefinition();
        def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDATE")).SetFlag("VISIBLEONVIEW", false);
        TfrxReport report;
        Build(def, report);
        auto* header = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("ReportColumnHeader")));
        ASSERT_NE(header, nullptr);
        ASSERT_NE(header->Child(), nullptr);
        EXPECT_EQ(header->Child()->Name(), QStringLiteral("TitleHeaderColumn1"));
        EXPECT_EQ(report.FindObject(QStringLiteral("TitleHeaderColumn2")), nullptr);
        EXPECT_NE(report.FindObject(QStringLiteral("TitleColumn1")), nullptr);
        EXPECT_EQ(report.FindObject(QStringLiteral("TitleColumn2")), nullptr);
        EXPECT_NE(report.FindObject(QStringLiteral("TitleColumn3")), nullptr);
    }
    {
        // A header group without titles takes no band number; the next group's titles take 1.
        TReportDefinition def = JournalDefinition();
        AddGroup(def, QStringLiteral("JV.SOURCE"), true, false).List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
        const TRptNode titled = AddGroup(def, QStringLiteral("JV.TRANSTYPE"), true, false);
        titled.SetFlag("SHOWGROUPCOLUMNTITLE", true);
        titled.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.TRANSTYPE"));
        TfrxReport report;
        Build(def, report);
        EXPECT_NE(report.FindObject(QStringLiteral("GroupCol21")), nullptr);
        EXPECT_EQ(report.FindObject(QStringLiteral("GroupCol11")), nullptr);
        auto* first = qobject_cast<TfrxBand*>(report.FindObject(QStringLiteral("TitleHeaderColumn1")));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(report.FindObject(QStringLiteral("GroupCol21"))->parent(), first);
        EXPECT_NE(report.FindObject(QStringLiteral("TitleHeaderColumn2")), nullptr);
        EXPECT_EQ(report.FindObject(QStringLiteral("TitleHeaderColumn3")), nullptr);
    }
    TReportDefinition def = JournalDefinition();
    TfrxReport report;
    Build(def, report);
    TNvReportGenerator& g = *LastGenerator;
    const TRptNode uc = g.Definition().Child("USEDCOLUMNS");
    const auto order = [&] { return g.SqlLines.join(QLatin1Char(' ')).section(QLatin1String("ORDER BY"), 1).simplified(); };
    struct Step {
        QString Alias;
        QString Sort;
        bool Ascending;
        const char* Order;
        bool Arrow;
    };
    const Step steps[] = {{QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVAMOUNT"), true, "JV.JVAMOUNT ASC", true},
                          {QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.JVAMOUNT"), false, "JV.JVAMOUNT DESC", true},
                          {QStringLiteral("JV.TRANSDATE"), QStringLiteral("JV.TRANSDATE"), true, "JV.TRANSDATE ASC", true},
                          // The arrow's tag is empty: its click clears the sort.
                          {QString(), QString(), true, "", false}};
    for (const Step& s : steps) {
        g.SortTheColumn(s.Alias);
        EXPECT_EQ(uc.Text("SORTALIASNAME"), s.Sort);
        if (!s.Sort.isEmpty())
            EXPECT_EQ(uc.Flag("SORTASCENDING"), s.Ascending) << s.Order;
        if (*s.Order)
            EXPECT_TRUE(order().startsWith(QLatin1String(s.Order))) << s.Order << " / " << order().toStdString();
        else
            EXPECT_FALSE(order().contains(QLatin1String("JV.TRANSDATE")) || order().contains(QLatin1String("JV.JVAMOUNT"))) << order().toStdString();
        auto* arrow = qobject_cast<TfrxView*>(report.FindObject(QStringLiteral("MemoShortTitle")));
        EXPECT_EQ(arrow != nullptr, s.Arrow) << s.Order;
        if (arrow)
            EXPECT_TRUE(arrow->TagStr().isEmpty());
    }
    // Rebuilt four times, each title's double click is written once; the arrow's click stays first.
    const QStringList script = report.Script();
    EXPECT_EQ(script.filter(QStringLiteral("procedure TitleColumn4OnPreviewDblClick(")).size(), 1);
    g.SortTheColumn(QStringLiteral("JV.JVAMOUNT"));
    EXPECT_TRUE(report.Script().value(0).startsWith(QLatin1String("procedure MemoShortTitleOnPreviewClick(Sender: TfrxView;")))
        << report.Script().value(0).toStdString();
}
