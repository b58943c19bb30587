// The disposal half of DeprFA: the disposal journal of a whole asset or of part of its
// quantity, its record and its undo.
#include "posting/DeprFAUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <tuple>
#include <vector>

using namespace ProjectResourceString;

namespace {

QVariant DeprDisposalDate(TDateTime d)
{
    return QVariant::fromValue(d);
}

QVariant DeprAccountOrNull(const QString& account)
{
    return account.trimmed().isEmpty() ? QVariant() : QVariant(account);
}

// The latest disposal row of the asset on the date: whether there is one, its id into
// disposedID and the journal it records, where it has one, into journal.
bool LatestDisposalOfDate(TIBSQL& q, int assetID, TDateTime disposalDate, int& disposedID, int& journal)
{
    ExecSQLValues(q, QStringLiteral("select first 1 GLHistId, DisposedId from FADisposed where AssetId = ? and DISPOSEDDATE = ? "
                                    "order by DisposedId desc"),
                  {assetID, DeprDisposalDate(disposalDate)});
    const bool found = !q.Eof();
    disposedID = found ? q.Fields(1).AsInteger() : 0;
    if (found && !q.Fields(0).IsNull())
        journal = q.Fields(0).AsInteger();
    q.Close();
    return found;
}

} // namespace

void DeprFA::PostAcquisition(TIBSQL& q, int assetID, const QVariant& deptID, const QString& description,
                             const QString& assetAcc, TDateTime purchaseDate, int acquisitionHistID, int userID)
{
    const QVariant date = DeprDisposalDate(purchaseDate);
    // The assets given in exchange on the purchase date, as a list that is never empty.
    QStringList exchanged;
    ExecSQLValues(q, QStringLiteral("select EXCASSETID from FAsetDet where AssetID = ? and not ExcAssetID is null and ExpDate = ? "
                                    "order by seq"),
                  {assetID, date});
    for (; !q.Eof(); q.Next())
        exchanged << QString::number(q.Fields(0).AsInteger());
    q.Close();
    const QString list = QStringList(exchanged + QStringList{QStringLiteral("-1")}).join(QLatin1Char(','));
    const QString text = description.left(80);
    const int dept = deptID.isNull() || !deptID.isValid() ? 0 : deptID.toInt();
    TPost_AquisitionFA post;
    TJurnalLineList lines;
    const auto add = [&](const QString& account, Currency base, Currency prime) {
        TJurnalLineRec l;
        l.GLAccount = account;
        l.BaseAmount = base;
        l.PrimeAmount = prime;
        l.Description = text.left(60);
        l.DeptID = dept;
        l.FAssetID = assetID;
        post.AddLine(lines, l);
    };
    // Pairs of (account, amount) a statement gives.
    const auto pairs = [&](const QString& sql) {
        std::vector<std::pair<QString, Currency>> rows;
        ExecSQLValues(q, sql, {date, assetID});
        for (; !q.Eof(); q.Next())
            rows.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
        q.Close();
        return rows;
    };
    // The ordinary lines: neither exchanges nor revaluations.
    const auto ordinary = pairs(QStringLiteral("select GLAccount, GLAmount from FAsetDet where ExpDate = ? and AssetID = ? and "
                                               "ExcAssetID is null and RevID is Null order by Seq"));
    Currency ordinaryTotal;
    for (const auto& line : ordinary)
        ordinaryTotal += line.second;
    if (exchanged.isEmpty()) {
        if (ordinary.empty())
            return;
        add(assetAcc, ordinaryTotal, ordinaryTotal);
    } else {
        // The exchanged assets' disposal journals are taken back.
        ExecSQLValues(q, QStringLiteral("select GLAccount, BaseAmount, PrimeAmount from GLHist where GLHistID in (select "
                                        "DisposedHistID from FixAsset where AssetID in (%1)) order by GLHistID, Seq")
                             .arg(list));
        std::vector<std::tuple<QString, Currency, Currency>> reversal;
        for (; !q.Eof(); q.Next())
            reversal.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency());
        q.Close();
        for (const auto& [account, base, prime] : reversal)
            add(account, -base, -prime);
        // The acquisition value: the exchanged assets' cost less their accumulated depreciation,
        // and the asset's own ordinary expenditures of the date.
        const Currency exchangedCost =
            SelectCurrency(q, QStringLiteral("select coalesce(sum(AssetCost), 0) from FixAsset where AssetID in (%1)").arg(list));
        const Currency exchangedDepreciation = SelectCurrency(
            q, QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where Source = 'GL' and TransType = 'JV' and "
                              "FAssetID in (%1) and GLAccount in (select AcmDeprAcc from FixAsset where AssetID in (%1))")
                   .arg(list));
        const Currency value = exchangedCost + ordinaryTotal + exchangedDepreciation;
        add(assetAcc, value, value);
        // Each exchanged asset's accumulated depreciation is cleared...
        for (const auto& [account, amount] : pairs(QStringLiteral("select a.AcmDeprAcc, a.AssetCost - f.GLAmount from FAsetDet f "
                                                                   "inner join FixAsset a on f.ExcAssetID = a.AssetID where "
                                                                   "f.ExpDate = ? and f.AssetID = ? and not f.ExcAssetID is null "
                                                                   "order by f.Seq")))
            add(account, amount, amount);
        // ...and its exchange line's account credited with its cost.
        for (const auto& [account, amount] : pairs(QStringLiteral("select d.GLAccount, a.AssetCost from FixAsset a inner join "
                                                                   "FAsetDet d on d.ExcAssetID = a.AssetID and not d.ExcAssetID "
                                                                   "is null and d.ExpDate = ? and d.AssetID = ? order by d.Seq")))
            add(account, -amount, -amount);
    }
    for (const auto& [account, amount] : ordinary)
        add(account, -amount, -amount);
    if (SumJournalLines(lines).Raw() != 0)
        throw Exception(MSG_ERROR_DE.Text());
    TJurnalRec header(acquisitionHistID, QStringLiteral("FA"), QStringLiteral("ACQ"), text, purchaseDate, Variant(), 0, userID);
    post.Post(q, header, lines);
}

bool DeprFA::IsExchangeAsset(TIBSQL& q, int assetID)
{
    return SelectExists(q, QStringLiteral("select first 1 AssetID from FAsetDet where ExcAssetID = ?"), {assetID});
}

bool DeprFA::LockAsset(TIBSQL& q, int assetID)
{
    try {
        ExecSQLValues(q, QStringLiteral("Update FixAsset set AssetID = AssetID where AssetID = ?"), {assetID});
        q.Close();
        return true;
    } catch (const std::exception& e) {
        q.Close();
        // Only a row another user holds counts as not locked; any other failure is the caller's.
        if (IsRowHeldError(e))
            return false;
        throw;
    }
}

bool DeprFA::CanDispose(bool allowed, bool disposed, bool isExchange)
{
    return allowed && !(disposed && isExchange);
}

QString DeprFA::DisposeCaption(bool disposed)
{
    return disposed ? STR_BTNUNDISPOSE.Text() : STR_BTNDISPOSE.Text();
}

int DeprFA::InsertDisposal(TIBSQL& q, int assetID, TDateTime date, int glHistID, const QString& gainLossAcc,
                           Currency sellingPrice, const QString& sellingAcc, Currency quantityTotal, Currency quantity,
                           Currency assetTotal)
{
    const int disposedID = SelectInteger(q, QStringLiteral("select FADisposedId from GetFADisposedId"));
    const Currency costDisposed =
        quantityTotal > quantity
            ? (TDeprExact::Of(assetTotal) * TDeprExact::Of(quantity) / TDeprExact::Of(quantityTotal)).ToCurrency()
            : assetTotal;
    ExecSQLValues(q, QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, DISPOSEDDATE, GLHISTID, GAINLOSSACCOUNT, "
                                    "SELLINGPRICE, SELLINGACCOUNT, QUANTITYTOTAL, QUANTITY, ASSETTOTAL, ASSET, Reconciled) values "
                                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  {disposedID, assetID, DeprDisposalDate(date), glHistID, DeprAccountOrNull(gainLossAcc),
                   QVariant::fromValue(sellingPrice), DeprAccountOrNull(sellingAcc), QVariant::fromValue(quantityTotal),
                   QVariant::fromValue(quantity), QVariant::fromValue(assetTotal), QVariant::fromValue(costDisposed)});
    q.Close();
    return disposedID;
}

void DeprFA::DisposeAsset(TIBSQL& q, const TFADisposal& d)
{
    // The accumulated depreciation at the disposal, exact: what was posted up to the run's start
    // and the depreciation from there to the disposal date. It reads nothing that the voucher
    // to the disposal date writes (that voucher's lines all lie after the run's start), so it is
    // taken first: an account the journal needs and lacks is named before anything is posted.
    const TDeprExact cost = TDeprExact::Of(d.Cost);
    const TDeprExact accumulated =
        TDeprExact::Of(d.AccumulatedBefore) + DepreciationAmount(q, d.Life, d.FromDate, d.DisposalDate, d.UsageDate, cost,
                                                                  TDeprExact::Of(d.Residue), d.AssetID, d.Method, d.AcmDeprAcc,
                                                                  true, d.WithFirstYear, {});
    // The share p of the units disposed of.
    const TDeprExact share = d.QuantityTotal > d.Quantity ? TDeprExact::Of(d.Quantity) / TDeprExact::Of(d.QuantityTotal) : TDeprExact(1);
    const Currency costOut = (share * cost).ToCurrency();
    const Currency depreciationOut = (share * accumulated).ToCurrency();
    const Currency net = (share * cost - share * accumulated).ToCurrency();
    const bool sold = d.SellingPrice.Raw() != 0 && !d.SellingAcc.trimmed().isEmpty();
    if ((net.Raw() != 0 || sold) && d.GainLossAcc.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_GAINORLOSSACC.Text()}));
    if (depreciationOut.Raw() != 0 && d.AcmDeprAcc.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {O_AcmDeprAccount.Text()}));
    // Depreciation to the disposal date.
    const int deprJVID = CreateDepreciationVoucher(q, d.DeprExpAcc, {}, d.DeptID, -1, d.UserID, d.AssetID, d.Method, d.Life,
                                                   d.Residue, d.Cost, d.AcmDeprAcc, d.DisposalDate, d.FromDate, d.UsageDate);
    // The journal.
    const QString description = QString(STR_FA_DISPOSAL.Text() + d.AssetCode).left(80);
    const int dept = d.DeptID.isNull() || !d.DeptID.isValid() ? 0 : d.DeptID.toInt();
    TPost_DisposedFA post;
    TJurnalLineList lines;
    const auto add = [&](const QString& account, Currency amount) {
        if (account.trimmed().isEmpty())
            throw Exception(MSG_ERROR_DE.Text());
        TJurnalLineRec l;
        l.GLAccount = account;
        l.BaseAmount = amount;
        l.PrimeAmount = amount;
        l.Description = description.left(60);
        l.TransDate = d.DisposalDate;
        l.DeptID = dept;
        l.FAssetID = d.AssetID;
        post.AddLine(lines, l);
    };
    if (net.Raw() != 0)
        add(d.GainLossAcc, net);
    if (depreciationOut.Raw() != 0)
        add(d.AcmDeprAcc, depreciationOut);
    add(d.AssetAcc, -costOut);
    if (sold) {
        add(d.SellingAcc, d.SellingPrice);
        add(d.GainLossAcc, -d.SellingPrice);
    }
    // What the rounding of the three shares leaves, up to 0.009, comes off the first line.
    const Currency difference = SumJournalLines(lines);
    if (difference.Raw() != 0) {
        if (difference > Currency::FromRaw(90) || difference < Currency::FromRaw(-90))
            throw Exception(MSG_ERROR_DE.Text());
        lines.front().BaseAmount -= difference;
        lines.front().PrimeAmount -= difference;
    }
    TJurnalRec header(d.DisposedHistID, QStringLiteral("FA"), QStringLiteral("DIS"), description, d.DisposalDate, Variant(), 0,
                      d.UserID);
    post.Post(q, header, lines);
    // The record.
    const int disposedID = InsertDisposal(q, d.AssetID, d.DisposalDate, d.DisposedHistID, d.GainLossAcc, d.SellingPrice,
                                          d.SellingAcc, d.QuantityTotal, d.Quantity, d.Cost);
    // The history.
    InsertFAChange(q, d.AssetID, QVariant(disposedID), QString(), -1, -1, deprJVID, QVariant(), d.DisposalDate, Currency(), 18);
}

void DeprFA::UndoDisposal(TIBSQL& q, int assetID, TDateTime disposalDate, TDateTime purchaseDate, const QString& assetAcc,
                          const QString& assetCode, int userID, int disposedHistID)
{
    // 1.
    if (IsExchangeAsset(q, assetID))
        throw Exception(Format(MSG_ERROR_EXCHANGE_ASSET.Text(), {assetCode}));
    TPost_JV post;
    int journal = disposedHistID;
    if (!SelectExists(q, QStringLiteral("select first 1 FAChangeID from FAChanges where AssetID = ? and ChangeDate = ?"),
                      {assetID, DeprDisposalDate(disposalDate)})) {
        // 2. No history of the date: its depreciation voucher goes.
        const int glHistID = SelectInteger(q, QStringLiteral("select max(h.GLHistID) from GLHist h inner join JV j on h.GLHistID = "
                                                             "j.GLHistID where h.FAssetID = ? and h.TransDate = ? and j.Source = "
                                                             "'FA' and j.TransType = 'DPR'"),
                                           {assetID, DeprDisposalDate(disposalDate)});
        if (glHistID > 0)
            VoidVoucher(q, userID, SelectInteger(q, QStringLiteral("select JVID from JV where GLHistID = ?"), {glHistID}),
                        QStringLiteral("Delete Depreciation Fixed Asset"));
        // Its disposal row, if it has one, goes with the journal it records.
        int disposedID = 0;
        if (LatestDisposalOfDate(q, assetID, disposalDate, disposedID, journal)) {
            ExecSQLValues(q, QStringLiteral("delete from FADisposed where DisposedId = ? and AssetId = ?"), {disposedID, assetID});
            q.Close();
        }
    } else {
        // 3. The latest disposal of the date with its history row and depreciation voucher.
        int disposedID = 0;
        if (LatestDisposalOfDate(q, assetID, disposalDate, disposedID, journal)) {
            const int deprJVID = SelectInteger(q, QStringLiteral("select first 1 coalesce(DeprJVID, 0) from FAChanges where DisposedId "
                                                                 "= ? and AssetId = ?"),
                                               {disposedID, assetID});
            ExecSQLValues(q, QStringLiteral("delete from FAChanges where DisposedId = ? and AssetId = ?"), {disposedID, assetID});
            ExecSQLValues(q, QStringLiteral("delete from FADisposed where DisposedId = ? and AssetId = ?"), {disposedID, assetID});
            q.Close();
            VoidVoucher(q, userID, deprJVID);
            UpdateLastJournalDate(q, assetID,
                                  LastDepreciationDate(q, assetID, IncDay(disposalDate, 1), true, deprJVID, purchaseDate),
                                  purchaseDate);
        }
    }
    // 4. The disposal journal goes.
    (void)assetAcc;
    if (journal > 0)
        post.InsertBalanceTemp(q, userID, journal, QStringLiteral("Delete Dispose Fixed Asset"));
}
