#pragma once
// The list of sales returns: the returns of a date range (or all), of one customer and one
// currency, or of all of them. New and Edit (or Enter, or a double click) open the return
// window; Delete asks first and removes the return with everything it posted (the invoice that
// carried a return without invoice included), or refuses with the reason and changes nothing;
// Reset puts the filter back; Tax File writes the e-invoice rows of the taxable returns listed.

#include "ui/DocumentListForm.h"

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class TdmCreditMemos;

class TfrmCreditMemos : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmCreditMemos(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmCreditMemos() override;

    enum Column { ColCMNo, ColDate, ColName, ColInvoiceNo, ColAmount, ColDescription, ColCount };
    TdmCreditMemos& Module() { return *FModule; }
    QComboBox* cboCustomer = nullptr;
    QComboBox* cboCurrency = nullptr;
    QPushButton* btnReset = nullptr;
    QPushButton* btnTaxFile = nullptr;

    // Asks where the tax file goes (empty: nothing written); tests replace it.
    std::function<QString()> AskTaxFileName;
    // Shows the written file; tests replace it.
    std::function<void(const QString&)> ShowTaxFile;

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmCreditMemos> FModule;
};
