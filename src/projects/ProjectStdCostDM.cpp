/*
 * Loads, edits, saves and deletes project standard cost adjustments, each a header in
 * ProjectStandardCost with its lines in PROJECTSTANDARDCOSTDET, or, in list mode, keeps the ids of
 * the adjustments that pass a filter. ConnectDatabase must run first; it reads the user's rights
 * and calls OpenStdCost, which fills the header fields and Rows. The setters and bulk operations
 * go through BeginEdit, which takes hold of a stored record and marks the document modified, and
 * SaveData writes only a modified document. The SaveAnd methods and DeleteStdCost finish by
 * opening a document again, so they share OpenStdCost as the one place where state is reset. The
 * queries run on the shared FSQL, so a result must be read out before another method uses it.
 */
#include "projects/ProjectStdCostDM.h"

#include "core/ActivityNumber.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "projects/LabourCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

// These two wrap amounts and dates as QVariant under their own types, the form in which
// ExecSQLValues takes its parameters.
QVariant StdCostAmount(Currency v) { return QVariant::fromValue(v); }
QVariant StdCostDay(TDateTime d) { return QVariant::fromValue(d); }

// The largest amount a line holds.
void CheckStdCostLimit(Currency v)
{
    // The bound is a whole number and is itself allowed, on both sides of zero: 922337203685477
    // passes, 922337203685477.01 is refused.
    static const Currency limit = Currency::FromString(QStringLiteral("922337203685477"));
    if (v > limit || v < -limit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}

} // namespace

// Only stores its arguments; nothing is read until ConnectDatabase.
TdmProjectStdCost::TdmProjectStdCost(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id,
                                     int userID, bool listMode)
    : TLabourCostSession(owner, userID, transaction, database), FListMode(listMode), FId(id)
{
}

TdmProjectStdCost::~TdmProjectStdCost() = default;

void TdmProjectStdCost::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select PROJSTDCOSTC, PROJSTDCOSTE, PROJSTDCOSTD from USERS where USERID = ?"),
                       {&FRightDelete});
    // FId decides what opens: -1 starts a new adjustment, another value loads that stored one. In
    // list mode the id is ignored.
    OpenStdCost(FId);
}

// Does nothing without a listener. An open document shows FStandardNo, not the number being typed,
// so the caption follows a changed number only after SaveData has stored it.
void TdmProjectStdCost::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(Str_LabourCostAdjustment.Text() +
                         (Filter.UseDate || Filter.UseEffectiveDate ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FIsNew)
        OnSetCaptionForm(Str_NewLabourCostAdjustment.Text());
    else
        OnSetCaptionForm(Str_LabourCostAdjustment.Text() + QLatin1Char(' ') + FStandardNo);
}

// Opens the list, a new adjustment (id -1) or a stored one, dropping what was in memory, unsaved
// edits included. Throws when the stored id no longer exists. BeginEdit calls it too, so code that
// calls BeginEdit must expect Rows and the header fields to be replaced.
void TdmProjectStdCost::OpenStdCost(int id)
{
    StartTransaction();
    FIsNew = FModified = FLocked = false;
    Rows.clear();
    TIBSQL& q = *FSQL;
    if (FListMode) {
        ListIds.clear();
        ExecSQLValues(q, QStringLiteral("select ID from ProjectStandardCost where ") +
                             Filter.GetWhereClause(QStringLiteral("StandardDate")) + QStringLiteral(" order by StandardNo"));
        for (; !q.Eof(); q.Next())
            ListIds.push_back(q.Fields(0).AsInteger());
        q.Close();
        // A change to an adjustment rereads the whole list through this same method, but only
        // while the transaction is active.
        FollowEvents({QStringLiteral("PROJECT_STANDARDCOST")}, QString(), 0, [this](const QString&) {
            if (FTransaction->InTransaction())
                RunGuarded([this] { OpenStdCost(0); });
        });
        Caption();
        return;
    }
    if (id == -1) {
        FIsNew = true;
        // The key is fetched at once, before anything is stored, because LoadRow searches by FId
        // for earlier adjustments even while the document is new.
        FId = SelectInteger(q, QStringLiteral("select StandardId from GETPROJECTSTDCOSTID"));
        StandardDate = EffectiveDate = Date();
        TActivityNumber_ProjectStdCost numbering;
        EnteredNumber = numbering.GetNextNumber(&q);
        // Stands in until the first save: with id 57 it is "$#57", while EnteredNumber holds the
        // proposed number. SaveData then sets both to the saved number.
        FStandardNo = QStringLiteral("$#") + QString::number(FId);
        Description.clear();
    } else {
        ExecSQLValues(q, QStringLiteral("select STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION from "
                                        "ProjectStandardCost where Id = ?"),
                      {id});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        // Must be set before the lines are loaded, since LoadRow looks them up by FId.
        FId = id;
        FStandardNo = q.Fields(0).AsString();
        StandardDate = q.Fields(1).AsDateTime();
        EffectiveDate = q.Fields(2).AsDateTime();
        Description = q.Fields(3).AsString();
        q.Close();
        EnteredNumber = FStandardNo;
        // The cost numbers are collected first and the query closed, because LoadRow runs its own
        // statements on the same FSQL and would destroy a cursor still being walked.
        QStringList costs;
        ExecSQLValues(q, QStringLiteral("select p.PROJECTCOSTNO from PROJECTSTANDARDCOSTDET d inner join ProjectCost p on "
                                        "p.Id = d.CostId where d.Id = ? order by p.PROJECTCOSTNO"),
                      {id});
        for (; !q.Eof(); q.Next())
            costs << q.Fields(0).AsString();
        q.Close();
        for (const QString& cost : costs) {
            TProjectStdCostRow r;
            r.CostNo = cost;
            LoadRow(r);
            Rows.push_back(r);
        }
    }
    // The number and description at opening are kept as the old values for the audit trail; a new
    // adjustment has no old number.
    FNumberAtOpen = FIsNew ? QString() : FStandardNo;
    FDescriptionAtOpen = Description;
    // What was just read is current, so earlier notices no longer count. Left set, the flag would
    // make BeginEdit read the document again.
    FChangedByOther = false;
    // The list follows every adjustment, an open document its own changes.
    FollowEvents({QStringLiteral("PROJECT_STANDARDCOST")}, QStringLiteral("PROJECT_STANDARDCOST"), FIsNew ? 0 : FId,
                 [this](const QString& name) {
                     // The general event concerns adjustments of any id, so it is ignored here;
                     // otherwise a save of another document would mark this one as changed.
                     if (name == QLatin1String("PROJECT_STANDARDCOST"))
                         return;
                     FChangedByOther = true;
                 });
    if (OnSetStandardNo)
        OnSetStandardNo(EnteredNumber);
    Caption();
}

// Fills a row from its CostNo alone. A line already stored in this adjustment is used first;
// otherwise a zero line is built from ProjectCost, and an unknown cost number throws. It also
// looks up the previous cost, which a line not yet stored takes over as its starting values.
void TdmProjectStdCost::LoadRow(TProjectStdCostRow& row)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select First 1 d.Id, d.COSTID, d.STANDARDCOST, d.PRICE1, d.PRICE2, d.PRICE3, d.PRICE4, "
                                    "d.PRICE5, p.PROJECTCOSTNO, p.DESCRIPTION, p.SUSPENDED, p.COSTTYPE from "
                                    "PROJECTSTANDARDCOSTDET d left join ProjectCost p on d.CostId = p.Id where d.ID = ? and "
                                    "p.PROJECTCOSTNO = ? order by d.Id desc"),
                  {FId, row.CostNo});
    if (q.Eof()) {
        q.Close();
        // Returns the same columns in the same order as the first query, so the code below reads
        // either result by position. The constant Id of 0 marks the line as not stored.
        ExecSQLValues(q, QStringLiteral("select cast(0 as Integer) Id, p.Id CostId, cast(0 as numeric(18,4)) StandardCost, "
                                        "cast(0 as numeric(18,4)) Price1, cast(0 as numeric(18,4)) Price2, cast(0 as "
                                        "numeric(18,4)) Price3, cast(0 as numeric(18,4)) Price4, cast(0 as numeric(18,4)) "
                                        "Price5, p.PROJECTCOSTNO, p.DESCRIPTION, p.SUSPENDED, p.COSTTYPE from ProjectCost p "
                                        "where p.PROJECTCOSTNO = ?"),
                      {row.CostNo});
    }
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {row.CostNo}));
    }
    // Null amounts are read as zero.
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    row.IsInsert = q.Fields(0).AsInteger() == 0;
    row.CostId = q.Fields(1).AsInteger();
    row.StandardCost = cur(2);
    for (int k = 0; k < 5; ++k)
        row.Price[k] = cur(3 + k);
    row.Description = q.Fields(9).AsString();
    row.Suspended = !q.Fields(10).IsNull() && q.Fields(10).AsInteger() == 1;
    // Null and 0 mean a direct cost, any other value an indirect one.
    row.CostType = !q.Fields(11).IsNull() && q.Fields(11).AsInteger() != 0 ? LabourCostText::INDIRECT_COST.Text()
                                                                             : Str_DirectCost.Text();
    q.Close();
    // The same cost in the latest earlier adjustment (the greatest smaller key).
    ExecSQLValues(q, QStringLiteral("select first 1 STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5 from "
                                    "PROJECTSTANDARDCOSTDET where Id < ? and CostID = ? order by Id desc"),
                  {FId, row.CostId});
    // With FId 12 and the cost present in adjustments 5 and 9, the values come from 9. A stored
    // line gets only LastCost and keeps its own amounts; a new line also copies the standard cost
    // and the five prices. If no earlier line exists, LastCost stays as the caller's row had it.
    if (!q.Eof()) {
        row.LastCost = cur(0);
        if (row.IsInsert) {
            row.StandardCost = cur(0);
            for (int k = 0; k < 5; ++k)
                row.Price[k] = cur(1 + k);
        }
    }
    q.Close();
}

// Every change to the document goes through here before it is made. List mode is refused. A new
// document has no stored record to hold, and one already held is not held again.
void TdmProjectStdCost::BeginEdit()
{
    if (FListMode)
        throw EAssertionFailed(QStringLiteral("The list does not edit an adjustment"));
    if (!FIsNew && !FLocked) {
        // Another user saved the document since it was opened: it is read again first.
        if (FChangedByOther) {
            if (FShowChangedMessage && OnChangedByAnotherUser)
                OnChangedByAnotherUser();
            // The reread replaces the header fields and Rows, so callers assign their new value
            // after BeginEdit returns, or it would be overwritten.
            OpenStdCost(FId);
        }
        TPost_ProjectStdCost locker;
        HoldRecord(locker, FId, FRightEdit);
    }
    FModified = true;
}

// An unchanged number returns before BeginEdit, so merely leaving the field does not hold the
// record or mark the document modified. Rejected characters are also caught before that point. The
// number is cut to 30 characters.
void TdmProjectStdCost::SetStandardNo(const QString& number)
{
    if (number == EnteredNumber)
        return;
    CheckRejectedChars(number, Str_StandardNo.Text());
    BeginEdit();
    EnteredNumber = number.left(30);
}

void TdmProjectStdCost::SetStandardDate(TDateTime d)
{
    if (d == StandardDate)
        return;
    BeginEdit();
    StandardDate = d;
}

void TdmProjectStdCost::SetEffectiveDate(TDateTime d)
{
    if (d == EffectiveDate)
        return;
    BeginEdit();
    EffectiveDate = d;
}

void TdmProjectStdCost::SetDescription(const QString& text)
{
    if (text == Description)
        return;
    BeginEdit();
    // Cut to 240 characters; the audit trail takes only the first 60.
    Description = text.left(240);
}

void TdmProjectStdCost::SetRowValue(int row, int field, Currency value)
{
    // Field 10 is the standard cost and 11 to 15 are Price[0] to Price[4], so field 13 means
    // Price[2].
    if (row < 0 || row >= int(Rows.size()) || field < 10 || field > 15)
        throw EAssertionFailed(QStringLiteral("No such line value"));
    CheckStdCostLimit(value);
    TProjectStdCostRow& r = Rows[size_t(row)];
    Currency& target = field == 10 ? r.StandardCost : r.Price[field - 11];
    if (target == value)
        return;
    BeginEdit();
    target = value;
}

QStringList TdmProjectStdCost::GetCostNoList() const
{
    QStringList costs;
    for (const TProjectStdCostRow& r : Rows)
        costs << r.CostNo;
    return costs;
}

// Replaces all lines with the chosen costs, in the given order, skipping empty numbers. Amounts
// come from the database through LoadRow, so a cost already stored in this adjustment returns with
// its stored values.
void TdmProjectStdCost::FillFromSelection(const QStringList& costNos)
{
    BeginEdit();
    // Built apart from Rows, so that an unknown cost number, which makes LoadRow throw, leaves the
    // present lines as they were.
    std::vector<TProjectStdCostRow> rows;
    for (const QString& cost : costNos) {
        if (cost.isEmpty())
            continue;
        TProjectStdCostRow r;
        r.CostNo = cost;
        LoadRow(r);
        rows.push_back(r);
    }
    Rows = std::move(rows);
}

void TdmProjectStdCost::Recalculate(int adjust, int method, int fromField, Currency amount, int rounded)
{
    if (Rows.empty())
        return;
    // Comes before the copy below is sized and filled, because BeginEdit may reread the document
    // and change the number of rows.
    BeginEdit();
    // The same recalculation as the material adjustments': each line's values as one of theirs.
    std::vector<TStdCostRow> work(Rows.size());
    for (size_t i = 0; i < Rows.size(); ++i) {
        work[i].StandardCost = Rows[i].StandardCost;
        work[i].LastCost = Rows[i].LastCost;
        for (int k = 0; k < 5; ++k)
            work[i].Price[k] = Rows[i].Price[k];
    }
    // The argument order differs from this method's own: fromField goes before method, and the
    // rounding before the amount.
    TdmMaterialStdCost::AdjustPrices(work, adjust, fromField, method, Currency(rounded), amount);
    // Rows are matched by index, so the work list must keep its order and size. LastCost served
    // only as input and is not copied back.
    for (size_t i = 0; i < Rows.size(); ++i) {
        Rows[i].StandardCost = work[i].StandardCost;
        for (int k = 0; k < 5; ++k)
            Rows[i].Price[k] = work[i].Price[k];
    }
}

// Returns false when there is nothing to save: in list mode or without changes. Otherwise it
// validates first, then writes header, lines, next number and audit record in one savepoint, and
// commits only if asked. Invalid input throws, and the in-memory state is updated only at the end.
bool TdmProjectStdCost::SaveData(bool commit)
{
    if (FListMode || !FModified)
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    // Trimmed first, so a number made only of blanks counts as empty.
    const QString number = EnteredNumber.trimmed();
    if (number.isEmpty()) {
        if (OnStandardNoSetFocus)
            OnStandardNoSetFocus();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {Str_StandardNo.Text()}));
    }
    CheckRejectedChars(number, Str_StandardNo.Text());
    if (Rows.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    // Checked again for all lines, because amounts set by Recalculate or taken over by LoadRow did
    // not pass through the check in SetRowValue.
    for (const TProjectStdCostRow& r : Rows) {
        CheckStdCostLimit(r.StandardCost);
        for (Currency p : r.Price)
            CheckStdCostLimit(p);
    }
    TIBSQL& q = *FSQL;
    StartTransaction();
    {
        // The header and its lines are written whole, or not at all.
        TIBSavepoint step(FDatabase, FTransaction);
        try {
            if (FIsNew)
                ExecSQLValues(q, QStringLiteral("insert into ProjectStandardCost (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, "
                                                "DESCRIPTION) values (?, ?, ?, ?, ?)"),
                              {FId, number, StdCostDay(StandardDate), StdCostDay(EffectiveDate), Description});
            else
                ExecSQLValues(q, QStringLiteral("update ProjectStandardCost set STANDARDNO = ?, STANDARDDATE = ?, "
                                                "EFFECTIVEDATE = ?, DESCRIPTION = ? where ID = ?"),
                              {number, StdCostDay(StandardDate), StdCostDay(EffectiveDate), Description, FId});
        } catch (const std::exception& e) {
            q.Close();
            // Only a violation of the unique number constraint, recognised by its name in the
            // error text, becomes a message about a duplicate number. Other errors pass on
            // unchanged.
            if (!QString::fromUtf8(e.what()).toUpper().contains(QLatin1String("UNQPROJECTSTDCOSTNO")))
                throw;
            if (OnStandardNoSetFocus)
                OnStandardNoSetFocus();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        }
        // All lines are deleted and inserted anew, so lines dropped from Rows disappear and no
        // changes need tracking per row. A new adjustment simply has none to delete.
        ExecSQLValues(q, QStringLiteral("delete from PROJECTSTANDARDCOSTDET where Id = ?"), {FId});
        for (const TProjectStdCostRow& r : Rows)
            ExecSQLValues(q, QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1, PRICE2, "
                                            "PRICE3, PRICE4, PRICE5) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {FId, r.CostId, StdCostAmount(r.StandardCost), StdCostAmount(r.Price[0]), StdCostAmount(r.Price[1]),
                           StdCostAmount(r.Price[2]), StdCostAmount(r.Price[3]), StdCostAmount(r.Price[4])});
        // Only a new document moves the numbering on, starting from the number actually saved,
        // which the user may have typed over the proposed one.
        if (FIsNew) {
            TActivityNumber_ProjectStdCost numbering;
            numbering.StoreNextNumber(&q, numbering.IncrementNumber(&q, number));
        }
        if (IsAuditTriggerActive(q)) {
            TPostAudit_ProjectStdCost audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FNumberAtOpen);
            audit.SetOldDescription(FDescriptionAtOpen.left(60));
            audit.SetNewNumber(number);
            audit.SetNewDescription(Description.left(60));
            WriteAuditTrail(audit, q, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
        }
        q.Close();
        step.Release();
    }
    // A refused commit is told; the document stays as typed, to be saved again.
    if (commit)
        CommitKeepingRecord([this] { BeginEdit(); });
    // Reached only if nothing above threw, so a failed save leaves a new document new and still
    // modified. From here on, the next save is an update.
    FIsNew = false;
    FModified = false;
    FStandardNo = EnteredNumber = number;
    // The saved values become the old ones, so a second save without reopening audits against this
    // save and not against the first opening.
    FNumberAtOpen = number;
    FDescriptionAtOpen = Description;
    for (TProjectStdCostRow& r : Rows)
        r.IsInsert = false;
    if (OnSetStandardNo)
        OnSetStandardNo(number);
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

// The right to create is checked before saving, so a user without it is stopped before anything is
// written. An unmodified document is not written, but a new one still opens.
void TdmProjectStdCost::SaveAndNew(bool commit)
{
    CheckCreateRight(FRightCreate);
    if (NothingEntered())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text() + QLatin1Char(' ') + STR_OR.Text() +
                                                            QLatin1Char(' ') + STR_ADJPRICE_COL3_TITLE.Text()}));
    SaveData(commit);
    OpenStdCost(-1);
}

void TdmProjectStdCost::SaveAndNext(bool commit)
{
    if (NothingEntered())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_STANDARDCOST.Text() + QLatin1Char(' ') + STR_OR.Text() +
                                                            QLatin1Char(' ') + STR_ADJPRICE_COL3_TITLE.Text()}));
    // With ids 3, 7 and 9 stored, the next after 7 is 9. After 9 the result is null, which becomes
    // -1 and opens a new adjustment.
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(Id) MinId from ProjectStandardCost where Id > ?"), {FId});
    int target = next.isNull() ? -1 : next.toInt();
    SaveData(commit);
    // Without the right to create, the user stays on the last adjustment, which is read again.
    if (target == -1 && !FRightCreate)
        target = FId;
    OpenStdCost(target);
}

// Unlike SaveAndNext, an empty document is not refused but left unsaved, and if there is no
// earlier one the call does nothing. After a save with no earlier adjustment, the same one is
// opened again.
void TdmProjectStdCost::SaveAndPrevious(bool commit)
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(Id) MaxId from ProjectStandardCost where Id < ?"), {FId});
    if (NothingEntered()) {
        if (!prev.isNull())
            OpenStdCost(prev.toInt());
        return;
    }
    SaveData(commit);
    OpenStdCost(prev.isNull() ? FId : prev.toInt());
}

void TdmProjectStdCost::SaveAndReload(bool commit)
{
    SaveData(commit);
    // An untouched new document is not saved and stays new, so there is no record to read again.
    if (!FIsNew)
        OpenStdCost(FId);
}

void TdmProjectStdCost::DeleteStdCost(bool commit)
{
    // A new document has nothing stored to delete.
    if (FIsNew && !FListMode)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TPost_ProjectStdCost locker;
    // The statements are handed to DeleteWhole, which gets the lock state and the commit choice.
    // Lines are deleted before their header, and the audit record carries only old values.
    DeleteWhole(locker, FId, FLocked, commit, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("delete from ProjectStandardCostDet where Id = ?"), {FId});
        ExecSQLValues(q, QStringLiteral("delete from ProjectStandardCost where Id = ?"), {FId});
        if (IsAuditTriggerActive(q)) {
            TPostAudit_ProjectStdCost audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FStandardNo);
            audit.SetOldDescription(Description.left(60));
            WriteAuditTrail(audit, q, TPostAudit::amDelete, -1);
        }
    });
    // The list is read again; a single document is followed by a new, empty adjustment.
    OpenStdCost(FListMode ? 0 : -1);
}
