#pragma once
// The customer and vendor modules: the rows of PERSONDATA of one person type, their contacts,
// their custom fields and captions, credit and tax settings and the lookups their cards need.
// Both follow the master-record card pattern (own transaction, checks before post, audit
// trail, transaction history, row lock, savepoint around each save and delete); the person
// object (PersonObj) answers the opening-balance and in-use questions.

#include "core/MasterRecordDM.h"
#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "setup/PersonObj.h"

#include <functional>
#include <memory>

class TActivityNumber;
class TMemTable;
class TIBQuery;
class TdmDummyPerson;

class TdmPerson : public TMasterRecordDM {
public:
    // recordID -1 a new person (inserted when the module opens), -2 the list of all persons.
    TdmPerson(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID,
              int personType, TMasterRecordDefinition definition);
    ~TdmPerson() override;

    void OpenData() override;
    // The card, set up once, opened on another person (-1 a new one): the person's own values,
    // balance, currency rate and contacts read again, the lookups kept. A person opened only to
    // be read (not toChange) reads no opening balance or currency rate, which only a change uses.
    void OpenRecord(int id, bool toChange = true);
    // Saves the person (and the contacts typed with it) and commits.
    bool SaveAndCommit() { return SaveRecord(); }
    // Deletes the current person: refused without the right or while the person has documents.
    void DeletePerson();
    void OpenLookups();
    // The quick setup's lookups of the grid: each with its pseudo-row for making a new term,
    // tax, currency (not in the basic setup) or customer type from the grid.
    void UseQuickSetupLookups(bool basicMode);
    void SetQuickSetupSQL(bool basicMode);
    void ReopenContacts();
    // The captions of the fifteen custom fields, read again.
    void RefreshCustomFields();
    // The rate of the person's currency: on the card the one of the exchange-rate row (which
    // the clerk may have typed), in the lists the currency's stored rate.
    Currency GetExchangeRate();
    // The card's exchange-rate row: the person's currency, its rate and name.
    void LoadCurrencyRate();
    TMemTable* CurrencyRate() const { return FCurrencyRate.get(); }
    bool IsOBInvoiceUnused(int invoiceID);
    bool UsesCategory();

    // The opening balance as typed (amount and date). Clearing a balance whose invoice has a
    // receipt or a return is refused.
    void SetOB(Currency value);
    // The invoice list was edited (the opening-balance invoice window): balance and date
    // taken from it and shown.
    void ApplyOBList();
    // One more opening-balance invoice (an empty number takes the next one); a typed single
    // balance becomes the first invoice of the list before it.
    void AddOBInvoice(const QString& number, const QVariant& terms, TDateTime date, Currency amount);
    Currency GetOBListTotal() const { return FPerson->GetOBListTotal(); }
    bool IsOBVisible() const { return FPerson->IsOBVisible(); }
    // The person's currency was changed to one whose rate is not 1: forex tells whether it is
    // another currency than the company's own (the card then asks for the rate).
    std::function<void(QObject*, bool forex, int currencyID)> OnShowRate;
    // The balance and date shown by the card.
    std::function<void(Currency)> OnSetBalance;
    std::function<void(TDateTime)> OnSetAsOf;
    void SetAsOf(TDateTime value);
    Currency GetOB() const { return FPerson->OB; }
    // Whether the signed-in user may enter opening balances: they are invoices of the person.
    virtual bool CanEnterOB() const = 0;
    TDateTime GetAsOf() const { return FPerson->AsOf; }

    // ---- quick-setup grid mode (record ID -3)
    bool GridMode() const { return FGridMode; }
    TdmDummyPerson* GridModule() const { return FGridModule.get(); }
    // Locates the person by its number and deletes it (asking when ask is set).
    void GridDelete(const QString& number, bool ask);
    // The refresh postponed while the person was edited.
    void GridRefresh();
    // The opening balance of the current person into its grid row: one invoice its date and
    // amount, several "SPLIT" and their total, none the default date and 0.
    void SyncGridOB();
    void RefreshData();
    bool RefreshPending = false;
    bool OBEdited = false;

    // ---- list mode (record ID -2 and -3): balances, filters, order and search
    // The order line of the list; choosing the same column again reverses it.
    TSortType SortColumn = TSortType::stName;
    QString OrderClause;
    // 0 active persons, 1 suspended ones, 2 all; -1 every currency (customer type).
    int SuspendedFilter = 0;
    int CurrencyFilter = -1;
    int CustomerTypeFilter = -1;
    // The format of the balance text (BalanceTot).
    QString CurrFormat = QStringLiteral("#,##0.##;(#,##0.##)");
    // Assigned by a list window that writes the order line (line 2 of the select) itself: the
    // rebuild then keeps that line.
    std::function<void(QObject*, TSortType)> OnDoTitleClick;
    // Customers: the list window sorts by the column named ("PersonNo", "Name") before a search.
    std::function<void(QObject*, const QString&)> OnGetSortedCol;
    // The list's caption and whether its filter is on (SetFilter).
    std::function<void(QObject*, const QString&)> OnSetFormCaption;
    std::function<void(QObject*, bool)> OnSetFilterMenu;
    void SetSortColumn(TSortType sortType);
    void SortBy(TSortType sortType);
    // The first person whose number (name) begins with the text, whatever its case.
    bool FindByNo(const QString& text);
    bool FindByName(const QString& text);
    void SetFilter(int currencyID, int suspended);
    void Reload() { RefreshData(); }
    // The WHERE line of the list.
    QString ListWhere() const;
    // Writes every person of the list to the counterpart file of the tax office's e-invoice
    // import (one without a tax number with fifteen zeros for it).
    void ExportTaxCounterparts(const QString& fileName);

    TPerson* Person() const { return FPerson.get(); }
    int PersonType() const { return FPersonType; }
    TIBDataSet* Contacts() const { return FContacts.get(); }
    TIBQuery* Terms() const { return FTerms.get(); }
    TIBQuery* Currencies() const { return FCurrency.get(); }
    TIBQuery* Taxes() const { return FTax.get(); }
    TIBQuery* TaxTypes() const { return FTaxType.get(); }
    TIBQuery* CustomFieldCaptions() const { return FCustomField.get(); }
    bool IsNewRecord() const { return FIsNewRecord; }
    bool AskBeforeDelete = true;
    // A new person proposes the next free number of its series; off where the caller brings
    // the number itself (a person arriving in an exchange document with its number).
    bool ProposeNumber = true;

    // Focus requests before an error about an entry.
    TDMNotifyEvent OnFocusNo, OnFocusName, OnFocusCurrency;
    // Shows or hides the terms detail (discount and days).
    std::function<void(QObject*, bool)> OnSetDiscVisible;

protected:
    void DefineFields() override;
    void BuildListSelect(QStringList& select) override;
    bool FindBy(const QString& column, TSortType sortType, const QString& sortedName, const QString& text);
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    void SetNewRecordDefaults() override;
    void AfterPostWork(bool inserting) override;
    void BeforeEditWork() override;
    QString AuditNumber() const override;
    QString DeleteHistoryText() const override;
    QString DuplicateMessage() const override;
    QString ConfirmDelText() const override;
    bool RefreshOnEvent(const QString& eventName) const override;
    void EventReceived(const QString& eventName) override;
    // The lookups a database event reopens, each with the person's columns that name its
    // rows and the lookup's key column.
    struct TEventLookup {
        QString event;
        TIBQuery* lookup;
        QStringList columns;
        QString key;
    };
    virtual QList<TEventLookup> EventLookups() const;

    // ---- what the person type adds
    virtual void DefineKindFields() = 0;
    virtual QStringList KindWriteColumns() const = 0;
    virtual void CheckKindBeforePost() {}
    virtual void SetKindDefaults() {}
    // The usage checks of the type: selects that find a document of the person ("%1" its ID).
    virtual QStringList UsageSelects() const = 0;
    // Usage checks over tables that a company file may not hold yet: each select runs only
    // when the table has the column.
    struct TOptionalUsage {
        QString table, column, select;
    };
    virtual QList<TOptionalUsage> OptionalUsageSelects() const { return {}; }
    virtual void KindDeleteWork() {}
    virtual bool CanCreate() const = 0;
    virtual bool CanEdit() const = 0;
    virtual bool CanDelete() const = 0;
    virtual QString NoCaption() const = 0;
    virtual QString NameCaption() const = 0;
    virtual QString PersonWord() const = 0;
    virtual QString TaxTypeSelect() const = 0;

    TField* AddPersonField(const QString& name, TFieldType type, int size = 0);
    void LockPersonRow();
    int DefaultCurrency();
    int CODTerm();
    void CheckCurrencyChange(TField* field);
    void CurrencyChanged(TField* field);
    // The list total and the typed amount at the currency's rate must fit; the list takes
    // the rate.
    void ApplyOBRate();

    void LinkGridModule();

    std::unique_ptr<TPerson> FPerson;
    std::unique_ptr<TdmDummyPerson> FGridModule;
    bool FGridMode = false;
    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TIBDataSet> FContacts;
    std::unique_ptr<TIBQuery> FTerms, FCurrency, FTax, FTaxType, FCustomField;
    std::unique_ptr<TMemTable> FCurrencyRate;
    int FPersonType;
    bool FIsNewRecord = false;
    QString FNewNumber;
};

class TdmCustomer : public TdmPerson {
public:
    TdmCustomer(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID);

    TIBQuery* Salesmen() const { return FSalesman.get(); }
    TIBQuery* CustomerTypes() const { return FCusType.get(); }
    TDMNotifyEvent OnFocusCustType;
    // The customer is billed himself (false: for billing only, no taxes, salesman or type of
    // his own); he has no bill-to customer (false: terms, credit and statement are the
    // bill-to customer's).
    std::function<void(QObject*, bool)> OnSetBillOnly, OnSetBillToNo;
    bool CanEnterOB() const override;

protected:
    void DefineKindFields() override;
    QStringList KindWriteColumns() const override;
    void CheckKindBeforePost() override;
    void SetKindDefaults() override;
    QStringList UsageSelects() const override;
    QList<TOptionalUsage> OptionalUsageSelects() const override;
    void KindDeleteWork() override;
    QList<TEventLookup> EventLookups() const override;
    bool CanCreate() const override;
    bool CanEdit() const override;
    bool CanDelete() const override;
    QString NoCaption() const override { return QStringLiteral("Customer No."); }
    QString NameCaption() const override { return QStringLiteral("Customer Name"); }
    QString PersonWord() const override { return ProjectResourceString::STR_CUSTOMER.Text(); }
    QString TaxTypeSelect() const override;

private:
    std::unique_ptr<TIBQuery> FSalesman, FCusType;
};

class TdmVendor : public TdmPerson {
public:
    TdmVendor(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID);

protected:
    void DefineKindFields() override;
    QStringList KindWriteColumns() const override;
    QStringList UsageSelects() const override;
    bool CanCreate() const override;
    bool CanEdit() const override;
    bool CanDelete() const override;
    QString NoCaption() const override { return QStringLiteral("Vendor No."); }
    QString NameCaption() const override { return QStringLiteral("Vendor Name"); }
    QString PersonWord() const override { return ProjectResourceString::STR_VENDOR.Text(); }
    QString TaxTypeSelect() const override;
    bool CanEnterOB() const override;
    // The window that opened the card learns the vendor's key after every save.
    bool NotifyOwnerAfterEdit() const override { return true; }
};
