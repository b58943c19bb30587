#pragma once
// The payment of a contractor project's labour costs, a modal dialog: voucher number, date,
// the unfinished contractor project, the account paid from (with the person of an accounts
// payable account and the rate of a foreign account) over the grid of labour expense lines and
// their total. OK writes the one voucher and closes; Preview and Printer save first, then print
// the voucher.

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TdmProjectExpensePayment;
class TLanguageForm;

class TfrmProjectExpensePayment : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmProjectExpensePayment(QWidget* owner, TIBDatabase* database, int projectID, int userID);
    ~TfrmProjectExpensePayment() override;

    TdmProjectExpensePayment& Module() { return *FModule; }

    QLineEdit* edtVoucherNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QComboBox* cboProject = nullptr;
    QComboBox* cboPaid = nullptr;
    QComboBox* cboSubsidiary = nullptr;
    QLabel* lblRate = nullptr;
    QLineEdit* edtRate = nullptr;
    QToolButton* btnPreview = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QLabel* lblLabour = nullptr;
    QTableWidget* grdExpense = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QAction* actNewLine = nullptr;
    QAction* actDeleteLine = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    enum Column { ColAccount, ColAccountName, ColAmount, ColMemo, Columns };

    // Saves the payment (the open cell's text first); true when it was written.
    bool Save();
    // Preview (true) or printer: saves, prints the voucher and closes.
    void PrintAndClose(bool preview);
    void NewLine();
    void DeleteCurrentLine();
    // The account search of the grid's current line, opened on the text typed into its account
    // cell; the account chosen goes into that cell.
    void SearchAccount(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow(QObject* sender) override;

private:
    void BuildControls();
    void FillProjects();
    void FillPaid();
    void FillSubsidiaries();
    void ShowLines();
    void ShowTotal();
    // False when the cell was refused (the cursor back on it).
    bool CellChanged(int row, int column);
    void TakePendingCell();
    void TakeHeader();
    void FocusField(int field);
    void GotoNextCell();

    std::unique_ptr<TdmProjectExpensePayment> FModule;
    TIBDatabase* FDatabase = nullptr;
    bool FFilling = false;
    bool FRightPrint = false;
    // The cell typed, taken once its editor has closed.
    int FPendingRow = -1;
    int FPendingColumn = -1;
    bool FEnterClosed = false;
    // The account and memo of the line being typed, kept until its amount is given.
    QString FPendingAccount;
    QString FPendingMemo;
};

void RegisterProjectExpensePaymentForm();
