// The contractor project's header and billing terms through the project module of kind 1: a
// new project takes the company's default accounts; the contract value follows the RAB, the
// service percentage and the other amounts exactly; a header with four terms is saved and the
// billing figures the sales invoice takes for a term equal a hand computation from the contract
// and the terms; the rules of a term and of all terms together; what an invoice of a term
// freezes; a save whose commit fails stores no term and keeps them; the header checks.

#include "support/CompanyFixture.h"
#include "fb/IBEvents.h"
#include "ProjectTestSupport.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectFilter.h"
#include "setup/SetupText.h"
#include "projects/ProjectText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ProjectBilling.h"

#include <QtTest/QTest>

using namespace testsupport;
using namespace projecttest;

namespace {

// Currency holds a whole number of ten-thousandths, so Amount(1234, 5678) is raw 12345678, or
// 1,234.5678. Percentages in these tests are Currency values as well, so Amount(20) also stands
// for 20%.
Currency Amount(qint64 units, qint64 tenThousandths = 0) { return Currency::FromRaw(units * 10000 + tenThousandths); }

// Gives each test a company with one home currency, four accounts, one service item and one
// customer, and the helpers to fill a header and catch a refusal. The tests drive
// TdmContractorProject through its fields and methods and read the stored results back from the
// tables with SQL. The last constructor argument is the kind of project: 1 for contractor, 0 for
// general.
class ContractorProjectTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
        // Rows follow those they name: currency 1 before the accounts and the customer, the
        // accounts before DEFACCNT. Just two of the four accounts get a default, PROJECT_PDP and
        // PROJECT_SALES; the other two are what a save later offers to keep. The account types 10,
        // 14, 17 and 18 decide which header field may take which account.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, 2026) "
                 "matching (COMPANYNO)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Proyek Dalam Proses', 10, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2301', 'Uang Muka Proyek', 14, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Pendapatan Proyek', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP Proyek', 18, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('PROJECT_PDP', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('PROJECT_SALES', '4101')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('JASA', 'Jasa Konstruksi', 1, 0)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (7, 'C-7', 'PT Maju', 0, 1, 0)",
             })
            ExecCommit(QLatin1String(sql));
    }
    QString Scalar(const QString& sql)
    {
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    // Assigning through the returned field runs the module's rules at once: a refusal is raised by
    // the assignment itself, and dependent fields follow, as SERVICEAMOUNT does after RABAMOUNT.
    static TField* F(TdmContractorProject& m, const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); }
    // A new contractor project with its owner and bill item, not saved yet.
    static void NewHeader(TdmContractorProject& m, const QString& number)
    {
        // SetupDataSets comes first: it prepares the new record with the company's default
        // accounts, which later lines may overwrite. The owner and the bill item are filled in
        // because a save without either is refused.
        m.SetupDataSets();
        m.SetProjectNo(number);
        F(m, "PROJECTNAME")->SetAsString(QStringLiteral("Gedung Kantor"));
        m.SetLinkedCustomer(7);
        F(m, "ITEMNO")->SetAsString(QStringLiteral("JASA"));
    }
    // The same, saved without keeping its accounts as the company's defaults.
    static void SavedHeader(TdmContractorProject& m, const QString& number)
    {
        NewHeader(m, number);
        // Answering no leaves DEFACCNT as it was seeded, so a second header made in the same test
        // starts with the same defaults.
        m.OnGetToContinue = [](QObject*, const QString&) { return false; };
        m.SaveData(true);
    }
    // Turns a refusal into a value: the text of the Exception the action raises, or an empty
    // string when the action is accepted. Comparing with QString() therefore checks acceptance. An
    // exception of another type isn't caught here and fails the test.
    static QString Refusal(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
};

// Carries one project from its defaults through amounts, rounding and terms to the billing
// figures. Later steps rely on what was set earlier, so changing a number near the top changes the
// stored texts and costs expected below.
TEST_F(ContractorProjectTest, AHeaderWithFourTermsIsSavedAndATermsBillingFiguresAreThoseOfTheContract)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(m, QStringLiteral("K-1"));
    // the company's defaults where it has them
    EXPECT_EQ(F(m, "PDPACCOUNT")->AsString(), QStringLiteral("1301"));
    EXPECT_EQ(F(m, "SALESACCOUNT")->AsString(), QStringLiteral("4101"));
    EXPECT_TRUE(F(m, "PDDACCOUNT")->IsNull() || F(m, "PDDACCOUNT")->AsString().isEmpty());
    EXPECT_EQ(F(m, "RATE")->AsCurrency(), Amount(1));
    F(m, "PDDACCOUNT")->SetAsString(QStringLiteral("2301"));
    F(m, "COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
    // RAB 1,000,000 with 10% service, other 5,000, rounded -0.5, addendum 20,000
    F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
    // The percentage is in place before the RAB amount, since the service amount is checked
    // straight after the RAB is set: 10% of 1,000,000 is 100,000.
    F(m, "RABAMOUNT")->SetAsCurrency(Amount(1000000));
    EXPECT_EQ(F(m, "SERVICEAMOUNT")->AsCurrency(), Amount(100000));
    F(m, "OTHERAMOUNT")->SetAsCurrency(Amount(5000));
    F(m, "ROUNDEDAMOUNT")->SetAsCurrency(Currency::FromRaw(-5000));
    F(m, "ADDENDUMAMOUNT")->SetAsCurrency(Amount(20000));
    // 1,000,000 + 100,000 + 5,000 - 0.5 + 20,000 = 1,124,999.5, which is raw 11249995000. The half
    // unit checks that the sum keeps its fraction.
    EXPECT_EQ(F(m, "PROJECTAMOUNT")->AsCurrency(), Currency::FromRaw(11249995000));
    // "10+10" takes 10% of what the first 10% leaves
    F(m, "SERVICEPC")->SetAsString(QStringLiteral("10+10"));
    F(m, "RABAMOUNT")->SetAsCurrency(Amount(1000000));
    // 10% of 1,000,000 is 100,000, and 10% of the remaining 900,000 is 90,000, so 190,000 and not
    // the 200,000 of a plain 20%.
    EXPECT_EQ(F(m, "SERVICEAMOUNT")->AsCurrency(), Amount(190000));
    F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
    F(m, "RABAMOUNT")->SetAsCurrency(Amount(1000000));
    // a rounded total: below zero refused, RAB plus service leaves nothing to round
    EXPECT_EQ(Refusal([&] { m.ApplyRoundedTotal(Currency::FromRaw(-1)); }),
              Format(ProjectText::LESS_THAN_ZERO.Text(), {ProjectText::AMOUNT.Text()}));
    m.ApplyRoundedTotal(Amount(1100000));
    EXPECT_EQ(F(m, "ROUNDEDAMOUNT")->AsCurrency(), Currency());
    // The rounding is the wanted total less RAB and service: 1,099,999.5 - 1,100,000 = -0.5, raw
    // -5000. The other amount of 5,000 and the addendum of 20,000 stay outside this total;
    // counting them would have given -25,000 for the call before, not zero.
    m.ApplyRoundedTotal(Currency::FromRaw(10999995000));
    EXPECT_EQ(F(m, "ROUNDEDAMOUNT")->AsCurrency(), Currency::FromRaw(-5000));
    // a down payment, then three terms by progress
    m.AddTerm(Amount(0), Amount(20));
    // The terms with progress bill 25 + 35 + 40 = 100 and the last one stands at 100% progress, as
    // a save demands. The 20% of the down payment, at progress 0, is outside that sum.
    m.AddTerm(Amount(30), Amount(25));
    m.AddTerm(Amount(60), Amount(35));
    m.AddTerm(Amount(100), Amount(40));
    bool asked = false;
    m.OnGetToContinue = [&](QObject*, const QString& question) {
        asked = question == Format(ProjectText::USE_AS_DEFAULT.Text(), {ProjectResourceString::STR_PROJ.Text()});
        return true;
    };
    m.SaveData(true);
    const int id = m.CurrentKey();
    EXPECT_TRUE(asked) << "the accounts the company has no default for are offered";
    // PROJECT_PDD and PROJECT_COGS are new, the other two are as seeded. LIST has no order of its
    // own, so the inner select sorts the rows first.
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME || '=' || GLACCOUNT, ',') from (select * from DEFACCNT where NAME starting "
                                    "with 'PROJECT_' order by NAME)")),
              QStringLiteral("PROJECT_COGS=5101,PROJECT_PDD=2301,PROJECT_PDP=1301,PROJECT_SALES=4101"));
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO || '/' || TYPEOFPROJECT || '/' || PROJECTAMOUNT || '/' || SERVICEAMOUNT || "
                                    "'/' || coalesce(LINKEDCUSTOMER, 0) from PROJECT where PROJECTID = %1").arg(id)),
              QStringLiteral("K-1/1/1124999.5000/100000.0000/7"));
    // SEQ counts from 1 in the order of adding, while ChangeTerm and DeleteTerm count from 0. The
    // term at index 2 is thus stored as SEQ 3, the one the billing is loaded for below.
    EXPECT_EQ(Scalar(QStringLiteral("select list(SEQ || ':' || JOBPERCENTAGE || ':' || BILLPERCENTAGE, ' ') from (select * from "
                                    "PROJECTPAYMENT where ID = %1 order by SEQ)").arg(id)),
              QStringLiteral("1:0.0000:20.0000 2:30.0000:25.0000 3:60.0000:35.0000 4:100.0000:40.0000"));
    ExpectProjectTreeAgrees(*Db, *Tr, "a contractor project saved");

    // The third term's figures by hand: the contract is RAB plus addendum, 1,020,000; billed
    // by amount termin the cost is the contract times the progress since the term before
    // (60 - 30 = 30%), by progress percentage the contract times the term's bill percentage.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // Both costs start from 1,020,000: 30% of it is 306,000 and 35% of it is 357,000. The order of
    // the cases matters, because the first needs the bill type 0 of the project as saved and the
    // second changes it.
    const struct {
        int billType;
        Currency cost;
    } cases[] = {{0, Amount(306000)}, {1, Amount(357000)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.billType);
        if (c.billType == 1) {
            m.EditProject();
            F(m, "BILLTYPE")->SetAsInteger(1);
            m.SaveData(true);
        }
        // The row itself is of no interest. The call gives Tr a fresh view of the database, so
        // that q, which works on Tr, reads the save the module has just committed.
        RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));
        TProjectBilling billing;
        billing.Load(q, id, 3);
        ASSERT_TRUE(billing.Loaded());
        EXPECT_EQ(billing.Detail.BillType, c.billType);
        EXPECT_EQ(billing.Detail.ProjectAmount, Currency::FromRaw(11249995000));
        // The contract leaves out the service, the other amount and the rounding that the project
        // amount includes, so the two figures aren't interchangeable when a cost is worked out.
        EXPECT_EQ(billing.Detail.ContractAmount, Amount(1020000));
        EXPECT_EQ(billing.Detail.JobPercentage, Amount(60));
        EXPECT_EQ(billing.Detail.PrevJobPercentage, Amount(30));
        EXPECT_EQ(billing.Detail.BillPercentage, Amount(35));
        EXPECT_EQ(billing.Detail.DownPaymentBillPercentage, Amount(20));
                EXPECT_EQ(billing.Detail.COGSAmount, c.cost);
        EXPECT_EQ(billing.Detail.LastSeq, 4) << "the last term reaches 100%";
        EXPECT_EQ(billing.Detail.SalesAccount, QStringLiteral("4101"));
        EXPECT_EQ(billing.Detail.ItemNo, QStringLiteral("JASA"));
    }
}

// Term rules work at two moments. AddTerm and ChangeTerm check one term at once, against its
// limits and its neighbours; SaveData checks the sum of the bill shares and the progress of the
// last term, which can't hold while terms are still being entered.
TEST_F(ContractorProjectTest, TheRulesOfATermAndOfAllTermsTogether)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(m, QStringLiteral("K-2"));
    const QString progress = ProjectText::PROGRESS_OF_JOB.Text(), bill = ProjectText::BILL.Text();
    const QString above100 = ProjectResourceString::MSG_CANNOT_MORE100.Text() + QLatin1Char('%');
    m.AddTerm(Amount(50), Amount(40));
    // The term at 50/40 is already in the list and acts as the term before. The third row's
    // -0.0001 is also below that term's 50, yet the message expected is the one for less than
    // zero, so a term's own limits are checked ahead of its neighbours.
    const struct {
        const char* what;
        Currency job, bill;
        QString message;
    } refused[] = {
        {"no bill share", Amount(60), Amount(0), Format(ProjectText::BIGGER_THAN_ZERO.Text(), {bill})},
        {"a bill share above 100", Amount(60), Amount(101), Format(above100, {bill})},
        {"progress below 0", Currency::FromRaw(-1), Amount(10), Format(ProjectText::LESS_THAN_ZERO.Text(), {progress})},
        {"progress above 100", Amount(101), Amount(10), Format(above100, {progress})},
        {"progress below the term before", Amount(40), Amount(10),
         Format(ProjectText::GREATER_OR_SAME.Text(), {progress, QStringLiteral("50")})},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Refusal([&] { m.AddTerm(r.job, r.bill); }), r.message);
    }
    EXPECT_EQ(m.Terms().size(), 1);
    m.AddTerm(Amount(0, 0) + Amount(100), Amount(40));
    // a term may rise up to the next term's progress, not above it
    m.AddTerm(Amount(100), Amount(20));
    // The list is now 50/40, 100/40, 100/20. A progress of 100.0001 lies above the next term's 100
    // and above the limit of 100% at once; the limit's message is the one given.
    EXPECT_EQ(Refusal([&] { m.ChangeTerm(0, Amount(100) + Currency::FromRaw(1), Amount(40)); }),
              Format(above100, {progress}));
    m.DeleteTerm(2);
    EXPECT_EQ(Refusal([&] { m.ChangeTerm(0, Amount(100), Amount(40)); }), QString()) << "equal to the next is accepted";
    m.ChangeTerm(0, Amount(50), Amount(40));

    // 0/20, 50/40, 100/40: the advance does not count, the total is 80 at full progress
    m.DeleteTerm(1);
    // Deleted from the end: a deletion moves the later terms down by one, so removing index 0
    // first would leave no index 1.
    m.DeleteTerm(0);
    m.AddTerm(Amount(0), Amount(20));
    m.AddTerm(Amount(50), Amount(40));
    m.AddTerm(Amount(100), Amount(40));
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::MUST_BE.Text(), {bill, QStringLiteral("100")}));
    // The module stays in edit with its terms, so the next call can correct the last one and save
    // again without starting over.
    EXPECT_TRUE(m.Editing());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECT")), QStringLiteral("0"));
    m.ChangeTerm(2, Amount(100), Amount(60));
    m.SaveData(true);
    // The stored sum is 20 + 40 + 60 = 120 because the advance is a row like the others; the rule
    // counts just the 40 + 60 of the terms with progress.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BILLPERCENTAGE) from PROJECTPAYMENT")), QStringLiteral("120"));
    EXPECT_EQ(m.DefaultBillPercentage(), Currency()) << "the stored terms with progress reach 100";

    // a bill total of 100 needs the last term at full progress
    m.EditProject();
    m.ChangeTerm(2, Amount(90), Amount(60));
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::MUST_BE.Text(), {progress, QStringLiteral("100")}));
}

// An invoice points at a project and at one of its terms by SEQ. That term can't be changed or
// deleted any more, and the project's owner and bill type are held as well; the other term stays
// open to change.
TEST_F(ContractorProjectTest, WhatAnInvoiceOfATermFreezes)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(m, QStringLiteral("K-3"));
    m.AddTerm(Amount(50), Amount(50));
    m.AddTerm(Amount(100), Amount(50));
    m.SaveData(true);
    const int id = m.CurrentKey();
    // PROJECTPMTSEQ 1 is the term at index 0. The row is written past the module, so the project
    // is opened again before the checks.
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, PROJECTID, PROJECTPMTSEQ) "
                              "values (70, 'SI-70', 7, %1, 1)").arg(id));
    m.OpenProject(id);
    const QString frozen = ProjectText::CANNOT_CHANGE_EXIST.Text();
    EXPECT_EQ(Refusal([&] { m.ChangeTerm(0, Amount(40), Amount(50)); }),
              Format(frozen, {ProjectText::THIS_RECORD.Text(), ProjectText::SALES_INVOICE.Text()}));
    EXPECT_EQ(Refusal([&] { m.DeleteTerm(0); }), Format(frozen, {ProjectText::THIS_RECORD.Text(), ProjectText::SALES_INVOICE.Text()}));
    EXPECT_EQ(m.GetTermInvoiceID(0), 70);
    EXPECT_EQ(m.GetTermInvoiceID(1), 0);
    m.ChangeTerm(1, Amount(100), Amount(50));  // the term no invoice bills
    EXPECT_EQ(Refusal([&] { m.SetLinkedCustomer(0); }), Format(frozen, {ProjectText::CUSTOMER.Text(), ProjectText::SALES_INVOICE.Text()}));
    EXPECT_EQ(Refusal([&] { F(m, "BILLTYPE")->SetAsInteger(1); }), Format(frozen, {ProjectText::BILL.Text(), ProjectText::SALES_INVOICE.Text()}));
    // The pending edit is dropped and the module's transaction ended before the row is changed
    // from outside. Rollback leaves no transaction running, so a new one is started before the
    // project is opened again.
    m.DataSet()->Cancel();
    m.WorkTransaction()->Rollback();
    // a finished contractor project is closed for edits
    ExecCommit(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = %1").arg(id));
    m.WorkTransaction()->StartTransaction();
    m.OpenProject(id);
    EXPECT_EQ(Refusal([&] { m.EditProject(); }),
              Format(ProjectText::CANNOT_EDIT_CLOSED.Text(), {ProjectText::PROJECT_WORD.Text(), ProjectText::CLOSED.Text()}));
}

// Walks one header from incomplete to saved, filling one gap per step. Both the owner and the bill
// item are missing at the first save, and the message names the owner, so that check comes first.
// The finished header then meets a refused commit and is saved by a second try.
TEST_F(ContractorProjectTest, TheHeaderChecksAndAFailedCommit)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    m.SetupDataSets();
    m.SetProjectNo(QStringLiteral("K-4"));
    F(m, "PROJECTNAME")->SetAsString(QStringLiteral("Jalan"));
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::NOT_ENTERED.Text(), {ProjectText::OWNER.Text()}));
    m.SetLinkedCustomer(7);
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::NOT_ENTERED.Text(), {ProjectText::ITEM_FOR_BILL.Text()}));
    F(m, "ITEMNO")->SetAsString(QStringLiteral("JASA"));
    // 5101 is of cost type, which the in-process field accepts by itself. The refusal comes at the
    // save, when it is compared with the cost account and found to be the same one.
    F(m, "PDPACCOUNT")->SetAsString(QStringLiteral("5101"));
    F(m, "COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT.Text(), ProjectText::DIFFERENT.Text()}));
    F(m, "PDPACCOUNT")->SetAsString(QStringLiteral("1301"));
    F(m, "VARIANCEACCOUNT")->SetAsString(QStringLiteral("5101"));  // the cost account may take the variances
    EXPECT_EQ(Refusal([&] { F(m, "SERVICEPC")->SetAsString(QStringLiteral("120")); }), ProjectText::SERVICE_ABOVE_100.Text());
    m.AddTerm(Amount(100), Amount(100));
    // the commit is refused: nothing is stored, the module keeps the header and its terms
    CreateCommitRefusal(*Db);
    // The mark is set through the module's own transaction, the one its save works in, so the
    // refusal strikes at the commit, after the checks of the header and terms have passed.
    MarkCommitRefused(*Db, *m.WorkTransaction(), true);
    EXPECT_NE(Refusal([&] { m.SaveData(true); }), QString());
    EXPECT_TRUE(m.Editing());
    EXPECT_EQ(m.Terms().size(), 1);
    // Reads through the database file and not through the module's transaction, so it shows what
    // is committed: no project and no term.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select (select count(*) from PROJECT) || '/' || (select count(*) from "
                                                        "PROJECTPAYMENT) from RDB$DATABASE")),
              QStringList{QStringLiteral("0/0")});
    // The mark is taken back through the module's work transaction, which must still be usable
    // after the failed commit. The save that follows needs no field entered again.
    MarkCommitRefused(*Db, *m.WorkTransaction(), false);
    m.SaveData(true);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select p.PROJECTNO || '/' || t.SEQ || '/' || t.BILLPERCENTAGE from PROJECT p "
                                                        "join PROJECTPAYMENT t on t.ID = p.PROJECTID")),
              QStringList{QStringLiteral("K-4/1/100.0000")});
}

// A delete refused on its way (a sales order uses the project) names the project by its number
// on one line and the reason on the next, and nothing of the project is deleted; a master of
// sub-projects is refused before anything is touched; a project nothing uses goes with its terms.
TEST_F(ContractorProjectTest, ADeleteRefusedOnItsWayNamesTheProjectAndDeletesNothing)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(m, QStringLiteral("K2"));
    m.AddTerm(Amount(100), Amount(100));
    m.OnGetToContinue = [](QObject*, const QString&) { return false; };
    m.SaveData(true);
    const int key = m.CurrentKey();
    // The order line carries the project, the order header does not, so deleting SODET alone frees
    // the project further down.
    for (const QString& sql :
         {QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 7)"),
          QStringLiteral("insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (1, 1, 'JASA', 1, 1, 10, %1)")
              .arg(key)})
        ExecCommit(sql);
    const QString left = QStringLiteral("select (select count(*) from PROJECT where PROJECTID = %1) || '/' || (select count(*) from "
                                        "PROJECTPAYMENT where ID = %1) from RDB$DATABASE")
                             .arg(key);
    EXPECT_EQ(Refusal([&] { m.DeleteProject(true); }), QStringLiteral("Cannot delete Project No K2\rIt is used in transaction(s)"));
    EXPECT_EQ(Scalar(left), QStringLiteral("1/1"));
    EXPECT_EQ(RowsOnFile(Company.Path(), left), QStringList{QStringLiteral("1/1")});

    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, SUBPROJECTID, "
                              "PARENTPROJECTID, INDENTLEVEL, SUSPENDED, FINISHED) values (950, 'K2-1', 'Sub', 1, 1, %1, %1, 1, 0, 0)")
                   .arg(key));
    m.OpenProject(key);
    // The order line is still there, so two reasons stand against the delete. The answer names the
    // sub-project, which shows that this check comes before the one for transactions.
    EXPECT_EQ(Refusal([&] { m.DeleteProject(true); }),
              Format(SetupText::DEPT_CANNOT_DELETE.Text(), {QStringLiteral("K2")}) + QLatin1Char('.') +
                  Format(SetupText::DEPT_IS_PARENT.Text(), {QStringLiteral("K2"), ProjectResourceString::STR_PROJ.Text()}));
    ExecCommit(QStringLiteral("delete from PROJECT where PROJECTID = 950"));
    ExecCommit(QStringLiteral("delete from SODET"));
    m.OpenProject(key);
    m.DeleteProject(true);
    EXPECT_EQ(RowsOnFile(Company.Path(), left), QStringList{QStringLiteral("0/0")});
}

// Checks, field by field, what the header takes when a value is typed, and how a change of owner
// reaches the accounts. The steps build on each other: the owner is cleared before the table of
// refusals is tried.
TEST_F(ContractorProjectTest, AccountsAndItemsTheProjectMayUse)
{
    // The rows miss the rules in different ways: 1302 is in dollars, 1303 is suspended, 130101
    // turns 1301 into a parent, SEMEN is of type 0, and person 12 is not a customer. 1304 is a
    // plain account that passes. They are in place before the module is created, so its defaults
    // are already judged by them.
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2302', 'Uang Muka USD', 8, 2)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1302', 'Proyek USD', 10, 2)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('1303', 'Lama', 10, 1, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('130101', 'Anak', 10, 1, '1301')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1304', 'Proyek 2', 10, 1)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('SEMEN', 'Semen', 0, 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('OLD', 'Jasa Lama', 1, 1)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (8, 'C-8', 'Ltd', 0, 2, 0)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (11, 'C-11', 'Tutup', 0, 1, 1)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, SUSPENDED) values (12, 'V-12', 'Pemasok', 1, 0)",
         })
        ExecCommit(QLatin1String(sql));
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    m.SetupDataSets();
    // the owner is a customer on file that is not suspended
    EXPECT_EQ(Refusal([&] { F(m, "LINKEDCUSTOMER")->SetAsInteger(11); }),
              Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("Customer No. C-11")}));
    // Person 12 is on file with another PERSONTYPE and 999 is not on file; both get the same
    // answer, so a person of another type counts as not found.
    for (int id : {12, 999})
        EXPECT_EQ(Refusal([&] { F(m, "LINKEDCUSTOMER")->SetAsInteger(id); }),
                  Format(SetupText::DEPT_NOT_FOUND.Text(), {QStringLiteral("Customer ID : %1").arg(id)}));
    EXPECT_TRUE(F(m, "LINKEDCUSTOMER")->IsNull());
    // typed by its number: linked, refused when suspended or not a customer, cleared when emptied
    EXPECT_EQ(Refusal([&] { F(m, "PERSONNO")->SetAsString(QStringLiteral("C-11")); }),
              Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("Customer No. C-11")}));
    EXPECT_EQ(Refusal([&] { F(m, "PERSONNO")->SetAsString(QStringLiteral("V-12")); }),
              Format(SetupText::DEPT_NOT_FOUND.Text(), {QStringLiteral("Customer No. V-12")}));
    F(m, "PERSONNO")->SetAsString(QStringLiteral("C-7"));
    EXPECT_EQ(F(m, "LINKEDCUSTOMER")->AsInteger(), 7);
    m.SetLinkedCustomer(8);
    EXPECT_EQ(F(m, "PERSONNO")->AsString(), QStringLiteral("C-8")) << "the number follows the owner";
    F(m, "PERSONNO")->SetAsString(QString());
    EXPECT_TRUE(F(m, "LINKEDCUSTOMER")->IsNull());
    // the default in-process account became a parent: the field is left empty
    EXPECT_EQ(F(m, "PDPACCOUNT")->AsString(), QString());
    const QString accountNo = ProjectText::ACCOUNT_NO.Text() + QLatin1Char(' ');
    // The account rows cover a number not on file, a suspended account, a parent, a currency and a
    // type. 1302 has the right type 10 and fails on its currency alone; 4101 is in the home
    // currency and fails on type 17. 2302 is refused here while no owner is set, and accepted
    // further down for an owner who pays in dollars.
    const struct {
        const char* field;
        const char* value;
        QString message;
    } refused[] = {
        {"PDPACCOUNT", "9999", Format(ProjectText::CUSTOMER_NOT_FOUND.Text(), {accountNo + QStringLiteral("9999")})},
        {"PDPACCOUNT", "1303", Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {accountNo + QStringLiteral("1303")})},
        {"PDPACCOUNT", "1301", Format(ProjectText::IS_A_PARENT.Text(), {accountNo + QStringLiteral("1301")})},
        {"PDPACCOUNT", "1302", Format(ProjectText::CANNOT_BE_USED.Text(), {accountNo + QStringLiteral("1302")})},
        {"PDPACCOUNT", "4101", Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT_TYPE.Text(),
                                        ProjectText::OTHER_CURRENT_ASSET.Text() + QStringLiteral(", ") + ProjectText::COST_OF_GOODS_SOLD.Text()})},
        {"SALESACCOUNT", "5101", Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT_TYPE.Text(),
                                          ProjectText::REVENUE.Text() + QStringLiteral(", ") + ProjectText::OTHER_INCOME.Text()})},
        {"COGSACCOUNT", "4101", Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT_TYPE.Text(), ProjectText::COST_OF_GOODS_SOLD.Text()})},
        {"PDDACCOUNT", "2302", Format(ProjectText::CANNOT_BE_USED.Text(), {accountNo + QStringLiteral("2302")})},
        {"ITEMNO", "0", Format(SetupText::PROJECT_CANNOT_USE.Text(), {ProjectText::ITEM.Text() + QStringLiteral(" 0")})},
        {"ITEMNO", "SEMEN", Format(ProjectText::MUST_BE.Text(), {ProjectText::ITEM_NO.Text(), ProjectText::NON_INVENTORY_PART.Text()})},
        {"ITEMNO", "OLD", Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("OLD")})},
        {"ITEMVENDOR", "-1", Format(SetupText::PROJECT_CANNOT_USE.Text(), {ProjectText::ITEM.Text() + QStringLiteral(" -1")})},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Refusal([&] { F(m, r.field)->SetAsString(QString::fromLatin1(r.value)); }), r.message);
    }
    F(m, "PDPACCOUNT")->SetAsString(QStringLiteral("1304"));
    // an advance revenue in the owner's currency is taken whatever its type
    m.SetLinkedCustomer(8);
    EXPECT_EQ(F(m, "RATE")->AsCurrency(), Amount(15000)) << "the currency's rate when no invoice used one";
    // 2302 has type 8, where 2301 has 14; the owner's currency is what lets it in.
    F(m, "PDDACCOUNT")->SetAsString(QStringLiteral("2302"));
    EXPECT_EQ(F(m, "PDDACCOUNT")->AsString(), QStringLiteral("2302"));
    // an owner in the home currency takes the dollar advance revenue away; one in the home
    // currency stays when the owner pays in dollars
    m.SetLinkedCustomer(7);
    // With the owner back in the home currency, account 2302 fits neither that currency nor
    // another of the owner's, and is cleared without a message.
    EXPECT_EQ(F(m, "PDDACCOUNT")->AsString(), QString());
    EXPECT_EQ(F(m, "RATE")->AsCurrency(), Amount(1));
    F(m, "PDDACCOUNT")->SetAsString(QStringLiteral("2301"));
    m.SetLinkedCustomer(8);
    EXPECT_EQ(F(m, "PDDACCOUNT")->AsString(), QStringLiteral("2301"));
    // the fixed-RAB mark is no new project's
    EXPECT_EQ(Refusal([&] { F(m, "FIXEDRAB")->SetAsInteger(1); }), Format(ProjectText::CANNOT_BE_CHANGED.Text(), {ProjectText::FIXED_RAB.Text()}));
}

// What the header's pick lists offer, the contract before its other amounts and the owner's tax
// on the project amount.
TEST_F(ContractorProjectTest, TheHeadersPickListsItsTotalAndTheOwnersTax)
{
    // Rows that belong in a list stand beside rows that just miss it: a parent with its child, a
    // suspended account, one in dollars and 6101, whose type no list takes. Customer 8 has the 10%
    // tax and pays in dollars.
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
             "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1302', 'Proyek USD', 10, 2)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1310', 'Induk Proses', 10, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('1311', 'Anak Proses', 10, 1, '1310')",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('1399', 'Proses Lama', 10, 1, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2302', 'Uang Muka USD', 14, 2)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('7101', 'Pendapatan Lain', 21, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban Umum', 19, 1)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('JASA2', 'Jasa Lama', 1, 1)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('BARANG', 'Barang Stok', 0, 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('INDUK', 'Induk Jasa', 1, 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, PARENTITEM) values ('ANAK', 'Anak Jasa', 1, 0, 'INDUK')",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, TAX1ID) values (8, 'C-8', 'CV Baru', 0, 2, 0, 1)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (9, 'C-9', 'CV Tutup', 0, 1, 1)",
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (10, 'V-10', 'PT Pemasok', 1, 1, 0)",
         })
        ExecCommit(QLatin1String(sql));
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(m, QStringLiteral("K-1"));
    const auto codes = [](const QList<TdmContractorProject::TPick>& rows) {
        QStringList c;
        for (const auto& r : rows)
            c << r.Code;
        return c.join(u',');
    };
    EXPECT_EQ(codes(m.Owners()), QStringLiteral("8,7"));
    // The accounts come sorted by name and not by number: Anak Proses, HPP Proyek, Proyek Dalam
    // Proses. Parent 1310, suspended 1399 and dollar account 1302 are left out, and cost account
    // 5101 is allowed here too.
    EXPECT_EQ(codes(m.ProjectAccounts(0)), QStringLiteral("1311,5101,1301")) << "in process";
    // 2302 has the fitting type 14 but is in dollars, so it waits for an owner who pays in them.
    EXPECT_EQ(codes(m.ProjectAccounts(1)), QStringLiteral("5101,2301")) << "advance revenue in the home currency";
    EXPECT_EQ(codes(m.ProjectAccounts(2)), QStringLiteral("7101,4101")) << "sales";
    EXPECT_EQ(codes(m.ProjectAccounts(3)), QStringLiteral("5101")) << "cost of goods sold";
    // INDUK is left out as the parent of ANAK, JASA2 as suspended and BARANG for its type 0.
    EXPECT_EQ(codes(m.BillItems()), QStringLiteral("ANAK,JASA"));
    EXPECT_EQ(m.ProjectAccounts(4).size(), 0);

    // RAB 1,234.5678 and no other amounts: the owner without a tax pays none.
    F(m, "RABAMOUNT")->SetAsCurrency(Currency::FromRaw(12345678));
    EXPECT_EQ(F(m, "TOTAL")->AsCurrency(), Currency::FromRaw(12345678));
    EXPECT_EQ(m.PPNAmount(), Currency());
    EXPECT_EQ(F(m, "PPNAMOUNT")->AsCurrency(), Currency());
    // The owner with a 10% tax in dollars: 123.45678 of tax, and the advance revenue may be in dollars too.
    m.SetLinkedCustomer(8);
    // 123.45678 rounds to four decimals as 123.4568, raw 1234568.
    EXPECT_EQ(m.PPNAmount(), Currency::FromRaw(1234568));
    EXPECT_EQ(F(m, "PPNAMOUNT")->AsCurrency(), Currency::FromRaw(1234568));
    EXPECT_EQ(codes(m.ProjectAccounts(1)), QStringLiteral("5101,2301,2302"));
    F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
    F(m, "RABAMOUNT")->SetAsCurrency(Currency::FromRaw(12345678));
    // The service of 123.4568 brings the total to 1,358.0246. The tax is 10% of that and not of
    // the RAB alone: 135.80246, rounded to 135.8025.
    EXPECT_EQ(F(m, "TOTAL")->AsCurrency(), Currency::FromRaw(13580246)) << "RAB plus its 10% service";
    EXPECT_EQ(F(m, "PPNAMOUNT")->AsCurrency(), Currency::FromRaw(1358025));

    m.OnGetToContinue = [](QObject*, const QString&) { return false; };
    m.SaveData(true);
    // Masters: projects of the same kind, active, not the project itself.
    const int id = m.CurrentKey();
    TdmContractorProject other(nullptr, Db.get(), nullptr, -1, 41, 1);
    SavedHeader(other, QStringLiteral("K-2"));
    // Kind 0 saves with a number and a name; the owner and bill item that a contractor project
    // must have aren't asked for.
    TdmContractorProject general(nullptr, Db.get(), nullptr, -1, 41, 0);
    general.SetupDataSets();
    general.SetProjectNo(QStringLiteral("G-1"));
    general.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->SetAsString(QStringLiteral("Umum"));
    general.SaveData(true);
    EXPECT_EQ(codes(m.MasterProjects()), QString::number(other.CurrentKey()));
    EXPECT_EQ(codes(other.MasterProjects()), QString::number(id));
    EXPECT_EQ(codes(general.MasterProjects()), QString());
    ExecCommit(QStringLiteral("update PROJECT set SUSPENDED = 1 where PROJECTID = %1").arg(other.CurrentKey()));
    // The list is worked out when it is asked for: the suspension was written past the module, and
    // m was not opened again.
    EXPECT_EQ(codes(m.MasterProjects()), QString());

    // An account or item chosen stays offered when it no longer qualifies.
    ExecCommit(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '4101'"));
    ExecCommit(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'JASA'"));
    EXPECT_EQ(codes(m.ProjectAccounts(2)), QStringLiteral("7101,4101"));
    EXPECT_EQ(codes(m.BillItems()), QStringLiteral("ANAK,JASA"));
    EXPECT_EQ(codes(general.BillItems()), QStringLiteral("ANAK"));
}

// Another clerk's save of the open project is announced by the database for that project only;
// the next edit starts from what the other clerk saved, and the clerk's save keeps both.
TEST_F(ContractorProjectTest, AnotherClerksSaveOfTheOpenProjectIsReadBeforeTheNextEdit)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    SavedHeader(m, QStringLiteral("K-1"));
    const int id = m.CurrentKey();
    TdmContractorProject other(nullptr, Db.get(), nullptr, -1, 41, 1);
    SavedHeader(other, QStringLiteral("K-2"));
    m.OpenProject(id);
    EXPECT_EQ(m.RecordEventName(), QStringLiteral("PROJECTDATA%1").arg(id));
    // one listener: the module's own, with the project's event beside those of the tables
    const auto followed = [](TdmContractorProject& d) {
        QStringList names;
        for (const QString& n : d.Events()->Events())
            if (n.startsWith(QLatin1String("PROJECTDATA")))
                names << n;
        return names.join(u',');
    };
    EXPECT_EQ(followed(m), QStringLiteral("PROJECTDATA,PROJECTDATA%1").arg(id));
    EXPECT_TRUE(m.Events()->Registered());
    m.OpenProject(other.CurrentKey());
    EXPECT_EQ(followed(m), QStringLiteral("PROJECTDATA,PROJECTDATA%1").arg(other.CurrentKey()));
    m.OpenProject(-1);
    EXPECT_EQ(followed(m), QStringLiteral("PROJECTDATA,PROJECTDATA0"));
    m.DataSet()->Cancel();
    m.OpenProject(id);
    EXPECT_EQ(followed(m), QStringLiteral("PROJECTDATA,PROJECTDATA%1").arg(id));
    int told = 0;
    m.SetShowReloadNotice(true);
    m.OnReloaded = [&](QObject*) { ++told; };
    // Runs the event loop so that notices still on their way from the saves above arrive before
    // the watching starts.
    QTest::qWait(200);
    EXPECT_FALSE(m.ChangedByOthers());

    // another project changes: not this one's business
    ExecOnFile(Company.Path(), QStringLiteral("update PROJECT set PROJECTNAME = 'Lain' where PROJECTID = %1").arg(other.CurrentKey()));
    // That nothing happens can't be waited for by a condition, so a fixed half second is given;
    // where a change is expected, WaitFor can return once it shows.
    QTest::qWait(500);
    EXPECT_FALSE(m.ChangedByOthers());

    ExecOnFile(Company.Path(), QStringLiteral("update PROJECT set PROJECTNAME = 'Gedung Baru' where PROJECTID = %1").arg(id));
    ASSERT_TRUE(WaitFor([&] { return m.ChangedByOthers(); }));
    EXPECT_EQ(F(m, "PROJECTNAME")->AsString(), QStringLiteral("Gedung Kantor")) << "nothing is read before the edit";
    // Entering the edit is where the pending change is read: the record is fetched again,
    // OnReloaded is called once and the flag is cleared. The description typed next therefore
    // joins the other clerk's name and doesn't replace it.
    m.EnsureProjectEdit();
    EXPECT_EQ(F(m, "PROJECTNAME")->AsString(), QStringLiteral("Gedung Baru"));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(m.ChangedByOthers());
    F(m, "DESCRIPTION")->SetAsString(QStringLiteral("lantai dua"));
    m.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNAME || '/' || DESCRIPTION from PROJECT where PROJECTID = %1").arg(id)),
              QStringLiteral("Gedung Baru/lantai dua"));
    // its own save is told too, and the next edit finds nothing new to read
    QTest::qWait(300);
    // The count stays at 1, so the module's own save isn't taken for another clerk's change.
    m.EnsureProjectEdit();
    EXPECT_EQ(told, 1);
}

// Another clerk changes an item, an account or a customer the header's pick lists offer: the
// lists are to be read again, and a new project lets go of its bill item and of each account
// that left its list, while a saved project keeps its own.
TEST_F(ContractorProjectTest, AnotherClerksItemsAccountsAndCustomersReachTheOpenHeaders)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1304', "
                              "'Proyek 2', 10, 1)"));
    TdmContractorProject saved(nullptr, Db.get(), nullptr, -1, 41, 1);
    SavedHeader(saved, QStringLiteral("K-2"));
    saved.OpenProject(saved.CurrentKey());
    TdmContractorProject typed(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewHeader(typed, QStringLiteral("K-1"));
    F(typed, "PDDACCOUNT")->SetAsString(QStringLiteral("2301"));
    F(typed, "COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
    F(typed, "PDPACCOUNT")->SetAsString(QStringLiteral("1304"));
    int savedTold = 0, typedTold = 0;
    saved.OnRefreshLookups = [&](QObject*) { ++savedTold; };
    typed.OnRefreshLookups = [&](QObject*) { ++typedTold; };
    // Five fields in a fixed order with slashes between them; a field that was let go shows as an
    // empty place.
    const auto header = [](TdmContractorProject& m) {
        QStringList values;
        for (const char* c : {"ITEMNO", "PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"})
            values << F(m, c)->AsString().trimmed();
        return values.join(u'/');
    };
    QTest::qWait(200);
    ASSERT_EQ(header(typed), QStringLiteral("JASA/1304/2301/4101/5101"));

    // The changes add up, so a field once emptied stays empty in the rows after it. JASA and 5101
    // go when suspended, 4101 when it gets a child, and 1304 when its type becomes 14, which the
    // in-process list doesn't take. The last two rows touch a customer and a project: the lists
    // are to be read again, but no field is let go. 2301 stays throughout.
    const struct {
        const char* change; // by the other clerk, on its own attachment
        const char* typedAfter;
    } steps[] = {
        {"update ITEM set SUSPENDED = 1 where ITEMNO = 'JASA'", "/1304/2301/4101/5101"},
        {"update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '5101'", "/1304/2301/4101/"},
        {"insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('410101', "
         "'Pendapatan Gedung', 17, 1, '4101')",
         "/1304/2301//"},
        {"update GLACCNT set ACCOUNTTYPE = 14 where GLACCOUNT = '1304'", "//2301//"},
        {"insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (9, 'C-9', 'CV Baru', 0, 1, 0)",
         "//2301//"},
        {"update PROJECT set SUSPENDED = 1 where PROJECTNO = 'K-2'", "//2301//"},
    };
    for (const auto& s : steps) {
        // A change may bring more than one notice, so the counters are compared with their values
        // before the step and not with a fixed number.
        const int typedBefore = typedTold, savedBefore = savedTold;
        ExecOnFile(Company.Path(), QString::fromLatin1(s.change));
        EXPECT_TRUE(WaitFor([&] { return typedTold > typedBefore && savedTold > savedBefore; })) << s.change;
        EXPECT_EQ(header(typed), QString::fromLatin1(s.typedAfter)) << s.change;
        // The saved project is told of each change too, but keeps JASA and 4101 although a new
        // header would have to let them go.
        EXPECT_EQ(header(saved), QStringLiteral("JASA/1301//4101/")) << s.change;
    }
    EXPECT_TRUE(typed.Editing());
    EXPECT_FALSE(saved.Editing()) << "nothing of a saved project is touched";
    QStringList owners;
    for (const auto& o : typed.Owners())
        owners << o.Number;
    EXPECT_EQ(owners.join(u','), QStringLiteral("C-9,C-7"));
    EXPECT_TRUE(typed.MasterProjects().isEmpty()) << "the other project was suspended";
}

// The condition is built from up to four parts in a fixed order: the state, the customer, the kind
// and the root test. Each case sets its switches on a new filter, so nothing carries over.
TEST(ProjectFilterTest, TheListConditionOfEachChoice)
{
    const QString root = QStringLiteral("((p.IsRoot = 0) or (p.IsRoot is Null))");
    // With active, finished and suspended all on there is no state condition; with active alone
    // both marks must be 0. Finished and suspended without active need "or", since a project with
    // either mark qualifies. When a whole group is switched off the condition compares with -1, so
    // the group isn't simply left unfiltered. A null TypeOfProject counts as general, hence the
    // coalesce. Customer -1 adds no condition; customer 7 adds the parameter :CUSTOMERID and not
    // the number itself.
    const struct {
        bool active, finished, suspended, general, contractor;
        int customer;
        QString condition;
        bool restricts;
    } cases[] = {
        {true, false, false, true, true, -1, QStringLiteral("p.Finished = 0 and p.Suspended = 0 and ") + root, true},
        {true, true, true, true, true, -1, root, false},
        {true, true, false, true, true, -1, QStringLiteral("p.Suspended = 0 and ") + root, false},
        {true, false, true, true, true, -1, QStringLiteral("p.Finished = 0 and ") + root, true},
        {false, true, true, true, true, -1, QStringLiteral("(p.Finished = 1 or p.Suspended = 1) and ") + root, true},
        {false, true, false, true, true, -1, QStringLiteral("p.Finished = 1 and ") + root, true},
        {false, false, true, true, true, -1, QStringLiteral("p.Suspended = 1 and ") + root, true},
        {false, false, false, true, true, -1, QStringLiteral("p.Finished = -1 and ") + root, true},
        {true, true, true, true, false, 7, QStringLiteral("p.LinkedCustomer = :CUSTOMERID and coalesce(p.TypeOfProject, 0) = 0 and ") + root, true},
        {true, true, true, false, true, -1, QStringLiteral("p.TypeOfProject = 1 and ") + root, false},
        {true, true, true, false, false, -1, QStringLiteral("p.TypeOfProject = -1 and ") + root, false},
    };
    for (const auto& c : cases) {
        TFilterProject f;
        f.SetShowActive(c.active);
        f.SetShowFinished(c.finished);
        f.SetShowSuspended(c.suspended);
        f.SetShowGeneral(c.general);
        f.SetShowContractor(c.contractor);
        f.SetCustomerID(c.customer);
        EXPECT_EQ(f.GetWhereText(), c.condition);
        // Restricts is not the same as having a condition: active and finished together leave out
        // the suspended projects, yet the answer is false, while active and suspended together
        // give true. Choosing contractor projects alone doesn't count either.
        EXPECT_EQ(f.Restricts(), c.restricts) << c.condition.toStdString();
    }
}

}  // namespace
