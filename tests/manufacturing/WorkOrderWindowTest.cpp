// The work-order window as a clerk uses it: opened by its page, jobs taken from a sales order
// ("Select SO", the quantity questions answered), a job's quantity typed into the grid and its
// lines scaled, a job closed with the space bar, saved with Ctrl+S while a cell is still open; a
// refused save keeps every job typed and stores nothing; the order printed through its template
// to PDF; the window in Indonesian.

#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/PreviewWindow.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "manufacturing/ProductionMasterForms.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "manufacturing/WorkOrderForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPageForms.h"
#include "templates/TemplatesDM.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "ui/SICMHistoryForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::ClerkKeyboard;
using testsupport::RowsOnFile;

namespace {

// Drives the real work-order window with key presses and mouse clicks and then compares what is on
// file. SetUp stores a small company, signs in a clerk and registers the pages. Open builds the
// window and puts scripted answers in place of its searches. Message boxes take their answers from
// Dialogs, which are queued before the step that asks, and error messages gather in Errors, so a
// test that goes well ends with Errors empty. Window state is read through the widgets or
// Module(), stored state through Rows. The order of SetUp is undone in TearDown, windows first and
// database last.
class WorkOrderWindowTest : public LedgerTest {
protected:
    // The steps depend on each other: the rows are committed before the program's database module
    // is attached, the user and the rights exist before the sign-in, and the page registry is open
    // before the production forms enter it. Dialogs is filled by the last call, so nothing before
    // it may use the pointer.
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The bill makes 2 chairs of 3 kg, 5 nails and 1.5 hours, which is 1.5 kg, 2.5 nails and
        // 0.75 hours a chair. Its minimum of 4 lies above both order lines (3 and 2), so taking
        // the order raises the quantity question twice. Many expected figures below follow from
        // these rows; changing one means working them out again.
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M1', 'Kayu', 0, 0, 'KG', 1200)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M2', 'Paku', 0, 1, 'PCS', 250.5)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, "
                 "'CC-1', 'Jam mesin', 1500.25, 0)",
                 "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT, UNITRATIO, BOMISDEFAULT, "
                 "SUSPENDED) values (1, 'B-1', 'Kursi makan', 'P', 2, 4, 'PCS', 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 1, 'M1', 3, 'KG', 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 2, 'M2', 5, 'PCS', 1)",
                 "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (1, 1, 1, 1.5)",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 10)",
                 "insert into SODET (SOID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, QTYSHIPPED) values (1, 1, "
                 "'P', 'Kursi', 3, 'PCS', 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, QTYSHIPPED) values (1, 2, "
                 "'P', 'Kursi', 2, 'PCS', 1, 0)",
             })
            Exec(QString::fromLatin1(s));
        Commit();
        testsupport::AttachProgramDatabase(Dm, Db.get());
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        // Production orders and both kinds of cost start out permitted. Tests about hidden costs
        // take rights away from this same user later on, so a right added or dropped here shifts
        // what they prove.
        ExecCommit(QStringLiteral("update USERS set PORDERC = 1, PORDERE = 1, PORDERV = 1, STDCOSTC = 1, STDCOSTR = 1, "
                                  "CONVSTDCOSTC = 1, CONVSTDCOSTR = 1 where USERID = 1"));
        testsupport::SignInUser(1);
        testsupport::OpenPageRegistry();
        // Makes the page that Open asks for by name known to the registry. The cards for persons
        // and departments are not covered by this call; the test that opens them registers the
        // manufacture forms itself.
        RegisterProductionForms();
        testsupport::RecordShownDialogs(Errors, Dialogs);
    }
    // Runs in the reverse of SetUp: windows close while their database is still attached and while
    // Dialogs can still answer a question asked on closing. Detaching first would leave open
    // windows holding data sets without their database.
    void TearDown() override
    {
        // The print hook is static and so outlives a window and a test. The preview test installs
        // one that refers to its own local variables, which are gone by now, so it is replaced
        // with an empty one.
        TfrmWorkOrder::SetPrintHook({});
        testsupport::ClosePageWindows(Dialogs);
        testsupport::DetachProgramDatabase(Dm);
        LedgerTest::TearDown();
    }
    // Opens the window on the stored order with this ID, or on a new one for -1. It returns null
    // when the page gave no window, which is why the tests assert the pointer before using it.
    TfrmWorkOrder* Open(int id = -1)
    {
        auto* found = testsupport::OpenPageWindow<TfrmWorkOrder>("TShowPage_WorkOrder", "frmWorkOrder", id, Errors);
        if (!found)
            return nullptr;
        // Stands in for the item search: a product search yields P and a material search yields
        // M1, whatever was typed. The typed text is logged with a prefix, so a test can prove
        // which search opened and what was handed to it. The hooks hold the fixture's address,
        // which stays valid because TearDown closes the windows first.
        found->SearchItem = [this](const QString& typed, bool product) {
            Searched << (product ? QStringLiteral("product:") : QStringLiteral("item:")) + typed;
            return product ? QStringLiteral("P") : QStringLiteral("M1");
        };
        // Answers -1, which matches no bill on file, so a job typed under an unknown description
        // stays without lines. The refused-save test rests on that.
        found->SearchBOM = [this](const QString& typed) {
            Searched << QStringLiteral("bom:") + typed;
            return -1;
        };
        found->SearchExpense = [](const QString&) { return QStringLiteral("CC-1"); };
        // Picks the one sales order SetUp stored, by its SOID. Its two lines are what
        // SelectTheOrder turns into jobs.
        found->ChooseSalesOrders = [] { return QList<int>{1}; };
        return found;
    }
    // Gives the field the focus, types and leaves with Tab, so that whatever the field does on
    // being left has happened when this returns. Nothing is cleared first: the text joins what the
    // field already holds.
    static void Type(QWidget* w, const QString& text)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Sends Ctrl+S to whichever widget has the focus, as a real keyboard would. That matters when
    // a grid cell is being edited, because the key then reaches the cell's editor and not the
    // form. Some widget must have the focus when this is called.
    static void Save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
    // Reads by the company's file path and not through the window's module, so it shows what was
    // stored and not what is merely typed. A row comes back as one string with its columns joined
    // by "|", for example "Kursi makan|M1|6.75".
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    static void Shots(QWidget* form, const char* name) { testsupport::ShotsOnScreens(form, name, "1920x1080"); }
    // The jobs from the sales order: the bill makes at least 4, the order wants 3 and 2; the
    // clerk takes the order's quantities.
    void SelectTheOrder(TfrmWorkOrder& w)
    {
        // The answers are queued before the click because the questions come up while the click is
        // still being handled. There are two, one for each order line, since 3 and 2 are both
        // below the bill's minimum of 4.
        Dialogs->Answer(mrYes);
        Dialogs->Answer(mrYes);
        QTest::mouseClick(w.btnSelectSO, Qt::LeftButton);
        // A failed ASSERT returns from this helper alone, which is also why the helper must be
        // void. The calling test goes on to its own checks.
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // Questions keeps counting through the whole test, so this holds when the helper runs
        // before anything else has asked. Tests that ask more afterwards compare with a count they
        // took themselves.
        ASSERT_EQ(Dialogs->Questions().size(), size_t(2));
    }

    // The program-wide database module, attached to the test's database in SetUp and detached in
    // TearDown after the windows are closed.
    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    // Messages shown since the test began. They stay until cleared, so a test that provokes one on
    // purpose clears the list before it goes on to check for none.
    QStringList Errors;
    QStringList Searched;
};

// The material lines as "job|item|quantity", jobs in the order of their IDs and lines in the order
// of SEQ, so the expected lists can be compared as they stand.
const char* const JobMaterialRows = "select d.JOBDESCRIPTION, m.ITEMNO, m.QUANTITY from WODETMAT m join WODET d on d.ID = "
                                 "m.WODETID order by d.ID, m.SEQ";

} // namespace

// The order's two lines become two jobs (3 and 2 chairs, the second named "Kursi makan_1"); the
// clerk types 4.5 into the first job's volume: its lines scale by 1.5 (4.5 kg x 1.5 = 6.75, 7.5
// nails x 1.5 = 11.25, 2.25 hours x 1.5 = 3.375); the second job is closed with the space bar;
// Ctrl+S from the open cell stores it all.
TEST_F(WorkOrderWindowTest, JobsFromASalesOrderTypedAndSavedWithCtrlS)
{
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->edtWONo);
    // Kept to prove that the number proposed when the window opened is the one under which the
    // order is stored.
    const QString number = w->edtWONo->text();
    EXPECT_FALSE(number.isEmpty());
    Type(w->edtDescription, QStringLiteral("Pesanan Maret"));
    SelectTheOrder(*w);
    // The last job filled is the current one, so the tab names the second job of two. The Space
    // below therefore falls on "Kursi makan_1" without any move to it first.
    EXPECT_EQ(w->JobPages->tabText(0), QStringLiteral("#2 | 2 ") + ProductionText::JOB_TAB.Text());
    EXPECT_EQ(w->grdJob->model()->rowCount(), 2);

    w->grdJob->setFocus(Qt::OtherFocusReason);
    // The steps run in the order of the chain; the Then calls pick the column between two keys.
    // Space closes the second job, then Up goes to the first. Ctrl+A marks the old quantity so
    // that 4.5 replaces it and is not added to the digits there. No Enter follows, which leaves
    // the cell open on purpose.
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] { w->grdJob->SetSelectedIndex(TfrmWorkOrder::jcClose); })
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Up)
                    .Then([&] { w->grdJob->SetSelectedIndex(TfrmWorkOrder::jcQuantity); })
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("4.5"))
                    .Type());
    // Confirms the condition this test is about: 4.5 is still in the open editor when Ctrl+S
    // arrives. Had the cell closed already, the save would prove nothing about taking an
    // unfinished entry.
    EXPECT_TRUE(w->grdJob->EditorMode());
    Shots(w, "frmWorkOrder");
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select WONO, DESCRIPTION from WO")), QStringList{number + QStringLiteral("|Pesanan Maret")});
    // STATUS is the last column: 0 for the open job and 2 for the one closed with Space. SOSEQ
    // still ties each job to its order line after the quantity was changed by hand.
    EXPECT_EQ(Rows(QStringLiteral("select JOBDESCRIPTION, QUANTITY, SOSEQ, STATUS from WODET order by ID")),
              (QStringList{QStringLiteral("Kursi makan|4.5|1|0"), QStringLiteral("Kursi makan_1|2|2|2")}));
    // Only the job whose quantity was typed is rescaled. The second keeps the lines for its 2
    // chairs: 2 x 1.5 = 3 kg and 2 x 2.5 = 5 nails.
    EXPECT_EQ(Rows(QString::fromLatin1(JobMaterialRows)),
              (QStringList{QStringLiteral("Kursi makan|M1|6.75"), QStringLiteral("Kursi makan|M2|11.25"),
                           QStringLiteral("Kursi makan_1|M1|3"), QStringLiteral("Kursi makan_1|M2|5")}));
    EXPECT_EQ(Rows(QStringLiteral("select e.QUANTITY from WODETEXPENSE e join WODET d on d.ID = e.WODETID order by d.ID")),
              (QStringList{QStringLiteral("3.375"), QStringLiteral("1.5")}));
    // A save with Ctrl+S stores the order and leaves the window open.
    EXPECT_TRUE(w->isVisible());
}

// A job typed with Ctrl+I and no lines cannot be saved: the message names the missing lines,
// nothing is stored and the job stays; a material taken from the item search and its quantity
// typed, the order saves.
TEST_F(WorkOrderWindowTest, ARefusedSaveKeepsTheJobsTyped)
{
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    w->grdJob->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_I, Qt::ControlModifier)
                    .Text(QStringLiteral("Rangka"))
                    .Key(Qt::Key_Tab)
                    .Type());
    // The bill search opened once and was handed an empty text, not "Rangka". As it answers -1,
    // the job has neither materials nor costs when it is saved.
    EXPECT_EQ(Searched, QStringList{QStringLiteral("bom:")});
    Save();
    // Compares the whole list, so the refusal must give this one message and no second one after
    // it.
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_EMPTY.Text(), {ProductionText::MATERIAL_EXPENSE.Text()})});
    EXPECT_TRUE(Rows(QStringLiteral("select ID from WO")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from WODET")).isEmpty());
    EXPECT_EQ(w->grdJob->model()->rowCount(), 1);
    // The refusal's message would otherwise still be in the list when the second save is checked
    // for having none.
    Errors.clear();
    w->grdMaterial->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_I, Qt::ControlModifier)
                    .Then([&] { w->grdMaterial->SetSelectedIndex(TfrmWorkOrder::mcQuantity); })
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("2"))
                    .Type());
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QString::fromLatin1(JobMaterialRows)), QStringList{QStringLiteral("Rangka|M1|2")});
    // No cost was typed: the 1200 is M1's DEFSTANDARDCOST from SetUp, taken over when the item was
    // chosen.
    EXPECT_EQ(Rows(QStringLiteral("select m.COST from WODETMAT m")), QStringList{QStringLiteral("1200")});
}

// "Work Order" of the Preview menu prints the saved order through its template: the PDF carries
// its jobs and their materials.
TEST_F(WorkOrderWindowTest, PreviewPrintsTheWorkOrderToPdf)
{
    // The template is made and committed before the window opens, because a new work order takes
    // its template at opening. The check of TEMPLATEID below proves that it took this one; without
    // it the preview would print through something else or nothing. The inner block ends the
    // template module before the commit.
    int templateID = 0;
    {
        TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
        templateID = templates.CreateDefaultTemplate(19, QStringLiteral("Perintah Kerja"), QString());
    }
    Commit();
    ASSERT_GT(templateID, 0);
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Module().tblWO.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), templateID);
    SelectTheOrder(*w);
    QString title;
    bool previewed = false;
    // Records what the window hands to printing: the title and whether a preview was asked for.
    // The lambda writes to local variables of this test, so it must not be called after the test
    // body; TearDown removes it.
    TfrmWorkOrder::SetPrintHook([&](TfrxReport&, const QString& t, bool preview) {
        title = t;
        previewed = preview;
    });
    w->popPreview->findChild<QAction*>(QStringLiteral("mnuWorkOrder"))->trigger();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(title, w->windowTitle());
    // The test never saved, yet both jobs are on file: asking for the preview stored the new order
    // before printing it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODET")), QStringList{QStringLiteral("2")});
    QString text;
    // Fetches the text of the preview that is shown, so the checks below look at the printed pages
    // and not at the window's fields. The order number is taken from the module, since it is not
    // known beforehand.
    ASSERT_TRUE(testsupport::ShownPreviewText(text));
    for (const QString& expected : {w->Module().NumberText, QStringLiteral("Kursi makan"), QStringLiteral("Kursi makan_1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The window in Indonesian: its labels, grid columns and job page.
TEST_F(WorkOrderWindowTest, WindowSpeaksIndonesian)
{
    // Must stand before Open, because the window takes its captions while it is built. The object
    // lasts until the end of the test body.
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    // The "&" is part of the caption: Qt underlines the letter after it and uses it as the label's
    // shortcut key.
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblWONo"))->text(), QStringLiteral("No. &PK"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Perintah Kerja"));
    EXPECT_EQ(w->btnSelectSO->text(), QStringLiteral("Pilih PP"));
    EXPECT_EQ(w->grdJob->Columns()[TfrmWorkOrder::jcJobDescription]->Title().Caption(), QStringLiteral("Keterangan Pekerjaan"));
    EXPECT_EQ(w->grdMaterial->Columns()[TfrmWorkOrder::mcTaken]->Title().Caption(), QStringLiteral("Diambil"));
    // With no job yet the tab carries its bare name; the place and count that SelectTheOrder's
    // jobs bring are absent.
    EXPECT_EQ(w->JobPages->tabText(0), QStringLiteral("Pekerjaan"));
    EXPECT_EQ(w->Pages->tabText(0), QStringLiteral("Bahan"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Perintah Kerja Baru"));
    Shots(w, "frmWorkOrder-id");
}

// A job typed as a clerk types it in a new work order: the bill's description in the job's first
// cell, Enter, the product's first letter opens the item search (the letter handed to it), the
// product taken; the job takes the bill's materials; its quantity typed, Enter; Ctrl+S.
TEST_F(WorkOrderWindowTest, AJobTypedIntoTheGridTakesTheProductChosenInTheSearchAndItsBill)
{
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    // The cell is chosen without opening an editor: the first letter typed has to open it, as it
    // does for a clerk. Pending events are handled first so that the focus has settled before keys
    // are sent.
    w->grdJob->setFocus();
    w->grdJob->SetSelectedIndex(TfrmWorkOrder::jcJobDescription);
    QApplication::processEvents();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Kursi makan")).Key(Qt::Key_Return).Type(5000)) << Errors.join(u'|').toStdString();
    // Enter moves on from the description to the product cell, so the next letter lands there
    // without the column being set by the test.
    EXPECT_EQ(w->grdJob->SelectedIndex(), TfrmWorkOrder::jcProduct);
    // One letter is enough to open the search. The wait inside the chain gives the search and the
    // filling of the job time to finish before the chain ends.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("K")).Then([] { QTest::qWait(300); }).Type(5000)) << Errors.join(u'|').toStdString();
    // The list holds the product search alone, with the typed letter handed over. No bill search
    // was needed, unlike for the unknown "Rangka" in the refused save.
    EXPECT_EQ(Searched, QStringList{QStringLiteral("product:K")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The field holds the search's answer P and not the typed K.
    EXPECT_EQ(w->Module().tblWODet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("P"));
    // No column is set here: choosing the product must have left the cursor on the quantity, or
    // the 2 would have gone into another cell and the stored row below would differ.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000)) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    Save();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The cast drops the decimals so that the comparison is with plain "2". It also tells the
    // typed quantity from the bill's own, whose minimum is 4.
    EXPECT_EQ(Rows(QStringLiteral("select JOBDESCRIPTION, ITEMNO, cast(QUANTITY as integer) from WODET")),
              QStringList{QStringLiteral("Kursi makan|P|2")});
    EXPECT_EQ(Rows(QStringLiteral("select m.ITEMNO from WODETMAT m order by m.SEQ")), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
}

// The job menu's "Material Release" and "Product Result" list the releases and results of the
// current job, in date order, in the history window titled with the job; they open no new
// release or result.
TEST_F(WorkOrderWindowTest, TheJobMenuListsTheReleasesAndResultsOfTheCurrentJob)
{
    // The rows are laid out to catch a wrong order and a wrong filter. MR-2 (9 March) has a lower
    // ID than MR-1 (5 March), so listing by ID would turn the two round. MR-9 (6 March) belongs to
    // the other job, 52, of the same work order and would appear between them if the list went by
    // order and not by job.
    for (const char* s : {
             "insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, UPDATEMR) values (50, 'WO-50', '2026-03-01', '2026-03-31', "
             "0, 0)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS) values (51, 50, 'Rangka', "
             "'P', 2, 'PCS', 1, 0)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS) values (52, 50, 'Jok', "
             "'P', 2, 'PCS', 1, 0)",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST) values (51, 1, 'M1', 3, 'KG', 1, 1200)",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST) values (52, 1, 'M2', 3, 'PCS', 1, 250)",
             "insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID) values (61, 'MR-2', '2026-03-09', 50)",
             "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID, WOSEQ) values (61, 1, 'M1', 1, 1, 51, 1)",
             "insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID) values (62, 'MR-1', '2026-03-05', 50)",
             "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID, WOSEQ) values (62, 1, 'M1', 1, 1, 51, 1)",
             "insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID) values (63, 'MR-9', '2026-03-06', 50)",
             "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID, WOSEQ) values (63, 1, 'M2', 1, 1, 52, 1)",
             "insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID) values (71, 'PR-1', '2026-03-10', 50)",
             "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID, PORTION) values (71, 1, 'P', 1, 1, 51, 50)",
         })
        ExecCommit(QString::fromLatin1(s));
    TfrmWorkOrder* w = Open(50);
    ASSERT_TRUE(w);
    TdmWorkOrder& dm = w->Module();
    // Makes "Rangka" the current job. The menu actions take no job of their own, so this position
    // decides what they list.
    ASSERT_TRUE(dm.tblWODet.Locate(QStringLiteral("ID"), Variant(51), 0));
    // For each menu action, the document numbers expected in order and the kind the history window
    // must report: 5 for releases and 6 for results.
    const struct {
        const char* Action;
        QStringList Numbers;
        int Kind;
    } cases[] = {
        {"mnuMaterialRelease", {QStringLiteral("MR-1"), QStringLiteral("MR-2")}, 5},
        {"mnuProductResult", {QStringLiteral("PR-1")}, 6},
    };
    for (const auto& c : cases) {
        QAction* action = w->popJob->findChild<QAction*>(QLatin1String(c.Action));
        ASSERT_TRUE(action) << c.Action;
        action->trigger();
        // Held in a QPointer, which turns null if the window is deleted, so the checks never touch
        // a window that is gone.
        QPointer<TfrmSICMHistory> history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
        ASSERT_TRUE(history) << c.Action;
        QStringList numbers;
        // Column 1 of the history holds the document number; its rows are read from top to bottom,
        // so the comparison covers the order too.
        for (int row = 0; row < history->RowCount(); ++row)
            numbers << history->Cell(row, 1);
        EXPECT_EQ(numbers, c.Numbers) << c.Action;
        EXPECT_EQ(history->HistoryKind(), c.Kind) << c.Action;
        EXPECT_TRUE(history->Caption().endsWith(QStringLiteral(" Rangka"))) << history->Caption().toStdString();
        // Closed before the next round, so that the search for a history window there does not
        // meet the one for releases.
        history->close();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Still the three releases inserted above: listing them created no new one.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATRLS")), QStringList{QStringLiteral("3")});
}

// The jobs, materials and costs carry ten free fields each: their columns stay hidden until the
// work-order template (jobs) or the formula template (materials, costs) names them, and then
// show under the template's caption.
TEST_F(WorkOrderWindowTest, TheTemplatesShowTheFreeFieldsOfJobsMaterialsAndCosts)
{
    // Lists the free-field columns that can be seen, as "field=caption". The name is matched by
    // part because jobs call theirs ITEMRESERVED1 to ITEMRESERVED10, while materials and costs use
    // RESERVED1 to RESERVED10.
    const auto shown = [](TNvDBGrid* grid) {
        QStringList out;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TColumn* c = grid->Columns()[i];
            if (c->FieldName().contains(QStringLiteral("RESERVED")) && c->Visible())
                out << c->FieldName() + u'=' + c->Title().Caption();
        }
        return out;
    };
    // Lists the same columns whether visible or not, which separates "hidden" from "not there":
    // ten must exist in each grid even when none of them shows.
    const auto fields = [](TNvDBGrid* grid) {
        QStringList out;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName().contains(QStringLiteral("RESERVED")))
                out << grid->Columns()[i]->FieldName();
        return out;
    };
    {
        TfrmWorkOrder* fresh = Open(-1);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fields(fresh->grdJob).size(), 10);
        EXPECT_EQ(fields(fresh->grdMaterial).size(), 10);
        EXPECT_EQ(fields(fresh->grdExpense).size(), 10);
        EXPECT_TRUE(shown(fresh->grdJob).isEmpty());
        EXPECT_TRUE(shown(fresh->grdMaterial).isEmpty());
        EXPECT_TRUE(shown(fresh->grdExpense).isEmpty());
        fresh->close();
    }
    // Template entries are matched to fields by section and SEQ. For jobs, SEQ 10 is ITEMRESERVED1
    // and SEQ 19 is ITEMRESERVED10, so the two rows test both ends of the range. In the formula
    // template, section 2 SEQ 8 is the materials' RESERVED1, and section 6 SEQ 6 is the costs'
    // RESERVED1. Neither template is a default; they apply because the work order names 901 and
    // 902.
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (901, 19, 'Perintah', 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (901, 2, 10, 'Warna', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (901, 2, 19, 'Catatan', 1)",
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (902, 20, 'Formula', 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (902, 2, 8, 'Gudang', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (902, 6, 6, 'Mesin', 1)",
             "insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, UPDATEMR, TEMPLATEID, FORMULATEMPLATEID) values (50, "
             "'WO-50', '2026-03-01', '2026-03-31', 0, 0, 901, 902)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS, ITEMRESERVED1) values (51, "
             "50, 'Rangka', 'P', 2, 'PCS', 1, 0, 'Merah')",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST, RESERVED1) values (51, 1, 'M1', 3, "
             "'KG', 1, 1200, 'G-1')",
         })
        ExecCommit(QString::fromLatin1(s));
    TfrmWorkOrder* w = Open(50);
    ASSERT_TRUE(w);
    // Both ends of the range show while the eight fields between them, which the template does not
    // list, stay hidden.
    EXPECT_EQ(shown(w->grdJob), (QStringList{QStringLiteral("ITEMRESERVED1=Warna"), QStringLiteral("ITEMRESERVED10=Catatan")}));
    EXPECT_EQ(shown(w->grdMaterial), QStringList{QStringLiteral("RESERVED1=Gudang")});
    EXPECT_EQ(shown(w->grdExpense), QStringList{QStringLiteral("RESERVED1=Mesin")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The unit of a job or material is chosen only in a company that keeps more than one unit per
// item: otherwise neither grid shows its unit column.
TEST_F(WorkOrderWindowTest, TheUnitColumnsFollowTheCompanysUnitPreference)
{
    // The unit preference belongs to the whole program. This guard keeps the changes made in the
    // loop from reaching tests that run later.
    testsupport::ScopedPreferences preferences;
    // Finds the column by field name, so its position does not matter. A grid without the column
    // counts as not showing it.
    const auto unitShown = [](TNvDBGrid* grid) {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String("UNIT"))
                return grid->Columns()[i]->Visible();
        return false;
    };
    for (const bool multiUnit : {false, true}) {
        // The preference is set and the earlier window deleted before the next one opens, because
        // a window already built would still show the columns of the round before.
        GetPreferenceData()->MultiUnit = multiUnit;
        testsupport::DeleteOpenForms();
        TfrmWorkOrder* w = Open(-1);
        ASSERT_TRUE(w);
        EXPECT_EQ(unitShown(w->grdJob), multiUnit);
        EXPECT_EQ(unitShown(w->grdMaterial), multiUnit);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The person and department lists offer "<New Person In Charge>" and "<New Production
// Department>" first: picking one opens its card, and what the card saves becomes the work
// order's person (or department).
TEST_F(WorkOrderWindowTest, TheNewEntriesOfThePersonAndDepartmentListsOpenTheirCardsAndTakeWhatIsSaved)
{
    // Waits for a visible form with this object name, looking through all widgets since a card is
    // a window of its own and no child of the work order. If none comes in time the pointer stays
    // null, and the caller's assertion stops the test.
    const auto waitForCard = [](const char* name) {
        QPointer<TAnchestorForm> card;
        WaitFor([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<TAnchestorForm*>(w); f && f->objectName() == QLatin1String(name) && f->isVisible())
                    card = f;
            return !card.isNull();
        });
        return card;
    };
    // The fixture does not register these forms. Without this call, the lists would have no
    // registered card to open for their first entry.
    RegisterManufactureForms();
    TfrmWorkOrder* w = Open(-1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboPersonInCharge->HasEmptyEntry(), true);
    EXPECT_EQ(w->cboPersonInCharge->itemText(0), QStringLiteral("<") + ProductionText::NEW_PERSON_IN_CHARGE.Text() + u'>');
    // Row 0 is the "<New ...>" entry. Picking it opens the card and does not itself choose a
    // person.
    w->cboPersonInCharge->SelectRow(0);
    QPointer<TAnchestorForm> person = waitForCard("frmInCharge");
    ASSERT_TRUE(person);
    auto* number = person->findChild<QLineEdit*>(QStringLiteral("editChargeNo"));
    ASSERT_TRUE(number);
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("PJ-7"));
    QTest::keyClicks(person->findChild<QWidget*>(QStringLiteral("edtName")), QStringLiteral("Budi"));
    QTest::mouseClick(person->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    // A closed card may be deleted or merely hidden, so either one counts as closed. The error
    // texts are printed on failure because a refused save would keep the card open.
    ASSERT_TRUE(WaitFor([&] { return person.isNull() || !person->isVisible(); })) << Errors.join(u'|').toStdString();
    const QString personID = Rows(QStringLiteral("select INCHARGEID from PERSONINCHARGE where INCHARGENO = 'PJ-7'")).value(0);
    // Guards the comparison that follows: when no row is found, value(0) gives an empty text,
    // which would equal the work order's still empty field and pass without a person.
    ASSERT_FALSE(personID.isEmpty());
    // Waited for and not read at once, because the work order may take the new ID a moment after
    // the card has closed.
    EXPECT_TRUE(WaitFor([&] { return w->Module().tblWO.FieldByName(QStringLiteral("PERSONINCHARGEID"))->AsString() == personID; }));

    EXPECT_EQ(w->cboProdDepartment->itemText(0), QStringLiteral("<") + STR_NEWPRODDEPARTMENT.Text() + u'>');
    // The same path for the department. Its card asks for a name alone, so the new row is looked
    // up by that name.
    w->cboProdDepartment->SelectRow(0);
    QPointer<TAnchestorForm> department = waitForCard("frmProdDepartment");
    ASSERT_TRUE(department);
    auto* name = department->findChild<QLineEdit*>(QStringLiteral("edtName"));
    ASSERT_TRUE(name);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Perakitan"));
    QTest::mouseClick(department->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return department.isNull() || !department->isVisible(); })) << Errors.join(u'|').toStdString();
    const QString departmentID =
        Rows(QStringLiteral("select PRODDEPARTMENTID from PRODDEPARTMENT where PRODDEPARTMENTNAME = 'Perakitan'")).value(0);
    ASSERT_FALSE(departmentID.isEmpty());
    EXPECT_TRUE(
        WaitFor([&] { return w->Module().tblWO.FieldByName(QStringLiteral("PRODDEPARTMENTID"))->AsString() == departmentID; }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Costs show in the company's currency: the job's total, a material's cost and total and a
// conversion cost's rate and total carry its symbol.
TEST_F(WorkOrderWindowTest, CostsShowInTheCompanysCurrency)
{
    // The symbol is set on the company's default currency, and the order is given one material and
    // one conversion cost so that each cost field checked below has a value to format.
    for (const char* s : {
             "update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = (select DEFAULTCURRENCYID from COMPANY)",
             "insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, UPDATEMR) values (50, 'WO-50', '2026-03-01', '2026-03-31', "
             "0, 0)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS) values (51, 50, 'Rangka', "
             "'P', 2, 'PCS', 1, 0)",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST) values (51, 1, 'M1', 3, 'KG', 1, 1200)",
             "insert into WODETEXPENSE (WODETID, SEQ, PRODEXPENSEID, QUANTITY, STANDARDCOST) values (51, 1, 1, 2, 1500.25)",
         })
        ExecCommit(QString::fromLatin1(s));
    // Makes sure the default currency exists. Without such a row the update above would change
    // nothing, and the checks below would fail for a reason that has nothing to do with the
    // window.
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from CURRENCY c join COMPANY m on m.DEFAULTCURRENCYID = c.CURRENCYID")),
              QStringList{QStringLiteral("1")});
    TfrmWorkOrder* w = Open(50);
    ASSERT_TRUE(w);
    TdmWorkOrder& dm = w->Module();
    // DisplayText is the value as formatted for showing, where the symbol appears. The stored
    // value is a bare number.
    const auto shown = [](TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field))->DisplayText(); };
    EXPECT_TRUE(shown(dm.tblWODetMat, "COST").startsWith(QStringLiteral("Rp "))) << shown(dm.tblWODetMat, "COST").toStdString();
    EXPECT_TRUE(shown(dm.tblWODetMat, "TOTALCOST").startsWith(QStringLiteral("Rp ")));
    EXPECT_TRUE(shown(dm.tblWODetExpense, "STANDARDCOST").startsWith(QStringLiteral("Rp ")));
    EXPECT_TRUE(shown(dm.tblWODetExpense, "TotalCost").startsWith(QStringLiteral("Rp ")));
    EXPECT_TRUE(shown(dm.tblWODet, "TOTALCOST").startsWith(QStringLiteral("Rp "))) << shown(dm.tblWODet, "TOTALCOST").toStdString();
    // The quantities keep their plain format.
    EXPECT_FALSE(shown(dm.tblWODetMat, "QUANTITY").startsWith(QStringLiteral("Rp")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The work-order template orders the job columns; its entry 3 names no column but holds a place
// in the order: an entry numbered below that place goes to its order less one, the others to
// their order less two.
TEST_F(WorkOrderWindowTest, TheWorkOrderTemplateOrdersTheJobColumnsAroundItsEmptyEntry)
{
    // Entry 3 holds place 3. Entry 2 has order 1 and goes to index 1 - 1 = 0, entry 1 has order 2
    // and goes to index 2 - 1 = 1, and entry 4 has order 5, past the held place, and goes to index
    // 5 - 2 = 3. The template is marked as default so that a new work order takes it, which is
    // asserted below.
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (901, 19, 'Perintah', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (901, 2, 1, 'Pekerjaan', 1, 2)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (901, 2, 2, 'Produk', 1, 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (901, 2, 3, 'Kosong', 0, 3)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (901, 2, 4, 'Jumlah', 1, 5)",
         })
        ExecCommit(QString::fromLatin1(s));
    TfrmWorkOrder* w = Open(-1);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->Module().tblWO.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), 901);
    QStringList firstFour;
    // Columns are read by position here, because the template has moved them and the jc constants
    // number them as they stand without one.
    for (int i = 0; i < 4; ++i)
        firstFour << w->grdJob->Columns()[i]->FieldName();
    // Index 2 is compared with itself and so left open: no entry of this template lands there, and
    // the test makes no claim about the column that fills the gap.
    EXPECT_EQ(firstFour, (QStringList{QStringLiteral("ITEMNO"), QStringLiteral("JOBDESCRIPTION"), firstFour.value(2),
                                      QStringLiteral("QUANTITY")}));
    EXPECT_EQ(w->grdJob->Columns()[3]->Title().Caption(), QStringLiteral("Jumlah"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The formula template decides every material column: those it lists show as it says, the
// others stay hidden; the costs stay hidden from a clerk who may not see them whatever it says.
TEST_F(WorkOrderWindowTest, TheFormulaTemplateShowsOnlyTheMaterialColumnsItLists)
{
    // In this section SEQ 1 is the item, 3 the quantity and 6 the cost. Entry 2 is listed with
    // SCREEN 0, so the test covers both ways of being hidden: listed but switched off, and not
    // listed at all.
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (902, 20, 'Formula', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (902, 2, 1, 'Bahan', 1, 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (902, 2, 3, 'Jumlah', 1, 2)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (902, 2, 6, 'Biaya', 1, 3)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (902, 2, 2, 'Nama', 0, 4)",
         })
        ExecCommit(QString::fromLatin1(s));
    // Returns the visible columns in grid order. Comparing the whole list catches a column that
    // shows without being asked for as well as one that is missing.
    const auto visible = [](TNvDBGrid* grid) {
        QStringList out;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->Visible())
                out << grid->Columns()[i]->FieldName();
        return out;
    };
    {
        TfrmWorkOrder* w = Open(-1);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->Module().tblWO.FieldByName(QStringLiteral("FORMULATEMPLATEID"))->AsInteger(), 902);
        EXPECT_EQ(visible(w->grdMaterial), (QStringList{QStringLiteral("ITEMNO"), QStringLiteral("QUANTITY"), QStringLiteral("COST")}));
        w->close();
    }
    // The template still lists the cost, so the column can vanish only because of the rights. The
    // user is not signed in again: the changed rights must count for the next window opened.
    // STDCOSTR is left as it was and does not keep the cost in view.
    ExecCommit(QStringLiteral("update USERS set STDCOSTC = 0, STDCOSTE = 0 where USERID = 1"));
    // Removes the first window so that the next Open builds its columns anew under the changed
    // rights.
    testsupport::DeleteOpenForms();
    TfrmWorkOrder* w = Open(-1);
    ASSERT_TRUE(w);
    EXPECT_EQ(visible(w->grdMaterial), (QStringList{QStringLiteral("ITEMNO"), QStringLiteral("QUANTITY")}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The description holds its 240 characters; the materials end in the picture column, whose cell
// opens the picture of the line's material.
TEST_F(WorkOrderWindowTest, TheDescriptionKeepsItsLengthAndTheMaterialsPictureOpensFromItsColumn)
{
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    // The phrase has 35 characters, so seven of them make 245, cut to 240. The cut falls inside
    // "restoran", so the text ends in a letter and no trailing blank can blur the comparison.
    const QString description = QString(QStringLiteral("Pesanan kursi makan untuk restoran ")).repeated(7).left(240);
    ASSERT_EQ(description.size(), 240);
    // the memo takes no more than the column holds
    Type(w->edtDescription, description + QStringLiteral("xyz"));
    // 243 characters were typed and the first 240 remain: the surplus "xyz" is dropped at the end
    // and does not push out earlier text.
    EXPECT_EQ(w->edtDescription->toPlainText(), description);
    SelectTheOrder(*w);
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from WO")), QStringList{description});

    TNvDBGrid* g = w->grdMaterial;
    // The picture column is expected at the very end, just after the last free field, so a column
    // added behind RESERVED10 breaks the checks below.
    const int last = g->Columns().Count() - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(g->Columns()[last]->FieldName(), QStringLiteral("ItemImage"));
    // (captioned "Image", which the company's language shows as "Gambar")
    EXPECT_EQ(g->Columns()[last]->Title().Caption(), QStringLiteral("Gambar"));
    EXPECT_TRUE(g->Columns()[last]->Visible());
    EXPECT_EQ(g->Columns()[last - 1]->FieldName(), QStringLiteral("RESERVED10"));
    QStringList shown;
    // Replaces the program's way of showing an item's picture with one that notes the item number,
    // so the click opens nothing. The setter hands back the procedure that was in place, which is
    // kept to be put back.
    TShowItemImageProc previous = SetShowItemImageProc([&](const QString& item) { shown << item; });
    // The materials must be on the page in front and hold a row, since the click goes to a cell of
    // row 0 and needs it laid out on screen.
    w->Pages->setCurrentIndex(0);
    ASSERT_FALSE(w->Module().tblWODetMat.IsEmpty());
    const QString item = w->Module().tblWODetMat.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    const QRect cell = g->visualRect(g->model()->index(0, last));
    ASSERT_FALSE(cell.isEmpty());
    // visualRect gives the cell in the coordinates of the viewport, so the click must go to the
    // viewport and not to the grid around it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // Put back straight after the click, as the replacement refers to the local list, which does
    // not outlive the test.
    SetShowItemImageProc(std::move(previous));
    EXPECT_EQ(shown, QStringList{item});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Closing: a work order with jobs but neither person, department nor description goes without a
// question; one with a description asks, and No stores nothing. The number takes no apostrophe:
// one typed does nothing, one pasted is gone when the number is left.
TEST_F(WorkOrderWindowTest, ClosingAsksOnlyForAWorkOrderWithItsHeaderAndTheNumberTakesNoApostrophe)
{
    {
        TfrmWorkOrder* w = Open();
        ASSERT_NE(w, nullptr);
        SelectTheOrder(*w);
        ASSERT_EQ(w->grdJob->model()->rowCount(), 2);
        // SelectTheOrder has already asked twice, so closing is measured against this count and
        // not against zero.
        const size_t asked = Dialogs->Questions().size();
        // A closed window may be deleted at once. The guard turns null then, so the wait below can
        // test it without touching freed memory.
        QPointer<TfrmWorkOrder> guard(w);
        w->close();
        EXPECT_EQ(Dialogs->Questions().size(), asked);
        EXPECT_TRUE(testsupport::WaitFor([&] { return !guard || !guard->isVisible(); }));
        // The two jobs are dropped along with the window: having jobs does not by itself make the
        // order worth a question, and neither does the number proposed at opening.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from WO")), QStringList{QStringLiteral("0")});
    }
    TfrmWorkOrder* w = Open();
    ASSERT_NE(w, nullptr);
    w->edtWONo->setFocus(Qt::OtherFocusReason);
    // Moves behind the proposed number, so that what is typed is added to its end, where the
    // checks look for it.
    QTest::keyClick(w->edtWONo, Qt::Key_End);
    QTest::keyClicks(w->edtWONo, QStringLiteral("'A"));
    EXPECT_FALSE(w->edtWONo->text().contains(u'\''));
    EXPECT_TRUE(w->edtWONo->text().endsWith(u'A'));
    // a pasted apostrophe
    w->edtWONo->insert(QStringLiteral("'B"));
    // insert() puts text in without key presses, as pasting does, so the apostrophe gets past the
    // check made on typing. Leaving the field is what removes it, while the B beside it stays.
    QTest::keyClick(w->edtWONo, Qt::Key_Tab);
    EXPECT_FALSE(w->edtWONo->text().contains(u'\'')) << w->edtWONo->text().toStdString();
    EXPECT_TRUE(w->edtWONo->text().endsWith(QStringLiteral("AB"))) << w->edtWONo->text().toStdString();
    Type(w->edtDescription, QStringLiteral("Pesanan April"));
    const size_t asked = Dialogs->Questions().size();
    // Queued before close(), since the question comes up while that call is running. The
    // description typed just above is what makes closing ask this time.
    Dialogs->Answer(mrNo);
    QPointer<TfrmWorkOrder> guard(w);
    w->close();
    // Asserted and not merely expected, because back() on the next line needs at least one
    // question to be there.
    ASSERT_EQ(Dialogs->Questions().size(), asked + 1);
    EXPECT_EQ(Dialogs->Questions().back().message, ProjectResourceString::MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(testsupport::WaitFor([&] { return !guard || !guard->isVisible(); }));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WO")), QStringList{QStringLiteral("0")});
}

// The Close column: Space on a finished job changes nothing; on an open one it closes the job and
// again reopens it, stored with the work order. A clerk with the right to edit standard costs but no
// conversion-cost right sees the materials' costs but not the jobs' total cost.
TEST_F(WorkOrderWindowTest, AFinishedJobKeepsItsStatusAndTheJobTotalNeedsBothCostRights)
{
    // The two jobs differ in STATUS: 51 is finished (1) and 52 is open (0). Both have a material,
    // so the order can be saved; a job without lines would be refused.
    for (const char* s : {
             "insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, UPDATEMR) values (50, 'WO-50', '2026-03-01', '2026-03-31', "
             "0, 0)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS) values (51, 50, 'Rangka', "
             "'P', 2, 'PCS', 1, 1)",
             "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO, STATUS) values (52, 50, 'Jok', "
             "'P', 2, 'PCS', 1, 0)",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST) values (51, 1, 'M1', 3, 'KG', 1, 1200)",
             "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, COST) values (52, 1, 'M2', 3, 'PCS', 1, 250)",
         })
        ExecCommit(QString::fromLatin1(s));
    // Reads the status on file, while the shown() helper below reads it in the window. Checking
    // both around each save tells a change on screen from one that was stored.
    const auto statuses = [this] { return Rows(QStringLiteral("select STATUS from WODET where WOID = 50 order by ID")); };
    {
        TfrmWorkOrder* w = Open(50);
        ASSERT_NE(w, nullptr);
        // Space typed into the Close cell of the first or the last job.
        const auto spaceOnClose = [&](bool last) {
            w->grdJob->setFocus(Qt::OtherFocusReason);
            // The move to the job and to its Close cell is part of the chain, so it takes place
            // just before Space and after the focus has reached the grid.
            return ClerkKeyboard()
                .Then([&] {
                    if (last)
                        w->Module().tblWODet.Last();
                    else
                        w->Module().tblWODet.First();
                    w->grdJob->SetSelectedIndex(TfrmWorkOrder::jcClose);
                })
                .Key(Qt::Key_Space)
                .Type();
        };
        ASSERT_TRUE(spaceOnClose(false));
        const auto shown = [w] { return w->Module().tblWODet.FieldByName(QStringLiteral("STATUS"))->AsInteger(); };
        EXPECT_EQ(shown(), 1);
        // Down goes from the finished job to the open one and keeps the Close column, so Space
        // turns 0 into 2 there.
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Space).Type());
        EXPECT_EQ(shown(), 2);
        Save();
        EXPECT_EQ(statuses(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // Goes to the last job explicitly, so the step does not depend on which row is current
        // after the save. Space now takes the closed job from 2 back to 0.
        ASSERT_TRUE(spaceOnClose(true));
        EXPECT_EQ(shown(), 0);
        Save();
        EXPECT_EQ(statuses(), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // The window's own saves were not taken for another user's; another user's change after
        // them is.
        EXPECT_FALSE(w->Module().ChangedByOthers());
        // Changes the same order as a second user, working from the company's file path and not
        // through the window's connection. The change counts once it is committed, and the window
        // may learn of it a little later, hence the wait.
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update WO set DESCRIPTION = 'Lain' where ID = 50"));
        other.Commit();
        EXPECT_TRUE(testsupport::WaitFor([&] { return w->Module().ChangedByOthers(); }));
        w->close();
    }
    // With the edit right alone the material costs still show, whereas the formula-template test
    // took both STDCOSTC and STDCOSTE away and lost them. The job's total adds materials and
    // conversion costs, so showing it would give away the conversion part to a clerk who may not
    // see it.
    ExecCommit(QStringLiteral("update USERS set STDCOSTC = 0, STDCOSTE = 1, CONVSTDCOSTC = 0, CONVSTDCOSTE = 0 where USERID = 1"));
    testsupport::DeleteOpenForms();
    TfrmWorkOrder* w = Open(50);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->grdMaterial->Columns()[TfrmWorkOrder::mcCost]->Visible());
    EXPECT_TRUE(w->grdMaterial->Columns()[TfrmWorkOrder::mcTotalCost]->Visible());
    EXPECT_FALSE(w->grdJob->Columns()[TfrmWorkOrder::jcTotalCost]->Visible());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
