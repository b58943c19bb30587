#pragma once
// The list of purchase returns: the returns of a date range (or all) with their vendor, the
// invoice they return against and their amount. New and Edit (Enter, a double click) open the
// return window; Delete asks first and removes the return whole through the list module, or
// refuses with the reason and changes nothing. What other users save (returns, invoices, vendors)
// marks the list stale until it is read again.

#include "purchase/PurchaseListExport.h"
#include "purchase/PurchaseListPrint.h"
#include "purchase/PurchaseOrdersForm.h"

#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class TdmDebitMemos;

class TfrmDebitMemos : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmDebitMemos(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmDebitMemos() override;

    enum Column { ColNumber, ColDate, ColVendor, ColInvoiceNo, ColAmount, ColDescription, ColCount };
    TdmDebitMemos& Module() { return *FModule; }
    // Writes the e-invoice import file of the listed returns.
    TListExportButton ExportEFaktur;
    // The returns of one vendor, of the vendors of one currency (the first entry: all).
    QComboBox* cboVendor = nullptr;
    QComboBox* cboCurrency = nullptr;
    // Back to every vendor and currency and to this month's dates.
    QPushButton* btnReset = nullptr;
    // Finds a return by its number as the clerk types ("<PR No.>"), in a list sorted by it.
    QLineEdit* edtFindCode = nullptr;
    // The grid's menu: New, Edit, Delete, Refresh and "Sort by" with one item per column.
    QMenu* PopupMenu1 = nullptr;
    QMenu* SortBy1 = nullptr;

    // Sorts by the column (a second click on the sorted column turns the order round).
    void SortByColumn(int column);
    int SortColumn() const { return FSortColumn; }
    bool SortDescending() const { return FDescending; }
    void btnResetClick();
    // "[Filtered]" in the caption while a vendor, a currency or the dates filter the list.
    bool IsFiltered() const;

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;
    // "Do you wish to delete Purchase Return 'PR-01' ?"
    QString DeleteQuestion(int row) const override;

private:
    void BuildPopupMenu();
    void FindAsTyped();
    // A date typed into the range: refused when the range would end before it starts.
    void DateEdited(bool start);
    void UpdateCaption();
    std::unique_ptr<TdmDebitMemos> FModule;
    TListPartyFilters FParties;
    int FSortColumn = ColDate;
    bool FDescending = true;
    QString FLastFind;
};
