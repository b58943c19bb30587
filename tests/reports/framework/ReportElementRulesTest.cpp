// How every value of the grouping, column, table, filter, variable and analysis elements of a
// report definition reads: what an empty element gives, and which flags take "yes" in any letter
// case and which only "YES" itself. The mixture is part of the file format: definitions written
// by earlier versions and by hand are read by these rules.
#include "reports/framework/ReportDefinition.h"
#include "rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

// The node a path leads to from the root: single children by name, a repeated child by its name
// followed by "[]" (a new item without starting values).
TRptNode Walk(const TRptNode& root, const QString& path)
{
    TRptNode n = root;
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts)) {
        if (step.endsWith(QLatin1String("[]"))) {
            const QByteArray name = step.chopped(2).toLatin1();
            n = n.List(name.constData()).Insert(0);
        } else {
            const QByteArray name = step.toLatin1();
            n = n.Child(name.constData());
        }
    }
    return n;
}

// Stores a text into a value element as a file would hold it.
void SetRaw(const TRptNode& node, const char* name, const QString& text)
{
    node.RawText(name);
    QDomElement e = node.Element().firstChildElement(QLatin1String(name));
    while (e.hasChildNodes())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(text));
}

// One element and its rule, written NAME:RULE. Rules: A flag read in any case, empty NO; AY the
// same, empty YES; E flag true only for "YES", empty NO; I<n> integer, empty n; R integer that
// must be written (empty fails); T<text> text, empty the text (T alone: empty text); C colour,
// empty black; F frame, empty no lines; D date, empty today; L alignment, empty left; S single
// child element; M repeated child element.
struct TElementRules {
    const char* Path;
    const char* Rules;
};

void CheckRule(const QString& path, const TRptNode& node, const QString& rule)
{
    const QByteArray nameBytes = rule.section(u':', 0, 0).toLatin1();
    const char* name = nameBytes.constData();
    const QString r = rule.section(u':', 1);
    const std::string where = QString(path + u'/' + QLatin1String(name)).toStdString();
    ASSERT_NE(node.Type()->Find(name), nullptr) << where << ": no such element";
    if (r == u'A' || r == QLatin1String("AY") || r == u'E') {
        EXPECT_EQ(node.Flag(name), r == QLatin1String("AY")) << where << " empty";
        SetRaw(node, name, QStringLiteral("yes"));
        EXPECT_EQ(node.Flag(name), r != u'E') << where << " \"yes\"";
        SetRaw(node, name, QStringLiteral("YES"));
        EXPECT_TRUE(node.Flag(name)) << where << " \"YES\"";
        SetRaw(node, name, QStringLiteral("NO"));
        EXPECT_FALSE(node.Flag(name)) << where << " \"NO\"";
    } else if (r.startsWith(u'I')) {
        EXPECT_EQ(node.Integer(name), r.mid(1).toInt()) << where;
    } else if (r == u'R') {
        EXPECT_THROW(node.Integer(name), EConvertError) << where;
        SetRaw(node, name, QStringLiteral("2"));
        EXPECT_EQ(node.Integer(name), 2) << where;
    } else if (r.startsWith(u'T')) {
        EXPECT_EQ(node.Text(name), r.mid(1)) << where;
        SetRaw(node, name, QStringLiteral("ITEM.ITEMNO"));
        EXPECT_EQ(node.Text(name), QStringLiteral("ITEM.ITEMNO")) << where;
    } else if (r == u'C') {
        EXPECT_EQ(node.Colour(name), 0u) << where;
    } else if (r == u'F') {
        EXPECT_EQ(node.Frame(name).ToNumber(), 0) << where;
    } else if (r == u'D') {
        EXPECT_EQ(node.Date(name), Date()) << where;
    } else if (r == u'L') {
        EXPECT_EQ(node.Alignment(name), TRptAlignment::Left) << where;
    } else if (r == u'S') {
        EXPECT_EQ(node.Child(name).ElementName(), QLatin1String(name)) << where;
    } else if (r == u'M') {
        const TRptList list = node.List(name);
        EXPECT_EQ(list.Count(), 0) << where;
        list.Insert(0);
        EXPECT_EQ(list.Count(), 1) << where;
    } else {
        ADD_FAILURE() << where << ": unknown rule " << r.toStdString();
    }
}

void CheckAll(const TElementRules* begin, const TElementRules* end)
{
    for (const TElementRules* t = begin; t != end; ++t) {
        const QString path = QLatin1String(t->Path);
        for (const QString& rule : QString::fromLatin1(t->Rules).split(u' ', Qt::SkipEmptyParts)) {
            // A fresh document for every element, so that no value is read after another was set.
            TReportDefinition d;
            const TRptNode node = Walk(d.Root(), path);
            CheckRule(path, node, rule);
        }
    }
}

} // namespace

TEST(ReportElementRules, GroupsAndGroupTotals)
{
    const char* group = "FONTUNDERLINE:E FONTSTRIKEOUT:E FONTBOLD:A FONTCOLOR:C FONTNAME:TArial FONTSIZE:I8 FRAMETYPE:F FONTITALIC:E ALIASNAME:T "
                        "PAGEBREAK:A INDENTATION:A SHOWGROUPCOLUMNTITLE:A WORDWRAP:A SHOWGROUPHEADER:A SHOWGROUPFOOTER:A HEADERUNDERLINE:E "
                        "FOOTERUNDERLINE:E SCRIPTS:M FOOTERSCRIPTS:M GROUPCOLUMN:M GROUPCOLUMNTOTAL:M GROUPORDER:TASC SHOWTOTALFOOTERDESC:A";
    const char* memo = "ALIASNAME:T FRAMETYPE:F SCRIPTS:M";
    const TElementRules rules[] = {
        {"REPORTGROUPS",
         "VISIBLE:A FONTBOLD:A FONTITALIC:E FONTUNDERLINE:E FONTSTRIKEOUT:E FONTCOLOR:C FONTNAME:TArial FONTSIZE:I8 WORDWRAP:A PAGEBREAK:A "
         "FOOTERFONTBOLD:E FOOTERFONTITALIC:E FOOTERFONTUNDERLINE:E FOOTERFONTSTRIKEOUT:E FOOTERFONTCOLOR:C FOOTERFONTNAME:T FOOTERFONTSIZE:I8 "
         "FOOTERWORDWRAP:E AUTOINDENT:A FRAMETYPE:F SHOWGROUPCOLUMNTITLE:A GROUP:M SUPPRESSREPEATEDVALUES:A FIRSTCOLUMNSHOWASBLOCK:A "
         "DEVIDEDCOLUMN:I2"},
        {"REPORTGROUPS/GROUP[]", group},
        {"ASSIGNEDREPORTGROUPS[]", group},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMN[]",
         "FONTUNDERLINE:A FONTSTRIKEOUT:E FONTBOLD:A FONTCOLOR:C FONTNAME:TArial FONTSIZE:I8 FRAMETYPE:F FONTITALIC:A ALIASNAME:T"},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMNTOTAL[]",
         "ALIASNAME:T TOTALTYPE:R FONTBOLD:A FONTITALIC:E FONTUNDERLINE:A FONTSTRIKEOUT:A FONTCOLOR:C FONTNAME:TArial FONTSIZE:I8 "
         "TOTALSCRIPTS:M MOREFOOTER:M FRAMETYPE:F TOTALSTYLE:R"},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMNTOTAL[]/MOREFOOTER[]",
         "FONTBOLD:A FONTCOLOR:C FONTNAME:TArial FONTSIZE:I8 FONTITALIC:E LEFTMEMO:S CENTERMEMO:S RIGHTMEMO:S"},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMNTOTAL[]/MOREFOOTER[]/LEFTMEMO", memo},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMNTOTAL[]/MOREFOOTER[]/CENTERMEMO", memo},
        {"REPORTGROUPS/GROUP[]/GROUPCOLUMNTOTAL[]/MOREFOOTER[]/RIGHTMEMO", memo},
    };
    CheckAll(std::begin(rules), std::end(rules));
}

TEST(ReportElementRules, ColumnsFiltersAndLookups)
{
    const char* column =
        "TITLE:T ORIGINALFIELD:E ALIASNAME:T CUSTOMVALUE:T DATATYPE:I0 VISIBLEONVIEW:A VISIBLEONMODIFY:A ENABLED:A FONTBOLD:A FONTITALIC:A "
        "FONTUNDERLINE:A FONTSIZE:I8 FONTNAME:TArial FONTCOLOR:C FONTSTRIKEOUT:A WORDWRAP:A FRAMETYPE:F WIDTH:I80 SCALEWIDTH:I1 ALIGNMENT:L "
        "LOOKUPINFO:T FILTERS:M LOOKUPS:M SCRIPTS:M USERSCRIPTS:M GHSCRIPTS:M GFSCRIPTS:M JOINTABLE:T JOINPARENTTABLE:T ORDER:T "
        "PARENTCOLUMNINDEX:I0 ALIASPRIMARYFIELD:T COLUMNISREQUIRED:A TAGSTRDRILLREPORT:M ORDERFIELDANALYSISREPORT:T USERTOTALTEXT:T "
        "GRANDTOTALTEXT:T SHOWGRANDTOTAL:AY";
    const TElementRules rules[] = {
        {"USEDCOLUMNS",
         "FONTBOLD:A FONTITALIC:A FONTUNDERLINE:A FONTSIZE:I8 FONTNAME:TArial FONTCOLOR:C FRAMETYPE:F UNDERLINE:A FONTSTRIKEOUT:A "
         "WORDWRAP:A SORTALIASNAME:T SORTASCENDING:AY SCRIPTS:M COLUMN:M"},
        {"BODYCOLUMNS", "COLUMN:M"},
        {"USEDCOLUMNS/COLUMN[]", column},
        {"BODYCOLUMNS/COLUMN[]", column},
        {"ASSIGNEDSHOWCOLUMNS[]", column},
        {"USEDCOLUMNS/COLUMN[]/FILTERS[]", "FILTERLINE:T"},
        {"ASSIGNEDREPORTFILTERS[]", "FILTERLINE:T"},
        {"USEDCOLUMNS/COLUMN[]/LOOKUPS[]", "KEYFIELDLINE:T VALUEFIELDLINE:T"},
    };
    CheckAll(std::begin(rules), std::end(rules));
}

TEST(ReportElementRules, TablesFixedFiltersVariablesAndAnalysis)
{
    const char* axis = "ALIASNAMES:M TITLE:T SHOWGRANDTOTAL:A";
    const TElementRules rules[] = {
        {"RELATEDTABLES", "TABLE:M"},
        {"RELATEDTABLES/TABLE[]",
         "DEPENDONTABLE:T JOINFIELDS:T FIXEDFILTER:T FIXEDORDER:T TABLEPARAMDATE1:D TABLEPARAMDATE2:D TABLEDATAID1:T TABLEDATAID2:T"},
        {"REPORTFILTERITEM", "VISIBLE:E LFT:I0 RGT:I0 ITEMNO:T<All> ITEMCATEGORY:T<All>"},
        {"REPORTFILTERWAREHOUSE", "VISIBLE:E WAREHOUSEID:I-1 WAREHOUSENAME:T<All>"},
        {"REPORTFILTERPROJECT", "VISIBLE:E PROJECTID:I-1 PROJECTNO:T<All> PROJECTNAME:T<All> PROJECTTYPE:I-1"},
        {"REPORTFILTERDEPARTMENT", "VISIBLE:E DEPARTMENTID:I-1 DEPARTMENTNO:T<All> DEPARTMENTNAME:T<All> DEPARTMENTTYPE:I-1"},
        {"REPORTVARIABLE[]", "VARIABLENAME:T"},
        {"SPLITDEPTLIST[]", "DEPTNAME:T"},
        {"ANALYSISFIELDS",
         "CONTENTTITLE:T ANALYSISTYPE:I0 CORNERTITLE:T COLORSTYLE:I1 COLUMNWIDTH:I300 CHARTTYPE:I2 SIDEBYSIDECELL:AY SHOWPOINTVALUE:A "
         "VERTICALOPTION:S HORIZONTALOPTION:S CONTENTFIELDS:M"},
        {"ANALYSISFIELDS/VERTICALOPTION", axis},
        {"ANALYSISFIELDS/HORIZONTALOPTION", axis},
        {"ANALYSISFIELDS/CONTENTFIELDS[]", "ALIASNAME:T"},
        {"ANALYSISFIELDS/VERTICALOPTION/ALIASNAMES[]", "ALIASNAME:T"},
        {"ANALYSISFIELDS/HORIZONTALOPTION/ALIASNAMES[]", "ALIASNAME:T"},
    };
    CheckAll(std::begin(rules), std::end(rules));

    // The table name is written into the alias too; an alias written afterwards stays apart.
    TReportDefinition d;
    const TRptNode t = d.Root().Child("RELATEDTABLES").List("TABLE").Insert(0);
    EXPECT_EQ(t.Text("TABLENAME"), QString());
    EXPECT_EQ(t.Text("ALIASTABLENAME"), QString());
    t.SetText("ALIASTABLENAME", QStringLiteral("I"));
    t.SetText("TABLENAME", QStringLiteral("ITEM"));
    EXPECT_EQ(t.Text("ALIASTABLENAME"), QStringLiteral("ITEM"));
    t.SetText("ALIASTABLENAME", QStringLiteral("I"));
    EXPECT_EQ(t.Text("TABLENAME"), QStringLiteral("ITEM"));
    EXPECT_EQ(t.Text("ALIASTABLENAME"), QStringLiteral("I"));

    // A variable's value keeps the text form of whatever was written.
    const TRptNode v = d.Root().List("REPORTVARIABLE").Insert(0);
    EXPECT_EQ(v.Text("VARIABLEVALUE"), QString());
    v.SetValue("VARIABLEVALUE", 12.5);
    EXPECT_EQ(v.Text("VARIABLEVALUE"), QStringLiteral("12.5"));
    v.SetValue("VARIABLEVALUE", QStringLiteral("Gudang Utama"));
    EXPECT_EQ(v.Text("VARIABLEVALUE"), QStringLiteral("Gudang Utama"));
}
