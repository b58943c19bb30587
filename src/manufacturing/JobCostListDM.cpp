/*
 * Keeps the list of job-costing sheets that pass a status and date filter, follows changes through
 * a database event, and deletes the current sheet. Opening works out a starting date range and
 * fills the rows; filter changes and event alerts run the same load again. The rows and the
 * current index are shared state: loading, refreshing and deleting each bring the index back
 * within the list. Deletion checks everything first, then writes either in a transaction it
 * commits itself or under a savepoint inside the caller's.
 */
#include "manufacturing/JobCostListDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/CompanyData.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemRecord.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>

#include <optional>

using namespace ProjectResourceString;

TdmJobCosts::TdmJobCosts(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
}

TdmJobCosts::~TdmJobCosts()
{
    // FEvents exists only after an Open with IsRegisterEvent set, hence the null test. Its handler
    // captures this, so the registration has to end with the object.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmJobCosts::Open()
{
    ConnectSession();
    FilterByDate = true;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("SELECT MIN(SHEETDATE), MAX(SHEETDATE) FROM MFSHT WHERE FINISHED=0"));
    // MIN and MAX without GROUP BY return one row even when no sheet matches, so an empty result
    // shows as a null first field and not as Eof.
    const bool none = q.Fields(0).IsNull();
    const TDateTime first = none ? TDateTime() : q.Fields(0).AsDateTime();
    const TDateTime last = none ? TDateTime() : q.Fields(1).AsDateTime();
    q.Close();
    const TDateTime today = Date();
    if (none) {
        DateTo = today;
        const QDate d = today.ToQDate();
        // With no unfinished sheets the range runs from the first of the current month to today.
        DateFrom = EncodeDate(d.year(), d.month(), 1);
    } else {
        DateFrom = first;
        // The range reaches at least to today: unfinished sheets dated 3 to 10 March, opened on
        // the 15th, give 3 to 15 March; a latest sheet of the 20th gives 3 to 20 March.
        DateTo = last < today ? today : last;
    }
    Status = 0;
    Load();
    // The test on FEvents keeps a second Open from registering the event twice.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("JOB_COSTING")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        FEvents->RegisterEvents();
    }
}

void TdmJobCosts::SetFilter(int status, TDateTime dateFrom, TDateTime dateTo)
{
    Status = status;
    DateFrom = dateFrom;
    DateTo = dateTo;
    Load();
}

void TdmJobCosts::Load()
{
    // A list filtered before it was ever opened (a deletion by program code) binds itself here.
    ConnectSession();
    StartTransaction();
    FRows.clear();
    const TDateTime from = FilterByDate ? DateFrom : TDateTime();
    // Without the date filter the query still needs two bounds, so the upper one is 2000 days from
    // today; a sheet dated later than that stays out of the list.
    const TDateTime to = FilterByDate ? DateTo : IncDay(Date(), 2000);
    // Status -1 asks for both kinds and binds 0 and 1. Another status is bound twice, so 1 becomes
    // "in (1, 1)" and one statement serves both cases.
    const int onProcess = Status == -1 ? 0 : Status;
    const int finished = Status == -1 ? 1 : Status;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select m.MFID, m.WIPaccount, m.MFNo, m.Description, m.SheetDate, (select AmountItem from "
                                    "Get_AmountJobCost (m.MFID)) ItemAmount, m.AccountAmount, m.GLPeriod, m.GLYear, "
                                    "m.WareHouseID, m.GLHistID, m.Finished, m.Locked_By, m.Locked_Time, Current_date - m.Locked_Time "
                                    "Locked_days from MFSht m where m.SheetDate between ? and ? "
                                    "and m.Finished in (?, ?) order by m.MFNo"),
                  {QVariant::fromValue(from), QVariant::fromValue(to), onProcess, finished});
    const auto num = [&q](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    const auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.MFID = q.Fields(0).AsInteger();
        r.WIPAccount = q.Fields(1).AsString();
        r.MFNo = q.Fields(2).AsString();
        r.Description = q.Fields(3).AsString();
        r.SheetDate = q.Fields(4).AsDateTime();
        r.ItemAmount = cur(5);
        r.AccountAmount = cur(6);
        r.TotalJC = r.ItemAmount + r.AccountAmount;
        r.GLPeriod = num(7);
        r.GLYear = num(8);
        r.WarehouseID = num(9);
        r.GLHistID = num(10);
        r.Finished = num(11);
        r.StringStatus = r.Finished == 1 ? FSTR_FINISHED.Text() : FSTR_ONPROCESS.Text();
        r.LockedBy = q.Fields(12).AsString();
        if (!q.Fields(13).IsNull())
            r.LockedTime = q.Fields(13).AsDateTime();
        // The day count is null when the sheet has no lock time, and num turns that into 0.
        r.LockedDays = num(14);
        FRows.push_back(r);
    }
    q.Close();
    // The list reads what is committed: its transaction is given up at once.
    if (OwnsTransaction() && FTransaction->InTransaction())
        FTransaction->Commit();
    // A shorter list pulls the index back to its last row, or to -1 when the list is empty; the
    // next test selects the first row if nothing was current.
    if (FCurrent >= int(FRows.size()))
        FCurrent = int(FRows.size()) - 1;
    if (FCurrent < 0 && !FRows.empty())
        FCurrent = 0;
}

void TdmJobCosts::RefreshKeepPosition()
{
    // Position and MFID are both taken before Load, which replaces the rows and may move FCurrent.
    const int at = FCurrent;
    const int id = at >= 0 && at < int(FRows.size()) ? FRows[size_t(at)].MFID : -1;
    Load();
    FCurrent = at;
    if (at >= int(FRows.size()))
        FCurrent = int(FRows.size()) - 1;
    // The same sheet wins over the same position: if a new sheet sorts ahead of the current one at
    // index 3, the index becomes 4. If the sheet is gone, the old position stays, cut to the last
    // row.
    for (int i = 0; i < int(FRows.size()); ++i)
        if (FRows[size_t(i)].MFID == id)
            FCurrent = i;
    if (OnRefresh)
        OnRefresh();
}

void TdmJobCosts::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("JOB_COSTING"))
        RefreshKeepPosition();
}

void TdmJobCosts::DeleteJobCost(bool startTransaction)
{
    TIBSQL& q = *FSQL;
    // The deletion's transaction as the caller hands it over: idle when the module is to start
    // and commit it, started when the caller commits it.
    const bool wasActive = FTransaction->InTransaction();
    // A copy, declared outside the try block because the deletion below still needs the sheet's ID
    // and number.
    Row row;
    try {
        StartTransaction();
        if (!SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and JOBCOSTINGD = 1"), {FUserID})) {
            q.Close();
            throw Exception(MSG_NOTALLOW_DELETE.Text());
        }
        q.Close();
        if (FCurrent < 0 || FCurrent >= int(FRows.size()))
            throw Exception(MSG_NO_RECORD_DELETE.Text());
        row = FRows[size_t(FCurrent)];
        if (row.Finished == 1)
            throw Exception(MSG_CANNOTDELHASFIN.Text());
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, row.SheetDate, false);
        q.Close();
        // A refusal leaves through EAbort and the handler below, so a transaction started for the
        // checks is rolled back.
        if (OnConfirmDelete && !OnConfirmDelete(row.MFNo))
            throw EAbort();
        // The two flags must differ: true needs an idle transaction on entry, false a started one.
        // wasActive was read before StartTransaction, so the module's own start does not count.
        if (startTransaction == wasActive)
            throw EAssertionFailed(startTransaction ? QStringLiteral("The job-costing deletion's transaction is already started")
                                                    : QStringLiteral("The job-costing deletion's transaction is not started"));
    } catch (...) {
        // The checks read in the transaction; one they started is let go again.
        q.Close();
        if (!wasActive && FTransaction->InTransaction())
            FTransaction->Rollback();
        throw;
    }
    // The hourglass from here to the end, whatever happens (not while the clerk is asked).
    struct THourglass {
        // The override cursor needs a GUI application; under a plain QCoreApplication, or none,
        // both calls are skipped.
        const bool Shown = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        THourglass()
        {
            if (Shown)
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~THourglass()
        {
            if (Shown)
                QGuiApplication::restoreOverrideCursor();
        }
    } hourglass;
    // In the caller's transaction a failure undoes what the deletion wrote, and only that.
    std::optional<TIBSavepoint> step;
    if (!startTransaction)
        step.emplace(FDatabase, FTransaction);
    try {
        TPost_JC post;
        // The lock comes before the finished state is read again, since the loaded row may be out
        // of date.
        if (!post.LockRecord(q, row.MFID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        q.Close();
        // Rolled over meanwhile by another clerk: the roll-over keeps the sheet.
        if (SelectInteger(q, QStringLiteral("select coalesce(Finished, 0) from MFSht where MFID = ?"), {row.MFID}) != 0)
            throw Exception(MSG_CANNOTDELHASFIN.Text());
        q.Close();
        // Read before DeleteJobCosting, while the sheet's row can still be queried.
        const int transactionID =
            SelectInteger(q, QStringLiteral("select coalesce(TRANSACTIONID, 0) from MFSHT where MFID = ?"), {row.MFID});
        q.Close();
        TItemList items;
        post.DeleteJobCosting(q, row.MFID, FUserID, items);
        q.Close();
        // The deletion is registered with the transaction it deletes, to be sent after it.
        if (transactionID > 0) {
            const TCompanyData* company = GetCompanyData();
            AddDeleteHistory(q, 115, company && company->NativeBranchCodeID > 0 ? company->NativeBranchCodeID : 0, row.MFNo, FUserID,
                             transactionID);
            q.Close();
        }
        // Runs while the deletion can still be undone: an exception from it ends in the rollback
        // below.
        if (OnBeforeCommit)
            OnBeforeCommit();
        if (step)
            step->Release();
        else
            FTransaction->Commit();
    } catch (...) {
        q.Close();
        if (FTransaction->InTransaction()) {
            if (step)
                step->Rollback();
            else
                FTransaction->Rollback();
        }
        RethrowTellingHeldRow();
    }
    // The row is removed without a reload, so the index now points at the following sheet.
    // Deleting index 3 of four rows moves it to 2, and deleting the only row leaves -1.
    FRows.erase(FRows.begin() + FCurrent);
    if (FCurrent >= int(FRows.size()))
        FCurrent = int(FRows.size()) - 1;
    if (OnRefresh)
        OnRefresh();
}
