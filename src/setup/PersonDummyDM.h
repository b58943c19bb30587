#pragma once
// The quick-setup grid of customers or vendors: one in-memory row per person of the master
// module (a customer or vendor module in grid mode), each edited column handed on to the
// master's field at once, and the master's insert, edit, post, cancel and delete driven by the
// row's. Choosing the new-record row (-1) of a lookup column is reported to the wizard so that
// it creates the missing tax, currency, customer type or term first.

#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QList>
#include <QPair>

#include <functional>
#include <memory>

class TDataSet;
class TField;
class TIBSQL;
class TPerson;

enum class TFormInsertTax_QS { fitNone, fitCustomer1, fitCustomer2, fitVendor1, fitVendor2 };
enum class TFormInsertCurrency_QS { ficNone, ficGLAccount, ficCompany, ficCustomer, ficVendor };

using TOnSetCurrencyEvent = std::function<void(QObject* sender, Currency value)>;
using TOnSetDateEvent = std::function<void(QObject* sender, TDateTime value)>;
using TSetFITEvent = std::function<void(QObject* sender, TFormInsertTax_QS value)>;
using TSetFICEvent = std::function<void(QObject* sender, TFormInsertCurrency_QS value)>;
using TSetIntegerEvent = std::function<void(QObject* sender, int value)>;
using TSetStringBolEvent = std::function<void(QObject* sender, const QString& value, bool data)>;
using TOnSetBooleanEvent = std::function<void(QObject* sender, bool value)>;

class TdmDummyPerson : public TAnchestorDataModule {
public:
    // customerTypes nil: the vendors' grid.
    TdmDummyPerson(QObject* owner, TDataSet* taxes, TDataSet* terms, TDataSet* currencies, TDataSet* customerTypes);
    ~TdmDummyPerson() override;

    TMemTable* tblDummy() const { return FDummy.get(); }
    TMemTable* SummaryData() const { return FSummary.get(); }
    bool BasicMode = false;
    bool Loading() const { return FLoading; }

    // Set by the master (LinkGridModule).
    TDataSet* MasterDataSet = nullptr;
    TPerson* Person = nullptr;
    TIBSQL* SQL = nullptr;

    TOnSetCurrencyEvent OnSetOB;
    TOnSetDateEvent OnSetAsOf;
    TSetFITEvent OnNewTax;
    TSetFICEvent OnNewCurrency;
    TSetIntegerEvent OnNewType, OnNewTerm;
    TSetStringBolEvent OnDelete;
    TDMNotifyEvent OnRefreshData, OnPostData, OnAfterPost, OnAfterDelete;
    TOnSetBooleanEvent OnSetEditedOB;

    void ClearLookupField(TField* field);
    void DefaultAsOf();
    void DoSetEditedOB();
    // The master's new record: its number, customer type and currency go into the new row.
    void FillNewRow();
    // The row's balance and as-of text as the master's invoice list now gives them (nothing
    // is handed back to the master).
    void ShowOB(Currency balance, const QString& asOf);
    // The opening balances per currency as the grid shows them, the row being typed included
    // (the basic setup keeps the posted rows' sums; nothing is posted to read them).
    QList<QPair<int, Currency>> BalanceTotals();

private:
    bool IsCustomer() const { return FCustomerTypes != nullptr; }
    TField* Master(const char* name) const;
    void Load();
    void MoveMaster();
    void ValidateColumn(TField* field, int tag);
    void BeforePost();
    void AddToSummary(int currencyID, Currency amount);
    Currency RowBalance() const;
    QString StartDateText();

    std::unique_ptr<TMemTable> FDummy, FSummary;
    TDataSet* FCustomerTypes;
    bool FLoading = false;
    Currency FPreviousBalance;
};

class TdmDummyCust : public TdmDummyPerson {
public:
    using TdmDummyPerson::TdmDummyPerson;
};

class TdmDummyVend : public TdmDummyPerson {
public:
    using TdmDummyPerson::TdmDummyPerson;
};
