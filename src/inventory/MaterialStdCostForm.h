#pragma once
// The selling-price and standard-cost adjustment window: a numbered, dated list of items with a
// budget cost and five selling prices that take effect at the effective date. Bulk tools fill
// the new values from the current, last, actual or default ones by a percentage or a fixed
// amount with rounding, on every item or on the items a value filter shows; items are chosen
// in the item selection dialog or imported from a file; the new prices can be copied into the
// items' default prices and back. The document lives in its data module.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TdmMaterialStdCost;
struct TParamData;

class TfrmMaterialStdCost : public TfrmActivity {
    Q_OBJECT
public:
    TfrmMaterialStdCost(QWidget* owner, TIBDatabase* database, int userID, int documentID);
    ~TfrmMaterialStdCost() override;

    TdmMaterialStdCost& Module() { return *FModule; }

    QLabel* Label1 = nullptr;
    QLineEdit* editStandardNo = nullptr;
    QLabel* Label3 = nullptr;
    TDateEdit* edtEffectiveDate = nullptr;
    QLabel* Label2 = nullptr;
    TDateEdit* edtStdDate = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* lcAdjust = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* lcAdjColumnCost = nullptr;
    QComboBox* lcPercentageVal = nullptr;
    QLineEdit* edtAdjStdCost = nullptr;
    QLineEdit* edtRounded = nullptr;
    QPushButton* BtnSetCost = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* lcFilterItems = nullptr;
    QComboBox* lcFilterColumnPrice = nullptr;
    QComboBox* lcSign = nullptr;
    QLineEdit* edtFilterValue = nullptr;
    QPushButton* btnfilter = nullptr;
    QLineEdit* edtSearchItemNo = nullptr;
    QLineEdit* edtSearchItemDesc = nullptr;
    QCheckBox* cbShowLastPrice = nullptr;
    QPushButton* btnSelectItem = nullptr;
    QToolButton* btnImport = nullptr;
    QToolButton* btnLoadDefault = nullptr;
    QToolButton* btnSetDefault = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;

    enum Column {
        ColItemNo,
        ColDescription,
        ColLastCost,
        ColLastPrice1,
        ColLastPrice5 = ColLastPrice1 + 4,
        ColActualCost,
        ColStandardCost,
        ColPrice1,
        ColPrice5 = ColPrice1 + 4,
        ColCount
    };

    // The recalculation record the bulk tools read.
    struct TRecalc {
        int Adjust = 1;
        Currency Amount;
        int Percent = 1;
        int FromField = 1;
        Currency Rounded = Currency(1);
    };
    const TRecalc& Recalc() const { return FRecalc; }
    void ResetRecalc();

    bool Save();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    void AdjustPrices();
    void FilterItems();
    void SelectItems();
    void LoadFromDefault();
    void SaveToDefault();
    void ImportItems();
    void Preview();
    // The item rows shown, in order (the module's indexes).
    std::vector<int> ShownRows() const;

    // Opens a page (the import page) with the record text and the call parameters; the page
    // registry by default, tests may replace it.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;
    // The item selection on the list of item numbers; true when OK was chosen. The dialog by
    // default.
    std::function<bool(QStringList& items)> ChooseItems;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void FillChoiceLists();
    void ShowHeader() override;
    void ShowRows();
    void CellChanged(int row, int column);
    bool CommitOpenEditor() override;
    void FilterTypeChanged(int type);
    void TakeRecalc();
    void Run(const std::function<void()>& step);
    bool SearchKey(QLineEdit* box, QKeyEvent* key, bool byNumber);
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmMaterialStdCost> FModule;
    std::unique_ptr<TIBTransaction> FTransImport;
    TIBDatabase* FDatabase = nullptr;
    TRecalc FRecalc;
    std::vector<int> FShown;
    QString FNumberAtEnter;
};
