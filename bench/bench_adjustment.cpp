// Inventory adjustments of 20 lines saved and posted through the adjustment data module, one
// commit each, beside the same rows written by prepared raw statements in one transaction per
// document: the header, its 20 lines, the 20 item-balance rows (their trigger writes the item
// history) and the two ledger balance rows (their trigger writes the journal). Between them, as
// the floor, the same raw writes with the reads the adjustment's rules cannot do without (per
// line: the item, the quantity on hand, the warehouse balance, the cost at entry and at posting).
// Printed: the client calls per document of each side, the medians and the ratios.
// --docs=N documents per round (default 20).

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <cstring>
#include <memory>

namespace {

int BenchDocs = 20;
constexpr int Lines = 20;
const TDateTime AdjDate = EncodeDate(2026, 3, 5);

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5101', 'Selisih persediaan', 18)",
        "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, INVADJUSTMENTC, INVADJUSTMENTE) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        const QString item = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values (?, 0, 'PCS', '1301')"),
                      {item});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 100000, 0, 0, 2026, 1, 'P', "
                                          "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"),
                      {item});
    }
    s.T.Commit();
}

// The module of a clerk's open window: made once, one new document after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, 1, nullptr, &db) { Module.ConnectDatabase(); }
    void SaveOne()
    {
        Module.OpenAdjustment(-1);
        Module.SetAdjDate(AdjDate);
        Module.SetAdjAccount(QStringLiteral("5101"));
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine();
            Module.SetLineItemNo(k, QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')));
            Module.SetLineQtyDifference(k, Currency(-1));
            Module.PostLine(k);
        }
        Module.SaveAndCommit();
    }
    TdmAdjustItem Module;
};

struct RawSide {
    // withReads: the floor; besides the writes, the reads the adjustment's rules make of every
    // line (the item with its parent test, the quantity on hand at the date, the warehouse
    // balance of the stock check, the cost when the line is entered and the cost when it is
    // posted), and of the document (the account, the balances of all its items at save).
    explicit RawSide(TIBDatabase& db, bool withReads = false) : S(db), WithReads(withReads)
    {
        for (auto* q : {&ItemRead, &OnHand, &WarehouseBalance, &Cost, &Account, &Balances}) {
            q->SetDatabase(&db);
            q->SetTransaction(&S.T);
        }
        ItemRead.SetSQLText(QStringLiteral("select i.ItemDescription, i.Unit1, i.ItemType, i.CostMethod, i.InventoryGLAccnt, "
                                           "i.Suspended, (select first 1 1 from Item c where c.ParentItem = i.ItemNo) "
                                           "from Item i where i.ItemNo = ?"));
        OnHand.SetSQLText(QStringLiteral("select Quantity from GetItemQuantity(?, ?, -1)"));
        WarehouseBalance.SetSQLText(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', ?, 0)"));
        Cost.SetSQLText(QStringLiteral("Select Cost from Get_ItemCost (?, ?, 1, -1)"));
        Account.SetSQLText(QStringLiteral("select 1 from GLAccnt where GLAccount = '5101' and AccountType in (6, 9, 10, 16, 17, "
                                          "18, 19, 20, 21)"));
        Balances.SetSQLText(QStringLiteral("select H.ITEMNO, coalesce(sum(H.QUANTITY), 0) from ITEMHIST H where H.WAREHOUSEID = 0 "
                                           "group by H.ITEMNO"));
        Header.SetDatabase(&db);
        Header.SetTransaction(&S.T);
        Header.SetSQLText(QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, GLHISTID, GLYEAR, "
                                         "GLPERIOD, TOTALVALUE, WAREHOUSEID) values (?, ?, ?, '5101', 0, ?, 2026, 3, ?, 0)"));
        Line.SetDatabase(&db);
        Line.SetTransaction(&S.T);
        Line.SetSQLText(QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, "
                                       "QTYDIFFERENCE, QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, ITEMHISTID, "
                                       "WAREHOUSEID) values (?, ?, ?, 'PCS', 1, 0, 0, -1, -1, 0, 0, -1000, ?, 0)"));
        Item.SetDatabase(&db);
        Item.SetTransaction(&S.T);
        Item.SetSQLText(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                       "TransType, TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, "
                                       "NewWarehouse, InvoiceID, OrderID, OldOrderID, QtyControl) values (?, ?, -1, 0, 0, 2026, 3, "
                                       "'A', ?, 'Bench', 0, 1000, 1000, 0, 0, ?, 0, 0, 0)"));
        Ledger.SetDatabase(&db);
        Ledger.SetTransaction(&S.T);
        Ledger.SetSQLText(QStringLiteral("Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, "
                                         "OldBaseAmount, NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, "
                                         "TransDate, InvoiceID, UserID) values (?, ?, ?, 2026, 3, ?, 0, ?, 0, 'IT', 'ADJ', "
                                         "'Bench', ?, ?, 1)"));
        S.T.Commit();
    }
    void SaveOne()
    {
        S.T.StartTransaction();
        const int id = SelectInteger(S.Q, QStringLiteral("select gen_id(ITEMADJ_GEN, 1) from rdb$database"));
        const int gl = SelectInteger(S.Q, QStringLiteral("select GLHistID from GetGLHistID"));
        Header.Params(0).SetAsInteger(id);
        Header.Params(1).SetAsString(QStringLiteral("RAW%1").arg(id));
        Header.Params(2).SetAsDate(AdjDate);
        Header.Params(3).SetAsInteger(gl);
        Header.Params(4).SetAsCurrency(Currency(-1000 * Lines));
        Header.ExecQuery();
        if (WithReads) {
            Read(Account, {});
            Read(Balances, {});
        }
        for (int i = 0; i < Lines; ++i) {
            const int hist = SelectInteger(S.Q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            const QString item = QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0'));
            if (WithReads) {
                Read(ItemRead, {item});
                Read(OnHand, {item, AdjDate.Value()});
                Read(WarehouseBalance, {item});
                Read(Cost, {item, AdjDate.Value()});
                Read(Cost, {item, AdjDate.Value()});
            }
            Line.Params(0).SetAsInteger(id);
            Line.Params(1).SetAsInteger(i + 1);
            Line.Params(2).SetAsString(item);
            Line.Params(3).SetAsInteger(hist);
            Line.ExecQuery();
            Item.Params(0).SetAsInteger(hist);
            Item.Params(1).SetAsString(item);
            Item.Params(2).SetAsDate(AdjDate);
            Item.Params(3).SetAsInteger(id);
            Item.ExecQuery();
        }
        const struct {
            const char* account;
            int amount;
        } rows[] = {{"5101", 1000 * Lines}, {"1301", -1000 * Lines}};
        for (int r = 0; r < 2; ++r) {
            Ledger.Params(0).SetAsInteger(gl);
            Ledger.Params(1).SetAsInteger(r);
            Ledger.Params(2).SetAsString(QString::fromLatin1(rows[r].account));
            Ledger.Params(3).SetAsCurrency(Currency(rows[r].amount));
            Ledger.Params(4).SetAsCurrency(Currency(rows[r].amount));
            Ledger.Params(5).SetAsDate(AdjDate);
            Ledger.Params(6).SetAsInteger(id);
            Ledger.ExecQuery();
        }
        S.T.Commit();
    }
    // Runs a read with its values and fetches its rows.
    static void Read(TIBSQL& q, const QVariantList& values)
    {
        q.Close();
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::Double)
                q.Params(i).SetAsDate(TDateTime(values[i].toDouble()));
            else
                q.Params(i).SetAsString(values[i].toString());
        }
        q.ExecQuery();
        while (!q.Eof())
            q.Next();
        q.Close();
    }
    testsupport::CompanySession S;
    bool WithReads;
    TIBSQL Header, Line, Item, Ledger;
    TIBSQL ItemRead, OnHand, WarehouseBalance, Cost, Account, Balances;
};

void BM_AdjustmentSaveAndPost(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db);
    RawSide floor(*db, true);
    // The client calls of one document of each side (the second document: statements prepared).
    for (int side = 0; side < 3; ++side) {
        const char* names[] = {"raw_inserts", "raw_inserts_and_rule_reads", "adjustment_module"};
        const auto one = [&] { side == 0 ? raw.SaveOne() : side == 1 ? floor.SaveOne() : module.SaveOne(); };
        one();
        const auto before = db->CallCounts();
        one();
        const auto after = db->CallCounts();
        std::printf("%s: %lld prepares, %lld executions, %lld fetches per document\n", names[side],
                    (long long)(after.Prepares - before.Prepares), (long long)(after.Executes - before.Executes),
                    (long long)(after.Fetches - before.Fetches));
    }
    RunAlternatingWithFloor(state, "adjustment of 20 lines, save and post per document",
                            {"raw_inserts", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) raw.SaveOne(); }},
                            {"raw_inserts_and_rule_reads", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) floor.SaveOne(); }},
                            {"adjustment_module", nullptr, [&] { for (int d = 0; d < BenchDocs; ++d) module.SaveOne(); }});
}
BENCHMARK(BM_AdjustmentSaveAndPost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}});
}
