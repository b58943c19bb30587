/*
 * Shows the production documents and master records in filtered lists and deletes them, with one
 * engine driven by a constant description per kind: table, columns, select text, events,
 * dependents and poster. Connect sets up the transaction, reads the delete right, fills the list
 * and then listens for database events that refresh it. A delete runs through Delete, which owns
 * the savepoint and error messages, and DeleteDocument, which locks, checks and removes the row.
 * Releases and results hook in before and after the row's removal to take back stock history,
 * serial numbers and balances and to settle the jobs. The shared query from MiscSQL serves these
 * steps in turn.
 */
#include "manufacturing/ProductionListDM.h"

#include "manufacturing/BOMCategoryDM.h"

#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"
#include "manufacturing/BOMCategoryDM.h"
#include "manufacturing/ProductResultCost.h"
#include "manufacturing/ProductionSerialNumbers.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/UpdateWODet.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>
#include <QtCore/QRegularExpression>

namespace PRS = ProjectResourceString;

TManufactureListDataModule::TManufactureListDataModule(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind)
    : TAnchestorDataModule(prerequisite.Owner), FKind(kind), FDatabase(prerequisite.Database), FTransaction(prerequisite.Transaction),
      FUserID(prerequisite.UserID)
{
    tblList.SetName(QString::fromLatin1(kind.ListName));
    // A virtual call made here reaches only this class's version, so derived lists with further
    // filters call their own ResetFilter again in their constructors.
    ResetFilter();
}

TManufactureListDataModule::~TManufactureListDataModule()
{
    // A destructor must not throw, so failures while shutting down are dropped. Events go first so
    // that no alert refreshes a list being closed, and the rollback touches only a transaction
    // this module created, not one lent by the caller.
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        tblList.Close();
        if (FMiscSQL)
            FMiscSQL->Close();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

// The default range is the month to date: opened on the 17th, it runs from the 1st to the 17th.
// The ids are set to -1 because the conditions use an id only when it is above 0.
void TManufactureListDataModule::ResetFilter()
{
    const QDate today = QDate::currentDate();
    FilterByDate = true;
    DateFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    DateTo = TDateTime::FromQDate(today);
    WOID = -1;
    WODetID = -1;
}

std::unique_ptr<TPostGL> TManufactureListDataModule::MakePoster() const
{
    return FKind.Poster();
}

// One query object is created on first use and handed out again and again. Each call closes it, so
// a result from an earlier call must be read out before MiscSQL is called again. The transaction
// is set anew each time because Connect may have supplied it since.
TIBSQL& TManufactureListDataModule::MiscSQL()
{
    if (!FMiscSQL) {
        FMiscSQL = std::make_unique<TIBSQL>();
        FMiscSQL->SetDatabase(FDatabase);
    }
    FMiscSQL->Close();
    FMiscSQL->SetTransaction(FTransaction);
    return *FMiscSQL;
}

// The transaction must be running before the right is read or the list is opened, so it is settled
// first. A lent transaction is used as it is and started only when idle.
void TManufactureListDataModule::Connect()
{
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        // With read_committed a refresh sees what other users have committed since. With nowait a
        // row held by someone else fails at once instead of blocking the window, and Delete turns
        // that failure into a message.
        FOwnTransaction->SetParams(QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTransaction = FOwnTransaction.get();
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    tblList.SetDatabase(FDatabase);
    tblList.SetTransaction(FTransaction);
    // A list without a delete right of its own (persons in charge) always may delete.
    CanDelete = !FKind.RightColumn || !*FKind.RightColumn ||
                SelectInteger(MiscSQL(), QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QString::fromLatin1(FKind.RightColumn)),
                              {FUserID}) == 1;
    Refresh();
    // Listening starts after the first Refresh, and the check on FEvents keeps a second Connect
    // from registering twice.
    if (RegisterEvents && !FKind.Events.empty() && !FEvents) {
        QStringList names;
        for (const char* e : FKind.Events)
            names << QString::fromLatin1(e);
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            // No exception may leave the event callback, since no caller there could handle it.
            try {
                EventAlert(name);
            } catch (const std::exception&) {
                // Read again at the next refresh.
            }
        };
        FEvents->SetEvents(names);
        FEvents->RegisterEvents();
    }
}

// The cast drops the time of day, so a row stamped 14:30 on the last day is still inside the
// range. Both ends are included. The column is looked up under alias r, which the kinds' selects
// give their main table.
QString TManufactureListDataModule::DateRange(const QString& column, TDateTime from, TDateTime to)
{
    return QStringLiteral("cast(r.%1 as date) between '%2' and '%3'")
        .arg(column, from.ToQDate().toString(Qt::ISODate), to.ToQDate().toString(Qt::ISODate));
}

// 0 keeps the rows not suspended, an empty flag among them, and 1 keeps the suspended ones. Any
// other value, such as 2, adds no condition and shows both.
QStringList TManufactureListDataModule::SuspendedCondition(int filter)
{
    if (filter == 0 || filter == 1)
        return {QStringLiteral("coalesce(r.Suspended, 0) = %1").arg(filter)};
    return {};
}

QStringList TManufactureListDataModule::Conditions() const
{
    // The column name is tested by its first character, so a kind without a date must hold an
    // empty string here and not a null pointer.
    if (FilterByDate && *FKind.DateColumn)
        return {DateRange(QString::fromLatin1(FKind.DateColumn), DateFrom, DateTo)};
    return {};
}

// Rebuilds the whole statement from the kind's select, the conditions and the chosen order, then
// reopens the list. The select's %1 takes the conditions, or 1 = 1 when there are none, so that
// its where clause stays valid.
void TManufactureListDataModule::Refresh()
{
    // One document's list (the exchange's delete) shows that document whatever the other filters.
    const QStringList where = KeyFilter > 0 ? QStringList{QStringLiteral("r.%1 = %2").arg(QString::fromLatin1(FKind.KeyColumn)).arg(KeyFilter)}
                                            : Conditions();
    tblList.DisableControls();
    tblList.Close();
    QString sql = QString::fromLatin1(FKind.Select).arg(where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and ")));
    if (!OrderBy.isEmpty()) {
        // The list's rows ordered by the names it shows them under: the order names no alias.
        const qsizetype at = sql.lastIndexOf(QStringLiteral(" order by "), -1, Qt::CaseInsensitive);
        // The kind's own order is cut off before the select is wrapped as a derived table, because
        // the outer order replaces it. Searching from the end finds the final order by and not one
        // inside a subquery.
        if (at > 0)
            sql.truncate(at);
        // Outside the derived table the aliases no longer exist: "r.WONo desc" becomes "WONo
        // desc", and "w.WONo, r.ID" becomes "WONo, ID".
        static const QRegularExpression alias(QStringLiteral("\\b[A-Za-z_]\\w*\\."));
        sql = QStringLiteral("select * from (") + sql + QStringLiteral(") order by ") + QString(OrderBy).remove(alias);
    }
    tblList.SetSelectSQL(sql);
    tblList.Open();
    tblList.EnableControls();
}

void TManufactureListDataModule::EventAlert(const QString& eventName)
{
    for (const char* e : FKind.Events)
        if (eventName == QLatin1String(e)) {
            // One refresh covers the event, so the search stops at the first matching name.
            Refresh();
            return;
        }
}

// Stands on its own: success is committed, and a failure rolls back the whole transaction and
// starts a new one.
bool TManufactureListDataModule::DeleteAndCommit(int id) { return Delete(id, true); }

// Takes part in the caller's transaction: a failure undoes only this delete, and the commit and
// the refresh of the list are left to the caller.
bool TManufactureListDataModule::DeleteInTransaction(int id) { return Delete(id, false); }

// Returns true when the document was deleted and false when there was nothing to delete, unless
// the kind asks for missing records to be refused with a message. Everything else that stops the
// delete is thrown. The kind's own work is done by DeleteDocument inside the savepoint opened
// here.
bool TManufactureListDataModule::Delete(int id, bool commit)
{
    if (!CanDelete)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text());
    // Only a document the list shows is deleted.
    if (!tblList.Active() || tblList.IsEmpty()) {
        if (FKind.RefuseMissing)
            throw Exception(PRS::MSG_NO_RECORD_DELETE.Text());
        return false;
    }
    // Asks the table itself, because a row still on screen may already have been deleted by
    // another user.
    if (!SelectExists(MiscSQL(), QStringLiteral("select %1 from %2 where %1 = ?").arg(QString::fromLatin1(FKind.KeyColumn), Table()), {id})) {
        if (FKind.RefuseMissing)
            throw Exception(PRS::MSG_NO_RECORD_DELETE.Text());
        return false;
    }
    // The row the list stood on, to stand there again (the next one, when it was the row deleted).
    const int at = tblList.Active() ? tblList.RecNo() : 0;
    // The savepoint marks where this delete begins, so undoing it leaves alone whatever the caller
    // did earlier in the same transaction.
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        if (!DeleteDocument(id)) {
            // Held, then not found in the list: the hold is let go, nothing deleted.
            step.Rollback();
            if (commit && FTransaction->InTransaction())
                FTransaction->Commit();
            // The list needs a running transaction to go on reading, so one is started again after
            // the commit.
            if (!FTransaction->InTransaction())
                FTransaction->StartTransaction();
            return false;
        }
        // Runs while the delete can still be undone: an exception from the handler ends in the
        // catch below and the document stays.
        if (OnBeforeCommit)
            OnBeforeCommit();
        step.Release();
        if (commit) {
            FTransaction->Commit();
            if (OnPlaySound)
                OnPlaySound(this);
        }
    } catch (const std::exception& e) {
        // If the transaction has already ended, its savepoint has gone with it, so there is
        // nothing to step back to.
        if (FTransaction->InTransaction())
            step.Rollback();
        // Only a delete that was to commit by itself may throw away the whole transaction.
        // Otherwise the savepoint rollback is enough and the caller's work stays pending.
        if (commit) {
            if (FTransaction->InTransaction())
                FTransaction->Rollback();
            FTransaction->StartTransaction();
        }
        // Told by what the server says, not by its words: a row another user holds, or a row
        // that others still refer to; any other failure as it is.
        if (IsRowLockConflict(e))
            throw Exception(PRS::MSG_CANNOT_LOCKED.Text());
        // A lock conflict can also carry the foreign key sign, so it is excluded before the record
        // is reported as in use. FDeletedName was filled by DeleteDocument before the row was
        // touched, so the message can still name the record.
        if (IsForeignKeyError(e) && !IsLockConflictError(e) && FKind.InUseMessage)
            throw Exception(FKind.InUseMessage(FDeletedName));
        if (IsForeignKeyError(e) && !IsLockConflictError(e))
            throw Exception(Format(PRS::MSG_CANNOT_DELETE.Text() + QStringLiteral("\r") + PRS::MSG_TRANSACTIONS_EXIST.Text(),
                                   {FDeletedName}));
        // Rethrown as it came, so that refusals raised in DeleteDocument or its hooks keep their
        // own type and text.
        throw;
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // Reread only once the delete is final. Of 5 rows, deleting row 3 leaves the list on the
    // former row 4, now numbered 3; deleting row 5 gives min(5, 4) and stands on row 4.
    if (commit) {
        Refresh();
        if (at > 0 && !tblList.IsEmpty())
            tblList.SetRecNo(std::min(at, tblList.RecordCount()));
    }
    return true;
}

// Every use is checked before any child row is removed, so a refusal comes with the details still
// in place. The child statements run in the order the kind lists them, and each takes the
// document's id as its single parameter.
void TManufactureListDataModule::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    for (const TManufactureListKind::TUsedBy& used : FKind.UsedBy)
        if (SelectExists(q, QString::fromLatin1(used.Sql), {id}))
            throw Exception(Format(PRS::MSG_DELETE_DEPTPROJ.Text(), {number, used.Kind->Text()}));
    for (const char* child : FKind.Children)
        ExecSQLValues(q, QString::fromLatin1(child), {id});
    q.Close();
}

// The order matters: lock, read what later steps need, check the period, clear dependents, delete
// the row, then settle and log. Number, description and ids must be read while the row exists.
// Returns false only when the list does not show the id; other refusals are thrown, and Delete
// undoes whatever was done so far.
bool TManufactureListDataModule::DeleteDocument(int id)
{
    TIBSQL& q = MiscSQL();
    const QString key = QString::fromLatin1(FKind.KeyColumn);
    // The row is held: another user's edit of it refuses the delete, told as the refusal.
    if (!MakePoster()->LockRecord(q, id, true))
        throw Exception(PRS::MSG_CANNOT_LOCKED.Text());
    // The lock was taken first, so a false here leaves a held row, which Delete releases by
    // rolling back.
    if (!tblList.Locate(key, Variant(id)))
        return false;
    const bool history = FKind.TransactionType > 0;
    // A kind lacking a column gets a literal in its place, '' or 0, so the four results keep their
    // positions. Without a transaction type the branch and transaction columns are not asked for
    // at all.
    ExecSQLValues(q, QStringLiteral("select %1, %2, %3, %4 from %5 where %6 = ?")
                         .arg(QString::fromLatin1(FKind.NumberColumn), *FKind.DescriptionColumn ? QString::fromLatin1(FKind.DescriptionColumn) : QStringLiteral("''"),
                              history ? QStringLiteral("BRANCHCODEID") : QStringLiteral("0"),
                              history ? QStringLiteral("TRANSACTIONID") : QStringLiteral("0"), Table(), key),
                  {id});
    const QString number = q.Fields(0).AsString();
    const QString description = q.Fields(1).AsString();
    FDeletedName = number;
    const int branch = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const int transactionID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    // A dated document is deleted only within an open period.
    if (*FKind.DateColumn) {
        // Tested before the dependents are touched. The cast gives the check a plain day without a
        // time.
        ExecSQLValues(q, QStringLiteral("select cast(%1 as date) from %2 where %3 = ?").arg(QString::fromLatin1(FKind.DateColumn), Table(), key),
                      {id});
        const TDateTime date = q.Fields(0).AsDateTime();
        q.Close();
        CheckTransactionPeriod(q, PRS::STR_DATE.Text(), nullptr, date, false);
    }
    BeforeDeleteRow(q, id, number);
    ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(Table(), key), {id});
    q.Close();
    // Runs after the row is gone, so work done here no longer counts the deleted document.
    AfterDeleteRow(q, id);
    // A row without a transaction id, read as 0, leaves no entry in the delete history.
    if (history && transactionID > 0)
        AddDeleteHistory(q, FKind.TransactionType, branch, number, FUserID, transactionID);
    // Written last and inside the same savepoint, so a delete that is undone leaves no audit
    // record. Kinds without an audit object skip it.
    if (FKind.Audit && IsAuditTriggerActive(q)) {
        const std::unique_ptr<TPostAudit> audit = FKind.Audit();
        audit->SetUserID(FUserID);
        // The description is cut to 60 characters and the number to 30, while the name is passed
        // whole.
        audit->SetOldDescription(description.left(60));
        // A record named by its number alone (a category) is told by that name.
        audit->SetOldName(number);
        audit->SetOldNumber(number.left(30));
        WriteAuditTrail(*audit, q, TPostAudit::amDelete, -1);
    }
    return true;
}

// ---- releases and results

TProductionDocumentList::TProductionDocumentList(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind)
    : TManufactureListDataModule(prerequisite, kind), FJobs(std::make_unique<TUpdateWODet>())
{
}

TProductionDocumentList::~TProductionDocumentList() = default;

// Adds to the base date condition instead of replacing it, so work order, job and date narrow the
// list together. The job is compared with the header's job; one named only on lines does not
// match.
QStringList TProductionDocumentList::Conditions() const
{
    QStringList where = TManufactureListDataModule::Conditions();
    if (WOID > 0)
        where << QStringLiteral("r.WOID = %1").arg(WOID);
    if (WODetID > 0)
        where << QStringLiteral("r.WODETID = %1").arg(WODetID);
    return where;
}

// Stands in for the base version, so the kind's UsedBy and Children lists are not consulted for
// releases and results. It holds the work order and jobs, takes back stock history, serial numbers
// and balances, and deletes the lines last because the earlier steps still work from them.
void TProductionDocumentList::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    ExecSQLValues(q, QStringLiteral("select WOID, GLHISTID, cast(%1 as date), WODETID from %2 where ID = ?")
                         .arg(QString::fromLatin1(Kind().DateColumn), Table()),
                  {id});
    // -1 marks a document without a work order, and the same value is used for the job; the tests
    // below act only on ids above 0.
    const int wo = q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    const int glHistID = q.Fields(1).AsInteger();
    const TDateTime date = q.Fields(2).AsDateTime();
    const int headerJob = q.Fields(3).IsNull() ? -1 : q.Fields(3).AsInteger();
    q.Close();
    const QString workOrderNo = wo > 0 ? SelectText(q, QStringLiteral("select WONo from WO where ID = ?"), {wo}) : QString();
    // Its work order is held too: a clerk editing it refuses the delete.
    if (wo > 0) {
        // Locked before the jobs, so the usual conflict with someone editing the order is found
        // before anything of the document has been changed.
        TPost_WO order;
        if (!order.LockRecord(q, wo, false))
            throw Exception(Format(ProductionText::WO_BEING_EDITED.Text(), {workOrderNo}));
    }
    const QString lines = QString::fromLatin1(Kind().LineTable);
    FJobs->Clear();
    // The jobs it drew on: the one its header names, else every one its lines name.
    QList<int> jobIDs;
    // A header job of 12 gives just 12. Without one, lines naming 12, 15, 12 and nothing give 12
    // and 15.
    if (headerJob > 0) {
        jobIDs << headerJob;
    } else {
        ExecSQLValues(q, QStringLiteral("select distinct WODETID from %1 where ID = ? and WODETID is not null").arg(lines), {id});
        // The ids are collected first because q is needed again to lock each job, which would
        // disturb a result still being read.
        for (; !q.Eof(); q.Next())
            jobIDs << q.Fields(0).AsInteger();
        q.Close();
    }
    // Each job is held while its standing is brought up to date: another clerk's document on it
    // refuses the delete by the work order's number.
    TPost_WODet job;
    for (const int j : jobIDs) {
        // When the header names no work order, the number for the message is looked up through the
        // job itself.
        if (!job.LockRecord(q, j, false))
            throw Exception(Format(ProductionText::WO_BEING_EDITED.Text(),
                                   {workOrderNo.isEmpty() ? SelectText(q, QStringLiteral("select w.WONo from WODet d join WO w on w.ID = "
                                                                                         "d.WOID where d.ID = ?"),
                                                                       {j})
                                                          : workOrderNo}));
        // Kept in the member until AfterDeleteRow, which settles exactly these jobs. The list was
        // cleared above, so jobs from an earlier delete do not linger.
        FJobs->AddLine(wo, j);
    }
    // Each document type supplies its own version. It must come before the lines are deleted,
    // since it reads items, quantities and warehouses from them.
    RemoveItemHistory(q, id, date, number);
    ProductionSerialNumbers::RemoveDocumentNumbers(q, lines, id);
    MakePoster()->InsertBalanceTemp(q, UserID(), glHistID, QString::fromLatin1(Kind().RemovalText));
    ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(lines), {id});
    q.Close();
}

// Uses the jobs gathered by BeforeDeleteRow. With lines and header both gone, the jobs are settled
// on what the remaining documents say.
void TProductionDocumentList::AfterDeleteRow(TIBSQL& q, int)
{
    ProductResultCost::SettleJobs(q, *FJobs, 0, UserID());
}

// ---- the members

namespace {
// Gives the kinds a plain function to store as their factory. Each call makes a new T and passes
// ownership to the caller as a Base pointer.
template <class T, class Base> std::unique_ptr<Base> Make() { return std::make_unique<T>(); }

// A result taken back: each line's history leaves its own warehouse.
class TResultWithdrawal : public TPostItem_ProdResult {
public:
    // The line warehouse used here is the one chosen by the query in
    // TdmProdMatResults::RemoveItemHistory.
    bool UseLineWarehouse() override { return true; }
};

// The left joins keep releases without a header job or work order in the list. Lines are removed
// through LineTable by the hook in TProductionDocumentList, so no Children are listed.
const TManufactureListKind ReleaseKind{
    .ListName = "tblMatRls",
    .Table = "MATRLS",
    .NumberColumn = "RELEASENO",
    .DescriptionColumn = "DESCRIPTION",
    .DateColumn = "RELEASEDATE",
    .LineTable = "MATRLSDET",
    .RightColumn = "MRC",
    .TransactionType = 150,
    .Events = {"MATERIAL_RELEASE"},
    .Select = "select r.ID, r.ReleaseNo, cast(r.ReleaseDate as date) ReleaseDate, r.WODetId, w.WONo, d.JobDescription, "
              "r.Description, r.TRANSACTIONID, r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID, r.WOId from MatRls r left join "
              "WODet d on d.ID = r.WODetID left join WO w on w.ID = r.WOID where %1 order by r.ReleaseNo",
    .Poster = Make<TPost_MaterialRelease, TPostGL>,
    .RemovalText = "Delete Material Release",
};

// No description column is given, so DeleteDocument reads an empty text for it. The portion shown
// comes from a stored procedure called with each result's id.
const TManufactureListKind ResultKind{
    .ListName = "tblProdResult",
    .Table = "PRODRESULT",
    .NumberColumn = "RESULTNO",
    .DateColumn = "RESULTDATE",
    .LineTable = "PRODRESULTDET",
    .RightColumn = "FGD",
    .TransactionType = 155,
    .Events = {"PRODUCT_RESULT"},
    .Select = "select r.ID, r.ResultNo, r.ResultDate, w.WONo, d.JobDescription, p.Portion, r.WODetId, r.TRANSACTIONID, "
              "r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID, r.WoId from ProdResult r left join Get_ProdResultPortion(r.ID) p "
              "on r.ID = p.ID left join WODet d on r.WODetID = d.ID left join WO w on r.WOID = w.ID where %1 order by "
              "r.ResultNo",
    .Poster = Make<TPost_ProdResult, TPostGL>,
    .RemovalText = "Delete Product Result",
};

// Children are deleted in this order because materials and expenses find their jobs through WODet;
// with the jobs gone first, their subqueries would match nothing. In the first use check, a
// release line's own job comes before its header's: line job 15 under header job 12 counts for 15,
// and a line without a job counts for 12.
const TManufactureListKind WorkOrderKind{
    .ListName = "tblWO",
    .Table = "WO",
    .NumberColumn = "WONO",
    .DescriptionColumn = "DESCRIPTION",
    .DateColumn = "WODATE",
    .RightColumn = "PORDERC",
    .TransactionType = 145,
    .Events = {"WORK_ORDER"},
    .Select = "select r.ID, r.WONo, r.Description, r.WODate, r.ExpectedDate, p.InChargeName, d.ProdDepartmentName, r.Finished, "
              "r.TRANSACTIONID, r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID from WO r left join PersonInCharge p on p.InChargeID "
              "= r.PersonInChargeID left join ProdDepartment d on d.ProdDepartmentID = r.ProdDepartmentID where %1 order by "
              "r.WONo",
    .Poster = Make<TPost_WO, TPostGL>,
    .Audit = Make<TPostAudit_WO, TPostAudit>,
    // A job that releases, results or period ends draw on keeps the work order.
    .UsedBy = {{"select first 1 1 from MatRlsDet d join MatRls m on m.ID = d.ID where coalesce(d.WODetID, m.WODetID) in "
                "(select ID from WODet where WOID = ?)",
                &PRS::TypeMaterialRelease},
               {"select first 1 1 from MatRls where WOID = ?", &PRS::TypeMaterialRelease},
               {"select first 1 1 from ProdResultDet where WODetID in (select ID from WODet where WOID = ?)", &PRS::TypeProductResult},
               {"select first 1 1 from ProdResult where WOID = ?", &PRS::TypeProductResult},
               {"select first 1 1 from PEEXPENSEPROD where WODetID in (select ID from WODet where WOID = ?)", &PRS::STR_TYPEPERIODEND}},
    .Children = {"delete from WODetMat where WODetID in (select ID from WODet where WOID = ?)",
                 "delete from WODetExpense where WODetID in (select ID from WODet where WOID = ?)", "delete from WODet where WOID = ?"},
};

// Also listens for item changes, because the list shows each product's description from Item. The
// join's alias i is also what the category filter in TdmBOMList names.
const TManufactureListKind BOMKind{
    .ListName = "tblBOM",
    .Table = "PRODBOM",
    .KeyColumn = "BOMID",
    .NumberColumn = "BOMNO",
    .DescriptionColumn = "DESCRIPTION",
    .RightColumn = "BOMC",
    .TransactionType = 140,
    .Events = {"BILL_OF_MAT", "ITEM"},
    .Select = "select r.BOMID, r.BOMNo, r.Description, r.ItemNo, i.ItemDescription, r.Suspended, r.BOMIsDefault, r.TRANSACTIONID, "
              "r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID from ProdBOM r left join Item i on r.ItemNo = i.ItemNo where %1 order "
              "by r.BOMNo",
    .Poster = Make<TPost_BOM, TPostGL>,
    .Audit = Make<TPostAudit_BOM, TPostAudit>,
    .Children = {"delete from ProdBOMMat where BOMID = ?", "delete from ProdBOMExpense where BOMID = ?"},
};

// Jobs that use the cost are looked for beforehand so the refusal can name work orders. A
// reference from elsewhere that the database guards is still caught as a foreign key error in
// Delete.
const TManufactureListKind ConvertionCostKind{
    .ListName = "tblConvCosts",
    .Table = "PRODEXPENSE",
    .KeyColumn = "EXPENSEID",
    .NumberColumn = "EXPENSENO",
    .DescriptionColumn = "EXPENSENAME",
    .RightColumn = "STDCOSTC",
    .TransactionType = 139,
    .Events = {"PROD_EXPENSE"},
    .Select = "select r.* from ProdExpense r where %1 order by r.ExpenseNo",
    .Poster = Make<TPost_ConvertionCost, TPostGL>,
    .Audit = Make<TPostAudit_ProdExpense, TPostAudit>,
    .UsedBy = {{"select first 1 1 from WODetExpense where ProdExpenseID = ?", &PRS::TypeWorkOrder}},
};

// The department's name serves as its number, so refusals and the audit record identify it by
// name.
const TManufactureListKind ProdDepartmentKind{
    .ListName = "tblProdDepartments",
    .Table = "PRODDEPARTMENT",
    .KeyColumn = "PRODDEPARTMENTID",
    .NumberColumn = "PRODDEPARTMENTNAME",
    .DescriptionColumn = "DESCRIPTION",
    .RightColumn = "STDCOSTC",
    .Events = {"PROD_DEPARTMENT", "PRODDEPARTMENT"},
    .Select = "select r.* from ProdDepartment r where %1 order by r.ProdDepartmentName",
    .Poster = Make<TPost_ProductionDepartment, TPostGL>,
    .Audit = Make<TPostAudit_ProdDepartment, TPostAudit>,
    .UsedBy = {{"select first 1 1 from WO where ProdDepartmentID = ?", &PRS::TypeWorkOrder}},
};

// The check against work orders is this kind's guard in place of a right, so it must stay as long
// as the right column is empty.
const TManufactureListKind PersonInChargeKind{
    .ListName = "tblPersonsInCharge",
    .Table = "PERSONINCHARGE",
    .KeyColumn = "INCHARGEID",
    .NumberColumn = "INCHARGENO",
    .DescriptionColumn = "INCHARGENAME",
    // No right of its own: anyone may delete a person no work order names.
    .RightColumn = "",
    .Events = {"PERSONINCHARGE"},
    .Select = "select r.* from PersonInCharge r where %1 order by r.InChargeNo",
    .Poster = Make<TPost_PersonInCharge, TPostGL>,
    .Audit = Make<TPostAudit_PersonInCharge, TPostAudit>,
    .UsedBy = {{"select first 1 1 from WO where PersonInChargeID = ?", &PRS::TypeWorkOrder}},
};
// Has no use checks of its own: a category still referred to is stopped by the database's foreign
// key, and Delete then shows InUseMessage. RefuseMissing makes an absent category an error message
// instead of a quiet false.
const TManufactureListKind BOMCategoryKind{
    .ListName = "tblBOMCategory",
    .Table = "BOMCATEGORY",
    .KeyColumn = "CATEGORYID",
    .NumberColumn = "DESCRIPTION",
    // Held to the right that changes a category.
    .RightColumn = "BOME",
    .Events = {"BOM_CATEGORY"},
    .Select = "select r.* from BOMCategory r where %1 order by r.Description",
    .Poster = Make<TPost_ProductCategories, TPostGL>,
    .Audit = Make<TPostAudit_BOMCategory, TPostAudit>,
    .InUseMessage = [](const QString&) { return TDMBOMCategory::InUseMessage(); },
    .RefuseMissing = true,
};

// Details and currency rates are deleted before the record they belong to. The date filters come
// from TdmConvStandardCostList, as the kind itself names no date column.
const TManufactureListKind ConvStandardCostKind{
    .ListName = "tblStdCost",
    .Table = "CONVERSIONSTANDARDCOST",
    .NumberColumn = "CONVERSIONSTDCOSTNO",
    .DescriptionColumn = "DESCRIPTION",
    .RightColumn = "CONVSTDCOSTD",
    .Events = {"CONVERSION_STANDARDCOST", "PROD_EXPENSE"},
    .Select = "select r.* from ConversionStandardCost r where %1 order by r.ConversionStdCostNo",
    .Poster = Make<TPost_ConversionStdCost, TPostGL>,
    .Audit = Make<TPostAudit_ConversionStandardCost, TPostAudit>,
    .Children = {"delete from ConversionStandardCostDet where ID = ?", "delete from CONVSTDCOSTCURRENCYRATE where CONVSTDCOSTID = ?"},
};

// Carries the same list name as the conversion cost kind, so both lists present their dataset
// under one name.
const TManufactureListKind ItemStandardCostKind{
    .ListName = "tblStdCost",
    .Table = "ITEMSTANDARDCOST",
    .NumberColumn = "STDCOSTADJNO",
    .DescriptionColumn = "DESCRIPTION",
    .RightColumn = "STDCOSTD",
    .Events = {"ITEM_STANDARDCOST", "ITEMNOCHANGE"},
    .Select = "select r.* from ItemStandardCost r where %1 order by r.StdCostAdjNo",
    .Poster = Make<TPost_StdCostAdj, TPostGL>,
    .Audit = Make<TPostAudit_ItemStandardCost, TPostAudit>,
    .Children = {"delete from ItemStandardCostDet where ID = ?", "delete from ITEMSTDCOSTCURRENCYRATE where ITEMSTDCOSTID = ?"},
};
} // namespace

TdmBOMCategories::TdmBOMCategories(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, BOMCategoryKind) {}

TdmConvStandardCostList::TdmConvStandardCostList(const TDMPrerequisite& prerequisite)
    : TManufactureListDataModule(prerequisite, ConvStandardCostKind)
{
    // The base constructor ran only its own reset, so the effective date filters are set here.
    ResetFilter();
}

TdmConvStandardCostList::TdmConvStandardCostList(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind,
                                                 const char* dateColumn)
    : TManufactureListDataModule(prerequisite, kind), FDateColumn(dateColumn)
{
    ResetFilter();
}

// Shares filters and conditions with the conversion cost list; only the kind and the adjustment
// date column differ. The reset is done by the constructor it calls.
TdmItemStandardCostList::TdmItemStandardCostList(const TDMPrerequisite& prerequisite)
    : TdmConvStandardCostList(prerequisite, ItemStandardCostKind, "StdCostAdjDate")
{
}

void TdmConvStandardCostList::ResetFilter()
{
    // Must come first: it computes DateFrom and DateTo, which are copied below as the effective
    // range.
    TManufactureListDataModule::ResetFilter();
    // The adjustment dates are off at first, the effective dates of this month on.
    FilterByDate = false;
    FilterByEffectiveDate = true;
    EffectiveFrom = DateFrom;
    EffectiveTo = DateTo;
}

// The two date filters work independently. With both on, a row must satisfy both; with both off,
// every row is listed.
QStringList TdmConvStandardCostList::Conditions() const
{
    QStringList where;
    if (FilterByDate)
        where << DateRange(QLatin1String(FDateColumn), DateFrom, DateTo);
    if (FilterByEffectiveDate)
        where << DateRange(QStringLiteral("EffectiveDate"), EffectiveFrom, EffectiveTo);
    return where;
}

TdmMaterialReleases::TdmMaterialReleases(const TDMPrerequisite& prerequisite) : TProductionDocumentList(prerequisite, ReleaseKind) {}

// Reads the stored lines, so it depends on being called before BeforeDeleteRow removes them. The
// item type comes along from Item through the join.
void TdmMaterialReleases::RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number)
{
    TItemList items;
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, i.ItemType "
                                           "from MatRlsDet d join Item i on i.ItemNo = d.ItemNo where d.ID = ?"),
                         id, items);
    TPostItem_MaterialRelease poster;
    poster.PostRelease(q, id, date, -1, number, items);
}

TdmProdMatResults::TdmProdMatResults(const TDMPrerequisite& prerequisite) : TProductionDocumentList(prerequisite, ResultKind) {}

void TdmProdMatResults::RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number)
{
    TItemList items;
    // Each line leaves the warehouse its history put it in.
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, coalesce(h.WarehouseId, d.WarehouseId) "
                                           "WarehouseId, d.ItemHistID, i.ItemType from ProdResultDet d join Item i on i.ItemNo = "
                                           "d.ItemNo left join ItemHist h on h.ItemHistID = d.ItemHistID where d.ID = ?"),
                         id, items);
    // The derived poster is needed here because it makes the warehouse picked for each line count.
    TResultWithdrawal poster;
    poster.PostResult(q, id, date, -1, number, items);
}

// ---- work orders

TdmWOList::TdmWOList(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, WorkOrderKind) { ResetFilter(); }

// Starts with work orders dated this month that are still open. The expected date range is filled
// in but switched off, so it has sensible limits once a user turns it on.
void TdmWOList::ResetFilter()
{
    TManufactureListDataModule::ResetFilter();
    PersonInChargeID = -1;
    ProdDepartmentID = -1;
    FilterByWODate = true;
    WODateFrom = DateFrom;
    WODateTo = DateTo;
    FilterByExpectedDate = false;
    ExpectedDateFrom = DateFrom;
    ExpectedDateTo = DateTo;
    ShowOnProcess = true;
    ShowClosed = false;
}

// Built without the base conditions: this list has order date filters of its own, so FilterByDate
// has no effect here.
QStringList TdmWOList::Conditions() const
{
    QStringList where;
    if (PersonInChargeID > 0)
        where << QStringLiteral("r.PersonInChargeID = %1").arg(PersonInChargeID);
    if (ProdDepartmentID > 0)
        where << QStringLiteral("r.ProdDepartmentID = %1").arg(ProdDepartmentID);
    if (FilterByWODate)
        where << DateRange(QStringLiteral("WODate"), WODateFrom, WODateTo);
    if (FilterByExpectedDate)
        where << DateRange(QStringLiteral("ExpectedDate"), ExpectedDateFrom, ExpectedDateTo);
    // Both boxes ticked need no condition. Open alone gives 0, closed alone gives 1, and neither
    // gives -1, which matches no order flagged 0 or 1. An empty flag counts as open.
    if (!(ShowOnProcess && ShowClosed))
        where << QStringLiteral("coalesce(r.Finished, 0) in (%1)")
                     .arg(ShowOnProcess ? QStringLiteral("0") : ShowClosed ? QStringLiteral("1") : QStringLiteral("-1"));
    return where;
}

// ---- bills of materials

TdmBOMList::TdmBOMList(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, BOMKind) { ResetFilter(); }

// Lists bills of any category and item at first, but leaves out the suspended ones.
void TdmBOMList::ResetFilter()
{
    TManufactureListDataModule::ResetFilter();
    CategoryID = -1;
    ItemNoFilter.clear();
    SuspendedFilter = 0;
}

QStringList TdmBOMList::Conditions() const
{
    QStringList where;
    if (CategoryID > 0)
        where << QStringLiteral("i.CategoryID = %1").arg(CategoryID);
    // The item number goes into the statement as text, so its quotes are doubled: O'RING is
    // written as 'O''RING'. Without that, the quote would end the literal early.
    if (!ItemNoFilter.isEmpty())
        where << QStringLiteral("r.ItemNo = '%1'").arg(QString(ItemNoFilter).replace(u'\'', QStringLiteral("''")));
    return where + SuspendedCondition(SuspendedFilter);
}

// ---- conversion costs, production departments, persons in charge

TdmConvertionCosts::TdmConvertionCosts(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, ConvertionCostKind)
{
    ResetFilter();
}

void TdmConvertionCosts::ResetFilter()
{
    // The base reset comes first, then this list's own default. SuspendedCondition gives no
    // condition for 2, so that value stands for suspended and active costs together.
    TManufactureListDataModule::ResetFilter();
    SuspendedFilter = 2;
}

// The defaults set by the base constructor are enough, so no second reset follows here.
TdmProdDepartments::TdmProdDepartments(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, ProdDepartmentKind) {}

TdmPersonsInCharge::TdmPersonsInCharge(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite, PersonInChargeKind) {}
