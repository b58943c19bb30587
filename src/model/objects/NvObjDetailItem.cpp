#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjDefine.h"
#include "model/orm/NvORM.h"

NV_IMPLEMENT_CLASS(TNvObjDetailItem, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjDetailItem>, {})
NV_IMPLEMENT_CLASS(TNvObjDetailItemInvoice, &TNvObjDetailItem::ClassInfo(), &NvFactory<TNvObjDetailItemInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjInvoiceDet, &TNvObjDetailItemInvoice::ClassInfo(), &NvFactory<TNvObjInvoiceDet>, {})
NV_IMPLEMENT_CLASS(TNvObjSNInvoiceDet, &TNvObjInvoiceDet::ClassInfo(), &NvFactory<TNvObjSNInvoiceDet>, {})
NV_IMPLEMENT_CLASS(TNvObjSNDetail, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjSNDetail>,
                   { info.SetXMLName(QStringLiteral("SNHISTORY")); })
NV_IMPLEMENT_CLASS(TNvObjectAssociativeTable, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjectAssociativeTable>, {})

// ------------------------------------------------------------------ item line

std::array<TNvObjectProperty*, 10> TNvObjDetailItem::ItemReservedFields()
{
    return {&ItemReserved1, &ItemReserved2, &ItemReserved3, &ItemReserved4, &ItemReserved5,
            &ItemReserved6, &ItemReserved7, &ItemReserved8, &ItemReserved9, &ItemReserved10};
}

void TNvObjDetailItem::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineColumns({{&Seq, "SEQ", nullptr},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&Quantity, "QUANTITY", "Quantity", 60},
                     {&ItemUnit, "ITEMUNIT", "Unit", 40},
                     {&UnitRatio, "UNITRATIO", ""}});
    const auto reserved = ItemReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i) {
        reserved[i]->SetFieldName(QStringLiteral("ITEMRESERVED%1").arg(i + 1));
        reserved[i]->SetCaption(QString());
    }
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvObjDetailItem::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineTags({{&Seq, "KeyID", true},
                  {&ItemNo, "ITEMNO"},
                  {&Quantity, "QUANTITY"},
                  {&ItemUnit, "ITEMUNIT"},
                  {&UnitRatio, "UNITRATIO"}});
    const auto reserved = ItemReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i)
        reserved[i]->GetXMLProperty().SetTagName(QStringLiteral("ITEMRESERVED%1").arg(i + 1));
}

// ------------------------------------------------------------------ priced item line

void TNvObjDetailItemInvoice::DefineFields()
{
    TNvObjDetailItem::DefineFields();
    NvDefineColumns({{&ItemOvDesc, "ITEMOVDESC", "Detail Description", 120},
                     {&UnitPrice, "UNITPRICE", "Unit Price"},
                     {&ItemDiscPC, "ITEMDISCPC", "Disc %", 50},
                     {&TaxCodes, "TAXCODES", "Tax code", 60},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&DeptID, "DEPTID", "Dept."},
                     {&TaxableAmount1, "TAXABLEAMOUNT1", ""},
                     {&TaxableAmount2, "TAXABLEAMOUNT2", ""},
                     {&GroupSeq, "", ""}});
}

void TNvObjDetailItemInvoice::DefineXML()
{
    TNvObjDetailItem::DefineXML();
    NvDefineTags({{&ItemOvDesc, "ITEMOVDESC"},
                  {&UnitPrice, "UNITPRICE"},
                  {&ItemDiscPC, "ITEMDISCPC"},
                  {&TaxCodes, "TAXCODES"},
                  {&ProjectID, "PROJECTID"},
                  {&DeptID, "DEPTID"},
                  {&GroupSeq, "GROUPSEQ"}});
    ProjectID.GetXMLProperty().MarkRead();
    DeptID.GetXMLProperty().MarkRead();
}

// ------------------------------------------------------------------ invoice item line

namespace {
bool& NvUseControlQuantityFlag()
{
    static bool s_flag = false;
    return s_flag;
}
} // namespace

void TNvObjInvoiceDet::SetUseControlQuantity(bool flag) { NvUseControlQuantityFlag() = flag; }
bool TNvObjInvoiceDet::UseControlQuantity() { return NvUseControlQuantityFlag(); }

void TNvObjInvoiceDet::DefineFields()
{
    TNvObjDetailItemInvoice::DefineFields();
    NvDefineColumns({{&ItemHistID, "", ""},
                     {&OrderSeq, "", ""},
                     {&BrutoUnitPrice, "", ""},
                     {&ItemCost, "", ""},
                     {&ItemCostBase, "", ""},
                     {&WarehouseID, "", ""},
                     {&QtyControl, "QTYCONTROL", UseControlQuantity() ? "Control Qty" : ""},
                     {&InvoiceOrderSeq, "", ""},
                     {&BillQty, "", "TotalQty. Inv."},
                     {&UnitPrice, nullptr, ""}});
}

void TNvObjInvoiceDet::DefineXML()
{
    TNvObjDetailItemInvoice::DefineXML();
    NvDefineTags({{&QtyControl, "QTYCONTROL"}});
}

void TNvObjSNInvoiceDet::DefineFields()
{
    TNvObjInvoiceDet::DefineFields();
    SerialNumbers.ObjectList.SetItemClass(&TNvObjSNDetail::ClassInfo());
    SerialNumbers.ObjectList.SetOwner(this);
}

// ------------------------------------------------------------------ serial numbers

void TNvObjSNDetail::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetUseTransactionFields(false);
    SetRequireKey(false);
}

void TNvObjSNDetail::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&SerialNumber, "SERIALNUMBER"}, {&ExpiredDate, "EXPIREDDATE"}, {&Quantity, "QUANTITY"}, {&SNSign, "SNSIGN"}});
}

// ------------------------------------------------------------------ associative line

std::vector<TNvObjDetailsTable*> TNvObjectAssociativeTable::DetailsLists() const
{
    std::vector<TNvObjDetailsTable*> lists;
    for (int i = 1; i <= GetPropertyCount(); ++i)
        if (auto* d = dynamic_cast<TNvObjDetailsTable*>(GetPropertyInfo(i).Object))
            lists.push_back(d);
    return lists;
}

void TNvObjectAssociativeTable::SetORM(TNvORM* orm)
{
    TNvCustomObjectDetail::SetORM(orm);
    for (TNvObjDetailsTable* d : DetailsLists())
        d->ObjectList.SetORM(orm);
}

void TNvObjectAssociativeTable::NewRecord()
{
    TNvCustomObjectDetail::NewRecord();
    AssignPrimaryID();
}

void TNvObjectAssociativeTable::AssignPrimaryID()
{
    NvAssert(FPrimaryKeyProcedure != nullptr);
    if (PrimaryID.FieldName().isEmpty())
        return;
    FPrimaryKeyProcedure->SetORM(ORM());
    FPrimaryKeyProcedure->Open();
    PrimaryID.SetValue(FPrimaryKeyProcedure->Id.GetValue());
}

void TNvObjectAssociativeTable::LoadDetailsByPrimaryID()
{
    const Variant key = PrimaryID.GetValue();
    for (TNvObjDetailsTable* d : DetailsLists())
        d->LoadByKey(key);
}
