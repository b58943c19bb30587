#pragma once
// The fixed-asset card: one asset of the register over the fixed-asset module (mode 0), its
// code, type, dates, description, quantity and department at the top, its life in years and
// months, method, rate and accounts on "&General", the expenditure lines that make its cost with
// the totals (cost, disposed, depreciation, book value, salvage value) on "&Expenditures", and
// its notes. Previous and Next walk the register (saving what is typed first), Save & New and
// Save & Close save, Dispose (or Undo Dispose) and Preview / Print act on the stored asset.
// Every check is the module's; the card turns its questions into dialogs (the first edit
// confirmed, the change date asked) and its focus requests into the cursor on the field.
// Ctrl+S saves wherever the cursor is, the line cell being typed included.

#include "ui/NvActivitiesForm.h"

#include "assets/FixedAssetDM.h"

#include <QtCore/QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TIBDatabase;
class TNvDBGrid;
class TfrmFixAssetSearch;

class TfrmFixedAsset : public TfrmActivity {
    Q_OBJECT
public:
    TfrmFixedAsset(QWidget* owner, TIBDatabase* database, int assetID, int userID);
    ~TfrmFixedAsset() override;

    TdmFixedAsset* Module() const { return FModule.get(); }

    QLineEdit* edtAssetCode = nullptr;
    TDBLookupComboBox* dblcbAssetType = nullptr;
    TDBDateEdit* edtAcqDate = nullptr;
    TDBDateEdit* edtUsageDate = nullptr;
    QLabel* LblDisposed = nullptr;
    QToolButton* btnPreview = nullptr;
    TDBMemo* editAssetDesc = nullptr;
    TDBEdit* edtQuantity = nullptr;
    QLabel* lblDepartment = nullptr;
    TDBLookupComboBox* dblcbDepartment = nullptr;
    QTabWidget* Pages = nullptr;
    QCheckBox* cbAccFA = nullptr;
    QLineEdit* edtEstLife = nullptr;
    QSpinBox* edtEstLifeM = nullptr;
    TDBLookupComboBox* cboAccDeprMethod = nullptr;
    TDBEdit* dbedtAccRate = nullptr;
    TDBLookupComboBox* dblcbAssetAccount = nullptr;
    QLabel* lblAccum = nullptr;
    TDBLookupComboBox* dblcbAccumAccnt = nullptr;
    QLabel* lblDeprAccnt = nullptr;
    TDBLookupComboBox* dblcbDeprAccnt = nullptr;
    TDBCheckBox* cbIntangible = nullptr;
    TDBCheckBox* cbFisAsset = nullptr;
    QLabel* lblLastDate = nullptr;
    TDBEdit* edtLastDate = nullptr;
    TNvDBGrid* Lines = nullptr;
    TDBEdit* edtAssetCost = nullptr;
    QLineEdit* edtDisposed = nullptr;
    QLineEdit* edtDeprAmount = nullptr;
    QLineEdit* edtBookValue = nullptr;
    TDBEdit* edtSalvage = nullptr;
    TDBMemo* memNotes = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* DisposeButton = nullptr;
    QToolButton* RevaluationButton = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;
    QMenu* popLines = nullptr;
    QAction* actExchange = nullptr;
    QAction* actRevaluation = nullptr;
    QAction* actEditRevaluation = nullptr;

    // The moves of the card, as its buttons run them; false when refused (the message shown).
    bool Save();
    bool SaveAndNew();
    bool Next();
    bool Previous();
    // The card's report, on screen or to the printer.
    void PrintCard(bool onScreen);
    void NewLine();
    void DeleteLine();
    // The account search of the current line's account cell (the exchange search on an
    // exchange line).
    void PickAccount();
    // The disposed assets that may be exchanged into this one; the one chosen fills the line.
    void PickExchangeAsset();
    // The report the Preview and Print buttons open.
    static constexpr const char* CardReportClass = "TNvxReportFAPreview";

protected:
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BindModule();
    void FocusOn(QWidget* w);
    // The life typed in years and months goes to the asset; false when refused (the boxes
    // show the life as it was).
    bool ApplyLife();
    void ShowLife(int life);
    void SetAccountingControls(bool enabled);
    // The disposal dialog; its details go to the module once it has closed.
    void AskDisposal();
    // The chart of accounts opened for a new account of the type (11 asset, 12 accumulated
    // depreciation, 19 depreciation expense), which goes into that list's field once saved.
    void NewAccount(int accountType);
    // The revaluation window of the open asset (a new revaluation, or the last one changed).
    void Revalue();
    bool RunMove(const std::function<void()>& move);
    bool BlankNewAsset() const;
    int NeighbourAsset(bool next, int from);

    std::unique_ptr<TdmFixedAsset> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
    int FPendingAccountType = -1;
    QString FAccountBuffer;
    // The number of an account made from the lines' account search (message 1025).
    QString FSearchAccountBuffer;
    std::unique_ptr<TDataSource> FAssetSource, FLineSource, FTypeSource, FAccountSource, FAccDepSource, FDepExpSource,
        FDeptSource, FMethodSource;
    bool FLifeTyped = false;
    int FLoadedLife = 0;
    QWidget* FActiveLife = nullptr;
    // Made at the first exchange and kept for the window's life (the window owns it).
    QPointer<TfrmFixAssetSearch> FExchangeSearch;
};

// The message the asset-type card answers with a new type's key.
inline constexpr unsigned WM_FA_NEWASSETTYPE = 2049;
// The chart of accounts after it saved a new account asked for from an account list.
inline constexpr unsigned WM_FA_NEWACCOUNT = 2050;
// The department card after it saved a new department asked for from the department list.
inline constexpr unsigned WM_FA_NEWDEPARTMENT = 2052;

// The card opened by its page under its form class name.
void RegisterFixedAssetCard();
