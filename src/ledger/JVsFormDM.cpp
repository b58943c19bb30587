/*
 * Lists the vouchers of one kind from table JV and deletes a single voucher together with the rows
 * that depend on it. AttachDatabase binds the browse query and the two helper statements to one
 * transaction, either the caller's or the module's own, and Reopen rebuilds the where line and
 * reads the list. DeleteVoucher goes through checks, locks, asset restoration and the deletion
 * itself, which triggers BeforeDeleteRules and, for a period-end voucher, CleanPeriodEnd. Nested
 * savepoints let a failed deletion be undone as a unit. Only the module's own transaction is
 * committed or rolled back here; a caller's stays open for the caller.
 */
#include "ledger/JVsFormDM.h"

#include <QtCore/QDate>

#include "posting/ProductionPEUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "posting/DeprFAUnit.h"
#include "core/LockConflictUnit.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/JVText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <optional>

namespace {

// The line breaks are part of the contract: split at them the statement has four lines, with the
// where clause at index 2 and the order at index 3, and Reopen replaces index 2 alone.
const char* const jvsSelect =
    "SELECT JVID, JVNumber, TransDate, GLYear, GLPeriod, Source, transType, TransDescription, JVAmount, GLHistID, "
    "SOURCE || '  ' || TRANSTYPE SourceType, TransactionID, ImportedTransactionID, BranchCodeID\nFROM JV\n%1\n"
    "ORDER BY JVNumber";

// The transaction types each kind lists.
QString jvsKindCondition(int kind)
{
    // Any kind other than 2 or 3 falls to the journal voucher list, so the caller has to pass a
    // valid kind.
    switch (kind) {
    case 2: return QStringLiteral("TransType = 'PMT'");
    case 3: return QStringLiteral("TransType = 'DPT'");
    default: return QStringLiteral("TransType in ('JV', 'RO', 'UGL', 'DPR', 'MFG', 'MF3', 'PRJ')");
    }
}

} // namespace

// Nothing is opened here: the fields and handlers are set up first, and AttachDatabase must follow
// before the list can be read. The persistent fields have to match the columns of jvsSelect by
// name.
TdmJVs::TdmJVs(QObject* owner, TIBTransaction* transaction, int kind, int userID, TIBDatabase* database)
    : TAnchestorDataModule(owner), FKind(kind), FUserID(userID), FDatabase(database), FOutside(transaction),
      FPost(std::make_unique<TPost_JV>())
{
    DataModuleCreate(this);
    qryJV.SetName(QStringLiteral("qryJV"));
    // With nowait a row held by another user raises an error at once instead of blocking, which is
    // what lets a deletion refuse promptly. This applies to the module's own transaction; a
    // caller's keeps its own settings.
    TransMD.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qryJV.AddField<TIntegerField>(QStringLiteral("JVID"));
    qryJV.AddField<TStringField>(QStringLiteral("JVNUMBER"), 30);
    qryJV.AddField<TDateField>(QStringLiteral("TRANSDATE"));
    qryJV.AddField<TIntegerField>(QStringLiteral("GLYEAR"));
    qryJV.AddField<TIntegerField>(QStringLiteral("GLPERIOD"));
    qryJV.AddField<TStringField>(QStringLiteral("SOURCE"), 5);
    qryJV.AddField<TStringField>(QStringLiteral("TRANSTYPE"), 5);
    qryJV.AddField<TStringField>(QStringLiteral("TRANSDESCRIPTION"), 2000);
    // The second section formats negatives, so -1500.5 shows as (1,500.5).
    qryJV.AddField<TBCDField>(QStringLiteral("JVAMOUNT"))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    qryJV.AddField<TIntegerField>(QStringLiteral("GLHISTID"));
    // Room for both codes and the two blanks between them: 5 + 2 + 5 = 12.
    qryJV.AddField<TStringField>(QStringLiteral("SOURCETYPE"), 12);
    qryJV.AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    qryJV.AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    qryJV.AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    // Not a column of the query: OnCalcFields fills it from TRANSTYPE for each row.
    qryJV.AddField<TStringField>(QStringLiteral("TYPE"), 60, TFieldKind::fkCalculated);
    qryJV.OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("TYPE"))->SetAsString(TypeCaption(ds->FieldByName(QStringLiteral("TRANSTYPE"))->AsString()));
    };
    // Built from the same select as the list, so a refreshed row brings the same columns, found by
    // its key alone.
    qryJV.SetRefreshSQL(QString::fromLatin1(jvsSelect).arg(QStringLiteral("WHERE JVID = :JVID")));
    qryJV.SetDeleteSQL(QStringLiteral("delete from JV\nwhere\n  JVID = :OLD_JVID"));
    qryJV.BeforeDelete = [this](TDataSet*) { BeforeDeleteRules(); };
    // The values are bound at every open: a sort rewrites the statement, which drops them.
    qryJV.BeforeOpen = [this](TDataSet*) {
        // Only :DateFrom is looked for, and then both values are bound, so a condition has to name
        // the two parameters together or neither.
        if (qryJV.SelectSQL().join(QLatin1Char('\n')).contains(QLatin1String(":DateFrom"), Qt::CaseInsensitive)) {
            qryJV.ParamByName(QStringLiteral("DateFrom")).SetAsDateTime(DateFrom);
            qryJV.ParamByName(QStringLiteral("DateTo")).SetAsDateTime(DateTo);
        }
    };
    SetDateFieldsFormat({&qryJV});
}

// Errors are swallowed because an exception leaving a destructor would end the program. The query
// closes before the rollback that ends its transaction, and a caller's transaction is left alone.
TdmJVs::~TdmJVs()
{
    try {
        if (IBEvents1)
            IBEvents1->UnRegisterEvents();
        qryJV.Close();
        if (TransMD.InTransaction())
            TransMD.Rollback();
    } catch (...) {
    }
}

// A type that is not matched gives an empty text, so payments (PMT) and deposits (DPT) have a
// blank TYPE.
QString TdmJVs::TypeCaption(const QString& transType)
{
    if (transType == QLatin1String("JV")) return JVText::TYPE_VOUCHER.Text();
    if (transType == QLatin1String("RO")) return JVText::TYPE_ROLL_OVER.Text();
    if (transType == QLatin1String("UGL")) return JVText::TYPE_PERIOD_END.Text();
    if (transType == QLatin1String("MFG")) return JVText::TYPE_PRODUCTION_PERIOD_END.Text();
    if (transType == QLatin1String("DPR")) return JVText::TYPE_DEPRECIATION.Text();
    if (transType == QLatin1String("PRJ")) return JVText::TYPE_PROJECT_PAYMENT.Text();
    return QString();
}

// The cast is needed because this const method hands out a pointer through which the caller starts
// and ends the member transaction.
TIBTransaction* TdmJVs::WorkTransaction() const
{
    return FOutside ? FOutside : const_cast<TIBTransaction*>(&TransMD);
}

// The list and both helper statements must share one transaction, so that checks made during a
// deletion see the changes it has already made and a rollback covers them all.
void TdmJVs::AttachDatabase()
{
    TransMD.SetDefaultDatabase(FDatabase);
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    qryJV.SetDatabase(FDatabase);
    qryJV.SetTransaction(tr);
    sqlMisc.SetDatabase(FDatabase);
    sqlMisc.SetTransaction(tr);
    sqlBalTemp.SetDatabase(FDatabase);
    sqlBalTemp.SetTransaction(tr);
    Reopen();
    // The check for an existing object keeps a second call from registering the events twice.
    if (IsRegisterEvent && !IBEvents1) {
        IBEvents1 = new TIBEvents(this);
        IBEvents1->SetDatabase(FDatabase);
        IBEvents1->SetEvents({QStringLiteral("JOURNAL_VOUCHER"), QStringLiteral("OTHER_DPT"), QStringLiteral("OTHER_PMT")});
        IBEvents1->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        try {
            IBEvents1->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists and deletes.
        }
    }
}

// Only stores the text; the list changes at the next Reopen.
void TdmJVs::SetCondition(const QString& condition)
{
    FCondition = condition;
}

// Also called after a commit or rollback has ended the transaction, hence the start of a new one
// when none is running.
void TdmJVs::Reopen()
{
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    // The brackets keep an "or" inside the condition from reaching past the kind. Kind 2 with
    // "GLYear = 2020 or GLYear = 2021" becomes WHERE TransType = 'PMT' and (GLYear = 2020 or
    // GLYear = 2021).
    QString where = QStringLiteral("WHERE ") + jvsKindCondition(FKind);
    if (!FCondition.isEmpty())
        where += QStringLiteral(" and (") + FCondition + QLatin1Char(')');
    qryJV.Close();
    // A sort the list chose (line 3) stays; only the condition (line 2) is written again.
    if (qryJV.SelectSQL().size() == 4)
        qryJV.SelectSQL()[2] = where;
    else
        qryJV.SetSelectSQL(QString::fromLatin1(jvsSelect).arg(where));
    qryJV.Open();
}

// Covers the whole kind and ignores the condition set for the list, so the range does not shrink
// with the current filter.
std::pair<TDateTime, TDateTime> TdmJVs::KindDateRange()
{
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    ExecSQLText(sqlMisc, QStringLiteral("SELECT MIN(TRANSDATE), MAX(TRANSDATE) FROM JV WHERE ") + jvsKindCondition(FKind));
    const QDate today = QDate::currentDate();
    TDateTime first = EncodeDate(today.year(), today.month(), today.day()), last = first;
    // MIN and MAX without grouping return one row even when no voucher matches, so it is the null
    // test, not the end-of-data test, that catches an empty kind.
    if (!sqlMisc.Eof() && !sqlMisc.Fields(0).IsNull()) {
        first = sqlMisc.Fields(0).AsDateTime();
        last = sqlMisc.Fields(1).AsDateTime();
    }
    sqlMisc.Close();
    return {first, last};
}

void TdmJVs::EventAlert(const QString& eventName)
{
    // Ordered by kind, unlike the list given to SetEvents: kind 2 reads names[1], OTHER_PMT. The
    // range test on the kind comes first in the condition so that the index stays inside the
    // array.
    static const char* const names[] = {"JOURNAL_VOUCHER", "OTHER_PMT", "OTHER_DPT"};
    if (FKind >= 1 && FKind <= 3 && eventName == QLatin1String(names[FKind - 1]) && OnRefresh)
        OnRefresh(this);
}

// Source PE goes straight to the recomputation. Source FA undoes the asset's change when this
// voucher is its latest one, and otherwise falls back to the recomputation; any other source does
// nothing.
void TdmJVs::RestoreDepreciatedAssets(int jvid, const QString& source, int glHistID)
{
    DeprFA depr;
    bool recompute = source == QLatin1String("PE");
    if (source == QLatin1String("FA")) {
        const int assetID = SelectInteger(sqlMisc, QStringLiteral("select FAssetID from GLHist where GLHistID = ?"), {glHistID});
        if (assetID > 0 && DeprFA::IsLatestChangeVoucher(sqlMisc, jvid, assetID)) {
            ExecSQLValues(sqlMisc, QStringLiteral("select AssetAcc, AssetID, PurchaseDate, DeptID, LastJOurnalDate from "
                                                  "FixAsset where AssetID = ?"),
                          {assetID});
            if (sqlMisc.Eof()) {
                sqlMisc.Close();
                return;
            }
            // The values are copied out before the close because UndoChanges receives the same
            // sqlMisc for its own statements.
            const QString assetAcc = sqlMisc.Fields(0).AsString();
            const TDateTime purchase = sqlMisc.Fields(2).IsNull() ? TDateTime() : sqlMisc.Fields(2).AsDateTime();
            const QVariant dept = sqlMisc.Fields(3).IsNull() ? QVariant() : QVariant(sqlMisc.Fields(3).AsInteger());
            const TDateTime last = sqlMisc.Fields(4).IsNull() ? TDateTime() : sqlMisc.Fields(4).AsDateTime();
            sqlMisc.Close();
            // The undo runs in a savepoint of its own: a failure other than another user's lock
            // leaves the asset as it was and the deletion goes on.
            TIBSavepoint undo(FDatabase, WorkTransaction());
            try {
                depr.UndoChanges(sqlMisc, sqlBalTemp, jvid, dept, assetAcc, last, purchase, FUserID, assetID);
                undo.Release();
            } catch (const std::exception& e) {
                sqlMisc.Close();
                undo.Rollback();
                // Another user holding the asset row.
                const auto* general = dynamic_cast<const Exception*>(&e);
                // A held row is recognised either by the database error or by the text of the lock
                // message, so an Exception raised with that text counts as a lock too. The new
                // exception leaves through DeleteVoucher, which then stops the whole deletion.
                if (IsRowHeldError(e) || (general && general->Message() == ProjectResourceString::MSG_CANNOT_LOCKED.Text()))
                    throw Exception(JVText::DELETE_LOCKED.Text());
            }
        } else {
            recompute = true;
        }
    }
    if (recompute)
        depr.ForgetDepreciationVoucher(sqlMisc, sqlBalTemp, glHistID);
}

void TdmJVs::CheckDeletePeriod(int jvid)
{
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    // The date as stored, not as the list last read it.
    ExecSQLValues(sqlMisc, QStringLiteral("select TransDate from JV where JVID = ?"), {jvid});
    // A voucher that is no longer stored or has no date passes without a period check, as there is
    // no date to test.
    const bool dated = !sqlMisc.Eof() && !sqlMisc.Fields(0).IsNull();
    const TDateTime date = dated ? sqlMisc.Fields(0).AsDateTime() : TDateTime();
    sqlMisc.Close();
    if (dated)
        CheckTransactionPeriod(sqlMisc, JVText::DATE_LABEL.Text(), nullptr, date, false);
}

// Refusals and lock conflicts before the deletion step leave as exceptions. A failure inside the
// step itself is caught and becomes false, so a caller has to handle both outcomes.
bool TdmJVs::DeleteVoucher(int jvid)
{
    using namespace ProjectResourceString;
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    // 1.
    if (!qryJV.Locate(QStringLiteral("JVID"), Variant(jvid)))
        return false;
    // A voucher of a closed period stays, whoever asks for its deletion; checked again after a
    // window's own check, as the period may have closed or the voucher moved meanwhile.
    CheckDeletePeriod(jvid);
    // The row's values are copied now because the steps after qryJV.Delete still need them, when
    // this row is no longer the current one.
    const TBookmark former = qryJV.Bookmark();
    const QString source = qryJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    const QString transType = qryJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    const int glHistID = qryJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    const TDateTime date = qryJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    const QString number = qryJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    const int recurringID = SelectInteger(sqlMisc, QStringLiteral("select RecurringId from JV where JVId = ?"), {jvid});
    // What the assets get back goes with the deletion: a deletion that fails takes it back too.
    std::optional<TIBSavepoint> whole;
    try {
    // 2.
    if (!qryJV.FieldByName(QStringLiteral("TRANSACTIONID"))->IsNull())
        CheckOwnTransaction(sqlMisc, qryJV.FieldByName(QStringLiteral("TRANSACTIONID"))->AsInteger());
    // 3.
    FPost->LockForEdit(sqlMisc, jvid, true);
    // 4.
    if (recurringID != 0) {
        TPost_Recurring recurring;
        try {
            recurring.LockForEdit(sqlMisc, recurringID, true);
        } catch (...) {
            // A schedule that cannot be locked stops the deletion only if it still exists; when
            // its row is gone there is nothing to protect and the failure is dropped.
            if (SelectExists(sqlMisc, QStringLiteral("select Id from Recurring where Id = ?"), {recurringID}))
                throw;
        }
    }
    // 5.
    const bool depreciation = (source == QLatin1String("FA") || source == QLatin1String("PE")) && transType == QLatin1String("DPR");
    if (depreciation && DeprFA::IsVoucherLocked(sqlMisc, source, glHistID, date, transType))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {JVText::FIXED_ASSET_DEPRECIATION.Text()}));
    // Opened only after the checks and locks, which is why it is optional: a refusal before this
    // point has no savepoint to roll back. From here it spans both the asset restoration and the
    // deletion step.
    whole.emplace(FDatabase, WorkTransaction());
    if (depreciation)
        RestoreDepreciatedAssets(jvid, source, glHistID);
    } catch (...) {
        sqlMisc.Close();
        if (whole)
            whole->Rollback();
        // A refusal before anything changed: the locks taken so far go with the module's own transaction.
        if (!FOutside && TransMD.InTransaction()) {
            // The rollback ends the transaction the list was read in, so Reopen has to start a new
            // one and read the rows again before the error goes on to the caller.
            TransMD.Rollback();
            Reopen();
        }
        throw;
    }

    // 6. One step: it happens whole or not at all.
    bool result = false;
    try {
        TIBSavepoint step(FDatabase, WorkTransaction());
        FPost->InsertBalanceTemp(sqlMisc, FUserID, glHistID, QStringLiteral("Delete JV"));
        // The deletion's audit record names the voucher, as the other documents' deletions do.
        SetLatestAuditNumber(sqlMisc, glHistID, number);
        // Fires BeforeDeleteRules first, so the dependent rows go while the voucher is still
        // stored and current, and only then the JV row itself.
        qryJV.Delete();
        if (source == QLatin1String("GL") && transType == QLatin1String("RO"))
            ExecSQLValues(sqlMisc, QStringLiteral("delete from MfShtRO where ROReffID = ? and ROType = 1"), {jvid});
        if (recurringID != 0)
            ExecSQLValues(sqlMisc, QStringLiteral("update RecurringDetail set InvoiceId = null, Status = 0 where Id = ? "
                                                  "and InvoiceId = ?"),
                          {recurringID, jvid});
        step.Release();
        result = true;
    } catch (...) {
        sqlMisc.Close();
        result = false;
    }
    try {
        // After a failed step this also takes back the asset changes made before it, which the
        // inner savepoint does not cover.
        if (result)
            whole->Release();
        else
            whole->Rollback();
    } catch (...) {
        result = false;
    }
    // 7.
    try {
        if (!FOutside) {
            if (result)
                TransMD.Commit();
            else
                TransMD.Rollback();
        }
        Reopen();
        if (qryJV.BookmarkValid(former))
            qryJV.GotoBookmark(former);
    } catch (...) {
        if (!FOutside && TransMD.InTransaction())
            TransMD.Rollback();
        // A commit refused: nothing was deleted, and the list shows the vouchers as they are
        // stored again (the row it took out of itself comes back).
        try {
            Reopen();
            if (qryJV.BookmarkValid(former))
                qryJV.GotoBookmark(former);
        } catch (...) {
        }
        // Rethrows the error that led into this handler; one raised by the second Reopen has
        // already been dropped by the inner handler.
        throw;
    }
    return result;
}

// Runs as the BeforeDelete handler, so it reads the voucher from the current row of qryJV, and an
// exception here makes DeleteVoucher roll everything back.
void TdmJVs::BeforeDeleteRules()
{
    const int jvid = qryJV.FieldByName(QStringLiteral("JVID"))->AsInteger();
    ExecSQLValues(sqlMisc, QStringLiteral("Delete from JVDet Where JVID = ?"), {jvid});
    ExecSQLValues(sqlMisc, QStringLiteral("Delete from DeptProjectOB Where JVID = ?"), {jvid});
    ExecSQLValues(sqlMisc, QStringLiteral("Delete from GLAccntOBList Where JVID = ?"), {jvid});
    if (qryJV.FieldByName(QStringLiteral("SOURCE"))->AsString() == QLatin1String("PE"))
        CleanPeriodEnd(qryJV.FieldByName(QStringLiteral("GLPERIOD"))->AsInteger(),
                       qryJV.FieldByName(QStringLiteral("GLYEAR"))->AsInteger(),
                       qryJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString(), jvid);
    TField* transaction = qryJV.FieldByName(QStringLiteral("TRANSACTIONID"));
    // A roll-over's voucher goes as the roll-over it was made by.
    const bool rollOver = qryJV.FieldByName(QStringLiteral("SOURCE"))->AsString() == QLatin1String("GL") &&
                          qryJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString() == QLatin1String("RO");
    // Without a transaction number no history is written. The history kind follows the list: 95 +
    // 5 * (1 - 1) = 95 for journal vouchers, 100 for payments and 105 for deposits.
    if (!transaction->IsNull())
        AddDeleteHistory(sqlMisc, rollOver ? RollOverHistoryKind : 95 + 5 * (FKind - 1), qryJV.FieldByName(QStringLiteral("BRANCHCODEID"))->AsInteger(),
                         qryJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), FUserID, transaction->AsInteger());
}

void TdmJVs::CleanPeriodEnd(int period, int year, const QString& transType, int jvid)
{
    // No PERIOD_END row for this period and year means there is no bookkeeping to remove.
    const Variant peid = SelectValue(sqlMisc, QStringLiteral("select PEID from Period_End where Period = ? and Tahun = ?"),
                                     {period, year});
    if (VarIsNullOrEmpty(peid))
        return;
    const int id = peid.toInt();
    if (transType == QLatin1String("UGL"))
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from PECurrency where PEID = ?"), {id});
    const auto removeProduction = [this, id] {
        // The jobs are collected while the production rows still exist, and recosted only after
        // those rows are gone.
        const QList<int> jobs = PeriodEndJobs(sqlMisc, id);
        // Must come before the delete from PEProduction, since the expense rows are found through
        // it.
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from PEExpenseProd p where exists(select Id from PEProduction "
                                              "where PEId = ? and Id = p.Id)"),
                      {id});
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from PEProduction where PEID = ?"), {id});
        // The jobs' stored results no longer take these expenses.
        RecostProductionJobs(sqlMisc, jobs, FUserID);
    };
    if (transType == QLatin1String("MFG") &&
        !SelectExists(sqlMisc, QStringLiteral("select TransType from JV where Source = 'PE' and Transtype = 'MFG' and "
                                              "GLPeriod = ? and GLYear = ? and JVID <> ?"),
                      {period, year, jvid}))
        removeProduction();
    // The voucher being deleted is still in JV at this point. It does not count itself, because
    // each branch below asks only about types other than its own.
    const auto remains = [this, period, year](const char* type) {
        return SelectExists(sqlMisc, QStringLiteral("select JVID from JV where Source = 'PE' and Transtype = ? and "
                                                    "GLPeriod = ? and GLYear = ?"),
                            {QString::fromLatin1(type), period, year});
    };
    bool other = false;
    if (transType == QLatin1String("UGL"))
        other = remains("MFG");
    else if (transType == QLatin1String("MFG"))
        other = remains("UGL");
    else if (transType == QLatin1String("DPR"))
        other = remains("UGL") || remains("MFG");
    if (!other) {
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from PECurrency where PEID = ?"), {id});
        removeProduction();
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from PERIOD_END where PEID = ?"), {id});
    }
}
