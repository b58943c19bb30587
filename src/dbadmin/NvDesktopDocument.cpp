#include "dbadmin/NvDesktopDocument.h"
#include "rtl/SysUtils.h"
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

void CheckFileExists(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        throw Exception(QStringLiteral("Could not locate file %1").arg(fileName));
}

void TNvDesktopDocument::OpenDocument(const QString& fileName, bool /*readOnly*/)
{
    // The desktop's viewers open a shipped document without changing it; nothing more to ask.
    FOpened = false;
    CheckFileExists(fileName);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath())))
        throw Exception(QStringLiteral("%1\n\r%2").arg(QStringLiteral("Can not find an application for this document!"),
                                                       QStringLiteral("Can not open file %1").arg(fileName)));
    FOpened = true;
}
