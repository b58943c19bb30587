/*
 * Builds two ledger list reports, one of accounts and one of departments, each drawn as a tree
 * through indented and bold cells. DefineReport joins the tables, adds the columns and attaches
 * short Pascal scripts to them, then adds groups that only set the row order. The scripts run
 * later, in the report engine, and read their values from the joined tables by name, so the names
 * in the script texts must match the related tables. Both reports share the right check and the
 * sort helper, while each tree has its own pair of script helpers.
 */
#include "reports/ledger/LedgerListReports.h"

#include "core/UserPrivilage.h"
#include "reports/ledger/JournalReportText.h"
#include "rtl/Format.h"

namespace JTxt = JournalReportText;

namespace {

const QString AccountBalanceAlias = QStringLiteral("GET_SALDOACCOUNT.BALANCE");

} // namespace

// Returns false when there is no privilege object, so a report is hidden rather than offered when
// the rights are not available.
bool HasLedgerReportRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// Passes false for all four switches and leaves both texts empty, so the group contributes its
// alias and order only. Groups sort in the order of the calls: the first one added is the
// outermost key.
void AddSortOnlyGroup(TNvxReport& report, const char* alias, const char* order)
{
    report.AddReportGroup(QLatin1String(alias), QLatin1String(order), false, false, false, false, QString(), QString());
}

// ------------------------------------------------------------------ script steps

void AddAccountIndentScript(const TRptNode& column)
{
    // Lines are appended to the column's own script, so the order of the helper calls is the order
    // of execution. This helper resets the font style first, which means the bold script has to be
    // added after it.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("  TfrxMemoView(Sender).FONT.STYLE := 0;"));
    // An account without a level stays in place.
    scripts.AddLine(QStringLiteral("if (GLACCNT.INDENTLEVEL <> Null) then begin"));
    // Each level moves the cell 10 units to the right, and the next line takes the same amount off
    // the width, so the right edge stays put. At level 2 the cell starts 20 further right and is
    // 20 narrower.
    scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + (GLACCNT.INDENTLEVEL * %d);"), {10}));
    scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - (GLACCNT.INDENTLEVEL * %d);"), {10}));
    scripts.AddLine(QStringLiteral("end;"));
}

void AddAccountBoldScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // This line ends without a semicolon because the else in the next line belongs to the same
    // Pascal statement. The two must stay adjacent and in this order.
    scripts.AddLine(QStringLiteral("if(GET_CRDR.COUNTCHILD >0) then TfrxMemoView(Sender).FONT.STYLE := fsBold"));
    scripts.AddLine(QStringLiteral("else TfrxMemoView(Sender).FONT.STYLE := 0;"));
}

void AddDepartmentBoldScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(GET_DEPARTMENT_INDENT.COUNTCHILD >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

void AddDepartmentIndentScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // A department without a level stays in place.
    scripts.AddLine(QStringLiteral("if (DEPARTMENT.INDENTLEVEL <> Null) then begin"));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + DEPARTMENT.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - DEPARTMENT.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(QStringLiteral("end;"));
}

// ------------------------------------------------------------------ account list

QString TNvxReportAccountList::GetReportTitle()
{
    return JTxt::ACCLIST_TITLE.Text();
}

QString TNvxReportAccountList::GetReportDescription()
{
    return JTxt::ACCLIST_DESC.Text();
}

bool TNvxReportAccountList::HasViewRight() const
{
    return HasLedgerReportRight("COAR");
}

void TNvxReportAccountList::DefineReport()
{
    TNvxReportGeneralLedger::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QString());
    // The procedure takes its account from the GLACCNT row, so that table is added first. GET_CRDR
    // below takes the balance returned here as an argument and therefore has to follow this one.
    AddRelatedTable(QStringLiteral("GET_SALDOACCOUNT"), QString(), QString(),
                    Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s , CURRENT_DATE) ON GLACCNT.GLACCOUNT=GET_SALDOACCOUNT.GLACCOUNT"),
                           {QStringLiteral("PARAMDATE1")}));
    // Only accounts with a type are listed.
    AddRelatedTable(QStringLiteral("GET_CRDR"), QString(), QStringLiteral("AND GLACCNT.ACCOUNTTYPE is not null"),
                    QStringLiteral("(GLACCNT.GLACCOUNT, GET_SALDOACCOUNT.BALANCE, GLACCNT.ACCOUNTTYPE) ON GLACCNT.GLACCOUNT=GET_CRDR.GLACCOUNT"));
    AddRelatedTable(QStringLiteral("GLACCOUNT_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(GLACCNT.GLACCOUNT) ON GLACCNT.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
    TRptNode c = AddUsedColumn(QStringLiteral("GLACCNT.GLACCOUNT"), true);
    AddAccountIndentScript(c);
    AddAccountBoldScript(c);
    const std::pair<const char*, bool> bold[] = {{"GLACCNT.ACCOUNTNAME", true}, {"GLACCNT.ACCOUNTTYPE", true},
                                                 {"GLACCNT.SUBACCOUNT", false}, {"GLACCNT.SUSPENDED", false},
                                                 {"GET_CRDR.BALANCE", true},    {"GET_CRDR.STATUS", false}};
    for (const auto& [alias, shown] : bold)
        AddAccountBoldScript(AddUsedColumn(QLatin1String(alias), shown));
    // The bold script reads COUNTCHILD and the indent script INDENTLEVEL, so both hidden columns
    // are flagged as required although no cell shows them.
    AddUsedColumn(QStringLiteral("GET_CRDR.COUNTCHILD"), false).SetFlag("COLUMNISREQUIRED", true);
    AddUsedColumn(QStringLiteral("GLACCNT.INDENTLEVEL"), false).SetFlag("COLUMNISREQUIRED", true);
    AddUsedColumn(QStringLiteral("GET_CRDR.PARDETAIL"), false);
    // Accounts sort by their first parent, then by their indented path, then by number, which
    // keeps children under their parent.
    for (const char* alias : {"GLACCNT_FIRSTPARENTACCOUNT.GLACCOUNT", "GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT", "GLACCNT.GLACCOUNT"})
        AddSortOnlyGroup(*this, alias);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
    ExcludedColumns << AccountBalanceAlias;
}

// Adds the raw balance only if DefineReport has not already listed it on this instance, and does
// so before the base method runs. The balance shown to the user is GET_CRDR.BALANCE.
void TNvxReportAccountList::RemoveExcludedColumns(const TRptNode& root)
{
    // The generator asks a fresh instance, which has built no definition.
    if (!ExcludedColumns.contains(AccountBalanceAlias))
        ExcludedColumns << AccountBalanceAlias;
    TNvxReportGeneralLedger::RemoveExcludedColumns(root);
}

// ------------------------------------------------------------------ department list

QString TNvxReportDepartmentList::GetReportTitle()
{
    return JTxt::DEPTLIST_TITLE.Text();
}

QString TNvxReportDepartmentList::GetReportDescription()
{
    return JTxt::DEPTLIST_DESC.Text();
}

bool TNvxReportDepartmentList::HasViewRight() const
{
    return HasLedgerReportRight("DEPTR");
}

void TNvxReportDepartmentList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("DEPARTMENT"), QString(), QStringLiteral("AND DEPARTMENT.DEPTNO IS NOT NULL"), QString());
    // Joined on DEPTID, the internal key, while the rows are filtered and labelled by DEPTNO.
    AddRelatedTable(QStringLiteral("GET_DEPARTMENT_INDENT"), QString(), QString(),
                    QStringLiteral("(DEPARTMENT.DEPTID) ON DEPARTMENT.DEPTID = GET_DEPARTMENT_INDENT.DEPTID"));
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    const TRptNode number = columns.AddColumn(QStringLiteral("DEPARTMENT.DEPTNO"));
    number.SetText("TITLE", JTxt::CAP_DEPT_NO.Text());
    AddDepartmentIndentScript(number);
    AddDepartmentBoldScript(number);
    // The department table's columns take the titles of this report's texts.
    const std::pair<const char*, const TResString*> others[] = {{"DEPARTMENT.DEPTNAME", &JTxt::CAP_DEPT_NAME},
                                                                {"DEPARTMENT.CONTACT_NAME", &JTxt::CAP_CONTACT},
                                                                {"DEPARTMENT.SUSPENDED", &JTxt::CAP_STATUS},
                                                                {"DEPARTMENT.DESCRIPTION", &JTxt::CAP_DESCRIPTION}};
    // The table holds pointers to the text resources, so each title is fetched when the report is
    // defined.
    for (const auto& [alias, title] : others) {
        const TRptNode c = columns.AddColumn(QLatin1String(alias));
        c.SetText("TITLE", title->Text());
        AddDepartmentBoldScript(c);
    }
    // The groups only order the rows: by top department, then by the path in the tree.
    for (const char* alias : {"GET_DEPARTMENT_INDENT.PARENT_DEPTNO", "GET_DEPARTMENT_INDENT.DEPTNO_INDENT", "DEPARTMENT.DEPTNO",
                              "DEPARTMENT.DEPTNAME", "DEPARTMENT.DESCRIPTION"})
        AddSortOnlyGroup(*this, alias);
}
