/*
 * Reads the journal rows of an account history, with running balances and totals per month, and
 * prepares the matching filter for the report. ConnectDatabase starts the first reading; from then
 * on ApplyFilter is the way in: BuildWhere turns the public filter fields into FWhere and its
 * parameters, ReadOpening sums what lies before the date range, and ReadRows adds the rows to that
 * sum. Document numbers are fetched later, when Row is asked for a row. One statement object,
 * FSQL, serves all the queries, so each has to be finished before the next begins. The window
 * learns of changes through the optional On... callbacks.
 */
#include "GLHistoryDM.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "reports/framework/ReportConst.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <algorithm>
#include <functional>
#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace {

// The columns of a history row. The number and description of the document behind a journal
// (what GET_SOURCENO answers) are read only for the kinds of journal that have one; the account,
// department and project come from the module's own lookups, so that the list reads in one
// pass over the history.
const char* const kGLHistColumns =
    "SELECT A.GLHISTID, A.SEQ, A.GLACCOUNT, A.TRANSDATE, A.TRANSDESCRIPTION, A.BASEAMOUNT, A.PRIMEAMOUNT, "
    "A.INVOICEID, A.PERSONID, A.Source, A.TransType, A.DEPTID, A.PROJECTID ";
// Used as a search term in BuildWhere. For other kinds of journal the case has no branch and
// yields null, which equals nothing, so those rows drop out when a document number is searched.
const char* const kGLHistSourceNo =
    "(case when A.Source = 'GL' then (select first 1 JVNUMBER from JV where GLHISTID = A.GLHISTID) "
    "when A.Source = 'AR' and A.TransType in ('INV', 'DLV') then (select INVOICENO from ARINV where ARINVOICEID = "
    "A.INVOICEID) "
    "when A.Source = 'AP' and A.TransType in ('INV', 'RCV') then (select SEQUENCENO from APINV where APINVOICEID = "
    "A.INVOICEID) end)";
// The running balances and the month totals depend on this order. GLHISTID and SEQ settle the
// order within one day, so a refresh does not shuffle rows of the same date.
const char* const kGLHistOrder = " ORDER BY A.TRANSDATE, A.GLHISTID, A.SEQ";

// The decimals are optional: 1234.5 gives "1,234.5" and 1200 gives "1,200" with the usual
// separators.
QString GLHistMoney(Currency c)
{
    return FormatFloat(QStringLiteral("#,##0.##"), double(c.Raw()) / double(Currency::Scale));
}

} // namespace

namespace GLHistoryText {
// The kinds of journal the message texts have no name for yet.
constinit TResString PD_ADJ{"GLHIST_PD_ADJ", "Production Adjustment"};
constinit TResString PD_DIS{"GLHIST_PD_DIS", "Production Dissasembly"};
constinit TResString PD_FIN{"GLHIST_PD_FIN", "Finished Good Production"};
constinit TResString PD_COH{"GLHIST_PD_COH", "Closing Production"};
constinit TResString P3_RES{"GLHIST_P3_RES", "Product And Material Result (ver 3)"};
constinit TResString P3_MR{"GLHIST_P3_MR", "Material Release (ver 3)"};

// The message tables translate these texts.
const TResStringGroup GLHistoryDMTexts{&PD_ADJ, &PD_DIS, &PD_FIN, &PD_COH, &P3_RES, &P3_MR};
} // namespace GLHistoryText

// The position in this table is also the index into Include, so both have the same length and
// order. The last value of an entry is its state after ResetFilter; two of the twenty, the cash
// kinds, start switched off and have no report code.
const std::vector<TGLHistoryKind>& TdmGLHistory::Kinds()
{
    static const std::vector<TGLHistoryKind> kinds{
        {"AP", "INV", "APINV", "Purchase Invoice", true},   {"CH", "PUR", nullptr, "Cash Purchase", false},
        {"AP", "RCV", "APRCV", "Receive Items", true},      {"AP", "CHQ", "APCHQ", "Purchase Payment", true},
        {"AP", "RTR", "APRTR", "Purchase Return", true},    {"AR", "INV", "ARINV", "Sales Invoice", true},
        {"CH", "SLS", nullptr, "Cash Sales", false},        {"AR", "DLV", "ARDLV", "Delivery Order", true},
        {"AR", "PMT", "ARPMT", "Sales Receipt", true},      {"AR", "RTR", "ARRTR", "Sales Return", true},
        {"GL", "JV", "GLJV", "Journal Voucher", true},      {"GL", "PMT", "GLPMT", "Payment", true},
        {"GL", "DPT", "GLDPT", "Deposit", true},            {"FA", "ACQ", "FAACQ", "FA Acquisition", true},
        {"FA", "DIS", "FADIS", "FA Disposed", true},        {"IT", "ADJ", "ITADJ", "Inventory Adjustment", true},
        {"PR", "JOB", "PRJOB", "Job Costing", true},        {"PD", "MR", "PDMR", "Material Release", true},
        {"PD", "RES", "PDRES", "Product And Material Result", true},
        {"IN", "USE", "INUSE", "Material In Used", true},
    };
    return kinds;
}

// Looks in three places in turn: the short table of named texts, the text constant made from the
// report code, and the English label of the kind. "AR" with "INV" is found as "STR_ARINV", for
// example. Pairs outside Kinds are looked up in the second table, and a pair found nowhere gives
// an empty string.
QString TdmGLHistory::InvoiceTypeLabel(const QString& source, const QString& transType)
{
    // Each kind reads as the message texts name it, in the language of the setting: the kinds
    // with a report code under "STR_" + that code, the others under their own text.
    for (const TGLHistoryKind& k : Kinds())
        if (source == QLatin1String(k.Source) && transType == QLatin1String(k.TransType)) {
            // Asked before the report code, so "PD MR" takes STR_MTRLRELEASE even though it has
            // the code PDMR.
            static const struct {
                const char* Source;
                const char* TransType;
                TResString* Text;
            } named[] = {{"CH", "PUR", &ReportConst::STR_CHPUR},
                         {"CH", "SLS", &ReportConst::STR_CHSLS},
                         {"PD", "MR", &ProjectResourceString::STR_MTRLRELEASE},
                         {"PD", "RES", &ProjectResourceString::STR_PRODUCTRESULT},
                         {"IN", "USE", &ProjectResourceString::StrMatInUsed}};
            for (const auto& n : named)
                if (source == QLatin1String(n.Source) && transType == QLatin1String(n.TransType))
                    return n.Text->Text();
            if (k.ReportCode)
                if (const TResString* text = FindTextConstant(QStringLiteral("STR_") + QLatin1String(k.ReportCode)))
                    return text->Text();
            return QString::fromLatin1(k.Label);
        }
    static const struct {
        const char* Key;
        TResString* Text;
    } more[] = {{"AP ORD", &ReportConst::STR_APODR},
                {"AR ORD", &ReportConst::STR_ARODR},
                {"PD DER", &ProjectResourceString::S_PROD_ORDER},
                {"PD ADJ", &GLHistoryText::PD_ADJ},
                {"PD DIS", &GLHistoryText::PD_DIS},
                {"PD FIN", &GLHistoryText::PD_FIN},
                {"PD COH", &GLHistoryText::PD_COH},
                {"P3 RES", &GLHistoryText::P3_RES},
                {"P3 MR", &GLHistoryText::P3_MR},
                {"NV END", &ProjectResourceString::STR_PROJECTENDING}};
    // The key is joined with one blank, the same form as TxType in a row.
    const QString key = source + QLatin1Char(' ') + transType;
    for (const auto& m : more)
        if (key == QLatin1String(m.Key))
            return m.Text->Text();
    return {};
}

// Does not touch the database, which leaves the caller time to assign the callbacks before
// ConnectDatabase makes the first reading.
TdmGLHistory::TdmGLHistory(QObject* owner, const QString& account, int personID, TIBDatabase* database)
    : TAnchestorDataModule(owner), FAccount(account), FPersonID(personID), FDatabase(database),
      FTrans(std::make_unique<TIBTransaction>()), FSQL(std::make_unique<TIBSQL>())
{
    FTrans->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    ResetFilter();
}

TdmGLHistory::~TdmGLHistory()
{
    // FEvents is also a child of this object, but Qt would delete it only in the base destructor,
    // after FSQL and FTrans are gone; its handler uses both, so it goes first.
    if (FEvents) {
        try {
            if (FEvents->Registered())
                FEvents->UnRegisterEvents();
        } catch (...) {
        }
        delete FEvents;
        FEvents = nullptr;
    }
    FSQL->Close();
    if (FTrans->InTransaction())
        FTrans->Rollback();
}

// The connection is made before OpenHistory, which already runs queries. Callbacks assigned by now
// receive the first caption, list and column settings.
void TdmGLHistory::ConnectDatabase()
{
    FTrans->SetDefaultDatabase(FDatabase);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTrans.get());
    OpenHistory();
}

// Returns to the starting filter, reads the list and then tells the window which of the two
// optional columns to show. Here both states are reported without comparing them; CompanyChanged
// reports only differences.
void TdmGLHistory::OpenHistory()
{
    ResetFilter();
    RegisterEvents();
    ApplyFilter();
    ReadColumnPreferences(FShowDepartment, FShowProject);
    if (OnVisColumnDBGrid) {
        OnVisColumnDBGrid(QStringLiteral("DEPTNO"), FShowDepartment);
        OnVisColumnDBGrid(QStringLiteral("PROJECTNO"), FShowProject);
    }
}

void TdmGLHistory::RegisterEvents()
{
    // A second call changes nothing, so reopening the history does not register the events twice.
    if (FEvents || !FDatabase)
        return;
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(FDatabase);
    FEvents->SetEvents({QStringLiteral("COMPANY"), QStringLiteral("GL_HIST")});
    // The handler is set before the registration, so no notice can arrive without one.
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        RunGuarded([this, name] { EventAlert(name); });
    };
    try {
        FEvents->RegisterEvents();
    } catch (...) {
        // Without the notices the window still works: F5 reads the history again.
    }
}

bool TdmGLHistory::EventsRegistered() const
{
    return FEvents && FEvents->Registered();
}

void TdmGLHistory::EventAlert(const QString& eventName)
{
    // A window that sets OnHistoryChanged takes over the refresh and can pass its current row to
    // RefreshHistory; otherwise the rows are read again here without a row to return to.
    if (eventName == QLatin1String("GL_HIST")) {
        if (OnHistoryChanged)
            OnHistoryChanged();
        else
            RefreshHistory(-1);
    } else if (eventName == QLatin1String("COMPANY")) {
        CompanyChanged();
    }
}

// Leaves FSQL closed for the next query. Without a company row the flags are an empty string.
void TdmGLHistory::ReadColumnPreferences(bool& department, bool& project)
{
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    FSQL->Close();
    FSQL->SetSQLText(QStringLiteral("select first 1 Reserved1 from Company"));
    FSQL->ExecQuery();
    const QString flags = FSQL->Eof() ? QString() : FSQL->Fields(0).AsString();
    FSQL->Close();
    // Only the two flags of the columns are read: a character elsewhere in the string that is
    // damaged does not hide columns the company uses.
    department = PreferenceFlagOn(flags, PreferenceFlagMultiDepartment);
    project = PreferenceFlagOn(flags, PreferenceFlagMultiProject);
}

// Ending the transaction does not disturb the list, because its rows are held in memory;
// ReadColumnPreferences starts the next one. The window is told only about a column whose state
// really changed.
void TdmGLHistory::CompanyChanged()
{
    // A fresh look at the company row: the list's transaction started before the change.
    if (FTrans->InTransaction())
        FTrans->Commit();
    bool department = false, project = false;
    ReadColumnPreferences(department, project);
    if (department != FShowDepartment) {
        FShowDepartment = department;
        if (OnVisColumnDBGrid)
            OnVisColumnDBGrid(QStringLiteral("DEPTNO"), department);
    }
    if (project != FShowProject) {
        FShowProject = project;
        if (OnVisColumnDBGrid)
            OnVisColumnDBGrid(QStringLiteral("PROJECTNO"), project);
    }
}

// Goes back to the account and person given to the constructor and to the current month: on 15
// March the range runs from 1 to 15 March. For person, department and project a negative ID means
// no filter, while 0 is a value that is filtered on.
void TdmGLHistory::ResetFilter()
{
    FilterAccount = FAccount;
    FilterSourceNo.clear();
    FilterSource.clear();
    FilterTransType.clear();
    FilterAccountType = 0;
    FilterPersonID = FPersonID;
    FilterPersonNo.clear();
    FilterDeptID = -1;
    FilterDeptNo.clear();
    FilterProjectID = -1;
    FilterProjectNo.clear();
    UseDateRange = true;
    const QDate today = QDate::currentDate();
    DateFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    DateTo = TDateTime::FromQDate(today);
    // Rebuilt from Kinds so that Include has one entry for each kind; BuildWhere indexes both with
    // the same number.
    Include.clear();
    for (const TGLHistoryKind& k : Kinds())
        Include.push_back(k.OnAtReset);
}

// Each filter in use adds a term to the SQL, its values to params and an entry to the report
// filter, so that the printed report matches the list. The order of params has to follow the
// question marks in FWhere. For account 1100 and department 4 the text is "A.GLACCOUNT = ? and
// A.DeptID = ?" with 1100 and 4. The date range is left out, because the opening balance and the
// rows need different dates; their readers append it.
void TdmGLHistory::BuildWhere(QList<QVariant>& params)
{
    // An empty text and "<All>" both mean that the field does not filter.
    const auto given = [](const QString& v) { return !v.isEmpty() && v != QLatin1String("<All>"); };
    bool allOn = true, noneOn = true;
    for (size_t i = 0; i < Kinds().size(); ++i) {
        // The kinds that start switched off take no part in the all or none test. After
        // ResetFilter allOn is therefore true and no term on the kind is added, which also lets
        // through journals whose kind is not in the table.
        if (!Kinds()[i].OnAtReset)
            continue;
        allOn = allOn && Include[i];
        noneOn = noneOn && !Include[i];
    }
    FReportFilter.clear();
    QStringList terms;
    if (given(FilterAccount)) {
        terms << QStringLiteral("A.GLACCOUNT = ?");
        params << FilterAccount;
        FReportFilter << QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT#=#'%1'").arg(FilterAccount);
    }
    if (given(FilterSourceNo)) {
        terms << QString::fromLatin1(kGLHistSourceNo) + QStringLiteral(" = ?");
        params << FilterSourceNo;
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCENO#=#'%1'").arg(FilterSourceNo);
    }
    if (given(FilterSource)) {
        terms << QStringLiteral("A.Source = ?");
        params << FilterSource;
        FReportFilter << QStringLiteral("GLHIST.SOURCE#=#'%1'").arg(FilterSource);
    }
    if (given(FilterTransType)) {
        terms << QStringLiteral("A.TransType = ?");
        params << FilterTransType;
        FReportFilter << QStringLiteral("GLHIST.TRANSTYPE#=#'%1'").arg(FilterTransType);
    }
    if (FilterAccountType > 0) {
        terms << QStringLiteral("B.AccountType = ?");
        params << FilterAccountType;
        FReportFilter << QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTTYPE#=#%1").arg(FilterAccountType);
    }
    if (FilterPersonID >= 0) {
        terms << QStringLiteral("A.PersonID = ? and B.AccountType in (8, 13)");
        params << FilterPersonID;
        // The report filters by the person's number, not the ID, so the number is looked up when
        // the caller gave only the ID. The query uses FSQL and the transaction ApplyFilter has
        // started.
        if (FilterPersonID > 0 && FilterPersonNo.isEmpty())
            FilterPersonNo = SelectText(*FSQL, QStringLiteral("select PERSONNO from PersonData where ID = ?"),
                                        {FilterPersonID});
        FReportFilter << QStringLiteral("GET_SOURCENO.PERSONNO#LIKE#'%1'").arg(FilterPersonNo)
                      << QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTTYPE#in#('8','13')");
    }
    if (FilterDeptID >= 0) {
        terms << QStringLiteral("A.DeptID = ?");
        params << FilterDeptID;
        FReportFilter << QStringLiteral("GLHIST_DEPTID.DEPTNO#in#('%1')").arg(FilterDeptNo);
    }
    if (FilterProjectID >= 0) {
        terms << QStringLiteral("A.ProjectID = ?");
        params << FilterProjectID;
        FReportFilter << QStringLiteral("GLHIST_PROJECTID.PROJECTNO#in#('%1')").arg(FilterProjectNo);
    }
    // With none switched on, the list shows the journals that carry neither source nor type
    // instead of dropping the condition.
    if (noneOn) {
        terms << QStringLiteral("(A.Source is Null and A.TransType is Null)");
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCETYPE#is#Null");
    } else if (!allOn) {
        QStringList kinds, codes{QStringLiteral("'-1'")};
        for (size_t i = 0; i < Kinds().size(); ++i) {
            if (!Include[i])
                continue;
            // Two parameters for each kind, in the order of the marks: with AP INV and GL JV
            // chosen the term has two pairs joined by "or" and params grows by four.
            kinds << QStringLiteral("(A.Source = ? and A.TransType = ?)");
            params << QString::fromLatin1(Kinds()[i].Source) << QString::fromLatin1(Kinds()[i].TransType);
            if (Kinds()[i].ReportCode)
                codes << QStringLiteral("'%1'").arg(QString::fromLatin1(Kinds()[i].ReportCode));
        }
        terms << QStringLiteral("( ") + kinds.join(QStringLiteral(" or ")) + QStringLiteral(" )");
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCETYPE#in#(%1)").arg(codes.join(QLatin1Char(',')));
    }
    // A date range alone counts as a filter. "1=1" gives the readers a condition to which they can
    // append the dates with "and".
    FFiltered = !terms.isEmpty() || UseDateRange;
    FWhere = terms.isEmpty() ? QStringLiteral("1=1") : terms.join(QStringLiteral(" and "));
}

// Looks for the alias in the finished text, so a new term on the account table has to write "B."
// in capitals. Values typed by the user cannot match, since they are bound as parameters and never
// stand in FWhere.
bool TdmGLHistory::NeedsAccountJoin() const
{
    return FWhere.contains(QLatin1String("B."));
}

// Expects the parameters of BuildWhere followed, with a date range, by DateFrom and DateTo.
// Between includes both days.
QString TdmGLHistory::StatementText() const
{
    QString where = FWhere;
    if (UseDateRange)
        where += QStringLiteral(" and (A.TransDate between ? and ?)");
    return QString::fromLatin1(kGLHistColumns) + QStringLiteral("FROM GLHIST A ") +
           (NeedsAccountJoin() ? QStringLiteral("inner join GLACCNT B on a.GLAccount = b.GLAccount ") : QString()) +
           QStringLiteral("where ") + where + QString::fromLatin1(kGLHistOrder);
}

// Without a date range the report still gets two dates, the first and last of the whole history.
// They are read on the first request only, since the list itself does not need them, and the flag
// keeps them from being appended twice. An empty history gives empty dates.
QStringList TdmGLHistory::ReportFilter()
{
    if (FReportDatesPending) {
        FReportDatesPending = false;
        if (!FTrans->InTransaction())
            FTrans->StartTransaction();
        ExecSQLValues(*FSQL, QStringLiteral("select min(TransDate), max(TransDate) from GLHIST"));
        const auto dmy = [this](int i) {
            return FSQL->Fields(i).IsNull() ? QString()
                                            : FSQL->Fields(i).AsDateTime().ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
        };
        const QString first = dmy(0), last = dmy(1);
        FSQL->Close();
        FReportFilter << QStringLiteral("PARAMDATE1#=#%1").arg(first) << QStringLiteral("PARAMDATE2#=#%1").arg(last);
    }
    return FReportFilter;
}

// Rebuilds everything that depends on the filter fields: the caption, the report filter, the
// opening balance, the rows and the window's view. Call it after changing a filter field; nothing
// is read by the change itself.
void TdmGLHistory::ApplyFilter()
{
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    QList<QVariant> params;
    BuildWhere(params);
    FCaption = FFiltered ? ProjectResourceString::STR_ACCOUNT_HISTORY.Text() + QLatin1Char(' ') +
                               ProjectResourceString::STR_SFiltered.Text()
                         : ProjectResourceString::STR_ACCOUNT_HISTORY.Text();
    if (!FFiltered)
        FReportFilter.clear();
    if (UseDateRange) {
        FReportFilter << QStringLiteral("PARAMDATE1#=#%1").arg(DateFrom.ToQDate().toString(QStringLiteral("dd/MM/yyyy")))
                      << QStringLiteral("PARAMDATE2#=#%1").arg(DateTo.ToQDate().toString(QStringLiteral("dd/MM/yyyy")));
        FReportDatesPending = false;
    } else
        FReportDatesPending = true;
    if (OnSetCaptionForm)
        OnSetCaptionForm(FCaption);
    if (OnSetmnuFilter)
        OnSetmnuFilter(FFiltered ? 1 : 0);
    // A program running on a plain QCoreApplication has no cursor to change, so the wait cursor is
    // used only with a QApplication.
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The opening balance comes first because ReadRows starts its running balance from it.
        ReadOpening(params);
        ReadRows(params);
    } catch (...) {
        // Qt keeps the override cursors on a stack; without this call a failed query would leave
        // the wait cursor in place.
        if (gui)
            QApplication::restoreOverrideCursor();
        throw;
    }
    if (gui)
        QApplication::restoreOverrideCursor();
    // Sent last, when FRows and FPeriods are complete.
    if (OnSetViewList)
        OnSetViewList();
}

// Sums the rows that pass the same filter but are dated before DateFrom. With a range from 1
// March, two earlier rows of 300 and -50 give an opening balance of 250. Without a date range the
// rows start at the beginning of the history, so the opening stays zero.
void TdmGLHistory::ReadOpening(const QList<QVariant>& params)
{
    FOpening = Currency();
    FOpeningPrime = Currency();
    if (!UseDateRange)
        return;
    QString sql = QStringLiteral("select coalesce(sum(A.BASEAMOUNT), 0), coalesce(sum(A.PRIMEAMOUNT), 0) from GLHIST A ");
    if (NeedsAccountJoin())
        sql += QStringLiteral("inner join GLACCNT B on a.GLAccount = b.GLAccount ");
    sql += QStringLiteral("where ") + FWhere + QStringLiteral(" and A.TransDate < ?");
    // The date is added after the others because its question mark is the last one in the
    // statement.
    QVariantList values = params;
    values << QVariant(DateFrom.ToQDate());
    ExecSQLValues(*FSQL, sql, values);
    if (!FSQL->Eof()) {
        FOpening = FSQL->Fields(0).AsCurrency();
        FOpeningPrime = FSQL->Fields(1).AsCurrency();
    }
    FSQL->Close();
}

// Reads in three steps that share FSQL: the departments and projects, then the history rows with
// their balances and month totals, and last the accounts of the rows found.
void TdmGLHistory::ReadRows(const QList<QVariant>& params)
{
    FRows.clear();
    FPeriods.clear();
    TIBSQL& q = *FSQL;
    // the small lookups, read once
    struct Named {
        QString No, Name;
    };
    QHash<int, Named> departments, projects;
    QHash<QString, QPair<int, QString>> accounts;
    ExecSQLValues(q, QStringLiteral("select DeptID, DeptNo, DeptName from Department"));
    for (; !q.Eof(); q.Next())
        departments.insert(q.Fields(0).AsInteger(), {q.Fields(1).AsString(), q.Fields(2).AsString()});
    ExecSQLValues(q, QStringLiteral("select ProjectID, ProjectNo, ProjectName from Project"));
    for (; !q.Eof(); q.Next())
        projects.insert(q.Fields(0).AsInteger(), {q.Fields(1).AsString(), q.Fields(2).AsString()});
    q.Close();
    // The two dates come last, as StatementText places their marks.
    QVariantList values = params;
    if (UseDateRange)
        values << QVariant(DateFrom.ToQDate()) << QVariant(DateTo.ToQDate());
    ExecSQLValues(q, StatementText(), values);
    // The first row's balance is the opening plus its amount: from 100, rows of 50 and -30 show
    // 150 and 120, and their month gets debit 50, credit 30 and balance 120.
    Currency balance = FOpening, primeBalance = FOpeningPrime;
    const auto text = [&q](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString(); };
    for (; !q.Eof(); q.Next()) {
        TGLHistoryRow r;
        r.GLHistID = q.Fields(0).AsInteger();
        r.Seq = q.Fields(1).AsInteger();
        r.GLAccount = text(2);
        r.TransDate = q.Fields(3).AsDateTime();
        r.TransDescription = text(4);
        r.BaseAmount = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
        r.PrimeAmount = q.Fields(6).IsNull() ? Currency() : q.Fields(6).AsCurrency();
        r.InvoiceID = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
        r.PersonID = q.Fields(8).IsNull() ? 0 : q.Fields(8).AsInteger();
        r.Source = text(9);
        r.TransType = text(10);
        r.TxType = r.Source + QLatin1Char(' ') + r.TransType;
        // A null or unknown ID leaves the number and name empty.
        if (!q.Fields(11).IsNull()) {
            const Named d = departments.value(q.Fields(11).AsInteger());
            r.DeptNo = d.No;
            r.DeptName = d.Name;
        }
        if (!q.Fields(12).IsNull()) {
            const Named p = projects.value(q.Fields(12).AsInteger());
            r.ProjectNo = p.No;
            r.ProjectName = p.Name;
        }
        balance += r.BaseAmount;
        primeBalance += r.PrimeAmount;
        r.Balance = balance;
        r.PrimeBalance = primeBalance;
        int year = 0, month = 0, day = 0;
        DecodeDate(r.TransDate, year, month, day);
        // The rows come sorted by date, so those of one month follow each other and comparing with
        // the last period is enough. A month without rows gets no period.
        if (FPeriods.empty() || FPeriods.back().Year != year || FPeriods.back().Period != month) {
            TGLHistoryPeriod p;
            p.Year = year;
            p.Period = month;
            FPeriods.push_back(p);
        }
        TGLHistoryPeriod& p = FPeriods.back();
        // The credit total is kept as a positive number by subtracting the negative amount.
        if (r.BaseAmount >= Currency())
            p.Debit += r.BaseAmount;
        else
            p.Credit -= r.BaseAmount;
        if (r.PrimeAmount >= Currency())
            p.PrimeDebit += r.PrimeAmount;
        else
            p.PrimeCredit -= r.PrimeAmount;
        // Overwritten by each row, so after the last row of the month it holds the closing
        // balance.
        p.Balance = balance;
        p.PrimeBalance = primeBalance;
        FRows.push_back(std::move(r));
    }
    q.Close();
    // the account's type and name, once per account shown
    for (TGLHistoryRow& r : FRows) {
        auto it = accounts.find(r.GLAccount);
        if (it == accounts.end() || it->first == 0) {
            ExecSQLValues(q, QStringLiteral("select ACCOUNTTYPE, ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"),
                          {r.GLAccount});
            // A missing account or a null type is remembered as -1, so it is not asked for again;
            // the row shows it as type 0.
            const QPair<int, QString> v{q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger(),
                                        q.Eof() ? QString() : q.Fields(1).AsString()};
            q.Close();
            it = accounts.insert(r.GLAccount, v);
        }
        r.AccountType = it->first < 0 ? 0 : it->first;
        r.AccountName = it->second;
    }
}

// Fetches the document number and description when a row is first asked for. The reference points
// into FRows, which ReadRows clears, so it must not be kept across a refresh or a new filter.
const TGLHistoryRow& TdmGLHistory::Row(int index)
{
    TGLHistoryRow& r = FRows.at(size_t(index));
    if (!r.SourceRead)
        ReadSourceBlock(index);
    return r;
}

// Serves the row asked for together with those after it, so scrolling down costs a few queries per
// block instead of one for each row. Asking for row 250 reads 250 to 449, or up to the end of the
// list.
void TdmGLHistory::ReadSourceBlock(int first)
{
    constexpr int kBlock = 200;
    const int last = std::min(int(FRows.size()), first + kBlock);
    QList<int> journals, sales, purchases;
    for (int i = first; i < last; ++i) {
        // Rows filled by an earlier, overlapping block are skipped here and in the loop below.
        TGLHistoryRow& r = FRows[size_t(i)];
        if (r.SourceRead)
            continue;
        if (r.Source == QLatin1String("GL"))
            journals << r.GLHistID;
        else if (r.Source == QLatin1String("AR") && (r.TransType == QLatin1String("INV") || r.TransType == QLatin1String("DLV")))
            sales << r.InvoiceID;
        else if (r.Source == QLatin1String("AP") && (r.TransType == QLatin1String("INV") || r.TransType == QLatin1String("RCV")))
            purchases << r.InvoiceID;
    }
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    QHash<int, QPair<QString, QString>> byJournal;
    QHash<int, QString> bySale, byPurchase;
    const auto read = [this](const QString& sql, const QList<int>& ids, const std::function<void(TIBSQL&)>& take) {
        // An empty list would give "in ()", which is not valid SQL. Otherwise each ID gets its own
        // mark: 5 and 9 make "in (?,?)".
        if (ids.isEmpty())
            return;
        QStringList marks;
        QVariantList values;
        for (int id : ids) {
            marks << QStringLiteral("?");
            values << id;
        }
        ExecSQLValues(*FSQL, sql.arg(marks.join(QLatin1Char(','))), values);
        for (; !FSQL->Eof(); FSQL->Next())
            take(*FSQL);
        FSQL->Close();
    };
    read(QStringLiteral("select GLHISTID, JVNUMBER, TRANSDESCRIPTION from JV where GLHISTID in (%1)"), journals,
         [&](TIBSQL& q) {
             byJournal.insert(q.Fields(0).AsInteger(), {q.Fields(1).AsString(),
                                                        q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString()});
         });
    read(QStringLiteral("select ARINVOICEID, INVOICENO from ARINV where ARINVOICEID in (%1)"), sales,
         [&](TIBSQL& q) { bySale.insert(q.Fields(0).AsInteger(), q.Fields(1).AsString()); });
    read(QStringLiteral("select APINVOICEID, SEQUENCENO from APINV where APINVOICEID in (%1)"), purchases,
         [&](TIBSQL& q) { byPurchase.insert(q.Fields(0).AsInteger(), q.Fields(1).AsString()); });
    for (int i = first; i < last; ++i) {
        TGLHistoryRow& r = FRows[size_t(i)];
        if (r.SourceRead)
            continue;
        // Set even when no document is found, so that such a row does not start the queries again.
        r.SourceRead = true;
        if (r.Source == QLatin1String("GL")) {
            const auto jv = byJournal.value(r.GLHistID);
            r.SourceNo = jv.first;
            r.Description = jv.second;
        } else if (r.Source == QLatin1String("AR"))
            r.SourceNo = bySale.value(r.InvoiceID);
        else if (r.Source == QLatin1String("AP"))
            r.SourceNo = byPurchase.value(r.InvoiceID);
    }
}

// Zero amounts are shown in this column, as "0", and Credit stays empty for them, so a row has
// text in exactly one of the two.
QString TGLHistoryRow::Debet() const
{
    if (BaseAmount > Currency())
        return GLHistMoney(BaseAmount);
    return BaseAmount == Currency() ? QStringLiteral("0") : QString();
}

QString TGLHistoryRow::Credit() const
{
    return BaseAmount < Currency() ? GLHistMoney(-BaseAmount) : QString();
}

QString TGLHistoryRow::InvoiceType() const
{
    return TdmGLHistory::InvoiceTypeLabel(Source, TransType);
}

// A journal has several rows, so its ID and the sequence number are needed together. Only the rows
// now in memory are searched; -1 means the row is not among them.
int TdmGLHistory::FindRow(int glHistID, int seq) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].GLHistID == glHistID && FRows[i].Seq == seq)
            return int(i);
    return -1;
}

// Remembers the row by its keys, because its position may shift: row 12 may be row 14 after an
// earlier journal was added. The keys are taken before ApplyFilter replaces the rows.
int TdmGLHistory::RefreshHistory(int currentRow)
{
    int id = -1, seq = -1;
    if (currentRow >= 0 && currentRow < int(FRows.size())) {
        id = FRows[size_t(currentRow)].GLHistID;
        seq = FRows[size_t(currentRow)].Seq;
    }
    // The rows are then read in a new transaction, which ApplyFilter starts.
    if (FTrans->InTransaction())
        FTrans->Commit();
    ApplyFilter();
    const int found = FindRow(id, seq);
    // A row that is gone, or a call with -1, gives 0, also when the list is empty; the caller has
    // to check that there is a row before using the index.
    return found >= 0 ? found : 0;
}
