/*
 * Describes the stored procedures behind the purchase and payables reports as query objects, so
 * that a report can show their columns without knowing the SQL names. Each DefineFields runs its
 * base version first, then sets the procedure name, the key column and, where a row has a page to
 * open, the page class, and binds the member properties to result columns through PurchRptColumns.
 * Drill-down targets are written as short script lines built by PurchRptPage and PurchRptDateLine.
 * The classes become available to reports once RegisterPurchaseReportObjects has run.
 */
#include "reports/purchase/PurchaseReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/purchase/PurchaseReportText.h"
#include "rtl/Format.h"

namespace PITxt = PurchaseReportText;

// The second argument repeats the C++ base class, so a class given another base in the header
// needs its line here changed too.
NV_IMPLEMENT_CLASS(TNvObjGet_PurchaseAPINV, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PurchaseAPINV>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PurchaseAPRETURN, &TNvObjGet_PurchaseAPINV::ClassInfo(), &NvFactory<TNvObjGet_PurchaseAPRETURN>, {})
NV_IMPLEMENT_CLASS(TNvObjView_PR, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_PR>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherREQData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OtherREQData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PersonBalance, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PersonBalance>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_CustomerPersonBalance, &TNvObjGet_PersonBalance::ClassInfo(),
                   &NvFactory<TNvObjGet_CustomerPersonBalance>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_VendorPersonBalance, &TNvObjGet_PersonBalance::ClassInfo(), &NvFactory<TNvObjGet_VendorPersonBalance>,
                   {})
NV_IMPLEMENT_CLASS(TNvObjGet_APCheqAmount, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_APCheqAmount>, {})
NV_IMPLEMENT_CLASS(TNvObjDiscount_APCheq, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDiscount_APCheq>, {})

namespace {

// Column name, caption (empty: no report column) and width (0: the property's default, 80).
struct PurchRptColumn {
    // Points at a member of the object being defined; it is used only while PurchRptColumns runs.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

void PurchRptColumns(std::initializer_list<PurchRptColumn> columns)
{
    for (const PurchRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        // An entry that leaves the width out still sets 80 through the member default; only an
        // explicit 0 keeps the width the property already has.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// Builds the script line that names the report to open: "TNvxReportAPAgingDet" gives
// PAGENAME##TNvxReportAPAgingDet.
QString PurchRptPage(const char* reportClass)
{
    return Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(reportClass)});
}

// Builds a script line that sets a date parameter. The quotes are added here, so the word is
// passed bare: "PARAMDATE1" and "TABLE_PARAMDATE1" give PARAMDATE1#=#'TABLE_PARAMDATE1'.
QString PurchRptDateLine(const char* param, const char* word)
{
    return Format(QStringLiteral("%s#=#'%s'"), {QLatin1String(param), QLatin1String(word)});
}

} // namespace

void TNvObjGet_PurchaseAPINV::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEAPINV"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    PurchRptColumns({{&PurchaseAmount, "PURCHASEAMOUNT", PITxt::CAP_ITEM_AMOUNT.Text(), 90},
                     {&LastPayment, "LASTPAYMENTID", PITxt::CAP_LAST_PAYMENT.Text()},
                     {&LastReturn, "LASTRETURNID", PITxt::CAP_LAST_RETURN.Text()}});
}

void TNvObjGet_PurchaseAPRETURN::DefineFields()
{
    // The base call must come first: it sets the invoice procedure's name, key and captions, which
    // the lines below replace. PurchaseAmount keeps its column, caption and width of 90 from
    // there.
    TNvObjGet_PurchaseAPINV::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEAPRETURN"));
    SetKeyField(QStringLiteral("APRETURNID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseReturn"));
    // Without a caption the two inherited lookups are no report columns for a return.
    NvClearCaptions({&LastPayment, &LastReturn});
}

void TNvObjView_PR::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PR"));
    SetKeyField(QStringLiteral("APRETURNID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseReturn"));
    // DefQuantity is bound to its column but has an empty caption, so it is not offered as a
    // report column.
    PurchRptColumns({{&InvoiceAmount, "INVOICEAMOUNT", PITxt::CAP_EXCL_TAX.Text()},
                     {&BaseTaxAmount, "BASETAXAMOUNT", PITxt::CAP_BASE_TAX.Text()},
                     {&ReturnAmount, "RETURNAMOUNT", PITxt::CAP_RETURN_AMOUNT.Text()},
                     {&DefQuantity, "DEFQUANTITY", QString()}});
}

void TNvObjGet_OtherREQData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERREQDATA"));
    SetKeyField(QStringLiteral("REQID"));
    SetPageClassName(QStringLiteral("TShowPage_Requisition"));
    PurchRptColumns({{&Status, "STATUS", PITxt::CAP_STATUS.Text(), 120}});
    // Codes and captions pair by position: 1 shows as Closed, 2 as On Process, 3 as Waiting. A new
    // status needs an entry at the same place in both lists.
    NvSetCoded(Status, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {PITxt::CAP_CLOSED.Text(), PITxt::CAP_ON_PROCESS.Text(), PITxt::CAP_WAITING.Text()});
}

void TNvObjGet_PersonBalance::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PERSONBALANCE"));
    SetKeyField(QStringLiteral("ID"));
    PurchRptColumns({{&Amount, "AMOUNT", PITxt::CAP_BALANCE_PRIME.Text(), 120},
                     {&AmountDC, "AMOUNTDC", PITxt::CAP_BALANCE_TAX.Text(), 120}});
}

void TNvObjGet_PersonBalance::DrillToAging(const char* reportClass, const char* personFilter)
{
    QStringList& lines = Amount.DrillDownScript();
    // Emptying the list first keeps a repeated definition from adding the same lines twice.
    lines.clear();
    lines << PurchRptPage(reportClass) << QLatin1String(personFilter) << PurchRptDateLine("PARAMDATE1", "TABLE_PARAMDATE1");
    Amount.SetDrillDown(false);
    AmountDC.SetDrillDown(false);
    AmountDC.DrillDownScript().clear();
    // Copies the list by value, so a later change to one balance's script does not reach the
    // other's.
    AmountDC.DrillDownScript() = lines;
}

void TNvObjGet_CustomerPersonBalance::DefineFields()
{
    TNvObjGet_PersonBalance::DefineFields();
    // Only the alias differs from the vendor variant; the table name stays GET_PERSONBALANCE from
    // the base, so both read the same procedure.
    SetReportSourceName(QStringLiteral("GET_CUSTOMERPERSONBALANCE"));
    DrillToAging("TNvxReportARAgingDet", "ARINV_CUSTOMERID.PERSONNO#LIKE#CUSTOMER.PERSONNO");
}

void TNvObjGet_VendorPersonBalance::DefineFields()
{
    TNvObjGet_PersonBalance::DefineFields();
    SetReportSourceName(QStringLiteral("GET_VENDORPERSONBALANCE"));
    // The script becomes three lines: the payables aging page, this person filter and the balance
    // date.
    DrillToAging("TNvxReportAPAgingDet", "APINV_VENDORID.PERSONNO#LIKE#VENDOR.PERSONNO");
}

void TNvObjGet_APCheqAmount::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_APCHEQAMOUNT"));
    SetKeyField(QStringLiteral("APCHEQUEID"));
    SetPageClassName(QStringLiteral("TShowPage_VendorPayment"));
    PurchRptColumns({{&ChequeAmount, "CHEQUEAMOUNT", PITxt::CAP_CHEQUE_AMOUNT.Text(), 120}});
}

void TNvObjDiscount_APCheq::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("DISCOUNT_APCHEQ"));
    SetKeyField(QStringLiteral("CHEQUEID"));
    PurchRptColumns({{&TotalDiscount, "TOTALDISCOUNT", PITxt::CAP_DISCOUNT_AMOUNT.Text(), 120}});
    QStringList& lines = TotalDiscount.DrillDownScript();
    lines.clear();
    // Four lines: the page, the payment's sequence number as filter, and both ends of the date
    // range, where the aging drill above passes a single date.
    lines << PurchRptPage("TNvxReportVendorPaymentListDetail") << QStringLiteral("APCHEQ.SEQUENCENO#LIKE#APCHEQ.SEQUENCENO")
          << PurchRptDateLine("PARAMDATE1", "TABLE_PARAMDATE1") << PurchRptDateLine("PARAMDATE2", "TABLE_PARAMDATE2");
    TotalDiscount.SetDrillDown(false);
}

void RegisterPurchaseReportObjects()
{
    TRegisterObject& registry = TRegisterObject::Instance();
    registry.RegisterClasses({&TNvObjGet_PurchaseAPINV::ClassInfo(), &TNvObjGet_PurchaseAPRETURN::ClassInfo(),
                              &TNvObjView_PR::ClassInfo(), &TNvObjGet_OtherREQData::ClassInfo()});
    // The common base TNvObjGet_PersonBalance is left out on purpose of the list: its two variants
    // carry the aliases that reports join under. A new query object has to be added to one of
    // these lists as well as to the class macros above.
    registry.RegisterClasses({&TNvObjGet_CustomerPersonBalance::ClassInfo(), &TNvObjGet_VendorPersonBalance::ClassInfo(),
                              &TNvObjGet_APCheqAmount::ClassInfo(), &TNvObjDiscount_APCheq::ClassInfo()});
}
