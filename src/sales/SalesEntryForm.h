#pragma once
// What the sales invoice, sales order and quotation windows share: the customer, number, date,
// description and tax boxes of the header; the line grid (item through the item search, its
// description, quantity, unit from the item's units, price, discount formula, tax codes,
// warehouse, department, project) laid out by the document's printed-form template; the totals
// under it (subtotal, discount, freight, the two taxes, total) that follow every line change;
// the footer line; Save, New, Close, Memorize and the Preview button, which saves the document
// and prints it through its template. Every typed cell goes to the document's module at once: a
// value it refuses is shown with its message and the cell shows the document's own value again,
// so nothing refused is ever saved. Ctrl+S saves with the cell editor still open; closing with
// unsaved work asks whether to save it.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;

class TfrmSalesEntry : public TAnchestorForm {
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
        ColTaken,
        ColCount
    };

    ~TfrmSalesEntry() override;

    QComboBox* cboCustomer = nullptr;
    QLineEdit* edtNumber = nullptr;
    TDateEdit* edtDate = nullptr;
    QLineEdit* edtDescription = nullptr;
    QCheckBox* cbTaxInc = nullptr;
    QCheckBox* cbCustTaxAble = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblSubTotalValue = nullptr;
    QLineEdit* edtDiskPersen = nullptr;    // the discount formula ("10" is 10 %)
    QLabel* lblDiscountValue = nullptr;
    QLineEdit* edtFreight = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* lblTax1Amount = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* lblTax2Amount = nullptr;
    QLabel* lblTotInvoice = nullptr;
    QLabel* LblFooter = nullptr;
    QToolButton* PriviewButton = nullptr;
    QPushButton* MemorizeButton = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Hands what is still being typed to the document and saves it; false when something was
    // refused (its message shown) or the save failed.
    bool Save();
    // Saves (when there is something to save) before an action that continues the stored
    // document; false when the document is not stored as shown.
    bool SaveForAction();
    // Saves, then prints through the document's template: on screen, or to the printer.
    void Print(bool preview);
    // Saves, then stores the document as a memorized transaction under a number asked for.
    void MemorizeDocument();
    // Shows the whole document anew.
    void ShowDocument();
    // The template's grid sequence of a column (below 0: none).
    static int TemplateSeq(int column);
    // Tests see what the print would show before it is shown.
    static void SetPrintHook(std::function<void(const QString& keyVariable, int key, bool preview)> hook);

protected:
    struct TGridLine {
        QString Cells[ColCount];
        bool FromOther = false;    // taken from another document: item and unit stay
    };
    struct TTotals {
        Currency Subtotal, Discount, Freight, Tax1, Tax2, Total;
        QString Tax1Name, Tax2Name, DiscountFormula;
        bool Inclusive = false, Taxable = false, TaxableEnabled = true;
    };

    TfrmSalesEntry(QWidget* owner, TIBDatabase* database, int userID, const QString& name);
    // Builds the window; the kind's module exists by then. Kinds add their own header fields to
    // HeaderGrid (from row 4) and their buttons to ActionButtons before it.
    void BuildWindow();

    // The document, as each kind's module holds it.
    virtual int LineCount() const = 0;
    virtual TGridLine GridLine(int i) const = 0;
    virtual void AppendLine(const QString& itemNo) = 0;
    virtual void SetCell(int row, int column, const QString& text) = 0;
    virtual void DeleteLine(int row) = 0;
    virtual bool ColumnUsed(int column) const;
    virtual QString ColumnTitle(int column) const;
    virtual int CustomerID() const = 0;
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
    virtual void SetFreightAmount(Currency amount) = 0;
    virtual bool IsModified() const = 0;
    virtual bool IsNewDocument() const = 0;
    virtual int DocumentID() const = 0;
    virtual void SaveDocument() = 0;
    virtual void CancelDocument() = 0;
    virtual void OpenDocument(int id) = 0;
    virtual int TemplateID() const = 0;
    // The layout's variable naming the document ("ARINVOICEID", "SOID", "QuoteID").
    virtual QString KeyVariable() const = 0;
    virtual QString FooterText(bool reload);
    virtual QString DocumentCaption() const = 0;
    virtual QString NewDocumentCaption() const = 0;
    virtual TIBTransaction* WorkTransaction() const = 0;
    virtual int Memorize(const QString& number, const QString& description) = 0;
    // Printing to the printer may need a right; the kind marks the document printed.
    virtual void CheckPrintRight() const {}
    virtual void Printed() {}
    // The kind's own header fields and buttons follow the document.
    virtual void ShowHeaderExtra() {}
    // The kind's own header fields hand what was typed in them to the document (before a save or
    // when the window closes); false when a value was refused (its message shown).
    virtual bool CommitHeaderExtra() { return true; }
    // Runs a header field's hand-over unless one is already running or the window is filling
    // its fields (a message box taking the focus ends the editing of the field again); a refused
    // value shows the whole document anew, as the module holds it.
    bool ApplyField(const std::function<bool()>& apply);
    // A cell of the kind's own grid was refused: the save it was handed over for does not go on.
    void CellRefused();
    // A typed date refused: one that is no date, or none where one is needed.
    static void CheckTypedDate(const TDateEdit* edit, bool mayBeEmpty);

    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;
    // The choices of a unit or warehouse cell.
    QStringList CellChoices(int row, int column) const;
    // The ID of a warehouse by name (0 for none); refused when nothing has that name.
    int WarehouseID(const QString& name) const;
    QString WarehouseName(int id) const;
    // The company's tax-code letters.
    const QString& TaxLetters() const { return FTaxLetters; }
    void ShowTotals();
    void RunAction(const std::function<void()>& action);

    QGridLayout* HeaderGrid = nullptr;
    QHBoxLayout* ActionButtons = nullptr;
    // Before the freight amount: the kind's own freight fields.
    QHBoxLayout* FreightExtra = nullptr;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;

private:
    friend class TSalesGridDelegate;
    void CellChanged(int row, int column);
    void ShowLine(int row);
    void EnsureEmptyRow();
    bool CommitOpenEditor();
    void ApplyNumber();
    bool ApplyHeaderField(QWidget* field);
    void EnterPressed();
    void DeleteRow();
    void SearchItem();
    void CustomerChosen();
    void ApplyTemplateLayout();
    void ShowCaption();
    QString TaxCaption(const QString& code) const;

    mutable QHash<QString, QString> FTaxCaptions;
    bool FFilling = false;
    bool FApplying = false;
    bool FCellRefused = false;
    int FLayoutTemplate = -1;
    QString FTaxLetters;
};
