#pragma once
// Opens a document with the desktop's default application for its type (a help document
// shipped beside the program, for example), read-only as far as the desktop allows.

#include <QtCore/QString>

// Raises "Could not locate file %s" when the file does not exist.
void CheckFileExists(const QString& fileName);

class TNvDesktopDocument {
public:
    // Hands the file to the desktop. Raises for a missing file, and with "Can not find an
    // application for this document!" and "Can not open file %s" when the desktop refuses it.
    void OpenDocument(const QString& fileName, bool readOnly);
    bool Opened() const { return FOpened; }

private:
    bool FOpened = false;
};
