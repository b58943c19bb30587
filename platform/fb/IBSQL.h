#pragma once
// One statement with named parameters and a cursor over its result.
// Parameters are written ":NAME" in the text (a name may repeat; ":OLD_NAME" is an ordinary
// name); "?" marks an unnamed one. Names are compared without regard to letter case.

#include "IBError.h"
#include "rtl/Variant.h"
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;

namespace Firebird { class IStatement; class IResultSet; class IMessageMetadata; }

// Statement kinds as the server reports them.
enum class TIBSQLTypes { SQLUnknown, SQLSelect, SQLInsert, SQLUpdate, SQLDelete, SQLDDL, SQLGetSegment,
                         SQLPutSegment, SQLExecProcedure, SQLStartTransaction, SQLCommit, SQLRollback,
                         SQLSelectForUpdate, SQLSetGenerator };

// A value given to a parameter.
class TIBSQLParam {
public:
    const QString& Name() const { return FName; }
    bool IsNull() const { return FKind == Kind::Null; }
    void Clear() { SetKind(Kind::Null); }
    void SetIsNull(bool v) { if (v) Clear(); }
    void SetAsString(const QString& v);
    void SetAsInteger(int v) { SetAsInt64(v); }
    void SetAsInt64(int64_t v);
    void SetAsFloat(float v) { SetAsDouble(double(v)); }
    void SetAsDouble(double v);
    void SetAsCurrency(Currency v);
    void SetAsDateTime(TDateTime v);
    void SetAsDate(TDateTime v);
    void SetAsTime(TDateTime v);
    void SetAsBoolean(bool v);
    // Bytes for a blob (or binary text) parameter.
    void SetAsBytes(const QByteArray& v);
    // Null, string, integer, floating, Currency, TDateTime, QDate/QDateTime, bool or bytes.
    void SetAsVariant(const Variant& v);
    // Reads the stream from its current position to its end as the blob's content.
    void LoadFromStream(QIODevice& stream);
    // What was last given, as a variant (null when null).
    Variant AsVariant() const;

private:
    friend class TIBSQL;
    enum class Kind { Null, Int64, Double, Text, Date, Time, TimeStamp, Boolean, Bytes };
    void SetKind(Kind k);
    // Back to the state of a new parameter, for another statement of the same owner.
    void Reset();
    QString FName;
    Kind FKind = Kind::Null;
    int64_t FInt = 0;    // Int64 (with FScale), Boolean, and date/time parts
    int FScale = 0;
    double FDouble = 0;
    QByteArray FBytes;   // Text (UTF-8 or the connection's encoding) or blob content
    std::vector<int> FPositions; // positions of this name in the statement
    TIBSQL* FOwner = nullptr;
};

// One column of the current row.
class TIBSQLField {
public:
    const QString& Name() const { return FName; }
    // The column's SQL type code (SQL_VARYING, SQL_INT64, ...) without the null flag.
    int SQLType() const { return FType; }
    int SQLScale() const { return FScale; }
    int SQLSubType() const { return FSubType; }
    // Declared length in bytes.
    int Size() const { return FLength; }
    // Declared length in characters (a VARCHAR(30) in UTF8 is 120 bytes, 30 characters).
    int CharLength() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    int64_t AsInt64() const;
    float AsFloat() const { return float(AsDouble()); }
    double AsDouble() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    // Blob or text content as bytes.
    QByteArray AsBytes() const;
    Variant AsVariant() const;
    // Writes a blob's (or any value's text) content into the stream.
    void SaveToStream(QIODevice& stream) const;

private:
    friend class TIBSQL;
    const unsigned char* Data() const;
    QByteArray ReadBlob() const;
    [[noreturn]] void ConvertError(const char* target) const;
    int64_t AsInt64Raw(const unsigned char* d) const;
    QString FName;
    int FType = 0;
    int FSubType = 0;
    int FScale = 0;
    int FLength = 0;
    int FCharSet = 0;
    unsigned FOffset = 0;
    unsigned FNullOffset = 0;
    const TIBSQL* FOwner = nullptr;
};

// Raises ERecordChangedError when the statement just run is an update or delete that
// changed no row.
void CheckRowChanged(const TIBSQL& q);

// The first count words of a statement text, upper-cased and joined by one blank; blanks and
// comments before and between them skipped.
QString IBFirstWords(const QString& s, int count);

class TIBSQL : public QObject {
public:
    explicit TIBSQL(QObject* owner = nullptr);
    ~TIBSQL() override;

    TIBDatabase* Database() const { return FDatabase; }
    void SetDatabase(TIBDatabase* db);
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* t);

    // The statement text. Setting a different text closes and unprepares the statement;
    // setting the same text keeps it prepared and sets every parameter to null.
    const QString& SQLText() const { return FSQLText; }
    void SetSQLText(const QString& text);
    // The text line by line.
    const QStringList& SQL() const;
    void SetSQL(const QStringList& lines) { SetSQLText(lines.join(QLatin1Char('\n'))); }
    // When false, ":name" is not read as a parameter (statements with procedure bodies).
    bool ParamCheck() const { return FParamCheck; }
    void SetParamCheck(bool v);
    // Shortens CHAR columns to their declared length in characters (on by default).
    bool TrimCharFields() const { return FTrimChar; }
    void SetTrimCharFields(bool v) { FTrimChar = v; }

    void Prepare();
    void Unprepare();
    bool Prepared() const { return FStatement != nullptr; }
    // Runs the statement; a select is left on its first row.
    void ExecQuery();
    // Runs a select that has one row at most by its nature (a look-up by key, an aggregate, a
    // procedure that returns one row and ends there) in one call to the server: through a server
    // its row is read with the execution; with the embedded engine through a cursor fetched
    // twice and closed at once. Returns whether there is a row; the row is then the current one,
    // as after ExecQuery, and Next ends it. A select that finds more than one row raises the
    // server's error; a selectable procedure runs to its end, not only to its first row. Any
    // other statement runs as by ExecQuery.
    bool ExecSingleton();
    // Ends an open result.
    void Close();
    // Moves to the next row; returns false at the end.
    bool Next();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    bool Open() const { return FCursor != nullptr || FHasSingletonRow; }
    // Rows fetched so far by the open result.
    int RecordCount() const { return FRecordCount; }
    // Rows inserted, updated or deleted by the last statement.
    int64_t RowsAffected() const;
    TIBSQLTypes SQLType() const { return FSQLType; }
    // The text as sent to the server (":name" replaced by "?").
    const QString& ProcessedSQL() const { return FProcessedSQL; }

    int ParamCount() const { return int(FParams.size()); }
    TIBSQLParam& Params(int index);
    TIBSQLParam& ParamByName(const QString& name);
    TIBSQLParam* FindParam(const QString& name);

    int FieldCount() const { return int(FFields.size()); }
    const TIBSQLField& Fields(int index) const;
    const TIBSQLField& FieldByName(const QString& name) const;
    const TIBSQLField* FindField(const QString& name) const;
    int FieldIndex(const QString& name) const;
    const TIBSQLField& operator[](const QString& name) const { return FieldByName(name); }

    // Called by the connection and the transaction when they go away or close.
    void FreeHandle();
    void DatabaseFreed(TIBDatabase* db);
    void TransactionFreed(TIBTransaction* t);

private:
    friend class TIBSQLField;
    friend class TIBSQLParam;
    friend struct TPreparedShape;
    struct InputLayout;
    void ParseParams();
    void ParseParamsOrForgetText();
    void BuildFields();
    void CheckReady();
    void FillInput(std::vector<unsigned char>& buffer);
    Firebird::IMessageMetadata* InputMetadata();

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    mutable QStringList FSQL; // the text's lines, split when first asked for
    mutable bool FSQLSplit = false;
    bool FTextSet = false;
    QString FSQLText;
    QString FProcessedSQL;
    QByteArray FProcessedUtf8; // the same, as it is prepared
    bool FBlock = false;       // the text is a block
    bool FParamCheck = true;
    bool FTrimChar = true;
    Firebird::IStatement* FStatement = nullptr;
    QByteArray FStatementKey; // the text as prepared, under which the connection keeps it
    Firebird::IResultSet* FCursor = nullptr;
    Firebird::IMessageMetadata* FServerInMeta = nullptr;
    Firebird::IMessageMetadata* FOutMeta = nullptr;
    std::unique_ptr<InputLayout> FInput;
    TIBSQLTypes FSQLType = TIBSQLTypes::SQLUnknown;
    std::vector<std::unique_ptr<TIBSQLParam>> FParams;
    std::vector<std::unique_ptr<TIBSQLParam>> FSpareParams; // those of earlier texts, for the next
    int FPositionCount = 0;
    std::vector<const TIBSQLParam*> FParamAtPosition;
    struct ServerInputItem { unsigned type, length, charSet; int subType, scale; };
    std::vector<ServerInputItem> FServerInput;
    std::vector<TIBSQLField> FFields;
    mutable QHash<QString, int> FFieldLookup; // keyed by the name as callers spell it; -1: no such column
    static constexpr int MaxRememberedFieldNames = 512;
    bool FPreparedWhole = false; // Prepare got through to the end: what it learnt may be kept
    // Names looked up last, by the address of their characters: a literal name hits at once.
    // Each hit holds its name, so that address cannot be reused by another text meanwhile.
    struct FieldHit { QString name; int index = -1; };
    mutable FieldHit FFieldHits[8];
    mutable unsigned FFieldHitNext = 0;
    std::vector<unsigned char> FOutBuffer;
    std::vector<unsigned char> FInBuffer;
    bool FEof = true;
    bool FBof = true;
    bool FHasSingletonRow = false;
    int FRecordCount = 0;
    mutable int64_t FRowsAffected = 0;
};
