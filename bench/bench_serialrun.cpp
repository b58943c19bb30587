// A run of new serial numbers put on one incoming line through the serial-number entry rules
// (each number looked up, its item held, created, checked and written on the line, the line's
// selection recounted), beside the same rows written by raw statements on the client library's
// object API (bench/RawStatement.h) in one transaction: the number's lookup, a new key, the
// number and its row on the line. Before the clock starts one run of each side is made and the
// rows each adds are compared value by value. A run whose cost grows with the numbers already
// on the line shows as a ratio that grows with --numbers=N (default 3000); four rounds after the
// warm-up. Embedded and through a private Firebird server on loopback (the fixture of the
// tests), --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InsertSNDM.h"
#include "support/CompanyFixture.h"

#include <memory>

namespace {

int BenchNumbers = 3000;
bool UseServer = true;
const TDateTime Expiry = EncodeDate(2027, 6, 30);

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ManageSN, ForceSN, SerialNumberType) values ('S', 0, "
        "'PCS', '1301', 1, 0, 1)",
        "insert into USERS (USERID, USERNAME, USERLEVEL, CREATESERIALNUMBER, ENTERSERIALNUMBER) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    s.T.Commit();
}

QString Number(int round, int i) { return QStringLiteral("R%1-%2").arg(round).arg(i, 6, 10, QLatin1Char('0')); }

struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Db(db) {}
    void RunOne()
    {
        ++Round;
        TIBTransaction tr;
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.SetDefaultDatabase(&Db);
        TdmInsertSN dm(nullptr, &Db, 1);
        TInsertSNForm_Data d;
        d.SNDetail = 100000 + Round;
        d.SNTransaction = &tr;
        d.SNItemNo = QStringLiteral("S");
        d.SNDirection = 1;
        d.BaseQuantity = Currency(BenchNumbers);
        dm.AttachDetail(d);
        for (int i = 0; i < BenchNumbers; ++i)
            dm.AddSerialNumber(QString(), Number(Round, i), Currency(1), Expiry, true, false, false);
        tr.Commit();
    }
    TIBDatabase& Db;
    int Round = 0;
};

struct RawSide {
    explicit RawSide(TIBDatabase& db)
        : T(db.Handle(), Counts),
          Find(db.Handle(), T.Handle(), "select first 1 SNID from SerialNumbers where ItemNo = ? and SerialNumber = ?",
               Counts),
          Key(db.Handle(), T.Handle(), "select gen_id(SERIALNUMBERS_GEN, 1) from RDB$DATABASE", Counts),
          Insert(db.Handle(), T.Handle(),
                 "insert into SerialNumbers (SNID, SERIALNUMBER, ITEMNO, EXPIREDDATE, SNTYPE) values (?, ?, 'S', ?, 1)",
                 Counts),
          OnLine(db.Handle(), T.Handle(), "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (?, ?, 1, 1)",
                 Counts)
    {
    }
    void RunOne()
    {
        ++Round;
        Firebird::ITransaction* t = T.Handle();
        for (int i = 0; i < BenchNumbers; ++i) {
            const QByteArray number = Number(-Round, i).toUtf8();
            Find.SetText(0, QByteArrayLiteral("S"));
            Find.SetText(1, number);
            if (Find.SelectInt(t) != 0)
                throw std::runtime_error("the number is taken");
            const int64_t id = Key.SelectInt(t);
            Insert.SetInt(0, id);
            Insert.SetText(1, number);
            Insert.SetDate(2, Expiry);
            Insert.Execute(t);
            OnLine.SetInt(0, 200000 + Round);
            OnLine.SetInt(1, id);
            OnLine.Execute(t);
        }
        T.Commit();
        T.Start();
    }
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Find, Key, Insert, OnLine;
    int Round = 0;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db);
    // What two sides cannot write alike: the keys, the numbers and the line each side's run is on.
    const QString differ = CompanySidesDiffer(
        *db, {QStringLiteral("SNID"), QStringLiteral("SERIALNUMBER"), QStringLiteral("ITEMHISTID")},
        {{"module", [&] { module.RunOne(); }}, {"raw side", [&] { raw.RunOne(); }}});
    if (!BenchSidesWriteAlike(state, differ))
        return;
    std::printf("%s: the raw side writes the module's rows with the same values\n", where);
    const std::string what = std::string("run of new serial numbers on one line, ") + where;
    RunAlternating(state, what.c_str(), {"raw_object_api", nullptr, [&] { raw.RunOne(); }},
                   {"serial_number_entry", nullptr, [&] { module.RunOne(); }}, 4);
}

void BM_SerialNumberRunEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_SerialNumberRunServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("serialrun.fdb"), UseServer);
}
BENCHMARK(BM_SerialNumberRunEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialNumberRunServer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--numbers=", &BenchNumbers, 1}}, {{"--no-server", &UseServer, false}});
}
