#pragma once
// The company information window: name and address, default currency, accounting periods and
// the warning and error limits around the default period, the tax identity and the branch IDs.
// The window owns one company module, shows its messages with the offending control in front,
// packs the tax boxes into MEMO through the module, and asks before closing with changes.

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TIBDatabase;
class TdmCompany;

class TfrmCompany : public TAnchestorForm {
    Q_OBJECT
public:
    // The reply of the currency card: LParam the new currency's ID.
    static constexpr unsigned WM_NEWCURRENCY = 1029;

    TfrmCompany(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmCompany() override;

    TdmCompany* dmCompany() const { return FModule; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGeneral = nullptr;
    QWidget* tsPeriod = nullptr;
    QWidget* tsTax = nullptr;
    QWidget* tsBranch = nullptr;
    TDBEdit* editCompanyName = nullptr;
    TDBEdit* editAddressLine1 = nullptr;
    TDBEdit* editAddressLine2 = nullptr;
    TDBEdit* editAddressLine3 = nullptr;
    TDBEdit* edZipCode = nullptr;
    TDBEdit* editPhoneNo = nullptr;
    TDBEdit* editFaxNo = nullptr;
    TDBEdit* editCountry = nullptr;
    // Offers "<New Currency>" while its list is dropped down.
    TDBLookupComboBox* cboCurrency = nullptr;
    TDBDateEdit* edtStartDate = nullptr;
    TDBEdit* editFiscalYear = nullptr;
    TDBEdit* editDefaultPeriodPP = nullptr;
    TDBEdit* editDefaultPeriodYYYY = nullptr;
    TDBEdit* editWPeriodFromPP = nullptr;
    TDBLookupComboBox* cbWFrom = nullptr;
    TDBEdit* editWPeriodToPP = nullptr;
    TDBLookupComboBox* cbWTo = nullptr;
    TDBEdit* editEPeriodFromPP = nullptr;
    TDBLookupComboBox* cbEFrom = nullptr;
    TDBEdit* editEPeriodToPP = nullptr;
    TDBLookupComboBox* cbETo = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblWarnNote = nullptr;
    QLineEdit* editSN = nullptr;
    QLineEdit* editTaxNumber = nullptr;
    QLineEdit* editSK = nullptr;
    QLineEdit* editSKDate = nullptr;
    QLineEdit* editPaymentDate = nullptr;
    QLineEdit* edtbranch = nullptr;
    TDBDateEdit* edtTaxDate = nullptr;
    TDBEdit* editType = nullptr;
    TDBEdit* editKLU = nullptr;
    TDBEdit* edtTaxCompanyName = nullptr;
    TDBEdit* edtTaxAddressLine1 = nullptr;
    TDBEdit* edtTaxAddressLine2 = nullptr;
    TDBEdit* edtTaxAddressLine3 = nullptr;
    TDBGrid* dbgBranchCodes = nullptr;
    // The branch grid's popup menu: "Add" (Ctrl+Insert) and "Delete" (Ctrl+Delete).
    QMenu* popBranch = nullptr;
    QAction* popBranchAdd = nullptr;
    QAction* popBranchDelete = nullptr;
    QPushButton* btnAddBranch = nullptr;
    QPushButton* btnDeleteBranch = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

    void btnOKClick();
    void AddBranch();
    void DeleteBranch();
    void LeaveBranchGrid();
    QMetaObject::Connection FLeaveGridWatch;
    // Opens the currency card for a new currency; its reply fills the default currency.
    void NewCurrency();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void FocusOn(QWidget* control);
    void UpdateNote();
    bool Save();
    bool Editing() const;
    void LoadTaxPieces();

    TIBDatabase* FDatabase;
    int FUserID;
    TdmCompany* FModule = nullptr;
    std::unique_ptr<TDataSource> FCompanySource, FCurrencySource, FBranchSource;
    std::unique_ptr<TDataSource> FUnitSources[4];
    bool FLoadingTax = false;
    bool FCurrencyLocked = false;
    bool FSaved = false;
};

// Puts the company window's factory into the page registry.
void RegisterCompanyForms();
