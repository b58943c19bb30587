#pragma once
// "Item Transfers": the transfers of a date range (or all), optionally from one warehouse and to
// one warehouse, newest first. New and Edit (or Enter, or a double click) open the transfer
// window through its page; Delete asks first and takes the transfer back with everything that
// hangs on it, or refuses with the reason and changes nothing. Print previews the item transfer
// list over the window's dates (all transfers: from the first listed to the last) and warehouses.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TLanguageForm;
class TdmStockTranses;

class TfrmStockTransfers : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmStockTransfers(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmStockTransfers() override;

    enum Column { ColNumber, ColDate, ColDescription, ColFrom, ColTo, ColCount };

    QCheckBox* chkDate = nullptr;
    QLineEdit* edtFromDate = nullptr;
    QLineEdit* edtToDate = nullptr;
    QLabel* lblUntil = nullptr;
    QComboBox* cboFrom = nullptr;
    QComboBox* cboTo = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    TdmStockTranses& Module() { return *FModule; }
    // Opens a transfer (-1 a new one); the page registry by default, tests may replace it.
    std::function<void(int transferID)> OpenTransfer;

    // The filter as the controls hold it, and the list read again.
    void Requery();
    void btnDeleteClick();
    int CurrentTransferID() const;
    // The report class and filter lines of the list as the window shows it; dates in the wrong
    // order are refused.
    QStringList PrintFilters() const;
    void PrintList();

protected:
    void FormActivate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void FillGrid();
    void SelectTransfer(int transferID);
    void ShowRefreshed();
    QList<int> FShownIDs;   // the transfers of the grid's rows, as last filled
    std::unique_ptr<TdmStockTranses> FModule;
    // The texts of the date boxes as last taken: leaving a box unchanged takes nothing again.
    QString FTakenFrom, FTakenTo;
    bool FFilling = false;
};
