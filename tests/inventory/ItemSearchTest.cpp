// The item search as a clerk uses it on a new (Indonesian) installation: the list narrows a
// pause after the last key (a blank matches anything), Enter takes the row and Esc leaves; the
// text brought from the caller lands in the box its length and the switches choose; the
// category and parent-item filters narrow the list and "All" brings it back with the typed
// search kept; quantities are read per warehouse; a new item made from the search reaches the
// caller's buffer.

#include "ItemWindowFixture.h"

#include "support/Screenshot.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemSearchForm.h"
#include "ui/NvDBGrid.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace testsupport;

namespace {

// Drives the item search dialog by keyboard and mouse against a small seeded item table and checks
// which rows it lists, which row it hands back and how it closes. SetUp writes the rows, and
// Search opens a dialog already bound to them. A test then sets the dialog's switches or the
// caller's text and shows it, plainly or through ShowWith when the modal result matters. Typed
// text reaches the list only after a delay, so a test types with Keys, waits with Pause and then
// reads the rows with Listed. Listed walks the dialog's own dataset, so the cursor is shared
// between the check and the dialog under test.
class ItemSearchTest : public ItemWindowFixture {
protected:
    // Of the six items four can be listed: KBL-01, KBL-02, LMP-LED and SMN-40. KBL is left out as
    // a parent and OLD-1 as suspended. Many expected lists and counts below rest on these rows, so
    // a new row here changes them.
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        // LFT and RGT nest the tree: KBL spans 1 to 6 and so encloses KBL-01 (2, 3) and KBL-02 (4,
        // 5). The last pair used is 11 and 12, which is why the tests that add items go on from
        // 13.
        const char* rows[] = {
            "insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Listrik')",
            "insert into ITEMCATEGORY (CATEGORYID, NAME) values (2, 'Bangunan')",
            // A parent with two children, then leaves of the tree; one suspended.
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
            "('KBL', 'Kabel (induk)', 0, 0, 0, 1, 6, 'MTR')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, PARENTITEM, CATEGORYID, UNIT1, "
            "UNIT2, RATIO2, UNITPRICE) values ('KBL-01', 'Kabel listrik 2 x 1,5', 0, 0, 0, 2, 3, 'KBL', 1, 'MTR', 'ROL', 50, 7500)",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, PARENTITEM, CATEGORYID, UNIT1) "
            "values ('KBL-02', 'Kabel listrik 3 x 2,5', 0, 0, 0, 4, 5, 'KBL', 1, 'MTR')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, CATEGORYID, UNIT1) values "
            "('SMN-40', 'Semen abu 40 kg', 0, 0, 0, 7, 8, 2, 'SAK')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, CATEGORYID, UNIT1) values "
            "('LMP-LED', 'Lampu LED listrik 9 W', 0, 0, 0, 9, 10, 1, 'PCS')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
            "('OLD-1', 'Kabel lama', 0, 1, 0, 11, 12, 'MTR')",
            "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID) values "
            "(1, 'KBL-01', '2026-01-02', 120, 4000, 'A', 1)",
            "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID) values "
            "(2, 'KBL-01', '2026-01-03', 35, 4000, 'A', 2)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromLatin1(sql));
        // Several tests call StartTransaction themselves, so SetUp must not leave a transaction
        // open behind it.
        if (Tr->InTransaction())
            Tr->Commit();
    }
    // The preference data is global, not part of the fixture object. The warehouse test installs
    // one read from its own database, and without this release it would carry over into later
    // tests.
    void BeforeDetach() override { FreePreferenceData(); }
    // The order matters: the dialog is completed, then bound to the database, and only then can it
    // open its items. It is returned unshown, so a test can still set switches, the caller's text
    // or the new-item buffer. With no parent widget, the returned pointer is its sole owner.
    std::unique_ptr<TfrmItemSearch> Search()
    {
        auto f = std::make_unique<TfrmItemSearch>(nullptr);
        f->AfterConstruction();
        f->Bind(Db.get());
        f->OpenItems();
        return f;
    }
    // Shows the dialog modally; the step is the clerk at the shown dialog.
    TModalResult ShowWith(TfrmItemSearch& f, std::function<void(TfrmItemSearch*)> step)
    {
        // ShowModal blocks until the dialog closes, so the step is queued beforehand and runs
        // inside the modal loop. It waits for the window to be active because Press sends its key
        // to the widget that has the focus.
        QTimer::singleShot(0, &f, [&f, step] {
            QApplication::setActiveWindow(&f);
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            // A step that fails to close the dialog would hang the whole run. After 20 seconds
            // this records a failure and cancels the dialog, so ShowModal returns. The timer is
            // tied to the dialog and dies with it.
            QTimer::singleShot(20000, &f, [&f] {
                ADD_FAILURE() << "the dialog was left open";
                f.SetModalResult(mrCancel);
            });
            step(&f);
        });
        return f.ShowModal();
    }
    // Returns the item numbers in list order, or an empty list when the dataset is not open.
    static QStringList Listed(TfrmItemSearch& f)
    {
        QStringList rows;
        TDataSet& d = f.qryItem;
        if (!d.Active())
            return rows;
        // Reading the rows moves the dataset's cursor, and that cursor is the clerk's current row.
        // The current number is remembered here so that a check does not change what Enter takes
        // next.
        const QString current = f.GetSelectedItemNo();
        for (d.First(); !d.Eof(); d.Next())
            rows << d.FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
        d.Locate(QStringLiteral("ITEMNO"), Variant(current), 0);
        return rows;
    }
    // The pause after the last key, and a little more.
    static void Pause() { QTest::qWait(450); }
    // Types at the cursor and does not clear the box first, so a second call continues the text
    // already there. A "\b" in the text is sent as Backspace. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    static void Keys(QWidget* w, const QString& text)
    {
        ASSERT_TRUE(w->isVisible());
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // The key goes to whichever widget has the focus, not to a fixed one. After Down has moved the
    // focus into the grid, a following Return is therefore the grid's.
    static void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
    }
};

} // namespace

TEST_F(ItemSearchTest, TheListNarrowsAPauseAfterTheLastKeyEnterTakesTheRowEscLeaves)
{
    // Result is what ShowModal returns, and Item is the number selected once the dialog has
    // closed. That is also checked after Esc, where the row stays readable although the result is
    // mrCancel.
    struct Case {
        const char* Name;
        std::function<void(TfrmItemSearch*)> Step;
        TModalResult Result;
        const char* Item;
    };
    const Case cases[] = {
        {"two words in the description, Down, Enter",
         [](TfrmItemSearch* f) {
             // The blank matches any run of characters: "kabel 2,5" fits "Kabel listrik 3 x 2,5"
             // but not "Kabel listrik 2 x 1,5".
             Keys(f->editFindItemDescription, QStringLiteral("kabel 2,5"));
             // Nothing narrows while the clerk is still typing.
             EXPECT_EQ(Listed(*f).size(), 4);
             Pause();
             EXPECT_EQ(Listed(*f), QStringList{"KBL-02"});
             // Four Backspaces remove " 2,5" and leave "kabel". OLD-1 is also called "Kabel lama"
             // and KBL "Kabel (induk)", yet neither comes back.
             Keys(f->editFindItemDescription, QStringLiteral("\b\b\b\b"));
             Pause();
             EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02"})) << "ordered by description";
             Press(Qt::Key_Down);
             EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);
             Press(Qt::Key_Return);
         },
         mrOk, "KBL-02"},
        {"part of a number, Enter at once",
         [](TfrmItemSearch* f) {
             // No Pause here on purpose: the search is still waiting when Return arrives, so the
             // dialog has to run it before it takes a row.
             Keys(f->editFindItemNo, QStringLiteral("led"));
             // OK within the pause searches the number typed first.
             Press(Qt::Key_Return);
         },
         mrOk, "LMP-LED"},
        {"an apostrophe is never typed",
         [](TfrmItemSearch* f) {
             Keys(f->editFindItemNo, QStringLiteral("sm'n"));
             EXPECT_EQ(f->editFindItemNo->text(), QStringLiteral("smn"));
             Pause();
             EXPECT_EQ(Listed(*f), QStringList{"SMN-40"});
             Press(Qt::Key_Escape);
         },
         mrCancel, "SMN-40"},
        {"Enter on an empty list keeps the dialog open",
         [](TfrmItemSearch* f) {
             Keys(f->editFindItemNo, QStringLiteral("zzz"));
             Pause();
             EXPECT_TRUE(Listed(*f).isEmpty());
             // With no row to take, Return must not close the dialog with an empty number. The
             // step relies on that, since it goes on typing in the same dialog.
             Press(Qt::Key_Return);
             EXPECT_TRUE(f->isVisible());
             Keys(f->editFindItemNo, QStringLiteral("\b\b\b"));
             Pause();
             // Suspended items and parents are never listed.
             EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02", "LMP-LED", "SMN-40"}));
             // The cursor is put on a known row first, so the result does not depend on where the
             // refreshed list left it. From KBL-01, Down and PageDown lead to the last of the four
             // rows, SMN-40.
             f->qryItem.Locate(QStringLiteral("ITEMNO"), Variant(QStringLiteral("KBL-01")), 0);
             Press(Qt::Key_Down);
             Press(Qt::Key_PageDown);
             Press(Qt::Key_Return);
         },
         mrOk, "SMN-40"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh dialog, so no typed text or cursor position passes from one case
        // to the next.
        auto f = Search();
        EXPECT_EQ(ShowWith(*f, c.Step), c.Result) << c.Name;
        EXPECT_EQ(f->GetSelectedItemNo(), QString::fromLatin1(c.Item)) << c.Name;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(ItemSearchTest, TheCallersTextLandsInTheBoxItsLengthChooses)
{
    // An empty AfterPause means the list stays as it was before the pause, not that it becomes
    // empty. This table therefore cannot express a search that finds nothing.
    struct Case {
        const char* Text;
        bool ForceDescription;
        const char* NumberBox;
        const char* DescriptionBox;
        const char* Current;   // the row current before any pause
        const char* AfterPause; // the rows listed after the pause ("" unchanged)
    };
    // One character goes to the description box and longer text to the number box, unless
    // ForceDescription sends it to the description. "b" lists SMN-40 because of "abu". Of a text
    // with several lines only the last is used, after either kind of line break. A lone apostrophe
    // or percent sign is dropped, which leaves both boxes empty.
    const Case cases[] = {
        {"b", false, "", "b", "KBL-01", "KBL-01,KBL-02,SMN-40"},
        {"kb", false, "kb", "", "KBL-01", "KBL-01,KBL-02"},
        // An existing number is found at once and nothing is searched.
        {"SMN-40", false, "SMN-40", "", "SMN-40", ""},
        {"baris satu\r\nSMN-40", false, "SMN-40", "", "SMN-40", ""},
        {"baris satu\nSMN-40", false, "SMN-40", "", "SMN-40", ""},
        {"'", false, "", "", "KBL-01", ""},
        {"%", false, "", "", "KBL-01", ""},
        {"lampu", true, "", "lampu", "KBL-01", "LMP-LED"},
    };
    for (const Case& c : cases) {
        auto f = Search();
        // The switch must be set before StartSearch, which chooses the box.
        f->ForceSearchonDesc = c.ForceDescription;
        f->StartSearch(QString::fromLatin1(c.Text));
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        EXPECT_EQ(f->editFindItemNo->text(), QString::fromLatin1(c.NumberBox)) << c.Text;
        EXPECT_EQ(f->editFindItemDescription->text(), QString::fromLatin1(c.DescriptionBox)) << c.Text;
        EXPECT_EQ(f->GetSelectedItemNo(), QString::fromLatin1(c.Current)) << c.Text;
        // Taken before the pause has run out, so it holds the list as opened, for comparison in
        // the cases where nothing may be searched.
        const QStringList before = Listed(*f);
        Pause();
        const QString after = QString::fromLatin1(c.AfterPause);
        EXPECT_EQ(Listed(*f), after.isEmpty() ? before : after.split(QLatin1Char(','))) << c.Text;
        // The focus must follow the text into its box, so the clerk can type on. The cases that
        // leave both boxes empty check no focus.
        if (QString::fromLatin1(c.DescriptionBox).isEmpty() && !QString::fromLatin1(c.NumberBox).isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), f->editFindItemNo) << c.Text;
        if (!QString::fromLatin1(c.DescriptionBox).isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), f->editFindItemDescription) << c.Text;
        f->hide();
    }
}

TEST_F(ItemSearchTest, CategoryAndParentFiltersNarrowAndAllBringsTheListBackWithTheTypedSearchKept)
{
    auto f = Search();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // The choices of "Search By :" read Indonesian.
    EXPECT_EQ(f->cboFilterCategory->itemText(0), QStringLiteral("Semua"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblSearchBy"))->text(), QStringLiteral("Cari Menurut :"));
    Keys(f->editFindItemDescription, QStringLiteral("listrik"));
    Pause();
    EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02", "LMP-LED"}));
    ShotOfWindow(f.get(), "item-search");

    f->cboFilterCategory->setFocus();
    // Index 0 of this box is "Semua", 1 filters by category and 2 by parent item. Each choice
    // refills cboFilterValue, so a value can be picked only after the kind of filter.
    f->cboFilterCategory->setCurrentIndex(1);
    // The two seeded categories and one more entry.
    EXPECT_EQ(f->cboFilterValue->count(), 3);
    f->cboFilterValue->setCurrentIndex(f->cboFilterValue->findText(QStringLiteral("Bangunan")));
    // The filter and the typed text must both hold: SMN-40 is the only item in Bangunan, and its
    // description lacks "listrik". There is no Pause, because a filter acts at once, unlike
    // typing.
    EXPECT_TRUE(Listed(*f).isEmpty()) << "no building item is electric";
    f->cboFilterValue->setCurrentIndex(f->cboFilterValue->findText(QStringLiteral("Listrik")));
    EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02", "LMP-LED"}));

    f->cboFilterCategory->setCurrentIndex(2);
    // Only items with children are offered as parents.
    EXPECT_EQ(f->cboFilterValue->count(), 2);
    EXPECT_EQ(f->cboFilterValue->itemText(1), QStringLiteral("KBL - Kabel (induk)"));
    f->cboFilterValue->setCurrentIndex(1);
    EXPECT_EQ(f->ChildCount(), 2);
    // LMP-LED also matches "listrik" but is no child of KBL, so it drops out.
    EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02"}));

    f->cboFilterCategory->setCurrentIndex(0);
    EXPECT_EQ(Listed(*f), (QStringList{"KBL-01", "KBL-02", "LMP-LED"})) << "the typed search is kept";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(ItemSearchTest, ParentMembershipIsWrittenInGroupsOfAThousandAndQuoted)
{
    // 2500 numbers need three groups: 1000, 1000 and 500. The text starts with " and (" because it
    // extends a WHERE that is already there.
    QStringList many;
    for (int i = 0; i < 2500; ++i)
        many << QStringLiteral("A%1").arg(i);
    const QString condition = TfrmItemSearch::MembershipCondition(many);
    EXPECT_EQ(condition.count(QStringLiteral("i.ItemNo in (")), 3);
    EXPECT_TRUE(condition.startsWith(QStringLiteral(" and (i.ItemNo in ('A0',")));
    // An apostrophe inside a number is doubled, or it would end the SQL string early. An empty
    // list gives no condition at all, so it does not narrow the query.
    EXPECT_EQ(TfrmItemSearch::MembershipCondition({QStringLiteral("O'Neil")}), QStringLiteral(" and (i.ItemNo in ('O''Neil')) "));
    EXPECT_TRUE(TfrmItemSearch::MembershipCondition({}).isEmpty());

    // The WHERE line: the first holding WHERE, or the last before a later ORDER BY.
    EXPECT_EQ(TfrmItemSearch::FindWhereLine(TfrmItemSearch::DefaultItemLines()), 2);
    // The result is a zero-based index. Here it is 3, the line "and y=2", the last one before
    // ORDER BY, and not 2 where WHERE stands. Without a WHERE the result is -1, even if there is
    // an ORDER BY.
    EXPECT_EQ(TfrmItemSearch::FindWhereLine({"select a", "from b", "where x=1", "and y=2", "order by a"}), 3);
    EXPECT_EQ(TfrmItemSearch::FindWhereLine({"select a", "from b", "order by a"}), -1);
}

TEST_F(ItemSearchTest, QuantitiesAreReadForAllWarehousesOrOne)
{
    Tr->StartTransaction();
    // The company row must be changed and committed before LoadWith reads it. The dialog comes
    // last, since its warehouse box is expected only with MultiWarehouse on.
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = '11'"));
    if (Tr->InTransaction())
        Tr->Commit();
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    Tr->StartTransaction();
    GetPreferenceData()->LoadWith(Db.get(), Tr.get());
    Tr->Commit();
    ASSERT_TRUE(GetPreferenceData()->MultiWarehouse);
    auto f = Search();
    f->ShowQuantityField = true;
    f->ShowUnitPrice = true;
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    EXPECT_TRUE(f->pnlQuantity->isVisible());
    ASSERT_TRUE(f->cboWarehouse->isVisible()) << "the company keeps several warehouses";
    EXPECT_EQ(f->GetSelectedItemNo(), QStringLiteral("KBL-01"));
    // Both warehouses together: 120 + 35 = 155. In the second unit, at 50 MTR to the ROL, that is
    // 3 ROL (150) with 5 MTR left over. KBL-01 has no third unit, hence the dash.
    EXPECT_EQ(f->TextQty1->text(), QStringLiteral("155 MTR"));
    EXPECT_EQ(f->TextQty2->text(), QStringLiteral("3 ROL, 5 MTR"));
    EXPECT_EQ(f->TextQty3->text(), QStringLiteral("-"));
    EXPECT_EQ(f->TextUnitPrice->text(), QStringLiteral("7,500"));
    f->cboWarehouse->setCurrentIndex(f->cboWarehouse->findText(QStringLiteral("Cabang")));
    // Only the history row of warehouse 2 counts now. Going back to index 0 adds up all warehouses
    // again.
    EXPECT_EQ(f->TextQty1->text(), QStringLiteral("35 MTR"));
    f->cboWarehouse->setCurrentIndex(0);
    EXPECT_EQ(f->TextQty1->text(), QStringLiteral("155 MTR"));
    Keys(f->editFindItemNo, QStringLiteral("smn"));
    Pause();
    // An item without any history shows 0 with its own unit, not a blank and not the figure of the
    // row before.
    EXPECT_EQ(f->TextQty1->text(), QStringLiteral("0 SAK"));
}

TEST_F(ItemSearchTest, ANewItemMadeFromTheSearchReachesTheCallersBuffer)
{
    // Without the right to create items the dialog says so and stays open.
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update USERS set ITEMC = 0 where USERID = 1"));
    if (Tr->InTransaction())
        Tr->Commit();
    // The rights are held in memory, so a change in USERS takes effect only after Reload.
    GetUserPrivilage()->Reload();
    // Starts with text in it to show that AllowNewItem empties the buffer: a caller never mistakes
    // an old value for a new item. The dialog keeps the address, so the string is declared ahead
    // of both dialogs and outlives them.
    QString buffer = QStringLiteral("old");
    {
        // The scripted answers apply only inside this block, so the second half runs without them.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto f = Search();
        f->AllowNewItem(&buffer);
        EXPECT_TRUE(buffer.isEmpty());
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        QTest::mouseClick(f->edtNew, Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Anda tidak berhak membuat Barang")});
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
        EXPECT_FALSE(f->IsCreatingNewItem());
        EXPECT_TRUE(f->isVisible());
    }
    // Clears what the refused attempt may have recorded, so that the check after saving covers the
    // second half alone.
    Errors.clear();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update USERS set ITEMC = 1 where USERID = 1"));
    if (Tr->InTransaction())
        Tr->Commit();
    GetUserPrivilage()->Reload();
    auto f = Search();
    f->AllowNewItem(&buffer);
    const TModalResult result = ShowWith(*f, [](TfrmItemSearch* d) {
        Keys(d->editFindItemNo, QStringLiteral("PIPA-20"));
        Pause();
        QTest::mouseClick(d->edtNew, Qt::LeftButton);
    });
    // Making a new item closes the search with mrCancel, just as Esc does. A caller can tell the
    // two apart only by IsCreatingNewItem.
    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(f->IsCreatingNewItem());
    // The item card is a window of its own and is still open after the search has closed, so it is
    // looked for among the visible top-level windows.
    TfrmItem* card = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TfrmItem*>(w); c && c->isVisible())
            card = c;
    ASSERT_TRUE(card);
    EXPECT_EQ(card->edtItemNo->text(), QStringLiteral("PIPA-20"));
    card->edtDescription->setFocus();
    QTest::keyClicks(card->edtDescription, QStringLiteral("Pipa PVC 20 mm"));
    // Ctrl+S saves the card. The number is expected in the buffer after this, although the search
    // dialog has long since returned.
    QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(buffer, QStringLiteral("PIPA-20"));
    if (Tr->InTransaction())
        Tr->Commit();
    // A new transaction is started for the read, so it sees the row as it was committed.
    Tr->StartTransaction();
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription from Item where ItemNo = 'PIPA-20'")), QStringList{"Pipa PVC 20 mm"});
    Tr->Commit();
}

TEST_F(ItemSearchTest, ANumberIsFoundByAnyPartOfItInAnyCaseAlsoAfterItWasRenamed)
{
    Tr->StartTransaction();
    // The rename is a separate update after the insert. Search data filled only on insert would
    // still find "besar" and miss "sedang".
    for (const char* sql : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT) values "
                            "('pipa-Kecil', 'Pipa kecil', 0, 0, 0, 13, 14)",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT) values "
                            "('PIPA-BESAR', 'Pipa besar', 0, 0, 0, 15, 16)",
                            "update ITEM set ITEMNO = 'PIPA-SEDANG' where ITEMNO = 'PIPA-BESAR'"})
        ExecCommit(QString::fromLatin1(sql));
    Tr->Commit();
    struct Case {
        const char* Typed;
        const char* Listed;
    };
    // "besar" finds nothing although the description still reads "Pipa besar", because the number
    // box looks at numbers alone. In "pipa-s dang" the blank stands for the E. The order of the
    // first case holds by description (besar, kecil) as well as by character code, where P comes
    // before p.
    const Case cases[] = {
        {"pipa", "PIPA-SEDANG,pipa-Kecil"}, {"PIPA-K", "pipa-Kecil"}, {"kecil", "pipa-Kecil"},
        {"sedang", "PIPA-SEDANG"},          {"besar", ""},            {"a-s", "PIPA-SEDANG"},
        {"pi ke", "pipa-Kecil"},
        // Every number holding these begins with them: read along the item key.
        {"PIPA-S", "PIPA-SEDANG"},          {"pipa-s dang", "PIPA-SEDANG"}, {"PIPA-SEDANGX", ""},
    };
    auto f = Search();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (const Case& c : cases) {
        f->editFindItemNo->setFocus();
        // One dialog serves all cases, so the old text is selected first and the new text replaces
        // it. Here an empty expected list does mean that no row is found.
        QTest::keyClick(f->editFindItemNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->editFindItemNo, QString::fromLatin1(c.Typed));
        Pause();
        const QString listed = QString::fromLatin1(c.Listed);
        EXPECT_EQ(Listed(*f), listed.isEmpty() ? QStringList() : listed.split(QLatin1Char(','))) << c.Typed;
    }
}

TEST_F(ItemSearchTest, PercentSignsAndUnderscoresTypedAreFoundAsTheyStandInEitherBox)
{
    // A clerk who types "_" or "%" looks for numbers and descriptions holding that sign; a
    // blank alone stands for any run of characters, in one word or in several.
    Tr->StartTransaction();
    // The three numbers differ only in the character after CAT: an underscore, an X and a single
    // backslash, which is doubled here for C++. A sign wrongly read as a wildcard would bring up a
    // neighbour.
    for (const char* sql : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT) values "
                            "('CAT_01', 'Cat tembok 100% putih', 0, 0, 0, 13, 14)",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT) values "
                            "('CATX01', 'Cat tembok 1000 putih', 0, 0, 0, 15, 16)",
                            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT) values "
                            "('CAT\\01', 'Cat besi', 0, 0, 0, 17, 18)"})
        ExecCommit(QString::fromLatin1(sql));
    Tr->Commit();
    struct Case {
        bool ByNumber;
        const char* Typed;
        const char* Listed;
    };
    // "T_0" must not find CATX01, and "tembok 1_0" must not find "100%" or "1000". "A %" finds
    // nothing because no number holds a percent sign. "cat x" finds CATX01, so a blank also
    // matches an empty run.
    const Case cases[] = {
        {true, "T_0", "CAT_01"},         {true, "cat_01", "CAT_01"},       {true, "cat _01", "CAT_01"},
        {true, "A %", ""},               {true, "T\\0", "CAT\\01"},        {true, "cat x", "CATX01"},
        {false, "100%", "CAT_01"},       {false, "100% p", "CAT_01"},      {false, "tembok 1_0", ""},
        {false, "tembok 10", "CAT_01,CATX01"},
    };
    auto f = Search();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (const Case& c : cases) {
        // The number box still holds "cat x" when the first description is typed, yet "100%" must
        // list CAT_01. The box typed in last decides, and the two searches are not combined.
        QLineEdit* box = c.ByNumber ? f->editFindItemNo : f->editFindItemDescription;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));
        Pause();
        const QString listed = QString::fromLatin1(c.Listed);
        QStringList rows = Listed(*f);
        // For descriptions only numbers containing CAT are compared, so other rows do not count.
        if (!c.ByNumber)
            rows = rows.filter(QStringLiteral("CAT"));
        EXPECT_EQ(rows, listed.isEmpty() ? QStringList() : listed.split(QLatin1Char(','))) << c.Typed;
    }
}

TEST_F(ItemSearchTest, TheSettingsStripReadsIndonesianAndOpensWithAClickOnItsCaption)
{
    auto f = Search();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    EXPECT_EQ(f->lblsetting->text(), QStringLiteral("Pengaturan"));
    EXPECT_EQ(f->cbAutoSearchForm->text(), QStringLiteral("Pencarian Muncul Otomatis"));
    EXPECT_FALSE(f->SettingsExpanded());
    // The click lands 4 pixels from the left edge at half height, on the caption itself. The same
    // click opens and closes the strip.
    QTest::mouseClick(f->lblsetting, Qt::LeftButton, {}, QPoint(4, f->lblsetting->height() / 2));
    EXPECT_TRUE(f->SettingsExpanded());
    EXPECT_TRUE(f->cbAutoSearchForm->isVisible());
    QTest::mouseClick(f->lblsetting, Qt::LeftButton, {}, QPoint(4, f->lblsetting->height() / 2));
    EXPECT_FALSE(f->SettingsExpanded());
}

TEST_F(ItemSearchTest, EnterRightAfterTypingADescriptionTakesTheItemTypedNotTheRowBefore)
{
    auto f = Search();
    const TModalResult result = ShowWith(*f, [](TfrmItemSearch* d) {
        Keys(d->editFindItemDescription, QStringLiteral("semen"));
        // Return comes before the pause is over, while the list still stands on its first row.
        // Without running the waiting search first, the dialog would return KBL-01.
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(f->GetSelectedItemNo(), QStringLiteral("SMN-40"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
