// The background balance rebuild against a real company: a random history of journals,
// purchases and sales across periods and years, some back-dated, some deleted, folded into
// the balance tables and compared with plain sums over the history; item costs compared with
// a small first-in-first-out and moving-average reference of this file; two workstations
// rebuilding at once; a rebuild killed part-way and run again.
#include "support/LedgerFixture.h"
#include "support/FirebirdServer.h"
#include "support/SignInRebuild.h"

#include "core/MainDM.h"
#include "core/ProjectResourceString.h"
#include "posting/UpdateThread.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/RecalcCost.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"
#include "shell/MainForm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>
#include <QtWidgets/QStatusBar>
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <atomic>

using namespace ledgertest;
using namespace testsupport;

namespace {

const char* const RebuildKillCompanyVar = "KESTROVA_REBUILD_KILL_COMPANY";
const char* const RebuildKillMarkVar = "KESTROVA_REBUILD_KILL_MARK";
const char* const RebuildKillStageVar = "KESTROVA_REBUILD_KILL_STAGE";
const char* const RebuildKillGroupVar = "KESTROVA_REBUILD_KILL_GROUP";

const char* const RebuildItems[] = {"A", "B", "C"};

// Runs one rebuild on its own thread; the error that ended it, none when it finished.
QString RebuildError(const QString& path)
{
    return SignInRebuildError(path);
}

// Runs one rebuild on its own thread and connection to the file; fails the test on an error.
void RunRebuild(const QString& path)
{
    const QString error = RebuildError(path);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// One random document and what is needed to change or delete it later.
struct RandomDoc {
    int Kind = 0; // 0 journal, 1 purchase, 2 sale
    int ID = 0;
    TDateTime Date;
    TJurnalLineList Lines;
    TItemList Items;
    bool Deleted = false;
};

class RandomHistory {
public:
    explicit RandomHistory(unsigned seed) : FRng(seed) {}

    int Pick(int n) { return int(FRng() % unsigned(n)); }
    TDateTime RandomDate()
    {
        return EncodeDate(2024 + Pick(3), 1 + Pick(12), 1 + Pick(28));
    }
    Currency RandomAmount(int maxWhole) { return Currency::FromRaw(10000 + int64_t(FRng() % (uint64_t(maxWhole) * 10000))); }

    void PostJournal(TIBSQL& q, RandomDoc& d)
    {
        TPost_JV post;
        TJurnalRec header(d.ID, QStringLiteral("JV"), QStringLiteral("JV"), QStringLiteral("random"), d.Date, Variant(),
                          d.ID, 1);
        header.SetDeleteMark(d.Deleted);
        TJurnalLineList lines = d.Lines;
        post.PostJournal(q, header, lines);
    }
    void NewJournal(TIBSQL& q, RandomDoc& d)
    {
        static const char* const accounts[] = {Accounts::Cash, Accounts::Receivable, Accounts::Payable,
                                               Accounts::Sales, Accounts::OfficeExpense, Accounts::DollarBank,
                                               Accounts::DollarReceivable, Accounts::DollarPayable};
        d.Lines.clear();
        const int pairs = 1 + Pick(2);
        for (int i = 0; i < pairs; ++i) {
            const Currency a = RandomAmount(2000000);
            for (int side = 0; side < 2; ++side) {
                TJurnalLineRec l;
                l.GLAccount = QString::fromLatin1(accounts[Pick(8)]);
                l.BaseAmount = side == 0 ? a : -a;
                l.PrimeAmount = l.GLAccount.endsWith(QLatin1Char('2')) && l.GLAccount != QLatin1String(Accounts::OfficeExpense)
                                    ? l.BaseAmount / Currency(15000)
                                    : l.BaseAmount;
                if (l.GLAccount.startsWith(QLatin1String("12")))
                    l.PersonID = Pick(2) ? Customer : DollarCustomer;
                else if (l.GLAccount.startsWith(QLatin1String("21")))
                    l.PersonID = Pick(2) ? Vendor : DollarVendor;
                d.Lines.push_back(l);
            }
        }
        PostJournal(q, d);
    }
    TItemRecord ItemLine(const RandomDoc& d, int histID)
    {
        TItemRecord r;
        r.LineSeq = 1;
        r.ItemNo = QString::fromLatin1(RebuildItems[Pick(3)]);
        r.NewQty = Currency(1 + Pick(d.Kind == 1 ? 20 : 12));
        r.NewValue = r.NewQty * RandomAmount(5000);
        r.LineCost = r.NewValue;
        r.ItemHistID = histID;
        r.NewWarehouseID = 1;
        return r;
    }
    void PostItems(TIBSQL& q, RandomDoc& d)
    {
        if (d.Kind == 1) {
            TPostItem_PI p;
            p.PostInvoice(q, d.ID, d.Date, 1, QStringLiteral("PI"), Currency(1), d.Items);
        } else {
            TPostItem_SI p;
            p.PostInvoice(q, d.ID, d.Date, 1, d.Items);
        }
    }
    void NewItemDoc(TIBSQL& q, RandomDoc& d)
    {
        AddItemRecord(d.Items, ItemLine(d, 50000 + d.ID));
        PostItems(q, d);
    }
    // Back-dates a document (with new amounts) or deletes it.
    void Change(TIBSQL& q, RandomDoc& d)
    {
        if (d.Deleted)
            return;
        const bool remove = Pick(2) == 0;
        const TDateTime earlier = IncDay(d.Date, -(1 + Pick(400)));
        if (d.Kind == 0) {
            if (remove) {
                d.Deleted = true;
            } else {
                d.Date = earlier < EncodeDate(2024, 1, 1) ? EncodeDate(2024, 1, 1) : earlier;
                for (TJurnalLineRec& l : d.Lines) {
                    l.BaseAmount = l.BaseAmount * Currency(2);
                    l.PrimeAmount = l.PrimeAmount * Currency(2);
                }
            }
            PostJournal(q, d);
            return;
        }
        const TItemRecord old = d.Items.front();
        if (remove) {
            d.Deleted = true;
            ClearItemRecord(d.Items, old);
        } else {
            d.Date = earlier < EncodeDate(2024, 1, 1) ? EncodeDate(2024, 1, 1) : earlier;
            TItemRecord now = old;
            now.NewQty = Currency(1 + Pick(10));
            now.NewValue = now.NewQty * RandomAmount(5000);
            now.LineCost = now.NewValue;
            ReplaceItemRecord(d.Items, now, old);
        }
        PostItems(q, d);
    }

    std::vector<RandomDoc> Docs;

    // Posts count documents, each committed, and changes some earlier ones on the way.
    void Post(TIBSQL& q, TIBTransaction& tr, int count)
    {
        for (int i = 0; i < count; ++i) {
            RandomDoc d;
            d.Kind = Pick(3);
            d.ID = int(Docs.size()) + 1;
            d.Date = RandomDate();
            if (d.Kind == 0)
                NewJournal(q, d);
            else
                NewItemDoc(q, d);
            Docs.push_back(d);
            tr.Commit();
            tr.StartTransaction();
            if (Pick(5) == 0) {
                Change(q, Docs[size_t(Pick(int(Docs.size())))]);
                tr.Commit();
                tr.StartTransaction();
            }
        }
    }

private:
    std::mt19937 FRng;
};

using Key = QString;
using Sums = std::map<Key, Currency>;

void AddSum(Sums& sums, const Key& key, Currency amount)
{
    sums[key] += amount;
    if (sums[key] == Currency())
        sums.erase(key);
}

QString SumsText(const Sums& sums)
{
    QStringList rows;
    for (const auto& [k, v] : sums)
        rows << k + QLatin1Char('=') + v.ToString();
    return rows.join(QLatin1Char('\n'));
}

struct ItemRow {
    int ID;
    QString Item, Type;
    Currency Qty, Cost, CostAvr;
};

} // namespace

// Run only as the child of BalanceRebuildTest.KilledRebuildRunAgainEndsWithTheSameBalances:
// one rebuild that stops for good once it reached the given step of the given pass.
TEST(RebuildKillChild, DISABLED_RebuildUntilKilled)
{
    const QString path = qEnvironmentVariable(RebuildKillCompanyVar);
    if (path.isEmpty())
        GTEST_SKIP();
    const QString mark = qEnvironmentVariable(RebuildKillMarkVar);
    const QString stage = qEnvironmentVariable(RebuildKillStageVar);
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.SetDefaultDatabase(db.get());
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    int steps = 0;
    const auto stopHere = [&] {
        if (++steps == 5) {
            QFile f(mark);
            if (f.open(QIODevice::WriteOnly))
                f.write(stage.toLatin1());
            f.close();
            for (;;)
                QThread::sleep(1);
        }
    };
    TGLHist_Update ledger;
    TItemHist_Update items;
    tr.StartTransaction();
    if (stage == QLatin1String("lock")) {
        // Holds the rebuild lock and nothing else.
        ASSERT_TRUE(items.TryLock(q));
        steps = 4;
        stopHere();
    } else if (stage == QLatin1String("ledger")) {
        ledger.OnStep = stopHere;
        ASSERT_TRUE(items.TryLock(q));
        ledger.ApplyGLHistUpdates(q, nullptr);
    } else {
        ASSERT_TRUE(items.TryLock(q));
        ledger.ApplyGLHistUpdates(q, nullptr);
        tr.Commit();
        tr.StartTransaction();
        ASSERT_TRUE(items.TryLock(q));
        items.ApplyItemHistUpdates(q, nullptr);
        tr.Commit();
        tr.StartTransaction();
        items.OnStep = stopHere;
        // Small commit groups: some rows of the pass are committed before the kill.
        items.CostCommitRows = qEnvironmentVariableIntValue(RebuildKillGroupVar);
        ASSERT_TRUE(items.TryLock(q));
        items.RecalcChangedCosts(q, nullptr, nullptr);
    }
    FAIL() << "the rebuild ran to its end";
}

class BalanceRebuildTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'FIFO'"));
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('C', 'Bata', 0)"));
        Exec(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101', PURCHASERETGLACCNT = '6201', "
                            "GOODSTRANSITACCNT = '1302', UNBILLEDACCOUNT = '2202' where ITEMTYPE = 0"));
        Commit();
    }
    // The company as the rebuilds open it: the file, or its name at a server.
    QString FilePath() const { return FServedName.isEmpty() ? Company.Path() : FServedName; }
    // From now on the company is the copy of the file at the server.
    void ServeFrom(TestFirebirdServer& server)
    {
        Close();
        const QString file = server.DataFolder() + QStringLiteral("/company.fdb");
        ASSERT_TRUE(QFile::copy(Company.Path(), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        FServedName = server.DatabaseName(QStringLiteral("company.fdb"));
        Reopen();
    }
    void TearDown() override
    {
        if (!FServedName.isEmpty()) {
            Close();
            FServedName.clear();
            Reopen();
        }
        LedgerTest::TearDown();
    }
    QString FServedName;
    // Everything queued was folded: the queues are empty, the balances and costs those of the
    // history.
    void ExpectAllFolded()
    {
        Commit();
        for (const char* queue : {"GLHIST_UPDATE", "ITEMHIST_UPDATE", "ITEMHIST_RECALC"})
            EXPECT_EQ(RowCount(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(queue))), 0) << queue;
        ExpectBalancesEqualHistory();
        ExpectFifoCosts();
    }
    void SetMethod(const char* method)
    {
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QString::fromLatin1(method)));
        Commit();
    }
    // Steps aside so that another process may open the file (the embedded engine).
    void Close()
    {
        FQ.reset();
        Tr.reset();
        Db.reset();
    }
    void Reopen()
    {
        Db = OpenCompany(FilePath());
        Tr = std::make_unique<TIBTransaction>();
        Tr->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr->SetDefaultDatabase(Db.get());
        Tr->StartTransaction();
        FQ = std::make_unique<TIBSQL>();
        FQ->SetDatabase(Db.get());
        FQ->SetTransaction(Tr.get());
    }
    void Rebuild()
    {
        Commit();
        RunRebuild(FilePath());
        Commit();
    }
    // A rebuild in a child process, killed (SIGKILL) once it reached the fifth step of the
    // given pass ("ledger" or "cost", the cost pass in commit groups of the given size); the
    // company is open again afterwards.
    void RunChildUntilKilled(const char* stage, const char* group, const std::function<void()>& beforeKill = {})
    {
        Close();
        const QString mark = Company.FileInFolder(
            QStringLiteral("rebuild-%1-%2.mark").arg(QString::fromLatin1(stage), QString::fromLatin1(group)));
        QFile::remove(mark);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(RebuildKillCompanyVar), FilePath());
        env.insert(QString::fromLatin1(RebuildKillMarkVar), mark);
        env.insert(QString::fromLatin1(RebuildKillStageVar), QString::fromLatin1(stage));
        env.insert(QString::fromLatin1(RebuildKillGroupVar), QString::fromLatin1(group));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=RebuildKillChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(10000));
        bool reached = false;
        for (int i = 0; i < 1200 && !reached; ++i) {
            reached = QFile::exists(mark);
            if (!reached && child.waitForFinished(100))
                break;
        }
        if (reached && beforeKill)
            beforeKill();
        child.kill(); // SIGKILL
        child.waitForFinished(10000);
        Reopen();
        ASSERT_TRUE(reached) << stage << child.readAllStandardOutput().toStdString()
                             << child.readAllStandardError().toStdString();
    }

    // ---- what the balance tables hold and what the history adds up to
    Sums Read(const QString& sql, int keys)
    {
        Sums sums;
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next()) {
            QStringList key;
            for (int i = 0; i < keys; ++i)
                key << Q().Fields(i).AsString();
            AddSum(sums, key.join(QLatin1Char('|')), Q().Fields(keys).IsNull() ? Currency() : Q().Fields(keys).AsCurrency());
        }
        Q().Close();
        return sums;
    }
    Sums PeriodColumns(const QString& table, const QString& key, const QString& prefix, const QString& where = QString())
    {
        Sums sums;
        for (int p = 1; p <= 12; ++p)
            for (const auto& [k, v] : Read(QStringLiteral("select %1, GLYEAR, %2 from %3 %4")
                                               .arg(key, prefix + QString::number(p), table, where),
                                           2))
                AddSum(sums, k + QLatin1Char('|') + QString::number(p), v);
        return sums;
    }
    // ---- the kept quantities and cost points against the whole history
    QStringList FigureRows(const QString& sql)
    {
        ExecSQLValues(Q(), sql);
        QStringList rows;
        for (; !Q().Eof(); Q().Next()) {
            QStringList cols;
            for (int i = 0; i < Q().FieldCount(); ++i)
                cols << Q().Fields(i).AsString();
            rows << cols.join(QLatin1Char('|'));
        }
        Q().Close();
        return rows;
    }
    // The warehouse quantities, control quantities and average costs the procedures give for
    // every item and warehouse on some dates, and the average cost before every fifth row.
    QStringList ItemFigures()
    {
        const QString dates = QStringLiteral(
            "(select cast('2024-06-15' as date) D from RDB$DATABASE union all select cast('2026-01-03' as date) from "
            "RDB$DATABASE union all select current_date from RDB$DATABASE union all select cast('2099-01-01' as date) "
            "from RDB$DATABASE)");
        QStringList rows = FigureRows(QStringLiteral(
            "select i.ITEMNO, w.WAREHOUSEID, d.D, b.QUANTITY, b.CONTROLQTY from ITEM i cross join (select WAREHOUSEID "
            "from WAREHS union select distinct WAREHOUSEID from ITEMHIST where WAREHOUSEID is not null) w cross join %1 d "
            "cross join GET_ITEMBALANCEWH(d.D, i.ITEMNO, w.WAREHOUSEID) b where i.ITEMTYPE = 0 order by 1, 2, 3").arg(dates));
        rows += FigureRows(QStringLiteral("select i.ITEMNO, d.D, c.COSTAVR from ITEM i cross join %1 d cross join "
                                             "GETLASTCOSTAVR(i.ITEMNO, d.D, -1) c where i.ITEMTYPE = 0 order by 1, 2").arg(dates));
        rows += FigureRows(QStringLiteral("select h.ITEMHISTID, c.COSTAVR from ITEMHIST h cross join "
                                             "GETLASTCOSTAVR(h.ITEMNO, h.TXDATE, h.ITEMHISTID) c where mod(h.ITEMHISTID, 5) = 0 "
                                             "order by 1"));
        return rows;
    }
    // The figures read through what the last fold kept and the changes waiting since equal those
    // read over the whole history (the kept rows deleted in a transaction given up again).
    // Returns how many kept rows there were.
    int ExpectKeptFiguresEqualHistory()
    {
        Commit();
        const int kept = RowCount(QStringLiteral("select (select count(*) from ITEMBALANCEWAREHOUSE) + (select count(*) from "
                                                 "ITEMAVERAGEPOINT) from RDB$DATABASE"));
        const QStringList fast = ItemFigures();
        Exec(QStringLiteral("delete from ITEMBALANCEWAREHOUSE"));
        Exec(QStringLiteral("delete from ITEMAVERAGEPOINT"));
        const QStringList whole = ItemFigures();
        Tr->Rollback();
        Tr->StartTransaction();
        EXPECT_EQ(fast, whole);
        return kept;
    }
    void ExpectBalancesEqualHistory()
    {
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMSTATE_UPDATE")), 0);
        EXPECT_EQ(SumsText(Read(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY from ITEMBALANCEWAREHOUSE where "
                                               "QUANTITY <> 0"), 2)),
                  SumsText(Read(QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST where WAREHOUSEID is "
                                               "not null and TXDATE is not null group by 1, 2 having sum(QUANTITY) <> 0"), 2)));
        EXPECT_GT(ExpectKeptFiguresEqualHistory(), 0);
        const QString actual = QStringLiteral("where ACTUALBUDGET = 'A'");
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("GLACTUAL"), QStringLiteral("GLACCOUNT"), QStringLiteral("BASEAMOUNT"), actual)),
                  SumsText(Read(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, sum(BASEAMOUNT) from GLHIST group by 1, 2, 3"), 3)));
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("GLACTUAL"), QStringLiteral("GLACCOUNT"), QStringLiteral("PRIMEAMOUNT"), actual)),
                  SumsText(Read(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, sum(PRIMEAMOUNT) from GLHIST group by 1, 2, 3"), 3)));
        const QString persons = QStringLiteral(
            "select h.PERSONID, h.GLYEAR, h.GLPERIOD, sum(iif(p.PERSONTYPE = 1, -1, 1) * h.PRIMEAMOUNT) from GLHIST h "
            "join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT join PERSONDATA p on p.ID = h.PERSONID where g.ACCOUNTTYPE in "
            "(8, 13) and %1 group by 1, 2, 3");
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("PERSONBALANCE"), QStringLiteral("PERSONID"), QStringLiteral("AMOUNT"))),
                  SumsText(Read(persons.arg(QStringLiteral("p.CURRENCYID = g.CURRENCYID")), 3)));
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("PERSONBALANCE"), QStringLiteral("PERSONID"), QStringLiteral("AMOUNTDC"))),
                  SumsText(Read(persons.arg(QStringLiteral("p.CURRENCYID <> g.CURRENCYID")), 3)));
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("ITEMBALANCE"), QStringLiteral("ITEMNO"), QStringLiteral("AMOUNT"))),
                  SumsText(Read(QStringLiteral("select ITEMNO, GLYEAR, GLPERIOD, sum(QUANTITY) from ITEMHIST group by 1, 2, 3"), 3)));
        EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("ITEMBALANCE"), QStringLiteral("ITEMNO"), QStringLiteral("CONTROL"))),
                  SumsText(Read(QStringLiteral("select ITEMNO, GLYEAR, GLPERIOD, sum(QTYCONTROL) from ITEMHIST group by 1, 2, 3"), 3)));
        EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
    }

    std::vector<ItemRow> ItemRows()
    {
        std::vector<ItemRow> rows;
        ExecSQLValues(Q(), QStringLiteral("select ITEMHISTID, ITEMNO, TXTYPE, QUANTITY, COST, COSTAVR from ITEMHIST order "
                                          "by ITEMNO, TXDATE, ITEMHISTID"));
        for (; !Q().Eof(); Q().Next())
            rows.push_back({Q().Fields(0).AsInteger(), Q().Fields(1).AsString(), Q().Fields(2).AsString(),
                            Q().Fields(3).AsCurrency(), Q().Fields(4).IsNull() ? Currency() : Q().Fields(4).AsCurrency(),
                            Q().Fields(5).IsNull() ? Currency() : Q().Fields(5).AsCurrency()});
        Q().Close();
        return rows;
    }

    // First in, first out: the outgoing rows in order take the incoming layers in order;
    // what no layer is left for costs nothing.
    void ExpectFifoCosts()
    {
        const std::vector<ItemRow> rows = ItemRows();
        int checked = 0;
        for (const char* item : RebuildItems) {
            struct Layer {
                Currency Left, Unit;
            };
            std::vector<Layer> layers;
            for (const ItemRow& r : rows)
                if (r.Item == QLatin1String(item) && TRecalc_Cost::IsIncomingType(r.Type))
                    layers.push_back({r.Qty, r.Cost});
            size_t next = 0;
            for (const ItemRow& r : rows) {
                if (r.Item != QLatin1String(item) || TRecalc_Cost::IsIncomingType(r.Type))
                    continue;
                Currency want = -r.Qty, cost;
                while (want > Currency() && next < layers.size()) {
                    const Currency take = std::min(want, layers[next].Left);
                    cost += take * layers[next].Unit;
                    layers[next].Left -= take;
                    want -= take;
                    if (layers[next].Left == Currency())
                        ++next;
                }
                if (want > Currency())
                    next = layers.size(); // nothing left for this or any later row
                EXPECT_EQ(r.Cost.ToString().toStdString(), cost.ToString().toStdString())
                    << "row " << r.ID << " of " << item << " quantity " << r.Qty.ToString().toStdString();
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
    }

    // Moving average: an incoming row averages its value into the stock on hand (none when the
    // stock is negative); an outgoing row leaves at the average.
    void ExpectAverageCosts()
    {
        const std::vector<ItemRow> rows = ItemRows();
        int checked = 0;
        for (const char* item : RebuildItems) {
            Currency onHand, average;
            for (const ItemRow& r : rows) {
                if (r.Item != QLatin1String(item))
                    continue;
                if (TRecalc_Cost::IsIncomingType(r.Type)) {
                    const Currency a = onHand < Currency() ? Currency() : onHand;
                    average = a + r.Qty == Currency() ? Currency() : (a * average + r.Qty * r.Cost) / (a + r.Qty);
                    EXPECT_EQ(r.CostAvr, average) << "row " << r.ID << " of " << item;
                } else {
                    // An outgoing row keeps the unit cost it took, as its posting writes it.
                    EXPECT_EQ(r.CostAvr, average) << "row " << r.ID << " of " << item;
                    EXPECT_EQ(r.Cost, average) << "row " << r.ID << " of " << item;
                }
                onHand += r.Qty;
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
    }
};

TEST_F(BalanceRebuildTest, RandomHistoryFoldsIntoBalancesEqualToTheHistory)
{
    RandomHistory history(27);
    // Rebuilds in between, so that later documents and changes fold into existing rows.
    history.Post(Q(), *Tr, 150);
    Rebuild();
    history.Post(Q(), *Tr, 150);
    for (int i = 0; i < 40; ++i) {
        history.Change(Q(), history.Docs[size_t(history.Pick(int(history.Docs.size())))]);
        Commit();
    }
    Rebuild();
    ExpectBalancesEqualHistory();
    ExpectFifoCosts();
    // A rebuild with nothing queued changes nothing.
    const Sums before = PeriodColumns(QStringLiteral("GLACTUAL"), QStringLiteral("GLACCOUNT"), QStringLiteral("BASEAMOUNT"));
    Rebuild();
    EXPECT_EQ(SumsText(PeriodColumns(QStringLiteral("GLACTUAL"), QStringLiteral("GLACCOUNT"), QStringLiteral("BASEAMOUNT"))),
              SumsText(before));
}

TEST_F(BalanceRebuildTest, RandomHistoryUnderMovingAverage)
{
    SetMethod("AVERAGE");
    RandomHistory history(2701);
    history.Post(Q(), *Tr, 120);
    Rebuild();
    history.Post(Q(), *Tr, 120);
    Rebuild();
    ExpectBalancesEqualHistory();
    ExpectAverageCosts();
}

TEST_F(BalanceRebuildTest, TwoWorkstationsRebuildingAtOnceNeverDoubleCount)
{
    RandomHistory history(72);
    for (int round = 0; round < 3; ++round) {
        history.Post(Q(), *Tr, 60);
        Commit();
        // Two attachments of the same company rebuild at the same moment.
        auto first = OpenCompany(Company.Path());
        auto second = OpenCompany(Company.Path());
        TThread_Item a(*first, nullptr), b(*second, nullptr);
        QString errors;
        a.OnError = b.OnError = [&errors](const QString& e) { errors += e; };
        a.start();
        b.start();
        a.wait();
        b.wait();
        EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    }
    // What a skipped workstation left is picked up by the next rebuild.
    Rebuild();
    ExpectBalancesEqualHistory();
    ExpectFifoCosts();
}

TEST_F(BalanceRebuildTest, KilledRebuildRunAgainEndsWithTheSameBalances)
{
    RandomHistory history(2727);
    history.Post(Q(), *Tr, 160);
    Commit();
    // The cost pass is killed once inside its first commit group, and once after two groups of
    // two rows were committed.
    struct Stage {
        const char* Name;
        const char* Group;
    };
    for (const Stage& st : {Stage{"ledger", "0"}, Stage{"cost", "0"}, Stage{"cost", "2"}}) {
        const char* stage = st.Name;
        RunChildUntilKilled(stage, st.Group);
        ASSERT_FALSE(HasFatalFailure());
        if (QLatin1String(stage) == QLatin1String("ledger")) {
            EXPECT_GT(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0) << "the killed pass left its rows";
        } else {
            EXPECT_GT(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0) << "the killed pass left its point";
        }
        // More work arrives before the rebuild runs again.
        history.Post(Q(), *Tr, 20);
        Commit();
    }
    Rebuild();
    ExpectBalancesEqualHistory();
    ExpectFifoCosts();
}

// A workstation holding the rebuild lock dies (killed, its attachment never cleaned up): the
// next rebuild, started at once, does not take the dead holder for a live one and folds
// everything.
TEST_F(BalanceRebuildTest, LockOfAKilledRebuildIsTakenOverByTheNext)
{
    RandomHistory history(3131);
    history.Post(Q(), *Tr, 160);
    Commit();
    for (const char* stage : {"lock", "ledger", "cost", "lock"}) {
        SCOPED_TRACE(stage);
        RunChildUntilKilled(stage, "1");
        ASSERT_FALSE(HasFatalFailure());
        Rebuild();
        ExpectAllFolded();
        history.Post(Q(), *Tr, 20);
        Commit();
    }
}

// Through a server: a rebuild starts while a workstation's rebuild holds the lock, and that
// workstation is killed a moment later. The rebuild under way waits for the lock, takes it once
// the server has let the dead one go, and folds everything.
TEST_F(BalanceRebuildTest, RebuildWaitingForTheLockOfAWorkstationKilledMeanwhileFoldsEverything)
{
    TestFirebirdServer server;
    server.Start();
    ServeFrom(server);
    ASSERT_FALSE(HasFatalFailure());
    RandomHistory history(3232);
    history.Post(Q(), *Tr, 160);
    Commit();
    for (const char* stage : {"lock", "ledger"}) {
        SCOPED_TRACE(stage);
        QString error = QStringLiteral("<not run>");
        std::unique_ptr<TIBDatabase> db;
        std::unique_ptr<TThread_Item> next;
        RunChildUntilKilled(stage, "1", [&] {
            db = OpenCompany(FilePath());
            next = std::make_unique<TThread_Item>(*db, nullptr);
            error.clear();
            next->OnError = [&error](const QString& e) { error = e; };
            next->start();
            QThread::msleep(300);
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(next);
        next->wait();
        next.reset();
        db->Close();
        EXPECT_EQ(error, QString());
        ExpectAllFolded();
        history.Post(Q(), *Tr, 20);
        Commit();
    }
    Close();
    FServedName.clear();
    Reopen();
}

// Another attachment holds the rebuild lock and is dropped without cleanup while a rebuild waits
// for it: the rebuild takes the lock over and folds everything. One that keeps holding it past
// the wait ends the rebuild with a message, nothing folded.
TEST_F(BalanceRebuildTest, RebuildWaitsForALockHolderThatIsDroppedAndSaysWhenItGivesUp)
{
    RandomHistory history(3333);
    history.Post(Q(), *Tr, 160);
    Commit();
    const auto holdLock = [this] {
        auto holder = std::make_unique<SecondUser>(Company.Path(), QStringLiteral("update or insert into LOCK_TABLE (ID) "
                                                                                  "values (1) matching (ID)"));
        return holder;
    };
    {
        auto holder = holdLock();
        auto db = OpenCompany(Company.Path());
        TThread_Item next(*db, nullptr);
        QString error;
        next.OnError = [&error](const QString& e) { error = e; };
        next.LockWaitMs = 1000;
        next.start();
        next.wait();
        db->Close();
        EXPECT_EQ(error, ProjectResourceString::MSG_REBUILD_LOCK_HELD.Text());
        EXPECT_GT(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
        EXPECT_GT(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0);
    }
    {
        auto holder = holdLock();
        auto db = OpenCompany(Company.Path());
        TThread_Item next(*db, nullptr);
        QString error;
        next.OnError = [&error](const QString& e) { error = e; };
        next.start();
        QThread::msleep(300);
        holder.reset(); // its connection goes, its transaction never ended
        next.wait();
        db->Close();
        EXPECT_EQ(error, QString());
    }
    ExpectAllFolded();
}

TEST_F(BalanceRebuildTest, LockIsHeldUntilTheRebuildTransactionEnds)
{
    auto other = OpenCompany(Company.Path());
    TIBTransaction t1, t2;
    t1.SetDefaultDatabase(Db.get());
    t2.SetDefaultDatabase(other.get());
    for (TIBTransaction* t : {&t1, &t2})
        t->SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    t1.StartTransaction();
    t2.StartTransaction();
    TIBSQL q1, q2;
    q1.SetDatabase(Db.get());
    q1.SetTransaction(&t1);
    q2.SetDatabase(other.get());
    q2.SetTransaction(&t2);
    TItemHist_Update items;
    // Empty lock table: the first inserts the row, the second cannot.
    EXPECT_TRUE(items.TryLock(q1));
    EXPECT_FALSE(items.TryLock(q2));
    t1.Commit();
    // Once committed, a snapshot older than that commit still cannot take it.
    EXPECT_FALSE(items.TryLock(q2));
    t2.Rollback();
    t2.StartTransaction();
    EXPECT_TRUE(items.TryLock(q2));
    t1.StartTransaction();
    EXPECT_FALSE(items.TryLock(q1));
    t2.Commit();
    t1.Rollback();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from LOCK_TABLE")), 1);
}

// The fold touches only the actual row of an account's year (a budget row of the same year keeps
// its amounts), and a queued row another attachment has written but not yet committed is
// neither folded nor deleted: it is folded by the rebuild after its commit.
TEST_F(BalanceRebuildTest, FoldLeavesBudgetRowsAndUncommittedQueueRowsAlone)
{
    Exec(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BASEAMOUNT1, PRIMEAMOUNT1) values ('1101', "
                        "2031, 'B', 500, 500)"));
    Exec(QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, TRANSTYPE) "
                        "values ('1101', 2031, 1, 100, 100, 1, 'JV')"));
    Commit();
    auto other = OpenCompany(Company.Path());
    TIBTransaction pending;
    pending.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    pending.SetDefaultDatabase(other.get());
    pending.StartTransaction();
    TIBSQL posting;
    posting.SetDatabase(other.get());
    posting.SetTransaction(&pending);
    ExecSQLValues(posting, QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                                        "INVERT, TRANSTYPE) values ('1101', 2031, 2, 7, 7, 1, 'JV')"));
    posting.Close();
    Rebuild();
    const auto amount = [this](const char* column, const char* kind) {
        return SelectCurrency(Q(), QStringLiteral("select coalesce(%1, 0) from GLACTUAL where GLACCOUNT = '1101' and GLYEAR = "
                                                  "2031 and ACTUALBUDGET = '%2'")
                                       .arg(QString::fromLatin1(column), QString::fromLatin1(kind)))
            .ToString()
            .toStdString();
    };
    EXPECT_EQ(amount("BASEAMOUNT1", "B"), Currency(500).ToString().toStdString());
    EXPECT_EQ(amount("BASEAMOUNT1", "A"), Currency(100).ToString().toStdString());
    EXPECT_EQ(amount("BASEAMOUNT2", "A"), Currency().ToString().toStdString());
    pending.Commit();
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 1) << "the other attachment's row stays queued";
    Rebuild();
    EXPECT_EQ(amount("BASEAMOUNT2", "A"), Currency(7).ToString().toStdString());
    EXPECT_EQ(amount("BASEAMOUNT1", "A"), Currency(100).ToString().toStdString());
    EXPECT_EQ(amount("BASEAMOUNT1", "B"), Currency(500).ToString().toStdString());
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
}

// The ledger pass adds the queue up once by account, year, period and person: a person's rows
// on an account of its own currency and on one of another currency in the same period go to the
// AMOUNT and AMOUNTDC columns of one new row, a vendor's with the opposite sign, a person on an
// account that is neither receivable nor payable only to the account, an account code with a
// trailing blank together with the code without it. A row without period stops the pass and
// everything stays queued.
TEST_F(BalanceRebuildTest, LedgerPassSplitsOneGroupedReadIntoAccountsAndPersons)
{
    struct QueueRow {
        const char* Account;
        int Period;
        const char* Amount;
        int Invert;
        int Person; // 0: none
    };
    const QueueRow rows[] = {
        {Accounts::Receivable, 4, "100", 1, Customer},     {Accounts::DollarReceivable, 4, "7.5", 1,
                                                            Customer},  {Accounts::DollarReceivable, 4, "2.5", -1,
                                                                         Customer},
        {Accounts::Payable, 4, "40", 1, Vendor},        {Accounts::Payable, 5, "60", -1, Vendor},    {Accounts::Sales, 4, "-100", 1, Customer},
        {Accounts::Cash, 4, "11", 1, 0},             {"1101 ", 4, "22", 1, 0},         {Accounts::Receivable, 4, "1",
                                                                                        1, 999},
    };
    for (const QueueRow& r : rows)
        ExecSQLValues(Q(), QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                                          "INVERT, PERSONID, TRANSTYPE) values (?, 2032, ?, ?, ?, ?, ?, 'JV')"),
                      {QString::fromLatin1(r.Account), r.Period, QVariant::fromValue(C(r.Amount)),
                       QVariant::fromValue(C(r.Amount)), r.Invert, r.Person ? QVariant(r.Person) : QVariant()});
    Q().Close();
    Commit();
    // A row without period: the pass fails and is rolled back.
    Exec(QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, "
                        "TRANSTYPE) values ('1101', 2032, null, 1, 1, 1, 'JV')"));
    Commit();
    {
        TIBTransaction t;
        t.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        TGLHist_Update ledger;
        EXPECT_THROW(ledger.ApplyGLHistUpdates(q, nullptr), EAssertionFailed);
        q.Close();
        t.Rollback();
    }
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), int(std::size(rows)) + 1);
    Exec(QStringLiteral("delete from GLHIST_UPDATE where GLPERIOD is null"));
    Rebuild();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
    const auto value = [this](const QString& sql) { return Amount(sql).ToString().toStdString(); };
    const auto actual = [&](const char* account, const char* column) {
        return value(QStringLiteral("select %1 from GLACTUAL where GLACCOUNT = '%2' and GLYEAR = 2032 and ACTUALBUDGET = 'A'")
                         .arg(QString::fromLatin1(column), QString::fromLatin1(account)));
    };
    EXPECT_EQ(actual(Accounts::Receivable, "BASEAMOUNT4"), C("101").ToString().toStdString());
    EXPECT_EQ(actual(Accounts::DollarReceivable, "PRIMEAMOUNT4"), C("5").ToString().toStdString());
    EXPECT_EQ(actual(Accounts::Payable, "BASEAMOUNT5"), C("-60").ToString().toStdString());
    EXPECT_EQ(actual(Accounts::Cash, "BASEAMOUNT4"), C("33").ToString().toStdString());
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLACTUAL where GLYEAR = 2032 and GLACCOUNT starting with '1101'")), 1);
    const auto person = [&](int id, const char* column) {
        return value(QStringLiteral("select %1 from PERSONBALANCE where PERSONID = %2 and GLYEAR = 2032")
                         .arg(QString::fromLatin1(column))
                         .arg(id));
    };
    EXPECT_EQ(person(Customer, "AMOUNT4"), C("100").ToString().toStdString());
    EXPECT_EQ(person(Customer, "AMOUNTDC4"), C("5").ToString().toStdString());
    EXPECT_EQ(person(Vendor, "AMOUNT4"), C("-40").ToString().toStdString());
    EXPECT_EQ(person(Vendor, "AMOUNT5"), C("60").ToString().toStdString());
    EXPECT_EQ(person(Vendor, "AMOUNTDC4"), Currency().ToString().toStdString());
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PERSONBALANCE where GLYEAR = 2032")), 2)
        << "no balance for a person that does not exist";
}

// The main data module connected to the company file at path, without the program's reactions
// to its connection.
static void OpenMainOnCompany(TdmMain& main, const QString& path)
{
    TIBDatabase* db = main.dbMain();
    db->OnAfterConnect = nullptr;
    db->OnBeforeDisconnect = nullptr;
    db->OnAfterDisconnect = nullptr;
    db->SetDatabaseName(path);
    db->Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
    db->Open();
}

// The main data module with the seam filled: repeated requests start one rebuild, its progress
// reaches the bar on the main thread, and the module can go away while a rebuild runs.
TEST_F(BalanceRebuildTest, MainModuleRunsOneRebuildAtATimeAndClosesWhileItRuns)
{
    InstallBalanceRebuild();
    struct ResetServices {
        ~ResetServices() { BalanceRebuildServices() = TBalanceRebuildServices{}; }
    } resetServices;
    RandomHistory history(270);
    history.Post(Q(), *Tr, 80);
    Commit();
    const auto openMain = [this](TdmMain& main) { OpenMainOnCompany(main, Company.Path()); };
    {
        TdmMain main;
        openMain(main);
        QObject bar;
        main.SetProgressBar(&bar);
        main.StartBalanceRebuild();
        main.StartBalanceRebuild(); // a second request while one runs is ignored
        EXPECT_EQ(main.RebuildCount(), 1);
        ASSERT_TRUE(WaitFor([&main] { return main.RebuildCount() == 0; }, 120000));
        EXPECT_TRUE(bar.property("value").isValid()) << "the progress reached the bar";
        EXPECT_EQ(bar.property("maximum").toInt(), 100);
    }
    Commit();
    ExpectBalancesEqualHistory();
    // The program closes while a rebuild runs: the module waits for its thread.
    history.Post(Q(), *Tr, 80);
    Commit();
    {
        TdmMain main;
        openMain(main);
        main.StartBalanceRebuild();
        EXPECT_EQ(main.RebuildCount(), 1);
    }
    // Whatever that rebuild did or left, the next one ends with the books whole.
    Rebuild();
    ExpectBalancesEqualHistory();
    ExpectFifoCosts();
}

// A rebuild that runs longer than the module's threshold says how far it is on the status bar
// and takes the message away when it ends; one that ends sooner leaves the status bar alone.
// The clerk's thread is never held: the rebuild runs on its own while this one waits on events.
TEST_F(BalanceRebuildTest, ALongRebuildShowsItsProgressOnTheStatusBarUntilItEnds)
{
    InstallBalanceRebuild();
    struct ResetServices {
        ~ResetServices() { BalanceRebuildServices() = TBalanceRebuildServices{}; }
    } resetServices;
    RandomHistory history(272);
    struct Case {
        const char* name;
        int afterMs;
        bool shown;
    };
    for (const Case c : {Case{"longer than the threshold", 0, true}, Case{"shorter than the threshold", 600000, false}}) {
        SCOPED_TRACE(c.name);
        history.Post(Q(), *Tr, 60);
        Commit();
        TdmMain main;
        OpenMainOnCompany(main, Company.Path());
        QStatusBar status;
        status.show();
        QStringList seen;
        main.RebuildProgressAfterMs = c.afterMs;
        main.OnRebuildProgress = [&](int percent) {
            ShowBalanceRebuildProgress(status, percent);
            seen << status.currentMessage();
        };
        main.StartBalanceRebuild();
        ASSERT_TRUE(WaitFor([&main] { return main.RebuildCount() == 0; }, 120000));
        QCoreApplication::processEvents();
        if (c.shown) {
            ASSERT_GE(seen.size(), 2) << seen.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(seen.front().toStdString(), "Updating the balances ... 0%");
            EXPECT_TRUE(seen.contains(QStringLiteral("Updating the balances ... 100%")))
                << seen.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(seen.back(), QString()) << "the message goes when the rebuild ends";
        } else {
            EXPECT_TRUE(seen.isEmpty()) << seen.join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(status.currentMessage(), QString());
        main.EndBalanceRebuild();
        Commit();
    }
    ExpectBalancesEqualHistory();
    // A message put up meanwhile (a rebuild's error) stays when the rebuild's progress ends.
    QStatusBar status;
    status.showMessage(QStringLiteral("The balances were not rebuilt"));
    ShowBalanceRebuildProgress(status, -1);
    EXPECT_EQ(status.currentMessage().toStdString(), "The balances were not rebuilt");
}

// The main window's bar goes away while the module still knows it: the module forgets it, and a
// rebuild whose bar goes while it runs keeps reporting its progress (to nothing) and ends whole.
TEST_F(BalanceRebuildTest, ABarDestroyedBeforeOrWhileTheRebuildRunsIsNeverTouched)
{
    InstallBalanceRebuild();
    struct ResetServices {
        ~ResetServices() { BalanceRebuildServices() = TBalanceRebuildServices{}; }
    } resetServices;
    RandomHistory history(271);
    const auto openMain = [this](TdmMain& main) { OpenMainOnCompany(main, Company.Path()); };
    struct Case {
        const char* name;
        bool beforeStart; // the bar goes before the rebuild starts, else right after
    };
    for (const Case c : {Case{"bar gone before the start", true}, Case{"bar gone while it runs", false}}) {
        SCOPED_TRACE(c.name);
        history.Post(Q(), *Tr, 60);
        Commit();
        TdmMain main;
        openMain(main);
        auto* bar = new QObject;
        main.SetProgressBar(bar);
        if (c.beforeStart) {
            delete bar;
            EXPECT_EQ(main.ProgressBar(), nullptr) << "the module holds no dangling bar";
            main.StartBalanceRebuild();
        } else {
            main.StartBalanceRebuild();
            // Nothing the worker reported has been delivered yet: every report reaches the
            // main thread after the bar is gone.
            delete bar;
            EXPECT_EQ(main.ProgressBar(), nullptr);
        }
        EXPECT_EQ(main.RebuildCount(), 1);
        ASSERT_TRUE(WaitFor([&main] { return main.RebuildCount() == 0; }, 120000));
        main.EndBalanceRebuild();
        Commit();
        ExpectBalancesEqualHistory();
    }
}

// ---- journal correction of recalculated costs

class JournalCorrectionTest : public BalanceRebuildTest {
protected:
    void SetUp() override
    {
        BalanceRebuildTest::SetUp();
        // Sales invoice 70 (journal 700) of 2026-03-05: cost of sales on two lines of the same
        // account, one for department 5 and one without.
        Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, GLHISTID, INVOICEDATE) values (70, 'SI-70', 700, '2026-03-05')"));
        Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMHISTID, DEPTID) values (70, 1, 'B', 10, 1, 7001, 5)"));
        Journal(700, {{Accounts::Receivable, "1000", 0}, {Accounts::Sales, "-1000", 0}, {Accounts::COGS, "300", Dept},
                      {Accounts::COGS, "300", 0}, {Accounts::Inventory, "-600", 0}});
        Commit();
    }
    struct Line {
        const char* Account;
        const char* Amount;
        int Dept;
    };
    void Journal(int id, std::initializer_list<Line> lines, const char* date = "2026-03-05")
    {
        int seq = 0;
        for (const Line& l : lines)
            ExecSQLValues(Q(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, TRANSDATE, "
                                              "BASEAMOUNT, PRIMEAMOUNT, DEPTID, SOURCE, TRANSTYPE) values (?, ?, ?, 2026, 3, "
                                              "?, ?, ?, ?, 'AR', 'SI')"),
                          {id, seq++, QString::fromLatin1(l.Account), QString::fromLatin1(date),
                           QVariant::fromValue(C(l.Amount)), QVariant::fromValue(C(l.Amount)),
                           l.Dept ? QVariant(l.Dept) : QVariant()});
        Q().Close();
    }
    QStringList Lines(int id)
    {
        QStringList rows;
        for (const GLRow& r : LedgerTest::Journal(id))
            rows << QStringLiteral("%1 %2 %3").arg(r.Account, r.Base.ToString()).arg(r.DeptID);
        return rows;
    }
    TRecalc_FIFO Engine;
};

TEST_F(JournalCorrectionTest, CostChangesMoveBetweenTheCounterAndInventoryLines)
{
    const TDateTime march5 = EncodeDate(2026, 3, 5);
    // Equal at four decimals: nothing is read or written.
    EXPECT_FALSE(Engine.AdjustJournal(Q(), QStringLiteral("S"), 70, 7001, march5, C("300"), C("300"),
                                      QString(Accounts::COGS),
                                      QString(Accounts::Inventory)));
    // The movement's department picks its line among two of the same account.
    EXPECT_TRUE(Engine.AdjustJournal(Q(), QStringLiteral("S"), 70, 7001, march5, C("300"), C("350.5"),
                                     QString(Accounts::COGS),
                                     QString(Accounts::Inventory)));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 350.5 5", "5101 300 0", "1301 -650.5 0"}));
    // Another date: no line of the movement's date, the journal stays as it is.
    EXPECT_FALSE(Engine.AdjustJournal(Q(), QStringLiteral("S"), 70, 7001, EncodeDate(2026, 3, 6), C("350.5"), C("400"),
                                      QString(Accounts::COGS), QString(Accounts::Inventory)));
    // No department match and two candidates left: unchanged.
    Exec(QStringLiteral("update ARINVDET set DEPTID = null where ARINVOICEID = 70"));
    Exec(QStringLiteral("update GLHIST set DEPTID = null where GLHISTID = 700"));
    Exec(QStringLiteral("update ARINVDET set PROJECTID = 6 where ARINVOICEID = 70"));
    EXPECT_FALSE(Engine.AdjustJournal(Q(), QStringLiteral("S"), 70, 7001, march5, C("350.5"), C("400"),
                                      QString(Accounts::COGS), QString(Accounts::Inventory)));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 350.5 0", "5101 300 0", "1301 -650.5 0"}));
    // A document without journal, and a type that has none: false.
    EXPECT_FALSE(Engine.AdjustJournal(Q(), QStringLiteral("S"), 71, 7001, march5, C("1"), C("2"),
                                      QString(Accounts::COGS),
                                      QString(Accounts::Inventory)));
    EXPECT_FALSE(Engine.AdjustJournal(Q(), QStringLiteral("P"), 70, 7001, march5, C("1"), C("2"),
                                      QString(Accounts::COGS),
                                      QString(Accounts::Inventory)));
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(JournalCorrectionTest, PurchaseReturnGetsItsCounterLineFirst)
{
    // Return 80 (journal 800) of a department-5 line whose journal has no cost line for it.
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, GLHISTID) values (80, 'PR-80', 800)"));
    Exec(QStringLiteral("insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, ITEMHISTID, DEPTID) values (80, 1, 'B', 2, 8001, 5)"));
    Journal(800, {{Accounts::Payable, "500", 0}, {Accounts::OfficeExpense, "-500", 0}});
    Commit();
    EXPECT_TRUE(Engine.AdjustJournal(Q(), QStringLiteral("D"), 80, 8001, EncodeDate(2026, 3, 5), C("500"), C("450"),
                                     QString(Accounts::COGS), QString(Accounts::OfficeExpense)));
    EXPECT_EQ(Lines(800), (QStringList{"2101 500 0", "6201 -450 0", "5101 -50 5"}));
}

TEST_F(JournalCorrectionTest, DeliveryCostReachesTheBillingInvoiceByItsShare)
{
    // Delivery 90 of 10 units (journal 900: goods in transit against inventory); invoice 91
    // bills 4 of them (journal 910: cost of sales against goods in transit).
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, GLHISTID, INVOICEDATE, DELIVERYORDER) values (90, 'DO-90', 900, '2026-03-05', 1)"));
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMHISTID) values (90, 1, 'B', 10, 1, 9001)"));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, GLHISTID, INVOICEDATE) values (91, 'SI-91', 910, '2026-03-10')"));
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMHISTID) values (91, 3, 'B', 4, 1, 9001)"));
    Journal(900, {{Accounts::GoodsInTransit, "1000", 0}, {Accounts::Inventory, "-1000", 0}});
    Journal(910, {{Accounts::Receivable, "700", 0}, {Accounts::Sales, "-700", 0}, {Accounts::COGS, "400", 0},
                  {Accounts::GoodsInTransit, "-400", 0}}, "2026-03-10");
    Commit();
    ASSERT_TRUE(Engine.AdjustJournal(Q(), QStringLiteral("SD"), 90, 9001, EncodeDate(2026, 3, 5), C("1000"), C("1050"),
                                     QString(Accounts::GoodsInTransit), QString(Accounts::Inventory)));
    Engine.PropagateDeliveryCost(Q(), QString(Accounts::GoodsInTransit), QString(Accounts::COGS), C("1000"), C("1050"),
                                 C("-10"), 9001, 90);
    EXPECT_EQ(Lines(900), (QStringList{"1302 1050 0", "1301 -1050 0"}));
    EXPECT_EQ(Lines(910), (QStringList{"1201 700 0", "4101 -700 0", "5101 420 0", "1302 -420 0"}));
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(JournalCorrectionTest, RebuildCorrectsTheSalesJournalAfterABackDatedPurchase)
{
    // Item B: a purchase of 10 at 30 on 1 March, then invoice 70's sale of 10 on 5 March posted
    // at cost 300 (journal lines 300 + 300 above). A purchase of 10 at 20 dated 1 February comes
    // later: under first in, first out the sale now costs 200.
    TPostItem_PI purchase;
    TItemList bought;
    TItemRecord r;
    r.LineSeq = 1;
    r.ItemNo = QStringLiteral("B");
    r.NewQty = Currency(10);
    r.NewValue = Currency(30); // the unit price of a purchase
    r.ItemHistID = 7000;
    r.NewWarehouseID = 1;
    AddItemRecord(bought, r);
    purchase.PostInvoice(Q(), 69, EncodeDate(2026, 3, 1), 1, QStringLiteral("PI-69"), Currency(1), bought);
    TPostItem_SI sale;
    TItemList sold;
    TItemRecord s = r;
    s.ItemHistID = 7001;
    s.LineCost = Currency(300);
    AddItemRecord(sold, s);
    sale.PostInvoice(Q(), 70, EncodeDate(2026, 3, 5), 1, sold);
    Rebuild();
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("300"));
    TItemList early;
    r.ItemHistID = 6999;
    r.NewValue = Currency(20);
    AddItemRecord(early, r);
    purchase.PostInvoice(Q(), 68, EncodeDate(2026, 2, 1), 1, QStringLiteral("PI-68"), Currency(1), early);
    Rebuild();
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("200"));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 200 5", "5101 300 0", "1301 -500 0"}));
    ExpectBalancesEqualHistory();
}

// Two back-dated purchases of one item queue two points; the second is recalculated in the same
// run after the first pass committed. It starts from the costs the first pass wrote, so the
// sales journal moves once, to the new cost.
TEST_F(JournalCorrectionTest, SecondPassOfAnItemInOneRunMovesTheJournalOnce)
{
    TPostItem_PI purchase;
    TItemRecord r;
    r.LineSeq = 1;
    r.ItemNo = QStringLiteral("B");
    r.NewQty = Currency(10);
    r.NewValue = Currency(30);
    r.ItemHistID = 7000;
    r.NewWarehouseID = 1;
    TItemList bought;
    AddItemRecord(bought, r);
    purchase.PostInvoice(Q(), 69, EncodeDate(2026, 3, 1), 1, QStringLiteral("PI-69"), Currency(1), bought);
    TPostItem_SI sale;
    TItemList sold;
    TItemRecord s = r;
    s.ItemHistID = 7001;
    s.LineCost = Currency(300);
    AddItemRecord(sold, s);
    sale.PostInvoice(Q(), 70, EncodeDate(2026, 3, 5), 1, sold);
    Rebuild();
    ASSERT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("300"));
    // 10 at 20 on 1 February and 5 at 10 on 15 January: the sale of 10 now costs 5 × 10 + 5 × 20.
    TItemList february, january;
    r.ItemHistID = 6999;
    r.NewValue = Currency(20);
    AddItemRecord(february, r);
    purchase.PostInvoice(Q(), 68, EncodeDate(2026, 2, 1), 1, QStringLiteral("PI-68"), Currency(1), february);
    Commit();
    r.ItemHistID = 6998;
    r.NewQty = Currency(5);
    r.NewValue = Currency(10);
    AddItemRecord(january, r);
    purchase.PostInvoice(Q(), 67, EncodeDate(2026, 1, 15), 1, QStringLiteral("PI-67"), Currency(1), january);
    Commit();
    ASSERT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC where ITEMNO = 'B'")), 2);
    Rebuild();
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("150"));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 150 5", "5101 300 0", "1301 -450 0"}));
    ExpectBalancesEqualHistory();
}

// A cut-off hands its own transaction in: the pass commits nothing, whatever the commit groups,
// and what it wrote goes with the caller's rollback.
TEST_F(JournalCorrectionTest, PassInAHandedInTransactionCommitsNothing)
{
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7000, 'B', '2026-03-01', 10, 30, 'P', 2026, 3, 1, 69)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7001, 'B', '2026-03-05', -10, 250, 'S', 2026, 3, 1, 70)"));
    Commit();
    Engine.CommitRows = 1;
    Engine.CommitMilliseconds = 0;
    Engine.RecalcFIFO(Q(), QStringLiteral("B"), -1, -1, -1, EncodeDate(1, 1, 1), {}, Tr.get());
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("300"));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 350 5", "5101 300 0", "1301 -650 0"}));
    Tr->Rollback();
    Tr->StartTransaction();
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C("250"));
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 300 5", "5101 300 0", "1301 -600 0"}));
}

// A cut-off runs the passes on the main thread: before each movement a pass lets the window
// messages waiting there through, so the program keeps painting and answering while it works.
TEST_F(JournalCorrectionTest, PassOnTheMainThreadLetsWaitingMessagesThroughBeforeEachMovement)
{
    ASSERT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7000, 'B', '2026-03-01', 10, 30, 'P', 2026, 3, 1, 69)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7001, 'B', '2026-03-05', -10, 250, 'S', 2026, 3, 1, 70)"));
    Commit();
    struct Case {
        const char* pass;
        std::function<void(TRecalc_Cost&, const TRecalcStep&)> run;
    };
    const Case cases[] = {
        {"first in, first out",
         [this](TRecalc_Cost& e, const TRecalcStep& step) {
             e.RecalcFIFO(Q(), QStringLiteral("B"), -1, -1, -1, EncodeDate(1, 1, 1), step, Tr.get());
         }},
        {"moving average",
         [this](TRecalc_Cost& e, const TRecalcStep& step) {
             e.RecalcAverage(Q(), QStringLiteral("B"), EncodeDate(2026, 3, 1), 7000, step, Tr.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        bool delivered = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&delivered] { delivered = true; }, Qt::QueuedConnection);
        std::vector<bool> seenAtStep;
        TRecalc_AVR engine;
        c.run(engine, [&] { seenAtStep.push_back(delivered); });
        ASSERT_FALSE(seenAtStep.empty());
        EXPECT_TRUE(seenAtStep.front()) << "the waiting message was not let through before the first movement";
        Tr->Rollback();
        Tr->StartTransaction();
        QCoreApplication::processEvents();
    }
}

// The engine holds a journal correction to its balance rule: one whose amounts do not add up to
// zero is refused before anything is written, whatever the caller; a balanced one is written.
TEST_F(JournalCorrectionTest, TheEngineWritesOnlyCorrectionsThatAddUpToZero)
{
    const QStringList before = Lines(700);
    TJournalCorrector corrector;
    struct Case {
        const char* what;
        std::function<void(TJournalCorrection&)> build;
    };
    const Case refused[] = {
        {"one line changed alone", [](TJournalCorrection& c) { c.Change(2, C("5")); }},
        {"two lines a unit apart", [](TJournalCorrection& c) { c.Change(2, C("5")); c.Change(4, C("-4.9999")); }},
        {"a new line with no counterpart", [](TJournalCorrection& c) { c.Add({5, QString(Accounts::COGS), C("1")}); }},
        {"a new line queued for the balances",
         [](TJournalCorrection& c) {
             TJournalCorrection::TNewLine l{5, QString(Accounts::COGS), C("-1")};
             l.ThroughBalanceTemp = true;
             c.Add(l);
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        TJournalCorrection correction(700);
        c.build(correction);
        try {
            corrector.Post(Q(), correction);
            ADD_FAILURE() << "an unbalanced correction was written";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_ERROR_DE.Text());
        }
        EXPECT_EQ(Lines(700), before);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP where GLHISTID = 700")), 0);
    }
    // Balanced: a change moved between two lines, and a new line taking its header from Seq 0.
    TJournalCorrection moved(700);
    moved.Change(3, C("-12.5"));
    moved.Add({5, QString(Accounts::COGS), C("12.5"), Dept});
    corrector.Post(Q(), moved);
    EXPECT_EQ(Lines(700), (QStringList{"1201 1000 0", "4101 -1000 0", "5101 300 5", "5101 287.5 0", "1301 -600 0",
                                        QStringLiteral("5101 12.5 %1").arg(Dept)}));
    // A line that is not there refuses the correction.
    TJournalCorrection missing(700);
    missing.Change(9, C("1"));
    missing.Change(3, C("-1"));
    EXPECT_THROW(corrector.Post(Q(), missing), Exception);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
    // A journal already out of balance (converted data): a correction taking it further out is
    // refused, one bringing it back to zero is taken.
    Exec(QStringLiteral("update GLHIST set BASEAMOUNT = BASEAMOUNT + 1, PRIMEAMOUNT = PRIMEAMOUNT + 1 "
                        "where GLHISTID = 700 and SEQ = 0"));
    TJournalCorrection further(700);
    further.Change(3, C("1"));
    EXPECT_THROW(corrector.Post(Q(), further), Exception);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>{700});
    TJournalCorrection back(700);
    back.Change(3, C("-1"));
    corrector.Post(Q(), back);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// A purchase return whose cost changes under first in, first out moves its inventory line and
// brings the journal back to zero on the counter account. A journal already out of balance
// (converted data) is brought back to zero the same way rather than refused on every pass,
// which would hold back the recalculation of the item for good.
TEST_F(JournalCorrectionTest, APurchaseReturnsCorrectionBalancesOrIsRefusedByTheEngine)
{
    Exec(QStringLiteral("update ITEM set COGSGLACCNT = '5101', INVENTORYGLACCNT = '1301', PURCHASERETGLACCNT = '1301' "
                        "where ITEMNO = 'B'"));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (79, 'PI-79', 1)"));
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, GLHISTID, APINVOICEID) values (80, 'PR-80', 800, 79)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7000, 'B', '2026-03-01', 10, 30, 'P', 2026, 3, 1, 69)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7002, 'B', '2026-03-05', -2, 50, 'DPI', 2026, 3, 1, 80)"));
    Commit();
    struct Case {
        const char* what;
        const char* inventory; // the return's inventory line as posted
        QStringList after;     // the journal after the pass; empty: refused, unchanged
    };
    const Case cases[] = {
        {"balanced", "-50", {"2101 50 0", "1301 -60 0", "5101 10 0"}},
        {"out by one unit", "-49.9999", {"2101 50 0", "1301 -59.9999 0", "5101 9.9999 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal(800, {{Accounts::Payable, "50", 0}, {Accounts::Inventory, c.inventory, 0}});
        const QStringList before = Lines(800);
        TRecalc_FIFO engine;
        try {
            engine.RecalcFIFO(Q(), QStringLiteral("B"), -1, -1, -1, EncodeDate(1, 1, 1), {}, Tr.get());
            EXPECT_FALSE(c.after.isEmpty()) << "an unbalanced journal was corrected";
            EXPECT_EQ(Lines(800), c.after);
            EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7002")), C("60"));
        } catch (const Exception& e) {
            EXPECT_TRUE(c.after.isEmpty()) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_ERROR_DE.Text());
            EXPECT_EQ(Lines(800), before);
        }
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

// Purchase returns posted as the program posts them, with fractional unit costs: the payable
// line in whole rupiah, the cost of sales taking what the returned stock's cost leaves, the
// stock at its history cost. A later purchase at another fractional price changes the return's
// cost; the correction balances to the last unit and is never refused.
TEST_F(JournalCorrectionTest, FractionalPurchaseReturnCostsAreCorrectedWithoutRefusal)
{
    Exec(QStringLiteral("update ITEM set COGSGLACCNT = '5101', INVENTORYGLACCNT = '1301', PURCHASERETGLACCNT = '1301' "
                        "where ITEMNO = 'B'"));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (79, 'PI-79', 1)"));
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, GLHISTID, APINVOICEID) values (80, 'PR-80', 800, 79)"));
    Commit();
    struct Case {
        const char* what;
        const char* firstCost;  // unit cost of the purchase the return was posted at
        const char* quantity;   // returned
        const char* later;      // unit cost of a purchase dated between them
        const char* payable, *cogs, *stock; // the return's journal as posted
    };
    const Case cases[] = {
        {"a third of a hundred", "33.3333", "7", "33.6667", "233", "0.3331", "-233.3331"},
        {"cents of a rupiah", "1234.5678", "3", "1234.5679", "3704", "-0.2966", "-3703.7034"},
        {"a fraction of a unit returned", "999.9999", "0.3333", "0.0001", "333", "0.3", "-333.3"},
    };
    const auto run = [this](const QString& sql, const QVariantList& values) {
        ExecSQLValues(Q(), sql, values);
        Q().Close();
    };
    int id = 7100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("delete from ITEMHIST where ITEMNO = 'B'"));
        Exec(QStringLiteral("delete from GLHIST where GLHISTID = 800"));
        run(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                            "WAREHOUSEID, INVOICEID) values (?, 'B', '2026-03-01', 100, ?, 'P', 2026, 3, 1, 69)"),
             {id, QVariant::fromValue(C(c.firstCost))});
        const Currency stored = C(c.firstCost) * C(c.quantity);
        ASSERT_EQ(stored, -C(c.stock));
        run(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                            "WAREHOUSEID, INVOICEID) values (?, 'B', '2026-03-05', ?, ?, 'DPI', 2026, 3, 1, 80)"),
             {id + 2, QVariant::fromValue(-C(c.quantity)), QVariant::fromValue(stored)});
        Journal(800, {{Accounts::Payable, c.payable, 0}, {Accounts::COGS, c.cogs, 0},
                      {Accounts::Inventory, c.stock, 0}});
        ASSERT_EQ(UnbalancedJournals(), std::vector<int>());
        // A purchase dated between them at another price: the return now costs that price.
        run(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                            "WAREHOUSEID, INVOICEID) values (?, 'B', '2026-03-03', 5, ?, 'P', 2026, 3, 1, 68)"),
             {id + 1, QVariant::fromValue(C(c.later))});
        Commit();
        const Currency newCost = C(c.later) * C(c.quantity);
        TRecalc_FIFO engine;
        EXPECT_NO_THROW(engine.RecalcFIFO(Q(), QStringLiteral("B"), -1, -1, -1, EncodeDate(1, 1, 1), {}, Tr.get()));
        EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = %1").arg(id + 2)), newCost);
        EXPECT_EQ(Amount(QStringLiteral("select BASEAMOUNT from GLHIST where GLHISTID = 800 and GLACCOUNT = '1301'")), -newCost);
        EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
        Tr->Rollback();
        Tr->StartTransaction();
        id += 10;
    }
}

// A pass of its own transaction meets a purchase return whose journal is already out of
// balance (data from before the balance rule): the correction is refused with the balance
// message. What the pass had committed before stays, each movement's cost with its journal;
// what was not yet committed goes back whole, the refused movement's cost with it.
TEST_F(JournalCorrectionTest, ARefusedCorrectionStopsThePassWithCostsAndJournalsTogether)
{
    Exec(QStringLiteral("update ITEM set COGSGLACCNT = '5101', INVENTORYGLACCNT = '1301', PURCHASERETGLACCNT = '1301' "
                        "where ITEMNO = 'B'"));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, POSTED) values (79, 'PI-79', 1)"));
    Exec(QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, GLHISTID, APINVOICEID) values (80, 'PR-80', 800, 79)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7000, 'B', '2026-03-01', 20, 30, 'P', 2026, 3, 1, 69)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7001, 'B', '2026-03-05', -10, 250, 'S', 2026, 3, 1, 70)"));
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                        "WAREHOUSEID, INVOICEID) values (7002, 'B', '2026-03-06', -2, 50, 'DPI', 2026, 3, 1, 80)"));
    // A journal that lost its first line (damaged data): the correction's new counter line has
    // no header to take, so the engine refuses it.
    Journal(800, {{Accounts::Payable, "50", 0}, {Accounts::Inventory, "-49.9999", 0}});
    Exec(QStringLiteral("delete from GLHIST where GLHISTID = 800 and SEQ = 0"));
    Commit();
    const QStringList sale = Lines(700), ret = Lines(800);
    struct Case {
        const char* what;
        int commitRows;
        bool saleKept;
    };
    for (const Case& c : {Case{"each movement committed", 1, true}, Case{"one group", 100, false}}) {
        SCOPED_TRACE(c.what);
        TRecalc_FIFO engine;
        engine.CommitRows = c.commitRows;
        engine.CommitMilliseconds = 1000000;
        try {
            engine.RecalcFIFO(Q(), QStringLiteral("B"), -1, -1, -1, EncodeDate(1, 1, 1), {}, nullptr);
            ADD_FAILURE() << "the damaged journal was corrected";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("800"))) << e.Message().toStdString();
        }
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7001")), C(c.saleKept ? "300" : "250"));
        EXPECT_EQ(Lines(700), c.saleKept ? (QStringList{"1201 1000 0", "4101 -1000 0", "5101 350 5", "5101 300 0", "1301 -650 0"})
                                         : sale);
        EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7002")), C("50"));
        EXPECT_EQ(Lines(800), ret);
        // Back as it was for the next case.
        Exec(QStringLiteral("update ITEMHIST set COST = 250, FIFOHISTID = null, FIFOSTART = null where ITEMHISTID = 7001"));
        Exec(QStringLiteral("delete from GLHIST where GLHISTID = 700"));
        Journal(700, {{Accounts::Receivable, "1000", 0}, {Accounts::Sales, "-1000", 0}, {Accounts::COGS, "300", Dept},
                      {Accounts::COGS, "300", 0}, {Accounts::Inventory, "-600", 0}});
        Commit();
    }
}

// ---- review probes

// Totals beyond the exact range of one database sum: the pass adds the rows up exactly (an
// intermediate total past the range that comes back into it is kept to the last decimal), and a
// total the balance tables cannot hold stops the pass with everything left queued.
TEST_F(BalanceRebuildTest, LedgerPassAddsTotalsBeyondTheDatabaseRangeExactly)
{
    const auto queue = [this](const char* account, int year, const char* amount, int invert) {
        ExecSQLValues(Q(), QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                                          "INVERT, TRANSTYPE) values (?, ?, 1, ?, ?, ?, 'JV')"),
                      {QString::fromLatin1(account), year, QVariant::fromValue(C(amount)), QVariant::fromValue(C(amount)),
                       invert});
        Q().Close();
    };
    queue(Accounts::Cash, 2034, "900000000000000.0001", 1);
    queue(Accounts::Cash, 2034, "900000000000000.0002", 1);
    queue(Accounts::Cash, 2034, "900000000000000", -1);
    queue(Accounts::Sales, 2034, "0.1", 1);
    queue(Accounts::Sales, 2034, "0.2", 1);
    Commit();
    Rebuild();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
    const auto base = [this](const char* account) {
        return Amount(QStringLiteral("select BASEAMOUNT1 from GLACTUAL where GLACCOUNT = '%1' and GLYEAR = 2034 and "
                                     "ACTUALBUDGET = 'A'")
                          .arg(QString::fromLatin1(account)))
            .ToString()
            .toStdString();
    };
    EXPECT_EQ(base(Accounts::Cash), C("900000000000000.0003").ToString().toStdString());
    EXPECT_EQ(base(Accounts::Sales), C("0.3").ToString().toStdString());

    // Out of range for good: an error, and nothing is folded or deleted.
    queue(Accounts::Cash, 2035, "900000000000000", 1);
    queue(Accounts::Cash, 2035, "900000000000000", 1);
    Commit();
    {
        TIBTransaction t;
        t.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        TGLHist_Update ledger;
        EXPECT_ANY_THROW(ledger.ApplyGLHistUpdates(q, nullptr));
        q.Close();
        t.Rollback();
    }
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 2);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLACTUAL where GLYEAR = 2035")), 0);
}

namespace {

// A random item history written straight into ITEMHIST: purchases, sales, sales returns,
// adjustments out and material releases of the three items in three warehouses, many on one
// date, the keys not in date order.
void WriteRandomItemHistory(TIBSQL& q, unsigned seed, int rows, bool withReturns)
{
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    std::vector<int> ids;
    for (int i = 0; i < rows; ++i)
        ids.push_back(80000 + i);
    std::shuffle(ids.begin(), ids.end(), rng);
    for (int i = 0; i < rows; ++i) {
        const int k = pick(10);
        QString type;
        int qty;
        if (k < 4) {
            type = QStringLiteral("P");
            qty = 1 + pick(20);
        } else if (k < 5 && withReturns) {
            type = QStringLiteral("C");
            qty = 1 + pick(4);
        } else {
            static const char* const out[] = {"S", "S", "A", "MR", "S"};
            type = QString::fromLatin1(out[pick(5)]);
            qty = -(1 + pick(12));
        }
        const int month = 1 + pick(2);
        const QString date = QStringLiteral("2026-%1-%2").arg(month).arg(1 + pick(4));
        ExecSQLValues(q, QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, "
                                        "GLPERIOD, WAREHOUSEID) values (?, ?, ?, ?, ?, ?, 2026, ?, ?)"),
                      {ids[size_t(i)], QString::fromLatin1(RebuildItems[pick(3)]), date, QVariant::fromValue(Currency(qty)),
                       QVariant::fromValue(qty > 0 ? Currency::FromRaw(10000 + int64_t(rng() % 50000000)) : Currency()), type, month,
                       1 + pick(3)});
        q.Close();
    }
}

} // namespace

class CostPassProbeTest : public BalanceRebuildTest {
protected:
    struct Stored {
        QString Cost, CostAvr, PrevCost, PrevQty, FifoHist, FifoStart;
        bool operator==(const Stored&) const = default;
    };
    std::map<int, Stored> Snapshot()
    {
        std::map<int, Stored> rows;
        ExecSQLValues(Q(), QStringLiteral("select ITEMHISTID, COST, COSTAVR, PREVCOST, PREVQTY, FIFOHISTID, FIFOSTART from "
                                          "ITEMHIST"));
        for (; !Q().Eof(); Q().Next())
            rows[Q().Fields(0).AsInteger()] = {Q().Fields(1).AsString(), Q().Fields(2).AsString(), Q().Fields(3).AsString(),
                                               Q().Fields(4).AsString(), Q().Fields(5).AsString(), Q().Fields(6).AsString()};
        Q().Close();
        return rows;
    }
    void RunPasses(bool fifo, int commitRows)
    {
        Commit();
        for (const char* item : RebuildItems) {
            std::unique_ptr<TRecalc_Cost> engine;
            if (fifo)
                engine = std::make_unique<TRecalc_FIFO>();
            else
                engine = std::make_unique<TRecalc_AVR>();
            engine->CommitRows = commitRows;
            engine->CommitMilliseconds = commitRows == 1 ? 0 : 100000;
            if (fifo)
                engine->RecalcFIFO(Q(), QString::fromLatin1(item), -1, -1, -1, EncodeDate(1, 1, 1), {}, nullptr);
            else
                engine->RecalcAverage(Q(), QString::fromLatin1(item), EncodeDate(2026, 1, 1),
                                      RowCount(QStringLiteral("select first 1 ITEMHISTID from ITEMHIST where ITEMNO = '%1' "
                                                              "order by TXDATE, ITEMHISTID")
                                                   .arg(QString::fromLatin1(item))),
                                      {}, nullptr);
        }
        Commit();
    }
};

// The costs of a random history, whatever the commit groups, equal the reference; a second
// pass over costs already right writes the same; a row on which only one of the written columns
// was changed gets that column back.
TEST_F(CostPassProbeTest, RandomHistoryCostsAndSingleColumnRepairs)
{
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "average");
        Exec(QStringLiteral("delete from ITEMHIST"));
        Commit();
        WriteRandomItemHistory(Q(), fifo ? 91 : 92, 400, !fifo);
        Commit();
        RunPasses(fifo, 3);
        if (fifo)
            ExpectFifoCosts();
        else
            ExpectAverageCosts();
        const std::map<int, Stored> right = Snapshot();
        RunPasses(fifo, 2000);
        EXPECT_TRUE(Snapshot() == right) << "a second pass changed costs";
        // One column spoiled at a time, on different rows.
        if (fifo) {
            Exec(QStringLiteral("update ITEMHIST set FIFOSTART = FIFOSTART + 1 where TXTYPE = 'S' and mod(ITEMHISTID, 3) = 0"));
            Exec(QStringLiteral("update ITEMHIST set FIFOHISTID = FIFOHISTID + 1 where TXTYPE = 'S' and mod(ITEMHISTID, 3) = 1"));
            Exec(QStringLiteral("update ITEMHIST set FIFOSTART = null where TXTYPE = 'A' and mod(ITEMHISTID, 2) = 0"));
        } else {
            Exec(QStringLiteral("update ITEMHIST set PREVQTY = PREVQTY + 1 where TXTYPE = 'P' and mod(ITEMHISTID, 3) = 0"));
            Exec(QStringLiteral("update ITEMHIST set PREVCOST = PREVCOST + 1 where TXTYPE = 'P' and mod(ITEMHISTID, 3) = 1"));
            Exec(QStringLiteral("update ITEMHIST set COSTAVR = COSTAVR + 1 where TXTYPE = 'P' and mod(ITEMHISTID, 3) = 2"));
            Exec(QStringLiteral("update ITEMHIST set PREVQTY = null where TXTYPE = 'C'"));
        }
        Commit();
        ASSERT_FALSE(Snapshot() == right);
        RunPasses(fifo, 1);
        const std::map<int, Stored> after = Snapshot();
        for (const auto& [id, v] : right)
            if (!(after.at(id) == v))
                ADD_FAILURE() << "row " << id << ": " << QStringList{after.at(id).Cost, after.at(id).CostAvr, after.at(id).PrevCost, after.at(id).PrevQty, after.at(id).FifoHist, after.at(id).FifoStart}.join(QLatin1Char(' ')).toStdString()
                              << " instead of " << QStringList{v.Cost, v.CostAvr, v.PrevCost, v.PrevQty, v.FifoHist, v.FifoStart}.join(QLatin1Char(' ')).toStdString();
    }
}

// Sales of item B, each invoice with its journal (cost of sales against inventory), invoice 200
// with two lines of B and a line of C; then cheaper goods of both items back-dated before every
// sale, queued for the cost pass: B now costs 20 a unit, C 40.
class SalesJournalTest : public JournalCorrectionTest {
protected:
    struct Sale {
        int Invoice, Hist;
        const char* Item;
        int Qty, Cost;
    };
    std::vector<Sale> Sales;

    void Hist(int id, const char* item, const QString& date, int qty, int cost, const char* type, int invoice)
    {
        ExecSQLValues(Q(), QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, "
                                          "GLPERIOD, WAREHOUSEID, INVOICEID) values (?, ?, ?, ?, ?, ?, 2026, ?, 1, ?)"),
                      {id, QString::fromLatin1(item), date, qty, cost, QString::fromLatin1(type), date.mid(5, 2).toInt(),
                       invoice});
        Q().Close();
    }
    void JournalLine(int journal, int seq, const char* account, int amount, const QString& date)
    {
        ExecSQLValues(Q(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, TRANSDATE, "
                                          "BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) values (?, ?, ?, 2026, 3, ?, ?, ?, "
                                          "'AR', 'SI')"),
                      {journal, seq, QString::fromLatin1(account), date, amount, amount});
        Q().Close();
    }
    static QString SaleDate(int invoice) { return QStringLiteral("2026-03-%1").arg(5 + invoice - 200, 2, 10, QLatin1Char('0')); }
    void SeedAndBackDate()
    {
        Hist(7000, "B", QStringLiteral("2026-03-01"), 100, 30, "P", 0);
        Hist(7500, "C", QStringLiteral("2026-03-01"), 50, 50, "P", 0);
        Sales = {{200, 7101, "B", 10, 300}, {200, 7102, "B", 5, 150}, {200, 7501, "C", 4, 200}};
        for (int i = 1; i <= 10; ++i)
            Sales.push_back({200 + i, 7102 + i, "B", 5, 150});
        std::map<int, int> invoiceCost;
        for (const Sale& s : Sales) {
            Hist(s.Hist, s.Item, SaleDate(s.Invoice), -s.Qty, s.Cost, "S", s.Invoice);
            if (!invoiceCost.count(s.Invoice))
                Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, GLHISTID, INVOICEDATE) values (%1, 'SI-%1', "
                                    "%2, '%3')")
                         .arg(s.Invoice)
                         .arg(s.Invoice * 10)
                         .arg(SaleDate(s.Invoice)));
            Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMHISTID) values (%1, "
                                "%2, '%3', %4, 1, %5)")
                     .arg(s.Invoice)
                     .arg(s.Hist)
                     .arg(QString::fromLatin1(s.Item))
                     .arg(s.Qty)
                     .arg(s.Hist));
            invoiceCost[s.Invoice] += s.Cost;
        }
        for (const auto& [invoice, cost] : invoiceCost) {
            JournalLine(invoice * 10, 0, Accounts::Receivable, 1000, SaleDate(invoice));
            JournalLine(invoice * 10, 1, Accounts::Sales, -1000, SaleDate(invoice));
            JournalLine(invoice * 10, 2, Accounts::COGS, cost, SaleDate(invoice));
            JournalLine(invoice * 10, 3, Accounts::Inventory, -cost, SaleDate(invoice));
        }
        Commit();
        Rebuild();
        Hist(6999, "B", QStringLiteral("2026-02-01"), 100, 20, "P", 0);
        Hist(7499, "C", QStringLiteral("2026-02-01"), 50, 40, "P", 0);
        Exec(QStringLiteral("insert into ITEMHIST_RECALC (ITEMNO, CHANGEDID) values ('B', 6999)"));
        Exec(QStringLiteral("insert into ITEMHIST_RECALC (ITEMNO, CHANGEDID) values ('C', 7499)"));
        Commit();
    }
    // Every invoice's journal carries the costs its movements hold now (each moved once).
    void ExpectJournalsCarryTheCosts()
    {
        std::map<int, Currency> cost;
        for (const Sale& s : Sales)
            cost[s.Invoice] += Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = %1").arg(s.Hist));
        for (const auto& [invoice, c] : cost)
            EXPECT_EQ(Lines(invoice * 10), (QStringList{"1201 1000 0", "4101 -1000 0", QStringLiteral("5101 %1 0").arg(c.ToString()),
                                                        QStringLiteral("1301 %1 0").arg((-c).ToString())}))
                << "invoice " << invoice;
    }
    void ExpectNewCosts()
    {
        for (const Sale& s : Sales) {
            const int unit = QLatin1String(s.Item) == QLatin1String("B") ? 20 : 40;
            EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = %1").arg(s.Hist)),
                      Currency(s.Qty * unit))
                << "movement " << s.Hist;
        }
        ExpectJournalsCarryTheCosts();
    }
};

// The cost pass is killed after two commit groups of two rows and the rebuild run again: every
// movement ends at its new cost and every journal's cost lines moved exactly once (a correction
// committed with its group is not made again, one rolled back with its group is made then).
TEST_F(SalesJournalTest, KilledCostPassCorrectsEveryJournalOnce)
{
    SeedAndBackDate();
    RunChildUntilKilled("cost", "2");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GE(RowCount(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'S' and ITEMNO = 'B' and COST = QUANTITY * -20")), 4)
        << "two groups of two rows were committed before the kill";
    ExpectJournalsCarryTheCosts();
    Rebuild();
    ExpectNewCosts();
    ExpectBalancesEqualHistory();
}

// Another attachment has changed one of the sales and not committed yet: the cost pass cannot
// write that movement and stops; what it committed carries its journal corrections, the rest is
// rolled back with theirs. Once the other attachment committed, the next rebuild finishes.
TEST_F(SalesJournalTest, CostPassMeetingAnUncommittedChangeLeavesCostsAndJournalsTogether)
{
    SeedAndBackDate();
    auto other = OpenCompany(Company.Path());
    TIBTransaction pending;
    pending.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    pending.SetDefaultDatabase(other.get());
    pending.StartTransaction();
    TIBSQL editing;
    editing.SetDatabase(other.get());
    editing.SetTransaction(&pending);
    ExecSQLValues(editing, QStringLiteral("update ITEMHIST set DESCRIPTION = 'being edited' where ITEMHISTID = 7106"));
    editing.Close();
    Commit();
    {
        auto db = OpenCompany(Company.Path());
        TThread_Item thread(*db, nullptr);
        QString error;
        thread.OnError = [&error](const QString& e) { error = e; };
        thread.start();
        thread.wait();
        EXPECT_FALSE(error.isEmpty()) << "the locked movement stops the pass";
    }
    Commit();
    ExpectJournalsCarryTheCosts();
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 7106")), Currency(150));
    pending.Commit();
    Rebuild();
    ExpectNewCosts();
    ExpectBalancesEqualHistory();
}

// ---- a second attachment at work while the rebuild runs, and rows the rebuild cannot use

namespace {

// A posting through ITEMBALTEMP as the item posting makes it: a purchase (incoming) or a sale.
QString ItemPosting(int itemHistID, const char* item, const char* date, int period, int quantity, int cost, bool sale)
{
    return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                          "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, %4, "
                          "2026, %5, '%6', '%7', %8, 0, 1, 1, 0)")
        .arg(itemHistID)
        .arg(QString::fromLatin1(item))
        .arg(quantity)
        .arg(sale ? 1 : 0)
        .arg(period)
        .arg(QString::fromLatin1(sale ? "S" : "P"))
        .arg(QString::fromLatin1(date))
        .arg(cost);
}

} // namespace

// Another attachment has posted a sale (item history, both item queues and a ledger row) and
// not committed while the rebuild runs over the same item, a back-dated purchase of ours queued
// for the cost pass: none of its rows is folded, costed or deleted. After its commit the next
// rebuild takes them, once.
TEST_F(BalanceRebuildTest, UncommittedPostingOfAnotherAttachmentWaitsForItsCommit)
{
    Exec(ItemPosting(9001, "C", "2026-01-10", 1, 10, 100, false));
    Commit();
    Rebuild();
    SecondUser other(Company.Path(),
                     QStringLiteral("execute block as begin ") + ItemPosting(9003, "C", "2026-01-20", 1, 4, 0, true) +
                         QStringLiteral("; insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, "
                                        "INVERT, PERSONID, TRANSTYPE) values ('1201', 2026, 1, 77, 77, 1, 10, 'SI'); end"));
    Exec(ItemPosting(9002, "C", "2026-01-05", 1, 5, 60, false));
    Exec(ItemPosting(9004, "C", "2026-01-25", 1, 3, 0, true));
    Commit();
    Rebuild();
    const auto itemBalance = [this] {
        return Amount(QStringLiteral("select coalesce(sum(AMOUNT1), 0) from ITEMBALANCE where ITEMNO = 'C' and GLYEAR = 2026"));
    };
    EXPECT_EQ(itemBalance(), Currency(12));
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9004")), Currency(180))
        << "the first layer (5 at 60) serves our sale: the other sale is not there yet";
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PERSONBALANCE where PERSONID = 10 and GLYEAR = 2026")), 0);
    other.Commit();
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 1) << "the other attachment's row stays queued";
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 1);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 1);
    Rebuild();
    EXPECT_EQ(itemBalance(), Currency(8));
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9003")), Currency(240));
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9004")), Currency(60 + 2 * 100));
    EXPECT_EQ(Amount(QStringLiteral("select AMOUNT1 from PERSONBALANCE where PERSONID = 10 and GLYEAR = 2026")), Currency(77));
    Rebuild();
    EXPECT_EQ(itemBalance(), Currency(8)) << "folded once";
    EXPECT_EQ(Amount(QStringLiteral("select AMOUNT1 from PERSONBALANCE where PERSONID = 10 and GLYEAR = 2026")), Currency(77));
}

// Another attachment changes a movement of an item whose costs the pass is working out again,
// and has not committed: a sale's quantity (a row the pass must write: the pass stops with an
// error, every queue row stays, no cost is left written) or, posted as the program posts it, a
// purchase's cost (a row the pass only reads: it may finish on the committed cost). After the
// other commit the next rebuild ends at the costs of the changed history.
TEST_F(CostPassProbeTest, CostPassBesideAnUncommittedChangeOfTheItemsHistory)
{
    for (const bool sale : {true, false}) {
        SCOPED_TRACE(sale ? "sale quantity" : "purchase cost");
        Exec(QStringLiteral("delete from ITEMHIST"));
        Commit();
        WriteRandomItemHistory(Q(), 94, 300, false);
        Commit();
        RunPasses(true, 2000);
        Rebuild();
        ExpectFifoCosts();
        const std::map<int, Stored> before = Snapshot();
        // A back-dated purchase of each item queues its recalculation.
        int id = 99001;
        for (const char* item : RebuildItems)
            Exec(ItemPosting(id++, item, "2025-12-31", 12, 2, 5, false));
        Commit();
        ExecSQLValues(Q(), QStringLiteral("select first 1 skip 10 ITEMHISTID, cast(TXDATE as varchar(10)), GLPERIOD, QUANTITY from ITEMHIST where "
                                          "ITEMNO = 'A' and TXTYPE = '%1' order by TXDATE, ITEMHISTID")
                               .arg(QLatin1String(sale ? "S" : "P")));
        const int target = Q().Fields(0).AsInteger();
        const QString date = Q().Fields(1).AsString();
        const int period = Q().Fields(2).AsInteger();
        const int quantity = int(Q().Fields(3).AsCurrency().Raw() / 10000);
        Q().Close();
        SecondUser other(Company.Path(),
                         sale ? QStringLiteral("update ITEMHIST set QUANTITY = QUANTITY - 1 where ITEMHISTID = %1").arg(target)
                              : ItemPosting(target, "A", date.toLatin1().constData(), period, quantity, 7777, false));
        const QString error = RebuildError(Company.Path());
        Commit();
        if (sale) {
            EXPECT_FALSE(error.isEmpty()) << "the row held by the other attachment stops the pass";
            EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 3);
            std::map<int, Stored> after = Snapshot();
            for (int i = 99001; i < id; ++i)
                after.erase(i);
            EXPECT_TRUE(after == before) << "a cost was left written by the failed pass";
        }
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0) << "the item pass committed before";
        other.Commit();
        Rebuild();
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0);
        ExpectFifoCosts();
        ExpectBalancesEqualHistory();
    }
}

// Queued rows that name no account, an unknown account, an unknown person, or a cost row with
// no item or whose changed movement is gone: the rebuild ends, the known amounts are folded and
// nothing stays queued; no balance is made up for a person that does not exist.
TEST_F(BalanceRebuildTest, QueueRowsNamingWhatDoesNotExist)
{
    Exec(QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, PERSONID, "
                        "TRANSTYPE) values ('1201', 2026, 2, 30, 30, 1, 987654, 'SI')"));
    Exec(QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, PERSONID, "
                        "TRANSTYPE) values ('1201', 2026, 2, 12, 12, 1, 10, 'SI')"));
    Exec(QStringLiteral("insert into GLHIST_UPDATE (GLACCOUNT, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, INVERT, PERSONID, "
                        "TRANSTYPE) values ('NO-SUCH', 2026, 2, 5, 5, 1, 10, 'JV')"));
    Exec(ItemPosting(9101, "C", "2026-02-01", 2, 10, 100, false));
    Exec(ItemPosting(9102, "C", "2026-02-03", 2, 4, 0, true));
    Exec(QStringLiteral("insert into ITEMHIST_RECALC (ITEMNO, RECALC_TXDATE, RECALC_ITEMHIST, CHANGEDID) values (null, "
                        "'2026-01-01', -1, -1)"));
    Exec(QStringLiteral("insert into ITEMHIST_RECALC (ITEMNO, RECALC_TXDATE, RECALC_ITEMHIST, CHANGEDID) values ('C', "
                        "'2026-01-01', 424242, 424242)"));
    Commit();
    EXPECT_EQ(RebuildError(Company.Path()), QString());
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0);
    EXPECT_EQ(Amount(QStringLiteral("select BASEAMOUNT2 from GLACTUAL where GLACCOUNT = '1201' and GLYEAR = 2026")), Currency(42));
    EXPECT_EQ(Amount(QStringLiteral("select AMOUNT2 from PERSONBALANCE where PERSONID = 10 and GLYEAR = 2026")), Currency(12));
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from PERSONBALANCE where PERSONID = 987654")), 0);
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9102")), Currency(400));
}

// Amounts beyond what a cost can hold: the cost pass stops with an error and leaves the queue
// row and the stored costs as they were; the ledger and item passes before it committed. Once
// the movement is corrected the next rebuild finishes.
TEST_F(BalanceRebuildTest, CostBeyondTheRangeStopsThePassCleanly)
{
    Exec(ItemPosting(9201, "C", "2026-03-01", 3, 100000000, 100000000, false));
    Exec(ItemPosting(9202, "C", "2026-03-02", 3, 100000000, 0, true));
    Exec(ItemPosting(9203, "C", "2026-03-03", 3, 1, 0, true));
    Commit();
    const QString error = RebuildError(Company.Path());
    EXPECT_FALSE(error.isEmpty());
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 3);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_UPDATE")), 0);
    EXPECT_EQ(Amount(QStringLiteral("select AMOUNT3 from ITEMBALANCE where ITEMNO = 'C' and GLYEAR = 2026")), Currency(-1));
    EXPECT_EQ(Amount(QStringLiteral("select coalesce(sum(COST), 0) from ITEMHIST where TXTYPE = 'S'")), Currency());
    Exec(ItemPosting(9201, "C", "2026-03-01", 3, 100000000, 1, false));
    Commit();
    EXPECT_EQ(RebuildError(Company.Path()), QString());
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMHIST_RECALC")), 0);
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9202")), Currency(100000000));
    EXPECT_EQ(Amount(QStringLiteral("select COST from ITEMHIST where ITEMHISTID = 9203")), Currency());
}

// ---- the kept quantities per warehouse and cost points

// Every kind of change of a folded history, read before the next fold (the change waiting) and
// after it: the stock and average costs through the kept figures equal those of the whole
// history. Changes before the kept point (back-dated rows, an early quantity or incoming cost,
// the point's own row deleted) are read over the whole history until folded; changes after it,
// and the cost of an outgoing row, are read on from the point.
TEST_F(CostPassProbeTest, KeptItemFiguresFollowEveryChangeOfTheHistory)
{
    WriteRandomItemHistory(Q(), 95, 300, true);
    Commit();
    Rebuild();
    ExpectBalancesEqualHistory();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMAVERAGEPOINT")), 3);
    const QString pointOfA = QStringLiteral("select POINTID from ITEMAVERAGEPOINT where ITEMNO = 'A'");
    const QString firstOfA = QStringLiteral("(select first 1 ITEMHISTID from ITEMHIST where ITEMNO = 'A' order by TXDATE, ITEMHISTID)");
    const QString firstInOfA = QStringLiteral(
        "(select first 1 ITEMHISTID from ITEMHIST where ITEMNO = 'A' and QUANTITY > 0 order by TXDATE, ITEMHISTID)");
    const QString firstOutOfA = QStringLiteral(
        "(select first 1 ITEMHISTID from ITEMHIST where ITEMNO = 'A' and QUANTITY < 0 order by TXDATE, ITEMHISTID)");
    const struct {
        const char* What;
        QString Sql;
    } changes[] = {
        {"a back-dated purchase",
         QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (90001, 'A', '2025-12-01', 7, 12345, 'P', 2025, 12, 2)")},
        {"an early quantity", QStringLiteral("update ITEMHIST set QUANTITY = QUANTITY + 3 where ITEMHISTID = %1").arg(firstOfA)},
        {"an early incoming cost", QStringLiteral("update ITEMHIST set COST = COST + 999 where ITEMHISTID = %1").arg(firstInOfA)},
        {"an outgoing cost", QStringLiteral("update ITEMHIST set COST = 1 where ITEMHISTID = %1").arg(firstOutOfA)},
        {"another warehouse", QStringLiteral("update ITEMHIST set WAREHOUSEID = 3 where ITEMHISTID = %1").arg(firstOfA)},
        {"another item", QStringLiteral("update ITEMHIST set ITEMNO = 'B' where ITEMHISTID = %1").arg(firstOfA)},
        {"a row moved after the point", QStringLiteral("update ITEMHIST set TXDATE = current_date where ITEMHISTID = "
                                                       "(select first 1 ITEMHISTID from ITEMHIST where ITEMNO = 'C' and "
                                                       "QUANTITY > 0 order by TXDATE, ITEMHISTID)")},
        {"the point's own row deleted", QStringLiteral("delete from ITEMHIST where ITEMHISTID = (%1)").arg(pointOfA)},
        {"rows after today and today's row numbered before the point",
         QStringLiteral("execute block as begin "
                        "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (90002, 'B', dateadd(70 day to current_date), 5, 777, 'P', 2027, 3, 1); "
                        "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (90003, 'B', dateadd(71 day to current_date), -2, 0, 'S', 2027, 3, 1); "
                        "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (100, 'C', current_date, 4, 5000, 'P', 2026, 12, 1); end")},
        {"a row without a quantity",
         QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (90004, 'B', '2026-01-02', null, 100, 'P', 2026, 1, 1)")},
        {"a row numbered anew", QStringLiteral("update ITEMHIST set ITEMHISTID = 90005 where ITEMHISTID = %1").arg(firstInOfA)},
        {"every row of an item deleted", QStringLiteral("delete from ITEMHIST where ITEMNO = 'C'")},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.What);
        Exec(c.Sql);
        Commit();
        ExpectKeptFiguresEqualHistory();
        Rebuild();
        ExpectBalancesEqualHistory();
    }
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMAVERAGEPOINT where ITEMNO = 'C'")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMAVERAGEPOINT where ITEMNO = 'B' and POINTDATE > current_date")), 0)
        << "the point stays at the last row up to the day of the fold";
}

// Another attachment's history rows not committed while the fold runs are neither kept nor lost:
// they wait, are read once committed, and the next fold keeps them.
TEST_F(BalanceRebuildTest, UncommittedHistoryOfAnotherAttachmentWaitsForTheNextFold)
{
    SetMethod("AVERAGE");
    Exec(ItemPosting(9301, "C", "2026-01-10", 1, 10, 100, false));
    Exec(ItemPosting(9302, "C", "2026-01-12", 1, 4, 0, true));
    Commit();
    Rebuild();
    ExpectBalancesEqualHistory();
    SecondUser other(Company.Path(), QStringLiteral("execute block as begin ") +
                                         ItemPosting(9303, "C", "2026-01-11", 1, 5, 160, false) + QStringLiteral("; ") +
                                         ItemPosting(9304, "C", "2026-01-20", 1, 2, 0, true) + QStringLiteral("; end"));
    Exec(ItemPosting(9305, "C", "2026-01-21", 1, 1, 0, true));
    Commit();
    Rebuild();
    EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', 'C', 1)")), Currency(5));
    other.Commit();
    Commit();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ITEMSTATE_UPDATE")), 2) << "the other attachment's rows wait";
    EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', 'C', 1)")), Currency(8));
    ExpectKeptFiguresEqualHistory();
    Rebuild();
    ExpectBalancesEqualHistory();
    EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from ITEMBALANCEWAREHOUSE where ITEMNO = 'C' and WAREHOUSEID = 1")),
              Currency(8));
}

// A clerk deleting an item's kept quantity (as deleting the item or its warehouse does) holds
// that row while the rebuild runs: the fold waits for the next rebuild, and the cost pass behind
// it still corrects the costs.
TEST_F(BalanceRebuildTest, AKeptRowAnotherClerkHoldsLeavesTheFoldForTheNextRebuild)
{
    SetMethod("AVERAGE");
    Exec(ItemPosting(9401, "C", "2026-01-10", 1, 10, 100, false));
    Exec(ItemPosting(9402, "C", "2026-01-20", 1, 4, 0, true));
    Commit();
    Rebuild();
    SecondUser other(Company.Path(), QStringLiteral("delete from ITEMBALANCEWAREHOUSE where ITEMNO = 'C'"));
    Exec(ItemPosting(9403, "C", "2026-01-05", 1, 10, 400, false));
    Commit();
    EXPECT_FALSE(RebuildError(Company.Path()).isEmpty()) << "the fold meets the held row";
    Commit();
    EXPECT_EQ(Amount(QStringLiteral("select COSTAVR from ITEMHIST where ITEMHISTID = 9402")), Currency(250))
        << "the back-dated purchase is costed in all the same";
    EXPECT_GT(RowCount(QStringLiteral("select count(*) from ITEMSTATE_UPDATE")), 0);
    EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', 'C', 1)")), Currency(16));
    other.Commit();
    Rebuild();
    ExpectBalancesEqualHistory();
}

// Another attachment changing and moving rows and folding over and over while this one reads
// the stock: every read is a stock the history held at some moment, never half a change (a
// quantity taken off and not yet added back) nor a row dated after the date asked.
TEST_F(BalanceRebuildTest, StockReadWhileAnotherAttachmentChangesAndFoldsIsAlwaysOneTheHistoryHeld)
{
    Exec(QStringLiteral("execute block as begin "
                        "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (9501, 'C', dateadd(-10 day to current_date), 10, 100, 'P', 2026, 1, 1); "
                        "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                        "values (9502, 'C', dateadd(-9 day to current_date), 10, 300, 'P', 2026, 1, 1); end"));
    Commit();
    Rebuild();
    std::atomic<bool> stop{false};
    std::atomic<int> cycles{0};
    QString writerError;
    std::thread writer([&] {
        try {
            auto db = OpenCompany(Company.Path());
            CompanySession s(*db);
            TIBTransaction foldTr;
            foldTr.Params() << QStringLiteral("concurrency") << QStringLiteral("nowait");
            foldTr.SetDefaultDatabase(db.get());
            TIBSQL fold;
            fold.SetDatabase(db.get());
            fold.SetTransaction(&foldTr);
            const char* const steps[] = {
                "update ITEMHIST set QUANTITY = 12 where ITEMHISTID = 9501",
                "update ITEMHIST set TXDATE = dateadd(-1 day to current_date), WAREHOUSEID = 2 where ITEMHISTID = 9502",
                "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, WAREHOUSEID) "
                "values (9503, 'C', dateadd(3 day to current_date), 5, 500, 'P', 2026, 1, 1)",
                "update ITEMHIST set QUANTITY = 10 where ITEMHISTID = 9501",
                "update ITEMHIST set TXDATE = dateadd(-9 day to current_date), WAREHOUSEID = 1 where ITEMHISTID = 9502",
                "delete from ITEMHIST where ITEMHISTID = 9503",
            };
            while (!stop.load()) {
                for (const char* step : steps) {
                    ExecSQLValues(s.Q, QString::fromLatin1(step));
                    s.Q.Close();
                    s.T.Commit();
                    s.T.StartTransaction();
                    foldTr.StartTransaction();
                    ExecSQLValues(fold, QStringLiteral("execute procedure ITEMSTATE_FOLD"));
                    fold.Close();
                    foldTr.Commit();
                }
                ++cycles;
            }
        } catch (const std::exception& e) {
            writerError = QString::fromUtf8(e.what());
        }
    });
    // Warehouse 1 as of today holds 9501 (10 or 12) and 9502 unless it moved to warehouse 2;
    // the row after today counts only for the far date.
    const std::set<QString> today{"10", "12", "20", "22"}, far{"10", "12", "15", "17", "20", "22", "25", "27"};
    int reads = 0, wrong = 0;
    QStringList seen;
    while (reads < 20000 && writerError.isEmpty()) {
        const QString a = SelectText(Q(), QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH(current_date, 'C', 1)"));
        const QString b = SelectText(Q(), QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', 'C', 1)"));
        if (!today.count(a) || !far.count(b)) {
            ++wrong;
            seen << a + QLatin1Char('/') + b;
        }
        ++reads;
    }
    stop = true;
    writer.join();
    EXPECT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    EXPECT_GT(cycles.load(), 0);
    EXPECT_EQ(wrong, 0) << seen.join(QLatin1Char(' ')).toStdString();
    Commit();
    ExpectKeptFiguresEqualHistory();
}
