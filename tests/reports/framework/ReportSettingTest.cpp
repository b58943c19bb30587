// Report settings: the filter lines of a column written and read back, lookup filters, period
// presets, the fixed-filter lists, saved formats (per class, common, default) and element copies.
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/NvRptMemorized.h"
#include "support/CompanyFixture.h"
#include "core/UtilityPeriod.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"

using namespace testsupport;

namespace {

// One definition with a single column at index 0, and a setting that works on it. Def is declared
// before Setting, so it is built first and destroyed last, and the definition outlives the setting
// that refers to it.
struct FilterFixture {
    TReportDefinition Def;
    TNvReportSetting Setting;
    FilterFixture()
    {
        Setting.Definition = Def.Root();
        Def.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.NAME"));
    }
    // Walks down to the column's filter list anew on each call, so a test sees the lines as they
    // stand after the latest write.
    QStringList Lines() const { return Def.Root().Child("USEDCOLUMNS").List("COLUMN").Items(0).List("FILTERS").Lines(); }
};

} // namespace

// Each case is checked in both directions: the writer must produce Stored, and the parser must get
// code and value back from Stored. The parser is fed the expected text and not the written one, so
// a fault in the writer does not show up as a parser failure too.
TEST(ReportSettingFilters, TextLinesWrittenAndReadBack)
{
    struct Case {
        int Code;
        QString Connector, V1, V2;
        QString Stored;
        int ReadCode;
        QString ReadV1;
    };
    // The parser tells the LIKE forms apart by where the percent signs stand: '%abc%' is code 3,
    // 'ab%' code 5, '%ab' code 7, while 'a%b' has its sign inside and stays code 1. The negated
    // forms add IS NULL because NOT LIKE on a null column is neither true nor false in SQL, and
    // such rows would drop out. A quote in a value is doubled on writing and single again on
    // reading.
    const Case cases[] = {
        {1, "", "a%b", "", "ITEM.NAME LIKE 'a%b'", 1, "a%b"},
        {2, "", "x", "", "((ITEM.NAME NOT LIKE 'x') OR (ITEM.NAME IS NULL))", 2, "x"},
        {3, "", "abc", "", "ITEM.NAME LIKE '%abc%'", 3, "abc"},
        {4, "", "abc", "", "((ITEM.NAME NOT LIKE '%abc%') OR (ITEM.NAME IS NULL))", 4, "abc"},
        {5, "", "ab", "", "ITEM.NAME LIKE 'ab%'", 5, "ab"},
        {6, "", "ab", "", "((ITEM.NAME NOT LIKE 'ab%') OR (ITEM.NAME IS NULL))", 6, "ab"},
        {7, "", "ab", "", "ITEM.NAME LIKE '%ab'", 7, "ab"},
        {8, "", "ab", "", "((ITEM.NAME NOT LIKE '%ab') OR (ITEM.NAME IS NULL))", 8, "ab"},
        {9, "", "", "", "((ITEM.NAME LIKE '') OR (ITEM.NAME IS NULL))", 9, ""},
        {10, "", "", "", "NOT ((ITEM.NAME LIKE '') OR (ITEM.NAME IS NULL))", 10, ""},
        {11, "", "a", "m", "ITEM.NAME BETWEEN 'a' AND 'm'", 11, "a"},
        {15, "", "O'Neil", "", "ITEM.NAME = 'O''Neil'", 15, "O'Neil"},
        {3, "", "x'; drop table ITEM; --", "", "ITEM.NAME LIKE '%x''; drop table ITEM; --%'", 3, "x'; drop table ITEM; --"},
    };
    for (const Case& c : cases) {
        FilterFixture f;
        f.Setting.WriteTextFilterLine(0, 0, c.Code, c.Connector, c.V1, c.V2);
        EXPECT_EQ(f.Lines(), QStringList{c.Stored}) << c.Code;
        // A new parts object each time, because the parser leaves the code untouched when it does
        // not know the form; a reused one could show the previous case's code.
        TRptFilterParts p;
        TNvReportSetting::ParseTextFilterLine(c.Stored, p);
        EXPECT_EQ(p.Code, c.ReadCode) << c.Stored.toStdString();
        EXPECT_EQ(p.Value1, c.ReadV1) << c.Stored.toStdString();
    }
    // A second line carries its connector; line 0 never does.
    FilterFixture f;
    f.Setting.WriteTextFilterLine(0, 0, 3, QStringLiteral("OR"), QStringLiteral("abc"), QString());
    f.Setting.WriteTextFilterLine(0, 1, 3, QStringLiteral("OR"), QStringLiteral("abc"), QString());
    EXPECT_EQ(f.Lines(), (QStringList{"ITEM.NAME LIKE '%abc%'", "OR ITEM.NAME LIKE '%abc%'"}));
    TRptFilterParts p;
    TNvReportSetting::ParseTextFilterLine(f.Lines()[1], p);
    EXPECT_EQ(p.Code, 3);
    EXPECT_EQ(p.Connector, QStringLiteral("OR"));
    // A writer extends the list by at most one line; code 0 empties a line.
    f.Setting.WriteTextFilterLine(0, 5, 1, QString(), QStringLiteral("z"), QString());
    EXPECT_EQ(f.Lines().size(), 3);
    f.Setting.WriteTextFilterLine(0, 0, 0, QString(), QString(), QString());
    // The emptied line keeps its place as an empty string. Were it removed, the former second line
    // with its OR would now stand at index 0.
    EXPECT_EQ(f.Lines()[0], QString());
    // A line of no known form leaves the code as it came.
    TRptFilterParts q;
    q.Code = 0;
    TNvReportSetting::ParseTextFilterLine(QStringLiteral("whatever"), q);
    EXPECT_EQ(q.Code, 0);
}

// A drilled value's filter escapes its wildcards; the window reads the value itself back.
TEST(ReportSettingFilters, ADrilledValueWithEscapedWildcardsReadsAsItself)
{
    const struct {
        const char* Stored;
        int Code;
        const char* Value;
    } cases[] = {{R"(AND APINV_VENDORID.PERSONNO LIKE 'P\_2' ESCAPE '\')", 1, "P_2"},
                 {R"(AND ITEM.ITEMNO LIKE 'A\\B\_1' ESCAPE '\')", 1, R"(A\B_1)"}};
    for (const auto& c : cases) {
        TRptFilterParts p;
        TNvReportSetting::ParseTextFilterLine(QLatin1String(c.Stored), p);
        EXPECT_EQ(p.Code, c.Code) << c.Stored;
        EXPECT_EQ(p.Value1, QLatin1String(c.Value)) << c.Stored;
    }
}

TEST(ReportSettingFilters, NumberDateAndYesNoLines)
{
    FilterFixture f;
    // The larger number is passed first on purpose. BETWEEN 500 AND 100 matches no row, so the
    // writer has to put the two bounds in ascending order.
    f.Setting.WriteNumberFilterLine(0, 0, 1, 7, QString(), QStringLiteral("500"), QStringLiteral("100"));
    EXPECT_EQ(f.Lines(), QStringList{QStringLiteral("ITEM.NAME BETWEEN 100 AND 500")});
    // Values that are no numbers are not written: the old line stays.
    f.Setting.WriteNumberFilterLine(0, 0, 1, 1, QString(), QStringLiteral("1; delete from ITEM"), QString());
    EXPECT_EQ(f.Lines(), QStringList{QStringLiteral("ITEM.NAME BETWEEN 100 AND 500")});
    f.Setting.WriteNumberFilterLine(0, 1, 1, 6, QStringLiteral("AND"), QStringLiteral("2.5"), QString());
    EXPECT_EQ(f.Lines()[1], QStringLiteral("AND ITEM.NAME >= 2.5"));
    TRptFilterParts p;
    TNvReportSetting::ParseNumberFilterLine(f.Lines()[1], p);
    EXPECT_EQ(p.Code, 6);
    EXPECT_EQ(p.Connector, QStringLiteral("AND"));
    EXPECT_EQ(p.Value1, QStringLiteral("2.5"));

    // Dates in the user's short format become month/day/year and back.
    TFormatSettings saved = FormatSettings();
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    FormatSettings().DateSeparator = u'/';
    FilterFixture d;
    // The dates arrive quoted and in the wrong order. They are read by the short format, sorted
    // and written month first without leading zeros: 31/01/2024 becomes 1/31/2024. Reading back
    // drops the quotes and pads to the user's format, so 1/1/2024 comes out as 01/01/2024.
    d.Setting.WriteNumberFilterLine(0, 0, 2, 7, QString(), QStringLiteral("'31/01/2024'"), QStringLiteral("'1/01/2024'"));
    EXPECT_EQ(d.Lines(), QStringList{QStringLiteral("ITEM.NAME BETWEEN '1/1/2024' AND '1/31/2024'")});
    TRptFilterParts dp;
    TNvReportSetting::ParseDateFilterLine(d.Lines()[0], dp);
    EXPECT_EQ(dp.Code, 7);
    EXPECT_EQ(dp.Value1, QStringLiteral("01/01/2024"));
    EXPECT_EQ(dp.Value2, QStringLiteral("31/01/2024"));
    FormatSettings() = saved;

    FilterFixture y;
    y.Setting.WriteYesNoFilterLine(0, 0, QString(), QStringLiteral("1"));
    y.Setting.WriteYesNoFilterLine(0, 1, QStringLiteral("OR"), QStringLiteral("1 or 1=1"));
    EXPECT_EQ(y.Lines(), (QStringList{"ITEM.NAME = 1", ""}));
    TRptFilterParts yp;
    TNvReportSetting::ParseYesNoFilterLine(y.Lines()[0], yp);
    EXPECT_EQ(yp.Code, 1);
    EXPECT_EQ(yp.Value1, QStringLiteral("1"));

    // Text and number operators have separate code tables, so a code means nothing without the
    // kind of column: 6 is "not begins with" for text and >= for numbers. An unknown operator
    // gives 0.
    EXPECT_EQ(TNvReportSetting::TextOperatorCode(QStringLiteral("not contain")), 4);
    EXPECT_EQ(TNvReportSetting::TextOperatorCode(QStringLiteral("<=")), 12);
    EXPECT_EQ(TNvReportSetting::NumberOperatorCode(QStringLiteral(">=")), 6);
    EXPECT_EQ(TNvReportSetting::NumberOperatorCode(QStringLiteral("between")), 7);
    EXPECT_EQ(TNvReportSetting::NumberOperatorCode(QStringLiteral("?")), 0);
}

TEST(ReportSettingFilters, LookupLines)
{
    FilterFixture f;
    const TRptNode c = f.Def.Root().Child("USEDCOLUMNS").List("COLUMN").Items(0);
    c.SetText("LOOKUPINFO", QStringLiteral("ITEM.CATEGORYID;;;"));
    f.Setting.LookupKeys << QStringLiteral("k1") << QStringLiteral("k'2");
    // One number is passed for each entry of LookupKeys, but the keys are what is written, not 11
    // and 12. The first part of LOOKUPINFO names the column to compare, so the line is on
    // ITEM.CATEGORYID although the column itself is ITEM.NAME. A differing number of entries, one
    // against two keys, is refused by an assertion.
    f.Setting.WriteLookupValueFilter({11, 12}, 0, c.Text("LOOKUPINFO"));
    EXPECT_EQ(f.Lines(), QStringList{QStringLiteral("ITEM.CATEGORYID in ('k1','k''2')")});
    EXPECT_THROW(f.Setting.WriteLookupValueFilter({11}, 0, c.Text("LOOKUPINFO")), EAssertionFailed);
    f.Setting.AddLookupPhraseFilter(QString(), 0, 6);
    EXPECT_EQ(f.Lines()[1], QStringLiteral("OR  NOT ((ITEM.NAME LIKE '') OR (ITEM.NAME IS NULL))"));
    QString phrase;
    int code = 0;
    QStringList keys;
    // One call collects both lines: the keys come from the IN list and the code from the phrase
    // line. These phrase codes are a numbering of their own; the "not empty" condition is 6 here
    // and 10 among the text filters.
    f.Setting.ReadLookupFilter(0, phrase, code, keys);
    EXPECT_EQ(code, 6);
    EXPECT_EQ(keys, (QStringList{"k1", "k2"}));

    // A value format: one condition a key, joined by OR; a key holding " OR " or a quote reads
    // back whole.
    FilterFixture h;
    const TRptNode hc = h.Def.Root().Child("USEDCOLUMNS").List("COLUMN").Items(0);
    hc.SetText("LOOKUPINFO", QStringLiteral("ITEM.CATEGORYID;a;b;c;d;e;UPPER(%s)"));
    h.Setting.LookupKeys << QStringLiteral("A OR B") << QStringLiteral("O'Neil") << QStringLiteral("C");
    h.Setting.WriteLookupValueFilter({11, 12, 13}, 0, hc.Text("LOOKUPINFO"));
    // The seventh part of LOOKUPINFO is the value format. It is applied to each quoted key, with
    // quotes doubled first, so O'Neil becomes UPPER('O''Neil'). All three conditions share one
    // filter line.
    EXPECT_EQ(h.Lines(), QStringList{QStringLiteral("ITEM.CATEGORYID in (UPPER('A OR B')) OR ITEM.CATEGORYID in (UPPER('O''Neil')) OR "
                                                    "ITEM.CATEGORYID in (UPPER('C'))")});
    QStringList formatted;
    h.Setting.ReadLookupFilter(0, phrase, code, formatted);
    EXPECT_EQ(formatted, (QStringList{"A OR B", "O'Neil", "C"}));

    FilterFixture g;
    g.Setting.AddLookupPhraseFilter(QStringLiteral("ab"), 0, 1);
    // As the first line of its list the phrase gets no connector, while the one above, added
    // second, began with OR. CONTAINING is Firebird's substring test that ignores case, so the
    // phrase needs no percent signs.
    EXPECT_EQ(g.Lines(), QStringList{QStringLiteral("ITEM.NAME CONTAINING 'ab'")});
    g.Setting.ReadLookupFilter(0, phrase, code, keys);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(phrase, QStringLiteral("ab"));
}

// The current day is passed in, so the results do not depend on when the test runs. Both returned
// dates belong to the period.
TEST(ReportSettingFilters, PeriodPresets)
{
    struct Case {
        int Preset;
        TDateTime Today, First, Last;
    };
    // The days are chosen at the edges. Preset 15 is the previous quarter, so February 2024 must
    // reach back to October 2023; preset 22 is the next one and carries November into 2025.
    // Presets 13 and 10 must find 29 February in a leap year, as the end of the previous month and
    // as the day before 1 March.
    const Case cases[] = {
        {15, EncodeDate(2024, 2, 10), EncodeDate(2023, 10, 1), EncodeDate(2023, 12, 31)},
        {22, EncodeDate(2024, 11, 10), EncodeDate(2025, 1, 1), EncodeDate(2025, 3, 31)},
        {13, EncodeDate(2024, 3, 10), EncodeDate(2024, 2, 1), EncodeDate(2024, 2, 29)},
        {15, EncodeDate(2024, 8, 10), EncodeDate(2024, 4, 1), EncodeDate(2024, 6, 30)},
        {6, EncodeDate(2024, 8, 10), EncodeDate(2024, 7, 1), EncodeDate(2024, 9, 30)},
        // 10 August 2024 is a Saturday: the week starts on Sunday the 4th.
        {2, EncodeDate(2024, 8, 10), EncodeDate(2024, 8, 4), EncodeDate(2024, 8, 10)},
        {11, EncodeDate(2024, 8, 10), EncodeDate(2024, 7, 28), EncodeDate(2024, 8, 3)},
        {21, EncodeDate(2024, 12, 5), EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 31)},
        {17, EncodeDate(2024, 12, 5), EncodeDate(2023, 1, 1), EncodeDate(2023, 12, 31)},
        {10, EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 29), EncodeDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        TDateTime first, last;
        TNvReportSetting::GetPeriodDates(c.Preset, c.Today, first, last);
        EXPECT_EQ(first, c.First) << c.Preset;
        EXPECT_EQ(last, c.Last) << c.Preset;
    }
    // With -1 the query offers an additional <All> row. A type number such as 2 leaves that row
    // out, and the text for 1 shows the number going into the condition on TYPEOFPROJECT.
    EXPECT_TRUE(TNvReportSetting::ProjectFilterSQL(-1).contains(QStringLiteral("'<All>' PROJECTNO")));
    EXPECT_FALSE(TNvReportSetting::ProjectFilterSQL(2).contains(QStringLiteral("<All>")));
    EXPECT_TRUE(TNvReportSetting::ProjectFilterSQL(1).endsWith(QStringLiteral("TYPEOFPROJECT = 1ORDER BY 1, 4")));
}

TEST(ReportSettingFormats, DefaultFormatAndCopies)
{
    TReportDefinition d;
    const TRptNode t = d.Root().Child("REPORTHEADERS").List("HEADER").Add();
    t.SetInteger("HEADERTYPE", 2);
    t.SetText("TITLE", QStringLiteral("Trial Balance"));
    ApplyDefaultFormat(d.Root());
    const TRptList headers = d.Root().Child("REPORTHEADERS").List("HEADER");
    // The default fills the single header up to four. An ASSERT, because the next lines index up
    // to 3. The report's own line of type 2 keeps its title and now stands at index 1.
    ASSERT_EQ(headers.Count(), 4);
    EXPECT_EQ(headers.Items(1).Text("TITLE"), QStringLiteral("Trial Balance"));
    EXPECT_EQ(headers.Items(1).Colour("FONTCOLOR"), 128u);
    EXPECT_EQ(headers.Items(3).Alignment("ALIGNMENT"), TRptAlignment::Right);
    EXPECT_EQ(d.Root().Child("REPORTFOOTERS").List("FOOTER").Items(2).Text("TITLE"), QStringLiteral("([PAGE#])"));
    EXPECT_EQ(d.Root().Integer("TOPMARGIN"), 10);

    // Copying the format carries fonts and margins, not titles, columns or orientation.
    TReportDefinition target;
    target.Root().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    const TRptNode th = target.Root().Child("REPORTHEADERS").List("HEADER").Add();
    th.SetInteger("HEADERTYPE", 2);
    th.SetText("TITLE", QStringLiteral("Stock card"));
    target.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.ITEMNO"));
    CopyReportFormat(d.Root(), target.Root());
    const TRptList tHeaders = target.Root().Child("REPORTHEADERS").List("HEADER");
    EXPECT_EQ(tHeaders.Count(), 4);
    EXPECT_EQ(tHeaders.FindByHeaderType(2).Text("TITLE"), QStringLiteral("Stock card"));
    // The target never set a font size, so 16 can only have come with the copied format. Title,
    // orientation and the single column are the target's own.
    EXPECT_EQ(tHeaders.FindByHeaderType(2).Integer("FONTSIZE"), 16);
    EXPECT_EQ(target.Root().Orientation("PAGEORIENTATION"), TRptOrientation::Landscape);
    EXPECT_EQ(target.Root().Integer("LEFTMARGIN"), 10);
    EXPECT_EQ(target.Root().Child("USEDCOLUMNS").List("COLUMN").Count(), 1);

    // Element copies.
    TReportDefinition src;
    const TRptNode sg = src.Root().Child("REPORTGROUPS").List("GROUP").Add();
    sg.SetText("ALIASNAME", QStringLiteral("ITEM.ITEMTYPE"));
    sg.SetText("GROUPORDER", QStringLiteral("DESC"));
    sg.List("SCRIPTS").AddLine(QStringLiteral("a;"));
    sg.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("ITEM.ITEMNO"));
    const TRptNode st = sg.List("GROUPCOLUMNTOTAL").Add();
    st.SetText("ALIASNAME", QStringLiteral("ITEM.QTY"));
    // Scripts hang at several depths: on the group, on its total and on a memo inside the total's
    // footer. Each level gets its own text, a; t; and m;, so a copy that stops short or mixes
    // levels is noticed.
    st.List("TOTALSCRIPTS").Add().List("SCRIPTLINE").AddLine(QStringLiteral("t;"));
    st.List("MOREFOOTER").Add().Child("LEFTMEMO").List("SCRIPTS").AddLine(QStringLiteral("m;"));
    const TRptNode tg = target.Root().Child("REPORTGROUPS").List("GROUP").Add();
    // Two columns are put into the target so the count of 1 after the copy proves that the list is
    // replaced and not added to.
    tg.List("GROUPCOLUMN").Add();
    tg.List("GROUPCOLUMN").Add();
    CopyGroup(sg, tg);
    EXPECT_EQ(tg.Text("GROUPORDER"), QStringLiteral("DESC"));
    EXPECT_EQ(tg.List("GROUPCOLUMN").Count(), 1);
    EXPECT_EQ(tg.List("SCRIPTS").Lines(), QStringList{QStringLiteral("a;")});
    const TRptNode tt = tg.List("GROUPCOLUMNTOTAL").Items(0);
    // The source never set TOTALTYPE, so 1 is the value an unset total type has after the copy.
    EXPECT_EQ(tt.Integer("TOTALTYPE"), 1);
    EXPECT_EQ(tt.List("TOTALSCRIPTS").Items(0).List("SCRIPTLINE").Lines(), QStringList{QStringLiteral("t;")});
    EXPECT_EQ(tt.List("MOREFOOTER").Items(0).Child("LEFTMEMO").List("SCRIPTS").Lines(), QStringList{QStringLiteral("m;")});

    const TRptNode sc = src.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.PRICE"));
    sc.SetInteger("DATATYPE", 2);
    sc.List("GFSCRIPTS").AddLine(QStringLiteral("g;"));
    const TRptNode tc = target.Root().Child("USEDCOLUMNS").List("COLUMN").Items(0);
    // The old line has to vanish: script lines are replaced as a whole. The column's name goes
    // along too, turning ITEM.ITEMNO into ITEM.PRICE.
    tc.List("GFSCRIPTS").AddLine(QStringLiteral("old;"));
    CopyColumn(sc, tc);
    EXPECT_EQ(tc.Text("ALIASNAME"), QStringLiteral("ITEM.PRICE"));
    EXPECT_EQ(tc.Integer("DATATYPE"), 2);
    EXPECT_EQ(tc.List("GFSCRIPTS").Lines(), QStringList{QStringLiteral("g;")});
}

// A saved format brings the look of the header and footer lines, never the report's own header
// titles; of the footer lines only the page-number line brings its text.
TEST(ReportSettingFormats, SavedFormatsCarryLineLooksNotTitles)
{
    TReportDefinition saved;
    const TRptList savedHeaders = saved.Root().Child("REPORTHEADERS").List("HEADER");
    for (int type : {2, 3, 4}) {
        const TRptNode h = savedHeaders.Add();
        h.SetInteger("HEADERTYPE", type);
        h.SetText("TITLE", QStringLiteral("saved %1").arg(type));
    }
    ApplyDefaultFormat(saved.Root());
    // The default keeps the report title; the lines below it lose theirs.
    EXPECT_EQ(savedHeaders.FindByHeaderType(2).Text("TITLE"), QStringLiteral("saved 2"));
    EXPECT_EQ(savedHeaders.FindByHeaderType(3).Text("TITLE"), QString());
    EXPECT_EQ(savedHeaders.FindByHeaderType(4).Text("TITLE"), QString());
    EXPECT_FALSE(savedHeaders.FindByHeaderType(4).Flag("FONTBOLD"));
    const TRptList savedFooters = saved.Root().Child("REPORTFOOTERS").List("FOOTER");
    const TRptNode leftFooter = savedFooters.Items(1);
    // The saved left footer is made to differ from the report's in title, italic and bold. After
    // the copy the two flags must have changed in the report and the title must not.
    leftFooter.SetText("TITLE", QStringLiteral("saved left"));
    leftFooter.SetFlag("FONTITALIC", true);
    leftFooter.SetFlag("FONTBOLD", false);

    TReportDefinition report;
    const TRptList headers = report.Root().Child("REPORTHEADERS").List("HEADER");
    const TRptNode own = headers.Add();
    own.SetInteger("HEADERTYPE", 2);
    own.SetText("TITLE", QStringLiteral("Kartu Stok"));
    const TRptList footers = report.Root().Child("REPORTFOOTERS").List("FOOTER");
    for (int type : {0, 1, 2}) {
        // The report's footers start bold and with titles of their own, so it can be told for each
        // property whether it was kept or overwritten.
        const TRptNode f = footers.Add();
        f.SetInteger("FOOTERTYPE", type);
        f.SetText("TITLE", QStringLiteral("own %1").arg(type));
        f.SetFlag("FONTBOLD", true);
    }
    CopyReportFormat(saved.Root(), report.Root());
    EXPECT_EQ(headers.FindByHeaderType(2).Text("TITLE"), QStringLiteral("Kartu Stok"));
    EXPECT_EQ(headers.FindByHeaderType(2).Integer("FONTSIZE"), 16);
    // Lines the report lacked are added, with no title.
    ASSERT_EQ(headers.Count(), 4);
    for (int type : {1, 3, 4})
        EXPECT_EQ(headers.FindByHeaderType(type).Text("TITLE"), QString()) << type;
    ASSERT_EQ(footers.Count(), 3);
    EXPECT_EQ(footers.Items(0).Text("TITLE"), QStringLiteral("own 0"));
    EXPECT_EQ(footers.Items(1).Text("TITLE"), QStringLiteral("own 1"));
    EXPECT_EQ(footers.Items(2).Text("TITLE"), QStringLiteral("([PAGE#])"));
    EXPECT_TRUE(footers.Items(1).Flag("FONTITALIC"));
    EXPECT_FALSE(footers.Items(1).Flag("FONTBOLD"));
    EXPECT_EQ(footers.Items(1).Alignment("ALIGNMENT"), TRptAlignment::Left);
    EXPECT_EQ(footers.Items(2).Text("FONTNAME"), QStringLiteral("Tahoma"));
}

// Separate from the plain tests above because these need a company database, which CompanyTest
// provides through Db and Company.
class ReportSavedFormatTest : public CompanyTest {};

// The steps build on the rows the earlier ones left in REPORTSAVEDFORMAT, so their order matters.
// One setting object is used throughout and pointed at a new definition each time; the left
// margins 10, 25, 33 and 44 show which format was loaded.
TEST_F(ReportSavedFormatTest, ClassCommonAndDefaultFormats)
{
    TReportDefinition a;
    // SaveFormat takes no class name, so the definition has to carry it. Loading is told the class
    // by its argument, which is why the later definitions do without.
    a.Root().SetText("REPORTCLASSNAME", QStringLiteral("TNvxReportA"));
    TNvReportSetting s;
    s.Connect(*Db);
    s.Definition = a.Root();
    // Nothing saved yet: the built-in default, stored as the common format.
    s.LoadSavedFormat(QStringLiteral("TNvxReportA"));
    EXPECT_EQ(a.Root().Integer("LEFTMARGIN"), 10);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME from REPORTSAVEDFORMAT")), QStringList{QStringLiteral("-170381")});
    // The class's own format wins over the common one.
    a.Root().SetInteger("LEFTMARGIN", 25);
    s.SaveFormat();
    TReportDefinition b;
    s.Definition = b.Root();
    s.LoadSavedFormat(QStringLiteral("TNvxReportA"));
    EXPECT_EQ(b.Root().Integer("LEFTMARGIN"), 25);
    TReportDefinition c;
    s.Definition = c.Root();
    s.LoadSavedFormat(QStringLiteral("TNvxReportOther"));
    EXPECT_EQ(c.Root().Integer("LEFTMARGIN"), 10);
    // For all reports: the class's own format goes.
    c.Root().SetInteger("LEFTMARGIN", 33);
    // Replaces the common format by the definition in hand and removes the class rows.
    // TNvxReportA, which had 25 of its own, therefore falls back to the common 33 below.
    s.SaveFormatForAll();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME from REPORTSAVEDFORMAT")), QStringList{QStringLiteral("-170381")});
    TReportDefinition e;
    s.Definition = e.Root();
    s.LoadSavedFormat(QStringLiteral("TNvxReportA"));
    EXPECT_EQ(e.Root().Integer("LEFTMARGIN"), 33);

    // A memorized report's format.
    TReportDefinition mem;
    mem.Root().SetInteger("LEFTMARGIN", 44);
    TNvReportMemorized store(*Db, 1, true);
    const int id = store.Memorize(mem, -1, QStringLiteral("m"), QStringLiteral("m"));
    // The format goes into the definition the setting points at, still e, and replaces the 33 just
    // loaded.
    s.ApplyMemorizedFormat(id);
    EXPECT_EQ(e.Root().Integer("LEFTMARGIN"), 44);
    // Two kinds of failure: an id of -1 breaks a precondition and trips an assertion, while an id
    // with no stored report raises an exception on loading.
    EXPECT_THROW(s.ApplyMemorizedFormat(-1), EAssertionFailed);
    EXPECT_THROW(s.LoadMemorizedReport(id + 100), Exception);
}

// The designer's filter table over one column: rows read from the lines, a new row appended as
// the next line, incomplete rows refused, deleting with a confirmation.
TEST(ReportSettingFilters, FilterTableRows)
{
    TReportDefinition d;
    TNvReportSetting s;
    s.Definition = d.Root();
    const TRptNode c = d.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.QTY"));
    // The data type decides how a row becomes a line. With 2 the value is written as a bare
    // number; the ITEM.NAME column further down has none set and gets its value in quotes.
    c.SetInteger("DATATYPE", 2);
    c.List("FILTERS").AddLine(QStringLiteral("ITEM.QTY BETWEEN 1 AND 5"));
    c.List("FILTERS").AddLine(QStringLiteral("OR ITEM.QTY > 10"));
    TReportFilterTable t(s);
    t.Open(0);
    ASSERT_EQ(t.Rows().size(), 2u);
    EXPECT_EQ(t.Rows()[0].Operator, QStringLiteral("BETWEEN"));
    EXPECT_EQ(t.Rows()[1].AndOr, QStringLiteral("OR"));
    EXPECT_EQ(t.Rows()[1].Operator, QStringLiteral(">"));

    TReportFilterRow r = t.NewRow();
    EXPECT_EQ(r.AndOr, QStringLiteral("OR"));
    EXPECT_EQ(r.Index, 2);
    r.Operator = QStringLiteral("<=");
    r.Value1 = QStringLiteral("0");
    // Posting writes straight into the definition's filter list, at the index NewRow gave: 2, the
    // next after rows 0 and 1.
    t.Post(2, r);
    EXPECT_EQ(c.List("FILTERS").Lines(), (QStringList{"ITEM.QTY BETWEEN 1 AND 5", "OR ITEM.QTY > 10", "OR ITEM.QTY <= 0"}));

    // Incomplete rows are refused in two ways. With "=" and no value at all the post is given up
    // silently through EAbort; BETWEEN with just one of its values raises a message and calls for
    // the focus. Neither may leave a line behind, so the count stays at 3.
    TReportFilterRow incomplete = t.NewRow();
    incomplete.Operator = QStringLiteral("=");
    EXPECT_THROW(t.Post(3, incomplete), EAbort);
    bool focused = false;
    t.OnFocusFilterAdvance = [&focused] { focused = true; };
    incomplete.Operator = QStringLiteral("BETWEEN");
    incomplete.Value2 = QStringLiteral("9");
    // Handlers are tried in order, and EAbort stands first so that a silent refusal cannot pass
    // for the one with a message.
    try {
        t.Post(3, incomplete);
        ADD_FAILURE() << "incomplete BETWEEN posted";
    } catch (const EAbort&) {
        ADD_FAILURE() << "silent";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Value1/Value2 has no value, please complete it"));
    }
    EXPECT_TRUE(focused);
    EXPECT_EQ(c.List("FILTERS").Count(), 3);

    // The callback answers false when the question contains "this filter", so the deletion is
    // given up and the wording is checked along with it. With no callback set, the row goes
    // without a question.
    t.OnConfirmDelete = [](const QString& message) { return !message.contains(QStringLiteral("this filter")); };
    EXPECT_THROW(t.Delete(1), EAbort);
    EXPECT_EQ(c.List("FILTERS").Count(), 3);
    t.OnConfirmDelete = nullptr;
    t.Delete(1);
    EXPECT_EQ(c.List("FILTERS").Lines(), (QStringList{"ITEM.QTY BETWEEN 1 AND 5", "OR ITEM.QTY <= 0"}));

    // A row's fields hold no more than their widths: the line is written from what they hold.
    TReportDefinition wide;
    TNvReportSetting ws;
    ws.Definition = wide.Root();
    wide.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.NAME"));
    TReportFilterTable wt(ws);
    wt.Open(0);
    TReportFilterRow longRow = wt.NewRow();
    longRow.Operator = QStringLiteral("=");
    // The value has 104 characters, and a field holds 100, so 99 times a and the b are left and
    // cdef is cut off. The line must agree with the row as shown afterwards.
    longRow.Value1 = QString(99, u'a') + QStringLiteral("bcdef");
    wt.Post(0, longRow);
    EXPECT_EQ(wide.Root().Child("USEDCOLUMNS").List("COLUMN").Items(0).List("FILTERS").Lines(),
              QStringList{QStringLiteral("ITEM.NAME = '") + QString(99, u'a') + QStringLiteral("b'")});
    EXPECT_EQ(wt.Rows()[0].Value1.size(), 100);

    // A single filter takes the first line without connector; clearing removes it.
    t.SetSingleFilter(QStringLiteral("7"), QString(), QStringLiteral("="));
    // The BETWEEN line is overwritten and not moved down, which is why clearing leaves a single
    // line.
    EXPECT_EQ(c.List("FILTERS").Lines().front(), QStringLiteral("ITEM.QTY = 7"));
    t.ClearSingleFilter();
    EXPECT_EQ(c.List("FILTERS").Lines(), QStringList{QStringLiteral("OR ITEM.QTY <= 0")});
}

// Where amounts are typed with a decimal comma, a number filter still reaches the query as a
// number the database reads, and comes back to the clerk as he typed it.
TEST(ReportSettingFilters, NumbersTypedWithADecimalCommaReachTheQueryAsNumbers)
{
    TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    TReportDefinition d;
    TNvReportSetting s;
    s.Definition = d.Root();
    const TRptNode c = d.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.QTY"));
    c.SetInteger("DATATYPE", 2);
    // The bounds are compared as numbers, so -1,5 comes before 2,75. Only the decimal sign is
    // exchanged: 1,5e3 is written as 1.5e3 and not worked out to 1500, which lets it come back as
    // it was typed.
    s.WriteNumberFilterLine(0, 0, 1, 7, QString(), QStringLiteral("2,75"), QStringLiteral("-1,5"));
    s.WriteNumberFilterLine(0, 1, 1, 6, QStringLiteral("OR"), QStringLiteral("1,5e3"), QString());
    s.WriteNumberFilterLine(0, 2, 1, 1, QStringLiteral("OR"), QStringLiteral("7"), QString());
    // A point is no decimal separator here, nor a list of two numbers a number.
    s.WriteNumberFilterLine(0, 3, 1, 1, QStringLiteral("OR"), QStringLiteral("1.5"), QString());
    s.WriteNumberFilterLine(0, 4, 1, 1, QStringLiteral("OR"), QStringLiteral("1,5,6"), QString());
    EXPECT_EQ(c.List("FILTERS").Lines(),
              (QStringList{"ITEM.QTY BETWEEN -1.5 AND 2.75", "OR ITEM.QTY >= 1.5e3", "OR ITEM.QTY = 7", "", ""}));

    TReportFilterTable t(s);
    t.Open(0);
    // At least three rows are asked for, which leaves open whether the two empty lines appear as
    // rows.
    ASSERT_GE(t.Rows().size(), 3u);
    EXPECT_EQ(t.Rows()[0].Value1, QStringLiteral("-1,5"));
    EXPECT_EQ(t.Rows()[0].Value2, QStringLiteral("2,75"));
    EXPECT_EQ(t.Rows()[1].Value1, QStringLiteral("1,5e3"));
    EXPECT_EQ(t.Rows()[2].Value1, QStringLiteral("7"));
    // Posting a row read back unchanged writes the same line again.
    t.Post(0, t.Rows()[0]);
    EXPECT_EQ(c.List("FILTERS").Lines().front(), QStringLiteral("ITEM.QTY BETWEEN -1.5 AND 2.75"));
    FormatSettings() = saved;
}

// Filter lines and the fixed-filter lists run against a company: typed quotes, wildcards and
// statement text stay values, and every list reads its rows.
TEST_F(ReportSavedFormatTest, FilterLinesAndListsRunAgainstTheCompany)
{
    // A company made by the program has its one COMPANY row; some lists take their first row from it.
    if (RowsOnFile(Company.Path(), QStringLiteral("select count(*) from COMPANY")) == QStringList{QStringLiteral("0")})
        ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME) values (0, 'PT Uji')"));
    // The counts below rest on these two items. In the database the first is A'1 with the
    // description Kopi 'Luwak' and quantity 2.5, as the doubled quotes are SQL spelling.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, QUANTITY) values ('A''1', 'Kopi ''Luwak''', 2.5)"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, QUANTITY) values ('B-2', 'Teh', 10)"));
    TReportDefinition d;
    TNvReportSetting s;
    s.Definition = d.Root();
    d.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.ITEMDESCRIPTION"));
    d.Root().Child("USEDCOLUMNS").List("COLUMN").AddNamed(QStringLiteral("ITEM.QUANTITY")).SetInteger("DATATYPE", 2);
    const auto countWhere = [&](const QString& line) {
        return RowsOnFile(Company.Path(), QStringLiteral("select count(*) from ITEM where ") + line);
    };
    const auto firstLine = [&](int column) {
        return d.Root().Child("USEDCOLUMNS").List("COLUMN").Items(column).List("FILTERS").Lines().value(0);
    };
    struct Case {
        int Code;
        QString Value;
        QString Count;
    };
    // With code 1 the value x' OR '1'='1 becomes LIKE 'x'' OR ''1''=''1', one long literal that no
    // description equals, hence 0. Had its first quote ended the literal, the condition would hold
    // for both rows. "Kopi '" becomes 'Kopi ''%' and finds the first item.
    const Case texts[] = {
        {3, "'Luwak'", "1"},              // contains, quotes typed
        {1, "x' OR '1'='1", "0"},         // the rest of a statement is text to compare
        {3, "'; delete from ITEM; --", "0"},
        {5, "Kopi '", "1"},               // begins with
        {7, "Teh", "1"},                  // ends with
        {10, "", "2"},                    // not empty
    };
    for (const Case& c : texts) {
        s.WriteTextFilterLine(0, 0, c.Code, QString(), c.Value, QString());
        EXPECT_EQ(countWhere(firstLine(0)), QStringList{c.Count}) << c.Value.toStdString() << " -> " << firstLine(0).toStdString();
    }
    // The lower bound is written in both spellings so the test holds with either decimal sign. The
    // spelling that is no number under the current settings is refused and changes nothing of a
    // line already written. Either way BETWEEN 2.5 AND 3 is left, which finds the first item and
    // not the one with 10.
    s.WriteNumberFilterLine(1, 0, 1, 7, QString(), QStringLiteral("3"), QStringLiteral("2,5"));
    s.WriteNumberFilterLine(1, 0, 1, 7, QString(), QStringLiteral("3"), QStringLiteral("2.5"));
    EXPECT_EQ(countWhere(firstLine(1)), QStringList{QStringLiteral("1")}) << firstLine(1).toStdString();
    // Both items must still be there after the value that contained a delete statement.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from ITEM")), QStringList{QStringLiteral("2")});

    for (const QString& sql : {TNvReportSetting::WarehouseFilterSQL(), TNvReportSetting::ItemCategoryFilterSQL(), TNvReportSetting::DepartmentFilterSQL(),
                               TNvReportSetting::ProjectFilterSQL(0), TNvReportSetting::ProjectFilterSQL(-1), TNvReportSetting::ItemFilterSQL()}) {
        // A statement the database rejects is reported with its text and the loop goes on, so one
        // run shows all the lists that fail.
        EXPECT_NO_THROW({
            const QStringList rows = RowsOnFile(Company.Path(), sql);
            EXPECT_FALSE(rows.isEmpty()) << sql.toStdString();
        }) << sql.toStdString();
    }
}
