#pragma once
// The labour cost adjustment window: a numbered, dated list of labour costs with a budget cost
// and five prices that take effect at the effective date. "Select Cost" chooses the costs in the
// labour-cost selection; the bulk tool fills the new values from the current, last or new ones by
// a percentage or a fixed amount with rounding. The document lives in its data module.

#include "rtl/Currency.h"
#include "projects/LabourCostEntryForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TdmProjectStdCost;

class TfrmProjectStdCost : public TfrmLabourCostEntry {
    Q_OBJECT
public:
    TfrmProjectStdCost(QWidget* owner, TIBDatabase* database, int documentID, int userID);
    ~TfrmProjectStdCost() override;

    TdmProjectStdCost& Module() { return *FModule; }

    QLineEdit* editStandardNo = nullptr;
    TDateEdit* edtEffectiveDate = nullptr;
    TDateEdit* edtStdDate = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QComboBox* lcAdjust = nullptr;
    QLineEdit* edtAdjStdCost = nullptr;
    QComboBox* lcPercentageVal = nullptr;
    QLineEdit* edtRounded = nullptr;
    QComboBox* lcAdjColumnCost = nullptr;
    QPushButton* BtnSetCost = nullptr;
    QPushButton* btnSelectItem = nullptr;
    QTableWidget* DBGrid1 = nullptr;

    enum Column { ColCostNo, ColDescription, ColLastCost, ColStandardCost, ColPrice1, ColPrice5 = ColPrice1 + 4, ColCount };

    bool Save();
    void Recalculate();
    void SelectCosts();
    void Preview();
    // The labour-cost selection on the list of cost numbers; true when OK was chosen. The dialog
    // by default.
    std::function<bool(QStringList& costs)> ChooseCosts;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillChoiceLists();
    void ShowHeader() override;
    void ShowRows();
    void CellChanged(int row, int column);
    bool CommitOpenEditor() override;
    void TakeHeader() override;

    std::unique_ptr<TdmProjectStdCost> FModule;
    TIBDatabase* FDatabase = nullptr;
};
