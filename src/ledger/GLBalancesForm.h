#pragma once
// The account balances: the actual balance of every account per year, the opening balance and
// periods 1 to 12, in the home currency (base) and in the account's own currency (prime), with
// the year's earning in the status bar. The account number, name and year stay on the left
// while the amounts scroll beside them. The list is filtered by account type and year and shows
// the base amounts, the prime amounts or both. A double click, Enter and "&History" open the
// ledger history of the account; "B&udget" brings the budget list to the same account. Other
// users' changes of the accounts and of the balance table mark the list stale.

#include "ui/NvListForm.h"
#include "rtl/Currency.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class TIBDatabase;
class TIBDataSet;
class TIBTransaction;

class TfrmGLBalances : public TfrmList {
    Q_OBJECT
public:
    // The database and the signed-in user are the program's.
    explicit TfrmGLBalances(QWidget* owner = nullptr);
    ~TfrmGLBalances() override;

    QComboBox* cbType = nullptr;    // "<All>" and the sixteen account types
    QCheckBox* chkAllYears = nullptr;
    QSpinBox* udYear = nullptr;     // the year; "<All>" while every year is listed
    QRadioButton *rbAll = nullptr, *rbBase = nullptr, *rbPrime = nullptr;
    QPushButton* btnReset = nullptr;
    TNvDBGrid* DBGridAmounts = nullptr; // the amounts beside the account columns of DBGrid
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblEarning = nullptr;
    QAction *popHistory = nullptr, *popBudget = nullptr, *popSortAccountNo = nullptr, *popSortName = nullptr;

    TIBDataSet& tblGLBalance() { return *FData; }
    // Applies the type, year and view chosen and reads the list again.
    void ApplyFilter();
    // "<All>" types, this year, base amounts.
    void Reset();
    // Reads the list again, back on the row it stood on, and the earning line anew.
    void Reopen();
    bool Locate(const QString& account);
    // The year filtered on; -1 with every year.
    int FilterYear() const;
    // 0 every amount, 1 base, 2 prime.
    int View() const;
    // The earning of the year the line speaks of (credit positive) and the line itself.
    Currency Earning() const { return FEarning; }
    void RefreshEarning();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void btnEditClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;
    void popColorClick() override;
    // Prints the balance list of the year and account type chosen.
    void btnPrintClick() override;
    void popHistoryClick();
    void popBudgetClick();
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;

    // How a page is opened (page class, first filter text, ID number); the page registry by default.
    std::function<void(const QString& page, const QString& text, int number)> OpenPage;

private:
    void BuildFilter();
    void BuildMenus();
    void BuildColumns();
    void ShowViewColumns();
    void SetListCaption();
    void CopyRowColours();

    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransBL;
    std::unique_ptr<TIBDataSet> FData;
    std::unique_ptr<TDataSource> FSource;
    Currency FEarning;
    bool FFilling = false;
};
