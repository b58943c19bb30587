/*
 * Keeps the monthly budget of one project or department in three account grids that share one
 * transaction. AttachDatabase opens the header, whose AfterOpen picks the budget year; OpenBudgets
 * then fills the grids for that year, and RefreshPeriods sums and reports the totals. A grid edit
 * first puts the header into edit mode, and that state is the sign of unsaved work that Modified
 * and SaveBudget read. A posted row renews its group's totals through sqlMisc, which the sums,
 * deletes and parent check all use, so no query may stay open in it.
 */
#include "setup/ProjectBudgetDM.h"

#include "core/UserPrivilage.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SetupText.h"

namespace {
QString BudgetPeriodColumns(const QString& prefix)
{
    QStringList columns;
    for (int i = 1; i <= 12; ++i)
        columns << prefix + QStringLiteral("Period%1").arg(i);
    return columns.join(QStringLiteral(", "));
}

void BudgetAddFields(TIBDataSet& ds)
{
    // The names must match the columns and aliases of the select in OpenBudgets. ID is the owning
    // project or department, null together with the year for an account without a budget row.
    ds.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30)->SetRequired(true);
    ds.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60);
    ds.AddField<TSmallintField>(QStringLiteral("ACCOUNTTYPE"));
    ds.AddField<TIntegerField>(QStringLiteral("ID"));
    ds.AddField<TIntegerField>(QStringLiteral("GLYEAR"));
    ds.AddField<TBCDField>(QStringLiteral("OPENINGBALANCE"));
    for (int i = 1; i <= 12; ++i) {
        TField* f = ds.AddField<TBCDField>(QStringLiteral("PERIOD%1").arg(i));
        // A negative amount is shown in parentheses, so -1234.5 reads (1,234.5). The cell editor
        // keeps up to four decimals, the scale the merge casts to.
        f->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
        f->SetEditFormat(QStringLiteral("###0.####"));
    }
}

int BudgetYearOf(TField* f)
{
    // A null date gives 0, which matches no budget year. BudgetMonthOf has no such value and needs
    // a date that is set.
    if (f->IsNull())
        return 0;
    int y, m, d;
    DecodeDate(f->AsDateTime(), y, m, d);
    return y;
}

int BudgetMonthOf(TField* f)
{
    int y, m, d;
    DecodeDate(f->AsDateTime(), y, m, d);
    return m;
}
} // namespace

TdmProjectBudget::TdmProjectBudget(QObject* owner, TIBDatabase* database, int recordID, int userID, bool isProject,
                                   TIBTransaction* transaction)
    : TAnchestorDataModule(owner), FDatabase(database), FOutside(transaction), FDataID(recordID), FUserID(userID),
      FIsProject(isProject)
{
    DataModuleCreate(this);
    // With nowait, a row locked by another transaction fails at once instead of blocking the form,
    // and read committed lets a row that is read again show what others have committed since.
    TransProjectBudget.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tblProject.SetName(QStringLiteral("tblProject"));
    tblProject.AddField<TIntegerField>(QStringLiteral("ID"));
    tblProject.AddField<TStringField>(QStringLiteral("PROJDEPTNO"), 30);
    tblProject.AddField<TStringField>(QStringLiteral("NAME"), 60);
    tblProject.AddField<TBCDField>(QStringLiteral("BUDGETITEM"));
    tblProject.AddField<TBCDField>(QStringLiteral("BUDGETEXPENSE"));
    tblProject.AddField<TBCDField>(QStringLiteral("BUDGETREVENUE"));
    tblProject.AddField<TDateField>(QStringLiteral("START_DATE"));
    tblProject.AddField<TDateField>(QStringLiteral("FINSHED_DATE"));
    tblProject.AddField<TBCDField>(QStringLiteral("PERCENTCOMPLETED"));
    // Runs on every opening of the header, also the one after a save. The number and caption are
    // reported each time, but the budget year is chosen only once, so that reopening does not
    // throw away a year picked since.
    tblProject.AfterOpen = [this](TDataSet*) {
        const QString number = tblProject.FieldByName(QStringLiteral("PROJDEPTNO"))->AsString();
        if (OnSetProjectNo)
            OnSetProjectNo(this, number);
        if (OnSetFormCaption)
            OnSetFormCaption(this, number);
        if (!FFirstOpen)
            return;
        TField* start = tblProject.FieldByName(QStringLiteral("START_DATE"));
        int y, m, d;
        DecodeDate(Date(), y, m, d);
        // A project without a start date is budgeted from the current year, like a department.
        FGLYear = FIsProject && !start->IsNull() ? BudgetYearOf(start) : y;
        if (OnSetGLYear)
            OnSetGLYear(this, FGLYear);
        FCurrentPeriod = 0;
        FFirstOpen = false;
    };
    tblProject.BeforeEdit = [this](TDataSet*) {
        const QString sql = FIsProject ? QStringLiteral("select ProjectID from Project where SubProjectID = ?")
                                       : QStringLiteral("select DeptID from Department where SubDeptID = ?");
        // One record that names this one as its parent is enough to refuse. The exception passes
        // through EditHeader and the grid's BeforeEdit, so the grid row does not enter edit mode
        // either.
        if (SelectExists(sqlMisc, sql, {FDataID}))
            throw Exception(Format(SetupText::DEPT_IS_PARENT.Text(),
                                   {tblProject.FieldByName(QStringLiteral("PROJDEPTNO"))->AsString(),
                                    (FIsProject ? ProjectResourceString::STR_PROJECT.Text()
                                                : ProjectResourceString::STR_DEPARTMENT.Text())
                                        .trimmed()}));
    };
    tblProject.BeforePost = [this](TDataSet*) {
        if (!FIsProject)
            return;
        tblProject.FieldByName(QStringLiteral("BUDGETITEM"))->SetAsCurrency(TotalItem);
        tblProject.FieldByName(QStringLiteral("BUDGETEXPENSE"))->SetAsCurrency(TotalExpense);
        tblProject.FieldByName(QStringLiteral("BUDGETREVENUE"))->SetAsCurrency(TotalRevenue);
    };
    SetupGrid(tblBudgetItem, TGroup::Cost);
    SetupGrid(tblBudgetExpense, TGroup::Expense);
    SetupGrid(tblBudgetRevenue, TGroup::Revenue);
    tblBudgetItem.SetName(QStringLiteral("tblBudgetItem"));
    tblBudgetExpense.SetName(QStringLiteral("tblBudgetExpense"));
    tblBudgetRevenue.SetName(QStringLiteral("tblBudgetRevenue"));
    // The expense group shows February without parentheses and edits July with two decimals.
    tblBudgetExpense.FieldByName(QStringLiteral("PERIOD2"))->SetDisplayFormat(QStringLiteral("#,##0.##"));
    tblBudgetExpense.FieldByName(QStringLiteral("PERIOD7"))->SetEditFormat(QStringLiteral("###0.##"));
}

TdmProjectBudget::~TdmProjectBudget()
{
    // Only the module's own transaction is ended here; one handed in belongs to its caller. An
    // exception leaving a destructor would end the program, so a failed rollback is swallowed.
    try {
        if (!FOutside && TransProjectBudget.InTransaction())
            TransProjectBudget.Rollback();
    } catch (...) {
    }
}

QString TdmProjectBudget::Table() const
{
    return FIsProject ? QStringLiteral("ProjectBudget") : QStringLiteral("DepartmentBudget");
}

QString TdmProjectBudget::Key() const
{
    return FIsProject ? QStringLiteral("ProjectID") : QStringLiteral("DeptID");
}

TIBDataSet& TdmProjectBudget::Grid(TGroup g)
{
    return g == TGroup::Cost ? tblBudgetItem : g == TGroup::Expense ? tblBudgetExpense : tblBudgetRevenue;
}

QString TdmProjectBudget::TypeCondition(TGroup group) const
{
    // The text is put straight after the column name, so it brings its own operator: for expenses
    // "a.AccountType %4" becomes "a.AccountType in (19,20)". The grids and both sums use the same
    // condition and so cover the same account types.
    switch (group) {
    case TGroup::Cost: return QStringLiteral("=18");
    case TGroup::Expense: return QStringLiteral("in (19,20)");
    default: return QStringLiteral("in (17,21)");
    }
}

void TdmProjectBudget::SetupGrid(TIBDataSet& grid, TGroup group)
{
    BudgetAddFields(grid);
    // A grid lists every account of its group: rows come neither in nor out through it.
    grid.BeforeInsert = [](TDataSet*) { Abort(); };
    grid.BeforeDelete = [](TDataSet*) { Abort(); };
    grid.BeforeEdit = [this](TDataSet*) { EditHeader(); };
    grid.AfterEdit = [this, &grid](TDataSet*) { GridAfterEdit(grid); };
    grid.BeforePost = [this, &grid](TDataSet*) { GridBeforePost(grid); };
    grid.AfterPost = [this, &grid, group](TDataSet*) { GridAfterPost(grid, group); };
}

void TdmProjectBudget::AttachDatabase(bool openBudgets)
{
    TransProjectBudget.SetDefaultDatabase(FDatabase);
    TIBTransaction* tr = WorkTransaction();
    for (TIBDataSet* ds : {&tblProject, &tblBudgetItem, &tblBudgetExpense, &tblBudgetRevenue}) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(tr);
    }
    sqlMisc.SetDatabase(FDatabase);
    sqlMisc.SetTransaction(tr);
    // An outside transaction is also started when it is idle, but committing it or rolling it back
    // stays with its owner.
    if (!tr->InTransaction())
        tr->StartTransaction();
    OpenRecord(FDataID, openBudgets);
}

void TdmProjectBudget::OpenRecord(int id, bool openBudgets)
{
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    // Set before the budgets are opened, because the sums and the parent check read FDataID and
    // not the id passed on to the grids.
    FDataID = id;
    // Both selects return the same column names, so one field list serves both kinds. A department
    // gets zero amounts and today's date twice; those dates bound nothing, as BudgetRange and
    // AfterOpen use the dates of a project only.
    const QString select =
        FIsProject ? QStringLiteral("select ProjectID ID, ProjectNo ProjDeptNo, ProjectName Name, BudgetItem, BudgetExpense, "
                                   "BudgetRevenue, Start_Date, FINSHED_DATE, PERCENTCOMPLETED from Project where ProjectID = :ID")
                   : QStringLiteral("select DeptID ID, DeptNo ProjDeptNo, DeptName Name, 0.0000 BudgetItem, 0.0000 BudgetExpense, "
                                    "0.0000 BudgetRevenue, Current_Date Start_Date, Current_Date FINSHED_DATE, 0.0000 "
                                    "PERCENTCOMPLETED from Department where DeptID = :ID");
    tblProject.Close();
    tblProject.SetSelectSQL(select);
    tblProject.SetRefreshSQL(select);
    tblProject.SetModifySQL(FIsProject ? QStringLiteral("update Project set BUDGETITEM = :BUDGETITEM, BUDGETEXPENSE = "
                                                        ":BUDGETEXPENSE, BUDGETREVENUE = :BUDGETREVENUE where PROJECTID = :OLD_ID")
                                       // A department's header keeps nothing: it is only read, so
                                       // that a clerk editing the department's card meanwhile
                                       // does not stand in the way of its budget.
                                       : QStringLiteral("select DeptID from Department where DeptID = :OLD_ID"));
    tblProject.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    // The first opening sets FGLYear and OpenBudgets binds that year, so the header has to be
    // opened before the grids.
    tblProject.Open();
    if (openBudgets)
        OpenBudgets(id, true);
}

void TdmProjectBudget::OpenBudgets(int id, bool resetMonths)
{
    const QString table = Table(), key = Key();
    for (const TGroup group : {TGroup::Cost, TGroup::Expense, TGroup::Revenue}) {
        TIBDataSet& grid = Grid(group);
        grid.Close();
        // The owner and year conditions stand in the join and not in the where clause, so an
        // account without a budget row still comes out, with null months. The subquery drops each
        // account that is the parent of another one.
        grid.SetSelectSQL(
            QStringLiteral("select a.GLAccount, a.AccountName, a.AccountType, p.%1 ID, p.GLYear, p.OpeningBalance, %2 from "
                           "GLAccnt a left outer join %3 p on a.GLAccount = p.GLAccount and p.%1 = :ID and p.GLYear = :GLYear "
                           "where (a.AccountType %4) and (Suspended = 0) and (select count(GLAccount) from GLAccnt where "
                           "ParentAccount = a.GLAccount)=0 order by a.GLAccount")
                .arg(key, BudgetPeriodColumns(QStringLiteral("p.")), table, TypeCondition(group)));
        grid.SetRefreshSQL(QStringLiteral("select a.GLAccount, a.AccountName, a.AccountType, p.%1 ID, p.GLYear, "
                                          "p.OpeningBalance, %2 from GLAccnt a left outer join %3 p on a.GLAccount = "
                                          "p.GLAccount and p.%1 = :ID and p.GLYear = :GLYear where a.GLAccount = :GLAccount")
                               .arg(key, BudgetPeriodColumns(QStringLiteral("p.")), table));
        // Only the months typed into the row are written: a month another user saved meanwhile,
        // which this grid still shows as it was, keeps the stored amount (the row is read again
        // after the post). A row left with twelve empty months is removed after.
        QStringList updates, values;
        // If March was null and 500 is typed, the two are distinct and Period3 becomes 500. If
        // April still shows 200, it is not distinct and keeps b.Period4, whatever is stored by
        // now. Clearing a month is a change too and writes null. In the insert an unchanged month
        // becomes null. The casts give the parameters in the comparison a type.
        for (int i = 1; i <= 12; ++i) {
            const QString typed = QStringLiteral("cast(:PERIOD%1 as numeric(18,4))").arg(i);
            const QString changed =
                QStringLiteral("%1 is distinct from cast(:OLD_PERIOD%2 as numeric(18,4))").arg(typed).arg(i);
            updates << QStringLiteral("Period%1 = iif(%2, %3, b.Period%1)").arg(i).arg(changed, typed);
            values << QStringLiteral("iif(%1, %2, null)").arg(changed, typed);
        }
        // The table rdb$database has exactly one row, so the merge acts once: it updates the
        // budget row of this account, owner and year, or inserts it. A row that another user has
        // committed since the grid was read is updated, not added twice.
        grid.SetModifySQL(QStringLiteral("merge into %1 b using rdb$database on b.GLAccount = :GLACCOUNT and b.%2 = :ID and "
                                         "b.GLYear = :GLYEAR when matched then update set %3 when not matched then insert "
                                         "(GLAccount, %2, GLYear, %4) values (:GLACCOUNT, :ID, :GLYEAR, %5)")
                              .arg(table, key, updates.join(QStringLiteral(", ")), BudgetPeriodColumns(QString()),
                                   values.join(QStringLiteral(", "))));
        grid.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        grid.ParamByName(QStringLiteral("GLYear")).SetAsInteger(FGLYear);
        grid.Open();
    }
    RefreshPeriods(resetMonths);
}

void TdmProjectBudget::BudgetRange(int& first, int& last)
{
    // A date narrows the range only in its own year. A project from 15 April 2023 to 30 September
    // 2024 gets months 4 to 12 in 2023 and 1 to 9 in 2024. A null date leaves its end at 1 or 12.
    first = 1;
    last = 12;
    if (!FIsProject)
        return;
    TField* start = tblProject.FieldByName(QStringLiteral("START_DATE"));
    TField* finish = tblProject.FieldByName(QStringLiteral("FINSHED_DATE"));
    if (!start->IsNull() && BudgetYearOf(start) == FGLYear)
        first = BudgetMonthOf(start);
    if (!finish->IsNull() && BudgetYearOf(finish) == FGLYear)
        last = BudgetMonthOf(finish);
}

void TdmProjectBudget::RefreshPeriods(bool resetMonths)
{
    int first = 1, last = 12;
    BudgetRange(first, last);
    // The selection has to be settled before the sums, as GroupSelected reads FMonths. Without the
    // reset, the months chosen earlier or restored by the form stay.
    if (resetMonths) {
        FMonths.clear();
        for (int m = first; m <= last; ++m)
            FMonths << QString::number(m);
    }
    TotalItem = GroupTotal(TGroup::Cost);
    TotalExpense = GroupTotal(TGroup::Expense);
    TotalRevenue = GroupTotal(TGroup::Revenue);
    ItemByPeriod = GroupSelected(TGroup::Cost);
    ExpenseByPeriod = GroupSelected(TGroup::Expense);
    RevenueByPeriod = GroupSelected(TGroup::Revenue);
    FireTotals();
    // Told last: the form answers by rebuilding its month list and calling RecalculateSelected,
    // which replaces the selected amounts set above.
    if (OnSetMinMaxPeriod)
        OnSetMinMaxPeriod(this, first, last);
}

void TdmProjectBudget::FireTotals()
{
    if (OnSetBudgetItem) OnSetBudgetItem(this, TotalItem);
    if (OnSetBudgetItemByPeriod) OnSetBudgetItemByPeriod(this, ItemByPeriod);
    if (OnSetBudgetRevenue) OnSetBudgetRevenue(this, TotalRevenue);
    if (OnSetBudgetRevenueByPeriod) OnSetBudgetRevenueByPeriod(this, RevenueByPeriod);
    if (OnSetBudgetExpense) OnSetBudgetExpense(this, TotalExpense);
    if (OnSetBudgetExpenseByPeriod) OnSetBudgetExpenseByPeriod(this, ExpenseByPeriod);
    // Revenue of 1000, cost of 400 and expense of 250 give 350; a loss comes out negative.
    if (OnSetProfitLoss) OnSetProfitLoss(this, TotalRevenue - TotalItem - TotalExpense);
    if (OnSetProfitLossByPeriod) OnSetProfitLossByPeriod(this, RevenueByPeriod - ItemByPeriod - ExpenseByPeriod);
}

void TdmProjectBudget::RecalculateSelected()
{
    // The full totals do not depend on the selected months, so they are not queried again here.
    ItemByPeriod = GroupSelected(TGroup::Cost);
    ExpenseByPeriod = GroupSelected(TGroup::Expense);
    RevenueByPeriod = GroupSelected(TGroup::Revenue);
    if (OnSetBudgetItemByPeriod) OnSetBudgetItemByPeriod(this, ItemByPeriod);
    if (OnSetBudgetRevenueByPeriod) OnSetBudgetRevenueByPeriod(this, RevenueByPeriod);
    if (OnSetBudgetExpenseByPeriod) OnSetBudgetExpenseByPeriod(this, ExpenseByPeriod);
    if (OnSetProfitLossByPeriod) OnSetProfitLossByPeriod(this, RevenueByPeriod - ItemByPeriod - ExpenseByPeriod);
}

// Sums are taken exactly in the engine's fixed point, never through floating point.
Currency TdmProjectBudget::GroupTotal(TGroup group)
{
    QStringList sums;
    // Each month is coalesced on its own, since a sum over nothing but nulls is null and one such
    // month would turn the whole addition null.
    for (int i = 1; i <= 12; ++i)
        sums << QStringLiteral("coalesce(sum(b.Period%1), 0)").arg(i);
    QString sql = QStringLiteral("select %1 from %2 b inner join GLAccnt a on b.GLAccount = a.GLAccount where b.%3 = ? "
                                 "and a.AccountType %4 and a.Suspended = 0")
                      .arg(sums.join(QStringLiteral(" + ")), Table(), Key(), TypeCondition(group));
    QVariantList values{FDataID};
    // A project's totals take every year of its budget; a department's the budget year.
    if (!FIsProject) {
        sql += QStringLiteral(" and b.GLYear = ?");
        values << FGLYear;
    }
    TIBSQL& q = sqlMisc;
    q.Close();
    q.SetSQLText(sql);
    for (int i = 0; i < values.size(); ++i)
        q.Params(i).SetAsInteger(values.at(i).toInt());
    q.ExecQuery();
    const Currency total = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return total;
}

Currency TdmProjectBudget::GroupSelected(TGroup group)
{
    QStringList sums;
    for (const QString& month : FMonths) {
        bool ok = false;
        const int m = month.toInt(&ok);
        if (ok && m >= 1 && m <= 12)
            sums << QStringLiteral("coalesce(sum(b.Period%1), 0)").arg(m);
    }
    if (sums.isEmpty())
        return Currency();
    TIBSQL& q = sqlMisc;
    q.Close();
    // Unlike GroupTotal, this always keeps to the budget year, for a project too.
    q.SetSQLText(QStringLiteral("select %1 from %2 b inner join GLAccnt a on b.GLAccount = a.GLAccount where b.%3 = ? and "
                                "b.GLYear = ? and a.AccountType %4 and a.Suspended = 0")
                     .arg(sums.join(QStringLiteral(" + ")), Table(), Key(), TypeCondition(group)));
    q.Params(0).SetAsInteger(FDataID);
    q.Params(1).SetAsInteger(FGLYear);
    q.ExecQuery();
    const Currency total = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return total;
}

void TdmProjectBudget::EditHeader()
{
    // The parent check runs only on the change into edit mode; later grid edits find the header
    // already there and cost no query.
    if (tblProject.State() != TDataSetState::dsEdit)
        tblProject.Edit();
}

bool TdmProjectBudget::Modified() const
{
    return tblProject.State() == TDataSetState::dsEdit;
}

void TdmProjectBudget::GridAfterEdit(TIBDataSet& grid)
{
    // An account without a budget row has a null owner and year, yet the merge finds or inserts
    // its row by these two fields, so they are filled in as soon as editing starts.
    if (grid.FieldByName(QStringLiteral("ID"))->IsNull()) {
        grid.FieldByName(QStringLiteral("ID"))->SetAsInteger(FDataID);
        grid.FieldByName(QStringLiteral("GLYEAR"))->SetAsInteger(FGLYear);
    }
}

void TdmProjectBudget::GridBeforePost(TIBDataSet& grid)
{
    if (!FIsProject)
        return;
    int first = 1, last = 12;
    BudgetRange(first, last);
    // Only an amount above zero counts, so an empty or zero month outside the project's range does
    // not hold up the post.
    const auto positive = [&grid](int month) {
        TField* f = grid.FieldByName(QStringLiteral("PERIOD%1").arg(month));
        return !f->IsNull() && f->AsCurrency() > Currency();
    };
    // With a start in March, first is 3, months 1 and 2 are checked and the message names 3.
    if (first >= 2)
        for (int m = 1; m < first; ++m)
            if (positive(m))
                throw Exception(Format(SetupText::BUDGET_PERIOD_LESS.Text(), {first}));
    if (last <= 11)
        for (int m = last + 1; m <= 12; ++m)
            if (positive(m))
                throw Exception(Format(SetupText::BUDGET_PERIOD_GREATER.Text(), {last}));
}

void TdmProjectBudget::GridAfterPost(TIBDataSet& grid, TGroup group)
{
    // Null and zero both count as empty, and the first month with another amount ends the loop.
    bool empty = true;
    for (int m = 1; m <= 12 && empty; ++m) {
        TField* f = grid.FieldByName(QStringLiteral("PERIOD%1").arg(m));
        empty = f->IsNull() || f->AsCurrency() == Currency();
    }
    if (empty)
        ExecSQLValues(sqlMisc, QStringLiteral("delete from %1 where GLAccount = ? and %2 = ? and GLYear = ?").arg(Table(), Key()),
                      {grid.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), FDataID,
                       grid.FieldByName(QStringLiteral("GLYEAR"))->AsInteger()});
    // Only the posted group is summed again; the other two keep their stored figures, which both
    // profit figures below rely on.
    const Currency total = GroupTotal(group);
    const Currency selected = GroupSelected(group);
    switch (group) {
    case TGroup::Cost:
        TotalItem = total;
        ItemByPeriod = selected;
        if (OnSetBudgetItem) OnSetBudgetItem(this, total);
        if (OnSetBudgetItemByPeriod) OnSetBudgetItemByPeriod(this, selected);
        break;
    case TGroup::Expense:
        TotalExpense = total;
        ExpenseByPeriod = selected;
        if (OnSetBudgetExpense) OnSetBudgetExpense(this, total);
        if (OnSetBudgetExpenseByPeriod) OnSetBudgetExpenseByPeriod(this, selected);
        break;
    case TGroup::Revenue:
        TotalRevenue = total;
        RevenueByPeriod = selected;
        if (OnSetBudgetRevenue) OnSetBudgetRevenue(this, total);
        if (OnSetBudgetRevenueByPeriod) OnSetBudgetRevenueByPeriod(this, selected);
        break;
    }
    if (OnSetProfitLoss) OnSetProfitLoss(this, TotalRevenue - TotalItem - TotalExpense);
    if (OnSetProfitLossByPeriod) OnSetProfitLossByPeriod(this, RevenueByPeriod - ItemByPeriod - ExpenseByPeriod);
}

void TdmProjectBudget::ClearBudget()
{
    // A row still being edited is posted first, since the statements below work on the table and
    // would miss what is only in the grid.
    PostPendingGrids();
    QStringList sets;
    for (const QString& month : FMonths) {
        bool ok = false;
        const int m = month.toInt(&ok);
        if (ok && m >= 1 && m <= 12)
            sets << QStringLiteral("Period%1 = 0").arg(m);
    }
    // The statements name no account, so all three groups are cleared together. Twelve selected
    // months remove the whole rows; with months 4 to 12 selected, nine columns are set to zero and
    // the first three keep their amounts.
    if (sets.size() == 12)
        ExecSQLValues(sqlMisc, QStringLiteral("Delete from %1 where %2 = ? and GLYear = ?").arg(Table(), Key()),
                      {FDataID, FGLYear});
    else if (!sets.isEmpty())
        ExecSQLValues(sqlMisc,
                      QStringLiteral("update %1 set %2 where %3 = ? and GLYear = ?").arg(Table(), sets.join(QStringLiteral(", ")), Key()),
                      {FDataID, FGLYear});
    // Reopening shows the result and selects the whole month range again, whatever was selected
    // before.
    OpenBudgets(FDataID, true);
}

void TdmProjectBudget::ClearRecord(TIBDataSet& grid)
{
    // Goes through Edit and Post like typed input, so the parent check, the removal of an empty
    // row and the new totals all apply.
    grid.Edit();
    if (FCurrentPeriod > 0)
        grid.FieldByName(QStringLiteral("PERIOD%1").arg(FCurrentPeriod))->Clear();
    else
        for (int m = 1; m <= 12; ++m)
            grid.FieldByName(QStringLiteral("PERIOD%1").arg(m))->Clear();
    grid.Post();
}

void TdmProjectBudget::PostPendingGrids()
{
    for (TIBDataSet* grid : {&tblBudgetItem, &tblBudgetExpense, &tblBudgetRevenue})
        if (grid->State() == TDataSetState::dsEdit)
            grid->Post();
}

void TdmProjectBudget::SaveBudget()
{
    // A header outside edit mode is taken to mean that nothing changed. Code that alters the
    // budget without the grids must therefore call EditHeader first, or its change is not
    // committed here.
    if (tblProject.State() != TDataSetState::dsEdit)
        return;
    // The budget is a change of its department or project, and a budget.
    if (FIsProject)
        CheckAnyUserRight({"PROJE"});
    else
        CheckAnyUserRight({"DEPTE"});
    CheckAnyUserRight({"BUDGETC", "BUDGETE"});
    // The grids go before the header: each post renews the totals, which the header's BeforePost
    // then writes into the project.
    PostPendingGrids();
    tblProject.Post();
    // In an outside transaction the posted rows wait for its owner to commit.
    if (FOutside || !TransProjectBudget.InTransaction())
        return;
    try {
        TransProjectBudget.Commit();
    } catch (...) {
        // What could not be committed is not kept half: the budget is as it was before.
        if (TransProjectBudget.InTransaction())
            TransProjectBudget.Rollback();
        // The record can be read again only in a new transaction. The header is then out of edit
        // mode, and the error still reaches the caller.
        TransProjectBudget.StartTransaction();
        OpenRecord(FDataID, true);
        throw;
    }
    // The commit ended the transaction, so a new one is needed before the header is read again.
    // Reopened in browse mode, it makes Modified return false.
    TransProjectBudget.StartTransaction();
    tblProject.Close();
    tblProject.Open();
}

void TdmProjectBudget::ChangeYear(int year)
{
    // Pending rows are posted before the year changes, because GridBeforePost checks the months
    // against the range of FGLYear.
    PostPendingGrids();
    FGLYear = year;
    OpenBudgets(FDataID, true);
}

void TdmProjectBudget::Rollback()
{
    // In an outside transaction only the edits in hand are undone; rows already posted there are
    // left to its owner.
    for (TIBDataSet* ds : {&tblBudgetItem, &tblBudgetExpense, &tblBudgetRevenue, &tblProject})
        if (ds->Active() && ds->State() != TDataSetState::dsBrowse)
            ds->Cancel();
    if (FOutside)
        return;
    // No new transaction is started here; OpenRecord starts one when a record is opened again.
    if (TransProjectBudget.InTransaction())
        TransProjectBudget.Rollback();
}
