// The report definition and the related-page document: value rules, lists and their starting
// values, writing and reading back every element kind, and refusing damaged or hostile texts.
#include "core/PreferenceData.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/DateTime.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace ReportDefinitionTypes;

namespace {

// A sample value for each kind, different from every default, varied by a counter so that two
// elements of one node hold different values.
void FillValue(const TRptNode& node, const TRptElementDef& d, int n)
{
    // Container kinds never reach this switch with work to do: FillNode handles singles, repeated
    // children and text lists itself, so the default branch does nothing.
    switch (d.Kind) {
    case TRptKind::Text:
    case TRptKind::Value:
        // The markup characters, both quote signs and the tab are there so that the round trip
        // fails if the writer leaves out any escaping. The name and the counter make a value that
        // lands in the wrong element visible.
        node.SetText(d.Name, QStringLiteral("%1 <v%2> & \"q\" 'a'\tb").arg(QLatin1String(d.Name)).arg(n));
        break;
    // With a range of 0 to 3 and n = 6 the value is 0 + 6 % 4 = 2. Without a range the sign
    // alternates, so n = 5 gives -12 and n = 6 gives 1006, and negative numbers are covered too.
    case TRptKind::Integer:
        // An element with a range (the designer's) takes a value inside it.
        node.SetInteger(d.Name, d.Min != INT_MIN || d.Max != INT_MAX ? d.Min + n % (d.Max - d.Min + 1) : n % 2 ? -n - 7 : n + 1000);
        break;
    case TRptKind::Flag:
    case TRptKind::FlagAnyCase:
        // Stores the opposite of the default, so a flag lost on the way would read back as its
        // default and show up as a difference.
        node.SetFlag(d.Name, qstrcmp(d.Default, "YES") != 0);
        break;
    case TRptKind::Date:
        // The day stays within 1 to 28, so each month and year combination is a real date: n = 13
        // gives 14 February 2013.
        node.SetDate(d.Name, EncodeDate(2000 + n % 20, 1 + n % 12, 1 + n % 28));
        break;
    case TRptKind::Colour:
        node.SetColour(d.Name, std::uint32_t(0x00123456 + n));
        break;
    case TRptKind::Alignment:
        node.SetAlignment(d.Name, n % 2 ? TRptAlignment::Right : TRptAlignment::Center);
        break;
    case TRptKind::Frame:
        // The remainder plus one runs from 1 to 15, so the frame without any side, number 0, is
        // never used as a sample.
        node.SetFrame(d.Name, TRptFrame::FromNumber(1 + n % 15));
        break;
    case TRptKind::Orientation:
        node.SetOrientation(d.Name, TRptOrientation::Landscape);
        break;
    default:
        break;
    }
}

// Fills every value of the node, every single child and two items of every repeated child.
void FillNode(const TRptNode& node, int& n)
{
    // The counter is passed by reference through the whole recursion and rises once per element
    // definition visited. Neighbouring elements and the two items of a repeated child therefore
    // get different samples. The recursion ends where the type definitions have no further
    // children.
    for (const TRptElementDef& d : *node.Type()) {
        ++n;
        if (d.Kind == TRptKind::Single) {
            FillNode(node.Child(d.Name), n);
        } else if (d.Kind == TRptKind::Repeated) {
            // Inserting at Count() appends. Insert adds a bare item without the starting values
            // that Add writes, so what the item holds afterwards comes from this function.
            for (int i = 0; i < 2; ++i)
                FillNode(node.List(d.Name).Insert(node.List(d.Name).Count()), n);
        } else if (d.Kind == TRptKind::TextList) {
            node.List(d.Name).AddLine(QStringLiteral("line %1").arg(n));
            // The empty second line checks that a list entry without text still counts as an entry
            // after writing and reading.
            node.List(d.Name).AddLine(QString());
        } else {
            FillValue(node, d, n);
        }
    }
}

// Every value of the node and its children as text, read by each element's rules.
QStringList ReadAll(const TRptNode& node, const QString& path)
{
    // Walks the type's definitions, not the elements present, so the output has a fixed order
    // wherever the elements stand in the document. Reading can add missing empty elements to the
    // node, so take the XML text first when it must show the document as it was.
    QStringList out;
    for (const TRptElementDef& d : *node.Type()) {
        const QString p = path + u'/' + QLatin1String(d.Name);
        switch (d.Kind) {
        case TRptKind::Single:
            out += ReadAll(node.Child(d.Name), p);
            break;
        case TRptKind::Repeated: {
            // The index becomes part of the path, as in "/REPORTHEADERS/HEADER[1]/TITLE=...", so a
            // mismatch in the comparison names the exact item.
            const TRptList l = node.List(d.Name);
            for (int i = 0; i < l.Count(); ++i)
                out += ReadAll(l.Items(i), p + QStringLiteral("[%1]").arg(i));
            break;
        }
        case TRptKind::TextList:
            out << p + u'=' + node.List(d.Name).Lines().join(u'|');
            break;
        case TRptKind::Text:
        case TRptKind::Value:
            out << p + u'=' + node.Text(d.Name);
            break;
        case TRptKind::Integer:
            out << p + u'=' + QString::number(node.Integer(d.Name));
            break;
        case TRptKind::Flag:
        case TRptKind::FlagAnyCase:
            out << p + u'=' + (node.Flag(d.Name) ? u'Y' : u'N');
            break;
        case TRptKind::Date:
            out << p + u'=' + RptDateToText(node.Date(d.Name));
            break;
        case TRptKind::Colour:
            // Hexadecimal digits keep the colour comparable with the sample in FillValue: n = 1
            // shows as 123457.
            out << p + u'=' + QString::number(node.Colour(d.Name), 16);
            break;
        case TRptKind::Alignment:
            out << p + u'=' + QString::number(int(node.Alignment(d.Name)));
            break;
        case TRptKind::Frame:
            out << p + u'=' + QString::number(node.Frame(d.Name).ToNumber());
            break;
        case TRptKind::Orientation:
            out << p + u'=' + QString::number(int(node.Orientation(d.Name)));
            break;
        }
    }
    return out;
}

// Loads the text into a fresh document and gives the refusal message, or "<accepted>" when nothing
// was thrown. An exception of another type is not caught here and fails the calling test.
QString RefusalOf(const QByteArray& xml)
{
    TReportDefinition d;
    try {
        d.LoadFromXml(xml);
    } catch (const EReportDefinitionError& e) {
        return e.Message();
    }
    return QStringLiteral("<accepted>");
}

} // namespace

// Every element type of both documents, filled whole, is written and read back to the same
// values, and writing what was read gives the same text again.
TEST(ReportDefinitionDocument, EveryElementKindRoundTrips)
{
    TReportDefinition def;
    int n = 0;
    // Filling comes before all reading and writing, so ToXml below already contains each element
    // and ReadAll has nothing left to add.
    FillNode(def.Root(), n);
    const QByteArray xml = def.ToXml();
    const QStringList written = ReadAll(def.Root(), QStringLiteral("KESTROVAREPORT"));

    TReportDefinition back = TReportDefinition::FromXml(xml);
    // The texts are compared before ReadAll touches the second document, since a read that had to
    // add an element would change its text.
    EXPECT_EQ(back.ToXml(), xml);
    EXPECT_EQ(ReadAll(back.Root(), QStringLiteral("KESTROVAREPORT")), written);
    // Guards against a vacuous pass: if the type definitions or the walk came out nearly empty,
    // two empty documents would compare equal above.
    EXPECT_GT(written.size(), 600);
    // Every element type is reached (each type's class name shows in the filled document).
    EXPECT_TRUE(xml.contains("<TOTALSCRIPTS>") && xml.contains("<SCRIPTLINE>line"));
    EXPECT_TRUE(xml.contains("<LEFTMEMO>") && xml.contains("<CENTERMEMO>") && xml.contains("<RIGHTMEMO>"));
    EXPECT_TRUE(xml.contains("<VERTICALOPTION>") && xml.contains("<ALIASNAMES>"));
    EXPECT_TRUE(xml.contains("<ASSIGNEDREPORTGROUPS>") && xml.contains("<ASSIGNEDSHOWCOLUMNS>") && xml.contains("<ASSIGNEDREPORTFILTERS>"));

    TRelatedPageDocument page;
    // The counter starts again, so the page's samples do not depend on how many elements the
    // report definition has.
    n = 0;
    FillNode(page.Root(), n);
    const QByteArray pageXml = page.ToXml();
    TRelatedPageDocument pageBack;
    pageBack.LoadFromXml(pageXml);
    EXPECT_EQ(pageBack.ToXml(), pageXml);
    EXPECT_EQ(ReadAll(pageBack.Root(), QStringLiteral("RELATEDPAGE")), ReadAll(page.Root(), QStringLiteral("RELATEDPAGE")));
}

// Texts that XML would otherwise change keep every character: line breaks of both kinds,
// blanks at the ends, markup characters, characters beyond Latin.
TEST(ReportDefinitionDocument, TextValuesKeepEveryCharacter)
{
    // An XML parser turns "\r\n" and a lone "\r" into "\n", so carriage returns survive only if
    // they are written as character references. "]]>" may not stand literally in character data,
    // the lone tab is lost if whitespace-only text is dropped, and the last character of the
    // fourth text needs two UTF-16 units.
    const QString texts[] = {
        QStringLiteral("  leading and trailing  "),
        QStringLiteral("a\r\nb\rc\nd"),
        QStringLiteral("<b>&amp;</b> ]]> \"'"),
        QStringLiteral("Rp 1.000,00 \u00e9\u4e2d\U0001F600"),
        QStringLiteral("\t"),
    };
    for (const QString& t : texts) {
        TReportDefinition def;
        // Each text is stored twice, as a line of a list and as a plain value, because the two are
        // written through different calls.
        def.Root().List("INITSCRIPTS").AddLine(t);
        def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetText("TITLE", t);
        const TReportDefinition back = TReportDefinition::FromXml(def.ToXml());
        EXPECT_EQ(back.Root().List("INITSCRIPTS").Lines(), QStringList{t}) << t.toStdString();
        EXPECT_EQ(back.Root().Child("REPORTHEADERS").List("HEADER").Items(0).Text("TITLE"), t) << t.toStdString();
    }
    // A character XML cannot hold is refused when it is written, and nothing is stored.
    TReportDefinition def;
    const TRptNode h = def.Root().Child("REPORTHEADERS").List("HEADER").Add();
    h.SetText("TITLE", QStringLiteral("kept"));
    // Character 0x07 lies outside the set XML 1.0 allows, and no escape can carry it. Refusing it
    // in the setter means that ToXml never has to deal with it, and the earlier value must survive
    // the failed call.
    EXPECT_THROW(h.SetText("TITLE", QStringLiteral("bell\x07")), EReportDefinitionError);
    EXPECT_EQ(h.Text("TITLE"), QStringLiteral("kept"));
}

// What an element reads as, for texts as they may stand in a file.
TEST(ReportDefinitionDocument, ValuesReadByTheirRules)
{
    // One row of the table: a fragment that is wrapped in the root element before loading, a
    // reader that turns one typed value into text, and the text expected. Giving all results as
    // text lets flags, numbers, dates and frames share one comparison.
    struct Case {
        const char* Xml; // inside KESTROVAREPORT
        std::function<QString(const TRptNode&)> Read;
        QString Expected;
    };
    // Empty and unreadable dates read as the current date, so the expected text has to be computed
    // when the test runs.
    const QString today = RptDateToText(Date());
    // The returned reader captures the two name pointers by value, so it stays usable after this
    // lambda has returned. A null child name means that the value is read from the root itself.
    auto flag = [](const char* child, const char* name) {
        return [=](const TRptNode& r) { return QString((child ? r.Child(child) : r).Flag(name) ? "Y" : "N"); };
    };
    auto integer = [](const char* child, const char* name) {
        return [=](const TRptNode& r) { return QString::number((child ? r.Child(child) : r).Integer(name)); };
    };
    auto text = [](const char* child, const char* name) {
        return [=](const TRptNode& r) { return (child ? r.Child(child) : r).Text(name); };
    };
    auto date = [](const char* name) { return [=](const TRptNode& r) { return RptDateToText(r.Date(name)); }; };
    // Frame numbers outside 0 to 15 are pulled to the nearest end: 16 reads as 15 and -1 as 0.
    auto frame = [](const TRptNode& r) { return QString::number(r.Child("COLUMHEADER").Frame("FRAMETYPE").ToNumber()); };
    // Numbers 1 and 2 stand for centre and right. A number outside the known ones, such as 3,
    // reads as 0 and is not refused.
    auto align = [](const TRptNode& r) {
        return QString::number(int(r.Child("REPORTHEADERS").List("HEADER").Items(0).Alignment("ALIGNMENT")));
    };
    // Rows with an empty fragment check the default of a missing element; the others check how
    // stored text is understood. Flags follow two rules: some accept "yes" in any case
    // (JUSTSHOWTOTAL), others need exactly "YES" (SHOWONLYHASTRANSACTION). Colours hold red in the
    // low byte, so clRed is 255 and $00800000 is 8388608. A day that does not exist, such as
    // 31/2/2024, and trailing characters after a date both fall back to today.
    const Case cases[] = {
        {"", integer(nullptr, "OPTIONPARAMDATE"), "-1"},
        {"", integer(nullptr, "DECIMALPLACES"), "2"},
        {"", integer(nullptr, "DIVIDEDVALUE"), "1"},
        {"", integer(nullptr, "MAXROWSSHOW"), "10"},
        {"", integer(nullptr, "SPLITPAGECOUNT"), "2"},
        {"", integer(nullptr, "FINANCIALSTATMENTID"), "-1"},
        {"", text(nullptr, "FORMATDATE"), "dd/mm/yy"},
        {"", text(nullptr, "FORMATPAGENUM"), "Page [PAGE#] of [TOTALPAGES#]"},
        {"", flag(nullptr, "SHOWCOLUMNSCENTERED"), "Y"},
        {"<SHOWCOLUMNSCENTERED>NO</SHOWCOLUMNSCENTERED>", flag(nullptr, "SHOWCOLUMNSCENTERED"), "N"},
        {"", flag(nullptr, "ANALYSISABILITY"), "Y"},
        {"", flag(nullptr, "SHOWLIMITEDROW"), "N"},
        {"<JUSTSHOWTOTAL>yes</JUSTSHOWTOTAL>", flag(nullptr, "JUSTSHOWTOTAL"), "Y"},
        {"<SHOWONLYHASTRANSACTION>yes</SHOWONLYHASTRANSACTION>", flag(nullptr, "SHOWONLYHASTRANSACTION"), "N"},
        {"<SHOWONLYWITHTRANS>yEs</SHOWONLYWITHTRANS>", flag(nullptr, "SHOWONLYWITHTRANS"), "Y"},
        {"<PARAMDATE1>31/2/2024</PARAMDATE1>", date("PARAMDATE1"), today},
        {"<PARAMDATE1>05/03/2024</PARAMDATE1>", date("PARAMDATE1"), "5/3/2024"},
        {"<PARAMDATE1>3/5/24x</PARAMDATE1>", date("PARAMDATE1"), today},
        {"<PARAMDATE1></PARAMDATE1>", date("PARAMDATE1"), today},
        {"<COLUMHEADER><FRAMETYPE>3</FRAMETYPE></COLUMHEADER>", frame, "3"},
        {"<COLUMHEADER><FRAMETYPE>16</FRAMETYPE></COLUMHEADER>", frame, "15"},
        {"<COLUMHEADER><FRAMETYPE>-1</FRAMETYPE></COLUMHEADER>", frame, "0"},
        {"<COLUMHEADER><FRAMETYPE>10</FRAMETYPE></COLUMHEADER>", frame, "10"},
        {"<REPORTHEADERS><HEADER><ALIGNMENT>3</ALIGNMENT></HEADER></REPORTHEADERS>", align, "0"},
        {"<REPORTHEADERS><HEADER><ALIGNMENT>1</ALIGNMENT></HEADER></REPORTHEADERS>", align, QString::number(int(TRptAlignment::Center))},
        {"<REPORTHEADERS><HEADER><ALIGNMENT>2</ALIGNMENT></HEADER></REPORTHEADERS>", align, QString::number(int(TRptAlignment::Right))},
        {"", flag("REPORTHEADERS", "RANGEDATE_VISIBLE"), "Y"},
        {"", flag("REPORTHEADERS", "VISIBLE"), "N"},
        {"", text("COLUMHEADER", "FONTNAME"), "Arial"},
        {"<REPORTHEADERS><HEADER><FONTNAME></FONTNAME></HEADER></REPORTHEADERS>",
         [](const TRptNode& r) { return r.Child("REPORTHEADERS").List("HEADER").Items(0).Text("FONTNAME"); }, "Arial"},
        {"<REPORTFOOTERS><FOOTER><FONTNAME/></FOOTER></REPORTFOOTERS>",
         [](const TRptNode& r) { return r.Child("REPORTFOOTERS").List("FOOTER").Items(0).Text("FONTNAME"); }, "Arial"},
        {"<REPORTFOOTERS><FOOTER><FOOTERTYPE/></FOOTER></REPORTFOOTERS>",
         [](const TRptNode& r) { return QString::number(r.Child("REPORTFOOTERS").List("FOOTER").Items(0).Integer("FOOTERTYPE")); }, "3"},
        {"<REPORTFOOTERS><FOOTER><FONTSTRIKEOUT>yes</FONTSTRIKEOUT><WORDWRAP>yes</WORDWRAP></FOOTER></REPORTFOOTERS>",
         [](const TRptNode& r) {
             // Both flags hold "yes", yet only WORDWRAP ignores case, hence N followed by Y.
             // Changing the kind of either element would change how existing files read.
             const TRptNode f = r.Child("REPORTFOOTERS").List("FOOTER").Items(0);
             return QString(f.Flag("FONTSTRIKEOUT") ? "Y" : "N") + (f.Flag("WORDWRAP") ? "Y" : "N");
         },
         "NY"},
        {"<REPORTGRANDTOTAL><VISIBLE>yes</VISIBLE></REPORTGRANDTOTAL>", flag("REPORTGRANDTOTAL", "VISIBLE"), "N"},
        {"<REPORTHEADERS><SHOWONEACHPAGE>Yes</SHOWONEACHPAGE></REPORTHEADERS>", flag("REPORTHEADERS", "SHOWONEACHPAGE"), "Y"},
        {"<REPORTHEADERS><SCRIPTS><SCRIPTLINE/></SCRIPTS><SCRIPTS><SCRIPTLINE>b</SCRIPTLINE></SCRIPTS></REPORTHEADERS>",
         [](const TRptNode& r) { return r.Child("REPORTHEADERS").List("SCRIPTS").Lines().join(u'|'); }, "|b"},
        {"<COLUMHEADER><SHOWONEACHPAGE>yes</SHOWONEACHPAGE></COLUMHEADER>", flag("COLUMHEADER", "SHOWONEACHPAGE"), "Y"},
        {"", text("REPORTGRANDTOTAL", "FONTNAME"), "Arial"},
        {"", text("GROUPHEADER", "FONTNAME"), ""},
        {"", integer("GROUPHEADER", "FONTSIZE"), "8"},
        {"<GROUPHEADER><FONTBOLD>yes</FONTBOLD></GROUPHEADER>", flag("GROUPHEADER", "FONTBOLD"), "N"},
        {"", text("REPORTFILTERITEM", "ITEMNO"), "<All>"},
        {"", text("REPORTFILTERWAREHOUSE", "WAREHOUSENAME"), "<All>"},
        {"", integer("REPORTFILTERWAREHOUSE", "WAREHOUSEID"), "-1"},
        {"", integer("REPORTFILTERPROJECT", "PROJECTTYPE"), "-1"},
        {"", integer("REPORTFILTERDEPARTMENT", "DEPARTMENTID"), "-1"},
        {"", integer("REPORTFILTERITEM", "LFT"), "0"},
        {"<REPORTFILTERITEM><VISIBLE>yes</VISIBLE></REPORTFILTERITEM>", flag("REPORTFILTERITEM", "VISIBLE"), "N"},
        {"", integer("ANALYSISFIELDS", "COLUMNWIDTH"), "300"},
        {"", integer("ANALYSISFIELDS", "CHARTTYPE"), "2"},
        {"", integer("ANALYSISFIELDS", "COLORSTYLE"), "1"},
        {"", flag("ANALYSISFIELDS", "SIDEBYSIDECELL"), "Y"},
        {"", flag("ANALYSISFIELDS", "SHOWPOINTVALUE"), "N"},
        {"", flag("USEDCOLUMNS", "SORTASCENDING"), "Y"},
        {"", integer("REPORTGROUPS", "DEVIDEDCOLUMN"), "2"},
        {"<REPORTGROUPS><FONTCOLOR>clRed</FONTCOLOR></REPORTGROUPS>",
         [](const TRptNode& r) { return QString::number(r.Child("REPORTGROUPS").Colour("FONTCOLOR")); }, "255"},
        {"<REPORTGROUPS><FONTCOLOR>$00800000</FONTCOLOR></REPORTGROUPS>",
         [](const TRptNode& r) { return QString::number(r.Child("REPORTGROUPS").Colour("FONTCOLOR")); }, "8388608"},
        {"<PAGEORIENTATION>1</PAGEORIENTATION>", [](const TRptNode& r) { return QString::number(int(r.Orientation("PAGEORIENTATION"))); }, "1"},
        {"<PAGEORIENTATION>2</PAGEORIENTATION>", [](const TRptNode& r) { return QString::number(int(r.Orientation("PAGEORIENTATION"))); }, "0"},
        // Column flags: the exact rule and the upper-cased one, which counts ASCII letters only.
        {"<USEDCOLUMNS><COLUMN><ORIGINALFIELD>yes</ORIGINALFIELD><VISIBLEONVIEW>yes</VISIBLEONVIEW></COLUMN></USEDCOLUMNS>",
         [](const TRptNode& r) -> QString {
             // The same lower-case text in two flags of one column, showing that the rule belongs
             // to the element and not to the column as a whole.
             const TRptNode c = r.Child("USEDCOLUMNS").List("COLUMN").Items(0);
             return QString(c.Flag("ORIGINALFIELD") ? "Y" : "N") + (c.Flag("VISIBLEONVIEW") ? "Y" : "N");
         },
         "NY"},
        {"<USEDCOLUMNS><COLUMN><VISIBLEONVIEW>ye\xC5\xBF</VISIBLEONVIEW><ENABLED>YES </ENABLED></COLUMN></USEDCOLUMNS>",
         [](const TRptNode& r) -> QString {
             // The bytes C5 BF are the UTF-8 form of the long s, whose Unicode upper case is S.
             // Full Unicode upper-casing would turn this text into "YES", while the ASCII rule
             // leaves it as it is and reads N. The blank after the second "YES" is not trimmed, so
             // that flag is N as well.
             const TRptNode c = r.Child("USEDCOLUMNS").List("COLUMN").Items(0);
             return QString(c.Flag("VISIBLEONVIEW") ? "Y" : "N") + (c.Flag("ENABLED") ? "Y" : "N");
         },
         "NN"},
        {"<USEDCOLUMNS><COLUMN/></USEDCOLUMNS>",
         [](const TRptNode& r) -> QString {
             // These are the values read from a column that stores nothing. They differ from what
             // Add writes into a new column: a missing width reads as 80, while an added column
             // starts with a stored width of 0.
             const TRptNode c = r.Child("USEDCOLUMNS").List("COLUMN").Items(0);
             return QString(c.Flag("SHOWGRANDTOTAL") ? "Y" : "N") + u' ' + QString::number(int(c.Alignment("ALIGNMENT"))) + u' '
                 + QString::number(c.Integer("WIDTH"));
         },
         "Y 0 80"},
        // Table dates: day/month/year; a year of two digits falls in the user's hundred years.
        {"<RELATEDTABLES><TABLE><TABLEPARAMDATE1>31/12/2024</TABLEPARAMDATE1></TABLE></RELATEDTABLES>",
         [](const TRptNode& r) -> QString { return RptDateToText(r.Child("RELATEDTABLES").List("TABLE").Items(0).Date("TABLEPARAMDATE1")); }, "31/12/2024"},
        {"<RELATEDTABLES><TABLE><TABLEPARAMDATE1>12/31/2024</TABLEPARAMDATE1></TABLE></RELATEDTABLES>",
         [](const TRptNode& r) -> QString { return RptDateToText(r.Child("RELATEDTABLES").List("TABLE").Items(0).Date("TABLEPARAMDATE1")); }, today},
        {"<RELATEDTABLES><TABLE><TABLEPARAMDATE2>today</TABLEPARAMDATE2></TABLE></RELATEDTABLES>",
         [](const TRptNode& r) -> QString { return RptDateToText(r.Child("RELATEDTABLES").List("TABLE").Items(0).Date("TABLEPARAMDATE2")); }, today},
        {"<RELATEDTABLES><TABLE><TABLEPARAMDATE2>5/3/24</TABLEPARAMDATE2></TABLE></RELATEDTABLES>",
         [](const TRptNode& r) -> QString { return RptDateToText(r.Child("RELATEDTABLES").List("TABLE").Items(0).Date("TABLEPARAMDATE2")); }, "5/3/2024"},
        // Frames of a column: 5 left and right, 15 and 16 all four sides, -3 none.
        {"<USEDCOLUMNS><COLUMN><FRAMETYPE>5</FRAMETYPE></COLUMN></USEDCOLUMNS>",
         [](const TRptNode& r) -> QString {
             // Frame numbers add up one bit per side. 5 is left and right, and 9 is left and
             // bottom in the writing test, so left is 1, right 4 and bottom 8, which leaves 2 for
             // top.
             const TRptFrame f = r.Child("USEDCOLUMNS").List("COLUMN").Items(0).Frame("FRAMETYPE");
             return QString::number(f.ToNumber()) + (f.Left && f.Right && !f.Top && !f.Bottom ? "LR" : "");
         },
         "5LR"},
        {"<USEDCOLUMNS><COLUMN><FRAMETYPE>-3</FRAMETYPE></COLUMN></USEDCOLUMNS>",
         [](const TRptNode& r) -> QString { return QString::number(r.Child("USEDCOLUMNS").List("COLUMN").Items(0).Frame("FRAMETYPE").ToNumber()); }, "0"},
        {"<ANALYSISFIELDS><VERTICALOPTION/></ANALYSISFIELDS>", flag("ANALYSISFIELDS", "SHOWPOINTVALUE"), "N"},
        {"", integer("REPORTFILTERPROJECT", "PROJECTID"), "-1"},
        {"", text("REPORTFILTERDEPARTMENT", "DEPARTMENTNAME"), "<All>"},
        {"", integer("REPORTFILTERDEPARTMENT", "DEPARTMENTTYPE"), "-1"},
        {"", text("REPORTFILTERITEM", "ITEMCATEGORY"), "<All>"},
        {"", integer("REPORTFILTERITEM", "RGT"), "0"},
    };
    for (const Case& c : cases) {
        // Each row gets its own document, so elements that one reader adds by reading cannot
        // influence the next row.
        const TReportDefinition d = TReportDefinition::FromXml(QByteArray("<KESTROVAREPORT>") + c.Xml + "</KESTROVAREPORT>");
        EXPECT_EQ(c.Read(d.Root()), c.Expected) << c.Xml;
    }
}

// An empty aging range and aging basis read the company's preferences as they stand at the time
// of reading; a written value stays.
TEST(ReportDefinitionDocument, EmptyAgingSettingsFollowTheCompanyPreferences)
{
    // The preferences are global to the process. The destructor frees them on each way out of the
    // test, a thrown exception included, so later tests do not see the values set here.
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    TReportDefinition d;
    const TRptNode r = d.Root();
    // Starts from a state without preference data, whatever ran before. The range then falls back
    // to the fixed 30.
    FreePreferenceData();
    EXPECT_EQ(r.Integer("AGINGRANGE"), 30);
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->AgingRange = 45;
    GetPreferenceData()->AgingFromDue = true;
    // The earlier read of AGINGRANGE left at most an empty element behind and not the 30 it
    // returned. Were the fallback stored, this read would still give 30 and not 45.
    EXPECT_EQ(r.Integer("AGINGRANGE"), 45);
    EXPECT_EQ(r.Integer("AGINGTYPE"), 0);
    GetPreferenceData()->AgingFromDue = false;
    // A range of 0 counts as not set, so the fixed 30 is used again and not the 0.
    GetPreferenceData()->AgingRange = 0;
    EXPECT_EQ(r.Integer("AGINGTYPE"), 1);
    EXPECT_EQ(r.Integer("AGINGRANGE"), 30);
    // At this point the preferences would give 1 and 30, so the 0 and 7 read below can only come
    // from the document.
    r.SetInteger("AGINGTYPE", 0);
    r.SetInteger("AGINGRANGE", 7);
    EXPECT_EQ(r.Integer("AGINGTYPE"), 0);
    EXPECT_EQ(r.Integer("AGINGRANGE"), 7);
}

// Checks the stored text itself. RawText shows what the setter wrote, whereas the typed readers
// could hide a wrong form behind a default or a lenient rule.
TEST(ReportDefinitionDocument, WritingStoresTheDocumentForms)
{
    TReportDefinition d;
    const TRptNode r = d.Root();
    r.SetDate("PARAMDATE1", EncodeDate(2024, 3, 5));
    // Day and month are written without leading zeros, and the year with four digits.
    EXPECT_EQ(r.RawText("PARAMDATE1"), QStringLiteral("5/3/2024"));
    const TRptNode h = r.Child("REPORTHEADERS").List("HEADER").Add();
    h.SetAlignment("ALIGNMENT", TRptAlignment::Center);
    EXPECT_EQ(h.RawText("ALIGNMENT"), QStringLiteral("1"));
    h.SetAlignment("ALIGNMENT", TRptAlignment::Right);
    EXPECT_EQ(h.RawText("ALIGNMENT"), QStringLiteral("2"));
    TRptFrame leftBottom;
    // Left is 1 and bottom is 8, so the stored sum is 9.
    leftBottom.Left = leftBottom.Bottom = true;
    r.Child("COLUMHEADER").SetFrame("FRAMETYPE", leftBottom);
    EXPECT_EQ(r.Child("COLUMHEADER").RawText("FRAMETYPE"), QStringLiteral("9"));
    r.Child("COLUMHEADER").SetColour("FONTCOLOR", 0);
    // Black is stored under its name, while a colour without one, as in the next case, is stored
    // as a dollar sign and eight hexadecimal digits. Both forms are accepted when reading.
    EXPECT_EQ(r.Child("COLUMHEADER").RawText("FONTCOLOR"), QStringLiteral("clBlack"));
    r.Child("COLUMHEADER").SetColour("FONTCOLOR", 0x123456);
    EXPECT_EQ(r.Child("COLUMHEADER").RawText("FONTCOLOR"), QStringLiteral("$00123456"));
    const TRptNode v = r.List("REPORTVARIABLE").AddNamed(QStringLiteral("Rate"));
    // SetValue picks the text form by the type of the variant: a number gets a decimal point, and
    // a date takes the same day/month/year form that SetDate uses.
    v.SetValue("VARIABLEVALUE", 12.5);
    EXPECT_EQ(v.Text("VARIABLEVALUE"), QStringLiteral("12.5"));
    v.SetValue("VARIABLEVALUE", QVariant::fromValue(EncodeDate(2024, 12, 31)));
    EXPECT_EQ(v.Text("VARIABLEVALUE"), QStringLiteral("31/12/2024"));
    const TRptNode t = r.Child("RELATEDTABLES").List("TABLE").Add();
    t.SetText("ALIASTABLENAME", QStringLiteral("I"));
    // Writing the table name also overwrites the alias, so "I" is replaced by "ITEM". Code that
    // wants its own alias must set the table name first and the alias afterwards; writing the
    // alias leaves the table name alone.
    t.SetText("TABLENAME", QStringLiteral("ITEM"));
    EXPECT_EQ(t.Text("ALIASTABLENAME"), QStringLiteral("ITEM"));
    t.SetText("ALIASTABLENAME", QStringLiteral("I2"));
    EXPECT_EQ(t.Text("TABLENAME"), QStringLiteral("ITEM"));
}

// Integers that must have been written, and texts that are no number or colour, fail when read;
// reading a missing element adds it, empty.
TEST(ReportDefinitionDocument, ReadingFailuresAndCreatedElements)
{
    TReportDefinition d;
    const TRptNode r = d.Root();
    // These elements have no default number, so an empty one is an error when read and not a
    // silent 0.
    for (const char* name : {"LEFTMARGIN", "TOPMARGIN", "RIGHTMARGIN", "BOTTOMMARGIN", "PAPERSIZE"})
        EXPECT_THROW(r.Integer(name), EConvertError) << name;
    // Insert gives a bare item. Add would have stored a header type of 0, and the two reads below
    // would not fail.
    const TRptNode h = r.Child("REPORTHEADERS").List("HEADER").Insert(0);
    EXPECT_THROW(h.Integer("HEADERTYPE"), EConvertError);
    // The search reads the type of the items it passes, so one header without a type makes the
    // whole search throw instead of being skipped.
    EXPECT_THROW(r.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2), EConvertError);
    const TRptNode f = r.Child("REPORTFOOTERS").List("FOOTER").Add();
    // Unlike the header type, an empty footer type has a default, which is 3.
    EXPECT_EQ(f.Integer("FOOTERTYPE"), 3);
    // Has only looks and does not create the element, unlike the typed readers.
    EXPECT_FALSE(r.Child("USEDCOLUMNS").Has("FONTSIZE"));
    const TRptNode col = r.Child("USEDCOLUMNS").List("COLUMN").Insert(0);
    // This read both returns the default and adds the empty element that the next checks, and the
    // lookup by element name further down, rely on.
    EXPECT_EQ(col.Integer("FONTSIZE"), 8);
    EXPECT_TRUE(col.Has("FONTSIZE"));
    // The added element stays empty: the default 8 is returned but not stored.
    EXPECT_TRUE(d.ToXml().contains("<FONTSIZE/>"));
    EXPECT_EQ(col.Integer("WIDTH"), 80);

    // Set in memory (not through a file, which would be refused whole).
    QDomElement e = col.Element().firstChildElement(QStringLiteral("FONTSIZE"));
    // Appending the text node directly goes around the setters and the checks made on loading,
    // which would both keep "ten" out of an integer element.
    e.appendChild(d.Document().createTextNode(QStringLiteral("ten")));
    EXPECT_THROW(col.Integer("FONTSIZE"), EConvertError);
    // A value element that is not of the node's type is a programming fault.
    EXPECT_THROW(r.Integer("NOSUCHELEMENT"), EAssertionFailed);
    // The element exists but is an integer, so reading it as text is refused as well. A reader
    // must match the kind in the type definition.
    EXPECT_THROW(r.Text("LEFTMARGIN"), EAssertionFailed);
}

// Add fills a new item from settings of the surrounding nodes at the moment of the call. The
// parent's values therefore have to be set before Add, and the same item type can start
// differently depending on which list it is added to.
TEST(ReportDefinitionDocument, ListsGiveNewItemsTheirStartingValues)
{
    TReportDefinition d;
    const TRptNode r = d.Root();
    const TRptNode groups = r.Child("REPORTGROUPS");
    groups.SetFlag("VISIBLE", true);
    groups.SetInteger("FONTSIZE", 10);
    groups.SetText("FOOTERFONTNAME", QStringLiteral("Tahoma"));
    groups.SetInteger("FOOTERFONTSIZE", 11);
    const TRptNode g = groups.List("GROUP").Add();
    EXPECT_TRUE(g.Flag("SHOWGROUPHEADER"));
    EXPECT_TRUE(g.Flag("SHOWGROUPFOOTER"));
    EXPECT_EQ(g.Integer("FONTSIZE"), 10);
    // The raw text is checked because an empty flag could also read as false. Add really stores
    // "NO" here.
    EXPECT_EQ(g.RawText("FOOTERUNDERLINE"), QStringLiteral("NO"));

    // Groups in this list lie outside REPORTGROUPS and start without any child element, although
    // they are groups too.
    const TRptNode assigned = r.List("ASSIGNEDREPORTGROUPS").Add();
    EXPECT_FALSE(assigned.Element().hasChildNodes());

    // A total takes the footer font set on REPORTGROUPS (Tahoma, 11) and not the group's own size
    // of 10. Frame 2 is the top side alone.
    const TRptNode total = g.List("GROUPCOLUMNTOTAL").Add();
    EXPECT_EQ(total.RawText("FRAMETYPE"), QStringLiteral("2"));
    EXPECT_EQ(total.Integer("TOTALTYPE"), 1);
    EXPECT_EQ(total.Integer("TOTALSTYLE"), 1);
    EXPECT_EQ(total.Text("FONTNAME"), QStringLiteral("Tahoma"));
    EXPECT_EQ(total.Integer("FONTSIZE"), 11);
    // The footer font carries on one level deeper, to the additional footers of a total.
    const TRptNode more = total.List("MOREFOOTER").Add();
    EXPECT_EQ(more.Text("FONTNAME"), QStringLiteral("Tahoma"));
    EXPECT_EQ(more.Integer("FONTSIZE"), 11);
    // A total under a group outside the grouping gets nothing.
    const TRptNode outsideTotal = assigned.List("GROUPCOLUMNTOTAL").Add();
    EXPECT_THROW(outsideTotal.Integer("TOTALTYPE"), EConvertError);

    // Columns of a group follow the group's font size, 10, where totals follow the footer's, 11.
    const TRptNode gc = g.List("GROUPCOLUMN").Add();
    EXPECT_EQ(gc.Integer("FONTSIZE"), 10);

    const TRptNode h = r.Child("REPORTHEADERS").List("HEADER").Add();
    // Centre and type 0 come from Add. A header created by Insert has no type at all and fails
    // when its type is read.
    EXPECT_EQ(h.Alignment("ALIGNMENT"), TRptAlignment::Center);
    EXPECT_EQ(h.Integer("HEADERTYPE"), 0);

    const TRptNode used = r.Child("USEDCOLUMNS");
    used.SetText("FONTNAME", QStringLiteral("Tahoma"));
    used.SetInteger("FONTSIZE", 10);
    const TRptNode c = used.List("COLUMN").Add();
    EXPECT_EQ(c.Text("FONTNAME"), QStringLiteral("Tahoma"));
    EXPECT_EQ(c.Integer("FONTSIZE"), 10);
    // Add stores this 0. Were the element merely left empty, the width would read as 80.
    EXPECT_EQ(c.Integer("WIDTH"), 0);
    EXPECT_EQ(c.Integer("SCALEWIDTH"), 1);
    EXPECT_EQ(c.Integer("PARENTCOLUMNINDEX"), -1);
    EXPECT_TRUE(c.Flag("ORIGINALFIELD"));
    // Columns made by plain Add start hidden and not required. AddNamed, further down, switches on
    // visibility.
    EXPECT_FALSE(c.Flag("COLUMNISREQUIRED"));
    EXPECT_FALSE(c.Flag("VISIBLEONVIEW"));
    // An empty font name of the used columns is read as its default and written into the column.
    TReportDefinition plain;
    const TRptNode plainColumn = plain.Root().Child("USEDCOLUMNS").List("COLUMN").Add();
    // RawText shows that the font really is stored in the column, so the column no longer depends
    // on what USEDCOLUMNS holds later.
    EXPECT_EQ(plainColumn.RawText("FONTNAME"), QStringLiteral("Arial"));
    EXPECT_EQ(plainColumn.RawText("FONTSIZE"), QStringLiteral("8"));
    const TRptNode shown = r.List("ASSIGNEDSHOWCOLUMNS").Add();
    // This check has to come before the read below, because reading the font name would add the
    // element. The Arial and 8 are defaults and not the Tahoma and 10 set on USEDCOLUMNS, so the
    // two lists are not linked.
    EXPECT_FALSE(shown.Has("FONTNAME"));
    EXPECT_EQ(shown.Text("FONTNAME"), QStringLiteral("Arial"));
    EXPECT_EQ(shown.Integer("FONTSIZE"), 8);
    const TRptNode body = r.Child("BODYCOLUMNS").List("COLUMN").Add();
    // Body columns get their own set of values: the parent index reads as -1, but the element for
    // the original field is not created.
    EXPECT_EQ(body.Integer("PARENTCOLUMNINDEX"), -1);
    EXPECT_FALSE(body.Has("ORIGINALFIELD"));

    // AddNamed writes the name into the element that identifies the item, here ALIASNAME, and
    // turns on flags that plain Add leaves off. The width still starts at 0.
    const TRptNode named = used.List("COLUMN").AddNamed(QStringLiteral("ITEMNO"));
    EXPECT_EQ(named.Text("ALIASNAME"), QStringLiteral("ITEMNO"));
    EXPECT_TRUE(named.Flag("VISIBLEONVIEW"));
    EXPECT_TRUE(named.Flag("SHOWGRANDTOTAL"));
    EXPECT_TRUE(named.Flag("VISIBLEONMODIFY"));
    EXPECT_EQ(named.Integer("WIDTH"), 0);
    // Two node handles compare equal when they refer to the same element, so this proves that the
    // search found the item itself and not one that looks alike.
    EXPECT_EQ(used.List("COLUMN").FindByAliasName(QStringLiteral("ITEMNO")), named);
    // The name has to match in case too, and a search without a result gives a null node instead
    // of throwing.
    EXPECT_TRUE(used.List("COLUMN").FindByAliasName(QStringLiteral("itemno")).IsNull());
    // Last on an empty list gives a null node, whereas Items with an index out of range throws.
    EXPECT_TRUE(r.List("REPORTVARIABLE").Last().IsNull());
}

// Items of a list stand among the other children of their parent and are counted by element name
// alone. The indexes used here are positions within the list, not among all children.
TEST(ReportDefinitionDocument, ListOperations)
{
    TReportDefinition d;
    const TRptList scripts = d.Root().List("INITSCRIPTS");
    scripts.AddLine(QStringLiteral("b"));
    scripts.AddLine(QStringLiteral("d"));
    // Starting from b, d, inserting at 0 gives a, b, d, and inserting at 2 then puts c before d.
    // The final order shows that Insert counts positions after earlier insertions.
    scripts.Insert(0).SetText("SCRIPTLINE", QStringLiteral("a"));
    scripts.Insert(2).SetText("SCRIPTLINE", QStringLiteral("c"));
    // Items of another name between them do not count.
    d.Root().SetInteger("REPORTTYPE", 0);
    scripts.AddLine(QStringLiteral("e"));
    EXPECT_EQ(scripts.Lines(), (QStringList{"a", "b", "c", "d", "e"}));
    // Remove returns the index the item had. With b gone the list is a, c, d, e, so the Delete(0)
    // that follows takes a.
    EXPECT_EQ(scripts.Remove(scripts.Items(1)), 1);
    scripts.Delete(0);
    EXPECT_EQ(scripts.Lines(), (QStringList{"c", "d", "e"}));
    EXPECT_THROW(scripts.Items(3), EReportListError);
    EXPECT_THROW(scripts.Items(-1), EReportListError);
    EXPECT_THROW(scripts.Delete(7), EReportListError);
    // With three items left, an insert at 3 would append, but 5 would leave a gap and is refused.
    EXPECT_THROW(scripts.Insert(5), EReportListError);
    TReportDefinition other;
    // An item that does not belong to this list gives -1 and no exception, so the result tells
    // whether anything was removed.
    EXPECT_EQ(scripts.Remove(other.Root().List("INITSCRIPTS").Add()), -1);
    scripts.Clear();
    EXPECT_EQ(scripts.Count(), 0);
    // Clear takes out the list's own items and leaves the other children of the root standing.
    EXPECT_EQ(d.Root().Integer("REPORTTYPE"), 0);

    const TRptNode total = d.Root().Child("REPORTGROUPS").List("GROUP").Add().List("GROUPCOLUMNTOTAL").Add();
    const TRptNode ts = total.List("TOTALSCRIPTS").Add();
    // Here the SCRIPTLINE elements themselves are the lines. In INITSCRIPTS each line sits in an
    // element of its own that wraps a SCRIPTLINE; Lines and AddLine work on both shapes.
    const TRptList lines = ts.List("SCRIPTLINE");
    lines.AddLine(QStringLiteral("one"));
    lines.AddLine(QStringLiteral("three"));
    lines.InsertLine(1, QStringLiteral("two"));
    EXPECT_EQ(lines.Line(1), QStringLiteral("two"));
    EXPECT_EQ(lines.Lines(), (QStringList{"one", "two", "three"}));

    // The new table's alias starts as its table name, in line with what writing the table name
    // does.
    const TRptNode t = d.Root().Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GET_REPORTCUSTOMFIELD"));
    EXPECT_EQ(t.Text("ALIASTABLENAME"), QStringLiteral("GET_REPORTCUSTOMFIELD"));
    d.Root().List("SPLITDEPTLIST").AddDeptName(QStringLiteral("1#Job#0"));
    d.Root().List("ASSIGNEDREPORTFILTERS").AddFilterLine(QStringLiteral("ITEM.ITEMNO#=#'A'"));
    EXPECT_EQ(d.Root().List("ASSIGNEDREPORTFILTERS").Items(0).Text("FILTERLINE"), QStringLiteral("ITEM.ITEMNO#=#'A'"));
    const TRptList cols = d.Root().List("ASSIGNEDSHOWCOLUMNS");
    // Like AddNamed on used columns, AddColumn also makes the column visible, so callers need not
    // set that flag themselves.
    cols.AddColumn(QStringLiteral("ITEM.ITEMNO"));
    EXPECT_TRUE(cols.FindColumn(QStringLiteral("ITEM.ITEMNO")).Flag("VISIBLEONVIEW"));
    EXPECT_EQ(d.Root().List("REPORTVARIABLE").AddVariable(QStringLiteral("Rate")).Text("VARIABLENAME"), QStringLiteral("Rate"));
    EXPECT_EQ(d.Root().List("SPLITDEPTLIST").Items(0).Text("DEPTNAME"), QStringLiteral("1#Job#0"));
}

// A file's long lists are read in the time their items take: every line of a script list, of a
// list of single lines, and a column found by its name at the end of many.
TEST(ReportDefinitionDocument, LongListsReadInTheTimeTheirItemsTake)
{
    // Walking from the start for each index would take about 60000 * 60000 / 2 = 1.8 billion steps
    // per list, while a single pass takes 60000. The count is what makes the difference
    // noticeable, so lowering it weakens the test.
    constexpr int Count = 60000;
    QByteArray scripts, lines, columns;
    // Builds three shapes: wrapped script lines, bare lines and columns with an alias. The texts
    // are assembled directly, so the time for adding items one by one is not part of the test.
    for (int i = 0; i < Count; ++i) {
        const QByteArray n = QByteArray::number(i);
        scripts += "<INITSCRIPTS><SCRIPTLINE>" + n + "</SCRIPTLINE></INITSCRIPTS>";
        lines += "<SCRIPTLINE>" + n + "</SCRIPTLINE>";
        columns += "<ASSIGNEDSHOWCOLUMNS><ALIASNAME>C" + n + "</ALIASNAME></ASSIGNEDSHOWCOLUMNS>";
    }
    const TReportDefinition d = TReportDefinition::FromXml(
        "<KESTROVAREPORT>" + scripts + "<REPORTGROUPS><GROUP><GROUPCOLUMNTOTAL><TOTALSCRIPTS>" + lines +
        "</TOTALSCRIPTS></GROUPCOLUMNTOTAL></GROUP></REPORTGROUPS>" + columns + "</KESTROVAREPORT>");
    const TRptNode total = d.Root().Child("REPORTGROUPS").List("GROUP").Items(0).List("GROUPCOLUMNTOTAL").Items(0);
    // Walking such lists anew for each item, as they were, took longer than any test may.
    const QStringList scriptLines = d.Root().List("INITSCRIPTS").Lines();
    const QStringList singleLines = total.List("TOTALSCRIPTS").Items(0).List("SCRIPTLINE").Lines();
    // C59999 is the alias of the last column, so the search has to pass all the others first.
    const TRptNode last = d.Root().List("ASSIGNEDSHOWCOLUMNS").FindColumn(QStringLiteral("C%1").arg(Count - 1));
    // The sizes are asserted before last() is called, since last() on an empty list is not
    // allowed.
    ASSERT_EQ(scriptLines.size(), Count);
    ASSERT_EQ(singleLines.size(), Count);
    EXPECT_EQ(scriptLines.last(), QString::number(Count - 1));
    EXPECT_EQ(singleLines.last(), QString::number(Count - 1));
    EXPECT_FALSE(last.IsNull());
    // Clearing has to keep up with the same length, with the many columns still standing beside
    // these items.
    d.Root().List("INITSCRIPTS").Clear();
    EXPECT_EQ(d.Root().List("INITSCRIPTS").Count(), 0);
}

// Damaged and hostile texts are refused whole, with a message naming what is wrong; the
// document keeps what it held.
TEST(ReportDefinitionDocument, DamagedAndHostileTextsAreRefused)
{
    // One row: the text to load and a part of the message expected. Checking the message and not
    // just the exception shows that a text is refused for its own fault and not by chance for
    // another.
    struct Case {
        QByteArray Xml;
        QString MessagePart;
    };
    // The rows cover broken syntax, a foreign root, document types, attributes, unknown or doubled
    // elements, content in the wrong place and values of the wrong form. The document type row
    // declares an entity b of 8 times 10 characters; refusing any document type keeps such
    // expansion and references to outside files from starting. 99999999999 does not fit a 32-bit
    // integer, so it is refused like "two" and not cut off.
    const Case cases[] = {
        {"<KESTROVAREPORT><REPORTTYPE>0</REPORTTYPE>", "line"},
        {"not xml at all", "cannot be read"},
        {"<KESTROVAREPORT></KESTROVAREPORT><KESTROVAREPORT/>", "cannot be read"},
        {"<OTHERREPORT/>", "OTHERREPORT, not KESTROVAREPORT"},
        {"<!DOCTYPE KESTROVAREPORT [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<KESTROVAREPORT><REPORTCLASSNAME>&b;</REPORTCLASSNAME></KESTROVAREPORT>",
         "document type"},
        {"<!DOCTYPE KESTROVAREPORT SYSTEM \"file:///etc/passwd\"><KESTROVAREPORT/>", "document type"},
        {"<KESTROVAREPORT><REPORTCLASSNAME>&xxe;</REPORTCLASSNAME></KESTROVAREPORT>", "cannot be read"},
        {"<KESTROVAREPORT version=\"2\"/>", "attribute version"},
        {"<KESTROVAREPORT xmlns=\"urn:x\"/>", "attribute"},
        {"<KESTROVAREPORT><USEDCOLUMNS><COLUMN><WIDTH unit=\"mm\">5</WIDTH></COLUMN></USEDCOLUMNS></KESTROVAREPORT>", "WIDTH carries the attribute unit"},
        {"<KESTROVAREPORT><NOSUCH>1</NOSUCH></KESTROVAREPORT>", "NOSUCH is not an element of KESTROVAREPORT"},
        {"<KESTROVAREPORT><USEDCOLUMNS><COLUMN><SQL>drop</SQL></COLUMN></USEDCOLUMNS></KESTROVAREPORT>",
         "SQL is not an element of KESTROVAREPORT/USEDCOLUMNS/COLUMN"},
        {"<KESTROVAREPORT><LEFTMARGIN>1</LEFTMARGIN><LEFTMARGIN>2</LEFTMARGIN></KESTROVAREPORT>", "LEFTMARGIN occurs more than once"},
        {"<KESTROVAREPORT><USEDCOLUMNS/><USEDCOLUMNS/></KESTROVAREPORT>", "USEDCOLUMNS occurs more than once"},
        {"<KESTROVAREPORT><REPORTCLASSNAME>x<FOO/></REPORTCLASSNAME></KESTROVAREPORT>", "REPORTCLASSNAME holds a value"},
        {"<KESTROVAREPORT><USEDCOLUMNS>text</USEDCOLUMNS></KESTROVAREPORT>", "USEDCOLUMNS holds elements and may not hold text"},
        {"<KESTROVAREPORT><DECIMALPLACES>two</DECIMALPLACES></KESTROVAREPORT>", "DECIMALPLACES holds \"two\""},
        {"<KESTROVAREPORT><DECIMALPLACES>99999999999</DECIMALPLACES></KESTROVAREPORT>", "not a whole number"},
        {"<KESTROVAREPORT><DECIMALPLACES>1.5</DECIMALPLACES></KESTROVAREPORT>", "not a whole number"},
        {"<KESTROVAREPORT><COLUMHEADER><FRAMETYPE>$F</FRAMETYPE></COLUMHEADER></KESTROVAREPORT>", "FRAMETYPE"},
        {"<KESTROVAREPORT><COLUMHEADER><FONTCOLOR>clRainbow</FONTCOLOR></COLUMHEADER></KESTROVAREPORT>", "not a colour"},
        {"<KESTROVAREPORT><REPORTCLASSNAME>\x01</REPORTCLASSNAME></KESTROVAREPORT>", "cannot be read"},
        {"<KESTROVAREPORT><REPORTCLASSNAME>\xff\xfe</REPORTCLASSNAME></KESTROVAREPORT>", "cannot be read"},
    };
    for (const Case& c : cases) {
        TReportDefinition d;
        // Gives the document something to lose. On an empty one, a load that cleared the content
        // before failing would go unnoticed.
        d.Root().SetText("REPORTCLASSNAME", QStringLiteral("TKept"));
        const QByteArray before = d.ToXml();
        try {
            d.LoadFromXml(c.Xml);
            ADD_FAILURE() << "accepted: " << c.Xml.constData();
        } catch (const EReportDefinitionError& e) {
            EXPECT_TRUE(e.Message().contains(c.MessagePart)) << e.Message().toStdString() << " / " << c.Xml.constData();
        }
        // Equal texts after the refusal mean that loading has to check the new text completely
        // before it replaces what the document holds.
        EXPECT_EQ(d.ToXml(), before) << c.Xml.constData();
    }
    // Too large.
    QByteArray big("<KESTROVAREPORT><REPORTCLASSNAME>");
    // The filler alone already has the maximum size, so with the tags around it the text is over
    // the limit.
    big.append(QByteArray(TRptDocument::MaxXmlSize, 'x'));
    big.append("</REPORTCLASSNAME></KESTROVAREPORT>");
    EXPECT_TRUE(RefusalOf(big).contains(QStringLiteral("too large")));
    // Deep nesting of unknown elements stops at the first.
    QByteArray deep("<KESTROVAREPORT>");
    for (int i = 0; i < 100000; ++i)
        deep.append("<A>");
    // None of the tags is closed, so a check made only after parsing the whole text would complain
    // about the syntax. Getting the element's name instead shows that names are checked while
    // reading, before any depth builds up.
    EXPECT_TRUE(RefusalOf(deep).contains(QStringLiteral("A is not an element")));
    // Sound texts around the edges are accepted: empty text, comments, declaration, CDATA.
    EXPECT_EQ(RefusalOf(""), QStringLiteral("<accepted>"));
    // The line breaks and blanks between the elements do not count as text inside a container,
    // although other text there is refused. The "<" inside CDATA is ordinary text of the value.
    EXPECT_EQ(RefusalOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- c --><KESTROVAREPORT>\n <REPORTCLASSNAME><![CDATA[a<b]]></REPORTCLASSNAME>\n</KESTROVAREPORT>"),
              QStringLiteral("<accepted>"));
}

// Covers saving and loading through files, binding to a DOM document owned by the caller, and
// cloning.
TEST(ReportDefinitionDocument, FilesAndBinding)
{
    QTemporaryDir dir;
    TReportDefinition d;
    d.Root().SetText("REPORTCLASSNAME", QStringLiteral("TNvxReportX"));
    d.SaveToFile(dir.filePath(QStringLiteral("a.KRS")));
    TReportDefinition back;
    back.LoadFromFile(dir.filePath(QStringLiteral("a.KRS")));
    EXPECT_EQ(back.Root().Text("REPORTCLASSNAME"), QStringLiteral("TNvxReportX"));
    EXPECT_THROW(back.LoadFromFile(dir.filePath(QStringLiteral("missing.KRS"))), EReportDefinitionError);
    // The failed load of the missing file must leave the earlier content in place, just as refused
    // texts do.
    EXPECT_EQ(back.Root().Text("REPORTCLASSNAME"), QStringLiteral("TNvxReportX"));

    QDomDocument plain;
    // Binding to an empty DOM document creates the root element in it. Nothing is copied, so what
    // is written through the returned node lands in the caller's document.
    const TRptNode root = GetKESTROVAREPORT(plain);
    EXPECT_EQ(plain.documentElement().tagName(), QStringLiteral("KESTROVAREPORT"));
    root.SetInteger("REPORTTYPE", 1);
    // A second binding finds the existing root and does not create or reset it, so the 1 written
    // through the first node is there.
    EXPECT_EQ(GetKESTROVAREPORT(plain).Integer("REPORTTYPE"), 1);
    QDomDocument wrong;
    wrong.setContent(QStringLiteral("<RELATEDPAGE/>"));
    // A root of another name is refused and not replaced, since replacing it would destroy the
    // caller's content.
    EXPECT_THROW(GetKESTROVAREPORT(wrong), EReportDefinitionError);

    // A clone is independent.
    TReportDefinition c = d.Clone();
    // Copies of QDom handles share one tree, so a clone that merely copied the handle would change
    // the source here.
    c.Root().SetText("REPORTCLASSNAME", QStringLiteral("Other"));
    EXPECT_EQ(d.Root().Text("REPORTCLASSNAME"), QStringLiteral("TNvxReportX"));
}

// A definition file loaded by name gives its root, which keeps the document for as long as it
// (or a copy) is held; a missing, damaged or foreign file gives nothing but the refusal.
TEST(ReportDefinitionDocument, LoadingAFileByNameGivesItsRoot)
{
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary directory and returns its path. The QFile closes
    // when the lambda ends, so the text is completely on disk before the caller loads it.
    const auto write = [&dir](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(QLatin1String(name));
    };
    // Declared outside the inner block so that it is still alive once the node returned by the
    // load has gone.
    TRptNode kept;
    {
        const TRptNode root = LoadKESTROVAREPORT(write("a.xml", "<?xml version=\"1.0\"?><KESTROVAREPORT><REPORTCLASSNAME>TNvxReportA</REPORTCLASSNAME>"
                                                                 "<LEFTMARGIN>12</LEFTMARGIN><REPORTVARIABLE><VARIABLENAME>Rate</VARIABLENAME>"
                                                                 "</REPORTVARIABLE></KESTROVAREPORT>"));
        ASSERT_FALSE(root.IsNull());
        EXPECT_EQ(root.ElementName(), QStringLiteral("KESTROVAREPORT"));
        EXPECT_EQ(root.Text("REPORTCLASSNAME"), QStringLiteral("TNvxReportA"));
        EXPECT_EQ(root.Integer("LEFTMARGIN"), 12);
        // Copying the node is enough to keep the document; no separate owner has to be held.
        kept = root;
    }
    // The document outlives the call and the first node: reading, writing and adding still work.
    EXPECT_EQ(kept.List("REPORTVARIABLE").Items(0).Text("VARIABLENAME"), QStringLiteral("Rate"));
    kept.Child("REPORTHEADERS").List("HEADER").Add().SetText("TITLE", QStringLiteral("Added"));
    EXPECT_EQ(kept.Child("REPORTHEADERS").List("HEADER").Items(0).Text("TITLE"), QStringLiteral("Added"));
    EXPECT_FALSE(kept.Element().ownerDocument().isNull());
    // An empty file counts as an empty definition with a root, not as damage.
    EXPECT_TRUE(LoadKESTROVAREPORT(write("empty.xml", "")).Text("REPORTCLASSNAME").isEmpty());

    struct Case {
        const char* File;
        // A byte array and not a character pointer, because the binary row starts with a zero
        // byte. That row passes its length explicitly, as a plain string constructor would stop at
        // once.
        QByteArray Text;
        const char* MessagePart;
    };
    const Case cases[] = {
        {"truncated.xml", "<KESTROVAREPORT><REPORTCLASSNAME>TNvxReportA</REPORTCL", "cannot be read"},
        {"other.xml", "<RELATEDPAGE/>", "RELATEDPAGE, not KESTROVAREPORT"},
        {"attribute.xml", "<KESTROVAREPORT version=\"6\"/>", "attribute version"},
        {"binary.xml", QByteArray("\x00\x01\x02PK\x03\x04", 8), "cannot be read"},
    };
    for (const Case& c : cases) {
        try {
            // The returned root is dropped on purpose, as the refusal is the only thing checked.
            LoadKESTROVAREPORT(write(c.File, c.Text));
            ADD_FAILURE() << "accepted: " << c.File;
        } catch (const EReportDefinitionError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.MessagePart))) << e.Message().toStdString();
        }
    }
    EXPECT_THROW(LoadKESTROVAREPORT(dir.filePath(QStringLiteral("missing.xml"))), EReportDefinitionError);
    // An oversized file is refused before it is read.
    QFile big(write("big.xml", "<KESTROVAREPORT>"));
    // One byte past the limit is enough. The text before the padding is an unclosed root, so a
    // load that parsed first would report a syntax error and not the size.
    ASSERT_TRUE(big.resize(TRptDocument::MaxXmlSize + 1));
    try {
        LoadKESTROVAREPORT(big.fileName());
        ADD_FAILURE() << "accepted an oversized file";
    } catch (const EReportDefinitionError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("too large"))) << e.Message().toStdString();
    }
}

// The report variables of one definition replace another's whole: copies, so that the two stay
// apart afterwards; handing a list its own items keeps them.
TEST(ReportDefinitionDocument, ReportVariablesAreHandedOverWhole)
{
    TReportDefinition source;
    const TRptList from = source.Root().List("REPORTVARIABLE");
    from.AddVariable(QStringLiteral("Rate")).SetText("VARIABLEVALUE", QStringLiteral("12.5"));
    from.AddVariable(QStringLiteral("Net")).SetText("VARIABLEVALUE", QStringLiteral("0"));
    TReportDefinition target;
    // This variable must disappear: ReplaceList puts new items in place of the old ones and does
    // not append to them.
    target.Root().List("REPORTVARIABLE").AddVariable(QStringLiteral("Old"));
    target.Root().SetText("REPORTCLASSNAME", QStringLiteral("TKept"));

    target.Root().ReplaceList("REPORTVARIABLE", from);
    const TRptList to = target.Root().List("REPORTVARIABLE");
    ASSERT_EQ(to.Count(), 2);
    EXPECT_EQ(to.Items(0).Text("VARIABLENAME"), QStringLiteral("Rate"));
    EXPECT_EQ(to.Items(0).Text("VARIABLEVALUE"), QStringLiteral("12.5"));
    EXPECT_EQ(to.Items(1).Text("VARIABLENAME"), QStringLiteral("Net"));
    // Only the named list is exchanged; other values of the root stay.
    EXPECT_EQ(target.Root().Text("REPORTCLASSNAME"), QStringLiteral("TKept"));
    to.Items(0).SetText("VARIABLEVALUE", QStringLiteral("1"));
    // Changing the copy must not reach the source, which would happen if both documents shared the
    // same elements.
    EXPECT_EQ(from.Items(0).Text("VARIABLEVALUE"), QStringLiteral("12.5"));
    // What was handed over is written and read back like any other item.
    EXPECT_EQ(TReportDefinition::FromXml(target.ToXml()).Root().List("REPORTVARIABLE").Count(), 2);

    // Source and destination are the same list here. Removing the old items before copying the new
    // ones would leave nothing to copy.
    target.Root().ReplaceList("REPORTVARIABLE", to);
    // The list handle obtained before the replacement is still valid and shows the new items, so
    // callers need not fetch it again.
    EXPECT_EQ(to.Count(), 2);
    EXPECT_EQ(to.Items(1).Text("VARIABLENAME"), QStringLiteral("Net"));
    TReportDefinition none;
    // An empty source is a valid replacement and clears the list.
    target.Root().ReplaceList("REPORTVARIABLE", none.Root().List("REPORTVARIABLE"));
    EXPECT_EQ(to.Count(), 0);
    // Items of another type cannot stand in for variables.
    EXPECT_THROW(target.Root().ReplaceList("REPORTVARIABLE", source.Root().List("INITSCRIPTS")), EAssertionFailed);
}

// Drill texts are the short form of a related page, and their filter lines pack name, operator and
// value into one text separated by "#".
TEST(RelatedPageDocument, DrillTextsAndFilterLines)
{
    TRelatedPageDocument empty;
    EXPECT_EQ(empty.Root().Text("DRILLTYPE"), QStringLiteral("NODRILL"));
    const TRptNode g = empty.Root().List("GROUPS").Add();
    EXPECT_EQ(g.Text("GROUPORDER"), QStringLiteral("ASC"));
    EXPECT_FALSE(g.Flag("SHOWGROUPHEADER"));

    // The "&" in the page name is not well-formed XML, yet the text is accepted and the character
    // kept. FromDrillText therefore has to treat such signs before the strict parser sees them.
    const TRelatedPageDocument p = TRelatedPageDocument::FromDrillText(QStringLiteral(
        "<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>TNvxReportA&B</PAGENAME><RELATIONID></RELATIONID>"
        "<FILTERS><FILTERLINE>ITEM.INVENTORYGROUP##AND ((ITEM.X IN (1)))</FILTERLINE></FILTERS>"
        "<FILTERS><FILTERLINE>PARAMDATE1#=#</FILTERLINE></FILTERS>"
        "<COLUMNS><COLUMNLINE>ITEM.ITEMNO</COLUMNLINE><VISIBLEONVIEW>yes</VISIBLEONVIEW></COLUMNS></RELATEDPAGE>"));
    EXPECT_EQ(p.Root().Text("PAGENAME"), QStringLiteral("TNvxReportA&B"));
    // Two "#" in a row mean an empty operator, and everything after them is the value, brackets
    // and blanks included.
    const TRptFilterLine f = TRptFilterLine::Parse(p.Root().List("FILTERS").Items(0).Text("FILTERLINE"));
    EXPECT_EQ(f.Name, QStringLiteral("ITEM.INVENTORYGROUP"));
    EXPECT_EQ(f.Operator, QString());
    EXPECT_EQ(f.Value, QStringLiteral("AND ((ITEM.X IN (1)))"));
    EXPECT_TRUE(p.Root().List("COLUMNS").Items(0).Flag("VISIBLEONVIEW"));
    // The line is split at the first two "#" only: name A.B, operator =, and the rest as the
    // value, so the "#" inside the quotes stays part of it. ToString joins the three parts back to
    // the same text.
    const TRptFilterLine h = TRptFilterLine::Parse(QStringLiteral("A.B#=#'x#y'"));
    EXPECT_EQ(h.Value, QStringLiteral("'x#y'"));
    EXPECT_EQ(h.ToString(), QStringLiteral("A.B#=#'x#y'"));
    // The tolerance for a bare "&" does not extend to unclosed elements or, in the next check, to
    // a root of the other document type.
    EXPECT_THROW(TRelatedPageDocument::FromDrillText(QStringLiteral("<RELATEDPAGE><PAGENAME>")), EReportDefinitionError);
    EXPECT_THROW(TRelatedPageDocument::FromDrillText(QStringLiteral("<KESTROVAREPORT/>")), EReportDefinitionError);
}
