#include "dbadmin/UpgradeManufacturingSteps.h"

#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QStringList>

#include <tuple>
#include <vector>

// ------------------------------------------------------------------ TUpgrade_PEProdV3

TUpgrade_PEProdV3::TUpgrade_PEProdV3(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradePEProdV3");
}

void TUpgrade_PEProdV3::DoUpgrade()
{
    if (!SelectExists(*FQuery, QStringLiteral("select 1 from WO"))) {
        Exec(QStringLiteral("update JV set TransType = 'MFG' where TransType = 'MF3'"));
    } else {
        QString actual, standard;
        ExecSQLValues(*FQuery, QStringLiteral("select GLAccount, Name from DefAccnt where Name in ('WIP_ACTUAL', "
                                              "'WIP_STANDARD')"));
        for (; !FQuery->Eof(); FQuery->Next())
            (FQuery->Fields(1).AsString().trimmed() == QLatin1String("WIP_ACTUAL") ? actual : standard) =
                FQuery->Fields(0).AsString().trimmed();
        FQuery->Close();
        StepIt();
        // A period-end manufacturing journal on a work-in-process account is of the version-3
        // kind; any other is the older kind.
        if (!actual.isEmpty() || !standard.isEmpty()) {
            const QString onAccount = QStringLiteral("exists (select 1 from JVDet d where d.JVId = JV.JVId and d.GLAccount "
                                                     "in (?, ?))");
            Exec(QStringLiteral("update JV set TransType = 'MF3' where Source = 'PE' and TransType in ('MF3', 'MFG') and ") +
                     onAccount,
                 {actual, standard});
            Exec(QStringLiteral("update JV set TransType = 'MFG' where Source = 'PE' and TransType in ('MF3', 'MFG') and not ") +
                     onAccount,
                 {actual, standard});
        }
    }
    StepIt();
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_InventoryPartEE

TUpgrade_InventoryPartEE::TUpgrade_InventoryPartEE(QProgressBar* progressBar, TIBTransaction* transaction,
                                                   TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("InventoryPartEE");
}

void TUpgrade_InventoryPartEE::DoUpgrade()
{
    // 0 material, 2 material and product, 3 product, 4 not yet classified; 1 is never touched.
    const QStringList usedAsMaterial{
        QStringLiteral("exists (select 1 from ProdBomMat where MaterialNo = i.ItemNo)"),
        QStringLiteral("exists (select 1 from WODetMat where ItemNo = i.ItemNo)"),
        QStringLiteral("exists (select 1 from MatRlsDet where ItemNo = i.ItemNo)"),
    };
    const QStringList produced{
        QStringLiteral("exists (select 1 from ProdBom where ItemNo = i.ItemNo)"),
        QStringLiteral("exists (select 1 from WODet where ItemNo = i.ItemNo)"),
        QStringLiteral("exists (select 1 from ProdResultDet where ItemNo = i.ItemNo)"),
    };
    for (const QString& c : usedAsMaterial) {
        Exec(QStringLiteral("update Item i set InventoryGroup = 0 where InventoryGroup = 4 and ") + c);
        StepIt();
    }
    for (const QString& c : produced) {
        Exec(QStringLiteral("update Item i set InventoryGroup = 3 where InventoryGroup in (4, 0) and ") + c);
        StepIt();
    }
    for (const QString& c : usedAsMaterial) {
        Exec(QStringLiteral("update Item i set InventoryGroup = 2 where InventoryGroup = 3 and ") + c);
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_HistoryEEv3

TUpgrade_HistoryEEv3::TUpgrade_HistoryEEv3(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("HistoryEEv3");
}

void TUpgrade_HistoryEEv3::DoUpgrade()
{
    // Rows no current release or result holds are of the former manufacturing version.
    for (const char* sql : {
             "update ItemHist h set TxType = 'M3' where TxType = 'MR' and not exists (select 1 from MatRlsDet where "
             "ItemHistId = h.ItemHistId and Id = h.InvoiceId)",
             "update ItemHist h set TxType = 'R3' where TxType in ('RG', 'RO', 'RM') and not exists (select 1 from "
             "ProdResultDet where ItemHistId = h.ItemHistId and Id = h.InvoiceId)",
             "update GLHist h set Source = 'P3' where Source = 'PD' and TransType = 'MR' and not exists (select 1 from "
             "MatRls where GLHistId = h.GLHistId and Id = h.InvoiceId)",
             "update GLHist h set Source = 'P3' where Source = 'PD' and TransType = 'RES' and not exists (select 1 from "
             "ProdResult where GLHistId = h.GLHistId and Id = h.InvoiceId)",
         }) {
        Exec(QString::fromLatin1(sql));
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_WIPAccount

TUpgrade_WIPAccount::TUpgrade_WIPAccount(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeWIPAccount");
}

void TUpgrade_WIPAccount::DoUpgrade()
{
    if (SelectExists(*FQuery, QStringLiteral("select 1 from RDB$DATABASE where exists (select Id from MatRls) or exists "
                                             "(select Id from ProdResult)"))) {
        const QString account = GetDefAccntLike(*FQuery, QStringLiteral("WIP_INVENTORY")).trimmed();
        FQuery->Close();
        if (account.isEmpty())
            throw Exception(Format(QStringLiteral("Default %s for %s is not yet defined...."),
                                   {QStringLiteral("Account"), QStringLiteral("WIP Inventory")}) +
                            QStringLiteral("\rSee \"Preferences\""));
        Exec(QStringLiteral("update MatRls set WIPAccount = ? where WIPAccount is null"), {account});
        Exec(QStringLiteral("update ProdResult set WIPAccount = ? where WIPAccount is null"), {account});
        CommitPoint();
    }
    // Each release line names the material line of its work order's line with its item.
    std::vector<std::tuple<int, int, int>> lines; // release, line, work-order material line
    ExecSQLValues(*FQuery, QStringLiteral("select d.Id, d.Seq, (select min(w.Seq) from WODetMat w where w.WODetId = m.WODetId "
                                          "and w.ItemNo = d.ItemNo) from MatRlsDet d inner join MatRls m on m.Id = d.Id where "
                                          "d.WOSeq is null"));
    for (; !FQuery->Eof(); FQuery->Next())
        if (!FQuery->Fields(2).IsNull())
            lines.emplace_back(FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger(), FQuery->Fields(2).AsInteger());
    FQuery->Close();
    for (const auto& [id, seq, woSeq] : lines)
        Exec(QStringLiteral("update MatRlsDet set WOSeq = ? where Id = ? and Seq = ?"), {woSeq, id, seq});
}

// ------------------------------------------------------------------ TUpgrade_MRPRDetail

TUpgrade_MRPRDetail::TUpgrade_MRPRDetail(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeMRPRDetail");
}

void TUpgrade_MRPRDetail::DoUpgrade()
{
    for (const char* sql : {
             "update MatRlsDet d set WODetId = (select WODetId from MatRls where Id = d.Id) where WODetId is null",
             "update ProdResultDet d set WODetId = (select WODetId from ProdResult where Id = d.Id) where WODetId is null",
             "update MatRls m set WOId = (select WOId from WODet where Id = m.WODetId) where WOId is null",
             "update ProdResult m set WOId = (select WOId from WODet where Id = m.WODetId) where WOId is null",
         })
        Exec(QString::fromLatin1(sql));
    CommitPoint();
}
