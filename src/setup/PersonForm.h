#pragma once
// The customer and vendor cards: one person with its address, terms and taxes, contacts,
// notes and fifteen custom fields, on pages of the card window. All data work is the
// person module's (PersonDM); the window binds its controls and answers the module's events.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/MasterRecordForm.h"

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBCheckBox;
class TDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TNvDBGrid;
class TdmPerson;

class TfrmPerson : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmPerson(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID,
               bool customer);
    ~TfrmPerson() override;

    TdmPerson* dmPerson() const;
    bool IsCustomer() const { return FCustomer; }

    QWidget* tabTerms = nullptr;
    QWidget* tabSales = nullptr;
    QWidget* tabContacts = nullptr;
    QWidget* tabNotes = nullptr;
    QWidget* tabCustomField = nullptr;
    TDBEdit* editNo = nullptr;
    TDBEdit* editName = nullptr;
    TDBLookupComboBox* cboCurrency = nullptr;
    TDBLookupComboBox* dblcbTerms = nullptr;
    TDBLookupComboBox* cboTax1 = nullptr;
    TDBLookupComboBox* cboTax2 = nullptr;
    TDBLookupComboBox* cboCustomerType = nullptr;
    TDBLookupComboBox* cboSalesman = nullptr;
    TDBLookupComboBox* cboTaxType = nullptr;
    TDBEdit* editTaxNo = nullptr;
    TDBEdit* editTax2No = nullptr;
    TDBEdit* editNIK = nullptr;
    QLabel* lblTax2No = nullptr;
    QLabel* lblNIK = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    // The contacts' popup "E-Mail": enabled when the current contact has an address.
    QAction* actContactEmail = nullptr;
    // The vendor's contacts popup "Phone" (no action), enabled when the contact has a phone.
    QAction* actContactPhone = nullptr;
    TDBMemo* memoNotes = nullptr;
    // The notes' popup "Word Wrap" (checked: wrapped lines).
    QAction* actWordWrap = nullptr;
    // Mail to the person's address, browse its web page; enabled when there is one.
    QPushButton* btnEmail = nullptr;
    QPushButton* btnWebPage = nullptr;
    // The vendor card's hidden phone button, enabled when the vendor has a phone.
    QPushButton* btnPhone = nullptr;
    QPushButton* Button1 = nullptr;
    // The opening balance: one amount and its date, or "..." for the list of invoices.
    QLabel* lblOpeningBal = nullptr;
    QLineEdit* editBalance = nullptr;
    QLabel* lblAsOf = nullptr;
    // The date: typed, or chosen from its calendar (Ctrl+Enter).
    TDateEdit* editAsOf = nullptr;
    QPushButton* btnSplit = nullptr;
    // Saves and starts the next new person (shown while a new person is typed).
    QPushButton* btnNext = nullptr;
    // The terms' discount and days, shown once the person has terms.
    QLabel* lblNetDays = nullptr;
    QLabel* dbTxtNetDays = nullptr;
    QLabel* lblDiscDays = nullptr;
    QLabel* dbTxtDiscDays = nullptr;
    QLabel* lblDiscPC = nullptr;
    QLabel* dbTxtDiscPC = nullptr;
    // Customers: what a bill-to customer decides for those billed through it.
    QLabel* lblBillToOnlyMessage = nullptr;
    TDBCheckBox* chkAllowBackorders = nullptr;
    TDBCheckBox* chkPrintStatement = nullptr;
    TDBMemo* memoCustomerMessage = nullptr;
    TDBEdit* editCreditLimit = nullptr;
    // The customer's sales price level, "1" to "5".
    QComboBox* cboPriceLevel = nullptr;
    QLabel* lblReserved[15] = {};
    TDBEdit* editReserved[15] = {};

    // The contacts page: the contact card on a new contact or on the current one (a new
    // person is first posted in the card's transaction so that the contact can refer to it);
    // the current contact removed after the question.
    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    // The contact card's page: by default the program's page registry; tests may replace it.
    std::function<void(const QString& page, int personID, int contactID)> OpenContactCard;
    // Captions of the custom fields read again; a field without a caption is hidden.
    void RefreshCustomFields();
    void btnCustomFieldsClick();
    // The opening balance as one amount, or "..." with the total of several invoices.
    void UpdateOBDisplay();
    // The typed amount (and date) to the module; a refused amount is shown as the module keeps it.
    void OBAmountExit();
    void OBDateExit();
    // The opening-balance invoice window over the person's list.
    void btnSplitClick();
    // The rate of a foreign currency just chosen, asked in the exchange-rate prompt.
    void ShowRatePrompt();
    void btnNextClick();
    void SetDiscVisible(bool visible);
    // Bill-to rules: billOnly false disables the customer's taxes, salesman, type and
    // backorders; billToNone false disables terms, credit limit, message and statement.
    void SetBillOnly(bool billedHimself);
    void SetBillToNo(bool noBillTo);

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    bool EnterMovesNext() const override;
    void FormShow(QObject* sender) override;
    bool SaveData() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // The key of a record created from a lookup's new-record entry, sent back by its card.
    void WndProc(const TMessageEvent& message) override;

private:
    QLabel* PageLabel(QWidget* page, const QString& name, const QString& caption, int x, int y, int w = 118);
    TDBEdit* PageEdit(QWidget* page, const QString& name, const QString& field, int x, int y, int w = 200);
    TDBLookupComboBox* PageLookup(QWidget* page, const QString& name, const QString& field, TDataSource* list,
                                  const QString& key, const QString& display, int x, int y, int w = 200);
    TDBCheckBox* PageCheck(QWidget* page, const QString& name, const QString& caption, const QString& field, int x,
                           int y, int w = 250);
    void FocusOn(QWidget* control);
    void UpdateTaxNumber();
    void MarkOBEdited();
    Currency TypedBalance() const;
    void ShowBalance(Currency amount);
    void ShowAsOf(TDateTime date);
    void UpdateTermsDetail();
    void UpdateLinkButtons();
    // A lookup's "<New ...>" entry: the card of that master opens on a new record and sends
    // its key back with the message; the field receives it.
    void AddNewEntry(TDBLookupComboBox* lookup, const QString& text, const QString& page, int message,
                     const QString& field);
    struct TReply {
        QString field;
        TDataSet* list;
    };
    std::map<int, TReply> FReplies;
    // Which tax field the tax card's key goes to.
    QString FReplyTaxField;
    // The opening-balance entry follows the user's rights.
    void ApplyOBRights();

    bool FCustomer;
    std::unique_ptr<TDataSource> dsContact, dsCurrency, dsTerms, dsTax, dsTaxType, dsCustomField, dsCusType,
        dsSalesman, dsCurrencyRate;
};

class TfrmCustomer : public TfrmPerson {
    Q_OBJECT
public:
    TfrmCustomer(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID)
        : TfrmPerson(owner, database, ownerHandle, ownerMessage, recordID, userID, true) {}
};

class TfrmVendor : public TfrmPerson {
    Q_OBJECT
public:
    TfrmVendor(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID)
        : TfrmPerson(owner, database, ownerHandle, ownerMessage, recordID, userID, false) {}
};
