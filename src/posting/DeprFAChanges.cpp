// The change history of DeprFA: an edit of an asset already depreciated recorded as change rows
// with the values before it and the vouchers it causes.
#include "posting/DeprFAUnit.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {

QVariant DeprChangeDate(TDateTime d)
{
    return QVariant::fromValue(d);
}

QVariant NoneBelowZero(int v)
{
    return v < 0 ? QVariant() : QVariant(v);
}

// Null and unset departments both give -1, so going from one to the other is no change of
// department. The same -1 becomes the OldValue of a code 8 row when the asset had no department
// before.
int DeprDeptValue(const QVariant& dept)
{
    return dept.isNull() || !dept.isValid() ? -1 : dept.toInt();
}

} // namespace

// The look-ups take the smallest or largest FAChangeID as the earliest or latest change, so they
// rely on the ids growing in the order in which the rows are written.
void DeprFA::InsertFAChange(TIBSQL& q, int assetID, const QVariant& disposedID, const QString& glAccount, int glHistID,
                            int jvid, int deprJVID, const QVariant& revID, TDateTime changeDate, Currency oldValue,
                            int changeCode)
{
    const int id = SelectInteger(q, QStringLiteral("select FACHANGEID from GETFACHANGEID"));
    // The values are matched to the columns by position, and here the depreciation voucher comes
    // before the change's own voucher, the reverse of the parameter list.
    ExecSQLValues(q, QStringLiteral("Insert into FAChanges (FAChangeID, AssetID, ChangeCode, OldValue, ChangeDate, RevID, "
                                    "DeprJVID, JVID, GLHIstID, GLAccount, DisposedId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, assetID, changeCode, QVariant::fromValue(oldValue), DeprChangeDate(changeDate), revID,
                   NoneBelowZero(deprJVID), NoneBelowZero(jvid), NoneBelowZero(glHistID),
                   glAccount.isEmpty() ? QVariant() : QVariant(glAccount), disposedID});
    q.Close();
}

// Keeps one row per code and day, so the row goes on holding the value from before the day's first
// edit. Life 60 changed to 48 and then to 36 on one day leaves one row with 60. A method change in
// between starts the day afresh: rows with a smaller id than its row no longer count, and the
// second life change adds a row with 48.
void DeprFA::InsertChangeOnce(TIBSQL& q, int assetID, const QString& glAccount, int glHistID, int jvid, int deprJVID,
                              TDateTime changeDate, Currency oldValue, int changeCode)
{
    const int methodChange = SelectInteger(q, QStringLiteral("select coalesce(max(FAChangeID), 0) from FAChanges where AssetID "
                                                             "= ? and ChangeCode = 2 and ChangeDate = ?"),
                                           {assetID, DeprChangeDate(changeDate)});
    if (SelectExists(q, QStringLiteral("select first 1 FAChangeID from FAChanges where AssetID = ? and ChangeCode = ? and "
                                       "FAChangeID > ? and ChangeDate = ?"),
                     {assetID, changeCode, methodChange, DeprChangeDate(changeDate)}))
        return;
    InsertFAChange(q, assetID, QVariant(), glAccount, glHistID, jvid, deprJVID, QVariant(), changeDate, oldValue, changeCode);
}

void DeprFA::DeleteFAChange(TIBSQL& q, int assetID, TDateTime changeDate, int changeCode)
{
    ExecSQLValues(q, QStringLiteral("Delete from FAChanges where AssetID = ? and ChangeCode = ? and ChangeDate = ?"),
                  {assetID, changeCode, DeprChangeDate(changeDate)});
    q.Close();
}

// Returns 1, before anything is written, when a new life would already be used up at the change
// date, and 0 otherwise. The depreciation voucher is made first, from the old values, because the
// change rows written later carry its id.
int DeprFA::SaveFixedAsset(TIBSQL& q, const TFAChangeRequest& r)
{
    const TFAValues& o = r.Old;
    const TFAValues& n = r.New;
    const TDateTime d = r.ChangeDate;
    // 1.
    if (n.Life != o.Life && MonthsBetween(r.UsageDate, d) >= n.Life)
        return 1;
    // 2. The depreciation up to the change with the values before it.
    int deprJVID = -1;
    // The -1 asks for a voucher of its own. The result stays -1 when there are no months or no
    // amount to post, and the change rows then hold null in DeprJVID.
    if (o.Method != 10)
        deprJVID = CreateDepreciationVoucher(q, o.DeprExpAcc, {}, o.DeptID, -1, r.UserID, r.AssetID, o.Method, o.Life, o.Residue,
                                             o.Cost, o.AcmDeprAcc, d, r.RunStart, r.UsageDate);
    // 3. A method change corrects what was posted against retained earnings.
    int methodJVID = -1;
    if (n.Method != o.Method) {
        // What the new method would have taken from the usage date up to the change, with the
        // life, cost and residue from before this edit.
        const TDeprExact due = DepreciationBeforeChange(q, o.Life, r.WithFirstYear, o.AcmDeprAcc, n.Method, r.AssetID, TDeprExact(),
                                                        TDeprExact::Of(o.Residue), TDeprExact::Of(o.Cost), TDeprExact(), 0,
                                                        r.UsageDate, d, r.UsageDate);
        const Currency posted = GetAssetAccountBalance(q, r.AssetID, o.AcmDeprAcc, r.UsageDate, d, true, {});
        // With 300 due and 500 posted, 200 is debited to accumulated depreciation and credited to
        // retained earnings; with less posted than due the sides swap. Equal amounts give no
        // voucher and leave -1. The new accumulated depreciation account is used only when the old
        // one is empty.
        methodJVID = PostDepreciationDifference(q, o.AcmDeprAcc, o.DeptID, r.AssetID, r.UserID, d, r.UsageDate,
                                                r.RetainedEarning, n.AcmDeprAcc, due.ToCurrency(), posted);
    }
    // 4. The change rows.
    if (n.Method != o.Method)
        InsertFAChange(q, r.AssetID, QVariant(), QString(), -1, methodJVID, deprJVID, QVariant(), d, Currency(o.Method), 2);
    // The method row is written ahead of these because InsertChangeOnce and the cost look-up below
    // count just the rows with a larger id. After a method change each value therefore gets a row
    // of its own again.
    if (n.Life != o.Life)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(o.Life), 1);
    if (r.CostChanged) {
        const int methodChange = SelectInteger(q, QStringLiteral("select coalesce(max(FAChangeID), 0) from FAChanges where "
                                                                 "AssetID = ? and ChangeCode = 2 and ChangeDate = ?"),
                                               {r.AssetID, DeprChangeDate(d)});
        // A second cost edit on the same day finds the journal id of the first and posts under it
        // again, so the row keeps the cost from before both edits. Rows with a RevID are passed
        // over.
        int glHistID = SelectInteger(q, QStringLiteral("select GLHistID from FAChanges where FAChangeID = (select min(FAChangeID) "
                                                       "from FAChanges where AssetID = ? and ChangeCode = 3 and FAChangeID > ? "
                                                       "and ChangeDate = ? and RevID is null)"),
                                     {r.AssetID, methodChange, DeprChangeDate(d)});
        if (glHistID <= 0) {
            glHistID = GetNewGLHistID(q);
            InsertFAChange(q, r.AssetID, QVariant(), QString(), glHistID, -1, deprJVID, QVariant(), d, o.Cost, 3);
        }
        // A revaluation's line of the date has a journal of its own: without other lines the
        // cost-change journal goes.
        const Currency added = SelectCurrency(q, QStringLiteral("select coalesce(sum(GLAmount), 0) from FAsetDet where ExpDate = ? "
                                                                "and AssetID = ? and RevID is null"),
                                              {DeprChangeDate(d), r.AssetID});
        if (added != Currency()) {
            PostAcquisition(q, r.AssetID, o.DeptID, STR_ASSETCOST.Text() + n.Code, n.AssetAcc, d, glHistID, r.UserID);
        } else {
            TPost_AquisitionFA post;
            post.InsertBalanceTemp(q, r.UserID, glHistID, QStringLiteral("Delete Changes Asset Cost"));
            // The row may have been written just above. Without it an edit that changed nothing
            // else leaves no change row, and step 5 can void the depreciation voucher.
            DeleteFAChange(q, r.AssetID, d, 3);
        }
    }
    if (n.Residue != o.Residue)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, o.Residue, 4);
    // Accounts: the balance moves from the old account to the new one.
    const auto moveBalance = [&](const QString& oldAcc, const QString& newAcc, Currency balance, const QString& text) {
        // SaveDepreciation takes the debit account first and is given a positive amount, so the
        // sign picks the sides. A debit balance of 500 debits the new account and credits the old
        // one; a credit balance of 500, held as -500, debits the old account and credits the new
        // one. A zero balance makes no voucher.
        if (balance > Currency())
            return SaveDepreciation(q, newAcc, oldAcc, balance, d, r.AssetID, r.UserID, QStringLiteral("FA"), QStringLiteral("DPR"),
                                    text, text, o.DeptID, -1);
        if (balance < Currency())
            return SaveDepreciation(q, oldAcc, newAcc, -balance, d, r.AssetID, r.UserID, QStringLiteral("FA"), QStringLiteral("DPR"),
                                    text, text, o.DeptID, -1);
        return -1;
    };
    if (n.AssetAcc != o.AssetAcc) {
        const int jvid = moveBalance(o.AssetAcc, n.AssetAcc, o.Cost, STR_ASSETACCNT.Text());
        InsertFAChange(q, r.AssetID, QVariant(), o.AssetAcc, -1, jvid, deprJVID, QVariant(), d, Currency(), 5);
    }
    // Unless the asset is depreciated both before and after the edit, changes of these two
    // accounts are still recorded but no balance moves.
    const bool depreciating = o.Method != 10 && n.Method != 10;
    if (n.DeprExpAcc != o.DeprExpAcc) {
        int jvid = -1;
        // Expense counts for the year of the change alone: a change on 20 May sums from 1 January
        // to 20 May, and what earlier years charged is left where it is.
        if (depreciating)
            jvid = moveBalance(o.DeprExpAcc, n.DeprExpAcc,
                               SelectCurrency(q, QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where FAssetID = ? "
                                                                "and GLAccount = ? and Source = 'GL' and TransType = 'JV' and "
                                                                "TransDate between ? and ?"),
                                              {r.AssetID, o.DeprExpAcc, DeprChangeDate(EncodeDate(YearOf(d), 1, 1)), DeprChangeDate(d)}),
                               STR_DEPEXPACCNT.Text());
        InsertFAChange(q, r.AssetID, QVariant(), o.DeprExpAcc, -1, jvid, deprJVID, QVariant(), d, Currency(), 6);
    }
    if (n.AcmDeprAcc != o.AcmDeprAcc) {
        int jvid = -1;
        // Accumulated depreciation runs on from year to year, so the whole balance moves,
        // disposals included. It is normally a credit and so reaches moveBalance as a negative
        // sum.
        if (depreciating)
            jvid = moveBalance(o.AcmDeprAcc, n.AcmDeprAcc,
                               SelectCurrency(q, QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where FAssetID = ? "
                                                                "and GLAccount = ? and ((Source = 'GL' and TransType = 'JV') or "
                                                                "(Source = 'FA' and TransType = 'DIS'))"),
                                              {r.AssetID, o.AcmDeprAcc}),
                               STR_ACCDEPACCNT.Text());
        InsertFAChange(q, r.AssetID, QVariant(), o.AcmDeprAcc, -1, jvid, deprJVID, QVariant(), d, Currency(), 7);
    }
    if (DeprDeptValue(n.DeptID) != DeprDeptValue(o.DeptID))
        InsertFAChange(q, r.AssetID, QVariant(), QString(), -1, -1, deprJVID, QVariant(), d, Currency(DeprDeptValue(o.DeptID)), 8);
    // Code, name and notes leave OldValue at zero: the row tells that they changed, not what they
    // were.
    if (n.Code != o.Code)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(), 12);
    if (n.AssetType != o.AssetType)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(o.AssetType.toInt()), 13);
    if (n.Name != o.Name)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(), 14);
    if (n.Notes != o.Notes)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(), 15);
    if (n.Quantity != o.Quantity)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, o.Quantity, 17);
    if (n.Fiscal != o.Fiscal)
        InsertChangeOnce(q, r.AssetID, QString(), -1, -1, deprJVID, d, Currency(o.Fiscal), 16);
    // 5. An edit that records nothing leaves no depreciation voucher behind.
    if (!SelectExists(q, QStringLiteral("select first 1 FAChangeID from FACHANGES where ASSETID = ? and ChangeDate = ?"),
                      {r.AssetID, DeprChangeDate(d)})) {
        ExecSQLValues(q, QStringLiteral("select distinct g.InvoiceID from GLHist g inner join JV j on j.JVID = g.InvoiceID where "
                                        "g.FAssetID = ? and g.Source = 'GL' and g.TransType = 'JV' and g.TransDate = ? and "
                                        "g.Seq = 0 and j.Source = 'FA' and j.TransType = 'DPR'"),
                      {r.AssetID, DeprChangeDate(d)});
        // The ids are collected and the cursor closed before the first voucher is voided, because
        // VoidVoucher is given the same statement q.
        QList<int> vouchers;
        for (; !q.Eof(); q.Next())
            vouchers << q.Fields(0).AsInteger();
        q.Close();
        for (int jvid : vouchers)
            VoidVoucher(q, r.UserID, jvid);
    }
    return 0;
}

// Debits the asset account with the total of the day's expenditure lines and credits each line's
// own account. Lines of 600 and 400 give +1000, -600 and -400. With plainOnly the lines that carry
// an ExcAssetID or a RevID stay out.
void DeprFA::PostExpenditureJournal(TIBSQL& q, int assetID, const QString& assetAcc, const QVariant& deptID, TDateTime date,
                                    int glHistID, const QString& description, int userID, bool plainOnly)
{
    const QString plain = plainOnly ? QStringLiteral(" and ExcAssetID is null and RevID is null") : QString();
    ExecSQLValues(q, QStringLiteral("select GLAccount, GLAmount from FAsetDet where ExpDate = ? and AssetID = ?%1 order by Seq").arg(plain),
                  {DeprChangeDate(date), assetID});
    std::vector<std::pair<QString, Currency>> credits;
    Currency total;
    for (; !q.Eof(); q.Next()) {
        credits.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
        total += credits.back().second;
    }
    q.Close();
    TPost_AquisitionFA post;
    TJurnalLineList lines;
    const int dept = DeprDeptValue(deptID) < 0 ? 0 : DeprDeptValue(deptID);
    const auto add = [&](const QString& account, Currency amount) {
        TJurnalLineRec l;
        l.GLAccount = account;
        l.BaseAmount = amount;
        l.PrimeAmount = amount;
        l.DeptID = dept;
        l.FAssetID = assetID;
        post.AddLine(lines, l);
    };
    add(assetAcc, total);
    for (const auto& [account, amount] : credits)
        add(account, -amount);
    if (SumJournalLines(lines) != Currency())
        throw Exception(MSG_ERROR_DE.Text());
    if (lines.size() < 2)
        return;
    TJurnalRec header(glHistID, QStringLiteral("FA"), QStringLiteral("ACQ"), description.left(80), date, Variant(), 0, userID);
    post.Post(q, header, lines);
}
