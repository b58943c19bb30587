#pragma once
// The "Database Repair" dialog (command 108 of the data-file command entry): where the damaged
// file lies, the repair run with its log, a second and third try after a failure.

#include "dbadmin/RepairUnit.h"
#include "ui/AnchestorForm.h"
#include <QtCore/QStringList>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TfrmRepair : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmRepair(QWidget* owner = nullptr);
    ~TfrmRepair() override;

    QLabel* lbRepair() const { return FlbRepair; }
    QLabel* lbRepair1() const { return FlbRepair1; }
    QFrame* Panel() const { return FPanel; }
    QPlainTextEdit* memReport() const { return FmemReport; }
    QGroupBox* gboxDatabase() const { return FgboxDatabase; }
    QRadioButton* rbLocal() const { return FrbLocal; }
    QRadioButton* rbRemote() const { return FrbRemote; }
    QLabel* lbServerName() const { return FlbServerName; }
    QLineEdit* edServerName() const { return FedServerName; }
    QComboBox* edDBName() const { return FedDBName; }
    QPushButton* Search() const { return FSearch; }
    QPushButton* btnAlias() const { return FbtnAlias; }
    QPushButton* btnSave() const { return FbtnSave; }
    QPushButton* btnOK() const { return FbtnOK; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    TRepairDB& Engine() { return *FRepair; }
    bool CancelRequested() const { return FCancel; }
    int Attempt() const { return FAttempt; }
    bool Running() const { return FRunning; }
    // The recent names as the combo box lists them.
    QStringList RecentNames() const;

    void btnOKClick();
    void btnCancelClick();
    void btnAliasClick();
    void btnSaveClick();
    void SearchClick();
    void LocationClick();

    // The unit's copy of the caller's connection data.
    static TDBInfo& DBInfo();

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and the window's close button while the repair runs only ask it to cancel.
    void closeEvent(QCloseEvent* event) override;

public:
    void done(int result) override;

private:
    void RunRepair();
    void RememberName(const QString& typed);
    bool CompleteFromList(const QString& typedSoFar);

    std::unique_ptr<TRepairDB> FRepair;
    bool FCancel = false;
    bool FRunning = false;
    int FAttempt = 0;

    QLabel* FlbRepair = nullptr;
    QLabel* FlbRepair1 = nullptr;
    QFrame* FPanel = nullptr;
    QPlainTextEdit* FmemReport = nullptr;
    QGroupBox* FgboxDatabase = nullptr;
    QRadioButton* FrbLocal = nullptr;
    QRadioButton* FrbRemote = nullptr;
    QLabel* FlbServerName = nullptr;
    QLineEdit* FedServerName = nullptr;
    QLabel* FlbDBName = nullptr;
    QComboBox* FedDBName = nullptr;
    QPushButton* FSearch = nullptr;
    QPushButton* FbtnAlias = nullptr;
    QPushButton* FbtnSave = nullptr;
    QPushButton* FbtnOK = nullptr;
    QPushButton* FbtnCancel = nullptr;
};

// Command 108: 0, or 10 when an exception escaped. A silent call shows and repairs nothing.
int ShowRepairDatabase(bool silent, const TDBInfo& info);

// Installs command 108 of the data-file command entry and the structure check of the opening
// sequence.
void RegisterRepairCommands();
