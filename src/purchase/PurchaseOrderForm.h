#pragma once
// The purchase-order window: the header (number, vendor, date, expected date, description,
// inclusive tax, closed), the lines in a grid (item, description, quantity, unit, unit price,
// discount, tax codes, amount, received, closed) and the totals under it, over the order module.
// Every typed cell goes to the module at once and the totals follow; the grid's columns take
// their captions, visibility and places from the order's printed-form template. Ctrl+S saves
// with the cell editor still open; closing asks before typed work is lost.
//
// Commands: lines from requisitions, from memorized orders and from contractor projects (their
// jobs or budget items); memorizing the order; a down-payment invoice of the order; a receipt
// of goods or a purchase invoice made from it. The grid's cells search their item, department,
// project or custom-field value (a double click, Ctrl+Enter; Ctrl+I a new line with the item
// search), Ctrl+E opens the item card for a new item and Ctrl+B shows what proceeded from the
// line.

#include "ui/BusyCommands.h"
#include <QtCore/QHash>
#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"
#include "purchase/PurchaseLineSearch.h"
#include "ui/ChoiceButton.h"

#include <functional>
#include <memory>

struct TParamData;

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmPurchaseOrder;

class TfrmPurchaseOrder : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
    // A memorized transaction (its MemorizeDetail row) the page hands over: its lines are taken
    // once the window is shown (message 2248).
    Q_PROPERTY(int MemorizedID MEMBER MemorizedID)
public:
    // poID -2: a new order for the reorder reminder's item.
    TfrmPurchaseOrder(QWidget* owner, TIBDatabase* database, int userID, int poID,
                      const QString& reorderItemNo = QString());
    ~TfrmPurchaseOrder() override;

    TdmPurchaseOrder& Module() { return *FModule; }
    int MemorizedID = 0;

    QLineEdit* edtPONo = nullptr;
    QLineEdit* edtVendNo = nullptr;        // the vendor typed by its number
    QComboBox* cbVendor = nullptr;
    QLabel* VendorCurr = nullptr;          // the vendor's currency
    QLineEdit* listVendor = nullptr;       // the vendor's address, read only
    QCheckBox* dbVendTaxable = nullptr;
    QComboBox* cboTemplate = nullptr;      // the printed-form template
    QLabel* lbPurchase = nullptr;          // the title
    QLabel* lblStamp = nullptr;            // "Full Received" or "Closed"
    TDateEdit* edtDate = nullptr;
    TDateEdit* edtExpected = nullptr;
    QLineEdit* edtDescription = nullptr;
    QCheckBox* cbInclusiveTax = nullptr;
    QCheckBox* cbClosed = nullptr;
    QLineEdit* edtRate = nullptr;
    QPlainTextEdit* listShipTo = nullptr;  // up to five lines
    QComboBox* cboTerm = nullptr;
    QComboBox* cbFOB = nullptr;            // typed, or one of its two usual texts
    QComboBox* cbShipVia = nullptr;
    QComboBox* cboDPAccount = nullptr;     // where the order's down payments are kept
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* edtDiscount = nullptr;      // the cash discount formula ("10" is 10 %)
    QLineEdit* edtFreight = nullptr;
    QComboBox* cbFreightAccnt = nullptr;
    QLabel* lblSubTotal = nullptr;
    QLineEdit* dbeDiscount = nullptr;      // the cash discount as an amount
    QLabel* lblTax = nullptr;              // the first tax, captioned by its description
    QLabel* lblTax2 = nullptr;             // the second tax, shown when the order has one
    QLabel* lblTotal = nullptr;
    QLabel* lblTaxInc = nullptr;           // "(Tax Included)"
    QLabel* lblFooter = nullptr;           // the order's down payment, what was used and left
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnRequisition = nullptr;
    QPushButton* btnDownPayment = nullptr;
    TChoiceButton MakeInvoiceButton;       // "Receive Item" or "Purchase Inv."
    TChoiceButton MemorizeButton;          // "Get from Memorize" or "Memorize Transaction"
    TChoiceButton FromProjectButton;       // "From Project(Job)" or "From Project(Budget)"
    QMenu* PopupMenu2 = nullptr;           // the grid's line commands
    QAction* PurchasePriceHistory1 = nullptr;
    QToolButton* btnPreview = nullptr;     // Preview, or Printer from its menu
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    // Grid columns; TemplateSeq gives each its sequence in the template's grid section.
    enum Column {
        ColItem,
        ColDescription,
        ColQuantity,
        ColUnit,
        ColPrice,
        ColDiscount,
        ColTax,
        ColAmount,
        ColReceived,
        ColClosed,
        ColDept,
        ColProject,
        ColReserved,                   // the ten custom fields of the line, shown by the template
        ColCount = ColReserved + 10
    };
    // The template's grid sequence of a column.
    static int TemplateSeq(int column);

    void Save();
    bool FocusRefusedField();
    // Saves what is on the screen and prints the order through its template.
    void PrintOrder(bool preview);
    // The invoices and receipts made from the current line ("Proceeded By", Ctrl+B).
    void ShowProceededBy();
    // The line item's last prices bought from the order's vendor; the one picked becomes the
    // line's price and discount ("Purchase Price History", Ctrl+H, a double click on the price).
    void ShowPriceHistory();
    // A down-payment invoice of the saved order (on the purchase invoice page).
    void DownPayment();
    enum MakeInvoiceChoice { MakeReceiveItem, MakePurchaseInvoice };
    // A receipt of goods or a purchase invoice of what the saved order has outstanding.
    void MakeInvoice(int choice);
    // Lines of memorized orders the clerk ticks.
    void GetFromMemorize();
    // Keeps the saved order as a memorized transaction (the memorize dialog).
    void MemorizeTransaction();
    // Lines of the project jobs or budget items the clerk ticks.
    void FromProject(int choice);
    // The search of the cell (item, department, project, custom field), on what was typed.
    void SearchCell(int row, int column);
    // A new line at the end with the item search ("New", Ctrl+I).
    void NewLineWithSearch();
    // The item card for a new item ("New Item", Ctrl+E).
    void NewItem();

    // Opens a page of the program (a purchase invoice, a receipt of goods, the item card).
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

protected:
    void UpdateEditColors() override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // 1030: the item card opened from the window saved a new item (its number in the buffer).
    void WndProc(const TMessageEvent& message) override;

private:
    void CellChanged(int row, int column);
    // What each column of the lines hands its cell to (the closing tick aside).
    TCellFields LineCellFields();
    void ShowLine(int row);
    void ShowHeader() override;
    void KeepListed(QComboBox* box, const QVariant& value, const QString& captionSQL);
    void ShowTotals();
    void EnsureEmptyRow();
    // Hands what is typed in the cell editor or the field still holding the focus to the order;
    // false when it was refused (its message shown).
    bool CommitOpenEditor() override;
    bool ApplyDate();
    bool ApplyExpected();
    bool ApplyRate();
    bool ApplyDiscount();
    bool ApplyFreight();
    void EnterPressed();
    void DeleteRow();
    // Closes an open line or reopens a closed one.
    void ToggleLineClosed(int row);
    // A click on the closing tick: toggles it on a line not fully received and moves on.
    void ClosedCellClicked(int row);
    void ApplyTemplateLayout();
    void VendorChosen();
    void FillDPAccounts();
    void ApplyShipTo();
    void BuildCommands();
    // The header's lists (vendors, terms, shipments, accounts), each ending in its entry for a
    // new record.
    void FillLookups();
    void FillTemplates();
    void ShowVendor();
    void ShowTaxes();
    void ApplyVendorNumber();
    bool ApplyCashDiscount();
    // The card of a new vendor, term, shipment, down-payment or freight account, whose saved
    // record comes back to the header field (messages 2049 and 2051).
    enum PendingField { PendingNone, PendingVendor, PendingTerm, PendingShipVia, PendingDPAccount, PendingFreight };
    void NewMasterRecord(PendingField field);
    // An entry of a list chosen: the entry for a new record opens its card; true when it did.
    bool ChoseNewEntry(QComboBox* box, PendingField field);
    void Navigate(bool next);
    PendingField FPendingID = PendingNone;
    PendingField FPendingCode = PendingNone;
    QString FAccountBuffer;        // the number of an account created from the window
    // The header and footer fields as the order's template captions and shows them; a field it
    // does not list keeps the window's own caption and is shown.
    void ApplyHeaderTemplate(int templateID);
    QHash<QWidget*, QString> FDesignCaptions;
    bool FTaxHidden[2] = {false, false};   // a tax row the template hides
    // The action buttons as the clerk's rights allow, all off while a long command runs.
    void ShowCommandStates();
    // A long command (save, navigation, make invoice, memorize, down payment, print) keeps the
    // action buttons off and shows the hourglass until it ends, also when it fails.
    TBusyCommands FBusy{[this] { ShowCommandStates(); }};
    // "#2 | 5 Items" on the lines' tab: the current line and the count ("Items" alone without).
    void UpdateLineCaption();
    void ShowFixedColumns();
    // The requisitions the clerk ticks (after the question when askUser).
    void ChooseRequisitions(QStringList& list, bool askUser);
    bool HasRight(const char* column) const;
    // Saves and reads the order again; false when it is still unsaved afterwards (the save failed
    // or was refused).
    bool SaveForCommand();
    int FDPAccountsCurrency = -1;
    Currency ParseAmount(const QString& text) const;

    std::unique_ptr<TdmPurchaseOrder> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    int FShownLinesRead = -1;      // the module's lines as the grid shows them
    // The display format of the lines' price and amount: the order's currency with its symbol.
    QString FLineFormat = QStringLiteral("#,##0.####");
    void ShowAgainIfReread();
    int FLayoutTemplate = -1;
    TPurchaseGridCommands FGridCommands;
};
