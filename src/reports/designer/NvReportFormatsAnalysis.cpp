// The report format designer: the analysis page (a cross-tab or a chart of the report's rows).
#include "reports/designer/NvReportFormatsForm.h"

#include "core/UtilityText.h"
#include "reports/designer/ReportDesignerText.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

namespace Txt = ReportDesignerText;

namespace {

// Moves the analysis settings between the ANALYSISFIELDS node of the report and the controls of
// the page. LoadAnalysis fills the combo boxes and check lists together with vectors that run
// parallel to them, and the change handlers work on those vectors and on the node. The
// VERTICALOPTION alias list has two uses: the row axis of a cross-tab, or the one column that
// splits a chart. SaveAnalysis writes the page back and then checks it, so it depends on
// LoadAnalysis having run first. The FLoading flag keeps the check-list handlers quiet while code,
// not the user, changes the checks.
const QString MonthComparison = QStringLiteral("GET_PROPERTYOFTIME.MONTHCOMP");
const QString QuarterComparison = QStringLiteral("GET_PROPERTYOFTIME.QUARTERCOMP");
const QString ReportPeriod = QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD");
const QString ReportQuarter = QStringLiteral("GET_PROPERTYOFTIME.REPORTQUARTER");
const QString ReportYear = QStringLiteral("GET_PROPERTYOFTIME.REPORTYEAR");

// Chart types that can show a split chart: "Line", "Bar" and "Fast Line".
bool SplitChartType(int row)
{
    return row == 0 || row == 2 || row == 3;
}

// The fallback whenever a split is wanted but the current type fails SplitChartType; it must stay
// one of the rows accepted there.
constexpr int ChartTypeBar = 2;
// Shared by SplitValueChecked, which stops a further check, and IsChartSplitValid, which judges
// the final count, so both keep the same limit.
constexpr int MaxSplitValues = 5;

} // namespace

// Only the first column-axis field counts. The test reads FColumnAxis, not the combo box, so the
// axis must be updated before this is asked.
bool TfrmNvReportFormats::IsTimeComparison() const
{
    if (FColumnAxis.empty())
        return false;
    const QString a = FColumnAxis.front().AliasName;
    return a.compare(MonthComparison, Qt::CaseInsensitive) == 0 || a.compare(QuarterComparison, Qt::CaseInsensitive) == 0;
}

// True for a chart (row 1) with exactly one data field checked; none or two checked both give
// false. Only such a chart can be split or compare periods.
bool TfrmNvReportFormats::IsSingleDataChart() const
{
    if (cbAnlysisType->currentIndex() != 1)
        return false;
    int checked = 0;
    for (int i = 0; i < ChLiBoxAnalysis->count(); ++i)
        checked += ChLiBoxAnalysis->Checked(i) ? 1 : 0;
    return checked == 1;
}

// Looks up the first VERTICALOPTION alias among the used columns and returns its position there,
// or -1 when the list is empty or the column is no longer used. It reads the report node, so
// callers that need the old split column must ask before they rewrite the alias list.
int TfrmNvReportFormats::SplitColumnIndex() const
{
    const TRptList aliases = FRoot.Child("ANALYSISFIELDS").Child("VERTICALOPTION").List("ALIASNAMES");
    if (aliases.Count() == 0)
        return -1;
    const QString alias = aliases[0].Text("ALIASNAME");
    const TRptList used = UsedColumns();
    for (int i = 0; i < used.Count(); ++i)
        if (used[i].Text("ALIASNAME").compare(alias, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// cbShowasAnalysis itself is left out of the list, because LoadAnalysis decides separately whether
// the switch may be used.
void TfrmNvReportFormats::EnableAnalysisControls()
{
    const bool on = cbShowasAnalysis->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbAnlysisType, cbColorStyle, lblColorStyle, cbChartType, lblChartType, cbColumnField,
                                                      lblColumnField, cbRowField, lblRowField, ListAnalyRows, btnMultiColumn,
                                                      chkColumnShowTotal, chkRowShowTotal, chkSideBySide, chkShowMarks, ChLiBoxAnalysis,
                                                      lblDataFields, cbRowChartField, lblSplitBy, ChLiBoxRowChartFilter})
        w->setEnabled(on);
    pnlAnalysis->setVisible(on);
}

void TfrmNvReportFormats::LoadAnalysis()
{
    {
        // The inner block ends the loading state before AnalysisTypeChanged runs below, so that
        // call works as if the user had made the change.
        const TFlagScope loading(FLoading);
        const TRptNode a = FRoot.Child("ANALYSISFIELDS");
        FRowColFields.clear();
        FDataFields.clear();
        FRowAxis.clear();
        FColumnAxis.clear();
        FSplitColumns.clear();
        cbAnlysisType->clear();
        cbAnlysisType->addItems(Txt::AnalysisTypes());
        cbAnlysisType->setCurrentIndex(FSetting->GetAnalysisTypeIndex());
        FAnalysisType = cbAnlysisType->currentIndex();
        cbChartType->clear();
        cbChartType->addItems(Txt::ChartTypes());
        // Clamping keeps a stored number outside the list from selecting nothing: with 5 entries,
        // a stored 9 selects row 4 and a stored -1 selects row 0.
        cbChartType->setCurrentIndex(std::clamp(a.Integer("CHARTTYPE"), 0, cbChartType->count() - 1));
        cbColorStyle->clear();
        cbColorStyle->addItems(Txt::ColorStyles());
        cbColorStyle->setCurrentIndex(std::clamp(a.Integer("COLORSTYLE"), 0, cbColorStyle->count() - 1));
        cbColumnField->clear();
        cbRowField->clear();
        cbRowChartField->clear();
        ChLiBoxAnalysis->clear();
        edtCornerTitle->setText(a.Text("CORNERTITLE"));
        chkColumnShowTotal->setChecked(a.Child("VERTICALOPTION").Flag("SHOWGRANDTOTAL"));
        chkSideBySide->setChecked(a.Flag("SIDEBYSIDECELL"));
        chkShowMarks->setChecked(a.Flag("SHOWPOINTVALUE"));
        chkRowShowTotal->setChecked(a.Child("HORIZONTALOPTION").Flag("SHOWGRANDTOTAL"));
        cbShowasAnalysis->setChecked(FRoot.Flag("SHOWREPORTASANALYSIS"));
        pnlAnalysis->setVisible(cbShowasAnalysis->isChecked());

        // The "no column" entry takes row 0 of all three field boxes. Field i of FRowColFields
        // therefore sits at row i + 1, and the handlers subtract 1 again.
        const QString none = Txt::NO_COLUMN.Text();
        cbColumnField->addItem(none);
        cbRowField->addItem(none);
        cbRowChartField->addItem(none);
        // FSplitColumns has one entry per row of cbRowChartField, holding a position in
        // UsedColumns. The -1 here stands for the "no column" row and keeps the two in step.
        FSplitColumns.push_back(-1);
        const TRptList used = UsedColumns();
        for (int i = 0; i < used.Count(); ++i) {
            const TRptNode c = used[i];
            const int type = c.Integer("DATATYPE");
            // Data type 2 feeds the data fields, and only when the column is enabled; every other
            // type is offered for the axes whether enabled or not.
            if (type != 2) {
                FRowColFields.push_back({c.Text("TITLE"), c.Text("ALIASNAME")});
                cbColumnField->addItem(c.Text("TITLE"));
                cbRowField->addItem(c.Text("TITLE"));
                // Only type 6 columns without LOOKUPS entries can split a chart. The used-column
                // position i is stored, not the combo row, since skipped columns make the two
                // differ: if only used columns 1 and 4 qualify, rows 1 and 2 map to 1 and 4.
                if (type == 6 && c.List("LOOKUPS").Count() == 0) {
                    cbRowChartField->addItem(c.Text("TITLE"));
                    FSplitColumns.push_back(i);
                }
            } else if (c.Flag("ENABLED")) {
                // FDataFields and the check list grow together, so a row number in one is valid in
                // the other; SaveAnalysis relies on that.
                FDataFields.push_back({c.Text("TITLE"), c.Text("ALIASNAME")});
                ChLiBoxAnalysis->AddItem(c.Text("TITLE"));
            }
        }
        const TRptList content = a.List("CONTENTFIELDS");
        for (int k = 0; k < content.Count(); ++k)
            for (size_t d = 0; d < FDataFields.size(); ++d)
                if (FDataFields[d].AliasName == content[k].Text("ALIASNAME"))
                    ChLiBoxAnalysis->SetChecked(int(d), true);
        // Turns stored aliases into axis fields in their stored order. An alias that matches no
        // field in FRowColFields is dropped, so a later save no longer contains it.
        const auto axis = [this](const TRptList& aliases, std::vector<TAxisField>& nodes) {
            for (int k = 0; k < aliases.Count(); ++k) {
                const QString alias = aliases[k].Text("ALIASNAME");
                for (const TAxisField& f : FRowColFields)
                    if (f.AliasName == alias) {
                        nodes.push_back(f);
                        break;
                    }
            }
        };
        axis(a.Child("VERTICALOPTION").List("ALIASNAMES"), FRowAxis);
        axis(a.Child("HORIZONTALOPTION").List("ALIASNAMES"), FColumnAxis);
        // Gives the combo row for the first field of an axis, or 0, the "no column" row, for an
        // empty axis.
        const auto fieldRow = [this](const std::vector<TAxisField>& nodes) {
            if (nodes.empty())
                return 0;
            for (size_t r = 0; r < FRowColFields.size(); ++r)
                if (FRowColFields[r].AliasName == nodes.front().AliasName)
                    return int(r) + 1;
            return 0;
        };
        cbColumnField->setCurrentIndex(fieldRow(FColumnAxis));
        cbRowField->setCurrentIndex(fieldRow(FRowAxis));
        ListAnalyRows->clear();
        for (const TAxisField& f : FRowAxis)
            ListAnalyRows->addItem(f.Title);
        // A stored axis with two or more fields opens in multi mode; otherwise the list would be
        // hidden and the next pick in the box would replace all of them.
        SetRowAxisMode(FRowAxis.size() > 1);
        // The switch needs a report that allows analysis, a SPLITAMOUNT of 0 and at least one data
        // field to show.
        cbShowasAnalysis->setEnabled(FRoot.Flag("ANALYSISABILITY") && FRoot.Integer("SPLITAMOUNT") == 0 && ChLiBoxAnalysis->count() > 0);
        // From here on SaveAnalysis may write, as the controls now hold the report's values.
        FAnalysisLoaded = true;
        UpdateAnalysisLayout();
    }
    if (cbShowasAnalysis->isChecked())
        AnalysisTypeChanged();
    // The switch just read decides which controls may be worked, as a click on it does.
    EnableAnalysisControls();
}

// Changes only the mode flag and the look of the button, which names the mode a click would switch
// to. The axis is untouched; a caller returning to single mode must run RowFieldChanged to cut it
// down.
void TfrmNvReportFormats::SetRowAxisMode(bool multi)
{
    FMultiRowMode = multi;
    ListAnalyRows->setVisible(multi);
    btnMultiColumn->setText(multi ? Txt::SINGLE_COLUMN.Text() : Txt::MULTI_COLUMN.Text());
    btnMultiColumn->setIcon(ThemeIcon(multi ? QStringLiteral("arrow-down") : QStringLiteral("arrow-right"), QStyle::SP_ArrowDown));
    QPalette p = btnMultiColumn->palette();
    p.setColor(QPalette::ButtonText, QColor(17, 91, 153));
    btnMultiColumn->setPalette(p);
}

void TfrmNvReportFormats::UpdateAnalysisLayout()
{
    const bool chart = cbAnlysisType->currentIndex() == 1;
    // A chart has no axes to name: the caption "Column Axis" belongs to the cross-tab.
    if (auto* axis = findChild<QGroupBox*>(QStringLiteral("grpColumnAxis"))) {
        // The caption is kept in a dynamic property before it is blanked. The emptiness test stops
        // a second pass in chart mode from overwriting the saved caption with an empty one.
        if (!axis->title().isEmpty())
            axis->setProperty("AxisCaption", axis->title());
        axis->setTitle(chart ? QString() : axis->property("AxisCaption").toString());
    }
    lblChartType->setVisible(chart);
    cbChartType->setVisible(chart);
    chkShowMarks->setVisible(chart);
    lblColorStyle->setVisible(!chart);
    cbColorStyle->setVisible(!chart);
    pnlRowField->setVisible(!chart);
    chkSideBySide->setVisible(!chart);
    chkColumnShowTotal->setVisible(!chart);
    UpdateChartSplit();
}

void TfrmNvReportFormats::SetColumnAxis(const QString& title, const QString& alias)
{
    FColumnAxis.clear();
    if (!alias.isEmpty())
        FColumnAxis.push_back({title, alias});
}

// Brings the split controls in line with the checked data fields and the column axis. The split
// box shows only for a chart with one data field and no period comparison; its value list shows
// only when a split column is chosen.
void TfrmNvReportFormats::UpdateChartSplit()
{
    const TFlagScope loading(FLoading);
    const bool single = IsSingleDataChart();
    if (single && !IsTimeComparison()) {
        lblSplitBy->show();
        cbRowChartField->show();
        const int column = SplitColumnIndex();
        int row = 0;
        for (size_t r = 1; r < FSplitColumns.size(); ++r)
            if (FSplitColumns[r] == column && column >= 0)
                row = int(r);
        cbRowChartField->setCurrentIndex(row);
        if (row > 0) {
            ChLiBoxRowChartFilter->show();
            LoadSplitValues(FSplitColumns[size_t(row)]);
        } else {
            ChLiBoxRowChartFilter->hide();
        }
    } else {
        // A period comparison works with one data field only. When another number is checked, the
        // axis falls back to the plain field: with MONTHCOMP chosen and a second data field
        // checked, it becomes REPORTPERIOD, and QUARTERCOMP becomes REPORTQUARTER.
        if (cbAnlysisType->currentIndex() == 1 && !single && IsTimeComparison()) {
            // The replacement must be picked before the axis is cleared, since it depends on the
            // axis's first field.
            const QString replacement = FColumnAxis.front().AliasName.compare(MonthComparison, Qt::CaseInsensitive) == 0 ? ReportPeriod : ReportQuarter;
            FColumnAxis.clear();
            for (size_t r = 0; r < FRowColFields.size(); ++r)
                if (FRowColFields[r].AliasName.compare(replacement, Qt::CaseInsensitive) == 0) {
                    cbColumnField->setCurrentIndex(int(r) + 1);
                    SetColumnAxis(FRowColFields[r].Title, FRowColFields[r].AliasName);
                }
            // If the report has no such plain field, the box goes back to "no column" so that it
            // agrees with the empty axis.
            if (FColumnAxis.empty())
                cbColumnField->setCurrentIndex(0);
        }
        lblSplitBy->hide();
        cbRowChartField->hide();
        ChLiBoxRowChartFilter->hide();
    }
}

// Runs after a change of analysis type and also after a change of chart type, so the split check
// at the end covers both.
void TfrmNvReportFormats::AnalysisTypeChanged()
{
    const int row = cbAnlysisType->currentIndex();
    const TRptNode a = FRoot.Child("ANALYSISFIELDS");
    const bool storedChart = FSetting->GetAnalysisTypeIndex() == 1;
    // The type is written only when the choice moves between chart and something else. Picking the
    // same kind again leaves the stored number as it is.
    if ((row == 1) != storedChart) {
        a.SetInteger("ANALYSISTYPE", row);
        UpdateAnalysisLayout();
    }
    FAnalysisType = row;
    // A split chart cannot keep a type that does not support it, so the type is put back to bar
    // and the user is told.
    if (IsSingleDataChart() && cbRowChartField->currentIndex() > 0 && !SplitChartType(cbChartType->currentIndex())) {
        {
            const QSignalBlocker block(cbChartType);
            cbChartType->setCurrentIndex(ChartTypeBar);
        }
        MessageDlg(Txt::SPLIT_CHART_TYPE.Text(), TMsgDlgType::mtError, mbOK);
    }
}

// Rebuilds the column axis from the box. For a cross-tab that is all; for a chart, choosing a
// period comparison also takes over the split.
void TfrmNvReportFormats::ColumnFieldChanged()
{
    const int row = cbColumnField->currentIndex();
    FColumnAxis.clear();
    if (row > 0 && row <= int(FRowColFields.size()))
        SetColumnAxis(FRowColFields[size_t(row - 1)].Title, FRowColFields[size_t(row - 1)].AliasName);
    if (cbAnlysisType->currentIndex() != 1)
        return;
    if (IsTimeComparison()) {
        // The filters of the old split column are cleared while the alias list still names it;
        // after the list is rewritten, SplitColumnIndex would point elsewhere.
        const int split = SplitColumnIndex();
        if (split >= 0)
            UsedColumn(split).List("FILTERS").Clear();
        const TRptList aliases = FRoot.Child("ANALYSISFIELDS").Child("VERTICALOPTION").List("ALIASNAMES");
        aliases.Clear();
        // The comparison splits by year, so the year field takes the place of any chosen split
        // column and the split box is set back to "no column".
        aliases.Add().SetText("ALIASNAME", ReportYear);
        {
            const QSignalBlocker block(cbRowChartField);
            cbRowChartField->setCurrentIndex(0);
        }
        if (!SplitChartType(cbChartType->currentIndex())) {
            const QSignalBlocker block(cbChartType);
            cbChartType->setCurrentIndex(ChartTypeBar);
        }
        ChLiBoxRowChartFilter->hide();
    }
    // With more or fewer than one data field checked, this call turns a comparison just chosen
    // into the plain period or quarter field.
    UpdateChartSplit();
}

// In single mode the pick replaces the axis, and "no column" empties it. In multi mode the pick is
// appended, and "no column" leaves the axis as it was.
void TfrmNvReportFormats::RowFieldChanged()
{
    const int row = cbRowField->currentIndex();
    if (!FMultiRowMode)
        FRowAxis.clear();
    if (row > 0 && row <= int(FRowColFields.size()))
        FRowAxis.push_back(FRowColFields[size_t(row - 1)]);
    ListAnalyRows->clear();
    for (const TAxisField& f : FRowAxis)
        ListAnalyRows->addItem(f.Title);
}

// Moves the split to another column: filters on the old one go first, then the alias list is
// rewritten, then the values of the new column are loaded.
void TfrmNvReportFormats::SplitFieldChanged()
{
    const int previous = SplitColumnIndex();
    if (previous >= 0)
        UsedColumn(previous).List("FILTERS").Clear();
    const TRptList aliases = FRoot.Child("ANALYSISFIELDS").Child("VERTICALOPTION").List("ALIASNAMES");
    aliases.Clear();
    const int row = cbRowChartField->currentIndex();
    // Row 0 and a row outside the vector both give -1, which means no split and leaves the alias
    // list empty.
    const int column = row > 0 && row < int(FSplitColumns.size()) ? FSplitColumns[size_t(row)] : -1;
    if (column >= 0)
        aliases.Add().SetText("ALIASNAME", UsedColumn(column).Text("ALIASNAME"));
    {
        const QSignalBlocker block(cbChartType);
        // Choosing a split column sets the bar type even if the current type could show a split;
        // without one, the type changes only when a period comparison needs it.
        if (column >= 0)
            cbChartType->setCurrentIndex(ChartTypeBar);
        else if (IsTimeComparison() && !SplitChartType(cbChartType->currentIndex()))
            cbChartType->setCurrentIndex(ChartTypeBar);
    }
    if (column < 0) {
        ChLiBoxRowChartFilter->hide();
        return;
    }
    ChLiBoxRowChartFilter->show();
    LoadSplitValues(column);
}

// Fills the value list from the column's lookup and checks the values stored in its filter.
// LookupKeys is rebuilt in the same order, so row i of the list belongs to key i.
void TfrmNvReportFormats::LoadSplitValues(int usedIndex)
{
    ChLiBoxRowChartFilter->clear();
    FSetting->LookupKeys.clear();
    const TRptNode c = UsedColumn(usedIndex);
    const QString info = c.Text("LOOKUPINFO");
    const QString sep = QStringLiteral(";");
    // Counts separators, not parts. The last two parts are optional: "a;b;c;d" has three
    // separators and leaves w and j empty, while a fourth fills w and a fifth fills j as well.
    const int count = CountOccurrences(info, sep);
    const QString k = GetDelimitedToken(info, sep, 2);
    const QString v = GetDelimitedToken(info, sep, 3);
    const QString t = GetDelimitedToken(info, sep, 4);
    const QString w = count > 3 ? GetDelimitedToken(info, sep, 5) : QString();
    const QString j = count > 4 ? GetDelimitedToken(info, sep, 6) : QString();
    for (const auto& [key, text] : FSetting->LookupValues(k, v, t, j, w)) {
        FSetting->LookupKeys << key;
        ChLiBoxRowChartFilter->AddItem(text);
    }
    QString phrase;
    int code = 0;
    QStringList keys;
    FSetting->ReadLookupFilter(usedIndex, phrase, code, keys);
    // The key is taken by copy because the retry below changes it. A stored key that matches no
    // current value even then is passed over, and nothing is checked for it.
    for (QString key : keys) {
        int at = int(FSetting->LookupKeys.indexOf(key));
        if (at < 0) {
            // A stored key may hold a bare line feed where the looked-up key has a carriage return
            // and line feed, so it is searched for once more in that form.
            ReplaceFirst(key, QStringLiteral("\n"), QStringLiteral("\r\n"));
            at = int(FSetting->LookupKeys.indexOf(key));
        }
        if (at >= 0)
            ChLiBoxRowChartFilter->SetChecked(at, true);
    }
}

// Runs after the check has been set, so the count includes the new one. The fifth value passes;
// the sixth is unchecked first, because the exception ends the method.
void TfrmNvReportFormats::SplitValueChecked(int index)
{
    int checked = 0;
    for (int i = 0; i < ChLiBoxRowChartFilter->count(); ++i)
        checked += ChLiBoxRowChartFilter->Checked(i) ? 1 : 0;
    if (checked > MaxSplitValues) {
        ChLiBoxRowChartFilter->SetChecked(index, false);
        throw Exception(Txt::MAX_SELECTED.Text().arg(MaxSplitValues));
    }
}

// Runs when the value list loses focus. A hidden list is skipped, since its checks may belong to a
// split that no longer applies.
void TfrmNvReportFormats::StoreSplitValues()
{
    const int column = SplitColumnIndex();
    if (column < 0 || !ChLiBoxRowChartFilter->isVisible())
        return;
    // Clearing first means that unchecking every value leaves the column without a filter.
    UsedColumn(column).List("FILTERS").Clear();
    QList<int> rows;
    for (int i = 0; i < ChLiBoxRowChartFilter->count(); ++i)
        if (ChLiBoxRowChartFilter->Checked(i))
            rows << i + 11;
    if (!rows.isEmpty())
        FSetting->WriteLookupValueFilter(rows, column, UsedColumn(column).Text("LOOKUPINFO"));
}

void TfrmNvReportFormats::SaveAnalysis()
{
    // Before LoadAnalysis has run the controls are empty, and saving them would wipe the stored
    // settings.
    if (!FAnalysisLoaded)
        return;
    const TRptNode a = FRoot.Child("ANALYSISFIELDS");
    a.SetText("CORNERTITLE", edtCornerTitle->text());
    a.Child("VERTICALOPTION").SetFlag("SHOWGRANDTOTAL", chkColumnShowTotal->isChecked());
    a.SetFlag("SIDEBYSIDECELL", chkSideBySide->isChecked());
    a.SetFlag("SHOWPOINTVALUE", chkShowMarks->isChecked());
    a.Child("HORIZONTALOPTION").SetFlag("SHOWGRANDTOTAL", chkRowShowTotal->isChecked());
    a.SetInteger("COLORSTYLE", std::max(0, cbColorStyle->currentIndex()));
    a.SetInteger("CHARTTYPE", std::max(0, cbChartType->currentIndex()));
    // Only a type of 0 takes its rows from FRowAxis. For a chart the same list holds the split
    // column that the change handlers have already written, and it must survive the save. The test
    // reads the type before it is rewritten below.
    if (a.Integer("ANALYSISTYPE") == 0) {
        const TRptList rows = a.Child("VERTICALOPTION").List("ALIASNAMES");
        rows.Clear();
        for (const TAxisField& f : FRowAxis)
            rows.Add().SetText("ALIASNAME", f.AliasName);
    }
    const TRptList columns = a.Child("HORIZONTALOPTION").List("ALIASNAMES");
    columns.Clear();
    for (const TAxisField& f : FColumnAxis)
        columns.Add().SetText("ALIASNAME", f.AliasName);
    const TRptList content = a.List("CONTENTFIELDS");
    content.Clear();
    for (int i = 0; i < ChLiBoxAnalysis->count() && i < int(FDataFields.size()); ++i)
        if (ChLiBoxAnalysis->Checked(i))
            content.Add().SetText("ALIASNAME", FDataFields[size_t(i)].AliasName);
    int type = std::max(0, cbAnlysisType->currentIndex());
    // Type 3 has no row of its own in the box: it is a chart with one data field that is split by
    // a column or compares periods.
    if (IsSingleDataChart() && (cbRowChartField->currentIndex() > 0 || IsTimeComparison()))
        type = 3;
    a.SetInteger("ANALYSISTYPE", type);
    // The checks come after everything is written, so an incomplete page is still stored when one
    // of them throws, and they are skipped when the report is not shown as an analysis.
    if (!FRoot.Flag("SHOWREPORTASANALYSIS"))
        return;
    if ((type == 1 || type == 3) && FColumnAxis.empty()) {
        cbColumnField->setFocus();
        throw Exception(Txt::MUST_HAVE_VALUE.Text().arg(lblColumnField->text()));
    }
    // A cross-tab needs only one of its two axes, while a chart always needs the column axis.
    if (type == 0 && FRowAxis.empty() && FColumnAxis.empty()) {
        cbRowField->setFocus();
        throw Exception(Txt::MUST_HAVE_VALUE.Text().arg(lblRowField->text()));
    }
    if (content.Count() == 0) {
        ChLiBoxAnalysis->setFocus();
        throw Exception(Txt::MUST_HAVE_VALUE.Text().arg(Txt::FIELD_DATA.Text()));
    }
}

// Judges the stored type, and 3 is set by SaveAnalysis, so the answer matches the controls only
// after a save. Reports shown without analysis or with another type pass at once.
bool TfrmNvReportFormats::IsChartSplitValid() const
{
    const TRptNode a = FRoot.Child("ANALYSISFIELDS");
    if (!FRoot.Flag("SHOWREPORTASANALYSIS") || a.Integer("ANALYSISTYPE") != 3)
        return true;
    // Comparing months or quarters splits by the year: no values to choose.
    const TRptList columns = a.Child("HORIZONTALOPTION").List("ALIASNAMES");
    if (columns.Count() > 0) {
        const QString first = columns[0].Text("ALIASNAME");
        if (first.compare(MonthComparison, Qt::CaseInsensitive) == 0 || first.compare(QuarterComparison, Qt::CaseInsensitive) == 0)
            return true;
    }
    int chosen = 0;
    if (FAnalysisLoaded && ChLiBoxRowChartFilter->count() > 0) {
        for (int i = 0; i < ChLiBoxRowChartFilter->count(); ++i)
            chosen += ChLiBoxRowChartFilter->Checked(i) ? 1 : 0;
    } else {
        // The page was not opened: the values stored with the split column count.
        const int column = SplitColumnIndex();
        if (column >= 0) {
            QString phrase;
            int code = 0;
            QStringList keys;
            FSetting->ReadLookupFilter(column, phrase, code, keys);
            chosen = int(keys.size());
        }
    }
    // A split needs at least one value and at most five, so a split column with nothing chosen is
    // refused.
    return chosen >= 1 && chosen <= MaxSplitValues;
}

void TfrmNvReportFormats::ConnectAnalysisControls()
{
    // The clicked and activated signals come only from the user, so the selections LoadAnalysis
    // makes do not run these handlers.
    connect(cbShowasAnalysis, &QCheckBox::clicked, this, [this](bool on) {
        RunGuarded([&] {
            FRoot.SetFlag("SHOWREPORTASANALYSIS", on);
            if (on)
                AnalysisTypeChanged();
            EnableAnalysisControls();
        });
    });
    connect(cbAnlysisType, &QComboBox::activated, this, [this] { RunGuarded([this] { AnalysisTypeChanged(); }); });
    connect(cbChartType, &QComboBox::activated, this, [this] { RunGuarded([this] { AnalysisTypeChanged(); }); });
    connect(cbColumnField, &QComboBox::activated, this, [this] { RunGuarded([this] { ColumnFieldChanged(); }); });
    connect(cbRowField, &QComboBox::activated, this, [this] { RunGuarded([this] { RowFieldChanged(); }); });
    connect(cbRowChartField, &QComboBox::activated, this, [this] { RunGuarded([this] { SplitFieldChanged(); }); });
    connect(btnMultiColumn, &QToolButton::clicked, this, [this] {
        const bool multi = !FMultiRowMode;
        // The mode must change first: RowFieldChanged reads it, and in single mode it reduces the
        // axis to the field shown in the box.
        SetRowAxisMode(multi);
        if (!multi)
            RunGuarded([this] { RowFieldChanged(); });
    });
    connect(mnuDeleteRowField, &QAction::triggered, this, [this] {
        const int row = ListAnalyRows->currentRow();
        // The last field cannot be deleted here, and the row is checked against the vector because
        // the same position is erased from both.
        if (FRowAxis.size() <= 1 || row < 0 || row >= int(FRowAxis.size()))
            return;
        FRowAxis.erase(FRowAxis.begin() + row);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete ListAnalyRows->takeItem(row);
    });
    // "Delete " is offered only while another field stays on the axis.
    const auto deletable = [this] { mnuDeleteRowField->setEnabled(ListAnalyRows->count() > 1); };
    // Following the model's signals covers every way the list changes, including the clear and
    // refill in RowFieldChanged; the direct call below sets the starting state.
    connect(ListAnalyRows->model(), &QAbstractItemModel::rowsInserted, this, deletable);
    connect(ListAnalyRows->model(), &QAbstractItemModel::rowsRemoved, this, deletable);
    connect(ListAnalyRows->model(), &QAbstractItemModel::modelReset, this, deletable);
    deletable();
    ChLiBoxAnalysis->OnClickCheck = [this](QObject*, int) {
        // LoadAnalysis and UpdateChartSplit raise FLoading while they set checks, so those changes
        // do not start another update.
        if (!FLoading)
            RunGuarded([this] { UpdateChartSplit(); });
    };
    ChLiBoxRowChartFilter->OnClickCheck = [this](QObject*, int index) {
        if (!FLoading)
            RunGuarded([&] { SplitValueChecked(index); });
    };
    OnLeave(ChLiBoxRowChartFilter, [this] { StoreSplitValues(); });
}
