#include "model/objects/NvObjItemHist.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjItemHist, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjItemHist>, {})

void TNvObjItemHist::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("ITEMHIST"));
    SetKeyField(QStringLiteral("ITEMHISTID"));
    Id.SetCaption(QStringLiteral("ITEMHISTID"));
    // The history keeps no transaction or branch columns.
    SetUseTransactionFields(false);
    NvNoBranchColumn(*this);
    NvDefineColumns({{&ItemNo, "ITEMNO", "ITEMNO"},
                     {&TxDate, "TXDATE", "TXDATE"},
                     {&TxType, "TXTYPE", "TXTYPE"},
                     {&InvoiceID, "INVOICEID", "INVOICEID"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&Quantity, "QUANTITY", "QUANTITY"},
                     {&SellingPrice, "SELLINGPRICE", "SELLINGPRICE"},
                     {&Cost, "COST", "COST"},
                     {&CostAVR, "COSTAVR", "COSTAVR"},
                     {&PrevCost, "PREVCOST", "PREVCOST"},
                     {&PrevQTY, "PREVQTY", "PREVQTY"},
                     {&GLPeriod, "GLPERIOD", "GLPeriod"},
                     {&GLYear, "GLYEAR", "GLYear"},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&FIFOHistID, "FIFOHISTID", "FIFOHISTID"},
                     {&FIFOStart, "FIFOSTART", "FIFOSTART"}});
}
