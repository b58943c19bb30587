#pragma once
// The roll-over dialog: the sheet (chosen from the open ones when none is given), its description,
// job cost account, date and total; the kind of roll-over ("To Account": the account with its
// department and project; "To Item": the finished items in a grid with their quantities, units,
// shares, control quantities and warehouses), the roll-over date; OK asks and rolls the job over
// through the roll-over module, a refusal keeps the dialog open.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmJCRollOver;

class TfrmJCRollOver : public TAnchestorForm {
    Q_OBJECT
public:
    // mfID -1: the clerk picks the sheet.
    TfrmJCRollOver(QWidget* owner, Currency jobTotal, int userID, int mfID, TIBDatabase* database);
    ~TfrmJCRollOver() override;

    TdmJCRollOver& Module() { return *FModule; }

    QLabel* lblBatchNo = nullptr;
    QComboBox* lcbBatchNo = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* edtDescription = nullptr;
    QLabel* lblWIPAccount = nullptr;
    QLabel* edtWIPAccount = nullptr;
    QLabel* lblSheetDate = nullptr;
    QLabel* edtSheetDate = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* edtTotal = nullptr;
    QLabel* lblROType = nullptr;
    QRadioButton* rbToAccount = nullptr;
    QRadioButton* rbToItem = nullptr;
    QLabel* lblRODate = nullptr;
    TDateEdit* edtRODate = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* lcbWareHouse = nullptr;
    QLabel* lblKode = nullptr;
    QLineEdit* edtKode = nullptr;
    QLabel* lblName = nullptr;
    QLabel* edtName = nullptr;
    QLabel* lblDept = nullptr;
    QLineEdit* edtDept = nullptr;
    QLabel* lblProject = nullptr;
    QLineEdit* edtProject = nullptr;
    // The searches behind the account, department and project (also Ctrl+Enter in the edit).
    QToolButton* btnKode = nullptr;
    QToolButton* btnDept = nullptr;
    QToolButton* btnProject = nullptr;
    QTableWidget* grdItem = nullptr;
    // The grid's pop-up menu: "New" (Ctrl+I), "Delete" (Ctrl+Del), "Serial No." (Ctrl+O).
    QAction* popNew = nullptr;
    QAction* popDelete = nullptr;
    QAction* SerialNo1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // OK: the question, then the roll-over; true when it was done (the dialog closes with OK).
    bool RollOver();
    // Asked before the roll-over; true goes on (a question box by default).
    std::function<bool(const QString& question)> Confirm;

protected:
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ShowSheet();
    void ShowItems();
    void TypeChanged();
    void ItemCellChanged(int row, int column);
    // The serial-number entry of item row (an item that keeps them).
    void EnterItemSerialNumbers(int row);
    void SearchAccount();
    void SearchDepartment();
    void SearchProject();
    // The search behind an item cell: the item (inventory parts) or the warehouse.
    void SearchItemCell(int row, int column);
    // "New": a row for another finished item, its item chosen from the search.
    void NewItemRow();
    void DeleteItemRow();

    std::unique_ptr<TdmJCRollOver> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    bool FFilling = false;
    QString FAcceptedAccount;
    // The department or project text as its edit was entered (Esc puts it back).
    QString FTextOnEntry;
    // A department or project search is asked for and not open yet.
    bool FSearchPending = false;
};
