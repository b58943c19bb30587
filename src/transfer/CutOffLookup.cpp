#include "transfer/CutOffLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

namespace {

// Rows of a fixed asset still owned at the date (not disposed, or disposed after it), for a
// table whose rows name their asset by the column given ("" for FIXASSET itself).
QString LookupOwnedAssetCondition(const QString& assetColumn)
{
    if (assetColumn.isEmpty())
        return QStringLiteral(" where (DISPOSED = 0) or ((select TransDate from GLHist where GLHistId = DISPOSEDHISTID and Seq = 0) > ?)");
    return QStringLiteral(" d where ((select Disposed from FixAsset where AssetId = d.%1) = 0) or ((select TransDate from GLHist where "
                          "GLHistId = (select DisposedHistId from FixAsset where AssetId = d.%1) and Seq = 0) > ?)")
        .arg(assetColumn);
}

} // namespace

TImportLookup::TImportLookup(const QDate& cutOffDate) : FCutOffDate(cutOffDate)
{
    MasterDataOnly = true;
    CutOffCopy = true;
}

void TImportLookup::Run(const QString& oldFileName, const QString& newFileName, const TDBInfo& info, QProgressBar* progress)
{
    Execute(oldFileName, newFileName, info, progress);
}

void TImportLookup::FillTableList()
{
    TdmMoveData::FillTableList();
    // The period actuals of the new file come from its own history, folded by the balance
    // rebuild; the old file's budgets are carried by the preparation step.
    FTables.removeAll(QStringLiteral("GLACTUAL"));
    // Every project under its own id (a ledger line may name any); the projects step rebuilds the
    // structure of the contractor projects open at the date on their rows.
    if (!FTables.contains(QStringLiteral("PROJECT")))
        FTables.insert(FTables.indexOf(QStringLiteral("DEPARTMENT")), QStringLiteral("PROJECT"));
}

void TImportLookup::CopyTable(const QString& table, QString& selectSQL, const QString& exclusion, int& columnCount,
                              QString& insertSQL)
{
    TdmMoveData::CopyTable(table, selectSQL, table == QLatin1String("FASETDET") ? QStringLiteral("RECONCILED;RECONCILEID") : exclusion,
                           columnCount, insertSQL);
    FSelectValues.remove(table);
    if (selectSQL.isEmpty())
        return;
    const QVariant cutOff = FCutOffDate;
    static const QHash<QString, QString> assetColumn{
        {QStringLiteral("FIXASSET"), QString()},          {QStringLiteral("FASETDET"), QStringLiteral("ASSETID")},
        {QStringLiteral("FACHANGES"), QStringLiteral("ASSETID")}, {QStringLiteral("FAREVALUATION"), QStringLiteral("ASSETID")},
        {QStringLiteral("FADISPOSED"), QStringLiteral("ASSETID")}, {QStringLiteral("JVDET"), QStringLiteral("FIXASSETID")},
    };
    if (assetColumn.contains(table)) {
        selectSQL += LookupOwnedAssetCondition(assetColumn.value(table));
        FSelectValues.insert(table, {cutOff});
        return;
    }
    if (table == QLatin1String("GLHIST")) {
        selectSQL += QStringLiteral(" g where g.FAssetId is not null and (((select Disposed from FixAsset where AssetId = g.FAssetId) = 0) or "
                                    "((select TransDate from GLHist where GLHistId = (select DisposedHistId from FixAsset where "
                                    "AssetId = g.FAssetId) and Seq = 0) > ?))");
        FSelectValues.insert(table, {cutOff});
        return;
    }
    if (table == QLatin1String("JV")) {
        selectSQL += QStringLiteral(" where TransType = 'DPR'");
        return;
    }
    // The standard cost in force at the date and every later one, with their lines.
    static const QHash<QString, QString> standardCostHeader{
        {QStringLiteral("MATERIALSTANDARDCOST"), QString()}, {QStringLiteral("PROJECTSTANDARDCOST"), QString()},
        {QStringLiteral("ITEMSTANDARDCOST"), QString()}, {QStringLiteral("CONVERSIONSTANDARDCOST"), QString()},
        {QStringLiteral("MATERIALSTDCOSTDET"), QStringLiteral("MATERIALSTANDARDCOST")},
        {QStringLiteral("PROJECTSTANDARDCOSTDET"), QStringLiteral("PROJECTSTANDARDCOST")},
        {QStringLiteral("ITEMSTANDARDCOSTDET"), QStringLiteral("ITEMSTANDARDCOST")},
        {QStringLiteral("CONVERSIONSTANDARDCOSTDET"), QStringLiteral("CONVERSIONSTANDARDCOST")},
    };
    if (standardCostHeader.contains(table)) {
        const QString header = standardCostHeader.value(table).isEmpty() ? table : standardCostHeader.value(table);
        const Variant inForce = SelectValue(*FsqlSource, QStringLiteral("select max(EffectiveDate) from %1 where EffectiveDate < ?").arg(header),
                                            {QVariant(FCutOffDate.addDays(1))});
        if (VarIsNullOrEmpty(inForce))
            return; // none in force yet: every row
        const QDate from = (VarIsDateTime(inForce) ? inForce.value<TDateTime>().ToQDate() : inForce.toDate()).addDays(-1);
        selectSQL += header == table ? QStringLiteral(" where EffectiveDate > ?")
                                     : QStringLiteral(" d where exists(select Id from %1 where Id = d.Id and EffectiveDate > ?)").arg(header);
        FSelectValues.insert(table, {QVariant(from)});
        return;
    }
    if (table == QLatin1String("TAXNUMBER")) {
        const Variant active = SelectValue(*FsqlSource, QStringLiteral("select min(Line) from TaxNumber where ActiveNumber = 1"));
        if (VarIsNullOrEmpty(active))
            return;
        selectSQL += QStringLiteral(" where Line >= ?");
        FSelectValues.insert(table, {QVariant(active.toInt())});
    }
}

void TImportLookup::BindSelectValues(const QString& table, TIBSQL& select)
{
    const QVariantList values = FSelectValues.value(table);
    for (int i = 0; i < values.size(); ++i)
        select.Params(i).SetAsVariant(values[i]);
}

bool TImportLookup::IsCarriedGenerator(const QString& name)
{
    // The generators of the tables the copy brings, so that a row made later in the new file
    // never takes the id of a copied one; those of documents, histories and balances start afresh.
    static const QSet<QString> carried{
        QStringLiteral("USERID_GEN"), QStringLiteral("BRANCHCODE_GEN"), QStringLiteral("TRANSHISTORY_GEN"), QStringLiteral("TRANSACTIONID_GEN"),
        QStringLiteral("CURRENCY_GEN"), QStringLiteral("ACCOUNT_GEN"), QStringLiteral("ITEMCATEGORY_GEN"), QStringLiteral("WAREHOUSE_GEN"),
        QStringLiteral("COMISSION_GEN"), QStringLiteral("SALESMAN_GEN"), QStringLiteral("CUSTYPE_GEN"), QStringLiteral("TERM_GEN"),
        QStringLiteral("TAX_GEN"), QStringLiteral("PERSON_GEN"), QStringLiteral("PROJECT_GEN"), QStringLiteral("DEPT_GEN"),
        QStringLiteral("PROJECTCOST_GEN"), QStringLiteral("PPACATEGORY_GEN"), QStringLiteral("PROJECTPRICEANALYSIS_GEN"),
        QStringLiteral("SERIALNUMBERS_GEN"), QStringLiteral("SHIPMENT_GEN"), QStringLiteral("CONTACT_GEN"), QStringLiteral("FASETTYP_GEN"),
        QStringLiteral("FAFISCAL_GEN"), QStringLiteral("FASSET_GEN"), QStringLiteral("FAREV_GEN"), QStringLiteral("FACHANGE_GEN"),
        QStringLiteral("FADISPOSED_GEN"), QStringLiteral("FSTMT_GEN"), QStringLiteral("FSTMTLIN_GEN"), QStringLiteral("PRODEXPENSE_GEN"),
        QStringLiteral("PIC_GEN"), QStringLiteral("PRODDEPARTMENT_GEN"), QStringLiteral("BOMCATEGORY_GEN"), QStringLiteral("BOM_GEN"),
        QStringLiteral("MEMREPORTS_GEN"), QStringLiteral("RECURRING_GEN"), QStringLiteral("MEMORIZEDETAIL_GEN"), QStringLiteral("PROJECTSTDCOST_GEN"),
        QStringLiteral("MATERIALSTDCOST_GEN"), QStringLiteral("ITEMSTDCOST_GEN"), QStringLiteral("CONVERSIONSTDCOST_GEN"),
        QStringLiteral("GLHIST_GEN"), QStringLiteral("JV_GEN"),
    };
    return carried.contains(name.trimmed());
}

bool TImportLookup::AcceptGenerator(const QString& name)
{
    return IsCarriedGenerator(name);
}

QString TImportLookup::GetErrorLogName()
{
    return FErrorFileName.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/CutOffLookUp.err") : FErrorFileName;
}

void TImportLookup::MoveData()
{
    TdmMoveData::MoveData();
    // Depreciation journals whose every line belonged to an asset gone by the date.
    ExecSQLValues(*FsqlDest, QStringLiteral("delete from JV j where not exists(select JVId from JVDet where JVId = j.JVId)"));
    FsqlDest->Close();
    FtxDest->Commit();
    FtxDest->StartTransaction();
    StepProgress();
    ResetMasterFlags();
}

void TImportLookup::ResetMasterFlags()
{
    const auto run = [this](const QString& sql, const QVariantList& values = {}) {
        ExecSQLValues(*FsqlDest, sql, values);
        FsqlDest->Close();
    };
    run(QStringLiteral("update PersonData set Suspended = 0"));
    // The item row's quantity, cost and control quantity are the opening balance entered on its
    // card; the new file has no such entry (its stock comes as the cut-off's adjustments), so
    // they start at nothing.
    run(QStringLiteral("update Item set Suspended = 0, CostMethod = ?, ForceSN = 0, DeliverNoStockSN = 1, Quantity = 0, "
                       "QtyControl = 0, Cost = 0"),
        {FCostMethodText});
    run(QStringLiteral("update Department set Suspended = 0"));
    run(QStringLiteral("update Project set Suspended = 0, Finished = 0"));
    run(QStringLiteral("update ProjectCost set Suspended = 0"));
    StepProgress();
    FtxDest->Commit();
    FtxDest->StartTransaction();
    StepProgress();
    run(QStringLiteral("update GLAccnt set Suspended = 0"));
    run(QStringLiteral("update WareHs set Suspended = 0"));
    run(QStringLiteral("update ProdExpense set Suspended = 0"));
    run(QStringLiteral("update Salesman set Suspended = 0"));
    StepProgress();
    FtxDest->Commit();
    FtxDest->StartTransaction();
    StepProgress();
}
