#pragma once
// The online tax wizard of a VAT return: the welcome page links the company to its account at
// the online tax service (an e-mail address and the service's user ID, registered once through
// the service's page in the browser window, or taken from an address registered before), the
// confirmation page shows the number and value of the invoices and asks for the service's
// terms, the progress page follows the upload invoice by invoice (Cancel stops after the invoice
// being sent) and the finish page gives the accepted and rejected counts with the reasons.
//
// Every invoice the service accepts is recorded for the return (ONLINE_PAJAK_UPLOADED) as soon
// as it is accepted; a later upload of the same return leaves those out and says so. An invoice
// whose line values cannot be computed (a line of quantity 0, lines adding up to 0, no VAT rate)
// is named on the confirmation page and not sent.

#include "tax/InvoiceListOP.h"
#include "tax/OnlinePajakBrowser.h"
#include "tax/OnlinePajakSvrConn.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TLanguageForm;
class TdmPPN1106;

class TfrmOnlinePajak : public TAnchestorForm {
    Q_OBJECT
public:
    // settings: those of the installation unless given.
    TfrmOnlinePajak(QWidget* owner, TIBDatabase* database, TdmPPN1106& module);
    TfrmOnlinePajak(QWidget* owner, TIBDatabase* database, TdmPPN1106& module, const TOnlinePajakSettings& settings);
    ~TfrmOnlinePajak() override;

    // ---- the steps
    void LoadInvoices();
    void UpdatePage();
    void UpdateIdentityControls();
    bool FindRegisteredUserId(TIBSQL& sql);
    void SaveServiceIdentity();
    void StartUpload();
    void UserIdReceived(const QString& address);

    // ---- handlers
    void btnPriorClick();
    void btnNextClick();
    void btnCancelClick();
    void btnRegisterClick();
    void btnEditEmailClick();
    void ProgressTimerTimer();

    // ---- state
    const QString& CompanyTaxName() const { return FCompanyTaxName; }
    const QString& CompanyNPWP() const { return FCompanyNPWP; }
    const QString& ServiceUserId() const { return FServiceUserId; }
    const QString& ServiceEmail() const { return FServiceEmail; }
    TInvoiceListOP& InvoiceList() { return *FInvoiceList; }
    TOnlinePajakSvrConn& Connection() { return *FConnection; }
    int InvoiceCount() const { return FInvoiceCount; }
    int SkippedCount() const { return FSkippedCount; }
    // Invoices another user's upload was sending, or had sent, when this one came to them.
    int TakenCount() const { return FConnection ? FConnection->TakenCount : 0; }
    const QStringList& RefusedLines() const { return FRefused; }
    Currency ConfirmSalesTotal() const { return FConfirmSalesTotal; }
    Currency ConfirmPurchaseTotal() const { return FConfirmPurchaseTotal; }
    bool UploadFinished() const { return FUploadFinished; }
    TfrmBrowser* Browser() const { return FBrowser; }

    // Where the web links go (the desktop's browser unless replaced).
    std::function<void(const QString& address)> OnOpenLink;
    // Called with the browser window before it is shown modally (tests watch it).
    std::function<void(TfrmBrowser* browser)> OnBrowserCreated;

    QTabWidget* PageControl = nullptr;
    QWidget *tsWelcome = nullptr, *tsConfirmation = nullptr, *tsProgress = nullptr, *tsFinish = nullptr;
    QPushButton *btnPrior = nullptr, *btnNext = nullptr, *btnCancel = nullptr, *btnAppOnlinePajak = nullptr;
    QLabel *lblLogo = nullptr, *lblWelcome = nullptr, *labelEmail = nullptr, *lblAPIToken = nullptr, *lblNotSetUp = nullptr;
    QPushButton *lblTitleLink = nullptr, *btnShowDocumentation = nullptr, *btnEditEmail = nullptr, *btnRegister = nullptr;
    QLineEdit *editEmail = nullptr, *edtAPIToken = nullptr;
    QLabel *lblConfirmInvoiceCount = nullptr, *lblConfirmTotalSales = nullptr, *lblConfirmTotalPurchase = nullptr,
           *lblConfirmAPIToken = nullptr, *lblConfirmNotes = nullptr;
    QPushButton *lblLoginLink = nullptr, *lblToS = nullptr;
    QCheckBox* cbToS = nullptr;
    QLabel *lblProgressPercent = nullptr, *lblProgressInvoice = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QLabel *lblSuccessCount = nullptr, *lblFailCount = nullptr, *lblStopped = nullptr;
    QPlainTextEdit* ErrorList = nullptr;
    QTimer* ProgressTimer = nullptr;

protected:
    void FormCreate(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormDestroy(QObject* sender) override;
    void ApplySkin() override;
    // Esc: the Cancel button where it is shown, else (the finish page) the window closes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    QPushButton* AddLink(QWidget* parent, const char* name, const QString& caption, const std::function<void()>& onClick);
    void OpenLink(const QString& address);
    void ShowPage(QWidget* page);
    void ReadCompany();
    void CheckSetUp() const;
    bool ClaimInvoice(const TInvoiceOP& invoice);
    void RecordAccepted(const TInvoiceOP& invoice);
    void ReleaseClaim();
    QSet<QString> AcceptedBefore();
    void ShowProgress();
    QString PageCaption() const;

    TIBDatabase* FDatabase;
    TdmPPN1106& FModule;
    TOnlinePajakSettings FSettings;
    std::unique_ptr<TIBTransaction> Trans;
    std::unique_ptr<TIBSQL> SQL;
    std::unique_ptr<TInvoiceListOP> FInvoiceList;
    std::unique_ptr<TOnlinePajakSvrConn> FConnection;
    // The record of the invoice being sent, written but not yet committed: another user's
    // upload of the same return cannot take the invoice while it is held, and it stands once
    // the service has accepted the invoice.
    std::unique_ptr<TIBTransaction> FClaim;
    TLanguageForm* LanguageForm1 = nullptr;
    QPointer<TfrmBrowser> FBrowser;
    QString FCompanyTaxName, FCompanyNPWP, FServiceUserId, FServiceEmail;
    int FInvoiceCount = 0;
    int FSkippedCount = 0;
    QStringList FRefused;
    Currency FConfirmSalesTotal, FConfirmPurchaseTotal;
    bool FUploadFinished = false;
    bool FUploadFailed = false;
    bool FCloseAfterUpload = false;
    bool FInvoicesLoaded = false;
};

// The wizard over the return, shown modally and freed (the return saved and reloaded before).
void ShowOnlinePajakWizard(QWidget* owner, TdmPPN1106& module, TIBDatabase* database);
// Installs the wizard behind the return window's "Export Online Pajak" (which checks the right
// and saves and reloads the return before it).
void RegisterOnlinePajakWizard();
