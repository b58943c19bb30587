/*
 * Offers registry keys and values on top of one INI file per root, where a key is a section named
 * by its full path, such as "Software\App", and a value is an entry in it. TRegistry works on a
 * key that must be opened first; TRegIniFile has no open key and puts its base path before each
 * section name. Both stores are made without autoSave, so a change is a fixed sequence: reload,
 * alter, UpdateFile. TRegIniFile also reloads before each read, while TRegistry reads values from
 * the content last loaded.
 */
#include "Registry.h"
#include "IniFile.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace RegistryDetail {

// Gives a path one form so that paths can be compared as text: "/Software//App/" becomes
// "Software\App". The doubled separators are replaced in a loop because one pass turns three in a
// row into two.
QString NormalizePath(QString path)
{
    path.replace(u'/', u'\\');
    while (path.contains(QLatin1String("\\\\"))) path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    while (path.startsWith(u'\\')) path.remove(0, 1);
    while (path.endsWith(u'\\')) path.chop(1);
    return path;
}

// The character after the key must be a separator, or "Software\AppData" would count as below
// "Software\App". An empty key is the root, with every section below it.
bool IsSameOrBelow(const QString& section, const QString& key)
{
    if (section.compare(key, Qt::CaseInsensitive) == 0) return true;
    if (key.isEmpty()) return true;
    return section.size() > key.size() && section.at(key.size()) == u'\\'
           && section.left(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

// A key exists as soon as something lies below it, even without a section of its own; in a file
// with no sections not even the root exists.
bool KeyExistsIn(const TIniFile& store, const QString& key)
{
    for (const QString& s : store.ReadSections())
        if (IsSameOrBelow(NormalizePath(s), key)) return true;
    return false;
}

} // namespace RegistryDetail

QString RegistryFileName(TRootKey root)
{
    if (root == TRootKey::HKEY_CURRENT_USER) {
        QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
        return base + QStringLiteral("/KESTROVA5/registry.ini");
    }
    QString dirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"));
    // Only the first folder of the list is used; value(0) gives an empty text when the list is
    // empty, which leads to the default below.
    QString first = dirs.split(u':', Qt::SkipEmptyParts).value(0);
    if (first.isEmpty()) first = QStringLiteral("/etc/xdg");
    return first + QStringLiteral("/KESTROVA5/registry.ini");
}

// ---- TRegistry ----

TRegistry::TRegistry(TRootKey root)
    : FRoot(root), FStore(std::make_unique<TIniFile>(RegistryFileName(root), false))
{
}

TRegistry::~TRegistry() = default;

// A leading separator makes a key absolute; otherwise it continues the open key. With "Software"
// open, "App" is "Software\App" and "\App" is "App", while an empty key is the open key itself.
QString TRegistry::Resolve(const QString& key) const
{
    if (key.startsWith(u'\\') || key.startsWith(u'/') || !FOpen || FCurrentPath.isEmpty())
        return RegistryDetail::NormalizePath(key);
    return RegistryDetail::NormalizePath(FCurrentPath + u'\\' + key);
}

// Changes to the machine root are refused whatever way the key was opened.
void TRegistry::CheckWritable() const
{
    CheckOpen();
    if (FReadOnly || FRoot == TRootKey::HKEY_LOCAL_MACHINE)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1': the key is read only").arg(FCurrentPath));
}

void TRegistry::CheckOpen() const
{
    if (!FOpen)
        throw ERegistryException(QStringLiteral("No registry key is open"));
}

// A relative key continues the one already open, so opening "App" twice from "Software" ends in
// "Software\App\App" unless CloseKey comes between. When the method returns false, the key opened
// before stays open.
bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    FStore->Reload();
    const QString path = Resolve(key);
    if (!RegistryDetail::KeyExistsIn(*FStore, path)) {
        if (!canCreate || FRoot == TRootKey::HKEY_LOCAL_MACHINE)
            return false;
        FStore->AddSection(path);
        // Saved at once, since the next Reload would otherwise drop the new section.
        FStore->UpdateFile();
    }
    FCurrentPath = path;
    FOpen = true;
    // Also lifts the read-only state left by an earlier OpenKeyReadOnly.
    FReadOnly = FRoot == TRootKey::HKEY_LOCAL_MACHINE;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    FStore->Reload();
    const QString path = Resolve(key);
    if (!RegistryDetail::KeyExistsIn(*FStore, path))
        return false;
    FCurrentPath = path;
    FOpen = true;
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FOpen = false;
    FReadOnly = false;
    FCurrentPath.clear();
}

bool TRegistry::KeyExists(const QString& key) const
{
    // The reload also refreshes what later value reads on the open key return.
    FStore->Reload();
    return RegistryDetail::KeyExistsIn(*FStore, Resolve(key));
}

bool TRegistry::DeleteKey(const QString& key)
{
    if (FRoot == TRootKey::HKEY_LOCAL_MACHINE) return false;
    FStore->Reload();
    const QString path = Resolve(key);
    bool any = false;
    // Subkeys go together with the key. The loop runs over a copy of the names, so erasing does
    // not disturb it, and each is erased under its spelling in the file. An empty path covers all
    // sections.
    for (const QString& s : FStore->ReadSections())
        if (RegistryDetail::IsSameOrBelow(RegistryDetail::NormalizePath(s), path)) {
            FStore->EraseSection(s);
            any = true;
        }
    if (any) FStore->UpdateFile();
    return any;
}

// With "Software" open, the sections "Software\App\Main" and "Software\App\View" both shorten to
// "App", which is listed once.
QStringList TRegistry::GetKeyNames() const
{
    CheckOpen();
    QStringList r;
    for (const QString& raw : FStore->ReadSections()) {
        const QString s = RegistryDetail::NormalizePath(raw);
        if (s.compare(FCurrentPath, Qt::CaseInsensitive) == 0 || !RegistryDetail::IsSameOrBelow(s, FCurrentPath))
            continue;
        // The extra 1 skips the separator after the open path; at the root there is none, and it
        // would cut off a letter.
        const QString rest = FCurrentPath.isEmpty() ? s : s.mid(FCurrentPath.size() + 1);
        const QString child = rest.section(u'\\', 0, 0);
        bool seen = false;
        for (const QString& k : r) if (k.compare(child, Qt::CaseInsensitive) == 0) seen = true;
        if (!seen) r << child;
    }
    return r;
}

QStringList TRegistry::GetValueNames() const
{
    CheckOpen();
    return FStore->ReadSection(FCurrentPath);
}

// Answers false when no key is open, where the reading methods raise an error.
bool TRegistry::ValueExists(const QString& name) const
{
    return FOpen && FStore->ValueExists(FCurrentPath, name);
}

// A missing value gives an empty text and no error, unlike ReadInteger.
QString TRegistry::ReadString(const QString& name) const
{
    CheckOpen();
    return FStore->ReadString(FCurrentPath, name, QString());
}

int TRegistry::ReadInteger(const QString& name) const
{
    CheckOpen();
    if (!FStore->ValueExists(FCurrentPath, name))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    bool ok = false;
    // Takes decimal numbers only; the '$' form that TIniFile::ReadInteger understands raises the
    // error here.
    const int v = FStore->ReadString(FCurrentPath, name, QString()).trimmed().toInt(&ok);
    if (!ok)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v;
}

bool TRegistry::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

// The writes of integers and booleans end up here and so share its check and its save.
void TRegistry::WriteString(const QString& name, const QString& value)
{
    CheckWritable();
    // UpdateFile writes the whole content, so without this reload it would undo what another
    // object has saved since the last load.
    FStore->Reload();
    FStore->WriteString(FCurrentPath, name, value);
    FStore->UpdateFile();
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    WriteString(name, QString::number(value));
}

void TRegistry::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

bool TRegistry::DeleteValue(const QString& name)
{
    CheckWritable();
    FStore->Reload();
    // Nothing to delete means no write to the file.
    if (!FStore->ValueExists(FCurrentPath, name)) return false;
    FStore->DeleteKey(FCurrentPath, name);
    FStore->UpdateFile();
    return true;
}

// ---- TRegIniFile ----

TRegIniFile::TRegIniFile(const QString& baseKey, TRootKey root)
    : FRoot(root), FBase(RegistryDetail::NormalizePath(baseKey)),
      FStore(std::make_unique<TIniFile>(RegistryFileName(root), false))
{
}

TRegIniFile::~TRegIniFile() = default;

// With the base "Software\App", the section "View" gives "Software\App\View" and an empty section
// gives the base itself.
QString TRegIniFile::Path(const QString& section) const
{
    return RegistryDetail::NormalizePath(FBase + u'\\' + section);
}

// True also for a section that only has others below it, whereas ValueExists looks in exactly one
// section.
bool TRegIniFile::SectionExists(const QString& section) const
{
    FStore->Reload();
    return RegistryDetail::KeyExistsIn(*FStore, Path(section));
}

bool TRegIniFile::ValueExists(const QString& section, const QString& ident) const
{
    FStore->Reload();
    return FStore->ValueExists(Path(section), ident);
}

QString TRegIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    FStore->Reload();
    return FStore->ReadString(Path(section), ident, defaultValue);
}

// A missing or malformed value gives the default here, where TRegistry::ReadInteger raises an
// error.
int TRegIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const
{
    FStore->Reload();
    return FStore->ReadInteger(Path(section), ident, defaultValue);
}

bool TRegIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    FStore->Reload();
    return FStore->ReadBool(Path(section), ident, defaultValue);
}

// On the machine root a write raises an error, while EraseSection and DeleteKey do nothing there.
void TRegIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    if (FRoot == TRootKey::HKEY_LOCAL_MACHINE)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1': the key is read only").arg(ident));
    FStore->Reload();
    FStore->WriteString(Path(section), ident, value);
    FStore->UpdateFile();
}

void TRegIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TRegIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteInteger(section, ident, value ? 1 : 0);
}

void TRegIniFile::EraseSection(const QString& section)
{
    // The temporary object saves through a store of its own; FStore picks the change up because
    // every method here reloads before using it.
    TRegistry r(FRoot);
    r.DeleteKey(QLatin1Char('\\') + Path(section));
}

void TRegIniFile::DeleteKey(const QString& section, const QString& ident)
{
    if (FRoot == TRootKey::HKEY_LOCAL_MACHINE) return;
    FStore->Reload();
    FStore->DeleteKey(Path(section), ident);
    FStore->UpdateFile();
}

QStringList TRegIniFile::ReadSection(const QString& section) const
{
    FStore->Reload();
    return FStore->ReadSection(Path(section));
}
