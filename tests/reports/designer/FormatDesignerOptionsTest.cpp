// The option pages of the report format designer worked in the shown window: numbers with the
// header and footer, the analysis (a cross-tab or a chart, split or comparing periods) and the
// page set-up with the font samples.
#include "reports/designer/DesignerFixture.h"

#include "reports/designer/ReportDesignerText.h"
#include "report/PreparedPages.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QAction>
#include <QtXml/QDomDocument>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <iostream>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// The definition passes through XML into a generator of its own, so the caller's const definition
// is left as it was. PrepareDefinition works on the generator's document, and because the
// generator ends with this function, a clone of the prepared document is handed back. The tests
// change the result freely before they open a window on it.
TReportDefinition PreparedCopy(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

// A used column added to a definition as a report class adds it.
TRptNode AddUsedColumnTo(const TReportDefinition& def, const QString& alias, const QString& title, int dataType)
{
    // A node is a handle into the document. The definition is taken by const reference and the
    // node itself is const, yet the setters below write into the caller's definition. That is why
    // callers can ignore the returned node and still find the new column in their definition.
    const TRptNode c = def.Root().Child("USEDCOLUMNS").List("COLUMN").Add();
    c.SetText("ALIASNAME", alias);
    c.SetText("TITLE", title);
    c.SetInteger("DATATYPE", dataType);
    c.SetFlag("ENABLED", true);
    c.SetFlag("VISIBLEONMODIFY", true);
    c.SetFlag("VISIBLEONVIEW", true);
    return c;
}

} // namespace

// Google Test builds a new fixture for each test, so no window or script is carried from one test
// to the next. Within a test, Errors gathers the messages of all steps until the test clears it,
// so a check of Errors.value(0) needs a clear before the step it is about.
class DesignerOptionsTest : public DesignerTest {
protected:
    bool PressOK(TfrmNvReportFormats* d)
    {
        // Acceptance is read from the modal result after the click, so true means the window
        // itself took its values. A refusal leaves the window open with another result. The
        // messages are printed for the log alone and may include those of earlier steps, as
        // nothing is cleared here.
        Click(d->btnOk);
        if (d->ModalResult() != mrOk && !Errors.isEmpty())
            std::cerr << "OK refused: " << Errors.join(QLatin1Char('|')).toStdString() << std::endl;
        return d->ModalResult() == mrOk;
    }
    // A page chosen in the page list as the clerk chooses it.
    void Choose(TfrmNvReportFormats* d, int page)
    {
        // The page constant serves directly as a row number, so the rows of the page list must
        // stand in the order of the rfp constants. This member also hides the combo box helper of
        // the same name, which is why the tests write designertest::Choose in full when they pick
        // an entry by its text.
        d->lbPageList->setCurrentRow(page);
        QApplication::processEvents();
    }
    // Held as a member so that it is in place before the test's body starts and stays until the
    // body has ended.
    ScriptedDialogs Dialogs;
};

// ------------------------------------------------------------------------------ analysis

// A report already shown as an analysis, opened by the preview's Analysis command: its controls
// can be worked at once.
TEST_F(DesignerOptionsTest, AnAnalysisAlreadyShownOpensWithItsControlsAtHand)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    def.Root().SetFlag("SHOWREPORTASANALYSIS", true);
    // HORIZONTALOPTION holds the column axis: its alias JV.JVNUMBER comes up below in the column
    // field as the title "No. Bukti". The definition stores aliases, while the window shows and
    // offers titles.
    const TRptNode a = def.Root().Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", 0);
    a.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("JV.JVNUMBER"));
    a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
    EXPECT_TRUE(d->cbShowasAnalysis->isChecked());
    EXPECT_TRUE(d->pnlAnalysis->isVisible());
    // The element type is spelled out because the controls are of different classes, and a braced
    // list of mixed pointers has no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{d->cbAnlysisType, d->cbColorStyle, d->cbColumnField, d->cbRowField, d->ChLiBoxAnalysis,
                                                      d->chkColumnShowTotal, d->chkRowShowTotal, d->chkSideBySide, d->btnMultiColumn})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(d->cbColumnField->currentText(), QStringLiteral("No. Bukti"));
    // Switched off, every control is off; on again, on.
    Click(d->cbShowasAnalysis);
    // The switch is read back before any OK: the click alone already writes it to the window's
    // working definition.
    EXPECT_FALSE(d->Definition().Flag("SHOWREPORTASANALYSIS"));
    EXPECT_FALSE(d->cbAnlysisType->isEnabled());
    Click(d->cbShowasAnalysis);
    EXPECT_TRUE(d->cbAnlysisType->isEnabled());
    delete d;
}

// A report can be turned into an analysis only when it may be, splits no amount and has an
// amount to show.
TEST_F(DesignerOptionsTest, OnlyAReportWithAnAmountToShowCanBeShownAsAnAnalysis)
{
    // One way of changing the prepared report, given its root node, and whether the analysis
    // switch may then be used. Enabled or not is judged when the window opens, so the change has
    // to be made on the definition beforehand.
    struct Case {
        const char* name;
        std::function<void(const TRptNode&)> change;
        bool offered;
    };
    // Every amount column of the report (the amount and the row count) changed alike.
    const auto amounts = [](const TRptNode& root, const std::function<void(const TRptNode&)>& change) {
        // The row count has DATATYPE 2 as well as the amount. Were the amount alone changed, the
        // row count would still be something to show and the switch would stay on offer.
        const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < used.Count(); ++i)
            if (used[i].Integer("DATATYPE") == 2)
                change(used[i]);
    };
    // Each case after the first breaks a single condition and leaves the rest as built, so a
    // failure names the condition that was not heeded. The first case shows that the switch is
    // offered when nothing stands in the way.
    const std::vector<Case> cases{
        {"as built", [](const TRptNode&) {}, true},
        {"amounts switched off", [&](const TRptNode& r) { amounts(r, [](const TRptNode& c) { c.SetFlag("ENABLED", false); }); }, false},
        {"amounts as text", [&](const TRptNode& r) { amounts(r, [](const TRptNode& c) { c.SetInteger("DATATYPE", 1); }); }, false},
        {"amount split by period", [](const TRptNode& r) { r.SetInteger("SPLITAMOUNT", 3); }, false},
        {"no analysis for this report", [](const TRptNode& r) { r.SetFlag("ANALYSISABILITY", false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReportDefinition def = PreparedCopy(JournalClassDefinition());
        // Set before the case's change is applied. In the other order this line would overwrite
        // the false of the last case, and that case would test nothing.
        def.Root().SetFlag("ANALYSISABILITY", true);
        c.change(def.Root());
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
        EXPECT_EQ(d->cbShowasAnalysis->isEnabled(), c.offered);
        delete d;
    }
}

// The column axis compares months or quarters: a chart of two amounts shows them by period, a
// chart of one amount splits it by year and is stored as a split chart.
TEST_F(DesignerOptionsTest, AChartComparingPeriodsTakesItsAxisOrItsYearSplit)
{
    // What is picked in the window (the comparison and how many amounts are ticked) and what the
    // definition must hold after OK (the aliases of both axes and the stored analysis type).
    struct Case {
        const char* name;
        QString comparison;
        int dataFields;
        QStringList columnAxis; // after OK
        QStringList split;      // VERTICALOPTION after OK
        int type;
    };
    const QString period = QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD");
    const QString quarter = QStringLiteral("GET_PROPERTYOFTIME.REPORTQUARTER");
    const QString year = QStringLiteral("GET_PROPERTYOFTIME.REPORTYEAR");
    const QString months = QStringLiteral("GET_PROPERTYOFTIME.MONTHCOMP");
    const QString quarters = QStringLiteral("GET_PROPERTYOFTIME.QUARTERCOMP");
    // With two amounts, picking MONTHCOMP is stored as REPORTPERIOD on the column axis and the
    // type stays 1, the chart that was chosen. With one amount, MONTHCOMP itself stays on the
    // column axis, REPORTYEAR goes to VERTICALOPTION as the split, and the type becomes 3.
    // Quarters go the same way, with REPORTQUARTER in place of REPORTPERIOD.
    const std::vector<Case> cases{
        {"two amounts by month", months, 2, {period}, {}, 1},
        {"two amounts by quarter", quarters, 2, {quarter}, {}, 1},
        {"one amount by quarter", quarters, 1, {quarters}, {year}, 3},
        {"one amount by month", months, 1, {months}, {year}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReportDefinition def = PreparedCopy(JournalClassDefinition());
        AddUsedColumnTo(def, QStringLiteral("JV.JVID"), QStringLiteral("Nomor"), 2);
        // The comparison is picked by its title, but what OK stores may be another column: the
        // period, the quarter or the year. All of them are therefore put among the used columns,
        // whichever comparison the case takes.
        AddUsedColumnTo(def, period, QStringLiteral("Periode"), 1);
        AddUsedColumnTo(def, quarter, QStringLiteral("Kuartal"), 1);
        AddUsedColumnTo(def, year, QStringLiteral("Tahun"), 1);
        AddUsedColumnTo(def, months, QStringLiteral("Banding Bulan"), 1);
        AddUsedColumnTo(def, quarters, QStringLiteral("Banding Kuartal"), 1);
        def.Root().SetFlag("ANALYSISABILITY", true);
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
        ASSERT_TRUE(d->cbShowasAnalysis->isEnabled());
        Click(d->cbShowasAnalysis);
        // Entry 1 of the analysis types is the chart and entry 0 the cross-tab. These are the
        // numbers the definition stores too, except that a split chart is stored as 3.
        ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(1)));
        // The number of ticked rows is what separates the cases: with one amount the chart is free
        // to be split by year, with two the amounts themselves are the series.
        for (int i = 0; i < c.dataFields; ++i)
            d->ChLiBoxAnalysis->SetChecked(i, true);
        QApplication::processEvents();
        ASSERT_TRUE(designertest::Choose(d->cbColumnField, c.comparison == months ? QStringLiteral("Banding Bulan") : QStringLiteral("Banding Kuartal")));
        ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
        const TRptNode a = d->Definition().Child("ANALYSISFIELDS");
        EXPECT_EQ(AliasesOf(a.Child("HORIZONTALOPTION").List("ALIASNAMES")), c.columnAxis);
        if (c.dataFields == 1)
            EXPECT_EQ(AliasesOf(a.Child("VERTICALOPTION").List("ALIASNAMES")), c.split);
        EXPECT_EQ(a.Integer("ANALYSISTYPE"), c.type);
        delete d;
        // The next case prints Errors when its OK is refused, and should show its own messages
        // alone.
        Errors.clear();
    }
}

// What an analysis must name before OK: a chart its column, a cross-tab one of its axes, both
// their data.
TEST_F(DesignerOptionsTest, AnAnalysisNamesItsAxisAndItsData)
{
    // The message column holds a finished text, an empty text for an accepted page, or the marker
    // word "column" where the text depends on a caption in the window.
    struct Case {
        const char* name;
        int type;          // 0 cross-tab, 1 chart
        QString column;    // column field ("" none)
        bool data;
        QString message;   // "" accepted; "column": the caption of the field missing
    };
    // A marker, not a text the window shows. The captions can be read once the window is open, so
    // the case table cannot hold the finished message and the loop below puts it together.
    const QString column = QStringLiteral("column");
    const std::vector<Case> cases{
        {"cross-tab with a column axis and data", 0, QStringLiteral("No. Bukti"), true, QString()},
        {"cross-tab without an axis", 0, QString(), true, column},
        {"cross-tab without data", 0, QStringLiteral("No. Bukti"), false, Txt::MUST_HAVE_VALUE.Text().arg(Txt::FIELD_DATA.Text())},
        {"chart without a column", 1, QString(), true, column},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TReportDefinition def = PreparedCopy(JournalClassDefinition());
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
        Click(d->cbShowasAnalysis);
        ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(c.type)));
        if (!c.column.isEmpty())
            ASSERT_TRUE(designertest::Choose(d->cbColumnField, c.column));
        // Set in both directions: a false unticks the first row, so the case without data has none
        // even if the window had ticked it by itself.
        d->ChLiBoxAnalysis->SetChecked(0, c.data);
        // Messages raised while the page was being filled in are dropped, so the first entry
        // afterwards comes from leaving the page.
        Errors.clear();
        // Going to another page is what sets off the check here; OK is not pressed. A refused page
        // keeps the window where it is, so the current page below tells acceptance as surely as
        // the message does.
        Choose(d, rfpNumbers);
        // A cross-tab without any axis is told with the caption of the row field, although a
        // column axis alone would do, as the first case shows. A chart is told with the caption of
        // its column field.
        const QString expected = c.message != column ? c.message
                                 : Txt::MUST_HAVE_VALUE.Text().arg(c.type == 0 ? d->lblRowField->text() : d->lblColumnField->text());
        // value(0) of an empty list is an empty string, so the accepted case, whose expected
        // message is empty, passes just when nothing was reported.
        EXPECT_EQ(Errors.value(0), expected);
        EXPECT_EQ(d->CurrentPage(), c.message.isEmpty() ? rfpNumbers : rfpAnalysis);
        delete d;
    }
}

// The row axis of a cross-tab with several fields: a field is deleted only while another stays.
TEST_F(DesignerOptionsTest, TheRowAxisKeepsItsLastField)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
    Click(d->cbShowasAnalysis);
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(0)));
    // Turns the row axis from one field to several. The button then carries the text for going
    // back to a single column, and each field picked in the combo box is added to the list rather
    // than replacing the one before.
    Click(d->btnMultiColumn);
    EXPECT_EQ(d->btnMultiColumn->text(), Txt::SINGLE_COLUMN.Text());
    ASSERT_TRUE(designertest::Choose(d->cbRowField, QStringLiteral("No. Bukti")));
    EXPECT_EQ(d->ListAnalyRows->count(), 1);
    EXPECT_FALSE(d->mnuDeleteRowField->isEnabled()) << "the one field of the axis cannot be deleted";
    ASSERT_TRUE(designertest::Choose(d->cbRowField, QStringLiteral("Keterangan")));
    EXPECT_EQ(d->ListAnalyRows->count(), 2);
    EXPECT_TRUE(d->mnuDeleteRowField->isEnabled());
    // Ctrl+Delete works on the current row of the list, so focus and row are set first. Row 0 is
    // "No. Bukti", the field picked first; once it is gone "Keterangan" is the last one and
    // deleting is barred again.
    d->ListAnalyRows->setFocus();
    d->ListAnalyRows->setCurrentRow(0);
    QTest::keyClick(d->ListAnalyRows, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(d->ListAnalyRows->count(), 1);
    EXPECT_EQ(d->ListAnalyRows->item(0)->text(), QStringLiteral("Keterangan"));
    EXPECT_FALSE(d->mnuDeleteRowField->isEnabled());
    // A cross-tab without data would hold the window on this page, and the check after the page
    // change would then read an axis that was never accepted. No column axis is needed, since the
    // row axis is named.
    d->ChLiBoxAnalysis->SetChecked(0, true);
    Choose(d, rfpNumbers);
    EXPECT_EQ(AliasesOf(d->Definition().Child("ANALYSISFIELDS").Child("VERTICALOPTION").List("ALIASNAMES")),
              QStringList{QStringLiteral("JV.TRANSDESCRIPTION")});
    delete d;
}

// A chart shows its type, a cross-tab its colour style, axis captions and totals.
TEST_F(DesignerOptionsTest, TheAnalysisPageShowsWhatItsKindTakes)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
    Click(d->cbShowasAnalysis);
    auto* columnAxis = d->findChild<QGroupBox*>(QStringLiteral("grpColumnAxis"));
    ASSERT_NE(columnAxis, nullptr);
    // The caption is taken from the window itself, so the test does not depend on its wording. It
    // must not be empty: otherwise the last comparison would also pass if the caption were never
    // put back.
    const QString axisCaption = columnAxis->title();
    ASSERT_FALSE(axisCaption.isEmpty());
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(1)));
    // isVisible is true just when the widget and all its parents are shown, so these checks need
    // the window open on the analysis page. On another page every one of them would read false.
    EXPECT_TRUE(d->cbChartType->isVisible());
    EXPECT_TRUE(d->chkShowMarks->isVisible());
    EXPECT_FALSE(d->cbColorStyle->isVisible());
    EXPECT_FALSE(d->pnlRowField->isVisible());
    EXPECT_FALSE(d->chkColumnShowTotal->isVisible());
    EXPECT_TRUE(columnAxis->title().isEmpty()) << "a chart has no axes to name";
    // Back to the cross-tab: what the chart hid must return, and the group's emptied title with
    // it. A check in one direction would not show that the switch can be undone.
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(0)));
    EXPECT_FALSE(d->cbChartType->isVisible());
    EXPECT_FALSE(d->chkShowMarks->isVisible());
    EXPECT_TRUE(d->cbColorStyle->isVisible());
    EXPECT_TRUE(d->pnlRowField->isVisible());
    EXPECT_TRUE(d->chkSideBySide->isVisible());
    EXPECT_EQ(columnAxis->title(), axisCaption);
    delete d;
}

// ------------------------------------------------------------------------------ numbers, header and footer

TEST_F(DesignerOptionsTest, AnEmptyNumberFieldIsToldAndKeepsTheFocus)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpNumbers);
    // Both fields go through the same steps, and the message has to name the field that was left
    // empty.
    for (QLineEdit* e : {d->edtDecimalPlaces, d->edtDividedBy}) {
        SCOPED_TRACE(e->objectName().toStdString());
        Errors.clear();
        TypeInto(e, QString());
        EXPECT_EQ(Errors.value(0), Txt::CANNOT_BE_EMPTY.Text().arg(e == d->edtDecimalPlaces ? Txt::DECIMAL_PLACES.Text() : Txt::DIVIDED_BY.Text()));
        EXPECT_TRUE(e->hasFocus());
        // A number is put back before the next field is tried. An empty field keeps the focus, so
        // the first one would otherwise stand in the way of typing into the second.
        TypeInto(e, QStringLiteral("2"));
    }
    delete d;
}

// The default format's page number, "([PAGE#])", is the fourth style: an OK without a change
// keeps it, and the "Default" button brings it back from another style.
TEST_F(DesignerOptionsTest, TheDefaultPageNumberStaysThroughAnUntouchedOK)
{
    // Footers of type 2 carry the page number. All their titles are gathered, not the first alone,
    // so comparing with a list of one also fails when the footer is missing or written twice.
    const auto pageFooter = [](const TRptNode& root) {
        const TRptList footers = root.Child("REPORTFOOTERS").List("FOOTER");
        QStringList titles;
        for (int i = 0; i < footers.Count(); ++i)
            if (footers[i].Integer("FOOTERTYPE") == 2)
                titles << footers[i].Text("TITLE");
        return titles;
    };
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other ? "another style, then Default" : "the default format of a new company");
        // The report class got the built-in default: the company had no saved format.
        TReportDefinition def = PreparedCopy(JournalClassDefinition());
        ASSERT_EQ(pageFooter(def.Root()), QStringList{QStringLiteral("([PAGE#])")});
        if (other) {
            // The page number's pattern stands in two places, FORMATPAGENUM at the root and the
            // title of the type 2 footer. Both are changed here so that the definition agrees with
            // itself when the window reads it.
            def.Root().SetText("FORMATPAGENUM", QStringLiteral("p.[PAGE#]"));
            const TRptList footers = def.Root().Child("REPORTFOOTERS").List("FOOTER");
            for (int i = 0; i < footers.Count(); ++i)
                if (footers[i].Integer("FOOTERTYPE") == 2)
                    footers[i].SetText("TITLE", QStringLiteral("p.[PAGE#]"));
        }
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpHeaderFooter);
        if (other) {
            // Indexes count from 0: "p.[PAGE#]" is the third style at index 2 and "([PAGE#])" the
            // fourth at index 3, shown in the list as "(x)".
            EXPECT_EQ(d->cbPageNumberStyle->currentIndex(), 2);
            Click(d->btnDefaultFormat);
        }
        EXPECT_EQ(d->cbPageNumberStyle->currentIndex(), 3);
        EXPECT_EQ(d->cbPageNumberStyle->currentText(), QStringLiteral("(x)"));
        // In the first round nothing has been touched up to here, so a pattern that comes out
        // changed would be the work of opening the window and pressing OK alone.
        ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
        const TRptNode r = d->Definition();
        EXPECT_EQ(pageFooter(r), QStringList{QStringLiteral("([PAGE#])")});
        EXPECT_EQ(r.Text("FORMATPAGENUM"), QStringLiteral("([PAGE#])"));
        delete d;
    }
}

// A hidden header is switched off as a whole, but its lines and ticks are kept, so showing it
// again would not mean choosing them anew. Patterns the window does not offer are replaced by one
// it does when OK is pressed.
TEST_F(DesignerOptionsTest, AHiddenReportHeaderKeepsItsLinesAndOtherPageNumbersPrintInParentheses)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    // "yyyy-mm-dd" matches no entry, so the date list stands on index 0 and OK writes "dd/mm/yy".
    // "Lembar [PAGE#]" likewise falls to index 3 and comes out as "([PAGE#])", both at the root
    // and in the footer.
    def.Root().SetText("FORMATDATE", QStringLiteral("yyyy-mm-dd"));
    def.Root().SetText("FORMATPAGENUM", QStringLiteral("Lembar [PAGE#]"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpHeaderFooter);
    EXPECT_EQ(d->cbPrintDate->currentIndex(), 0) << "a pattern that is none of the ten";
    EXPECT_EQ(d->cbPageNumberStyle->currentIndex(), 3);
    // Ticked while the header is still shown, because switching the header off disables this box
    // too.
    d->chkSubtitle->setChecked(true);
    ASSERT_TRUE(d->chkShowReportHeader->isChecked());
    Click(d->chkShowReportHeader);
    for (QWidget* w : std::initializer_list<QWidget*>{d->chkCompanyName, d->edtCompanyName, d->chkReportTitle, d->chkSubtitle, d->chkFilteredBy,
                                                      d->chkColumnTitle, d->chkHeaderEachPage, d->chkColumnHeaderEachPage,
                                                      d->chkPrintedDate, d->cbPrintDate})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The boxes are disabled but not cleared; OK takes their ticks to decide which header lines to
    // write.
    EXPECT_TRUE(d->chkSubtitle->isChecked());
    EXPECT_TRUE(d->chkReportTitle->isChecked());
    d->chkPageNumber->setChecked(true);
    ASSERT_TRUE(PressOK(d));
    const TRptNode r = d->Definition();
    EXPECT_FALSE(r.Child("REPORTHEADERS").Flag("VISIBLE"));
    const TRptList headers = r.Child("REPORTHEADERS").List("HEADER");
    QList<int> types;
    for (int i = 0; i < headers.Count(); ++i)
        types << headers[i].Integer("HEADERTYPE");
    // Lines of both types are still in the list although VISIBLE is off. The size printed on
    // failure tells a list that lost some lines from one that lost them all.
    EXPECT_TRUE(types.contains(2) && types.contains(3)) << types.size();
    EXPECT_EQ(r.Text("FORMATDATE"), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(r.Text("FORMATPAGENUM"), QStringLiteral("([PAGE#])"));
    const TRptList footers = r.Child("REPORTFOOTERS").List("FOOTER");
    // The next two lines index the last entry, which needs at least one footer.
    ASSERT_GT(footers.Count(), 0);
    EXPECT_EQ(footers[footers.Count() - 1].Integer("FOOTERTYPE"), 2);
    EXPECT_EQ(footers[footers.Count() - 1].Text("TITLE"), QStringLiteral("([PAGE#])"));
    delete d;
}

// ------------------------------------------------------------------------------ page set-up and fonts

TEST_F(DesignerOptionsTest, ASizeLeftEmptyIsEightAndTheSetUpFollowsTheAnalysisSwitch)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    def.Root().SetInteger("PAPERSIZE", 77);
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFonts);
    EXPECT_EQ(d->cboPaperSize->currentData().toInt(), 256) << "a paper the printer does not know";
    EXPECT_FALSE(d->chkEndlessWidth->isEnabled());
    EXPECT_TRUE(d->chkColumnsCentered->isEnabled());
    // The font controls work on the selected sample, so the sample is clicked and its selection
    // confirmed before any size is changed.
    QTest::mouseClick(d->SamplePanel(7), Qt::LeftButton, {}, QPoint(5, 5), 30);
    ASSERT_EQ(d->SelectedSample(), 7);
    // A size other than 8 comes first; otherwise an 8 at the end might simply be the value the
    // sample had from the start.
    d->edtFontSize->setValue(12);
    d->edtFontSize->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    // The keys empty the box and Tab leaves it, and leaving is what settles the value. The result
    // must be 8, not the 12 that stood there before, in the box and in the sample's font alike.
    QTest::keyClick(d->edtFontSize, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d->edtFontSize, Qt::Key_Backspace);
    QTest::keyClick(d->edtFontSize, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(d->edtFontSize->text(), QStringLiteral("8"));
    EXPECT_EQ(d->Sample(7).Font.pointSize(), 8);
    delete d;
    // The same definition opened with the analysis on: the two boxes change places, endless width
    // being for an analysis and centred columns for a plain report.
    def.Root().SetFlag("SHOWREPORTASANALYSIS", true);
    d = ShowDesigner(def, false, rfpFonts);
    EXPECT_TRUE(d->chkEndlessWidth->isEnabled());
    EXPECT_FALSE(d->chkColumnsCentered->isEnabled());
    delete d;
}

// Each sample's font, set in the window, reaches the entry it stands for on OK, and the group
// fonts reach every group with its columns and totals.
TEST_F(DesignerOptionsTest, EachFontSampleReachesItsEntriesOnOK)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    // The group gets one column and one total, so that the fonts have an entry to reach on every
    // level: the group list, the group, its column and its total.
    const TRptNode group = def.Root().Child("REPORTGROUPS").List("GROUP").Add();
    group.SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("JV.TRANSDESCRIPTION"));
    group.List("GROUPCOLUMNTOTAL").Add().SetText("ALIASNAME", QStringLiteral("JV.JVAMOUNT"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFonts);
    ASSERT_EQ(d->SelectedSample(), 2) << "the page opens on the printed date";
    // An ASSERT in a lambda ends the lambda, not the test. After a failed selection the steps
    // below would go on with the wrong sample, so the first failure reported is the one to look
    // at.
    const auto choose = [&](int n) {
        QTest::mouseClick(d->SamplePanel(n), Qt::LeftButton, {}, QPoint(5, 5), 30);
        QApplication::processEvents();
        ASSERT_EQ(d->SelectedSample(), n);
    };
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // user. It is sent by hand here so that the window acts on the new colour.
    const auto colour = [&](int row) {
        d->cboFontColor->setCurrentIndex(row);
        Q_EMIT d->cboFontColor->activated(row);
        QApplication::processEvents();
    };
    choose(14); // group header: size 11, bold, wrapped
    d->edtFontSize->setValue(11);
    d->cboFontStyle->setCurrentIndex(1);
    // A click flips the box, so it is made just when the box is not yet in the wanted state. The
    // same goes for the column titles below, the other way round.
    if (!d->chkWrapText->isChecked())
        Click(d->chkWrapText);
    choose(8); // group footer: italic, red ($0000FF)
    d->cboFontStyle->setCurrentIndex(2);
    colour(9);
    choose(11); // page number: right
    EXPECT_TRUE(d->cboAlignment->isVisible());
    d->cboAlignment->setCurrentIndex(2);
    choose(9); // grand total: struck out
    EXPECT_FALSE(d->cboAlignment->isVisible());
    Click(d->chkStrikeout);
    choose(6); // column titles: not wrapped
    if (d->chkWrapText->isChecked())
        Click(d->chkWrapText);
    choose(13); // block groups: underlined
    Click(d->chkUnderline);
    // Without a page number there may be no type 2 footer, and the alignment set on sample 11
    // would have no entry to be stored in.
    d->chkPageNumber->setChecked(true);
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();

    const TRptNode r = d->Definition();
    const TRptNode groups = r.Child("REPORTGROUPS");
    // REPORTGROUPS keeps two fonts side by side: the group header's under the plain names and the
    // footer's under names starting with FOOTER.
    EXPECT_EQ(groups.Integer("FONTSIZE"), 11);
    EXPECT_TRUE(groups.Flag("FONTBOLD"));
    EXPECT_TRUE(groups.Flag("WORDWRAP"));
    EXPECT_TRUE(groups.Flag("FOOTERFONTITALIC"));
    EXPECT_FALSE(groups.Flag("FOOTERFONTBOLD"));
    // Red is in the lowest byte, so 0x0000FF is red here and not blue as in a web colour.
    EXPECT_EQ(groups.Colour("FOOTERFONTCOLOR"), 0x0000FFu);
    // The header font is repeated on the group and its columns, while the totals take the footer
    // font under the plain names.
    const TRptNode g = groups.List("GROUP")[0];
    EXPECT_EQ(g.Integer("FONTSIZE"), 11);
    EXPECT_TRUE(g.Flag("FONTBOLD"));
    EXPECT_TRUE(g.Flag("WORDWRAP"));
    EXPECT_EQ(g.List("GROUPCOLUMN")[0].Integer("FONTSIZE"), 11);
    EXPECT_TRUE(g.List("GROUPCOLUMN")[0].Flag("FONTBOLD"));
    // Italic and red come from sample 8, the group footer. The size 11 was set on sample 14, the
    // group header, and never on the footer, so here it can come from the shared size alone.
    const TRptNode total = g.List("GROUPCOLUMNTOTAL")[0];
    EXPECT_TRUE(total.Flag("FONTITALIC"));
    EXPECT_FALSE(total.Flag("FONTBOLD"));
    EXPECT_EQ(total.Integer("FONTSIZE"), 11) << "group header and footer share one size";
    EXPECT_EQ(total.Colour("FONTCOLOR"), 0x0000FFu);
    const TRptList footers = r.Child("REPORTFOOTERS").List("FOOTER");
    // Starts as an empty node, which tests as false, so the assertion after the loop fails cleanly
    // when no page number footer was written.
    TRptNode page;
    for (int i = 0; i < footers.Count(); ++i)
        if (footers[i].Integer("FOOTERTYPE") == 2)
            page = footers[i];
    ASSERT_TRUE(page);
    EXPECT_EQ(page.Alignment("ALIGNMENT"), TRptAlignment::Right);
    // Sample 9 is stored in REPORTGRANDTOTAL, sample 6 in COLUMHEADER and sample 13 in
    // GROUPHEADER, which is an entry apart from the REPORTGROUPS checked above.
    EXPECT_TRUE(r.Child("REPORTGRANDTOTAL").Flag("FONTSTRIKEOUT"));
    EXPECT_FALSE(r.Child("COLUMHEADER").Flag("WORDWRAP"));
    EXPECT_TRUE(r.Child("GROUPHEADER").Flag("FONTUNDERLINE"));
    delete d;
}

// ------------------------------------------------------------------------------ from the preview

// The preview's Analysis command opens the designer on the analysis page; a cross-tab of the
// amounts by voucher number is shown, and opened again, the analysis is at hand to change.
TEST_F(DesignerOptionsTest, ThePreviewsAnalysisCommandShowsACrossTabAndOpensItAgain)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    auto* analysis = w->findChild<QAbstractButton*>(QStringLiteral("Analysis"));
    ASSERT_NE(analysis, nullptr);
    bool enabledAgain = false;
    int opened = 0;
    // Runs from a timer while the designer is open, once for each opening; the counter picks the
    // branch. It refers to locals of the test, so the test must not return while a timer is
    // pending, which the waits below see to. A failed ASSERT in here ends this function alone.
    const std::function<void()> work = [&] {
        auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        ++opened;
        EXPECT_EQ(d->CurrentPage(), rfpAnalysis);
        if (opened == 1) {
            Click(d->cbShowasAnalysis);
            ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(0)));
            ASSERT_TRUE(designertest::Choose(d->cbColumnField, QStringLiteral("No. Bukti")));
            d->ChLiBoxAnalysis->SetChecked(0, true);
            // Cells side by side, with no row axis.
            if (!d->chkSideBySide->isChecked())
                Click(d->chkSideBySide);
            // The total of the columns.
            if (!d->chkColumnShowTotal->isChecked())
                Click(d->chkColumnShowTotal);
            Click(d->btnOk);
            // If OK is refused the designer would stay open and its modal loop would go on, so the
            // failure is recorded and the window cancelled to let the test reach its end.
            if (d->isVisible()) {
                ADD_FAILURE() << "OK left the designer open: " << Errors.join(u'|').toStdString();
                d->SetModalResult(mrCancel);
            }
        } else {
            // The state is noted while the window lives and judged after it has closed. Closing by
            // btnClose leaves the shown report as it is.
            enabledAgain = d->cbAnlysisType->isEnabled() && d->cbColumnField->isEnabled() && d->ChLiBoxAnalysis->isEnabled();
            EXPECT_EQ(d->cbColumnField->currentText(), QStringLiteral("No. Bukti"));
            Click(d->btnClose);
        }
    };
    // Started before the click, because the click may not return until the designer has closed.
    QTimer::singleShot(200, work); // once the modal loop runs
    Click(analysis);
    // The designer being gone is not enough: the report is built anew after OK, and the pages read
    // below are the new ones once it is idle.
    ASSERT_TRUE(WaitFor([&] { return opened == 1 && w->FormatDesigner() == nullptr && w->ReportIdle(); }));
    QApplication::processEvents();
    // Read from the preview, not from the designer, to show that the accepted definition arrived
    // there.
    const TReportDefinition shown = TReportDefinition::FromXml(w->DefinitionXml());
    EXPECT_TRUE(shown.Root().Flag("SHOWREPORTASANALYSIS"));
    EXPECT_EQ(shown.Root().Child("ANALYSISFIELDS").Integer("ANALYSISTYPE"), 0);
    // The cross-tab shows every voucher of March across, with its amount, and their total.
    QStringList texts;
    // The texts of all pages are gathered without their positions. What is checked is that each
    // value is printed somewhere, not where it stands.
    for (int p = 0; p < w->Report()->PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : w->Report()->PreparedPages().Page(p).Items)
            if (item.Kind == TfrxItemKind::Text)
                texts << item.Text;
    const QString all = texts.join(u'|');
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Begins with a space because it is joined straight to the column name of each query. The
    // expected values are read from the company's file, so they do not pass through the report
    // being tested.
    const QString march = QStringLiteral(" from JV where TRANSDATE between '2024-03-01' and '2024-03-31'");
    const QStringList numbers = RowsOnFile(Company.Path(), QStringLiteral("select JVNUMBER") + march + QStringLiteral(" order by 1"));
    // With no rows the loop below would check nothing and still pass.
    ASSERT_FALSE(numbers.isEmpty());
    for (const QString& n : numbers)
        EXPECT_TRUE(texts.contains(n)) << n.toStdString() << "\n" << all.toStdString();
    // The sum is one more row at the end of the same list, so the grand total is looked for like
    // any amount. It is printed because the column total was ticked in the designer.
    for (const QString& amount : RowsOnFile(Company.Path(), QStringLiteral("select JVAMOUNT") + march) +
                                     RowsOnFile(Company.Path(), QStringLiteral("select sum(JVAMOUNT)") + march))
    {
        // Printed with a heading minus, as the report's numbers are set.
        const QString money = QLocale(QLocale::English, QLocale::UnitedStates).toString(amount.toDouble(), 'f', 2);
        // The text must match a whole printed item: an amount of 1234567.5 is looked for as
        // "1,234,567.50".
        EXPECT_TRUE(texts.contains(money)) << money.toStdString() << "\n" << all.toStdString();
    }
    QTimer::singleShot(200, work); // once the modal loop runs
    Click(analysis);
    // No wait for the report this time, since the designer was closed without OK.
    ASSERT_TRUE(WaitFor([&] { return opened == 2 && w->FormatDesigner() == nullptr; }));
    EXPECT_TRUE(enabledAgain) << "the analysis opened again could not be changed";
}

// A definition from outside (an imported or stored format) with values no designer wrote: the
// designer opens, shows what it can, and OK writes values the report can be built from.
TEST_F(DesignerOptionsTest, OddValuesOfAStoredFormatOpenAndAreWrittenSound)
{
    TReportDefinition prepared = PreparedCopy(JournalClassDefinition());
    prepared.Root().Child("REPORTFOOTERS").List("FOOTER").Add().SetText("TITLE", QStringLiteral("odd"));
    // The texts as a file would hold them, each element found by its path from the root.
    QDomDocument dom;
    ASSERT_TRUE(bool(dom.setContent(prepared.ToXml())));
    // Follows the path from the root, adds the elements that are missing, and makes the text the
    // sole content of the last one. {USEDCOLUMNS, FONTSIZE} with "99999" thus sets the size inside
    // USEDCOLUMNS, not one at the root. Writing to the XML allows texts that a setter for whole
    // numbers could not leave behind, such as an empty margin.
    const auto raw = [&](const QStringList& path, const QString& text) {
        QDomElement e = dom.documentElement();
        for (const QString& step : path) {
            QDomElement next = e.firstChildElement(step);
            if (next.isNull())
                next = e.appendChild(dom.createElement(step)).toElement();
            e = next;
        }
        // The old content goes first; otherwise the new text would be joined to it, and "-7" after
        // "10" would read "10-7".
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(dom.createTextNode(text));
    };
    raw({QStringLiteral("LEFTMARGIN")}, QString());
    raw({QStringLiteral("TOPMARGIN")}, QStringLiteral("-7"));
    raw({QStringLiteral("PAGEORIENTATION")}, QStringLiteral("7"));
    raw({QStringLiteral("CENTOPTION")}, QStringLiteral("9"));
    raw({QStringLiteral("NEGATIFNUMOPTION")}, QStringLiteral("-2"));
    raw({QStringLiteral("THOUSANDSEPARATOR")}, QStringLiteral("xyz"));
    raw({QStringLiteral("USEDCOLUMNS"), QStringLiteral("FONTSIZE")}, QStringLiteral("99999"));
    raw({QStringLiteral("COLUMHEADER"), QStringLiteral("FONTSIZE")}, QStringLiteral("-3"));
    raw({QStringLiteral("ANALYSISFIELDS"), QStringLiteral("CHARTTYPE")}, QStringLiteral("42"));
    raw({QStringLiteral("ANALYSISFIELDS"), QStringLiteral("COLORSTYLE")}, QStringLiteral("-1"));
    TReportDefinition def;
    def.LoadFromXml(dom.toByteArray());
    // The footer line added last gets a kind no designer writes.
    {
        const TRptList footers = def.Root().Child("REPORTFOOTERS").List("FOOTER");
        footers[footers.Count() - 1].SetInteger("FOOTERTYPE", 9);
    }
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFonts);
    // Orientation 7 matches no entry, so none is selected, rather than the first being passed off
    // as the stored choice.
    EXPECT_EQ(d->cboOrientation->currentIndex(), -1);
    QTest::mouseClick(d->SamplePanel(7), Qt::LeftButton, {}, QPoint(5, 5), 30);
    // Sizes are brought into the range the box allows: the 99999 under USEDCOLUMNS shows as 40 in
    // sample 7, and the -3 under COLUMHEADER shows as 6 in sample 6.
    EXPECT_EQ(d->edtFontSize->value(), 40);
    QTest::mouseClick(d->SamplePanel(6), Qt::LeftButton, {}, QPoint(5, 5), 30);
    EXPECT_EQ(d->edtFontSize->value(), 6);
    // The separator is a single character, so of "xyz" the first one is kept.
    EXPECT_EQ(d->edtThousandSep->text(), QStringLiteral("x"));
    // The margins are typed again before OK takes them.
    TypeInto(d->edtLeftMargin, QStringLiteral("12"));
    TypeInto(d->edtTopMargin, QStringLiteral("8"));
    Errors.clear();
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    const TRptNode w = d->Definition();
    EXPECT_EQ(w.Integer("LEFTMARGIN"), 12);
    EXPECT_EQ(w.Integer("TOPMARGIN"), 8);
    // Compared as raw text, since the point is that OK left the entry alone. A reading as a number
    // could hide a rewritten text.
    EXPECT_EQ(w.RawText("PAGEORIENTATION").trimmed(), QStringLiteral("7")) << "no orientation chosen: left as it was";
    // For these options the test asks just for a value from 0 to 2, not for a certain one; 9 and
    // -2 must not survive.
    EXPECT_GE(w.Integer("CENTOPTION"), 0);
    EXPECT_LE(w.Integer("CENTOPTION"), 2);
    EXPECT_GE(w.Integer("NEGATIFNUMOPTION"), 0);
    EXPECT_LE(w.Integer("NEGATIFNUMOPTION"), 2);
    EXPECT_EQ(w.Child("USEDCOLUMNS").Integer("FONTSIZE"), 40);
    // The report is built from what OK wrote.
    TReportDefinition copy = d->ReportDoc().Clone();
    // A known voucher number in the output shows that the report was built with its rows and did
    // not merely come out without an error.
    const QString csv = Csv(copy);
    EXPECT_TRUE(csv.contains(QLatin1String("JV-002"))) << csv.toStdString();
    delete d;
}

// The split of a chart: its values are stored with the split column, dropped when the split is
// dropped, and counted on OK also when the analysis page was not opened.
TEST_F(DesignerOptionsTest, TheSplitValuesGoWithTheSplitField)
{
    TReportDefinition def = PreparedCopy(JournalClassDefinition());
    // The description column is turned into a lookup column of type 6. With its LOOKUPINFO the
    // designer can fill the list of split values from the JV table, which the comparison with the
    // file's rows below confirms.
    const TRptNode split = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION"));
    split.SetInteger("DATATYPE", 6);
    split.SetText("LOOKUPINFO", QStringLiteral("JV.TRANSDESCRIPTION;TRANSDESCRIPTION;TRANSDESCRIPTION;JV"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
    Click(d->cbShowasAnalysis);
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(1)));
    ASSERT_TRUE(designertest::Choose(d->cbColumnField, QStringLiteral("No. Bukti")));
    d->ChLiBoxAnalysis->SetChecked(0, true);
    QApplication::processEvents();
    ASSERT_TRUE(designertest::Choose(d->cbRowChartField, QStringLiteral("Keterangan")));
    const QStringList values = RowsOnFile(Company.Path(), QStringLiteral("select TRANSDESCRIPTION from JV order by 1"));
    // The query has no DISTINCT, so the test data must hold each description once if the list
    // shows each once. At least three are needed, as rows 0, 1 and 2 are ticked below.
    ASSERT_EQ(d->ChLiBoxRowChartFilter->count(), values.size());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(d->ChLiBoxRowChartFilter->item(i)->text(), values[i]);
    // Looks the column up again on each call, so it shows the definition as it stands at that
    // moment.
    const auto storedFilters = [&] { return d->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Lines(); };
    d->ChLiBoxRowChartFilter->setFocus();
    d->ChLiBoxRowChartFilter->SetChecked(0, true);
    d->ChLiBoxRowChartFilter->SetChecked(2, true);
    // The ticks are read from the definition after the list has been left by Tab, and leaving
    // needs the focus set before. Both values come out in one filter line, not in one line each.
    QTest::keyClick(d->ChLiBoxRowChartFilter, Qt::Key_Tab);
    ASSERT_EQ(storedFilters().size(), 1);
    EXPECT_TRUE(storedFilters().front().contains(values[0]) && storedFilters().front().contains(values[2])) << storedFilters().front().toStdString();
    // No split: the values and the split entry go, the list hides.
    ASSERT_TRUE(designertest::Choose(d->cbRowChartField, Txt::NO_COLUMN.Text()));
    // The filter belongs to the used column and the split to the analysis, so dropping the split
    // has to clear both places. A filter left behind would go on narrowing a column that no longer
    // splits anything.
    EXPECT_TRUE(storedFilters().isEmpty());
    EXPECT_EQ(d->Definition().Child("ANALYSISFIELDS").Child("VERTICALOPTION").List("ALIASNAMES").Count(), 0);
    EXPECT_FALSE(d->ChLiBoxRowChartFilter->isVisible());
    // Split again with one value, OK.
    ASSERT_TRUE(designertest::Choose(d->cbRowChartField, QStringLiteral("Keterangan")));
    EXPECT_EQ(d->cbChartType->currentIndex(), 2) << "a split chart shows bars";
    d->ChLiBoxRowChartFilter->setFocus();
    d->ChLiBoxRowChartFilter->SetChecked(1, true);
    QTest::keyClick(d->ChLiBoxRowChartFilter, Qt::Key_Tab);
    ASSERT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    // Cloned while the window still lives, as the document is the window's and the next line
    // deletes it.
    TReportDefinition saved = d->ReportDoc().Clone();
    delete d;

    // Opened again on another page: OK counts the stored value.
    d = ShowDesigner(saved, false, rfpNumbers);
    // The analysis page has not been opened in this window, so its list cannot be what OK counts;
    // the value must come from the stored filter.
    EXPECT_TRUE(PressOK(d)) << Errors.join(u'|').toStdString();
    delete d;
    // Without its value the split chart is refused on OK, on the analysis page.
    saved.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Clear();
    d = ShowDesigner(saved, false, rfpNumbers);
    Errors.clear();
    EXPECT_FALSE(PressOK(d));
    // The message names the split column by its title, and the window goes from the numbers page
    // to the analysis page, where the value can be ticked.
    EXPECT_EQ(Errors.value(0), Txt::NOT_ENTERED.Text().arg(QStringLiteral("Keterangan")));
    EXPECT_EQ(d->CurrentPage(), rfpAnalysis);
    delete d;
}
