/*
 * Looks up and checks what is typed on a production line, using a query object the caller lends.
 * The Fill functions write one field of a key and text pair from the other; the Validate functions
 * change nothing and throw on a bad value. The rest hold the work order, collect the jobs a
 * document touches, find the work-in-process account and shut a module down. The lent query
 * carries one result at a time, so a result is read out and closed before the query is used again.
 */
#include "manufacturing/ProductionLines.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "fb/IBEvents.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/UpdateWODet.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

namespace ProductionLines {

// Without preference data the option counts as off.
bool WarehousePerItem()
{
    TPreferenceData* p = GetPreferenceData();
    return p && p->WarehousePerItem;
}

void FillWarehouseName(TIBSQL& q, TField* idField, TField* nameField)
{
    if (idField->IsNull()) {
        nameField->Clear();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select Name from WareHs where WarehouseId = ?"), {idField->AsInteger()});
    const bool found = !q.Eof();
    const QString name = found ? q.Fields(0).AsString() : QString();
    // Closed before the throw, so a refused warehouse leaves no open cursor in the lent query.
    q.Close();
    if (!found)
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_5.Text(), {PRS::STR_WAREHOUSE.Text()}));
    nameField->SetAsString(name);
}

void FillWarehouseID(TIBSQL& q, TField* nameField, TField* idField)
{
    if (nameField->AsString().isEmpty()) {
        idField->Clear();
        return;
    }
    // Case is ignored just as in ValidateWarehouseName, so a name that passed the check is found
    // here too.
    idField->SetAsInteger(SelectInteger(q, QStringLiteral("select WarehouseID from WAREHS where Upper(Name) = Upper(?)"),
                                        {nameField->AsString()}));
}

void ValidateWarehouseName(TIBSQL& q, const QString& name)
{
    if (name.isEmpty())
        return;
    if (!SelectExists(q, QStringLiteral("select WarehouseID from WAREHS where Upper(Name) = Upper(?)"), {name}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_5.Text(), {PRS::STR_WAREHOUSE.Text()}));
    CheckWarehouseNameSuspended(q, name);
}

void FillJobDescription(TIBSQL& q, TField* jobField, TField* descriptionField)
{
    if (jobField->IsNull())
        descriptionField->Clear();
    else
        descriptionField->SetAsString(SelectText(q, QStringLiteral("select JobDescription from WODet where Id = ?"), {jobField->AsInteger()}));
}

void FillJobID(TIBSQL& q, int workOrderID, TField* descriptionField, TField* jobField)
{
    const QString description = descriptionField->AsString();
    if (description.isEmpty()) {
        jobField->Clear();
        return;
    }
    // max(Id) settles duplicates: jobs 14 and 17 with the same description give 17. Without a
    // match the aggregate still returns a row, coalesced to 0, and the job field keeps the value
    // it had.
    const int job = SelectInteger(q, QStringLiteral("select coalesce(max(Id), 0) from WODet where WOId = ? and JobDescription = ?"),
                                  {workOrderID, description});
    if (job > 0)
        jobField->SetAsInteger(job);
}

void ValidateJobDescription(TIBSQL& q, int workOrderID, const QString& description)
{
    if (description.isEmpty())
        return;
    if (!SelectExists(q, QStringLiteral("select Id from WODet where WOId = ? and JobDescription = ?"), {workOrderID, description}))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_5.Text(), {PRS::STR_JOB.Text() + QStringLiteral(" \"") + description + u'"'}));
}

void ValidateUnit(TIBSQL& q, const QString& itemNo, const QString& unit)
{
    if (unit.isEmpty())
        return;
    ExecSQLValues(q, QStringLiteral("select Unit1, Unit2, Unit3 from Item where ItemNo = ?"), {itemNo});
    bool found = false;
    // An unknown item gives no row, so the loop is not entered and the unit is refused.
    for (int i = 0; !q.Eof() && i < 3; ++i)
        found = found || q.Fields(i).AsString().compare(unit, Qt::CaseInsensitive) == 0;
    q.Close();
    if (!found)
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_4.Text(), {PRS::STR_UNIT.Text() + u' ' + unit}));
}

// Gives 1 when no unit is typed, when the unit is not on the item's list, and when its ratio is
// empty or 0, so a caller can divide by the result.
Currency UnitRatioOf(TIBItemUnitQuery& units, const QString& itemNo, const QString& unit)
{
    if (unit.isEmpty())
        return Currency(1);
    units.OpenForItem(itemNo);
    if (units.Locate(QStringLiteral("Unit"), Variant(unit), 0)) {
        const TField* ratio = units.FieldByName(QStringLiteral("Ratio"));
        if (!ratio->IsNull() && ratio->AsCurrency() != Currency())
            return ratio->AsCurrency();
    }
    return Currency(1);
}

void LockWorkOrder(TIBSQL& q, int workOrderID)
{
    // An id of 0 or less stands for no work order, and nothing is held.
    if (workOrderID <= 0)
        return;
    TPost_WO poster;
    if (!poster.LockRecord(q, workOrderID, false))
        throw Exception(Format(ProductionText::WO_BEING_EDITED.Text(),
                               {SelectText(q, QStringLiteral("select WONo from WO where ID = ?"), {workOrderID})}));
}

// A header job wins: with header job 12 only 12 is registered, whatever the lines name. Without
// one, lines naming 12, 15 and 12 register 12 and 15. The table name goes into the statement as
// text because a parameter can't stand for a table.
void RegisterJobs(TIBSQL& q, TUpdateWODet& jobs, int workOrderID, const TField* headerJob, const QString& lineTable, int documentID)
{
    if (!headerJob->IsNull()) {
        jobs.AddLine(workOrderID, headerJob->AsInteger());
        return;
    }
    ExecSQLValues(q, QStringLiteral("select distinct WODetId from %1 where Id = ? and WODetId is not null").arg(lineTable), {documentID});
    QList<int> lines;
    for (; !q.Eof(); q.Next())
        lines << q.Fields(0).AsInteger();
    q.Close();
    for (const int line : lines)
        jobs.AddLine(workOrderID, line);
}

QString WipAccount(TIBSQL& q)
{
    const QString wip = SelectText(q, QStringLiteral("select GLAccount from DEFACCNT where Name like ?"), {QStringLiteral("WIP_INVENTORY")});
    // An account of blanks counts as none.
    if (wip.trimmed().isEmpty())
        throw Exception(Format(PRS::MSG_DEFAULT_ACCNT_NOT_FOUND.Text(), {PRS::STR_ACCOUNT.Text(), ProductionText::WIP_INVENTORY.Text()}));
    return wip;
}

// Each dataset has a try of its own, so one that fails does not keep the others open. Pending
// edits are cancelled, not posted. Failures are swallowed, which lets a destructor call this.
void CloseQuietly(TIBEvents* events, std::initializer_list<TDataSet*> dataSets)
{
    if (events && events->Registered()) {
        try {
            events->UnRegisterEvents();
        } catch (...) {
        }
    }
    for (TDataSet* d : dataSets) {
        if (!d)
            continue;
        try {
            if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
                d->Cancel();
            d->Close();
        } catch (...) {
        }
    }
}

} // namespace ProductionLines
