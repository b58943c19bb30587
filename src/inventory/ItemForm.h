#pragma once
// The item card: one item with its number, description, type, units and ratios, selling price,
// suspension, the opening balance the card stands for (quantity, unit cost, warehouse and date),
// its main accounts and its picture. Each control writes its value into the item module when it
// is left; "&OK" (or Ctrl+S, also with an edit still open) saves and closes, "&Cancel" (or Esc)
// closes, asking first when something typed is not saved. A refused save leaves the card open
// with what was typed and nothing of the save in the database.

#include "ui/AnchestorForm.h"

#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QAction;
class QKeyEvent;
class QMenu;
class QTableWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class TIBDatabase;
class TdmItem;
struct TParamData;

// Tests: called with each dialog of the card (prices, custom fields) instead of showing it modally.
void SetItemCardDialogHook(std::function<TModalResult(TAnchestorForm&)> hook);

class TfrmItem : public TAnchestorForm {
    Q_OBJECT
public:
    // An empty number opens a new item, of the kind the type hint names (0 inventory part,
    // 1 non-inventory part, 2 service; below 0 an inventory part) and, for category 3, with the
    // finished-goods part type (other material otherwise).
    TfrmItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID, int itemTypeHint = -1,
             int category = 0);
    ~TfrmItem() override;

    // The pages: &General, Sales/Purchases, G&L Accounts, Custom Fields, Commissions, Inventory
    // Control, Miscellaneous.
    QTabWidget* pgcItem = nullptr;
    QWidget* tabGeneral = nullptr;
    QWidget* tabSales = nullptr;
    QWidget* tabMiscellaneous = nullptr;
    QLineEdit* edtItemNo = nullptr;
    QLineEdit* edtDescription = nullptr;
    // The kind of a new item: inventory part (tag 0), non-inventory part (1), service (2).
    QRadioButton* rbInventory = nullptr;
    QRadioButton* rbNonInventory = nullptr;
    QRadioButton* rbService = nullptr;
    QLineEdit* edtUnit1 = nullptr;
    QLineEdit* edtUnit2 = nullptr;
    QLineEdit* edtRatio2 = nullptr;
    QLineEdit* edtUnit3 = nullptr;
    QLineEdit* edtRatio3 = nullptr;
    QLineEdit* edtPrice = nullptr;
    // The default discount of the item's sales lines (a discount text: "10+5", "2.5").
    QLineEdit* editDiscPC = nullptr;
    // The manufacturing information of an inventory part: its part type and default standard cost.
    QComboBox* cboInvGroup = nullptr;
    QLineEdit* edtDefStdCost = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QLineEdit* edtQuantity = nullptr;
    QLineEdit* edtCost = nullptr;
    QComboBox* cbWarehouse = nullptr;
    QLineEdit* edtAsOf = nullptr;
    QComboBox* cbInventoryAccount = nullptr;
    QComboBox* cbSalesAccount = nullptr;
    QComboBox* cbCogsAccount = nullptr;
    // A sub-item and its parent (typed, or chosen in the item search of the button).
    QCheckBox* cbxSubItem = nullptr;
    QLineEdit* editParentItem = nullptr;
    QPushButton* btnSearchSub = nullptr;
    // Where the item is kept and booked by default; Delete clears a choice.
    QComboBox* cboDefWarehouse = nullptr;
    QComboBox* cboItemCategory = nullptr;
    QComboBox* cboDefDept = nullptr;
    QComboBox* cboDefProj = nullptr;
    // The opening balance's control quantity and its unit, and its value.
    QLineEdit* edtQtyControlOB = nullptr;
    QLineEdit* edtUnitControl = nullptr;
    QLabel* txtTotalValue = nullptr;
    // What is on hand of a stored item.
    QGroupBox* grpOnHand = nullptr;
    // "Manufacture Information": the part type and standard cost, shown where production is.
    QGroupBox* pnlInvGroup = nullptr;
    QLabel* txtQuantity = nullptr;
    QLabel* txtCost = nullptr;
    QLabel* lblOHTotalValue = nullptr;
    QLabel* txtQtyControl = nullptr;
    QLabel* txtOnOrder = nullptr;
    QLabel* txtOnSales = nullptr;
    QLabel* txtStockOpnameDate = nullptr;
    // Sales/Purchases: the taxes of sales and purchases, the preferred vendor, the reorder level.
    QLineEdit* editTaxCodes = nullptr;
    QGroupBox* pnlPurchInfo = nullptr;
    QComboBox* cboPreferVendor = nullptr;
    QLineEdit* editMinimumQty = nullptr;
    QLineEdit* editPTaxCodes = nullptr;
    // The nine accounts by tag: inventory, sales, sales return, purchase return, COGS, sales
    // discount, goods in transit, finished material (hidden), unbilled.
    QComboBox* cbAccounts[9] = {};
    QLabel* lblAccounts[9] = {};
    QPushButton* btnSaveDefault = nullptr;
    QPushButton* btnPrices = nullptr;
    // The item's second and third units in their dialog; the opening balance split into lines.
    QPushButton* btnAddUnit = nullptr;
    QPushButton* btnSplit = nullptr;
    QPushButton* btnCustomField = nullptr;
    QLineEdit* editReserved[10] = {};
    QLabel* lblReserved[10] = {};
    // Comm&issions: the item's commission rules, a row each ("Code", "Description") and an
    // empty row below them for the next one. A double-click on a code or the button of its cell
    // opens the commission code search; Enter on a row with a code goes to the next row, on the
    // empty row to the next control; the pop-up menu (or its keys) makes a new rule, adds a row,
    // deletes the current one or reads the item's rules again.
    QTableWidget* NvDBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NewCommission1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* Refresh1 = nullptr;
    QCheckBox* cbManageSerialNumber = nullptr;
    QGroupBox* dbrbSNType = nullptr;
    QRadioButton* rbUniqueNumber = nullptr;
    QRadioButton* rbBatchNumber = nullptr;
    QCheckBox* cbForceSN = nullptr;
    QCheckBox* cbCanReleaseUnstokNumber = nullptr;
    QCheckBox* cbManageExpired = nullptr;
    QPlainTextEdit* memoNotes = nullptr;
    QLineEdit* edtDimLength = nullptr;
    QLineEdit* edtDimWidth = nullptr;
    QLineEdit* edtDimHeight = nullptr;
    QLineEdit* edtWeight = nullptr;
    QLineEdit* edtDeliveryLT = nullptr;
    QLabel* imgPicture = nullptr;
    QPushButton* btnGetPicture = nullptr;
    QPushButton* btnClearPicture = nullptr;
    // The company's names of the dimensions, renamed in the hidden group "Customi&ze" shows.
    QPushButton* btnCustomize = nullptr;
    QGroupBox* grpCustomize = nullptr;
    QLineEdit* edtDimNamePrefix = nullptr;
    QLineEdit* edtDimNameLength = nullptr;
    QLineEdit* edtDimNameWidth = nullptr;
    QLineEdit* edtDimNameHeight = nullptr;
    QPushButton* btnSetName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmItem* Module() const { return FModule.get(); }
    // How the picture file is chosen; a file dialog by default. An empty name chooses nothing.
    std::function<QString()> ChoosePictureFile;

    // A new item card opened from a search: the number proposed, and the caller's buffer and
    // window that hear of the saved item (message, the number in the buffer) or of the card
    // closed without saving (2288).
    void ReplyNewItem(QString* buffer, HWND callerHandle, int message, const QString& itemNo);
    // The inventory part type (0-4) a new item is given.
    void SetNewItemType(int partType);

    // The confirmation, then the item's accounts stored as the company's defaults for its kind.
    void btnSaveDefaultClick();
    // "<New GL Account>" picked in the account box of the tag: without the right to create
    // accounts refused, else the chart of accounts opened for a new account that the field
    // takes when it is saved (message 1025 with the number in the card's buffer).
    void NewAccountFor(int tag);
    static constexpr unsigned WM_NEWITEMACCOUNT = 1025;
    static constexpr unsigned WM_NEWCOMMISSIONRANGE = 1034;
    // How a page is opened (the page registry by default; tests record the call).
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;
    // The five selling-price levels; the captions of the custom fields.
    void btnPricesClick();
    void btnCustomFieldClick();
    void btnAddUnitClick();
    void btnSplitClick();
    // The commission code search over the rules of items, started at the current row's code;
    // the rule taken goes on that row (a new one on the empty row).
    void ShowSearchCom();
    // "&New": the empty row, and the search for its rule; "&Delete": the current row, if any;
    // "New Commission": the commission-range card, whose saved rule the current row takes.
    void NewCommissionRow();
    void DeleteCommission();
    void NewCommissionRange();

    // The item search over the items that may be the parent: of the item's kind, not suspended,
    // outside the item's own part of the tree.
    void btnSearchSubClick();
    void btnCustomizeClick();
    void btnSetNameClick();

    bool SaveData();
    void btnOKClick();
    // Saves the new item and begins the next new one.
    void btnNextClick();
    void btnCancelClick();

    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void WndProc(const TMessageEvent& message) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The new ledger account's number as the chart of accounts leaves it, and the field's tag.
    QString FAccountBuffer;
    int FAccountTag = -1;
    void BuildControls();
    // Shows and hides the rows of the pages by the item's kind and place in the tree and the
    // company's switches; the opening-balance entry is enabled or not.
    void ApplyKindLayout(int kind);
    void EnableOpeningBalance(bool enabled);
    void ShowOnHand();
    void ShowDimensionNames();
    void ShowSubItem();
    void FillLookup(QComboBox* combo, const QString& sql, const QVariantList& values = {});
    void FillLookups();
    void FillAccountLists(bool showRecord);
    void ShowRecord();
    void ShowCaption();
    void ApplyAccountRows(int kind);
    QString FInventoryAccountCaption;
    void ShowPicture();
    void BuildCommissionPage(QWidget* page);
    void ShowCommissions();
    // The rule of the code typed or chosen on a row (refused: an unknown code, a rule the item
    // has on another row); false when refused.
    bool SetCommissionCode(int row, const QString& code);
    // Enter in the commission grid; the grid left.
    void CommissionGridEnter();
    void CommissionGridLeft();
    // The cell editor's text handed to the row before a save; false when the row refused it.
    bool HandOverCommissionEditor();
    bool FCommissionRefused = false;
    // The account list read again into one box, keeping its account (when it is dropped down).
    void FillAccountList(QComboBox* box);
    void ApplySerialNumberRule();
    void ShowCustomFieldCaptions(const QStringList& captions);
    QList<QLineEdit*> TypedEdits() const;
    void ApplyControl(QWidget* control);
    void ApplyAll();
    void EnsureEditing();
    bool Editing() const;

    std::unique_ptr<TdmItem> FModule;
    TIBDatabase* FDatabase = nullptr;
    bool FLoading = false;
    // The part-type and standard-cost rows are shown (the card is built with them); the rows
    // below them close up when they are hidden.
    bool FManufacturingRowsShown = true;
    // From the top of the production panel to the row below it.
    int FManufacturingRowsHeight = 56;
    void ShowManufacturingRows(bool shown);
    bool FSavedByOK = false;
    bool FNotesModified = false;
    bool FSerialNumberUsed = false;
    QString* FReplyBuffer = nullptr;
    HWND FReplyHandle = 0;
    int FReplyMessage = 0;
    bool FReplied = false;
};
