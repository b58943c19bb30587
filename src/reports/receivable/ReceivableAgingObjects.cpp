#include "reports/receivable/ReceivableAgingObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/purchase/PayablesReportText.h"
#include "reports/receivable/ReceivableAgingText.h"
#include "rtl/Format.h"

namespace PayTxt = PayablesReportText;

NV_IMPLEMENT_CLASS(TNvObjAR_AgingPayDet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAR_AgingPayDet>, {})
NV_IMPLEMENT_CLASS(TNvObjAR_AgingPayment, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAR_AgingPayment>, {})

namespace {

// The column, caption and width (0 keeps the property's own) of each amount of an aging object:
// the total pair, the not-yet pair, then the five buckets and their home-currency parts, captioned
// by their column names.
void ReceivableAgingAmounts(std::initializer_list<TNvCurrencyProperty*> amounts, const char* total, const char* totalDC, int notYetWidth)
{
    static const char* const buckets[] = {"OWING1", "OWING2", "OWING3", "OWING4", "OWING5",
                                          "TAXOWING1", "TAXOWING2", "TAXOWING3", "TAXOWING4", "TAXOWING5"};
    const struct {
        const char* Column;
        QString Caption;
        int Width;
    } head[] = {{total, PayTxt::CAP_TOTAL_PRIME_CURR.Text(), 120},
                {totalDC, PayTxt::CAP_TOTAL_TAX_CURR.Text(), 120},
                {"NOTYET", PayTxt::CAP_NOT_YET.Text(), notYetWidth},
                {"TAXNOTYET", PayTxt::CAP_TAX_NOT_YET.Text(), notYetWidth}};
    int i = 0;
    for (TNvCurrencyProperty* p : amounts) {
        const QString column = QLatin1String(i < 4 ? head[i].Column : buckets[i - 4]);
        p->SetFieldName(column);
        p->SetCaption(i < 4 ? head[i].Caption : column);
        if (i < 4 && head[i].Width > 0)
            p->SetDisplayWidth(head[i].Width);
        ++i;
    }
}

} // namespace

void TNvObjAR_AgingPayDet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AR_AGINGPAYDET"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    ReceivableAgingAmounts({&Owing, &OwingDC, &NotYet, &TaxNotYet, &Owing1, &Owing2, &Owing3, &Owing4, &Owing5, &TaxOwing1, &TaxOwing2,
                            &TaxOwing3, &TaxOwing4, &TaxOwing5},
                           "OWING", "OWINGDC", 0);
    ARInvoiceID.SetFieldName(QStringLiteral("ARINVOICEID"));
    ARInvoiceID.SetCaption(QStringLiteral("ARINVOICEID"));
    AgeFrInv.SetFieldName(QStringLiteral("AGEFRINV"));
    AgeFrInv.SetCaption(PayTxt::CAP_AGE_FR_INV.Text());
    AgeFrDue.SetFieldName(QStringLiteral("AGEFRDUE"));
    AgeFrDue.SetCaption(PayTxt::CAP_AGE_FR_DUE.Text());
}

void TNvObjAR_AgingPayment::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AR_AGINGPAYMENT"));
    SetKeyField(QStringLiteral("CUSTOMERID"));
    const std::initializer_list<TNvCurrencyProperty*> amounts{&OwingP,    &OwingDCP,  &NotYet,    &TaxNotYet, &Owing1,
                                                              &Owing2,    &Owing3,    &Owing4,    &Owing5,    &TaxOwing1,
                                                              &TaxOwing2, &TaxOwing3, &TaxOwing4, &TaxOwing5};
    ReceivableAgingAmounts(amounts, "OWINGP", "OWINGDCP", 120);
    CustomerID.SetFieldName(QStringLiteral("CUSTOMERID"));
    CustomerID.SetCaption(ReceivableAgingText::CAP_CUSTOMER.Text());
    // Every amount opens the aging detail of the row's customer at the same date: the customer by
    // its number as it stands ("%" and "_" in a number are no wildcards there).
    const QStringList lines{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportARAgingDet")}),
                            QStringLiteral("ARINV_CUSTOMERID.PERSONNO#=#AR_AGINGPAYMENT_CUSTOMERID.PERSONNO"),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")})};
    for (TNvCurrencyProperty* p : amounts) {
        p->SetDrillDown(false);
        p->DrillDownScript() = lines;
    }
}

void RegisterReceivableAgingObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjAR_AgingPayDet::ClassInfo(), &TNvObjAR_AgingPayment::ClassInfo()});
}
