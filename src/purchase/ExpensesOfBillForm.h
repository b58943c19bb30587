#pragma once
// The expenses-of-bill dialog: makes the open purchase invoice the bill of the expenses another
// vendor's invoice charged on to this vendor. The clerk names that invoice (typed, or picked
// from the posted invoices that charged this vendor and no other bill of it claims yet), the date
// the difference between the two sets of expenses is journalled on and the account it goes to.
// It changes the invoice in the window's module; the invoice's save stores it.

#include "ui/AnchestorForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TIBDatabase;
class TLanguageForm;
class TdmAPInvoice;

class TfrmExpensesOfBill : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmExpensesOfBill(QWidget* owner, TIBDatabase* database, TdmAPInvoice& module);
    ~TfrmExpensesOfBill() override;

    QLineEdit* edtInvoiceNo = nullptr;
    QPushButton* BtnSearchInvoiceNo = nullptr;
    QComboBox* lookupJournalDateType = nullptr;
    QComboBox* cboAPAccount = nullptr;
    QLabel* lblWarnCurr = nullptr;
    QPushButton* btnOk = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Picks the linked invoice in the invoice search: the posted invoices of other vendors that
    // charged expenses on to this invoice's vendor and no other bill of the vendor claims yet.
    void SearchInvoice();
    // OK: from the number box the focus moves on (the number is taken first); else the number,
    // account and date kind go to the invoice and the dialog closes. False when refused.
    bool Accept();

protected:
    // Del in the account box clears the difference account.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown centred on the main window (over the entry window when there is none).
    void FormShow(QObject* sender) override;

private:
    bool ApplyNumber();
    void ShowWarning();
    TIBDatabase* FDatabase;
    TdmAPInvoice& FModule;
};
