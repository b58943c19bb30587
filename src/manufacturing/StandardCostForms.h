#pragma once
// The windows of the standard-cost adjustments: TfrmItemsStandardCost ("Items Standard Cost")
// and TfrmConversionsStandardCost ("Standard Conversions Cost Adjustment"). A numbered, dated
// list of items or conversion costs, each with its last standard cost and the new one typed or
// recalculated in bulk (a percentage or a fixed amount from a base column, rounded up or down to
// a step); the items' window adds the actual cost and the variance (a negative one in red), a
// value filter and the loading of the items' default standard costs. Lines come from the
// selection dialogs only; the search boxes find a line by the beginning of its number or
// description. The document lives in its data module.

#include "rtl/Currency.h"
#include "inventory/AdjustmentEntryForm.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TStdCostAdjustmentDM;

class TfrmStandardCostAdjustment : public TfrmAdjustmentEntry {
    Q_OBJECT
public:
    ~TfrmStandardCostAdjustment() override;

    TStdCostAdjustmentDM& Module() { return *FModule; }

    QLineEdit* editStandardNo = nullptr;
    TDateEdit* edtEffectiveDate = nullptr;
    TDateEdit* edtStdDate = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QLineEdit* edtAmount = nullptr;
    QComboBox* lcKind = nullptr;
    QComboBox* lcFrom = nullptr;
    QLineEdit* edtRounded = nullptr;
    QPushButton* BtnSetCost = nullptr;
    QComboBox* lcFilterType = nullptr;
    QComboBox* lcFilterField = nullptr;
    QComboBox* lcSign = nullptr;
    QLineEdit* edtFilterValue = nullptr;
    QPushButton* btnFilter = nullptr;
    QLineEdit* edtSearchNo = nullptr;
    QLineEdit* edtSearchDesc = nullptr;
    QPushButton* btnSelectItem = nullptr;
    QToolButton* btnLoadDefault = nullptr;
    QTabWidget* Pages = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    enum Column { ColNo, ColDescription, ColActualCost, ColLastCost, ColStandardCost, ColVariance, ColCount };

    bool Save();
    void SaveAndNew() override;
    void SaveAndNext() override;
    void SaveAndPrevious() override;
    void Recalculate();
    void SelectLines();
    void LoadFromDefault();
    void ApplyFilter();
    void Print();
    // The module's line a grid row shows.
    int LineOfRow(int row) const;
    // The selection on the list of numbers; true when OK was chosen. The dialog by default.
    std::function<bool(QStringList& numbers)> ChooseLines;

protected:
    TfrmStandardCostAdjustment(QWidget* owner, TIBDatabase* database, std::unique_ptr<TStdCostAdjustmentDM> module,
                               bool items);
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CommitOpenEditor() override;
    void ShowHeader() override;

private:
    void BuildControls();
    void FillChoiceLists();
    void ShowRows();
    void ShowAfterChange(int openings);
    void CellChanged(int row, int column);
    void TakeHeader() override;
    void ClearPanel();
    void MovedOn();
    void FilterTypeChanged(int type);
    bool SearchKey(QLineEdit* box, QKeyEvent* key, bool byNumber);
    QString SearchHint(bool byNumber) const;

    std::unique_ptr<TStdCostAdjustmentDM> FModule;
    TIBDatabase* FDatabase = nullptr;
    bool FItems;
    QString FSearchText;
    QString FNumberAtEnter;
    std::vector<int> FShown;
};

class TfrmItemsStandardCost : public TfrmStandardCostAdjustment {
    Q_OBJECT
public:
    TfrmItemsStandardCost(QWidget* owner, TIBDatabase* database, int userID, int documentID);
};

class TfrmConversionsStandardCost : public TfrmStandardCostAdjustment {
    Q_OBJECT
public:
    TfrmConversionsStandardCost(QWidget* owner, TIBDatabase* database, int userID, int documentID);
};

// The two windows opened by their pages.
void RegisterStandardCostWindows();
