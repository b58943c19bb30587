/*
 * Defines the purchase list reports: invoices, receipts, returns, orders, requisitions, vendor
 * payments, and vendors with their balance. Each DefineReport runs its base's version first, then
 * adds a main table, the parameterized query objects joined to it and the columns, with sort
 * groups and options where it needs them. The dates enter filters and joins as the names
 * PARAMDATE1 and PARAMDATE2, so a definition holds no actual date. HasViewRight comes down to one
 * named right of the current user. RegisterPurchaseListReports fills the registries and then goes
 * on to the purchase analysis reports, which derive from base classes whose rights are set here.
 */
#include "reports/purchase/PurchaseListReports.h"

#include "core/UserPrivilage.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/purchase/PurchaseAnalysisReports.h"
#include "reports/purchase/PurchaseReportObjects.h"
#include "reports/purchase/PurchaseReportText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

#include <utility>

namespace PurchaseListReportText {
// The first string is the lookup key, the second the English default. constinit makes the compiler
// reject any start-up initialization, so the text is ready before dynamic initializers run.
constinit TResString PO_LIST_TITLE{"PURCHRPT_PO_LIST_TITLE", "Purchase Order List"};
constinit TResString PO_LIST_DESC{"PURCHRPT_PO_LIST_DESC",
                                  "Shows report of Purchase Order data made by your company  in summary"};
// Holds the addresses of the texts above, so a text added to this namespace has to be entered here
// as well to belong to the group.
const TResStringGroup PurchaseListReportTexts{&PO_LIST_TITLE, &PO_LIST_DESC};
} // namespace PurchaseListReportText

namespace PITxt = PurchaseReportText;

namespace {

// Shared by the HasViewRight methods below. The name must be plain Latin-1, since it is wrapped as
// a QLatin1String.
bool PurchaseListRight(const char* column)
{
    // With no rights object the answer is false, so a report stays closed rather than open when no
    // user's rights are available.
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// The report's date range in a filter or a join text.
QString PurchaseListDates(const char* format)
{
    // The text needs two %s, start of the range first: "AND PO.PODATE BETWEEN %s AND %s" becomes
    // "AND PO.PODATE BETWEEN PARAMDATE1 AND PARAMDATE2".
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// The used columns in order, each shown or hidden.
void PurchaseListColumns(TNvxReport& r, std::initializer_list<std::pair<const char*, bool>> columns)
{
    // The list order is the order in which the columns are added. A false entry is still added to
    // the definition, only not shown. The node that AddUsedColumn returns is dropped here, so a
    // column needing a width or a caption is added outside this helper.
    for (const auto& [alias, shown] : columns)
        r.AddUsedColumn(QLatin1String(alias), shown);
}

// The vendors and their balance at the one report date, passed as both dates.
void VendorBalanceTables(TNvxReport& r)
{
    // Persons of other types share PERSONDATA, so the filter keeps type 1. The filter, the balance
    // join below and the callers' columns all say VENDOR, which therefore has to stay the alias
    // set here.
    r.AddRelatedTable(QStringLiteral("PERSONDATA"), QString(), QStringLiteral("AND VENDOR.PERSONTYPE = 1"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("VENDOR"));
    // Comes after VENDOR because its argument and its ON clause use VENDOR.ID. The join text
    // becomes "(VENDOR.ID, PARAMDATE1, PARAMDATE1) GET_VENDORPERSONBALANCE ON ...". The alias
    // stands both in that text and in ALIASTABLENAME, and the two must agree.
    r.AddRelatedTable(QStringLiteral("GET_PERSONBALANCE"), QString(), QString(),
                      Format(QStringLiteral("(VENDOR.ID, %s, %s) GET_VENDORPERSONBALANCE ON VENDOR.ID = GET_VENDORPERSONBALANCE.ID"),
                             {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE1")}))
        .SetText("ALIASTABLENAME", QStringLiteral("GET_VENDORPERSONBALANCE"));
}

} // namespace

// ------------------------------------------------------------------ bases

bool TNvxReportPurchase::HasViewRight() const { return PurchaseListRight("PURCHASER"); }
// Also governs the derived analysis reports that do not override it, such as the open orders and
// the purchase order history.
bool TNvxReportPurchaseOrder::HasViewRight() const { return PurchaseListRight("POR"); }
// The received item history inherits this right.
bool TNvxReportReceiveItem::HasViewRight() const { return PurchaseListRight("RECEIVEITEMR"); }
// Open requisitions by item and the requisition history inherit this right.
bool TNvxReportPurchaseRequisition::HasViewRight() const { return PurchaseListRight("REQUISITION_R"); }

// ------------------------------------------------------------------ purchase invoices and receipts

QString TNvxReportPurchaseInvoiceList::GetReportTitle() { return PITxt::PI_LIST_TITLE.Text(); }
QString TNvxReportPurchaseInvoiceList::GetReportDescription() { return PITxt::PI_LIST_DESC.Text(); }

// APINV goes in first, as the two joins after it take their arguments from its rows.
void TNvxReportPurchaseInvoiceList::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    const TRptNode root = Definition();
    // APINV holds receipts too: POSTED=1 selects the invoices here, while the receipt list below
    // takes POSTED=0, so no row appears in both lists.
    AddRelatedTable(QStringLiteral("APINV"), QString(),
                    PurchaseListDates("AND APINV.POSTED=1 AND (APINV.INVOICEDATE BETWEEN %s AND %s)"), QString());
    AddRelatedTable(QStringLiteral("GET_PURCHASEAPINV"), QString(), QString(),
                    QStringLiteral("(APINV.APINVOICEID) ON APINV.APINVOICEID=GET_PURCHASEAPINV.APINVOICEID"));
    // Takes the invoice date together with the report's range, and matches its row back on that
    // same date. RegisterPurchaseListReports registers the query object for it.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    PurchaseListDates("(APINV.INVOICEDATE, %s, %s) ON APINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    // A prefix with underscores follows key columns: APINV_VENDORID_CURRENCYID goes from the
    // invoice by VENDORID to the vendor, then by CURRENCYID to the currency.
    PurchaseListColumns(*this, {{"APINV.INVOICENO", true},
                                {"APINV.INVOICEDATE", true},
                                {"APINV.SEQUENCENO", false},
                                {"APINV_VENDORID.PERSONNO", false},
                                {"APINV_VENDORID_CURRENCYID.CURRENCYNAME", false},
                                {"APINV_VENDORID.NAME", true},
                                {"APINV.BILL", false},
                                {"APINV.DESCRIPTION", true},
                                {"APINV.INVOICEAMOUNT", true},
                                {"APINV.OWING", true},
                                {"APINV.OWINGDC", true}});
    // Due date and status carry captions of their own, read from the text resources when the
    // report is defined, so they are added singly and follow the columns above.
    AddUsedColumnTitled(QStringLiteral("APINV_APINVOICEID.DUEDATE"), PITxt::CAP_DUE_DATE.Text(), true);
    AddUsedColumnTitled(QStringLiteral("APINV_APINVOICEID.STATUS"), PITxt::CAP_STATUS.Text(), true);
    AddUsedColumn(QStringLiteral("APINV.ISDPPO"), false);
    // Set to 1 by the reports here that filter on both PARAMDATE1 and PARAMDATE2; the two vendor
    // reports, which use PARAMDATE1 alone, set 0.
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

QString TNvxReportReceiveItemList::GetReportTitle() { return PITxt::RI_LIST_TITLE.Text(); }
QString TNvxReportReceiveItemList::GetReportDescription() { return PITxt::RI_LIST_DESC.Text(); }
// Replaces the PURCHASER right that TNvxReportPurchase would otherwise give, so receipts can be
// opened without the right to the invoice reports.
bool TNvxReportReceiveItemList::HasViewRight() const { return PurchaseListRight("RECEIVEITEMR"); }

void TNvxReportReceiveItemList::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    // Receipts are the APINV rows with POSTED=0. The filter already uses the alias RECEIVEITEM,
    // which is set on the node the call returns.
    AddRelatedTable(QStringLiteral("APINV"), QString(),
                    PurchaseListDates("AND RECEIVEITEM.POSTED=0 AND (RECEIVEITEM.INVOICEDATE BETWEEN %s AND %s)"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("RECEIVEITEM"));
    // The alias with _RI appears in the join text, in ALIASTABLENAME, in the STATUS column and in
    // the excluded AGE column; a rename has to reach all of them.
    AddRelatedTable(QStringLiteral("GET_OTHERAPINVDATA"), QString(), QString(),
                    QStringLiteral("(RECEIVEITEM.APINVOICEID) GET_OTHERAPINVDATA_RI ON "
                                   "RECEIVEITEM.APINVOICEID=GET_OTHERAPINVDATA_RI.APINVOICEID"))
        .SetText("ALIASTABLENAME", QStringLiteral("GET_OTHERAPINVDATA_RI"));
    PurchaseListColumns(*this, {{"RECEIVEITEM.INVOICENO", true},
                                {"RECEIVEITEM.INVOICEDATE", true},
                                {"RECEIVEITEM.SEQUENCENO", true},
                                {"RECEIVEITEM_VENDORID.NAME", true},
                                {"RECEIVEITEM.DESCRIPTION", true},
                                {"GET_OTHERAPINVDATA_RI.STATUS", false}});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    // Serves the object that built the definition; RemoveExcludedColumns adds the same name for an
    // object that did not.
    ExcludedColumns << QStringLiteral("GET_OTHERAPINVDATA_RI.AGE");
}

// The contains test keeps AGE from being listed twice when DefineReport has already run on this
// object. The name is added before the base is called, so the base finds the list complete.
void TNvxReportReceiveItemList::RemoveExcludedColumns(const TRptNode& root)
{
    // The generator asks a fresh object, which never ran DefineReport.
    if (!ExcludedColumns.contains(QStringLiteral("GET_OTHERAPINVDATA_RI.AGE")))
        ExcludedColumns << QStringLiteral("GET_OTHERAPINVDATA_RI.AGE");
    TNvxReportPurchase::RemoveExcludedColumns(root);
}

// ------------------------------------------------------------------ purchase returns

QString TNvxReportPurchaseReturnList::GetReportTitle() { return PITxt::PR_LIST_TITLE.Text(); }
QString TNvxReportPurchaseReturnList::GetReportDescription() { return PITxt::PR_LIST_DESC.Text(); }
// Returns have their own right, DMR, in place of the inherited PURCHASER.
bool TNvxReportPurchaseReturnList::HasViewRight() const { return PurchaseListRight("DMR"); }

void TNvxReportPurchaseReturnList::DefineReport()
{
    TNvxReportPurchase::DefineReport();
    // Only the date limits the returns; unlike the APINV lists there is no condition on POSTED.
    AddRelatedTable(QStringLiteral("APRETURN"), QString(), PurchaseListDates("AND APRETURN.INVOICEDATE BETWEEN %s AND %s"), QString());
    AddRelatedTable(QStringLiteral("GET_PURCHASEAPRETURN"), QString(), QString(),
                    QStringLiteral("(APRETURN.APRETURNID) ON APRETURN.APRETURNID=GET_PURCHASEAPRETURN.APRETURNID"));
    // Receives the return's ID and a constant Null as its second argument. The amount columns
    // below are read from this join, not from APRETURN.
    AddRelatedTable(QStringLiteral("VIEW_PR"), QString(), QString(),
                    QStringLiteral("(APRETURN.APRETURNID, Null) ON APRETURN.APRETURNID=VIEW_PR.APRETURNID"));
    // Two invoice numbers occur: APRETURN.INVOICENO is the return's own,
    // APRETURN_APINVOICEID.INVOICENO that of the invoice it refers to.
    PurchaseListColumns(*this, {{"APRETURN.INVOICENO", true},
                                {"APRETURN.INVOICEDATE", true},
                                {"APRETURN_APINVOICEID.INVOICENO", true},
                                {"APRETURN_VENDORID.NAME", true},
                                {"VIEW_PR.INVOICEAMOUNT", false},
                                {"VIEW_PR.BASETAXAMOUNT", false},
                                {"VIEW_PR.RETURNAMOUNT", true},
                                {"APRETURN.DESCRIPTION", true}});
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ purchase orders

QString TNvxReportPurchaseOrderList::GetReportTitle() { return PurchaseListReportText::PO_LIST_TITLE.Text(); }
QString TNvxReportPurchaseOrderList::GetReportDescription() { return PurchaseListReportText::PO_LIST_DESC.Text(); }
bool TNvxReportPurchaseOrderList::HasViewRight() const { return PurchaseListRight("POR"); }

// Builds on TNvxReport directly, without the TNvxReportPurchase definition. The sort is carried by
// two groups with their bands off, PODATE before PONO, so orders of the same day follow by
// descending number.
void TNvxReportPurchaseOrderList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PO"), QString(), PurchaseListDates("AND PO.PODATE BETWEEN %s AND %s"), QString());
    // The order's STATUS column comes from this join, called with the ID of the order.
    AddRelatedTable(QStringLiteral("GET_OTHERPODATA"), QString(), QString(),
                    QStringLiteral("(PO.POID) ON PO.POID=GET_OTHERPODATA.POID"));
    PurchaseListColumns(*this, {{"PO.PONO", true},       {"PO.PODATE", true},     {"GET_OTHERPODATA.STATUS", true},
                                {"PO_VENDORID.NAME", true}, {"PO.EXPECTED", true},  {"PO.FREIGHT", false},
                                {"PO.POAMOUNT", true},   {"PO.DP", true},         {"PO.DPUSED", false},
                                {"PO.DESCRIPTION", true}, {"PO_VENDORID_CURRENCYID.CURRENCYNAME", false}});
    // Newest orders first, without group bands.
    for (const char* alias : {"PO.PODATE", "PO.PONO"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    // The amount and down payment columns are shown per order, without a closing total.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ requisitions

QString TNvxReportRequisitionList::GetReportTitle() { return PITxt::REQ_LIST_TITLE.Text(); }
QString TNvxReportRequisitionList::GetReportDescription() { return PITxt::REQ_LIST_DESC.Text(); }
bool TNvxReportRequisitionList::HasViewRight() const { return PurchaseListRight("REQUISITION_R"); }

// Sorted by date alone: the single group leaves the order of requisitions of the same day open.
void TNvxReportRequisitionList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("REQUISITION"), QString(), PurchaseListDates("AND (REQUISITION.REQDATE BETWEEN %s AND %s)"),
                    QString());
    // Supplies STATUS, which is not read from REQUISITION itself.
    AddRelatedTable(QStringLiteral("GET_OTHERREQDATA"), QString(), QString(),
                    QStringLiteral("(REQUISITION.REQID) ON REQUISITION.REQID=GET_OTHERREQDATA.REQID"));
    PurchaseListColumns(*this, {{"REQUISITION.REQNO", true},
                                {"REQUISITION.REQDATE", true},
                                {"REQUISITION.DESCRIPTION", true},
                                {"GET_OTHERREQDATA.STATUS", true}});
    // Newest requisitions first, without group bands.
    AddReportGroup(QStringLiteral("REQUISITION.REQDATE"), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ vendor payments

QString TNvxReportVendorPaymentList::GetReportTitle() { return PITxt::VP_LIST_TITLE.Text(); }
bool TNvxReportVendorPaymentList::HasViewRight() const { return PurchaseListRight("MAKEPAYMENTR"); }

void TNvxReportVendorPaymentList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The payment date decides, not the cheque date shown in the list: a cheque dated 5 February
    // with a payment date of 30 January belongs to a January report.
    AddRelatedTable(QStringLiteral("APCHEQ"), QString(), PurchaseListDates("AND (APCHEQ.PAYMENTDATE BETWEEN %s AND %s)"), QString());
    // The key is named differently on the two sides, CHEQUEID in APCHEQ and APCHEQUEID in the
    // result; the discount join below uses CHEQUEID on both.
    AddRelatedTable(QStringLiteral("GET_APCHEQAMOUNT"), QString(), QString(),
                    QStringLiteral("(APCHEQ.CHEQUEID) ON APCHEQ.CHEQUEID=GET_APCHEQAMOUNT.APCHEQUEID"));
    AddRelatedTable(QStringLiteral("DISCOUNT_APCHEQ"), QString(), QString(),
                    QStringLiteral("(APCHEQ.CHEQUEID) ON APCHEQ.CHEQUEID=DISCOUNT_APCHEQ.CHEQUEID"));
    AddUsedColumn(QStringLiteral("APCHEQ.PAYMENTDATE"), true);
    AddUsedColumnTitled(QStringLiteral("APCHEQ.SEQUENCENO"), PITxt::CAP_FORM_NO.Text(), true);
    // Added singly because the width is set on the returned node.
    AddUsedColumn(QStringLiteral("APCHEQ_VENDORID.PERSONNO"), true).SetInteger("WIDTH", 80);
    AddUsedColumn(QStringLiteral("APCHEQ_VENDORID.NAME"), true).SetInteger("WIDTH", 130);
    PurchaseListColumns(*this, {{"APCHEQ_VENDORID_CURRENCYID.CURRENCYNAME", false},
                                {"APCHEQ.CHEQUENO", true},
                                {"APCHEQ.CHEQUEDATE", true},
                                {"GET_APCHEQAMOUNT.CHEQUEAMOUNT", true},
                                {"APCHEQ.RECONCILED", false},
                                {"APCHEQ.FISCALPMT", false},
                                {"APCHEQ.VOID", false},
                                {"APCHEQ.PAYEE", false},
                                {"APCHEQ.RATE", false},
                                {"APCHEQ.DESCRIPTION", true}});
    // Added after the list so that the discount comes as the last column, again with a width of
    // its own.
    AddUsedColumn(QStringLiteral("DISCOUNT_APCHEQ.TOTALDISCOUNT"), true).SetInteger("WIDTH", 110);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ vendors

QString TNvxReportListVendor::GetReportTitle() { return PITxt::VENDOR_LIST_TITLE.Text(); }
QString TNvxReportListVendor::GetReportDescription() { return PITxt::VENDOR_LIST_DESC.Text(); }
bool TNvxReportListVendor::HasViewRight() const { return PurchaseListRight("VENDORR"); }

void TNvxReportListVendor::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Adds the VENDOR and GET_VENDORPERSONBALANCE aliases that the columns and the sort group
    // below refer to.
    VendorBalanceTables(*this);
    PurchaseListColumns(*this, {{"VENDOR.PERSONNO", true},
                                {"VENDOR.NAME", true},
                                {"VENDOR.PHONE", true},
                                {"VENDOR.CONTACT", true},
                                {"VENDOR_CURRENCYID.CURRENCYNAME", false},
                                {"GET_VENDORPERSONBALANCE.AMOUNT", true},
                                {"GET_VENDORPERSONBALANCE.AMOUNTDC", true},
                                {"VENDOR.SUSPENDED", true}});
    // In vendor number order, without group bands.
    AddReportGroup(QStringLiteral("VENDOR.PERSONNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // The balance is taken at one date, PARAMDATE1, so no date range is set up here.
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// Title and description are the same texts as those of TNvxReportListVendor, so only the class
// tells the two reports apart.
QString TNvxReportVendorList::GetReportTitle() { return PITxt::VENDOR_LIST_TITLE.Text(); }
QString TNvxReportVendorList::GetReportDescription() { return PITxt::VENDOR_LIST_DESC.Text(); }

// Starts from TNvxVendorAPReport, where the other vendor list starts from TNvxReport, and groups
// by currency before sorting by vendor number. The currency group must stay first: with the number
// first, the vendors of one currency would no longer stand together.
void TNvxReportVendorList::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    const TRptNode root = Definition();
    VendorBalanceTables(*this);
    PurchaseListColumns(*this, {{"VENDOR.PERSONNO", true},
                                {"VENDOR.NAME", true},
                                {"GET_VENDORPERSONBALANCE.AMOUNT", true},
                                {"GET_VENDORPERSONBALANCE.AMOUNTDC", true}});
    // One block per currency with its balance totals.
    AddReportGroup(QStringLiteral("VENDOR_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, false, QString(),
                   QString());
    // The call names no group, so both totals are added right after the currency group they belong
    // to and before the vendor number group.
    AddGroupColumnTotal(QStringLiteral("GET_VENDORPERSONBALANCE.AMOUNT"));
    AddGroupColumnTotal(QStringLiteral("GET_VENDORPERSONBALANCE.AMOUNTDC"));
    // In vendor number order, without group bands.
    AddReportGroup(QStringLiteral("VENDOR.PERSONNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // Totals end at the currency block; no sum is shown across currencies.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// One call covers both the list and the analysis reports of the purchases. A new list report has
// to be entered in the class list below to be registered.
void RegisterPurchaseListReports()
{
    RegisterPurchaseReportObjects();
    // Needed for the GET_PROPERTYOFTIME join of the purchase invoice list; its class is declared
    // with the ledger report objects, not the purchase ones.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_PropertyofTime::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportPurchaseInvoiceList>(), &ReportClassOf<TNvxReportReceiveItemList>(),
         &ReportClassOf<TNvxReportPurchaseReturnList>(), &ReportClassOf<TNvxReportPurchaseOrderList>(),
         &ReportClassOf<TNvxReportRequisitionList>(), &ReportClassOf<TNvxReportVendorPaymentList>(),
         &ReportClassOf<TNvxReportListVendor>(), &ReportClassOf<TNvxReportVendorList>()});
    // Registers the analysis report classes and their own query objects, after the purchase query
    // objects and list classes are in place.
    RegisterPurchaseAnalysisReports();
}
