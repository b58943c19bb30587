#include "model/NvObject.h"
#include "model/property/NvObjectProperty.h"
#include "core/NvDataAccess.h"
#include "fb/IBError.h"
#include "rtl/ResString.h"
#include <new>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

void NvAssert(bool condition)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
}

void NvAssert(bool condition, const QString& message)
{
    if (!condition)
        throw EAssertionFailed(message);
}

// ------------------------------------------------------------------ class info

TNvClassInfo::TNvClassInfo(const char* name, const TNvClassInfo* parent, TFactory factory)
    : Name(QString::fromLatin1(name)), Parent(parent), Factory(factory)
{
}

QString TNvClassInfo::GetXMLName() const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent) {
        if (c->FHasXMLName)
            return c->FXMLName;
        if (c->FXMLNameIsDetail)
            return GetDetailXMLName();
    }
    return Name;
}

int TNvClassInfo::GetTransactionType() const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent)
        if (c->FHasTransactionType)
            return c->FTransactionType;
    return -1;
}

QString TNvClassInfo::GetModuleCode() const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent)
        if (c->FHasModuleCode)
            return c->FModuleCode;
    return QString();
}

QString TNvClassInfo::GetDocumentCode() const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent)
        if (c->FHasDocumentCode)
            return c->FDocumentCode;
    return QString();
}

QString TNvClassInfo::GetDetailXMLName() const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent)
        if (c->FHasDetailXMLName)
            return c->FDetailXMLName;
    return QStringLiteral("DETAILLINE");
}

bool TNvClassInfo::InheritsFrom(const TNvClassInfo& other) const
{
    for (const TNvClassInfo* c = this; c; c = c->Parent)
        if (c == &other)
            return true;
    return false;
}

std::unique_ptr<TNvObject> TNvClassInfo::Create() const
{
    NvAssert(Factory != nullptr);
    return std::unique_ptr<TNvObject>(Factory());
}

// ------------------------------------------------------------------ persistent, object

bool TNvPersistent::IsEqual(const TNvPersistent* other) const
{
    if (other == this)
        return true;
    return other && typeid(*other) == typeid(*this);
}

const TNvClassInfo& TNvObject::ClassInfo()
{
    static const TNvClassInfo s_info("TNvObject", nullptr, nullptr);
    return s_info;
}

TNvObject::TNvObject(TNvObject* owner, const char* publishedName)
{
    if (owner)
        owner->RegisterObject(this, publishedName);
}

TNvObject::~TNvObject() = default;

void TNvObject::init()
{
    NvAssert(!FInitialized);
    FInitialized = true;
    // By index: initialising a member may register further members and grow the list.
    for (size_t i = 0; i < FPropList.size(); ++i) {
        TNvObjectProperty* prop = FPropList[i].Property;
        TNvObject* obj = FPropList[i].Object;
        if (prop)
            prop->Initialize(this);
        else if (obj && !obj->Initialized())
            obj->init();
    }
    Setup();
}

namespace {
// The published names are literals of the classes: each is made a text once per thread and
// shared by every object of the class (checked against the characters, so a name that only
// happens to sit at the same address is made anew).
QString NvPublishedName(const char* name)
{
    struct TKnownName {
        QByteArray Chars; // the characters the text was made from
        QString Text;
    };
    if (!name)
        return QString::fromLatin1(name);
    thread_local std::unordered_map<const char*, TKnownName> names;
    TKnownName& known = names[name];
    if (known.Text.isNull() || std::strcmp(known.Chars.constData(), name) != 0)
        known = TKnownName{QByteArray(name), QString::fromLatin1(name)};
    return known.Text;
}
} // namespace

void TNvObject::RegisterProperty(TNvObjectProperty* prop, const char* name)
{
    if (FPropList.empty())
        FPropList.reserve(16);
    TNvPropInfo info;
    info.Name = NvPublishedName(name);
    info.Property = prop;
    FPropList.push_back(std::move(info));
}

void TNvObject::RegisterObject(TNvObject* obj, const char* name)
{
    TNvPropInfo info;
    info.Name = QString::fromLatin1(name);
    info.Object = obj;
    FPropList.push_back(std::move(info));
}

void TNvObject::RegisterList(TNvObjectList* list, const char* name)
{
    TNvPropInfo info;
    info.Name = QString::fromLatin1(name);
    info.List = list;
    FPropList.push_back(std::move(info));
}

const TNvPropInfo& TNvObject::GetPropertyInfo(int i) const
{
    NvAssert(i >= 1 && i <= int(FPropList.size()));
    return FPropList[size_t(i - 1)];
}

QString TNvObject::GetPropertyNameOf(const TNvObjectProperty* prop) const
{
    for (const TNvPropInfo& p : FPropList)
        if (p.Property && p.Property == prop)
            return p.Name;
    return QString();
}

TNvObjectProperty* TNvObject::PropertyByName(const QString& name) const
{
    for (const TNvPropInfo& p : FPropList)
        if (p.Property && p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.Property;
    return nullptr;
}

TNvObjectProperty* TNvObject::FindProperty(const QString& columnName) const
{
    for (const TNvPropInfo& p : FPropList)
        if (p.Property && !p.Property->FieldName().isEmpty()
            && p.Property->FieldName().compare(columnName, Qt::CaseInsensitive) == 0)
            return p.Property;
    return nullptr;
}

Variant TNvObject::GetPropertyValue(const QString& columnName) const
{
    TNvObjectProperty* p = FindProperty(columnName);
    NvAssert(p != nullptr);
    return p->GetValue();
}

void TNvObject::Assign(const TNvObject& source)
{
    TNvBusyScope busy(*this);
    AssignObject(source);
}

void TNvObject::AssignObject(const TNvObject&) {}

void TNvObject::Clear()
{
    TNvBusyScope busy(*this);
    DoClear();
}

// ------------------------------------------------------------------ collection

int TNvCollection::Add(TNvPersistent* obj)
{
    FItems.push_back(obj);
    return int(FItems.size()) - 1;
}

TNvPersistent* TNvCollection::GetItem(int i) const
{
    NvAssert(i >= 1 && i <= int(FItems.size()));
    return FItems[size_t(i - 1)];
}

int TNvCollection::IndexOf(const TNvPersistent* obj) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == obj)
            return int(i) + 1;
    return 0;
}

void TNvCollection::Clear()
{
    if (FOwns)
        for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
            delete *it;
    FItems.clear();
}

// ------------------------------------------------------------------ registry

TRegisterObject& TRegisterObject::Instance()
{
    static TRegisterObject s_registry;
    return s_registry;
}

void TRegisterObject::RegisterClasses(std::initializer_list<const TNvClassInfo*> classes)
{
    for (const TNvClassInfo* c : classes)
        RegisterClass(*c);
}

namespace {

constinit TResString REGISTRY_NOT_ENOUGH_MEMORY{"OBJREG_NOT_ENOUGH_MEMORY", "Not enough memory"};
// The message tables translate these texts.
const TResStringGroup RegistryTexts{&REGISTRY_NOT_ENOUGH_MEMORY};

} // namespace

void TRegisterObject::RegisterClass(const TNvClassInfo& cls)
{
    try {
        const QString name = cls.Name.toUpper();
        if (FIndex.count(name) > 0)
            return;
        // The list grows first and the index only then: a registration that fails half-way leaves
        // neither a class without its name nor a name that points past the list.
        FClasses.push_back(&cls);
        try {
            FIndex.emplace(name, int(FClasses.size()) - 1);
        } catch (...) {
            FClasses.pop_back();
            throw;
        }
    } catch (const std::bad_alloc&) {
        throw Exception(REGISTRY_NOT_ENOUGH_MEMORY.Text());
    }
}

int TRegisterObject::IndexOf(const QString& className) const
{
    const auto it = FIndex.find(className.toUpper());
    return it == FIndex.end() ? -1 : it->second;
}

const TNvClassInfo* TRegisterObject::FindClass(const QString& className) const
{
    const int i = IndexOf(className);
    return i >= 0 ? FClasses[size_t(i)] : nullptr;
}

namespace nvmodel_detail {
const TNvClassInfo& TableObjectClassInfo();
}

int TRegisterObject::IndexOfXMLName(const QString& elementName) const
{
    const TNvClassInfo& table = nvmodel_detail::TableObjectClassInfo();
    for (size_t i = 0; i < FClasses.size(); ++i)
        if (FClasses[i]->InheritsFrom(table)
            && FClasses[i]->GetXMLName().compare(elementName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TNvClassInfo* TRegisterObject::FindClassByXMLName(const QString& elementName) const
{
    const int i = IndexOfXMLName(elementName);
    return i >= 0 ? FClasses[size_t(i)] : nullptr;
}

const TNvClassInfo* TRegisterObject::FindClassByTransactionType(int transactionType) const
{
    const TNvClassInfo& table = nvmodel_detail::TableObjectClassInfo();
    for (const TNvClassInfo* c : FClasses)
        if (c->InheritsFrom(table) && c->GetTransactionType() == transactionType)
            return c;
    return nullptr;
}

// ------------------------------------------------------------------ words, utility

const char* const NvRecordOperationWords[4] = {"Add", "Mod", "Del", "Ret"};
const char* const NvOnErrorWords[3] = {"CONTINUE", "ROLLBACK", "STOP"};

TNvUtility& TNvUtility::Instance()
{
    static TNvUtility s_utility;
    return s_utility;
}

QString TNvUtility::IncrementNumberText(const QString& text)
{
    int first = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] >= u'0' && text[i] <= u'9') {
            first = i;
            break;
        }
    if (first < 0)
        return text + QLatin1Char('1');
    QString suffix;
    int i = text.size() - 1;
    for (; i >= first; --i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9') {
            suffix.prepend(c);
        } else if (c == u'9') {
            suffix.prepend(QLatin1Char('0'));
        } else {
            return text.left(i) + QChar(c.unicode() + 1) + suffix;
        }
    }
    return text.left(first) + QLatin1Char('1') + suffix;
}

namespace {
const QString& NvUtilityGuidMask()
{
    static const QString mask = QStringLiteral("{########-####-####-####-############}");
    return mask;
}
} // namespace

QString TNvUtility::GUIDToCompact(const QString& text)
{
    // Take the digits wherever the braced form has them.
    QString out;
    const QString& mask = NvUtilityGuidMask();
    int in = 0;
    for (int m = 0; m < mask.size() && in < text.size(); ++m) {
        if (mask[m] == u'#') {
            out += text[in].toLower();
            ++in;
        } else if (text[in] == mask[m]) {
            ++in;
        }
    }
    return out;
}

QString TNvUtility::CompactToGUID(const QString& text)
{
    QString out;
    const QString& mask = NvUtilityGuidMask();
    int in = 0;
    int m = 0;
    for (; m < mask.size() && in < text.size(); ++m) {
        if (mask[m] == u'#') {
            out += text[in].toLower();
            ++in;
        } else {
            out += mask[m];
            if (text[in] == mask[m])
                ++in;
        }
    }
    // All digits taken: close the form.
    if (m == mask.size() - 1 && mask[m] == u'}')
        out += mask[m];
    return out;
}

bool TNvUtility::IsOrdinalValue(const Variant& v)
{
    if (!v.isValid() || VarIsNull(v))
        return false;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// ------------------------------------------------------------------ module

void TNvModul::AfterOpen()
{
    if (FState == TModulState::msBrowse)
        FState = TModulState::msEdit;
}

void TNvModul::HandleDatabaseError(const QString& message) { throw Exception(message); }

void TNvModul::Load()
{
    BeforeLoad();
    LoadData();
    AfterLoad();
}

void TNvModul::Post(bool commit)
{
    if (FState != TModulState::msEdit && FState != TModulState::msInsert)
        return;
    BeforePost();
    // A repaired error repeats the write, but not for ever: a cause that comes back after
    // every repair ends the post with the database error itself.
    for (int tries = 1;; ++tries) {
        try {
            PrepareWrite();
            DoPost();
            if (commit)
                Commit();
            return;
        } catch (const EDatabaseError& e) {
            if (tries >= MaxPostTries)
                throw;
            HandleDatabaseError(e.Message());
        }
    }
}

void TNvModul::Close()
{
    BeforeClose();
    DoClose();
    AfterClose();
}

void TNvModul::Open()
{
    BeforeOpen();
    DoOpen();
    AfterOpen();
}

void TNvModul::AddParam(std::vector<std::unique_ptr<TNvParamList>>& list, const TNvParamList& param)
{
    auto copy = std::make_unique<TNvParamList>();
    copy->Name = param.Name;
    copy->Kind = param.Kind;
    copy->AsString = param.AsString;
    copy->AsInteger = param.AsInteger;
    copy->AsFloat = param.AsFloat;
    copy->AsCurrency = param.AsCurrency;
    copy->AsDateTime = param.AsDateTime;
    copy->AsVariant = param.AsVariant;
    copy->AsStream = param.AsStream;
    list.push_back(std::move(copy));
}
