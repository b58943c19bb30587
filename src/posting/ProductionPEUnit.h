#pragma once
// The value of production work in progress at the end of a month: the materials released to
// work-order details in the month (up to their plan), the expenses allocated to them by the
// portion produced, less the cost of the month's production results, with the details closed
// or finished in the month settled, on top of the WIP inventory account's balance at the end
// of the month before. It reads the manufacturing documents and changes nothing.

#include "fb/IBSQL.h"
#include "model/NvObject.h"
#include "rtl/Currency.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <cstdint>
#include <functional>
#include <memory>

class QProgressBar;
class TfrxReport;
class TIBDatabase;
class TIBTransaction;
class TProductionPEModul;

class TProductionPEMaster {
public:
    explicit TProductionPEMaster(TProductionPEModul* modul);
    int16_t Month() const { return FMonth; }
    int16_t Year() const { return FYear; }
    // A month outside 1-12 raises "Invalid month".
    void SetMonth(int month);
    // A year of 1950 or before raises "Year invalid...\rEnter year as 2 digits".
    void SetYear(int year);
    TProductionPEModul* Modul() const { return FModul; }

private:
    TProductionPEModul* FModul;
    int16_t FMonth = 0;
    int16_t FYear = 0;
};

class TProductionPEModul : public TNvModul {
public:
    TProductionPEModul();
    ~TProductionPEModul() override;

    void SetDatabase(TIBDatabase* database);
    void SetTransaction(TIBTransaction* transaction);
    TProductionPEMaster& Master() { return *FMaster; }
    bool ReportMode() const { return FReportMode; }
    void SetReportMode(bool on) { FReportMode = on; }
    void SetProgressBar(QProgressBar* bar) { FBar = bar; }
    const QString& WIPAccount() const { return FWIPAccount; }
    const QString& POVarianceAccount() const { return FPOVariance; }

    // The default WIP inventory and PO variance accounts.
    void LoadDefaultAccounts();
    // The WIP amount of the master's month and year.
    Currency GetWIPAmount();

private:
    int PeriodEndID(int month, int year);
    // The expense cost of a detail whose account was (or was not) allocated in the period.
    double ExpenseCost(int woDetID, int peid, bool allocated);
    bool FinishedInMonth(int woDetID);
    void Step();

    std::unique_ptr<TProductionPEMaster> FMaster;
    TIBSQL FDriver;
    TIBSQL FLookUp;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    QProgressBar* FBar = nullptr;
    bool FReportMode = false;
    QString FWIPAccount;
    QString FPOVariance;
};

// The formula function GETWIPAMOUNT: the WIP amount of the month in a read transaction of its own.
Currency GetWIPAmount(TIBDatabase* database, int month, int year);

// The report script's work-in-progress function, as every generated report declares it.
inline constexpr const char* WIPAmountScriptDeclaration = "Function GetWIPAmount( iPeriod, iYear : Integer): Currency";
// Answers a call of the report's user-function event: "GETWIPAMOUNT" (the name as the report
// hands it over, in upper case) with the month and the year, each taken as a 32-bit integer,
// gives the amount of that month. Any other name answers nothing and returns false.
bool CallWIPAmountScriptFunction(TIBDatabase* database, const QString& upperName, const QVariantList& args,
                                 QVariant& result);
// Declares the function on a report and answers it from the company database; a handler the
// report had already answers every other name.
void AddWIPAmountScriptFunction(TfrxReport& report, TIBDatabase* database);

// The stored product results of jobs take their share of each job's cost, which the production
// period end's expenses are part of: whatever adds or removes those expenses re-costs the results
// of the jobs it touched, in its own transaction, through the routine the manufacturing module
// sets at start-up (none set: nothing to re-cost).
using TProductionRecost = std::function<void(TIBSQL& q, const QList<int>& jobIDs, int userID)>;
void SetProductionResultRecost(TProductionRecost recost);
void RecostProductionJobs(TIBSQL& q, const QList<int>& jobIDs, int userID);
// The jobs whose expenses a period end (PEID) allocated.
QList<int> PeriodEndJobs(TIBSQL& q, int peid);
