/*
 * Opens a company file and decides on the way whether its structure must be compared and its data
 * upgraded first. OpenDatabase runs the validation, the test for a company file, the sign-in and
 * then CompareAndUpgrade, which asks CheckNeedCompare what is to be done. The state of a file
 * lives in its Company row: Reserved2 holds the version, Reserved1 a string of flags that tells
 * other computers a compare is under way. InUse has to be settled before the compare decision,
 * because it stops one from starting. The heavy work is done by four function objects installed
 * from outside, and CloseForced ends an opening that is refused after the validation.
 */
#include "dbadmin/AccessCompare.h"

#include "dbadmin/DbAdminText.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/ValidateStrukturUnit.h"

#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QUuid>
#include <QtWidgets/QProgressBar>

namespace AccessCompareDetail {

// Holds the installed function for the life of the process and returns it by reference, so that
// SetStructureComparer can swap it. It is empty until something is installed, so callers test it
// before the call; the three accessors below work the same way.
TStructureComparer& ACComparer()
{
    static TStructureComparer c;
    return c;
}

TSafetyBackup& ACSafetyBackup()
{
    static TSafetyBackup b;
    return b;
}

TStructureValidator& ACValidator()
{
    static TStructureValidator v;
    return v;
}

TVersionRestore& ACVersionRestore()
{
    static TVersionRestore r;
    return r;
}

// Lets the window repaint between long steps. Pending user input is handled here as well, so other
// handlers can run in the middle of the calling step.
void ACPump()
{
    QCoreApplication::processEvents();
}

// Message boxes of the checks; without an interface nothing is shown and questions say Yes.
TModalResult ACAsk(const TGUIMain* gui, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    if (!gui)
        return mrYes;
    return MessageDlg(text, type, buttons);
}

void ACTell(const TGUIMain* gui, const QString& text, TMsgDlgType type)
{
    if (gui)
        MessageDlg(text, type, mbOK);
}

// The path of a database name cut before ".GDB" or ".FDB" (any case), else before its
// extension.
QString ACPathStem(const QString& path)
{
    // The search ignores case, so "C:\db\Demo.fdb" gives "C:\db\Demo".
    for (const char* ext : {".GDB", ".FDB"}) {
        const int at = int(path.indexOf(QLatin1String(ext), 0, Qt::CaseInsensitive));
        if (at >= 0)
            return path.left(at);
    }
    const int sep = int(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    // A dot counts as an extension only behind the last separator. In "/srv/v1.2/demo" the dot is
    // at 7 and the separator at 9, so the path comes back whole.
    return dot > sep ? path.left(dot) : path;
}

// Server and path of a connection's database name split at the first ":" that is no drive.
void ACSplitAtColon(const QString& name, QString& server, QString& path)
{
    const int colon = int(name.indexOf(QLatin1Char(':')));
    // "C:\db\a.gdb" has its colon at 1 with a backslash behind it: no server, the whole name is
    // the path. "srv/3051:C:\db\a.gdb" has its first colon at 8 and splits into "srv/3051" and
    // "C:\db\a.gdb"; the drive's own colon is not reached.
    if (colon < 0 || (colon == 1 && name.size() > 2 && (name.at(2) == QLatin1Char('\\') || name.at(2) == QLatin1Char('/')))) {
        server.clear();
        path = name;
        return;
    }
    server = name.left(colon);
    path = name.mid(colon + 1);
}

} // namespace AccessCompareDetail

using namespace AccessCompareDetail;

// ------------------------------------------------------------------ versions and seams

qint64 VersionNumberOf(const QString& dottedVersion)
{
    // Insists on four unsigned numbers separated by dots. Anything else, such as an empty text or
    // "5.1", gives 0, which sorts below the real versions and so makes the file look old to the
    // comparisons that follow.
    const QStringList parts = dottedVersion.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    for (const QString& p : parts) {
        bool ok = false;
        p.toUInt(&ok);
        if (!ok)
            return 0;
    }
    bool ok = false;
    const qint64 n = VersionToNumberText(dottedVersion.trimmed()).toLongLong(&ok);
    return ok ? n : 0;
}

QString ProgramVersionText()
{
    // When the version cannot be read from the program file, the one fixed at build time stands
    // in, so callers get a version in either case.
    try {
        return GetFileVersionText();
    } catch (const Exception&) {
        return QStringLiteral(KESTROVA_PROGRAM_VERSION);
    }
}

qint64 GetProgramVersionNumber()
{
    return VersionNumberOf(ProgramVersionText());
}

// After the swap the parameter holds the former function, which goes back to the caller; whoever
// installs one for a while can put the old one back. The three setters below do the same.
TStructureComparer SetStructureComparer(TStructureComparer comparer)
{
    std::swap(ACComparer(), comparer);
    return comparer;
}

TSafetyBackup SetSafetyBackup(TSafetyBackup backup)
{
    std::swap(ACSafetyBackup(), backup);
    return backup;
}

TStructureValidator SetStructureValidator(TStructureValidator validator)
{
    std::swap(ACValidator(), validator);
    return validator;
}

TVersionRestore SetVersionRestore(TVersionRestore restore)
{
    std::swap(ACVersionRestore(), restore);
    return restore;
}

// Date and time are added without leading zeros: "C:\db\demo.fdb" with version 50101663 on 5
// January 2024 at 09:07:03 gives "C:\db\demo Version_50101663 202415973.gbk". The name is meant to
// be read by people and does not sort by time.
QString SafetyBackupFileName(const QString& path, bool withVersionTag, qint64 version, const QDateTime& now)
{
    QString name = ACPathStem(path);
    if (withVersionTag)
        name += QStringLiteral(" Version_%1 ").arg(version);
    const QDate d = now.date();
    const QTime t = now.time();
    return name + QStringLiteral("%1%2%3%4%5%6.gbk").arg(d.year()).arg(d.month()).arg(d.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

// ------------------------------------------------------------------ interface

void TGUICompare::ResetProgress()
{
    if (ProgressBar) {
        ProgressBar->setMaximum(100);
        ProgressBar->setValue(0);
    }
}

void TGUICompare::StepProgress()
{
    // A hidden bar is left alone, and the value stops at the maximum, so more steps than planned
    // do no harm.
    if (ProgressBar && ProgressBar->isVisible())
        ProgressBar->setValue(std::min(ProgressBar->maximum(), ProgressBar->value() + 1));
}

void TGUICompare::SetStatusText(const QString& text)
{
    // The first argument of the handler tells the texts apart: 1 for the progress of the work, 2
    // for the signed-in user.
    if (OnStatusText)
        OnStatusText(1, text);
}

void TGUICompare::SetUserText(const QString& text)
{
    if (OnStatusText)
        OnStatusText(2, text);
}

// ------------------------------------------------------------------ database side

TIBSQL& TComparedmMain::Sql()
{
    // Hands out the data module's one shared statement after making sure that the update
    // transaction runs. Since Value and Exec both use it, a loop over its rows must not call them
    // before it has finished reading.
    StartUpdate();
    return Main()->sqlMisc();
}

QVariant TComparedmMain::Value(const QString& sql, const QVariantList& values)
{
    return SelectValue(Sql(), sql, values);
}

// Does not commit; the change stays in the update transaction until the caller commits or rolls
// back.
void TComparedmMain::Exec(const QString& sql, const QVariantList& values)
{
    TIBSQL& q = Sql();
    ExecSQLValues(q, sql, values);
    q.Close();
}

// The place of the compare flag, counted from 0, depends on how wide RESERVED1 is in this file. A
// width of 20 gives 19, its last place; a width of 50 gives 28. When the column is not found, 19
// is taken.
int TComparedmMain::GetFlagPosition()
{
    const QVariant length = Value(QStringLiteral(
        "select coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) from RDB$RELATION_FIELDS R "
        "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
        "where R.RDB$RELATION_NAME = 'COMPANY' and R.RDB$FIELD_NAME = 'RESERVED1'"));
    return length.isValid() && !length.isNull() && length.toInt() > 20 ? 28 : 19;
}

QString TComparedmMain::GetApplicationVersionText()
{
    const QVariant v = Value(QStringLiteral("Select Reserved2 from Company"));
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}

qint64 TComparedmMain::GetDatabaseVersion()
{
    return VersionNumberOf(GetApplicationVersionText());
}

void TComparedmMain::SetApplicationVersionText(const QString& text)
{
    // The retaining commit makes the text visible to other connections and keeps the update
    // transaction usable, which the conversion to version 5 relies on when it changes the text for
    // the time of the copy.
    Exec(QStringLiteral("update Company set Reserved2=?"), {text});
    CommitRetainingUpdate();
}

bool TComparedmMain::IsVersion4OrLater()
{
    return GetDatabaseVersion() > FirstVersion4Number;
}

bool TComparedmMain::IsCurrentVersion()
{
    return GetDatabaseVersion() == GetProgramVersionNumber();
}

bool TComparedmMain::IsVersion2Database()
{
    return GetApplicationVersionText().startsWith(QLatin1Char('2'));
}

bool TComparedmMain::IsSameProgramRelease()
{
    try {
        const QStringList db = GetApplicationVersionText().split(QLatin1Char('.'));
        const QStringList program = ProgramVersionText().split(QLatin1Char('.'));
        if (db.size() < 3 || program.size() < 3)
            return true;
        for (int i = 0; i < 3; ++i) {
            bool ok1 = false, ok2 = false;
            const int a = db.at(i).toInt(&ok1);
            const int b = program.at(i).toInt(&ok2);
            if (!ok1 || !ok2)
                return true;
            if (a != b)
                return false;
        }
        return true;
    } catch (const Exception&) {
        return true;
    }
}

bool TComparedmMain::IsServerVersionSupported()
{
    if (!Main()->dbMain()->Connected())
        return false;
    const QVariant v = Value(QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE"));
    // Takes the part before the first dot: "3.0.7" gives 3 and passes, "2.5.9" gives 2 and does
    // not. A null answer turns into 0 and counts as not supported.
    const int major = v.toString().section(QLatin1Char('.'), 0, 0).toInt();
    return major >= 3;
}

QString TComparedmMain::GetCompareFlags()
{
    const QVariant v = Value(QStringLiteral("select Reserved1 from Company"));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void TComparedmMain::SetCompareFlags(const QString& flags)
{
    Exec(QStringLiteral("Update Company set Reserved1=?"), {flags});
    // Other computers see the flag only after a real commit; the transaction is then started again
    // because the callers go on reading.
    CommitUpdate();
    StartUpdate();
}

bool TComparedmMain::IsAfterComparePending()
{
    const QVariant v = Value(QStringLiteral("select AfterCompare from Company"));
    return v.isValid() && !v.isNull() && v.toInt() == 1;
}

// With this mark set, a compare flag that is already there is respected even when a single
// computer is signed in.
bool TComparedmMain::IsCompareLocked()
{
    const QVariant v = Value(QStringLiteral("select Reserved10 from Company"));
    return v.isValid() && !v.isNull() && v.toString().trimmed() == QLatin1String("1");
}

bool TComparedmMain::IsSingleComputer()
{
    // Counts different computer names, not sign-ins: three rows from one computer give 1 and are
    // still single. An empty Login table gives 0 and counts as single too.
    return SelectInteger(Sql(), QStringLiteral("Select Count(Distinct COMPUTER_NAME) from Login")) < 2;
}

// Schedules a step even if the file already has a row for it, by setting that row's status again.
void TComparedmMain::MarkStep(const QString& name, int status)
{
    if (SelectExists(Sql(), QStringLiteral("select OBJECTNAME from Upgrade where OBJECTNAME = ?"), {name}))
        Exec(QStringLiteral("update Upgrade set Status = ? where OBJECTNAME = ?"), {status, name});
    else
        Exec(QStringLiteral("insert into Upgrade (OBJECTNAME, STATUS) values (?, 1)"), {name});
}

// Unlike MarkStep, leaves an existing row as it is, so a step that has already been dealt with is
// not scheduled a second time.
void TComparedmMain::EnsureStep(const QString& name)
{
    if (!SelectExists(Sql(), QStringLiteral("select OBJECTNAME from Upgrade where OBJECTNAME = ?"), {name}))
        Exec(QStringLiteral("insert into Upgrade (OBJECTNAME, STATUS) values (?, 1)"), {name});
}

// Turns the file's version into rows of the Upgrade table. The tests are independent of each
// other, so an old file collects many steps. For example, 50111700 skips the first block, lies
// between 50101663 and 50111708, and is below 50121747 and 50131801: it gets the two ItemCostBase
// steps, TransactionId and ReceiptQtyUsed. Nothing is committed here; that is left to the caller.
void TComparedmMain::ScheduleUpgradeSteps(qint64 v)
{
    const auto mark = [this](const char* name, int status = 1) { MarkStep(QString::fromLatin1(name), status); };
    if (v <= 50000000) {
        // Has to come before the other tests: it empties the whole step table, and would wipe out
        // steps marked earlier in the same run.
        if (v >= 40000000 && v <= 40000338) {
            Exec(QStringLiteral("Delete from Upgrade"));
            Exec(QStringLiteral("update Item set Lft = null where ItemNo = '-170381'"));
            Exec(QStringLiteral("update GLAccnt set Lft = null where GLAccount = '-170381'"));
        }
        if (v == 40000415)
            EnsureStep(QStringLiteral("TUpgrade_Data_DO"));
        if (v >= 40000415 && v <= 40000433)
            EnsureStep(QStringLiteral("TUpgrade_Data_Template"));
        if (v < 40010514)
            mark("TUpgrade_Data_Project");
        if (v <= 40010517) {
            Exec(QStringLiteral("delete from Upgrade where upper(OBJECTNAME) = 'TUPGRADE_SALESINVOICE'"));
            mark("TUpgrade_Data_PI");
        }
        if (v <= 40040581)
            mark("TUpgrade_Data_SI");
        if (v <= 40040629)
            mark("TUpgrade_Data_Company");
        if (v <= 40060777)
            mark("TUpgrade_Data_Setting");
        if (v < 42111334)
            mark("TUpgrade_Data_Tax1111");
        if (v == 41070929)
            mark("TUpgrade_Data_TaxNo");
        if (v < 42111334)
            mark("TUpgrade_EEUsers");
        if (v < 41091152) {
            mark("TUpgrade_BOM");
            mark("TUpgrade_FA");
        }
        if (v < 41090999)
            mark("TUpgrade_TemplateEE");
        if (v > 41091111 && v < 41091118)
            mark("TUpgrade_InventoryPartEE");
        if (v < 40000000)
            EnsureStep(QStringLiteral("TUpgrade_HistoryEEv3"));
        if (v >= 40000000 && v < 42101159)
            mark("TUpgrade_WIPAccount");
        if (v < 42101174)
            mark("TUpgrade_ItemBaseCostSI");
        if (v < 42131388)
            mark("TUpgrade_Grant_User");
        if (v > 40000000 && v < 42111309)
            mark("TUpgrade_MRPRDetail");
        if (v < 42121346)
            mark("TUpgrade_TrimLeft");
        if (v < 40000000 || v == 42121357)
            mark("TUpgrade_PEProdV3");
        if (v < 42121358)
            mark("TUpgrade_TemplateRMAAction");
        if (v < 42141419)
            mark("TUpgrade_SeparatorTax");
        if (v < 42151471)
            mark("TUpgrade_FADisposed");
        // Versions up to 50000000 are served by the block above alone; the tests below are meant
        // for files already past that number.
        return;
    }
    if (v < 50101663)
        for (const char* n : {"TUpgrade_ReconcileFaDisposed", "TUpgrade_MaxDateWODet", "TUpgrade_InvoiceDP",
                              "TUpgrade_PPh23FiscalRate", "TUpgrade_ProjectRootInTx", "TUpgrade_DeleteTransactionId_ReqRI"})
            mark(n);
    if (v < 50101683)
        mark("TUpgrade_UpdatePrivilageUsers");
    if (v < 50111694) {
        mark("TUpgrade_TemplateVATForeign", 1);
        mark("TUpgrade_TaxAmountTransaction", 2);
    }
    if (v > 50101663 && v < 50111708) {
        mark("TUpgrade_ItemCostBaseSI");
        mark("TUpgrade_ItemCostBaseSR");
    }
    if (v < 50121747)
        mark("TUpgrade_TransactionId");
    // Files written before the file counted the billed quantity of a receipt's lines itself.
    if (v < 50131801)
        mark("TUpgrade_ReceiptQtyUsed");
}

void TAccessComparedmMain::ClearMissingPreferredVendors()
{
    // Clears references to vendors that no longer exist, or whose person is not of type 1. Items
    // with null or 0 as vendor do not match the condition and stay untouched.
    Exec(QStringLiteral("update Item I set PreferedVendor = null where I.PreferedVendor > 0 and not exists "
                        "(select 1 from Persondata P where P.ID = I.PreferedVendor and P.PersonType = 1)"));
    CommitRetainingUpdate();
}

void TAccessComparedmMain::EnsureNativeBranch()
{
    if (SelectExists(Sql(), QStringLiteral("select 1 from BRANCHCODES where IsNative = 1")))
        return;
    const QUuid guid = QUuid::createUuid();
    if (guid.isNull())
        return;
    // Widened to 64 bits before the sign is dropped, because the smallest 32-bit number has no
    // positive counterpart there: -2147483648 becomes 2147483648. The code therefore consists of
    // digits only.
    const qint64 code = std::llabs(qint64(qint32(guid.data1)));
    Exec(QStringLiteral("insert into BRANCHCODES (BranchCode, BranchName, IsNative) values (?, 'Native', 1)"),
         {QString::number(code)});
    CommitRetainingUpdate();
}

void TAccessComparedmMain::ClearAfterCompare()
{
    // Removes the mark that IsAfterComparePending reads. While it is set, a file of the program's
    // own version still goes through CompareAndUpgrade once more.
    Exec(QStringLiteral("update Company set AfterCompare=0"));
    CommitUpdate();
}

void TAccessComparedmMain::WriteApplicationVersion()
{
    // From here on the file counts as being of this program's version, so the next
    // CheckNeedCompare answers 2 instead of 1. Write it only after the work for that version is
    // done.
    Exec(QStringLiteral("update Company set Reserved2=?"), {ProgramVersionText()});
    CommitUpdate();
}

void TAccessComparedmMain::SetDefaultCurrencyOnAccounts()
{
    // Leaves the commit to CompareAndUpgrade, which wraps this statement in a transaction of its
    // own.
    Exec(QStringLiteral("update GLACCNT set CurrencyID = (select first 1 EXIST from IS_DEF_CURRENCY_EXIST) "
                        "where AccountType in (10, 14, 15, 6)"));
}

void TAccessComparedmMain::UpdateLoginAddress()
{
    if (!Main()->dbMain()->Connected())
        return;
    // Looks in the system tables first, since the update would fail on a file whose LOGIN table
    // does not have the column.
    if (!SelectExists(Sql(), QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'LOGIN' "
                                            "and RDB$FIELD_NAME = 'IPADDRESS'")))
        return;
    Exec(QStringLiteral("Update LOGIN set IPADDRESS=? where COMPUTER_NAME=? and User_ID=?"),
         {QStringLiteral("127.0.0.1"), GetLocalComputerName(), GetCurrentUserID()});
    CommitUpdate();
}

void TAccessComparedmMain::GrantAdminRights()
{
    // After a successful structure compare the company may be closed, in which case there is
    // nothing to grant.
    if (!Main()->dbMain()->Connected())
        return;
    Exec(QStringLiteral(
        "Update Users set AllowOvLimit=1, BankBook=1, PCLSE=1, PCLSC=1, PCLSR=1, ARREMINDER=1, APREMINDER=1, "
        "ITEMREMINDER=1, MRE =1, MRR =1, MRC =1, QEXPC =1, QEXPE =1, QEXPR =1, QEXPA =1, QSLSC =1, QSLSE =1, "
        "QSLSR =1, QSLSA =1, QPCHC =1, QPCHE =1, QPCHR =1, QPCHA =1, QPAYC =1, QPAYE= 1, QPAYR =1, QPAYA =1, "
        "STDCOSTC =1, STDCOSTE =1, STDCOSTR =1 where UserLevel=0"));
    CommitUpdate();
    TIBQuery& users = Main()->qryUsers();
    // Noted before the main transaction ends, so that only a query that was open is opened again.
    // The new main transaction lets it show the rights just committed.
    const bool wasOpen = users.Active();
    if (Main()->transMain()->InTransaction())
        Main()->transMain()->Commit();
    StartMain();
    if (wasOpen) {
        users.Close();
        users.Open();
    }
    if (Main()->qryCompany().Active()) {
        Main()->qryCompany().Close();
        Main()->qryCompany().Open();
    }
}

// A company counts as new when its name is null or blank, or when it has no account yet.
bool TMainStartDB::IsNewCompany()
{
    const QVariant name = Value(QStringLiteral("select CompanyName from Company"));
    if (!name.isValid() || name.isNull() || name.toString().trimmed().isEmpty())
        return true;
    return !SelectExists(Sql(), QStringLiteral("select first 1 GLAccount from GLACCNT"));
}

// Probes for a lock with an update that changes no value: it fails when another transaction holds
// the company row.
bool TMainStartDB::IsDatabaseLocked()
{
    TIBTransaction* tr = Main()->transUpdate();
    // Has to be read before StartUpdate. If the transaction was started just for the probe, or the
    // probe failed, it is rolled back; a transaction that was already running and passed the probe
    // goes on, with the caller's work kept.
    const bool started = !tr->InTransaction();
    StartUpdate();
    bool locked = false;
    try {
        Exec(QStringLiteral("update company set CompanyNo = companyNo"));
    } catch (const Exception&) {
        locked = true;
    }
    if (started || locked)
        RollbackUpdate();
    return locked;
}

bool TMainStartDB::CheckCurrencyDefaultAccounts()
{
    // The IDs are collected first because Value, called in the loop below, runs on the same shared
    // statement and would replace the open result.
    QList<int> currencies;
    {
        TIBSQL& q = Sql();
        q.Close();
        q.SetSQLText(QStringLiteral("select CurrencyID from currency"));
        for (q.ExecQuery(); !q.Eof(); q.Next())
            currencies << q.Fields(0).AsInteger();
        q.Close();
    }
    static const char* const Names[] = {"Account Payable", "Account Receivable", "Purchase Term Discount",
                                        "Sales Term Discount", "Realize Gain or Loss", "Unrealize Gain or Loss"};
    for (int currency : currencies)
        for (const char* n : Names) {
            // Account names are built from currency ID and purpose, such as "1 Account Payable".
            // Two currencies make 12 lookups; the first missing or blank account ends the check.
            // Without currencies the result is true.
            const QString name = QString::number(currency) + QLatin1Char(' ') + QString::fromLatin1(n);
            const QVariant account = Value(QStringLiteral("select GLAccount from DefAccnt where AccountName = ?"), {name});
            if (!account.isValid() || account.isNull() || account.toString().trimmed().isEmpty())
                return false;
        }
    return true;
}

void TMainStartDB::RecordSignIn(int handle)
{
    // The old row of the same computer and handle goes first, so signing in again leaves one row
    // rather than two. The commit at the end lets other computers see the sign-in.
    Exec(QStringLiteral("delete from Login where COMPUTER_NAME = ? and HANDLEDB = ?"), {GetLocalComputerName(), handle});
    Exec(QStringLiteral("insert into Login (COMPUTER_NAME, LOGIN_TIME, USER_ID, IPADDRESS, HANDLEDB) "
                        "values (?, current_timestamp, ?, '127.0.0.1', ?)"),
         {GetLocalComputerName(), GetCurrentUserID(), handle});
    CommitUpdate();
}

bool TMainStartDB::HasOtherAttachments()
{
    // Counts attachments from whatever source, a second window of this program included; this
    // connection and the server's own attachments are left out.
    return SelectExists(Sql(), QStringLiteral("select first 1 1 from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> "
                                              "CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"));
}

// ------------------------------------------------------------------ the decision

TNvCompareDB::TNvCompareDB(TGUIAccessDB* gui, TdmMain* main) : TNvAccesDB(gui, main)
{
    // StartData casts without a check and relies on this replacement. Without a main module
    // nothing is replaced here, so methods that can run that way test StartData for null.
    if (main)
        ReplaceDataAccess(std::make_unique<TMainStartDB>(main));
}

void TNvCompareDB::CloseForced()
{
    if (TMainStartDB* data = StartData()) {
        TIBDatabase* db = data->Main()->dbMain();
        // The tag is -1 while OpenDatabaseSteps compares. The owner's window handle, or 0 without
        // an interface, is put back first, so the close does not run with that marker.
        if (Tag(db) == -1)
            SetTag(db, GUI() ? int(GUI()->Owner()) : 0);
    }
    CloseDatabase(true);
}

TGUICompare* TNvCompareDB::CompareGUI() const
{
    // Null without an interface and also for an interface of another kind, so callers test the
    // result before using it.
    return dynamic_cast<TGUICompare*>(GUI());
}

TMainStartDB* TNvCompareDB::StartData() const
{
    return static_cast<TMainStartDB*>(DataAccess());
}

void TNvCompareDB::SetCompareFlag(int p)
{
    QString flags = StartData()->GetCompareFlags();
    while (flags.size() < p) {
        // Fills a short string up to p, with '1' at 15, 18 and 19 and '0' elsewhere, then puts the
        // flag at p and drops what stood behind it. With "101" and p = 19 the result is
        // "10100000000000010011", 20 characters long.
        const int n = int(flags.size());
        flags += (n == 15 || n == 18 || n == 19) ? QLatin1Char('1') : QLatin1Char('0');
    }
    flags.truncate(p);
    flags += QLatin1Char('1');
    StartData()->SetCompareFlags(flags);
}

// Removes the flag by shortening the string, since CheckNeedCompare takes a string that ends
// before the position as not set. It does nothing without a connection and writes nothing when the
// string is already short enough.
void TNvCompareDB::CutFlagsAt(int p)
{
    if (!StartData() || !StartData()->Main()->dbMain()->Connected())
        return;
    const QString flags = StartData()->GetCompareFlags();
    if (flags.size() > p)
        StartData()->SetCompareFlags(flags.left(p));
}

void TNvCompareDB::ClearCompareFlag()
{
    CutFlagsAt(28);
}

// Answers 0 for no compare, 1 for a structure compare and 2 for a file that already has the
// program's version. With queryOnly it asks nothing and sets no flag; otherwise it sets the flag
// on version-5 files, has ConfirmCompare question the user, and lets FinishCheck decide whether
// the company stays open.
int TNvCompareDB::CheckNeedCompare(bool queryOnly)
{
    TMainStartDB* data = StartData();
    if (!data)
        return 0;
    data->StartUpdate();
    const int p = data->GetFlagPosition();
    const QString flags = data->GetCompareFlags();
    // With p = 19, a string of 19 characters or fewer counts as clear; from 20 on, the character
    // at 19 decides.
    const bool flagClear = flags.size() < p + 1 || flags.at(p) == QLatin1Char('0');
    bool need = flagClear;
    // A flag that is still set while just one computer is signed in was left by a compare that did
    // not finish, so a new one may start, unless the file is locked for it.
    if (!flagClear && !data->IsCompareLocked())
        need = data->IsSingleComputer();
    int result = need ? 1 : 0;
    if (need && data->IsCurrentVersion())
        result = 2;
    if (need && !queryOnly) {
        // Kept from before the questions, because FinishCheck needs to know what kind of file it
        // was when the check began.
        const bool wasVersion2 = data->IsVersion2Database();
        if (data->GetDatabaseVersion() > FirstVersion5Number)
            SetCompareFlag(p);
        QString newName;
        bool failed = false;
        // Runs on the normal path and on the error path. The new name is reported last, when
        // FinishCheck has already closed the old file if it had to.
        const auto finish = [&] {
            FinishCheck(failed, newName, wasVersion2, need);
            TGUICompare* gui = CompareGUI();
            if (gui && !newName.isEmpty() && gui->OnDatabaseRenamed)
                gui->OnDatabaseRenamed(newName);
        };
        try {
            // Two levels keep the order right: the inner one takes the flag back while the
            // connection still stands, and only then does finish run, which may close the company.
            // The other way round, CutFlagsAt would find no connection and the flag would stay in
            // the file.
            try {
                ConfirmCompare(result, need, newName, failed);
            } catch (...) {
                // A compare refused before it began leaves no flag behind either.
                if (!need || failed)
                    CutFlagsAt(p);
                throw;
            }
            if (!need)
                CutFlagsAt(p);
        } catch (...) {
            finish();
            throw;
        }
        finish();
    }
    if (!need && data->Main()->dbMain()->Connected()) {
        // A flag another computer set while it compares, with that computer still attached:
        // this one keeps out until the compare is over.
        if (InUse && !flagClear) {
            ACTell(GUI(), DbAdminText::STR_BEING_COMPARED.Text(), TMsgDlgType::mtInformation);
            CloseForced();
        } else {
            CutFlagsAt(p);
        }
    }
    return need ? result : 0;
}

// Settles whether the compare goes ahead and hands that back in need. Setting need to false turns
// it down quietly and leaves the verdict to FinishCheck; setting failed and raising makes
// FinishCheck close the company.
void TNvCompareDB::ConfirmCompare(int result, bool& need, QString& newName, bool& failed)
{
    TMainStartDB* data = StartData();
    TGUICompare* gui = CompareGUI();
    const qint64 v = data->GetDatabaseVersion();
    const qint64 program = GetProgramVersionNumber();
    if (!data->IsServerVersionSupported()) {
        ACTell(gui, DbAdminText::STR_SERVER_VERSION.Text(), TMsgDlgType::mtInformation);
        need = false;
        return;
    }
    if (!data->IsVersion4OrLater()) {
        ACTell(gui, DbAdminText::STR_CANNOT_OPEN_V3.Text(), TMsgDlgType::mtInformation);
        need = false;
        return;
    }
    if (result == 2) {
        // Result 2 means that both versions were found equal, so in practice the pending mark
        // decides here, and the user is not asked.
        need = v < program || data->IsAfterComparePending();
        return;
    }
    // A file newer than the program is not compared. It skips the release test below as well;
    // FinishCheck reports the higher version and closes it.
    if (program < v) {
        need = false;
    } else {
        if (gui) {
            if (v > FirstVersion5Number) {
                need = ACAsk(gui, DbAdminText::STR_CONFIRM_COMPARE.Text(), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
            } else if (v < FirstVersion5Number) {
                // From "srv/3051:C:\db\demo.gdb" the notice names the server "srv" and the new
                // file "C:\db\demo_V5.GDB". The two %s are filled in turn: once the server has
                // replaced the first, the next search finds the one for the path.
                const QString name = data->Main()->dbMain()->DatabaseName();
                const QString server = name.section(QLatin1Char('/'), 0, 0);
                const QString path = ACPathStem(name.mid(name.indexOf(QLatin1Char(':')) + 1)) + QStringLiteral("_V5.GDB");
                QString text = DbAdminText::STR_V5_NOTICE.Text();
                text.replace(text.indexOf(QLatin1String("%s")), 2, server);
                text.replace(text.indexOf(QLatin1String("%s")), 2, path);
                need = ACAsk(gui, text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
            }
            const TPreferenceData* prefs = GetPreferenceData();
            // Asked only after a yes, so that a user who has declined does not get a second
            // message.
            if (prefs && prefs->ConnectedOverInternet && need) {
                need = false;
                ACTell(gui, DbAdminText::STR_INTERNET_NO_COMPARE.Text(), TMsgDlgType::mtInformation);
            }
        }
        if (need) {
            // Changing the structure needs the file to itself. InUse comes from the validation or
            // from the count of other attachments, both made before this point.
            if (InUse) {
                failed = true;
                throw Exception(DbAdminText::STR_COMPARE_IN_USE.Text());
            }
            if (GetCurrentUserLevel() != 0) {
                failed = true;
                throw Exception(DbAdminText::STR_COMPARE_ADMIN_ONLY.Text());
            }
            if (const HWND main = MainWindowHandle())
                PostMessage(main, 2258);
            newName.clear();
            if (v > FirstVersion5Number) {
                BackupBeforeUpgrade(true);
            } else if (v < FirstVersion5Number) {
                data->ScheduleUpgradeSteps(v);
                const QString remembered = data->GetApplicationVersionText();
                data->SetApplicationVersionText(QStringLiteral("5.0.0.1"));
                try {
                    newName = ConvertToVersion5();
                } catch (...) {
                    data->SetApplicationVersionText(remembered);
                    need = false;
                    throw;
                }
                data->SetApplicationVersionText(remembered);
                // The compare is not for the old file, even after a good conversion. With a
                // program of another release the test below then raises, the old file is closed,
                // and OnDatabaseRenamed passes on the name of the new one.
                need = false;
            }
            if (gui)
                gui->SetStatusText(QString());
            ACPump();
        }
        // Declining is accepted only within one release: a 5.1.2 program goes on with a 5.1.2
        // file, but refuses a 5.1.1 file that was not compared.
        if (!need && !data->IsSameProgramRelease()) {
            failed = true;
            throw Exception(DbAdminText::STR_COMPARE_FIRST.Text());
        }
    }
}

void TNvCompareDB::FinishCheck(bool failed, const QString& newName, bool wasVersion2, bool need)
{
    TMainStartDB* data = StartData();
    if (!data->Main()->dbMain()->Connected())
        return;
    // Saves what the check has written so far, before one of the branches below may close the
    // company.
    data->CommitRetainingUpdate();
    if (failed) {
        CloseForced();
        return;
    }
    const qint64 v = data->GetDatabaseVersion();
    const qint64 program = GetProgramVersionNumber();
    if (v > program) {
        ACTell(GUI(), DbAdminText::STR_VERSION_HIGHER.Text(), TMsgDlgType::mtError);
        CloseForced();
        return;
    }
    // The company stays open on a supported server when the compare goes ahead, the file is past
    // the first version-5 number, a new file was made, or the file is not older than the program.
    // A version-3 file refused above meets none of the last four and is closed; a version-2 file
    // stays only if the compare was confirmed.
    const bool stays = (!wasVersion2 || need) && data->IsServerVersionSupported()
                       && (need || v > FirstVersion5Number || !newName.isEmpty() || v >= program);
    if (!stays) {
        ACTell(GUI(), DbAdminText::STR_NO_COMPANY_OPENED.Text(), TMsgDlgType::mtWarning);
        CloseForced();
    }
}

// False when no backup function is installed, when it reports failure and when it raises; in each
// case the user is told. A caller that must not go on without a backup has to look at the result.
bool TNvCompareDB::BackupBeforeUpgrade(bool withVersionTag)
{
    TMainStartDB* data = StartData();
    TGUICompare* gui = CompareGUI();
    QString server, path;
    ACSplitAtColon(data->Main()->dbMain()->DatabaseName(), server, path);
    const QString file = SafetyBackupFileName(path, withVersionTag, data->GetDatabaseVersion(), QDateTime::currentDateTime());
    if (gui)
        gui->SetStatusText(DbAdminText::STR_PERFORMING_BACKUP.Text());
    // The backup can take long, so the status text is brought to the screen first.
    ACPump();
    bool ok = false;
    try {
        if (ACSafetyBackup())
            ok = ACSafetyBackup()(server, path, file, gui ? gui->ProgressBar : nullptr);
    } catch (const std::exception& e) {
        qWarning().noquote() << "The safety backup before the upgrade failed:" << QString::fromUtf8(e.what());
        ok = false;
    }
    if (!ok)
        ACTell(gui, DbAdminText::STR_CANNOT_BACKUP.Text(), TMsgDlgType::mtInformation);
    return ok;
}

QString TNvCompareDB::ConvertToVersion5()
{
    // The conversion of a version-4 file is a backup and a restore into a new file; the
    // restore belongs to the backup module, which installs it with the safety backup.
    TMainStartDB* data = StartData();
    QString server, path;
    ACSplitAtColon(data->Main()->dbMain()->DatabaseName(), server, path);
    // For "C:\db\demo.gdb" the backup goes to "C:\db\demo_V5.GBK" and the new company to
    // "C:\db\demo_V5.GDB"; the old file keeps its name.
    const QString base = ACPathStem(path);
    const QString backupFile = base + QStringLiteral("_V5.GBK");
    const QString target = base + QStringLiteral("_V5.GDB");
    QString newName;
    try {
        TGUICompare* gui = CompareGUI();
        // The order of the conditions matters: the restore starts only after a successful backup,
        // and the new name is set only when both have succeeded. An empty result means failure to
        // the caller.
        if (ACSafetyBackup() && ACSafetyBackup()(server, path, backupFile, gui ? gui->ProgressBar : nullptr) && ACVersionRestore()
            && ACVersionRestore()(server, backupFile, target, gui ? gui->ProgressBar : nullptr))
            newName = target;
    } catch (const std::exception& e) {
        qWarning().noquote() << "The conversion to a version-5 file failed:" << QString::fromUtf8(e.what());
    }
    if (newName.isEmpty())
        ACTell(GUI(), DbAdminText::STR_V5_FAILED.Text(), TMsgDlgType::mtInformation);
    return newName;
}

// ------------------------------------------------------------------ compare and upgrade

bool TNvAccessCompare::CompareAndUpgrade(bool runDataUpgrade)
{
    TMainStartDB* data = StartData();
    const int c = CheckNeedCompare(false);
    // True here says that nothing stands in the way, not that the company is open:
    // CheckNeedCompare may have closed it. Callers test the connection themselves.
    if (c == 0 || !data)
        return true;
    if (!data->Main()->dbMain()->Connected())
        return false;
    data->StartUpdate();
    // Read before the compare, which writes the new version; the steps and the later tests have to
    // go by the version the file came with.
    const qint64 v = data->GetDatabaseVersion();
    data->ScheduleUpgradeSteps(v);
    data->CommitRetainingUpdate();
    data->ClearMissingPreferredVendors();
    bool outcome = true;
    // Runs whether the compare succeeded or raised, so that the flag does not keep other computers
    // out. If the company has been closed by then, the cut finds no connection and does nothing.
    const auto after = [&] {
        ClearCompareFlag();
        if (TGUICompare* gui = CompareGUI())
            gui->StepProgress();
    };
    try {
        if (c == 2) {
            data->EnsureNativeBranch();
            data->ClearAfterCompare();
        } else {
            outcome = StructureCompare();
            if (v < 4000000 && data->Main()->dbMain()->Connected())
                data->EnsureNativeBranch();
        }
    } catch (...) {
        after();
        throw;
    }
    after();
    // A successful structure compare closes the company, so the connection is tested afresh.
    if (runDataUpgrade && data->Main()->dbMain()->Connected()) {
        bool failedMark = v < 4000000;
        TGUICompare* gui = CompareGUI();
        try {
            if (gui)
                gui->ResetProgress();
            data->CommitUpdate();
            if (v <= 4000000) {
                data->StartUpdate();
                data->SetDefaultCurrencyOnAccounts();
                data->CommitUpdate();
                if (gui)
                    gui->StepProgress();
            }
            // Dropped before the version is written: an error in that last write is logged but
            // does not close the company.
            failedMark = false;
            data->WriteApplicationVersion();
            if (gui)
                gui->ResetProgress();
        } catch (const std::exception& e) {
            qWarning().noquote() << "The data upgrade on open failed:" << QString::fromUtf8(e.what());
            if (gui)
                gui->ResetProgress();
            if (failedMark) {
                ACTell(gui, DbAdminText::STR_DATA_UPGRADE_FAILED.Text(), TMsgDlgType::mtWarning);
                CloseForced();
            }
        }
    }
    data->GrantAdminRights();
    return outcome;
}

bool TNvAccessCompare::StructureCompare()
{
    TMainStartDB* data = StartData();
    TGUICompare* gui = CompareGUI();
    // Starts as failure, and only 1 means success. Without an interface or an installed comparer
    // nothing is compared, and the result is false.
    std::uint8_t result = 0;
    if (gui) {
        if (ACComparer())
            result = ACComparer()(data->Main()->dbMain());
        else
            qWarning() << "No structure compare is installed; the compare counts as failed";
    }
    if (result == 1) {
        if (data->Main()->dbMain()->Connected()) {
            // The version has to be written before the close, while there is still a connection.
            // OnReopen then gets the chance to open the company again with its new structure.
            data->WriteApplicationVersion();
            CloseForced();
            if (gui && gui->OnReopen)
                gui->OnReopen(true);
        }
        data->UpdateLoginAddress();
        return true;
    }
    ACTell(gui, DbAdminText::STR_COMPARE_FAILED.Text(), TMsgDlgType::mtError);
    if (data->Main()->dbMain()->Connected())
        data->OpenUsers();
    if (gui)
        gui->DatabaseName = gui->DBInfo.DatabaseName;
    return false;
}

// ------------------------------------------------------------------ the opening sequence

TNvStartDB::TNvStartDB(TGUIAccessDB* gui, TdmMain* main) : TNvAccessCompare(gui, main)
{
}

TGUIStartDB* TNvStartDB::StartGUI() const
{
    return dynamic_cast<TGUIStartDB*>(GUI());
}

void SplitStartServerAndPath(const QString& databaseName, QString& server, QString& path)
{
    // Borrows the method from an object without interface or data module, so the port is the
    // default 3051 and "LOCALHOST/3051:C:\db\demo.gdb" comes back with an empty server.
    TNvStartDB start(nullptr, nullptr);
    start.SplitServerAndPath(databaseName, server, path);
}

void TNvStartDB::SplitServerAndPath(const QString& databaseName, QString& server, QString& path) const
{
    const int port = GUI() ? GUI()->DBInfo.Port : 3051;
    QString local = QStringLiteral("LOCALHOST");
    if (port > 0)
        local += QLatin1Char('/') + QString::number(port);
    const int p = int(databaseName.indexOf(QLatin1Char(':')));
    if (p < 0 || (p + 1 < databaseName.size() && databaseName.at(p + 1) == QLatin1Char('\\'))) {
        server.clear();
        path = databaseName;
    } else {
        server = databaseName.left(p);
        path = databaseName.mid(p + 1);
    }
    // An empty server stands for this computer. ValidateStructure depends on it, since it looks at
    // the length of a file only when the server is empty.
    if (server == local)
        server.clear();
}

bool TNvStartDB::IsCompanyDatabase()
{
    TMainStartDB* data = StartData();
    TIBDatabase* db = data ? data->Main()->dbMain() : nullptr;
    if (!db || !db->Connected())
        return false;
    // The tables the sign-in and the opening read; a file that lacks one is not a company.
    try {
        // A read-only transaction of its own leaves the main and update transactions alone. It is
        // declared before the statement and therefore outlives it.
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                      QStringLiteral("read")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                    "('USERS', 'LOGIN', 'COMPANY', 'GLACCNT', 'JV')"));
        q.ExecQuery();
        // The five names must all be there; a file without JV gives 4 and is refused.
        const bool company = !q.Eof() && q.Fields(0).AsInteger() == 5;
        q.Close();
        tr.Commit();
        return company;
    } catch (const std::exception& e) {
        qWarning().noquote() << "The tables of" << db->DatabaseName() << "could not be read:" << e.what();
        return false;
    }
}

bool TNvStartDB::ValidateStructure()
{
    TMainStartDB* data = StartData();
    TGUIStartDB* gui = StartGUI();
    TIBDatabase* db = data ? data->Main()->dbMain() : nullptr;
    if (!db)
        return true;
    // The validation runs with our own connection closed, so the name is taken first.
    const QString name = db->DatabaseName();
    if (db->Connected())
        db->Close();
    bool valid = true;
    // Runs on both ways out and opens the connection again, because the callers go on working with
    // it.
    const auto after = [&] {
        if (gui) {
            gui->ResetProgress();
            gui->SetStatusText(QString());
        }
        ACPump();
        if (!db->Connected())
            db->Open();
    };
    try {
        QString server, path;
        SplitServerAndPath(name, server, path);
        if (server.isEmpty() && DatabaseFileCutShort(path)) {
            // The server's validation does not read past the last page it knows of: the file
            // would open and sign in, and fail only where the missing part is read.
            ACTell(gui, Format(DbAdminText::STR_FILE_CUT_SHORT.Text(), {path}), TMsgDlgType::mtError);
            valid = false;
        } else if (ACValidator()) {
            const QString code = ACValidator()(server, path, gui ? gui->DBInfo : TDBInfo(), [gui](const QString& text) {
                if (gui) {
                    gui->SetStatusText(text);
                    gui->StepProgress();
                }
                ACPump();
            });
            // "-2" is not damage: the file is open elsewhere, which here only prevents a later
            // compare through InUse. An empty code means no errors, and any other one makes the
            // file invalid.
            if (code == QLatin1String("-2")) {
                InUse = true;
            } else if (!code.isEmpty()) {
                valid = false;
                const QString location = (server.isEmpty() ? QStringLiteral("LOCALHOST") : server.toUpper()) + QLatin1Char(':') + path.toUpper();
                ACTell(gui, DbAdminText::STR_STRUCTURE_ERRORS.Text().replace(QLatin1String("%s"), location), TMsgDlgType::mtError);
                qWarning().noquote() << "The validation of" << name << "reported:" << code;
            }
        }
    } catch (...) {
        after();
        throw;
    }
    after();
    return valid;
}

// Loads the user's row under the upper-cased name and remembers the name for the next opening. If
// no row is found, the typed name is used in upper case.
void TNvStartDB::AfterLogin()
{
    TMainStartDB* data = StartData();
    TGUIStartDB* gui = StartGUI();
    data->StartUpdate();
    if (!gui)
        return;
    TIBQuery& users = data->Main()->qryUsers();
    users.Close();
    data->StartMain();
    users.ParamByName(QStringLiteral("UserName")).SetAsString(gui->LoginUserName.toUpper());
    users.Open();
    const QString name = users.Eof() ? gui->LoginUserName.toUpper() : users.FieldByName(QStringLiteral("UserName"))->AsString().trimmed();
    gui->DBInfo.LastUserName = name;
    gui->DBInfo.UserPassword = gui->LoginPassword;
    TIniUserRegistry settings;
    settings.Load();
    settings.LastUser.Value = name;
    settings.Save();
    gui->LastUserName = name;
}

// Makes one try at signing in. An OK ends with true, or with false when the company is locked;
// Cancel closes the company and ends with false; any other answer leaves done false, and SignIn
// asks again. Without a login dialog the answer is Cancel.
bool TNvStartDB::SignInAttempt(bool& done)
{
    TGUIStartDB* gui = StartGUI();
    TMainStartDB* data = StartData();
    done = true;
    if (!gui)
        return false;
    QString user = gui->LastUserName;
    QString password = FPassword;
    const int answer = gui->OnLoginDialog ? gui->OnLoginDialog(user, password, !FPassword.isEmpty()) : mrCancel;
    // Stored before AfterLogin, which takes the name and password from the interface.
    gui->LoginUserName = user;
    gui->LoginPassword = password;
    if (answer == mrOk) {
        AfterLogin();
        if (data && data->Main()->dbMain()->Connected()) {
            // Tested before the sign-in is recorded, so a refused opening adds no row to Login.
            if (data->IsDatabaseLocked()) {
                MessageDlg(DbAdminText::STR_DB_USED_BY_OTHER.Text(), TMsgDlgType::mtError, mbOK);
                CloseForced();
                return false;
            }
            if (gui->OnUserSelected)
                gui->OnUserSelected();
            data->RecordSignIn(Tag(data->Main()->dbMain()));
        }
        return true;
    }
    if (answer == mrCancel) {
        CloseForced();
        return false;
    }
    done = false;
    return false;
}

bool TNvStartDB::SignIn()
{
    TGUIStartDB* gui = StartGUI();
    bool done = false;
    bool success = false;
    while (!done) {
        success = SignInAttempt(done);
        if (gui)
            gui->SetUserText(QString());
        if (success) {
            if (gui) {
                gui->SetUserText(DbAdminText::STR_LOGIN_AS.Text() + QLatin1Char(' ') + gui->LoginUserName);
                const TPreferenceData* prefs = GetPreferenceData();
                if (!(prefs && prefs->ConnectedOverInternet) && gui->OnNewCompany)
                    gui->OnNewCompany(StartData()->IsNewCompany());
            }
        }
    }
    return success;
}

// Clears the way for version-2 files, and lets others through untouched. False means that the user
// declined, a default account is missing or the backup failed; the company is then closed with
// result 1.
bool TNvStartDB::Version3Check()
{
    TMainStartDB* data = StartData();
    if (!data || !data->IsVersion2Database() || CheckNeedCompare(true) == 2)
        return true;
    TGUIStartDB* gui = StartGUI();
    if (ACAsk(gui, DbAdminText::STR_UPGRADE_V3.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel) != mrYes)
        return false;
    if (!data->CheckCurrencyDefaultAccounts()) {
        ACTell(gui, DbAdminText::STR_CURRENCY_DEFACCOUNT_MISSING.Text(), TMsgDlgType::mtError);
        return false;
    }
    bool ok = false;
    try {
        ok = BackupBeforeUpgrade(false);
    } catch (...) {
        if (gui && gui->OnRefreshPeriod)
            gui->OnRefreshPeriod();
        throw;
    }
    if (gui && gui->OnRefreshPeriod)
        gui->OnRefreshPeriod();
    return ok;
}

// Result is -1 after an opening that ran through, and also when there is no data module; 0 when
// the company was refused or closed on the way; 1 when Version3Check stopped it. An exception sets
// 0 and is passed on.
void TNvStartDB::OpenDatabase(const QString& password, int& result, bool validate, bool runDataUpgrade)
{
    // An opening that fails on the way leaves nothing behind: no connection, no rebuild.
    try {
        OpenDatabaseSteps(password, result, validate, runDataUpgrade);
    } catch (...) {
        TMainStartDB* data = StartData();
        if (data && data->Main()->dbMain()->Connected()) {
            // An error while closing is only logged, so that the caller gets the one that made the
            // opening fail.
            try {
                CloseForced();
            } catch (const std::exception& e) {
                qWarning().noquote() << "The company of a failed opening could not be closed:" << e.what();
            }
        }
        result = 0;
        throw;
    }
}

void TNvStartDB::OpenDatabaseSteps(const QString& password, int& result, bool validate, bool runDataUpgrade)
{
    result = -1;
    TGUIStartDB* gui = StartGUI();
    TMainStartDB* data = StartData();
    if (gui && gui->OnStart)
        gui->OnStart();
    if (!data)
        return;
    TIBDatabase* db = data->Main()->dbMain();
    // A company refused before the sign-in sends the main window back to its start state, as a
    // sign-in that did not succeed does: the clerk gets the welcome window again at once.
    const auto backToStart = [&] {
        if (gui)
            PostMessage(gui->Owner(), 2049, 0, gui->LoggedIn);
        result = 0;
    };
    // A file that is no company of ours, or one too damaged for the checks to read it, is
    // refused here, before the sign-in, and left: nothing of it stays connected.
    const auto refuse = [&] {
        ACTell(gui, DbAdminText::STR_NOT_A_COMPANY.Text().replace(QLatin1String("%s"), db->DatabaseName()),
               TMsgDlgType::mtError);
        // Nobody has signed in: there is no sign-in row to remove, only the connection goes.
        if (db->Connected())
            db->Close();
        backToStart();
    };
    bool valid = true;
    try {
        valid = !validate || ValidateStructure();
    } catch (const std::exception& e) {
        qWarning().noquote() << "The validation of" << db->DatabaseName() << "failed:" << e.what();
        refuse();
        return;
    }
    if (!valid) {
        CloseForced();
        backToStart();
        return;
    }
    if (!IsCompanyDatabase()) {
        refuse();
        return;
    }
    // The main transaction starts anew, so the sign-in reads the file as it is now.
    data->RollbackMain();
    data->StartMain();
    FPassword = password;
    if (!SignIn()) {
        if (gui)
            PostMessage(gui->Owner(), 2049, 0, gui->LoggedIn);
        result = 0;
        return;
    }
    if (gui)
        gui->LoggedIn = 1;
    // Other attachments to the file keep a structure compare from starting.
    if (!InUse && db->Connected())
        InUse = data->HasOtherAttachments();
    // With runDataUpgrade the version-3 question is skipped altogether, because the second
    // condition is then not evaluated.
    if (runDataUpgrade || Version3Check()) {
        const int handle = gui ? int(gui->Owner()) : 0;
        // The marker stays for the time of the compare; each way out below puts the handle back.
        SetTag(db, -1);
        bool ok = false;
        try {
            ok = CompareAndUpgrade(runDataUpgrade);
        } catch (...) {
            if (db->Connected())
                CloseForced();
            SetTag(db, handle);
            throw;
        }
        if (ok) {
            SetTag(db, handle);
            if (db->Connected() && gui) {
                PostMessage(gui->Owner(), 2238);
                if (gui->OnConnected)
                    gui->OnConnected();
                if (gui->OnAfterConnect)
                    gui->OnAfterConnect();
            }
            // Tested again, since the handlers just called may have closed the company.
            if (db->Connected()) {
                if (gui && gui->OnShowReminders)
                    gui->OnShowReminders();
                if (gui && gui->OnStartBalanceRebuild)
                    gui->OnStartBalanceRebuild();
            }
            if (db->Connected() && handle)
                PostMessage(HWND(handle), 2298);
            if (!db->Connected())
                result = 0;
        } else {
            CloseForced();
            SetTag(db, handle);
            result = 0;
        }
        return;
    }
    CloseForced();
    result = 1;
}
