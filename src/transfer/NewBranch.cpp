#include "transfer/NewBranch.h"
#include "transfer/BranchCopyText.h"

#include "core/UtilityQuery.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The mover with its error log beside the new file.
class TBranchMover : public TdmMoveData {
public:
    explicit TBranchMover(QString log) : FLog(std::move(log)) {}
    QString GetErrorLogName() override { return FLog; }

private:
    QString FLog;
};

} // namespace

TNewBranchFile::TNewBranchFile(TIBDatabase* database, const TDBInfo& info) : FDatabase(database), FInfo(info) {}

void TNewBranchFile::Step(const QString& name)
{
    if (OnStep)
        OnStep(name);
}

void TNewBranchFile::SplitName(QString& server, QString& path) const
{
    const QString name = FDatabase->DatabaseName();
    const int colon = name.indexOf(QLatin1Char(':'));
    // "C:\..." is a drive, not a server.
    if (colon > 1) {
        server = name.left(colon);
        path = name.mid(colon + 1);
    } else {
        server.clear();
        path = name;
    }
}

QString TNewBranchFile::Join(const QString& server, const QString& path) const
{
    return server.isEmpty() ? path : server + QLatin1Char(':') + path;
}

QString TNewBranchFile::CompanyFolder() const
{
    QString server, path;
    SplitName(server, path);
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1);
}

QString TNewBranchFile::ServerName() const
{
    QString server, path;
    SplitName(server, path);
    return server;
}

QString TNewBranchFile::NewBranchCode()
{
    const QUuid id = QUuid::createUuid();
    const auto first = static_cast<std::int32_t>(id.data1);
    return QString::number(std::llabs(static_cast<long long>(first)));
}

QString TNewBranchFile::WithExtension(const QString& fileName)
{
    const QString name = fileName.trimmed();
    return name.toUpper().contains(QLatin1String(".GDB")) ? name : name + QStringLiteral(".GDB");
}

bool TNewBranchFile::IsAbsoluteName(const QString& fileName)
{
    if (fileName.startsWith(QLatin1Char('/')) || fileName.startsWith(QLatin1Char('\\')))
        return true;
    // "C:\..." or "C:/...": a drive of the server's.
    return fileName.size() > 2 && fileName[0].isLetter() && fileName[1] == QLatin1Char(':') &&
           (fileName[2] == QLatin1Char('/') || fileName[2] == QLatin1Char('\\'));
}

void TNewBranchFile::Drop(const QString& name)
{
    QString server, path;
    SplitName(server, path);
    try {
        TIBDatabase db;
        db.SetDatabaseName(Join(server, name));
        db.SetLoginPrompt(false);
        db.Params() = FDatabase->Params();
        db.Open();
        db.DropDatabase();
    } catch (const Exception&) {
        // Nothing was created under the name, or it cannot be opened: removed below if local.
    }
    const QString local = BackupLocalFileOf(server, name);
    if (!local.isEmpty() && QFileInfo::exists(local))
        QFile::remove(local);
}

// The head office is a branch the new file knows: what the head office sends is taken in
// without the clerk listing it first. Its name is the one the head office gave its own branch,
// or the company's name while that is still the placeholder.
void TNewBranchFile::AddHeadOffice(TIBSQL& q, const QString& code, QString name)
{
    if (name.isEmpty() || name == QLatin1String("< Branch Name >") || name == BranchCopyText::STR_BRANCH_NAME.Text()) {
        ExecSQLValues(q, QStringLiteral("select COMPANYNAME from COMPANY"));
        name = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
        q.Close();
    }
    if (name.isEmpty())
        name = code;
    // The copied key counter may lag behind the copied rows.
    ExecSQLValues(q, QStringLiteral("select coalesce(max(BRANCHCODEID), 0) from BRANCHCODES"));
    const int highest = q.Fields(0).AsInteger();
    q.Close();
    int id = 0;
    do {
        ExecSQLValues(q, QStringLiteral("select gen_id(BRANCHCODE_GEN, 1) from RDB$DATABASE"));
        id = q.Fields(0).AsInteger();
        q.Close();
    } while (id <= highest);
    ExecSQLValues(q, QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (?, ?, ?, 0)"),
                  {id, code, name.left(60)});
}

// Every step on the new file in one transaction with the unfinished mark taken away last: the
// file is whole or still marked.
void TNewBranchFile::Finish(const QString& name)
{
    TIBDatabase db;
    db.SetDatabaseName(name);
    db.SetLoginPrompt(false);
    db.Params() = FDatabase->Params();
    db.Open();
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        try {
            // The move left the file marked unfinished; the mark goes in this transaction's commit.
            Step(QStringLiteral("persons"));
            if (!ImportCustomers) {
                ExecSQLValues(q, QStringLiteral("Update Project set LINKEDCUSTOMER = Null"));
                ExecSQLValues(q, QStringLiteral("Delete from PersonData where PersonType=?"), {0});
            }
            if (!ImportVendors)
                ExecSQLValues(q, QStringLiteral("Delete from PersonData where PersonType=?"), {1});
            Step(QStringLiteral("history"));
            ExecSQLValues(q, QStringLiteral("Delete from TransHistory where (Status=2) or (Transtype >?)"), {50});
            Step(QStringLiteral("items"));
            ExecSQLValues(q, QStringLiteral("Update Item set Quantity=0, QtyControl=0, Cost=0"));
            Step(QStringLiteral("branch"));
            ExecSQLValues(q, QStringLiteral("Select BranchCodeID, BranchCode, BranchName from BranchCodes where isNative=1"));
            const int native = q.Eof() ? 0 : q.Fields(0).AsInteger();
            const QString headCode = q.Eof() ? QString() : q.Fields(1).AsString().trimmed();
            QString headName = q.Eof() ? QString() : q.Fields(2).AsString().trimmed();
            q.Close();
            if (native > 0) {
                for (const char* table :
                     {"Item", "GLAccnt", "PersonData", "Currency", "CustType", "Salesman", "COMISSIONRANGE", "MATERIALSTANDARDCOST", "TAX", "TRANSHISTORY"})
                    ExecSQLValues(q, QStringLiteral("Update %1 Set branchCodeID=?").arg(QString::fromLatin1(table)), {native});
                ExecSQLValues(q, QStringLiteral("Delete From BranchCodes where IsNative<>1"));
                ExecSQLValues(q, QStringLiteral("update BRANCHCODES set BranchCode=?, BranchName=?"),
                              {NewBranchCode(), BranchCopyText::STR_BRANCH_NAME.Text()});
                if (!headCode.isEmpty())
                    AddHeadOffice(q, headCode, headName);
            }
            ClearIncompleteMark(q);
            tr.Commit();
        } catch (...) {
            if (tr.InTransaction())
                tr.Rollback();
            throw;
        }
    }
    db.Close();
}

QString TNewBranchFile::Create(const QString& fileName)
{
    QString server, path;
    SplitName(server, path);
    const QString given = WithExtension(fileName);
    // A name with its own folder is taken as it stands; a bare name goes beside the company.
    const bool absolute = IsAbsoluteName(given);
    const QString target = absolute ? given : CompanyFolder() + given;
    const int cut = std::max(target.lastIndexOf(QLatin1Char('/')), target.lastIndexOf(QLatin1Char('\\')));
    const QString folder = target.left(cut + 1);
    const QString name = target.mid(cut + 1);
    const QString localTarget = BackupLocalFileOf(server, target);
    if (!localTarget.isEmpty() && QFileInfo::exists(localTarget))
        throw Exception(Format(BranchCopyText::STR_BRANCH_EXISTS.Text(), {Join(server, target)}));
    if (!localTarget.isEmpty() && !QFileInfo(QFileInfo(localTarget).path()).isDir())
        throw Exception(Format(BranchCopyText::STR_BRANCH_NO_FOLDER.Text(), {Join(server, folder)}));
    // A file the server holds elsewhere cannot be renamed from here: it is built under its own
    // name, and dropped again on failure all the same.
    QString working = target;
    if (!localTarget.isEmpty()) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
        working = folder + QStringLiteral("NB_WORK_") + stamp + QStringLiteral(".GDB");
        for (int n = 1; QFileInfo::exists(working); ++n)
            working = folder + QStringLiteral("NB_WORK_%1_%2.GDB").arg(stamp).arg(n);
    }
    const QString errorLog = folder + QFileInfo(name).completeBaseName() + QStringLiteral("_Branch.err");
    // A log of an earlier run would read as this run's failure.
    QFile::remove(errorLog);
    try {
        Step(QStringLiteral("move"));
        TMoveDataUnit move;
        move.TargetPath = working;
        move.ConnectionData = FInfo;
        move.ServerName = server;
        move.SourceName = FDatabase->DatabaseName();
        move.MasterDataOnly = true;
        move.KeepIncompleteMark = true;
        move.ProgressBar = ProgressBar;
        move.MakeMover = [this, errorLog]() -> std::unique_ptr<TdmMoveData> {
            if (MakeMover)
                return MakeMover(errorLog);
            return std::make_unique<TBranchMover>(errorLog);
        };
        if (!move.Execute())
            throw Exception(Format(BranchCopyText::STR_BRANCH_DATA_MISSING.Text(), {errorLog}));
        Finish(Join(server, working));
        Step(QStringLiteral("rename"));
        if (working != target && !QFile::rename(BackupLocalFileOf(server, working), localTarget))
            throw Exception(Format(QFileInfo::exists(localTarget) ? BranchCopyText::STR_BRANCH_EXISTS.Text()
                                                                   : BranchCopyText::STR_BRANCH_NOT_WRITTEN.Text(),
                                   {Join(server, target)}));
    } catch (const Exception&) {
        Drop(working);
        throw;
    } catch (const std::exception& e) {
        Drop(working);
        throw Exception(QString::fromUtf8(e.what()));
    }
    return Join(server, target);
}
