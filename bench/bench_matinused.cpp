// Two figures of the contractor projects, each beside the raw engine in the same run.
//
// 1. Materials in use of 20 lines saved and posted through the material-in-use data module, one
// commit each, beside the same rows written by raw statements (prepared once, one transaction per
// document): the keys, the document's row, its 20 line rows, the 20 item-balance rows (their
// trigger writes the item history out of stock), as many ledger balance rows as the module's
// journal has, and the next number. Between them, as the floor, the raw side with the reads the
// document's rules cannot do without: per line the item with its cost and the warehouse's stock
// and the budget line, per document the project. Before the clock starts one document of each
// side is saved and the rows each added are counted per table; the bench stops when the sides do
// not write as many rows. The sides take turns document by document; medians over the rounds.
// The module must stay within a ratio of 2 (half the raw rate).
//
// 2. The quantity and cost control of a project of 20 budgeted items with 100,000 purchase lines
// (requisition, order and invoice lines) through the control module, beside the raw queries that
// compute the same figures (one grouped sum per kind of line); the floor is the same raw sums
// asked item by item, as the control's rules ask them. The control must stay within a ratio
// of 3.
//
// Embedded only. --docs=N documents of each side per sample (default 6), --rounds=N (default 6).

#include "BenchMain.h"
#include "DocumentSaveBench.h"
#include "BenchServer.h"

#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "projects/MatInUsedDM.h"
#include "projects/ProjectControlDM.h"
#include "rtl/SysUtils.h"
#include "support/CompanyFixture.h"

#include <map>
#include <memory>

namespace {

int BenchDocs = 6;
int BenchRounds = 6;
constexpr int Lines = 20;
constexpr int PurchaseLines = 100000;

QString ItemNo(int i) { return QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')); }

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Bangun', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1320', 'Pekerjaan dalam proses', 10)",
        "insert into WareHs (WarehouseID, Name) values (1, 'Utama')",
        "insert into Project (ProjectID, ProjectNo, ProjectName, TypeOfProject, PDPAccount) values (6, 'P-6', 'Gedung', 1, '1320')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, MATINUSEDC, MATINUSEDE, PROJCONTROLR) values (1, 'CLERK', 2, 1, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemDescription, ItemType, Unit1, InventoryGLAccnt) values (?, ?, "
                                          "0, 'PCS', '1301')"),
                      {ItemNo(i), QStringLiteral("Bahan %1").arg(i)});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                          "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                                          "values (gen_id(ITEMHIST_GEN, 1), ?, 1000000, 0, 0, 2026, 1, 'P', '2026-01-02', 'Opening', "
                                          "1000, 1000, 1, 1, 1)"),
                      {ItemNo(i)});
        ExecSQLValues(s.Q, QStringLiteral("insert into ProjectBudgetItem (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, "
                                          "STANDARDCOST) values (6, ?, ?, 10000000, 'PCS', 1, 0, 1000)"),
                      {i + 1, ItemNo(i)});
    }
    s.Q.Close();
    s.T.Commit();
}

// The purchase lines of the control: per item a fifth requisition lines, two fifths order lines
// and two fifths invoice lines, in documents of 100 lines.
void SeedPurchases(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const int perKind[3] = {PurchaseLines / 5, PurchaseLines * 2 / 5, PurchaseLines * 2 / 5};
    for (int kind = 0; kind < 3; ++kind) {
        const int documents = perKind[kind] / 100;
        const QString header = kind == 0   ? QStringLiteral("insert into REQUISITION (REQID, REQNO) values (:d, 'RQ' || :d)")
                               : kind == 1 ? QStringLiteral("insert into PO (POID, PONO, RATE) values (:d, 'PO' || :d, 1)")
                                           : QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, "
                                                            "RATE) values (:d, 'PI' || :d, 'PI' || :d, 1, 1)");
        const QString line =
            kind == 0   ? QStringLiteral("insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (:d, "
                                         ":s, :i, 2, 1, 6)")
            : kind == 1 ? QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (:d, "
                                         ":s, :i, 2, 1, 1000.5, 6)")
                        : QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) "
                                         "values (:d, :s, :i, 2, 1, 1001.25, 6)");
        QString block = QStringLiteral("execute block as declare d integer = 1; declare s integer; declare i varchar(30); begin "
                                       "while (d <= %1) do begin %2; s = 1; while (s <= 100) do begin i = 'M' || lpad(mod(s + d, "
                                       "%3), 3, '0'); %4; s = s + 1; end d = d + 1; end end")
                            .arg(documents)
                            .arg(header, QString::number(Lines), line);
        RunStatementWithoutParams(s.Q, block);
    }
    s.T.Commit();
}

// The module of a clerk's open window: made once, one new document after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, &db, nullptr, -1, 0, 1, false)
    {
        Module.SetRegisterEvents(false);
        Module.ConnectDatabase();
    }
    void SaveOne()
    {
        Module.OpenDocument(-1);
        Module.SetUsedDate(Date());
        Module.SetWarehouseID(1);
        Module.SetProjectNo(QStringLiteral("P-6"));
        for (int i = 0; i < Lines; ++i) {
            const int row = Module.AppendLine(ItemNo(i));
            Module.SetLineWarehouse(row, QStringLiteral("Utama"));
            Module.SetLineQuantity(row, Currency(1));
        }
        if (!Module.SaveData(true))
            throw Exception(QStringLiteral("the document was not saved"));
    }
    TdmMatInUsed Module;
};

// The rows of one document by statements prepared once; withReads: the floor, with the reads of
// the rules.
struct RawSide {
    RawSide(TIBDatabase& db, bool withReads, int numberBase) : Number(numberBase), WithReads(withReads)
    {
        T.SetDefaultDatabase(&db);
        T.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        T.StartTransaction();
        for (TIBSQL* q : {&Ids, &Header, &Line, &Item, &Ledger, &Next, &Read})
            q->SetDatabase(&db), q->SetTransaction(&T);
    }
    ~RawSide()
    {
        for (TIBSQL* q : {&Ids, &Header, &Line, &Item, &Ledger, &Next, &Read})
            q->Close();
        if (T.InTransaction())
            T.Rollback();
    }
    void SaveOne()
    {
        const QDate today = Date().ToQDate();
        const QVariant day = QVariant::fromValue(Date());
        ReadOneRow(Ids, QStringLiteral("select gen_id(MATINUSED_GEN, 1), gen_id(GLHIST_GEN, 1), gen_id(ITEMHIST_GEN, %1) from "
                                       "RDB$DATABASE").arg(Lines));
        const int id = Ids.Fields(0).AsInteger(), gl = Ids.Fields(1).AsInteger(), hist = Ids.Fields(2).AsInteger() - Lines + 1;
        Ids.Close();
        const QString number = QStringLiteral("RAW%1").arg(++Number);
        if (WithReads) {
            ReadOneRow(Read, QStringLiteral("select ProjectID, PDPAccount, Finished, TypeOfProject from Project where ProjectNo = ?"),
                       {QStringLiteral("P-6")});
            Read.Close();
        }
        ExecSQLValues(Header, QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, PROJECTID, WAREHOUSEID, PDPACCOUNT, "
                                             "GLHISTID) values (?, ?, ?, 6, 1, '1320', ?)"),
                      {id, number, day, gl});
        Header.Close();
        for (int i = 0; i < Lines; ++i) {
            if (WithReads) {
                ReadOneRow(Read, QStringLiteral("select i.ItemDescription, i.ItemType, i.InventoryGLAccnt, (select Cost from "
                                                "get_ItemCost(i.ItemNo, ?, 1, -1)), (select Quantity from GET_ITEMBALANCEWH("
                                                "'2099-01-01', i.ItemNo, 1)), (select sum(b.Quantity) from ProjectBudgetItem b "
                                                "where b.ID = 6 and b.ItemNo = i.ItemNo) from Item i where i.ItemNo = ?"),
                           {day, ItemNo(i)});
                Read.Close();
            }
            ExecSQLValues(Line, QStringLiteral("insert into MATINUSEDITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, "
                                               "WAREHOUSEID, QTYCONTROL, ITEMHISTID) values (?, ?, ?, 1, 'PCS', 1, 0, 1, 0, ?)"),
                          {id, i + 1, ItemNo(i), hist + i});
            Line.Close();
            ExecSQLValues(Item, QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, "
                                               "TRANSTYPE, TRANSDATE, DESCRIPTION, SELLINGPRICE, COST, COSTAVR, OLDWAREHOUSE, "
                                               "NEWWAREHOUSE, INVOICEID, ORDERID, OLDORDERID, QTYCONTROL) values (?, ?, 1, 0, 1, ?, ?, "
                                               "'IU', ?, ?, 0, 1000, 1000, 1, 1, ?, 0, 0, 0)"),
                          {hist + i, ItemNo(i), today.year(), today.month(), day, number, id});
            Item.Close();
        }
        // The ledger rows of the module's journal: the work in process debited, the rest credited.
        for (int seq = 1; seq <= LedgerRows; ++seq) {
            const Currency amount = seq == 1 ? Currency(1000 * Lines) : -Currency(1000 * Lines / qMax(1, LedgerRows - 1));
            ExecSQLValues(Ledger, QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, "
                                                 "OLDBASEAMOUNT, NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, "
                                                 "TRANSDATE, INVOICEID, PROJECTID) values (?, ?, ?, ?, ?, ?, 0, ?, 0, 'IN', 'USE', ?, ?, "
                                                 "?, 6)"),
                          {gl, seq, QString::fromLatin1(seq == 1 ? "1320" : "1301"), today.year(), today.month(),
                           QVariant::fromValue(amount), QVariant::fromValue(amount), number, day, id});
            Ledger.Close();
        }
        // The same write as the module's next number, on a row of its own (the module's series is
        // left to the module).
        ExecSQLValues(Next, QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (9057, ?) matching "
                                           "(ModuleID)"),
                      {QStringLiteral("RAW%1").arg(Number + 1)});
        Next.Close();
        T.Commit();
        T.StartTransaction();
    }
    TIBTransaction T;
    TIBSQL Ids, Header, Line, Item, Ledger, Next, Read;
    int Number;
    bool WithReads;
    int LedgerRows = 2;
};

constexpr std::initializer_list<const char*> Tables{"MATINUSED", "MATINUSEDITEM", "ITEMHIST", "GLHIST"};

void RunSave(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db, false, 100000);
    RawSide floor(*db, true, 200000);
    const std::map<QString, int> moduleRows = TableRowsAdded(*db, Tables, [&] { module.SaveOne(); });
    raw.LedgerRows = floor.LedgerRows = moduleRows.at(QStringLiteral("GLHIST"));
    const std::map<QString, int> rawRows = TableRowsAdded(*db, Tables, [&] { raw.SaveOne(); });
    const std::map<QString, int> floorRows = TableRowsAdded(*db, Tables, [&] { floor.SaveOne(); });
    if (!SidesWriteAlike(state, where, "document", moduleRows, rawRows, floorRows))
        return;
    // The client calls of one document of each side: where the module's time goes.
    PrintClientCalls(*db, "document", "module", [&] { module.SaveOne(); });
    PrintClientCalls(*db, "document", "raw", [&] { raw.SaveOne(); });
    PrintClientCalls(*db, "document", "floor", [&] { floor.SaveOne(); });
    std::fflush(stdout);
    const std::string what = QStringLiteral("material in use of 20 lines, save and post, commit each (%1 of each side per sample, in "
                                            "turn document by document), %2; the module must stay within a ratio of 2 (half the "
                                            "raw rate)")
                                 .arg(BenchDocs)
                                 .arg(QLatin1String(where))
                                 .toStdString();
    RunSavesInTurn(state, what, "matinused_module", [&] { raw.SaveOne(); }, [&] { floor.SaveOne(); }, [&] { module.SaveOne(); },
                   BenchRounds, BenchDocs);
}

// The raw sums of the control's figures, one grouped query per kind of line; perItem: the floor,
// the same sums asked item by item.
Currency RawControl(TIBDatabase& db, bool perItem)
{
    testsupport::CompanySession s(db);
    Currency check;
    const QString sums[] = {
        QStringLiteral("select d.ITEMNO, sum(d.QUANTITY * d.UNITRATIO), 0 from REQUISITIONDET d where d.PROJECTID = 6 %1 group by 1"),
        QStringLiteral("select d.ITEMNO, sum(d.QUANTITY * d.UNITRATIO), sum(d.UNITPRICE * d.QUANTITY * m.RATE) from PODET d join PO m "
                       "on m.POID = d.POID where d.PROJECTID = 6 %1 group by 1"),
        QStringLiteral("select d.ITEMNO, sum(d.QUANTITY * d.UNITRATIO), 0 from APITMDET d join APINV m on m.APINVOICEID = "
                       "d.APINVOICEID and m.POSTED = 0 where d.PROJECTID = 6 %1 group by 1"),
        QStringLiteral("select d.ITEMNO, sum(d.QUANTITY * d.UNITRATIO), sum(d.UNITPRICE * d.QUANTITY * m.RATE) from APITMDET d join "
                       "APINV m on m.APINVOICEID = d.APINVOICEID and m.POSTED = 1 where d.PROJECTID = 6 %1 group by 1"),
        QStringLiteral("select b.ITEMNO, sum(b.QUANTITY), sum(b.QUANTITY * b.STANDARDCOST) from PROJECTBUDGETITEM b where b.ID = 6 "
                       "%1 group by 1"),
    };
    for (const QString& sql : sums) {
        if (perItem) {
            for (int i = 0; i < Lines; ++i) {
                ExecSQLValues(s.Q, sql.arg(sql.contains(QLatin1String("b.ITEMNO")) ? QStringLiteral("and b.ITEMNO = ?")
                                                                                     : QStringLiteral("and d.ITEMNO = ?")),
                              {ItemNo(i)});
                for (; !s.Q.Eof(); s.Q.Next())
                    check += s.Q.Fields(1).AsCurrency();
                s.Q.Close();
            }
        } else {
            ExecSQLValues(s.Q, sql.arg(QString()));
            for (; !s.Q.Eof(); s.Q.Next())
                check += s.Q.Fields(1).AsCurrency();
            s.Q.Close();
        }
    }
    s.T.Commit();
    return check;
}

void RunControl(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    SeedPurchases(*db);
    TdmProjectControl control(nullptr, db.get(), nullptr, 0, 1);
    control.SetRegisterEvents(false);
    control.ConnectDatabase();
    control.LoadControl(6, true, true, true);
    // The same figures on both sides: the budget, requested, ordered and invoiced quantities.
    Currency moduleSum;
    for (const TProjectControlRow& r : control.Rows)
        moduleSum += r.QtyRAB + r.QtyRequisition + r.QtyPO + r.QtyRI + r.QtyPI;
    const Currency rawSum = RawControl(*db, false);
    std::printf("%s: %d control rows over %d purchase lines; quantities summed: control %s, raw %s\n", where, int(control.Rows.size()),
                PurchaseLines, qPrintable(moduleSum.ToString()), qPrintable(rawSum.ToString()));
    std::fflush(stdout);
    if (moduleSum != rawSum) {
        state.SkipWithError("the control and the raw sums differ");
        return;
    }
    TBenchSide rawSide{"raw_grouped_sums", nullptr, [&] { RawControl(*db, false); }};
    TBenchSide floorSide{"raw_sums_per_item", nullptr, [&] { RawControl(*db, true); }};
    TBenchSide moduleSide{"control_module", nullptr, [&] { control.LoadControl(6, true, true, true); }};
    const std::string what = QStringLiteral("quantity and cost control of a project with %1 purchase lines, %2; the control must "
                                            "stay within a ratio of 3")
                                 .arg(PurchaseLines)
                                 .arg(QLatin1String(where))
                                 .toStdString();
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, moduleSide, BenchRounds);
}

void BM_MatInUsedSave(benchmark::State& state)
{
    RunBenchEmbedded(state, RunSave);
}

void BM_ProjectControl(benchmark::State& state)
{
    RunBenchEmbedded(state, RunControl);
}

} // namespace

BENCHMARK(BM_MatInUsedSave)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectControl)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}, {"--rounds=", &BenchRounds, 1}}, {});
}
