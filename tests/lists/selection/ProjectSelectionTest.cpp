// The selections of a contractor project's jobs and budget materials as a clerk uses them: the
// project the caller gives chosen and fixed, else picked in the Search By strip; the rows against
// a plain select, headings bold and never ticked, the sub-contractors' jobs only when wanted,
// ticks by Space, the description filter as the clerk types (headings stay), another project
// dropping the jobs ticked, OK with no tick changed answering Cancel, and the keys the caller
// receives.

#include "support/LayoutFaults.h"
#include "support/ModalWindow.h"
#include "support/PageWindows.h"
#include "support/ReportProgramTest.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "ui/ProjectSelectionForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace projectselection {

class ProjectSelectionTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "SALESE = 1"; }
    void RegisterForms() override {}
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('A', 'Semen', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('B', 'Pasir', 0)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUSPENDED, FINISHED) values (1, 'PRJ-1', 'Gedung', 0, 0)",
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUSPENDED, FINISHED) values (2, 'PRJ-2', 'Jembatan', 0, 0)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, LINETYPE, JOBNO, DESCRIPTION) values (10, 1, 1, 0, '1', "
                 "'Pekerjaan Persiapan')",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, LINETYPE, JOBNO, DESCRIPTION, QUANTITY, JOBUNIT, TOTALID, "
                 "ISTOVENDOR) values (11, 1, 2, 1, '1.1', 'Pembersihan lahan', 2.5, 'M2', 10, 0)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, LINETYPE, JOBNO, DESCRIPTION, QUANTITY, JOBUNIT, TOTALID, "
                 "ISTOVENDOR) values (12, 1, 3, 1, '1.2', 'Pagar sementara', 0.9999, 'M', 10, 1)",
                 "insert into PROJECTJOB (ID, PROJECTID, LINENO, LINETYPE, JOBNO, DESCRIPTION, QUANTITY, JOBUNIT, ISTOVENDOR) "
                 "values (21, 2, 1, 1, '1', 'Tiang', 1, 'BH', 0)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (1, 1, 'A', 2.5, 'SAK', 1)",
                 "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (1, 2, 'B', 0.0001, 'M3', 1)",
             })
            ExecCommit(QLatin1String(sql));
    }
    static QStringList Numbers(const TfrmDataSelection& d)
    {
        QStringList out;
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
            out << d.DBGrid1->item(r, TfrmDataSelection::ColNumber)->text();
        return out;
    }
    QStringList Jobs(const char* condition)
    {
        return Rows(QStringLiteral("select JOBNO from PROJECTJOB where PROJECTID = 1 and (%1) order by LINENO")
                        .arg(QLatin1String(condition)));
    }
};

// The caller's project is chosen and fixed; the heading takes no tick; Space ticks a job and
// Enter gives its ID.
TEST_F(ProjectSelectionTest, TheCallersProjectIsFixedAndSpaceTicksAJob)
{
    QStringList chosen;
    TfrmProjectJobSelection d(&Main, Db.get(), Tr.get(), &chosen);
    d.AfterConstruction();
    d.ProjectID = 1;
    QStringList listed, titles;
    bool comboEnabled = true, numberShown = true, headingBold = false;
    QString project;
    WhenModalShown<TfrmProjectJobSelection>(&Main, [&](TfrmProjectJobSelection* s) {
        listed = Numbers(*s);
        comboEnabled = s->cboFilterValue->isEnabled();
        project = s->cboFilterValue->currentText();
        numberShown = s->editFindItemNo->isVisible();
        headingBold = s->DBGrid1->item(0, TfrmDataSelection::ColDescription)->font().bold();
        for (int c = 1; c < s->DBGrid1->columnCount(); ++c)
            titles << s->DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_EQ(ShownAccessKeyClashes(s), QStringList());
        ShotsOnScreens(s, "frmProjectJobSelection", "1600x1000");
        s->DBGrid1->setFocus();
        s->DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
        QTest::keyClick(s->DBGrid1, Qt::Key_Space);   // the heading: nothing
        s->DBGrid1->setCurrentCell(1, TfrmDataSelection::ColNumber);
        QTest::keyClick(s->DBGrid1, Qt::Key_Space);
        QTest::keyClick(s->DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(d.ShowModal(), mrOk);
    EXPECT_EQ(listed, Jobs("1 = 1"));
    EXPECT_FALSE(comboEnabled);
    EXPECT_EQ(project, QStringLiteral("PRJ-1 - Gedung"));
    EXPECT_FALSE(numberShown);
    EXPECT_TRUE(headingBold);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No."), QStringLiteral("Keterangan"), QStringLiteral("Kts"),
                                   QStringLiteral("Satuan")}));
    EXPECT_EQ(chosen, QStringList{QStringLiteral("11")});
}

// Without the sub-contractors' jobs only the others and the headings are listed; the typed
// description narrows the jobs, the heading staying; another project drops the ticks.
TEST_F(ProjectSelectionTest, TheClerkPicksTheProjectFiltersAndChangesIt)
{
    QStringList chosen;
    TfrmProjectJobSelection d(&Main, Db.get(), Tr.get(), &chosen);
    d.ShowSubConJob = false;
    d.AfterConstruction();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.RowCount(), 0);   // no project yet
    EXPECT_TRUE(d.cboFilterValue->isEnabled());
    EXPECT_EQ(d.cboFilterValue->currentText(), QStringLiteral("<Pilih Proyek>"));
    d.ChooseProject(1);
    EXPECT_EQ(Numbers(d), Jobs("LINETYPE = 0 or coalesce(ISTOVENDOR, 0) = 0"));
    d.ShowSubConJob = true;
    d.ChooseProject(1);
    QTest::keyClicks(d.editFindItemDescription, QStringLiteral("PAGAR"));
    QTest::qWait(450);
    EXPECT_EQ(Numbers(d), Jobs("LINETYPE = 0 or upper(DESCRIPTION) like '%PAGAR%'"));
    d.ToggleRow(1);
    EXPECT_EQ(chosen, QStringList{QStringLiteral("12")});
    d.ChooseProject(2);
    EXPECT_TRUE(chosen.isEmpty());
    d.editFindItemDescription->clear();
    QTest::qWait(450);
    EXPECT_EQ(Numbers(d), QStringList{QStringLiteral("1")});
    d.close();
}

// The budget materials with what is left to four decimals (0.0001 is something); OK without a
// tick changed answers Cancel; Select All gives every key.
TEST_F(ProjectSelectionTest, BudgetMaterialsOfferWhatIsLeftAndGiveTheirKeys)
{
    struct Case {
        const char* Name;
        std::function<void(TfrmProjectBudgetItemSelection*)> Clerk;
        TModalResult Result;
        QStringList Keys;
    };
    const std::vector<Case> cases{
        {"OK untouched", [](TfrmProjectBudgetItemSelection* s) { QTest::mouseClick(s->btnOK, Qt::LeftButton); }, mrCancel, {}},
        {"Select All, OK",
         [](TfrmProjectBudgetItemSelection* s) {
             QTest::mouseClick(s->btnSelectAll, Qt::LeftButton);
             QTest::mouseClick(s->btnOK, Qt::LeftButton);
         },
         mrOk,
         {QStringLiteral("1;1"), QStringLiteral("1;2")}},
    };
    for (const Case& c : cases) {
        QStringList chosen;
        TfrmProjectBudgetItemSelection d(&Main, Db.get(), Tr.get(), &chosen, TProjectJobDocument::MaterialUsed, 1);
        d.AfterConstruction();
        d.ProjectID = 1;
        QStringList numbers, left;
        WhenModalShown<TfrmProjectBudgetItemSelection>(&Main, [&](TfrmProjectBudgetItemSelection* s) {
            numbers = Numbers(*s);
            for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
                left << s->DBGrid1->item(r, TfrmDataSelection::ColCount)->text();
            c.Clerk(s);
        });
        EXPECT_EQ(d.ShowModal(), c.Result) << c.Name;
        EXPECT_EQ(numbers, Rows(QStringLiteral("select ITEMNO from PROJECTBUDGETITEM where ID = 1 order by SEQ"))) << c.Name;
        EXPECT_EQ(left, (QStringList{FormatCurrUnits(QStringLiteral("#,##0.####"), 25000, FormatSettings()),
                                     FormatCurrUnits(QStringLiteral("#,##0.####"), 1, FormatSettings())}))
            << c.Name;
        EXPECT_EQ(chosen, c.Keys) << c.Name;
    }
}

} // namespace projectselection
