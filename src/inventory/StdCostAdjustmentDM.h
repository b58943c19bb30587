#pragma once
// The base of the dated standard-cost adjustments of items and of conversion costs: a numbered
// document with a document date, an effective date and a description, and one line per item or
// conversion cost with its new standard cost. Each line shows the previous standard cost (the
// same item's or cost's line in the latest earlier adjustment by key, else its default), and for
// items the actual cost and the variance. The lines are recalculated in bulk (a percentage or a
// fixed amount, rounded up or down to a step), filtered by a value, and loaded from the defaults.
//
// The document lives in memory until the save, which writes the header and every line in one
// savepoint of the working transaction; a refused save or commit is told and the document stays
// as typed, to be saved again. A stored adjustment is held for its clerk (its row locked without
// waiting) from the first change; another user's save marks it stale, so that the next change
// reads it again first. In list mode the module holds the adjustments the date filter passes.
// Without a window (the cut-off, the exchange) the module runs with its events off, in the
// caller's transaction when one is given, and a number the caller set stays.

#include "core/ExactAmount.h"
#include "inventory/AdjustmentSession.h"
#include "inventory/MaterialStdCostDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace RoundingPolicy {
// Standard-cost adjustments: a percentage recalculation of a line (its base times 100 plus the
// percentage, over 100) rounded once to four decimals. Halves to even.
inline constexpr TRounding StandardCostPercentage = TRounding::HalfEven;
} // namespace RoundingPolicy

class TActivityNumber;
class TPostAudit;
class TPostGL;

// One line of an adjustment.
struct TStdCostLine {
    // The adjustment's key; 0 while the item or cost has no line in it (nor in the proposing one).
    int Id = 0;
    // The conversion cost's key (items: 0).
    int CostId = 0;
    // The item's or the conversion cost's number.
    QString Number;
    QString Description;
    bool Suspended = false;
    // The item or cost has no line in this adjustment yet.
    bool IsInsert = false;
    Currency StandardCost;
    Currency LastCost;
    Currency ActualCost;
    Currency DefaultStdCost;
    Currency VarianceCost() const { return ActualCost - StandardCost; }
};

class TStdCostAdjustmentDM : public TAdjustmentSession {
public:
    ~TStdCostAdjustmentDM() override;

    // Connects to the database, reads the user's rights and opens the record the module was
    // made for (-1 a new adjustment, 0 the list).
    void SetupDataSets();
    void OpenRecord(int id);
    // Saves the open adjustment when it was changed; true when it saved.
    bool SaveData(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);
    // Deletes the open adjustment (in the list, the current one: SetListRecord first).
    void DeleteAdjustment(bool fromList);
    void SetListRecord(int id) { FId = id; }
    // A new adjustment nothing was entered into is refused.
    void CheckNotEmpty() const;
    // Takes the adjustment's row lock; refused while another user holds it.
    void LockAdjustment();

    // ---- the lines
    QStringList GetNumbers() const;
    // The lines become the items or costs of the list, each filled as a line of this adjustment
    // (one that cannot be filled is left out); the filter is applied again.
    void SetNumbers(const QStringList& numbers);
    // Adds one item or cost as a line; refused when it cannot be used or is not found.
    void AddLine(const QString& number);
    void DeleteLine(int row);
    void SetStandardCost(int row, Currency value);
    // The six recalculation kinds (1 percentage, 2 and 3 rounded up and down to a multiple of the
    // step, 4 fixed, 5 and 6 likewise; any other 0) from the base column (3 actual cost, 4 last
    // standard cost, 10 new standard cost, any other 0) on every shown line.
    void RecalcStandardCosts(int kind, int baseColumn, Currency step, Currency amount);
    // Every shown line's default standard cost becomes its new standard cost.
    void LoadDefaultCosts();

    // ---- the filter: 1 every line, 2 the lines whose value (3 actual cost, 4 last standard cost,
    // 10 new standard cost) is equal to (3), below (4) or above (5) the amount
    int FilterType = 1;
    int FilterWithField = 3;
    int FilterSign = 3;
    Currency FilterAmount;
    void SetFilterType(int type);
    void ApplyFilter();
    bool Filtered() const { return FilterType == 2 && FViewFiltered; }
    // The indexes into Lines of the lines the view shows, in order.
    std::vector<int> ShownRows() const;
    // How often an adjustment or the list was opened: a change that read the adjustment again
    // (another user saved it) shows in a new count.
    int Openings() const { return FOpenings; }

    // ---- the header
    void BeginEdit();
    void SetNumberText(const QString& number);
    void SetStdCostDate(TDateTime d);
    void SetEffectiveDate(TDateTime d);
    void SetDescription(const QString& text);
    void SetShowChangedMessage(bool v) { FShowChangedMessage = v; }

    int DocumentID() const { return FId; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    bool ListMode() const { return FListMode; }
    bool MayCreate() const { return FRightCreate; }
    bool MayEdit() const { return FRightEdit; }
    // The number as stored (a new adjustment: "$#" and its key).
    QString StoredNumber() const { return FStoredNumber; }
    // The number as typed, written at the save.
    QString NumberText;
    TDateTime StdCostDate, EffectiveDate;
    QString Description;
    std::vector<TStdCostLine> Lines;
    std::vector<int> ListIds;
    TFilterStdCost Filter;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnPlaySound;
    // The number is missing: the number box is to be focused. Set by a window only: a save
    // without it keeps a number the caller set.
    std::function<void()> OnFocusNumber;
    // The number text changed (an open or a save): the window's number box takes it.
    std::function<void(const QString&)> OnNumberText;
    std::function<void(int)> OnFilterTypeChange;
    // The adjustment was changed by another user: told before it is read again.
    std::function<void()> OnChangedByAnotherUser;
    // An item of the lines was renumbered meanwhile: told before the adjustment is read again.
    std::function<void()> OnLinesChangedByAnotherUser;
    bool LinesChangedByAnotherUser() const { return FLinesChanged; }

protected:
    // What tells the two adjustments apart in their tables.
    struct TKind {
        const char* Table;        // "ITEMSTANDARDCOST"
        const char* LineTable;    // "ITEMSTANDARDCOSTDET"
        const char* NumberColumn; // "STDCOSTADJNO"
        const char* DateColumn;   // "STDCOSTADJDATE"
        const char* NewKeySql;    // "select StdCostID from Get_ItemStdCostID"
        const char* RateTable;    // "ITEMSTDCOSTCURRENCYRATE"
        const char* RateKey;      // "ITEMSTDCOSTID"
        const char* Event;        // "ITEM_STANDARDCOST"
        const char* RightsSql;    // create, edit and delete rights of USERS
        const char* UniqueIndex;  // "IE_STANDARDCOST"
        int HistoryType;          // the transaction-history kind of a new adjustment; 0: none
    };
    TStdCostAdjustmentDM(QObject* owner, bool listMode, int userID, int id, TIBTransaction* transaction,
                         TIBDatabase* database, const TKind& kind);

    // Fills the line of its Number as a line of this adjustment; refused when not found.
    virtual void FillLine(TStdCostLine& line) = 0;
    // The number of each stored line of the adjustment (bound to its key), in order.
    virtual QString StoredNumbersSql() const = 0;
    // Writes a line of the adjustment.
    virtual void InsertLine(TIBSQL& q, const TStdCostLine& line) = 0;
    // Refuses a number that cannot be a line.
    virtual void CheckLineNumber(const QString& number) const { (void)number; }
    virtual std::unique_ptr<TActivityNumber> MakeNumbering() const = 0;
    virtual std::unique_ptr<TPostGL> MakeLocker() const = 0;
    virtual std::unique_ptr<TPostAudit> MakeAudit() const = 0;
    // The captions: the list, a new adjustment, a stored one (followed by its number).
    virtual QString ListCaption() const = 0;
    virtual QString NewCaption() const = 0;
    virtual QString StoredCaption() const = 0;
    // The refusal of a save without lines.
    virtual QString NoLinesText() const = 0;
    // The refusal of a new adjustment nothing was entered into.
    virtual QString NothingEnteredText() const = 0;
    // The events the open adjustment follows besides its table's; of these only LinesEvent
    // marks the lines stale, the others change nothing.
    virtual QStringList MoreEvents() const { return {}; }
    virtual QString LinesEvent() const { return {}; }
    // A stored line the database refused (another user holds its item): told in the clerk's words.
    virtual void TellRefusedLine(const std::exception& e, const TStdCostLine& line) const { (void)e; (void)line; }

    // The statement the line fills run on.
    TIBSQL& Scratch() { return *FSQL; }
    int FId;

private:
    void Caption();
    void FollowOwnEvents();
    // Takes the adjustment into edit for a change to the line on the row; answers the row that
    // line stands on afterwards (-1: gone with another user's save).
    int EditLine(int row);
    int FOpenings = 0;
    bool NothingEntered() const { return FIsNew && !FModified; }
    QString NumberToStore();
    void WriteAdjustment(const QString& number);
    void WriteAudit(TIBSQL& q, int mode, const QString& number);

    TKind FKind;
    bool FListMode;
    bool FIsNew = false;
    bool FModified = false;
    bool FRightDelete = false;
    bool FShowChangedMessage = false;
    bool FViewFiltered = false;
    bool FLinesChanged = false;
    std::vector<int> FView;
    QString FStoredNumber;
    QString FProposedNumber;
    // Saves committed since the record's events are followed: their own events come back.
    int FOwnSaves = 0;
    QString FNumberAtOpen;
    QString FDescriptionAtOpen;
    int FTransactionID = 0;
    int FBranchCodeID = 0;
};
