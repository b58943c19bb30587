/*
 * Splits one item into parent and child by renumbering the stored row, copying its values into a
 * new record and linking the two. One TdmItem, given the transaction and database of the query
 * passed in, saves the new parent first and the renumbered item second. The rename comes before
 * both, since the old number must be free for the parent.
 */
#include "inventory/ItemIndentUpdate.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "rtl/SysUtils.h"

TIndentUpdateItem::TIndentUpdateItem() : TIndentUpdateRecode(QStringLiteral("ITEM"), QStringLiteral("ITEMNO")) {}

QString TIndentUpdateItem::ConvertToParent(TIBSQL& q, const QString& code, const QString& excluded, bool commitFirst,
                                           bool retaining)
{
    const QString newCode = MakeUniqueCode(q, QStringLiteral("Item"), code, excluded, QStringLiteral("ItemNo"));
    // A handler replaces the rename below entirely, so the row must be stored under newCode when
    // it returns: ReadRow looks it up by that number.
    if (OnChangeCode) {
        OnChangeCode(nullptr, code, newCode);
    } else {
        CommitBeforeRecode(q, commitFirst, retaining);
        ExecSQLValues(q, QStringLiteral("update Item set ItemNo = ? where ItemNo = ?"), {newCode, code});
    }
    const QHash<QString, Variant> row = ReadRow(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), newCode);

    TdmItem module(nullptr, 0, QString(), GetCurrentUserID(), q.Transaction(), q.Database());
    module.SetIsRegisterEvent(false);
    module.SetIsAutoInsert(true);
    module.ConnectDatabase(true);
    TDataSet& item = module.dstItem();
    item.Insert();
    item.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(code);
    static const char* const copied[] = {
        "ITEMDESCRIPTION", "ITEMTYPE", "SUBITEM", "PARENTITEM", "TAXCODES", "UNITPRICE", "UNITPRICE2", "UNITPRICE3",
        "UNITPRICE4", "UNITPRICE5", "SUSPENDED", "MINIMUMQTY", "UNIT1", "DISCPC", "PREFEREDVENDOR", "RESERVED1",
        "RESERVED2", "RESERVED3", "RESERVED4", "RESERVED5", "RESERVED6", "RESERVED7", "RESERVED8", "RESERVED9",
        "RESERVED10", "INVENTORYGLACCNT", "COGSGLACCNT", "PURCHASERETGLACCNT", "SALESGLACCNT", "SALESRETGLACCNT",
        "NOTES", "PTAXCODES", "SALESDISCOUNTACCNT", "GOODSTRANSITACCNT", "INVENTORYGROUP", "UNBILLEDACCOUNT"};
    for (const char* column : copied) {
        const QString name = QString::fromLatin1(column);
        const bool optional = name == QLatin1String("TAXCODES") || name == QLatin1String("PTAXCODES");
        // Only the two tax columns may be absent from the row; any other gap stops the conversion
        // with an exception before the parent is saved.
        if (!row.contains(name)) {
            if (optional)
                continue;
            throw Exception(QStringLiteral("Field '%1' not found").arg(name));
        }
        item.FieldByName(name)->SetValue(row.value(name));
    }
    for (const char* pair : {"2", "3"}) {
        const QString unit = QStringLiteral("UNIT") + QLatin1String(pair);
        // A ratio is copied only along with a named unit, so an empty UNIT2 leaves RATIO2 as the
        // insert set it.
        if (!row.value(unit).toString().isEmpty()) {
            item.FieldByName(unit)->SetValue(row.value(unit));
            item.FieldByName(QStringLiteral("RATIO") + QLatin1String(pair))
                ->SetValue(row.value(QStringLiteral("RATIO") + QLatin1String(pair)));
        }
    }
    module.SaveItem();

    module.SetSItemNo(newCode);
    module.RefreshItemList();
    item.Edit();
    // The parent has copied the item's old SUBITEM and PARENTITEM and so takes its former place: X
    // under P becomes P, then X, then newCode.
    if (item.FieldByName(QStringLiteral("SUBITEM"))->AsInteger() == 0)
        item.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(1);
    item.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(code);
    module.SaveItem();
    return code;
}
