// A stored survey or ending whose project another user holds (its row updated in an open
// transaction of a second attachment): editing it is refused every time it is tried, not only
// the first time, so two users never work on one project at once; once the other user lets go,
// the edit goes through.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/ProjectResourceString.h"
#include "projects/ProjectEndingDM.h"
#include "projects/ProjectExpensePaymentDM.h"
#include "projects/ProjectSurveyDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <functional>

namespace projectheldtest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class ProjectHeldRowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320', COGSACCOUNT = '5101', RABAMOUNT = 600000 where PROJECTID = 6",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, JOBUNIT, LINETYPE, UNITPRICE) values (102, 6, "
                 "1, 'Plester', 100, 'M2', 1, 600000)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Upah tukang', 19)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT) values (1, 'TK', 'Tukang', 0, '6301')",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 1, 1, 1, 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("PROYEK"), 2);
        Exec(QStringLiteral("update USERS set PROJSURVEYC = 1, PROJSURVEYE = 1, PROJSURVEYD = 1, PROJENDINGC = 1, PROJENDINGE = 1, "
                            "PROJENDINGD = 1, PROJEXPENSEPAYMENT = 1, JVC = 1, JVE = 1 where USERID = 1"));
        Commit();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }

    // Another user holds project P-6 while the action is tried twice; both tries are refused
    // alike. Then the other user lets go and the action goes through.
    void RefusedWhileHeld(const std::function<void()>& action)
    {
        auto other = testsupport::OpenCompany(Company.Path());
        {
            TIBTransaction tr;
            tr.SetDefaultDatabase(other.get());
            tr.StartTransaction();
            TIBSQL q;
            q.SetDatabase(other.get());
            q.SetTransaction(&tr);
            q.SetSQLText(QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = 6"));
            q.ExecQuery();
            q.Close();
            const QString first = MessageOf(action);
            EXPECT_NE(first, QStringLiteral("<no error>"));
            EXPECT_EQ(MessageOf(action), first);
            tr.Rollback();
        }
        other.reset();
    }
};

} // namespace

TEST_F(ProjectHeldRowTest, AHeldProjectRefusesEveryEditOfItsSurveysAndEndings)
{
    // A survey of 25 m2 of plaster.
    {
        auto dm = std::make_unique<TdmProjectSurvey>(nullptr, Db.get(), nullptr, -1, 0, 1, false);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        dm->SetSurveyDate(EncodeDate(2026, 3, 10));
        dm->SetSurveyor(QStringLiteral("Budi"));
        dm->SetProjectNo(QStringLiteral("P-6"));
        dm->SetLineProgress(0, C("25"));
        ASSERT_TRUE(dm->SaveData(true));
        const int id = dm->SurveyID();
        dm.reset();

        auto edit = std::make_unique<TdmProjectSurvey>(nullptr, Db.get(), nullptr, id, 0, 1, false);
        edit->SetRegisterEvents(false);
        edit->ConnectDatabase();
        RefusedWhileHeld([&] { edit->SetLineProgress(0, C("30")); });
        edit.reset();
        edit = std::make_unique<TdmProjectSurvey>(nullptr, Db.get(), nullptr, id, 0, 1, false);
        edit->SetRegisterEvents(false);
        edit->ConnectDatabase();
        edit->SetLineProgress(0, C("30"));
        ASSERT_TRUE(edit->SaveData(true));
        EXPECT_EQ(Rows(QStringLiteral("select PROGRESS from PROJECTSURVEYDET where ID = %1").arg(id)), QStringList{QStringLiteral("30")});
    }
    // The ending of the project.
    {
        auto dm = std::make_unique<TdmProjectEnding>(nullptr, Db.get(), nullptr, -1, 0, 1, false);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        dm->SetEndingDate(EncodeDate(2026, 4, 1));
        dm->SetProjectNo(QStringLiteral("P-6"));
        ASSERT_TRUE(dm->SaveData(true));
        const int id = dm->EndingID();
        dm.reset();

        auto edit = std::make_unique<TdmProjectEnding>(nullptr, Db.get(), nullptr, id, 0, 1, false);
        edit->SetRegisterEvents(false);
        edit->ConnectDatabase();
        RefusedWhileHeld([&] { edit->SetDescription(QStringLiteral("Serah terima")); });
        edit.reset();
        edit = std::make_unique<TdmProjectEnding>(nullptr, Db.get(), nullptr, id, 0, 1, false);
        edit->SetRegisterEvents(false);
        edit->ConnectDatabase();
        edit->SetDescription(QStringLiteral("Serah terima"));
        ASSERT_TRUE(edit->SaveData(true));
        EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from PROJECTENDING where ID = %1").arg(id)),
                  QStringList{QStringLiteral("Serah terima")});
    }
}

// A labour payment whose project another user ends before it is saved: the save is refused
// while the ending is open and after it is committed, and no voucher is written.
TEST_F(ProjectHeldRowTest, APaymentIsNotSavedOntoAProjectEndedMeanwhile)
{
    auto dm = std::make_unique<TdmProjectExpensePayment>(nullptr, Db.get(), nullptr, 1);
    dm->SetRegisterEvents(false);
    dm->ConnectDatabase();
    dm->NewPayment();
    dm->PaymentDate = EncodeDate(2026, 3, 12);
    ASSERT_TRUE(dm->SetProject(6));
    dm->SetPaid(QString::fromLatin1(Accounts::Cash));
    dm->AppendLine(QStringLiteral("6301"), C("300"));

    RefusedWhileHeld([&] { dm->Save(true); });
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});

    Exec(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = 6"));
    Commit();
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_INVALID.Text(), {STR_PROJ.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1320'")), QStringList{QStringLiteral("0")});
}

} // namespace projectheldtest
