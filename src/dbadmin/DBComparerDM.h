#pragma once
// The structure compare of a company database with the program's "Data.SQL": both are read
// into one description of objects (tables with their columns and constraints, indexes,
// procedures, triggers, views, generators, domains, exceptions), the database's through our
// own metadata extractor over the system tables, and an upgrade script of only the statements
// that are needed is built: what is missing is created, a procedure or trigger whose text
// differs is replaced, an index whose definition differs is rebuilt, a missing column is added
// and a column whose type differs is altered. Objects the database has and the file lacks stay.
//
// The script runs in one transaction that also holds the company row: nobody signs in while
// it runs, and a statement that fails rolls the whole upgrade back, leaving the database as it
// was.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QProgressBar;
class TIBDatabase;
class TIBTransaction;

// One object of a structure: its key ("TABLE ITEM", "INDEX XITEMLFT", ...), the text it is
// compared by, the statement that creates it, and for tables their columns and constraints.
struct TMetaObject {
    QString Kind;       // TABLE, INDEX, PROCEDURE, TRIGGER, VIEW, GENERATOR, DOMAIN, EXCEPTION, CONSTRAINT
    QString Name;
    QString Table;      // INDEX, TRIGGER, CONSTRAINT: the table
    QString Definition; // the comparable text (for tables empty: see Columns)
    QString Statement;  // creates the object (from Data.SQL); the extractor leaves it empty
    // TABLE: column name -> comparable definition, and the text to add it with.
    QMap<QString, QString> Columns;
    QMap<QString, QString> ColumnTypes;
    QMap<QString, QString> ColumnStatements;
    QString Key() const { return Kind + QLatin1Char(' ') + Name; }
};

struct TMetaStructure {
    std::vector<TMetaObject> Objects; // in script order
    QMap<QString, int> Index;         // key -> position
    TMetaObject* Find(const QString& key);
    const TMetaObject* Find(const QString& key) const;
    TMetaObject& Add(TMetaObject object);
    // Every object as comparable text, one line each, in key order.
    QStringList Text() const;
};

// The structure a schema script describes; statements it does not know are left out.
TMetaStructure ParseStructureScript(const QStringList& statements);
// The structure of the database behind the connection, read from its system tables in the
// transaction (started when it is not).
TMetaStructure ExtractStructure(TIBDatabase* database, TIBTransaction* transaction);
// The extracted structure as text: the metadata compare's view of a database.
QStringList ExtractMetadataText(TIBDatabase* database);

class TdmComparer {
public:
    TdmComparer(QProgressBar* progress, TIBDatabase* database);
    ~TdmComparer();
    TdmComparer(const TdmComparer&) = delete;
    TdmComparer& operator=(const TdmComparer&) = delete;

    // The file compared with; default "Data.SQL" in the program's folder.
    void SetScriptFile(const QString& fileName) { FScriptFile = fileName; }
    // Reads the file and the database; false (with the reason in LastError) when one fails.
    bool LoadScripts();
    // The statements the database needs to equal the file.
    QStringList BuildUpgradeScript();
    // Runs the script in one transaction holding the company row; true when every statement
    // ran and the whole was committed, false (nothing changed) otherwise.
    bool RunUpgradeScript(const QStringList& script);
    // One pass: load, build, run, and on success the stored snapshot and AfterCompare = 0.
    std::uint8_t ComparePass(int pass, const QStringList& previousFailures);
    bool SameFailures() const { return FFailures == FPreviousFailures; }
    const QStringList& Failures() const { return FFailures; }
    const QString& LastError() const { return FLastError; }
    // Called before each statement of the script runs (tests look at the database then).
    std::function<void(const QString& statement)> OnStatement;

private:
    void SetProgressMax(int n);
    void StepProgress();
    void StoreSnapshot(TIBTransaction& transaction);

    QProgressBar* FProgressBar = nullptr;
    TIBDatabase* FDatabase = nullptr;
    QString FScriptFile;
    QStringList FScriptStatements;
    TMetaStructure FExpected;
    TMetaStructure FCurrent;
    QStringList FFailures;
    QStringList FPreviousFailures;
    QString FLastError;
};

// The compare entry of the opening checks: passes until the structure matches or a pass fails
// on the same statements as the one before; 1 when it matches, 0 when not. The progress
// window stands on the screen meanwhile.
std::uint8_t CompareDatabase(TIBDatabase* database);
// The same with the file given (tests, benchmarks).
std::uint8_t CompareDatabaseWith(TIBDatabase* database, const QString& scriptFile,
                                 const std::function<void(TdmComparer&)>& prepare = {});
