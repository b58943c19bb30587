#pragma once
// The structure compare of a company database with the program's "Data.SQL": both are read
// into one description of objects (tables with their columns and constraints, indexes,
// procedures, triggers, views, generators, domains, exceptions), the database's through our
// own metadata extractor over the system tables, and an upgrade script of only the statements
// that are needed is built: what is missing is created, a procedure or trigger whose text
// differs is replaced, an index whose definition differs is rebuilt, a domain or exception whose
// text differs is altered, a missing column is added and a column whose type differs is altered.
// Columns and keys are compared by their meaning: a column that lost its NOT NULL or its default
// is moved to a derived domain that carries them (VARCHAR_30_NOTNULL, SMALLINT_DEFAULT_0), and a
// primary, unique or foreign key on the right columns counts as present whatever its name.
// Objects the database has and the file lacks stay.
//
// The script runs in one transaction that also holds the company row: nobody signs in while
// it runs, and a statement that fails (after the repair some old databases need) rolls the whole
// upgrade back, leaving the database as it was. Work that needs the new structure committed
// first (filling a new SEQUENCENO, making a column added to a filled table NOT NULL) follows
// in the next pass. The second pass of a compare whose first pass failed rebuilds every trigger
// and procedure: all are dropped and created again, those of the file from the file, the
// database's own as they were.

#include "core/AnchestorDataModule.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QProgressBar;
class TIBDatabase;
class TIBTransaction;

// A column (or a domain) by its meaning.
struct TMetaColumn {
    QString Type;        // as declared: a domain's name, or the type in one form (VARCHAR(30))
    QString BaseType;    // the type itself (for a domain its own type)
    QString Default;     // the default in force, in one form ("DEFAULT 0"), empty for none
    QString OwnDefault;  // the column's own default (not its domain's)
    QString DefaultText; // the default's value as written in the file ("'N'", "0")
    bool NotNull = false;    // NOT NULL in force
    bool OwnNotNull = false; // the column's own NOT NULL (not its domain's)
};

// One object of a structure: its key ("TABLE ITEM", "INDEX XITEMLFT", ...), the text it is
// compared by, the statement that creates it, and for tables their columns and constraints.
struct TMetaObject {
    QString Kind;       // TABLE, INDEX, PROCEDURE, TRIGGER, VIEW, GENERATOR, DOMAIN, EXCEPTION, CONSTRAINT
    QString Name;       // upper case, as keys compare
    QString SqlName;    // PROCEDURE, TRIGGER, CONSTRAINT read from the database: the name as a statement writes it
    QString Table;      // INDEX, TRIGGER, CONSTRAINT: the table
    QString Definition; // the comparable text (for tables empty: see Columns; for exceptions the message)
    QString Statement;  // creates the object (from Data.SQL); the extractor leaves it empty
    // TABLE: column name -> comparable definition, and the text to add it with.
    QMap<QString, QString> Columns;
    QMap<QString, QString> ColumnTypes;
    QMap<QString, QString> ColumnStatements;
    QMap<QString, TMetaColumn> ColumnInfo;
    // DOMAIN: its type, default and nullity.
    TMetaColumn Domain;
    // CONSTRAINT: kind, table, columns and referenced table and columns, whatever the name.
    QString Meaning;
    // PROCEDURE, TRIGGER read from the database: the statements that create it again as it is.
    QStringList Recreate;
    // TRIGGER read from the database: switched off.
    bool Inactive = false;
    QString Key() const { return Kind + QLatin1Char(' ') + Name; }
};

struct TMetaStructure {
    std::vector<TMetaObject> Objects; // in script order
    QMap<QString, int> Index;         // key -> position
    // Keys the server named itself (INTEG_...): compared by their meaning only.
    std::vector<TMetaObject> Unnamed;
    // The key of the table's with the same meaning, named or not; null when there is none.
    const TMetaObject* FindSameKey(const QString& meaning) const;
    // The table's primary key, named or not; null when it has none.
    const TMetaObject* FindPrimaryKey(const QString& table) const;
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

class TdmComparer : public TAnchestorDataModule {
public:
    TdmComparer(QProgressBar* progress, TIBDatabase* database, QObject* owner = nullptr);
    ~TdmComparer() override;

    // The file compared with; default "Data.SQL" in the program's folder.
    void SetScriptFile(const QString& fileName) { FScriptFile = fileName; }
    // Reads the file and the database; false (with the reason in LastError) when one fails.
    bool LoadScripts();
    // The statements the database needs to equal the file.
    QStringList BuildUpgradeScript();
    // Runs the script in one transaction holding the company row. The repairs an old database
    // needs come first, each committed: rows a new key would refuse are set right, old
    // procedures the server will not change while others use them are dropped with those
    // others. A failing statement is recorded (after "gagal di sini" when it had a repair) and
    // the run goes on, so that the pass knows all its failures. True when every statement ran
    // and the whole was committed, false (the structure unchanged) otherwise.
    bool RunUpgradeScript(const QStringList& script);
    // The pass before a compare's first: drops that old databases need (see ComparePass).
    void PrepareFirstPass();
    // Cuts Company.Reserved1 to its 28 flags; errors are ignored.
    void CutCompanyFlags();
    // Switches off again the triggers of these names (key name, statement name) that the pass
    // made again switched on.
    void KeepTriggersSwitchedOff(const std::vector<std::pair<QString, QString>>& triggers);
    // Whether the company keeps its own TRY_LOGIN (Company.Reserved10 = 1).
    bool KeepTryLogin() const { return FKeepTryLogin; }
    // Drops every trigger and procedure of the database (the rebuilding pass).
    void DropTriggersAndProcedures();
    // The run committed work that the next pass builds on (a filled SEQUENCENO, a column added
    // without its NOT NULL to a table that has rows).
    bool AnotherPassNeeded() const { return FAnotherPass; }
    // One pass: load, build, run, and on success the stored snapshot and AfterCompare = 0.
    // Pass 2 is the rebuilding pass.
    std::uint8_t ComparePass(int pass, const QStringList& previousFailures);
    // The rights step that follows every compare, successful or not.
    void GrantUserRights();
    bool SameFailures() const { return FFailures == FPreviousFailures; }
    const QStringList& Failures() const { return FFailures; }
    const QString& LastError() const { return FLastError; }
    // Called before each statement of the script runs (tests look at the database then).
    std::function<void(const QString& statement)> OnStatement;

private:
    void SetProgressMax(int n);
    void StepProgress();
    void StoreSnapshot(TIBTransaction& transaction);
    void AttachDatabase();
    bool IsSkippedObject(const QString& key) const;
    void CompareTable(const TMetaObject& expected, const TMetaObject& current, QStringList& script);
    void CompareConstraint(const TMetaObject& expected, QStringList& script);
    QString DerivedDomain(const QString& baseType, const QString& defaultValue, const QString& defaultText, bool notNull,
                          QStringList& script);
    TMetaColumn ExpectedMeaning(const TMetaColumn& column) const;
    bool TableHasRows(const QString& table);
    // The value a row's column of type `from` carries into its column of type `to`, for the
    // changes the server refuses in place; empty for any other change.
    static QString RetypedValue(const QString& from, const QString& to, const QString& column);
    // The name the column of the new type has until the old one is gone.
    static QString RetypingName(const QString& column);
    int ColumnPlace(const QString& table, const QString& column);
    bool RunRepair(const QString& statement, TIBTransaction& tr, QString& retry, bool& marked);
    void FillSequenceNo(const QStringList& done);
    // Runs the fills in one short transaction of their own that holds the company row; a failure
    // is recorded and ends the passes.
    void RunFills(const QString& logText, const QStringList& fills);
    // The endings of the item numbers a company already held when their table came.
    void FillItemNoSuffix(const QStringList& done);
    // The sales invoices a company already held when their ledger period, source flags, posted
    // mark and term discount (and their lines' group and control quantity) came.
    void FillInvoiceColumns(const QStringList& done);
    void FillTransHistoryColumns(const QStringList& done);
    // The items' quantities on order, counted from the open order lines when their trigger came.
    void FillQuantityOnOrder(const QStringList& done, const std::function<void(const QString&)>& run);
    void RepairDisposals(TIBTransaction& tr);
    void RunDataRepairs(QStringList& script);
    void RestoreDroppedProcedures();
    void FillKeys();
    // Whether the company row can be taken (no other attachment holds it).
    bool CompanyRowFree();
    bool RebuildPass(const QStringList& script);

    int FPass = 1;
    bool FKeepTryLogin = false;
    bool FAnotherPass = false;
    bool FHoldSnapshot = false;
    QStringList FDroppedProcedures; // by the repairs of this run
    QMap<QString, QStringList> FDeferredColumns; // table -> columns added without their NOT NULL this pass
    QStringList FKeyFills;                       // TABLE.COLUMN of a primary key to number after the run
    QStringList FNewDomains;
    QMap<QString, TMetaColumn> FNewDomainMeaning;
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
