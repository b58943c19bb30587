/*
 * Sets up the icon theme once, then serves icons from it or from picture files beside the program.
 */
#include "IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

void InstallIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/icons");
    // Put in front so that the program's own icons are found first; the contains() tests keep
    // repeated calls from adding a folder twice.
    if (QFileInfo(beside).isDir() && !paths.contains(beside))
        paths.prepend(beside);
    for (const QString& system : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
        if (QFileInfo(system).isDir() && !paths.contains(system))
            paths.append(system);
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QString::fromLatin1(ProgramIconTheme));
    QIcon::setFallbackThemeName(QString::fromLatin1(ProgramIconTheme));
}

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    // Without a style the icon is null.
    if (QStyle* style = QApplication::style())
        return style->standardIcon(fallback);
    return QIcon();
}

QIcon ProgramPicture(const QString& relativePath)
{
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + relativePath;
    // QIcon built from a missing file's name would not be null, so callers could not tell by
    // isNull().
    if (!QFileInfo::exists(file))
        return QIcon();
    return QIcon(file);
}
