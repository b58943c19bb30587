/*
 * Feeds the list of stored VAT returns and deletes returns from it. The filter flags are turned
 * into one line of the select statement, and Reopen puts that line in place and reads the rows
 * again. OpenList must run first, since it connects the dataset and the helper query to the
 * database and a transaction. That transaction is either handed in by the creator or owned here;
 * only with an owned one does the list listen for database events. Deletion, event reloads and
 * error recovery all come back through Reopen and then restore the row position.
 */
#include "tax/PPNListDM.h"

#include "core/AmountInWords.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/PPN1106Unit.h"
#include "tax/TaxText.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <algorithm>

namespace PRS = ProjectResourceString;

namespace {
const QString ListEvent = QStringLiteral("PPN_1106");
// Zero-based index of the condition in the select statement: 0 is the select, 1 the where, 2 the
// condition and 3 the order by. It must change along with the statement's line layout.
constexpr int FilterLineIndex = 2;
} // namespace

// Only describes the dataset and the event handler; nothing is read until OpenList.
TdmPPNList::TdmPPNList(QObject* owner, int context, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), tblPPN(new TIBDataSet), FDatabase(database), FTransaction(transaction),
      sqlMisc(std::make_unique<TIBSQL>()), FEvents(new TIBEvents(this)), FContext(context),
      FFilterYear(QDate::currentDate().year())
{
    tblPPN->SetName(QStringLiteral("tblPPN"));
    tblPPN->SelectSQL() = QStringList{
        QStringLiteral("select p.ID, p.PPNNo, p.PPNDate, p.FromPeriod, p.ToPeriod, p.PPNYear, p.Pembetulan from PPN1106 p"),
        QStringLiteral("where"), QStringLiteral("1=1"), QStringLiteral("order by p.ID")};
    // Selects the same columns as the list statement but for a single key, so a column added to
    // one belongs in the other and in the fields below.
    tblPPN->SetRefreshSQL(QStringLiteral("select p.ID, p.PPNNo, p.PPNDate, p.FromPeriod, p.ToPeriod, p.PPNYear, p.Pembetulan "
                                         "from PPN1106 p where p.ID = :ID"));
    tblPPN->SetDeleteSQL(QStringLiteral("delete from PPN1106 where ID = :OLD_ID"));
    tblPPN->AddField<TIntegerField>(QStringLiteral("ID"));
    tblPPN->AddField<TStringField>(QStringLiteral("PPNNO"), 30);
    tblPPN->AddField<TDateField>(QStringLiteral("PPNDATE"));
    tblPPN->AddField<TIntegerField>(QStringLiteral("FROMPERIOD"));
    tblPPN->AddField<TIntegerField>(QStringLiteral("TOPERIOD"));
    tblPPN->AddField<TIntegerField>(QStringLiteral("PPNYEAR"));
    tblPPN->AddField<TIntegerField>(QStringLiteral("PEMBETULAN"));
    tblPPN->AddField<TStringField>(QStringLiteral("strPembetulan"), 10, TFieldKind::fkCalculated);
    tblPPN->AddField<TStringField>(QStringLiteral("strFromPeriod"), 20, TFieldKind::fkCalculated);
    tblPPN->AddField<TStringField>(QStringLiteral("strToPeriod"), 20, TFieldKind::fkCalculated);
    // The calculated texts are not stored. Correction 0 is shown as a dash, correction 2 as "2",
    // and the period numbers become month names.
    tblPPN->OnCalcFields = [](TDataSet* d) {
        const int pembetulan = d->FieldByName(QStringLiteral("PEMBETULAN"))->AsInteger();
        d->FieldByName(QStringLiteral("strPembetulan"))
            ->SetAsString(pembetulan <= 0 ? QStringLiteral("-") : QString::number(pembetulan));
        d->FieldByName(QStringLiteral("strFromPeriod"))
            ->SetAsString(GetMonthNameByLanguage(d->FieldByName(QStringLiteral("FROMPERIOD"))->AsInteger(), 1));
        d->FieldByName(QStringLiteral("strToPeriod"))
            ->SetAsString(GetMonthNameByLanguage(d->FieldByName(QStringLiteral("TOPERIOD"))->AsInteger(), 1));
    };
    FEvents->SetEvents({ListEvent});
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        try {
            eventPPNEventAlert(name);
        } catch (...) {
            // The list stays as it was; the next refresh reads it again.
        }
    };
}

// Errors are swallowed because an exception must not leave a destructor. The dataset is closed
// before its transaction ends, and a transaction handed in by the creator is left as it is.
TdmPPNList::~TdmPPNList()
{
    try {
        tblPPN->Close();
        if (FEvents->Registered())
            FEvents->UnRegisterEvents();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
    delete tblPPN;
}

void TdmPPNList::OpenList()
{
    // The owned transaction sees rows as soon as others commit them, and with nowait a locked row
    // raises an error at once instead of blocking the window.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version")
                                  << QStringLiteral("nowait");
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FTransaction = FOwnTransaction.get();
    }
    tblPPN->SetDatabase(FDatabase);
    tblPPN->SetTransaction(FTransaction);
    sqlMisc->SetDatabase(FDatabase);
    sqlMisc->SetTransaction(FTransaction);
    // A list running in the creator's transaction gets no event registration, so it does not
    // reload by itself.
    if (FOwnTransaction) {
        if (!FOwnTransaction->InTransaction())
            FOwnTransaction->StartTransaction();
        FEvents->SetDatabase(FDatabase);
        FEvents->RegisterEvents();
    }
    // Each opening starts again with the current year and only the latest correction of each
    // period.
    FIsFilterYear = true;
    FFilterYear = QDate::currentDate().year();
    FIsAllSPT = false;
    Reopen();
}

// Must always return a condition, because the where line in front of it stays in the statement.
// With year 2024 and not all returns wanted, it gives the year test, "and", then the not exists
// test.
QString TdmPPNList::FilterLine() const
{
    if (!FIsFilterYear && FIsAllSPT)
        return QStringLiteral("1=1");
    QString line;
    if (FIsFilterYear)
        line = Format(QStringLiteral("p.PPNYear = %d"), {FFilterYear});
    if (!FIsAllSPT) {
        if (!line.isEmpty())
            line += QStringLiteral(" and ");
        // Keeps a return only when no other of the same year and period has a higher correction
        // number: of corrections 0, 1 and 2 just 2 is listed.
        line += QStringLiteral("not exists(select Id from PPN1106 ") +
                QStringLiteral("where PPNYear = p.PPNYear and FromPeriod= p.FromPeriod and ") +
                QStringLiteral("ToPeriod= p.ToPeriod and Pembetulan > p.Pembetulan )");
    }
    return line;
}

void TdmPPNList::SetFilterLineOfStatement()
{
    // Joining and splitting makes each text line one entry, even if an entry held line breaks, so
    // the index finds the condition. The line is replaced, not appended, so repeated calls do not
    // pile up conditions.
    QStringList lines = tblPPN->SelectSQL().join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    while (lines.size() <= FilterLineIndex)
        lines << QString();
    lines[FilterLineIndex] = FilterLine();
    tblPPN->SelectSQL() = lines;
}

// Also serves after a commit or rollback, when no transaction is active, and so starts one if
// needed. The dataset is closed before its statement changes.
void TdmPPNList::Reopen()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    tblPPN->Close();
    SetFilterLineOfStatement();
    tblPPN->Open();
    NotifyPembetulanVisible();
}

void TdmPPNList::NotifyPembetulanVisible()
{
    if (OnPembetulanVisible)
        OnPembetulanVisible(this, tblPPN->Active() && !tblPPN->IsEmpty());
}

// Passing -1 as the ID to leave out lets the current return count too: if it is the only one of
// its period, with correction 0, the result is 1.
int TdmPPNList::NextPembetulan()
{
    int next = 0, lastId = -1;
    TPPN().GetLastPembetulan(*sqlMisc, -1, tblPPN->FieldByName(QStringLiteral("PPNYEAR"))->AsInteger(),
                             tblPPN->FieldByName(QStringLiteral("FROMPERIOD"))->AsInteger(),
                             tblPPN->FieldByName(QStringLiteral("TOPERIOD"))->AsInteger(), next, lastId);
    return next;
}

// Only the table name is put into the text, from the fixed list here; the ID is bound as a
// parameter.
void TdmPPNList::DeleteDetails(int id)
{
    for (const char* table : {"PPNOutTax1", "PPNOutTax2", "PPNInTax1", "PPNInTax2", "PPN1195Det"})
        ExecSQLValues(*sqlMisc, QStringLiteral("delete from %1 where Id = ?").arg(QLatin1String(table)), {id});
}

void TdmPPNList::GotoPosition(int recNo)
{
    // The number is capped at the row count: position 5 with 4 rows left goes to row 4. A value of
    // 0 or less moves nothing.
    if (recNo > 0 && tblPPN->Active() && !tblPPN->IsEmpty())
        tblPPN->SetRecNo(std::min(recNo, tblPPN->RecordCount()));
}

void TdmPPNList::DeleteReturn(bool commit)
{
    // The values are read up front, because after the delete the dataset no longer stands on this
    // row.
    const int id = tblPPN->FieldByName(QStringLiteral("ID"))->AsInteger();
    const int from = tblPPN->FieldByName(QStringLiteral("FROMPERIOD"))->AsInteger();
    const int to = tblPPN->FieldByName(QStringLiteral("TOPERIOD"))->AsInteger();
    const int year = tblPPN->FieldByName(QStringLiteral("PPNYEAR"))->AsInteger();
    // A return can go only while none with a higher ID exists for exactly the same period and
    // year. With IDs 10 and 12 for one period, 12 has to be deleted before 10.
    ExecSQLValues(*sqlMisc,
                  QStringLiteral("select Id from PPN1106 where Id > ? and FromPeriod = ? and ToPeriod = ? and PPNYear = ?"),
                  {id, from, to, year});
    const bool later = !sqlMisc->Eof();
    sqlMisc->Close();
    if (later)
        throw Exception(Format(PRS::MSG_CANNOT_DELETE.Text(), {TaxText::PPN_LIST_NAME.Text()}));

    const int position = tblPPN->RecNo();
    try {
        // The detail rows go before the return they belong to, in the same transaction, so a
        // failure undoes both.
        DeleteDetails(id);
        tblPPN->Delete();
        // Yields a row only if the year still has a return. The deleted one no longer counts,
        // since the query runs in the same transaction.
        ExecSQLValues(*sqlMisc, QStringLiteral("select 1 from ABS(1) where exists(select Id from PPN1106 where PPnYear = ?)"),
                      {year});
        const bool yearLeft = !sqlMisc->Eof();
        sqlMisc->Close();
        // These two tables are keyed by year, so their rows are dropped only with the year's last
        // return.
        if (!yearLeft) {
            ExecSQLValues(*sqlMisc, QStringLiteral("delete from PpnOb where PPNYEAR = ?"), {year});
            ExecSQLValues(*sqlMisc, QStringLiteral("delete from PpnObBm where PPNYEAR = ?"), {year});
        }
        // Without commit the deletions stay pending, and the caller decides on the transaction.
        if (commit) {
            if (FTransaction->InTransaction())
                FTransaction->Commit();
            Reopen();
        }
    } catch (const std::exception& e) {
        sqlMisc->Close();
        // The kind of error is settled before the rollback; a row held by another user gets its
        // own message below.
        const bool held = IsRowLockConflict(e);
        // A failure while restoring the list is swallowed, so that the error which stopped the
        // deletion is the one reported.
        try {
            tblPPN->Close();
            if (FTransaction->InTransaction())
                FTransaction->Rollback();
            Reopen();
            GotoPosition(position);
        } catch (...) {
        }
        if (held)
            throw Exception(PRS::MSG_CANNOT_LOCKED.Text());
        throw;
    }
    NotifyPembetulanVisible();
    GotoPosition(position);
}

void TdmPPNList::eventPPNEventAlert(const QString& eventName)
{
    if (eventName.compare(ListEvent, Qt::CaseInsensitive) != 0)
        return;
    // The position is a row number, not an ID, and has to be taken before the reload. If rows were
    // added or removed above it, the cursor lands on a different return.
    const int position = tblPPN->RecNo();
    // The list's own transaction is renewed with each reload, so that it never stays open long.
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Commit();
    Reopen();
    GotoPosition(position);
}
