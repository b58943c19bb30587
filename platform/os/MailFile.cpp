#include "os/MailFile.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

QUrl MailAttachmentUrl(const QString& fileName)
{
    QUrl url(QStringLiteral("mailto:"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("attach"), QFileInfo(fileName).absoluteFilePath());
    url.setQuery(query);
    return url;
}

bool SendFileToMailProgram(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return false;
    // The mail program runs on its own: the program does not wait for the message to be sent.
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdgEmail.isEmpty())
        return QProcess::startDetached(xdgEmail, {QStringLiteral("--attach"), file.absoluteFilePath()});
    return QDesktopServices::openUrl(MailAttachmentUrl(fileName));
}
