/*
 * Gives a report its data: record sets over the program's datasets, over rows given by code and
 * over SQL results, together with the connection they use, the report's variables and totals by
 * group level. A query finds its database component by name in the report, binds its parameters
 * and copies the result into a column store, so reading records afterwards needs no database.
 * Scripts read fields through proxies, which keep a field's place and look it up again when the
 * layout number of the set changes. Variables cache their name look-ups until a name is added or
 * removed, and record script changes between BeginScriptChanges and EndScriptChanges, so these two
 * must be called in pairs around a preparation. Totals are added to the open level and to those
 * above it.
 */
#include "report/ReportData.h"

#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QRegularExpression>
#include <algorithm>

// ---- field proxy ----

TfrxFieldProxy::TfrxFieldProxy(TfrxDataSet* owner, const QString& fieldName)
    : QObject(owner), FOwner(owner), FMemory(qobject_cast<const TfrxMemoryDataSet*>(owner)), FFieldName(fieldName)
{
}

// Over a memory set this passes the kept place and layout by reference, and KeptValue brings both
// up to date. Other sets are asked by name at each read.
QVariant TfrxFieldProxy::Value() const
{
    return FMemory ? FMemory->KeptValue(FFieldName, FIndex, FLayout) : FOwner->Value(FFieldName);
}

// False for a set that is not in memory, so FieldByName goes on to ask such a set through HasField
// every time.
bool TfrxFieldProxy::NamesKnownField() const { return FMemory && FMemory->KeptIndex(FFieldName, FIndex, FLayout) >= 0; }
QString TfrxFieldProxy::AsString() const { return frxVarToStr(Value()); }
double TfrxFieldProxy::AsFloat() const { return frxVarToDouble(Value()); }
int TfrxFieldProxy::AsInteger() const { return int(frxVarToDouble(Value())); }
bool TfrxFieldProxy::IsNull() const { return frxVarIsNull(Value()); }

// ---- dataset base ----

QObject* TfrxDataSet::FieldByName(const QString& fieldName)
{
    // A script reads the same fields record after record: a name met before is known by its
    // spelling while the set still has the field.
    if (const auto known = FProxiesBySpelling.constFind(fieldName); known != FProxiesBySpelling.constEnd())
        if ((*known)->NamesKnownField())
            return *known;
    if (!HasField(fieldName))
        FieldNotFound(fieldName);
    // Spellings that differ in case share one proxy: after "Sum", a call with "SUM" returns the
    // same object, whose FieldName stays "Sum". The dataset is the proxy's parent and deletes it.
    QString key = fieldName.toUpper();
    auto it = FProxies.find(key);
    TfrxFieldProxy* p = it != FProxies.end() ? it.value() : nullptr;
    if (!p) {
        p = new TfrxFieldProxy(this, fieldName);
        FProxies.insert(key, p);
    }
    FProxiesBySpelling.insert(fieldName, p);
    return p;
}

// The field name comes in as the index; prop plays no part.
QVariant TfrxDataSet::GetIndexedProp(const QString& prop, const QVariant& index) const
{
    return Value(index.toString());
}

void TfrxDataSet::FieldNotFound(const QString& fieldName) const
{
    throw EReportError(QStringLiteral("Field \"%1\" not found in dataset %2").arg(fieldName, UserName()));
}

// ---- over our datasets ----

void TfrxDBDataset::CheckDataSet() const
{
    if (!FDataSet)
        throw EReportError(QStringLiteral("Dataset %1 has no data set to read").arg(UserName()));
}

void TfrxDBDataset::Open()
{
    CheckDataSet();
    if (!FDataSet->Active()) {
        FDataSet->Open();
        // Remembers that the dataset was closed before, so that Close leaves alone one the program
        // had open already. The record position is not touched here; First sets it and FPastEnd.
        FOpenedHere = true;
    }
}

void TfrxDBDataset::Close()
{
    if (FDataSet && FOpenedHere && CloseDataSource())
        FDataSet->Close();
    // Cleared even when the dataset stays open because CloseDataSource is off: from then on it
    // counts as the program's, and a later Close does not shut it.
    FOpenedHere = false;
}

bool TfrxDBDataset::Active() const { return FDataSet && FDataSet->Active(); }

void TfrxDBDataset::First()
{
    CheckDataSet();
    FDataSet->First();
    // An empty set is past its end at once, so a loop that tests Eof after First does not run.
    FPastEnd = FDataSet->IsEmpty();
}

void TfrxDBDataset::Next()
{
    CheckDataSet();
    if (FPastEnd)
        return;
    // Our datasets stay on the last record when moved past it; the report needs a position
    // past the end from which Prior comes back to that record.
    if (FDataSet->RecNo() >= FDataSet->RecordCount())
        FPastEnd = true;
    else
        FDataSet->Next();
}

// From past the end only the flag is cleared, since the dataset never left its last record. An
// empty set stays past the end.
void TfrxDBDataset::Prior()
{
    CheckDataSet();
    if (FPastEnd)
        FPastEnd = FDataSet->IsEmpty();
    else
        FDataSet->Prior();
}

bool TfrxDBDataset::Eof() const { return !FDataSet || !FDataSet->Active() || FPastEnd; }
// Past the end this is still the number of the last record: 3 of 3, where a memory set gives 4.
int TfrxDBDataset::RecNo() const { return FDataSet ? FDataSet->RecNo() : 0; }
int TfrxDBDataset::RecordCount() const { return FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 0; }

QStringList TfrxDBDataset::FieldNames() const
{
    QStringList names;
    if (FDataSet)
        for (int i = 0; i < FDataSet->FieldCount(); ++i)
            names.append(FDataSet->Fields(i)->FieldName());
    return names;
}

bool TfrxDBDataset::HasField(const QString& fieldName) const
{
    return FDataSet && FDataSet->FindField(fieldName) != nullptr;
}

QVariant TfrxDBDataset::Value(const QString& fieldName) const
{
    CheckDataSet();
    TField* f = FDataSet->FindField(fieldName);
    if (!f)
        FieldNotFound(fieldName);
    // The field is checked first, so an unknown name raises even on a closed or empty set, while a
    // known one gives null there. Past the end the last record is still read.
    if (!FDataSet->Active() || FDataSet->IsEmpty())
        return VarNull();
    return f->Value();
}

// ---- rows in memory ----

void TfrxMemoryDataSet::Open()
{
    // Opening an open set changes neither rows nor position; a query has to be closed first to
    // read again with new parameters.
    if (FActive)
        return;
    if (LoadsRows()) {
        // Load fills locals, so if it raises, the old fields and rows remain and the set stays
        // inactive.
        QStringList fields;
        TfrxRowStore rows;
        Load(fields, rows);
        FFields = fields;
        IndexFields();
        FStore = std::move(rows);
    }
    FRow = 0;
    FActive = true;
}

void TfrxMemoryDataSet::Close()
{
    // The field names stay after closing, so HasField still answers for a closed query.
    FActive = false;
    FRow = 0;
    // Rows read from the database are read again when it opens: closed, it gives them back.
    if (LoadsRows())
        FStore.Reset(0);
}

// With rows already held the store keeps its columns, and a field beyond them reads as null.
// Without rows it is laid out anew for the new fields.
void TfrxMemoryDataSet::SetFields(const QStringList& fields)
{
    FFields = fields;
    IndexFields();
    if (FStore.Rows() == 0)
        FStore.Reset(int(fields.size()));
}

void TfrxMemoryDataSet::AddRow(const QVariantList& values)
{
    // Before the first row the store is widened to the field count, so a short first row still
    // leaves a column for each field.
    if (FStore.Rows() == 0 && FStore.Columns() < FFields.size())
        FStore.Reset(int(FFields.size()));
    FStore.AddRow(values);
}

void TfrxMemoryDataSet::ClearRows()
{
    FStore.Reset(int(FFields.size()));
    FRow = 0;
}

void TfrxMemoryDataSet::IndexFields()
{
    // Every place kept by a proxy is looked up again: the fields may be others now.
    static quint64 layouts = 0;
    // The counter is shared by all sets and starts at 1, which leaves 0 to mean that no fields
    // have been indexed yet.
    FLayout = ++layouts;
    FFieldIndex.clear();
    FFieldIndex.reserve(FFields.size());
    for (int i = 0; i < FFields.size(); ++i) {
        const QString folded = FFields[i].toCaseFolded();
        if (!FFieldIndex.contains(folded))
            FFieldIndex.insert(folded, i); // the first of names alike wins
    }
}

int TfrxMemoryDataSet::FieldIndex(const QString& fieldName) const
{
    // A name is looked up case-folded; what the fold misses, compared as before, field by field.
    if (const auto it = FFieldIndex.constFind(fieldName.toCaseFolded()); it != FFieldIndex.constEnd())
        if (*it < FFields.size() && FFields[*it].compare(fieldName, Qt::CaseInsensitive) == 0)
            return *it;
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TfrxMemoryDataSet::Value(const QString& fieldName) const
{
    int i = FieldIndex(fieldName);
    if (i < 0)
        FieldNotFound(fieldName);
    // After the last record FRow equals Rows(), so reading there gives null instead of running off
    // the store.
    if (FRow < 0 || FRow >= FStore.Rows() || i >= FStore.Columns())
        return VarNull();
    return FStore.Value(FRow, i);
}

int TfrxMemoryDataSet::KeptIndex(const QString& fieldName, int& index, quint64& layout) const
{
    // A result of -1 is kept too, so a missing field is not searched for again until the layout
    // changes. Layout 0 is also what a new proxy starts with, so it never counts as a match.
    if (layout != FLayout || FLayout == 0) {
        index = FieldIndex(fieldName);
        layout = FLayout;
    }
    return index;
}

// Gives what Value gives, but pays for the name look-up once per layout instead of once per
// record.
QVariant TfrxMemoryDataSet::KeptValue(const QString& fieldName, int& index, quint64& layout) const
{
    const int i = KeptIndex(fieldName, index, layout);
    if (i < 0)
        FieldNotFound(fieldName);
    if (FRow < 0 || FRow >= FStore.Rows() || i >= FStore.Columns())
        return VarNull();
    return FStore.Value(FRow, i);
}

// ---- database ----

TfrxIBXDatabase::TfrxIBXDatabase(QObject* parent) : TfrxComponent(parent) {}

TfrxIBXDatabase::~TfrxIBXDatabase()
{
    // An open transaction is ended first, then the transaction object goes before the connection
    // it is bound to. A lent connection or transaction is not touched.
    if (FOwnTr && FOwnTr->InTransaction())
        FOwnTr->Commit();
    FOwnTr.reset();
    FOwnDb.reset();
}

bool TfrxIBXDatabase::Connected() const
{
    if (FLentDb)
        return FLentDb->Connected();
    return FOwnDb && FOwnDb->Connected();
}

void TfrxIBXDatabase::SetConnected(bool v)
{
    // A lent connection is opened and closed by the program, so the property has no effect on it.
    if (FLentDb)
        return;
    if (!v) {
        if (FOwnTr && FOwnTr->InTransaction())
            FOwnTr->Commit();
        if (FOwnDb && FOwnDb->Connected())
            FOwnDb->Close();
        return;
    }
    // Called for its effect: it opens the own connection, and raises when there is no database
    // name.
    Database();
}

void TfrxIBXDatabase::SetDatabase(TIBDatabase* db, TIBTransaction* tr)
{
    FLentDb = db;
    FLentTr = tr;
    // A name set earlier is kept; the lent connection's name only fills an empty one.
    if (db && FDatabaseName.isEmpty())
        FDatabaseName = db->DatabaseName();
}

TIBDatabase* TfrxIBXDatabase::Database()
{
    if (FLentDb)
        return FLentDb;
    if (!FOwnDb) {
        FOwnDb = std::make_unique<TIBDatabase>();
        FOwnDb->SetLoginPrompt(false);
    }
    // The settings are handed over at each connect, so a changed name, parameter or dialect takes
    // effect at the next connect and not on an open connection.
    if (!FOwnDb->Connected()) {
        if (FDatabaseName.isEmpty())
            throw EReportError(QStringLiteral("Database %1 has no database name").arg(Name()));
        FOwnDb->SetDatabaseName(FDatabaseName);
        FOwnDb->SetParams(ConnectionParams());
        FOwnDb->SetSQLDialect(FSQLDialect);
        FOwnDb->Open();
    }
    return FOwnDb.get();
}

// Returns the transaction without starting it; TfrxIBXQuery::Load does that. When a connection is
// lent without a transaction, an own one is made on the lent connection.
TIBTransaction* TfrxIBXDatabase::Transaction()
{
    if (FLentTr)
        return FLentTr;
    TIBDatabase* db = Database();
    if (!FOwnTr) {
        FOwnTr = std::make_unique<TIBTransaction>();
        // Each query reads one snapshot (its load starts and ends the transaction), so a posting
        // another user commits while a statement's rows are read changes none of them.
        FOwnTr->SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("read")});
    }
    // The connection may have changed since the last call, for example when one was lent after the
    // own one had been used.
    if (FOwnTr->DefaultDatabase() != db)
        FOwnTr->SetDefaultDatabase(db);
    return FOwnTr.get();
}

// Called from Database() at each connect. Without a report or a user name the list is empty.
QStringList TfrxNvIBDatabase::ConnectionParams() const
{
    QStringList p;
    const TfrxReport* report = Report();
    if (report && !report->DatabaseUserName().isEmpty())
        p << QStringLiteral("USER_NAME=") + report->DatabaseUserName() << QStringLiteral("PASSWORD=") + report->DatabasePassword();
    return p;
}

// ---- query ----

void TfrxIBXQuery::SetSQLText(const QString& v)
{
    // Splitting an empty text would give one empty line, so it is turned into an empty list.
    FSQL = v.isEmpty() ? QStringList() : v.split(QLatin1Char('\n'));
}

// The pointer goes into a vector: it holds until a parameter is added or the list is replaced. The
// same goes for the reference AddParam returns.
TfrxParamItem* TfrxIBXQuery::FindParam(const QString& name)
{
    for (auto& p : FParams)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// A parameter made here has no data type, so BindParam passes its value on as a variant. If the
// parameter has an Expression, Load uses that and not this value.
void TfrxIBXQuery::SetParamValue(const QString& name, const QVariant& value)
{
    TfrxParamItem* p = FindParam(name);
    if (!p)
        p = &AddParam(name, QString());
    p->Value = value;
}

TfrxParamItem& TfrxIBXQuery::AddParam(const QString& name, const QString& dataType, const QString& expression)
{
    if (TfrxParamItem* p = FindParam(name)) {
        // The Value set earlier survives; type and expression are replaced.
        p->DataType = dataType;
        p->Expression = expression;
        return *p;
    }
    FParams.push_back({name, dataType, expression, QVariant()});
    return FParams.back();
}

// Name, type and expression are written; a Value set by code is not, so it is lost on a round trip
// through SetParamsText.
QStringList TfrxIBXQuery::ParamsText() const
{
    QStringList lines;
    for (const auto& p : FParams)
        lines << p.Name + QLatin1Char(':') + p.DataType + QLatin1Char('=') + p.Expression;
    return lines;
}

void TfrxIBXQuery::SetParamsText(const QStringList& v)
{
    FParams.clear();
    for (const QString& line : v) {
        if (line.trimmed().isEmpty())
            continue;
        // The first "=" ends the head and the colon is sought in the head alone, so an expression
        // may contain both: "P:ftInteger=X=1" gives name P, type ftInteger and expression "X=1".
        int eq = line.indexOf(QLatin1Char('='));
        QString head = eq < 0 ? line : line.left(eq);
        QString expr = eq < 0 ? QString() : line.mid(eq + 1);
        int colon = head.indexOf(QLatin1Char(':'));
        QString name = (colon < 0 ? head : head.left(colon)).trimmed();
        QString type = colon < 0 ? QString() : head.mid(colon + 1).trimmed();
        if (name.isEmpty())
            throw EReportError(QStringLiteral("Parameter line \"%1\" of %2 has no name").arg(line, Name()));
        AddParam(name, type, expr);
    }
}

QStringList TfrxIBXQuery::StatementParamNames() const
{
    QStringList names;
    // The look-behind passes over a colon that follows a word character or another colon, so
    // neither "a:b" nor "a::b" yields a name.
    static const QRegularExpression re(QStringLiteral(R"((?<![:\w]):([A-Za-z_][A-Za-z0-9_$]*))"));
    QString text = SQLText();
    // Quoted literals carry no parameters.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    // An empty literal is left in place so that the text on either side does not run together.
    text.replace(quoted, QStringLiteral("''"));
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        QString n = it.next().captured(1);
        // Names come in statement order, each once, in the spelling met first: ":P1 ... :p1" gives
        // P1.
        if (!names.contains(n, Qt::CaseInsensitive))
            names << n;
    }
    return names;
}

namespace reportdata_detail {
// Converts a value to the parameter's declared type, matched without regard to case. Null is
// handled first and clears the parameter whatever its type.
void BindParam(TIBSQLParam& param, const QString& dataType, const QVariant& value)
{
    if (frxVarIsNull(value)) {
        param.Clear();
        return;
    }
    QString t = dataType.toLower();
    if (t == QLatin1String("ftdate") || t == QLatin1String("ftdatetime")) {
        TDateTime dt;
        if (VarIsDateTime(value))
            dt = value.value<TDateTime>();
        else if (value.metaType().id() == QMetaType::QDate)
            dt = TDateTime::FromQDate(value.toDate());
        else if (value.metaType().id() == QMetaType::QDateTime)
            dt = TDateTime::FromQDateTime(value.toDateTime());
        else if (frxVarIsNumeric(value))
            dt = TDateTime(frxVarToDouble(value));
        else {
            // Quotes are dropped, then month/day/year is tried before the ISO form: '3/4/2024' is
            // 4 March, as is 2024-03-04. Text in neither form raises.
            QString s = value.toString().remove(QLatin1Char('\'')).trimmed();
            QDate d = QDate::fromString(s, QStringLiteral("M/d/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(s, Qt::ISODate);
            if (!d.isValid())
                throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(s));
            dt = TDateTime::FromQDate(d);
        }
        if (t == QLatin1String("ftdate"))
            param.SetAsDate(dt);
        else
            param.SetAsDateTime(dt);
    } else if (t == QLatin1String("ftinteger") || t == QLatin1String("ftsmallint") || t == QLatin1String("ftlargeint")) {
        // Whole numbers stay whole: a 64-bit key above 2^53 must not pass through double.
        bool whole = false;
        // For example, 9007199254740993 (2^53 + 1) would come back from a double as
        // 9007199254740992, and the statement would look for another key.
        qint64 n = 0;
        switch (value.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
            n = value.toLongLong(&whole);
            break;
        case QMetaType::QString:
            n = value.toString().trimmed().toLongLong(&whole);
            break;
        default:
            break;
        }
        // A value that is not whole goes through double and loses its fraction: 12.9 is bound as
        // 12.
        param.SetAsInt64(whole ? n : qint64(frxVarToDouble(value)));
    } else if (t == QLatin1String("ftcurrency") || t == QLatin1String("ftbcd")) {
        param.SetAsCurrency(frxVarToCurrency(value));
    } else if (t == QLatin1String("ftfloat")) {
        param.SetAsDouble(frxVarToDouble(value));
    } else if (t == QLatin1String("ftstring")) {
        param.SetAsString(frxVarToStr(value));
    } else {
        // Parameters without a type, and types not named above, end here.
        param.SetAsVariant(value);
    }
}
} // namespace reportdata_detail

void TfrxIBXQuery::Load(QStringList& fields, TfrxRowStore& rows)
{
    TfrxReport* report = Report();
    // The database is looked up at each load, so a query outside a report cannot be opened.
    auto* dbc = report ? qobject_cast<TfrxIBXDatabase*>(report->FindObject(FDatabaseName)) : nullptr;
    if (!dbc)
        throw EReportError(QStringLiteral("Query %1: database \"%2\" not found").arg(Name(), FDatabaseName));
    TIBDatabase* db = dbc->Database();
    TIBTransaction* tr = dbc->Transaction();
    bool started = false;
    // A transaction that is already running is joined and left running. One started here is also
    // ended here, on success and on failure.
    if (!tr->InTransaction()) {
        tr->StartTransaction();
        started = true;
    }
    // The master's current record supplies the values at this moment, so it must stand on the
    // wanted record before this query opens. After the master moves, the query has to be closed
    // and opened again.
    TfrxDataSet* master = (report && !FMasterName.isEmpty()) ? report->GetDataSet(FMasterName) : nullptr;
    try {
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(tr);
        q.SetSQLText(SQLText());
        q.Prepare();
        for (int i = 0; i < q.ParamCount(); ++i) {
            TIBSQLParam& param = q.Params(i);
            TfrxParamItem* item = FindParam(param.Name());
            // The order of sources is Expression, then Value, then the master's field. A parameter
            // that is listed but has none of them is bound with this unset value; one not listed
            // raises.
            QVariant value;
            QString type = item ? item->DataType : QString();
            if (item && !item->Expression.trimmed().isEmpty())
                value = report->Calc(item->Expression);
            else if (item && item->Value.isValid())
                value = item->Value;
            else if (master && master->HasField(param.Name()))
                value = master->Value(param.Name());
            else if (!item)
                throw EReportError(QStringLiteral("Query %1: parameter %2 has no value").arg(Name(), param.Name()));
            reportdata_detail::BindParam(param, type, value);
        }
        q.ExecQuery();
        fields.clear();
        for (int i = 0; i < q.FieldCount(); ++i)
            fields << q.Fields(i).Name();
        const int columns = q.FieldCount();
        // The store needs its column count before values are added; each row is then added in
        // column order and finished by EndRow.
        rows.Reset(columns);
        while (!q.Eof()) {
            for (int i = 0; i < columns; ++i)
                rows.Add(i, q.Fields(i).AsVariant());
            rows.EndRow();
            q.Next();
        }
        rows.Squeeze();
        q.Close();
    } catch (...) {
        if (started && tr->InTransaction())
            tr->Commit();
        throw;
    }
    // Ending the transaction after each load lets the next query see what was committed in
    // between.
    if (started && tr->InTransaction())
        tr->Commit();
}

// ---- variables ----

int TfrxVariables::IndexOf(const QString& name) const
{
    // Both caches depend on the names and their positions, so code that adds, removes or renames
    // an item must clear FExactValid. Changing a value needs no rebuild.
    if (!FExactValid) {
        FExact.clear();
        FMissing.clear();
        for (size_t i = FItems.size(); i-- > 0;)
            FExact.insert(FItems[i].Name, int(i)); // the first of equal names wins
        FExactValid = true;
    }
    if (const auto it = FExact.constFind(name); it != FExact.constEnd())
        return *it;
    // The engine asks for every name a script reads, record after record, most of them no
    // variable: a name found nowhere is known as such until the names change.
    if (FMissing.contains(name))
        return -1;
    // Reached by a spelling not stored as such. A match found here is not cached, so that spelling
    // is scanned for again each time.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    FMissing.insert(name);
    return -1;
}

void TfrxVariables::Add(const QString& name, const QVariant& value)
{
    int i = IndexOf(name);
    if (i >= 0) {
        // The name stays where it is, so a script that updates a variable for every record keeps
        // the index valid.
        FItems[size_t(i)].Value = value;
    } else {
        FItems.push_back({name, value});
        FExactValid = false;
    }
}

void TfrxVariables::AddCategory(const QString& name)
{
    // The leading blank is part of the stored name, so the heading " Totals" and a variable
    // "Totals" can exist side by side.
    QString n = name.startsWith(QLatin1Char(' ')) ? name : QLatin1Char(' ') + name;
    if (IndexOf(n) < 0) {
        FItems.push_back({n, QVariant()});
        FExactValid = false;
    }
}

void TfrxVariables::Delete(int index)
{
    if (index >= 0 && index < Count()) {
        FItems.erase(FItems.begin() + index);
        // The items after the deleted one have moved down by one, so the kept indexes no longer
        // fit.
        FExactValid = false;
    }
}

// Unlike GetIndexedProp, which gives scripts null, this raises for an unknown name.
QVariant TfrxVariables::Value(const QString& name) const
{
    int i = IndexOf(name);
    if (i < 0)
        throw EReportError(QStringLiteral("Variable \"%1\" not found").arg(name));
    return FItems[size_t(i)].Value;
}

QStringList TfrxVariables::CategoryVariables(const QString& category) const
{
    QStringList result;
    int i = IndexOf(category.startsWith(QLatin1Char(' ')) ? category : QLatin1Char(' ') + category);
    if (i < 0)
        return result;
    // A category runs to the next heading or to the end: with " A", x, y, " B", z, category A
    // gives x and y. An unknown category gives an empty list.
    for (int k = i + 1; k < Count() && !FItems[size_t(k)].Name.startsWith(QLatin1Char(' ')); ++k)
        result << FItems[size_t(k)].Name;
    return result;
}

QVariant TfrxVariables::GetIndexedProp(const QString& prop, const QVariant& index) const
{
    Q_UNUSED(prop);
    // Scripts read a variable they have not set yet as Null ("if (V = Null) then V := 0").
    const int i = IndexOf(index.toString());
    return i < 0 ? VarNull() : FItems[size_t(i)].Value;
}

void TfrxVariables::SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value)
{
    ScriptSet(index.toString(), value);
}

void TfrxVariables::ScriptSet(const QString& name, const QVariant& value)
{
    // The set answers quickly for a spelling already recorded; the search behind it finds the same
    // variable recorded under another case. The old value must be taken before Add overwrites it.
    if (FRecording && !FScriptChanged.contains(name)) {
        const auto known = std::find_if(FScriptChanges.begin(), FScriptChanges.end(),
                                        [&](const TScriptChange& c) { return c.Name.compare(name, Qt::CaseInsensitive) == 0; });
        if (known == FScriptChanges.end()) {
            const int i = IndexOf(name);
            FScriptChanges.push_back({name, i >= 0, i >= 0 ? FItems[size_t(i)].Value : QVariant(), QVariant()});
        }
        FScriptChanged.insert(name);
    }
    Add(name, value);
}

void TfrxVariables::BeginScriptChanges()
{
    // If Total was 0 and the script left it at 150, it goes back to 0 here; if code has since set
    // it to 20, it stays 20. The comparison uses After, so EndScriptChanges must have run for the
    // previous preparation.
    for (const TScriptChange& c : FScriptChanges) {
        const int i = IndexOf(c.Name);
        // A value code set after the preparation stays.
        if (i < 0 || FItems[size_t(i)].Value != c.After)
            continue;
        if (c.Existed)
            FItems[size_t(i)].Value = c.Before;
        else
            Delete(i);
    }
    FScriptChanges.clear();
    FScriptChanged.clear();
    FRecording = true;
}

void TfrxVariables::EndScriptChanges()
{
    for (TScriptChange& c : FScriptChanges) {
        const int i = IndexOf(c.Name);
        c.After = i >= 0 ? FItems[size_t(i)].Value : QVariant();
    }
    // Later calls of ScriptSet still set the variable but are no longer recorded, so the next
    // start does not undo them by that record.
    FRecording = false;
}

// ---- running totals ----

void TNvxAggregate::Reset()
{
    FLevel = 0;
    FDepth = 0;
    // The names are kept with their places; a single row of zeros remains for level 0.
    FTotals.assign(1, std::vector<Currency>(size_t(FNames.size())));
}

void TNvxAggregate::OpenLevel()
{
    ++FLevel;
    // FDepth is the deepest level opened since Reset, and FTotals holds FDepth + 1 rows. A level
    // opened again reuses its row, cleared of the previous group's sums.
    if (FLevel > FDepth) {
        FDepth = FLevel;
        FTotals.emplace_back(size_t(FNames.size()));
    } else {
        std::fill(FTotals[size_t(FLevel)].begin(), FTotals[size_t(FLevel)].end(), Currency());
    }
}

void TNvxAggregate::CloseLevel()
{
    // A close without an open stays at the report level instead of running below it.
    if (FLevel > 0)
        --FLevel;
}

int TNvxAggregate::IndexOfName(const QString& name)
{
    for (int i = 0; i < FNames.size(); ++i)
        if (FNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    FNames.append(name);
    // Each row must have one total per name, so a new name is added to all of them. Asking for the
    // total of an unknown name therefore registers it and gives zero.
    for (auto& row : FTotals)
        row.push_back(Currency());
    return int(FNames.size()) - 1;
}

void TNvxAggregate::Add(const QString& name, Currency value)
{
    int i = IndexOfName(name);
    // Every level's new total first: a sum that overflows at one level changes none.
    std::vector<Currency> sums;
    sums.reserve(size_t(FLevel) + 1);
    // The sums are stored from the innermost level outwards: at level 2, sums[0] belongs to level
    // 2 and sums[2] to level 0, which is why the loop below indexes by FLevel - level.
    for (int level = FLevel; level >= 0; --level)
        sums.push_back(FTotals[size_t(level)][size_t(i)] + value);
    for (int level = FLevel; level >= 0; --level)
        FTotals[size_t(level)][size_t(i)] = sums[size_t(FLevel - level)];
}

// The total of the group last closed just below the current level: open level 1, add 10 and 5,
// close it, and this gives 15. The group must be closed before it is read.
Currency TNvxAggregate::InnerTotal(const QString& name)
{
    int i = IndexOfName(name);
    // No level that deep has been opened since Reset, so there is no row to read.
    if (FLevel + 1 > FDepth)
        return Currency();
    return FTotals[size_t(FLevel + 1)][size_t(i)];
}

Currency TNvxAggregate::GrandTotal(const QString& name)
{
    int i = IndexOfName(name);
    // Row 0 exists from construction on and takes part in each Add, so it holds the sum since the
    // last Reset.
    return FTotals[0][size_t(i)];
}
