#include "reports/receivable/ReceivableListsObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/receivable/ReceivableListsText.h"
#include "rtl/Format.h"

namespace ArTxt = ReceivableListsText;

NV_IMPLEMENT_CLASS(TNvObjOwing_SI, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjOwing_SI>, {})
NV_IMPLEMENT_CLASS(TNvObjSI_Paid, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjSI_Paid>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SI_TaxAmount, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SI_TaxAmount>, {})
NV_IMPLEMENT_CLASS(TNvObjARPmtDet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjARPmtDet>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_DiscAcc_CR, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_DiscAcc_CR>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PersonBalance_RPT, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PersonBalance_RPT>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Other_Contacts, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Other_Contacts>, {})

namespace {

// Column name, caption (empty: no report column) and width (0 keeps the property's own).
struct ArListColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

void ArListColumns(std::initializer_list<ArListColumn> columns)
{
    for (const ArListColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

void ArListNoYes(TNvObjectProperty& p)
{
    NvSetCoded(p, {QStringLiteral("0"), QStringLiteral("1")}, {ArTxt::CAP_NO.Text(), ArTxt::CAP_YES.Text()});
}

} // namespace

void TNvObjOwing_SI::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("OWING_SI"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    ArListColumns({{&Owing, "OWING", ArTxt::CAP_PRIME_OWING.Text(), 90},
                   {&OwingDC, "OWINGDC", ArTxt::CAP_TAX_OWING.Text(), 90},
                   {&ARInvoiceID, "", QString()},
                   {&CustomerID, "", QString()}});
}

void TNvObjSI_Paid::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("SI_PAID"));
    SetKeyField(QStringLiteral("TRANSID"));
    ArListColumns({{&InvPmtId, "INVPMTID", QString()},
                   {&ARInvoiceId, "ARINVOICEID", QString()},
                   {&PaymentID, "PAYMENTID", QString()},
                   {&Seq, "SEQ", ArTxt::CAP_SEQ.Text()},
                   {&PaymentAmount, "PAYMENTAMOUNT", ArTxt::CAP_PAYMENT_AMOUNT.Text(), 100},
                   {&InvoicePaid, "INVOICEPAID", ArTxt::CAP_INVOICE_PAID.Text(), 100},
                   {&FiscalPaid, "FISCALPAID", ArTxt::CAP_FISCAL_PAYMENT.Text(), 100},
                   {&DiscTakenAmount, "DISCTAKENAMOUNT", ArTxt::CAP_DISCOUNT.Text(), 75},
                   {&PPH23Amount, "PPH23AMOUNT", ArTxt::CAP_PPH23_AMOUNT.Text(), 100},
                   {&PPH23Rate, "PPH23RATE", ArTxt::CAP_PPH23_RATE.Text()},
                   {&PPH23Number, "PPH23NUMBER", ArTxt::CAP_PPH23_NUMBER.Text()},
                   {&ChequeNo, "CHEQUENO", ArTxt::CAP_CHEQUE_NO.Text()},
                   {&ChequeDate, "CHEQUEDATE", ArTxt::CAP_CHQ_DATE.Text()},
                   {&FormNo, "FORMNO", ArTxt::CAP_FORM_NO.Text()},
                   {&BankAccnt, "BANKACCNT", ArTxt::CAP_BANK.Text()},
                   {&Rate, "RATE", ArTxt::CAP_RATE.Text()},
                   {&PaymentDate, "PAYMENTDATE", ArTxt::CAP_PAYMENT_DATE.Text()},
                   {&Reconciled, "RECONCILED", ArTxt::CAP_RECONCILED.Text()},
                   {&PayDesc, "PAYDESC", ArTxt::CAP_PAYMENT_DESCRIPTION.Text()},
                   {&FiscalPmt, "FISCALPMT", ArTxt::CAP_IS_FISCAL.Text()},
                   {&ChequeAmount, "CHEQUEAMOUNT", ArTxt::CAP_CHEQUE_AMOUNT.Text()},
                   {&SourceTrans, "SOURCETRANS", ArTxt::CAP_TRANS_TYPE.Text()}});
    ArListNoYes(Reconciled);
    ArListNoYes(FiscalPmt);
    // A payment opens the transaction that made it, on the page its source kind selects.
    SourceTrans.SetDrillDown(true);
    SourceTrans.DrillDownScript() = {Format(QStringLiteral("%s##SELFTABLE.SOURCETRANS"), {QStringLiteral("TRANSACTION")})};
    SourceTrans.SetVisible(false);
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &Seq, &PaymentAmount, &InvoicePaid, &FiscalPaid, &DiscTakenAmount, &ChequeNo, &ChequeDate, &FormNo, &BankAccnt, &Rate,
             &PaymentDate, &Reconciled, &PayDesc, &FiscalPmt, &ChequeAmount}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = SourceTrans.DrillDownScript();
    }
}

void TNvObjGet_SI_TaxAmount::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SI_TAXAMOUNT"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    ArListColumns({{&TaxAmount, "TAXAMOUNT", ArTxt::CAP_TAX_AMOUNT.Text(), 120},
                   {&InvAmount, "INVAMOUNT", ArTxt::CAP_INVOICE_AMOUNT.Text(), 120}});
}

void TNvObjARPmtDet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ARPMTDET"));
    SetKeyField(QStringLiteral("PAYMENTID"));
    SetPageClassName(QStringLiteral("TShowPage_CustReceipt"));
    ArListColumns({{&PaymentID, "PAYMENTID", QString()},
                   {&InvPmtId, "INVPMTID", QString()},
                   {&InvoiceID, "INVOICEID", QString()},
                   {&TypeInv, "TYPEINV", ArTxt::CAP_TYPE.Text()},
                   {&InvoiceNo, "INVOICENO", ArTxt::CAP_INVOICE_NO.Text()},
                   {&InvoiceDate, "INVOICEDATE", ArTxt::CAP_INV_DATE.Text()},
                   {&TotalPaid, "TOTALPAID", ArTxt::CAP_TOTAL_RECEIVED.Text(), 110},
                   {&PaymentAmt, "PAYMENTAMT", ArTxt::CAP_RECEIVED_AMT.Text(), 90},
                   {&DiscountTot, "DISCOUNTTOT", ArTxt::CAP_TOTAL_DISC.Text()},
                   {&Discount, "DISCOUNT", ArTxt::CAP_DISCOUNT.Text()},
                   {&DiscAcc, "DISCACC", ArTxt::CAP_DISCOUNT_ACCOUNT.Text()},
                   {&DeptID, "DEPTID", ArTxt::CAP_DEPT.Text()},
                   {&ProjectID, "PROJECTID", ArTxt::CAP_PROJECT.Text()},
                   {&InvoiceAmount, "INVOICEAMOUNT", ArTxt::CAP_INVOICE_AMOUNT.Text()},
                   {&TaxAmount, "TAXAMOUNT", ArTxt::CAP_TAX_AMOUNT.Text()},
                   {&PPH23Amount, "PPH23AMOUNT", ArTxt::CAP_PPH23_AMOUNT.Text(), 90},
                   {&PPH23Rate, "PPH23RATE", ArTxt::CAP_PPH23_RATE.Text()},
                   {&PPH23Number, "PPH23NUMBER", ArTxt::CAP_PPH23_NUMBER.Text()},
                   {&SalesmanId, "SALESMANID", ArTxt::CAP_SALESMAN.Text()}});
    TypeInv.SetVisible(false);
}

void TNvObjGet_DiscAcc_CR::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_DISCACC_CR"));
    SetKeyField(QStringLiteral("INVPAYMENT_ID"));
    ArListColumns({{&List_AccNo, "LIST_ACCNO", ArTxt::CAP_DISC_DP_ACCNT.Text(), 120},
                   {&List_AccName, "LIST_ACCNAME", ArTxt::CAP_DISC_DP_NAME.Text(), 120}});
}

void TNvObjGet_PersonBalance_RPT::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PERSONBALANCE_RPT"));
    SetKeyField(QStringLiteral("ID"));
    ArListColumns({{&Amount, "AMOUNT", ArTxt::CAP_BALANCE_PRIME.Text(), 120}, {&AmountDC, "AMOUNTDC", ArTxt::CAP_BALANCE_TAX.Text(), 120}});
}

void TNvObjGet_Other_Contacts::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHER_CONTACTS"));
    SetKeyField(QStringLiteral("ID"));
    ArListColumns({{&Contact, "CONTACTS", ArTxt::CAP_OTHER_CONTACTS.Text(), 140}});
}

void RegisterReceivableListsObjects()
{
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjOwing_SI::ClassInfo(), &TNvObjSI_Paid::ClassInfo(), &TNvObjGet_SI_TaxAmount::ClassInfo(),
         &TNvObjARPmtDet::ClassInfo(), &TNvObjGet_DiscAcc_CR::ClassInfo(), &TNvObjGet_PersonBalance_RPT::ClassInfo(),
         &TNvObjGet_Other_Contacts::ClassInfo()});
}
