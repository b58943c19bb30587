/*
 * Builds the report definitions for cash and bank: which database tables and procedures a report
 * joins, which columns it uses, how rows are grouped and totalled, and which scripts run in its
 * cells. Each DefineReport first runs the base definition and then adds tables, columns, groups
 * and options to the same tree, in that order. The eight voucher reports share one builder,
 * steered by a payment flag and a shape; the others are written out one by one. Scripts hand
 * running values to later cells through report variables, so the order of rows and of script lines
 * matters. At the end, one class list feeds both the name listing and the registration.
 */
#include "reports/other/CashBankReports.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "reports/other/AuditReports.h"
#include "reports/other/CashBankAuditText.h"
#include "reports/other/CashBankReportObjects.h"
#include "reports/other/OtherReportParts.h"
#include "rtl/Format.h"
#include "ui/ShowPageReport.h"

#include <vector>

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace CB = CashBankAuditText;
namespace RP = OtherReportParts;

namespace {

// Adds one group level; successive calls nest from the outermost level inwards. A level with
// neither header nor footer prints nothing of its own and serves to order the rows, which is why
// several reports end with such levels. The node comes back so that the caller can set header
// columns, page breaks or scripts on that very level.
TRptNode CbGroup(TNvxReport& r, const char* alias, bool header, bool footer, bool totalDescription = false, const char* order = "ASC")
{
    return r.AddReportGroup(QLatin1String(alias), QLatin1String(order), header, footer, false, totalDescription, QString(), QString());
}

// ------------------------------------------------------------------ payments and deposits

enum class VoucherShape { ListSummary, ListDetail, BankSummary, BankDetail };

// The amounts of the payments and deposits are read through VIEW_OTHER_PAYMENT, never from the
// voucher's own columns: a void voucher moved no money, so it prints with its void caption in the
// status column and an amount of 0 in its line and in every total (the voucher's stored amount
// would count a cheque that was never paid).
const char* const VoucherAmount = "VIEW_OTHER_PAYMENT.AMOUNT";
const char* const VoucherStatus = "VIEW_OTHER_PAYMENT.VOIDED";

// Joins the voucher, its lines and the procedure that values each line. The voucher and line rows
// come first because VIEW_OTHER_PAYMENT takes JV.JVID and JVDET.SEQ as its arguments and so runs
// once for each line that is joined.
void VoucherTables(TNvxReport& r, bool payment, VoucherShape shape)
{
    // A summary reads the line with SEQ 0, whose account the list summary titles as the bank, and
    // so gets one row a voucher. A detail reads the lines above 0, the counter accounts. Mixing
    // the two in one report would count each voucher's money twice.
    const bool summary = shape == VoucherShape::ListSummary || shape == VoucherShape::BankSummary;
    const QString filter = QStringLiteral("AND JV.TRANSTYPE IN ('NVR','%1') AND JVDET.SEQ%2 AND JV.TRANSDATE BETWEEN %s AND %s")
                               .arg(payment ? QStringLiteral("PMT") : QStringLiteral("DPT"), summary ? QStringLiteral("=0") : QStringLiteral(">0"));
    // The filter is filled in two passes: QString::arg has replaced %1 and %2 and left the %s
    // marks for Format. For a payment summary the text becomes AND JV.TRANSTYPE IN ('NVR','PMT')
    // AND JVDET.SEQ=0 AND JV.TRANSDATE BETWEEN PARAMDATE1 AND PARAMDATE2. The names of the date
    // parameters go in, not dates, so the definition does not depend on one range. BETWEEN
    // includes both end dates.
    r.AddRelatedTable(QStringLiteral("JV"), QString(), Format(filter, {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}), QString());
    r.AddRelatedTable(QStringLiteral("JVDET"), QString(), QString(), QStringLiteral("ON JV.JVID=JVDET.JVID"));
    const TRptNode view = r.AddRelatedTable(QStringLiteral("VIEW_OTHER_PAYMENT"), QString(), QString(),
                                            QStringLiteral("(JV.JVID, JVDET.SEQ) ON VIEW_OTHER_PAYMENT.JVID=JV.JVID"));
    // This shape shows no account, project or description of JVDET, yet the procedure still needs
    // JVDET.SEQ as an argument, so the view states its dependence on that table outright.
    if (shape == VoucherShape::BankSummary)
        view.SetText("DEPENDONTABLE", QStringLiteral("JVDET"));
    r.AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                      RP::WithDates("(JV.TRANSDATE, %s, %s) ON JV.TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE", {"PARAMDATE1", "PARAMDATE2"}));
}

// Chooses the columns for each shape. RP::Columns takes one visibility for its whole list, so a
// hidden column that stands between visible ones gets a call of its own; merging the calls would
// change either the sequence or what is shown.
void VoucherColumns(TNvxReport& r, bool payment, VoucherShape shape)
{
    const auto titled = [&](const char* alias, const QString& title, bool visible = true) {
        r.AddUsedColumnTitled(QLatin1String(alias), title, visible);
    };
    switch (shape) {
    case VoucherShape::ListSummary:
        // The fixed titles stay in English whatever the language.
        titled("JV.TRANSDATE", QStringLiteral("Date"));
        titled("JV.JVNUMBER", payment ? QStringLiteral("Voucher No.") : QStringLiteral("Voucher No"));
        titled("JVDET_GLACCOUNT.ACCOUNTNAME", payment ? QStringLiteral("Paid From Bank") : QStringLiteral("Deposit To Bank"));
        RP::Columns(r, {"JV.TRANSDESCRIPTION", VoucherAmount, VoucherStatus}, true);
        // An alias joined with underscores follows lookup fields from record to record:
        // JVDET_GLACCOUNT_CURRENCYID.CURRENCYNAME goes from the line to its account, from there to
        // the account's currency, and reads the name. These columns are part of the report but
        // start out hidden.
        RP::Columns(r, {"JVDET_GLACCOUNT_CURRENCYID.CURRENCYNAME", "JVDET_GLACCOUNT.GLACCOUNT", "VIEW_OTHER_PAYMENT.RATE", "JV.CHEQUENO",
                      "VIEW_OTHER_PAYMENT.BASEAMOUNT", "JV.PAYEE"},
                  false);
        break;
    case VoucherShape::ListDetail:
        RP::Columns(r, {"JVDET_GLACCOUNT.GLACCOUNT", "JVDET_GLACCOUNT.ACCOUNTNAME", "JVDET.DESCRIPTION", VoucherAmount, VoucherStatus,
                      "JVDET_PROJECTID.PROJECTNAME"},
                  true);
        if (payment)
            RP::Columns(r, {"VIEW_OTHER_PAYMENT.RATE", "VIEW_OTHER_PAYMENT.ACCBANK", "JV.CHEQUENO", "VIEW_OTHER_PAYMENT.BASEAMOUNT", "JV.PAYEE"},
                      false);
        else
            RP::Columns(r, {"VIEW_OTHER_PAYMENT.RATE", "VIEW_OTHER_PAYMENT.ACCBANK", "VIEW_OTHER_PAYMENT.BASEAMOUNT"}, false);
        break;
    case VoucherShape::BankSummary:
        titled("JV.TRANSDATE", CB::TRANS_DATE.Text());
        titled("JV.JVNUMBER", PRS::S_VOUCHERNO.Text());
        if (payment) {
            RP::Columns(r, {"JV.CHEQUENO", "JV.TRANSDESCRIPTION", VoucherAmount, VoucherStatus}, true);
            RP::Columns(r, {"JVDET.SEQ"}, false);
            RP::Columns(r, {"VIEW_OTHER_PAYMENT.RATE"}, true);
            RP::Columns(r, {"VIEW_OTHER_PAYMENT.BASEAMOUNT", "JV.PAYEE"}, false);
        } else {
            RP::Columns(r, {"JV.TRANSDESCRIPTION", VoucherAmount, VoucherStatus, "JVDET.SEQ", "VIEW_OTHER_PAYMENT.BASEAMOUNT",
                          "VIEW_OTHER_PAYMENT.RATE"},
                      true);
        }
        // Hidden because the bank and currency group headers already print them; as visible
        // columns they would repeat the same value on each row of the group.
        RP::Columns(r, {"VIEW_OTHER_PAYMENT.ACCBANK", "VIEW_OTHER_PAYMENT.ACCNAME", "VIEW_OTHER_PAYMENT.CURRENCYNAME"}, false);
        break;
    case VoucherShape::BankDetail:
        titled("JV.TRANSDATE", CB::TRANS_DATE.Text());
        titled("JV.JVNUMBER", PRS::S_VOUCHERNO.Text());
        RP::Columns(r, {"JVDET_GLACCOUNT.GLACCOUNT", "JVDET_GLACCOUNT.ACCOUNTNAME", "JVDET.DESCRIPTION"}, true);
        titled(VoucherAmount, payment ? CB::AMOUNT_PAID.Text() : QStringLiteral("Amount Paid"));
        RP::Columns(r, {VoucherStatus}, true);
        RP::Columns(r, {"JV.CHEQUENO", "VIEW_OTHER_PAYMENT.RATE", "VIEW_OTHER_PAYMENT.BASEAMOUNT", "JVDET_PROJECTID.PROJECTNAME",
                      "VIEW_OTHER_PAYMENT.ACCBANK", "VIEW_OTHER_PAYMENT.ACCNAME", "VIEW_OTHER_PAYMENT.CURRENCYNAME"},
                  false);
        break;
    }
}

// Sets the nesting and the totals for each shape. AddGroupColumnTotal names no group: it belongs
// to the group added just before it, so moving a CbGroup call between a group and its total would
// put the sum on another level.
void VoucherGroups(TNvxReport& r, VoucherShape shape)
{
    switch (shape) {
    case VoucherShape::ListSummary:
        CbGroup(r, "JV.TRANSDATE", false, false);
        CbGroup(r, "JV.JVNUMBER", false, false);
        break;
    case VoucherShape::ListDetail: {
        CbGroup(r, "JV.TRANSDATE", false, false);
        // One block for each voucher: its header shows what is common to all lines (date, number,
        // bank, text, currency) and its footer adds the lines up. All lines of the sum are in the
        // one bank's currency, so the total is meaningful.
        const TRptNode voucher = CbGroup(r, "JV.JVNUMBER", true, true, true);
        RP::GroupColumns(voucher, {"JV.TRANSDATE", "JV.JVNUMBER", "VIEW_OTHER_PAYMENT.ACCNAME", "JV.TRANSDESCRIPTION",
                                 "VIEW_OTHER_PAYMENT.CURRENCYNAME"});
        r.AddGroupColumnTotal(QLatin1String(VoucherAmount));
        CbGroup(r, "JVDET_GLACCOUNT.GLACCOUNT", false, false);
        break;
    }
    case VoucherShape::BankSummary:
    case VoucherShape::BankDetail:
        // By the bank's number, its header showing number and name: two banks may share a name.
        RP::GroupColumns(CbGroup(r, "VIEW_OTHER_PAYMENT.ACCBANK", true, false), {"VIEW_OTHER_PAYMENT.ACCBANK", "VIEW_OTHER_PAYMENT.ACCNAME"});
        // The total sits on the currency level inside the bank, because the amounts are in the
        // bank's own currency and sums across currencies would mean nothing.
        CbGroup(r, "VIEW_OTHER_PAYMENT.CURRENCYNAME", true, true, true);
        r.AddGroupColumnTotal(QLatin1String(VoucherAmount));
        if (shape == VoucherShape::BankDetail)
            CbGroup(r, "JV.TRANSDATE", false, false);
        break;
    }
}

// Runs the three steps in a fixed order, since columns and groups refer to the tables by the
// aliases that the first step adds.
void VoucherReport(TNvxReport& r, bool payment, VoucherShape shape)
{
    VoucherTables(r, payment, shape);
    VoucherColumns(r, payment, shape);
    VoucherGroups(r, shape);
    RP::GrandTotal(r.Definition(), false);
    // The reports here set this option to 1 when they use both PARAMDATE1 and PARAMDATE2, and to 0
    // when they use PARAMDATE1 alone. Keep it in step with the dates named in the table arguments
    // and filters.
    r.Definition().SetInteger("OPTIONPARAMDATE", 1);
}

} // namespace

bool TNvxReportBank::HasViewRight() const
{
    return RP::AnyRight({"BANKBOOK"});
}

// Defines the two text methods of a report class. Text() is called each time the title or
// description is asked for, so no text is stored at start-up. Title and Description may come from
// any of the text namespaces, as long as the object has Text(). The macro ends without a semicolon
// because it expands to whole function bodies.
#define CASHBANK_TEXTS(Cls, Title, Description)                                                                        \
    QString Cls::GetReportTitle() { return Title.Text(); }                                                             \
    QString Cls::GetReportDescription() { return Description.Text(); }
// Writes out a complete voucher report class: texts, view right and definition. Shape must be the
// bare enumerator name, since the macro itself puts VoucherShape:: before it. The payment flag
// picks the right (OPR or ODR) as well as the rows, so one argument keeps the two in agreement.
#define VOUCHER_REPORT(Cls, Payment, Shape, Title, Description)                                                        \
    CASHBANK_TEXTS(Cls, Title, Description)                                                                            \
    bool Cls::HasViewRight() const { return RP::AnyRight({Payment ? "OPR" : "ODR"}); }                                      \
    void Cls::DefineReport()                                                                                           \
    {                                                                                                                  \
        TNvxReport::DefineReport();                                                                                    \
        VoucherReport(*this, Payment, VoucherShape::Shape);                                                            \
    }

// Two flags times four shapes give the eight classes. With true and ListSummary, for example, the
// class asks for the right OPR and reads vouchers of type PMT with SEQ 0; with false and
// ListDetail it asks for ODR and reads DPT with SEQ above 0.
VOUCHER_REPORT(TNvxReportOtherPaymentListSummary, true, ListSummary, CB::PAYMENT_LIST_SUMMARY, CB::PAYMENT_LIST_SUMMARY_DESC)
VOUCHER_REPORT(TNvxReportOtherPaymentListDetail, true, ListDetail, CB::PAYMENT_LIST_DETAIL, CB::PAYMENT_LIST_DETAIL_DESC)
VOUCHER_REPORT(TNvxReportOtherPaymentByBankSummary, true, BankSummary, CB::PAYMENT_BY_BANK_SUMMARY, CB::PAYMENT_BY_BANK_SUMMARY_DESC)
VOUCHER_REPORT(TNvxReportOtherPaymentByBankDetail, true, BankDetail, CB::PAYMENT_BY_BANK_DETAIL, CB::PAYMENT_BY_BANK_DETAIL_DESC)
VOUCHER_REPORT(TNvxReportOtherDepositListSummary, false, ListSummary, CB::DEPOSIT_LIST_SUMMARY, CB::DEPOSIT_LIST_SUMMARY_DESC)
VOUCHER_REPORT(TNvxReportOtherDepositListDetail, false, ListDetail, CB::DEPOSIT_LIST_DETAIL, CB::DEPOSIT_LIST_DETAIL_DESC)
VOUCHER_REPORT(TNvxReportOtherDepositByBankSummary, false, BankSummary, CB::DEPOSIT_BY_BANK_SUMMARY, CB::DEPOSIT_BY_BANK_SUMMARY_DESC)
VOUCHER_REPORT(TNvxReportOtherDepositByBankDetail, false, BankDetail, CB::DEPOSIT_BY_BANK_DETAIL, CB::DEPOSIT_BY_BANK_DETAIL_DESC)
#undef VOUCHER_REPORT

// ------------------------------------------------------------------ cash flow by account

CASHBANK_TEXTS(TNvxReportCashFlowByAccount, RC::StrCashFlowByAccount, CB::CASH_FLOW_BY_ACCOUNT_DESC)

bool TNvxReportCashFlowByAccount::HasViewRight() const
{
    // Calls the base class by name, so this report follows any change of the right there, while
    // the other BANKBOOK reports below state the right themselves.
    return TNvxReportBank::HasViewRight();
}

void TNvxReportCashFlowByAccount::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The procedure's name is spelled this way in the query object as well, and it is the prefix
    // of every column alias below. A corrected spelling in one place alone would break the match.
    AddRelatedTable(QStringLiteral("VIEW_CAHSFLOW_BY_ACCOUNT"), QString(), QString(), RP::WithDates("(%s, %s)", {"PARAMDATE1", "PARAMDATE2"}));
    // BankAccount and Account are lookup fields of the query object, so the table name with the
    // field name appended reaches the account record behind each. The columns stay hidden because
    // the group headers show them.
    RP::Columns(*this, {"VIEW_CAHSFLOW_BY_ACCOUNT_BANKACCOUNT.GLACCOUNT", "VIEW_CAHSFLOW_BY_ACCOUNT_BANKACCOUNT.ACCOUNTNAME",
                      "VIEW_CAHSFLOW_BY_ACCOUNT_ACCOUNT.GLACCOUNT", "VIEW_CAHSFLOW_BY_ACCOUNT_ACCOUNT.ACCOUNTNAME"},
              false);
    RP::Columns(*this, {"VIEW_CAHSFLOW_BY_ACCOUNT.TRANSTYPE", "VIEW_CAHSFLOW_BY_ACCOUNT.TRANSDATE", "VIEW_CAHSFLOW_BY_ACCOUNT.TRANSAMOUNT",
                      "VIEW_CAHSFLOW_BY_ACCOUNT.TRANSDESCRIPTION"},
              true);
    // By the accounts' numbers, their headers showing number and name: two banks (or two counter
    // accounts) may share a name, and each keeps its own rows and total.
    const TRptNode bank = CbGroup(*this, "VIEW_CAHSFLOW_BY_ACCOUNT_BANKACCOUNT.GLACCOUNT", true, true, true);
    RP::GroupColumns(bank, {"VIEW_CAHSFLOW_BY_ACCOUNT_BANKACCOUNT.GLACCOUNT", "VIEW_CAHSFLOW_BY_ACCOUNT_BANKACCOUNT.ACCOUNTNAME"});
    // The same column is totalled twice: here for the whole bank and again below for each counter
    // account within it. Each call must directly follow the set-up of its own group.
    AddGroupColumnTotal(QStringLiteral("VIEW_CAHSFLOW_BY_ACCOUNT.TRANSAMOUNT"));
    const TRptNode account = CbGroup(*this, "VIEW_CAHSFLOW_BY_ACCOUNT_ACCOUNT.GLACCOUNT", true, true);
    RP::GroupColumns(account, {"VIEW_CAHSFLOW_BY_ACCOUNT_ACCOUNT.GLACCOUNT", "VIEW_CAHSFLOW_BY_ACCOUNT_ACCOUNT.ACCOUNTNAME"});
    AddGroupColumnTotal(QStringLiteral("VIEW_CAHSFLOW_BY_ACCOUNT.TRANSAMOUNT"));
    CbGroup(*this, "VIEW_CAHSFLOW_BY_ACCOUNT.TRANSDATE", false, false);
    RP::GrandTotal(root, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ outstanding cheques

CASHBANK_TEXTS(TNvxReportPostDatedList, CB::OUTSTANDING_CHEQUE, CB::OUTSTANDING_CHEQUE_DESC)

bool TNvxReportPostDatedList::HasViewRight() const
{
    return RP::AnyRight({"BANKBOOK"});
}

// Works in two steps: POSTDATEDDEMANDLIST finds the documents for the date, and POSTDATEDLIST is
// then run for each of them to fetch its cheque. The filter is attached to the first table but
// tests columns of the second, so both must stay joined.
void TNvxReportPostDatedList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The mark %0:s points back to the first argument, so the single date name fills all three
    // places. With a report date of 31 January, a cheque dated 15 February on a transaction of 20
    // January is listed, and one dated 31 January is not, as the comparison is strict. If the
    // transaction is dated 5 February, the cheque is listed only when its source is GL or FA. A
    // row without a cheque date fails both branches, because a comparison with null is never true
    // in SQL.
    AddRelatedTable(QStringLiteral("POSTDATEDDEMANDLIST"), QString(),
                    RP::WithDates("AND POSTDATEDLIST.ACCNT IS NOT NULL AND (( POSTDATEDLIST.TRANSDATE <= %s AND POSTDATEDLIST.CHQDATE > %0:s) "
                                "OR ( POSTDATEDLIST.CHQDATE > %0:s AND POSTDATEDDEMANDLIST.SOURCE IN ('GL','FA')))",
                                {"PARAMDATE1"}),
                    RP::WithDates("(%s)", {"PARAMDATE1"}));
    AddRelatedTable(QStringLiteral("POSTDATEDLIST"), QString(), QString(),
                    QStringLiteral("(POSTDATEDDEMANDLIST.INVOICEID,POSTDATEDDEMANDLIST.SOURCE,POSTDATEDDEMANDLIST.TRANSTYPE) ON "
                                   "POSTDATEDLIST.HISTID = POSTDATEDDEMANDLIST.GLHISTID"));
    RP::Columns(*this, {"POSTDATEDLIST.TRANSDATE", "POSTDATEDLIST.CHQDATE", "POSTDATEDLIST.CHQNO", "POSTDATEDLIST.LISTTYPE", "POSTDATEDLIST.NAME"},
              true);
    AddUsedColumn(QStringLiteral("POSTDATEDLIST.DESCRIPTION"), true).SetFlag("VISIBLEONVIEW", false);
    RP::Columns(*this, {"POSTDATEDLIST.DEPOSIT", "POSTDATEDLIST.PAYMENT", "POSTDATEDLIST.RATE"}, true);
    const TRptNode bank = CbGroup(*this, "POSTDATEDLIST_ACCNT.GLACCOUNT", true, true);
    RP::GroupColumns(bank, {"POSTDATEDLIST_ACCNT.GLACCOUNT", "POSTDATEDLIST_ACCNT.ACCOUNTNAME", "POSTDATEDLIST.CURRENCYNAME"});
    // Deposits and payments are summed separately for each bank account, so the footer shows two
    // gross figures and no net one.
    AddGroupColumnTotal(QStringLiteral("POSTDATEDLIST.DEPOSIT"));
    AddGroupColumnTotal(QStringLiteral("POSTDATEDLIST.PAYMENT"));
    CbGroup(*this, "POSTDATEDLIST.CURRENCYNAME", false, false);
    CbGroup(*this, "POSTDATEDLIST.TRANSDATE", false, false);
    RP::GrandTotal(root, false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ projected cash flows

namespace {

// Builds a script expression that formats one amount as text, counting null as 0 and scaling by
// the report's divider. An amount of 1500000 with a NumDivider of 1000 is formatted as 1500. The
// result is a string, so the caller joins two of them with text and cannot add them as numbers.
QString PcfOwing(const char* table, const char* column)
{
    return QStringLiteral("FORMATFLOAT(Report.Variables['CurrFormat'], IIF( %1.%2=Null, 0, %1.%2/Report.Variables['NumDivider']))")
        .arg(QLatin1String(table), QLatin1String(column));
}

// Receipts add the line's base amount to the variable, payments take it off.
void PcfNetScript(const TRptNode& column, const char* table, const char* variable)
{
    const QString v = QStringLiteral("Report.Variables['%1']").arg(QLatin1String(variable));
    const TRptList s = column.List("USERSCRIPTS");
    s.AddLine(QStringLiteral("  if (%1.ARAP = 0) then").arg(QLatin1String(table)));
    // No semicolon ends this line: in Pascal script a semicolon before else is a syntax error. The
    // line after else carries it.
    s.AddLine(Format(QStringLiteral("    %s := %s + %s.BASEAMOUNT"), {v, v, QLatin1String(table)}));
    s.AddLine(QStringLiteral("  else"));
    s.AddLine(Format(QStringLiteral("    %s := %s - %s.BASEAMOUNT;"), {v, v, QLatin1String(table)}));
    // The grand total prints the variable in place of a plain sum of the column, which would add
    // receipts and payments together. With a receipt of 500 and a payment of 300 the variable goes
    // 0, 500, 200, and 200 is printed.
    column.SetText("GRANDTOTALTEXT", v);
}

// Shows the grand total under the caption for the net figure. It suits reports whose base amount
// column went through PcfNetScript, as both callers do.
void PcfGrandTotal(const TRptNode& root)
{
    const TRptNode t = root.Child("REPORTGRANDTOTAL");
    t.SetFlag("VISIBLE", true);
    t.SetText("GRANDTOTALDESC", CB::NET_PROJECTED_CASH_FLOWS.Text());
}

} // namespace

CASHBANK_TEXTS(TNvxReportPCFDet, CB::PCF_DETAIL, CB::PCF_DETAIL_DESC)
CASHBANK_TEXTS(TNvxReportPCFSum, CB::PCF_SUMMARY, CB::PCF_SUMMARY_DESC)

bool TNvxReportPCFDet::HasViewRight() const
{
    return RP::AnyRight({"FINANCIALREPORTR"});
}

bool TNvxReportPCFSum::HasViewRight() const
{
    return RP::AnyRight({"FINANCIALREPORTR"});
}

void TNvxReportPCFDet::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The limit is on the due date and includes the day itself: an invoice due on the report date
    // is still listed. As in the cheque report, the first table's filter tests a column of the
    // procedure joined after it.
    AddRelatedTable(QStringLiteral("PROJECTEDLOOP"), QString(), RP::WithDates("AND PROJECTED_CASHFLOWS.DUEDATE <= %s", {"PARAMDATE1"}), QString());
    AddRelatedTable(QStringLiteral("PROJECTED_CASHFLOWS"), QString(), QString(),
                    QStringLiteral("(PROJECTEDLOOP.INVOICEID,PROJECTEDLOOP.SOURCE,PROJECTEDLOOP.TRANSTYPE ) ON "
                                   "PROJECTEDLOOP.GLHISTID=PROJECTED_CASHFLOWS.HISTID"));
    RP::Columns(*this, {"PROJECTED_CASHFLOWS.INVOICEDATE", "PROJECTED_CASHFLOWS.INVOICENO", "PROJECTED_CASHFLOWS.NAME", "PROJECTED_CASHFLOWS.DUEDATE"},
              true);
    // A custom column, since its cell may hold a text of two amounts. By default it shows the
    // invoice's AMOUNT; the script below replaces that for invoices in another currency than the
    // default one.
    const TRptNode prime = AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"),
                                               Format(QStringLiteral("%s (%s)"), {CB::RECEIVE_AMOUNT.Text(), RC::STR_PRIME.Text()}), true);
    prime.SetText("CUSTOMVALUE", QStringLiteral("[PROJECTED_CASHFLOWS.AMOUNT]"));
    // The group total of this column is read from the variable TotalPrime, which the row scripts
    // add up, because the cell's own content can be a text such as 100 + 10 and not a number.
    prime.SetText("USERTOTALTEXT", QStringLiteral("<TotalPrime>"));
    prime.SetInteger("WIDTH", 180);
    // Invoices of several currencies meet in this column, so it has no grand total. The base
    // amount column carries the overall figure instead.
    prime.SetFlag("SHOWGRANDTOTAL", false);
    prime.List("USERSCRIPTS").AddLine(QStringLiteral("if (PROJECTED_CASHFLOWS.DEFAULTCURRENCYNAME <> PROJECTED_CASHFLOWS.CURRENCYNAME) then"));
    // Amount and tax are written side by side and not added, because the tax total is titled as
    // base currency while the amount is in the invoice's currency. An amount of 100 with a tax of
    // 10 reads as 100 + 10, each part in the report's number format.
    prime.List("USERSCRIPTS").AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).Memo.text := %s + ' + ' + %s;"),
                                             {PcfOwing("PROJECTED_CASHFLOWS", "AMOUNT"), PcfOwing("PROJECTED_CASHFLOWS", "TAXAMOUNT")}));
    PcfNetScript(AddUsedColumn(QStringLiteral("PROJECTED_CASHFLOWS.BASEAMOUNT"), true), "PROJECTED_CASHFLOWS", "NetBaseAmount");
    RP::Columns(*this, {"PROJECTED_CASHFLOWS.CURRENCYNAME", "PROJECTED_CASHFLOWS.DEFAULTCURRENCYNAME", "PROJECTED_CASHFLOWS.AMOUNT"}, false);
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), CB::TOTAL_PRIME_CURR.Text(), false)
        .SetText("CUSTOMVALUE", QStringLiteral("Report.Variables['TotalPrime']"));
    RP::Columns(*this, {"PROJECTED_CASHFLOWS.TAXAMOUNT"}, false);
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3"), CB::TOTAL_TAX_BASE_CURR.Text(), false)
        .SetText("CUSTOMVALUE", QStringLiteral("Report.Variables['TotalTax']"));
    // These lines add each row's amount and tax to the running variables that the currency footers
    // print. They depend on the currency group setting both back to 0.
    const TRptList scripts = root.Child("USEDCOLUMNS").List("SCRIPTS");
    scripts.AddLine(QStringLiteral("Report.variables['TotalPrime'] := Report.variables['TotalPrime'] + PROJECTED_CASHFLOWS.AMOUNT;"));
    scripts.AddLine(QStringLiteral("Report.variables['TotalTax'] := Report.variables['TotalTax'] + PROJECTED_CASHFLOWS.TAXAMOUNT;"));
    // Groups by ARAP first, so receipts and payments get separate sections, each starting on its
    // own page.
    CbGroup(*this, "PROJECTED_CASHFLOWS.ARAP", true, true, true).SetFlag("PAGEBREAK", true);
    const TRptNode currency = CbGroup(*this, "PROJECTED_CASHFLOWS.CURRENCYNAME", true, true);
    AddGroupColumnTotal(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    AddGroupFooterText(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3"), 1, QStringLiteral("  Insert('+ ', TfrxMemoView(sender).Memo.Text, 1 );"),
                       false);
    // The tax total is shown in the footer only for a foreign currency, matching the rows: where
    // the currency is the default one, the cells show no separate tax either. The line above puts
    // the plus sign in front, so that the footer too reads as amount plus tax.
    AddGroupFooterText(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3"), 1,
                       QStringLiteral("  TfrxMemoView(Sender).Visible := PROJECTED_CASHFLOWS.CURRENCYNAME <> PROJECTED_CASHFLOWS.DEFAULTCURRENCYNAME;"),
                       false);
    AddGroupColumnTotal(QStringLiteral("PROJECTED_CASHFLOWS.BASEAMOUNT"));
    // Starts each currency's totals at 0. Without this, invoices of 100 and 50 in one currency
    // followed by one of 80 in the next would give a second total of 230 instead of 80.
    // NetBaseAmount is left alone on purpose of the grand total, which runs over all groups.
    currency.List("SCRIPTS").AddLine(QStringLiteral("Report.variables['TotalTax'] := 0;"));
    currency.List("SCRIPTS").AddLine(QStringLiteral("Report.variables['TotalPrime'] := 0;"));
    CbGroup(*this, "PROJECTED_CASHFLOWS.INVOICEDATE", false, false);
    // Declares the variables that the scripts of this report use, starting at 0. NetBaseAmount is
    // never set elsewhere, only added to or taken from, so it relies on this first value.
    for (const char* name : {"TotalPrime", "TotalTax", "NetBaseAmount"})
        root.List("REPORTVARIABLE").AddNamed(QLatin1String(name)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    root.SetFlag("ANALYSISABILITY", false);
    root.SetInteger("SQLSELECTTYPE", 1);
    PcfGrandTotal(root);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

void TNvxReportPCFSum::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // One call returns rows that are already summed by part and currency, so the summary needs no
    // loop over invoices, and the date limit is left to the procedure's argument.
    AddRelatedTable(QStringLiteral("PROJECTED_CASHFLOWS_RPT"), QString(), QString(), RP::WithDates("(%s)", {"PARAMDATE1"}));
    RP::Columns(*this, {"PROJECTED_CASHFLOWS_RPT.DESCRIPTION", "PROJECTED_CASHFLOWS_RPT.AMOUNTANDTAX"}, true);
    PcfNetScript(AddUsedColumn(QStringLiteral("PROJECTED_CASHFLOWS_RPT.BASEAMOUNT"), true), "PROJECTED_CASHFLOWS_RPT", "VarValue1");
    RP::Columns(*this, {"PROJECTED_CASHFLOWS_RPT.CURRENCYNAME", "PROJECTED_CASHFLOWS_RPT.DEFCURRENCYNAME", "PROJECTED_CASHFLOWS_RPT.AMOUNT",
                      "PROJECTED_CASHFLOWS_RPT.TAXAMOUNT"},
              false);
    CbGroup(*this, "PROJECTED_CASHFLOWS_RPT.ARAP", true, true, true);
    AddGroupColumnTotal(QStringLiteral("PROJECTED_CASHFLOWS_RPT.BASEAMOUNT"));
    CbGroup(*this, "PROJECTED_CASHFLOWS_RPT.CURRENCYNAME", false, false);
    root.SetFlag("ANALYSISABILITY", false);
    PcfGrandTotal(root);
    root.Child("COLUMHEADER").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ bank reconciliation

CASHBANK_TEXTS(TNvxReportBankReconciliationHist, CB::RECONCILE_HISTORY, CB::RECONCILE_HISTORY_DESC)
CASHBANK_TEXTS(TNvxReportBankReconciliationSum, PRS::S_BANKRECON, CB::RECONCILIATION_DESC)

bool TNvxReportBankReconciliationHist::HasViewRight() const
{
    return RP::AnyRight({"BRR"});
}

bool TNvxReportBankReconciliationSum::HasViewRight() const
{
    return RP::AnyRight({"BRC", "BRR"});
}

namespace {

// Adds the account's number, name and currency for both reconciliation reports. They are hidden as
// columns because each report shows them once, in the header of its account group.
void ReconAccountColumns(TNvxReport& r)
{
    RP::Columns(r, {"RECONCILIATION_GLACCOUNT.GLACCOUNT", "RECONCILIATION_GLACCOUNT.ACCOUNTNAME"}, false);
    r.AddUsedColumnTitled(QStringLiteral("RECONCILIATION_GLACCOUNT_CURRENCYID.CURRENCYNAME"), PRS::STR_CURRENCY.Text(), false);
}

} // namespace

void TNvxReportBankReconciliationHist::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("RECONCILIATION"), QString(),
                    RP::WithDates("AND RECONCILIATION.LASTPOSTEDDATE BETWEEN %s AND %s", {"PARAMDATE1", "PARAMDATE2"}), QString());
    // Runs once for each reconciliation found, with that reconciliation's own date, so every row
    // compares the statement with the ledger on the same day and not on the end date of the
    // report.
    AddRelatedTable(QStringLiteral("GETBALANCERECONCILIATION"), QString(), QString(),
                    QStringLiteral("( RECONCILIATION.GLACCOUNT, RECONCILIATION.LASTPOSTEDDATE) ON RECONCILIATION.GLACCOUNT = "
                                   "GETBALANCERECONCILIATION.GLACCOUNT"));
    RP::Columns(*this, {"RECONCILIATION.LASTPOSTEDDATE", "RECONCILIATION.LASTBANKBALANCE", "GETBALANCERECONCILIATION.BALANCE"}, true);
    const TRptNode out = AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), RC::StrOutOfBal.Text(), true);
    // Statement balance minus ledger balance: 1000 against 950 gives 50, and a negative figure
    // means the ledger is higher. A reconciliation that agrees shows 0.
    out.SetText("CUSTOMVALUE", QStringLiteral("[RECONCILIATION.LASTBANKBALANCE] - [GETBALANCERECONCILIATION.BALANCE]"));
    out.SetInteger("WIDTH", 120);
    ReconAccountColumns(*this);
    const TRptNode g = CbGroup(*this, "RECONCILIATION_GLACCOUNT.GLACCOUNT", true, true);
    RP::GroupColumns(g, {"RECONCILIATION_GLACCOUNT.GLACCOUNT", "RECONCILIATION_GLACCOUNT.ACCOUNTNAME", "RECONCILIATION_GLACCOUNT_CURRENCYID.CURRENCYNAME"});
    root.SetFlag("ANALYSISABILITY", false);
    RP::GrandTotal(root, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// Builds the column title with the date as day/month/year, without leading zeros: 5 March 2024
// ends in 5/3/2024. The order is fixed here and does not follow the locale. Both the definition
// and PrepareRelatedTables use it, so the two titles have the same form.
QString TNvxReportBankReconciliationSum::BankBalanceTitle(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return Format(QStringLiteral("%s %d/%d/%d"), {RC::STR_BANKBAL_AT.Text(), d, m, y});
}

void TNvxReportBankReconciliationSum::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Picks one reconciliation for each account: the highest RECONCILEID among those posted up to
    // the date. With numbers 4 (31 January), 7 (28 February) and 9 (31 March) and a date of 15
    // March, 7 is taken. For an account without an earlier reconciliation MAX gives null, which
    // equals nothing, so the account does not appear.
    AddRelatedTable(QStringLiteral("RECONCILIATION"), QString(),
                    RP::WithDates("AND RECONCILIATION.RECONCILEID = (SELECT MAX(B.RECONCILEID) FROM RECONCILIATION B WHERE B.LASTPOSTEDDATE "
                                "<= %s AND B.GLACCOUNT = RECONCILIATION.GLACCOUNT) AND RECONCILERPT.SHOWRECON = 1",
                                {"PARAMDATE1"}),
                    QString());
    AddRelatedTable(QStringLiteral("RECONCILERPT"), QString(), QString(),
                    QStringLiteral("(RECONCILIATION.GLACCOUNT, RECONCILIATION.LASTPOSTEDDATE, 0, RECONCILIATION.RECONCILEID) ON "
                                   "RECONCILERPT.GLACCOUNT = RECONCILIATION.GLACCOUNT"));
    AddRelatedTable(QStringLiteral("GET_SALDOACCOUNT"), QString(), QString(),
                    RP::WithDates("(RECONCILIATION.GLACCOUNT, %s ,CURRENT_DATE) ON GET_SALDOACCOUNT.GLACCOUNT=RECONCILIATION.GLACCOUNT",
                                {"PARAMDATE1"}));
    RP::Columns(*this, {"RECONCILERPT.INVDATE"}, true);
    RP::Columns(*this, {"RECONCILERPT.NUMBER"}, false);
    RP::Columns(*this, {"RECONCILERPT.CHQNO", "RECONCILERPT.DESCRIPTION", "RECONCILERPT.RATE", "RECONCILERPT.DEPOSIT", "RECONCILERPT.WITHDRAWL"},
              true);
    // The title contains the date known while the definition is built. The user may choose another
    // date later, so PrepareRelatedTables writes the title again.
    AddUsedColumnTitled(QStringLiteral("GET_SALDOACCOUNT.PRIMEAMOUNT"), BankBalanceTitle(root.Date("PARAMDATE1")), false);
    ReconAccountColumns(*this);
    RP::Columns(*this, {"RECONCILIATION.LASTPOSTEDDATE"}, false);
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 1);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode account = CbGroup(*this, "RECONCILIATION_GLACCOUNT.GLACCOUNT", true, false);
    account.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(account, {"RECONCILIATION_GLACCOUNT.GLACCOUNT", "RECONCILIATION_GLACCOUNT.ACCOUNTNAME",
                             "RECONCILIATION_GLACCOUNT_CURRENCYID.CURRENCYNAME", "RECONCILIATION.LASTPOSTEDDATE", "GET_SALDOACCOUNT.PRIMEAMOUNT"});
    // The one group in these reports that sorts downwards, so the highest clearing type comes
    // first. Its page break is switched off, which keeps all types of an account together after
    // the break that the account group makes.
    CbGroup(*this, "RECONCILERPT.RECONTYPE", true, true, false, "DESC").SetFlag("PAGEBREAK", false);
    AddGroupColumnTotal(QStringLiteral("RECONCILERPT.DEPOSIT"));
    AddGroupColumnTotal(QStringLiteral("RECONCILERPT.WITHDRAWL"));
    CbGroup(*this, "RECONCILERPT.INVDATE", false, false);
    CbGroup(*this, "RECONCILERPT.GLHISTID", false, false);
    root.SetFlag("ANALYSISABILITY", false);
    RP::GrandTotal(root, false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// Brings the balance title up to the date now in the given definition. It works on the root passed
// in and runs the base step first, so the title is set on the tree as that step leaves it.
void TNvxReportBankReconciliationSum::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportBank::PrepareRelatedTables(root);
    const QString title = BankBalanceTitle(root.Date("PARAMDATE1"));
    const QString alias = QStringLiteral("GET_SALDOACCOUNT.PRIMEAMOUNT");
    const int at = IndexOfUsedColumn(root, alias);
    if (at >= 0) {
        // The column is there: change its title in place and stop, since going on would add the
        // same alias a second time.
        root.Child("USEDCOLUMNS").List("COLUMN")[at].SetText("TITLE", title);
        return;
    }
    // A definition without the column gets it back, hidden, because the account header still
    // refers to this alias and its caption must carry the date.
    const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").AddNamed(alias);
    c.SetFlag("VISIBLEONVIEW", false);
    c.SetText("TITLE", title);
}

// ------------------------------------------------------------------ account list and bank book

CASHBANK_TEXTS(TNvxReportCashBankList, CB::CASH_BANK_LIST, CB::CASH_BANK_LIST_DESC)
CASHBANK_TEXTS(TNvxReportBankBook, CB::BANK_BOOK, CB::BANK_BOOK_DESC)

bool TNvxReportCashBankList::HasViewRight() const
{
    return RP::AnyRight({"BANKBOOK"});
}

bool TNvxReportBankBook::HasViewRight() const
{
    return RP::AnyRight({"BANKBOOK"});
}

void TNvxReportCashBankList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Takes all accounts of type 7, including those that have sub-accounts; the bank book below
    // leaves such parents out.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QStringLiteral("AND GLACCNT.ACCOUNTTYPE = 7"), QString());
    AddRelatedTable(QStringLiteral("GET_LASTRATE"), QString(), QString(),
                    RP::WithDates("(GLACCNT.GLACCOUNT, %s) ON GET_LASTRATE.GLACCOUNT = GLACCNT.GLACCOUNT", {"PARAMDATE1"}));
    RP::Columns(*this, {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "GET_LASTRATE.LASTRATE", "GET_LASTRATE.PRIMEAMOUNT", "GET_LASTRATE.BASEBALANCE",
                      "GLACCNT.PARENTACCOUNT"},
              true);
    // Grouping by currency makes the sum of PRIMEAMOUNT valid, as each footer then adds balances
    // of a single currency. The base currency balances are summed beside it.
    CbGroup(*this, "GLACCNT_CURRENCYID.CURRENCYNAME", true, true);
    AddGroupColumnTotal(QStringLiteral("GET_LASTRATE.PRIMEAMOUNT"));
    AddGroupColumnTotal(QStringLiteral("GET_LASTRATE.BASEBALANCE"));
    RP::GrandTotal(root, true);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

namespace {

// Blanks a cell on the opening row, which has no date, reference or movement to show. The else
// branch is needed because the same memo object prints row after row: once hidden, it would stay
// hidden for the rows that follow.
void OpeningRowHidden(const TRptNode& column)
{
    const TRptList s = column.List("USERSCRIPTS");
    s.AddLine(QStringLiteral("if (BANKBOOK.DESCRIPTION = 'As of') then"));
    s.AddLine(QStringLiteral("  TfrxMemoView(Sender).Visible := False"));
    s.AddLine(QStringLiteral("else TfrxMemoView(Sender).Visible := True;"));
}

} // namespace

void TNvxReportBankBook::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Keeps the accounts that no other account names as its parent, so the book is printed for the
    // lowest level only and a parent does not get a section of its own.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(),
                    QStringLiteral("AND (GLACCNT.ACCOUNTTYPE = 7) AND (NOT EXISTS(SELECT GLACCOUNT FROM GLACCNT A WHERE A.PARENTACCOUNT = "
                                   "GLACCNT.GLACCOUNT))"),
                    QString());
    // The start date is passed twice, once as the start of the range and once as the first day,
    // which the procedure takes as its last argument.
    AddRelatedTable(QStringLiteral("BANKBOOK"), QString(), QString(),
                    RP::WithDates("(GLACCNT.GLACCOUNT, %s, %s, %s) ON GLACCNT.GLACCOUNT = BANKBOOK.GLACCOUNT", {"PARAMDATE1", "PARAMDATE2", "PARAMDATE1"}));
    OpeningRowHidden(AddUsedColumn(QStringLiteral("BANKBOOK.TXDATE"), true));
    OpeningRowHidden(AddUsedColumn(QStringLiteral("BANKBOOK.REFNO"), true));
    const TRptList description = AddUsedColumn(QStringLiteral("BANKBOOK.DESCRIPTION"), true).List("USERSCRIPTS");
    // FastReport evaluates text in square brackets as an expression. Switching that off lets a
    // description such as Rent [May] print as typed. The memo's own field expression is then not
    // evaluated either, so both branches below must write the text themselves.
    description.AddLine(QStringLiteral("TfrxMemoView(Sender).AllowExpressions := False;"));
    description.AddLine(QStringLiteral("if (BANKBOOK.DESCRIPTION = 'As of') then"));
    // The caption becomes a string literal inside the script, so each apostrophe in it is doubled;
    // a caption with d'ouverture would otherwise end the literal early and break the script. The
    // copy into a QString is what replace changes. The marker 'As of' is data from the procedure
    // and must stay untranslated.
    description.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s'"),
                               {QString(RC::STR_GLOPBLC.Text()).replace(QLatin1Char('\''), QStringLiteral("''"))}));
    description.AddLine(QStringLiteral("else TfrxMemoView(Sender).Memo.Text := BANKBOOK.DESCRIPTION;"));
    // Hidden but marked as required, because the running balance script reads BANKBOOK.AMOUNT on
    // every row and needs the field even though no one sees the column.
    AddUsedColumn(QStringLiteral("BANKBOOK.AMOUNT"), false).SetFlag("COLUMNISREQUIRED", true);
    for (const char* c : {"BANKBOOK.DEBIT", "BANKBOOK.CREDIT"}) {
        const TRptNode column = AddUsedColumn(QLatin1String(c), true);
        column.SetFlag("COLUMNISREQUIRED", true);
        OpeningRowHidden(column);
    }
    const TRptNode balance = AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), PRS::STR_BALANCE.Text(), true);
    balance.SetText("CUSTOMVALUE", QStringLiteral("Report.Variables['VarValue1']"));
    balance.SetInteger("WIDTH", 100);
    // Keeps the running balance. The opening row first sets the variable to 0 and then, like every
    // row, adds its amount; the if covers just the line after it. An opening of 1000 followed by
    // 200 and -50 shows 1000, 1200 and 1150, and the next account's opening row starts afresh. The
    // reset must stay before the addition, or the opening amount would be lost.
    const TRptList scripts = root.Child("USEDCOLUMNS").List("SCRIPTS");
    scripts.AddLine(QStringLiteral("if ( BANKBOOK.DESCRIPTION = 'As of') then"));
    scripts.AddLine(QStringLiteral("  Report.variables['VarValue1'] := 0;"));
    scripts.AddLine(QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1'] + BANKBOOK.AMOUNT;"));
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    const TRptNode account = CbGroup(*this, "GLACCNT.GLACCOUNT", true, true);
    account.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(account, {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "GLACCNT_CURRENCYID.CURRENCYNAME"});
    AddGroupColumnTotal(QStringLiteral("BANKBOOK.DEBIT"));
    AddGroupColumnTotal(QStringLiteral("BANKBOOK.CREDIT"));
    // Date, ledger entry and line number fix the order of the rows within an account. The running
    // balance adds up in printing order, so a different order would change the balance shown
    // beside each row.
    CbGroup(*this, "BANKBOOK.TXDATE", false, false);
    CbGroup(*this, "BANKBOOK.GLHISTID", false, false);
    CbGroup(*this, "BANKBOOK.SEQ", false, false);
    RP::GrandTotal(root, false);
    groups.SetFlag("AUTOINDENT", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}
#undef CASHBANK_TEXTS

// ------------------------------------------------------------------ registration

namespace {

// The report index lists a group's reports in this order.
const std::vector<const TNvxReportClass*>& CashBankReportClasses()
{
    // The single list behind both the class names and the registration, so the two cannot drift
    // apart; a new report of this group must be added here. It also holds the audit reports and
    // the separator line. The vector is built on first use and stores addresses, so ReportClassOf
    // has to return a reference to an object that lives on.
    static const std::vector<const TNvxReportClass*> classes{
        &ReportClassOf<TNvxReportCashBankList>(),
        &ReportClassOf<TNvxReportBankBook>(),
        &ReportClassOf<TNvxReportBankReconciliationSum>(),
        &ReportClassOf<TNvxReportBankReconciliationHist>(),
        &ReportClassOf<TNvxReportPCFSum>(),
        &ReportClassOf<TNvxReportPCFDet>(),
        &ReportClassOf<TNvxReportCashFlowByAccount>(),
        &ReportClassOf<TNvxReportPostDatedList>(),
        &ReportClassOf<TNvxReportLineSpacer_Bank>(),
        &ReportClassOf<TNvxReportOtherPaymentListSummary>(),
        &ReportClassOf<TNvxReportOtherPaymentListDetail>(),
        &ReportClassOf<TNvxReportOtherPaymentByBankSummary>(),
        &ReportClassOf<TNvxReportOtherPaymentByBankDetail>(),
        &ReportClassOf<TNvxReportOtherDepositListSummary>(),
        &ReportClassOf<TNvxReportOtherDepositListDetail>(),
        &ReportClassOf<TNvxReportOtherDepositByBankSummary>(),
        &ReportClassOf<TNvxReportOtherDepositByBankDetail>(),
        &ReportClassOf<TNvxReportAuditTrailSummary>(),
        &ReportClassOf<TNvxReportAuditTrailDetail>(),
        &ReportClassOf<TNvxReportAuditWorkingPaper>(),
        &ReportClassOf<TNvxReportItemValueToInvBalance>(),
    };
    return classes;
}

} // namespace

// Opens the bank book for one account and range without the report index. The page is created by
// class name, so the reports must be registered before; dates and account filter are set ahead of
// Preview, which uses them.
void PreviewBankBook(const QString& account, TDateTime from, TDateTime to)
{
    TShowPage_Report page(TNvxReportBankBook::StaticClassName());
    page.SetParamDate1(from);
    page.SetParamDate2(to);
    page.AddFilterValue(QStringLiteral("GLACCNT.GLACCOUNT"), QStringLiteral("="), account);
    page.Preview();
}

// Returns the names in index order, including that of the separator line.
QStringList CashBankReportClassNames()
{
    QStringList names;
    for (const TNvxReportClass* c : CashBankReportClasses())
        names << c->ClassName;
    return names;
}

// Can be called again without effect: the query objects guard themselves, and the reports are
// skipped once the first class of the list is found. That one class stands for the whole list, so
// the classes must be registered together and not singly elsewhere.
void RegisterCashBankReports()
{
    RegisterCashBankReportObjects();
    // The separator line is never found by name: a second registration would add it again.
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportCashBankList::StaticClassName()) >= 0)
        return;
    for (const TNvxReportClass* c : CashBankReportClasses())
        ReportClassRegistry().RegisterReportClass(*c);
}
