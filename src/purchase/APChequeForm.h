#pragma once
// The vendor payment window: the payment's header (vendor, bank account, form number, dates,
// cheque number, rate, memo, void and fiscal payment) over a grid of the vendor's open invoices,
// where the clerk ticks an invoice to pay it in full, types what it pays and the discount it
// takes with the discount's account, and a footer of the owing, discount and amount. Every typed
// cell goes to the payment module at once; an allocation above what the invoice owes is refused
// with its message and the cell shows the payment's own. The printed-form template of the
// payment names the header's captions and the grid's columns. Ctrl+S saves with a cell editor
// still open; closing asks before typed work is lost; Preview saves and prints through the
// template.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmAPCheque;
struct TAPOpenInvoice;

class TfrmAPCheque : public TAnchestorForm {
    Q_OBJECT
public:
    // chequeID: a stored payment, -1 a new one (with vendorID and invoiceID: a fiscal payment of
    // the invoice), -2 a new payment of the invoice's owing.
    TfrmAPCheque(QWidget* owner, TIBDatabase* database, int chequeID, int vendorID, int invoiceID, int userID);
    ~TfrmAPCheque() override;

    TdmAPCheque& Module() { return *FModule; }

    QLabel* lblCaption = nullptr;
    QLineEdit* editVendorNo = nullptr;
    QComboBox* cboVendor = nullptr;
    QLineEdit* edtSequenceNo = nullptr;
    TDateEdit* editPaymentDate = nullptr;
    QComboBox* cboBank = nullptr;
    QLabel* txtBankCurr = nullptr;
    QLineEdit* editRate = nullptr;
    QLineEdit* editChequeNo = nullptr;
    TDateEdit* editChequeDate = nullptr;
    QLabel* txtAmountInBank = nullptr;
    QLabel* lblBankBalance = nullptr;
    QCheckBox* chkFiscalPayment = nullptr;
    QCheckBox* chkVoid = nullptr;
    QLineEdit* editDescription = nullptr;
    QComboBox* cboTemplate = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblFooter = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    enum Column {
        ColPay,
        ColInvoiceNo,
        ColInvoiceDate,
        ColInvoiceAmount,
        ColOwing,
        ColPayment,
        ColDiscount,
        ColDiscAccount,
        ColPPh23,
        ColCount
    };

    void Save();
    void Preview(bool toPreview = true);

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillLookups();
    void ShowHeader();
    void ShowInvoices();
    void ShowFooter();
    void CellChanged(int row, int column);
    bool CommitOpenEditor();
    bool RefuseUnreadableDate(TDateEdit* box);
    // A discount typed without its account (or an account without its amount) is handed to the
    // payment, which refuses it with its reason; false then.
    bool ApplyHalfTypedDiscounts();
    bool ApplyField(QWidget* field);
    bool ApplyShowingHeader(const std::function<void()>& apply);
    void VendorNoEntered();
    void EnterPressed();
    void ApplyTemplateLayout();
    QString Text(const char* key, const char* english) const;
    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;
    bool HasRight(const char* column) const;
    QVariant ReportFunction(const QString& name);

    std::unique_ptr<TdmAPCheque> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    std::vector<TAPOpenInvoice> FShown;
    Currency FOwingTotal;
    bool FFilling = false;
    bool FApplying = false;
    bool FCellRefused = false;
    int FLayoutTemplate = -1;
    // Discounts typed without their account (or accounts without their amount), by invoice: the
    // grid keeps showing them until the other cell comes, and a save refuses them.
    struct HalfDiscount {
        QString Amount;
        QString Account;
    };
    std::map<int, HalfDiscount> FHalfDiscounts;
    // The payment and vendor the half-typed discounts belong to.
    std::pair<int, int> FHalfDiscountsOf{0, 0};
};

