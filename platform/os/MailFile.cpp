/*
 * Hands a file to xdg-email or, where that is not found, to Qt's desktop services as a mailto
 * address.
 */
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
    // xdg-email says itself whether the mail program took the message.
    const QString xdgEmail = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    // execute() waits for the program and gives a negative value when it cannot start or crashes.
    // Once xdg-email is found, its failure is final: the mailto way is not tried.
    if (!xdgEmail.isEmpty())
        return QProcess::execute(xdgEmail, {QStringLiteral("--attach"), file.absoluteFilePath()}) == 0;
    if (!file.isFile())
        return false;
    return QDesktopServices::openUrl(MailAttachmentUrl(fileName));
}
