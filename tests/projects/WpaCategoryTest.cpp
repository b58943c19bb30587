// Price-analysis categories through their module, their card and their list: names unique and
// not blank (also when another clerk saved the same name meanwhile), a category a price analysis
// carries kept, the card's answer with the new key to the window that asked for it, and the
// list's print telling which report is still missing.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "projects/WpaCategoriesForm.h"
#include "projects/WpaCategoryDM.h"
#include "projects/WpaCategoryForm.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

// A window that asked for a new category: it keeps the key the card answers with.
class CategoryCaller : public TAnchestorForm {
public:
    // Zero stands for no answer yet; the card test waits until this turns positive.
    int Answered = 0;

protected:
    void WndProc(const TMessageEvent& message) override
    {
        // The card test hands 2049 to the card together with this window's handle, and the answer
        // arrives as that message with the new key in LParam. The message still goes on to the
        // base class afterwards, like every other one.
        if (message.Msg == 2049)
            Answered = int(message.LParam);
        TAnchestorForm::WndProc(message);
    }
};

} // namespace

// Works on the module without any window. Tests change data through Open and Create and check the
// outcome with Rows.
class WpaCategoryTest : public CompanyTest {
protected:
    // An id of -1 with mode 0 gives a module ready for a new category; -1 with mode 1 gives the
    // list, on which the tests call Locate and DeleteCategory. Without a db the fixture's own
    // connection is used.
    std::unique_ptr<TdmWpaCategory> Open(int id, int mode = 0, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmWpaCategory>(nullptr, db ? db : Db.get(), nullptr, 0, 0, id, mode);
        dm->OpenData();
        return dm;
    }
    // A new category of that name saved; its key.
    int Create(const QString& name, TIBDatabase* db = nullptr)
    {
        auto dm = Open(-1, 0, db);
        dm->DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(name);
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. After a failed save the caller therefore still gets a key and carries on.
        EXPECT_TRUE(dm->SaveCategory());
        return dm->CurrentKey();
    }
    // Reads by the path of the company file, not through Db. The columns of a row come joined by
    // '|', as in "5|Atap" for an ID and a NAME.
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

TEST_F(WpaCategoryTest, NamesAreUniqueAndACategoryInUseStays)
{
    const int walls = Create(QStringLiteral("Dinding"));
    const int floors = Create(QStringLiteral("Lantai"));
    EXPECT_GT(walls, 0);
    struct Case {
        const char* name;
        const char* message;
    };
    // Three spaces are not an empty string, so this case also covers a name that only looks filled
    // in.
    const Case refused[] = {{"   ", "Category Name has not been entered"}, {"Dinding", "This Category Name already exist"}};
    for (const Case& c : refused) {
        auto dm = Open(-1);
        dm->DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QString::fromLatin1(c.name));
        try {
            dm->SaveCategory();
            ADD_FAILURE() << c.name;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
    }
    // Another clerk saves the same name while this one types it: the index refuses the second.
    auto dm = Open(-1);
    // The name is set here before the other connection saves it, so at this point no category
    // "Atap" exists yet.
    dm->DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Atap"));
    auto other = OpenCompany(Company.Path());
    Create(QStringLiteral("Atap"), other.get());
    try {
        dm->SaveCategory();
        ADD_FAILURE() << "a name saved twice";
    } catch (const Exception& e) {
        // The clerk reads the same words as for a plain duplicate, although here the name was
        // taken only after typing began.
        EXPECT_EQ(e.Message(), QStringLiteral("This Category Name already exist"));
    }
    // The price analysis refers to the category by its key in PPACATEGORYID, which is what makes
    // "Dinding" count as used.
    ExecCommit(QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID) values (1, 'P-1', %1)").arg(walls));
    auto list = Open(-1, 1);
    // DeleteCategory takes no key and works on the current row, so a failed Locate has to end the
    // test before a different category is deleted.
    ASSERT_TRUE(list->DataSet()->Locate(QStringLiteral("ID"), walls));
    try {
        list->DeleteCategory();
        ADD_FAILURE() << "deleted a category in use";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot delete Dinding.It is used in transaction(s)"));
    }
    // The same module goes on after the refused delete, which shows that the refusal leaves it
    // usable.
    ASSERT_TRUE(list->DataSet()->Locate(QStringLiteral("ID"), floors));
    list->DeleteCategory();
    // "Lantai" is gone, "Dinding" was kept, and a single "Atap" proves that the refused second
    // save left no row behind.
    EXPECT_EQ(Rows(QStringLiteral("select NAME from PPACATEGORY order by NAME")),
              (QStringList{QStringLiteral("Atap"), QStringLiteral("Dinding")}));
}

TEST_F(WpaCategoryTest, DeletingTheLastCategoryLeavesAnEmptyList)
{
    const int only = Create(QStringLiteral("Atap"));
    auto list = Open(-1, 1);
    ASSERT_TRUE(list->DataSet()->Locate(QStringLiteral("ID"), only));
    EXPECT_NO_THROW(list->DeleteCategory());
    // Deleting the only row must leave the data set open and empty, not closed.
    EXPECT_TRUE(list->DataSet()->Active());
    EXPECT_TRUE(list->DataSet()->IsEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select NAME from PPACATEGORY")).isEmpty());
}

class WpaCategoryWindowTest : public WpaCategoryTest {
protected:
    void SetUp() override
    {
        WpaCategoryTest::SetUp();
        // The setting is saved before LoadLanguage runs. The window tests expect Indonesian
        // captions, while the module tests above expect English messages.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, while the base fixture is still up.
        Messages.RestoreLanguage();
        WpaCategoryTest::TearDown();
    }
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
};

TEST_F(WpaCategoryWindowTest, TheCardAnswersTheWindowThatAskedWithTheNewKey)
{
    CategoryCaller caller;
    caller.AfterConstruction();
    // The card closes (and frees itself) once saved.
    QPointer<TfrmWpaCategory> card = new TfrmWpaCategory(nullptr, Db.get(), caller.Handle(), 2049, -1, 1);
    card->AfterConstruction();
    card->show();
    card->activateWindow();
    // Typed keys and focusWidget both depend on the window being active, so the test stops here if
    // it is not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.data()));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Kategori WPA Baru"));
    EXPECT_EQ(QApplication::focusWidget(), card->edtCategoryName);
    ShotOfWindow(card.data(), "wpa-category-card");
    ClerkKeyboard keys;
    // No field is clicked first: the text lands in the name field because it already has the
    // focus, and Ctrl+S then saves.
    keys.Text(QStringLiteral("Pekerjaan Tanah")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    // Looked at before the waits, so that a refused save reports its message instead of just
    // timing out.
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(WaitFor([&] { return caller.Answered > 0; }));
    // A QPointer turns null when its object is destroyed, so this sees the card go without
    // touching freed memory.
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
    // Ties the answer to the file: if the caller was told 7, the only row must read "7|Pekerjaan
    // Tanah".
    EXPECT_EQ(Rows(QStringLiteral("select ID, NAME from PPACATEGORY")),
              QStringList{QStringLiteral("%1|Pekerjaan Tanah").arg(caller.Answered)});
}

TEST_F(WpaCategoryWindowTest, EditOnAnEmptyListMakesANewCategory)
{
    auto list = std::make_unique<TfrmWpaCategories>(nullptr, Db.get(), 1);
    list->AfterConstruction();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    QStringList opened;
    // Takes the place of opening a card: the page name and the id are only noted down, as
    // "page:id".
    list->OpenCard = [&](const QString& page, int id) { opened << page + QLatin1Char(':') + QString::number(id); };
    list->findChild<QToolButton*>(QStringLiteral("btnEdit"))->click();
    // With no row to edit, the button asks for id -1, the same id that starts a new category.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TShowPage_WpaCategory:-1")});
    Create(QStringLiteral("Atap"));
    // The category was saved through a separate module, so the list is refreshed before it is
    // asked to edit that row.
    list->btnRefreshClick();
    opened.clear();
    list->findChild<QToolButton*>(QStringLiteral("btnEdit"))->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_NE(opened[0], QStringLiteral("TShowPage_WpaCategory:-1"));
}

TEST_F(WpaCategoryWindowTest, TheListShowsTheCategoriesAndTellsTheMissingReport)
{
    // Saved in the reverse of alphabetical order, so "Dinding" in the first row shows sorting by
    // name and not by order of entry.
    Create(QStringLiteral("Lantai"));
    Create(QStringLiteral("Dinding"));
    auto list = std::make_unique<TfrmWpaCategories>(nullptr, Db.get(), 1);
    list->AfterConstruction();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    ShotOfWindow(list.get(), "wpa-categories");
    ASSERT_EQ(list->DBGrid->model()->rowCount(), 2);
    ASSERT_EQ(list->DBGrid->Columns().Count(), 1) << "one column, the name";
    EXPECT_EQ(list->DBGrid->model()->index(0, 0).data().toString(), QStringLiteral("Dinding"));
    EXPECT_EQ(list->ReportOrder(), QStringLiteral("PPACATEGORY.NAME"));
    // "Sort by" offers the name alone, checked; the name's title sorts the list the other way and
    // the printout follows it.
    ASSERT_EQ(list->SortItems().size(), 1);
    EXPECT_TRUE(list->SortItems()[0]->isChecked());
    EXPECT_EQ(list->SortItems()[0]->text(), QStringLiteral("Nama"));
    EXPECT_EQ(list->DBGrid->columnWidth(0) >= 350, true);
    list->DBGrid->SortByTitle(list->DBGrid->Columns().Items(0));
    EXPECT_EQ(list->DBGrid->model()->index(0, 0).data().toString(), QStringLiteral("Lantai"));
    EXPECT_EQ(list->ReportOrder(), QStringLiteral("PPACATEGORY.NAME Desc"));
    // Choosing the sort item brings back ascending order after the title had turned it to
    // descending.
    list->SortItems()[0]->trigger();
    EXPECT_EQ(list->DBGrid->model()->index(0, 0).data().toString(), QStringLiteral("Dinding"));
    // The answer is lined up before the click, because the click itself brings up the dialog.
    Dialogs.Answer(mrOk);
    list->findChild<QToolButton*>(QStringLiteral("btnPrint"))->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Laporan TNvxReportWpaCategory belum tersedia"));
}
