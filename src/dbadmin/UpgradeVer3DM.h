#pragma once
// The data module of the data-upgrade progress window: owns the upgrade driver, runs it and,
// when the run is over (also when it raised), tells the window to close with message 21421
// (wParam 0, lParam 2).

#include "core/AnchestorDataModule.h"
#include "vcl/Messages.h"

#include <QtCore/QString>
#include <memory>

class QProgressBar;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TUpgradeVer4;

// Posted to the progress window; lParam 2: the upgrade has ended, the window closes.
inline constexpr unsigned WM_NV_UPGRADEPROGRESS = 21421;

class TdmUpgradeVer3 : public TAnchestorDataModule {
public:
    // Neither the database, the transaction nor the progress bar is owned. Without a
    // transaction the module runs the upgrade in one of its own on the database.
    TdmUpgradeVer3(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND notifyWindow,
                   unsigned notifyMessage, QProgressBar* progressBar);
    ~TdmUpgradeVer3() override;

    // The driver's result; an exception of the driver is passed on after the notice.
    bool RunUpgrade();

    TUpgradeVer4* Upgrade() const { return FUpgrade.get(); }
    TIBTransaction* Transaction() const { return FTransaction; }
    TIBSQL* SQLMisc() const { return FSQLMisc.get(); }

private:
    void DataModuleCreate();

    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSQLMisc;
    std::unique_ptr<TUpgradeVer4> FUpgrade;
    HWND FNotifyWindow = 0;
    unsigned FNotifyMessage = 0;
    QProgressBar* FProgressBar = nullptr;
    TIBTransaction* FTransaction = nullptr;
    TIBDatabase* FDatabase = nullptr;
};
