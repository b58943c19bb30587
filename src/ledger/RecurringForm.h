#pragma once
// The recurring schedule window (TfrmRecurring) and the list of schedules (TfrmRecurrings).
//
// The schedule window is opened by the "Recurring" button of a saved voucher, which prepares a
// new schedule from it, or from the list for a stored schedule. The user sets the number,
// description, period, number of times, the stopped mark and the numbers given out in
// advance, marks rows to be skipped, creates the document of a due row ("Create Invoice"),
// opens an executed row's document, and takes an executed document's amounts over into the
// pending rows ("Save To Master"). After a new schedule with numbers given out in advance is
// saved, the window writes the first number into the caller's buffer and posts the caller's
// message with the schedule's ID.

#include "data/DataSource.h"
#include "ui/AnchestorForm.h"
#include "ui/NvListForm.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTableWidget;
class QToolButton;
class TIBDatabase;
class TdmRecurring;
class TdmRecurrings;

class TfrmRecurring : public TAnchestorForm {
    Q_OBJECT
public:
    // scheduleID -1 prepares a new schedule from the saved document of the transaction ID.
    TfrmRecurring(QWidget* owner, int type, int sourceTransactionID, TIBDatabase* database, int scheduleID);
    ~TfrmRecurring() override;

    // The caller that gets the first number of a new schedule: its window, message and a
    // buffer (a QString) of at most 30 characters.
    void SetCaller(HWND handle, int message, void* buffer);

    QLabel* lblTitle = nullptr;
    QLineEdit* edtRecurringNo = nullptr;
    QCheckBox* cbStop = nullptr;
    QLineEdit* editDescription = nullptr;
    QLineEdit* edtReference = nullptr;
    QComboBox* cboPerioda = nullptr;
    QLineEdit* edtPeriodaTotal = nullptr;
    QCheckBox* cbassignInv = nullptr;
    QLabel* lblStartFrom = nullptr;
    QLineEdit* edtStartFrom = nullptr;
    QLabel* lblWait = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QToolButton* Previousbutton = nullptr;
    QToolButton* NextButton = nullptr;
    QToolButton* btnCreateInv = nullptr;
    QToolButton* btnSaveMaster = nullptr;
    QToolButton* btnRefresh = nullptr;
    QMenu* popGrid = nullptr;
    QAction* mnuCreateInv = nullptr;
    QAction* mnuSaveMaster = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* buttonCancel = nullptr;

    TdmRecurring* Module() const { return FModule.get(); }

    // Grid columns.
    enum { colNo, colDate, colNumber, colDescription, colAmount, colExecuted, colCount };

    // ---- commands
    void CreateInvoice();
    void SaveToMaster();
    void RefreshSchedule();
    void SaveAndClose();
    void GoNext(bool next);
    // The executed-state cell of the row: pending and skipped change places.
    void ToggleExecuted(int row);
    // Opens the document of an executed row.
    void OpenDocument(int row);
    // Puts what the edits hold into the schedule (also run before every command).
    void CommitEdits();
    // The on-assign-number callback.
    void ReportStartNumber(const QString& startNumber, int scheduleID);

Q_SIGNALS:
    // A new schedule was stored: the document it was made of now carries its link.
    void ScheduleSaved(int scheduleID);

protected:
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void BuildControls();
    // An editor still open in the grid hands its text over; the cell edits not yet taken are
    // put into the schedule (the first one refused stops the rest, and the grid shows the
    // schedule again).
    void FinishCellEdit();
    void TakeCellEdits();
    void ShowHeader();
    void ShowRows();
    void UpdateCommands();
    void UpdateTitle();
    int CurrentRow() const;
    QString DocumentPage() const;
    // Runs a change of the schedule; on refusal the window shows the schedule as it is.
    void Change(const std::function<void()>& change);

    std::unique_ptr<TdmRecurring> FModule;
    TIBDatabase* FDatabase;
    HWND FCaller = 0;
    int FCallerMessage = 0;
    void* FBuffer = nullptr;
    bool FShowing = false;
    struct TCellEdit {
        int Row;
        int Column;
        QString Text;
    };
    QList<TCellEdit> FPendingCells;
};

// The list of schedules on the list pattern, narrowed by state and document type. Edit opens a
// schedule's window and Delete asks, then removes it; both need the right to create documents of
// the schedule's type. The find box jumps to the first number that starts with what the clerk
// types; the titles sort it and the printed list follows. Another user's change marks the list
// stale until Refresh.
class TfrmRecurrings : public TfrmList {
public:
    TfrmRecurrings(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmRecurrings() override;

    QCheckBox* cbActive = nullptr;
    QCheckBox* cbClosed = nullptr;
    QCheckBox* cbStopped = nullptr;
    QCheckBox* cbPurchaseInvoice = nullptr;
    QCheckBox* cbSalesInvoice = nullptr;
    QCheckBox* cbJournalVoucher = nullptr;
    QCheckBox* cbOtherPayment = nullptr;
    QCheckBox* cbOtherDeposit = nullptr;

    TdmRecurrings* Module() const { return FModule; }
    // The boxes into the module and the list read again on the clerk's row.
    void RefreshList();
    // Previews the recurring list report with the list's types, states and order.
    void PrintList();
    int CurrentID() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;

private:
    // Refuses a schedule of a type the user may not create.
    void CheckTypeRight();

    TdmRecurrings* FModule = nullptr;
    std::unique_ptr<TDataSource> dsRecurring;
};

// Registers the two windows with the page registry.
void RegisterRecurringForms();
