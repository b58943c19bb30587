#pragma once
// The monthly budget of one project or one department, account by account, for one calendar
// year: PERIOD1 is January of the budget year, PERIOD12 December, whatever the fiscal periods.
// The income-statement accounts without sub-accounts and not suspended come in three groups
// (revenue and other income; cost of goods sold; expense and other expense), each a list of
// every such account with the owner's budget row of the year, or empty months when it has none.
//
// A budget row exists only while one of its months is not zero. Only a leaf department or
// project carries a budget. A project's months are bounded by its start and finish dates; a
// department has all twelve months of every year. Everything stays in the module's
// transaction until SaveBudget; the header row in edit mode marks that something changed.

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>
#include <functional>

class TdmProjectBudget : public TAnchestorDataModule {
public:
    using TSetAmountEvent = std::function<void(QObject* sender, Currency amount)>;
    using TSetTextEvent = std::function<void(QObject* sender, const QString& text)>;

    TdmProjectBudget(QObject* owner, TIBDatabase* database, int recordID, int userID, bool isProject,
                     TIBTransaction* transaction);
    ~TdmProjectBudget() override;

    TIBDataSet tblProject;
    TIBDataSet tblBudgetRevenue;
    TIBDataSet tblBudgetItem;
    TIBDataSet tblBudgetExpense;
    TIBSQL sqlMisc;
    TIBTransaction TransProjectBudget;

    TSetAmountEvent OnSetBudgetItem, OnSetBudgetExpense, OnSetBudgetRevenue;
    TSetAmountEvent OnSetBudgetItemByPeriod, OnSetBudgetExpenseByPeriod, OnSetBudgetRevenueByPeriod;
    TSetAmountEvent OnSetProfitLoss, OnSetProfitLossByPeriod;
    TSetTextEvent OnSetProjectNo, OnSetFormCaption;
    std::function<void(QObject* sender, int year)> OnSetGLYear;
    std::function<void(QObject* sender, int first, int last)> OnSetMinMaxPeriod;

    bool IsProject() const { return FIsProject; }
    int DataID() const { return FDataID; }
    int GLYear() const { return FGLYear; }
    void SetGLYear(int year) { FGLYear = year; }
    // The selected months, "1" to "12".
    QStringList& Months() { return FMonths; }
    TIBTransaction* WorkTransaction() { return FOutside ? FOutside : &TransProjectBudget; }
    bool Modified() const;

    void AttachDatabase(bool openBudgets);
    void OpenRecord(int id, bool openBudgets);
    void OpenBudgets(int id, bool resetMonths);
    void RefreshPeriods(bool resetMonths);
    // First and last budget month of the budget year.
    void BudgetRange(int& first, int& last);
    // Recomputes the selected-month totals and reports them with both profit-or-loss figures.
    void RecalculateSelected();
    void ClearBudget();
    void ClearRecord(TIBDataSet& grid);
    void SaveBudget();
    // Changes the budget year (the form has checked it): pending grid edits are posted first.
    void ChangeYear(int year);
    void Rollback();
    // Puts the header into edit mode; refused for a department or project with sub-records.
    void EditHeader();

    Currency TotalItem, TotalExpense, TotalRevenue;
    Currency ItemByPeriod, ExpenseByPeriod, RevenueByPeriod;

private:
    enum class TGroup { Cost, Expense, Revenue };
    TIBDataSet& Grid(TGroup g);
    void SetupGrid(TIBDataSet& grid, TGroup group);
    void GridAfterEdit(TIBDataSet& grid);
    void GridBeforePost(TIBDataSet& grid);
    void GridAfterPost(TIBDataSet& grid, TGroup group);
    Currency GroupTotal(TGroup group);
    Currency GroupSelected(TGroup group);
    QString TypeCondition(TGroup group) const;
    void FireTotals();
    QString Table() const;
    QString Key() const;
    void PostPendingGrids();

    TIBDatabase* FDatabase;
    TIBTransaction* FOutside;
    int FDataID;
    int FUserID;
    bool FIsProject;
    int FGLYear = 0;
    int FCurrentPeriod = 0;
    bool FFirstOpen = true;
    QStringList FMonths;
};
