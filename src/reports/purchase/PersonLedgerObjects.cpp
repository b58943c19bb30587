/*
 * Sets up three query objects, one listing ledger movements and two giving amounts by kind, and
 * registers their classes. Each DefineFields runs the base version, names the procedure and key,
 * then hands a table of property, column and caption to one or both of two helpers that write it
 * onto the properties. Movement cells open their own document, whereas the amount columns carry
 * script lines for a subsidiary ledger report. The tables hold pointers to members of the object
 * being defined and are used up within the call.
 */
#include "reports/purchase/PersonLedgerObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/purchase/PayablesReportText.h"
#include "reports/purchase/PersonLedgerText.h"
#include "rtl/Format.h"

namespace PayTxt = PayablesReportText;
namespace LedTxt = PersonLedgerText;

NV_IMPLEMENT_CLASS(TNvObjView_ARAPGLHist, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ARAPGLHist>, {})
NV_IMPLEMENT_CLASS(TNvObjView_AR_Subs, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_AR_Subs>, {})
NV_IMPLEMENT_CLASS(TNvObjView_PersonSubs, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_PersonSubs>, {})

namespace {

// Column, caption (empty: no report column) and width (0 keeps the property's own).
struct LedgerColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // KindAmounts does not read this and sets 100 throughout.
    int Width = 0;
};

void LedgerColumns(std::initializer_list<LedgerColumn> columns)
{
    for (const LedgerColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        // An empty caption is written as well, so it replaces whatever caption the property had,
        // while a width of 0 leaves the width alone.
        c.Prop->SetCaption(c.Caption);
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// The twelve amounts of a summary by kind, width 100, each opening the subsidiary ledger detail
// of the report named for the row's person (the filter line given) over the same dates.
void KindAmounts(std::initializer_list<LedgerColumn> columns, const char* detailReport, const char* personFilter)
{
    // For a customer the four lines become PAGENAME##TNvxReportARSubsidiaryDet,
    // CUSTOMER.PERSONNO#=#CUSTOMER.PERSONNO, PARAMDATE1#=#'TABLE_PARAMDATE1' and
    // PARAMDATE2#=#'TABLE_PARAMDATE2'. The first uses ## as its separator, the others #=#. The
    // filter line arrives ready made from the caller, and the date values are names, not dates.
    const QStringList lines{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(detailReport)}),
                            QLatin1String(personFilter),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
    for (const LedgerColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(100);
        c.Prop->SetDrillDown(false);
        c.Prop->DrillDownScript() = lines;
    }
}

} // namespace

void TNvObjView_ARAPGLHist::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_ARAPGLHIST"));
    SetKeyField(QStringLiteral("INVOICEID"));
    LedgerColumns({{&GLHistID, "GLHISTID", QString()},
                   {&TransDate, "TRANSDATE", PayTxt::CAP_DATE.Text()},
                   {&GLAccount, "GLACCOUNT", PayTxt::CAP_ACCOUNT.Text()},
                   {&PrimeAmount, "PRIMEAMOUNT", LedTxt::CAP_PRIME_AMOUNT.Text(), 100},
                   {&TaxAmount, "TAXAMOUNT", LedTxt::CAP_TAX_AMOUNT.Text(), 100},
                   {&Source, "SOURCE", QString()},
                   {&TransType, "TRANSTYPE", QString()},
                   {&InvoiceID, "INVOICEID", QString()},
                   {&SrcData, "SRCDATA", LedTxt::CAP_SOURCE.Text(), 100},
                   {&SourceNo, "SOURCENO", PayTxt::CAP_SOURCE_NO.Text()},
                   {&Description, "DESCRIPTION", PayTxt::CAP_DESCRIPTION.Text(), 160},
                   {&BDebit, "BDEBIT", QString()},
                   {&BCredit, "BCREDIT", QString()},
                   {&PDebit, "PDEBIT", QString()},
                   {&PCredit, "PCREDIT", QString()},
                   {&InvoiceNo, "INVOICENO", PayTxt::CAP_INVOICE_NO.Text()},
                   {&BaseCurr, "BASECURR", QString()}});
    // Codes and texts are matched by position, thirteen of each: AP CHQ is fifth and so shows the
    // purchase payment text. A code added to one list needs its text at the same place in the
    // other, or the kinds after it would show wrong names. The history report compares the raw
    // code, such as GL JV, not the text.
    NvSetCoded(SrcData,
               {QStringLiteral("AP INV"), QStringLiteral("CH PUR"), QStringLiteral("AP RCV"), QStringLiteral("AP ORD"), QStringLiteral("AP CHQ"),
                QStringLiteral("AP RTR"), QStringLiteral("GL JV"), QStringLiteral("AR INV"), QStringLiteral("CH SLS"), QStringLiteral("AR DLV"),
                QStringLiteral("AR ORD"), QStringLiteral("AR PMT"), QStringLiteral("AR RTR")},
               {LedTxt::KIND_PURCHASE_INVOICE.Text(), LedTxt::KIND_CASH_PURCHASE.Text(), LedTxt::KIND_RECEIVE_ITEMS.Text(),
                LedTxt::KIND_PURCHASE_ORDER.Text(), LedTxt::KIND_PURCHASE_PAYMENT.Text(), LedTxt::KIND_PURCHASE_RETURN.Text(),
                LedTxt::KIND_JOURNAL_VOUCHER.Text(), LedTxt::KIND_SALES_INVOICE.Text(), LedTxt::KIND_CASH_SALES.Text(),
                LedTxt::KIND_DELIVERY_ORDER.Text(), LedTxt::KIND_SALES_ORDER.Text(), LedTxt::KIND_SALES_RECEIPT.Text(),
                LedTxt::KIND_SALES_RETURN.Text()});
    // A shown cell opens the movement's document, on the page of its kind.
    const QStringList drill{Format(QStringLiteral("%s##SELFTABLE.SRCDATA"), {QStringLiteral("TRANSACTION")})};
    // These eight are exactly the fields given a caption above; a field that gets a caption later
    // has to be added here too, or its cell would miss this link.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&TransDate, &GLAccount, &PrimeAmount, &TaxAmount, &SrcData,
                                                                          &SourceNo, &Description, &InvoiceNo}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

void TNvObjView_AR_Subs::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_AR_SUBS"));
    SetKeyField(QStringLiteral("PERSONID"));
    // Each amount is followed by its counterpart, whose column name ends in TAX; the summary
    // report relies on that ending when it builds the tax column's name from the amount's name.
    KindAmounts({{&SI, "SI", LedTxt::KIND_SALES_INVOICE.Text()},
                 {&SITax, "SITAX", LedTxt::CAP_TAX_SALES_INV.Text()},
                 {&DLO, "DLO", LedTxt::KIND_DELIVERY_ORDER.Text()},
                 {&DLOTax, "DLOTAX", Format(QStringLiteral("%s %s"), {PayTxt::CAP_TAX.Text(), LedTxt::KIND_DELIVERY_ORDER.Text()})},
                 {&PMT, "PMT", LedTxt::KIND_SALES_RECEIPT.Text()},
                 {&PMTTax, "PMTTAX", LedTxt::CAP_FISCAL_PAYMENT.Text()},
                 {&SR, "SR", LedTxt::KIND_SALES_RETURN.Text()},
                 {&SRTax, "SRTAX", LedTxt::CAP_TAX_SALES_RET.Text()},
                 {&DP, "DP", LedTxt::CAP_DOWN_PAYMENT.Text()},
                 {&DPTax, "DPTAX", LedTxt::CAP_TAX_DOWN_PAYMENT.Text()},
                 {&JVAmt, "JVAMT", LedTxt::KIND_JOURNAL_VOUCHER.Text()},
                 {&JVAmtTax, "JVAMTTAX", LedTxt::CAP_TAX_JV.Text()}},
                "TNvxReportARSubsidiaryDet", "CUSTOMER.PERSONNO#=#CUSTOMER.PERSONNO");
    // The number of movements of the period (no report column).
    LedgerColumns({{&Movements, "MOVEMENTS", QString()}});
    PersonID.SetFieldName(QString());
}

void TNvObjView_PersonSubs::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_PERSONSUBS"));
    SetKeyField(QStringLiteral("PERSONID"));
    // The summary definition reads PMT, DP and JVAMT under the same names for both sides, so these
    // must stay equal to the customer object's. The invoice and return columns, PI and PR here, SI
    // and SR there, are named by the side.
    KindAmounts({{&PI, "PI", LedTxt::CAP_PURCH_INVOICE.Text()},
                 {&PITax, "PITAX", LedTxt::CAP_TAX_PURCH_INV.Text()},
                 {&RI, "RI", LedTxt::CAP_RECV_ITEM.Text()},
                 {&RITax, "RITAX", LedTxt::CAP_TAX_RECV_ITEM.Text()},
                 {&Pmt, "PMT", LedTxt::CAP_VEND_PAYMENT.Text()},
                 {&PmtTax, "PMTTAX", LedTxt::CAP_FISCAL_PAYMENT.Text()},
                 {&PR, "PR", LedTxt::CAP_PURCH_RETURN.Text()},
                 {&PRTax, "PRTAX", LedTxt::CAP_TAX_PURCH_RET.Text()},
                 {&DP, "DP", LedTxt::CAP_DOWN_PAYMENT.Text()},
                 {&DPTax, "DPTAX", LedTxt::CAP_TAX_DOWN_PAYMENT.Text()},
                 {&JVAmt, "JVAMT", LedTxt::KIND_JOURNAL_VOUCHER.Text()},
                 {&JVAmtTax, "JVAMTTAX", LedTxt::CAP_TAX_JV.Text()}},
                "TNvxReportAPSubsidiaryDet", "VENDOR.PERSONNO#=#VENDOR.PERSONNO");
    // Bound by the other helper because it is a count, not an amount: it gets no caption, no fixed
    // width and no link to the detail report.
    LedgerColumns({{&Movements, "MOVEMENTS", QString()}});
}

void RegisterPersonLedgerObjects()
{
    // The class information registered here comes from the NV_IMPLEMENT_CLASS lines above; a new
    // query object needs both, its line there and its entry here.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjView_ARAPGLHist::ClassInfo(), &TNvObjView_AR_Subs::ClassInfo(), &TNvObjView_PersonSubs::ClassInfo()});
}
