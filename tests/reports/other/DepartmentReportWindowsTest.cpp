// The department reports as a clerk opens them with a new installation's settings: from
// Laporan > Indeks Laporan > Laporan Departemen (the six reports in their order with their
// Indonesian titles and descriptions, each previewed with its period or months typed into the
// format window, its options ticked there, saved as PDF and exported, the account and department
// cells drilling to their lists); the department opening balance from the Preview of the
// department's opening-balance window once it has saved the balances, and the budget detail from
// the department's budget window, both for a department whose number holds an apostrophe; the
// rights each report asks; a saved definition without the department number column.
#include "DepartmentReportsFixture.h"

#include "reports/framework/NvIndexReportDM.h"
#include "reports/framework/NvRptMemorized.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/DepartmentReportText.h"
#include "reports/other/DepartmentReports.h"
#include "setup/OBDeptProjectForm.h"
#include "setup/ProjectBudgetForm.h"
#include "support/OpenForms.h"
#include "support/ReportIndexClerk.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace otherreporttest::depttree;
using namespace testsupport;

namespace {

// Enters the value as a user would. Ctrl+A selects the old digits so the typed ones replace them;
// without it, typing 3 into a box showing 12 would add a digit instead of leaving 3. The closing
// Tab takes the focus away, which makes the spin box read its text and settle on the value.
void DeptTypeSpin(QSpinBox* box, int value)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
    QTest::keyClick(box, Qt::Key_Tab);
}

// Turns an attempt to create a report into text, so a test can compare it with one expected
// string. An unregistered class gets an answer of its own, so a missing registration passes
// neither for a refusal nor for an opened report.
QString DeptRefusal(const QString& className)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
    if (!cls)
        return QStringLiteral("<not registered>");
    try {
        // The rights are asked here: a refusal arrives as an exception, and its message becomes
        // the result.
        cls->Create(false);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<opened>");
}

} // namespace

// Both helpers recognise a new preview by comparing with the list of those already shown, so that
// list has to be taken before the click that opens the report.
class DepartmentReportWindowsTest : public DepartmentCompanyTest {
protected:
    // The report of the title opened from the index: the period or the months typed into the
    // format window and the show-parent box ticked when asked; the preview that came up.
    TfrmReportPriview* Open(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to, bool parents)
    {
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        ClickListRow(index->lvDetail, title);
        // The handler is set up before Preview is clicked, because the format window is modal and
        // has to be filled in and closed while that click is still being handled. The lambda
        // copies the dates and the flag it needs.
        WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            // Qt reports a widget on a page that is not current as not visible, so this page has
            // to be in front before the visibility checks below; otherwise they would skip the
            // typing without a word.
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            // A report asks either for months or for dates, and whichever boxes are visible
            // decide. With 1 March to 31 May 2026 the month boxes receive 3, 2026, 5 and 2026, the
            // days being dropped. When neither kind is visible nothing is typed.
            if (f->PeriodMonthFrom->isVisible()) {
                DeptTypeSpin(f->PeriodMonthFrom, from.ToQDate().month());
                DeptTypeSpin(f->PeriodYearFrom, from.ToQDate().year());
                DeptTypeSpin(f->PeriodMonthTo, to.ToQDate().month());
                DeptTypeSpin(f->PeriodYearTo, to.ToQDate().year());
            } else if (f->DateFrom->isVisible()) {
                TypeReportDate(f->DateFrom, from);
                TypeReportDate(f->DateTo, to);
            }
            // A click toggles the box, so it is made only when the present state differs from the
            // wanted one.
            if (f->cbShowParent->isVisible() && f->cbShowParent->isChecked() != parents)
                QTest::mouseClick(f->cbShowParent, Qt::LeftButton);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            QApplication::processEvents();
            // If OK did not close the window, it is closed here so that the modal loop ends. The
            // test then goes on to its own checks instead of hanging.
            if (f->isVisible())
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        // Null when no new preview came up; the caller asserts on it and prints the collected
        // errors.
        return NewReportPreview(before);
    }

    // The preview shown since the list was taken, waited for.
    TfrmReportPriview* WaitPreview(const QList<TfrmReportPriview*>& before)
    {
        // Filled inside the waiting condition, so the preview that ended the wait is the one
        // returned. After three seconds without one it is still null, which the callers have to
        // check.
        TfrmReportPriview* w = nullptr;
        WaitFor([&] { return (w = NewReportPreview(before)) != nullptr; }, 3000);
        return w;
    }
};

TEST_F(DepartmentReportWindowsTest, EveryReportOfTheGroupIsListedPreviewedSavedAsPdfAndExported)
{
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Laporan Departemen"));
    ASSERT_NE(index, nullptr);
    const QStringList titles{QStringLiteral("Saldo Awal Departemen"),         QStringLiteral("Histori Akun Departemen"),
                             QStringLiteral("Histori Departemen"),            QStringLiteral("Analisis Anggaran Departemen"),
                             QStringLiteral("Anggaran Departemen (Rincian)"), QStringLiteral("Anggaran Departemen (Ringkasan)")};
    // The department list of the ledger reports stands in the group as well.
    QStringList listed = IndexTitles(index);
    listed.removeAll(QStringLiteral("Daftar Departemen"));
    // Compares the order as well as the titles, so a report registered in another position fails
    // here. The cases further down take their titles from this list by index.
    EXPECT_EQ(listed, titles);
    EXPECT_EQ(TdmNvIndexReport::Description(ReportClassRegistry(), QStringLiteral("TNvxReportDepartAccountHist")),
              QStringLiteral("Menampilkan laporan histori akun departemen dalam periode tertentu"));
    EXPECT_EQ(TdmNvIndexReport::Description(ReportClassRegistry(), QStringLiteral("TNvxReportDepartmentOB")),
              QStringLiteral("Menampilkan laporan saldo awal Departemen"));
    // Whole months, so the reports that ask for months and those that ask for dates cover the same
    // span. It takes in the fixture's March and May vouchers and the Jakarta invoice of 15 April.
    const TDateTime from = D(2026, 3, 1), to = D(2026, 5, 31);
    // Expected figures are summed straight from the tables, not by report code. The vouchers give
    // 9,230,000 for March and 9,250,000 for May, and the April invoice bills 2 units at 3,250,000.
    const Currency jakartaSales = PlainCredit("4101", Jakarta, from, to);
    const Currency jakartaHistory = PlainCredit("4101", Jakarta, from, to);
    // Months are numbered as year * 12 + month, here 24315 to 24317. Three months at 10,000,000
    // for Jakarta and 8,000,000 for the second sales office make 54,000,000, the figure the
    // summary is expected to hold for their common parent.
    const Currency salesBudget = PlainBudget(Jakarta, "4101", 2026 * 12 + 3, 2026 * 12 + 5) + PlainBudget(Odd, "4101", 2026 * 12 + 3, 2026 * 12 + 5);
    // Each row pairs a title with what its saved files must contain. The opening balance of
    // 2,500,000 is the one the fixture's SetUp enters for Jakarta; the other amounts are
    // calculated above or in the row itself.
    const struct {
        QString Title;
        bool Parents;
        QStringList Shown; // texts the PDF holds
        QString Amount;    // an amount the CSV holds
    } cases[] = {
        {titles[0], false, {QStringLiteral("OPS-JUAL-JKT"), QStringLiteral("Penjualan Jakarta")}, Money(Amount("2500000"))},
        {titles[1], true, {QStringLiteral("OPS-JUAL"), QStringLiteral("OPS-JUAL-JKT"), QStringLiteral("Ending Balance")}, Money(jakartaSales)},
        {titles[2], true, {QStringLiteral("Penjualan"), QStringLiteral("Penjualan O'Brien"), QStringLiteral("NetChange")}, Money(jakartaHistory)},
        {titles[3], true, {QStringLiteral("Anggaran Pendapatan Departemen"), QStringLiteral("OPS-GDG")}, Money(PlainBudget(Jakarta, "4101", 2026 * 12 + 3, 2026 * 12 + 5))},
        {titles[4], true, {QStringLiteral("Beban Pokok Penjualan"), QStringLiteral("UMUM")}, Money(PlainBudget(Odd, "5101", 2026 * 12 + 3, 2026 * 12 + 5))},
        {titles[5], true, {QStringLiteral("Total dari OPS-JUAL")}, Money(salesBudget)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        // The index stays open through the loop and each report is started from it anew, so a
        // report that upset the index would show up in the cases after it.
        TfrmReportPriview* preview = Open(index, c.Title, from, to, c.Parents);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, QStringList());
        if (c.Title == titles[1]) {
            // The account and department cells drill to the account and department lists.
            const QStringList reports = PreviewDrillTags(*preview, QStringLiteral("REPORTDRILL"));
            QString account, department;
            for (const QString& t : reports) {
                if (account.isEmpty() && t.contains(QLatin1String("TNvxReportAccountList")))
                    account = t;
                if (department.isEmpty() && t.contains(QLatin1String("TNvxReportDepartmentList")))
                    department = t;
            }
            ASSERT_FALSE(account.isEmpty()) << reports.join(u'\n').toStdString();
            ASSERT_FALSE(department.isEmpty()) << reports.join(u'\n').toStdString();
            // The drilled list is a preview of its own and is closed again, while the history it
            // came from stays open for the second drill and the export.
            TfrmReportPriview* accounts = DrillPreview(*preview, account);
            ASSERT_NE(accounts, nullptr) << Errors.join(u'|').toStdString();
            accounts->close();
            TfrmReportPriview* departments = DrillPreview(*preview, department);
            ASSERT_NE(departments, nullptr) << Errors.join(u'|').toStdString();
            EXPECT_TRUE(PreviewPagesCsv(*departments).contains(QStringLiteral("OPS-JUAL"))) << PreviewPagesCsv(*departments).toStdString();
            departments->close();
        }
        PreviewExports files;
        // A fatal assertion inside a helper ends just the helper. The wrapper ends the test too,
        // so the checks below never look at half-filled files.
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("department"), files));
        for (const QString& t : c.Shown)
            EXPECT_TRUE(files.PdfText.contains(t)) << t.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.Csv.contains(c.Amount)) << c.Amount.toStdString() << "\n" << files.Csv.toStdString();
        // The workbook is checked for having content; the amounts are compared in the CSV.
        EXPECT_FALSE(files.XlsxXml.isEmpty());
        preview->close();
    }
    index->close();
}

// The cases switch on one right at a time, so each right is tried without help from the others.
// DEPTR opens all six reports, DEPTC or DEPTE alone opens the opening balance and the budget
// detail, and with none of them all six are refused.
TEST_F(DepartmentReportWindowsTest, EachReportOpensOnlyForTheDepartmentRightItAsks)
{
    const QString refused = ReportFrameworkText::VIEW_RIGHT.Text();
    // Fixes the Indonesian wording itself, since the comparisons below use this same text on both
    // sides and would not notice a change in it.
    EXPECT_EQ(refused, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini."));
    const QStringList viewing{QStringLiteral("TNvxReportDepartAccountHist"), QStringLiteral("TNvxReportDepartmentHist"),
                              QStringLiteral("TNvxReportDeptBudgetAnalysis"), QStringLiteral("TNvxReportDeptBudgetSum")};
    const QStringList previewed{QStringLiteral("TNvxReportDepartmentOB"), QStringLiteral("TNvxReportDeptBudgetDet")};
    const struct {
        const char* Rights;
        bool View, Preview;
    } cases[] = {
        {"DEPTR = 1, DEPTC = 0, DEPTE = 0", true, true},
        {"DEPTR = 0, DEPTC = 1, DEPTE = 0", false, true},
        {"DEPTR = 0, DEPTC = 0, DEPTE = 1", false, true},
        {"DEPTR = 0, DEPTC = 0, DEPTE = 0", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rights);
        // The rights are replaced before the reports are created, because creation is the moment
        // they are tested.
        SetClerkRights(c.Rights);
        for (const QString& name : viewing)
            EXPECT_EQ(DeptRefusal(name), c.View ? QStringLiteral("<opened>") : refused) << name.toStdString();
        for (const QString& name : previewed)
            EXPECT_EQ(DeptRefusal(name), c.Preview ? QStringLiteral("<opened>") : refused) << name.toStdString();
    }
}

TEST_F(DepartmentReportWindowsTest, TheOpeningBalanceWindowPreviewsItsDepartmentOnceSavedOrSaysNothingWasEntered)
{
    // Held through a QPointer, which turns null if the window is deleted, so the checks never use
    // a dangling pointer.
    QPointer<TfrmOBDP> ob = CreateForm<TfrmOBDP>(nullptr, Db.get(), Odd, -1, 1, 0);
    ASSERT_NE(ob.data(), nullptr);
    ob->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ob.data()));
    // Nothing entered: the message, nothing saved, no report.
    QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(ob->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    // The whole list is compared: exactly one message, and no second error from a save or a report
    // that went ahead all the same.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Saldo akun belum dimasukkan !")});
    EXPECT_EQ(NewReportPreview(before), nullptr);
    // Counted for this department alone, because SetUp has already saved an opening balance for
    // Jakarta.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from DEPTPROJECTOB where DEPTID = %1").arg(Odd)), QStringList{QStringLiteral("0")});
    // The expected message is removed so that the later check for an empty list speaks of the
    // second click only.
    Errors.clear();
    // The clerk types a revenue balance into its cell and previews: saved, then shown for this
    // department alone, its number holding an apostrophe.
    int row = -1;
    for (int r = 0; r < ob->Grid1->rowCount(); ++r)
        if (ob->Grid1->item(r, 0)->text() == QLatin1String("4101"))
            row = r;
    // The row stays -1 when the account is not offered by the window, and the test stops before
    // using it as an index.
    ASSERT_GE(row, 0);
    ob->Grid1->setFocus();
    ob->Grid1->setCurrentCell(row, 2);
    // F2 opens the cell's editor, which then holds the focus. The check below makes sure an editor
    // really opened; otherwise the digits would go to the grid itself.
    QTest::keyClick(ob->Grid1, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && editor != ob->Grid1);
    QTest::keyClicks(editor, QStringLiteral("1750000"));
    // Return hands the typed text over to the cell before Preview is clicked.
    QTest::keyClick(editor, Qt::Key_Return);
    // Taken afresh, so that only a preview opened by this second click counts as new.
    before = ShownReportPreviews();
    QTest::mouseClick(ob->btnPreview, Qt::LeftButton);
    TfrmReportPriview* preview = WaitPreview(before);
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from DEPTPROJECTOB where DEPTID = %1").arg(Odd)), QStringList{QStringLiteral("1")});
    const QString shown = PreviewPagesCsv(*preview);
    EXPECT_TRUE(shown.contains(QStringLiteral("OPS-JUAL-O'B"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(Money(Amount("1750000")))) << shown.toStdString();
    // Jakarta has a saved opening balance too, so its absence shows that the report is limited to
    // the window's department.
    EXPECT_FALSE(shown.contains(QStringLiteral("OPS-JUAL-JKT"))) << shown.toStdString();
    // The department number reached the statement as a bound value, not as text of it.
    EXPECT_FALSE(preview->Generator()->SqlLines.join(u'\n').contains(QStringLiteral("O''B")));
    preview->close();
    ob->close();
}

TEST_F(DepartmentReportWindowsTest, TheBudgetWindowPrintsTheDetailOfItsDepartment)
{
    QPointer<TfrmProjectBudget> budget = CreateForm<TfrmProjectBudget>(nullptr, Db.get(), Odd, 1, HWND(), 0, 0, nullptr, QString());
    ASSERT_NE(budget.data(), nullptr);
    budget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(budget.data()));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(budget->btnPrint, Qt::LeftButton);
    TfrmReportPriview* preview = WaitPreview(before);
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    const QString shown = PreviewPagesCsv(*preview);
    EXPECT_TRUE(shown.contains(QStringLiteral("OPS-JUAL-O'B"))) << shown.toStdString();
    // Jakarta and the general department have budgets of their own in the fixture, so these two
    // checks fail if the department filter is lost.
    EXPECT_FALSE(shown.contains(QStringLiteral("OPS-JUAL-JKT"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("UMUM"))) << shown.toStdString();
    // Both report dates are today: the month range is the current month.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(preview->Generator()->DefinitionDoc.Root().Date("PARAMDATE1").ToQDate(), today);
    EXPECT_EQ(preview->Generator()->DefinitionDoc.Root().Date("PARAMDATE2").ToQDate(), today);
    preview->close();
    budget->close();
}

// Print has to prefer a memorized definition to the built-in one. The test stores a definition
// with its own title and the parents switched off, then looks for both marks in what is printed.
TEST_F(DepartmentReportWindowsTest, TheBudgetWindowPrintsTheClerksMemorizedBudgetDetailWhenThereIsOne)
{
    // The clerk keeps his own version of the budget detail, under a title of his, the parents
    // left out.
    {
        // The block lets go of the report, the edited definition and the saving object before the
        // budget window opens, so what the window shows has to come from what was stored.
        std::unique_ptr<TNvxReport> r = Report<TNvxReportDeptBudgetDet>(D(2026, 1, 1), D(2026, 12, 31));
        TReportDefinition mine = TReportDefinition::FromXml(r->SaveDefinition());
        const TRptList headers = mine.Root().Child("REPORTHEADERS").List("HEADER");
        TRptNode title = headers.FindByHeaderType(2);
        // A definition may lack this header; it is then added with its type, so the title is set
        // in either case.
        if (!title) {
            title = headers.Add();
            title.SetInteger("HEADERTYPE", 2);
        }
        title.SetText("TITLE", QStringLiteral("Anggaran Rincian Saya"));
        mine.Root().SetFlag("SHOWPARENT", false);
        TNvReportSaved saved(true);
        // Stored under the class name of the budget detail, which ties it to the report that the
        // window prints.
        saved.SaveLayout(mine, QStringLiteral("TNvxReportDeptBudgetDet"));
    }
    QPointer<TfrmProjectBudget> budget = CreateForm<TfrmProjectBudget>(nullptr, Db.get(), Odd, 1, HWND(), 0, 0, nullptr, QString());
    ASSERT_NE(budget.data(), nullptr);
    budget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(budget.data()));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    // A memorized report opens in its format window first (a new installation's setting): the
    // clerk takes it as it is.
    bool formats = false;
    // Registered ahead of the click on Print, as the modal window appears during it. The flag is
    // captured by reference and shows afterwards that the format window did come up.
    WhenModalShown<TfrmNvReportFormats>(budget.data(), [&](TfrmNvReportFormats* f) {
        formats = true;
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        QApplication::processEvents();
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(budget->btnPrint, Qt::LeftButton);
    TfrmReportPriview* preview = WaitPreview(before);
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(formats);
    EXPECT_EQ(Errors, QStringList());
    const QString shown = PreviewPagesCsv(*preview);
    EXPECT_TRUE(shown.contains(QStringLiteral("Anggaran Rincian Saya"))) << shown.toStdString();
    // The title could be right with the other settings lost; this flag shows that the rest of the
    // stored definition was taken over as well.
    EXPECT_FALSE(preview->Generator()->DefinitionDoc.Root().Flag("SHOWPARENT"));
    preview->close();
    budget->close();
}

TEST_F(DepartmentReportWindowsTest, ADefinitionWithoutTheDepartmentNumberColumnIsRefusedWithAMessage)
{
    std::unique_ptr<TNvxReport> r = Report<TNvxReportDepartAccountHist>(D(2026, 1, 1), D(2026, 12, 31));
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    // The list refers to the report's own definition, so the deletion changes what
    // PrepareRelatedTables is given next.
    columns.Delete(TNvxReport::IndexOfUsedColumn(r->Definition(), QStringLiteral("VIEW_HISTACCDEPT.DEPTNO")));
    // Stays empty if nothing is thrown, and the comparison below then fails, so a definition
    // accepted by mistake is noticed.
    QString message;
    try {
        r->PrepareRelatedTables(r->Definition());
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, DepartmentReportText::MISSING_DEPTNO.Text());
    // Checks the start of the wording itself, which the comparison with the constant cannot do.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Definisi laporan"))) << message.toStdString();
}
