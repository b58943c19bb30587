// The repair of company files damaged on purpose (pages of a table or of its index overwritten
// in a copy): the server's validation finds the damage, the mend, the backup restored under a
// new name and the move into a new database take over in turn, every step in the log. A file
// the repair cannot mend is left as it was with a copy beside it; nothing is touched while
// another attachment is on the file. The dialog as a clerk uses it.
#include "DbAdminFixture.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/RepairForm.h"
#include "dbadmin/RepairUnit.h"
#include "dbadmin/ValidateStrukturUnit.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "fb/IBServices.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/DamagedCopy.h"
#include "support/ScriptedDialogs.h"
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <sys/inotify.h>
#include <unistd.h>

using namespace dbadmintest;
using namespace testsupport;

namespace repairtest {

void Exec(const QString& path, const QString& sql)
{
    testsupport::ExecOnFile(path, sql);
}

QString Value(const QString& path, const QString& sql)
{
    auto db = OpenCompany(path);
    const QString v = Scalar(*db, sql);
    db->Close();
    return v;
}

QByteArray Digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// What the server's validation says of a file now (empty: nothing).
QString Check(const QString& path)
{
    TRepairDB engine;
    engine.SetDatabaseFile(path);
    engine.SetConnection(LocalInfo());
    QString result;
    engine.QuickValidate(result);
    return result;
}

// One mend by the server, as a test's own step: it leaves pages no table owns any more, which
// the next validation still reports as warnings.
void MendOnce(const QString& path)
{
    TIBValidationService svc;
    svc.Attach();
    svc.DatabaseName = path;
    svc.Options = TIBValidationService::IgnoreChecksum | TIBValidationService::MendDB | TIBValidationService::ValidateFull;
    try {
        svc.ServiceStart();
        svc.WaitForEnd();
    } catch (const EIBError&) {
        // The mend reports what it found as its ending status.
    }
    svc.Detach();
}

class RepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillForDamage(Company.Path());
        Engine.OnLog = [this](const QString& line) { Log << line; };
        Engine.OnInputQuery = [this](const QString& caption, const QString& prompt, QString& value) {
            Asked << caption + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
            if (Names.isEmpty())
                return false;
            value = Names.takeFirst();
            return true;
        };
        Engine.Now = [] { return QDateTime(QDate(2026, 12, 17), QTime(10, 15, 30)); };
    }
    QString Folder() const { return QFileInfo(Company.Path()).absolutePath() + QLatin1Char('/'); }
    bool Logged(const QString& line) const { return Log.contains(line); }

    TempCompany Company;
    TRepairDB Engine;
    QStringList Log;
    QStringList Asked;
    QStringList Names;
    ScriptedDialogs Dialogs;
};

TEST(RepairNamesTest, NamesOfTheRepairAndOfTheCheckedLocation)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    struct Case {
        const char* path;
        const char* repairName;
    };
    const Case cases[] = {
        {"/data/ACME.GDB", "ACME_Repair_040326050607.GDB"},
        {"D:\\Data\\Shop.gdb", "Shop_Repair_040326050607.gdb"},
        {"/data/NOEXT", "NOEXT"},
        {"/data/pt.maju.gdb", "pt.maju_Repair_040326050607.gdb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRepairDB::RepairFileName(QString::fromLatin1(c.path), at), QString::fromLatin1(c.repairName)) << c.path;
    EXPECT_EQ(RepairFolderOf(QStringLiteral("D:\\Data\\Shop.gdb")), QStringLiteral("D:\\Data\\"));

    TRepairDB engine;
    TDBInfo info = LocalInfo();
    info.Port = 3051;
    engine.SetConnection(info);
    engine.SetServer(QStringLiteral("SERVER1\\share"));
    EXPECT_FALSE(engine.Local());
    EXPECT_EQ(engine.ServerName(), QStringLiteral("SERVER1"));
    EXPECT_EQ(engine.ServerNameWithPort(), QStringLiteral("SERVER1/3051"));
    EXPECT_EQ(engine.FullName(QStringLiteral("D:\\Data\\Shop.gdb")), QStringLiteral("SERVER1/3051:D:\\Data\\Shop.gdb"));
    engine.SetServer(QString());
    EXPECT_TRUE(engine.Local());
    EXPECT_EQ(engine.FullName(QStringLiteral("/data/acme.gdb")), QStringLiteral("/data/acme.gdb"));

    TValidateStrukturUnit unit(false);
    unit.SetDatabasePath(QStringLiteral("/data/acme.gdb"));
    EXPECT_EQ(unit.Location(), QStringLiteral("LOCALHOST:/DATA/ACME.GDB"));
    unit.SetServerName(QStringLiteral("server1"));
    EXPECT_EQ(unit.Location(), QStringLiteral("SERVER1:/DATA/ACME.GDB"));
}

// The validation's report comes in pieces through the service's status: the start hands out
// what is there when the summary is written, each later query what came since, except that the
// first one hands out again what the start had. Put together, every line once, in order.
class ReportPieces : public TIBValidationService {
public:
    using TIBCustomService::MergeFailure;
};

TEST(ValidationReportTest, PiecesOfTheReportArePutTogetherWithoutRepeats)
{
    constexpr int64_t summary = 335740952, pageWarnings = 335740953, recordErrors = 335740954, other = 335544344;
    const auto piece = [](QString text, std::vector<int64_t> codes) { return EIBInterBaseError(std::move(text), 0, std::move(codes)); };
    struct Case {
        const char* what;
        std::vector<EIBInterBaseError> pieces; // the first is what the start raised
        QStringList lines;
        std::vector<int64_t> codes;
    };
    const QString s = QStringLiteral("Summary of validation errors");
    const QString w = QStringLiteral("\tNumber of database page warnings  : 2");
    const QString r = QStringLiteral("\tNumber of record level errors      : 1");
    const QString io = QStringLiteral("I/O error during \"open\" operation");
    const Case cases[] = {
        {"whole at the start", {piece(s + u'\n' + w, {summary, pageWarnings})}, {s, w}, {summary, pageWarnings}},
        {"the start's piece handed out again with the rest", {piece(s, {summary}), piece(s + u'\n' + w + u'\n' + r, {summary, pageWarnings, recordErrors})},
         {s, w, r}, {summary, pageWarnings, recordErrors}},
        {"handed out again alone, the rest after", {piece(s, {summary}), piece(s, {summary}), piece(w, {pageWarnings}), piece(r, {recordErrors})},
         {s, w, r}, {summary, pageWarnings, recordErrors}},
        {"another failure after the report", {piece(s + u'\n' + w, {summary, pageWarnings}), piece(io, {other})}, {s, w, io},
         {summary, pageWarnings, other}},
        {"blank lines are no lines", {piece(s + QStringLiteral("\n\n  \n"), {summary}), piece(QStringLiteral("\n") + w, {pageWarnings})}, {s, w},
         {summary, pageWarnings}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        std::vector<int64_t> codes;
        for (const EIBInterBaseError& e : c.pieces)
            ReportPieces::MergeFailure(lines, codes, e);
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

// The service's failure is raised once the validation has ended, with its summary and every
// count, each once, however early the start returned.
TEST(ValidationReportTest, AFailedValidationRaisesItsWholeReportOnceItHasEnded)
{
    TempCompany company;
    FillForDamage(company.Path());
    DamageTablePages(company.Path(), QStringLiteral("LOGIN"), 5, 2);
    TIBValidationService svc;
    svc.Attach();
    svc.DatabaseName = company.Path();
    svc.Options = TIBValidationService::ValidateDB | TIBValidationService::ValidateFull;
    QString report;
    try {
        svc.ServiceStart();
        svc.WaitForEnd();
    } catch (const EIBInterBaseError& e) {
        report = e.Message();
        EXPECT_TRUE(e.HasGDSCode(335740952)) << report.toStdString();
    }
    EXPECT_TRUE(svc.Eof());
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << report.toStdString();
    EXPECT_EQ(lines.front(), QStringLiteral("Summary of validation errors"));
    EXPECT_TRUE(report.contains(QLatin1String("Number of "))) << report.toStdString();
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size()) << report.toStdString();
    svc.Detach();
    // The engine has let go of the file: a company attachment gets it at once.
    EXPECT_EQ(Value(company.Path(), QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringLiteral("20000"));
}

TEST_F(RepairTest, AHealthyFileEndsWithNoErrorFoundAndIsNotTouched)
{
    EXPECT_TRUE(Engine.Repair(true, QString(), Company.Path(), LocalInfo()));
    EXPECT_TRUE(Logged(QStringLiteral("No Error found"))) << Log.join(u'\n').toStdString();
    EXPECT_FALSE(Logged(QStringLiteral("Please wait while fixing problems...")));
    EXPECT_TRUE(Engine.KeptCopy().isEmpty());
    EXPECT_TRUE(Engine.BackupFile().isEmpty());
    EXPECT_EQ(Engine.RepairedFile(), Company.Path());
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1) << "no copy, no backup, no new file";
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(RepairTest, PagesLeftOverByAnEarlierMendAreMendedInPlace)
{
    DamageTablePages(Company.Path(), QStringLiteral("LOGIN"), 5, 2);
    MendOnce(Company.Path());
    EXPECT_TRUE(Engine.Repair(true, QString(), Company.Path(), LocalInfo())) << Log.join(u'\n').toStdString();
    // The validation reported the pages left over; the server's mend took them back.
    EXPECT_TRUE(Log.join(u'\n').contains(QLatin1String("Number of database page warnings"))) << Log.join(u'\n').toStdString();
    EXPECT_TRUE(Logged(QStringLiteral("Please wait while fixing problems...")));
    EXPECT_EQ(Log.last(), QStringLiteral("Repair finished"));
    EXPECT_TRUE(Engine.BackupFile().isEmpty()) << "no fall-back was needed";
    EXPECT_EQ(Engine.RepairedFile(), Company.Path());
    EXPECT_TRUE(Check(Company.Path()).isEmpty());
    // The file as it was before the mend stays beside it.
    ASSERT_FALSE(Engine.KeptCopy().isEmpty());
    EXPECT_EQ(Engine.KeptCopy(), Folder() + QStringLiteral("company_Damaged_171226101530.fdb"));
    EXPECT_TRUE(QFileInfo::exists(Engine.KeptCopy()));
    EXPECT_EQ(Value(Company.Path(), QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringLiteral("20000"));
}

TEST_F(RepairTest, ADamagedIndexIsBackedUpAndRestoredUnderANewNameThatIsNotTaken)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    const QString report = Check(Company.Path());
    ASSERT_FALSE(report.isEmpty());
    // A name that is taken is refused and asked again; the taken file stays as it was.
    QFile taken(Folder() + QStringLiteral("taken.GDB"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("not a company");
    taken.close();
    Names = {QStringLiteral("taken"), QStringLiteral("/elsewhere/Repaired.gdb")};
    Dialogs.Answer(mrOk); // the name is taken
    Dialogs.Answer(mrOk); // the new name
    ASSERT_TRUE(Engine.Repair(true, QString(), Company.Path(), LocalInfo())) << Log.join(u'\n').toStdString();

    const QString restored = Folder() + QStringLiteral("Repaired.gdb");
    EXPECT_EQ(Engine.RestoredFile(), restored) << "only the file name of the answer counts, in the damaged file's folder";
    EXPECT_EQ(Engine.RepairedFile(), restored);
    EXPECT_EQ(Engine.BackupFile(), Folder() + QStringLiteral("company_Repair_171226101530.gbk"));
    EXPECT_TRUE(QFileInfo::exists(Engine.BackupFile()));
    ASSERT_EQ(Asked.size(), 2);
    EXPECT_EQ(Asked[0], QStringLiteral("Restore Database|Insert the new restore database's name|company_Repair_171226101530.fdb"));
    const QStringList expectedLog{QStringLiteral("Please wait while fixing problems..."),
                                  QStringLiteral("Try to backup database ") + Engine.BackupFile(),
                                  QStringLiteral("Restoring database '%1'").arg(Folder() + QStringLiteral("taken.GDB")),
                                  QStringLiteral("%1 already exist").arg(Folder() + QStringLiteral("taken.GDB")),
                                  QStringLiteral("Restoring database '%1'").arg(restored), QStringLiteral("Repair finished"),
                                  QStringLiteral("Your database name now is: %1").arg(restored)};
    for (const QString& line : expectedLog)
        EXPECT_TRUE(Logged(line)) << line.toStdString() << "\n in \n" << Log.join(u'\n').toStdString();
    EXPECT_EQ(Dialogs.Messages(), (QStringList{QStringLiteral("Database name already exist !, please choose another name."),
                                               QStringLiteral("Your database name now is: %1").arg(restored)}));
    QFile check(taken.fileName());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("not a company"));
    // The restored database validates and holds every row.
    EXPECT_TRUE(Check(restored).isEmpty());
    EXPECT_EQ(Value(restored, QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringLiteral("20000"));
    EXPECT_EQ(Value(restored, QStringLiteral("select count(*) from LOGIN")), QStringLiteral("3000"));
    EXPECT_FALSE(Engine.KeptCopy().isEmpty());
}

// The names of the files of a folder removed while it lives (a file renamed over another one
// replaces it: that is no removal of its name).
class RemovedNames {
public:
    explicit RemovedNames(const QString& folder) : FFd(inotify_init1(IN_NONBLOCK))
    {
        if (FFd >= 0)
            inotify_add_watch(FFd, QFile::encodeName(folder).constData(), IN_DELETE);
    }
    ~RemovedNames()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    QStringList Names() const
    {
        QStringList names;
        alignas(inotify_event) char buffer[8192];
        ssize_t n;
        while (FFd >= 0 && (n = ::read(FFd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0)
                    names << QFile::decodeName(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return names;
    }
    bool Watching() const { return FFd >= 0; }

private:
    int FFd;
};

TEST_F(RepairTest, ACancelDuringTheMendPutsTheFileBackAsItWasAndKeepsTheCopy)
{
    DamageTablePages(Company.Path(), QStringLiteral("LOGIN"), 5, 3);
    // The file is put back by one rename over it: at no moment is there no company file.
    const RemovedNames removed(Folder());
    ASSERT_TRUE(removed.Watching());
    bool cancel = false;
    int asked = 0;
    Engine.OnCancelQuery = [&](bool& c) {
        ++asked;
        c = cancel;
    };
    Engine.OnLog = [&](const QString& line) {
        Log << line;
        if (line == QLatin1String("Please wait while fixing problems..."))
            cancel = true;
    };
    try {
        Engine.Repair(true, QString(), Company.Path(), LocalInfo());
        ADD_FAILURE() << "no cancel";
    } catch (const EAbort& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Repair is cancelled"));
    }
    EXPECT_GE(asked, 2);
    EXPECT_TRUE(Logged(QStringLiteral("Repair is cancelled")));
    EXPECT_TRUE(Logged(QStringLiteral("The file is put back as it was before the repair"))) << Log.join(u'\n').toStdString();
    EXPECT_FALSE(removed.Names().contains(QFileInfo(Company.Path()).fileName())) << removed.Names().join(u',').toStdString();
    // Byte for byte the file the mend was given, and the copy beside it.
    ASSERT_FALSE(Engine.KeptCopy().isEmpty());
    EXPECT_EQ(Digest(Company.Path()), Digest(Engine.KeptCopy()));
    EXPECT_TRUE(Check(Company.Path()).contains(QLatin1String("Summary of validation errors"))) << "still the damaged file";
}

TEST_F(RepairTest, NothingIsTouchedWhileAnotherAttachmentIsOnTheFile)
{
    DamageTablePages(Company.Path(), QStringLiteral("LOGIN"), 5, 2);
    const QString report = Check(Company.Path());
    ASSERT_FALSE(report.isEmpty());
    {
        auto other = OpenCompany(Company.Path());
        try {
            Engine.Repair(true, QString(), Company.Path(), LocalInfo());
            ADD_FAILURE() << "repaired under another attachment";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The database is being used by another process"));
        }
        // The quick check on open skips such a file: the opening sequence decides.
        EXPECT_EQ(Check(Company.Path()), QStringLiteral("-2"));
        other->Close();
    }
    EXPECT_FALSE(Logged(QStringLiteral("Please wait while fixing problems...")));
    EXPECT_TRUE(Engine.KeptCopy().isEmpty());
    EXPECT_EQ(Check(Company.Path()), report) << "not mended";
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
}

TEST_F(RepairTest, FilesTheServerCannotReadAreNeverReportedAsWithoutErrors)
{
    // A missing file: the server cannot open it.
    const QString missing = Folder() + QStringLiteral("missing.gdb");
    try {
        Engine.Repair(true, QString(), missing, LocalInfo());
        ADD_FAILURE() << "a missing file was repaired";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("The database file cannot be read: "))) << e.Message().toStdString();
    }
    EXPECT_FALSE(Logged(QStringLiteral("No Error found")));
    EXPECT_EQ(Check(missing), QStringLiteral("-3"));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // No database at all: the validation cannot start, the move from it fails, and the new
    // database the move made is dropped again.
    Log.clear();
    const QString junk = Folder() + QStringLiteral("junk.gdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'k'));
    f.close();
    const QByteArray before = Digest(junk);
    Names = {QStringLiteral("moved")};
    EXPECT_THROW(Engine.Repair(true, QString(), junk, LocalInfo()), Exception);
    EXPECT_TRUE(Logged(QStringLiteral("Validation Failed, Try to Import Data."))) << Log.join(u'\n').toStdString();
    EXPECT_TRUE(Logged(QStringLiteral("Importing \"%1\"").arg(junk)));
    EXPECT_TRUE(Logged(QStringLiteral("Drop database '%1'.").arg(Folder() + QStringLiteral("moved.GDB"))));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("moved.GDB")));
    EXPECT_EQ(Digest(junk), before);
    EXPECT_EQ(Check(junk), QStringLiteral("-1"));
}

TEST_F(RepairTest, TheCheckBeforeSignInShowsItsStepsAndStopsAtTheFirstSignOfDamage)
{
    QStringList status;
    const auto collect = [&](const QString& text) { status << text; };
    EXPECT_EQ(ValidateCompanyStructure(QString(), Company.Path(), LocalInfo(), collect), QString());
    EXPECT_EQ(status.value(0), QStringLiteral("Please wait while attaching and checking file..."));
    EXPECT_EQ(status.value(1), QStringLiteral("Starting Database's Validation Service"));
    EXPECT_TRUE(status.contains(QStringLiteral("Validate Database's Structures of %1").arg(Company.Path())));

    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 1);
    const QString code = ValidateCompanyStructure(QString(), Company.Path(), LocalInfo(), collect);
    EXPECT_FALSE(code.isEmpty());
    EXPECT_FALSE(code.contains(QLatin1Char('\n'))) << "the first line alone";
    // The unit itself, with messages: the location in capitals, the wait window's bar off.
    TValidateStrukturUnit unit(true);
    unit.PauseMs = 0;
    QProgressBar bar;
    unit.SetProgressBar(&bar);
    unit.SetDatabasePath(Company.Path());
    unit.SetConnection(LocalInfo());
    ASSERT_TRUE(unit.WaitWindow()->isVisible());
    EXPECT_EQ(unit.WaitWindow()->lblWait()->text(), QStringLiteral("Please Wait ! KESTROVA is validating the database's structure"));
    Dialogs.Answer(mrOk);
    EXPECT_FALSE(unit.Validate());
    EXPECT_EQ(unit.ResultCode(), code);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_FALSE(unit.WaitWindow()->WiiProgressBar()->isEnabled());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().first(), QStringLiteral("There're errors on Database Structures! \n\r'LOCALHOST:%1' \n\rPlease Repair it "
                                                         "first before continuing KESTROVA!")
                                              .arg(Company.Path().toUpper()));
}

// ---------------------------------------------------------------- the dialog

class RepairDialogTest : public RepairTest {
protected:
    coretest::SettingsSandbox Sandbox;
};

TEST_F(RepairDialogTest, AClerkCancelsTheFirstTryRepairsAgainAndExitsWithTheRepairedName)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    // The dialog takes company files by their ".GDB" name.
    const QString typed = Folder() + QStringLiteral("damaged.gdb");
    ASSERT_TRUE(QFile::copy(Company.Path(), typed));
    {
        // Five names remembered, the one typed among them.
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 5);
        const QStringList names{QStringLiteral("/a.gdb"), typed, QStringLiteral("/b.gdb"), QStringLiteral("/c.gdb"), QStringLiteral("/d.gdb")};
        for (int i = 0; i < names.size(); ++i)
            reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i + 1), names[i]);
    }
    TfrmRepair::DBInfo() = LocalInfo();
    TfrmRepair form;
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.RecentNames().size(), 5);
    form.Engine().Now = Engine.Now;
    QStringList names{QStringLiteral("fixed")};
    form.Engine().OnInputQuery = [&](const QString&, const QString&, QString& value) {
        value = names.isEmpty() ? value : names.takeFirst();
        return true;
    };
    QStringList log;
    bool pressed = false;
    form.Engine().OnLog = [&](const QString& line) {
        log << line;
        // The clerk presses Cancel while the first try is fixing.
        if (line == QLatin1String("Please wait while fixing problems...") && !pressed) {
            pressed = true;
            QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
        }
    };
    Dialogs.Answer(mrYes); // repair again
    Dialogs.Answer(mrOk);  // your database name now is
    Dialogs.Answer(mrOk);  // repair finished
    // The clerk types the start of the name: the rest comes from the list, then Enter.
    form.edDBName()->lineEdit()->setFocus();
    QTest::keyClicks(form.edDBName()->lineEdit(), typed.left(typed.size() - 5));
    EXPECT_EQ(form.edDBName()->currentText(), typed);
    QTest::keyClick(form.edDBName()->lineEdit(), Qt::Key_Return);

    EXPECT_TRUE(form.isVisible()) << "Cancel during the repair does not close the dialog";
    EXPECT_EQ(form.Attempt(), 2);
    const QString fixed = QFileInfo(Company.Path()).absolutePath() + QStringLiteral("/fixed.GDB");
    EXPECT_EQ(Dialogs.Messages(),
              (QStringList{QStringLiteral("KESTROVA has failed to repair the database!\r\nDo you want to Repair again?"),
                           QStringLiteral("Your database name now is: %1").arg(fixed), QStringLiteral("Repair finished")}));
    EXPECT_TRUE(log.contains(QStringLiteral("Repair is cancelled")));
    EXPECT_TRUE(form.memReport()->toPlainText().contains(QStringLiteral("Your database name now is: %1").arg(fixed)));
    EXPECT_TRUE(form.Panel()->isVisible());
    EXPECT_FALSE(form.btnOK()->isEnabled());
    EXPECT_FALSE(form.btnAlias()->isEnabled());
    EXPECT_FALSE(form.btnSave()->isEnabled());
    EXPECT_FALSE(form.edDBName()->isEnabled());
    EXPECT_TRUE(form.lbRepair()->text().isEmpty());
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("E&xit"));
    EXPECT_TRUE(Check(fixed).isEmpty());
    // The typed name is the last of the five, once.
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 0), 5);
        EXPECT_EQ(reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_5"), QString()), typed);
        EXPECT_EQ(reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_1"), QString()), QStringLiteral("/a.gdb"));
        EXPECT_EQ(reg.ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()), typed);
    }
    EXPECT_EQ(form.ModalResult(), mrNone) << "Cancel during the repair only asked it to stop";
    QTest::mouseClick(form.btnCancel(), Qt::LeftButton);
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

TEST_F(RepairDialogTest, AFileThatCannotBeRepairedGetsTheMessageAfterTheLastTry)
{
    const QString junk = Folder() + QStringLiteral("junk.gdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(64 * 1024, 'k'));
    f.close();
    const QByteArray before = Digest(junk);
    TfrmRepair::DBInfo() = LocalInfo();
    TfrmRepair form;
    form.AfterConstruction();
    form.show();
    form.Engine().OnInputQuery = [&](const QString&, const QString&, QString& value) {
        value = QStringLiteral("moved");
        return true;
    };
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    form.edDBName()->setEditText(junk);
    QTest::mouseClick(form.btnOK(), Qt::LeftButton);
    EXPECT_EQ(form.Attempt(), 3);
    const QStringList messages = Dialogs.Messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages.last(), QStringLiteral("KESTROVA has failed to repair the database!\r\nPlease contact Norvane"));
    EXPECT_EQ(Digest(junk), before);
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("moved.GDB")));
}

TEST_F(RepairDialogTest, TheRepairCommandIsInstalledAndASilentCallRepairsNothing)
{
    const TDataFileCommand previous = SetDataFileCommand(DataFileCommand::Repair, {});
    RegisterRepairCommands();
    TDLLData data;
    data.DBInfo = LocalInfo();
    data.Silent = 1;
    EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::Repair, data), 0);
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    SetDataFileCommand(DataFileCommand::Repair, previous);
    SetStructureValidator({});
}

} // namespace repairtest

#include "support/FirebirdServer.h"

namespace repairtest {

// A company on a server: the same services reached over the network, no copy beside a file
// this computer cannot reach; a server that does not answer is said so.
TEST_F(RepairTest, OnAServerTheFileIsRepairedThroughItsServicesAndAnUnreachableServerIsSaidSo)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/acme.gdb");
    ASSERT_TRUE(QFile::copy(Company.Path(), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TDBInfo info = LocalInfo();
    info.Port = server.Port();
    info.ServerPassword = StoredServerPassword(TestFirebirdServer::SysdbaPassword());
    Names = {QStringLiteral("acme-ok")};
    Dialogs.Answer(mrOk); // your database name now is
    ASSERT_TRUE(Engine.Repair(false, QStringLiteral("localhost"), file, info)) << Log.join(u'\n').toStdString();
    const QString restored = server.DataFolder() + QStringLiteral("/acme-ok.GDB");
    EXPECT_EQ(Engine.RepairedFile(), restored);
    EXPECT_TRUE(Engine.KeptCopy().isEmpty());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Your database name now is: localhost/%1:%2").arg(server.Port()).arg(restored)});
    {
        TRepairDB check;
        check.SetServer(QStringLiteral("localhost"));
        check.SetConnection(info);
        check.SetDatabaseFile(restored);
        QString result = QStringLiteral("not run");
        check.QuickValidate(result);
        EXPECT_TRUE(result.isEmpty()) << result.toStdString();
    }
    server.Stop();

    TRepairDB unreachable;
    info.Port = TestFirebirdServer::FreePort();
    unreachable.SetServer(QStringLiteral("localhost"));
    unreachable.SetConnection(info);
    unreachable.SetDatabaseFile(file);
    Dialogs.Answer(mrOk);
    QString result;
    unreachable.QuickValidate(result);
    EXPECT_EQ(result, QStringLiteral("-1"));
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Can't Connect to Server"));
}

} // namespace repairtest

#include "dbadmin/BackupUnit.h"

namespace repairtest {

// The retries of the repair's restore bring the indexes back inactive, so that duplicates a
// damage left behind cannot stop them; without a retry flag they come back active.
TEST_F(RepairTest, TheRestoreRetriesOfTheRepairLeaveTheIndexesInactive)
{
    const QString gbk = Folder() + QStringLiteral("company.gbk");
    QString error;
    ASSERT_TRUE(TdbBackup().BackupDatabase(QString(), Company.Path(), gbk, QStringLiteral("SYSDBA"), QString(), nullptr, error))
        << error.toStdString();
    struct Case {
        const char* name;
        bool retry1, retry2;
        bool inactive;
    };
    const Case cases[] = {{"first.gdb", false, false, false}, {"second.gdb", true, false, true}, {"third.gdb", true, true, true}};
    for (const Case& c : cases) {
        TdbRestore restore;
        restore.FRetryOption1 = c.retry1;
        restore.FRetryOption2 = c.retry2;
        const QString target = Folder() + QString::fromLatin1(c.name);
        ASSERT_TRUE(restore.RestoreDatabase(QString(), target, gbk, QStringLiteral("SYSDBA"), QString(), 8192, false, nullptr))
            << c.name << restore.Output.join(u'\n').toStdString();
        const int inactive = Value(target, QStringLiteral("select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                          "and RDB$INDEX_INACTIVE = 1"))
                                 .toInt();
        EXPECT_EQ(inactive > 0, c.inactive) << c.name << ": " << inactive;
        EXPECT_EQ(Value(target, QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringLiteral("20000")) << c.name;
    }
}

} // namespace repairtest

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace repairtest {

// A backup tool ahead of the real one on the search path that fails unless it is given the
// switch: the restore fails until the retry that adds it.
class FailingRestoreTool {
public:
    explicit FailingRestoreTool(const QString& passingSwitch)
    {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("gbak"));
        QFile f(FDir.path() + QStringLiteral("/gbak"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncase \" $* \" in *\" %1 \"*) exec \"%2\" \"$@\";; esac\necho \"gbak: ERROR: refused\"\nexit 1\n")
                    .arg(passingSwitch, real)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FPath = qgetenv("PATH");
        qputenv("PATH", FDir.path().toUtf8() + ':' + FPath);
    }
    ~FailingRestoreTool() { qputenv("PATH", FPath); }

private:
    QTemporaryDir FDir;
    QByteArray FPath;
};

// The second try of the restore comes through and the rows are moved from the restored file, or
// only the third does and they are moved from the damaged file: either way the restored database
// is dropped afterwards, nothing but the new one is left under the names the user gave.
TEST_F(RepairTest, ARestoreThatCameThroughOnARetryIsDroppedAfterTheMove)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    struct Case {
        const char* passingSwitch;
        bool fromRestored;
    };
    for (const Case& c : {Case{"-inactive", true}, Case{"-no_validity", false}}) {
        SCOPED_TRACE(c.passingSwitch);
        TempCompany company;
        ASSERT_TRUE(QFile::remove(company.Path()));
        ASSERT_TRUE(QFile::copy(Company.Path(), company.Path()));
        const QString folder = QFileInfo(company.Path()).absolutePath() + QLatin1Char('/');
        FailingRestoreTool tool(QString::fromLatin1(c.passingSwitch));
        Log.clear();
        Names = {QStringLiteral("restored"), QStringLiteral("moved")};
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk); // your database name now is
        try {
            Engine.Repair(true, QString(), company.Path(), LocalInfo());
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        const QString restored = folder + QStringLiteral("restored.GDB");
        EXPECT_EQ(Engine.RestoredFile(), restored);
        EXPECT_TRUE(Logged(QStringLiteral("restore failed, try to import data"))) << Log.join(u'\n').toStdString();
        EXPECT_TRUE(Logged(QStringLiteral("Importing \"%1\"").arg(c.fromRestored ? restored : company.Path())));
        EXPECT_TRUE(Logged(QStringLiteral("Drop database '%1'.").arg(restored))) << Log.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(restored)) << QDir(folder).entryList(QDir::Files).join(u',').toStdString();
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("moved.GDB")));
    }
}

// Spaces, quotes and a leading dash in the names reach the services and the backup tool as
// names: the damaged file is backed up and restored under the name the user typed.
TEST_F(RepairTest, HostileFileNamesAreRepairedAsNames)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    const QString hostile = Folder() + QStringLiteral("-pt \"maju\" 'x' baru.gdb");
    ASSERT_TRUE(QFile::rename(Company.Path(), hostile));
    Names = {QStringLiteral("-new \"one\" 'two'")};
    Dialogs.Answer(mrOk); // your database name now is
    ASSERT_TRUE(Engine.Repair(true, QString(), hostile, LocalInfo())) << Log.join(u'\n').toStdString();
    const QString restored = Folder() + QStringLiteral("-new \"one\" 'two'.GDB");
    EXPECT_EQ(Engine.RepairedFile(), restored);
    EXPECT_EQ(Engine.BackupFile(), Folder() + QStringLiteral("-pt \"maju\" 'x' baru_Repair_171226101530.gbk"));
    EXPECT_EQ(Value(restored, QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringLiteral("20000"));
    EXPECT_TRUE(Check(restored).isEmpty());
}

// The keys a clerk presses in the shown dialog: Enter on an empty name says what is missing and
// leaves it ready, Tab leaves the name as typed; once the repair runs, Enter opens no file
// picker over it and Escape only asks it to stop; Escape closes the dialog that is not running.
TEST_F(RepairDialogTest, KeysPressedBeforeAndWhileTheRepairRuns)
{
    const QString typed = Folder() + QStringLiteral("healthy.gdb");
    ASSERT_TRUE(QFile::copy(Company.Path(), typed));
    Dialogs.SetShowWindow(true);
    TfrmRepair::DBInfo() = LocalInfo();
    TfrmRepair form;
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* edit = form.edDBName()->lineEdit();
    edit->setFocus();

    Dialogs.Answer(mrOk);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Field Database Name must have a value")});
    EXPECT_TRUE(form.btnOK()->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    QTest::keyClicks(edit, typed.left(5));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(form.edDBName()->currentText(), typed.left(5));
    form.edDBName()->setEditText(QString());

    // Any file picker that comes up is noted and closed.
    QStringList pickers;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            pickers << picker->windowTitle();
            picker->reject();
        }
    });
    watch.start();
    QStringList log;
    form.Engine().OnLog = [&](const QString& line) {
        log << line;
        if (log.size() == 1) {
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
            QTest::keyClick(focused, Qt::Key_Return);
            QTest::keyClick(focused, Qt::Key_Escape);
        }
    };
    Dialogs.Answer(mrOk);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(pickers.isEmpty()) << pickers.join(u',').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("No Error found"))) << log.join(u'\n').toStdString();
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Repair is cancelled")) << "Escape asked the repair to stop";
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(form.edDBName()->currentText(), typed);
    EXPECT_EQ(form.btnCancel()->text(), QStringLiteral("E&xit"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Escape);
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

} // namespace repairtest

namespace repairtest {

// A clerk attaches to the file between the repair's steps and posts a sale; the repair then
// fails (cancelled after the backup). The file the clerk works in is not swapped for the copy
// from before the mend under the clerk's feet: what the clerk committed stays in it, and the
// copy stays beside it.
TEST_F(RepairTest, AFailedRepairDoesNotPutTheFileBackUnderAnotherAttachment)
{
    DamageTablePages(Company.Path(), QStringLiteral("SERIALNUMBERENTRY"), 7, 2);
    std::unique_ptr<TIBDatabase> other;
    bool cancel = false;
    Engine.OnCancelQuery = [&](bool& c) { c = cancel; };
    Engine.OnLog = [&](const QString& line) {
        Log << line;
        if (line.startsWith(QLatin1String("Try to backup database")) && !other) {
            other = OpenCompany(Company.Path());
            TIBTransaction tr;
            tr.SetDefaultDatabase(other.get());
            tr.StartTransaction();
            TIBSQL q;
            q.SetDatabase(other.get());
            q.SetTransaction(&tr);
            q.SetSQLText(QStringLiteral("insert into LOGIN (SERIAL_NUMBER, COMPUTER_NAME, USER_ID, IPADDRESS) "
                                        "values ('CLERK', 'PC-CLERK', 99999, '10.0.0.9')"));
            q.ExecQuery();
            q.Close();
            tr.Commit();
            cancel = true;
        }
    };
    EXPECT_THROW(Engine.Repair(true, QString(), Company.Path(), LocalInfo()), EAbort);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Logged(QStringLiteral("The file is put back as it was before the repair"))) << Log.join(u'\n').toStdString();
    ASSERT_FALSE(Engine.KeptCopy().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Engine.KeptCopy()));
    EXPECT_TRUE(Logged(QStringLiteral("Another attachment is on the file: it is not put back; the file as it was before the repair is %1")
                           .arg(Engine.KeptCopy())));
    other->Close();
    other.reset();
    EXPECT_EQ(Value(Company.Path(), QStringLiteral("select count(*) from LOGIN where SERIAL_NUMBER = 'CLERK'")), QStringLiteral("1"))
        << "the clerk's work is in the file";
}

} // namespace repairtest

namespace repairtest {

// The remembered names fill in the box as the clerk types, spelt as they are remembered: a
// name typed in another case is left as typed; Backspace takes the filled-in rest first.
TEST_F(RepairDialogTest, TypingFillsInOnlyARememberedNameSpeltAsTyped)
{
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 2);
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("File_1"), QStringLiteral("/data/Acme.gdb"));
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("File_2"), QStringLiteral("/data/Budi.gdb"));
    }
    TfrmRepair form;
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QLineEdit* edit = form.edDBName()->lineEdit();
    edit->setFocus();
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"/data/A", "/data/Acme.gdb"}, {"/data/a", "/data/a"}, {"/data/b", "/data/b"}, {"/data/B", "/data/Budi.gdb"}};
    for (const Case& c : cases) {
        form.edDBName()->setEditText(QString());
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(form.edDBName()->currentText(), QString::fromLatin1(c.shown)) << c.typed;
    }
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(form.edDBName()->currentText(), QStringLiteral("/data/B"));
}

} // namespace repairtest
