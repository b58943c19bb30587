#include "dbadmin/UpgradeVer3DM.h"

#include "dbadmin/UpgradeUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

TdmUpgradeVer3::TdmUpgradeVer3(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND notifyWindow,
                               unsigned notifyMessage, QProgressBar* progressBar)
    : TAnchestorDataModule(owner), FNotifyWindow(notifyWindow), FNotifyMessage(notifyMessage),
      FProgressBar(progressBar), FTransaction(transaction), FDatabase(database)
{
    setObjectName(QStringLiteral("dmUpgradeVer3"));
    if (!FTransaction) {
        // Read committed and never waiting: a row another user holds fails the step that
        // needs it (undone, retried at the next opening) instead of stopping the opening.
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->setObjectName(QStringLiteral("transUpgrade"));
        FOwnTransaction->SetParams(
            {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FOwnTransaction->SetDefaultDatabase(database);
        FTransaction = FOwnTransaction.get();
    }
    FSQLMisc = std::make_unique<TIBSQL>();
    FSQLMisc->setObjectName(QStringLiteral("SQLMisc"));
    FSQLMisc->SetDatabase(database);
    FSQLMisc->SetTransaction(FTransaction);
    DataModuleCreate();
}

TdmUpgradeVer3::~TdmUpgradeVer3()
{
    FUpgrade.reset();
    FSQLMisc.reset();
    // A run that never got to its end leaves nothing behind.
    if (FOwnTransaction && FOwnTransaction->InTransaction()) {
        try {
            FOwnTransaction->Rollback();
        } catch (...) {
        }
    }
    FOwnTransaction.reset();
    FDatabase = nullptr;
}

void TdmUpgradeVer3::DataModuleCreate()
{
    FUpgrade = std::make_unique<TUpgradeVer4>(FProgressBar, FTransaction, FDatabase);
}

bool TdmUpgradeVer3::RunUpgrade()
{
    struct Notify {
        HWND window;
        unsigned message;
        ~Notify()
        {
            if (window > 0 && message > 0)
                PostMessage(window, message, 0, 2);
        }
    } notify{FNotifyWindow, FNotifyMessage};
    return FUpgrade->Execute();
}
