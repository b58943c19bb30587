#pragma once
// The windows of the consolidation entry: importing another company's ledger (with the other
// company's administrator login), taking imported companies out again, and the balance import
// between two folders of the older table format. The main window calls the entry with 'h'
// (import), 'j' (undo) and 'g' (balance import).

#include "ui/AnchestorForm.h"
#include <QtCore/QString>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TCompanyConsol;
class TIBDatabase;
class TIBTransaction;
class TMergeAccountList;
class TUndoConsolidation;
struct TDLLData;

// "Import Database Validation": the other company's user ID and password.
class TfrmImportLogin : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmImportLogin(QWidget* owner = nullptr);
    QString GetUserName() const;
    QString GetPassword() const;
    QLineEdit* editUser = nullptr;
    QLineEdit* editPassword = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void FormShow(QObject* sender) override;
};

// "Import Financial Statement": the other company's file, on this computer or on a server.
class TfrmConsolidation : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmConsolidation(QWidget* owner, TIBDatabase* database, int userID, int serverPort);
    ~TfrmConsolidation() override;

    QLineEdit* edtLocation = nullptr;
    QPushButton* SBtnSearch = nullptr;
    QRadioButton* rbLocal = nullptr;
    QRadioButton* rbRemote = nullptr;
    QLabel* lblServerName = nullptr;
    QLineEdit* editServerName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QFrame* pnlGauge = nullptr;
    QProgressBar* Gauge = nullptr;
    QStatusBar* StatusBar = nullptr;

    // The questions of the run as windows (tests may put their own in place).
    std::function<QString()> ChooseFile;
    std::function<void(const QString& file)> OpenErrorFile;
    // Called with the engine before it runs (a test may fail the run through its hooks).
    std::function<void(TCompanyConsol& engine)> OnEngineCreated;

    void btnOkClick();
    // Saves the errors as "ImportAccountErrLog<date and time>.txt" in the user data folder and
    // opens it; returns the file (empty when it could not be written).
    QString WriteErrorLog(const QStringList& errors);
    // The location as the run uses it, checked; raises the form's messages.
    QString CheckedLocation();
    bool Succeeded() const { return FSucceeded; }

private:
    void SetRemote(bool remote);
    void SetBusy(bool busy);
    void RunImport(const QString& location);
    TIBDatabase* FDatabase;
    int FUserID;
    int FServerPort;
    bool FSucceeded = false;
};

// "Undo Import Company": the imported companies, ticked ones taken out in one transaction.
class TfrmUndoConsolidation : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmUndoConsolidation(QWidget* owner, TIBDatabase* database);
    ~TfrmUndoConsolidation() override;
    QListWidget* ListCompany = nullptr;
    QStatusBar* StatusBar = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TUndoConsolidation& Undo() { return *FUndo; }
    // Called before each company is taken out (a test may fail the run there).
    std::function<void(int id)> OnUndoCompany;
    void btnOKClick();

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void ShowHint();
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TUndoConsolidation> FUndo;
};

// "Import Balance": the chart and one year's closing balances between two folders of the older
// table format.
class TfrmBalance : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmBalance(QWidget* owner = nullptr);
    QLineEdit* edtLocation = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLineEdit* edtTarget = nullptr;
    QComboBox* cboyear = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    std::function<QString()> ChooseFolder;
    // Called after each target record written (a test may fail the run there).
    std::function<void(int written)> OnRecordWritten;
    // Fills the years of the folder's figures.
    void LoadYears(const QString& folder);
    void btnOKClick();
};

// The folder the balance import writes into; empty: the current directory.
QString BalanceTargetFolder();
void SetBalanceTargetFolder(const QString& folder);

int ShowConsolidation(TIBDatabase* database, int userID, int serverPort);
int ShowUndoConsolidation(TIBDatabase* database);
int ShowImportBalance();
// 'g' balance import, 'h' import of another company, 'j' undo; -1 for any other code.
int ExecuteConsolidationModule(int code, TDLLData& data);
