#pragma once
// Points HOME and the XDG folders at a fresh temporary folder for one test, so that settings,
// key files and per-user folders start empty; the previous values come back afterwards.

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <map>
#include <string>

namespace coretest {

class SettingsSandbox {
public:
    SettingsSandbox()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS"})
            FOld[name] = qgetenv(name);
        qputenv("HOME", FDir.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (FDir.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", (FDir.path() + QStringLiteral("/machine")).toUtf8());
    }
    ~SettingsSandbox()
    {
        for (const auto& [name, value] : FOld)
            qputenv(name.c_str(), value);
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

    QString Path() const { return FDir.path(); }

private:
    QTemporaryDir FDir;
    std::map<std::string, QByteArray> FOld;
};

} // namespace coretest
