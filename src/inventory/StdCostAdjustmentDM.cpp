/*
 * Holds one standard cost adjustment, or the list of them, between the database and a window.
 * FKind supplies the table, column and event names, so the same code serves several kinds of
 * adjustment, while virtual-style helpers such as FillLine and InsertLine handle the lines.
 * SetupDataSets comes first and ends in OpenRecord, which loads the state the rest shares. Changes
 * pass through BeginEdit, which may read the record again before locking it, so new values are
 * assigned after it. SaveData writes header, lines, numbering and audit as one step, and the
 * save-and-move methods then open another record.
 */
#include "inventory/StdCostAdjustmentDM.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace {

QVariant AdjustmentDay(TDateTime d) { return QVariant::fromValue(d); }

// The largest standard cost a line holds.
void CheckStdCostLineLimit(Currency v)
{
    // Only an upper bound is checked, and the limit itself still passes.
    static const Currency limit = Currency::FromString(QStringLiteral("922337203685477"));
    if (v > limit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}

} // namespace

// Nothing is read here; the session is connected and the record opened by SetupDataSets.
TStdCostAdjustmentDM::TStdCostAdjustmentDM(QObject* owner, bool listMode, int userID, int id, TIBTransaction* transaction,
                                           TIBDatabase* database, const TKind& kind)
    : TAdjustmentSession(owner, userID, transaction, database), FId(id), FKind(kind), FListMode(listMode)
{
}

TStdCostAdjustmentDM::~TStdCostAdjustmentDM() = default;

void TStdCostAdjustmentDM::SetupDataSets()
{
    // The order matters: the rights are read over the connected session, and they are known before
    // a record opens.
    ConnectSession();
    ReadDocumentRights(QString::fromLatin1(FKind.RightsSql), {&FRightDelete});
    OpenRecord(FListMode ? 0 : FId);
}

void TStdCostAdjustmentDM::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(ListCaption() +
                         (Filter.UseDate || Filter.UseEffectiveDate ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FIsNew)
        OnSetCaptionForm(NewCaption());
    else
        OnSetCaptionForm(StoredCaption() + QLatin1Char(' ') + FStoredNumber);
}

void TStdCostAdjustmentDM::FollowOwnEvents()
{
    const QString table = QString::fromLatin1(FKind.Event);
    if (FListMode) {
        // The list is simply read again on any change, but only while a transaction is open to
        // read in.
        FollowEvents({table}, QString(), 0, [this](const QString&) {
            if (FTransaction->InTransaction())
                RunGuarded([this] { OpenRecord(0); });
        });
        return;
    }
    // The open adjustment follows its own record's event (and the items' changes).
    FOwnSaves = 0;
    // A new adjustment has no stored record to follow, so 0 is passed; SaveData calls this method
    // again after the first save, when the ID can be followed.
    FollowEvents(QStringList{table} + MoreEvents(), table, FIsNew ? 0 : FId, [this, table](const QString& name) {
        // The table's general event speaks of any adjustment; only the one with the ID appended
        // concerns this record.
        if (name == table)
            return;
        if (!LinesEvent().isEmpty() && name == LinesEvent()) {
            FLinesChanged = true;
            return;
        }
        if (name != table + QString::number(FId))
            return;
        // Each own commit is expected to come back as one event. After one save the count is 1:
        // the first event lowers it to 0 and is ignored, the next one counts as another user's
        // change.
        if (FOwnSaves > 0) {
            --FOwnSaves;
            return;
        }
        FChangedByOther = true;
    });
}

void TStdCostAdjustmentDM::OpenRecord(int id)
{
    ++FOpenings;
    StartTransaction();
    FIsNew = FModified = FLocked = false;
    // FView holds row indexes into Lines, so the two are emptied together.
    Lines.clear();
    FView.clear();
    FViewFiltered = false;
    TIBSQL& q = *FSQL;
    const QString table = QString::fromLatin1(FKind.Table);
    if (FListMode) {
        ListIds.clear();
        // List mode loads only the IDs, in number order, and returns before any of the
        // single-record fields is touched.
        ExecSQLValues(q, QStringLiteral("select ID from %1 where %2 order by %3")
                             .arg(table, Filter.GetWhereClause(QString::fromLatin1(FKind.DateColumn)),
                                  QString::fromLatin1(FKind.NumberColumn)));
        for (; !q.Eof(); q.Next())
            ListIds.push_back(q.Fields(0).AsInteger());
        q.Close();
        FollowOwnEvents();
        Caption();
        return;
    }
    if (id == -1) {
        // The key is drawn at opening, not at saving. The stored number is a placeholder until
        // then, $#57 for key 57, by which NumberToStore recognises an adjustment without a number
        // of its own.
        FIsNew = true;
        FId = SelectInteger(q, QString::fromLatin1(FKind.NewKeySql));
        StdCostDate = EffectiveDate = Date();
        NumberText = FProposedNumber = MakeNumbering()->GetNextNumber(&q);
        FStoredNumber = QStringLiteral("$#") + QString::number(FId);
        Description.clear();
        FTransactionID = FBranchCodeID = 0;
    } else {
        const bool history = FKind.HistoryType != 0;
        // The two history columns are selected only for kinds that keep a history, so fields 4 and
        // 5 may be read only under the same condition.
        ExecSQLValues(q, QStringLiteral("select %1, %2, EFFECTIVEDATE, DESCRIPTION%3 from %4 where ID = ?")
                             .arg(QString::fromLatin1(FKind.NumberColumn), QString::fromLatin1(FKind.DateColumn),
                                  history ? QStringLiteral(", TRANSACTIONID, BRANCHCODEID") : QString(), table),
                      {id});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        // Set only once the row is found; a deleted record raises the error with FId unchanged.
        FId = id;
        FStoredNumber = q.Fields(0).AsString();
        StdCostDate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
        EffectiveDate = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
        Description = q.Fields(3).AsString();
        FTransactionID = history && !q.Fields(4).IsNull() ? q.Fields(4).AsInteger() : 0;
        FBranchCodeID = history && !q.Fields(5).IsNull() ? q.Fields(5).AsInteger() : 0;
        q.Close();
        NumberText = FStoredNumber;
        // The numbers are collected and the query closed before FillLine runs, so the loop does
        // not depend on an open cursor of the shared FSQL.
        QStringList numbers;
        ExecSQLValues(q, StoredNumbersSql(), {id});
        for (; !q.Eof(); q.Next())
            numbers << q.Fields(0).AsString();
        q.Close();
        for (const QString& number : numbers) {
            TStdCostLine line;
            line.Number = number;
            try {
                FillLine(line);
            } catch (const Exception&) {
                // A line whose item or cost cannot be read any more is left out of the view.
                q.Close();
                continue;
            }
            Lines.push_back(line);
        }
    }
    // These are the old values for the audit trail; a new adjustment has no old number.
    FNumberAtOpen = FIsNew ? QString() : FStoredNumber;
    FDescriptionAtOpen = Description;
    FChangedByOther = FLinesChanged = false;
    // Must follow the settling of FId and FIsNew, which decide the event to follow.
    FollowOwnEvents();
    // The filter outlives a reopening, so its row indexes are worked out again for the new lines.
    if (FilterType == 2)
        ApplyFilter();
    if (OnNumberText)
        OnNumberText(NumberText);
    Caption();
}

void TStdCostAdjustmentDM::LockAdjustment()
{
    const std::unique_ptr<TPostGL> locker = MakeLocker();
    HoldRecord(*locker, FId, true);
}

void TStdCostAdjustmentDM::BeginEdit()
{
    if (FListMode)
        throw EAssertionFailed(QStringLiteral("The list does not edit an adjustment"));
    // Rights and lock are dealt with at the first change only. A new adjustment is not in the
    // table yet and needs no lock.
    if (!FIsNew && !FLocked) {
        if (!FRightEdit)
            throw Exception(MSG_CANNOT_EDIT.Text());
        // Another user saved the adjustment since it was opened: it is read again first.
        // An item of its lines renumbered: likewise, told in its own words.
        if (FChangedByOther || FLinesChanged) {
            if (FShowChangedMessage) {
                if (FChangedByOther && OnChangedByAnotherUser)
                    OnChangedByAnotherUser();
                else if (!FChangedByOther && OnLinesChangedByAnotherUser)
                    OnLinesChangedByAnotherUser();
            }
            // Reading again comes before locking because OpenRecord clears FLocked. It also
            // replaces the header fields and Lines, so callers must not carry row numbers or
            // references across BeginEdit.
            OpenRecord(FId);
        }
        LockAdjustment();
    }
    FModified = true;
}

void TStdCostAdjustmentDM::CheckNotEmpty() const
{
    if (NothingEntered())
        throw Exception(NothingEnteredText());
}

// ---- the header

void TStdCostAdjustmentDM::SetNumberText(const QString& number)
{
    // An unchanged number returns before BeginEdit, so merely leaving the field neither locks the
    // record nor marks it modified. The other setters do the same.
    if (number == NumberText)
        return;
    CheckRejectedChars(number, Str_StandardNo.Text());
    BeginEdit();
    // Assigned after BeginEdit, as a record read again there would overwrite it.
    NumberText = number.left(30);
}

void TStdCostAdjustmentDM::SetStdCostDate(TDateTime d)
{
    if (d == StdCostDate)
        return;
    BeginEdit();
    StdCostDate = d;
}

void TStdCostAdjustmentDM::SetEffectiveDate(TDateTime d)
{
    if (d == EffectiveDate)
        return;
    BeginEdit();
    EffectiveDate = d;
}

void TStdCostAdjustmentDM::SetDescription(const QString& text)
{
    if (text == Description)
        return;
    BeginEdit();
    // Cut to 240 characters, without an error for longer text.
    Description = text.left(240);
}

// ---- the lines

QStringList TStdCostAdjustmentDM::GetNumbers() const
{
    QStringList numbers;
    for (const TStdCostLine& l : Lines)
        numbers << l.Number;
    return numbers;
}

void TStdCostAdjustmentDM::SetNumbers(const QStringList& numbers)
{
    // The given list replaces the lines and sets their order. With lines A and B, the list B, C, B
    // leaves B with its typed cost, then C; A is dropped and the second B skipped.
    BeginEdit();
    std::vector<TStdCostLine> lines;
    for (const QString& number : numbers) {
        if (number.isEmpty() || std::any_of(lines.begin(), lines.end(), [&](const TStdCostLine& l) { return l.Number == number; }))
            continue;
        // A line already there keeps what was typed into it.
        const auto found = std::find_if(Lines.begin(), Lines.end(), [&](const TStdCostLine& l) { return l.Number == number; });
        if (found != Lines.end()) {
            lines.push_back(*found);
            continue;
        }
        TStdCostLine line;
        line.Number = number;
        // A number that is refused or cannot be filled is passed over silently, so one bad entry
        // does not stop the rest; AddLine lets the same error through.
        try {
            CheckLineNumber(number);
            FillLine(line);
        } catch (const Exception&) {
            FSQL->Close();
            continue;
        }
        lines.push_back(line);
    }
    // The old filter indexes no longer fit the new vector, hence the filter is run again at once.
    Lines = std::move(lines);
    if (FilterType == 2)
        ApplyFilter();
}

void TStdCostAdjustmentDM::AddLine(const QString& number)
{
    // Checked and filled before BeginEdit, so a refused number leaves the adjustment unlocked and
    // unmodified. A number already present is no error and adds nothing.
    CheckLineNumber(number);
    if (std::any_of(Lines.begin(), Lines.end(), [&](const TStdCostLine& l) { return l.Number == number; }))
        return;
    TStdCostLine line;
    line.Number = number;
    FillLine(line);
    BeginEdit();
    Lines.push_back(line);
    if (FilterType == 2)
        ApplyFilter();
}

int TStdCostAdjustmentDM::EditLine(int row)
{
    // The number is copied, not referenced, because BeginEdit may clear Lines. The row must be
    // valid; the callers check it.
    const QString number = Lines[size_t(row)].Number;
    BeginEdit();
    // Another user's save read the adjustment again: the clerk's line is found by its number,
    // which may now stand on another row or be gone.
    for (size_t i = 0; i < Lines.size(); ++i)
        if (Lines[i].Number == number)
            return int(i);
    return -1;
}

void TStdCostAdjustmentDM::DeleteLine(int row)
{
    if (row < 0 || row >= int(Lines.size()))
        return;
    // From here on the row is the one found again by number; -1 means the line went with another
    // user's save and there is nothing left to delete.
    row = EditLine(row);
    if (row < 0)
        return;
    Lines.erase(Lines.begin() + row);
    if (FilterType == 2)
        ApplyFilter();
}

void TStdCostAdjustmentDM::SetStandardCost(int row, Currency value)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such line of the adjustment"));
    CheckStdCostLineLimit(value);
    // An equal cost takes no lock and leaves the adjustment unmodified.
    if (Lines[size_t(row)].StandardCost == value)
        return;
    // If the line is gone after the record was read again, the typed cost is dropped without an
    // error.
    row = EditLine(row);
    if (row >= 0)
        Lines[size_t(row)].StandardCost = value;
}

void TStdCostAdjustmentDM::RecalcStandardCosts(int kind, int baseColumn, Currency step, Currency amount)
{
    if (step.Raw() < 0)
        throw Exception(Format(STR_SAMEORGREATER.Text(), {MaterialStdCostText::VALUE.Text(), QStringLiteral("0")}));
    // With no row in view nothing is locked or marked modified.
    if (ShownRows().empty())
        return;
    // Into edit first: another user's save reads the adjustment again, and the rows worked on are
    // the ones it then holds.
    BeginEdit();
    const std::vector<int> shown = ShownRows();
    if (shown.empty())
        return;
    // The material adjustments' recalculation of the standard cost, on each line's values.
    const bool knownBase = baseColumn == 3 || baseColumn == 4 || baseColumn == 10;
    // Results are gathered in a copy, so an error on a later row leaves all the lines as they
    // were.
    std::vector<TStdCostRow> work(shown.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        const TStdCostLine& l = Lines[size_t(shown[k])];
        work[k].StandardCost = l.StandardCost;
        work[k].LastCost = l.LastCost;
        work[k].ActualCost = knownBase ? l.ActualCost : Currency();
    }
    if (kind >= 1 && kind <= 3) {
        // A percentage is the base times (100 + A) / 100 rounded once, then the whole-unit step.
        const Currency hundred(100);
        for (size_t k = 0; k < shown.size(); ++k) {
            const TStdCostLine& l = Lines[size_t(shown[k])];
            const Currency base = baseColumn == 3 ? l.ActualCost : baseColumn == 4 ? l.LastCost
                                                              : baseColumn == 10 ? l.StandardCost : Currency();
            // Base 200 with amount 15 gives 200 x 115 / 100 = 230, and with -10 gives 180. Both
            // hundreds are raw values of the same scale, so the scale cancels out; the sum is made
            // in 128 bits so that it cannot overflow.
            Currency value = RawRatio({base.Raw(), __int128(hundred.Raw()) + amount.Raw()}, {hundred.Raw()},
                                      RoundingPolicy::StandardCostPercentage);
            // Kind 1 keeps the percentage result as it is. Kinds 2 and 3 round it to the step and
            // differ only in the flag handed to RoundAmount; the fraction of the step is cut off,
            // so 5.9 works as 5.
            if (kind != 1)
                value = RoundAmount(int(step.Trunc()), true, kind == 2, value);
            CheckStdCostLineLimit(value);
            work[k].StandardCost = value;
        }
    } else {
        // Column 10, the standard cost, is the target. An unknown base is passed as column 3,
        // whose value was set to zero above.
        TdmMaterialStdCost::AdjustPrices(work, 10, knownBase ? baseColumn : 3, kind, step, amount);
    }
    // The filter is not run again here, so a row whose new cost no longer matches stays in view,
    // and a second recalculation works on the same rows.
    for (size_t k = 0; k < shown.size(); ++k)
        Lines[size_t(shown[k])].StandardCost = work[k].StandardCost;
}

void TStdCostAdjustmentDM::LoadDefaultCosts()
{
    if (ShownRows().empty())
        return;
    // The rows are asked for again after this call, since it may have read other lines.
    BeginEdit();
    for (const int i : ShownRows())
        Lines[size_t(i)].StandardCost = Lines[size_t(i)].DefaultStdCost;
}

// ---- the filter

void TStdCostAdjustmentDM::SetFilterType(int type)
{
    // Every value other than 2 means unfiltered. Choosing 2 does not filter by itself; the view
    // changes when ApplyFilter runs.
    FilterType = type == 2 ? 2 : 1;
    if (FilterType == 1) {
        FView.clear();
        FViewFiltered = false;
    }
    if (OnFilterTypeChange)
        OnFilterTypeChange(FilterType);
}

void TStdCostAdjustmentDM::ApplyFilter()
{
    if (FilterType != 2)
        return;
    const auto value = [this](const TStdCostLine& l, bool& known) {
        known = true;
        switch (FilterWithField) {
        case 3: return l.ActualCost;
        case 4: return l.LastCost;
        case 10: return l.StandardCost;
        default: known = false; return Currency();
        }
    };
    FView.clear();
    for (size_t i = 0; i < Lines.size(); ++i) {
        bool known = false;
        const Currency v = value(Lines[i], known);
        // Signs 3, 4 and 5 are equal, below and above. Costs 5, 10 and 15 with sign 5 and amount
        // 10 keep only index 2. An unknown column or sign keeps no row.
        const bool kept = known && ((FilterSign == 3 && v == FilterAmount) || (FilterSign == 4 && v < FilterAmount) ||
                                    (FilterSign == 5 && v > FilterAmount));
        if (kept)
            FView.push_back(int(i));
    }
    // Set even when nothing matched, so that an empty result is told apart from no filter.
    FViewFiltered = true;
}

std::vector<int> TStdCostAdjustmentDM::ShownRows() const
{
    // Either way the result holds indexes into Lines, returned as a copy that a later change of
    // the filter does not touch.
    if (Filtered())
        return FView;
    std::vector<int> all(Lines.size());
    for (size_t i = 0; i < Lines.size(); ++i)
        all[i] = int(i);
    return all;
}

// ---- saving

QString TStdCostAdjustmentDM::NumberToStore()
{
    // Without a window the number the caller set stays; a window's number is the one typed.
    QString number = (OnFocusNumber || FStoredNumber == QStringLiteral("$#") + QString::number(FId)) ? NumberText
                                                                                                     : FStoredNumber;
    number = number.trimmed();
    if (number.isEmpty()) {
        if (OnFocusNumber)
            OnFocusNumber();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {Str_StandardNo.Text()}));
    }
    CheckRejectedChars(number, Str_StandardNo.Text());
    return number;
}

bool TStdCostAdjustmentDM::SaveData(bool commit)
{
    // False means that nothing was written, not that the save failed; failures are thrown.
    if (FListMode || !FModified)
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    // The number, the presence of lines and the cost limits are checked before anything is
    // written.
    QString number = NumberToStore();
    if (Lines.empty())
        throw Exception(NoLinesText());
    for (const TStdCostLine& l : Lines)
        CheckStdCostLineLimit(l.StandardCost);
    StartTransaction();
    TIBSQL& q = *FSQL;
    const bool wasNew = FIsNew;
    // WriteAdjustment sets both for a new adjustment. They are put back on failure, or the next
    // try would carry the key of a history entry that was undone.
    const int transactionBefore = FTransactionID, branchBefore = FBranchCodeID;
    const auto putBack = [&] {
        FTransactionID = transactionBefore;
        FBranchCodeID = branchBefore;
    };
    try {
        // The header and its lines are written whole, or not at all.
        TIBSavepoint step(FDatabase, FTransaction);
        const std::unique_ptr<TActivityNumber> numbering = MakeNumbering();
        // A new adjustment whose proposed number another clerk took meanwhile takes the next
        // free one; a number typed that is taken is refused by the table's unique index.
        if (wasNew && number == FProposedNumber && numbering->NumberExists(&q, number, FId))
            number = numbering->FindFreeNumber(&q, number, FId);
        q.Close();
        WriteAdjustment(number);
        // Only a new adjustment moves the numbering on, and it does so inside the step, so a
        // refused save does not use up the number.
        if (wasNew)
            numbering->StoreNextNumber(&q, numbering->IncrementNumber(&q, number));
        // Written while FNumberAtOpen and FDescriptionAtOpen still hold the values from before
        // this save.
        WriteAudit(q, wasNew ? TPostAudit::amNew : TPostAudit::amEdit, number);
        q.Close();
        // Released only after the audit entry is in; an exception anywhere above leaves the
        // savepoint unreleased.
        step.Release();
    } catch (...) {
        q.Close();
        putBack();
        throw;
    }
    // A refused commit is told; the adjustment stays as typed, to be saved again.
    if (commit) {
        try {
            CommitKeepingRecord([this] { LockAdjustment(); });
        } catch (...) {
            putBack();
            throw;
        }
        // The commit's own event of a record followed already is not another user's change.
        if (!wasNew && FRegisterEvents)
            ++FOwnSaves;
    }
    // Reached only when writing and any commit succeeded, so after a refusal the record still
    // counts as new or modified and can be saved again.
    FIsNew = false;
    FModified = false;
    FStoredNumber = NumberText = number;
    // What was just saved becomes the old side of the next audit entry.
    FNumberAtOpen = number;
    FDescriptionAtOpen = Description;
    for (TStdCostLine& l : Lines) {
        l.Id = FId;
        l.IsInsert = false;
    }
    // The record can be followed under its own ID only now that it is stored.
    if (wasNew)
        FollowOwnEvents();
    if (OnNumberText)
        OnNumberText(number);
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

void TStdCostAdjustmentDM::WriteAdjustment(const QString& number)
{
    TIBSQL& q = *FSQL;
    const QString table = QString::fromLatin1(FKind.Table);
    const QString numberColumn = QString::fromLatin1(FKind.NumberColumn), dateColumn = QString::fromLatin1(FKind.DateColumn);
    try {
        if (FIsNew) {
            // Columns, placeholders and values are three parallel lists; whatever is added to one
            // must be added to the others in the same order.
            QVariantList values{FId, number, AdjustmentDay(StdCostDate), AdjustmentDay(EffectiveDate), Description};
            QString columns = QStringLiteral("ID, %1, %2, EFFECTIVEDATE, DESCRIPTION").arg(numberColumn, dateColumn);
            QString places = QStringLiteral("?, ?, ?, ?, ?");
            if (FKind.HistoryType != 0) {
                // A new adjustment takes the company's branch and its transaction-history entry.
                if (FBranchCodeID == 0 && GetCompanyData())
                    FBranchCodeID = GetCompanyData()->NativeBranchCodeID;
                FTransactionID = AddTransactionHistory(q, FKind.HistoryType, FBranchCodeID, FUserID);
                columns += QStringLiteral(", TRANSACTIONID, BRANCHCODEID");
                places += QStringLiteral(", ?, ?");
                values << FTransactionID << FBranchCodeID;
            }
            ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, places), values);
        } else {
            ExecSQLValues(q, QStringLiteral("update %1 set %2 = ?, %3 = ?, EFFECTIVEDATE = ?, DESCRIPTION = ? where ID = ?")
                                 .arg(table, numberColumn, dateColumn),
                          {number, AdjustmentDay(StdCostDate), AdjustmentDay(EffectiveDate), Description, FId});
        }
    } catch (const std::exception& e) {
        q.Close();
        // A taken number is recognised by the name of the unique index in the error text. Other
        // errors go on unchanged.
        if (!QString::fromUtf8(e.what()).contains(QLatin1String(FKind.UniqueIndex), Qt::CaseInsensitive))
            throw;
        if (OnFocusNumber)
            OnFocusNumber();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_StandardNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    }
    // The stored lines are replaced as a whole, so lines removed on screen need no tracking. For a
    // new adjustment this deletes nothing.
    ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(QString::fromLatin1(FKind.LineTable)), {FId});
    for (const TStdCostLine& l : Lines) {
        try {
            InsertLine(q, l);
        } catch (const std::exception& e) {
            q.Close();
            // The line is reported first, then the original error goes on, so that SaveData
            // abandons the whole step.
            TellRefusedLine(e, l);
            throw;
        }
    }
    q.Close();
}

void TStdCostAdjustmentDM::WriteAudit(TIBSQL& q, int mode, const QString& number)
{
    if (!IsAuditTriggerActive(q))
        return;
    const std::unique_ptr<TPostAudit> audit = MakeAudit();
    audit->SetUserID(FUserID);
    audit->SetOldNumber(FNumberAtOpen);
    audit->SetOldDescription(FDescriptionAtOpen.left(60));
    // A deletion has only an old side, so the new number and description are left unset.
    if (mode != TPostAudit::amDelete) {
        audit->SetNewNumber(number);
        audit->SetNewDescription(Description.left(60));
    }
    // The history key goes with new and deleted adjustments; edits, and kinds without a history,
    // pass -1.
    const int transaction = FKind.HistoryType != 0 && FTransactionID > 0 && mode != TPostAudit::amEdit ? FTransactionID : -1;
    WriteAuditTrail(*audit, q, mode, transaction);
}

void TStdCostAdjustmentDM::SaveAndNew(bool commit)
{
    // Checked before saving, so a user who may not create the next adjustment is stopped with
    // nothing written.
    CheckCreateRight(FRightCreate);
    CheckNotEmpty();
    SaveData(commit);
    OpenRecord(-1);
}

void TStdCostAdjustmentDM::SaveAndNext(bool commit)
{
    CheckNotEmpty();
    // Looked up before the save. With IDs 3, 7 and 9, 7 leads to 9, while 9 finds none and leads
    // to a new adjustment, or stays on 9 without the right to create.
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(ID) from %1 where ID > ?").arg(QString::fromLatin1(FKind.Table)),
                                     {FId});
    int target = next.isNull() ? -1 : next.toInt();
    if (target == -1 && !FRightCreate)
        target = FId;
    SaveData(commit);
    // FIsNew is still set only when SaveData wrote nothing; that ID is not in the table, so a new
    // adjustment is opened instead.
    OpenRecord(target == FId && FIsNew ? -1 : target);
}

void TStdCostAdjustmentDM::SaveAndPrevious(bool commit)
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(ID) from %1 where ID < ?").arg(QString::fromLatin1(FKind.Table)),
                                     {FId});
    // An adjustment with nothing entered is left without saving or complaint; with no earlier one
    // the user stays where he is.
    if (NothingEntered()) {
        if (!prev.isNull())
            OpenRecord(prev.toInt());
        return;
    }
    SaveData(commit);
    OpenRecord(prev.isNull() ? FId : prev.toInt());
}

void TStdCostAdjustmentDM::SaveAndReload(bool commit)
{
    SaveData(commit);
    // An adjustment that was not stored cannot be read again.
    if (!FIsNew)
        OpenRecord(FId);
}

void TStdCostAdjustmentDM::DeleteAdjustment(bool fromList)
{
    // An unsaved adjustment has no rows to delete.
    if (FIsNew && !fromList)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    if (fromList) {
        // The list's current adjustment: its number, description and keys as stored.
        TIBSQL& q = *FSQL;
        // List mode never loads these fields in OpenRecord, yet the audit and history entries
        // below need them, so they are read for FId now.
        ExecSQLValues(q, QStringLiteral("select %1, DESCRIPTION%2 from %3 where ID = ?")
                             .arg(QString::fromLatin1(FKind.NumberColumn),
                                  FKind.HistoryType != 0 ? QStringLiteral(", TRANSACTIONID, BRANCHCODEID") : QString(),
                                  QString::fromLatin1(FKind.Table)),
                      {FId});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        FStoredNumber = FNumberAtOpen = q.Fields(0).AsString();
        FDescriptionAtOpen = q.Fields(1).AsString();
        FTransactionID = FKind.HistoryType != 0 && !q.Fields(2).IsNull() ? q.Fields(2).AsInteger() : 0;
        FBranchCodeID = FKind.HistoryType != 0 && !q.Fields(3).IsNull() ? q.Fields(3).AsInteger() : 0;
        q.Close();
    }
    // Remembered before the list is read again; an ID not in the list gives the list's size, which
    // the clamp below brings back into range.
    const int listRow = fromList ? int(std::find(ListIds.begin(), ListIds.end(), FId) - ListIds.begin()) : -1;
    const std::unique_ptr<TPostGL> locker = MakeLocker();
    // Lines and rate rows go before the header they belong to. The history and audit entries are
    // written in the same callback, so they are part of the same deletion.
    DeleteWhole(*locker, FId, FLocked, true, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(QString::fromLatin1(FKind.LineTable)), {FId});
        ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(QString::fromLatin1(FKind.RateTable),
                                                                            QString::fromLatin1(FKind.RateKey)),
                      {FId});
        ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(QString::fromLatin1(FKind.Table)), {FId});
        // The number as stored at opening is recorded, not one typed since.
        if (FKind.HistoryType != 0 && FTransactionID > 0)
            AddDeleteHistory(q, FKind.HistoryType, FBranchCodeID, FNumberAtOpen, FUserID, FTransactionID);
        WriteAudit(q, TPostAudit::amDelete, QString());
    });
    if (fromList) {
        OpenRecord(0);
        // The selection stays at the same place: from 10, 20, 30, deleting 20 selects 30, and
        // deleting the last one selects 20. An empty list leaves FId as it was.
        if (!ListIds.empty())
            FId = ListIds[size_t(std::clamp(listRow, 0, int(ListIds.size()) - 1))];
    } else {
        // A window that showed the deleted adjustment goes on with a new one.
        OpenRecord(-1);
    }
}
