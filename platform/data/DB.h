#pragma once
// Fields and datasets: a cursor over buffered records with the browse/edit/insert states,
// their Before/After events in the classic order, field validation and change events,
// calculated and lookup fields, locate, bookmarks and filters. Descendants supply the rows
// (a select statement, or memory) and write posted records back.

#include "fb/IBError.h"
#include "rtl/Variant.h"
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;
class TDataLink;
class TResString;

// What a field says of a text it cannot take as a number ("'%s' is not a valid amount"), in
// the language of the message tables; code that reads typed numbers of its own says the same.
namespace dbtexts {
extern TResString SInvalidInteger;
extern TResString SInvalidFloat;
extern TResString SInvalidAmount;
extern TResString SInvalidBoolean;
} // namespace dbtexts

enum class TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftLargeint, ftFloat, ftBCD, ftCurrency,
                        ftDate, ftTime, ftDateTime, ftBoolean, ftBlob, ftMemo };
enum class TFieldKind { fkData, fkCalculated, fkLookup };

// Whole and decimal numbers (integers, floating, BCD and currency), resp. dates and times.
constexpr bool IsNumericFieldType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint ||
           t == TFieldType::ftFloat || t == TFieldType::ftBCD || t == TFieldType::ftCurrency;
}
constexpr bool IsDateTimeFieldType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}
enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
                           dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening };
enum class TDataAction { daFail, daAbort, daRetry };
enum class TDataEvent { deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
                        deUpdateRecord, deUpdateState, deCheckBrowseMode, dePropertyChange, deFieldListChange,
                        deFocusControl };

enum TLocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };
using TLocateOptions = unsigned;

// Where a record is: the row's identity, stable while the dataset stays open.
using TBookmark = int64_t;
constexpr TBookmark InvalidBookmark = -1;

class TField {
public:
    TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size = 0,
           TFieldKind kind = TFieldKind::fkData);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    int Size() const { return FSize; }
    void SetSize(int v) { FSize = v; }
    // Position among the dataset's fields.
    int Index() const { return FIndex; }

    const QString& DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& v) { FDisplayLabel = v; }
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const { return FDisplayWidth; }
    void SetDisplayWidth(int v) { FDisplayWidth = v; }
    const QString& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& v) { FDisplayFormat = v; }
    const QString& EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString& v) { FEditFormat = v; }
    // The picture an edit box over the field types into ("00:00;1;_": two digits, a colon, two
    // digits; the colon kept in the text; "_" where nothing is typed yet). Empty for none.
    const QString& EditMask() const { return FEditMask; }
    void SetEditMask(const QString& v) { FEditMask = v; }
    bool Required() const { return FRequired; }
    void SetRequired(bool v) { FRequired = v; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    // The column of the underlying table (for the statements of updatable datasets).
    const QString& Origin() const { return FOrigin; }
    void SetOrigin(const QString& v) { FOrigin = v; }

    // Lookup fields: the key fields of this dataset (";"-separated), the dataset looked in,
    // its key fields and the field whose value is shown.
    const QString& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const QString& v) { FKeyFields = v; }
    TDataSet* LookupDataSet() const { return FLookupDataSet; }
    void SetLookupDataSet(TDataSet* v) { FLookupDataSet = v; }
    const QString& LookupKeyFields() const { return FLookupKeyFields; }
    void SetLookupKeyFields(const QString& v) { FLookupKeyFields = v; }
    const QString& LookupResultField() const { return FLookupResultField; }
    void SetLookupResultField(const QString& v) { FLookupResultField = v; }
    bool Lookup() const { return FFieldKind == TFieldKind::fkLookup; }
    bool Calculated() const { return FFieldKind == TFieldKind::fkCalculated; }

    // The value in the record the dataset shows now (the edited copy while editing).
    Variant Value() const;
    void SetValue(const Variant& v);
    // The value as it was before the edit began (null for a record being inserted).
    Variant OldValue() const;
    bool IsNull() const { return VarIsNullOrEmpty(Value()); }
    void Clear() { SetValue(VarNull()); }

    QString AsString() const;
    void SetAsString(const QString& v);
    int AsInteger() const;
    void SetAsInteger(int v) { SetValue(Variant(v)); }
    int64_t AsLargeInt() const;
    void SetAsLargeInt(int64_t v) { SetValue(Variant(qint64(v))); }
    double AsFloat() const;
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    Currency AsCurrency() const;
    void SetAsCurrency(Currency v) { SetValue(Variant::fromValue(v)); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime v) { SetValue(Variant::fromValue(v)); }
    bool AsBoolean() const;
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& v) { SetValue(Variant(v)); }

    // The text for showing (DisplayFormat) or for editing (EditFormat); OnGetText decides when set.
    QString DisplayText() const { return GetText(true); }
    QString Text() const { return GetText(false); }
    // Takes a typed text through OnSetText, or converts it.
    void SetText(const QString& v);

    // Raised by a value about to be stored (it is already in the record buffer's place but not
    // yet kept: raising rejects it).
    std::function<void(TField* sender)> OnValidate;
    // After a value was stored.
    std::function<void(TField* sender)> OnChange;
    std::function<void(TField* sender, QString& text, bool displayText)> OnGetText;
    std::function<void(TField* sender, const QString& text)> OnSetText;

    // The value converted to this field's type (null stays null); raises EConvertError.
    Variant Coerce(const Variant& v) const;
    // Plain conversion of a value of this field's type to text, without formats.
    QString ValueToString(const Variant& v) const;

    // Called by the dataset with the value the validation sees.
    const Variant& ValidatingValue() const { return FValidating; }

protected:
    virtual QString GetText(bool displayText) const;
    QString FormatValue(const Variant& v, const QString& format) const;

private:
    friend class TDataSet;
    TDataSet* FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    TFieldKind FFieldKind;
    int FSize;
    int FIndex = -1;
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    QString FDisplayFormat;
    QString FEditFormat;
    QString FEditMask;
    bool FRequired = false;
    bool FReadOnly = false;
    bool FVisible = true;
    int FTag = 0;
    QString FOrigin;
    QString FKeyFields;
    TDataSet* FLookupDataSet = nullptr;
    QString FLookupKeyFields;
    QString FLookupResultField;
    Variant FValidating;
};

// The field family: one class per kind of value, for code that creates fields by kind.
class TStringField : public TField {
public:
    TStringField(TDataSet* ds, const QString& name, int size = 20, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftString, size, kind) {}
};
class TSmallintField : public TField {
public:
    TSmallintField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftSmallint, 0, kind) {}
};
class TIntegerField : public TField {
public:
    TIntegerField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftInteger, 0, kind) {}
};
class TLargeintField : public TField {
public:
    TLargeintField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftLargeint, 0, kind) {}
};
class TFloatField : public TField {
public:
    TFloatField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftFloat, 0, kind) {}
};
// Fixed-point columns (numeric/decimal) and money: Currency values.
class TBCDField : public TField {
public:
    TBCDField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftBCD, 4, kind) {}
};
class TCurrencyField : public TField {
public:
    TCurrencyField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftCurrency, 4, kind) {}
};
class TDateField : public TField {
public:
    TDateField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftDate, 0, kind) {}
};
class TTimeField : public TField {
public:
    TTimeField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftTime, 0, kind) {}
};
class TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftDateTime, 0, kind) {}
};
class TBooleanField : public TField {
public:
    TBooleanField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftBoolean, 0, kind) {}
};
class TBlobField : public TField {
public:
    TBlobField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftBlob, 0, kind) {}
};
class TMemoField : public TField {
public:
    TMemoField(TDataSet* ds, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(ds, name, TFieldType::ftMemo, 0, kind) {}
};

// One record: a value per field (data, calculated and lookup alike).
struct TRecordBuffer {
    TBookmark Id = InvalidBookmark;
    std::vector<Variant> Values;
};

// Everything a dataset shows and holds at one moment: its rows, position, state and the
// record being edited. Taken before a save, so that a save that fails half-way can put the
// dataset back as the user left it.
struct TDataSetSnapshot {
    bool Valid = false;
    TDataSetState State = TDataSetState::dsInactive;
    std::vector<TRecordBuffer> Rows;
    std::vector<int> Visible;
    int Current = -1;
    bool Eof = true, Bof = true, Modified = false;
    TRecordBuffer EditBuffer, OldBuffer;
    int InsertAt = -1;
};

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* dataSet, EDatabaseError& e, TDataAction& action)>;
using TFilterRecordEvent = std::function<void(TDataSet* dataSet, bool& accept)>;

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }

    // ---- fields
    // Creates a field owned by the dataset (before Open, or calculated/lookup fields at any time
    // while closed). Returns the new field.
    template <class F, class... Args> F* AddField(const QString& name, Args&&... args)
    {
        auto f = std::make_unique<F>(this, name, std::forward<Args>(args)...);
        F* p = f.get();
        AdoptField(std::move(f));
        return p;
    }
    TField* AddField(const QString& name, TFieldType type, int size = 0, TFieldKind kind = TFieldKind::fkData);
    int FieldCount() const { return int(FFields.size()); }
    TField* Fields(int index) const { return FFields.at(size_t(index)).get(); }
    TField* FindField(const QString& name) const;
    // Raises "Field 'X' not found" when absent.
    TField* FieldByName(const QString& name) const;
    Variant FieldValues(const QString& name) const { return FieldByName(name)->Value(); }
    // Removes every field (only while closed).
    void ClearFields();

    // ---- state
    bool Active() const { return FState != TDataSetState::dsInactive; }
    void SetActive(bool v);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    bool Modified() const { return FModified; }
    bool CanModify() const;
    bool ReadOnlyDataSet() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }

    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified edit or cancels an unmodified one.
    void CheckBrowseMode();
    // Reads the rows again, keeping the position on the same record where it still exists.
    void Refresh();
    // A copy of the rows, position, state and edit (invalid while the dataset is closed).
    TDataSetSnapshot TakeSnapshot() const;
    // Puts back what the snapshot holds, without events but the data links' notice; a
    // snapshot of a closed dataset, or of another field layout, changes nothing.
    void RestoreSnapshot(const TDataSetSnapshot& snapshot);

    // ---- navigation
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool IsEmpty() const { return RecordCount() == 0; }
    // 1-based position among the visible rows (0 when empty or inserting a new row).
    int RecNo() const;
    void SetRecNo(int v);
    int RecordCount() const;

    bool Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options = 0);
    bool Locate(const QString& keyFields, const QVariantList& keyValues, TLocateOptions options = 0);
    // The result field's value of the first row whose key fields match; the cursor stays.
    Variant Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields);

    TBookmark Bookmark() const;
    void SetBookmark(TBookmark b) { GotoBookmark(b); }
    TBookmark GetBookmark() const { return Bookmark(); }
    void GotoBookmark(TBookmark b);
    bool BookmarkValid(TBookmark b) const;
    void FreeBookmark(TBookmark) {}

    // ---- filters
    // Expression over fields: comparisons (= <> < > <= >=) of a field with a literal ('text',
    // numbers), "is null", "and", "or", "not" and parentheses; 'abc*' matches a prefix.
    const QString& Filter() const { return FFilterText; }
    void SetFilter(const QString& v);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool v);
    // loCaseInsensitive for text comparisons of the filter expression.
    TLocateOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TLocateOptions v);

    // ---- controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // ---- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
        BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete,
        BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh, OnNewRecord, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnEditError, OnDeleteError;
    TFilterRecordEvent OnFilterRecord;
    bool AutoCalcFields() const { return FAutoCalcFields; }
    void SetAutoCalcFields(bool v) { FAutoCalcFields = v; }

    // ---- for fields, data links and grids
    // The value of a field in the current record view (edit copy, calculated record, ...).
    const Variant& FieldData(const TField* field) const;
    void SetFieldData(TField* field, const Variant& value);
    Variant OldFieldData(const TField* field) const;
    // Values of a visible row without moving the cursor (for grids): row is 0-based.
    const Variant& RowValue(int row, int fieldIndex) const;
    // Runs func with the given visible row as the current record (no events).
    void WithRowAsCurrent(int row, const std::function<void()>& func);
    // Position (0-based) of the current row among the visible rows, -1 when none.
    int ActiveRow() const { return FCurrent; }
    // Every row the dataset holds, filtered or not, in order (its fields' values, calculated ones
    // included).
    const std::vector<TRecordBuffer>& AllRecords() const { return FRows; }
    // While inserting: the visible position the new record takes; else -1.
    int InsertRow() const { return FState == TDataSetState::dsInsert ? FInsertAt : -1; }
    void AddDataSource(TDataSource* ds);
    void RemoveDataSource(TDataSource* ds);
    // Sends the event to every data source's links (unless controls are disabled).
    void DataEvent(TDataEvent event, intptr_t info = 0);
    // What a deCheckBrowseMode event announces (its info): the record is left (a scroll, an
    // insert, a refresh), posted, given up or deleted.
    static constexpr intptr_t CheckBrowseLeave = 0, CheckBrowsePost = 1, CheckBrowseCancel = 2, CheckBrowseDelete = 3;

    [[noreturn]] void DatabaseError(const QString& message) const;

    // A parsed filter expression.
    struct FilterNode;

protected:
    // ---- what descendants supply
    // Fetches every row of the source into rows (data values only; the dataset computes the
    // calculated and lookup ones). Fields are created here when none were defined.
    virtual void InternalOpen(std::vector<TRecordBuffer>& rows) = 0;
    virtual void InternalClose() {}
    // Writes the record; inserting tells an insert from a modification. May change the
    // record (a refresh of what the server computed).
    virtual void InternalPost(TRecordBuffer& record, const TRecordBuffer* old, bool inserting) = 0;
    virtual void InternalDelete(const TRecordBuffer& record) = 0;
    // Before an edit begins on a copy of the current record (a row lock, for instance).
    virtual void InternalEdit(TRecordBuffer& record) { (void)record; }
    // Reads the rows again for Refresh (by default as on open).
    virtual void InternalRefresh(std::vector<TRecordBuffer>& rows);
    // Raises "Field 'X' must have a value" for a required data field that is null.
    virtual void CheckRequiredFields(const TRecordBuffer& record);
    virtual bool CanModifyData() const { return true; }

    void AdoptField(std::unique_ptr<TField> f);
    TBookmark NewRowId() { return ++FLastId; }
    // All rows, filtered or not, in order.
    std::vector<TRecordBuffer>& AllRows() { return FRows; }
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TField;
    void SetState(TDataSetState s);
    void CheckCanModify();
    void CheckOperation(const std::function<void()>& operation, const TDataSetErrorEvent& handler);
    void BeginInsertAppend(bool append);
    void CalculateFields(TRecordBuffer& record);
    void RebuildVisible(TBookmark keep);
    bool RecordAccepted(TRecordBuffer& record);
    int FindRowIndex(TBookmark id) const;
    TRecordBuffer* CurrentRecord();
    const TRecordBuffer* CurrentRecord() const;
    const TRecordBuffer* ViewRecord() const;
    TRecordBuffer* ViewRecord();
    bool MatchRow(const TRecordBuffer& r, const std::vector<TField*>& fields, const QVariantList& values,
                  TLocateOptions options) const;
    std::vector<TField*> FieldList(const QString& names) const;
    void Resync();
    void DoScrollEvents(const std::function<void()>& move);
    static void Fire(const TDataSetNotifyEvent& e, TDataSet* ds) { if (e) e(ds); }

    QString FName;
    std::vector<std::unique_ptr<TField>> FFields;
    QHash<QString, int> FFieldIndex; // upper-case name -> index
    TDataSetState FState = TDataSetState::dsInactive;
    std::vector<TRecordBuffer> FRows;      // all rows
    std::vector<int> FVisible;             // indexes into FRows that pass the filter, in order
    int FCurrent = -1;                     // index into FVisible
    bool FEof = true;
    bool FBof = true;
    bool FModified = false;
    bool FReadOnly = false;
    bool FAutoCalcFields = true;
    TRecordBuffer FEditBuffer;             // the record being edited or inserted
    TRecordBuffer FOldBuffer;              // its values before the edit
    int FInsertAt = -1;                    // visible position the new record goes to
    TRecordBuffer* FCalcRecord = nullptr;  // record whose calculated fields are being computed
    const TRecordBuffer* FRowView = nullptr;
    TBookmark FLastId = 0;
    QString FFilterText;
    bool FFiltered = false;
    TLocateOptions FFilterOptions = 0;
    std::shared_ptr<FilterNode> FFilterTree;
    int FDisableCount = 0;
    bool FPendingDataSetChange = false;
    std::vector<TDataSource*> FDataSources;
};

// Splits "A;B;C" into trimmed names.
QStringList SplitFieldNames(const QString& names);
// The text of a value by a Delphi-style date/time pattern (dd, mm, yyyy, hh, nn, ss, ...).
QString FormatDateTimeText(const QString& format, TDateTime dt);
