// Labour costs through their module and their card as a clerk uses them: numbers proposed and
// saved, the account rules in their order, the company's default accounts, the list grouped by
// expense account under its filter, an item in use refused for deletion while one used only by
// adjustments goes with its lines, a second clerk refused while the first holds the item, a
// number another clerk took meanwhile, and a commit the database refuses keeping the item typed.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/NewAccountPage.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/UtilitySettings.h"
#include "projects/ProjectCostDM.h"
#include "projects/ProjectCostForm.h"
#include "setup/NewAccountCombo.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace testsupport;

namespace {

// The accounts the tests book labour costs to, and the ones the rules refuse.
const char* const LabourAccounts[] = {
    "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
    "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)",
    "insert into Company (CompanyNo, CompanyName, DefaultCurrencyID) values (0, 'PT Bangun', 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6100', 'Biaya Upah', 19, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6200', 'Biaya Alat', 20, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('6300', 'Lama', 19, 1, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6400', 'Induk', 19, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('6410', 'Anak', 19, 1, '6400')",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6500', 'Dolar', 19, 2)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4100', 'Penjualan', 17, 1)",
};

} // namespace

// Runs without a database: a bare filter gets its values and is compared with the SQL condition it
// builds and with whether it counts as restricting the list.
TEST(ProjectCostFilter, ConditionsAndCaptionMark)
{
    struct Case {
        bool active, suspended, direct, indirect;
        const char* account;
        const char* where;
        bool restricts;
    };
    // Status and cost type follow one pattern: both flags set add no condition, one set adds an
    // equality, none set compares with -1. So active alone gives "p.Suspended = 0", and both
    // status flags off give "p.Suspended = -1". With no condition at all the clause is "1=1",
    // which keeps it valid after a WHERE. The quote in 61'00 must come out doubled, or it would
    // end the SQL literal early.
    const Case cases[] = {
        {true, false, true, true, "", "p.Suspended = 0", true},
        {true, true, true, true, "", "1=1", false},
        {false, false, true, true, "", "p.Suspended = -1", true},
        {false, true, true, false, "", "p.Suspended = 1 and p.CostType = 0", true},
        {true, true, false, true, "", "p.CostType = 1", true},
        {true, true, false, false, "61'00", "p.CostType = -1 and p.ExpenseAccount = '61''00'", true},
    };
    for (const Case& c : cases) {
        TFilterCost f;
        f.SetActive(c.active);
        f.SetSuspended(c.suspended);
        f.SetDirectCost(c.direct);
        f.SetIndirectCost(c.indirect);
        f.SetExpenseAccount(QString::fromLatin1(c.account));
        EXPECT_EQ(f.GetWhereClause(), QString::fromLatin1(c.where));
        // The rows have no names, so the expected clause is printed to tell which one failed.
        EXPECT_EQ(f.Restricts(), c.restricts) << c.where;
    }
}

// Gives each test a company with the accounts above and one user holding the labour cost rights.
// Tests drive the data module directly and play the clerk's answers through its callbacks.
class ProjectCostTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Rows go in by array order, so the currencies exist before the accounts that name them
        // and 6400 exists before its child 6410.
        for (const char* s : LabourAccounts)
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        // The user has to be added first: an update that matches no row changes nothing and raises
        // no error, so the rights would be silently absent.
        ExecCommit(QStringLiteral("update USERS set PROJECTCOSTC = 1, PROJECTCOSTE = 1, PROJECTCOSTD = 1 where USERID = 1"));
    }
    // An id of -1 starts a new item, an existing key opens that item, and 0 with list set serves
    // the list. Without db the module works on the fixture's own connection; passing another one
    // plays a second clerk, and that connection must outlive the returned module.
    std::unique_ptr<TdmProjectCost> Open(int id, bool list = false, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmProjectCost>(nullptr, db ? db : Db.get(), nullptr, id, 1, list);
        dm->ConnectDatabase();
        return dm;
    }
    // A new item typed and saved with commit; its key.
    int Create(const QString& name, const QString& account, int type = 0, Currency price = Currency(),
               Currency cost = Currency())
    {
        auto dm = Open(-1);
        // Answering no declines the offer to make the accounts the company's defaults, so items
        // created here leave the defaults as they were.
        dm->OnMessageUser = [](const QString&) { return false; };
        dm->SetDescription(name);
        dm->SetExpenseAccount(account);
        dm->SetCostType(type);
        dm->SetUnit(QStringLiteral("OH"));
        dm->SetDefaultPrice(price);
        dm->SetDefaultCost(cost);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function returning int. The key is read after the save, and the module is
        // destroyed on return, so the item is no longer open here when the test goes on.
        EXPECT_TRUE(dm->SaveProjectCost(true));
        return dm->Record().ID;
    }
    // Reads the company by its path instead of through the module under test, so the checks see
    // what reached the file. The columns of a row come back joined by '|'.
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

TEST_F(ProjectCostTest, NewItemsAreNumberedSavedAndOfferTheirAccountsAsDefaults)
{
    auto dm = Open(-1);
    QStringList asked;
    // Records the questions and answers yes to them, which is what later stores the default
    // account.
    dm->OnMessageUser = [&](const QString& text) {
        asked << text;
        return true;
    };
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Record().ProjectCostNo, QStringLiteral("1000"));
    // The accounts offered: leaf accounts of the four types in the company's currency.
    QStringList offered;
    for (const auto& [number, name] : dm->GLAccounts)
        offered << number;
    // The order is by account name, not number: Anak, Biaya Alat, Biaya Upah, Lama. Left out are
    // 6400 as a parent, 6500 for its currency and 4100 for its type. Being offered is not yet
    // being accepted: 6300 is listed here, while the setter refuses it in the next test.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("6410"), QStringLiteral("6200"), QStringLiteral("6100"), QStringLiteral("6300")}));
    // Without a description nothing is saved.
    EXPECT_THROW(dm->SaveProjectCost(true), Exception);
    dm->SetDescription(QStringLiteral("Tukang batu"));
    dm->SetExpenseAccount(QStringLiteral("6100"));
    // The two amounts have one and two decimals, so the row read back shows that fractions are
    // kept and that no zeros are appended.
    dm->SetDefaultPrice(Currency::FromString(QStringLiteral("150000.5")));
    dm->SetDefaultCost(Currency::FromString(QStringLiteral("120000.25")));
    EXPECT_TRUE(dm->SaveProjectCost(true));
    // Comparing the whole list also proves that this was the only question.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Do you wish to use these accounts as Default Account of Labour Cost ?")});
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, DEFAULTPRICE, DEFAULTCOST "
                                  "from ProjectCost")),
              QStringList{QStringLiteral("1000|Tukang batu|0|0|6100|150000.5|120000.25")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'PROJECT_EXPENSE'")), QStringList{QStringLiteral("6100")});
    // The next item proposes the next number and takes the default account; no question now.
    dm->OnSetCaptionForm = [](const QString&) {};
    // Emptied so that the check after the second save covers the second item alone.
    asked.clear();
    // The module stays in use, but its record is replaced by a fresh one, which is why number and
    // account are read from it again.
    dm->SaveAndNew(true);
    EXPECT_EQ(dm->Record().ProjectCostNo, QStringLiteral("1001"));
    EXPECT_EQ(dm->Record().ExpenseAccount, QStringLiteral("6100"));
    dm->SetDescription(QStringLiteral("Pekerja"));
    EXPECT_TRUE(dm->SaveProjectCost(true));
    EXPECT_TRUE(asked.isEmpty());
    // A stored next number already taken by an item moves on to the first free one.
    ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION) values (90, '1002', 'Mandor')"));
    // The insert above bypassed the module, so 1002 is still the next number in line when this
    // item opens. Since 1000, 1001 and 1002 are all taken, the proposal is 1003. It is made on
    // opening, hence the new module.
    auto third = Open(-1);
    EXPECT_EQ(third->Record().ProjectCostNo, QStringLiteral("1003"));
}

TEST_F(ProjectCostTest, AccountsAreCheckedInTheirOrder)
{
    auto dm = Open(-1);
    struct Case {
        const char* account;
        const char* message;
    };
    // Each account breaks just one rule, so the message identifies the rule that refused it. 6300,
    // for example, has an accepted type and the company's currency and no children; only its
    // suspension is wrong.
    const Case cases[] = {
        {"9999", "Account No. 9999 not found"},
        {"6300", "Account No. 6300 has been suspended"},
        {"6400", "Account No. 6400 is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"},
        {"6500", "Account No. 6500 can not be used"},
        {"4100", "Account type must be Expense/Other Expense/Cost of Goods Sold/Other Current Asset"},
    };
    for (const Case& c : cases) {
        try {
            dm->SetExpenseAccount(QString::fromLatin1(c.account));
            // Reached only when the setter accepts the account. It records the failure without
            // leaving the test, so the remaining accounts are still tried.
            ADD_FAILURE() << c.account;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
        // A refused account must leave nothing behind in the record. As one module serves all the
        // cases, this also means the next one starts from an empty account.
        EXPECT_TRUE(dm->Record().ExpenseAccount.isEmpty());
    }
    // 6200 has type 20 where the other usable accounts have 19, so a second accepted type is
    // covered. The setter looks up the name along with the number.
    dm->SetExpenseAccount(QStringLiteral("6200"));
    EXPECT_EQ(dm->Record().ExpenseAccountName, QStringLiteral("Biaya Alat"));
    EXPECT_THROW(dm->SetProjectCostNo(QStringLiteral("A'1")), Exception);
    // The amount lies just above 922337203685477.5807, the largest value a signed 64-bit count of
    // ten-thousandths can hold. The conversion stands inside the macro, so an exception from it
    // counts as well as one from the setter.
    EXPECT_THROW(dm->SetDefaultPrice(Currency::FromString(QStringLiteral("922337203685478"))), Exception);
}

TEST_F(ProjectCostTest, TheListGroupsItemsUnderTheirExpenseAccount)
{
    // The creation order fixes the numbers expected below: Tukang 1000, Sewa alat 1001, Lain 1002,
    // Mandor 1003.
    Create(QStringLiteral("Tukang"), QStringLiteral("6100"));
    Create(QStringLiteral("Sewa alat"), QStringLiteral("6200"), 1);
    Create(QStringLiteral("Lain"), QString());
    Create(QStringLiteral("Mandor"), QStringLiteral("6100"));
    ExecCommit(QStringLiteral("update ProjectCost set SUSPENDED = 1 where DESCRIPTION = 'Mandor'"));
    auto list = Open(0, true);
    QString caption;
    // Must be set before the list is opened, because opening is what reports the caption.
    list->OnSetCaptionForm = [&](const QString& c) { caption = c; };
    list->OpenProjectCost(0);
    // An untouched filter already leaves out suspended items, so the caption carries the mark from
    // the start.
    EXPECT_EQ(caption, QStringLiteral("Labour Cost [Filtered]"));
    QStringList shown;
    for (const TProjectCostListRow& r : list->List)
        shown << r.DisplayNo() + QLatin1Char('|') + r.Description + QLatin1Char('|') + r.StrType + QLatin1Char('|') + r.StrStatus;
    // Lain has no account, so it comes first, with no heading and no indent. Each group then
    // starts with a row holding only the account name, its items indented by two spaces. Groups go
    // by name, so Biaya Alat (6200) precedes Biaya Upah (6100). Mandor is suspended and absent.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1002|Lain|Direct Cost|Active"), QStringLiteral("Biaya Alat|||"),
                                  QStringLiteral("  1001|Sewa alat|Indirect Cost|Active"), QStringLiteral("Biaya Upah|||"),
                                  QStringLiteral("  1000|Tukang|Direct Cost|Active")}));
    list->Filter.SetSuspended(true);
    list->Filter.SetExpenseAccount(QStringLiteral("6100"));
    list->OpenProjectCost(0);
    // The heading Biaya Upah plus 1000 and 1003 make three rows. ASSERT stops the test here if
    // there are fewer, since the next line reads index 2.
    ASSERT_EQ(list->List.size(), 3u);
    EXPECT_EQ(list->List[2].ProjectCostNo, QStringLiteral("1003"));
    // The accounts to choose from still number two, 6100 and 6200, although the filter now narrows
    // the rows to 6100.
    ASSERT_EQ(list->ExpenseAccounts.size(), 2u);
    // A fresh filter drops the account condition. With suspended items also admitted nothing is
    // restricted any more, so the caption loses its mark.
    list->Filter = TFilterCost{};
    list->Filter.SetSuspended(true);
    list->OpenProjectCost(0);
    EXPECT_EQ(caption, QStringLiteral("Labour Cost"));
    // Neither active nor suspended: nothing is listed.
    list->Filter.SetActive(false);
    list->Filter.SetSuspended(false);
    list->OpenProjectCost(0);
    EXPECT_TRUE(list->List.empty());
    EXPECT_EQ(caption, QStringLiteral("Labour Cost [Filtered]"));
}

TEST_F(ProjectCostTest, AnItemInUseStaysWhileOneOnlyAdjustedGoesWithItsLines)
{
    const int used = Create(QStringLiteral("Tukang"), QStringLiteral("6100"));
    const int adjusted = Create(QStringLiteral("Pekerja"), QStringLiteral("6100"));
    ExecCommit(QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO) values (1, 'P-1')"));
    // This line in a price analysis is what blocks the deletion of the first item.
    ExecCommit(QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (1, 1, %1, 2)").arg(used));
    ExecCommit(QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'S-1', "
                              "'2026-01-01', '2026-01-01')"));
    ExecCommit(QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST) values (1, %1, 5)").arg(adjusted));
    // The used item gets an adjustment line too, so the last check can show that deleting the
    // other item removes only that item's own lines.
    ExecCommit(QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST) values (1, %1, 7)").arg(used));
    auto dm = Open(used);
    try {
        dm->DeleteProjectCost(true);
        ADD_FAILURE() << "deleted an item in use";
    } catch (const Exception& e) {
        // The refusal names the item by its number, 1000, not by its key, and says which kind of
        // document uses it.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot delete Cost 1000.\rWork Price Analysis already exists"));
    }
    auto other = Open(adjusted);
    other->DeleteProjectCost(true);
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO from ProjectCost")), QStringList{QStringLiteral("1000")});
    EXPECT_EQ(Rows(QStringLiteral("select COSTID from PROJECTSTANDARDCOSTDET")), QStringList{QString::number(used)});
}

TEST_F(ProjectCostTest, ASecondClerkIsRefusedWhileTheFirstHoldsTheItem)
{
    const int id = Create(QStringLiteral("Tukang"), QStringLiteral("6100"));
    auto first = Open(id);
    // The first change to a field takes hold of the item, well before any save. Opening alone does
    // not: the second module below opens the same item without trouble.
    first->SetDescription(QStringLiteral("Tukang kayu"));
    // The second clerk needs a connection of their own. It is declared before the module that uses
    // it, so it is destroyed after it.
    auto otherDb = OpenCompany(Company.Path());
    auto second = Open(id, false, otherDb.get());
    try {
        second->SetDescription(QStringLiteral("Tukang besi"));
        ADD_FAILURE() << "two clerks changed one item";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    }
    // Deleting needs the same hold as editing, so it is refused too.
    EXPECT_THROW(second->DeleteProjectCost(true), Exception);
    EXPECT_TRUE(first->SaveProjectCost(true));
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from ProjectCost")), QStringList{QStringLiteral("Tukang kayu")});
}

TEST_F(ProjectCostTest, ANumberAnotherClerkTookMovesOnWhenTheClerkAgrees)
{
    auto dm = Open(-1);
    auto other = OpenCompany(Company.Path());
    auto second = Open(-1, false, other.get());
    // Proposing a number does not reserve it: both unsaved items show 1000, and whichever is saved
    // first gets it.
    EXPECT_EQ(second->Record().ProjectCostNo, dm->Record().ProjectCostNo);
    second->OnMessageUser = [](const QString&) { return false; };
    second->SetDescription(QStringLiteral("Mandor"));
    EXPECT_TRUE(second->SaveProjectCost(true));
    QStringList asked;
    dm->OnMessageUser = [&](const QString& text) {
        asked << text;
        // Two different questions can arrive during this save. The text tells them apart: yes to
        // moving on to the next number, no to the default accounts.
        return !text.startsWith(QLatin1String("Do you wish to use"));
    };
    dm->SetDescription(QStringLiteral("Tukang"));
    EXPECT_TRUE(dm->SaveProjectCost(true));
    // value(0) yields an empty string when nothing was asked, so the check then fails instead of
    // reading past the end of the list.
    EXPECT_EQ(asked.value(0), QStringLiteral("Number '1000' has been used by another user, \rDo you wish to change to '1001' ?"));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO || ':' || DESCRIPTION from ProjectCost order by 1")),
              (QStringList{QStringLiteral("1000:Mandor"), QStringLiteral("1001:Tukang")}));
    // A number typed that another item has is refused.
    auto third = Open(-1);
    // A typed number is treated differently from a proposed one: the save raises an error and
    // offers no other number, as the clerk chose this one.
    third->SetProjectCostNo(QStringLiteral("1000"));
    third->SetDescription(QStringLiteral("Lagi"));
    try {
        third->SaveProjectCost(true);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number '1000' already exist"));
    }
}

TEST_F(ProjectCostTest, ARefusedCommitIsToldAndKeepsTheItemToSaveAgain)
{
    auto dm = Open(-1);
    dm->OnMessageUser = [](const QString&) { return false; };
    dm->SetDescription(QStringLiteral("Tukang"));
    // Throwing from this hook makes the save fail at the point of committing, after the item's own
    // checks have passed.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    EXPECT_THROW(dm->SaveProjectCost(true), Exception);
    // The failed save must not mark the item as stored. If IsNew turned false here, the retry
    // would treat it as an existing row that the file does not have.
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Record().Description, QStringLiteral("Tukang"));
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectCost")).isEmpty());
    // Assigning nullptr empties the callback, so the second save commits normally. It still gets
    // number 1000: the failed attempt used none up.
    dm->OnBeforeCommit = nullptr;
    EXPECT_TRUE(dm->SaveProjectCost(true));
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, DESCRIPTION from ProjectCost")), QStringList{QStringLiteral("1000|Tukang")});
}

// ------------------------------------------------------------------ the card

class ProjectCostWindowTest : public ProjectCostTest {
protected:
    // The language setting is written before the messages are loaded, since loading depends on it.
    // The window tests therefore expect Indonesian texts, while the module tests above expect
    // English ones.
    void SetUp() override
    {
        ProjectCostTest::SetUp();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // The card works on the fixture's connection, so it is destroyed before the base class
        // tears the company down.
        Form.reset();
        Messages.RestoreLanguage();
        ProjectCostTest::TearDown();
    }
    void Show(int id)
    {
        Form = std::make_unique<TfrmProjectCost>(nullptr, Db.get(), id, 1);
        Form->AfterConstruction();
        Form->show();
        Form->activateWindow();
        // Keystrokes are meant for the active window, so typing may start only once the card is
        // active. A failed ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    TLanguageResourceMsg Messages;
    // Answers are queued before the keys that raise a dialog, because the test cannot step in
    // while one is open. Messages and questions shown are kept apart and can be counted
    // afterwards.
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmProjectCost> Form;
};

TEST_F(ProjectCostWindowTest, AClerkTypesALabourCostAndSavesWithTheBoxStillOpen)
{
    Show(-1);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Biaya Tenaga Kerja Baru"));
    EXPECT_EQ(Form->editNo->text(), QStringLiteral("1000"));
    EXPECT_TRUE(Form->btnNext->isVisible());
    ShotOfWindow(Form.get(), "labour-cost-card");
    // The clerk leaves the name empty: the message in Indonesian and the cursor on the name.
    Dialogs.Answer(mrOk);
    ClerkKeyboard keys;
    // The two Tabs leave the number and pass the empty name without typing, and Ctrl+S then tries
    // to save.
    keys.Key(Qt::Key_Tab).Key(Qt::Key_Tab).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Keterangan belum diisi"));
    EXPECT_EQ(QApplication::focusWidget(), Form->editDescription);
    // Clears what was recorded, so the counts below concern the second attempt only.
    Dialogs.Restart();
    Dialogs.Answer(mrNo); // the accounts are not made the defaults
    ClerkKeyboard more;
    // The refused save left the cursor on the name, so typing starts there with no click. The
    // double Tab after the unit steps over one field to reach the price.
    more.Text(QStringLiteral("Tukang batu")).Key(Qt::Key_Tab).Text(QStringLiteral("OH")).Key(Qt::Key_Tab).Key(Qt::Key_Tab);
    more.Text(QStringLiteral("150000.5")).Key(Qt::Key_Tab).Text(QStringLiteral("120000")).Key(Qt::Key_Tab);
    // Ctrl+S comes while the cursor is still in the account box, so no focus change has handed
    // over the number. The save has to collect it itself.
    more.Text(QStringLiteral("6100")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(more.Type());
    EXPECT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTCOSTNO, DESCRIPTION, UNIT, DEFAULTPRICE, DEFAULTCOST, EXPENSEACCOUNT from ProjectCost")),
              QStringList{QStringLiteral("1000|Tukang batu|OH|150000.5|120000|6100")});
    // The card stays on the saved item: its title changes from that of a new one to number 1000.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Biaya Tenaga Kerja '1000'"));
    EXPECT_EQ(Form->cboExpenseAccount->currentText(), QStringLiteral("Biaya Upah"));
    // An account of a wrong type keeps the cursor on the account and saves nothing of it.
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ClerkKeyboard wrong;
    // Ctrl+A selects the 6100 already in the box, so 4100 replaces it instead of being added to
    // it.
    wrong.Then([this] { Form->editExpenseAccount->setFocus(); })
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("4100"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(wrong.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), Form->editExpenseAccount);
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSEACCOUNT from ProjectCost")), QStringList{QStringLiteral("6100")});
}

TEST_F(ProjectCostWindowTest, DeleteInTheAccountNumberBoxClearsTheWholeAccount)
{
    Show(-1);
    Dialogs.Answer(mrNo); // the accounts are not made the defaults
    ClerkKeyboard keys;
    keys.Then([this] { Form->editDescription->setFocus(); })
        .Text(QStringLiteral("Mandor"))
        .Then([this] { Form->editExpenseAccount->setFocus(); })
        .Text(QStringLiteral("6100"))
        .Key(Qt::Key_Home)
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    // The second half is meaningful only if an account is stored first, so the test stops here
    // otherwise.
    ASSERT_EQ(Rows(QStringLiteral("select EXPENSEACCOUNT from ProjectCost")), QStringList{QStringLiteral("6100")});
    // Delete with the cursor before the number takes the whole account, not one letter.
    ClerkKeyboard clear;
    clear.Then([this] { Form->editExpenseAccount->setFocus(); })
        .Key(Qt::Key_Home)
        .Key(Qt::Key_Delete)
        .Then([this] {
            // Checked between the keystrokes, before saving: number box and account list must
            // empty together.
            EXPECT_TRUE(Form->editExpenseAccount->text().isEmpty());
            EXPECT_TRUE(Form->cboExpenseAccount->currentText().isEmpty());
        })
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(clear.Type());
    // coalesce turns a null into '-'. The result shows that the cleared account is stored as null;
    // an empty string would come back as an empty row.
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(EXPENSEACCOUNT, '-') from ProjectCost")), QStringList{QStringLiteral("-")});
}

TEST_F(ProjectCostWindowTest, ACardWithoutADescriptionClosesWithoutAQuestion)
{
    Show(-1);
    ClerkKeyboard keys;
    // The Tab leaves the unit box, so its text is handed over and the card closes with something
    // typed but no name.
    keys.Then([this] { Form->editUnit->setFocus(); }).Text(QStringLiteral("OH")).Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    Form->close();
    EXPECT_TRUE(Dialogs.Questions().empty());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectCost")).isEmpty());
}

TEST_F(ProjectCostWindowTest, ASecondClerkTypingIntoAHeldItemIsTold)
{
    const int id = Create(QStringLiteral("Tukang"), QStringLiteral("6100"));
    // This other connection changes the row and holds it while the card is used. It starts after
    // Create has finished with the item, and before the card opens.
    SecondUser other(Company.Path(), QStringLiteral("update ProjectCost set DESCRIPTION = 'X' where ID = %1").arg(id));
    Show(id);
    EXPECT_FALSE(Form->btnNext->isVisible());
    Dialogs.Answer(mrOk);
    ClerkKeyboard keys;
    keys.Then([this] { Form->editDescription->setFocus(); }).Text(QStringLiteral("a"));
    ASSERT_TRUE(keys.Type());
    // At least one message is required, not exactly one; only the first is compared.
    ASSERT_GE(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Tidak dapat diubah/dihapus, sedang diubah/dipakai oleh pengguna lain"));
    // The typed letter is taken back, and the box shows the name on file, not the other user's X.
    EXPECT_EQ(Form->editDescription->text(), QStringLiteral("Tukang"));
}

// "<New Account>" in either account list opens the chart of accounts for a new expense account,
// answering this card (1054); the account it made is listed and taken into the box that asked.
TEST_F(ProjectCostWindowTest, ANewAccountMadeFromAnAccountListIsTakenByTheBoxThatAsked)
{
    struct PageRegistry {
        PageRegistry() { CreateRegisterShowPage().RegisterClasses({ShowPageClass<TNewAccountPage>()}); }
        ~PageRegistry() { FreeRegisterShowPage(); }
    } pages;
    Show(-1);
    struct Case {
        const char* Combo;
        const char* Account;
        const char* Name;
    };
    const Case cases[] = {{"cboExpenseAccount", "6110", "Upah Lembur"}, {"cboPrepaidAccount", "6120", "Upah Dibayar Dimuka"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Combo);
        // Looked up by object name so that one loop serves both lists. A wrong name gives null,
        // which must stop the test before the pointer is used.
        auto* combo = Form->findChild<TNewAccountComboBox*>(QString::fromLatin1(c.Combo));
        ASSERT_TRUE(combo);
        // findData returns -1 for an account not listed, which proves the later selection comes
        // from the new account.
        EXPECT_EQ(combo->findData(QString::fromLatin1(c.Account)), -1);
        // These members are static and survive from one round to the next, so the request is
        // cleared before each list is tried.
        TNewAccountPage::Asked = {};
        TNewAccountPage::Account = QString::fromLatin1(c.Account);
        TNewAccountPage::Create = [&] {
            ExecOnFile(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) "
                                                      "values ('%1', '%2', 19, 1)")
                                           .arg(QString::fromLatin1(c.Account), QString::fromLatin1(c.Name)));
        };
        // The clerk opens the list; its first entry is "<New Account>" while it is open.
        combo->setFocus();
        ClerkKeyboard keys;
        // The cast picks the base class's public showPopup. The function is virtual, so an
        // override in the derived box still runs.
        keys.Then([combo] { static_cast<QComboBox*>(combo)->showPopup(); })
            .Then([combo] { EXPECT_EQ(combo->itemText(0), QStringLiteral("<Akun Baru>")); })
            .Key(Qt::Key_Home)
            .Key(Qt::Key_Return);
        ASSERT_TRUE(keys.Type(5000));
        // The new account may reach the box only after the keys are done, so the test waits for
        // it. The check below repeats the comparison to print the actual value if the wait runs
        // out.
        EXPECT_TRUE(WaitFor([&] { return combo->currentData().toString() == QString::fromLatin1(c.Account); }));
        EXPECT_EQ(combo->currentData().toString(), QString::fromLatin1(c.Account));
        // The request must carry this card's message number and window handle, since the answer
        // finds its way back by them.
        EXPECT_EQ(TNewAccountPage::Asked.CallerMessage, 1054);
        EXPECT_EQ(TNewAccountPage::Asked.Int1, 19);
        EXPECT_EQ(TNewAccountPage::Asked.CallerHandle, Form->Handle());
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.Name));
        // The account handed back must be used up, or it would still be waiting when the second
        // list is tried.
        EXPECT_TRUE(Form->NewAccountBuffer.isEmpty());
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    }
    // Checked after both rounds, so it also shows that taking the prepaid account left the expense
    // account alone.
    EXPECT_EQ(Form->Module().Record().ExpenseAccount, QStringLiteral("6110"));
    EXPECT_EQ(Form->Module().Record().PrepaidAccount, QStringLiteral("6120"));
    EXPECT_EQ(Form->editExpenseAccount->text(), QStringLiteral("6110"));
    EXPECT_EQ(Form->edtPrepaidAccount->text(), QStringLiteral("6120"));
    // Saved as typed on: the item keeps both new accounts.
    Dialogs.Answer(mrNo); // not the company's defaults
    ClerkKeyboard save;
    save.Then([this] { Form->editDescription->setFocus(); })
        .Text(QStringLiteral("Lembur"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION, EXPENSEACCOUNT, PREPAIDACCOUNT from ProjectCost")),
              QStringList{QStringLiteral("Lembur|6110|6120")});
}
