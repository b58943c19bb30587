#include "assets/FixedAssetPeriodEnd.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "posting/DeprFAUnit.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtWidgets/QProgressBar>
#include <optional>
#include <vector>

namespace {

struct TPeriodEndAsset {
    int AssetID = 0;
    QString AssetCode;
    int Life = 0;
    Currency RemainingCost;
    Currency Residu;
    int Method = 0;
    TDateTime UsageDate;
    bool HasUsageDate = false;
    QString AcmDeprAcc, DeprExpAcc;
    TDateTime LastJournalDate;
    bool HasLastJournalDate = false;
    QVariant DeptID;
    bool WithFirstYear = false;
    QString AssetName;
};

// The columns of an asset the period end reads: the cost less what was disposed of it comes
// with each asset.
QString AssetColumns(const char* lastJournalDate)
{
    return QStringLiteral("a.AssetID, a.AssetCode, a.EstimatedLife, a.AssetCost - coalesce((select sum(d.Asset) from FADISPOSED "
                          "d where d.AssetID = a.AssetID), 0), a.Residu, a.DepMethod, a.UsageDate, a.AcmDeprAcc, a.DeprExpAcc, "
                          "%1, a.DeptID, a.withFirstYear, a.AssetName")
        .arg(QLatin1String(lastJournalDate));
}

TPeriodEndAsset AssetOf(const TIBSQL& q)
{
    TPeriodEndAsset a;
    a.AssetID = q.Fields(0).AsInteger();
    a.AssetCode = q.Fields(1).AsString().left(100);
    a.Life = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    a.RemainingCost = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
    a.Residu = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
    a.Method = q.Fields(5).AsInteger();
    a.HasUsageDate = !q.Fields(6).IsNull();
    if (a.HasUsageDate)
        a.UsageDate = q.Fields(6).AsDateTime();
    a.AcmDeprAcc = q.Fields(7).AsString().left(30);
    a.DeprExpAcc = q.Fields(8).AsString().left(30);
    a.HasLastJournalDate = !q.Fields(9).IsNull();
    if (a.HasLastJournalDate)
        a.LastJournalDate = q.Fields(9).AsDateTime();
    a.DeptID = q.Fields(10).IsNull() ? QVariant() : QVariant(q.Fields(10).AsInteger());
    a.WithFirstYear = !q.Fields(11).IsNull() && q.Fields(11).AsInteger() == 1;
    a.AssetName = q.Fields(12).IsNull() ? QString() : q.Fields(12).AsString().trimmed();
    return a;
}

bool SameAsset(const TPeriodEndAsset& x, const TPeriodEndAsset& y)
{
    return x.AssetID == y.AssetID && x.AssetCode == y.AssetCode && x.Life == y.Life && x.RemainingCost == y.RemainingCost &&
           x.Residu == y.Residu && x.Method == y.Method && x.HasUsageDate == y.HasUsageDate &&
           (!x.HasUsageDate || x.UsageDate == y.UsageDate) && x.AcmDeprAcc == y.AcmDeprAcc && x.DeprExpAcc == y.DeprExpAcc &&
           x.HasLastJournalDate == y.HasLastJournalDate && (!x.HasLastJournalDate || x.LastJournalDate == y.LastJournalDate) &&
           x.DeptID == y.DeptID && x.WithFirstYear == y.WithFirstYear && x.AssetName == y.AssetName;
}

// The assets the period end depreciates (not disposed, depreciable), in key order.
std::vector<TPeriodEndAsset> ReadAssets(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select %1 from FixAsset a where a.disposed = 0 and a.DepMethod <> ? order by a.AssetID")
                         .arg(AssetColumns("a.LastJournalDate")),
                  {10});
    std::vector<TPeriodEndAsset> assets;
    for (; !q.Eof(); q.Next())
        assets.push_back(AssetOf(q));
    q.Close();
    return assets;
}

class TPeriodEndDepreciation {
public:
    TPeriodEndDepreciation(TIBDatabase* database, TIBTransaction* transaction, int userID, TDateTime date)
        : FDatabase(database), FUserID(userID), FDate(date)
    {
        FQ.SetDatabase(database);
        FQ.SetTransaction(transaction);
        FUpdate.SetDatabase(database);
        FUpdate.SetTransaction(transaction);
        FUpdate.SetSQLText(QStringLiteral("update FixAsset set LastJournalDate = ? where AssetID = ?"));
        // The asset's last journal date becomes the month's end before its lines are written: the
        // change holds its row, and returns the asset as it stood (nothing when it was disposed
        // of or made non-depreciable meanwhile).
        FHold.SetDatabase(database);
        FHold.SetTransaction(transaction);
        FHold.SetSQLText(QStringLiteral("update FixAsset a set a.LastJournalDate = ? where a.AssetID = ? and a.disposed = 0 "
                                        "and a.DepMethod <> 10 returning %1")
                             .arg(AssetColumns("OLD.LastJournalDate")));
    }

    void Run(QProgressBar* bar)
    {
        FDescription = TdmPeriodEnd::Description(FDate);
        OpenVoucher();
        const std::vector<TPeriodEndAsset> assets = ReadAssets(FQ);
        if (bar) {
            bar->setValue(0);
            bar->setMaximum(int(assets.size()));
        }
        FBooksStart = FDepr.GetCompanyStartDate(FQ).value_or(EncodeDate(1899, 12, 31));
        for (const TPeriodEndAsset& listed : assets) {
            // An asset owed depreciation is held first and read again: what another user
            // committed to it meanwhile is what it is depreciated by.
            if (std::optional<TDtDepr> rec = Owed(listed)) {
                const std::optional<TPeriodEndAsset> held = Hold(listed);
                if (held && !SameAsset(*held, listed) && !(rec = Owed(*held)))
                    Unmark(*held);
                if (held && rec)
                    FDepr.PostDepreciation(FQ, *rec, FSeq);
            }
            if (bar)
                bar->setValue(bar->value() + 1);
        }
        FDepr.FinishVoucher(FQ, FJVID);
    }

private:
    void OpenVoucher()
    {
        ExecSQLValues(FQ, QStringLiteral("select JVID, JVNumber, GLHistID from JV where TransDate = ? and Source = 'PE' and "
                                         "TransType = 'DPR'"),
                      {QVariant::fromValue(FDate)});
        const bool found = !FQ.Eof();
        if (found) {
            FJVID = FQ.Fields(0).AsInteger();
            FGLHistID = FQ.Fields(2).AsInteger();
        }
        FQ.Close();
        if (!found) {
            FDepr.InsertDepreciationVoucherHeader(FQ, FDescription, QStringLiteral("PE"), QStringLiteral("DPR"), FDate, FJVID,
                                                  FGLHistID);
            FSeq = 0;
            return;
        }
        // The month's voucher of an earlier run: held against another user's edit, its lines go on.
        TPost_JV post;
        post.LockForEdit(FQ, FJVID, true);
        ExecSQLValues(FQ, QStringLiteral("select coalesce(max(Seq), -1) from JVDet where JVID = ?"), {FJVID});
        FSeq = FQ.Fields(0).AsInteger() + 1;
        FQ.Close();
    }

    // The asset's row is held in the period end's transaction, as an asset window holds it for a
    // change, by the change of its last journal date to the month's end (7.): another user
    // changing the asset (its card, a disposal, a revaluation, an undo) holds up the run, which
    // says which asset and, where the server tells, who. The asset as it stood; none when it no
    // longer depreciates.
    std::optional<TPeriodEndAsset> Hold(const TPeriodEndAsset& a)
    {
        std::optional<TPeriodEndAsset> held;
        try {
            FHold.Params(0).SetAsVariant(QVariant::fromValue(FDate));
            FHold.Params(1).SetAsInteger(a.AssetID);
            FHold.ExecQuery();
            if (!FHold.Eof())
                held = AssetOf(FHold);
            FHold.Close();
        } catch (const std::exception& e) {
            FHold.Close();
            if (!IsRowHeldError(e))
                throw;
            const QString asset = a.AssetName.isEmpty() ? a.AssetCode : a.AssetCode + QLatin1Char(' ') + a.AssetName;
            throw Exception(FormatEditedByOtherMsg(ProjectResourceString::STR_FIXED_ASSET.Text(), asset,
                                                   RowHolderText(FDatabase, e)));
        }
        return held;
    }

    // Another user's change made meanwhile left nothing owed: the asset keeps its last journal date.
    void Unmark(const TPeriodEndAsset& a)
    {
        FUpdate.Params(0).SetAsVariant(a.HasLastJournalDate ? QVariant::fromValue(a.LastJournalDate) : QVariant());
        FUpdate.Params(1).SetAsInteger(a.AssetID);
        FUpdate.ExecQuery();
        FUpdate.Close();
    }

    // The asset's depreciation run up to the period end, none when nothing is owed.
    std::optional<TDtDepr> Owed(const TPeriodEndAsset& a)
    {
        if (!a.HasUsageDate || a.Life <= 0)
            return std::nullopt;
        // 1.
        const TDateTime last = a.HasLastJournalDate && a.LastJournalDate.Value() != 0 ? a.LastJournalDate : a.UsageDate;
        const TDateTime start = last > a.UsageDate ? last : a.UsageDate;
        // 2.
        TDateTime end = DeprFA::AddLifeMonths(a.Life, true, a.UsageDate);
        if (end > FDate)
            end = FDate;
        // 4.
        if (!(last < end))
            return std::nullopt;
        Currency balance;
        if (a.Method == 13)
            balance = DeprFA::GetAssetAccountBalance(FQ, a.AssetID, a.AcmDeprAcc, a.UsageDate, start, true, {});
        if (!(a.Residu < a.RemainingCost - balance))
            return std::nullopt;
        int before = 0, prior = 0, lastYear = 0;
        if (start < FBooksStart) {
            const TDateTime split = end < FBooksStart ? end : FBooksStart;
            before = DeprFA::MonthsBetween(start, split);
            DeprFA::SplitMonthsBetween(IncDay(split, 1), end, prior, lastYear);
        } else {
            DeprFA::SplitMonthsBetween(start, end, prior, lastYear);
        }
        // 5.
        if (before <= 0 && prior <= 0 && lastYear <= 0)
            return std::nullopt;
        // 6.
        TDtDepr rec;
        rec.MonthsBeforeStart = before;
        rec.MonthsInPriorYears = prior;
        rec.MonthsInLastYear = lastYear;
        rec.StartDate = FBooksStart;
        rec.ToDate = end;
        rec.FromDate = start;
        rec.UsageDate = a.UsageDate;
        rec.PrevYearEnd = EncodeDate(DeprFA::YearOf(FDate) - 1, 12, 31);
        rec.VoucherDate = FDate;
        rec.EstimatedLife = a.Life;
        rec.AssetID = a.AssetID;
        rec.DepMethod = a.Method;
        rec.JVID = FJVID;
        rec.GLHistID = FGLHistID;
        rec.UserID = FUserID;
        rec.AssetCost = a.RemainingCost;
        rec.Residu = a.Residu;
        rec.AssetCode = a.AssetCode;
        rec.DeprExpAcc = a.DeprExpAcc;
        rec.AcmDeprAcc = a.AcmDeprAcc;
        rec.DeptID = a.DeptID;
        rec.WithChanges = true;
        rec.PeriodEndMode = true;
        rec.WithFirstYear = a.WithFirstYear;
        rec.Description = FDescription.left(240);
        return rec;
    }

    DeprFA FDepr;
    TIBSQL FQ, FUpdate, FHold;
    TIBDatabase* FDatabase;
    int FUserID;
    TDateTime FDate;
    TDateTime FBooksStart;
    QString FDescription;
    int FJVID = -1;
    int FGLHistID = 0;
    int FSeq = 0;
};

// The period end finds its depreciation step here as the library loads.
const bool Installed = [] {
    PeriodEndServices().DepreciateAssets = &DepreciateAssetsAtPeriodEnd;
    return true;
}();

} // namespace

void DepreciateAssetsAtPeriodEnd(TIBDatabase* database, TIBTransaction* transaction, int userID, TDateTime date,
                                 QProgressBar* bar)
{
    TPeriodEndDepreciation run(database, transaction, userID, date);
    run.Run(bar);
}
