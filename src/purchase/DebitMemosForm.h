#pragma once
// The list of purchase returns: the returns of a date range (or all) with their vendor, the
// invoice they return against and their amount. New and Edit (Enter, a double click) open the
// return window; Delete asks first and removes the return whole through the list module, or
// refuses with the reason and changes nothing. What other users save shows at once: the list
// follows the company's events of returns, invoices and vendors.

#include "purchase/PurchaseListExport.h"
#include "purchase/PurchaseListPrint.h"
#include "purchase/PurchaseOrdersForm.h"

#include <memory>

class QComboBox;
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

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmDebitMemos> FModule;
    TListPartyFilters FParties;
};
