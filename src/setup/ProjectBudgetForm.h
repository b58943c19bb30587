#pragma once
// The budget window of one project or department: its number and name, the budget year, the
// months shown, the revenue, cost and expense accounts in three grids with one column per
// month, and the totals of the months chosen beside those of the whole budget. The department
// card gets the months and year chosen back when the window closes, to open on them next time.

#include "setup/ProjectBudgetDM.h"
#include "ui/AnchestorForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDataSource;
class TNvComboCheckBox;
class TNvDBGrid;

class TfrmProjectBudget : public TAnchestorForm {
    Q_OBJECT
public:
    // kind 1 project, any other a department. resultBuffer a QString the state text is written
    // to on close; stateText the one got back the time before ("CDE;2025": months, then year).
    TfrmProjectBudget(QWidget* owner, TIBDatabase* database, int recordID, int userID, HWND callerWindow,
                      int callerMessage, int kind, void* resultBuffer, const QString& stateText);
    ~TfrmProjectBudget() override;

    QLabel* lblProject = nullptr;
    QLineEdit* edtNumber = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblStartDate = nullptr;
    QLabel* lblFinishedDate = nullptr;
    QSpinBox* seYear = nullptr;
    TNvComboCheckBox* cbMonth = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TNvDBGrid* DBGridRevenue = nullptr;
    TNvDBGrid* DBGridItem = nullptr;
    TNvDBGrid* DBGridExpense = nullptr;
    QLabel* lblTotRevenue = nullptr;
    QLabel* lblTotalItem = nullptr;
    QLabel* lblTotalExpense = nullptr;
    QLabel* lblProfitLoss = nullptr;
    QLabel* lblRevenueByPeriod = nullptr;
    QLabel* lblItemByPeriod = nullptr;
    QLabel* lblExpenseByPeriod = nullptr;
    QLabel* lblProfitLossByPeriod = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClearBudget = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmProjectBudget* Module() const { return FModule.get(); }
    // The months and year as the window hands them back: a letter per month ("A" January), ";"
    // and the year.
    QString StateText() const;
    // Takes the checks of the month list: the shown columns and the totals of those months.
    void ApplySelection();
    // A year typed into the year box.
    void YearChanged(int year);
    void ClearThisRecord(TNvDBGrid* grid);
    void ClearBudget();
    void SaveAndClose();
    void Print();

protected:
    void FormCreate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TNvDBGrid* MakeGrid(const char* name, TIBDataSet& data, std::unique_ptr<TDataSource>& source, bool indicator);
    void RebuildMonthList(int first, int last);
    void MonthClicked(int index);
    void ShowMonthColumns();
    void GridKey(TNvDBGrid* grid, int& key);
    // Back on the first row and column, what was typed posted.
    void LeaveGrid(TNvDBGrid* grid);

    TIBDatabase* FDatabase;
    int FRecordID;
    int FUserID;
    HWND FCallerWindow;
    int FCallerMessage;
    bool FIsProject;
    void* FResultBuffer;
    QString FStateText;
    std::unique_ptr<TdmProjectBudget> FModule;
    std::unique_ptr<TDataSource> FSourceRevenue, FSourceItem, FSourceExpense;
    int FFirst = 1;
    int FLast = 12;
    bool FSettingYear = false;
    bool FStateWritten = false;
};
