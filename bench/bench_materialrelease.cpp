// Saving and posting material releases of 20 lines through their module beside raw inserts of
// the rows one release writes (its header, its lines, their item history and its journal) with a
// commit per document, in one run: a work order whose job plans 20 materials with stock, and
// --docs=N releases (default 100) of one unit of each. The module also checks the stock and the
// job, holds the items and the work order, costs each line at the date and brings the job's
// standing up to date; the raw side does none of that. The floor between them is the raw inserts
// with the reads and holds no release can leave out (per line the item held, its stock, its cost
// at the date and its account; per document the job's last release date, which its standing
// needs). The release tables are indexed on the job and the work order, but here every release
// is of the one job: the job's reads go over every release line of it, and the cost and stock
// reads over every history row of the item, so they grow with the history on both sides and the
// floor alone stands far above 2. What the module spends over the floor (printed after the
// ratio): each line's stock is read twice, as the line is typed and again at the save once the
// items are held (another clerk's release of the last unit is refused by the second); the
// default quantity of a planned material reads, once a document, what the job's other releases
// took of it; the rest is the lines' bookkeeping (units, warehouses, serial numbers, the job's
// standing). Before the clock starts one release is saved and its item history compared with a
// plain sum. --rounds=N timed rounds; --calls (--call-pages) prints where each side's calls go.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CallTally.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/WorkOrderDM.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"
#include "support/UserRights.h"

#include <memory>

namespace {

int ReleaseDocs = 100;
int ReleaseRounds = 4;
bool PrintCalls = false;
bool PrintCallPages = false;
constexpr int ReleaseLines = 20;

void SeedRelease(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    for (const char* sql : {"update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
                            "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1310')",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT) values ('P', "
                            "'Kursi', 0, 3, 'PCS', '1301')",
                            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT, UNITRATIO, BOMISDEFAULT, "
                            "SUSPENDED) values (1, 'B-1', 'Kursi', 'P', 1, 1, 'PCS', 1, 1, 0)",
                            "insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'PRODUKSI', 1)"})
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int m = 1; m <= ReleaseLines; ++m) {
        const QString item = QStringLiteral("M%1").arg(m);
        ExecSQLValues(s.Q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, "
                                          "INVENTORYGLACCNT) values (?, ?, 0, 0, 'PCS', 100, '1301')"),
                      {item, QStringLiteral("Bahan %1").arg(m)});
        ExecSQLValues(s.Q, QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, ?, ?, "
                                          "1, 'PCS', 1)"),
                      {m, item});
        ExecSQLValues(s.Q, QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                                          "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (?, ?, 1000000, 0, 0, "
                                          "2026, 1, 'P', '2026-01-10', 100, 100, 1, 1, 0)"),
                      {900000 + m, item});
    }
    s.T.Commit();
    testsupport::GrantEveryRight(db, 1, QStringLiteral("USERLEVEL = 1"));
}

struct TReleaseRun {
    TIBDatabase* Db = nullptr;
    int WorkOrder = 0, Job = 0;
    int RawNext = 5000000;
    // The release date as the module stores it.
    QString ReleaseDate;

    template <class T> std::unique_ptr<T> Make(int id)
    {
        TDMPrerequisite p;
        p.Database = Db;
        p.UserID = 1;
        auto dm = std::make_unique<T>(p);
        dm->RegisterEvents = false;
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    void MakeWorkOrder()
    {
        auto order = Make<TdmWorkOrder>(-1);
        order->FillFromBOM(1, true);
        order->tblWODet.Edit();
        order->tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(100000));
        order->tblWODet.Post();
        order->SaveData(true);
        WorkOrder = order->CurrentDocumentKey();
        Job = order->tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    }
    std::unique_ptr<TdmMaterialRelease> Module;
    // One release through the module a clerk keeps open: a new document, its lines, the save.
    void Release()
    {
        if (!Module)
            Module = Make<TdmMaterialRelease>(-1);
        else
            Module->OpenDocument(-1);
        TdmMaterialRelease* dm = Module.get();
        dm->tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        for (int m = 1; m <= ReleaseLines; ++m) {
            dm->tblMatRlsDet.Append();
            dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M%1").arg(m));
            dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Currency(1));
            dm->tblMatRlsDet.Post();
        }
        dm->SaveData(true);
    }
    // The rows one release writes, inserted plainly, and the commit.
    // floor: the reads and holds no save of a release can leave out, per line: the item held,
    // its stock at the warehouse, its cost at the date and its inventory account.
    void RawRelease(bool floor = false)
    {
        testsupport::CompanySession s(*Db);
        const int id = RawNext++;
        ExecSQLValues(s.Q, QStringLiteral("insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID, WIPACCOUNT, WAREHOUSEID, GLHISTID) "
                                          "values (?, ?, ?, ?, ?, '1310', 1, ?)"),
                      {id, QStringLiteral("RAW-%1").arg(id), ReleaseDate, WorkOrder, Job, id});
        for (int m = 1; m <= ReleaseLines; ++m) {
            const QString item = QStringLiteral("M%1").arg(m);
            if (floor) {
                LockRows(s.Q, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), {item});
                (void)SelectCurrency(s.Q, QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = ? and WAREHOUSEID = 1"), {item});
                (void)SelectCurrency(s.Q, QStringLiteral("select Cost from Get_ItemCost(?, current_date, 1, -1)"), {item});
                (void)SelectText(s.Q, QStringLiteral("select INVENTORYGLACCNT from ITEM where ITEMNO = ?"), {item});
            }
            ExecSQLValues(s.Q, QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, WAREHOUSEID, ITEMHISTID, "
                                              "WODETID, COST) values (?, ?, ?, 1, 'PCS', 1, 1, ?, ?, 100)"),
                          {id, m, item, id * 100 + m, Job});
            ExecSQLValues(s.Q, QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, WAREHOUSEID, TXTYPE) values "
                                              "(?, ?, current_date, -1, 100, 1, 'MR')"),
                          {id * 100 + m, item});
            ExecSQLValues(s.Q, QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                              "BASEAMOUNT, PRIMEAMOUNT) values (?, ?, '1301', 2026, 1, 'PD', 'MR', current_date, -100, -100)"),
                          {id, m});
        }
        ExecSQLValues(s.Q, QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                          "BASEAMOUNT, PRIMEAMOUNT) values (?, 0, '1310', 2026, 1, 'PD', 'MR', current_date, 2000, 2000)"),
                      {id});
        if (floor)
            (void)SelectText(s.Q, QStringLiteral("select max(cast(m.RELEASEDATE as date)) from MATRLS m join MATRLSDET d on d.ID = m.ID where "
                                                 "m.WOID = ? and d.WODETID = ?"),
                             {WorkOrder, Job});
        s.T.Commit();
    }
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedRelease(*db);
    TdmDatabase dm;
    dm.NvDatabase()->Firebird()->AdoptDatabase(db.get());
    SetDatabaseDM(&dm);
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    TReleaseRun run;
    run.Db = db.get();
    run.MakeWorkOrder();
    run.Release();
    {
        testsupport::CompanySession s(*db);
        const Currency out = SelectCurrency(s.Q, QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'MR'"));
        run.ReleaseDate = SelectText(s.Q, QStringLiteral("select first 1 RELEASEDATE from MATRLS"));
        s.T.Commit();
        if (out != Currency(-ReleaseLines)) {
            state.SkipWithError("the release's item history is not what it released");
            SetDatabaseDM(nullptr);
            dm.NvDatabase()->Firebird()->DetachDatabase();
            return;
        }
    }
    std::printf("%s: a release of %d lines takes %d units out of stock\n", where, ReleaseLines, ReleaseLines);
    std::fflush(stdout);
    const TBenchSide reference{"raw_inserts_commit_per_document", {}, [&] {
                                   for (int d = 0; d < ReleaseDocs; ++d)
                                       run.RawRelease();
                               }};
    const TBenchSide floor{"raw_inserts_with_stock_and_cost_reads", {}, [&] {
                               for (int d = 0; d < ReleaseDocs; ++d)
                                   run.RawRelease(true);
                           }};
    const TBenchSide measured{"material_release_save_and_post", {}, [&] {
                                  for (int d = 0; d < ReleaseDocs; ++d)
                                      run.Release();
                              }};
    const std::string what = std::string("material releases of 20 lines, ") + std::to_string(ReleaseDocs) + " documents, " + where;
    RunAlternatingWithFloor(state, what.c_str(), reference, floor, measured, ReleaseRounds);
    std::printf("  over the floor: each line's stock read twice (as typed, and at the save with the items held), the job's "
                "other releases read once a document for the planned materials' default quantities, the lines' bookkeeping; "
                "the floor grows with the job's and the items' history (--calls shows it statement by statement)\n");
    std::fflush(stdout);
    if (PrintCalls)
        // Where the calls of each side go, statement by statement, over 24 more releases of each.
        PrintTalliedRound({{"release module", [&](TCallTally& t, bool pages) { t.Start(*db, pages); }, [&] { run.Release(); }},
                           {"floor", [&](TCallTally& t, bool pages) { t.Start(*db, pages); }, [&] { run.RawRelease(true); }},
                           {"raw side", [&](TCallTally& t, bool pages) { t.Start(*db, pages); }, [&] { run.RawRelease(); }}},
                          24, PrintCallPages);
    FreeUserPrivilage();
    SetDatabaseDM(nullptr);
    dm.NvDatabase()->Firebird()->DetachDatabase();
}

void BM_MaterialReleaseEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_MaterialReleaseEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &ReleaseDocs, 2}, {"--rounds=", &ReleaseRounds, 2}},
                     {{"--calls", &PrintCalls, true}, {"--call-pages", &PrintCallPages, true}});
}
