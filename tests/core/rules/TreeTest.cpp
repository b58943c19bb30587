// Nested-set trees, the indent lock and the upkeep of hierarchical lists on the real engine:
// the small edge cases of the bean, a branch moved in a chart of 10,000 accounts (checked by a
// query over every pair), a move that fails half-way against a second user's row lock, a
// parent that would close a cycle, the two-row lock between four users, branch locks, unique
// sub-codes, changes of parent of integer-keyed lists, and records turned into parents.

#include "RulesFixture.h"
#include "support/ItemAccounts.h"

#include "core/IndentUpdate.h"
#include "inventory/ItemIndentUpdate.h"
#include "ledger/AccountIndentUpdate.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBEvents.h"
#include "inventory/ItemDM.h"
#include "ledger/GLAccountDM.h"

#include <gtest/gtest.h>
#include <map>

using testsupport::WaitFor;

namespace rulestest {

namespace {

struct Pair {
    int Lft, Rgt;
    bool operator==(const Pair&) const = default;
};

class TreeTest : public RulesTest {
protected:
    // The accounts and default item accounts of a set-up company, which the items saved here take.
    void AddItemAccounts()
    {
        for (const QString& row : testsupport::StandardItemAccountRows())
            Exec(row);
    }
    // The pairs of every row of the table, by key.
    std::map<QString, Pair> Pairs(const QString& table, const QString& key)
    {
        std::map<QString, Pair> result;
        Q->Close();
        Q->SetSQLText(QStringLiteral("select %1, LFT, RGT from %2").arg(key, table));
        for (Q->ExecQuery(); !Q->Eof(); Q->Next())
            result[Q->Fields(0).AsString()] = {Q->Fields(1).IsNull() ? 0 : Q->Fields(1).AsInteger(),
                                               Q->Fields(2).IsNull() ? 0 : Q->Fields(2).AsInteger()};
        Q->Close();
        return result;
    }

    // Every rule of a whole nested set, asked of the database: each pair ordered and of odd
    // width, the values exactly 1..2N each used once, every row strictly inside the pair of its
    // parent (the root for a top-level row) and no row between them. Returns the faults found.
    QStringList CheckTree(const QString& table, const QString& key, const QString& parent)
    {
        QStringList faults;
        const int rows = Int(QStringLiteral("select count(*) from %1").arg(table));
        if (int bad = Int(QStringLiteral("select count(*) from %1 where LFT is null or RGT is null or LFT >= RGT or "
                                         "mod(RGT - LFT, 2) = 0")
                              .arg(table)))
            faults << QStringLiteral("%1 pairs out of order").arg(bad);
        Q->Close();
        Q->SetSQLText(QStringLiteral("with v as (select LFT x from %1 union all select RGT from %1) "
                                     "select count(distinct x), min(x), max(x), count(*) from v")
                          .arg(table));
        Q->ExecQuery();
        if (Q->Fields(0).AsInteger() != 2 * rows || Q->Fields(1).AsInteger() != 1
            || Q->Fields(2).AsInteger() != 2 * rows || Q->Fields(3).AsInteger() != 2 * rows)
            faults << QStringLiteral("values are not 1..%1 each once").arg(2 * rows);
        Q->Close();
        const QString join = QStringLiteral("from %1 c join %1 p on p.%2 = coalesce(c.%3, '-170381') "
                                            "where coalesce(c.ISROOT, 0) = 0")
                                 .arg(table, key, parent);
        if (int bad = Int(QStringLiteral("select count(*) ") + join + QStringLiteral(" and not (c.LFT > p.LFT and c.RGT < p.RGT)")))
            faults << QStringLiteral("%1 rows outside their parent").arg(bad);
        if (int bad = Int(QStringLiteral("select count(*) ") + join
                          + QStringLiteral(" and exists (select 1 from %1 m where m.LFT > p.LFT and m.LFT < c.LFT "
                                           "and m.RGT > c.RGT and m.RGT < p.RGT)")
                                .arg(table)))
            faults << QStringLiteral("%1 rows nested below another row than their parent").arg(bad);
        if (Int(QStringLiteral("select count(*) from %1 where ISROOT = 1 and LFT = 1").arg(table)) != 1)
            faults << QStringLiteral("no root at 1");
        return faults;
    }

    // A chart of accounts with the root, `headers` top-level accounts, each with `subs`
    // sub-headers of `leaves` accounts: codes 1-HHH, 1-HHH-S, 1-HHH-S-LL.
    void BuildAccountTree(int headers, int subs, int leaves)
    {
        int counter = 1;
        struct Row {
            QString code, parent, top;
            int indent, lft, rgt;
        };
        std::vector<Row> rows;
        rows.push_back({QStringLiteral("-170381"), QString(), QString(), 0, counter++, 0});
        for (int h = 0; h < headers; ++h) {
            const QString hc = QStringLiteral("1-%1").arg(h, 3, 10, QLatin1Char('0'));
            const size_t hi = rows.size();
            rows.push_back({hc, QString(), hc, 0, counter++, 0});
            for (int s = 0; s < subs; ++s) {
                const QString sc = hc + QStringLiteral("-%1").arg(s);
                const size_t si = rows.size();
                rows.push_back({sc, hc, hc, 1, counter++, 0});
                for (int l = 0; l < leaves; ++l) {
                    const int lft = counter++;
                    rows.push_back({sc + QStringLiteral("-%1").arg(l, 2, 10, QLatin1Char('0')), sc, hc, 2, lft, counter++});
                }
                rows[si].rgt = counter++;
            }
            rows[hi].rgt = counter++;
        }
        rows[0].rgt = counter++;
        TIBSQL ins;
        ins.SetDatabase(Db.get());
        ins.SetTransaction(Tr.get());
        ins.SetSQLText(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, "
                                      "FIRSTPARENTACCOUNT, INDENTLEVEL, SUBACCOUNT, LFT, RGT, ISROOT) "
                                      "values (?, ?, 19, ?, ?, ?, ?, ?, ?, ?)"));
        for (const Row& r : rows) {
            ins.Params(0).SetAsString(r.code);
            ins.Params(1).SetAsString(QStringLiteral("Account ") + r.code);
            if (r.parent.isEmpty()) ins.Params(2).Clear(); else ins.Params(2).SetAsString(r.parent);
            if (r.top.isEmpty()) ins.Params(3).Clear(); else ins.Params(3).SetAsString(r.top);
            ins.Params(4).SetAsInteger(r.indent);
            ins.Params(5).SetAsInteger(r.parent.isEmpty() ? 0 : 1);
            ins.Params(6).SetAsInteger(r.lft);
            ins.Params(7).SetAsInteger(r.rgt);
            if (r.code == QLatin1String("-170381")) ins.Params(8).SetAsInteger(1); else ins.Params(8).Clear();
            ins.ExecQuery();
        }
        Tr->Commit();
        Tr->StartTransaction();
    }

    // Moves the account under a new parent through the chart-of-accounts module.
    void MoveAccount(const QString& account, const QString& newParent)
    {
        TdmGLAccount module(nullptr, 0, 0, account, Tr.get(), Db.get());
        module.AttachDatabase(true);
        module.tblGLAccnt().Edit();
        module.tblGLAccnt().FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(newParent);
        module.SaveAccount();
    }

    // A chart of 3 x 2 x 2 accounts in place of whatever the table holds, committed.
    void FreshChart()
    {
        // sub-accounts (right of their parents in the nested set) before the accounts they name
        Exec(QStringLiteral("delete from GLACCNT order by LFT desc nulls first"));
        Tr->Commit();
        Tr->StartTransaction();
        BuildAccountTree(3, 2, 2);
    }

    // Saves an account through the chart-of-accounts module: a new one (key empty) or the
    // account `key`, under `parent`; without a transaction the module commits its own.
    void SaveAccountUnder(TIBDatabase& db, TIBTransaction* tr, const QString& key, const QString& newCode,
                          const QString& parent)
    {
        TdmGLAccount module(nullptr, 0, 0, key, tr, &db);
        module.AttachDatabase(true);
        TDataSet& account = module.tblGLAccnt();
        if (key.isEmpty()) {
            account.Insert();
            account.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(newCode);
            account.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(19);
        } else {
            account.Edit();
        }
        account.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(parent);
        module.SaveAccount();
    }

    std::unique_ptr<TParentChildBean> ItemBean()
    {
        auto bean = std::make_unique<TParentChildBean>(Db.get(), true, Tr.get());
        bean->SetTableName(QStringLiteral("ITEM"));
        bean->SetKeyField(QStringLiteral("ITEMNO"));
        return bean;
    }

    void AddItems(std::initializer_list<const char*> codes)
    {
        for (const char* c : codes)
            Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('%1', 'Item %1', 0)")
                     .arg(QLatin1String(c)));
    }
};

// ------------------------------------------------------------------ the bean's edge cases

TEST_F(TreeTest, RootFirstChildSecondChildAndLeafRemoval)
{
    auto bean = ItemBean();
    auto root = bean->GetRoot();
    EXPECT_EQ(root->Key.toString(), QStringLiteral("-170381"));
    EXPECT_EQ((Pair{root->Lft, root->Rgt}), (Pair{1, 2}));
    EXPECT_EQ(Int(QStringLiteral("select ISROOT from ITEM where ITEMNO = '-170381'")), 1);

    AddItems({"P", "C1", "C2", "Z"});
    auto p = bean->FindNode(QStringLiteral("P"));
    ASSERT_TRUE(p);
    EXPECT_EQ((Pair{p->Lft, p->Rgt}), (Pair{0, 0})) << "a row not yet placed reads 0, 0";
    ASSERT_TRUE(bean->InsertNode(*p, nullptr));
    auto pairs = Pairs(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"));
    EXPECT_EQ(pairs[QStringLiteral("P")], (Pair{2, 3}));
    EXPECT_EQ(pairs[QStringLiteral("-170381")], (Pair{1, 4}));

    for (const char* c : {"C1", "C2"}) {
        auto parent = bean->FindNode(QStringLiteral("P"));
        auto child = bean->FindNode(QLatin1String(c));
        bean->InsertNode(*child, parent.get());
    }
    bean->InsertNode(*bean->FindNode(QStringLiteral("Z")), nullptr);
    pairs = Pairs(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"));
    EXPECT_EQ(pairs[QStringLiteral("P")], (Pair{2, 7}));
    EXPECT_EQ(pairs[QStringLiteral("C1")], (Pair{3, 4}));
    EXPECT_EQ(pairs[QStringLiteral("C2")], (Pair{5, 6})) << "the second child comes after the first";
    EXPECT_EQ(pairs[QStringLiteral("Z")], (Pair{8, 9}));
    EXPECT_TRUE(bean->HasChildren(*bean->FindNode(QStringLiteral("P"))));

    // A parent with children stays; the leaf C1 (3, 4) goes and everything above 4 drops by 2.
    auto parent = bean->FindNode(QStringLiteral("P"));
    EXPECT_FALSE(bean->DeleteNode(*parent));
    EXPECT_EQ(Pairs(QStringLiteral("ITEM"), QStringLiteral("ITEMNO")), pairs);
    ASSERT_TRUE(bean->DeleteNode(*bean->FindNode(QStringLiteral("C1"))));
    Exec(QStringLiteral("delete from ITEM where ITEMNO = 'C1'"));
    pairs = Pairs(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"));
    EXPECT_EQ(pairs[QStringLiteral("P")], (Pair{2, 5}));
    EXPECT_EQ(pairs[QStringLiteral("C2")], (Pair{3, 4}));
    EXPECT_EQ(pairs[QStringLiteral("Z")], (Pair{6, 7}));
    EXPECT_EQ(pairs[QStringLiteral("-170381")], (Pair{1, 8}));
}

TEST_F(TreeTest, SubtreeFromTheEndMovesUnderANodeToItsLeft)
{
    auto bean = ItemBean();
    AddItems({"A", "B", "B1", "B2"});
    bean->InsertNode(*bean->FindNode(QStringLiteral("A")), nullptr);
    bean->InsertNode(*bean->FindNode(QStringLiteral("B")), nullptr);
    for (const char* c : {"B1", "B2"})
        bean->InsertNode(*bean->FindNode(QLatin1String(c)), bean->FindNode(QStringLiteral("B")).get());
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'B' where ITEMNO in ('B1', 'B2')"));
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'A' where ITEMNO = 'B'"));

    auto node = bean->FindNode(QStringLiteral("B"));
    ASSERT_TRUE(bean->MoveNode(*node, bean->FindNode(QStringLiteral("A")).get()));
    EXPECT_EQ((Pair{node->Lft, node->Rgt}), (Pair{3, 8})) << "the node in memory follows the move";
    const auto pairs = Pairs(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"));
    EXPECT_EQ(pairs.at(QStringLiteral("A")), (Pair{2, 9}));
    EXPECT_EQ(pairs.at(QStringLiteral("B")), (Pair{3, 8}));
    EXPECT_EQ(pairs.at(QStringLiteral("B1")), (Pair{4, 5}));
    EXPECT_EQ(pairs.at(QStringLiteral("B2")), (Pair{6, 7}));
    EXPECT_EQ(pairs.at(QStringLiteral("-170381")), (Pair{1, 10})) << "no gap is left";
    EXPECT_TRUE(CheckTree(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM")).isEmpty());
}

// ------------------------------------------------------------------ a chart of 10,000 accounts

TEST_F(TreeTest, BranchMovesInATreeOfTenThousandAccounts)
{
    BuildAccountTree(100, 9, 10);
    ASSERT_EQ(Int(QStringLiteral("select count(*) from GLACCNT")), 10001);
    ASSERT_TRUE(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")).isEmpty());

    // A sub-header with ten accounts goes to the right, under an account two levels deeper,
    // then a whole header goes to the left under another one.
    MoveAccount(QStringLiteral("1-005-3"), QStringLiteral("1-090-2-05"));
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());
    EXPECT_EQ(Int(QStringLiteral("select INDENTLEVEL from GLACCNT where GLACCOUNT = '1-005-3'")), 3);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT where PARENTACCOUNT = '1-005-3' and INDENTLEVEL = 4 "
                                 "and FIRSTPARENTACCOUNT = '1-090'")),
              10);
    EXPECT_EQ(Int(QStringLiteral("select SUBACCOUNT from GLACCNT where GLACCOUNT = '1-005-3'")), 1);

    MoveAccount(QStringLiteral("1-095"), QStringLiteral("1-001"));
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT where FIRSTPARENTACCOUNT = '1-001' and GLACCOUNT "
                                 "starting with '1-095-' and INDENTLEVEL in (2, 3)")),
              99);
}

// An account added at the front of a large chart moves the places of nearly every row: that
// shift runs as bulk work, so that it stays linear, and every listener of another attachment
// hears one refresh of everything when it commits (each of its names, among them the shifted
// account's and one of another table). An account added at the end moves a few rows only and
// is heard name by name as before.
TEST_F(TreeTest, AnAccountAddedAtTheFrontOfALargeChartIsHeardAsOneRefreshOfEverything)
{
    BuildAccountTree(10, 9, 10);
    Tr->Commit();
    Tr->StartTransaction();
    TIBEvents listener;
    listener.SetDatabase(Db.get());
    listener.SetEvents({QStringLiteral("GL_ACCOUNT1-009-8-05"), QStringLiteral("REFRESH_ALL"), QStringLiteral("TAX")});
    QStringList heard;
    listener.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { heard << name; };
    listener.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !listener.AwaitingFirstAnswer(); }));

    auto other = testsupport::OpenCompany(Company.Path());
    SaveAccountUnder(*other, nullptr, QString(), QStringLiteral("1-000-0-99"), QStringLiteral("1-000-0"));
    ASSERT_TRUE(WaitFor([&] { return heard.size() >= 3; }));
    WaitFor([] { return false; }, 300);
    heard.sort();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("GL_ACCOUNT1-009-8-05"), QStringLiteral("REFRESH_ALL"),
                                  QStringLiteral("TAX")}));
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());

    heard.clear();
    SaveAccountUnder(*other, nullptr, QString(), QStringLiteral("1-009-8-99"), QStringLiteral("1-009-8"));
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(heard, QStringList()) << "the account at the end moves no account before it";
    heard.clear();
    SaveAccountUnder(*other, nullptr, QString(), QStringLiteral("1-009-8-04b"), QStringLiteral("1-009-8-05"));
    ASSERT_TRUE(WaitFor([&] { return !heard.isEmpty(); }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(heard, QStringList{QStringLiteral("GL_ACCOUNT1-009-8-05")}) << "a few rows: heard name by name";
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());
}

TEST_F(TreeTest, AMoveThatFailsHalfWayLeavesTheTreeAsItWas)
{
    BuildAccountTree(100, 9, 10);
    const auto before = Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"));

    // Another user edits an account between the branch and its new place: the first shift of
    // the move passes it, the closing shift needs its row.
    ExecOtherOpen(QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Edited' where GLACCOUNT = '1-050-1-01'"));
    try {
        MoveAccount(QStringLiteral("1-005-3"), QStringLiteral("1-090-2-05"));
        FAIL() << "the move went through a row another user holds";
    } catch (const EParentChildError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parent Child updateEdit Failed!"));
    }
    EXPECT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), before)
        << "the caller's transaction holds no half-moved tree";
    EXPECT_EQ(Text(QStringLiteral("select PARENTACCOUNT from GLACCNT where GLACCOUNT = '1-005-3'")), QStringLiteral("1-005"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT where INDENTLEVEL = 3")), 0);

    // Even committed as it stands, the tree is whole; the move succeeds once the other user is done.
    Tr->Commit();
    Tr->StartTransaction();
    OtherOpenTransaction().Commit();
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());
    MoveAccount(QStringLiteral("1-005-3"), QStringLiteral("1-090-2-05"));
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")),
              QStringList());
}

// The savepoint of a tree change: a change that fails takes back what it wrote (an inner change
// it made with it), the caller's earlier work stays; a change whose transaction was committed
// under it (a step that must commit its work) is no failure of the savepoint.
TEST_F(TreeTest, ATreeChangesSavepointTakesBackItsOwnWorkOnly)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (1, 'Before')"));
    const auto insert = [this](int id) {
        Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (%1, 'D-%1')").arg(id));
    };
    EXPECT_THROW(RunInSavepoint(*Q, [&] {
                     insert(2);
                     RunInSavepoint(*Q, [&] { insert(3); });
                     throw Exception(QStringLiteral("refused half-way"));
                 }),
                 Exception);
    ASSERT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Text(QStringLiteral("select list(DEPTNO) from DEPARTMENT")), QStringLiteral("Before"));
    RunInSavepoint(*Q, [&] { insert(4); });
    EXPECT_NO_THROW(RunInSavepoint(*Q, [&] {
        insert(5);
        Tr->CommitRetaining();
        insert(6);
    }));
    ASSERT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEPARTMENT")), 4);
}

TEST_F(TreeTest, AParentInsideTheMovedBranchIsRefusedAndChangesNothing)
{
    BuildAccountTree(3, 2, 2);
    const auto before = Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"));
    for (const char* parent : {"1-001", "1-001-1", "1-001-1-00"}) {
        try {
            MoveAccount(QStringLiteral("1-001"), QLatin1String(parent));
            ADD_FAILURE() << "moved under " << parent;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_PARENT_CANNOTBE_USED.Text()) << parent;
        }
        EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), before) << parent;
        EXPECT_TRUE(Value(QStringLiteral("select PARENTACCOUNT from GLACCNT where GLACCOUNT = '1-001'")).isNull());
    }
    // The bean refuses it by itself too.
    TParentChildBean bean(Db.get(), true, Tr.get());
    bean.SetTableName(QStringLiteral("GLACCNT"));
    bean.SetKeyField(QStringLiteral("GLACCOUNT"));
    auto node = bean.FindNode(QStringLiteral("1-001"));
    const Pair inMemory{node->Lft, node->Rgt};
    EXPECT_THROW(bean.MoveNode(*node, bean.FindNode(QStringLiteral("1-001-0")).get()), EParentChildError);
    EXPECT_EQ((Pair{node->Lft, node->Rgt}), inMemory);
    EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), before);
}

// ------------------------------------------------------------------ a save that fails half-way

// A save whose tree update meets another user's row lock undoes what it wrote and keeps the
// clerk's input in the module: once the other user is done, saving again stores it.
TEST_F(TreeTest, ASaveStoppedByAnotherUsersRowCanBeRepeated)
{
    struct Case {
        const char* name;
        bool inserting;
    };
    AddItemAccounts();
    for (const Case& c : {Case{"new item", true}, Case{"item given another parent", false}}) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("delete from ITEM"));
        Tr->Commit();
        Tr->StartTransaction();
        {
            TdmItem module(nullptr, 0, QString(), 0, Tr.get(), Db.get());
            module.ConnectDatabase(true);
            for (const char* code : {"P1", "P2", "X"}) {
                module.dstItem().Insert();
                module.dstItem().FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QLatin1String(code));
                module.dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0);
                module.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Item"));
                if (QLatin1String(code) == QLatin1String("X"))
                    module.dstItem().FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("P1"));
                module.SaveItem();
            }
        }
        Tr->Commit();
        Tr->StartTransaction();

        TdmItem module(nullptr, 0, c.inserting ? QString() : QStringLiteral("X"), 0, Tr.get(), Db.get());
        module.ConnectDatabase(true);
        TDataSet& item = module.dstItem();
        if (c.inserting) {
            item.Insert();
            item.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("N"));
            item.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0);
            item.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Item"));
        } else {
            item.Edit();
        }
        item.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("P2"));
        item.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Typed by the clerk"));

        ExecOtherOpen(QStringLiteral("update ITEM set ITEMDESCRIPTION = 'Held' where ITEMNO = 'P2'"));
        EXPECT_THROW(module.SaveItem(), Exception);
        const QString code = c.inserting ? QStringLiteral("N") : QStringLiteral("X");
        EXPECT_EQ(Int(QStringLiteral("select count(*) from ITEM where ITEMNO = '%1' and PARENTITEM = 'P2'").arg(code)), 0);
        EXPECT_EQ(item.State(), c.inserting ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        EXPECT_EQ(item.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString(), QStringLiteral("Typed by the clerk"));

        OtherOpenTransaction().Commit();
        module.SaveItem();
        EXPECT_EQ(Text(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = '%1' and PARENTITEM = 'P2'").arg(code)),
                  QStringLiteral("Typed by the clerk"));
        EXPECT_EQ(CheckTree(QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM")), QStringList());
        Tr->Commit();
        Tr->StartTransaction();
    }
}

// A new parent below the record itself closes a loop of parent references. Lists without
// nested-set pairs (departments, projects, items not yet placed) cannot see it from the pairs:
// the walk down the branch finds the record again, refuses the change and undoes it.
TEST_F(TreeTest, AParentBelowTheRecordIsRefusedInListsWithoutPairs)
{
    struct Case {
        const char* name;
        const char* newParent;
    };
    for (const Case& c : {Case{"child", "7"}, Case{"grandchild", "8"}}) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("delete from DEPARTMENT"));
        for (const char* row : {"3, null, 3, 0", "7, 3, 3, 1", "8, 7, 3, 2"})
            Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID, PARENTDEPTID, INDENTLEVEL) "
                                 "values (%1, 'D-%1', %2)")
                         .arg(QString::fromLatin1(row).section(QLatin1Char(','), 0, 0), QString::fromLatin1(row).section(QLatin1Char(','), 1).trimmed()));
        // The department module has saved 3 under its descendant before it asks for the branch.
        Exec(QStringLiteral("update DEPARTMENT set SUBDEPTID = %1, INDENTLEVEL = 3 where DEPTID = 3").arg(QLatin1String(c.newParent)));
        TIndentUpdateDepartment tree;
        try {
            tree.ChangeParent(*Q, QStringLiteral("DEPARTMENT"), QStringLiteral("INDENTLEVEL"), QStringLiteral("DEPTID"),
                              QStringLiteral("SUBDEPTID"), QStringLiteral("PARENTDEPTID"), 3, QString::fromLatin1(c.newParent).toInt(), 3, 3);
            ADD_FAILURE() << "a loop of departments was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_PARENT_CANNOTBE_USED.Text());
        }
        EXPECT_EQ(Text(QStringLiteral("select list(DEPTID || ':' || INDENTLEVEL, ' ') from (select DEPTID, INDENTLEVEL "
                                      "from DEPARTMENT where DEPTID <> 3 order by DEPTID)")),
                  QStringLiteral("7:1 8:2"));
    }
    AddItemAccounts();
    for (const Case& c : {Case{"item child", "B"}, Case{"item grandchild", "C"}}) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("delete from ITEM"));
        ItemBean()->GetRoot();
        // Items of an older file: parent references without places in the nested set yet.
        for (const char* row : {"'A', null, 'A', 0", "'B', 'A', 'A', 1", "'C', 'B', 'A', 2"})
            Exec(QStringLiteral("insert into ITEM (ITEMNO, PARENTITEM, FIRSTPARENTITEM, INDENTLEVEL, ITEMTYPE, ITEMDESCRIPTION) values (%1, 0, 'Item')")
                     .arg(QLatin1String(row)));
        TdmItem module(nullptr, 0, QStringLiteral("A"), 0, Tr.get(), Db.get());
        module.ConnectDatabase(true);
        module.dstItem().Edit();
        module.dstItem().FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QLatin1String(c.newParent));
        try {
            module.SaveItem();
            ADD_FAILURE() << "a loop of items was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_PARENT_CANNOTBE_USED.Text());
        }
        EXPECT_EQ(Text(QStringLiteral("select list(ITEMNO || ':' || coalesce(PARENTITEM, '-') || ':' || INDENTLEVEL, ' ') "
                                      "from (select * from ITEM where ITEMNO <> '-170381' order by ITEMNO)")),
                  QStringLiteral("A:-:0 B:A:1 C:B:2"));
    }
}

// Two users change overlapping parts of one chart: the second user's change meets the first
// one's posted, uncommitted rows, fails whole and leaves the tree as the first user made it;
// once the first user commits, the second one's change goes through and the tree stays whole.
TEST_F(TreeTest, OverlappingChangesOfTwoUsersNeverTearTheTree)
{
    struct Case {
        const char* name;
        std::function<void()> first;  // in the fixture's transaction, left open
        std::function<void()> second; // the other user's, in a transaction of its own
    };
    auto deleteOther = [&](const QString& account) {
        TIBTransaction tr;
        tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        tr.SetDefaultDatabase(&OtherUser());
        TIBSQL q;
        q.SetDatabase(&OtherUser());
        q.SetTransaction(&tr);
        tr.StartTransaction();
        try {
            TIndentUpdateAccount tree;
            tree.DeleteNode(q, account);
            q.SetSQLText(QStringLiteral("delete from GLACCNT where GLACCOUNT = '%1'").arg(account));
            q.ExecQuery();
            tr.Commit();
        } catch (...) {
            tr.Rollback();
            throw;
        }
    };
    const Case cases[] = {
        {"branch moved, then an overlapping branch",
         [&] { MoveAccount(QStringLiteral("1-001-0"), QStringLiteral("1-002")); },
         [&] { SaveAccountUnder(OtherUser(), nullptr, QStringLiteral("1-002-1"), QString(), QStringLiteral("1-000-0-00")); }},
        {"sub-account saved under a leaf, then a leaf to its right deleted",
         [&] { SaveAccountUnder(*Db, Tr.get(), QString(), QStringLiteral("1-001-1-01.1"), QStringLiteral("1-001-1-01")); },
         [&] { deleteOther(QStringLiteral("1-002-0-00")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshChart();
        c.first();
        const auto posted = Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"));
        EXPECT_THROW(c.second(), Exception);
        EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), posted);
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")), QStringList());
        c.second();
        EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")), QStringList());
        Tr->Commit();
        Tr->StartTransaction();
    }
}

// Parents a clerk may not give: the record itself, a code no record has, and the hidden root
// row. Each is refused with the parent message and the chart stays as it was; giving the parent
// the record already has moves nothing.
TEST_F(TreeTest, ParentsThatAreNoRecordOfTheListAreRefused)
{
    BuildAccountTree(3, 2, 2);
    const auto before = Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"));
    for (const char* parent : {"1-001-1", "9-999", "-170381"}) {
        SCOPED_TRACE(parent);
        try {
            MoveAccount(QStringLiteral("1-001-1"), QLatin1String(parent));
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ProjectResourceString::MSG_PARENT_CANNOTBE_USED.Text());
        }
        EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), before);
        EXPECT_EQ(Text(QStringLiteral("select PARENTACCOUNT || ':' || INDENTLEVEL from GLACCNT where GLACCOUNT = '1-001-1'")),
                  QStringLiteral("1-001:1"));
    }
    MoveAccount(QStringLiteral("1-001-1"), QStringLiteral("1-001"));
    EXPECT_EQ(Pairs(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT")), before);
}

// The second user's bean read the places of its node and parent, then the first user committed
// a change of the tree before the second one's change ran: the change works from the places
// the rows have now, not from those it read, and the tree stays whole.
TEST_F(TreeTest, AChangeCommittedByAnotherUserAfterTheNodesWereReadIsTakenIntoAccount)
{
    struct Case {
        const char* name;
        std::function<void(TParentChildBean&)> second; // reads its nodes, then waits for `first`
    };
    std::function<void()> first;
    auto moved = [&](const char* code, const char* parent) {
        return [this, code, parent, &first](TParentChildBean& bean) {
            auto node = bean.FindNode(QLatin1String(code));
            auto target = bean.FindNode(QLatin1String(parent));
            first();
            bean.MoveNode(*node, target.get());
            Exec(QStringLiteral("update GLACCNT set PARENTACCOUNT = '%1' where GLACCOUNT = '%2'").arg(QLatin1String(parent), QLatin1String(code)));
        };
    };
    const Case cases[] = {
        {"moved", moved("1-002-1", "1-000-0-00")},
        {"inserted",
         [&](TParentChildBean& bean) {
             Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTTYPE, PARENTACCOUNT) values ('1-002-1-02', 19, '1-002-1')"));
             auto node = bean.FindNode(QStringLiteral("1-002-1-02"));
             auto parent = bean.FindNode(QStringLiteral("1-002-1"));
             first();
             bean.InsertNode(*node, parent.get());
         }},
        {"removed",
         [&](TParentChildBean& bean) {
             auto node = bean.FindNode(QStringLiteral("1-002-1-01"));
             first();
             ASSERT_TRUE(bean.DeleteNode(*node));
             Exec(QStringLiteral("delete from GLACCNT where GLACCOUNT = '1-002-1-01'"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshChart();
        // The other user adds an account left of all the rows the case works on: they move right.
        first = [&] { SaveAccountUnder(OtherUser(), nullptr, QString(), QStringLiteral("1-000-9"), QStringLiteral("1-000")); };
        TParentChildBean bean(Db.get(), true, Tr.get());
        bean.SetTableName(QStringLiteral("GLACCNT"));
        bean.SetKeyField(QStringLiteral("GLACCOUNT"));
        c.second(bean);
        EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")), QStringList());
        Tr->Commit();
        Tr->StartTransaction();
    }
}

// ------------------------------------------------------------------ the indent lock

TEST_F(TreeTest, TwoSharedSlotsAndAnExclusiveLockBetweenFourUsers)
{
    struct User {
        std::unique_ptr<TIBDatabase> Db;
        TIBTransaction Tr;
        TIBSQL Q;
    };
    std::vector<std::unique_ptr<User>> users;
    for (int i = 0; i < 4; ++i) {
        auto u = std::make_unique<User>();
        u->Db = testsupport::OpenCompany(Company.Path());
        u->Tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        u->Tr.SetDefaultDatabase(u->Db.get());
        u->Tr.StartTransaction();
        u->Q.SetDatabase(u->Db.get());
        u->Q.SetTransaction(&u->Tr);
        users.push_back(std::move(u));
    }
    ASSERT_EQ(Int(QStringLiteral("select count(*) from LOCK_INDENT_TABLE")), 0);

    // A listener of a fifth attachment hears the notice when a slot holder goes.
    TIBEvents listener;
    listener.SetDatabase(Db.get());
    listener.SetEvents({QStringLiteral("ITEM_INDENTUPDATE")});
    int notices = 0;
    listener.OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++notices; };
    listener.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !listener.AwaitingFirstAnswer(); }));
    {
        TItemIndentLock first(&users[0]->Q), second(&users[1]->Q), third(&users[2]->Q), fourth(&users[3]->Q);
        EXPECT_TRUE(first.LockShared());
        EXPECT_EQ(Int(QStringLiteral("select count(*) from LOCK_INDENT_TABLE where LOCKTYPE = 2")), 1)
            << "a row is made when it is first needed";
        EXPECT_TRUE(second.LockShared());
        EXPECT_EQ(Int(QStringLiteral("select count(*) from LOCK_INDENT_TABLE where LOCKTYPE = 2")), 2);
        EXPECT_FALSE(third.LockShared());
        EXPECT_FALSE(third.Held());
        EXPECT_FALSE(fourth.LockExclusive());
        EXPECT_TRUE(first.LockShared()) << "a held slot answers at once";

        // The account lock is another kind: free.
        TAccountIndentLock account(&users[3]->Q);
        EXPECT_TRUE(account.LockExclusive());
        users[3]->Tr.Rollback();
        users[3]->Tr.StartTransaction();

        // The first user's work ends: its slot is free again.
        users[0]->Tr.Commit();
        users[0]->Tr.StartTransaction();
        EXPECT_FALSE(fourth.LockExclusive()) << "the second user still holds row 2";
        users[1]->Tr.Commit();
        users[1]->Tr.StartTransaction();
        EXPECT_TRUE(fourth.LockExclusive());
        EXPECT_FALSE(fourth.Held());
    }
    EXPECT_TRUE(WaitFor([&] { return notices > 0; })) << "the slot holders' release posts ITEM_INDENTUPDATE";
}

// ------------------------------------------------------------------ row and branch locks

TEST_F(TreeTest, BranchLockStopsAtAGrandchildAnotherUserEdits)
{
    for (const char* row : {"1, 'D1', null", "2, 'D2', 1", "3, 'D3', 2", "4, 'D4', 1"})
        Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID) values (%1)").arg(QLatin1String(row)));
    Tr->Commit();
    Tr->StartTransaction();
    TIndentUpdateDepartment tree;
    ExecOtherOpen(QStringLiteral("update DEPARTMENT set DEPTNAME = 'x' where DEPTID = 3"));
    EXPECT_FALSE(tree.LockTree(*Q, QStringLiteral("DEPARTMENT"), 1, QStringLiteral("SUBDEPTID"), QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.LockRecord(*Q, QStringLiteral("DEPARTMENT"), 3, QStringLiteral("DEPTID")));
    EXPECT_TRUE(tree.LockRecord(*Q, QStringLiteral("DEPARTMENT"), 4, QStringLiteral("DEPTID")));
    OtherOpenTransaction().Commit();
    EXPECT_TRUE(tree.LockTree(*Q, QStringLiteral("DEPARTMENT"), 1, QStringLiteral("SUBDEPTID"), QStringLiteral("DEPTID")));

    // The other user now waits for this one.
    ExecOtherOpen(QStringLiteral("select 1 from rdb$database"));
    EXPECT_THROW(ExecOtherOpen(QStringLiteral("update DEPARTMENT set DEPTNAME = 'y' where DEPTID = 3")), EIBError);
}

TEST_F(TreeTest, TextKeyLockOfADeletedRecordSaysSo)
{
    AddItems({"A"});
    Tr->Commit();
    Tr->StartTransaction();
    TIndentUpdateItem tree;
    ExecOther(QStringLiteral("delete from ITEM where ITEMNO = 'A'"));
    try {
        tree.LockRecord(*Q, QStringLiteral("ITEM"), QStringLiteral("A"), QStringLiteral("ITEMNO"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_DATAHASDELETE.Text());
    }
}

TEST_F(TreeTest, UniqueSubCodeSkipsTakenAndExcludedCodes)
{
    AddItems({"1-100", "1-100.1"});
    TIndentUpdateItem tree;
    EXPECT_EQ(tree.MakeUniqueCode(*Q, QStringLiteral("Item"), QStringLiteral("1-100"), QStringLiteral("1-100.2"),
                                  QStringLiteral("ItemNo")),
              QStringLiteral("1-100.3"));
    EXPECT_EQ(tree.MakeUniqueCode(*Q, QStringLiteral("Item"), QStringLiteral("1-200"), QString(), QStringLiteral("ItemNo")),
              QStringLiteral("1-200.1"));
    EXPECT_TRUE(tree.CodeExists(*Q, QStringLiteral("Item"), QStringLiteral("1-100.1"), QStringLiteral("ItemNo")));
    EXPECT_FALSE(tree.CodeExists(*Q, QStringLiteral("Item"), QStringLiteral("1-100.2"), QStringLiteral("ItemNo")));
}

// ------------------------------------------------------------------ integer-keyed lists

TEST_F(TreeTest, DepartmentBranchShiftsItsDepthAndTopAncestor)
{
    // 3 > 7 > 8 > 10 (indents 0 to 3) and 11 > 12 > 9 (indents 0 to 2); 7 moves under 9.
    for (const char* row : {"3, null, 3, 0", "7, 3, 3, 1", "8, 7, 3, 2", "10, 8, 3, 3", "11, null, 11, 0", "12, 11, 11, 1",
                            "9, 12, 11, 2"})
        Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID, PARENTDEPTID, INDENTLEVEL) "
                             "values (%1, 'D-%1', %2)")
                 .arg(QString::fromLatin1(row).section(QLatin1Char(','), 0, 0), QString::fromLatin1(row).section(QLatin1Char(','), 1).trimmed()));
    Exec(QStringLiteral("update DEPARTMENT set SUBDEPTID = 9, PARENTDEPTID = 11, INDENTLEVEL = 3 where DEPTID = 7"));
    TIndentUpdateDepartment tree;
    tree.ChangeParent(*Q, QStringLiteral("DEPARTMENT"), QStringLiteral("INDENTLEVEL"), QStringLiteral("DEPTID"),
                      QStringLiteral("SUBDEPTID"), QStringLiteral("PARENTDEPTID"), 11, 9, 7, 2);
    EXPECT_EQ(Int(QStringLiteral("select INDENTLEVEL from DEPARTMENT where DEPTID = 8")), 4);
    EXPECT_EQ(Int(QStringLiteral("select INDENTLEVEL from DEPARTMENT where DEPTID = 10")), 5);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEPARTMENT where DEPTID in (8, 10) and PARENTDEPTID = 11")), 2);
    EXPECT_EQ(Int(QStringLiteral("select INDENTLEVEL from DEPARTMENT where DEPTID = 3")), 0);
    EXPECT_TRUE(tree.HasChildren(*Q, QStringLiteral("DEPARTMENT"), false, 7, QStringLiteral("SUBDEPTID"), QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.HasChildren(*Q, QStringLiteral("DEPARTMENT"), true, 7, QStringLiteral("SUBDEPTID"), QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.HasChildren(*Q, QStringLiteral("DEPARTMENT"), false, 10, QStringLiteral("SUBDEPTID"), QStringLiteral("DEPTID")));

    Exec(QStringLiteral("update DEPARTMENT set DEPTNO = 'D-' || DEPTID"));
    EXPECT_TRUE(tree.IsCodeUsedByOther(*Q, QStringLiteral("DEPARTMENT"), 8, QStringLiteral("D-7"), QStringLiteral("DEPTNO"), QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.IsCodeUsedByOther(*Q, QStringLiteral("DEPARTMENT"), 7, QStringLiteral("D-7"), QStringLiteral("DEPTNO"), QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.IsCodeUsedByOther(*Q, QStringLiteral("DEPARTMENT"), 7, QStringLiteral("D-99"), QStringLiteral("DEPTNO"), QStringLiteral("DEPTID")));
    EXPECT_TRUE(tree.RecordExists(*Q, QStringLiteral("DEPARTMENT"), 12, QStringLiteral("DEPTID")));
    EXPECT_FALSE(tree.RecordExists(*Q, QStringLiteral("DEPARTMENT"), 13, QStringLiteral("DEPTID")));
}

// ------------------------------------------------------------------ records turned into parents

TEST_F(TreeTest, AnAccountWithHistoryBecomesAParentUnderItsOwnCode)
{
    AddCompanyAndCurrencies();
    {
        TdmGLAccount module(nullptr, 0, 0, QString(), Tr.get(), Db.get());
        module.AttachDatabase(true);
        for (const char* code : {"1101", "1102"}) {
            module.tblGLAccnt().Insert();
            module.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(code));
            module.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Cash ") + QLatin1String(code));
            module.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(7);
            module.tblGLAccnt().FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(2);
            module.SaveAccount();
        }
    }
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, GLYEAR, GLPERIOD) values (1, '1101', 2024, 1)"));
    TIndentUpdateAccount tree;
    ASSERT_TRUE(tree.CodeExists(*Q, QStringLiteral("GLHIST"), QStringLiteral("1101"), QStringLiteral("GLACCOUNT")));
    // The history follows the re-coded account through its reference; the module's handler
    // only confirms the change.
    QStringList recoded;
    tree.OnChangeCode = [&](QObject*, const QString& oldCode, const QString& newCode) { recoded << oldCode << newCode; };
    EXPECT_EQ(tree.ConvertToParent(*Q, QStringLiteral("1101"), QStringLiteral("1102"), false, false), QStringLiteral("1101"));
    MoveAccount(QStringLiteral("1102"), QStringLiteral("1101"));

    EXPECT_EQ(recoded, (QStringList{QStringLiteral("1101"), QStringLiteral("1101.1")}));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from GLHIST where GLHISTID = 1")), QStringLiteral("1101.1"));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1101'")), QStringLiteral("Cash 1101"));
    EXPECT_EQ(Int(QStringLiteral("select CURRENCYID from GLACCNT where GLACCOUNT = '1101'")), 2);
    EXPECT_EQ(Text(QStringLiteral("select PARENTACCOUNT from GLACCNT where GLACCOUNT = '1101.1'")), QStringLiteral("1101"));
    EXPECT_EQ(Int(QStringLiteral("select SUBACCOUNT from GLACCNT where GLACCOUNT = '1101.1'")), 1);
    EXPECT_EQ(Text(QStringLiteral("select PARENTACCOUNT from GLACCNT where GLACCOUNT = '1102'")), QStringLiteral("1101"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from TRANSHISTORY")), 3) << "the new parent has its own history entry";
    EXPECT_EQ(CheckTree(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT")), QStringList());
}

TEST_F(TreeTest, AnItemWithSalesBecomesAParentAndKeepsItsMasterData)
{
    AddItemAccounts();
    {
        TdmItem module(nullptr, 0, QString(), 0, Tr.get(), Db.get());
        module.ConnectDatabase(true);
        for (const char* code : {"A", "B"}) {
            module.dstItem().Insert();
            module.dstItem().FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QLatin1String(code));
            module.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Item ") + QLatin1String(code));
            module.dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0);
            module.dstItem().FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
            module.dstItem().FieldByName(QStringLiteral("UNIT2"))->SetAsString(QStringLiteral("BOX"));
            module.dstItem().FieldByName(QStringLiteral("RATIO2"))->SetAsInteger(12);
            module.SaveItem();
        }
    }
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY) values (1, 'A', 5)"));
    TIndentUpdateItem tree;
    tree.OnChangeCode = [&](QObject*, const QString& oldCode, const QString& newCode) {
        Exec(QStringLiteral("update ITEM set ITEMNO = '%1' where ITEMNO = '%2'").arg(newCode, oldCode));
        Exec(QStringLiteral("update ITEMHIST set ITEMNO = '%1' where ITEMNO = '%2'").arg(newCode, oldCode));
    };
    EXPECT_EQ(tree.ConvertToParent(*Q, QStringLiteral("A"), QStringLiteral("B"), false, false), QStringLiteral("A"));
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'A' where ITEMNO = 'B'"));

    EXPECT_EQ(Text(QStringLiteral("select ITEMNO from ITEMHIST where ITEMHISTID = 1")), QStringLiteral("A.1"));
    EXPECT_EQ(Text(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'A'")), QStringLiteral("Item A"));
    EXPECT_EQ(Text(QStringLiteral("select UNIT2 from ITEM where ITEMNO = 'A'")), QStringLiteral("BOX"));
    EXPECT_EQ(Int(QStringLiteral("select cast(RATIO2 as integer) from ITEM where ITEMNO = 'A'")), 12);
    EXPECT_EQ(Text(QStringLiteral("select PARENTITEM from ITEM where ITEMNO = 'A.1'")), QStringLiteral("A"));
    EXPECT_EQ(Int(QStringLiteral("select SUBITEM from ITEM where ITEMNO = 'A.1'")), 1);
    EXPECT_EQ(Int(QStringLiteral("select INDENTLEVEL from ITEM where ITEMNO = 'A.1'")), 1);
    EXPECT_EQ(Text(QStringLiteral("select FIRSTPARENTITEM from ITEM where ITEMNO = 'A.1'")), QStringLiteral("A"));
}

// A reserved item number takes only a non-inventory item; one the program makes (auto insert)
// is made without a question, one a clerk makes only once he agrees.
TEST_F(TreeTest, AReservedItemNumberTakesANonInventoryItemMadeByTheProgramOrWithTheClerksConsent)
{
    TdmItem module(nullptr, 0, QString(), 0, Tr.get(), Db.get());
    module.ConnectDatabase(true);
    int asked = 0;
    module.OnContinueItemRsv = [&](const QString& no) {
        EXPECT_EQ(no, QStringLiteral("-1"));
        ++asked;
        return false;
    };
    module.dstItem().Insert();
    module.dstItem().FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("-1"));
    module.dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0);
    module.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Item"));
    AddItemAccounts();
    for (const auto& [column, account] : {std::pair{"INVENTORYGLACCNT", "610107"}, {"SALESGLACCNT", "410101"},
                                          {"SALESRETGLACCNT", "410102"}, {"SALESDISCOUNTACCNT", "410105"},
                                          {"PURCHASERETGLACCNT", "610107"}})
        module.dstItem().FieldByName(QLatin1String(column))->SetAsString(QLatin1String(account));
    EXPECT_THROW(module.SaveItem(), Exception);
    module.dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(1);
    EXPECT_THROW(module.SaveItem(), EAbort);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ITEM where ITEMNO = '-1'")), 0);
    module.SetIsAutoInsert(true);
    module.SaveItem();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from ITEM where ITEMNO = '-1'")), 1);
}

// The department list reads the tree in the order of its path key: a department comes right
// before its sub-departments at every depth (the engine compares keys as if padded with blanks).
TEST_F(TreeTest, DepartmentPathsSortEachDepartmentBeforeItsSubDepartments)
{
    for (const char* row : {"3, null, 3", "7, 3, 3", "8, 7, 3", "4, 3, 3"})
        Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID, PARENTDEPTID) values (%1, 'D-%1', %2)")
                 .arg(QString::fromLatin1(row).section(QLatin1Char(','), 0, 0),
                      QString::fromLatin1(row).section(QLatin1Char(','), 1).trimmed()));
    EXPECT_EQ(Text(QStringLiteral("select list(DEPTNO, ',') from (select DEPTNO from LIST_DEPARTMENT(null) "
                                  "order by PARENT_DEPTNO, DEPTNO_INDENT, DEPTNO)")),
              QStringLiteral("D-3,D-4,D-7,D-8"));
}

} // namespace

} // namespace rulestest

