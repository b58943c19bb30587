#include "manufacturing/ProductionListDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductResultCost.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/UpdateWODet.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

TManufactureListDataModule::TManufactureListDataModule(const TDMPrerequisite& prerequisite)
    : TAnchestorDataModule(prerequisite.Owner), FDatabase(prerequisite.Database), FTransaction(prerequisite.Transaction),
      FUserID(prerequisite.UserID)
{
    ResetFilter();
}

TManufactureListDataModule::~TManufactureListDataModule()
{
    try {
        tblList.Close();
        if (FMiscSQL)
            FMiscSQL->Close();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

void TManufactureListDataModule::ResetFilter()
{
    const QDate today = QDate::currentDate();
    FilterByDate = true;
    DateFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    DateTo = TDateTime::FromQDate(today);
    WOID = -1;
    WODetID = -1;
}

TIBSQL& TManufactureListDataModule::MiscSQL()
{
    if (!FMiscSQL) {
        FMiscSQL = std::make_unique<TIBSQL>();
        FMiscSQL->SetDatabase(FDatabase);
    }
    FMiscSQL->Close();
    FMiscSQL->SetTransaction(FTransaction);
    return *FMiscSQL;
}

void TManufactureListDataModule::Connect()
{
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FOwnTransaction->SetParams(QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTransaction = FOwnTransaction.get();
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    tblList.SetDatabase(FDatabase);
    tblList.SetTransaction(FTransaction);
    CanDelete = SelectInteger(MiscSQL(), QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(RightColumn), {FUserID}) == 1;
    Refresh();
}

void TManufactureListDataModule::Refresh()
{
    QStringList where;
    if (FilterByDate)
        where << QStringLiteral("cast(r.%1 as date) between '%2' and '%3'")
                     .arg(DateColumn, DateFrom.ToQDate().toString(Qt::ISODate), DateTo.ToQDate().toString(Qt::ISODate));
    if (WOID > 0)
        where << QStringLiteral("r.WOID = %1").arg(WOID);
    if (WODetID > 0)
        where << QStringLiteral("r.WODETID = %1").arg(WODetID);
    tblList.DisableControls();
    tblList.Close();
    tblList.SetSelectSQL(ListSelect().arg(where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and "))));
    tblList.Open();
    tblList.EnableControls();
}

bool TManufactureListDataModule::DeleteAndCommit(int id)
{
    if (!CanDelete)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text() + Table);
    if (!SelectExists(MiscSQL(), QStringLiteral("select ID from %1 where ID = ?").arg(Table), {id}))
        return false;
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        DeleteDocument(id);
        if (OnBeforeCommit)
            OnBeforeCommit();
        step.Release();
        FTransaction->Commit();
    } catch (...) {
        if (FTransaction->InTransaction())
            step.Rollback();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        FTransaction->StartTransaction();
        throw;
    }
    FTransaction->StartTransaction();
    Refresh();
    return true;
}

void TManufactureListDataModule::DeleteDocument(int id)
{
    TIBSQL& q = MiscSQL();
    // The document and its work order are held: another user's edit of either refuses the delete.
    const std::unique_ptr<TPostGL> poster = MakePoster();
    poster->LockForEdit(q, id, true);
    ExecSQLValues(q, QStringLiteral("select WOID, WODETID, GLHISTID, %1, cast(%2 as date), BRANCHCODEID, TRANSACTIONID from %3 where ID = ?")
                         .arg(NumberColumn, DateColumn, Table),
                  {id});
    const int wo = q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    const int glHistID = q.Fields(2).AsInteger();
    const QString number = q.Fields(3).AsString();
    const TDateTime date = q.Fields(4).AsDateTime();
    const int branch = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
    const int transactionID = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
    q.Close();
    if (wo > 0) {
        TPost_WO order;
        if (!order.LockRecord(q, wo, false))
            throw Exception(Format(ProductionText::WO_BEING_EDITED.Text(),
                                   {SelectText(q, QStringLiteral("select WONo from WO where ID = ?"), {wo})}));
    }
    TUpdateWODet jobs;
    ExecSQLValues(q, QStringLiteral("select distinct coalesce(d.WODETID, m.WODETID) from %1 d join %2 m on m.ID = d.ID where d.ID = ?")
                         .arg(LineTable, Table),
                  {id});
    QList<int> jobIDs;
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull())
            jobIDs << q.Fields(0).AsInteger();
    q.Close();
    for (const int j : jobIDs)
        jobs.AddLine(wo, j);
    RemoveItemHistory(q, id, date, number);
    poster->InsertBalanceTemp(q, FUserID, glHistID, QStringLiteral("Delete ") + number);
    ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(LineTable), {id});
    ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(Table), {id});
    q.Close();
    ProductResultCost::RecostJobs(q, jobs, 0, FUserID);
    jobs.UpdateAll(q);
    if (transactionID > 0)
        AddDeleteHistory(q, TransactionType, branch, number, FUserID, transactionID);
}

// ---- the members

TdmMaterialReleases::TdmMaterialReleases(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblMatRls"));
    Table = QStringLiteral("MATRLS");
    LineTable = QStringLiteral("MATRLSDET");
    NumberColumn = QStringLiteral("RELEASENO");
    DateColumn = QStringLiteral("RELEASEDATE");
    RightColumn = QStringLiteral("MRC");
    TransactionType = 150;
}

QString TdmMaterialReleases::ListSelect() const
{
    return QStringLiteral("select r.ID, r.ReleaseNo, cast(r.ReleaseDate as date) ReleaseDate, r.WODetId, w.WONo, d.JobDescription, "
                          "r.Description, r.TRANSACTIONID, r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID, r.WOId from MatRls r left join "
                          "WODet d on d.ID = r.WODetID left join WO w on w.ID = r.WOID where %1 order by r.ReleaseNo");
}

std::unique_ptr<TPostGL> TdmMaterialReleases::MakePoster() const { return std::make_unique<TPost_MaterialRelease>(); }

void TdmMaterialReleases::RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number)
{
    TItemList items;
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, i.ItemType "
                                           "from MatRlsDet d join Item i on i.ItemNo = d.ItemNo where d.ID = ?"),
                         id, items);
    TPostItem_MaterialRelease poster;
    poster.PostRelease(q, id, date, -1, number, items);
}

TdmProdMatResults::TdmProdMatResults(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblProdResult"));
    Table = QStringLiteral("PRODRESULT");
    LineTable = QStringLiteral("PRODRESULTDET");
    NumberColumn = QStringLiteral("RESULTNO");
    DateColumn = QStringLiteral("RESULTDATE");
    RightColumn = QStringLiteral("FGD");
    TransactionType = 155;
}

QString TdmProdMatResults::ListSelect() const
{
    return QStringLiteral("select r.ID, r.ResultNo, r.ResultDate, w.WONo, d.JobDescription, p.Portion, r.WODetId, r.TRANSACTIONID, "
                          "r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID, r.WoId from ProdResult r left join Get_ProdResultPortion(r.ID) p "
                          "on r.ID = p.ID left join WODet d on r.WODetID = d.ID left join WO w on r.WOID = w.ID where %1 order by "
                          "r.ResultNo");
}

std::unique_ptr<TPostGL> TdmProdMatResults::MakePoster() const { return std::make_unique<TPost_ProdResult>(); }

void TdmProdMatResults::RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number)
{
    TItemList items;
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, d.WarehouseId, d.ItemHistID, i.ItemType "
                                           "from ProdResultDet d join Item i on i.ItemNo = d.ItemNo where d.ID = ?"),
                         id, items);
    TPostItem_ProdResult poster;
    poster.PostResult(q, id, date, -1, number, items);
}
