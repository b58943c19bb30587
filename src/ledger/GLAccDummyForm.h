#pragma once
// The opening-balance grid as a window of its own: the accounts that take an opening balance
// here, one row each, typed cell by cell (number, name, type, currency, balance, as-of date;
// in basic mode the cash/bank accounts with their balance at a current date, and totals per
// currency below). Leaving a row saves it through the chart-of-accounts module with all its
// rules; the window holds everything in one transaction that "&Save" commits and closing
// without saving rolls back, as the setup wizard does with the same grid.

#include "ui/AnchestorForm.h"

#include <QtCore/QModelIndex>

#include <memory>

class QAbstractTableModel;
class QLabel;
class QPushButton;
class QTableView;
class TIBDatabase;
class TIBTransaction;
class TdmGLAccDummy;
class TdmGLAccount;

class TfrmGLAccDummy : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmGLAccDummy(QWidget* owner, TIBDatabase* database, int userID, bool basicMode = false);
    // The grid inside another window that owns the transaction (the setup wizard): saving a
    // row posts it there, nothing is committed or rolled back here and closing asks nothing.
    TfrmGLAccDummy(QWidget* owner, TIBDatabase* database, TIBTransaction* shared, int userID, bool basicMode);
    ~TfrmGLAccDummy() override;

    // Grid columns.
    enum { ColNumber, ColName, ColType, ColCurrency, ColBalance, ColAsOf, ColCurrentBalance, ColCurrentDate, ColCount };
    // The reply of a new currency's card (its ID in the second parameter).
    static constexpr unsigned WM_NEWCURRENCY = 1029;

    QTableView* gridAccounts = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblTotals = nullptr;

    TdmGLAccDummy* Grid() const { return FGrid.get(); }
    TdmGLAccount* Accounts() const { return FAccounts.get(); }
    // Saves the row being typed; false (the row stays as typed) when it was refused.
    // next: the cell the clerk moved to, where the cursor stays once the row is saved (without
    // it, the saved row's first cell).
    bool PostRow(const QModelIndex& next = QModelIndex());
    // Saves the row being typed and commits everything; false when refused.
    bool SaveAll();
    void AddRow();
    void DeleteRow();
    // Gives up the row being typed: a stored row shows what it holds again, a new one goes.
    void CancelRow();
    bool HasPending() const { return FPending; }
    void Reload();

    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void WndProc(const TMessageEvent& message) override;

private:
    friend class TGLAccDummyModel;
    void ShowTotals();
    // Takes what the open cell editor holds into the row and closes the editor.
    void CommitCell(QWidget* editor);
    // Starts the edit of the row (saving another one being typed first).
    void EnsureEditing(int row);

    void Build(int userID, bool basicMode);
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    // The transaction the rows are saved in: the own one, or the owner's.
    TIBTransaction* FWork = nullptr;
    std::unique_ptr<TdmGLAccount> FAccounts;
    std::unique_ptr<TdmGLAccDummy> FGrid;
    std::unique_ptr<QAbstractTableModel> FModel;
    bool FBasic;
    bool FPending = false;
};
