// The "Index to Reports" window as a clerk uses it: choosing a category with the keyboard,
// reading a report's description, opening it, and deleting memorized reports from the grid with
// Ctrl+Del after both confirmations.
#include "reports/framework/NvIndexReport.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportFrameworkText.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "ui/ShowPage.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

class TNvxReportIndexSampleA : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportIndexSampleA)
public:
    static QString GetReportTitle() { return QStringLiteral("Index sample A"); }
    static QString GetReportDescription() { return QStringLiteral("Outstanding bills of each vendor"); }
};

class TNvxReportIndexSampleB : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportIndexSampleB)
public:
    static QString GetReportTitle() { return QStringLiteral("Index sample B"); }
};

QStringList Texts(const QListWidget* list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

} // namespace

class IndexReportWindowTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        CreateRegisterShowPage();
        InstallReportFramework();
        ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportIndexSampleA>(), &ReportClassOf<TNvxReportLineSpacer_AccountPayable>(),
                                                     &ReportClassOf<TNvxReportIndexSampleB>()});
        AddUser(50, QStringLiteral("KEPALA"), 0);
        ExecCommit(QStringLiteral("update USERS set VENDORR=1 where USERID=50"));
        SetCurrentUserID(50);
        GetUserPrivilage()->Reload();
        TReportPreviewService s;
        s.Preview = [this](TNvxReport& r) { Shown << r.ClassName(); };
        // Reports opened from the index are formatted first, as the preference says by default.
        s.ModifyThenPreview = [this](TNvxReport& r) {
            EXPECT_TRUE(r.ModifyBeforePreview);
            Shown << r.ClassName();
        };
        SetReportPreviewService(s);
    }
    void TearDown() override
    {
        SetReportPreviewService({});
        FreeRegisterShowPage();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }
    QStringList Shown;
};

TEST_F(IndexReportWindowTest, ChooseDescribeOpenAndDelete)
{
    TNvReportMemorized store(true);
    TReportDefinition def;
    store.Memorize(def, -1, QStringLiteral("Aging March"), QStringLiteral("Aging"));
    store.Memorize(def, -1, QStringLiteral("Aging April"), QStringLiteral("Aging"));

    auto* w = CreateForm<TfrmNvIndexReport>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->lvMain->count(), 18);
    EXPECT_FALSE(w->btnPreview->isEnabled());

    // Down five times from the first category: "Account Payables & Vendors".
    w->lvMain->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->lvMain, Qt::Key_Down);
    EXPECT_EQ(w->lvMain->currentItem()->text(), ReportConst::STR_APREPORT.Text());
    EXPECT_EQ(Texts(w->lvDetail), (QStringList{"Index sample A", "", "Index sample B"}));
    EXPECT_FALSE(w->btnImport->isVisible());
    ShotOfWindow(w, "index-reports-payables");

    QTest::mouseClick(w->lvDetail->viewport(), Qt::LeftButton, {}, w->lvDetail->visualItemRect(w->lvDetail->item(0)).center());
    EXPECT_EQ(w->meDescription->toPlainText(), QStringLiteral("Outstanding bills of each vendor"));
    ASSERT_TRUE(w->btnPreview->isEnabled());
    // Enter alone opens nothing; the Preview button opens the report.
    QTest::keyClick(w->lvDetail, Qt::Key_Return);
    EXPECT_TRUE(Shown.isEmpty());
    QTest::mouseClick(w->btnPreview, Qt::LeftButton);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("TNvxReportIndexSampleA")});
    // A separating line opens nothing.
    QTest::mouseClick(w->lvDetail->viewport(), Qt::LeftButton, {}, w->lvDetail->visualItemRect(w->lvDetail->item(1)).center());
    EXPECT_FALSE(w->btnPreview->isEnabled());

    // The memorized reports: both rows, sorted by name; Ctrl+Del on both after two Yes answers.
    w->SelectGroup(IndexGroupMemorized);
    ASSERT_TRUE(w->DBGrid1->isVisible());
    EXPECT_TRUE(w->btnImport->isVisible());
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Aging April"));
    ShotOfWindow(w, "index-reports-memorized");
    // At the window's own size every column of the grid is seen whole, the last modification
    // written out in full.
    {
        QTableWidget* g = w->DBGrid1;
        const int last = g->columnViewportPosition(2) + g->columnWidth(2);
        EXPECT_LE(last, g->viewport()->width());
        EXPECT_GE(g->columnWidth(2), g->fontMetrics().horizontalAdvance(g->item(0, 2)->text()));
        EXPECT_GE(g->columnWidth(2), g->horizontalHeader()->sectionSizeHint(2));
        EXPECT_GT(g->columnWidth(1), 60);
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    }
    w->DBGrid1->setFocus();
    w->DBGrid1->selectAll();
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        dialogs.Answer(mrCancel);
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(dialogs.Remaining(), 0);
        EXPECT_TRUE(dialogs.Messages().front().contains(ReportFrameworkText::SELECTED_MEMORIZED.Text()));
    }
    EXPECT_EQ(w->DBGrid1->rowCount(), 2);
    w->DBGrid1->selectAll();
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        dialogs.Answer(mrYes);
        QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    EXPECT_EQ(w->DBGrid1->rowCount(), 0);
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select count(*) from MEMREPORTS")), QStringList{QStringLiteral("0")});

    // Import a good file and a damaged one: the damaged one is named and skipped; export writes
    // the stored definition back unchanged.
    QTemporaryDir dir;
    TReportDefinition imported;
    const TRptNode h = imported.Root().Child("REPORTHEADERS").List("HEADER").Add();
    h.SetInteger("HEADERTYPE", 2);
    h.SetText("TITLE", QStringLiteral("Imported aging"));
    imported.SaveToFile(dir.filePath(QStringLiteral("aging.KRS")));
    QFile bad(dir.filePath(QStringLiteral("bad.KRS")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<KESTROVAREPORT><NOSUCH/></KESTROVAREPORT>");
    bad.close();
    w->ChooseImportFiles = [&dir](int) { return QStringList{dir.filePath(QStringLiteral("aging.KRS")), dir.filePath(QStringLiteral("bad.KRS"))}; };
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        QTest::mouseClick(w->btnImport, Qt::LeftButton);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_TRUE(dialogs.Messages().front().contains(QStringLiteral("bad.KRS")));
    }
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Imported aging"));
    w->DBGrid1->selectRow(0);
    const QString out = dir.filePath(QStringLiteral("out.KRS"));
    w->ChooseExportFile = [&out](int, const QString& suggested) {
        EXPECT_TRUE(suggested.endsWith(QStringLiteral("Imported aging.KRS"))) << suggested.toStdString();
        return out;
    };
    QTest::mouseClick(w->btnExport, Qt::LeftButton);
    QFile o(out), g(dir.filePath(QStringLiteral("aging.KRS")));
    ASSERT_TRUE(o.open(QIODevice::ReadOnly) && g.open(QIODevice::ReadOnly));
    EXPECT_EQ(o.readAll(), g.readAll());
    w->close();
}

// Another workstation memorizes and deletes reports while the grid is shown: the grid follows
// the database, and the clerk's chosen row stays chosen.
TEST_F(IndexReportWindowTest, TheGridFollowsAnotherWorkstation)
{
    TNvReportMemorized store(true);
    TReportDefinition def;
    store.Memorize(def, -1, QStringLiteral("Aging March"), QStringLiteral("Aging"));

    auto* w = CreateForm<TfrmNvIndexReport>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->SelectGroup(IndexGroupMemorized);
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    w->DBGrid1->setFocus();
    w->DBGrid1->selectRow(0);
    ASSERT_TRUE(WaitFor([w] { return !w->MemReportEvents()->AwaitingFirstAnswer(); }));

    auto other = OpenCompany(Company.Path());
    int otherID = -1;
    {
        TNvReportMemorized elsewhere(*other, 50, true);
        otherID = elsewhere.Memorize(def, -1, QStringLiteral("Aging April"), QStringLiteral("Aging"));
    }
    EXPECT_TRUE(WaitFor([w] { return w->DBGrid1->rowCount() == 2; }));
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Aging April"));
    // "Aging March" was chosen before the grid was read again, and still is.
    ASSERT_EQ(w->DBGrid1->currentRow(), 1);
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 0)->text(), QStringLiteral("Aging March"));

    {
        TNvReportMemorized elsewhere(*other, 50, true);
        elsewhere.DeleteReport(otherID);
    }
    EXPECT_TRUE(WaitFor([w] { return w->DBGrid1->rowCount() == 1; }));
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Aging March"));
    w->close();
    other->Close();
}

// The window's commands follow the clerk: clicking a category disables Preview, Import and
// Export until he enters the grid (or chooses a report); Delete of the grid's pop-up menu is
// there only while the grid has rows; the hidden Multi Select sits beside it. The lists and the
// description take the lighter shade of the explorer colour, the headers a darker one, and the
// window the user's preferred font.
TEST_F(IndexReportWindowTest, CommandsColoursAndFontFollowTheWindow)
{
    TNvReportMemorized store(true);
    store.Memorize(TReportDefinition(), -1, QStringLiteral("Aging March"), QStringLiteral("Aging"));
    auto* w = CreateForm<TfrmNvIndexReport>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();

    const TColor base = GetExplorerColor(DefaultSchemeBaseColor, true);
    for (QWidget* content : std::initializer_list<QWidget*>{w->lvMain, w->lvDetail, w->DBGrid1, w->meDescription})
        EXPECT_EQ(WidgetColor(content), ColorForm(base)) << content->objectName().toStdString();
    for (const char* header : {"lblCategory", "lblDetail", "lblDescription"})
        EXPECT_EQ(WidgetColor(w->findChild<QLabel*>(QLatin1String(header))), ColorGradientEnd(base)) << header;
    EXPECT_EQ(w->lvMain->font().family(), GetPreferenceFontName());
    EXPECT_EQ(w->meDescription->font().family(), GetPreferenceFontName());

    // The captioned buttons stand on the window's tool bar, each at least 45 x 36.
    const QWidget* toolBar = w->findChild<QWidget*>(QStringLiteral("IndexReportToolBar"));
    ASSERT_NE(toolBar, nullptr);
    for (const QPushButton* b : {w->btnPreview, w->btnImport, w->btnExport}) {
        EXPECT_EQ(b->parentWidget(), toolBar) << b->objectName().toStdString();
        EXPECT_FALSE(b->text().isEmpty());
        EXPECT_GE(b->width(), 45);
        EXPECT_GE(b->height(), 36);
    }
    ASSERT_NE(w->popMultiSelect, nullptr);
    EXPECT_FALSE(w->popMultiSelect->isVisible());
    EXPECT_EQ(w->popMultiSelect->text(), QStringLiteral("Pilih Banyak"));
    EXPECT_EQ(w->popMultiSelect->shortcut(), QKeySequence(Qt::Key_F2));

    const auto clickCategory = [w](int group) {
        for (int i = 0; i < w->lvMain->count(); ++i)
            if (w->lvMain->item(i)->data(Qt::UserRole).toInt() == group) {
                QTest::mouseClick(w->lvMain->viewport(), Qt::LeftButton, {}, w->lvMain->visualItemRect(w->lvMain->item(i)).center());
                return;
            }
        ADD_FAILURE() << "no category " << group;
    };
    const auto commands = [w] {
        return QStringLiteral("%1%2%3").arg(int(w->btnPreview->isEnabled())).arg(int(w->btnImport->isEnabled())).arg(int(w->btnExport->isEnabled()));
    };
    // Designed report files: none stored, so nothing to delete; the commands wait for the grid.
    clickCategory(IndexGroupDesigned);
    ASSERT_TRUE(w->DBGrid1->isVisible());
    EXPECT_EQ(commands(), QStringLiteral("000"));
    EXPECT_FALSE(w->popDelete->isEnabled());
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(commands(), QStringLiteral("111"));
    // Another category click disables them again; the memorized reports have a row to delete.
    clickCategory(IndexGroupMemorized);
    EXPECT_EQ(commands(), QStringLiteral("000"));
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_TRUE(w->popDelete->isEnabled());
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, w->DBGrid1->visualItemRect(w->DBGrid1->item(0, 0)).center());
    EXPECT_EQ(commands(), QStringLiteral("111"));
    // A report category: the commands come with a chosen report.
    clickCategory(5);
    EXPECT_EQ(commands(), QStringLiteral("000"));
    QTest::mouseClick(w->lvDetail->viewport(), Qt::LeftButton, {}, w->lvDetail->visualItemRect(w->lvDetail->item(0)).center());
    EXPECT_TRUE(w->btnPreview->isEnabled());
    w->close();
}
