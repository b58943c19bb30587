#pragma once
// The account budget list: the budget of every posting account per year (opening balance and
// periods 1 to 12), filtered by account type and year. New, Edit and the grid's double click
// open the "Budget for Account" window; Delete empties a budget (its row stays, marked deleted
// with zero amounts). The list follows other users' changes of the accounts and the balance
// table: it is marked to be refreshed.

#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TIBDatabase;
class TIBDataSet;
class TIBTransaction;

class TfrmGLBudget : public TfrmList {
    Q_OBJECT
public:
    // The database and the signed-in user are the program's.
    explicit TfrmGLBudget(QWidget* owner = nullptr);
    ~TfrmGLBudget() override;

    QComboBox* cbType = nullptr;   // "<All>" and the sixteen account types
    QCheckBox* chkAllYears = nullptr;
    QLineEdit* edtYear = nullptr;  // four digits; "<All>" while every year is listed
    QPushButton* btnReset = nullptr;

    TIBDataSet& TblGLAccnt() { return *FData; }
    // Applies the type and year chosen and reads the list again.
    void ApplyFilter();
    // "<All>" types, this year.
    void Reset();
    // Reads the list again and returns to the row it stood on.
    void Reopen();
    bool Locate(const QString& account);
    // The year filtered on; 0 with every year.
    int FilterYear() const;

    void FormCreate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;
    // Prints the budget list with the year and account type chosen.
    void btnPrintClick() override;

    // How the budget window is opened (command, key, account, year); the budget module's entry
    // by default. Returns its result.
    std::function<int(int command, const QString& key, const QString& account, int year)> ExecuteBudget;

private:
    void BuildFilter();
    void YearEdited();

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TIBTransaction> FTransBG;
    std::unique_ptr<TIBDataSet> FData;
    std::unique_ptr<TDataSource> FSource;
    QString FCondition;
    bool FNewMeansNew = true;
    bool FFilling = false;
};
