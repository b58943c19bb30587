// The job-costing window as a clerk uses it: opened by its page, the job cost account typed, an
// item line and an expense line typed into the grids with Enter, saved with Ctrl+S while a cell
// is still open; a save refused (no job cost account, told in a message box) keeps the sheet on
// screen and stores nothing; Esc in the number box gives the number back; "Finishing..." rolls
// the saved sheet over to an account through the roll-over dialog and shows it finished; both
// windows in Indonesian, looked at in two screen sizes.

#include "manufacturing/JobCostFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/ClosedListKeys.h"
#include "support/DepartmentWarning.h"
#include "support/IndonesianMessages.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/PreviewWindow.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/SerialNumberClerk.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "fb/IBEvents.h"
#include "manufacturing/JCRollOverForm.h"
#include "manufacturing/JobCostForm.h"
#include "manufacturing/JobCostText.h"
#include "setup/PreferenceForm.h"
#include "setup/SetupCardForms.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "core/UtilityDialog.h"
#include "templates/TemplatesDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPageForms.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <vector>

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace jobcosttest;
using testsupport::ClerkKeyboard;

namespace {

class JobCostWindowTest : public JobCostTest {
protected:
    void SetUp() override
    {
        JobCostTest::SetUp();
        testsupport::AttachProgramDatabase(Dm, Db.get());
        testsupport::SignInUser(1);
        testsupport::OpenPageRegistry();
        RegisterJobCostForms();
        testsupport::RecordShownDialogs(Errors, Dialogs);
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        testsupport::ClosePageWindows(Dialogs);
        testsupport::DetachProgramDatabase(Dm);
        JobCostTest::TearDown();
    }
    TfrmJobCost* Open(int id = -1)
    {
        return testsupport::OpenPageWindow<TfrmJobCost>("TShowPage_JobCosting", "frmJobCost", id, Errors);
    }
    static void Shots(QWidget* form, const char* name) { testsupport::ShotsOnScreens(form, name, "1600x1000"); }
    // A sheet on the job cost account 1310 holding 2 of M1 from the main warehouse, and the
    // expense when one is given, saved; its id.
    int SavedSheet(const char* expenseAccount = nullptr, const char* expenseAmount = nullptr)
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "2", MainWarehouse);
        if (expenseAccount)
            Expense(*dm, expenseAccount, expenseAmount);
        dm->SaveAndCommit();
        return dm->Sheet().MFID;
    }
    // The roll-over dialog made and shown on the screen.
    static bool ShowDialog(TfrmJCRollOver& dialog)
    {
        dialog.AfterConstruction();
        dialog.show();
        return QTest::qWaitForWindowExposed(&dialog);
    }
    // The clerk types each text into its cell (row, column) of the roll-over dialog's grid and
    // leaves it with Tab, the last one too unless leaveLast is off (its editor stays open).
    static bool TypeCells(TfrmJCRollOver& dialog, std::initializer_list<std::tuple<int, int, const char*>> cells,
                          bool leaveLast = true)
    {
        dialog.grdItem->setFocus(Qt::OtherFocusReason);
        ClerkKeyboard keys;
        size_t typed = 0;
        for (const auto& [row, column, text] : cells) {
            if (typed == 0)
                dialog.grdItem->setCurrentCell(row, column);
            else
                keys.Then([&dialog, row = row, column = column] { dialog.grdItem->setCurrentCell(row, column); });
            keys.Text(QString::fromLatin1(text));
            if (++typed < cells.size() || leaveLast)
                keys.Key(Qt::Key_Tab);
        }
        return keys.Type();
    }
    // The clerk types an item line (item, Enter, quantity) into the item grid and an expense line
    // (account, Enter, Enter past the name, amount) into the expense grid; the amount's editor is
    // left open.
    // A template may lay the columns out otherwise (the date after the item, the amount first):
    // the clerk then clicks into the quantity and the amount cells.
    static bool TypeLines(TfrmJobCost& w, const char* item, const char* quantity, const char* account, const char* amount)
    {
        const bool laidOut = w.Module().Sheet().TemplateID > 0;
        const int itemRow = w.DBGrid1->rowCount() - 1;
        const int expenseRow = w.DBGrid2->rowCount() - 1;
        w.DBGrid1->setFocus(Qt::OtherFocusReason);
        w.DBGrid1->setCurrentCell(itemRow, TfrmJobCost::icItemNo);
        if (!ClerkKeyboard()
                 .Text(QString::fromLatin1(item))
                 .Key(Qt::Key_Return)
                 .Then([&] {
                     if (laidOut)
                         w.DBGrid1->setCurrentCell(itemRow, TfrmJobCost::icQuantity);
                 })
                 .Text(QString::fromLatin1(quantity))
                 .Key(Qt::Key_Return)
                 .Then([&] {
                     w.PageControl1->setCurrentIndex(1);
                     w.DBGrid2->setFocus(Qt::OtherFocusReason);
                     w.DBGrid2->setCurrentCell(expenseRow, TfrmJobCost::ecAccount);
                 })
                 .Text(QString::fromLatin1(account))
                 .Key(Qt::Key_Return)
                 .Then([&] {
                     if (laidOut)
                         w.DBGrid2->setCurrentCell(expenseRow, TfrmJobCost::ecAmount);
                 })
                 .Text(QString::fromLatin1(amount))
                 .Type())
            return false;
        return true;
    }
    static void Save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QStringList Errors;
};

} // namespace

namespace {
// Every search that opens is named in shown; once it stands on screen the clerk types pick into
// its find box and takes the row with Enter. Undone at the end of the scope.
struct ScopedSearchAnswer {
    ScopedSearchAnswer()
    {
        SetSearchFormShowHook([this](TNvSearchForm* f) {
            Shown << f->objectName();
            auto* idle = new QTimer(f);
            idle->setInterval(20);
            QObject::connect(idle, &QTimer::timeout, f, [this, f, idle] {
                if (!f->isVisible() || QApplication::activeModalWidget() != f)
                    return;
                if (QApplication::activeWindow() != f)
                    QApplication::setActiveWindow(f);
                QWidget* target = QApplication::focusWidget();
                if (!target || target->window() != f)
                    return;
                idle->stop();
                f->Find(Pick);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            idle->start();
        });
    }
    ~ScopedSearchAnswer() { SetSearchFormShowHook(nullptr); }
    QString Pick;
    QStringList Shown;
};
} // namespace

// No job cost account: Ctrl+S tells so and stores nothing, the lines stay; the account typed,
// Ctrl+S from the open amount cell stores the sheet with its history and journal.
TEST_F(JobCostWindowTest, ASheetTypedAndSavedWithCtrlSFromAnOpenCell)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->edtWipaccnt);
    const QString number = w->edtNo->text();
    EXPECT_FALSE(number.isEmpty());
    ASSERT_TRUE(TypeLines(*w, "M1", "5", "6101", "1000"));
    Save();
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBACC.Text()})});
    EXPECT_EQ(QApplication::focusWidget(), w->edtWipaccnt);
    EXPECT_TRUE(Rows(QStringLiteral("select MFID from MFSHT")).isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Module().ItemLineCount(), 1);
    EXPECT_EQ(w->Module().ExpenseLineCount(), 1);
    Errors.clear();

    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    EXPECT_EQ(w->lblAccountName->text(), QStringLiteral("Barang dalam proses"));
    w->edtDescription->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Meja makan")).Type());
    // A second expense line whose amount's editor is still open at Ctrl+S.
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(w->DBGrid2->rowCount() - 1, TfrmJobCost::ecAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6201")).Key(Qt::Key_Return).Text(QStringLiteral("12.5")).Type());
    Shots(w, "frmJobCost");
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select MFNO, WIPACCOUNT, DESCRIPTION, ACCOUNTAMOUNT from MFSHT")),
              QStringList{number + QStringLiteral("|1310|Meja makan|1012.5")});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|95"), QStringLiteral("M2|2|30")}));
    EXPECT_EQ(JournalOf(w->Module().Sheet().MFID),
              (QStringList{QStringLiteral("1301|-6000|PRJOB"), QStringLiteral("1310|7012.5|PRJOB"),
                           QStringLiteral("6101|-1000|PRJOB"), QStringLiteral("6201|-12.5|PRJOB")}));
    EXPECT_EQ(w->edtTotalJC->text(), TfrmActivity::ShownAmount(C("7012.5")));
    EXPECT_TRUE(w->FinishButton->isEnabled());

    // Esc in the number box gives the stored number back.
    w->edtNo->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("X")).Key(Qt::Key_Escape).Type());
    EXPECT_EQ(w->edtNo->text(), number);
    EXPECT_TRUE(w->isVisible());
}

// Another clerk changes the sheet open on screen: the next quantity typed into the grid shows
// the other clerk's sheet, told in a message box, and is given up; typed again it is saved.
TEST_F(JobCostWindowTest, AnOpenSheetShowsAnotherClerksChangeAtTheNextEdit)
{
    int id = 0;
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "5", MainWarehouse);
        dm->SaveAndCommit();
        id = dm->Sheet().MFID;
    }
    // The change given up is given up silently, as a window does.
    testsupport::RecordShownErrors(Errors, true);
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().Events() && !w->Module().Events()->AwaitingFirstAnswer(); }));
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        auto other = Sheet(id, otherDb.get());
        other->SetDescription(QStringLiteral("Diubah gudang"));
        other->SetLineQuantity(0, C("3"));
        other->PostItemLine(0);
        other->SaveAndCommit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().SheetChangedByOthers(); }));
    EXPECT_EQ(w->DBGrid1->item(0, TfrmJobCost::icQuantity)->text(), TfrmActivity::ShownAmount(C("5")));
    const auto typeQuantity = [&](const char* quantity) {
        w->PageControl1->setCurrentIndex(0);
        w->DBGrid1->setFocus(Qt::OtherFocusReason);
        w->DBGrid1->setCurrentCell(0, TfrmJobCost::icQuantity);
        return ClerkKeyboard().Text(QString::fromLatin1(quantity)).Key(Qt::Key_Return).Type();
    };
    Dialogs->Answer(mrOk);
    ASSERT_TRUE(typeQuantity("4"));
    EXPECT_EQ(Dialogs->Messages(), QStringList{MSG_TRANSACTIONHASCAHANGED.Text()});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->DBGrid1->item(0, TfrmJobCost::icQuantity)->text(), TfrmActivity::ShownAmount(C("3")));
    EXPECT_EQ(w->edtDescription->toPlainText(), QStringLiteral("Diubah gudang"));

    ASSERT_TRUE(typeQuantity("4"));
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select m.DESCRIPTION, d.QUANTITY from MFSHT m join MFSHTDET d on d.MFID = m.MFID where "
                                  "m.MFID = %1").arg(id)),
              QStringList{QStringLiteral("Diubah gudang|4")});
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|96"), QStringLiteral("M2|2|30")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The department and project columns show with "Multi Departemen" and "Multi Proyek"; the clerk
// types the numbers into them with Enter, an unknown one opening the department search (the clerk
// takes "D-1" there, no message); saved with the lines and on the expense's journal credit.
TEST_F(JobCostWindowTest, DepartmentAndProjectTypedIntoBothGrids)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (51, 'PR-1', 'Gedung', 0)"));
    Commit();
    {
        TfrmJobCost* plain = Open();
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(plain->DBGrid1->isColumnHidden(TfrmJobCost::icDept));
        EXPECT_TRUE(plain->DBGrid2->isColumnHidden(TfrmJobCost::ecProject));
        plain->close();
        testsupport::DeleteOpenForms();
    }
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->MultiProject = true;
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M1", "2", "6101", "300"));
    for (QTableWidget* grid : {w->DBGrid1, w->DBGrid2})
        for (const int column : {int(TfrmJobCost::icDept), int(TfrmJobCost::icProject)}) {
            const int c = grid == w->DBGrid1 ? column : column - TfrmJobCost::icDept + TfrmJobCost::ecDept;
            EXPECT_FALSE(grid->isColumnHidden(c));
            EXPECT_EQ(grid->horizontalHeaderItem(c)->text(),
                      column == TfrmJobCost::icDept ? QStringLiteral("Departemen") : QStringLiteral("Proyek"));
        }
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type());
    w->PageControl1->setCurrentIndex(0);
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icDept);
    {
        ScopedSearchAnswer search;
        search.Pick = QStringLiteral("D-1");
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-9")).Key(Qt::Key_Return).Type());
        ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().ItemLine(0).DeptNo == QStringLiteral("D-1"); }))
            << Errors.join(u'|').toStdString();
        EXPECT_EQ(search.Shown, QStringList{QStringLiteral("frmDepartment")});
        // The typed number ended silently (the program shows no message for it).
        EXPECT_EQ(Errors, QStringList{EAbort().Message()});
        Errors.clear();
    }
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icDept);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-1")).Key(Qt::Key_Return).Text(QStringLiteral("PR-1")).Key(Qt::Key_Return).Type());
    EXPECT_EQ(w->DBGrid1->item(0, TfrmJobCost::icProject)->text(), QStringLiteral("PR-1"));
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(0, TfrmJobCost::ecDept);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-1")).Key(Qt::Key_Return).Text(QStringLiteral("PR-1")).Type());
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const int id = w->Module().Sheet().MFID;
    EXPECT_EQ(Rows(QStringLiteral("select 'I', DEPTID, PROJECTID from MFSHTDET where MFID = %1 union all select GLACCOUNT, "
                                  "DEPTID, PROJECTID from MFSHTGL where MFID = %1 order by 1").arg(id)),
              (QStringList{QStringLiteral("6101|51|51"), QStringLiteral("I|51|51")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, coalesce(DEPTID, 0), coalesce(PROJECTID, 0) from GLHIST where "
                                  "GLHISTID = (select GLHISTID from MFSHT where MFID = %1) order by 1").arg(id)),
              (QStringList{QStringLiteral("1301|-2400|0|0"), QStringLiteral("1310|2700|0|0"),
                           QStringLiteral("6101|-300|51|51")}));
}

// A new installation keeps one warehouse: the sheet shows no warehouse. The clerk ticks "Multi
// Gudang" and a warehouse per line in Persiapan > Preferensi (Down to the features, Tab to the
// box, Space; the per-line box clicked; Alt+O); the sheet then takes each item from its own
// warehouse, and the history per warehouse is what a plain sum over it gives.
TEST_F(JobCostWindowTest, MultiGudangTickedInPreferencesGivesLinesTheirWarehouses)
{
    // The preferences as a new installation has them, following the company's changes.
    Prefs.reset();
    Prefs = std::make_unique<ScopedPreferences>(Q());
    ASSERT_FALSE(GetPreferenceData()->MultiWarehouse);
    RegisterSetupCardForms();
    {
        TfrmJobCost* plain = Open();
        ASSERT_NE(plain, nullptr);
        EXPECT_TRUE(plain->DBGrid1->isColumnHidden(TfrmJobCost::icWarehouse));
        EXPECT_FALSE(plain->cboWarehouse->isVisible());
        testsupport::DeleteOpenForms();
    }
    // The administrator sets the company's features, the clerk enters the sheet.
    const auto signIn = [](int userID) {
        SetCurrentUserID(userID);
        GetUserPrivilage()->Reload();
    };
    AddUser(3, QStringLiteral("ADMIN"), 0);
    signIn(3);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_Preferences")); }))
        << Errors.join(u'|').toStdString();
    QPointer<TfrmPreference> prefs;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPreference") && w->isVisible())
                prefs = qobject_cast<TfrmPreference*>(w);
        return !prefs.isNull();
    }));
    prefs->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(prefs->window()));
    ASSERT_EQ(QApplication::focusWidget(), prefs->lstSelection);
    QTest::keyClick(prefs->lstSelection, Qt::Key_Down);
    ASSERT_EQ(prefs->lstSelection->currentItem(), prefs->PageItem(QStringLiteral("Feature")));
    QTest::keyClick(prefs->lstSelection, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* multiWarehouse = prefs->findChild<QCheckBox*>(QStringLiteral("chkMultiWarehouse"));
    ASSERT_EQ(QApplication::focusWidget(), multiWarehouse) << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(multiWarehouse, Qt::Key_Space);
    ASSERT_TRUE(multiWarehouse->isChecked());
    auto* perLine = prefs->findChild<QCheckBox*>(QStringLiteral("chkWPI"));
    ASSERT_TRUE(perLine->isVisible() && perLine->isEnabled());
    QTest::mouseClick(perLine, Qt::LeftButton, {}, QPoint(6, perLine->height() / 2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(testsupport::WaitFor([&] { return prefs.isNull() || !prefs->isVisible(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select substring(RESERVED1 from 1 for 1) from COMPANY")), QStringList{QStringLiteral("1")});
    ASSERT_TRUE(testsupport::WaitFor(
        [] { return GetPreferenceData()->MultiWarehouse && GetPreferenceData()->WarehousePerItem; }));
    signIn(1);

    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->DBGrid1->isColumnHidden(TfrmJobCost::icWarehouse));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M1", "2", "6101", "300"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type());
    w->PageControl1->setCurrentIndex(0);
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(1, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("M2")).Key(Qt::Key_Return).Text(QStringLiteral("3")).Key(Qt::Key_Return).Type());
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->DBGrid1->item(0, TfrmJobCost::icWarehouse)->text(), QStringLiteral("Pusat"));
    EXPECT_EQ(w->DBGrid1->item(1, TfrmJobCost::icWarehouse)->text(), QStringLiteral("Cabang"));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, QUANTITY from ITEMHIST where TXTYPE = 'J' order by 1")),
              (QStringList{QStringLiteral("M1|1|-2"), QStringLiteral("M2|2|-3")}));
    EXPECT_EQ(StockByHistory(), (QStringList{QStringLiteral("M1|1|98"), QStringLiteral("M2|2|27")}));
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// "Finishing..." on the saved sheet: the roll-over dialog to an account, its question answered,
// OK; the sheet shows finished and the job cost account is 0.
TEST_F(JobCostWindowTest, FinishingRollsTheSheetOverThroughTheDialog)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M2", "7", "6101", "250000"));
    Save();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const int id = w->Module().Sheet().MFID;
    bool shown = false;
    w->ShowRollOver = [&](TfrmJCRollOver& dialog) {
        shown = true;
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.edtTotal->text(), TfrmActivity::ShownAmount(C("252333.3331")));
        QTest::mouseClick(dialog.rbToAccount, Qt::LeftButton);
        dialog.edtKode->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("5101")).Key(Qt::Key_Tab).Type());
        EXPECT_EQ(dialog.edtName->text(), QStringLiteral("Cost of goods sold"));
        Shots(&dialog, "frmJCRollOver");
        Dialogs->Answer(mrOk);
        QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
        return dialog.ModalResult() == mrOk;
    };
    QTest::mouseClick(w->FinishButton, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Dialogs->Messages(), QStringList{STR_CONFIRMRO.Text() + w->Module().Sheet().MFNo + QStringLiteral("?")});
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(w->lblFinished->isVisible());
    EXPECT_FALSE(w->FinishButton->isEnabled());
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(Balance("5101"), C("252333.3331"));
}

// Both windows in Indonesian.
TEST_F(JobCostWindowTest, WindowsSpeakIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Biaya Pekerjaan Baru"));
    EXPECT_EQ(w->lblWipaccnt->text(), QStringLiteral("&Akun Biaya Pekerjaan"));
    EXPECT_EQ(w->FinishButton->text(), QStringLiteral("Penyelesaian..."));
    EXPECT_EQ(w->DBGrid1->horizontalHeaderItem(TfrmJobCost::icItemNo)->text(), QStringLiteral("No. Barang"));
    EXPECT_EQ(w->DBGrid2->horizontalHeaderItem(TfrmJobCost::ecAccount)->text(), QStringLiteral("No. Akun"));
    Shots(w, "frmJobCost-id");
    TfrmJCRollOver dialog(nullptr, Currency(), 1, -1, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pindah Saldo Biaya Pekerjaan"));
    EXPECT_EQ(dialog.rbToItem->text(), QStringLiteral("Ke Barang"));
    EXPECT_EQ(dialog.grdItem->horizontalHeaderItem(5)->text(), QStringLiteral("Nilai Alokasi"));
    Shots(&dialog, "frmJCRollOver-id");
}

// Preview prints the saved sheet through its template: the PDF carries its number and its lines.
TEST_F(JobCostWindowTest, PreviewPrintsTheSheetThroughItsTemplate)
{
    int templateID = 0;
    {
        TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
        templateID = templates.CreateDefaultTemplate(12, QStringLiteral("Biaya Pekerjaan"), QString());
    }
    Commit();
    ASSERT_GT(templateID, 0);
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Module().Sheet().TemplateID, templateID);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M1", "5", "6101", "1000"));
    bool previewed = false;
    SetInventoryPrintHook([&](TfrxReport&, bool preview) { previewed = preview; });
    w->popPreview->trigger();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(previewed);
    const QString number = w->Module().Sheet().MFNo;
    EXPECT_EQ(Rows(QStringLiteral("select MFNO from MFSHT")), QStringList{number});
    QString text;
    ASSERT_TRUE(testsupport::ShownPreviewText(text));
    for (const QString& expected : {number, QStringLiteral("M1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// The roll-over dialog opened as the main window opens it: the clerk picks the sheet, types a
// finished item and its quantity into the grid (the share offered is the whole job), OK: the item
// enters stock with the job's cost, the sheet is finished.
TEST_F(JobCostWindowTest, TheRollOverDialogTakesTheSheetIntoAnItemTypedInItsGrid)
{
    const int id = SavedSheet("6101", "600");
    TfrmJCRollOver dialog(nullptr, Currency(), 1, -1, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    EXPECT_EQ(QApplication::focusWidget(), dialog.lcbBatchNo);
    dialog.lcbBatchNo->setCurrentIndex(dialog.lcbBatchNo->findData(id));
    Q_EMIT dialog.lcbBatchNo->activated(dialog.lcbBatchNo->currentIndex());
    EXPECT_EQ(dialog.edtTotal->text(), TfrmActivity::ShownAmount(C("3000")));
    EXPECT_TRUE(dialog.rbToItem->isChecked());
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "3"}}));
    EXPECT_EQ(dialog.grdItem->item(0, 6)->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog.grdItem->item(0, 5)->text(), QStringLiteral("3,000"));
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select ROTYPE from MFSHTRO where MFID = %1").arg(id)), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QTYDIFFERENCE, VALUEDIFFERENCE from ITADJDET")),
              QStringList{QStringLiteral("P1|3|3000")});
    EXPECT_EQ(Balance("1310"), Currency());
}

// A motor that keeps its serial numbers, typed with its quantity of two and saved with Ctrl+S
// from the open quantity cell: the clerk is told the line needs two numbers, the entry opens on
// the line, he keys and the sheet is stored with them out of stock.
TEST_F(JobCostWindowTest, SerialNumbersAskedForAtCtrlSAndKeyedIntoTheEntry)
{
    for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT, WAREHOUSEID, MANAGESN, FORCESN, "
                          "SERIALNUMBERTYPE) values ('M4', 'Motor', 0, 'PCS', '1301', 1, 1, 1, 1)",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'A-1', 1, 'M4')",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'A-2', 1, 'M4')",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 901, 1, 1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9004, 902, 1, 1)",
                          "update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"})
        Exec(QString::fromLatin1(s));
    Exec(Purchase(9004, "M4", 2, "500", MainWarehouse));
    Commit();
    testsupport::ScopedSerialNumberEntry entry(testsupport::TypedSerialNumbers({QStringLiteral("A-1"), QStringLiteral("A-2")}));
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("M4")).Key(Qt::Key_Return).Text(QStringLiteral("2")).Type());
    EXPECT_FALSE(w->DBGrid1->isColumnHidden(TfrmJobCost::icSN));
    Dialogs->Answer(mrOk);
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(entry.Entries, 1);
    ASSERT_EQ(Dialogs->Questions().size(), size_t(1));
    EXPECT_TRUE(Dialogs->Questions()[0].message.contains(QStringLiteral("M4")));
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.QUANTITY, i.TXTYPE from MFSHTDET d join SNHISTORY h on "
                                  "h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on "
                                  "i.ITEMHISTID = d.ITEMHISTID order by 1")),
              (QStringList{QStringLiteral("A-1|-1|-2|J"), QStringLiteral("A-2|-1|-2|J")}));
    Shots(w, "frmJobCost-serial");
    // Ctrl+O on the stored line opens the entry again.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icSN);
    entry.Answer = [](TfrmInsertSN& f) { return f.ModalResult(); };
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type());
    EXPECT_TRUE(testsupport::WaitFor([&] { return entry.Entries == 2; }));
    EXPECT_TRUE(w->isVisible());
}

// Departments in use with the warning on: a line without a department is asked about as the
// cursor leaves it; "No" keeps the cursor in the grid and stores nothing. "Yes" on the line, and
// the sheet without a department is asked about at the save: "No" puts the cursor on the sheet's
// department, where the clerk picks one; saved, it is on the sheet and nothing more is asked.
TEST_F(JobCostWindowTest, MissingDepartmentAskedAboutThroughTheWindow)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Commit();
    GetPreferenceData()->MultiDepartment = true;
    testsupport::ScopedDepartmentWarning warning;
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->lcDept->isVisible());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("M1")).Key(Qt::Key_Return).Text(QStringLiteral("2")).Type());
    testsupport::RecordShownErrors(Errors, true);
    const QString question = STR_MESSAGEWARNINGDEPTNOTFILLED.Text();
    Dialogs->Answer(mrNo);
    Save();
    EXPECT_EQ(Dialogs->Messages(), QStringList{question});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);
    EXPECT_TRUE(Rows(QStringLiteral("select MFID from MFSHT")).isEmpty());
    EXPECT_TRUE(w->isVisible());

    Dialogs->Restart();
    Dialogs->Answer(mrYes);
    Dialogs->Answer(mrNo);
    Save();
    EXPECT_EQ(Dialogs->Messages(), (QStringList{question, question}));
    EXPECT_EQ(QApplication::focusWidget(), w->lcDept);
    EXPECT_TRUE(Rows(QStringLiteral("select MFID from MFSHT")).isEmpty());
    w->lcDept->setCurrentIndex(w->lcDept->findData(51));
    Q_EMIT w->lcDept->activated(w->lcDept->currentIndex());
    Shots(w, "frmJobCost-department");
    Dialogs->Restart();
    Save();
    EXPECT_TRUE(Dialogs->Messages().isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DEPTID from MFSHT")), QStringList{QStringLiteral("51")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTDET")), QStringList{QStringLiteral("1")});
}

// Tables that keep their serial numbers, rolled over as one set (four pieces): OK without the
// numbers tells the clerk and opens the entry on the row, where four new numbers are put; the
// adjustment brings them into stock with the tables.
TEST_F(JobCostWindowTest, TheRollOverDialogTakesTheFinishedItemsSerialNumbers)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = 1, SERIALNUMBERTYPE = 1 where ITEMNO = 'P1'"));
    Exec(QStringLiteral("update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where USERID = 1"));
    Commit();
    GetPreferenceData()->MultiUnit = true;
    const int id = SavedSheet();
    QStringList put;
    testsupport::ScopedSerialNumberEntry entry([&](TfrmInsertSN& f) {
        for (const char* n : {"T-1", "T-2", "T-3", "T-4"})
            put << MessageOf([&] { f.Module().AddSerialNumber(QString(), QString::fromLatin1(n), Currency(1), Date(), true, false, false); });
        return mrOk;
    });
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_FALSE(dialog.grdItem->isColumnHidden(9));
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "1"}, {0, 3, "SET"}}));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // OK: the question, the message that four numbers are needed, the entry, the roll-over.
    Dialogs->Answer(mrOk);
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(entry.Entries, 1);
    ASSERT_EQ(Dialogs->Questions().size(), size_t(2));
    EXPECT_TRUE(Dialogs->Questions()[1].message.contains(QStringLiteral("P1")));
    EXPECT_EQ(put, QStringList(4, QStringLiteral("<no error>")));
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.ITEMNO, i.QUANTITY from ITADJDET d join SNHISTORY h on "
                                  "h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on "
                                  "i.ITEMHISTID = d.ITEMHISTID order by 1")),
              (QStringList{QStringLiteral("T-1|1|P1|4"), QStringLiteral("T-2|1|P1|4"), QStringLiteral("T-3|1|P1|4"),
                           QStringLiteral("T-4|1|P1|4")}));
    EXPECT_EQ(Balance("1310"), Currency());
}


// Ctrl+Enter in the job cost account and in an expense line's account cell opens the account
// search; the account the clerk takes with Enter goes into the box or the cell as if typed.
TEST_F(JobCostWindowTest, CtrlEnterOpensTheAccountSearches)
{
    QStringList shown;
    QString pick;
    ScopedSearchAnswer search;
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    search.Pick = QStringLiteral("1310");
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().Sheet().WIPAccount == search.Pick; }));
    EXPECT_EQ(w->edtWipaccnt->text(), QStringLiteral("1310"));
    EXPECT_EQ(w->lblAccountName->text(), QStringLiteral("Barang dalam proses"));

    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(0, TfrmJobCost::ecAccount);
    search.Pick = QStringLiteral("6201");
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().ExpenseLineCount() == 1; }));
    EXPECT_EQ(w->Module().ExpenseLine(0).Account, QStringLiteral("6201"));
    EXPECT_EQ(w->DBGrid2->item(0, TfrmJobCost::ecAccountName)->text(), w->Module().AccountName(QStringLiteral("6201")));
    EXPECT_EQ(search.Shown, (QStringList{QStringLiteral("frmGLAccountSearch"), QStringLiteral("frmGLAccountSearch")}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The roll-over to an account: Ctrl+Enter in the account box opens the account search, the
// account taken with Enter is shown with its name, and OK rolls the job over to it.
TEST_F(JobCostWindowTest, TheRollOverDialogsAccountSearch)
{
    const int id = SavedSheet();
    ScopedSearchAnswer search;
    search.Pick = QStringLiteral("5101");
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.rbToAccount->click();
    EXPECT_TRUE(dialog.btnKode->isVisible());
    dialog.edtKode->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return dialog.edtKode->text() == search.Pick; }));
    EXPECT_EQ(search.Shown, QStringList{QStringLiteral("frmGLAccountSearch")});
    EXPECT_FALSE(dialog.edtName->text().isEmpty());
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select ROTYPE from MFSHTRO where MFID = %1").arg(id)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Balance("1310"), Currency());
    EXPECT_EQ(Balance("5101"), C("2400"));
}

// The roll-over dialog's item grid and account edits as the clerk works them: "New" (Ctrl+I) is
// refused once the shares make the whole, the unit is picked from the item's own units, "Delete"
// (Ctrl+Del) takes the row off; in account mode Esc puts back the department as it was entered,
// and a department number not on file opens the department search, whose choice is taken.
TEST_F(JobCostWindowTest, TheRollOverDialogsItemMenuUnitsAndDepartment)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Commit();
    GetPreferenceData()->MultiUnit = true;
    GetPreferenceData()->MultiDepartment = true;
    const int id = SavedSheet();
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.popNew->text(), QStringLiteral("Baru"));
    EXPECT_EQ(dialog.popDelete->text(), QStringLiteral("Hapus"));
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "3"}}));
    EXPECT_EQ(dialog.Module().TotalShare(), C("100"));
    Errors.clear();
    dialog.grdItem->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Type());
    EXPECT_TRUE(testsupport::WaitFor([&] { return !Errors.isEmpty(); }));
    EXPECT_EQ(Errors, QStringList{JobCostText::ADD_ANOTHER_ITEM.Text()});
    EXPECT_EQ(dialog.Module().ItemCount(), 1);
    // The unit cell offers the item's units.
    const QModelIndex unitCell = dialog.grdItem->model()->index(0, 3);
    std::unique_ptr<QWidget> editor(
        dialog.grdItem->itemDelegate()->createEditor(dialog.grdItem->viewport(), QStyleOptionViewItem(), unitCell));
    auto* units = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(units, nullptr);
    QStringList offered;
    for (int i = 0; i < units->count(); ++i)
        offered << units->itemText(i);
    EXPECT_TRUE(offered.contains(QStringLiteral("PCS")) && offered.contains(QStringLiteral("SET"))) << offered.join(u',').toStdString();
    EXPECT_EQ(dialog.grdItem->item(0, 3)->textAlignment(), int(Qt::AlignCenter));
    editor.reset();
    dialog.grdItem->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type());
    EXPECT_EQ(dialog.Module().ItemCount(), 0);

    dialog.rbToAccount->click();
    // The account number completes from the accounts a roll-over may take: no cash account, none
    // in a foreign currency.
    ASSERT_NE(dialog.edtKode->completer(), nullptr);
    QStringList completes;
    const QAbstractItemModel* accounts = dialog.edtKode->completer()->model();
    for (int r = 0; r < accounts->rowCount(); ++r)
        completes << accounts->index(r, 0).data().toString();
    EXPECT_TRUE(completes.contains(QStringLiteral("1310")));
    EXPECT_FALSE(completes.contains(QStringLiteral("1320")));
    EXPECT_FALSE(completes.contains(QStringLiteral("1101")));
    ASSERT_TRUE(dialog.edtDept->isVisible());
    dialog.edtDept->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("X9")).Key(Qt::Key_Escape).Type());
    EXPECT_EQ(dialog.edtDept->text(), QString());
    ScopedSearchAnswer search;
    search.Pick = QStringLiteral("D-1");
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return dialog.edtDept->text() == search.Pick; }));
    EXPECT_EQ(search.Shown.size(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A sheet whose last expense is dated after today proposes that date for the roll-over; switching
// to "To Account" and back to "To Item" empties the items typed.
TEST_F(JobCostWindowTest, TheRollOverDialogProposesTheLastCostDateAndEmptiesItemsOnSwitch)
{
    const int id = SavedSheet("6101", "600");
    const TDateTime later = IncDay(Date(), 5);
    Exec(QStringLiteral("update MFSHTGL set GLDATE = '%1' where MFID = %2").arg(later.ToQDate().toString(Qt::ISODate)).arg(id));
    Commit();
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    EXPECT_EQ(dialog.edtRODate->Date(), later);
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "3"}}));
    ASSERT_EQ(dialog.Module().ItemCount(), 1);
    dialog.rbToAccount->click();
    dialog.rbToItem->click();
    EXPECT_EQ(dialog.Module().ItemCount(), 0);
    EXPECT_EQ(dialog.grdItem->item(0, 0)->text(), QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// To an account with a department typed that is not on file: OK pressed at once waits for the
// department search the edit asked for, the chosen department goes on the voucher's line; a
// department put in without leaving its edit is refused at OK by name, with nothing posted.
TEST_F(JobCostWindowTest, TheRollOverDialogTakesNoUnknownDepartment)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Commit();
    GetPreferenceData()->MultiDepartment = true;
    const int id = SavedSheet();
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.rbToAccount->click();
    dialog.edtKode->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5101")).Key(Qt::Key_Tab).Type());
    // Put in without the edit being left: refused at OK.
    dialog.edtKode->setFocus(Qt::OtherFocusReason);
    dialog.edtDept->setText(QStringLiteral("ZZ"));
    Dialogs->Answer(mrOk);
    Errors.clear();
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("ZZ")})});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    // Typed and OK pressed at once: the search opens first, nothing is asked or posted.
    dialog.edtDept->clear();
    ScopedSearchAnswer search;
    search.Pick = QStringLiteral("D-1");
    dialog.edtDept->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ")).Type());
    const size_t asked = Dialogs->Questions().size();
    Errors.clear();
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Dialogs->Questions().size(), asked);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(testsupport::WaitFor([&] { return dialog.edtDept->text() == search.Pick; }));
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select DEPTID from JVDET where GLACCOUNT = '5101'")), QStringList{QStringLiteral("51")});
}

// In the roll-over dialog the clerk mistypes the finished item and is told so; the grid keeps no
// row for it, he types the right one and its quantity and presses OK with the quantity still in
// the cell's editor: the roll-over takes the typed quantity.
TEST_F(JobCostWindowTest, TheRollOverDialogAfterAMistypedItemAndOkFromAnOpenCell)
{
    const int id = SavedSheet();
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    dialog.grdItem->setFocus(Qt::OtherFocusReason);
    dialog.grdItem->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("XX")).Key(Qt::Key_Tab).Type());
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEM.Text()})});
    Errors.clear();
    EXPECT_EQ(dialog.grdItem->rowCount(), 1);
    dialog.grdItem->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("P1"))
                    .Key(Qt::Key_Tab)
                    .Then([&] { dialog.grdItem->setCurrentCell(0, 2); })
                    .Text(QStringLiteral("3"))
                    .Type());
    EXPECT_EQ(dialog.grdItem->rowCount(), 2);
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QTYDIFFERENCE, VALUEDIFFERENCE from ITADJDET")),
              QStringList{QStringLiteral("P1|3|2400")});
    EXPECT_EQ(Balance("1310"), Currency());
}

// Two clerks are offered one batch number; the other saves first. This clerk presses Ctrl+S with
// the amount still in its cell's editor, is asked whether the sheet may take the next number, says
// yes: the sheet is stored under it and the window shows that number.
TEST_F(JobCostWindowTest, CtrlSFromAnOpenCellAfterAnotherClerkTookTheNumber)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    const QString offered = w->edtNo->text();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        auto other = Sheet(-1, otherDb.get());
        EXPECT_EQ(other->EnteredNumber, offered);
        other->SetWIPAccount(QStringLiteral("1310"));
        Expense(*other, "6101", "10");
        other->SaveAndCommit();
    }
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M1", "1", "6201", "25"));
    Dialogs->Answer(mrYes);
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(Dialogs->Questions().size(), 1u);
    const QStringList stored = Rows(QStringLiteral("select MFNO from MFSHT where MFNO <> '%1'").arg(offered));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(Dialogs->Questions()[0].message.contains(stored[0])) << Dialogs->Questions()[0].message.toStdString();
    EXPECT_EQ(w->edtNo->text(), stored[0]);
    EXPECT_TRUE(w->windowTitle().endsWith(stored[0])) << w->windowTitle().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from MFSHTGL g join MFSHT m on m.MFID = g.MFID where m.MFNO = '%1'")
                       .arg(stored[0])),
              QStringList{QStringLiteral("25")});
}

// In the roll-over dialog the clerk gives two items shares that do not make the whole and presses
// OK: asked, then told the roll-over failed, the dialog stays with his items; Esc closes it with
// nothing posted and the sheet still open.
TEST_F(JobCostWindowTest, TheRollOverDialogRefusedThenEscapeLeavesTheSheetOpen)
{
    const int id = SavedSheet();
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "1"}, {0, 6, "60"}, {1, 0, "P2"}, {1, 2, "1"}, {1, 6, "30"}}, false));
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{MSG_MUST_100.Text() + QStringLiteral("\r") + ERR_RO_FAILED.Text()});
    Errors.clear();
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(dialog.Module().ItemCount(), 2);
    EXPECT_EQ(dialog.Module().Item(1).CostShare, C("30"));
    dialog.grdItem->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type());
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTRO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select FINISHED from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMADJ")), QStringList{QStringLiteral("0")});
}

// The page captions count the item lines ("#line | lines") and carry the totals, negative ones in
// brackets; the item total goes with the cost column. The warehouse box of the sheet is shown only
// without a warehouse per line.
TEST_F(JobCostWindowTest, TabCaptionsCountTheLinesAndCarryTheTotals)
{
    const int id = SavedSheet("6101", "-300");
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    const QString items = w->LanguageForm1->LanguageText(QStringLiteral("TabSheet1"), QStringLiteral("Items"));
    const QString expenses = w->LanguageForm1->LanguageText(QStringLiteral("TabSheet2"), QStringLiteral("Expense"));
    EXPECT_EQ(w->PageControl1->tabText(0), QStringLiteral("#1 | 1 ") + items.left(2) + u'&' + items.mid(2) + QStringLiteral("  ") +
                                               TfrmActivity::ShownAmount(C("2400"), true));
    EXPECT_EQ(w->PageControl1->tabText(1),
              expenses.left(2) + u'&' + expenses.mid(2) + QStringLiteral("  ") + TfrmActivity::ShownAmount(C("-300"), true));
    EXPECT_TRUE(w->PageControl1->tabText(1).endsWith(u')')) << w->PageControl1->tabText(1).toStdString();
    EXPECT_FALSE(w->cboWarehouse->isVisible());
    EXPECT_FALSE(w->lblWarehouse->isVisible());
    testsupport::DeleteOpenForms();
    GetPreferenceData()->WarehousePerItem = false;
    w = Open(id);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->cboWarehouse->isVisible());
    EXPECT_TRUE(w->DBGrid1->isColumnHidden(TfrmJobCost::icWarehouse));
}

// A clerk who may only look at sheets sees one but cannot print it: Preview is off and, run,
// refused; Previous goes with the view or edit right.
TEST_F(JobCostWindowTest, PreviewAndPreviousFollowTheClerksRights)
{
    const int id = SavedSheet();
    AddUser(4, QStringLiteral("LIHAT"), 2);
    Exec(QStringLiteral("update USERS set JOBCOSTINGC = 0, JOBCOSTINGE = 0, JOBCOSTINGV = 1 where USERID = 4"));
    AddUser(5, QStringLiteral("BUAT"), 2);
    Exec(QStringLiteral("update USERS set JOBCOSTINGC = 1, JOBCOSTINGE = 0, JOBCOSTINGV = 0 where USERID = 5"));
    Commit();
    testsupport::SignInUser(4);
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->PriviewButton->isEnabled());
    EXPECT_TRUE(w->Previousbutton->isEnabled());
    Errors.clear();
    w->popPreview->trigger();
    EXPECT_EQ(Errors, QStringList{strMsg.Text()});
    testsupport::DeleteOpenForms();
    testsupport::SignInUser(5);
    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->PriviewButton->isEnabled());
    EXPECT_FALSE(w->Previousbutton->isEnabled());
}

// The number box emptied and left with Tab keeps the cursor, told so; Esc there gives the
// proposed number back.
TEST_F(JobCostWindowTest, TheBatchNumberBoxIsNotLeftEmpty)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    const QString proposed = w->edtNo->text();
    ASSERT_FALSE(proposed.isEmpty());
    w->edtNo->setFocus(Qt::OtherFocusReason);
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Errors.isEmpty(); }));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Batch No. must have a value\rPress Esc or enter a different value")});
    EXPECT_TRUE(testsupport::WaitFor([&] { return w->edtNo->hasFocus(); }));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type());
    EXPECT_EQ(w->edtNo->text(), proposed);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MFSHT")), 0);
}

// In insert-only mode the lines stored before the sheet was opened are shaded and the new row is
// white; Shift+Tab from the first cell of the first line goes back to the description.
TEST_F(JobCostWindowTest, InsertOnlyShadesTheStoredLinesAndShiftTabLeavesTheGrid)
{
    const int id = SavedSheet("6101", "300");
    TfrmJobCost w(nullptr, Db.get(), 1, id, true);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QColor stored(0xD5, 0xE3, 0xE9);
    for (QTableWidget* grid : {w.DBGrid1, w.DBGrid2}) {
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 0)->background().color(), stored);
        EXPECT_EQ(grid->item(1, 0)->background().color(), QColor(Qt::white));
    }
    w.activateWindow();
    w.DBGrid1->setFocus(Qt::OtherFocusReason);
    w.DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type());
    EXPECT_TRUE(w.edtDescription->hasFocus());
    w.close();
}

// "New Item" (Ctrl+E) on the item grid asks for the job cost account first; with it the item
// card opens for a new item, and the item it saved goes on a new line with the quantity next.
TEST_F(JobCostWindowTest, NewItemOpensTheItemCardWhoseItemFillsTheLine)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    QStringList pages;
    TParamData asked;
    w->OpenPage = [&](const QString& page, const QString&, const TParamData& params) {
        pages << page;
        asked = params;
    };
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_E, Qt::ControlModifier).Type());
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_JOBACC.Text()})});
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->edtWipaccnt);
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_E, Qt::ControlModifier).Type());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(pages, QStringList{QStringLiteral("TShowPage_Item")});
    EXPECT_EQ(asked.CallerMessage, 1030);
    ASSERT_TRUE(asked.ResultBuffer);
    *static_cast<QString*>(asked.ResultBuffer) = QStringLiteral("M1");
    ASSERT_TRUE(PostMessage(asked.CallerHandle, 1030, 0, 0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().ItemLineCount() == 1; }));
    EXPECT_EQ(w->Module().ItemLine(0).ItemNo, QStringLiteral("M1"));
    EXPECT_EQ(w->DBGrid1->currentColumn(), int(TfrmJobCost::icQuantity));
}

// The item lines' menu and the expense lines' menu carry their commands with their keys.
TEST_F(JobCostWindowTest, TheLinesMenusCarryTheirCommands)
{
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    const auto commands = [](QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                out << a->objectName() + u'=' + a->shortcut().toString(QKeySequence::PortableText);
        return out;
    };
    EXPECT_EQ(commands(w->PopupMenu2),
              (QStringList{QStringLiteral("New1=Ctrl+I"), QStringLiteral("Delete1=Ctrl+Del"), QStringLiteral("NewItem1=Ctrl+E"),
                           QStringLiteral("SerialNo1=Ctrl+O")}));
    EXPECT_EQ(commands(w->PopupMenu1), (QStringList{QStringLiteral("New2=Ctrl+Ins"), QStringLiteral("Delete2=Ctrl+Del")}));
    // In the clerk's language (a new installation speaks Indonesian).
    EXPECT_EQ(w->NewItem1->text(), QStringLiteral("Barang Baru"));
    // Delete without a line tells so.
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(0, TfrmJobCost::ecAccount);
    Dialogs->Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type());
    ASSERT_TRUE(testsupport::WaitFor([&] { return !Dialogs->Messages().isEmpty(); }));
    EXPECT_EQ(Dialogs->Messages().last(), MSG_NO_RECORD_DELETE.Text());
}

// A character typed into a stored sheet's batch number changes the sheet: a sheet dated in a
// closed year refuses the key with the period's message.
TEST_F(JobCostWindowTest, TypingIntoAStoredSheetsNumberChecksItsPeriod)
{
    const int id = SavedSheet();
    const int year = Count(QStringLiteral("select extract(year from SHEETDATE) from MFSHT where MFID = %1").arg(id));
    ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = %1").arg(year + 1));
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    const QString number = w->edtNo->text();
    w->edtNo->setFocus(Qt::OtherFocusReason);
    w->edtNo->end(false);
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Type());
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_DATA_RANGE_2.Text(), {STR_DATE.Text()})});
    EXPECT_EQ(w->edtNo->text(), number);
}

// Tab from the first cell of the empty line goes to Save & Close when the grid has lines; the
// reserved and control-quantity cells of a line are typed and stored.
TEST_F(JobCostWindowTest, TabFromAnEmptyLineGoesToSaveAndTheReservedCellsAreStored)
{
    GetPreferenceData()->ControlQtyMeasurement = true;
    const int id = SavedSheet();
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->DBGrid1->isColumnHidden(TfrmJobCost::icQtyControl));
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icReserved1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Meja tamu")).Key(Qt::Key_Return).Type());
    w->DBGrid1->setCurrentCell(0, TfrmJobCost::icQtyControl);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_Return).Type());
    w->DBGrid1->setCurrentCell(w->DBGrid1->rowCount() - 1, TfrmJobCost::icItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type());
    EXPECT_EQ(QApplication::focusWidget(), w->btnSaveClose);
    Errors.clear();
    QTest::keyClick(w->btnSaveClose, Qt::Key_Space);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMRESERVED1, QTYCONTROL from MFSHTDET where MFID = %1").arg(id)),
              QStringList{QStringLiteral("Meja tamu|3")});
}

// A memorized sheet chosen among the memorized transactions opens a new sheet holding its copy:
// the page hands over the memorized row and the window copies it.
TEST_F(JobCostWindowTest, TheMemorizedTransactionThePageHandsOverIsCopied)
{
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", "2", MainWarehouse);
        dm->SaveAndCommit();
        dm->SaveMemorized(QStringLiteral("MEJA"), QStringLiteral("Meja"));
        dm->WorkTransaction()->Commit();
    }
    TdmJobCost::RememberAccount(QString());
    const int detail = Count(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'MEJA'"));
    ASSERT_GT(detail, 0);
    auto* w = testsupport::OpenPageWindow<TfrmJobCost>("TShowPage_JobCosting", "frmJobCost", -1, Errors,
                                                       [&](TParamData& p) { p.Int1 = detail; });
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().ItemLineCount() == 1; })) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->Module().ItemLine(0).ItemNo, QStringLiteral("M1"));
    EXPECT_EQ(w->Module().ItemLine(0).Quantity, C("2"));
    EXPECT_EQ(w->edtWipaccnt->text(), QStringLiteral("1310"));
}

// The sheet's template lays the window out: the title, the number's and the total's captions,
// the item columns (the cost column hidden takes the item total off the item tab's caption, a
// reserved field shown with its name), the expense amount first; the expense tab keeps its total
// and the window's own columns stand last.
TEST_F(JobCostWindowTest, TheSheetsTemplateLaysTheWindowOut)
{
    const auto row = [this](int section, int seq, const char* caption, int screen, const char* order) {
        Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) values "
                            "(781, %1, %2, '%3', '%3', %4, %5)")
                 .arg(section).arg(seq).arg(QString::fromLatin1(caption)).arg(screen).arg(QString::fromLatin1(order)));
    };
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (781, 12, 'Lembar Biaya', 0)"));
    row(0, 0, "Lembar Biaya", 1, "null");
    row(0, 1, "No. Lembar", 1, "null");
    row(3, 0, "Jumlah", 1, "null");
    row(2, 0, "Kode", 1, "null");
    row(2, 5, "Biaya", 0, "null");
    row(2, 6, "Warna", 1, "null");
    row(6, 5, "Nilai", 1, "1");
    Commit();
    const int id = SavedSheet("6101", "1000");
    ExecCommit(QStringLiteral("update MFSHT set TEMPLATEID = 781 where MFID = %1").arg(id));
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lbTitle->text(), QStringLiteral("Lembar Biaya"));
    EXPECT_EQ(w->lblNo->text(), QStringLiteral("No. Lembar"));
    EXPECT_EQ(w->lblTotalJC->text(), QStringLiteral("Jumlah"));
    EXPECT_EQ(w->DBGrid1->horizontalHeaderItem(TfrmJobCost::icItemNo)->text(), QStringLiteral("Kode"));
    EXPECT_TRUE(w->DBGrid1->isColumnHidden(TfrmJobCost::icCost));
    EXPECT_FALSE(w->DBGrid1->isColumnHidden(TfrmJobCost::icReserved1));
    EXPECT_EQ(w->DBGrid1->horizontalHeaderItem(TfrmJobCost::icReserved1)->text(), QStringLiteral("Warna"));
    EXPECT_EQ(w->DBGrid1->horizontalHeader()->logicalIndex(w->DBGrid1->columnCount() - 1), int(TfrmJobCost::icSN));
    EXPECT_EQ(w->DBGrid2->horizontalHeader()->logicalIndex(0), int(TfrmJobCost::ecAmount));
    EXPECT_EQ(w->DBGrid2->horizontalHeaderItem(TfrmJobCost::ecAmount)->text(), QStringLiteral("Nilai"));
    EXPECT_FALSE(w->PageControl1->tabText(0).contains(QStringLiteral("  "))) << w->PageControl1->tabText(0).toStdString();
    EXPECT_TRUE(w->PageControl1->tabText(1).endsWith(QStringLiteral("  1,000"))) << w->PageControl1->tabText(1).toStdString();
    Shots(w, "frmJobCost-template");
}

namespace GLAccountSearchDetail {
TfrmGLAccountSearch::TNewAccountCard& InstalledNewAccountCard();
}

namespace {
// The account card as the account search's "New Account" opens it: it saves 6201 and answers
// the window that asked.
void SaveWageAccountFromSearch(TIBDatabase*, HWND caller, QString* target, int, const QString&)
{
    if (target)
        *target = QStringLiteral("6201");
    PostMessage(caller, 1025, 0, 0);
}
} // namespace

// An account made from the expense line's account search comes back onto the expense line.
TEST_F(JobCostWindowTest, AnAccountMadeFromTheExpenseSearchFillsTheLine)
{
    ExecCommit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    const TfrmGLAccountSearch::TNewAccountCard installed = GLAccountSearchDetail::InstalledNewAccountCard();
    TfrmGLAccountSearch::SetNewAccountCard(&SaveWageAccountFromSearch);
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(0, TfrmJobCost::ecAccount);
    bool offered = false;
    QTimer::singleShot(200, [&] {
        if (auto* search = qobject_cast<TfrmGLAccountSearch*>(QApplication::activeModalWidget())) {
            offered = search->edtNew->isEnabled();
            search->edtNew->click();
        }
    });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(10000));
    EXPECT_TRUE(testsupport::WaitFor([&] { return w->Module().ExpenseLineCount() == 1; })) << Errors.join(u'|').toStdString();
    TfrmGLAccountSearch::SetNewAccountCard(installed);
    EXPECT_TRUE(offered);
    ASSERT_EQ(w->Module().ExpenseLineCount(), 1);
    EXPECT_EQ(w->Module().ExpenseLine(0).Account, QStringLiteral("6201"));
}

// Leaving the expense grid puts it back on its first line and first column.
TEST_F(JobCostWindowTest, LeavingTheExpenseGridPutsItOnItsFirstCell)
{
    const int id = SavedSheet("6101", "1000");
    TfrmJobCost* w = Open(id);
    ASSERT_NE(w, nullptr);
    w->PageControl1->setCurrentIndex(1);
    w->DBGrid2->setFocus(Qt::OtherFocusReason);
    w->DBGrid2->setCurrentCell(w->DBGrid2->rowCount() - 1, TfrmJobCost::ecAmount);
    ASSERT_GT(w->DBGrid2->currentRow(), 0);
    w->edtDescription->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->DBGrid2->currentRow() == 0; }));
    EXPECT_EQ(w->DBGrid2->currentColumn(), int(TfrmJobCost::ecAccount));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The job cost account's list holds the accounts a job may collect its cost on (not one in
// another currency, not an item's inventory account). An account taken from the closed list with
// the keys goes in as if typed. Dropped down (F4), the list's empty entry reads "<New GL
// Account>"; taken with Home and Enter it opens the chart of accounts, and the account made there
// becomes the job cost account (an answer without an account changes nothing); closed again the
// entry is empty.
TEST_F(JobCostWindowTest, TheJobCostAccountListOffersANewAccount)
{
    // Accounts without sub-accounts, as the chart of accounts numbers them.
    for (const auto& [account, place] : {std::pair{"1301", 9001}, std::pair{"1310", 9003}, std::pair{"1320", 9005}})
        Exec(QStringLiteral("update GLACCNT set LFT = %1, RGT = %2 where GLACCOUNT = '%3'").arg(place).arg(place + 1).arg(QLatin1String(account)));
    Commit();
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    QStringList pages;
    TParamData asked;
    w->OpenPage = [&](const QString& page, const QString&, const TParamData& params) {
        pages << page;
        asked = params;
    };
    QComboBox* box = w->lcbAccount;
    EXPECT_GE(box->findData(QStringLiteral("1310")), 0);
    EXPECT_LT(box->findData(QStringLiteral("1320")), 0);
    EXPECT_LT(box->findData(QStringLiteral("1301")), 0);
    EXPECT_EQ(box->itemText(0), QString());
    ASSERT_TRUE(testsupport::ChooseInClosedList(box, QStringLiteral("1310")));
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().Sheet().WIPAccount == QStringLiteral("1310"); }))
        << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->edtWipaccnt->text(), QStringLiteral("1310"));
    EXPECT_EQ(w->lblAccountName->text(), QStringLiteral("Barang dalam proses"));
    EXPECT_TRUE(pages.isEmpty());

    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_F4);
    ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(box->itemText(0), STR_NEWGLACCOUNT.Text());
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* list = popup->focusWidget() ? popup->focusWidget() : popup;
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !pages.isEmpty(); }));
    EXPECT_EQ(pages, QStringList{QStringLiteral("TShowPage_ChartOfAccount")});
    EXPECT_EQ(asked.CallerMessage, 2049);
    ASSERT_TRUE(asked.ResultBuffer);
    EXPECT_EQ(box->itemText(0), QString());
    EXPECT_EQ(w->Module().Sheet().WIPAccount, QStringLiteral("1310"));

    ASSERT_TRUE(PostMessage(asked.CallerHandle, 2049, 0, 0));
    QTest::qWait(100);
    EXPECT_EQ(w->Module().Sheet().WIPAccount, QStringLiteral("1310"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1330', 'Proses meja', 10)"));
    ExecCommit(QStringLiteral("update GLACCNT set LFT = 9007, RGT = 9008 where GLACCOUNT = '1330'"));
    *static_cast<QString*>(asked.ResultBuffer) = QStringLiteral("1330");
    ASSERT_TRUE(PostMessage(asked.CallerHandle, 2049, 0, 0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->Module().Sheet().WIPAccount == QStringLiteral("1330"); }))
        << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->edtWipaccnt->text(), QStringLiteral("1330"));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("1330"));
    EXPECT_EQ(w->lblAccountName->text(), QStringLiteral("Proses meja"));
    EXPECT_TRUE(w->Module().IsModified());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    Shots(w, "jobcost_account_list");
}

// A search request (message 2058, both arguments the kind) opens the search it names on the
// current line: 1 and 2 the item line's department and project, 3 the account, 4 the item, 5
// the warehouse, 6 and 7 the expense line's department and project; the clerk's choice goes into
// that cell. A request whose arguments are not both above 0 opens nothing.
TEST_F(JobCostWindowTest, SearchRequestsOpenTheSearchTheyName)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (51, 'D-1', 'Produksi')"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (51, 'PR-1', 'Gedung', 0)"));
    // Wood in the branch too, so that the line may take it from there.
    Exec(Purchase(9003, "M1", 10, "1200", SecondWarehouse));
    Commit();
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->MultiProject = true;
    const QString branch = Rows(QStringLiteral("select NAME from WAREHS where WAREHOUSEID = %1").arg(SecondWarehouse)).value(0);
    ASSERT_FALSE(branch.isEmpty());
    TfrmJobCost* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1310")).Key(Qt::Key_Tab).Type());
    ASSERT_TRUE(TypeLines(*w, "M1", "2", "6101", "300"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type());
    ASSERT_EQ(w->Module().ItemLineCount(), 1);
    ASSERT_EQ(w->Module().ExpenseLineCount(), 1);
    TdmJobCost& m = w->Module();
    struct TCase {
        int Kind;
        const char* Search;
        QString Pick;
        std::function<QString()> Got;
    };
    const std::vector<TCase> cases{
        {1, "frmDepartment", QStringLiteral("D-1"), [&] { return m.ItemLine(0).DeptNo; }},
        {2, "frmProjectSearch", QStringLiteral("PR-1"), [&] { return m.ItemLine(0).ProjectNo; }},
        {5, "frmWarehouseSearch", branch, [&] { return m.ItemLine(0).WarehouseName; }},
        {6, "frmDepartment", QStringLiteral("D-1"), [&] { return m.ExpenseLine(0).DeptNo; }},
        {7, "frmProjectSearch", QStringLiteral("PR-1"), [&] { return m.ExpenseLine(0).ProjectNo; }},
        {3, "frmGLAccountSearch", QStringLiteral("6201"),
         [&] { return m.ExpenseLineCount() > 1 ? m.ExpenseLine(1).Account : QString(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        ScopedSearchAnswer search;
        search.Pick = c.Pick;
        w->DBGrid1->setCurrentCell(0, TfrmJobCost::icItemNo);
        w->DBGrid2->setCurrentCell(c.Kind == 3 ? w->DBGrid2->rowCount() - 1 : 0, TfrmJobCost::ecAccount);
        ASSERT_TRUE(PostMessage(w->Handle(), 2058, WPARAM(c.Kind), LPARAM(c.Kind)));
        EXPECT_TRUE(testsupport::WaitFor([&] { return c.Got() == c.Pick; })) << Errors.join(u'|').toStdString();
        EXPECT_EQ(search.Shown, QStringList{QString::fromLatin1(c.Search)});
    }
    {
        // The item search on the new line: the clerk sees it and leaves it with Esc; the line
        // stays empty.
        bool searched = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<TfrmItemSearch*>(top); found && found->isVisible() && !searched) {
                    searched = true;
                    QTest::keyClick(found, Qt::Key_Escape);
                }
        });
        watcher.start(50);
        w->DBGrid1->setCurrentCell(w->DBGrid1->rowCount() - 1, TfrmJobCost::icItemNo);
        ASSERT_TRUE(PostMessage(w->Handle(), 2058, 4, 4));
        EXPECT_TRUE(testsupport::WaitFor([&] { return searched && !IsItemSearchOpen(); }));
        EXPECT_EQ(m.ItemLineCount(), 1);
    }
    {
        ScopedSearchAnswer search;
        for (const auto& [wParam, lParam] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 3}, std::pair{9, 9}})
            ASSERT_TRUE(PostMessage(w->Handle(), 2058, WPARAM(wParam), LPARAM(lParam)));
        QTest::qWait(300);
        EXPECT_TRUE(search.Shown.isEmpty()) << search.Shown.join(u'|').toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Two finished items typed into the dialog's grid: the second starts with the share the first
// leaves; an allocated value typed becomes its share of the job; shares short of the whole are
// refused at OK with the dialog kept and nothing posted; made whole, the items enter stock with
// their shares of the job, the first in sets of four.
TEST_F(JobCostWindowTest, TheRollOverDialogsSharesTypedAsPercentAndAsValue)
{
    const int id = SavedSheet("6101", "600");
    TfrmJCRollOver dialog(nullptr, Currency(), 1, id, Db.get());
    ASSERT_TRUE(ShowDialog(dialog));
    EXPECT_EQ(dialog.edtTotal->text(), TfrmActivity::ShownAmount(C("3000")));
    ASSERT_TRUE(TypeCells(dialog, {{0, 0, "P1"}, {0, 2, "2"}, {0, 3, "SET"}, {0, 6, "60"}, {1, 0, "P2"}}));
    EXPECT_EQ(dialog.grdItem->item(1, 6)->text(), QStringLiteral("40"));
    ASSERT_TRUE(TypeCells(dialog, {{1, 2, "1"}, {1, 5, "750"}}));
    EXPECT_EQ(dialog.Module().Item(1).CostShare, C("25"));
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{MSG_MUST_100.Text() + QStringLiteral("\r") + ERR_RO_FAILED.Text()});
    EXPECT_NE(dialog.ModalResult(), mrOk);
    EXPECT_TRUE(Rows(QStringLiteral("select MFID from MFSHTRO")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ITEMADJID from ITEMADJ")).isEmpty());
    Errors.clear();
    ASSERT_TRUE(TypeCells(dialog, {{1, 5, "1200"}}));
    EXPECT_EQ(dialog.grdItem->item(1, 6)->text(), QStringLiteral("40"));
    Dialogs->Answer(mrOk);
    QTest::mouseClick(dialog.btnOk, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ITEMUNIT, QTYDIFFERENCE, QTYDIFFERENTRATIO, VALUEDIFFERENCE, ALLOCATED from ITADJDET "
                                  "order by SEQ")),
              (QStringList{QStringLiteral("P1|SET|8|2|1800|60"), QStringLiteral("P2|PCS|1|1|1200|40")}));
    EXPECT_EQ(Amount(QStringLiteral("select sum(VALUEDIFFERENCE) from ITADJDET")), C("3000"));
    EXPECT_EQ(Balance("1310"), Currency());
}
