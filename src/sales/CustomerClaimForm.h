#pragma once
// The RMA window: a clerk takes in a unit a customer brought back. The customer (with the
// address block and telephone it brings), the claim's number and dates, the item with its
// serial number, the sales invoice it was sold on (typed or picked in the invoice search) and
// the problem. Every field goes to the claim module when it is left; a value the module refuses
// is shown with its message and the field shows the claim's own value again. The template
// decides which fields show and their captions. Ctrl+S saves with a field still being typed;
// closing with unsaved typing asks.

#include "ui/NvActivitiesForm.h"

#include <QtCore/QSet>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmCustomerClaim;

class TfrmCustomerClaim : public TfrmActivity {
    Q_OBJECT
protected:
    // The document number takes typing only with the company's right to edit document numbers.
    void RegisterNumberEdits() override;

private:
public:
    TfrmCustomerClaim(QWidget* owner, TIBDatabase* database, int userID, int rmaID);
    ~TfrmCustomerClaim() override;

    TdmCustomerClaim& Module() { return *FModule; }

    QLabel* lblTitle = nullptr;
    QComboBox* cboTemplate = nullptr;
    QComboBox* cboCustomer = nullptr;
    QLineEdit* edtRMANo = nullptr;
    TDateEdit* edtRMADate = nullptr;
    QPlainTextEdit* RMAShipto = nullptr;
    QLineEdit* edtphone = nullptr;
    TDateEdit* edtEstFixed = nullptr;
    QLineEdit* edtDesctiption = nullptr;
    QLineEdit* edtItemNo = nullptr;
    QToolButton* btnSeachItem = nullptr;
    QLineEdit* edtItemDescription = nullptr;
    QLineEdit* edtSN = nullptr;
    QLineEdit* edtInvoiceNo = nullptr;
    QToolButton* BtnSearchInvoiceNo = nullptr;
    QPlainTextEdit* edtProblemDesc = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    // Hands over what is shown and saves (committed); false when something was refused.
    bool Save();
    void SearchItem();
    void SearchInvoice();
    void ApplyTemplateLayout();
    // Saves, then prints through the claim's template.
    void Print(bool preview);
    // Tests see what the print would show instead of the preview.
    static void SetPrintHook(std::function<void(int templateID, int rmaID, bool preview)> hook);

protected:
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every field is handed to the claim first: a refused one keeps the window open.
    bool CommitOpenEditor() override { return TakeFields(); }
    // A claim being changed that names a customer, unit, item or invoice.
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return SaveAsEntryAction([this] { return Save(); }); }

private:
    void ShowClaim();
    void FillLookups();
    // Hands each field whose text differs from the claim's to the module; false on a refusal.
    bool TakeFields();
    bool TakeField(QWidget* field);
    bool Guarded(const std::function<void()>& action);

    TIBDatabase* FDatabase;
    std::unique_ptr<TdmCustomerClaim> FModule;
    QString FNewItemBuffer;
    QSet<QWidget*> FDirty;
    bool FTaking = false;
    bool FSaved = false;
};
