/*
 * Takes a company down in a fixed order: consent, optional backup, removal of the sign-in rows,
 * disconnect. CloseDatabase drives it and calls BackupOnClose, then Logout on the database side,
 * with the main window's handlers run in between when there are any. Both sides work on the one
 * TdmMain handed in, whose update transaction carries the deletes. A refusal leaves by Abort
 * before anything has been signed out. The registry classes supply the two switches for the
 * confirmation and the backup.
 */
#include "dbadmin/AccessDBUnit.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/DbAdminText.h"
#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

namespace AccessDBDetail {

// Indexed by QDate::dayOfWeek() - 1, so the order must stay Monday (1) to Sunday (7).
const char* const WeekdayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// The database file name without its server part (the text up to and including the first ':').
QString FilePart(const QString& databaseName)
{
    const int colon = int(databaseName.indexOf(QLatin1Char(':')));
    return colon < 0 ? databaseName : databaseName.mid(colon + 1);
}

// With "srv:/data/firm.v2.fdb" and the suffix "Monday" this gives "/data/firm.v2 Monday.gbk": the
// server goes, and only the last extension is cut.
QString BackupName(const QString& databaseName, const QString& suffix)
{
    const QString file = FilePart(databaseName);
    // Without a separator both searches give -1, so the folder is empty and the whole text is the
    // name.
    const int sep = int(std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))));
    const QString folder = file.left(sep + 1);
    QString name = file.mid(sep + 1);
    // Searched in the name alone, so a dot in a folder name cuts nothing.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    if (dot >= 0)
        name.truncate(dot);
    return folder + name + QLatin1Char(' ') + suffix + QStringLiteral(".gbk");
}

} // namespace AccessDBDetail

// The day must be a valid date, as an invalid one has weekday 0 and would index before the table.
// The name comes round again after seven days.
QString DailyBackupName(const QString& databaseName, const QDate& day)
{
    return AccessDBDetail::BackupName(databaseName, QString::fromLatin1(AccessDBDetail::WeekdayNames[day.dayOfWeek() - 1]));
}

// March 2024 gives the suffix "032024"; the year in it gives the next March a file of its own.
QString MonthlyBackupName(const QString& databaseName, const QDate& day)
{
    return AccessDBDetail::BackupName(databaseName, QStringLiteral("%1%2").arg(day.month(), 2, 10, QLatin1Char('0')).arg(day.year()));
}

// ---- settings

void TBoolRegistry::Load(const TRegIniFile& reg) { Value = reg.ReadBool(Section(), Name(), FDefault); }
void TBoolRegistry::Save(TRegIniFile& reg) const { reg.WriteBool(Section(), Name(), Value); }
void TStringRegistry::Load(const TRegIniFile& reg) { Value = reg.ReadString(Section(), Name(), FDefault); }
void TStringRegistry::Save(TRegIniFile& reg) const { reg.WriteString(Section(), Name(), Value); }

void TNvIniRegistry::Load()
{
    const TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    for (TPropRegistry* v : FValues)
        v->Load(reg);
}

void TNvIniRegistry::Save() const
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    for (const TPropRegistry* v : FValues)
        v->Save(reg);
}

void TIniExitRegistry::DefineValues()
{
    // These point to members of this very object, so a copy of it would still load and save the
    // original's values.
    FValues = {&ConfirmBeforeExit, &BackUpOnClose};
}

void TIniUserRegistry::DefineValues()
{
    FValues = {&LastUser};
}

// ---- database side

void TNvAccessdmMain::StartUpdate()
{
    // A transaction already running is joined, not restarted, so a later CommitUpdate also commits
    // what was done in it before.
    if (!FMain->transUpdate()->InTransaction())
        FMain->transUpdate()->StartTransaction();
}

void TNvAccessdmMain::CommitUpdate()
{
    if (FMain->transUpdate()->InTransaction())
        FMain->transUpdate()->Commit();
}

void TNvAccessdmMain::CommitRetainingUpdate()
{
    if (FMain->transUpdate()->InTransaction())
        FMain->transUpdate()->CommitRetaining();
}

void TNvAccessdmMain::RollbackUpdate()
{
    if (FMain->transUpdate()->InTransaction())
        FMain->transUpdate()->Rollback();
}

void TNvAccessdmMain::StartMain()
{
    if (!FMain->transMain()->InTransaction())
        FMain->transMain()->StartTransaction();
}

void TNvAccessdmMain::RollbackMain()
{
    if (FMain->transMain()->InTransaction())
        FMain->transMain()->Rollback();
}

void TNvAccessdmMain::OpenUsers()
{
    if (!FMain->qryUsers().Active())
        FMain->qryUsers().Open();
}

// Also works without a connection: the row removal is skipped and only the datasets and the main
// transaction are closed.
void TNvAccessdmMain::Logout()
{
    TIBDatabase* db = FMain->dbMain();
    if (db->Connected()) {
        StartUpdate();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(FMain->transUpdate());
        // Databases without a HandleDB column exist, and naming it in the delete would fail there.
        // The system table stores the name in upper case.
        q.SetSQLText(QStringLiteral("select 1 from RDB$RELATION_FIELDS where RDB$FIELD_NAME = 'HANDLEDB'"));
        q.ExecQuery();
        const bool hasHandle = !q.Eof();
        q.Close();
        if (hasHandle) {
            q.SetSQLText(QStringLiteral("delete from Login where Computer_Name = :Computer and HandleDB = :Handle"));
            // The tag of the connection holds the handle written at sign-in, so other connections
            // of the same computer keep their rows.
            q.ParamByName(QStringLiteral("Handle")).SetAsInteger(Tag(db));
        } else {
            q.SetSQLText(QStringLiteral("delete from Login where Computer_Name = :Computer"));
        }
        q.ParamByName(QStringLiteral("Computer")).SetAsString(GetLocalComputerName());
        q.ExecQuery();
        q.Close();
        CommitUpdate();
    }
    CloseCurrencyList();
    if (FMain->qryCompany().Active())
        FMain->qryCompany().Close();
    if (FMain->qryUsers().Active())
        FMain->qryUsers().Close();
    // Comes after the datasets are closed, so none is left open when its transaction ends.
    if (FMain->transMain()->InTransaction())
        FMain->transMain()->Commit();
}

// ---- control

TNvAccesDB::TNvAccesDB(TGUIAccessDB* gui, TdmMain* main)
{
    if (gui) {
        FGUI = dynamic_cast<TGUIMain*>(gui);
        if (!FGUI)
            throw EAssertionFailed(QStringLiteral("Assertion failed: the interface object is not a TGUIMain (AccessDBUnit)"));
    }
    // Inside this constructor the call reaches the base version even for a descendant, which
    // therefore has to put its own object in with ReplaceDataAccess.
    if (main)
        FDataAccess = CreateDataAccess(main);
}

TNvAccesDB::~TNvAccesDB()
{
    FGUI = nullptr;
}

std::unique_ptr<TNvAccessdmMain> TNvAccesDB::CreateDataAccess(TdmMain* main)
{
    return std::make_unique<TNvAccessdmMain>(main);
}

// The steps depend on their order: the backup needs the company name that is cleared after it, and
// Logout needs the connection that is closed last.
void TNvAccesDB::CloseDatabase(bool force)
{
    if (!force) {
        // Read afresh at each close that is not forced, so a changed preference counts at once.
        TIniExitRegistry settings;
        settings.Load();
        FBackUpOnClose = settings.BackUpOnClose.Value;
        if (settings.ConfirmBeforeExit.Value && FGUI
            && MessageDlg(DbAdminText::STR_CLOSE_DATA.Text(), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            Abort();
    }
    // Asked on a forced close too; force skips only the question before and the backup after.
    if (FGUI && FGUI->OnCanClose && !FGUI->OnCanClose())
        Abort();
    if (!force && FGUI) {
        try {
            BackupOnClose(FGUI, FBackUpOnClose);
        } catch (const Exception& e) {
            // Cancel in the backup question arrives as EAbort and stops the close. Other errors
            // end here and the close goes on, except those with an empty message or an access
            // violation, which are turned into a silent abort.
            if (e.Message().isEmpty() || e.Message().toUpper().contains(QLatin1String("ACCESS VIOLATION"))
                || dynamic_cast<const EAbort*>(&e))
                throw EAbort(e.Message());
        }
    }
    if (FGUI) {
        FGUI->DatabaseName.clear();
        if (FGUI->OnBeforeDisconnect)
            FGUI->OnBeforeDisconnect();
    }
    if (FDataAccess)
        FDataAccess->Logout();
    if (FGUI && FGUI->OnAfterLogout)
        FGUI->OnAfterLogout();
    // Events still queued are handled while the connection is open; the next line therefore asks
    // again whether it is connected.
    QCoreApplication::processEvents();
    if (FDataAccess && FDataAccess->Main()->dbMain()->Connected())
        FDataAccess->Main()->dbMain()->Close();
    if (FGUI && FGUI->OnAfterClose)
        FGUI->OnAfterClose();
}

void BackupOnClose(TGUIMain* gui, bool enabled)
{
    // The shown company name only tells whether a company is open; the file names below come from
    // DBInfo.
    if (!enabled || !gui || gui->DatabaseName.isEmpty())
        return;
    // Taken once, so that both names belong to the same day even around midnight.
    const QDate today = QDate::currentDate();
    const QString daily = DailyBackupName(gui->DBInfo.DatabaseName, today);
    const QString monthly = MonthlyBackupName(gui->DBInfo.DatabaseName, today);
    const TModalResult answer =
        MessageDlg(DbAdminText::STR_BACKUP_TO.Text().replace(QStringLiteral("%s"), daily), TMsgDlgType::mtConfirmation, mbYesNoCancel);
    if (answer == mrCancel)
        Abort();
    // Whatever is neither Yes nor Cancel skips the backup and lets the close continue.
    if (answer != mrYes)
        return;
    TDLLData data;
    data.Application = QCoreApplication::instance();
    data.DBInfo = gui->DBInfo;
    data.Silent = 1;
    data.BackupFileName = daily;
    data.BackupFileName2 = monthly;
    if (TdmMain* main = GetMainDM())
        data.Database = main->dbMain();
    ExecuteDataFileModule(DataFileCommand::Backup, data);
}
