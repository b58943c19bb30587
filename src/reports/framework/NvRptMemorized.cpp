/*
 * Stores report definitions as rows of MemReports and finds, lists, renames and deletes them again
 * for one user. The work goes through one transaction and one statement object, which Sql() hands
 * out afresh, so a method must finish with its cursor before it calls another that queries. Each
 * write ends in Finish(), which commits only when the object was built to commit; otherwise the
 * caller ends the transaction and so can join several writes into one. A new name is claimed
 * through a lock row before its report is inserted. At the end, TNvReportSaved uses the same store
 * to keep a user's own layout of a report class.
 */
#include "reports/framework/NvRptMemorized.h"

#include "core/CrossUserLock.h"
#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "reports/framework/ReportFrameworkText.h"

#include <QtCore/QCryptographicHash>

namespace Txt = ReportFrameworkText;

namespace {

// Gives the current company database, and raises when there is none or it is not connected, so the
// delegating constructor below never binds to a dead reference.
TIBDatabase& RptCompanyDatabase()
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        throw Exception(ProjectResourceString::STR_NOTAVAILABLE.Text());
    return *db;
}

// The kind of the cross-user lock rows (LOCK_INDENT_TABLE) that hold a new report name while
// it is memorized.
constexpr int NewReportNameLock = CrossUserLock::NewReportName;

// The lock row of a name: a stable number of its letters without regard to case (the same on
// every workstation), so that two clerks memorizing one name meet on one row.
int NameLockID(const QString& reportName)
{
    // The name is trimmed and upper-cased before hashing, so " Sales" and "SALES" give the same
    // number. Changing this normalisation, the hash or the byte order on one workstation only
    // would let two clerks lock different rows for one name.
    const QByteArray digest =
        QCryptographicHash::hash(reportName.trimmed().toUpper().toUtf8(), QCryptographicHash::Sha1);
    const auto byte = [&](int i) { return uint32_t(uint8_t(digest[i])); };
    // The first four digest bytes form a big-endian number whose top bit is cleared, so the ID is
    // never negative: bytes FF 00 00 01 give FF000001, masked to 7F000001, which is 2130706433.
    // Two different names may share a number; they then merely block each other while both are
    // being memorized.
    return int(((byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3)) & 0x7fffffffu);
}

} // namespace

TNvReportMemorized::TNvReportMemorized(bool commit) : TNvReportMemorized(RptCompanyDatabase(), GetCurrentUserID(), commit)
{
}

TNvReportMemorized::TNvReportMemorized(TIBDatabase& database, int userID, bool commit)
    : FDatabase(&database), FUserID(userID), FCommit(commit)
{
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(FDatabase);
    // With nowait a row held by another transaction raises at once instead of blocking the user,
    // which ClaimNewName relies on. With read_committed each new statement sees what others have
    // committed since, so the name search after the claim finds a report just stored.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSql = std::make_unique<TIBSQL>();
    FSql->SetDatabase(FDatabase);
    FSql->SetTransaction(FTransaction.get());
}

// Whatever was not committed is rolled back here. An object built without commit must therefore
// get its Commit() before it goes out of scope, or its writes are lost.
TNvReportMemorized::~TNvReportMemorized()
{
    FSql->Close();
    if (FTransaction->InTransaction()) {
        try {
            FTransaction->Rollback();
        } catch (const std::exception&) {
            // A lost connection: nothing to give back.
        }
    }
}

// Closes the previous cursor and starts a transaction if none runs. Every call returns the same
// statement object, so a reference obtained earlier loses its result set and its text. Reads start
// a transaction too, and it stays open until a Commit, a Rollback or the destructor.
TIBSQL& TNvReportMemorized::Sql()
{
    FSql->Close();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    return *FSql;
}

void TNvReportMemorized::Commit()
{
    FSql->Close();
    if (FTransaction->InTransaction())
        FTransaction->Commit();
}

void TNvReportMemorized::Rollback()
{
    FSql->Close();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

// The single place where a successful write decides whether to commit. Without FCommit the
// transaction stays open for the caller.
void TNvReportMemorized::Finish()
{
    if (FCommit)
        Commit();
}

// Reads the user's level once and keeps it, -2 standing for not read yet; a later change of the
// level is not noticed by this object. Level 0 is the administrator. The first call runs a query
// on the shared statement, so callers ask for the level before they prepare their own.
int TNvReportMemorized::UserLevel()
{
    if (FUserLevel != -2)
        return FUserLevel;
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select UserLevel from Users where UserId = :UserID"));
    q.ParamByName(QStringLiteral("UserID")).SetAsInteger(FUserID);
    q.ExecQuery();
    // No row: no administrator's rights.
    FUserLevel = q.Eof() || q.Fields(0).IsNull() ? 2 : q.Fields(0).AsInteger();
    q.Close();
    return FUserLevel;
}

// Only a new report of a type other than 2 claims its name; updates keep their row, and reports of
// type 2 are found by class and owner, not by name. The claim and the insert must share one
// transaction, because its end releases the lock row.
int TNvReportMemorized::Memorize(const TReportDefinition& document, int reportID, const QString& reportName, const QString& reportTitle)
{
    if (reportID < 1 && GetReportType() != 2)
        ClaimNewName(reportName);
    return MemorizeBytes(document.ToXml(), reportID, reportName, reportTitle, GetReportType());
}

// Two clerks who both found a name free would each keep a report under it. The new name's lock
// row is written (and taken away again) in the store's transaction, so the row stays held until
// that transaction ends: a second clerk meets it at once (nowait) while the first has not
// committed, and once the first has, finds the first's report under the name. Either way the
// second is told and nothing of his is kept.
void TNvReportMemorized::ClaimNewName(const QString& reportName)
{
    const int id = NameLockID(reportName);
    try {
        TIBSQL& q = Sql();
        q.SetSQLText(QStringLiteral("insert into LOCK_INDENT_TABLE (LOCKTYPE, ID) values (:LockType, :ID)"));
        q.ParamByName(QStringLiteral("LockType")).SetAsInteger(NewReportNameLock);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
        q.Close();
        // The delete leaves no lock row behind after the commit, yet the uncommitted insert and
        // delete still hold the key against other transactions until then.
        q.SetSQLText(QStringLiteral("delete from LOCK_INDENT_TABLE where LOCKTYPE = :LockType and ID = :ID"));
        q.ParamByName(QStringLiteral("LockType")).SetAsInteger(NewReportNameLock);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
        q.Close();
    } catch (const std::exception& e) {
        FSql->Close();
        if (FCommit)
            Rollback();
        // A second clerk may meet the held row as a duplicate key or as a lock conflict; both mean
        // the name is being memorized and give the same message. Any other error goes on
        // unchanged.
        if (IsUniqueKeyError(e) || IsRowLockConflict(e))
            throw Exception(Txt::NAME_BEING_MEMORIZED.Text().arg(reportName.trimmed()));
        throw;
    }
    // Searched only after the row is held: searching first would leave a gap in which another
    // clerk could commit the same name. The search ignores case and covers all report types.
    if (FindAnyReportByName(reportName.trimmed()).ReportID >= 0) {
        if (FCommit)
            Rollback();
        throw Exception(Txt::NAME_MEMORIZED_MEANWHILE.Text().arg(reportName.trimmed()));
    }
}

// Updates the report with the given ID, or inserts one when the ID is below 1, and returns the ID
// it ended up with. That can differ from the one passed in, so callers should keep the result. No
// name is claimed here; Memorize does that first.
int TNvReportMemorized::MemorizeBytes(const QByteArray& report, int reportID, const QString& reportName, const QString& reportTitle, int reportType)
{
    try {
        const bool admin = UserLevel() == 0;
        TIBSQL& q = Sql();
        const auto write = [&](bool inserting) {
            if (inserting) {
                // The generator works outside the transaction, so two workstations never draw the
                // same ID, and a rolled-back insert merely leaves a gap in the numbers.
                q.SetSQLText(QStringLiteral("select gen_id(MEMREPORTS_GEN, 1) from rdb$database"));
                q.ExecQuery();
                reportID = q.Fields(0).AsInteger();
                q.Close();
                q.SetSQLText(QStringLiteral("insert into MemReports(ReportID, ClassName, ReportName, ReportTitle, Report, OwnerUserID, ReportType, LastModified) "
                                            "values(:RptID, :ClassName, :ReportName, :ReportTitle, :Report, :UserID, :ReportType, :LastModified)"));
                // The owner is written on insert only. An update by another user leaves the report
                // with its first owner.
                q.ParamByName(QStringLiteral("UserID")).SetAsInteger(FUserID);
            } else {
                q.SetSQLText(QStringLiteral("update MemReports set ClassName=:ClassName, ReportName=:ReportName, ReportTitle=:ReportTitle, Report=:Report, "
                                            "ReportType=:ReportType, LastModified=:LastModified where ReportID=:RptID"));
            }
            q.ParamByName(QStringLiteral("RptID")).SetAsInteger(reportID);
            q.ParamByName(QStringLiteral("ClassName")).SetAsString(GetClassName());
            q.ParamByName(QStringLiteral("ReportName")).SetAsString(reportName);
            q.ParamByName(QStringLiteral("ReportTitle")).SetAsString(reportTitle);
            q.ParamByName(QStringLiteral("Report")).SetAsBytes(report);
            q.ParamByName(QStringLiteral("ReportType")).SetAsInteger(reportType);
            q.ParamByName(QStringLiteral("LastModified")).SetAsDateTime(Now());
            q.ExecQuery();
            // The count tells the caller whether an update met a row: 0 means the report no longer
            // exists.
            const int64_t rows = q.RowsAffected();
            q.Close();
            return rows;
        };
        bool inserting = reportID < 1;
        if (write(inserting) == 0 && !inserting) {
            // A user's saved layout that was reset meanwhile (his own other workstation) is
            // saved anew: it is his alone and he has just asked for it. A shared report that
            // another user deleted is not brought back behind his back.
            if (reportType != 2)
                throw Exception(Txt::REPORT_GONE.Text().arg(reportName));
            inserting = true;
            // The lambda draws a new ID and puts it into reportID, so the code below and the
            // return value use the new row and not the vanished one.
            write(true);
        }
        // A user who is not an administrator sees in the index only the reports listed for him.
        if (inserting && !admin && reportType != 2) {
            q.SetSQLText(QStringLiteral("insert into Users_MemReports(UserID, ReportID) values(:UserID, :ReportID)"));
            q.ParamByName(QStringLiteral("UserID")).SetAsInteger(FUserID);
            q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
            q.ExecQuery();
            q.Close();
        }
        Finish();
        return reportID;
    } catch (...) {
        // When the caller holds the transaction, the statements that succeeded before the failure
        // are still in it, for instance a report without its Users_MemReports row. The caller must
        // then roll back himself.
        if (FCommit)
            Rollback();
        throw;
    }
}

void TNvReportMemorized::RenameReport(int reportID, const QString& reportName, const QString& reportTitle)
{
    try {
        TIBSQL& q = Sql();
        q.SetSQLText(QStringLiteral("update MemReports set ReportName=:ReportName, ReportTitle=:ReportTitle, LastModified=:LastModified where ReportID=:RptID"));
        q.ParamByName(QStringLiteral("ReportName")).SetAsString(reportName);
        q.ParamByName(QStringLiteral("ReportTitle")).SetAsString(reportTitle);
        q.ParamByName(QStringLiteral("LastModified")).SetAsDateTime(Now());
        q.ParamByName(QStringLiteral("RptID")).SetAsInteger(reportID);
        q.ExecQuery();
        const int64_t rows = q.RowsAffected();
        q.Close();
        // An update that meets no row is no database error, so it is raised here; being thrown
        // inside the try block, it also takes the rollback path.
        if (rows == 0)
            throw Exception(Txt::REPORT_GONE.Text().arg(reportName));
        Finish();
    } catch (...) {
        if (FCommit)
            Rollback();
        throw;
    }
}

// Deletes a report for its owner or an administrator, and raises for anyone else. A negative ID,
// as FindOwnReportID gives for nothing found, and a report that is already gone are both accepted
// silently.
void TNvReportMemorized::DeleteReport(int reportID)
{
    if (reportID < 0)
        return;
    try {
        const bool admin = UserLevel() == 0;
        TIBSQL& q = Sql();
        q.SetSQLText(QStringLiteral("select ReportName, OwnerUserID from MEMREPORTS where ReportID = :ReportID"));
        q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
        q.ExecQuery();
        if (q.Eof()) {
            q.Close();
            return;
        }
        const QString name = q.Fields(0).AsString();
        // A report without an owner counts as nobody's own, so only an administrator can delete
        // it.
        const bool own = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == FUserID;
        q.Close();
        if (!admin && !own)
            throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text() + name);
        // The listings of all users go together with the report in one transaction, so no listing
        // is left pointing to a deleted report.
        q.SetSQLText(QStringLiteral("delete from Users_MemReports where ReportID = :ReportID"));
        q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
        q.ExecQuery();
        q.Close();
        q.SetSQLText(QStringLiteral("delete from MemReports where ReportID = :ReportID"));
        q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
        q.ExecQuery();
        q.Close();
        Finish();
    } catch (...) {
        if (FCommit)
            Rollback();
        throw;
    }
}

// Looks up the report by class, type and owner, and gives -1 when there is none. Memorize takes
// that as a new report and DeleteReport as nothing to do.
int TNvReportMemorized::FindOwnReportID()
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select ReportID from MemReports where ClassName = :ClassName and ReportType = :ReportType and OwnerUserID = :UserID"));
    q.ParamByName(QStringLiteral("ClassName")).SetAsString(GetClassName());
    q.ParamByName(QStringLiteral("ReportType")).SetAsInteger(GetReportType());
    q.ParamByName(QStringLiteral("UserID")).SetAsInteger(FUserID);
    q.ExecQuery();
    const int id = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

// Searches the current report type only and compares the name as it is given, unlike
// FindAnyReportByName. Of several matches the lowest ID wins.
int TNvReportMemorized::FindReportByName(const QString& reportName)
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select ReportID from MemReports where ReportName = :ReportName and ReportType = :ReportType order by ReportID"));
    q.ParamByName(QStringLiteral("ReportName")).SetAsString(reportName);
    q.ParamByName(QStringLiteral("ReportType")).SetAsInteger(GetReportType());
    q.ExecQuery();
    const int id = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    return id;
}

TNvReportMemorized::TNamedReport TNvReportMemorized::FindAnyReportByName(const QString& reportName)
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select ReportID, OwnerUserID, ReportType from MemReports where Upper(ReportName)=Upper(:ReportName) order by ReportID"));
    q.ParamByName(QStringLiteral("ReportName")).SetAsString(reportName);
    q.ExecQuery();
    TNamedReport found;
    if (!q.Eof()) {
        found.ReportID = q.Fields(0).AsInteger();
        // A report without owner belongs to nobody.
        found.OwnerUserID = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        // A missing type is read as 0.
        found.ReportType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    }
    q.Close();
    return found;
}

QByteArray TNvReportMemorized::ReadReport(int reportID)
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select Report from MemReports where ReportID = :ReportID"));
    q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        throw Exception(Txt::MEMORIZED_MISSING.Text().arg(reportID));
    }
    const QByteArray report = q.Fields(0).AsBytes();
    q.Close();
    return report;
}

// An administrator gets every report of the type; other users get only those joined to them in
// Users_MemReports, which is why MemorizeBytes adds a row there.
std::vector<TMemReportRow> TNvReportMemorized::ListReports(int reportType)
{
    const bool admin = UserLevel() == 0;
    TIBSQL& q = Sql();
    // The fields are read by position below, so a new column belongs at the end or the indexes
    // must move along. REPORTID carries its alias because the joined table has a column of the
    // same name.
    QString sql = QStringLiteral("select M.REPORTID, REPORTNAME, CLASSNAME, REPORTTITLE, LASTMODIFIED, REPORTTYPE, OWNERUSERID from MemReports M ");
    if (!admin)
        sql += QStringLiteral("inner join Users_MemReports U on U.ReportID=M.ReportID and U.UserID=:UserID ");
    sql += QStringLiteral("where ReportType=:ReportType order by ReportName, LastModified");
    q.SetSQLText(sql);
    // The parameter exists only in the joined form of the statement, so it is set under the same
    // condition that added the join.
    if (!admin)
        q.ParamByName(QStringLiteral("UserID")).SetAsInteger(FUserID);
    q.ParamByName(QStringLiteral("ReportType")).SetAsInteger(reportType);
    q.ExecQuery();
    std::vector<TMemReportRow> rows;
    for (; !q.Eof(); q.Next()) {
        TMemReportRow r;
        r.ReportID = q.Fields(0).AsInteger();
        r.ReportName = q.Fields(1).AsString();
        r.ClassName = q.Fields(2).AsString();
        r.ReportTitle = q.Fields(3).AsString();
        if (!q.Fields(4).IsNull())
            r.LastModified = q.Fields(4).AsDateTime().ToQDateTime();
        r.ReportType = q.Fields(5).AsInteger();
        // No owner is given as -1 here, while FindAnyReportByName gives 0 for it.
        r.OwnerUserID = q.Fields(6).IsNull() ? -1 : q.Fields(6).AsInteger();
        rows.push_back(r);
    }
    q.Close();
    return rows;
}

int TNvReportSaved::SaveLayout(const TReportDefinition& document, const QString& className)
{
    // Set before the lookup and the write, as both ask GetClassName(). A layout found is
    // overwritten and otherwise a new one is inserted, so repeated saving keeps to one row per
    // user and class.
    FClassName = className;
    return Memorize(document, FindOwnReportID(), QString(), QString());
}

void TNvReportSaved::DeleteLayout(const QString& className)
{
    FClassName = className;
    // Without a stored layout the lookup gives -1 and DeleteReport returns at once, so resetting
    // twice does no harm.
    DeleteReport(FindOwnReportID());
}
