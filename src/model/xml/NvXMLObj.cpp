/*
 * Converts business objects and record sets to and from a tree of XML elements. The writer and the
 * reader each keep a current element, and an object's WriteXML or ReadXML calls back into the
 * method meant for its type, so nested members are handled under whichever element is current. The
 * writer holds top-level elements in a pending list, and they reach the document only through
 * Finish. The reader starts from the element given to its constructor. Both sides have to agree on
 * tags, on the number of XML keys and on the numbering of the operation words.
 */
#include "model/xml/NvXMLObj.h"
#include "model/table/NvCustomObject.h"
#include "model/table/NvRecordSet.h"
#include <optional>

namespace nvxmlobj {

// The element name of an object: its class's own, which for a detail line that names none is
// its detail element name.
QString ElementNameOf(const TNvClassInfo& cls) { return cls.GetXMLName(); }

// Whether an element holds an object of the class. A line is also taken under its detail
// element name, the name documents written before lines travelled under their own names carry.
bool IsElementOf(const TNvXMLNode& node, const TNvClassInfo& cls)
{
    // The prefix is dropped and letter case ignored here, whereas FindChild compares the full name
    // exactly. An object element may therefore vary in case, but a property element may not.
    const QString name = node.LocalName();
    if (name.compare(ElementNameOf(cls), Qt::CaseInsensitive) == 0)
        return true;
    return cls.InheritsFrom(TNvCustomObjectDetail::ClassInfo())
           && name.compare(cls.GetDetailXMLName(), Qt::CaseInsensitive) == 0;
}

// Null and empty variants both become an empty string, so neither leaves a trace in the text.
QString TextOf(const Variant& v) { return VarIsNullOrEmpty(v) ? QString() : v.toString(); }

// The referenced object of a lookup when it can travel as XML keys: a table object whose XML
// keys (at least one) all have tags.
TNvCustomObjectTable* KeyedLookupTarget(TNvLookupProperty& lookup)
{
    // Only the lookup's own tag and the type of its target are checked here. Callers follow up
    // with PrepareKeys, which looks at the keys.
    if (!lookup.HasXMLProperty() || !lookup.GetXMLProperty().HasTag())
        return nullptr;
    // The cast gives null both for a missing lookup object and for one that is no table object, so
    // one test covers both.
    auto* target = dynamic_cast<TNvCustomObjectTable*>(lookup.GetLookupObject());
    if (!target)
        return nullptr;
    return target;
}

// Fills the target's XML keys and tells whether they can stand for the object: there must be at
// least one, and each needs a tag. One untagged key rejects the whole set, since a partial key
// would not identify the object. Call it before KeyAt, which reads the collection filled here.
bool PrepareKeys(TNvCustomObjectTable& target)
{
    target.PrepareXMLKeys();
    TNvCollection& keys = target.XMLKeys();
    if (keys.Count() == 0)
        return false;
    // The collection counts from 1, unlike the 0-based children of an XML node.
    for (int i = 1; i <= keys.Count(); ++i)
        if (!static_cast<TNvObjectProperty*>(keys.GetItem(i))->GetXMLProperty().HasTag())
            return false;
    return true;
}

// The index is 1-based and must lie within XMLKeys().Count(); the cast relies on the key
// collection holding properties.
TNvObjectProperty& KeyAt(TNvCustomObjectTable& target, int i)
{
    return *static_cast<TNvObjectProperty*>(target.XMLKeys().GetItem(i));
}

// Restores the current element of a writer or reader when a scope ends, also on error.
template <typename T>
class CurrentScope {
public:
    // Holds a reference to the slot itself, so the pointer it guards must outlive the scope. The
    // old value is taken here, which means the scope has to be opened before the slot is changed.
    CurrentScope(T*& slot) : FSlot(slot), FOld(slot) {}
    ~CurrentScope() { FSlot = FOld; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    T*& FSlot;
    T* FOld;
};

} // namespace nvxmlobj

using namespace nvxmlobj;

// Turns an operation word into its record state, which is the word's index from 0 to 3. The
// comparison is case-sensitive, and an unknown or empty word gives stNone.
uint8_t TNvTableModeMask(const QString& operation)
{
    for (uint8_t i = 0; i < 4; ++i)
        if (operation == QLatin1String(NvRecordOperationWords[i]))
            return i;
    return TNvCustomObjectTable::stNone;
}

// ------------------------------------------------------------------ dispatch

void TNvObjectProperty::WriteXML(TNvXMLWriterObj& writer) { writer.WriteProperty(*this); }
// These overrides pick the writer or reader method by the type of the object, so WriteObject and
// ReadObject can walk their members without knowing what each one is.
void TNvObjectProperty::ReadXML(TNvXMLReaderObj& reader) { reader.ReadProperty(*this); }
void TNvLookupProperty::WriteXML(TNvXMLWriterObj& writer) { writer.WriteLookup(*this); }
void TNvLookupProperty::ReadXML(TNvXMLReaderObj& reader) { reader.ReadLookup(*this); }
// Person lookups need their own pair because their element name depends on the kind of person.
void TNvLUPersonDataProperty::WriteXML(TNvXMLWriterObj& writer) { writer.WritePersonLookup(*this); }
void TNvLUPersonDataProperty::ReadXML(TNvXMLReaderObj& reader) { reader.ReadPersonLookup(*this); }
void TNvCustomObjectTable::WriteXML(TNvXMLWriterObj& writer) { writer.WriteTable(*this); }
void TNvCustomObjectTable::ReadXML(TNvXMLReaderObj& reader) { reader.ReadTable(*this); }
void TNvCustomObjectDetail::WriteXML(TNvXMLWriterObj& writer) { writer.WriteDetail(*this); }
void TNvCustomObjectDetail::ReadXML(TNvXMLReaderObj& reader) { reader.ReadDetail(*this); }
// A data list adds no element of its own; it passes its inner list on.
void TNvObjDataList::WriteXML(TNvXMLWriterObj& writer) { writer.WriteList(ObjectList); }
void TNvObjDataList::ReadXML(TNvXMLReaderObj& reader) { reader.ReadList(ObjectList); }

// ------------------------------------------------------------------ writer

TNvXMLWriterObj::TNvXMLWriterObj(TNvXMLDocument* document) : FDocument(document)
{
    if (!document)
        throw EDocumentInvalid();
}

// Elements still pending are freed with the writer; without Finish they never enter the document.
TNvXMLWriterObj::~TNvXMLWriterObj() = default;

// Adds under the current element, or starts a new pending element when there is none. Pending
// nodes are held by pointer, so the returned address stays valid while the list grows.
TNvXMLNode* TNvXMLWriterObj::AddElement(const QString& name)
{
    if (FCurrentNode)
        return FCurrentNode->AddChild(name);
    FPending.push_back(FDocument->CreateElement(name));
    return FPending.back().get();
}

void TNvXMLWriterObj::WriteTable(TNvCustomObjectTable& obj) { WriteObject(obj, obj.ClassType().GetXMLName()); }

void TNvXMLWriterObj::WriteDetail(TNvCustomObjectDetail& detail)
{
    WriteObject(detail, nvxmlobj::ElementNameOf(detail.ClassType()));
}

// Writes one element with an operation attribute and then the members in property order. The
// parent is remembered before the current element changes, because the error path needs it to find
// where the new element hangs.
void TNvXMLWriterObj::WriteObject(TNvCustomObject& obj, const QString& name)
{
    NvAssert(!name.isEmpty());
    CurrentScope<TNvXMLNode> restore(FCurrentNode);
    TNvXMLNode* parent = FCurrentNode;
    FCurrentNode = AddElement(name);
    try {
        obj.PrepareXMLKeys();
        auto* table = dynamic_cast<TNvCustomObjectTable*>(&obj);
        const uint8_t state = table ? table->GetState() : uint8_t(TNvCustomObjectTable::stNone);
        // The mask keeps the index within the four words. A state of 2 writes the word at index 2,
        // which TNvTableModeMask reads back as 2.
        FCurrentNode->SetAttribute(QStringLiteral("operation"), QLatin1String(NvRecordOperationWords[state & 3]));
        for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
            const TNvPropInfo& member = obj.GetPropertyInfo(i);
            if (member.Property)
                member.Property->WriteXML(*this);
            else if (member.Object)
                member.Object->WriteXML(*this);
            else if (member.List)
                WriteList(*member.List);
        }
    } catch (...) {
        // Nothing of an object that could not be written whole stays in the output.
        DiscardElement(parent, FCurrentNode);
        // Until the scope object restores it during this rethrow, FCurrentNode still points at the
        // freed element, so nothing may use it after the discard. An enclosing WriteObject then
        // discards its own element in the same way.
        throw;
    }
}

// Removes and frees an element made by AddElement. The parent must be the element that was current
// at that time: null means the element sits in the pending list, otherwise it is a child of that
// parent.
void TNvXMLWriterObj::DiscardElement(TNvXMLNode* parent, TNvXMLNode* element)
{
    if (parent) {
        parent->RemoveChild(element);
        return;
    }
    for (auto it = FPending.begin(); it != FPending.end(); ++it)
        if (it->get() == element) {
            // Erasing invalidates the iterator, so the search has to end here.
            FPending.erase(it);
            return;
        }
}

void TNvXMLWriterObj::WriteProperty(TNvObjectProperty& prop)
{
    // Previous natural keys (OLD...) belong to updates and deletions only.
    if (auto* owner = dynamic_cast<TNvCustomObjectTable*>(prop.Owner())) {
        // In the insert and none states a property named, say, OldCode is skipped, since the
        // prefix matches in any letter case. In the other states it goes on to the checks below
        // like any other property.
        const uint8_t state = owner->GetState();
        if ((state == TNvCustomObjectTable::stInsert || state == TNvCustomObjectTable::stNone)
            && owner->GetPropertyNameOf(&prop).startsWith(QLatin1String("OLD"), Qt::CaseInsensitive))
            return;
    }
    // An implicit property has a fixed value: it is neither written nor read.
    if (!prop.HasXMLProperty() || !prop.GetXMLProperty().HasTag() || prop.Implicit())
        return;
    // A null value still gets an empty element. ReadProperty turns that back into null, whereas a
    // missing element would leave the property as it was.
    TNvXMLNode* element = AddElement(prop.GetXMLProperty().TagName());
    if (!prop.IsNull())
        element->SetText(TextOf(prop.GetXMLText()));
}

// Writes a reference to another object by its XML keys instead of its whole content. A lookup
// without a usable or filled target leaves no element at all.
void TNvXMLWriterObj::WriteLookup(TNvLookupProperty& lookup)
{
    TNvCustomObjectTable* target = KeyedLookupTarget(lookup);
    if (!target || target->IsEmpty() || !PrepareKeys(*target))
        return;
    TNvXMLNode* element = AddElement(lookup.GetXMLProperty().TagName());
    TNvCollection& keys = target->XMLKeys();
    // One key goes straight into the lookup element as text; several become child elements.
    // ReadLookup picks the form by the same count, so changing the number of keys of a class
    // changes the format of its references.
    if (keys.Count() == 1) {
        element->SetText(TextOf(KeyAt(*target, 1).GetXMLText()));
        return;
    }
    // WriteProperty adds below the current element, so the lookup element has to be current while
    // its keys are written.
    CurrentScope<TNvXMLNode> restore(FCurrentNode);
    FCurrentNode = element;
    for (int i = 1; i <= keys.Count(); ++i)
        if (!KeyAt(*target, i).Implicit())
            WriteProperty(KeyAt(*target, i));
}

// Names the element after the kind of person: type 0 gives CUSTOMERNO and type 1 gives VENDORNO.
// Any other value keeps the tag the lookup already has, and a missing or null type writes nothing.
void TNvXMLWriterObj::WritePersonLookup(TNvLookupProperty& lookup)
{
    TNvObject* person = lookup.GetLookupObject();
    TNvObjectProperty* type = person ? person->PropertyByName(QStringLiteral("PersonType")) : nullptr;
    if (!type || type->IsNull())
        return;
    const Variant v = type->GetValue();
    if (v.toInt() == 0)
        lookup.GetXMLProperty().SetTagName(QStringLiteral("CUSTOMERNO"));
    else if (v.toInt() == 1)
        lookup.GetXMLProperty().SetTagName(QStringLiteral("VENDORNO"));
    // WriteLookup takes the element name from the tag, so the tag must be set before this call. It
    // stays set on the lookup afterwards.
    WriteLookup(lookup);
}

// Items are written directly under the owner's element with no wrapper around them, which is why a
// current element is required.
void TNvXMLWriterObj::WriteList(TNvObjectList& list)
{
    NvAssert(FCurrentNode != nullptr);
    if (list.ItemClass() && list.ItemClass()->InheritsFrom(TNvObjectMasterDataReff::ClassInfo())) {
        // Only the first reference line is written, as a single property element of the owner;
        // further lines are left out.
        if (list.Count() > 0)
            WriteMasterDataReff(*static_cast<TNvObjectMasterDataReff*>(list.GetItem(1)));
        return;
    }
    for (int i = 1; i <= list.Count(); ++i)
        list.GetItem(i)->WriteXML(*this);
}

void TNvXMLWriterObj::WriteMasterDataReff(TNvObjectMasterDataReff& line)
{
    line.PrepareXMLKeys();
    WriteProperty(line.ReffID);
}

// Writes a record set as a METADATA element describing the fields, followed by a ROWDATA element
// with one ROW per record.
void TNvXMLWriterObj::WriteRecordSet(TNvRecordSet& recordSet)
{
    const QString name = recordSet.ClassType().GetXMLName();
    CurrentScope<TNvXMLNode> restore(FCurrentNode);
    TNvXMLNode* parent = FCurrentNode;
    TNvXMLNode* element = AddElement(name);
    try {
        WriteRecordSetInto(element, recordSet);
    } catch (...) {
        // Drops the element with whatever fields and rows it already has, so a failed record set
        // leaves no partial output.
        DiscardElement(parent, element);
        throw;
    }
}

void TNvXMLWriterObj::WriteRecordSetInto(TNvXMLNode* element, TNvRecordSet& recordSet)
{
    TMemTable& table = recordSet.MemTable();
    TNvXMLNode* meta = element->AddChild(QStringLiteral("METADATA"));
    for (int i = 0; i < table.FieldCount(); ++i) {
        TNvXMLNode* field = meta->AddChild(QStringLiteral("FIELD"));
        field->SetAttribute(QStringLiteral("name"), table.Fields(i)->FieldName());
        field->SetAttribute(QStringLiteral("type"), TNvRecordSet::FieldClassName(*table.Fields(i)));
    }
    TNvXMLNode* rows = element->AddChild(QStringLiteral("ROWDATA"));
    // An inactive table still yields its field list and an empty ROWDATA element.
    if (!table.Active())
        return;
    // The loop moves the table's own cursor, which stands past the last record afterwards.
    for (table.First(); !table.Eof(); table.Next()) {
        TNvXMLNode* row = rows->AddChild(QStringLiteral("ROW"));
        for (int i = 0; i < table.FieldCount(); ++i)
            row->SetAttribute(table.Fields(i)->FieldName(), TNvRecordSet::FieldText(*table.Fields(i)));
    }
}

// Answers a request that cannot be served with an element that carries only a status message.
void TNvXMLWriterObj::WriteUnsupported(const QString& name)
{
    NvAssert(!name.isEmpty());
    AddElement(name)->SetAttribute(QStringLiteral("StatusMessage"), QStringLiteral("Unsupported Request"));
}

// Moves the pending elements, in the order they were written, into the document's list element.
void TNvXMLWriterObj::Finish()
{
    // This creates the list element when it is absent, even with nothing pending.
    TNvXMLNode& list = FDocument->TransactionList();
    for (auto& element : FPending) {
        TNvXMLNode* appended = list.AppendChild(std::move(element));
        if (FWriteRequestID) {
            // The number is advanced before use, so FRequestID holds the last one given out and
            // the first element gets the one after the starting value.
            FRequestID = TNvUtility::IncrementNumberText(FRequestID);
            appended->SetAttribute(QStringLiteral("REQUESTID"), FRequestID);
        }
    }
    // The moved-from entries are null by now and must go before the writer is used again.
    FPending.clear();
    FCurrentNode = nullptr;
}

// ------------------------------------------------------------------ reader

TNvXMLReaderObj::TNvXMLReaderObj(TNvXMLDocument* document, TNvXMLNode* node) : FDocument(document), FCurrentNode(node)
{
    NvAssert(node != nullptr);
    if (!document)
        throw EDocumentInvalid();
}

// A missing attribute and an unknown word both count as stNone.
uint8_t TNvXMLReaderObj::ReadOperation(const TNvXMLNode& node)
{
    if (!node.HasAttribute(QStringLiteral("operation")))
        return TNvCustomObjectTable::stNone;
    return TNvTableModeMask(node.Attribute(QStringLiteral("operation")));
}

TNvXMLNode* TNvXMLReaderObj::FindChild(const QString& name) const { return FCurrentNode->FirstChild(name); }

// A null node gives an empty string, so callers can pass the result of a search unchecked. Outer
// blanks are trimmed: "  12 " reads as "12".
QString TNvXMLReaderObj::NodeText(const TNvXMLNode* node) { return node ? node->Text().trimmed() : QString(); }

void TNvXMLReaderObj::ReadTable(TNvCustomObjectTable& obj) { ReadObject(obj); }

void TNvXMLReaderObj::ReadDetail(TNvCustomObjectDetail& detail) { ReadObject(detail); }

// Fills an object from the current element. An element of another class is ignored before the
// object is touched, so its state and values stay as they were.
void TNvXMLReaderObj::ReadObject(TNvCustomObjectTable& obj)
{
    const uint8_t state = ReadOperation(*FCurrentNode);
    if (!IsElementOf(*FCurrentNode, obj.ClassType()))
        return;
    obj.PrepareXMLKeys();
    // Busy stays set: read values are neither reloaded through lookups nor validated.
    obj.SetBusy(true);
    obj.SetState(state);
    TNvXMLNode* const element = FCurrentNode;
    CurrentScope<TNvXMLNode> restore(FCurrentNode);
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        // Every member starts its search from the object's own element.
        FCurrentNode = element;
        const TNvPropInfo& member = obj.GetPropertyInfo(i);
        if (member.Property)
            member.Property->ReadXML(*this);
        else if (member.Object)
            member.Object->ReadXML(*this);
        else if (member.List)
            ReadList(*member.List);
    }
}

// Distinguishes three cases: a missing element leaves the property alone, an empty or blank one
// sets null, and any other text is set trimmed. An implicit property is only marked as read, and
// its value is not changed.
void TNvXMLReaderObj::ReadProperty(TNvObjectProperty& prop)
{
    if (!prop.HasXMLProperty() || !prop.GetXMLProperty().HasTag())
        return;
    if (prop.Implicit()) {
        prop.GetXMLProperty().MarkRead();
        return;
    }
    TNvXMLNode* element = FindChild(prop.GetXMLProperty().TagName());
    if (!element)
        return;
    const QString text = NodeText(element);
    prop.SetXMLValue(text.isEmpty() ? VarNull() : Variant(text));
}

void TNvXMLReaderObj::ReadLookup(TNvLookupProperty& lookup)
{
    TNvCustomObjectTable* target = KeyedLookupTarget(lookup);
    if (!target || !PrepareKeys(*target))
        return;
    // Set before the search, so the target is busy even when the element turns out to be missing.
    target->SetBusy(true);
    TNvXMLNode* element = FindChild(lookup.GetXMLProperty().TagName());
    if (!element)
        return;
    lookup.GetXMLProperty().MarkRead();
    TNvCollection& keys = target->XMLKeys();
    if (keys.Count() == 1) {
        const QString text = NodeText(element);
        KeyAt(*target, 1).SetXMLValue(text.isEmpty() ? VarNull() : Variant(text));
        return;
    }
    for (int i = 1; i <= keys.Count(); ++i) {
        TNvObjectProperty& key = KeyAt(*target, i);
        // A missing key element gives empty text, so that key becomes null instead of keeping an
        // earlier value.
        TNvXMLNode* keyElement = element->FirstChild(key.GetXMLProperty().TagName());
        const QString text = NodeText(keyElement);
        key.SetXMLValue(text.isEmpty() ? VarNull() : Variant(text));
    }
}

// Reads the person's number into the first key and derives the person type from the element name,
// the reverse of WritePersonLookup.
void TNvXMLReaderObj::ReadPersonLookup(TNvLookupProperty& lookup)
{
    TNvCustomObjectTable* person = KeyedLookupTarget(lookup);
    if (!person || !PrepareKeys(*person))
        return;
    person->SetBusy(true);
    // Either element, in any letter case; the last one found decides.
    TNvXMLNode* found = nullptr;
    for (int i = 0; i < FCurrentNode->ChildCount(); ++i) {
        TNvXMLNode* child = FCurrentNode->Child(i);
        const QString name = child->LocalName();
        if (name.compare(QLatin1String("CUSTOMERNO"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("VENDORNO"), Qt::CaseInsensitive) == 0)
            found = child;
    }
    if (!found)
        return;
    lookup.GetXMLProperty().MarkRead();
    const QString text = NodeText(found);
    KeyAt(*person, 1).SetXMLValue(text.isEmpty() ? VarNull() : Variant(text));
    // The numbering must match the writer's: VENDORNO gives 1, CUSTOMERNO gives 0.
    if (TNvObjectProperty* type = person->PropertyByName(QStringLiteral("PersonType")))
        type->SetValue(found->LocalName().compare(QLatin1String("VENDORNO"), Qt::CaseInsensitive) == 0 ? 1 : 0);
}

void TNvXMLReaderObj::ReadList(TNvObjectList& list)
{
    // Reading replaces the list; earlier items do not survive, even when the element holds none.
    list.Clear();
    const TNvClassInfo* itemClass = list.ItemClass();
    NvAssert(itemClass != nullptr);
    if (itemClass->InheritsFrom(TNvObjectMasterDataReff::ClassInfo())) {
        // The reference line travels as the REFFID element of its owner.
        auto* line = static_cast<TNvObjectMasterDataReff*>(list.AddNew());
        line->PrepareXMLKeys();
        // The line has to exist before its tag can be asked for, so it is added first and removed
        // again when the element is missing.
        if (!FindChild(line->ReffID.GetXMLProperty().TagName())) {
            list.Clear();
            return;
        }
        ReadMasterDataReff(*line);
        return;
    }
    TNvXMLNode* const element = FCurrentNode;
    CurrentScope<TNvXMLNode> restore(FCurrentNode);
    for (int i = 0; i < element->ChildCount(); ++i) {
        TNvXMLNode* child = element->Child(i);
        // The children of the owner's element include its properties and other lists, so those
        // that do not match the item class are passed over.
        if (!IsElementOf(*child, *itemClass))
            continue;
        TNvObject* item = list.AddNew();
        // The item reads from the current element, so its own element must be made current first.
        FCurrentNode = child;
        item->ReadXML(*this);
    }
}

// Rebuilds the fields from METADATA first, then opens the table and appends the rows. The fields
// have to come first because each row value is stored by field name.
void TNvXMLReaderObj::ReadRecordSet(TNvRecordSet& recordSet)
{
    if (FCurrentNode->LocalName().compare(recordSet.ClassType().GetXMLName(), Qt::CaseInsensitive) != 0)
        return;
    TMemTable& table = recordSet.MemTable();
    if (TNvXMLNode* meta = FindChild(QStringLiteral("METADATA")))
        for (TNvXMLNode* f = meta->FirstChild(QStringLiteral("FIELD")); f; f = f->NextSibling())
            if (f->NodeName() == QLatin1String("FIELD"))
                TNvRecordSet::AddFieldOfClass(table, f->Attribute(QStringLiteral("type")), f->Attribute(QStringLiteral("name")));
    if (table.FieldCount() == 0)
        return;
    if (!table.Active())
        table.Open();
    TNvXMLNode* rows = FindChild(QStringLiteral("ROWDATA"));
    if (!rows)
        return;
    // Each way out of the row loop must reach EnableControls once, which is why both the error
    // path and the normal end call it.
    table.DisableControls();
    try {
        for (int i = 0; i < rows->ChildCount(); ++i) {
            const TNvXMLNode* r = rows->Child(i);
            if (r->NodeName() != QLatin1String("ROW"))
                continue;
            table.Append();
            for (const auto& a : r->Attributes())
                TNvRecordSet::SetFieldText(*table.FieldByName(a.first), a.second);
            table.Post();
        }
    } catch (...) {
        // A bad row is not left half-entered: the table goes back to browsing its good rows.
        table.Cancel();
        table.EnableControls();
        throw;
    }
    table.EnableControls();
}

// Only the ReffID property is read; it is looked up under the owner's element, which is still the
// current one.
void TNvXMLReaderObj::ReadMasterDataReff(TNvObjectMasterDataReff& line)
{
    line.PrepareXMLKeys();
    line.SetBusy(true);
    ReadProperty(line.ReffID);
}
