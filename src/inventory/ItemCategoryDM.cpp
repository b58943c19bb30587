/*
 * Supplies item categories to the generic master-record module: the constructor hands over the
 * table, key, statements and sort order, and the overrides add the fields, the checks and the list
 * order. A post trims the name and then looks for the same name under another key; a delete first
 * looks for an item of the category. SetNameOrder keeps the wanted order as text, and
 * BuildListSelect puts it into the select when the list is built.
 */
#include "inventory/ItemCategoryDM.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "inventory/WarehouseText.h"
#include "rtl/Format.h"
#include "core/PostAudit.h"

using namespace ProjectResourceString;

TdmItemCategory::TdmItemCategory(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                                 int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("ITEMCATEGORY"), QStringLiteral("CATEGORYID"), QStringLiteral("NAME"),
                       QStringLiteral("select * from ItemCategory"), QStringLiteral("order by Name"),
                       QStringLiteral("where CategoryID=:CategoryID"), QStringLiteral("CategoryID"),
                       QStringLiteral("select CategoryID from GETITEMCATEGORYID"), {QStringLiteral("ITEMCATEGORY")}, -1,
                       false})
{
    SetAudit(std::make_unique<TPostAudit_ItemCategory>());
}

void TdmItemCategory::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("CATEGORYID"))->SetRequired(true);
    ds->AddField<TStringField>(QStringLiteral("NAME"), 60)->SetDisplayLabel(STR_CATEGORYNAME.Text());
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    SetWriteStatements({QStringLiteral("CATEGORYID"), QStringLiteral("NAME")}, {QStringLiteral("NAME")});
}

void TdmItemCategory::CheckBeforePost()
{
    // A name of blanks counts as empty, so it is refused here before a query runs.
    if (Field(QStringLiteral("NAME"))->AsString().trimmed().isEmpty()) {
        DoFocusedCtrl(1);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_CATEGORYNAME.Text()}));
    }
    // The trimmed text goes back into the field before the lookup, so that what is compared is
    // also what is stored: "Tools " is checked and kept as "Tools".
    Field(QStringLiteral("NAME"))->SetAsString(Field(QStringLiteral("NAME"))->AsString().trimmed());
    // Another category of the same name, whatever its letters' case.
    if (Exists(QStringLiteral("select 1 from ItemCategory where upper(Name) = upper(?) and CategoryID <> ?"),
               {Field(QStringLiteral("NAME"))->AsString(), CurrentKey()}))
        throw Exception(DuplicateMessage());
}

void TdmItemCategory::SetNameOrder(bool descending)
{
    FNameOrder = descending ? QStringLiteral("ORDER BY NAME DESC") : QStringLiteral("ORDER BY NAME ASC");
    // A closed list just remembers the order and uses it when it is next built.
    if (DataSet()->Active())
        RefreshKeepPosition();
}

void TdmItemCategory::BuildListSelect(QStringList& select)
{
    // The inherited lines must be there first, as entry 1 is then overwritten. Until SetNameOrder
    // has been called FNameOrder is empty and the inherited order stands.
    TMasterRecordDM::BuildListSelect(select);
    if (!FNameOrder.isEmpty())
        select[1] = FNameOrder;
}

QString TdmItemCategory::DuplicateMessage() const
{
    return WarehouseText::CATEGORY_EXISTS.Text();
}

void TdmItemCategory::CheckBeforeDelete()
{
    if (Exists(QStringLiteral("select first 1 1 from Item where CategoryID = ?"), {CurrentKey()}))
        throw Exception(Format(MSG_CANNOT_DELETE.Text() + QLatin1Char('.') + MSG_TRANSACTIONS_EXIST.Text(), {Name()}));
}
