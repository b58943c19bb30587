/*
 * Describes the result columns of the stored procedures behind the payables reports. Each
 * DefineFields runs the base definition, names the procedure, its key field and, where a row can
 * be opened, a page class, and then binds properties to columns through the PayRpt helpers. Some
 * also attach drill-down scripts, which are lists of text lines kept on the property.
 * RegisterPayablesReportObjects finally puts the classes into the object registry.
 */
#include "reports/purchase/PayablesReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/purchase/PayablesReportText.h"
#include "reports/purchase/PurchaseReportText.h"
#include "rtl/Format.h"

namespace PayTxt = PayablesReportText;

// Each class declared with NV_OBJECT_CLASS gets its class info here, with TNvCustomObjSPROC as
// parent and a factory that creates it. The same class info is what the registration at the end of
// the file passes on, so a new class needs an entry in both places.
NV_IMPLEMENT_CLASS(TNvObjOwing_PI, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjOwing_PI>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_APCheqDet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_APCheqDet>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_DiscAcc_VP, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_DiscAcc_VP>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPayDet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAP_AgingPayDet>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPayment, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAP_AgingPayment>, {})
NV_IMPLEMENT_CLASS(TNvObjPerson_PrimeAndBase, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjPerson_PrimeAndBase>, {})
NV_IMPLEMENT_CLASS(TNvObjPerson_StatementSum, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjPerson_StatementSum>, {})

namespace {

// Column name, caption (empty: no report column) and width (0 keeps the property's own).
struct PayRptColumn {
    // Points at a member of the object being defined; it is used only while PayRptColumns runs and
    // is not owned.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // Applies when an entry leaves the width out, so {&TypeInv, "TYPEINV", caption} gets 80.
    int Width = 80;
};

// Field name and caption are set for each entry, even when the caption is empty; only the width is
// conditional.
void PayRptColumns(std::initializer_list<PayRptColumn> columns)
{
    for (const PayRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        // An entry such as {&APInvoiceID, "APINVOICEID", QString(), 0} skips this and keeps the
        // width the property already had.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// "Text n" captions of the five buckets.
void PayRptBuckets(std::initializer_list<TNvObjectProperty*> props, const char* prefix, const QString& text)
{
    // The number comes from the position in the list, starting at 1, so the properties must be
    // passed in bucket order. With prefix "OWING" the third one is bound to "OWING3"; a swapped
    // pair would show each other's amounts.
    int n = 0;
    for (TNvObjectProperty* p : props) {
        ++n;
        p->SetDisplayWidth(80);
        p->SetFieldName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n));
        // The field name has to be set before this line, because an empty text falls back to it.
        // The bucket thus still gets a caption and does not count as a field without a report
        // column. With a text T the third caption is "T 3", without one it is "OWING3".
        p->SetCaption(text.isEmpty() ? p->FieldName() : Format(QStringLiteral("%s %d"), {text, n}));
    }
}

// Joins two texts as "A (B)", which tells apart columns that share a first part, such as the
// opening balance in base and in prime.
QString PayRptPair(const TResString& a, const TResString& b)
{
    return Format(QStringLiteral("%s (%s)"), {a.Text(), b.Text()});
}

} // namespace

void TNvObjOwing_PI::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("OWING_PI"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    // The invoice id is bound without a caption: rows carry it, but it makes no report column.
    PayRptColumns({{&APInvoiceID, "APINVOICEID", QString(), 0},
                   {&Owing, "OWING", PayTxt::CAP_PRIME_OWING.Text(), 90},
                   {&OwingDC, "OWINGDC", PayTxt::CAP_TAX_OWING.Text(), 90}});
}

void TNvObjGet_APCheqDet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_APCHEQDET"));
    // The key is the payment, not the invoice listed on the row, which is why the page class below
    // is the vendor payment page.
    SetKeyField(QStringLiteral("CHEQUEID"));
    SetPageClassName(QStringLiteral("TShowPage_VendorPayment"));
    PayRptColumns({{&TypeInv, "TYPEINV", PayTxt::CAP_INVOICE.Text()},
                   {&InvoiceNo, "INVOICENO", PayTxt::CAP_INVOICE_NO.Text()},
                   {&InvoiceDate, "INVOICEDATE", PayTxt::CAP_INVOICE_DATE.Text()},
                   {&TotalPaid, "TOTALPAID", PayTxt::CAP_TOTAL_PAID.Text(), 120},
                   {&PaymentAmt, "PAYMENTAMT", PayTxt::CAP_PAYMENT_AMOUNT.Text(), 120},
                   {&Discount, "DISCOUNT", PayTxt::CAP_DISCOUNT.Text(), 120},
                   {&DiscountTot, "DISCOUNTTOT", PayTxt::CAP_TOTAL_DISC.Text(), 120},
                   {&DiscAcc, "DISCACC", PayTxt::CAP_DISC_ACCOUNT.Text()},
                   {&DeptID, "DEPTID", PayTxt::CAP_DEPARTMENT.Text()},
                   {&ProjectID, "PROJECTID", PayTxt::CAP_PROJECT.Text()},
                   {&PPH23Amount, "PPH23AMOUNT", PayTxt::CAP_PPH23_AMOUNT.Text(), 90},
                   {&PPH23Rate, "PPH23RATE", PayTxt::CAP_PPH23_RATE.Text()},
                   {&PPH23Number, "PPH23NUMBER", PayTxt::CAP_PPH23_NUMBER.Text()}});
}

void TNvObjGet_DiscAcc_VP::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_DISCACC_VP"));
    SetKeyField(QStringLiteral("INVCHEQ_ID"));
    SetPageClassName(QStringLiteral("TShowPage_VendorPayment"));
    PayRptColumns({{&List_AccNo, "LIST_ACCNO", PayTxt::CAP_DISC_DP_ACCOUNT.Text(), 120},
                   {&List_AccName, "LIST_ACCNAME", PayTxt::CAP_DISC_DP_NAME.Text()}});
}

void TNvObjAP_AgingPayDet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AP_AGINGPAYDET"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    PayRptColumns({{&Owing, "OWING", PayTxt::CAP_TOTAL_PRIME_CURR.Text(), 120},
                   {&OwingDC, "OWINGDC", PayTxt::CAP_TOTAL_TAX_CURR.Text(), 120},
                   {&NotYet, "NOTYET", PayTxt::CAP_NOT_YET.Text()},
                   {&TaxNotYet, "TAXNOTYET", PayTxt::CAP_TAX_NOT_YET.Text()}});
    // Both bucket sets get a caption text here, so they read as that text followed by 1 to 5,
    // unlike the per-vendor object below.
    PayRptBuckets({&Owing1, &Owing2, &Owing3, &Owing4, &Owing5}, "OWING", PayTxt::CAP_OWING_PRIME.Text());
    PayRptBuckets({&TaxOwing1, &TaxOwing2, &TaxOwing3, &TaxOwing4, &TaxOwing5}, "TAXOWING", PayTxt::CAP_OWING_BASE_TAX.Text());
    PayRptColumns({{&APInvoiceID, "APINVOICEID", QString(), 0},
                   {&AgeFrInv, "AGEFRINV", PayTxt::CAP_AGE_FR_INV.Text()},
                   {&AgeFrDue, "AGEFRDUE", PayTxt::CAP_AGE_FR_DUE.Text()}});
}

void TNvObjAP_AgingPayment::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AP_AGINGPAYMENT"));
    SetKeyField(QStringLiteral("VENDORID"));
    PayRptColumns({{&OwingP, "OWINGP", PayTxt::CAP_TOTAL_PRIME_CURR.Text(), 120},
                   {&OwingDCP, "OWINGDCP", PayTxt::CAP_TOTAL_TAX_CURR.Text(), 120},
                   {&NotYet, "NOTYET", PayTxt::CAP_NOT_YET.Text(), 120},
                   {&TaxNotYet, "TAXNOTYET", PayTxt::CAP_TAX_NOT_YET.Text(), 120}});
    // The empty text makes the captions equal the field names, "OWING1" to "OWING5" and
    // "TAXOWING1" to "TAXOWING5".
    PayRptBuckets({&Owing1, &Owing2, &Owing3, &Owing4, &Owing5}, "OWING", QString());
    PayRptBuckets({&TaxOwing1, &TaxOwing2, &TaxOwing3, &TaxOwing4, &TaxOwing5}, "TAXOWING", QString());
    PayRptColumns({{&VendorID, "VENDORID", PayTxt::CAP_VENDOR.Text()}});
    // Every amount opens the aging detail of the row's vendor at the same date: the vendor by its
    // number as it stands ("%" and "_" in a number are no wildcards there).
    QStringList& lines = OwingP.DrillDownScript();
    // This is a reference to the script stored on OwingP, so the lines added below go straight
    // into that property. Clearing first drops whatever the script held before.
    lines.clear();
    // Gives "PAGENAME##TNvxReportAPAgingDet". The report is named by text, so renaming that class
    // without changing this line would not be caught by the compiler.
    lines << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportAPAgingDet")})
          << QStringLiteral("APINV_VENDORID.PERSONNO#=#AP_AGINGPAYMENT_VENDORID.PERSONNO")
          << Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")});
    OwingP.SetDrillDown(false);
    // OwingP is left out because its own script is the source of the copy. The script must be
    // complete before this loop starts.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &OwingDCP, &NotYet, &TaxNotYet, &Owing1, &Owing2, &Owing3, &Owing4, &Owing5, &TaxOwing1, &TaxOwing2, &TaxOwing3,
             &TaxOwing4, &TaxOwing5}) {
        p->SetDrillDown(false);
        // Copies the list by value, so a later change to one property's script does not reach the
        // others.
        p->DrillDownScript() = lines;
    }
}

void TNvObjPerson_PrimeAndBase::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PERSON_PRIMEANDBASE"));
    SetKeyField(QStringLiteral("ID"));
    // The names ending in DC take the prime caption and those without it the base caption, for the
    // opening and the ending balance alike.
    PayRptColumns({{&BaseCurr, "BASECURR", PayTxt::CAP_TYPE.Text(), 120},
                   {&BBAmount, "BBAMOUNT", PayRptPair(PayTxt::CAP_OPENING_BALANCE, PayTxt::CAP_BASE), 120},
                   {&BBAmountDC, "BBAMOUNTDC", PayRptPair(PayTxt::CAP_OPENING_BALANCE, PayTxt::CAP_PRIME), 120},
                   {&EBAmount, "EBAMOUNT", PayRptPair(PayTxt::CAP_ENDING_BALANCE, PayTxt::CAP_BASE), 120},
                   {&EBAmountDC, "EBAMOUNTDC", PayRptPair(PayTxt::CAP_ENDING_BALANCE, PayTxt::CAP_PRIME), 120}});
    // Codes and texts are matched by position: 0 shows the tax balance text and 1 the prime
    // balance text. Both lists must keep the same length and order.
    NvSetCoded(BaseCurr, {QStringLiteral("0"), QStringLiteral("1")},
               {PurchaseReportText::CAP_BALANCE_TAX.Text(), PurchaseReportText::CAP_BALANCE_PRIME.Text()});
    // The amounts keep their field names, captions and widths but start out hidden.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&BBAmount, &BBAmountDC, &EBAmount, &EBAmountDC})
        p->SetVisible(false);
}

void TNvObjPerson_StatementSum::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PERSON_STATEMENTSUM"));
    SetKeyField(QStringLiteral("INVOICEID"));
    // The four base and sum amounts have no caption and width 0, so they are bound to their
    // columns without becoming report columns.
    PayRptColumns({{&SourceNo, "SOURCENO", PayTxt::CAP_SOURCE_NO.Text()},
                   {&Description, "DESCRIPTION", PayTxt::CAP_DESCRIPTION.Text(), 150},
                   {&GLACCOUNT, "GLACCOUNT", PayTxt::CAP_ACCOUNT.Text()},
                   {&TransDate, "TRANSDATE", PayTxt::CAP_DATE.Text()},
                   {&DPrimeAmount, "DPRIMEAMOUNT", PayTxt::CAP_INCREASE.Text(), 90},
                   {&CPrimeAmount, "CPRIMEAMOUNT", PayTxt::CAP_DECREASE.Text(), 90},
                   {&DBaseAmount, "DBASEAMOUNT", QString(), 0},
                   {&CBaseAmount, "CBASEAMOUNT", QString(), 0},
                   {&DAmountSum, "DAMOUNTSUM", QString(), 0},
                   {&CAmountSum, "CAMOUNTSUM", QString(), 0},
                   {&InvoiceNo, "INVOICENO", PayTxt::CAP_INVOICE_NO.Text()},
                   {&SourceTrans, "SOURCETRANS", PayTxt::CAP_TRANS_TYPE.Text()}});
    // A line opens its document, on the page its source kind selects.
    SourceTrans.SetDrillDown(true);
    // Gives "TRANSACTION##SELFTABLE.SOURCETRANS", which names the SOURCETRANS column instead of a
    // fixed page. The assignment replaces any earlier script.
    SourceTrans.DrillDownScript() = {Format(QStringLiteral("%s##SELFTABLE.SOURCETRANS"), {QStringLiteral("TRANSACTION")})};
    // The list type is spelled out because Description and the amounts are of different property
    // classes, from which the compiler could not deduce a common pointer type. SourceTrans must
    // have its script by now, since the loop copies it.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&Description, &DPrimeAmount, &CPrimeAmount}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = SourceTrans.DrillDownScript();
    }
}

void RegisterPayablesReportObjects()
{
    // Covers the same classes as the NV_IMPLEMENT_CLASS lines above.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjOwing_PI::ClassInfo(), &TNvObjGet_APCheqDet::ClassInfo(), &TNvObjGet_DiscAcc_VP::ClassInfo(),
         &TNvObjAP_AgingPayDet::ClassInfo(), &TNvObjAP_AgingPayment::ClassInfo(), &TNvObjPerson_PrimeAndBase::ClassInfo(),
         &TNvObjPerson_StatementSum::ClassInfo()});
}
