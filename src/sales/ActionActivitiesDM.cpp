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
    const QDate today = QDate::currentDate();
    EntryFromDate = EncodeDate(today.year(), today.month(), 1);
    EntryToDate = EncodeDate(today.year(), today.month(), today.day());
}

TdmActionActivities::~TdmActionActivities()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmActionActivities::ConnectDatabase()
{
    ConnectSession();
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("ACTIONACTIVITY")});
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
    FDateFilter = true;
}

void TdmActionActivities::ClearDateFilter()
{
    FDateFilter = false;
}

void TdmActionActivities::RefreshList()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    const QString where = FDateFilter ? QStringLiteral("where A.EntryDate between ? and ?") : QStringLiteral("where 1=1");
    QVariantList values;
    if (FDateFilter)
        values << QVariant::fromValue(EntryFromDate) << QVariant::fromValue(EntryToDate);
    ExecSQLValues(q, QStringLiteral("Select A.ACTIONACTIVITYID, A.ACTIVITYNO, A.RMAID, A.ENTRYDATE, A.TECHNICIAN, R.RMANO, "
                                    "R.ITEMNO, A.ACTIONTYPE, A.ITEMNOREPLACE, A.STOCKWHID, A.SCRAPWHID, I.ItemDescription, "
                                    "IR.ItemDescription, A.REDUCESTOCKID, A.ADDSCRAPID from ActionActivity A left outer join "
                                    "RMA R on R.RMAID = A.RMAID left outer join Item I on I.ITemNo = R.ITemNo left outer join "
                                    "Item IR on IR.ITemNo = A.ITemNoReplace %1 order by A.EntryDate Desc, A.ACTIVITYNO")
                         .arg(where),
                  values);
    const auto num = [&q](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    std::vector<TActionListRow> rows;
    for (; !q.Eof(); q.Next()) {
        TActionListRow r;
        r.ActionActivityID = num(0);
        r.ActivityNo = q.Fields(1).AsString();
        r.RMAID = num(2);
        r.EntryDate = q.Fields(3).IsNull() ? TDateTime() : q.Fields(3).AsDateTime();
        r.Technician = q.Fields(4).AsString();
        r.RMANo = q.Fields(5).AsString();
        r.ItemNo = q.Fields(6).AsString();
        r.ActionType = num(7);
        r.ItemNoReplace = q.Fields(8).AsString();
        r.StockWHID = num(9);
        r.ScrapWHID = num(10);
        r.ItemDescription = q.Fields(11).AsString();
        r.ItemDescriptionReplace = q.Fields(12).AsString();
        r.ReduceStockID = num(13);
        r.AddScrapID = num(14);
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
}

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
            if (q.Eof()) {
                q.Close();
                throw Exception(MSG_DATAHASDELETE.Text());
            }
            const TDateTime date = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
            const int type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            const int reduce = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            const int scrap = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
            const QString number = q.Fields(4).AsString();
            const int transactionID = q.Fields(5).IsNull() ? -1 : q.Fields(5).AsInteger();
            q.Close();
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
            TPost_ActionActivity poster;
            if (!poster.LockRecord(q, actionActivityID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            if (type == 2)
                DeleteReplacementAdjustments(reduce, scrap);
            if (SelectExists(q, QStringLiteral("Select ActionActivityID from ARINVDET where ActionActivityID = ?"), {actionActivityID}))
                throw Exception(Format(MSG_CANNOT_DELETE.Text(), {number}) + QStringLiteral(". ") + MSG_TRANSACTIONS_EXIST.Text());
            ExecSQLValues(q, QStringLiteral("Delete from RMACOMPONENTUSED where ActionActivityID = ?"), {actionActivityID});
            q.Close();
            TPostAudit_ActionActivity audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(number.left(30));
            if (TPostAudit::IsAuditTriggerActive(q))
                audit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            ExecSQLValues(q, QStringLiteral("delete from ActionActivity where ACTIONACTIVITYID = ?"), {actionActivityID});
            q.Close();
        });
    });
    RefreshList();
}
