/*
 * Decides whether a depreciation voucher is still open to change, and takes vouchers and asset
 * changes back out of the tables. UndoChanges is the main path: it finds the journals and vouchers
 * through FAChanges, passes them to InsertBalanceTemp or VoidVoucher, restores the FixAsset fields
 * from the old values, deletes the change rows and lastly resets LastJournalDate.
 * ForgetDepreciationVoucher does the smaller job of clearing the dates and change rows of a single
 * journal. The routines share the caller's query object, so a result is read and closed before the
 * next statement runs on it. UndoAll is a member and keeps its value after the call.
 */
#include "posting/DeprFAUnit.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <optional>

namespace {

QVariant dateValue(TDateTime d)
{
    return QVariant::fromValue(d);
}

// The first column of a one-row select as a date; none when there is no row or it is null.
std::optional<TDateTime> selectDate(TIBSQL& q, const QString& sql, const QVariantList& values)
{
    ExecSQLValues(q, sql, values);
    std::optional<TDateTime> result;
    // Both tests matter: max() over no matching rows still returns one row, holding null.
    if (!q.Eof() && !q.Fields(0).IsNull())
        result = q.Fields(0).AsDateTime();
    q.Close();
    return result;
}

// The change codes whose earlier values the undo writes back, with their column.
struct RestoredField {
    // Code is matched with FAChanges.ChangeCode and Column is the FixAsset column to write.
    // Account tells that the earlier value is text in GLAccount instead of a number in OldValue.
    int Code;
    const char* Column;
    bool Account;
};
// The column names are put straight into the update statement, so they must be real FixAsset
// columns. Change code 3, the asset cost, is not listed because UndoChanges sums it anew from
// FAsetDet.
constexpr RestoredField restoredFields[] = {
    {1, "ESTIMATEDLIFE", false}, {2, "DEPMETHOD", false}, {4, "RESIDU", false}, {5, "ASSETACC", true},
    {7, "ACMDEPRACC", true},     {6, "DEPREXPACC", true}, {8, "DEPTID", false}, {17, "QUANTITY", false},
};

} // namespace

// True means the voucher is held. The tests run in order and the first one that decides ends the
// call. glHistID leads to the assets concerned, and date is compared with their other entries.
bool DeprFA::IsVoucherLocked(TIBSQL& q, const QString& source, int glHistID, TDateTime date, const QString& transType)
{
    // 1. A later month's depreciation follows this month's.
    if (source == QLatin1String("PE") && transType == QLatin1String("DPR") &&
        SelectExists(q, QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'DPR' and TransDate > ?"),
                     {dateValue(date)}))
        return true;
    // 2. An asset window's depreciation: free when it is the asset's latest change, else held by
    // any later ledger entry of the asset.
    if (source == QLatin1String("FA") && transType == QLatin1String("DPR")) {
        ExecSQLValues(q, QStringLiteral("select InvoiceID, FAssetID from GLHist where GLHistID = ?"), {glHistID});
        const bool found = !q.Eof();
        // InvoiceID of the journal holds the JVID of its voucher. Null becomes 0 in both fields.
        const int jvid = found && !q.Fields(0).IsNull() ? q.Fields(0).AsInteger() : 0;
        const int assetID = found && !q.Fields(1).IsNull() ? q.Fields(1).AsInteger() : 0;
        q.Close();
        // This answer skips all the tests below, including the one for disposed assets.
        if (found && IsLatestChangeVoucher(q, jvid, assetID))
            return false;
        if (SelectExists(q, QStringLiteral("select GLHistID from GLHist where FAssetID in (select distinct fassetid from glhist "
                                           "where glhistid = ?) and (TransDate > ?)"),
                         {glHistID, dateValue(date)}))
            return true;
    }
    // 3. Any of them: a later change of its assets, a later journal of theirs on the same date,
    // or one of them disposed of.
    if (SelectExists(q, QStringLiteral("select first 1 ChangeDate from FAChanges where AssetID in (select distinct fassetid from "
                                       "glhist where glhistid = ?) and ChangeDate > ?"),
                     {glHistID, dateValue(date)}))
        return true;
    // On the same date GLHistID gives the order: journal 40 is held by a journal 41 of the same
    // asset, but not by 39.
    if (SelectExists(q, QStringLiteral("select first 1 GLHistID from GLHist where FAssetID in (select distinct fassetid from "
                                       "glhist where glhistid = ?) and (TransDate = ?) and (GLHistID > ?)"),
                     {glHistID, dateValue(date), glHistID}))
        return true;
    return SelectExists(q, QStringLiteral("select AssetID from FixAsset where AssetID in (select distinct fassetid from glhist "
                                          "where glhistid = ?) and Disposed = 1"),
                        {glHistID});
}

// Three things must hold together: the asset's change row with the highest id is taken, its date
// equals the asset's LastJournalDate, and it also equals the voucher's TransDate. If either date
// is null or the voucher does not exist, the comparison is not true in SQL and the result is
// false.
bool DeprFA::IsLatestChangeVoucher(TIBSQL& q, int jvid, int assetID)
{
    return SelectExists(q, QStringLiteral("select 1 from FAChanges c where AssetID = ? and c.FAchangeID = (select "
                                          "max(FAChangeID) from FAChanges where AssetID = ?) and c.ChangeDate = (select "
                                          "LastJournalDate from FixAsset where AssetID = ?) and c.ChangeDate = (select "
                                          "TransDate from JV where JVID = ?)"),
                        {assetID, assetID, assetID, jvid});
}

// Empties the voucher, passes its journal to InsertBalanceTemp and deletes the JV row last. The
// row has to outlast the other steps because GLHistID is read from it.
void DeprFA::VoidVoucher(TIBSQL& q, int userID, int jvid, const QString& markText)
{
    if (jvid <= 0)
        return;
    ExecSQLValues(q, QStringLiteral("Delete from JVDet where JVID = ?"), {jvid});
    ExecSQLValues(q, QStringLiteral("update JV set JVAmount = 0 where JVID = ?"), {jvid});
    const int glHistID = SelectInteger(q, QStringLiteral("select GLHistID from JV where JVID = ?"), {jvid});
    // A voucher without a journal has nothing to pass on; its rows are simply deleted.
    if (glHistID > 0) {
        QString text = markText;
        // The text is the caller's if given, else the description on the journal's line with Seq
        // 0, else the fixed wording.
        if (text.isEmpty())
            text = SelectText(q, QStringLiteral("select TransDescription from GLHist where GLHistID = ? and Seq = 0"), {glHistID});
        if (text.isEmpty())
            text = QStringLiteral("Void Depreciation Fixed Asset");
        TPost_JV post;
        post.InsertBalanceTemp(q, userID, glHistID, text);
    }
    ExecSQLValues(q, QStringLiteral("Delete From JV where JVID = ?"), {jvid});
}

// Returns the latest of fallback, the asset's GL/JV vouchers and, with withChanges, its changes
// before beforeDate. The result is therefore not earlier than fallback. beforeDate limits the
// changes alone; the vouchers are limited by beforeJVID, and a value of 0 or less lifts that
// limit.
TDateTime DeprFA::LastDepreciationDate(TIBSQL& q, int assetID, TDateTime beforeDate, bool withChanges, int beforeJVID,
                                       TDateTime fallback)
{
    QString sql = QStringLiteral("select max(transdate) MaxDate from jv where GLHistID in (select glhistid from glhist "
                                 "where fassetid = ? and source = 'GL' and transtype = 'JV'");
    QVariantList values{assetID};
    if (beforeJVID > 0) {
        sql += QStringLiteral(" and InvoiceID < ?");
        values << beforeJVID;
    }
    // Closes the subselect, which was left open so that the InvoiceID condition could still go
    // inside it.
    sql += QLatin1Char(')');
    TDateTime result = fallback;
    if (const auto last = selectDate(q, sql, values); last && *last > result)
        result = *last;
    if (withChanges) {
        const auto change = selectDate(q, QStringLiteral("select max(ChangeDate) MaxDate from FACHANGES where ASSETID = ? "
                                                         "and ChangeDate < ?"),
                                       {assetID, dateValue(beforeDate)});
        if (change && *change > result)
            result = *change;
    }
    return result;
}

void DeprFA::UpdateLastJournalDate(TIBSQL& q, int assetID, TDateTime date, TDateTime fallback)
{
    // Null is stored when the date is no later than fallback and the asset has no change rows.
    // With change rows left, a date equal to fallback is stored as it is. UndoChanges therefore
    // calls this after deleting its change rows.
    const bool none = !(date > fallback) &&
                      !SelectExists(q, QStringLiteral("select AssetId from FAchanges where AssetId = ?"), {assetID});
    ExecSQLValues(q, QStringLiteral("update FixAsset set LastJournalDate = ? where AssetID = ?"),
                  {none ? QVariant() : dateValue(date), assetID});
}

// Works out the rate from the method and life now stored in FixAsset, so callers must write those
// fields first. An unknown asset is left alone.
void DeprFA::UpdateDepreciationRate(TIBSQL& q, int assetID)
{
    ExecSQLValues(q, QStringLiteral("select DepMethod, ESTIMATEDLIFE, DepreciationRate from FixAsset where AssetId = ?"),
                  {assetID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    const int method = q.Fields(0).AsInteger();
    const int life = q.Fields(1).AsInteger();
    const Currency stored = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
    q.Close();
    Currency rate;
    // With a life of 48, method 13 gives 200 * 12 / 48 = 50 and method 11 gives 100 * 12 / 48 =
    // 25. Other methods, or a life of 0, leave the rate at zero.
    if (life > 0 && (method == 13 || method == 11))
        rate = Currency((method == 13 ? 200 : 100) * 12) / Currency(life);
    // A null rate was read as zero, so it stays null when the new rate is zero as well.
    if (rate != stored)
        ExecSQLValues(q, QStringLiteral("update FixAsset set DepreciationRate = ? where AssetId = ?"),
                      {QVariant::fromValue(rate), assetID});
}

void DeprFA::UndoChanges(TIBSQL& q, TIBSQL& q2, int keepJVID, const QVariant& deptID, const QString& assetAcc,
                          TDateTime lastJournalDate, TDateTime purchaseDate, int userID, int assetID)
{
    (void)deptID;
    (void)assetAcc;
    (void)q2;
    // d1 is the one date undone in the normal case. d2, the purchase date, is the lower bound when
    // everything is undone.
    const TDateTime d1 = lastJournalDate;
    const TDateTime d2 = purchaseDate;
    // 1. An imported asset's opening depreciation as its latest change undoes everything.
    ExecSQLValues(q, QStringLiteral("select ChangeCode, ChangeDate from FAChanges c where AssetID = ? and (select "
                                    "max(FAChangeID) from FAChanges where AssetID = ?) = c.FAchangeID"),
                  {assetID, assetID});
    // Both conditions are needed: the newest change has code 9 and is dated d1. With a newest
    // change of another code or date, only the changes dated d1 are in scope.
    UndoAll = !q.Eof() && q.Fields(0).AsInteger() == 9 && !q.Fields(1).IsNull() && q.Fields(1).AsDateTime() == d1;
    q.Close();
    // An SQL fragment with one placeholder. It is appended at the end of the statements below, so
    // scopeDate must be the last value bound.
    const QString scope = UndoAll ? QStringLiteral("ChangeDate > ?") : QStringLiteral("ChangeDate = ?");
    const QVariant scopeDate = dateValue(UndoAll ? d2 : d1);

    // 2. The acquisition journals of the changes in scope, and their expenditure lines.
    QList<int> journals;
    // This test differs from scope: when everything is undone it takes changes on any date but the
    // purchase date. The ids are gathered first because InsertBalanceTemp is given the same q.
    ExecSQLValues(q, QStringLiteral("select distinct GLHISTID from FAChanges where AssetID = ? and GLHistID is not null "
                                    "and ") +
                         (UndoAll ? QStringLiteral("ChangeDate <> ?") : QStringLiteral("ChangeDate = ?")),
                  {assetID, UndoAll ? dateValue(d2) : dateValue(d1)});
    while (!q.Eof()) {
        journals << q.Fields(0).AsInteger();
        q.Next();
    }
    q.Close();
    TPost_JV post;
    for (int glHistID : journals)
        post.InsertBalanceTemp(q, userID, glHistID, QStringLiteral("Deleted Acq "));
    // Expenditure lines of the purchase date survive a full undo. When the date undone is itself
    // the purchase date, only the lines with a REVID go, so that the others still make up the cost
    // summed further down.
    if (UndoAll)
        ExecSQLValues(q, QStringLiteral("Delete from FASETDET where ASSETID = ? and ExpDate <> ?"), {assetID, dateValue(d2)});
    else if (d1 != d2)
        ExecSQLValues(q, QStringLiteral("Delete from FASETDET where ASSETID = ? and ExpDate = ?"), {assetID, dateValue(d1)});
    else
        ExecSQLValues(q, QStringLiteral("Delete from FASETDET where ASSETID = ? and ExpDate = ? and REVID is not null"),
                      {assetID, dateValue(d1)});

    // 3, 4. The depreciation and adjustment vouchers of the changes, except the one kept.
    QSet<int> vouchers;
    // arg() fills in the column name at both places of %1. The set makes sure that a voucher named
    // in both columns, or by several changes, is voided once.
    for (const char* column : {"DEPRJVID", "JVID"}) {
        ExecSQLValues(q, QStringLiteral("select distinct %1 from FAChanges where AssetID = ? and %1 is not null and ")
                                 .arg(QString::fromLatin1(column)) +
                             scope,
                      {assetID, scopeDate});
        while (!q.Eof()) {
            vouchers.insert(q.Fields(0).AsInteger());
            q.Next();
        }
        q.Close();
    }
    vouchers.remove(keepJVID);
    for (int jvid : vouchers)
        VoidVoucher(q, userID, jvid);

    // 5. The disposal journals of the disposals in scope (and, for a disposed asset, of every
    // disposal of the date).
    QList<int> disposals;
    ExecSQLValues(q, QStringLiteral("select distinct d.GLHistID from FADisposed d inner join FAChanges c on c.DisposedId = "
                                    "d.DisposedID where c.AssetID = ? and d.GLHistID is not null and c.") +
                         scope,
                  {assetID, scopeDate});
    for (; !q.Eof(); q.Next())
        disposals << q.Fields(0).AsInteger();
    q.Close();
    // Catches disposals of the date that no change row in scope points to. Those already found
    // through FAChanges are skipped, so a journal is not passed on twice.
    if (!UndoAll && SelectExists(q, QStringLiteral("select AssetID from FixAsset where AssetID = ? and Disposed = 1"), {assetID})) {
        ExecSQLValues(q, QStringLiteral("select GLHistID from FADisposed where AssetID = ? and DisposedDate = ? and GLHistID is not "
                                        "null"),
                      {assetID, dateValue(d1)});
        for (; !q.Eof(); q.Next())
            if (!disposals.contains(q.Fields(0).AsInteger()))
                disposals << q.Fields(0).AsInteger();
        q.Close();
    }
    for (int glHistID : disposals)
        post.InsertBalanceTemp(q, userID, glHistID, QStringLiteral("Delete Dispose Fixed Asset"));

    // 6. The fields as they were before the earliest change of each code in scope.
    for (const RestoredField& f : restoredFields) {
        // The earliest change in scope holds the value from before all of them. If the life went
        // from 48 to 60 and then from 60 to 72, the first row's OldValue of 48 is restored in one
        // step.
        ExecSQLValues(q, QStringLiteral("select OldValue, GLAccount from FAChanges where FAChangeID = (select "
                                        "min(FAChangeID) from FAChanges where AssetID = ? and ChangeCode = ? and ") +
                             scope + QLatin1Char(')'),
                      {assetID, f.Code, scopeDate});
        if (q.Eof()) {
            q.Close();
            continue;
        }
        QVariant value;
        if (f.Account)
            value = q.Fields(1).IsNull() ? QVariant() : QVariant(q.Fields(1).AsString());
        else if (f.Code == 8) {
            // Raw() counts ten-thousandths, so an OldValue of 48 has a raw value of 480000 and the
            // division gives 48 again. A department below 1 is stored as null.
            const int dept = q.Fields(0).IsNull() ? 0 : int(q.Fields(0).AsCurrency().Raw() / 10000);
            // Codes 4 and 17 keep their decimals as Currency, while the remaining numeric fields
            // are written as whole numbers.
            value = dept < 1 ? QVariant() : QVariant(dept);
        } else if (f.Code == 4 || f.Code == 17)
            value = q.Fields(0).IsNull() ? QVariant() : QVariant::fromValue(q.Fields(0).AsCurrency());
        else
            value = q.Fields(0).IsNull() ? QVariant() : QVariant(int(q.Fields(0).AsCurrency().Raw() / 10000));
        q.Close();
        ExecSQLValues(q, QStringLiteral("update FixAsset set %1 = ? where AssetID = ?").arg(QString::fromLatin1(f.Column)),
                      {value, assetID});
        // Life and method both enter the rate. When both are restored this runs twice, and the
        // second run sees both old values.
        if (f.Code == 1 || f.Code == 2)
            UpdateDepreciationRate(q, assetID);
    }
    // The cost is the sum of the expenditure lines left after step 2, so this must follow those
    // deletions. It must also come before step 7, which removes the change row tested here.
    if (SelectExists(q, QStringLiteral("select FAChangeID from FAChanges where AssetID = ? and ChangeCode = 3 and ") + scope,
                     {assetID, scopeDate}))
        ExecSQLValues(q, QStringLiteral("update FixAsset set ASSETCOST = (select sum(GLAmount) from FAsetDet where "
                                        "AssetId = ?) where AssetID = ?"),
                      {assetID, assetID});

    // 7. The change rows, revaluations and disposals in scope.
    if (UndoAll) {
        // The disposals are found through FAChanges, so they have to go before the change rows do.
        ExecSQLValues(q, QStringLiteral("delete from FADisposed where DisposedID in (select DisposedId from FAChanges where "
                                        "AssetID = ? and DisposedId is not null and ChangeDate > ?)"),
                      {assetID, dateValue(d2)});
        ExecSQLValues(q, QStringLiteral("Delete from FAChanges where AssetID = ?"), {assetID});
        ExecSQLValues(q, QStringLiteral("Delete from FARevaluation where AssetID = ?"), {assetID});
    } else {
        ExecSQLValues(q, QStringLiteral("Delete from FAChanges where AssetID = ? and ChangeDate = ?"), {assetID, dateValue(d1)});
        ExecSQLValues(q, QStringLiteral("Delete from FARevaluation where AssetID = ? and RevDate = ?"),
                      {assetID, dateValue(d1)});
    }
    // Runs in both cases and also removes disposals of that date that have no change row.
    ExecSQLValues(q, QStringLiteral("delete from FADisposed where AssetId = ? and DisposedDate = ?"), {assetID, dateValue(d1)});
    // An asset whose disposal journal is gone is back in use; a part disposal before it, if
    // any, is its latest again.
    if (!SelectExists(q, QStringLiteral("select first 1 h.GLHistID from GLHist h inner join FixAsset a on a.DisposedHistID = "
                                        "h.GLHistID where a.AssetID = ?"),
                      {assetID})) {
        // The undone disposals are already deleted, so the newest row left is an earlier one. If
        // there is none, DISPOSEDHISTID becomes null.
        const int previous = SelectInteger(q, QStringLiteral("select first 1 GLHistID from FADisposed where AssetID = ? order by "
                                                             "DisposedDate desc, DisposedID desc"),
                                           {assetID});
        ExecSQLValues(q, QStringLiteral("update FixAsset set DISPOSED = 0, RECONCILED = 0, RECONCILEID = Null, DISPOSEDHISTID = ? "
                                        "where AssetId = ? and DisposedHistID is not null"),
                      {previous > 0 ? QVariant(previous) : QVariant(), assetID});
    }

    // 8. The last journal date.
    UpdateLastJournalDate(q, assetID, LastDepreciationDate(q, assetID, d1, true, keepJVID, d2), d2);
}

// Resets the last journal date of each asset in the journal and deletes its changes and
// revaluations of the voucher's date. The JV row must still exist at this point: without its
// TransDate the earlier changes are not considered and no rows are deleted.
void DeprFA::ForgetDepreciationVoucher(TIBSQL& q, TIBSQL& q2, int glHistID)
{
    UndoAll = false;
    struct AssetOfJournal {
        int AssetID;
        int JVID;
    };
    QList<AssetOfJournal> assets;
    // The assets are read through q2 and collected before the loop starts. A null InvoiceID
    // becomes 0.
    ExecSQLValues(q2, QStringLiteral("select distinct FAssetID, InvoiceID from GLHist g where glhistid = ? and FAssetID is "
                                     "not null"),
                  {glHistID});
    while (!q2.Eof()) {
        assets << AssetOfJournal{q2.Fields(0).AsInteger(), q2.Fields(1).IsNull() ? 0 : q2.Fields(1).AsInteger()};
        q2.Next();
    }
    q2.Close();
    for (const AssetOfJournal& a : assets) {
        const auto purchase = selectDate(q, QStringLiteral("select PurchaseDate from FixAsset where AssetID = ?"), {a.AssetID});
        const auto voucherDate = selectDate(q, QStringLiteral("select TransDate from JV where JVID = ?"), {a.JVID});
        const TDateTime fallback = purchase.value_or(TDateTime());
        TDateTime last = fallback;
        // Leaves out the journal being forgotten, so its own date cannot win. Unlike
        // LastDepreciationDate, this accepts journals of the asset with any source and type, as
        // long as JV has a row for them.
        if (const auto other = selectDate(q, QStringLiteral("select max(transdate) LastDate from jv where GLHistID in "
                                                            "(select glhistid from glhist where fassetid = ? and "
                                                            "glhistid <> ?)"),
                                          {a.AssetID, glHistID});
            other && *other > last)
            last = *other;
        if (voucherDate) {
            // Strictly before the voucher's date, because the changes on that date are deleted
            // below and must not set the last date.
            if (const auto change = selectDate(q, QStringLiteral("select max(ChangeDate) from FACHANGES where ASSETID = ? "
                                                                 "and ChangeDate < ?"),
                                               {a.AssetID, dateValue(*voucherDate)});
                change && *change > last)
                last = *change;
        }
        UpdateLastJournalDate(q, a.AssetID, last, fallback);
        if (voucherDate) {
            ExecSQLValues(q, QStringLiteral("Delete from FAChanges where AssetID = ? and ChangeDate = ?"),
                          {a.AssetID, dateValue(*voucherDate)});
            ExecSQLValues(q, QStringLiteral("Delete from FARevaluation where AssetID = ? and RevDate = ?"),
                          {a.AssetID, dateValue(*voucherDate)});
        }
    }
}
