// Surveys of a contractor project whose RAB has a heading and two jobs (100 m2 of plaster worth
// 600,000 and 8 m3 of concrete worth 400,000) for a contract of 1,000,000: the progress of each
// job and of the project as a hand computation from the job quantities and prices gives it, the
// last progress of earlier surveys carried into a later one, the refusals of bad input, a save
// failing half-way storing nothing, and two clerks meeting on one project.

#include "support/LedgerFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySQL.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectSurveyDM.h"
#include "projects/ProjectSurveyForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace surveytest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

constexpr int Plaster = 102;
constexpr int Concrete = 103;

class ProjectSurveyTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "update PROJECT set TYPEOFPROJECT = 1, RABAMOUNT = 900000, ADDENDUMAMOUNT = 100000 where PROJECTID = 6",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (7, 'P-7', 'Umum', 0)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (8, 'P-8', 'Selesai', 1, 1)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, LINETYPE) values (101, 6, 1, 'Pekerjaan struktur', 0)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, JOBUNIT, LINETYPE, UNITPRICE) values (102, 6, "
                 "2, 'Plester', 100, 'M2', 1, 600000)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, JOBUNIT, LINETYPE, UNITPRICE) values (103, 6, "
                 "3, 'Beton', -8, 'M3', 1, 400000)",
             })
            Exec(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("SURVEYOR"), 2);
        Exec(QStringLiteral("update USERS set PROJSURVEYC = 1, PROJSURVEYE = 1, PROJSURVEYD = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmProjectSurvey> Module(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmProjectSurvey>(nullptr, db ? db : Db.get(), nullptr, id, 0, 1, false);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        return dm;
    }
    std::unique_ptr<TdmProjectSurvey> NewSurvey(int day, TIBDatabase* db = nullptr)
    {
        auto dm = Module(-1, db);
        dm->SetSurveyDate(EncodeDate(2026, 3, day));
        dm->SetSurveyor(QStringLiteral("Budi"));
        dm->SetProjectNo(QStringLiteral("P-6"));
        return dm;
    }
    static int Row(const TdmProjectSurvey& dm, int jobID)
    {
        for (size_t i = 0; i < dm.Lines.size(); ++i)
            if (dm.Lines[i].ProjectJobId == jobID)
                return int(i);
        return -1;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The project's progress at a survey by hand: each job's latest recorded quantity up to the
    // survey's date, at most the job's quantity, as a share of its price, over the contract.
    Currency ProgressByHand(int surveyID)
    {
        const QStringList value = Rows(QStringLiteral(
            "select coalesce(sum(cast(iif(x.P >= abs(j.QUANTITY), 1, x.P / abs(j.QUANTITY)) * j.UNITPRICE as numeric(18,4))), 0) "
            "from PROJECTJOB j join (select d.JOBID, (select first 1 d2.PROGRESS from PROJECTSURVEYDET d2 join PROJECTSURVEY s2 on "
            "s2.ID = d2.ID where d2.JOBID = d.JOBID and s2.SURVEYDATE <= s.SURVEYDATE order by s2.SURVEYDATE desc, s2.ID desc) P "
            "from PROJECTSURVEYDET d join PROJECTSURVEY s on s.ID = %1 group by d.JOBID, s.SURVEYDATE) x on x.JOBID = j.ID")
                                         .arg(surveyID));
        return Currency::FromString(value.value(0));
    }
};

} // namespace

// The first survey: plaster 40 of 100 (24 %) and concrete at 50 % (4 of 8, 20 %): 44 % of the
// contract. The second, later: the plaster shows its last 40, is raised to 70; the concrete is
// ticked complete: 42 % + 40 % = 82 %. Each figure equals the hand computation from the stored
// rows, and only the jobs whose progress goes beyond the earlier survey are stored.
TEST_F(ProjectSurveyTest, TwoSurveysProgressAsTheJobQuantitiesAndPricesGiveIt)
{
    auto first = NewSurvey(10);
    Currency shown;
    first->OnSetProgress = [&](Currency v) { shown = v; };
    ASSERT_EQ(first->Lines.size(), 3u);
    EXPECT_EQ(first->Lines[0].LineType, 0);
    EXPECT_EQ(first->Lines[size_t(Row(*first, Concrete))].Quantity, C("8"));
    first->SetLineProgress(Row(*first, Plaster), C("40"));
    first->SetLineProgressPc(Row(*first, Concrete), C("50"));
    EXPECT_EQ(first->Lines[size_t(Row(*first, Concrete))].Progress, C("4"));
    EXPECT_EQ(first->Lines[size_t(Row(*first, Plaster))].ProgressPc(), C("40"));
    EXPECT_EQ(shown, C("44"));
    ASSERT_TRUE(first->SaveData(true));
    const int firstID = first->SurveyID();
    EXPECT_EQ(first->ProgressValue(), ProgressByHand(firstID));
    EXPECT_EQ(Rows(QStringLiteral("select JOBID, PROGRESS from PROJECTSURVEYDET where ID = %1 order by JOBID").arg(firstID)),
              (QStringList{QStringLiteral("102|40"), QStringLiteral("103|4")}));
    first.reset();

    auto second = NewSurvey(20);
    const int plaster = Row(*second, Plaster);
    EXPECT_EQ(second->Lines[size_t(plaster)].OtherProgress, C("40"));
    EXPECT_EQ(second->Lines[size_t(plaster)].ProgressPc(), C("40"));
    EXPECT_EQ(second->ProjectProgressPercent(), C("44"));
    // Nothing beyond the last survey: nothing to store.
    second->SetLineProgress(plaster, C("40"));
    EXPECT_EQ(MessageOf([&] { second->SaveData(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    second->SetLineProgress(plaster, C("70"));
    const int concrete = Row(*second, Concrete);
    second->ToggleComplete(concrete);
    EXPECT_EQ(second->Lines[size_t(concrete)].Progress, C("8"));
    EXPECT_TRUE(second->Lines[size_t(concrete)].Complete());
    EXPECT_EQ(second->ProjectProgressPercent(), C("82"));
    ASSERT_TRUE(second->SaveData(true));
    const int secondID = second->SurveyID();
    EXPECT_EQ(second->ProgressValue(), ProgressByHand(secondID));
    EXPECT_EQ(Rows(QStringLiteral("select SURVEYNO, SURVEYOR from PROJECTSURVEY order by ID")),
              (QStringList{QStringLiteral("1000|Budi"), QStringLiteral("1001|Budi")}));
    // Ticked again, the concrete goes back to the earlier survey's 4 and its row goes at the save.
    second->ToggleComplete(concrete);
    EXPECT_EQ(second->Lines[size_t(concrete)].EffectiveProgress(), C("4"));
    ASSERT_TRUE(second->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select JOBID, PROGRESS from PROJECTSURVEYDET where ID = %1 order by JOBID").arg(secondID)),
              QStringList{QStringLiteral("102|70")});
    EXPECT_EQ(second->ProgressValue(), C("620000"));
}

// Every refusal names what is wrong and stores nothing.
TEST_F(ProjectSurveyTest, BadInputIsRefusedWithItsMessage)
{
    struct Case {
        const char* Name;
        std::function<void(TdmProjectSurvey&)> Action;
        QString Message;
    };
    const std::vector<Case> cases{
        {"general project", [](TdmProjectSurvey& d) { d.SetProjectNo(QStringLiteral("P-7")); },
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()})},
        {"finished project", [](TdmProjectSurvey& d) { d.SetProjectNo(QStringLiteral("P-8")); },
         Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJ.Text()})},
        {"unknown project", [](TdmProjectSurvey& d) { d.SetProjectNo(QStringLiteral("X")); },
         Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {MatInUsedText::PROJECT_NO.Text() + QStringLiteral(" X")})},
        // A survey without progress is refused for its lines before its project is looked at.
        {"no project", [](TdmProjectSurvey& d) {
             d.SetSurveyor(QStringLiteral("Budi"));
             d.SaveData(true);
         },
         Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()})},
        {"no progress", [](TdmProjectSurvey& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SaveData(true);
         },
         Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()})},
        {"above 100 %", [](TdmProjectSurvey& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SetLineProgressPc(Row(d, Plaster), C("100.0001"));
         },
         QStringLiteral("% cannot be greater than 100%")},
        {"negative progress", [](TdmProjectSurvey& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SetLineProgress(Row(d, Plaster), C("-1"));
         },
         Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {MatInUsedText::PROGRESS_OF_JOB.Text()})},
        {"heading", [](TdmProjectSurvey& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SetLineProgress(Row(d, 101), C("1"));
         },
         Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {Str_Header.Text()})},
        {"project changed under progress", [](TdmProjectSurvey& d) {
             d.SetProjectNo(QStringLiteral("P-6"));
             d.SetLineProgress(Row(d, Plaster), C("1"));
             d.SetProjectNo(QStringLiteral("P-8"));
         },
         MatInUsedText::DELETE_DETAIL_FIRST.Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module(-1);
        dm->SetSurveyDate(EncodeDate(2026, 3, 10));
        EXPECT_EQ(MessageOf([&] { c.Action(*dm); }), c.Message);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("0")});
}

// A save failing before its savepoint is kept, or at its commit, stores nothing; the next save
// stores the survey once. Two clerks cannot survey one project at once; a finished project's
// survey is not deleted, an open one's is.
TEST_F(ProjectSurveyTest, FailedSavesLocksAndDeletion)
{
    auto dm = NewSurvey(10);
    dm->SetLineProgress(Row(*dm, Plaster), C("25"));
    for (int step = 0; step < 2; ++step) {
        const auto fail = [] { throw Exception(QStringLiteral("connection lost")); };
        if (step == 0)
            dm->OnBeforeKeep = fail;
        else
            dm->OnBeforeCommit = fail;
        EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("connection lost"));
        dm->OnBeforeKeep = nullptr;
        dm->OnBeforeCommit = nullptr;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEYDET")), QStringList{QStringLiteral("0")});
    }
    // Held by this clerk, the project is refused to another.
    auto other = testsupport::OpenCompany(Company.Path());
    auto second = Module(-1, other.get());
    EXPECT_EQ(MessageOf([&] { second->SetProjectNo(QStringLiteral("P-6")); }), Format(MSG_LOCKCONFLICT.Text(), {STR_PROJ.Text()}));
    ASSERT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEYDET")), QStringList{QStringLiteral("1")});
    const int id = dm->SurveyID();
    dm.reset();
    EXPECT_EQ(MessageOf([&] { second->SetProjectNo(QStringLiteral("P-6")); }), QStringLiteral("<no error>"));
    second.reset();
    other.reset();

    Exec(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = 6"));
    Commit();
    auto finished = Module(id);
    EXPECT_EQ(MessageOf([&] { finished->DeleteSurvey(true); }),
              Format(MSG_CANNOT_DELETE.Text(), {QStringLiteral("1000")}) + QStringLiteral("\r") +
                  Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJECT.Text() + QStringLiteral(" P-6")}));
    finished.reset();
    Exec(QStringLiteral("update PROJECT set FINISHED = 0 where PROJECTID = 6"));
    Commit();
    auto open = Module(id);
    open->DeleteSurvey(true);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEYDET")), QStringList{QStringLiteral("0")});
}

// Two clerks open a new survey each, of two projects, both proposed the same number; the first
// saves. The second is asked whether to take the next free number: Cancel leaves his survey
// unsaved, Yes saves it under that number. A number typed that another survey has is refused.
TEST_F(ProjectSurveyTest, AProposedNumberTakenMeanwhileIsOfferedTheNextFreeOne)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, RABAMOUNT) values (9, 'P-9', "
                        "'Jembatan', 1, 10000)"));
    Exec(QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, QUANTITY, JOBUNIT, LINETYPE, UNITPRICE) "
                        "values (104, 9, 1, 'Galian', 10, 'M3', 1, 1000)"));
    Commit();
    const auto survey = [&](const char* project, TIBDatabase* db) {
        auto dm = Module(-1, db);
        dm->SetSurveyDate(EncodeDate(2026, 3, 10));
        dm->SetSurveyor(QStringLiteral("Budi"));
        dm->SetProjectNo(QString::fromLatin1(project));
        return dm;
    };
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = survey("P-6", nullptr);
    auto b = survey("P-9", other.get());
    ASSERT_EQ(a->NumberText, b->NumberText);
    const QString proposed = a->NumberText;
    a->SetLineProgress(Row(*a, Plaster), C("10"));
    b->SetLineProgress(Row(*b, 104), C("5"));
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
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("1")});
    answer = true;
    ASSERT_TRUE(b->SaveData(true));
    ASSERT_EQ(asked.size(), 2);
    const QString offered = asked[1].section(QStringLiteral(" > "), 1);
    EXPECT_NE(offered, proposed);
    EXPECT_EQ(b->NumberText, offered);
    EXPECT_EQ(Rows(QStringLiteral("select SURVEYNO, PROJECTID from PROJECTSURVEY order by ID")),
              (QStringList{proposed + QStringLiteral("|6"), offered + QStringLiteral("|9")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEYDET")), QStringList{QStringLiteral("2")});
    b.reset();

    auto typed = survey("P-9", other.get());
    typed->SetSurveyNo(proposed);
    typed->SetLineProgress(Row(*typed, 104), C("8"));
    EXPECT_EQ(MessageOf([&] { typed->SaveData(true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + proposed + QLatin1Char('\'')}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("2")});
}

namespace {
// The column of a grid under its (Indonesian) title.
int Titled(QTableWidget* grid, const QString& title)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title)
            return c;
    ADD_FAILURE() << "no column " << title.toStdString();
    return 0;
}

void ClickCell(QTableWidget* grid, int row, int column)
{
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualItemRect(grid->item(row, column)).center());
}
} // namespace

// A clerk surveys in the shown window: the project by its number and Tab, the heading refusing
// every key, the concrete ticked complete by a click and by blanks, the plaster's quantity typed
// and saved with Ctrl+S while its cell is still open; then a change answered Yes at the closing
// question. What is stored, and the progress under the lines, follow the hand computation.
TEST_F(ProjectSurveyTest, AClerkSurveysInTheShownWindow)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtSurveyDate->SetDate(EncodeDate(2026, 3, 10));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form->Module().ProjectID, 6) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QTableWidget* grid = form->DBGrid1;
    ASSERT_EQ(grid->rowCount(), 3);
    const int volume = Titled(grid, QStringLiteral("Volume"));
    const int last = Titled(grid, QStringLiteral("Kemajuan Terakhir"));
    const int progress = Titled(grid, QStringLiteral(" Kemajuan "));
    const int complete = Titled(grid, QStringLiteral("Selesai"));
    const int percent = Titled(grid, QStringLiteral("Total Kemajuan (%)"));
    const int plaster = Row(form->Module(), Plaster), concrete = Row(form->Module(), Concrete);
    EXPECT_EQ(grid->item(concrete, volume)->text(), QStringLiteral("8"));
    EXPECT_EQ(grid->item(plaster, last)->text(), QStringLiteral("0"));
    // The heading takes no key, in no column.
    for (int column : {progress, percent, complete}) {
        grid->setFocus();
        grid->setCurrentCell(0, column);
        QTest::keyClicks(grid, QStringLiteral("5 "));
    }
    EXPECT_EQ(form->Module().Lines[0].Progress, Currency());
    EXPECT_EQ(grid->item(0, progress)->text(), QString());

    // A click in Complete ticks the concrete and goes to its progress; two blanks untick and tick it.
    ClickCell(grid, concrete, complete);
    EXPECT_EQ(form->Module().Lines[size_t(concrete)].Progress, C("8"));
    EXPECT_EQ(grid->item(concrete, complete)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->currentColumn(), progress);
    grid->setCurrentCell(concrete, complete);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(form->Module().Lines[size_t(concrete)].Progress, Currency());
    EXPECT_EQ(grid->item(concrete, complete)->checkState(), Qt::Unchecked);
    grid->setCurrentCell(concrete, complete);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(form->Module().Lines[size_t(concrete)].Progress, C("8"));

    // The plaster's 40 typed, the cell left open, saved with Ctrl+S.
    testsupport::ClerkKeyboard typing;
    typing.Then([&] {
              grid->setFocus();
              grid->setCurrentCell(plaster, progress);
          })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("40"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(typing.Type());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = form->Module().SurveyID();
    EXPECT_EQ(Rows(QStringLiteral("select JOBID, PROGRESS from PROJECTSURVEYDET where ID = %1 order by JOBID").arg(id)),
              (QStringList{QStringLiteral("102|40"), QStringLiteral("103|8")}));
    EXPECT_EQ(ProgressByHand(id), C("640000"));
    EXPECT_EQ(form->lblProgress->text(), Format(QStringLiteral("%s %s %s"), {MatInUsedText::PROGRESS_OF_JOB.Text(), QStringLiteral("64"),
                                                                             QStringLiteral("%")}));
    EXPECT_EQ(grid->item(plaster, percent)->text(), QStringLiteral("40"));

    // A percentage typed for the plaster, then the window closed: asked, Yes saves it.
    testsupport::ClerkKeyboard more;
    more.Then([&] {
            grid->setFocus();
            grid->setCurrentCell(plaster, percent);
        })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("75"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(more.Type());
    EXPECT_EQ(form->Module().Lines[size_t(plaster)].Progress, C("75"));
    dialogs.Answer(mrYes);
    form->close();
    QTest::qWait(20);
    EXPECT_EQ(dialogs.Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select PROGRESS from PROJECTSURVEYDET where ID = %1 and JOBID = 102").arg(id)),
              QStringList{QStringLiteral("75")});
    EXPECT_EQ(ProgressByHand(id), C("850000"));
}

// The list: every survey with the date filter off, under its titles; the find box goes to a
// number by its start and refuses a key no number follows; Edit opens the chosen survey, New a
// new one; Delete asks first and takes the survey out whole.
TEST_F(ProjectSurveyTest, TheListFindsEditsAndDeletesSurveys)
{
    for (int day : {10, 20}) {
        auto dm = NewSurvey(day);
        dm->SetLineProgress(Row(*dm, Plaster), C(day == 10 ? "10" : "20"));
        ASSERT_TRUE(dm->SaveData(true));
    }
    testsupport::ScriptedDialogs dialogs;
    TfrmProjectSurveys list(nullptr, Db.get(), 1);
    QList<int> opened;
    list.OpenDocument = [&](int id) { opened << id; };
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(list.DBGrid->rowCount(), 0);
    list.chkDate->click();
    ASSERT_EQ(list.DBGrid->rowCount(), 2);
    const int number = Titled(list.DBGrid, QStringLiteral("No. Survei"));
    EXPECT_EQ(list.DBGrid->item(1, number)->text(), QStringLiteral("1001"));
    EXPECT_EQ(list.DBGrid->item(1, Titled(list.DBGrid, QStringLiteral("No. Proyek")))->text(), QStringLiteral("P-6"));

    list.edtFindCode->setFocus();
    EXPECT_EQ(list.edtFindCode->text(), QString());
    QTest::keyClicks(list.edtFindCode, QStringLiteral("1001"));
    EXPECT_EQ(list.DBGrid->currentRow(), 1);
    QTest::keyClicks(list.edtFindCode, QStringLiteral("9"));
    EXPECT_EQ(list.edtFindCode->text(), QStringLiteral("1001"));
    QTest::mouseClick(list.btnEdit, Qt::LeftButton);
    list.DBGrid->setCurrentCell(-1, -1);
    QTest::mouseClick(list.btnEdit, Qt::LeftButton);
    QTest::mouseClick(list.btnNew, Qt::LeftButton);
    EXPECT_EQ(opened, (QList<int>{list.Module().ListRows[1].ID, -1, -1}));

    list.DBGrid->setCurrentCell(0, 0);
    dialogs.Answer(mrCancel);
    QTest::mouseClick(list.btnDelete, Qt::LeftButton);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEY")), QStringList{QStringLiteral("2")});
    list.DBGrid->setCurrentCell(0, 0);
    dialogs.Answer(mrOk);
    QTest::mouseClick(list.btnDelete, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages().value(1), Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("1000")}));
    EXPECT_EQ(Rows(QStringLiteral("select SURVEYNO from PROJECTSURVEY")), QStringList{QStringLiteral("1001")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSURVEYDET d where not exists (select 1 from PROJECTSURVEY s where s.ID = "
                                  "d.ID)")),
              QStringList{QStringLiteral("0")});
    ASSERT_EQ(list.DBGrid->rowCount(), 1);
}

// A new survey dated before the books' first year is refused as its first job line takes
// progress, with the period message; with the date mended the survey goes on and saves. A
// contract of nothing counts as 1: the project's percentage is its progress value times 100.
TEST_F(ProjectSurveyTest, TheDateIsCheckedAtTheFirstJobLineAndAContractOfNothingCountsAsOne)
{
    const QString periodMessage = MessageOf([&] {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, EncodeDate(1999, 12, 31), false);
    });
    ASSERT_NE(periodMessage, QStringLiteral("<no error>"));
    auto dm = Module(-1);
    dm->SetSurveyDate(EncodeDate(1999, 12, 31));
    dm->SetProjectNo(QStringLiteral("P-6"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineProgress(Row(*dm, Plaster), C("10")); }), periodMessage);
    EXPECT_EQ(dm->Lines[size_t(Row(*dm, Plaster))].Progress, Currency());
    dm->SetSurveyDate(EncodeDate(2026, 3, 10));
    dm->SetLineProgress(Row(*dm, Plaster), C("10"));
    ASSERT_TRUE(dm->SaveData(true));
    dm.reset();

    Exec(QStringLiteral("update PROJECT set RABAMOUNT = 0, ADDENDUMAMOUNT = 0 where PROJECTID = 6"));
    Commit();
    auto nothing = NewSurvey(20);
    Currency shown;
    nothing->OnSetProgress = [&](Currency v) { shown = v; };
    nothing->SetLineProgress(Row(*nothing, Concrete), C("2"));
    // Plaster 10 of 100 of 600,000 and concrete 2 of 8 of 400,000: 160,000, shown as 16,000,000 %.
    EXPECT_EQ(nothing->ProgressValue(), C("160000"));
    EXPECT_EQ(shown, C("16000000"));
    EXPECT_EQ(nothing->ProjectProgressPercent(), nothing->ProgressValue() * Currency(100));
}

// Next on the last survey opens a new one for a clerk who may create surveys, and the same
// survey again for one who may not; Previous goes back by number of entry.
TEST_F(ProjectSurveyTest, NextOnTheLastSurveyOpensANewOneOnlyWithTheCreateRight)
{
    int firstID = 0;
    for (int day : {10, 20}) {
        auto dm = NewSurvey(day);
        dm->SetLineProgress(Row(*dm, Plaster), C(day == 10 ? "10" : "20"));
        ASSERT_TRUE(dm->SaveData(true));
        if (day == 10)
            firstID = dm->SurveyID();
    }
    auto dm = Module(firstID);
    dm->SaveAndNext(true);
    const int lastID = dm->SurveyID();
    EXPECT_GT(lastID, firstID);
    EXPECT_FALSE(dm->IsNew());
    dm->SaveAndNext(true);
    EXPECT_TRUE(dm->IsNew());
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->SurveyID(), lastID);
    dm.reset();

    Exec(QStringLiteral("update USERS set PROJSURVEYC = 0 where USERID = 1"));
    Commit();
    auto reader = Module(lastID);
    reader->SaveAndNext(true);
    EXPECT_FALSE(reader->IsNew());
    EXPECT_EQ(reader->SurveyID(), lastID);
    EXPECT_EQ(MessageOf([&] { reader->SaveAndNew(true); }), MSG_CANNOT_INSERT.Text());
}

// The survey window and the list follow the projects other clerks keep: a contractor project
// added meanwhile is offered at once; the list's project filter offers finished projects too,
// the survey window only its own survey's.
TEST_F(ProjectSurveyTest, TheProjectListsFollowTheProjectsOtherClerksAdd)
{
    TfrmProjectSurvey entry(nullptr, Db.get(), -1, 0, 1);
    TfrmProjectSurveys list(nullptr, Db.get(), 1);
    const auto offered = [](QComboBox* box) {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    };
    EXPECT_EQ(offered(entry.cboProject), QStringList{QStringLiteral("Gedung")});
    EXPECT_EQ(offered(list.cboProject), (QStringList{QLatin1Char('<') + STR_ALL.Text() + QLatin1Char('>'), QStringLiteral("Gedung"),
                                                      QStringLiteral("Selesai")}));
    ASSERT_TRUE(testsupport::WaitFor([&] { return entry.Module().Events() && !entry.Module().Events()->AwaitingFirstAnswer(); }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return list.Module().Events() && !list.Module().Events()->AwaitingFirstAnswer(); }));
    {
        auto other = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*other);
        ExecSQLText(s.Q, QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (9, 'P-9', "
                                        "'Jembatan', 1)"));
        s.T.Commit();
    }
    EXPECT_TRUE(testsupport::WaitFor([&] { return entry.cboProject->findText(QStringLiteral("Jembatan")) >= 0; }));
    EXPECT_TRUE(testsupport::WaitFor([&] { return list.cboProject->findText(QStringLiteral("Jembatan")) >= 0; }));

    // The list's Filter button hides and shows its filter panel.
    list.show();
    testsupport::ShotOfWindow(&list, "project-surveys-list");
    QWidget* panel = list.findChild<QWidget*>(QStringLiteral("pnlFilter"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(list.btnFilter, Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
}

// A blank typed in a job line's quantity or percentage is a click on that cell: it opens no
// editor and changes nothing (only in the Complete column does it tick the job). The list shows
// its columns at their widths, the description the widest.
TEST_F(ProjectSurveyTest, ABlankOutsideCompleteTypesNothingAndTheListKeepsItsWidths)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form->Module().ProjectID, 6) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QTableWidget* grid = form->DBGrid1;
    const int plaster = Row(form->Module(), Plaster);
    for (int column : {int(TfrmProjectSurvey::ColProgress), int(TfrmProjectSurvey::ColProgressPc)}) {
        grid->setFocus();
        grid->setCurrentCell(plaster, column);
        QTest::keyClick(grid, Qt::Key_Space);
        // no cell editor took the focus from the grid
        EXPECT_EQ(QApplication::focusWidget(), grid) << column;
        EXPECT_EQ(form->Module().Lines[size_t(plaster)].Progress, Currency()) << column;
        EXPECT_EQ(grid->item(plaster, TfrmProjectSurvey::ColProgress)->text(), QStringLiteral("0")) << column;
    }
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    TfrmProjectSurveys list(nullptr, Db.get(), 1);
    const int widths[5] = {100, 100, 100, 100, 150};
    for (int c = 0; c < 5; ++c)
        EXPECT_GE(list.DBGrid->columnWidth(c), widths[c]) << c;
    EXPECT_EQ(list.DBGrid->columnWidth(4), 150);
}

// The description is a memo: two lines typed there, Tab leaves it (no tab typed) and the survey
// keeps both lines; more than 240 characters are cut to 240 on leaving it.
TEST_F(ProjectSurveyTest, TheDescriptionIsAMemoOfAtMost240Characters)
{
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectSurvey>(nullptr, Db.get(), -1, 0, 1);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edtProjectNo->setFocus();
    QTest::keyClicks(form->edtProjectNo, QStringLiteral("P-6"));
    QTest::keyClick(form->edtProjectNo, Qt::Key_Tab);
    ASSERT_EQ(form->Module().ProjectID, 6) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    form->edtDescription->setFocus();
    QTest::keyClicks(form->edtDescription, QStringLiteral("Lantai 1"));
    QTest::keyClick(form->edtDescription, Qt::Key_Return);
    QTest::keyClicks(form->edtDescription, QStringLiteral("Lantai 2"));
    QTest::keyClick(form->edtDescription, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), form->edtDescription);
    EXPECT_EQ(form->Module().Description, QStringLiteral("Lantai 1\nLantai 2"));
    testsupport::ShotOfWindow(form.get(), "project-survey-entry");

    form->edtDescription->setFocus();
    form->edtDescription->setPlainText(QString(250, QLatin1Char('x')));
    form->DBGrid1->setFocus();
    EXPECT_EQ(form->Module().Description, QString(240, QLatin1Char('x')));
    EXPECT_EQ(form->edtDescription->toPlainText().size(), 240);

    form->Module().SetLineProgress(Row(form->Module(), Plaster), C("10"));
    ASSERT_TRUE(form->Save()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select char_length(DESCRIPTION) from PROJECTSURVEY where ID = %1").arg(form->Module().SurveyID())),
              QStringList{QStringLiteral("240")});
}

} // namespace surveytest
