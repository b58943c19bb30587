/*
 * Keeps a list of RMA actions in memory and deletes single actions together with what hangs on
 * them. RefreshList builds the statement on first use, sets the filter line and reopens the
 * dataset; opening it runs ReadRows, which copies the result into FRows. Deletion looks in FRows
 * first, so it acts on listed actions only, then rereads the action from the database before
 * changing anything. ConnectDatabase also registers for a database event that refreshes the list.
 * List and deletion share FTransaction.
 */
#include "sales/ActionActivitiesDM.h"

#include "core/DocumentStatements.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/PostAudit.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

TdmActionActivities::TdmActionActivities(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction)
    : TDocumentSession(owner, userID, transaction, database)
{
    // The default range runs from the first of the current month to today: opened on 14 March, it
    // covers 1 March to 14 March. It has no effect until the date filter is switched on.
    const QDate today = QDate::currentDate();
    EntryFromDate = EncodeDate(today.year(), today.month(), 1);
    EntryToDate = EncodeDate(today.year(), today.month(), today.day());
}

TdmActionActivities::~TdmActionActivities()
{
    // FEvents stays null if ConnectDatabase was never called. The alert handler captures this and
    // works on the list, so the registration has to end while the members still exist.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmActionActivities::ConnectDatabase()
{
    ConnectSession();
    // A repeated call keeps the existing registration, so one event does not refresh the list
    // twice.
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("ACTIONACTIVITY")});
        // The list is reread before OnRefresh runs, so its receiver already finds the new rows in
        // FRows.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            RefreshList();
            if (OnRefresh)
                OnRefresh();
        };
        FEvents->RegisterEvents();
    }
}

void TdmActionActivities::UseDateFilter()
{
    // Only the flag changes here; the rows shown stay as they are until the next RefreshList puts
    // the condition into the statement.
    FDateFilter = true;
}

void TdmActionActivities::ClearDateFilter()
{
    FDateFilter = false;
}

namespace {
// Line 4 is the filter, line 5 the order (see tblActionActivities).
const char* const actionsSelect[] = {
    "Select A.*, R.RMANO, R.ITEMNO, I.ItemDescription, IR.ItemDescription  ItemDescriptionReplace from ActionActivity A ",
    "left outer join RMA R on R.RMAID=A.RMAID",
    "left outer join Item I on I.ITemNo=R.ITemNo",
    "left outer join Item IR on IR.ITemNo=A.ITemNoReplace",
    "where 1=1",
    "order by A.EntryDate Desc",
};
} // namespace

void TdmActionActivities::PrepareList()
{
    // A filled statement marks the setup as done. Running it again would reset filter and order,
    // and wrap the AfterOpen handler once more so that ReadRows ran several times per open.
    if (!tblActionActivities.SelectSQL().isEmpty())
        return;
    tblActionActivities.SetName(QStringLiteral("tblActionActivities"));
    tblActionActivities.SetDatabase(FDatabase);
    tblActionActivities.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : actionsSelect)
        lines << QString::fromLatin1(line);
    tblActionActivities.SelectSQL() = lines;
    // The dates are bound at every open: a sort rewrites the statement, which drops them.
    tblActionActivities.BeforeOpen = [this](TDataSet*) {
        // Without the date filter the statement has no such parameters, so they are looked for
        // before being set.
        if (tblActionActivities.SelectSQL().join(QLatin1Char('\n')).contains(QLatin1String(":FromDate"), Qt::CaseInsensitive)) {
            tblActionActivities.ParamByName(QStringLiteral("FromDate")).SetAsDateTime(EntryFromDate);
            tblActionActivities.ParamByName(QStringLiteral("ToDate")).SetAsDateTime(EntryToDate);
        }
    };
    // A handler that is already installed is kept and runs first; ReadRows is added behind it.
    // Every later open, whoever causes it, thus refills FRows.
    const TDataSetNotifyEvent afterOpen = tblActionActivities.AfterOpen;
    tblActionActivities.AfterOpen = [this, afterOpen](TDataSet* ds) {
        if (afterOpen)
            afterOpen(ds);
        ReadRows();
    };
}

void TdmActionActivities::RefreshList()
{
    StartTransactionIfIdle(*FTransaction);
    // Must come before the filter is set: index 4 exists only once the statement has been filled.
    PrepareList();
    // The row the list stands on is found again after the reopen.
    const int current = tblActionActivities.Active() && !tblActionActivities.IsEmpty()
                            ? tblActionActivities.FieldByName(QStringLiteral("ACTIONACTIVITYID"))->AsInteger()
                            : 0;
    tblActionActivities.Close();
    tblActionActivities.SetTransaction(FTransaction);
    // Index 4 counts from zero, so this is the fifth string, just before the order line. The
    // neutral "where 1=1" holds the place when there is no filter, and replacing this one string
    // leaves the order untouched.
    tblActionActivities.SelectSQL()[4] =
        FDateFilter ? QStringLiteral("where A.EntryDate between :FromDate and :ToDate") : QStringLiteral("where 1=1");
    tblActionActivities.Open();
    // If the row was deleted or now falls outside the dates, there is nothing to find and the list
    // stays open all the same.
    if (current > 0)
        tblActionActivities.Locate(QStringLiteral("ACTIONACTIVITYID"), current);
}

void TdmActionActivities::ReadRows()
{
    TDataSet& q = tblActionActivities;
    std::vector<TActionListRow> rows;
    // The loop below moves the dataset's own cursor, so its position is noted here and restored
    // afterwards; 0 stands for an empty result.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    const auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
    // Null becomes 0, which is why later code takes only IDs above 0 as real references.
    const auto num = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TActionListRow r;
        r.ActionActivityID = num("ACTIONACTIVITYID");
        r.ActivityNo = text("ACTIVITYNO");
        r.RMAID = num("RMAID");
        TField* entry = q.FieldByName(QStringLiteral("ENTRYDATE"));
        r.EntryDate = entry->IsNull() ? TDateTime() : entry->AsDateTime();
        r.Technician = text("TECHNICIAN");
        r.RMANo = text("RMANO");
        r.ItemNo = text("ITEMNO");
        r.ActionType = num("ACTIONTYPE");
        r.ItemNoReplace = text("ITEMNOREPLACE");
        r.StockWHID = num("STOCKWHID");
        r.ScrapWHID = num("SCRAPWHID");
        r.ItemDescription = text("ITEMDESCRIPTION");
        r.ItemDescriptionReplace = text("ITEMDESCRIPTIONREPLACE");
        r.ReduceStockID = num("REDUCESTOCKID");
        r.AddScrapID = num("ADDSCRAPID");
        rows.push_back(std::move(r));
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    // The rows are replaced only after the whole result was read; an exception on the way leaves
    // the earlier list in place.
    FRows = std::move(rows);
}

// Works in the caller's transaction, so a rollback there also brings the adjustments back. An ID
// of 0 means there is no such adjustment and is skipped.
void TdmActionActivities::DeleteReplacementAdjustments(int reduceStockID, int addScrapID)
{
    TdmAdjustItems list(nullptr, FUserID, FTransaction, FDatabase);
    list.ByRMA = true;
    list.ConnectDatabase();
    for (int id : {reduceStockID, addScrapID})
        if (id > 0)
            list.DeleteAdjustment(id);
}

void TdmActionActivities::DeleteActionActivity(int actionActivityID)
{
    const auto it = std::find_if(FRows.begin(), FRows.end(),
                                 [&](const TActionListRow& r) { return r.ActionActivityID == actionActivityID; });
    // An action that is not in the loaded list, for example one hidden by the date filter, is
    // passed over without a message.
    if (it == FRows.end() || actionActivityID <= 0)
        return;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // Any failure, the adjustments' deletion included, is rolled back before its message shows:
    // the action keeps its adjustments and components.
    DeleteInListTransaction(q, *FTransaction, FOwnTransaction != nullptr, [&] {
        RunInSavepoint(q, [&] {
            ExecSQLValues(q, QStringLiteral("select ENTRYDATE, ACTIONTYPE, REDUCESTOCKID, ADDSCRAPID, ACTIVITYNO, TRANSACTIONID from "
                                            "ACTIONACTIVITY where ACTIONACTIVITYID = ?"),
                          {actionActivityID});
            // The list may be older than the database: another user can have deleted the action
            // since it was read.
            if (q.Eof()) {
                q.Close();
                throw Exception(MSG_DATAHASDELETE.Text());
            }
            // All values are copied out before the query is closed, because the same query object
            // serves the checks and deletions that follow.
            const TDateTime date = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
            const int type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            const int reduce = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            const int scrap = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
            const QString number = q.Fields(4).AsString();
            const int transactionID = q.Fields(5).IsNull() ? -1 : q.Fields(5).AsInteger();
            q.Close();
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
            TPost_ActionActivity poster;
            // The lock is taken before the first change; if it cannot be had, nothing has been
            // deleted yet.
            if (!poster.LockRecord(q, actionActivityID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            // Only type 2 has its stock adjustments removed here. They go before the invoice check
            // below, so a refusal there relies on the rollback to restore them.
            if (type == 2)
                DeleteReplacementAdjustments(reduce, scrap);
            // An action that an ARINVDET line refers to cannot be deleted; the message names its
            // number.
            if (SelectExists(q, QStringLiteral("Select ActionActivityID from ARINVDET where ActionActivityID = ?"), {actionActivityID}))
                throw Exception(Format(MSG_CANNOT_DELETE.Text(), {number}) + QStringLiteral(". ") + MSG_TRANSACTIONS_EXIST.Text());
            // The components go before the action they belong to, so none is left pointing to a
            // missing one.
            ExecSQLValues(q, QStringLiteral("Delete from RMACOMPONENTUSED where ActionActivityID = ?"), {actionActivityID});
            q.Close();
            TPostAudit_ActionActivity audit;
            audit.SetUserID(FUserID);
            // The audit record takes at most the first 30 characters of the number.
            audit.SetOldNumber(number.left(30));
            if (TPostAudit::IsAuditTriggerActive(q))
                audit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            ExecSQLValues(q, QStringLiteral("delete from ActionActivity where ACTIONACTIVITYID = ?"), {actionActivityID});
            q.Close();
        });
    });
    // Rereads at once instead of waiting for the database event; OnRefresh is not called on this
    // path.
    RefreshList();
}
