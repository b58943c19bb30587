#pragma once
// "Merge Accounts": which accounts of the other company (and, for a receivable or payable
// account, which of its persons) go onto which account and person of the open company, and the
// optional period of the other company's ledger to import. A clerk types the account and
// person numbers into the grid (Enter moves on; after the last column the row is checked and
// a new one begins) or picks them from the searches.

#include "transfer/MergeAccount.h"
#include "ui/AnchestorForm.h"
#include <QtCore/QDate>
#include <QtCore/QList>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;

class TfrmMergeAccount : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmMergeAccount(QWidget* owner = nullptr);
    ~TfrmMergeAccount() override;

    // The grid's columns.
    enum { ColSrcAccount, ColSrcName, ColSrcPerson, ColDestAccount, ColDestName, ColDestPerson, ColCount };

    void SetDatabases(TIBDatabase* source, TIBDatabase* dest);
    TMergeAccountList& MergeList() { return FMerge; }
    bool IsFilterByDate() const;
    QDate FromDate() const;
    QDate ToDate() const;

    QLabel* lblSourceDB = nullptr;
    QCheckBox* chkFilter = nullptr;
    QDateEdit* dtFrom = nullptr;
    QDateEdit* dtTo = nullptr;
    QTableWidget* dbgSourceAcc = nullptr;
    QPushButton* btnSearch = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Moves to the next column; after the last one checks the row and begins a new one.
    void NextCell();
    // The search of the current column (accounts or persons of that side).
    void EditButton();
    void btnOKClick();
    // The accounts of the other company's ledger between the two dates.
    QStringList GetAccountsUsedInPeriod();

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TSide {
        QString Account, AccountName, PersonNo, PersonName;
        int AccountType = 0, CurrencyID = 0, PersonID = 0, PersonType = 0;
    };
    struct TRow {
        TSide Src, Dest;
        bool Posted = false;
    };
    TIBSQL& Statement(bool source);
    TIBTransaction& Transaction(bool source);
    TIBDatabase* Database(bool source) const { return source ? FSource : FDest; }
    void CellChanged(int row, int column);
    void FillAccount(int row, bool source, const QString& account);
    void FillPerson(int row, bool source, const QString& number);
    static bool IsSubsidiaryAccountType(int type) { return type == 8 || type == 13; }
    bool IsPostingAccount(bool source, const QString& account);
    QString CurrencyName(bool source, int currencyID);
    // The row's checks; false (with the message shown and the cell focused) when one fails.
    bool CheckRow(int row);
    void ShowRow(int row);
    void SetReadOnly(int row);
    void AddRow();
    void BuildMergeList();
    QString HeaderText(int column) const;

    TIBDatabase* FSource = nullptr;
    TIBDatabase* FDest = nullptr;
    std::unique_ptr<TIBTransaction> FSourceTr, FDestTr;
    std::unique_ptr<TIBSQL> FSourceSQL, FDestSQL;
    QList<TRow> FRows;
    TMergeAccountList FMerge;
    bool FFilling = false;
    bool FCellRefused = false;
};
