#pragma once
// The small window in front of the main window while the data upgrade runs: an animation, the
// text "Upgrading data . . ." and a progress bar. It closes itself when its data module reports
// the end of the run (message 21421, lParam 2); when it goes it posts the caller's message
// (wParam 0, lParam 0) to the caller's window, so the caller learns of the end only after the
// window has gone.

#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TNvFormProperty;
class TdmUpgradeVer3;

// The turning animation of the window.
class TUpgradeAnimation : public QWidget {
public:
    explicit TUpgradeAnimation(QWidget* parent);
    void Start();
    void Stop();
    bool Running() const;
    int Frame() const { return FFrame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* FTimer;
    int FFrame = 0;
};

class TfrmUpgradeVer3 : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmUpgradeVer3(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, HWND notifyWindow,
                    unsigned notifyMessage);
    ~TfrmUpgradeVer3() override;

    QFrame* Panel1;
    TUpgradeAnimation* RxGIFAnimator1;
    QLabel* Label1;
    QProgressBar* ProgBar;
    TLanguageForm* LanguageForm1;
    TNvFormProperty* FormProperty;

    // Creates the data module and runs the upgrade; the driver's result (an exception of the
    // driver is passed on, the window still closes).
    bool RunUpgrade();
    TdmUpgradeVer3* DataModule() const { return FDataModule; }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // The window cannot be closed while the run goes on.
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    void WndProc(const TMessageEvent& message) override;

private:
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    HWND FNotifyWindow;
    unsigned FNotifyMessage;
    TdmUpgradeVer3* FDataModule = nullptr;
    bool FLanguageReleased = false;
    bool FRunning = false;
};

// Shows the window, runs the data upgrade of the database in it and returns: 1 after the run
// (whatever its outcome), -1 when an exception escaped it. The window closes in either case,
// once the event loop has taken its closing message; then notifyMessage goes to notifyWindow
// (when both are above 0).
int ShowUpgradeVer3(TIBDatabase* database, TIBTransaction* transaction, HWND notifyWindow, unsigned notifyMessage);
// The window of the running or last upgrade while it exists (tests look at it).
TfrmUpgradeVer3* CurrentUpgradeWindow();
