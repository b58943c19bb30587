/*
 * Reads and writes the skin preference in the registry, finds the skin's file and carries the
 * skin's colours to the calendars inside grids. GetSkinFilePath joins the stored name to the file
 * search of BuildSkinFilePath. The colour side goes through GetSkinEngine, which looks the engine
 * up again at each call, so its callers hold no pointer that could outlast the main window.
 */
#include "ui/SkinSettings.h"

#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>

bool ReadSkinActive()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    return reg.ReadBool(QStringLiteral("Preferences"), QStringLiteral("SkinActive"), true);
}

QString ReadSkinName()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString name = reg.ReadString(QStringLiteral("Preferences"), QStringLiteral("SkinName"), QString());
    return name.isEmpty() ? QString::fromLatin1(DefaultSkinName) : name;
}

// An empty name may be stored; ReadSkinName turns it into the default when it reads it back.
void WriteSkinPreference(bool active, const QString& skinName)
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), active);
    reg.WriteString(QStringLiteral("Preferences"), QStringLiteral("SkinName"), skinName);
}

QString BuildSkinFilePath(const QString& skinName)
{
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString path = programFolder + QStringLiteral("Skins/") + skinName + QStringLiteral(".ssk");
    if (QFileInfo::exists(path))
        return path;
    // Skin names and the folder may differ in letter case from the files.
    const QDir program(programFolder);
    // Reached when the exact path is missing: with "skins/Blue.SSK" on a case-sensitive disk, the
    // name "blue" still matches. Several folders may match, so the loop goes on until one holds
    // the file.
    for (const QString& folder : program.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder.compare(QLatin1String("Skins"), Qt::CaseInsensitive) != 0)
            continue;
        const QDir skins(program.filePath(folder));
        const QString wanted = skinName + QStringLiteral(".ssk");
        for (const QString& file : skins.entryList(QDir::Files))
            if (file.compare(wanted, Qt::CaseInsensitive) == 0)
                return skins.filePath(file);
    }
    // Nothing matched: the caller gets the exact path though no such file was found.
    return path;
}

QString GetSkinFilePath()
{
    return BuildSkinFilePath(ReadSkinName());
}

TSkinEngine* GetSkinEngine()
{
    QObject* mainWindow = WindowFromHandle(MainWindowHandle());
    if (!mainWindow)
        return nullptr;
    // A component of that name but of another class also gives nullptr.
    return qobject_cast<TSkinEngine*>(FindComponent(mainWindow, QString::fromLatin1(SkinEngineName)));
}

std::uint32_t GetSkinBackgroundColor(const TSkinEngine* engine)
{
    return engine ? engine->Colors(13) : 0;
}

void ApplySkinToGridCalendar(QWidget* grid)
{
    TSkinEngine* engine = grid ? GetSkinEngine() : nullptr;
    if (!engine)
        return;
    // The in-place editors are the grid's child controls (on its viewport); their calendar
    // panels are children of theirs.
    const auto panels = grid->findChildren<QCalendarWidget*>();
    for (QCalendarWidget* panel : panels) {
        QTextCharFormat header;
        if (engine->Active()) {
            engine->SkinControl(panel);
            header.setBackground(TSkinEngine::ToQColor(engine->Colors(13)));
            header.setForeground(TSkinEngine::ToQColor(engine->Colors(15)));
        } else {
            // A panel keeps the header format it was last given, so skin colours must be replaced
            // here once the skin is off.
            header.setBackground(panel->palette().color(QPalette::Highlight));
            header.setForeground(panel->palette().color(QPalette::HighlightedText));
        }
        panel->setHeaderTextFormat(header);
    }
}
