#pragma once
// The salesman card: the names, title, telephones, e-mail and notes of one salesman, whether he
// is suspended, and the commission rules that apply to him (their codes typed into a grid, each
// shown with its sentence). OK saves and closes; closing with a changed salesman asks.

#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TIBDatabase;
class TLanguageForm;
class TdmSalesman;

class TfrmSalesman : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmSalesman(QWidget* owner, TIBDatabase* database, int salesmanID, int userID);
    ~TfrmSalesman() override;

    TdmSalesman& Module() { return *FModule; }

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtJobTitle = nullptr;
    QLineEdit* edtBusiness1 = nullptr;
    QLineEdit* edtBusiness1Ext = nullptr;
    QLineEdit* edtBusiness2 = nullptr;
    QLineEdit* edtBusiness2Ext = nullptr;
    QLineEdit* edtHome = nullptr;
    QLineEdit* edtFax = nullptr;
    QLineEdit* edtCellular = nullptr;
    QLineEdit* edtPager = nullptr;
    QLineEdit* edtEmail = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QTableWidget* grdCommission = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Takes what is shown into the module and saves it; false when refused (message shown).
    bool Save();

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;

private:
    void ShowSalesman();
    void ShowCommissions();
    void TakeFields();
    void UpdateCaption();

    std::unique_ptr<TdmSalesman> FModule;
    bool FFilling = false;
    bool FSaved = false;
};
