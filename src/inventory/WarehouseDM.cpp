/*
 * Supplies the warehouse-specific rules to a general master-record module: its fields, rights,
 * checks and list query. A name is checked when it is entered and again before posting, since
 * another user may have taken it in between. Deleting first looks for uses that forbid it, and
 * only then moves the remaining references to warehouse 0 and removes dependent rows. Warehouse 0
 * is therefore the fixed fallback and may be neither suspended nor deleted. The statement returned
 * by SQL() is shared by these steps, so each closes it after use.
 */
#include "inventory/WarehouseDM.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "inventory/WarehouseText.h"
#include "rtl/Format.h"
#include "core/PostAudit.h"

using namespace ProjectResourceString;

TdmWarehouse::TdmWarehouse(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                           int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("WAREHS"), QStringLiteral("WAREHOUSEID"), QStringLiteral("NAME"),
                       QStringLiteral("Select * from WareHS w"), QStringLiteral("Order by w.Name"),
                       QStringLiteral("Where WarehouseID=:WarehouseID"), QStringLiteral("WarehouseID"),
                       QStringLiteral("select WarehsID from GETWAREHSID"), {QStringLiteral("WAREHOUSES")}, -1, false})
{
    SetAudit(std::make_unique<TPostAudit_Warehouse>());
}

void TdmWarehouse::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("WAREHOUSEID"))->SetRequired(true);
    TField* name = ds->AddField<TStringField>(QStringLiteral("NAME"), 20);
    name->SetDisplayLabel(WarehouseText::WAREHOUSE_NAME.Text());
    // Runs on the value about to be stored, not the one already in the field. An empty name passes
    // here and is refused by CheckNameFilled on saving, so the box can be cleared while typing.
    name->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString();
        CheckRejectedChars(value, WarehouseText::WAREHOUSE_NAME.Text());
        if (!value.trimmed().isEmpty())
            CheckUnique(value);
    };
    ds->AddField<TStringField>(QStringLiteral("DESCRIPTION"), 40);
    ds->AddField<TStringField>(QStringLiteral("ADDRESS1"), 30);
    ds->AddField<TStringField>(QStringLiteral("ADDRESS2"), 30);
    ds->AddField<TStringField>(QStringLiteral("ADDRESS3"), 30);
    ds->AddField<TStringField>(QStringLiteral("PIC"), 30);
    ds->AddField<TSmallintField>(QStringLiteral("SUSPENDED"));
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    // The columns written on both insert and update. The key is added to the first list alone, so
    // changing a record does not rewrite it, and the two transaction id fields are in neither
    // list.
    const QStringList columns{QStringLiteral("NAME"), QStringLiteral("DESCRIPTION"), QStringLiteral("ADDRESS1"),
                              QStringLiteral("ADDRESS2"), QStringLiteral("ADDRESS3"), QStringLiteral("PIC"),
                              QStringLiteral("SUSPENDED")};
    SetWriteStatements(QStringList{QStringLiteral("WAREHOUSEID")} + columns, columns);
}

// Picks the right by what is under way: inserting needs WAREHOUSEC, changing an existing record
// WAREHOUSEE, and a call outside editing counts as a delete and needs WAREHOUSED. Without a
// privilege object nothing is checked.
void TdmWarehouse::CheckSaveRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return;
    if (Editing() && DataSet()->State() == TDataSetState::dsInsert) {
        if (!rights->HasRight(QStringLiteral("WAREHOUSEC")))
            throw Exception(MSG_CANNOT_INSERT.Text());
    } else if (Editing() && !rights->HasRight(QStringLiteral("WAREHOUSEE"))) {
        throw Exception(MSG_CANNOT_EDIT.Text());
    } else if (!Editing() && !rights->HasRight(QStringLiteral("WAREHOUSED"))) {
        throw Exception(strMsg.Text());
    }
}

void TdmWarehouse::SetNewRecordDefaults()
{
    Field(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
}

// Compares in upper case and leaves out the record itself, so "main" collides with another
// warehouse's "Main" but a warehouse can be saved again under its own name.
void TdmWarehouse::CheckUnique(const QString& name)
{
    if (Exists(QStringLiteral("select 1 from WareHS where upper(Name) = ? and WarehouseID <> ?"),
               {name.trimmed().toUpper(), CurrentKey()}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_WAREHOUSE.Text() + QLatin1Char(' ') + name.trimmed()}));
}

// A name of blanks counts as empty. Outside editing it does nothing, so it can be called at any
// time.
void TdmWarehouse::CheckNameFilled()
{
    if (Editing() && Field(QStringLiteral("NAME"))->AsString().trimmed().isEmpty())
        RaiseRequired(1, WarehouseText::WAREHOUSE_NAME.Text());
}

void TdmWarehouse::CheckBeforePost()
{
    CheckNameFilled();
    // Refuses to suspend the default warehouse, which is the one with key 0.
    if (Field(QStringLiteral("WAREHOUSEID"))->AsInteger() == 0 && Field(QStringLiteral("SUSPENDED"))->AsInteger() == 1)
        throw Exception(Format(WarehouseText::CANNOT_SUSPEND.Text(), {STR_DEFAULTWAREHOUSE.Text()}));
    try {
        CheckUnique(Field(QStringLiteral("NAME"))->AsString());
    } catch (const Exception&) {
        // Asks for the focus before the error goes on, so the name box is ready for correction.
        // The 1 is the same control number CheckNameFilled passes.
        DoFocusedCtrl(1);
        throw;
    }
}

void TdmWarehouse::AfterPostWork(bool /*inserting*/)
{
    // More than one warehouse: the company works with several. The warehouse is saved whether
    // or not the company's switch could be set.
    try {
        // Counts all warehouses, suspended ones too: a count of 1 leaves the switch alone, 2 turns
        // it on.
        if (SelectInt(QStringLiteral("select count(*) from WareHS")) > 1)
            EnableCompanyFeatureFlag(SQL(), 1);
    } catch (const std::exception&) {
        // The error ends here, and the shared statement is closed for whoever uses it next.
        SQL().Close();
    }
}

// On a closed list the value is just stored, and BuildListSelect picks it up when the list opens.
void TdmWarehouse::SetSuspendedFilter(int filter)
{
    FSuspendedFilter = filter;
    if (DataSet()->Active())
        RefreshKeepPosition();
}

void TdmWarehouse::BuildListSelect(QStringList& select)
{
    // The select, the suspended filter (none for all), the order: a list's grid rewrites the
    // order line, which stays when the list is read again.
    QString order = Definition().OrderLine;
    // Searches from the end and stops before index 0, the select line. With a last line of "order
    // by w.Name desc" and filter 0, the result is the select line, "Where coalesce(w.Suspended,0)
    // = 0" and that same order line.
    if (KeepListOrder)
        for (int i = select.size() - 1; i >= 1; --i)
            if (select[i].trimmed().startsWith(QLatin1String("order"), Qt::CaseInsensitive)) {
                order = select[i];
                break;
            }
    select = QStringList{Definition().SelectLine};
    // A null in Suspended counts as 0, so such warehouses are listed as active.
    if (FSuspendedFilter == 0 || FSuspendedFilter == 1)
        select << QStringLiteral("Where coalesce(w.Suspended,0) = %1").arg(FSuspendedFilter);
    select << order;
}

QString TdmWarehouse::ConfirmDelText() const
{
    return STR_WAREHOUSE.Text() + QLatin1Char(' ') + Name();
}

QString TdmWarehouse::NewKeyErrorMessage() const
{
    return WarehouseText::MULTI_USER_ERROR.Text();
}

// The refusals for other uses all come before the first update, so a delete they stop has changed
// nothing.
void TdmWarehouse::CheckBeforeDelete()
{
    const int id = CurrentKey();
    const QString name = Name();
    // Some tables need not exist in a given database, and selecting from an absent one would fail.
    // Firebird stores unquoted names in upper case, hence the spelling of the table names passed
    // in.
    const auto tableExists = [this](const char* table) {
        return Exists(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"), {QString::fromLatin1(table)});
    };
    // The condition must hold exactly one placeholder, as one id is bound. The transfer check
    // needs two, for source and destination, and is therefore written out separately.
    const auto refuse = [&](const char* table, const char* condition, const QString& message) {
        if (tableExists(table) &&
            Exists(QStringLiteral("select first 1 1 from %1 where %2").arg(QLatin1String(table), QLatin1String(condition)), {id}))
            throw Exception(message);
    };
    if (id == 0)
        throw Exception(Format(WarehouseText::CANNOT_DELETE_DEFAULT.Text(), {name}));
    if (tableExists("WTRAN") && Exists(QStringLiteral("select first 1 1 from WTran where FromWHID = ? or ToWHID = ?"), {id, id}))
        throw Exception(WarehouseText::USED_IN_TRANSFER.Text());
    for (const char* table : {"WOEXECUTION", "WOEXECUTIONDET", "WOEXECUTIONMAT"})
        refuse(table, "WarehouseID = ?", WarehouseText::USED_IN_WO_EXECUTION.Text());
    for (const char* table : {"MTRLADJ", "MTRLADJDET"})
        refuse(table, "WarehouseID = ?", WarehouseText::USED_IN_MATERIAL_ADJUSTMENT.Text());
    refuse("ITEMHIST", "WarehouseID = ?", Format(WarehouseText::USED_IN_HISTORY.Text(), {name}));
    const TPreferenceData* prefs = GetPreferenceData();
    // Without preferences the option counts as off. When it is on, items using the warehouse block
    // the delete; when off, they are moved to warehouse 0 further down.
    const bool perItem = prefs && prefs->WarehousePerItem;
    if (perItem)
        refuse("ITEM", "WarehouseID = ?", WarehouseText::USED_IN_ITEM.Text());
    // The documents that only name the warehouse go back to the default one.
    try {
        for (const char* table : {"ARINV", "ARINVDET", "APINV", "APITMDET", "MFSHT", "MFSHTDET", "ARREFUND", "ARREFDET",
                                  "APRETURN", "APRETDET"}) {
            // The column is looked up as well as the table, so a table without WarehouseID is
            // passed over instead of failing the update.
            if (!tableExists(table) ||
                !Exists(QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = ? and "
                                       "rdb$field_name = 'WAREHOUSEID'"),
                        {QString::fromLatin1(table)}))
                continue;
            ExecSQLValues(SQL(), QStringLiteral("update %1 set WarehouseID = 0 where WarehouseID = ?").arg(QLatin1String(table)),
                          {id});
            SQL().Close();
        }
    } catch (const Exception&) {
        // Whatever stopped an update, the user is told that the warehouse is in use.
        throw Exception(Format(WarehouseText::USED_IN_HISTORY.Text(), {name}));
    }
    if (!perItem) {
        ExecSQLValues(SQL(), QStringLiteral("update Item set WarehouseID = 0 where WarehouseID = ?"), {id});
        SQL().Close();
    }
    // Rows here are deleted with the warehouse, not moved to warehouse 0.
    for (const char* table : {"EXIMPREFWAREHOUSE", "ITEMBALANCEWAREHOUSE"})
        if (tableExists(table) &&
            Exists(QStringLiteral("select 1 from rdb$relation_fields where rdb$relation_name = ? and "
                                  "rdb$field_name = 'WAREHOUSEID'"),
                   {QString::fromLatin1(table)})) {
            ExecSQLValues(SQL(), QStringLiteral("delete from %1 where WarehouseID = ?").arg(QLatin1String(table)), {id});
            SQL().Close();
        }
}
