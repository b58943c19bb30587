#pragma once
// The captions of the fifteen custom fields of customers (person type 0) or vendors (1): one
// row of PERSONCUSTOMFIELD per person type, edited in a modal dialog. The dialog posts the row
// in the caller's transaction (the card commits it with its own save) or, without one, in its
// own transaction, which OK then commits.

#include "core/DocumentSession.h"
#include "ui/AnchestorForm.h"
#include "data/DataSource.h"

#include <memory>

class QPushButton;
class TDBEdit;
class TIBDataSet;
class TIBTransaction;
class TLanguageForm;
class TNvFormProperty;

class TdmCustomerCustomField : public TDocumentSession {
public:
    explicit TdmCustomerCustomField(QObject* owner = nullptr);
    ~TdmCustomerCustomField() override;

    int PersonType() const { return FPersonType; }
    void SetPersonType(int v) { FPersonType = v; }
    // The caller's transaction the row is posted in (none: the module's own).
    TIBTransaction* Transaction() const { return CallersTransaction() ? FTransaction : nullptr; }
    void SetTransaction(TIBTransaction* t) { FTransaction = t ? t : FOwnTransaction.get(); }
    TIBTransaction* txCustomCustomer() const { return FOwnTransaction.get(); }
    TIBDataSet* tblPersonCustomField() const { return FDataSet.get(); }

    // Binds the dataset to the company database and to the caller's transaction, else to the
    // module's own (started when idle).
    void BindData(TIBDatabase* database = nullptr);
    void Reopen();
    // Posts the row when it is being edited or inserted; commits only the module's own
    // transaction.
    void PostCaptions();

private:
    bool CallersTransaction() const { return FTransaction != FOwnTransaction.get(); }
    int FPersonType = 0;
    std::unique_ptr<TIBDataSet> FDataSet;
};

class TfrmCustomerCustomField : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmCustomerCustomField(QWidget* owner = nullptr);
    ~TfrmCustomerCustomField() override;

    // The person type of the dialog and its module.
    void SetPersonType(int v);
    TdmCustomerCustomField* Module() const { return FModule.get(); }

    // The boxes in the order of the columns: PERSONCFIELD1..10, PERSONCFCURR1..3, PERSONCFDATE1..2.
    TDBEdit* Boxes[15] = {};
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    void FormCreate(QObject* sender) override;
    void FormActivate(QObject* sender) override;

protected:
    void showEvent(QShowEvent* event) override;

public:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void btnOKClick();

private:
    std::unique_ptr<TdmCustomerCustomField> FModule;
    std::unique_ptr<TDataSource> FSource;
    bool FLanguageReleased = false;
};
