/*
 * Carries the shared behaviour of objects mapped to rows and of the lists that hold them: column
 * mapping, keys, record state, loading, copying and comparing. Setup calls DefineFields, whose
 * overrides call their base first and then put their own names over the defaults. Row access goes
 * through the TNvORM pointer, which has to be set before an open, a load by key or a line-number
 * lookup. A list creates items from its class record and gives table items their master, list and
 * mapper, on which AssignKeys and NextSeq later depend. Master-detail objects hand the mapper and
 * the loaded key on to their details lists.
 */
#include "model/table/NvCustomObject.h"
#include "model/ObjectCaptionText.h"
#include "model/orm/NvORM.h"
#include "model/xml/XmlText.h"
#include "rtl/Format.h"
#include <typeinfo>

namespace nvmodel_detail {
const TNvClassInfo& TableObjectClassInfo() { return TNvCustomObjectTable::ClassInfo(); }
} // namespace nvmodel_detail

NV_IMPLEMENT_CLASS(TNvCustomObject, &TNvObject::ClassInfo(), &NvFactory<TNvCustomObject>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjSPROC, &TNvCustomObject::ClassInfo(), &NvFactory<TNvCustomObjSPROC>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjectTable, &TNvCustomObject::ClassInfo(), &NvFactory<TNvCustomObjectTable>, {})
NV_IMPLEMENT_CLASS(TNvCustomObjectDetail, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvCustomObjectDetail>,
                   { info.SetXMLNameIsDetailName(); })
NV_IMPLEMENT_CLASS(TNvCustomObjectMasterDetail, &TNvCustomObjectTable::ClassInfo(),
                   &NvFactory<TNvCustomObjectMasterDetail>, {})
NV_IMPLEMENT_CLASS(TNvObjectMasterData, &TNvCustomObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjectMasterData>, {})
NV_IMPLEMENT_CLASS(TNvObjectFirstMasterDetail, &TNvCustomObjectMasterDetail::ClassInfo(),
                   &NvFactory<TNvObjectFirstMasterDetail>, {})
NV_IMPLEMENT_CLASS(TNvObjectMasterDetail, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjectMasterDetail>, {})
NV_IMPLEMENT_CLASS(TNvObjectMasterDataReff, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjectMasterDataReff>,
                   { info.SetDetailXMLName(QString()); })
NV_IMPLEMENT_CLASS(TNvObjDataList, &TNvObject::ClassInfo(), &NvFactory<TNvObjDataList>, {})
NV_IMPLEMENT_CLASS(TNvObjDetailsTable, &TNvObjDataList::ClassInfo(), &NvFactory<TNvObjDetailsTable>, {})

// ------------------------------------------------------------------ custom object

TNvCustomObject::TNvCustomObject(TNvObject* owner, const char* publishedName) : TNvObject(owner, publishedName) {}

TNvCustomObject::~TNvCustomObject() = default;

// The report source is cleared before DefineFields so that a name set there survives. FRequireKey
// is set after it, so a class without a required key has to turn the flag off once this Setup has
// returned.
void TNvCustomObject::Setup()
{
    TNvObject::Setup();
    FReportSourceName.clear();
    DefineFields();
    ObjectCaptionText::ShowInLanguage(*this);
    FRequireKey = true;
}

// Starts from no table and no key column, with Id as the key property. An override has to call
// this first, since it would wipe names set earlier; an empty key column later makes AssignKeys do
// nothing.
void TNvCustomObject::DefineFields()
{
    FTableName.clear();
    FSecondKeyFieldName.clear();
    FRowKeyFieldNames.clear();
    Id.SetFieldName(QString());
    FKeyProperty = &Id;
}

void TNvCustomObject::SetKeyField(const QString& column)
{
    FKeyProperty = &Id;
    Id.SetFieldName(column);
}

void TNvCustomObject::SetKeyField(const QString& column, TNvObjectProperty& keyProperty)
{
    // FKeyProperty is a bare pointer that KeyProperty() dereferences unchecked, so it may only
    // point at a member living as long as this object.
    NvAssert(keyProperty.Owner() == this);
    // Only Id gives up its column here; an earlier key property other than Id keeps the one it
    // had.
    if (&keyProperty != &Id)
        Id.SetFieldName(QString());
    FKeyProperty = &keyProperty;
    keyProperty.SetFieldName(column);
}

TNvObjectProperty* TNvCustomObject::SecondKeyProperty() const
{
    return FSecondKeyFieldName.isEmpty() ? nullptr : FindProperty(FSecondKeyFieldName);
}

// DefineXML has to run before the scan because it sets the tags and key modes the scan reads.
// Emptying the collection first keeps repeated calls from adding a property twice.
void TNvCustomObject::PrepareXMLKeys()
{
    DefineXML();
    FXMLKeys.Clear();
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        TNvObjectProperty* p = GetProperty(i);
        if (p && p->HasXMLProperty() && p->GetXMLProperty().KeyMode() == 1)
            FXMLKeys.Add(p);
    }
}

bool TNvCustomObject::IsEmpty() const
{
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        const TNvPropInfo& m = GetPropertyInfo(i);
        // A member without a typed property is judged by IsMemberEmpty: a master whose columns are
        // all null but which holds two detail lines is not empty.
        if (m.Property ? !m.Property->IsNull() : !IsMemberEmpty(m))
            return false;
    }
    return true;
}

void TNvCustomObject::AssignObject(const TNvObject& source)
{
    // Demands the exact class, not a subclass, because the loop pairs member i with member i and
    // dereferences both sides. A source of another class changes nothing here.
    if (typeid(source) != typeid(*this))
        return;
    const auto& src = static_cast<const TNvCustomObject&>(source);
    FTableName = src.GetTableName();
    FReportSourceName = src.FReportSourceName;
    FSecondKeyFieldName = src.FSecondKeyFieldName;
    FMasterLinkFieldName = src.FMasterLinkFieldName;
    FRowKeyFieldNames = src.FRowKeyFieldNames;
    // SetORM is virtual: a master passes the mapper to its details lists here, before the loop
    // refills them with items that take it over. FKeyProperty is left out of the copy, as it must
    // keep pointing into this object.
    SetORM(src.FORM);
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        const TNvPropInfo& mine = GetPropertyInfo(i);
        const TNvPropInfo& theirs = src.GetPropertyInfo(i);
        if (mine.Property)
            mine.Property->Assign(*theirs.Property);
        else if (mine.Object)
            mine.Object->Assign(*theirs.Object);
    }
}

// Resets typed properties only. Details lists are not touched here; a master's Load empties or
// refills them.
void TNvCustomObject::DoClear()
{
    for (int i = 1; i <= GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = GetProperty(i))
            p->Clear();
}

bool TNvCustomObject::IsEqual(const TNvPersistent* other) const
{
    if (other == this)
        return true;
    // The unchecked cast below relies on this comparison to have turned away null and other
    // classes.
    if (!TNvObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const TNvCustomObject*>(other);
    if (GetTableName() != o->GetTableName() || GetKeyFieldName() != o->GetKeyFieldName()
        || FSecondKeyFieldName != o->FSecondKeyFieldName || FRowKeyFieldNames != o->FRowKeyFieldNames)
        return false;
    for (int i = 1; i <= GetPropertyCount(); ++i) {
        const TNvPropInfo& mine = GetPropertyInfo(i);
        const TNvPropInfo& theirs = o->GetPropertyInfo(i);
        if (mine.Property && !mine.Property->IsEqual(theirs.Property))
            return false;
        if (mine.Object && !mine.Object->IsEqual(theirs.Object))
            return false;
    }
    return true;
}

// ------------------------------------------------------------------ query object

bool TNvCustomObjSPROC::Open()
{
    NvAssert(ORM() != nullptr);
    return ORM()->OpenQuery(*this);
}

// ------------------------------------------------------------------ table object

TNvCustomObjectTable::~TNvCustomObjectTable() = default;

// Maps the transaction, imported transaction and branch columns by default. A class whose table
// lacks them calls SetUseTransactionFields(false) after this base call.
void TNvCustomObjectTable::DefineFields()
{
    TNvCustomObject::DefineFields();
    FState = stNone;
    BranchCodeID.SetCaption(QStringLiteral("Branch"));
    BranchCodeID.SetFieldName(QStringLiteral("BRANCHCODEID"));
    SetUseTransactionFields(true);
}

// Each run drops the three tags again, and PrepareXMLKeys triggers a run, so a class that wants
// them calls SetTransactionXML(true) in its own DefineXML after the base call.
void TNvCustomObjectTable::DefineXML()
{
    TNvCustomObject::DefineXML();
    // The transaction and branch ids stay out of XML unless a class turns them on. The column
    // names stay as DefineFields left them: a table without these columns must not get them
    // back after its first XML use.
    FTransactionXML = false;
    TransactionID.GetXMLProperty().SetTagName(QString());
    ImportedTransactionID.GetXMLProperty().SetTagName(QString());
    BranchCodeID.GetXMLProperty().SetTagName(QString());
}

// Sets column names as well as tags. With true, ImportedTransactionID gets its column but no tag;
// with false, all three properties lose both.
void TNvCustomObjectTable::SetTransactionXML(bool flag)
{
    FTransactionXML = flag;
    if (flag) {
        TransactionID.GetXMLProperty().SetTagName(QStringLiteral("TRANSACTIONID"));
        BranchCodeID.GetXMLProperty().SetTagName(QStringLiteral("BRANCHCODEID"));
        TransactionID.SetFieldName(QStringLiteral("TRANSACTIONID"));
        ImportedTransactionID.SetFieldName(QStringLiteral("IMPORTEDTRANSACTIONID"));
        BranchCodeID.SetFieldName(QStringLiteral("BRANCHCODEID"));
    } else {
        TransactionID.GetXMLProperty().SetTagName(QString());
        ImportedTransactionID.GetXMLProperty().SetTagName(QString());
        BranchCodeID.GetXMLProperty().SetTagName(QString());
        TransactionID.SetFieldName(QString());
        ImportedTransactionID.SetFieldName(QString());
        BranchCodeID.SetFieldName(QString());
    }
}

void TNvCustomObjectTable::SetUseTransactionFields(bool flag)
{
    FUseTransactionFields = flag;
    TransactionID.SetFieldName(flag ? QStringLiteral("TRANSACTIONID") : QString());
    ImportedTransactionID.SetFieldName(flag ? QStringLiteral("IMPORTEDTRANSACTIONID") : QString());
    BranchCodeID.SetFieldName(flag ? QStringLiteral("BRANCHCODEID") : QString());
}

// Zero is a real key: -1 and -5 count as empty, 0 and 7 do not. A text is empty only at length
// zero, so a single blank is a key. Values of other types count as keys unless null.
bool TNvCustomObjectTable::IsEmptyKey(const Variant& key)
{
    if (VarIsNullOrEmpty(key))
        return true;
    if (TNvUtility::IsOrdinalValue(key))
        return key.toLongLong() <= -1;
    if (key.metaType() == QMetaType::fromType<QString>())
        return key.toString().isEmpty();
    return false;
}

void TNvCustomObjectTable::NewRecord()
{
    // Clearing comes first, since it would wipe freshly assigned keys.
    Clear();
    AssignKeys();
}

// Takes one of two routes. With a key procedure and a key column the id is drawn from the
// procedure; without a procedure the row is a line and takes its master's key. Without a key
// column nothing is assigned.
void TNvCustomObjectTable::AssignKeys()
{
    const QString keyColumn = GetKeyFieldName();
    TNvObjectProperty* key = keyColumn.isEmpty() ? nullptr : FindProperty(keyColumn);
    if (key && FKeyProcedure) {
        // Open asserts a mapper, so the procedure receives this object's current one just before
        // the call.
        FKeyProcedure->SetORM(ORM());
        // No row, or a row without a number: nothing may be saved under an id nobody drew.
        if (!FKeyProcedure->Open() || FKeyProcedure->KeyProperty().IsNull())
            throw Exception(Format(XmlText::NO_NEW_KEY.Text(), {FKeyProcedure->GetTableName()}));
        // A text key (an account number) is typed by the user: the drawn id then stays in Id.
        TNvObjectProperty* target = dynamic_cast<TNvIntegerProperty*>(key) ? key : &Id;
        target->SetValue(FKeyProcedure->KeyProperty().GetValue());
        return;
    }
    if (!FKeyProcedure && key) {
        // With a master of id 42 whose highest stored line is 3, the new line gets key 42 and
        // number 4. The key goes in first, so MaxSeq receives a line that already carries it.
        if (auto* master = dynamic_cast<TNvCustomObjectTable*>(FMaster))
            key->SetValue(master->KeyProperty().GetValue());
        if (TNvObjectProperty* seq = SecondKeyProperty())
            seq->SetValue(NextSeq());
    }
}

// The counter lives in the master, so lines not yet saved still get distinct numbers. If the
// highest stored number is 3, the first call reads it and returns 4, and the next returns 5
// without another query. Dropping a line from the list does not give its number back.
int TNvCustomObjectTable::NextSeq()
{
    if (!SecondKeyProperty() || !FMaster || !FMaster->InheritsFrom(TNvObjectFirstMasterDetail::ClassInfo()))
        return -1;
    auto* master = static_cast<TNvObjectFirstMasterDetail*>(FMaster);
    if (master->LastSeq() == -1) {
        NvAssert(master->ORM() != nullptr);
        master->SetLastSeq(master->ORM()->MaxSeq(*this));
    }
    master->SetLastSeq(master->LastSeq() + 1);
    return master->LastSeq();
}

bool TNvCustomObjectTable::Load(const Variant& id)
{
    if (IsEmptyKey(id)) {
        Append();
        return true;
    }
    NvAssert(ORM() != nullptr);
    const bool found = ORM()->Load(*this, id);
    // No row: nothing of the record held before, nor the id asked for, stays in the object.
    if (!found)
        Clear();
    // A load ends any pending insert, update or delete state, whether or not a row was found.
    FState = stNone;
    return found;
}

void TNvCustomObjectTable::Append()
{
    // A second call on a pending record keeps the values already entered and draws no further id.
    if (FState != stNone)
        return;
    NewRecord();
    // Set after NewRecord, because clearing puts the state back to stNone. If no key can be drawn,
    // the exception leaves the object in stNone.
    FState = stInsert;
}

// Only an untouched record becomes an update: a new one stays stInsert, since it has no stored row
// to update, and a deleted one stays stDelete.
void TNvCustomObjectTable::Edit()
{
    if (FState == stNone)
        FState = stUpdate;
}

// Only marks the record, whatever its state was; the stored row is not touched here.
void TNvCustomObjectTable::Delete() { FState = stDelete; }

int TNvCustomObjectTable::Reset()
{
    Clear();
    return 0;
}

bool TNvCustomObjectTable::IsSameRecord(const TNvObject& located) const
{
    return typeid(located) == typeid(*this);
}

void TNvCustomObjectTable::Execute(TNvXMLExecuteObj* executor, TNvPersistent* other)
{
    if (executor)
        executor->ExecuteObject(*this, other);
}

bool TNvCustomObjectTable::IsEqual(const TNvPersistent* other) const
{
    if (!TNvCustomObject::IsEqual(other))
        return false;
    // State counts too: a row just loaded and the same row marked stUpdate are unequal even with
    // equal values.
    return other == this || static_cast<const TNvCustomObjectTable*>(other)->FState == FState;
}

void TNvCustomObjectTable::AssignObject(const TNvObject& source)
{
    TNvCustomObject::AssignObject(source);
    if (auto* src = dynamic_cast<const TNvCustomObjectTable*>(&source))
        FState = src->FState;
}

void TNvCustomObjectTable::DoClear()
{
    TNvCustomObject::DoClear();
    FState = stNone;
}

// ------------------------------------------------------------------ detail

void TNvCustomObjectDetail::Setup()
{
    TNvCustomObjectTable::Setup();
    // Has to follow the base Setup, whose DefineFields clears the second key name and gives Seq
    // its column. If Seq has no column, the second key stays empty and NextSeq returns -1.
    SetSecondKeyFieldName(Seq.FieldName());
}

void TNvCustomObjectDetail::PrepareXMLKeys()
{
    TNvCustomObjectTable::PrepareXMLKeys();
    DefineXMLKey();
}

bool TNvCustomObjectDetail::IsSameRecord(const TNvObject& located) const
{
    if (!TNvCustomObjectTable::IsSameRecord(located))
        return false;
    return Seq.IsEqual(&static_cast<const TNvCustomObjectDetail&>(located).Seq);
}

// A class whose lines are recognised in XML by something else overrides this with an empty body,
// as TNvObjectMasterDataReff does.
void TNvCustomObjectDetail::DefineXMLKey() { Seq.GetXMLProperty().SetKeyMode(1); }

// ------------------------------------------------------------------ object list

TNvObjectList::TNvObjectList(TNvObject* owner, const char* publishedName, const TNvClassInfo* itemClass)
    : FItemClass(itemClass)
{
    if (owner)
        owner->RegisterList(this, publishedName);
}

// The item takes the owner and mapper the list has now; a later SetOwner or SetORM on the list
// does not reach it. No key is assigned here: Append on the item does that, using the master set
// below.
TNvObject* TNvObjectList::AddNew()
{
    NvAssert(FItemClass != nullptr);
    std::unique_ptr<TNvObject> item = FItemClass->Create();
    // A table object (nearly every item) is told its list and its mapper after one cast.
    if (auto* table = dynamic_cast<TNvCustomObjectTable*>(item.get())) {
        table->SetMaster(FOwner);
        table->SetOwnerList(this);
        table->SetORM(FORM);
    } else if (auto* custom = dynamic_cast<TNvCustomObject*>(item.get())) {
        custom->SetORM(FORM);
    }
    FItems.push_back(std::move(item));
    // The pointer outlives growth of the vector, which moves only the owning pointers, and is
    // valid until the item is freed. OnAdd runs after the append, so a handler finds the new item
    // at position Count().
    TNvObject* result = FItems.back().get();
    if (OnAdd)
        OnAdd(*this);
    return result;
}

TNvObject* TNvObjectList::GetItem(int i) const
{
    // Positions run from 1 to Count(): 1 reads FItems[0], while 0 and Count() + 1 fail the
    // assertion.
    NvAssert(i >= 1 && i <= int(FItems.size()));
    return FItems[size_t(i - 1)].get();
}

void TNvObjectList::Clear()
{
    // Popped one by one because vector::clear gives no promise about the order of destruction.
    while (!FItems.empty())
        FItems.pop_back();
}

// ------------------------------------------------------------------ data lists

TNvObjDataList::TNvObjDataList(TNvObject* owner, const char* publishedName) : TNvObject(owner, publishedName) {}

void TNvObjDataList::LoadByKey(const Variant& value)
{
    // The mapper is required even for an empty key, which only empties the list.
    NvAssert(ObjectList.ORM() != nullptr);
    if (TNvCustomObjectTable::IsEmptyKey(value)) {
        ObjectList.Clear();
        return;
    }
    ObjectList.ORM()->LoadList(ObjectList, value);
}

void TNvObjDataList::AssignObject(const TNvObject& source)
{
    // Emptied before the type check, so a source that is not a data list leaves this list empty.
    ObjectList.Clear();
    const auto* src = dynamic_cast<const TNvObjDataList*>(&source);
    if (!src)
        return;
    // New items are of this list's own item class, and TNvCustomObject copies only between
    // identical classes, so both lists need the same one for the values to arrive.
    for (int i = 1; i <= src->ObjectList.Count(); ++i)
        ObjectList.AddNew()->Assign(*src->ObjectList.GetItem(i));
}

bool TNvObjDataList::IsEqual(const TNvPersistent* other) const
{
    if (other == this)
        return true;
    if (!TNvObject::IsEqual(other))
        return false;
    const auto* o = static_cast<const TNvObjDataList*>(other);
    if (ObjectList.ItemClass() != o->ObjectList.ItemClass() || ObjectList.Count() != o->ObjectList.Count())
        return false;
    // Compared position by position: the same items in another order make the lists unequal.
    for (int i = 1; i <= ObjectList.Count(); ++i)
        if (!ObjectList.GetItem(i)->IsEqual(o->ObjectList.GetItem(i)))
            return false;
    return true;
}

// ------------------------------------------------------------------ master-detail

std::vector<TNvObjDetailsTable*> TNvCustomObjectMasterDetail::DetailsLists() const
{
    // Gathered afresh from the published members on each call; the cast yields null for typed
    // properties and other objects, which drops them.
    std::vector<TNvObjDetailsTable*> lists;
    for (int i = 1; i <= GetPropertyCount(); ++i)
        if (auto* d = dynamic_cast<TNvObjDetailsTable*>(GetPropertyInfo(i).Object))
            lists.push_back(d);
    return lists;
}

void TNvCustomObjectMasterDetail::SetORM(TNvORM* orm)
{
    TNvCustomObjectTable::SetORM(orm);
    // LoadByKey asserts the list's own mapper, so each details list needs it before the master
    // loads. Items already in a list keep the mapper they have.
    for (TNvObjDetailsTable* d : DetailsLists())
        d->ObjectList.SetORM(orm);
}

bool TNvCustomObjectMasterDetail::Load(const Variant& id)
{
    const bool found = TNvCustomObjectTable::Load(id);
    for (TNvObjDetailsTable* d : DetailsLists()) {
        // An empty id also arrives here as found, because the base started a new record; LoadByKey
        // then empties the lists.
        if (found)
            d->LoadByKey(id);
        else
            d->ObjectList.Clear();
    }
    return found;
}

bool TNvObjectFirstMasterDetail::Load(const Variant& id)
{
    // Drops the count of the master held before. If 7 were left over and the next document's
    // highest line were 2, its new line would become 8 instead of 3.
    FLastSeq = -1;
    return TNvCustomObjectMasterDetail::Load(id);
}

void TNvObjectFirstMasterDetail::DoClear()
{
    TNvCustomObjectMasterDetail::DoClear();
    FLastSeq = -1;
}

bool TNvCustomObjectMasterDetail::IsMemberEmpty(const TNvPropInfo& member) const
{
    if (auto* d = dynamic_cast<TNvObjDetailsTable*>(member.Object))
        return d->ObjectList.Count() == 0;
    // Other object members count as empty and so never keep IsEmpty from returning true.
    return true;
}

void TNvObjectMasterData::DefineFields()
{
    TNvCustomObjectMasterDetail::DefineFields();
    // Only the caption goes, after the base has set it; the branch column stays mapped.
    BranchCodeID.SetCaption(QString());
}

void TNvObjectMasterDetail::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    // Number and date start without a column, so a document class that stores them names its
    // columns after this base call.
    InvoiceNo.SetFieldName(QString());
    InvoiceDate.SetFieldName(QString());
    GLPeriod.SetFieldName(QStringLiteral("GLPERIOD"));
    GLPeriod.SetCaption(QStringLiteral("Period"));
    GLYear.SetFieldName(QStringLiteral("GLYEAR"));
    GLYear.SetCaption(QStringLiteral("Year"));
    TemplateID.SetFieldName(QStringLiteral("TEMPLATEID"));
    TemplateID.SetCaption(QStringLiteral("Template"));
}

// ------------------------------------------------------------------ master-data reference line

void TNvObjectMasterDataReff::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetKeyField(QStringLiteral("ID"));
    // Named here because the detail Setup afterwards copies this column name into the second key.
    Seq.SetFieldName(QStringLiteral("SEQ"));
    ReffID.SetFieldName(QStringLiteral("REFFID"));
}

void TNvObjectMasterDataReff::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    ReffID.GetXMLProperty().SetTagName(QStringLiteral("REFFID"));
    // Set within DefineXML, so PrepareXMLKeys collects ReffID as an XML key. With the empty
    // DefineXMLKey, this class does not make the line number one.
    ReffID.GetXMLProperty().SetKeyMode(1);
}

QString TNvObjectMasterDataReff::GetTableName() const
{
    if (TableName().isEmpty() && OwnerList() && OwnerList()->Owner())
        NvAssert(OwnerList()->Owner()->InheritsFrom(TNvObjectMasterData::ClassInfo()));
    return TableName();
}
