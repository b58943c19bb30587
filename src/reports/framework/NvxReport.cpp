/*
 * Builds, opens, previews and prints reports held as XML definitions. A class reference makes the
 * instance, then BuildDefinition checks the view right, binds FDefinition to the document and
 * fills it step by step, so nearly every method here needs a bound root. OpenReportByName starts
 * from a registered class and lays the caller's filters, groups, columns and dates over the built
 * definition; RptOpenMemorized starts from a stored row and binds again after loading it. Both end
 * in the preview service, whose functions are installed separately. A process-wide slot holds the
 * transaction the current build reads in.
 */
#include "reports/framework/NvxReport.h"
#include "ui/NvActivitiesForm.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "fb/IBDatabase.h"
#include "rtl/FormatLocale.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/framework/ReportTables.h"
#include "rtl/FormatLocale.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"

#include <QtCore/QLocale>
#include <QtGui/QGuiApplication>

#include <new>

namespace Txt = ReportFrameworkText;

namespace {

// The paper number of A4 as the printing platform numbers paper sizes.

TReportPreviewService& RptPreviewServiceSlot()
{
    // Created on the first call, so a service can be installed during start-up whatever the order
    // in which other static objects are set up.
    static TReportPreviewService service;
    return service;
}

bool RptCompanyConnected()
{
    const TIBDatabase* db = GetIBDatabase();
    return db && db->Connected();
}

// Answers false while no privilege object exists, so a report of an area class cannot be viewed
// before the user's rights are loaded.
bool RptUserRight(const char* column)
{
    const TUserPrivilage* p = GetUserPrivilage();
    return p && p->HasRight(QLatin1String(column));
}

// Makes an SQL string literal: quotes inside the text are doubled, then the whole is quoted.
// O'Neil becomes 'O''Neil'; an undoubled quote would end the literal early and break the filter
// line.
QString RptQuotedLiteral(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

// ------------------------------------------------------------------------------ class reference

std::unique_ptr<TNvxReport> TNvxReportClass::Create(bool skipViewRight) const
{
    // New finishes the constructor before Construct runs, so the virtual calls made while building
    // reach the derived class. If Construct raises, the unique_ptr destroys the half-built report.
    std::unique_ptr<TNvxReport> r = New();
    r->Construct(skipViewRight);
    return r;
}

// For a caller that brings a stored definition. The root is still unbound on return, so
// LoadDefinition and BindDefinition must follow before Definition() is used.
std::unique_ptr<TNvxReport> TNvxReportClass::CreateBare() const
{
    std::unique_ptr<TNvxReport> r = New();
    r->CheckViewRight();
    return r;
}

// ------------------------------------------------------------------------------ TNvxReport

TNvxReport::TNvxReport() = default;
TNvxReport::~TNvxReport() = default;

const TNvxReportClass& TNvxReport::ClassRef() const
{
    return ReportClassOf<TNvxReport>();
}

void TNvxReport::Construct(bool skipViewRight)
{
    // The mode must be set before BuildDefinition, whose first step is the rights check. It stays
    // at 1 afterwards, so later checks on this instance pass as well.
    if (skipViewRight)
        RightsMode = 1;
    BuildDefinition();
}

// A short form of BuildDefinition: no rights check, no default dates and none of the tables that
// every report joins. DefineReport still runs on the same root, so it must not count on those
// later steps having happened.
void TNvxReport::DefineForGenerator()
{
    BindDefinition();
    ExcludedColumns.clear();
    ApplyDefaultFormat(FDefinition);
    DefineReport();
}

void TNvxReport::CheckViewRight() const
{
    if (RightsMode == 0 && !HasViewRight())
        throw Exception(Txt::VIEW_RIGHT.Text());
}

// The order matters. DefineReport comes after the standard settings so that a class can override
// them, and before the steps that read its choices: RANGEDATE_VISIBLE, the LFT and RGT of the item
// filter, OPTIONPARAMDATE and the list of related tables. An override that adds tables or changes
// these values after calling this method is not seen by those steps.
void TNvxReport::BuildDefinition()
{
    CheckViewRight();
    BindDefinition();
    InitDefinition();
    DefineReport();
    DropRangeDateHeader();
    SetDefaultItemFilter();
    SetDefaultParamDates();
    AddCustomFieldTable(FDefinition);
    AddTimePropertyColumns(FDefinition);
    AddDataCountTable(FDefinition);
}

// Points FDefinition at the root element of FReportDoc. It has to run again whenever FReportDoc is
// replaced, as LoadDefinition does.
void TNvxReport::BindDefinition()
{
    FDefinition = GetKESTROVAREPORT(FReportDoc.Document());
}

void TNvxReport::InitDefinition()
{
    ExcludedColumns.clear();
    FDefinition.SetInteger("REPORTTYPE", 0);
    FDefinition.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    FDefinition.SetInteger("PAPERSIZE", ReportPaperA4);
    FDefinition.SetFlag("ANALYSISABILITY", true);
    // A saved format lives in the company database, so it can be read only over an open
    // connection. Otherwise the built-in format applies, and a definition can still be built
    // without a company.
    if (RptCompanyConnected()) {
        TNvReportSetting setting;
        setting.ConnectToCompany();
        setting.Definition = FDefinition;
        setting.LoadSavedFormat(ClassName());
    } else {
        ApplyDefaultFormat(FDefinition);
    }
    // The titles are written after the format is loaded, so the current company name and class
    // title replace whatever text the format carried.
    const TRptList headers = FDefinition.Child("REPORTHEADERS").List("HEADER");
    // Header lines whose kind was never written are passed over, not taken for a fault.
    auto findHeader = [&headers](int type) -> TRptNode {
        for (int i = 0; i < headers.Count(); ++i) {
            const TRptNode h = headers.Items(i);
            if (!h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == type)
                return h;
        }
        // An empty node tests false, so a format without this header line just skips the title
        // instead of failing.
        return {};
    };
    if (const TRptNode h = findHeader(1)) {
        const TCompanyData* company = GetCompanyData();
        h.SetText("TITLE", company ? company->CompanyName : QString());
    }
    if (const TRptNode h = findHeader(2))
        h.SetText("TITLE", ClassRef().GetReportTitle());
    const TRptList footers = FDefinition.Child("REPORTFOOTERS").List("FOOTER");
    auto findFooter = [&footers](int type) -> TRptNode {
        for (int i = 0; i < footers.Count(); ++i) {
            const TRptNode f = footers.Items(i);
            if (f.Integer("FOOTERTYPE") == type)
                return f;
        }
        return {};
    };
    if (const TRptNode f = findFooter(0))
        f.SetText("TITLE", Txt::PRINTED_SYSTEM.Text());
    if (const TRptNode f = findFooter(1)) {
        // A template for an expression that is stored as text and not evaluated here. With the
        // date format dd/mm/yy the first use gives [IIF(<Date> <> 0,
        // FormatDateTime('dd/mm/yy',<Date>),'')]. Both places are filled in a single arg call, so
        // a percent sign in the inserted format is not taken for a further place marker.
        const QString fragment = QStringLiteral("[IIF(<%2> <> 0, FormatDateTime('%1',<%2>),'')]");
        f.SetText("TITLE", Txt::PRINTED_ON.Text() + u' ' + fragment.arg(FDefinition.Text("FORMATDATE"), QStringLiteral("Date")) + QStringLiteral(" - ")
                               + fragment.arg(QStringLiteral("hh:mm"), QStringLiteral("Time")));
    }
}

// The stored class name ties the definition to its report class. Overrides should call this base
// version, as TNvxReportInventory does.
void TNvxReport::DefineReport()
{
    FDefinition.SetText("REPORTCLASSNAME", ClassName());
}

// Removes the date-range line (header kind 3) unless the definition asks for it. It runs after
// DefineReport, where a class can still set RANGEDATE_VISIBLE.
void TNvxReport::DropRangeDateHeader()
{
    const TRptNode headers = FDefinition.Child("REPORTHEADERS");
    if (headers.Flag("RANGEDATE_VISIBLE"))
        return;
    const TRptList list = headers.List("HEADER");
    for (int i = 0; i < list.Count(); ++i) {
        const TRptNode h = list.Items(i);
        if (!h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == 3) {
            // Deleting shifts the later items down, so the loop ends here rather than going on
            // with a stale index. Just the first line of this kind is removed.
            list.Delete(i);
            return;
        }
    }
}

// Starts with the text for all items and replaces it with <None> when both LFT and RGT are -1, the
// mark that TNvxReportInventory::DefineReport sets. One bound alone at -1 keeps the text for all
// items.
void TNvxReport::SetDefaultItemFilter()
{
    const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
    item.SetText("ITEMNO", ProjectResourceString::STR_ALL_FOR_CBO.Text());
    if (item.Integer("LFT") == -1 && item.Integer("RGT") == -1)
        item.SetText("ITEMNO", u'<' + ProjectResourceString::STR_NONE.Text() + u'>');
}

// OPTIONPARAMDATE decides which of the four dates are filled; dates not named in a case keep their
// value. It is also run on stored definitions when they are opened, so their relative periods
// start from today and not from the day they were saved.
void TNvxReport::SetDefaultParamDates()
{
    const TDateTime today = ::Date();
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    const TDateTime firstOfMonth = EncodeDate(y, m, 1);
    switch (FDefinition.Integer("OPTIONPARAMDATE")) {
    // The dates in the definition stay as they are.
    case -1:
        break;
    case 0:
    case 3:
    case 5:
        FDefinition.SetDate("PARAMDATE1", today);
        break;
    case 1:
        FDefinition.SetDate("PARAMDATE1", firstOfMonth);
        FDefinition.SetDate("PARAMDATE2", today);
        break;
    case 2: {
        // Two whole months to compare: dates 3 and 4 hold the current month, 1 and 2 the one
        // before. On 15 March 2024 that is 1 to 31 March and 1 to 29 February.
        FDefinition.SetDate("PARAMDATE3", firstOfMonth);
        FDefinition.SetDate("PARAMDATE4", EncodeDate(y, m, DaysInAMonth(y, m)));
        // January steps back to December of the previous year: for m = 1 and y = 2024 the pair
        // becomes 2023 and 12.
        const int py = m == 1 ? y - 1 : y;
        const int pm = m == 1 ? 12 : m - 1;
        FDefinition.SetDate("PARAMDATE1", EncodeDate(py, pm, 1));
        FDefinition.SetDate("PARAMDATE2", EncodeDate(py, pm, DaysInAMonth(py, pm)));
        break;
    }
    case 4:
        // Both values are first days of a month, two months apart: on 15 March 2024 they are 1
        // January and 1 March, which spans three month columns.
        FDefinition.SetDate("PARAMDATE2", firstOfMonth);
        FDefinition.SetDate("PARAMDATE1", IncMonth(firstOfMonth, -2));
        break;
    case 6:
        FDefinition.SetDate("PARAMDATE2", today);
        // 29 February of a leap year steps back to 28 February.
        FDefinition.SetDate("PARAMDATE1", EncodeDate(y - 1, m, std::min(d, DaysInAMonth(y - 1, m))));
        break;
    default:
        // A value without a case of its own sets all four dates to today, so none is left empty.
        for (const char* n : {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4"})
            FDefinition.SetDate(n, today);
        break;
    }
}

// The condition 1=1 holds for every row, so the table is joined without a key and its fields are
// attached to each row of the report.
void TNvxReport::AddCustomFieldTable(const TRptNode& root)
{
    root.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("GET_REPORTCUSTOMFIELD")).SetText("JOINFIELDS", QStringLiteral("ON 1=1"));
}

void TNvxReport::AddDataCountTable(const TRptNode& root)
{
    root.Child("RELATEDTABLES").List("TABLE").AddTable(QStringLiteral("DATA_COUNT")).SetText("JOINFIELDS", QStringLiteral("ON 1=1"));
    // The count is fetched with the data but kept off the view, since the second argument is
    // VISIBLEONVIEW.
    AddUsedColumn(QStringLiteral("DATA_COUNT.DATACOUNT"), false);
}

// Adds the period fields as hidden columns when the report joins GET_PROPERTYOFTIME and its date
// option is below 4. Related tables must be complete by then, because the list is scanned once and
// a table added later brings no columns.
void TNvxReport::AddTimePropertyColumns(const TRptNode& root)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        if (tables.Items(i).Text("TABLENAME") != QLatin1String("GET_PROPERTYOFTIME"))
            continue;
        if (root.Integer("OPTIONPARAMDATE") >= 4)
            continue;
        for (const char* f : {"REPORTDATE", "REPORTWEEK", "REPORTPERIOD", "REPORTQUARTER", "REPORTYEAR", "MONTHCOMP", "QUARTERCOMP"})
            AddUsedColumn(QStringLiteral("GET_PROPERTYOFTIME.") + QLatin1String(f), false);
        // One set of columns is enough, so the scan ends at the first matching table.
        return;
    }
}

void TNvxReport::SetFilterText(const QString& text)
{
    // The text is kept even when no filter line is written, which happens for an empty text, a
    // class without a filter column or a column that the definition does not use.
    FilterText = text;
    const QString column = GetFilterColumn();
    if (text.isEmpty() || column.isEmpty())
        return;
    // The filter hangs on the used column itself, so DefineReport must have added that column
    // before this is called.
    const TRptNode c = FDefinition.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(column);
    if (c)
        c.List("FILTERS").AddLine(column + QStringLiteral(" LIKE ") + RptQuotedLiteral(text));
}

void TNvxReport::SetPlainLayout(bool plain)
{
    // False leaves the layout alone; it does not turn the analysis view or a landscape page back
    // on.
    if (!plain)
        return;
    FDefinition.SetFlag("SHOWREPORTASANALYSIS", false);
    FDefinition.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
}

// Copies the report's first two dates to every related table. The tables hold copies, so a later
// change of PARAMDATE1 or PARAMDATE2 reaches them only when this runs again.
void TNvxReport::PrepareRelatedTables(const TRptNode& root)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    const TDateTime d1 = root.Date("PARAMDATE1");
    const TDateTime d2 = root.Date("PARAMDATE2");
    for (int i = 0; i < tables.Count(); ++i) {
        tables.Items(i).SetDate("TABLEPARAMDATE1", d1);
        tables.Items(i).SetDate("TABLEPARAMDATE2", d2);
    }
}

void TNvxReport::RemoveExcludedColumns(const TRptNode& root)
{
    const TRptList columns = root.Child("BODYCOLUMNS").List("COLUMN");
    int p = 0;
    int deleted = 0;
    // After a deletion p stays put, because the next column has moved into its place. The bound of
    // Count() - 1 guarantees that Items(p) still exists after either branch.
    while (p < columns.Count() - 1) {
        if (ExcludedColumns.contains(columns.Items(p).Text("ALIASNAME"))) {
            columns.Delete(p);
            ++deleted;
        } else {
            ++p;
        }
        const TRptNode c = columns.Items(p);
        // Each column is renumbered once, when it arrives at p, by the number of columns deleted
        // so far: with two deleted, a parent index of 7 becomes 5. Values of 10000 and above are
        // left as they are.
        const int index = c.Integer("PARENTCOLUMNINDEX");
        if (index < 10000)
            c.SetInteger("PARENTCOLUMNINDEX", index - deleted);
    }
}

void TNvxReport::Show()
{
    const TReportPreviewService& s = ReportPreviewService();
    // Tests the very function that is about to be called. Calling an empty std::function would
    // raise std::bad_function_call instead of the readable message.
    if (ModifyBeforePreview ? !s.ModifyThenPreview : !s.Preview)
        throw Exception(Txt::NO_PREVIEW.Text());
    if (ModifyBeforePreview)
        s.ModifyThenPreview(*this);
    else
        s.Preview(*this);
}

void TNvxReport::PrintDirect()
{
    const TReportPreviewService& s = ReportPreviewService();
    if (!s.Print)
        throw Exception(Txt::NO_PREVIEW.Text());
    // Hands over the definition alone, without the report object, so ModifyBeforePreview and the
    // button switches have no effect here.
    s.Print(FReportDoc);
}

void TNvxReport::PreviewLayoutFile(const QString& fileName)
{
    const TReportPreviewService& s = ReportPreviewService();
    if (!s.PreviewLayout)
        throw Exception(Txt::NO_PREVIEW.Text());
    // The service takes both a file name and a layout in memory; the one not used is passed empty,
    // here and in PreviewLayoutStream.
    s.PreviewLayout(*this, fileName, QByteArray());
}

void TNvxReport::PreviewLayoutStream(const QByteArray& layout)
{
    const TReportPreviewService& s = ReportPreviewService();
    if (!s.PreviewLayout)
        throw Exception(Txt::NO_PREVIEW.Text());
    s.PreviewLayout(*this, QString(), layout);
}

void TNvxReport::LoadDefinition(const QByteArray& xml)
{
    // A stored definition names only its report's tables: it is checked whole before it
    // replaces the report's own.
    TReportDefinition loaded = TReportDefinition::FromXml(xml);
    // Blank text has no tables to check. For other text a failed check raises before FReportDoc is
    // touched, so the report keeps its old definition.
    if (!xml.trimmed().isEmpty())
        CheckReportTables(loaded.Root());
    FReportDoc = std::move(loaded);
    // The old root belonged to the replaced document, so it is dropped. The caller must call
    // BindDefinition before anything that works on FDefinition.
    FDefinition = TRptNode();
}

QByteArray TNvxReport::SaveDefinition() const
{
    return FReportDoc.ToXml();
}

TRptNode TNvxReport::AddUsedColumn(const QString& fieldName, bool visibleOnView)
{
    const TRptNode c = FDefinition.Child("USEDCOLUMNS").List("COLUMN").AddNamed(fieldName);
    c.SetFlag("VISIBLEONVIEW", visibleOnView);
    return c;
}

TRptNode TNvxReport::AddUsedColumnTitled(const QString& fieldName, const QString& title, bool visibleOnView)
{
    const TRptNode c = AddUsedColumn(fieldName, visibleOnView);
    c.SetText("TITLE", title);
    return c;
}

TRptNode TNvxReport::AddUsedColumnEx(bool visibleOnView, bool visibleOnModify, bool columnIsRequired, const QString& fieldName)
{
    const TRptNode c = FDefinition.Child("USEDCOLUMNS").List("COLUMN").AddNamed(fieldName);
    c.SetFlag("VISIBLEONVIEW", visibleOnView);
    c.SetFlag("VISIBLEONMODIFY", visibleOnModify);
    c.SetFlag("COLUMNISREQUIRED", columnIsRequired);
    return c;
}

// Appends the group at the end. AddGroupColumnTotal and AddGroupFooterText work on the last group,
// so a group's totals and footer texts must be added before the next group is opened.
TRptNode TNvxReport::AddReportGroup(const QString& aliasName, const QString& groupOrder, bool showGroupHeader, bool showGroupFooter,
                                    bool footerUnderline, bool showTotalFooterDesc, const QString& headerScript, const QString& footerScript)
{
    const TRptNode g = FDefinition.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", aliasName);
    g.SetText("GROUPORDER", groupOrder);
    g.SetFlag("SHOWGROUPHEADER", showGroupHeader);
    g.SetFlag("SHOWGROUPFOOTER", showGroupFooter);
    g.SetFlag("FOOTERUNDERLINE", footerUnderline);
    g.SetFlag("SHOWTOTALFOOTERDESC", showTotalFooterDesc);
    g.List("SCRIPTS").AddLine(headerScript);
    g.List("FOOTERSCRIPTS").AddLine(footerScript);
    return g;
}

// Returns an empty node when no group exists yet; callers should test it before use.
TRptNode TNvxReport::AddGroupColumnTotal(const QString& aliasName)
{
    const TRptNode g = FDefinition.Child("REPORTGROUPS").List("GROUP").Last();
    if (!g)
        return {};
    const TRptNode t = g.List("GROUPCOLUMNTOTAL").Add();
    t.SetText("ALIASNAME", aliasName);
    // Each total starts with one footer line, so the first AddGroupFooterText can pass newLine
    // false and still find a line to fill.
    t.List("MOREFOOTER").Add();
    return t;
}

// Writes to the last total of the last group and does nothing when either is missing. To fill left
// and right on one line, pass newLine false for the second call; true starts a further line first.
void TNvxReport::AddGroupFooterText(const QString& aliasName, int kind, const QString& scriptLine, bool newLine)
{
    const TRptNode g = FDefinition.Child("REPORTGROUPS").List("GROUP").Last();
    const TRptNode t = g ? g.List("GROUPCOLUMNTOTAL").Last() : TRptNode();
    if (!t)
        return;
    if (newLine)
        t.List("MOREFOOTER").Add();
    const TRptNode more = t.List("MOREFOOTER").Last();
    if (!more)
        return;
    const char* memo = kind == 0 ? "LEFTMEMO" : kind == 1 ? "CENTERMEMO" : kind == 2 ? "RIGHTMEMO" : nullptr;
    if (!memo)
        return;
    const TRptNode m = more.Child(memo);
    m.SetText("ALIASNAME", aliasName);
    m.List("SCRIPTS").AddLine(scriptLine);
}

// Empty arguments are not written, so whatever AddTable set up for the table stays in force.
TRptNode TNvxReport::AddRelatedTable(const QString& tableName, const QString& fixedOrder, const QString& fixedFilter, const QString& joinFields)
{
    const TRptNode t = FDefinition.Child("RELATEDTABLES").List("TABLE").AddTable(tableName);
    if (!fixedOrder.isEmpty())
        t.SetText("FIXEDORDER", fixedOrder);
    if (!fixedFilter.isEmpty())
        t.SetText("FIXEDFILTER", fixedFilter);
    if (!joinFields.isEmpty())
        t.SetText("JOINFIELDS", joinFields);
    return t;
}

int TNvxReport::IndexOfUsedColumn(const TRptNode& root, const QString& aliasName)
{
    return IndexOfColumn(root.Child("USEDCOLUMNS").List("COLUMN"), aliasName);
}

// Compares alias names without regard to letter case and returns the first match, or -1.
int TNvxReport::IndexOfColumn(const TRptList& columns, const QString& aliasName)
{
    const QString wanted = aliasName.toUpper();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i).Text("ALIASNAME").toUpper() == wanted)
            return i;
    return -1;
}

// Works out the natural end of the period and then takes the earlier of it and the report end. A
// month starting 1 March with a report end of 20 March ends on 20 March.
TDateTime TNvxReport::ClampPeriodEnd(int kind, TDateTime periodStart, TDateTime reportEnd)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(periodStart, y, m, d);
    TDateTime end = periodStart;
    switch (kind) {
    case 0:
        end = reportEnd;
        break;
    case 2:
        // The start counts as the first day, so six more days make a week.
        end = IncDay(periodStart, 6);
        break;
    case 3:
        end = EncodeDate(y, m, DaysInAMonth(y, m));
        break;
    case 4: {
        // Integer division finds the quarter's last month: for May, (5 - 1) / 3 + 1 = 2, times 3
        // gives 6, so the end is 30 June.
        const int qm = ((m - 1) / 3 + 1) * 3;
        end = EncodeDate(y, qm, DaysInAMonth(y, qm));
        break;
    }
    case 5:
        end = EncodeDate(y, 12, 31);
        break;
    default:
        // A day (kind 1) ends on the day it starts, the value end already has.
        break;
    }
    return end < reportEnd ? end : reportEnd;
}

// Leaves out what both dates share: 3 to 9 March 2024 gives "3-9 Mar 2024", 3 February to 9 March
// "3 Feb-9 Mar 2024", and a range across years names both in full. A single day uses the
// definition's own date format, or dd/mm/yy while no definition is bound.
QString TNvxReport::FormatDateRangeText(TDateTime from, TDateTime to) const
{
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(from, y1, m1, d1);
    DecodeDate(to, y2, m2, d2);
    if (DateOf(from) == DateOf(to))
        return FormatDateTime(FDefinition ? FDefinition.Text("FORMATDATE") : QStringLiteral("dd/mm/yy"), from);
    if (y1 == y2 && m1 != m2)
        return QStringLiteral("%1 %2-%3 %4 %5").arg(d1).arg(GetShortMonthName(m1)).arg(d2).arg(GetShortMonthName(m2)).arg(y2);
    if (y1 == y2)
        return QStringLiteral("%1-%2 %3 %4").arg(d1).arg(d2).arg(GetShortMonthName(m2)).arg(y2);
    return QStringLiteral("%1 %2 %3-%4 %5 %6").arg(d1).arg(GetShortMonthName(m1)).arg(y1).arg(d2).arg(GetShortMonthName(m2)).arg(y2);
}

QString TNvxReport::FormatPeriodText(TDateTime from, TDateTime to) const
{
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(from, y1, m1, d1);
    DecodeDate(to, y2, m2, d2);
    // 1 to 31 March 2024 is shortened to "Mar 2024", while 1 to 20 March falls through to the
    // range text. DaysInAMonth takes the year, so 29 February counts as the month's end in a leap
    // year and 28 February does not.
    if (d1 == 1 && d2 == DaysInAMonth(y2, m2))
        return QStringLiteral("%1 %2").arg(GetShortMonthName(m2)).arg(y2);
    return FormatDateRangeText(from, to);
}

void TNvxReport::GetFormatSettings(TFormatSettings& settings)
{
    // A default-constructed QLocale is the program's default locale, the one set with
    // QLocale::setDefault or else the system's.
    const QLocale locale;
    settings = locale.language() == QLocale::C ? DefaultFormatSettings() : LocaleFormatSettings(locale);
}

// Lines are added to those already in the definition, not put in their place, so a second call
// with the same lines doubles them. The same holds for the groups and columns below.
void TNvxReport::AssignReportFilters(const QStringList& filterLines)
{
    const TRptList list = FDefinition.List("ASSIGNEDREPORTFILTERS");
    for (const QString& line : filterLines)
        list.AddLine(line);
}

void TNvxReport::AssignReportGroups(const std::vector<TNvxAssignedGroup>& groups)
{
    const TRptList list = FDefinition.List("ASSIGNEDREPORTGROUPS");
    for (const TNvxAssignedGroup& g : groups) {
        const TRptNode n = list.Add();
        n.SetText("ALIASNAME", g.AliasName);
        n.SetFlag("SHOWGROUPHEADER", g.ShowGroupHeader);
        n.SetFlag("SHOWGROUPFOOTER", g.ShowGroupFooter);
        n.SetText("GROUPORDER", g.GroupOrder);
    }
}

void TNvxReport::AssignShowColumns(const std::vector<TNvxAssignedColumn>& columns)
{
    const TRptList list = FDefinition.List("ASSIGNEDSHOWCOLUMNS");
    for (const TNvxAssignedColumn& c : columns) {
        const TRptNode n = list.Add();
        n.SetText("ALIASNAME", c.AliasName);
        n.SetFlag("VISIBLEONVIEW", c.VisibleOnView);
    }
}

// ------------------------------------------------------------------------------ special classes

void TNvxReportGeneric::BuildDefinition()
{
    // The base version is not called on purpose of the stored content: nothing is bound, checked
    // or defined here, so a loaded definition is not overwritten by standard settings.
    ShowSaveLayout = false;
    ShowResetLayout = false;
}

void TNvxReportGeneric::BindDefinition()
{
    TNvxReport::BindDefinition();
    Definition().SetInteger("REPORTTYPE", 1);
}

void TNvxReportFR3::BuildDefinition()
{
    // The base build still runs, including its rights check. The switches are set after it, and
    // mode 2 means that later calls of CheckViewRight no longer test the right.
    TNvxReport::BuildDefinition();
    CanAnalyse = false;
    CanMemorize = false;
    CanEditTables = false;
    ShowSaveLayout = false;
    ShowResetLayout = false;
    RightsMode = 2;
}

void TNvxReportFR3::Show()
{
    // A layout held in memory wins over LayoutFile.
    if (!LayoutData.isEmpty())
        PreviewLayoutStream(LayoutData);
    else
        PreviewLayoutFile(LayoutFile);
}

bool TNvxVendorAPReport::HasViewRight() const
{
    return RptUserRight("VENDORR");
}

bool TNvxCustomerARReport::HasViewRight() const
{
    return RptUserRight("CUSTOMERR");
}

bool TNvxReportGeneralLedger::HasViewRight() const
{
    return RptUserRight("JVR");
}

bool TNvxReportInventory::HasViewRight() const
{
    return RptUserRight("ITEMR");
}

void TNvxReportInventory::DefineReport()
{
    // The base call writes the class name. The two -1 values are then read by
    // SetDefaultItemFilter, which runs later in the build and turns them into the <None> text.
    TNvxReport::DefineReport();
    Definition().Child("REPORTFILTERITEM").SetInteger("LFT", -1);
    Definition().Child("REPORTFILTERITEM").SetInteger("RGT", -1);
}

// ------------------------------------------------------------------------------ registry

void TRegisterReportClass::AddReportClass(const TNvxReportClass& reportClass)
{
    try {
        // Stores a pointer, not a copy, so the reference must live as long as the registry; the
        // static objects of ReportClassOf do. No check for duplicates is made here.
        FClasses.push_back(&reportClass);
    } catch (const std::bad_alloc&) {
        throw Exception(Txt::NOT_ENOUGH_MEMORY.Text());
    }
}

int TRegisterReportClass::IndexOfReportClass(const QString& name) const
{
    for (size_t i = 0; i < FClasses.size(); ++i)
        if (FClasses[i]->ClassName == name && !FClasses[i]->IsLineSpacer())
            return int(i);
    return -1;
}

void TRegisterReportClass::RegisterReportClass(const TNvxReportClass& reportClass)
{
    if (IndexOfReportClass(reportClass.ClassName) == -1)
        AddReportClass(reportClass);
}

void TRegisterReportClass::RegisterReportClasses(std::initializer_list<const TNvxReportClass*> classes)
{
    for (const TNvxReportClass* c : classes)
        RegisterReportClass(*c);
}

const TNvxReportClass* TRegisterReportClass::FindReportClass(const QString& name) const
{
    const int i = IndexOfReportClass(name);
    return i < 0 ? nullptr : FClasses[size_t(i)];
}

TRegisterReportClass& ReportClassRegistry()
{
    static TRegisterReportClass registry;
    return registry;
}

// ------------------------------------------------------------------------------ opening

bool OpenReportByName(const QString& name, TRegisterShowPage& registry)
{
    // An unknown name returns false before anything is created, so the caller can tell it from a
    // report that failed, which raises.
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
    if (!cls)
        return false;
    THourGlass wait;
    // The view right is checked here and the definition is complete on return, so everything below
    // changes a finished definition.
    std::unique_ptr<TNvxReport> report = cls->Create(false);
    if (!registry.Filters().isEmpty())
        report->AssignReportFilters(registry.Filters());
    if (!registry.Groups().empty()) {
        std::vector<TNvxAssignedGroup> groups;
        for (const TReportDrillGroup& g : registry.Groups())
            groups.push_back({g.GroupLine, g.ShowGroupHeader, g.ShowGroupFooter, g.Descending ? QStringLiteral("DESC") : QStringLiteral("ASC")});
        report->AssignReportGroups(groups);
    }
    if (!registry.Columns().empty()) {
        std::vector<TNvxAssignedColumn> columns;
        for (const TReportDrillColumn& c : registry.Columns())
            columns.push_back({c.ColumnLine, c.VisibleOnView});
        report->AssignShowColumns(columns);
    }
    report->SetPlainLayout(registry.PlainLayout() != 0);
    report->SetFilterText(registry.IDText());
    const TParamData& p = registry.Params();
    // The caller's item filter, shown or not, unless it is all items (or none was given).
    if (!p.Text2.isEmpty() && p.Text2 != ProjectResourceString::STR_ALL_FOR_CBO.Text() && p.Text2 != QLatin1String("<All>")) {
        const TRptNode item = report->Definition().Child("REPORTFILTERITEM");
        item.SetFlag("VISIBLE", p.Int4 != 0);
        item.SetText("ITEMNO", p.Text2);
        item.SetInteger("LFT", p.Int5);
        item.SetInteger("RGT", p.Int6);
    }
    // Both dates must be given; one alone is ignored and the defaults set during Create remain.
    if (registry.ReportDateFrom != 0 && registry.ReportDateTo != 0) {
        report->Definition().SetDate("PARAMDATE1", TDateTime(registry.ReportDateFrom));
        report->Definition().SetDate("PARAMDATE2", TDateTime(registry.ReportDateTo));
    }
    report->ModifyBeforePreview = p.Int2 != 0;
    if (!p.LayoutButtons) {
        report->ShowSaveLayout = false;
        report->ShowResetLayout = false;
    }
    // Text1 names the layout file a caller previews instead of the report's own.
    if (!p.Text1.isEmpty())
        report->PreviewLayoutFile(p.Text1);
    else if (p.Int1 != 0)
        report->PrintDirect();
    else
        report->Show();
    return true;
}

namespace {

void RptOpenMemorized(const TMemorizedReport& stored)
{
    std::unique_ptr<TNvxReport> report;
    // Type 1 holds a finished layout rather than an XML definition, so it goes to the preview as
    // bytes and is never passed to LoadDefinition.
    if (stored.ReportType == 1) {
        report = ReportClassOf<TNvxReportFR3>().Create(false);
        static_cast<TNvxReportFR3&>(*report).LayoutData = stored.Report;
        report->Show();
        return;
    }
    if (stored.ReportType == 2) {
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(stored.ClassName);
        if (!cls)
            throw Exception(Txt::CLASS_NOT_REGISTERED.Text().arg(stored.ClassName));
        // A saved layout keeps its own class, so that class's view right and virtual methods
        // apply. CreateBare is enough because the stored definition takes the place of a built
        // one.
        report = cls->CreateBare();
        report->RightsMode = 0;
        report->MemorizedReportID = stored.ReportID;
        report->LoadDefinition(stored.Report);
        // LoadDefinition has cleared the root, and SetDefaultParamDates writes to it, so binding
        // must come between the two.
        report->BindDefinition();
        report->SetDefaultParamDates();
        report->ModifyBeforePreview = TPreferenceData::GetModifyReportBeforePreview();
        report->Show();
        return;
    }
    // Other stored reports open without their original class: the generic class adds no columns or
    // tables of its own and relies on the loaded definition.
    report = ReportClassOf<TNvxReportGeneric>().Create(false);
    report->RightsMode = 1;
    report->MemorizedReportID = stored.ReportID;
    report->LoadDefinition(stored.Report);
    report->BuildDefinition();
    // Besides giving SetDefaultParamDates its root, the generic binding sets REPORTTYPE to 1.
    report->BindDefinition();
    report->SetDefaultParamDates();
    report->ColumnsChangeable = stored.CanModify;
    report->ModifyBeforePreview = TPreferenceData::GetModifyReportBeforePreview();
    report->Show();
}

} // namespace

void InstallReportFramework()
{
    // The framework's own class that opens a designed layout file by name (the main menu's
    // "open a layout file" hands it the file).
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportFR3>());
    SetReportPageRunner(&OpenReportByName);
    SetMemorizedReportOpener(&RptOpenMemorized);
    // The entry windows open their reports (the journal of a document, ...) by class name with
    // the filter lines of the drill.
    if (!ActivityFormServices().PreviewReportPage)
        ActivityFormServices().PreviewReportPage = [](const QString& reportClassName, const QStringList& filters) {
            TRegisterShowPage* registry = GetRegisterShowPage();
            if (!registry)
                return;
            // Clearing comes first, so that settings from an earlier opening do not mix with this
            // drill and the new filters are not wiped.
            registry->ClearParams();
            registry->Filters() = filters;
            registry->ShowPage(reportClassName);
        };
}

void SetReportPreviewService(TReportPreviewService service)
{
    RptPreviewServiceSlot() = std::move(service);
}

const TReportPreviewService& ReportPreviewService()
{
    return RptPreviewServiceSlot();
}

namespace {
TIBTransaction*& BuildSnapshotSlot()
{
    // Returned by reference to the pointer, so the scope class can both read and replace it. The
    // slot does not own the transaction.
    static TIBTransaction* snapshot = nullptr;
    return snapshot;
}
} // namespace

TIBTransaction* ReportBuildSnapshot()
{
    TIBTransaction* snapshot = BuildSnapshotSlot();
    // A transaction that has not been started or has already ended counts as no snapshot, so
    // callers never read in an inactive one.
    return snapshot && snapshot->InTransaction() ? snapshot : nullptr;
}

void RenewReportBuildSnapshot()
{
    // Does nothing when no build is running. The same transaction object is restarted, so pointers
    // to it held by the build stay valid.
    if (TIBTransaction* snapshot = ReportBuildSnapshot()) {
        snapshot->Commit();
        snapshot->StartTransaction();
    }
}

// The previous value is saved in the initializer, before the body overwrites the slot. Scopes may
// be nested but must end in reverse order, as local objects do; starting and ending the
// transaction stays with the caller.
TReportBuildSnapshotScope::TReportBuildSnapshotScope(TIBTransaction* snapshot) : FPrevious(BuildSnapshotSlot())
{
    BuildSnapshotSlot() = snapshot;
}

TReportBuildSnapshotScope::~TReportBuildSnapshotScope()
{
    BuildSnapshotSlot() = FPrevious;
}
