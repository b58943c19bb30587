// The parameter sub-page of the report format designer, worked in the shown window: the date
// range rule, the fixed warehouse, department, project and item filters with their lists, the
// item-category parameter against the column line it stands for, the splits by name and by job,
// and the yes/no options with their panels.
#include "reports/designer/DesignerFixture.h"

#include "core/ProjectResourceString.h"
#include "reports/designer/ReportDesignerText.h"
#include "vcl/DBCtrls.h"
#include "widgets/CheckListBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// The definition takes a round trip through XML, so preparing it works on the generator's own
// document and leaves the caller's argument as it was. The generator is local to the function,
// which is why the result leaves as a clone.
TReportDefinition PreparedForParameters(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

// Serves both as a row text of the filter lists and as the name stored in the definition, so a
// test can choose the row and compare what was written with the same string.
QString AllText() { return ProjectResourceString::STR_ALL_FOR_CBO.Text(); }

} // namespace

// A test inserts its rows and edits a prepared definition first, then opens the window with
// ShowParameters, works the controls, and reads Definition() back, after PressOK where the choice
// has to be accepted. ShowParameters hands over a raw pointer that the test deletes at its end, so
// nodes taken from Definition() are read before that.
class ReportParameterPageTest : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        // The company's own row, which a new company file has: the lists' first rows read it.
        ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO) values (1)"));
    }
    // Opens the designer on its filter page and turns to the parameter sub-page. Pending events
    // are processed before returning because the tests ask for isVisible() and height() at once.
    TfrmNvReportFormats* ShowParameters(const TReportDefinition& def)
    {
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->TabSheet2);
        QApplication::processEvents();
        // Emptied last, so that what a test later prints from Errors comes from its own steps and
        // not from opening the window.
        Errors.clear();
        return d;
    }
    // Success is read from the modal result: a window that stays open or closes another way gives
    // false, and the callers then print Errors to show why.
    bool PressOK(TfrmNvReportFormats* d)
    {
        Click(d->btnOk);
        return d->ModalResult() == mrOk;
    }
    // The numbers and names are relied on by the tests: 1 is P1 Gedung and 2 is P2 Jembatan.
    // Callers insert them before the window opens.
    void AddProjects()
    {
        ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, ISROOT) "
                                  "values (1, 'P1', 'Gedung', 0, 0, 0)"));
        ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, ISROOT) "
                                  "values (2, 'P2', 'Jembatan', 0, 0, 0)"));
    }
    // Gives the rows in list order, with " [x]" after the text of a checked one, so one comparison
    // covers content, order and check marks. A partly checked row would count as unchecked.
    QStringList Rows(const QListWidget* list) const
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QString());
        return rows;
    }
};

TEST_F(ReportParameterPageTest, LeavingAnEmptyDateOfTheRangeFillsIt)
{
    const TDateTime march5 = EncodeDate(2024, 3, 5);
    TfrmNvReportFormats* d = ShowParameters(PreparedForParameters(JournalClassDefinition()));
    // The typing below needs a date field that is on screen, so a hidden one ends the test here.
    ASSERT_TRUE(d->DateFrom->isVisible());
    // "To" left empty for "From" while "From" holds a date: it takes that date.
    TypeInto(d->DateFrom, FormatDateTime(d->DateFrom->DateFormat(), march5), false);
    TypeInto(d->DateTo, QString(), false);
    // Going back to "From" is what leaves the empty "To". The fill happens on leaving a field, so
    // without this second entry "To" would still be the active field when it is compared.
    TypeInto(d->DateFrom, FormatDateTime(d->DateFrom->DateFormat(), march5), false);
    EXPECT_EQ(d->DateTo->Date(), march5);
    // Both empty, "From" left for "To": today.
    d->DateTo->ClearDate();
    // The previous entry ended in "From", so it is emptied in place and then left by the typing
    // into "To" below. With "To" cleared as well there is no other date to take over.
    d->DateFrom->ClearDate();
    TypeInto(d->DateTo, QString(), false);
    EXPECT_EQ(d->DateFrom->Date(), Date());
    delete d;
}

TEST_F(ReportParameterPageTest, FixedFiltersShowTheStoredChoiceAndWriteTheListRowChosen)
{
    ExecCommit(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"));
    ExecCommit(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Cabang')"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'D1', 'Gudang', 0, 0)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (2, 'D2', 'Kantor', 0, 0)"));
    AddProjects();
    TReportDefinition def = PreparedForParameters(JournalClassDefinition());
    const TRptNode r = def.Root();
    const TRptNode warehouse = r.Child("REPORTFILTERWAREHOUSE");
    warehouse.SetFlag("VISIBLE", true);
    warehouse.SetInteger("WAREHOUSEID", 2);
    warehouse.SetText("WAREHOUSENAME", QStringLiteral("Cabang"));
    const TRptNode department = r.Child("REPORTFILTERDEPARTMENT");
    department.SetFlag("VISIBLE", true);
    // For a department or warehouse, -1 goes with the "all" text. The item filter below uses -1
    // differently.
    department.SetInteger("DEPARTMENTID", -1);
    department.SetText("DEPARTMENTNAME", AllText());
    const TRptNode project = r.Child("REPORTFILTERPROJECT");
    project.SetFlag("VISIBLE", true);
    // Stored with the number alone: the box must still show "Gedung", so the name has to come from
    // the PROJECT row and not from the definition.
    project.SetInteger("PROJECTID", 1);
    const TRptNode item = r.Child("REPORTFILTERITEM");
    item.SetFlag("VISIBLE", true);
    // A pair of -1 stands for no item filter, while "all items" is written as 0 and 0, as the end
    // of this test checks. Mixing up the two would turn one choice into the other.
    item.SetInteger("LFT", -1);
    item.SetInteger("RGT", -1);
    TfrmNvReportFormats* d = ShowParameters(def);
    EXPECT_EQ(d->cbFilterWarehouse->currentText(), QStringLiteral("Cabang"));
    EXPECT_EQ(d->cbFilterDepartment->currentText(), AllText());
    EXPECT_EQ(d->cbFilterProject->currentText(), QStringLiteral("Gedung"));
    // The item filter stored as none shows the list's "None" row, the list's first.
    EXPECT_EQ(d->cbfilterItemDesc->currentIndex(), 0);
    // The "None" row carries angle brackets around its text; the "all" row is matched without
    // them.
    EXPECT_EQ(d->cbfilterItemDesc->currentText(), u'<' + ProjectResourceString::STR_NONE.Text() + u'>');
    EXPECT_TRUE(d->PanelOtherparam->isVisible());
    // All four lists are moved to a row other than the stored one, so the values read after OK
    // cannot be left over from the definition passed in.
    ASSERT_TRUE(designertest::Choose(d->cbFilterWarehouse, AllText()));
    ASSERT_TRUE(designertest::Choose(d->cbFilterDepartment, QStringLiteral("Kantor")));
    ASSERT_TRUE(designertest::Choose(d->cbFilterProject, QStringLiteral("Jembatan")));
    ASSERT_TRUE(designertest::Choose(d->cbfilterItemDesc, AllText()));
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    const TRptNode out = d->Definition();
    EXPECT_EQ(out.Child("REPORTFILTERWAREHOUSE").Integer("WAREHOUSEID"), -1);
    EXPECT_EQ(out.Child("REPORTFILTERWAREHOUSE").Text("WAREHOUSENAME"), AllText());
    EXPECT_EQ(out.Child("REPORTFILTERDEPARTMENT").Integer("DEPARTMENTID"), 2);
    // The test never stored a department number, so D2 can only come from the row chosen; the same
    // holds for P2 below.
    EXPECT_EQ(out.Child("REPORTFILTERDEPARTMENT").Text("DEPARTMENTNO"), QStringLiteral("D2"));
    EXPECT_EQ(out.Child("REPORTFILTERDEPARTMENT").Text("DEPARTMENTNAME"), QStringLiteral("Kantor"));
    EXPECT_EQ(out.Child("REPORTFILTERPROJECT").Integer("PROJECTID"), 2);
    EXPECT_EQ(out.Child("REPORTFILTERPROJECT").Text("PROJECTNO"), QStringLiteral("P2"));
    EXPECT_EQ(out.Child("REPORTFILTERPROJECT").Text("PROJECTNAME"), QStringLiteral("Jembatan"));
    EXPECT_EQ(out.Child("REPORTFILTERITEM").Text("ITEMNO"), AllText());
    EXPECT_EQ(out.Child("REPORTFILTERITEM").Integer("LFT"), 0);
    EXPECT_EQ(out.Child("REPORTFILTERITEM").Integer("RGT"), 0);
    delete d;
}

TEST_F(ReportParameterPageTest, AnItemCategoryParameterTakesOverOnlyTheColumnLineItStandsFor)
{
    ExecCommit(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (1, 'Bahan')"));
    ExecCommit(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (2, 'Jasa')"));
    // The column's lines are cleared when they are exactly the one line the category stands for:
    // 'Bahan' against a single 'Bahan' line. Another category, a further OR line, or a parameter
    // set to all leaves them untouched. An empty Category means the "all" text.
    const struct {
        const char* Category;
        QStringList Lines;
        bool Cleared;
    } cases[] = {
        {"Bahan", {QStringLiteral("ITEM_CATEGORYID.NAME in ('Bahan')")}, true},
        {"Bahan", {QStringLiteral("ITEM_CATEGORYID.NAME in ('Jasa')")}, false},
        {"Bahan", {QStringLiteral("ITEM_CATEGORYID.NAME in ('Bahan')"), QStringLiteral("OR ITEM_CATEGORYID.NAME in ('Jasa')")}, false},
        {"", {QStringLiteral("ITEM_CATEGORYID.NAME in ('Bahan')")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines.join(u'|').toStdString());
        // Built anew for each case, so the column and lines added for one case do not pile up in
        // the next.
        TReportDefinition def = PreparedForParameters(JournalClassDefinition());
        const TRptNode item = def.Root().Child("REPORTFILTERITEM");
        item.SetFlag("VISIBLE", true);
        item.SetText("ITEMCATEGORY", *c.Category ? QLatin1String(c.Category) : AllText());
        const TRptNode column = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("ITEM_CATEGORYID.NAME"));
        column.SetText("TITLE", QStringLiteral("Kategori"));
        for (const QString& line : c.Lines)
            column.List("FILTERS").AddFilterLine(line);
        TfrmNvReportFormats* d = ShowParameters(def);
        EXPECT_EQ(d->cbFilteritemCategory->currentText(), *c.Category ? QLatin1String(c.Category) : AllText());
        // Read without pressing OK: the line is already taken over once the sub-page has been
        // shown.
        const QStringList now = d->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("ITEM_CATEGORYID.NAME")).List("FILTERS").Lines();
        EXPECT_EQ(now, c.Cleared ? QStringList() : c.Lines);
        delete d;
    }
}

TEST_F(ReportParameterPageTest, ASplitByNamesKeepsItsNamesWhenAnotherSplitIsChosen)
{
    AddProjects();
    TReportDefinition def = PreparedForParameters(JournalClassDefinition());
    const TRptNode r = def.Root();
    r.SetFlag("OPTIONSPLITAMOUNT", true);
    r.SetFlag("OPTIONSPLITDEPTPROJECT", true);
    // Stored 7 has to bring up "Project" in a list of eight entries whose entry 6 is "Department
    // ", trailing space included.
    r.SetInteger("SPLITAMOUNT", 7);
    // Project names are kept in this list too, despite its name; the department box then shows
    // projects.
    r.List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Jembatan"));
    TfrmNvReportFormats* d = ShowParameters(def);
    ASSERT_EQ(d->cbSpllitAmount->count(), 8);
    EXPECT_EQ(d->cbSpllitAmount->itemText(6), QStringLiteral("Department "));
    EXPECT_EQ(d->cbSpllitAmount->currentText(), QStringLiteral("Project"));
    ASSERT_TRUE(d->clbDepartment->isVisible());
    EXPECT_EQ(d->pnlSplitAmount->height(), 140);
    // The two projects and the "unclassified" row make three.
    EXPECT_EQ(d->clbDepartment->count(), 3);
    EXPECT_EQ(d->clbDepartment->CheckedItems(), QStringList{QStringLiteral("Jembatan")});
    EXPECT_FALSE(d->clbDepartment->findItems(ProjectResourceString::STR_UNCLASSIFIED.Text(), Qt::MatchExactly).isEmpty());
    ASSERT_TRUE(designertest::Choose(d->cbSpllitAmount, QStringLiteral("Monthly")));
    EXPECT_FALSE(d->clbDepartment->isVisible());
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(d->Definition().Integer("SPLITAMOUNT"), 3);
    // The split is now 3, "Monthly", and the name list is hidden, yet the stored name must survive
    // for a return to the split by names.
    EXPECT_EQ(d->Definition().List("SPLITDEPTLIST").Lines(), QStringList{QStringLiteral("Jembatan")});
    delete d;
}

TEST_F(ReportParameterPageTest, AJobSplitListsTheJobsOfTheProjectChosen)
{
    AddProjects();
    // Values in the order ID, project, description, line type, vendor flag. Job 22 has line type 2
    // and must not appear under project 2, while Atap is listed although its vendor flag is 1.
    const char* jobs[] = {"11, 1, 'Pondasi', 1, 0", "12, 1, 'Atap', 1, 1", "21, 2, 'Tiang', 1, 0", "22, 2, 'Jumlah tiang', 2, 0"};
    for (const char* j : jobs)
        ExecCommit(QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, DESCRIPTION, LINETYPE, ISTOVENDOR) values (%1)").arg(QLatin1String(j)));
    TReportDefinition def = PreparedForParameters(JournalClassDefinition());
    const TRptNode r = def.Root();
    r.SetFlag("OPTIONSPLITAMOUNT", true);
    r.SetFlag("OPTIONSPLITPROJECTJOB", true);
    const TRptNode project = r.Child("REPORTFILTERPROJECT");
    project.SetFlag("VISIBLE", true);
    project.SetInteger("PROJECTID", 1);
    project.SetText("PROJECTNO", QStringLiteral("P1"));
    project.SetText("PROJECTNAME", QStringLiteral("Gedung"));
    // A job is stored as one text with its ID first and its description second, parted by '#'.
    r.List("SPLITDEPTLIST").AddDeptName(QStringLiteral("11#Pondasi#0"));
    TfrmNvReportFormats* d = ShowParameters(def);
    // With the job option set, the eight usual splits give way to the single entry "Job".
    ASSERT_EQ(d->cbSpllitAmount->count(), 1);
    EXPECT_EQ(d->cbSpllitAmount->itemText(0), QStringLiteral("Job"));
    EXPECT_TRUE(d->pnlSplitByJob->isVisible());
    EXPECT_EQ(Rows(d->listJob), (QStringList{QStringLiteral("Pondasi [x]"), QStringLiteral("Atap")}));
    // Another project: its jobs, none checked; the stored project again: its stored jobs.
    ASSERT_TRUE(designertest::Choose(d->cbFilterProject, QStringLiteral("Jembatan")));
    EXPECT_EQ(Rows(d->listJob), QStringList{QStringLiteral("Tiang")});
    // The check on Pondasi must come back after the detour through the other project.
    ASSERT_TRUE(designertest::Choose(d->cbFilterProject, QStringLiteral("Gedung")));
    EXPECT_EQ(Rows(d->listJob), (QStringList{QStringLiteral("Pondasi [x]"), QStringLiteral("Atap")}));
    ASSERT_TRUE(designertest::Choose(d->cbFilterProject, QStringLiteral("Jembatan")));
    // Row 0 is Tiang, the one job listed for project 2.
    d->listJob->SetChecked(0, true);
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(d->Definition().Child("REPORTFILTERPROJECT").Integer("PROJECTID"), 2);
    // The new job replaces the stored "11#Pondasi#0" and is not added to it, since that job
    // belongs to the project no longer chosen.
    EXPECT_EQ(d->Definition().List("SPLITDEPTLIST").Lines(), QStringList{QStringLiteral("21#Tiang#0")});
    EXPECT_EQ(d->Definition().Integer("SPLITAMOUNT"), 0);
    delete d;
}

TEST_F(ReportParameterPageTest, EachOptionShowsItsPanelAndWritesItsValue)
{
    // Option is the flag that brings the panel into view, Value the flag behind its check box. The
    // member pointers let one loop reach the box and panel of any case in whichever window is
    // open.
    const struct {
        const char* Option;
        const char* Value;
        QCheckBox* TfrmNvReportFormats::*Box;
        QWidget* TfrmNvReportFormats::*Panel;
    } cases[] = {
        {"OPTIONJUSTSHOWTOTAL", "JUSTSHOWTOTAL", &TfrmNvReportFormats::cbJustShowTotal, &TfrmNvReportFormats::PanelShowTotal},
        {"OPTIONSHOWPARENT", "SHOWPARENT", &TfrmNvReportFormats::cbShowParent, &TfrmNvReportFormats::PanelShowParent},
        {"OPTIONSHOWCHILD", "SHOWCHILD", &TfrmNvReportFormats::cbShowChild, &TfrmNvReportFormats::PanelShowChild},
        {"OPTIONINCLUDEZEROBALANCE", "INCLUDEZEROBALANCE", &TfrmNvReportFormats::cbIncludeZero, &TfrmNvReportFormats::PanelIncZeroBalance},
        {"OPTIONSHOWTOTALONPARENT", "SHOWTOTALONPARENT", &TfrmNvReportFormats::cbShowTotalonParent, &TfrmNvReportFormats::PanelShowTotalOnparent},
        {"OPTIONSHOWONLYHASTRANSACTION", "SHOWONLYHASTRANSACTION", &TfrmNvReportFormats::cbShowOnlyHasTx,
         &TfrmNvReportFormats::PanelShowOnlyHastransaction},
        {"OPTIONSHIFTRIGHTTOTALBALANCE", "SHIFTRIGHTTOTALBALANCE", &TfrmNvReportFormats::cbShiftRightTotalBalance,
         &TfrmNvReportFormats::PanelShiftRightTotalBalance},
        {"OPTIONSHOWONLYWITHTRANS", "SHOWONLYWITHTRANS", &TfrmNvReportFormats::cbShowOnlyHaveTrans, &TfrmNvReportFormats::PanelShowOnlyHaveTrans},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Option);
        TReportDefinition def = PreparedForParameters(JournalClassDefinition());
        def.Root().SetFlag(c.Option, true);
        def.Root().SetFlag(c.Value, true);
        // Set in every case, but compared only for the last one, whose check box takes its caption
        // from it.
        def.Root().SetText("TEXTONLYWITHTRANS", QStringLiteral("Hanya akun yang bertransaksi"));
        TfrmNvReportFormats* d = ShowParameters(def);
        EXPECT_TRUE((d->*c.Panel)->isVisible());
        EXPECT_TRUE(d->PanelOtherparam->isVisible());
        EXPECT_TRUE((d->*c.Box)->isChecked());
        // The panels of the other options take no room.
        int shown = 0;
        // Counts over the whole table; a count of one, with this case's own panel already found
        // visible, proves the other seven hidden.
        for (const auto& o : cases)
            shown += (d->*o.Panel)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        if (c.Box == &TfrmNvReportFormats::cbShowOnlyHaveTrans)
            EXPECT_EQ(d->cbShowOnlyHaveTrans->text(), QStringLiteral("Hanya akun yang bertransaksi"));
        // The box starts checked, so the click clears it, and a false flag after OK shows that the
        // window wrote the value and did not just keep it.
        Click(d->*c.Box);
        ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
        EXPECT_FALSE(d->Definition().Flag(c.Value));
        delete d;
    }
    // A department filter alone brings no heading of other parameters.
    TReportDefinition def = PreparedForParameters(JournalClassDefinition());
    // The heading panel did show for the option cases above, so this guards against tying it to
    // the department filter as well.
    def.Root().Child("REPORTFILTERDEPARTMENT").SetFlag("VISIBLE", true);
    TfrmNvReportFormats* d = ShowParameters(def);
    EXPECT_TRUE(d->pnlFilterDepartment->isVisible());
    EXPECT_FALSE(d->PanelOtherparam->isVisible());
    delete d;
}
