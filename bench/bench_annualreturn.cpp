// Recomputing an annual income-tax return beside one plain GROUP BY per account, in one run: a
// year of 1,000,000 ledger rows (--rows=N) over seventy profit-and-loss accounts and the cash
// account, a return whose 1771-I and 1771-II lines hold every one of those accounts, and its
// fiscal-correction worksheet. The measured side reloads the return and recomputes every line
// (the 1771-II sums, the 1771-I values and formulas, the main form) and the worksheet; the
// reference is one "select GLACCOUNT, sum(BASEAMOUNT) ... group by GLACCOUNT" over the year on
// the client library's object API. The floor is what the recomputation cannot do without: its
// one read of the lines' accounts and the worksheet's read of every account's movement, run as
// plain statements. Both sides' sums are compared before the clock starts. --rounds=N.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"
#include "tax/CustomSPTDM.h"
#include "tax/SPTPPDM.h"

#include <map>

namespace {

int BenchRows = 1000000;
int BenchRounds = 5;
bool UseServer = false;

// The accounts by type and count: revenue, cost of goods sold, expense, other expense, other income.
struct TAccountKind {
    int Type;
    int Count;
    const char* Prefix;
};
const TAccountKind Kinds[] = {{17, 20, "41"}, {18, 10, "51"}, {19, 30, "61"}, {20, 5, "71"}, {21, 5, "81"}};

void Seed(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) values "
                                      "('1101', 'Kas', 7, 0, 1, 2)"));
    int n = 0;
    for (const TAccountKind& k : Kinds)
        for (int i = 0; i < k.Count; ++i, ++n)
            ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) "
                                              "values (?, ?, ?, 0, ?, ?)"),
                          {QStringLiteral("%1%2").arg(QLatin1String(k.Prefix)).arg(i + 1, 2, 10, QLatin1Char('0')),
                           QStringLiteral("Akun %1").arg(n), k.Type, 3 + 2 * n, 4 + 2 * n});
    // one journal of two rows for every two ledger rows: a profit-and-loss account and the cash
    RunStatementWithoutParams(
        s.Q, QStringLiteral("execute block as declare i integer = 0; declare d date; declare v numeric(18,4); declare a "
                            "varchar(30); declare k integer; begin while (i < %1) do begin "
                            "d = dateadd(mod(i * 7, 365) day to date '2026-01-01'); "
                            "v = (mod(i * 7919, 1000000) + 100) / 100.0; "
                            "k = mod(i * 13, 70); "
                            "a = iif(k < 20, '41' || lpad(cast(k + 1 as varchar(2)), 2, '0'), iif(k < 30, '51' || "
                            "lpad(cast(k - 19 as varchar(2)), 2, '0'), iif(k < 60, '61' || lpad(cast(k - 29 as varchar(2)), 2, "
                            "'0'), iif(k < 65, '71' || lpad(cast(k - 59 as varchar(2)), 2, '0'), '81' || lpad(cast(k - 64 as "
                            "varchar(2)), 2, '0'))))); "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                            "BASEAMOUNT, PRIMEAMOUNT) values (:i + 1, 0, :a, 2026, extract(month from :d), 'GL', 'JV', :d, :v, :v); "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                            "BASEAMOUNT, PRIMEAMOUNT) values (:i + 1, 1, '1101', 2026, extract(month from :d), 'GL', 'JV', :d, "
                            "-:v, -:v); i = i + 1; end end")
                   .arg(rows / 2));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    s.T.Commit();
}

// The return: made whole by the list module, then every account on a 1771-I line by its kind
// (revenue on 1a, cost of goods sold on 1b, expense on 1c, other income on 1e, other expense on
// 1f) and the cost accounts on 1771-II (cost of goods sold on 1, expenses on 11, other expense on 7).
int MakeReturn(TIBDatabase& db)
{
    int id = 0;
    {
        TdmSPTs list(nullptr, 1, nullptr, &db);
        list.Open();
        id = list.AutoCreate();
        list.Transaction()->Commit();
    }
    testsupport::CompanySession s(db);
    const std::map<int, std::pair<int, int>> lines = {{17, {2, -1}}, {18, {3, 1}}, {19, {4, 11}}, {21, {6, -1}}, {20, {7, 7}}};
    for (const auto& [type, seqs] : lines) {
        for (int kind = 0; kind < 2; ++kind) {
            const int seq = kind == 0 ? seqs.first : seqs.second;
            if (seq < 0)
                continue;
            const int detail = SelectInteger(s.Q, QStringLiteral("select DETAILID from SPTPPWPB_1771I where SPTPPWPBID = ? and "
                                                                 "TIPELAMPIRAN = ? and SEQ = ?"),
                                             {id, kind, seq});
            ExecSQLValues(s.Q, QStringLiteral("insert into SPTPPWPB_1771IGLACCOUNT (DETAILID, SEQ, GLACCOUNT) select ?, "
                                              "row_number() over (order by GLACCOUNT), GLACCOUNT from GLACCNT where "
                                              "ACCOUNTTYPE = ?"),
                          {detail, type});
        }
    }
    ExecSQLValues(s.Q, QStringLiteral("update SPTPPWPB set FISCALYEAR = 2026, FROMDATE = '2026-01-01', TODATE = '2026-12-31' "
                                      "where SPTPPWPBID = ?"),
                  {id});
    s.T.Commit();
    return id;
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db, BenchRows);
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->TAXC = true;
    GetUserPrivilage()->TAXE = true;
    const int id = MakeReturn(*db);

    TRawCounts counts;
    TRawTransaction t(db->Handle(), counts);
    TRawStatement groupBy(db->Handle(), t.Handle(),
                          "select GLACCOUNT, sum(BASEAMOUNT) from GLHIST where TRANSDATE between ? and ? group by GLACCOUNT",
                          counts);
    std::map<QString, Currency> raw;
    const auto runRaw = [&] {
        raw.clear();
        groupBy.SetDate(0, EncodeDate(2026, 1, 1));
        groupBy.SetDate(1, EncodeDate(2026, 12, 31));
        groupBy.ForEachRow(t.Handle(), [&] {
            raw[QString::fromUtf8(groupBy.TextColumn(0))] = Currency::FromRaw(groupBy.Column(1));
        });
        t.Commit();
        t.Start();
    };

    // The floor: the module's one read of its lines' accounts and the worksheet's per-account reads.
    testsupport::CompanySession f(*db);
    const auto runFloor = [&] {
        ExecSQLValues(f.Q, QStringLiteral("select a.GLACCOUNT, sum(h.BASEAMOUNT) from (select distinct g.GLACCOUNT from SPTPPWPB_1771IGLACCOUNT g "
        "inner join SPTPPWPB_1771I i on i.DETAILID = g.DETAILID where i.SPTPPWPBID = ?) a inner join GLHIST h on "
        "h.GLACCOUNT = a.GLACCOUNT and h.TRANSDATE between ? and ? group by a.GLACCOUNT"),
                      {id, QVariant::fromValue(EncodeDate(2026, 1, 1)), QVariant::fromValue(EncodeDate(2026, 12, 31))});
        for (; !f.Q.Eof(); f.Q.Next())
            benchmark::DoNotOptimize(f.Q.Fields(1).AsCurrency());
        ExecSQLValues(f.Q, QStringLiteral("select A.GLACCOUNT, (select coalesce(sum(H.BASEAMOUNT), 0) from GLHIST H where "
                                          "H.GLACCOUNT = A.GLACCOUNT and H.TRANSDATE between ? and ?) from GLACCNT A where "
                                          "A.ACCOUNTTYPE between 17 and 21"),
                      {QVariant::fromValue(EncodeDate(2026, 1, 1)), QVariant::fromValue(EncodeDate(2026, 12, 31))});
        for (; !f.Q.Eof(); f.Q.Next())
            benchmark::DoNotOptimize(f.Q.Fields(1).AsCurrency());
        f.Q.Close();
        f.T.Commit();
        f.T.StartTransaction();
    };

    auto dm = std::make_unique<TdmSPTPP>(nullptr, 1, id, nullptr, db.get());
    dm->OpenData();
    // the worksheet as a first save leaves it: a row for every account
    dm->tblSPTPPWPB()->Edit();
    dm->OpenFiscalCorrections();
    dm->SaveAndCommit();
    const auto runModule = [&] {
        dm->OpenReturn(id);
        dm->tblSPTPPWPB()->Edit();
        dm->Recalculate();
        dm->ReopenFiscalCorrections();
        dm->AddMissingCorrectionAccounts();
    };
    const auto resetModule = [&] {
        if (dm->Transaction()->InTransaction())
            dm->Transaction()->RollbackRetaining();
    };

    // The same sums on both sides: every line's accounts against the GROUP BY.
    runRaw();
    runModule();
    Currency revenue, cogs;
    for (const auto& [account, amount] : raw) {
        if (account.startsWith(QLatin1String("41")))
            revenue -= amount;
        if (account.startsWith(QLatin1String("51")))
            cogs += amount;
    }
    TIBDataSet& i1 = *dm->tbl1771I();
    i1.Locate(QStringLiteral("SEQ"), Variant(2));
    const Currency line2 = i1.FieldByName(QStringLiteral("BALANCE"))->AsCurrency();
    i1.Locate(QStringLiteral("SEQ"), Variant(3));
    const Currency line3 = i1.FieldByName(QStringLiteral("BALANCE"))->AsCurrency();
    if (line2 != revenue || line3 != cogs || dm->TblKoreksiFis()->RecordCount() != 70) {
        state.SkipWithError("the return's sums differ from the GROUP BY");
        return;
    }
    std::printf("%s: 1771-I 1a %s and 1b %s equal the GROUP BY's sums; the worksheet lists %d accounts\n", where,
                line2.ToString().toUtf8().constData(), line3.ToString().toUtf8().constData(),
                dm->TblKoreksiFis()->RecordCount());
    resetModule();
    const std::string what = QStringLiteral("a return recomputed over %1 ledger rows, %2").arg(BenchRows).arg(QLatin1String(where)).toStdString();
    RunAlternatingWithFloor(state, what.c_str(), {"group_by_per_account", nullptr, runRaw},
                            {"floor_line_and_worksheet_reads", nullptr, runFloor}, {"recompute_return", resetModule, runModule},
                            BenchRounds);
    dm.reset();
    FreeUserPrivilage();
    FreePreferenceData();
}

void BM_AnnualReturnEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_AnnualReturnEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchRows}, {"--rounds=", &BenchRounds}}, {{"--server", &UseServer, true}});
}
