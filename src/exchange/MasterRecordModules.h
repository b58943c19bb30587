#pragma once
// The document modules of master records: each applies a record of its kind through the card
// data module of the kind, which numbers, checks, records the history and the audit, in the
// run's transaction and as the run's user.

#include "exchange/ExchangeModule.h"
#include <memory>

#include <functional>
#include <vector>

class TMasterRecordDM;
class TResString;

// How one kind of master record travels: its card data module, the fields copied from and to
// the object (in their order), and whether changes and deletions are taken.
struct TNvMasterCardKind {
    using TFieldMap = TNvFieldMap;
    enum TFlags : unsigned { Optional = TNvFieldMap::Optional, ExportOnly = TNvFieldMap::ExportOnly };
    enum class TUpdate { Refused, Ignored, Applied };
    const TNvClassInfo& (*ObjectClass)();
    const TResString* KindName;
    std::function<std::unique_ptr<TMasterRecordDM>(TNvExchangeContext&, int id)> CreateCard;
    const char* KeyField;
    std::vector<TFieldMap> Fields;
    // The property that names the record in the acknowledgement of a deletion.
    const char* NumberProperty;
    TUpdate Update = TUpdate::Refused;
    bool Delete = true;
    // A deletion is taken and changes nothing.
    bool DeleteIgnored = false;
    // The record's contacts travel with it (customers and vendors).
    bool Contacts = false;
    // Opens a card set up for an earlier record of the run on another record, to be changed or
    // only read; a kind without it sets a card up for every record.
    std::function<void(TMasterRecordDM&, int id, bool toChange)> Reopen;
};

// A master record applied through its card data module: a new one inserted with the sender's
// transaction and branch, a change applied to the record imported from the sender's
// transaction (where the kind takes changes), a deletion through the card's own delete with
// its use checks.
class TNvMasterCardModule : public TNvDataModuleObject {
public:
    TNvMasterCardModule(TNvExchangeContext& context, const TNvMasterCardKind& kind);
    ~TNvMasterCardModule() override;
    const TNvClassInfo& ObjectClass() const override { return FKind.ObjectClass(); }
    QString KindName() const override;
    void KeepForNext(TNvModuleCache& cards) override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void UpdateRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    // The new record's contacts, added to it before it is saved; the stored record's contacts
    // into the result.
    void InsertContacts();
    void ExportContacts();
    const TNvMasterCardKind& FKind;
    std::unique_ptr<TMasterRecordDM> FCard;
    bool FChanged = false;
};

class TdmGLAccount;

// Ledger accounts, keyed by their number: applied through the chart's data module with its
// rules (tree place, numbering, the accounts a type brings).
class TNvGLAccntModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvGLAccntModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void ResolveRecordID() override;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void OpenChart(const QString& accountNo);
    std::unique_ptr<TdmGLAccount> FChart;
};

class TdmItem;
class TdmAssembly;

// Items through the item card's data module, keyed by their number; the warehouse and the
// department through the preferences' mappings, the accounts as numbers the card checks.
// Group items (type 3) go through the grouping's data module with their members; both kinds
// carry their commission rules by the rules' codes.
class TNvItemModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvItemModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void ResolveRecordID() override;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void OpenCard(const QString& itemNo);
    // Whether the record is a group item: by its stored type where it exists, else by the
    // document's.
    bool IsGroupItem();
    void InsertGroupItem();
    void ExportGroupItem();
    // The commission rules of the document by their codes (refusing a code this file lacks),
    // and a rule into the result's list.
    QList<int> DocumentCommissions(QStringList* codes = nullptr);
    void AddResultCommission(int comissionID);
    std::unique_ptr<TdmItem> FCard;
    std::unique_ptr<TdmAssembly> FGroup;
    // A program's own item passed over by the import.
    bool FPassedOver = false;
};

class TdmMaterialStdCost;

// Selling-price adjustments: the document with its lines of items' new standard costs and
// prices, through the adjustment's data module (numbering, checks, audit) in the run's
// transaction.
class TNvItemPriceAdjustmentModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvItemPriceAdjustmentModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmMaterialStdCost> FAdjustment;
};

// Branch codes: a new branch is added through the company data module; changes and deletions
// are taken and change nothing; the row keeps no sender's transaction.
class TNvBranchCodesModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override {}
    void InsertRecord() override;
    void UpdateRecord() override {}
    void DeleteRecord() override {}
    void CompleteResult() override;
};

class TdmSalesman;

// Salesmen with their commission rules (by the rules' codes), through the salesman module.
class TNvSalesmanModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvSalesmanModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmSalesman> FSalesman;
};

// The kinds of master records carried through their card data modules.
const TNvMasterCardKind& CurrencyKind();
const TNvMasterCardKind& TaxKind();
const TNvMasterCardKind& ComissionRangeKind();
const TNvMasterCardKind& CustTypeKind();
const TNvMasterCardKind& CustomerKind();
const TNvMasterCardKind& VendorKind();
const TNvMasterCardKind& ItemCategoryKind();

// Every document module, in the order of the registration table.
void RegisterExchangeModules();
