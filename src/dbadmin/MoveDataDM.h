#pragma once
// Moving the rows of one company database (the source) into another of the same structure
// (the destination): table by table in a fixed order, with the destination's triggers off but
// for those that keep the balances, the generators brought up to the source's values, the
// self-referencing columns filled after their table, and every refused row written into an
// error log. While a move runs, and after one that stopped part-way, the destination carries
// the mark of an unfinished file (IncompleteMark.h): it never looks complete.

#include "core/AnchestorDataModule.h"
#include "dbadmin/IncompleteMark.h"
#include "core/CompanyServices.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QProgressBar;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;

namespace MoveDataText {
QString ErrorWhenImportData();   // "Error when Import Data"
QString CreateDatabase();        // "Create Database"
QString MovingData();            // "Moving data from \"%s\" to \"%s\""
QString SomeDataMissing();       // "Repair is finished, but some data are missing. \r\nPlease look in %s to see what are missing."
QString RepairFinished();        // "Repair finished. Your repaired database file is"
}

class TdmMoveData : public TAnchestorDataModule {
public:
    explicit TdmMoveData(QObject* owner = nullptr);
    ~TdmMoveData() override;

    bool StopOnError = false;
    bool MasterDataOnly = false;
    bool CutOffCopy = false;
    // The move is one stage of a larger making of the destination (a cut-off, a branch's file):
    // it leaves the unfinished mark for the maker to take away at its own end.
    bool KeepIncompleteMark = false;

    // The whole move. Names are "path" (this computer) or "server:path"; the connection data's
    // server account signs both in.
    virtual void Execute(const QString& sourceName, const QString& destName, const TDBInfo& info, QProgressBar* progress);
    virtual void MoveData();
    virtual void PrepareDestination();
    virtual void DeleteDefaultsAndCopyTemplates();
    virtual int GetProgressMax();
    // The select of the source and the insert of the destination over their common columns
    // (none containing an entry of the ";"-separated exclusion list); empty texts when none.
    virtual void CopyTable(const QString& table, QString& selectSQL, const QString& exclusion, int& columnCount,
                           QString& insertSQL);
    virtual bool AcceptGenerator(const QString& name);
    // Binds the values of the "?" places a descendant's CopyTable put into the table's select.
    virtual void BindSelectValues(const QString& table, TIBSQL& select) { (void)table; (void)select; }
    virtual void AfterTableCopied(const QString& table);
    virtual void FillTableList();
    virtual QString GetErrorLogName();
    // costMethod < 0: none; date 0: none.
    virtual void MoveTable(const QString& table, int costMethod, double date);

    void CommitDestination(const QString& destName, const TDBInfo& info, bool reconnect);
    void StepProgress();

    const QStringList& Tables() const { return FTables; }
    bool SourceIsVersion2() const { return FSourceIsVersion2; }
    TIBDatabase* Source() const { return FdbSource.get(); }
    TIBDatabase* Destination() const { return FdbDest.get(); }

protected:
    void Connect(TIBDatabase& db, const QString& name, const TDBInfo& info);
    void RenameDuplicateBOMCategories();
    void SyncGenerators();
    void CopyExportImportHistory();
    void LogFailedRow(const QString& table, const QString& error, int columnCount, TIBSQL& source);
    void SetMark(bool incomplete);

    QStringList FTables;
    bool FSourceIsVersion2 = false;
    QProgressBar* FProgress = nullptr;
    std::unique_ptr<TIBDatabase> FdbSource, FdbDest;
    std::unique_ptr<TIBTransaction> FtxSource, FtxDest;
    std::unique_ptr<TIBSQL> FsqlSource, FsqlDest;
};

// The move into a new data file: creates it with the full structure and default rows, moves
// the source's rows over them, and says whether any row was left behind. The new file carries
// the unfinished mark from its creation to the move's end.
class TMoveDataUnit {
public:
    QString TargetPath;
    TDBInfo ConnectionData;
    QString ServerName;
    QString SourceName;
    std::function<void(const QString&)> OnMessage;
    bool StopOnError = false;
    bool MasterDataOnly = false;
    // The new file goes on being made after the move (a branch's file): it keeps the unfinished
    // mark, which the maker takes away at its end.
    bool KeepIncompleteMark = false;
    QProgressBar* ProgressBar = nullptr;
    // The mover's data module; the default makes a TdmMoveData (tests put their own).
    std::function<std::unique_ptr<TdmMoveData>()> MakeMover;

    // True when every row went over; false when the move ended with rows in the error log.
    bool Execute();
    QString BuildDatabaseName(const QString& path, bool withPort) const;
    QString CreateTarget();
    QString MoveInto(const QString& destName);
    void Notify(const QString& text);
    void StepProgress();
};
