/*
 * Turns a Paradox table file into typed rows in memory and writes such rows out as a new file.
 * Reading leaves the file to ReadParadoxTable and converts each text it returns by the type of its
 * field. Writing drives pxlib through TPxDocument, which owns the library's document and keeps its
 * error text for the exception. The steps of writing depend on their order: field list, table
 * file, memo file, records, close, and last the memo file's padding.
 */
#include "imports/ParadoxTable.h"
#include "imports/TableReader.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
// The library's header declares no C linkage of its own.
extern "C" {
#include <paradox.h>
}
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct TPxErrors {
    QString Message;
};

// The library calls this with the pointer given to PX_new3. The first message is kept and later
// ones are dropped, so Fail reports the error that came first.
void CollectError(pxdoc_t*, int, const char* msg, void* data)
{
    auto* errors = static_cast<TPxErrors*>(data);
    if (errors && errors->Message.isEmpty())
        errors->Message = QString::fromLocal8Bit(msg).trimmed();
}

void Boot()
{
    static std::once_flag once;
    // The library is started once in the process, however many documents are made; threads that
    // arrive together wait until it is done.
    std::call_once(once, [] { PX_boot(); });
}

// One document of the library, freed on every path.
class TPxDocument {
public:
    TPxDocument()
    {
        Boot();
        FDoc = PX_new3(CollectError, nullptr, nullptr, nullptr, &FErrors);
        // A throw here leaves the destructor unrun, so PX_delete is not reached with a null
        // document.
        if (!FDoc)
            throw Exception(QStringLiteral("The Paradox library could not start."));
    }
    ~TPxDocument()
    {
        if (FOpen)
            PX_close(FDoc);
        PX_delete(FDoc);
    }
    // A copy would close and delete the same document twice, and the library holds the address of
    // this object's FErrors.
    TPxDocument(const TPxDocument&) = delete;
    TPxDocument& operator=(const TPxDocument&) = delete;
    pxdoc_t* Doc() const { return FDoc; }
    void SetOpen() { FOpen = true; }
    // Closes the file (and its memo file) so that they are written whole; raises nothing.
    void Close()
    {
        if (FOpen)
            PX_close(FDoc);
        // Cleared so that the destructor does not close the document a second time.
        FOpen = false;
    }
    [[noreturn]] void Fail(const QString& what) const
    {
        throw Exception(FErrors.Message.isEmpty() ? what : what + QStringLiteral(": ") + FErrors.Message);
    }

private:
    pxdoc_t* FDoc = nullptr;
    TPxErrors FErrors;
    bool FOpen = false;
};

} // namespace

TParadoxTable TParadoxTable::Read(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw ETableError(ETableError::FileNotFound, QStringLiteral("The table %1 does not exist.").arg(fileName));
    // The import's table reader reads the file (checked, in a process of its own); its texts
    // become values again by the fields' types.
    TTableData data;
    try {
        // A memo may be as long as its memo file holds (the file's own limit bounds it); the
        // other limits are the import's.
        TTableLimits limits;
        limits.MaxCellChars = int(limits.MaxFileBytes);
        data = ReadParadoxTable(fileName, limits);
    } catch (const ETableError& e) {
        // The kind of the fault stays, so that a caller can name it in the clerk's language.
        throw ETableError(e.Fault(), QStringLiteral("The table %1 cannot be opened: %2").arg(fileName, e.Message()), e.Row());
    }
    TParadoxTable table;
    // Fields keep the order of the cells, so cell i of a row is read by the type of field i.
    for (qsizetype i = 0; i < data.FieldNames.size(); ++i)
        table.Fields.append({data.FieldNames[i], data.FieldTypes[i], data.FieldLengths[size_t(i)]});
    for (const QStringList& cells : data.Rows) {
        QVariantList row;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString& text = cells[i];
            QVariant value;
            // An empty text stays a null value, so an empty field and a missing value look the
            // same to the caller.
            if (!text.isEmpty()) {
                switch (table.Fields[i].Type) {
                case pxfAlpha:
                case pxfMemoBLOb:
                case pxfFmtMemoBLOb:
                    value = text.trimmed();
                    break;
                case pxfShort:
                case pxfLong:
                case pxfAutoInc:
                case pxfLogical:
                    value = text.toInt();
                    break;
                case pxfNumber:
                case pxfCurrency:
                    value = text.toDouble();
                    break;
                // Dates, times and the other kinds stay null even when the reader gave a text for
                // them.
                default:
                    break;
                }
            }
            row.append(value);
        }
        table.Rows.append(row);
    }
    return table;
}

void TParadoxTable::Write(const QString& fileName) const
{
    QFile::remove(fileName);
    TPxDocument px;
    pxdoc_t* doc = px.Doc();
    const int n = int(Fields.size());
    // The library keeps the field list and frees it with the document.
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, sizeof(pxfield_t) * size_t(n), "fields"));
    for (int i = 0; i < n; ++i) {
        const QByteArray name = TextToWindows1252(Fields[i].Name);
        // The extra byte takes the zero that ends the QByteArray's data; the library reads the
        // name as a C string.
        fields[i].px_fname = static_cast<char*>(doc->malloc(doc, size_t(name.size()) + 1, "field name"));
        std::memcpy(fields[i].px_fname, name.constData(), size_t(name.size()) + 1);
        fields[i].px_ftype = Fields[i].Type;
        fields[i].px_flen = Fields[i].Length;
        fields[i].px_fdc = 0;
    }
    bool memos = false;
    for (int i = 0; i < n; ++i) {
        if (Fields[i].Type == Memo) {
            // Ten bytes of the field point into the memo file, so 11 leaves one byte for text and
            // 250 leaves 240.
            if (Fields[i].Length < 11 || Fields[i].Length > 250)
                throw Exception(QStringLiteral("The memo field %1 of %2 has no length a table holds").arg(Fields[i].Name, fileName));
            memos = true;
        }
    }
    const QString memoFile = MemoFileOf(fileName);
    // An old memo file goes even when the new table has no memo field, so that it does not stand
    // beside a table it does not belong to.
    QFile::remove(memoFile);
    if (PX_create_file(doc, fields, n, QFile::encodeName(fileName).constData(), pxfFileTypNonIndexDB) < 0)
        px.Fail(QStringLiteral("The table %1 cannot be written").arg(fileName));
    // Set only once the file is created; from here on a throw closes the document before freeing
    // it.
    px.SetOpen();
    if (memos && PX_set_blob_file(doc, QFile::encodeName(memoFile).constData()) < 0)
        px.Fail(QStringLiteral("The memo file %1 cannot be written").arg(memoFile));
    std::vector<pxval_t> values(static_cast<size_t>(n));
    std::vector<pxval_t*> pointers(static_cast<size_t>(n));
    // Owns the bytes that the values point to; they must stay unchanged until PX_insert_record has
    // taken the record.
    std::vector<QByteArray> texts(static_cast<size_t>(n));
    for (const QVariantList& row : Rows) {
        for (int i = 0; i < n; ++i) {
            pxval_t& v = values[size_t(i)];
            std::memset(&v, 0, sizeof v);
            pointers[size_t(i)] = &v;
            // A row shorter than the field list is filled up with nulls; values beyond the list
            // are not written.
            const QVariant value = i < row.size() ? row[i] : QVariant();
            v.type = Fields[i].Type;
            v.isnull = value.isNull() ? 1 : 0;
            if (v.isnull)
                continue;
            switch (Fields[i].Type) {
            case Alpha:
                // Cut after the conversion because Length counts bytes: with Length 5, "Invoice"
                // is stored as "Invoi".
                texts[size_t(i)] = TextToWindows1252(value.toString()).left(Fields[i].Length);
                v.value.str.val = texts[size_t(i)].data();
                v.value.str.len = int(texts[size_t(i)].size());
                break;
            case Memo:
                // Whole: what the record does not hold goes into the memo file.
                texts[size_t(i)] = TextToWindows1252(value.toString());
                // An empty memo is written as null and so needs no place in the memo file.
                if (texts[size_t(i)].isEmpty()) {
                    v.isnull = 1;
                    break;
                }
                v.value.str.val = texts[size_t(i)].data();
                v.value.str.len = int(texts[size_t(i)].size());
                break;
            case Number:
                v.value.dval = value.toDouble();
                break;
            // Short, Long and Logical share the integer member; a bool becomes 0 or 1.
            default:
                v.value.lval = value.toInt();
                break;
            }
        }
        if (PX_insert_record(doc, pointers.data()) < 0)
            px.Fail(QStringLiteral("A record of %1 cannot be written").arg(fileName));
    }
    // The library must be done with the memo file before its size is taken and changed below.
    px.Close();
    if (memos) {
        // The memo file is made of whole blocks of 4096 bytes; the library leaves the last run of
        // a long memo short.
        QFile f(memoFile);
        if (!f.open(QIODevice::ReadWrite))
            throw Exception(QStringLiteral("The memo file %1 cannot be written").arg(memoFile));
        const qint64 size = f.size();
        // Rounds up to whole blocks: 5000 gives 9095 / 4096 = 2 blocks, 8192 bytes, while 8192
        // stays as it is. TMemoFile::Text refuses a memo whose blocks reach beyond the end of the
        // file.
        const qint64 whole = (size + 4095) / 4096 * 4096;
        if (whole != size && !f.resize(whole))
            throw Exception(QStringLiteral("The memo file %1 cannot be written").arg(memoFile));
    }
}

QString TParadoxTable::MemoFileOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Comparing with the lower case as well keeps a suffix without letters from counting as upper:
    // "A.DB" gives "A.MB", but "A.Db" and "A.001" give "A.mb".
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    return info.dir().filePath(info.completeBaseName() + (upper ? QStringLiteral(".MB") : QStringLiteral(".mb")));
}

int TParadoxTable::FieldIndex(const QString& name) const
{
    // When names differ only in case, the first field wins.
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
