/*
 * Keeps a dataset's records in step with Firebird through five statements: select, insert, modify,
 * delete and refresh. Opening runs the select, creates fields if no data field is defined, maps
 * fields to columns by name and reads every row into memory. Posting binds a record to the insert
 * or modify statement, then merges back what the server returns, running the refresh if that is
 * not the whole row. The field-to-column and parameter-to-field maps are cached per statement and
 * renewed when the text changes or the dataset is opened again. A transaction is started when none
 * is running, but nothing here commits or rolls back.
 */
#include "IBCustomDataSet.h"
#include <algorithm>
#include <ibase.h>

TIBCustomDataSet::TIBCustomDataSet()
    : FQSelect(std::make_unique<TIBSQL>()), FQInsert(std::make_unique<TIBSQL>()), FQModify(std::make_unique<TIBSQL>()),
      FQDelete(std::make_unique<TIBSQL>()), FQRefresh(std::make_unique<TIBSQL>())
{
}

TIBCustomDataSet::~TIBCustomDataSet() = default;

void TIBCustomDataSet::SetDatabase(TIBDatabase* db)
{
    CheckInactive();
    FDatabase = db;
    for (TIBSQL* q : {FQSelect.get(), FQInsert.get(), FQModify.get(), FQDelete.get(), FQRefresh.get()})
        q->SetDatabase(db);
}

void TIBCustomDataSet::SetTransaction(TIBTransaction* t)
{
    CheckInactive();
    FTransaction = t;
    // A transaction alone is enough to set the dataset up: its default database is used when none
    // was given. A database set earlier is kept.
    if (t && !FDatabase) SetDatabase(t->DefaultDatabase());
    for (TIBSQL* q : {FQSelect.get(), FQInsert.get(), FQModify.get(), FQDelete.get(), FQRefresh.get()})
        q->SetTransaction(t);
}

// The select statement with the dataset's select text; parameters already given stay while
// the text is the same.
TIBSQL& TIBCustomDataSet::SelectStatement()
{
    const QString text = SelectText();
    if (FQSelect->SQLText() != text || FQSelect->SQL().isEmpty())
        FQSelect->SetSQLText(text);
    return *FQSelect;
}

TIBSQLParam& TIBCustomDataSet::ParamByName(const QString& name)
{
    return SelectStatement().ParamByName(name);
}

int TIBCustomDataSet::ParamCount()
{
    return SelectStatement().ParamCount();
}

void TIBCustomDataSet::EnsureTransaction()
{
    if (!FDatabase) DatabaseError(QStringLiteral("Database not assigned"));
    if (!FTransaction) DatabaseError(QStringLiteral("Transaction not assigned"));
    if (!FTransaction->InTransaction()) FTransaction->StartTransaction();
}

void TIBCustomDataSet::Prepare(TIBSQL& q, const QString& text)
{
    q.Close();
    q.SetSQLText(text);
}

namespace ibdsdetail {

// Firebird keeps NUMERIC and DECIMAL as integers with a negative scale, so 12.34 in a NUMERIC(9,2)
// arrives as SQL_LONG 1234 with scale -2 and must become ftBCD, not ftInteger. Blob subtype 1 is
// text, hence a memo. An unlisted type is treated as a string.
TFieldType FieldTypeOfColumn(const TIBSQLField& c)
{
    switch (c.SQLType()) {
    case SQL_VARYING:
    case SQL_TEXT: return TFieldType::ftString;
    case SQL_SHORT: return c.SQLScale() < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case SQL_LONG: return c.SQLScale() < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case SQL_INT64: return c.SQLScale() < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_BLOB: return c.SQLSubType() == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case SQL_BOOLEAN: return TFieldType::ftBoolean;
    default: return TFieldType::ftString;
    }
}

// The field's type picks the conversion, not the column's: a field defined as ftFloat over an
// integer column is read as a double. Null is tested first, so it stays null and does not turn
// into 0 or an empty string.
Variant ReadColumn(const TIBSQLField& c, TFieldType t)
{
    if (c.IsNull()) return VarNull();
    switch (t) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: return c.AsString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: return c.AsInteger();
    case TFieldType::ftLargeint: return qint64(c.AsInt64());
    case TFieldType::ftFloat: return c.AsDouble();
    case TFieldType::ftBCD:
    case TFieldType::ftCurrency: return Variant::fromValue(c.AsCurrency());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return Variant::fromValue(c.AsDateTime());
    case TFieldType::ftBoolean: return c.AsBoolean();
    case TFieldType::ftBlob: return c.AsBytes();
    case TFieldType::ftUnknown: break;
    }
    return c.AsVariant();
}

} // namespace ibdsdetail

void TIBCustomDataSet::CreateFieldsFrom(const TIBSQL& q)
{
    for (int i = FLeadingColumns; i < q.FieldCount(); ++i) {
        const TIBSQLField& c = q.Fields(i);
        // Fields that already exist are kept, and when a join returns two columns of one name the
        // first makes the field and the second is skipped.
        if (FindField(c.Name())) continue;
        const TFieldType t = ibdsdetail::FieldTypeOfColumn(c);
        AddField(c.Name(), t, t == TFieldType::ftString ? c.CharLength() : 0);
    }
}

// With onlyPresent the columns are those of a post or refresh statement; without it they are those
// of the select. Fields that have no column keep the value already in the record, which is how a
// partly returned row is merged into the posted one.
void TIBCustomDataSet::ReadRow(const TIBSQL& q, TRecordBuffer& record, bool onlyPresent)
{
    const int count = FieldCount();
    // A buffer of another size starts again as all nulls; one of the right size keeps its values.
    if (record.Values.size() != size_t(count)) {
        record.Values.clear();
        record.Values.reserve(size_t(count));
        const Variant null = VarNull();
        record.Values.resize(size_t(count), null);
    }
    const std::vector<int>& columns = onlyPresent ? ColumnsOf(q) : FColumnOfField;
    for (int i = 0; i < count; ++i) {
        TField* f = Fields(i);
        if (f->FieldKind() != TFieldKind::fkData) continue;
        const int col = columns[size_t(i)];
        if (col < 0) continue;
        record.Values[size_t(i)] = ibdsdetail::ReadColumn(q.Fields(col), f->DataType());
    }
}

void TIBCustomDataSet::OpenWithoutRows()
{
    if (Active())
        return;
    // The flag is only a request to InternalOpen and is cleared on both ways out, so a failed open
    // does not make the next plain Open skip its select.
    FOpenWithoutRows = true;
    try {
        Open();
    } catch (...) {
        FOpenWithoutRows = false;
        throw;
    }
    FOpenWithoutRows = false;
}

// An open dataset is closed and opened again with the new rows, whereas OpenWithoutRows leaves an
// open one as it is. If the open fails, the rows are dropped.
void TIBCustomDataSet::OpenWithRows(std::vector<TRecordBuffer> rows)
{
    if (Active())
        Close();
    FGivenRows = std::move(rows);
    FOpenWithRows = true;
    try {
        Open();
    } catch (...) {
        FOpenWithRows = false;
        FGivenRows.clear();
        throw;
    }
    FOpenWithRows = false;
}

void TIBCustomDataSet::SetLeadingColumns(int count, std::function<void(const TIBSQL& q)> reader)
{
    FLeadingColumns = std::max(0, count);
    FLeadingReader = std::move(reader);
}

void TIBCustomDataSet::InternalOpen(std::vector<TRecordBuffer>& rows)
{
    // Counted before anything can fail, so layouts from an earlier open are never taken for
    // current. Layouts start at 0 and the first open makes this 1, so a fresh layout is always
    // worked out.
    ++FOpenings;
    EnsureTransaction();
    if (FOpenWithRows) {
        bool anyData = false;
        for (int i = 0; i < FieldCount() && !anyData; ++i)
            anyData = Fields(i)->FieldKind() == TFieldKind::fkData;
        // Values in the given rows are matched to fields by position, and no select is run that
        // could create the fields.
        if (!anyData)
            DatabaseError(QStringLiteral("Rows given to a dataset without fields"));
        rows = std::move(FGivenRows);
        FGivenRows.clear();
        return;
    }
    TIBSQL& q = SelectStatement();
    // The select is skipped only if the column map still fits: the statement is prepared, its text
    // is the one the map was made for and the field count is the same. Otherwise it runs, and
    // whatever rows it finds are loaded.
    if (FOpenWithoutRows && q.Prepared() && FColumnsOfText == q.SQLText() &&
        FColumnOfField.size() == size_t(FieldCount()))
        return;
    q.Close();
    q.ExecQuery();
    bool anyData = false;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->FieldKind() == TFieldKind::fkData) anyData = true;
    if (!anyData) CreateFieldsFrom(q);
    // Cleared until the map is complete. If a field is not found below, the half-made map cannot
    // pass the test for skipping the select at a later open.
    FColumnsOfText.clear();
    FColumnOfField.assign(size_t(FieldCount()), -1);
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        if (f->FieldKind() != TFieldKind::fkData) continue;
        FColumnOfField[size_t(i)] = q.FieldIndex(f->FieldName());
        // A field may not take its value from a leading column. With two leading columns, a match
        // at index 1 counts as not found and the open fails, while index 2 is accepted.
        if (FColumnOfField[size_t(i)] >= 0 && FColumnOfField[size_t(i)] < FLeadingColumns)
            FColumnOfField[size_t(i)] = -1;
        if (FColumnOfField[size_t(i)] < 0) {
            // The cursor is closed before the error leaves the method, so a failed open does not
            // keep it.
            q.Close();
            DatabaseError(QStringLiteral("Field '%1' not found").arg(f->FieldName()));
        }
    }
    FColumnsOfText = q.SQLText();
    while (!q.Eof()) {
        // The reader sees the statement before the row is added and once per row, so what it
        // collects lines up with the order of the rows.
        if (FLeadingReader)
            FLeadingReader(q);
        TRecordBuffer r;
        ReadRow(q, r, false);
        rows.push_back(std::move(r));
        q.Next();
    }
    q.Close();
}

void TIBCustomDataSet::InternalClose()
{
    FQSelect->Close();
}

// Tells the statements apart by address. Anything but the insert, modify and delete statements
// gets the refresh layout, so the select must not be passed here.
TIBCustomDataSet::TPostLayout& TIBCustomDataSet::LayoutOf(const TIBSQL& q)
{
    return &q == FQInsert.get() ? FInsertLayout
           : &q == FQModify.get() ? FModifyLayout
           : &q == FQDelete.get() ? FDeleteLayout
                                  : FRefreshLayout;
}

// The statement's column of each field, by name (-1 for a field it does not return).
const std::vector<int>& TIBCustomDataSet::ColumnsOf(const TIBSQL& q)
{
    TPostLayout& l = LayoutOf(q);
    const QString& text = q.SQLText();
    // The map is reused from post to post and rebuilt after a reopen, a changed field count or a
    // changed text. The statement must already have its text, and its columns must be known, when
    // this is called.
    if (l.ColumnsOpening != FOpenings || l.FieldColumn.size() != size_t(FieldCount()) || l.ColumnsText != text) {
        l.FieldColumn.assign(size_t(FieldCount()), -1);
        for (int i = 0; i < FieldCount(); ++i)
            l.FieldColumn[size_t(i)] = q.FieldIndex(Fields(i)->FieldName());
        l.ColumnsText = text;
        l.ColumnsOpening = FOpenings;
    }
    return l.FieldColumn;
}

// Fills every parameter by its name: ":NAME" takes the field NAME from record, ":OLD_NAME" the
// same field from old. Call it after Prepare, since the parameters come from the statement's
// current text.
void TIBCustomDataSet::BindRecord(TIBSQL& q, const TRecordBuffer& record, const TRecordBuffer* old)
{
    TPostLayout& l = LayoutOf(q);
    const QString& text = q.SQLText();
    if (l.ParamsOpening != FOpenings || l.ParamField.size() != size_t(q.ParamCount()) || l.ParamsText != text) {
        l.ParamField.assign(size_t(q.ParamCount()), {-1, false});
        for (int i = 0; i < q.ParamCount(); ++i) {
            QString name = q.Params(i).Name();
            const bool ofOld = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
            if (ofOld)
                name = name.mid(4);
            const TField* f = FindField(name);
            // A name that matches no field, or a calculated one, stays at -1 and is sent as null.
            if (f && f->FieldKind() == TFieldKind::fkData)
                l.ParamField[size_t(i)] = {f->Index(), ofOld};
        }
        l.ParamsText = text;
        l.ParamsOpening = FOpenings;
    }
    for (int i = 0; i < q.ParamCount(); ++i) {
        TIBSQLParam& p = q.Params(i);
        p.Clear(); // a parameter without a field of the record is null, never the last post's value
        const auto [field, ofOld] = l.ParamField[size_t(i)];
        if (field < 0) continue;
        const TField* f = Fields(field);
        // Without an old record, as in a refresh, ":OLD_ID" falls back to the ID in record.
        const TRecordBuffer* source = ofOld && old ? old : &record;
        const Variant& v = source->Values[size_t(field)];
        if (VarIsNullOrEmpty(v)) p.Clear();
        else if (f->DataType() == TFieldType::ftBlob) p.SetAsBytes(v.toByteArray());
        else p.SetAsVariant(v);
    }
}

// Writes one record and updates it in place with what the server made of it. A blank insert or
// modify text is an error, raised before a transaction is started; a blank refresh text just means
// that no refresh follows.
void TIBCustomDataSet::InternalPost(TRecordBuffer& record, const TRecordBuffer* old, bool inserting)
{
    const QString text = inserting ? InsertText() : ModifyText();
    if (text.trimmed().isEmpty())
        DatabaseError(inserting ? QStringLiteral("Cannot insert into dataset. (No insert query)")
                                : QStringLiteral("Cannot update. (No update query)"));
    EnsureTransaction();
    TIBSQL& q = inserting ? *FQInsert : *FQModify;
    Prepare(q, text);
    BindRecord(q, record, old);
    q.ExecQuery();
    if (!inserting) {
        // An update that returns what it wrote and returns a value found its row (one that
        // finds none returns nulls alone): the server is not asked for the count. Nulls alone
        // may be either, and the count is asked.
        bool found = false;
        if (q.FieldCount() > 0 && !q.Eof())
            for (int i = 0; i < q.FieldCount() && !found; ++i)
                found = !q.Fields(i).IsNull();
        if (!found)
            CheckRowChanged(q);
    }
    // A post statement that returns the row it wrote (RETURNING) gives what the refresh would
    // read, in the same call. One that returns only part of it (the key the server gave the row,
    // say) hands that back, and the refresh reads the rest by it.
    bool wholeRow = false;
    if (q.FieldCount() > 0 && !q.Eof()) {
        ReadRow(q, record, true);
        wholeRow = true;
        const std::vector<int>& columns = ColumnsOf(q);
        for (int i = 0; i < FieldCount() && wholeRow; ++i) {
            const TField* f = Fields(i);
            // With fields ID, NAME and TOTAL, an insert returning ID and TOTAL is not whole
            // because NAME is missing, so the refresh runs, unless NAME is among FInsertKeeps. For
            // an update that list does not count.
            wholeRow = f->FieldKind() != TFieldKind::fkData || columns[size_t(i)] >= 0
                       || (inserting && FInsertKeeps.contains(f->FieldName(), Qt::CaseInsensitive));
        }
    }
    q.Close();
    const QString refresh = RefreshText();
    if (!wholeRow && !refresh.trimmed().isEmpty()) {
        // The row now carries its new key: the refresh reads it by the posted values.
        Prepare(*FQRefresh, refresh);
        BindRecord(*FQRefresh, record, nullptr);
        // The row by its key, read in one call; a refresh statement that finds more than one row
        // (a join that repeats it) is read as a cursor, its first row taken.
        bool found = false;
        try {
            found = FQRefresh->ExecSingleton();
        } catch (const EIBError& e) {
            if (!e.HasGDSCode(IBErrorCodes::MultipleRowsInSingleton))
                throw;
            FQRefresh->ExecQuery();
            found = !FQRefresh->Eof();
        }
        // If the refresh finds no row, the record keeps the posted values and no error is raised.
        if (found) ReadRow(*FQRefresh, record, true);
        FQRefresh->Close();
    }
}

void TIBCustomDataSet::InternalDelete(const TRecordBuffer& record)
{
    const QString text = DeleteText();
    if (text.trimmed().isEmpty()) DatabaseError(QStringLiteral("Cannot delete from dataset. (No delete query)"));
    EnsureTransaction();
    Prepare(*FQDelete, text);
    // The record serves as both new and old, so a delete may name its key ":ID" or ":OLD_ID".
    BindRecord(*FQDelete, record, &record);
    FQDelete->ExecQuery();
    CheckRowChanged(*FQDelete);
    FQDelete->Close();
}

// One usable statement of the three is enough, and a text of spaces or line breaks counts as none.
// The result does not say which operation is possible: an insert without its own text still fails
// in InternalPost.
bool TIBDataSet::CanModifyData() const
{
    // Asked before every insert and edit: the texts are looked through, not copied.
    const auto blank = [](const QStringList& lines) {
        return std::all_of(lines.begin(), lines.end(), [](const QString& line) {
            return std::all_of(line.begin(), line.end(), [](QChar c) { return c.isSpace(); });
        });
    };
    return !(blank(FInsertSQL) && blank(FModifySQL) && blank(FDeleteSQL));
}

// Runs the text through the select statement, so values set with ParamByName apply and stay for
// the next run while the text is unchanged. The transaction is left open for the caller to end.
void TIBQuery::ExecSQL()
{
    CheckInactive();
    if (!Database()) DatabaseError(QStringLiteral("Database not assigned"));
    if (!Transaction()) DatabaseError(QStringLiteral("Transaction not assigned"));
    if (!Transaction()->InTransaction()) Transaction()->StartTransaction();
    TIBSQL& q = SelectStatement();
    q.Close();
    q.ExecQuery();
    // Taken before the statement is closed. If the execution fails, the count of the previous run
    // remains.
    FRowsAffected = q.RowsAffected();
    q.Close();
}
