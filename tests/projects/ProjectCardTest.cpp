// The project card as a clerk works it, opened through its page with a new installation's
// settings: a tree of three levels typed in, a posting on a leaf and that leaf made a parent
// (its header split, the renumbering confirmed), a subtree moved under another project; after
// each step the tree agrees with a plain recursive query. Bad input gets its message with the
// cursor on the field; Budget and Opening Bal. save the project and open its windows; a parent
// project says so and has neither; a commit that fails is reported and the card keeps the
// project as typed. The card is pictured in Indonesian for a reviewer.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "ProjectTestSupport.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectForm.h"
#include "projects/ProjectText.h"
#include "rtl/Format.h"
#include "setup/OBDeptProjectForm.h"
#include "setup/ProjectBudgetDM.h"
#include "setup/ProjectBudgetForm.h"
#include "setup/SetupCardForms.h"
#include "setup/SetupText.h"
#include "shell/ResourceStringUnit.h"
#include "shell/ShowPageForms.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "ui/SkinSettings.h"
#include "widgets/SkinEngine.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;
using namespace projecttest;

namespace {

// Fixture shared by the tests below. It starts the program's pages and forms on a fresh company,
// signs user 1 in with rights on projects, budgets and vouchers, and offers helpers that drive the
// card as a clerk would. What the program reports to the user collects in Errors, so a test
// expects that list to be empty after good input and to hold exactly one text after bad input.
class ProjectCardTest : public ProgramCompanyTest {
protected:
    // The order matters. The user row and its rights are written before the user is made current
    // and the privilege object is created, and the page and form registrations come before a test
    // asks for a page by name. The voucher rights are granted only in the last batch of
    // statements, after the privilege object exists, which is why its Reload follows them.
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        AddUser(1, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set PROJC = 1, PROJE = 1, PROJD = 1, DEPTE = 1, BUDGETC = 1, BUDGETE = 1 "
                                  "where USERID = 1"));
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // The main window's handler does nothing: the tests need a main window handle for the
        // program, not the messages sent to it. The handle is kept for TearDown.
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterSetupCardForms();
        RegisterProjectForms();
        // Master data the tests rely on. The three accounts have the types 17, 18 and 19, one for
        // each group the budget totals are split into, and their LFT/RGT pairs 11-12, 13-14 and
        // 15-16 do not overlap, so none lies inside another. Customer C-7 has the id 7, the value
        // later expected in LINKEDCUSTOMER. COMPANY is written with "update or insert", so it does
        // not matter whether row 0 is there already.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) "
                 "values (0, 'PT Uji', 1, 2026, 1, '2026-01-01') matching (COMPANYNO)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT, SUSPENDED) "
                 "values ('4101', 'Pendapatan', 17, 1, 11, 12, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT, SUSPENDED) "
                 "values ('5101', 'Harga Pokok', 18, 1, 13, 14, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT, SUSPENDED) "
                 "values ('6201', 'Biaya Kantor', 19, 1, 15, 16, 0)",
                 "update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (7, 'C-7', 'PT Maju', 0, 1, 0)",
             })
            ExecCommit(QLatin1String(sql));
        GetUserPrivilage()->Reload();
        RecordShownErrors(Errors);
    }
    // Taken down from the outside in: first the error handler, so nothing more is written into
    // Errors, then the forms still open, and only after them the page registry, the main window
    // handle and the privileges the program was running with. The base class goes last because the
    // database belongs to it.
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    // Gives the first row of the result as text. No row gives an empty string, so toInt() on it
    // yields 0. The queries below join their columns with '||' so that one string holds all that
    // is compared.
    QString Scalar(const QString& sql)
    {
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    // Returns 0 for a number that is not in PROJECT. Note that OpenCard takes 0 for "no id" and
    // opens a new project, so a mistyped number in a test shows up as an empty card and not as an
    // error.
    int Id(const QString& number)
    {
        return Scalar(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = '%1'").arg(number)).toInt();
    }

    // The window of the class a page opens, shown.
    template <class T>
    T* Shown()
    {
        // Polls the top-level windows, since a window may appear only after events have run. If
        // several of the class are visible the last one found is returned, so a test should get
        // rid of one card before it opens the next. On a timeout the test is marked failed and
        // null is returned; callers must check it with ASSERT_TRUE before using it.
        T* form = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
                    form = f;
            return form != nullptr;
        }));
        // Keys and focus are reliable only once the window system has exposed the window, so
        // visible alone is not enough.
        if (form)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    // The card through its page: a new project without id.
    TfrmProject* OpenCard(int id = -1)
    {
        // The registry is shared between calls, so the parameters of the last page are cleared
        // before the id is set. An id above 0 is passed as text; anything else, the default -1
        // included, passes an empty text and brings up a new project.
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(id > 0 ? QString::number(id) : QString());
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_SimpleProject")); }))
            << Errors.join(u'|').toStdString();
        return Shown<TfrmProject>();
    }
    // Types into a control as a clerk: into it, all of it replaced, then Tab.
    static void Type(QWidget* w, const QString& text)
    {
        // Ctrl+A selects the old content, so the first key typed replaces it. An empty text sends
        // no key that could do that, hence the Delete. The closing Tab leaves the field, which is
        // when the card works on what was typed; a test that wants the editor still open must send
        // its keys itself.
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        else
            QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // The shortcut goes to the control that has the focus, as from a real keyboard, so a field
    // still being edited is part of the test. The card itself receives it only when nothing has
    // the focus.
    static void Save(QWidget* card) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card, Qt::Key_S, Qt::ControlModifier); }
    // The parent picked in the parent search by its number.
    static void PickParent(TfrmProject* card, const QString& number)
    {
        // The box is clicked only when it is not ticked, because a second click would untick it
        // and take the parent away again.
        if (!card->cbSub->isChecked())
            card->cbSub->click();
        // The handler stands in for the clerk in the search window. It stays on the card after
        // this function returns, so it captures the number by value. It answers mrOk only if the
        // search really stands on that number; a project that is not offered ends in mrCancel and
        // leaves the card's parent alone.
        card->OnRunProjectSearch = [number](TfrmProjectSearch& search) {
            search.FindProject(number);
            return search.GetProjectNo() == number ? mrOk : mrCancel;
        };
        card->btnSubProject->click();
    }
    // A new project typed into a new card and saved with Save && Close.
    void NewProject(const QString& number, const QString& name, const QString& parent = QString())
    {
        // Held by a QPointer because the card may be deleted when it closes; the wait below
        // accepts a deleted card as well as a hidden one. An ASSERT in this helper ends only the
        // helper and not the test, so the tests check Errors after a series of calls.
        QPointer<TfrmProject> card = OpenCard();
        ASSERT_TRUE(card);
        Type(card->edtProjectNo, number);
        Type(card->edtProjectName, name);
        if (!parent.isEmpty())
            PickParent(card, parent);
        Save(card);
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << Errors.join(u'|').toStdString();
    }

    // Filled through the handler installed by RecordShownErrors, which writes into this list for
    // as long as it is installed. A test that provokes an error clears it first, so that the exact
    // comparison sees that error alone.
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
};

// Builds one tree step by step, each step starting from the result of the one before. Parents are
// typed in before their children because PickParent must find them by number.
TEST_F(ProjectCardTest, AClerkBuildsATreeSplitsAPostedLeafAndMovesASubtree)
{
    NewProject(QStringLiteral("A"), QStringLiteral("Gedung"));
    NewProject(QStringLiteral("B"), QStringLiteral("Jembatan"));
    NewProject(QStringLiteral("A1"), QStringLiteral("Lantai 1"), QStringLiteral("A"));
    NewProject(QStringLiteral("A11"), QStringLiteral("Ruang 1"), QStringLiteral("A1"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Each entry reads number=level/type. INDENTLEVEL counts the ancestors: A has none and gives
    // 0, A1 under A gives 1, A11 under A1 gives 2. The card creates projects of type 0.
    EXPECT_EQ(Scalar(QStringLiteral("select list(PROJECTNO || '=' || INDENTLEVEL || '/' || TYPEOFPROJECT, ',') from "
                                    "(select * from PROJECT order by PROJECTNO)")),
              QStringLiteral("A=0/0,A1=1/0,A11=2/0,B=0/0"));
    ExpectProjectTreeAgrees(*Db, *Tr, "three levels typed into the card");

    // A posting on the leaf A11; a new project under it: the card asks to renumber A11.
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                              "values (900, 1, '4101', current_date, -250, -250, %1)").arg(Id(QStringLiteral("A11"))));
    {
        // The answer is queued before the card is saved, because the question comes up in the
        // middle of the save and needs its reply there.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        NewProject(QStringLiteral("A12"), QStringLiteral("Ruang 2"), QStringLiteral("A11"));
        // Exactly one question: asking twice, or splitting the leaf without asking, both fail
        // here.
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions().front().message.contains(QStringLiteral("'A11.1'")))
            << dialogs.Questions().front().message.toStdString();
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The posting made on A11 must now be found on A11.1. The number A11 has passed to the header,
    // and a header carries no posting of its own.
    EXPECT_EQ(Scalar(QStringLiteral("select p.PROJECTNO from GLHIST h join PROJECT p on p.PROJECTID = h.PROJECTID")),
              QStringLiteral("A11.1"));
    ExpectProjectTreeAgrees(*Db, *Tr, "the posted leaf split");

    // A1 with everything below it moves under B.
    {
        QPointer<TfrmProject> card = OpenCard(Id(QStringLiteral("A1")));
        ASSERT_TRUE(card);
        // The parent's number field is shown only for a sub-project, so its being visible tells
        // that the card has read A1 as one.
        EXPECT_TRUE(card->cedtSub->isVisible());
        EXPECT_EQ(card->cedtSub->text(), QStringLiteral("A"));
        PickParent(card, QStringLiteral("B"));
        EXPECT_EQ(card->cedtSub->text(), QStringLiteral("B"));
        Save(card);
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // PARENTPROJECTID holds the top of the tree and not the direct parent, and a top-level project
    // points to itself. Selecting by B's id therefore returns B and everything below it at any
    // depth. A1 stays on level 1 as it only changes its top project; A11 stays on 2, and A11.1 and
    // A12 are on 3 as children of the split header.
    EXPECT_EQ(Scalar(QStringLiteral("select list(PROJECTNO || '=' || INDENTLEVEL, ',') from (select PROJECTNO, INDENTLEVEL from "
                                    "PROJECT where PARENTPROJECTID = %1 order by PROJECTNO)").arg(Id(QStringLiteral("B")))),
              QStringLiteral("A1=1,A11=2,A11.1=3,A12=3,B=0"));
    ExpectProjectTreeAgrees(*Db, *Tr, "a subtree moved through the card");

    // Save && New keeps the window for the next project; the number proposed follows the last.
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    Type(card->edtProjectNo, QStringLiteral("C"));
    Type(card->edtProjectName, QStringLiteral("Gudang"));
    // This button saves without closing. The empty name and the "new project" title below show
    // that the same window has moved on to a fresh record, while the lookup of C proves that the
    // first one was stored.
    card->btnNext->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Id(QStringLiteral("C")) > 0, true);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->edtProjectName->text(), QString());
    EXPECT_EQ(card->windowTitle(), ProjectText::NEW_PROJECT.Text());
}

TEST_F(ProjectCardTest, BadInputGetsItsMessageWithTheCursorOnTheField)
{
    NewProject(QStringLiteral("P"), QStringLiteral("Induk"));
    NewProject(QStringLiteral("P1"), QStringLiteral("Anak"), QStringLiteral("P"));
    // Written by SQL because the card creates projects of type 0 and this one needs type 1, a
    // contractor project. As a top-level project it names itself, 800, in PARENTPROJECTID.
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, INDENTLEVEL, "
                              "PARENTPROJECTID, SUSPENDED, FINISHED) values (800, 'K', 'Kontrak', 1, 0, 0, 800, 0, 0)"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Kept to show at the end that none of the refused cards left a row behind.
    const QString before = Scalar(QStringLiteral("select count(*) from PROJECT"));

    // One kind of bad input: how it gets into the card, the one message expected for it and the
    // control that must have the focus afterwards. The focus is a function because every case
    // opens its own card, and the control does not exist before that.
    struct Case {
        const char* what;
        std::function<void(TfrmProject*)> type;
        QString message;
        std::function<QWidget*(TfrmProject*)> focus;
    };
    const QString required = ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text();
    // Each case fills in whatever else the card needs, so that only one rule is broken. Most cases
    // type no number and rely on the one a new card proposes.
    const std::vector<Case> cases{
        {"empty number", [](TfrmProject* c) { Type(c->edtProjectNo, QString()); Type(c->edtProjectName, QStringLiteral("X")); },
         Format(required, {ProjectText::PROJECT_NO.Text()}), [](TfrmProject* c) -> QWidget* { return c->edtProjectNo; }},
        {"empty name", [](TfrmProject* c) { Type(c->edtProjectNo, QStringLiteral("X")); },
         Format(required, {ProjectText::PROJECT_NAME.Text()}), [](TfrmProject* c) -> QWidget* { return c->edtProjectName; }},
        {"finish before start",
         [](TfrmProject* c) {
             // The dates are set in the dataset, finish 10 January and start 10 February, so the
             // case does not depend on how the date editors read typed text. The start lies a
             // month after the finish, which the save must refuse.
             Type(c->edtProjectName, QStringLiteral("X"));
             c->dmProject()->DataSet()->FieldByName(QStringLiteral("FINSHED_DATE"))->SetAsDateTime(EncodeDate(2026, 1, 10));
             c->dmProject()->DataSet()->FieldByName(QStringLiteral("START_DATE"))->SetAsDateTime(EncodeDate(2026, 2, 10));
         },
         Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_6.Text(), {ProjectText::FINISHED_DATE.Text(), ProjectText::START_DATE.Text()}),
         [](TfrmProject* c) -> QWidget* { return c->edtFinished; }},
        {"percent complete above 100", [](TfrmProject* c) { Type(c->edtProjectName, QStringLiteral("X")); Type(c->edtComplete, QStringLiteral("150")); },
         // the percent sign that ends the text is shown as it stands
         Format(ProjectResourceString::MSG_CANNOT_MORE100.Text() + QLatin1Char('%'), {ProjectResourceString::STR_PERCENTCOMPLETE.Text()}),
         [](TfrmProject* c) -> QWidget* { return c->edtComplete; }},
        {"a customer that does not exist", [](TfrmProject* c) { Type(c->edtProjectName, QStringLiteral("X")); Type(c->cedtCustomer, QStringLiteral("ZZ")); },
         Format(ProjectText::CUSTOMER_NOT_FOUND.Text(), {ProjectText::CUSTOMER.Text() + QStringLiteral(" ZZ")}),
         [](TfrmProject* c) -> QWidget* { return c->cedtCustomer; }},
        {"a contractor project as parent",
         [](TfrmProject* c) { Type(c->edtProjectName, QStringLiteral("X")); RunGuarded([c] { c->dmProject()->SetParent(800); }); },
         Format(SetupText::PROJECT_CANNOT_USE.Text(), {SetupText::PROJECT_CONTRACTOR.Text()}),
         [](TfrmProject* c) -> QWidget* { return c->cedtSub; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Errors.clear();
        QPointer<TfrmProject> card = OpenCard();
        ASSERT_TRUE(card);
        c.type(card);
        // Some input is refused at once, such as the unknown customer or the contractor parent if
        // they are reported on entry. Saving then could add a second message and spoil the
        // comparison with exactly one.
        if (Errors.isEmpty())
            Save(card);
        EXPECT_EQ(Errors, QStringList{c.message});
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.focus(card));
        // Deleted and not closed, since closing a changed card asks whether to save. It must be
        // gone before the next round, or Shown might return this card in place of the new one.
        delete card.data();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECT")), before);

    // A project is never its own ancestor: the parent search does not offer what lies below it,
    // and the module refuses it however it comes.
    Errors.clear();
    QPointer<TfrmProject> card = OpenCard(Id(QStringLiteral("P")));
    ASSERT_TRUE(card);
    card->cbSub->click();
    // Starts as true so that the check below fails if the search never runs; only a search that
    // ran and did not find P1 sets it to false.
    bool offered = true;
    card->OnRunProjectSearch = [&](TfrmProjectSearch& search) {
        search.FindProject(QStringLiteral("P1"));
        offered = search.GetProjectNo() == QStringLiteral("P1");
        return mrCancel;
    };
    card->btnSubProject->click();
    EXPECT_FALSE(offered);
    // Goes past the search and hands P's own child to the module directly. P under P1 and P1 under
    // P would be a ring that no walk up the tree could leave.
    RunGuarded([&] { card->dmProject()->SetParent(Id(QStringLiteral("P1"))); });
    EXPECT_EQ(Errors, QStringList{Format(SetupText::DEPT_SUB_OWN.Text(),
                                         {ProjectResourceString::STR_PROJ.Text(), ProjectResourceString::STR_PROJ.Text() + QStringLiteral(" P1")})});
    EXPECT_EQ(QApplication::focusWidget(), card->cedtSub);
    // A single quote typed into the number is swallowed.
    Type(card->edtProjectNo, QStringLiteral("P'9"));
    EXPECT_EQ(card->edtProjectNo->text(), QStringLiteral("P9"));
    delete card.data();
}

// Both windows need a project id, so the first button pressed on an unsaved card has to store the
// project. The second one then finds it stored and opens straight for it.
TEST_F(ProjectCardTest, BudgetAndOpeningBalanceOpenForTheSavedProjectAndAParentHasNeither)
{
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    Type(card->edtProjectNo, QStringLiteral("G"));
    Type(card->edtProjectName, QStringLiteral("Gudang"));
    card->btnBudget->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Looked up through a query of its own, so an id above 0 means that the row was committed and
    // not just posted in the card. It is used again below, after G has become a parent.
    const int id = Id(QStringLiteral("G"));
    ASSERT_GT(id, 0) << "Budget saves the project first";
    TfrmProjectBudget* budget = Shown<TfrmProjectBudget>();
    ASSERT_TRUE(budget);
    budget->close();
    QApplication::processEvents();
    card->Button1->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    TfrmOBDP* opening = Shown<TfrmOBDP>();
    ASSERT_TRUE(opening);
    opening->close();
    QApplication::processEvents();
    // Opening and closing the two windows must leave the card itself standing.
    ASSERT_FALSE(card.isNull());
    card->close();
    QApplication::processEvents();

    // Gives G a sub-project, which turns it into a parent. G has no postings at this point, so it
    // keeps its number and no split takes place; the title checked below still says G.
    NewProject(QStringLiteral("G1"), QStringLiteral("Rak"), QStringLiteral("G"));
    card = OpenCard(id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), ProjectText::CARD_CAPTION.Text() + QStringLiteral(" G ") + ProjectText::PARENT_PROJECT.Text());
    EXPECT_FALSE(card->btnBudget->isEnabled());
    EXPECT_FALSE(card->Button1->isEnabled());
    EXPECT_FALSE(card->cbSuspended->isEnabled()) << "an active sub-project keeps its parent active";
}

// Two projects get the same rows by the same steps, so that after H is deleted G can serve as the
// measure of what must not have changed.
TEST_F(ProjectCardTest, AProjectGetsABudgetAndAnOpeningBalanceAndAnotherGoesWithItsRows)
{
    ScriptedDialogs dialogs;
    NewProject(QStringLiteral("G"), QStringLiteral("Gudang"));
    NewProject(QStringLiteral("H"), QStringLiteral("Hotel"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    for (const char* number : {"G", "H"}) {
        SCOPED_TRACE(number);
        // The budget from the card: an amount in each group, saved and closed.
        QPointer<TfrmProject> card = OpenCard(Id(QString::fromLatin1(number)));
        ASSERT_TRUE(card);
        card->btnBudget->click();
        TfrmProjectBudget* budget = Shown<TfrmProjectBudget>();
        ASSERT_TRUE(budget);
        TdmProjectBudget* dm = budget->Module();
        // The number of the calendar month is also the number of the budget period because the
        // company's fiscal year starts in month 1. In March, for example, the amount goes into
        // PERIOD3.
        const int month = QDate::currentDate().month();  // the project runs today only
        // Writes the amount into the first account row of a group's grid. RunGuarded turns an
        // exception on the way into false, so a refused Post fails the expectation at the call and
        // the test goes on.
        const auto enter = [&](TIBDataSet& grid, const char* amount) {
            return RunGuarded([&] {
                grid.First();
                grid.Edit();
                grid.FieldByName(QStringLiteral("PERIOD%1").arg(month))->SetAsCurrency(Currency::FromString(QString::fromLatin1(amount)));
                grid.Post();
            });
        };
        // Three different amounts, so a sum that ends up in the wrong group cannot pass unnoticed.
        EXPECT_TRUE(enter(dm->tblBudgetItem, "1250.5"));
        EXPECT_TRUE(enter(dm->tblBudgetExpense, "300.25"));
        EXPECT_TRUE(enter(dm->tblBudgetRevenue, "2000"));
        budget->btnSaveClose->click();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // The opening balance from the card: an amount on the cost account.
        ASSERT_FALSE(card.isNull());
        card->Button1->click();
        TfrmOBDP* ob = Shown<TfrmOBDP>();
        ASSERT_TRUE(ob);
        // The row is found by the account number in column 0, not by a fixed position. If the
        // account is missing the index stays -1 and the check after the loop stops the test before
        // a cell is touched.
        int row = -1;
        for (int r = 0; r < ob->Grid1->rowCount(); ++r)
            if (ob->Grid1->item(r, 0)->text() == QLatin1String("5101"))
                row = r;
        ASSERT_GE(row, 0);
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(row, 2);
        // F2 opens the cell's editor, which takes the focus; the amount is typed into that widget.
        // If the focus is still on the grid no editor has opened, and the keys would go to the
        // wrong place. Return then ends the editing before the save.
        QTest::keyClick(ob->Grid1, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != ob->Grid1);
        QTest::keyClicks(editor, QStringLiteral("75.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        ob->btnSaveClose->click();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        delete card.data();
    }
    const int g = Id(QStringLiteral("G")), h = Id(QStringLiteral("H"));
    // The totals the project row keeps are the plain sums of its budget by account group.
    QStringList periods;
    // A period without an amount may be null, and one null would make the whole sum null, hence
    // the coalesce around each of the twelve columns. The column numbers are filled in here
    // already, so the only %1 left in the finished query is the project id.
    for (int p = 1; p <= 12; ++p)
        periods << QStringLiteral("coalesce(PERIOD%1, 0)").arg(p);
    // Adds up the budget lines by account type: 18 for the first total, 19 and 20 for the second,
    // 17 and 21 for the third. That is the order of BUDGETITEM, BUDGETEXPENSE and BUDGETREVENUE in
    // the project row, which is compared with this result below.
    const QString sums =
        QStringLiteral("select coalesce(sum(iif(a.ACCOUNTTYPE = 18, b.TOTAL, 0)), 0) || '/' || "
                       "coalesce(sum(iif(a.ACCOUNTTYPE in (19, 20), b.TOTAL, 0)), 0) || '/' || "
                       "coalesce(sum(iif(a.ACCOUNTTYPE in (17, 21), b.TOTAL, 0)), 0) from (select GLACCOUNT, ") +
        periods.join(QStringLiteral(" + ")) +
        QStringLiteral(" TOTAL from PROJECTBUDGET where PROJECTID = %1) b join GLACCNT a on a.GLACCOUNT = b.GLACCOUNT");
    EXPECT_EQ(Scalar(sums.arg(g)), QStringLiteral("1250.5000/300.2500/2000.0000"));
    EXPECT_EQ(Scalar(QStringLiteral("select BUDGETITEM || '/' || BUDGETEXPENSE || '/' || BUDGETREVENUE from PROJECT where PROJECTID = %1").arg(g)),
              Scalar(sums.arg(g)));
    // The opening balance is one voucher that balances and puts the amount on the project.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(d.GLAMOUNT) || '/' || count(*) from JVDET d join DEPTPROJECTOB o on o.JVID = d.JVID "
                                    "where o.PROJECTID = %1").arg(g)),
              QStringLiteral("0.0000/2"));
    // Only the cost account is posted on the project. The voucher has two lines that add up to 0,
    // so the other line balances the 75.5 but does not carry the project.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || '=' || S, ',') from (select GLACCOUNT, sum(BASEAMOUNT) S from GLHIST "
                                    "where PROJECTID = %1 group by GLACCOUNT)").arg(g)),
              QStringLiteral("5101=75.5000"));
    ExpectProjectTreeAgrees(*Db, *Tr, "two projects with their budgets and opening balances");

    // H goes with its budget and its opening-balance voucher; G stays as it is.
    {
        // The module is used without a card here. SetupDataSets comes before the deletion because
        // the module works through its datasets, and the block destroys the module before the
        // results are read.
        TdmContractorProject m(nullptr, Db.get(), nullptr, h, 1, 0);
        m.SetupDataSets();
        m.DeleteProject(true);
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // One call of arg() replaces every %1, so the id goes into all four counts. RDB$DATABASE is
    // Firebird's table of exactly one row and serves to select the counts side by side.
    EXPECT_EQ(Scalar(QStringLiteral("select (select count(*) from PROJECT where PROJECTID = %1) || '/' || (select count(*) from "
                                    "PROJECTBUDGET where PROJECTID = %1) || '/' || (select count(*) from DEPTPROJECTOB where PROJECTID = %1) "
                                    "|| '/' || (select count(*) from GLHIST where PROJECTID = %1) from RDB$DATABASE").arg(h)),
              QStringLiteral("0/0/0/0"));
    // Each project had one opening-balance voucher. One left means that H's voucher went as a
    // whole, not just its link to the project, and that G's is still there.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(sums.arg(g)), QStringLiteral("1250.5000/300.2500/2000.0000"));
    ExpectProjectTreeAgrees(*Db, *Tr, "a project deleted with its rows");
}

// The same card is saved twice with nothing typed in between, first with its commit refused and
// then with it allowed. The second save can succeed only if the first one lost neither the input
// nor the state the card needs to save again.
TEST_F(ProjectCardTest, ACommitThatFailsIsReportedAndTheCardKeepsTheProject)
{
    NewProject(QStringLiteral("A"), QStringLiteral("Gedung"));
    CreateCommitRefusal(*Db);
    QPointer<TfrmProject> card = OpenCard(Id(QStringLiteral("A")));
    ASSERT_TRUE(card);
    Type(card->edtProjectName, QStringLiteral("Gedung Baru"));
    Type(card->cedtCustomer, QStringLiteral("C-7"));
    // The mark is set in the card's own transaction, after the typing, so it meets this save and
    // no commit made earlier.
    MarkCommitRefused(*Db, *card->dmProject()->WorkTransaction(), true);
    Errors.clear();
    Save(card);
    EXPECT_EQ(Errors.size(), 1) << "the refused commit is reported";
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->edtProjectName->text(), QStringLiteral("Gedung Baru"));
    EXPECT_EQ(card->cedtCustomer->text(), QStringLiteral("C-7"));
    // Read from the company's file and not through the card, so it shows what is really stored:
    // the old name, and 0 for no customer.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROJECTNAME || '/' || coalesce(LINKEDCUSTOMER, 0) from PROJECT")),
              QStringList{QStringLiteral("Gedung/0")});
    // Takes the mark away in the transaction the card still works in.
    MarkCommitRefused(*Db, *card->dmProject()->WorkTransaction(), false);
    Errors.clear();
    Save(card);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PROJECTNAME || '/' || coalesce(LINKEDCUSTOMER, 0) from PROJECT")),
              QStringList{QStringLiteral("Gedung Baru/7")});
}

// The language is loaded before the first card is opened, so that the card is built with the
// Indonesian texts, and restored at the end for whatever runs next.
TEST_F(ProjectCardTest, TheCardInIndonesian)
{
    // The message texts as the program loads them at sign-in, with the language of a new installation.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    // the main window as large as the screen the picture is looked at on
    const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800")).split(u'x');
    // The text is split at the 'x', so "1200x800" gives a width of 1200 and a height of 800. A
    // value that does not split into exactly two parts leaves the window at the size it has.
    if (screen.size() == 2)
        Main.resize(screen[0].toInt(), screen[1].toInt());
    NewProject(QStringLiteral("A"), QStringLiteral("Gedung"));
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    Type(card->edtProjectName, QStringLiteral("Gudang Timur"));
    Type(card->cedtCustomer, QStringLiteral("C-7"));
    PickParent(card, QStringLiteral("A"));
    // A single '&' marks the shortcut letter and a double one is shown as one '&'. The expected
    // texts include them, so a translation that loses its shortcut is noticed too.
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("lblProjectNo"))->text(), QStringLiteral("No. &Proyek"));
    EXPECT_EQ(card->btnOK->text(), QStringLiteral("Simp&an && Tutup"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Proyek Baru"));
    ShotOfWindow(card, "project-card");
    messages.RestoreLanguage();
}

// In Indonesian and in the skin of a new installation the buttons along the card's foot read
// whole and stand side by side: a button widened for its words pushes its neighbours aside
// rather than lie over one of them.
TEST_F(ProjectCardTest, TheCardsButtonsReadWholeSideBySideInIndonesian)
{
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    // Owned by the main window, loaded and switched on before the card opens, so that the card
    // comes up in the skin.
    auto* skin = new TSkinEngine(&Main);
    skin->setObjectName(QString::fromLatin1(SkinEngineName));
    ASSERT_TRUE(skin->LoadFromFile(BuildSkinFilePath(QString::fromLatin1(DefaultSkinName))));
    skin->SetActive(true);
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    // The skin changes the fonts and margins of the buttons. Measured before it is applied, the
    // widths would be those of another look.
    ASSERT_TRUE(WaitFor([&] { return card->SkinApplied(); }));
    QList<QPushButton*> shown;
    // Hidden buttons take no room, and buttons without words have nothing that could be cut, so
    // both are left out.
    for (QPushButton* b : card->findChildren<QPushButton*>())
        if (b->isVisible() && !b->text().trimmed().isEmpty())
            shown << b;
    QStringList faults;
    for (QPushButton* b : shown) {
        // The room for the words is what the style leaves inside the button after frame and
        // margins, not the width of the widget. The text is measured without '&', as the shortcut
        // marks are not drawn.
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
        if (b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) > room)
            faults << b->text() + QStringLiteral(" is cut");
        // Positions are relative to the parent, so only buttons of the same parent can be
        // compared. Looking only at neighbours further right reports an overlapping pair once and
        // not from both sides.
        for (QPushButton* other : shown)
            if (other != b && other->parentWidget() == b->parentWidget() && other->x() > b->x() && other->geometry().intersects(b->geometry()))
                faults << other->text() + QStringLiteral(" lies over ") + b->text();
    }
    // Comparing with an empty list, and not just testing for emptiness, prints every faulty button
    // when the test fails.
    EXPECT_EQ(faults, QStringList());
    EXPECT_EQ(card->btnOK->text(), QStringLiteral("Simp&an && Tutup"));
    card->close();
    // The card is closed first, so the skin is not taken away from a window that is still in use.
    delete skin;
    messages.RestoreLanguage();
}

}  // namespace

// One project of each kind the parent search has to tell apart: H is a parent, H1 its child, F is
// finished, S suspended and K a contractor project. The latter three get their state by SQL, so
// this test does not depend on how the card sets it.
TEST_F(ProjectCardTest, AClerkGoesThroughTheCardByKeysAndClosesWithWhatIsStillTyped)
{
    NewProject(QStringLiteral("H"), QStringLiteral("Induk"));
    NewProject(QStringLiteral("H1"), QStringLiteral("Anak"), QStringLiteral("H"));
    NewProject(QStringLiteral("F"), QStringLiteral("Selesai"));
    NewProject(QStringLiteral("S"), QStringLiteral("Ditangguhkan"));
    ExecCommit(QStringLiteral("update PROJECT set FINISHED = 1, PERCENTCOMPLETED = 100 where PROJECTNO = 'F'"));
    ExecCommit(QStringLiteral("update PROJECT set SUSPENDED = 1 where PROJECTNO = 'S'"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, INDENTLEVEL, "
                              "PARENTPROJECTID, SUSPENDED, FINISHED) values (800, 'K', 'Kontrak', 1, 0, 0, 800, 0, 0)"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();

    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    // Tab walks the fields in the card's order (the parent's number stays hidden for a top-level project).
    card->cbSub->setFocus(Qt::TabFocusReason);
    // The starting control is noted first, so ten Tabs give eleven names. Each Tab goes to
    // whatever has the focus by then, so one wrong step shifts all the names that follow.
    QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(walked, (QStringList{"cbSub", "cbSuspended", "edtProjectNo", "edtProjectName", "edtDescription", "edtContact",
                                   "edtManager", "edtStart", "edtFinished", "edtComplete", "cbFinished"}));
    // Enter moves on as Tab does, also out of the description.
    card->edtDescription->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->edtDescription, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), card->edtContact);

    // The parent search offers finished projects and parents, never suspended or contractor projects.
    card->cbSub->click();
    QStringList offered;
    // Reads through everything the search offers and then cancels, so the card gets no parent. The
    // numbers are trimmed because fixed-length columns come back padded with blanks.
    card->OnRunProjectSearch = [&](TfrmProjectSearch& search) {
        for (search.Query.First(); !search.Query.Eof(); search.Query.Next())
            offered << search.Query.FieldByName(QStringLiteral("PROJECTNO"))->AsString().trimmed();
        return mrCancel;
    };
    card->btnSubProject->click();
    // Sorted so that the order in which the search lists the projects plays no part in the
    // comparison.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"F", "H", "H1"}));
    // Unticked again; a ticked box without a parent would make the save further down fail.
    card->cbSub->click();

    // A number pasted with a quote loses it when the field is left.
    Type(card->edtProjectName, QStringLiteral("Baru"));
    card->edtProjectNo->setFocus(Qt::TabFocusReason);
    card->edtProjectNo->selectAll();
    // insert() puts the text in without any key press, as pasting does, so a filter on the keys
    // never sees the quote. It can only be removed when the field is left.
    card->edtProjectNo->insert(QStringLiteral("N'1"));
    QTest::keyClick(card->edtProjectNo, Qt::Key_Tab);
    EXPECT_EQ(card->edtProjectNo->text(), QStringLiteral("N1"));

    // The customer number typed and the card closed at once: the number is taken, the clerk asked.
    card->cedtCustomer->setFocus(Qt::TabFocusReason);
    // No Tab follows: the number is still in the editor when the card is closed. The 7 stored at
    // the end shows that closing took the field's text in before the project was saved.
    QTest::keyClicks(card->cedtCustomer, QStringLiteral("C-7"));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        card->close();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(card.isNull() || !card->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select LINKEDCUSTOMER from PROJECT where PROJECTNO = 'N1'")), QStringLiteral("7"));

    // Delete on the parent's number takes the parent away; the sub-project is then asked for one.
    card = OpenCard(Id(QStringLiteral("H1")));
    ASSERT_TRUE(card);
    card->cedtSub->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->cedtSub, Qt::Key_Delete);
    // Delete empties the parent but leaves the box ticked, so the card still says "sub-project"
    // without naming a parent. That is the state the save must refuse.
    EXPECT_TRUE(card->cbSub->isChecked());
    EXPECT_TRUE(card->cedtSub->text().isEmpty());
    Save(card);
    EXPECT_EQ(Errors, QStringList{Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectText::SUB_PROJECT.Text()})});
    EXPECT_EQ(QApplication::focusWidget(), card->cedtSub);
    // SUBPROJECTID is the direct parent. It still points to H, so emptying the field changed
    // nothing in the stored row.
    EXPECT_EQ(Scalar(QStringLiteral("select SUBPROJECTID from PROJECT where PROJECTNO = 'H1'")), QString::number(Id(QStringLiteral("H"))));
    // Unticking "Sub Project" makes it a top-level project.
    Errors.clear();
    card->cbSub->click();
    Save(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // All three must change together: no sub-project flag, no direct parent (null read as 0) and
    // level 0.
    EXPECT_EQ(Scalar(QStringLiteral("select SUBPROJECT || ':' || coalesce(SUBPROJECTID, 0) || ':' || INDENTLEVEL from PROJECT "
                                    "where PROJECTNO = 'H1'")),
              QStringLiteral("0:0:0"));
}

TEST_F(ProjectCardTest, DecliningTheRenumberingOfAPostedParentLeavesBothProjectsAsTheyWere)
{
    NewProject(QStringLiteral("P"), QStringLiteral("Induk"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                              "values (901, 1, '4101', current_date, -100, -100, %1)").arg(Id(QStringLiteral("P"))));
    // Numbers and levels of all projects as they are before the card is used. The same query after
    // the refusal must give the same text, so neither a half-made split nor the new project Q may
    // remain.
    const QString before = Scalar(QStringLiteral("select list(PROJECTNO || ':' || INDENTLEVEL, ',') from PROJECT"));
    RecordShownErrors(Errors, true);  // what the clerk sees: a silent abort shows nothing
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    Type(card->edtProjectNo, QStringLiteral("Q"));
    Type(card->edtProjectName, QStringLiteral("Anak"));
    PickParent(card, QStringLiteral("P"));
    {
        ScriptedDialogs dialogs;
        // Declining must count as a silent end of the save: the card stays open with the parent as
        // picked, the cursor goes to the project number, and no error is shown on top of the
        // question.
        dialogs.Answer(mrCancel);
        Save(card);
        QApplication::processEvents();
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions().front().message,
                  QStringLiteral("In order to set 'P' to parent Project, Number 'P' will automatically changed to 'P.1'. "
                                 "Do you wish to continue  ?"));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), card->edtProjectNo);
    EXPECT_EQ(card->cedtSub->text(), QStringLiteral("P"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(PROJECTNO || ':' || INDENTLEVEL, ',') from PROJECT")), before);
    // Asked again and confirmed: the header takes the number, the posted project moves below it.
    {
        // The same card is saved again without retyping, so this also proves that the refusal left
        // it able to save.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        Save(card);
        QApplication::processEvents();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The posting is found on P.1 at level 1, one below the new header P.
    EXPECT_EQ(Scalar(QStringLiteral("select p.PROJECTNO || ':' || p.INDENTLEVEL from GLHIST h join PROJECT p on p.PROJECTID = h.PROJECTID")),
              QStringLiteral("P.1:1"));
    // Q hangs under the header that now has the number P and not under the posted project, which
    // has become P.1. The two are siblings.
    EXPECT_EQ(Scalar(QStringLiteral("select s.PROJECTNO from PROJECT p join PROJECT s on s.PROJECTID = p.SUBPROJECTID where p.PROJECTNO = 'Q'")),
              QStringLiteral("P"));
    ExpectProjectTreeAgrees(*Db, *Tr, "the renumbering confirmed after it was declined");
}

// The two fields are tested in both directions: ticking the box sets the percent to 100, a percent
// below 100 clears the box, and unticking it sets the percent to 0.
TEST_F(ProjectCardTest, FinishedAndPercentCompleteFollowEachOtherOnTheCard)
{
    QPointer<TfrmProject> card = OpenCard();
    ASSERT_TRUE(card);
    Type(card->edtProjectNo, QStringLiteral("F1"));
    Type(card->edtProjectName, QStringLiteral("Selesai"));
    // "Finished" ticked with the space bar: the percent becomes 100
    card->cbFinished->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->cbFinished, Qt::Key_Space);
    EXPECT_EQ(card->edtComplete->text().toDouble(), 100.0);
    // 99.5 typed and saved with the editor still open: no longer finished
    card->edtComplete->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->edtComplete, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(card->edtComplete, QStringLiteral("99.5"));
    // Saved from inside the editor with no Tab before it, so the save itself has to take in 99.5
    // and clear "Finished" before the row is written.
    QTest::keyClick(card->edtComplete, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The cast fixes the number of decimals, so the text compared is 99.50 however the column
    // stores its value.
    EXPECT_EQ(Scalar(QStringLiteral("select FINISHED || ':' || cast(PERCENTCOMPLETED as numeric(18, 2)) from PROJECT where PROJECTNO = 'F1'")),
              QStringLiteral("0:99.50"));
    // opened again: the box mirrors the row; unticked by a click the percent goes to 0
    ExecCommit(QStringLiteral("update PROJECT set FINISHED = 1, PERCENTCOMPLETED = 100 where PROJECTNO = 'F1'"));
    card = OpenCard(Scalar(QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = 'F1'")).toInt());
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->cbFinished->isChecked());
    // click() toggles the box, so the check before it matters: only a box that was ticked is
    // unticked by it.
    card->cbFinished->click();
    Save(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select FINISHED || ':' || cast(PERCENTCOMPLETED as numeric(18, 2)) from PROJECT where PROJECTNO = 'F1'")),
              QStringLiteral("0:0.00"));
}
