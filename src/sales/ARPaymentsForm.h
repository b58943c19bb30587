#pragma once
// The list of customer receipts: the receipts of a payment-date range (or all), unreconciled
// only or all of them, each with its customer, cheque and amount. New and Edit (or Enter, or a
// double click) open the receipt window; Delete asks first and removes the receipt with
// everything it paid, or refuses with the reason and changes nothing; Reconciled marks the
// receipt reconciled or not; Print previews the listed receipts.

#include "ui/DocumentListForm.h"

#include <memory>

class TdmARPayments;

class TfrmARPayments : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmARPayments(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmARPayments() override;

    enum Column {
        ColFormNo,
        ColPaymentDate,
        ColChequeNo,
        ColCustomerNo,
        ColName,
        ColDescription,
        ColAmount,
        ColReconciled,
        ColCount
    };
    TdmARPayments& Module() { return *FModule; }
    QCheckBox* chkShowAll = nullptr;
    QPushButton* btnReconciled = nullptr;
    QPushButton* btnPrint = nullptr;

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmARPayments> FModule;
};
