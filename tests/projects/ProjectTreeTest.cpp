// The project tree as clerks change it through the project module: a tree of three levels,
// a posting on a leaf, that leaf made a parent (its header split), a subtree moved, a project
// deleted with its rows. After each step the indent levels, the top ancestors and the nested-set
// bounds agree with a plain recursive query over the parent links. Two users who move subtrees
// or edit one project at once get the lock message and the tree stays whole; two new projects
// never share a number; a save whose commit fails stores nothing and the module keeps the row.

#include "support/CompanyFixture.h"
#include "support/UserRights.h"
#include "ProjectTestSupport.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectDM.h"
#include "projects/ProjectText.h"
#include "projects/ProjectTree.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

#include <functional>

using namespace testsupport;
using namespace projecttest;

namespace {

class ProjectTreeTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4101', 'Pendapatan', 17)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1101', 'Kas', 7)"));
    }
    QString Scalar(const QString& sql, TIBDatabase* db = nullptr)
    {
        const QStringList rows = RowsAfterCommit(db ? *db : *Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    int Id(const char* number)
    {
        return Scalar(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = '%1'").arg(QLatin1String(number))).toInt();
    }

    // A project saved through the module as the card saves it (its own transaction, committed):
    // id -1 a new one; fill types into the row.
    int Save(int id, const std::function<void(TdmProject&)>& fill)
    {
        TdmProject m(nullptr, Db.get(), nullptr, id, 41, 0);
        m.ConnectDatabase();
        if (id > 0)
            m.EditProject();
        fill(m);
        m.SaveProject();
        return m.CurrentKey();
    }
    int New(const char* number, const char* parent)
    {
        return Save(-1, [&](TdmProject& m) {
            Set(m, "PROJECTNO", number);
            Set(m, "PROJECTNAME", number);
            if (parent)
                m.SetParent(Id(parent));
        });
    }
    static void Set(TdmProject& m, const char* field, const QString& value)
    {
        m.DataSet()->FieldByName(QString::fromLatin1(field))->SetAsString(value);
    }

    void ExpectTreeAgrees(const char* step) { ExpectProjectTreeAgrees(*Db, *Tr, step); }
};

TEST_F(ProjectTreeTest, BuildPostSplitMoveAndDeleteKeepTheTreeWhole)
{
    New("A", nullptr);
    New("A1", "A");
    New("A11", "A1");
    New("B", nullptr);
    New("B1", "B");
    ExpectTreeAgrees("a tree of three levels");
    EXPECT_EQ(Scalar(QStringLiteral("select INDENTLEVEL || '/' || PARENTPROJECTID from PROJECT where PROJECTNO = 'A11'")),
              QStringLiteral("2/%1").arg(Id("A")));

    // A posting on the leaf A11, then a new project under it: A11 is split, its header takes
    // the number, the row with the posting goes one level down as A11.1.
    const int leaf = Id("A11");
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                              "values (900, 1, '4101', current_date, -250, -250, %1)").arg(leaf));
    New("A12", "A11");
    ExpectTreeAgrees("the leaf with a posting made a parent");
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = %1").arg(leaf)), QStringLiteral("A11.1"));
    EXPECT_EQ(Scalar(QStringLiteral("select s.PROJECTNO || '/' || p.INDENTLEVEL from PROJECT p join PROJECT s on "
                                    "s.PROJECTID = p.SUBPROJECTID where p.PROJECTNO in ('A11.1', 'A12') group by 1")),
              QStringLiteral("A11/3"));
    EXPECT_EQ(Scalar(QStringLiteral("select p.PROJECTNO from GLHIST h join PROJECT p on p.PROJECTID = h.PROJECTID")),
              QStringLiteral("A11.1"));

    // The subtree under A1 moves under B1: two levels down, under another top project.
    Save(Id("A1"), [&](TdmProject& m) { m.SetParent(Id("B1")); });
    ExpectTreeAgrees("a subtree moved");
    EXPECT_EQ(Scalar(QStringLiteral("select list(PROJECTNO || '=' || INDENTLEVEL, ',') from (select PROJECTNO, INDENTLEVEL "
                                    "from PROJECT where PARENTPROJECTID = %1 order by PROJECTNO)").arg(Id("B"))),
              QStringLiteral("A1=2,A11=3,A11.1=4,A12=4,B=0,B1=1"));
    // and back to the top: "Sub Project" unticked (a parent only taken away asks for another)
    Save(Id("A1"), [&](TdmProject& m) { m.DataSet()->FieldByName(QStringLiteral("SUBPROJECT"))->SetAsInteger(0); });
    ExpectTreeAgrees("a subtree moved to the top");

    // A leaf is deleted with its budget; a parent is refused.
    const int c = New("C", "A");
    ExecCommit(QStringLiteral("insert into PROJECTBUDGET (PROJECTID, GLACCOUNT, GLYEAR, PERIOD1) values (%1, '4101', 2026, 10)").arg(c));
    ExpectTreeAgrees("a leaf added");
    {
        // Refused before the delete is asked.
        TdmProject m(nullptr, Db.get(), nullptr, Id("A"), 41, 0);
        m.ConnectDatabase();
        int asked = 0;
        m.OnConfirmDel = [&](QObject*, const QString&, bool&) { ++asked; };
        try {
            m.DeleteProject(true);
            ADD_FAILURE() << "a parent was deleted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Cannot delete A.A is parent Project !"));
        }
        EXPECT_EQ(asked, 0);
    }
    {
        TdmProject m(nullptr, Db.get(), nullptr, c, 41, 0);
        m.ConnectDatabase();
        QString asked;
        m.OnConfirmDel = [&](QObject*, const QString& text, bool&) { asked = text; };
        m.DeleteProject(true);
        EXPECT_EQ(asked, QStringLiteral("Project No C"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECT where PROJECTID = %1").arg(c)), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTBUDGET where PROJECTID = %1").arg(c)), QStringLiteral("0"));
    ExpectTreeAgrees("a leaf deleted");
}

TEST_F(ProjectTreeTest, ASplitParentTakesItsOtherSubProjectsDownWithIt)
{
    // A parent that carries postings of its own while it has sub-projects is split when one of
    // them is saved: the sub-projects it keeps go one level down with it, at the top under the
    // header as their new top ancestor; the one saved goes beside it with its own branch.
    const struct {
        const char* what;
        const char* parentOfP;
    } cases[] = {{"a top parent", nullptr}, {"a parent one level down", "T"}};
    int glid = 900;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExecCommit(QStringLiteral("delete from GLHIST"));
        ExecCommit(QStringLiteral("delete from PROJECT"));
        if (c.parentOfP)
            New("T", nullptr);
        New("P", c.parentOfP);
        New("C1", "P");
        New("C11", "C1");
        New("C2", "P");
        New("C21", "C2");
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                                  "values (%1, 1, '4101', current_date, -250, -250, %2)").arg(++glid).arg(Id("P")));
        Save(Id("C1"), [&](TdmProject& m) { Set(m, "PROJECTNAME", QStringLiteral("Gedung")); });
        ExpectTreeAgrees("the parent split while it has sub-projects");
        const int base = c.parentOfP ? 1 : 0;
        EXPECT_EQ(Scalar(QStringLiteral("select list(p.PROJECTNO || '<' || s.PROJECTNO || '=' || (p.INDENTLEVEL - %1), ',') from "
                                        "(select * from PROJECT order by PROJECTNO) p join PROJECT s on s.PROJECTID = p.SUBPROJECTID "
                                        "where p.PROJECTNO <> 'P'").arg(base)),
                  QStringLiteral("C1<P=1,C11<C1=2,C2<P.1=2,C21<C2=3,P.1<P=1"));
    }
}

TEST_F(ProjectTreeTest, ProjectsWrittenWithoutBoundsGetThemAtTheNextChange)
{
    // Rows of an older company: parent links and levels, no bounds; one hangs in a circle.
    for (const char* sql : {
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID) "
             "values (1, 'T', 'T', null, 0, 0, 1)",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID) "
             "values (2, 'T1', 'T1', 1, 1, 1, 1)",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID) "
             "values (3, 'T11', 'T11', 2, 1, 2, 1)",
         })
        ExecCommit(QLatin1String(sql));
    ExecCommit(QStringLiteral("set generator PROJECT_GEN to 10"));
    New("U", "T11");
    ExpectTreeAgrees("the older rows placed with the new one");
}

TEST_F(ProjectTreeTest, TwoUsersChangingTheTreeAtOnceMeetTheLockMessage)
{
    New("A", nullptr);
    New("A1", "A");
    New("B", nullptr);
    New("B1", "B");
    New("C", nullptr);
    const QString locked = ProjectResourceString::MSG_CANNOT_LOCKED.Text();

    // The first user moves A1 under B1 in a transaction that stays open (the quick setup's way).
    TIBTransaction first;
    first.SetDefaultDatabase(Db.get());
    first.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    first.StartTransaction();
    TdmProject one(nullptr, Db.get(), &first, Id("A1"), 41, 0);
    one.ConnectDatabase();
    one.EditProject();
    one.SetParent(Id("B1"));
    one.SaveProject();

    // The second user, on a connection of its own, moves C under A: the tree is being changed.
    auto otherDb = OpenCompany(Company.Path());
    {
        TdmProject two(nullptr, otherDb.get(), nullptr, Id("C"), 41, 0);
        two.ConnectDatabase();
        two.EditProject();
        two.SetParent(Id("A"));
        try {
            two.SaveProject();
            ADD_FAILURE() << "the second move went through while the first was open";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), locked);
        }
        EXPECT_TRUE(two.Editing()) << "the second user's row keeps what was typed";
        // Nor can the second user edit the project the first one holds.
        TdmProject same(nullptr, otherDb.get(), nullptr, Id("A1"), 41, 0);
        same.ConnectDatabase();
        try {
            same.EditProject();
            ADD_FAILURE() << "a project held by another user went into edit";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), locked);
        }
        first.Commit();
        two.SaveProject();
        EXPECT_FALSE(two.Editing());
    }
    ExpectTreeAgrees("both moves done one after the other");
    EXPECT_EQ(Scalar(QStringLiteral("select s.PROJECTNO from PROJECT p join PROJECT s on s.PROJECTID = p.SUBPROJECTID "
                                    "where p.PROJECTNO = 'A1'")),
              QStringLiteral("B1"));
}

TEST_F(ProjectTreeTest, MovingAProjectWhoseSubProjectAnotherUserHoldsIsRefusedWithTheLockMessage)
{
    New("A", nullptr);
    New("B", nullptr);
    New("B1", "B");
    // Another user, on a connection of its own, is editing B's sub-project.
    auto otherDb = OpenCompany(Company.Path());
    auto holder = std::make_unique<TdmProject>(nullptr, otherDb.get(), nullptr, Id("B1"), 41, 0);
    holder->ConnectDatabase();
    holder->EditProject();
    {
        TdmProject mover(nullptr, Db.get(), nullptr, Id("B"), 41, 0);
        mover.ConnectDatabase();
        mover.EditProject();
        try {
            mover.SetParent(Id("A"));
            ADD_FAILURE() << "B moved while its sub-project was held";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        }
    }
    holder.reset();
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(SUBPROJECTID, 0) || ':' || INDENTLEVEL from PROJECT where PROJECTNO = 'B'")),
              QStringLiteral("0:0"));
    ExpectTreeAgrees("the refused move changed nothing");
}

TEST_F(ProjectTreeTest, BudgetMonthsOutsideTheProjectAreAskedAboutAndTheTotalsFollowTheAnswer)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6101', 'Beban Upah', 19)"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5101', 'HPP', 18)"));
    const int p = Save(-1, [&](TdmProject& m) {
        Set(m, "PROJECTNO", "P");
        Set(m, "PROJECTNAME", "Gedung");
        m.DataSet()->FieldByName(QStringLiteral("START_DATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 3, 15)));
        m.DataSet()->FieldByName(QStringLiteral("FINSHED_DATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 10, 20)));
    });
    // Inside the project: May and June; outside: February and November of 2026, July of 2025.
    ExecCommit(QStringLiteral("insert into PROJECTBUDGET (PROJECTID, GLACCOUNT, GLYEAR, PERIOD2, PERIOD5) values (%1, '6101', 2026, 100, 300)").arg(p));
    ExecCommit(QStringLiteral("insert into PROJECTBUDGET (PROJECTID, GLACCOUNT, GLYEAR, PERIOD6, PERIOD11) values (%1, '4101', 2026, 1000, 50)").arg(p));
    ExecCommit(QStringLiteral("insert into PROJECTBUDGET (PROJECTID, GLACCOUNT, GLYEAR, PERIOD5, PERIOD7) values (%1, '5101', 2025, 0, 70)").arg(p));
    const auto totals = [&] {
        return Scalar(QStringLiteral("select coalesce(BUDGETITEM, 0) || '/' || coalesce(BUDGETEXPENSE, 0) || '/' || "
                                     "coalesce(BUDGETREVENUE, 0) from PROJECT where PROJECTID = %1").arg(p));
    };
    const QString before = totals();
    // The plain sums of the months a save keeps, by the accounts' types.
    const auto kept = [&](const char* types) {
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("coalesce(b.PERIOD%1, 0)").arg(m);
        return Scalar(QStringLiteral("select cast(coalesce(sum(%1), 0) as numeric(18,4)) || '' from PROJECTBUDGET b join GLACCNT g on "
                                     "g.GLACCOUNT = b.GLACCOUNT where b.PROJECTID = %2 and g.ACCOUNTTYPE in (%3)")
                          .arg(months.join(QStringLiteral(" + ")))
                          .arg(p)
                          .arg(QLatin1String(types)));
    };
    const struct {
        bool answer;
        const char* months; // Feb 2026, Nov 2026, Jul 2025 after the save
    } cases[] = {{false, "100/50/70"}, {true, "0/0/0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? "cleared" : "kept");
        QStringList asked;
        Save(p, [&](TdmProject& m) {
            m.OnDeleteOutofRangeBudget = [&](QObject*, const QString& question) {
                asked << question;
                return c.answer;
            };
            Set(m, "DESCRIPTION", c.answer ? "yes" : "no");
        });
        EXPECT_EQ(asked, QStringList{QStringLiteral(
                             "A few month of budgets are out of project range date.\rDo you wish to delete out of range budgets ?")});
        EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(max(case when GLACCOUNT = '6101' then PERIOD2 end), 0) as integer) || '/' || "
                                        "cast(coalesce(max(case when GLACCOUNT = '4101' then PERIOD11 end), 0) as integer) || '/' || "
                                        "cast(coalesce(max(case when GLACCOUNT = '5101' then PERIOD7 end), 0) as integer) "
                                        "from PROJECTBUDGET where PROJECTID = %1").arg(p)),
                  QLatin1String(c.months));
        // Either way the totals are the sums of the months the save kept (declined: all of them).
        EXPECT_NE(totals(), before);
        EXPECT_EQ(totals(), QString(kept("18") + u'/' + kept("19, 20") + u'/' + kept("17, 21")));
        if (!c.answer)
            EXPECT_EQ(totals(), QStringLiteral("70.0000/400.0000/1050.0000"));
    }
    EXPECT_EQ(kept("19, 20"), QStringLiteral("300.0000"));
    EXPECT_EQ(kept("17, 21"), QStringLiteral("1000.0000"));
}

TEST_F(ProjectTreeTest, PercentCompleteAndFinishedFollowEachOther)
{
    const int p = New("P", nullptr);
    const struct {
        const char* step;
        std::function<void(TdmProject&)> change;
        const char* stored; // PERCENTCOMPLETED:FINISHED after the save
    } cases[] = {
        {"100 percent finishes", [](TdmProject& m) { m.DataSet()->FieldByName(QStringLiteral("PERCENTCOMPLETED"))->SetAsFloat(100); }, "100.00:1"},
        {"99.99 percent is running", [](TdmProject& m) { m.DataSet()->FieldByName(QStringLiteral("PERCENTCOMPLETED"))->SetAsFloat(99.99); }, "99.99:0"},
        {"ticking finished makes 100", [](TdmProject& m) { m.DataSet()->FieldByName(QStringLiteral("FINISHED"))->SetAsInteger(1); }, "100.00:1"},
        {"unticking makes 0", [](TdmProject& m) { m.DataSet()->FieldByName(QStringLiteral("FINISHED"))->SetAsInteger(0); }, "0.00:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Save(p, c.change);
        EXPECT_EQ(Scalar(QStringLiteral("select cast(PERCENTCOMPLETED as numeric(18,2)) || ':' || FINISHED from PROJECT where PROJECTID = %1").arg(p)),
                  QLatin1String(c.stored));
    }
    // Above 100 is refused with the Part's text.
    TdmProject m(nullptr, Db.get(), nullptr, p, 41, 0);
    m.ConnectDatabase();
    m.EditProject();
    try {
        m.DataSet()->FieldByName(QStringLiteral("PERCENTCOMPLETED"))->SetAsFloat(150);
        ADD_FAILURE() << "150 percent taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Percent Complete cannot be greater than 100%"));
    }
}

TEST_F(ProjectTreeTest, TwoNewProjectsAtOnceNeverShareANumber)
{
    auto otherDb = OpenCompany(Company.Path());
    TdmProject one(nullptr, Db.get(), nullptr, -1, 41, 0);
    TdmProject two(nullptr, otherDb.get(), nullptr, -1, 41, 0);
    one.ConnectDatabase();
    two.ConnectDatabase();
    Set(one, "PROJECTNAME", QStringLiteral("Gedung"));
    Set(two, "PROJECTNAME", QStringLiteral("Jembatan"));
    one.SaveProject();
    two.SaveProject();
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct PROJECTNO) || '/' || count(*) from PROJECT")), QStringLiteral("2/2"));
    ExpectTreeAgrees("two new projects");
}

TEST_F(ProjectTreeTest, ASaveWhoseCommitFailsStoresNothingAndKeepsTheRow)
{
    New("A", nullptr);
    New("B", nullptr);
    CreateCommitRefusal(*Db);
    TdmProject m(nullptr, Db.get(), nullptr, Id("B"), 41, 0);
    m.ConnectDatabase();
    m.EditProject();
    m.SetParent(Id("A"));
    Set(m, "PROJECTNAME", QStringLiteral("Baru"));
    MarkCommitRefused(*Db, *m.WorkTransaction(), true);
    EXPECT_THROW(m.SaveProject(), std::exception);
    EXPECT_TRUE(m.Editing());
    EXPECT_EQ(m.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->AsString(), QStringLiteral("Baru"));
    EXPECT_EQ(m.DataSet()->FieldByName(QStringLiteral("SUBPROJECTID"))->AsInteger(), Id("A"));
    {
        auto otherDb = OpenCompany(Company.Path());
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROJECTNAME || '/' || coalesce(SUBPROJECTID, 0) from "
                                                            "PROJECT where PROJECTNO = 'B'")),
                  QStringList{QStringLiteral("B/0")});
    }
    MarkCommitRefused(*Db, *m.WorkTransaction(), false);
    m.SaveProject();
    EXPECT_FALSE(m.Editing());
    ExpectTreeAgrees("the save again after the refused commit");
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROJECTNAME from PROJECT where PROJECTNO = 'B'")),
              QStringList{QStringLiteral("Baru")});
}

TEST_F(ProjectTreeTest, TheCardModuleWalksTheContractorProjectsWhateverItsKind)
{
    const int a = New("A", nullptr);
    New("B", nullptr);
    for (const char* sql : {"insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, INDENTLEVEL, "
                            "PARENTPROJECTID, SUSPENDED, FINISHED) values (900, 'K', 'Kontrak', 1, 0, 0, 900, 0, 0)",
                            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, INDENTLEVEL, "
                            "PARENTPROJECTID, SUSPENDED, FINISHED) values (901, 'L', 'Kontrak 2', 1, 0, 0, 901, 0, 0)"})
        ExecCommit(QLatin1String(sql));
    TdmContractorProject m(nullptr, Db.get(), nullptr, a, 41, 0);
    m.SetupDataSets();
    // from a general project the next one is the first contractor project after it by key
    m.SaveAndNext(true);
    EXPECT_EQ(m.CurrentKey(), 900);
    m.SaveAndNext(true);
    EXPECT_EQ(m.CurrentKey(), 901);
    // past the last contractor project: a new project
    m.SaveAndNext(true);
    EXPECT_TRUE(m.IsNew());
    EXPECT_EQ(m.Caption(), ProjectText::NEW_PROJECT.Text());
    // an untouched new project is left without a check, back on the last contractor project
    m.SaveAndPrevious(true);
    EXPECT_EQ(m.CurrentKey(), 901);
    m.SaveAndPrevious(true);
    EXPECT_EQ(m.CurrentKey(), 900);
    m.SaveAndPrevious(true);
    EXPECT_EQ(m.CurrentKey(), 900) << "the first contractor project stays; the general ones before it are not walked";
    m.OpenProject(a);
    // a change is saved on the way
    m.EditProject();
    Set(m, "PROJECTNAME", QStringLiteral("Gedung A"));
    m.SaveAndReload(true);
    EXPECT_EQ(m.CurrentKey(), a);
    EXPECT_EQ(m.Caption(), ProjectText::PROJECT_WORD.Text() + QStringLiteral(" A"));
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNAME from PROJECT where PROJECTID = %1").arg(a)), QStringLiteral("Gedung A"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECT")), QStringLiteral("4"));
}

// A general project saved through the card's module with budget months outside its dates: the
// question is asked once; yes deletes the years before the start and after the finish and sets
// the months outside the dates of its first and last years to 0; no leaves the budget; a budget
// that starts after the start year is not touched on that side.
TEST_F(ProjectTreeTest, BudgetMonthsOutsideTheDatesOfAGeneralProject)
{
    const int p = New("G", nullptr);
    const auto budget = [&](const QList<int>& years) {
        ExecCommit(QStringLiteral("delete from PROJECTBUDGET"));
        for (int year : years) {
            QStringList periods;
            for (int m = 1; m <= 12; ++m)
                periods << QString::number(year % 100 * 100 + m);
            ExecCommit(QStringLiteral("insert into PROJECTBUDGET (GLACCOUNT, PROJECTID, GLYEAR, PERIOD1, PERIOD2, PERIOD3, PERIOD4, "
                                      "PERIOD5, PERIOD6, PERIOD7, PERIOD8, PERIOD9, PERIOD10, PERIOD11, PERIOD12) values ('4101', %1, %2, %3)")
                           .arg(p)
                           .arg(year)
                           .arg(periods.join(u',')));
        }
    };
    const QString kept = QStringLiteral(
        "select list(GLYEAR || ':' || (iif(PERIOD1 <> 0, 1, 0) + iif(PERIOD2 <> 0, 1, 0) + iif(PERIOD3 <> 0, 1, 0) + iif(PERIOD4 <> 0, 1, 0) + "
        "iif(PERIOD5 <> 0, 1, 0) + iif(PERIOD6 <> 0, 1, 0) + iif(PERIOD7 <> 0, 1, 0) + iif(PERIOD8 <> 0, 1, 0) + iif(PERIOD9 <> 0, 1, 0) + "
        "iif(PERIOD10 <> 0, 1, 0) + iif(PERIOD11 <> 0, 1, 0) + iif(PERIOD12 <> 0, 1, 0)) || ':' || PERIOD1 || ':' || PERIOD3 || ':' || "
        "PERIOD10 || ':' || PERIOD11, ' ') from (select * from PROJECTBUDGET where PROJECTID = %1 order by GLYEAR)")
                             .arg(p);
    const auto save = [&](const QDate& start, const QDate& finish, bool answer) {
        TdmContractorProject m(nullptr, Db.get(), nullptr, p, 41, 0);
        QStringList asked;
        m.OnGetToContinue = [&](QObject*, const QString& question) {
            asked << question;
            return answer;
        };
        m.SetupDataSets();
        m.EnsureProjectEdit();
        m.DataSet()->FieldByName(QStringLiteral("START_DATE"))->SetAsDateTime(TDateTime::FromQDate(start));
        m.DataSet()->FieldByName(QStringLiteral("FINSHED_DATE"))->SetAsDateTime(TDateTime::FromQDate(finish));
        m.SaveData(true);
        return asked;
    };
    const QStringList once{ProjectText::BUDGET_OUT_OF_RANGE.Text()};
    budget({2023, 2024, 2025, 2026});
    EXPECT_EQ(save(QDate(2024, 3, 15), QDate(2025, 10, 20), false), once);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTBUDGET where PROJECTID = %1").arg(p)), QStringLiteral("4")) << "no: unchanged";
    EXPECT_EQ(save(QDate(2024, 3, 15), QDate(2025, 10, 20), true), once);
    EXPECT_EQ(Scalar(kept), QStringLiteral("2024:10:0.0000:2403.0000:2410.0000:2411.0000 2025:10:2501.0000:2503.0000:2510.0000:0.0000"));
    // January to December of the budget's years is never out of range
    EXPECT_EQ(save(QDate(2024, 1, 1), QDate(2025, 12, 31), true), QStringList());
    // a budget from the year after the start: the start side is left alone, also its empty months
    budget({2025});
    ExecCommit(QStringLiteral("update PROJECTBUDGET set PERIOD1 = 0"));
    EXPECT_EQ(save(QDate(2024, 3, 15), QDate(2025, 12, 31), true), QStringList());
    EXPECT_EQ(Scalar(kept), QStringLiteral("2025:11:0.0000:2503.0000:2510.0000:2511.0000"));
    // a year after the finish with nothing in it is still outside the project
    budget({2025, 2026});
    ExecCommit(QStringLiteral("update PROJECTBUDGET set PERIOD1 = 0, PERIOD2 = 0, PERIOD3 = 0, PERIOD4 = 0, PERIOD5 = 0, PERIOD6 = 0, "
                              "PERIOD7 = 0, PERIOD8 = 0, PERIOD9 = 0, PERIOD10 = 0, PERIOD11 = 0, PERIOD12 = 0 where GLYEAR = 2026"));
    EXPECT_EQ(save(QDate(2025, 1, 1), QDate(2025, 12, 31), true), once);
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLYEAR) from PROJECTBUDGET where PROJECTID = %1").arg(p)), QStringLiteral("2025"));
}

TEST_F(ProjectTreeTest, AnEditStartsFromWhatAnotherUserSavedMeanwhile)
{
    const int id = New("A", nullptr);
    // The first user has the project open; the second one renames it and saves.
    TdmContractorProject first(nullptr, Db.get(), nullptr, id, 41, 0);
    first.SetupDataSets();
    auto otherDb = OpenCompany(Company.Path());
    {
        TdmContractorProject second(nullptr, otherDb.get(), nullptr, id, 41, 0);
        second.SetupDataSets();
        second.EditProject();
        Set(second, "PROJECTNAME", QStringLiteral("Gedung Baru"));
        second.SaveData(true);
    }
    // The first user's edit is refused with the notice and the project read again; the edit
    // then starts from the saved name and its own change goes on top of it.
    try {
        first.EditProject();
        ADD_FAILURE() << "the edit started from the old values";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
    }
    EXPECT_TRUE(WaitFor([&] {
        return first.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->AsString() == QLatin1String("Gedung Baru");
    }));
    first.EditProject();
    Set(first, "DESCRIPTION", QStringLiteral("Kantor"));
    first.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNAME || '/' || DESCRIPTION from PROJECT where PROJECTID = %1").arg(id)),
              QStringLiteral("Gedung Baru/Kantor"));
    // its own saves do not count as another user's
    first.EditProject();
    Set(first, "DESCRIPTION", QStringLiteral("Kantor Pusat"));
    first.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from PROJECT where PROJECTID = %1").arg(id)), QStringLiteral("Kantor Pusat"));
}

}  // namespace

TEST_F(ProjectTreeTest, TheProjectListIndentsByLevelAndShowsTheYearsProfitOrLoss)
{
    New("L", nullptr);
    New("L1", "L");
    New("L11", "L1");
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6101', 'Biaya', 19)"));
    // this year: 1,250.50 earned and 2,000.25 spent on L11; last year's posting lies outside
    for (const auto& [id, account, amount, date] :
         {std::tuple{1, "4101", "-1250.50", "current_date"}, std::tuple{2, "6101", "2000.25", "current_date"},
          std::tuple{3, "6101", "999", "dateadd(-1 year to current_date)"}})
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                                  "values (%1, 1, '%2', %4, %3, %3, %5)")
                       .arg(id).arg(QLatin1String(account), QLatin1String(amount), QLatin1String(date)).arg(Id("L11")));
    const QString plain = Scalar(QStringLiteral(
        "select cast(-sum(case when a.ACCOUNTTYPE in (17, 21) then h.BASEAMOUNT else 0 end) "
        "- sum(case when a.ACCOUNTTYPE in (18, 19, 20) then h.BASEAMOUNT else 0 end) as numeric(18, 4)) "
        "from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where h.PROJECTID = %1 "
        "and h.TRANSDATE between cast(extract(year from current_date) || '-01-01' as date) and current_date").arg(Id("L11")));

    TdmProject list(nullptr, Db.get(), nullptr, 0, 41, 1);
    list.ConnectDatabase();
    QStringList rows;
    for (list.DataSet()->First(); !list.DataSet()->Eof(); list.DataSet()->Next()) {
        TDataSet* d = list.DataSet();
        rows << d->FieldByName(QStringLiteral("PROJECTNOBYINDENT"))->AsString() + QLatin1Char('|') +
                    d->FieldByName(QStringLiteral("PROJECTNAMEBYINDENT"))->AsString() + QLatin1Char('|') +
                    d->FieldByName(QStringLiteral("PROFITLOSS"))->DisplayText() + QLatin1Char('|') +
                    d->FieldByName(QStringLiteral("BSUSPENDED"))->AsString();
        if (d->FieldByName(QStringLiteral("PROJECTNO"))->AsString() == QStringLiteral("L11")) {
            EXPECT_EQ(d->FieldByName(QStringLiteral("PROFITLOSS"))->AsCurrency(), Currency::FromString(plain));
        }
    }
    EXPECT_EQ(plain, QStringLiteral("-749.75"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("L|L|0|Active"), QStringLiteral("  L1|  L1|0|Active"),
                                 QStringLiteral("    L11|    L11|(749.75)|Active")}));
}

TEST_F(ProjectTreeTest, InTheGridAParentNumberEmptiedMakesATopLevelProjectAndTheCardAsksForAParent)
{
    New("G", nullptr);
    const int child = New("G1", "G");
    // the grid: the parent's number emptied, "Sub Project" still ticked, saved without a word
    {
        TdmProject grid(nullptr, Db.get(), nullptr, 0, 41, 2);
        grid.ConnectDatabase();
        TDataSet* d = grid.DataSet();
        for (d->First(); !d->Eof() && d->FieldByName(QStringLiteral("PROJECTID"))->AsInteger() != child; d->Next()) {
        }
        ASSERT_FALSE(d->Eof());
        grid.EditProject();
        Set(grid, "SUB_PROJECTNO", QString());
        EXPECT_EQ(d->FieldByName(QStringLiteral("SUBPROJECT"))->AsInteger(), 1);
        EXPECT_TRUE(d->FieldByName(QStringLiteral("SUBPROJECTID"))->IsNull());
        grid.SaveProject();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(SUBPROJECTID, 0) || ':' || INDENTLEVEL || ':' || PARENTPROJECTID from PROJECT "
                                    "where PROJECTID = %1").arg(child)),
              QStringLiteral("0:0:%1").arg(child));
    ExpectTreeAgrees("a parent number emptied in the grid");
    // the card (one project): the parent taken away with "Sub Project" ticked is refused
    Save(child, [&](TdmProject& m) { m.SetParent(Id("G")); });
    TdmProject card(nullptr, Db.get(), nullptr, child, 41, 0);
    card.ConnectDatabase();
    card.EditProject();
    card.SetParent(0);
    try {
        card.SaveProject();
        ADD_FAILURE() << "saved without a parent";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectText::SUB_PROJECT.Text()}));
    }
}
