/*
 * Keeps the list of SPTPPWPB rows current and creates or deletes whole returns. ConnectDatabase
 * has to run before RefreshList or DeleteReturn, since it gives the list and the shared statement
 * FMisc their database and transaction. After that, a database event named SPTPP reopens the list.
 * DeleteReturn and AutoCreate each work inside a savepoint on the same transaction.
 */
#include "tax/CustomSPTDM.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "tax/SPTPPDM.h"

#include <QtCore/QStringList>
#include <vector>

TdmSPTs::TdmSPTs(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FUserID(userID)
{
    // A transaction passed in remains the caller's; only one created here is rolled back in the
    // destructor. With nowait a lock conflict fails at once instead of blocking the program.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetParams(
            {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FTransaction = FOwnTransaction.get();
    }
    FList = std::make_unique<TIBQuery>();
    FList->SetName(QStringLiteral("QrySPTs"));
    // The order is the statement's second line: the list's grid sorts by its column titles.
    FList->SQL() = QStringList{QStringLiteral("select * from SPTPPWPB"), QStringLiteral("order by SPTPPNo")};
    FMisc = std::make_unique<TIBSQL>();
}

// Events are unregistered before the list closes, so that an alert does not reopen it. Exceptions
// are swallowed because one leaving a destructor would end the program.
TdmSPTs::~TdmSPTs()
{
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        FList->Close();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

void TdmSPTs::ConnectDatabase()
{
    FList->SetDatabase(FDatabase);
    FList->SetTransaction(FTransaction);
    FMisc->SetDatabase(FDatabase);
    FMisc->SetTransaction(FTransaction);
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The event object is created once and registered only when it is not yet, so the method can
    // be called again.
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("SPTPP")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { IBEventsEventAlert(name); };
    }
    if (!FEvents->Registered())
        FEvents->RegisterEvents();
}

void TdmSPTs::RefreshList()
{
    // Reopening loses the current row, so its key is kept and looked up afterwards. The key stays
    // unset when the list was closed or empty, and the lookup is then skipped.
    Variant id;
    if (FList->Active() && !FList->IsEmpty())
        id = FList->FieldByName(QStringLiteral("SPTPPWPBID"))->Value();
    FList->Close();
    FList->Open();
    if (!FList->IsEmpty() && !VarIsNullOrEmpty(id))
        FList->Locate(QStringLiteral("SPTPPWPBID"), id);
}

void TdmSPTs::IBEventsEventAlert(const QString& eventName)
{
    if (eventName.compare(QStringLiteral("SPTPP"), Qt::CaseInsensitive) == 0)
        RefreshList();
}

void TdmSPTs::DeleteReturn(int id)
{
    // Release comes last, so it is reached only if no statement has thrown.
    TIBSavepoint step(FDatabase, FTransaction);
    auto run = [&](const QString& sql, const QVariantList& values) {
        ExecSQLValues(*FMisc, sql, values);
        FMisc->Close();
    };
    // These tables carry the return's own id, so they can be emptied without looking up other
    // keys.
    for (const char* table : {"sptppwpb_1771VIB", "sptppwpb_1771VIA", "sptppwpb_1771VB", "sptppwpb_1771VA",
                              "sptppwpb_1771IVB", "sptppwpb_1771IVA", "sptppwpb_1771III", "sptppwpb_Tarif",
                              "sptppwpb_fiscalcorrection"})
        run(QStringLiteral("delete from %1 where sptppwpbid=?").arg(QString::fromLatin1(table)), {id});
    // The tables below the detail rows are keyed by DetailID alone, so the keys are collected
    // before the rows holding them are deleted.
    std::vector<int> keys;
    {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select DetailID from sptppwpb_1771I where sptppwpbid=?"), {id});
        for (; !q.Eof(); q.Next())
            keys.push_back(q.Fields(0).AsInteger());
    }
    for (int d : keys) {
        run(QStringLiteral("delete from sptppwpb_uraian_rumus where detailID=?"), {d});
        run(QStringLiteral("delete from sptppwpb_1771IGLAccount where detailID=?"), {d});
    }
    run(QStringLiteral("delete from sptppwpb_1771I where sptppwpbid=?"), {id});
    // The same list now takes the RumusID keys, since sptppwpb_uraian_rumus rows are linked by
    // that column as well as by detailID.
    keys.clear();
    {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select RumusID from sptppwpb_uraian where sptppwpbid=?"), {id});
        for (; !q.Eof(); q.Next())
            keys.push_back(q.Fields(0).AsInteger());
    }
    for (int r : keys)
        run(QStringLiteral("delete from sptppwpb_uraian_rumus where rumusID=?"), {r});
    run(QStringLiteral("delete from sptppwpb_uraian where sptppwpbid=?"), {id});
    // The return's own row goes last, after the rows that refer to it.
    run(QStringLiteral("delete from sptppwpb where sptppwpbid=?"), {id});
    step.Release();
}

int TdmSPTs::AutoCreate()
{
    TIBSavepoint step(FDatabase, FTransaction);
    TdmSPTPP spt(this, FUserID, -1, FTransaction, FDatabase);
    // The options are set before OpenData so that they are in place while it runs.
    spt.CreateDefaults = true;
    spt.ProgressBar = ProgressBar;
    spt.OpenData();
    spt.SaveReturn();
    // The id is copied out because spt is local and ends with this method.
    const int id = spt.ReturnID();
    step.Release();
    return id;
}
