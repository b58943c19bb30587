// The material-release and product-result modules on a company with a work order made from a bill (a job of 4 chairs
// planning 6 kg of wood and 10 nails) and stock bought in: releases that propose what the plan
// still lacks, their item history out of stock per warehouse equal to a plain sum over ITEMHIST,
// their journals (work in process debited, inventory credited) balanced and replaced when a
// release changes; a release whose commit fails half-way stores nothing; two clerks releasing the
// last unit of a material: the second is refused with the shortage message and stores nothing;
// product results taking the job's cost by their portions, exactly the whole of it at 100 %, so
// that work in process returns to where it stood and the job is finished.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "inventory/SNText.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProductionListDM.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "posting/ProductionPEUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

void RegisterProductionForms();

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class ProductionPostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1310')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT) values ('P', "
                 "'Kursi', 0, 3, 'PCS', '1301')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, DEFSTANDARDCOST, "
                 "INVENTORYGLACCNT) values ('M1', 'Kayu', 0, 0, 'KG', 'SAK', 50, 1000, '1301')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) "
                 "values ('M2', 'Paku', 0, 1, 'PCS', 250.5, '1301')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) "
                 "values ('M3', 'Lem', 0, 1, 'BTL', 75, '1301')",
                 "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT, UNITRATIO, BOMISDEFAULT, "
                 "SUSPENDED) values (1, 'B-1', 'Kursi makan', 'P', 2, 4, 'PCS', 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 1, 'M1', 3, 'KG', 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 2, 'M2', 5, 'PCS', 1)",
             })
            Exec(QString::fromLatin1(s));
        // Stock bought in: 100 kg of wood at 1,200, 500 nails at 250.5, one bottle of glue at 75.
        Exec(Purchase(9001, "M1", 100, "1200"));
        Exec(Purchase(9002, "M2", 500, "250.5"));
        Exec(Purchase(9003, "M3", 1, "75"));
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        Exec(QStringLiteral("update USERS set PORDERC = 1, PORDERE = 1, MRC = 1, MRE = 1, FGC = 1, FGE = 1, FGD = 1 where USERID = 1"));
        Commit();
        // The work order: one job of 4 chairs from the bill.
        auto order = Make<TdmWorkOrder>(-1);
        order->FillFromBOM(1, true);
        order->SaveData(true);
        WorkOrder = order->CurrentDocumentKey();
        Job = order->tblWODet.FieldByName(QStringLiteral("ID"))->AsInteger();
    }
    static QString Purchase(int histID, const char* item, int quantity, const char* cost)
    {
        return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, 0, "
                              "2026, 1, 'P', '2026-01-10', %4, %4, 1, 1, 0)")
            .arg(histID)
            .arg(QString::fromLatin1(item))
            .arg(quantity)
            .arg(QString::fromLatin1(cost));
    }
    template <class T> std::unique_ptr<T> Make(int id, TIBDatabase* db = nullptr)
    {
        TDMPrerequisite p;
        p.Database = db ? db : Db.get();
        p.UserID = 1;
        auto dm = std::make_unique<T>(p);
        dm->RegisterEvents = false;
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    // A new release for the work order (its single job named by itself).
    std::unique_ptr<TdmMaterialRelease> Release(TIBDatabase* db = nullptr)
    {
        auto dm = Make<TdmMaterialRelease>(-1, db);
        dm->tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        return dm;
    }
    // A new result for the job: its product line proposed with what the job has left.
    std::unique_ptr<TdmProdMatResult> Result()
    {
        auto dm = Make<TdmProdMatResult>(-1);
        dm->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        dm->tblProdResult.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(Job);
        return dm;
    }
    static TField* R(TdmProdMatResult& dm, const char* name) { return dm.tblProdResultDet.FieldByName(QString::fromLatin1(name)); }
    // A release of the wood and the nails (what the plan has left when no quantity is given); a
    // material left out with "-".
    void ReleaseAll(const char* wood, const char* nails)
    {
        auto dm = Release();
        if (!wood || *wood != '-')
            Line(*dm, "M1", wood);
        if (!nails || *nails != '-')
            Line(*dm, "M2", nails);
        dm->SaveData(true);
    }
    static void Line(TdmMaterialRelease& dm, const char* item, const char* quantity = nullptr)
    {
        dm.tblMatRlsDet.Append();
        dm.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QString::fromLatin1(item));
        if (quantity)
            dm.tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C(quantity));
        dm.tblMatRlsDet.Post();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // What each item has in each warehouse by its history, and what the program's balance says.
    QStringList StockByHistory()
    {
        return Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST group by ITEMNO, WAREHOUSEID order by 1, 2"));
    }
    QStringList StockByBalance()
    {
        return Rows(QStringLiteral("select i.ITEMNO, 1, b.QUANTITY from ITEM i, GET_ITEMBALANCEWH('2099-01-01', i.ITEMNO, 1) b where "
                                   "i.ITEMNO in (select ITEMNO from ITEMHIST) order by 1"));
    }
    // A list module with its filter as a list window opens it.
    template <class T> std::unique_ptr<T> List()
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        auto dm = std::make_unique<T>(p);
        dm->RegisterEvents = false;
        dm->ResetFilter();
        dm->Connect();
        return dm;
    }
    int SelectKeptRelease() { return Rows(QStringLiteral("select max(ID) from MATRLS")).value(0).toInt(); }
    QStringList JournalOfRelease(int id)
    {
        return Rows(QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT), min(h.SOURCE || h.TRANSTYPE) from GLHIST h where h.GLHISTID "
                                   "= (select GLHISTID from MATRLS where ID = %1) group by h.GLACCOUNT order by 1").arg(id));
    }

    int WorkOrder = 0;
    int Job = 0;
};

} // namespace

// The first release proposes the 6 kg the job plans and takes 4 of the 10 nails; the second the 6
// nails left. Average costs: 6 x 1,200 = 7,200 and 4 x 250.5 = 1,002, then 6 x 250.5 = 1,503. An
// edit to 5 kg and the deletion of the nail line replace the first journal and give the stock back.
TEST_F(ProductionPostingTest, ReleasesPostItemHistoryAndJournalsAndFollowEveryChange)
{
    auto first = Release();
    EXPECT_EQ(first->tblMatRls.FieldByName(QStringLiteral("WODETID"))->AsInteger(), Job);
    Line(*first, "M1");
    EXPECT_EQ(first->tblMatRlsDet.FieldByName(QStringLiteral("WOSEQ"))->AsInteger(), 1);
    EXPECT_EQ(first->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), C("6"));
    Line(*first, "M2", "4");
    first->SaveData(true);
    const int firstID = first->CurrentDocumentKey();
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|94"), QStringLiteral("M2|1|496"), QStringLiteral("M3|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, TXTYPE from ITEMHIST where INVOICEID = %1 and TXTYPE = 'MR' order by 1").arg(firstID)),
              (QStringList{QStringLiteral("M1|-6|MR"), QStringLiteral("M2|-4|MR")}));
    EXPECT_EQ(JournalOfRelease(firstID), (QStringList{QStringLiteral("1301|-8202|PDMR"), QStringLiteral("1310|8202|PDMR")}));

    auto second = Release();
    Line(*second, "M2");
    EXPECT_EQ(second->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), C("6"));
    second->SaveData(true);
    const int secondID = second->CurrentDocumentKey();
    EXPECT_EQ(JournalOfRelease(secondID), (QStringList{QStringLiteral("1301|-1503|PDMR"), QStringLiteral("1310|1503|PDMR")}));
    // Every planned material is released in full, no result yet: the job is still open.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, MAXDATE is not null from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("0|True")});
    auto order = Make<TdmWorkOrder>(WorkOrder);
    QStringList taken;
    for (order->tblWODetMat.First(); !order->tblWODetMat.Eof(); order->tblWODetMat.Next())
        taken << order->tblWODetMat.FieldByName(QStringLiteral("QTYTAKEN"))->AsString();
    EXPECT_EQ(taken, (QStringList{QStringLiteral("6"), QStringLiteral("10")}));
    order.reset();

    auto edit = Make<TdmMaterialRelease>(firstID);
    edit->tblMatRlsDet.First();
    edit->tblMatRlsDet.Edit();
    edit->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("5"));
    edit->tblMatRlsDet.Post();
    edit->tblMatRlsDet.Last();
    edit->tblMatRlsDet.Delete();
    edit->SaveData(true);
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|95"), QStringLiteral("M2|1|494"), QStringLiteral("M3|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(JournalOfRelease(firstID), (QStringList{QStringLiteral("1301|-6000|PDMR"), QStringLiteral("1310|6000|PDMR")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    // The work-in-process account holds what the two releases took.
    EXPECT_EQ(Balance("1310"), C("7503"));
}

// A release whose commit fails after everything is posted (the fault comes just before the
// commit) stores nothing: no release, no history, no journal, no stock taken.
TEST_F(ProductionPostingTest, AReleaseFailingHalfWayStoresNothing)
{
    const QStringList stock = StockByHistory();
    auto dm = Release();
    Line(*dm, "M1");
    Line(*dm, "M2", "3");
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("connection lost"));
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLSDET")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'MR'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where SOURCE = 'PD'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(StockByHistory(), stock);
    EXPECT_EQ(StockByBalance(), stock);
}

// Two clerks on two connections each type a release of the last bottle of glue; the first saves.
// The second's save is refused with the shortage message (none left) and stores nothing of it.
// A line asking for more than there is is refused as it is typed.
TEST_F(ProductionPostingTest, TwoClerksReleasingTheLastUnit)
{
    testsupport::ScriptedDialogs dialogs;
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = Release();
    auto b = Release(other.get());
    Line(*a, "M3", "1");
    Line(*b, "M3", "1");
    a->SaveData(true);
    // Both were given the same number: the second clerk takes the next one when asked.
    dialogs.Answer(mrYes);
    const QString shortage = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M3'"), QString()}) + QStringLiteral("\r[") +
                             STR_AVAILABLEQTY.Text() + QStringLiteral(" = 0 BTL]");
    EXPECT_EQ(MessageOf([&] { b->SaveData(true); }), shortage);
    b.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, sum(QUANTITY) from ITEMHIST where ITEMNO = 'M3' group by ITEMNO")),
              QStringList{QStringLiteral("M3|0")});

    auto more = Release();
    more->tblMatRlsDet.Append();
    more->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
    more->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("3"));
    more->tblMatRlsDet.FieldByName(QStringLiteral("UNIT"))->SetAsString(QStringLiteral("SAK"));
    EXPECT_EQ(MessageOf([&] { more->tblMatRlsDet.Post(); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M1'"), QString()}) + QStringLiteral("\r[") +
                  STR_AVAILABLEQTY.Text() + QStringLiteral(" = 2 SAK]"));
}

// A stored release of the last unit, opened again: what it took is given back to its own stock
// check (its line kept at the unit saves), one unit more is refused.
TEST_F(ProductionPostingTest, AStoredReleaseOfTheLastUnitKeepsItsOwnUnit)
{
    auto first = Release();
    Line(*first, "M3", "1");
    first->SaveData(true);
    const int id = first->CurrentDocumentKey();
    first.reset();
    auto again = Make<TdmMaterialRelease>(id);
    TDataSet& l = again->tblMatRlsDet;
    ASSERT_TRUE(l.Locate(QStringLiteral("ITEMNO"), Variant(QStringLiteral("M3")), 0));
    for (const auto& [quantity, refused] : {std::pair{"1", false}, std::pair{"2", true}}) {
        l.Edit();
        l.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C(quantity));
        EXPECT_EQ(MessageOf([&] { l.Post(); }) != QStringLiteral("<no error>"), refused) << quantity;
        if (refused)
            l.Cancel();
    }
    again->SaveData(true);
    again.reset();
    EXPECT_EQ(Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'M3'")), QStringList{QStringLiteral("0")});
}

// The refusals of the header and lines, each naming what is wrong.
TEST_F(ProductionPostingTest, RefusalsNameWhatIsWrong)
{
    auto none = Make<TdmMaterialRelease>(-1);
    EXPECT_EQ(MessageOf([&] { none->tblMatRlsDet.Append(); }), Format(MSG_ERROR_EMPTY.Text(), {strWorkOrder.Text()}));
    auto dm = Release();
    Line(*dm, "M1");
    EXPECT_EQ(MessageOf([&] { dm->tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(900); }),
              MSG_DELETE_DETAIL_FIRST.Text() + u'!');
    dm->tblMatRlsDet.Append();
    EXPECT_EQ(MessageOf([&] { dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("P")); }) ==
                  QStringLiteral("<no error>"),
              false);
    dm->tblMatRlsDet.Cancel();
    Exec(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'M2'"));
    Commit();
    dm->tblMatRlsDet.Append();
    EXPECT_NE(MessageOf([&] { dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M2")); }),
              QStringLiteral("<no error>"));
}

// Without a default work-in-process account a release and a result are refused with the account
// named as the preferences name it; nothing is kept.
TEST_F(ProductionPostingTest, AReleaseWithoutAWorkInProcessAccountIsRefused)
{
    Exec(QStringLiteral("delete from DEFACCNT where NAME = 'WIP_INVENTORY'"));
    Commit();
    const QString refused = QStringLiteral("Default Account for WIP Inventory is not yet defined....\rSee \"Preferences\"");
    auto dm = Release();
    Line(*dm, "M1", "2");
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), refused);
    dm.reset();
    auto result = Result();
    ASSERT_FALSE(result->tblProdResultDet.IsEmpty());
    EXPECT_EQ(MessageOf([&] { result->SaveData(true); }), refused);
    result.reset();
    EXPECT_EQ(Rows(QStringLiteral("select (select count(*) from MATRLS), (select count(*) from PRODRESULT) from RDB$DATABASE")),
              QStringList{QStringLiteral("0|0")});
}

// A template another user removes leaves a result being entered: it takes the default template,
// or none.
TEST_F(ProductionPostingTest, ATemplateRemovedByAnotherUserLeavesAnOpenResult)
{
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (881, 23, 'Hasil Lama', 0)"));
    auto dm = Result();
    TField* t = dm->tblProdResult.FieldByName(QStringLiteral("TEMPLATEID"));
    t->SetAsInteger(881);
    ExecCommit(QStringLiteral("delete from TEMPLATE where TEMPLATEID = 881"));
    dm->EventAlert(QStringLiteral("TEMPLATE"));
    EXPECT_NE(t->AsInteger(), 881);
    if (!t->IsNull())
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TEMPLATE where TEMPLATEID = %1 and TEMPLATETYPE = 23").arg(t->AsInteger())),
                  QStringList{QStringLiteral("1")});
}

// Another user's change marks an open release: the next edit reads it again. Every registered item
// event does (a renamed item too); the lists' own events do not.
TEST_F(ProductionPostingTest, OtherUsersChangesMarkAnOpenRelease)
{
    ReleaseAll("2", "-");
    const int id = SelectKeptRelease();
    const struct {
        QString Event;
        bool Reloaded;
    } cases[] = {
        {QStringLiteral("ITEMNOCHANGE"), true},
        {QStringLiteral("ITEMM1"), true},
        {QStringLiteral("MATERIAL_RELEASE%1").arg(id), true},
        {QStringLiteral("ITEM"), false},
        {QStringLiteral("WORK_ORDER"), false},
        {QStringLiteral("TEMPLATE"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event.toStdString());
        auto dm = Make<TdmMaterialRelease>(id);
        dm->ShowChangeMessages = false;
        dm->EventAlert(c.Event);
        dm->tblMatRls.Edit();
        EXPECT_EQ(dm->Reloaded(), c.Reloaded);
        dm->tblMatRls.Cancel();
    }
}

// The road of production: two releases put 6 x 1,200 + 4 x 250.5 and 6 x 250.5 (9,705) into work
// in process; one result of the 4 chairs at 100 % takes exactly that, the chairs come into stock at
// 2,426.25 each, work in process is back at 0 and the job is finished.
TEST_F(ProductionPostingTest, AResultAtAHundredPercentTakesTheJobsWholeCost)
{
    ReleaseAll("6", "4");
    ReleaseAll("-", nullptr);
    EXPECT_EQ(Balance("1310"), C("9705"));
    auto dm = Result();
    ASSERT_EQ(dm->tblProdResultDet.RecordCount(), 1);
    EXPECT_EQ(R(*dm, "ITEMNO")->AsString(), QStringLiteral("P"));
    EXPECT_EQ(R(*dm, "QUANTITY")->AsCurrency(), C("4"));
    EXPECT_EQ(R(*dm, "PORTION")->AsCurrency(), C("100"));
    EXPECT_EQ(R(*dm, "TOTALCOST")->AsCurrency(), C("9705"));
    EXPECT_EQ(R(*dm, "COST")->AsCurrency(), C("2426.25"));
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Rows(QStringLiteral("select h.GLACCOUNT, h.BASEAMOUNT, h.SOURCE || h.TRANSTYPE from GLHIST h where h.GLHISTID = (select "
                                  "GLHISTID from PRODRESULT where ID = %1) order by h.BASEAMOUNT").arg(id)),
              (QStringList{QStringLiteral("1310|-9705|PDRES"), QStringLiteral("1301|9705|PDRES")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, TXTYPE from ITEMHIST where TXTYPE = 'RG'")), QStringList{QStringLiteral("P|4|RG")});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|94"), QStringLiteral("M2|1|490"), QStringLiteral("M3|1|1"),
                                             QStringLiteral("P|1|4")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("1")});
}

// A job of 3 chairs (its lines scaled to 4.5 kg and 7.5 nails, 7,278.75 released) made in two
// results: 1 chair takes 33.3333 % rounded once (2,426.2476), the 2 chairs that complete the job
// take what is left (4,852.5024, 2,426.2512 each); a third result above 100 % is refused; work in
// process ends at exactly 0.
TEST_F(ProductionPostingTest, ResultsShareTheJobsCostByPortionAndEndExact)
{
    {
        auto order = Make<TdmWorkOrder>(WorkOrder);
        order->tblWODet.Edit();
        order->tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("3"));
        order->tblWODet.Post();
        order->SaveData(true);
    }
    ReleaseAll(nullptr, nullptr);
    EXPECT_EQ(Balance("1310"), C("7278.75"));
    auto first = Result();
    first->tblProdResultDet.Edit();
    R(*first, "QUANTITY")->SetAsCurrency(C("1"));
    first->tblProdResultDet.Post();
    EXPECT_EQ(R(*first, "PORTION")->AsCurrency(), C("33.3333"));
    EXPECT_EQ(R(*first, "TOTALCOST")->AsCurrency(), C("2426.2476"));
    first->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("0")});

    auto second = Result();
    EXPECT_EQ(R(*second, "QUANTITY")->AsCurrency(), C("2"));
    EXPECT_EQ(R(*second, "PORTION")->AsCurrency(), C("66.6667"));
    EXPECT_EQ(R(*second, "TOTALCOST")->AsCurrency(), C("4852.5024"));
    EXPECT_EQ(R(*second, "COST")->AsCurrency(), C("2426.2512"));
    second->SaveData(true);
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("1")});

    auto third = Make<TdmProdMatResult>(-1);
    third->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
    third->tblProdResultDet.Append();
    R(*third, "WODETID")->SetAsInteger(Job);
    R(*third, "ITEMNO")->SetAsString(QStringLiteral("P"));
    R(*third, "PORTION")->SetAsCurrency(C("10"));
    EXPECT_EQ(MessageOf([&] { third->tblProdResultDet.Post(); }),
              MSG_CANNOT_MORE100.Text().replace(QStringLiteral("%s"), ProductionText::TOTAL_PORTION.Text()));
}

// A job whose quantity is 0 is told by name, not divided by.
TEST_F(ProductionPostingTest, AJobOfQuantityZeroIsTold)
{
    Exec(QStringLiteral("update WODET set QUANTITY = 0 where ID = %1").arg(Job));
    Commit();
    auto dm = Make<TdmProdMatResult>(-1);
    dm->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
    dm->tblProdResult.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(Job);
    dm->tblProdResultDet.First();
    dm->tblProdResultDet.Edit();
    EXPECT_EQ(MessageOf([&] { R(*dm, "QUANTITY")->SetAsCurrency(C("2")); }),
              Format(ProductionText::JOB_QUANTITY_ZERO.Text(), {QStringLiteral("Kursi makan")}));
}

// A release deleted from its list takes back exactly its item history and its journal rows; a
// delete whose commit fails leaves the release whole; a user without the right is refused.
TEST_F(ProductionPostingTest, DeletingAReleaseTakesBackExactlyWhatItPosted)
{
    const QStringList before = StockByHistory();
    ReleaseAll("6", "4");
    const int kept = SelectKeptRelease();
    ReleaseAll("-", "6");
    const int deleted = Rows(QStringLiteral("select max(ID) from MATRLS")).value(0).toInt();
    const QStringList afterBoth = StockByHistory();
    const auto list = [this] {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        auto dm = std::make_unique<TdmMaterialReleases>(p);
        dm->RegisterEvents = false;
        dm->FilterByDate = false;
        dm->Connect();
        return dm;
    };
    {
        auto dm = list();
        EXPECT_EQ(dm->tblList.RecordCount(), 2);
        dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
        EXPECT_EQ(MessageOf([&] { dm->DeleteAndCommit(deleted); }), QStringLiteral("connection lost"));
    }
    EXPECT_EQ(StockByHistory(), afterBoth);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLSDET where ID = %1").arg(deleted)), QStringList{QStringLiteral("1")});
    {
        auto dm = list();
        EXPECT_TRUE(dm->DeleteAndCommit(deleted));
        EXPECT_EQ(dm->tblList.RecordCount(), 1);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLS where ID = %1").arg(deleted)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = %1 and TXTYPE = 'MR'").arg(deleted)),
              QStringList{QStringLiteral("0")});
    // What is left is the first release only: 6 kg and 4 nails out, its journal of 8,202.
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|94"), QStringLiteral("M2|1|496"), QStringLiteral("M3|1|1")}));
    EXPECT_NE(StockByHistory(), before);
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(Balance("1310"), C("8202"));
    EXPECT_EQ(JournalOfRelease(kept), (QStringList{QStringLiteral("1301|-8202|PDMR"), QStringLiteral("1310|8202|PDMR")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 150 and STATUS = 2")),
              QStringList{QStringLiteral("1")});

    Exec(QStringLiteral("update USERS set MRC = 0 where USERID = 1"));
    Commit();
    auto refused = list();
    EXPECT_NE(MessageOf([&] { refused->DeleteAndCommit(kept); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("1")});
}

namespace {
class StoredResultsTest : public ProductionPostingTest {
protected:
    // The stored results of the job against plain sums: work in process back at 0, the product
    // lines taking exactly what the releases put in less the by-products, each result's journal
    // its lines' totals, each line's item history at the line's cost.
    void ExpectWholeCostTaken(const char* step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1310'")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select (select coalesce(sum(COST), 0) from MATRLSDET) - (select coalesce(sum(TOTALCOST), 0) from "
                                      "PRODRESULTDET) from RDB$DATABASE")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select r.RESULTNO from PRODRESULT r where (select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h where "
                                      "h.GLHISTID = r.GLHISTID and h.GLACCOUNT = '1310') <> -(select sum(d.TOTALCOST) from PRODRESULTDET d "
                                      "where d.ID = r.ID)")),
                  QStringList{});
        EXPECT_EQ(Rows(QStringLiteral("select d.SEQ from PRODRESULTDET d join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where h.COST <> d.COST "
                                      "or h.QUANTITY <> d.QUANTITY or h.TXTYPE <> 'RG'")),
                  QStringList{});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODRESULTDET d where not exists (select 1 from ITEMHIST h where h.ITEMHISTID = "
                                      "d.ITEMHISTID)")),
                  QStringList{QStringLiteral("0")});
        EXPECT_TRUE(UnbalancedJournals().empty());
        EXPECT_EQ(StockByBalance(), StockByHistory());
    }
    QStringList ProductTotals()
    {
        return Rows(QStringLiteral("select d.TOTALCOST, d.COST from PRODRESULTDET d where d.PORTION > 0 order by d.ID, d.SEQ"));
    }
};
} // namespace

// A job of 3 chairs made in two results (1 chair at 33.3333 %, then the 2 that complete it) after
// a release of the wood (5,400) and one of the nails (1,878.75). A release changed after the job
// reached 100 % (the nails down to 6.5: 1,628.25), deleted from its list, and a by-product taken
// back (1 kg of wood at its standard 1,000) each re-cost the two stored results: the first takes
// its portion rounded once, the second what is left, their history and journals posted again. A
// change whose commit fails re-costs nothing.
TEST_F(StoredResultsTest, StoredResultsFollowTheJobsCost)
{
    {
        auto order = Make<TdmWorkOrder>(WorkOrder);
        order->tblWODet.Edit();
        order->tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("3"));
        order->tblWODet.Post();
        order->SaveData(true);
    }
    ReleaseAll(nullptr, "-");
    ReleaseAll("-", nullptr);
    const int nails = SelectKeptRelease();
    {
        auto first = Result();
        first->tblProdResultDet.Edit();
        R(*first, "QUANTITY")->SetAsCurrency(C("1"));
        first->tblProdResultDet.Post();
        first->SaveData(true);
    }
    Result()->SaveData(true);
    EXPECT_EQ(ProductTotals(), (QStringList{QStringLiteral("2426.2476|2426.2476"), QStringLiteral("4852.5024|2426.2512")}));
    ExpectWholeCostTaken("both results");

    {
        auto edit = Make<TdmMaterialRelease>(nails);
        edit->tblMatRlsDet.First();
        edit->tblMatRlsDet.Edit();
        edit->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("6.5"));
        edit->tblMatRlsDet.Post();
        edit->SaveData(true);
    }
    // 7,028.25 x 33.3333 % = 2,342.7477; the second takes 4,685.5023 (2,342.75115 a chair, rounded).
    EXPECT_EQ(ProductTotals(), (QStringList{QStringLiteral("2342.7477|2342.7477"), QStringLiteral("4685.5023|2342.7512")}));
    ExpectWholeCostTaken("a release changed");

    const QStringList kept = ProductTotals();
    const QString history = QStringLiteral("select ITEMHISTID, COST from ITEMHIST where TXTYPE = 'RG' order by 1");
    const QStringList keptHistory = Rows(history);
    {
        auto edit = Make<TdmMaterialRelease>(nails);
        edit->tblMatRlsDet.First();
        edit->tblMatRlsDet.Edit();
        edit->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("5"));
        edit->tblMatRlsDet.Post();
        edit->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
        EXPECT_EQ(MessageOf([&] { edit->SaveData(true); }), QStringLiteral("connection lost"));
    }
    EXPECT_EQ(ProductTotals(), kept);
    EXPECT_EQ(Rows(history), keptHistory);
    ExpectWholeCostTaken("a change that failed");

    EXPECT_TRUE(List<TdmMaterialReleases>()->DeleteAndCommit(nails));
    // 5,400 x 33.3333 % = 1,799.9982; the second 3,600.0018.
    EXPECT_EQ(ProductTotals(), (QStringList{QStringLiteral("1799.9982|1799.9982"), QStringLiteral("3600.0018|1800.0009")}));
    ExpectWholeCostTaken("a release deleted");

    {
        auto back = Make<TdmProdMatResult>(-1);
        back->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        back->tblProdResultDet.Append();
        R(*back, "WODETID")->SetAsInteger(Job);
        R(*back, "ITEMNO")->SetAsString(QStringLiteral("M1"));
        R(*back, "PORTION")->SetAsCurrency(Currency());
        R(*back, "QUANTITY")->SetAsCurrency(C("1"));
        back->tblProdResultDet.Post();
        back->SaveData(true);
    }
    // 4,400 x 33.3333 % = 1,466.6652; the second 2,933.3348.
    EXPECT_EQ(ProductTotals(), (QStringList{QStringLiteral("1466.6652|1466.6652"), QStringLiteral("2933.3348|1466.6674")}));
    ExpectWholeCostTaken("a by-product");
    // Its nails no longer released in full, the job is open again.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("0")});
}

namespace {
class ProductionListsTest : public ProductionPostingTest {
protected:
    QString One(const QString& sql) { return Rows(sql).value(0); }
    QStringList DeleteAudit(const QString& number)
    {
        return Rows(QStringLiteral("select STATUS, INVOICENO from AUDIT where INVOICENO = '%1' and STATUS = 0").arg(number));
    }
};
} // namespace

// The work-order list by its filters; a work order whose job a release draws on is refused by
// name and keeps every line; one without is deleted whole with its jobs, materials and
// conversion costs, its audit row and its deleted-transaction history, and a fault before the
// commit leaves it whole.
TEST_F(ProductionListsTest, WorkOrdersListedByFilterAndDeletedWhole)
{
    const QString number = One(QStringLiteral("select WONO from WO where ID = %1").arg(WorkOrder));
    auto list = List<TdmWOList>();
    EXPECT_EQ(list->tblList.RecordCount(), 1);
    struct Case {
        const char* name;
        std::function<void(TdmWOList&)> set;
        int rows;
    };
    Exec(QStringLiteral("insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME) values (800, 'PJ-8', 'Andi')"));
    Exec(QStringLiteral("update WO set PERSONINCHARGEID = 800 where ID = %1").arg(WorkOrder));
    Commit();
    const int pic = 800;
    const std::vector<Case> cases{
        {"neither open nor closed", [](TdmWOList& l) { l.ShowOnProcess = false; }, 0},
        {"closed only", [](TdmWOList& l) { l.ShowOnProcess = false; l.ShowClosed = true; }, 0},
        {"open and closed", [](TdmWOList& l) { l.ShowClosed = true; }, 1},
        {"its person in charge", [pic](TdmWOList& l) { l.PersonInChargeID = pic; }, 1},
        {"another person in charge", [pic](TdmWOList& l) { l.PersonInChargeID = pic + 1000; }, 0},
        {"dates before it", [](TdmWOList& l) { l.WODateFrom = l.WODateTo = TDateTime::FromQDate(QDate(2001, 1, 1)); }, 0},
        {"no date filter", [](TdmWOList& l) { l.FilterByWODate = false; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ResetFilter();
        c.set(*list);
        list->Refresh();
        EXPECT_EQ(list->tblList.RecordCount(), c.rows);
    }

    ReleaseAll("6", "4");
    const int release = SelectKeptRelease();
    EXPECT_EQ(MessageOf([&] { list->DeleteAndCommit(WorkOrder); }),
              Format(MSG_DELETE_DEPTPROJ.Text(), {number, TypeMaterialRelease.Text()}));
    EXPECT_EQ(One(QStringLiteral("select count(*) from WODET where WOID = %1").arg(WorkOrder)), QStringLiteral("1"));
    EXPECT_EQ(One(QStringLiteral("select count(*) from WODETMAT")), QStringLiteral("2"));
    EXPECT_TRUE(List<TdmMaterialReleases>()->DeleteAndCommit(release));

    list->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { list->DeleteAndCommit(WorkOrder); }), QStringLiteral("connection lost"));
    EXPECT_EQ(One(QStringLiteral("select count(*) from WODETMAT")), QStringLiteral("2"));
    list->OnBeforeCommit = nullptr;
    EXPECT_TRUE(list->DeleteAndCommit(WorkOrder));
    for (const char* table : {"WO", "WODET", "WODETMAT", "WODETEXPENSE"})
        EXPECT_EQ(One(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), QStringLiteral("0")) << table;
    EXPECT_EQ(Rows(QStringLiteral("select DOCUMENTNO from TRANSHISTORY where KINDCODE = 145 and STATUS = 2")), QStringList{number});
    EXPECT_EQ(DeleteAudit(number), QStringList{QStringLiteral("0|") + number});
    EXPECT_FALSE(list->DeleteAndCommit(WorkOrder));
}

// The masters' lists: a person in charge or a production department a work order names is refused
// by name, a free one deleted with its audit row; deleting a person in charge needs the right that
// deletes a work order; a bill goes with its materials; conversion costs by their suspended filter.
TEST_F(ProductionListsTest, MastersDeletedWithTheirRightsAndReferences)
{
    // The work order's person in charge and department.
    const int pic = 800, dept = 800;
    const QString picNo = QStringLiteral("PJ-8"), deptName = QStringLiteral("Potong");
    Exec(QStringLiteral("insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME) values (800, 'PJ-8', 'Andi')"));
    Exec(QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (800, 'Potong')"));
    Exec(QStringLiteral("update WO set PERSONINCHARGEID = 800, PRODDEPARTMENTID = 800 where ID = %1").arg(WorkOrder));
    Exec(QStringLiteral("insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME) values (900, 'PJ-9', 'Budi')"));
    Exec(QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME, DESCRIPTION) values (900, 'Rakit', 'Perakitan')"));
    Exec(QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (900, 'BY-9', 'Listrik', 1)"));
    Exec(QStringLiteral("update USERS set STDCOSTC = 1, BOMC = 1 where USERID = 1"));
    Commit();

    auto people = List<TdmPersonsInCharge>();
    int sounds = 0;
    people->OnPlaySound = [&](QObject*) { ++sounds; };
    EXPECT_EQ(MessageOf([&] { people->DeleteAndCommit(pic); }), Format(MSG_DELETE_DEPTPROJ.Text(), {picNo, TypeWorkOrder.Text()}));
    EXPECT_EQ(sounds, 0);
    EXPECT_TRUE(people->DeleteAndCommit(900));
    // The committed delete is sounded once.
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(One(QStringLiteral("select count(*) from PERSONINCHARGE where INCHARGEID = 900")), QStringLiteral("0"));
    EXPECT_EQ(DeleteAudit(QStringLiteral("PJ-9")), QStringList{QStringLiteral("0|PJ-9")});

    auto departments = List<TdmProdDepartments>();
    EXPECT_EQ(MessageOf([&] { departments->DeleteAndCommit(dept); }), Format(MSG_DELETE_DEPTPROJ.Text(), {deptName, TypeWorkOrder.Text()}));
    EXPECT_TRUE(departments->DeleteAndCommit(900));
    EXPECT_EQ(DeleteAudit(QStringLiteral("Rakit")), QStringList{QStringLiteral("0|Rakit")});

    auto costs = List<TdmConvertionCosts>();
    const int all = costs->tblList.RecordCount();
    costs->SuspendedFilter = 1;
    costs->Refresh();
    EXPECT_EQ(costs->tblList.RecordCount(), 1);
    costs->SuspendedFilter = 0;
    costs->Refresh();
    EXPECT_EQ(costs->tblList.RecordCount(), all - 1);
    // Suspended, so not among the active ones shown: deleted once the list shows it.
    EXPECT_FALSE(costs->DeleteAndCommit(900));
    costs->SuspendedFilter = 2;
    costs->Refresh();
    EXPECT_TRUE(costs->DeleteAndCommit(900));
    EXPECT_EQ(DeleteAudit(QStringLiteral("BY-9")), QStringList{QStringLiteral("0|BY-9")});

    auto bills = List<TdmBOMList>();
    EXPECT_EQ(bills->tblList.RecordCount(), 1);
    bills->ItemNoFilter = QStringLiteral("M1");
    bills->Refresh();
    EXPECT_EQ(bills->tblList.RecordCount(), 0);
    EXPECT_FALSE(bills->DeleteAndCommit(1));
    bills->ItemNoFilter.clear();
    bills->Refresh();
    EXPECT_TRUE(bills->DeleteAndCommit(1));
    EXPECT_EQ(One(QStringLiteral("select count(*) from PRODBOMMAT where BOMID = 1")), QStringLiteral("0"));
    EXPECT_EQ(DeleteAudit(QStringLiteral("B-1")), QStringList{QStringLiteral("0|B-1")});

    // Persons in charge have no delete right of their own: a clerk with no rights at all deletes
    // one no work order names. The other lists refuse with the plain refusal.
    Exec(QStringLiteral("update USERS set PORDERC = 0, STDCOSTC = 0, BOMC = 0 where USERID = 1"));
    Exec(QStringLiteral("insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME) values (901, 'PJ-10', 'Sari')"));
    Exec(QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (901, 'BY-10', 'Air', 0)"));
    Commit();
    EXPECT_TRUE(List<TdmPersonsInCharge>()->DeleteAndCommit(901));
    EXPECT_EQ(One(QStringLiteral("select count(*) from PERSONINCHARGE where INCHARGEID = 901")), QStringLiteral("0"));
    EXPECT_EQ(MessageOf([&] { List<TdmConvertionCosts>()->DeleteAndCommit(901); }), MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(MessageOf([&] { List<TdmWOList>()->DeleteAndCommit(WorkOrder); }), MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(One(QStringLiteral("select count(*) from PRODEXPENSE where EXPENSEID = 901")), QStringLiteral("1"));
}

// The period end's expenses are part of a job's cost: once its stored result has taken the job's
// whole cost, a period end allocating 295 to the job re-costs the result through the posting
// floor's routine, which the manufacturing module sets at start-up; a later change of the
// expenses followed by a change of the job's planned cost in its work order re-costs it again.
// Work in process ends at 0 each time.
TEST_F(ProductionPostingTest, PeriodEndsAndWorkOrderChangesRecostStoredResults)
{
    RegisterProductionForms();
    ReleaseAll("6", "4");
    ReleaseAll("-", nullptr);
    auto dm = Result();
    dm->SaveData(true);
    dm.reset();
    const auto total = [this] { return Rows(QStringLiteral("select sum(TOTALCOST) from PRODRESULTDET where PORTION > 0")); };
    ASSERT_EQ(total(), QStringList{QStringLiteral("9705")});
    Exec(QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN) values (1, 1, 2026)"));
    Exec(QStringLiteral("insert into PEPRODUCTION (ID, PEID, GLACCOUNT, ALLOCATEDAMOUNT) values (1, 1, '1310', 295)"));
    Exec(QStringLiteral("insert into PEEXPENSEPROD (ID, SEQ, WODETID, AMOUNT) values (1, 1, %1, 295)").arg(Job));
    // What the period end's journal puts into work in process.
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, "
                        "TRANSTYPE) values (99001, 1, '1310', 295, 295, '2026-01-31', 2026, 1, 'PE', 'MFG')"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, "
                        "TRANSTYPE) values (99001, 2, '1301', -295, -295, '2026-01-31', 2026, 1, 'PE', 'MFG')"));
    RecostProductionJobs(Q(), PeriodEndJobs(Q(), 1), 1);
    Commit();
    EXPECT_EQ(total(), QStringList{QStringLiteral("10000")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());

    Exec(QStringLiteral("update PEEXPENSEPROD set AMOUNT = 495 where ID = 1"));
    Exec(QStringLiteral("update GLHIST set BASEAMOUNT = 495, PRIMEAMOUNT = 495 where GLHISTID = 99001 and SEQ = 1"));
    Exec(QStringLiteral("update GLHIST set BASEAMOUNT = -495, PRIMEAMOUNT = -495 where GLHISTID = 99001 and SEQ = 2"));
    Commit();
    auto order = Make<TdmWorkOrder>(WorkOrder);
    order->tblWODet.Edit();
    order->tblWODet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("5"));
    order->tblWODet.Post();
    ASSERT_FALSE(order->ChangedCosts().isEmpty());
    order->SaveData(true);
    EXPECT_EQ(total(), QStringList{QStringLiteral("10200")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

namespace {
// Serial numbers on the lines: the motors (M4) keep one number each and two are in stock in
// warehouse 1, A-3 is known but has left already; the chairs are given a number each
// as they come out of production.
class SerialNumberLinesTest : public ProductionPostingTest {
protected:
    void SetUp() override
    {
        ProductionPostingTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT, MANAGESN, "
                 "FORCESN, SERIALNUMBERTYPE) values ('M4', 'Motor', 0, 1, 'PCS', 500, '1301', 1, 1, 1)",
                 "update ITEM set MANAGESN = 1, FORCESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'P'",
                 "update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where USERID = 1",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'A-1', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'A-2', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (903, 'A-3', 1, 'M4')",
                 "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (904, 'A-4', 1, 'M4')",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 904, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 902, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 903, 1, 1)",
                 "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9005, 903, 1, -1)",
             })
            Exec(QString::fromLatin1(s));
        Exec(Purchase(9004, "M4", 4, "500"));
        Exec(QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, TRANSDATE, "
                            "COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9005, 'M4', -1, 0, 0, 2026, 1, 'A', "
                            "'2026-01-11', 500, 500, 1, 1, 0)"));
        Commit();
    }
    // Puts the numbers on the module's current line through the serial-number entry; what the
    // entry refuses or skips is told back, one text per number.
    template <class DM> QStringList Enter(DM& dm, const QStringList& numbers, bool create = false)
    {
        QStringList told;
        const TInsertSNForm_Data data = dm.LineSerialNumberData();
        TdmInsertSN sn(nullptr, Db.get(), 1);
        sn.OnInformation = [&](const QString& text) { told << text; };
        sn.AttachDetail(data);
        for (const QString& n : numbers) {
            const QString m = MessageOf([&] { sn.AddSerialNumber(QString(), n, Currency(1), Date(), create, false, false); });
            if (m != QStringLiteral("<no error>"))
                told << m;
        }
        return told;
    }
    // Each number's stock by its history, and the warehouse of the item history its lines hang on.
    QStringList NumberStock(const char* item)
    {
        return Rows(QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SERIALNUMBERS s join SNHISTORY h on h.SNID = "
                                   "s.SNID where s.ITEMNO = '%1' group by s.SERIALNUMBER order by 1")
                        .arg(QString::fromLatin1(item)));
    }
    QStringList NumbersOf(const char* lineTable, int id)
    {
        return Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.WAREHOUSEID, i.QUANTITY from %1 d join SNHISTORY h on h.ITEMHISTID = "
                                   "d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on i.ITEMHISTID = d.ITEMHISTID "
                                   "where d.ID = %2 order by 1")
                        .arg(QString::fromLatin1(lineTable))
                        .arg(id));
    }
    QString Focus;
};
} // namespace

// A release of two motors: refused without their numbers (cursor on the line's numbers), a number
// not on file, one that has left, one already on the line and one another line holds each told;
// saved with it takes both out of stock of warehouse 1. A second release cannot take
// A-1 again. A result of the 4 chairs takes four new numbers into stock. Deleting the result from
// its list is refused while one of its numbers has left, and afterwards takes its numbers away;
// deleting the release puts back.
TEST_F(SerialNumberLinesTest, ReleasesAndResultsMoveTheirLinesSerialNumbers)
{
    auto dm = Release();
    dm->OnFocusDetailField = [this](QObject*, const QString& field) { Focus = field; };
    dm->tblMatRlsDet.Append();
    dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M4"));
    dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("2"));
    EXPECT_EQ(MessageOf([&] { dm->tblMatRlsDet.Post(); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("M4")}));
    EXPECT_EQ(Focus, QStringLiteral("SN"));
    EXPECT_EQ(Enter(*dm, {QStringLiteral("A-9"), QStringLiteral("A-3"), QStringLiteral("A-1"), QStringLiteral("A-1")}),
              (QStringList{Format(SNText::NOT_FOUND.Text(), {SNText::NUMBER.Text() + QStringLiteral(" \"A-9\"")}),
                           Format(SNText::NO_STOCK.Text(), {QStringLiteral("\"A-3\"")}),
                           Format(SNText::ALREADY_EXIST.Text(), {QStringLiteral("\"A-1\"")}) + QStringLiteral(". ") +
                               Format(SNText::SKIPPED.Text(), {SNText::NUMBER.Text()})}));
    EXPECT_EQ(MessageOf([&] { dm->tblMatRlsDet.Post(); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("M4")}));
    EXPECT_EQ(Enter(*dm, {QStringLiteral("A-2")}), QStringList{});
    dm->tblMatRlsDet.Post();
    // A second line of one motor cannot take a number the first line holds.
    dm->tblMatRlsDet.Append();
    dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M4"));
    dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("1"));
    EXPECT_EQ(Enter(*dm, {QStringLiteral("A-2"), QStringLiteral("A-4")}),
              QStringList{Format(SNText::NO_STOCK.Text(), {QStringLiteral("\"A-2\"")})});
    // Given up, the line takes A-4 off again.
    dm->tblMatRlsDet.Cancel();
    // A line of an item without numbers has none to enter.
    Line(*dm, "M1", "1");
    EXPECT_EQ(MessageOf([&] { dm->LineSerialNumberData(); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    dm->tblMatRlsDet.Cancel();
    dm->SaveData(true);
    const int release = dm->CurrentDocumentKey();
    dm.reset();
    EXPECT_EQ(NumbersOf("MATRLSDET", release), (QStringList{QStringLiteral("A-1|-1|1|-2"), QStringLiteral("A-2|-1|1|-2")}));
    EXPECT_EQ(NumberStock("M4"), (QStringList{QStringLiteral("A-1|0"), QStringLiteral("A-2|0"), QStringLiteral("A-3|0"), QStringLiteral("A-4|1")}));

    auto again = Release();
    again->tblMatRlsDet.Append();
    again->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M4"));
    EXPECT_EQ(Enter(*again, {QStringLiteral("A-1")}), QStringList{Format(SNText::NO_STOCK.Text(), {QStringLiteral("\"A-1\"")})});
    again.reset();

    ReleaseAll("6", "10");
    auto result = Result();
    result->OnFocusDetailField = [this](QObject*, const QString& field) { Focus = field; };
    Focus.clear();
    EXPECT_EQ(MessageOf([&] { result->SaveData(true); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("P")}));
    EXPECT_EQ(Focus, QStringLiteral("SN"));
    EXPECT_EQ(Enter(*result, {QStringLiteral("K-1"), QStringLiteral("K-2"), QStringLiteral("K-3"), QStringLiteral("K-4")}, true), QStringList{});
    result->SaveData(true);
    const int resultID = result->CurrentDocumentKey();
    result.reset();
    EXPECT_EQ(NumbersOf("PRODRESULTDET", resultID), (QStringList{QStringLiteral("K-1|1|1|4"), QStringLiteral("K-2|1|1|4"),
                                                                 QStringLiteral("K-3|1|1|4"), QStringLiteral("K-4|1|1|4")}));
    EXPECT_EQ(NumberStock("P"), (QStringList{QStringLiteral("K-1|1"), QStringLiteral("K-2|1"), QStringLiteral("K-3|1"), QStringLiteral("K-4|1")}));

    // K-2 has left (a sale of it): the result cannot be taken back.
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select 9100, SNID, 1, -1 from SERIALNUMBERS where "
                        "SERIALNUMBER = 'K-2'"));
    Commit();
    {
        auto list = List<TdmProdMatResults>();
        EXPECT_EQ(MessageOf([&] { list->DeleteAndCommit(resultID); }), Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("K-2")}));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODRESULT where ID = %1").arg(resultID)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(NumberStock("P").size(), 4);
    Exec(QStringLiteral("delete from SNHISTORY where ITEMHISTID = 9100"));
    Commit();
    {
        auto list = List<TdmProdMatResults>();
        EXPECT_TRUE(list->DeleteAndCommit(resultID));
    }
    EXPECT_EQ(NumberStock("P"), QStringList{});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'P'")), QStringList{QStringLiteral("0")});
    {
        auto list = List<TdmMaterialReleases>();
        EXPECT_TRUE(list->DeleteAndCommit(release));
    }
    EXPECT_EQ(NumberStock("M4"), (QStringList{QStringLiteral("A-1|1"), QStringLiteral("A-2|1"), QStringLiteral("A-3|0"), QStringLiteral("A-4|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'M4'")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A result deleted from its list takes back its item history and journal: the chairs leave
// stock and work in process holds what the releases put in again.
TEST_F(ProductionPostingTest, DeletingAResultTakesBackWhatItPosted)
{
    ReleaseAll("6", "10");
    const QStringList stock = StockByHistory();
    auto dm = Result();
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    dm.reset();
    EXPECT_EQ(Balance("1310"), C("0"));
    const QString journal = Rows(QStringLiteral("select GLHISTID from PRODRESULT where ID = %1").arg(id)).value(0);
    auto list = List<TdmProdMatResults>();
    EXPECT_TRUE(list->DeleteAndCommit(id));
    EXPECT_EQ(StockByHistory(), stock);
    EXPECT_EQ(Balance("1310"), C("9705"));
    // The journal taken back is recorded in the audit trail under what was done.
    EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDESCRIPTION from AUDIT where GLHISTID = %1 and STATUS = 3").arg(journal)),
              QStringList{QStringLiteral("Delete Product Result")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODRESULTDET")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A line changed after it was first posted (6 kg proposed, 5 typed; later 2 on the stored
// release): each line's item history is costed as its journal is, at the cost of the quantity it
// takes at the release's date.
TEST_F(ProductionPostingTest, ALineChangedIsCostedOnceForHistoryAndJournal)
{
    const auto costs = [this](int id) {
        return Rows(QStringLiteral("select d.ITEMNO, h.QUANTITY, h.COST, d.COST from MATRLSDET d join ITEMHIST h on h.ITEMHISTID = "
                                   "d.ITEMHISTID where d.ID = %1 order by d.SEQ").arg(id));
    };
    auto dm = Release();
    Line(*dm, "M1");
    dm->tblMatRlsDet.Edit();
    dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("5"));
    dm->tblMatRlsDet.Post();
    Line(*dm, "M2", "4");
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    EXPECT_EQ(costs(id), (QStringList{QStringLiteral("M1|-5|1200|6000"), QStringLiteral("M2|-4|250.5|1002")}));
    EXPECT_EQ(JournalOfRelease(id), (QStringList{QStringLiteral("1301|-7002|PDMR"), QStringLiteral("1310|7002|PDMR")}));
    dm->tblMatRlsDet.First();
    dm->tblMatRlsDet.Edit();
    dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("2"));
    dm->tblMatRlsDet.Post();
    dm->SaveData(true);
    EXPECT_EQ(costs(id), (QStringList{QStringLiteral("M1|-2|1200|2400"), QStringLiteral("M2|-4|250.5|1002")}));
    EXPECT_EQ(JournalOfRelease(id), (QStringList{QStringLiteral("1301|-3402|PDMR"), QStringLiteral("1310|3402|PDMR")}));
    EXPECT_EQ(Rows(QStringLiteral("select sum(QUANTITY * COST) from ITEMHIST where TXTYPE = 'MR'")), QStringList{QStringLiteral("-3402")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks on two connections each type a new result of 3 of the job's 4 chairs (75 % each,
// nothing of the job stored yet). The first saves; the second's save is refused on its portion
// and stores nothing, so the job never passes 100 %. A third clerk's result of the last chair,
// typed while the first was still open, takes exactly what is left: work in process is back at 0.
TEST_F(ProductionPostingTest, TwoClerksResultsOfOneJobNeverPassAHundredPercent)
{
    testsupport::ScriptedDialogs dialogs;
    ReleaseAll(nullptr, nullptr);
    const Currency cost = Balance("1310");
    auto second = testsupport::OpenCompany(Company.Path());
    auto third = testsupport::OpenCompany(Company.Path());
    const auto result = [this](TIBDatabase* db, const char* quantity) {
        auto dm = Make<TdmProdMatResult>(-1, db);
        dm->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        dm->tblProdResult.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(Job);
        dm->tblProdResultDet.First();
        dm->tblProdResultDet.Edit();
        R(*dm, "QUANTITY")->SetAsCurrency(C(quantity));
        dm->tblProdResultDet.Post();
        return dm;
    };
    auto a = result(Db.get(), "3");
    auto b = result(second.get(), "3");
    auto c = result(third.get(), "1");
    EXPECT_EQ(R(*b, "PORTION")->AsCurrency(), C("75"));
    EXPECT_EQ(R(*c, "PORTION")->AsCurrency(), C("25"));
    a->SaveData(true);
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageOf([&] { b->SaveData(true); }),
              MSG_CANNOT_MORE100.Text().replace(QStringLiteral("%s"), ProductionText::TOTAL_PORTION.Text()));
    b.reset();
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*), sum(PORTION) from PRODRESULTDET")), QStringList{QStringLiteral("1|75")});
    dialogs.Answer(mrYes);
    c->SaveData(true);
    c.reset();
    third.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*), sum(PORTION), sum(TOTALCOST) from PRODRESULTDET")),
              QStringList{QStringLiteral("2|100|") + cost.ToString()});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("1")});
}

// With a warehouse per line the chairs come into the branch and a bottle of glue given back (at its
// standard 75) into the head office; a release changed afterwards re-costs the result, whose history stays in each line's
// own warehouse; its deletion takes each line out of its own warehouse again. Stock per warehouse
// by history equals the lines, and work in process ends where the releases leave it.
TEST_F(ProductionPostingTest, AResultWithAWarehousePerLineKeepsEachLineInItsWarehouse)
{
    testsupport::ScopedPreferences preferences;
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    ReleaseAll("6", "4");
    const int release = SelectKeptRelease();
    auto dm = Result();
    dm->tblProdResultDet.First();
    dm->tblProdResultDet.Edit();
    R(*dm, "WAREHOUSEID")->SetAsInteger(2);
    dm->tblProdResultDet.Post();
    dm->tblProdResultDet.Append();
    R(*dm, "ITEMNO")->SetAsString(QStringLiteral("M3"));
    R(*dm, "WAREHOUSEID")->SetAsInteger(1);
    dm->tblProdResultDet.Post();
    EXPECT_EQ(R(*dm, "PORTION")->AsCurrency(), Currency());
    dm->SaveData(true);
    const int id = dm->CurrentDocumentKey();
    dm.reset();
    const auto history = [this] {
        return Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY), sum(QUANTITY * COST) from ITEMHIST where TXTYPE = 'RG' "
                                   "group by 1, 2 order by 1, 2"));
    };
    EXPECT_EQ(history(), (QStringList{QStringLiteral("M3|1|1|75"), QStringLiteral("P|2|4|8127")}));
    EXPECT_EQ(Balance("1310"), Currency());

    auto edit = Make<TdmMaterialRelease>(release);
    edit->tblMatRlsDet.Last();
    edit->tblMatRlsDet.Edit();
    edit->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("2"));
    edit->tblMatRlsDet.Post();
    edit->SaveData(true);
    edit.reset();
    EXPECT_EQ(history(), (QStringList{QStringLiteral("M3|1|1|75"), QStringLiteral("P|2|4|7626")}));
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|94"), QStringLiteral("M2|1|498"), QStringLiteral("M3|1|2"),
                                             QStringLiteral("P|2|4")}));
    EXPECT_TRUE(UnbalancedJournals().empty());

    auto list = List<TdmProdMatResults>();
    EXPECT_TRUE(list->DeleteAndCommit(id));
    EXPECT_EQ(history(), QStringList{});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|94"), QStringLiteral("M2|1|498"), QStringLiteral("M3|1|1")}));
    EXPECT_EQ(Balance("1310"), C("7701"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A save refused half-way keeps what the clerk typed; saved again, the document posts all of it:
// a release whose commit failed, and a release refused for a shortage another clerk caused and
// saved with the quantity that is left.
TEST_F(ProductionPostingTest, ASaveRefusedHalfWaySavedAgainPostsEverything)
{
    testsupport::ScriptedDialogs dialogs;
    auto dm = Release();
    Line(*dm, "M1");
    Line(*dm, "M2", "3");
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("connection lost"));
    dm->OnBeforeCommit = nullptr;
    dm->SaveData(true);
    const int first = dm->CurrentDocumentKey();
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from ITEMHIST where TXTYPE = 'MR' and INVOICEID = %1 order by 1").arg(first)),
              (QStringList{QStringLiteral("M1|-6"), QStringLiteral("M2|-3")}));
    EXPECT_EQ(JournalOfRelease(first), (QStringList{QStringLiteral("1301|-7951.5|PDMR"), QStringLiteral("1310|7951.5|PDMR")}));

    auto other = testsupport::OpenCompany(Company.Path());
    auto a = Release();
    auto b = Release(other.get());
    Line(*a, "M1", "60");
    Line(*b, "M1", "60");
    a->SaveData(true);
    dialogs.Answer(mrYes);
    EXPECT_NE(MessageOf([&] { b->SaveData(true); }), QStringLiteral("<no error>"));
    b->tblMatRlsDet.First();
    b->tblMatRlsDet.Edit();
    b->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("34"));
    b->tblMatRlsDet.Post();
    b->SaveData(true);
    const int second = b->CurrentDocumentKey();
    b.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from ITEMHIST where TXTYPE = 'MR' and INVOICEID = %1").arg(second)),
              QStringList{QStringLiteral("M1|-34")});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|0"), QStringLiteral("M2|1|497"), QStringLiteral("M3|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1310'")),
              QStringList{QStringLiteral("120751.5")});
    EXPECT_TRUE(UnbalancedJournals().empty());

    // The result of the 4 chairs, its commit failing once, saved again.
    auto result = Result();
    result->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { result->SaveData(true); }), QStringLiteral("connection lost"));
    result->OnBeforeCommit = nullptr;
    result->SaveData(true);
    result.reset();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, QUANTITY * COST from ITEMHIST where TXTYPE = 'RG'")),
              QStringList{QStringLiteral("P|4|120751.5")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A clerk has the work order open on his screen while another releases everything and makes the
// job's whole result: the job is finished. The first clerk then renames the job and saves: the
// job keeps its new name and stays finished; the results' cost is as it was.
TEST_F(ProductionPostingTest, AWorkOrderOpenWhileAnotherClerkFinishesItsJobKeepsTheJobFinished)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto open = Make<TdmWorkOrder>(WorkOrder, other.get());
    ASSERT_EQ(open->tblWODet.FieldByName(QStringLiteral("STATUS"))->AsInteger(), 0);
    ReleaseAll(nullptr, nullptr);
    {
        auto dm = Result();
        dm->SaveData(true);
    }
    ASSERT_EQ(Rows(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringList{QStringLiteral("1")});
    const QStringList results = Rows(QStringLiteral("select SEQ, PORTION, COST from PRODRESULTDET order by SEQ"));

    EXPECT_EQ(MessageOf([&] {
                  open->tblWODet.Edit();
                  open->tblWODet.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(QStringLiteral("Kursi makan jati"));
                  open->tblWODet.Post();
                  open->SaveData(true);
              }),
              QStringLiteral("<no error>"));
    open.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, JOBDESCRIPTION from WODET where ID = %1").arg(Job)),
              QStringList{QStringLiteral("1|Kursi makan jati")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, PORTION, COST from PRODRESULTDET order by SEQ")), results);
}

// Two lines of one release asking together more wood than is in stock (60 kg and 50 kg of the
// 100): the second line is refused with what is left for it, and the release stores nothing more
// than the stock holds.
TEST_F(ProductionPostingTest, TwoLinesOfOneReleaseNeverTakeMoreThanTheStock)
{
    auto dm = Release();
    Line(*dm, "M1", "60");
    dm->tblMatRlsDet.Append();
    dm->tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
    dm->tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(C("50"));
    EXPECT_EQ(MessageOf([&] { dm->tblMatRlsDet.Post(); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M1'"), QString()}) + QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() +
                  QStringLiteral(" = 40 KG]"));
    dm->tblMatRlsDet.Cancel();
    dm->SaveData(true);
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'M1'")), QStringList{QStringLiteral("40")});
    EXPECT_EQ(StockByBalance(), StockByHistory());
}

// The product line's quantity typed over on a result of the job of 4 chairs: its portion follows
// the quantity, and more chairs than the job plans never take more than the whole of its cost.
TEST_F(ProductionPostingTest, AResultQuantityAboveTheJobNeverTakesMoreThanAHundredPercent)
{
    ReleaseAll(nullptr, nullptr);
    for (const auto& [quantity, portion] : {std::pair{"2", "50"}, std::pair{"4", "100"}, std::pair{"6", "100"}}) {
        SCOPED_TRACE(quantity);
        auto dm = Result();
        ASSERT_EQ(dm->tblProdResultDet.RecordCount(), 1);
        dm->tblProdResultDet.Edit();
        R(*dm, "QUANTITY")->SetAsCurrency(C(quantity));
        EXPECT_EQ(MessageOf([&] { dm->tblProdResultDet.Post(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(R(*dm, "PORTION")->AsCurrency(), C(portion));
        EXPECT_LE(R(*dm, "TOTALCOST")->AsCurrency(), C("9705"));
    }
}

// After a delete from a list the list stands where it stood: on the row that took the deleted
// row's place, or on the last row when the last one went.
TEST_F(ProductionListsTest, AListStandsWhereItStoodAfterADelete)
{
    for (const char* values : {"(911, 'PJ-A', 'Ani')", "(912, 'PJ-B', 'Budi')", "(913, 'PJ-C', 'Citra')"})
        Exec(QStringLiteral("insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME) values %1").arg(QLatin1String(values)));
    Commit();
    auto people = List<TdmPersonsInCharge>();
    const auto current = [&] { return people->tblList.FieldByName(QStringLiteral("INCHARGENO"))->AsString(); };
    ASSERT_TRUE(people->tblList.Locate(QStringLiteral("INCHARGEID"), Variant(912)));
    EXPECT_TRUE(people->DeleteAndCommit(912));
    EXPECT_EQ(current(), QStringLiteral("PJ-C"));
    EXPECT_TRUE(people->DeleteAndCommit(913));
    EXPECT_EQ(current(), QStringLiteral("PJ-A"));
}

// A release is deleted only while no other clerk holds the job it drew on: the job its header
// names, or, with no job on the header, every job its lines name. A held job refuses the delete
// by the work order's number (also when the header names no work order) and leaves the release, its stock and its journal in place; once the
// other clerk is done the delete goes through and the job is open again.
TEST_F(ProductionListsTest, ADeletedReleaseHoldsEachJobItDrewOn)
{
    const QString number = One(QStringLiteral("select WONO from WO where ID = %1").arg(WorkOrder));
    struct Case {
        const char* name;
        const char* shape; // how the release names its job
    };
    const Case cases[] = {
        {"the job on the header", "update MATRLS set WODETID = WODETID where ID = %1"},
        {"the job on the lines only", "update MATRLS set WODETID = null where ID = %1"},
        {"neither the job nor its work order on the header", "update MATRLS set WODETID = null, WOID = null where ID = %1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseAll("6", "4");
        const int release = SelectKeptRelease();
        Exec(QStringLiteral("update MATRLSDET set WODETID = %1 where ID = %2").arg(Job).arg(release));
        Exec(QString::fromLatin1(c.shape).arg(release));
        Commit();
        const QStringList stock = StockByHistory();
        {
            testsupport::SecondUser other(Company.Path(), QStringLiteral("update WODET set ID = ID where ID = %1").arg(Job));
            auto list = List<TdmMaterialReleases>();
            EXPECT_EQ(MessageOf([&] { list->DeleteAndCommit(release); }), Format(ProductionText::WO_BEING_EDITED.Text(), {number}));
        }
        EXPECT_EQ(One(QStringLiteral("select count(*) from MATRLSDET where ID = %1").arg(release)), QStringLiteral("2"));
        EXPECT_EQ(StockByHistory(), stock);
        EXPECT_EQ(JournalOfRelease(release).size(), 2);
        EXPECT_TRUE(List<TdmMaterialReleases>()->DeleteAndCommit(release));
        EXPECT_EQ(One(QStringLiteral("select count(*) from MATRLS where ID = %1").arg(release)), QStringLiteral("0"));
        EXPECT_EQ(One(QStringLiteral("select STATUS from WODET where ID = %1").arg(Job)), QStringLiteral("0"));
    }
}

// A list deletes only a document it shows: one its filter leaves out is not deleted, and nothing
// of it stays held; the empty list deletes nothing.
TEST_F(ProductionListsTest, AListDeletesOnlyADocumentItShows)
{
    auto list = List<TdmWOList>();
    list->ShowOnProcess = false;
    list->Refresh();
    ASSERT_TRUE(list->tblList.IsEmpty());
    EXPECT_FALSE(list->DeleteAndCommit(WorkOrder));
    list->ShowClosed = true;
    Exec(QStringLiteral("update WO set FINISHED = 1 where ID = %1").arg(WorkOrder));
    Commit();
    list->Refresh();
    ASSERT_FALSE(list->tblList.IsEmpty());
    Exec(QStringLiteral("insert into WO (ID, WONO, WODATE, FINISHED) values (%1, 'WO-LAIN', current_date, 0)").arg(WorkOrder + 100));
    Commit();
    // Open, so not in this list of closed work orders.
    EXPECT_FALSE(list->DeleteAndCommit(WorkOrder + 100));
    EXPECT_EQ(One(QStringLiteral("select count(*) from WO where ID = %1").arg(WorkOrder + 100)), QStringLiteral("1"));
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update WO set DESCRIPTION = 'bebas' where ID = %1").arg(WorkOrder + 100));
    EXPECT_EQ(One(QStringLiteral("select DESCRIPTION from WO where ID = %1").arg(WorkOrder + 100)), QStringLiteral("bebas"));
}
