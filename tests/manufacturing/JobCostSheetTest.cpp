// Job-costing sheets through their data module on a company with two materials bought into two
// warehouses (average costing): item lines that leave stock per warehouse at the valuation's cost
// and expense lines, one journal debiting the job cost account and crediting the inventory and
// expense accounts, merged per account and date and replaced exactly when the sheet changes;
// the job cost account always holding the job's total as the company database works it; a save
// failing before its commit storing nothing and keeping the sheet on screen; two clerks on one
// sheet; the last stock taken by two sheets; the refusals of bad input with their messages.

#include "manufacturing/JobCostFixture.h"

#include "support/DepartmentWarning.h"
#include "support/OtherUserEvents.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace jobcosttest;
using testsupport::ListenerReady;
using testsupport::SecondUser;
using testsupport::WaitFor;

namespace {

class JobCostSheetTest : public JobCostTest {};

} // namespace

// 5 kg of wood at 1,200 from the main warehouse, 7 nails at 333.3333 from the branch (2,333.3331),
// labour 250,000 and an office expense of 12,345.6789: one journal of four lines, the job cost
// account debited with the whole of it, which is what the company database counts as the job's
// cost. The change (wood 3 kg, 2 kg more from the branch... none there: the refusal; then 2 nails
// more and the office expense gone) replaces the journal and the history exactly.
TEST_F(JobCostSheetTest, ASheetPostsItsHistoryAndOneMergedJournalAndEveryChangeReplacesThem)
{
    auto dm = Sheet();
    EXPECT_TRUE(dm->IsNewSheet());
    dm->SetWIPAccount(QStringLiteral("1310"));
    dm->SetDescription(QStringLiteral("Meja makan"));
    Item(*dm, "M1", "5", MainWarehouse);
    Item(*dm, "M2", "7", SecondWarehouse);
    EXPECT_EQ(dm->ItemLine(1).Cost, C("2333.3331"));
    Expense(*dm, "6101", "250000");
    Expense(*dm, "6201", "12345.6789");
    EXPECT_EQ(dm->AmountJC(), C("270679.012"));
    const QString number = dm->EnteredNumber;
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    EXPECT_FALSE(dm->IsNewSheet());
    EXPECT_EQ(Rows(QStringLiteral("select MFNO, WIPACCOUNT, ACCOUNTAMOUNT, FINISHED from MFSHT where MFID = %1").arg(id)),
              QStringList{number + QStringLiteral("|1310|262345.6789|0")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY, TXTYPE from ITEMHIST where INVOICEID = %1 and TXTYPE = "
                                  "'J' order by 1").arg(id)),
              (QStringList{QStringLiteral("M1|1|-5|J"), QStringLiteral("M2|2|-7|J")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|95"), QStringLiteral("M2|2|23")}));
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    EXPECT_EQ(JournalOf(id), (QStringList{QStringLiteral("1301|-8333.3331|PRJOB"), QStringLiteral("1310|270679.012|PRJOB"),
                                          QStringLiteral("6101|-250000|PRJOB"), QStringLiteral("6201|-12345.6789|PRJOB")}));
    EXPECT_EQ(Balance("1310"), JobTotal(id));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION from GLHIST where GLHISTID = (select GLHISTID from MFSHT where MFID = %1) "
                                  "group by TRANSDESCRIPTION").arg(id)),
              QStringList{QStringLiteral("Meja makan")});
    // The workstation remembers the account for the next new sheet.
    EXPECT_EQ(Sheet()->Sheet().WIPAccount, QStringLiteral("1310"));

    auto edit = Sheet(id);
    EXPECT_EQ(edit->AmountJC(), C("270679.012"));
    edit->SetLineQuantity(0, C("3"));
    edit->PostItemLine(0);
    // The branch has no wood: refused with what it holds, nothing changes.
    const int wood = edit->AppendItemLine();
    edit->SetLineItemNo(wood, QStringLiteral("M1"));
    edit->SetLineWarehouseID(wood, SecondWarehouse);
    edit->SetLineQuantity(wood, C("2"));
    EXPECT_EQ(MessageOf([&] { edit->PostItemLine(wood); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M1'"), QStringLiteral("'Cabang'")}) +
                  QStringLiteral("\r[Available Qty = 0 KG]"));
    edit->CancelItemLine(wood);
    Item(*edit, "M2", "2", SecondWarehouse);
    edit->DeleteExpenseLine(1);
    edit->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY from ITEMHIST where INVOICEID = %1 and TXTYPE = 'J' "
                                  "order by 1, 3").arg(id)),
              (QStringList{QStringLiteral("M1|1|-3"), QStringLiteral("M2|2|-7"), QStringLiteral("M2|2|-2")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|97"), QStringLiteral("M2|2|21")}));
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    // 3 x 1,200 + 9 nails at 333.3333 (2,333.3331 + 666.6666), labour.
    EXPECT_EQ(JournalOf(id), (QStringList{QStringLiteral("1301|-6599.9997|PRJOB"), QStringLiteral("1310|256599.9997|PRJOB"),
                                          QStringLiteral("6101|-250000|PRJOB")}));
    EXPECT_EQ(Balance("1310"), JobTotal(id));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTAMOUNT from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("250000")});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Lines on two dates give a debit and credits per date; the header keeps the sheet's date.
TEST_F(JobCostSheetTest, LinesOnTwoDatesGiveTheirOwnJournalLinesPerDate)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Item(*dm, "M1", "1", MainWarehouse);
    const int later = dm->AppendExpenseLine();
    dm->SetExpenseAccount(later, QStringLiteral("6101"));
    dm->SetExpenseAmount(later, C("500"));
    dm->SetExpenseDate(later, IncDay(dm->Sheet().SheetDate, 1));
    dm->PostExpenseLine(later);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE - (select SHEETDATE from MFSHT where MFID = %1) from "
                                  "GLHIST where GLHISTID = (select GLHISTID from MFSHT where MFID = %1) order by 3, 1")
                       .arg(dm->Sheet().MFID)),
              (QStringList{QStringLiteral("1301|-1200|0"), QStringLiteral("1310|1200|0"), QStringLiteral("1310|500|1"),
                           QStringLiteral("6101|-500|1")}));
}

// A save whose commit fails stores nothing: no sheet, no history, no journal, and the sheet stays
// as typed, saved whole by the next try under the same number.
TEST_F(JobCostSheetTest, ASaveFailingBeforeItsCommitStoresNothingAndTheSheetStays)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Item(*dm, "M1", "5", MainWarehouse);
    Expense(*dm, "6101", "1000");
    const QString number = dm->EnteredNumber;
    dm->OnBeforeCommit = [&] {
        dm->OnBeforeCommit = nullptr;
        throw Exception(QStringLiteral("disk full"));
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("disk full"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'J'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    EXPECT_TRUE(dm->IsNewSheet());
    EXPECT_EQ(dm->ItemLineCount(), 1);
    EXPECT_EQ(dm->ExpenseLineCount(), 1);
    EXPECT_EQ(dm->EnteredNumber, number);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select MFNO from MFSHT")), QStringList{number});
    EXPECT_EQ(JournalOf(dm->Sheet().MFID),
              (QStringList{QStringLiteral("1301|-6000|PRJOB"), QStringLiteral("1310|7000|PRJOB"), QStringLiteral("6101|-1000|PRJOB")}));

    // The change of a stored sheet failing the same way leaves the stored one as it was.
    auto edit = Sheet(dm->Sheet().MFID);
    Expense(*edit, "6201", "99");
    edit->OnBeforeCommit = [&] {
        edit->OnBeforeCommit = nullptr;
        throw Exception(QStringLiteral("disk full"));
    };
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("disk full"));
    EXPECT_EQ(JournalOf(dm->Sheet().MFID),
              (QStringList{QStringLiteral("1301|-6000|PRJOB"), QStringLiteral("1310|7000|PRJOB"), QStringLiteral("6101|-1000|PRJOB")}));
    EXPECT_EQ(edit->ExpenseLineCount(), 2);
    edit->SaveAndCommit();
    EXPECT_EQ(Balance("1310"), C("7099"));
}

// Another clerk holding the sheet: the change is refused with the lock message; two sheets
// taking the last nails: the second is refused with the shortage and stores nothing.
TEST_F(JobCostSheetTest, TwoClerksOnOneSheetAndOnTheLastStock)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Item(*dm, "M2", "20", SecondWarehouse);
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    {
        SecondUser other(Company.Path(), QStringLiteral("update MFSHT set MFID = MFID where MFID = %1").arg(id));
        auto edit = Sheet(id);
        EXPECT_EQ(MessageOf([&] { edit->SetDescription(QStringLiteral("x")); }), MSG_CANNOT_LOCKED.Text());
    }
    auto first = Sheet();
    first->SetWIPAccount(QStringLiteral("1310"));
    Item(*first, "M2", "8", SecondWarehouse);
    auto second = Sheet();
    second->SetWIPAccount(QStringLiteral("1310"));
    Item(*second, "M2", "5", SecondWarehouse);
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M2'"), QStringLiteral("'Cabang'")}) +
                  QStringLiteral("\r[Available Qty = 2 PCS]"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 2);
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|100"), QStringLiteral("M2|2|2")}));
}

// The open sheet follows it by its own event: its own save's alert changes nothing, another
// user's change is taken before the next change of it, which is given up; the change typed
// again is saved over what the other user stored, with history and journal to match.
TEST_F(JobCostSheetTest, AnOpenSheetFollowsAnotherUsersChangeBeforeItsNextEdit)
{
    auto saved = Sheet();
    saved->SetWIPAccount(QStringLiteral("1310"));
    Item(*saved, "M1", "5", MainWarehouse);
    Expense(*saved, "6101", "100");
    saved->SaveAndCommit();
    const int id = saved->Sheet().MFID;
    saved.reset();

    auto dm = Sheet(id);
    ASSERT_TRUE(ListenerReady(*dm));
    EXPECT_TRUE(dm->Events()->Events().contains(QStringLiteral("JOB_COSTING%1").arg(id)));
    dm->SetDescription(QStringLiteral("a"));
    dm->SaveAndCommit();
    EXPECT_TRUE(WaitFor([&] { return dm->SheetChangedByOthers(); }));
    dm->SetDescription(QStringLiteral("b"));
    EXPECT_FALSE(dm->Refreshed);
    dm->SaveAndCommit();

    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        auto other = Sheet(id, otherDb.get());
        other->SetLineQuantity(0, C("3"));
        other->PostItemLine(0);
        Expense(*other, "6201", "7");
        other->SaveAndCommit();
    }
    EXPECT_TRUE(WaitFor([&] { return dm->SheetChangedByOthers(); }));
    EXPECT_EQ(dm->ItemLine(0).Quantity, C("5"));
    EXPECT_THROW(dm->SetLineQuantity(0, C("4")), EAbort);
    EXPECT_TRUE(dm->Refreshed);
    EXPECT_FALSE(dm->IsModified());
    EXPECT_EQ(dm->ItemLine(0).Quantity, C("3"));
    ASSERT_EQ(dm->ExpenseLineCount(), 2);
    EXPECT_EQ(dm->AmountJC(), C("3707"));

    dm->SetLineQuantity(0, C("4"));
    dm->PostItemLine(0);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from MFSHTDET where MFID = %1").arg(id)),
              QStringList{QStringLiteral("M1|4")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from MFSHTGL where MFID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("6101|100"), QStringLiteral("6201|7")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|96"), QStringLiteral("M2|2|30")}));
    EXPECT_EQ(JournalOf(id), (QStringList{QStringLiteral("1301|-4800|PRJOB"), QStringLiteral("1310|4907|PRJOB"),
                                          QStringLiteral("6101|-100|PRJOB"), QStringLiteral("6201|-7|PRJOB")}));
    EXPECT_EQ(Balance("1310"), JobTotal(id));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Departments and projects typed by number on item and expense lines: stored with the lines,
// shown again by number, and on the journal only on the credit of an account that keeps them
// (an expense, not the inventory account); the job cost account takes the sheet's. A number
// that does not exist, is suspended, finished or a parent is refused on its field; an empty one
// clears it.
TEST_F(JobCostSheetTest, LineDepartmentsAndProjectsAreStoredAndPostedOnTheExpenseCredit)
{
    for (const char* sql : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (52, 'D-X', 'Tutup', 1)",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (53, 'D-P', 'Induk')",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID) values (54, 'D-C', 'Anak', 53)",
                            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (51, 'PR-1', 'Gedung', 0)",
                            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (52, 'PR-F', "
                            "'Selesai', 0, 1)"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    QStringList focused;
    dm->OnFocusGrid1 = [&](const QString& field) { focused << QStringLiteral("1:") + field; };
    dm->OnFocusGrid2 = [&](const QString& field) { focused << QStringLiteral("2:") + field; };
    const int wood = dm->AppendItemLine();
    dm->SetLineItemNo(wood, QStringLiteral("M1"));
    dm->SetLineWarehouseID(wood, MainWarehouse);
    dm->SetLineQuantity(wood, C("2"));
    struct Refused {
        const char* Number;
        bool Project;
    };
    for (const Refused& r : {Refused{"D-9", false}, Refused{"D-X", false}, Refused{"PR-F", true}, Refused{"X'1", true}}) {
        const QString number = QString::fromLatin1(r.Number);
        EXPECT_EQ(MessageOf([&] { r.Project ? dm->SetLineProjectNo(wood, number) : dm->SetLineDeptNo(wood, number); }),
                  Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}))
            << r.Number;
    }
    EXPECT_EQ(MessageOf([&] { dm->SetLineDeptNo(wood, QStringLiteral("D-P")); }),
              Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Department 'D-P'")}));
    EXPECT_EQ(focused, (QStringList{QStringLiteral("1:DEPTNO"), QStringLiteral("1:DEPTNO"), QStringLiteral("1:PROJECTNO"),
                                    QStringLiteral("1:PROJECTNO")}));
    dm->SetLineDeptNo(wood, QStringLiteral(" D-1 "));
    dm->SetLineProjectNo(wood, QStringLiteral("PR-1"));
    dm->PostItemLine(wood);
    const int labour = dm->AppendExpenseLine();
    dm->SetExpenseAccount(labour, QStringLiteral("6101"));
    dm->SetExpenseAmount(labour, C("300"));
    dm->SetExpenseDeptNo(labour, QStringLiteral("D-1"));
    dm->SetExpenseProjectNo(labour, QStringLiteral("PR-1"));
    dm->PostExpenseLine(labour);
    const int office = dm->AppendExpenseLine();
    dm->SetExpenseAccount(office, QStringLiteral("6201"));
    dm->SetExpenseAmount(office, C("45.5"));
    dm->SetExpenseProjectNo(office, QStringLiteral("PR-1"));
    dm->SetExpenseProjectNo(office, QString());
    dm->PostExpenseLine(office);
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;
    EXPECT_EQ(Rows(QStringLiteral("select 'I', coalesce(DEPTID, 0), coalesce(PROJECTID, 0) from MFSHTDET where MFID = %1 union "
                                  "all select GLACCOUNT, coalesce(DEPTID, 0), coalesce(PROJECTID, 0) from MFSHTGL where MFID = "
                                  "%1 order by 1").arg(id)),
              (QStringList{QStringLiteral("6101|51|51"), QStringLiteral("6201|0|0"), QStringLiteral("I|51|51")}));
    const QString journal = QStringLiteral("select GLACCOUNT, BASEAMOUNT, coalesce(DEPTID, 0), coalesce(PROJECTID, 0) from GLHIST where "
                                           "GLHISTID = (select GLHISTID from MFSHT where MFID = %1) order by 1, 2").arg(id);
    EXPECT_EQ(Rows(journal), (QStringList{QStringLiteral("1301|-2400|0|0"), QStringLiteral("1310|2745.5|0|0"),
                                          QStringLiteral("6101|-300|51|51"), QStringLiteral("6201|-45.5|0|0")}));

    auto edit = Sheet(id);
    EXPECT_EQ(edit->ItemLine(0).DeptNo, QStringLiteral("D-1"));
    EXPECT_EQ(edit->ItemLine(0).ProjectNo, QStringLiteral("PR-1"));
    EXPECT_EQ(edit->ExpenseLine(0).DeptNo, QStringLiteral("D-1"));
    EXPECT_EQ(edit->ExpenseLine(1).ProjectNo, QString());
    edit->SetExpenseDeptNo(0, QString());
    edit->SetExpenseProjectNo(1, QStringLiteral("PR-1"));
    edit->PostExpenseLine(0);
    edit->PostExpenseLine(1);
    edit->SaveAndCommit();
    EXPECT_EQ(Rows(journal), (QStringList{QStringLiteral("1301|-2400|0|0"), QStringLiteral("1310|2745.5|0|0"),
                                          QStringLiteral("6101|-300|0|51"), QStringLiteral("6201|-45.5|0|51")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Bad input gets its message, with the focus on its field.
TEST_F(JobCostSheetTest, BadInputIsRefusedWithItsMessageOnItsField)
{
    QString focused;
    const auto sheet = [&] {
        auto dm = Sheet();
        dm->OnFocusGrid1 = [&](const QString& f) { focused = QStringLiteral("item:") + f; };
        dm->OnFocusGrid2 = [&](const QString& f) { focused = QStringLiteral("expense:") + f; };
        dm->OnFocusWIPAcc = [&] { focused = QStringLiteral("account"); };
        return dm;
    };
    struct Case {
        const char* Name;
        std::function<void(TdmJobCost&)> Action;
        QString Message;
        QString Focus;
    };
    const std::vector<Case> cases{
        {"no job cost account", [](TdmJobCost& dm) { Expense(dm, "6101", "1"); dm.SaveJobCost(); },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBACC.Text()}), QStringLiteral("account")},
        {"no lines", [](TdmJobCost& dm) { dm.SetWIPAccount(QStringLiteral("1310")); dm.SaveJobCost(); },
         QStringLiteral("Item has not been entered"), QStringLiteral("item:ITEMNO")},
        {"only an empty line",
         [](TdmJobCost& dm) {
             dm.SetWIPAccount(QStringLiteral("1310"));
             dm.AppendItemLine();
             dm.SaveJobCost();
         },
         QStringLiteral("Detail job costing has not been entered"), QStringLiteral("item:")},
        {"a quantity without its item",
         [](TdmJobCost& dm) {
             const int i = dm.AppendItemLine();
             dm.SetLineQuantity(i, C("2"));
             dm.PostItemLine(i);
         },
         QStringLiteral("Field Item  must have a value\rPress Esc or enter a different value"), QStringLiteral("item:ITEMNO")},
        {"neither item nor quantity", [](TdmJobCost& dm) { dm.PostItemLine(dm.AppendItemLine()); },
         QStringLiteral("Zero quantity is not allowed"), QStringLiteral("item:QUANTITY")},
        {"line before the sheet",
         [](TdmJobCost& dm) {
             const int i = dm.AppendExpenseLine();
             dm.SetExpenseAccount(i, QStringLiteral("6101"));
             dm.SetExpenseDate(i, IncDay(dm.Sheet().SheetDate, -1));
             dm.PostExpenseLine(i);
         },
         Format(MSG_ERROR_UPDATEDATA_6.Text(), {STR_DATE.Text(), JobCostText::JOB_COSTING_DATE.Text()}),
         QStringLiteral("expense:GLDATE")},
        {"an item's inventory account", [](TdmJobCost& dm) { dm.SetWIPAccount(QStringLiteral("1301")); },
         JobCostText::INVALID_JOB_ACCOUNT.Text(), QStringLiteral("account")},
        {"a foreign currency account", [](TdmJobCost& dm) { dm.SetWIPAccount(QStringLiteral("1320")); },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ACCOUNT.Text(), STR_DEFAULTCURRENCY.Text()}), QStringLiteral("account")},
        {"a cash account", [](TdmJobCost& dm) { Expense(dm, "1101", "1"); },
         Format(JobCostText::ACCOUNT_CANNOT_BE_IN.Text(),
                {QStringLiteral("Cash/Bank, Account Receivable, Account Payable")}),
         QStringLiteral("expense:GLACCOUNT")},
        {"a zero quantity", [](TdmJobCost& dm) { Item(dm, "M1", "0", MainWarehouse); }, MSG_GROUP_ZERO_QTY.Text(),
         QStringLiteral("item:QUANTITY")},
        {"a service", [](TdmJobCost& dm) { Item(dm, "S", "1", MainWarehouse); }, MSG_ERR_NOT_INV_PART.Text(),
         QStringLiteral("item:ITEMNO")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        focused.clear();
        auto dm = sheet();
        EXPECT_EQ(MessageOf([&] { c.Action(*dm); }), c.Message);
        EXPECT_EQ(focused, c.Focus);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);

    // An account that an item takes as its inventory account while the sheet is being entered:
    // refused at the save.
    auto dm = sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Expense(*dm, "6101", "5");
    Exec(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1310' where ITEMNO = 'M2'"));
    Commit();
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), JobCostText::INVALID_JOB_ACCOUNT.Text());
    EXPECT_EQ(focused, QStringLiteral("account"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);
}

// A stored sheet dated in a closed period keeps its job cost account: the change is refused with
// the period's message at once, and the account stored stays.
TEST_F(JobCostSheetTest, TheJobCostAccountOfASheetInAClosedPeriodIsNotChanged)
{
    int id = 0;
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Expense(*dm, "6101", "5");
        dm->SaveAndCommit();
        id = dm->Sheet().MFID;
    }
    const TDateTime sheetDate = Date();
    int y = 0, m = 0, d = 0;
    DecodeDate(sheetDate, y, m, d);
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = %1, DIVIDEDYEAR = %2").arg(m).arg(y));
    Commit();
    const QString closed = MessageOf([&] { CheckTransactionPeriod(Q(), STR_DATE.Text(), nullptr, sheetDate, false); });
    ASSERT_NE(closed, QStringLiteral("<no error>"));
    auto dm = Sheet(id);
    EXPECT_EQ(MessageOf([&] { dm->SetWIPAccount(QStringLiteral("6101")); }), closed);
    EXPECT_EQ(dm->Sheet().WIPAccount, QStringLiteral("1310"));
    EXPECT_FALSE(dm->IsModified());
    EXPECT_EQ(Rows(QStringLiteral("select WIPACCOUNT from MFSHT")), QStringList{QStringLiteral("1310")});
}

// A stored sheet given the number of another one is refused on its number, by that number, and
// keeps what it had.
TEST_F(JobCostSheetTest, AStoredSheetRenumberedToAnotherSheetsNumberIsRefused)
{
    QString first;
    int second = 0;
    for (int k = 0; k < 2; ++k) {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Expense(*dm, "6101", "5");
        dm->SaveAndCommit();
        (k == 0 ? first : dm->EnteredNumber) = dm->Sheet().MFNo;
        second = dm->Sheet().MFID;
    }
    const QString secondNumber = Rows(QStringLiteral("select MFNO from MFSHT where MFID = %1").arg(second)).value(0);
    auto dm = Sheet(second);
    bool focused = false;
    dm->OnFocusBatchNo = [&] { focused = true; };
    dm->EnteredNumber = first;
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("Number '%1' already exist").arg(first));
    EXPECT_TRUE(focused);
    EXPECT_EQ(Rows(QStringLiteral("select MFNO from MFSHT order by MFID")), (QStringList{first, secondNumber}));
}

// With negative stock allowed a line taking more than its warehouse holds is asked about, what
// the warehouse holds told in the line's unit; No refuses the line, Yes takes it.
TEST_F(JobCostSheetTest, AShortageIsAskedAboutInTheLinesUnit)
{
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    QStringList asked;
    bool answer = false;
    dm->OnConfirmQty = [&](const QString& message, Currency) {
        asked << message;
        return answer;
    };
    const int i = dm->AppendItemLine();
    dm->SetLineItemNo(i, QStringLiteral("M1"));
    dm->SetLineWarehouseID(i, MainWarehouse);
    dm->SetLineUnit(i, QStringLiteral("SAK"));
    dm->SetLineQuantity(i, C("3"));
    const QString warehouse = Rows(QStringLiteral("select NAME from WAREHS where WAREHOUSEID = %1").arg(MainWarehouse)).value(0);
    const QString question = QStringLiteral("Item 'M1' is not enough in '%1' warehouse\rDo you want to continue?\r[Available Qty = 2 SAK]")
                                 .arg(warehouse);
    EXPECT_THROW(dm->PostItemLine(i), EAbort);
    EXPECT_EQ(asked, QStringList{question});
    EXPECT_FALSE(dm->ItemLine(i).Posted);
    answer = true;
    dm->PostItemLine(i);
    EXPECT_TRUE(dm->ItemLine(i).Posted);
    EXPECT_EQ(asked, (QStringList{question, question}));
}

// A sheet without a description: its journal is described "Job Costing : <number>", its item
// history "Job costing on Batch No:<number>", carrying the line's unit cost under average costing
// and its whole cost under FIFO.
TEST_F(JobCostSheetTest, TheSheetsPostingsAreDescribedByItsNumberAndCostedByTheCompanysMethod)
{
    struct Case {
        const char* Method;
        const char* Cost;
    };
    for (const Case& c : {Case{"AVERAGE", "1200"}, Case{"FIFO", "6000"}}) {
        SCOPED_TRACE(c.Method);
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QString::fromLatin1(c.Method)));
        Commit();
        GetPreferenceData()->CostingMethod = QString::fromLatin1(c.Method);
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "5", MainWarehouse);
        dm->SaveAndCommit();
        const int id = dm->Sheet().MFID;
        const QString number = dm->Sheet().MFNo;
        EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDESCRIPTION from GLHIST where GLHISTID = (select GLHISTID from "
                                      "MFSHT where MFID = %1)").arg(id)),
                  QStringList{QStringLiteral("Job Costing : ") + number});
        EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION, COST, QUANTITY from ITEMHIST where INVOICEID = %1 and TXTYPE = 'J'").arg(id)),
                  QStringList{QStringLiteral("Job costing on Batch No:%1|%2|-5").arg(number, QString::fromLatin1(c.Cost))});
    }
}

// With a single warehouse a shortage names the warehouse by empty quotes.
TEST_F(JobCostSheetTest, AShortageWithASingleWarehouseIsRefusedWithEmptyQuotes)
{
    GetPreferenceData()->MultiWarehouse = false;
    GetPreferenceData()->WarehousePerItem = false;
    // A new company's one warehouse (number 0), holding 40 kg.
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    Exec(Purchase(9003, "M1", 40, "1200", 0));
    Commit();
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    const int i = dm->AppendItemLine();
    dm->SetLineItemNo(i, QStringLiteral("M1"));
    dm->SetLineQuantity(i, C("500"));
    EXPECT_EQ(MessageOf([&] { dm->PostItemLine(i); }),
              QStringLiteral("Item 'M1' is not enough in '' warehouse\r[Available Qty = 40 KG]"));
}

// A saved sheet memorized and copied into a new one: the job cost account and the description
// come with it where the new sheet has none, its lines are copied, and the copied item lines pass
// the stock check at the save: the branch has 30 nails; after the sheet (7) and its copy (7
// twice) 9 are left, and a second copy's second line finds only the 2 its first leaves.
TEST_F(JobCostSheetTest, AMemorizedSheetIsCopiedIntoANewOneAndCheckedAtSave)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    dm->SetDescription(QStringLiteral("Meja makan"));
    Item(*dm, "M2", "7", SecondWarehouse);
    Expense(*dm, "6101", "1000");
    dm->SaveAndCommit();
    dm->SaveMemorized(QStringLiteral("MEJA"), QStringLiteral("Meja makan"));
    dm->WorkTransaction()->Commit();
    TdmJobCost::RememberAccount(QString());

    auto copy = Sheet();
    EXPECT_TRUE(copy->Sheet().WIPAccount.isEmpty());
    copy->CopyFromMemorized({QStringLiteral("MEJA"), QStringLiteral("MEJA")});
    EXPECT_EQ(copy->Sheet().WIPAccount, QStringLiteral("1310"));
    EXPECT_EQ(copy->Sheet().Description, QStringLiteral("Meja makan"));
    ASSERT_EQ(copy->ItemLineCount(), 2);
    EXPECT_EQ(copy->ItemLine(1).ItemNo, QStringLiteral("M2"));
    EXPECT_EQ(copy->ItemLine(1).Quantity, C("7"));
    EXPECT_EQ(copy->ExpenseLineCount(), 2);
    copy->SaveAndCommit();
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|100"), QStringLiteral("M2|2|9")}));

    auto third = Sheet();
    third->CopyFromMemorized({QStringLiteral("MEJA"), QStringLiteral("MEJA")});
    EXPECT_EQ(MessageOf([&] { third->SaveAndCommit(); }),
              Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M2'"), QStringLiteral("'Cabang'")}) +
                  QStringLiteral("\r[Available Qty = 2 PCS]"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 2);
}

// The sheet date moved on: every line dated before the new date or on the old one follows it
// (the clerk asked first about a line before the new date that is not on the old one), a line
// after both keeps its date, and the journal follows the dates saved. In insert-only mode the
// stored lines are refused and a new one is taken.
TEST_F(JobCostSheetTest, TheSheetDateCarriesItsLinesAndInsertOnlyKeepsStoredLines)
{
    const TDateTime today = Date();
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Item(*dm, "M1", "1", MainWarehouse);
    const int later = dm->AppendExpenseLine();
    dm->SetExpenseAccount(later, QStringLiteral("6101"));
    dm->SetExpenseAmount(later, C("10"));
    dm->SetExpenseDate(later, IncDay(today, 1));
    dm->PostExpenseLine(later);
    const int far = dm->AppendExpenseLine();
    dm->SetExpenseAccount(far, QStringLiteral("6201"));
    dm->SetExpenseAmount(far, C("20"));
    dm->SetExpenseDate(far, IncDay(today, 5));
    dm->PostExpenseLine(far);
    dm->SaveAndCommit();
    const int id = dm->Sheet().MFID;

    auto edit = Sheet(id);
    QStringList asked;
    edit->OnConfirm = [&](const QString& question) {
        asked << question;
        return true;
    };
    edit->SetSheetDate(IncDay(today, 2));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(edit->ItemLine(0).Date, IncDay(today, 2));
    EXPECT_EQ(edit->ExpenseLine(0).Date, IncDay(today, 2));
    EXPECT_EQ(edit->ExpenseLine(1).Date, IncDay(today, 5));
    edit->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDATE - (select SHEETDATE from MFSHT where MFID = %1) from GLHIST where "
                                  "GLHISTID = (select GLHISTID from MFSHT where MFID = %1) order by 1").arg(id)),
              (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
    EXPECT_EQ(Rows(QStringLiteral("select TXDATE - (select SHEETDATE from MFSHT where MFID = %1) from ITEMHIST where TXTYPE = 'J'")
                       .arg(id)),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(UnbalancedJournals().empty());

    auto only = std::make_unique<TdmJobCost>(nullptr, 1, id, nullptr, Db.get());
    only->InsertOnly = true;
    only->ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { only->SetLineQuantity(0, C("2")); }), Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    EXPECT_EQ(MessageOf([&] { only->DeleteExpenseLine(1); }), Format(MSG_ERROR_EDIT.Text(), {STR_DATA.Text()}));
    Item(*only, "M2", "1", SecondWarehouse);
    only->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from MFSHTDET where MFID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("M1|1"), QStringLiteral("M2|1")}));
}

// A sheet whose date was moved past all its lines elsewhere: opened, its lines show its date and
// nothing is stored until it is saved, which stores and posts them at that date; given up, the
// stored dates stay. A sheet with a line dated after its date keeps its lines' dates.
TEST_F(JobCostSheetTest, ASheetOpenedDatedAfterAllItsLinesCarriesThemToItsDate)
{
    const TDateTime today = Date();
    const auto save = [&](int expenseDays) {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "1", MainWarehouse);
        const int e = dm->AppendExpenseLine();
        dm->SetExpenseAccount(e, QStringLiteral("6101"));
        dm->SetExpenseAmount(e, C("10"));
        dm->SetExpenseDate(e, IncDay(today, expenseDays));
        dm->PostExpenseLine(e);
        dm->SaveAndCommit();
        const int id = dm->Sheet().MFID;
        Exec(QStringLiteral("update MFSHT set SHEETDATE = SHEETDATE + 4 where MFID = %1").arg(id));
        Commit();
        return id;
    };
    const auto lineDays = [&](int id) {
        return Rows(QStringLiteral("select 'I', MFDATE - (select SHEETDATE from MFSHT where MFID = %1) from MFSHTDET where MFID = "
                                   "%1 union all select 'E', GLDATE - (select SHEETDATE from MFSHT where MFID = %1) from "
                                   "MFSHTGL where MFID = %1 union all select distinct 'G', TRANSDATE - (select SHEETDATE from "
                                   "MFSHT where MFID = %1) from GLHIST where GLHISTID = (select GLHISTID from MFSHT where MFID "
                                   "= %1) union all select 'H', TXDATE - (select SHEETDATE from MFSHT where MFID = %1) from "
                                   "ITEMHIST where TXTYPE = 'J' and INVOICEID = %1 order by 1, 2")
                        .arg(id));
    };
    const QStringList before{QStringLiteral("E|-4"), QStringLiteral("G|-4"), QStringLiteral("H|-4"), QStringLiteral("I|-4")};

    const int moved = save(0);
    EXPECT_EQ(lineDays(moved), before);
    {
        auto seen = Sheet(moved);
        EXPECT_EQ(seen->ItemLine(0).Date, IncDay(today, 4));
        EXPECT_EQ(seen->ExpenseLine(0).Date, IncDay(today, 4));
        // A line added now takes the sheet's date.
        EXPECT_EQ(seen->ExpenseLine(seen->AppendExpenseLine()).Date, IncDay(today, 4));
    }
    EXPECT_EQ(lineDays(moved), before);
    auto edit = Sheet(moved);
    edit->SetDescription(QStringLiteral("Dipindah"));
    edit->SaveAndCommit();
    EXPECT_EQ(lineDays(moved),
              (QStringList{QStringLiteral("E|0"), QStringLiteral("G|0"), QStringLiteral("H|0"), QStringLiteral("I|0")}));
    EXPECT_TRUE(UnbalancedJournals().empty());

    const int kept = save(6);
    auto other = Sheet(kept);
    EXPECT_EQ(other->ItemLine(0).Date, today);
    EXPECT_EQ(other->ExpenseLine(0).Date, IncDay(today, 6));
}

// Another clerk changes an item's inventory account, or suspends an expense account, while the
// sheet is being entered: its save is refused with the changed-data message and stores nothing.
TEST_F(JobCostSheetTest, AnItemOrAccountChangedByAnotherClerkStopsTheSave)
{
    struct Case {
        const char* Name;
        const char* OtherClerk;
        QString Message;
    };
    const Case cases[] = {
        {"an item's inventory account", "update ITEM set INVENTORYGLACCNT = '1302' where ITEMNO = 'M1'",
         Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()})},
        {"a suspended expense account", "update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '6101'",
         Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ACCOUNTS.Text()})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "1", MainWarehouse);
        Expense(*dm, "6101", "5");
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.OtherClerk));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.Message);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'J'")), 0);
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("update ITEM set INVENTORYGLACCNT = '1301' where ITEMNO = 'M1'"));
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '6101'"));
    }
}

// With departments in use and the warning on, an item line without a department and a sheet
// without one are asked about ("no" stops at the line's department, and the save at the sheet's);
// "yes" goes on; ticking "do not show again" switches the warning off. A line with a department
// is not asked about.
TEST_F(JobCostSheetTest, MissingDepartmentIsWarnedAboutOnTheLineAndAtSave)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Commit();
    testsupport::ScopedDepartmentWarning warning;
    auto dm = Sheet();
    dm->OnMessageConfirmWithCheckBox = warning.Confirm();
    dm->OnSetFocusComponent = warning.Focus();
    QStringList focused;
    dm->OnFocusGrid1 = [&](const QString& field) { focused << field; };
    dm->SetWIPAccount(QStringLiteral("1310"));
    const QString question = STR_MESSAGEWARNINGDEPTNOTFILLED.Text();

    const auto line = [&](const char* dept) {
        const int i = dm->AppendItemLine();
        dm->SetLineItemNo(i, QStringLiteral("M1"));
        dm->SetLineWarehouseID(i, MainWarehouse);
        dm->SetLineQuantity(i, C("1"));
        dm->SetLineDeptNo(i, QString::fromLatin1(dept));
        return i;
    };
    const int first = line("");
    EXPECT_THROW(dm->PostItemLine(first), EAbort);
    EXPECT_EQ(warning.Asked, QStringList{question});
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("DBGrid1")});
    EXPECT_EQ(focused, QStringList{QStringLiteral("DEPTNO")});
    EXPECT_FALSE(dm->ItemLine(first).Posted);
    dm->SetLineDeptNo(first, QStringLiteral("D-1"));
    dm->PostItemLine(first);
    EXPECT_EQ(warning.Asked.size(), 1);

    // The sheet itself has none: "no" stops the save before anything is written.
    EXPECT_THROW(dm->SaveAndCommit(), EAbort);
    EXPECT_EQ(warning.Asked, (QStringList{question, question}));
    EXPECT_EQ(warning.Focused.last(), QStringLiteral("lcDept"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);

    // "Yes" on a second line without one, and on the sheet: saved.
    warning.Answer = 6;
    const int second = line("");
    dm->PostItemLine(second);
    dm->SaveAndCommit();
    EXPECT_EQ(warning.Asked.size(), 4);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, coalesce(DEPTID, 0) from MFSHTDET order by SEQ")),
              (QStringList{QStringLiteral("1|51"), QStringLiteral("2|0")}));

    // Ticked, the warning is not shown again.
    warning.Tick = true;
    auto again = Sheet(dm->Sheet().MFID);
    again->OnMessageConfirmWithCheckBox = warning.Confirm();
    again->OnSetFocusComponent = warning.Focus();
    again->SetLineQuantity(1, C("2"));
    again->PostItemLine(1);
    EXPECT_FALSE(GetWarnDepartmentNotFilled());
    again->SaveAndCommit();
    EXPECT_EQ(warning.Asked.size(), 5);
}

// A memorized sheet whose stored document was spoilt: not a document, an amount that is not
// one, a department that does not exist. The copy is refused with a message, or the department
// is left out; the sheet on screen keeps what it had and what is saved holds no department that
// does not exist.
TEST_F(JobCostSheetTest, ASpoiltMemorizedSheetIsRefusedOrCleaned)
{
    GetPreferenceData()->MultiDepartment = true;
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Commit();
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    dm->SetDeptID(51);
    Item(*dm, "M2", "1", SecondWarehouse);
    dm->SetLineDeptNo(0, QStringLiteral("D-1"));
    dm->PostItemLine(0);
    Expense(*dm, "6101", "10");
    dm->SaveAndCommit();
    dm->SaveMemorized(QStringLiteral("MEJA"), QStringLiteral("Meja"));
    dm->WorkTransaction()->Commit();
    const QString good = QString::fromUtf8(dm->MemorizedDocument());
    dm.reset();
    const auto spoil = [&](const QString& data) {
        Exec(QStringLiteral("update MEMORIZEDETAIL set MEMORIZEDATA = '%1' where MEMORIZENO = 'MEJA'")
                 .arg(QString(data).replace(QLatin1Char('\''), QStringLiteral("''"))));
        Commit();
    };
    struct Case {
        const char* Name;
        QString Data;
    };
    const QString deptTag = QStringLiteral("<DEPTID>51</DEPTID>");
    ASSERT_TRUE(good.contains(deptTag)) << good.toStdString();
    const Case cases[] = {
        {"not a document", QStringLiteral("\x01garbage<<")},
        {"amount", QString(good).replace(QStringLiteral("<GLAMOUNT>10</GLAMOUNT>"), QStringLiteral("<GLAMOUNT>1e999x</GLAMOUNT>"))},
    };
    for (const Case& c : cases) {
        spoil(c.Data);
        auto copy = Sheet();
        const QString message = MessageOf([&] { copy->CopyFromMemorized({QStringLiteral("MEJA")}); });
        EXPECT_NE(message, QStringLiteral("<no error>")) << c.Name;
        EXPECT_EQ(copy->ItemLineCount(), 0) << c.Name;
        EXPECT_EQ(copy->ExpenseLineCount(), 0) << c.Name;
    }
    spoil(QString(good).replace(deptTag, QStringLiteral("<DEPTID>9999</DEPTID>")));
    auto copy = Sheet();
    const QString message = MessageOf([&] {
        copy->CopyFromMemorized({QStringLiteral("MEJA")});
        copy->SaveAndCommit();
    });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHTDET where DEPTID = 9999")) +
                  Count(QStringLiteral("select count(*) from MFSHTGL where DEPTID = 9999")) +
                  Count(QStringLiteral("select count(*) from MFSHT where DEPTID = 9999")),
              0)
        << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive)) << message.toStdString();
}

// Two clerks start new sheets at the same time and are offered the same batch number: the second
// save is stored under the next free number, and that number is what the clerk is shown, what the
// history and the journal name and what the series goes on from.
TEST_F(JobCostSheetTest, TwoClerksSavingNewSheetsAtOnceNeverShareABatchNumber)
{
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Sheet();
    auto second = Sheet(-1, otherDb.get());
    EXPECT_EQ(first->EnteredNumber, second->EnteredNumber);
    for (TdmJobCost* dm : {first.get(), second.get()}) {
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "1", MainWarehouse);
    }
    first->SaveAndCommit();
    second->SaveAndCommit();
    const QString stored = second->Sheet().MFNo;
    EXPECT_NE(first->Sheet().MFNo, stored);
    EXPECT_EQ(second->EnteredNumber, stored);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct MFNO), count(*) from MFSHT")), QStringList{QStringLiteral("2|2")});
    const int id = second->Sheet().MFID;
    const QStringList named = Rows(QStringLiteral("select DESCRIPTION from ITEMHIST where TXTYPE = 'J' and INVOICEID = %1 union "
                                                  "all select TRANSDESCRIPTION from GLHIST where GLHISTID = (select GLHISTID "
                                                  "from MFSHT where MFID = %1)")
                                       .arg(id));
    ASSERT_FALSE(named.isEmpty());
    for (const QString& text : named)
        EXPECT_TRUE(text.endsWith(stored)) << text.toStdString();
    // The numbers go on from the later one.
    auto third = Sheet();
    EXPECT_NE(third->EnteredNumber, first->Sheet().MFNo);
    EXPECT_NE(third->EnteredNumber, stored);
}

// With a window that offers the searches, an unusable department or project number asks it for
// the column's search (1 / 2 on an item line, 6 / 7 on an expense line) and the change ends
// silently, the line keeping what it had; without one the number is refused with its message.
TEST_F(JobCostSheetTest, AnUnusableDepartmentOrProjectAsksTheWindowForItsSearch)
{
    auto dm = Sheet();
    dm->SetWIPAccount(QStringLiteral("1310"));
    Item(*dm, "M1", "2", MainWarehouse);
    Expense(*dm, "6101", "300");
    QList<int> asked;
    dm->OnLookupRequest = [&](int tag) { asked << tag; };
    struct Typed {
        bool Expense;
        bool Project;
        int Tag;
    };
    for (const Typed& t : {Typed{false, false, 1}, Typed{false, true, 2}, Typed{true, false, 6}, Typed{true, true, 7}}) {
        SCOPED_TRACE(t.Tag);
        const QString number = QStringLiteral("X-9");
        asked.clear();
        EXPECT_THROW(t.Expense ? (t.Project ? dm->SetExpenseProjectNo(0, number) : dm->SetExpenseDeptNo(0, number))
                               : (t.Project ? dm->SetLineProjectNo(0, number) : dm->SetLineDeptNo(0, number)),
                     EAbort);
        EXPECT_EQ(asked, QList<int>{t.Tag});
        EXPECT_TRUE(t.Expense ? (t.Project ? dm->ExpenseLine(0).ProjectNo : dm->ExpenseLine(0).DeptNo).isEmpty()
                              : (t.Project ? dm->ItemLine(0).ProjectNo : dm->ItemLine(0).DeptNo).isEmpty());
    }
    dm->OnLookupRequest = {};
    EXPECT_EQ(MessageOf([&] { dm->SetLineDeptNo(0, QStringLiteral("X-9")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("X-9")}));
}
