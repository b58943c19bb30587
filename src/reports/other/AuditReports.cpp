/*
 * Builds the definitions of two audit trail reports, a working paper over the account tree and a
 * comparison of item values with inventory balances. Each DefineReport calls the base definition
 * first, then adds tables, columns and groups to the shared definition node; the order of these
 * calls sets the order of columns and the nesting of groups. The file-local helpers hold the steps
 * that several reports repeat, among them cell scripts stored as text that runs when the report
 * prints. One report also edits its definition later, in PrepareRelatedTables, because its footer
 * script needs final column and group positions.
 */
#include "reports/other/AuditReports.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "reports/framework/ReportConst.h"
#include "rtl/Format.h"

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;

namespace {

// Adds an ascending group and returns its node, so a caller can go on to fill it, as the item
// value report does with its group columns. With header and footer both false the group prints no
// band of its own and serves the row order.
TRptNode AuGroup(TNvxReport& r, const char* alias, bool header, bool footer, bool totalDescription = false)
{
    return r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), header, footer, false, totalDescription, QString(), QString());
}

// The audit rows of the range by their day, the rows of source EA left out, with their status
// and kind.
void AuditTables(TNvxReport& r)
{
    // The cast drops the time of day, so both end dates count in full: a row changed at 17:30 on
    // the last day still falls in the range. PARAMDATE1 and PARAMDATE2 go into the condition as
    // names, not as values. In SQL the <> test also drops rows whose SOURCE is null.
    r.AddRelatedTable(QStringLiteral("AUDIT"), QString(),
                      Format(QStringLiteral("AND CAST(AUDIT.MODIDATE AS DATE) BETWEEN %s AND %s AND AUDIT.SOURCE <> 'EA'"),
                             {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                      QString());
    // The view takes its arguments from the current AUDIT row, so it depends on AUDIT being among
    // the tables.
    r.AddRelatedTable(QStringLiteral("VIEW_AUDIT_TRAIL"), QString(), QString(),
                      QStringLiteral("(AUDIT.AUDITID, AUDIT.SOURCE, AUDIT.TRANSTYPE, AUDIT.COUPLEID, AUDIT.STATUS) ON "
                                     "AUDIT.AUDITID=VIEW_AUDIT_TRAIL.AUDITID"));
}

QString AuPair(const QString& a, const QString& b)
{
    return Format(QStringLiteral("%s %s"), {a, b});
}

// Appends to the column's script, so lines already there stay. The width grows by 12 from whatever
// the cell has at print time, which keeps a width set elsewhere in effect.
void BoxedCell(const TRptNode& column)
{
    column.List("USERSCRIPTS").AddLine(QStringLiteral("TfrxMemoView(sender).Frame.Typ := ftLeft+ftRight+ftTop+ftBottom;"));
    column.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(sender).Width := TfrxMemoView(sender).Width + %d;"), {12}));
}

// The two lines form one if/else statement: the first must end without a semicolon, and nothing
// may be added between them. The else branch sets the plain style outright, so no row depends on
// the style of the row before. A report that uses this has to join ISCHILD, whose CHILDCOUNT the
// script reads.
void ParentBold(const TRptNode& column)
{
    column.List("USERSCRIPTS").AddLine(QStringLiteral("if(ISCHILD.CHILDCOUNT >0) then TfrxMemoView(Sender).FONT.STYLE := fsBold"));
    column.List("USERSCRIPTS").AddLine(QStringLiteral("else TfrxMemoView(Sender).FONT.STYLE := 0;"));
}

} // namespace

// Without a privilege object the answer is no, so the right is refused rather than assumed.
bool TNvxReportAudit::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("FINANCIALREPORTR"));
}

QString TNvxReportAuditTrailSummary::GetReportTitle()
{
    return RC::ATSum.Text();
}

QString TNvxReportAuditTrailSummary::GetReportDescription()
{
    return RC::ATSumDesc.Text();
}

void TNvxReportAuditTrailSummary::DefineReport()
{
    TNvxReport::DefineReport();
    AuditTables(*this);
    for (const char* c : {"AUDIT.MODIDATE", "AUDIT_USERID.USERNAME", "VIEW_AUDIT_TRAIL.TYPECODE", "AUDIT.INVOICENO", "AUDIT.TRANSDESCRIPTION",
                          "VIEW_AUDIT_TRAIL.STATUS"})
        AddUsedColumn(QLatin1String(c), true);
    // These stay in the definition but start hidden.
    for (const char* c : {"AUDIT.COMP_NAME", "AUDIT.IPADDRESS", "AUDIT.APPVERSION"})
        AddUsedColumn(QLatin1String(c), false);
    AuGroup(*this, "AUDIT.MODIDATE", false, false);
    AuGroup(*this, "VIEW_AUDIT_TRAIL.STATUS", false, false);
    // Set to 1 in the two reports that filter on both PARAMDATE1 and PARAMDATE2, and to 0 in the
    // two that use PARAMDATE1 alone.
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportAuditTrailDetail::GetReportTitle()
{
    return RC::ATDet.Text();
}

QString TNvxReportAuditTrailDetail::GetReportDescription()
{
    return RC::ATDetDesc.Text();
}

void TNvxReportAuditTrailDetail::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AuditTables(*this);
    AddRelatedTable(QStringLiteral("AUDITDET"), QString(), QString(), QStringLiteral("ON AUDIT.AUDITID=AUDITDET.AUDITID"));
    // The arguments already tie the call to the current audit row and journal line, so the join
    // condition adds nothing. They come from three tables, which all have to be related first.
    AddRelatedTable(QStringLiteral("BUNDLEAUDIT"), QString(), QString(),
                    QStringLiteral("(AUDIT.INVOICENO,AUDIT.MODIDATE,AUDIT.USERID,VIEW_AUDIT_TRAIL.STATUS,AUDITDET.AUDITID) ON 1=1"));
    // A width of 0 means the column keeps its default. The visible columns take 120 + 140 + 170 +
    // 110 = 540 units. The five hidden columns that have a width are the ones the bundle group
    // lists below.
    const struct {
        const char* Alias;
        bool Visible;
        int Width;
    } columns[] = {{"AUDITDET.TRANSDATE", true, 120},       {"AUDITDET.GLACCOUNT", true, 140},   {"AUDITDET.ACCOUNTNAME", true, 170},
                   {"AUDITDET.BASEAMOUNT", true, 110},      {"AUDIT.MODIDATE", false, 120},      {"AUDIT_USERID.USERNAME", false, 130},
                   {"VIEW_AUDIT_TRAIL.TYPECODE", false, 160}, {"AUDIT.INVOICENO", false, 85},    {"AUDIT.TRANSDESCRIPTION", false, 0},
                   {"VIEW_AUDIT_TRAIL.STATUS", false, 110}, {"AUDIT.COMP_NAME", false, 0},       {"AUDIT.IPADDRESS", false, 0},
                   {"AUDIT.APPVERSION", false, 0}};
    for (const auto& c : columns) {
        const TRptNode column = AddUsedColumn(QLatin1String(c.Alias), c.Visible);
        if (c.Width)
            column.SetInteger("WIDTH", c.Width);
    }
    // An audit row without journal lines prints no data row.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QStringLiteral("TfrxMasterData(Sender).Visible := AUDITDET.TRANSDATE <> Null"));
    AuGroup(*this, "AUDIT.MODIDATE", false, false);
    // Built directly on the node, since this group needs a column title flag that the helper does
    // not set. It sits second, inside the date group, so the groups added after it order the rows
    // within one bundle.
    const TRptNode bundle = root.Child("REPORTGROUPS").List("GROUP").Add();
    bundle.SetText("ALIASNAME", QStringLiteral("BUNDLEAUDIT.GROUPBUNDLE"));
    bundle.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    // These values describe the audit entry, not the journal line, so they are shown with the
    // group while the data rows carry account and amount.
    for (const char* c : {"AUDIT.MODIDATE", "AUDIT_USERID.USERNAME", "VIEW_AUDIT_TRAIL.TYPECODE", "AUDIT.INVOICENO", "VIEW_AUDIT_TRAIL.STATUS"})
        bundle.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
    AuGroup(*this, "VIEW_AUDIT_TRAIL.TYPECODE", false, false);
    AuGroup(*this, "VIEW_AUDIT_TRAIL.STATUS", false, false);
    // Innermost group: keeps the journal lines of an entry in their sequence.
    AuGroup(*this, "AUDITDET.SEQ", false, false);
    root.Child("REPORTGROUPS").SetFlag("FONTBOLD", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportAuditWorkingPaper::GetReportTitle()
{
    return RC::WPTB.Text();
}

QString TNvxReportAuditWorkingPaper::GetReportDescription()
{
    return RC::WPTBDesc.Text();
}

void TNvxReportAuditWorkingPaper::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QStringLiteral("AND GLACCNT.ACCOUNTTYPE IS NOT NULL"), QString());
    // Called per account with a single date, so the figures depend on PARAMDATE1 only.
    AddRelatedTable(QStringLiteral("VIEW_WPTRIALBALANCE"), QString(), QString(),
                    Format(QStringLiteral("(GLACCNT.GLACCOUNT, %s) ON GLACCNT.GLACCOUNT=VIEW_WPTRIALBALANCE.GLACCOUNT"), {QStringLiteral("PARAMDATE1")}));
    AddRelatedTable(QStringLiteral("GLACCOUNT_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(GLACCNT.GLACCOUNT) ON GLACCNT.GLACCOUNT=GLACCOUNT_INDENTED_VER3.GLACCOUNT"));
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(GLACCNT.GLACCOUNT, 2) ON GLACCNT.GLACCOUNT=ISCHILD.ITEMNO"));
    // Joined without a condition, so it must yield exactly one row; two rows would print every
    // account twice.
    AddRelatedTable(QStringLiteral("BLANKSTRINGFIELD"), QString(), QString(), QStringLiteral("ON 1=1"));
    for (const char* c : {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "VIEW_WPTRIALBALANCE.DEBET", "VIEW_WPTRIALBALANCE.KREDIT"}) {
        const TRptNode column = AddUsedColumn(QLatin1String(c), true);
        BoxedCell(column);
        ParentBold(column);
    }
    const QString debit = RC::STR_DEB.Text();
    const QString credit = RC::STR_KRD.Text();
    // Three headings times two sides give six columns, debit before credit under each heading, and
    // ten columns in all with the four above. All six share one alias, so only the title tells
    // them apart and a lookup by alias cannot pick out a particular one.
    for (const QString& head : {RC::STR_WPAUDITBLC.Text(), RC::STR_WPADJUST.Text(), PRS::STR_BALANCE.Text()})
        for (const QString& side : {debit, credit})
            BoxedCell(AddUsedColumnTitled(QStringLiteral("BLANKSTRINGFIELD.STRINGFIELD"), AuPair(head, side), true));
    AuGroup(*this, "GLACCNT_FIRSTPARENTACCOUNT.GLACCOUNT", false, false);
    AuGroup(*this, "GLACCOUNT_INDENTED_VER3.ACCOUNT_INDENT", false, false);
    AuGroup(*this, "GLACCNT.GLACCOUNT", false, false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
    // The paired titles, heading plus side, can run longer than their cells and may break over
    // lines.
    root.Child("COLUMHEADER").SetFlag("WORDWRAP", true);
}

QString TNvxReportItemValueToInvBalance::GetReportTitle()
{
    return RC::STR_ITEMVALTOINVACCOUNTBALANCE.Text();
}

QString TNvxReportItemValueToInvBalance::GetReportDescription()
{
    return RC::STR_ITEMVALTOINVACCOUNTBALANCEDESC.Text();
}

void TNvxReportItemValueToInvBalance::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    // The query object takes only the date and is joined to nothing; it supplies all rows of the
    // report.
    AddRelatedTable(QStringLiteral("INVBSTOVALUATION_RPT"), QString(), QString(), Format(QStringLiteral("(%s)"), {QStringLiteral("PARAMDATE1")}));
    for (const char* c : {"INVBSTOVALUATION_RPT.DETAILNO", "INVBSTOVALUATION_RPT.DETAILDATE", "INVBSTOVALUATION_RPT.TRANSACTIONTYPE",
                          "INVBSTOVALUATION_RPT.DETAILDESCRIPTION", "INVBSTOVALUATION_RPT.AMOUNT"})
        AddUsedColumn(QLatin1String(c), true);
    // The explanation becomes the outer group and the block type the inner one. Each shows its own
    // text in the header and an amount total in the footer.
    for (const char* block : {"INVBSTOVALUATION_RPT.BLOCKEXPLAINATION", "INVBSTOVALUATION_RPT.BLOCKTYPE"}) {
        const TRptNode g = AuGroup(*this, block, true, true, true);
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(block));
        // The call names no group, so it has to stay right after the group it is meant for.
        AddGroupColumnTotal(QStringLiteral("INVBSTOVALUATION_RPT.AMOUNT"));
    }
    AuGroup(*this, "INVBSTOVALUATION_RPT.TRANSACTIONTYPE", false, false);
    AuGroup(*this, "INVBSTOVALUATION_RPT.DETAILDATE", false, false);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// Moves the amount total of the outer group to the right by the width of the amount column, which
// sets it apart from the inner group's total.
void TNvxReportItemValueToInvBalance::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportAudit::PrepareRelatedTables(root);
    const int amount = IndexOfUsedColumn(root, QStringLiteral("INVBSTOVALUATION_RPT.AMOUNT"));
    // Without an amount column there is no width to shift by, and the footer stays where it is.
    if (amount < 0)
        return;
    // Object names count from 1 while the index counts from 0: index 4 gives Column5.
    const QString column = Format(QStringLiteral("Column%d"), {amount + 1});
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptNode group = groups[g];
        if (group.Text("ALIASNAME") != QLatin1String("INVBSTOVALUATION_RPT.BLOCKEXPLAINATION"))
            continue;
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count(); ++t) {
            if (totals[t].Text("ALIASNAME") != QLatin1String("INVBSTOVALUATION_RPT.AMOUNT"))
                continue;
            // Built from the positions of the group and of the total within it. For the first
            // group and its first total, with the amount in Column5, the script reads
            // "Footer1Column1.left := Footer1Column1.left + Column5.width;".
            const QString footer = Format(QStringLiteral("Footer%dColumn%d"), {g + 1, t + 1});
            // Cleared first, so preparing the same definition again does not shift the total
            // twice. Any other footer script of this group is lost here as well.
            group.List("FOOTERSCRIPTS").Clear();
            group.List("FOOTERSCRIPTS").AddLine(Format(QStringLiteral("%s.left := %s.left + %s.width;"), {footer, column, column}));
            break;
        }
        return;
    }
}
