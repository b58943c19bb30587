#include "UtilitySettings.h"

#include "NvPassword.h"
#include "crypto/Des.h"
#include "crypto/Pbkdf2.h"
#include "os/MailFile.h"
#include "os/OwnerOnlyFile.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
#include "settings/IniFile.h"
#include "settings/Registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QVariant>

#include <malloc.h>

namespace UtilitySettingsDetail {

const QString Preferences = QStringLiteral("PREFERENCES");
constexpr std::uint32_t DefaultExplorerColor = 0x00A7844Eu;
constexpr int HashIterations = 120000;
// The iteration counts a stored password may carry: a row outside them is damaged (or was
// written to stall sign-in) and never matches any password.
constexpr int MinHashIterations = 1000;
constexpr int MaxHashIterations = 2000000;
const QString HashPrefix = QStringLiteral("PBKDF2-SHA256$");

// The values installed in a new key file come from this file beside the program.
const char* const InstalledKeyDefaultsFile = "keys.default.ini";

TRegIniFile UserSettings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

QString ConfigHome()
{
    QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base;
}

QString DataHome()
{
    QString base = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (base.isEmpty() && !QDir::homePath().isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base;
}

QString EnsureFolder(const QString& folder)
{
    QDir().mkpath(folder);
    return folder;
}

struct TColorName { const char* Name; std::uint32_t Value; };
constexpr TColorName ColorNames[] = {
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

} // namespace UtilitySettingsDetail

QString ReadPreferenceString(const QString& name, const QString& defaultValue)
{
    return UtilitySettingsDetail::UserSettings().ReadString(UtilitySettingsDetail::Preferences, name, defaultValue);
}

void EnsureDefaultSettings()
{
    TRegIniFile reg = UtilitySettingsDetail::UserSettings();
    auto putInt = [&](const QString& section, const QString& name, int v) {
        if (!reg.ValueExists(section, name)) reg.WriteInteger(section, name, v);
    };
    auto putText = [&](const QString& section, const QString& name, const QString& v) {
        if (!reg.ValueExists(section, name)) reg.WriteString(section, name, v);
    };
    putInt(UtilitySettingsDetail::Preferences, QStringLiteral("Language"), 1);
    putText(UtilitySettingsDetail::Preferences, QStringLiteral("ListFormsNumericFormat"), QStringLiteral("#,##0.####;(#,##0.####)"));
    putText(UtilitySettingsDetail::Preferences, QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
    putInt(UtilitySettingsDetail::Preferences, QStringLiteral("FontLargeAuto"), 0);
    putInt(UtilitySettingsDetail::Preferences, QStringLiteral("FontLarge"), 0);
    putText(UtilitySettingsDetail::Preferences, QStringLiteral("ExplorerColor"), ColorToString(UtilitySettingsDetail::DefaultExplorerColor));
    putInt(UtilitySettingsDetail::Preferences, QStringLiteral("AutoShowSearchForm"), 1);
    putInt(UtilitySettingsDetail::Preferences, QStringLiteral("AutoSearchFormOnDescription"), 1);
    putInt(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 1);
}

int ReadLanguageSetting()
{
    return UtilitySettingsDetail::UserSettings().ReadInteger(UtilitySettingsDetail::Preferences, QStringLiteral("Language"), 1);
}

int GetLanguageSetting()
{
    return ReadLanguageSetting();
}

void SaveLanguageSetting(int language)
{
    UtilitySettingsDetail::UserSettings().WriteInteger(UtilitySettingsDetail::Preferences, QStringLiteral("Language"), language);
}

QString GetListNumericFormat()
{
    return UtilitySettingsDetail::UserSettings().ReadString(UtilitySettingsDetail::Preferences, QStringLiteral("ListFormsNumericFormat"),
                                     QStringLiteral("#,##0.####;(#,##0.####)"));
}

QString GetPreferenceFontName()
{
    return UtilitySettingsDetail::UserSettings().ReadString(UtilitySettingsDetail::Preferences, QStringLiteral("FontName"), QStringLiteral("MS Sans Serif"));
}

bool IsLargeFontPreferred(int dotsPerInch)
{
    const TRegIniFile reg = UtilitySettingsDetail::UserSettings();
    if (reg.ReadBool(UtilitySettingsDetail::Preferences, QStringLiteral("FontLargeAuto"), false) && dotsPerInch > 96)
        return true;
    return reg.ReadBool(UtilitySettingsDetail::Preferences, QStringLiteral("FontLarge"), false);
}

bool TryStringToColor(const QString& text, std::uint32_t& color)
{
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(u'$')) {
        const qulonglong v = t.mid(1).toULongLong(&ok, 16);
        if (ok && v <= 0xFFFFFFFFull) { color = std::uint32_t(v); return true; }
        return false;
    }
    const qlonglong v = t.toLongLong(&ok, 10);
    if (ok && v >= INT32_MIN && v <= 0xFFFFFFFFll) { color = std::uint32_t(v); return true; }
    for (const UtilitySettingsDetail::TColorName& c : UtilitySettingsDetail::ColorNames)
        if (t.compare(QLatin1String(c.Name), Qt::CaseInsensitive) == 0) { color = c.Value; return true; }
    return false;
}

QString ColorToString(std::uint32_t color)
{
    for (const UtilitySettingsDetail::TColorName& c : UtilitySettingsDetail::ColorNames)
        if (c.Value == color) return QLatin1String(c.Name);
    return u'$' + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

std::uint32_t GetExplorerColor(std::uint32_t defaultColor, bool enabled)
{
    if (!enabled)
        return defaultColor;
    TRegIniFile reg = UtilitySettingsDetail::UserSettings();
    const QString defaultText = ColorToString(UtilitySettingsDetail::DefaultExplorerColor);
    if (!reg.SectionExists(UtilitySettingsDetail::Preferences))
        reg.WriteString(UtilitySettingsDetail::Preferences, QStringLiteral("ExplorerColor"), defaultText);
    std::uint32_t c = UtilitySettingsDetail::DefaultExplorerColor;
    if (!TryStringToColor(reg.ReadString(UtilitySettingsDetail::Preferences, QStringLiteral("ExplorerColor"), defaultText), c))
        c = UtilitySettingsDetail::DefaultExplorerColor;
    return c;
}

int GetVATCopies()
{
    return UtilitySettingsDetail::UserSettings().ReadInteger(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), 1);
}

bool IsSingleVATCopy()
{
    return GetVATCopies() == 1;
}

QString GetLastUserName()
{
    return UtilitySettingsDetail::UserSettings().ReadString(QStringLiteral("Database"), QStringLiteral("LastUser"), QString());
}

int GetDatabasePort()
{
    TRegistry reg(TRootKey::HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(KestrovaRegistryKey) + QStringLiteral("\\Database")))
        return 3051;
    return reg.ReadInteger(QStringLiteral("Port"));
}

// ---- folders and files ----

QString GetUserDataFolder(const QString& fallback)
{
    const QString base = UtilitySettingsDetail::DataHome();
    if (base.isEmpty())
        return fallback;
    return UtilitySettingsDetail::EnsureFolder(base + QStringLiteral("/KESTROVA5/"));
}

QString GetReportFolder()
{
    QString f = GetUserDataFolder();
    if (!f.endsWith(u'/')) f += u'/';
    return UtilitySettingsDetail::EnsureFolder(f + QStringLiteral("Report/"));
}

QString GetUserTempFolder()
{
    QString f = GetUserDataFolder();
    if (!f.endsWith(u'/')) f += u'/';
    return UtilitySettingsDetail::EnsureFolder(f + QStringLiteral("Temp/"));
}

void DeleteFolderFiles(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

QString GetExportFileName(const QString& extension)
{
    const QString folder = GetUserTempFolder();
    QString name = folder + QStringLiteral("ExportFile") + extension;
    for (int i = 1; QFileInfo::exists(name); ++i)
        name = folder + QStringLiteral("ExportFile") + QString::number(i) + extension;
    return name;
}

QString GetTimestampFileName(const QString& prefix)
{
    const QString stamp = FormatDateTime(QStringLiteral("ddhhnn"), Now(), DefaultFormatSettings());
    for (int i = 1;; ++i) {
        const QString name = prefix + stamp + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString GetDatabaseFolder(const QString& databaseFileName)
{
    const int p = int(std::max(databaseFileName.lastIndexOf(u'/'), databaseFileName.lastIndexOf(u'\\')));
    return p < 0 ? QString() : databaseFileName.left(p + 1);
}

// ---- versions, names, mail ----

void GetFileVersion(const QString& fileName, int& major, int& minor, int& release, int& build)
{
    const QString program = QCoreApplication::applicationFilePath();
    const bool isProgram = fileName.isEmpty()
                           || (!program.isEmpty() && QFileInfo(fileName).canonicalFilePath() == QFileInfo(program).canonicalFilePath());
    const QStringList parts = QCoreApplication::applicationVersion().split(u'.');
    bool ok = isProgram && !QCoreApplication::applicationVersion().isEmpty() && parts.size() <= 4;
    int v[4] = {0, 0, 0, 0};
    for (int i = 0; ok && i < parts.size(); ++i) {
        v[i] = parts[i].toInt(&ok);
        ok = ok && v[i] >= 0 && v[i] <= 0xFFFF;
    }
    if (!ok)
        throw Exception(QStringLiteral("Can't get file version information for ") + fileName);
    major = v[0]; minor = v[1]; release = v[2]; build = v[3];
}

QString GetFileVersionText(const QString& fileName)
{
    int a, b, c, d;
    GetFileVersion(fileName, a, b, c, d);
    return Format(QStringLiteral("%d.%d.%d.%d"), {a, b, c, d});
}

QString VersionToNumberText(const QString& version)
{
    const QStringList p = version.split(u'.');
    const QString third = p.value(2), fourth = p.value(3);
    return p.value(0) + p.value(1) + QString(std::max<qsizetype>(0, 2 - third.size()), u'0') + third
           + QString(std::max<qsizetype>(0, 4 - fourth.size()), u'0') + fourth;
}

QString GetDefaultServerName()
{
    return QStringLiteral("LOCALHOST");
}

QString GetLocalComputerName()
{
    return QSysInfo::machineHostName().left(15);
}

QString AddPortToServer(const QString& name, int port)
{
    const int colon = int(name.indexOf(u':'));
    if (colon < 0 || port <= 0)
        return name;
    const int slash = int(name.indexOf(u'/'));
    const QString server = (slash > 0 && slash < colon) ? name.left(slash) : name.left(colon);
    QString r = name;
    r.replace(0, colon, Format(QStringLiteral("%s/%d"), {server, port}));
    return r;
}

QString AddGDBExtension(const QString& name)
{
    if (name.toUpper().contains(QLatin1String(".GDB")))
        return name;
    QString r = name;
    if (r.endsWith(u'\\')) r.chop(1);
    return r.endsWith(u'.') ? r + QStringLiteral("gdb") : r + QStringLiteral(".gdb");
}

bool SendFileByMail(const QString& fileName)
{
    return SendFileToMailProgram(fileName);
}

QString GetLocalServerURL(const QObject* mainForm)
{
    if (!mainForm)
        return QString();
    for (const QObject* child : mainForm->findChildren<QObject*>()) {
        if (QLatin1String(child->metaObject()->className()) != QLatin1String("TNvhttpserver"))
            continue;
        const int port = child->property("Port").toInt() & 0xFFFF;
        return QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }
    return QString();
}

void TrimWorkingSet()
{
    malloc_trim(0);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// ---- keys of the deployment ----

QString GetKeySettingsFileName()
{
    const QString name = UtilitySettingsDetail::ConfigHome() + QStringLiteral("/KESTROVA5/keys.ini");
    if (!QFileInfo::exists(name)) {
        const QString defaults = QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QLatin1String(UtilitySettingsDetail::InstalledKeyDefaultsFile);
        QFile source(defaults);
        if (!source.open(QIODevice::ReadOnly))
            throw EInOutError(QStringLiteral("Cannot read the installed key values %1").arg(defaults));
        QDir().mkpath(QFileInfo(name).absolutePath());
        // Created owner-only by the call that creates it: no moment exists in which others may read it.
        if (!WriteNewOwnerOnlyFile(name, source.readAll()))
            throw EInOutError(QStringLiteral("Cannot create the key file %1").arg(name));
    }
    const QFileDevice::Permissions p = QFile::permissions(name);
    if (p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther))
        throw Exception(QStringLiteral("The key file %1 may be read by other users; allow only its owner to read it").arg(name));
    return name;
}

QString ReadKeySetting(const QString& section, const QString& name)
{
    const TIniFile ini(GetKeySettingsFileName(), false);
    return ini.ReadString(section, name, QString()).trimmed();
}

void GetReportDatabaseCredentials(QString& userName, QString& password)
{
    const QString section = QStringLiteral("ReportDatabase");
    const TIniFile ini(GetKeySettingsFileName(), false);
    const TIniFile installed(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                 + QLatin1String(UtilitySettingsDetail::InstalledKeyDefaultsFile),
                             false);
    // A value the user's key file does not hold comes from the installed file.
    const auto read = [&](const QString& name) {
        const TIniFile& from = ini.ValueExists(section, name) ? ini : installed;
        return from.ReadString(section, name, QString()).trimmed();
    };
    userName = read(QStringLiteral("UserName"));
    password = read(QStringLiteral("Password"));
}

void ApplyReportDatabaseCredentials(TfrxReport& report)
{
    QString userName, password;
    GetReportDatabaseCredentials(userName, password);
    report.SetDatabaseCredentials(userName, password);
}

// ---- user passwords ----

QString EncodeUserPassword(const QString& userName, const QString& password, const QString& userPasswordKey)
{
    if (userPasswordKey.size() != 8)
        return QString();
    // Texts end at their first NUL and are the bytes of the code page the stored forms were
    // made in; only the letters a to z are upper-cased.
    const auto legacyText = [](const QString& s) {
        const int z = int(s.indexOf(QChar(0)));
        QByteArray bytes = TextToWindows1252(z < 0 ? s : s.left(z));
        for (char& c : bytes)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return bytes;
    };
    QByteArray name = legacyText(userName).left(8);
    name.append(QByteArray(8 - name.size(), '\0'));
    const QByteArray keyText = userPasswordKey.toLatin1();
    QByteArray key(8, '\0');
    for (int i = 0; i < 8; ++i) key[i] = char(name[i] ^ keyText[i]);
    QByteArray plain = legacyText(password);
    const int padded = std::max<int>(8, int((plain.size() + 7) / 8 * 8));
    plain.append(QByteArray(padded - plain.size(), '\0'));
    return QString::fromLatin1(TDesCipher(key).EncryptECB(plain).toHex().toUpper());
}

QString EncodeUserPassword(const QString& userName, const QString& password)
{
    return EncodeUserPassword(userName, password, ReadKeySetting(QStringLiteral("UserPassword"), QStringLiteral("Key")));
}

bool IsHashedUserPassword(const QString& stored)
{
    return stored.startsWith(UtilitySettingsDetail::HashPrefix);
}

QString HashUserPassword(const QString& password)
{
    const QByteArray salt = RandomBytes(16);
    const QByteArray hash = Pbkdf2HmacSha256(password.toUpper().toUtf8(), salt, UtilitySettingsDetail::HashIterations, 32);
    return UtilitySettingsDetail::HashPrefix + QString::number(UtilitySettingsDetail::HashIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
           + QString::fromLatin1(hash.toBase64());
}

bool VerifyUserPassword(const QString& userName, const QString& password, const QString& stored, bool& needsRehash)
{
    needsRehash = false;
    if (IsHashedUserPassword(stored)) {
        const QStringList parts = stored.mid(UtilitySettingsDetail::HashPrefix.size()).split(u'$');
        if (parts.size() != 3)
            return false;
        bool ok = false;
        const int iterations = parts[0].toInt(&ok);
        if (!ok || iterations < UtilitySettingsDetail::MinHashIterations || iterations > UtilitySettingsDetail::MaxHashIterations)
            return false;
        const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
        const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
        if (expected.isEmpty())
            return false;
        return ConstantTimeEquals(Pbkdf2HmacSha256(password.toUpper().toUtf8(), salt, iterations, int(expected.size())),
                                  expected);
    }
    const QString legacy = EncodeUserPassword(userName, password);
    if (legacy.isEmpty() || !ConstantTimeEquals(legacy.toLatin1(), stored.trimmed().toUpper().toLatin1()))
        return false;
    needsRehash = true;
    return true;
}

QString DecryptDBPassword(const QString& stored)
{
    TNvPassword p;
    return p.Decrypt(stored);
}
