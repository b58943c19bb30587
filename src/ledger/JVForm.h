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
class QMenu;
class QLineEdit;
class QPushButton;
class QToolButton;
class QAction;
class TDBDateEdit;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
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
    // The cash/bank account chosen by name; "<New Bank>" while dropped down.
    TDBLookupComboBox* cboBankAccount = nullptr;
    QLabel* lblCurrency = nullptr;
    QLabel* lblCurrency2 = nullptr;
    // The grid's pop-up menu.
    QMenu* popGrid = nullptr;
    QAction* mnuNewLine = nullptr;
    QAction* mnuDeleteLine = nullptr;
    QAction* mnuSubsidiary = nullptr;
    QAction* mnuRecalc = nullptr;

    TDataSource dsJV;
    TDataSource dsJVDet;
    TDataSource dsBankAccount;
    TDataSource dsTemplate;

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
    void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void DBGrid1KeyPress(QObject* sender, QChar& key) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void DoPreview() override;
    int GridCaretColumn() const override;
    // The rate cell of the current line takes typing: the line has a currency other than the
    // home one, or a rate other than 1.
    bool RateTakesTyping() const;

    // The search lists of the line columns: 1 department, 2 project, 4 account, 5 subsidiary.
    void OpenColumnSearch(int tag);
    // No search opens once the window is closing or closed.
    bool CanOpenSearch() const;
    // True while the search a refused cell asked for is open: left without a pick, the cell is refused.
    bool FSearchForRefusedCell = false;
    void PassOnSearchKey(int key, Qt::KeyboardModifiers modifiers);
    void ReturnFocusToLines();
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

    // ---- the window's layout from the voucher's printed-form template
    // Captions, visibility and order of the header elements and grid columns as the template
    // gives them; what the template lacks keeps its design state.
    void ApplyTemplateLayout();
    // The department and project columns as the company preferences have them.
    void ApplyDeptProjectColumns();
    // Widens the printed-form box to hold its longest form name whole in its present style.
    void FitTemplateBox();

    // ---- the grid's pop-up menu
    // "New": a new line, the account column, the account search.
    void NewLineClick();
    // "Delete": the current line goes (a new line from its first column).
    void DeleteLineClick();
    // "Enter subsidiary ledger": the "Sub Ledger" column in edit mode and the subsidiary search.
    void SubsidiaryClick();

    // ---- the cash/bank combo
    // "<New Bank>": the chart-of-accounts page for a new account, answering with 2055.
    void NewBankAccount();
    // Delete in the combo: the voucher has no cash/bank account.
    void ClearBankAccount();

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
    void BuildBankCombo();
    void BuildGridMenu();
    void ShowBankCurrency();
    void ReapplyModuleColumns();
    void SetBankControlsVisible(bool visible);
    void FocusGridAgain();
    int FirstVisibleColumn() const;
    // The next shown column of the line that takes typing, after `from` or before it; -1 when
    // the line has none there.
    int NextTypingColumn(int from, bool back) const;
    // The selected cell is the debit of a credit line or the credit of a debit line.
    bool IsOtherSideCell() const;
    // Takes back a typed character the selected column does not hold.
    void RefuseGridKey(QChar& key);

    int FKind;
    int FUserID;
    int FJVID;
    TIBDatabase* FDatabase;
    TdmJV* FModule = nullptr;
    bool FShowingNumber = false;
    QString FBuffer;
    QString FRecurringBuffer;
    // The totals captions (the template's, else the kind's defaults).
    QString FTotalCaption1;
    QString FTotalCaption2;
    // The subsidiary column as the module last reported it.
    bool FSubLedgerShown = false;
    bool FApplyingTemplate = false;
    // A typed amount is opening the editor of the empty side of a line.
    bool FOpeningForAmount = false;
};

class TfrxReport;
// Hook for tests: called with every prepared voucher report (and whether it goes to preview).
void SetJVPrintHook(std::function<void(TfrxReport&, bool)> hook);

// Registers the entry window (TfrmJV) and the list window (TfrmJVs) of the vouchers under
// their form class names, for the pages that open them.
void RegisterJournalVoucherForms();
