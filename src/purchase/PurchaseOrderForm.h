#pragma once
// The purchase-order window: the header (number, vendor, date, expected date, description,
// inclusive tax, closed), the lines in a grid (item, description, quantity, unit, unit price,
// discount, tax codes, amount, received, closed) and the totals under it, over the order module.
// Every typed cell goes to the module at once and the totals follow; the grid's columns take
// their captions, visibility and places from the order's printed-form template. Ctrl+S saves
// with the cell editor still open; closing asks before typed work is lost.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmPurchaseOrder;

class TfrmPurchaseOrder : public TAnchestorForm {
    Q_OBJECT
public:
    // poID -2: a new order for the reorder reminder's item.
    TfrmPurchaseOrder(QWidget* owner, TIBDatabase* database, int userID, int poID,
                      const QString& reorderItemNo = QString());
    ~TfrmPurchaseOrder() override;

    TdmPurchaseOrder& Module() { return *FModule; }

    QLineEdit* edtPONo = nullptr;
    QComboBox* cbVendor = nullptr;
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
    QLabel* lblTax = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnRequisition = nullptr;
    QToolButton* btnPreview = nullptr;     // Preview, or Printer from its menu
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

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
    // Saves what is on the screen and prints the order through its template.
    void PrintOrder(bool preview);
    // The invoices and receipts made from the current line ("Proceeded By", Ctrl+B).
    void ShowProceededBy();

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellChanged(int row, int column);
    void ShowLine(int row);
    void ShowHeader();
    void ShowTotals();
    void EnsureEmptyRow();
    // Hands what is typed in the cell editor or the field still holding the focus to the order;
    // false when it was refused (its message shown).
    bool CommitOpenEditor();
    bool ApplyDate();
    bool ApplyExpected();
    bool ApplyRate();
    bool ApplyDiscount();
    bool ApplyFreight();
    bool ApplyShowingHeader(const std::function<void()>& apply);
    void EnterPressed();
    void DeleteRow();
    void ApplyTemplateLayout();
    void VendorChosen();
    void FillDPAccounts();
    void ApplyShipTo();
    int FDPAccountsCurrency = -1;
    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;

    std::unique_ptr<TdmPurchaseOrder> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    bool FFilling = false;
    bool FApplying = false;        // a field is handing its text over (no second hand-over meanwhile)
    bool FCellRefused = false;
    int FShownLinesRead = -1;      // the module's lines as the grid shows them
    void ShowAgainIfReread();
    int FLayoutTemplate = -1;
};
