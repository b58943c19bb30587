// 100,000 parameterised inserts and a 100,000-row read, once through the program's
// statement layer (TNvSQL) and once through Firebird's object API directly, on the same
// embedded company file in the same run.
#include "support/CompanyFixture.h"
#include "core/NvDataAccess.h"
#include "fb/IBDatabase.h"
#include "BenchMain.h"
#include <firebird/Interface.h>
#include <ibase.h>
#include <cstring>
#include <stdexcept>

namespace {

// Both insert loops write IDs 0 to 99,999, and both read loops must count exactly this many rows
// or they throw.
constexpr int Rows = 100000;

// Db is declared after Company because it connects to Company's path; destruction runs in reverse,
// so the database object goes before the company it points into.
struct BenchCompany {
    testsupport::TempCompany Company;
    TNvDatabase Db;
    BenchCompany()
    {
        testsupport::ConnectCompany(Db, Company.Path());
        Recreate(QStringLiteral("BENCH_NV"));
        Recreate(QStringLiteral("BENCH_RAW"));
    }
    // Used by the constructor and again as the setup of each insert side. RECREATE drops a table
    // of that name if there is one, so the first call and later ones work alike. Without the
    // emptying, a second round would insert ID 0 again and break the primary key.
    void Recreate(const QString& table)
    {
        TNvTransaction t;
        t.SetDatabase(&Db);
        TNvSQL q;
        q.SetDatabase(&Db);
        q.SetTransaction(&t);
        t.StartTransaction();
        ExecNvSQL(q, QStringLiteral("recreate table %1 (ID integer not null primary key, NAME varchar(40), "
                                    "AMOUNT numeric(18,4), DT date)").arg(table));
        // Firebird makes a new table usable by other transactions only once its DDL is committed.
        t.Commit();
    }
    static BenchCompany& Get()
    {
        static BenchCompany c;
        return c;
    }
};

QString BenchName(int i) { return QStringLiteral("Customer %1").arg(i); }
// The raw value counts ten-thousandths, matching numeric(18,4): i = 2 gives 24690, stored as
// 2.4690. The widening comes before the multiplication, since an int product would overflow from i
// = 173,956 on.
Currency BenchAmount(int i) { return Currency::FromRaw(int64_t(i) * 12345); }
// Whole days only, repeating every 365 rows: i = 364 gives 45364 and i = 365 gives 45000 again.
TDateTime BenchDate(int i) { return TDateTime(45000.0 + i % 365); }

// Each side starts its transaction, prepares and commits inside the timed work.
// A started transaction of the program's layer and a statement on it.
struct NvSession {
    TNvTransaction t;
    TNvSQL q;
    // q keeps pointing at this object's own t, so a session must stay where it was built and not
    // be copied. The constructor leaves the transaction open; committing is the caller's part.
    explicit NvSession(TNvDatabase& db)
    {
        t.SetDatabase(&db);
        q.SetDatabase(&db);
        q.SetTransaction(&t);
        t.StartTransaction();
    }
};

void InsertTNvSQL()
{
    NvSession session(BenchCompany::Get().Db);
    TNvTransaction& t = session.t;
    TNvSQL& q = session.q;
    const QString sql = QStringLiteral("insert into BENCH_NV (ID, NAME, AMOUNT, DT) values (:ID, :NAME, :AMOUNT, :DT)");
    TNvParams params;
    for (int i = 0; i < Rows; ++i) {
        // Without this the list would grow by four entries per row and repeat the same names.
        params.clear();
        params.push_back(TNvParamList::Integer(QStringLiteral("ID"), i));
        params.push_back(TNvParamList::String(QStringLiteral("NAME"), BenchName(i)));
        params.push_back(TNvParamList::Money(QStringLiteral("AMOUNT"), BenchAmount(i)));
        params.push_back(TNvParamList::DateTime(QStringLiteral("DT"), BenchDate(i)));
        // The SQL text and the named values are handed over anew for each row, so the layer's
        // handling of both is part of the measured time. The raw side prepares once.
        q.ExecSQL(sql, &params);
    }
    t.Commit();
}

void InsertRawAPI()
{
    using namespace Firebird;
    BenchCompany& c = BenchCompany::Get();
    IMaster* master = fb_get_master_interface();
    // The wrapper throws on an error status, which is why the API calls below have no checks of
    // their own. The status itself belongs to the caller and is disposed at the end.
    ThrowStatusWrapper status(master->getStatus());
    IAttachment* att = c.Db.IBDatabase()->Handle();
    {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        ITransaction* tra = att->startTransaction(&status, sizeof(tpb), tpb);
        const char* sql = "insert into BENCH_RAW (ID, NAME, AMOUNT, DT) values (?, ?, ?, ?)";
        // Length 0 means the text is null-terminated, and 3 is the SQL dialect.
        IStatement* stmt = att->prepare(&status, tra, 0, sql, 3, 0);
        IMessageMetadata* meta = stmt->getInputMetadata(&status);
        std::vector<unsigned char> buf(meta->getMessageLength(&status), 0);
        // Offsets come from the server's message layout, while the casts in the loop depend on the
        // column types declared in Recreate. Changing a column there means changing its cast here
        // and in ReadRawAPI.
        unsigned off[4], nul[4];
        for (unsigned k = 0; k < 4; ++k) {
            off[k] = meta->getOffset(&status, k);
            nul[k] = meta->getNullOffset(&status, k);
        }
        for (int i = 0; i < Rows; ++i) {
            unsigned char* b = buf.data();
            // Zero in the 16-bit indicator marks a value as present; -1 would mark it null.
            for (unsigned k = 0; k < 4; ++k)
                *reinterpret_cast<int16_t*>(b + nul[k]) = 0;
            *reinterpret_cast<int32_t*>(b + off[0]) = i;
            // A varchar in the message is a 16-bit byte count followed by the bytes, hence the
            // copy to offset + 2. The longest name, "Customer 99999", takes 14 bytes of the 40
            // characters allowed.
            const QByteArray name = BenchName(i).toUtf8();
            *reinterpret_cast<uint16_t*>(b + off[1]) = uint16_t(name.size());
            std::memcpy(b + off[1] + 2, name.constData(), size_t(name.size()));
            *reinterpret_cast<int64_t*>(b + off[2]) = BenchAmount(i).Raw();
            *reinterpret_cast<ISC_DATE*>(b + off[3]) = ISC_DATE(BenchDate(i).Days() + 15018);
            stmt->execute(&status, tra, meta, b, nullptr, nullptr);
        }
        meta->release();
        // A successful free or commit also releases its interface, so neither stmt nor tra gets a
        // release call as meta does.
        stmt->free(&status);
        tra->commit(&status);
    }
    status.dispose();
}

int64_t BenchSum = 0;

void ReadTNvSQL()
{
    int64_t& sum = BenchSum;
    {
        NvSession session(BenchCompany::Get().Db);
        TNvTransaction& t = session.t;
        TNvSQL& q = session.q;
        int n = 0;
        ExecNvSQL(q, QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_RAW"));
        // The first row is already current after ExecNvSQL, so the fields are read before Next.
        while (!q.Eof()) {
            sum += q.FieldAsInteger(QStringLiteral("ID"));
            sum += q.FieldAsString(QStringLiteral("NAME")).size();
            sum += q.FieldAsCurrency(QStringLiteral("AMOUNT")).Raw();
            sum += q.FieldAsDateTime(QStringLiteral("DT")).Days();
            q.Next();
            ++n;
        }
        q.Close();
        t.Commit();
        if (n != Rows)
            throw std::runtime_error("wrong row count");
    }
}

void ReadRawAPI()
{
    using namespace Firebird;
    BenchCompany& c = BenchCompany::Get();
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper status(master->getStatus());
    IAttachment* att = c.Db.IBDatabase()->Handle();
    int64_t& sum = BenchSum;
    {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
        ITransaction* tra = att->startTransaction(&status, sizeof(tpb), tpb);
        IStatement* stmt = att->prepare(&status, tra, 0, "select ID, NAME, AMOUNT, DT from BENCH_RAW", 3, 0);
        IMessageMetadata* meta = stmt->getOutputMetadata(&status);
        std::vector<unsigned char> buf(meta->getMessageLength(&status), 0);
        unsigned off[4];
        for (unsigned k = 0; k < 4; ++k)
            off[k] = meta->getOffset(&status, k);
        // Passing meta as the output format makes the server fill the buffer by the offsets taken
        // above.
        IResultSet* rs = stmt->openCursor(&status, tra, nullptr, nullptr, meta, 0);
        int n = 0;
        while (rs->fetchNext(&status, buf.data()) == IStatus::RESULT_OK) {
            const unsigned char* b = buf.data();
            sum += *reinterpret_cast<const int32_t*>(b + off[0]);
            sum += QString::fromUtf8(reinterpret_cast<const char*>(b + off[1] + 2), *reinterpret_cast<const uint16_t*>(b + off[1])).size();
            sum += Currency::FromRaw(*reinterpret_cast<const int64_t*>(b + off[2])).Raw();
            // ISC_DATE counts days from 17 November 1858, and 15018 shifts between that and
            // TDateTime: the insert stored 45000 as 60018, and this turns it back into 45000.
            sum += TDateTime(double(*reinterpret_cast<const ISC_DATE*>(b + off[3]) - 15018)).Days();
            ++n;
        }
        meta->release();
        rs->close(&status);
        stmt->free(&status);
        tra->commit(&status);
        if (n != Rows)
            throw std::runtime_error("wrong row count");
    }
    status.dispose();
}

void BM_Insert_RawVsTNvSQL(benchmark::State& state)
{
    // Each setup empties its table before a round, not after it, so the last raw round leaves
    // BENCH_RAW full for the read benchmark.
    RunAlternating(state, "insert", {"raw", [] { BenchCompany::Get().Recreate(QStringLiteral("BENCH_RAW")); }, InsertRawAPI},
                   {"TNvSQL", [] { BenchCompany::Get().Recreate(QStringLiteral("BENCH_NV")); }, InsertTNvSQL}, 4);
    state.SetItemsProcessed(Rows);
}

void BM_Read_RawVsTNvSQL(benchmark::State& state)
{
    // Both read the rows the raw inserts left.
    RunAlternating(state, "read", {"raw", nullptr, ReadRawAPI}, {"TNvSQL", nullptr, ReadTNvSQL});
    benchmark::DoNotOptimize(BenchSum);
    state.SetItemsProcessed(Rows);
}

// The inserts run first, so that the reads (both of the same table) find their rows.
BENCHMARK(BM_Insert_RawVsTNvSQL)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Read_RawVsTNvSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KESTROVA_BENCHMARK_MAIN()
