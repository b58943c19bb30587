/*
 * Finds, creates, locks and rewrites the PERIOD_END row of one month, together with its PECURRENCY
 * rates. The month and year must be set first, because the lookup and the inserted row both take
 * them from the object. Locking and saving both go through the same find-or-create step; locking
 * commits a new row at once, while saving leaves it in the running transaction. The text of the
 * last closed month comes from the vouchers in JV, not from PERIOD_END.
 */
#include "ledger/PEHistUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/PeriodEndText.h"
#include "vcl/Dialogs.h"

namespace {

// Starting a transaction that is already active raises an error, so only an idle one is started. A
// statement without a transaction is left alone.
void StartIfIdle(TIBSQL& q)
{
    if (q.Transaction() && !q.Transaction()->InTransaction())
        q.Transaction()->StartTransaction();
}

} // namespace

TPEHistory::TPEHistory() = default;

TPEHistory::~TPEHistory() = default;

void TPEHistory::Connect(TIBDatabase* database, TIBTransaction* transaction)
{
    FSQL.SetDatabase(database);
    FSQL.SetTransaction(transaction);
    // Without a receiver the voucher query is not run at all.
    if (OnLastPeriodEnd)
        OnLastPeriodEnd(this, LastPeriodEndText());
}

void TPEHistory::AddRate(const TPECurrencyRec& rate)
{
    try {
        FRates.push_back(rate);
    } catch (const std::bad_alloc&) {
        throw Exception(PeriodEndText::NOT_ENOUGH_MEMORY.Text());
    }
}

int TPEHistory::GetPeriodEndID(TIBSQL& q, bool commit)
{
    StartIfIdle(q);
    const Variant found = SelectValue(q, QStringLiteral("SELECT PEID from PERIOD_END where Period = ? and Tahun = ?"),
                                      {FPeriod, FYear});
    // An existing row returns here, before the commit further down: the commit flag matters only
    // for a row this call inserts.
    if (!VarIsNullOrEmpty(found)) {
        FPEID = found.toInt();
        return FPEID;
    }
    FPEID = SelectInteger(q, QStringLiteral("select PEID from GET_PERIODENDID"));
    q.Close();
    q.SetSQLText(QStringLiteral("Insert into PERIOD_END(PEID, Period, Tahun, WIPTaksiran, IsManufacture, ReperiodEnd, PEDate) "
                                "values(:PEID, :Period, :Tahun, :WIPTaksiran, :IsManufacture, 0, :PEDate)"));
    q.ParamByName(QStringLiteral("PEID")).SetAsInteger(FPEID);
    q.ParamByName(QStringLiteral("Period")).SetAsInteger(FPeriod);
    q.ParamByName(QStringLiteral("Tahun")).SetAsInteger(FYear);
    q.ParamByName(QStringLiteral("WIPTaksiran")).SetAsCurrency(FWIPTaksiran);
    q.ParamByName(QStringLiteral("IsManufacture")).SetAsInteger(0);
    q.ParamByName(QStringLiteral("PEDate")).SetAsDate(MonthEndDate(FPeriod, FYear));
    try {
        q.ExecQuery();
    } catch (const std::exception& e) {
        q.Close();
        // Another user is creating the same month's row this moment: met as at the row's lock.
        if (!IsUniqueKeyError(e) && !IsRowHeldError(e))
            throw;
        MessageDlg(ProjectResourceString::MSG_CANNOT_LOCKED, TMsgDlgType::mtError, mbOK);
        Abort();
    }
    q.Close();
    if (commit) {
        try {
            q.Transaction()->Commit();
        } catch (...) {
            // The row is written again by the next save; the failure is not the caller's.
            try {
                if (q.Transaction()->InTransaction())
                    q.Transaction()->Rollback();
            } catch (...) {
            }
        }
    }
    // The commit or rollback above ended the transaction, so the caller gets its statement back
    // with an active one. When nothing was committed this does nothing.
    StartIfIdle(q);
    return FPEID;
}

void TPEHistory::LockPeriodEnd(TIBSQL& q)
{
    // Committing a new row first lets FSQL find and lock it even when q works in a different
    // transaction. Since that commit ends q's transaction, q should not carry other pending work.
    const int peid = GetPeriodEndID(q, true);
    TPost_PeriodEnd post;
    post.LockForEdit(FSQL, peid, true);
}

void TPEHistory::Save(bool saveRates, bool commit)
{
    // A row created here stays uncommitted, so it stands or falls with the update and the rates
    // below.
    FPEID = GetPeriodEndID(FSQL, false);
    FSQL.Close();
    FSQL.SetSQLText(QStringLiteral("Update PERIOD_END Set Period = :Period, Tahun = :Tahun, WIPTaksiran = :WIPTaksiran, "
                                   "IsManufacture = :IsManufacture, ReperiodEnd=0, PEDate = :PEDate Where PEID = :PEID"));
    FSQL.ParamByName(QStringLiteral("Period")).SetAsInteger(FPeriod);
    FSQL.ParamByName(QStringLiteral("Tahun")).SetAsInteger(FYear);
    FSQL.ParamByName(QStringLiteral("WIPTaksiran")).SetAsCurrency(FWIPTaksiran);
    FSQL.ParamByName(QStringLiteral("IsManufacture")).SetAsInteger(0);
    FSQL.ParamByName(QStringLiteral("PEDate")).SetAsDate(MonthEndDate(FPeriod, FYear));
    FSQL.ParamByName(QStringLiteral("PEID")).SetAsInteger(FPEID);
    FSQL.ExecQuery();
    FSQL.Close();
    if (saveRates) {
        // The stored rates are removed even when FRates is empty, which leaves the month without
        // any.
        ExecSQLValues(FSQL, QStringLiteral("Delete from PECurrency where PEID = ?"), {FPEID});
        FSQL.Close();
        if (!FRates.empty()) {
            FSQL.SetSQLText(QStringLiteral("Insert into PECurrency(PEID, Seq, CurrencyID, Rate) values (:PEID, :Seq, :CurrencyID, :Rate)"));
            int seq = 0;
            for (const TPECurrencyRec& r : FRates) {
                FSQL.ParamByName(QStringLiteral("PEID")).SetAsInteger(FPEID);
                // Seq is counted from 1 in list order; the PEID and Seq held in the record itself
                // are not used.
                FSQL.ParamByName(QStringLiteral("Seq")).SetAsInteger(++seq);
                FSQL.ParamByName(QStringLiteral("CurrencyID")).SetAsInteger(r.CurrencyID);
                FSQL.ParamByName(QStringLiteral("Rate")).SetAsCurrency(r.Rate);
                FSQL.ExecQuery();
                FSQL.Close();
            }
        }
    }
    // A commit leaves no active transaction, so a new one is begun for the next use of FSQL.
    if (commit && FSQL.Transaction()->InTransaction()) {
        FSQL.Transaction()->Commit();
        FSQL.Transaction()->StartTransaction();
    }
}

QString TPEHistory::LastPeriodEndText()
{
    StartIfIdle(FSQL);
    // The inner select finds the latest date among the period-end vouchers of the three types; the
    // outer one takes the period and year of the vouchers on that date. Distinct folds several
    // vouchers of one run into a single row.
    ExecSQLValues(FSQL, QStringLiteral("Select Distinct GLPERIOD, GLYEAR From JV where Transdate = (select Max(Transdate) "
                                       "from JV where Source = 'PE' and Transtype in ('MFG', 'UGL','DPR') ) and Source = "
                                       "'PE' and (Transtype in ('MFG', 'UGL', 'DPR'))"));
    QString text;
    if (FSQL.Eof())
        text = PeriodEndText::NONE.Text();
    else
        text = GetLongMonthName(FSQL.Fields(0).AsInteger()) + QStringLiteral(", ") + QString::number(FSQL.Fields(1).AsInteger());
    FSQL.Close();
    return text;
}
