#include "ui/ShowPageReport.h"
#include "core/UtilityQuery.h"

#include "ui/ShowPage.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace ShowPageReportText {
constinit TResString NO_COMPANY{"SHOWPAGE_NO_COMPANY", "No company is open"};
constinit TResString NO_MEMORIZED{"SHOWPAGE_NO_MEMORIZED", "No memorized report is chosen."};
constinit TResString MEMORIZED_MISSING{"SHOWPAGE_MEMORIZED_MISSING", "The memorized report %1 does not exist."};
constinit TResString MEMORIZED_NOT_HERE{"SHOWPAGE_MEMORIZED_NOT_HERE", "Memorized reports cannot be opened in this version of the program."};
constinit TResString MEMORIZED_FAILED{"SHOWPAGE_MEMORIZED_FAILED", "Failed to load Memorized Report."};

// The message tables translate these texts.
const TResStringGroup ShowPageReportTexts{&NO_COMPANY, &NO_MEMORIZED, &MEMORIZED_MISSING, &MEMORIZED_NOT_HERE,
    &MEMORIZED_FAILED};
} // namespace ShowPageReportText

namespace {

constexpr const char* ViewRightMessage = "You do not have the right to view this report.";

QString YesNo(bool v)
{
    return v ? QStringLiteral("YES") : QStringLiteral("NO");
}

QDomElement AppendText(QDomElement parent, const QString& tag, const QString& text)
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement e = doc.createElement(tag);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
    return e;
}

QString ChildText(const QDomElement& parent, const QString& tag)
{
    return parent.firstChildElement(tag).text();
}

// A flag of the request: the upper-cased text "YES".
bool ChildFlag(const QDomElement& parent, const QString& tag)
{
    return ChildText(parent, tag).toUpper() == QLatin1String("YES");
}

// The place of an element kind in the request: the drill type, the page, the record, then the
// filters, the groups and the columns, each kind in one run, and the rest after them.
int RequestRank(const QString& tag)
{
    static const QStringList order = {QStringLiteral("DRILLTYPE"), QStringLiteral("PAGENAME"), QStringLiteral("RELATIONID"),
                                      QStringLiteral("FILTERS"),   QStringLiteral("GROUPS"),   QStringLiteral("COLUMNS")};
    const qsizetype rank = order.indexOf(tag);
    return rank < 0 ? int(order.size()) : int(rank);
}

// Puts a new element after the last one of its kind (or of a kind before it).
QDomElement PlaceInRequest(QDomElement page, QDomElement element)
{
    const int rank = RequestRank(element.tagName());
    for (QDomElement e = page.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (RequestRank(e.tagName()) > rank) {
            page.insertBefore(element, e);
            return element;
        }
    page.appendChild(element);
    return element;
}

QDomElement NewText(QDomDocument& doc, const QString& tag, const QString& text)
{
    QDomElement e = doc.createElement(tag);
    e.appendChild(doc.createTextNode(text));
    return e;
}

// A read transaction of its own on the company connection, rolled back when it goes.
class TReadTransaction {
public:
    TReadTransaction()
    {
        TIBDatabase* db = GetIBDatabase();
        if (!db || !db->Connected())
            throw Exception(ShowPageReportText::NO_COMPANY.Text());
        FTr.SetDefaultDatabase(db);
        FTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTr.StartTransaction();
        FSQL.SetDatabase(db);
        FSQL.SetTransaction(&FTr);
    }
    ~TReadTransaction()
    {
        FSQL.Close();
        if (FTr.InTransaction()) {
            try {
                FTr.Rollback();
            } catch (const std::exception&) {
                // A lost connection: nothing to give back.
            }
        }
    }
    TReadTransaction(const TReadTransaction&) = delete;
    TReadTransaction& operator=(const TReadTransaction&) = delete;
    TIBSQL& SQL() noexcept { return FSQL; }

private:
    TIBTransaction FTr;
    TIBSQL FSQL;
};

TMemorizedReportOpener& MemorizedReportOpener()
{
    static TMemorizedReportOpener opener;
    return opener;
}

}  // namespace

QString DateToDMYText(TDateTime date)
{
    // Written with "/" whatever the user's date separator: the report reads it as DD/MM/YYYY.
    TFormatSettings slashes = FormatSettings();
    slashes.DateSeparator = u'/';
    return FormatDateTime(QStringLiteral("dd/mm/yyyy"), date, slashes);
}

// ------------------------------------------------------------------ TShowPage_Report

TShowPage_Report::TShowPage_Report(const QString& reportClassName)
{
    FDocument.setContent(QStringLiteral("<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE></RELATEDPAGE>"));
    PlaceInRequest(Page(), NewText(FDocument, QStringLiteral("PAGENAME"), reportClassName));
}

TShowPage_Report::~TShowPage_Report()
{
    FDocument.clear();
}

QString TShowPage_Report::Text(const QString& tag) const
{
    return ChildText(Page(), tag);
}

void TShowPage_Report::AddFilter(const QString& filterLine)
{
    QDomElement filters = PlaceInRequest(Page(), FDocument.createElement(QStringLiteral("FILTERS")));
    AppendText(filters, QStringLiteral("FILTERLINE"), filterLine);
}

namespace {

QString QuotedFilterValue(const QString& value)
{
    QString t = value;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

void TShowPage_Report::AddFilterValue(const QString& fieldName, const QString& op, const QString& value)
{
    AddFilter(fieldName + QLatin1Char('#') + op + QLatin1Char('#') + QuotedFilterValue(value));
}

void TShowPage_Report::AddFilterDates(const QString& fieldName, TDateTime from, TDateTime to)
{
    AddFilter(fieldName + QStringLiteral("#BETWEEN#") + QuotedFilterValue(DateToDMYText(from)) + QStringLiteral(" AND ") +
              QuotedFilterValue(DateToDMYText(to)));
}

void TShowPage_Report::SetParamDate1(TDateTime date)
{
    AddFilter(QStringLiteral("PARAMDATE1#=#") + DateToDMYText(date));
}

void TShowPage_Report::SetParamDate2(TDateTime date)
{
    AddFilter(QStringLiteral("PARAMDATE2#=#") + DateToDMYText(date));
}

void TShowPage_Report::SetDefaultPeriod()
{
    const TCompanyData* company = GetCompanyData();
    if (!company)
        throw Exception(ShowPageReportText::NO_COMPANY.Text());
    SetParamDate1(company->StartDate);
    SetParamDate2(Date());
}

void TShowPage_Report::AddGroup(const QString& fieldName, bool descending, bool showHeader, bool showFooter)
{
    QDomElement group = PlaceInRequest(Page(), FDocument.createElement(QStringLiteral("GROUPS")));
    AppendText(group, QStringLiteral("GROUPLINE"), fieldName);
    AppendText(group, QStringLiteral("SHOWGROUPHEADER"), YesNo(showHeader));
    AppendText(group, QStringLiteral("SHOWGROUPFOOTER"), YesNo(showFooter));
    AppendText(group, QStringLiteral("GROUPORDER"), descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

void TShowPage_Report::AddOrderBy(const QString& orderBy)
{
    QString field = orderBy;
    bool descending = false;
    if (orderBy.contains(QLatin1Char(' '))) {
        field = GetDelimitedToken(orderBy, QStringLiteral(" "), 1);
        const QString direction = GetDelimitedToken(orderBy, QStringLiteral(" "), 2).toUpper();
        if (direction == QLatin1String("DESC"))
            descending = true;
        else if (direction != QLatin1String("ASC"))
            throw Exception(QStringLiteral("Unknown Order By format!"));
    }
    AddGroup(field, descending, false, false);
}

void TShowPage_Report::AddOrderByList(const QString& orderByList)
{
    QString rest = orderByList;
    for (qsizetype comma = rest.indexOf(QLatin1Char(',')); comma >= 0; comma = rest.indexOf(QLatin1Char(','))) {
        const QString item = rest.left(comma).trimmed();
        rest = rest.mid(comma + 1);
        AddOrderBy(item);
    }
    AddOrderBy(rest.trimmed());
}

void TShowPage_Report::AddColumn(const QString& columnName, bool visibleOnView)
{
    QDomElement column = PlaceInRequest(Page(), FDocument.createElement(QStringLiteral("COLUMNS")));
    AppendText(column, QStringLiteral("COLUMNLINE"), columnName);
    AppendText(column, QStringLiteral("VISIBLEONVIEW"), YesNo(visibleOnView));
}

void TShowPage_Report::SetRelationID(const QString& relationID)
{
    const QDomElement old = Page().firstChildElement(QStringLiteral("RELATIONID"));
    if (!old.isNull())
        Page().removeChild(old);
    PlaceInRequest(Page(), NewText(FDocument, QStringLiteral("RELATIONID"), relationID));
}

void TShowPage_Report::SetItemFilter(const QString& itemNo, int lft, int rgt, bool visible)
{
    const QDomElement old = Page().firstChildElement(QStringLiteral("REPORTFILTERITEM"));
    if (!old.isNull())
        Page().removeChild(old);
    QDomElement item = FDocument.createElement(QStringLiteral("REPORTFILTERITEM"));
    Page().appendChild(item);
    AppendText(item, QStringLiteral("VISIBLE"), YesNo(visible));
    AppendText(item, QStringLiteral("ITEMNO"), itemNo);
    AppendText(item, QStringLiteral("LFT"), QString::number(lft));
    AppendText(item, QStringLiteral("RGT"), QString::number(rgt));
}

void TShowPage_Report::Execute(bool printDirect)
{
    const QString className = Text(QStringLiteral("PAGENAME"));
    if (className.isEmpty())
        return;
    if (FUseMemorized) {
        const int32_t memorized = FindOwnMemorizedReport(className, GetCurrentUserID());
        if (memorized > 0) {
            TShowPage_MemorizedReport(memorized).Open();
            return;
        }
    }
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    const QDomElement page = Page();
    for (QDomElement e = page.firstChildElement(QStringLiteral("FILTERS")); !e.isNull(); e = e.nextSiblingElement(QStringLiteral("FILTERS")))
        registry->Filters() << ChildText(e, QStringLiteral("FILTERLINE"));
    for (QDomElement e = page.firstChildElement(QStringLiteral("GROUPS")); !e.isNull(); e = e.nextSiblingElement(QStringLiteral("GROUPS")))
        registry->Groups().push_back({ChildText(e, QStringLiteral("GROUPLINE")), ChildFlag(e, QStringLiteral("SHOWGROUPHEADER")),
                                      ChildFlag(e, QStringLiteral("SHOWGROUPFOOTER")),
                                      ChildText(e, QStringLiteral("GROUPORDER")).toUpper() == QLatin1String("DESC")});
    for (QDomElement e = page.firstChildElement(QStringLiteral("COLUMNS")); !e.isNull(); e = e.nextSiblingElement(QStringLiteral("COLUMNS")))
        registry->Columns().push_back(
            {ChildText(e, QStringLiteral("COLUMNLINE")), ChildFlag(e, QStringLiteral("VISIBLEONVIEW"))});
    registry->SetPlainLayout(FPlainLayout ? 1 : 0);
    const QString relation = Text(QStringLiteral("RELATIONID"));
    if (!relation.isEmpty())
        registry->SetIDText(relation);
    const QDomElement item = page.firstChildElement(QStringLiteral("REPORTFILTERITEM"));
    TParamData& p = registry->Params();
    p.Int4 = ChildFlag(item, QStringLiteral("VISIBLE")) ? 1 : 0;
    const QString itemNo = ChildText(item, QStringLiteral("ITEMNO"));
    p.Text2 = itemNo.isEmpty() ? QStringLiteral("<All>") : itemNo;
    p.Int5 = ChildText(item, QStringLiteral("LFT")).toInt();
    p.Int6 = ChildText(item, QStringLiteral("RGT")).toInt();
    p.Int2 = FModifyBeforePreview ? 1 : 0;
    p.Int3 = FUseMemorized ? 1 : 0;
    p.Int1 = printDirect ? 1 : 0;
    registry->ShowPage(className);
}

int32_t FindOwnMemorizedReport(const QString& reportClassName, int32_t userID)
{
    TReadTransaction read;
    ExecSQLValues(read.SQL(), QStringLiteral("select ReportID from MemReports where ClassName = ? and OwnerUserID = ? and ReportType = 2"),
                  {reportClassName, userID});
    return read.SQL().Eof() ? -1 : read.SQL().Fields(0).AsInteger();
}

// ------------------------------------------------------------------ TShowPage_MemorizedReport

void SetMemorizedReportOpener(TMemorizedReportOpener opener)
{
    MemorizedReportOpener() = std::move(opener);
}

void TShowPage_MemorizedReport::Open()
{
    if (FReportID == -1)
        throw Exception(ShowPageReportText::NO_MEMORIZED.Text());
    TMemorizedReport report;
    {
        TReadTransaction read;
        ExecSQLText(read.SQL(),
                    QStringLiteral("select m.Report, m.ReportType, m.ClassName from MemReports m where m.ReportID = %1").arg(FReportID));
        if (read.SQL().Eof())
            throw Exception(ShowPageReportText::MEMORIZED_MISSING.Text().arg(FReportID));
        report.ReportID = FReportID;
        report.Report = read.SQL().Fields(0).AsBytes();
        report.ReportType = read.SQL().Fields(1).AsInteger();
        report.ClassName = read.SQL().Fields(2).AsString();
        report.CanModify = FCanModify;
    }
    if (report.ReportType < 0 || report.ReportType > 2)
        return;
    const TMemorizedReportOpener& opener = MemorizedReportOpener();
    if (!opener)
        throw Exception(ShowPageReportText::MEMORIZED_NOT_HERE.Text());
    if (report.ReportType != 0) {
        opener(report);
        return;
    }
    try {
        opener(report);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (e.Message().contains(QLatin1String(ViewRightMessage)))
            throw;
        throw Exception(ShowPageReportText::MEMORIZED_FAILED.Text());
    } catch (const std::exception&) {
        throw Exception(ShowPageReportText::MEMORIZED_FAILED.Text());
    }
}
