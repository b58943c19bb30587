#pragma once
// The document modules of the exchange between company files: one per business-object class,
// each applying an object read from an exchange document through the card data module of its
// kind (numbering, checks, history and audit stay there) or filling an object from a stored
// record for an export. The base holds what every module shares: the run's connection and
// transaction, the importing user (handed to every data module it creates, so the audit trail
// and the transaction history name that user and no setting of the program changes), the
// record locators, the copy of values between objects and fields, the branch and duplicate
// checks of a new record and the preference mappings. The registry finds the module of a class.

#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include <QtCore/QString>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TField;
class TNvORM;
class TNvClassInfo;
class TNvObject;
class TNvObjectProperty;
class TNvLookupProperty;
class TNvCustomObjectTable;

// A referenced record that this company file does not hold.
class ELookupNotFound : public Exception {
public:
    using Exception::Exception;
};
// A transaction of the same branch and sender's transaction is already here.
class ERedundantData : public Exception {
public:
    using Exception::Exception;
};
// A refusal of a module itself.
class EDataModuleException : public Exception {
public:
    using Exception::Exception;
};

class TMasterRecordDM;

// The card data module a run keeps from one record to the next of the same kind, so that a
// record does not set a card up again (its lookups and captions read anew). It is dropped when
// the kind changes (records of a kind imported before may be what the next kind's lookups name)
// and after every failed or undone transaction, so that nothing of a failed record reaches the
// next one.
class TNvModuleCache {
public:
    TNvModuleCache();
    ~TNvModuleCache();
    TNvModuleCache(const TNvModuleCache&) = delete;
    TNvModuleCache& operator=(const TNvModuleCache&) = delete;
    // The kept card of the kind, handed over (null when none is kept for it).
    std::unique_ptr<TMasterRecordDM> Take(const void* kind);
    void Keep(const void* kind, std::unique_ptr<TMasterRecordDM> card);
    void Reset();
    // Records applied or read on a card kept from the record before.
    int Reused() const { return FReused; }
    // The run's statement of the text, prepared once for the run (a statement is closed after
    // each use and not used again while it is open).
    TIBSQL& Statement(TIBDatabase* database, TIBTransaction* transaction, const QString& text);
    // The preference modes, read once for the run.
    const struct TNvEximModes& Modes(TIBSQL& q);
    // A run that writes none of the records it reads (an export) reads the business keys of a
    // record named by its ID once: they are kept by the statement and the ID.
    void SetKeysKept(bool kept) { FKeysKept = kept; }
    const std::vector<Variant>* KeptKeys(const QString& text, const QString& id) const;
    void KeepKeys(const QString& text, const QString& id, std::vector<Variant> values);

private:
    const void* FKind = nullptr;
    std::unique_ptr<TMasterRecordDM> FCard;
    int FReused = 0;
    std::map<QString, std::unique_ptr<TIBSQL>> FStatements;
    std::unique_ptr<struct TNvEximModes> FModes;
    bool FKeysKept = false;
    std::map<std::pair<QString, QString>, std::vector<Variant>> FKeys;
};

// What a run gives its modules: the company connection and the run's transaction (every data
// module a module creates works inside it), the user the run is made by, and the cards kept
// for the run (none outside a run).
struct TNvExchangeContext {
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;
    TNvORM* ORM = nullptr;
    int UserID = 0;
    TNvModuleCache* Cards = nullptr;
};

// Lends a run's card cache to the context for the run's length.
class TNvCardsOfRun {
public:
    explicit TNvCardsOfRun(TNvExchangeContext& context) : FContext(context), FPrevious(context.Cards) { context.Cards = &FCards; }
    ~TNvCardsOfRun() { FContext.Cards = FPrevious; }
    TNvModuleCache& Cards() { return FCards; }

private:
    TNvExchangeContext& FContext;
    TNvModuleCache* FPrevious;
    TNvModuleCache FCards;
};

// The mapping modes of the exchange preferences (null reads as 0).
struct TNvEximModes {
    int Customer = 0;   // 0 must exist, 1 mapped
    int Warehouse = 0;  // 0 must exist, 1 mapped
    int Department = 0; // -1 not imported, 0 imported if it exists, 1 mapped
};

// Runs the text with the values on the run's statement of it (prepared once for the run), or
// outside a run on own (made when needed); the statement is returned open on its result.
TIBSQL& ExecRunStatement(TNvExchangeContext& context, std::unique_ptr<TIBSQL>& own, const QString& text,
                         const QVariantList& values = {});

// Sets a property's value as one to travel in a document (written out with the object).
void SetExchangedValue(TNvObjectProperty& prop, const Variant& value);

// What a document brought: a value that came with it and is not null, and its text (empty
// without one; trimmed when asked).
bool HasValue(TNvObjectProperty& prop);
QString ValueText(TNvObjectProperty& prop);
QString TrimmedValueText(TNvObjectProperty& prop);
// A stored record's values as an export writes them: money as it is, a key of 0 or less and an
// empty text as none.
Variant MoneyValue(const Currency& c);
Variant OptionalKey(int id);
Variant OptionalText(const QString& s);

// Finds records by their business keys (import) and business keys by record (export).
class TNvLocator {
public:
    explicit TNvLocator(TNvExchangeContext& context) : FContext(context) {}
    // The record of the object's business keys ("Old" keys of an object being updated or
    // deleted, where it has them): true when exactly one row matches or nothing is to be looked
    // up; the object's key then holds the record's key.
    bool LocateKey(TNvCustomObjectTable& obj);
    // Fills the object's business keys from the record of its key; false without a row.
    bool LocateUniqueKeys(TNvCustomObjectTable& obj);
    // "Can not get %s%s" for an object whose record was not found.
    static QString NotFoundText(TNvCustomObjectTable& obj);

private:
    TNvExchangeContext& FContext;
};

// Copies values between object properties and data-set fields, resolving references by
// business key.
class TNvAssignField {
public:
    explicit TNvAssignField(TNvExchangeContext& context) : FContext(context), FLocator(context) {}
    // Acts when overwrite is set or the field is null, and the property came with the
    // document; a reference is resolved to this file's record first. A failure is swallowed
    // only for an optional property.
    void AssignToField(TField* field, TNvObjectProperty& prop, bool overwrite = true, bool optional = false);
    // The property takes the field's value; a reference also gets its record's business keys.
    void AssignToProperty(TNvObjectProperty& prop, TField* field);
    // Resolves a reference: raises ELookupNotFound unless optional (which keeps it null).
    void ResolveLookup(TNvLookupProperty& lookup, bool optional = false);
    void FillLookupKeys(TNvLookupProperty& lookup);
    static bool IsPresent(TNvObjectProperty& prop);
    // The business key (number or code) a reference names, trimmed; empty when none.
    static QString KeyText(TNvLookupProperty& lookup);

private:
    TNvExchangeContext& FContext;
    TNvLocator FLocator;
};

// One field a module copies between a data set and the object.
struct TNvFieldMap {
    enum TFlags : unsigned {
        Optional = 1u << 0,   // a value that cannot be resolved or set leaves the field as it was
        ExportOnly = 1u << 1, // read out for an export, never imported
        NumberText = 1u << 2, // a reference copied as the referenced record's number, checked by the data module
        Warehouse = 1u << 3,  // through the warehouse mapping of the preferences
        Department = 1u << 4, // through the department mode and mapping of the preferences
        ImportOnly = 1u << 5, // taken from a document, never read out for an export
    };
    const char* Field;
    const char* Property;
    unsigned Flags = 0;
};

class TDataSet;
class TNvObjDetailsTable;

// The run of numbered fields FIELD1 .. FIELDn copied with the properties PROPERTY1 .. PROPERTYn
// (reserved texts of lines and headers), with the flags given.
std::vector<TNvFieldMap> NumberedFieldMaps(const char* fieldPrefix, const char* propertyPrefix, int count, unsigned flags = 0);
// The maps joined, in order.
std::vector<TNvFieldMap> JoinFieldMaps(std::initializer_list<std::vector<TNvFieldMap>> parts);

// A new line of a result's list, as an export writes it out.
TNvCustomObjectTable& NewResultLine(TNvObjDetailsTable& list);

class TNvDataModuleObject {
public:
    explicit TNvDataModuleObject(TNvExchangeContext& context);
    virtual ~TNvDataModuleObject();
    TNvDataModuleObject(const TNvDataModuleObject&) = delete;
    TNvDataModuleObject& operator=(const TNvDataModuleObject&) = delete;

    // Applies the document object by its record state into the result object (insert, update,
    // delete, or for "Ret" fills the result from the stored record).
    void Execute(TNvCustomObjectTable& result, TNvCustomObjectTable& document);
    virtual const TNvClassInfo& ObjectClass() const = 0;
    // The kind's name in messages ("Currency").
    virtual QString KindName() const;
    // After a record applied or read without failure: what the module may leave to the next
    // record of its kind.
    virtual void KeepForNext(TNvModuleCache&) {}

protected:
    virtual bool LocateByUniqueKey();
    virtual void ResolveRecordID();
    // The record the document's transaction stands for; raises "Data not found" without one.
    virtual int FindIDByTransactionID();
    // The condition on a table's IMPORTEDTRANSACTIONID and TRANSACTIONID (two parameters, both
    // the document's transaction) that finds the record a change or deletion names: the record
    // imported under it, or, for a document of this file's own branch (the accountant's copy
    // coming back), the record made here under it.
    QString SentTransactionCondition();
    // Its two halves, one parameter each: the record imported under the document's transaction
    // from the document's branch, and the record this file registered under it.
    QString ImportedTransactionCondition();
    QString MadeHereCondition();
    // The branch a record of the document's table came from, as an SQL expression on the
    // table's row: its own branch column, or its registration's for a table without one.
    QString RecordBranchExpression();
    int NativeBranchID();
    // The document names no branch or this file's native one.
    bool FromOwnBranch();
    virtual void RetrieveRecord();
    virtual void InsertRecord() { PrepareInsert(); }
    // The kinds that take no changes or deletions say so by name.
    virtual void UpdateRecord();
    virtual void DeleteRecord();
    virtual void CompleteResult();

    // The branch the document names (created as "[New Branch]" when missing) and the refusal of
    // a transaction already imported from it.
    // checkImported off for a record kind that keeps no sender's transaction.
    void PrepareInsert(bool checkImported = true);
    // A record imported from the document's branch under its transaction (the record's branch
    // as its table or its registration keeps it); byBranch off also refuses, for a document
    // naming no branch, any record imported under the number.
    void CheckNotImported(bool byBranch = true);
    // The branch the document came from goes into the registration of the record made from
    // it, for a table that keeps no branch of its own.
    void RecordImportedBranch(int transactionID);
    int DocumentBranchID();
    QString DocumentBranchCode();

    void AssignField(TField* field, TNvObjectProperty& prop) { FAssign.AssignToField(field, prop, true); }
    void AssignOptionalField(TField* field, TNvObjectProperty& prop) { FAssign.AssignToField(field, prop, true, true); }
    void AssignProperty(TNvObjectProperty& prop, TField* field) { FAssign.AssignToProperty(prop, field); }
    // Department by the department mode: nothing (not imported), optional (imported if it
    // exists and is usable), or the branch's mapped one.
    void AssignDepartmentField(TField* field, TNvLookupProperty& department);
    void AssignWarehouseField(TField* field, TNvLookupProperty& warehouse);
    // The same as values: the record to take (null for none), or nothing when the field is to
    // be left as the data module set it.
    std::optional<Variant> MappedDepartment(TNvLookupProperty& department);
    std::optional<Variant> MappedWarehouse(TNvLookupProperty& warehouse);
    // A reference read from the stored record: its value and its record's business keys.
    void SetReference(TNvLookupProperty& lookup, const Variant& value);
    // The customer by the customer mode: as named, or the customer mapped for the branch and
    // currency.
    void AssignCustomerField(TField* field, TNvLookupProperty& customer, const QString& currencyName);
    // The same as a value: the customer's record (the lookup failure when this file lacks it),
    // or nothing when the customer mode takes none.
    std::optional<Variant> MappedCustomer(TNvLookupProperty& customer, const QString& currencyName);
    // The record a reference names: its key, or 0 when it names none or (optional) this file
    // lacks it; a missing record of a required reference raises the lookup failure.
    int ResolvedID(TNvLookupProperty& lookup, bool optional);
    // The project a line names, when this file's project of that number can take entries (no
    // sub-projects, neither suspended nor finished nor of project type 1); a number this file
    // does not know leaves the field empty, and so does an unusable project. asNumber: the field
    // takes the project's number (the data module resolves it), otherwise its key.
    void AssignProjectField(TField* field, TNvLookupProperty& project, bool asNumber = false);
    // The same for a data module that takes the project's key: the key, or 0 (none named, a
    // number this file does not know, or a project that cannot take entries).
    int UsableProjectID(TNvLookupProperty& project);
    // The department the department mode gives a line, as a key: 0 leaves the data module's.
    int MappedDepartmentID(TNvLookupProperty& department);

    // Copies the document's values into the data set's fields by the map (for a change only
    // what the document carries), and the stored record back into the result.
    void CopyToFields(TDataSet& data, const std::vector<TNvFieldMap>& fields, bool update);
    void CopyToResult(TDataSet& data, const std::vector<TNvFieldMap>& fields);
    // The same for any object of the document (a line, a line's line): its values into the
    // current row of the data set, and the current row back into an object of the result.
    void CopyObjectToFields(TDataSet& data, TNvCustomObjectTable& object, const std::vector<TNvFieldMap>& fields, bool update = false);
    void CopyFieldsToObject(TDataSet& data, TNvCustomObjectTable& object, const std::vector<TNvFieldMap>& fields);

    TIBSQL& SQL();
    // The text run on the run's statement of it (see ExecRunStatement), open on its result.
    TIBSQL& Query(const QString& text, const QVariantList& values = {});
    TNvExchangeContext& Context() { return FContext; }
    TNvCustomObjectTable& Document() { return *FDocument; }
    TNvCustomObjectTable& Result() { return *FResult; }
    const TNvEximModes& Modes() const { return FModes; }
    TNvAssignField& Assign() { return FAssign; }
    TNvLocator& Locator() { return FLocator; }

private:
    TNvExchangeContext& FContext;
    TNvCustomObjectTable* FDocument = nullptr;
    TNvCustomObjectTable* FResult = nullptr;
    std::unique_ptr<TIBSQL> FSQL, FQuery;
    TNvLocator FLocator;
    TNvAssignField FAssign;
    TNvEximModes FModes;
};

// Reads the preference modes of the company file.
TNvEximModes LoadEximModes(TIBSQL& q);

// The module classes, by the business-object class they serve.
class TRegisterDMO {
public:
    using TFactory = std::function<std::unique_ptr<TNvDataModuleObject>(TNvExchangeContext&)>;
    struct TEntry {
        QString ModuleName;
        QString ObjectClassName;
        TFactory Factory;
    };
    static TRegisterDMO& Instance();
    // A second module of the same name (ignoring case) is ignored.
    void RegisterClass(const QString& moduleName, const QString& objectClassName, TFactory factory);
    // The first module serving the class (ignoring case), or null.
    const TEntry* FindModuleClass(const QString& objectClassName) const;
    const std::vector<TEntry>& Entries() const { return FEntries; }

private:
    std::vector<TEntry> FEntries;
};

template <typename TModule, typename TObject>
void RegisterModule(const char* moduleName)
{
    TRegisterDMO::Instance().RegisterClass(QString::fromLatin1(moduleName), TObject::ClassInfo().Name,
                                           [](TNvExchangeContext& c) { return std::make_unique<TModule>(c); });
}

// Runs the module of an object's class: "Function not implemented" when none is registered;
// any failure is kept as the last error and goes no further.
class TNvXMLExecuteModule {
public:
    explicit TNvXMLExecuteModule(TNvExchangeContext& context) : FContext(context) {}
    bool Execute(TNvCustomObjectTable& result, TNvCustomObjectTable& document);
    const QString& LastError() const { return FLastError; }
    bool Failed() const { return FFailed; }

private:
    TNvExchangeContext& FContext;
    QString FLastError;
    bool FFailed = false;
};
