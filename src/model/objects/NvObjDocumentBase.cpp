/*
 * Registers the shared document classes and binds their properties to columns, captions and XML
 * tags. Each DefineFields runs its parent's version first, so the column lists build up from the
 * general document to the invoice or the order. A later class may list an inherited property again
 * to give it its own name or caption. The invoice also runs GetReceiveDelivery after each load and
 * clear, so that an overriding class can put its delivery value back.
 */
#include "model/objects/NvObjDocumentBase.h"
#include "model/objects/NvObjDefine.h"

// Each class is registered with the ClassInfo of its C++ base, so this chain has to change
// together with the inheritance in the header.
NV_IMPLEMENT_CLASS(TNvObjMasterDetailPerson, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjMasterDetailPerson>, {})
NV_IMPLEMENT_CLASS(TNvObjectPersonInvoice, &TNvObjMasterDetailPerson::ClassInfo(), &NvFactory<TNvObjectPersonInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjectInvoice, &TNvObjectPersonInvoice::ClassInfo(), &NvFactory<TNvObjectInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjOrder, &TNvObjectPersonInvoice::ClassInfo(), &NvFactory<TNvObjOrder>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjPaymentReceipt, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvCustomObjPaymentReceipt>, {})

void TNvObjMasterDetailPerson::DefineFields()
{
    // The parent goes first, so that the entries below come on top of what it has defined.
    TNvObjectMasterDetail::DefineFields();
    // Column names are spelled out because several differ from the member names: DownPayment is
    // stored in DPAMOUNT, TaxDPAmount in DPTAX and DiscPaidAmount in DISCPAYMENT. Renaming a
    // member therefore does not touch the table.
    NvDefineColumns({{&Tax1ID, "TAX1ID", "Tax1"},
                     {&Tax2ID, "TAX2ID", "Tax2"},
                     {&Tax1Code, "TAX1CODE", ""},
                     {&Tax2Code, "TAX2CODE", ""},
                     {&Tax1Rate, "TAX1RATE", ""},
                     {&Tax2Rate, "TAX2RATE", ""},
                     {&Tax1Amount, "TAX1AMOUNT", "Tax 1 Base Currency"},
                     {&Tax2Amount, "TAX2AMOUNT", "Tax 2 Base Currency"},
                     {&Rate, "RATE", "Rate"},
                     {&InclusiveTax, "", ""},
                     {&PersonIsTaxable, "", ""},
                     {&CashDiscount, "CASHDISCOUNT", "Discount"},
                     {&CashDiscPC, "CASHDISCPC", "% Discount"},
                     {&InvoiceAmount, "", ""},
                     {&DownPayment, "DPAMOUNT", "Down Payment", 90},
                     {&TaxDPAmount, "DPTAX", "Fiscal DP"},
                     {&PaidAmount, "PAIDAMOUNT", "Payment Amount"},
                     {&TaxPaidAmount, "TAXPAIDAMOUNT", "Fiscal Payment"},
                     {&DiscPaidAmount, "DISCPAYMENT", "Payment Disc."},
                     {&TaxDiscPayment, "TAXDISCPAYMENT", "Tax Disc. Paid"},
                     {&ReturnAmount, "RETURNAMOUNT", "Return Amount"},
                     {&TaxReturnAmount, "TAXRETURNAMOUNT", "Return Tax Base Currency"},
                     {&Owing, "OWING", "Owing"},
                     {&OwingDC, "OWINGDC", "Tax Owing"},
                     {&RateType, "RATETYPE", ""}});
}

void TNvObjMasterDetailPerson::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    // Set after the parent's DefineXML, so that this value is the one that stands.
    SetTransactionXML(true);
}

void TNvObjectPersonInvoice::DefineFields()
{
    TNvObjMasterDetailPerson::DefineFields();
    NvDefineColumns({{&Freight, "FREIGHT", "Freight"},
                     {&FreightAccntID, "FREIGHTACCNT", "Freigth Account"},
                     {&TermsID, "", ""},
                     {&ShipVia, "SHIPVIA", "Ship Via"},
                     {&FOB, "FOB", "FOB"}});
}

void TNvObjectInvoice::DefineFields()
{
    TNvObjectPersonInvoice::DefineFields();
    // TermsID and InvoiceAmount are already in the parents' lists; they are listed again to get
    // the columns TERMSID and INVOICEAMOUNT. ReceiveDelivery gets its final column later, through
    // DefineReceiveDelivery, so a derived class should call that after this method.
    NvDefineColumns({{&PurchaseOrderNo, "PURCHASEORDERNO", "PO No."},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&Description, "DESCRIPTION", "Description", 160},
                     {&ShipDate, "SHIPDATE", "Ship Date"},
                     {&ReceiveDelivery, "", ""},
                     {&GetFromOrder, "", ""},
                     {&FiscalRate, "FISCALRATE", "Fiscal Rate"},
                     {&BillStatement, "", ""},
                     {&Reconciled, "RECONCILED", "Reconciled"},
                     {&ReconcileID, "RECONCILEID", "Bank Reconcile"},
                     {&GLHistID, "GLHISTID", "Journal ID"},
                     {&InvFromRetur, "", ""},
                     {&TaxDate, "TAXDATE", "Tax Date"},
                     {&ReportedTax1, "REPORTEDTAX1", ""},
                     {&ReportedTax2, "REPORTEDTAX2", ""},
                     {&RoundedTax1Amount, "ROUNDEDTAX1AMOUNT", "Round Tax 1"},
                     {&RoundedTax2Amount, "ROUNDEDTAX2AMOUNT", "Round Tax 2"},
                     {&PPH23Amount, "PPH23AMOUNT", "PPh.23 Amount", 90},
                     {&MaxChequeDate, "MAXCHEQUEDATE", "Last Cheque Date"},
                     {&InvoiceAmount, "INVOICEAMOUNT", "Invoice Amount"},
                     {&TermsID, "TERMSID", "Terms"}});
    // Codes and captions are paired by position, "0" with "No" and "1" with "Yes", so both lists
    // must keep the same length and order.
    NvSetCoded(Reconciled, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("No"), QStringLiteral("Yes")});
}

void TNvObjectInvoice::DefineReceiveDelivery(const char* column, const char* caption)
{
    // The flag is fetched through the virtual getter and not from the member, so a class that
    // overrides it has set its value before the column and the key are defined.
    TNvBooleanProperty& flag = GetReceiveDelivery();
    NvDefineColumns({{&flag, column, caption}});
    // Keys are kept in the order of the calls: a derived class has to add its invoice number
    // before it calls this method.
    UniqueKeys().Add(&flag);
}

// The getter is called only for its effect: an override writes the class's value over whatever the
// load left in the flag. This happens for a missing record too, and the result of the load is
// passed on unchanged. With the getter of this class the call changes nothing.
bool TNvObjectInvoice::Load(const Variant& id)
{
    const bool found = TNvObjectPersonInvoice::Load(id);
    GetReceiveDelivery();
    return found;
}

void TNvObjectInvoice::DoClear()
{
    TNvObjectPersonInvoice::DoClear();
    // Has to follow the clear, which could otherwise wipe the value that an override has just set.
    GetReceiveDelivery();
}

void TNvObjOrder::DefineFields()
{
    TNvObjectPersonInvoice::DefineFields();
    // Description is the order's own member, not the invoice's. RateType has its column RATETYPE
    // from TNvObjMasterDetailPerson, so this entry passes no column name and brings only a
    // caption.
    NvDefineColumns({{&EstExpectedDate, "", ""},
                     {&Description, "DESCRIPTION", "Description", 200},
                     {&Shipto1, "SHIPTO1", "Ship To1"},
                     {&Shipto2, "SHIPTO2", "Ship To2"},
                     {&Shipto3, "SHIPTO3", "Ship To3"},
                     {&Shipto4, "SHIPTO4", "Ship To4"},
                     {&Shipto5, "SHIPTO5", "Ship To5"},
                     {&Proceed, "PROCEED", ""},
                     {&Closed, "CLOSED", ""},
                     {&DP, "DP", "Down Payment", 90},
                     {&DPAccountID, "DPACCOUNT", "DP Account"},
                     {&DPUsed, "DPUSED", "DP Used"},
                     {&RateType, nullptr, "Exchange Rate Type"}});
    // Must run after the parent's list, which sets these captions. DP and the inherited
    // DownPayment are both captioned "Down Payment"; clearing the inherited one leaves the order
    // with a single column of that title.
    NvClearCaptions({&DownPayment, &TaxDPAmount, &PaidAmount, &TaxPaidAmount, &DiscPaidAmount, &TaxDiscPayment,
                     &ReturnAmount, &TaxReturnAmount, &Owing, &OwingDC});
}

void TNvCustomObjPaymentReceipt::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    // Void is the one property bound here. Cheque number, bank account, amounts and the rest get
    // no column from this method, so a derived class has to name those it uses.
    NvDefineColumns({{&Void, "VOID", "Void"}});
    // The same codes as the invoice's Reconciled flag, but shown as False and True.
    NvSetCoded(Void, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("False"), QStringLiteral("True")});
}

void TNvCustomObjPaymentReceipt::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    NvDefineTags({{&Void, "VOID"}});
}
