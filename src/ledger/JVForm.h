#pragma once
// The window in which journal vouchers, other payments and other deposits are entered; one
// form class serves all three, chosen at creation. It owns a TdmJV, shows what the module
// reports (number, caption, totals, the columns of the kind and of foreign currencies) and
// offers the commands of an entry form: save and new, save and close, previous and next
// voucher, clear, and the journal of the voucher.

#include "data/DataSource.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QPointer>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;
class TDBDateEdit;
class TDBCheckBox;
class TDBEdit;
class TDBMemo;
class TdmJV;
class TIBDatabase;

class TfrmJV : public TfrmActivity {
public:
    // kind: 1 journal voucher, 2 other payment, 3 other deposit; jvid -1 for a new voucher.
    TfrmJV(QWidget* owner, int kind, int userID, int jvid, TIBDatabase* database);
    ~TfrmJV() override;

    int RecurringId = 0;
    int RecurringSeq = 0;

    // ---- controls
    QLabel* lblTitle = nullptr;
    QLabel* lblBank = nullptr;
    TDBEdit* edtBankAccount = nullptr;
    QLineEdit* editJVNumber = nullptr;
    TDBDateEdit* editTransDate = nullptr;
    QCheckBox* cbxMultiCurrency = nullptr;
    QLineEdit* editRate = nullptr;
    TDBMemo* editTransDescription = nullptr;
    QLineEdit* editAmount = nullptr;
    QLabel* lblTotals = nullptr;
    QPushButton* btnClear = nullptr;
    TDBCheckBox* cbVoid = nullptr;
    TDBEdit* edtCheqNo = nullptr;
    TDBMemo* edtPayee = nullptr;
    QLabel* lblSay = nullptr;
    QPushButton* btnCalc = nullptr;
    QToolButton* btnRecurring = nullptr;
    QToolButton* btnMemorize = nullptr;
    QAction* mnuGetMemorize = nullptr;
    QAction* mnuMemorizeTransaction = nullptr;

    TDataSource dsJV;
    TDataSource dsJVDet;

    TdmJV* Module() const { return FModule; }

    // ---- the form base's steps
    TAnchestorActivityDataModule* GetDataModule() override;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void DoSaveNew() override;
    void DoSaveClose() override;
    void DoNext() override;
    void DoPrevious() override;
    void ConfirmClose(TCloseAction& action) override;
    void SetActionButtonsEnabled(bool enabled) override;
    void UpdatePreviousButton() override;
    void btnJurnalClick(QObject* sender) override;
    void DBGrid1DblClick(QObject* sender) override;
    void DBGrid1EditButtonClick(QObject* sender) override;
    void DoPreview() override;

    // The search lists of the line columns: 1 department, 2 project, 4 account, 5 subsidiary.
    void OpenColumnSearch(int tag);
    void OpenAccountSearch();
    void OpenSubsidiarySearch();
    // Prints the voucher through its template: with preview, or straight to the printer.
    void PrintVoucher(bool preview);
    // The printed form's own functions: "Total", "TotalDebit", "TotalCredit".
    QVariant ReportFunction(const QString& upperName) const;
    // The 30-character buffer the account card and the account search answer into (1025, 2055).
    QString& AnswerBuffer() { return FBuffer; }
    // The second buffer, into which the recurring page writes the voucher number (2056).
    QString& RecurringBuffer() { return FRecurringBuffer; }

    // Deletes the lines one by one until none is left.
    void ClearLines();

    // ---- recurring and memorized transactions
    // "Recurring": saves the voucher and makes a monthly recurring schedule of it.
    void RecurringClick();
    // "Get from Memorize": the memorized vouchers of the kind that the user ticks are added.
    void GetFromMemorize();
    // "Memorize Transaction": saves the voucher and stores it as a memorized transaction.
    void MemorizeTransaction();
    // The page's parameters after creation: the due schedule row (RecurringId, RecurringSeq)
    // or the memorized transaction (RecurringId alone) the new voucher is filled from.
    void ApplyPageParams();

protected:
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void ShowAmountInWords();
    void BuildColumns();
    void BindModuleEvents();
    void ApplyKindLayout();
    void ShowTotals(Currency debit, Currency credit);
    void SetColumnVisible(const QString& fieldName, bool visible);
    void ApplyMultiCurrencyColumns(bool checked);
    void OpenNeighbour(bool next);
    void FocusStart();
    // Hands the typed amount or rate of a payment or deposit to the module.
    void ApplyTypedAmount();
    void ApplyTypedRate(bool onlyChanged);
    void CommitHeaderEdits();
    void BuildRecurringButtons();
    int PageParam(const char* name, int fallback) const;

    int FKind;
    int FUserID;
    int FJVID;
    TIBDatabase* FDatabase;
    TdmJV* FModule = nullptr;
    bool FShowingNumber = false;
    QString FBuffer;
    QString FRecurringBuffer;
};

class TfrxReport;
// Hook for tests: called with every prepared voucher report (and whether it goes to preview).
void SetJVPrintHook(std::function<void(TfrxReport&, bool)> hook);

// Registers the entry window (TfrmJV) and the list window (TfrmJVs) of the vouchers under
// their form class names, for the pages that open them.
void RegisterJournalVoucherForms();
