#pragma once
// The account card: one account of the chart with its type, currency, parent, suspension,
// fiscal and production flags, memo, opening balance with its date and, for a cash/bank
// account, the next number of its payments and deposits. Each control writes its value into
// the data module when it is left, so that a refused value is reported at once and the
// control shows the stored value again. "&OK" (or Ctrl+S, also with an edit still open) saves
// and closes, "&Next" saves and starts a new account, "&Cancel" (or Esc) closes; closing with
// unsaved changes asks whether to save them. A card opened for another window answers the new
// number into that window's buffer and posts it the reply message. Mode 2 shows the card
// without the sub-account box and without the opening balance, for good.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"
#include "vcl/DBCtrls.h"

#include <memory>

// How the account windows show and read amounts and dates: an empty text is zero, respectively
// no date ("d/M/yyyy"); anything else that is no amount or date is refused with a message.
QString GLCardAmountText(Currency c);
Currency GLCardParseAmount(const QString& text);
QString GLCardDateText(TDateTime d);
TDateTime GLCardParseDate(const QString& text);

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TIBDatabase;
class TdmGLAccount;

class TfrmGLAccount : public TAnchestorForm {
    Q_OBJECT
public:
    // An empty number opens a new account; reply message 1025 opens the given number as a new
    // account. resultBuffer, when given, is a QString that receives the saved number.
    // presetType (6-21) and presetCurrency (above 0) are put into a new account.
    TfrmGLAccount(QWidget* owner, TIBDatabase* database, const QString& accountNo, int userID, HWND callerHandle = 0,
                  int callerMessage = 0, void* resultBuffer = nullptr, int presetType = 0, int presetCurrency = 0,
                  int mode = 0);
    ~TfrmGLAccount() override;

    QLineEdit* edtGLAccount = nullptr;
    QLineEdit* edtAccName = nullptr;
    QComboBox* cbAccType = nullptr;
    QLabel* lblCurrency = nullptr;
    QComboBox* cbCurrency = nullptr;
    QCheckBox* chkSubAccount = nullptr;
    QComboBox* cbParent = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QCheckBox* chkFiscal = nullptr;
    QCheckBox* chkAllocToProd = nullptr;
    // the notes: several lines, at most 240 characters
    QPlainTextEdit* edtMemo = nullptr;
    QLabel* lblOpeningBalance = nullptr;
    QLineEdit* edtOpeningBalance = nullptr;
    QLabel* lblAsOf = nullptr;
    // the date of the opening balance, typed or chosen from its calendar (four-digit year)
    TDateEdit* edtAsOf = nullptr;
    QLabel* lblNextInvoice = nullptr;
    QLineEdit* edtNextInvoice = nullptr;
    QLabel* lblParentAccount = nullptr;
    // "&General" and "Othe&r" (the notes and the next payment number)
    QTabWidget* pgcAccount = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmGLAccount* Module() const { return FModule.get(); }
    // Saves; false (the card stays open with what was typed) when the save was refused.
    bool SaveData();
    void btnOKClick();
    void btnNextClick();
    void btnCancelClick();

    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& keyChar) override;
    int Mode() const { return FMode; }
    void WndProc(const TMessageEvent& message) override;

    // The reply of the currency card opened for a new currency (the new ID in the second
    // parameter), and the card's own reminder after a foreign currency was chosen.
    static constexpr unsigned WM_NEWCURRENCY = 1029;
    static constexpr unsigned WM_SETEXCHANGERATE = 1032;
    // The entry of the currency box that opens a new currency card.
    static constexpr int NewCurrencyEntry = -2;

private:
    void BuildControls();
    void WireModule();
    void ShowRecord();
    void ShowTypeRules();
    void UpdateCaption();
    void FillParents();
    // Writes a control's value into the module (starting the edit when needed); a refused
    // value puts the stored one back into the control and the error goes on.
    void ApplyControl(QWidget* control);
    void ApplyAll();
    void EnsureEditing();
    void Reply(const QString& number);
    // A key that changes the opening balance or its date: refused while the module holds no
    // account to give it to, else the record goes into edit first.
    void BeginOpeningBalanceKey(QObject* sender);
    // Leaving the amount or the date: the date that goes with the amount, and the record in edit.
    void LeaveOpeningBalance(QWidget* control);
    // The amount as the opening-balance edit shows it: grouped ("#,##0.##") unless typed in.
    QString AmountShown(Currency amount, bool typing = true) const;
    void FillCurrencies();
    void ShowCurrency();
    void OpenCurrencyCard(int currencyID);

    TIBDatabase* FDatabase;
    int FUserID;
    int FMode = 0;
    HWND FCallerHandle;
    int FCallerMessage;
    void* FResultBuffer;
    std::unique_ptr<TdmGLAccount> FModule;
    bool FLoading = false;
    QWidget* FApplying = nullptr;
    bool FReplied = false;
    bool FSavedByOK = false;
};
