#include "ItemDM.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "rtl/Format.h"

TdmItem::TdmItem(QObject* owner, int mode, const QString& itemNo, int userID, TIBTransaction* transaction,
                 TIBDatabase* database)
    : TTreeRecordModule(owner, ItemTreeColumns, 15,
                        QStringLiteral("ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUBITEM, PARENTITEM, FIRSTPARENTITEM, "
                                       "INDENTLEVEL, TAXCODES, UNITPRICE, UNITPRICE2, UNITPRICE3, UNITPRICE4, "
                                       "UNITPRICE5, SUSPENDED, MINIMUMQTY, UNIT1, UNIT2, RATIO2, UNIT3, RATIO3, DISCPC, "
                                       "PREFEREDVENDOR, RESERVED1, RESERVED2, RESERVED3, RESERVED4, RESERVED5, "
                                       "RESERVED6, RESERVED7, RESERVED8, RESERVED9, RESERVED10, INVENTORYGLACCNT, "
                                       "COGSGLACCNT, PURCHASERETGLACCNT, SALESGLACCNT, SALESRETGLACCNT, NOTES, "
                                       "PTAXCODES, SALESDISCOUNTACCNT, GOODSTRANSITACCNT, INVENTORYGROUP, "
                                       "UNBILLEDACCOUNT, TRANSACTIONID"),
                        userID, itemNo, transaction, database, FIndentUpdate),
      FMode(mode)
{
}

TdmItem::~TdmItem() = default;

void TdmItem::ConnectDatabase(bool connect)
{
    if (connect)
        Attach();
}

void TdmItem::SaveItem()
{
    TDataSet& item = dstItem();
    if (item.State() == TDataSetState::dsInsert) {
        const QString no = item.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        const bool reserved = no == QLatin1String("0") || no == QLatin1String("-1");
        if (reserved && !(FIsAutoInsert && item.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 1))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {no}));
    }
    Save();
}
