/*
 * Makes a copy of the open company database for an accountant, by backing the company up,
 * restoring it under a working name, preparing that database and giving it its final name.
 * CreateCopy drives the steps in a fixed order and, when one of them fails, takes back the mark on
 * the company and drops what was restored. Database changes go through TStepTransaction, so a
 * step's statements are committed together or rolled back together. Marks written into the company
 * and the restored file keep an unfinished copy recognisable until the preparation commits.
 */
#include "dbadmin/CreateAccountantCopyDM.h"
#include "dbadmin/AccountantCopyText.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/IncompleteMark.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "crypto/Pbkdf2.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "os/OwnerOnlyFile.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <algorithm>
#include <memory>

namespace {

// The rights of the accountant user: what the accountant may do in the copy, and what not.
const char* const AccountantAllowed =
    "SALESC,SALESR,SOC,SOR,DOC,DOR,CASHRECEIVEC,CASHRECEIVER,CMC,CMR,PRINTSALESINVOICE,CHANGECINFO,POR,PURCHASEC,PURCHASER,"
    "RECEIVEITEMR,MAKEPAYMENTC,MAKEPAYMENTR,DMC,DMR,ITEMR,WAREHOUSER,ITEMTRANSFERR,GROUPINGR,JOBCOSTINGR,JVC,JVR,FINANCIALREPORTR,"
    "BUDGETR,CUSTOMERR,VENDORR,BOMR,PORDERR,FGR,PCLSR,ALLOWOVLIMIT,BANKBOOK,COAC,COAR,ALLOWOVQTY,OPC,OPR,ODC,ODR,FAR,DEPTR,PROJR,"
    "MRR,STDCOSTR,CONVSTDCOSTR,SOD,DOD,SALESD,CASHRECEIVED,CMD,PURCHASED,MAKEPAYMENTD,DMD,COAD,JVD,OPD,ODD,RMAR,INVADJUSTMENTR,"
    "QUOTATION_R,REQUISITION_R,MATINUSEDR,PROJSTDCOSTR,PROJECTCOSTR,PROJANALYSISR,PROJSURVEYR,PROJENDINGR,SALESV,SALESL,SOV,SOL,"
    "CASHRECEIVEV,CASHRECEIVEL,CMV,CML,DOV,DOL,POV,DMV,DML,RECEIVEITEMV,MAKEPAYMENTV,MAKEPAYMENTL,JVV,JVL,OPV,OPL,ODV,ODL,"
    "PURCHASEV,PURCHASEL,PROJEXPENSEPAYMENT,TAXR";
// PrepareCopy splits both lists at the commas, without trimming, and uses the pieces as column
// names of USERS and as parameter names. A name may stand in one list and once, since an insert
// cannot name a column twice.
const char* const AccountantDenied =
    "SALESE,SOE,DOE,CASHRECEIVEE,CME,CHANGESELLINGPRICE,POC,POE,PURCHASEE,RECEIVEITEMC,RECEIVEITEME,MAKEPAYMENTE,DME,ITEMC,ITEME,"
    "WAREHOUSEC,WAREHOUSEE,ITEMTRANSFERC,ITEMTRANSFERE,GROUPINGC,GROUPINGE,JOBCOSTINGC,JOBCOSTINGE,CHANGEITEMACCOUNT,CHANGEPRICE,"
    "JVE,FINANCIALREPORTC,FINANCIALREPORTE,BUDGETC,BUDGETE,CUSTOMERC,CUSTOMERE,VENDORC,VENDORE,BOMC,BOME,PORDERC,PORDERE,FGC,FGE,"
    "PCLSC,PCLSE,COAE,BRC,OPE,ODE,FAC,FAE,FAREV,FADIS,DEPTC,DEPTE,PROJC,PROJE,COMMISSION,ARREMINDER,APREMINDER,ITEMREMINDER,MRE,"
    "MRC,STDCOSTC,STDCOSTE,CONVSTDCOSTC,CONVSTDCOSTE,MRRELFRITEMS,PRODUCTSTATUS,REPRINTINVOICE,CREATESERIALNUMBER,QUOTATION_D,"
    "REQUISITION_D,POD,RECEIVEITEMD,ITEMD,WAREHOUSED,ITEMTRANSFERD,GROUPINGD,JOBCOSTINGD,BUDGETD,CUSTOMERD,VENDORD,"
    "FINANCIALREPORTD,DEPTD,PROJD,FAD,RMAC,RMAE,RMAD,INVADJUSTMENTC,INVADJUSTMENTE,INVADJUSTMENTD,QUOTATION_C,QUOTATION_E,"
    "REQUISITION_C,REQUISITION_E,QUOTATIONV,QUOTATIONL,REQUISITIONV,REQUISITIONL,POL,RECEIVEITEML,JOBCOSTINGV,JOBCOSTINGL,"
    "INVADJUSTMENTV,INVADJUSTMENTL,FAV,FAL,EXTRACTDATA,IMPORTDATA,BOMD,BOMV,BOML,PORDERD,PORDERV,PORDERL,MRD,MRV,MRL,FGD,FGV,FGL,"
    "STDCOSTD,CONVSTDCOSTD,TAXC,TAXE,TAXD";

// Year, month, day, hour, minute and second without leading zeros.
QString StampOf(const QDateTime& now)
{
    // 5 March 2024, 14:07:09 gives "2024351479". The length varies with the date and time, so
    // nothing should cut the stamp back into its parts.
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1%2%3%4%5%6").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

// Shows the wait cursor for the length of a scope. Qt keeps override cursors on a stack, so the
// destructor has to undo exactly one, also when an exception leaves the scope.
struct TCursorWait {
    TCursorWait()
    {
        // The cast gives null in a program without a GUI, where there is no cursor to set.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TCursorWait()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

// A transaction of its own with the parameters every step uses, rolled back unless committed.
struct TStepTransaction {
    // Declared before SQL, so that SQL, which points to it, is destroyed first.
    TIBTransaction Transaction;
    TIBSQL SQL;
    explicit TStepTransaction(TIBDatabase* db)
    {
        Transaction.SetDefaultDatabase(db);
        // Reads see the latest committed row versions, and with nowait a row locked by another
        // transaction raises at once instead of holding the step up.
        Transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Transaction.StartTransaction();
        SQL.SetDatabase(db);
        SQL.SetTransaction(&Transaction);
    }
    ~TStepTransaction()
    {
        // An exception leaving a destructor would end the program, and this one often runs while
        // another exception is on its way; that first one is the error to report.
        try {
            if (Transaction.InTransaction())
                Transaction.Rollback();
        } catch (...) {
        }
    }
    void Commit() { Transaction.Commit(); }
};

} // namespace

// Without a database given, the program's own connection from GetIBDatabase is the company to
// copy.
TdmCreateAccountantCopy::TdmCreateAccountantCopy(QObject* owner, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database ? database : GetIBDatabase())
{
}

TdmCreateAccountantCopy::~TdmCreateAccountantCopy() = default;

// Both the lookup of an existing user and the insert in PrepareCopy use this name, so the two
// cannot drift apart.
QString TdmCreateAccountantCopy::AccountantUserName() { return QStringLiteral("AKUNTAN"); }

// Key of the UPGRADE row in which PrepareCopy stores the dividing period; its text has to stay the
// same for copies already made to be recognised.
QString TdmCreateAccountantCopy::DividingPeriodMark() { return QStringLiteral("ACCOUNTANT COPY DIVIDING PERIOD"); }

// Twelve characters drawn from 31 letters and digits, leaving out I, L, O, 0 and 1, which are
// easily misread. The limit is 256 - 8 = 248, so each character stands for eight byte values: byte
// 40 gives index 9, "K", while byte 250 is dropped.
QString TdmCreateAccountantCopy::NewAccountantPassword()
{
    static const QString letters = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    QString password;
    // Bytes at or above the largest multiple of the alphabet are drawn again: no letter is likelier.
    const int limit = 256 - 256 % int(letters.size());
    // A draw of 24 bytes normally fills the password at once; the outer loop draws again if too
    // many bytes were dropped.
    while (password.size() < 12) {
        for (const char c : RandomBytes(24)) {
            // A plain char may be signed; without the cast, bytes from 128 up could turn negative
            // and index outside the alphabet.
            const int v = static_cast<unsigned char>(c);
            if (v < limit && password.size() < 12)
                password += letters[v % letters.size()];
        }
    }
    return password;
}

// "1001" becomes "AC_1001". Longer numbers lose their end after 27 characters, so the result never
// exceeds 30.
QString TdmCreateAccountantCopy::AccountantNumber(const QString& nextNumber) { return QStringLiteral("AC_") + nextNumber.left(27); }

// Sets the twentieth flag to "0" and keeps the others. A shorter text comes back unchanged rather
// than padded.
QString TdmCreateAccountantCopy::WithoutNumberEditing(const QString& reserved1)
{
    QString flags = reserved1;
    if (flags.size() >= 20)
        flags[19] = QLatin1Char('0');
    return flags;
}

void TdmCreateAccountantCopy::Step(const QString& name)
{
    // The hook is optional. What it raises is treated as a failure of the phase it announces,
    // except at "mark", which comes before the first try block in CreateCopy.
    if (OnStep)
        OnStep(name);
}

// Splits at the first colon: "srv/3050:/data/a.gdb" gives "srv/3050" and "/data/a.gdb". A colon at
// index 1 is a drive, so a server name of one letter is not recognised; without a server the whole
// name is the path.
void TdmCreateAccountantCopy::SplitName(QString& server, QString& path) const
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

QString TdmCreateAccountantCopy::Join(const QString& server, const QString& path) const
{
    return server.isEmpty() ? path : server + QLatin1Char(':') + path;
}

QString TdmCreateAccountantCopy::ServerName() const
{
    QString server, path;
    SplitName(server, path);
    return server;
}

// The folder keeps its closing separator, so a file name can be appended directly: "/data/a.gdb"
// gives "/data/". Both kinds of slash count, since the server may run on another system than this
// program. A path without a separator gives an empty folder.
QString TdmCreateAccountantCopy::CompanyFolder() const
{
    QString server, path;
    SplitName(server, path);
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1);
}

QString TdmCreateAccountantCopy::TargetName() const { return Join(ServerName(), CompanyFolder() + FileName); }

// Takes a bare file name and looks in the company's folder. A file on this computer counts even if
// it is no database; one on a server can't be seen from here, so the name is tried by connecting
// with the company's own login.
bool TdmCreateAccountantCopy::TargetExists(const QString& name) const
{
    QString server, path;
    SplitName(server, path);
    const QString local = BackupLocalFileOf(server, CompanyFolder() + name);
    if (!local.isEmpty() && QFileInfo::exists(local))
        return true;
    TIBDatabase probe;
    probe.SetDatabaseName(Join(server, CompanyFolder() + name));
    // The check must not stop at a login dialog; the parameters copied below carry the login.
    probe.SetLoginPrompt(false);
    probe.SetSQLDialect(3);
    probe.Params() = FDatabase->Params();
    try {
        probe.Open();
    } catch (const Exception&) {
        return false;
    }
    probe.Close();
    return true;
}

// The ID and the dividing period are committed together. As this happens before the backup, the
// restored copy carries the same AccountantCopyID as the company, and PrepareCopy leaves it there.
void TdmCreateAccountantCopy::MarkCompany(const QString& copyID)
{
    TStepTransaction step(FDatabase);
    ExecSQLValues(step.SQL, QStringLiteral("Update Company set AccountantCopyID=?"), {copyID});
    ExecSQLValues(step.SQL, QStringLiteral("Update Company set DividedMonth=?, DividedYear=?"), {DividedMonth, DividedYear});
    step.Commit();
}

// Undoes MarkCompany and also clears the backup mark, so it serves for a failure at whatever point
// after the marking.
void TdmCreateAccountantCopy::UnmarkCompany()
{
    TStepTransaction step(FDatabase);
    ExecSQLValues(step.SQL, QStringLiteral("Update Company set AccountantCopyID=Null, DividedMonth=Null, DividedYear=Null"));
    ClearCopyBackupMark(step.SQL);
    step.Commit();
}

// Has to commit before the backup starts, because the backup reads through a connection of its own
// and sees committed data only.
void TdmCreateAccountantCopy::MarkBackup(bool mark)
{
    TStepTransaction step(FDatabase);
    if (mark)
        WriteCopyBackupMark(step.SQL);
    else
        ClearCopyBackupMark(step.SQL);
    step.Commit();
}

// Turns the restored company into the accountant's copy, through a connection of its own. All
// changes share one transaction: if a statement fails, none of them stays and the file keeps its
// unfinished mark.
void TdmCreateAccountantCopy::PrepareCopy(const QString& name)
{
    TIBDatabase copy;
    copy.SetDatabaseName(name);
    copy.SetLoginPrompt(false);
    copy.SetSQLDialect(3);
    copy.Params() = FDatabase->Params();
    copy.Open();
    {
        // The inner block ends the transaction and its statements before the connection is closed.
        TStepTransaction step(&copy);
        TIBSQL& q = step.SQL;
        // The accountant: the company's own user of that name if it had one, else a new one;
        // either way with this copy's password and the accountant's rights.
        ExecSQLValues(q, QStringLiteral("select UserID from Users where UserName=?"), {AccountantUserName()});
        // 0 stands for "no such user" and leads to the insert below.
        int userID = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        const QStringList allowed = QString::fromLatin1(AccountantAllowed).split(QLatin1Char(','));
        const QStringList denied = QString::fromLatin1(AccountantDenied).split(QLatin1Char(','));
        if (userID == 0) {
            // A number taken by a user written without the generator is passed over.
            for (bool taken = true; taken;) {
                ExecSQLValues(q, QStringLiteral("Select UserID from GET_USERID"));
                userID = q.Fields(0).AsInteger();
                q.Close();
                ExecSQLValues(q, QStringLiteral("select count(*) from USERS where USERID = ?"), {userID});
                taken = q.Fields(0).AsInteger() > 0;
                q.Close();
            }
            QStringList columns{QStringLiteral("USERID"), QStringLiteral("USERNAME"), QStringLiteral("USERLEVEL"),
                                QStringLiteral("FULLNAME"), QStringLiteral("USERPASSWORD")};
            columns << allowed << denied;
            // The same names serve as columns and as parameters, giving "(USERID,USERNAME,...)
            // values (:USERID, :USERNAME, ...)", so values are set by name and the order of the
            // lists doesn't matter.
            q.SetSQLText(QStringLiteral("insert into USERS (%1) values (:%2)").arg(columns.join(u','), columns.join(QStringLiteral(", :"))));
            q.ParamByName(QStringLiteral("USERID")).SetAsInteger(userID);
            q.ParamByName(QStringLiteral("USERNAME")).SetAsString(AccountantUserName());
            q.ParamByName(QStringLiteral("USERLEVEL")).SetAsInteger(2);
            q.ParamByName(QStringLiteral("FULLNAME")).SetAsString(AccountantUserName());
            q.ParamByName(QStringLiteral("USERPASSWORD")).SetAsString(HashUserPassword(FPassword));
            for (const QString& c : allowed)
                q.ParamByName(c).SetAsInteger(1);
            for (const QString& c : denied)
                q.ParamByName(c).SetAsInteger(0);
            q.ExecQuery();
            q.Close();
        } else {
            // An existing user keeps its number and full name. All listed rights are written,
            // granted or not, so none from the company survives by accident.
            QStringList sets{QStringLiteral("USERLEVEL = 2"), QStringLiteral("USERPASSWORD = :P")};
            for (const QString& c : allowed)
                sets << c + QStringLiteral(" = 1");
            for (const QString& c : denied)
                sets << c + QStringLiteral(" = 0");
            q.SetSQLText(QStringLiteral("update USERS set %1 where USERID = :ID").arg(sets.join(QStringLiteral(", "))));
            q.ParamByName(QStringLiteral("P")).SetAsString(HashUserPassword(FPassword));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(userID);
            q.ExecQuery();
            q.Close();
        }
        // Every other user's stored password matches no password.
        ExecSQLValues(q, QStringLiteral("Update Users set UserPassword ='-1' where userID <> ?"), {userID});

        // A second statement, because q runs the updates while this one is still stepping through
        // its rows. It shares the step's transaction, so both see the same changes.
        TIBSQL numbers;
        numbers.SetDatabase(&copy);
        numbers.SetTransaction(&step.Transaction);
        ExecSQLValues(numbers, QStringLiteral("Select ModuleID, NextNumber from NextInvoiceNumber"));
        for (; !numbers.Eof(); numbers.Next())
            ExecSQLValues(q, QStringLiteral("Update NextInvoiceNumber set NextNumber=? where ModuleID=?"),
                          {AccountantNumber(numbers.Fields(1).AsString()), numbers.Fields(0).AsInteger()});
        numbers.Close();

        // What the copy holds is the company's already: only what the accountant does in it is
        // waiting to go back.
        ExecSQLValues(q, QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where HISTORYSTATE is distinct from 0"));
        // The company's records dated after the dividing period are the company's to go on
        // with: their registrations say so, so that the accountant's deletion of one (after
        // which its date is gone) is judged as the record was.
        MarkAfterDividingPeriod(q, numbers);

        // The value is read and q closed before q is used again for the update. A null or a text
        // under 20 characters leaves the column as it is.
        ExecSQLValues(q, QStringLiteral("select Reserved1 from Company"));
        const bool hasFlags = !q.Eof() && !q.Fields(0).IsNull();
        const QString flags = hasFlags ? q.Fields(0).AsString() : QString();
        q.Close();
        if (flags.size() >= 20)
            ExecSQLValues(q, QStringLiteral("Update Company set Reserved1=?"), {WithoutNumberEditing(flags)});
        // Clears the copy's period limits and its dividing period; the latter is kept in UPGRADE
        // instead, by the next statement. AccountantCopyID is deliberately not in this list.
        ExecSQLValues(q, QStringLiteral("Update Company set WPERIODFROMYYYY=Null, WPERIODFROMPP=Null, WPERIODTOYYYY=Null, "
                                        "WPERIODTOPP=Null, EPERIODFROMYYYY=Null, EPERIODFROMPP=Null, EPERIODTOYYYY=Null, "
                                        "EPERIODTOPP=Null, DividedMonth=Null, DividedYear=Null"));
        // The period is one number, year times 100 plus month: March 2024 is stored as 202403. The
        // matching clause replaces an existing row instead of adding a second.
        ExecSQLValues(q, QStringLiteral("update or insert into UPGRADE (OBJECTNAME, STATUS) values (?, ?) matching (OBJECTNAME)"),
                      {DividingPeriodMark(), DividedYear * 100 + DividedMonth});
        // Prepared: the mark the restore left goes with the preparation's commit.
        ClearIncompleteMark(q);
        step.Commit();
    }
    copy.Close();
}

// Runs from the restore's OnRestored hook, before the file takes the name the restore was asked
// for. It commits in a connection of its own, and an exception from here makes the restore fail.
void TdmCreateAccountantCopy::MarkUnprepared(const QString& name)
{
    TIBDatabase copy;
    copy.SetDatabaseName(name);
    copy.SetLoginPrompt(false);
    copy.SetSQLDialect(3);
    copy.Params() = FDatabase->Params();
    copy.Open();
    {
        TStepTransaction step(&copy);
        WriteIncompleteMark(step.SQL);
        step.Commit();
    }
    copy.Close();
}

// A default TDateTime means that no date was found. For a material release without a source date,
// the text in MATRLS is tried as well.
TDateTime TdmCreateAccountantCopy::RegisteredRecordDate(TIBSQL& q, int transType, int transactionID)
{
    ExecSQLValues(q, QStringLiteral("select SOURCEDATE from GET_SOURCENO_TRANSHISTORY(?, ?)"), {transType, transactionID});
    TDateTime date = q.Eof() || q.Fields(0).IsNull() ? TDateTime{} : q.Fields(0).AsDateTime();
    q.Close();
    if (date != TDateTime{} || transType != MaterialReleaseType)
        return date;
    ExecSQLValues(q, QStringLiteral("select first 1 RELEASEDATE from MATRLS where TRANSACTIONID = ?"), {transactionID});
    const QString text = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return ReleaseDateOf(q, text);
}

// Empty text, or text the server can't convert, gives a default TDateTime rather than an error, so
// one odd date doesn't stop the preparation.
TDateTime TdmCreateAccountantCopy::ReleaseDateOf(TIBSQL& q, const QString& text)
{
    if (text.isEmpty())
        return TDateTime{};
    // The release's data module reads its date with the server's own conversion.
    try {
        // The inner cast makes the parameter a text, so that the server converts it; a bare
        // parameter would be typed as a date. RDB$DATABASE supplies the single row to select from.
        ExecSQLValues(q, QStringLiteral("select cast(cast(? as varchar(80)) as date) from RDB$DATABASE"), {text});
        const TDateTime date = q.Eof() || q.Fields(0).IsNull() ? TDateTime{} : q.Fields(0).AsDateTime();
        q.Close();
        return date;
    } catch (const Exception&) {
        // A failed statement doesn't end a Firebird transaction, so the caller can go on with q
        // once it is closed.
        q.Close();
        return TDateTime{};
    }
}

// Must run after PrepareCopy has set HISTORYSTATE to 0, as that reset would wipe out these marks.
// Without a valid year and month it marks nothing.
void TdmCreateAccountantCopy::MarkAfterDividingPeriod(TIBSQL& q, TIBSQL& rows)
{
    if (DividedYear < 1 || DividedMonth < 1 || DividedMonth > 12)
        return;
    // Last day of the period: for February 2024 this is the 29th, so a record of that day stays
    // unmarked and one of 1 March is marked.
    const TDateTime end = EncodeDate(DividedYear, DividedMonth, DaysInAMonth(DividedYear, DividedMonth));
    ExecSQLValues(q, QStringLiteral("update TRANSHISTORY h set h.HISTORYSTATE = ? where h.STATUS = 1 and exists (select 1 from "
                                    "GET_SOURCENO_TRANSHISTORY(h.TRANSTYPE, h.TRANSACTIONID) v where v.SOURCEDATE > ?)"),
                  {AfterDividingPeriodState, QVariant::fromValue(end.ToQDate())});
    // A material release keeps its date as text.
    std::vector<int> after;
    // The rows are gathered and the cursor closed before the dates are converted one by one. A
    // null date becomes empty text, which gives no date and so no mark.
    ExecSQLValues(rows, QStringLiteral("select TRANSACTIONID, RELEASEDATE from MATRLS where TRANSACTIONID is not null"));
    std::vector<std::pair<int, QString>> releases;
    for (; !rows.Eof(); rows.Next())
        releases.emplace_back(rows.Fields(0).AsInteger(), rows.Fields(1).IsNull() ? QString() : rows.Fields(1).AsString().trimmed());
    rows.Close();
    for (const auto& [transactionID, text] : releases) {
        const TDateTime date = ReleaseDateOf(q, text);
        if (date != TDateTime{} && date > end)
            after.push_back(transactionID);
    }
    for (const int transactionID : after)
        ExecSQLValues(q, QStringLiteral("update TRANSHISTORY set HISTORYSTATE = ? where TRANSACTIONID = ? and STATUS = 1"),
                      {AfterDividingPeriodState, transactionID});
}

// Removes a restored database, given its path without the server. Dropping through a connection
// also reaches a file on a server; the local removal afterwards deals with one that doesn't open
// as a database. Database errors are swallowed so that the caller can still report the failure
// that brought it here.
void TdmCreateAccountantCopy::DropFile(const QString& name)
{
    QString server, path;
    SplitName(server, path);
    const QString target = Join(server, name);
    try {
        TIBDatabase copy;
        copy.SetDatabaseName(target);
        copy.SetLoginPrompt(false);
        copy.Params() = FDatabase->Params();
        copy.Open();
        copy.DropDatabase();
    } catch (const Exception&) {
        // Nothing was restored under the name, or it cannot be opened: removed below if local.
    }
    const QString local = BackupLocalFileOf(server, name);
    if (!local.isEmpty() && QFileInfo::exists(local))
        QFile::remove(local);
}

// Returns true when the copy stands under FileName; the company then stays marked and FPassword
// holds the accountant's password in clear. A taken name raises before anything is changed.
// Failures from the backup on are reported through OnShowMessageDBResult and return false.
bool TdmCreateAccountantCopy::CreateCopy()
{
    if (TargetExists(FileName)) {
        if (OnSetFocusFileName)
            OnSetFocusFileName(this);
        throw Exception(AccountantCopyText::STR_NAME_EXISTS.Text());
    }
    QString server, path;
    SplitName(server, path);
    const QString folder = CompanyFolder();
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = StampOf(now);
    // Two copies in one second do not share a backup, nor a working file.
    QString backupFile = folder + stamp + QStringLiteral(".GBK");
    QString working = folder + QStringLiteral("AC_WORK_") + stamp + QStringLiteral(".GDB");
    const QString localBackup = BackupLocalFileOf(server, backupFile);
    // Both names get the same suffix: if either is taken, the next try is "<stamp>_1.GBK" with
    // "AC_WORK_<stamp>_1.GDB". The folder is cut off for TargetExists, which puts it in front
    // again. A backup file that isn't on this computer isn't tested.
    for (int n = 1; (!localBackup.isEmpty() && QFileInfo::exists(BackupLocalFileOf(server, backupFile))) ||
                    TargetExists(working.mid(folder.size()));
         ++n) {
        backupFile = folder + stamp + QStringLiteral("_%1.GBK").arg(n);
        working = folder + QStringLiteral("AC_WORK_%1_%2.GDB").arg(stamp).arg(n);
    }
    FPassword = NewAccountantPassword();
    const QString target = folder + FileName;
    // A file the server holds elsewhere cannot be renamed from here: it is restored under its
    // own name, and dropped again on failure all the same.
    const bool renamed = !BackupLocalFileOf(server, target).isEmpty();
    // From here on working is the name to restore to, prepare and drop, whether or not a rename
    // follows.
    if (!renamed)
        working = target;

    const auto removeBackup = [&] {
        const QString local = BackupLocalFileOf(server, backupFile);
        if (!local.isEmpty())
            QFile::remove(local);
    };
    // The common end of a failed copy: unmarks the company, deletes the local backup, forgets the
    // password and shows the message. The restored database is not dropped here, so callers that
    // may have one call DropFile first.
    const auto fail = [&](const QString& text) {
        try {
            UnmarkCompany();
        } catch (const Exception&) {
            // The company cannot be written now: the main window's cancel clears the mark.
        }
        removeBackup();
        FPassword.clear();
        if (OnShowMessageDBResult)
            OnShowMessageDBResult(this, text);
        return false;
    };

    Step(QStringLiteral("mark"));
    // Stands outside the try blocks: if it raises, its transaction is rolled back and the
    // exception goes straight to the caller.
    MarkCompany(stamp);
    try {
        Step(QStringLiteral("backup"));
        // The backup holds every user's stored password: only its owner may read it.
        const QString local = BackupLocalFileOf(server, backupFile);
        // The empty file is created with its restricted access before the backup fills it, so the
        // passwords are not readable to others while it is being written.
        if (!local.isEmpty() && !WriteNewOwnerOnlyFile(local, QByteArray()))
            throw Exception(BackupText::FailedToBackup().replace(QLatin1String("%s"), local));
        // What is restored from the backup is marked unfinished from its first moment: on a
        // server the restore goes on under the copy's name when this program is gone.
        MarkBackup(true);
        QString error;
        // The result is kept and judged further down, so that the mark is taken out of the company
        // after a failed backup too.
        bool backedUp = false;
        {
            TCursorWait wait;
            TdbBackup backup;
            backedUp = backup.BackupDatabase(server, path, backupFile, GetDBInfo().ServerUser, GetDBInfo().ServerPassword, nullptr, error);
        }
        // The mark belongs in the backup only.
        try {
            MarkBackup(false);
        } catch (const Exception&) {
            // A company holding it under its own creation date opens all the same; the next
            // opening alone takes it away.
        }
        // Set once more after the backup, whatever permissions the writing left on the file.
        if (!local.isEmpty())
            QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!backedUp)
            throw Exception(error.isEmpty() ? BackupText::FailedToBackup().replace(QLatin1String("%s"), backupFile) : error);
    } catch (const Exception& e) {
        return fail(Format(AccountantCopyText::STR_BACKUP_FAILED.Text(), {e.Message()}));
    }
    try {
        Step(QStringLiteral("restore"));
        // Destroyed on leaving the try block, so the normal cursor is back before fail shows its
        // message.
        TCursorWait wait;
        TdbRestore restore;
        // The company's users and passwords as they are, its numbers not yet the copy's: marked
        // unfinished before the file carries a company's name, until the preparation is through.
        restore.OnRestored = [this](const QString& restored) { MarkUnprepared(restored); };
        // The backup's mark keeps the file refused until the preparation takes it away.
        restore.KeepsCopyBackupMark = true;
        // With raiseOnError true a failure arrives as an exception, which is why the result isn't
        // looked at.
        restore.RestoreDatabase(server, working, backupFile, GetDBInfo().ServerUser, GetDBInfo().ServerPassword, GetDBInfo().PageSize,
                                true, nullptr);
    } catch (const Exception& e) {
        DropFile(working);
        return fail(Format(AccountantCopyText::STR_RESTORE_FAILED.Text(), {e.Message()}));
    }
    // Restored: the backup with every user's password in it goes at once.
    removeBackup();
    try {
        Step(QStringLiteral("prepare"));
        // The preparation closes its connection before the rename, so a local copy gets its final
        // name only when it is complete.
        PrepareCopy(Join(server, working));
        Step(QStringLiteral("rename"));
        // QFile::rename doesn't overwrite: if a file has taken the target name meanwhile, it
        // returns false, that file stays and the working file is dropped.
        if (renamed && !QFile::rename(BackupLocalFileOf(server, working), BackupLocalFileOf(server, target)))
            throw Exception(Format(AccountantCopyText::STR_RENAME_FAILED.Text(), {working, target}));
    } catch (const Exception& e) {
        DropFile(working);
        return fail(Format(AccountantCopyText::STR_PREPARE_FAILED.Text(), {e.Message()}));
    }
    return true;
}
