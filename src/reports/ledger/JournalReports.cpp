/*
 * Defines the journal reports over GLHISTDISTINCT and the voucher tables, prepares their filters,
 * and registers them with the list and exchange reports. The all-journal report is the base of the
 * transaction journal, which calls its DefineReport and then changes the finished tree: prime
 * amounts are added and the grand total is hidden. The two voucher reports build their own
 * definitions from TNvxReport's. PrepareRelatedTables lets a base class work first, then checks
 * the dates, and for the transaction journal also rewrites the document filter. SourceNoAlias
 * links the steps, since the same alias names the group, finds it again and recognises the filter.
 */
#include "reports/ledger/JournalReports.h"

#include "reports/ledger/ExchangeReports.h"
#include "reports/ledger/JournalReportObjects.h"
#include "reports/ledger/JournalReportText.h"
#include "reports/ledger/LedgerListReports.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/Format.h"

namespace JTxt = JournalReportText;

namespace {

// Appends one GROUPCOLUMN entry for each alias, in the order given, behind any the group already
// has. The group node must be the one that AddReportGroup returned.
void JournalRptGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// The date column is used twice, as the first argument and in the join. For JV.TRANSDATE the
// result is (JV.TRANSDATE, PARAMDATE1, PARAMDATE2) ON
// JV.TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE. The table that owns the column must therefore be
// added before this join.
QString JournalRptPeriodJoin(const char* dateColumn)
{
    return Format(QStringLiteral("(%s, %s, %s) ON %s=GET_PROPERTYOFTIME.PROPERTYDATE"),
                  {QLatin1String(dateColumn), QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), QLatin1String(dateColumn)});
}

// One spelling serves the group, the search for that group and the filter pattern; with separate
// literals a change to one would quietly stop the others from matching.
const QString SourceNoAlias = QStringLiteral("GLHISTDISTINCT.CSOURCENO");

} // namespace

// ------------------------------------------------------------------ all journals

QString TNvxReportAllJournal::GetReportTitle()
{
    return JTxt::ALLJ_TITLE.Text();
}

QString TNvxReportAllJournal::GetReportDescription()
{
    return JTxt::ALLJ_DESC.Text();
}

bool TNvxReportAllJournal::HasViewRight() const
{
    return HasLedgerReportRight("FINANCIALREPORTR");
}

// Adds only what is not there yet, because it can run twice on one instance: once from
// DefineReport and once from RemoveExcludedColumns. Entries that others put in the list are kept.
void TNvxReportAllJournal::AddExcludedJournalColumns(QStringList& excluded)
{
    for (const char* alias : {"GLHISTDISTINCT.CPERSONNO", "GLHISTDISTINCT.CNAME", "GLHISTDISTINCT.TRANSTYPE", "GLHISTDISTINCT.SOURCE"})
        if (!excluded.contains(QLatin1String(alias)))
            excluded << QLatin1String(alias);
}

void TNvxReportAllJournal::DefineReport()
{
    // The ledger base's definition is kept whole here, and the tables, columns and groups below
    // are added to it without clearing its lists.
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("GLHISTDISTINCT"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, 0)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(), JournalRptPeriodJoin("GLHISTDISTINCT.TRANSDATE"));
    for (const char* alias : {"GLHISTDISTINCT.CGLACCOUNT", "GLHISTDISTINCT.CACCOUNTNAME", "GLHISTDISTINCT.CBDEBIT", "GLHISTDISTINCT.CBCREDIT"})
        AddUsedColumn(QLatin1String(alias), true);
    // The date and the source kind print nothing, but each is a group of its own (a footer
    // without totals is an empty band), so that two documents of one number but of another day
    // or kind never share a header and a total.
    for (const char* alias : {"GLHISTDISTINCT.TRANSDATE", "GLHISTDISTINCT.SOURCETRANS"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, true, false, false, QString(), QString());
    // The document group comes third, inside date and source kind. Its header shows the four
    // columns listed next and its footer the debit and credit totals, so those calls must come
    // before the CSEQ group is added.
    const TRptNode document =
        AddReportGroup(SourceNoAlias, QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    JournalRptGroupColumns(document, {"GLHISTDISTINCT.TRANSDATE", "GLHISTDISTINCT.SOURCETRANS", "GLHISTDISTINCT.CSOURCENO",
                                      "GLHISTDISTINCT.CDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("GLHISTDISTINCT.CBDEBIT"));
    AddGroupColumnTotal(QStringLiteral("GLHISTDISTINCT.CBCREDIT"));
    // The line number is the innermost order and keeps the lines of a document in their sequence.
    AddSortOnlyGroup(*this, "GLHISTDISTINCT.CSEQ");
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    AddExcludedJournalColumns(ExcludedColumns);
}

void TNvxReportAllJournal::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
}

void TNvxReportAllJournal::RemoveExcludedColumns(const TRptNode& root)
{
    // The generator asks a fresh instance, which has built no definition.
    AddExcludedJournalColumns(ExcludedColumns);
    // The list is filled before this call, so that the base already sees the four journal columns
    // when it removes the excluded ones.
    TNvxReportGeneralLedger::RemoveExcludedColumns(root);
    // A column the user chose in the report format goes too: the journals never print the
    // person, the transaction type or the bare source.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    // Runs from the end because a delete moves the later entries down by one. After index 2 is
    // deleted, the former index 3 stands at 2 and has already been tested; counting upwards would
    // skip it. The aliases are compared without regard to case.
    for (int i = used.Count() - 1; i >= 0; --i)
        if (ExcludedColumns.contains(used.Items(i).Text("ALIASNAME"), Qt::CaseInsensitive))
            used.Delete(i);
}

// ------------------------------------------------------------------ transaction journal

QString TNvxReportTransactionJournal::GetReportTitle()
{
    return JTxt::TRJ_TITLE.Text();
}

void TNvxReportTransactionJournal::DefineReport()
{
    // The complete all-journal definition is built first, so the changes below find its groups and
    // its visible grand total in place.
    TNvxReportAllJournal::DefineReport();
    const TRptNode root = Definition();
    AddUsedColumn(QStringLiteral("GLHISTDISTINCT.CPDEBIT"), true);
    AddUsedColumn(QStringLiteral("GLHISTDISTINCT.CPCREDIT"), true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    // Looks the document group up by its alias, because the all-journal definition has added the
    // CSEQ group after it and a plain AddGroupColumnTotal call here would come too late in the
    // sequence. The two prime totals join the base totals already in that group.
    for (int i = 0; i < groups.Count(); ++i) {
        const TRptNode g = groups.Items(i);
        if (g.Text("ALIASNAME") != SourceNoAlias)
            continue;
        for (const char* alias : {"GLHISTDISTINCT.CPDEBIT", "GLHISTDISTINCT.CPCREDIT"})
        {
            const TRptNode t = g.List("GROUPCOLUMNTOTAL").Add();
            t.SetText("ALIASNAME", QLatin1String(alias));
            t.List("MOREFOOTER").Add();
        }
        // The alias occurs once among the groups added here, so the search ends at the first
        // match.
        break;
    }
}

void TNvxReportTransactionJournal::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportAllJournal::PrepareRelatedTables(root);
    // The entry windows hand the document's number over as a LIKE pattern; a number is compared
    // whole, so that "%" and "_" in it stand for themselves (the value stays a bound literal).
    const TRptList assigned = root.List("ASSIGNEDREPORTFILTERS");
    // An assigned filter line has the form alias#operator#value, so this prefix matches only a
    // LIKE on the document number. Lines on other columns or with other operators pass through
    // unchanged.
    const QString pattern = SourceNoAlias + QStringLiteral("#LIKE#");
    const QStringList lines = assigned.Lines();
    bool changed = false;
    QStringList exact;
    for (const QString& line : lines) {
        if (line.startsWith(pattern, Qt::CaseInsensitive)) {
            // Only the operator is exchanged; the text after the prefix is kept as it is.
            // GLHISTDISTINCT.CSOURCENO#LIKE#A_1 becomes GLHISTDISTINCT.CSOURCENO#=#A_1, which
            // finds A_1 and no longer AB1.
            exact << SourceNoAlias + QStringLiteral("#=#") + line.mid(pattern.size());
            changed = true;
        } else {
            exact << line;
        }
    }
    // With no such filter the assigned list is left untouched.
    if (!changed)
        return;
    // The list is emptied and written again from the collected lines, which keeps their order and
    // leaves no LIKE line beside its replacement.
    assigned.Clear();
    for (const QString& line : exact)
        assigned.AddLine(line);
}

// ------------------------------------------------------------------ general journal voucher

QString TNvxReportGeneralJournalVoucher::GetReportTitle()
{
    return JTxt::GJV_TITLE.Text();
}

QString TNvxReportGeneralJournalVoucher::GetReportDescription()
{
    return JTxt::GJV_DESC.Text();
}

void TNvxReportGeneralJournalVoucher::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("JV"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("JVDET"), QString(), QString(), QStringLiteral("ON JV.JVID=JVDET.JVID"));
    // The procedure is called with JVDET.JVID and JVDET.SEQ, once for a voucher line, so it must
    // come after JVDET. The date limits of the report travel with this table as an added
    // condition.
    AddRelatedTable(QStringLiteral("JV_DEBIT_CREDIT"), QString(),
                    Format(QStringLiteral("AND JV.TRANSDATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QStringLiteral("(JVDET.JVID, JVDET.SEQ) ON JVDET.JVID = JV_DEBIT_CREDIT.JVID"));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(), JournalRptPeriodJoin("JV.TRANSDATE"));
    // The voucher tables' own columns take the titles of this report's texts.
    AddUsedColumnTitled(QStringLiteral("JV.TRANSDATE"), JTxt::CAP_DATE.Text(), true);
    AddUsedColumnTitled(QStringLiteral("JVDET_GLACCOUNT.GLACCOUNT"), JTxt::CAP_ACCOUNT_NO.Text(), true);
    AddUsedColumnTitled(QStringLiteral("JVDET_GLACCOUNT.ACCOUNTNAME"), JTxt::CAP_ACCOUNT_NAME.Text(), true);
    // Only the vouchers of the general ledger, the period end and the fixed assets.
    AddUsedColumnTitled(QStringLiteral("JV.SOURCE"), JTxt::CAP_SOURCE.Text(), false)
        .List("FILTERS")
        .AddFilterLine(QStringLiteral("JV.SOURCE in ('GL','PE','FA')"));
    // This list narrows the choice further: a GL voucher of type PMT has an accepted source, but
    // its type is not listed here. A new kind of voucher may need an entry in both filters.
    AddUsedColumnTitled(QStringLiteral("JV.TRANSTYPE"), JTxt::CAP_TYPE.Text(), false)
        .List("FILTERS")
        .AddFilterLine(QStringLiteral("JV.TRANSTYPE in ('JV','RO','UGL','DPR','PRJ','MFG')"));
    AddUsedColumn(QStringLiteral("JV_DEBIT_CREDIT.DEBIT"), true);
    AddUsedColumn(QStringLiteral("JV_DEBIT_CREDIT.CREDIT"), true);
    // The order is date, voucher number, then line number. The totals are added after the voucher
    // group and before the JVDET.SEQ group, so that they belong to the voucher.
    AddSortOnlyGroup(*this, "JV.TRANSDATE");
    const TRptNode voucher = AddReportGroup(QStringLiteral("JV.JVNUMBER"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    JournalRptGroupColumns(voucher, {"JV.TRANSDATE", "JV.JVNUMBER", "JV.TRANSDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("JV_DEBIT_CREDIT.DEBIT"));
    AddGroupColumnTotal(QStringLiteral("JV_DEBIT_CREDIT.CREDIT"));
    AddSortOnlyGroup(*this, "JVDET.SEQ");
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportGeneralJournalVoucher::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
}

// ------------------------------------------------------------------ journal voucher summary

QString TNvxReportJournalVoucherSummary::GetReportTitle()
{
    return JTxt::JVSUM_TITLE.Text();
}

QString TNvxReportJournalVoucherSummary::GetReportDescription()
{
    return JTxt::JVSUM_DESC.Text();
}

bool TNvxReportJournalVoucherSummary::HasViewRight() const
{
    // The summary asks for the right JVR, while the all-journal report asks for FINANCIALREPORTR.
    return HasLedgerReportRight("JVR");
}

void TNvxReportJournalVoucherSummary::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The text begins with AND because it is added to a condition. BETWEEN includes both end
    // dates. In SQL a row whose TRANSTYPE is null fails a <> test, so it is left out along with
    // PMT and DPT.
    AddRelatedTable(QStringLiteral("JV"), QString(),
                    Format(QStringLiteral("AND JV.TRANSDATE BETWEEN %s and %s and JV.TRANSTYPE <> 'PMT' and JV.TRANSTYPE <> 'DPT'"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // Holds pointers to the titles; their text is read in the loop, when the report is defined.
    const std::pair<const char*, const TResString*> columns[] = {{"JV.JVNUMBER", &JTxt::CAP_VOUCHER_NO},
                                                                 {"JV.TRANSDATE", &JTxt::CAP_DATE},
                                                                 {"JV.TRANSTYPE", &JTxt::CAP_TYPE},
                                                                 {"JV.JVAMOUNT", &JTxt::CAP_AMOUNT},
                                                                 {"JV.TRANSDESCRIPTION", &JTxt::CAP_DESCRIPTION}};
    for (const auto& [alias, title] : columns)
        AddUsedColumnTitled(QLatin1String(alias), title->Text(), true);
    // Newest first: by date, then by number, both descending.
    AddSortOnlyGroup(*this, "JV.TRANSDATE", "DESC");
    AddSortOnlyGroup(*this, "JV.JVNUMBER", "DESC");
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportJournalVoucherSummary::PrepareRelatedTables(const TRptNode& root)
{
    // This report calls TNvxReport in both methods and so passes over any preparation of the
    // nearer ledger base, but it shares the ledger date check.
    TNvxReport::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
}

// ------------------------------------------------------------------ registration

void RegisterJournalReports()
{
    // The account list joins the account balance's object of the ledger reports.
    RegisterLedgerReportObjects();
    // The query objects are registered before the reports whose definitions name their procedures.
    // The report list below also takes in the account, department and exchange reports, so this
    // one call makes the whole group available.
    RegisterJournalReportObjects();
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportAccountList>(), &ReportClassOf<TNvxReportAllJournal>(),
         &ReportClassOf<TNvxReportTransactionJournal>(), &ReportClassOf<TNvxReportGeneralJournalVoucher>(),
         &ReportClassOf<TNvxReportJournalVoucherSummary>(), &ReportClassOf<TNvxReportUnRealizeGainLoss>(),
         &ReportClassOf<TNvxReportRealizeGainLoss>(), &ReportClassOf<TNvxReportDepartmentList>()});
}
