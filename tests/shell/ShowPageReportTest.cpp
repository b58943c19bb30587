// Report requests built by forms, and memorized reports opened from MEMREPORTS, on a real
// company: what reaches the page registry, and which stored report is opened.

#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"

#include "core/DatabaseDM.h"
#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <optional>

using testsupport::ProgramCompanyTest;

namespace reportpagetest {

// What the registry held when it ran the report class.
struct TRun {
    QString Name;
    QString IDText;
    TParamData Params;
    QStringList Filters;
    std::vector<TReportDrillGroup> Groups;
    std::vector<TReportDrillColumn> Columns;
    // The registry reports this as a number: 1 unless the form calls SetPlainLayout(false), which
    // makes it 0.
    int PlainLayout = 0;
};

// Returns the group line and a descending flag for each GROUPS element of the page, in document
// order. The match on "DESC" is exact, so "ASC", lower-case text or a missing GROUPORDER all read
// as ascending.
std::vector<std::tuple<QString, bool>> GroupsOf(const TShowPage_Report& request)
{
    std::vector<std::tuple<QString, bool>> groups;
    // The search by tag name skips elements of other kinds, so this walk shows the order among
    // groups but not that they lie next to each other.
    for (QDomElement g = request.Page().firstChildElement(QStringLiteral("GROUPS")); !g.isNull();
         g = g.nextSiblingElement(QStringLiteral("GROUPS")))
        groups.emplace_back(g.firstChildElement(QStringLiteral("GROUPLINE")).text(),
                            g.firstChildElement(QStringLiteral("GROUPORDER")).text() == QLatin1String("DESC"));
    return groups;
}

TEST(ReportRequest, SortItemsBecomeGroupsInOrder)
{
    using G = std::vector<std::tuple<QString, bool>>;
    struct Case {
        QString List;
        G Groups;
    };
    // Items are split at commas, with blanks around them ignored and the direction optional: "A, B
    // DESC,C" gives A ascending, B descending, C ascending. An empty item still makes a group, so
    // an empty list yields one group with an empty line, and "A," yields A followed by an empty
    // one.
    const std::vector<Case> cases = {
        {QStringLiteral("INVOICEDATE desc"), {{QStringLiteral("INVOICEDATE"), true}}},
        {QStringLiteral("INVOICEDATE"), {{QStringLiteral("INVOICEDATE"), false}}},
        {QStringLiteral("A, B DESC,C"), {{QStringLiteral("A"), false}, {QStringLiteral("B"), true}, {QStringLiteral("C"), false}}},
        {QString(), {{QString(), false}}},
        {QStringLiteral("A,"), {{QStringLiteral("A"), false}, {QString(), false}}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh request, because groups add up within one request.
        TShowPage_Report request(QStringLiteral("TNvxSalesReport"));
        request.AddOrderByList(c.List);
        EXPECT_EQ(GroupsOf(request), c.Groups) << c.List.toStdString();
    }
    // Another word than ASC or DESC is refused; what came before it stays.
    TShowPage_Report request(QStringLiteral("TNvxSalesReport"));
    try {
        request.AddOrderByList(QStringLiteral("A, B DOWN, C"));
        ADD_FAILURE() << "a wrong sort direction was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown Order By format!"));
    }
    // Items are added as they are parsed. A is already in the page when "B DOWN" throws, and C is
    // never reached, so a caller that catches the error holds a partly extended request.
    EXPECT_EQ(GroupsOf(request), (G{{QStringLiteral("A"), false}}));
}

TEST(ReportRequest, DatesAreWrittenDayMonthYearWithSlashesWhateverTheDateSeparator)
{
    TShowPage_Report request(QStringLiteral("TNvxSalesReport"));
    // A day and a month that are both below 13 expose a swap: 5 March must come out as 05/03,
    // where month-first order would give 03/05. It also shows the zero padding.
    request.SetParamDate1(EncodeDate(2024, 3, 5));
    request.SetParamDate2(EncodeDate(2024, 12, 31));
    const QDomElement first = request.Page().firstChildElement(QStringLiteral("FILTERS"));
    // The date parameters travel as ordinary filters, with name and value joined by "#=#" in one
    // FILTERLINE, and they follow the order of the two calls.
    EXPECT_EQ(first.firstChildElement(QStringLiteral("FILTERLINE")).text(), QStringLiteral("PARAMDATE1#=#05/03/2024"));
    EXPECT_EQ(first.nextSiblingElement(QStringLiteral("FILTERS")).firstChildElement(QStringLiteral("FILTERLINE")).text(),
              QStringLiteral("PARAMDATE2#=#31/12/2024"));
    // The settings are held by reference and shared by the whole process, so the old separator has
    // to be put back for later tests. EXPECT_EQ carries on after a mismatch, where ASSERT_EQ would
    // return before the restore.
    TFormatSettings& settings = FormatSettings();
    const QChar separator = settings.DateSeparator;
    settings.DateSeparator = u'-';
    // The report reads its dates as DD/MM/YYYY.
    EXPECT_EQ(DateToDMYText(EncodeDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    settings.DateSeparator = separator;
    EXPECT_EQ(request.Page().firstChildElement(QStringLiteral("DRILLTYPE")).text(), QStringLiteral("REPORTDRILL"));
    EXPECT_EQ(request.Page().firstChildElement(QStringLiteral("PAGENAME")).text(), QStringLiteral("TNvxSalesReport"));
}

// The request is written in its order whatever order the form sets it in: the drill type, the
// page, the record, then the filters, the groups and the columns, each kind in one run.
TEST(ReportRequest, ElementsKeepTheirOrderEachKindInARun)
{
    // The calls below are mixed on purpose: columns come first and the kinds alternate. Within one
    // kind the order of the calls must survive, so INVOICEDATE stays ahead of CUSTOMERID.
    TShowPage_Report request(QStringLiteral("TNvxSalesReport"));
    request.AddColumn(QStringLiteral("ARINV.INVOICENO"), true);
    request.AddOrderBy(QStringLiteral("ARINV.INVOICEDATE desc"));
    request.AddFilter(QStringLiteral("ARINV.CUSTOMERID#=#5"));
    request.SetRelationID(QStringLiteral("17"));
    request.AddColumn(QStringLiteral("ARINV.OWING"), false);
    request.SetParamDate1(EncodeDate(2024, 3, 5));
    request.AddGroup(QStringLiteral("ARINV.CUSTOMERID"), false, true, true);
    // A second relation replaces the first instead of adding an element, so a single RELATIONID=18
    // is expected.
    request.SetRelationID(QStringLiteral("18"));
    QStringList tags;
    // Walking without a tag name visits every element, which is what proves the order across
    // kinds.
    for (QDomElement e = request.Page().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        tags << e.tagName() + QLatin1Char('=') + e.text();
    // text() joins the text of all child elements without a gap. "ARINV.INVOICEDATENONODESC" is
    // therefore the line ARINV.INVOICEDATE, then NO and NO for header and footer, then DESC;
    // "ARINV.OWINGNO" is the column ARINV.OWING with NO for its visibility.
    EXPECT_EQ(tags, (QStringList{"DRILLTYPE=REPORTDRILL", "PAGENAME=TNvxSalesReport", "RELATIONID=18",
                                 "FILTERS=ARINV.CUSTOMERID#=#5", "FILTERS=PARAMDATE1#=#05/03/2024",
                                 "GROUPS=ARINV.INVOICEDATENONODESC", "GROUPS=ARINV.CUSTOMERIDYESYESASC",
                                 "COLUMNS=ARINV.INVOICENOYES", "COLUMNS=ARINV.OWINGNO"}));
}

// Fixture that puts recorders in place of the two global hooks, so a test sees which way a request
// went: Runs grows when the report class would be run, Opened when a stored report is opened
// instead.
class ReportPageTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        // User 51 owns the memorized reports that the tests expect to be found.
        SetCurrentUserID(51);
        CreateRegisterShowPage();
        // The values are copied into a TRun at the moment of the run, because the registry is
        // reused by the next request and can be cleared.
        SetReportPageRunner([this](const QString& name, TRegisterShowPage& registry) {
            Runs.push_back({name, registry.IDText(), registry.Params(), registry.Filters(), registry.Groups(), registry.Columns(),
                            registry.PlainLayout()});
            return true;
        });
        SetMemorizedReportOpener([this](const TMemorizedReport& report) {
            // The report is recorded before the possible throw, so Opened also counts attempts
            // that fail.
            Opened.push_back(report);
            if (FailOpen)
                throw Exception(*FailOpen);
        });
    }
    void TearDown() override
    {
        // Both hooks capture this fixture, so they must be removed before it is destroyed;
        // otherwise a later call would reach a dead object.
        SetMemorizedReportOpener(nullptr);
        SetReportPageRunner(nullptr);
        FreeRegisterShowPage();
        ProgramCompanyTest::TearDown();
    }
    // Stores one row in MEMREPORTS. Quotes in the class name are doubled for the SQL literal, but
    // the report text goes in as it is and so must not contain a single quote.
    void Memorize(int id, const char* className, int owner, int type, const char* report = "<REPORT/>")
    {
        // The two-string arg() fills %2 and %3 in one pass, so a percent marker inside the class
        // name cannot be taken for the place of the report text.
        ExecCommit(QStringLiteral("insert into MEMREPORTS (REPORTID, REPORTNAME, CLASSNAME, REPORT, REPORTTYPE, OWNERUSERID) "
                                  "values (%1, 'Mine', '%2', '%3', %4, %5)")
                       .arg(id)
                       .arg(QString::fromLatin1(className).replace(QLatin1Char('\''), QStringLiteral("''")), QString::fromLatin1(report))
                       .arg(type)
                       .arg(owner));
    }

    std::vector<TRun> Runs;
    std::vector<TMemorizedReport> Opened;
    // When set, the opener throws an Exception with this text; when empty, opening succeeds.
    std::optional<QString> FailOpen;
};

TEST_F(ReportPageTest, PreviewAndPrintHandTheRequestToTheRegistry)
{
    TShowPage_Report request(QStringLiteral("TNvxJournalReport"));
    request.AddFilter(QStringLiteral("SOURCE#=#ARI"));
    request.AddOrderBy(QStringLiteral("GLACCOUNT desc"));
    request.AddColumn(QStringLiteral("DEBIT"), true);
    request.AddColumn(QStringLiteral("MEMO"), false);
    request.SetRelationID(QStringLiteral("17"));
    request.SetRelationID(QStringLiteral("18"));
    request.SetModifyBeforePreview(true);
    request.Preview();
    // Print reuses the same request, and the registry tells the two apart by Int1: 0 for a
    // preview, 1 for a print.
    request.Print();
    // ASSERT is needed here because the lines below index into Runs.
    ASSERT_EQ(Runs.size(), 2u);
    const TRun& preview = Runs[0];
    EXPECT_EQ(preview.Name, QStringLiteral("TNvxJournalReport"));
    EXPECT_EQ(preview.IDText, QStringLiteral("18"));
    EXPECT_EQ(preview.Params.Int1, 0);
    // Int2 carries SetModifyBeforePreview, and Int3 carries SetUseMemorized, which this request
    // leaves off.
    EXPECT_EQ(preview.Params.Int2, 1);
    EXPECT_EQ(preview.Params.Int3, 0);
    // Without a report filter item: all items, not shown.
    EXPECT_EQ(preview.Params.Text2, QStringLiteral("<All>"));
    EXPECT_EQ(preview.Params.Int4, 0);
    EXPECT_EQ(preview.Filters, QStringList{QStringLiteral("SOURCE#=#ARI")});
    ASSERT_EQ(preview.Groups.size(), 1u);
    EXPECT_EQ(preview.Groups[0].GroupLine, QStringLiteral("GLACCOUNT"));
    EXPECT_TRUE(preview.Groups[0].Descending);
    EXPECT_FALSE(preview.Groups[0].ShowGroupHeader);
    ASSERT_EQ(preview.Columns.size(), 2u);
    EXPECT_TRUE(preview.Columns[0].VisibleOnView);
    EXPECT_FALSE(preview.Columns[1].VisibleOnView);
    EXPECT_EQ(preview.PlainLayout, 1);
    EXPECT_EQ(Runs[1].Params.Int1, 1);
    // The registry keeps nothing of the request once its parameters are cleared.
    GetRegisterShowPage()->ClearParams();
    EXPECT_TRUE(GetRegisterShowPage()->Filters().isEmpty());
    EXPECT_TRUE(GetRegisterShowPage()->Groups().empty());
}

TEST_F(ReportPageTest, TheReportFilterItemReachesTheRegistry)
{
    TShowPage_Report request(QStringLiteral("TNvxItemReport"));
    QDomDocument& doc = request.Document();
    QDomElement item = doc.createElement(QStringLiteral("REPORTFILTERITEM"));
    // Only the first entry names std::pair; the other braces take their type from it, a pair of
    // two const char pointers.
    for (const auto& [tag, text] : {std::pair{"VISIBLE", "YES"}, {"ITEMNO", "BRG-7"}, {"LFT", "4"}, {"RGT", "9"}}) {
        QDomElement e = doc.createElement(QString::fromLatin1(tag));
        e.appendChild(doc.createTextNode(QString::fromLatin1(text)));
        item.appendChild(e);
    }
    request.Page().appendChild(item);
    request.SetPlainLayout(false);
    request.Preview();
    ASSERT_EQ(Runs.size(), 1u);
    EXPECT_EQ(Runs[0].Params.Int4, 1);
    EXPECT_EQ(Runs[0].Params.Text2, QStringLiteral("BRG-7"));
    // LFT and RGT are written as text and arrive as the numbers 4 and 9.
    EXPECT_EQ(Runs[0].Params.Int5, 4);
    EXPECT_EQ(Runs[0].Params.Int6, 9);
    EXPECT_EQ(Runs[0].PlainLayout, 0);
}

TEST_F(ReportPageTest, TheUsersOwnMemorizedReportIsOpenedInsteadWhenAskedFor)
{
    // Each decoy misses one condition of the lookup: 201 has another owner, 202 another type and
    // 204 another class name. Only 203 fits user 51, type 2 and the exact class.
    Memorize(201, "TNvxSalesReport", 52, 2);            // another user's
    Memorize(202, "TNvxSalesReport", 51, 0);            // the user's, but a generic definition
    Memorize(203, "TNvxSalesReport", 51, 2, "<MINE/>");  // the user's saved definition
    Memorize(204, "TNvxSalesReport'X", 51, 2);           // a class name with a quote
    TShowPage_Report request(QStringLiteral("TNvxSalesReport"));
    request.AddFilter(QStringLiteral("SOURCE#=#ARI"));
    request.Preview();
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Runs.size(), 1u);
    request.SetUseMemorized(true);
    request.Preview();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].ReportID, 203);
    EXPECT_EQ(Opened[0].ReportType, 2);
    EXPECT_EQ(Opened[0].ClassName, QStringLiteral("TNvxSalesReport"));
    EXPECT_EQ(Opened[0].Report, QByteArray("<MINE/>"));
    // The count is still 1 from the first preview: opening the stored report takes the place of
    // running the class.
    EXPECT_EQ(Runs.size(), 1u);
    EXPECT_EQ(FindOwnMemorizedReport(QStringLiteral("TNvxSalesReport'X"), 51), 204);
    // Another user has none of his own: the report class runs, told to look for one.
    SetCurrentUserID(53);
    request.Preview();
    ASSERT_EQ(Runs.size(), 2u);
    EXPECT_EQ(Runs[1].Params.Int3, 1);
}

TEST_F(ReportPageTest, AStoredDefinitionThatFailsIsReportedPlainlyUnlessTheRightIsMissing)
{
    Memorize(301, "No ClassName", 51, 0);
    Memorize(302, "TNvxSalesReport", 51, 2);
    Memorize(303, "TNvxSalesReport", 51, 7);
    // Gives the message of the exception, or nullopt when opening succeeds, so one comparison
    // covers both outcomes.
    const auto open = [](int id) -> std::optional<QString> {
        try {
            TShowPage_MemorizedReport(id).Open();
        } catch (const Exception& e) {
            return e.Message();
        }
        return std::nullopt;
    };
    FailOpen = QStringLiteral("Element REPORTCOLUMNS expected");
    EXPECT_EQ(open(301), QStringLiteral("Failed to load Memorized Report."));
    FailOpen = QStringLiteral("You do not have the right to view this report.");
    // The row and the exception type are the same as before and only the text differs, so it is
    // the text that decides whether the message is replaced by the general one.
    EXPECT_EQ(open(301), FailOpen);
    // The class kind passes its own errors on.
    FailOpen = QStringLiteral("Element REPORTCOLUMNS expected");
    EXPECT_EQ(open(302), FailOpen);
    // With the recorder no longer throwing, any error from here on comes from the code under test.
    FailOpen.reset();
    const size_t before = Opened.size();
    // A type that is neither 0 nor 2, here 7, is passed over silently: no error, and the opener is
    // not called.
    EXPECT_EQ(open(303), std::nullopt);
    EXPECT_EQ(Opened.size(), before);
    // An ID without a stored row raises an error instead of being ignored, and so does a negative
    // one.
    EXPECT_TRUE(open(999).has_value());
    EXPECT_TRUE(open(-1).has_value());
    // Without the report framework a stored report cannot be opened, and the user is told.
    SetMemorizedReportOpener(nullptr);
    EXPECT_TRUE(open(301).has_value());
}

// The request's flags are read as the upper-cased text "YES", its group order as "DESC" in any
// letter case, and the report filter item's VISIBLE the same way.
TEST_F(ReportPageTest, FlagsOfTheRequestReadWithoutRegardToLetterCase)
{
    TShowPage_Report request(QStringLiteral("TNvxItemReport"));
    QDomDocument& doc = request.Document();
    // The parent is passed by value, but a QDomElement is a handle to a shared node, so the child
    // lands in the caller's element.
    const auto element = [&doc](QDomElement parent, const char* tag, const char* text) {
        QDomElement e = doc.createElement(QString::fromLatin1(tag));
        e.appendChild(doc.createTextNode(QString::fromLatin1(text)));
        parent.appendChild(e);
        return e;
    };
    QDomElement group = doc.createElement(QStringLiteral("GROUPS"));
    element(group, "GROUPLINE", "ITEM.ITEMNO");
    element(group, "SHOWGROUPHEADER", "yes");
    element(group, "SHOWGROUPFOOTER", "Yes");
    element(group, "GROUPORDER", "desc");
    // The elements are built by hand because AddGroup and AddColumn write these flags in upper
    // case, which would leave the other spellings untested.
    request.Page().appendChild(group);
    QDomElement column = doc.createElement(QStringLiteral("COLUMNS"));
    element(column, "COLUMNLINE", "ITEM.ITEMDESCRIPTION");
    element(column, "VISIBLEONVIEW", "yes");
    request.Page().appendChild(column);
    QDomElement item = doc.createElement(QStringLiteral("REPORTFILTERITEM"));
    element(item, "VISIBLE", "yes");
    element(item, "ITEMNO", "BRG-7");
    request.Page().appendChild(item);
    request.Preview();
    ASSERT_EQ(Runs.size(), 1u);
    ASSERT_EQ(Runs[0].Groups.size(), 1u);
    EXPECT_TRUE(Runs[0].Groups[0].ShowGroupHeader);
    EXPECT_TRUE(Runs[0].Groups[0].ShowGroupFooter);
    EXPECT_TRUE(Runs[0].Groups[0].Descending);
    ASSERT_EQ(Runs[0].Columns.size(), 1u);
    EXPECT_TRUE(Runs[0].Columns[0].VisibleOnView);
    EXPECT_EQ(Runs[0].Params.Int4, 1);
}

}  // namespace reportpagetest
