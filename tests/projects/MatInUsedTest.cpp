// Materials in use on a contractor project whose budget allows 150 kg of cement (A), 8 m3 of sand
// (B), one service (S) and 2 days of a mason (labour cost TK), with cement in two warehouses and
// several warehouses in use with a warehouse on each line: the item history out of stock per
// warehouse equal to a plain sum over ITEMHIST, the journal (work in process debited, inventory and
// prepaid credited, the labour put through its expense account) balanced and replaced exactly by
// every change, the budget proposal and refusal, the refusals of bad input, a save failing
// half-way storing nothing, and two clerks meeting on one item or one project.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/ClerkKeyboard.h"
#include "support/ItemSearchClerk.h"

#include "core/DocumentText.h"
#include "core/PreferenceData.h"
#include "core/ProjectJobActivities.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "fb/IBEvents.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "projects/MatInUsedDM.h"
#include "projects/MatInUsedForm.h"
#include "projects/ProjectControlDM.h"
#include "projects/ProjectsControlForm.h"
#include "projects/LabourCostText.h"
#include "support/Screenshot.h"
#include "support/SerialNumberClerk.h"
#include "support/PageWindows.h"
#include "core/DatabaseDM.h"
#include "projects/MatInUsedText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include "support/IndonesianMessages.h"
#include "support/OpenForms.h"
#include "support/ReportPrintout.h"
#include "model/NvModelRegistration.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/projects/ProjectPrintouts.h"
#include "reports/projects/ProjectSourceObjects.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <optional>

namespace miutest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

constexpr const char* WIP = "1320";
constexpr const char* Expense = "6301";
constexpr const char* Prepaid = "1401";
constexpr int OtherProject = 9;

class MatInUsedTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1401', 'Upah dibayar di muka', 10)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Beban upah', 19)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320' where PROJECTID = 6",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT) values (9, 'P-9', 'Jembatan', "
                 "1, '1320')",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (7, 'P-7', 'Umum', 0)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT, FINISHED) values (8, 'P-8', "
                 "'Selesai', 1, '1320', 1)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (10, 'P-10', 'Tanpa akun', 1)",
                 "update ITEM set UNIT1 = 'KG', UNIT2 = 'SAK', RATIO2 = 50, INVENTORYGLACCNT = '1301' where ITEMNO = 'A'",
                 "update ITEM set UNIT1 = 'M3', INVENTORYGLACCNT = '1301' where ITEMNO = 'B'",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT) values ('C', 'Besi', 0, 'BTG', "
                 "'1301')",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (6, 1, 'A', 150, "
                 "'KG', 1, 0)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (6, 2, 'B', 8, "
                 "'M3', 1, 0)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (6, 3, 'S', 1, "
                 "'', 1, 0)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (6, 4, 'C', 5, "
                 "'BTG', 1, 0)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (9, 1, 'C', 5, "
                 "'BTG', 1, 0)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT, PREPAIDACCOUNT, UNIT) values "
                 "(1, 'TK', 'Tukang batu', 0, '6301', '1401', 'HR')",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT, PREPAIDACCOUNT, UNIT) values "
                 "(2, 'MD', 'Mandor', 0, '6301', '1401', 'HR')",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE, UNIT) values (6, 1, 1, 2, "
                 "50000, 1, 'HR')",
             })
            Exec(QString::fromLatin1(s));
        // Stock bought in: cement 100 kg in the main warehouse and 20 in the second at 1,200,
        // sand 10 m3 at 300, one bar of iron at 80,000.
        Exec(Purchase(9001, "A", 100, "1200", MainWarehouse));
        Exec(Purchase(9002, "A", 20, "1200", SecondWarehouse));
        Exec(Purchase(9003, "B", 10, "300", MainWarehouse));
        Exec(Purchase(9004, "C", 1, "80000", MainWarehouse));
        AddUser(1, QStringLiteral("PROYEK"), 2);
        Exec(QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1"));
        Commit();
        Prefs.emplace(Q());
        GetPreferenceData()->MultiWarehouse = true;
        GetPreferenceData()->WarehousePerItem = true;
        GetPreferenceData()->WarehouseQtyCanBeNegative = false;
    }
    void TearDown() override
    {
        Prefs.reset();
        LedgerTest::TearDown();
    }
    static QString Purchase(int histID, const char* item, int quantity, const char* cost, int warehouse)
    {
        return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, 0, "
                              "2026, 1, 'P', '2026-01-10', %4, %4, %5, %5, 0)")
            .arg(histID)
            .arg(QString::fromLatin1(item))
            .arg(quantity)
            .arg(QString::fromLatin1(cost))
            .arg(warehouse);
    }
    std::unique_ptr<TdmMatInUsed> Module(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmMatInUsed>(nullptr, db ? db : Db.get(), nullptr, id, 0, 1, false);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        return dm;
    }
    // A new document of project P-6 from the main warehouse on 5 March 2026.
    std::unique_ptr<TdmMatInUsed> NewDocument(const char* project = "P-6", TIBDatabase* db = nullptr)
    {
        auto dm = Module(-1, db);
        dm->SetUsedDate(EncodeDate(2026, 3, 5));
        dm->SetWarehouseID(MainWarehouse);
        dm->SetProjectNo(QString::fromLatin1(project));
        return dm;
    }
    static void Line(TdmMatInUsed& dm, const char* item, const char* quantity, const char* warehouse = "Pusat")
    {
        const int row = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineWarehouse(row, QString::fromLatin1(warehouse));
        dm.SetLineQuantity(row, C(quantity));
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    QStringList StockByHistory()
    {
        return Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST group by ITEMNO, WAREHOUSEID order by 1, 2"));
    }
    QStringList StockByBalance()
    {
        return Rows(QStringLiteral("select i.ITEMNO, w.WAREHOUSEID, b.QUANTITY from ITEM i cross join WAREHS w cross join "
                                   "GET_ITEMBALANCEWH('2099-01-01', i.ITEMNO, w.WAREHOUSEID) b where exists (select 1 from "
                                   "ITEMHIST h where h.ITEMNO = i.ITEMNO and h.WAREHOUSEID = w.WAREHOUSEID) order by 1, 2"));
    }
    // The journal of a document, line by line in its order: account and base amount.
    QStringList JournalOfDocument(int id)
    {
        return Rows(QStringLiteral("select h.GLACCOUNT, h.BASEAMOUNT, h.SOURCE || h.TRANSTYPE, h.PROJECTID from GLHIST h where "
                                   "h.GLHISTID = (select GLHISTID from MATINUSED where ID = %1) order by h.SEQ").arg(id));
    }
    // The work-in-process account by a plain sum of its ledger rows.
    Currency WipBySql()
    {
        return Currency::FromString(Rows(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1320'")).value(0));
    }

    std::optional<testsupport::ScopedPreferences> Prefs;
};

QString NotFound(const QString& what) { return Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {what}); }

} // namespace

// Cement from two warehouses (30 kg and 10 kg), 4 m3 of sand and 2 days of the mason at 50,000;
// then the cement of the main warehouse lowered to 25 kg and the sand taken off: the history
// follows each save per warehouse, the journal is replaced, work in process holds exactly what
// the document takes now.
TEST_F(MatInUsedTest, SavePostsItemHistoryAndJournalAndEveryChangeReplacesThem)
{
    auto dm = NewDocument();
    Line(*dm, "A", "30");
    Line(*dm, "A", "10", "Cabang");
    Line(*dm, "B", "4");
    const int cost = dm->AddCostLine(QStringLiteral("TK"));
    EXPECT_EQ(dm->CostLines[size_t(cost)].StandardCost, C("50000"));
    EXPECT_EQ(dm->CostLines[size_t(cost)].Quantity, C("1"));
    dm->SetCostQuantity(cost, C("2"));
    dm->SetDescription(QString());
    ASSERT_TRUE(dm->SaveData(true));
    const int id = dm->DocumentID();
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("A|1|70"), QStringLiteral("A|2|10"), QStringLiteral("B|1|6"),
                                             QStringLiteral("C|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY, TXTYPE from ITEMHIST where INVOICEID = %1 and TXTYPE = "
                                  "'IU' order by 1, 2").arg(id)),
              (QStringList{QStringLiteral("A|1|-30|IU"), QStringLiteral("A|2|-10|IU"), QStringLiteral("B|1|-4|IU")}));
    // 40 x 1,200 + 4 x 300 of materials and 2 x 50,000 of labour.
    EXPECT_EQ(JournalOfDocument(id), (QStringList{QStringLiteral("1320|149200|INUSE|6"), QStringLiteral("1301|-49200|INUSE|6"),
                                                  QStringLiteral("6301|100000|INUSE|6"), QStringLiteral("1401|-100000|INUSE|6"),
                                                  QStringLiteral("6301|-100000|INUSE|6")}));
    EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDESCRIPTION from GLHIST where GLHISTID = (select GLHISTID from MATINUSED where ID = %1)").arg(id)),
              QStringList{QStringLiteral("Material In Used ") + dm->UsedNo()});
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(WipBySql(), C("149200"));
    EXPECT_EQ(Balance(WIP), WipBySql());
    dm.reset();

    auto edit = Module(id);
    ASSERT_EQ(edit->Lines.size(), 3u);
    edit->SetLineQuantity(0, C("25"));
    edit->DeleteLine(2);
    ASSERT_TRUE(edit->SaveData(true));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("A|1|75"), QStringLiteral("A|2|10"), QStringLiteral("B|1|10"),
                                             QStringLiteral("C|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(JournalOfDocument(id), (QStringList{QStringLiteral("1320|142000|INUSE|6"), QStringLiteral("1301|-42000|INUSE|6"),
                                                  QStringLiteral("6301|100000|INUSE|6"), QStringLiteral("1401|-100000|INUSE|6"),
                                                  QStringLiteral("6301|-100000|INUSE|6")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(WipBySql(), C("142000"));

    // Deleted, the document gives its stock back and its journal goes.
    edit->DeleteDocument(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSEDITEM")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSEDCOST")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("A|1|100"), QStringLiteral("A|2|20"), QStringLiteral("B|1|10"),
                                             QStringLiteral("C|1|1")}));
    EXPECT_EQ(StockByBalance(), StockByHistory());
    EXPECT_EQ(WipBySql(), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// An item proposes what the budget has left of it in the budget's unit, the stored lines of all
// documents counted but not the line itself; more than is left is refused, or asked about for a
// clerk who may go over the budget (No keeps the line as it was).
TEST_F(MatInUsedTest, LinesProposeTheRemainingBudgetAndAreRefusedBeyondIt)
{
    // Enough cement in stock that only the budget limits it.
    Exec(Purchase(9005, "A", 200, "1200", MainWarehouse));
    Commit();
    auto first = NewDocument();
    const int row = first->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(first->Lines[0].Quantity, C("150"));
    EXPECT_EQ(first->Lines[0].Unit, QStringLiteral("KG"));
    // no warehouse yet (warehouse 0 is the company's first)
    EXPECT_EQ(first->Lines[0].WarehouseID, -1);
    first->SetLineWarehouse(row, QStringLiteral("pusat"));
    EXPECT_EQ(first->Lines[0].WarehouseName, QStringLiteral("Pusat"));
    first->SetLineQuantity(row, C("40"));
    first->SaveData(true);
    first.reset();

    auto second = NewDocument();
    const int line = second->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(second->Lines[0].Quantity, C("110"));
    second->SetLineWarehouse(line, QStringLiteral("Pusat"));
    // In sacks of 50 kg: 3 sacks are 150 kg, more than the 110 left.
    second->SetLineQuantity(line, C("1"));
    second->SetLineUnit(line, QStringLiteral("SAK"));
    EXPECT_EQ(second->Lines[0].UnitRatio, C("50"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(line, C("3")); }),
              Format(DocumentText::BUDGET_EXCEEDED.Text(), {QStringLiteral("A"), QStringLiteral("P-6"), QStringLiteral("110 KG")}));
    EXPECT_EQ(second->Lines[0].Quantity, C("1"));

    // A clerk who may go over the budget is asked: No keeps the line as it was, Yes takes it.
    Exec(QStringLiteral("update USERS set QTYUSEDOVER = 1 where USERID = 1"));
    Commit();
    QStringList asked;
    second->OnMessageConfirm = [&](const QString& text, TMsgDlgType, TMsgDlgButtons) {
        asked << text;
        return asked.size() == 1 ? mrNo : mrYes;
    };
    const QString silent = MessageOf([] { Abort(); });
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(line, C("3")); }), silent);
    EXPECT_EQ(second->Lines[0].Quantity, C("1"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(line, C("3")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(second->Lines[0].Quantity, C("3"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("\r") + MSG_DO_YOU_WANT_CONT.Text()));
    ASSERT_TRUE(second->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select sum(cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))) from MATINUSEDITEM d")),
              QStringList{QStringLiteral("190")});
}

// Every refusal names what is wrong and changes nothing.
TEST_F(MatInUsedTest, BadInputIsRefusedWithItsMessage)
{
    struct Case {
        const char* Name;
        std::function<void(TdmMatInUsed&)> Action;
        QString Message;
    };
    const QString project = STR_PROJECT.Text() + QLatin1Char(' ');
    const std::vector<Case> cases{
        {"general project", [](TdmMatInUsed& d) { d.SetProjectNo(QStringLiteral("P-7")); },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()})},
        {"finished project", [](TdmMatInUsed& d) { d.SetProjectNo(QStringLiteral("P-8")); },
         Format(MSG_CANNOTUSED.Text(), {project + QStringLiteral("P-8")})},
        {"no in-process account", [](TdmMatInUsed& d) { d.SetProjectNo(QStringLiteral("P-10")); },
         Format(MSG_DEFAULT_NOT_DEFINED.Text(), {MatInUsedText::PROJECT_IN_PROCESS_ACCOUNT.Text(),
                                                  MatInUsedText::PROJECT_NO.Text() + QStringLiteral(" P-10")})},
        {"unknown project", [](TdmMatInUsed& d) { d.SetProjectNo(QStringLiteral("P-99")); }, NotFound(project + QStringLiteral("P-99"))},
        {"no project", [](TdmMatInUsed& d) { d.AppendLine(QStringLiteral("A")); },
         Format(MSG_ERROR_EMPTY.Text(), {STR_PROJECT.Text()})},
        {"nothing entered", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SaveData(true);
         },
         Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()})},
        {"item outside the budget", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-9"));
             d.AppendLine(QStringLiteral("A"));
         },
         NotFound(MatInUsedText::PROJECT_NO.Text() + QStringLiteral(" P-9: ") + STR_ITEMNO.Text() + QStringLiteral(" A"))},
        {"service item", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.AppendLine(QStringLiteral("S"));
         },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), STR_INVENTORYPART.Text()})},
        {"zero quantity", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             const int r = d.AppendLine(QStringLiteral("A"));
             d.SetLineWarehouse(r, QStringLiteral("Pusat"));
             d.SetLineQuantity(r, Currency());
         },
         Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()})},
        {"more than the stock", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             const int r = d.AppendLine(QStringLiteral("A"));
             d.SetLineWarehouse(r, QStringLiteral("Cabang"));
             d.SetLineQuantity(r, C("21"));
         },
         Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'A'"), QStringLiteral("'Cabang'")}) + QStringLiteral("\r[") +
             STR_AVAILABLEQTY.Text() + QStringLiteral(" = 20 KG]")},
        {"project changed under lines", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.AppendLine(QStringLiteral("B"));
             d.SetProjectNo(QStringLiteral("P-9"));
         },
         MatInUsedText::DELETE_DETAIL_FIRST.Text()},
        {"labour cost outside the budget", [](TdmMatInUsed& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.AddCostLine(QStringLiteral("MD"));
         },
         NotFound(MatInUsedText::PROJECT_NO.Text() + QStringLiteral(" P-6: ") + STR_COSTNO.Text() + QStringLiteral(" MD"))},
        {"number with a quote", [](TdmMatInUsed& d) { d.SetNumberText(QStringLiteral("MU'1")); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module(-1);
        dm->SetUsedDate(EncodeDate(2026, 3, 5));
        dm->SetWarehouseID(MainWarehouse);
        const QString message = MessageOf([&] { c.Action(*dm); });
        if (c.Message.isEmpty())
            EXPECT_NE(message, QStringLiteral("<no error>"));
        else
            EXPECT_EQ(message, c.Message);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'IU'")), QStringList{QStringLiteral("0")});
}

// A save failing on the way (before its savepoint is kept) or at its commit stores nothing; the
// document stays as typed and its next save posts it once.
TEST_F(MatInUsedTest, ASaveFailingHalfWayStoresNothingAndTheNextSavePostsOnce)
{
    const QStringList stock = StockByHistory();
    auto dm = NewDocument();
    Line(*dm, "A", "30");
    dm->AddCostLine(QStringLiteral("TK"));
    for (const char* where : {"keep", "commit"}) {
        SCOPED_TRACE(where);
        const auto fail = [] { throw Exception(QStringLiteral("connection lost")); };
        if (QByteArray(where) == "keep")
            dm->OnBeforeKeep = fail;
        else
            dm->OnBeforeCommit = fail;
        EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("connection lost"));
        dm->OnBeforeKeep = nullptr;
        dm->OnBeforeCommit = nullptr;
        EXPECT_TRUE(dm->IsNew());
        EXPECT_EQ(dm->Lines.size(), 1u);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST")), Rows(QStringLiteral("select count(*) from GLHIST where 1=1")));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'IU'")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(StockByHistory(), stock);
    }
    EXPECT_EQ(WipBySql(), Currency());
    ASSERT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'IU'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(WipBySql(), C("86000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks on two connections each take the last bar of iron into a project of their own; the
// first saves, the second is refused with the shortage and stores nothing. A clerk choosing a
// project another clerk's document holds is refused at once.
TEST_F(MatInUsedTest, TwoClerksMeetingOnOneItemOrOneProject)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = NewDocument("P-6");
    auto b = NewDocument("P-9", other.get());
    b->SetNumberText(QStringLiteral("MU-B"));
    Line(*a, "C", "1");
    Line(*b, "C", "1");
    ASSERT_TRUE(a->SaveData(true));
    EXPECT_EQ(MessageOf([&] { b->SaveData(true); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'C'"), QStringLiteral("'Pusat'")}) + QStringLiteral("\r[") +
                  STR_AVAILABLEQTY.Text() + QStringLiteral(" = 0 BTG]"));
    b.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'C'")), QStringList{QStringLiteral("0")});

    auto holder = NewDocument("P-6");
    auto second = Module(-1, other.get());
    EXPECT_EQ(MessageOf([&] { second->SetProjectNo(QStringLiteral("P-6")); }),
              Format(MSG_LOCKCONFLICT.Text(), {STR_PROJECT.Text().trimmed()}));
    EXPECT_EQ(second->ProjectID, 0);
    holder.reset();
    EXPECT_EQ(MessageOf([&] { second->SetProjectNo(QStringLiteral("P-6")); }), QStringLiteral("<no error>"));
}

// Lines from budget rows take what is left (all of a row when enough is left); a batch with an
// item that is no inventory part adds nothing.
TEST_F(MatInUsedTest, BudgetRowsAppendLinesAllOrNone)
{
    auto dm = NewDocument();
    dm->AddBudgetItems({QStringLiteral("6;1"), QStringLiteral("6;2")});
    ASSERT_EQ(dm->Lines.size(), 2u);
    // The items name no warehouse of their own: the clerk names one per line.
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    dm->SetLineWarehouse(0, QStringLiteral("Pusat"));
    dm->SetLineWarehouse(1, QStringLiteral("Pusat"));
    EXPECT_EQ(dm->Lines[0].ItemNo, QStringLiteral("A"));
    EXPECT_EQ(dm->Lines[0].Quantity, C("150"));
    EXPECT_EQ(dm->Lines[1].ItemNo, QStringLiteral("B"));
    EXPECT_EQ(dm->Lines[1].Quantity, C("8"));
    EXPECT_EQ(MessageOf([&] { dm->AddBudgetItems({QStringLiteral("6;4"), QStringLiteral("6;3")}); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), STR_INVENTORYPART.Text()}));
    EXPECT_EQ(dm->Lines.size(), 2u);
    // Taken without a stock check, the lines are checked at the save: 150 kg is more than the
    // main warehouse has.
    EXPECT_NE(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("<no error>"));
    dm->SetLineQuantity(0, C("50"));
    ASSERT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from MATINUSEDITEM order by SEQ")),
              (QStringList{QStringLiteral("A|50"), QStringLiteral("B|8")}));
}

// What the documents of each kind took of a project item, against plain sums over their lines.
TEST_F(MatInUsedTest, UsedQuantitiesOfEachKindAgreeWithPlainSums)
{
    auto dm = NewDocument();
    Line(*dm, "A", "12");
    Line(*dm, "A", "3", "Cabang");
    dm->SaveData(true);
    TIBSQL& q = Q();
    EXPECT_EQ(GetProjectMaterialInUseQty(q, 6, QStringLiteral("A")).Quantity,
              Amount(QStringLiteral("select sum(cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))) from MATINUSEDITEM d join "
                                    "MATINUSED m on m.ID = d.ID where m.PROJECTID = 6 and d.ITEMNO = 'A'")));
    EXPECT_EQ(GetProjectMaterialInUseQty(q, 9, QStringLiteral("A")).Quantity, Currency());
    TProjectJob_MaterialUsed filler(1);
    filler.ProjectID = 6;
    const TProjectBudgetRemaining r = filler.GetRemainingBudget(q, 6, 0, QStringLiteral("A"));
    EXPECT_EQ(r.Quantity, C("135"));
    EXPECT_EQ(r.Unit, QStringLiteral("KG"));
}

// A clerk types a document into the shown window: the project by its number and Tab, the
// warehouse from its list, an item into the empty row (its remaining budget proposed), its
// warehouse and quantity, and saves with the quantity's cell still open.
TEST_F(MatInUsedTest, AClerkTypesADocumentIntoTheShownWindowAndSavesWithACellOpen)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmMatInUsed>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    EXPECT_EQ(form->Module().ProjectID, 6);
    const int at = form->lcWarehouse->findText(QStringLiteral("Pusat"));
    ASSERT_GE(at, 0);
    form->lcWarehouse->setCurrentIndex(at);
    Q_EMIT form->lcWarehouse->activated(at);
    EXPECT_EQ(form->Module().WarehouseID, MainWarehouse);
    QTableWidget* grid = form->gdMaterial;
    const auto cell = [grid](int row, int column) {
        return [grid, row, column] {
            grid->setFocus();
            grid->setCurrentCell(row, column);
        };
    };
    testsupport::ClerkKeyboard item;
    item.Then(cell(0, TfrmMatInUsed::ColItemNo)).Key(Qt::Key_F2).Text(QStringLiteral("A")).Key(Qt::Key_Return);
    ASSERT_TRUE(item.Type());
    ASSERT_EQ(form->Module().Lines.size(), 1u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(grid->item(0, TfrmMatInUsed::ColQuantity)->text(), QStringLiteral("150"));
    EXPECT_EQ(grid->item(0, TfrmMatInUsed::ColUnit)->text(), QStringLiteral("KG"));
    EXPECT_EQ(grid->rowCount(), 2);
    testsupport::ClerkKeyboard line;
    line.Then(cell(0, TfrmMatInUsed::ColWarehouse)).Key(Qt::Key_F2).Text(QStringLiteral("Cabang")).Key(Qt::Key_Return);
    // The quantity typed over the proposal, its cell left open.
    line.Then(cell(0, TfrmMatInUsed::ColQuantity)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("12"));
    ASSERT_TRUE(line.Type());
    EXPECT_EQ(form->Module().Lines[0].WarehouseID, SecondWarehouse);
    QTest::mouseClick(form->btnSaveClose, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, WAREHOUSEID from MATINUSEDITEM")), QStringList{QStringLiteral("A|12|2")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'IU'")), QStringList{QStringLiteral("-12")});
    EXPECT_EQ(WipBySql(), C("14400"));
}

// The control of the project after a requisition, an order at a foreign rate, a receipt, an
// invoice and a material in use: every cell of the cement, sand and mason rows equals a plain
// SQL sum over the lines of the project.
TEST_F(MatInUsedTest, EveryCellOfTheControlEqualsAPlainSumOverTheProjectsLines)
{
    for (const char* s : {
             "insert into REQUISITION (REQID, REQNO) values (1, 'RQ-1')",
             "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (1, 1, 'A', 3, 50, 6)",
             "insert into PO (POID, PONO, RATE) values (1, 'PO-1', 1.5)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'A', 2, 50, 60000.3333, 6)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 2, 'B', 5, 1, 310, 6)",
             "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, RATE) values (1, 'RI-1', 0, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'A', 1, 50, 60000, 6)",
             "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, RATE) values (2, 'PI-1', 1, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (2, 1, 'B', 3, 1, 305.55, 6)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    auto dm = NewDocument();
    Line(*dm, "A", "30");
    Line(*dm, "A", "10", "Cabang");
    Line(*dm, "B", "4");
    dm->SetCostQuantity(dm->AddCostLine(QStringLiteral("TK")), C("2"));
    ASSERT_TRUE(dm->SaveData(true));
    dm.reset();
    Exec(QStringLiteral("update USERS set PROJCONTROLR = 1 where USERID = 1"));
    Commit();
    TdmProjectControl control(nullptr, Db.get(), nullptr, 6, 1);
    control.SetRegisterEvents(false);
    control.ConnectDatabase();
    const auto row = [&](const char* key) -> const TProjectControlRow& {
        for (const TProjectControlRow& r : control.Rows)
            if (r.ItemCostNo == QLatin1String(key))
                return r;
        ADD_FAILURE() << key;
        static TProjectControlRow none;
        return none;
    };
    const auto sum = [&](const QString& sql) { return Currency::FromString(Rows(sql).value(0)); };
    const QString base = QStringLiteral("cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))");
    for (const char* item : {"A", "B"}) {
        SCOPED_TRACE(item);
        const TProjectControlRow& r = row(item);
        const QString i = QString::fromLatin1(item);
        EXPECT_EQ(r.QtyRAB, sum(QStringLiteral("select sum(QUANTITY) from PROJECTBUDGETITEM where ID = 6 and ITEMNO = '%1'").arg(i)));
        EXPECT_EQ(r.QtyRequisition, sum(QStringLiteral("select coalesce(sum(%1), 0) from REQUISITIONDET d where d.PROJECTID = 6 and "
                                                       "d.ITEMNO = '%2'").arg(base, i)));
        EXPECT_EQ(r.QtyPO, sum(QStringLiteral("select coalesce(sum(%1), 0) from PODET d where d.PROJECTID = 6 and d.ITEMNO = '%2'")
                                   .arg(base, i)));
        EXPECT_EQ(r.TotalPO, sum(QStringLiteral("select coalesce(sum(cast(d.UNITPRICE * d.QUANTITY * m.RATE as numeric(18,4))), 0) "
                                                "from PODET d join PO m on m.POID = d.POID where d.PROJECTID = 6 and d.ITEMNO = '%1'")
                                     .arg(i)));
        EXPECT_EQ(r.QtyRI, sum(QStringLiteral("select coalesce(sum(%1), 0) from APITMDET d join APINV m on m.APINVOICEID = "
                                              "d.APINVOICEID and m.POSTED = 0 where d.PROJECTID = 6 and d.ITEMNO = '%2'").arg(base, i)));
        EXPECT_EQ(r.QtyPI, sum(QStringLiteral("select coalesce(sum(%1), 0) from APITMDET d join APINV m on m.APINVOICEID = "
                                              "d.APINVOICEID and m.POSTED = 1 where d.PROJECTID = 6 and d.ITEMNO = '%2'").arg(base, i)));
        EXPECT_EQ(r.TotalPI, sum(QStringLiteral("select coalesce(sum(cast(d.UNITPRICE * d.QUANTITY * m.RATE as numeric(18,4))), 0) "
                                                "from APITMDET d join APINV m on m.APINVOICEID = d.APINVOICEID and m.POSTED = 1 where "
                                                "d.PROJECTID = 6 and d.ITEMNO = '%1'").arg(i)));
        EXPECT_EQ(r.QtyInUsed, sum(QStringLiteral("select -sum(h.QUANTITY) from ITEMHIST h join MATINUSEDITEM d on d.ITEMHISTID = "
                                                  "h.ITEMHISTID join MATINUSED m on m.ID = d.ID where m.PROJECTID = 6 and d.ITEMNO = "
                                                  "'%1'").arg(i)));
        EXPECT_EQ(r.TotalUsed, sum(QStringLiteral("select -sum(cast(h.QUANTITY * h.COSTAVR as numeric(18,4))) from ITEMHIST h join "
                                                  "MATINUSEDITEM d on d.ITEMHISTID = h.ITEMHISTID join MATINUSED m on m.ID = d.ID where "
                                                  "m.PROJECTID = 6 and d.ITEMNO = '%1'").arg(i)));
        EXPECT_EQ(r.QtyBalance, r.QtyRAB - r.QtyInUsed);
    }
    // The order at 1.5 of 2 sacks at 60,000.3333: 180,000.9999 exactly; the requisition of 3 sacks
    // commits the whole 150 kg of the budget.
    EXPECT_EQ(row("A").TotalPO, C("180000.9999"));
    EXPECT_EQ(row("A").QtySisa, Currency());
    EXPECT_EQ(row("B").QtySisa, C("3"));
    const TProjectControlRow& mason = row("TK");
    EXPECT_EQ(mason.QtyRAB, C("2"));
    EXPECT_EQ(mason.TotalRAB, C("100000"));
    EXPECT_EQ(mason.TotalUsed, sum(QStringLiteral("select sum(cast(d.QUANTITY * d.STANDARDCOST as numeric(18,4))) from MATINUSEDCOST d "
                                                  "join MATINUSED m on m.ID = d.ID where m.PROJECTID = 6 and d.COSTID = 1")));
    EXPECT_EQ(mason.TotalBalance, Currency());
}

// The bridge project's control: cement budgeted in kilograms and in sacks merges into one row in
// sacks; iron for a job given to a sub-contractor keeps a row of its own, its purchases those of
// its job; sand requested 10, ordered 8, received 12 and invoiced 5 of a budget of 20 has 8
// left; with no labour taken by a material in use the two labour costs on one expense account
// make one row whose actual is what the labour payments put through that account.
TEST_F(MatInUsedTest, TheControlMergesUnitsKeepsSubContractedJobsApartAndGroupsLabourByAccount)
{
    for (const char* s : {
             "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, LINETYPE, ISTOVENDOR) values (901, 9, 1, "
             "'Rangka baja', 1, 1, 1)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, BUDGETTYPE) values (9, 2, 'A', "
             "100, 'KG', 1, 1000, 0)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, BUDGETTYPE) values (9, 3, 'A', 2, "
             "'SAK', 50, 1200, 0)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, JOBID) values (9, 4, 'C', 3, "
             "'BTG', 1, 0, 901)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (9, 5, 'B', 20, 'M3', 1, 0)",
             "insert into REQUISITION (REQID, REQNO) values (1, 'RQ-1')",
             "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (1, 1, 'B', 10, 1, 9)",
             "insert into PO (POID, PONO, RATE) values (1, 'PO-1', 1)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'B', 8, 1, 300, 9)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID, JOBID) values (1, 2, 'C', 2, 1, 80000, 9, "
             "901)",
             "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, RATE) values (1, 'RI-1', 0, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'B', 12, 1, 300, 9)",
             "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, RATE) values (2, 'PI-1', 1, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (2, 1, 'B', 5, 1, 310, 9)",
             "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE, UNIT) values (9, 1, 1, 3, 50000, 1, "
             "'HR')",
             "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE, UNIT) values (9, 2, 2, 1, 20000, 1, "
             "'HR')",
             "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (77, 'JV-77', 'GL', 'PRJ', '2026-03-12')",
             "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, PROJECTID) values (77, 1, '1320', 30000, 9)",
             "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, PROJECTID) values (77, 2, '6301', -30000, 9)",
             "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, PROJECTID) values (77, 3, '6301', 30000, 9)",
             "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, PROJECTID) values (77, 4, '1101', -30000, 9)",
             "update USERS set PROJCONTROLR = 1 where USERID = 1",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    TdmProjectControl control(nullptr, Db.get(), nullptr, 9, 1);
    control.SetRegisterEvents(false);
    control.ConnectDatabase();
    const auto rows = [&](const char* key) {
        std::vector<const TProjectControlRow*> found;
        for (const TProjectControlRow& r : control.Rows)
            if (r.ItemCostNo == QLatin1String(key))
                found.push_back(&r);
        return found;
    };
    ASSERT_EQ(rows("A").size(), 1u);
    const TProjectControlRow& cement = *rows("A")[0];
    EXPECT_EQ(cement.Unit, QStringLiteral("SAK"));
    EXPECT_EQ(cement.UnitRatio, C("50"));
    EXPECT_EQ(cement.QtyRAB, C("4"));
    EXPECT_EQ(cement.CostRAB, C("60000"));
    EXPECT_EQ(cement.TotalRAB, C("240000"));

    ASSERT_EQ(rows("C").size(), 2u);
    const TProjectControlRow* own = rows("C")[0]->JobId == 901 ? rows("C")[0] : rows("C")[1];
    const TProjectControlRow* other = own == rows("C")[0] ? rows("C")[1] : rows("C")[0];
    EXPECT_EQ(own->QtyRAB, C("3"));
    EXPECT_EQ(own->QtyPO, C("2"));
    EXPECT_EQ(other->QtyRAB, C("5"));

    ASSERT_EQ(rows("B").size(), 1u);
    const TProjectControlRow& sand = *rows("B")[0];
    EXPECT_EQ(sand.QtyRequisition, C("10"));
    EXPECT_EQ(sand.QtyPO, C("8"));
    EXPECT_EQ(sand.QtyRI, C("12"));
    EXPECT_EQ(sand.QtyPI, C("5"));
    EXPECT_EQ(sand.QtySisa, C("8"));

    // Labour by expense account: no row per cost item and no expense-payment row.
    EXPECT_TRUE(rows("TK").empty());
    EXPECT_TRUE(rows("1320").empty());
    ASSERT_EQ(rows("6301").size(), 1u);
    const TProjectControlRow& labour = *rows("6301")[0];
    EXPECT_EQ(labour.QtyRAB, C("4"));
    EXPECT_EQ(labour.TotalRAB, C("170000"));
    EXPECT_EQ(labour.CostRAB, C("42500"));
    const Currency paid = Currency::FromString(Rows(QStringLiteral("select sum(d.GLAMOUNT) from JVDET d join JV j on j.JVID = d.JVID "
                                                                   "where j.TRANSTYPE = 'PRJ' and d.GLACCOUNT = '6301' and d.PROJECTID = "
                                                                   "9 and d.GLAMOUNT > 0")).value(0));
    EXPECT_EQ(labour.QtyPI, C("1"));
    EXPECT_EQ(labour.TotalPI, paid);
    EXPECT_EQ(labour.TotalUsed, paid);
    EXPECT_EQ(labour.TotalBalance, C("170000") - paid);
    // The rows come sorted by kind, then number: materials first, labour by account after.
    QStringList order;
    for (const TProjectControlRow& r : control.Rows)
        order << r.SortKey;
    QStringList sorted = order;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(order, sorted);
}

// The sub-contracted job's line of the iron comes first in the budget: the line of the iron for
// the project itself after it still gets a row of its own, with the purchases of the whole
// project, and the job's row keeps its quantity and its job's purchases.
TEST_F(MatInUsedTest, AnItemsLineAfterItsSubContractedJobsLineKeepsARowOfItsOwn)
{
    for (const char* s : {
             "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, LINETYPE, ISTOVENDOR) values (902, 10, 1, "
             "'Rangka baja', 1, 1, 1)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE, JOBID) values (10, 1, 'C', 3, "
             "'BTG', 1, 0, 902)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, BUDGETTYPE) values (10, 2, 'C', 5, 'BTG', 1, 0)",
             "insert into PO (POID, PONO, RATE) values (1, 'PO-1', 1)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID, JOBID) values (1, 1, 'C', 2, 1, 80000, "
             "10, 902)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 2, 'C', 4, 1, 79000, 10)",
             "update USERS set PROJCONTROLR = 1 where USERID = 1",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    TdmProjectControl control(nullptr, Db.get(), nullptr, 10, 1);
    control.SetRegisterEvents(false);
    control.ConnectDatabase();
    std::vector<const TProjectControlRow*> iron;
    for (const TProjectControlRow& r : control.Rows)
        if (r.ItemCostNo == QLatin1String("C"))
            iron.push_back(&r);
    ASSERT_EQ(iron.size(), 2u);
    const TProjectControlRow* job = iron[0]->JobId == 902 ? iron[0] : iron[1];
    const TProjectControlRow* own = job == iron[0] ? iron[1] : iron[0];
    const auto sum = [&](const QString& sql) { return Currency::FromString(Rows(sql).value(0)); };
    EXPECT_EQ(job->QtyRAB, sum(QStringLiteral("select sum(QUANTITY) from PROJECTBUDGETITEM where ID = 10 and JOBID = 902")));
    EXPECT_EQ(job->QtyPO, sum(QStringLiteral("select sum(QUANTITY) from PODET where PROJECTID = 10 and ITEMNO = 'C' and JOBID = 902")));
    EXPECT_EQ(own->JobId, 0);
    EXPECT_EQ(own->QtyRAB, sum(QStringLiteral("select sum(QUANTITY) from PROJECTBUDGETITEM where ID = 10 and JOBID is null")));
    EXPECT_EQ(own->QtyPO, sum(QStringLiteral("select sum(QUANTITY) from PODET where PROJECTID = 10 and ITEMNO = 'C'")));
    EXPECT_EQ(own->TotalPO, sum(QStringLiteral("select sum(QUANTITY * UNITPRICE) from PODET where PROJECTID = 10 and ITEMNO = 'C'")));
}

// A budget line too large to total stops the control with its message; the clerk still sees the
// rows read before it with what remains of them worked out, not as noughts.
TEST_F(MatInUsedTest, AControlStoppedHalfWayShowsTheRowsReadBeforeWithTheirRemainders)
{
    for (const char* s : {
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, BUDGETTYPE) values (10, 1, 'C', "
             "5, 'BTG', 1, 80000, 0)",
             "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, BUDGETTYPE) values (10, 2, 'B', "
             "100000000, 'M3', 1, 100000000, 0)",
             "insert into REQUISITION (REQID, REQNO) values (1, 'RQ-1')",
             "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (1, 1, 'C', 2, 1, 10)",
             "update USERS set PROJCONTROLR = 1 where USERID = 1",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectsControl>(nullptr, Db.get(), 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtMasterNo->setFocus();
    dialogs.Answer(mrOk);
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-10"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(form->cboProject->currentData().toInt(), 10);
    ASSERT_EQ(form->DBGrid2->rowCount(), 1);
    EXPECT_EQ(form->DBGrid2->item(0, 0)->text(), QStringLiteral("C"));
    const auto shown = [&](const QString& sql) {
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), Currency::FromString(Rows(sql).value(0)).Raw(), FormatSettings());
    };
    const QString budget = QStringLiteral("(select QUANTITY from PROJECTBUDGETITEM where ID = 10 and ITEMNO = 'C')");
    EXPECT_EQ(form->DBGrid->item(0, TfrmProjectsControl::ColQtySisa)->text(),
              shown(QStringLiteral("select %1 - sum(QUANTITY) from REQUISITIONDET where PROJECTID = 10 and ITEMNO = 'C'").arg(budget)));
    EXPECT_EQ(form->DBGrid->item(0, TfrmProjectsControl::ColQtyBalance)->text(), shown(QStringLiteral("select %1 from RDB$DATABASE").arg(budget)));
    EXPECT_EQ(form->DBGrid->item(0, TfrmProjectsControl::ColTotalBalance)->text(),
              shown(QStringLiteral("select QUANTITY * STANDARDCOST from PROJECTBUDGETITEM where ID = 10 and ITEMNO = 'C'")));
}

// The clerk leaves the number box with Tab: a number not in the list is refused once and the
// cursor stays; Esc takes the typing back; the project's number and Tab fill the grid; an order
// another user saves shows after Refresh; the empty entry of the list empties the grid again.
TEST_F(MatInUsedTest, AClerkTabsThroughTheControlAndRefreshesIt)
{
    Exec(QStringLiteral("update USERS set PROJCONTROLR = 1 where USERID = 1"));
    Commit();
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectsControl>(nullptr, Db.get(), 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtMasterNo->setFocus();
    dialogs.Answer(mrOk);
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-99"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(MatInUsedText::PROJECT_NOT_FOUND.Text(), {STR_PROJ.Text() + QStringLiteral("  P-99")})});
    EXPECT_EQ(QApplication::focusWidget(), form->edtMasterNo);
    QTest::keyClick(form->edtMasterNo, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edtMasterNo->text(), QString());
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(form->cboProject->currentData().toInt(), 6);
    EXPECT_EQ(QApplication::focusWidget(), form->cboProject);
    const auto cementRow = [&] {
        for (int r = 0; r < form->DBGrid2->rowCount(); ++r)
            if (form->DBGrid2->item(r, 0)->text() == QStringLiteral("A"))
                return r;
        return -1;
    };
    ASSERT_GE(cementRow(), 0);
    EXPECT_EQ(form->DBGrid->item(cementRow(), TfrmProjectsControl::ColQtyPO)->text(), QStringLiteral("0"));
    Exec(QStringLiteral("insert into PO (POID, PONO, RATE) values (1, 'PO-1', 1)"));
    Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'A', 2, 50, 60000, 6)"));
    Commit();
    QTest::mouseClick(form->btnRefresh, Qt::LeftButton);
    ASSERT_GE(cementRow(), 0);
    const Currency ordered = Currency::FromString(Rows(QStringLiteral("select sum(QUANTITY * UNITRATIO) from PODET where PROJECTID = 6 and "
                                                                      "ITEMNO = 'A'")).value(0));
    EXPECT_EQ(form->DBGrid->item(cementRow(), TfrmProjectsControl::ColQtyPO)->text(),
              FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), ordered.Raw(), FormatSettings()));
    EXPECT_EQ(form->cboProject->currentData().toInt(), 6);
    form->cboProject->setFocus();
    QTest::keyClick(form->cboProject, Qt::Key_Home);
    EXPECT_EQ(form->cboProject->currentData().toInt(), -1);
    EXPECT_EQ(form->DBGrid->rowCount(), 0);
    EXPECT_EQ(form->edtMasterNo->text(), MatInUsedText::PROJECT_NO_PLACEHOLDER.Text());
}

// A clerk looks at the control in its shown window: a number not in the list is refused with the
// cursor kept in its box; the project typed with Enter fills both grids, every figure of the
// cement row under its title equal to a plain SQL sum; "Biaya" hides the quantities; the print
// button says which report is missing; Esc closes the window.
TEST_F(MatInUsedTest, AClerkReadsTheControlInItsShownWindow)
{
    for (const char* s : {
             "insert into REQUISITION (REQID, REQNO) values (1, 'RQ-1')",
             "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (1, 1, 'A', 3, 50, 6)",
             "insert into PO (POID, PONO, RATE) values (1, 'PO-1', 1.5)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'A', 2, 50, 60000.3333, 6)",
             "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, RATE) values (2, 'PI-1', 1, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (2, 1, 'A', 4, 50, 1000, 6)",
             "update USERS set PROJCONTROLR = 1 where USERID = 1",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectsControl>(nullptr, Db.get(), 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(form->DBGrid->rowCount(), 0);
    EXPECT_EQ(form->edtMasterNo->text(), MatInUsedText::PROJECT_NO_PLACEHOLDER.Text());
    form->edtMasterNo->setFocus();
    EXPECT_EQ(form->edtMasterNo->text(), QString());
    dialogs.Answer(mrOk);
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-99"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(MatInUsedText::PROJECT_NOT_FOUND.Text(), {STR_PROJ.Text() + QStringLiteral("  P-99")})});
    EXPECT_EQ(QApplication::focusWidget(), form->edtMasterNo);
    form->edtMasterNo->selectAll();
    QTest::keyClicks(form->edtMasterNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtMasterNo, Qt::Key_Return);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(form->cboProject->currentData().toInt(), 6);
    ASSERT_GT(form->DBGrid->rowCount(), 0);
    int cement = -1;
    for (int r = 0; r < form->DBGrid2->rowCount(); ++r)
        if (form->DBGrid2->item(r, 0)->text() == QStringLiteral("A"))
            cement = r;
    ASSERT_GE(cement, 0);
    const auto column = [&](const char* title) {
        for (int c = 0; c < form->DBGrid->columnCount(); ++c)
            if (form->DBGrid->horizontalHeaderItem(c)->text() == QLatin1String(title))
                return c;
        ADD_FAILURE() << title;
        return 0;
    };
    const auto shown = [&](const QString& sql) {
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), Currency::FromString(Rows(sql).value(0)).Raw(), FormatSettings());
    };
    const QString base = QStringLiteral("cast(d.QUANTITY * d.UNITRATIO as numeric(18,4))");
    const struct {
        const char* Title;
        QString Sql;
    } cells[] = {
        {"Kts Anggaran", QStringLiteral("select sum(QUANTITY) from PROJECTBUDGETITEM where ID = 6 and ITEMNO = 'A'")},
        {"Kts Permintaan", QStringLiteral("select sum(%1) from REQUISITIONDET d where d.PROJECTID = 6 and d.ITEMNO = 'A'").arg(base)},
        {"Kts Dipesan", QStringLiteral("select sum(%1) from PODET d where d.PROJECTID = 6 and d.ITEMNO = 'A'").arg(base)},
        {"Kts Difakturkan", QStringLiteral("select sum(%1) from APITMDET d join APINV m on m.APINVOICEID = d.APINVOICEID and m.POSTED = 1 "
                                           "where d.PROJECTID = 6 and d.ITEMNO = 'A'").arg(base)},
        // The requisition of 3 sacks commits 150 of the 150 kg budgeted; 200 invoiced: 50 over.
        {"Sisa Kts", QStringLiteral("select (select sum(QUANTITY) from PROJECTBUDGETITEM where ID = 6 and ITEMNO = 'A') - sum(%1) from "
                                    "APITMDET d where d.PROJECTID = 6 and d.ITEMNO = 'A'").arg(base)},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Title);
        EXPECT_EQ(form->DBGrid->item(cement, column(c.Title))->text(), shown(c.Sql));
        EXPECT_FALSE(form->DBGrid->isColumnHidden(column(c.Title)));
    }
    EXPECT_EQ(form->DBGrid->item(cement, column("Sisa Kts"))->text(), QStringLiteral("(50)"));
    EXPECT_EQ(form->DBGrid->item(cement, column("Sisa Kts"))->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(form->DBGrid->isColumnHidden(column("Biaya Dipesan")));
    testsupport::ShotOfWindow(form.get(), "projects-control");

    form->cboShowFilter->setFocus();
    QTest::keyClick(form->cboShowFilter, Qt::Key_Down);
    EXPECT_TRUE(form->DBGrid->isColumnHidden(column("Kts Dipesan")));
    EXPECT_FALSE(form->DBGrid->isColumnHidden(column("Biaya Dipesan")));
    EXPECT_EQ(form->DBGrid->item(cement, column("Biaya Dipesan"))->text(),
              shown(QStringLiteral("select sum(cast(d.UNITPRICE * d.QUANTITY * m.RATE as numeric(18,4))) from PODET d join PO m on m.POID = "
                                   "d.POID where d.PROJECTID = 6 and d.ITEMNO = 'A'")));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    QTest::mouseClick(form->btnPrint, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(LabourCostText::REPORT_MISSING.Text(), {QStringLiteral("TNvxReportProjectControl_Cost")})});

    // A project added by another clerk is offered at once.
    ASSERT_TRUE(testsupport::WaitFor([&] { return form->Module().Events() && !form->Module().Events()->AwaitingFirstAnswer(); }));
    {
        auto other = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*other);
        ExecSQLText(s.Q, QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (11, 'P-11', "
                                        "'Gudang', 1)"));
        s.T.Commit();
    }
    EXPECT_TRUE(testsupport::WaitFor([&] { return form->cboProject->findText(QStringLiteral("Gudang")) >= 0; }));
    EXPECT_EQ(form->cboProject->currentData().toInt(), 6);
    for (QPushButton* b : {form->btnNew, form->btnEdit, form->btnDelete})
        EXPECT_FALSE(b->isEnabled());

    // The other kinds of rows go when their boxes are cleared.
    form->cbMaterial->click();
    for (int r = 0; r < form->DBGrid2->rowCount(); ++r)
        EXPECT_NE(form->DBGrid2->item(r, 0)->text(), QStringLiteral("A"));
    // The empty entry of the project list empties both grids.
    form->cboProject->setFocus();
    while (form->cboProject->currentIndex() > 0)
        QTest::keyClick(form->cboProject, Qt::Key_Up);
    EXPECT_EQ(form->cboProject->currentData().toInt(), -1);
    EXPECT_EQ(form->DBGrid->rowCount(), 0);
    EXPECT_EQ(form->DBGrid2->rowCount(), 0);
    form->DBGrid->setFocus();
    QTest::keyClick(form->DBGrid, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(form->isVisible());
}

// A line of iron bars, which keep serial numbers (forced): saved without numbers, the clerk is
// told and the entry opens on the line; the number keyed goes out of stock with the line, under
// its item history; deleting the document gives the number back.
TEST_F(MatInUsedTest, SerialNumbersOfAMaterialLineAreAskedForAtTheSaveAndGoWithTheDocument)
{
    for (const char* s : {"update ITEM set MANAGESN = 1, FORCESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'C'",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'B-1', 1, 'C')",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
                          "update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"})
        Exec(QString::fromLatin1(s));
    Commit();
    // The entry works on the program's database as the signed-in clerk.
    std::unique_ptr<TdmDatabase> program;
    testsupport::AttachProgramDatabase(program, Db.get());
    struct Detach {
        std::unique_ptr<TdmDatabase>& Program;
        ~Detach() { testsupport::DetachProgramDatabase(Program); }
    } detach{program};
    testsupport::SignInUser(1);
    testsupport::ScriptedDialogs dialogs;
    testsupport::ScopedSerialNumberEntry entry(testsupport::TypedSerialNumbers({QStringLiteral("B-1")}));
    auto form = std::make_unique<TfrmMatInUsed>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form->Module().ProjectID, 6);
    const int at = form->lcWarehouse->findText(QStringLiteral("Pusat"));
    ASSERT_GE(at, 0);
    form->lcWarehouse->setCurrentIndex(at);
    Q_EMIT form->lcWarehouse->activated(at);
    QTableWidget* grid = form->gdMaterial;
    const auto cell = [grid](int row, int column) {
        return [grid, row, column] {
            grid->setFocus();
            grid->setCurrentCell(row, column);
        };
    };
    testsupport::ClerkKeyboard line;
    line.Then(cell(0, TfrmMatInUsed::ColItemNo)).Key(Qt::Key_F2).Text(QStringLiteral("C")).Key(Qt::Key_Return);
    line.Then(cell(0, TfrmMatInUsed::ColWarehouse)).Key(Qt::Key_F2).Text(QStringLiteral("Pusat")).Key(Qt::Key_Return);
    line.Then(cell(0, TfrmMatInUsed::ColQuantity)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("1"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(line.Type());
    ASSERT_EQ(form->Module().Lines.size(), 1u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_NE(form->SerialNo1, nullptr);
    dialogs.Restart();
    dialogs.Answer(mrOk);
    QTest::mouseClick(form->btnSaveClose, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(entry.Entries, 1);
    EXPECT_EQ(dialogs.Messages().size(), 1) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.QUANTITY, i.TXTYPE from MATINUSEDITEM d join SNHISTORY h on "
                                  "h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on "
                                  "i.ITEMHISTID = d.ITEMHISTID")),
              QStringList{QStringLiteral("B-1|-1|-1|IU")});
    const QStringList ids = Rows(QStringLiteral("select ID from MATINUSED"));
    ASSERT_EQ(ids.size(), 1);
    form.reset();

    Exec(QStringLiteral("update USERS set MATINUSEDD = 1 where USERID = 1"));
    Commit();
    TdmMatInUsed stored(nullptr, Db.get(), nullptr, ids[0].toInt(), 0, 1, false);
    stored.SetRegisterEvents(false);
    stored.ConnectDatabase();
    stored.DeleteDocument(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNID = 901")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSEDITEM")), QStringList{QStringLiteral("0")});
}

// The iron bar's number is keyed on the line; before the save another clerk's document takes the
// same number out and commits (a second attachment). The save refuses it as the sales documents
// do, stores nothing, and the number is out once.
TEST_F(MatInUsedTest, ASerialNumberAnotherDocumentTookOutMeanwhileIsRefusedAtTheSave)
{
    for (const char* s : {"update ITEM set MANAGESN = 1, FORCESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'C'",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'B-1', 1, 'C')",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
                          "update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"})
        Exec(QString::fromLatin1(s));
    Commit();
    std::unique_ptr<TdmDatabase> program;
    testsupport::AttachProgramDatabase(program, Db.get());
    struct Detach {
        std::unique_ptr<TdmDatabase>& Program;
        ~Detach() { testsupport::DetachProgramDatabase(Program); }
    } detach{program};
    testsupport::SignInUser(1);
    testsupport::ScriptedDialogs dialogs;
    auto other = testsupport::OpenCompany(Company.Path());
    const auto typed = testsupport::TypedSerialNumbers({QStringLiteral("B-1")});
    testsupport::ScopedSerialNumberEntry entry([&](TfrmInsertSN& f) {
        const TModalResult result = typed(f);
        // The other clerk's document, saved and committed while this one is still being saved.
        testsupport::CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9100, 901, 1, -1)"));
        s.Q.Close();
        s.T.Commit();
        return result;
    });
    auto form = std::make_unique<TfrmMatInUsed>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form->Module().ProjectID, 6);
    const int at = form->lcWarehouse->findText(QStringLiteral("Pusat"));
    ASSERT_GE(at, 0);
    form->lcWarehouse->setCurrentIndex(at);
    Q_EMIT form->lcWarehouse->activated(at);
    QTableWidget* grid = form->gdMaterial;
    const auto cell = [grid](int row, int column) {
        return [grid, row, column] {
            grid->setFocus();
            grid->setCurrentCell(row, column);
        };
    };
    testsupport::ClerkKeyboard line;
    line.Then(cell(0, TfrmMatInUsed::ColItemNo)).Key(Qt::Key_F2).Text(QStringLiteral("C")).Key(Qt::Key_Return);
    line.Then(cell(0, TfrmMatInUsed::ColWarehouse)).Key(Qt::Key_F2).Text(QStringLiteral("Pusat")).Key(Qt::Key_Return);
    line.Then(cell(0, TfrmMatInUsed::ColQuantity)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("1"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(line.Type());
    ASSERT_EQ(form->Module().Lines.size(), 1u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    dialogs.Restart();
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    QTest::mouseClick(form->btnSaveClose, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(entry.Entries, 1);
    EXPECT_TRUE(dialogs.Messages().contains(STR_ERRORSNNOTAVAILABLE.Text() + QStringLiteral(": B-1")))
        << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select cast(sum(QUANTITY * SNSIGN) as integer) from SNHISTORY where SNID = 901")),
              QStringList{QStringLiteral("0")});
    form.reset();
}

// Two clerks open a new document each, both proposed the same number; the first saves. The
// second is asked whether to take the next free number: No leaves his document unsaved, Yes
// saves it under that number. A number typed that another document has is refused.
TEST_F(MatInUsedTest, AProposedNumberTakenMeanwhileIsOfferedTheNextFreeOne)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = NewDocument("P-6");
    auto b = NewDocument("P-9", other.get());
    ASSERT_EQ(a->NumberText, b->NumberText);
    const QString proposed = a->NumberText;
    Line(*a, "A", "10");
    Line(*b, "C", "1");
    ASSERT_TRUE(a->SaveData(true));
    QStringList asked;
    bool answer = false;
    b->OnConfirmNumberChange = [&](const QString& oldNumber, const QString& newNumber) {
        asked << oldNumber + QStringLiteral(" > ") + newNumber;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { b->SaveData(true); }), EAbort().Message());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(proposed + QStringLiteral(" > "))) << asked[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("1")});
    answer = true;
    ASSERT_TRUE(b->SaveData(true));
    ASSERT_EQ(asked.size(), 2);
    const QString offered = asked[1].section(QStringLiteral(" > "), 1);
    EXPECT_NE(offered, proposed);
    EXPECT_EQ(Rows(QStringLiteral("select USEDNO, PROJECTID from MATINUSED order by ID")),
              (QStringList{proposed + QStringLiteral("|6"), offered + QStringLiteral("|9")}));
    b.reset();

    auto typed = NewDocument("P-6");
    typed->SetNumberText(proposed);
    Line(*typed, "A", "1");
    EXPECT_EQ(MessageOf([&] { typed->SaveData(true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {MatInUsedText::USED_NO.Text() + QStringLiteral(" '") + proposed +
                                                      QLatin1Char('\'')}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("2")});
}

// The window's Print as a clerk uses it: the description typed into the shown document and
// Print clicked saves the document first, as the window's save does, then previews it alone (a
// second document whose number the first's matches as a pattern is not printed), in Indonesian,
// with each line's quantity and standard cost as the tables hold them; the PDF's text carries
// the number and the lines. A save the document refuses (more cement than the warehouse holds)
// shows its message and prints nothing.
TEST_F(MatInUsedTest, PrintSavesTheShownDocumentAndPreviewsItAlone)
{
    testsupport::ScopedIndonesianMessages indonesian;
    // the clerk signed in on the program's database: the printout asks his rights
    std::unique_ptr<TdmDatabase> program;
    testsupport::AttachProgramDatabase(program, Db.get());
    const auto detach = qScopeGuard([&] {
        FreeUserPrivilage();
        testsupport::DetachProgramDatabase(program);
    });
    testsupport::SignInUser(1);
    RegisterBusinessObjects();
    // the printout alone: the windows' tests here tell the other project reports as missing
    RegisterProjectQueryObjects();
    ReportClassRegistry().RegisterReportClass(ReportClassOf<TNvxReportMatInUsed>());
    CreateRegisterShowPage();
    ActivityFormServices().PreviewReportPage = {};
    InstallReportFramework();
    InstallReportGenerator();
    const auto previews = [] {
        QList<TfrmReportPriview*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
                list << p;
        return list;
    };
    const auto cleanup = qScopeGuard([&] {
        for (TfrmReportPriview* w : previews())
            delete w;
        SetReportPreviewService({});
        ActivityFormServices().PreviewReportPage = {};
        SetReportPageRunner({});
        FreeRegisterShowPage();
    });
    // two documents, the first's number holding the pattern characters that the second's number matches
    auto first = NewDocument();
    first->SetNumberText(QStringLiteral("MIU_5%"));
    first->SetDescription(QStringLiteral("Lantai satu"));
    Line(*first, "A", "12");
    Line(*first, "B", "2.5");
    const int mason = first->AddCostLine(QStringLiteral("TK"));
    first->SetCostQuantity(mason, C("1.5"));
    first->SetCostStandardCost(mason, C("50000"));
    ASSERT_TRUE(first->SaveData(true));
    const int id = first->DocumentID();
    first.reset();
    auto second = NewDocument();
    second->SetNumberText(QStringLiteral("MIUX5%2"));
    second->SetDescription(QStringLiteral("Gudang"));
    Line(*second, "A", "3");
    ASSERT_TRUE(second->SaveData(true));
    second.reset();

    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmMatInUsed>(nullptr, Db.get(), id, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtDescription->setFocus();
    form->edtDescription->selectAll();
    QTest::keyClicks(form->edtDescription, QStringLiteral("Lantai dua"));
    QTest::mouseClick(form->PriviewButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // saved first
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from MATINUSED where ID = %1").arg(id)), QStringList{QStringLiteral("Lantai dua")});
    ASSERT_EQ(previews().size(), 1);
    TfrmReportPriview* p = previews().last();
    QString csv = testsupport::PreviewPagesCsv(*p);
    const QStringList rows = csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    EXPECT_EQ(testsupport::ReportRowCells(rows.value(0)), QStringList{QStringLiteral("Pemakaian Material")}) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("MIU_5%")) && csv.contains(QLatin1String("Lantai dua"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("MIUX5%2")) || csv.contains(QLatin1String("Gudang"))) << csv.toStdString();
    // every line as the tables hold it: number, quantity and standard cost, and its kind
    const QStringList lines = Rows(QStringLiteral(
        "select d.ITEMNO, d.QUANTITY, d.STANDARDCOST, 'Material' from MATINUSEDITEM d where d.ID = %1 union all select c.PROJECTCOSTNO, "
        "d.QUANTITY, d.STANDARDCOST, 'Biaya' from MATINUSEDCOST d join PROJECTCOST c on c.ID = d.COSTID where d.ID = %1").arg(id));
    ASSERT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
    for (const QString& line : lines) {
        const QStringList f = line.split(u'|');
        QStringList printed;
        for (const QString& r : rows)
            if (const QStringList cells = testsupport::ReportRowCells(r); cells.value(0) == f[0])
                printed = cells;
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(printed.contains(testsupport::ReportMoney(Currency::FromString(f[1])))) << printed.join(u'|').toStdString();
        EXPECT_TRUE(printed.contains(testsupport::ReportMoney(Currency::FromString(f[2])))) << printed.join(u'|').toStdString();
        EXPECT_TRUE(printed.contains(f[3])) << printed.join(u'|').toStdString();
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("miu.pdf"));
    p->ExportTo(TReportExportKind::Pdf, pdf);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(30000);
        const QString t = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(t.contains(QLatin1String("MIU_5%")) && t.contains(QLatin1String("TK")) && t.contains(testsupport::ReportMoney(C("12"))) &&
                    t.contains(testsupport::ReportMoney(C("50000"))))
            << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1String("MIUX5%2"))) << t.toStdString();
    }
    ShotOfWindow(p, "material-in-use-printout");
    for (TfrmReportPriview* w : previews())
        delete w;

    // Print with a value the open cell refuses (more cement than the budget leaves): the refusal
    // and nothing printed; then a quantity the budget allows but the warehouse does not hold:
    // the save refuses and again nothing is printed. Nothing of either is stored.
    QStringList errors;
    testsupport::RecordShownErrors(errors);
    const auto unrecord = qScopeGuard([] { SetApplicationExceptionHandler({}); });
    QTableWidget* grid = form->gdMaterial;
    const struct {
        const char* Typed;
        const char* Refusal;
    } refused[] = {{"500", "135 KG"}, {"120", "Pusat"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Typed);
        errors.clear();
        dialogs.Restart();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        testsupport::ClerkKeyboard typed;
        typed.Then([grid] {
                 grid->setFocus();
                 grid->setCurrentCell(0, TfrmMatInUsed::ColQuantity);
             })
            .Key(Qt::Key_F2)
            .Key(Qt::Key_A, Qt::ControlModifier)
            .Text(QLatin1String(r.Typed));
        ASSERT_TRUE(typed.Type());
        QTest::mouseClick(form->PriviewButton, Qt::LeftButton);
        QApplication::processEvents();
        const QStringList shown = dialogs.Messages() + errors;
        ASSERT_EQ(shown.size(), 1) << shown.join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(shown[0].contains(QLatin1String(r.Refusal))) << shown[0].toStdString();
        EXPECT_TRUE(previews().isEmpty());
        EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from MATINUSEDITEM where ID = %1 and ITEMNO = 'A'").arg(id)),
                  QStringList{QStringLiteral("12")});
        for (TfrmReportPriview* w : previews())
            delete w;
    }
    form.reset();
}

// A project out of use and of the general kind: typed by its number the clerk is told that it is
// no contractor project; chosen by its key, that it can not be used. A new document leaves the
// company's first warehouse (warehouse 0); with a warehouse on each line the window asks for no
// warehouse of the document.
TEST_F(MatInUsedTest, AProjectIsCheckedInTheOrderItIsChosenAndANewDocumentLeavesTheFirstWarehouse)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (11, 'P-11', "
                        "'Lama', 0, 1)"));
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'Utama')"));
    Commit();
    const QString project = STR_PROJECT.Text() + QLatin1Char(' ');
    const struct {
        const char* Name;
        std::function<void(TdmMatInUsed&)> Action;
        QString Message;
    } cases[] = {
        {"by number", [](TdmMatInUsed& d) { d.SetProjectNo(QStringLiteral("P-11")); },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()})},
        {"by key", [](TdmMatInUsed& d) { d.SetProjectID(11); }, Format(MSG_CANNOTUSED.Text(), {project + QStringLiteral("P-11")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module(-1);
        EXPECT_EQ(MessageOf([&] { c.Action(*dm); }), c.Message);
        EXPECT_EQ(dm->WarehouseID, 0);
        EXPECT_EQ(dm->WarehouseName, QStringLiteral("Utama"));
    }
    // Saved with the lines' own warehouses only, the document keeps the first warehouse.
    auto dm = Module(-1);
    dm->SetUsedDate(EncodeDate(2026, 3, 5));
    dm->SetProjectNo(QStringLiteral("P-6"));
    Line(*dm, "A", "5");
    EXPECT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select m.WAREHOUSEID, i.WAREHOUSEID from MATINUSED m join MATINUSEDITEM i on i.ID = m.ID")),
              QStringList{QStringLiteral("0|1")});
    for (const bool perLine : {true, false}) {
        SCOPED_TRACE(perLine);
        GetPreferenceData()->WarehousePerItem = perLine;
        TfrmMatInUsed form(nullptr, Db.get(), -1, 0, 1);
        form.show();
        EXPECT_EQ(form.lcWarehouse->isVisible(), !perLine);
        EXPECT_EQ(form.lblWarehouse->isVisible(), !perLine);
        EXPECT_EQ(form.gdMaterial->isColumnHidden(TfrmMatInUsed::ColWarehouse), !perLine);
        testsupport::ShotOfWindow(&form, perLine ? "matinused-warehouse-per-line" : "matinused-document-warehouse");
    }
    // The budget selection without a project: the clerk is told and the project's name box takes the focus.
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), -1, 0, 1);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    dialogs.Answer(mrOk);
    form.btnSelectData->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Field Project must have a value")});
    EXPECT_TRUE(form.cboProject->hasFocus());
}

// The list: its caption, a find box that sorts by its column and goes to the first document
// starting with the typed text (any case), a key that finds nothing dropped, and the delete
// question asked with OK and Cancel.
TEST_F(MatInUsedTest, TheListFindsByNumberAndDescriptionAndAsksBeforeDeleting)
{
    const struct {
        const char* Number;
        const char* Description;
    } documents[] = {{"MU-2", "Pasir urug"}, {"MU-1", "Semen lantai"}};
    for (const auto& d : documents) {
        auto dm = NewDocument();
        dm->SetNumberText(QString::fromLatin1(d.Number));
        dm->SetDescription(QString::fromLatin1(d.Description));
        Line(*dm, "B", "1");
        ASSERT_TRUE(dm->SaveData(true));
    }
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUses list(nullptr, Db.get(), 1);
    list.chkDate->setChecked(false);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(list.windowTitle(), MatInUsedText::LIST_CAPTION.Text());
    list.chkDate->setChecked(true);
    EXPECT_EQ(list.windowTitle(), MatInUsedText::LIST_CAPTION.Text() + QLatin1Char(' ') + MatInUsedText::FILTERED.Text());
    list.chkDate->setChecked(false);
    ASSERT_EQ(list.DBGrid1->rowCount(), 2);
    const auto current = [&](int column) { return list.DBGrid1->item(list.DBGrid1->currentRow(), column)->text(); };
    list.edtFindDesc->setFocus();
    QTest::keyClicks(list.edtFindDesc, QStringLiteral("sE"));
    EXPECT_EQ(list.Sort.Column, 5);
    EXPECT_EQ(current(0), QStringLiteral("MU-1"));
    testsupport::ShotOfWindow(&list, "matinused-list-found");
    QTest::keyClick(list.edtFindDesc, Qt::Key_X);
    EXPECT_EQ(list.edtFindDesc->text(), QStringLiteral("sE"));
    list.edtFindCode->setFocus();
    EXPECT_EQ(list.edtFindDesc->text(), QLatin1Char('<') + MatInUsedText::FIND_DESCRIPTION_HINT.Text() + QLatin1Char('>'));
    QTest::keyClicks(list.edtFindCode, QStringLiteral("mu-2"));
    EXPECT_EQ(list.Sort.Column, 0);
    EXPECT_EQ(current(0), QStringLiteral("MU-2"));
    dialogs.Answer(mrCancel);
    list.DeleteCurrent();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Do you wish to delete MU-2 ?"));
    EXPECT_EQ(dialogs.Questions()[0].buttons, mbOK | mbCancel);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATINUSED")), QStringList{QStringLiteral("2")});
}

// With negative stock allowed a line that takes more than its warehouse holds is asked about
// with the stock-shortage question (item, warehouse, what is available in the item's unit); No
// leaves the line as it was.
TEST_F(MatInUsedTest, AShortLineIsAskedWithTheShortageQuestionWhenNegativeStockIsAllowed)
{
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    auto dm = NewDocument();
    const int row = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineWarehouse(row, QStringLiteral("Cabang"));
    dm->SetLineQuantity(row, C("5"));
    QStringList asked;
    dm->OnConfirmQty = [&](const QString& text, Currency) {
        asked << text;
        return false;
    };
    EXPECT_THROW(dm->SetLineQuantity(row, C("21")), EAbort);
    EXPECT_EQ(asked, QStringList{Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'A'"), QStringLiteral("'Cabang'")}) +
                                 QStringLiteral("\r") + MSG_DO_YOU_WANT_CONT.Text() + QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() +
                                 QStringLiteral(" = 20 KG]")});
    EXPECT_EQ(dm->Lines[size_t(row)].Quantity, C("5"));
}

// A clerk types into the empty row a number no item has: the item search opens with the typed
// text over the project's budget items, and the item taken there becomes the line; its unit is
// picked from the item's units.
TEST_F(MatInUsedTest, AnUnknownItemNumberOpensTheSearchOverTheBudgetAndTheUnitIsPickedFromTheItems)
{
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), -1, 0, 1);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edtProjectNo->setFocus();
    QTest::keyClicks(form.edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form.edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form.Module().ProjectID, 6);
    testsupport::ItemSearchClerk search(QStringLiteral("Semen"), true);
    QTableWidget* grid = form.gdMaterial;
    testsupport::ClerkKeyboard item;
    item.Then([grid] {
            grid->setFocus();
            grid->setCurrentCell(0, TfrmMatInUsed::ColItemNo);
        })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("sem"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(item.Type());
    for (int i = 0; i < 100 && form.Module().Lines.empty(); ++i)
        QTest::qWait(50);
    search.Stop();
    EXPECT_TRUE(search.Searched);
    EXPECT_TRUE(search.Started.contains(QStringLiteral("sem"))) << search.Started.toStdString();
    ASSERT_EQ(form.Module().Lines.size(), 1u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(form.Module().Lines[0].ItemNo, QStringLiteral("A"));
    // The unit is chosen from the item's units: 2 sacks of 50 kg (warehouse and quantity first).
    testsupport::ClerkKeyboard warehouse;
    warehouse
        .Then([grid] {
            grid->setFocus();
            grid->setCurrentCell(0, TfrmMatInUsed::ColWarehouse);
        })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("Pusat"))
        .Key(Qt::Key_Return);
    warehouse
        .Then([grid] {
            grid->setFocus();
            grid->setCurrentCell(0, TfrmMatInUsed::ColQuantity);
        })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("2"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(warehouse.Type());
    grid->setFocus();
    grid->setCurrentCell(0, TfrmMatInUsed::ColUnit);
    grid->edit(grid->currentIndex());
    auto* pick = grid->findChild<QComboBox*>(QStringLiteral("cbCellPick"));
    ASSERT_NE(pick, nullptr);
    QStringList units;
    for (int i = 0; i < pick->count(); ++i)
        units << pick->itemText(i);
    EXPECT_EQ(units, (QStringList{QStringLiteral("KG"), QStringLiteral("SAK")}));
    pick->setCurrentIndex(1);
    QTest::keyClick(pick, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(form.Module().Lines[0].Unit, QStringLiteral("SAK"));
    EXPECT_EQ(form.Module().Lines[0].UnitRatio, C("50"));
    // Ctrl+I in the grid: a new line, its item from the search.
    testsupport::ItemSearchClerk another(QStringLiteral("Pasir"), true);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_I, Qt::ControlModifier);
    for (int i = 0; i < 100 && form.Module().Lines.size() < 2; ++i)
        QTest::qWait(50);
    another.Stop();
    ASSERT_EQ(form.Module().Lines.size(), 2u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(form.Module().Lines[1].ItemNo, QStringLiteral("B"));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The journal button of a stored document shows the journal of its source, date and number.
TEST_F(MatInUsedTest, TheJournalButtonShowsTheDocumentsJournal)
{
    {
        auto dm = NewDocument();
        dm->SetNumberText(QStringLiteral("MU-J"));
        Line(*dm, "B", "1");
        ASSERT_TRUE(dm->SaveData(true));
    }
    const int id = Rows(QStringLiteral("select ID from MATINUSED where USEDNO = 'MU-J'")).value(0).toInt();
    QStringList journal;
    const auto previous = ActivityFormServices().PreviewReportPage;
    ActivityFormServices().PreviewReportPage = [&](const QString& report, const QStringList& filters) { journal << report << filters; };
    {
        TfrmMatInUsed form(nullptr, Db.get(), id, 0, 1);
        form.show();
        form.btnJurnal->click();
    }
    ActivityFormServices().PreviewReportPage = previous;
    EXPECT_EQ(journal, (QStringList{QStringLiteral("TNvxReportTransactionJournal"), QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('INUSE')"),
                                    QStringLiteral("PARAMDATE1#=#05/03/2026"), QStringLiteral("PARAMDATE2#=#05/03/2026"),
                                    QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('MU-J')")}));
    EXPECT_EQ(Rows(QStringLiteral("select distinct SOURCE || TRANSTYPE from GLHIST where GLHISTID = (select GLHISTID from MATINUSED "
                                  "where ID = %1)").arg(id)),
              QStringList{QStringLiteral("INUSE")});
}

// Another user changes the open document, or only one of its items: the window tells which
// before the clerk's next change, and the document is read again first.
TEST_F(MatInUsedTest, AnotherUsersChangeIsToldBeforeTheNextEdit)
{
    {
        auto dm = NewDocument();
        dm->SetNumberText(QStringLiteral("MU-E"));
        Line(*dm, "B", "1");
        ASSERT_TRUE(dm->SaveData(true));
    }
    const int id = Rows(QStringLiteral("select ID from MATINUSED where USEDNO = 'MU-E'")).value(0).toInt();
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), id, 0, 1);
    form.show();
    QTest::qWait(100);
    ExecOnFile(Company.Path(), QStringLiteral("update MATINUSED set DESCRIPTION = 'Pasir urug' where ID = %1").arg(id));
    ASSERT_TRUE(WaitFor([&] { return form.Module().ChangedByAnotherUser(); }));
    dialogs.Answer(mrOk);
    form.Module().SetDescription(QStringLiteral("x"));
    EXPECT_EQ(dialogs.Messages(), QStringList{MSG_TRANSACTIONHASCAHANGED.Text()});
    EXPECT_EQ(form.Module().Description, QStringLiteral("x"));
}

// The project's work-in-process account and a labour cost's accounts changed after a document was
// saved: the document's next change posts it to the accounts they hold now.
TEST_F(MatInUsedTest, AChangedDocumentTakesTheAccountsItsProjectAndCostsHoldNow)
{
    int id = 0;
    {
        auto dm = NewDocument();
        Line(*dm, "B", "1");
        dm->SetCostQuantity(dm->AddCostLine(QStringLiteral("TK")), C("1"));
        ASSERT_TRUE(dm->SaveData(true));
        id = dm->DocumentID();
    }
    for (const char* sql : {"insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1321', 'Proyek dalam proses', 10)",
                            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6302', 'Beban upah lapangan', 19)",
                            "update PROJECT set PDPACCOUNT = '1321' where PROJECTID = 6",
                            "update PROJECTCOST set EXPENSEACCOUNT = '6302' where ID = 1"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto edit = Module(id);
    edit->SetDescription(QStringLiteral("Pasir dan upah"));
    ASSERT_TRUE(edit->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select m.PDPACCOUNT, c.EXPENSEACCOUNT, c.PREPAIDACCOUNT from MATINUSED m join MATINUSEDCOST c on "
                                  "c.ID = m.ID where m.ID = %1").arg(id)),
              QStringList{QStringLiteral("1321|6302|1401")});
    // 1 m3 of sand at 300 and one day of the mason at 50,000.
    EXPECT_EQ(JournalOfDocument(id), (QStringList{QStringLiteral("1321|50300|INUSE|6"), QStringLiteral("1301|-300|INUSE|6"),
                                                  QStringLiteral("6302|50000|INUSE|6"), QStringLiteral("1401|-50000|INUSE|6"),
                                                  QStringLiteral("6302|-50000|INUSE|6")}));
}

// The list opens documents through the entry window's page: a clerk without the right to create
// is refused a new one, without the right to edit a stored one; Edit on an empty list opens a
// new document. Sorted by date, documents of one date follow their numbers both ways, on the
// screen and in the printed list, which takes the list's period and project too.
TEST_F(MatInUsedTest, TheListOpensThroughThePageAndSortsAndPrintsDatesWithTheirNumbers)
{
    const struct {
        const char* Number;
        int Day;
    } documents[] = {{"MU-2", 5}, {"MU-3", 4}, {"MU-1", 5}};
    for (const auto& d : documents) {
        auto dm = NewDocument();
        dm->SetNumberText(QString::fromLatin1(d.Number));
        dm->SetUsedDate(EncodeDate(2026, 3, d.Day));
        Line(*dm, "B", "1");
        ASSERT_TRUE(dm->SaveData(true));
    }
    AddUser(2, QStringLiteral("LIHAT"), 2);
    Exec(QStringLiteral("update USERS set MATINUSEDC = 0, MATINUSEDE = 1, MATINUSEDD = 0 where USERID = 2"));
    AddUser(3, QStringLiteral("BUAT"), 2);
    Exec(QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 0, MATINUSEDD = 0 where USERID = 3"));
    Commit();
    std::unique_ptr<TdmDatabase> program;
    testsupport::AttachProgramDatabase(program, Db.get());
    testsupport::SignInUser(2);
    testsupport::OpenPageRegistry();
    RegisterMatInUsedForms();
    QStringList errors;
    std::unique_ptr<testsupport::ScriptedDialogs> dialogs;
    testsupport::RecordShownDialogs(errors, dialogs);
    const auto cleanup = qScopeGuard([&] {
        SetReportPageRunner({});
        testsupport::ClosePageWindows(dialogs);
        testsupport::DetachProgramDatabase(program);
    });
    static const TNvxReportClass listReport{QStringLiteral("TNvxReportMatinUsedList"), [] { return std::unique_ptr<TNvxReport>(); },
                                            [] { return 0; }, [] { return QString(); }, [] { return QString(); }, [] { return false; }};
    if (!ReportClassRegistry().FindReportClass(listReport.ClassName))
        ReportClassRegistry().RegisterReportClasses({&listReport});
    QStringList filters;
    QStringList groups;
    SetReportPageRunner([&](const QString& name, TRegisterShowPage& registry) {
        if (name != listReport.ClassName)
            return false;
        filters = registry.Filters();
        groups.clear();
        for (const TReportDrillGroup& g : registry.Groups())
            groups << g.GroupLine + (g.Descending ? QStringLiteral(" desc") : QString());
        return true;
    });
    const auto entryWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += w->objectName() == QLatin1String("frmMatInUsed") && w->isVisible();
        return n;
    };
    const auto closeEntryWindows = [] {
        // a window takes its own top-level children (its pop-up menus) with it
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMatInUsed"))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    };

    auto list = std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 2);
    list->chkDate->setChecked(false);
    list->show();
    ASSERT_EQ(list->DBGrid1->rowCount(), 3);
    const auto shown = [&] {
        QStringList numbers;
        for (int r = 0; r < list->DBGrid1->rowCount(); ++r)
            numbers << list->DBGrid1->item(r, 0)->text();
        return numbers;
    };
    // the clerk who may only edit: New is refused with the rights message, Edit opens the document
    list->btnNew->click();
    EXPECT_EQ(errors, QStringList{strMsg.Text()});
    EXPECT_EQ(entryWindows(), 0);
    errors.clear();
    list->DBGrid1->setCurrentCell(0, 0);
    list->btnOpen->click();
    auto* opened = testsupport::ShownTopLevel<TfrmMatInUsed>("frmMatInUsed");
    ASSERT_NE(opened, nullptr) << errors.join(u'|').toStdString();
    EXPECT_EQ(opened->Module().UsedNo(), shown().value(0));
    closeEntryWindows();

    // the clerk who may only create: Edit of a stored document is refused, on an empty list it is New
    testsupport::SignInUser(3);
    list = std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 3);
    list->chkDate->setChecked(false);
    list->show();
    errors.clear();
    list->DBGrid1->setCurrentCell(0, 0);
    list->btnOpen->click();
    EXPECT_EQ(errors, QStringList{strMsg.Text()});
    EXPECT_EQ(entryWindows(), 0);
    list->chkDate->setChecked(true);
    list->edtStartDate->SetDate(EncodeDate(2020, 1, 1));
    list->edtEndDate->SetDate(EncodeDate(2020, 1, 31));
    list->Reload();
    ASSERT_EQ(list->DBGrid1->rowCount(), 0);
    errors.clear();
    list->btnOpen->click();
    opened = testsupport::ShownTopLevel<TfrmMatInUsed>("frmMatInUsed");
    ASSERT_NE(opened, nullptr) << errors.join(u'|').toStdString();
    EXPECT_TRUE(opened->Module().IsNew());
    closeEntryWindows();

    // by date: up, then down by a second click on the title
    list = std::make_unique<TfrmMatInUses>(nullptr, Db.get(), 3);
    list->chkDate->setChecked(true);
    list->edtStartDate->SetDate(EncodeDate(2026, 3, 1));
    list->edtEndDate->SetDate(EncodeDate(2026, 3, 31));
    list->Reload();
    list->show();
    const int date = 1;
    list->Sort.SortBy(date);
    EXPECT_EQ(shown(), (QStringList{"MU-3", "MU-1", "MU-2"}));
    list->Sort.SortBy(date);
    EXPECT_EQ(shown(), (QStringList{"MU-2", "MU-1", "MU-3"}));
    list->lcProject->setCurrentIndex(list->lcProject->findText(QStringLiteral("Jembatan")));
    list->Reload();
    list->Print();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(filters, (QStringList{"MATINUSED_PROJECTID.PROJECTNO#=#'P-9'", "PARAMDATE1#=#01/03/2026", "PARAMDATE2#=#31/03/2026"}));
    EXPECT_EQ(groups, (QStringList{"MATINUSED.USEDDATE desc", "MATINUSED.USEDNO desc"}));
    list->Sort.SortBy(date);
    list->Print();
    EXPECT_EQ(groups, (QStringList{"MATINUSED.USEDDATE", "MATINUSED.USEDNO"}));
}

// The number box: a typed single quote does nothing, the quotes of a paste go when the box is
// left, and blanks alone empty it. The materials page tells the current line and the count.
TEST_F(MatInUsedTest, TheNumberBoxKeepsNoQuoteAndTheMaterialsPageTellsTheLine)
{
    int id = 0;
    {
        auto dm = NewDocument();
        dm->SetNumberText(QStringLiteral("MU-Q"));
        Line(*dm, "A", "2");
        Line(*dm, "B", "1");
        ASSERT_TRUE(dm->SaveData(true));
        id = dm->DocumentID();
    }
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), id, 0, 1);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // the page's caption in the language of the window, as a document without lines shows it alone
    TfrmMatInUsed empty(nullptr, Db.get(), -1, 0, 1);
    const QString materials = empty.PageControl1->tabText(0);
    EXPECT_TRUE(materials == MatInUsedText::TAB_MATERIAL.Text() || materials == QLatin1String("Bahan")) << materials.toStdString();
    form.gdMaterial->setCurrentCell(1, 0);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("#2 | 2 ") + materials);
    form.gdMaterial->setCurrentCell(0, 2);
    EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("#1 | 2 ") + materials);
    testsupport::ShotOfWindow(&form, "matinused-material-position");

    form.editUsedNo->setFocus();
    form.editUsedNo->selectAll();
    QTest::keyClicks(form.editUsedNo, QStringLiteral("MU'7"));
    EXPECT_EQ(form.editUsedNo->text(), QStringLiteral("MU7"));
    EXPECT_EQ(form.Module().NumberText, QStringLiteral("MU7"));
    QApplication::clipboard()->setText(QStringLiteral("'A'"));
    QTest::keyClick(form.editUsedNo, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form.editUsedNo->text(), QStringLiteral("MU7'A'"));
    QTest::keyClick(form.editUsedNo, Qt::Key_Tab);
    EXPECT_EQ(form.editUsedNo->text(), QStringLiteral("MU7A"));
    EXPECT_EQ(form.Module().NumberText, QStringLiteral("MU7A"));
    form.editUsedNo->setFocus();
    form.editUsedNo->selectAll();
    QTest::keyClicks(form.editUsedNo, QStringLiteral("   "));
    QTest::keyClick(form.editUsedNo, Qt::Key_Tab);
    EXPECT_EQ(form.editUsedNo->text(), QString());

    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// An item the clerk saved from the item search's new-item card (the card tells the window with
// 1030) takes a new material line, the cursor on its description; an empty buffer adds nothing.
// A window opened for a project (from the project's own window) starts on the project number too.
TEST_F(MatInUsedTest, AnItemSavedFromTheSearchsNewItemCardTakesANewLine)
{
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), -1, 6, 1);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(form.Module().ProjectID, 6);
    EXPECT_TRUE(form.edtProjectNo->hasFocus());
    form.PageControl1->setCurrentIndex(1);
    form.NewItemBuffer = QStringLiteral("C");
    PostMessage(form.Handle(), 1030, 0, 0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return form.Module().Lines.size() == 1; }));
    ASSERT_EQ(form.Module().Lines.size(), 1u);
    EXPECT_EQ(form.Module().Lines[0].ItemNo, QStringLiteral("C"));
    EXPECT_EQ(form.gdMaterial->item(0, TfrmMatInUsed::ColItemDescription)->text(), QStringLiteral("Besi"));
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.gdMaterial->currentRow(), 0);
    EXPECT_EQ(form.gdMaterial->currentColumn(), int(TfrmMatInUsed::ColItemDescription));
    EXPECT_TRUE(form.NewItemBuffer.isEmpty());
    PostMessage(form.Handle(), 1030, 0, 0);
    QTest::qWait(50);
    EXPECT_EQ(form.Module().Lines.size(), 1u);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'|').toStdString();
}

// The window as the clerk meets it: the number, date and project in the entry colour; the
// project's name box offers the contractor projects that are not finished, by name; a name
// chosen puts its number beside it and a number typed shows its name; the one drop-down button
// takes the lines by its ticked choice (the budget at first) and a choice from its menu goes onto
// the button and runs; without a project the clerk is told and the name box takes the focus.
TEST_F(MatInUsedTest, TheProjectIsChosenByNameAndTheDropDownButtonRunsItsTickedChoice)
{
    testsupport::ScriptedDialogs dialogs;
    TfrmMatInUsed form(nullptr, Db.get(), -1, 0, 1);
    int budgetRuns = 0;
    int jobRuns = 0;
    form.ChooseBudgetItems = [&](QStringList& keys) {
        ++budgetRuns;
        keys = QStringList{QStringLiteral("6;2")};
        return true;
    };
    form.ChooseJobs = [&](QStringList&) {
        ++jobRuns;
        return false;
    };
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (QWidget* w : std::initializer_list<QWidget*>{form.editUsedNo, form.edtUsedDate, form.edtProjectNo, form.cboProject})
        EXPECT_EQ(WidgetColor(w), EditEntryColor) << w->objectName().toStdString();

    QStringList names;
    for (int i = 1; i < form.cboProject->count(); ++i)
        names << form.cboProject->itemText(i);
    EXPECT_EQ(form.cboProject->itemText(0), QString());
    EXPECT_EQ(names, Rows(QStringLiteral("select PROJECTNAME from PROJECT where coalesce(FINISHED, 0) <> 1 and "
                                         "coalesce(ISROOT, 0) <> 1 and TYPEOFPROJECT = 1 order by PROJECTNAME")));
    EXPECT_FALSE(names.contains(QStringLiteral("Umum")));
    EXPECT_FALSE(names.contains(QStringLiteral("Selesai")));

    // the button runs the budget while nothing else is chosen, and asks for the project first
    EXPECT_TRUE(form.mnuSelectBudget->isChecked());
    EXPECT_FALSE(form.mnuSelectJob->isChecked());
    EXPECT_EQ(form.btnSelectData->text(), form.mnuSelectBudget->text());
    EXPECT_EQ(form.btnSelectData->menu(), form.popSelectData);
    dialogs.Answer(mrOk);
    QTest::mouseClick(form.btnSelectData, Qt::LeftButton, {}, QPoint(6, form.btnSelectData->height() / 2));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Field Project must have a value")});
    EXPECT_TRUE(form.cboProject->hasFocus());
    EXPECT_EQ(budgetRuns, 0);

    // a project another clerk adds meanwhile is offered when the clerk comes to the name box;
    // the clerk types the start of a name into it
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (12, 'P-12', 'Bendungan', 1)"));
    Commit();
    form.edtDescription->setFocus();
    form.cboProject->setFocus();
    EXPECT_GE(form.cboProject->findText(QStringLiteral("Bendungan")), 0);
    QTest::keyClicks(form.cboProject, QStringLiteral("Jem"));
    EXPECT_EQ(form.Module().ProjectID, 9);
    EXPECT_EQ(form.cboProject->currentText(), QStringLiteral("Jembatan"));
    EXPECT_EQ(form.edtProjectNo->text(), QStringLiteral("P-9"));
    // and then a number into the number box: the name follows
    form.edtProjectNo->setFocus();
    form.edtProjectNo->selectAll();
    QTest::keyClicks(form.edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form.edtProjectNo, Qt::Key_Tab);
    EXPECT_EQ(form.Module().ProjectID, 6);
    EXPECT_EQ(QStringList{form.cboProject->currentText()}, Rows(QStringLiteral("select PROJECTNAME from PROJECT where PROJECTID = 6")));

    QTest::mouseClick(form.btnSelectData, Qt::LeftButton, {}, QPoint(6, form.btnSelectData->height() / 2));
    EXPECT_EQ(budgetRuns, 1);
    EXPECT_EQ(jobRuns, 0);
    ASSERT_EQ(form.Module().Lines.size(), 1u);
    EXPECT_EQ(form.Module().Lines[0].ItemNo, QStringLiteral("B"));
    testsupport::ShotOfWindow(&form, "matinused-project-name-and-select-button");

    // a choice from the menu is ticked, goes onto the button and runs; the button runs it again
    form.mnuSelectJob->trigger();
    EXPECT_EQ(jobRuns, 1);
    EXPECT_TRUE(form.mnuSelectJob->isChecked());
    EXPECT_FALSE(form.mnuSelectBudget->isChecked());
    EXPECT_EQ(form.btnSelectData->text(), form.mnuSelectJob->text());
    QTest::mouseClick(form.btnSelectData, Qt::LeftButton, {}, QPoint(6, form.btnSelectData->height() / 2));
    EXPECT_EQ(jobRuns, 2);
    EXPECT_EQ(budgetRuns, 1);
    EXPECT_EQ(form.Module().Lines.size(), 1u);
    EXPECT_EQ(dialogs.Messages().size(), 1) << dialogs.Messages().join(u'|').toStdString();
}

// The list's Filter button hides the filter panel, the list taking the room, and shows it again.
TEST_F(MatInUsedTest, TheListsFilterButtonShowsAndHidesTheFilterPanel)
{
    TfrmMatInUses list(nullptr, Db.get(), 1);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QWidget* panel = list.findChild<QWidget*>(QStringLiteral("pnlFilter"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(list.btnFilter, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const int gridWidth = list.DBGrid1->width();
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    QApplication::processEvents();
    EXPECT_GT(list.DBGrid1->width(), gridWidth);
    testsupport::ShotOfWindow(&list, "matinused-list-filter-hidden");
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    testsupport::ShotOfWindow(&list, "matinused-list-filter-shown");
}

} // namespace miutest
