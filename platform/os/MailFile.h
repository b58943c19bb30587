#pragma once
// Hands a file to the desktop's mail program: a new message with the file attached, for the
// user to address and send. xdg-email, where the desktop has it, knows how each mail program
// takes an attachment; elsewhere a "mailto:" address carrying the file goes to the mail program
// through Qt's desktop services.

#include <QtCore/QString>
#include <QtCore/QUrl>

// "mailto:?attach=<the file's absolute path>".
QUrl MailAttachmentUrl(const QString& fileName);
// True when the message was handed to a mail program: xdg-email's own answer, or, without it,
// false when the file does not exist or no mail program took the address.
bool SendFileToMailProgram(const QString& fileName);
