#include "sales/RMAsDM.h"

#include "core/DocumentStatements.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/RMAText.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

TdmRMAs::TdmRMAs(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction)
    : TDocumentSession(owner, userID, transaction, database)
{
    FAudit.SetUserID(userID);
    const QDate today = QDate::currentDate();
    RMAFromDate = EncodeDate(today.year(), today.month(), 1);
    RMAToDate = EncodeDate(today.year(), today.month(), today.day());
}

TdmRMAs::~TdmRMAs()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmRMAs::ConnectDatabase()
{
    ConnectSession();
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("RMA")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            RefreshList();
            if (OnRefresh)
                OnRefresh();
        };
        FEvents->RegisterEvents();
    }
}

void TdmRMAs::UseDateFilter()
{
    FDateFilter = true;
}

void TdmRMAs::ClearDateFilter()
{
    FDateFilter = false;
}

QString TdmRMAs::StatusName(int status)
{
    switch (status) {
    case 0: return RMAText::RECEIVED.Text();
    case 1: return RMAText::CANCELED.Text();
    case 2: return RMAText::REPAIRED.Text();
    case 3: return RMAText::REPLACED.Text();
    case 4: return RMAText::RETURNED.Text();
    default: return {};
    }
}

QString TdmRMAs::GetStatusFilter() const
{
    QStringList codes;
    for (int i = 0; i < int(StatusFlags.size()); ++i)
        if (StatusFlags[size_t(i)])
            codes << QStringLiteral("'%1'").arg(i);
    return codes.isEmpty() ? QStringLiteral("-1") : codes.join(QLatin1Char(','));
}

void TdmRMAs::RefreshList()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // The standing codes are the program's own digits; the dates are parameters.
    QString where = FDateFilter ? QStringLiteral("where R.RMADate between ? and ?") : QStringLiteral("where 1=1");
    where += QStringLiteral(" and v.Status in (") + GetStatusFilter() + QLatin1Char(')');
    QVariantList values;
    if (FDateFilter)
        values << QVariant::fromValue(RMAFromDate) << QVariant::fromValue(RMAToDate);
    ExecSQLValues(q, QStringLiteral("select R.RMAID, R.CUSTOMERID, R.RMADATE, R.RMANO, R.SHIPTO, P.PersonNo, P.Name, "
                                    "I.ItemDescription, v.Status, R.SERIALNUMBER from RMA R left outer join PersonData P on "
                                    "P.ID = R.CustomerID left outer join Item I on I.ItemNo = R.ItemNo left outer join "
                                    "GET_STATUSRMA(R.RMAID) v on v.RMAID = R.RMAID %1 order by R.RMADate Desc, R.RMANO")
                         .arg(where),
                  values);
    std::vector<TRMAListRow> rows;
    for (; !q.Eof(); q.Next()) {
        TRMAListRow r;
        r.RMAID = q.Fields(0).AsInteger();
        r.CustomerID = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        r.RMADate = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
        r.RMANo = q.Fields(3).AsString();
        r.ShipTo = q.Fields(4).AsString();
        r.PersonNo = q.Fields(5).AsString();
        r.Name = q.Fields(6).AsString();
        r.ItemDescription = q.Fields(7).AsString();
        r.Status = q.Fields(8).IsNull() ? -1 : q.Fields(8).AsInteger();
        r.SerialNumber = q.Fields(9).AsString();
        r.StatusName = StatusName(r.Status);
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
}

void TdmRMAs::DeleteRMA(int rmaID)
{
    const auto it = std::find_if(FRows.begin(), FRows.end(), [&](const TRMAListRow& r) { return r.RMAID == rmaID; });
    if (it == FRows.end())
        return;
    const TRMAListRow row = *it;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    DeleteInListTransaction(q, *FTransaction, FOwnTransaction != nullptr, [&] {
        RunInSavepoint(q, [&] {
            ExecSQLValues(q, QStringLiteral("select RMADATE, TRANSACTIONID from RMA where RMAID = ?"), {rmaID});
            if (q.Eof()) {
                q.Close();
                throw Exception(MSG_DATAHASDELETE.Text());
            }
            const TDateTime date = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
            const int transactionID = q.Fields(1).IsNull() ? -1 : q.Fields(1).AsInteger();
            q.Close();
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
            if (!FPoster.LockRecord(q, rmaID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            const QString action = SelectText(q, QStringLiteral("select first 1 ACTIVITYNO from ACTIONACTIVITY where RMAID = ?"), {rmaID});
            if (!action.isEmpty())
                throw Exception(Format(RMAText::CLAIM_HAS_ACTION.Text(), {row.RMANo, action}));
            FAudit.SetOldNumber(row.RMANo.left(30));
            if (TPostAudit::IsAuditTriggerActive(q))
                FAudit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            ExecSQLValues(q, QStringLiteral("delete from RMA where RMAID = ?"), {rmaID});
            q.Close();
        });
    });
    RefreshList();
}
