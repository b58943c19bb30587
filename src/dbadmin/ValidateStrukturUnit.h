#pragma once
// The structure check of a company file before anyone signs in: the repair engine's quick
// validation run in front of a wait window that shows its progress, its result turned into yes
// or no. A file that other attachments hold is not validated and counts as valid.

#include "dbadmin/RepairUnit.h"
#include "ui/AnchestorForm.h"
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;

// True when the local database file ends inside a page: its size is no whole number of the page
// size its header page gives (a copy or a write cut short). The engine opens such a file as
// long as nothing reads the missing part. A file whose header is unreadable is left to the
// engine (false).
bool DatabaseFileCutShort(const QString& path);

// The wait window ("Database's Validation").
class TfrmValidateDBStructure : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmValidateDBStructure(QWidget* owner = nullptr);

    QFrame* GradientHeaderPanel() const { return FHeader; }
    QLabel* lblWait() const { return FlblWait; }
    QLabel* lblProgress() const { return FlblProgress; }
    QProgressBar* WiiProgressBar() const { return FBar; }

protected:
    void ApplyColorScheme() override;

private:
    QFrame* FHeader;
    QLabel* FlblWait;
    QLabel* FlblProgress;
    QProgressBar* FBar;
};

class TValidateStrukturUnit {
public:
    explicit TValidateStrukturUnit(bool showMessages);
    ~TValidateStrukturUnit();
    TValidateStrukturUnit(const TValidateStrukturUnit&) = delete;
    TValidateStrukturUnit& operator=(const TValidateStrukturUnit&) = delete;

    void SetServerName(const QString& name);
    void SetDatabasePath(const QString& path);
    void SetConnection(const TDBInfo& info);
    // The caller's progress bar (maximum 100, position 0) or none.
    void SetProgressBar(QProgressBar* bar);
    // The caller's status panel, set directly (none: only the wait window shows the texts).
    std::function<void(const QString& text)> StatusPanel;
    // The pause after each progress text, so that the user can read it.
    int PauseMs = 100;

    // True when the file may be worked on.
    bool Validate();
    const QString& ResultCode() const { return FResultCode; }
    // The location named in the error message: server in capitals (LOCALHOST when none), ":",
    // path in capitals.
    QString Location() const;

    TRepairDB& Engine() { return *FEngine; }
    TfrmValidateDBStructure* WaitWindow() const { return FWait.get(); }

private:
    void Progress(const QString& text);

    std::unique_ptr<TfrmValidateDBStructure> FWait;
    std::unique_ptr<TRepairDB> FEngine;
    bool FShowMessages;
    QString FServerName;
    QString FDatabasePath;
    TDBInfo FConnection;
    QProgressBar* FProgressBar = nullptr;
    QString FResultCode;
};

// The structure check as the opening sequence calls it (installed at start-up): the wait window
// shows the steps, the caller shows the error.
QString ValidateCompanyStructure(const QString& server, const QString& path, const TDBInfo& info,
                                 const std::function<void(const QString&)>& status);
