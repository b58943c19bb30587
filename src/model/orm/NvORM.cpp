#include "model/orm/NvORM.h"
#include "model/table/NvCustomObject.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include <QtCore/QBuffer>
#include <algorithm>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace {

bool NvOrmIsTypedColumnClass(const TNvObjectProperty& p)
{
    return dynamic_cast<const TNvIntegerProperty*>(&p) || dynamic_cast<const TNvSmallintProperty*>(&p)
        || dynamic_cast<const TNvLookupProperty*>(&p) || dynamic_cast<const TNvCustomStringProperty*>(&p)
        || dynamic_cast<const TNvGUIDProperty*>(&p) || dynamic_cast<const TNvDateProperty*>(&p)
        || dynamic_cast<const TNvCurrencyProperty*>(&p) || dynamic_cast<const TNvStreamProperty*>(&p);
}

// How a row's value reaches a property, by the property's class: decided once per class and
// thread (the class of a property never changes), not with a chain of casts for every value.
enum class TNvOrmReadKind : uint8_t { None, Stream, GUID, Value };

TNvOrmReadKind NvOrmReadKindOf(const TNvObjectProperty& p)
{
    // Keyed by the class's type record: hashing its address is cheap (a class met under two
    // records is merely decided twice).
    thread_local std::unordered_map<const std::type_info*, TNvOrmReadKind> kinds;
    const std::type_info* type = &typeid(p);
    if (const auto it = kinds.find(type); it != kinds.end())
        return it->second;
    TNvOrmReadKind kind = TNvOrmReadKind::None;
    if (NvOrmIsTypedColumnClass(p)) {
        if (dynamic_cast<const TNvStreamProperty*>(&p))
            kind = TNvOrmReadKind::Stream;
        else if (dynamic_cast<const TNvGUIDProperty*>(&p))
            kind = TNvOrmReadKind::GUID;
        else
            kind = TNvOrmReadKind::Value;
    }
    kinds.emplace(type, kind);
    return kind;
}

// A row version as the server gives it (a 64-bit whole number), taken as it is held.
qint64 NvOrmVersionOf(const Variant& v)
{
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    return v.toLongLong();
}

bool NvOrmIsQuery(const TNvCustomObject& obj) { return !obj.InheritsFrom(TNvCustomObjectTable::ClassInfo()); }

bool NvOrmIsCustomerReceipt(const TNvCustomObject& obj)
{
    return obj.ClassName().compare(QLatin1String("TNvObjCustomerReceipt"), Qt::CaseInsensitive) == 0;
}

// The properties that take part in statements, in property order. A column named by more than
// one property is taken once: from the key property when it is one of them, else from the
// first. Query objects take only their Selected properties.
std::vector<TNvObjectProperty*> NvOrmColumns(const TNvCustomObject& obj, bool selectedOnly = false)
{
    std::vector<TNvObjectProperty*> cols;
    const TNvObjectProperty* key = &obj.KeyProperty();
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        TNvObjectProperty* p = obj.GetProperty(i);
        if (!p || p->FieldName().isEmpty() || (selectedOnly && !p->Selected()))
            continue;
        auto same = std::find_if(cols.begin(), cols.end(), [&](const TNvObjectProperty* c) {
            return c->FieldName().compare(p->FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (same == cols.end())
            cols.push_back(p);
        else if (p == key)
            *same = p;
    }
    return cols;
}

std::unique_ptr<TNvParamList> NvOrmParamOf(const TNvObjectProperty& p)
{
    const QString name = p.FieldName().left(TNvParamList::MaxNameLength);
    if (p.IsNull()) {
        if (p.ClassName() == QLatin1String("TNvLUGLAccntProperty")) {
            auto* lu = static_cast<const TNvLookupProperty*>(&p);
            if (TNvObject* acc = lu->LookupObjectIfCreated())
                if (TNvObjectProperty* no = acc->FindProperty(QStringLiteral("GLACCOUNT")))
                    if (!no->IsNull())
                        return TNvParamList::String(name, nvprop::VariantToText(no->GetValue()));
        }
        return TNvParamList::FromVariant(name, VarNull());
    }
    if (auto* lu = dynamic_cast<const TNvLookupProperty*>(&p))
        return lu->TextKey() ? TNvParamList::String(name, lu->GetKeyText()) : TNvParamList::Integer(name, lu->GetID());
    if (auto* i = dynamic_cast<const TNvIntegerProperty*>(&p))
        return TNvParamList::Integer(name, i->GetInteger());
    if (auto* s = dynamic_cast<const TNvSmallintProperty*>(&p))
        return TNvParamList::Integer(name, s->GetSmallint());
    if (auto* t = dynamic_cast<const TNvCustomStringProperty*>(&p))
        return TNvParamList::String(name, t->GetText());
    if (auto* g = dynamic_cast<const TNvGUIDProperty*>(&p))
        return TNvParamList::String(name, g->GetGUIDText());
    if (auto* d = dynamic_cast<const TNvDateProperty*>(&p))
        return TNvParamList::DateTime(name, d->GetDate());
    if (auto* c = dynamic_cast<const TNvCurrencyProperty*>(&p))
        return TNvParamList::Money(name, c->GetCurrency());
    if (auto* st = dynamic_cast<const TNvStreamProperty*>(&p)) {
        QBuffer& buf = const_cast<TNvStreamProperty*>(st)->GetStream();
        buf.seek(0);
        return TNvParamList::Stream(name, &buf);
    }
    return TNvParamList::FromVariant(name, p.GetValue());
}

// The column through which a line names its master, when it is not the line's key: a line
// with a key of its own (a project's job, a salesman's commission line) names its master in a
// column of the master's key name, a line with a master-link column in that column.
TNvObjectProperty* NvOrmMasterLinkColumn(const TNvCustomObject& master, const TNvCustomObject& line)
{
    TNvObjectProperty* link = nullptr;
    if (const QString mk = master.GetKeyFieldName(); !mk.isEmpty() && !line.GetKeyFieldName().isEmpty()
        && mk.compare(line.GetKeyFieldName(), Qt::CaseInsensitive) != 0)
        for (TNvObjectProperty* p : NvOrmColumns(line))
            if (p->FieldName().compare(mk, Qt::CaseInsensitive) == 0)
                link = p;
    if (const QString ml = line.MasterLinkFieldName(); !ml.isEmpty())
        for (TNvObjectProperty* p : NvOrmColumns(line))
            if (p->FieldName().compare(ml, Qt::CaseInsensitive) == 0)
                link = p;
    return link;
}

} // namespace

// ------------------------------------------------------------------ mapper

TNvORM::TNvORM() : FSQL(std::make_unique<TNvSQL>()), FSelectSQL(std::make_unique<TNvSQL>()) {}

TNvORM::~TNvORM()
{
    FStatementCache.clear();
    FSQL.reset();
    FSelectSQL.reset();
    FOwnTransaction.reset();
    FDatabase = nullptr;
}

void TNvORM::SetTransaction(TNvTransaction* t)
{
    if (t != FTransaction)
        ClearStatementCache();
    FTransaction = t;
    FSQL->SetTransaction(t);
    FSelectSQL->SetTransaction(t);
}

void TNvORM::StartTransaction()
{
    if (!FDatabase)
        FDatabase = TNvSingleton::Instance().GetDatabase();
    if (!FTransaction) {
        ClearStatementCache();
        FOwnTransaction = std::make_unique<TNvTransaction>();
        FTransaction = FOwnTransaction.get();
    }
    FTransaction->SetDatabase(FDatabase);
    for (TNvSQL* s : {FSQL.get(), FSelectSQL.get()}) {
        s->SetDatabase(FDatabase);
        s->SetTransaction(FTransaction);
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

void TNvORM::Commit()
{
    if (!FTransaction || !FTransaction->InTransaction())
        return;
    try {
        FTransaction->Commit();
    } catch (const Exception& e) {
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        throw ENvORM(e.Message());
    }
}

void TNvORM::Rollback()
{
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

class TNvORM::TStatementLease {
public:
    TStatementLease(TNvORM& orm, const QString& text) : FOrm(orm), FText(text), FSQL(orm.TakeStatement(text)) {}
    ~TStatementLease() { FOrm.GiveBackStatement(FText, std::move(FSQL)); }
    TNvSQL* operator->() const { return FSQL.get(); }
    TNvSQL& operator*() const { return *FSQL; }

private:
    TNvORM& FOrm;
    QString FText;
    std::unique_ptr<TNvSQL> FSQL;
};

std::unique_ptr<TNvSQL> TNvORM::TakeStatement(const QString& text)
{
    const auto it = FStatementCache.find(text);
    if (it != FStatementCache.end() && it->second->Database() == FDatabase && it->second->Transaction() == FTransaction) {
        std::unique_ptr<TNvSQL> q = std::move(it->second);
        FStatementCache.erase(it);
        return q;
    }
    return NewStatement();
}

void TNvORM::GiveBackStatement(const QString& text, std::unique_ptr<TNvSQL> q)
{
    if (!q)
        return;
    try {
        q->Close();
    } catch (...) {
        return; // a statement that cannot even close is not kept
    }
    constexpr size_t MaxCachedStatements = 64;
    if (FStatementCache.size() >= MaxCachedStatements)
        FStatementCache.clear();
    FStatementCache.emplace(text, std::move(q));
}

void TNvORM::ClearStatementCache()
{
    FStatementCache.clear();
}

std::unique_ptr<TNvSQL> TNvORM::NewStatement()
{
    auto q = std::make_unique<TNvSQL>();
    q->SetDatabase(FDatabase);
    q->SetTransaction(FTransaction);
    return q;
}

void TNvORM::RequireKeyColumns(const TNvCustomObject& obj) const
{
    if (obj.RequireKey())
        NvAssert(!obj.GetKeyFieldName().isEmpty() || !obj.SecondKeyFieldName().isEmpty());
}

QString TNvORM::BuildWhere(const TNvCustomObject& obj) const
{
    const QString k = obj.GetKeyFieldName();
    const QString s = obj.SecondKeyFieldName();
    if (!k.isEmpty()) {
        QString w = Format(QStringLiteral(" WHERE %s=:%s"), {k, k});
        if (!s.isEmpty())
            w += Format(QStringLiteral(" and %s=:%s"), {s, s});
        return w;
    }
    if (!s.isEmpty())
        return Format(QStringLiteral(" WHERE %s=:%s"), {s, s});
    return QString();
}

QString TNvORM::BuildInsert(const TNvCustomObject& obj) const
{
    RequireKeyColumns(obj);
    QStringList names, params;
    for (TNvObjectProperty* p : NvOrmColumns(obj)) {
        names << p->FieldName();
        params << QLatin1Char(':') + p->FieldName();
    }
    return Format(QStringLiteral("INSERT INTO %s("), {obj.GetTableName()}) + names.join(QLatin1Char(','))
        + QStringLiteral(") VALUES(") + params.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString TNvORM::BuildUpdate(const TNvCustomObject& obj) const
{
    RequireKeyColumns(obj);
    QStringList sets;
    for (TNvObjectProperty* p : NvOrmColumns(obj))
        sets << p->FieldName() + QStringLiteral("=:") + p->FieldName();
    return Format(QStringLiteral("UPDATE %s SET "), {obj.GetTableName()}) + sets.join(QLatin1Char(',')) + BuildWhere(obj)
        + BuildRowKeyWhere(obj);
}

QString TNvORM::BuildRowKeyWhere(const TNvCustomObject& obj) const
{
    QString w;
    for (const QString& c : obj.RowKeyFieldNames())
        w += Format(QStringLiteral(" and %s=:%s"), {c, c});
    return w;
}

QString TNvORM::BuildDelete(const TNvCustomObject& obj) const
{
    RequireKeyColumns(obj);
    return Format(QStringLiteral("DELETE FROM %s"), {obj.GetTableName()}) + BuildWhere(obj) + BuildRowKeyWhere(obj);
}

QString TNvORM::BuildSelect(const TNvCustomObject& obj) const
{
    if (NvOrmIsQuery(obj)) {
        QStringList names;
        for (TNvObjectProperty* p : NvOrmColumns(obj, true))
            names << p->FieldName();
        return QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + Format(QStringLiteral(" FROM %s"), {obj.GetTableName()});
    }
    if (NvOrmIsCustomerReceipt(obj))
        return QStringLiteral("SELECT * FROM ARPmt WHERE SEQUENCENO=:SEQUENCENO");
    RequireKeyColumns(obj);
    // The text is kept per class and thread and used again while the object names the same
    // table, keys and columns (compared without building anything).
    struct TSelectText {
        QString Table, Key, SecondKey;
        std::vector<QString> Columns; // every property's column, empty ones included
        QString Text;
    };
    thread_local std::unordered_map<const std::type_info*, TSelectText> texts;
    const auto sameShape = [&obj](const TSelectText& t) {
        if (t.Table != obj.GetTableName() || t.Key != obj.GetKeyFieldName() || t.SecondKey != obj.SecondKeyFieldName()
            || int(t.Columns.size()) != obj.GetPropertyCount())
            return false;
        for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
            const TNvObjectProperty* p = obj.GetProperty(i);
            if (p ? t.Columns[size_t(i - 1)] != p->FieldName() : !t.Columns[size_t(i - 1)].isNull())
                return false;
        }
        return true;
    };
    const std::type_info* type = &typeid(obj);
    if (const auto it = texts.find(type); it != texts.end() && sameShape(it->second))
        return it->second.Text;
    QStringList names;
    for (TNvObjectProperty* p : NvOrmColumns(obj))
        names << p->FieldName();
    QString sql = QStringLiteral("SELECT ") + names.join(QLatin1Char(','));
    const QString k = obj.GetKeyFieldName();
    if (!k.isEmpty())
        sql += Format(QStringLiteral(" FROM %s WHERE %s=:%s"), {obj.GetTableName(), k, k});
    else
        sql += Format(QStringLiteral(" FROM %s"), {obj.GetTableName()}) + BuildWhere(obj);
    TSelectText t{obj.GetTableName(), k, obj.SecondKeyFieldName(), {}, sql};
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        const TNvObjectProperty* p = obj.GetProperty(i);
        t.Columns.push_back(p ? p->FieldName() : QString());
    }
    texts[type] = std::move(t);
    return sql;
}

TNvParams TNvORM::BuildValueParams(const TNvCustomObject& obj) const
{
    TNvParams params;
    const bool query = NvOrmIsQuery(obj);
    for (TNvObjectProperty* p : NvOrmColumns(obj))
        if (query || NvOrmIsTypedColumnClass(*p))
            params.push_back(NvOrmParamOf(*p));
    return params;
}

TNvParams TNvORM::BuildKeyParams(const TNvCustomObject& obj) const
{
    TNvParams params;
    const QString k = obj.GetKeyFieldName();
    if (!k.isEmpty()) {
        const TNvObjectProperty& key = obj.KeyProperty();
        if (key.IsNull())
            params.push_back(TNvParamList::FromVariant(k, VarNull()));
        else if (auto* i = dynamic_cast<const TNvIntegerProperty*>(&key))
            params.push_back(TNvParamList::Integer(k, i->GetInteger()));
        else
            params.push_back(NvOrmParamOf(key));
    }
    const QString s = obj.SecondKeyFieldName();
    if (!s.isEmpty())
        if (TNvObjectProperty* seq = obj.SecondKeyProperty(); seq && !seq->IsNull()) {
            if (auto* i = dynamic_cast<const TNvIntegerProperty*>(seq))
                params.push_back(TNvParamList::Integer(s, i->GetInteger()));
            else
                params.push_back(TNvParamList::String(s, nvprop::VariantToText(seq->GetValue())));
        }
    for (const QString& c : obj.RowKeyFieldNames())
        if (TNvObjectProperty* p = obj.FindProperty(c))
            params.push_back(NvOrmParamOf(*p));
    return params;
}

int TNvORM::SaveObject(TNvCustomObjectTable& obj)
{
    NvAssert(obj.InheritsFrom(TNvCustomObjectTable::ClassInfo()));
    QString sql;
    TNvParams params;
    switch (obj.GetState()) {
    case TNvCustomObjectTable::stInsert:
        sql = BuildInsert(obj);
        params = BuildValueParams(obj);
        break;
    case TNvCustomObjectTable::stUpdate:
        sql = BuildUpdate(obj);
        params = BuildValueParams(obj);
        break;
    case TNvCustomObjectTable::stDelete:
        sql = BuildDelete(obj);
        params = BuildKeyParams(obj);
        break;
    default:
        // An unchanged object has nothing to write.
        return 0;
    }
    const uint8_t state = obj.GetState();
    std::optional<TRowVersionNow> before;
    if (state != TNvCustomObjectTable::stInsert) {
        if (const TLoadedRow* loaded = LoadedRowOf(obj)) {
            if (state == TNvCustomObjectTable::stUpdate)
                before = ReadRowVersion(obj);
            // The row as it was loaded, or as this transaction wrote it since.
            sql += QStringLiteral(" and (RDB$RECORD_VERSION = :NVORM_ROWVERSION or RDB$RECORD_VERSION = CURRENT_TRANSACTION)");
            params.push_back(TNvParamList::FromVariant(QStringLiteral("NVORM_ROWVERSION"), Variant(loaded->Version)));
            // A write of this user that was undone left the row as it was before that write.
            if (loaded->Before) {
                sql.insert(sql.size() - 1, QStringLiteral(" or RDB$RECORD_VERSION = :NVORM_ROWBEFORE"));
                params.push_back(TNvParamList::FromVariant(QStringLiteral("NVORM_ROWBEFORE"), Variant(*loaded->Before)));
            }
        }
    }
    {
        TStatementLease q(*this, sql);
        q->ExecSQL(sql, &params);
        if (state != TNvCustomObjectTable::stInsert)
            if (const TIBSQL* ib = q->IBSQL())
                CheckRowChanged(*ib);
    }
    if (state == TNvCustomObjectTable::stDelete)
        FLoadedRows.erase(&obj);
    else if (state == TNvCustomObjectTable::stUpdate && LoadedRowOf(obj))
        RememberRowVersion(obj, before);
    return 1;
}

void TNvORM::ExecPlain(const QString& sql)
{
    TStatementLease q(*this, sql);
    q->ExecSQL(sql);
}

void TNvORM::SaveMasterDetail(TNvCustomObjectMasterDetail& master)
{
    std::vector<TNvCustomObjectTable*> lines;
    for (TNvObjDetailsTable* d : master.DetailsLists())
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            // Lines without a table of their own (down payments used) travel only in XML.
            if (auto* line = dynamic_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i));
                line && !line->GetTableName().isEmpty())
                lines.push_back(line);
    // Every line names this master. A line naming another one (an exchange document whose line
    // carries another record's id) would change or delete that record's lines: the unit is
    // refused before anything is written.
    if (!master.GetKeyFieldName().isEmpty() && !master.KeyProperty().IsNull()) {
        const QString masterKey = nvprop::VariantToText(master.KeyProperty().GetValue());
        for (TNvCustomObjectTable* line : lines) {
            TNvObjectProperty* link = NvOrmMasterLinkColumn(master, *line);
            if (!link && !line->GetKeyFieldName().isEmpty())
                link = &line->KeyProperty();
            if (link && !link->IsNull() && nvprop::VariantToText(link->GetValue()) != masterKey)
                throw Exception(Format(QStringLiteral("A line of %s belongs to another record (%s %s instead of %s)"),
                                       {line->GetTableName(), link->FieldName(), nvprop::VariantToText(link->GetValue()), masterKey}));
        }
    }
    const bool deleting = master.GetState() == TNvCustomObjectTable::stDelete;
    // A deleted master takes its stored lines with it (a line kept would stay without its
    // master); the lines' own states are given back afterwards, whatever the outcome.
    std::vector<std::pair<TNvCustomObjectTable*, uint8_t>> lineStates;
    if (deleting)
        for (TNvCustomObjectTable* line : lines) {
            lineStates.emplace_back(line, line->GetState());
            line->SetState(line->GetState() == TNvCustomObjectTable::stInsert ? TNvCustomObjectTable::stNone
                                                                               : TNvCustomObjectTable::stDelete);
        }
    struct TLineStates {
        std::vector<std::pair<TNvCustomObjectTable*, uint8_t>>& States;
        ~TLineStates()
        {
            for (auto& [line, state] : States)
                line->SetState(state);
        }
    } restoreStates{lineStates};
    // Nested saves (a line that is itself a master) each take a savepoint of their own; when
    // the savepoint cannot be reached after a failure, nothing of the unit may stay.
    TIBTransaction* tr = FTransaction ? FTransaction->IBTransaction() : nullptr;
    NvAssert(tr != nullptr);
    TIBSavepoint unit(tr->DefaultDatabase(), tr);
    if (!deleting)
        SaveObject(master);
    for (TNvCustomObjectTable* line : lines) {
        if (auto* nested = dynamic_cast<TNvCustomObjectMasterDetail*>(line))
            SaveMasterDetail(*nested);
        else
            SaveObject(*line);
    }
    if (deleting)
        SaveObject(master);
    unit.Release();
}

namespace {
// The properties a row is read into, with how each is read: worked out once for a class's
// object and used for every row of a list of that class.
using TNvOrmFetchPlan = std::vector<std::pair<int, TNvOrmReadKind>>;

TNvOrmFetchPlan NvOrmFetchPlanOf(const TNvCustomObject& obj)
{
    const bool table = !NvOrmIsQuery(obj);
    TNvOrmFetchPlan plan;
    for (int i = 1; i <= obj.GetPropertyCount(); ++i) {
        TNvObjectProperty* p = obj.GetProperty(i);
        if (!p || p->FieldName().isEmpty() || (!table && !p->Selected()))
            continue;
        const TNvOrmReadKind kind = NvOrmReadKindOf(*p);
        if (kind != TNvOrmReadKind::None)
            plan.emplace_back(i, kind);
    }
    return plan;
}

void NvOrmFetch(TNvSQL& sql, TNvCustomObject& obj, const TNvOrmFetchPlan& plan)
{
    std::optional<TNvBusyScope> busy;
    if (!NvOrmIsQuery(obj))
        busy.emplace(obj);
    for (const auto& [i, kind] : plan) {
        TNvObjectProperty* p = obj.GetProperty(i);
        switch (kind) {
        case TNvOrmReadKind::None:
            break;
        case TNvOrmReadKind::Stream: {
            auto* st = static_cast<TNvStreamProperty*>(p);
            if (VarIsNull(sql.FieldAsVariant(p->FieldName()))) {
                st->SetValue(VarNull());
                break;
            }
            QBuffer buf;
            buf.open(QIODevice::ReadWrite);
            sql.SaveFieldToStream(p->FieldName(), buf);
            st->SetStream(buf);
            break;
        }
        case TNvOrmReadKind::GUID: {
            auto* g = static_cast<TNvGUIDProperty*>(p);
            const Variant v = sql.FieldAsVariant(p->FieldName());
            if (VarIsNullOrEmpty(v))
                g->SetValue(VarNull());
            else
                g->SetGUIDText(sql.FieldAsString(p->FieldName()));
            break;
        }
        case TNvOrmReadKind::Value:
            p->SetValue(sql.FieldAsVariant(p->FieldName()));
            break;
        }
    }
}
} // namespace

void TNvORM::FetchObject(TNvSQL& sql, TNvCustomObject& obj) const
{
    NvOrmFetch(sql, obj, NvOrmFetchPlanOf(obj));
}

bool TNvORM::Load(TNvCustomObject& obj, const Variant& id)
{
    const bool table = !NvOrmIsQuery(obj);
    std::optional<TNvBusyScope> busy;
    if (table)
        busy.emplace(obj);
    // Only a missing row gives false: a failing statement (a lost connection, a wrong column)
    // is an error of its own and reaches the caller.
    QString sql = BuildSelect(obj);
    // A table object's row is read with its version, which its next save names (the text with
    // the version column kept beside the select it was made from).
    const bool versioned = table && !NvOrmIsCustomerReceipt(obj);
    if (versioned) {
        thread_local std::unordered_map<const std::type_info*, std::pair<QString, QString>> versionedTexts;
        auto& made = versionedTexts[&typeid(obj)];
        if (made.second.isEmpty() || made.first != sql) {
            QString text = sql;
            const qsizetype from = text.indexOf(QLatin1String(" FROM "));
            NvAssert(from > 0);
            text.insert(from, QStringLiteral(",RDB$RECORD_VERSION"));
            made = {sql, text};
        }
        sql = made.second;
    }
    TStatementLease q(*this, sql);
    if (!table) {
        q->ExecSQL(sql);
    } else if (NvOrmIsCustomerReceipt(obj)) {
        TNvObjectProperty* seqNo = obj.FindProperty(QStringLiteral("SEQUENCENO"));
        NvAssert(seqNo != nullptr);
        TNvParams params;
        params.push_back(TNvParamList::FromVariant(QStringLiteral("SEQUENCENO"), seqNo->GetValue()));
        q->ExecSQL(sql, &params);
    } else if (!sql.contains(QLatin1Char(':'))) {
        q->ExecSQL(sql);
    } else {
        const QString k = obj.GetKeyFieldName();
        if (!k.isEmpty() && obj.FindProperty(k))
            obj.KeyProperty().SetValue(id);
        else if (TNvObjectProperty* s = obj.SecondKeyProperty())
            s->SetValue(id);
        TNvParams params = BuildKeyParams(obj);
        // With a key column the SELECT names the key alone: a line number set on a line is
        // no parameter of it.
        if (!k.isEmpty() && params.size() > 1)
            params.resize(1);
        q->ExecSQL(sql, &params);
    }
    if (q->Eof()) {
        FLoadedRows.erase(&obj);
        return false;
    }
    FetchObject(*q, obj);
    if (versioned) {
        const Variant version = q->FieldAsVariant(QStringLiteral("RDB$RECORD_VERSION"));
        if (!VarIsNullOrEmpty(version))
            FLoadedRows[&obj] = TLoadedRow{obj.GetTableName(), RowKey(obj), NvOrmVersionOf(version), std::nullopt};
    }
    return true;
}

namespace {
// A key value as the remembered row names it; whole numbers and texts (nearly every key) are
// taken as they are.
QString NvOrmKeyText(const Variant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return QString::number(*static_cast<const int*>(v.constData()));
    case QMetaType::Short:
        return QString::number(*static_cast<const short*>(v.constData()));
    case QMetaType::LongLong:
        return QString::number(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    default:
        return nvprop::VariantToText(v);
    }
}
} // namespace

TNvORM::TRowKey TNvORM::RowKey(const TNvCustomObject& obj) const
{
    TRowKey key;
    const QString& k = obj.KeyProperty().FieldName();
    if (!k.isEmpty() && obj.FindProperty(k))
        key.First = obj.KeyProperty().GetValue();
    if (TNvObjectProperty* second = obj.SecondKeyProperty())
        key.Second = second->GetValue();
    return key;
}

bool TNvORM::TRowKey::operator==(const TRowKey& other) const
{
    // Values of one kind compare as they are; others as the texts they give.
    const auto same = [](const Variant& a, const Variant& b) {
        if (a.isValid() != b.isValid())
            return false;
        if (!a.isValid())
            return true;
        if (a.typeId() == b.typeId()) {
            switch (a.typeId()) {
            case QMetaType::Int:
                return *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
            case QMetaType::QString:
                return *static_cast<const QString*>(a.constData()) == *static_cast<const QString*>(b.constData());
            default:
                break;
            }
        }
        return NvOrmKeyText(a) == NvOrmKeyText(b);
    };
    return same(First, other.First) && same(Second, other.Second);
}

const TNvORM::TLoadedRow* TNvORM::LoadedRowOf(const TNvCustomObject& obj) const
{
    const auto it = FLoadedRows.find(&obj);
    // Another object may live at the address of one loaded before: only the same row counts.
    if (it == FLoadedRows.end() || it->second.Table != obj.GetTableName() || it->second.Key != RowKey(obj))
        return nullptr;
    return &it->second;
}

std::optional<TNvORM::TRowVersionNow> TNvORM::ReadRowVersion(const TNvCustomObject& obj)
{
    // The row as the update of the object names it, with this transaction's number.
    const QString sql = Format(QStringLiteral("SELECT RDB$RECORD_VERSION AS NVORM_VERSION, CURRENT_TRANSACTION AS NVORM_TRANSACTION FROM %s"),
                               {obj.GetTableName()})
        + BuildWhere(obj) + BuildRowKeyWhere(obj);
    TNvParams params = BuildKeyParams(obj);
    TStatementLease q(*this, sql);
    q->ExecSQL(sql, &params);
    if (q->Eof())
        return std::nullopt;
    const Variant version = q->FieldAsVariant(QStringLiteral("NVORM_VERSION"));
    const Variant transaction = q->FieldAsVariant(QStringLiteral("NVORM_TRANSACTION"));
    if (VarIsNullOrEmpty(version) || VarIsNullOrEmpty(transaction))
        return std::nullopt;
    return TRowVersionNow{version.toLongLong(), transaction.toLongLong()};
}

void TNvORM::RememberRowVersion(const TNvCustomObject& obj, const std::optional<TRowVersionNow>& before)
{
    if (!before) {
        FLoadedRows.erase(&obj);
        return;
    }
    // The row now carries this transaction's number; until it commits, an undo of the write (a
    // rollback, or the unit given back to its savepoint) brings back the version the row had
    // before this transaction first wrote it, which is taken as well.
    TLoadedRow row{obj.GetTableName(), RowKey(obj), before->Transaction, std::nullopt};
    if (before->Version != before->Transaction)
        row.Before = before->Version;
    else if (const TLoadedRow* was = LoadedRowOf(obj))
        row.Before = was->Before;
    FLoadedRows[&obj] = std::move(row);
}

bool TNvORM::OpenQuery(TNvCustomObjSPROC& query) { return Load(query, QString()); }

void TNvORM::LoadList(TNvObjectList& list, const Variant& key)
{
    list.Clear();
    auto* first = dynamic_cast<TNvCustomObject*>(list.AddNew());
    NvAssert(first != nullptr);
    QString sql = BuildSelect(*first);
    // Lines that name their master in a column other than their key are selected by that column.
    TNvObjectProperty* link = nullptr;
    if (!NvOrmIsQuery(*first)) {
        if (const auto* owner = dynamic_cast<const TNvCustomObject*>(list.Owner()))
            link = NvOrmMasterLinkColumn(*owner, *first);
        else if (const QString ml = first->MasterLinkFieldName(); !ml.isEmpty())
            for (TNvObjectProperty* p : NvOrmColumns(*first))
                if (p->FieldName().compare(ml, Qt::CaseInsensitive) == 0)
                    link = p;
    }
    // Lines are saved back like the objects loaded one by one: each is read with its row's
    // version, which its next update or delete names.
    const bool versioned = !NvOrmIsQuery(*first) && !NvOrmIsCustomerReceipt(*first);
    const QString seq = versioned && first->SecondKeyProperty() ? first->SecondKeyFieldName() : QString();
    // The statement follows from the item's select, its link column and its line number column:
    // made once per class and thread and used again while those stay the same.
    struct TListSelect {
        QString Select, Link, Seq;
        bool Versioned = false;
        QString Text;
    };
    thread_local std::unordered_map<const std::type_info*, TListSelect> listTexts;
    const QString linkName = link ? link->FieldName() : QString();
    TListSelect& made = listTexts[&typeid(*first)];
    if (made.Text.isEmpty() || made.Select != sql || made.Link != linkName || made.Seq != seq || made.Versioned != versioned) {
        QString text = sql;
        if (link) {
            const QString k = first->GetKeyFieldName();
            const QString where = Format(QStringLiteral(" WHERE %s=:%s"), {k, k});
            text = text.left(text.lastIndexOf(where)) + Format(QStringLiteral(" WHERE %s=:%s"), {linkName, linkName});
        }
        if (versioned) {
            const qsizetype from = text.indexOf(QLatin1String(" FROM "));
            NvAssert(from > 0);
            text.insert(from, QStringLiteral(",RDB$RECORD_VERSION"));
        }
        // Lines come in the order of their line number.
        if (!seq.isEmpty())
            text += QStringLiteral(" ORDER BY ") + seq;
        made = TListSelect{sql, linkName, seq, versioned, text};
    }
    sql = made.Text;
    TStatementLease q(*this, sql);
    if (link) {
        link->SetValue(key);
        TNvParams params;
        params.push_back(NvOrmParamOf(*link));
        q->ExecSQL(sql, &params);
    } else if (sql.contains(QLatin1Char(':'))) {
        first->KeyProperty().SetValue(key);
        TNvParams params;
        const QString k = first->GetKeyFieldName();
        params.push_back(k.isEmpty() ? TNvParamList::FromVariant(first->SecondKeyFieldName(), key)
                                     : NvOrmParamOf(first->KeyProperty()));
        q->ExecSQL(sql, &params);
    } else {
        q->ExecSQL(sql);
    }
    // The item that named the key takes the first row (every bound column is read into it); a
    // list without rows is left empty.
    if (q->Eof())
        list.Clear();
    bool firstRow = true;
    // Every item of the list is of the list's one class: whether it is a table object is
    // decided on the first, not cast again for every row.
    // (Without rows the list was emptied and the first item is gone.)
    const bool rows = !q->Eof();
    TNvCustomObjectTable* const firstTable = rows ? dynamic_cast<TNvCustomObjectTable*>(first) : nullptr;
    const TNvOrmFetchPlan plan = rows ? NvOrmFetchPlanOf(*first) : TNvOrmFetchPlan();
    while (!q->Eof()) {
        auto* item = firstRow ? first : static_cast<TNvCustomObject*>(list.AddNew());
        firstRow = false;
        NvOrmFetch(*q, *item, plan);
        if (versioned) {
            const Variant version = q->FieldAsVariant(QStringLiteral("RDB$RECORD_VERSION"));
            if (VarIsNullOrEmpty(version))
                FLoadedRows.erase(item);
            else
                FLoadedRows[item] = TLoadedRow{item->GetTableName(), RowKey(*item), NvOrmVersionOf(version), std::nullopt};
        }
        if (firstTable) {
            auto* t = static_cast<TNvCustomObjectTable*>(item);
            t->SetState(TNvCustomObjectTable::stNone);
            t->AfterListLoad();
        }
        q->Next();
    }
}

int TNvORM::MaxSeq(TNvCustomObject& detail)
{
    const QString s = detail.SecondKeyFieldName();
    const QString k = detail.GetKeyFieldName();
    TNvObjectProperty* seq = detail.SecondKeyProperty();
    if (s.isEmpty() || k.isEmpty() || !seq || typeid(*seq) != typeid(TNvIntegerProperty))
        return -1;
    const TNvObjectProperty& key = detail.KeyProperty();
    if (key.IsNull())
        return -1;
    // The key is bound, so the statement stays prepared from one master to the next.
    TNvParams params;
    if (typeid(key) == typeid(TNvIntegerProperty)) {
        const int id = static_cast<const TNvIntegerProperty&>(key).GetInteger();
        if (id == 0)
            return -1;
        params.push_back(TNvParamList::Integer(k, id));
    } else if (dynamic_cast<const TNvCustomStringProperty*>(&key)) {
        const QString text = static_cast<const TNvCustomStringProperty&>(key).GetText();
        if (text.isEmpty())
            return -1;
        params.push_back(TNvParamList::String(k, text));
    } else {
        return -1;
    }
    const QString sql = Format(QStringLiteral("select max(%s) %s from %s where %s = :%s"), {s, s, detail.GetTableName(), k, k});
    TStatementLease q(*this, sql);
    q->ExecSQL(sql, &params);
    return q->FieldAsInteger(s);
}

QString TNvORM::ExpandTemplate(const QString& text) const
{
    // Pieces start at every "</" and after every "/>".
    QStringList pieces;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        if (text.mid(i, 2) == QLatin1String("</") && !cur.isEmpty()) {
            pieces << cur;
            cur.clear();
        }
        cur += text[i];
        if (cur.endsWith(QLatin1String("/>"))) {
            pieces << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty())
        pieces << cur;
    QString out;
    for (const QString& piece : pieces) {
        if (piece.size() > 2 && piece.startsWith(QLatin1String("</")) && piece.endsWith(QLatin1String("/>"))) {
            const QString inner = piece.mid(2, piece.size() - 4);
            const int dot = inner.indexOf(QLatin1Char('.'));
            const QString className = dot >= 0 ? inner.left(dot) : inner;
            const QString propName = dot >= 0 ? inner.mid(dot + 1) : QString();
            if (const TNvClassInfo* cls = TRegisterObject::Instance().FindClass(className)) {
                std::unique_ptr<TNvObject> obj = cls->Create();
                auto* custom = dynamic_cast<TNvCustomObject*>(obj.get());
                QString replacement = custom ? custom->GetTableName() : QString();
                if (!propName.isEmpty())
                    if (TNvObjectProperty* p = obj->PropertyByName(propName))
                        replacement = p->FieldName();
                out += replacement;
                continue;
            }
        }
        out += piece;
    }
    return out;
}

void TNvORM::ExecTemplate(TNvSQL& sql, const QString& text) { sql.ExecSQL(ExpandTemplate(text)); }

void TNvORM::ExecTemplateWithParams(TNvSQL& sql, const QString& text, const TNvParams& params)
{
    sql.ExecSQL(ExpandTemplate(text), &params);
}

// ------------------------------------------------------------------ singleton

namespace {
TNvSingleton*& NvSingletonInstancePtr()
{
    static TNvSingleton* s_instance = nullptr;
    return s_instance;
}
} // namespace

TNvSingleton::TNvSingleton() : FDatabase(std::make_unique<TNvDatabase>()), FORM(std::make_unique<TNvORM>()) {}

TNvSingleton::~TNvSingleton()
{
    // A connection attached by another part of the program is not closed with the wrapper.
    if (TNvFirebird* fb = FDatabase->Firebird())
        fb->DetachDatabase();
    FORM.reset();
    FDatabase.reset();
}

TNvSingleton& TNvSingleton::Instance()
{
    TNvSingleton*& p = NvSingletonInstancePtr();
    if (!p)
        p = new TNvSingleton();
    return *p;
}

void TNvSingleton::Release()
{
    TNvSingleton*& p = NvSingletonInstancePtr();
    delete p;
    p = nullptr;
}

void TNvSingleton::ValidateRejectedChar(const TNvObjectProperty& prop, const QString& text) const
{
    if (text.isEmpty())
        return;
    TNvObject* owner = prop.Owner();
    if (owner && owner->InheritsFrom(TNvCustomObjectTable::ClassInfo()) && !owner->Busy())
        CheckRejectedChars(text, prop.Caption());
}
