#pragma once
// What the report benches share: a company of their own on a started read committed
// transaction, the accounts and postings the generated reports read, the heap a preparation
// holds, the timing of one piece of work, and the raw side's select on the object API.
#include "RawStatement.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"

#include <QtCore/QFile>
#include <stdexcept>

#include <QtCore/QByteArrayView>
#include <QtCore/QElapsedTimer>
#include <algorithm>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <vector>

// onServer: a copy of the company on a private Firebird server on loopback (the fixture of the
// tests), where every client call is a round trip; else an embedded company file.
struct TReportBenchCompany {
    testsupport::TempCompany File;
    std::unique_ptr<testsupport::TestFirebirdServer> Server;
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TIBTransaction> Tr;
    explicit TReportBenchCompany(bool onServer = false)
    {
        if (onServer) {
            Server = std::make_unique<testsupport::TestFirebirdServer>();
            Server->Start();
            const QString name = QStringLiteral("report.fdb"), file = Server->DataFolder() + QLatin1Char('/') + name;
            if (!QFile::copy(testsupport::TemplateCompanyPath(), file))
                throw std::runtime_error("cannot copy the company to the server");
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            Db = testsupport::OpenCompany(Server->DatabaseName(name));
        } else {
            Db = testsupport::OpenCompany(File.Path());
        }
        Tr = std::make_unique<TIBTransaction>();
        Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr->SetDefaultDatabase(Db.get());
        Tr->StartTransaction();
    }
    const char* Where() const { return Server ? "through a server on loopback" : "embedded"; }
};

// rows accounts numbered from 0000000, their types spread evenly over 0 .. types - 1, account i
// kept in currency i (a currency of its own each, so that the currency column counts the rows);
// committed, and the transaction started again.
inline void InsertBenchAccounts(TReportBenchCompany& c, int rows, int types)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetSQLText(QStringLiteral("INSERT INTO CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) SELECT :ID, :NAME, 1 FROM "
                                "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CURRENCY WHERE CURRENCYID = :KNOWN)"));
    for (int i = 0; i < rows; ++i) {
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
        q.ParamByName(QStringLiteral("KNOWN")).SetAsInteger(i);
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("C%1").arg(i));
        q.ExecQuery();
    }
    q.Close();
    q.SetSQLText(QStringLiteral("INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) VALUES (:NO, :NAME, :TYPE, :CUR)"));
    for (int i = 0; i < rows; ++i) {
        q.ParamByName(QStringLiteral("NO")).SetAsString(QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Account %1").arg(i));
        q.ParamByName(QStringLiteral("TYPE")).SetAsInteger(int(std::int64_t(i) * types / rows));
        q.ParamByName(QStringLiteral("CUR")).SetAsInteger(i);
        q.ExecQuery();
    }
    c.Tr->Commit();
    c.Tr->StartTransaction();
}

// Heap bytes in use (the allocator's count; resident size keeps freed pages and so cannot
// show what one preparation holds).
inline double HeapInUseKb()
{
    const struct mallinfo2 mi = mallinfo2();
    return double(mi.uordblks + mi.hblkhd) / 1024.0;
}

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F> double TimeMs(F work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// ---------------------------------------------------------------------------------------------
// The raw side of the report benches: a select run through the client library's object API,
// nothing of the program's statement layer between. Prepared once; its parameters are integers
// bound at the server's places; each row is read into the server's output buffer and its
// columns are read at their offsets.
class TRawSelect {
public:
    TRawSelect(Firebird::IAttachment* att, Firebird::ITransaction* tra, const QByteArray& sql)
    {
        auto& st = RawStatus();
        FStmt = att->prepare(&st, tra, 0, sql.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        FIn = FStmt->getInputMetadata(&st);
        FOut = FStmt->getOutputMetadata(&st);
        FInBuf.assign(FIn->getMessageLength(&st), 0);
        FOutBuf.assign(FOut->getMessageLength(&st), 0);
        for (unsigned i = 0, n = FIn->getCount(&st); i < n; ++i)
            FInCols.push_back({FIn->getType(&st, i) & ~1u, FIn->getScale(&st, i), FIn->getOffset(&st, i), FIn->getNullOffset(&st, i)});
        for (unsigned i = 0, n = FOut->getCount(&st); i < n; ++i)
            FOutCols.push_back({FOut->getType(&st, i) & ~1u, FOut->getScale(&st, i), FOut->getOffset(&st, i), FOut->getNullOffset(&st, i)});
    }
    ~TRawSelect()
    {
        Close();
        FIn->release();
        FOut->release();
        try { FStmt->free(&RawStatus()); } catch (...) { FStmt->release(); }
    }
    TRawSelect(const TRawSelect&) = delete;
    TRawSelect& operator=(const TRawSelect&) = delete;

    void BindInt(unsigned i, int64_t v)
    {
        const Col& c = FInCols.at(i);
        *reinterpret_cast<int16_t*>(&FInBuf[c.NullOffset]) = 0;
        unsigned char* d = &FInBuf[c.Offset];
        switch (c.Type) {
        case SQL_SHORT: *reinterpret_cast<int16_t*>(d) = int16_t(v); break;
        case SQL_LONG: *reinterpret_cast<int32_t*>(d) = int32_t(v); break;
        case SQL_INT64: *reinterpret_cast<int64_t*>(d) = v; break;
        case SQL_VARYING: {
            const QByteArray t = QByteArray::number(qlonglong(v));
            *reinterpret_cast<uint16_t*>(d) = uint16_t(t.size());
            std::memcpy(d + 2, t.constData(), size_t(t.size()));
            break;
        }
        default: throw std::runtime_error("raw select: not an integer place");
        }
    }
    void Open(Firebird::ITransaction* tra)
    {
        Close();
        FCursor = FStmt->openCursor(&RawStatus(), tra, FIn, FInBuf.data(), FOut, 0);
    }
    bool Next() { return FCursor->fetchNext(&RawStatus(), FOutBuf.data()) == Firebird::IStatus::RESULT_OK; }
    void Close()
    {
        if (FCursor) {
            try { FCursor->close(&RawStatus()); } catch (...) { FCursor->release(); }
            FCursor = nullptr;
        }
    }
    unsigned Columns() const { return unsigned(FOutCols.size()); }
    unsigned Type(unsigned c) const { return FOutCols[c].Type; }
    int Scale(unsigned c) const { return FOutCols[c].Scale; }
    bool IsNull(unsigned c) const { return *reinterpret_cast<const int16_t*>(&FOutBuf[FOutCols[c].NullOffset]) != 0; }
    // An integer column, or a scaled number as its unscaled integer (0 when null).
    int64_t Integer(unsigned c) const
    {
        if (IsNull(c))
            return 0;
        const unsigned char* d = &FOutBuf[FOutCols[c].Offset];
        switch (FOutCols[c].Type) {
        case SQL_SHORT: return *reinterpret_cast<const int16_t*>(d);
        case SQL_LONG: return *reinterpret_cast<const int32_t*>(d);
        case SQL_INT64: return *reinterpret_cast<const int64_t*>(d);
        default: throw std::runtime_error("raw select: not an integer column");
        }
    }
    // A number column as an amount in ten-thousandths.
    Currency Amount(unsigned c) const
    {
        int64_t v = Integer(c);
        for (int s = Scale(c); s < -4; ++s) v /= 10;
        for (int s = Scale(c); s > -4; --s) v *= 10;
        return Currency::FromRaw(v);
    }
    // A text column's bytes (UTF-8), without the blanks a CHAR column pads with.
    QByteArrayView Text(unsigned c) const
    {
        if (IsNull(c))
            return {};
        const unsigned char* d = &FOutBuf[FOutCols[c].Offset];
        if (FOutCols[c].Type == SQL_VARYING)
            return QByteArrayView(reinterpret_cast<const char*>(d + 2), *reinterpret_cast<const uint16_t*>(d));
        if (FOutCols[c].Type == SQL_TEXT) {
            qsizetype n = FOut->getLength(&RawStatus(), c);
            while (n > 0 && d[n - 1] == ' ') --n;
            return QByteArrayView(reinterpret_cast<const char*>(d), n);
        }
        throw std::runtime_error("raw select: not a text column");
    }
    // A date column as the program's date (day zero 1899-12-30).
    TDateTime Date(unsigned c) const
    {
        if (IsNull(c))
            return TDateTime();
        const unsigned char* d = &FOutBuf[FOutCols[c].Offset];
        const ISC_DATE days = FOutCols[c].Type == SQL_TIMESTAMP ? reinterpret_cast<const ISC_TIMESTAMP*>(d)->timestamp_date
                                                                : *reinterpret_cast<const ISC_DATE*>(d);
        return TDateTime(double(days) - 15018);
    }

private:
    struct Col { unsigned Type; int Scale; unsigned Offset, NullOffset; };
    Firebird::IStatement* FStmt = nullptr;
    Firebird::IMessageMetadata* FIn = nullptr;
    Firebird::IMessageMetadata* FOut = nullptr;
    Firebird::IResultSet* FCursor = nullptr;
    std::vector<unsigned char> FInBuf, FOutBuf;
    std::vector<Col> FInCols, FOutCols;
};

// A read transaction of the raw side on the program's own attachment (read committed, record
// versions), started for one run and committed at its end.
struct TRawReadRun {
    TRawCounts Counts;
    TRawTransaction Tr;
    explicit TRawReadRun(Firebird::IAttachment* att) : Tr(att, Counts) {}
};

// Ledger postings for the report benches: rows rows of GLHIST numbered 0 .. rows - 1 (one SEQ
// each) over accounts accounts (from InsertBenchAccounts), twelve periods of one year, amounts
// of both signs; written by one execute block on the server, committed, the transaction
// started again.
inline void InsertBenchPostings(TReportBenchCompany& c, int rows, int accounts)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetParamCheck(false);
    q.SetSQLText(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
        "PRIMEAMOUNT, TRANSDESCRIPTION) VALUES (:I, 0, LPAD(MOD(:I * 7919, %2), 7, '0'), 2024, MOD(:I, 12) + 1, 'GJ', 'JV', "
        "DATEADD(MOD(:I, 360) DAY TO DATE '2024-01-01'), (MOD(:I * 31, 20001) - 10000) * 123.4567, "
        "(MOD(:I * 31, 20001) - 10000) * 123.4567, 'Posting ' || :I); I = I + 1; END END")
                     .arg(rows)
                     .arg(accounts));
    q.ExecQuery();
    q.Close();
    c.Tr->Commit();
    c.Tr->StartTransaction();
}
