// The project lists (projects, labour-cost adjustments, labour costs, work price analyses) opened
// by their pages as the menu opens them in a new (Indonesian) installation: refused without any of
// their rights, each filter against a plain select of the same rows, the project tree's order,
// sorting by a title twice, finding as the clerk types (a typed % or _ is itself), deletes refused
// by the record's module, by another user's hold or by the clerk, and done with what goes along;
// the printed lists' rows (and the profit-and-loss list's amounts against a plain SQL sum) in
// their PDF and XLSX, and another user's saved change marking each list stale until Refresh.

#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "lists/ProjectListForms.h"
#include "lists/ProjectListText.h"
#include "projects/LabourCostForms.h"
#include "reports/generator/ReportPriview.h"
#include "reports/projects/ProjectReports.h"
#include "reports/projects/ProjectTreeListReports.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace testsupport;
namespace PRS = ProjectResourceString;
namespace PLT = ProjectListText;

namespace projectlists {

// Taken once, when the test program starts, so the seeded rows, the filters' expected bounds and
// the report periods all hang on the same day. MonthStart is built from it and must stay below it:
// constants in one source file are initialised in the order they are written.
const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

// Gives yyyy-MM-dd, the form put between quotes in the SQL texts below. The quotes belong to the
// SQL text, not to this result.
QString Iso(QDate d)
{
    return d.toString(Qt::ISODate);
}

// What the clerk was told: the silent ends of a command (a question declined) left out.
QStringList Said(QStringList errors)
{
    // Works on a copy, so the fixture's own Errors keeps its entries. A list holding one empty
    // string comes back empty, which is how a declined question is told from a real message.
    errors.removeAll(QString());
    return errors;
}

// Used where the list shows tree order and the plain select orders by number. The comparison goes
// by character code, so P%_9 comes before P-100 (% is 0x25, - is 0x2D); the select's order has to
// agree with that for the two lists to match.
QStringList Sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// The fixture shared by the tests here: it gives the clerk the rights, registers the forms and
// reports, fills the company with a small set of rows whose filter results can be worked out by
// hand, and offers helpers to open, print and sort a list and to switch a right. Many tests state
// expected rows or counts by number, so a seeded row added or changed here has to be checked
// against them.
class ProjectListsTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        // Written like the set part of an SQL update; the names are the USERS columns that
        // SetRight switches later. The tests begin with every right on and take away the one they
        // are about.
        return "PROJC = 1, PROJE = 1, PROJD = 1, PROJR = 1, PROJSTDCOSTC = 1, PROJSTDCOSTE = 1, PROJSTDCOSTD = 1, PROJSTDCOSTR = 1, "
               "PROJECTCOSTC = 1, PROJECTCOSTE = 1, PROJECTCOSTD = 1, PROJECTCOSTR = 1, PROJANALYSISC = 1, PROJANALYSISE = 1, "
               "PROJANALYSISD = 1, PROJANALYSISR = 1";
    }
    void RegisterForms() override
    {
        // The tests reach a list by its page name and print from its button, so both the list
        // forms and the project reports have to be registered for this fixture.
        RegisterProjectListForms();
        RegisterProjectReports();
    }
    void SeedCompany() override
    {
        // Rows are stored in this order, with referenced rows first: customers before projects,
        // accounts before labour costs and postings, categories before analyses. The tree is P-100
        // over P-110 (with P-111 below it) and P-120. P-200 is finished, P-300 suspended, P%_9
        // both, so each status box has rows to add or remove. The doubled quote in O''Hara stores
        // one quote, which later tests carry through filters and printouts.
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) values "
                           "(0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (1, 'C-01', 'Andi', 0, 1)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (2, 'C-02', 'Budi O''Hara', 0, 1)",
            // The root of the tree and two trees of projects: numbers, names, kinds and states.
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, ISROOT, INDENTLEVEL) values (99, 'ROOT', 'Akar', 0, 1, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, INDENTLEVEL, FINISHED, SUSPENDED, "
            "DESCRIPTION, MANAGERNAME) values (1, 'P-100', 'Gedung A', 0, 1, 0, 0, 0, 'Induk', 'Rina')",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, SUBPROJECTID, PARENTPROJECTID, INDENTLEVEL, "
            "FINISHED, SUSPENDED) values (2, 'P-110', 'Lantai 1', 1, 1, 1, 1, 1, 0, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, SUBPROJECTID, PARENTPROJECTID, INDENTLEVEL, "
            "FINISHED, SUSPENDED) values (3, 'P-111', 'Ruang rapat', 1, 1, 2, 1, 2, 0, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, INDENTLEVEL, FINISHED, SUSPENDED) values "
            "(4, 'P-200', 'Jalan Tol', 1, 2, 0, 1, 0)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, INDENTLEVEL, FINISHED, SUSPENDED) values "
            "(5, 'P%_9', 'Proyek Persen', 0, 0, 1, 1)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, INDENTLEVEL, FINISHED, SUSPENDED) values "
            "(6, 'P-300', 'Gudang', 0, 2, 0, 0, 1)",
            "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, INDENTLEVEL, FINISHED, SUSPENDED) values "
            "(7, 'P-120', 'Lantai 2', 0, 1, 0, 0)",
            "update PROJECT set SUBPROJECTID = 1, PARENTPROJECTID = 1 where PROJECTID = 7",
            // A project at the top is its own top project, as the project window saves it.
            "update PROJECT set PARENTPROJECTID = PROJECTID where SUBPROJECTID is null",
            // Ledger accounts and postings of the projects.
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4100', 'Pendapatan proyek', 17)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5100', 'Beban pokok proyek', 18)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6100', 'Upah tukang', 19)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6200', 'Alat berat', 20)",
            // Labour costs under two expense accounts and one without.
            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, UNIT) values (1, 'TK-01', 'Tukang batu', 0, 0, '6100', 'OH')",
            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, UNIT) values (2, 'TK-02', 'Mandor', 1, 0, '6100', 'OH')",
            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, UNIT) values (3, 'AB-01', 'Ekskavator', 0, 1, '6200', 'JAM')",
            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, UNIT) values (4, 'AB-02', 'Derek', 0, 0, '6200', 'JAM')",
            // Adjustments, one holding lines of two labour costs.
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (1, 'ADJ-01', '%1', '%1', 'Bulan ini')")
                .arg(Iso(Today)),
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (2, 'ADJ-02', '%1', '%1', 'Dulu')")
                .arg(Iso(Today.addMonths(-3))),
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values (3, 'ADJ-03', '%1', '%2', 'Nanti')")
                .arg(Iso(MonthStart), Iso(Today.addMonths(2))),
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 2, 100000, 120000)",
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (2, 2, 90000, 110000)",
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 1, 80000, 95000)",
            // Price analyses: categories, one using a labour cost, one contained in another.
            "insert into PPACATEGORY (ID, NAME) values (1, 'Struktur')",
            "insert into PPACATEGORY (ID, NAME) values (2, 'Atap O''Neil')",
            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID, DESCRIPTION, SUSPENDED, ESTIMATOR) values (1, 'WPA-01', 1, 'Beton', 0, 'Sari')",
            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID, DESCRIPTION, SUSPENDED, ESTIMATOR) values (2, 'WPA-02', 2, 'Genteng', 0, 'Tono')",
            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID, DESCRIPTION, SUSPENDED, ESTIMATOR) values (3, 'WPA-03', 1, 'Kolom', 1, 'Sari')",
            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID, DESCRIPTION, SUSPENDED, ESTIMATOR) values (4, 'WPA-04', 2, 'Talang', 0, 'Tono')",
            "insert into PPACOST (ID, SEQ, COSTID, QUANTITY, UNIT) values (1, 1, 4, 2, 'JAM')",
            "insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (2, 1, 4, 1)",
        };
        // This month's postings of the first tree and of the toll road, and one of last year.
        const struct {
            // Becomes GLHISTID. Each posting has a number of its own and SEQ 1, so these are
            // single lines and not balanced entries.
            int Id;
            const char* Account;
            // Kept as text so that 125000.5 reaches the SQL exactly as written. Revenue is
            // negative here, the cost accounts positive; the profit-and-loss check turns the sign
            // of revenue back. The same amount goes into both BASEAMOUNT and PRIMEAMOUNT.
            const char* Amount;
            // The project posted to directly. Projects 1, 2 and 3 each have postings of this
            // month, so P-100's printed amounts are right only if those of its sub-projects are
            // added in.
            int Project;
            // The last line, dated a year back, lies outside the month reported on. If the period
            // were ignored, P-100's revenue would come out at 2277000 instead of 1500000.
            QDate Date;
        } lines[] = {{1, "4100", "-1500000", 2, Today},     {2, "5100", "600000", 2, Today},   {3, "6100", "125000.5", 3, Today},
                     {4, "6200", "40000", 1, MonthStart},   {5, "4100", "-900000", 4, Today},  {6, "6100", "100000", 4, Today},
                     {7, "4100", "-777000", 2, Today.addYears(-1)}};
        // The markers are filled in three steps: the number takes %1, the three texts together
        // take %2 to %4, and the project takes %5. %4 stands twice in the statement and both
        // places get the amount.
        for (const auto& l : lines)
            sql << QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) values "
                                  "(%1, 1, '%2', '%3', %4, %4, %5)")
                       .arg(l.Id)
                       .arg(QLatin1String(l.Account), Iso(l.Date), QLatin1String(l.Amount))
                       .arg(l.Project);
        // Committed one at a time, so each statement sees the rows before it as stored, and other
        // connections to the company can read them.
        for (const QString& s : sql)
            ExecCommit(s);
    }

    void TearDown() override
    {
        // A test stopped by a fatal assertion in the middle of printing leaves its preview open.
        // Such previews are deleted before the base class takes down the rest, so that none
        // reaches the next test.
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    // Opens the list by its page and returns its window, or null when no visible top-level window
    // has that name and type. With an empty page nothing is opened and only the search is done,
    // which lets a test ask whether a window is still there. Callers have to check for null: a
    // refused page ends the same way, with the message in Errors.
    template <class TForm> TForm* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (*page) {
            // Parameters set for a page opened earlier must not reach this one, so they are
            // cleared before every opening.
            registry->ClearParams();
            RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        }
        // Lets pending events run first, so that a window just shown or just closed is seen in its
        // new state by the search below.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                if (auto* f = dynamic_cast<TForm*>(w))
                    return f;
        return nullptr;
    }

    // The list's print: its preview exported to PDF, CSV and XLSX.
    void PrintList(TfrmList* list, const char* stem, PreviewExports& files)
    {
        // The previews already open are noted before the click; the new one is then recognised as
        // the one not among them. Taking this list after the click would hide the very window that
        // is waited for.
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        list->btnPrint->click();
        // The preview need not be there when click() returns, so it is waited for. A fatal
        // assertion only leaves this helper, not the test that called it, which is why callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // Fills the caller's files with the exported texts, which stay usable after the preview is
        // gone. The stem also names the screenshots taken next.
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QLatin1String(stem), files));
        ShotsOnScreens(preview, QByteArray(stem).append("-report").constData(), "1600x1000");
        // Deleted here and not left for TearDown, because some tests print several times and each
        // print should start without the last one's preview.
        preview->close();
        delete preview;
    }

    // Columns are counted from 0 in the grid's own order, so column 0 is the first title.
    static QString Title(TfrmList* list, int column) { return list->DBGrid->Columns().Items(column)->Title().Caption(); }

    // Clicks the title of the column with that Indonesian caption.
    static void ClickTitle(TfrmList* list, const QString& caption)
    {
        // Captions are compared without blanks around them, but otherwise exactly. The first
        // column that fits is taken.
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            if (list->DBGrid->Columns().Items(i)->Title().Caption().trimmed() == caption) {
                // The sort is asked for by the column's field name; no mouse event is sent.
                // Calling this twice with the same caption therefore stands for two clicks, the
                // second reversing the order.
                list->SortByField(list->DBGrid->Columns().Items(i)->FieldName());
                QCoreApplication::processEvents();
                return;
            }
        // Not fatal: the test goes on and its later checks run on an unsorted list, so this
        // message is the first thing to look at when several checks fail together.
        ADD_FAILURE() << "no column " << caption.toStdString();
    }

    void SetRight(const char* right, bool on)
    {
        // The right's name is a column name and has to be put into the text itself. Only USERID 1,
        // the user these tests work as, is changed.
        ExecCommit(QStringLiteral("update USERS set %1 = %2 where USERID = 1").arg(QLatin1String(right)).arg(on ? 1 : 0));
        // The change is made in the database, behind the program's back. Without reading the
        // rights again the running program could go on with the old ones.
        GetUserPrivilage()->Reload();
    }
};

// Each list opens from its page with its Indonesian caption (the filter marker of a new list),
// titles and buttons, with no access key twice; Esc closes it. Without all three of its rights
// the page refuses with the menu's message; any one of them opens it.
TEST_F(ProjectListsTest, EachListOpensFromItsPageInIndonesianWithAnyOfItsRights)
{
    // One row per list, the four differing only in names, rights and captions. The project list
    // writes its filter marker in round brackets after two blanks, the others in square ones; the
    // captions are compared exactly, blanks included.
    const struct {
        const char* Page;
        const char* Window;
        // In the order create, edit, delete. The test relies on it: position 2 is the right tried
        // alone, positions 0 and 1 are given back afterwards.
        const char* Rights[3];
        const char* Caption;
        const char* FirstTitle;
    } lists[] = {{"TShowPage_ListProject", "frmProjects", {"PROJC", "PROJE", "PROJD"}, "Proyek  (Tersaring)", "No. Proyek"},
                 {"TShowPage_ListProjectStdCost", "frmProjectStdCosts", {"PROJSTDCOSTC", "PROJSTDCOSTE", "PROJSTDCOSTD"},
                  "Penyesuaian Biaya Tenaga Kerja [Tersaring]", "No. Penyesuaian"},
                 {"TShowPage_ListProjectCost", "frmProjectCosts", {"PROJECTCOSTC", "PROJECTCOSTE", "PROJECTCOSTD"},
                  "Biaya Tenaga Kerja [Tersaring]", "No. Biaya"},
                 {"TShowPage_ListPriceAnalysis", "frmPriceAnalysises", {"PROJANALYSISC", "PROJANALYSISE", "PROJANALYSISD"},
                  "Analisis Harga Pekerjaan [Tersaring]", "No. Analisis"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(list->Caption(), QString::fromUtf8(l.Caption));
        EXPECT_EQ(Title(list, 0), QString::fromUtf8(l.FirstTitle));
        EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
        // The helper's result is compared with an empty list and not just counted, so a failure
        // prints which keys are shared.
        EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
        ShotsOnScreens(list, l.Window, "1600x1000");
        // The key goes to the grid and not to the window itself, so this also shows that the grid
        // does not swallow Escape.
        QTest::keyClick(list->DBGrid, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // The empty page name only looks for the window. Passing the page here would open the list
        // again on each try and the wait could not end.
        EXPECT_TRUE(WaitFor([&] { return OpenList<TfrmList>("", l.Window) == nullptr; }));
        DeleteOpenForms(false);
        // All three have to go, since any one of them is enough to open the page.
        for (const char* r : l.Rights)
            SetRight(r, false);
        Errors.clear();
        EXPECT_EQ(OpenList<TfrmList>(l.Page, l.Window), nullptr);
        // Exactly one message, and the refusal one. Errors was emptied just before, so nothing
        // from the first opening can count here.
        EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
        // Delete alone, without create or edit, must open the list as well.
        SetRight(l.Rights[2], true);
        Errors.clear();
        EXPECT_NE(OpenList<TfrmList>(l.Page, l.Window), nullptr) << Errors.join(u'|').toStdString();
        DeleteOpenForms(false);
        // Both go back on, so the clerk has all of this list's rights again when the next row of
        // the table begins.
        SetRight(l.Rights[0], true);
        SetRight(l.Rights[1], true);
    }
}

// The project list: the tree (masters before their sub-projects, numbers and names indented two
// blanks a level), each filter choice exactly the rows of a plain select, and the caption's marker.
TEST_F(ProjectListsTest, ProjectFiltersShowTheRowsOfAPlainSelectInTreeOrder)
{
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // A new list has only the active box ticked, so P-200, P%_9 and P-300 are left out.
    // STRPROJECTNO holds the number with its indent: P-111 is at level 2 and gets four blanks.
    // PROJECTNO, used further down, is the bare number.
    EXPECT_EQ(list->Shown(QStringLiteral("STRPROJECTNO")),
              QStringList({QStringLiteral("P-100"), QStringLiteral("  P-110"), QStringLiteral("    P-111"), QStringLiteral("  P-120")}));
    // Position 2 is P-111, the third row in tree order. Shown gives one text per row for a field,
    // so the same position means the same project in each of these checks.
    EXPECT_EQ(list->Shown(QStringLiteral("STRPROJECTNAME")).at(2), QStringLiteral("    Ruang rapat"));
    EXPECT_EQ(list->Shown(QStringLiteral("STYPEOFPROJECT")).at(0), QStringLiteral("Proyek Umum"));
    EXPECT_EQ(list->Shown(QStringLiteral("STYPEOFPROJECT")).at(1), QStringLiteral("Proyek Kontraktor"));
    EXPECT_EQ(list->Shown(QStringLiteral("BFINISHED")).at(0), QStringLiteral("Tidak"));
    // The masters of sub-projects are the rows drawn bold.
    EXPECT_EQ(list->Shown(QStringLiteral("FIRSTPARENT")).filter(QRegularExpression(QStringLiteral("\\d"))).size(), 2);

    const struct {
        // The ticks of the five boxes. Active alone means neither finished nor suspended, and a
        // second status box lifts one of the two conditions. Active with Finished still leaves out
        // P%_9, which is suspended as well, while Finished alone brings it in. No status box, or
        // neither kind, gives an empty list.
        bool Active, Finished, Suspended, General, Contractor;
        const char* Customer;  // empty: all
        // The same choice as plain SQL, written by hand and not taken from the form, so that an
        // error in the form's own filter cannot repeat itself in the expected rows.
        const char* Where;
    } cases[] = {
        {true, false, false, true, true, "", "FINISHED = 0 and SUSPENDED = 0"},
        {true, true, false, true, true, "", "SUSPENDED = 0"},
        {true, false, true, true, true, "", "FINISHED = 0"},
        {false, true, false, true, true, "", "FINISHED = 1"},
        {false, false, true, true, true, "", "SUSPENDED = 1"},
        {false, true, true, true, true, "", "(FINISHED = 1 or SUSPENDED = 1)"},
        {false, false, false, true, true, "", "1 = 0"},
        {true, true, true, true, true, "", "1 = 1"},
        {true, true, true, true, false, "", "TYPEOFPROJECT = 0"},
        {true, true, true, false, true, "", "TYPEOFPROJECT = 1"},
        {true, true, true, false, false, "", "1 = 0"},
        {true, true, true, true, true, "Budi O'Hara", "LINKEDCUSTOMER = 2"},
        {true, false, false, false, true, "Andi", "FINISHED = 0 and SUSPENDED = 0 and TYPEOFPROJECT = 1 and LINKEDCUSTOMER = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        // Clicks only when the box stands the other way, so that each case gets the state it asks
        // for whatever the one before left behind. The click goes through the form's own handling,
        // as the clerk's would.
        const auto set = [](QCheckBox* box, bool on) {
            if (box->isChecked() != on)
                box->click();
        };
        set(list->cbActive, c.Active);
        set(list->cbFinished, c.Finished);
        set(list->cbSuspended, c.Suspended);
        set(list->chkCostCenter, c.General);
        set(list->chkContractor, c.Contractor);
        // Entry 0 stands for all customers. The name is looked up with its quote, so the case of
        // Budi O'Hara also shows that a quote in a name does not upset the filter.
        list->cboCustomer->setCurrentIndex(*c.Customer ? list->cboCustomer->findText(QString::fromUtf8(c.Customer)) : 0);
        QCoreApplication::processEvents();
        // Both sides are put in number order, since this check is about which projects are listed
        // and not where. The root is kept out of the select because the list must not show it.
        EXPECT_EQ(Sorted(list->Shown(QStringLiteral("PROJECTNO"))),
                  Rows(QStringLiteral("select PROJECTNO from PROJECT where coalesce(ISROOT, 0) = 0 and %1 order by PROJECTNO")
                           .arg(QLatin1String(c.Where))));
        // The marker depends only on Active, Finished and the customer. With those two ticked and
        // all customers, leaving out suspended projects or one of the kinds does not mark the
        // caption: the second case lists SUSPENDED = 0 and still expects the bare one, with the
        // trailing blank it has in the form.
        const bool marked = !(c.Active && c.Finished) || *c.Customer;
        EXPECT_EQ(list->Caption(), marked ? QStringLiteral("Proyek  (Tersaring)") : QStringLiteral("Proyek "));
    }
}

// A project saved without a kind (the header the project window puts over a project given a
// parent leaves it empty) is a general one: the list shows it so, lists it with the general
// projects and not the contractor ones, as a plain select taking an empty kind for general does,
// and Edit opens the general project's window on it.
TEST_F(ProjectListsTest, AProjectWithoutAKindIsListedAndOpenedAsAGeneralOne)
{
    // TYPEOFPROJECT is not among the columns, so it is stored as null. The other values make the
    // project active and top-level, so the list's opening filter lets it through.
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, INDENTLEVEL, FINISHED, SUSPENDED) values "
                              "(8, 'P-400', 'Kepala', 0, 0, 0)"));
    // Makes the project its own top project, as the seeded ones are, so that the empty kind is the
    // only thing unusual about it.
    ExecCommit(QStringLiteral("update PROJECT set PARENTPROJECTID = 8 where PROJECTID = 8"));
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The row's position in one field is used to read another field of the same row. It is
    // asserted first, because -1 would not be a valid position in the next check.
    const int at = int(list->Shown(QStringLiteral("PROJECTNO")).indexOf(QStringLiteral("P-400")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(list->Shown(QStringLiteral("STYPEOFPROJECT")).at(at), QStringLiteral("Proyek Umum"));
    const QString select = QStringLiteral("select PROJECTNO from PROJECT where coalesce(ISROOT, 0) = 0 and FINISHED = 0 and SUSPENDED = 0 "
                                          "and %1 order by PROJECTNO");
    const struct {
        bool General, Contractor;
        // In SQL null = 0 is not true, so a plain TYPEOFPROJECT = 0 would lose P-400. The coalesce
        // counts it as general, and TYPEOFPROJECT = 1 leaves it out by itself.
        const char* Where;
    } cases[] = {{true, false, "coalesce(TYPEOFPROJECT, 0) = 0"}, {false, true, "TYPEOFPROJECT = 1"}, {true, true, "1 = 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        if (list->chkCostCenter->isChecked() != c.General)
            list->chkCostCenter->click();
        if (list->chkContractor->isChecked() != c.Contractor)
            list->chkContractor->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(Sorted(list->Shown(QStringLiteral("PROJECTNO"))), Rows(select.arg(QLatin1String(c.Where))));
        // The printed list holds the same projects.
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "projects-kind", files));
        // P-400 must be on paper exactly when general projects are ticked, so in the first and
        // third case but not in the second. The report gets its own filter, and this shows that it
        // treats the empty kind as the list does.
        EXPECT_EQ(files.PdfText.contains(QStringLiteral("P-400")), c.General) << files.PdfText.toStdString();
    }
    QStringList opened;
    // Takes the place of opening the record's window and notes page and id instead. The test can
    // then check where Edit leads without loading that window.
    list->OpenEntry = [&](const QString& page, const QString& id) { opened << page + QLatin1Char(':') + id; };
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-400")));
    list->btnEdit->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TShowPage_SimpleProject:8")});
}

// A title clicked sorts the list by it, again the other way round; the "Sort by" item does what
// its title does. The find boxes sort by their column and land on the first row that starts with
// what was typed, a % or _ being itself; a key that matches nothing is dropped.
TEST_F(ProjectListsTest, ProjectsSortByTitleAndFindAsTyped)
{
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // With Finished and Suspended ticked besides Active, all seven seeded projects are listed,
    // P%_9 among them.
    list->cbFinished->click();
    list->cbSuspended->click();
    // %1 is the field to read and %2 the order, so one text serves both directions: "PROJECTNAME
    // desc" fills %2 as well as "PROJECTNAME" does.
    const QString all = QStringLiteral("select %1 from PROJECT where coalesce(ISROOT, 0) = 0 order by %2");
    QAction* byManager = list->SortItem(QStringLiteral("ManagerName1"));
    ASSERT_NE(byManager, nullptr);
    EXPECT_EQ(byManager->text(), QStringLiteral("Nama Manajer"));
    byManager->trigger();
    QCoreApplication::processEvents();
    // Only P-100 has a manager. Ascending, the six without one come first and show as empty texts,
    // with Rina last.
    EXPECT_EQ(list->Shown(QStringLiteral("MANAGERNAME")).first(), QString());
    EXPECT_EQ(list->Shown(QStringLiteral("MANAGERNAME")).last(), QStringLiteral("Rina"));

    ClickTitle(list, QStringLiteral("Nama Proyek"));
    EXPECT_EQ(list->Shown(QStringLiteral("PROJECTNAME")), Rows(all.arg(QStringLiteral("PROJECTNAME"), QStringLiteral("PROJECTNAME"))));
    // The same title a second time turns the order round; the expected rows differ from the first
    // check only in "desc".
    ClickTitle(list, QStringLiteral("Nama Proyek"));
    EXPECT_EQ(list->Shown(QStringLiteral("PROJECTNAME")), Rows(all.arg(QStringLiteral("PROJECTNAME"), QStringLiteral("PROJECTNAME desc"))));
    // The filter keeps the clerk's order.
    list->cbSuspended->click();
    EXPECT_EQ(list->Shown(QStringLiteral("PROJECTNAME")),
              Rows(QStringLiteral("select PROJECTNAME from PROJECT where coalesce(ISROOT, 0) = 0 and SUSPENDED = 0 order by PROJECTNAME desc")));
    // Brings the suspended projects back. P%_9 is one of them and the find below needs it in the
    // list.
    list->cbSuspended->click();
    // Find by number: the number column becomes the sorted one.
    list->edtFindCode->setFocus();
    // Typed key by key, since the box searches after each one. Taken as it stands, "P%" starts
    // only P%_9; read as a pattern it would fit every number here.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("P%"));
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("P%"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("PROJECTNO")), QStringLiteral("P%_9"));
    QTest::keyClicks(list->edtFindCode, QStringLiteral("_9"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("PROJECTNO")), QStringLiteral("P%_9"));
    // No number goes on with an x after P%_9, so the key is not taken: the text stays and so does
    // the row found.
    QTest::keyClick(list->edtFindCode, Qt::Key_X);
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("P%_9"));
    // Finding moves to a row and does not narrow the list, so all seven are still there. They are
    // now in number order, ascending, although the names were descending before.
    EXPECT_EQ(list->Shown(QStringLiteral("PROJECTNO")), Rows(all.arg(QStringLiteral("PROJECTNO"), QStringLiteral("PROJECTNO"))));
    list->edtFindDesc->setFocus();
    // The name is found whatever its case. Up to "lantai " both Lantai 1 and Lantai 2 fit; the
    // final 2 moves on to P-120.
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("lantai 2"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("PROJECTNO")), QStringLiteral("P-120"));
}

// Project deletes: without the delete right before the question; a master of sub-projects by
// the module's rule; cancelled at the question; a row another user holds; a leaf, gone. Nothing
// half-stored in any refusal.
TEST_F(ProjectListsTest, ProjectDeletesRefusedCancelledOrDone)
{
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    QStringList asked;
    bool answer = true;
    // Stands in for the question box. It notes the text and returns answer as it is at that
    // moment, so changing the variable later changes the reply without setting this again.
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return answer;
    };
    const QString count = QStringLiteral("select count(*) from PROJECT");
    // The number of projects at the start. Each refused or cancelled delete is compared with it,
    // to show that nothing was removed.
    const QStringList before = Rows(count);
    SetRight("PROJD", false);
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-111")));
    Errors.clear();
    list->btnDelete->click();
    // The right is checked before the question, so the clerk is not asked to confirm something
    // that is then refused.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    SetRight("PROJD", true);

    // P-100 has P-110 and P-120 below it. The question is asked and answered yes, and only then
    // does the refusal come, with the project's number in its text.
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-100")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("Anda ingin menghapus P-100 ?")});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("P-100"))) << Errors.first().toStdString();
    EXPECT_EQ(Rows(count), before);

    // Its ledger lines keep it.
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-111")));
    // P-111 has no sub-projects but does have this month's posting of 125000.5, so what stops this
    // delete is the ledger and not the tree.
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("P-111"))) << Errors.first().toStdString();
    EXPECT_EQ(Rows(count), before);

    answer = false;
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-120")));
    Errors.clear();
    list->btnDelete->click();
    // Declining is not an error to report. The command may still end with an empty message, which
    // Said takes out before the comparison.
    EXPECT_EQ(Said(Errors), QStringList());
    EXPECT_EQ(Rows(count), before);
    answer = true;
    {
        // The other user has changed the row and not finished, so it is held. The hold lasts as
        // long as this object does: the end of the block releases it, and the same delete then
        // succeeds below.
        SecondUser other(Company.Path(), QStringLiteral("update PROJECT set DESCRIPTION = 'dipegang' where PROJECTID = 7"));
        ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-120")));
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(Rows(count), before);
    }
    // P-120 is a leaf without postings, so with the hold gone nothing is left to refuse it. This
    // is the only delete in the test that changes the count.
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-120")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECT where PROJECTID = 7")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(list->Shown(QStringLiteral("PROJECTNO")).contains(QStringLiteral("P-120")));
    // The master keeps its place on the list.
    EXPECT_EQ(list->CurrentText(QStringLiteral("PROJECTNO")).isEmpty(), false);
}

// The labour costs: under a bold heading per expense account (headings neither open nor delete),
// filtered as a plain select, sorted within their account; a delete that would take adjustment
// lines along names the adjustments first (No: nothing, Yes: the item and its lines, the
// adjustments' headers stay); an item a price analysis uses is refused with nothing stored.
TEST_F(ProjectListsTest, LabourCostsGroupedFilteredAndDeleted)
{
    auto* list = OpenList<TfrmProjectCosts>("TShowPage_ListProjectCost", "frmProjectCosts");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // Active ones by default.
    EXPECT_EQ(list->Shown(QStringLiteral("PROJECTCOSTNO")),
              QStringList({QStringLiteral("Alat berat"), QStringLiteral("AB-02"), QStringLiteral("Upah tukang"), QStringLiteral("TK-01"),
                           QStringLiteral("TK-02")}));
    EXPECT_EQ(list->Shown(QStringLiteral("STRTYPE")).at(4), QStringLiteral("Biaya Tidak Langsung"));
    EXPECT_EQ(list->Shown(QStringLiteral("STRSTATUS")).at(1), QStringLiteral("Aktif"));
    // The listed labour costs without their headings, in the order shown. A heading has an empty
    // or zero ID, and that is what tells it apart, since its number field is filled like any
    // other.
    const auto items = [&] {
        QStringList out;
        const QStringList ids = list->Shown(QStringLiteral("ID"));
        const QStringList nos = list->Shown(QStringLiteral("PROJECTCOSTNO"));
        for (int i = 0; i < ids.size(); ++i)
            if (!ids[i].isEmpty() && ids[i] != QLatin1String("0"))
                out << nos[i];
        return out;
    };
    const struct {
        bool Active, Suspended, Direct, Indirect;
        const char* Account;
        // Conditions on p, the labour cost in the select below. The join there is only for the
        // account's name, by which the groups are ordered.
        const char* Where;
    } cases[] = {{true, true, true, true, "", "1 = 1"},
                 {false, true, true, true, "", "p.SUSPENDED = 1"},
                 {true, true, true, false, "", "p.COSTTYPE = 0"},
                 {true, true, false, true, "", "p.COSTTYPE = 1"},
                 {true, true, false, false, "", "1 = 0"},
                 {true, true, true, true, "Alat berat", "p.EXPENSEACCOUNT = '6200'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        const auto set = [](QCheckBox* box, bool on) {
            if (box->isChecked() != on)
                box->click();
        };
        set(list->cbActive, c.Active);
        set(list->cbSuspended, c.Suspended);
        set(list->cbDirectCost, c.Direct);
        set(list->cbOperational, c.Indirect);
        // Entry 0 stands for all accounts. The box shows account names, while the condition it
        // must match goes by the account number.
        list->cboExpenseAccount->setCurrentIndex(*c.Account ? list->cboExpenseAccount->findText(QLatin1String(c.Account)) : 0);
        QCoreApplication::processEvents();
        // Not sorted beforehand, so the order is tested too: by account name, then by number. With
        // everything ticked that gives AB-01, AB-02, TK-01, TK-02.
        EXPECT_EQ(items(), Rows(QStringLiteral("select p.PROJECTCOSTNO from PROJECTCOST p left join GLACCNT g on g.GLACCOUNT = "
                                               "p.EXPENSEACCOUNT where %1 order by g.ACCOUNTNAME, p.PROJECTCOSTNO")
                                    .arg(QLatin1String(c.Where))));
    }
    list->cboExpenseAccount->setCurrentIndex(0);
    // Sorted by description, still under the accounts.
    ClickTitle(list, QStringLiteral("Keterangan"));
    // Under Alat berat, Derek comes before Ekskavator, and under Upah tukang, Mandor before Tukang
    // batu. Sorted by description alone, across accounts, the rows would be the same here; sorted
    // by number they would not.
    EXPECT_EQ(items(), QStringList({QStringLiteral("AB-02"), QStringLiteral("AB-01"), QStringLiteral("TK-02"), QStringLiteral("TK-01")}));

    QStringList asked, warned;
    bool answer = false;
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    // The second question, asked when the delete would reach into other records. It is kept apart
    // from the usual one, which is answered yes throughout, so that a No can be given here alone.
    list->AskYesNo = [&](const QString& q) {
        warned << q;
        return answer;
    };
    // A heading: nothing.
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("Upah tukang")));
    list->btnDelete->click();
    EXPECT_TRUE(asked.isEmpty());
    // Writes each adjustment line as adjustment:labour cost. At the start these are 1:1, 1:2 and
    // 2:2, so TK-02 (ID 2) has a line in both ADJ-01 and ADJ-02.
    const QString lines = QStringLiteral("select ID || ':' || COSTID from PROJECTSTANDARDCOSTDET order by 1");
    const QStringList linesBefore = Rows(lines);
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("TK-02")));
    Errors.clear();
    list->btnDelete->click();
    // The warning names each adjustment that would lose a line, in number order, and the
    // comparison of the whole list also shows that it was asked once.
    EXPECT_EQ(warned, QStringList{Format(PLT::ADJUSTMENT_LINES_GO.Text(), {QStringLiteral("TK-02"), QStringLiteral("ADJ-01, ADJ-02")})});
    EXPECT_EQ(Said(Errors), QStringList());
    // After No the lines are as before and so is the labour cost itself: the delete is given up as
    // a whole, not only its second half.
    EXPECT_EQ(Rows(lines), linesBefore);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTCOST where ID = 2")), QStringList{QStringLiteral("1")});
    answer = true;
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("TK-02")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTCOST where ID = 2")), QStringList{QStringLiteral("0")});
    // Both lines of TK-02 went and TK-01's stayed. ADJ-02 has no lines left now, yet the next
    // check still counts three adjustments.
    EXPECT_EQ(Rows(lines), QStringList{QStringLiteral("1:1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSTANDARDCOST")), QStringList{QStringLiteral("3")});
    // Used by a price analysis.
    warned.clear();
    // AB-02 is in analysis WPA-01 and in no adjustment. Such a use cannot be agreed away with a
    // Yes as the adjustment lines were; the delete is refused.
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("AB-02")));
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("AB-02"))) << Errors.first().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTCOST where ID = 4")), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(list->Shown(QStringLiteral("PROJECTCOSTNO")).contains(QStringLiteral("TK-02")));
}

// The adjustments by date and effective date (bound dates) against a plain select; the price
// analyses by status and category, Delete in the category box bringing back all; their deletes.
TEST_F(ProjectListsTest, AdjustmentAndAnalysisFiltersAndDeletes)
{
    auto* adjustments = OpenList<TfrmProjectStdCosts>("TShowPage_ListProjectStdCost", "frmProjectStdCosts");
    ASSERT_NE(adjustments, nullptr) << Errors.join(u'|').toStdString();
    // Both ends count, as between does in SQL. ADJ-01 is dated today and ADJ-03 on the first of
    // the month, so each sits on a bound and would fall out if that end were left open.
    const QString month = QStringLiteral("'%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    const QString adj = QStringLiteral("select STANDARDNO from PROJECTSTANDARDCOST where %1 order by STANDARDNO");
    EXPECT_FALSE(adjustments->edtStartDate->isVisible());
    EXPECT_TRUE(adjustments->edtStartEffDate->isVisible());
    // The list opens filtered by effective date over this month so far. Only ADJ-01 fits: ADJ-02
    // took effect three months ago and ADJ-03 will in two months.
    EXPECT_EQ(adjustments->Shown(QStringLiteral("STANDARDNO")), Rows(adj.arg(QStringLiteral("EFFECTIVEDATE between ") + month)));
    adjustments->chkDate->click();
    EXPECT_TRUE(adjustments->edtStartDate->isVisible());
    // The new filter was ticked before this one is cleared, and what remains is the document date
    // alone. By that date ADJ-03 belongs to this month, so the rows change along with the boxes.
    adjustments->cbEffDate->click();
    EXPECT_FALSE(adjustments->edtStartEffDate->isVisible());
    EXPECT_EQ(adjustments->Shown(QStringLiteral("STANDARDNO")), Rows(adj.arg(QStringLiteral("STANDARDDATE between ") + month)));
    adjustments->edtStartDate->SetDate(TDateTime::FromQDate(Today.addMonths(-4)));
    // The date was set from code, so the signal that a clerk's typing would end with is sent by
    // hand; it is what the form is expected to act on.
    Q_EMIT adjustments->edtStartDate->editingFinished();
    QCoreApplication::processEvents();
    EXPECT_EQ(adjustments->Shown(QStringLiteral("STANDARDNO")),
              Rows(adj.arg(QStringLiteral("STANDARDDATE between '%1' and '%2'").arg(Iso(Today.addMonths(-4)), Iso(Today)))));
    // Four months back reaches ADJ-02 as well. The count is stated besides the comparison, so that
    // two equally short lists would not pass.
    EXPECT_EQ(adjustments->Shown(QStringLiteral("STANDARDNO")).size(), 3);
    adjustments->chkDate->click();
    // With neither date filter on, the caption carries no marker.
    EXPECT_EQ(adjustments->Caption(), QStringLiteral("Penyesuaian Biaya Tenaga Kerja"));
    bool answer = true;
    adjustments->ConfirmDelete = [&](const QString&) { return answer; };
    ASSERT_TRUE(adjustments->Locate(QStringLiteral("STANDARDNO"), QStringLiteral("ADJ-02")));
    SetRight("PROJSTDCOSTD", false);
    Errors.clear();
    adjustments->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    SetRight("PROJSTDCOSTD", true);
    Errors.clear();
    adjustments->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // The adjustment's lines go with it. ADJ-02 had one, for labour cost 2, and it must not stay
    // behind without its header.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTSTANDARDCOSTDET where ID = 2")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(adjustments->Shown(QStringLiteral("STANDARDNO")), QStringList({QStringLiteral("ADJ-01"), QStringLiteral("ADJ-03")}));
    DeleteOpenForms(false);

    auto* analyses = OpenList<TfrmPriceAnalysises>("TShowPage_ListPriceAnalysis", "frmPriceAnalysises");
    ASSERT_NE(analyses, nullptr) << Errors.join(u'|').toStdString();
    const QString wpa = QStringLiteral("select ANALYSISNO from PROJECTPRICEANALYSIS where %1 order by ANALYSISNO");
    // WPA-03 is suspended, so the list opens with WPA-01, WPA-02 and WPA-04. Position 1 in the
    // next check is therefore WPA-02.
    EXPECT_EQ(analyses->Shown(QStringLiteral("ANALYSISNO")), Rows(wpa.arg(QStringLiteral("SUSPENDED = 0"))));
    EXPECT_EQ(analyses->Shown(QStringLiteral("NAME")).at(1), QStringLiteral("Atap O'Neil"));
    // Both status boxes are now ticked, so the category is the only thing that narrows the list in
    // the next check.
    analyses->cbSuspended->click();
    analyses->cboCategory->setCurrentIndex(analyses->cboCategory->findText(QStringLiteral("Atap O'Neil")));
    QCoreApplication::processEvents();
    EXPECT_EQ(analyses->Shown(QStringLiteral("ANALYSISNO")), Rows(wpa.arg(QStringLiteral("PPACATEGORYID = 2"))));
    analyses->cboCategory->setFocus();
    QTest::keyClick(analyses->cboCategory, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_EQ(analyses->Shown(QStringLiteral("ANALYSISNO")), Rows(wpa.arg(QStringLiteral("1 = 1"))));
    // Leaves only Suspended ticked, which gives WPA-03 alone; the status column then holds the
    // single text Ya.
    analyses->cbActive->click();
    EXPECT_EQ(analyses->Shown(QStringLiteral("ANALYSISNO")), Rows(wpa.arg(QStringLiteral("SUSPENDED = 1"))));
    EXPECT_EQ(analyses->Shown(QStringLiteral("STRSUSPENDED")), QStringList{QStringLiteral("Ya")});
    analyses->cbActive->click();
    // The category twice: descending categories.
    ClickTitle(analyses, QStringLiteral("Kategori"));
    ClickTitle(analyses, QStringLiteral("Kategori"));
    // Ascending would put Atap O'Neil first, so Struktur in the first row shows that the second
    // click did reverse the order.
    EXPECT_EQ(analyses->Shown(QStringLiteral("NAME")).first(), QStringLiteral("Struktur"));
    // Contained in another one: asked; No leaves it, Yes deletes it and its use.
    QStringList warned;
    answer = false;
    analyses->ConfirmDelete = [](const QString&) { return true; };
    analyses->AskYesNo = [&](const QString& q) {
        warned << q;
        return answer;
    };
    // WPA-04 is contained in WPA-02 through its row in PPAMULTI. That is what brings the second
    // question, which is first answered No.
    ASSERT_TRUE(analyses->Locate(QStringLiteral("ANALYSISNO"), QStringLiteral("WPA-04")));
    Errors.clear();
    analyses->btnDelete->click();
    EXPECT_EQ(warned.size(), 1);
    EXPECT_EQ(Said(Errors), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTPRICEANALYSIS where ID = 4")), QStringList{QStringLiteral("1")});
    answer = true;
    ASSERT_TRUE(analyses->Locate(QStringLiteral("ANALYSISNO"), QStringLiteral("WPA-04")));
    Errors.clear();
    analyses->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTPRICEANALYSIS where ID = 4")), QStringList{QStringLiteral("0")});
    // The row in WPA-02 that used WPA-04 is gone too, so that no analysis is left pointing at one
    // that does not exist.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPAMULTI where PPAID = 4")), QStringList{QStringLiteral("0")});
}

// A row another user deleted while the list still shows it: Delete says it is gone, in
// Indonesian, stores nothing else and the list reads its rows again without it.
TEST_F(ProjectListsTest, DeletingARowAnotherUserDeletedSaysSoAndStoresNothing)
{
    // The project list is not among these: its deletes have a test of their own. Each row gives
    // the record, the statement by which the other user removes it and a count of the table.
    const struct {
        const char* Page;
        const char* Window;
        const char* Number;
        const char* NumberField;
        const char* OtherUser;
        const char* Count;
    } cases[] = {
        {"TShowPage_ListProjectStdCost", "frmProjectStdCosts", "ADJ-01", "STANDARDNO",
         "delete from PROJECTSTANDARDCOST where ID = 1", "select count(*) from PROJECTSTANDARDCOST"},
        {"TShowPage_ListProjectCost", "frmProjectCosts", "TK-01", "PROJECTCOSTNO", "delete from PROJECTCOST where ID = 1",
         "select count(*) from PROJECTCOST"},
        {"TShowPage_ListPriceAnalysis", "frmPriceAnalysises", "WPA-02", "ANALYSISNO",
         "delete from PROJECTPRICEANALYSIS where ID = 2", "select count(*) from PROJECTPRICEANALYSIS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        // The base class is enough here, as finding a row, the two questions and the buttons are
        // used alike for all three lists.
        auto* list = OpenList<TfrmProjectListBase>(c.Page, c.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        list->ConfirmDelete = [](const QString&) { return true; };
        list->AskYesNo = [](const QString&) { return true; };
        // The row is made the current one while it still exists. The list does not read again by
        // itself, so it goes on standing on a row that the next statements remove.
        ASSERT_TRUE(list->Locate(QLatin1String(c.NumberField), QLatin1String(c.Number)));
        // The lines the other user's delete leaves behind go first, as its module would.
        if (QLatin1String(c.Window) == QLatin1String("frmProjectStdCosts"))
            ExecCommit(QStringLiteral("delete from PROJECTSTANDARDCOSTDET where ID = 1"));
        // TK-01 has one line, in ADJ-01. It is removed here, before the labour cost, so what is
        // left is just the labour cost's own row.
        if (QLatin1String(c.Window) == QLatin1String("frmProjectCosts"))
            ExecCommit(QStringLiteral("delete from PROJECTSTANDARDCOSTDET where COSTID = 1"));
        ExecCommit(QLatin1String(c.OtherUser));
        // Counted after the other user's delete and not before it. The clerk's Delete must leave
        // this number as it is, which shows that no other record was taken in place of the lost
        // one.
        const QStringList before = Rows(QLatin1String(c.Count));
        Errors.clear();
        list->btnDelete->click();
        ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Errors.first().contains(QStringLiteral("dihapus oleh pengguna lain"))) << Errors.first().toStdString();
        EXPECT_EQ(Rows(QLatin1String(c.Count)), before);
        // The list has read its rows again after the message, so the clerk does not meet the same
        // lost row a second time.
        EXPECT_FALSE(list->Shown(QLatin1String(c.NumberField)).contains(QLatin1String(c.Number)));
        DeleteOpenForms(false);
    }
}

// A customer, an expense account or a category another user added while the list is shown is
// among the filter's choices after Refresh, and choosing it lists the rows of a plain select.
TEST_F(ProjectListsTest, RefreshBringsTheChoicesOtherUsersAdded)
{
    const struct {
        const char* Page;
        const char* Window;
        // The box's object name, by which it is found among the window's children, since each list
        // has a different one.
        const char* Combo;
        const char* Choice;
        // Run in this order: first the new choice, then a record that uses it. Without the second
        // the new choice would list nothing and the check would say little.
        QStringList OtherUser;
        const char* NumberField;
        // The select has to give what the list shows. For labour costs that includes the account's
        // heading, so its name is put on top as a row of its own (RDB$DATABASE always holds
        // exactly one row). The other two keep the opening filter's conditions, as only the choice
        // is changed.
        const char* Select;
    } cases[] = {
        {"TShowPage_ListProject", "frmProjects", "cboCustomer", "Citra",
         {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (3, 'C-03', 'Citra', 0, 1)"),
          QStringLiteral("update PROJECT set LINKEDCUSTOMER = 3 where PROJECTID = 7")},
         "PROJECTNO", "select PROJECTNO from PROJECT where LINKEDCUSTOMER = 3 and FINISHED = 0 and SUSPENDED = 0 order by 1"},
        {"TShowPage_ListProjectCost", "frmProjectCosts", "cboExpenseAccount", "Sewa alat",
         {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6300', 'Sewa alat', 20)"),
          QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT, UNIT) values "
                         "(5, 'SW-01', 'Sewa molen', 0, 0, '6300', 'HR')")},
         "PROJECTCOSTNO", "select 'Sewa alat' from RDB$DATABASE union all select PROJECTCOSTNO from PROJECTCOST where EXPENSEACCOUNT = '6300'"},
        {"TShowPage_ListPriceAnalysis", "frmPriceAnalysises", "cboCategory", "Pondasi",
         {QStringLiteral("insert into PPACATEGORY (ID, NAME) values (3, 'Pondasi')"),
          QStringLiteral("update PROJECTPRICEANALYSIS set PPACATEGORYID = 3 where ID = 2")},
         "ANALYSISNO", "select ANALYSISNO from PROJECTPRICEANALYSIS where PPACATEGORYID = 3 and SUSPENDED = 0 order by 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        auto* list = OpenList<TfrmProjectListBase>(c.Page, c.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        auto* combo = list->findChild<QComboBox*>(QLatin1String(c.Combo));
        ASSERT_NE(combo, nullptr);
        // The choice must not be there yet; otherwise finding it after Refresh would prove
        // nothing.
        EXPECT_LT(combo->findText(QLatin1String(c.Choice)), 0);
        for (const QString& sql : c.OtherUser)
            ExecCommit(sql);
        list->btnRefresh->click();
        QCoreApplication::processEvents();
        const int at = combo->findText(QLatin1String(c.Choice));
        // Checked before use: with -1 the box would be emptied and the rows compared below would
        // belong to no choice.
        ASSERT_GE(at, 0);
        combo->setCurrentIndex(at);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->Shown(QLatin1String(c.NumberField)), Rows(QLatin1String(c.Select)));
        DeleteOpenForms(false);
    }
}

// The printed project list holds the listed projects in tree order (and no others), in its PDF
// and XLSX; the profit-and-loss list's amounts are the plain SQL sums of each project's subtree.
TEST_F(ProjectListsTest, ThePrintedProjectListsHoldTheListedRowsAndTheirAmounts)
{
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->cbFinished->click();
    list->chkCostCenter->click();
    // Each filter is field, comparison and value, joined by #. Active and Finished ticked together
    // leave only "not suspended", and the general kind unticked leaves only kind 1, so two filters
    // describe the list.
    EXPECT_EQ(list->ReportFilters(), QStringList({QStringLiteral("PROJECT.SUSPENDED#=#0"), QStringLiteral("PROJECT.TYPEOFPROJECT#=#1")}));
    // P-110, P-111 and P-200. Their order on paper is checked separately further down.
    const QStringList listed = Sorted(list->Shown(QStringLiteral("PROJECTNO")));
    EXPECT_EQ(listed, Rows(QStringLiteral("select PROJECTNO from PROJECT where coalesce(ISROOT, 0) = 0 and SUSPENDED = 0 and "
                                          "TYPEOFPROJECT = 1 order by 1")));
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(PrintList(list, "projects", files));
    // Each number has to be in the PDF exactly when it is listed. P-100 is worth checking: it is
    // the top project of two printed rows but is itself filtered out, so it must not appear as a
    // heading either.
    for (const char* n : {"P-100", "P-110", "P-111", "P-120", "P-200", "P-300", "ROOT"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), listed.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
    EXPECT_LT(files.PdfText.indexOf(QStringLiteral("P-110")), files.PdfText.indexOf(QStringLiteral("P-111")));
    EXPECT_LT(files.PdfText.indexOf(QStringLiteral("P-111")), files.PdfText.indexOf(QStringLiteral("P-200")));
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Daftar Proyek"))) << files.PdfText.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("P-200")));
    // A customer's name with a quote, exactly.
    list->chkCostCenter->click();
    // With the general kind ticked again, customer 2 has P-200 and P-300. P-300 is suspended and
    // stays out, so P-200 is the only one expected.
    list->cboCustomer->setCurrentIndex(list->cboCustomer->findText(QStringLiteral("Budi O'Hara")));
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(PrintList(list, "projects-customer", files));
    for (const char* n : {"P-100", "P-110", "P-200"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), QLatin1String(n) == QLatin1String("P-200")) << n << "\n" << files.PdfText.toStdString();
    DeleteOpenForms(false);

    // The profit-and-loss list over this month: every project, each subtree's sums.
    auto report = Report<TNvxReportProjectList_PL>(TDateTime::FromQDate(MonthStart), TDateTime::FromQDate(Today));
    const QStringList printed = Printed(*report);
    // Works out the four amounts for a set of project ids straight from the postings, formatted
    // like the printed cells. The caller names the whole subtree, so the report's own way of
    // gathering sub-projects is not used to check itself.
    const auto sums = [&](const QString& ids) {
        const QString where = QStringLiteral("from GLHIST g join GLACCNT a on a.GLACCOUNT = g.GLACCOUNT where g.PROJECTID in (%1) and "
                                             "g.TRANSDATE between '%2' and '%3'")
                                  .arg(ids, Iso(MonthStart), Iso(Today));
        // Revenue is stored negative, so its sum is turned round. Types 17 and 21 count as
        // revenue, 18 as cost of goods and 19 and 20 as expense; the seeded accounts use 17 to 20.
        const Currency revenue = Sum(QStringLiteral("select -sum(g.BASEAMOUNT) %1 and a.ACCOUNTTYPE in (17, 21)").arg(where));
        const Currency cogs = Sum(QStringLiteral("select sum(g.BASEAMOUNT) %1 and a.ACCOUNTTYPE = 18").arg(where));
        const Currency expense = Sum(QStringLiteral("select sum(g.BASEAMOUNT) %1 and a.ACCOUNTTYPE in (19, 20)").arg(where));
        return QStringList{Money(revenue), Money(cogs), Money(expense), Money(revenue - cogs - expense)};
    };
    const QStringList top = RowWith(printed, QStringLiteral("P-100"));
    ASSERT_FALSE(top.isEmpty()) << printed.join(u'\n').toStdString();
    // P-100 with everything below it: revenue 1500000, cost 600000, expense 125000.5 + 40000 =
    // 165000.5, which leaves 734999.5. The posting of last year is outside the period.
    const QStringList first = sums(QStringLiteral("1, 2, 3, 7"));
    // The amounts are the last four cells. Counting from the end keeps this independent of how
    // many text cells stand before them.
    EXPECT_EQ(top.mid(top.size() - 4), first) << top.join(u'|').toStdString();
    const QStringList road = RowWith(printed, QStringLiteral("P-200"));
    ASSERT_FALSE(road.isEmpty());
    // P-200 stands alone: revenue 900000, no cost of goods, expense 100000, so 800000 remains.
    EXPECT_EQ(road.mid(road.size() - 4), sums(QStringLiteral("4")));
    EXPECT_TRUE(RowWith(printed, QStringLiteral("ROOT")).isEmpty());
    // Both lists print the same rows in the same order.
    auto plain = ReportClassOf<TNvxReportProjectlist>().Create(false);
    const QStringList rows = Printed(*plain);
    // Keeps the project rows and drops titles and totals. P%_9 needs its own alternative, because
    // P-\d does not fit it.
    QStringList orderPlain = rows.filter(QRegularExpression(QStringLiteral("P-\\d|P%_9")));
    QStringList orderPL = printed.filter(QRegularExpression(QStringLiteral("P-\\d|P%_9")));
    // Only the first cell, the number, is kept. The profit-and-loss list has amounts that the
    // plain one lacks, so whole rows could never be equal.
    for (QString& r : orderPlain)
        r = ReportRowCells(r).first();
    for (QString& r : orderPL)
        r = ReportRowCells(r).first();
    EXPECT_EQ(orderPlain, orderPL);
    // P-120 comes after P-111 although it is one level higher: a project's whole subtree is
    // printed before the next project beside it.
    EXPECT_LT(orderPlain.indexOf(QStringLiteral("P-100")), orderPlain.indexOf(QStringLiteral("P-110")));
    EXPECT_LT(orderPlain.indexOf(QStringLiteral("P-110")), orderPlain.indexOf(QStringLiteral("P-111")));
    EXPECT_LT(orderPlain.indexOf(QStringLiteral("P-111")), orderPlain.indexOf(QStringLiteral("P-120")));
}

// The two project lists as the report framework builds them: the tree's tables, the number and
// name moved right by the level and every cell bold for a master, ordered by the top project and
// the place below it; only the profit-and-loss list is in the report index, with this month.
TEST_F(ProjectListsTest, TheProjectListReportsAreTheIndentedTree)
{
    const auto plain = ReportClassOf<TNvxReportProjectlist>().Create(false);
    const auto pl = ReportClassOf<TNvxReportProjectList_PL>().Create(false);
    ASSERT_TRUE(plain && pl);
    EXPECT_EQ(ReportClassOf<TNvxReportProjectlist>().GetIndexGroup(), -1);
    EXPECT_EQ(ReportClassOf<TNvxReportProjectList_PL>().GetIndexGroup(), 12);
    EXPECT_EQ(ReportClassOf<TNvxReportProjectList_PL>().GetReportTitle(), QStringLiteral("Daftar Proyek"));
    // Writes each table with its join as name|join, so table order and join conditions are
    // compared in one go. The first table has no join and ends with the bar.
    const auto tables = [](const TNvxReport& r) {
        QStringList out;
        const TRptList list = r.Definition().Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < list.Count(); ++i)
            out << list.Items(i).Text("TABLENAME") + QLatin1Char('|') + list.Items(i).Text("JOINFIELDS");
        return out;
    };
    const QStringList tree{QStringLiteral("PROJECT|"),
                           QStringLiteral("ISCHILDPROJECT|(PROJECT.PROJECTID) ON ISCHILDPROJECT.PROJECTID = PROJECT.PROJECTID"),
                           QStringLiteral("PROJECT_INDENT|(PROJECT.PROJECTID) ON PROJECT_INDENT.PROJECTID = PROJECT.PROJECTID")};
    // The framework's own tables follow the report's.
    EXPECT_EQ(tables(*plain).mid(0, 3), tree);
    // The same three tables, then the one that gives the amounts. Its join passes the project and
    // the two dates of the period, so the amounts follow the dates chosen for the report.
    EXPECT_EQ(tables(*pl).mid(0, 4), tree + QStringList{QStringLiteral(
                                      "GETPROFITLOSSPROJECT|(PROJECT.PROJECTID, PARAMDATE1, PARAMDATE2) ON GETPROFITLOSSPROJECT.PROJECTID = "
                                      "PROJECT.PROJECTID")});
    const TRptList columns = pl->Definition().Child("USEDCOLUMNS").List("COLUMN");
    QStringList names;
    for (int i = 0; i < columns.Count(); ++i)
        names << columns.Items(i).Text("ALIASNAME");
    // Only the first twelve columns are compared, by name and order; what may follow is left open.
    EXPECT_EQ(names.mid(0, 12),
              QStringList({QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("PROJECT.PROJECTNAME"), QStringLiteral("PROJECT.DESCRIPTION"),
                           QStringLiteral("PROJECT_LINKEDCUSTOMER.NAME"), QStringLiteral("PROJECT.FINISHED"),
                           QStringLiteral("PROJECT.TYPEOFPROJECT"), QStringLiteral("ISCHILDPROJECT.CHILDCOUNT"),
                           QStringLiteral("PROJECT_INDENT.PROJECTNO_INDENT"), QStringLiteral("GETPROFITLOSSPROJECT.REVENUE"),
                           QStringLiteral("GETPROFITLOSSPROJECT.COGS"), QStringLiteral("GETPROFITLOSSPROJECT.EXPENSE"),
                           QStringLiteral("GETPROFITLOSSPROJECT.PROFITLOSS")}));
    const TRptNode number = columns.FindByAliasName(QStringLiteral("PROJECT.PROJECTNO"));
    // At level 2 a number moves 20 to the right and gets 20 narrower, so its right edge stays
    // where it was. The style is set to 0 before the test for children, so a row does not depend
    // on the style a master above it left behind.
    EXPECT_EQ(number.List("USERSCRIPTS").Lines(),
              QStringList({QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + PROJECT.INDENTLEVEL * 10;"),
                           QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - PROJECT.INDENTLEVEL * 10;"),
                           QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                           QStringLiteral("IF(ISCHILDPROJECT.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;")}));
    // Two script lines and not four: amounts and descriptions are not moved by the level, so only
    // the number and name have the two lines for position and width.
    EXPECT_EQ(columns.FindByAliasName(QStringLiteral("GETPROFITLOSSPROJECT.PROFITLOSS")).List("USERSCRIPTS").Lines().size(), 2);
    EXPECT_EQ(columns.FindByAliasName(QStringLiteral("PROJECT.DESCRIPTION")).List("USERSCRIPTS").Lines().size(), 2);
    // The top project's number keeps each tree together, and the second group orders the projects
    // inside it. The first is there for the order and prints no heading, which is why a top
    // project that is filtered out does not show up on paper.
    const TRptList groups = plain->Definition().Child("REPORTGROUPS").List("GROUP");
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.Items(0).Text("ALIASNAME"), QStringLiteral("PROJECT_PARENTPROJECTID.PROJECTNO"));
    EXPECT_EQ(groups.Items(1).Text("ALIASNAME"), QStringLiteral("PROJECT_INDENT.PROJECTNO_INDENT"));
    EXPECT_FALSE(groups.Items(0).Flag("SHOWGROUPHEADER"));
    EXPECT_EQ(pl->Definition().Integer("OPTIONPARAMDATE"), 1);
    // The period is filled in when the report is created, from the first of the month to today,
    // without a clerk having entered it.
    EXPECT_EQ(pl->Definition().Date("PARAMDATE1"), TDateTime::FromQDate(MonthStart));
    EXPECT_EQ(pl->Definition().Date("PARAMDATE2"), TDateTime::FromQDate(Today));
}

// The printed labour costs under their accounts, the adjustments by their dates and the analyses
// of a category named with a quote: the listed rows, nothing else.
TEST_F(ProjectListsTest, TheOtherPrintedListsHoldTheListedRows)
{
    {
        auto* list = OpenList<TfrmProjectCosts>("TShowPage_ListProjectCost", "frmProjectCosts");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Direct costs go off, so of the active ones only TK-02 is left; it is the only seeded
        // cost of kind 1.
        list->cbDirectCost->click();
        EXPECT_EQ(list->ReportFilters(), QStringList({QStringLiteral("PROJECTCOST.SUSPENDED#=#0"), QStringLiteral("PROJECTCOST.COSTTYPE#=#1")}));
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "labourcosts", files));
        for (const char* n : {"TK-01", "TK-02", "AB-01", "AB-02"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), QLatin1String(n) == QLatin1String("TK-02")) << n << "\n"
                                                                                                            << files.PdfText.toStdString();
        EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Upah tukang"))) << files.PdfText.toStdString();
        // The kind of cost in the program's language.
        EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Biaya Tidak Langsung"))) << files.PdfText.toStdString();
        // The English word must not slip through beside the Indonesian one, which the check above
        // alone would not notice.
        EXPECT_FALSE(files.PdfText.contains(QStringLiteral("Indirect")));
        DeleteOpenForms(false);
    }
    {
        // The expense account chosen narrows the printout as it narrows the list.
        auto* list = OpenList<TfrmProjectCosts>("TShowPage_ListProjectCost", "frmProjectCosts");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Looked up by the account number kept behind each entry, not by the name shown. The
        // position must be above 0, since entry 0 means all accounts and would not filter.
        const int at = list->cboExpenseAccount->findData(QStringLiteral("6200"));
        ASSERT_GT(at, 0);
        list->cboExpenseAccount->setCurrentIndex(at);
        // The account number is text and stands in quotes in the filter, while the numeric status
        // does not. AB-01 has the same account but is suspended, so only AB-02 may be printed.
        EXPECT_EQ(list->ReportFilters(),
                  QStringList({QStringLiteral("PROJECTCOST.SUSPENDED#=#0"), QStringLiteral("PROJECTCOST_EXPENSEACCOUNT.GLACCOUNT#=#'6200'")}));
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "labourcosts-account", files));
        for (const char* n : {"TK-01", "TK-02", "AB-01", "AB-02"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), QLatin1String(n) == QLatin1String("AB-02")) << n << "\n"
                                                                                                            << files.PdfText.toStdString();
        DeleteOpenForms(false);
    }
    {
        auto* list = OpenList<TfrmProjectStdCosts>("TShowPage_ListProjectStdCost", "frmProjectStdCosts");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        PreviewExports files;
        // Printed with the filter the list opens with, effective dates of this month. The expected
        // numbers are read from the list itself, so paper and screen are held against each other.
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "adjustments", files));
        const QStringList listed = list->Shown(QStringLiteral("STANDARDNO"));
        for (const char* n : {"ADJ-01", "ADJ-02", "ADJ-03"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), listed.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
        DeleteOpenForms(false);
    }
    {
        auto* list = OpenList<TfrmPriceAnalysises>("TShowPage_ListPriceAnalysis", "frmPriceAnalysises");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        list->cboCategory->setCurrentIndex(list->cboCategory->findText(QStringLiteral("Atap O'Neil")));
        QCoreApplication::processEvents();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "analyses", files));
        // WPA-02 and WPA-04 are the two active analyses of that category. The quote in its name
        // has to come through the report's filter as well as the list's.
        for (const char* n : {"WPA-01", "WPA-02", "WPA-03", "WPA-04"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), QLatin1String(n) == QLatin1String("WPA-02") ||
                                                                    QLatin1String(n) == QLatin1String("WPA-04"))
                << n << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("WPA-04")));
    }
}

// Another user's saved row marks each list stale; it shows only after Refresh.
TEST_F(ProjectListsTest, AnotherUsersChangeMarksEachListStaleUntilRefresh)
{
    const struct {
        const char* Page;
        const char* Window;
        const char* Field;
        // Each row is made to pass the filter its list opens with: active, not suspended, or
        // effective today. Otherwise Refresh would read it and still not show it.
        const char* Insert;
        const char* Number;
    } lists[] = {
        {"TShowPage_ListProject", "frmProjects", "PROJECTNO",
         "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, INDENTLEVEL, FINISHED, SUSPENDED) values (50, 'P-500', 'Baru', 0, 0, 0, 0)",
         "P-500"},
        {"TShowPage_ListProjectStdCost", "frmProjectStdCosts", "STANDARDNO",
         "insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (50, 'ADJ-50', current_date, current_date)",
         "ADJ-50"},
        {"TShowPage_ListProjectCost", "frmProjectCosts", "PROJECTCOSTNO",
         "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, EXPENSEACCOUNT) values (50, 'TK-50', 'Baru', 0, 0, '6100')",
         "TK-50"},
        {"TShowPage_ListPriceAnalysis", "frmPriceAnalysises", "ANALYSISNO",
         "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (50, 'WPA-50', 'Baru', 0)", "WPA-50"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmProjectListBase>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The rows before the other user's change, to show further down that the list did not take
        // in the new one on its own.
        const QStringList before = list->Shown(QLatin1String(l.Field));
        {
            // A connection of its own with its own transaction, so that the change really comes
            // from outside the clerk's session. It is closed at the end of the block, before the
            // list is looked at.
            auto other = OpenCompany(Company.Path());
            CompanySession s(*other);
            s.Q.SetSQLText(QLatin1String(l.Insert));
            s.Q.ExecQuery();
            // Uncommitted, the row would stay invisible to the clerk and there would be no saved
            // change to report.
            s.T.Commit();
        }
        // A running Timer1 is the sign that the list is out of date. The news takes a moment to
        // arrive, so it is waited for.
        EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        // The mark alone must not move or add rows under the clerk's hands; that is left to
        // Refresh.
        EXPECT_EQ(list->Shown(QLatin1String(l.Field)), before);
        list->btnRefresh->click();
        // Refresh takes back the mark along with reading the rows, so the clerk sees that the list
        // is up to date again.
        EXPECT_FALSE(list->Timer1->isActive());
        EXPECT_TRUE(list->Shown(QLatin1String(l.Field)).contains(QLatin1String(l.Number)));
        DeleteOpenForms(false);
    }
}

// New and Edit open the record's page: the project's kind chosen from New's menu or by the row,
// an empty list's Edit a new record; Import From File opens the import page under PROJC.
TEST_F(ProjectListsTest, NewEditAndImportOpenTheirPages)
{
    auto* list = OpenList<TfrmProjects>("TShowPage_ListProject", "frmProjects");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    QStringList opened;
    list->OpenEntry = [&](const QString& page, const QString& id) { opened << page + QLatin1Char(':') + id; };
    // The button itself opens a contractor project; the general kind comes from the menu item
    // triggered next. Both pass an empty id, which stands for a new record here.
    list->btnNew->click();
    list->mnuCostCenter->trigger();
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-110")));
    list->btnEdit->click();
    ASSERT_TRUE(list->Locate(QStringLiteral("PROJECTNO"), QStringLiteral("P-100")));
    list->btnEdit->click();
    // Edit goes by the row's own kind: P-110 is of kind 1 and opens the contractor page with id 2,
    // P-100 of kind 0 the simple page with id 1. Comparing the whole list also shows that nothing
    // else was opened.
    EXPECT_EQ(opened, QStringList({QStringLiteral("TShowPage_ContractorProject:"), QStringLiteral("TShowPage_SimpleProject:"),
                                   QStringLiteral("TShowPage_ContractorProject:2"), QStringLiteral("TShowPage_SimpleProject:1")}));
    // Taken away while the list is open. Its edit and delete rights remain, so the refusal below
    // comes from the missing create right alone.
    SetRight("PROJC", false);
    Errors.clear();
    list->ImportFromFile->trigger();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    DeleteOpenForms(false);

    auto* analyses = OpenList<TfrmPriceAnalysises>("TShowPage_ListPriceAnalysis", "frmPriceAnalysises");
    ASSERT_NE(analyses, nullptr);
    opened.clear();
    analyses->OpenEntry = [&](const QString& page, const QString& id) { opened << page + QLatin1Char(':') + id; };
    // Suspended is off from the start, so with Active off as well no status is left and the list
    // is empty. That is the state Edit is tried in.
    analyses->cbActive->click();
    ASSERT_TRUE(analyses->Shown(QStringLiteral("ANALYSISNO")).isEmpty());
    analyses->btnEdit->click();
    // Without a current row Edit turns into a new record. Price analyses pass -1 for this, where
    // the project list's New passes an empty id.
    EXPECT_EQ(opened, QStringList{QStringLiteral("TShowPage_PriceAnalysis:-1")});
    // Importing makes price analyses: without the create right the import is refused.
    SetRight("PROJANALYSISC", false);
    Errors.clear();
    analyses->btnReserved1->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    DeleteOpenForms(false);

    // So are labour costs.
    auto* costs = OpenList<TfrmProjectCosts>("TShowPage_ListProjectCost", "frmProjectCosts");
    ASSERT_NE(costs, nullptr) << Errors.join(u'|').toStdString();
    // The list was opened with all rights and stays open; the right is asked for again when the
    // import is started, not only when the page is shown.
    SetRight("PROJECTCOSTC", false);
    Errors.clear();
    costs->btnReserved1->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

} // namespace projectlists
