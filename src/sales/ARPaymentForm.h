#pragma once
// The customer receipt window: who pays (customer number or name), into which bank, at what
// rate, the cheque's number, dates and amount, and the customer's open invoices in a grid where
// the clerk ticks an invoice paid in full or types what the receipt pays it, its discount (over
// accounts) and the income tax article 23 the customer withheld. The totals follow every typed
// cell; Ctrl+S saves with the cell editor still open; closing asks before typed work is lost.
// The receipt and the withholding certificate print through their printed-form templates. All
// the rules live in the receipt module; the window shows what it holds.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"
#include "ui/PreviewButton.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TfrxReport;
class TdmARPayment;
class TMemTable;
struct TARPaymentDiscount;
struct TAROpenOrder;
struct TAROpenInvoice;
struct TARInvoicePayment;

class TfrmARPayment : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    // paymentID: the receipt to open; -1 a new one (with a customer and an invoice: a fiscal
    // receipt of that invoice), -2 a new one paying the customer's invoice, -3 a new one taking
    // the down payment of the sales order (invoiceID), -4 the conversion of the down payment an
    // older version kept on the order.
    TfrmARPayment(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int paymentID, int invoiceID,
                  int customerID, int userID);
    ~TfrmARPayment() override;

    TdmARPayment& Module() { return *FModule; }

    QLabel* lblTitle = nullptr;
    QLineEdit* edtCustNo = nullptr;
    QComboBox* cbCustomer = nullptr;
    QLabel* lblCustCurr = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* imgPaid = nullptr;         // the receipt is marked reconciled
    QComboBox* cbTemplate = nullptr;
    QComboBox* cbBank = nullptr;
    QLabel* lblBankNo = nullptr;
    QLabel* lblBankCurr = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtChequeNo = nullptr;
    TDateEdit* edtChequeDate = nullptr;
    TDateEdit* edtPaymentDate = nullptr;
    QLineEdit* edtFormNo = nullptr;
    QLineEdit* edtChequeAmount = nullptr;
    QLabel* lblEquivAmountValue = nullptr;
    QLabel* lblExistingCreditsValue = nullptr;
    QLabel* lblDistributeValue = nullptr;
    QLineEdit* edtMemo = nullptr;
    // The receipt's department and project: never shown (the receipt module says so after every
    // open), kept for the department warning of a save.
    QLabel* lblDept = nullptr;
    QComboBox* lcDept = nullptr;
    QLabel* lblProject = nullptr;
    QComboBox* lcProject = nullptr;
    QCheckBox* cbFiscal = nullptr;
    QCheckBox* cbApplyCredit = nullptr;
    QCheckBox* cbReturnCredit = nullptr;
    QCheckBox* cbVoid = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCalculate = nullptr;
    QPushButton* btnAutoApply = nullptr;
    QPushButton* btnJournal = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;   // the customer's sales orders and their down payments
    QLabel* lblTotalOwingValue = nullptr;
    QLabel* lblTotalPaymentValue = nullptr;
    QLabel* lblOverPay = nullptr;
    QLabel* lblOverPayValue = nullptr;
    QLabel* lblTotalDiscValue = nullptr;
    QLabel* lblTotalSettlementValue = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnPrint = nullptr;
    TPreviewButton Preview;
    QAction* actPPh23 = nullptr;       // the withholding certificate of the current invoice row
    QMenu* popGrid = nullptr;
    QMenu* popOrders = nullptr;        // the order grid's menu
    QAction* actSelectDPAccount = nullptr;
    QAction* actSettlement = nullptr;

    enum Column {
        ColPay,
        ColInvoiceNo,
        ColDate,
        ColDiscDate,
        ColDue,
        ColAmount,
        ColOwing,
        ColPayment,
        ColDescription,
        ColDiscount,
        ColPPh23,
        ColCount
    };

    enum OrderColumn {
        OColPay,
        OColSONo,
        OColDate,
        OColDue,
        OColAmount,
        OColOwing,
        OColPayment,
        OColPaymentBase,
        OColDescription,
        OColDPAccount,
        OColCount
    };

    void Save();
    // The receipt (or, with the certificate chosen, the withholding certificate of the current
    // invoice row) shown in the preview or sent to the printer.
    void DoPreview(bool preview);
    // The discount lines and the withholding of the current invoice row.
    void EditDiscounts();
    void EditPPh23();
    // The order grid's dialogs for its current row: the down-payment account, and the earlier
    // down payments of the order that the row uses.
    void SelectDPAccount();
    void EditSettlement();
    // The journal of the receipt in the transaction journal report.
    void ShowJournal();
    // The invoice of a grid row.
    int InvoiceOfRow(int row) const;

    // Tests see the prepared report before it is shown or printed.
    static void SetPrintHook(std::function<void(TfrxReport&, bool preview)> hook);

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void WndProc(const TMessageEvent& message) override;
    bool GoToFirstLine() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLookups();
    void FillCustomers();
    void FillBanks();
    void FillTemplates();
    void FillDepartmentsAndProjects();
    // Another user changed a look-up the receipt offers: it is read again.
    void LookupChanged(const QString& table);
    void EnableActions(bool enabled);
    void ShowHeader() override;
    void ShowCaption();
    // The invoice rows: listed again only when what the list depends on changed (customer,
    // fiscal flag, receipt, a save); otherwise only the rows whose payment changed are shown again.
    void ShowRows();
    void ShowPaidRows();
    // Fills the invoice grid from FInvoiceRows in the order the clerk sorted them; the current
    // cell stays on the invoice it was on (keepInvoice), else on its row and column.
    void ListInvoiceRows(bool keepInvoice);
    // A click on a column's title: a pending cell edit goes in first, then the rows are sorted by
    // that column (again: the other way round).
    void TitleClicked(QTableWidget* grid, int column);
    void SortInvoiceRows();
    void SortOrderRows();
    // A down payment for an order without its account: the account asked first, then paid.
    void PayOrderAskingAccount(int soID, Currency amount);
    void AskPendingDPAccount();
    std::optional<std::pair<int, Currency>> FPendingDPAsk;
    void ShowRow(int row);
    // The amounts of an invoice's row in their currencies (the invoice's own amount only when given).
    void ShowRowAmounts(int row, std::optional<Currency> invoiceAmount, const TARInvoicePayment* paid);
    // The receipt was saved or opened again: the owing of its invoices may have moved.
    void Reopened();
    void ShowApplyButton(bool autoApply);
    void AskRate(const QString& currencyName);
    void NewBankAccount();
    void ShowTotals();
    void CellChanged(int row, int column);
    void OrderCellChanged(int row, int column);
    // read: the orders read again when the list changed; else only filled in again.
    void ShowOrders(bool read = true);
    void ShowOrder(int row);
    void ToggleOrder(int row);
    bool CommitOpenEditor() override;
    bool ApplyField(QWidget* field);
    // Hands the typed customer number over; false when it was refused.
    bool CustomerNoEntered();
    void CustomerChosen();
    void BankChosen();
    void FormNoEntered();
    void TogglePay(int row);
    void EnterPressed(QTableWidget* grid);
    // Enter from this column of a grid on (its place as shown) goes back to the first column.
    static constexpr int SeventhColumn = 6;
    void ApplyTemplateLayout();
    void OpenInitial(int paymentID, int invoiceID, int customerID);
    Currency ParseAmount(const QString& text) const;
    QVariant ReportFunction(const QString& upperName);

    std::unique_ptr<TdmARPayment> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    bool FClosing = false;          // the close was accepted: the window is going away
    QString FRefusedCustNo;         // the customer number last refused, until the clerk types again
    bool FCertificate = false;     // the Preview button prints the withholding certificate
    int FCertificateTemplate = -1;
    int FLeftInvPmtID = -1;        // the invoice row the clerk last left
    int FLayoutTemplate = -1;
    std::vector<TAROpenInvoice> FInvoiceRows; // the open invoices as listed, in the grid's order
    std::vector<int> FRowInvoices; // the invoice of each grid row
    std::vector<Currency> FRowOwing;
    std::vector<Currency> FRowOwingDC;
    std::vector<TAROpenOrder> FOrderRows;
    // What the invoice rows were listed for, and which rows show a payment.
    struct TListKey {
        int Customer = -1, Payment = -1;
        bool Fiscal = false, Conversion = false;
        unsigned Generation = 0;
        bool operator==(const TListKey&) const = default;
    };
    TListKey FListedKey;
    TListKey FOrdersKey;
    unsigned FListGeneration = 0;
    std::unordered_map<int, int> FRowOfInvoice;
    std::set<int> FShownPaid;
    // The customer's currency name and address, taken once per choice.
    int FShownCustomer = -1;
    QString FCustomerCurrency, FCustomerAddress;
    // The display formats of the receipt's amounts: the invoices' amounts in the customer's
    // currency, what the receipt pays, discounts and withholds of them in the home currency for a
    // fiscal receipt (else in the customer's), the cheque in the bank's currency.
    QString FCustomerFormat = QStringLiteral("#,##0.####");
    QString FPaidFormat = QStringLiteral("#,##0.####");
    QString FBankFormat = QStringLiteral("#,##0.####");
    // The cheque amount as the field shows it while the clerk is not in it.
    QString ChequeAmountText(Currency amount) const;
    // The display format of a currency, read once a window (a header change reads nothing).
    const QString& CurrencyFormat(int currencyID);
    std::unordered_map<int, QString> FCurrencyFormats;
    QString FAccountBuffer;            // the chart of accounts answers a new account here
    QString FBankDropped;              // the bank account shown when the bank list was dropped down
    int FBanksOfCustomer = -1;         // the customer the bank list was read for
    bool FAskingRate = false;
    // The column each grid is sorted by (its date when it opens) and whether downwards.
    int FInvoiceSortColumn = ColDate;
    bool FInvoiceSortDown = false;
    int FOrderSortColumn = OColDate;
    bool FOrderSortDown = false;
};

// Registers the customer receipt window and the receipt list that the pages open by name.
void RegisterReceiptForms();
