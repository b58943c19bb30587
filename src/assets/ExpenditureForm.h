#pragma once
// "Expenditure ": the lines that make up a fixed asset's cost, one account, date, description
// and amount each, typed in a grid over the fixed-asset module's lines. The account button
// opens the account search limited to the accounts an expenditure may come from (cash and bank
// of the home currency, other current assets, liabilities, equity, other income and expense).
// New (Ctrl+Insert) appends a line, Delete (Ctrl+Delete) removes the current one; the date is
// never typed. "&OK" and "&Cancel" close the dialog; the lines are saved as they are posted.

#include "ui/AnchestorForm.h"

class QPushButton;
class TDataSet;
class TIBDatabase;
class TDataSource;
class TIBSQL;
class TNvDBGrid;

class TfrmExpenditure : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmExpenditure(QWidget* owner = nullptr);
    ~TfrmExpenditure() override;

    TNvDBGrid* dbgExpenditures = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TDataSource* dsExpenditure() const { return FSource; }
    void SetStatementRunner(TIBSQL* sql) { FSQL = sql; }

    void NewLine();
    void DeleteLine();
    // The account search on the current line's account cell.
    void PickAccount();

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    TDataSource* FSource;
    TIBSQL* FSQL = nullptr;
};

// The account search of an expenditure line's account cell in grid, over the accounts the
// condition ("where ...", on GLACCNT g) allows, what the cell's editor holds found first; the
// account chosen goes to the line, which is then no exchange line. caller: the window the
// search's new-account command answers.
// With a buffer, the search offers a new account, whose number comes back in it (message 1025).
void PickExpenditureAccount(TNvDBGrid* grid, TDataSet* lines, TIBDatabase* database, HWND caller, const QString& condition,
                            QString* newAccount = nullptr);
