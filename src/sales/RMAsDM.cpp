/*
 * Keeps the claim list as an open data set and as plain rows, and deletes claims. ConnectDatabase
 * must run first: it opens the session and listens for the "RMA" database event. RefreshList
 * rewrites the filter line from the date switch and StatusFlags and reopens tblRMAs, whose hooks
 * bind the dates and copy the result into FRows. DeleteRMA looks its claim up in FRows, makes its
 * checks and the deletion inside one savepoint, then refreshes the list.
 */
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
    // The default period runs from the first of the current month to today: on 17 May it is 1 May
    // to 17 May.
    const QDate today = QDate::currentDate();
    RMAFromDate = EncodeDate(today.year(), today.month(), 1);
    RMAToDate = EncodeDate(today.year(), today.month(), today.day());
}

TdmRMAs::~TdmRMAs()
{
    // The event object is a child of this one and would outlive the members its callback uses, so
    // it stops listening here, while they still exist.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmRMAs::ConnectDatabase()
{
    ConnectSession();
    // A second call registers nothing again, so an event refreshes the list once.
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("RMA")});
        // The rows are read again before OnRefresh runs, so its receiver already sees the new
        // list.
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
    // The index of a flag is its standing code: with Received and Repaired on, the result is
    // '0','2'. The "-1" for no flag keeps the "in (...)" test valid SQL while matching none of the
    // codes 0 to 4.
    QStringList codes;
    for (int i = 0; i < int(StatusFlags.size()); ++i)
        if (StatusFlags[size_t(i)])
            codes << QStringLiteral("'%1'").arg(i);
    return codes.isEmpty() ? QStringLiteral("-1") : codes.join(QLatin1Char(','));
}

namespace {
// Line 1 is the filter, line 2 the order (see tblRMAs).
const char* const rmasSelect[] = {
    "select R.*, P.PersonNo, P.Name, I.ItemDescription, v.Status from RMA R left outer join PersonData P on "
    "P.ID=R.CustomerID left outer join Item I on I.ItemNo=R.ItemNo left outer join GET_STATUSRMA(R.RMAID) v on "
    "v.RMAID=R.RMAID",
    "where 1=1",
    "order by R.RMADate Desc",
};
} // namespace

void TdmRMAs::PrepareList()
{
    // A filled statement marks the data set as prepared. Going on would put back the default order
    // over the one the grid chose and wrap the AfterOpen hook once more.
    if (!tblRMAs.SelectSQL().isEmpty())
        return;
    tblRMAs.SetName(QStringLiteral("tblRMAs"));
    tblRMAs.SetDatabase(FDatabase);
    tblRMAs.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : rmasSelect)
        lines << QString::fromLatin1(line);
    tblRMAs.SelectSQL() = lines;
    tblRMAs.AddField<TStringField>(QStringLiteral("STATUSNAME"), 20, TFieldKind::fkCalculated);
    tblRMAs.OnCalcFields = [](TDataSet* ds) {
        TField* status = ds->FindField(QStringLiteral("STATUS"));
        ds->FieldByName(QStringLiteral("STATUSNAME"))
            ->SetAsString(status && !status->IsNull() ? StatusName(status->AsInteger()) : QString());
    };
    // The dates are bound at every open: a sort rewrites the statement, which drops them.
    tblRMAs.BeforeOpen = [this](TDataSet*) {
        // With the date filter off the statement has no such parameters, so the text is tested
        // before they are looked up.
        if (tblRMAs.SelectSQL().join(QLatin1Char('\n')).contains(QLatin1String(":FromDate"), Qt::CaseInsensitive)) {
            tblRMAs.ParamByName(QStringLiteral("FromDate")).SetAsDateTime(RMAFromDate);
            tblRMAs.ParamByName(QStringLiteral("ToDate")).SetAsDateTime(RMAToDate);
        }
    };
    // A handler set earlier is kept and runs first. Because the copying hangs on the open itself,
    // FRows also follows a reopen caused by sorting in the grid.
    const TDataSetNotifyEvent afterOpen = tblRMAs.AfterOpen;
    tblRMAs.AfterOpen = [this, afterOpen](TDataSet* ds) {
        if (afterOpen)
            afterOpen(ds);
        ReadRows();
    };
}

void TdmRMAs::RefreshList()
{
    StartTransactionIfIdle(*FTransaction);
    PrepareList();
    // The row the list stands on is found again after the reopen.
    const int current = tblRMAs.Active() && !tblRMAs.IsEmpty() ? tblRMAs.FieldByName(QStringLiteral("RMAID"))->AsInteger() : 0;
    // The standing codes are the program's own digits; the dates are parameters.
    QString where = FDateFilter ? QStringLiteral("where R.RMADate between :FromDate and :ToDate") : QStringLiteral("where 1=1");
    where += QStringLiteral(" and v.Status in (") + GetStatusFilter() + QLatin1Char(')');
    // Only index 1 is replaced, so the order at index 2 stays as the grid left it. With two
    // standings chosen the line reads "where R.RMADate between :FromDate and :ToDate and v.Status
    // in ('0','1')". A claim whose standing is null fails that test and is left out, even with all
    // five flags on.
    tblRMAs.Close();
    tblRMAs.SetTransaction(FTransaction);
    tblRMAs.SelectSQL()[1] = where;
    tblRMAs.Open();
    if (current > 0)
        tblRMAs.Locate(QStringLiteral("RMAID"), current);
}

void TdmRMAs::ReadRows()
{
    TDataSet& q = tblRMAs;
    std::vector<TRMAListRow> rows;
    // Reading the rows moves the cursor of the data set the grid shows, so the record number is
    // kept and set again afterwards; 0 means there was no row to return to.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    const auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
    const auto integer = [&](const char* f, int none) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? none : field->AsInteger();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TRMAListRow r;
        r.RMAID = integer("RMAID", 0);
        r.CustomerID = integer("CUSTOMERID", 0);
        r.RMADate = q.FieldByName(QStringLiteral("RMADATE"))->IsNull() ? TDateTime()
                                                                       : q.FieldByName(QStringLiteral("RMADATE"))->AsDateTime();
        r.RMANo = text("RMANO");
        r.ShipTo = text("SHIPTO");
        r.PersonNo = text("PERSONNO");
        r.Name = text("NAME");
        r.ItemDescription = text("ITEMDESCRIPTION");
        // A null standing becomes -1 and not 0, which would pass for Received; StatusName then
        // gives an empty name.
        r.Status = integer("STATUS", -1);
        r.SerialNumber = text("SERIALNUMBER");
        r.StatusName = StatusName(r.Status);
        rows.push_back(std::move(r));
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    // Replaced in one step at the end: if reading a row throws, FRows still holds the previous
    // list.
    FRows = std::move(rows);
}

void TdmRMAs::DeleteRMA(int rmaID)
{
    // A claim that is not among the rows last read, for instance one the filter hides, is ignored
    // without a message.
    const auto it = std::find_if(FRows.begin(), FRows.end(), [&](const TRMAListRow& r) { return r.RMAID == rmaID; });
    if (it == FRows.end())
        return;
    // A copy, because a refresh replaces FRows and would leave a reference into it dangling.
    const TRMAListRow row = *it;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    DeleteInListTransaction(q, *FTransaction, FOwnTransaction != nullptr, [&] {
        RunInSavepoint(q, [&] {
            // The row is read again because another user may have deleted the claim since the list
            // was read. The checks then run in order: the claim exists, its date is in a permitted
            // period, its record can be locked, no action names it.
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
            // One action is enough to refuse, and its number goes into the message beside the
            // claim's.
            const QString action = SelectText(q, QStringLiteral("select first 1 ACTIVITYNO from ACTIONACTIVITY where RMAID = ?"), {rmaID});
            if (!action.isEmpty())
                throw Exception(Format(RMAText::CLAIM_HAS_ACTION.Text(), {row.RMANo, action}));
            // The old number, cut to 30 characters, must be set before the audit entry is written.
            // Entry and deletion share the savepoint, so a failed delete leaves no entry behind.
            FAudit.SetOldNumber(row.RMANo.left(30));
            if (TPostAudit::IsAuditTriggerActive(q))
                FAudit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
            ExecSQLValues(q, QStringLiteral("delete from RMA where RMAID = ?"), {rmaID});
            q.Close();
        });
    });
    // Reached only after a successful deletion; an exception above leaves the list as it was.
    RefreshList();
}
