#include "dbadmin/UpgradeAssetSteps.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QStringList>

#include <vector>

// ------------------------------------------------------------------ TUpgrade_FA

TUpgrade_FA::TUpgrade_FA(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeFA");
}

void TUpgrade_FA::DoUpgrade()
{
    // The life counts months; the rate is a yearly percentage, exact to four decimals. An asset
    // without a life keeps the rate it has.
    Exec(QStringLiteral("update FixAsset set DEPRECIATIONRATE = cast(cast(2400 as numeric(18,8)) / ESTIMATEDLIFE as "
                        "numeric(18,4)) where DEPMETHOD = 13 and ESTIMATEDLIFE > 0"));
    Exec(QStringLiteral("update FixAsset set DEPRECIATIONRATE = cast(cast(1200 as numeric(18,8)) / ESTIMATEDLIFE as "
                        "numeric(18,4)) where DEPMETHOD = 11 and ESTIMATEDLIFE > 0"));
    Exec(QStringLiteral("update FixAsset set DEPRECIATIONRATE = 0 where DEPMETHOD in (10, 12)"));
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_FADisposed

TUpgrade_FADisposed::TUpgrade_FADisposed(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeFADisposed");
}

void TUpgrade_FADisposed::DoUpgrade()
{
    struct TAsset {
        int ID = 0, JournalID = 0;
        QString Accounts[3];
        Currency Cost;
    };
    std::vector<TAsset> assets;
    ExecSQLValues(*FQuery, QStringLiteral("select a.AssetID, a.DisposedHistID, a.AssetAcc, a.AcmDeprAcc, a.DeprExpAcc, "
                                          "coalesce(a.AssetCost, 0) from FixAsset a where a.Disposed = 1 and a.Quantity is "
                                          "null and not exists (select 1 from FADisposed d where d.AssetID = a.AssetID) "
                                          "order by a.AssetID"));
    for (; !FQuery->Eof(); FQuery->Next()) {
        TAsset a;
        a.ID = FQuery->Fields(0).AsInteger();
        a.JournalID = FQuery->Fields(1).IsNull() ? 0 : FQuery->Fields(1).AsInteger();
        for (int i = 0; i < 3; ++i)
            a.Accounts[i] = FQuery->Fields(2 + i).AsString().trimmed();
        a.Cost = FQuery->Fields(5).AsCurrency();
        assets.push_back(a);
    }
    FQuery->Close();
    for (const TAsset& a : assets) {
        // The disposal journal: its date, and its first account that is none of the asset's.
        ExecSQLValues(*FQuery, QStringLiteral("select GLAccount, TransDate from GLHist where GLHistID = ? order by Seq"),
                      {a.JournalID});
        bool any = false;
        QString gainLoss;
        TDateTime date;
        for (; !FQuery->Eof(); FQuery->Next()) {
            any = true;
            date = FQuery->Fields(1).AsDateTime();
            const QString account = FQuery->Fields(0).AsString().trimmed();
            if (account != a.Accounts[0] && account != a.Accounts[1] && account != a.Accounts[2]) {
                gainLoss = account;
                break;
            }
        }
        FQuery->Close();
        if (any) {
            const int disposedID = DeprFA::InsertDisposal(*FExecQuery, a.ID, DateOf(date), a.JournalID, gainLoss, Currency(),
                                                          QString(), Currency(1), Currency(1), a.Cost);
            DeprFA::InsertFAChange(*FExecQuery, a.ID, QVariant(disposedID), QString(), -1, -1, -1, QVariant(),
                                   DateOf(date), Currency(), 18);
        }
        StepIt();
    }
    StepIt();
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_ReconcileFaDisposed

TUpgrade_ReconcileFaDisposed::TUpgrade_ReconcileFaDisposed(QProgressBar* progressBar, TIBTransaction* transaction,
                                                           TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeReconcileFADisposed");
}

void TUpgrade_ReconcileFaDisposed::DoUpgrade()
{
    // The assets marked reconciled, with the reconciliation their disposal rows receive.
    std::vector<std::pair<int, int>> assets;
    ExecSQLValues(*FQuery, QStringLiteral("select AssetID, ReconcileID from FixAsset where Reconciled = 1 and ReconcileID is "
                                          "not null order by AssetID"));
    for (; !FQuery->Eof(); FQuery->Next())
        assets.emplace_back(FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger());
    FQuery->Close();
    for (const auto& [assetID, reconcileID] : assets) {
        Exec(QStringLiteral("update FaDisposed d set Reconciled = 1, ReconcileId = ? where AssetId = ? and "
                            "coalesce(SELLINGPRICE, 0) <> 0 and exists (select GlAccount from GLAccnt where GLAccount = "
                            "d.SELLINGACCOUNT and AccountType = 7)"),
             {reconcileID, assetID});
        Exec(QStringLiteral("update FixAsset set Reconciled = 0, ReconcileId = null where AssetID = ?"), {assetID});
        StepIt();
    }
    CommitPoint();
}
