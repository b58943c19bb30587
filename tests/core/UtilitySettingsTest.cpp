// Workstation settings, the per-user folder and its files, server names, versions, mailing a
// file, user passwords and the stored connection credential.
#include "SettingsSandbox.h"
#include "core/NvPassword.h"
#include "core/UtilitySettings.h"
#include "crypto/Pbkdf2.h"
#include "crypto/Des.h"
#include "crypto/Rsa128.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Windows1252.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

// Exercises the settings, folder, key file and password helpers, mostly against files below the
// path of a SettingsSandbox, which a test creates before it stores or installs anything there.
// Settings are written through TRegIniFile under this root and read back through the getters, so
// both sides have to agree on section and value names. Password and credential tests that need
// known keys call SettingsTestInstallKeys first; the others pass a key or work with the installed
// one. A legacy password goes from EncodeUserPassword to VerifyUserPassword, which asks for a
// rehash, and from there to HashUserPassword.
const QString SettingsTestKey = QStringLiteral("Software\\NVR\\KestrovaVer5");
// The test deployment's keys: not the installed ones.
const char* const SettingsTestKeyFile = "[UserPassword]\nKey=TESTKEYZ\n\n[DBCredential]\n"
                                "Exponent=38D6CD1159A460C14AC3636130C00F71\nModulus=B4817FEB9665B25CDD8540B10DFF05A9\n";

// Creates the folders on the way and replaces any earlier file of that name. An ASSERT here leaves
// only this function, so after a failure the calling test is marked failed but goes on.
void SettingsTestWriteFile(const QString& name, const QByteArray& content, QFileDevice::Permissions permissions)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    // Sets the mode explicitly so that it does not depend on the file-creation mask. Callers rely
    // on it: a key file has to be closed to others, and the mail script has to be executable.
    ASSERT_TRUE(f.setPermissions(permissions));
}

// Needs the sandbox to exist, since the file goes below its path. It replaces any key file there
// and has no section for the report database, which a later test makes use of.
void SettingsTestInstallKeys(const coretest::SettingsSandbox& sandbox)
{
    SettingsTestWriteFile(sandbox.Path() + QStringLiteral("/config/KESTROVA5/keys.ini"), SettingsTestKeyFile,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(WorkstationSettings, DefaultsWhenNothingIsStored)
{
    coretest::SettingsSandbox sandbox;
    EXPECT_EQ(ReadLanguageSetting(), 1);
    EXPECT_EQ(GetListNumericFormat(), QStringLiteral("#,##0.####;(#,##0.####)"));
    EXPECT_EQ(GetPreferenceFontName(), QStringLiteral("MS Sans Serif"));
    // With nothing stored, even 120 dpi does not ask for the large font, so the automatic choice
    // by resolution is off until it is switched on.
    EXPECT_FALSE(IsLargeFontPreferred(120));
    EXPECT_EQ(GetVATCopies(), 1);
    EXPECT_TRUE(IsSingleVATCopy());
    EXPECT_EQ(GetLastUserName(), QString());
    // This default holds while there is no machine file at all; a machine file without a port is
    // an error, as DatabasePortOfTheMachineRoot shows.
    EXPECT_EQ(GetDatabasePort(), 3051);
}

TEST(WorkstationSettings, ValuesRoundTripThroughTheStore)
{
    coretest::SettingsSandbox sandbox;
    SaveLanguageSetting(0);
    EXPECT_EQ(GetLanguageSetting(), 0);
    TRegIniFile reg(SettingsTestKey);
    // Written past the helpers, straight into the store, so the test also pins the section and
    // value names under which the getters look. Renaming one on the getter's side alone would
    // orphan values already stored.
    reg.WriteString(QStringLiteral("preferences"), QStringLiteral("listformsnumericformat"), QStringLiteral("#,##0.00"));
    reg.WriteInteger(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 3);
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("LastUser"), QStringLiteral("BUDI"));
    EXPECT_EQ(GetListNumericFormat(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(GetVATCopies(), 3);
    // The single-copy answer follows the stored count: 3 makes it false, while the default of 1
    // makes it true.
    EXPECT_FALSE(IsSingleVATCopy());
    EXPECT_EQ(GetLastUserName(), QStringLiteral("BUDI"));
}

// Filling in defaults must not overwrite a choice already made: Language is stored as 0 beforehand
// and stays 0, although the default is 1. DateFormat is left without a value, so not every
// preference gets one.
TEST(WorkstationSettings, FirstRunWritesTheFixedDefaultsOnly)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile reg(SettingsTestKey);
    reg.WriteInteger(QStringLiteral("PREFERENCES"), QStringLiteral("Language"), 0);
    EnsureDefaultSettings();
    // The fallback passed to each read differs from the expected value, so a value that was not
    // stored cannot pass the check.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("PREFERENCES"), QStringLiteral("Language"), -1), 0);
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), QString()), QStringLiteral("$00A7844E"));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 0), 1);
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat")));
}

TEST(WorkstationSettings, LargeFontPreference)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile reg(SettingsTestKey);
    struct Case { bool autoLarge, large; int dpi; bool expected; };
    // The two switches work as an or: FontLarge alone is enough at any resolution, even 72 dpi,
    // while FontLargeAuto says yes at 120 dpi and no at 96. With both off, 144 dpi changes
    // nothing.
    const Case cases[] = {
        {true, false, 120, true}, {true, false, 96, false}, {true, true, 96, true}, {false, true, 72, true}, {false, false, 144, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        // Both switches are written for each case, because the store still holds those of the case
        // before.
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLargeAuto"), c.autoLarge);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), c.large);
        EXPECT_EQ(IsLargeFontPreferred(c.dpi), c.expected);
    }
}

TEST(WorkstationSettings, ExplorerColor)
{
    coretest::SettingsSandbox sandbox;
    // With false as second argument the given colour comes straight back and nothing is stored;
    // the missing section below confirms it.
    EXPECT_EQ(GetExplorerColor(0x123456, false), 0x123456u);
    TRegIniFile reg(SettingsTestKey);
    EXPECT_FALSE(reg.SectionExists(QStringLiteral("PREFERENCES")));
    // With true and no stored colour the result is the fixed default, not the colour passed in,
    // and that default is written to the store as well.
    EXPECT_EQ(GetExplorerColor(0x123456, true), 0x00A7844Eu);
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), QString()), QStringLiteral("$00A7844E"));
    struct Case { const char* text; std::uint32_t expected; };
    // A stored colour may be hexadecimal after a dollar sign, a colour name or a decimal number.
    // Red is in the lowest byte, so clBlue is FF0000. Text that is none of these gives the fixed
    // default.
    const Case cases[] = {{"$000000FF", 0xFF}, {"clBlue", 0xFF0000}, {"255", 0xFF}, {"not a colour", 0x00A7844E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), QString::fromLatin1(c.text));
        // Passes 0 so that the default expected for unreadable text cannot have come from the
        // argument.
        EXPECT_EQ(GetExplorerColor(0, true), c.expected);
    }
    // A colour with a name is written as that name, any other as a dollar sign and eight
    // hexadecimal digits.
    EXPECT_EQ(ColorToString(0x00A7844E), QStringLiteral("$00A7844E"));
    EXPECT_EQ(ColorToString(0xFFFFFF), QStringLiteral("clWhite"));
}

TEST(WorkstationSettings, DatabasePortOfTheMachineRoot)
{
    coretest::SettingsSandbox sandbox;
    const QString machine = sandbox.Path() + QStringLiteral("/machine/KESTROVA5/registry.ini");
    // The port differs from the 3051 used without a machine file, so the check can only pass if
    // this file was read.
    SettingsTestWriteFile(machine, "[Software\\NVR\\KestrovaVer5\\Database]\nPort=3050\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(GetDatabasePort(), 3050);
    SettingsTestWriteFile(machine, "[Software\\NVR\\KestrovaVer5\\Database]\nOther=1\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Here the file and its section exist but Port does not. That raises an error instead of
    // falling back to the default port.
    EXPECT_THROW(GetDatabasePort(), ERegistryException);
}

TEST(UserFolders, FoldersAndGeneratedFileNames)
{
    coretest::SettingsSandbox sandbox;
    const QString user = sandbox.Path() + QStringLiteral("/data/KESTROVA5/");
    EXPECT_EQ(GetUserDataFolder(), user);
    // Asking for the folder also creates it, so callers can write there at once. The names end in
    // a slash, which lets them append a file name directly.
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_EQ(GetReportFolder(), user + QStringLiteral("Report/"));
    EXPECT_EQ(GetUserTempFolder(), user + QStringLiteral("Temp/"));
    EXPECT_TRUE(QFileInfo(user + QStringLiteral("Report")).isDir());

    const QString temp = GetUserTempFolder();
    // The call only proposes a name and creates no file. With ExportFile and ExportFile1 present,
    // the next free name is ExportFile2; until the file is written, another call may propose the
    // same name.
    EXPECT_EQ(GetExportFileName(QStringLiteral(".xls")), temp + QStringLiteral("ExportFile.xls"));
    SettingsTestWriteFile(temp + QStringLiteral("ExportFile.xls"), "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    SettingsTestWriteFile(temp + QStringLiteral("ExportFile1.xls"), "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(GetExportFileName(QStringLiteral(".xls")), temp + QStringLiteral("ExportFile2.xls"));

    const QString first = GetTimestampFileName(temp + QStringLiteral("log"));
    EXPECT_TRUE(first.endsWith(QStringLiteral("01")));
    // Eight characters are added to the given name, and the last two are a counter starting at 01.
    EXPECT_EQ(first.size(), QString(temp + QStringLiteral("log")).size() + 8);
    SettingsTestWriteFile(first, "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString second = GetTimestampFileName(temp + QStringLiteral("log"));
    // The first name is taken by now, so the second has to differ. Only the difference is checked,
    // not an exact ending.
    EXPECT_NE(second, first);

    // Only files directly in the folder are deleted; a subfolder has to survive.
    QDir().mkpath(temp + QStringLiteral("sub"));
    DeleteFolderFiles(temp);
    EXPECT_TRUE(QDir(temp).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFileInfo(temp + QStringLiteral("sub")).isDir());
}

TEST(ServerNames, PortsExtensionsAndFolders)
{
    struct PortCase { const char* name; int port; const char* expected; };
    // The port belongs to the server part, before the first colon, so the colon of a drive letter
    // stays untouched. A port already there is replaced, port 0 leaves the name as it is, and a
    // path without a server gets no port because there is nothing to attach it to.
    const PortCase ports[] = {
        {"server:C:\\data\\co.gdb", 3051, "server/3051:C:\\data\\co.gdb"},
        {"server/3050:C:\\data\\co.gdb", 3051, "server/3051:C:\\data\\co.gdb"},
        {"LOCALHOST:/var/db/co.fdb", 3050, "LOCALHOST/3050:/var/db/co.fdb"},
        {"server:C:\\data\\co.gdb", 0, "server:C:\\data\\co.gdb"},
        {"/var/db/co.fdb", 3050, "/var/db/co.fdb"},
    };
    for (const PortCase& c : ports) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddPortToServer(QString::fromLatin1(c.name), c.port), QString::fromLatin1(c.expected));
    }
    struct ExtCase { const char* name; const char* expected; };
    // A trailing dot or backslash is taken off before the extension is added, so "co." does not
    // become "co..gdb". An extension already present is recognised in any case and keeps its
    // spelling.
    const ExtCase exts[] = {
        {"C:\\data\\co", "C:\\data\\co.gdb"}, {"C:\\data\\co.", "C:\\data\\co.gdb"}, {"C:\\data\\CO.GDB", "C:\\data\\CO.GDB"},
        {"C:\\data\\co\\", "C:\\data\\co.gdb"},
    };
    for (const ExtCase& c : exts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddGDBExtension(QString::fromLatin1(c.name)), QString::fromLatin1(c.expected));
    }
    // The folder keeps its final separator and any server in front of it, and both slash and
    // backslash count as separators. A bare file name gives an empty folder.
    EXPECT_EQ(GetDatabaseFolder(QStringLiteral("server:/var/db/co.fdb")), QStringLiteral("server:/var/db/"));
    EXPECT_EQ(GetDatabaseFolder(QStringLiteral("C:\\data\\co.gdb")), QStringLiteral("C:\\data\\"));
    EXPECT_EQ(GetDatabaseFolder(QStringLiteral("co.gdb")), QString());
    EXPECT_EQ(GetDefaultServerName(), QStringLiteral("LOCALHOST"));
    EXPECT_LE(GetLocalComputerName().size(), 15);
}

TEST(Versions, ProgramVersionAndNumberText)
{
    // The version belongs to the whole process, so it is saved here and put back below for the
    // tests that run afterwards.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("5.1.2.3"));
    EXPECT_EQ(GetFileVersionText(), QStringLiteral("5.1.2.3"));
    // Naming the running program's own file gives the same version; for another file the call
    // raises an error that names the file.
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral("5.1.2.3"));
    try {
        GetFileVersionText(QStringLiteral("/etc/hostname"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can't get file version information for /etc/hostname"));
    }
    QCoreApplication::setApplicationVersion(saved);
    // The parts are padded to a fixed width and joined: 5, 1, 02 and 0003 give 51020003, and 5, 0,
    // 12 and 1234 give 50121234.
    EXPECT_EQ(VersionToNumberText(QStringLiteral("5.1.2.3")), QStringLiteral("51020003"));
    EXPECT_EQ(VersionToNumberText(QStringLiteral("5.0.12.1234")), QStringLiteral("50121234"));
}

TEST(Mail, HandsTheFileToXdgEmail)
{
    coretest::SettingsSandbox sandbox;
    const QString bin = sandbox.Path() + QStringLiteral("/bin");
    const QString record = sandbox.Path() + QStringLiteral("/args.txt");
    // A small script under the name xdg-email writes its arguments to a file and ends with the
    // code in MAIL_EXIT, or 0 if that is not set. No mail program is started, and the test can
    // choose between success and failure.
    SettingsTestWriteFile(bin + QStringLiteral("/xdg-email"),
              QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\nexit ${MAIL_EXIT:-0}\n").arg(record).toUtf8(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The script's folder goes in front so that it is found before any installed xdg-email. The
    // old value follows it and is restored at the end, since the environment is shared by the
    // whole process.
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);
    EXPECT_TRUE(SendFileByMail(sandbox.Path() + QStringLiteral("/report.pdf")));
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The arguments reach the file joined by blanks and with a line end from echo, which is why
    // the content is trimmed first.
    EXPECT_EQ(f.readAll().trimmed(), ("--attach " + sandbox.Path() + QStringLiteral("/report.pdf")).toUtf8());
    // The script inherits this variable and exits with 3. The helper must therefore wait for the
    // program to end and turn a non-zero exit code into false.
    qputenv("MAIL_EXIT", "3");
    EXPECT_FALSE(SendFileByMail(sandbox.Path() + QStringLiteral("/report.pdf")));
    qunsetenv("MAIL_EXIT");
    qputenv("PATH", oldPath);
}

// Offers its port only as a Qt property, which MEMBER ties to the field without a getter. Q_OBJECT
// in a source file needs the moc include at the end of the file.
class TNvhttpserver : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Port MEMBER FPort)
public:
    explicit TNvhttpserver(QObject* parent) : QObject(parent) {}
    int FPort = 8090;
};

TEST(LocalServer, AddressOfTheMainFormsServer)
{
    // Declared before the timer, so the timer is destroyed first and takes itself off the child
    // list; otherwise the parent would try to delete an object on the stack. The server is created
    // with new and deleted by its parent.
    QObject mainForm;
    EXPECT_EQ(GetLocalServerURL(&mainForm), QString());
    EXPECT_EQ(GetLocalServerURL(nullptr), QString());
    // A child of another class that comes before the server and has to be passed over in the
    // search.
    QTimer other(&mainForm);
    auto* server = new TNvhttpserver(&mainForm);
    EXPECT_EQ(GetLocalServerURL(&mainForm), QStringLiteral("http://127.0.0.1:8090/"));
    server->FPort = 70000; // a 16-bit port
    // Only the low 16 bits of the port remain: 70000 - 65536 = 4464.
    EXPECT_EQ(GetLocalServerURL(&mainForm), QStringLiteral("http://127.0.0.1:4464/"));
    TrimWorkingSet();
}

TEST(KeyFile, InstalledOwnerOnlyWithDefaultsAndRefusedWhenOthersMayRead)
{
    coretest::SettingsSandbox sandbox;
    // Asking for the name is enough to create the key file, with default values in it.
    const QString name = GetKeySettingsFileName();
    EXPECT_EQ(name, sandbox.Path() + QStringLiteral("/config/KESTROVA5/keys.ini"));
    // Qt also reports what the current user may do, as separate flags. They are masked out so that
    // only the owner, group and other rights are compared.
    EXPECT_EQ(QFile::permissions(name) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadKeySetting(QStringLiteral("UserPassword"), QStringLiteral("Key")), QStringLiteral("PELTIKOR"));
    // The modulus is 32 hexadecimal digits, which is 128 bits.
    EXPECT_EQ(ReadKeySetting(QStringLiteral("DBCredential"), QStringLiteral("Modulus")).size(), 32);
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Read permission for others alone is enough for a refusal. The check is made when the name is
    // asked for, so every read that goes through this call is covered.
    EXPECT_THROW(GetKeySettingsFileName(), Exception);
}

// The report database signs in with values of the key file, the installed ones by default,
// also for a key file made before they were installed; the report keeps them out of its layout
// and a failed connection does not tell them.
TEST(KeyFile, ReportDatabaseSignInIsASettingWithTheInstalledValues)
{
    coretest::SettingsSandbox sandbox;
    QString user, password;
    // No key file has been written by the test at this point, so these are the values the program
    // installs itself.
    GetReportDatabaseCredentials(user, password);
    EXPECT_EQ(user, QStringLiteral("yql#8"));
    EXPECT_EQ(password, QStringLiteral("qlx#7316"));

    SettingsTestInstallKeys(sandbox); // a key file without the section
    // The file now in place has keys but no section for the report database. The sign-in has to
    // fall back to the installed values and not to empty ones.
    GetReportDatabaseCredentials(user, password);
    EXPECT_EQ(user, QStringLiteral("yql#8"));
    EXPECT_EQ(password, QStringLiteral("qlx#7316"));

    // Replaces the file with one that holds its own sign-in, so the values found in the report
    // below can only come from here.
    SettingsTestWriteFile(sandbox.Path() + QStringLiteral("/config/KESTROVA5/keys.ini"),
                          QByteArray(SettingsTestKeyFile) + "\n[ReportDatabase]\nUserName=CLERK\nPassword=Rahasia#42\n",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TfrxReport report;
    ApplyReportDatabaseCredentials(report);
    EXPECT_EQ(report.DatabaseUserName(), QStringLiteral("CLERK"));
    EXPECT_EQ(report.DatabasePassword(), QStringLiteral("Rahasia#42"));
    auto* database = new TfrxNvIBDatabase(report.DataPage());
    database->SetName(QStringLiteral("NvxDatabase"));
    // Names a file that does not exist, so the connection has to fail and produce the message
    // examined below.
    database->SetDatabaseName(sandbox.Path() + QStringLiteral("/no such company.fdb"));
    // The saved layout is looked through for part of the password, since a layout can be kept or
    // handed on without the key file.
    EXPECT_FALSE(report.SaveToString().contains(QLatin1String("Rahasia")));
    try {
        database->Database();
        ADD_FAILURE() << "connected to a company that does not exist";
    } catch (const Exception& e) {
        EXPECT_FALSE(e.Message().contains(QLatin1String("Rahasia"))) << e.Message().toStdString();
    }
}

// The key file is created owner-only by the call that creates it: a watcher that looks at the
// file while it is made again and again, with a file-creation mask that lets everyone read,
// never sees another mode.
TEST(KeyFile, NeverReadableByOthersWhileItIsMade)
{
    coretest::SettingsSandbox sandbox;
    // The path is put together by hand, because asking the program for it would already create the
    // file before the watcher runs.
    const QString name = sandbox.Path() + QStringLiteral("/config/KESTROVA5/keys.ini");
    const QByteArray path = QFile::encodeName(name);
    // With a mask of 0 the mode requested at creation is the mode the file gets, so a file opened
    // with wide rights and narrowed afterwards would be visible for a moment. The mask applies to
    // the whole process and is put back after the join.
    const mode_t oldMask = ::umask(0);
    std::atomic<bool> done{false};
    std::atomic<int> seen{0}, open{0};
    std::thread watcher([&] {
        struct stat st {};
        while (!done.load()) {
            // While the file is missing stat fails and the round is not counted; only moments when
            // it exists are judged.
            if (::stat(path.constData(), &st) == 0) {
                seen.fetch_add(1);
                // The mask 07777 cuts off the file type and leaves the permission bits, which must
                // be exactly read and write for the owner.
                if ((st.st_mode & 07777) != 0600)
                    open.fetch_add(1);
            }
        }
    });
    // Up to 300 creations give the watcher many chances to look at the right moment; the first
    // wrong mode ends the loop early.
    for (int i = 0; i < 300 && open.load() == 0; ++i) {
        try {
            GetKeySettingsFileName();
        } catch (...) {
            // The exception is caught here because leaving the test with the watcher still
            // joinable would end the whole program. After the break the watcher is stopped and
            // joined as usual.
            ADD_FAILURE() << "the key file was not made";
            break;
        }
        // Removed so that the next round has to create the file again instead of finding it.
        QFile::remove(name);
    }
    // Must come before the join, as the watcher loops until it sees this flag.
    done = true;
    watcher.join();
    ::umask(oldMask);
    EXPECT_EQ(open.load(), 0) << "the key file was seen readable by others " << open.load() << " times out of " << seen.load();
}

// The legacy form upper-cases the letters a to z only: a stored form made that way from a
// password with other letters still signs in, once, and is then replaced by the salted hash.
TEST(UserPasswords, LegacyFormUpperCasesOnlyAToZ)
{
    coretest::SettingsSandbox sandbox;
    // The reference below is computed with the key of this file, so it has to be in place before
    // any stored form is encoded or verified.
    SettingsTestInstallKeys(sandbox);
    // The stored form as the legacy rule builds it, byte by byte, from the name and password
    // in the 8-bit code page of the stored forms (Windows-1252).
    const auto legacyReference = [](const QByteArray& name, const QByteArray& password) {
        const auto upperAZ = [](QByteArray b) {
            for (char& c : b)
                if (c >= 'a' && c <= 'z') c = char(c - 32);
            return b;
        };
        // The name is cut to 8 bytes or filled up with NUL bytes to 8, then combined with the key
        // setting by exclusive or, byte by byte. For budi the last four key bytes are therefore
        // those of the setting unchanged.
        QByteArray n = upperAZ(name).left(8);
        n.append(QByteArray(8 - n.size(), '\0'));
        QByteArray key(8, '\0');
        for (int i = 0; i < 8; ++i) key[i] = char(n[i] ^ "TESTKEYZ"[i]);
        QByteArray plain = upperAZ(password);
        // Fills the password with NUL bytes to a multiple of 8: seven bytes get one, eight get
        // none. An empty password would get none as well, so it is given a whole block.
        plain.append(QByteArray((8 - plain.size() % 8) % 8 + (plain.isEmpty() ? 8 : 0), '\0'));
        return QString::fromLatin1(TDesCipher(key).EncryptECB(plain).toHex().toUpper());
    };
    // name and stored: Windows-1252 bytes; typed: UTF-8.
    struct Case { const char* name; const char* stored; const char* typed; bool accepted; };
    // An accented letter has to be typed in the case it was stored in: é typed for é passes
    // whatever the case of the letters around it, É does not. Some literals are cut in two because
    // a hexadecimal escape would otherwise swallow a following letter such as e.
    const Case cases[] = {
        {"budi", "caf\xe9", "caf\u00e9", true},
        {"budi", "caf\xe9", "CAF\u00e9", true},
        {"budi", "stra\xdf" "e", "STRA\u00dfE", true},
        {"jos\xe9", "\xf1" "and\xfa", "\u00f1AND\u00fa", true},
        {"budi", "rahasia", "RAHASIA", true},
        {"budi", "caf\xe9", "CAF\u00c9", false},
        {"budi", "stra\xdf" "e", "STRASSE", false},
        // Letters and signs of the code page beyond Latin-1 keep their own bytes, never '?'.
        {"budi", "\x8auro", "\u0160uro", true},
        {"budi", "\x9auro", "\u0161URO", true},
        {"budi", "\x9auro", "\u0160URO", false},
        {"budi", "\x80uro", "\u20acuro", true},
        {"budi", "\x80uro", "?uro", false},
        {"\x8a" "andi", "rahasia", "rahasia", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored + " typed " + c.typed);
        const QString name = TextFromWindows1252(c.name), typed = QString::fromUtf8(c.typed);
        const QString stored = legacyReference(c.name, c.stored);
        // Ties the program's encoder to the independent reference before anything is verified, so
        // a mistake shared by encoder and verifier would show here.
        EXPECT_EQ(EncodeUserPassword(name, TextFromWindows1252(c.stored)), stored);
        bool rehash = false;
        EXPECT_EQ(VerifyUserPassword(name, typed, stored, rehash), c.accepted);
        // A rehash is asked for exactly when a legacy form was accepted; a wrong password must not
        // cause the stored form to be replaced.
        EXPECT_EQ(rehash, c.accepted);
        if (!c.accepted)
            continue;
        // What the caller would do next: hash the password just typed. The new form must accept
        // the same text and ask for no further rehash.
        const QString hashed = HashUserPassword(typed);
        EXPECT_TRUE(VerifyUserPassword(name, typed, hashed, rehash));
        EXPECT_FALSE(rehash);
    }
}

TEST(UserPasswords, LegacyFormIsCaseInsensitiveAndBlockSized)
{
    struct Case { const char* name; const char* password; int length; };
    // Each block of 8 bytes gives 16 hexadecimal digits. Nine characters need two blocks and so 32
    // digits, while exactly 16 characters also give 32, with no extra block for padding. The empty
    // password still fills one block.
    const Case cases[] = {{"admin", "", 16}, {"admin", "secret", 16}, {"admin", "12345678", 16}, {"admin", "123456789", 32},
                          {"", "x", 16}, {"averylongusername", "sixteen chars!!!", 32},
                          {"admin", "twenty-four characters!!", 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        // The key is passed in, so these checks need neither a key file nor a sandbox.
        const QString stored = EncodeUserPassword(QString::fromLatin1(c.name), QString::fromLatin1(c.password), QStringLiteral("PELTIKOR"));
        EXPECT_EQ(stored.size(), c.length);
        EXPECT_EQ(stored, stored.toUpper());
        EXPECT_EQ(stored, EncodeUserPassword(QString::fromLatin1(c.name).toUpper(), QString::fromLatin1(c.password).toUpper(),
                                             QStringLiteral("PELTIKOR")));
    }
    // The user name takes part in the key; a key of another length forms no stored form.
    EXPECT_NE(EncodeUserPassword(QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("PELTIKOR")),
              EncodeUserPassword(QStringLiteral("b"), QStringLiteral("p"), QStringLiteral("PELTIKOR")));
    EXPECT_EQ(EncodeUserPassword(QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("SHORT")), QString());
    // Only the first 8 characters of the name make the key.
    EXPECT_EQ(EncodeUserPassword(QStringLiteral("SUPERVISOR"), QStringLiteral("p"), QStringLiteral("PELTIKOR")),
              EncodeUserPassword(QStringLiteral("SUPERVISION"), QStringLiteral("p"), QStringLiteral("PELTIKOR")));
    // SUPERVAS differs from SUPERVISOR in the seventh letter, within the part that counts, so the
    // keys and the stored forms differ.
    EXPECT_NE(EncodeUserPassword(QStringLiteral("SUPERVISOR"), QStringLiteral("p"), QStringLiteral("PELTIKOR")),
              EncodeUserPassword(QStringLiteral("SUPERVAS"), QStringLiteral("p"), QStringLiteral("PELTIKOR")));
    // The form of a deleted user matches no password, not even its own text.
    coretest::SettingsSandbox sandbox;
    // Starts as true so that a refusal has to clear it; a flag left over from an earlier call must
    // not trigger a rehash.
    bool rehash = true;
    for (const char* typed : {"-1", "", "2D31"}) {
        EXPECT_FALSE(VerifyUserPassword(QStringLiteral("LAMA"), QString::fromLatin1(typed), QStringLiteral("-1"), rehash));
        EXPECT_FALSE(rehash);
    }
    // An empty name makes the key the key setting itself: DES of one NUL block under PELTIKOR.
    EXPECT_EQ(EncodeUserPassword(QString(), QString(), QStringLiteral("PELTIKOR")),
              EncodeUserPassword(QString(QChar(0)) + QStringLiteral("ignored"), QString(QChar(0)) + QStringLiteral("x"),
                                 QStringLiteral("PELTIKOR")));
}

TEST(UserPasswords, HashedFormAndOneTimeLegacyAcceptance)
{
    coretest::SettingsSandbox sandbox;
    SettingsTestInstallKeys(sandbox);
    const QString legacy = EncodeUserPassword(QStringLiteral("budi"), QStringLiteral("Rahasia"));
    // Without a key argument the encoder takes the key from the key file, which gives the same
    // form as passing that key explicitly.
    EXPECT_EQ(legacy, EncodeUserPassword(QStringLiteral("budi"), QStringLiteral("Rahasia"), QStringLiteral("TESTKEYZ")));
    bool rehash = false;
    // Name and password are both typed in another case than the one they were encoded with, and
    // still match.
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("BUDI"), QStringLiteral("rahasia"), legacy, rehash));
    EXPECT_TRUE(rehash);
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("wrong"), legacy, rehash));
    // The flag was true after the accepted password before, so this also shows that a refusal
    // resets it.
    EXPECT_FALSE(rehash);

    const QString hashed = HashUserPassword(QStringLiteral("Rahasia"));
    EXPECT_TRUE(IsHashedUserPassword(hashed));
    EXPECT_FALSE(IsHashedUserPassword(legacy));
    EXPECT_NE(hashed, HashUserPassword(QStringLiteral("Rahasia"))); // salted
    // The hashed form ignores the case of a to z just as the legacy form does, so a user who typed
    // capitals before can still sign in after the rehash.
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("RAHASIA"), hashed, rehash));
    EXPECT_FALSE(rehash);
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia1"), hashed, rehash));
    // The label is right but the count, salt and hash are unreadable. The answer has to be false,
    // not an exception.
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"), QStringLiteral("PBKDF2-SHA256$x$y$z"), rehash));
}

// A stored hash whose iteration count is absurd is refused as damaged at once: a row carrying
// 2^31 - 1 iterations would otherwise hold sign-in for minutes; a tiny count is refused too.
TEST(UserPasswords, AnIterationCountOutsideItsRangeIsADamagedPassword)
{
    const QByteArray salt("0123456789abcdef");
    // Builds a stored form by hand: label, iteration count, salt and hash, separated by dollar
    // signs, the last two in Base64. The hash is taken over the upper-cased password, because that
    // is what the verifier derives from the typed one.
    const auto stored = [&](int iterations) {
        return QStringLiteral("PBKDF2-SHA256$%1$%2$%3")
            .arg(QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                 QString::fromLatin1(Pbkdf2HmacSha256(QByteArrayLiteral("RAHASIA"), salt, iterations, 32).toBase64()));
    };
    bool rehash = false;
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"), stored(1000), rehash));
    // The hash is correct for 999 iterations, so only the count can be the reason for the refusal;
    // 1000 is still accepted above.
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"), stored(999), rehash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"), stored(1), rehash));
    // Put together without computing the hash, which with this many iterations would take very
    // long. The test finishes promptly only if the verifier refuses the count before it starts to
    // derive anything.
    const QString fake = QStringLiteral("PBKDF2-SHA256$%1$%2$%3")
                             .arg(QStringLiteral("2147483647"), QString::fromLatin1(salt.toBase64()),
                                  QString::fromLatin1(QByteArray(32, 'x').toBase64()));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"), fake, rehash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("budi"), QStringLiteral("rahasia"),
                                    QString(fake).replace(QStringLiteral("2147483647"), QStringLiteral("2000001")), rehash));
    EXPECT_FALSE(rehash);
}

TEST(StoredCredential, DecryptsWithTheKeyOfTheKeyFile)
{
    coretest::SettingsSandbox sandbox;
    SettingsTestInstallKeys(sandbox);
    // The public half of the test key: the modulus equals the one in the installed key file, which
    // holds the matching private exponent. Texts encrypted here can therefore be read by the
    // program.
    const TRsa128 testPublicKey(65537, HexToUInt128(QStringLiteral("B4817FEB9665B25CDD8540B10DFF05A9")));
    // Covers a short text, an empty one and one of 26 characters, which does not fit in a single
    // block of a 128-bit key.
    for (const char* secret : {"masterkey", "", "p@ss w0rd with more blocks"}) {
        SCOPED_TRACE(secret);
        const QString stored = QString::fromLatin1(testPublicKey.EncryptBlocks(secret).toBase64());
        EXPECT_EQ(DecryptDBPassword(stored), QString::fromLatin1(secret));
        // Giving the exponent and modulus directly has to lead to the same text as taking them
        // from the key file.
        EXPECT_EQ(TNvPassword(QStringLiteral("38D6CD1159A460C14AC3636130C00F71"), QStringLiteral("B4817FEB9665B25CDD8540B10DFF05A9"))
                      .Decrypt(stored),
                  QString::fromLatin1(secret));
    }
    QString broken = QString::fromLatin1(testPublicKey.EncryptBlocks("masterkey").toBase64());
    // A line break inside the Base64 text, as wrapping would put there, is refused with an error
    // and not skipped.
    broken.insert(8, QStringLiteral("\r\n"));
    try {
        DecryptDBPassword(broken);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid Base64 Character"));
    }
}

// No key file is installed by the test, so the modulus read here and the private exponent used by
// TNvPassword are the program's own. Changing only one of the two would break this round trip.
TEST(StoredCredential, InstalledKeyIsAWorkingPair)
{
    coretest::SettingsSandbox sandbox;
    // The installed private key decrypts what its public half (exponent 65537) encrypted.
    const TUInt128 modulus = HexToUInt128(ReadKeySetting(QStringLiteral("DBCredential"), QStringLiteral("Modulus")));
    const QString stored = QString::fromLatin1(TRsa128(65537, modulus).EncryptBlocks("sysdba-pw").toBase64());
    EXPECT_EQ(TNvPassword().Decrypt(stored), QStringLiteral("sysdba-pw"));
}

} // namespace

#include "UtilitySettingsTest.moc"
