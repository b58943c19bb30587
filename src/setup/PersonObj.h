#pragma once
// The person objects behind the customer and vendor modules: the opening balance of the one
// person a module shows (read from its opening-balance invoices), the in-use questions of the
// modules, and the table and column names that tell a customer from a vendor. Every query
// runs on the statement the owning module lends (SQL), inside that module's transaction.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBSQL;
class TOpeningBalance;

enum class TSortType { stNo, stName, stPhone, stContact, stBalance, stCurrency };

class TPerson {
public:
    explicit TPerson(std::unique_ptr<TOpeningBalance> list);
    virtual ~TPerson();
    TPerson(const TPerson&) = delete;
    TPerson& operator=(const TPerson&) = delete;

    TIBSQL* SQL = nullptr;
    int UserID = 0;
    Currency OB;
    TDateTime AsOf;
    // The opening-balance invoices (filled when editing begins).
    TOpeningBalance& OBList() const { return *FOBList; }

    // The stored invoices into the list (the list is bound first).
    void LoadOBList(TIBSQL* sql, int personID, int userID);
    void EnsureOBListLoaded(int personID);
    // Database, transaction and user of the statement go to the list.
    void BindOBList();
    void ClearOBList();
    // The amounts of the live invoices.
    Currency GetOBListTotal() const;
    // One live invoice: its amount and date; otherwise both 0.
    void TakeSingleOB();
    // As TakeSingleOB for one invoice; several: their total and no date; none: 0 and the
    // company start date when no date is set.
    void TakeOBFromList();
    // A typed single amount becomes the list's only invoice (or that invoice's new amount).
    void SetSingleOB(const QVariant& terms, Currency amount, TDateTime date);
    // After the person row was posted: the typed amount or the edited list becomes the
    // person's opening-balance invoices (none when the balance is 0), stored and posted in
    // the statement's transaction. A failure leaves the list as it was before for the next
    // attempt.
    void SaveOpeningBalance(const QVariant& terms, int personID, const QString& personNo);
    // Writes the list (the customer checks the credit limit first); failures become
    // "Cannot create Opening Balance".
    virtual void SaveOBInvoices(int personID) = 0;

    virtual QString GetModuleCode() const = 0;
    virtual QString GetInvoicePrefix() const { return QStringLiteral("INV"); }
    // One "%1" for the person ID.
    virtual QString GetOBInvoiceSelect() const = 0;
    virtual QString GetOBListTable() const = 0;
    virtual QString GetPersonKeyField() const = 0;
    virtual QString GetInvoiceKeyField() const = 0;
    // Removes the postings and rows of every opening-balance invoice of the person.
    virtual void DeleteOBInvoices(TIBSQL& sql, int personID, int userID) = 0;
    virtual QString GetPaymentTable() const = 0;
    virtual QString GetReturnTable() const = 0;
    virtual Currency GetOBInvoiceTotal(TIBSQL& sql, int personID) = 0;
    // Ledger history on receivable or payable accounts (vendors: or a purchase order).
    virtual bool HasTransactions(TIBSQL& sql, int personID);

    // Binds the statement and reads the stored opening balance; -1 keeps a value.
    void LoadPerson(TIBSQL* sql, int personID, int userID);
    // The company start date, the single invoice's date, or "SPLIT" for several.
    QString GetOBDateText(TIBSQL& sql, int personID);
    // Removes the opening balance with the person (its invoices and its balance rows).
    void DeleteOpeningBalance(int personID);
    // True when another person of the type carries the number.
    static bool IsPersonNoUsed(TIBSQL& sql, int personID, int personType, const QString& personNo);
    TDateTime GetDefaultAsOf();
    bool IsOBVisible() const { return true; }
    static QString GetOrderClause(TSortType sortType);
    static TDateTime FirstDayOfMonth(TDateTime date);

protected:
    TIBSQL& Statement() const;

private:
    std::unique_ptr<TOpeningBalance> FOBList;
};

class TCustomer : public TPerson {
public:
    TCustomer();
    // Set by interactive owners: the credit-limit check may then ask the user.
    std::function<void()> OnFocusName;
    // Asked (with the question's text) when a user allowed to pass the credit limit does so
    // through the opening balance; false gives up the save silently.
    std::function<bool(const QString&)> OnConfirmOverLimit;
    void SaveOBInvoices(int personID) override;
    // Refuses (or, with the right to pass it, asks about) an opening balance that takes the
    // customer over the credit limit at today's date.
    void CheckOBCreditLimit(TIBSQL& sql, int personID, Currency added);

    QString GetModuleCode() const override { return QStringLiteral("AR"); }
    QString GetOBInvoiceSelect() const override;
    QString GetOBListTable() const override { return QStringLiteral("CustomerOBList"); }
    QString GetPersonKeyField() const override { return QStringLiteral("CustomerID"); }
    QString GetInvoiceKeyField() const override { return QStringLiteral("ARInvoiceID"); }
    void DeleteOBInvoices(TIBSQL& sql, int personID, int userID) override;
    QString GetPaymentTable() const override { return QStringLiteral("ARInvPmt"); }
    QString GetReturnTable() const override { return QStringLiteral("ARRefund"); }
    Currency GetOBInvoiceTotal(TIBSQL& sql, int personID) override;
};

class TVendor : public TPerson {
public:
    TVendor();
    QString GetModuleCode() const override { return QStringLiteral("AP"); }
    QString GetOBInvoiceSelect() const override;
    QString GetOBListTable() const override { return QStringLiteral("VendorOBList"); }
    QString GetPersonKeyField() const override { return QStringLiteral("VendorID"); }
    QString GetInvoiceKeyField() const override { return QStringLiteral("APInvoiceID"); }
    void DeleteOBInvoices(TIBSQL& sql, int personID, int userID) override;
    QString GetPaymentTable() const override { return QStringLiteral("APInvChq"); }
    QString GetReturnTable() const override { return QStringLiteral("APReturn"); }
    Currency GetOBInvoiceTotal(TIBSQL& sql, int personID) override;
    bool HasTransactions(TIBSQL& sql, int personID) override;
    void SaveOBInvoices(int personID) override;
};

// The credit-limit test of the sales invoices: false for a limit of 0; otherwise true when the
// customer's balance at the date plus the added amount exceeds the limit.
bool IsCreditLimitExceeded(TIBSQL& sql, int customerID, Currency added, TDateTime date);
