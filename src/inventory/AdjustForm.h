#pragma once
// The inventory adjustment window: the header (number, date, adjustment account, kind,
// warehouse when the company keeps several, description), the lines in a grid (with their
// warehouse, department and project) and the total value, over the adjustment data module. A line is posted when the cursor leaves it or the document is saved; Ctrl+S saves
// with the cell editor still open.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmAdjustItem;

class TfrmAdjust : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmAdjust(QWidget* owner, TIBDatabase* database, int userID, int itemAdjID);
    ~TfrmAdjust() override;

    TdmAdjustItem& Module() { return *FModule; }

    QLineEdit* edtAdjNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QLineEdit* edtAccount = nullptr;
    QCheckBox* chkValue = nullptr;
    QLineEdit* edtDescription = nullptr;
    QComboBox* cbWarehouse = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Grid columns.
    enum Column {
        ColItem, ColDescription, ColUnit, ColCurrentQty, ColNewQty, ColQtyDiff, ColNewValue, ColValueDiff,
        ColWarehouse, ColDept, ColProject, ColCount
    };

    void Save();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellChanged(int row, int column);
    void CurrentCellChanged(int row, int previousRow);
    void PostRow(int row);
    void ShowLine(int row);
    void ShowHeader();
    void EnsureEmptyRow();
    void FillWarehouses();
    QString Amount(Currency v) const;
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmAdjustItem> FModule;
    bool FFilling = false;
    int FDirtyRow = -1;
};
