// The item module makes the reserved items (item "0" of the opening balances, item "-1" of the
// down payments): installed as the library loads, so that such an item is saved as one the
// clerk enters.

#include "core/DatabaseDM.h"
#include "core/UtilityItem.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"

namespace ReservedItemMakerDetail {

// A reserved item of type 1 whose seven accounts are the given (opening-balance equity) account.
void MakeReservedItem(TIBSQL& q, const QString& itemNo, const QString& description, const QString& account,
                      bool setDefaultDB, bool defaultDB)
{
    TdmItem module(nullptr, 0, QString(), GetCurrentUserID(), q.Transaction(), q.Database());
    module.SetIsRegisterEvent(false);
    module.ConnectDatabase(true);
    if (setDefaultDB)
        module.SetIsDefaultDB(defaultDB);
    module.SetIsAutoInsert(true);
    TDataSet& item = module.dstItem();
    item.Insert();
    item.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(itemNo);
    item.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description);
    item.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(1);
    for (const char* column : {"SALESGLACCNT", "SALESRETGLACCNT", "INVENTORYGLACCNT", "PURCHASERETGLACCNT",
                               "SALESDISCOUNTACCNT", "GOODSTRANSITACCNT", "UNBILLEDACCOUNT"})
        item.FieldByName(QString::fromLatin1(column))->SetAsString(account);
    module.SaveItem();
}

const bool Installed = (SetReservedItemMaker(&MakeReservedItem), true);

} // namespace ReservedItemMakerDetail
