// Completing a definition before its query is built: the filters, groups and shown columns a
// caller hands in, and the item filter of the report settings.
#include "reports/generator/GeneratorFixture.h"
#include "core/ProjectResourceString.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"

namespace {

// Names come out in list order with duplicates kept, so comparing the result checks the order and
// number of entries as well as the names themselves.
QStringList AliasNamesOfList(const TRptList& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << list[i].Text("ALIASNAME");
    return names;
}

// The helpers let a test look at a definition at the stage between loading and building. Tests
// that also need rows or errors go on to Csv or Build from the base fixture with the same
// definition.
class DefinitionCompletionTest : public ReportGeneratorTest {
protected:
    // The definition as the format designer would see it after completing.
    std::unique_ptr<TNvReportGenerator> Prepared(TReportDefinition& def)
    {
        auto g = std::make_unique<TNvReportGenerator>();
        // Going through XML gives the generator a document of its own. What PrepareDefinition adds
        // or removes does not reach def, so a test can hand the same def to Csv afterwards and
        // start from the untouched input.
        g->DefinitionDoc.LoadFromXml(def.ToXml());
        // The generator gets a plain pointer and the fixture keeps the database. It is set before
        // PrepareDefinition runs, and the fixture must outlive the returned generator.
        g->Database = Db.get();
        g->PrepareDefinition();
        return g;
    }
    static QStringList FiltersOf(const TNvReportGenerator& g, const char* alias)
    {
        // A missing column yields the marker text, not an empty list. That keeps "column is there
        // but has no filter" apart from "column was never added", two outcomes the tests below
        // expect in different cases.
        const TRptNode c = g.FindUsedColumn(QString::fromLatin1(alias));
        return c ? c.List("FILTERS").Lines() : QStringList{QStringLiteral("<no column>")};
    }
};

} // namespace

TEST_F(DefinitionCompletionTest, AssignedFiltersBecomeColumnFiltersOnce)
{
    // The registry is one instance for the whole process, and other tests here clear it.
    // Registering only when it is empty makes this test independent of the order in which tests
    // run, without registering the objects twice.
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    // Line is the assigned filter as column#operator#value, Column the alias to look up
    // afterwards, and Filters the exact lines that column must then carry.
    struct Case {
        const char* Line;
        const char* Column;
        QStringList Filters;
    };
    // The three parts are joined with single spaces: JV.JVNUMBER#=#'JV-002' becomes JV.JVNUMBER =
    // 'JV-002'. The comparison is exact, so the space that ends the LIKE text counts too. In the
    // last case the column is found whatever the letter case, while the filter keeps the spelling
    // it was handed.
    const Case cases[] = {
        // Applied before and after the catalog is merged, and still one line.
        {"JV.JVNUMBER#=#'JV-002'", "JV.JVNUMBER", {QStringLiteral("JV.JVNUMBER = 'JV-002'")}},
        // An empty pattern also matches a missing value.
        {"JV.TRANSDESCRIPTION#LIKE#''", "JV.TRANSDESCRIPTION",
         {QStringLiteral("(JV.TRANSDESCRIPTION LIKE '' OR JV.TRANSDESCRIPTION IS NULL) ")}},
        // A date column's day/month/year value is written month/day/year.
        {"JV.TRANSDATE#=#'31/03/2024'", "JV.TRANSDATE", {QStringLiteral("JV.TRANSDATE = '03/31/2024'")}},
        {"JV.TRANSDATE#&gt;=#'01/03/2024'", "JV.TRANSDATE", {QStringLiteral("JV.TRANSDATE >= '03/01/2024'")}},
        // A value that is no date is used as written.
        {"JV.TRANSDATE#=#'soon'", "JV.TRANSDATE", {QStringLiteral("JV.TRANSDATE = 'soon'")}},
        // A catalog column the report does not show carries its filter hidden.
        {"JV.SOURCE#=#'PAY'", "JV.SOURCE", {QStringLiteral("JV.SOURCE = 'PAY'")}},
        {"jv.source#=#'PAY'", "JV.SOURCE", {QStringLiteral("jv.source = 'PAY'")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        TReportDefinition def = JournalDefinition();
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QString::fromLatin1(c.Line));
        const auto g = Prepared(def);
        // A second application of the same line would show up here as a second entry, because the
        // whole list is compared and not just searched.
        EXPECT_EQ(FiltersOf(*g, c.Column), c.Filters);
        // The assigned list stays for a later build.
        EXPECT_EQ(g->Definition().List("ASSIGNEDREPORTFILTERS").Count(), 1);
    }
    // The hidden column filters the report.
    TReportDefinition def = JournalDefinition();
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.SOURCE#=#'PAY'"));
    const QString csv = Csv(def);
    // Both directions are needed. The absent numbers show that the filter works, and the present
    // ones show that the report is not simply empty.
    for (const char* no : {"JV-001", "JV-002", "JV-003"})
        EXPECT_FALSE(csv.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    for (const char* no : {"JV-004", "JV-005"})
        EXPECT_TRUE(csv.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    // LastGenerator belongs to the build that Csv has just run, so it may only be read after that
    // call. The node is asserted before use because the lookup can come back empty.
    const TRptNode source = LastGenerator->FindUsedColumn(QStringLiteral("JV.SOURCE"));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source.Flag("VISIBLEONVIEW"));
    // The title with a semicolon after it is how the column would appear as a field in the CSV, so
    // its absence shows that the hidden column filters without being printed.
    EXPECT_FALSE(csv.contains(source.Text("TITLE") + QLatin1Char(';'))) << csv.toStdString();
    // A build empties the assigned lists; the filter stays with its column.
    EXPECT_EQ(LastGenerator->Definition().List("ASSIGNEDREPORTFILTERS").Count(), 0);
    EXPECT_EQ(source.List("FILTERS").Lines(), QStringList{QStringLiteral("JV.SOURCE = 'PAY'")});
}

TEST_F(DefinitionCompletionTest, AssignedFilterOnAColumnWithoutTitleIsIgnored)
{
    // No catalog: nothing gives the column a title.
    TRegisterObject::Instance().Clear();
    // Lookup targets are kept apart from the object registry, so both are cleared to leave no
    // catalog information behind from an earlier test.
    TNvLookupTargets::Clear();
    TReportDefinition def = JournalDefinition();
    // JV.JVAMOUNT stays in the used columns and loses only its title. The second line, on a column
    // that still has one, shows that one ignored filter does not stop the others from being
    // applied.
    def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT")).SetText("TITLE", QString());
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.JVAMOUNT#>#1000"));
    def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.JVNUMBER#<>#'JV-001'"));
    const auto g = Prepared(def);
    // An empty list, not the "<no column>" marker: the column itself survives and only the
    // assigned filter is dropped.
    EXPECT_EQ(FiltersOf(*g, "JV.JVAMOUNT"), QStringList{});
    EXPECT_EQ(FiltersOf(*g, "JV.JVNUMBER"), QStringList{QStringLiteral("JV.JVNUMBER <> 'JV-001'")});
}

TEST_F(DefinitionCompletionTest, AssignedPeriodDatesSetTheDefinitionsDates)
{
    // An old date that no case assigns and that cannot be today. An attribute still holding it was
    // not touched, which is how the PARAMDATE5 case is recognised.
    const TDateTime before = TDateTime::FromQDate(QDate(2020, 5, 5));
    struct Case {
        const char* Line;
        const char* Attribute;
        QDate Expected; // invalid: today
    };
    // Values are read day first, so '01/02/2024' is 1 February. An empty operator, as in
    // PARAMDATE1##, is accepted. 31/02/2024 is no calendar date and the PARAMDATE3 line has no
    // value at all; both fall back to today instead of keeping the earlier date.
    const Case cases[] = {
        {"PARAMDATE2#=#'01/02/2024'", "PARAMDATE2", QDate(2024, 2, 1)},
        {"PARAMDATE1##'31/03/2024'", "PARAMDATE1", QDate(2024, 3, 31)},
        {"PARAMDATE4#=#'31/02/2024'", "PARAMDATE4", QDate()},
        {"PARAMDATE3#=#", "PARAMDATE3", QDate()},
        // Only the four period dates are known.
        {"PARAMDATE5#=#'01/02/2024'", "PARAMDATE2", QDate(2020, 5, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        TReportDefinition def = JournalDefinition();
        for (const char* p : {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4"})
            def.Root().SetDate(p, before);
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QString::fromLatin1(c.Line));
        const auto g = Prepared(def);
        const QDate expected = c.Expected.isValid() ? c.Expected : QDate::currentDate();
        EXPECT_EQ(g->Definition().Date(c.Attribute).ToQDate(), expected);
        // No column takes a period date as a filter.
        const TRptList cols = g->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < cols.Count(); ++i)
            EXPECT_EQ(cols[i].List("FILTERS").Count(), 0) << cols[i].Text("ALIASNAME").toStdString();
    }
}

TEST_F(DefinitionCompletionTest, ItemFilterOfTheSettings)
{
    // With the catalog empty, the range and category columns checked below can come only from the
    // test's own definition or from the item filter itself.
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    // The text is taken from the resources, not written out, because completion compares the
    // category with this same text and also writes it back when it resets the item number.
    const QString all = ProjectResourceString::STR_ALL_FOR_CBO.Text();
    // Builds a fresh definition on each call, with ITEM as the first table and ITEM.ITEMNO as its
    // only column. A case therefore sees no range or category columns except those it adds itself.
    auto itemDefinition = [&](int lft, int rgt, const QString& category) {
        TReportDefinition def = JournalDefinition();
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("TABLENAME", QStringLiteral("ITEM"));
        def.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
        AddColumn(def, QStringLiteral("ITEM.ITEMNO"), QStringLiteral("Item No"), 0, 80);
        // A node is a handle into the definition: the setters below change def even though the
        // handle is const.
        const TRptNode item = def.Root().Child("REPORTFILTERITEM");
        item.SetFlag("VISIBLE", true);
        item.SetInteger("LFT", lft);
        item.SetInteger("RGT", rgt);
        item.SetText("ITEMCATEGORY", category);
        return def;
    };
    struct Case {
        int Lft, Rgt;
        QStringList Lower, Upper;
    };
    // The gap between the two numbers picks the comparison. With 10 and 11 nothing fits in
    // between, so the bounds are inclusive and keep the row that carries this pair. With 10 and 25
    // the bounds are strict, keeping the rows inside and leaving out the row with 10 and 25
    // itself. The pair -1, -1 is not zero, so it still gives a range, a strict one.
    const Case cases[] = {
        {10, 11, {QStringLiteral("ITEM.LFT >= 10")}, {QStringLiteral("ITEM.RGT <= 11")}},
        {10, 25, {QStringLiteral("ITEM.LFT > 10")}, {QStringLiteral("ITEM.RGT < 25")}},
        {-1, -1, {QStringLiteral("ITEM.LFT > -1")}, {QStringLiteral("ITEM.RGT < -1")}},
        // Nothing chosen: earlier range lines go, none is added.
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lft);
        TReportDefinition def = itemDefinition(c.Lft, c.Rgt, all);
        // Both columns start with a range line from an earlier choice. The expected lists hold one
        // line at most, so the old line must be replaced and not joined by the new one.
        AddColumn(def, QStringLiteral("ITEM.LFT"), QStringLiteral("L"), 1, 10, false).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.LFT > 3"));
        AddColumn(def, QStringLiteral("ITEM.RGT"), QStringLiteral("R"), 1, 10, false).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.RGT < 9"));
        const auto g = Prepared(def);
        EXPECT_EQ(FiltersOf(*g, "ITEM.LFT"), c.Lower);
        EXPECT_EQ(FiltersOf(*g, "ITEM.RGT"), c.Upper);
    }
    // A drill-down that hands in filters resets the item range of the report it opens.
    {
        // The range 10 to 11 would give ITEM.LFT >= 10, as in the first case above. The assigned
        // filter makes completion set both numbers back to 0 first, so no range column is added
        // and only the handed-in item number restricts the report.
        TReportDefinition def = itemDefinition(10, 11, all);
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("ITEM.ITEMNO#=#'A-100'"));
        const auto g = Prepared(def);
        const TRptNode item = g->Definition().Child("REPORTFILTERITEM");
        EXPECT_EQ(item.Integer("LFT"), 0);
        EXPECT_EQ(item.Integer("RGT"), 0);
        EXPECT_EQ(item.Text("ITEMNO"), all);
        EXPECT_FALSE(g->FindUsedColumn(QStringLiteral("ITEM.LFT")));
        EXPECT_EQ(FiltersOf(*g, "ITEM.ITEMNO"), QStringList{QStringLiteral("ITEM.ITEMNO = 'A-100'")});
    }
    // The category: one category becomes the one line; a choice of several is kept.
    {
        // The range is 0, 0, so the category acts alone. Its column is not in the definition;
        // completion adds it hidden, just to carry the filter.
        TReportDefinition def = itemDefinition(0, 0, QStringLiteral("Parts"));
        const auto g = Prepared(def);
        const TRptNode c = g->FindUsedColumn(QStringLiteral("ITEM_CATEGORYID.NAME"));
        ASSERT_TRUE(c);
        EXPECT_FALSE(c.Flag("VISIBLEONVIEW"));
        EXPECT_EQ(c.List("FILTERS").Lines(), QStringList{QStringLiteral("ITEM_CATEGORYID.NAME in ('Parts')")});
    }
    {
        // The settings name Parts, but the column already lists two categories. The line with
        // several values wins and Parts is not added to it.
        TReportDefinition def = itemDefinition(0, 0, QStringLiteral("Parts"));
        AddColumn(def, QStringLiteral("ITEM_CATEGORYID.NAME"), QStringLiteral("Category"), 0, 80)
            .List("FILTERS")
            .AddFilterLine(QStringLiteral("ITEM_CATEGORYID.NAME in ('Tools', 'Spares')"));
        const auto g = Prepared(def);
        EXPECT_EQ(FiltersOf(*g, "ITEM_CATEGORYID.NAME"), QStringList{QStringLiteral("ITEM_CATEGORYID.NAME in ('Tools', 'Spares')")});
    }
    // The category filter is off while the item filter is hidden or the category is <All>.
    for (const bool visible : {false, true}) {
        // Each pass leaves a single reason for the filter to be off: first a real category with
        // the item filter hidden, then a visible item filter with the category for all.
        TReportDefinition def = itemDefinition(0, 0, visible ? all : QStringLiteral("Parts"));
        def.Root().Child("REPORTFILTERITEM").SetFlag("VISIBLE", visible);
        const auto g = Prepared(def);
        EXPECT_FALSE(g->FindUsedColumn(QStringLiteral("ITEM_CATEGORYID.NAME"))) << visible;
    }
}

TEST_F(DefinitionCompletionTest, AssignedGroupsAndColumnsShapeTheDrilledReport)
{
    // JV.SOURCE is not among the report's columns, so its title, checked further down, has to come
    // from the catalog.
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    TReportDefinition def = JournalDefinition();
    // A group the report had is replaced by the assigned one.
    AddGroup(def, QStringLiteral("JV.JVNUMBER"), true, false);
    const TRptNode a = def.Root().List("ASSIGNEDREPORTGROUPS").Add();
    a.SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    a.SetFlag("SHOWGROUPHEADER", true);
    // Handed in as false on purpose, so that the true expected after completion can only come from
    // the assigned shown columns.
    a.SetFlag("SHOWGROUPFOOTER", false);
    a.SetText("GROUPORDER", QStringLiteral("DESC"));
    a.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    const TRptNode shown = def.Root().List("ASSIGNEDSHOWCOLUMNS").Add();
    shown.SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    shown.SetFlag("VISIBLEONVIEW", true);
    // Assigned as not visible, yet it is expected among the group's totals next to JV.JVAMOUNT.
    // VISIBLEONVIEW decides whether the column is displayed, not whether it joins the total list.
    const TRptNode hidden = def.Root().List("ASSIGNEDSHOWCOLUMNS").Add();
    hidden.SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    hidden.SetFlag("VISIBLEONVIEW", false);
    const auto g = Prepared(def);
    const TRptList groups = g->Definition().Child("REPORTGROUPS").List("GROUP");
    // Stops the test here if the count is wrong, since the lines below index the first group
    // directly.
    ASSERT_EQ(groups.Count(), 1);
    EXPECT_EQ(groups[0].Text("ALIASNAME"), QStringLiteral("JV.SOURCE"));
    EXPECT_EQ(groups[0].Text("GROUPORDER"), QStringLiteral("DESC"));
    EXPECT_TRUE(groups[0].Flag("SHOWGROUPHEADER"));
    // A shown column makes a group with a header total it in its footer.
    EXPECT_TRUE(groups[0].Flag("SHOWGROUPFOOTER"));
    EXPECT_EQ(AliasNamesOfList(groups[0].List("GROUPCOLUMN")), QStringList{QStringLiteral("JV.SOURCE")});
    EXPECT_EQ(AliasNamesOfList(groups[0].List("GROUPCOLUMNTOTAL")),
              (QStringList{QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.TRANSDESCRIPTION")}));
    // The group's column was not used: it is there, hidden.
    const TRptNode source = g->FindUsedColumn(QStringLiteral("JV.SOURCE"));
    ASSERT_TRUE(source);
    EXPECT_FALSE(source.Flag("VISIBLEONVIEW"));
    EXPECT_FALSE(source.Text("TITLE").isEmpty());
    EXPECT_TRUE(g->FindUsedColumn(QStringLiteral("JV.JVAMOUNT")).Flag("VISIBLEONVIEW"));
    EXPECT_FALSE(g->FindUsedColumn(QStringLiteral("JV.TRANSDESCRIPTION")).Flag("VISIBLEONVIEW"));
    // Completing again gives the same definition: totals are not added twice.
    TNvReportGenerator again;
    // The second generator starts from the completed document, not from def, so everything the
    // first pass added is already there when the second one runs.
    again.DefinitionDoc.LoadFromXml(g->DefinitionDoc.ToXml());
    again.Database = Db.get();
    again.PrepareDefinition();
    EXPECT_EQ(AliasNamesOfList(again.Definition().Child("REPORTGROUPS").List("GROUP")[0].List("GROUPCOLUMNTOTAL")),
              (QStringList{QStringLiteral("JV.JVAMOUNT"), QStringLiteral("JV.TRANSDESCRIPTION")}));
    // The hidden JV.SOURCE column was added by the first pass. An equal count shows that the
    // second pass finds it and does not add it again.
    EXPECT_EQ(again.Definition().Child("USEDCOLUMNS").List("COLUMN").Count(), g->Definition().Child("USEDCOLUMNS").List("COLUMN").Count());
}

TEST_F(DefinitionCompletionTest, AssignedGroupOrColumnNoCatalogKnowsStopsTheBuild)
{
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    // The two assigned lists are tried one at a time, so each must stop the build by itself.
    for (const bool group : {true, false}) {
        SCOPED_TRACE(group);
        TReportDefinition def = JournalDefinition();
        if (group)
            def.Root().List("ASSIGNEDREPORTGROUPS").Add().SetText("ALIASNAME", QStringLiteral("JV.NOSUCHCOLUMN"));
        else
            def.Root().List("ASSIGNEDSHOWCOLUMNS").Add().SetText("ALIASNAME", QStringLiteral("JV.NOSUCHCOLUMN"));
        TfrxReport report;
        // Reaching the line after Build is the failure, and the SQL is printed to show what was
        // built. Only the generator's own error type is caught, and its message must name the
        // unknown column so that the user can find it.
        try {
            Build(def, report);
            ADD_FAILURE() << "built:\n" << LastSql.toStdString();
        } catch (const EReportGeneratorError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("JV.NOSUCHCOLUMN"))) << e.Message().toStdString();
        }
    }
}

TEST_F(DefinitionCompletionTest, CatalogFromTheBusinessObjectsOfTheRelatedTables)
{
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    // The invoice table with its customer looked up: the group column, the customer's name under
    // the lookup's prefix, its key and the join that brings the customer in.
    TReportDefinition def = JournalDefinition();
    const TRptList tables = def.Root().Child("RELATEDTABLES").List("TABLE");
    // Table name and alias are both changed, because catalog columns are named after the alias:
    // ARINV.INVOICENO, and ARINV_CUSTOMERID for what is looked up through CUSTOMERID.
    tables[0].SetText("TABLENAME", QStringLiteral("ARINV"));
    tables[0].SetText("ALIASTABLENAME", QStringLiteral("ARINV"));
    // A table no business object maps gives no catalog columns.
    const TRptNode unknown = tables.AddTable(QStringLiteral("NOSUCHSOURCE"));
    unknown.SetText("ALIASTABLENAME", QStringLiteral("NS"));
    unknown.SetText("JOINFIELDS", QStringLiteral("NS ON NS.ID = ARINV.ARINVOICEID"));
    def.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
    AddColumn(def, QStringLiteral("ARINV.INVOICENO"), QStringLiteral("No"), 0, 0);
    AddColumn(def, QStringLiteral("NS.VALUE"), QStringLiteral("Value"), 0, 0);
    const auto g = Prepared(def);
    const TRptList body = g->Definition().Child("BODYCOLUMNS").List("COLUMN");
    ASSERT_GT(body.Count(), 0);
    // BodyColumnNames runs parallel to the body columns, one entry for each index. Group columns
    // have no alias but still take an empty entry; leaving them out would shift all the names
    // after them.
    EXPECT_EQ(g->BodyColumnNames.size(), body.Count());
    const TRptNode name = g->FindBodyColumn(QStringLiteral("ARINV_CUSTOMERID.NAME"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name.Text("ALIASPRIMARYFIELD"), QStringLiteral("ARINV_CUSTOMERID.ID"));
    // The looked-up table is joined under the lookup's prefix as its alias, so the same table
    // could be joined again through another key without the names clashing.
    EXPECT_EQ(name.Text("JOINTABLE"), QStringLiteral("LEFT OUTER JOIN PERSONDATA ARINV_CUSTOMERID ON ARINV.CUSTOMERID=ARINV_CUSTOMERID.ID"));
    EXPECT_EQ(name.Text("JOINPARENTTABLE"), QString());
    // The parent is given as an index into this same body list, so inserting or reordering body
    // columns means these numbers have to follow. The column it points to has data type 7, no
    // alias, and the title that begins the titles of its members.
    const int group = name.Integer("PARENTCOLUMNINDEX");
    ASSERT_GE(group, 0);
    EXPECT_EQ(body[group].Integer("DATATYPE"), 7);
    EXPECT_EQ(body[group].Text("ALIASNAME"), QString());
    EXPECT_EQ(g->BodyColumnNames[group], QString());
    EXPECT_TRUE(name.Text("TITLE").startsWith(body[group].Text("TITLE") + QLatin1Char(' '))) << name.Text("TITLE").toStdString();
    // Plain columns of the first table: its own FROM text, 10000 as the table's mark.
    const TRptNode no = g->FindBodyColumn(QStringLiteral("ARINV.INVOICENO"));
    ASSERT_TRUE(no);
    EXPECT_EQ(no.Integer("PARENTCOLUMNINDEX"), 10000);
    // Table name followed by alias; the two are equal here because the test set both to ARINV.
    EXPECT_EQ(no.Text("JOINTABLE"), QStringLiteral("ARINV ARINV"));
    for (int i = 0; i < body.Count(); ++i)
        EXPECT_FALSE(body[i].Text("ALIASNAME").startsWith(QLatin1String("NS."))) << body[i].Text("ALIASNAME").toStdString();
    // The table's column is still used, under its own name, without the catalog's attributes.
    const TRptNode value = g->FindUsedColumn(QStringLiteral("NS.VALUE"));
    // A used column that the catalog does not know is kept and not dropped, and its empty
    // JOINTABLE shows that nothing was copied into it.
    ASSERT_TRUE(value);
    EXPECT_EQ(value.Text("JOINTABLE"), QString());
    EXPECT_EQ(value.Integer("WIDTH"), 80);
    // The used column took the catalog's technical attributes.
    EXPECT_EQ(g->FindUsedColumn(QStringLiteral("ARINV.INVOICENO")).Text("ALIASPRIMARYFIELD"), no.Text("ALIASPRIMARYFIELD"));
    // Coded values: the footer's text is prefixed "Total of ".
    for (int i = 0; i < body.Count(); ++i) {
        const TRptList lookups = body[i].List("LOOKUPS");
        if (lookups.Count() == 0)
            continue;
        const QString alias = body[i].Text("ALIASNAME");
        const QStringList gf = body[i].List("GFSCRIPTS").Lines();
        ASSERT_EQ(gf.size(), 2 * lookups.Count()) << alias.toStdString();
        EXPECT_EQ(gf[0], QStringLiteral("if (%1='%2') then").arg(alias, lookups[0].Text("KEYFIELDLINE")));
        EXPECT_EQ(gf[1], QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%1%2';")
                             .arg(ProjectResourceString::S_TotalOf.Text(), lookups[0].Text("VALUEFIELDLINE")));
        EXPECT_EQ(body[i].Text("LOOKUPINFO").left(alias.size()), alias);
        // One column with lookups is enough to check the pattern, so the loop ends at the first.
        break;
    }
}

TEST_F(DefinitionCompletionTest, AnItemListSwitchesTheItemFilterOn)
{
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    struct Case {
        const char* Joins;
        bool Visible;
    };
    // The two cases differ only in the first table's join text. Without a join the report is a
    // list of items and the filter is switched on; with ITEM joined to another table the flag
    // stays as it was.
    for (const Case& c : {Case{"", true}, Case{"ITEM ON ITEM.ITEMNO = JV.JVNUMBER", false}}) {
        TReportDefinition def = JournalDefinition();
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("TABLENAME", QStringLiteral("ITEM"));
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("JOINFIELDS", QString::fromLatin1(c.Joins));
        def.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
        AddColumn(def, QStringLiteral("ITEM.ITEMNO"), QStringLiteral("Item No"), 0, 80);
        // Starts switched off, so a true result can only have been set by completion.
        def.Root().Child("REPORTFILTERITEM").SetFlag("VISIBLE", false);
        const auto g = Prepared(def);
        EXPECT_EQ(g->Definition().Child("REPORTFILTERITEM").Flag("VISIBLE"), c.Visible) << c.Joins;
    }
}

TEST_F(DefinitionCompletionTest, ACompleteConditionReadsItsEscapedComparisons)
{
    // A condition handed in whole may carry its comparison escaped as in a document: the first
    // "&lt;" and the first "&gt;" are the signs themselves.
    struct Case {
        const char* Condition;
        const char* Filter;
        QStringList Expected;
    };
    // The expected rows follow from the amounts. JV-001 is above 1000 and is the only row dropped
    // by <> 1500, so its amount is 1500. JV-003 is negative. JV-004 and JV-005 appear only in the
    // last case, so they lie between 0 and 1000. The last case needs both signs, one of each kind.
    const Case cases[] = {
        {"JV.JVAMOUNT &gt; 1000", "JV.JVAMOUNT > 1000", {QStringLiteral("JV-001"), QStringLiteral("JV-002")}},
        {"JV.JVAMOUNT &lt; 0", "JV.JVAMOUNT < 0", {QStringLiteral("JV-003")}},
        {"JV.JVAMOUNT &lt;&gt; 1500", "JV.JVAMOUNT <> 1500",
         {QStringLiteral("JV-002"), QStringLiteral("JV-003"), QStringLiteral("JV-004"), QStringLiteral("JV-005")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Condition);
        TReportDefinition def = JournalDefinition();
        // The operator part between the two # signs is empty, which marks the rest as a complete
        // condition. It is used as it stands, without the column name being put in front a second
        // time.
        def.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("JV.JVAMOUNT##%1").arg(QString::fromLatin1(c.Condition)));
        const auto g = Prepared(def);
        EXPECT_EQ(FiltersOf(*g, "JV.JVAMOUNT"), QStringList{QString::fromLatin1(c.Filter)});
        const QString csv = Csv(def);
        // Each of the five numbers is checked for being present or absent as expected, so both a
        // missing row and a surplus one fail. The semicolon ties the match to the end of a CSV
        // field.
        for (const char* no : {"JV-001", "JV-002", "JV-003", "JV-004", "JV-005"})
            EXPECT_EQ(csv.contains(QString::fromLatin1(no) + QLatin1Char(';')), c.Expected.contains(QLatin1String(no)))
                << no << "\n" << LastSql.toStdString();
    }
}

TEST_F(DefinitionCompletionTest, CatalogColumnKindsFollowThePropertysClass)
{
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    struct Case {
        const char* Table;
        const char* Column;
        int DataType;
    };
    // DataType is the number the catalog stores for the column. It depends on the class of the
    // registered property, which is why the business objects must be registered before this runs.
    const Case cases[] = {
        {"WODET", "WODET.STATUS", 0}, // a small integer counts as text
        {"ARINV", "ARINV.INVOICEDATE", 3},
        {"JV", "JV.VOIDCHEQUE", 6},              // a flag offering its values
        {"JV", "JV.GLHISTID", 1},
        {"JV", "JV.JVAMOUNT", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        TReportDefinition def = JournalDefinition();
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("TABLENAME", QString::fromLatin1(c.Table));
        // The alias has to match the prefix in Column, otherwise the catalog would list the column
        // under another name and the lookup below would find nothing.
        def.Root().Child("RELATEDTABLES").List("TABLE")[0].SetText("ALIASTABLENAME", QString::fromLatin1(c.Table));
        def.Root().Child("USEDCOLUMNS").List("COLUMN").Clear();
        AddColumn(def, QString::fromLatin1(c.Column), QStringLiteral("C"), 0, 80);
        const auto g = Prepared(def);
        // Read from the body columns, which hold the catalog's entries, and not from the used
        // column that the test added itself.
        const TRptNode b = g->FindBodyColumn(QString::fromLatin1(c.Column));
        ASSERT_TRUE(b);
        EXPECT_EQ(b.Integer("DATATYPE"), c.DataType);
    }
}
