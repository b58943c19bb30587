#pragma once
// Selling-price and standard-cost adjustments: one MaterialStandardCost document sets, for a
// list of items, a standard cost and five selling prices from its effective date on, one
// MATERIALSTDCOSTDET row per item. The module keeps the lines in memory with each item's
// previous adjusted values, its default prices and its actual cost; it recalculates prices in
// bulk, filters the lines by value, saves the document and can copy its prices into the items.

#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TResString;

namespace MaterialStdCostText {
// "Value": the rounding step the recalculations refuse below 0.
extern TResString VALUE;
} // namespace MaterialStdCostText
class TIBTransaction;

class TFilterStdCost {
public:
    TFilterStdCost();
    // The condition on the adjustment date and the effective date ("1=1" when neither is on).
    QString GetWhereClause(const QString& dateField) const;
    void SetUseDate(bool v) { UseDate = v; }
    void SetUseEffectiveDate(bool v) { UseEffectiveDate = v; }
    void SetStartDate(TDateTime d) { StartDate = d; }
    void SetEndDate(TDateTime d) { EndDate = d; }
    void SetStartEffDate(TDateTime d) { StartEffDate = d; }
    void SetEndEffDate(TDateTime d) { EndEffDate = d; }

    TDateTime StartDate, EndDate, StartEffDate, EndEffDate;
    bool UseDate = false;
    bool UseEffectiveDate = true;
};

// One line of the grid.
struct TStdCostRow {
    int Id = 0;
    QString ItemNo;
    QString Description;
    bool Suspended = false;
    bool IsInsert = false;
    Currency StandardCost;
    Currency Price[5];
    Currency LastCost;
    Currency LastPrice[5];
    Currency DefaultPrice[5];
    Currency ActualCost;
};

class TdmMaterialStdCost : public TDocumentSession {
public:
    TdmMaterialStdCost(QObject* owner, bool listMode, int userID, int documentID, TIBTransaction* transaction,
                       TIBDatabase* database);
    ~TdmMaterialStdCost() override;

    void SetupDataSets();
    void OpenStdCost(int id);
    void SaveData(bool commit);
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    void SaveAndReload();
    void DeleteStdCost(bool listMode);

    // Bulk recalculation of the rows (codes as the entry form names them).
    static void AdjustPrices(std::vector<TStdCostRow>& rows, int target, int source, int method, Currency roundTo,
                             Currency amount);
    // The rows whose value field compares with the amount by the sign.
    std::vector<TStdCostRow> ApplyFilter(int withField, int sign, Currency amount) const;
    void LoadDefaultPrices();
    void SaveToDefault();
    QStringList GetItemList() const;
    void SetItemList(const QStringList& items);
    // Adds the item as a line, loading its values; refuses "0", "-1" and unknown items.
    void AddItem(const QString& itemNo);
    void SetStandardNo(const QString& number);

    // ---- the view the entry window edits: every row (filter type 1) or the rows the value
    // filter keeps (filter type 2, after ApplyViewFilter); an edit of a shown row is an edit
    // of the document's row.
    // The filter record: what to show and how (codes as the window's lists name them).
    int FilterType = 1;       // 1 unfiltered, 2 "Show Items which has"
    int FilterWithField = 1;  // the value field compared
    int FilterSign = 3;       // 3 =, 4 <, 5 >
    Currency FilterAmount;
    void SetFilterType(int type);
    // Rebuilds the filtered view from the filter record (type 2 only).
    void ApplyViewFilter();
    bool Filtered() const { return FilterType == 2 && FViewFiltered; }
    // The indexes into Rows of the rows the view shows, in order.
    std::vector<int> ShownRows() const;
    // Recomputes the chosen new columns of every shown row.
    void ApplyAdjustment(int adjust, Currency rounded, Currency amount, int fromField, int percent);
    // Every shown row's default prices become its new prices.
    void LoadShownDefaultPrices();
    // The new prices of every shown row go into the items' default selling prices, and the
    // document is saved with them; all of it or nothing.
    void SaveShownDefaultPrices();
    // One value of a row: 10 standard cost, 11 to 15 the prices.
    void SetRowValue(int row, int field, Currency value);
    void DeleteRow(int row);
    // The view's items are replaced by these (rows already there keep what was typed).
    void SetItems(const QStringList& items);
    // The number the clerk typed; the header is changed when it differs from the stored one.
    void SetDocumentNumber(const QString& number);
    void SetStandardDate(TDateTime d);
    void SetEffectiveDate(TDateTime d);
    void SetDescription(const QString& text);
    void SetChangedMark(bool changed) { FModified = changed; }
    bool HasRight(const QString& column) const;

    int GetDocumentID() const { return FId; }
    bool IsNewDocument() const { return FIsNew; }
    bool Modified() const { return FModified; }
    QString StandardNo() const { return FStandardNo; }
    QString EnteredNumber;
    TDateTime StandardDate, EffectiveDate;
    QString Description;
    std::vector<TStdCostRow> Rows;
    std::vector<int> ListIds;          // list mode: the documents of the filter
    // List mode: the documents of the filter, whole rows, for the list window. Line 2 of its
    // statement is the filter's condition, line 3 the order, which the list's grid rewrites
    // when it sorts.
    TIBDataSet tblStdCost;
    // List mode: deletes the listed document (the right checked, the lines with it, one
    // commit) and reads the list again.
    void DeleteListed(int id);
    // List mode: other users' adjustments and item renumbering ("MATERIAL_STDCOST",
    // "ITEMNOCHANGE"); a list window takes the alert over.
    TIBEvents* Events() const { return FEvents; }
    TFilterStdCost Filter;

    void SetModified() { FModified = true; }
    std::function<void(const QString&)> OnCaption;
    // The document's number as stored (or proposed), for the number box.
    std::function<void(const QString&)> OnSetNumber;
    // The number is missing: the number box is to be shown and focused.
    std::function<void()> OnFocusNumber;
    std::function<void(int)> OnFilterTypeChange;
    std::function<void()> OnPlaySound;
    // The document was read again (another user's change shown before an edit): the window
    // shows it anew.
    std::function<void()> OnDocumentOpened;

    // Single mode: the listener of this document's own event ("MATERIAL_STDCOST" and its ID) and
    // of renumbered items ("ITEMNOCHANGE"); off before SetupDataSets for callers without a window.
    bool RegisterEvents = true;
    // Another user's change is told (ShowTransactionChangedMsg / ShowItemChangedMsg) before the
    // document is shown again; the window switches it on.
    bool ShowChangeMessages = false;
    void SetRegisterEvents(bool on) { RegisterEvents = on; }
    void SetShowChangeMessages(bool on) { ShowChangeMessages = on; }
    // An alert of the listener: marks the document (its own event) or its lines (ITEMNOCHANGE).
    void EventAlert(const QString& eventName);
    bool ChangedByOther() const { return FHeaderChanged || FLinesChanged; }

private:
    // The first change of a stored document: the right to edit, another user's change shown
    // first (the change asked for is then dropped), the document's row locked.
    void BeginEdit();
    void RefreshIfChanged();
    void RegisterDocumentEvents();
    QString StoredSignature();
    bool FHeaderChanged = false;
    bool FLinesChanged = false;
    QString FOpenedSignature;
    void LoadRow(TStdCostRow& row);
    void WriteAudit(bool isNew);
    std::vector<int> FView;
    bool FViewFiltered = false;
    QString FNumberAtOpen;
    QString FDescriptionAtOpen;
    void LoadRights();
    void CheckSaveRight();
    void Caption();

    void OpenList();
    bool FListMode;
    TIBEvents* FEvents = nullptr;
    int FId = -1;
    bool FIsNew = false;
    bool FModified = false;
    bool FLocked = false;
    bool FRightDelete = false;
    QString FStandardNo;
};
