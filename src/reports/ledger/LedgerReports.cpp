/*
 * Defines the two trial balances, the ledger detail and the ledger summary as report definitions:
 * trees of tables, columns, groups and cell scripts that the report generator turns into a
 * statement and pages. DefineReport builds the definition once, with the base class first;
 * PrepareRelatedTables adjusts it before a run, checks the dates and rewrites filters, joins and
 * scripts so that repeated runs and saved layouts end up the same. The account reports share
 * helpers for tree order, bold parents and indents, whose scripts rely on INDENTLEVEL and
 * CHILDCOUNT being in the query. The ledger detail also takes filters handed over by a drill-down,
 * which can choose one company of a consolidation. RegisterLedgerReports registers the query
 * objects before the report classes.
 */
#include "reports/ledger/LedgerReports.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/ledger/LedgerReportText.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "rtl/Format.h"

namespace GLTxt = LedgerReportText;

namespace {

// Without a rights object the answer is no, so a report is hidden rather than shown when the
// user's rights are not available.
bool GLRptRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// A group that only sorts: ascending, neither header nor footer nor underline.
void GLRptSortGroup(TNvxReport& report, const char* alias)
{
    report.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// The tree order of the account reports: by top-level parent, then by the indented path, then
// by the account number, so that every parent comes right before its children.
void GLRptTreeGroups(TNvxReport& report)
{
    // The groups sort in the order they are added, so these three calls must keep their sequence.
    // The second one reads GLACCOUNT_INDENTED_VER3, which GLRptTreeTables has to have joined.
    GLRptSortGroup(report, "GLACCNT_FIRSTPARENTACCOUNT.GLACCOUNT");
    GLRptSortGroup(report, "GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT");
    GLRptSortGroup(report, "GLACCNT.GLACCOUNT");
}

// Joins the two procedures the account reports need per account: the indented path to sort by, and
// ISCHILD, whose CHILDCOUNT tells parents from detail accounts in the scripts. Callers add GLACCNT
// first, since both joins take its account number as argument.
void GLRptTreeTables(TNvxReport& report)
{
    report.AddRelatedTable(QStringLiteral("GLACCOUNT_INDENTED_VER3"), QString(), QString(),
                           QStringLiteral("(GLACCNT.GLACCOUNT) ON GLACCNT.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
    report.AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(),
                           QStringLiteral("(GLACCNT.GLACCOUNT, 2) ON GLACCNT.GLACCOUNT=ISCHILD.ITEMNO"));
}

// "(Cr) " before a negative printed amount, "(Dr) " before any other.
void AddDrCrScript(const TRptNode& column, const QString& condition)
{
    // The condition line and the two lines after it form one Pascal statement. That is why the
    // first assignment ends without a semicolon: one before "else" would not compile. An amount of
    // zero fails a "< 0" condition and gets "(Dr) ".
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(condition);
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).Memo.Text := '(Cr) ' + TfrxMemoView(Sender).Memo.Text"));
    scripts.AddLine(QStringLiteral("else TfrxMemoView(Sender).Memo.Text := '(Dr) ' + TfrxMemoView(Sender).Memo.Text;"));
}

// Adds the columns in the order given to those the group already has.
void GLRptGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// Used both when the report is defined and before each run. The blank at the end lets the
// zero-balance condition be appended directly.
const QString TrialBalanceAccountFilter = QStringLiteral("AND GLACCNT.ACCOUNTNAME IS NOT NULL ");

} // namespace

// ------------------------------------------------------------------ script steps

void AddParentBoldScript(const TRptNode& column)
{
    // The style is set back to normal first because the same memo object prints every row; without
    // that, the bold of one parent would carry over to the detail accounts after it. The lines are
    // appended, so steps added to the column earlier stay in place.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

void AddIndentScript(const TRptNode& column)
{
    // Moves the cell right and narrows it by the same amount, so its right edge stays where it was
    // and does not run into the next column. At INDENTLEVEL 2 the cell starts 20 further right and
    // is 20 narrower; at level 0 nothing changes.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + GLACCNT.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - GLACCNT.INDENTLEVEL * %d;"), {10}));
}

// Makes the column add up its own grand total in a report variable while rows print, counting only
// accounts without children. With detail accounts of 100 and 200 under a parent showing 300, the
// total is 300; counting the parent too would give 600. The column must already have its
// ALIASNAME, which the script reads as the amount.
void AddLeafTotalScript(const TRptNode& column, const QString& variableName)
{
    const QString v = Format(QStringLiteral("Report.Variables[%s]"), {QLatin1Char('\'') + variableName + QLatin1Char('\'')});
    const TRptList scripts = column.List("USERSCRIPTS");
    // A variable still Null is turned into 0 before the first addition, since adding to Null would
    // not give a number.
    scripts.AddLine(Format(QStringLiteral("if (%s = Null) then %s := 0;"), {v, v}));
    scripts.AddLine(QStringLiteral("if (ISCHILD.CHILDCOUNT = 0) then begin"));
    // An empty amount adds nothing: the total stays a currency value.
    scripts.AddLine(Format(QStringLiteral("  if (%s <> Null) then %s := %s + %s"), {column.Text("ALIASNAME"), v, v, column.Text("ALIASNAME")}));
    scripts.AddLine(QStringLiteral("end;"));
    // The grand total prints the variable instead of a sum over all rows of the column, which
    // would include the parents.
    column.SetText("GRANDTOTALTEXT", v);
}

void CheckLedgerReportDates(const TRptNode& root)
{
    // Only a report with a from-to period is checked. The classic trial balance sets this option
    // to 0 and passes, whatever its second date holds.
    if (root.Integer("OPTIONPARAMDATE") != 1)
        return;
    const TDateTime from = root.Date("PARAMDATE1");
    const TDateTime to = root.Date("PARAMDATE2");
    // Equal dates pass as a period of one day. The message receives the end date first and the
    // start date second, and the exception stops the preparation.
    if (to < from)
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(to), DateToStr(from)}));
}

// ------------------------------------------------------------------ trial balances

bool TNvxReportCustomTrialBalance::HasViewRight() const
{
    return GLRptRight("FINANCIALREPORTR");
}

void TNvxReportCustomTrialBalance::DefineReport()
{
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetFlag("OPTIONINCLUDEZEROBALANCE", true);
    // Off from the start, so PrepareRelatedTables filters out the accounts without amounts until
    // this flag is set.
    root.SetFlag("INCLUDEZEROBALANCE", false);
}

// Builds the body shared by both trial balances. The amounts and variables are paired by position,
// so there must be a variable name for each amount: in the full trial balance ACCDEBET, third in
// its list, adds into TotalAccDebit, third in the other. Hidden amounts are fetched but neither
// printed nor totalled, and take no variable.
void TNvxReportCustomTrialBalance::DefineTrialBalance(const QString& amountTable, const QString& amountJoin,
                                                      std::initializer_list<const char*> amounts,
                                                      std::initializer_list<const char*> variables,
                                                      std::initializer_list<const char*> hiddenAmounts)
{
    // GLACCNT goes in before the other tables because PrepareRelatedTables rewrites the fixed
    // filter of the first table in the list, and because the joins that follow refer to it.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), TrialBalanceAccountFilter, QString());
    AddRelatedTable(amountTable, QString(), QString(), amountJoin);
    GLRptTreeTables(*this);
    // Only the account number is indented; the name beside it is set bold for parents but keeps
    // its position.
    TRptNode c = AddUsedColumn(QStringLiteral("GLACCNT.GLACCOUNT"), true);
    AddParentBoldScript(c);
    AddIndentScript(c);
    AddParentBoldScript(AddUsedColumn(QStringLiteral("GLACCNT.ACCOUNTNAME"), true));
    auto variable = variables.begin();
    // The total script reads the column's alias, so the column is added first. The amount columns
    // stay unindented so that the figures line up.
    for (const char* amount : amounts) {
        c = AddUsedColumn(amountTable + QLatin1Char('.') + QLatin1String(amount), true);
        AddLeafTotalScript(c, QLatin1String(*variable++));
        AddParentBoldScript(c);
    }
    for (const char* amount : hiddenAmounts)
        AddParentBoldScript(AddUsedColumn(amountTable + QLatin1Char('.') + QLatin1String(amount), false));
    // Not printed, but the bold, indent and total scripts read these two columns, so they have to
    // be in the query.
    AddUsedColumn(QStringLiteral("GLACCNT.INDENTLEVEL"), false);
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    // Declares each total under the same name the scripts use in Report.Variables, starting at 0.
    const TRptList vars = Definition().List("REPORTVARIABLE");
    for (const char* v : variables)
        vars.AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    GLRptTreeGroups(*this);
}

// Runs before each report run. The date check comes before the filter is touched, so reversed
// dates end the preparation with the definition's filter unchanged.
void TNvxReportCustomTrialBalance::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() == 0)
        return;
    // Set again from the start: a second preparation never adds the zero filter twice.
    QString filter = TrialBalanceAccountFilter;
    // Each trial balance supplies its own condition, beginning with AND, so it can follow the
    // account filter in the same text.
    if (!root.Flag("INCLUDEZEROBALANCE"))
        filter += ZeroBalanceFilter();
    tables.Items(0).SetText("FIXEDFILTER", filter);
}

QString TNvxReportTrialBalance::GetReportTitle()
{
    return GLTxt::TB_TITLE.Text();
}

QString TNvxReportTrialBalance::GetReportDescription()
{
    return GLTxt::TB_DESC.Text();
}

void TNvxReportTrialBalance::DefineReport()
{
    TNvxReportCustomTrialBalance::DefineReport();
    // The date arguments go into the join as the words PARAMDATE1 and PARAMDATE2, not as values,
    // so the definition does not depend on the dates of one run.
    DefineTrialBalance(QStringLiteral("VIEW_TRIALBALANCE"),
                       Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s, %s) ON GLACCNT.GLACCOUNT=VIEW_TRIALBALANCE.ACCNO"),
                              {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                       {"BASEDEBET", "BASEKREDIT", "ACCDEBET", "ACCKREDIT", "JMLDEBET", "JMLKREDIT"},
                       {"TotalBaseDebit", "TotalBaseKredit", "TotalAccDebit", "TotalAccKredit", "TotalJmlDebit", "TotalJmlKredit"}, {});
}

QString TNvxReportTrialBalance::ZeroBalanceFilter() const
{
    // A row stays if any of the six amounts differs from zero. An account opening at 500 debit
    // with a movement of 500 credit ends at 0 but is still listed, because its opening and
    // movement count.
    return QStringLiteral("AND (VIEW_TRIALBALANCE.BASEDEBET<>0 OR VIEW_TRIALBALANCE.BASEKREDIT<>0 OR ")
         + QStringLiteral("VIEW_TRIALBALANCE.ACCDEBET<>0 OR VIEW_TRIALBALANCE.ACCKREDIT<>0 OR ")
         + QStringLiteral("VIEW_TRIALBALANCE.JMLDEBET<>0 OR VIEW_TRIALBALANCE.JMLKREDIT<>0)");
}

QString TNvxReportTrialBalanceClassic::GetReportTitle()
{
    return GLTxt::TBC_TITLE.Text();
}

QString TNvxReportTrialBalanceClassic::GetReportDescription()
{
    return GLTxt::TBC_DESC.Text();
}

void TNvxReportTrialBalanceClassic::DefineReport()
{
    // The shared definition sets OPTIONPARAMDATE to 1, so it has to run before the line at the end
    // that sets it to 0; in the other order the report would ask for a period and have its dates
    // compared.
    TNvxReportCustomTrialBalance::DefineReport();
    // PARAMDATE1 is the as-of date and the database's current date fills the last argument.
    // BALANCE comes along as a hidden column without a total.
    DefineTrialBalance(QStringLiteral("VIEW_TRIALBALANCE_CLASSIC"),
                       Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s, Current_Date) ON GLACCNT.GLACCOUNT=VIEW_TRIALBALANCE_CLASSIC.GLACCOUNT"),
                              {QStringLiteral("PARAMDATE1")}),
                       {"DEBITTRIBAL", "KREDITTRIBAL"}, {"TotalDebitBal", "TotalKreditBal"}, {"BALANCE"});
    // One "as of" date.
    Definition().SetInteger("OPTIONPARAMDATE", 0);
}

QString TNvxReportTrialBalanceClassic::ZeroBalanceFilter() const
{
    // Tests only the two printed amounts; the hidden BALANCE has no part in whether a row is kept.
    return QStringLiteral("AND (VIEW_TRIALBALANCE_CLASSIC.DEBITTRIBAL<>0 OR VIEW_TRIALBALANCE_CLASSIC.KREDITTRIBAL<>0)");
}

// ------------------------------------------------------------------ ledger detail

namespace {

// The filter line that limits the ledger detail to one company of a consolidation:
// "CONSOLIDATIONID#in#(id)" for a consolidation company's rows, "CONSOLIDATIONID#is#NULL" for the
// company's own rows (no consolidation company); without it every row counts.
const QString GLDetailConsolidationFilter = QStringLiteral("CONSOLIDATIONID");

// The join of the ledger lines; the company argument is "" for all rows, -1 for the company's
// own, otherwise the consolidation company's id.
QString GLDetailJoin(const QString& company)
{
    // With company "12" the arguments end in ", 12)", with an empty one in ", Null)". The text
    // goes into the statement as it is, so callers pass only what GLDetailFilteredCompany returns:
    // a whole number or nothing.
    return Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s, %s, %s) ON GLACCNT.GLACCOUNT=LOOKUP_GLDETIL.GLACCOUNT"),
                  {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), company.isEmpty() ? QStringLiteral("Null") : company});
}

// The company a handed-over filter line names ("" when the line names none).
QString GLDetailFilteredCompany(const TRptFilterLine& f)
{
    // "is NULL" stands for the company's own rows and gives -1. Any other value after "is" names
    // no company and gives an empty text.
    if (f.Operator.compare(QLatin1String("is"), Qt::CaseInsensitive) == 0)
        return f.Value.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("-1") : QString();
    // Accepts the value with or without brackets: "(12)" and "12" both give "12". A list such as
    // "(12, 15)" is not a single number, so the conversion fails and the result is empty.
    QString value = f.Value.trimmed();
    if (value.startsWith(u'(') && value.endsWith(u')'))
        value = value.mid(1, value.size() - 2).trimmed();
    bool ok = false;
    const int id = value.toInt(&ok);
    return ok ? QString::number(id) : QString();
}

// The name of the company of a consolidation: the company's own (-1) or a consolidation
// company's, read as the statement's company columns read it.
QString GLDetailCompanyName(int company)
{
    TIBDatabase* db = GetIBDatabase();
    // Without a database there is no name to read, and the caller gets an empty text.
    if (!db)
        return QString();
    // A transaction of its own keeps this lookup apart from other work. It reads the latest
    // committed rows and, with nowait, fails on a lock conflict instead of waiting.
    TIBTransaction tr;
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(db);
    // Declared after the transaction, so it is destroyed before the transaction it uses.
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    try {
        // The value -1 is no id in PersonData; it selects the company's own name from the Company
        // table. Any other value is looked up as a person id.
        const QString name = company == -1 ? SelectText(q, QStringLiteral("select first 1 CompanyName from Company"))
                                           : ReadOneText(q, QStringLiteral("select Name from PersonData where ID = ?"), {company});
        tr.Commit();
        return name;
    } catch (...) {
        // The commit itself may have failed and ended the transaction, so it is rolled back only
        // while still active. The error then goes on to the caller.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

// A drill-down (or any opening with handed-over filters) chooses the company whose ledger rows
// the detail lists, beginning balance included, and the title names it; the choice stays with
// the definition for the later runs of the same window. The line itself is no column filter and
// leaves the list.
void GLDetailConsolidation(const TRptNode& root, const QString& title)
{
    // Finds the table by name instead of position, so a layout with its tables in another order
    // works too. The loop stops at the first match, and without one nothing is changed.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    TRptNode detail;
    for (int i = 0; i < tables.Count() && !detail; ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("LOOKUP_GLDETIL"))
            detail = tables.Items(i);
    if (!detail)
        return;
    const TRptList assigned = root.List("ASSIGNEDREPORTFILTERS");
    // Without handed-over filters the company stored by an earlier opening stays in TABLEDATAID3,
    // and only the join is written again below.
    if (assigned.Count() > 0) {
        QString company;
        QStringList kept;
        const QStringList lines = assigned.Lines();
        // Lines about other columns are kept in their order. If several lines name a company the
        // last readable one wins; a line whose company cannot be read is still taken out but does
        // not change the choice.
        for (const QString& line : lines) {
            const TRptFilterLine f = TRptFilterLine::Parse(line);
            if (f.Name.compare(GLDetailConsolidationFilter, Qt::CaseInsensitive) != 0)
                kept << line;
            else if (const QString c = GLDetailFilteredCompany(f); !c.isEmpty())
                company = c;
        }
        // The list is rewritten only when a company line was taken out of it.
        if (kept.size() != lines.size()) {
            assigned.Clear();
            for (const QString& line : kept)
                assigned.AddLine(line);
        }
        // Stored even when empty, so opening the window with filters that name no company goes
        // back to the rows of every company.
        detail.SetText("TABLEDATAID3", company);
        const TRptList headers = root.Child("REPORTHEADERS").List("HEADER");
        // Only the first header of type 2 gets the title. A blank type is ruled out before the
        // value is read as a number.
        for (int i = 0; i < headers.Count(); ++i)
            if (const TRptNode h = headers.Items(i); !h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == 2) {
                // Built from the report's plain title each time, so choosing a second company
                // replaces the first name instead of adding to it.
                h.SetText("TITLE", company.isEmpty() ? title
                                                     : Format(QStringLiteral("%s - %s"), {title, GLDetailCompanyName(company.toInt())}));
                break;
            }
    }
    // Always written whole: a layout saved before the company argument joins with it too.
    detail.SetText("JOINFIELDS", GLDetailJoin(detail.Text("TABLEDATAID3")));
}

} // namespace

QString TNvxReportGLDetail::GetReportTitle()
{
    return GLTxt::GLD_TITLE.Text();
}

QString TNvxReportGLDetail::GetReportDescription()
{
    return GLTxt::GLD_TITLE.Text();
}

void TNvxReportGLDetail::DefineReport()
{
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    // Lists only accounts that no other account names as its parent. PrepareRelatedTables replaces
    // this whole filter before a run, so a change to it has to be made there as well.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(),
                    QStringLiteral("AND NOT EXISTS(SELECT PARENTACCOUNT FROM GLACCNT GL WHERE GL.PARENTACCOUNT = GLACCNT.GLACCOUNT) "
                                   "AND GLACCNT.ACCOUNTNAME IS NOT NULL AND LOOKUP_GLDETIL.TRANSDATE IS NOT NULL "),
                    QString());
    AddRelatedTable(QStringLiteral("LOOKUP_GLDETIL"), QString(), QString(), GLDetailJoin(QString()));
    // Takes its date from the ledger line, so LOOKUP_GLDETIL has to be joined before it.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(LOOKUP_GLDETIL.TRANSDATE, %s, %s) ON LOOKUP_GLDETIL.TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    // The condition is true for every row, so each ledger line gets the blank cell that holds the
    // running balance.
    AddRelatedTable(QStringLiteral("BLANKSTRINGFIELD"), QString(), QString(), QStringLiteral("ON 1=1"));
    for (const char* alias : {"LOOKUP_GLDETIL.TRANSDATE", "LOOKUP_GLDETIL.SOURCETRANS", "LOOKUP_GLDETIL.SOURCENO",
                              "LOOKUP_GLDETIL.DESCRIPTION", "LOOKUP_GLDETIL.BDEBIT", "LOOKUP_GLDETIL.BCREDIT"})
        AddUsedColumn(QLatin1String(alias), true);
    const TRptNode balance = AddUsedColumnTitled(QStringLiteral("BLANKSTRINGFIELD.STRINGFIELD"), GLTxt::CAP_BALANCE.Text(), true);
    balance.SetInteger("WIDTH", 100);
    // The running balance: a ledger line carries both sides (the one not taken is 0); a row
    // without a debit (an account without lines) leaves the balance as it stood.
    const TRptList scripts = balance.List("USERSCRIPTS");
    // Adds each line's debit less its credit to VarValue1, which the account group's script sets
    // to the beginning balance. From 100, a debit of 50 gives 150 and a credit of 200 then gives
    // -50, marked "(Cr) ". The result depends on the rows arriving in printing order.
    scripts.AddLine(QStringLiteral("if (LOOKUP_GLDETIL.BDEBIT <> null) then"));
    scripts.AddLine(QStringLiteral("  Report.variables['VarValue1'] := Report.variables['VarValue1'] + LOOKUP_GLDETIL.BDEBIT - "
                                   "LOOKUP_GLDETIL.BCREDIT; "));
    // NumDivider scales only the printed figure; the variable keeps the full amount, so later
    // lines add to an undivided balance.
    scripts.AddLine(QStringLiteral("if (Report.variables['VarValue1'] < 0) then"));
    scripts.AddLine(QStringLiteral("  TfrxMemoView(Sender).memo.text := '(Cr) ' + FormatFloat(Report.Variables['CurrFormat'],"
                                   "Report.variables['VarValue1']/Report.Variables['NumDivider'])"));
    scripts.AddLine(QStringLiteral("else TfrxMemoView(Sender).memo.text := '(Dr) ' + FormatFloat(Report.Variables['CurrFormat'],"
                                   "Report.variables['VarValue1']/Report.Variables['NumDivider']);"));
    // The cell is a text column, so the figure is aligned to the right by hand like an amount.
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).HAlign := haRight;"));
    // The person's name is fetched hidden because the description script set in
    // PrepareRelatedTables reads it.
    AddUsedColumnEx(false, true, true, QStringLiteral("LOOKUP_GLDETIL_PERSONID.NAME"));
    AddUsedColumnEx(false, true, true, QStringLiteral("LOOKUP_GLDETIL_PERSONID.PERSONTYPE"));
    AddUsedColumn(QStringLiteral("GLACCNT.GLACCOUNT"), false);

    // The group's script restarts the running balance for each account, from BEGBAL or from 0 when
    // there is none. Without it the last balance of one account would carry into the next. The
    // condition passed here and the two lines added below make one Pascal statement, so the first
    // assignment has no semicolon before "else".
    const TRptNode account = AddReportGroup(QStringLiteral("GLACCNT.GLACCOUNT"), QStringLiteral("ASC"), true, true, false, false,
                                            QStringLiteral("if (LOOKUP_GLDETIL.BEGBAL <> null) then"), QString());
    account.List("SCRIPTS").AddLine(QStringLiteral("Report.variables['VarValue1'] := LOOKUP_GLDETIL.BEGBAL"));
    account.List("SCRIPTS").AddLine(QStringLiteral("else Report.variables['VarValue1'] := 0;"));
    GLRptGroupColumns(account, {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "GLACCNT.ACCOUNTTYPE", "LOOKUP_GLDETIL.BEGBAL",
                                "LOOKUP_GLDETIL.STATUS_BEGBAL"});
    AddGroupColumnTotal(QStringLiteral("LOOKUP_GLDETIL.BDEBIT"));
    AddGroupColumnTotal(QStringLiteral("LOOKUP_GLDETIL.BCREDIT"));
    // Orders the lines of an account by date. PrepareRelatedTables adds the finer order within a
    // day behind it.
    GLRptSortGroup(*this, "LOOKUP_GLDETIL.TRANSDATE");
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

void TNvxReportGLDetail::PrepareRelatedTables(const TRptNode& root)
{
    // The steps below build on each other: the filters handed over are counted before
    // GLDetailConsolidation can take lines out of them.
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
    // Opened by a drill-down or with handed-over filters, the accounts without lines show too.
    if (root.List("ASSIGNEDREPORTFILTERS").Count() > 0)
        root.SetFlag("SHOWONLYWITHTRANS", false);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() > 0) {
        // Replaces the filter from the definition with a test on the tree numbers. A detail
        // account encloses nothing, for example LFT 4 and RGT 5 with a difference of 1; a parent
        // around it, with LFT 3 and RGT 6, has a difference of 3 and is left out.
        QString filter = QStringLiteral("AND (GLACCNT.RGT-GLACCNT.LFT)=1 AND GLACCNT.ACCOUNTNAME IS NOT NULL ");
        if (root.Flag("SHOWONLYWITHTRANS"))
            filter += QStringLiteral("AND LOOKUP_GLDETIL.TRANSDATE IS NOT NULL ");
        tables.Items(0).SetText("FIXEDFILTER", filter);
    }
    // Comes after the check for handed-over filters above: when the company line is the only one,
    // this call empties the list, and a later check would no longer see that the report was opened
    // by a drill-down.
    GLDetailConsolidation(root, GetReportTitle());
    // The lines of one day in the order they were posted (the journal's number, then the line's
    // place in it), as the ledger holds them: an invoice comes before the receipt that pays it
    // the same day, so the running balance does not dip below zero on the way. Added before
    // every run, so that a format saved earlier orders its lines the same way.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    // GLHISTID must come before SEQ, since the groups sort in list order. A group already there,
    // in either letter case, is skipped, so repeated runs do not pile up copies.
    for (const char* alias : {"LOOKUP_GLDETIL.GLHISTID", "LOOKUP_GLDETIL.SEQ"}) {
        bool present = false;
        for (int i = 0; i < groups.Count() && !present; ++i)
            present = groups.Items(i).Text("ALIASNAME").compare(QLatin1String(alias), Qt::CaseInsensitive) == 0;
        if (present)
            continue;
        const TRptNode g = groups.Add();
        g.SetText("ALIASNAME", QLatin1String(alias));
        g.SetText("GROUPORDER", QStringLiteral("ASC"));
        g.SetFlag("SHOWGROUPHEADER", false);
        g.SetFlag("SHOWGROUPFOOTER", false);
        g.SetFlag("FOOTERUNDERLINE", false);
        g.SetFlag("SHOWTOTALFOOTERDESC", false);
    }
    const int d = IndexOfUsedColumn(root, QStringLiteral("LOOKUP_GLDETIL.DESCRIPTION"));
    // A layout may lack the description column. This is the last step, so returning here skips
    // nothing else.
    if (d < 0)
        return;
    // A line of a customer or vendor prints the person's name before the description, as text.
    const TRptList scripts = root.Child("USEDCOLUMNS").List("COLUMN").Items(d).List("USERSCRIPTS");
    // Cleared so that a second run does not stack the same script again. This also removes any
    // other script on the column, so further steps for it belong here.
    scripts.Clear();
    // Switched on first because the setting would otherwise stay off after a row with a person. It
    // goes off where the name is put in, so that square brackets in a name or description print as
    // they are instead of being evaluated as an expression.
    scripts.AddLine(QStringLiteral("TfrxMemoView(sender).AllowExpressions := True;"));
    scripts.AddLine(QStringLiteral("if (LOOKUP_GLDETIL_PERSONID.NAME <> null) then begin"));
    scripts.AddLine(QStringLiteral("  TfrxMemoView(sender).AllowExpressions := False;"));
    scripts.AddLine(QStringLiteral("  TfrxMemoView(sender).memo.text := '(' + LOOKUP_GLDETIL_PERSONID.NAME + ') ' +  LOOKUP_GLDETIL.DESCRIPTION;"));
    scripts.AddLine(QStringLiteral("end;"));
}

// ------------------------------------------------------------------ ledger summary

QString TNvxReportGLSummary::GetReportTitle()
{
    return GLTxt::GLS_TITLE.Text();
}

QString TNvxReportGLSummary::GetReportDescription()
{
    return GLTxt::GLS_DESC.Text();
}

void TNvxReportGLSummary::DefineReport()
{
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    // The summary keeps this filter as defined. Unlike the trial balances it has no condition on
    // zero amounts, so accounts without movement are listed too.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QStringLiteral("AND GLACCNT.ACCOUNTNAME IS NOT NULL"), QString());
    AddRelatedTable(QStringLiteral("GET_CHANGESALDO"), QString(), QString(),
                    Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s, %s, 1) ON GLACCNT.GLACCOUNT=GET_CHANGESALDO.GLACCOUNT"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    GLRptTreeTables(*this);
    // Both the number and the name are indented here, while the trial balances indent only the
    // number.
    for (const char* alias : {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME"}) {
        const TRptNode c = AddUsedColumn(QLatin1String(alias), true);
        AddParentBoldScript(c);
        AddIndentScript(c);
    }
    // DrCr marks the signed amounts, which get "(Cr) " or "(Dr) " in front. The change columns are
    // a debit and a credit already, so they print without a mark.
    const struct {
        const char* Alias;
        bool DrCr;
    } amounts[] = {{"GET_CHANGESALDO.BEGBAL", true}, {"GET_CHANGESALDO.CHANGEDEBIT", false}, {"GET_CHANGESALDO.CHANGEKREDIT", false},
                   {"GET_CHANGESALDO.NETCHANGE", true}, {"GET_CHANGESALDO.ENDBAL", true}};
    for (const auto& a : amounts) {
        const TRptNode c = AddUsedColumn(QLatin1String(a.Alias), true);
        AddParentBoldScript(c);
        // For the net change the condition reads "IF(GET_CHANGESALDO.NETCHANGE < 0) then": a value
        // of -75 gets "(Cr) ", and 75 or 0 gets "(Dr) ".
        if (a.DrCr)
            AddDrCrScript(c, Format(QStringLiteral("IF(%s < 0) then"), {QLatin1String(a.Alias)}));
    }
    // Fetched hidden for the indent and bold scripts above.
    AddUsedColumn(QStringLiteral("GLACCNT.INDENTLEVEL"), false);
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    GLRptTreeGroups(*this);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    // Marks the report as one over a period, which is what makes CheckLedgerReportDates compare
    // its two dates.
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportGLSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    CheckLedgerReportDates(root);
}

// ------------------------------------------------------------------ registration

void RegisterLedgerReports()
{
    // The account reports join the child count of the inventory reports' object.
    RegisterInventoryReportObjects();
    // The query objects are registered ahead of the report classes whose joins name them.
    RegisterLedgerReportObjects();
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportTrialBalance>(), &ReportClassOf<TNvxReportTrialBalanceClassic>(),
                                                 &ReportClassOf<TNvxReportGLDetail>(), &ReportClassOf<TNvxReportGLSummary>()});
}
