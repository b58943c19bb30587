#include "imports/ParadoxTable.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
#include <QtCore/QDate>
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

// The file beside the table with the other extension, found without regard to letter case.
QString Beside(const QString& fileName, const QString& suffix)
{
    const QFileInfo info(fileName);
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + suffix;
    for (const QString& name : info.dir().entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    return QString();
}

} // namespace

TParadoxTable TParadoxTable::Read(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw Exception(QStringLiteral("The table %1 does not exist.").arg(fileName));
    TPxDocument px;
    pxdoc_t* doc = px.Doc();
    doc->warnings = 0;
    if (PX_open_file(doc, QFile::encodeName(fileName).constData()) < 0)
        px.Fail(QStringLiteral("The table %1 cannot be opened").arg(fileName));
    px.SetOpen();
    const QString blob = Beside(fileName, QStringLiteral("mb"));
    if (!blob.isEmpty())
        PX_set_blob_file(doc, QFile::encodeName(blob).constData());
    TParadoxTable table;
    const int fieldCount = PX_get_num_fields(doc);
    pxfield_t* fields = PX_get_fields(doc);
    if (fieldCount <= 0 || !fields)
        px.Fail(QStringLiteral("The table %1 has no fields").arg(fileName));
    for (int i = 0; i < fieldCount; ++i)
        table.Fields.append({TextFromWindows1252(QByteArray(fields[i].px_fname ? fields[i].px_fname : "")), fields[i].px_ftype,
                             fields[i].px_flen});
    const int records = PX_get_num_records(doc);
    for (int r = 0; r < records; ++r) {
        pxval_t** values = PX_retrieve_record(doc, r);
        if (!values)
            px.Fail(QStringLiteral("Record %1 of %2 cannot be read").arg(r + 1).arg(fileName));
        QVariantList row;
        for (int i = 0; i < fieldCount; ++i) {
            pxval_t* v = values[i];
            QVariant value;
            if (v && !v->isnull) {
                switch (fields[i].px_ftype) {
                case pxfAlpha:
                case pxfMemoBLOb:
                case pxfFmtMemoBLOb:
                    value = v->value.str.val ? TextFromWindows1252(QByteArray(v->value.str.val, v->value.str.len)).trimmed() : QString();
                    break;
                case pxfShort:
                case pxfLong:
                case pxfAutoInc:
                case pxfLogical:
                    value = int(v->value.lval);
                    break;
                case pxfNumber:
                case pxfCurrency:
                    value = v->value.dval;
                    break;
                default:
                    break;
                }
            }
            row.append(value);
            if (v) {
                if ((fields[i].px_ftype == pxfAlpha || fields[i].px_ftype == pxfMemoBLOb || fields[i].px_ftype == pxfFmtMemoBLOb ||
                     fields[i].px_ftype == pxfBLOb || fields[i].px_ftype == pxfGraphic || fields[i].px_ftype == pxfOLE ||
                     fields[i].px_ftype == pxfBytes || fields[i].px_ftype == pxfBCD) &&
                    v->value.str.val)
                    doc->free(doc, v->value.str.val);
                doc->free(doc, v);
            }
        }
        doc->free(doc, values);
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
