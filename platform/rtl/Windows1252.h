#pragma once
// The 8-bit code page of the files and stored forms the system shares with Windows programs
// (language files, legacy password forms): Windows-1252.

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Bytes to text; the five bytes the code page leaves undefined keep their value as code point.
QString TextFromWindows1252(const QByteArray& bytes);
// Text to bytes; a character the code page cannot hold becomes '?'.
QByteArray TextToWindows1252(const QString& text);
