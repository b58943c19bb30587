#pragma once
// Root of the object model: class-info records, the persistent base, the object base that
// keeps its published properties in declaration order, the class registry, the small owned
// collection, the utility object and the processing-module base.

#include "rtl/SysUtils.h"
#include <QtCore/QHash>
#include "rtl/Variant.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <unordered_map>
#include <vector>

class TNvObject;
class TNvObjectProperty;
class TNvObjectList;
struct TNvParamList;

// Raises the programming-error assertion "Assertion failure" when the condition fails.
void NvAssert(bool condition);
void NvAssert(bool condition, const QString& message);

// The static description of one object class: its name, its parent class, how to make an
// instance and the class-level answers (XML element name, transaction type, codes).
class TNvClassInfo {
public:
    using TFactory = TNvObject* (*)();

    TNvClassInfo(const char* name, const TNvClassInfo* parent, TFactory factory);

    QString Name;
    const TNvClassInfo* Parent = nullptr;
    TFactory Factory = nullptr;

    // Class-level values; unset ones are inherited from the parent class.
    TNvClassInfo& SetXMLName(const QString& v) { FXMLName = v; FHasXMLName = true; return *this; }
    TNvClassInfo& SetTransactionType(int v) { FTransactionType = v; FHasTransactionType = true; return *this; }
    TNvClassInfo& SetModuleCode(const QString& v) { FModuleCode = v; FHasModuleCode = true; return *this; }
    TNvClassInfo& SetDocumentCode(const QString& v) { FDocumentCode = v; FHasDocumentCode = true; return *this; }
    TNvClassInfo& SetDetailXMLName(const QString& v) { FDetailXMLName = v; FHasDetailXMLName = true; return *this; }
    // From this class down, the element name is the detail element name.
    TNvClassInfo& SetXMLNameIsDetailName() { FXMLNameIsDetail = true; return *this; }

    // The element name: the nearest class's own name, else the detail element name for detail
    // lines, else the class name itself.
    QString GetXMLName() const;
    int GetTransactionType() const;
    QString GetModuleCode() const;
    QString GetDocumentCode() const;
    QString GetDetailXMLName() const;

    bool InheritsFrom(const TNvClassInfo& other) const;
    // A new, fully set-up instance (constructor, then init()); null for an abstract class.
    std::unique_ptr<TNvObject> Create() const;

private:
    QString FXMLName, FModuleCode, FDocumentCode, FDetailXMLName;
    int FTransactionType = -1;
    bool FHasXMLName = false, FHasTransactionType = false, FHasModuleCode = false, FHasDocumentCode = false,
         FHasDetailXMLName = false, FXMLNameIsDetail = false;
};

// Declares the class-info accessors of an object class (put in the class body).
#define NV_OBJECT_CLASS(Cls)                                         \
public:                                                              \
    static const TNvClassInfo& ClassInfo();                          \
    const TNvClassInfo& ClassType() const override { return ClassInfo(); }

// Defines the class-info record; SETUP is a statement block run on `info` once.
#define NV_IMPLEMENT_CLASS(Cls, ParentInfo, FactoryFn, SETUP)        \
    const TNvClassInfo& Cls::ClassInfo()                             \
    {                                                                \
        static const TNvClassInfo s_info = [] {                      \
            TNvClassInfo info(#Cls, ParentInfo, FactoryFn);          \
            SETUP;                                                   \
            return info;                                             \
        }();                                                         \
        return s_info;                                               \
    }

// The factory of a concrete class.
template <typename T>
TNvObject* NvFactory()
{
    T* obj = new T();
    obj->init();
    return obj;
}

// Creates a fully set-up object of a concrete class.
template <typename T>
std::unique_ptr<T> NvNew()
{
    return std::unique_ptr<T>(static_cast<T*>(NvFactory<T>()));
}

class TNvPersistent;
class TNvXMLWriterObj;
class TNvXMLReaderObj;

// The document exchange's execute object: table objects hand themselves to it.
class TNvXMLExecuteObj {
public:
    virtual ~TNvXMLExecuteObj() = default;
    virtual void ExecuteObject(TNvPersistent& obj, TNvPersistent* other) = 0;
};

// Base of everything that has an XML form.
class TNvPersistent {
public:
    // Hands the object to an execute object of the document exchange; nothing here.
    virtual void Execute(TNvXMLExecuteObj* /*executor*/, TNvPersistent* /*other*/) {}
    virtual ~TNvPersistent() = default;
    TNvPersistent() = default;
    TNvPersistent(const TNvPersistent&) = delete;
    TNvPersistent& operator=(const TNvPersistent&) = delete;

    // True for this very object, or another object of exactly the same class.
    virtual bool IsEqual(const TNvPersistent* other) const;
    virtual void Clear() = 0;
    // Each kind of member hands itself to the matching writer or reader operation; members
    // without an XML form do nothing.
    virtual void WriteXML(TNvXMLWriterObj& /*writer*/) {}
    virtual void ReadXML(TNvXMLReaderObj& /*reader*/) {}
};

// One published member of an object: a typed property, a nested object (detail list) or an
// object list.
struct TNvPropInfo {
    QString Name;
    TNvObjectProperty* Property = nullptr;
    TNvObject* Object = nullptr;
    TNvObjectList* List = nullptr;
};

class TNvObject : public TNvPersistent {
public:
    // A nested object (a detail list) passes its owner and published name: it becomes one of
    // the owner's published members.
    explicit TNvObject(TNvObject* owner = nullptr, const char* publishedName = nullptr);
    ~TNvObject() override;

    static const TNvClassInfo& ClassInfo();
    virtual const TNvClassInfo& ClassType() const { return ClassInfo(); }
    QString ClassName() const { return ClassType().Name; }
    bool InheritsFrom(const TNvClassInfo& info) const { return ClassType().InheritsFrom(info); }

    // Second phase of creation: initialises every property for this owner, then runs the
    // class's own set-up (business objects define their fields there).
    void init();
    bool Initialized() const { return FInitialized; }

    // Called by property and member constructors: appends one published member.
    void RegisterProperty(TNvObjectProperty* prop, const char* name);
    void RegisterObject(TNvObject* obj, const char* name);
    void RegisterList(TNvObjectList* list, const char* name);

    int GetPropertyCount() const { return int(FPropList.size()); }
    // Property numbers are 1-based.
    const TNvPropInfo& GetPropertyInfo(int i) const;
    QString GetPropertyName(int i) const { return GetPropertyInfo(i).Name; }
    QString GetPropertyNameOf(const TNvObjectProperty* prop) const;
    // The typed property i, or null when member i is not a typed property.
    TNvObjectProperty* GetProperty(int i) const { return GetPropertyInfo(i).Property; }
    // The typed property of the published name (ignoring case), or null.
    TNvObjectProperty* PropertyByName(const QString& name) const;
    // The first typed property whose column is the given name (ignoring case), or null.
    TNvObjectProperty* FindProperty(const QString& columnName) const;
    // The value of the column; an unknown column raises the assertion.
    Variant GetPropertyValue(const QString& columnName) const;

    bool Busy() const { return FBusy; }
    void SetBusy(bool v) { FBusy = v; }

    // Copies contents from another object, with Busy set for the duration.
    void Assign(const TNvObject& source);
    void Clear() override;

protected:
    virtual void AssignObject(const TNvObject& source);
    virtual void DoClear() {}
    // Runs once in init(), after the properties are initialised.
    virtual void Setup() {}

private:
    std::vector<TNvPropInfo> FPropList;
    bool FBusy = false;
    bool FInitialized = false;
};

// Holds Busy set on an object for a scope and restores its previous value.
class TNvBusyScope {
public:
    explicit TNvBusyScope(TNvObject& obj) : FObj(obj), FOld(obj.Busy()) { obj.SetBusy(true); }
    ~TNvBusyScope() { FObj.SetBusy(FOld); }
    TNvBusyScope(const TNvBusyScope&) = delete;
    TNvBusyScope& operator=(const TNvBusyScope&) = delete;

private:
    TNvObject& FObj;
    bool FOld;
};

// A small list of objects, owning them or not; positions are 1-based.
class TNvCollection {
public:
    explicit TNvCollection(bool ownsObjects = true) : FOwns(ownsObjects) {}
    ~TNvCollection() { Clear(); }
    TNvCollection(const TNvCollection&) = delete;
    TNvCollection& operator=(const TNvCollection&) = delete;

    // The 0-based position of the new entry.
    int Add(TNvPersistent* obj);
    int Count() const { return int(FItems.size()); }
    TNvPersistent* GetItem(int i) const;
    // The 1-based position, 0 when absent.
    int IndexOf(const TNvPersistent* obj) const;
    void Clear();

private:
    std::vector<TNvPersistent*> FItems;
    bool FOwns;
};

// The registry of business-object and query-object classes, in registration order.
class TRegisterObject {
public:
    static TRegisterObject& Instance();

    void RegisterClasses(std::initializer_list<const TNvClassInfo*> classes);
    // A second class of the same name (ignoring case) is ignored; the first stays.
    void RegisterClass(const TNvClassInfo& cls);
    int IndexOf(const QString& className) const;
    const TNvClassInfo* FindClass(const QString& className) const;
    // Only table objects take part in the searches by element name and transaction type.
    int IndexOfXMLName(const QString& elementName) const;
    const TNvClassInfo* FindClassByXMLName(const QString& elementName) const;
    const TNvClassInfo* FindClassByTransactionType(int transactionType) const;
    int Count() const { return int(FClasses.size()); }
    // The class at the position, in registration order.
    const TNvClassInfo* ClassAt(int index) const { return FClasses.at(size_t(index)); }
    // Forgets every class (used when the program ends and by tests).
    void Clear()
    {
        FClasses.clear();
        FIndex.clear();
    }

private:
    std::vector<const TNvClassInfo*> FClasses;
    // Each class's position by its upper-cased name (a standard map: a registration that runs out
    // of memory raises, and leaves the index as it was).
    std::unordered_map<QString, int> FIndex;
};

// Record operations by record state (0 insert, 1 update, 2 delete, 3 none) and the
// on-error words of the document exchange.
extern const char* const NvRecordOperationWords[4];
extern const char* const NvOnErrorWords[3];

class TNvUtility {
public:
    static TNvUtility& Instance();
    // INV-009 -> INV-010, A9 -> A10, AB -> AB1, 99 -> 100.
    static QString IncrementNumberText(const QString& text);
    // "{0A1B...}" -> 32 lower-case hex digits, and back.
    static QString GUIDToCompact(const QString& text);
    static QString CompactToGUID(const QString& text);
    static bool IsOrdinalValue(const Variant& v);
    static QChar LowerChar(QChar c) { return c.toLower(); }
};

enum class TModulState { msBrowse, msEdit, msInsert, msDelete };

// Base of processing modules: open, load, post with retry after a handled database error,
// close; each step made of overridable hooks.
class TNvModul {
public:
    virtual ~TNvModul() = default;

    TModulState State() const { return FState; }
    void SetState(TModulState s) { FState = s; }
    uint8_t Flag() const { return FFlag; }

    virtual void SetFlag(uint8_t value) { FFlag = value; }
    // Hooks for descendants; no base step calls them.
    virtual void HookA() {}
    virtual void HookB() {}
    virtual void HookC() {}
    virtual void HookD() {}
    virtual void HookE() {}
    virtual void HookF() {}
    virtual void BeforeOpen() {}
    virtual void DoOpen() {}
    virtual void AfterOpen();
    virtual void BeforePost() {}
    virtual void PrepareWrite() {}
    virtual void DoPost() {}
    virtual void LoadData() {}
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
    virtual void DoClose() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}
    // Raises the message; a descendant may repair the cause and return to repeat the write.
    virtual void HandleDatabaseError(const QString& message);
    virtual void Commit() {}
    virtual void Load();
    // Writes at most MaxPostTries times; the last database error then reaches the caller.
    virtual void Post(bool commit);
    static constexpr int MaxPostTries = 10;
    virtual void Close();
    virtual void Open();

    // Appends a copy of a statement parameter to a list.
    static void AddParam(std::vector<std::unique_ptr<TNvParamList>>& list, const TNvParamList& param);

private:
    TModulState FState = TModulState::msBrowse;
    uint8_t FFlag = 0;
};
