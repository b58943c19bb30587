#pragma once
// The registry-style settings store. Each root is one INI file whose sections are key paths
// ("Software\NVR\KestrovaVer5\PREFERENCES"); keys and value names are found without regard
// to letter case. The current user's root lives in the user's configuration folder
// ($XDG_CONFIG_HOME/KESTROVA5/registry.ini) and is written freely; the machine root
// (the first folder of $XDG_CONFIG_DIRS, by default /etc/xdg, + KESTROVA5/registry.ini)
// is read only.

#include "rtl/SysUtils.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class TIniFile;

enum class TRootKey { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// The file behind a root.
QString RegistryFileName(TRootKey root);

class TRegistry {
public:
    explicit TRegistry(TRootKey root = TRootKey::HKEY_CURRENT_USER);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    TRootKey RootKey() const noexcept { return FRoot; }
    // The open key's path ("" when none is open).
    const QString& CurrentPath() const noexcept { return FCurrentPath; }

    // Opens a key (relative to the open key unless it starts with '\'); with canCreate a
    // missing key is made. False when the key is missing and not made, or when the root
    // is read only and the key would have to be made.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    bool DeleteKey(const QString& key);
    // Names of the direct subkeys and of the values of the open key.
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    bool ValueExists(const QString& name) const;
    // Missing text values read as empty text.
    QString ReadString(const QString& name) const;
    // A missing value or one that is no integer raises ERegistryException.
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);

private:
    QString Resolve(const QString& key) const;
    void CheckWritable() const;
    void CheckOpen() const;

    TRootKey FRoot;
    std::unique_ptr<TIniFile> FStore;
    QString FCurrentPath;
    bool FOpen = false;
    bool FReadOnly = false;
};

// The registry as an INI file: sections are subkeys of a base key. Reads give the default
// when the value or key is missing; writes make the key.
class TRegIniFile {
public:
    explicit TRegIniFile(const QString& baseKey, TRootKey root = TRootKey::HKEY_CURRENT_USER);
    ~TRegIniFile();

    const QString& BaseKey() const noexcept { return FBase; }
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);
    QStringList ReadSection(const QString& section) const;

private:
    QString Path(const QString& section) const;
    TRootKey FRoot;
    QString FBase;
    std::unique_ptr<TIniFile> FStore;
};
