// The department and currency lists opened by their pages as the menu opens them in a new
// (Indonesian) installation: refused without their right; the department filter against a plain
// select, the tree order, the sort items and the find boxes; deletes refused by the module, held
// by another user or cancelled storing nothing; the opening-balance commands; the printed lists
// read back from PDF and XLSX against plain selects; another user's saved change marking each
// list stale until Refresh.

#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "ledger/LedgerForms.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/OtherReports.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/CurrenciesForm.h"
#include "setup/DepartmentDM.h"
#include "setup/DepartmentsForm.h"
#include "setup/SetupCardForms.h"
#include "setup/SetupText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace deptcurrencylists {

// Drives the two list windows through their own buttons, boxes and titles, then compares the
// result with rows selected straight from the database. OpenList shows a page and finds its
// window, Shown and Locate work on the dataset behind the grid, and PrintList turns a click on
// Print into exported text. Messages gather in the shared Errors list, so a step that checks them
// clears it first. Rights live both in the USERS row and in a loaded privilege object, and
// SetRights changes the two together. The tests lean on the ids and names put in by SeedCompany.
class DeptCurrencyListsTest : public ReportProgramTest {
protected:
    // The text is a piece of an SQL "set" clause, not only a description: SetRights pastes it into
    // an update to give the clerk everything back. It must stay a comma-separated list of
    // assignments and name each right that a test takes away for good measure of that restore.
    const char* ClerkRights() const override
    {
        return "DEPTC = 1, DEPTE = 1, DEPTD = 1, DEPTR = 1, USERLEVEL = 1, FINANCIALREPORTR = 1";
    }
    void RegisterForms() override
    {
        RegisterSetupCardForms();
        RegisterLedgerForms();
        RegisterOtherReports();
    }
    // The tests name these rows by id: currency 3 is SGD, department 4 is D-220 and department 5
    // is D-300. Id 9 is left free in both tables for the rows another user adds later.
    void SeedCompany() override
    {
        // A top-level department carries its own id in PARENTDEPTID, as D-100 does with 1 and
        // D-300 with 5. A sub-department carries its parent's id there and in SUBDEPTID, so D-210
        // has 2 in both, with INDENTLEVEL 1.
        const char* sql[] = {
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE, COUNTRYNAME, CURRENCYSYMBOL) values "
            "(1, 'IDR', 1, 0, 'Indonesia', 'Rp')",
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE, COUNTRYNAME, CURRENCYSYMBOL) values "
            "(2, 'USD', 15000, 0, 'Amerika Serikat', '$')",
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE, COUNTRYNAME, CURRENCYSYMBOL) values "
            "(3, 'SGD', 11250.5, 0, 'Singapura', 'S$')",
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE, COUNTRYNAME, CURRENCYSYMBOL) values "
            "(4, 'AUD', 9800, 0, 'Australia', 'A$')",
            // A vendor pays in dollars: the dollar is in use.
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (50, 'V-50', 1, 'Vendor Dolar', 2)",
            // The tree: D-200 holds D-210 and D-220; D-300 is suspended.
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED, CONTACT_NAME, "
            "DESCRIPTION) values (1, 'D-100', 'Penjualan', 0, 0, 1, 0, 'Ani', 'Kantor depan')",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED, CONTACT_NAME) "
            "values (2, 'D-200', 'Produksi', 0, 0, 2, 0, 'Budi')",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
            "(3, 'D-210', 'Perakitan', 2, 1, 1, 2, 0)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
            "(4, 'D-220', 'Cat', 2, 1, 1, 2, 0)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
            "(5, 'D-300', 'Gudang Lama', 0, 0, 5, 1)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6100', 'Beban', 15, 1)",
            // D-100 carries a journal line: it cannot go.
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, DEPTID, TRANSDATE) values (1, 0, '6100', 10, 10, 1, "
            "current_date)",
        };
        // The array order counts: currencies come before the vendor and the account that name
        // them, and department 1 before the journal line that points to it.
        for (const char* s : sql)
            ExecCommit(QLatin1String(s));
        // Company row 0 is changed if it is there and inserted if not. The single argument fills
        // both places of %1, so a run in 2030 stores fiscal year 2029 and start date 2029-01-01,
        // which puts rows dated current_date after the start.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(QDate::currentDate().year() - 1));
    }
    void TearDown() override
    {
        // PrintList deletes its preview itself, but a failed ASSERT leaves it early with the
        // window still shown. Such a window is removed here, before the base class takes down what
        // is left.
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    // Gives the visible top-level window with this object name, compared without regard to case,
    // if it also is a TForm. Null means that no such window is showing, which the tests use both
    // for a refused page and for a closed list.
    template <class TForm> TForm* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        // Parameters set for an earlier page would otherwise still be in the registry when this
        // page is shown.
        registry->ClearParams();
        // A page refused for lack of rights leaves its message in Errors, where the caller reads
        // it; the search below then finds no window.
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && w->isVisible())
                if (auto* f = dynamic_cast<TForm*>(w))
                    return f;
        return nullptr;
    }
    // Reads the field from each row of the dataset in its present order and filter, not from the
    // painted cells. A closed dataset and an empty one both give an empty list, so an empty answer
    // alone does not tell them apart.
    static QStringList Shown(TfrmList* list, const char* field)
    {
        QStringList out;
        TDataSet* ds = list->DBGrid->DataSet();
        if (!ds || !ds->Active() || ds->IsEmpty())
            return out;
        // The walk ends past the last row, so the record number is kept and set again; the row the
        // clerk stood on stays current after the check.
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QLatin1String(field))->AsString().trimmed();
        ds->SetRecNo(at);
        return out;
    }
    // Leaves the dataset on the first row whose trimmed text equals the value, case included, and
    // that current row is what the next button click acts on. When nothing matches the dataset is
    // left at its end, so callers assert the result before clicking. The list must already be
    // open.
    static bool Locate(TfrmList* list, const char* field, const QString& value)
    {
        TDataSet* ds = list->DBGrid->DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QLatin1String(field))->AsString().trimmed() == value)
                return true;
        return false;
    }
    // Hidden columns are passed over, so the result is what the clerk sees from left to right.
    static QStringList Titles(TfrmList* list)
    {
        QStringList out;
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            if (list->DBGrid->Columns().Items(i)->Visible())
                out << list->DBGrid->Columns().Items(i)->Title().Caption();
        return out;
    }
    // Clicks Print, waits for the preview, exports it into files under the stem and removes the
    // window. It returns void because the ASSERT macros need that; a failure only leaves this
    // method, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void PrintList(TfrmList* list, const char* stem, PreviewExports& files)
    {
        // The previews already shown are noted before the click, since the new one is recognised
        // only by not being among them.
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        list->btnPrint->click();
        ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QLatin1String(stem), files));
        preview->close();
        delete preview;
    }
    // Runs the statement over a second connection to the same company and commits it, so the
    // change is visible to others on return. SecondUser is the opposite case: its change stays
    // uncommitted. The session is declared after the connection it uses and is therefore destroyed
    // before it.
    void OtherUserRuns(const QString& sql)
    {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        s.Q.SetSQLText(sql);
        s.Q.ExecQuery();
        s.T.Commit();
    }
    // Changes only the columns named in sets; the other rights of user 1 stay as they were.
    // Without the Reload the open program would go on with the rights it had read earlier.
    void SetRights(const QString& sets)
    {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(sets));
        GetUserPrivilage()->Reload();
    }
    // The where argument is the whole clause with its keyword, or empty for all departments:
    // "where SUSPENDED = 1" gives D-300 alone in the seeded company. Both arguments go into the
    // SQL as they are.
    QStringList Departments(const QString& where, const char* order = "DEPTNO")
    {
        return Rows(QStringLiteral("select DEPTNO from DEPARTMENT %1 order by %2").arg(where, QLatin1String(order)));
    }
};

// Both lists open from their pages with Indonesian captions, titles and buttons, and close with
// Esc; the department list needs one of its rights, the currency list a user above the plain level.
TEST_F(DeptCurrencyListsTest, BothListsOpenFromTheirPagesInIndonesianAndOnlyWithTheirRights)
{
    // Refuse holds the assignments that must close the page to the clerk. For departments DEPTR
    // keeps its 1, so the row also shows that this right alone does not open the list.
    const struct {
        const char* Page;
        const char* Window;
        const char* Refuse;
        const char* Caption;
        QStringList Titles;
    } lists[] = {
        {"TShowPage_ListDepartment", "frmDepartments", "DEPTC = 0, DEPTE = 0, DEPTD = 0", "Departemen [Tersaring]",
         {QStringLiteral("No. Dept."), QStringLiteral("Nama Dept."), QStringLiteral("Status"), QStringLiteral("Nama Kontak"),
          QStringLiteral("Keterangan")}},
        {"TShowPage_ListCurrency", "frmCurrencies", "USERLEVEL = 2", "Mata Uang",
         {QStringLiteral("Nama"), QStringLiteral("Kurs"), QStringLiteral("Negara"), QStringLiteral("Simbol")}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(list->Caption(), QString::fromUtf8(l.Caption));
        EXPECT_EQ(Titles(list), l.Titles);
        // The ampersand marks the access key, so these comparisons cover the shortcut letter as
        // well as the word.
        EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
        EXPECT_EQ(list->btnDelete->text(), QStringLiteral("&Hapus"));
        ShotsOnScreens(list, l.Window, "1600x1000");
        QTest::keyClick(list->DBGrid, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // With an empty page name OpenList serves as a search for the window alone. It is repeated
        // until the window is gone, and Errors is cleared further down, before the next messages
        // are compared.
        EXPECT_TRUE(WaitFor([&] { return OpenList<TfrmList>("", l.Window) == nullptr; }));
        // A list left open would be found by the next OpenList and look like a page that was not
        // refused.
        DeleteOpenForms(false);
        SetRights(QLatin1String(l.Refuse));
        Errors.clear();
        EXPECT_EQ(OpenList<TfrmList>(l.Page, l.Window), nullptr);
        EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
        // ClerkRights names every column that either Refuse text changes, so this one call
        // restores the clerk before the next list.
        SetRights(QLatin1String(ClerkRights()));
        Errors.clear();
    }
    // The department list's own controls in Indonesian.
    auto* depts = OpenList<TfrmDepartments>("TShowPage_ListDepartment", "frmDepartments");
    ASSERT_NE(depts, nullptr);
    EXPECT_EQ(depts->chkActive->text(), QStringLiteral("&Aktif"));
    EXPECT_EQ(depts->chkSuspended->text(), QStringLiteral("&Nonaktif"));
    EXPECT_EQ(depts->btnReserved1->text(), QStringLiteral("&Impor dari File"));
    EXPECT_EQ(depts->popOpeningBalance->text(), QStringLiteral("Saldo &Awal"));
    EXPECT_EQ(depts->edtFindCode->placeholderText(), QStringLiteral("< No. Dept. >"));
    EXPECT_EQ(depts->SortItem(QStringLiteral("popSortDeptName"))->text(), QStringLiteral("Nama Dept."));
    // The currency list has no filter, sort menu or find box.
    auto* currencies = OpenList<TfrmCurrencies>("TShowPage_ListCurrency", "frmCurrencies");
    ASSERT_NE(currencies, nullptr);
    // OpenList returns only a visible window, so a false here means that the control itself is
    // hidden and not merely its window.
    EXPECT_FALSE(currencies->btnFilter->isVisible());
    EXPECT_FALSE(currencies->popFilter->isVisible());
    EXPECT_FALSE(currencies->popSortby->isVisible());
    EXPECT_FALSE(currencies->edtFindCode->isVisible());
    EXPECT_FALSE(currencies->edtFindDesc->isVisible());
}

// The department list opens with the active departments in tree order (a parent before its
// sub-departments) and marked filtered; each pair of boxes gives the rows of a plain select; the
// sort items order as a plain select does; the find boxes find as the clerk types.
TEST_F(DeptCurrencyListsTest, TheDepartmentFilterIsAPlainSelectInTreeOrder)
{
    auto* list = OpenList<TfrmDepartments>("TShowPage_ListDepartment", "frmDepartments");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Shown(list, "DEPTNO"), (QStringList{QStringLiteral("D-100"), QStringLiteral("D-200"), QStringLiteral("D-210"),
                                                  QStringLiteral("D-220")}));
    {
        TDataSet* ds = list->DBGrid->DataSet();
        ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-210")));
        // D-210 has indent level 1 and is shown with two leading spaces. The field is read
        // directly because Shown and Locate trim their text and would lose them.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("DEPTNOINDENT"))->AsString(), QStringLiteral("  D-210"));
        ds->First();
    }
    // Both boxes ticked means no filter, and neither ticked means no rows at all, hence "where 1 =
    // 0". The last case brings back the opening state, active departments only, on which the first
    // sort check below depends.
    const struct {
        bool Active, Suspended;
        const char* Where;
        bool Filtered;
    } cases[] = {{true, true, "", false},
                 {false, true, "where SUSPENDED = 1", true},
                 {false, false, "where 1 = 0", true},
                 {true, false, "where SUSPENDED = 0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Where);
        // Each case differs from the state before it by one box, starting from active ticked and
        // suspended not, so every step tests the effect of a single change.
        list->chkActive->setChecked(c.Active);
        list->chkSuspended->setChecked(c.Suspended);
        QStringList shown = Shown(list, "DEPTNO");
        // Only the set of rows matters in this loop, so the list is put in number order to match
        // the select; row order is checked separately below.
        shown.sort();
        EXPECT_EQ(shown, Departments(QLatin1String(c.Where)));
        EXPECT_EQ(list->Caption().endsWith(QStringLiteral("[Tersaring]")), c.Filtered) << list->Caption().toStdString();
    }
    // Sort items: by name, then by contact descending through its title twice, then the tree.
    list->SortItem(QStringLiteral("popSortDeptName"))->trigger();
    // By name the active departments are Cat, Penjualan, Perakitan, Produksi, which gives D-220,
    // D-100, D-210, D-200.
    EXPECT_EQ(Shown(list, "DEPTNO"), Departments(QStringLiteral("where SUSPENDED = 0"), "DEPTNAME, DEPTNO"));
    // Changing the filter must keep the chosen sort: Gudang Lama now comes in second place,
    // between Cat and Penjualan. The box stays ticked, which the search for D-300 further down
    // needs.
    list->chkSuspended->setChecked(true);
    EXPECT_EQ(Shown(list, "DEPTNO"), Departments(QString(), "DEPTNAME, DEPTNO"));
    list->SortItem(QStringLiteral("popSortStatus"))->trigger();
    EXPECT_EQ(Shown(list, "DEPTNO"), Departments(QString(), "SUSPENDED, DEPTNO"));
    list->SortItem(QStringLiteral("popSortIndent"))->trigger();
    EXPECT_EQ(Shown(list, "DEPTNO").mid(0, 3), (QStringList{QStringLiteral("D-100"), QStringLiteral("D-200"), QStringLiteral("D-210")}));
    // Find as typed: the number box, then the name box; a key no row goes on with is refused.
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    // The search takes no notice of case and goes by the beginning: "d-22" passes D-210 and stops
    // on D-220.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("d-22"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("DEPTNO")), QStringLiteral("D-220"));
    // No number begins with "d-22#", so the last key is dropped and the box keeps the text that
    // still has a row.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("#"));
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("d-22"));
    list->edtFindDesc->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("gud"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("DEPTNO")), QStringLiteral("D-300"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Deletes: without the delete right refused with the menu's message; a department a journal line
// names refused with the module's message; a parent refused; a cancelled question and a row held
// by another user store nothing; a free department goes.
TEST_F(DeptCurrencyListsTest, DepartmentDeletesRefusedHeldOrCancelledStoreNothing)
{
    auto* list = OpenList<TfrmDepartments>("TShowPage_ListDepartment", "frmDepartments");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // D-300 is suspended and would not be listed otherwise, yet it is the row that most of the
    // deletes below work on.
    list->chkSuspended->setChecked(true);
    const QStringList all = Departments(QString());
    ScriptedDialogs dialogs;
    // No delete right.
    SetRights(QStringLiteral("DEPTD = 0"));
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-300")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_TRUE(dialogs.Questions().empty());
    SetRights(QStringLiteral("DEPTD = 1"));
    // D-100 is refused although the question is answered with OK; D-300 could go but is cancelled,
    // so its expected message is empty.
    const struct {
        const char* Number;
        TModalResult Answer;
        QString Message;
    } refused[] = {
        {"D-100", mrOk, Format(SetupText::DEPT_CANNOT_DELETE.Text(), {QStringLiteral("D-100")}) + u' ' + PRS::MSG_TRANSACTIONS_EXIST.Text()},
        {"D-300", mrCancel, QString()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Number);
        ASSERT_TRUE(Locate(list, "DEPTNO", QLatin1String(r.Number)));
        dialogs.Answer(r.Answer);
        Errors.clear();
        list->btnDelete->click();
        // EAbort is the silent exception that ends a cancelled action. Its text can reach Errors
        // here without being a message for the clerk, so it is taken out before the comparison.
        Errors.removeAll(EAbort().Message());
        EXPECT_EQ(Errors.join(u'|'), r.Message);
        EXPECT_EQ(Departments(QString()), all);
        EXPECT_EQ(Shown(list, "DEPTNO").size(), all.size());
    }
    // The assertion must come before back(), which is undefined on an empty list. The last
    // question belongs to the D-300 case and has to name that department.
    ASSERT_FALSE(dialogs.Questions().empty());
    EXPECT_TRUE(dialogs.Questions().back().message.contains(QStringLiteral("D-300"))) << dialogs.Questions().back().message.toStdString();
    // A parent.
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-200")));
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    // D-200 holds D-210 and D-220. Only the beginning of the message is compared, so the reason
    // that follows it is left open.
    EXPECT_TRUE(Errors[0].startsWith(Format(SetupText::DEPT_CANNOT_DELETE.Text(), {QStringLiteral("D-200")}))) << Errors[0].toStdString();
    EXPECT_EQ(Departments(QString()), all);
    // Held by another user (changed, not committed).
    {
        // The uncommitted change to department 5, which is D-300, lasts as long as this object.
        // The braces end it before the last delete, which needs the row free.
        SecondUser other(Company.Path(), QStringLiteral("update DEPARTMENT set DESCRIPTION = 'dipegang' where DEPTID = 5"));
        ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-300")));
        dialogs.Answer(mrOk);
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(Departments(QString()), all);
    }
    // Free: gone, from the table and the list.
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-300")));
    dialogs.Answer(mrOk);
    Errors.clear();
    // This is the same row that was cancelled and then held, so its going also shows that neither
    // attempt left it blocked.
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    QStringList left = all;
    left.removeAll(QStringLiteral("D-300"));
    EXPECT_EQ(Departments(QString()), left);
    EXPECT_FALSE(Shown(list, "DEPTNO").contains(QStringLiteral("D-300")));
}

// "Opening Balance": nothing for a parent; "Create" with "Delete" disabled for a department
// without one; "Edit" and "Delete" for one that has one; Edit opens the opening-balance window
// on its voucher; Delete asks and, answered Yes, takes the voucher and the link away, cancelled
// leaves both. "Import From File" opens the import of departments, refused without the create right.
TEST_F(DeptCurrencyListsTest, TheOpeningBalanceCommandsFollowTheDepartment)
{
    // The voucher and its link to department 4 are stored before the list opens, so D-220 is the
    // one department with an opening balance.
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION) values "
                              "(70, 'OB-D220', 'GL', 'JV', current_date, 'Saldo awal')"));
    ExecCommit(QStringLiteral("insert into DEPTPROJECTOB (DEPTID, JVID, ISDEPT, OBDATE) values (4, 70, 1, current_date)"));
    auto* list = OpenList<TfrmDepartments>("TShowPage_ListDepartment", "frmDepartments");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    QStringList opened;
    // Page calls are written down instead of opening windows, as page:id:int1:int2. Voucher 70 of
    // department 4 reads "TShowPage_OBDeptProject:70:4:0"; with no voucher the id part is empty
    // and two colons stand together.
    list->OpenAnyPage = [&](const QString& page, const QString& id, int int1, int int2) {
        opened << QStringLiteral("%1:%2:%3:%4").arg(page, id).arg(int1).arg(int2);
    };
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-200")));
    // The items depend on the current row, so they are brought up to date after each Locate and
    // before their state is read.
    list->UpdateOpeningBalanceItems();
    EXPECT_FALSE(list->popOpeningBalance->isEnabled());
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-210")));
    list->UpdateOpeningBalanceItems();
    EXPECT_TRUE(list->popOpeningBalance->isEnabled());
    EXPECT_EQ(list->popOBCreate->text(), QStringLiteral("&Buat"));
    EXPECT_FALSE(list->popOBDelete->isEnabled());
    list->popOBCreate->trigger();
    ASSERT_TRUE(Locate(list, "DEPTNO", QStringLiteral("D-220")));
    list->UpdateOpeningBalanceItems();
    EXPECT_EQ(list->popOBCreate->text(), QStringLiteral("&Ubah"));
    EXPECT_TRUE(list->popOBDelete->isEnabled());
    // One action serves both commands and its caption tells which: on D-210 it passed no voucher
    // id, on D-220 it passes 70.
    list->popOBCreate->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TShowPage_OBDeptProject::3:0"), QStringLiteral("TShowPage_OBDeptProject:70:4:0")}));

    ScriptedDialogs dialogs;
    // Gives one text of two counts, voucher then link, so "1/1" means both are there and "0/0"
    // both gone; a delete that stopped halfway would show as "1/0" or "0/1". RDB$DATABASE is
    // Firebird's one-row table, used to select plain expressions.
    const QString held = QStringLiteral("select (select count(*) from JV where JVID = 70) || '/' || "
                                        "(select count(*) from DEPTPROJECTOB where DEPTID = 4) from RDB$DATABASE");
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->popOBDelete->trigger();
    EXPECT_EQ(Rows(held), QStringList{QStringLiteral("1/1")});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("'D-220' ") + PRS::STR_Opening_Balance.Text()))
        << dialogs.Questions()[0].message.toStdString();
    // The voucher held by another user (changed, not committed): refused, nothing goes.
    {
        SecondUser other(Company.Path(), QStringLiteral("update JV set TRANSDESCRIPTION = 'dipegang' where JVID = 70"));
        dialogs.Answer(mrYes);
        dialogs.Answer(mrOk); // the voucher module's box that says the voucher is held
        dialogs.Restart();
        Errors.clear();
        list->popOBDelete->trigger();
        Errors.removeAll(EAbort().Message());
        // The refusal may come as an error or as the text of a box, so both are put together and
        // the message is looked for in either.
        QStringList said = Errors;
        for (const auto& asked : dialogs.Questions())
            said << asked.message;
        EXPECT_TRUE(said.contains(PRS::MSG_CANNOT_LOCKED.Text())) << said.join(u'|').toStdString();
        EXPECT_EQ(Rows(held), QStringList{QStringLiteral("1/1")});
    }
    dialogs.Answer(mrYes);
    Errors.clear();
    list->popOBDelete->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(held), QStringList{QStringLiteral("0/0")});
    // The list still stands on D-220, which now has no voucher, so the command is back to what
    // D-210 showed.
    list->UpdateOpeningBalanceItems();
    EXPECT_EQ(list->popOBCreate->text(), QStringLiteral("&Buat"));

    opened.clear();
    list->btnReserved1->click();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TShowPage_Import::7:0")});
    // The right goes while the list is open. An empty opened list shows that the click was refused
    // before any page was asked for.
    SetRights(QStringLiteral("DEPTC = 0"));
    opened.clear();
    Errors.clear();
    list->btnReserved1->click();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

// The printed department list holds the listed departments only (the filter goes to the report),
// the printed currency list every currency with its rate, each against a plain select.
TEST_F(DeptCurrencyListsTest, ThePrintedListsHoldTheListedRows)
{
    auto* depts = OpenList<TfrmDepartments>("TShowPage_ListDepartment", "frmDepartments");
    ASSERT_NE(depts, nullptr) << Errors.join(u'|').toStdString();
    for (const bool suspendedToo : {false, true}) {
        SCOPED_TRACE(suspendedToo);
        depts->chkSuspended->setChecked(suspendedToo);
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(depts, suspendedToo ? "depts-all" : "depts-active", files));
        // All departments are gone through, not only the listed ones, so the first pass also
        // checks that D-300 is missing from the active print.
        for (const QString& n : Departments(QString()))
            EXPECT_EQ(files.PdfText.contains(n), suspendedToo || n != QLatin1String("D-300")) << n.toStdString() << "\n"
                                                                                               << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("Penjualan")));
    }
    // Sorted by name: printed in that order.
    depts->SortItem(QStringLiteral("popSortDeptName"))->trigger();
    {
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(depts, "depts-by-name", files));
        const QStringList names = Rows(QStringLiteral("select DEPTNAME from DEPARTMENT order by DEPTNAME"));
        // Comparing neighbours is enough: if each name stands before the next, the whole order
        // holds.
        for (int i = 1; i < names.size(); ++i)
            EXPECT_LT(files.PdfText.indexOf(names[i - 1]), files.PdfText.indexOf(names[i]))
                << names[i - 1].toStdString() << " " << names[i].toStdString() << "\n" << files.PdfText.toStdString();
    }
    auto* currencies = OpenList<TfrmCurrencies>("TShowPage_ListCurrency", "frmCurrencies");
    ASSERT_NE(currencies, nullptr) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(PrintList(currencies, "currencies", files));
    // Name and rate come back joined by a bar as one text per row and are split again below. The
    // rate goes through Amount and Money so that it is looked for in its printed form and not as
    // the database writes it.
    for (const QString& row : Rows(QStringLiteral("select CURRENCYNAME || '|' || EXCHANGERATE from CURRENCY"))) {
        const QString name = row.section(u'|', 0, 0);
        const Currency rate = Amount(row.section(u'|', 1, 1));
        EXPECT_TRUE(files.PdfText.contains(name)) << name.toStdString();
        EXPECT_TRUE(files.PdfText.contains(Money(rate))) << Money(rate).toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(name));
    }
    // In name order, as the list opens.
    const QString pdf = files.PdfText;
    // The seeded ids run the other way, USD 2, SGD 3, AUD 4, so a print in id order would fail
    // here.
    EXPECT_LT(pdf.indexOf(QStringLiteral("AUD")), pdf.indexOf(QStringLiteral("SGD")));
    EXPECT_LT(pdf.indexOf(QStringLiteral("SGD")), pdf.indexOf(QStringLiteral("USD")));
}

// The currency list opens in name order and sorts by each title; a currency in use is refused with
// the module's message, a cancelled or held delete stores nothing, a free one goes.
TEST_F(DeptCurrencyListsTest, TheCurrencyListSortsAndDeletesOnlyWhatIsFree)
{
    auto* list = OpenList<TfrmCurrencies>("TShowPage_ListCurrency", "frmCurrencies");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const auto plain = [&](const char* order) {
        return Rows(QStringLiteral("select CURRENCYNAME from CURRENCY order by %1").arg(QLatin1String(order)));
    };
    EXPECT_EQ(Shown(list, "CURRENCYNAME"), plain("CURRENCYNAME"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("CURRENCYNAME")), QStringLiteral("AUD"));
    // Clicks five pixels inside the left edge of the column's title. The event goes to the
    // header's viewport, because that is the widget which receives the mouse in a Qt header view.
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(list->DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list->DBGrid->columnViewportPosition(column) + 5, 5));
    };
    clickTitle(1);
    // Column 1 is the rate: IDR 1, AUD 9800, SGD 11250.5, USD 15000. The second click on the same
    // title must turn this order round.
    EXPECT_EQ(Shown(list, "CURRENCYNAME"), plain("EXCHANGERATE"));
    clickTitle(1);
    EXPECT_EQ(Shown(list, "CURRENCYNAME"), plain("EXCHANGERATE desc"));
    // Another title sorts by its column (in the direction the grid takes up).
    clickTitle(2);
    const QStringList byCountry = Shown(list, "CURRENCYNAME");
    // By country the order is USD, AUD, IDR, SGD, from Amerika Serikat to Singapura, or exactly
    // the reverse; either is accepted.
    EXPECT_TRUE(byCountry == plain("COUNTRYNAME") || byCountry == plain("COUNTRYNAME desc")) << byCountry.join(u' ').toStdString();

    ScriptedDialogs dialogs;
    const QStringList all = plain("CURRENCYNAME");
    // The dollar is the currency of vendor 50, so the delete fails even with OK. The message need
    // only name the currency; its wording is not compared.
    ASSERT_TRUE(Locate(list, "CURRENCYNAME", QStringLiteral("USD")));
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("USD"))) << Errors[0].toStdString();
    EXPECT_EQ(plain("CURRENCYNAME"), all);
    ASSERT_TRUE(Locate(list, "CURRENCYNAME", QStringLiteral("SGD")));
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    Errors.removeAll(EAbort().Message());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(plain("CURRENCYNAME"), all);
    {
        // Currency 3 is SGD, the same row that was just cancelled. The other user lets go of it at
        // the end of the block, before the final delete.
        SecondUser other(Company.Path(), QStringLiteral("update CURRENCY set COUNTRYNAME = 'dipegang' where CURRENCYID = 3"));
        ASSERT_TRUE(Locate(list, "CURRENCYNAME", QStringLiteral("SGD")));
        dialogs.Answer(mrOk);
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(plain("CURRENCYNAME"), all);
    }
    ASSERT_TRUE(Locate(list, "CURRENCYNAME", QStringLiteral("SGD")));
    dialogs.Answer(mrOk);
    Errors.clear();
    // No seeded row names currency 3: the vendor uses 2, the account and the company use 1. With
    // the other user gone nothing stands in the way.
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(plain("CURRENCYNAME").contains(QStringLiteral("SGD")));
    EXPECT_FALSE(Shown(list, "CURRENCYNAME").contains(QStringLiteral("SGD")));
}

// Another user's saved department or currency marks the open list stale; the list shows it only
// after Refresh, in the clerk's order and filter.
TEST_F(DeptCurrencyListsTest, AnotherUsersChangeMarksBothListsStale)
{
    // Field is the column compared before and after, and Added the value that the insert brings
    // into it. D-900 is stored as not suspended, or the department list's opening filter would
    // hide it even after Refresh.
    const struct {
        const char* Page;
        const char* Window;
        const char* Field;
        const char* Insert;
        const char* Added;
    } lists[] = {
        {"TShowPage_ListDepartment", "frmDepartments", "DEPTNO",
         "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values "
         "(9, 'D-900', 'Baru', 0, 0, 9, 0)",
         "D-900"},
        {"TShowPage_ListCurrency", "frmCurrencies", "CURRENCYNAME",
         "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (9, 'EUR', 16500, 0)", "EUR"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        // The common base type is enough for both lists, as it gives the module with its events,
        // the timer and the Refresh button.
        auto* list = OpenList<TfrmMasterRecordList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Firebird answers a new event registration once with the starting counts, which is no
        // change. A row saved before that answer could be taken into those counts and never be
        // reported.
        ASSERT_TRUE(WaitFor([&] { return !list->Module()->Events()->AwaitingFirstAnswer(); }));
        const QStringList before = Shown(list, l.Field);
        OtherUserRuns(QLatin1String(l.Insert));
        // The running timer is the sign that the list is stale. The rows must still equal those
        // read before the insert, so the notice alone loads nothing.
        EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        EXPECT_EQ(Shown(list, l.Field), before);
        list->btnRefresh->click();
        EXPECT_FALSE(list->Timer1->isActive());
        EXPECT_TRUE(Shown(list, l.Field).contains(QLatin1String(l.Added)));
        DeleteOpenForms(false);
    }
}

} // namespace deptcurrencylists
