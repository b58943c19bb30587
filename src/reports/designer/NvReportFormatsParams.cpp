// The report format designer: the report's parameters (dates, fixed filters, amount splits and
// the yes/no options of the report).
#include "reports/designer/NvReportFormatsForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/designer/StatementLayoutChoice.h"
#include "rtl/DateTime.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>

namespace Txt = ReportDesignerText;

namespace {

// Item data role that carries a whole list row. It is one above Qt::UserRole, which the job list
// uses for its own text.
constexpr int RowRole = Qt::UserRole + 1;

// A lookup combo: one row per row of its list, the shown fields as columns of the drop-down;
// each row keeps every field of its list row.
void FillLookupCombo(QComboBox* combo, const std::vector<QStringList>& rows, std::initializer_list<int> shown, int width)
{
    // The model and the view below are children of the combo, which therefore deletes them. A
    // second call would put a new model in place and lose the current selection.
    auto* model = new QStandardItemModel(combo);
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (int f : shown) {
            auto* item = new QStandardItem(row.value(f));
            item->setEditable(false);
            items << item;
        }
        // The row goes on the first shown column because itemData reads the combo's model column,
        // set to 0 below. The list of shown fields must not be empty, or front() has no item to
        // return.
        items.front()->setData(row, RowRole);
        model->appendRow(items);
    }
    auto* view = new QTreeView(combo);
    view->setRootIsDecorated(false);
    view->header()->hide();
    view->setMinimumWidth(width);
    view->setUniformRowHeights(true);
    combo->setModel(model);
    combo->setView(view);
    // The closed combo shows the first shown field. With {3, 2}, field 3 is the visible text and
    // field 2 appears beside it in the drop-down.
    combo->setModelColumn(0);
    combo->setMaxVisibleItems(8);
    // The view gets its columns from the combo's model through setView, so the width can be fitted
    // no earlier than here.
    view->resizeColumnToContents(0);
}

// Gives an empty list when nothing is selected. Callers read fields with value(), so a missing row
// yields empty text, and 0 once converted to a number.
QStringList ComboRow(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QStringList() : combo->itemData(combo->currentIndex(), RowRole).toStringList();
}

// The row whose field f equals the value (text compare); -1 when none.
int FindComboRow(const QComboBox* combo, int field, const QString& value)
{
    // The first match wins when several rows hold the same value.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, RowRole).toStringList().value(field) == value)
            return i;
    // Passing this -1 to setCurrentIndex clears the selection, so a stored value that is not in
    // the list shows as no choice.
    return -1;
}

// Builds an SQL text literal, doubling embedded quotes: Men's becomes 'Men''s'. LoadParameterPage
// compares its result with a stored filter line, so the two must be quoted in the same way.
QString Quoted(QString text)
{
    text.replace(u'\'', QStringLiteral("''"));
    return u'\'' + text + u'\'';
}

// The function-local static is created on first use, so a lister can be registered during static
// initialisation without depending on the order of source files.
TStatementLayoutLister& LayoutLister()
{
    static TStatementLayoutLister lister;
    return lister;
}

} // namespace

// Replaces the lister held for the whole program; an empty one makes StatementLayoutChoices return
// no value.
void SetStatementLayoutLister(TStatementLayoutLister lister)
{
    LayoutLister() = std::move(lister);
}

// No value means that the report has no layout choice, either because no lister is set or because
// the lister says so. An empty list is a different answer: the choice exists but has no entries.
std::optional<QList<TStatementLayoutChoice>> StatementLayoutChoices(const TRptNode& definition)
{
    return LayoutLister() ? LayoutLister()(definition) : std::nullopt;
}

// ------------------------------------------------------------------------------ statement layout

void TfrmNvReportFormats::LoadStatementLayouts()
{
    const std::optional<QList<TStatementLayoutChoice>> choices = StatementLayoutChoices(FRoot);
    // Decides whether UpdateOptionPanels shows the layout panel and whether SaveOtherParameters
    // may write the layout. An empty list of choices still counts as having one.
    FStatementLayouts = choices.has_value();
    // Clearing and refilling move the current index; listeners must not take that for a choice by
    // the user.
    const QSignalBlocker block(cbFinancialStatement);
    cbFinancialStatement->clear();
    if (!choices)
        return;
    for (const TStatementLayoutChoice& c : *choices)
        cbFinancialStatement->addItem(c.Title, c.ID);
    // A layout that no longer exists is shown as no choice; the report then says so.
    cbFinancialStatement->setCurrentIndex(cbFinancialStatement->findData(FRoot.Integer("FINANCIALSTATMENTID")));
}

// ------------------------------------------------------------------------------ fixed filters

void TfrmNvReportFormats::BindLookupSources()
{
    // The queries run once per form. Filling the combos again would replace their models and drop
    // the user's selections.
    if (FLookupListsOpen)
        return;
    FLookupListsOpen = true;
    const TRptNode item = FRoot.Child("REPORTFILTERITEM");
    if (item.Flag("VISIBLE")) {
        // ITEMNO, ITEMDESCRIPTION, FIRSTPARENTITEM, LFT, ITEMNO1, INDENTLEVEL, RGT after the sort key
        FillLookupCombo(cbfilterItemDesc, FSetting->ListRows(TNvReportSetting::ItemFilterSQL()), {2, 1}, 400);
        // The category is shown, searched and saved through field 1 alone.
        FillLookupCombo(cbFilteritemCategory, FSetting->ListRows(TNvReportSetting::ItemCategoryFilterSQL()), {1}, 300);
    }
    // In a warehouse row, field 1 is the identifier and field 2 the name. The name is shown, while
    // the identifier is used to find the row again.
    if (FRoot.Child("REPORTFILTERWAREHOUSE").Flag("VISIBLE"))
        FillLookupCombo(cbFilterWarehouse, FSetting->ListRows(TNvReportSetting::WarehouseFilterSQL()), {2}, 300);
    // Project and department rows share one layout: identifier in field 1, number in 2, name in 3.
    // WriteFixedFilters relies on this to handle both with one helper.
    const TRptNode project = FRoot.Child("REPORTFILTERPROJECT");
    if (project.Flag("VISIBLE"))
        FillLookupCombo(cbFilterProject, FSetting->ListRows(TNvReportSetting::ProjectFilterSQL(project.Integer("PROJECTTYPE"))), {3, 2}, 360);
    if (FRoot.Child("REPORTFILTERDEPARTMENT").Flag("VISIBLE"))
        FillLookupCombo(cbFilterDepartment, FSetting->ListRows(TNvReportSetting::DepartmentFilterSQL()), {3, 2}, 360);
}

// Selects the stored filter rows the first time each visible filter is met, then marks it Open.
// WriteFixedFilters ignores a filter that is not Open, so BindLookupSources must have filled the
// combos before this runs.
void TfrmNvReportFormats::LoadFixedFilters()
{
    // The earlier value is put back at the end instead of false, because LoadParameterPage calls
    // this while its own loading scope is still active.
    const bool loading = FLoading;
    FLoading = true;
    // The lists keep the user's choice between visits of the page; the definition is read once.
    const TRptNode item = FRoot.Child("REPORTFILTERITEM");
    if (item.Flag("VISIBLE") && !FItemRow.Open) {
        FItemRow.Open = true;
        int row = -1;
        // Bounds of -1 and -1 mark a special row that is found by its LFT in field 4, not by its
        // item number.
        if (item.Integer("LFT") == -1 && item.Integer("RGT") == -1)
            row = FindComboRow(cbfilterItemDesc, 4, QStringLiteral("-1"));
        else if (!item.Text("ITEMNO").isEmpty())
            row = FindComboRow(cbfilterItemDesc, 1, item.Text("ITEMNO"));
        cbfilterItemDesc->setCurrentIndex(row);
        cbFilteritemCategory->setCurrentIndex(FindComboRow(cbFilteritemCategory, 1, item.Text("ITEMCATEGORY")));
    }
    const TRptNode warehouse = FRoot.Child("REPORTFILTERWAREHOUSE");
    if (warehouse.Flag("VISIBLE") && !FWarehouseRow.Open) {
        FWarehouseRow.Open = true;
        // Rows are compared as text, so the identifier is converted first: 7 is looked up as "7".
        cbFilterWarehouse->setCurrentIndex(FindComboRow(cbFilterWarehouse, 1, QString::number(warehouse.Integer("WAREHOUSEID"))));
    }
    const TRptNode project = FRoot.Child("REPORTFILTERPROJECT");
    if (project.Flag("VISIBLE") && !FProjectRow.Open) {
        FProjectRow.Open = true;
        cbFilterProject->setCurrentIndex(FindComboRow(cbFilterProject, 1, QString::number(project.Integer("PROJECTID"))));
    }
    const TRptNode department = FRoot.Child("REPORTFILTERDEPARTMENT");
    if (department.Flag("VISIBLE") && !FDepartmentRow.Open) {
        FDepartmentRow.Open = true;
        cbFilterDepartment->setCurrentIndex(FindComboRow(cbFilterDepartment, 1, QString::number(department.Integer("DEPARTMENTID"))));
    }
    FLoading = loading;
}

// Copies the selected rows into the definition. A hidden filter, or one that LoadFixedFilters has
// not yet positioned, is left as stored.
void TfrmNvReportFormats::WriteFixedFilters()
{
    const TRptNode item = FRoot.Child("REPORTFILTERITEM");
    if (item.Flag("VISIBLE") && FItemRow.Open) {
        const QStringList row = ComboRow(cbfilterItemDesc);
        // With no selection, or a row without an item number, the stored item and its bounds stay
        // as they were.
        if (!row.value(1).isEmpty()) {
            item.SetText("ITEMNO", row.value(1));
            // Number and bounds are saved together so that they describe the same row. When both
            // bounds are -1, the next load finds the row by LFT again.
            item.SetInteger("LFT", row.value(4).toInt());
            item.SetInteger("RGT", row.value(7).toInt());
        }
        const QStringList category = ComboRow(cbFilteritemCategory);
        if (!category.isEmpty())
            item.SetText("ITEMCATEGORY", category.value(1));
    }
    const TRptNode warehouse = FRoot.Child("REPORTFILTERWAREHOUSE");
    if (warehouse.Flag("VISIBLE") && FWarehouseRow.Open) {
        const QStringList row = ComboRow(cbFilterWarehouse);
        if (!row.value(2).isEmpty()) {
            warehouse.SetInteger("WAREHOUSEID", row.value(1).toInt());
            warehouse.SetText("WAREHOUSENAME", row.value(2));
        }
    }
    // Projects and departments: identifier, number and name of the row chosen, when it has a name.
    const auto writeNamed = [](const TRptNode& filter, bool open, const QComboBox* combo, const char* id, const char* no, const char* name) {
        if (!filter.Flag("VISIBLE") || !open)
            return;
        const QStringList row = ComboRow(combo);
        // Without a selection the name reads as empty, so this also keeps the stored project or
        // department when nothing is chosen.
        if (row.value(3).isEmpty())
            return;
        filter.SetInteger(id, row.value(1).toInt());
        filter.SetText(no, row.value(2));
        filter.SetText(name, row.value(3));
    };
    writeNamed(FRoot.Child("REPORTFILTERPROJECT"), FProjectRow.Open, cbFilterProject, "PROJECTID", "PROJECTNO", "PROJECTNAME");
    writeNamed(FRoot.Child("REPORTFILTERDEPARTMENT"), FDepartmentRow.Open, cbFilterDepartment, "DEPARTMENTID", "DEPARTMENTNO", "DEPARTMENTNAME");
}

// ------------------------------------------------------------------------------ splits and jobs

void TfrmNvReportFormats::FillSplitChoices()
{
    const QSignalBlocker block(cbSpllitAmount);
    cbSpllitAmount->clear();
    // Splitting by job leaves a single entry, so its index is 0 and the meanings of rows 6 and 7
    // do not apply. SplitChoiceChanged tests the same flag for that reason.
    if (FRoot.Flag("OPTIONSPLITPROJECTJOB")) {
        cbSpllitAmount->addItem(Txt::SplitJob());
        return;
    }
    const QStringList choices = Txt::SplitChoices();
    // The row index itself is saved as SPLITAMOUNT, so the order of the choices is part of the
    // stored format. Rows 0 to 5 are the ordinary choices; 6 and 7 are added just for reports that
    // allow a split by department or project.
    cbSpllitAmount->addItems(choices.mid(0, 6));
    if (FRoot.Flag("OPTIONSPLITDEPTPROJECT"))
        cbSpllitAmount->addItems(choices.mid(6, 2));
}

// Shows the list of names for row 6 (departments) or 7 (projects) and hides it otherwise. It reads
// the combo's current index, so the index must be set before the call.
void TfrmNvReportFormats::SplitChoiceChanged()
{
    const int row = cbSpllitAmount->currentIndex();
    const bool names = !FRoot.Flag("OPTIONSPLITPROJECTJOB") && (row == 6 || row == 7);
    clbDepartment->setVisible(names);
    // The panel needs 140 pixels to hold the list. Without it the height follows the combo but is
    // at least 22: a size hint of 24 gives 26, one of 18 gives 22.
    pnlSplitAmount->setFixedHeight(names ? 140 : std::max(22, cbSpllitAmount->sizeHint().height() + 2));
    if (!names)
        return;
    QStringList list;
    if (row == 6)
        FSetting->GetDepartmentNames(list);
    else
        FSetting->GetProjectNames(list);
    clbDepartment->clear();
    for (const QString& n : list)
        clbDepartment->AddItem(n);
    // Departments and projects share this stored list, and jobs use it as well. Ticks are rebuilt
    // from it by name, so ticks not yet saved are lost when the list is refilled.
    const QStringList chosen = FRoot.List("SPLITDEPTLIST").Lines();
    for (int i = 0; i < clbDepartment->count(); ++i)
        clbDepartment->SetChecked(i, chosen.contains(clbDepartment->ItemText(i)));
}

// Refills the job list for one project and restores the stored ticks if that project is the one
// saved in the definition.
void TfrmNvReportFormats::LoadProjectJobs(int projectID)
{
    QStringList jobs;
    FSetting->GetProjectJobs(jobs, projectID);
    listJob->clear();
    const QStringList chosen = FRoot.List("SPLITDEPTLIST").Lines();
    // The stored jobs belong to the stored project. Without this test, a job of another project
    // with the same text would be ticked too.
    const bool stored = FRoot.Child("REPORTFILTERPROJECT").Integer("PROJECTID") == projectID;
    for (const QString& job : jobs) {
        // The part after the first # is the visible caption: "A#B" shows B. A text without # gives
        // an empty caption.
        const QStringList parts = job.split(u'#');
        listJob->AddItem(parts.value(1));
        QListWidgetItem* item = listJob->item(listJob->count() - 1);
        // The full text is kept beside the caption because it is what SaveOtherParameters stores
        // and what the comparison below expects.
        item->setData(Qt::UserRole, job);
        if (stored && chosen.contains(job))
            item->setCheckState(Qt::Checked);
    }
}

// ------------------------------------------------------------------------------ the page

void TfrmNvReportFormats::UpdateOptionPanels()
{
    const struct {
        QWidget* Panel;
        bool Shown;
    } panels[] = {
        {pnlFinancialStatement, FStatementLayouts},
        {pnlSplitAmount, FRoot.Flag("OPTIONSPLITAMOUNT")},
        {pnlFilterWarehouse, FRoot.Child("REPORTFILTERWAREHOUSE").Flag("VISIBLE")},
        {pnlFilterDepartment, FRoot.Child("REPORTFILTERDEPARTMENT").Flag("VISIBLE")},
        {pnlFilterProject, FRoot.Child("REPORTFILTERPROJECT").Flag("VISIBLE")},
        {pnlSplitByJob, FRoot.Flag("OPTIONSPLITPROJECTJOB")},
        {PanelIncZeroBalance, FRoot.Flag("OPTIONINCLUDEZEROBALANCE")},
        {pnlFilterItem, FRoot.Child("REPORTFILTERITEM").Flag("VISIBLE")},
        {PanelShowParent, FRoot.Flag("OPTIONSHOWPARENT")},
        {PanelShowTotal, FRoot.Flag("OPTIONJUSTSHOWTOTAL")},
        {PanelShowChild, FRoot.Flag("OPTIONSHOWCHILD")},
        {PanelShowOnlyHaveTrans, FRoot.Flag("OPTIONSHOWONLYWITHTRANS")},
        {PanelShowTotalOnparent, FRoot.Flag("OPTIONSHOWTOTALONPARENT")},
        {PanelShowOnlyHastransaction, FRoot.Flag("OPTIONSHOWONLYHASTRANSACTION")},
        {PanelShiftRightTotalBalance, FRoot.Flag("OPTIONSHIFTRIGHTTOTALBALANCE")},
    };
    // PanelOtherparam is shown when at least one counted panel is. The job split and department
    // panels are not counted, so on their own they leave it hidden.
    bool other = false;
    for (const auto& p : panels) {
        p.Panel->setVisible(p.Shown);
        // The wanted state is tested, not isVisible(), which returns false for a child whose
        // parent is still hidden.
        if (p.Shown && p.Panel != pnlSplitByJob && p.Panel != pnlFilterDepartment)
            other = true;
    }
    PanelOtherparam->setVisible(other);
    PanelShowAgingType->setVisible(FRoot.Flag("OPTIONAGINGTYPE"));
}

// Fills the page from the definition. The inner block ends the loading scope before
// ColorOptionPanels runs.
void TfrmNvReportFormats::LoadParameterPage()
{
    {
        const TFlagScope loading(FLoading);
        // The order matters: the lists must exist before rows are looked up in them, the split
        // choices before SPLITAMOUNT is selected, and the layouts before UpdateOptionPanels reads
        // FStatementLayouts.
        BindLookupSources();
        LoadFixedFilters();
        FillSplitChoices();
        LoadStatementLayouts();

        // The kind of date parameter is also the index of its tab. A negative kind means no date
        // parameter: the tabs are hidden and no date is loaded.
        const int kind = FRoot.Integer("OPTIONPARAMDATE");
        PageControlParameter->setVisible(kind >= 0 && FRoot.Child("REPORTHEADERS").Flag("RANGEDATE_VISIBLE"));
        if (kind >= 0 && kind < PageControlParameter->count())
            PageControlParameter->setCurrentIndex(kind);
        if (kind >= 0) {
            const TDateTime d1 = FRoot.Date("PARAMDATE1");
            const TDateTime d2 = FRoot.Date("PARAMDATE2");
            int y1 = 0, m1 = 0, dd1 = 0, y2 = 0, m2 = 0, dd2 = 0;
            DecodeDate(d1, y1, m1, dd1);
            DecodeDate(d2, y2, m2, dd2);
            // Kinds 0 to 2 use full dates: one date, a range, and two ranges to compare. Kinds 3
            // and 4 use a month and year, 5 and 6 a year. SaveDateParameters has the matching
            // switch, and the two must stay in step.
            switch (kind) {
            case 0: DateAsOf->SetDate(d1); break;
            case 1:
                DateFrom->SetDate(d1);
                DateTo->SetDate(d2);
                break;
            case 2:
                DateSelectedFrom->SetDate(d1);
                DateSelectedTo->SetDate(d2);
                DateCompareFrom->SetDate(FRoot.Date("PARAMDATE3"));
                DateCompareTo->SetDate(FRoot.Date("PARAMDATE4"));
                break;
            case 3:
                PeriodMonthAsOf->setValue(m1);
                PeriodYearAsof->setValue(y1);
                break;
            case 4:
                PeriodMonthFrom->setValue(m1);
                PeriodYearFrom->setValue(y1);
                PeriodMonthTo->setValue(m2);
                PeriodYearTo->setValue(y2);
                break;
            case 5: YearAsof->setValue(y1); break;
            case 6:
                YearFrom->setValue(y1);
                YearTo->setValue(y2);
                break;
            default: break;
            }
        }
        UpdateOptionPanels();
        {
            const QSignalBlocker block(cbSpllitAmount);
            // A stored index beyond the list falls back to the last row: 7 with six choices
            // selects 5. The inner max keeps the upper bound from becoming -1 for an empty combo,
            // as std::clamp requires the bounds in order.
            cbSpllitAmount->setCurrentIndex(std::clamp(FRoot.Integer("SPLITAMOUNT"), 0, std::max(0, cbSpllitAmount->count() - 1)));
        }
        // Called directly because signals are blocked above and activated is not emitted for a
        // selection made by code.
        SplitChoiceChanged();

        // Item, category and warehouse are selected from the definition again on each load,
        // whereas project and department are set once, in LoadFixedFilters.
        const TRptNode item = FRoot.Child("REPORTFILTERITEM");
        if (item.Flag("VISIBLE")) {
            if (item.Integer("LFT") == -1 && item.Integer("RGT") == -1)
                cbfilterItemDesc->setCurrentIndex(FindComboRow(cbfilterItemDesc, 4, QStringLiteral("-1")));
            else if (!item.Text("ITEMNO").isEmpty())
                cbfilterItemDesc->setCurrentIndex(FindComboRow(cbfilterItemDesc, 1, item.Text("ITEMNO")));
            const QString category = item.Text("ITEMCATEGORY");
            if (!category.isEmpty()) {
                cbFilteritemCategory->setCurrentIndex(FindComboRow(cbFilteritemCategory, 1, category));
                if (category != ProjectResourceString::STR_ALL_FOR_CBO.Text()) {
                    // The line the report wrote for this category is the parameter itself: it goes,
                    // so that choosing another category here is what the report prints.
                    if (const TRptNode c = UsedColumns().FindByAliasName(QStringLiteral("ITEM_CATEGORYID.NAME"))) {
                        const QStringList lines = c.List("FILTERS").Lines();
                        // Removed when it is the sole line and matches exactly: for the category
                        // Tools, ITEM_CATEGORYID.NAME in ('Tools'). A filter with other text or
                        // more lines is kept.
                        if (lines.size() == 1 && lines.front() == QStringLiteral("ITEM_CATEGORYID.NAME in (%1)").arg(Quoted(category)))
                            c.List("FILTERS").Clear();
                    }
                }
            }
        }
        const TRptNode warehouse = FRoot.Child("REPORTFILTERWAREHOUSE");
        if (warehouse.Flag("VISIBLE"))
            cbFilterWarehouse->setCurrentIndex(FindComboRow(cbFilterWarehouse, 1, QString::number(warehouse.Integer("WAREHOUSEID"))));
        // The project selected in the combo comes first; the stored identifier is used when no row
        // is selected.
        if (FRoot.Flag("OPTIONSPLITPROJECTJOB") && FRoot.Child("REPORTFILTERPROJECT").Flag("VISIBLE"))
            LoadProjectJobs(ComboRow(cbFilterProject).value(1, QString::number(FRoot.Child("REPORTFILTERPROJECT").Integer("PROJECTID"))).toInt());

        cbJustShowTotal->setChecked(FRoot.Flag("JUSTSHOWTOTAL"));
        cbShowParent->setChecked(FRoot.Flag("SHOWPARENT"));
        cbShowChild->setChecked(FRoot.Flag("SHOWCHILD"));
        cbIncludeZero->setChecked(FRoot.Flag("INCLUDEZEROBALANCE"));
        cbShowTotalonParent->setChecked(FRoot.Flag("SHOWTOTALONPARENT"));
        cbShowOnlyHasTx->setChecked(FRoot.Flag("SHOWONLYHASTRANSACTION"));
        cbShiftRightTotalBalance->setChecked(FRoot.Flag("SHIFTRIGHTTOTALBALANCE"));
        cbShowOnlyHaveTrans->setChecked(FRoot.Flag("SHOWONLYWITHTRANS"));
        // A report may bring its own caption for this option; an empty one leaves the caption
        // already on the check box.
        if (!FRoot.Text("TEXTONLYWITHTRANS").isEmpty())
            cbShowOnlyHaveTrans->setText(FRoot.Text("TEXTONLYWITHTRANS"));
        // Set once the controls hold the report's values. Until then both save methods return at
        // once, so controls that were never filled cannot overwrite the definition.
        FParametersLoaded = true;
    }
    ColorOptionPanels();
}

// Runs when the user leaves either edit of the range. Past the first test, two filled dates are in
// order, so what remains deals with empty edits.
void TfrmNvReportFormats::DateRangeRule(bool leavingFrom)
{
    // Two dates typed the wrong way round stay as typed: OK refuses them, naming both.
    if (!DateFrom->IsEmpty() && !DateTo->IsEmpty() && DateTo->Date() < DateFrom->Date())
        return;
    // An empty date counts as earlier than every date.
    const auto value = [](TDateEdit* e) { return e->IsEmpty() ? TDateTime(-1e9) : e->Date(); };
    if (leavingFrom) {
        if (value(DateTo) < value(DateFrom)) {
            if (DateTo->IsEmpty())
                DateFrom->ClearDate();
            else
                DateFrom->SetDate(DateTo->Date());
        } else if (DateFrom->IsEmpty()) {
            // An empty start date becomes today, whether or not the end date is filled.
            DateFrom->SetDate(Date());
        }
    } else {
        // At this point the comparison holds when the end is empty and the start is filled: the
        // end then takes the start date, so 10 March with no end becomes 10 March to 10 March. If
        // both are empty, the end becomes today.
        if (value(DateTo) < value(DateFrom))
            DateTo->SetDate(DateFrom->Date());
        else if (DateTo->IsEmpty())
            DateTo->SetDate(Date());
    }
}

// Writes back the dates of the report's own kind; the edits on the other tabs are ignored.
void TfrmNvReportFormats::SaveDateParameters()
{
    if (!FParametersLoaded)
        return;
    const auto write = [this](const char* name, TDateEdit* edit) {
        // An empty date edit keeps the date the report had.
        if (!edit->IsEmpty())
            FRoot.SetDate(name, edit->Date());
    };
    switch (FRoot.Integer("OPTIONPARAMDATE")) {
    case 0: write("PARAMDATE1", DateAsOf); break;
    case 1:
        write("PARAMDATE1", DateFrom);
        write("PARAMDATE2", DateTo);
        break;
    case 2:
        write("PARAMDATE1", DateSelectedFrom);
        write("PARAMDATE2", DateSelectedTo);
        write("PARAMDATE3", DateCompareFrom);
        write("PARAMDATE4", DateCompareTo);
        break;
    // A month is stored as its first day: month 3 of 2024 becomes 1 March 2024. Loading reads back
    // just the month and year.
    case 3: FRoot.SetDate("PARAMDATE1", EncodeDate(PeriodYearAsof->value(), PeriodMonthAsOf->value(), 1)); break;
    case 4:
        FRoot.SetDate("PARAMDATE1", EncodeDate(PeriodYearFrom->value(), PeriodMonthFrom->value(), 1));
        // This helper takes the month before the year, the reverse of EncodeDate above.
        FRoot.SetDate("PARAMDATE2", EndOfMonthDate(PeriodMonthTo->value(), PeriodYearTo->value()));
        break;
    case 5: FRoot.SetDate("PARAMDATE1", EncodeDate(YearAsof->value(), 1, 1)); break;
    case 6:
        FRoot.SetDate("PARAMDATE1", EncodeDate(YearFrom->value(), 1, 1));
        // A span of years covers whole years: 2023 to 2024 is stored as 1 January 2023 to 31
        // December 2024.
        FRoot.SetDate("PARAMDATE2", EncodeDate(YearTo->value(), 12, 31));
        break;
    default: break;
    }
}

// Writes back the filters, layout, split and yes/no options. The split index goes in before the
// names, since it decides whether the name list is rewritten.
void TfrmNvReportFormats::SaveOtherParameters()
{
    if (!FParametersLoaded)
        return;
    WriteFixedFilters();
    // With no layout selected the stored identifier stays, so a layout that is no longer listed is
    // not replaced by 0.
    if (FStatementLayouts && cbFinancialStatement->currentIndex() >= 0)
        FRoot.SetInteger("FINANCIALSTATMENTID", cbFinancialStatement->currentData().toInt());
    // No selection (-1) is stored as 0, the first choice.
    FRoot.SetInteger("SPLITAMOUNT", std::max(0, cbSpllitAmount->currentIndex()));
    const int split = FRoot.Integer("SPLITAMOUNT");
    const TRptList names = FRoot.List("SPLITDEPTLIST");
    // For a split that uses no names, the stored list is left untouched.
    if (!FRoot.Flag("OPTIONSPLITPROJECTJOB") && (split == 6 || split == 7)) {
        names.Clear();
        for (int i = 0; i < clbDepartment->count(); ++i)
            if (clbDepartment->Checked(i))
                names.AddDeptName(clbDepartment->ItemText(i));
    }
    // Excludes the branch above, so the list holds either names or jobs after a rewrite. Jobs are
    // saved with their full text, which LoadProjectJobs compares when it restores the ticks.
    if (FRoot.Flag("OPTIONSPLITPROJECTJOB")) {
        names.Clear();
        for (int i = 0; i < listJob->count(); ++i)
            if (listJob->Checked(i))
                names.AddDeptName(listJob->item(i)->data(Qt::UserRole).toString());
    }
    // The flags are written even when their panels are hidden. Each box was loaded from the same
    // flag, so an option the user could not reach keeps its value.
    FRoot.SetFlag("JUSTSHOWTOTAL", cbJustShowTotal->isChecked());
    FRoot.SetFlag("SHOWPARENT", cbShowParent->isChecked());
    FRoot.SetFlag("SHOWCHILD", cbShowChild->isChecked());
    FRoot.SetFlag("INCLUDEZEROBALANCE", cbIncludeZero->isChecked());
    FRoot.SetFlag("SHOWTOTALONPARENT", cbShowTotalonParent->isChecked());
    FRoot.SetFlag("SHOWONLYHASTRANSACTION", cbShowOnlyHasTx->isChecked());
    FRoot.SetFlag("SHIFTRIGHTTOTALBALANCE", cbShiftRightTotalBalance->isChecked());
    FRoot.SetFlag("SHOWONLYWITHTRANS", cbShowOnlyHaveTrans->isChecked());
}

void TfrmNvReportFormats::ConnectParameterControls()
{
    // DateFrom and DateTo are left out because DateRangeRule decides what an empty edit of the
    // range becomes.
    for (TDateEdit* d : {DateAsOf, DateSelectedFrom, DateSelectedTo, DateCompareFrom, DateCompareTo})
        d->SetDefaultToday(true);
    OnLeave(DateFrom, [this] { DateRangeRule(true); });
    OnLeave(DateTo, [this] { DateRangeRule(false); });
    // activated is emitted for a choice by the user, not for setCurrentIndex, so loading the page
    // does not start these handlers.
    connect(cbSpllitAmount, &QComboBox::activated, this, [this] { RunGuarded([this] { SplitChoiceChanged(); }); });
    connect(cbFilterProject, &QComboBox::activated, this, [this] {
        // The job list depends on the project just for reports split by job; for the others a new
        // project needs no reload.
        if (FRoot.Flag("OPTIONSPLITPROJECTJOB"))
            RunGuarded([this] { LoadProjectJobs(ComboRow(cbFilterProject).value(1).toInt()); });
    });
}
