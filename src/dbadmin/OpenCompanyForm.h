#pragma once
// The open and create company dialog: where the company file lies (this computer, a server
// in the local network, a server over the internet), the database name built from it, and
// the creation of a new company or the connection to an existing one. It remembers the last
// five files, offers them with the arrow keys and by completing what is typed, and takes
// saved aliases. A server that does not answer is diagnosed and shown in an error box whose
// Help button opens the help document.

#include "core/CompanyServices.h"
#include "ui/AnchestorForm.h"
#include <QtCore/QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TIBDatabase;
class TIBTransaction;
struct TDLLData;

// The error box with a Help button that opens a help document and leaves the box open.
class TErrForm {
public:
    void SetHelpDocument(const QString& path) { FHelpDocument = path.trimmed(); }
    const QString& HelpDocument() const { return FHelpDocument; }
    // Opens the help document; a failure is shown in a message box.
    void OpenHelpDocument();

private:
    QString FHelpDocument;
};

// Shows the message (nothing when it is empty) as an error with OK and Help.
void ShowErrorWithHelp(TErrForm& errorBox, const QString& message);

// The help document of a server that is not ready, beside the program.
QString GetServerNotReadyHelpFileName();

class TfrmOpenCompany : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmOpenCompany(QWidget* owner = nullptr);
    ~TfrmOpenCompany() override;

    // Create or open mode, for every dialog of the process.
    static void SetNewMode(bool isNew);
    static bool IsNewMode();

    // The connection, transaction and a copy of the connection data the dialog works with.
    void SetData(TDLLData& data);
    TDBInfo& DBInfo() { return FDBInfo; }
    // The full database name once a creation or connection succeeded, else empty.
    const QString& ResultDatabaseName() const { return FDatabaseName; }
    const QString& ServerName() const { return FServerName; }
    const QString& AliasName() const { return FAliasName; }
    void SetAliasName(const QString& alias) { FAliasName = alias; }
    const QStringList& RecentFiles() const { return FRecentFiles; }
    const QStringList& RecentAliases() const { return FRecentAliases; }

    QRadioButton* rbtLocal() const { return FrbtLocal; }
    QRadioButton* rbtRemote() const { return FrbtRemote; }
    QRadioButton* rbInternet() const { return FrbInternet; }
    QLineEdit* editServerName() const { return FeditServerName; }
    QLineEdit* editDatabaseName() const { return FeditDatabaseName; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }
    QPushButton* btnAlias() const { return FbtnAlias; }
    QPushButton* sbtnSearch() const { return FsbtnSearch; }
    QProgressBar* progCreate() const { return FprogCreate; }

    // The handlers.
    void btnOKClick();
    void btnAliasClick();
    void sbtnSearchClick();
    void rbtRemoteClick();

    // The server as chosen: the server edit for a server, LOCALHOST for this computer.
    QString ChosenServerName() const;
    // The full database name of a path on the chosen server, by the connection data's protocol.
    QString BuildDatabaseName(const QString& path) const;
    // Creation and connection as the dialog runs them (also without showing it).
    void CreateCompany(const QString& databaseName);
    void ConnectCompany(const QString& databaseName);
    void LoadRecentList();
    void RememberFile(const QString& fileName);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetControlsEnabled(bool enabled);
    // The server-not-ready diagnosis: for the network error, the diagnosis is shown and the
    // silent abort with the given text is raised; any other error returns.
    void DiagnoseServerNotReady(Exception& error, const QString& abortText);
    void ShowRecent(int index);
    bool CompleteFromRecent(QKeyEvent* key);
    // OK clicked or Enter pressed: runs the handler; true when it ended without an error.
    bool RunOK();

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    TDBInfo FDBInfo;
    QString FServerName;
    QString FAliasName;
    QString FDatabaseName;
    QStringList FRecentFiles;
    QStringList FRecentAliases;
    int FRecentIndex = -1;
    bool FKeepOpen = false;
    TErrForm FErrForm;

    QRadioButton* FrbtLocal = nullptr;
    QRadioButton* FrbtRemote = nullptr;
    QRadioButton* FrbInternet = nullptr;
    QLabel* FlblServerName = nullptr;
    QLineEdit* FeditServerName = nullptr;
    QLabel* FlblCompanyName = nullptr;
    QLineEdit* FeditDatabaseName = nullptr;
    QPushButton* FsbtnSearch = nullptr;
    QPushButton* FbtnOK = nullptr;
    QPushButton* FbtnCancel = nullptr;
    QPushButton* FbtnAlias = nullptr;
    QPushButton* FbtnSave = nullptr;
    QProgressBar* FprogCreate = nullptr;
};

// Commands 0 (create, isNew) and 1 (open) of the data-file command entry. Returns 0; the
// outcome is DBInfo.DatabaseName of the record (empty when nothing was created or opened).
int ShowOpenCompany(bool isNew, TDLLData& data);
