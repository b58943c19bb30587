#pragma once
// Data of a report: datasets over our own datasets and over SQL on a Firebird connection,
// the database component, report variables with categories, and the running-total store of
// the program's CalcSum script function.

#include "report/ReportComponents.h"
#include "rtl/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <memory>
#include <vector>

class TDataSet;
class TIBDatabase;
class TIBTransaction;

// A field of a report dataset as a script object (ds.FieldByName('X').AsVariant).
class TfrxFieldProxy : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant AsVariant READ Value)
    Q_PROPERTY(QVariant Value READ Value)
    Q_PROPERTY(QString AsString READ AsString)
    Q_PROPERTY(double AsFloat READ AsFloat)
    Q_PROPERTY(int AsInteger READ AsInteger)
    Q_PROPERTY(bool IsNull READ IsNull)
    Q_PROPERTY(QString FieldName READ FieldName)
public:
    TfrxFieldProxy(class TfrxDataSet* owner, const QString& fieldName);
    QVariant Value() const;
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    bool IsNull() const;
    const QString& FieldName() const { return FFieldName; }

    // Whether the proxy still names a field of its dataset (a set in memory only: its place is
    // then known without a look-up until the set's fields change).
    bool NamesKnownField() const;

private:
    class TfrxDataSet* FOwner;
    // The owner when it holds its rows in memory: the field's place is looked up once per
    // layout of its fields, not at every read.
    const class TfrxMemoryDataSet* FMemory = nullptr;
    QString FFieldName;
    mutable int FIndex = -1;
    mutable quint64 FLayout = 0;
};

// A record source of a report, named by its UserName in expressions (<Name."Field">).
class TfrxDataSet : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName)
    Q_PROPERTY(bool CloseDataSource READ CloseDataSource WRITE SetCloseDataSource)
    Q_PROPERTY(QString OnFirst READ OnFirst WRITE SetOnFirst)
public:
    explicit TfrxDataSet(QObject* parent = nullptr) : TfrxComponent(parent) {}
    // The name expressions use; the component's Name when empty.
    QString UserName() const { return FUserName.isEmpty() ? Name() : FUserName; }
    void SetUserName(const QString& v) { FUserName = v; }
    bool CloseDataSource() const { return FCloseDataSource; }
    void SetCloseDataSource(bool v) { FCloseDataSource = v; }
    const QString& OnFirst() const { return FOnFirst; }
    void SetOnFirst(const QString& v) { FOnFirst = v; }

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool Active() const = 0;
    Q_INVOKABLE virtual void First() = 0;
    Q_INVOKABLE virtual void Next() = 0;
    // Back one record; from past the end, back to the last record.
    Q_INVOKABLE virtual void Prior() = 0;
    Q_INVOKABLE virtual bool Eof() const = 0;
    Q_INVOKABLE virtual int RecNo() const = 0;
    Q_INVOKABLE virtual int RecordCount() const = 0;
    virtual QStringList FieldNames() const = 0;
    virtual bool HasField(const QString& fieldName) const = 0;
    // The field's value in the current record; raises Exception for an unknown field.
    virtual QVariant Value(const QString& fieldName) const = 0;

    Q_INVOKABLE QObject* FieldByName(const QString& fieldName);
    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const;
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value) {}

protected:
    [[noreturn]] void FieldNotFound(const QString& fieldName) const;

private:
    QString FUserName;
    bool FCloseDataSource = false;
    QString FOnFirst;
    QHash<QString, TfrxFieldProxy*> FProxies;
    // The proxies by the name exactly as a script spelt it, found without folding the name.
    QHash<QString, TfrxFieldProxy*> FProxiesBySpelling;
};

// A report dataset over one of our datasets (not owned; bound by code before preparing).
class TfrxDBDataset : public TfrxDataSet {
    Q_OBJECT
public:
    explicit TfrxDBDataset(QObject* parent = nullptr) : TfrxDataSet(parent) {}
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ds) { FDataSet = ds; }

    void Open() override;
    void Close() override;
    bool Active() const override;
    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    int RecNo() const override;
    int RecordCount() const override;
    QStringList FieldNames() const override;
    bool HasField(const QString& fieldName) const override;
    QVariant Value(const QString& fieldName) const override;

private:
    void CheckDataSet() const;
    TDataSet* FDataSet = nullptr;
    bool FOpenedHere = false;
    bool FPastEnd = false;
};

// Rows held column by column: the numbers, amounts, dates and flags of a column 8 bytes each,
// its texts as UTF-8 one after another with two bytes a row for the length (a text that repeats
// the one before it, as a sorted statement gives an account or a period row after row, written
// once), and what each value is (unset, empty, null, the column's kind, another kind kept as it
// is) a byte a row only in a column where they differ. A million rows of a ledger so take about
// what their values are, not a variant and a list a value.
class TfrxRowStore {
public:
    TfrxRowStore();
    ~TfrxRowStore();
    TfrxRowStore(TfrxRowStore&&) noexcept;
    TfrxRowStore& operator=(TfrxRowStore&&) noexcept;
    // Empties the store for rows of that many columns.
    void Reset(int columns);
    // Appends a row (a shorter row leaves the rest of its values unset; a longer one adds
    // columns, unset in the rows before).
    void AddRow(const QVariantList& values);
    // Appends a row value by value: Add for each column in order, then EndRow.
    void Add(int column, const QVariant& value);
    void EndRow();
    int Rows() const { return FRows; }
    int Columns() const;
    // The value as it was added; null (VarNull) for a value never set.
    QVariant Value(int row, int column) const;
    // Gives back the spare room the columns grew with (once the rows are all added).
    void Squeeze();
    // Heap the rows take.
    size_t HeldBytes() const;

    struct TColumn;

private:
    std::vector<TColumn> FColumns;
    int FRows = 0;
};

// Report dataset over rows held in memory, filled by a subclass (queries) or by code.
class TfrxMemoryDataSet : public TfrxDataSet {
    Q_OBJECT
public:
    explicit TfrxMemoryDataSet(QObject* parent = nullptr) : TfrxDataSet(parent) {}
    void Open() override;
    void Close() override;
    bool Active() const override { return FActive; }
    void First() override { FRow = 0; }
    void Next() override { if (FRow < FStore.Rows()) ++FRow; }
    void Prior() override { if (FRow > 0) --FRow; }
    bool Eof() const override { return FRow >= FStore.Rows(); }
    int RecNo() const override { return FRow + 1; }
    int RecordCount() const override { return FStore.Rows(); }
    QStringList FieldNames() const override { return FFields; }
    bool HasField(const QString& fieldName) const override { return FieldIndex(fieldName) >= 0; }
    QVariant Value(const QString& fieldName) const override;

    // Rows given by code (a user dataset).
    void SetFields(const QStringList& fields);
    void AddRow(const QVariantList& values);
    void ClearRows();
    // Heap the rows held take.
    size_t HeldBytes() const { return FStore.HeldBytes(); }
    // The value of the field whose place the caller keeps (index) with the layout of the fields
    // it was found in (layout): looked up again only when the fields changed since.
    QVariant KeptValue(const QString& fieldName, int& index, quint64& layout) const;
    // The place of the field, kept the same way; -1 when the set has no such field.
    int KeptIndex(const QString& fieldName, int& index, quint64& layout) const;

protected:
    // True for sets that read their rows when opened (Load); others keep what code gave.
    virtual bool LoadsRows() const { return false; }
    // Reads the rows: names the fields, then fills the store (Reset to the field count first).
    virtual void Load(QStringList& fields, TfrxRowStore& rows) {}
    int FieldIndex(const QString& fieldName) const;

private:
    void IndexFields();
    QStringList FFields;
    // The fields' places by case-folded name (the first of names alike).
    QHash<QString, int> FFieldIndex;
    // Which layout of the fields FFieldIndex holds: new at every change of the fields, never 0.
    quint64 FLayout = 0;
    TfrxRowStore FStore;
    int FRow = 0;
    bool FActive = false;
};

// Rows given by code (fields and rows set before preparing).
class TfrxUserDataSet : public TfrxMemoryDataSet {
    Q_OBJECT
public:
    using TfrxMemoryDataSet::TfrxMemoryDataSet;
};

// The database component of a report: a Firebird connection, its own or one lent by code.
class TfrxIBXDatabase : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(bool LoginPrompt READ LoginPrompt WRITE SetLoginPrompt)
    Q_PROPERTY(QStringList Params READ Params WRITE SetParams)
    Q_PROPERTY(int SQLDialect READ SQLDialect WRITE SetSQLDialect)
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected STORED false)
public:
    explicit TfrxIBXDatabase(QObject* parent = nullptr);
    ~TfrxIBXDatabase() override;
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& v) { FDatabaseName = v; }
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool v) { FLoginPrompt = v; }
    virtual QStringList Params() const { return FParams; }
    virtual void SetParams(const QStringList& v) { FParams = v; }
    int SQLDialect() const { return FSQLDialect; }
    void SetSQLDialect(int v) { FSQLDialect = v; }
    bool Connected() const;
    void SetConnected(bool v);

    // Uses a connection of the program instead of an own one (not owned; stays connected).
    void SetDatabase(TIBDatabase* db, TIBTransaction* tr = nullptr);
    // The connection (connecting the own one when needed) and a read transaction on it.
    TIBDatabase* Database();
    TIBTransaction* Transaction();

protected:
    // The parameters handed to the own connection.
    virtual QStringList ConnectionParams() const { return FParams; }

private:
    QString FDatabaseName;
    bool FLoginPrompt = false;
    QStringList FParams;
    int FSQLDialect = 3;
    std::unique_ptr<TIBDatabase> FOwnDb;
    std::unique_ptr<TIBTransaction> FOwnTr;
    TIBDatabase* FLentDb = nullptr;
    TIBTransaction* FLentTr = nullptr;
};

// The program's report database: it signs in with the values its report was given
// (TfrxReport::SetDatabaseCredentials), never with Params of the layout, so they never show in one.
class TfrxNvIBDatabase : public TfrxIBXDatabase {
    Q_OBJECT
public:
    explicit TfrxNvIBDatabase(QObject* parent = nullptr) : TfrxIBXDatabase(parent) {}
    static QString Description() { return QStringLiteral("Kestrova Report Database"); }

protected:
    QStringList ConnectionParams() const override;
};

// A parameter of a query: its value comes from Expression (evaluated by the report), from the
// master dataset's field of the same name, or from Value.
struct TfrxParamItem {
    QString Name;
    QString DataType; // "ftString", "ftInteger", "ftFloat", "ftDate", "ftDateTime", "ftCurrency"
    QString Expression;
    QVariant Value;
};

// A select statement on the report database; rows are read into memory when it opens.
class TfrxIBXQuery : public TfrxMemoryDataSet {
    Q_OBJECT
    Q_PROPERTY(QString SQL READ SQLText WRITE SetSQLText)
    Q_PROPERTY(QString Database READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString Master READ MasterName WRITE SetMasterName)
    Q_PROPERTY(QStringList Params READ ParamsText WRITE SetParamsText)
public:
    explicit TfrxIBXQuery(QObject* parent = nullptr) : TfrxMemoryDataSet(parent) {}
    QString SQLText() const { return FSQL.join(QLatin1Char('\n')); }
    void SetSQLText(const QString& v);
    QStringList& SQL() { return FSQL; }
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& v) { FDatabaseName = v; }
    void SetDatabase(TfrxIBXDatabase* db) { FDatabaseName = db ? db->Name() : QString(); }
    const QString& MasterName() const { return FMasterName; }
    void SetMasterName(const QString& v) { FMasterName = v; }

    std::vector<TfrxParamItem>& Params() { return FParams; }
    TfrxParamItem* FindParam(const QString& name);
    Q_INVOKABLE void SetParamValue(const QString& name, const QVariant& value);
    // Adds or replaces the parameter of that name.
    TfrxParamItem& AddParam(const QString& name, const QString& dataType, const QString& expression = {});
    // "NAME:DataType=Expression" lines (the layout file's form).
    QStringList ParamsText() const;
    void SetParamsText(const QStringList& v);
    // Parameter names found in the statement (":NAME").
    QStringList StatementParamNames() const;

protected:
    bool LoadsRows() const override { return true; }
    void Load(QStringList& fields, TfrxRowStore& rows) override;

private:
    QStringList FSQL;
    QString FDatabaseName;
    QString FMasterName;
    std::vector<TfrxParamItem> FParams;
};

// Report variables in order; a name beginning with a blank is a category heading.
class TfrxVariables : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count)
public:
    explicit TfrxVariables(QObject* parent = nullptr) : QObject(parent) {}
    struct Item {
        QString Name;
        QVariant Value;
    };
    int Count() const { return int(FItems.size()); }
    const Item& Items(int index) const { return FItems.at(size_t(index)); }
    // Index by name without regard to case; -1 when absent.
    int IndexOf(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOf(name) >= 0; }
    // Appends a variable (or sets it when the name exists).
    void Add(const QString& name, const QVariant& value);
    void AddCategory(const QString& name);
    void Delete(int index);
    void Clear()
    {
        FItems.clear();
        FExactValid = false;
    }
    // The stored value (an expression text for most variables); raises for an unknown name.
    QVariant Value(const QString& name) const;
    void SetValue(const QString& name, const QVariant& value) { Add(name, value); }
    // The variables of a category, in order.
    QStringList CategoryVariables(const QString& category) const;

    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const;
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value);

    // A value the report's script assigns (Report.Variables['X'] := ..., or a name it assigns
    // undeclared): while a preparation runs, the variable's value before the script first
    // changed it is kept.
    void ScriptSet(const QString& name, const QVariant& value);
    // The start of a preparation: what the script of the one before changed, and code has not
    // set since, goes back to what it was (a variable the script made is removed), so that a
    // report prepared again starts from the same variables (its running totals from nothing);
    // from here on the script's changes are kept.
    void BeginScriptChanges();
    // The end of a preparation: the values the script left are noted.
    void EndScriptChanges();

private:
    struct TScriptChange {
        QString Name;
        bool Existed = false;
        QVariant Before, After;
    };
    std::vector<TScriptChange> FScriptChanges;
    // The spellings the script changed in this preparation (their first value is kept).
    QSet<QString> FScriptChanged;
    bool FRecording = false;
    std::vector<Item> FItems;
    // The index of each name as written (scripts read the same names for every record).
    mutable QHash<QString, int> FExact;
    // Names looked for and found nowhere, while the names stay the same.
    mutable QSet<QString> FMissing;
    mutable bool FExactValid = false;
};

// Named running totals per group level; level 0 is the whole report.
class TNvxAggregate {
public:
    TNvxAggregate() { Reset(); }
    void Reset();
    void OpenLevel();
    void CloseLevel();
    int IndexOfName(const QString& name);
    void Add(const QString& name, Currency value);
    Currency InnerTotal(const QString& name);
    Currency GrandTotal(const QString& name);
    int Level() const { return FLevel; }
    int LevelCount() const { return FDepth + 1; }
    int NameCount() const { return int(FNames.size()); }

private:
    int FLevel = 0;
    int FDepth = 0;
    std::vector<std::vector<Currency>> FTotals;
    QStringList FNames;
};
