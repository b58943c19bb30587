#pragma once
// The budget of one account for one fiscal year: a budget amount for the opening balance and
// for each of the twelve periods. Budgets live in the GLACTUAL row of the account and year
// marked "B"; the row marked "A" holds the actual amounts, which the balance rebuild keeps and
// which are only read here. The account must exist, be active and carry no sub-accounts.
// Creating a budget needs the right BUDGETC, changing one BUDGETE. The module works in its own
// read-committed, no-wait transaction; SaveBudget commits it.

#include "core/AnchestorDataModule.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TdmGLBudgetAcc : public TAnchestorDataModule {
public:
    // account "ID_INSERT" (or empty) opens a new budget without account.
    TdmGLBudgetAcc(QObject* owner, TIBDatabase* database, const QString& account, int year, int userID);
    ~TdmGLBudgetAcc() override;

    void AttachDatabase();
    // Reads the budget of (BudgetAccount, BudgetYear); a new one when there is none.
    void OpenBudget();
    // Takes an account typed or picked: it must exist, be active and no parent.
    void SetAccount(const QString& account);
    // The year as typed, two digits: 50-99 are 1950-1999, 0-49 2000-2049; empty clears it.
    void SetYearText(const QString& text);
    void SetYear(int year);
    // Raises "Field %s must have a value" naming the missing account and/or year.
    void CheckKeyEntered();
    void SetAmount(int index, Currency amount); // 0 the opening balance, 1-12 the periods
    // Writes the budget row (marked "B") and commits.
    void SaveBudget();
    void Cancel();

    QString BudgetAccount;
    int BudgetYear = 0;
    QString AccountName;
    std::array<Currency, 13> Amounts{};
    std::array<Currency, 13> Actual{}; // read back from the actual row
    bool Exists() const { return FExists; }
    bool Editing() const { return FEditing; }
    bool KeyEnabled() const { return FKeyEnabled; }
    QString Caption() const;

    std::function<void(bool enabled)> OnSetEnabled;
    std::function<void(const QString& caption)> OnSetCaption;
    std::function<void()> OnFocusGLAcc;
    std::function<void()> OnFocusYear;
    std::function<void(bool& cancel)> OnConfirm;

private:
    void StartIfIdle();
    void CheckExisting();
    void ReadRow();
    void Changed();

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TIBTransaction> FTrans;
    std::unique_ptr<TIBSQL> FSQL;
    bool FExists = false;
    bool FEditing = false;
    bool FKeyEnabled = true;
};
