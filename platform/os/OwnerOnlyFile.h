#pragma once
// Files that only their owner may read, such as key files.

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Creates the file with the bytes, readable and writable by its owner only from the call that
// creates it (whatever the process's file-creation mask). False when the file exists already or
// cannot be written; a file that could not be written whole is removed again.
bool WriteNewOwnerOnlyFile(const QString& path, const QByteArray& data);
