#pragma once
// The item transfer window: the header (number, date, the warehouse the items leave and the one
// they go to, description) and the lines in a grid (item, description, unit, quantity), over
// the transfer data module. A line is posted when the cursor leaves it or the transfer is
// saved; Ctrl+S saves with the cell editor still open.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmStockTrans;

class TfrmStockTrans : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmStockTrans(QWidget* owner, TIBDatabase* database, int userID, int transferID);
    ~TfrmStockTrans() override;

    TdmStockTrans& Module() { return *FModule; }

    QLineEdit* edtTransferNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QComboBox* cbFrom = nullptr;
    QComboBox* cbTo = nullptr;
    QLineEdit* edtDescription = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    enum Column { ColItem, ColDescription, ColUnit, ColQuantity, ColCount };

    void Save();
    // The item search for the current line, started with what the line or its editor holds; the
    // chosen item goes into the line and the quantity is next. Double click or Ctrl+I on the item.
    void SearchItem();

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellChanged(int row, int column);
    void SetCellText(int row, int column, const QString& text);
    void CurrentCellChanged(int row, int previousRow);
    void PostRow(int row);
    void CommitOpenEditor();
    void EnterPressed();
    void DeleteRow();
    void ShowLine(int row);
    void ShowHeader();
    void EnsureEmptyRow();
    void WarehouseChosen(QComboBox* box, bool source);
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmStockTrans> FModule;
    TIBDatabase* FDatabase = nullptr;
    bool FFilling = false;
    int FDirtyRow = -1;
};
