#pragma once
// The payment of a contractor project's labour costs: an unfinished contractor project, the bank
// or liability account paid from, and labour expense lines on the expense accounts of the
// project's budget costs. Saving writes one journal voucher of type "PRJ" through the voucher
// module: the project's work-in-process account debited with the total, each expense account
// credited and debited with its line (the labour cost passes through it), the account paid from
// credited. Nothing is written until the save, which stores the whole voucher or nothing.

#include "inventory/AdjustmentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

struct TProjectExpenseLine {
    QString GLAccount;
    QString AccountName;
    Currency Amount;
    QString Memo;
};

class TdmProjectExpensePayment : public TAdjustmentSession {
public:
    TdmProjectExpensePayment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmProjectExpensePayment() override;

    void ConnectDatabase();
    // A new payment; refused without the right to pay project expenses.
    void NewPayment();
    // False when the project is no unfinished contractor project.
    bool SetProject(int projectID);
    void SetPaid(const QString& account);
    void SetSubsidiary(int personID);
    int AppendLine(const QString& account, Currency amount, const QString& memo = QString());
    // The name of an account a line may take (an expense account of the project's labour costs);
    // refused with the line's message otherwise.
    QString CheckLineAccount(const QString& account);
    void SetLineAccount(int row, const QString& account);
    void SetLineMemo(int row, const QString& memo);
    void SetLineAmount(int row, Currency amount);
    void DeleteLine(int row);
    Currency Total() const;
    // The expense accounts of the project's labour costs.
    QStringList ExpenseAccounts() const { return FExpenseAccounts; }
    void Validate();
    // Writes the voucher (and commits when asked); true when saved.
    bool Save(bool commit);
    QString VoucherNumber() const { return FLastVoucher; }
    // The signed-in user may pay project expenses.
    bool CanPay() const { return FRightPay; }
    int VoucherID() const { return FLastJVID; }

    QString VoucherNo;
    TDateTime PaymentDate;
    int ProjectID = 0;
    QString ProjectName;
    QString ProjectPDPAccount;
    QString Paid;
    int PaidType = 0;
    int Subsidiary = 0;
    Currency ExchangeRate = Currency(1);
    std::vector<TProjectExpenseLine> Lines;

    // The box a refusal of Validate concerns, told before the refusal is raised.
    enum TField { fldProject, fldDate, fldPaid, fldSubsidiary, fldLines };
    std::function<void(TField)> OnFieldFocus;
    // The account paid from is kept in another currency than the home one (its rate shown).
    bool PaidForeign = false;

    std::function<void(const QString&)> OnMessageUser;
    std::function<void(bool)> OnVisibleSubsidiary;
    std::function<void(Currency)> OnPrintTotal;
    std::function<void()> OnPlaySound;

private:
    QStringList FExpenseAccounts;
    QString FLastVoucher;
    int FLastJVID = 0;
    bool FRightPay = false;
};
