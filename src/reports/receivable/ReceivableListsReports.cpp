/*
 * Fills the definitions of the customer, receipt, outstanding-invoice and paid-invoice lists and
 * registers their classes. A DefineReport here calls its base first, then writes related tables
 * with their join and filter text, columns, groups and options into the tree that Definition()
 * returns. The SQL fragments carry the parameter names PARAMDATE1 and PARAMDATE2, not date values.
 * Totals are added without naming a group and belong to the group added last, so the order of the
 * group and total calls matters. The paid-invoice detail has a second stage: PrepareRelatedTables
 * finds its invoice group again and rebuilds the extra footer lines.
 */
#include "reports/receivable/ReceivableListsReports.h"

#include "core/UserPrivilage.h"
#include "reports/receivable/CustomerStatementReports.h"
#include "reports/receivable/ReceivableListsMasters.h"
#include "reports/receivable/ReceivableListsObjects.h"
#include "reports/receivable/ReceivableListsText.h"
#include "rtl/Format.h"

namespace ArTxt = ReceivableListsText;

namespace {

// With no privilege object the answer is false, so the report is refused instead of a null pointer
// being followed.
bool ArListRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// A text written into a quoted string of a script line: each single quote doubled.
QString ArListQuoted(const QString& text)
{
    // QString::replace changes the string in place, so it works on a copy of the const argument. A
    // label such as Customer's total becomes Customer''s total, which the script reads back with
    // one quote. Quote a text once: a second pass would double the quotes again.
    QString t = text;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// Columns are added in the order of the list. An entry with false is still added to the
// definition, just with its shown flag off.
void ArListColumns(TNvxReport& r, std::initializer_list<std::pair<const char*, bool>> columns)
{
    for (const auto& [alias, shown] : columns)
        r.AddUsedColumn(QLatin1String(alias), shown);
}

// Takes no group: the totals go to the group that AddReportGroup made last. Call it right after
// that group and before the next one, or the sums end up at the wrong level.
void ArListTotals(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddGroupColumnTotal(QLatin1String(a));
}

// Unlike ArListTotals this takes its group node, so it does not depend on which group was added
// last. The node is const, yet the tree behind it changes: a TRptNode is a handle, not a copy of
// the definition. Entries are added without a look for existing ones, so a second call would list
// the aliases twice.
void ArListGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// A footer line of a total: the memo kind ("LEFTMEMO", "CENTERMEMO") with its field and, when
// given, the script line that prints a label in its place.
void ArListFooterMemo(const TRptNode& line, const char* memo, const QString& alias, const QString& label = {})
{
    // The alias is set even when a label is given; the script then replaces the text of that memo.
    // Without a label no script is written and the field's value prints.
    const TRptNode m = line.Child(memo);
    m.SetText("ALIASNAME", alias);
    if (!label.isEmpty())
        m.List("SCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoview(Sender).Memo.Text := '%s';"), {ArListQuoted(label)}));
}

// The customers (persons of type 0) with their balance at the as-of date.
void ArListCustomerTables(TNvxReport& r)
{
    // The table is known to the rest of the definition by its alias: the condition, the joins and
    // the column names say CUSTOMER, not PERSONDATA, so the alias must change together with them.
    r.AddRelatedTable(QStringLiteral("PERSONDATA"), QString(), QStringLiteral("AND CUSTOMER.PERSONTYPE = 0"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("CUSTOMER"));
    // Both date arguments are PARAMDATE1, so the balance is asked for a single day and the reports
    // that use it need no second date. The alias stands twice, in the join text and as
    // ALIASTABLENAME, and the two must stay equal because the columns read
    // GET_CUSTOMERPERSONBALANCE.AMOUNT and AMOUNTDC through it.
    r.AddRelatedTable(QStringLiteral("GET_PERSONBALANCE"), QString(), QString(),
                      Format(QStringLiteral("(CUSTOMER.ID, %s, %s) GET_CUSTOMERPERSONBALANCE ON CUSTOMER.ID = GET_CUSTOMERPERSONBALANCE.ID"),
                             {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE1")}))
        .SetText("ALIASTABLENAME", QStringLiteral("GET_CUSTOMERPERSONBALANCE"));
}

// BETWEEN includes both ends, so receipts dated on the first or the last day of the range are
// listed. The leading AND means the text continues a condition and cannot stand alone.
QString ArListReceiptDates()
{
    return Format(QStringLiteral("AND (ARPMT.PAYMENTDATE BETWEEN %s AND %s)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

} // namespace

// ------------------------------------------------------------------ customer and receipt lists

QString TNvxReportCustomerList::GetReportTitle() { return ArTxt::CL_TITLE.Text(); }
QString TNvxReportCustomerList::GetReportDescription() { return ArTxt::CL_DESC.Text(); }

void TNvxReportCustomerList::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    ArListCustomerTables(*this);
    AddRelatedTable(QStringLiteral("GET_OTHER_CONTACTS"), QString(), QString(), QStringLiteral("(CUSTOMER.ID) ON CUSTOMER.ID = GET_OTHER_CONTACTS.ID"));
    ArListColumns(*this, {{"CUSTOMER.PERSONNO", true},
                          {"CUSTOMER.NAME", true},
                          {"GET_CUSTOMERPERSONBALANCE.AMOUNT", true},
                          {"GET_CUSTOMERPERSONBALANCE.AMOUNTDC", true}});
    // One block per currency with its balance totals.
    AddReportGroup(QStringLiteral("CUSTOMER_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // Added while the currency group is the last one, so the sums are made per currency block.
    // Moved below the next AddReportGroup they would be made per customer.
    ArListTotals(*this, {"GET_CUSTOMERPERSONBALANCE.AMOUNT", "GET_CUSTOMERPERSONBALANCE.AMOUNTDC"});
    // Puts the customers of a currency in ascending number order; it gets no totals or group
    // columns.
    AddReportGroup(QStringLiteral("CUSTOMER.PERSONNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // A sum over the whole report would add amounts of different currencies, so the totals end at
    // the currency block.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // In this file 0 goes with the reports whose tables use PARAMDATE1 alone, and 1 with those
    // that also use PARAMDATE2. Change it together with the dates in the join and filter texts.
    root.SetInteger("OPTIONPARAMDATE", 0);
}

QString TNvxReportListCustomer::GetReportTitle() { return ArTxt::CL_TITLE.Text(); }
bool TNvxReportListCustomer::HasViewRight() const { return ArListRight("CUSTOMERR"); }

// Uses the same customer tables as TNvxReportCustomerList but makes one flat list with no currency
// block. The base is TNvxReport itself, not TNvxCustomerARReport, so nothing that the receivables
// base defines is available here.
void TNvxReportListCustomer::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    ArListCustomerTables(*this);
    // Currency and customer type are columns with the shown flag off, since no group heading names
    // them. No condition on CUSTOMER.SUSPENDED is set here; the column tells suspended customers
    // apart.
    ArListColumns(*this, {{"CUSTOMER.PERSONNO", true},
                          {"CUSTOMER.NAME", true},
                          {"CUSTOMER_CUSTOMERTYPEID.TYPENAME", false},
                          {"CUSTOMER_CURRENCYID.CURRENCYNAME", false},
                          {"CUSTOMER.PHONE", true},
                          {"CUSTOMER.CONTACT", true},
                          {"GET_CUSTOMERPERSONBALANCE.AMOUNT", true},
                          {"GET_CUSTOMERPERSONBALANCE.AMOUNTDC", true},
                          {"CUSTOMER.SUSPENDED", true}});
    // There is no ArListTotals call before or after this group: balances of several currencies
    // stand in one list and their sum would mean nothing.
    AddReportGroup(QStringLiteral("CUSTOMER.PERSONNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

QString TNvxReportCustomerReceiptList::GetReportTitle() { return ArTxt::RL_TITLE.Text(); }
QString TNvxReportCustomerReceiptList::GetReportDescription() { return ArTxt::RL_DESC.Text(); }
bool TNvxReportCustomerReceiptList::HasViewRight() const { return ArListRight("CASHRECEIVER"); }

void TNvxReportCustomerReceiptList::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    const QString from = QStringLiteral("PARAMDATE1"), to = QStringLiteral("PARAMDATE2");
    // The joins below pass ARPMT fields as arguments, so the receipts are added ahead of them.
    AddRelatedTable(QStringLiteral("ARPMT"), QString(), ArListReceiptDates(), QString());
    // The balance is looked up for the receipt's BILLTOID over the same two dates that filter the
    // receipts, so the range has to be changed in both places.
    AddRelatedTable(QStringLiteral("GET_PERSONBALANCE_RPT"), QString(), QString(),
                    Format(QStringLiteral("(ARPMT.BILLTOID, %s, %s) ON ARPMT.BILLTOID = GET_PERSONBALANCE_RPT.ID"), {from, to}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ARPMT.PAYMENTDATE, %s, %s) ON ARPMT.PAYMENTDATE=GET_PROPERTYOFTIME.PROPERTYDATE"), {from, to}));
    ArListColumns(*this, {{"ARPMT.SEQUENCENO", true},
                          {"ARPMT.PAYMENTDATE", true},
                          {"ARPMT.CHEQUENO", true},
                          {"ARPMT.CHEQUEDATE", true},
                          {"ARPMT_BILLTOID.NAME", true},
                          {"ARPMT.CHEQUEAMOUNT", true},
                          {"ARPMT.RATE", true}});
    // Receipts by the currency of the receiving bank account, each block with its total.
    AddReportGroup(QStringLiteral("ARPMT_BANKACCOUNT_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, false, QString(),
                   QString());
    // The cheque amount is the one figure summed, and per bank currency. The rate is a column too,
    // but a sum of rates has no meaning.
    AddGroupColumnTotal(QStringLiteral("ARPMT.CHEQUEAMOUNT"));
    // Orders the receipts within a currency by SEQUENCENO, not by payment date.
    AddReportGroup(QStringLiteral("ARPMT.SEQUENCENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportListCustReceipt::GetReportTitle() { return ArTxt::RL_TITLE.Text(); }
bool TNvxReportListCustReceipt::HasViewRight() const { return ArListRight("CASHRECEIVER"); }

// The flat counterpart of TNvxReportCustomerReceiptList: the same receipts and date filter, but no
// groups and no totals. This method therefore sets no row order, and the bank account's currency
// is a column with its shown flag off instead of a block heading.
void TNvxReportListCustReceipt::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("ARPMT"), QString(), ArListReceiptDates(), QString());
    ArListColumns(*this, {{"ARPMT.PAYMENTDATE", true},
                          {"ARPMT.SEQUENCENO", true},
                          {"ARPMT_BILLTOID.PERSONNO", true},
                          {"ARPMT_BILLTOID.NAME", true},
                          {"ARPMT.CHEQUENO", true},
                          {"ARPMT.CHEQUEDATE", true},
                          {"ARPMT.CHEQUEAMOUNT", true},
                          {"ARPMT.POSTED", true},
                          {"ARPMT.DESCRIPTION", false},
                          {"ARPMT_BANKACCOUNT.ACCOUNTNAME", false},
                          {"ARPMT.RATE", false},
                          {"ARPMT_BANKACCOUNT_CURRENCYID.CURRENCYNAME", false},
                          {"ARPMT.FISCALPMT", false}});
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ outstanding invoices

QString TNvxReportOutstandingInvoices::GetReportTitle() { return ArTxt::OI_TITLE.Text(); }
QString TNvxReportOutstandingInvoices::GetReportDescription() { return ArTxt::OI_DESC.Text(); }
bool TNvxReportOutstandingInvoices::HasViewRight() const { return ArListRight("SALESR"); }

void TNvxReportOutstandingInvoices::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    // One as-of date serves the whole report: it is the last invoice date let in, the date passed
    // for the debt and the date passed for the terms. An invoice dated on that very day is
    // included, because the comparison is <=.
    const QString date = QStringLiteral("PARAMDATE1");
    // OWING_SI answers for every invoice, so an invoice is left out only when it owes nothing at
    // the date in either currency.
    AddRelatedTable(QStringLiteral("ARINV"), QString(),
                    Format(QStringLiteral("AND (NOT OWING_SI.OWING IS NULL AND NOT OWING_SI.OWINGDC IS NULL) AND (OWING_SI.OWING<>0 OR "
                                          "OWING_SI.OWINGDC<>0) AND ARINV.INVOICEDATE<=%s"),
                           {date}),
                    QString());
    // The third argument is the as-of date, where the invoices-paid reports pass CURRENT_DATE. Due
    // date and age are thus asked for the chosen day and not for the day of printing.
    AddRelatedTable(QStringLiteral("GET_TERMSDUE"), QString(), QString(),
                    Format(QStringLiteral("(ARINV.ARINVOICEID, ARINV.INVOICEDATE, %s, ARINV.TERMSID) ON GET_TERMSDUE.TERMID=ARINV.TERMSID"),
                           {date}));
    // The condition on ARINV above reads OWING and OWINGDC from this join, so it cannot be dropped
    // even if both columns are. OWING 0 with OWINGDC 12 keeps the invoice, 0 with 0 drops it, and
    // a NULL in either one drops it too.
    AddRelatedTable(QStringLiteral("OWING_SI"), QString(), QString(),
                    Format(QStringLiteral("(%s, ARINV.ARINVOICEID) ON OWING_SI.ARINVOICEID=ARINV.ARINVOICEID"), {date}));
    // The range arguments are both the as-of date, as this report has no second date.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ARINV.INVOICEDATE, %s, %s) ON ARINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"), {date, date}));
    ArListColumns(*this, {{"ARINV.INVOICENO", true},
                          {"ARINV.INVOICEDATE", true},
                          {"GET_TERMSDUE.DUEDATE", true},
                          {"ARINV.INVOICEAMOUNT", true},
                          {"OWING_SI.OWING", true},
                          {"OWING_SI.OWINGDC", true},
                          {"GET_TERMSDUE.AGEFRDUE", true}});
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, false, QString(),
                   QString());
    // Sums per currency. The same three aliases are added again below for the customer group,
    // since a total belongs to one group: two customers owing 100 and 250 in one currency get 100
    // and 250 in their own footers and 350 in the currency's.
    ArListTotals(*this, {"ARINV.INVOICEAMOUNT", "OWING_SI.OWING", "OWING_SI.OWINGDC"});
    const TRptNode customer =
        AddReportGroup(QStringLiteral("ARINV_CUSTOMERID.PERSONNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // The group is keyed by customer number and the name is added for printing, so two customers
    // who share a name stay apart.
    ArListGroupColumns(customer, {"ARINV_CUSTOMERID.PERSONNO", "ARINV_CUSTOMERID.NAME"});
    ArListTotals(*this, {"ARINV.INVOICEAMOUNT", "OWING_SI.OWING", "OWING_SI.OWINGDC"});
    // Sorts the invoices of a customer by date; by now both levels of totals are in place.
    AddReportGroup(QStringLiteral("ARINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ invoices paid

QString TNvxReportARInvoicePaidDet::GetReportTitle() { return ArTxt::IPD_TITLE.Text(); }
QString TNvxReportARInvoicePaidDet::GetReportDescription() { return ArTxt::IPD_DESC.Text(); }
bool TNvxReportARInvoicePaidDet::HasViewRight() const { return ArListRight("SALESR"); }

// The footer lines with the invoice's amount and debt are not made here but in
// PrepareRelatedTables, from the totals that DefinePaidGroups adds.
void TNvxReportARInvoicePaidDet::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    DefinePaidTables();
    DefinePaidColumns();
    DefinePaidGroups();
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportARInvoicePaidDet::DefinePaidTables()
{
    // The range is tested on the invoice's date, not the payment's: an invoice dated inside it and
    // paid later is listed, while an older invoice paid inside it is not. An invoice without
    // payments drops out, because neither 0 nor NULL passes PAYMENTAMOUNT<>0.
    AddRelatedTable(QStringLiteral("ARINV"), QString(),
                    Format(QStringLiteral("AND (ARINV.INVOICEDATE BETWEEN %s AND %s AND SI_PAID.PAYMENTAMOUNT<>0)"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("GET_TERMSDUE"), QString(), QString(),
                    QStringLiteral("(ARINV.ARINVOICEID, ARINV.INVOICEDATE, CURRENT_DATE, ARINV.TERMSID) ON ARINV.TERMSID=GET_TERMSDUE.TERMID"));
    // Joined by invoice, so an invoice with three payments gives three rows.
    AddRelatedTable(QStringLiteral("SI_PAID"), QString(), QString(), QStringLiteral("(ARINV.ARINVOICEID) ON ARINV.ARINVOICEID=SI_PAID.ARINVOICEID"));
    // No column reads this table, but the footer lines do: INVAMOUNT in SetInvoicePaidFooters and
    // TAXAMOUNT in SetFiscalPaidFooters. Without the join those aliases would have no source.
    AddRelatedTable(QStringLiteral("GET_SI_TAXAMOUNT"), QString(), QString(),
                    QStringLiteral("(ARINV.ARINVOICEID) ON ARINV.ARINVOICEID=GET_SI_TAXAMOUNT.ARINVOICEID"));
}

void TNvxReportARInvoicePaidDet::DefinePaidColumns()
{
    // A row settled by a down payment used on the invoice prints that instead of a form number.
    const TRptNode form = AddUsedColumn(QStringLiteral("SI_PAID.FORMNO"), true);
    // This line and the next are one statement. An if without begin governs just the statement
    // after it, so nothing may be put between them. Rows whose SOURCETRANS is not 'ARINV' keep
    // their form number.
    form.List("USERSCRIPTS").AddLine(QStringLiteral("if SI_PAID.SOURCETRANS = 'ARINV' then"));
    form.List("USERSCRIPTS").AddLine(
        Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s';"), {ArListQuoted(ArTxt::TXT_DOWN_PAYMENT.Text())}));
    // SI_PAID.FORMNO was added above on its own because its node was needed for the script, and it
    // stays ahead of these columns.
    ArListColumns(*this, {{"SI_PAID.CHEQUENO", true},
                          {"SI_PAID.CHEQUEDATE", true},
                          {"SI_PAID_BANKACCNT.ACCOUNTNAME", false},
                          {"SI_PAID.INVOICEPAID", true},
                          {"SI_PAID.FISCALPAID", true},
                          {"SI_PAID.DISCTAKENAMOUNT", true},
                          {"SI_PAID.PPH23AMOUNT", false}});
}

void TNvxReportARInvoicePaidDet::DefinePaidGroups()
{
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, false, false, false, QString(),
                   QString());
    // The currency and customer levels get no totals; the sums of this report are made per
    // invoice.
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID.NAME"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    // Stands outside the invoice number group, so a customer's invoices come by date first and by
    // number within a date.
    AddReportGroup(QStringLiteral("ARINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // PrepareRelatedTables looks for this group by the alias ARINV.INVOICENO. If the alias changes
    // here but not there, the extra footer lines disappear without an error.
    const TRptNode invoice =
        AddReportGroup(QStringLiteral("ARINV.INVOICENO"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    ArListGroupColumns(invoice, {"ARINV.INVOICENO", "ARINV.INVOICEDATE"});
    // The first two aliases are matched by name in SetInvoiceGroupFooters and get further lines
    // under their sums; the discount total gets none.
    ArListTotals(*this, {"SI_PAID.INVOICEPAID", "SI_PAID.FISCALPAID", "SI_PAID.DISCTAKENAMOUNT"});
    // Orders the payments under an invoice by cheque date. It has to follow the totals, which
    // would otherwise attach to this group.
    AddReportGroup(QStringLiteral("SI_PAID.CHEQUEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

void TNvxReportARInvoicePaidDet::PrepareRelatedTables(const TRptNode& root)
{
    // The base does its own preparation first; the footers are then set on the root passed in, not
    // on Definition().
    TNvxCustomerARReport::PrepareRelatedTables(root);
    // The invoice group is searched by alias, so groups may be added or moved around it. When it
    // is not there the loop ends and the footers are left as they are.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g)
        if (groups.Items(g).Text("ALIASNAME") == QLatin1String("ARINV.INVOICENO")) {
            SetInvoiceGroupFooters(groups.Items(g));
            return;
        }
}

void TNvxReportARInvoicePaidDet::SetInvoiceGroupFooters(const TRptNode& group)
{
    // Works from the totals present in the group: if one was taken out of the definition, its
    // lines are simply not made.
    const TRptList totals = group.List("GROUPCOLUMNTOTAL");
    for (int t = 0; t < totals.Count(); ++t) {
        const QString alias = totals.Items(t).Text("ALIASNAME");
        if (alias == QLatin1String("SI_PAID.INVOICEPAID"))
            SetInvoicePaidFooters(totals.Items(t));
        else if (alias == QLatin1String("SI_PAID.FISCALPAID"))
            SetFiscalPaidFooters(totals.Items(t));
    }
}

void TNvxReportARInvoicePaidDet::SetInvoicePaidFooters(const TRptNode& total)
{
    // Both figures belong to the invoice and repeat on each of its payment rows, so they print as
    // plain fields and are not summed. For an invoice of 100 paid with 30 and 20, the total line
    // shows 50, then come the amount 100 and the debt 50; a sum over the two rows would give 200
    // as the amount.
    SetInvoicePaidFooterLines(total, QStringLiteral("GET_SI_TAXAMOUNT.INVAMOUNT"), QStringLiteral("ARINV.OWING"),
                              ArTxt::TXT_INVOICE_AMOUNT.Text(), ArTxt::TXT_OWING_INVOICE.Text());
}

void TNvxReportARInvoicePaidDet::SetFiscalPaidFooters(const TRptNode& total)
{
    // Passes no labels, as the lines have the same order as those under the total paid: amount
    // first, then debt. Swap them in one function and the labels there no longer fit the figures
    // here.
    SetInvoiceFiscalFooterLines(total, QStringLiteral("GET_SI_TAXAMOUNT.TAXAMOUNT"), QStringLiteral("ARINV.OWINGDC"));
}

void SetInvoicePaidFooterLines(const TRptNode& total, const QString& amountAlias, const QString& owingAlias, const QString& amountLabel,
                               const QString& owingLabel)
{
    const TRptList more = total.List("MOREFOOTER");
    // The lines are stored in the tree, so they are dropped before being made anew; without this a
    // second preparation would leave six lines instead of three.
    more.Clear();
    TRptNode line = more.Add();
    // The same alias goes into both memos of the line: the left one has its text replaced by the
    // label, the centre one prints the value.
    ArListFooterMemo(line, "LEFTMEMO", amountAlias, amountLabel);
    ArListFooterMemo(line, "CENTERMEMO", amountAlias);
    line = more.Add();
    ArListFooterMemo(line, "LEFTMEMO", owingAlias, owingLabel);
    ArListFooterMemo(line, "CENTERMEMO", owingAlias);
    // A line without memos, which prints as the empty one.
    more.Add();
}

void SetInvoiceFiscalFooterLines(const TRptNode& total, const QString& amountAlias, const QString& owingAlias)
{
    // Rebuilt like the lines under the total paid, but with centre memos alone and no empty line
    // at the end, so two lines and not three.
    const TRptList more = total.List("MOREFOOTER");
    more.Clear();
    ArListFooterMemo(more.Add(), "CENTERMEMO", amountAlias);
    ArListFooterMemo(more.Add(), "CENTERMEMO", owingAlias);
}

QString TNvxReportARInvoicePaidSummary::GetReportTitle() { return ArTxt::IPS_TITLE.Text(); }
QString TNvxReportARInvoicePaidSummary::GetReportDescription() { return ArTxt::IPS_DESC.Text(); }
bool TNvxReportARInvoicePaidSummary::HasViewRight() const { return ArListRight("SALESR"); }

void TNvxReportARInvoicePaidSummary::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    // The same choice of invoices as in the paid detail, by invoice date and with a payment other
    // than 0. The two conditions are separate texts, so a change to one has to be made in the
    // other if the reports are to agree.
    AddRelatedTable(QStringLiteral("ARINV"), QString(),
                    Format(QStringLiteral("AND (ARINV.INVOICEDATE BETWEEN %s AND %s AND SI_PAID.PAYMENTAMOUNT <>0) "),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("SI_PAID"), QString(), QString(), QStringLiteral("(ARINV.ARINVOICEID)ON ARINV.ARINVOICEID = SI_PAID.ARINVOICEID"));
    AddRelatedTable(QStringLiteral("GET_TERMSDUE"), QString(), QString(),
                    QStringLiteral("(ARINV.ARINVOICEID, ARINV.INVOICEDATE, CURRENT_DATE, ARINV.TERMSID) ON GET_TERMSDUE.TERMID=ARINV.TERMSID"));
    AddRelatedTable(QStringLiteral("GET_SI_TAXAMOUNT"), QString(), QString(),
                    QStringLiteral("(ARINV.ARINVOICEID) ON GET_SI_TAXAMOUNT.ARINVOICEID=ARINV.ARINVOICEID"));
    // With no invoice block here, invoice number, date and customer are columns and repeat on each
    // payment row.
    ArListColumns(*this, {{"ARINV.INVOICEDATE", true},
                          {"ARINV.INVOICENO", true},
                          {"ARINV_CUSTOMERID.PERSONNO", false},
                          {"ARINV_CUSTOMERID.NAME", true},
                          {"SI_PAID.PAYMENTAMOUNT", true},
                          {"SI_PAID.CHEQUENO", true},
                          {"SI_PAID.CHEQUEDATE", true},
                          {"SI_PAID.RECONCILED", false},
                          {"GET_TERMSDUE.DUEDATE", false}});
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true, QString(),
                   QString());
    // The payments are summed per currency of the customer, the one level with a total. It has to
    // stay ahead of the two sorting groups below.
    AddGroupColumnTotal(QStringLiteral("SI_PAID.PAYMENTAMOUNT"));
    AddReportGroup(QStringLiteral("ARINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // Keeps the payments of one invoice together when several invoices share a date.
    AddReportGroup(QStringLiteral("ARINV.INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ receipt detail

QString TNvxReportCustomerPaymentDetail::GetReportTitle() { return ArTxt::RPD_TITLE.Text(); }
QString TNvxReportCustomerPaymentDetail::GetReportDescription() { return ArTxt::RPD_DESC.Text(); }
bool TNvxReportCustomerPaymentDetail::HasViewRight() const { return ArListRight("CASHRECEIVER"); }

void TNvxReportCustomerPaymentDetail::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    const QString from = QStringLiteral("PARAMDATE1"), to = QStringLiteral("PARAMDATE2");
    // Here the range is tested on the receipt's date, so an invoice of any date appears if a
    // receipt in the range paid it.
    AddRelatedTable(QStringLiteral("ARPMT"), QString(), ArListReceiptDates(), QString());
    // Gives one row per invoice paid: a receipt that settled three invoices has three rows under
    // it.
    AddRelatedTable(QStringLiteral("ARPMTDET"), QString(), QString(), QStringLiteral("(ARPMT.PAYMENTID) ON ARPMT.PAYMENTID=ARPMTDET.PAYMENTID"));
    // Keyed by the payment line's INVPMTID and not by the receipt, so the discount accounts belong
    // to one paid invoice.
    AddRelatedTable(QStringLiteral("GET_DISCACC_CR"), QString(), QString(),
                    QStringLiteral("(ARPMTDET.INVPMTID) ON ARPMTDET.INVPMTID=GET_DISCACC_CR.INVPAYMENT_ID"));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ARPMT.PAYMENTDATE, %s, %s) ON ARPMT.PAYMENTDATE=GET_PROPERTYOFTIME.PROPERTYDATE"), {from, to}));
    // The condition 1=1 is true for any pair of rows, so the list keeps its number of rows just as
    // long as BLANKSTRINGFIELD returns exactly one.
    AddRelatedTable(QStringLiteral("BLANKSTRINGFIELD"), QString(), QString(), QStringLiteral("ON 1=1"));
    ArListColumns(*this, {{"ARPMTDET.INVOICENO", true},
                          {"ARPMTDET.INVOICEDATE", true},
                          {"ARPMTDET.TOTALPAID", true},
                          {"ARPMTDET.PAYMENTAMT", true},
                          {"ARPMTDET.DISCOUNTTOT", true},
                          {"GET_DISCACC_CR.LIST_ACCNO", false}});
    // Receipts by the currency of the receiving bank account.
    AddReportGroup(QStringLiteral("ARPMT_BANKACCOUNT_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, false, false, false, QString(),
                   QString());
    const TRptNode receipt =
        AddReportGroup(QStringLiteral("ARPMT.SEQUENCENO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    receipt.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    // What belongs to the receipt as a whole is put on its group; the columns above hold what
    // differs from invoice to invoice.
    ArListGroupColumns(receipt, {"ARPMT.SEQUENCENO", "ARPMT.PAYMENTDATE", "ARPMT.CHEQUENO", "ARPMT.CHEQUEDATE", "ARPMT_BILLTOID.NAME"});
    // An empty line after each receipt (a new total starts with one).
    ArListTotals(*this, {"ARPMTDET.TOTALPAID", "ARPMTDET.PAYMENTAMT", "ARPMTDET.DISCOUNTTOT"});
    // Sorts the invoices under a receipt by number and takes no totals, as the three sums above
    // belong to the receipt.
    AddReportGroup(QStringLiteral("ARPMTDET.INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// A report class added to this file needs an entry in the list below, or the registry does not
// know it. The registry is handed addresses, which ReportClassOf has to keep valid after this
// call.
void RegisterReceivableListsReports()
{
    RegisterReceivableListsObjects();
    RegisterCustomerStatementReports();
    RegisterReceivableListsMasters();
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportOutstandingInvoices>(),
                                                 &ReportClassOf<TNvxReportARInvoicePaidSummary>(),
                                                 &ReportClassOf<TNvxReportARInvoicePaidDet>(),
                                                 &ReportClassOf<TNvxReportCustomerPaymentDetail>(),
                                                 &ReportClassOf<TNvxReportCustomerList>(),
                                                 &ReportClassOf<TNvxReportListCustomer>(),
                                                 &ReportClassOf<TNvxReportCustomerReceiptList>(),
                                                 &ReportClassOf<TNvxReportListCustReceipt>()});
}
