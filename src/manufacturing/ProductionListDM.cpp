#include "manufacturing/ProductionListDM.h"

#include "core/CompanyData.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductResultCost.h"
#include "manufacturing/ProductionSerialNumbers.h"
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
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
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
    if (RegisterEvents && !EventNames.isEmpty() && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            try {
                EventAlert(name);
            } catch (const std::exception&) {
                // Read again at the next refresh.
            }
        };
        FEvents->SetEvents(EventNames);
        FEvents->RegisterEvents();
    }
}

QStringList TManufactureListDataModule::Conditions() const
{
    QStringList where;
    if (FilterByDate)
        where << QStringLiteral("cast(r.%1 as date) between '%2' and '%3'")
                     .arg(DateColumn, DateFrom.ToQDate().toString(Qt::ISODate), DateTo.ToQDate().toString(Qt::ISODate));
    if (WOID > 0)
        where << QStringLiteral("r.WOID = %1").arg(WOID);
    if (WODetID > 0)
        where << QStringLiteral("r.WODETID = %1").arg(WODetID);
    return where;
}

void TManufactureListDataModule::Refresh()
{
    const QStringList where = Conditions();
    tblList.DisableControls();
    tblList.Close();
    tblList.SetSelectSQL(ListSelect().arg(where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and "))));
    tblList.Open();
    tblList.EnableControls();
}

void TManufactureListDataModule::EventAlert(const QString& eventName)
{
    if (EventNames.contains(eventName))
        Refresh();
}

bool TManufactureListDataModule::DeleteAndCommit(int id)
{
    if (!CanDelete)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text() + Table);
    if (!SelectExists(MiscSQL(), QStringLiteral("select %1 from %2 where %1 = ?").arg(KeyColumn, Table), {id}))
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

void TManufactureListDataModule::RefuseWhenUsed(TIBSQL& q, const QString& sql, int id, const QString& number, const QString& kind)
{
    if (SelectExists(q, sql, {id}))
        throw Exception(Format(PRS::MSG_DELETE_DEPTPROJ.Text(), {number, kind}));
}

void TManufactureListDataModule::DeleteDocument(int id)
{
    TIBSQL& q = MiscSQL();
    // The row is held: another user's edit of it refuses the delete.
    const std::unique_ptr<TPostGL> poster = MakePoster();
    poster->LockForEdit(q, id, true);
    const bool history = TransactionType > 0;
    ExecSQLValues(q, QStringLiteral("select %1, %2, %3, %4 from %5 where %6 = ?")
                         .arg(NumberColumn, DescriptionColumn.isEmpty() ? QStringLiteral("''") : DescriptionColumn,
                              history ? QStringLiteral("BRANCHCODEID") : QStringLiteral("0"),
                              history ? QStringLiteral("TRANSACTIONID") : QStringLiteral("0"), Table, KeyColumn),
                  {id});
    const QString number = q.Fields(0).AsString();
    const QString description = q.Fields(1).AsString();
    const int branch = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const int transactionID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    BeforeDeleteRow(q, id, number);
    ExecSQLValues(q, QStringLiteral("delete from %1 where %2 = ?").arg(Table, KeyColumn), {id});
    q.Close();
    AfterDeleteRow(q, id);
    if (history && transactionID > 0)
        AddDeleteHistory(q, TransactionType, branch, number, FUserID, transactionID);
    if (const std::unique_ptr<TPostAudit> audit = MakeAudit(); audit && IsAuditTriggerActive(q)) {
        audit->SetUserID(FUserID);
        audit->SetOldDescription(description);
        audit->SetOldNumber(number);
        WriteAuditTrail(*audit, q, TPostAudit::amDelete, -1);
    }
}

// ---- releases and results

TProductionDocumentList::TProductionDocumentList(const TDMPrerequisite& prerequisite)
    : TManufactureListDataModule(prerequisite), FJobs(std::make_unique<TUpdateWODet>())
{
}

TProductionDocumentList::~TProductionDocumentList() = default;

void TProductionDocumentList::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    ExecSQLValues(q, QStringLiteral("select WOID, GLHISTID, cast(%1 as date) from %2 where ID = ?").arg(DateColumn, Table), {id});
    const int wo = q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    const int glHistID = q.Fields(1).AsInteger();
    const TDateTime date = q.Fields(2).AsDateTime();
    q.Close();
    CheckTransactionPeriod(q, PRS::STR_DATE.Text(), nullptr, date, false);
    // Its work order is held too: a clerk editing it refuses the delete.
    if (wo > 0) {
        TPost_WO order;
        if (!order.LockRecord(q, wo, false))
            throw Exception(Format(ProductionText::WO_BEING_EDITED.Text(),
                                   {SelectText(q, QStringLiteral("select WONo from WO where ID = ?"), {wo})}));
    }
    FJobs->Clear();
    ExecSQLValues(q, QStringLiteral("select distinct coalesce(d.WODETID, m.WODETID) from %1 d join %2 m on m.ID = d.ID where d.ID = ?")
                         .arg(LineTable, Table),
                  {id});
    QList<int> jobIDs;
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull())
            jobIDs << q.Fields(0).AsInteger();
    q.Close();
    for (const int j : jobIDs)
        FJobs->AddLine(wo, j);
    RemoveItemHistory(q, id, date, number);
    ProductionSerialNumbers::RemoveDocumentNumbers(q, LineTable, id);
    MakePoster()->InsertBalanceTemp(q, UserID(), glHistID, QStringLiteral("Delete ") + number);
    ExecSQLValues(q, QStringLiteral("delete from %1 where ID = ?").arg(LineTable), {id});
    q.Close();
}

void TProductionDocumentList::AfterDeleteRow(TIBSQL& q, int)
{
    ProductResultCost::SettleJobs(q, *FJobs, 0, UserID());
}

// ---- the members

namespace {
// A result taken back: each line's history leaves its own warehouse.
class TResultWithdrawal : public TPostItem_ProdResult {
public:
    bool UseLineWarehouse() override { return true; }
};
} // namespace

TdmMaterialReleases::TdmMaterialReleases(const TDMPrerequisite& prerequisite) : TProductionDocumentList(prerequisite)
{
    tblList.SetName(QStringLiteral("tblMatRls"));
    Table = QStringLiteral("MATRLS");
    LineTable = QStringLiteral("MATRLSDET");
    NumberColumn = QStringLiteral("RELEASENO");
    DateColumn = QStringLiteral("RELEASEDATE");
    DescriptionColumn = QStringLiteral("DESCRIPTION");
    RightColumn = QStringLiteral("MRC");
    TransactionType = 150;
    EventNames = QStringList{QStringLiteral("MATERIAL_RELEASE")};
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

TdmProdMatResults::TdmProdMatResults(const TDMPrerequisite& prerequisite) : TProductionDocumentList(prerequisite)
{
    tblList.SetName(QStringLiteral("tblProdResult"));
    Table = QStringLiteral("PRODRESULT");
    LineTable = QStringLiteral("PRODRESULTDET");
    NumberColumn = QStringLiteral("RESULTNO");
    DateColumn = QStringLiteral("RESULTDATE");
    RightColumn = QStringLiteral("FGD");
    TransactionType = 155;
    EventNames = QStringList{QStringLiteral("PRODUCT_RESULT")};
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
    // Each line leaves the warehouse its history put it in.
    AppendWithdrawnItems(q, QStringLiteral("select d.Seq, d.ItemNo, d.Quantity, d.UnitRatio, coalesce(h.WarehouseId, d.WarehouseId) "
                                           "WarehouseId, d.ItemHistID, i.ItemType from ProdResultDet d join Item i on i.ItemNo = "
                                           "d.ItemNo left join ItemHist h on h.ItemHistID = d.ItemHistID where d.ID = ?"),
                         id, items);
    TResultWithdrawal poster;
    poster.PostResult(q, id, date, -1, number, items);
}

// ---- work orders

TdmWOList::TdmWOList(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblWO"));
    Table = QStringLiteral("WO");
    NumberColumn = QStringLiteral("WONO");
    DescriptionColumn = QStringLiteral("DESCRIPTION");
    RightColumn = QStringLiteral("PORDERC");
    TransactionType = 145;
    EventNames = QStringList{QStringLiteral("WORK_ORDER")};
    ResetFilter();
}

void TdmWOList::ResetFilter()
{
    TManufactureListDataModule::ResetFilter();
    PersonInChargeID = -1;
    ProdDepartmentID = -1;
    FilterByWODate = true;
    WODateFrom = DateFrom;
    WODateTo = DateTo;
    FilterByExpectedDate = false;
    ExpectedDateFrom = DateFrom;
    ExpectedDateTo = DateTo;
    ShowOnProcess = true;
    ShowClosed = false;
}

QString TdmWOList::ListSelect() const
{
    return QStringLiteral("select r.ID, r.WONo, r.Description, r.WODate, r.ExpectedDate, p.InChargeName, d.ProdDepartmentName, r.Finished, "
                          "r.TRANSACTIONID, r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID from WO r left join PersonInCharge p on p.InChargeID "
                          "= r.PersonInChargeID left join ProdDepartment d on d.ProdDepartmentID = r.ProdDepartmentID where %1 order by "
                          "r.WONo");
}

QStringList TdmWOList::Conditions() const
{
    const auto range = [](const char* column, TDateTime from, TDateTime to) {
        return QStringLiteral("cast(r.%1 as date) between '%2' and '%3'")
            .arg(QString::fromLatin1(column), from.ToQDate().toString(Qt::ISODate), to.ToQDate().toString(Qt::ISODate));
    };
    QStringList where;
    if (PersonInChargeID > 0)
        where << QStringLiteral("r.PersonInChargeID = %1").arg(PersonInChargeID);
    if (ProdDepartmentID > 0)
        where << QStringLiteral("r.ProdDepartmentID = %1").arg(ProdDepartmentID);
    if (FilterByWODate)
        where << range("WODate", WODateFrom, WODateTo);
    if (FilterByExpectedDate)
        where << range("ExpectedDate", ExpectedDateFrom, ExpectedDateTo);
    if (!(ShowOnProcess && ShowClosed))
        where << QStringLiteral("coalesce(r.Finished, 0) in (%1)")
                     .arg(ShowOnProcess ? QStringLiteral("0") : ShowClosed ? QStringLiteral("1") : QStringLiteral("-1"));
    return where;
}

std::unique_ptr<TPostGL> TdmWOList::MakePoster() const { return std::make_unique<TPost_WO>(); }
std::unique_ptr<TPostAudit> TdmWOList::MakeAudit() const { return std::make_unique<TPostAudit_WO>(); }

void TdmWOList::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    ExecSQLValues(q, QStringLiteral("select cast(WODate as date) from WO where ID = ?"), {id});
    const TDateTime date = q.Fields(0).AsDateTime();
    q.Close();
    CheckTransactionPeriod(q, PRS::STR_DATE.Text(), nullptr, date, false);
    // A job that releases, results or period ends draw on keeps the work order.
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from MatRlsDet d join MatRls m on m.ID = d.ID where coalesce(d.WODetID, m.WODetID) in "
                                     "(select ID from WODet where WOID = ?)"),
                   id, number, PRS::TypeMaterialRelease.Text());
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from MatRls where WOID = ?"), id, number, PRS::TypeMaterialRelease.Text());
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from ProdResultDet where WODetID in (select ID from WODet where WOID = ?)"), id,
                   number, PRS::TypeProductResult.Text());
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from ProdResult where WOID = ?"), id, number, PRS::TypeProductResult.Text());
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from PEEXPENSEPROD where WODetID in (select ID from WODet where WOID = ?)"), id,
                   number, PRS::STR_TYPEPERIODEND.Text());
    for (const char* child : {"WODetMat", "WODetExpense"})
        ExecSQLValues(q, QStringLiteral("delete from %1 where WODetID in (select ID from WODet where WOID = ?)").arg(QString::fromLatin1(child)),
                      {id});
    ExecSQLValues(q, QStringLiteral("delete from WODet where WOID = ?"), {id});
    q.Close();
}

// ---- bills of materials

TdmBOMList::TdmBOMList(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblBOM"));
    Table = QStringLiteral("PRODBOM");
    KeyColumn = QStringLiteral("BOMID");
    NumberColumn = QStringLiteral("BOMNO");
    DescriptionColumn = QStringLiteral("DESCRIPTION");
    RightColumn = QStringLiteral("BOMC");
    TransactionType = 140;
    EventNames = QStringList{QStringLiteral("BILL_OF_MAT"), QStringLiteral("ITEM")};
    ResetFilter();
}

void TdmBOMList::ResetFilter()
{
    TManufactureListDataModule::ResetFilter();
    CategoryID = -1;
    ItemNoFilter.clear();
    SuspendedFilter = 0;
}

QString TdmBOMList::ListSelect() const
{
    return QStringLiteral("select r.BOMID, r.BOMNo, r.Description, r.ItemNo, i.ItemDescription, r.Suspended, r.BOMIsDefault, r.TRANSACTIONID, "
                          "r.IMPORTEDTRANSACTIONID, r.BRANCHCODEID from ProdBOM r left join Item i on r.ItemNo = i.ItemNo where %1 order "
                          "by r.BOMNo");
}

QStringList TdmBOMList::Conditions() const
{
    QStringList where;
    if (CategoryID > 0)
        where << QStringLiteral("i.CategoryID = %1").arg(CategoryID);
    if (!ItemNoFilter.isEmpty())
        where << QStringLiteral("r.ItemNo = '%1'").arg(QString(ItemNoFilter).replace(u'\'', QStringLiteral("''")));
    if (SuspendedFilter == 0 || SuspendedFilter == 1)
        where << QStringLiteral("coalesce(r.Suspended, 0) = %1").arg(SuspendedFilter);
    return where;
}

std::unique_ptr<TPostGL> TdmBOMList::MakePoster() const { return std::make_unique<TPost_BOM>(); }
std::unique_ptr<TPostAudit> TdmBOMList::MakeAudit() const { return std::make_unique<TPostAudit_BOM>(); }

void TdmBOMList::BeforeDeleteRow(TIBSQL& q, int id, const QString&)
{
    for (const char* child : {"ProdBOMMat", "ProdBOMExpense"})
        ExecSQLValues(q, QStringLiteral("delete from %1 where BOMID = ?").arg(QString::fromLatin1(child)), {id});
    q.Close();
}

// ---- conversion costs

TdmConvertionCosts::TdmConvertionCosts(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblConvCosts"));
    Table = QStringLiteral("PRODEXPENSE");
    KeyColumn = QStringLiteral("EXPENSEID");
    NumberColumn = QStringLiteral("EXPENSENO");
    DescriptionColumn = QStringLiteral("EXPENSENAME");
    RightColumn = QStringLiteral("STDCOSTC");
    TransactionType = 139;
    EventNames = QStringList{QStringLiteral("PROD_EXPENSE")};
    ResetFilter();
}

void TdmConvertionCosts::ResetFilter()
{
    TManufactureListDataModule::ResetFilter();
    SuspendedFilter = 2;
}

QString TdmConvertionCosts::ListSelect() const { return QStringLiteral("select r.* from ProdExpense r where %1 order by r.ExpenseNo"); }

QStringList TdmConvertionCosts::Conditions() const
{
    if (SuspendedFilter == 0 || SuspendedFilter == 1)
        return {QStringLiteral("coalesce(r.Suspended, 0) = %1").arg(SuspendedFilter)};
    return {};
}

std::unique_ptr<TPostGL> TdmConvertionCosts::MakePoster() const { return std::make_unique<TPost_ConvertionCost>(); }
std::unique_ptr<TPostAudit> TdmConvertionCosts::MakeAudit() const { return std::make_unique<TPostAudit_ProdExpense>(); }

void TdmConvertionCosts::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from WODetExpense where ProdExpenseID = ?"), id, number, PRS::TypeWorkOrder.Text());
}

// ---- production departments

TdmProdDepartments::TdmProdDepartments(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblProdDepartments"));
    Table = QStringLiteral("PRODDEPARTMENT");
    KeyColumn = QStringLiteral("PRODDEPARTMENTID");
    NumberColumn = QStringLiteral("PRODDEPARTMENTNAME");
    DescriptionColumn = QStringLiteral("DESCRIPTION");
    RightColumn = QStringLiteral("STDCOSTC");
    EventNames = QStringList{QStringLiteral("PROD_DEPARTMENT"), QStringLiteral("PRODDEPARTMENT")};
}

QString TdmProdDepartments::ListSelect() const
{
    return QStringLiteral("select r.* from ProdDepartment r where %1 order by r.ProdDepartmentName");
}

std::unique_ptr<TPostGL> TdmProdDepartments::MakePoster() const { return std::make_unique<TPost_ProductionDepartment>(); }
std::unique_ptr<TPostAudit> TdmProdDepartments::MakeAudit() const { return std::make_unique<TPostAudit_ProdDepartment>(); }

void TdmProdDepartments::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from WO where ProdDepartmentID = ?"), id, number, PRS::TypeWorkOrder.Text());
}

// ---- persons in charge

TdmPersonsInCharge::TdmPersonsInCharge(const TDMPrerequisite& prerequisite) : TManufactureListDataModule(prerequisite)
{
    tblList.SetName(QStringLiteral("tblPersonsInCharge"));
    Table = QStringLiteral("PERSONINCHARGE");
    KeyColumn = QStringLiteral("INCHARGEID");
    NumberColumn = QStringLiteral("INCHARGENO");
    DescriptionColumn = QStringLiteral("INCHARGENAME");
    // Held to the right that deletes a work order.
    RightColumn = QStringLiteral("PORDERC");
    EventNames = QStringList{QStringLiteral("PERSONINCHARGE")};
}

QString TdmPersonsInCharge::ListSelect() const { return QStringLiteral("select r.* from PersonInCharge r where %1 order by r.InChargeNo"); }

std::unique_ptr<TPostGL> TdmPersonsInCharge::MakePoster() const { return std::make_unique<TPost_PersonInCharge>(); }
std::unique_ptr<TPostAudit> TdmPersonsInCharge::MakeAudit() const { return std::make_unique<TPostAudit_PersonInCharge>(); }

void TdmPersonsInCharge::BeforeDeleteRow(TIBSQL& q, int id, const QString& number)
{
    RefuseWhenUsed(q, QStringLiteral("select first 1 1 from WO where PersonInChargeID = ?"), id, number, PRS::TypeWorkOrder.Text());
}
