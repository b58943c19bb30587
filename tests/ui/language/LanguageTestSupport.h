#pragma once
// Shared pieces of the language tests: a private settings store, a folder for language files
// and components that read their files from that folder.

#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace languagetest {

// Writes raw bytes (the files are 8-bit text) into the folder.
inline void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + fileName.toStdString());
    f.write(bytes);
}

class TTestLanguageForm : public TLanguageForm {
public:
    TTestLanguageForm(QObject* owner, QString folder) : TLanguageForm(owner), FFolder(std::move(folder)) {}
    QString GetLanguagePath() const override { return FFolder; }

private:
    QString FFolder;
};

class TTestMessages : public TLanguageResourceMsg {
public:
    explicit TTestMessages(QString folder) : FFolder(std::move(folder)) {}
    QString GetLanguagePath() const override { return FFolder; }

private:
    QString FFolder;
};

// Settings in a sandbox with the language set to Indonesian, and a folder for the files.
class LanguageFolderTest : public ::testing::Test {
protected:
    void SetUp() override { SaveLanguageSetting(1); }
    QString Folder() const { return FFiles.path() + QLatin1Char('/'); }

    coretest::SettingsSandbox FSandbox;
    QTemporaryDir FFiles;
};

} // namespace languagetest
