// A run of new serial numbers put on one incoming line through the serial-number entry rules
// (each number looked up, its item held, created, checked and written on the line, the line's
// selection recounted), beside the same rows written by prepared raw statements in one
// transaction: the number's lookup, a new key, the number and its row on the line. A run whose
// cost grows with the numbers already on the line shows as a ratio that grows with --numbers=N
// (default 3000); four rounds after the warm-up.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InsertSNDM.h"
#include "support/CompanyFixture.h"

#include <memory>

namespace {

int BenchNumbers = 3000;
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
    explicit RawSide(TIBDatabase& db) : S(db)
    {
        const auto prepare = [&](TIBSQL& q, const char* sql) {
            q.SetDatabase(&db);
            q.SetTransaction(&S.T);
            q.SetSQLText(QString::fromLatin1(sql));
        };
        prepare(Find, "select first 1 SNID from SerialNumbers where ItemNo = ? and SerialNumber = ?");
        prepare(Key, "select SNID from GET_SNID");
        prepare(Insert, "insert into SerialNumbers (SNID, SERIALNUMBER, ITEMNO, EXPIREDDATE, SNTYPE) values (?, ?, 'S', ?, 1)");
        prepare(OnLine, "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (?, ?, 1, 1)");
    }
    void RunOne()
    {
        ++Round;
        if (!S.T.InTransaction())
            S.T.StartTransaction();
        for (int i = 0; i < BenchNumbers; ++i) {
            Find.Params(0).SetAsString(QStringLiteral("S"));
            Find.Params(1).SetAsString(Number(-Round, i));
            Find.ExecQuery();
            Find.Close();
            Key.ExecQuery();
            const int id = Key.Fields(0).AsInteger();
            Key.Close();
            Insert.Params(0).SetAsInteger(id);
            Insert.Params(1).SetAsString(Number(-Round, i));
            Insert.Params(2).SetAsDate(Expiry);
            Insert.ExecQuery();
            OnLine.Params(0).SetAsInteger(200000 + Round);
            OnLine.Params(1).SetAsInteger(id);
            OnLine.ExecQuery();
        }
        S.T.Commit();
    }
    testsupport::CompanySession S;
    TIBSQL Find, Key, Insert, OnLine;
    int Round = 0;
};

void BM_SerialNumberRun(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db);
    RunAlternating(state, "run of new serial numbers on one line", {"raw_inserts", nullptr, [&] { raw.RunOne(); }},
                   {"serial_number_entry", nullptr, [&] { module.RunOne(); }}, 4);
}
BENCHMARK(BM_SerialNumberRun)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--numbers=", &BenchNumbers, 1}});
}
