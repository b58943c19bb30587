/*
 * Defines three query objects for payments and invoice amounts, and two reports on purchase
 * invoices of a period and what was paid on them. Each query object ties its properties to source
 * columns in DefineFields; the reports join those sources by name and address their columns as
 * TABLE.COLUMN. The detail report works in two stages: DefineReport sets up tables, columns and
 * groups, and PrepareRelatedTables then extends the footers of the invoice group's totals. The
 * summary prints a plain list with a total per currency. Both reports depend on the same user
 * right.
 */
#include "reports/purchase/PayablesInvoicesPaid.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "reports/purchase/PayablesInvoicesPaidText.h"
#include "reports/receivable/ReceivableListsReports.h"
#include "rtl/Format.h"

namespace PaidTxt = PayablesInvoicesPaidText;

NV_IMPLEMENT_CLASS(TNvObjAP_InvPaid, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAP_InvPaid>, {})
NV_IMPLEMENT_CLASS(TNvObjView_APInv, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_APInv>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_CheqAmount, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CheqAmount>, {})

namespace {

// Column name, caption (empty: no report column) and width (0 keeps the property's own).
struct ApPaidColumn {
    // Points at a member of the query object being defined and is not owned here.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

void ApPaidColumns(std::initializer_list<ApPaidColumn> columns)
{
    for (const ApPaidColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        // Set even when the caption is empty, so ChequeID of GET_CHEQAMOUNT ends up without one.
        c.Prop->SetCaption(c.Caption);
        // The VIEW_APINV entries leave the width out, so it is 0 and this call is skipped for
        // them.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

bool ApPaidRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // Without a privilege object the answer is false, so the reports stay closed.
    return rights && rights->HasRight(QStringLiteral("PURCHASER"));
}

// For columns that need no title from the report; those that do go through AddUsedColumnTitled.
// The list order is the order in which they are added.
void ApPaidUsedColumns(TNvxReport& r, std::initializer_list<std::pair<const char*, bool>> columns)
{
    for (const auto& [alias, shown] : columns)
        r.AddUsedColumn(QLatin1String(alias), shown);
}

// With all four flags off the group only orders the rows. Groups sort in the order they are added,
// so the place of this call among the other group calls matters.
void ApPaidSortGroup(TNvxReport& r, const char* alias)
{
    r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjAP_InvPaid::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AP_INVPAID"));
    SetKeyField(QStringLiteral("CHEQUEID"));
    // The page belongs to the key set above: a row here leads to the payment with its CHEQUEID,
    // while a VIEW_APINV row leads to the invoice with its APINVOICEID.
    SetPageClassName(QStringLiteral("TShowPage_VendorPayment"));
    ApPaidColumns({{&InvAmtBeforeTax, "", QString()},
                   {&BaseTaxInvAmt, "", QString()},
                   {&PaymentAmount, "PAYMENTAMOUNT", PaidTxt::CAP_INVOICE_PAID.Text(), 100},
                   {&FiscalAmount, "FISCALAMOUNT", PaidTxt::CAP_FISCAL_PAYMENT.Text(), 100},
                   {&Discount, "DISCOUNT", PaidTxt::CAP_DISCOUNT.Text(), 100},
                   {&PPH23Amount, "PPH23AMOUNT", PaidTxt::CAP_PPH23_AMOUNT.Text(), 80},
                   {&PPH23Rate, "PPH23RATE", PaidTxt::CAP_PPH23_RATE.Text(), 80},
                   {&PPH23Number, "PPH23NUMBER", PaidTxt::CAP_PPH23_NUMBER.Text(), 80},
                   {&DueDate, "DUEDATE", PaidTxt::CAP_DUE_DATE.Text(), 80},
                   {&Status, "STATUS", PaidTxt::CAP_STATUS.Text(), 80},
                   {&ChequeID, "CHEQUEID", PaidTxt::CAP_CHEQUE.Text(), 80}});
}

void TNvObjView_APInv::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_APINV"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    // FISCALAMOUNT is captioned as the invoice's tax amount here but as the fiscal payment in the
    // other two objects, so the captions must not be shared.
    ApPaidColumns({{&InvAmount, "INVAMOUNT", PaidTxt::CAP_INVOICE_AMOUNT.Text()}, {&FiscalAmount, "FISCALAMOUNT", PaidTxt::CAP_TAX_AMOUNT.Text()}});
}

void TNvObjGet_CheqAmount::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_CHEQAMOUNT"));
    SetKeyField(QStringLiteral("CHEQUEID"));
    ApPaidColumns({{&PaymentAmount, "PAYMENTAMOUNT", PaidTxt::CAP_INVOICE_PAID.Text(), 80},
                   {&FiscalAmount, "FISCALAMOUNT", PaidTxt::CAP_FISCAL_PAYMENT.Text(), 80},
                   {&Discount, "DISCOUNT", PaidTxt::CAP_DISCOUNT.Text(), 80},
                   {&ChequeID, "CHEQUEID", QString(), 80}});
}

// ------------------------------------------------------------------ invoices paid detail

QString TNvxReportInvoicePaidDet::GetReportTitle() { return PaidTxt::IPD_TITLE.Text(); }
QString TNvxReportInvoicePaidDet::GetReportDescription() { return PaidTxt::IPD_DESC.Text(); }
bool TNvxReportInvoicePaidDet::HasViewRight() const { return ApPaidRight(); }

void TNvxReportInvoicePaidDet::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    AddInvoicePaidTables();
    AddInvoicePaidColumns();
    AddInvoicePaidGroups();
    // The rows can be in several currencies, and one total over all of them would add unlike
    // amounts.
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // The condition on APINV names PARAMDATE1 and PARAMDATE2, so the report needs its period
    // option.
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportInvoicePaidDet::AddInvoicePaidTables()
{
    // The period, both ends included, tests the invoice date and not the cheque date: an invoice
    // of 30 January paid in February belongs to January. A row needs all three payment amounts, so
    // a null discount drops it while a discount of 0 keeps it. The condition names AP_INVPAID and
    // therefore depends on the join below.
    AddRelatedTable(QStringLiteral("APINV"), QString(),
                    Format(QStringLiteral("AND APINV.INVOICEDATE BETWEEN %s AND %s AND (NOT AP_INVPAID.PAYMENTAMOUNT IS NULL)AND (NOT "
                                          "AP_INVPAID.DISCOUNT IS NULL) AND (NOT AP_INVPAID.FISCALAMOUNT IS NULL) "),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // Both sources take the invoice id as their argument, and the ON part ties the returned rows
    // to the same invoice.
    AddRelatedTable(QStringLiteral("AP_INVPAID"), QString(), QString(), QStringLiteral("(APINV.APINVOICEID) ON AP_INVPAID.APINVOICEID=APINV.APINVOICEID"));
    AddRelatedTable(QStringLiteral("VIEW_APINV"), QString(), QString(), QStringLiteral("(APINV.APINVOICEID) ON VIEW_APINV.APINVOICEID=APINV.APINVOICEID"));
}

void TNvxReportInvoicePaidDet::AddInvoicePaidColumns()
{
    // The alias chains a source and its key field: from AP_INVPAID by CHEQUEID to the payment,
    // whose SEQUENCENO is printed.
    AddUsedColumnTitled(QStringLiteral("AP_INVPAID_CHEQUEID.SEQUENCENO"), PaidTxt::CAP_FORM_NO.Text(), true);
    ApPaidUsedColumns(*this, {{"AP_INVPAID_CHEQUEID.CHEQUENO", true}});
    AddUsedColumnTitled(QStringLiteral("AP_INVPAID_CHEQUEID.CHEQUEDATE"), PaidTxt::CAP_CHEQUE_DATE.Text(), true);
    ApPaidUsedColumns(*this, {{"AP_INVPAID.PAYMENTAMOUNT", true},
                              {"AP_INVPAID.FISCALAMOUNT", true},
                              {"AP_INVPAID.DISCOUNT", true},
                              {"AP_INVPAID.PPH23AMOUNT", false},
                              {"AP_INVPAID_CHEQUEID.RECONCILED", false}});
}

void TNvxReportInvoicePaidDet::AddInvoicePaidGroups()
{
    // The currency is reached from the invoice through its vendor, and comes first so that amounts
    // of different currencies stay apart.
    AddReportGroup(QStringLiteral("APINV_VENDORID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, false, false, false, QString(),
                   QString());
    AddReportGroup(QStringLiteral("APINV_VENDORID.NAME"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    // Placed before the invoice number, so invoices run by date: number 9 of 3 May prints before
    // number 2 of 7 May.
    ApPaidSortGroup(*this, "APINV.INVOICEDATE");
    const TRptNode invoice =
        AddReportGroup(QStringLiteral("APINV.INVOICENO"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    // Puts the number and date into the invoice group's own columns, through the node the group
    // call returned.
    for (const char* c : {"APINV.INVOICENO", "APINV.INVOICEDATE"})
        invoice.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
    // AddGroupColumnTotal is given no group and works on the one added last. These calls must
    // therefore stay between the invoice group and the cheque date group, or the totals would land
    // on the wrong group.
    for (const char* t : {"AP_INVPAID.PAYMENTAMOUNT", "AP_INVPAID.FISCALAMOUNT", "AP_INVPAID.DISCOUNT"})
        AddGroupColumnTotal(QLatin1String(t));
    // The payments of an invoice in date order.
    ApPaidSortGroup(*this, "AP_INVPAID_CHEQUEID.CHEQUEDATE");
}

void TNvxReportInvoicePaidDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxVendorAPReport::PrepareRelatedTables(root);
    // Works on the definition passed in and finds the invoice group by its alias, so groups added
    // or moved before it do no harm. If the group is absent, no footer lines are added.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g)
        if (groups.Items(g).Text("ALIASNAME") == QLatin1String("APINV.INVOICENO")) {
            AddInvoiceFooters(groups.Items(g));
            return;
        }
}

void TNvxReportInvoicePaidDet::AddInvoiceFooters(const TRptNode& group)
{
    const TRptList totals = group.List("GROUPCOLUMNTOTAL");
    for (int t = 0; t < totals.Count(); ++t) {
        const QString alias = totals.Items(t).Text("ALIASNAME");
        // The payment total's footer is given the invoice amount and the amount still owing, each
        // with its text; the fiscal total gets its own pair of fields. The discount total matches
        // neither alias and keeps its plain footer.
        if (alias == QLatin1String("AP_INVPAID.PAYMENTAMOUNT"))
            SetInvoicePaidFooterLines(totals.Items(t), QStringLiteral("VIEW_APINV.INVAMOUNT"), QStringLiteral("APINV.OWING"),
                                      PaidTxt::TXT_INVOICE_AMOUNT.Text(), PaidTxt::TXT_OWING_INVOICE.Text());
        else if (alias == QLatin1String("AP_INVPAID.FISCALAMOUNT"))
            SetInvoiceFiscalFooterLines(totals.Items(t), QStringLiteral("VIEW_APINV.FISCALAMOUNT"), QStringLiteral("APINV.OWINGDC"));
    }
}

// ------------------------------------------------------------------ invoices paid summary

QString TNvxReportInvoicePaidSummary::GetReportTitle() { return PaidTxt::IPS_TITLE.Text(); }
QString TNvxReportInvoicePaidSummary::GetReportDescription() { return PaidTxt::IPS_DESC.Text(); }
bool TNvxReportInvoicePaidSummary::HasViewRight() const { return ApPaidRight(); }

void TNvxReportInvoicePaidSummary::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // A null payment amount drops the row, while an amount of 0 keeps it.
    AddRelatedTable(QStringLiteral("APINV"), QString(),
                    Format(QStringLiteral("AND (APINV.INVOICEDATE BETWEEN %s AND %s) AND (NOT GET_CHEQAMOUNT.PAYMENTAMOUNT IS NULL) "),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // The joins form a chain from the invoice over its payment links to the cheques, so an invoice
    // paid by two cheques gives two rows.
    AddRelatedTable(QStringLiteral("APINVCHQ"), QString(), QString(), QStringLiteral("ON APINV.APINVOICEID = APINVCHQ.APINVOICEID"));
    AddRelatedTable(QStringLiteral("APCHEQ"), QString(), QString(), QStringLiteral("ON APINVCHQ.CHEQUEID = APCHEQ.CHEQUEID"));
    // Comes after APCHEQ because it takes the cheque id as an argument. That argument picks the
    // cheque; the ON part only matches the invoice.
    AddRelatedTable(QStringLiteral("GET_CHEQAMOUNT"), QString(), QString(),
                    QStringLiteral("(APCHEQ.CHEQUEID, 1, APINV.APINVOICEID) ON APINV.APINVOICEID=GET_CHEQAMOUNT.APINVOICEID"));
    ApPaidUsedColumns(*this, {{"APINV.INVOICEDATE", true},
                              {"APINV.INVOICENO", true},
                              {"APINV_VENDORID.NAME", true},
                              {"APINVCHQ.DISCOUNT", false},
                              {"GET_CHEQAMOUNT.PAYMENTAMOUNT", true},
                              {"APCHEQ.CHEQUENO", true},
                              {"APCHEQ.CHEQUEDATE", true},
                              {"APINV.RECONCILED", true}});
    AddReportGroup(QStringLiteral("APINV_VENDORID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true, QString(),
                   QString());
    // Must directly follow the currency group, before the two sort groups, so that payments are
    // totalled per currency.
    AddGroupColumnTotal(QStringLiteral("GET_CHEQAMOUNT.PAYMENTAMOUNT"));
    ApPaidSortGroup(*this, "APINV.INVOICEDATE");
    ApPaidSortGroup(*this, "APINV.INVOICENO");
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterPayablesInvoicesPaid()
{
    // The query classes go in ahead of the reports whose joins name their sources.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjAP_InvPaid::ClassInfo(), &TNvObjView_APInv::ClassInfo(), &TNvObjGet_CheqAmount::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportInvoicePaidSummary>(), &ReportClassOf<TNvxReportInvoicePaidDet>()});
}
