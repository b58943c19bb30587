#pragma once
// The quantity and cost control of a contractor project: for each material of its budget (and
// each non-inventory item bought for it outside the budget), each labour cost and each other
// cost account, what the budget allows against what was requested, ordered, received,
// invoiced (net of returns) and used, and what remains, in the budget line's unit. Read only:
// nothing is written. Every figure is an exact sum over the documents' lines.

#include "inventory/AdjustmentSession.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

struct TProjectControlRow {
    QString ItemCostNo;
    QString Description;
    QString Unit;
    Currency UnitRatio = Currency(1);
    Currency QtyRAB, CostRAB, TotalRAB;
    Currency QtyRequisition;
    Currency QtyPO, CostPO, TotalPO;
    Currency QtyRI;
    Currency QtyPI, CostPI, TotalPI;
    Currency QtySisa, TotalSisa;
    Currency QtyInUsed, CostInUsed, TotalUsed;
    Currency QtyBalance, TotalBalance;
    QString SortKey;
    int CostId = 0;
    int JobId = 0;
    // The row of a job given to a sub-contractor: the item's other lines never merge into it.
    bool SubContracted = false;
};

class TdmProjectControl : public TAdjustmentSession {
public:
    TdmProjectControl(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID);
    ~TdmProjectControl() override;

    // Refused without the right to the control.
    void ConnectDatabase();
    void LoadControl(int projectID, bool material, bool labourCost, bool otherCost);

    int ProjectID() const { return FProjectID; }
    std::vector<TProjectControlRow> Rows;
    // A project was added, changed or ended: the projects to choose from are to be read again.
    std::function<void()> OnProjectsChanged;

private:
    void AddMaterial();
    void AddProjectCosts();
    void AddOtherCosts();
    void PurchaseFigures(TProjectControlRow& r, const QString& itemNo, int jobID);
    static void Compute(TProjectControlRow& r);
    TProjectControlRow* Find(const QString& itemCostNo);

    int FProjectID;
};
