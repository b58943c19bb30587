#pragma once
// What the sales invoice, sales order and quotation windows share: the tool bar with Previous and
// Next, the printed-form template and the Preview button; the customer, number, date, the
// address the document is billed to and the one the goods go to (five lines, or a customer's
// address picked beside it) and the salesman; the line grid (item through the item search, its
// description, quantity, unit from the item's units, price with the customer's price history,
// discount formula, tax codes, warehouse, department and project through their searches, the
// ten custom fields with the values in use, and the documents a line came from) and its pop-up
// menu; the totals under it (subtotal, discount formula and amount, freight, the two taxes,
// total) that follow every line change; the footer line and the stamp; Save, New, Close and
// Memorize. The printed-form template lays the window out: the captions and visibility of the
// header and footer fields, and the grid columns with their places. Every typed cell or field
// goes to the document's module at once: a value it refuses is shown with its message and the
// window shows the document's own value again, so nothing refused is ever saved. Ctrl+S saves
// with the cell editor still open; closing with unsaved work asks whether to save it.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>
#include <functional>
#include <utility>

class QAction;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;

// A look-up box whose empty entry offers, while its list is dropped down, to create a record in
// its own page ("<New Customer> "); picking it runs OnEmptyPicked. With the list closed the
// empty entry shows blank and choosing it clears the field.
class TSalesLookupCombo : public QComboBox {
    Q_OBJECT
public:
    TSalesLookupCombo(QWidget* parent, const QString& name);
    QString NewItemText;
    // The ID of the empty entry: 0, or -1 for a list whose records start at 0 (warehouse 0 is
    // the one a company is made with).
    int EmptyID = 0;
    std::function<void()> OnEmptyPicked;
    void showPopup() override;
    void hidePopup() override;
    // Fills the box: an empty entry, then each text with its ID.
    void Fill(const QList<QPair<QString, int>>& rows);
    // Shows the entry of the ID (the empty one for EmptyID or an ID it does not hold).
    void ShowID(int id);
    int CurrentID() const { return currentData().toInt(); }

private:
    bool FPopupShown = false;
};

class TfrmSalesEntry : public TfrmActivity {
    Q_OBJECT
public:
    enum Column {
        ColItem,
        ColDescription,
        ColQuantity,
        ColUnit,
        ColPrice,
        ColDiscount,
        ColTax,
        ColAmount,
        ColWarehouse,
        ColDept,
        ColProject,
        ColTaken,           // what later documents took, or an invoice's used quantity
        ColReserved1,       // the ten custom fields follow
        ColClosed = ColReserved1 + 10,
        ColSN,
        ColQuoteNo,
        ColSONo,
        ColDONo,
        ColInvoiceNo,
        ColWarrantyDate,    // kept with the line, not shown
        ColQtyControl,      // the control quantity of an invoice line
        ColCount
    };

    // Reply messages the window answers: a card page that created a customer, salesman,
    // warehouse, term or shipment (the record's ID in LParam), and the item card or the item
    // search that created an item (its number in the item reply buffer).
    static constexpr unsigned WM_NEW_RECORD = 2051;
    static constexpr unsigned WM_NEW_ITEM = 1030;

    ~TfrmSalesEntry() override;

    // ---- the tool bar and the top (Previous, Next, the journal the stored document posted and
    // Preview are the base's buttons)
    QComboBox* cboTemplate = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblStamp = nullptr;        // "PAID", "CLOSED", "PROCEEDED" over the header
    // ---- the header
    QLineEdit* edtCustNo = nullptr;    // the customer typed by number
    TSalesLookupCombo* cboCustomer = nullptr;
    QLabel* lblCurrency = nullptr;     // the customer's currency
    QLineEdit* edtNumber = nullptr;
    TDateEdit* edtDate = nullptr;
    QCheckBox* cbTaxInc = nullptr;
    QCheckBox* cbCustTaxAble = nullptr;
    QPlainTextEdit* memoBillToAddress = nullptr;
    QPlainTextEdit* memoShiptoAddress = nullptr;
    QComboBox* cbLookupCustomerShipto = nullptr;
    TSalesLookupCombo* cboSalesman = nullptr;
    // ---- the lines (on the base's PageControl1)
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuNewItem = nullptr;
    QAction* mnuPriceHistory = nullptr;
    // ---- under the lines
    QLineEdit* edtDescription = nullptr;
    QLabel* lblSubTotalValue = nullptr;
    QLineEdit* edtDiskPersen = nullptr;    // the discount formula ("10" is 10 %)
    QLineEdit* edtDiskon = nullptr;        // the discount amount; typed, it replaces the formula
    QLineEdit* edtFreight = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* lblTax1Amount = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* lblTax2Amount = nullptr;
    QLabel* lblTotInvoice = nullptr;
    QLabel* LblFooter = nullptr;
    QPushButton* MemorizeButton = nullptr;
    QMenu* popMemorize = nullptr;
    QAction* mnuCopyDetail = nullptr;      // "Get from Memorize"
    QAction* mnuSaveDetail = nullptr;      // "Memorize Transaction"
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    // Hands what is still being typed to the document and saves it; false when something was
    // refused (its message shown) or the save failed.
    bool Save();
    // Saves (when there is something to save) before an action that continues the stored
    // document; false when the document is not stored as shown.
    bool SaveForAction();
    // Saves, then prints through the document's template: on screen, or to the printer.
    void Print(bool preview);
    // The memorized transactions of the kind to copy into the document (a customer needed).
    void GetFromMemorize();
    // Saves, then stores the document as a memorized transaction under a number and description.
    void MemorizeDocument();
    // Saves the document and shows the one after (next) or before it; see OpenNeighbour.
    void Browse(bool next);
    // The cell action of a line: the item search, the department, project, warehouse or custom
    // value search, the price history, or the document a line came from.
    void CellAction(int row, int column);
    // The customer's prices of the line's item ("Sales Price History"); the chosen one goes in.
    void ShowPriceHistory(int row);
    // "New Item": the item card creates an item, which a new line takes (message 1030).
    void NewItem();
    // Shows the whole document anew.
    void ShowDocument();
    // The template's grid sequence of a column (below 0: none).
    static int TemplateSeq(int column);
    // The exchange rate of a foreign currency, asked when a customer of it is chosen; tests
    // answer it.
    static void SetRatePrompt(std::function<bool(const QString& currency, Currency& rate)> prompt);
    // Tests see what the print would show before it is shown.
    static void SetPrintHook(std::function<void(const QString& keyVariable, int key, bool preview)> hook);

protected:
    // The search list of a line's cell (department, project, warehouse), opened once the event
    // that asks for it is done, with the text given.
    void SearchCellLater(int row, int column, const QString& seed);
    // The company's preferences changed: they are read again and the window laid out by them
    // (the template's layout and the columns the preferences show, the totals with their taxes).
    void LayOutForCompany();
    struct TGridLine {
        QString Cells[ColCount];
        bool FromOther = false;    // taken from another document: item and unit stay
        bool UnitOpen = false;     // ... but for the unit of a line only delivered before
        bool HasItem = false;
        bool Closed = false;
        bool StockItem = false;    // an inventory item: its serial-number cell shows the barcode mark
        // The line's unit price and amount, shown in the document's currency.
        Currency Price, Amount;
    };
    struct TTotals {
        Currency Subtotal, Discount, Freight, Tax1, Tax2, Total;
        QString Tax1Name, Tax2Name, DiscountFormula;
        // The captions of the two tax lines where the kind names them itself (else by the codes).
        QString Tax1Caption, Tax2Caption;
        bool Inclusive = false, Taxable = false, TaxableEnabled = true, TaxableShown = true;
    };
    // A control the printed-form template captions and shows or hides: (section, sequence), the
    // caption (a label or check box), and the controls shown or hidden with it (none: the
    // caption alone is given).
    struct TTemplateControl {
        int Section = 0;
        int Seq = 0;
        QWidget* Caption = nullptr;
        QList<QWidget*> Controls;
        bool CaptionOnly = false;
    };

    TfrmSalesEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name);
    // Builds the window; the kind's module exists by then. Kinds add their own header fields with
    // AddHeaderField, their fields under the lines to UnderGrid and their buttons to
    // ActionButtons (the tool bar) or BottomButtons before it.
    void BuildWindow();
    // A labelled field of the header; the label takes the text of the language file.
    QLabel* AddHeaderField(const char* labelName, const char* caption, QWidget* field);
    QLabel* NewLabel(const char* name, const char* text);

    // The document, as each kind's module holds it.
    virtual int LineCount() const = 0;
    virtual TGridLine GridLine(int i) const = 0;
    virtual void AppendLine(const QString& itemNo) = 0;
    // A value typed into the new row before its item: a document that refuses such a line raises.
    virtual void ValueWithoutItem() {}
    virtual void SetCell(int row, int column, const QString& text) = 0;
    virtual void DeleteLine(int row) = 0;
    // A change to the line changes other lines too (a grouping line's members follow it).
    virtual bool LineCarriesOthers(int /*row*/) const { return false; }
    virtual bool ColumnUsed(int column) const;
    // Whether a column the template does not govern shows (the company's preferences).
    virtual bool ColumnShown(int column) const;
    virtual QString ColumnTitle(int column) const;
    // The columns that close the grid after the template's columns, in order.
    virtual QList<int> TrailingColumns() const;
    virtual int ColumnTemplateSeq(int column) const { return TemplateSeq(column); }
    virtual int CustomerID() const = 0;
    // The currency the document is kept in (0 while it has none): its lines' prices and amounts
    // show in it.
    virtual int DocumentCurrencyID() const { return 0; }
    // The display format of the document's amounts in its currency, as its lines show them.
    const QString& LineFormat() const { return FLineFormat; }
    virtual void SetCustomer(int customerID) = 0;
    virtual TDateTime DocumentDate() const = 0;
    virtual void SetDocumentDate(TDateTime date) = 0;
    virtual QString DocumentDescription() const = 0;
    virtual void SetDocumentDescription(const QString& text) = 0;
    virtual QString& EnteredNumber() = 0;
    virtual QString StoredNumber() const = 0;
    virtual TTotals Totals() const = 0;
    virtual void SetInclusive(bool inclusive) = 0;
    virtual void SetTaxable(bool taxable) = 0;
    virtual void SetDiscountFormula(const QString& formula) = 0;
    virtual void SetDiscountAmount(Currency amount) = 0;
    virtual void SetFreightAmount(Currency amount) = 0;
    virtual bool IsModified() const = 0;
    virtual bool IsNewDocument() const = 0;
    virtual int DocumentID() const = 0;
    virtual void SaveDocument() = 0;
    virtual void CancelDocument() = 0;
    virtual void OpenDocument(int id) = 0;
    virtual int TemplateID() const = 0;
    virtual void SetTemplateID(int templateID) = 0;
    virtual int TemplateType() const = 0;
    // The layout's variable naming the document ("ARINVOICEID", "SOID", "QuoteID").
    virtual QString KeyVariable() const = 0;
    virtual QString FooterText(bool reload);
    virtual QString DocumentCaption() const = 0;
    virtual QString NewDocumentCaption() const = 0;
    virtual TIBTransaction* WorkTransaction() const = 0;
    // The addresses: billed to (read only), and the five lines the goods go to with the width
    // each keeps.
    virtual QStringList BillToLines() const = 0;
    virtual QString ShipToLine(int i) const = 0;
    virtual void SetShipToLine(int i, const QString& text) = 0;
    virtual int ShipToWidth(int i) const = 0;
    // A customer's address as the ship-to lines take it from the pick list beside them.
    virtual QStringList CustomerAddress(int customerID) const;
    virtual int SalesmanID() const = 0;
    virtual void SetSalesman(int salesmanID) = 0;
    // The memorized and recurring transaction type of the kind (54, 55, 60, 65).
    virtual int MemorizedType() const = 0;
    virtual int TransactionID() const = 0;
    // Copies the memorized transactions of those numbers into the document.
    virtual void CopyMemorized(const QStringList& numbers) = 0;
    // Stores the saved document as a memorized transaction; its ID.
    virtual int Memorize(const QString& number, const QString& description) = 0;
    // Printing to the printer may need a right; the kind marks the document printed.
    virtual void CheckPrintRight() const {}
    virtual void Printed() {}
    // The kind's own print: composed copies, the printed flag. The base prints the document on
    // its template.
    virtual void PrintDocument(bool preview);
    // The kind's own header fields and buttons follow the document.
    virtual void ShowHeaderExtra() {}
    // What the kind shows beside the totals, after they are shown.
    virtual void ShowTotalsExtra() {}
    // The caption of a tax line of the totals: the tax's description followed by " :", empty
    // where the tax has no description (the line then shows its name and rate).
    QString TaxLineCaption(int taxID) const;
    // The cell a line made for an item the item card created takes the clerk to.
    virtual int NewItemColumn() const { return ColQuantity; }
    // The cells whose search Ctrl+Enter opens (the others open theirs by the button or a double
    // click): an order's item, department and project.
    virtual QList<int> CtrlEnterColumns() const { return {ColItem, ColDept, ColProject}; }
    // The kind's own header fields hand what was typed in them to the document (before a save or
    // when the window closes); false when a value was refused (its message shown).
    virtual bool CommitHeaderExtra() { return true; }
    // The kind's own fields in tab order after the date.
    virtual QList<QWidget*> HeaderTabOrder() const { return {}; }
    virtual QList<QWidget*> UnderGridTabOrder() const { return {}; }
    // The controls the printed-form template governs.
    virtual QList<TTemplateControl> TemplateControls() const;
    // The stamp over the header ("" for none).
    virtual QString StampText() const { return QString(); }
    // The source code of the journal the kind posts ("ARINV"); "" for none.
    virtual QString JournalSource() const { return QString(); }
    // Opens the transaction journal of the stored document.
    void ShowJournal();
    // The user may browse to other documents of the kind.
    virtual bool MayBrowse() const { return true; }
    // Saves (or, when there is nothing to keep, gives up) the document and opens the neighbour;
    // the kind decides what its Next and Previous do.
    virtual void OpenNeighbour(bool next) = 0;
    // Selling prices may be changed (the price history is offered).
    virtual bool MayChangePrices() const { return false; }
    // Whom the price history names as the buyer in its caption (the customer's name).
    virtual QString PriceHistoryBuyer() const;
    // Takes a price of the history into a line: its price per the line's unit and discount.
    virtual void TakeHistoryPrice(int row, Currency price, const QString& unit, const QString& discount);
    // The project type the line's project search offers (-1 any).
    virtual int LineProjectType() const { return -1; }
    // The page and ID of the document a source cell of a line names (empty page: none).
    virtual QPair<QString, int> SourceDocument(int row, int column) const;
    // The kind's own cell actions (the serial numbers); true when it dealt with the cell.
    virtual bool KindCellAction(int row, int column);
    // A line's Closed flag was clicked.
    virtual void ToggleLineClosed(int row);
    // The kind's own entries before the pop-up menu shows.
    virtual void UpdatePopupMenu(int row);
    // "New Item" is offered on every line (else only on a line without an item, or with unsaved
    // changes).
    virtual bool NewItemAlwaysOffered() const { return false; }
    // The item search may give the line another item (nothing of it taken on yet).
    virtual bool MayChangeLineItem(int /*row*/) const { return false; }
    // Page Up and Page Down move one line in the grid (else Page Down goes to a new line).
    virtual bool PageKeysMoveOneLine() const { return false; }
    // Where Shift+Tab from the first cell goes (none: the control before the grid).
    virtual QWidget* BacktabTarget() const { return nullptr; }
    // Tabbing into a grid without lines opens the first cell's editor at once.
    virtual bool EditsEmptyGridOnEntry() const { return false; }
    // The caption of the ship-to address ("Ship to", "Quote To").
    // The label of the ship-to lines: its name and caption.
    virtual std::pair<const char*, const char*> ShipToLabel() const { return {"lblShipTo", "Ship to"}; }
    // The label of the customer box: its name and caption.
    virtual std::pair<const char*, const char*> CustomerLabel() const { return {"lblCustomer", "Customer"}; }
    // The caption a label of the shared window shows in the kind's window (the shared one given).
    virtual const char* LabelCaption(const char* /*name*/, const char* text) const { return text; }
    // Runs a header field's hand-over unless one is already running or the window is filling
    // its fields (a message box taking the focus ends the editing of the field again); a refused
    // value shows the whole document anew, as the module holds it.
    bool ApplyField(const std::function<bool()>& apply);
    // A cell of the kind's own grid was refused: the save it was handed over for does not go on.
    void CellRefused();
    // A typed date refused: one that is no date, or none where one is needed.
    static void CheckTypedDate(const TDateEdit* edit, bool mayBeEmpty);
    // Shows the document as the module holds it, the fields being typed in too (after a refusal).
    void ShowDocumentAsHeld();
    // A field the clerk is typing in keeps its text when the document is shown.
    bool KeepTyped(const QWidget* field) const;
    // A control shown or hidden unless the template hides it.
    void SetShown(QWidget* control, bool shown);
    // The exchange-rate prompt of a currency with the rate it starts with; false when no rate
    // above 0 was given.
    bool AskExchangeRate(const QString& currency, Currency& rate);
    // The name of a currency other than the company's ("" for the company's or none).
    QString ForeignCurrencyName(int currencyID) const;
    // Once a customer is chosen: the rate of a foreign currency the document holds is asked for.
    void AskRateLater();
    // The currency whose rate the document holds (0: none), its rate, and a new rate.
    virtual int RateCurrency() const { return 0; }
    virtual Currency DocumentRate() const { return Currency(1); }
    virtual void SetDocumentRate(Currency) {}
    // A look-up box filled by the statement (ID, text), whose empty entry creates a record in the
    // page; the record created is set through set.
    void SetupLookup(TSalesLookupCombo* combo, const QString& sql, const QString& newItemText, const QString& page,
                     std::function<void(int id)> set);
    // The FOB box showing the text: the usual two in the window's language, or the text itself.
    void ShowFOB(QComboBox* fob, const QString& text);
    // A button that runs the item last chosen in its menu, with an arrow beside it opening the
    // menu: choosing an item checks it, makes it the button's caption and runs it. Both go into
    // the layout.
    void AddChoiceButton(QPushButton* button, QMenu* menu, QHBoxLayout* into, const char* arrowName,
                         std::function<void(QAction* chosen)> run);
    // Rate boxes take no sign and select their text when entered.
    void AddRateEdit(QLineEdit* rate);
    // A user right of the signed-in user (an administrator has every right).
    bool UserRight(const char* column) const;
    // The page registry opens a page; reply gives the caller's message and buffer.
    void OpenPage(const QString& page, const QString& idText = QString(), unsigned replyMessage = 0,
                  QString* replyBuffer = nullptr);
    // The header field a card page's reply (2051) fills.
    std::function<void(int id)> FPendingField;
    // Creates a master record in its page for a header field: the reply fills it.
    void CreateRecordFor(const QString& page, std::function<void(int id)> fill);
    // Fills a look-up box from a statement (ID, text).
    void FillLookup(TSalesLookupCombo* combo, const QString& sql) const;
    // Another user changed the records of a box SetupLookup made: it is filled again (the
    // customers' with the ship-to address's list of customers).
    void RefillLookup(TSalesLookupCombo* combo);
    // The printed-form templates of the kind, read again.
    void RefillTemplates();
    // The header's look-up boxes, the kind's own header fields and the totals show the
    // document's values again; the lines and what is being typed stay as they are.
    void ShowHeaderLookups();
    // The footer line composed again (reload: what it sums read again).
    void RefreshFooter(bool reload);
    // An account box whose empty entry offers "<New GL Account>": it opens the chart of accounts
    // for a new account of the type, whose page answers with the reply message and the number in
    // the account reply buffer; the number is then handed to set (which fills the box again).
    // currency, when given, tells the currency the new account is to be kept in.
    void SetupAccountBox(TSalesLookupCombo* box, int accountType, unsigned replyMessage,
                         std::function<void(const QString& account)> set, std::function<int()> currency = {});
    // Fills an account box from a statement (number, name) run with the parameters, keeping the
    // account shown.
    void FillAccountBox(QComboBox* box, const QString& sql, const QVariantList& params, const QString& current) const;
    // Shows the account in its box (added when the list lacks it).
    static void ShowAccount(QComboBox* box, const QString& account);

    bool HasUnsavedWork() override { return IsModified(); }
    bool SaveEntry() override { return Save(); }
    void DropChanges() override { CancelDocument(); }
    bool GoToFirstLine() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

    Currency ParseAmount(const QString& text) const;
    // What the columns of a sold line hand their cells to, the line's department and project
    // (each document takes them its own way) and its item aside.
    template <class TDocument> TCellFields SoldLineCellFields(TDocument& m) const
    {
        return TCellFields([this](const QString& t) { return ParseAmount(t); })
            .Text(ColDescription, [&m](int l, const QString& t) { m.SetLineDescription(l, t); })
            .Amount(ColQuantity, [&m](int l, Currency v) { m.SetLineQuantity(l, v); })
            .Trimmed(ColUnit, [&m](int l, const QString& t) { m.SetLineUnit(l, t.toUpper()); })
            .Amount(ColPrice, [&m](int l, Currency v) { m.SetLinePrice(l, v); })
            .Text(ColDiscount, [&m](int l, const QString& t) { m.SetLineDiscount(l, t); })
            .Trimmed(ColTax, [&m](int l, const QString& t) { m.SetLineTaxCodes(l, t.toUpper()); })
            .Fields(ColReserved1, ColReserved1 + 9, 0, [&m](int l, int i, const QString& t) { m.SetLineReserved(l, i, t); });
    }
    // The choices of a unit or warehouse cell.
    QStringList CellChoices(int row, int column) const;
    // The ID of a warehouse by name (-1 for none: warehouse 0 is a warehouse); refused when nothing
    // has that name.
    int WarehouseID(const QString& name) const;
    QString WarehouseName(int id) const;
    // The company's tax-code letters.
    const QString& TaxLetters() const { return FTaxLetters; }
    void ShowTotals();
    void RunAction(const std::function<void()>& action);
    // Prices per unit converted between two units of an item.
    Currency ConvertPrice(const QString& itemNo, Currency price, const QString& fromUnit, const QString& toUnit) const;

    QGridLayout* HeaderGrid = nullptr;
    // Beside the tax check boxes: the kind's own (the Closed box).
    QHBoxLayout* HeaderChecks = nullptr;
    QHBoxLayout* ActionButtons = nullptr;
    QHBoxLayout* BottomButtons = nullptr;
    // Under the lines, left of the totals: the kind's own fields.
    QGridLayout* UnderGrid = nullptr;
    // Before the freight amount: the kind's own freight fields.
    QHBoxLayout* FreightExtra = nullptr;
    // Under the totals: the kind's own amounts.
    QGridLayout* TotalsGrid = nullptr;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    int FHomeCurrency = 0;
    // The item number an item card or search that created an item hands back.
    QString FItemReply;
    // The number the chart of accounts hands back for an account box, the message it answers
    // with, and the box's field that waits for it.
    QString FAccountReply;
    unsigned FAccountReplyMessage = 0;
    std::function<void(const QString& account)> FPendingAccount;
    // Whether the template shows the two tax lines.
    bool FTaxLine1 = true;
    bool FTaxLine2 = true;

private:
    friend class TSalesGridDelegate;
    void CellChanged(int row, int column);
    void ShowLine(int row);
    void EnsureEmptyRow();
    bool CommitOpenEditor() override;
    void ApplyNumber();
    bool ApplyHeaderField(QWidget* field);
    bool ApplyShipTo();
    void EnterPressed();
    void DeleteRow();
    // The item search for a new line, or (onLine) for the current line's item.
    void SearchItem(bool onLine = false);
    void CustomerChosen();
    // The number of a customer, and the customer in use of a number (refused when none has it).
    QString CustomerNumber(int customerID) const;
    int CustomerOfNumber(const QString& number) const;
    void ApplyTemplateLayout();
    void ApplyTemplateControls(int templateID);
    void ArrangeColumns();
    void ShowColumns();
    void ShowCaption();
    void ShowAddresses();
    void ArrangeTabOrder();
    void FillTemplates();
    void FillShipToCustomers();
    // The customer, salesman and template boxes show the document's values.
    void ShowHeaderBoxes();
    void PickShipTo();
    void ShowPopupMenu(const QPoint& at);
    bool IsPickerColumn(int column) const;
    QString TaxCaption(const QString& code) const;

    QHash<TSalesLookupCombo*, QString> FLookupSQL;
    mutable QHash<QString, QString> FTaxCaptions;
    mutable QHash<int, QString> FTaxLineCaptions;
    mutable QPair<int, QString> FNumberOfCustomer{0, QString()};
    // Each governed control's own caption, and the controls the template hides.
    QHash<QWidget*, QString> FDesignCaptions;
    QSet<QWidget*> FTemplateHidden;
    QHash<QWidget*, bool> FWantedShown;
    bool FShowingAll = false;
    int FLayoutTemplate = -1;
    int FHeaderRow = 0;
    QList<QLineEdit*> FRateEdits;
    // The text typed into a cell that opens its search with it.
    QString FSearchSeed;
    QString FTaxLetters;
    // The display format of the lines' price and amount: the document's currency with its symbol.
    QString FLineFormat = QStringLiteral("#,##0.####");
};
