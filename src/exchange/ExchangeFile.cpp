/*
 * Turns exchange documents into file bytes and back, and refuses with EExchangeFile whatever
 * cannot be read, deciphered or parsed. Loading runs from size check and read, through
 * deciphering, to the checks on the text and the parse; saving serialises and enciphers in memory
 * before a file is opened. The extension of the name alone decides in both directions whether the
 * bytes are enciphered, so a file renamed across that line no longer loads. Paths derived for logs
 * and acknowledgements keep the extension. The one shared state is the replaceable writer that
 * every save goes through.
 */
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"
#include "model/xml/NvXMLDocument.h"

#include "crypto/AesGcm.h"
#include "crypto/Pbkdf2.h"
#include "rtl/Format.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>
#include <QtCore/QXmlStreamReader>

namespace exchange {

namespace {

// The enciphered form: version byte, salt, nonce, cipher text and tag; the version, salt and
// nonce are authenticated with the text.
constexpr char CipherVersion = 1;
constexpr int SaltBytes = 16;
// The count is not stored in the header, so changing it under the same version byte makes every
// file already written undecipherable.
constexpr int KeyIterations = 100000;
constexpr int HeaderBytes = 1 + SaltBytes + AesGcmNonceBytes;

QByteArray DeriveKey(const QString& password, const QByteArray& salt)
{
    return Pbkdf2HmacSha256(password.toUtf8(), salt, KeyIterations, AesGcmKeyBytes);
}

// The bare file name is always the first argument of the message and the details in more follow
// it, so a message text must take them in that order.
[[noreturn]] void Refuse(const TResString& text, const QString& fileName, std::initializer_list<TVarRec> more = {})
{
    std::vector<TVarRec> args{TVarRec(QFileInfo(fileName).fileName())};
    args.insert(args.end(), more.begin(), more.end());
    throw EExchangeFile(Format(text.Text(), args));
}

// Base64 turns each started group of 3 bytes into 4 characters, hence the + 2 before the division:
// 4 bytes give (4 + 2) / 3 * 4 = 8.
qint64 MaxFileBytes(bool enciphered)
{
    const qint64 plain = TNvXMLDocument::Limits().MaxBytes;
    // Base64 of the document and its header, and a line break.
    return enciphered ? (plain + HeaderBytes + AesGcmTagBytes + 2) / 3 * 4 + 2 : plain;
}

bool IsUtf8(const QByteArray& text)
{
    // Stateless makes a sequence cut off at the end of the text an error instead of a remainder
    // kept for a next call. The decoder works lazily, so hasError means something only after the
    // conversion to QString.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder(text));
    return !decoder.hasError();
}

// A document type is refused before the document is read: its entities would stand for text
// the sender did not write (outside resources, or expansion beyond any bound).
bool DeclaresDocumentType(const QByteArray& text)
{
    QXmlStreamReader r(text);
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::DTD)
            return true;
        // A document type can only stand before the root element, so the scan ends there.
        // Malformed text also answers false and is left for the parser to refuse.
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Invalid)
            return false;
    }
    return false;
}

} // namespace

bool IsEncipheredFileName(const QString& fileName)
{
    // Only the part after the last dot counts, in any case: "run.xml.ekm" is enciphered,
    // "run.ekm.xml" is not.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return suffix == QLatin1String("EKM") || suffix == QLatin1String("ZIZ");
}

QString InsertBeforeExtension(const QString& fileName, const QString& suffix)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString folder = fileName.left(fileName.size() - name.size());
    // With no dot, or only a leading one, the suffix goes at the end: ".xml" becomes ".xml_Log",
    // while "out/run.1.xml" becomes "out/run.1_Log.xml".
    if (dot <= 0)
        return folder + name + suffix;
    return folder + name.left(dot) + suffix + name.mid(dot);
}

QString LogFileName(const QString& fileName) { return InsertBeforeExtension(fileName, QStringLiteral("_Log")); }

QString AcknowledgementFileName(const QString& fileName)
{
    return InsertBeforeExtension(fileName, QStringLiteral("_Acknowledgement"));
}

QString BareName(const QString& fileName) { return QFileInfo(fileName).completeBaseName(); }

// Salt and nonce are drawn anew on each call, so the same document and password give different
// text each time. Both travel in the header, from which DecipherText derives the same key.
QByteArray EncipherText(const QByteArray& plain, const QString& password)
{
    QByteArray header;
    header.append(CipherVersion);
    const QByteArray salt = RandomBytes(SaltBytes);
    const QByteArray nonce = RandomBytes(AesGcmNonceBytes);
    header.append(salt).append(nonce);
    const QByteArray sealed = AesGcmEncipher(DeriveKey(password, salt), nonce, plain, header);
    return QByteArray(header + sealed).toBase64() + '\n';
}

QByteArray DecipherText(const QByteArray& line, const QString& password, const QString& fileName)
{
    const QByteArray trimmed = line.trimmed();
    const auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& raw = decoded.decoded;
    // The length is tested before the version byte is read and the header is cut up, so short or
    // empty input is refused here.
    if (!decoded || raw.size() < HeaderBytes + AesGcmTagBytes || raw.at(0) != CipherVersion)
        Refuse(ExchangeText::STR_CANNOT_DECIPHER, fileName);
    const QByteArray header = raw.left(HeaderBytes);
    const QByteArray salt = raw.mid(1, SaltBytes);
    const QByteArray nonce = raw.mid(1 + SaltBytes, AesGcmNonceBytes);
    const auto plain = AesGcmDecipher(DeriveKey(password, salt), nonce, raw.mid(HeaderBytes), header);
    // A wrong password and altered bytes both fail the tag check and cannot be told apart, so they
    // share one message.
    if (!plain)
        Refuse(ExchangeText::STR_CANNOT_DECIPHER, fileName);
    return *plain;
}

QByteArray ReadExchangeFile(const QString& fileName, const QString& password)
{
    const bool enciphered = IsEncipheredFileName(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(ExchangeText::STR_FILE_NOT_READ, fileName, {TVarRec(file.errorString())});
    // Tested before readAll, so an oversized file is never loaded into memory. The message names
    // the limit of the plain document even for an enciphered file.
    if (file.size() > MaxFileBytes(enciphered))
        Refuse(ExchangeText::STR_FILE_TOO_LARGE, fileName, {TVarRec(TNvXMLDocument::Limits().MaxBytes)});
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        Refuse(ExchangeText::STR_FILE_NOT_READ, fileName, {TVarRec(file.errorString())});
    return enciphered ? DecipherText(bytes, password, fileName) : bytes;
}

std::unique_ptr<TNvXMLDocument> ParseExchangeDocument(const QByteArray& text, const QString& fileName)
{
    const TNvXMLLimits& limits = TNvXMLDocument::Limits();
    // Repeated here because the text may come from deciphering or straight from a caller, without
    // the file check.
    if (text.size() > limits.MaxBytes)
        Refuse(ExchangeText::STR_FILE_TOO_LARGE, fileName, {TVarRec(limits.MaxBytes)});
    if (!IsUtf8(text))
        Refuse(ExchangeText::STR_NOT_UTF8, fileName);
    if (DeclaresDocumentType(text))
        Refuse(ExchangeText::STR_DOCUMENT_TYPE, fileName);
    std::unique_ptr<TNvXMLDocument> document;
    try {
        document = TNvXMLDocument::LoadFromBytes(text, QStringLiteral("TRANSACTIONS"));
    } catch (const EDocumentInvalid&) {
        // Tell apart what the reader itself stopped at: depth, or an end before the document's.
        QXmlStreamReader r(text);
        int depth = 0;
        bool rooted = false;
        while (!r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::StartElement) {
                rooted = true;
                if (++depth > limits.MaxDepth)
                    Refuse(ExchangeText::STR_NESTED_TOO_DEEP, fileName, {TVarRec(limits.MaxDepth)});
            } else if (token == QXmlStreamReader::EndElement) {
                --depth;
            }
        }
        // Empty text also ends prematurely; without rooted it would be reported as cut short
        // instead of as no exchange document.
        if (rooted && r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            Refuse(ExchangeText::STR_CUT_SHORT, fileName);
        throw EExchangeFile(ExchangeText::STR_NOT_MODULE_FILE.Text());
    }
    if (document->Root().LocalName() != QLatin1String("QRDXML"))
        throw EExchangeFile(ExchangeText::STR_NOT_MODULE_FILE.Text());
    return document;
}

std::unique_ptr<TNvXMLDocument> LoadExchangeFile(const QString& fileName, const QString& password)
{
    return ParseExchangeDocument(ReadExchangeFile(fileName, password), fileName);
}

// Returned by reference, so assigning to the result replaces the writer for all later saves.
TExchangeWriter& ExchangeFileWriter()
{
    static TExchangeWriter writer = [](QIODevice& device, const QByteArray& bytes) {
        return device.write(bytes) == bytes.size();
    };
    return writer;
}

// Returns a null string on success, otherwise the reason. QSaveFile writes to a temporary file and
// replaces the target only in commit, so a failure leaves an existing file as it was.
QString TryWriteExchangeBytes(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (!ExchangeFileWriter()(file, bytes) || !file.flush()) {
        // Taken before cancelWriting, which sets an error text of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}

void SaveExchangeBytes(const QString& fileName, const QByteArray& bytes)
{
    const QString reason = TryWriteExchangeBytes(fileName, bytes);
    if (!reason.isNull())
        Refuse(ExchangeText::STR_FILE_NOT_WRITTEN, fileName, {TVarRec(reason)});
}

QByteArray ExchangeFileBytes(const QString& fileName, const TNvXMLDocument& document, const QString& password)
{
    const QByteArray text = document.SaveToBytes();
    return IsEncipheredFileName(fileName) ? EncipherText(text, password) : text;
}

void SaveExchangeFile(const QString& fileName, const TNvXMLDocument& document, const QString& password)
{
    SaveExchangeBytes(fileName, ExchangeFileBytes(fileName, document, password));
}

} // namespace exchange
