// The conversion-cost, job, bill-of-material, warehouse and person searches as a clerk uses them:
// typed into, moved with the keys, closed with Enter or Esc, and what they hand back written into
// the caller's row. Every list is compared with a plain select of the rows it should hold.
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"

#include "core/UtilityText.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "ui/BOMSearchForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/ProjectJobSearchForm.h"
#include "ui/SearchForms.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <utility>

using namespace testsupport;

namespace {

// The values of one column over a dialog's list, in list order; the cursor stays where it was.
QStringList ListRows(TNvSearchForm& f, const char* field)
{
    QStringList rows;
    // A query that is not open reads as an empty list, the same as an open one without rows.
    if (!f.Query.Active())
        return rows;
    // The walk to the end moves the dialog's own cursor. Steps call this while the dialog is open
    // and then press Enter, which takes the current row, so the place must be kept.
    const int recNo = f.Query.RecNo();
    f.Query.First();
    while (!f.Query.Eof()) {
        rows << f.Query.FieldByName(QString::fromLatin1(field))->AsString();
        f.Query.Next();
    }
    // An empty list has no row to go back to.
    if (recNo > 0)
        f.Query.SetRecNo(recNo);
    return rows;
}

// Types after whatever the box holds and does not clear it: "IM" in a box seeded with "T" makes
// "TIM". A hidden box is a failure, but the fatal check returns from this helper alone and the
// calling step goes on.
void TypeInto(QLineEdit* edit, const QString& text)
{
    ASSERT_TRUE(edit->isVisible()) << edit->objectName().toStdString();
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// The key goes to whichever widget has the focus, as a real key would, and not to a box named by
// the test. After TypeInto that is normally the box just typed into; a step that lost the focus
// would show up here.
void Press(Qt::Key key)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target);
    QTest::keyClick(target, key);
}

} // namespace

// Fills the company with a small set of rows and runs each search for real. OnShown stores the
// clerk's step in the search form's show hook, the test then opens the dialog directly or through
// a picker, and the step runs inside its modal loop. Checks inside the step see the open list;
// checks after it see what was handed back.
class SearchDialogsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The rows are picked so that a wrong filter or order shows. Suspended is 0, null and 1
        // among the costs; CC-20 is inserted before CC-10; the jobs of project 71 stand in one
        // order by LINENO and in another by DESCRIPTION, and one of them has ISTOVENDOR 0.
        // "O''Neil" is SQL for a name with a single quote, and "Oneng" is the same beginning
        // without it.
        const char* rows[] = {
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (901, 'CC-20', 'Listrik pabrik', 0)",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (902, 'CC-10', 'Upah 100% lembur', 0)",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (903, 'CC-30', 'Upah borongan', null)",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (904, 'CC-40', 'Upah lama', 1)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, INDENTLEVEL) "
            "values (71, 'K-71', 'Gedung', 1, 0, 0, 0, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, INDENTLEVEL) "
            "values (72, 'K-72', 'Jembatan', 1, 0, 0, 0, 0)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values (1, 71, 3, 'J-3', 'Pondasi', 1)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values (2, 71, 1, 'J-1', 'Cat dinding', 1)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values (3, 71, 2, 'J-2', 'Cat', 1)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values (4, 71, 4, 'J-4', 'Atap', 0)",
            "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values (5, 72, 1, 'J-1', 'Tiang', 1)",
            // Bills: the table (B-T) is made of legs (B-L), which are made of wood (B-W).
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('MEJA', 'Meja', 0, 2, 'PCS')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('KAKI', 'Kaki meja', 0, 2, 'PCS')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('KAYU', 'Kayu jati', 0, 2, 'PCS')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('KURSI', 'Kursi', 0, 2, 'PCS')",
            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (1, 'B-T', 'Meja makan', 'MEJA', 0)",
            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (2, 'B-L', 'Kaki meja bubut', 'KAKI', 0)",
            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (3, 'B-W', 'Papan kayu', 'KAYU', 0)",
            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (4, 'B-K', 'Kursi makan', 'KURSI', 0)",
            "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (5, 'B-X', 'Meja lama', 'MEJA', 1)",
            "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY) values (1, 1, 'KAKI', 4)",
            "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY) values (2, 1, 'KAYU', 1)",
            "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY) values (4, 1, 'KAYU', 2)",
            "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (801, 'T', 'Toko', 0)",
            "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (802, 'TIMUR', 'Gudang timur', 0)",
            "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (803, 'BARAT', 'Gudang barat', 1)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (701, 'C-701', 'O''Neil', 0, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (702, 'C-702', 'Oneng', 0, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (703, 'V-703', 'O''Hara', 1, 1, 0)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromUtf8(sql));
    }
    // The hook still holds the last step, and steps capture locals of their test by reference.
    // Clearing it keeps a later dialog from running a step whose locals are gone.
    void TearDown() override
    {
        SetSearchFormShowHook(nullptr);
        CompanyTest::TearDown();
    }
    // Gives the expected side of the list checks. The select states the filter and order anew, so
    // the dialog is not compared with its own query.
    QStringList Rows(const QString& sql) { return RowsAfterCommit(*Db, *Tr, sql); }

    // Shows the dialog modally; the step is the clerk at the shown dialog. A step that leaves it
    // open fails the test instead of waiting for ever.
    TModalResult ShowWith(TNvSearchForm& f, std::function<void(TNvSearchForm*)> step)
    {
        // The hook has to be in place first, since the next call does not return until the dialog
        // is closed.
        OnShown(step);
        return ShowSearchForm(f);
    }
    // The clerk's step at the next search dialog shown, once it is the active window.
    static void OnShown(std::function<void(TNvSearchForm*)> step)
    {
        // The step is copied into the hook and stays there until another OnShown or a null hook
        // replaces it. It would run again for a second dialog shown in between.
        SetSearchFormShowHook([step](TNvSearchForm* d) {
            // The dialog may be destroyed before the timer fires; the guarded pointer then reads
            // null and the step is skipped.
            QPointer<TNvSearchForm> form(d);
            // The zero timer puts the step off until the event loop runs. Called straight from the
            // hook, it would run before the dialog's modal loop had started.
            QTimer::singleShot(0, d, [form, step] {
                if (!form)
                    return;
                QApplication::setActiveWindow(form);
                form->activateWindow();
                // Not a fatal check: an inactive window is reported, but the step still runs and
                // can close the dialog.
                EXPECT_TRUE(QTest::qWaitForWindowActive(form));
                // Set before the step, so it covers a step that returns without closing the
                // dialog. After 20 seconds the cancel lets the modal call return with a failure on
                // record.
                QTimer::singleShot(20000, form, [form] {
                    ADD_FAILURE() << "the dialog was left open";
                    form->SetModalResult(mrCancel);
                });
                step(form);
            });
        });
    }
};

TEST_F(SearchDialogsTest, TheConversionCostSearchNarrowsByNumberAndNameKeepsItsOrderAndTakesNoQuoteOrPercent)
{
    TfrmSearchExpense f(nullptr, Db.get(), nullptr, nullptr);
    // This search has its list once it is constructed. The job and warehouse searches below need
    // Bind and OpenQuery as well.
    f.AfterConstruction();
    // The coalesce counts an empty flag as 0. Without it, null <> 1 is unknown in SQL and CC-30
    // would drop out of the expected list; CC-40, with flag 1, is the one left out.
    const QString active = QStringLiteral("select EXPENSENO from PRODEXPENSE where coalesce(SUSPENDED, 0) <> 1");
    EXPECT_EQ(ListRows(f, "EXPENSENO"), Rows(active + QStringLiteral(" order by EXPENSENO")));
    EXPECT_TRUE(ListRows(f, "EXPENSENO").contains(QStringLiteral("CC-30"))) << "a cost whose suspended flag is empty is active";
    const TModalResult r = ShowWith(f, [&](TNvSearchForm* d) {
        // A quote and a percent sign never reach a find box: "upah%'" is typed as "upah".
        TypeInto(d->editName, QStringLiteral("upah%'"));
        EXPECT_EQ(d->editName->text(), QStringLiteral("upah"));
        // Of the rows added here this gives CC-10 "Upah 100% lembur" and CC-30 "Upah borongan".
        // "Upah lama" matches too but is suspended.
        EXPECT_EQ(ListRows(*d, "EXPENSENO"),
                  Rows(active + QStringLiteral(" and position('UPAH' in upper(EXPENSENAME)) > 0 order by EXPENSENO")));
        // The number box empties the name box and narrows by number.
        TypeInto(d->editNo, QStringLiteral("3"));
        EXPECT_TRUE(d->editName->text().isEmpty());
        EXPECT_EQ(ListRows(*d, "EXPENSENO"), QStringList{QStringLiteral("CC-30")});
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(f.GetExpenseNo(), QStringLiteral("CC-30"));
    EXPECT_EQ(f.GetSelectedExpenseID(), 903);
}

TEST_F(SearchDialogsTest, TheConversionCostPickerWritesOnlyTheNumberAndEscLeavesTheRow)
{
    TMemTable line;
    line.AddField(QStringLiteral("EXPENSENO"), TFieldType::ftString, 30);
    line.AddField(QStringLiteral("EXPENSEID"), TFieldType::ftInteger);
    line.Open();
    line.Append();
    line.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(QStringLiteral("CC-10"));
    line.FieldByName(QStringLiteral("EXPENSEID"))->SetAsInteger(902);
    line.Post();
    // References into line, so line must outlive them; the picker writes through them and the
    // checks read the same fields.
    TField& number = *line.FieldByName(QStringLiteral("EXPENSENO"));
    TField& id = *line.FieldByName(QStringLiteral("EXPENSEID"));

    OnShown([](TNvSearchForm* d) {
        // Opened on the row's number: the whole list, on that cost.
        EXPECT_EQ(d->Value(QStringLiteral("EXPENSENO")), QStringLiteral("CC-10"));
        // Moves off the row's own cost before Esc. A picker that wrote the current row in spite of
        // the cancel would then change CC-10 and be caught.
        d->Query.Next();
        QTest::keyClick(d->DBGrid1, Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectConversionCostForGrid(Db.get(), nullptr, line, number, &id, nullptr));
    EXPECT_EQ(line.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(number.AsString(), QStringLiteral("CC-10"));

    OnShown([](TNvSearchForm* d) {
        d->editNo->setFocus();
        QTest::keyClick(d->editNo, Qt::Key_Down);
        QTest::keyClick(d->editNo, Qt::Key_Return);
    });
    EXPECT_TRUE(SelectConversionCostForGrid(Db.get(), nullptr, line, number, &id, nullptr));
    EXPECT_EQ(line.State(), TDataSetState::dsEdit);
    EXPECT_EQ(number.AsString(), QStringLiteral("CC-20"));
    // Down goes from CC-10 to CC-20, whose key is 901. The 902 set at the start is still there,
    // which shows that the id field was not written.
    EXPECT_EQ(id.AsInteger(), 902) << "the key of the row is the caller's to look up";
}

TEST_F(SearchDialogsTest, TheJobSearchListsTheSubcontractedJobsOfOneProjectAndIsSeededByDescription)
{
    // Leaves three jobs of project 71: "Cat dinding", "Cat" and "Pondasi" by LINENO. "Atap" has
    // ISTOVENDOR 0 and "Tiang" belongs to project 72.
    const QString jobs = QStringLiteral("select DESCRIPTION from PROJECTJOB where PROJECTID = 71 and ISTOVENDOR = 1");
    // Each case gives the row and the list a seed should lead to. "Cat" is the whole description
    // of J-2 and also part of "Cat dinding", so both are listed and the exact one is current. With
    // an empty seed the order is by LINENO, which puts "Cat dinding" first; by description it
    // would be "Cat".
    struct Case {
        const char* seed;
        const char* current;   // the row the dialog opens on
        const char* narrowed;  // the extra condition on DESCRIPTION of the list shown
    } cases[] = {
        {"Cat", "Cat", "and position('CAT' in upper(DESCRIPTION)) > 0 order by DESCRIPTION"},
        // No job of that description: the first job, the seed narrowing the list.
        {"dinding", "Cat dinding", "and position('DINDING' in upper(DESCRIPTION)) > 0 order by DESCRIPTION"},
        {"", "Cat dinding", "order by LINENO"},
        // A line break of a pasted text is dropped.
        {"Pon\r\ndasi", "Pondasi", "and position('PONDASI' in upper(DESCRIPTION)) > 0 order by DESCRIPTION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // A new dialog for each seed, so no narrowing is left over from the case before. The
        // project is set before the query is opened and the seed is looked up last, in the opened
        // list.
        TfrmProjectJobSearch f(nullptr);
        f.AfterConstruction();
        f.Bind(Db.get());
        f.SetProject(71);
        f.OpenQuery();
        f.FindJob(QString::fromLatin1(c.seed));
        EXPECT_EQ(ListRows(f, "DESCRIPTION"), Rows(jobs + QLatin1Char(' ') + QString::fromLatin1(c.narrowed)));
        EXPECT_EQ(f.GetJobDescription(), QString::fromLatin1(c.current));
    }

    TMemTable line;
    line.AddField(QStringLiteral("JOBDESCRIPTION"), TFieldType::ftString, 255);
    line.AddField(QStringLiteral("JOBID"), TFieldType::ftInteger);
    line.Open();
    line.Append();
    // A part of a description, not a whole one, so the picker opens on a narrowed list and the
    // step has something to clear.
    line.FieldByName(QStringLiteral("JOBDESCRIPTION"))->SetAsString(QStringLiteral("dinding"));
    line.Post();
    TField& text = *line.FieldByName(QStringLiteral("JOBDESCRIPTION"));
    TField& id = *line.FieldByName(QStringLiteral("JOBID"));
    const auto RowsOf = [this](const QString& sql) { return Rows(sql); };
    // The clerk clears the box (every job again, by description), narrows by job number and
    // takes the job with Enter.
    OnShown([RowsOf](TNvSearchForm* d) {
        EXPECT_TRUE(d->editName->hasFocus());
        d->editName->selectAll();
        QTest::keyClick(d->editName, Qt::Key_Backspace);
        // Clearing the box does not bring back the order of an unseeded dialog: the list is now
        // J-2, J-1, J-3 by description, where LINENO would give J-1, J-2, J-3.
        EXPECT_EQ(ListRows(*d, "JOBNO"),
                  RowsOf(QStringLiteral("select JOBNO from PROJECTJOB where PROJECTID = 71 and ISTOVENDOR = 1 "
                                        "order by DESCRIPTION")));
        TypeInto(d->editNo, QStringLiteral("3"));
        EXPECT_EQ(ListRows(*d, "JOBNO"), QStringList{QStringLiteral("J-3")});
        Press(Qt::Key_Return);
    });
    // 71 is the project whose jobs are offered. Unlike the conversion-cost picker, this one writes
    // the key too: J-3 has ID 1.
    EXPECT_TRUE(SelectProjectJobForGrid(Db.get(), nullptr, line, text, id, nullptr, 71));
    EXPECT_EQ(text.AsString(), QStringLiteral("Pondasi"));
    EXPECT_EQ(id.AsInteger(), 1);

    // OK on an empty list closes the dialog; the row keeps what it holds.
    line.Post();
    // The row now holds "Pondasi". Whether "zzz" is added to a seeded text or replaces it, no job
    // matches and the list is empty.
    OnShown([](TNvSearchForm* d) {
        TypeInto(d->editName, QStringLiteral("zzz"));
        EXPECT_TRUE(d->IsEmptyList());
        Press(Qt::Key_Return);
    });
    EXPECT_FALSE(SelectProjectJobForGrid(Db.get(), nullptr, line, text, id, nullptr, 71));
    EXPECT_EQ(text.AsString(), QStringLiteral("Pondasi"));
    EXPECT_EQ(id.AsInteger(), 1);
    // The row was posted before the dialog opened, so browse state here shows that the picker did
    // not leave it in edit.
    EXPECT_EQ(line.State(), TDataSetState::dsBrowse);
}

TEST_F(SearchDialogsTest, TheBillSearchNarrowsOnceTheClerkStopsTypingAndEnterTakesWhatWasTyped)
{
    // Leaves four bills, in number order B-K, B-L, B-T and B-W; B-X is suspended.
    const QString active = QStringLiteral("select b.BOMNO from PRODBOM b where b.SUSPENDED = 0");
    // By description, "Kursi makan" (B-K) comes before "Meja makan" (B-T). Both Enter checks below
    // rest on this order.
    const QString byDescription =
        active + QStringLiteral(" and position('MAKAN' in upper(b.DESCRIPTION)) > 0 order by b.DESCRIPTION");
    {
        TfrmSearchBOM f(nullptr, Db.get(), nullptr, nullptr, nullptr, 0, false);
        f.AfterConstruction();
        EXPECT_EQ(ListRows(f, "BOMNO"), Rows(active + QStringLiteral(" order by b.BOMNO")));
        const TModalResult r = ShowWith(f, [&](TNvSearchForm* d) {
            auto* bills = static_cast<TfrmSearchBOM*>(d);
            EXPECT_TRUE(d->editName->hasFocus()) << "the description box is the one the dialog opens in";
            // Three quick keys: the list stays whole until 300 ms after the third.
            TypeInto(bills->editFindItemNo, QStringLiteral("kay"));
            EXPECT_EQ(ListRows(*d, "BOMNO"), Rows(active + QStringLiteral(" order by b.BOMNO")));
            // Waits for the one bill whose product contains KAY, B-W for KAYU. The limit of 3
            // seconds is far above the 300 ms delay, so a slow machine does not fail the test.
            EXPECT_TRUE(WaitFor([&] { return ListRows(*d, "BOMNO").size() == 1; }, 3000));
            EXPECT_EQ(ListRows(*d, "BOMNO"),
                      Rows(active + QStringLiteral(" and position('KAY' in upper(b.ITEMNO)) > 0 order by b.ITEMNO")));
            // Typed and taken at once: Enter narrows by the description first.
            TypeInto(d->editName, QStringLiteral("makan"));
            // No wait on purpose: the narrowing by "makan" is still pending when Enter comes.
            // Taking the list as it stood would return B-W from the earlier "kay" instead of B-K.
            Press(Qt::Key_Return);
        });
        EXPECT_EQ(r, mrOk);
        EXPECT_EQ(ListRows(f, "BOMNO"), Rows(byDescription));
        EXPECT_EQ(f.GetBOMNo(), QStringLiteral("B-K"));
    }
    TfrmSearchBOM f(nullptr, Db.get(), nullptr, nullptr, nullptr, 0, false);
    f.AfterConstruction();
    const TModalResult r = ShowWith(f, [&](TNvSearchForm* d) {
        TypeInto(d->editName, QStringLiteral("makan"));
        // Here the list is allowed to settle first, so that the moving keys work on the two
        // narrowed rows and not on the full list.
        EXPECT_TRUE(WaitFor([&] { return ListRows(*d, "BOMNO").size() == 2; }, 3000));
        Press(Qt::Key_Down);
        EXPECT_TRUE(d->editName->hasFocus()) << "the moving keys leave the focus in the box";
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(f.GetBOMNo(), QStringLiteral("B-T")) << "\"Kursi makan\", then \"Meja makan\"; the second Down stays there";
    EXPECT_EQ(f.GetItemNo(), QStringLiteral("MEJA"));
}

TEST_F(SearchDialogsTest, ABillBeingEditedKeepsOutEveryBillThatAlreadyUsesIt)
{
    // The edited bill is left out as well as its users. For 4, the chair, nothing else drops out
    // and three of the four active bills remain. For 2, the legs go and so does the table, whose
    // materials include KAKI. For 3, the wood itself, legs, chair and table account for all four,
    // so nothing is left.
    struct Case {
        int edited;
        QStringList offered;
    } cases[] = {
        // The wood is used by the legs (and through them by the table) and by the chair; nothing
        // uses the chair.
        {3, {}},
        {4, {QStringLiteral("B-L"), QStringLiteral("B-T"), QStringLiteral("B-W")}},
        {2, {QStringLiteral("B-K"), QStringLiteral("B-W")}},
        {1, {QStringLiteral("B-K"), QStringLiteral("B-L"), QStringLiteral("B-W")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edited);
        TfrmSearchBOM f(nullptr, Db.get(), nullptr, nullptr, nullptr, c.edited, true);
        f.AfterConstruction();
        // Sorted because the expected lists are written in alphabetical order and this test is
        // about which bills are offered, not their order.
        QStringList offered = ListRows(f, "BOMNO");
        offered.sort();
        EXPECT_EQ(offered, c.offered);
    }
    // A loop in the bills' materials ends instead of running away.
    ExecCommit(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY) values (3, 1, 'MEJA', 1)"));
    // The wood now needs the table, which closes the circle table, legs, wood. From bill 1 the
    // users are the wood, then legs and chair, then the table again, so no bill is left. The chair
    // is used by nothing even now, and its list is the same as before the loop.
    for (const auto& [edited, offered] : {std::pair{1, QStringList{}}, std::pair{4, QStringList{QStringLiteral("B-L"), QStringLiteral("B-T"), QStringLiteral("B-W")}}}) {
        SCOPED_TRACE(edited);
        TfrmSearchBOM looped(nullptr, Db.get(), nullptr, nullptr, nullptr, edited, true);
        looped.AfterConstruction();
        QStringList rows = ListRows(looped, "BOMNO");
        rows.sort();
        EXPECT_EQ(rows, offered);
    }
}

// The picker writes the product of the chosen bill, ITEMNO, and not the bill's number. The row
// starts on KAKI and the step moves to another bill, so an unchanged row could not pass for a
// written one.
TEST_F(SearchDialogsTest, TheBillPickerOpensOnTheProductAndWritesTheChosenBillsProduct)
{
    TMemTable line;
    line.AddField(QStringLiteral("ITEMNO"), TFieldType::ftString, 30);
    line.Open();
    line.Append();
    line.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("KAKI"));
    line.Post();
    TField& item = *line.FieldByName(QStringLiteral("ITEMNO"));
    OnShown([](TNvSearchForm* d) {
        auto* bills = static_cast<TfrmSearchBOM*>(d);
        // A product that has a bill: the whole list, on its bill.
        EXPECT_EQ(bills->editFindItemNo->text(), QStringLiteral("KAKI"));
        // All four active bills are listed although the product box holds KAKI: here the seed
        // places the cursor and does not narrow, while the job picker above narrows by its seed.
        EXPECT_EQ(ListRows(*d, "BOMNO").size(), 4);
        EXPECT_EQ(bills->GetBOMNo(), QStringLiteral("B-L"));
        QTest::keyClick(d->editName, Qt::Key_Up);
        QTest::keyClick(d->editName, Qt::Key_Return);
    });
    EXPECT_TRUE(SelectBOMForData(Db.get(), nullptr, line, &item, nullptr, nullptr, 0, false));
    EXPECT_EQ(item.AsString(), QStringLiteral("KURSI")) << "the row above B-L is B-K, whose product is the chair";
}

TEST_F(SearchDialogsTest, TheWarehouseSearchFindsByNameAndThePersonSearchTakesAQuote)
{
    // One character typed in a warehouse cell is a name: "T" is the shop itself, the list whole.
    TfrmWarehouseSearch w(nullptr);
    w.AfterConstruction();
    // The dialog needs its database before the query can open, and an open list before
    // FindWarehouse can place the cursor in it.
    w.Bind(Db.get());
    w.OpenQuery();
    w.FindWarehouse(QStringLiteral("T"));
    EXPECT_EQ(w.GetWarehouseName(), QStringLiteral("T"));
    EXPECT_EQ(ListRows(w, "NAME"), Rows(QStringLiteral("select NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME")));
    EXPECT_EQ(ShowWith(w, [&](TNvSearchForm* d) {
                  // Typed after the seeded "T", so the box searches for "TIM". That also shows
                  // that FindWarehouse left its text in the box although the list stayed whole.
                  TypeInto(d->editNo, QStringLiteral("IM"));
                  EXPECT_EQ(ListRows(*d, "NAME"), Rows(QStringLiteral("select NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 "
                                                                      "and position('TIM' in upper(NAME)) > 0")));
                  Press(Qt::Key_Return);
              }),
              mrOk);
    EXPECT_EQ(w.GetWarehouseName(), QStringLiteral("TIMUR"));
    EXPECT_EQ(w.WarehouseID(), 802);

    TfrmSearchPerson p(nullptr);
    p.AfterConstruction();
    p.Bind(Db.get());
    // Lists the persons of type 0, as the expected select below does; O'Hara, of type 1, stays
    // out.
    p.SelectKind(false);
    EXPECT_EQ(ShowWith(p, [&](TNvSearchForm* d) {
                  // Tells a kept quote from a dropped one: "o'n" matches O'Neil alone, while "on"
                  // would find Oneng. The expected select doubles the quote because it stands
                  // inside an SQL string; in the box it is typed once.
                  TypeInto(d->editName, QStringLiteral("o'n"));
                  EXPECT_EQ(d->editName->text(), QStringLiteral("o'n"));
                  EXPECT_EQ(ListRows(*d, "NAME"),
                            Rows(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = 0 and SUSPENDED <> 1 and "
                                                "position('O''N' in upper(NAME)) > 0")));
                  Press(Qt::Key_Return);
              }),
              mrOk);
    EXPECT_EQ(p.GetPersonNo(), QStringLiteral("C-701"));
    EXPECT_EQ(p.GetPersonID(), 701);
}

TEST_F(SearchDialogsTest, TheCostJobAndBillSearchesReadIndonesianAndTheirHintsNameTheColumns)
{
    // In force before the dialogs are made, since their captions and titles are what is compared,
    // and until the end of the test.
    ScopedIndonesianMessages indonesian;
    struct Case {
        const char* name;
        // A factory and not a finished dialog: each one is built in its own turn of the loop and
        // destroyed at the end of it.
        std::function<std::unique_ptr<TNvSearchForm>()> make;
        QString caption;
        QStringList titles;
    };
    const Case cases[] = {
        {"frmSearchExpense", [this] { return std::make_unique<TfrmSearchExpense>(nullptr, Db.get(), nullptr, nullptr); },
         QStringLiteral("Biaya Konversi"), {QStringLiteral("No. Biaya"), QStringLiteral("Nama Biaya")}},
        {"frmProjectJobSearch",
         [this] {
             auto f = std::make_unique<TfrmProjectJobSearch>(nullptr);
             f->Bind(Db.get());
             f->SetProject(71);
             return f;
         },
         QStringLiteral("Cari Pekerjaan"), {QStringLiteral("No. Pekerjaan"), QStringLiteral("Keterangan")}},
        {"frmSearchBOM", [this] { return std::make_unique<TfrmSearchBOM>(nullptr, Db.get(), nullptr, nullptr, nullptr, 0, false); },
         QStringLiteral("Daftar Bahan"),
         {QStringLiteral("No. BOM"), QStringLiteral("Keterangan"), QStringLiteral("No. Barang"), QStringLiteral("Keterangan Barang")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TNvSearchForm> f = c.make();
        f->AfterConstruction();
        // The cost and bill searches come out of construction with their list open, as the tests
        // above rely on; the job search has been bound and given its project but not opened.
        if (!f->Query.Active())
            f->OpenQuery();
        // Filled by the step and checked after the dialog has closed. Capturing them by reference
        // is sound because ShowWith does not return before the dialog is closed.
        QStringList hints;
        QString caption;
        QStringList titles;
        ShowWith(*f, [&](TNvSearchForm* d) {
            caption = d->windowTitle();
            for (int i = 0; i < d->DBGrid1->Columns().Count(); ++i)
                titles << d->DBGrid1->Columns().Items(i)->Title().Caption();
            // Hidden edits are passed over, so the count further down is of the boxes a clerk can
            // use.
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (e->isVisible())
                    hints << e->placeholderText();
            // The ampersand marks the shortcut letter in a Qt button text and is not part of the
            // word shown.
            EXPECT_EQ(d->btnCancel->text().remove(u'&'), QStringLiteral("Batal"));
            EXPECT_EQ(d->pnlSetting, nullptr) << "these searches have no settings strip";
            ShotsOnScreens(d, c.name, "1600x1000");
            Press(Qt::Key_Escape);
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(titles, c.titles);
        // Every find box is hinted by the title of the column it searches.
        for (const QString& hint : hints)
            EXPECT_TRUE(c.titles.contains(hint)) << hint.toStdString();
        // The loop above passes when there are no hints at all, so their number is checked too.
        // The bill search has four columns but three find boxes; the other two have a box for each
        // of their two columns.
        EXPECT_EQ(hints.size(), c.titles.size() == 4 ? 3 : 2);
    }
}

TEST_F(SearchDialogsTest, TheWarehouseAndDepartmentPickersWriteTheNameOrNumberAndTheKey)
{
    // Two numbers that differ in the last letter, PRD and PRJ, so opening on the row's department
    // takes more than a match on how it begins.
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (61, 'PRD', 'Produksi', 0, 0)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (62, 'PRJ', 'Proyek', 0, 0)"));
    TMemTable line;
    line.AddField(QStringLiteral("DEPTNO"), TFieldType::ftString, 30);
    line.AddField(QStringLiteral("WHNAME"), TFieldType::ftString, 20);
    line.AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    line.Open();
    line.Append();
    line.FieldByName(QStringLiteral("DEPTNO"))->SetAsString(QStringLiteral("PRD"));
    line.Post();

    // The department search made for the row opens on the row's department.
    TfrmDepartment d(nullptr, Db.get(), nullptr, line.FieldByName(QStringLiteral("DEPTNO")));
    // The row's DEPTNO field was handed to the constructor; construction alone opens the list and
    // puts it on PRD, with no Bind, OpenQuery or search call.
    d.AfterConstruction();
    EXPECT_EQ(d.GetDeptNo(), QStringLiteral("PRD"));
    EXPECT_EQ(d.DeptID(), 61);
    EXPECT_TRUE(d.editNo->text() == QStringLiteral("PRD"));

    OnShown([](TNvSearchForm* w) {
        // WHNAME is still empty, so there is no seed to type after. The lower-case text also shows
        // that the search does not mind case: it must find TIMUR.
        TypeInto(w->editNo, QStringLiteral("tim"));
        Press(Qt::Key_Return);
    });
    EXPECT_TRUE(SelectWarehouseForGrid(Db.get(), nullptr, line, *line.FieldByName(QStringLiteral("WHNAME")),
                                       *line.FieldByName(QStringLiteral("ID")), nullptr));
    EXPECT_EQ(line.FieldByName(QStringLiteral("WHNAME"))->AsString(), QStringLiteral("TIMUR"));
    EXPECT_EQ(line.FieldByName(QStringLiteral("ID"))->AsInteger(), 802);
}

TEST_F(SearchDialogsTest, TheProjectPickerListsTheProjectTypeAskedForAndWritesNumberAndKey)
{
    // P-1 becomes a parent when P-11 names its key, 81, in SUBPROJECTID. P-2 has no parent or
    // child but is finished. Of the three, P-11 is the one that may be offered.
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                              "INDENTLEVEL) values (81, 'P-1', 'Pabrik', 0, 0, 0, 0, 0)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                              "INDENTLEVEL, SUBPROJECTID) values (82, 'P-11', 'Pabrik gudang', 0, 0, 0, 0, 1, 81)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                              "INDENTLEVEL) values (83, 'P-2', 'Selesai', 0, 0, 1, 0, 0)"));
    // Types 0 and 1 select by TYPEOFPROJECT; 2 gives both kinds together, in number order.
    struct Case {
        int type;
        QStringList listed;
    } cases[] = {
        // A parent project of type 0 is not offered; a finished one never is.
        {0, {QStringLiteral("P-11")}},
        {1, {QStringLiteral("K-71"), QStringLiteral("K-72")}},
        {2, {QStringLiteral("K-71"), QStringLiteral("K-72"), QStringLiteral("P-11")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TMemTable line;
        line.AddField(QStringLiteral("PROJECTNO"), TFieldType::ftString, 30);
        line.AddField(QStringLiteral("PROJECTID"), TFieldType::ftInteger);
        line.Open();
        line.Append();
        line.Post();
        QStringList listed;
        OnShown([&listed](TNvSearchForm* d) {
            // Taken before anything is typed, because the next line narrows the list.
            listed = ListRows(*d, "PROJECTNO");
            TypeInto(d->editNo, QStringLiteral("1"));
            Press(Qt::Key_Return);
        });
        const bool chosen = SelectProjectForGrid(Db.get(), nullptr, line, *line.FieldByName(QStringLiteral("PROJECTNO")),
                                                 *line.FieldByName(QStringLiteral("PROJECTID")), nullptr, c.type);
        EXPECT_EQ(listed, c.listed);
        // Fatal, since without a choice the row holds nothing worth comparing.
        ASSERT_TRUE(chosen);
        // "1" narrows to the numbers holding it; the first of them is taken.
        const QString expected = c.type == 0 ? QStringLiteral("P-11") : QStringLiteral("K-71");
        // Worked through: with type 0 the "1" finds P-11; with type 1 it finds K-71, as K-72 has
        // no 1; with type 2 both K-71 and P-11 match and K-71 comes first.
        EXPECT_EQ(line.FieldByName(QStringLiteral("PROJECTNO"))->AsString(), expected);
        EXPECT_EQ(line.FieldByName(QStringLiteral("PROJECTID"))->AsInteger(), c.type == 0 ? 82 : 71);
        // The step refers to listed, which ends with this turn of the loop, so the hook must not
        // keep it.
        SetSearchFormShowHook(nullptr);
    }
}

TEST_F(SearchDialogsTest, TheCustomFieldPickerOffersTheValuesInUseAndWritesTheOneTaken)
{
    // Two items share "Jati", so a list that did not fold equal values would show it twice. Items
    // without a value must not add an empty row.
    for (const char* sql : {"update ITEM set RESERVED1 = 'Jati' where ITEMNO in ('MEJA', 'KAKI')",
                            "update ITEM set RESERVED1 = 'Mahoni' where ITEMNO = 'KAYU'"})
        ExecCommit(QString::fromLatin1(sql));
    TMemTable line;
    line.AddField(QStringLiteral("RESERVED1"), TFieldType::ftString, 80);
    line.Open();
    line.Append();
    line.FieldByName(QStringLiteral("RESERVED1"))->SetAsString(QStringLiteral("Jati"));
    line.Post();
    const QStringList inUse = Rows(QStringLiteral("select distinct RESERVED1 from ITEM where RESERVED1 is not null order by 1"));
    OnShown([&inUse](TNvSearchForm* d) {
        EXPECT_EQ(ListRows(*d, "RESERVEDDISTINCT"), inUse);
        // Opened on the value the field holds, the box empty.
        EXPECT_EQ(d->Value(QStringLiteral("RESERVEDDISTINCT")), QStringLiteral("Jati"));
        EXPECT_TRUE(d->editName->text().isEmpty());
        // Taken from the middle of "Mahoni", so the match has to work anywhere in the value and
        // not just at its beginning.
        TypeInto(d->editName, QStringLiteral("hon"));
        EXPECT_EQ(ListRows(*d, "RESERVEDDISTINCT"), QStringList{QStringLiteral("Mahoni")});
        Press(Qt::Key_Return);
    });
    // The row opened on "Jati" and must now hold "Mahoni", so a picker that returned true without
    // writing would fail the next check.
    EXPECT_TRUE(SelectItemReservedValue(Db.get(), nullptr, line, *line.FieldByName(QStringLiteral("RESERVED1")), 1));
    EXPECT_EQ(line.FieldByName(QStringLiteral("RESERVED1"))->AsString(), QStringLiteral("Mahoni"));
}
