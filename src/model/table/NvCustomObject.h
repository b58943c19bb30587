#pragma once
// Objects mapped to a table, view or stored procedure: the query object, the table row with
// its record state and keys, detail lines, master-detail objects and documents, and the lists
// of objects.
//
// A business class follows one pattern: typed property members in column order, a
// DefineFields() that names the table, key column, columns and captions, a DefineXML() that
// names the tags and XML keys, its class-level values in its class-info record, and one
// registration call in its family's registration function.

#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"
#include <functional>

class TNvORM;
class TNvObjectList;

class TNvCustomObject : public TNvObject {
    NV_OBJECT_CLASS(TNvCustomObject)
public:
    explicit TNvCustomObject(TNvObject* owner = nullptr, const char* publishedName = nullptr);
    ~TNvCustomObject() override;

    TNvIntegerProperty Id{this, "Id"};

    virtual void DefineFields();
    virtual void DefineXML() {}
    virtual void SetORM(TNvORM* orm) { FORM = orm; }
    TNvORM* ORM() const { return FORM; }
    virtual QString GetTableName() const { return FTableName; }
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& name) { FTableName = name; }

    // The key column, held by Id.
    void SetKeyField(const QString& column);
    // The key column held by another property of the object: the key then has that
    // property's type (an account number is a text key); Id has no column.
    void SetKeyField(const QString& column, TNvObjectProperty& keyProperty);
    TNvObjectProperty& KeyProperty() const { return *FKeyProperty; }
    QString GetKeyFieldName() const { return FKeyProperty->FieldName(); }
    const QString& SecondKeyFieldName() const { return FSecondKeyFieldName; }
    void SetSecondKeyFieldName(const QString& name) { FSecondKeyFieldName = name; }
    // Further columns that, with the key, name one row: updates and deletes of a line whose
    // key is its master's id must not reach the master's other lines.
    const QStringList& RowKeyFieldNames() const { return FRowKeyFieldNames; }
    void AddRowKeyFieldName(const QString& name) { FRowKeyFieldNames << name; }
    // The property of the second key column, or null.
    TNvObjectProperty* SecondKeyProperty() const;
    const QString& ReportSourceName() const { return FReportSourceName; }
    void SetReportSourceName(const QString& v) { FReportSourceName = v; }
    QString GetReportSourceName() const { return FReportSourceName.isEmpty() ? GetTableName() : FReportSourceName; }
    const QString& PageClassName() const { return FPageClassName; }
    void SetPageClassName(const QString& v) { FPageClassName = v; }
    // A record keyed by an id of its own whose master's key has the same column name names its
    // master in this column (a work order's jobs); empty otherwise.
    const QString& MasterLinkFieldName() const { return FMasterLinkFieldName; }
    void SetMasterLinkFieldName(const QString& name) { FMasterLinkFieldName = name; }
    bool RequireKey() const { return FRequireKey; }
    void SetRequireKey(bool v) { FRequireKey = v; }

    TNvCollection& UniqueKeys() { return FUniqueKeys; }
    TNvCollection& XMLKeys() { return FXMLKeys; }
    // DefineXML, then the properties with XML key mode 1 in property order.
    virtual void PrepareXMLKeys();

    // True when every typed property is null and every other member counts empty.
    bool IsEmpty() const;
    virtual bool IsMemberEmpty(const TNvPropInfo&) const { return true; }
    bool IsEqual(const TNvPersistent* other) const override;

protected:
    void Setup() override;
    void AssignObject(const TNvObject& source) override;
    void DoClear() override;

private:
    QString FTableName, FReportSourceName, FSecondKeyFieldName, FPageClassName, FMasterLinkFieldName;
    QStringList FRowKeyFieldNames;
    TNvORM* FORM = nullptr;
    TNvCollection FUniqueKeys{false};
    TNvCollection FXMLKeys{false};
    TNvObjectProperty* FKeyProperty = &Id;
    bool FRequireKey = true;
};

// A query object over a view or a selectable stored procedure.
class TNvCustomObjSPROC : public TNvCustomObject {
    NV_OBJECT_CLASS(TNvCustomObjSPROC)
public:
    using TNvCustomObject::TNvCustomObject;
    // Selects the Selected columns; true when a row came back.
    virtual bool Open();
};

class TNvCustomObjectTable : public TNvCustomObject {
    NV_OBJECT_CLASS(TNvCustomObjectTable)
public:
    enum : uint8_t { stInsert = 0, stUpdate = 1, stDelete = 2, stNone = 3 };

    using TNvCustomObject::TNvCustomObject;
    ~TNvCustomObjectTable() override;

    TNvIntegerProperty TransactionID{this, "TransactionID"};
    TNvIntegerProperty ImportedTransactionID{this, "ImportedTransactionID"};
    TNvLUBranchCodesProperty BranchCodeID{this, "BranchCodeID"};

    void DefineFields() override;
    void DefineXML() override;
    void SetTransactionXML(bool flag);
    bool TransactionXML() const { return FTransactionXML; }
    void SetUseTransactionFields(bool flag);
    bool UseTransactionFields() const { return FUseTransactionFields; }

    uint8_t GetState() const { return FState; }
    void SetState(uint8_t state) { FState = state; }
    TNvObject* Master() const { return FMaster; }
    void SetMaster(TNvObject* master) { FMaster = master; }
    TNvObjectList* OwnerList() const { return FOwnerList; }
    void SetOwnerList(TNvObjectList* list) { FOwnerList = list; }
    TNvCustomObjSPROC* KeyProcedure() const { return FKeyProcedure.get(); }
    // Owned from here on.
    void SetKeyProcedure(std::unique_ptr<TNvCustomObjSPROC> proc) { FKeyProcedure = std::move(proc); }

    // Clear, then new keys.
    virtual void NewRecord();
    // The id from the key procedure, or the master's id and the next line number.
    virtual void AssignKeys();
    // The next line number under the master; -1 without a line-number column or suitable master.
    int NextSeq();
    // An empty id (an ordinal of -1 or less, or an empty text) starts a new record instead
    // (true). False when no stored row has the id: the object is then cleared.
    virtual bool Load(const Variant& id);
    virtual void Append();
    virtual void Edit();
    virtual void Delete();
    virtual int Reset();
    // Whether a located object (document exchange) stands for this record: the same class,
    // and for detail lines the same line number.
    virtual bool IsSameRecord(const TNvObject& located) const;
    void Execute(TNvXMLExecuteObj* executor, TNvPersistent* other) override;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;
    // Run by the mapper after it read this object as an item of a list: lines that own
    // further details lists load them here.
    virtual void AfterListLoad() {}

    QString GetModuleCode() const { return ClassType().GetModuleCode(); }
    QString GetDocumentCode() const { return ClassType().GetDocumentCode(); }
    int GetTransactionType() const { return ClassType().GetTransactionType(); }
    bool IsEqual(const TNvPersistent* other) const override;

    // An ordinal value of -1 or less, or an empty text.
    static bool IsEmptyKey(const Variant& key);

protected:
    void AssignObject(const TNvObject& source) override;
    void DoClear() override;

private:
    std::unique_ptr<TNvCustomObjSPROC> FKeyProcedure;
    uint8_t FState = stNone;
    TNvObject* FMaster = nullptr;
    TNvObjectList* FOwnerList = nullptr;
    bool FTransactionXML = false;
    bool FUseTransactionFields = false;
};

// A detail line: the master's key and a line number.
class TNvCustomObjectDetail : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvCustomObjectDetail)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvIntegerProperty Seq{this, "Seq"};
    void PrepareXMLKeys() override;
    bool IsSameRecord(const TNvObject& located) const override;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;
    // The line number's tag becomes the XML key.
    virtual void DefineXMLKey();

protected:
    void Setup() override;
};

// A list of business objects, numbered from 1; owns its items.
class TNvObjectList {
public:
    explicit TNvObjectList(const TNvClassInfo* itemClass = nullptr) : FItemClass(itemClass) {}
    TNvObjectList(TNvObject* owner, const char* publishedName, const TNvClassInfo* itemClass = nullptr);
    ~TNvObjectList() { Clear(); }
    TNvObjectList(const TNvObjectList&) = delete;
    TNvObjectList& operator=(const TNvObjectList&) = delete;

    // A new item of the item class, prepared (master, list, mapper), appended; fires OnAdd.
    TNvObject* AddNew();
    int Count() const { return int(FItems.size()); }
    TNvObject* GetItem(int i) const;
    const TNvClassInfo* ItemClass() const { return FItemClass; }
    void SetItemClass(const TNvClassInfo* cls) { FItemClass = cls; }
    TNvORM* ORM() const { return FORM; }
    void SetORM(TNvORM* orm) { FORM = orm; }
    TNvObject* Owner() const { return FOwner; }
    void SetOwner(TNvObject* owner) { FOwner = owner; }
    // Frees the items, the last first.
    void Clear();

    std::function<void(TNvObjectList&)> OnAdd;

private:
    std::vector<std::unique_ptr<TNvObject>> FItems;
    const TNvClassInfo* FItemClass = nullptr;
    TNvORM* FORM = nullptr;
    TNvObject* FOwner = nullptr;
};

class TNvObjDataList : public TNvObject {
    NV_OBJECT_CLASS(TNvObjDataList)
public:
    explicit TNvObjDataList(TNvObject* owner = nullptr, const char* publishedName = nullptr);

    TNvObjectList ObjectList{this, "ObjectList"};

    // Loads the list's rows for a master key; an empty key empties the list.
    virtual void LoadByKey(const Variant& value);
    bool IsEqual(const TNvPersistent* other) const override;
    void WriteXML(TNvXMLWriterObj& writer) override;
    void ReadXML(TNvXMLReaderObj& reader) override;

protected:
    void AssignObject(const TNvObject& source) override;
    void DoClear() override { ObjectList.Clear(); }
};

// The details list of a master.
class TNvObjDetailsTable : public TNvObjDataList {
    NV_OBJECT_CLASS(TNvObjDetailsTable)
public:
    using TNvObjDataList::TNvObjDataList;
};

// An object with details lists: the mapper and loads pass on to every details list.
class TNvCustomObjectMasterDetail : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvCustomObjectMasterDetail)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    void SetORM(TNvORM* orm) override;
    bool Load(const Variant& id) override;
    bool IsMemberEmpty(const TNvPropInfo& member) const override;
    // The details lists among the published members.
    std::vector<TNvObjDetailsTable*> DetailsLists() const;
};

// Master records (accounts, items, persons ...).
class TNvObjectMasterData : public TNvCustomObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjectMasterData)
public:
    using TNvCustomObjectMasterDetail::TNvCustomObjectMasterDetail;
    void DefineFields() override;
};

class TNvObjectFirstMasterDetail : public TNvCustomObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjectFirstMasterDetail)
public:
    using TNvCustomObjectMasterDetail::TNvCustomObjectMasterDetail;
    TNvObjDetailsTable Details{this, "Details"};
    // -1 until the highest stored line number has been read; loading or clearing the master
    // sets it back, since the count belongs to the master held.
    int LastSeq() const { return FLastSeq; }
    void SetLastSeq(int v) { FLastSeq = v; }
    bool Load(const Variant& id) override;

protected:
    void DoClear() override;

private:
    int FLastSeq = -1;
};

// Documents.
class TNvObjectMasterDetail : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjectMasterDetail)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property OldInvoiceNo{this, "OldInvoiceNo"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    TNvIntegerProperty GLYear{this, "GLYear"};
    TNvIntegerProperty GLPeriod{this, "GLPeriod"};

    void DefineFields() override;
    virtual int GetJournalType() const { return -1; }
    int Reset() override { return 0; }
};

// A detail line referring to a master-data record by GUID.
class TNvObjectMasterDataReff : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjectMasterDataReff)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvGUIDProperty ReffID{this, "ReffID"};
    void DefineFields() override;
    void DefineXML() override;
    void DefineXMLKey() override {}
    QString GetTableName() const override;
};
