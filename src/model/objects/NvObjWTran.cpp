#include "model/objects/NvObjWTran.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjWTranDet, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjWTranDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjWTran, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjWTran>,
                   { info.SetXMLName(QStringLiteral("WTRAN")).SetTransactionType(TNvObjWTran::TypeNumber); })

void TNvObjWTranDet::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    SetTableName(QStringLiteral("WTRANDET"));
    SetKeyField(QStringLiteral("TRANSFERID"));
    SetPageClassName(QStringLiteral("TShowPage_StockTransfer"));
    SerialNumbers.ObjectList.SetItemClass(&TNvObjSNDetail::ClassInfo());
    SerialNumbers.ObjectList.SetOwner(this);
    // The control quantity is offered to reports only where the company keeps one.
    NvDefineColumns({{&Seq, "SEQ", "Seq"},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&Quantity, "QUANTITY", "Quantity"},
                     {&ItemUnit, "ITEMUNIT", "Item Unit", 80},
                     {&UnitPrice, "UNITPRICE", "Unit Price"},
                     {&UnitRatio, "UNITRATIO", ""},
                     {&QtyControl, "QTYCONTROL", TNvObjInvoiceDet::UseControlQuantity() ? "Control Qty" : ""}});
    const auto reserved = ItemReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i)
        reserved[i]->SetCaption(NvItemCustomFieldCaption(int(i) + 1));
    NvNoBranchColumn(*this);
}

void TNvObjWTranDet::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvDefineTags({{&UnitPrice, "UNITPRICE"}, {&QtyControl, "QTYCONTROL"}});
}

void TNvObjWTran::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("WTRAN"));
    SetPageClassName(QStringLiteral("TShowPage_StockTransfer"));
    SetKeyField(QStringLiteral("TRANSFERID"));
    Details.ObjectList.SetItemClass(&TNvObjWTranDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    NvDefineColumns({{&Id, "TRANSFERID", nullptr},
                     {&OldInvoiceNo, "", ""},
                     {&InvoiceNo, "TRANSFERNO", "Transfer No.", 120},
                     {&InvoiceDate, "TRANSFERDATE", "Transfer date", 120},
                     {&Description, "DESCRIPTION", "Description"},
                     {&FromWHID, "FROMWHID", "From Warehouse"},
                     {&ToWHID, "TOWHID", "To Warehouse"},
                     {&FromWHAddress, "FROMWHADDRESS", "Address From Warehouse", 160},
                     {&ToWHAddress, "TOWHADDRESS", "Address To Warehouse", 160}});
}

void TNvObjWTran::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Id, "TRANSFERID"},
                  {&InvoiceNo, "TRANSFERNO", true},
                  {&InvoiceDate, "TRANSFERDATE"},
                  {&Description, "DESCRIPTION"},
                  {&FromWHID, "FROMWHID"},
                  {&ToWHID, "TOWHID"},
                  {&FromWHAddress, "FROMWHADDRESS"},
                  {&ToWHAddress, "TOWHADDRESS"}});
}
