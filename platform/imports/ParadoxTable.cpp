#include "imports/ParadoxTable.h"
#include "imports/TableReader.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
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

void CollectError(pxdoc_t*, int, const char* msg, void* data)
{
    auto* errors = static_cast<TPxErrors*>(data);
    if (errors && errors->Message.isEmpty())
        errors->Message = QString::fromLocal8Bit(msg).trimmed();
}

void Boot()
{
    static std::once_flag once;
    std::call_once(once, [] { PX_boot(); });
}

// One document of the library, freed on every path.
class TPxDocument {
public:
    TPxDocument()
    {
        Boot();
        FDoc = PX_new3(CollectError, nullptr, nullptr, nullptr, &FErrors);
        if (!FDoc)
            throw Exception(QStringLiteral("The Paradox library could not start."));
    }
    ~TPxDocument()
    {
        if (FOpen)
            PX_close(FDoc);
        PX_delete(FDoc);
    }
    TPxDocument(const TPxDocument&) = delete;
    TPxDocument& operator=(const TPxDocument&) = delete;
    pxdoc_t* Doc() const { return FDoc; }
    void SetOpen() { FOpen = true; }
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
        data = ReadParadoxTable(fileName);
    } catch (const ETableError& e) {
        // The kind of the fault stays, so that a caller can name it in the clerk's language.
        throw ETableError(e.Fault(), QStringLiteral("The table %1 cannot be opened: %2").arg(fileName, e.Message()), e.Row());
    }
    TParadoxTable table;
    for (qsizetype i = 0; i < data.FieldNames.size(); ++i)
        table.Fields.append({data.FieldNames[i], data.FieldTypes[i], data.FieldLengths[size_t(i)]});
    for (const QStringList& cells : data.Rows) {
        QVariantList row;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString& text = cells[i];
            QVariant value;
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
        fields[i].px_fname = static_cast<char*>(doc->malloc(doc, size_t(name.size()) + 1, "field name"));
        std::memcpy(fields[i].px_fname, name.constData(), size_t(name.size()) + 1);
        fields[i].px_ftype = Fields[i].Type;
        fields[i].px_flen = Fields[i].Length;
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, n, QFile::encodeName(fileName).constData(), pxfFileTypNonIndexDB) < 0)
        px.Fail(QStringLiteral("The table %1 cannot be written").arg(fileName));
    px.SetOpen();
    std::vector<pxval_t> values(static_cast<size_t>(n));
    std::vector<pxval_t*> pointers(static_cast<size_t>(n));
    std::vector<QByteArray> texts(static_cast<size_t>(n));
    for (const QVariantList& row : Rows) {
        for (int i = 0; i < n; ++i) {
            pxval_t& v = values[size_t(i)];
            std::memset(&v, 0, sizeof v);
            pointers[size_t(i)] = &v;
            const QVariant value = i < row.size() ? row[i] : QVariant();
            v.type = Fields[i].Type;
            v.isnull = value.isNull() ? 1 : 0;
            if (v.isnull)
                continue;
            switch (Fields[i].Type) {
            case Alpha:
                texts[size_t(i)] = TextToWindows1252(value.toString()).left(Fields[i].Length);
                v.value.str.val = texts[size_t(i)].data();
                v.value.str.len = int(texts[size_t(i)].size());
                break;
            case Number:
                v.value.dval = value.toDouble();
                break;
            default:
                v.value.lval = value.toInt();
                break;
            }
        }
        if (PX_insert_record(doc, pointers.data()) < 0)
            px.Fail(QStringLiteral("A record of %1 cannot be written").arg(fileName));
    }
}

int TParadoxTable::FieldIndex(const QString& name) const
{
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
