#include "model/objects/NvObjSettlement.h"
#include "model/objects/NvObjDefine.h"
#include "model/objects/NvObjSales.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvCustomObjInvoiceDiscount, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvCustomObjInvoiceDiscount>,
                   { info.SetDetailXMLName(QStringLiteral("DiscountLine")); })
NV_IMPLEMENT_CLASS(TNvObjInvoiceDiscount, &TNvCustomObjInvoiceDiscount::ClassInfo(), &NvFactory<TNvObjInvoiceDiscount>, {})
NV_IMPLEMENT_CLASS(TNvObjChequeDiscount, &TNvCustomObjInvoiceDiscount::ClassInfo(), &NvFactory<TNvObjChequeDiscount>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjInvoiceReceipt, &TNvObjectAssociativeTable::ClassInfo(), &NvFactory<TNvCustomObjInvoiceReceipt>,
                   { info.SetDetailXMLName(QStringLiteral("InvoiceLine")); })
NV_IMPLEMENT_CLASS(TNvObjInvoiceReceipt, &TNvCustomObjInvoiceReceipt::ClassInfo(), &NvFactory<TNvObjInvoiceReceipt>, {})
NV_IMPLEMENT_CLASS(TNvObjInvoiceCheque, &TNvCustomObjInvoiceReceipt::ClassInfo(), &NvFactory<TNvObjInvoiceCheque>, {})
NV_IMPLEMENT_CLASS(TNvObjCustomerReceipt, &TNvCustomObjPaymentReceipt::ClassInfo(), &NvFactory<TNvObjCustomerReceipt>, {
    info.SetXMLName(QStringLiteral("CUSTOMERRECEIPT")).SetModuleCode(QStringLiteral("AR")).SetDocumentCode(QStringLiteral("PMT")).SetTransactionType(70);
})
NV_IMPLEMENT_CLASS(TNvObjVendorPayment, &TNvCustomObjPaymentReceipt::ClassInfo(), &NvFactory<TNvObjVendorPayment>, {
    info.SetXMLName(QStringLiteral("VENDORPAYMENT")).SetModuleCode(QStringLiteral("AP")).SetDocumentCode(QStringLiteral("CHQ")).SetTransactionType(85);
})
NV_IMPLEMENT_CLASS(TNvObjSimpleVendorPayment, &TNvObjVendorPayment::ClassInfo(), &NvFactory<TNvObjSimpleVendorPayment>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjInvoiceReturn, &TNvObjMasterDetailPerson::ClassInfo(), &NvFactory<TNvCustomObjInvoiceReturn>, {})
NV_IMPLEMENT_CLASS(TNvObjSalesReturnDet, &TNvObjSNInvoiceDet::ClassInfo(), &NvFactory<TNvObjSalesReturnDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjSalesReturn, &TNvCustomObjInvoiceReturn::ClassInfo(), &NvFactory<TNvObjSalesReturn>, {
    info.SetXMLName(QStringLiteral("SALESRETURN")).SetModuleCode(QStringLiteral("AR")).SetDocumentCode(QStringLiteral("RTR")).SetTransactionType(75);
})
NV_IMPLEMENT_CLASS(TNvObjPurchaseReturnDet, &TNvObjSNInvoiceDet::ClassInfo(), &NvFactory<TNvObjPurchaseReturnDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseReturn, &TNvCustomObjInvoiceReturn::ClassInfo(), &NvFactory<TNvObjPurchaseReturn>, {
    info.SetXMLName(QStringLiteral("PURCHASERETURN")).SetModuleCode(QStringLiteral("AP")).SetDocumentCode(QStringLiteral("RTR")).SetTransactionType(90);
})
NV_IMPLEMENT_CLASS(TNvObjSerialNumbers, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjSerialNumbers>,
                   { info.SetXMLName(QStringLiteral("TNvObjSerialNumbers")); })

namespace {
const QStringList& NvFalseTrueCodes()
{
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("1")};
    return codes;
}
const QStringList& NvFalseTrueCaptions()
{
    static const QStringList captions{QStringLiteral("False"), QStringLiteral("True")};
    return captions;
}
} // namespace

// ------------------------------------------------------------------ discount lines

void TNvCustomObjInvoiceDiscount::DefineDiscountLine(const char* table, const char* key, const char* accountColumn)
{
    SetTableName(QLatin1String(table));
    SetKeyField(QLatin1String(key));
    NvDefineColumns({{&Seq, "SEQ", "SEQ"},
                     {&Discount, "DISCOUNT", "DISCOUNT"},
                     {&DepartmentID, "DEPTID", "Department"},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&DiscAccountID, accountColumn, accountColumn}});
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvCustomObjInvoiceDiscount::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    if (GetTableName().isEmpty())
        return;
    NvDefineTags({{&Seq, "KeyID"},
                  {&Discount, "DISCOUNT"},
                  {&DepartmentID, "DEPTID"},
                  {&ProjectID, "PROJECTID"},
                  {&DiscAccountID, "DISCACCOUNT"}});
}

void TNvObjInvoiceDiscount::DefineFields()
{
    TNvCustomObjInvoiceDiscount::DefineFields();
    DefineDiscountLine("ARINVPMT_DISC", "INVPMTID", "DISCACCOUNTID");
    NvNoBranchColumn(*this);
}

void TNvObjChequeDiscount::DefineFields()
{
    TNvCustomObjInvoiceDiscount::DefineFields();
    DefineDiscountLine("APINVCHQ_DISC", "INVCHQID", "DISCACCOUNT");
}

// ------------------------------------------------------------------ invoice lines

TNvCustomObjInvoiceReceipt::TNvCustomObjInvoiceReceipt() { SetPrimaryKeyProcedure(NvNew<TNvSproc_GETINVPMTID>()); }

void TNvCustomObjInvoiceReceipt::DefineFields()
{
    TNvObjectAssociativeTable::DefineFields();
    NvDefineColumns({{&TaxPPH23ID, "TAXPPH23", "PPh Ps.23"},
                     {&TaxPPH23Amount, "PPH23AMOUNT", "PPh.23 Amount", 100},
                     {&TaxPPH23Rate, "PPH23RATE", "PPh.23 Rate"},
                     {&TaxPPH23FiscalRate, "PPH23FISCALRATE", "Fiscal Rate"},
                     {&TaxPPH23Number, "PPH23NUMBER", "PPh.23 Number", 100}});
}

void TNvCustomObjInvoiceReceipt::DefineInvoiceLine(const char* table, const char* key, const char* primary,
                                                   const char* seqCaption, const char* discountColumn,
                                                   const char* discountAccountColumn, const TNvClassInfo& discountClass)
{
    SetTableName(QLatin1String(table));
    SetKeyField(QLatin1String(key));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", seqCaption},
                     {&PrimaryID, primary, nullptr},
                     {&PaymentAmount, "PAYMENTAMOUNT", "Payment Amount", 120},
                     {&DiscTakenAmount, discountColumn, "Discount"},
                     {&DiscAccountID, discountAccountColumn, "Discount Account"}});
    SetSecondKeyFieldName(Seq.FieldName());
    DiscDetails.ObjectList.SetItemClass(&discountClass);
    DiscDetails.ObjectList.SetOwner(this);
}

void TNvCustomObjInvoiceReceipt::DefineXML()
{
    TNvObjectAssociativeTable::DefineXML();
    NvDefineTags({{&TaxPPH23ID, "TAXPPH23"},
                  {&TaxPPH23Amount, "PPH23AMOUNT"},
                  {&TaxPPH23Rate, "PPH23RATE"},
                  {&TaxPPH23FiscalRate, "PPH23FISCALRATE"},
                  {&TaxPPH23Number, "PPH23NUMBER"}});
    if (GetTableName().isEmpty())
        return;
    NvDefineTags({{&Seq, "KeyID"}, {&PaymentAmount, "PAYMENTAMOUNT"}});
    DiscTakenAmount.GetXMLProperty().SetTagName(DiscTakenAmount.FieldName());
}

void TNvObjInvoiceReceipt::DefineFields()
{
    TNvCustomObjInvoiceReceipt::DefineFields();
    DefineInvoiceLine("ARINVPMT", "PAYMENTID", "INVPMTID", "SEQ", "DISCTAKENAMOUNT", "DISCACCOUNTID",
                      TNvObjInvoiceDiscount::ClassInfo());
    NvDefineColumns({{&InvoiceID, "ARINVOICEID", "ARINVOICEID"}});
}

void TNvObjInvoiceReceipt::DefineXML()
{
    TNvCustomObjInvoiceReceipt::DefineXML();
    NvDefineTags({{&InvoiceID, "ARINVOICEID"}});
}

void TNvObjInvoiceCheque::DefineFields()
{
    TNvCustomObjInvoiceReceipt::DefineFields();
    DefineInvoiceLine("APINVCHQ", "CHEQUEID", "INVCHQID", "Seq", "DISCOUNT", "DISCACCOUNT", TNvObjChequeDiscount::ClassInfo());
    NvDefineColumns({{&InvoiceID, "APINVOICEID", ""}, {&InvoiceIdBySeq, "APINVOICEID", ""}});
}

void TNvObjInvoiceCheque::DefineXML()
{
    TNvCustomObjInvoiceReceipt::DefineXML();
    // The paid invoice by its invoice number and by its form number.
    NvDefineTags({{&InvoiceID, "APINVOICEID"}, {&InvoiceIdBySeq, "APINVOICESEQUENCE"}});
}

// ------------------------------------------------------------------ receipts and payments

TNvObjCustomerReceipt::TNvObjCustomerReceipt() { SetKeyProcedure(NvNew<TNvSproc_GETARPMTID>()); }

void TNvObjCustomerReceipt::DefineFields()
{
    TNvCustomObjPaymentReceipt::DefineFields();
    SetTableName(QStringLiteral("ARPMT"));
    SetKeyField(QStringLiteral("PAYMENTID"));
    SetPageClassName(QStringLiteral("TShowPage_CustReceipt"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&BillToID, "BILLTOID", "Customer"},
                     {&OverPay, "OVERPAY", "Overpay"},
                     {&AROverpay, "AROVERPAY", "AR Overpay"},
                     {&OverPayUsed, "OVERPAYUSED", "Overpay Used"},
                     {&ApplyFromCredit, "APPLYFROMCREDIT", "Apply from Credit"},
                     {&CurrencyName, "", ""},
                     {&ReturnCredit, "RETURNCREDIT", "Return Credit"},
                     {&InvoiceNo, "SEQUENCENO", "Form No."},
                     {&InvoiceDate, "PAYMENTDATE", "Recv Date"},
                     {&ChequeNo, "CHEQUENO", "Cheque No"},
                     {&BankAccountID, "BANKACCOUNT", "Bank"},
                     {&ChequeDate, "CHEQUEDATE", "Cheque Date"},
                     {&ChequeAmount, "CHEQUEAMOUNT", "Cheque Amount", 95},
                     {&DiscountAmount, "DISCOUNTAMOUNT", "Discount Amount"},
                     {&Posted, "POSTED", "Posted"},
                     {&Rate, "RATE", "Rate", 40},
                     {&Description, "DESCRIPTION", "Description"},
                     {&FiscalPmt, "FISCALPMT", "Fiscal Payment"},
                     {&ReconcileID, "RECONCILEID", "Reconcile"},
                     {&DeptID, "DEPTID", "Dept."},
                     {&ProjectID, "PROJECTID", "Project "}});
    NvSetCoded(ApplyFromCredit, NvFalseTrueCodes(), NvFalseTrueCaptions());
    NvSetCoded(ReturnCredit, NvFalseTrueCodes(), NvFalseTrueCaptions());
    NvSetCoded(Posted, NvFalseTrueCodes(), NvFalseTrueCaptions());
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjInvoiceReceipt::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjCustomerReceipt::DefineXML()
{
    TNvCustomObjPaymentReceipt::DefineXML();
    NvDefineTags({{&TransactionID, "TRANSACTIONID"},
                  {&ImportedTransactionID, "IMPORTEDTRANSACTIONID"},
                  {&BillToID, "BILLTOID"},
                  {&AROverpay, "AROVERPAY"},
                  {&OverPayUsed, "OVERPAYUSED"},
                  {&ApplyFromCredit, "APPLYFROMCREDIT"},
                  {&CurrencyName, "CURRENCYNAME"},
                  {&ReturnCredit, "RETURNCREDIT"},
                  {&InvoiceNo, "SEQUENCENO", true},
                  {&InvoiceDate, "PAYMENTDATE"},
                  {&OldInvoiceNo, "OLD_SEQUENCENO"},
                  {&ChequeNo, "CHEQUENO"},
                  {&BankAccountID, "BANKACCOUNT"},
                  {&ChequeDate, "CHEQUEDATE"},
                  {&ChequeAmount, "CHEQUEAMOUNT"},
                  {&Rate, "RATE"},
                  {&Description, "DESCRIPTION"},
                  {&FiscalPmt, "FISCALPMT"},
                  {&DeptID, "DEPTID"},
                  {&ProjectID, "PROJECTID"}});
    DeptID.GetXMLProperty().MarkRead();
    ProjectID.GetXMLProperty().MarkRead();
}

void TNvObjVendorPayment::DefineFields()
{
    TNvCustomObjPaymentReceipt::DefineFields();
    SetTableName(QStringLiteral("APCHEQ"));
    SetKeyField(QStringLiteral("CHEQUEID"));
    SetPageClassName(QStringLiteral("TShowPage_VendorPayment"));
    NvDefineColumns({{&VendorID, "VENDORID", "Vendor"},
                     {&Payee, "PAYEE", "Payee"},
                     {&Reconciled, "RECONCILED", "Reconciled"},
                     {&InvoiceNo, "SEQUENCENO", "Form No.", 90},
                     {&InvoiceDate, "PAYMENTDATE", "Payment Date", 90},
                     {&ChequeNo, "CHEQUENO", "Cheque No."},
                     {&BankAccountID, "BANKACCNT", "Bank"},
                     {&ChequeDate, "CHEQUEDATE", "Cheque Date"},
                     {&ChequeAmount, "CHEQUEAMOUNT", "Cheque Amount"},
                     {&DiscountAmount, "DISCOUNTAMOUNT", "Disc.Amount"},
                     {&Posted, "POSTED", "Posted"},
                     {&Rate, "RATE", "Rate", 50},
                     {&Description, "DESCRIPTION", "Description", 160},
                     {&GLHistID, "GLHISTID", nullptr},
                     {&FiscalPmt, "FISCALPMT", "Fiscal Payment"},
                     {&ReconcileID, "RECONCILEID", "Reconcile"},
                     {&DeptID, "DEPTID", "Department "},
                     {&ProjectID, "PROJECTID", "Project "}});
    NvSetCoded(Reconciled, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("No"), QStringLiteral("Yes")});
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjInvoiceCheque::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjVendorPayment::DefineXML()
{
    TNvCustomObjPaymentReceipt::DefineXML();
    NvDefineTags({{&TransactionID, "TRANSACTIONID"},
                  {&ImportedTransactionID, "IMPORTEDTRANSACTIONID"},
                  {&VendorID, "VENDORID"},
                  {&Payee, "PAYEE"},
                  {&InvoiceNo, "SEQUENCENO", true},
                  {&InvoiceDate, "PAYMENTDATE"},
                  {&OldInvoiceNo, "OLD_SEQUENCENO"},
                  {&ChequeNo, "CHEQUENO"},
                  {&BankAccountID, "BANKACCNT"},
                  {&ChequeDate, "CHEQUEDATE"},
                  {&Rate, "RATE"},
                  {&Description, "DESCRIPTION"},
                  {&FiscalPmt, "FISCALPMT"},
                  {&DeptID, "DEPTID"},
                  {&ProjectID, "PROJECTID"}});
    DeptID.GetXMLProperty().MarkRead();
    ProjectID.GetXMLProperty().MarkRead();
}

void TNvObjSimpleVendorPayment::DefineFields()
{
    TNvObjVendorPayment::DefineFields();
    NvClearCaptions({&GLPeriod, &GLYear, &TemplateID, &Posted, &DeptID, &ProjectID, &VendorID});
}

// ------------------------------------------------------------------ returns

void TNvCustomObjInvoiceReturn::DefineFields()
{
    TNvObjMasterDetailPerson::DefineFields();
    SetKeyField(QStringLiteral("ARREFUNDID"));
    NvDefineColumns({{&Description, "DESCRIPTION", "Description"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&TaxNo, "TAXNO", "Fiscal No."},
                     {&TaxDate, "TAXDATE", "Fiscal Date"},
                     {&InvoiceNo, "INVOICENO", "Return No."},
                     {&InvoiceDate, "INVOICEDATE", "Return Date"},
                     {&Rate, nullptr, ""},
                     {&InclusiveTax, "INCLUSIVETAX", nullptr},
                     {&PersonIsTaxable, "CUSTOMERISTAXABLE", nullptr},
                     {&InvoiceAmount, "INVOICEAMOUNT", "Return Amount", 90}});
    NvClearCaptions({&DownPayment, &TaxDPAmount, &PaidAmount, &TaxPaidAmount, &DiscPaidAmount, &TaxDiscPayment, &ReturnAmount,
                     &TaxReturnAmount, &Owing, &OwingDC});
}

void TNvCustomObjInvoiceReturn::DefineXML()
{
    TNvObjMasterDetailPerson::DefineXML();
    NvDefineTags({{&Description, "DESCRIPTION"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&TaxNo, "TAXNO"},
                  {&InvoiceNo, "INVOICENO", true},
                  {&InvoiceDate, "INVOICEDATE"},
                  {&GLPeriod, "GLPERIOD"},
                  {&GLYear, "GLYEAR"},
                  {&TemplateID, "TEMPLATEID"},
                  {&Tax1ID, "TAX1ID"},
                  {&Tax2ID, "TAX2ID"},
                  {&Tax1Code, "TAX1CODE"},
                  {&Tax2Code, "TAX2CODE"},
                  {&Tax1Rate, "TAX1RATE"},
                  {&Tax2Rate, "TAX2RATE"},
                  {&Tax1Amount, "TAX1AMOUNT"},
                  {&Tax2Amount, "TAX2AMOUNT"},
                  {&Rate, "RATE"},
                  {&InclusiveTax, "INCLUSIVETAX"},
                  {&PersonIsTaxable, "CUSTOMERISTAXABLE"},
                  {&CashDiscount, "CASHDISCOUNT"},
                  {&CashDiscPC, "CASHDISCPC"},
                  {&InvoiceAmount, "INVOICEAMOUNT"},
                  {&OldInvoiceNo, "OLD_INVOICENO"}});
}

void TNvObjSalesReturnDet::DefineFields()
{
    TNvObjSNInvoiceDet::DefineFields();
    SetTableName(QStringLiteral("ARREFDET"));
    SetKeyField(QStringLiteral("ARREFUNDID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesReturn"));
    // The returned invoice or delivery order, named three ways on one column.
    NvDefineColumns({{&InvDO, "INVDO", "INVDO"},
                     {&InvId, "INVDO", ""},
                     {&DOId, "INVDO", ""},
                     {&SOID, "SOID", "SOID"},
                     {&InvoiceSeq, "INVOICESEQ", ""},
                     {&ItemNo, nullptr, "Item No."},
                     {&ItemHistID, "ITEMHISTID", nullptr},
                     {&ItemOvDesc, nullptr, "Item Description"},
                     {&TaxCodes, nullptr, nullptr, 50},
                     {&DeptID, nullptr, "Department"},
                     {&ItemDiscPC, nullptr, nullptr, 40},
                     {&BrutoUnitPrice, "BRUTTOUNITPRICE", "Unit Price"},
                     {&ItemCost, "ITEMCOST", "ITEMCOST"},
                     {&ItemCostBase, "ITEMCOSTBASE", "ITEMCOSTBASE"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&OrderSeq, "SOSEQ", "SOSEQ"},
                     {&BranchCodeID, "", ""},
                     {&ProjectID, "", ""},
                     {&TransactionID, "", nullptr},
                     {&ImportedTransactionID, "", nullptr},
                     {&QtyControl, "", ""}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjSalesReturnDet::DefineXML()
{
    TNvObjSNInvoiceDet::DefineXML();
    NvDefineTags({{&InvDO, "INVDO"},
                  {&InvId, "INVID"},
                  {&DOId, "DOID"},
                  {&SOID, "SOID"},
                  {&InvoiceSeq, "INVOICESEQ"},
                  {&BrutoUnitPrice, "BRUTTOUNITPRICE"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&OrderSeq, "SOSEQ"}});
}

void TNvObjSalesReturn::DefineFields()
{
    TNvCustomObjInvoiceReturn::DefineFields();
    SetTableName(QStringLiteral("ARREFUND"));
    SetKeyField(QStringLiteral("ARREFUNDID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesReturn"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&CustomerID, "CUSTOMERID", "Customer"},
                     {&ARInvoiceID, "ARINVOICEID", "Invoice"},
                     {&ARInvoiceId_SI, "ARINVOICEID", ""},
                     {&ARInvoiceId_DO, "ARINVOICEID", ""},
                     {&SalesmanID, "SALESMANID", "Salesman"},
                     {&WithoutSI, "WITHOUTSI", ""},
                     {&CurrencyName, "", ""},
                     {&Tax1Amount, nullptr, "Tax1 Base Currency"},
                     {&Tax2Amount, nullptr, "Tax2 Base Currency"},
                     {&InclusiveTax, nullptr, "Inclusive Tax"},
                     {&CashDiscount, nullptr, "Discount Invoice"},
                     {&CashDiscPC, nullptr, "Disc %"}});
    NvSetCoded(InclusiveTax, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("No"), QStringLiteral("Yes")});
    Details.ObjectList.SetItemClass(&TNvObjSalesReturnDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjSalesReturn::DefineXML()
{
    TNvCustomObjInvoiceReturn::DefineXML();
    NvDefineTags({{&CustomerID, "CUSTOMERID"},
                  {&ARInvoiceID, "ARINVOICEID"},
                  {&ARInvoiceId_SI, "SALESINVOICEID"},
                  {&ARInvoiceId_DO, "DELIVERYORDERID"},
                  {&SalesmanID, "SALESMANID"},
                  {&CurrencyName, "CURRENCYNAME"}});
}

void TNvObjPurchaseReturnDet::DefineFields()
{
    TNvObjSNInvoiceDet::DefineFields();
    SetTableName(QStringLiteral("APRETDET"));
    SetKeyField(QStringLiteral("APRETURNID"));
    // The returned invoice or receipt, named three ways on one column.
    NvDefineColumns({{&InvRI, "INVRI", "INVRI"},
                     {&InvId, "INVRI", ""},
                     {&RIId, "INVRI", ""},
                     {&POID, "POID", "POID"},
                     {&InvoiceSeq, "INVOICESEQ", "INVOICESEQ"},
                     {&ItemDescription, "ITEMDESCRIPTION", "ITEMDESCRIPTION"},
                     {&Seq, nullptr, "SEQ"},
                     {&ItemNo, nullptr, "ITEMNO"},
                     {&Quantity, nullptr, "QUANTITY"},
                     {&UnitPrice, nullptr, "UNITPRICE"},
                     {&ItemHistID, "ITEMHISTID", nullptr},
                     {&ItemUnit, nullptr, "ITEMUNIT"},
                     {&TaxCodes, nullptr, "TAXCODES"},
                     {&UnitRatio, nullptr, "UNITRATIO"},
                     {&DeptID, nullptr, "Department"},
                     {&BrutoUnitPrice, "BRUTOUNITPRICE", "BRUTOUNITPRICE"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&OrderSeq, "POSEQ", "POSEQ"},
                     {&TransactionID, "", nullptr},
                     {&BranchCodeID, "", ""},
                     {&ImportedTransactionID, "", nullptr},
                     {&ItemOvDesc, "", ""},
                     {&ItemDiscPC, "", ""},
                     {&QtyControl, "", ""}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjPurchaseReturnDet::DefineXML()
{
    TNvObjSNInvoiceDet::DefineXML();
    NvDefineTags({{&InvRI, "INVRI"},
                  {&InvId, "INVID"},
                  {&RIId, "RIID"},
                  {&POID, "POID"},
                  {&InvoiceSeq, "INVOICESEQ"},
                  {&ItemDescription, "ITEMDESCRIPTION"},
                  {&BrutoUnitPrice, "BRUTOUNITPRICE"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&OrderSeq, "POSEQ"}});
}

void TNvObjPurchaseReturn::DefineFields()
{
    TNvCustomObjInvoiceReturn::DefineFields();
    SetTableName(QStringLiteral("APRETURN"));
    SetKeyField(QStringLiteral("APRETURNID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseReturn"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&VendorID, "VENDORID", "Vendor"},
                     {&APInvoiceID, "APINVOICEID", "Invoice"},
                     {&ReceiveItemId, "APINVOICEID", ""},
                     {&Freight, "FREIGHT", ""},
                     {&WithoutPI, "", ""},
                     {&ReportedTax1, "REPORTEDTAX1", ""},
                     {&ReportedTax2, "REPORTEDTAX2", ""},
                     {&SSPDate, "SSPDATE", "SSPDATE"},
                     {&RoundedTax1Amount, "ROUNDEDTAX1AMOUNT", "Round Tax 1"},
                     {&RoundedTax2Amount, "ROUNDEDTAX2AMOUNT", "Round Tax 2"},
                     {&Tax1ID, nullptr, ""},
                     {&Tax2ID, nullptr, ""},
                     {&InclusiveTax, nullptr, "Status"},
                     {&PersonIsTaxable, "ISTAXABLE", nullptr},
                     {&CashDiscount, nullptr, ""},
                     {&CashDiscPC, nullptr, ""}});
    NvSetCoded(InclusiveTax, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Exclusive"), QStringLiteral("Inclusive")});
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjPurchaseReturnDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjPurchaseReturn::DefineXML()
{
    TNvCustomObjInvoiceReturn::DefineXML();
    NvDefineTags({{&VendorID, "VENDORID"},
                  {&APInvoiceID, "APINVOICEID"},
                  {&ReceiveItemId, "RECEIVEITEMID"},
                  {&SSPDate, "SSPDATE"},
                  {&PersonIsTaxable, "ISTAXABLE"},
                  {&TaxDate, "TAXDATE"}});
}

// ------------------------------------------------------------------ serial numbers

void TNvObjSerialNumbers::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("SERIALNUMBERS"));
    SetKeyField(QStringLiteral("SNID"));
    NvDefineColumns({{&SerialNumber, "SERIALNUMBER", "Serial/Batch Number", 120},
                     {&ExpiredDate, "EXPIREDDATE", "Expired Date"},
                     {&SNType, "SNTYPE", "Serial/Batch Type"},
                     {&BranchCodeID, nullptr, ""}});
    NvSetCoded(SNType, {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("Serial"), QStringLiteral("Batch")});
    // Every column opens the chronology of its serial or batch number.
    const QStringList drill{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportSNChronology")}),
                            QStringLiteral("SERIALNUMBERS.SERIALNUMBER#LIKE#SERIALNUMBERS.SERIALNUMBER")};
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&SerialNumber), static_cast<TNvObjectProperty*>(&ExpiredDate),
                                 static_cast<TNvObjectProperty*>(&SNType)}) {
        p->SetDrillDown(false);
        p->DrillDownScript() = drill;
    }
}
