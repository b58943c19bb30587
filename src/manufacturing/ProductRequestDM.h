#pragma once
// The production request schedule (mode 2) and the material resource schedule (mode 1): one row
// per stock leaf item of the mode's production types and, for every week (Sunday to Saturday) or
// month of a date range, what documents plan for the item in that period, in base units (each
// line's quantity times its unit ratio, rounded once, summed). Mode 2, for finished goods and work
// in process: sales orders by their estimated ship date (ORDERn), work orders made for a sales
// order (PRODORDERn) and other work orders (PRODUCTIONn) by their expected date. Mode 1, for raw
// and subsidiary materials and work in process: work orders' material needs by the order's date
// (REQUESTn) and purchase orders by their expected date, or the order date when none (ORDERn).
// Every line of the range counts, whatever its state. "PURCHASE_ORDER", "SALES_ORDER" and
// "WORK_ORDER" bring the families they concern up to date; each family is read in one statement
// for all items, in a read transaction that ends with it.

#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>

class TIBDatabase;
class TProductionReader;

class TdmProductRequest : public TAnchestorDataModule {
public:
    TdmProductRequest(QObject* owner, TIBDatabase* database, int mode);
    ~TdmProductRequest() override;

    int Mode() const { return FMode; }
    TDateTime DateFrom() const { return FDateFrom; }
    TDateTime DateTo() const { return FDateTo; }
    int PeriodType() const { return FPeriodType; }
    // Each stores its value and refreshes when it differs.
    void SetDateFrom(TDateTime v);
    void SetDateTo(TDateTime v);
    void SetPeriodType(int v);

    // Starts following the three events (when asked) and refreshes.
    void Connect(bool followEvents = true);
    // Periods, fields and rows built again.
    void Refresh();
    // What the event concerns read again for every row.
    void EventAlert(const QString& eventName);

    // Seq (from 1), StartDate, ToDate.
    TMemTable tblPeriode;
    // ITEMNO, ITEMDESCRIPTION, then per period the mode's families.
    TMemTable tblRequest;
    // The mode's value families, in field order.
    QStringList Families() const;

    std::function<void(TdmProductRequest&)> OnAfterLoad;
    std::function<void(TdmProductRequest&)> OnProgress;

private:
    void BuildPeriods();
    void LoadFamilies(const QStringList& families);
    int PeriodOf(const QDate& date) const;

    TIBDatabase* FDatabase;
    int FMode;
    TDateTime FDateFrom, FDateTo;
    int FPeriodType = 0;
    std::vector<std::pair<QDate, QDate>> FPeriods;
    std::unique_ptr<TProductionReader> FReader;
};
