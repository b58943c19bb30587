// The registry-style store (roots, case-insensitive keys, read-only machine root) and the INI
// file that keeps key order.
#include "settings/IniFile.h"
#include "settings/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Points the user's and the machine's configuration folders at a fresh folder.
class SettingsStoreTest : public ::testing::Test {
protected:
    // The variables must be changed before a test asks for a file name or opens a store. The
    // fixture object is created anew for each test, so no settings carry over from one to the
    // next.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The old values are kept first so that TearDown can put them back.
        FOldHome = qgetenv("XDG_CONFIG_HOME");
        FOldDirs = qgetenv("XDG_CONFIG_DIRS");
        qputenv("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/user")).toUtf8());
        // The machine variable is a colon-separated list. Its second folder does not exist, and
        // the tests expect the first to be used.
        qputenv("XDG_CONFIG_DIRS", (FDir.path() + QStringLiteral("/machine:/nonexistent")).toUtf8());
    }
    // The environment belongs to the whole process. Without this, later tests would look in a
    // folder that is removed together with the fixture.
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", FOldHome);
        qputenv("XDG_CONFIG_DIRS", FOldDirs);
    }
    // Writes the machine's file directly, because the store itself refuses writes to that root.
    // The folder is made first, since opening a QFile does not create missing folders.
    void WriteMachineFile(const QByteArray& content)
    {
        QDir().mkpath(FDir.path() + QStringLiteral("/machine/KESTROVA5"));
        // The path comes from the store's own function and so follows the variables set in SetUp.
        // The file is closed, and its content written out, when f leaves scope.
        QFile f(RegistryFileName(TRootKey::HKEY_LOCAL_MACHINE));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Removes the folder and its contents when the fixture object is destroyed, which is after
    // TearDown.
    QTemporaryDir FDir;
    QByteArray FOldHome, FOldDirs;
};

TEST_F(SettingsStoreTest, RootsLiveInTheConfigurationFolders)
{
    EXPECT_EQ(RegistryFileName(TRootKey::HKEY_CURRENT_USER), FDir.path() + QStringLiteral("/user/KESTROVA5/registry.ini"));
    EXPECT_EQ(RegistryFileName(TRootKey::HKEY_LOCAL_MACHINE), FDir.path() + QStringLiteral("/machine/KESTROVA5/registry.ini"));
}

TEST_F(SettingsStoreTest, ValuesRoundTripThroughAFreshStoreWithoutRegardToCase)
{
    {
        // The inner block ends this store's life before the next one opens, so the later reads
        // depend on what reached the file.
        TRegIniFile reg(QStringLiteral("Software\\NVR\\KestrovaVer5"));
        EXPECT_FALSE(reg.SectionExists(QStringLiteral("PREFERENCES")));
        reg.WriteInteger(QStringLiteral("PREFERENCES"), QStringLiteral("Language"), 0);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd/MM/yyyy"));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), true);
        // The equals sign and the blanks inside the value must survive a format that itself
        // divides names from values with an equals sign.
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("LastUser"), QStringLiteral("ADMIN = boss"));
    }
    // Other letter case and a trailing backslash still name the same key.
    TRegIniFile fresh(QStringLiteral("software\\nvr\\KESTROVAVER5\\"));
    EXPECT_TRUE(fresh.SectionExists(QStringLiteral("preferences")));
    // The default differs from the stored value, here 1 against 0, so a failed lookup cannot pass
    // unnoticed.
    EXPECT_EQ(fresh.ReadInteger(QStringLiteral("Preferences"), QStringLiteral("LANGUAGE"), 1), 0);
    EXPECT_EQ(fresh.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("dateformat"), QString()), QStringLiteral("dd/MM/yyyy"));
    EXPECT_TRUE(fresh.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), false));
    EXPECT_EQ(fresh.ReadString(QStringLiteral("database"), QStringLiteral("lastuser"), QString()), QStringLiteral("ADMIN = boss"));
    EXPECT_EQ(fresh.ReadInteger(QStringLiteral("PREFERENCES"), QStringLiteral("Missing"), 42), 42);
    // Rewriting with other letter case keeps one value.
    fresh.WriteInteger(QStringLiteral("preferences"), QStringLiteral("language"), 1);
    // The name keeps the spelling and the place of its first writing: "Language" stays first
    // although it was rewritten as "language".
    EXPECT_EQ(fresh.ReadSection(QStringLiteral("PREFERENCES")),
              (QStringList{QStringLiteral("Language"), QStringLiteral("DateFormat"), QStringLiteral("FontLarge")}));
}

TEST_F(SettingsStoreTest, RegistryKeysOpenCreateAndList)
{
    TRegistry reg;
    // The second argument says whether a missing key may be created. Without it, opening a missing
    // key returns false.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\NVR\\KestrovaVer5\\Grid"), false));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\NVR\\KestrovaVer5\\Grid"), true));
    reg.WriteInteger(QStringLiteral("Width"), 120);
    reg.WriteString(QStringLiteral("Name"), QStringLiteral("Items"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("WIDTH")), 120);
    EXPECT_EQ(reg.GetValueNames(), (QStringList{QStringLiteral("Width"), QStringLiteral("Name")}));
    // Reading an integer raises an exception for text that is no number as well as for a missing
    // value, whereas a missing string just reads as empty.
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Name")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Missing")), ERegistryException);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("name")));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Name")));
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\NVR"), false));
    // Only direct children are listed: Grid lies one level deeper and does not appear.
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("KestrovaVer5")});
    // A path without a leading backslash starts at the open key, here Software\NVR. With one, as
    // in the deletion below, it starts at the root.
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("kestrovaver5\\grid")));
    // Deleting a key takes its subkeys along, as the check for Grid shows.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\Grid")));
}

TEST_F(SettingsStoreTest, MachineRootIsReadOnly)
{
    WriteMachineFile("[Software\\NVR\\KestrovaVer5\\Database]\nPort=3050\n\n[Software\\NVR\\KestrovaVer5\\Empty]\n");
    TRegistry reg(TRootKey::HKEY_LOCAL_MACHINE);
    // Asking for creation does not help on the machine root: the call returns false and raises
    // nothing.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\NVR\\KestrovaVer5\\New"), true));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\nvr\\KestrovaVer5\\database")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("port")), 3050);
    // Opening for reading succeeds, but a write raises an exception instead of being dropped
    // silently. The same holds for TRegIniFile below.
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("Port"), 1), ERegistryException);
    TRegIniFile machine(QStringLiteral("Software\\NVR\\KestrovaVer5"), TRootKey::HKEY_LOCAL_MACHINE);
    EXPECT_THROW(machine.WriteString(QStringLiteral("Database"), QStringLiteral("Port"), QStringLiteral("1")), ERegistryException);
    // The refused writes left the value at 3050.
    EXPECT_EQ(machine.ReadInteger(QStringLiteral("Database"), QStringLiteral("Port"), 0), 3050);
}

TEST_F(SettingsStoreTest, IniFileKeepsKeyOrderAndFindsKeysWithoutRegardToCase)
{
    // The grd folder does not exist yet, so saving has to create it.
    const QString name = FDir.filePath(QStringLiteral("grd/layout.ini"));
    {
        TIniFile ini(name);
        // The names are neither alphabetical nor uniform in case, so a store that sorted them
        // would be caught by the order checks below.
        for (const char* k : {"Zeta", "Alpha", "Mid", "beta"})
            ini.WriteString(QStringLiteral("Columns"), QString::fromLatin1(k), QString::fromLatin1(k).toUpper());
        ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), -5);
        // Rewriting under other letter case replaces the value in place and adds no second key.
        ini.WriteString(QStringLiteral("columns"), QStringLiteral("ALPHA"), QStringLiteral("a=b"));
    }
    TIniFile again(name);
    EXPECT_EQ(again.ReadSections(), (QStringList{QStringLiteral("Columns"), QStringLiteral("Form")}));
    EXPECT_EQ(again.ReadSection(QStringLiteral("COLUMNS")),
              (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("Mid"), QStringLiteral("beta")}));
    EXPECT_EQ(again.ReadString(QStringLiteral("Columns"), QStringLiteral("alpha"), QString()), QStringLiteral("a=b"));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("form"), QStringLiteral("top"), 0), -5);
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Columns"), QStringLiteral("Zeta"), 7), 7); // not an integer
    again.DeleteKey(QStringLiteral("Columns"), QStringLiteral("MID"));
    again.EraseSection(QStringLiteral("FORM"));
    // This object reads the file while again still exists, so the deletions must have been saved
    // as they were made, not when again is destroyed.
    TIniFile third(name);
    // A line is split at its first equals sign, which is why "Alpha=a=b" still means the value
    // a=b.
    EXPECT_EQ(third.ReadSectionValues(QStringLiteral("Columns")),
              (QStringList{QStringLiteral("Zeta=ZETA"), QStringLiteral("Alpha=a=b"), QStringLiteral("beta=BETA")}));
    EXPECT_FALSE(third.SectionExists(QStringLiteral("Form")));
}

TEST_F(SettingsStoreTest, IniFileWithoutAutoSaveWritesOnUpdate)
{
    const QString name = FDir.filePath(QStringLiteral("later.ini"));
    // The false turns off saving on each change, so the value stays in memory until UpdateFile is
    // called.
    TIniFile ini(name, false);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V"));
    EXPECT_FALSE(QFile::exists(name));
    ini.UpdateFile();
    // A separate object reads the value back, so it has to come from the file and not from ini's
    // memory.
    EXPECT_EQ(TIniFile(name).ReadString(QStringLiteral("s"), QStringLiteral("k"), QString()), QStringLiteral("V"));
}

} // namespace
