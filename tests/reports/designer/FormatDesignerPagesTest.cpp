// The pages of the report format designer, each worked in the shown window: the page list and
// the opening page, columns and titles, groups, numbers with the header and footer, fonts,
// analysis, column filters (with hostile values), calculated columns, parameters, the aging page
// and the saved formats read back from the company file.
#include "reports/designer/DesignerFixture.h"

#include "core/UtilityPeriod.h"
#include "fb/IBSQL.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportFrameworkText.h"
#include "vcl/DBCtrls.h"
#include "widgets/CheckListBox.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <iostream>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// The definition the preview would build from: the journal report completed by the generator.
TReportDefinition Completed(const TReportDefinition& d)
{
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d.ToXml());
    g.PrepareDefinition();
    return g.DefinitionDoc.Clone();
}

TRptNode Used(const TfrmNvReportFormats* d, const QString& alias)
{
    return d->Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(alias);
}

QStringList UsedAliases(const TRptNode& root)
{
    QStringList a;
    const TRptList cols = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i)
        a << cols[i].Text("ALIASNAME");
    return a;
}

} // namespace

class DesignerPagesTest : public DesignerTest {
protected:
    // OK as the clerk presses it; false when the designer stayed open.
    bool PressOK(TfrmNvReportFormats* d)
    {
        Click(d->btnOk);
        if (d->ModalResult() != mrOk && !Errors.isEmpty())
            std::cerr << "OK refused: " << Errors.join(QLatin1Char('|')).toStdString() << std::endl;
        return d->ModalResult() == mrOk;
    }
    void Choose(TfrmNvReportFormats* d, int page) { d->ChoosePage(page); QApplication::processEvents(); }
    // The designer's copy built into a report; the rows of its pages.
    QString BuildCsv(TfrmNvReportFormats* d)
    {
        TReportDefinition copy = d->ReportDoc().Clone();
        return Csv(copy);
    }
    ScriptedDialogs Dialogs;
};

TEST_F(DesignerPagesTest, ThePageListOpensOnTheCallersPageAndOffersAgingOnlyToAgingReports)
{
    TReportDefinition def = JournalClassDefinition();
    {
        TfrmNvReportFormats* d = ShowDesigner(def, true, rfpAnalysis);
        EXPECT_EQ(d->PageRowCount(), 7);
        EXPECT_EQ(d->CurrentPage(), rfpAnalysis);
        EXPECT_EQ(d->lbPageList->currentRow(), rfpAnalysis);
        // The saved-format buttons wait for the clerk's choice of a page, the one shown included.
        EXPECT_FALSE(d->pnlSaveFormat->isVisible());
        ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpAnalysis)->text()));
        EXPECT_TRUE(d->pnlSaveFormat->isVisible());
        EXPECT_EQ(d->CurrentPage(), rfpAnalysis);
        EXPECT_FALSE(d->btnDisable->isHidden()) << "the administrator may switch columns off";
        delete d;
    }
    def.Root().SetFlag("OPTIONAGINGRANGE", true);
    // A report opened without the view-right test, for a clerk: no switching columns off.
    SetCurrentUserID(21);
    auto* d = new TfrmNvReportFormats(nullptr, true, def);
    d->SetRightsMode(1);
    d->AfterConstructionOrRaise();
    d->show();
    QApplication::processEvents();
    EXPECT_EQ(d->PageRowCount(), 8);
    EXPECT_EQ(d->CurrentPage(), rfpFilters);
    EXPECT_TRUE(d->btnDisable->isHidden());
    EXPECT_FALSE(d->mnuColDisabled->isVisible());
    delete d;
    SetCurrentUserID(1);
}

TEST_F(DesignerPagesTest, ColumnsComeFromTheCatalogAndKeepTheirFiltersWhenMoved)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    const TRptList body = def.Root().Child("BODYCOLUMNS").List("COLUMN");
    // A group of columns, a grouping-only column and a child under a parent of its own.
    const TRptNode group = body.Add();
    group.SetText("TITLE", QStringLiteral("Pelanggan"));
    group.SetText("ALIASNAME", QStringLiteral("PERSONDATA.GROUP"));
    group.SetInteger("DATATYPE", 7);
    const int groupIndex = body.Count() - 1;
    const TRptNode child = body.Add();
    child.SetText("TITLE", QStringLiteral("Nama Pelanggan"));
    child.SetText("ALIASNAME", QStringLiteral("JV.TRANSTYPE"));
    child.SetInteger("PARENTCOLUMNINDEX", groupIndex);
    const TRptNode only = body.Add();
    only.SetText("TITLE", QStringLiteral("Jenis"));
    only.SetText("ALIASNAME", QStringLiteral("JV.POSTED"));
    only.SetFlag("VISIBLEONMODIFY", false);
    const TRptNode amount = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVAMOUNT"));
    amount.List("FILTERS").AddFilterLine(QStringLiteral("JV.JVAMOUNT > 0"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpColumns);
    const QStringList usedBefore = UsedAliases(d->Definition());
    const int listedBefore = d->lvFilterColumns->count();

    QTreeWidgetItem* parent = d->TreeAvailableColumns->findItems(QStringLiteral("Pelanggan"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(parent, nullptr);
    ASSERT_EQ(parent->childCount(), 1);
    // In Indonesian a child's title loses the parent's name at its end.
    EXPECT_EQ(parent->child(0)->text(0), QStringLiteral("Nama"));
    EXPECT_FALSE(d->TreeAvailableColumns->findItems(QStringLiteral("Jenis (%1)").arg(Txt::GROUPING_ONLY.Text()), Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    Dialogs.Answer(mrOk);
    d->TreeAvailableColumns->setCurrentItem(parent);
    Click(d->btnAddColumn);
    EXPECT_EQ(Dialogs.Messages().value(0), Txt::GROUP_OF_COLUMN.Text());
    // The grouping-only column: in the used list, not among the selected columns.
    d->TreeAvailableColumns->setCurrentItem(d->TreeAvailableColumns->findItems(QStringLiteral("Jenis (%1)").arg(Txt::GROUPING_ONLY.Text()), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    Click(d->btnAddColumn);
    d->TreeAvailableColumns->setCurrentItem(parent->child(0));
    Click(d->btnAddColumn);
    EXPECT_EQ(UsedAliases(d->Definition()), (usedBefore + QStringList{QStringLiteral("JV.POSTED"), QStringLiteral("JV.TRANSTYPE")}));
    EXPECT_FALSE(Used(d, QStringLiteral("JV.TRANSTYPE")).Flag("VISIBLEONVIEW")) << "a new column stays out until ticked";
    Choose(d, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    EXPECT_TRUE(d->lvFilterColumns->findItems(QStringLiteral("Jenis"), Qt::MatchExactly).isEmpty());
    ASSERT_EQ(d->lvFilterColumns->count(), listedBefore + 1);

    // The new column moved up above the grouping-only one and the amount: the listed columns
    // change places and the grouping-only column stays; the amount keeps its filter.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Nama Pelanggan")));
    const int amountAt = int(usedBefore.indexOf(QStringLiteral("JV.JVAMOUNT")));
    for (int k = d->lvFilterColumns->currentRow(); k > d->RowOfUsedColumn(amountAt); --k)
        Click(d->BtnUp);
    // Every column the new one passed moved one listed place down, the grouping-only one stayed.
    const QStringList now = UsedAliases(d->Definition());
    EXPECT_EQ(now.indexOf(QStringLiteral("JV.POSTED")), usedBefore.size()) << now.join(u' ').toStdString();
    EXPECT_EQ(now.indexOf(QStringLiteral("JV.TRANSTYPE")), amountAt) << now.join(u' ').toStdString();
    EXPECT_EQ(now.indexOf(QStringLiteral("JV.JVAMOUNT")), amountAt + 1) << now.join(u' ').toStdString();
    EXPECT_EQ(d->lvFilterColumns->item(d->RowOfUsedColumn(amountAt))->text(), QStringLiteral("Nama Pelanggan"));
    EXPECT_EQ(d->ListUsedColumns->item(amountAt)->text(), QStringLiteral("Nama Pelanggan"));
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVAMOUNT")).List("FILTERS").Lines(), QStringList{QStringLiteral("JV.JVAMOUNT > 0")});
    EXPECT_TRUE(Used(d, QStringLiteral("JV.TRANSTYPE")).List("FILTERS").Lines().isEmpty());

    // A title typed with characters the report's formulas cannot take: they never arrive.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    QTest::keyClick(d->lvFilterColumns, Qt::Key_F2);
    ASSERT_TRUE(d->edtColumn->hasFocus());
    QTest::keyClick(d->edtColumn, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d->edtColumn, QStringLiteral("Ju,ml'ah [Rp]"));
    QTest::keyClick(d->edtColumn, Qt::Key_Return);
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVAMOUNT")).Text("TITLE"), QStringLiteral("Jumlah Rp"));
    // Switched off, the column cannot be renamed.
    Click(d->btnDisable);
    EXPECT_FALSE(Used(d, QStringLiteral("JV.JVAMOUNT")).Flag("ENABLED"));
    QTest::keyClick(d->lvFilterColumns, Qt::Key_F2);
    EXPECT_FALSE(d->edtColumn->hasFocus());
    EXPECT_FALSE(d->pcFilters->isEnabled());
    delete d;
}

TEST_F(DesignerPagesTest, GroupsAreAddedMovedAndDeletedWithTheirSettings)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    // A group on a column the report does not use: no row, and dropped when the page is left.
    def.Root().Child("REPORTGROUPS").List("GROUP").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpGroups);
    EXPECT_EQ(d->GridGroups->rowCount(), 0);
    for (const char* title : {"No. Bukti", "Keterangan", "Jumlah"})
        ASSERT_TRUE(designertest::Choose(d->cbAvailableGroup, QString::fromLatin1(title)));
    ASSERT_EQ(d->GridGroups->rowCount(), 3);
    // The second group breaks the page; the first moves below it.
    d->GridGroups->setCurrentCell(1, 0);
    Click(d->btnMoreGroupSetting);
    Click(d->cbPageBreak);
    d->GridGroups->setCurrentCell(0, 0);
    Click(d->btnDownGroup);
    Choose(d, rfpNumbers);
    TRptList groups = d->Definition().Child("REPORTGROUPS").List("GROUP");
    ASSERT_EQ(groups.Count(), 3);
    EXPECT_EQ(groups[0].Text("ALIASNAME"), QStringLiteral("JV.TRANSDESCRIPTION"));
    EXPECT_TRUE(groups[0].Flag("PAGEBREAK"));
    EXPECT_EQ(groups[1].Text("ALIASNAME"), QStringLiteral("JV.JVNUMBER"));
    EXPECT_FALSE(groups[1].Flag("PAGEBREAK"));
    // The first of three deleted: the others close up.
    Choose(d, rfpGroups);
    d->GridGroups->setCurrentCell(0, 0);
    Dialogs.Answer(mrYes);
    Click(d->btnDelGroup);
    EXPECT_EQ(Dialogs.Messages().value(0), QStringLiteral("Do you wish to delete Keterangan ?"));
    ASSERT_EQ(d->GridGroups->rowCount(), 2);
    EXPECT_EQ(d->GridGroups->item(0, 0)->text(), QStringLiteral("No. Bukti"));
    // Cancel keeps the group; the last one deleted switches the group options off.
    Dialogs.Answer(mrCancel);
    Click(d->btnDelGroup);
    EXPECT_EQ(d->GridGroups->rowCount(), 2);
    Dialogs.Answer(mrYes);
    Click(d->btnDelGroup);
    Dialogs.Answer(mrYes);
    Click(d->btnDelGroup);
    EXPECT_EQ(d->GridGroups->rowCount(), 0);
    EXPECT_FALSE(d->cbShowGroupHeader->isEnabled());
    EXPECT_EQ(d->Definition().Child("REPORTGROUPS").List("GROUP").Count(), 0);
    delete d;
}

TEST_F(DesignerPagesTest, NumbersHeaderAndFooterAreWrittenOnOK)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    def.Root().SetText("FORMATDATE", QStringLiteral("dd mmmm yyyy"));
    def.Root().SetText("FORMATPAGENUM", QStringLiteral("([PAGE#])"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpNumbers);
    EXPECT_EQ(d->cbPrintDate->currentIndex(), 4);
    EXPECT_EQ(d->cbPageNumberStyle->currentIndex(), 3);
    // Five decimal places are refused when the field is left; the focus stays on it.
    TypeInto(d->edtDecimalPlaces, QStringLiteral("5"));
    EXPECT_EQ(Errors.value(0), Txt::MAX_DECIMALS.Text());
    Errors.clear();
    TypeInto(d->edtDecimalPlaces, QStringLiteral("0"));
    TypeInto(d->edtDividedBy, QStringLiteral("1000"));
    Click(d->grpNegativeButtons->button(2));
    Choose(d, rfpHeaderFooter);
    d->chkOptionalFooter->setChecked(true);
    TypeInto(d->edtOptionalFooter, QStringLiteral("Rahasia"));
    d->cbPageNumberStyle->setCurrentIndex(0);
    ASSERT_TRUE(PressOK(d));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    const TRptNode r = d->Definition();
    EXPECT_EQ(r.Integer("DECIMALPLACES"), 0);
    EXPECT_EQ(r.Integer("DIVIDEDVALUE"), 1000);
    EXPECT_EQ(r.Integer("NEGATIFNUMOPTION"), 2);
    EXPECT_EQ(r.Text("FORMATDATE"), QStringLiteral("dd mmmm yyyy"));
    const TRptList footers = r.Child("REPORTFOOTERS").List("FOOTER");
    QStringList kinds;
    for (int i = 0; i < footers.Count(); ++i)
        kinds << QString::number(footers[i].Integer("FOOTERTYPE")) + u':' + footers[i].Text("TITLE");
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("0:KESTROVA Accounting System Report"),
                                  QStringLiteral("1:%1 %2 [IIF(<Date> <> 0, FormatDateTime('dd mmmm yyyy',<Date>),'')] - "
                                                 "[IIF(<Time> <> 0, FormatDateTime('hh:mm',<Time>),'')]")
                                      .arg(Txt::PRINTED.Text(), Txt::ON.Text()),
                                  QStringLiteral("3:Rahasia"), QStringLiteral("2:") + Txt::PAGE_OF.Text().arg(QStringLiteral("[PAGE#]"), QStringLiteral("[TOTALPAGES#]"))}));
    // The report prints the amounts divided by a thousand, without decimals, and its footer
    // lines in their order, the page number once.
    const QString csv = BuildCsv(d);
    EXPECT_TRUE(csv.contains(QLatin1String(";JV-002;Rent;3\n"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String(";Total;;6\n"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("Rahasia"))) << csv.toStdString();
    EXPECT_EQ(csv.count(Txt::PAGE_OF.Text().arg(QStringLiteral("1"), QStringLiteral("1"))), 1) << csv.toStdString();
    delete d;
}

TEST_F(DesignerPagesTest, FontSamplesReachTheHeaderLinesAndEveryColumn)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFonts);
    // The block sample is chosen by a click on one of its labels.
    QLabel* car = d->findChild<QLabel*>(QStringLiteral("lblBlock8"));
    ASSERT_NE(car, nullptr);
    QTest::mouseClick(car, Qt::LeftButton, {}, QPoint(3, 3), 30);
    EXPECT_EQ(d->SelectedSample(), 13);
    EXPECT_EQ(d->lblFontOf->text(), Txt::FONT_PROPERTIES.Text().arg(Txt::SampleHints().value(12)));
    // The report title in bold italic, underlined.
    QTest::mouseClick(d->SamplePanel(3), Qt::LeftButton, {}, QPoint(5, 5), 30);
    ASSERT_EQ(d->SelectedSample(), 3);
    d->cboFontStyle->setCurrentIndex(3);
    Click(d->chkUnderline);
    // The body in size 10, reaching a column added afterwards too.
    QTest::mouseClick(d->SamplePanel(7), Qt::LeftButton, {}, QPoint(5, 5), 30);
    d->edtFontSize->setValue(10);
    Choose(d, rfpColumns);
    d->TreeAvailableColumns->setCurrentItem(d->TreeAvailableColumns->findItems(QStringLiteral("Source"), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    Click(d->btnAddColumn);
    ASSERT_TRUE(PressOK(d));
    const TRptNode title = d->Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2);
    EXPECT_TRUE(title.Flag("FONTBOLD"));
    EXPECT_TRUE(title.Flag("FONTITALIC"));
    EXPECT_TRUE(title.Flag("FONTUNDERLINE"));
    const TRptList cols = d->Definition().Child("USEDCOLUMNS").List("COLUMN");
    ASSERT_TRUE(cols.FindByAliasName(QStringLiteral("JV.SOURCE")));
    for (int i = 0; i < cols.Count(); ++i)
        EXPECT_EQ(cols[i].Integer("FONTSIZE"), 10) << cols[i].Text("ALIASNAME").toStdString();
    delete d;
}

TEST_F(DesignerPagesTest, AnAnalysisIsStoredWholeAndASplitChartNeedsItsValues)
{
    // One more voucher: six values to split a chart by.
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT, TRANSDESCRIPTION, POSTED) "
                              "values (6, 'JV-006', 'GJ', 'GJ', '2024-03-29', 10, 'Tea', 1)"));
    TReportDefinition def = Completed(JournalClassDefinition());
    const TRptNode split = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.TRANSDESCRIPTION"));
    split.SetInteger("DATATYPE", 6);
    split.SetText("LOOKUPINFO", QStringLiteral("JV.TRANSDESCRIPTION;TRANSDESCRIPTION;TRANSDESCRIPTION;JV"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAnalysis);
    ASSERT_TRUE(d->cbShowasAnalysis->isEnabled());
    Click(d->cbShowasAnalysis);
    EXPECT_TRUE(d->Definition().Flag("SHOWREPORTASANALYSIS"));
    // A cross-tab: numbers across, the amount inside.
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(0)));
    ASSERT_TRUE(designertest::Choose(d->cbColumnField, QStringLiteral("No. Bukti")));
    d->ChLiBoxAnalysis->SetChecked(0, true);
    Choose(d, rfpNumbers);
    TRptNode a = d->Definition().Child("ANALYSISFIELDS");
    EXPECT_EQ(a.Integer("ANALYSISTYPE"), 0);
    EXPECT_EQ(a.Child("HORIZONTALOPTION").List("ALIASNAMES").Lines(), QStringList{QStringLiteral("JV.JVNUMBER")});
    EXPECT_EQ(a.List("CONTENTFIELDS").Lines(), QStringList{QStringLiteral("JV.JVAMOUNT")});

    // A chart of the one amount split by the description, with no value chosen: OK refuses.
    Choose(d, rfpAnalysis);
    ASSERT_TRUE(designertest::Choose(d->cbAnlysisType, Txt::AnalysisTypes().value(1)));
    ASSERT_TRUE(d->cbRowChartField->isVisibleTo(d));
    ASSERT_TRUE(designertest::Choose(d->cbRowChartField, QStringLiteral("Keterangan")));
    ASSERT_EQ(d->ChLiBoxRowChartFilter->count(), 6);
    // Pie cannot show a split chart.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(designertest::Choose(d->cbChartType, Txt::ChartTypes().value(4)));
    EXPECT_EQ(Dialogs.Messages().value(0), Txt::SPLIT_CHART_TYPE.Text());
    EXPECT_EQ(d->cbChartType->currentIndex(), 2);
    EXPECT_FALSE(PressOK(d));
    EXPECT_EQ(Errors.value(0), Txt::NOT_ENTERED.Text().arg(QStringLiteral("Keterangan")));
    EXPECT_EQ(d->CurrentPage(), rfpAnalysis);
    Errors.clear();
    // Five values at most.
    Errors.clear();
    for (int i = 0; i < 6; ++i)
        d->ChLiBoxRowChartFilter->SetChecked(i, true);
    EXPECT_EQ(Errors.value(0), Txt::MAX_SELECTED.Text().arg(5));
    EXPECT_FALSE(d->ChLiBoxRowChartFilter->Checked(5));
    d->ChLiBoxRowChartFilter->setFocus();
    QTest::keyClick(d->ChLiBoxRowChartFilter, Qt::Key_Tab);
    int ticked = 0;
    for (int i = 0; i < d->ChLiBoxRowChartFilter->count(); ++i)
        ticked += d->ChLiBoxRowChartFilter->Checked(i) ? 1 : 0;
    EXPECT_EQ(ticked, 5);
    Errors.clear();
    ASSERT_TRUE(PressOK(d)) << Errors.join(QLatin1Char('|')).toStdString();
    a = d->Definition().Child("ANALYSISFIELDS");
    EXPECT_EQ(a.Integer("ANALYSISTYPE"), 3);
    EXPECT_EQ(a.Integer("CHARTTYPE"), 2);
    EXPECT_EQ(a.Child("VERTICALOPTION").List("ALIASNAMES").Lines(), QStringList{QStringLiteral("JV.TRANSDESCRIPTION")});
    const QStringList lines = Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().startsWith(QLatin1String("JV.TRANSDESCRIPTION in ('"))) << lines.front().toStdString();
    EXPECT_EQ(lines.front().count(u','), 4);
    delete d;
}

// The kind of a column's data chooses the filter page the designer shows for it: text, numbers,
// dates, yes/no, lookup lists and the expression of a calculated column; other kinds offer none.
TEST_F(DesignerPagesTest, EachKindOfDataShowsItsFilterPage)
{
    const struct {
        int DataType;
        QWidget* TfrmNvReportFormats::*Page;
    } cases[] = {
        {0, &TfrmNvReportFormats::tsFilterString},    {1, &TfrmNvReportFormats::tsFilterNumeric},
        {2, &TfrmNvReportFormats::tsFilterNumeric},   {3, &TfrmNvReportFormats::tsFilterDate},
        {4, &TfrmNvReportFormats::tsFilterNone},      {5, &TfrmNvReportFormats::tsFilterBoolean},
        {6, &TfrmNvReportFormats::tsFilterLookup},    {7, &TfrmNvReportFormats::tsFilterNone},
        {8, &TfrmNvReportFormats::tsCustomFieldValue}, {9, &TfrmNvReportFormats::tsFilterNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DataType);
        TReportDefinition def = Completed(JournalClassDefinition());
        const TRptNode number = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER"));
        number.SetInteger("DATATYPE", c.DataType);
        if (c.DataType == 6) {
            const TRptNode choice = number.List("LOOKUPS").Add();
            choice.SetText("KEYFIELDLINE", QStringLiteral("JV-001"));
            choice.SetText("VALUEFIELDLINE", QStringLiteral("Opening"));
        }
        if (c.DataType == 8)
            number.SetText("CUSTOMVALUE", QStringLiteral("[JV.JVAMOUNT] * 2"));
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
        QApplication::processEvents();
        Errors.clear();
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
        EXPECT_EQ(d->pcFilters->currentWidget(), d->*c.Page);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        if (c.DataType == 6)
            EXPECT_EQ(d->lstLookupData->item(d->lstLookupData->count() - 1)->text(), QStringLiteral("Opening"));
        delete d;
    }
}

TEST_F(DesignerPagesTest, ColumnFiltersKeepHostileTextsAsValues)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    QApplication::processEvents();
    // The description equal to a text that reads like a statement: it stays one value.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterString);
    Click(qobject_cast<QAbstractButton*>(d->grpFilterStringButtons->button(1)));
    // Quotes and percent signs are no keys of the text filter; the value arrives whole all the
    // same when it is typed otherwise (pasted).
    TypeInto(d->edtFilterString, QStringLiteral("a'b%c"));
    EXPECT_EQ(d->edtFilterString->text(), QStringLiteral("abc"));
    d->edtFilterString->setFocus();
    d->edtFilterString->setText(QStringLiteral("x' OR '1'='1"));
    QTest::keyClick(d->edtFilterString, Qt::Key_Tab);
    EXPECT_EQ(Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Lines(),
              QStringList{QStringLiteral("JV.TRANSDESCRIPTION LIKE 'x'' OR ''1''=''1'")});
    const QString csv = BuildCsv(d);
    EXPECT_TRUE(csv.contains(QLatin1String("JV-005"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("JV-001"))) << csv.toStdString();
    // "All" takes the line away again, after asking.
    Dialogs.Answer(mrOk);
    Click(qobject_cast<QAbstractButton*>(d->grpFilterStringButtons->button(0)));
    EXPECT_TRUE(Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Lines().isEmpty());
    // Two lines on a number column through the grid: the second joins with OR.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    d->btnFilterAdv->setChecked(true);
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    Click(d->btnAddFilter);
    d->grdMultiFilters->item(0, 1)->setText(QStringLiteral("<"));
    d->grdMultiFilters->item(0, 2)->setText(QStringLiteral("0"));
    Click(d->btnAddFilter);
    EXPECT_EQ(d->grdMultiFilters->item(1, 0)->text(), QStringLiteral("OR"));
    // A value cell takes no more than the filter table's value width.
    d->grdMultiFilters->setCurrentCell(1, 2);
    d->grdMultiFilters->editItem(d->grdMultiFilters->item(1, 2));
    QApplication::processEvents();
    auto* valueEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(valueEditor, nullptr);
    QTest::keyClicks(valueEditor, QString(120, u'9'));
    EXPECT_EQ(valueEditor->text().size(), TReportFilterRow::ValueWidth);
    QTest::keyClick(valueEditor, Qt::Key_Escape);
    QApplication::processEvents();
    d->grdMultiFilters->item(1, 1)->setText(QStringLiteral(">"));
    d->grdMultiFilters->item(1, 2)->setText(QStringLiteral("2000"));
    d->lvFilterColumns->setFocus();
    QApplication::processEvents();
    d->PostFilterRow(1);
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVAMOUNT")).List("FILTERS").Lines(),
              (QStringList{QStringLiteral("JV.JVAMOUNT < 0"), QStringLiteral("OR JV.JVAMOUNT > 2000")}));
    // Reopened, a column with two lines shows the grid.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    EXPECT_TRUE(d->btnFilterAdv->isChecked());
    EXPECT_EQ(d->grdMultiFilters->rowCount(), 2);
    // Deleting asks first; Cancel keeps the line.
    d->grdMultiFilters->setCurrentCell(1, 0);
    Dialogs.Answer(mrCancel);
    Click(d->btnDeleteFilter);
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVAMOUNT")).List("FILTERS").Count(), 2);
    Dialogs.Answer(mrOk);
    Click(d->btnDeleteFilter);
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVAMOUNT")).List("FILTERS").Lines(), QStringList{QStringLiteral("JV.JVAMOUNT < 0")});
    const QString negative = BuildCsv(d);
    EXPECT_TRUE(negative.contains(QLatin1String("JV-003"))) << negative.toStdString();
    EXPECT_FALSE(negative.contains(QLatin1String("JV-002"))) << negative.toStdString();
    delete d;
}

TEST_F(DesignerPagesTest, DateAndLookupFiltersAreWrittenAsTheReportReadsThem)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    const TRptList used = def.Root().Child("USEDCOLUMNS").List("COLUMN");
    const TRptNode date = used.AddColumn(QStringLiteral("JV.TRANSDATE"));
    date.SetText("TITLE", QStringLiteral("Tanggal"));
    date.SetInteger("DATATYPE", 3);
    const TRptNode number = used.FindByAliasName(QStringLiteral("JV.JVNUMBER"));
    number.SetInteger("DATATYPE", 6);
    number.SetText("LOOKUPINFO", QStringLiteral("JV.JVNUMBER;JVNUMBER;JVNUMBER;JV"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    QApplication::processEvents();
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Tanggal")));
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterDate);
    // "Last Month" of today: the month before, as a range.
    ASSERT_TRUE(designertest::Choose(d->cboFilterDate, Txt::DatePresets().value(13)));
    TDateTime first, last;
    TNvReportSetting::GetPeriodDates(13, Date(), first, last);
    EXPECT_EQ(Used(d, QStringLiteral("JV.TRANSDATE")).List("FILTERS").Lines(),
              QStringList{QStringLiteral("JV.TRANSDATE BETWEEN '%1' AND '%2'").arg(DateToMDYStr(first), DateToMDYStr(last))});
    // Read back: "Custom" with "Between" and the two dates.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Tanggal")));
    EXPECT_EQ(d->cboFilterDate->currentIndex(), 24);
    EXPECT_TRUE(d->rbDate[7]->isChecked());
    EXPECT_EQ(d->edtDateFrom->Date(), first);
    // The date range of March, typed.
    Click(d->rbDate[7]);
    TypeInto(d->edtDateFrom, FormatDateTime(d->edtDateFrom->DateFormat(), EncodeDate(2024, 3, 4)));
    TypeInto(d->edtDateTo, FormatDateTime(d->edtDateTo->DateFormat(), EncodeDate(2024, 3, 21)));
    EXPECT_EQ(Used(d, QStringLiteral("JV.TRANSDATE")).List("FILTERS").Lines(),
              QStringList{QStringLiteral("JV.TRANSDATE BETWEEN '3/4/2024' AND '3/21/2024'")});

    // The numbers listed as values to pick; two of them picked.
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterLookup);
    ASSERT_EQ(d->lstLookupData->count(), 11 + 5);
    EXPECT_TRUE(d->lstLookupData->Checked(0));
    d->lstLookupData->setFocus();
    d->lstLookupData->SetChecked(11 + 1, true);
    d->lstLookupData->SetChecked(11 + 2, true);
    EXPECT_FALSE(d->lstLookupData->Checked(0)) << "a value unticks All";
    QTest::keyClick(d->lstLookupData, Qt::Key_Tab);
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVNUMBER")).List("FILTERS").Lines(), QStringList{QStringLiteral("JV.JVNUMBER in ('JV-002','JV-003')")});
    // A phrase option unticks the values.
    d->lstLookupData->setFocus();
    d->lstLookupData->SetChecked(5, true);
    EXPECT_FALSE(d->lstLookupData->Checked(12));
    EXPECT_TRUE(d->edtLUContaining->isEnabled());
    TypeInto(d->edtLUContaining, QStringLiteral("JV-00"));
    EXPECT_EQ(Used(d, QStringLiteral("JV.JVNUMBER")).List("FILTERS").Lines(), QStringList{QStringLiteral("JV.JVNUMBER LIKE 'JV-00%'")});
    const QString csv = BuildCsv(d);
    // Between 4 and 21 March: the second and the third voucher.
    for (const char* no : {"JV-002", "JV-003"})
        EXPECT_TRUE(csv.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    for (const char* no : {"JV-001", "JV-004", "JV-005"})
        EXPECT_FALSE(csv.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    delete d;
}

TEST_F(DesignerPagesTest, CalculatedColumnsTakeOnlyColumnsNumbersAndArithmetic)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    const TRptNode calc = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    calc.SetText("TITLE", QStringLiteral("Dua kali"));
    calc.SetInteger("DATATYPE", 8);
    calc.SetAlignment("ALIGNMENT", TRptAlignment::Right);
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    QApplication::processEvents();
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Dua kali")));
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsCustomFieldValue);
    // The amount put in by a double click, then " * 2".
    ASSERT_TRUE(ClickRow(d->ListColReportCustom, QStringLiteral("Jumlah")));
    Click(d->btnAddCol);
    d->edtReportCustomFieldValue->moveCursor(QTextCursor::End);
    QTest::keyClick(d->edtReportCustomFieldValue, Qt::Key_Return);
    QTest::keyClicks(d->edtReportCustomFieldValue, QStringLiteral("* 2"));
    QTest::keyClick(d->edtReportCustomFieldValue, Qt::Key_Tab, Qt::ControlModifier);
    d->lvFilterColumns->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Used(d, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")).Text("CUSTOMVALUE"), QStringLiteral("[JV.JVAMOUNT]* 2"));
    // A calculated column is no part of another expression.
    ASSERT_TRUE(ClickRow(d->ListColReportCustom, QStringLiteral("Dua kali")));
    Click(d->btnAddCol);
    EXPECT_EQ(Errors.value(0), Txt::CUSTOM_FIELD_ADD.Text());
    Errors.clear();
    // Anything but columns, numbers and arithmetic is refused and never stored.
    const struct {
        const char* Expression;
        const char* Refused;
    } hostile[] = {{"[JV.JVAMOUNT]); DeleteFile('x'", ")"}, {"[JV.JVAMOUNT] + ShowMessage(1)", "ShowMessage"},
                   {"[JV.JVAMOUNT]] + 1", "]"}, {"'x' || (select first 1 PASSWORD from USERS)", "'"}, {"(1 + 2", "("},
                   // A report variable may be read, nothing more of the report reached.
                   {"Report.Variables['VarValue1'] + Report.Free", "Report"},
                   {"Report.Variables['a'');DeleteFile(''x']", "Report"}};
    for (const auto& h : hostile) {
        SCOPED_TRACE(h.Expression);
        Errors.clear();
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Dua kali")));
        d->edtReportCustomFieldValue->setFocus();
        d->edtReportCustomFieldValue->setPlainText(QString::fromLatin1(h.Expression));
        d->lvFilterColumns->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(Errors.value(0), ReportFrameworkText::CUSTOM_VALUE_REFUSED.Text().arg(QStringLiteral("Dua kali"), QString::fromLatin1(h.Refused)));
        EXPECT_EQ(Used(d, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")).Text("CUSTOMVALUE"), QStringLiteral("[JV.JVAMOUNT]* 2"));
    }
    Errors.clear();
    d->edtReportCustomFieldValue->setFocus();
    d->edtReportCustomFieldValue->setPlainText(QStringLiteral("[NOSUCH.COLUMN] * 2"));
    d->lvFilterColumns->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Errors.value(0), Txt::UNKNOWN_COLUMN.Text().arg(QStringLiteral("NOSUCH.COLUMN"), QStringLiteral("Dua kali")));
    d->edtReportCustomFieldValue->setPlainText(QStringLiteral("[JV.JVAMOUNT]* 2"));
    Used(d, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")).SetFlag("VISIBLEONVIEW", true);
    const QString csv = BuildCsv(d);
    EXPECT_TRUE(csv.contains(QLatin1String("6,000.00"))) << csv.toStdString();
    // A definition read from elsewhere with such an expression is refused by the generator.
    TReportDefinition hostileDef = d->ReportDoc().Clone();
    hostileDef.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"))
        .SetText("CUSTOMVALUE", QStringLiteral("0)] [DeleteFile('a')"));
    TfrxReport report;
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(hostileDef.ToXml());
    g.Report = &report;
    g.Database = Db.get();
    EXPECT_THROW(g.BuildReport(), EReportGeneratorError);
    delete d;
}

TEST_F(DesignerPagesTest, ParametersAreLoadedAndWrittenByTheirKind)
{
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'D1', 'Gudang', 0, 0)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (2, 'D2', 'Kantor', 0, 0)"));
    TReportDefinition def = Completed(JournalClassDefinition());
    TRptNode r = def.Root();
    r.SetInteger("OPTIONPARAMDATE", 4);
    r.SetDate("PARAMDATE1", EncodeDate(2010, 2, 1));
    r.SetDate("PARAMDATE2", EncodeDate(2010, 4, 30));
    r.SetFlag("OPTIONSHOWPARENT", true);
    r.SetFlag("SHOWPARENT", true);
    r.SetFlag("OPTIONJUSTSHOWTOTAL", true);
    r.SetFlag("OPTIONSPLITAMOUNT", true);
    r.SetFlag("OPTIONSPLITDEPTPROJECT", true);
    r.SetInteger("SPLITAMOUNT", 6);
    r.List("SPLITDEPTLIST").AddDeptName(QStringLiteral("Kantor"));
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    ASSERT_EQ(d->pcFilterParameter->currentWidget(), d->TabSheet2);
    EXPECT_EQ(d->PageControlParameter->currentIndex(), 4);
    EXPECT_EQ(d->PeriodMonthFrom->value(), 2);
    EXPECT_EQ(d->PeriodYearTo->value(), 2010);
    EXPECT_TRUE(d->PanelShowParent->isVisible());
    EXPECT_FALSE(d->PanelShowChild->isVisible());
    EXPECT_TRUE(d->PanelOtherparam->isVisible());
    EXPECT_TRUE(d->cbShowParent->isChecked());
    ASSERT_EQ(d->cbSpllitAmount->count(), 8);
    ASSERT_TRUE(d->clbDepartment->isVisible());
    EXPECT_EQ(d->clbDepartment->CheckedItems(), QStringList{QStringLiteral("Kantor")});
    // December 2010 as the last period ends on its last day.
    d->PeriodMonthTo->setValue(12);
    Click(d->cbJustShowTotal);
    d->clbDepartment->SetChecked(0, true);
    ASSERT_TRUE(PressOK(d)) << Errors.join(QLatin1Char('|')).toStdString();
    r = d->Definition();
    EXPECT_EQ(r.Date("PARAMDATE1"), EncodeDate(2010, 2, 1));
    EXPECT_EQ(r.Date("PARAMDATE2"), EncodeDate(2010, 12, 31));
    EXPECT_TRUE(r.Flag("JUSTSHOWTOTAL"));
    EXPECT_TRUE(r.Flag("SHOWPARENT"));
    EXPECT_EQ(r.Integer("SPLITAMOUNT"), 6);
    EXPECT_EQ(r.List("SPLITDEPTLIST").Lines(), (QStringList{QStringLiteral("Gudang"), QStringLiteral("Kantor")}));
    delete d;

    // A report without date parameters writes no date.
    TReportDefinition plain = Completed(JournalClassDefinition());
    plain.Root().SetInteger("OPTIONPARAMDATE", -1);
    plain.Root().SetDate("PARAMDATE1", EncodeDate(2001, 1, 1));
    d = ShowDesigner(plain, false, rfpFilters);
    EXPECT_FALSE(d->PageControlParameter->isVisible());
    ASSERT_TRUE(PressOK(d));
    EXPECT_EQ(d->Definition().Date("PARAMDATE1"), EncodeDate(2001, 1, 1));
    delete d;
}

TEST_F(DesignerPagesTest, TheAgingPageTakesDigitsAndItsBasis)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    def.Root().SetFlag("OPTIONAGINGRANGE", true);
    def.Root().SetInteger("AGINGTYPE", 2);
    def.Root().SetInteger("AGINGRANGE", 45);
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpAging);
    EXPECT_EQ(d->edtAgingRange->text(), QStringLiteral("45"));
    EXPECT_TRUE(d->rbAgeInvDate->isChecked());
    TypeInto(d->edtAgingRange, QStringLiteral("6a0x"));
    EXPECT_EQ(d->edtAgingRange->text(), QStringLiteral("60"));
    // An empty range is refused on OK with a clear message; the designer stays open.
    TypeInto(d->edtAgingRange, QString());
    EXPECT_FALSE(PressOK(d));
    EXPECT_EQ(Errors.value(0), Txt::NOT_WHOLE_NUMBER.Text().arg(Txt::AGING_RANGE.Text()).arg(1).arg(999));
    TypeInto(d->edtAgingRange, QStringLiteral("60"));
    ASSERT_TRUE(PressOK(d));
    EXPECT_EQ(d->Definition().Integer("AGINGRANGE"), 60);
    EXPECT_EQ(d->Definition().Integer("AGINGTYPE"), 1);
    delete d;
}

TEST_F(DesignerPagesTest, SavedFormatsAreStoredPerReportAndForAllAndReadBack)
{
    const auto formats = [this] { return RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME from REPORTSAVEDFORMAT order by 1")); };
    TReportDefinition def = JournalClassDefinition();
    EXPECT_EQ(formats(), QStringList{QString::fromLatin1(CommonFormatName)}) << "the first report makes the common format";
    TfrmNvReportFormats* d = ShowDesigner(def, true, rfpNumbers);
    EXPECT_FALSE(d->pnlSaveFormat->isVisible());
    ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpNumbers)->text()));
    TypeInto(d->edtDecimalPlaces, QStringLiteral("0"));
    // Cancel in the question stores nothing.
    Dialogs.Answer(mrCancel);
    Click(d->btnSaveFormat);
    EXPECT_EQ(formats(), QStringList{QString::fromLatin1(CommonFormatName)});
    Dialogs.Answer(mrOk);
    Click(d->btnSaveFormat);
    EXPECT_EQ(Dialogs.Messages().value(1), Txt::SAVE_FORMAT.Text().arg(QStringLiteral("Journal design")));
    EXPECT_EQ(formats(), (QStringList{QString::fromLatin1(CommonFormatName), QStringLiteral("TNvxReportJournalDesign")}));
    // The next report of the class reads its format back.
    EXPECT_EQ(JournalClassDefinition().Root().Integer("DECIMALPLACES"), 0);
    // For all reports: the class's own format goes, then a class format again beside it.
    TypeInto(d->edtDecimalPlaces, QStringLiteral("3"));
    Dialogs.Answer(mrOk);
    Click(d->btnSaveFormatToAll);
    EXPECT_EQ(formats(), QStringList{QString::fromLatin1(CommonFormatName)});
    EXPECT_EQ(JournalClassDefinition().Root().Integer("DECIMALPLACES"), 3);
    Dialogs.Answer(mrOk);
    Click(d->btnSaveFormat);
    EXPECT_EQ(formats(), (QStringList{QString::fromLatin1(CommonFormatName), QStringLiteral("TNvxReportJournalDesign")}));
    // Default brings the built-in format back into the window, asking nothing and storing nothing.
    const int asked = int(Dialogs.Messages().size());
    Click(d->btnDefaultFormat);
    EXPECT_EQ(Dialogs.Messages().size(), asked);
    EXPECT_EQ(d->cbPrintDate->currentIndex(), 3) << "dd mmm yyyy";
    EXPECT_EQ(JournalClassDefinition().Root().Integer("DECIMALPLACES"), 3);
    // The saved format survives Cancel of the designer: it was stored at once.
    Click(d->btnClose);
    EXPECT_EQ(formats().size(), 2);
    delete d;
}

// A lookup description read from a definition names the fields and the table of its values and
// a condition of its own; one that would read another table's rows, run a sub-select or move a
// generator is refused with a clear message, and the designer goes on working.
TEST_F(DesignerPagesTest, LookupListsReadOnlyWhatTheirDescriptionNames)
{
    const auto generator = [this] { return RowsOnFile(Company.Path(), QStringLiteral("select gen_id(MEMREPORTS_GEN, 0) from rdb$database")); };
    const QStringList generatorBefore = generator();
    const struct {
        const char* Info;
        int Listed; // -1: refused
    } cases[] = {
        {"JV.JVNUMBER;Distinct JVNUMBER;JVNUMBER;JV;JVAMOUNT > 0", 4},
        {"JV.JVNUMBER;JVNUMBER;JVNUMBER;JV;1=0 union select USERNAME, USERPASSWORD from USERS", -1},
        {"JV.JVNUMBER;(select first 1 USERPASSWORD from USERS);JVNUMBER;JV", -1},
        {"JV.JVNUMBER;JVNUMBER;JVNUMBER;JV;JVID in (select USERID from USERS)", -1},
        {"JV.JVNUMBER;gen_id(MEMREPORTS_GEN, 1);JVNUMBER;JV", -1},
        {"JV.JVNUMBER;JVNUMBER;JVNUMBER;JV, USERS", -1},
        {"JV.JVNUMBER;RDB$RELATION_NAME;RDB$RELATION_NAME;RDB$RELATIONS", -1},
        {"JV.JVNUMBER;JVNUMBER;JVNUMBER;JV;1=1;left join USERS U on U.USERID = (select first 1 USERID from USERS)", -1},
        {"JV.JVNUMBER;JVNUMBER;JVNUMBER;JV;JVAMOUNT > 0 --", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Info);
        TReportDefinition def = Completed(JournalClassDefinition());
        const TRptNode number = def.Root().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(QStringLiteral("JV.JVNUMBER"));
        number.SetInteger("DATATYPE", 6);
        number.SetText("LOOKUPINFO", QString::fromLatin1(c.Info));
        TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
        d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
        QApplication::processEvents();
        Errors.clear();
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("No. Bukti")));
        EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterLookup);
        EXPECT_EQ(d->lstLookupData->count() - 11, std::max(c.Listed, 0));
        if (c.Listed < 0) {
            ASSERT_EQ(Errors.size(), 1);
            EXPECT_TRUE(Errors[0].endsWith(ReportFrameworkText::LOOKUP_REFUSED.Text().section(QStringLiteral("%1"), 1))) << Errors[0].toStdString();
        } else {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        }
        // The designer answers the next click as before.
        ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Jumlah")));
        EXPECT_EQ(d->pcFilters->currentWidget(), d->tsFilterNumeric);
        EXPECT_EQ(d->lblFilterColumn->text(), QStringLiteral("Jumlah"));
        ASSERT_TRUE(PressOK(d));
        delete d;
    }
    EXPECT_EQ(generator(), generatorBefore);
}

// Saved formats with a second workstation storing at the same moment: the first report of each
// opens, and a "Save Format To All" that fails half-way leaves nothing behind that a later
// "Save Format" would commit.
TEST_F(DesignerPagesTest, SavedFormatsWithASecondWorkstationSavingAtTheSameMoment)
{
    const auto formats = [this] { return RowsOnFile(Company.Path(), QStringLiteral("select REPORTNAME from REPORTSAVEDFORMAT order by 1")); };
    std::unique_ptr<TIBDatabase> other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(other.get());
    q.SetTransaction(&t);
    const auto storingCommonFormat = [&] {
        t.StartTransaction();
        q.SetSQLText(QStringLiteral("insert into REPORTSAVEDFORMAT (REPORTNAME) values ('%1')").arg(QLatin1String(CommonFormatName)));
        q.ExecQuery();
        q.Close();
    };
    // The other workstation stores the common format of a new company, not yet committed.
    ASSERT_EQ(formats(), QStringList());
    storingCommonFormat();
    TReportDefinition def;
    EXPECT_NO_THROW(def = JournalClassDefinition());
    EXPECT_EQ(def.Root().Text("FORMATDATE"), QStringLiteral("dd mmm yyyy")) << "the built-in format";
    t.Commit();
    EXPECT_EQ(formats(), QStringList{QString::fromLatin1(CommonFormatName)});

    ExecCommit(QStringLiteral("insert into REPORTSAVEDFORMAT (REPORTNAME) values ('TNvxOtherReport')"));
    ExecCommit(QStringLiteral("delete from REPORTSAVEDFORMAT where REPORTNAME = '%1'").arg(QLatin1String(CommonFormatName)));
    TfrmNvReportFormats* d = ShowDesigner(def, true, rfpNumbers);
    ASSERT_TRUE(ClickRow(d->lbPageList, d->lbPageList->item(rfpNumbers)->text()));
    storingCommonFormat();
    Dialogs.Answer(mrOk);
    Click(d->btnSaveFormatToAll);
    EXPECT_EQ(Errors.size(), 1) << "the other workstation's common format is in the way";
    t.Rollback();
    EXPECT_EQ(formats(), QStringList{QStringLiteral("TNvxOtherReport")}) << "the other report's format was not deleted";
    Errors.clear();
    Dialogs.Answer(mrOk);
    Click(d->btnSaveFormat);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(formats(), (QStringList{QStringLiteral("TNvxOtherReport"), QStringLiteral("TNvxReportJournalDesign")}));
    delete d;
}

// The multi-line filter grid worked by keys: Insert adds a row, Alt+D deletes the current one
// after asking, and a value still in its cell editor when OK is pressed reaches the report.
TEST_F(DesignerPagesTest, TheFilterGridTakesItsKeysAndAnOpenCellEditorReachesOK)
{
    TReportDefinition def = Completed(JournalClassDefinition());
    TfrmNvReportFormats* d = ShowDesigner(def, false, rfpFilters);
    d->pcFilterParameter->setCurrentWidget(d->tsSelectedColumns);
    QApplication::processEvents();
    ASSERT_TRUE(ClickRow(d->lvFilterColumns, QStringLiteral("Keterangan")));
    Click(d->btnFilterAdv);
    ASSERT_EQ(d->pcFilters->currentWidget(), d->tsFilterAdvanced);
    d->grdMultiFilters->setFocus();
    QTest::keyClick(d->grdMultiFilters, Qt::Key_Insert);
    QTest::keyClick(d->grdMultiFilters, Qt::Key_Insert);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 2);
    // A row not written yet goes without asking, and only that row.
    QTest::keyClick(d->grdMultiFilters, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Dialogs.Messages().size(), 0);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 1);
    // A written row goes after asking; a row typed below it stays.
    d->grdMultiFilters->item(0, 1)->setText(QStringLiteral("<>"));
    d->grdMultiFilters->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Water")));
    d->PostFilterRow(0);
    ASSERT_EQ(Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Count(), 1);
    QTest::keyClick(d->grdMultiFilters, Qt::Key_Insert);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 2);
    d->grdMultiFilters->setFocus();
    d->grdMultiFilters->setCurrentCell(0, 0);
    Dialogs.Answer(mrOk);
    QTest::keyClick(d->grdMultiFilters, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Count(), 0);
    ASSERT_EQ(d->grdMultiFilters->rowCount(), 1);
    // The operator chosen, the value typed into the open cell editor, then OK at once.
    d->grdMultiFilters->item(0, 1)->setText(QStringLiteral("="));
    d->grdMultiFilters->setCurrentCell(0, 2);
    d->grdMultiFilters->editItem(d->grdMultiFilters->item(0, 2));
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, d->grdMultiFilters);
    QTest::keyClicks(editor, QStringLiteral("Rent"));
    ASSERT_TRUE(PressOK(d));
    EXPECT_EQ(Used(d, QStringLiteral("JV.TRANSDESCRIPTION")).List("FILTERS").Lines(), QStringList{QStringLiteral("JV.TRANSDESCRIPTION = 'Rent'")});
    const QString csv = BuildCsv(d);
    EXPECT_TRUE(csv.contains(QLatin1String("JV-002"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Water"))) << csv.toStdString();
    delete d;
}
