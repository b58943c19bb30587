#pragma once
// The purchase return window: the header (vendor by number or name with its address, the return's
// number and date, the purchase invoice or receipt of goods returned against, or none, the
// template, the warehouse when the company keeps one per document, the tax switches, tax date
// and number, and for a return without invoice its rates and payable account), the returned
// lines in a grid, and the footer (subtotal, the two taxes, total, memo), over the purchase
// return data module. A line is taken from the invoice by its item number or by choosing the
// invoice's line in the description column; quantity, unit, price and the rest are typed in the
// grid. The printed-form template names the header's captions and places the grid's columns.
// Ctrl+S saves with the cell editor still open; closing with unsaved changes asks; Preview saves
// and prints the return, or its VAT return note, through their templates.

#include "rtl/Currency.h"

#include <QtCore/QPointer>
#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmDebitMemo;

class TfrmDebitMemo : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    TfrmDebitMemo(QWidget* owner, TIBDatabase* database, int returnID, int userID);
    ~TfrmDebitMemo() override;

    TdmDebitMemo& Module() { return *FModule; }

    // header
    QLabel* lblTitle = nullptr;
    QLineEdit* edtVendNo = nullptr;
    QComboBox* cboVendorName = nullptr;
    QLabel* txtAddress1 = nullptr;
    QLabel* txtAddress2 = nullptr;
    QLabel* txtAddress3 = nullptr;
    QLineEdit* editInvoiceNo = nullptr;
    TDateEdit* editDate = nullptr;
    QComboBox* cboInvoiceNo = nullptr;
    QComboBox* cboTemplate = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QCheckBox* cbxIsTaxable = nullptr;
    QCheckBox* cbxInclusiveTax = nullptr;
    TDateEdit* edtFiscalDate = nullptr;
    QLineEdit* editTaxNo = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtFiscalRate = nullptr;
    QComboBox* cboAPAccount = nullptr;
    // lines
    QTableWidget* DBGrid1 = nullptr;
    QMenu* popItem = nullptr;
    // footer
    QLineEdit* memoDescription = nullptr;
    QLabel* txtReturnAmount = nullptr;
    QLabel* lblTax1 = nullptr;
    QLabel* txtTax1 = nullptr;
    QLabel* lblTax2 = nullptr;
    QLabel* txtTax2 = nullptr;
    QLabel* txtTotal = nullptr;
    QLabel* lblTaxIncluded = nullptr;
    // commands
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnJurnal = nullptr;
    QMenu* popPrint = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QMenu* NotaRetur1 = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    enum Column {
        ColItem,
        ColDescription,
        ColUnit,
        ColQty,
        ColPrice,
        ColTax,
        ColAmount,
        ColDept,
        ColProject,
        ColJob,
        ColWarehouse,
        ColQtyControl,
        ColSN,
        ColReserved1,
        ColCount = ColReserved1 + 10
    };

    // Saves what is shown; false when the module refused it (its message was shown).
    bool Save();
    // Saves and prints: the return (toPreview: previewed, else straight to the printer), or the
    // VAT return note with the template given (-1: its default one).
    void Preview(bool toPreview = true);
    void PrintNotaRetur(int templateID = -1);
    // The next or the previous return (the shown one saved first).
    void Navigate(bool next);
    // The journal of the return in the transaction journal report.
    void ShowJournal();
    // The serial numbers that go back with the current line.
    void EnterSerialNumbers(int row);
    // The vendor's last purchase prices of the current line's item.
    void ShowPriceHistory(int row);
    // The searches of a cell: the item, the department, the project.
    void SearchCell(int row, int column, const QString& typed);
    // The job of a line that returns a project's sub-contract item without a received-goods
    // line behind it, chosen in the job search over that project's jobs.
    void SearchJob(int row);
    // The lines of the returned invoice in the description column's list ("n;description").
    QStringList InvoiceLinePickList() const { return FPickList; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    // The stored return the window shows, for the list of recently opened records (-1: none).
    void InitRelationID() override;
    void FormShow(QObject* sender) override;
    // The scheme's label colour on the five captions of the return's numbers and dates; the entry
    // colour on the vendor, invoice, number and date edits.
    void ApplyColorScheme() override;
    void UpdateEditColors() override;

private:
    int LineWarehouseOfName(int line, const QString& text) const;
    QString RateText(Currency rate, bool editing) const;
    void ShowRates();
    // A code typed into a line's item, department, project or warehouse cell that nothing has.
    bool IsUnknownCode(int column, const QString& code) const;
    void BuildControls();
    void FillLookups();
    void FillInvoices();
    void FillAPAccounts();
    void FillPickList();
    void ShowHeader() override;
    void ShowLines();
    void ShowLine(int row);
    void ShowTotals();
    void CellChanged(int row, int column, const QString& text);
    // What each column of the lines hands its cell to (the description's pick of a source line
    // aside).
    TCellFields LineCellFields();
    void FlushCellChanges();
    bool CommitOpenEditor() override;
    bool ApplyField(QWidget* field);
    bool Guarded(const std::function<void()>& action);
    void ApplyTemplateLayout();
    void EnterPressed();
    void NewLine();
    void DeleteRow();
    void InvoiceChosen(int index);
    void BuildNotaReturMenu();
    void PrintReturn(bool notaRetur, bool toPreview, int templateID);
    bool HasRight(const char* column) const;
    QString Text(const char* key, const char* english) const;
    Currency ParseAmount(const QString& text) const;
    // The display format of the lines' price and amount: the return's currency with its symbol.
    QString FLineFormat = QStringLiteral("#,##0.####");

    std::unique_ptr<TdmDebitMemo> FModule;
    TIBDatabase* FDatabase = nullptr;
    // The field a refusal of the return put the clerk on.
    QPointer<QWidget> FRefusalFocus;
    int FUserID = 0;
    QStringList FPickList;
    // What the clerk typed into cells, handed to the return once the grid is done committing.
    struct TCellChange {
        int Row, Column;
        QString Text;
    };
    std::vector<TCellChange> FCellChanges;
    int FLayoutTemplate = -1;
};

// Registers the purchase return window and the list of purchase returns that the pages open by
// their form class names.
void RegisterPurchaseReturnForms();
