#include "inventory/SNTransactionEntriesDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/InputSerialNumberDM.h"
#include "core/PostAudit.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

QVariant SnlDay(TDateTime d) { return QVariant::fromValue(d); }

} // namespace

TdmTransactionSNEntries::TdmTransactionSNEntries(QObject* owner, TIBDatabase* database, int userID,
                                                 TIBTransaction* transaction)
    : TDocumentSession(owner, userID, transaction, database)
{
    const QDate today = Date().ToQDate();
    EntryFromDate = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    EntryToDate = Date();
}

TdmTransactionSNEntries::~TdmTransactionSNEntries()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmTransactionSNEntries::ConnectDatabase()
{
    FTransaction->SetDefaultDatabase(FDatabase);
    ConnectSession();
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("SERIALNUMBERENTRY")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RefreshEntries(); };
        FEvents->RegisterEvents();
    }
}

void TdmTransactionSNEntries::FilterByDate()
{
    FByDate = true;
    RefreshEntries();
}

void TdmTransactionSNEntries::ShowAllDates()
{
    FByDate = false;
    RefreshEntries();
}

void TdmTransactionSNEntries::SetCurrent(int row)
{
    FCurrent = row >= 0 && row < int(FRows.size()) ? row : -1;
}

void TdmTransactionSNEntries::RefreshEntries()
{
    const int keep = FCurrent >= 0 && FCurrent < int(FRows.size()) ? FRows[size_t(FCurrent)].EntryID : 0;
    // what other clerks committed since the last read
    if (FTransaction->InTransaction())
        FTransaction->CommitRetaining();
    QString sql = QStringLiteral(
        "select s.ENTRYID, s.ENTRYDATE, s.TRANSACTIONTYPE, s.TRANSACTIONID, s.ENTRYNO, s.PERSONCHARGE, v.TXNO, v.TXDATE "
        "from SerialNumberEntry s left outer join GET_TRANSACTIONTYPENO(s.TransactionType, s.TransactionID) v on "
        "v.TxType = s.TransactionType and v.TxID = s.TransactionID ");
    QVariantList values;
    if (FByDate) {
        sql += QStringLiteral("where s.EntryDate between ? and ? ");
        values = {SnlDay(EntryFromDate), SnlDay(EntryToDate)};
    } else {
        sql += QStringLiteral("where 1=1 ");
    }
    sql += QStringLiteral("order by s.EntryNo");
    std::vector<Row> rows;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.EntryID = q.Fields(0).AsInteger();
        if (!q.Fields(1).IsNull())
            r.EntryDate = q.Fields(1).AsDateTime();
        r.TransactionType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        r.TransactionID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        r.EntryNo = q.Fields(4).AsString();
        r.PersonCharge = q.Fields(5).AsString();
        r.TxNo = q.Fields(6).AsString();
        r.HasTxDate = !q.Fields(7).IsNull();
        if (r.HasTxDate)
            r.TxDate = q.Fields(7).AsDateTime();
        r.TxTypeName = TdmTransactionSN::TypeName(r.TransactionType);
        rows.push_back(r);
    }
    q.Close();
    FRows = std::move(rows);
    FCurrent = FRows.empty() ? -1 : 0;
    for (int i = 0; i < int(FRows.size()); ++i)
        if (FRows[size_t(i)].EntryID == keep)
            FCurrent = i;
    if (OnRefreshed)
        OnRefreshed();
}

void TdmTransactionSNEntries::DeleteEntry()
{
    if (FCurrent < 0 || FCurrent >= int(FRows.size()))
        return;
    const Row row = FRows[size_t(FCurrent)];
    TIBSQL& q = *FSQL;
    try {
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, row.EntryDate, false);
        if (IsAuditTriggerActive(q)) {
            TPostAudit_SNEntry audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(row.EntryNo.left(30));
            WriteAuditTrail(audit, q, TPostAudit::amDelete, -1);
        }
        ExecSQLValues(q, QStringLiteral("delete from SerialNumberEntry where ENTRYID = ?"), {row.EntryID});
        q.Close();
        FTransaction->CommitRetaining();
    } catch (...) {
        q.Close();
        FTransaction->RollbackRetaining();
        throw;
    }
    RefreshEntries();
}
