// The rows of a report dataset, column by column (see TfrxRowStore).
#include "report/ReportData.h"

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace reportrowstore_detail {

// What a row's value of a column is.
enum TWhat : unsigned char {
    WhatUnset = 0,   // never set: reads as null
    WhatInvalid = 1, // an empty variant
    WhatNull = 2,    // null
    WhatOwnKind = 3, // of the column's kind: in Fixed or in the texts
    WhatKept = 4,    // of another kind: in Other
};

// The kinds a column holds in 8 bytes, or as text.
enum class TColumnKind { None, Double, LongLong, Int, Currency, Date, Bool, Text };

inline TColumnKind RowStoreKindOf(const QVariant& v)
{
    const int type = v.typeId();
    switch (type) {
    case QMetaType::Double: return TColumnKind::Double;
    case QMetaType::LongLong: return TColumnKind::LongLong;
    case QMetaType::Int: return TColumnKind::Int;
    case QMetaType::Bool: return TColumnKind::Bool;
    case QMetaType::QString: return TColumnKind::Text;
    default: break;
    }
    if (type == QMetaType::fromType<Currency>().id())
        return TColumnKind::Currency;
    if (type == QMetaType::fromType<TDateTime>().id())
        return TColumnKind::Date;
    return TColumnKind::None;
}

} // namespace reportrowstore_detail

namespace rowstore = reportrowstore_detail;

struct TfrxRowStore::TColumn {
    static constexpr int BlockRows = 64;
    static constexpr quint16 Repeat = 0xffff; // nothing written: the last text before, or no text
    static constexpr quint16 Long = 0xfffe;   // the length in LongLengths
    rowstore::TColumnKind Kind = rowstore::TColumnKind::None;
    // What each row's value is: Uniform for every row until one differs, then a byte a row.
    int Count = 0;
    unsigned char Uniform = rowstore::WhatUnset;
    std::vector<unsigned char> What;
    std::vector<qint64> Fixed;       // a value a row of a fixed kind (0 where not of it)
    // A text column: the texts one after another (UTF-8), each row's length in two bytes (a
    // text of a row that repeats the last text before it is not written again; a long one has
    // its length beside), and every 64 rows where the block's texts start and the last text
    // before it, so that a row's text is found from its block.
    QByteArray Texts;
    std::vector<quint16> Lengths;
    std::vector<std::pair<int, quint32>> LongLengths; // row, length
    struct TBlock {
        quint32 Start, LastStart, LastLength;
    };
    std::vector<TBlock> Blocks;
    quint32 LastStart = 0, LastLength = 0; // the last text written
    bool HasLast = false;
    // Where the last row read stands in its block, for rows read in order.
    mutable int ScanRow = -1;
    mutable quint32 ScanStart = 0, ScanLastStart = 0, ScanLastLength = 0;
    std::vector<QVariant> Other;     // values of other kinds, in row order
    std::vector<int> OtherRows;      // the row of each of them
    // The last text read, for a script that reads a field several times a row.
    mutable int CachedRow = -1;
    mutable QString Cached;

    void Pad(int rows)
    {
        while (Count < rows)
            Put(QVariant(), rowstore::WhatUnset);
    }

    void Put(const QVariant& v, unsigned char what)
    {
        using rowstore::TColumnKind;
        if (Kind == TColumnKind::Text) {
            if (Count % BlockRows == 0)
                Blocks.push_back({quint32(Texts.size()), LastStart, LastLength});
            quint16 length = Repeat;
            if (what == rowstore::WhatOwnKind) {
                const QByteArray utf8 = v.toString().toUtf8();
                const bool repeated = HasLast && quint32(utf8.size()) == LastLength
                    && std::memcmp(utf8.constData(), Texts.constData() + LastStart, LastLength) == 0;
                if (!repeated) {
                    if (quint64(Texts.size()) + quint64(utf8.size()) > std::numeric_limits<quint32>::max())
                        throw EReportError(QStringLiteral("A report dataset's column holds more text than it can"));
                    LastStart = quint32(Texts.size());
                    LastLength = quint32(utf8.size());
                    HasLast = true;
                    Texts.append(utf8);
                    if (utf8.size() >= Long) {
                        length = Long;
                        LongLengths.emplace_back(Count, LastLength);
                    } else {
                        length = quint16(utf8.size());
                    }
                }
            }
            Lengths.push_back(length);
        } else if (Kind != TColumnKind::None) {
            qint64 bits = 0;
            if (what == rowstore::WhatOwnKind) {
                switch (Kind) {
                case TColumnKind::Double: {
                    const double d = v.toDouble();
                    std::memcpy(&bits, &d, sizeof d);
                    break;
                }
                case TColumnKind::Date: {
                    const double d = v.value<TDateTime>().Value();
                    std::memcpy(&bits, &d, sizeof d);
                    break;
                }
                case TColumnKind::LongLong: bits = v.toLongLong(); break;
                case TColumnKind::Int: bits = v.toInt(); break;
                case TColumnKind::Bool: bits = v.toBool() ? 1 : 0; break;
                case TColumnKind::Currency: bits = v.value<Currency>().Raw(); break;
                default: break;
                }
            }
            Fixed.push_back(bits);
        }
        if (what == rowstore::WhatKept) {
            Other.push_back(v);
            OtherRows.push_back(Count);
        }
        if (Count == 0)
            Uniform = what;
        if (What.empty() && what != Uniform)
            What.assign(size_t(Count), Uniform);
        if (!What.empty())
            What.push_back(what);
        ++Count;
    }

    unsigned char WhatOf(int row) const { return What.empty() ? Uniform : What[size_t(row)]; }

    void Append(const QVariant& v)
    {
        using rowstore::TColumnKind;
        if (!v.isValid()) {
            Put(v, rowstore::WhatInvalid);
            return;
        }
        if (VarIsNull(v)) {
            Put(v, rowstore::WhatNull);
            return;
        }
        const TColumnKind kind = rowstore::RowStoreKindOf(v);
        if (Kind == TColumnKind::None && kind != TColumnKind::None && Other.empty()) {
            // The first value of a kind the column can hold gives the column its kind.
            Kind = kind;
            if (kind == TColumnKind::Text) {
                Lengths.assign(size_t(Count), Repeat);
                Blocks.assign(size_t((Count + BlockRows - 1) / BlockRows), TBlock{0, 0, 0});
            } else
                Fixed.assign(size_t(Count), 0);
        }
        Put(v, kind != TColumnKind::None && kind == Kind ? rowstore::WhatOwnKind : rowstore::WhatKept);
    }

    QVariant Read(int row) const
    {
        using rowstore::TColumnKind;
        switch (WhatOf(row)) {
        case rowstore::WhatUnset: return VarNull();
        case rowstore::WhatInvalid: return QVariant();
        case rowstore::WhatNull: return VarNull();
        case rowstore::WhatKept: {
            const auto it = std::lower_bound(OtherRows.begin(), OtherRows.end(), row);
            return Other[size_t(it - OtherRows.begin())];
        }
        default: break;
        }
        if (Kind == TColumnKind::Text) {
            if (CachedRow != row) {
                quint32 start = 0, length = 0;
                Locate(row, start, length);
                Cached = QString::fromUtf8(Texts.constData() + start, qsizetype(length));
                CachedRow = row;
            }
            return Cached;
        }
        const qint64 bits = Fixed[size_t(row)];
        double d;
        switch (Kind) {
        case TColumnKind::Double: std::memcpy(&d, &bits, sizeof d); return d;
        case TColumnKind::Date: std::memcpy(&d, &bits, sizeof d); return QVariant::fromValue(TDateTime(d));
        case TColumnKind::LongLong: return qlonglong(bits);
        case TColumnKind::Int: return int(bits);
        case TColumnKind::Bool: return bits != 0;
        case TColumnKind::Currency: return QVariant::fromValue(Currency::FromRaw(bits));
        default: return QVariant();
        }
    }

    quint32 LengthOf(int row) const
    {
        const quint16 length = Lengths[size_t(row)];
        if (length != Long)
            return length;
        const auto it = std::lower_bound(LongLengths.begin(), LongLengths.end(), std::make_pair(row, quint32(0)));
        return it->second;
    }

    // Where the text of a row (of the column's kind) is in Texts.
    void Locate(int row, quint32& start, quint32& length) const
    {
        const int block = row / BlockRows;
        int from = block * BlockRows;
        quint32 at = Blocks[size_t(block)].Start, lastStart = Blocks[size_t(block)].LastStart,
                lastLength = Blocks[size_t(block)].LastLength;
        if (ScanRow >= from && ScanRow <= row) {
            from = ScanRow;
            at = ScanStart;
            lastStart = ScanLastStart;
            lastLength = ScanLastLength;
        }
        for (int r = from; r < row; ++r) {
            if (Lengths[size_t(r)] == Repeat)
                continue;
            lastStart = at;
            lastLength = LengthOf(r);
            at += lastLength;
        }
        ScanRow = row;
        ScanStart = at;
        ScanLastStart = lastStart;
        ScanLastLength = lastLength;
        if (Lengths[size_t(row)] == Repeat) {
            start = lastStart;
            length = lastLength;
        } else {
            start = at;
            length = LengthOf(row);
        }
    }

    size_t HeldBytes() const
    {
        return What.capacity() + Fixed.capacity() * sizeof(qint64) + size_t(Texts.capacity()) + Lengths.capacity() * sizeof(quint16)
            + LongLengths.capacity() * sizeof(std::pair<int, quint32>) + Blocks.capacity() * sizeof(TBlock)
            + Other.capacity() * sizeof(QVariant) + OtherRows.capacity() * sizeof(int) + size_t(Cached.capacity()) * sizeof(QChar);
    }

    void Squeeze()
    {
        What.shrink_to_fit();
        Fixed.shrink_to_fit();
        Texts.squeeze();
        Lengths.shrink_to_fit();
        LongLengths.shrink_to_fit();
        Blocks.shrink_to_fit();
        Other.shrink_to_fit();
        OtherRows.shrink_to_fit();
    }
};

TfrxRowStore::TfrxRowStore() = default;
TfrxRowStore::~TfrxRowStore() = default;
TfrxRowStore::TfrxRowStore(TfrxRowStore&&) noexcept = default;
TfrxRowStore& TfrxRowStore::operator=(TfrxRowStore&&) noexcept = default;

int TfrxRowStore::Columns() const { return int(FColumns.size()); }

void TfrxRowStore::Reset(int columns)
{
    std::vector<TColumn>().swap(FColumns);
    FColumns.resize(size_t(std::max(0, columns)));
    FRows = 0;
}

void TfrxRowStore::Add(int column, const QVariant& value)
{
    if (column < 0)
        return;
    if (column >= Columns())
        FColumns.resize(size_t(column) + 1);
    TColumn& c = FColumns[size_t(column)];
    c.Pad(FRows);
    if (c.Count > FRows)
        return; // set already in this row
    c.Append(value);
}

void TfrxRowStore::EndRow()
{
    ++FRows;
    for (TColumn& c : FColumns)
        c.Pad(FRows);
}

void TfrxRowStore::AddRow(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        Add(i, values[i]);
    EndRow();
}

QVariant TfrxRowStore::Value(int row, int column) const
{
    if (row < 0 || row >= FRows || column < 0 || column >= Columns())
        return VarNull();
    const TColumn& c = FColumns[size_t(column)];
    if (row >= c.Count)
        return VarNull();
    return c.Read(row);
}

void TfrxRowStore::Squeeze()
{
    for (TColumn& c : FColumns)
        c.Squeeze();
}

size_t TfrxRowStore::HeldBytes() const
{
    size_t n = FColumns.capacity() * sizeof(TColumn);
    for (const TColumn& c : FColumns)
        n += c.HeldBytes();
    return n;
}
