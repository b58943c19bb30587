#pragma once
// The card of one contact person of a customer or vendor. It works inside the calling card's
// transaction: OK posts the contact there and tells the caller (the reply message), but only
// the calling card commits or rolls back, together with its own data.

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class TDataSource;
class TDBEdit;
class TDBMemo;
class TIBDataSet;
class TIBDatabase;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TNvFormProperty;

class TfrmVContact : public TAnchestorForm {
    Q_OBJECT
public:
    // contactID -1: a new contact of the person.
    TfrmVContact(QWidget* owner, int replyMessage, TIBTransaction* transaction, HWND replyHandle, int contactID,
                 int personID, TIBDatabase* database);
    ~TfrmVContact() override;

    TIBDataSet* Contact() const { return FContact.get(); }
    // The calling card's transaction the contact is posted into.
    TIBTransaction* Transaction() const { return FTransaction; }
    // The contact's name as shown: first and last name, or whichever is filled.
    QString FullName() const;

    QTabWidget* PageControl1 = nullptr;
    TDBEdit* edtFirstName = nullptr;
    TDBEdit* edtLastName = nullptr;
    TDBEdit* edtJobTitle = nullptr;
    TDBEdit* edtBusiness1 = nullptr;
    TDBEdit* edtBusiness1Ext = nullptr;
    TDBEdit* edtBusiness2 = nullptr;
    TDBEdit* edtBusiness2Ext = nullptr;
    TDBEdit* edtHome = nullptr;
    TDBEdit* edtFax = nullptr;
    TDBEdit* edtCellular = nullptr;
    TDBEdit* edtPager = nullptr;
    TDBEdit* edtEmail = nullptr;
    QPushButton* btnEmail = nullptr;
    TDBMemo* memoNotes = nullptr;
    QAction* actWordWrap = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void btnOKClick();
    void btnCancelClick();

private:
    TDBEdit* AddEdit(QWidget* page, const char* name, const QString& caption, const char* field, int x, int y,
                     int w, int labelWidth = 80);
    void UpdateCaption();
    // Posts the contact and tells the caller.
    void PostContact();
    bool Editing() const;

    int FReplyMessage;
    TIBTransaction* FTransaction;
    HWND FReplyHandle;
    int FContactID;
    int FPersonID;
    TIBDatabase* FDatabase;
    QString FOwnerName;
    bool FClosingByButton = false;
    std::unique_ptr<TIBDataSet> FContact;
    std::unique_ptr<TIBQuery> FOwner;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TIBSQL> FSQL;
};
