#pragma once
// The reports users keep in the company database (MEMREPORTS): memorized reports (a named copy
// of a definition, REPORTTYPE 0, class name "No ClassName"), designed report files (REPORTTYPE 1)
// and a user's saved layout of one report class (REPORTTYPE 2, per user and class).
//
// Several workstations share the table. Every write goes in a read_committed, rec_version,
// nowait transaction of the store's own (or the caller's), so a row another user holds fails at
// once instead of waiting; a write that finds its row gone (another user deleted it) says so
// instead of reporting success (a user's own saved layout, reset meanwhile at his other
// workstation, is saved anew); a rename changes only the name and title, so it never undoes
// another user's new content. A user who is not an administrator sees the memorized reports
// listed for him in USERS_MEMREPORTS: a report he memorizes is listed for him at once.
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// One MEMREPORTS row as the index lists it.
struct TMemReportRow {
    int ReportID = -1;
    QString ReportName;
    QString ClassName;
    QString ReportTitle;
    QDateTime LastModified;
    int ReportType = 0;
    int OwnerUserID = -1;
};

class TNvReportMemorized {
public:
    // On the company connection as the signed-in user.
    explicit TNvReportMemorized(bool commit);
    // On a given connection as a given user (another workstation, the tools).
    TNvReportMemorized(TIBDatabase& database, int userID, bool commit);
    virtual ~TNvReportMemorized();
    TNvReportMemorized(const TNvReportMemorized&) = delete;
    TNvReportMemorized& operator=(const TNvReportMemorized&) = delete;

    virtual int GetReportType() const { return 0; }
    virtual QString GetClassName() const { return QStringLiteral("No ClassName"); }

    int UserID() const noexcept { return FUserID; }
    // 0 administrator; read from USERS when first needed.
    int UserLevel();

    // Writes the definition: a new row when reportID is below 1 (the new ID is returned), else
    // that row, which must still exist. With the commit flag the write is committed at once. A
    // new memorized report's name is refused while another user memorizes a report under it, or
    // once another user has (the name was free when the clerk chose it); nothing is written then.
    int Memorize(const TReportDefinition& document, int reportID, const QString& reportName, const QString& reportTitle);
    // Stored layout or file bytes as they are (designed report files).
    int MemorizeBytes(const QByteArray& report, int reportID, const QString& reportName, const QString& reportTitle, int reportType);
    // Changes the name and title only; the row must still exist.
    void RenameReport(int reportID, const QString& reportName, const QString& reportTitle);
    // Removes the row and its user listings. A user who is not an administrator may delete only
    // his own rows ("You do not have the right to delete " and the name). A row already gone
    // deletes nothing.
    void DeleteReport(int reportID);
    // The user's own row of this class and type; -1 when there is none.
    int FindOwnReportID();
    // The first row of this type with that name, as the save dialog asks before replacing; -1
    // when there is none.
    int FindReportByName(const QString& reportName);
    // The first row of that name of any type, names compared without regard to letter case (a
    // name is free only when no stored report holds it); ReportID -1 when there is none.
    struct TNamedReport {
        int ReportID = -1;
        int OwnerUserID = 0;
        int ReportType = 0;
    };
    TNamedReport FindAnyReportByName(const QString& reportName);
    // The stored definition or file of a row; raises when the row does not exist.
    QByteArray ReadReport(int reportID);
    // The rows of a type the user may see: all for an administrator, else those listed for him.
    std::vector<TMemReportRow> ListReports(int reportType);

    void Commit();
    void Rollback();

protected:
    TIBSQL& Sql();

private:
    void Finish();
    // Holds a new memorized report's name for this transaction; refuses it as above.
    void ClaimNewName(const QString& reportName);
    TIBDatabase* FDatabase;
    int FUserID;
    int FUserLevel = -2;
    bool FCommit;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSql;
};

// A user's saved layout of one report class.
class TNvReportSaved : public TNvReportMemorized {
public:
    using TNvReportMemorized::TNvReportMemorized;
    int GetReportType() const override { return 2; }
    QString GetClassName() const override { return FClassName; }
    // Updates the user's layout of the class, or inserts it.
    int SaveLayout(const TReportDefinition& document, const QString& className);
    // Deletes the user's layout of the class, when there is one.
    void DeleteLayout(const QString& className);

private:
    QString FClassName;
};
