// Report classes: the build sequence of a definition, the registry that opens a class by name
// under the user's rights, the area bases, and the report index's lists of a group.
#include "reports/framework/NvIndexReportDM.h"
#include "model/objects/NvObjReportQueries.h"
#include "model/NvObject.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/NvxReport.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportFrameworkText.h"
#include "support/CompanyFixture.h"
#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "reports/framework/NvRptMemorized.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "core/ProjectResourceString.h"
#include "rtl/Format.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <array>

using namespace testsupport;

namespace {

// A vendor report that lists items, groups them and totals an amount.
class TNvxReportVendorSample : public TNvxVendorAPReport {
    // ReportClassOf<TNvxReportVendorSample>() and ClassName() both lead back to this class, and
    // the registry finds it under exactly this spelling.
    NVX_REPORT_CLASS(TNvxReportVendorSample)
public:
    static QString GetReportTitle() { return QStringLiteral("Vendor sample"); }
    static QString GetReportDescription() { return QStringLiteral("A vendor report for tests"); }
    // The base definition runs first and the sample adds to it. The order of the calls shows in
    // the result: BuildingADefinition reads tables, columns and groups back by position, so moving
    // a call here changes the indexes it expects.
    void DefineReport() override
    {
        TNvxVendorAPReport::DefineReport();
        Definition().SetInteger("OPTIONPARAMDATE", 1);
        // The third argument is a fixed condition of the table and comes back as its FIXEDFILTER.
        AddRelatedTable(QStringLiteral("APINV"), QString(), QStringLiteral("APINV.POSTED=1"), QString());
        // ON 1=1 holds for every pair of rows, so this table is joined without any key to APINV.
        AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(), QStringLiteral("ON 1=1"));
        AddUsedColumnTitled(QStringLiteral("APINV.INVOICENO"), QStringLiteral("Invoice"), true);
        AddUsedColumn(QStringLiteral("APINV.INVOICEAMOUNT"), true);
        // The two script texts are for the group's header and footer. The header one, "h;", is
        // what the build test finds in the group's own SCRIPTS list.
        AddReportGroup(QStringLiteral("APINV.VENDORID"), QStringLiteral("ASC"), true, true, false, true, QStringLiteral("h;"), QStringLiteral("f;"));
        AddGroupColumnTotal(QStringLiteral("APINV.INVOICEAMOUNT"));
        // Names the same column as the total just above, and the text ends up inside that total's
        // MOREFOOTER list. Line number 2 gives a list of two entries, with the script "r;" under
        // RIGHTMEMO of the entry at index 1.
        AddGroupFooterText(QStringLiteral("APINV.INVOICEAMOUNT"), 2, QStringLiteral("r;"), true);
    }
    // SetFilterText puts its condition on this column, so it has to be one of the used columns
    // added in DefineReport.
    QString GetFilterColumn() const override { return QStringLiteral("APINV.INVOICENO"); }
};

// Derives straight from TNvxReport rather than from an area base. The layout-file test opens it
// without calling SignIn first.
class TNvxReportOpenSample : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportOpenSample)
public:
    // The same group the vendor sample has through its base class, so both appear in one index
    // list.
    static int GetIndexGroup() { return 5; }
    static QString GetReportTitle() { return QStringLiteral("Open sample"); }
};

} // namespace

// Gives each test a company with two users of different rights and replaces the preview with
// callbacks that only note what would have been shown. Nothing is drawn, and a test judges an
// opening by the strings in Shown.
class ReportClassTest : public ProgramCompanyTest {
protected:
    // The base set-up comes first because the users and their rights are written to the company's
    // database. The rights set here by SQL take effect for a test once SignIn reloads them.
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("BUYER"), 2);
        AddUser(42, QStringLiteral("SELLER"), 2);
        // One right each: user 41 may open vendor reports and user 42 may not, which is the pair
        // the rights test needs.
        ExecCommit(QStringLiteral("update USERS set VENDORR=1 where USERID=41"));
        ExecCommit(QStringLiteral("update USERS set CUSTOMERR=1 where USERID=42"));
        Shown.clear();
        TReportPreviewService s;
        // Notes the C++ class and the class name stored in the definition. They agree for a report
        // opened directly and differ for a memorized one, which runs as TNvxReportGeneric but
        // still names the class that made it.
        s.Preview = [this](TNvxReport& r) { Shown << r.ClassName() + u':' + r.Definition().Text("REPORTCLASSNAME"); };
        // Memorized reports are formatted before their preview, as the preference says by default.
        s.ModifyThenPreview = [this](TNvxReport& r) { Shown << r.ClassName() + u':' + r.Definition().Text("REPORTCLASSNAME") + QStringLiteral(" (modify)"); };
        SetReportPreviewService(s);
    }
    // The installed callbacks hold this fixture, or locals of a test that put in its own service,
    // so they are replaced by an empty service before the fixture goes away. The company itself is
    // taken down last.
    void TearDown() override
    {
        SetReportPreviewService({});
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }
    // Both steps are needed: the first names the user, the second reads that user's rights. Rights
    // changed in USERS must be committed before this call to be seen.
    void SignIn(int userID)
    {
        SetCurrentUserID(userID);
        GetUserPrivilage()->Reload();
    }
    // One entry per preview, in order. An unchanged size after a failed opening shows that it
    // never got as far as the preview.
    QStringList Shown;
};


TEST_F(ReportClassTest, RegistryOpensByNameUnderTheUsersRights)
{
    // A registry of its own, apart from the shared ReportClassRegistry(), so the count starts at
    // zero whatever other tests have registered.
    TRegisterReportClass registry;
    // Seven entries go in and six stay. The second vendor sample is dropped as a duplicate, while
    // the separating line is kept all three times: 3 lines + vendor + open + generic = 6.
    registry.RegisterReportClasses({&ReportClassOf<TNvxReportLineSpacer_AccountPayable>(), &ReportClassOf<TNvxReportVendorSample>(),
                                    &ReportClassOf<TNvxReportVendorSample>(), &ReportClassOf<TNvxReportLineSpacer_AccountPayable>(),
                                    &ReportClassOf<TNvxReportLineSpacer_AccountPayable>(), &ReportClassOf<TNvxReportOpenSample>(),
                                    &ReportClassOf<TNvxReportGeneric>()});
    EXPECT_EQ(registry.Count(), 6);
    EXPECT_EQ(registry.FindReportClass(QStringLiteral("TNvxReportVendorSample")), &ReportClassOf<TNvxReportVendorSample>());
    // Names are compared with their case, so the lower-case spelling finds nothing.
    EXPECT_EQ(registry.FindReportClass(QStringLiteral("tnvxreportvendorsample")), nullptr);
    // A separating line is registered and counted, but it is no report and cannot be looked up by
    // name.
    EXPECT_EQ(registry.FindReportClass(QStringLiteral("TNvxReportLineSpacer_AccountPayable")), nullptr);
    EXPECT_EQ(registry.FindReportClass(QStringLiteral("TNvxReportNoSuch")), nullptr);

    // The index lists group 5 in registration order, one separating line where two follow.
    const std::vector<TIndexEntry> entries = TdmNvIndexReport::ListGroup(registry, 5, true, true);
    QStringList shown;
    for (const TIndexEntry& e : entries)
        shown << (e.IsSpacer ? QStringLiteral("-") : e.Title);
    // The leading line stays, the two lines in a row before "Open sample" become one, and the
    // generic report is not listed.
    EXPECT_EQ(shown, (QStringList{"-", "Vendor sample", "-", "Open sample"}));
    // The list for this group is not empty but holds a placeholder entry, which is what makes
    // front() valid here.
    EXPECT_EQ(TdmNvIndexReport::ListGroup(registry, 12, false, true).front().Title, QStringLiteral("Not Available"));
    EXPECT_EQ(TdmNvIndexReport::Description(registry, QStringLiteral("TNvxReportVendorSample")), QStringLiteral("A vendor report for tests"));
    // An unknown class gives an empty description instead of an error.
    EXPECT_EQ(TdmNvIndexReport::Description(registry, QStringLiteral("TNvxReportOld")), QString());
    EXPECT_EQ(TdmNvIndexReport::Categories().size(), 18u);

    // Opening by name through the page registry: with the right it shows, without it fails with
    // the view-right message, and a name that is no report opens nothing.
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportVendorSample>());
    TRegisterShowPage pages;
    SignIn(41);
    pages.Filters() << QStringLiteral("APINV.INVOICENO#=#'A-1'");
    // The apostrophe is deliberate: such a text must not keep the report from opening.
    pages.SetIDText(QStringLiteral("O'Neil"));
    ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportVendorSample"), pages));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("TNvxReportVendorSample:TNvxReportVendorSample")});
    SignIn(42);
    // A missing right is reported by an exception, whereas an unknown name further down just
    // returns false. Callers have to handle both outcomes.
    try {
        OpenReportByName(QStringLiteral("TNvxReportVendorSample"), pages);
        ADD_FAILURE() << "opened without the right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ReportFrameworkText::VIEW_RIGHT.Text());
    }
    EXPECT_EQ(Shown.size(), 1);
    EXPECT_FALSE(OpenReportByName(QStringLiteral("TNvxReportNoSuch"), pages));
    // Skipping the right (the caller decided) builds it anyway.
    EXPECT_NO_THROW(ReportClassOf<TNvxReportVendorSample>().Create(true));
    // User 42 is still signed in, so this shows that CreateBare checks the right too, unlike
    // Create(true) just above.
    EXPECT_THROW(ReportClassOf<TNvxReportVendorSample>().CreateBare(), Exception);
}

TEST_F(ReportClassTest, BuildingADefinition)
{
    SignIn(41);
    // Create(false) checks the vendor right, hence the sign-in before it, and returns the report
    // with its definition already built.
    const std::unique_ptr<TNvxReport> r = ReportClassOf<TNvxReportVendorSample>().Create(false);
    const TRptNode d = r->Definition();
    EXPECT_EQ(d.Text("REPORTCLASSNAME"), QStringLiteral("TNvxReportVendorSample"));
    EXPECT_EQ(d.Integer("REPORTTYPE"), 0);
    EXPECT_EQ(d.Integer("PAPERSIZE"), ReportPaperA4);
    EXPECT_EQ(d.Integer("LEFTMARGIN"), 10); // the built-in default format
    // The first report of a new company stores the common format.
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select REPORTNAME from REPORTSAVEDFORMAT")), QStringList{QStringLiteral("-170381")});
    // Header and footer lines get their texts.
    const TRptList headers = d.Child("REPORTHEADERS").List("HEADER");
    // Looked up by header type, not by position. The text is the one from the sample's
    // GetReportTitle.
    EXPECT_EQ(headers.FindByHeaderType(2).Text("TITLE"), QStringLiteral("Vendor sample"));
    EXPECT_EQ(d.Child("REPORTFOOTERS").List("FOOTER").Items(0).Text("TITLE"), ReportFrameworkText::PRINTED_SYSTEM.Text());
    // The footer stores the expression, not a finished date, so the date is worked out when the
    // report is printed.
    EXPECT_TRUE(d.Child("REPORTFOOTERS").List("FOOTER").Items(1).Text("TITLE").contains(QStringLiteral("FormatDateTime('dd mmm yyyy',<Date>)")));
    // Dates of a range start at the first of this month.
    int y = 0, m = 0, day = 0;
    // Only year and month matter; day is there because DecodeDate fills three values. On 15 March
    // 2024 the expected date is 1 March 2024.
    DecodeDate(Date(), y, m, day);
    EXPECT_EQ(d.Date("PARAMDATE1"), EncodeDate(y, m, 1));
    // The tables every report joins, and the time columns of GET_PROPERTYOFTIME.
    const TRptList tables = d.Child("RELATEDTABLES").List("TABLE");
    QStringList names;
    for (int i = 0; i < tables.Count(); ++i)
        names << tables.Items(i).Text("TABLENAME");
    // The sample's own tables come first, in the order of its calls, followed by the two that the
    // base adds.
    EXPECT_EQ(names, (QStringList{"APINV", "GET_PROPERTYOFTIME", "GET_REPORTCUSTOMFIELD", "DATA_COUNT"}));
    EXPECT_EQ(tables.Items(0).Text("FIXEDFILTER"), QStringLiteral("APINV.POSTED=1"));
    const TRptList used = d.Child("USEDCOLUMNS").List("COLUMN");
    // The lower-case spelling finds the column all the same, unlike the class names in the
    // registry. The index counts through the whole used list, where Invoice is 0, so another
    // column in the sample can shift it.
    EXPECT_EQ(TNvxReport::IndexOfUsedColumn(d, QStringLiteral("get_propertyoftime.reportyear")), 6);
    // The row count is among the used columns but hidden on view.
    EXPECT_FALSE(used.FindByAliasName(QStringLiteral("DATA_COUNT.DATACOUNT")).Flag("VISIBLEONVIEW"));
    EXPECT_EQ(used.Items(0).Text("TITLE"), QStringLiteral("Invoice"));
    // Groups and footer texts.
    const TRptNode g = d.Child("REPORTGROUPS").List("GROUP").Items(0);
    EXPECT_EQ(g.List("SCRIPTS").Lines(), QStringList{QStringLiteral("h;")});
    const TRptNode total = g.List("GROUPCOLUMNTOTAL").Items(0);
    EXPECT_EQ(total.List("MOREFOOTER").Count(), 2);
    EXPECT_EQ(total.List("MOREFOOTER").Items(1).Child("RIGHTMEMO").List("SCRIPTS").Lines(), QStringList{QStringLiteral("r;")});
    // A caller's text filter is one literal however it is quoted.
    r->SetFilterText(QStringLiteral("O'Neil"));
    // The condition lands on the column named by GetFilterColumn. The apostrophe is doubled, so
    // O'Neil becomes 'O''Neil' and cannot end the literal early. The list was fetched before
    // SetFilterText and still shows the new filter: it is a view of the definition, not a copy.
    EXPECT_EQ(used.Items(0).List("FILTERS").Lines(), QStringList{QStringLiteral("APINV.INVOICENO LIKE 'O''Neil'")});
    // The definition round-trips through its stored text.
    const QByteArray xml = r->SaveDefinition();
    // The generic report can take over the definition of another class. Loading comes first and
    // BindDefinition after it, so that the binding works on the loaded content.
    const std::unique_ptr<TNvxReport> g2 = ReportClassOf<TNvxReportGeneric>().Create(false);
    g2->LoadDefinition(xml);
    g2->BindDefinition();
    // The vendor report had type 0 when it was saved; held by the generic report the definition
    // reads 1, so this value does not survive the round trip unchanged.
    EXPECT_EQ(g2->Definition().Integer("REPORTTYPE"), 1);
    EXPECT_FALSE(g2->ShowSaveLayout);
}

TEST_F(ReportClassTest, ExcludedColumnsAndDates)
{
    TNvxReport r;
    // A report made directly, without Create, has to be bound before its definition is used. The
    // body columns start empty here.
    r.BindDefinition();
    const TRptList body = r.Definition().Child("BODYCOLUMNS").List("COLUMN");
    // A, B and C all point at index 3, which is D. D itself gets 10000 afterwards, a value beyond
    // the four columns.
    for (const char* n : {"A", "B", "C", "D"}) {
        const TRptNode c = body.Add();
        c.SetText("ALIASNAME", QLatin1String(n));
        c.SetInteger("PARENTCOLUMNINDEX", 3);
    }
    body.Items(3).SetInteger("PARENTCOLUMNINDEX", 10000);
    // B and C are neighbours on purpose: a loop that steps forward after each removal would skip
    // C.
    r.ExcludedColumns << QStringLiteral("B") << QStringLiteral("C");
    r.RemoveExcludedColumns(r.Definition());
    ASSERT_EQ(body.Count(), 2);
    EXPECT_EQ(body.Items(1).Text("ALIASNAME"), QStringLiteral("D"));
    // D has moved from index 3 to 1, but its own 10000 must stay as it is. Lowering it by the two
    // removed columns would give 9998.
    EXPECT_EQ(body.Items(1).Integer("PARENTCOLUMNINDEX"), 10000);

    // Within one year the year is written once, at the end; the next case crosses a year, so both
    // dates carry theirs. Days have no leading zero.
    EXPECT_EQ(r.FormatDateRangeText(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 15)), QStringLiteral("1 Jan-15 Mar 2024"));
    EXPECT_EQ(r.FormatDateRangeText(EncodeDate(2023, 12, 30), EncodeDate(2024, 1, 2)), QStringLiteral("30 Dec 2023-2 Jan 2024"));
    // The period text names only the month of the end date, although the period starts in January.
    EXPECT_EQ(r.FormatPeriodText(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)), QStringLiteral("Mar 2024"));
    // An end in June 2025 is cut back to the last day of the year in which the period starts. In
    // the next case 10 December 2024 lies before that limit and is returned unchanged.
    EXPECT_EQ(TNvxReport::ClampPeriodEnd(4, EncodeDate(2024, 11, 5), EncodeDate(2025, 6, 1)), EncodeDate(2024, 12, 31));
    EXPECT_EQ(TNvxReport::ClampPeriodEnd(4, EncodeDate(2024, 11, 5), EncodeDate(2024, 12, 10)), EncodeDate(2024, 12, 10));

    // The inventory base starts its item filter as none.
    ExecCommit(QStringLiteral("update USERS set ITEMR=1 where USERID=41"));
    SignIn(41);
    const std::unique_ptr<TNvxReport> inv = ReportClassOf<TNvxReportInventory>().Create(false);
    EXPECT_EQ(inv->Definition().Child("REPORTFILTERITEM").Text("ITEMNO"), QStringLiteral("<None>"));
    const std::unique_ptr<TNvxReport> fr3 = ReportClassOf<TNvxReportFR3>().Create(false);
    EXPECT_EQ(fr3->RightsMode, 2);
    // Joined with ||, so the check passes only when all five switches are off.
    EXPECT_FALSE(fr3->CanMemorize || fr3->CanAnalyse || fr3->CanEditTables || fr3->ShowSaveLayout || fr3->ShowResetLayout);
}

// The query objects of the joined procedures: registered by name, their columns and captions.
TEST(ReportQueryObjects, ColumnsAndCaptions)
{
    // Has to run before the lookups: FindClass knows the query objects by the names registered
    // here.
    RegisterReportQueryObjects();
    const TNvClassInfo* custom = TRegisterObject::Instance().FindClass(QStringLiteral("TNvObj_ReportCustomField"));
    ASSERT_NE(custom, nullptr);
    auto obj = custom->Create();
    auto* c = dynamic_cast<TNvObj_ReportCustomField*>(obj.get());
    // The pointer cast gives null for a wrong type, which is checked here; the reference casts
    // below throw instead. In both forms the object stays owned by what Create returned.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->TableName(), QStringLiteral("GET_REPORTCUSTOMFIELD"));
    EXPECT_EQ(c->CustomField10.FieldName(), QStringLiteral("CUSTOMFIELD10"));
    EXPECT_EQ(c->CustomField10.Caption(), QStringLiteral("Calculate Field 10"));
    auto count = TRegisterObject::Instance().FindClass(QStringLiteral("TNvObjDataCountField"))->Create();
    EXPECT_EQ(dynamic_cast<TNvObjDataCountField&>(*count).DataCount.Caption(), QStringLiteral("Total Data"));
    auto terms = TRegisterObject::Instance().FindClass(QStringLiteral("TNvObjGet_TermsDue"))->Create();
    auto& t = dynamic_cast<TNvObjGet_TermsDue&>(*terms);
    EXPECT_EQ(t.TableName(), QStringLiteral("GET_TERMSDUE"));
    EXPECT_EQ(t.AgeFRDue.FieldName(), QStringLiteral("AGEFRDUE"));
    EXPECT_EQ(t.TermName.GetSize(), 20);
    EXPECT_EQ(t.AgeFRDue.DisplayScript().size(), 4);
    EXPECT_EQ(t.AgeFRDue.DisplayScript().at(1), QStringLiteral("  TfrxMemoView(Sender).memo.text := '0 Day'"));
    // The column titles of the terms-due procedure; the key, COD and the discount due date have none.
    const std::pair<TNvObjectProperty*, const char*> titles[] = {
        {&t.TermName, "Term"},         {&t.NetDays, "Net Days"},     {&t.DiscDays, "Discount Days"},
        {&t.DiscPC, "Percent Discount"}, {&t.Cod, ""},              {&t.DueDate, "Due Date"},
        {&t.DiscDueDate, ""},          {&t.AgeFRDue, "Age fr Due"}, {&t.AgeFRInv, "Age fr Inv"}};
    for (const auto& [prop, title] : titles)
        EXPECT_EQ(prop->Caption(), QLatin1String(title)) << prop->FieldName().toStdString();
    EXPECT_EQ(t.GetKeyFieldName(), QStringLiteral("TERMID"));
    EXPECT_EQ(dynamic_cast<TNvObjDataCountField&>(*count).GetKeyFieldName(), QStringLiteral("DATACOUNT"));
    EXPECT_EQ(c->GetKeyFieldName(), QStringLiteral("PKFIELD"));
    // Compared word for word, because the four lines are one if/else statement of the report's
    // script. An age of 12 prints as "12 Day".
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(t.AgeFRDue.DisplayScript().at(i),
                  QLatin1String(std::array<const char*, 4>{"if (GET_TERMSDUE.AGEFRDUE = Null) then",
                                                           "  TfrxMemoView(Sender).memo.text := '0 Day'", "else",
                                                           "  TfrxMemoView(Sender).Memo.Text := FloatToStr(GET_TERMSDUE.AGEFRDUE) + ' Day';"}[i]));
}

// A memorized report opens through the page layer's memorized-report page: its stored
// definition, marked as an opened one, goes to the preview; a stored layout of a class that is
// not registered says so; a damaged stored definition fails with the page's message.
TEST_F(ReportClassTest, MemorizedReportsOpenThroughThePageLayer)
{
    // Installing the framework leaves the preview callbacks from SetUp in place, so the openings
    // below still end up in Shown.
    InstallReportFramework();
    SignIn(41);
    // Built by hand with two values only; no report class has filled it.
    TReportDefinition def;
    def.Root().SetText("REPORTCLASSNAME", QStringLiteral("TNvxReportVendorSample"));
    def.Root().SetInteger("OPTIONPARAMDATE", 0);
    TNvReportMemorized store(true);
    const int id = store.Memorize(def, -1, QStringLiteral("Mine"), QStringLiteral("Mine"));
    // The page needs nothing but the stored number. Shown then has TNvxReportGeneric before the
    // colon and the class from the definition after it.
    TShowPage_MemorizedReport(id).Open();
    // The preference "ModifyReportBeforePreview" (on by default) formats it before the preview.
    ASSERT_EQ(Shown, QStringList{QStringLiteral("TNvxReportGeneric:TNvxReportVendorSample (modify)")});

    TNvReportSaved saved(true);
    // The definition still names the vendor sample, but the message must contain
    // TNvxReportNotHere: for a saved layout the class name given here decides what is opened.
    const int layout = saved.SaveLayout(def, QStringLiteral("TNvxReportNotHere"));
    try {
        TShowPage_MemorizedReport(layout).Open();
        ADD_FAILURE() << "opened an unregistered class";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TNvxReportNotHere"))) << e.Message().toStdString();
    }
    // Stored as raw bytes, so the bad text gets in without passing through a TReportDefinition.
    // The left margin is read as a number elsewhere, and "x" is none.
    const int damaged = store.MemorizeBytes("<KESTROVAREPORT><LEFTMARGIN>x</LEFTMARGIN></KESTROVAREPORT>", -1, QStringLiteral("Bad"),
                                            QStringLiteral("Bad"), 0);
    try {
        TShowPage_MemorizedReport(damaged).Open();
        ADD_FAILURE() << "opened a damaged definition";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Failed to load Memorized Report."));
    }
    EXPECT_EQ(Shown.size(), 1);
}

// Fixed layouts: a layout file handed with the call previews instead of the report, the class
// that opens designed files is known by name, and the layout-file utilities change a layout in
// place without harming a file that is missing or no layout.
TEST_F(ReportClassTest, LayoutFilesOpenByNameAndChangeInPlace)
{
    QStringList layouts;
    bool waitCursor = false;
    TReportPreviewService s;
    QList<bool> layoutButtons;
    // Cursor and buttons are noted inside the callback because they matter during the preview. The
    // wait cursor must be on at this moment and gone once OpenReportByName has returned.
    s.Preview = [this, &waitCursor, &layoutButtons](TNvxReport& r) {
        waitCursor = QGuiApplication::overrideCursor() != nullptr;
        layoutButtons << (r.ShowSaveLayout && r.ShowResetLayout);
        Shown << r.ClassName();
    };
    // Keeps class, file and data in one string. The expected strings end in a colon because no
    // data is handed over, only the file name.
    s.PreviewLayout = [&layouts](TNvxReport& r, const QString& file, const QByteArray& data) {
        layouts << r.ClassName() + u':' + file + u':' + QString::fromUtf8(data);
    };
    SetReportPreviewService(s);
    InstallReportFramework();
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportOpenSample>());
    // This test does not register TNvxReportFR3 itself; installing the framework is expected to
    // make it known by name.
    ASSERT_NE(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportFR3")), nullptr);

    TRegisterShowPage pages;
    ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportOpenSample"), pages));
    EXPECT_EQ(Shown, QStringList{QStringLiteral("TNvxReportOpenSample")});
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A caller that does not allow the layout buttons gets neither.
    pages.Params().LayoutButtons = false;
    ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportOpenSample"), pages));
    EXPECT_EQ(layoutButtons, (QList<bool>{true, false}));
    // Parameters stay in the page registry between openings, so LayoutButtons would remain false.
    // Clearing brings back the default, which is true.
    pages.ClearParams();
    EXPECT_TRUE(pages.Params().LayoutButtons);
    // The path stays set for both openings below, and each goes to PreviewLayout instead of
    // Preview, so Shown keeps its two earlier entries. The file need not exist, as the callback
    // only notes its name.
    pages.Params().Text1 = QStringLiteral("/tmp/Invoice.fr3");
    ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportFR3"), pages));
    ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportOpenSample"), pages));
    EXPECT_EQ(layouts, (QStringList{"TNvxReportFR3:/tmp/Invoice.fr3:", "TNvxReportOpenSample:/tmp/Invoice.fr3:"}));
    EXPECT_EQ(Shown.size(), 2);

    // A layout with a database that carries a sign-in and asks for one.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Tax.fr3"));
    {
        // The block ends the layout object before the utilities work on the file. Prompt, database
        // name and parameters all start different from what is expected later, so each check shows
        // a real change.
        TfrxReport layout;
        auto* db = new TfrxIBXDatabase(layout.DataPage(true));
        db->SetName(QStringLiteral("TaxDatabase"));
        db->SetLoginPrompt(true);
        db->SetDatabaseName(QStringLiteral("/old/place.fdb"));
        db->SetParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=secret")});
        // ID exists already and must be overwritten; the other five variables are not in the
        // layout yet and must be added.
        layout.Variables()->Add(QStringLiteral("ID"), QStringLiteral("0"));
        layout.SaveToFile(file);
    }
    // Each of these calls changes the same file, so every one must keep what the earlier ones
    // wrote.
    TNvxReport::SetLayoutDatabase(Db.get(), file, 42);
    TNvxReport::SetLayoutDecimalAbove(file, 3);
    TNvxReport::SetLayoutDecimalPlaces(file, 2);
    // A layout variable holds an expression, so a text has to be stored as a quoted literal:
    // 01.234'5 becomes '01.234''5'. The numbers are stored bare.
    TNvxReport::SetLayoutNoNPWP(file, QStringLiteral("01.234'5"));
    TNvxReport::SetLayoutPerInvoice(file, 1);
    TNvxReport::SetLayoutTaxationNumber(file, 7);
    const QString copy = dir.filePath(QStringLiteral("Copy.fr3"));
    // Copied after all changes, so the checks on the copy cover both the utilities and the
    // copying.
    TNvxReport::CopyLayoutFile(file, copy);
    {
        TfrxReport layout;
        layout.LoadFromFile(copy);
        auto* db = qobject_cast<TfrxIBXDatabase*>(layout.FindObject(QStringLiteral("TaxDatabase")));
        ASSERT_NE(db, nullptr);
        EXPECT_FALSE(db->LoginPrompt());
        EXPECT_EQ(db->DatabaseName(), Db->DatabaseName());
        EXPECT_TRUE(db->Params().isEmpty());
        const std::pair<const char*, const char*> values[] = {
            {"ID", "42"}, {"DecimalAbove", "3"}, {"DecimalPlaces", "2"}, {"NoNPWP", "'01.234''5'"}, {"PerInvoice", "1"}, {"TaxationNumber", "7"}};
        for (const auto& [name, value] : values)
            EXPECT_EQ(layout.Variables()->Value(QLatin1String(name)).toString(), QLatin1String(value)) << name;
    }
    // A missing file is not made; a file that is no layout raises and keeps its bytes.
    const QString missing = dir.filePath(QStringLiteral("Missing.fr3"));
    // A missing file is passed over without an exception, and copying from it leaves no target
    // either.
    TNvxReport::SetLayoutDecimalPlaces(missing, 2);
    TNvxReport::CopyLayoutFile(missing, dir.filePath(QStringLiteral("Target.fr3")));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Target.fr3"))));
    const QString broken = dir.filePath(QStringLiteral("Broken.fr3"));
    {
        // The block closes the file, so the bytes are on disk before the utility reads them.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<TfrxReport><unclosed");
    }
    EXPECT_ANY_THROW(TNvxReport::SetLayoutPerInvoice(broken, 1));
    // Opened anew to compare what is on disk: a layout that fails to load must not be written
    // back.
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<TfrxReport><unclosed"));
}

// The item filter a caller hands with a report opened by name reaches the report's definition
// as given, whether or not the caller shows it; all items leave the report's own filter alone.
TEST_F(ReportClassTest, CallersItemFilterReachesTheOpenedReport)
{
    struct Case {
        int visible;
        const char* itemNo;
        int lft, rgt;
        bool wantVisible;
        const char* wantItemNo;
        int wantLft, wantRgt;
    };
    // A hidden filter still carries its item and range. For all items the caller's range 3 to 4 is
    // not taken over: both ends stay 0 and the filter is not visible, even though the caller asked
    // for it.
    const Case cases[] = {
        {1, "BOLT-10", 3, 4, true, "BOLT-10", 3, 4},
        {0, "BOLT-10", 3, 4, false, "BOLT-10", 3, 4},
        {1, "<All>", 3, 4, false, "<All>", 0, 0},
    };
    SignIn(41);
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportVendorSample>());
    QStringList seen;
    TReportPreviewService s;
    // Reads the filter at preview time, after the caller's parameters have been applied to the
    // definition.
    s.Preview = [&seen](TNvxReport& r) {
        const TRptNode item = r.Definition().Child("REPORTFILTERITEM");
        seen << QStringLiteral("%1|%2|%3|%4").arg(item.Flag("VISIBLE") ? "YES" : "NO", item.Text("ITEMNO")).arg(item.Integer("LFT")).arg(item.Integer("RGT"));
    };
    SetReportPreviewService(s);
    for (const Case& c : cases) {
        // A new page registry for each case, so no parameter carries over from the one before.
        TRegisterShowPage pages;
        pages.Params().Int4 = c.visible;
        pages.Params().Text2 = QLatin1String(c.itemNo);
        pages.Params().Int5 = c.lft;
        pages.Params().Int6 = c.rgt;
        seen.clear();
        ASSERT_TRUE(OpenReportByName(QStringLiteral("TNvxReportVendorSample"), pages));
        // "<All>" in the table only marks the case; the definition holds the program's own text
        // for all items, which is looked up here.
        const QString want = QStringLiteral("%1|%2|%3|%4")
                                 .arg(c.wantVisible ? "YES" : "NO", c.wantItemNo == QLatin1String("<All>") ? ProjectResourceString::STR_ALL_FOR_CBO.Text() : QLatin1String(c.wantItemNo))
                                 .arg(c.wantLft)
                                 .arg(c.wantRgt);
        EXPECT_EQ(seen, QStringList{want}) << c.visible << ' ' << c.itemNo;
    }
}

// The number and date settings of the user's own locale, for reports that write dates and
// amounts in the user's form rather than the company's.
TEST(ReportFormatSettings, ComeFromTheUsersLocale)
{
    struct Case {
        QLocale locale;
        QChar decimal, thousand;
        QChar dateSeparator;
    };
    // In the Indonesian and German forms 1234.5 is written 1.234,5, in the American one 1,234.5.
    // The date separator does not follow from that: the first two share their number signs but
    // differ in it.
    const Case cases[] = {
        {QLocale(QLocale::Indonesian, QLocale::Indonesia), u',', u'.', u'/'},
        {QLocale(QLocale::English, QLocale::UnitedStates), u'.', u',', u'/'},
        {QLocale(QLocale::German, QLocale::Germany), u',', u'.', u'.'},
    };
    // A QLocale made without arguments is the current default. It is kept because setDefault
    // changes the whole process, and later tests would otherwise run in German.
    const QLocale before;
    for (const Case& c : cases) {
        // GetFormatSettings takes no locale, so the default has to be switched before the call.
        QLocale::setDefault(c.locale);
        TFormatSettings s;
        TNvxReport::GetFormatSettings(s);
        EXPECT_EQ(s.DecimalSeparator, c.decimal) << c.locale.name().toStdString();
        EXPECT_EQ(s.ThousandSeparator, c.thousand) << c.locale.name().toStdString();
        EXPECT_EQ(s.DateSeparator, c.dateSeparator) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}
