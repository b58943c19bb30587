#pragma once
// A work order (WO): a production plan of jobs (WODET), each naming an optional product with its
// quantity and unit, the materials it plans (WODETMAT, items in their units at the standard cost
// in force at the start date) and its conversion costs (WODETEXPENSE, hours at the standard rate).
// Jobs are typed, filled from a bill of materials, from open sales-order lines or from a memorized
// work order; a job's quantity change scales its materials and hours. A work order posts nothing:
// material releases and product results refer to its jobs and decide each job's status (0 open,
// 1 finished, 2 closed by the clerk). Kept through the manufacturing base: numbering, rights
// (PORDERC, PORDERE), the row lock of the order and its jobs, the audit, the branch and the
// transaction history (145), the early header post before the first job.

#include "manufacturing/ManufactureActivityDM.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <functional>

class TfrxReport;
class TIBEvents;

class TdmWorkOrder : public TManufactureDM {
public:
    explicit TdmWorkOrder(const TDMPrerequisite& prerequisite);
    ~TdmWorkOrder() override;

    int GetNewID() override;
    void SetupDataSets() override;
    void OpenDocument(int id) override;
    bool PostPendingEdits() override;
    QString GetTableName() const override { return QStringLiteral("WO"); }
    bool IsModified() const override;

    // ---- filling the jobs
    // The bill's materials and conversion costs into the current job, scaled to the job: with
    // replaceHeader the job takes the bill's description, product, minimum quantity and unit and
    // loses its lines first; without, a job that has a quantity takes the bill's quantities as
    // they stand. Suspended materials or costs are asked about (OnConfirmFromSO); no answer stops.
    void FillFromBOM(int bomID, bool replaceHeader);
    // One job per open line of the sales orders still to be put on work orders (the smaller of
    // what is not shipped and what no work order holds yet), from the product's bill when it has
    // one. A sales order another user holds stops the fill at that order. A material of a job
    // that is work in process made by a default bill gets a job of its own for what the job
    // needs of it, level by level, so the sub-assembly is made before it is released.
    void FillFromSalesOrders(const QList<int>& salesOrderIDs);
    // The jobs of the memorized work orders, each value through its field's rules.
    void CopyFromMemorized(const QStringList& memorizeNos);
    QByteArray MemorizedDocument();
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);

    void DeleteEmptyLines();
    void DeleteLineDetails();
    void GetMaterialStandardCost();
    void GetExpenseStandardCost();
    void UpdateLineStandardCosts();
    void OpenLineDetails(int lineID);
    void CloseLineDetails();
    void PostLineDetails();
    // Every material quantity and conversion hour value of the current job times newValue /
    // oldValue (each 0 counting as 1), rounded once.
    void RescaleLineDetails(Currency newValue, Currency oldValue);
    // Closes (STATUS 2) or reopens (0) the current job; a finished job (1) stays as it is.
    void ToggleLineClosed();
    bool LockLine(int workOrderID);
    // The unit ratio of one of the item's units (Unit2's or Unit3's ratio, else 1).
    Currency GetUnitRatio(const QString& itemNo, const QString& unit);

    // ---- printing
    void PrepareWorkOrderReport(TfrxReport& report);
    void PrepareFormulaReport(TfrxReport& report);
    void PrepareMaterialSlipReport(TfrxReport& report, int warehouseID);
    bool LocateDefaultSlipTemplate();
    int GetDefaultFormulaTemplateID();
    bool UserHasRight(const QString& column);

    TIBEvents* Events() const { return FEvents; }
    void EventAlert(const QString& eventName);

    TIBDataSet tblWO, tblWODet, tblWODetMat, tblWODetExpense;
    TIBTemplateQuery qryTemplate, qryFormulaTemplate, qrySlipTemplate;
    TIBPICQuery qryPersonInCharge;
    TIBProdDepartmentQuery qryProdDepartment;
    TIBItemUnitQuery qryProductUnit, qryMaterialUnit;

    // Lines of a stored work order whose planned total changed in this edit: the total when the
    // edit began and now.
    struct TChangedCost {
        Currency OldCost, NewCost;
    };
    const QMap<int, TChangedCost>& ChangedCosts() const { return FChangedCosts; }

    bool BulkFill = false;
    bool AutoBOM = true;
    TDMNotifyEvent OnDoTemplate, OnDoFormulaTemplate, OnWONoFocus, OnExpectedDateFocus;
    // The module's yes/no questions; no handler answers "no" where a question stops the work and
    // "yes" where it only confirms a quantity.
    std::function<void(QObject* sender, const QString& question, bool& answer)> OnConfirmFromSO;
    // Re-costs the product lines of the product results of the jobs whose planned cost changed,
    // in the order's transaction, before the order's header is stored.
    std::function<void(TdmWorkOrder& order, const QList<int>& lineIDs)> OnRecostProductResults;

private:
    // Jobs for the sub-assemblies among the current job's materials (see FillFromSalesOrders);
    // path holds the bills above, a bill met again is not expanded twice.
    void AddSubAssemblyJobs(QList<int> path);
    void DefineFields();
    void FollowEvents();
    void HeaderNewRecord();
    void ValidateHeader();
    void LineNewRecord();
    void LineBeforeEdit();
    void LineBeforePost();
    void TakeStoredStatus();
    void LineBeforeDelete();
    void LineItemValidate(TField* f);
    void LineItemChange();
    void LineUnitValidate(TField* f);
    void LineUnitChange();
    void LineQuantityChange();
    void LineRatioChange();
    void LineCalcFields(TDataSet* ds);
    void MaterialBeforeInsert();
    void MaterialNewRecord();
    void MaterialBeforeEdit();
    void MaterialValidate(TField* f);
    void MaterialChange();
    void MaterialRatioChange();
    void MaterialBeforeDelete();
    void ExpenseBeforeInsert();
    void ExpenseNewRecord();
    void ExpenseNoValidate();
    void ExpenseNoChange();
    void ExpenseIDChange();
    void ExpenseBeforePost();
    void RecalcLine();
    void TrackLineCostChange(Currency newTotal);
    void EnsureJobLine();
    void CheckPositive(const TDataSet& ds, const char* field);
    bool LineHasDetails(int lineID);
    void UpdateMaterialsFromReleases();
    void RecostProductResults();
    void LoadTemplate(TfrxReport& report, int templateID);
    void HideCosts(TfrxReport& report);
    TDateTime StartDate() const;

    QMap<int, TChangedCost> FChangedCosts;
    bool FCheckMaterialChange = true;
    bool FUpdateMROnOpen = false;
    Currency FLineQuantity, FLineRatio, FLineTotal;
    // The job's status when its edit began (-1 for a new job).
    int FLineStatus = -1;
    Currency FMaterialRatio;
    QString FMaterialItem;
    bool FExpenseGuard = false;
    bool FScrolling = false;
    int FRecalcDepth = 0;
    TIBEvents* FEvents = nullptr;
};
