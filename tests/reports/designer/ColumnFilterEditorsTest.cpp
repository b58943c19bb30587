// The column filter editors of the report format designer, worked in the shown window: which
// editor a column opens with and in what state, the lines a stored filter is read back as, the
// comparison buttons and the date choice, the lookup phrases and the several-line grid.
#include "reports/designer/DesignerFixture.h"

#include "core/UtilityPeriod.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportFrameworkText.h"
#include "vcl/DBCtrls.h"
#include "widgets/CheckListBox.h"
#include "support/ClerkKeyboard.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// Works on a copy: the definition goes through XML into a generator of its own, is prepared there
// and comes back as a clone, so neither the caller's definition nor the local generator is tied to
// the result. Tests change the prepared columns afterwards, before the designer is built on them.
TReportDefinition PreparedForFilters(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

// The returned node writes through to the definition it was found in, even when held as const: the
// tests set flags, types and filter lines on it and then hand the whole definition to the
// designer. The alias is the full name with its table, such as JV.JVAMOUNT, not the title shown in
// the list.
TRptNode FilterColumnOf(const TRptNode& root, const QString& alias)
{
    return root.Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(alias);
}

// Reads the designer's own definition, not the one the test passed in, so it shows what the
// editors have written back so far, before any OK.
QStringList FilterLinesOf(const TfrmNvReportFormats* d, const QString& alias)
{
    return FilterColumnOf(d->Definition(), alias).List("FILTERS").Lines();
}

} // namespace

// Fixture for tests that follow one pattern: prepare the definition, plant a filter in it, open
// the designer on the filter page, then work the widgets and compare both their state and the
// lines written back. Messages raised on the way collect in the inherited Errors list, whose size
// the tests read as a running count.
class ColumnFilterEditorsTest : public DesignerTest {
protected:
    // The designer on the journal report, on the sub-page of the column filters.
    TfrmNvReportFormats* ShowFilters(const TReportDefinition& def)
    {
        // No preparation is asked for here, because the definition was already prepared by
        // PreparedForFilters and then edited by the test.
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
        QApplication::processEvents();
        // Emptied once the window stands, so that a count of 1 in a test means one message caused
        // by its own steps, not by the opening.
        Errors.clear();
        return d;
    }
    // Answers the questions the designer asks; a test sets the answer up before the step that
    // raises the question.
    ScriptedDialogs Dialogs;
};

TEST_F(ColumnFilterEditorsTest, TheAdvancedButtonWaitsForAColumnAndADisabledColumnShowsItsFilterLocked)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    const TRptNode amount = FilterColumnOf(def.Root(), QStringLiteral("JV.JVAMOUNT"));
    // Both the flag and the filter line go in before the designer is created, since the test is
    // about how a stored state is shown.
    amount.SetFlag("ENABLED", false);
    amount.List("FILTERS").AddLine(QStringLiteral("JV.JVAMOUNT > 100"));
    TfrmNvReportFormats* d = ShowFilters(def);
    // No column chosen yet: nothing for the button to show.
    EXPECT_FALSE(d->btnFilterAdv->isEnabled());
    // The disabled column is chosen by a click like any other: its filter shows, locked.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    EXPECT_EQ(d->lblFilterColumn->text(), QStringLiteral("Jumlah"));
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNumeric);
    // The index stands for the comparison: 5 is ">", so the stored "JV.JVAMOUNT > 100" comes apart
    // into this button and the amount 100.
    EXPECT_TRUE(d->rbNumber[5]->isChecked());
    EXPECT_EQ(d->edtNumberAmount->text(), QStringLiteral("100"));
    // The whole page set is locked, not hidden: the values checked above are readable while
    // nothing can be changed.
    EXPECT_FALSE(d->pcFilters->isEnabled());
    EXPECT_FALSE(d->btnFilterAdv->isEnabled());
    EXPECT_FALSE(d->btnEditColumn->isEnabled());
    // It is still shown greyed, as a column switched off.
    EXPECT_NE(d->lvFilterColumns->item(2)->foreground().color(), d->lvFilterColumns->item(0)->foreground().color());
    // An enabled column opens its editor unlocked.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    EXPECT_TRUE(d->pcFilters->isEnabled());
    EXPECT_TRUE(d->btnFilterAdv->isEnabled());
    EXPECT_TRUE(d->btnEditColumn->isEnabled());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    delete d;
}

TEST_F(ColumnFilterEditorsTest, AStoredNumberLineShowsAsItsButtonLeavesTheEdits)
{
    // Button is the index into rbNumber; an empty Line means that no filter is stored, and then
    // button 0 is expected with all fields empty. A range fills From and To and leaves Amount
    // empty: "BETWEEN 1 AND 9" gives button 7, "1" and "9".
    const struct {
        const char* Line;
        int Button;
        const char* Amount;
        const char* From;
        const char* To;
    } cases[] = {
        {"JV.JVAMOUNT = 500", 1, "500", "", ""},
        {"JV.JVAMOUNT >= 700", 6, "700", "", ""},
        {"JV.JVAMOUNT BETWEEN 1 AND 9", 7, "", "1", "9"},
        {"", 0, "", "", ""},
    };
    // A new definition and a new window for each case, so nothing left in the fields by one line
    // can pass for the reading of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TReportDefinition def = PreparedForFilters(JournalClassDefinition());
        // Tests the first character: adding an empty string would store a blank line instead of
        // leaving the column without a filter.
        if (*c.Line)
            FilterColumnOf(def.Root(), QStringLiteral("JV.JVAMOUNT")).List("FILTERS").AddLine(QLatin1String(c.Line));
        TfrmNvReportFormats* d = ShowFilters(def);
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
        EXPECT_TRUE(d->rbNumber[size_t(c.Button)]->isChecked());
        EXPECT_EQ(d->edtNumberAmount->text(), QLatin1String(c.Amount));
        EXPECT_EQ(d->edtNumberFrom->text(), QLatin1String(c.From));
        EXPECT_EQ(d->edtNumberTo->text(), QLatin1String(c.To));
        // Reading the line wrote it again as it was.
        EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.JVAMOUNT")), *c.Line ? QStringList{QLatin1String(c.Line)} : QStringList());
        delete d;
    }
}

TEST_F(ColumnFilterEditorsTest, AnIncompleteRangeKeepsTheNumberEditorWithItsMessage)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    // Button 7 is "Between", which needs both ends; from here the filter is incomplete until "To"
    // has a value too.
    Click(d->rbNumber[7]);
    TypeInto(d->edtNumberFrom, QStringLiteral("5"));
    // Another column chosen: the range is completed first, in "To".
    ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan"));
    // One message in all, over the Tab that left "From" and the click on the other column.
    // ClickRow itself only reports that the row was found, not that the column changed, so the
    // refusal is read from the page and the focus below.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.front(), ReportFrameworkText::FILTER_NO_VALUE.Text().arg(Txt::FROM_TO.Text()));
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNumeric);
    // The focus lands in the end that is missing. Here that is "To"; the test that fills "To"
    // first expects "From".
    EXPECT_EQ(QApplication::focusWidget(), d->edtNumberTo);
    TypeInto(d->edtNumberTo, QStringLiteral("2000"));
    // TypeInto ends with Tab, and leaving the completed field is enough to write the line; no
    // other column has to be chosen.
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.JVAMOUNT")), QStringList{QStringLiteral("JV.JVAMOUNT BETWEEN 5 AND 2000")});
    delete d;
}

TEST_F(ColumnFilterEditorsTest, ChoosingCustomForASingleDateMakesARangeOfThatDay)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    // The journal class has no date column, so one is added after the preparation. The title makes
    // it findable by ClickRow, and data type 3 gives it the date editor.
    const TRptNode date = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("JV.TRANSDATE"));
    date.SetText("TITLE", QStringLiteral("Tanggal"));
    date.SetInteger("DATATYPE", 3);
    date.List("FILTERS").AddLine(QStringLiteral("JV.TRANSDATE = '3/4/2024'"));
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Tanggal")));
    // The stored line: "Custom" with "=" and the one date.
    EXPECT_EQ(d->cboFilterDate->currentIndex(), 24);
    EXPECT_TRUE(d->rbDate[1]->isChecked());
    // Stored dates are written month first: '3/4/2024' is 4 March, not 3 April.
    EXPECT_EQ(d->edtDateFrom->Date(), EncodeDate(2024, 3, 4));
    EXPECT_FALSE(d->edtDateTo->isVisible());
    // "Custom" chosen again checks "Between", which takes the first date as the second.
    ASSERT_TRUE(designertest::Choose(d->cboFilterDate, Txt::DatePresets().value(24)));
    // The box already stood at entry 24, so setting the index again changes nothing; Choose also
    // emits activated, and that repeated choice is what turns "=" into "Between".
    EXPECT_TRUE(d->rbDate[7]->isChecked());
    EXPECT_TRUE(d->edtDateTo->isVisible());
    EXPECT_EQ(d->edtDateTo->Date(), EncodeDate(2024, 3, 4));
    // Both ends carry the same day, so the range still selects what the single date did.
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.TRANSDATE")), QStringList{QStringLiteral("JV.TRANSDATE BETWEEN '3/4/2024' AND '3/4/2024'")});
    // "All" takes the line away and hides the dates.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(designertest::Choose(d->cboFilterDate, Txt::DatePresets().value(0)));
    // The answer had to be set up before the choice, because Choose returns after the change has
    // been handled and the events have run.
    EXPECT_TRUE(FilterLinesOf(d, QStringLiteral("JV.TRANSDATE")).isEmpty());
    EXPECT_FALSE(d->edtDateFrom->isVisible());
    EXPECT_FALSE(d->pnlFilterDate->isVisible());
    delete d;
}

TEST_F(ColumnFilterEditorsTest, LookupPhrasesAreWrittenWithTheirWildcardOnce)
{
    // Option is the row in the list of phrase options. Rows 5, 7 and 8 write LIKE with a "%" after
    // the phrase (5) or before it (7 and 8, the latter negated); row 1 writes CONTAINING with no
    // wildcard. "JV-00" and "JV-00%" must both end as 'JV-00%': a wildcard already typed is not
    // doubled.
    const struct {
        int Option;
        const char* Phrase;
        const char* Line;
    } cases[] = {
        {5, "JV-00", "JV.JVNUMBER LIKE 'JV-00%'"},
        {5, "JV-00%", "JV.JVNUMBER LIKE 'JV-00%'"},
        {8, "%01", "JV.JVNUMBER NOT LIKE '%01'"},
        {7, "01", "JV.JVNUMBER LIKE '%01'"},
        {1, "00", "JV.JVNUMBER CONTAINING '00'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Phrase);
        TReportDefinition def = PreparedForFilters(JournalClassDefinition());
        const TRptNode number = FilterColumnOf(def.Root(), QStringLiteral("JV.JVNUMBER"));
        // Type 6 together with a lookup description opens the lookup page; the column as the class
        // defines it has neither.
        number.SetInteger("DATATYPE", 6);
        number.SetText("LOOKUPINFO", QStringLiteral("JV.JVNUMBER;JVNUMBER;JVNUMBER;JV"));
        TfrmNvReportFormats* d = ShowFilters(def);
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
        ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterLookup);
        // The phrase has no meaning without an option, so its field stays disabled until a row is
        // checked.
        EXPECT_FALSE(d->edtLUContaining->isEnabled());
        d->lstLookupData->setFocus();
        d->lstLookupData->SetChecked(c.Option, true);
        ASSERT_TRUE(d->edtLUContaining->isEnabled());
        TypeInto(d->edtLUContaining, QLatin1String(c.Phrase));
        // The Tab at the end of TypeInto has written the line by now.
        EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.JVNUMBER")), QStringList{QLatin1String(c.Line)});
        // Read back: the same option checked, the phrase without the wildcard the option adds.
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
        // Going to another column and back makes the designer fill the page from the stored line,
        // so the checks below are on what was read, not on what was left on the screen.
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
        EXPECT_TRUE(d->lstLookupData->Checked(c.Option));
        EXPECT_FALSE(d->lstLookupData->Checked(0));
        delete d;
    }
}

TEST_F(ColumnFilterEditorsTest, TheGridShowsItsColumnsAtTheirWidths)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    Click(d->btnFilterAdv);
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    // Column 0 to 3 of the grid, in order; the index is printed with a failure so that the column
    // at fault can be told.
    const int widths[] = {60, 81, 100, 100};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(d->grdMultiFilters->columnWidth(k), widths[k]) << k;
    // The operator's drop-down shows thirteen rows at a time.
    Click(d->btnAddFilter);
    d->grdMultiFilters->setCurrentCell(0, 1);
    // The drop-down belongs to the open cell editor, so the operator cell (column 1) must be put
    // into editing and the events run before it can be looked up by its object name.
    d->grdMultiFilters->editItem(d->grdMultiFilters->item(0, 1));
    QApplication::processEvents();
    auto* pick = d->grdMultiFilters->findChild<QComboBox*>(QStringLiteral("cbFilterPick"));
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->maxVisibleItems(), 13);
    delete d;
}

TEST_F(ColumnFilterEditorsTest, TheGridIsOpenedOnlyOnceAnIncompleteRangeIsCompleted)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    Click(d->rbNumber[7]);
    // Typed without the closing Tab: the focus is still in "To" when the button is clicked, so the
    // click itself has to bring out the missing "From".
    TypeInto(d->edtNumberTo, QStringLiteral("900"), false);
    Click(d->btnFilterAdv);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.front(), ReportFrameworkText::FILTER_NO_VALUE.Text().arg(Txt::FROM_TO.Text()));
    // The click would have left the button pressed; it must spring back, or it would claim a grid
    // that is not shown.
    EXPECT_FALSE(d->btnFilterAdv->isChecked());
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNumeric);
    EXPECT_EQ(QApplication::focusWidget(), d->edtNumberFrom);
    TypeInto(d->edtNumberFrom, QStringLiteral("100"));
    Click(d->btnFilterAdv);
    // Still the one message from before: the completed range passes without another.
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    // The range goes over into the grid as a single row, with its operator in column 1.
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 1);
    EXPECT_EQ(d->grdMultiFilters->item(0, 1)->text(), QStringLiteral("BETWEEN"));
    delete d;
}

TEST_F(ColumnFilterEditorsTest, TheCalendarButtonOfAPeriodsDateMakesItCustom)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    const TRptNode date = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("JV.TRANSDATE"));
    date.SetText("TITLE", QStringLiteral("Tanggal"));
    date.SetInteger("DATATYPE", 3);
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Tanggal")));
    // Entry 4 is a month's period, whose dates are computed; the panel with the comparison buttons
    // stays hidden for it.
    ASSERT_TRUE(designertest::Choose(d->cboFilterDate, Txt::DatePresets().value(4)));
    EXPECT_FALSE(d->pnlFilterDate->isVisible());
    TDateTime first, last;
    // The range depends on the day the test runs, so the expected dates are computed the same way
    // instead of being fixed.
    TNvReportSetting::GetPeriodDates(4, Date(), first, last);
    Click(d->edtDateTo->Button());
    EXPECT_EQ(d->cboFilterDate->currentIndex(), 24);
    EXPECT_TRUE(d->pnlFilterDate->isVisible());
    EXPECT_TRUE(d->rbDate[7]->isChecked());
    // The calendar shows; closed again, the month's range stands as a custom one.
    Click(d->edtDateTo->Button());
    EXPECT_EQ(d->edtDateFrom->Date(), first);
    EXPECT_EQ(d->edtDateTo->Date(), last);
    // The dates of the period are now written out as literals, month first, so the stored line no
    // longer moves with the calendar.
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.TRANSDATE")),
              QStringList{QStringLiteral("JV.TRANSDATE BETWEEN '%1' AND '%2'").arg(DateToMDYStr(first), DateToMDYStr(last))});
    delete d;
}

TEST_F(ColumnFilterEditorsTest, TheGridOffersTheOperatorsAColumnCanBeFilteredWith)
{
    // The six comparisons are common to both kinds of column. Text adds nine more, which makes 15;
    // a number column adds "between" alone, which makes 7. The lists are compared in order, so a
    // new operator has to be entered at its place.
    const QStringList comparisons{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral("<="),
                                  QStringLiteral(">"), QStringLiteral(">=")};
    const QStringList text = QStringList(comparisons)
                             << QStringLiteral("empty") << QStringLiteral("not empty") << QStringLiteral("between")
                             << QStringLiteral("contains") << QStringLiteral("not contain") << QStringLiteral("begins with")
                             << QStringLiteral("not begin with") << QStringLiteral("ends with") << QStringLiteral("not end with");
    // Title is the row that is clicked, while Line goes into the description column, so the two
    // belong together in the second case only.
    const struct {
        const char* Title;
        const char* Line;
        QStringList Offered;
    } cases[] = {
        {"Keterangan", "", text},
        // A line read back keeps its operator in the cell, offered first.
        {"Keterangan", "JV.TRANSDESCRIPTION LIKE 'Rent'", QStringList{QStringLiteral("LIKE")} + text},
        {"Jumlah", "", QStringList(comparisons) << QStringLiteral("between")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TReportDefinition def = PreparedForFilters(JournalClassDefinition());
        if (*c.Line)
            FilterColumnOf(def.Root(), QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").AddLine(QLatin1String(c.Line));
        TfrmNvReportFormats* d = ShowFilters(def);
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QLatin1String(c.Title)));
        Click(d->btnFilterAdv);
        ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
        // A stored line already has its row; without one the grid is empty and a row must be added
        // before there is an operator cell to edit.
        if (d->grdMultiFilters->rowCount() == 0)
            Click(d->btnAddFilter);
        d->grdMultiFilters->setCurrentCell(0, 1);
        d->grdMultiFilters->editItem(d->grdMultiFilters->item(0, 1));
        QApplication::processEvents();
        auto* pick = d->grdMultiFilters->findChild<QComboBox*>(QStringLiteral("cbFilterPick"));
        ASSERT_NE(pick, nullptr);
        QStringList offered;
        for (int i = 0; i < pick->count(); ++i)
            offered << pick->itemText(i);
        EXPECT_EQ(offered, c.Offered);
        if (*c.Line) {
            // 'Rent' has no wildcard, so the line fits none of the worded operators and keeps its
            // raw LIKE, ahead of the usual 15.
            EXPECT_EQ(pick->currentText(), QStringLiteral("LIKE"));
            // "contains" chosen and the value kept: OK writes the line with it.
            pick->setCurrentIndex(pick->findText(QStringLiteral("contains")));
            // Clicked with the cell editor still open, so OK also has to take over the choice just
            // made in it.
            Click(d->btnOk);
            ASSERT_EQ(d->ModalResult(), mrOk) << Errors.join(u'|').toStdString();
            // The grid writes "contains" as LIKE with "%" on both sides of the value, where the
            // lookup page writes CONTAINING.
            EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.TRANSDESCRIPTION")), QStringList{QStringLiteral("JV.TRANSDESCRIPTION LIKE '%Rent%'")});
        }
        delete d;
    }
}

TEST_F(ColumnFilterEditorsTest, StoredLinesOpenTheEditorThatCanShowThem)
{
    // The outcomes the cases share; each has its own branch in the switch below, so a new outcome
    // needs a branch there too.
    enum TExpect { Grid, NoneLocked, YesCaptioned, KeysLeft };
    // A later line of a filter carries its own joining word, as in "OR JV.JVNUMBER = 0".
    const struct {
        int DataType;
        const char* LookupInfo;
        QStringList Lines;
        TExpect Expect;
    } cases[] = {
        // A text comparison the radio group has no row for.
        {0, "", {QStringLiteral("JV.JVNUMBER BETWEEN 'JV-001' AND 'JV-003'")}, Grid},
        // Two lines: the grid, whatever the type has of an editor of its own.
        {5, "", {QStringLiteral("JV.JVNUMBER = 1"), QStringLiteral("OR JV.JVNUMBER = 0")}, Grid},
        {1, "", {QStringLiteral("JV.JVNUMBER > 1"), QStringLiteral("OR JV.JVNUMBER < 0")}, Grid},
        // A type without an editor keeps the "None" page.
        {4, "", {QStringLiteral("JV.JVNUMBER > 1"), QStringLiteral("OR JV.JVNUMBER < 0")}, NoneLocked},
        // Yes/no captions from the lookup description.
        {5, "Lunas;Belum", {QStringLiteral("JV.JVNUMBER = 1")}, YesCaptioned},
        // A stored key no longer among the values: the others stay checked.
        {6, "JV.JVNUMBER;JVNUMBER;JVNUMBER;JV", {QStringLiteral("JV.JVNUMBER in ('JV-001','JV-009')")}, KeysLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lines.join(u'|').toStdString());
        TReportDefinition def = PreparedForFilters(JournalClassDefinition());
        const TRptNode number = FilterColumnOf(def.Root(), QStringLiteral("JV.JVNUMBER"));
        // The same column serves all cases: its type and lookup description are overwritten, so
        // these two and the stored lines decide which editor opens.
        number.SetInteger("DATATYPE", c.DataType);
        number.SetText("LOOKUPINFO", QLatin1String(c.LookupInfo));
        if (c.Expect == KeysLeft)
            for (const char* k : {"JV-001", "JV-002"}) {
                // Two values only, JV-001 and JV-002: the stored filter also names JV-009, which
                // finds no entry here.
                const TRptNode choice = number.List("LOOKUPS").Add();
                choice.SetText("KEYFIELDLINE", QLatin1String(k));
                choice.SetText("VALUEFIELDLINE", QLatin1String(k) + QStringLiteral(" voucher"));
            }
        for (const QString& line : c.Lines)
            number.List("FILTERS").AddLine(line);
        TfrmNvReportFormats* d = ShowFilters(def);
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
        switch (c.Expect) {
        case Grid:
            EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
            EXPECT_TRUE(d->btnFilterAdv->isEnabled());
            EXPECT_TRUE(d->btnFilterAdv->isChecked());
            // One row for each stored line.
            EXPECT_EQ(d->grdMultiFilters->rowCount(), c.Lines.size());
            break;
        case NoneLocked:
            EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNone);
            EXPECT_FALSE(d->btnFilterAdv->isEnabled());
            break;
        case YesCaptioned:
            // The description "Lunas;Belum" gives the caption for yes first and for no second; the
            // stored value 1 checks yes.
            EXPECT_EQ(d->chkYes->text(), QStringLiteral("Lunas"));
            EXPECT_EQ(d->chkNo->text(), QStringLiteral("Belum"));
            EXPECT_TRUE(d->chkYes->isChecked());
            EXPECT_FALSE(d->btnFilterAdv->isEnabled());
            break;
        case KeysLeft:
            // The two values come after eleven fixed rows, 0 to 10: JV-001 is row 11 and JV-002
            // row 12, which makes 13. A further fixed row would shift these indices.
            ASSERT_EQ(d->lstLookupData->count(), 13);
            EXPECT_TRUE(d->lstLookupData->Checked(11));
            EXPECT_FALSE(d->lstLookupData->Checked(12));
            EXPECT_FALSE(d->lstLookupData->Checked(0));
            // The phrase options are for looked-up tables only.
            EXPECT_FALSE(d->lstLookupData->item(1)->flags() & Qt::ItemIsEnabled);
            break;
        }
        // Holds for all cases: even the key without an entry is passed over without a message.
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        delete d;
    }
}

TEST_F(ColumnFilterEditorsTest, AClickOnTheChosenColumnAlsoAsksForTheMissingEndOfTheRange)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    Click(d->rbNumber[7]);
    // No Tab, so the focus is still in "From" and the next click is what takes it away.
    TypeInto(d->edtNumberFrom, QStringLiteral("5"), false);
    // The row clicked is already the current one, so no change of column takes place; the check
    // has to come from the click or the loss of focus.
    ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.front(), ReportFrameworkText::FILTER_NO_VALUE.Text().arg(Txt::FROM_TO.Text()));
    EXPECT_EQ(QApplication::focusWidget(), d->edtNumberTo);
    // A complete range: the click says nothing.
    TypeInto(d->edtNumberTo, QStringLiteral("50"), false);
    ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah"));
    EXPECT_EQ(Errors.size(), 1);
    // "To" was also left without a Tab, so it was the click on the list that got the finished
    // range written.
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.JVAMOUNT")), QStringList{QStringLiteral("JV.JVAMOUNT BETWEEN 5 AND 50")});
    delete d;
}

// A row typed into the grid's open cell editor is posted as soon as the focus goes from the
// editor to the column list, also when the click is on the column already chosen; an
// incomplete range is told there, once (also when the click chose another column, which then
// stays unchosen), and the focus goes back to the grid.
TEST_F(ColumnFilterEditorsTest, ARowTypedInAnOpenCellEditorIsPostedWhenTheColumnListIsClicked)
{
    TReportDefinition def = PreparedForFilters(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowFilters(def);
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    Click(d->btnFilterAdv);
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    d->grdMultiFilters->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(d->grdMultiFilters, Qt::Key_Insert);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 1);
    d->grdMultiFilters->item(0, 1)->setText(QStringLiteral("="));
    // Right to "Value 1"; typing opens its editor and goes on in it.
    ClerkKeyboard keys;
    // The operator is in column 1 and "Value 1" in column 2, one step to the right.
    keys.Key(Qt::Key_Right).Text(QStringLiteral("Rent"));
    ASSERT_TRUE(keys.Type());
    // Together these two checks prove that a cell editor is open: the focus is in a child of the
    // grid, not on the grid. Without that the click below would test the simpler way out of a
    // closed grid.
    ASSERT_NE(QApplication::focusWidget(), d->grdMultiFilters);
    ASSERT_TRUE(d->grdMultiFilters->isAncestorOf(QApplication::focusWidget()));
    ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan"));
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.TRANSDESCRIPTION")), QStringList{QStringLiteral("JV.TRANSDESCRIPTION = 'Rent'")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // A range with its first value only: told once at the click, the focus back on the grid.
    d->grdMultiFilters->setFocus(Qt::MouseFocusReason);
    d->grdMultiFilters->setCurrentCell(0, 0);
    QTest::keyClick(d->grdMultiFilters, Qt::Key_Insert);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 2);
    // "Between" needs both values, and only the first is typed below.
    d->grdMultiFilters->item(1, 1)->setText(QStringLiteral("BETWEEN"));
    ClerkKeyboard range;
    range.Key(Qt::Key_Right).Text(QStringLiteral("A"));
    ASSERT_TRUE(range.Type());
    ASSERT_TRUE(d->grdMultiFilters->isAncestorOf(QApplication::focusWidget()));
    ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan"));
    const QString value = ReportConst::STR_VALUE.Text();
    // Compared as a whole list, so a second telling of the same message fails too. The text names
    // both value columns, the same word with 1 and with 2.
    EXPECT_EQ(Errors, QStringList{ReportFrameworkText::FILTER_NO_VALUE.Text().arg(value + QStringLiteral("1/") + value + u'2')});
    EXPECT_EQ(QApplication::focusWidget(), d->grdMultiFilters);
    // The incomplete row is not written, and the complete one before it stays as it was.
    EXPECT_EQ(FilterLinesOf(d, QStringLiteral("JV.TRANSDESCRIPTION")), QStringList{QStringLiteral("JV.TRANSDESCRIPTION = 'Rent'")});

    // The same from the editor to another column: told once more, and the column stays.
    d->grdMultiFilters->setCurrentCell(1, 3);
    ClerkKeyboard again;
    // Left from column 3 comes back to "Value 1"; "B" is typed there, and "Value 2" stays empty,
    // so the range is still incomplete.
    again.Key(Qt::Key_Left).Text(QStringLiteral("B"));
    ASSERT_TRUE(again.Type());
    ASSERT_TRUE(d->grdMultiFilters->isAncestorOf(QApplication::focusWidget()));
    ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah"));
    // The count runs on from the first message: 2 here and 3 after the next click, one more for
    // each refused click.
    EXPECT_EQ(Errors.size(), 2) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(d->lvFilterColumns->currentItem()->text(), QStringLiteral("Keterangan"));
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    // And from the grid itself, its editor closed: once more, once.
    ASSERT_EQ(QApplication::focusWidget(), d->grdMultiFilters);
    ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah"));
    EXPECT_EQ(Errors.size(), 3) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(d->lvFilterColumns->currentItem()->text(), QStringLiteral("Keterangan"));
    delete d;
}
