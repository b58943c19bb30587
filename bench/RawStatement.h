#pragma once
// The raw side of the benches: statements on the Firebird client library's object API, with
// nothing of the program's statement layer between. A statement is prepared once; its input
// message is the server's own description of the parameters, and values are written straight
// into that buffer at the server's offsets (integers and scaled numerics as integers, texts as
// VARCHAR, dates as the engine's day numbers). Every prepare, execution and fetch is counted,
// so that the benches can print the client calls of each side.
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include <firebird/Interface.h>
#include <ibase.h>
#include <QtCore/QByteArray>
#include <cstring>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Adds to into the calls counted from before to now: the raw side's counts or a connection's.
template <class Into, class Counts>
void AddCallsSince(Into& into, const Counts& now, const Counts& before)
{
    into.Prepares += now.Prepares - before.Prepares;
    into.Executes += now.Executes - before.Executes;
    into.Fetches += now.Fetches - before.Fetches;
}

struct TRawCounts {
    int64_t Prepares = 0, Executes = 0, Fetches = 0;
    int64_t Total() const { return Prepares + Executes + Fetches; }
    // For --calls: told of every call before it is made ('P' a prepare, 'E' an execution or a
    // transaction's start or end), with the statement's text.
    std::function<void(char kind, const char* what)> OnCall;
    void Note(char kind, const char* what)
    {
        if (OnCall)
            OnCall(kind, what);
    }
};

// The status wrapper of the raw side (raises Firebird::FbException on an error).
inline Firebird::ThrowStatusWrapper& RawStatus()
{
    thread_local Firebird::ThrowStatusWrapper status(Firebird::fb_get_master_interface()->getStatus());
    return status;
}

// The text of a failed call of the raw side.
inline std::string RawErrorText(const Firebird::FbException& e)
{
    char text[2048];
    Firebird::fb_get_master_interface()->getUtilInterface()->formatStatus(text, sizeof(text), e.getStatus());
    return text;
}

// A started transaction of the object API (read committed, record versions, no wait; or, as a
// reader that waits for other users' uncommitted rows, read-only, no record versions, waiting).
class TRawTransaction {
public:
    enum TKind { Writer, WaitingReader };
    TRawTransaction(Firebird::IAttachment* att, TRawCounts& counts, TKind kind = Writer)
        : FAtt(att), FCounts(counts), FKind(kind)
    {
        Start();
    }
    ~TRawTransaction()
    {
        if (FTra)
            try { FTra->rollback(&RawStatus()); } catch (...) { FTra->release(); }
    }
    Firebird::ITransaction* Handle() const { return FTra; }
    void Commit()
    {
        FCounts.Note('E', "end transaction");
        FTra->commit(&RawStatus());
        FTra = nullptr;
        ++FCounts.Executes;
    }
    void Start()
    {
        static const unsigned char writer[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version,
                                               isc_tpb_nowait};
        static const unsigned char reader[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_no_rec_version,
                                               isc_tpb_wait, isc_tpb_read, isc_tpb_lock_timeout, 4, 5, 0, 0, 0};
        FCounts.Note('E', "start transaction");
        FTra = FKind == Writer ? FAtt->startTransaction(&RawStatus(), sizeof(writer), writer)
                               : FAtt->startTransaction(&RawStatus(), sizeof(reader), reader);
        ++FCounts.Executes;
    }

private:
    Firebird::IAttachment* FAtt;
    TRawCounts& FCounts;
    TKind FKind;
    Firebird::ITransaction* FTra = nullptr;
};

class TRawStatement {
public:
    TRawStatement(Firebird::IAttachment* att, Firebird::ITransaction* tra, const char* sql, TRawCounts& counts)
        : FCounts(counts), FSql(sql)
    {
        auto& st = RawStatus();
        FCounts.Note('P', sql);
        FStmt = att->prepare(&st, tra, 0, sql, 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        ++FCounts.Prepares;
        FIn = FStmt->getInputMetadata(&st);
        FOut = FStmt->getOutputMetadata(&st);
        FInBuf.assign(FIn->getMessageLength(&st), 0);
        FOutBuf.assign(FOut->getMessageLength(&st), 0);
        const unsigned n = FIn->getCount(&st);
        for (unsigned i = 0; i < n; ++i)
            FItems.push_back({FIn->getType(&st, i) & ~1u, FIn->getScale(&st, i), FIn->getOffset(&st, i),
                              FIn->getNullOffset(&st, i)});
        // The output's places read once, as a fetch loop reads them for every row.
        const unsigned columns = FOut->getCount(&st);
        for (unsigned i = 0; i < columns; ++i)
            FColumns.push_back({FOut->getType(&st, i) & ~1u, FOut->getScale(&st, i), FOut->getOffset(&st, i),
                                FOut->getNullOffset(&st, i), FOut->getLength(&st, i)});
    }
    ~TRawStatement()
    {
        FIn->release();
        FOut->release();
        try { FStmt->free(&RawStatus()); } catch (...) { FStmt->release(); }
    }
    TRawStatement(const TRawStatement&) = delete;
    // The number of columns a row of the statement has.
    unsigned ColumnCount() const { return unsigned(FColumns.size()); }
    TRawStatement& operator=(const TRawStatement&) = delete;

    void SetNull(unsigned i) { *reinterpret_cast<int16_t*>(&FInBuf[FItems.at(i).nullOffset]) = -1; }
    // An integer, or an amount in ten-thousandths (scale -4) for a numeric place.
    void SetInt(unsigned i, int64_t v, int scale = 0)
    {
        const Item& it = Place(i);
        for (int s = scale; s > it.scale; --s) v *= 10;
        for (int s = scale; s < it.scale; ++s) v /= 10;
        unsigned char* d = &FInBuf[it.offset];
        switch (it.type) {
        case SQL_SHORT: *reinterpret_cast<int16_t*>(d) = int16_t(v); break;
        case SQL_LONG: *reinterpret_cast<int32_t*>(d) = int32_t(v); break;
        case SQL_INT64: *reinterpret_cast<int64_t*>(d) = v; break;
        case SQL_DOUBLE: *reinterpret_cast<double*>(d) = double(v); break;
        default: throw std::runtime_error("raw statement: not a number place");
        }
    }
    void SetAmount(unsigned i, Currency c) { SetInt(i, c.Raw(), -4); }
    void SetText(unsigned i, const QByteArray& utf8)
    {
        const Item& it = Place(i);
        if (it.type != SQL_VARYING)
            throw std::runtime_error("raw statement: not a text place");
        unsigned char* d = &FInBuf[it.offset];
        *reinterpret_cast<uint16_t*>(d) = uint16_t(utf8.size());
        std::memcpy(d + 2, utf8.constData(), size_t(utf8.size()));
    }
    void SetDate(unsigned i, TDateTime date)
    {
        const Item& it = Place(i);
        const ISC_DATE days = ISC_DATE(date.Days() + 15018);
        if (it.type == SQL_TYPE_DATE)
            *reinterpret_cast<ISC_DATE*>(&FInBuf[it.offset]) = days;
        else if (it.type == SQL_TIMESTAMP)
            *reinterpret_cast<ISC_TIMESTAMP*>(&FInBuf[it.offset]) = ISC_TIMESTAMP{days, 0};
        else
            throw std::runtime_error("raw statement: not a date place");
    }
    void Execute(Firebird::ITransaction* tra)
    {
        FCounts.Note('E', FSql.c_str());
        FStmt->execute(&RawStatus(), tra, FIn, FInBuf.data(), nullptr, nullptr);
        ++FCounts.Executes;
    }
    // Runs a select of one row at most and reads that row's first column as an integer (0
    // without a row): one exchange with a server, through a cursor whose opening goes with its
    // fetch and whose closing goes with the next call. (The server's one-row execution would
    // raise and catch an exception inside the engine for every row it hands back.)
    int64_t SelectInt(Firebird::ITransaction* tra)
    {
        FCounts.Note('E', FSql.c_str());
        ++FCounts.Executes;
        auto& st = RawStatus();
        Firebird::IResultSet* cursor = FStmt->openCursor(&st, tra, FIn, FInBuf.data(), FOut, 0);
        int got = Firebird::IStatus::RESULT_NO_DATA;
        try {
            got = cursor->fetchNext(&st, FOutBuf.data());
            cursor->close(&st);
        } catch (...) {
            cursor->release();
            throw;
        }
        return got == Firebird::IStatus::RESULT_OK ? Column(0) : 0;
    }
    // Runs a select and calls row for each of its rows (read with Column, TextColumn,
    // DateColumn); one execution counted, and one fetch a row. Gives the rows read.
    int64_t ForEachRow(Firebird::ITransaction* tra, const std::function<void()>& row)
    {
        FCounts.Note('E', FSql.c_str());
        ++FCounts.Executes;
        auto& st = RawStatus();
        Firebird::IResultSet* cursor = FStmt->openCursor(&st, tra, FIn, FInBuf.data(), FOut, 0);
        int64_t rows = 0;
        try {
            while (cursor->fetchNext(&st, FOutBuf.data()) == Firebird::IStatus::RESULT_OK) {
                ++FCounts.Fetches;
                ++rows;
                row();
            }
            cursor->close(&st);
        } catch (...) {
            cursor->release();
            throw;
        }
        return rows;
    }
    bool IsNullColumn(unsigned c) { return *reinterpret_cast<const int16_t*>(&FOutBuf[FColumns.at(c).nullOffset]) != 0; }
    // A text column of the row last read (VARCHAR or CHAR), as its bytes; empty when null.
    QByteArray TextColumn(unsigned c)
    {
        if (IsNullColumn(c))
            return QByteArray();
        const OutItem& it = FColumns[c];
        const unsigned char* d = &FOutBuf[it.offset];
        if (it.type == SQL_VARYING)
            return QByteArray(reinterpret_cast<const char*>(d + 2), *reinterpret_cast<const uint16_t*>(d));
        return QByteArray(reinterpret_cast<const char*>(d), int(it.length));
    }
    // A text column of the row last read as the program's text, straight from the row's buffer
    // (empty when null).
    QString StringColumn(unsigned c)
    {
        if (IsNullColumn(c))
            return QString();
        const OutItem& it = FColumns[c];
        const char* d = reinterpret_cast<const char*>(&FOutBuf[it.offset]);
        if (it.type == SQL_VARYING)
            return QString::fromUtf8(d + 2, *reinterpret_cast<const uint16_t*>(d));
        return QString::fromUtf8(d, qsizetype(it.length));
    }
    // A date or timestamp column of the row last read as the program's date (0 when null).
    TDateTime DateColumn(unsigned c)
    {
        if (IsNullColumn(c))
            return TDateTime();
        const unsigned char* d = &FOutBuf[FColumns[c].offset];
        return TDateTime(double(*reinterpret_cast<const ISC_DATE*>(d)) - 15018);
    }
    // A number column of the row last read as an amount (in ten-thousandths, whatever the
    // column's scale; 0 when null).
    Currency AmountColumn(unsigned c)
    {
        int64_t v = Column(c);
        for (int s = FColumns[c].scale; s < -4; ++s) v /= 10;
        for (int s = FColumns[c].scale; s > -4; --s) v *= 10;
        return Currency::FromRaw(v);
    }
    // A column of the row last read, as an integer.
    int64_t Column(unsigned c)
    {
        if (IsNullColumn(c))
            return 0;
        const OutItem& it = FColumns[c];
        const unsigned char* d = &FOutBuf[it.offset];
        switch (it.type) {
        case SQL_SHORT: return *reinterpret_cast<const int16_t*>(d);
        case SQL_LONG: return *reinterpret_cast<const int32_t*>(d);
        case SQL_INT64: return *reinterpret_cast<const int64_t*>(d);
        case SQL_VARYING:
            return QByteArray(reinterpret_cast<const char*>(d + 2), *reinterpret_cast<const uint16_t*>(d)).trimmed().toLongLong();
        default: throw std::runtime_error("raw statement: not an integer column");
        }
    }

private:
    struct Item { unsigned type; int scale; unsigned offset, nullOffset; };
    struct OutItem { unsigned type; int scale; unsigned offset, nullOffset, length; };
    const Item& Place(unsigned i)
    {
        const Item& it = FItems.at(i);
        *reinterpret_cast<int16_t*>(&FInBuf[it.nullOffset]) = 0;
        return it;
    }
    TRawCounts& FCounts;
    std::string FSql;
    Firebird::IStatement* FStmt = nullptr;
    Firebird::IMessageMetadata* FIn = nullptr;
    Firebird::IMessageMetadata* FOut = nullptr;
    std::vector<unsigned char> FInBuf, FOutBuf;
    std::vector<Item> FItems;
    std::vector<OutItem> FColumns;
};

// The statements that insert rows into a table in blocks (an execute block of as many inserts,
// every value bound), one per number of rows met, each prepared when first needed: a document's
// rows go in blocks of up to PerBlock rows, one call each, all of them full but the last.
class TRawRowBlocks {
public:
    // text gives the block of rows rows; each row takes placesPerRow places, after the places of
    // what the rows of a block share.
    TRawRowBlocks(Firebird::IAttachment* att, int perBlock, int placesPerRow, std::function<QByteArray(int rows)> text,
                  TRawCounts& counts)
        : FAtt(att), FPerBlock(std::max(1, perBlock)), FPlacesPerRow(placesPerRow), FText(std::move(text)), FCounts(counts)
    {
    }
    // Writes rows rows: for each block, shared binds what its rows share from place 0 on and
    // returns the places it took (none without it), and row binds the values of one row from
    // the place given on.
    void Write(Firebird::ITransaction* tra, int rows, const std::function<unsigned(TRawStatement&)>& shared,
               const std::function<void(TRawStatement&, unsigned place, int row)>& row)
    {
        for (int first = 0; first < rows; first += FPerBlock) {
            const int count = std::min(FPerBlock, rows - first);
            std::unique_ptr<TRawStatement>& s = FStatements[count];
            if (!s)
                s = std::make_unique<TRawStatement>(FAtt, tra, FText(count).constData(), FCounts);
            const unsigned start = shared ? shared(*s) : 0;
            for (int r = 0; r < count; ++r)
                row(*s, start + unsigned(r * FPlacesPerRow), first + r);
            s->Execute(tra);
        }
    }

private:
    Firebird::IAttachment* FAtt;
    int FPerBlock, FPlacesPerRow;
    std::function<QByteArray(int rows)> FText;
    TRawCounts& FCounts;
    std::map<int, std::unique_ptr<TRawStatement>> FStatements;
};
