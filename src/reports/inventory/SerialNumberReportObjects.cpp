#include "reports/inventory/SerialNumberReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/inventory/InventoryReportText.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;
namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_ITEMSN_QUANTITY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ITEMSN_QUANTITY>, {})
NV_IMPLEMENT_CLASS(TNvObjGetWarehouseSNStock, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetWarehouseSNStock>, {})
NV_IMPLEMENT_CLASS(TNvObjUnassignedItemSN, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjUnassignedItemSN>, {})
NV_IMPLEMENT_CLASS(TNvObjSerialNumberEntry, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjSerialNumberEntry>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_TransactionTypeNo, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_TransactionTypeNo>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ITEMSN_HISTORY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ITEMSN_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjSN_Chronology, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjSN_Chronology>, {})

namespace {

// Column name, caption and width of the listed properties.
struct SnRptColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

void SnRptColumns(std::initializer_list<SnRptColumn> columns)
{
    for (const SnRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// A module drill that opens the document of the row's kind: every property gets the line.
void SnRptDocumentDrill(const QString& line, std::initializer_list<TNvObjectProperty*> props)
{
    for (TNvObjectProperty* p : props) {
        p->SetDrillDown(true);
        p->DrillDownScript() = {line};
    }
}

// The serial-number entry's transaction kinds (1 to 8) and the pages that open their documents.
struct SnEntryKind {
    const char* Page;
    const TResString* Text;
};
const SnEntryKind* SnEntryKinds()
{
    static const SnEntryKind kinds[] = {
        {"TShowPage_DeliveryOrder", &InvTxt::MOVE_DELIVERY_ORDER},
        {"TShowPage_SalesInvoice", &InvTxt::MOVE_SALES_INVOICE},
        {"TShowPage_ReceiptItem", &InvTxt::MOVE_RECEIVE_ITEMS},
        {"TShowPage_PurchaseInvoice", &InvTxt::MOVE_PURCHASE_INVOICE},
        {"TShowPage_PurchaseReturn", &InvTxt::MOVE_PURCHASE_RETURN},
        {"TShowPage_SalesReturn", &InvTxt::MOVE_SALES_RETURN},
        {"TShowPage_InventoryAdjustment", &SnTxt::TX_INVENTORY_ADJUSTMENT},
        {"TShowPage_JobCosting", &InvTxt::MOVE_JOB_COSTING},
    };
    return kinds;
}
constexpr int SnEntryKindCount = 8;

} // namespace

// The serial-number history knows the first ten movement kinds of the warehouse movements.
QStringList SerialNumberHistoryCodes() { return WarehouseMovementCodes().mid(0, 10); }

QStringList SerialNumberHistoryTexts() { return WarehouseMovementTexts().mid(0, 10); }

// The chronology knows the warehouse movements but the material in use, and the returned-goods
// service and its actions.
QStringList SerialNumberChronologyCodes()
{
    return WarehouseMovementCodes().mid(0, 25) << QStringLiteral("RMA") << QStringLiteral("AA");
}

QStringList SerialNumberChronologyTexts()
{
    return WarehouseMovementTexts().mid(0, 25) << SnTxt::MOVE_RMA.Text() << SnTxt::MOVE_RMA_ACTION.Text();
}

// ------------------------------------------------------------------ stock and movements

void TNvObjGet_ITEMSN_QUANTITY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMSN_QUANTITY"));
    SetKeyField(QStringLiteral("SNID"));
    SnRptColumns({{&Quantity, "QUANTITY", SnTxt::CAP_QUANTITY.Text(), 65},
                  {&SNSign, "SNSIGN", SnTxt::CAP_IN.Text() + QLatin1Char('/') + SnTxt::CAP_OUT.Text()},
                  {&ExpireAge, "EXPIREAGE", SnTxt::CAP_DAYS_TO_EXPIRED.Text(), 110},
                  {&LastReceiveDate, "LASTRECEIVEDATE", SnTxt::CAP_LAST_RECEIVE_DATE.Text(), 100}});
    NvSetCoded(SNSign, {QStringLiteral("-1"), QStringLiteral("1")}, {SnTxt::CAP_OUT.Text(), SnTxt::CAP_IN.Text()});
    SNSign.SetHasValueList(true);
    // A quantity opens the delivered or received history of its item and serial number over the
    // same dates; a stock row (sign 0) opens nothing.
    const auto history = [](const char* reportClass) {
        return QStringList{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(reportClass)}),
                           QStringLiteral("ITEM.ITEMNO#LIKE#ITEM.ITEMNO"),
                           QStringLiteral("SERIALNUMBERS.SERIALNUMBER#LIKE#SERIALNUMBERS.SERIALNUMBER"),
                           Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
                           Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
    };
    QStringList& drill = Quantity.DrillDownScript();
    drill.clear();
    drill << QStringLiteral("IF (GET_ITEMSN_QUANTITY.SNSIGN) = '-1' THEN BEGIN") << history("TNvxReportSerialNumberHistory_Out")
          << QStringLiteral("END ELSE IF (GET_ITEMSN_QUANTITY.SNSIGN) = '1' THEN BEGIN") << history("TNvxReportSerialNumberHistory_In")
          << QStringLiteral("END;");
    Quantity.SetDrillDown(false);
}

void TNvObjGetWarehouseSNStock::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETWAREHOUSESNSTOCK"));
    SetKeyField(QStringLiteral("SNID"));
    SnRptColumns({{&Quantity, "QUANTITY", SnTxt::CAP_QUANTITY.Text(), 120},
                  {&Expdate, "EXPDATE", SnTxt::CAP_EXPDATE.Text()},
                  {&ExpireAge, "EXPIREAGE", SnTxt::CAP_DAYS_TO_EXPIRED.Text()}});
}

void TNvObjUnassignedItemSN::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("UNASSIGNEDITEMSN"));
    SetKeyField(QStringLiteral("QUANTITY"));
    SnRptColumns({{&Quantity, "QUANTITY", SnTxt::CAP_QTY.Text()}, {&MissingSN, "MISSINGSN", SnTxt::CAP_QTY_WITHOUT_SN.Text()}});
}

// ------------------------------------------------------------------ serial-number entries

void TNvObjSerialNumberEntry::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("SERIALNUMBERENTRY"));
    SetKeyField(QStringLiteral("ENTRYID"));
    SetPageClassName(QStringLiteral("TShowPage_TransactionSerialNumber"));
    SnRptColumns({{&EntryDate, "ENTRYDATE", SnTxt::CAP_ENTRY_DATE.Text()},
                  {&TransactionType, "TRANSACTIONTYPE", SnTxt::CAP_TRANSACTION_TYPE.Text(), 120},
                  {&EntryNo, "ENTRYNO", SnTxt::CAP_ENTRY_NO.Text()},
                  {&PersonCharge, "PERSONCHARGE", SnTxt::CAP_PREPARED_BY.Text()}});
    QStringList values, texts;
    for (int i = 0; i < SnEntryKindCount; ++i) {
        values << QString::number(i + 1);
        texts << SnEntryKinds()[i].Text->Text();
    }
    NvSetCoded(TransactionType, values, texts);
    TransactionType.SetHasValueList(true);
}

void TNvObjGet_TransactionTypeNo::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_TRANSACTIONTYPENO"));
    SetKeyField(QStringLiteral("TXID"));
    SnRptColumns({{&TxNo, "TXNO", SnTxt::CAP_TRANSACTION_NO.Text(), 120}, {&TxDate, "TXDATE", SnTxt::CAP_TRANSACTION_DATE.Text(), 120}});
    // The number and the date open the window of the entry's own kind of document; a kind
    // outside 1 to 8 opens nothing.
    QStringList drill;
    for (int i = 0; i < SnEntryKindCount; ++i) {
        drill << (i == 0 ? QStringLiteral("IF (SERIALNUMBERENTRY.TRANSACTIONTYPE) = '1' THEN BEGIN")
                         : QStringLiteral("END ELSE IF (SERIALNUMBERENTRY.TRANSACTIONTYPE) = '%1' THEN BEGIN").arg(i + 1));
        drill << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(SnEntryKinds()[i].Page)});
    }
    drill << QStringLiteral("END;");
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&TxNo), static_cast<TNvObjectProperty*>(&TxDate)}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

// ------------------------------------------------------------------ history and chronology

void TNvObjGet_ITEMSN_HISTORY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMSN_HISTORY"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SnRptColumns({{&Quantity, "QUANTITY", SnTxt::CAP_QUANTITY.Text(), 65},
                  {&Source, "SOURCE", SnTxt::CAP_TRANSACTION_TYPE.Text(), 110},
                  {&SourceNo, "SOURCENO", SnTxt::CAP_SOURCE_NO.Text(), 90},
                  {&SourceDate, "SOURCEDATE", SnTxt::CAP_DATE.Text()},
                  {&Description, "DESCRIPTION", SnTxt::CAP_DESCRIPTION.Text(), 110}});
    NvSetCoded(Source, SerialNumberHistoryCodes(), SerialNumberHistoryTexts());
    Source.SetHasValueList(true);
    SnRptDocumentDrill(Format(QStringLiteral("%s##SELFTABLE.SOURCE"), {QStringLiteral("TRANSTYPE")}),
                       {&SourceNo, &SourceDate, &Description, &Quantity});
}

void TNvObjSN_Chronology::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("SN_CHRONOLOGY"));
    SetKeyField(QStringLiteral("TXID"));
    SnRptColumns({{&TXDate, "TXDATE", SnTxt::CAP_DATE.Text()},
                  {&Activity, "ACTIVITY", SnTxt::CAP_DESCRIPTION.Text(), 240},
                  {&ReffNo, "REFFNO", SnTxt::CAP_REFF_NO.Text()},
                  {&TXType, "TXTYPE", SnTxt::CAP_TYPE.Text(), 120},
                  {&PersonID, "PERSONID", Format(QStringLiteral("%s/%s"), {SnTxt::CAP_CUSTOMER.Text(), SnTxt::CAP_VENDOR.Text()})},
                  {&OBQty, "OBQTY", SnTxt::CAP_OB_QTY.Text()},
                  {&SNIn, "SNIN", SnTxt::CAP_QTY_IN.Text()},
                  {&SNOut, "SNOUT", SnTxt::CAP_QTY_OUT.Text()},
                  {&ItemHistID, "ITEMHISTID", SnTxt::CAP_HISTORY_ID.Text()},
                  {&SNID, "SNID", SnTxt::CAP_SEQ.Text()}});
    ItemHistID.SetVisible(false);
    SNID.SetVisible(false);
    NvSetCoded(TXType, SerialNumberChronologyCodes(), SerialNumberChronologyTexts());
    TXType.SetHasValueList(true);
    SnRptDocumentDrill(Format(QStringLiteral("%s##SELFTABLE.TXTYPE"), {QStringLiteral("TRANSTYPE")}), {&TXType, &TXDate, &Activity});
}

void RegisterSerialNumberReportObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ITEMSN_QUANTITY::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGetWarehouseSNStock::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjUnassignedItemSN::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjSerialNumberEntry::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_TransactionTypeNo::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ITEMSN_HISTORY::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjSN_Chronology::ClassInfo()});
}
