#pragma once
// The files of the exchange between company files: plain documents (".xml"), enciphered ones
// (".EKM" and ".ziz" in any letter case: one line of base64 holding a random salt, a nonce and
// the document enciphered with AES-128-GCM under a key derived from the exchange password by
// PBKDF2), the "_Log" file beside an import with failures and the "_Acknowledgement" file of a
// history row written back. Reading refuses, with one message each, what is no exchange
// document: no XML or no QRDXML root, a file cut short, a document type (outside entities,
// entity expansion), nesting or size beyond the document limits, bytes that are no UTF-8, a
// wrong password or a changed byte. Writing goes to a temporary file that replaces the target
// only once every byte is on disk.

#include "rtl/SysUtils.h"
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <memory>

class QIODevice;
class TNvXMLDocument;

// A file that is no exchange document, or cannot be read or written; nothing was changed.
class EExchangeFile : public Exception {
public:
    using Exception::Exception;
};

namespace exchange {

// ".EKM" and ".ZIZ", compared without regard to letter case.
bool IsEncipheredFileName(const QString& fileName);
// The name with the suffix put before its extension: branch.xml -> branch_Log.xml.
QString InsertBeforeExtension(const QString& fileName, const QString& suffix);
QString LogFileName(const QString& fileName);
QString AcknowledgementFileName(const QString& fileName);
// The file name without folder and extension.
QString BareName(const QString& fileName);

// One line of printable text; a new salt and nonce each time.
QByteArray EncipherText(const QByteArray& plain, const QString& password);
// Raises EExchangeFile with the decipher message (naming fileName) for a wrong password or a
// changed byte.
QByteArray DecipherText(const QByteArray& line, const QString& password, const QString& fileName);

// The document text a file holds, deciphered when its name says it is enciphered.
QByteArray ReadExchangeFile(const QString& fileName, const QString& password);
// Parses and checks an exchange document (root "QRDXML"); fileName names it in messages.
std::unique_ptr<TNvXMLDocument> ParseExchangeDocument(const QByteArray& text, const QString& fileName);
// Reads and parses in one step.
std::unique_ptr<TNvXMLDocument> LoadExchangeFile(const QString& fileName, const QString& password);

// Writes the document (enciphered when the name says so) through a temporary file that takes
// the name only when everything was written and flushed; raises EExchangeFile otherwise, and the
// target is then as it was.
void SaveExchangeFile(const QString& fileName, const TNvXMLDocument& document, const QString& password);
void SaveExchangeBytes(const QString& fileName, const QByteArray& bytes);
// The same without raising: why the file could not be written, or a null text when it was.
QString TryWriteExchangeBytes(const QString& fileName, const QByteArray& bytes);
// The bytes a document is written as under the name (enciphered when the name says so).
QByteArray ExchangeFileBytes(const QString& fileName, const TNvXMLDocument& document, const QString& password);

// The routine that puts the bytes on the device: true when all were written. Tests put a
// failing one in place.
using TExchangeWriter = std::function<bool(QIODevice& device, const QByteArray& bytes)>;
TExchangeWriter& ExchangeFileWriter();

} // namespace exchange
