// The report format designer: the filters of the report's columns (text, number, date, yes/no
// and lookup editors, the multi-line filter grid) and the expressions of calculated columns.
#include "reports/designer/NvReportFormatsForm.h"

#include "core/UtilityPeriod.h"
#include "core/UtilityText.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QKeyEvent>
#include <exception>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace Txt = ReportDesignerText;

namespace {

// Rows of the date list: row 0 means no condition, this row opens the free date edits, and the
// rows between are passed to GetPeriodDates as period numbers. ShowColumnFilter and
// DatePresetChanged both rely on this position.
constexpr int DateCustomRow = 24;
// The lookup list is laid out by row: 0 is the "all" entry, 1 to 10 are the phrase conditions, and
// the column's values start here. LookupKeys[i] belongs to row 11 + i, so the third value, with
// key index 2, stands in row 13. LookupPhraseRows has to stay one less than this.
constexpr int FirstLookupValueRow = 11;
constexpr int LookupPhraseRows = 10;

// The grid's connector and operator columns: a pick list.
class TRptPickDelegate : public QStyledItemDelegate {
public:
    // The list is asked for through a function each time an editor is created, not once here, so
    // the operator column offers what suits the column chosen at that moment.
    TRptPickDelegate(QObject* parent, std::function<QStringList()> items) : QStyledItemDelegate(parent), FItems(std::move(items)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbFilterPick"));
        c->setMaxVisibleItems(13);
        c->addItems(FItems());
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // A row read back with an operator the list does not offer keeps it: opening the
        // cell never changes the row.
        auto* c = static_cast<QComboBox*>(editor);
        const QString current = index.data().toString();
        if (!current.isEmpty() && c->findText(current) < 0)
            c->insertItem(0, current);
        // findText gives -1 for an empty cell whose list has no empty entry, as with the
        // operators; the first entry is shown then.
        c->setCurrentIndex(std::max(0, c->findText(current)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    std::function<QStringList()> FItems;
};

// A value cell of the filter grid takes no more characters than the filter table's value field.
class TRptValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class picks the editor, which for a text cell is a QLineEdit. The cast leaves
        // any other kind of editor as it is instead of failing on it.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setMaxLength(TReportFilterRow::ValueWidth);
        return w;
    }
};

// Runs an action on a left-button press of a widget, before the widget takes the press.
class TRptPressWatcher : public QObject {
public:
    // The parent owns the watcher, so it lives as long as the widget it is installed on, provided
    // that widget is given as the parent.
    TRptPressWatcher(QObject* parent, std::function<void(QMouseEvent*)> action) : QObject(parent), FAction(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            FAction(static_cast<QMouseEvent*>(event));
        // The event is passed on rather than consumed, so the widget still handles the press. The
        // action has already run by then and sees the state before the press, such as the list's
        // old current row.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QMouseEvent*)> FAction;
};

} // namespace

// ------------------------------------------------------------------------------ choosing a column

int TfrmNvReportFormats::SelectedFilterRow() const
{
    return lvFilterColumns->currentRow();
}

// Goes by FFilterUsedIndex, not by the list's current row: while a column is being left the list
// already stands on the next one, and the index still names the column whose editors are open. An
// index out of range, such as -1, gives an empty node.
TRptNode TfrmNvReportFormats::SelectedFilterColumn() const
{
    return FFilterUsedIndex >= 0 && FFilterUsedIndex < UsedColumns().Count() ? UsedColumn(FFilterUsedIndex) : TRptNode();
}

// Does nothing unless the number page is open with "between" checked and a bound is missing. With
// 10 in the first edit and nothing in the second, the focus goes to the second and the exception
// stops the caller; with both empty the first gets the focus.
void TfrmNvReportFormats::CheckNumberRange()
{
    if (pcFilters->currentWidget() != tsFilterNumeric || !rbNumber[7]->isChecked() ||
        (!edtNumberFrom->text().trimmed().isEmpty() && !edtNumberTo->text().trimmed().isEmpty()))
        return;
    (edtNumberFrom->text().trimmed().isEmpty() ? edtNumberFrom : edtNumberTo)->setFocus();
    throw Exception(ReportFrameworkText::FILTER_NO_VALUE.Text().arg(Txt::FROM_TO.Text()));
}

// Completes the open page before its column is given up; an exception from here means the column
// must not be left. The text, date and yes/no pages have no branch because their own click and
// leave handlers write the condition.
void TfrmNvReportFormats::LeaveFilterColumn()
{
    if (FFilterUsedIndex < 0)
        return;
    QWidget* page = pcFilters->currentWidget();
    if (page == tsCustomFieldValue)
        SaveCustomValue();
    else if (page == tsFilterNumeric)
        CheckNumberRange();
    else if (page == tsFilterAdvanced) {
        // A row refused as the grid was left by this same click was told there already.
        if (FRefusedLeave == grdMultiFilters)
            throw EAbort();
        // Rows still incomplete are passed over silently by PostFilterRow and do not hold the user
        // in the column.
        PostPendingFilterRows();
    }
    else if (page == tsFilterLookup && FLookupChanged)
        WriteLookupFilter();
}

// The order matters: the old column is left while FFilterUsedIndex still names it, then the index
// moves, then the filter table is opened on the new column, and last the editors are filled from
// that table. Choosing the same column again skips the leaving but reloads the editors.
void TfrmNvReportFormats::ChooseFilterColumn(int row)
{
    if (row < 0 || row >= lvFilterColumns->count())
        return;
    const int used = UsedColumnOfRow(row);
    if (used != FFilterUsedIndex) {
        try {
            LeaveFilterColumn();
        } catch (...) {
            // The column left keeps the list: the user completes it first.
            const int back = RowOfUsedColumn(FFilterUsedIndex);
            // Without the blocker, putting the old row back would signal a row change and start
            // another choice while this one is still failing.
            const QSignalBlocker block(lvFilterColumns);
            lvFilterColumns->setCurrentRow(back);
            throw;
        }
    }
    const bool enabled = RowEnabled(row);
    btnEditColumn->setEnabled(enabled);
    lblFilterColumn->setText(UsedColumn(used).Text("TITLE"));
    {
        // The button comes up silently. Its toggled signal would run AdvancedToggled, which posts
        // the grid's rows and reloads the filter while FFilterUsedIndex still names the old
        // column.
        const QSignalBlocker block(btnFilterAdv);
        btnFilterAdv->setChecked(false);
    }
    FFilterUsedIndex = used;
    FFilterRowEnabled = enabled;
    try {
        OpenFilterTable(used);
    } catch (const std::exception&) {
        // A line the table cannot read is left as it stands; the editors show what was read.
    }
    ShowColumnFilter(used, enabled);
}

// Opens the filter table on a column. For a lookup column (data type 6) the lines are remembered
// first and put back afterwards, whether or not the opening succeeds.
void TfrmNvReportFormats::OpenFilterTable(int usedIndex)
{
    const TRptNode c = UsedColumn(usedIndex);
    if (c.Integer("DATATYPE") != 6) {
        FFilterTable.Open(usedIndex);
        return;
    }
    // The table reads a lookup column's lines as text conditions and writes them back in that
    // form, which would turn a phrase line into another condition ("NOT LIKE '%x'" comes back
    // with "OR ... IS NULL", and reads as "Not Empty"): the lines stay as the lookup editor
    // wrote them.
    const QStringList lines = c.List("FILTERS").Lines();
    const auto restore = [&] {
        // The lines are rewritten only when opening changed them. The comparison covers the whole
        // list, so a change in order or number counts as well.
        const TRptList filters = c.List("FILTERS");
        if (filters.Lines() == lines)
            return;
        filters.Clear();
        for (const QString& line : lines)
            filters.AddFilterLine(line);
    };
    try {
        FFilterTable.Open(usedIndex);
    } catch (...) {
        // The table may have rewritten some lines before it failed, so they are put back on this
        // path too.
        restore();
        throw;
    }
    restore();
}

void TfrmNvReportFormats::ShowFilterPage(QWidget* page)
{
    pcFilters->setCurrentWidget(page);
}

// Fills the editors from the filter table's first row and picks the page by data type. FLoading is
// set meanwhile, so the change handlers fired by filling do not write the condition back. Several
// lines, or an operator the page has no button for, end in the grid.
void TfrmNvReportFormats::ShowColumnFilter(int usedIndex, bool editable)
{
    std::exception_ptr lookupError;
    FLoading = true;
    FLookupChanged = false;
    btnFilterAdv->setEnabled(true);
    const TRptNode c = UsedColumn(usedIndex);
    const int type = c.Integer("DATATYPE");
    const TRptList filters = c.List("FILTERS");
    const std::vector<TReportFilterRow>& rows = FFilterTable.Rows();
    // A copy, and an empty row when the column has no condition; an empty operator then reads as
    // code 0, "no condition", in the branches below.
    const TReportFilterRow first = rows.empty() ? TReportFilterRow() : rows.front();
    QWidget* page = tsFilterNone;
    bool pressAdvanced = false;
    switch (type) {
    case 0: {
        page = tsFilterString;
        const int code = first.Operator.isEmpty() ? 0 : TNvReportSetting::TextOperatorCode(first.Operator);
        if (code > 10) {
            // A comparison the radio group has no row for: the grid shows it.
            pressAdvanced = true;
            break;
        }
        edtFilterString->setText(first.Value1);
        if (QAbstractButton* b = grpFilterStringButtons->button(code))
            b->setChecked(true);
        break;
    }
    case 1:
    case 2: {
        page = tsFilterNumeric;
        const int code = first.Operator.isEmpty() ? 0 : TNvReportSetting::NumberOperatorCode(first.Operator);
        // The first value goes to both places and the one that does not apply is emptied below. A
        // range of 10 and 20 keeps 10 and 20 in the range edits and clears the amount; a single
        // comparison with 5 keeps 5 in the amount and clears the range edits.
        edtNumberFrom->setText(first.Value1);
        edtNumberAmount->setText(first.Value1);
        edtNumberTo->setText(first.Value2);
        if (!first.Value2.isEmpty())
            edtNumberAmount->clear();
        // The checked button's own click empties what it does not use.
        if (code >= 1 && code <= 6) {
            edtNumberFrom->clear();
            edtNumberTo->clear();
        }
        if (code == 0) {
            edtNumberFrom->clear();
            edtNumberAmount->clear();
            edtNumberTo->clear();
        }
        // The clamp keeps the array index between 0 and 7 whatever code comes back. "Between" (7)
        // leaves the tag at 0, because WriteNumberFilter reads that case from the button.
        rbNumber[size_t(std::clamp(code, 0, 7))]->setChecked(true);
        FNumberTag = code >= 1 && code <= 6 ? code : 0;
        break;
    }
    case 3: {
        page = tsFilterDate;
        const int code = first.Operator.isEmpty() ? 0 : TNvReportSetting::NumberOperatorCode(first.Operator);
        if (code != 0) {
            edtDateFrom->setText(first.Value1);
            edtDateTo->setText(first.Value2);
            // A stored date condition is shown under the custom row even when it was made by
            // choosing a period, since only the dates were written and the period is not known any
            // more.
            cboFilterDate->setCurrentIndex(DateCustomRow);
            pnlFilterDate->show();
            ShowDateEdits(true, code == 7);
            rbDate[size_t(code)]->setChecked(true);
            FDateTag = code;
        } else {
            cboFilterDate->setCurrentIndex(0);
            edtDateFrom->clear();
            edtDateTo->clear();
            ShowDateEdits(false, false);
            pnlFilterDate->hide();
            FDateTag = 0;
        }
        break;
    }
    case 5: {
        page = tsFilterBoolean;
        // For a yes/no column LOOKUPINFO holds the two captions, yes first: "Open;Closed" labels
        // the buttons Open and Closed. An empty text gives the standard captions.
        const QString info = c.Text("LOOKUPINFO");
        chkYes->setText(info.isEmpty() ? Txt::Yes() : GetDelimitedToken(info, QStringLiteral(";"), 1));
        chkNo->setText(info.isEmpty() ? Txt::No() : GetDelimitedToken(info, QStringLiteral(";"), 2));
        // Exactly "1" and "0" are recognised, the values the two buttons write. Any other
        // condition shows as "all".
        if (!first.Operator.isEmpty() && (first.Value1 == QLatin1String("1") || first.Value1 == QLatin1String("0")))
            (first.Value1 == QLatin1String("1") ? chkYes : chkNo)->setChecked(true);
        else
            chkAll->setChecked(true);
        // One condition is all this page can express. The button is enabled again further down
        // when the column already holds several lines.
        btnFilterAdv->setEnabled(false);
        break;
    }
    case 6: {
        page = tsFilterLookup;
        const QString info = c.Text("LOOKUPINFO");
        const QString sep = QStringLiteral(";");
        // LOOKUPINFO is a list separated by semicolons: token 2 is the key field, 3 the display
        // field, 4 the table, 5 the condition and 6 the join. Token 5 needs at least four
        // separators and token 6 at least five, hence the two counts tested here.
        const int count = CountOccurrences(info, sep);
        const QString where = count >= 4 ? GetDelimitedToken(info, sep, 5) : QString();
        const QString join = count >= 5 ? GetDelimitedToken(info, sep, 6) : QString();
        try {
            FillLookupList(c, GetDelimitedToken(info, sep, 2), GetDelimitedToken(info, sep, 3), GetDelimitedToken(info, sep, 4), where, join);
        } catch (const std::exception&) {
            // The values cannot be listed: the column's editor is shown all the same (without
            // them) and the message follows once the window is back in order.
            lookupError = std::current_exception();
        }
        // Only a single line is read back into the list. With several lines the grid opens below,
        // and here the list just falls back to its "all" entry.
        if (filters.Count() == 1) {
            QString phrase;
            int code = 0;
            QStringList keys;
            FSetting->ReadLookupFilter(usedIndex, phrase, code, keys);
            // Turns a pattern and code back into the phrase row, the reverse of the table in
            // WriteLookupFilter. "Nor%" with code 3 gives row 5 and the phrase "Nor"; "%son" with
            // code 3 gives row 7; a plain phrase uses its code as the row; codes 5 and 6 without a
            // phrase give rows 9 and 10.
            int option = -1;
            if (phrase.endsWith(u'%')) {
                option = code + 2;
                phrase.chop(1);
            } else if (phrase.startsWith(u'%')) {
                option = code + 4;
                phrase.remove(0, 1);
            } else if (!phrase.isEmpty()) {
                option = code;
            } else if (code == 5 || code == 6) {
                option = code + 4;
            }
            if (option >= 1 && option <= LookupPhraseRows) {
                lstLookupData->setCurrentRow(option);
                lstLookupData->SetChecked(option, true);
            }
            // Set before the rules run: they unlock the edit when a phrase row is checked and
            // otherwise lock and empty it.
            edtLUContaining->setText(phrase);
            LookupCheckRules(lstLookupData->currentRow());
            bool any = false;
            for (const QString& key : keys) {
                // The position among the keys gives the list row. A stored key that is no longer
                // among the values is skipped, so it has no checked row.
                const int at = int(FSetting->LookupKeys.indexOf(key));
                if (at < 0)
                    continue;
                lstLookupData->setCurrentRow(FirstLookupValueRow + at);
                lstLookupData->SetChecked(FirstLookupValueRow + at, true);
                any = true;
            }
            // Run once a value row is current and checked, which takes the check off the "all"
            // entry. If that stayed checked, WriteLookupFilter would clear the lines and write
            // nothing.
            if (any)
                LookupCheckRules(lstLookupData->currentRow());
        } else {
            LookupCheckRules(0);
        }
        break;
    }
    case 8:
        // Calculated columns (data type 8) have an expression instead of conditions, so the grid
        // is not offered.
        page = tsCustomFieldValue;
        btnFilterAdv->setEnabled(false);
        break;
    default:
        btnFilterAdv->setEnabled(false);
        break;
    }
    ShowFilterPage(page);
    if (page == tsCustomFieldValue)
        LoadCustomValue();
    FLoading = false;
    // FLoading must be off by now, because pressing the button is what makes AdvancedToggled load
    // the grid. The button must also be up, or setChecked sends no signal; ChooseFilterColumn and
    // AdvancedToggled both come here with it up. A column with two lines therefore returns to the
    // grid when the user releases the button.
    if (page != tsFilterNone && (filters.Count() > 1 || pressAdvanced)) {
        btnFilterAdv->setEnabled(true);
        btnFilterAdv->setChecked(true);
    }
    // A row that may not be edited still shows its filter, but the whole page is disabled. This
    // comes after the grid was opened, since that step enables the button.
    pcFilters->setEnabled(editable);
    if (!editable)
        btnFilterAdv->setEnabled(false);
    // Thrown only at the end, when FLoading is off again and the page is in place.
    if (lookupError)
        std::rethrow_exception(lookupError);
}

// Pressed, it swaps the single-condition page for the grid; released, it posts the grid's rows and
// shows the page that fits the lines now stored. Changes made by ShowColumnFilter while it loads
// are ignored.
void TfrmNvReportFormats::AdvancedToggled(bool down)
{
    if (FLoading)
        return;
    if (down) {
        // The number page is left for the grid: an incomplete range is completed first.
        try {
            CheckNumberRange();
        } catch (...) {
            // The press is undone without a signal, or the release branch below would run and
            // reload the number page the user still has to complete.
            const QSignalBlocker block(btnFilterAdv);
            btnFilterAdv->setChecked(false);
            throw;
        }
        ShowFilterPage(tsFilterAdvanced);
        LoadFilterGrid();
        return;
    }
    PostPendingFilterRows();
    lvFilterColumns->setFocus();
    const int row = SelectedFilterRow();
    if (row >= 0 && FFilterUsedIndex >= 0) {
        // The table reads the lines again, so the editors show what was stored and not rows that
        // were typed but refused.
        FFilterTable.Open(FFilterUsedIndex);
        ShowColumnFilter(FFilterUsedIndex, RowEnabled(row));
    }
}

// ------------------------------------------------------------------------------ single conditions

void TfrmNvReportFormats::SetSingleFilter(const QString& v1, const QString& v2, const QString& op)
{
    // The table must be open on this very column. After an opening that failed it may still stand
    // on another one, and the condition would land there.
    if (FFilterUsedIndex < 0 || FFilterTable.Column() != FFilterUsedIndex)
        return;
    try {
        FFilterTable.SetSingleFilter(v1, v2, op);
    } catch (const EAbort&) {
        // A condition without its value is not written; the previous line stays.
    }
}

void TfrmNvReportFormats::ClearSingleFilter()
{
    if (FFilterUsedIndex < 0 || FFilterTable.Column() != FFilterUsedIndex)
        return;
    try {
        FFilterTable.ClearSingleFilter();
    } catch (const EAbort&) {
        // The user kept the line.
    }
}

// The checked row number is also the operator code, so it goes straight to TextKeyword. An empty
// text writes nothing for rows 1 to 8, and the previous line stays until a text is entered.
void TfrmNvReportFormats::WriteTextFilter()
{
    if (FLoading)
        return;
    const int row = grpFilterStringButtons->checkedId();
    if (row < 0)
        return;
    if (row == 0) {
        edtFilterString->clear();
        // Row 0 means no condition.
        ClearSingleFilter();
    } else if (row == 9 || row == 10) {
        // These two conditions need no value, so whatever stands in the edit is left out.
        SetSingleFilter(QString(), QString(), TNvReportSetting::TextKeyword(row));
    } else if (!edtFilterString->text().isEmpty()) {
        SetSingleFilter(edtFilterString->text(), QString(), TNvReportSetting::TextKeyword(row));
    }
}

void TfrmNvReportFormats::WriteNumberFilter()
{
    if (FLoading)
        return;
    // "Between" is read from the button and not from FNumberTag: clicking it, or clicking into a
    // range edit, leaves the tag unchanged. A half-filled range writes nothing here;
    // CheckNumberRange reports it when the page is left.
    if (rbNumber[7]->isChecked()) {
        if (!edtNumberFrom->text().trimmed().isEmpty() && !edtNumberTo->text().trimmed().isEmpty())
            SetSingleFilter(edtNumberFrom->text().trimmed(), edtNumberTo->text().trimmed(), QStringLiteral("BETWEEN"));
        return;
    }
    if (FNumberTag >= 1 && FNumberTag <= 6 && !edtNumberAmount->text().trimmed().isEmpty())
        SetSingleFilter(edtNumberAmount->text().trimmed(), QString(), TNvReportSetting::ComparisonKeyword(FNumberTag));
}

// Keeps the edits consistent with the button clicked: a single comparison empties the range,
// "between" empties the amount, and 0 empties everything and removes the condition.
void TfrmNvReportFormats::NumberButtonClicked(int tag)
{
    if (tag == 0) {
        edtNumberAmount->clear();
        edtNumberFrom->clear();
        edtNumberTo->clear();
        FNumberTag = 0;
        ClearSingleFilter();
        return;
    }
    // Nothing is written yet, as the range may still be empty. The two range edits write it when
    // they are left.
    if (tag == 7) {
        edtNumberAmount->clear();
        return;
    }
    // Has to precede WriteNumberFilter, which takes the operator from the tag. An amount already
    // typed is thus rewritten at once with the new comparison.
    FNumberTag = tag;
    edtNumberFrom->clear();
    edtNumberTo->clear();
    WriteNumberFilter();
}

// The labels follow the second edit: a single date needs no "from" and "to" beside it.
void TfrmNvReportFormats::ShowDateEdits(bool first, bool second)
{
    edtDateFrom->setVisible(first);
    lblDateFrom->setVisible(second);
    lblDateTo->setVisible(second);
    edtDateTo->setVisible(second);
}

void TfrmNvReportFormats::DatePresetChanged(int row)
{
    if (row == DateCustomRow) {
        pnlFilterDate->show();
        ShowDateEdits(true, true);
        // "Between" checked, as its click does: the first date is also the second when none is.
        rbDate[7]->setChecked(true);
        // Set by hand, because checking a button in code does not raise the idClicked signal that
        // DateButtonClicked answers.
        FDateTag = 7;
        if (edtDateTo->text().trimmed().isEmpty())
            edtDateTo->setText(edtDateFrom->text());
    } else {
        pnlFilterDate->hide();
        if (row == 0) {
            edtDateFrom->clear();
            edtDateTo->clear();
            ShowDateEdits(false, false);
            FDateTag = 0;
        } else {
            ShowDateEdits(true, true);
            TDateTime first, last;
            // The period is worked out from today's date at the moment of choosing, and the
            // condition is stored as two fixed dates. It does not move along when the report is
            // run on a later day.
            TNvReportSetting::GetPeriodDates(row, Date(), first, last);
            edtDateFrom->SetDate(first);
            edtDateTo->SetDate(last);
            // A period is written as a range, so it shares the "between" path of WriteDateFilter.
            FDateTag = 7;
        }
    }
    WriteDateFilter();
}

void TfrmNvReportFormats::DateButtonClicked(int tag)
{
    FDateTag = tag;
    if (tag == 7) {
        ShowDateEdits(true, true);
        if (edtDateTo->text().trimmed().isEmpty())
            edtDateTo->setText(edtDateFrom->text());
    } else {
        ShowDateEdits(true, false);
        // The second date is dropped with its edit. Going back to "between" later finds it empty
        // and starts again with the first date in both edits.
        edtDateTo->clear();
    }
    WriteDateFilter();
}

// Writes the condition for the current tag. Missing or invalid dates write nothing and leave the
// previous line, so a date that is still half typed does no harm to the stored condition.
void TfrmNvReportFormats::WriteDateFilter()
{
    if (FLoading)
        return;
    // The preset list decides first: on row 0 the condition is removed whatever the edits and the
    // tag say.
    if (cboFilterDate->currentIndex() == 0) {
        ClearSingleFilter();
        return;
    }
    const QString first = edtDateFrom->text().trimmed();
    const QString second = edtDateTo->text().trimmed();
    if (FDateTag == 7) {
        if (first.isEmpty() || second.isEmpty() || !AreValidDates(first, second))
            return;
        SetSingleFilter(first, second, TNvReportSetting::ComparisonKeyword(7));
    } else if (FDateTag >= 1 && FDateTag <= 6) {
        if (first.isEmpty() || !AreValidDates(first, QString()))
            return;
        SetSingleFilter(first, QString(), TNvReportSetting::ComparisonKeyword(FDateTag));
    }
}

// ------------------------------------------------------------------------------ lookup columns

void TfrmNvReportFormats::SetLookupPhraseLocked(bool locked)
{
    // Emptying the edit on locking keeps a leftover phrase from returning when a phrase row is
    // checked again.
    if (locked)
        edtLUContaining->clear();
    edtLUContaining->setEnabled(!locked);
    QPalette p = edtLUContaining->palette();
    // The background is set explicitly, so the locked edit takes the window's disabled colour
    // instead of looking like a field ready for input.
    p.setColor(QPalette::Base, locked ? palette().color(QPalette::Disabled, QPalette::Window) : palette().color(QPalette::Base));
    edtLUContaining->setPalette(p);
}

// Rebuilds the list and LookupKeys together, leaving just the "all" entry checked. Values come
// from the column's own LOOKUPS list when it has one, otherwise from a query. Note that the
// condition and the join change places between this signature and the call to LookupValues.
void TfrmNvReportFormats::FillLookupList(const TRptNode& column, const QString& keyField, const QString& displayField, const QString& table,
                                         const QString& where, const QString& join)
{
    // The old state is kept and restored rather than simply switched off, as ShowColumnFilter
    // calls this while it is loading itself.
    const bool loading = FLoading;
    FLoading = true;
    lstLookupData->clear();
    lstLookupData->AddItem(Txt::AllEntry(), true);
    for (const QString& p : Txt::LookupPhrases())
        lstLookupData->AddItem(p);
    FSetting->LookupKeys.clear();
    const TRptList lookups = column.List("LOOKUPS");
    if (lookups.Count() == 0) {
        std::vector<std::pair<QString, QString>> values;
        try {
            values = FSetting->LookupValues(keyField, displayField, table, join, where);
        } catch (...) {
            // After a failed query the "all" entry and the phrase rows remain, with no keys, and
            // the loading flag is restored before the error goes on to the caller.
            SetLookupPhraseLocked(true);
            FLoading = loading;
            throw;
        }
        for (const auto& [key, text] : values) {
            // Key and row are added in the same step, which keeps LookupKeys[i] in line with row
            // 11 + i.
            FSetting->LookupKeys << key;
            lstLookupData->AddItem(text);
        }
    } else {
        // Phrase conditions are not offered for a fixed list of values. The rows are disabled
        // rather than left out, so the values still begin at row 11.
        for (int r = 1; r <= LookupPhraseRows; ++r)
            lstLookupData->item(r)->setFlags(lstLookupData->item(r)->flags() & ~Qt::ItemIsEnabled);
        for (int i = 0; i < lookups.Count(); ++i) {
            FSetting->LookupKeys << lookups[i].Text("KEYFIELDLINE");
            lstLookupData->AddItem(lookups[i].Text("VALUEFIELDLINE"));
        }
    }
    SetLookupPhraseLocked(true);
    FLoading = loading;
}

// Keeps three choices apart after a click: "all", one phrase, or any number of values. With rows
// 12 and 13 checked, checking row 5 clears both and unlocks the phrase edit; checking row 12 next
// clears row 5 and locks the edit again.
void TfrmNvReportFormats::LookupCheckRules(int clicked)
{
    const bool loading = FLoading;
    // SetChecked on other rows must not come back through OnClickCheck as further clicks.
    FLoading = true;
    const int n = lstLookupData->count();
    if (clicked > 0 && lstLookupData->Checked(clicked)) {
        lstLookupData->SetChecked(0, false);
    } else if (lstLookupData->Checked(0)) {
        SetLookupPhraseLocked(true);
        for (int i = 1; i < n; ++i)
            lstLookupData->SetChecked(i, false);
    }
    bool phraseChecked = false;
    for (int i = 1; i <= LookupPhraseRows && i < n; ++i)
        phraseChecked = phraseChecked || lstLookupData->Checked(i);
    // A click on a value, on "all" or on a phrase row that leaves no phrase checked: the phrase
    // rows are cleared and the phrase edit is locked. Checked values stay as they are.
    if (clicked < 1 || clicked > LookupPhraseRows || !phraseChecked) {
        for (int i = 1; i <= LookupPhraseRows && i < n; ++i)
            lstLookupData->SetChecked(i, false);
        SetLookupPhraseLocked(true);
        FLoading = loading;
        return;
    }
    SetLookupPhraseLocked(false);
    // One phrase at a time: the row just checked displaces any other.
    if (lstLookupData->Checked(clicked))
        for (int i = 1; i <= LookupPhraseRows; ++i)
            if (i != clicked)
                lstLookupData->SetChecked(i, false);
    for (int i = FirstLookupValueRow; i < n; ++i)
        lstLookupData->SetChecked(i, false);
    FLoading = loading;
}

// Rebuilds the column's lines from the checked rows. It works on the column whose editors are open
// and does nothing unless the lookup page is the one showing, so a late call after a switch to the
// grid leaves the grid's lines alone.
void TfrmNvReportFormats::WriteLookupFilter()
{
    const TRptNode c = SelectedFilterColumn();
    if (!c || c.Integer("DATATYPE") != 6 || pcFilters->currentWidget() != tsFilterLookup)
        return;
    FLookupChanged = false;
    // The old lines go first in every case, so "all" is simply a column without lines, and a
    // phrase row without its phrase also ends with none.
    c.List("FILTERS").Clear();
    if (lstLookupData->Checked(0))
        return;
    QList<int> rows;
    // These are rows of the list, counted from 11 for the first value, not positions in
    // LookupKeys.
    for (int i = FirstLookupValueRow; i < lstLookupData->count(); ++i)
        if (lstLookupData->Checked(i))
            rows << i;
    if (!rows.isEmpty())
        FSetting->WriteLookupValueFilter(rows, FFilterUsedIndex, c.Text("LOOKUPINFO"));
    const QString phrase = edtLUContaining->text();
    for (int option = 1; option <= LookupPhraseRows; ++option) {
        if (!lstLookupData->Checked(option))
            continue;
        // Rows 1 to 8 need a phrase; 9 and 10 stand without one.
        if (option <= 8 && phrase.isEmpty())
            break;
        // Operator code by phrase row, with entry 0 as filler. Rows 5 and 7 share code 3, rows 6
        // and 8 share code 4; the side of the percent sign tells them apart. Row 7 with "son" is
        // written as "%son" with code 3. ShowColumnFilter decodes the same scheme, so both must
        // change together.
        static const int codes[] = {0, 1, 2, 3, 4, 3, 4, 3, 4, 5, 6};
        QString pattern = phrase;
        // A percent sign the user already typed on that side is not doubled.
        if ((option == 5 || option == 6) && !pattern.endsWith(u'%'))
            pattern += u'%';
        if ((option == 7 || option == 8) && !pattern.startsWith(u'%'))
            pattern.prepend(u'%');
        if (option >= 9)
            pattern.clear();
        FSetting->AddLookupPhraseFilter(pattern, FFilterUsedIndex, codes[option]);
        break;
    }
    // The filter table follows the lines written.
    try {
        OpenFilterTable(FFilterUsedIndex);
    } catch (const std::exception&) {
    }
}

// ------------------------------------------------------------------------------ multi-line grid

QStringList TfrmNvReportFormats::FilterOperators() const
{
    const TRptNode c = SelectedFilterColumn();
    const int type = c ? c.Integer("DATATYPE") : 0;
    // The comparisons, then the text conditions; a column that is no text takes the
    // comparisons it can be written with.
    static const QStringList all{QStringLiteral("="),           QStringLiteral("<>"),          QStringLiteral("<"),
                                 QStringLiteral("<="),          QStringLiteral(">"),           QStringLiteral(">="),
                                 QStringLiteral("empty"),       QStringLiteral("not empty"),   QStringLiteral("between"),
                                 QStringLiteral("contains"),    QStringLiteral("not contain"), QStringLiteral("begins with"),
                                 QStringLiteral("not begin with"), QStringLiteral("ends with"), QStringLiteral("not end with")};
    // Text and lookup columns take the whole list.
    if (type == 0 || type == 6)
        return all;
    if (type == 5)
        return all.mid(0, 1);
    // The six comparisons and "between", picked by position. Inserting an entry in the list above
    // shifts these numbers.
    return all.mid(0, 6) << all.at(8);
}

// Refills the grid from the filter table. Rows typed but not yet posted are lost here, so callers
// post or save them first.
void TfrmNvReportFormats::LoadFilterGrid()
{
    const bool loading = FLoading;
    // Holds back the row-change handler, which would otherwise post half-filled rows while the
    // cells are being replaced.
    FLoading = true;
    // The delegates are installed on the first load only; a later load finds one on column 0 and
    // keeps all four.
    if (!grdMultiFilters->itemDelegateForColumn(0)) {
        grdMultiFilters->setItemDelegateForColumn(0, new TRptPickDelegate(grdMultiFilters, [] {
            return QStringList{QString(), QStringLiteral("AND"), QStringLiteral("OR")};
        }));
        grdMultiFilters->setItemDelegateForColumn(1, new TRptPickDelegate(grdMultiFilters, [this] { return FilterOperators(); }));
        grdMultiFilters->setItemDelegateForColumn(2, new TRptValueDelegate(grdMultiFilters));
        grdMultiFilters->setItemDelegateForColumn(3, new TRptValueDelegate(grdMultiFilters));
    }
    const std::vector<TReportFilterRow>& rows = FFilterTable.Rows();
    grdMultiFilters->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TReportFilterRow& f = rows[size_t(r)];
        const QStringList cells{f.AndOr, f.Operator, f.Value1, f.Value2};
        for (int k = 0; k < 4; ++k)
            grdMultiFilters->setItem(r, k, new QTableWidgetItem(cells[k]));
    }
    FLoading = loading;
}

// Adds an empty line to the grid only. It gets into the filter table when it is posted, and until
// then it counts as typed but not written.
void TfrmNvReportFormats::AddFilterRow()
{
    if (FFilterUsedIndex < 0)
        return;
    // The earlier rows are posted first, so the new record is prepared by a table that already
    // knows them.
    PostPendingFilterRows();
    const TReportFilterRow preset = FFilterTable.NewRow();
    const int r = grdMultiFilters->rowCount();
    const bool loading = FLoading;
    FLoading = true;
    grdMultiFilters->insertRow(r);
    const QStringList cells{preset.AndOr, QString(), QString(), QString()};
    for (int k = 0; k < 4; ++k)
        grdMultiFilters->setItem(r, k, new QTableWidgetItem(cells[k]));
    FLoading = loading;
    // The cursor goes to the operator, since the connector is already preset.
    grdMultiFilters->setCurrentCell(r, 1);
    grdMultiFilters->setFocus();
}

// Works on the current row, treating written and typed rows differently. With 3 written and 2
// typed rows, deleting row 1 leaves 2 rows in the table, and the grid shows those 2 with the 2
// typed ones below.
void TfrmNvReportFormats::DeleteFilterRow()
{
    const int r = grdMultiFilters->currentRow();
    if (r < 0 || grdMultiFilters->rowCount() == 0)
        return;
    // Grid rows with a lower number match the table's records one to one; those from this number
    // on exist in the grid alone.
    const int written = int(FFilterTable.Rows().size());
    if (r >= written) {
        // A row typed but not written yet holds no line: it goes without asking.
        grdMultiFilters->removeRow(r);
        return;
    }
    // Rows typed but not written yet stay below the written ones.
    QList<QStringList> typed;
    // Saved before the deletion, because LoadFilterGrid cuts the grid down to the table's rows. A
    // cell without an item counts as empty.
    for (int row = written; row < grdMultiFilters->rowCount(); ++row) {
        QStringList cells;
        for (int k = 0; k < 4; ++k)
            cells << (grdMultiFilters->item(row, k) ? grdMultiFilters->item(row, k)->text() : QString());
        typed << cells;
    }
    try {
        FFilterTable.Delete(r);
    } catch (const EAbort&) {
        // The deletion was called off; the grid has not been touched yet, so nothing needs
        // restoring.
        return;
    }
    LoadFilterGrid();
    // Set after the reload and held to the end of the method, so adding the saved rows does not
    // post them.
    const TFlagScope loading(FLoading);
    for (const QStringList& cells : typed) {
        const int row = grdMultiFilters->rowCount();
        grdMultiFilters->insertRow(row);
        for (int k = 0; k < 4; ++k)
            grdMultiFilters->setItem(row, k, new QTableWidgetItem(cells.value(k)));
    }
}

// Sends one grid row to the filter table if it differs from the stored record. It is called on
// every row change and again on leaving, so it has to cope with rows that are unchanged,
// incomplete or out of range.
void TfrmNvReportFormats::PostFilterRow(int row)
{
    if (row < 0 || row >= grdMultiFilters->rowCount() || FFilterUsedIndex < 0)
        return;
    const auto cell = [&](int k) {
        const QTableWidgetItem* it = grdMultiFilters->item(row, k);
        return it ? it->text() : QString();
    };
    TReportFilterRow f;
    f.Index = row;
    // The connector is brought to upper case and trimmed like the operator, while the values keep
    // their spaces, which may belong to the text searched for.
    f.AndOr = cell(0).trimmed().toUpper();
    f.Operator = cell(1).trimmed();
    f.Value1 = cell(2);
    f.Value2 = cell(3);
    const std::vector<TReportFilterRow>& rows = FFilterTable.Rows();
    // A row below the written ones becomes the next record: with 2 records, grid row 2 or any
    // later one is posted as record 2, an addition.
    const int record = std::min(row, int(rows.size()));
    if (record < int(rows.size())) {
        const TReportFilterRow& old = rows[size_t(record)];
        // An unchanged row is not posted, which spares needless rewriting of the column's lines
        // each time the cursor passes over it.
        if (old.AndOr == f.AndOr && old.Operator == f.Operator && old.Value1 == f.Value1 && old.Value2 == f.Value2)
            return;
    }
    try {
        FFilterTable.Post(record, f);
    } catch (const EAbort&) {
        // An incomplete row stays as it is typed.
        return;
    }
}

// Goes from top to bottom, so the records above a typed row are posted before it.
void TfrmNvReportFormats::PostPendingFilterRows()
{
    for (int r = 0; r < grdMultiFilters->rowCount(); ++r)
        PostFilterRow(r);
}

// ------------------------------------------------------------------------------ calculated columns

void TfrmNvReportFormats::LoadCustomValue()
{
    const TRptNode c = SelectedFilterColumn();
    if (!c)
        return;
    edtReportCustomFieldValue->setPlainText(c.Text("CUSTOMVALUE"));
    ListColReportCustom->clear();
    // Filled in the same order as the column list, which lets AddColumnToExpression use a row here
    // as a row there.
    for (int i = 0; i < lvFilterColumns->count(); ++i)
        ListColReportCustom->addItem(lvFilterColumns->item(i)->text());
}

// Checks the expression as a whole and stores it only when every step has passed; on an exception
// the column keeps its previous expression.
void TfrmNvReportFormats::SaveCustomValue()
{
    const TRptNode c = SelectedFilterColumn();
    if (!c || c.Integer("DATATYPE") != 8)
        return;
    // The lines of the memo make one expression, without anything between them.
    const QString expression = edtReportCustomFieldValue->toPlainText().split(u'\n').join(QString()).remove(u'\r');
    // A refused expression keeps the focus on the memo, where it is mended.
    struct TFocusBack {
        QWidget* Memo;
        bool Done = false;
        // Runs on every way out, including an exception, and moves the focus only when Done was
        // not set. A memo that is hidden by then is left alone.
        ~TFocusBack()
        {
            if (!Done && Memo->isVisible())
                Memo->setFocus();
        }
    } back{edtReportCustomFieldValue};
    CheckCustomValueExpression(c.Text("TITLE"), expression);
    const TRptList used = UsedColumns();
    // Looks at each name in square brackets. In "[QTY]*2" the opening bracket is at 0 and the
    // closing one at 4, so 3 characters from position 1 give "QTY".
    for (qsizetype i = expression.indexOf(u'['); i >= 0; i = expression.indexOf(u'[', i + 1)) {
        const QString name = expression.mid(i + 1, expression.indexOf(u']', i) - i - 1);
        // The alias is looked up as typed and in upper case first; the loop below then compares
        // without regard to case, which also finds an alias stored in mixed case.
        if (!used.FindByAliasName(name) && !used.FindByAliasName(name.toUpper())) {
            bool found = false;
            for (int k = 0; k < used.Count() && !found; ++k)
                found = used[k].Text("ALIASNAME").compare(name, Qt::CaseInsensitive) == 0;
            if (!found)
                throw Exception(Txt::UNKNOWN_COLUMN.Text().arg(name, c.Text("TITLE")));
        }
    }
    back.Done = true;
    c.SetText("CUSTOMVALUE", expression);
}

// Inserts the chosen column at the memo's cursor as its alias in square brackets, the form
// SaveCustomValue looks for. The stored expression changes only when the memo is left.
void TfrmNvReportFormats::AddColumnToExpression()
{
    const int row = ListColReportCustom->currentRow();
    if (row < 0)
        return;
    const int used = UsedColumnOfRow(row);
    if (used < 0)
        return;
    const TRptNode c = UsedColumn(used);
    // A calculated column cannot be picked as part of another expression.
    if (c.Integer("DATATYPE") == 8)
        throw Exception(Txt::CUSTOM_FIELD_ADD.Text());
    edtReportCustomFieldValue->insertPlainText(u'[' + c.Text("ALIASNAME") + u']');
    edtReportCustomFieldValue->setFocus();
}

// ------------------------------------------------------------------------------ wiring

void TfrmNvReportFormats::ConnectFilterControls()
{
    // A click on the row already chosen leaves the number page as well: an incomplete range is
    // told there (another row runs the same check when it is chosen).
    lvFilterColumns->viewport()->installEventFilter(new TRptPressWatcher(lvFilterColumns->viewport(), [this](QMouseEvent* e) {
        const QListWidgetItem* item = lvFilterColumns->itemAt(e->position().toPoint());
        if (item && lvFilterColumns->row(item) == lvFilterColumns->currentRow())
            RunGuarded([this] { CheckNumberRange(); });
    }));
    connect(btnFilterAdv, &QToolButton::toggled, this, [this](bool down) { RunGuarded([&] { AdvancedToggled(down); }); });
    // text
    connect(grpFilterStringButtons, &QButtonGroup::idClicked, this, [this] { RunGuarded([this] { WriteTextFilter(); }); });
    // Returning true consumes the key. The two characters refused have a meaning of their own in a
    // condition such as LIKE '%x'.
    OnKey(edtFilterString, [](QKeyEvent* e) { return RptTypedCharacter(e) && (e->text() == QLatin1String("%") || e->text() == QLatin1String("'")); });
    // With no button or "no condition" checked, typing would come to nothing, as WriteTextFilter
    // clears the edit on row 0. Row 1 is therefore chosen on entering.
    OnEnter(edtFilterString, [this] {
        if (grpFilterStringButtons->checkedId() <= 0)
            grpFilterStringButtons->button(1)->setChecked(true);
    });
    OnLeave(edtFilterString, [this] { WriteTextFilter(); });
    // numbers
    const auto numberKeys = [](QKeyEvent* e) {
        if (!RptTypedCharacter(e))
            return false;
        const QChar c = e->text().at(0);
        return !(c.isDigit() || c == u'-' || c == FormatSettings().DecimalSeparator);
    };
    for (QLineEdit* e : {edtNumberAmount, edtNumberFrom, edtNumberTo})
        OnKey(e, numberKeys);
    connect(grpNumberButtons, &QButtonGroup::idClicked, this, [this](int tag) { RunGuarded([&] { NumberButtonClicked(tag); }); });
    OnEnter(edtNumberAmount, [this] {
        bool any = false;
        for (int t = 1; t <= 6; ++t)
            any = any || rbNumber[size_t(t)]->isChecked();
        if (!any) {
            rbNumber[1]->setChecked(true);
            // idClicked reports clicks by the user only, so the tag is set along with the button.
            // Without it WriteNumberFilter would find tag 0 and write nothing.
            FNumberTag = 1;
            edtNumberFrom->clear();
            edtNumberTo->clear();
        }
    });
    // Clicking into the range chooses "Between"; passing through it with Tab does not.
    for (QLineEdit* e : {edtNumberFrom, edtNumberTo})
        OnEnter(e, [this] {
            if (FEnterReason == Qt::MouseFocusReason && !rbNumber[7]->isChecked()) {
                rbNumber[7]->setChecked(true);
                edtNumberAmount->clear();
            }
        });
    OnLeave(edtNumberAmount, [this] { WriteNumberFilter(); });
    OnLeave(edtNumberFrom, [this] { WriteNumberFilter(); });
    OnLeave(edtNumberTo, [this] { WriteNumberFilter(); });
    // dates
    connect(cboFilterDate, &QComboBox::activated, this, [this](int row) { RunGuarded([&] { DatePresetChanged(row); }); });
    connect(grpDateButtons, &QButtonGroup::idClicked, this, [this](int tag) { RunGuarded([&] { DateButtonClicked(tag); }); });
    for (TDateEdit* d : {edtDateFrom, edtDateTo}) {
        OnEnter(d, [this] {
            if (cboFilterDate->currentIndex() != DateCustomRow) {
                cboFilterDate->setCurrentIndex(DateCustomRow);
                DatePresetChanged(DateCustomRow);
            }
        });
        OnLeave(d, [this] { WriteDateFilter(); });
        d->OnDateChanged = [this] { RunGuarded([this] { WriteDateFilter(); }); };
    }
    // yes / no
    connect(chkAll, &QRadioButton::clicked, this, [this] { RunGuarded([this] { ClearSingleFilter(); }); });
    // "1" and "0" are the values ShowColumnFilter recognises when it reads the condition back.
    connect(chkYes, &QRadioButton::clicked, this, [this] { RunGuarded([this] { SetSingleFilter(QStringLiteral("1"), QString(), QStringLiteral("=")); }); });
    connect(chkNo, &QRadioButton::clicked, this, [this] { RunGuarded([this] { SetSingleFilter(QStringLiteral("0"), QString(), QStringLiteral("=")); }); });
    // lookups
    lstLookupData->OnClickCheck = [this](QObject*, int index) {
        // Checks set while the list is loading or the rules are running are not the user's and
        // must not mark the filter as changed.
        if (FLoading)
            return;
        FLookupChanged = true;
        lstLookupData->setCurrentRow(index);
        LookupCheckRules(index);
    };
    OnLeave(lstLookupData, [this] { WriteLookupFilter(); });
    OnLeave(edtLUContaining, [this] { WriteLookupFilter(); });
    // textEdited reports typing only. Clearing or filling the edit in code does not set the flag,
    // so merely looking at a column does not make LeaveFilterColumn rewrite its lines.
    connect(edtLUContaining, &QLineEdit::textEdited, this, [this] { FLookupChanged = true; });
    // calculated columns
    OnLeave(edtReportCustomFieldValue, [this] { SaveCustomValue(); });
    connect(btnAddCol, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddColumnToExpression(); }); });
    connect(ListColReportCustom, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { AddColumnToExpression(); }); });
    // grid
    connect(btnAddFilter, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddFilterRow(); }); });
    connect(btnDeleteFilter, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteFilterRow(); }); });
    connect(mnuAdvFilterAdd, &QAction::triggered, this, [this] { RunGuarded([this] { AddFilterRow(); }); });
    connect(mnuAdvFilterDelete, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteFilterRow(); }); });
    connect(grdMultiFilters, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popAdvFilter->popup(grdMultiFilters->viewport()->mapToGlobal(at)); });
    // Posts the row just left. Moving between cells of one row posts nothing, so a row can be
    // filled in cell by cell.
    connect(grdMultiFilters, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!FLoading && previous >= 0 && previous != row)
            RunGuarded([&] { PostFilterRow(previous); });
    });
    OnLeave(grdMultiFilters, [this] {
        // The focus went to a cell editor of the grid: the grid is not left.
        QWidget* f = QApplication::focusWidget();
        if (f && grdMultiFilters->isAncestorOf(f))
            return;
        PostPendingFilterRows();
    });
    // A cell editor that is left for another control of the window leaves the grid as well (the
    // grid itself gave its focus to the editor before). A popup or a message box taking the
    // focus is no leaving; OK and the other closing buttons run the leave themselves.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](const QWidget* w) { return w && (w == grdMultiFilters || grdMultiFilters->isAncestorOf(w)); };
        if (!old || old == grdMultiFilters || !inGrid(old) || inGrid(now) || !now || now->window() != window() || FApplying)
            return;
        // The focus moves to the button before its click is handled, so the leave is only noted
        // here and not run a second time.
        if (now == btnOk || now == btnClose || now == btnSaveFormat || now == btnSaveFormatToAll)
            FPendingLeave = grdMultiFilters;
        else
            RunLeave(grdMultiFilters);
    });
    // Enter walks through the cells: across columns 0 to 3, then to column 0 of the next row, and
    // past the last cell it adds a row. Consuming the key keeps it from reaching the window, where
    // Enter could press a default button.
    OnKey(grdMultiFilters, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        const int r = grdMultiFilters->currentRow();
        const int c = grdMultiFilters->currentColumn();
        if (c < 3) {
            grdMultiFilters->setCurrentCell(r, c + 1);
        } else if (r + 1 < grdMultiFilters->rowCount()) {
            grdMultiFilters->setCurrentCell(r + 1, 0);
        } else {
            RunGuarded([this] { AddFilterRow(); });
            // AddFilterRow puts the cursor on the operator; here it goes to the connector, in
            // keeping with the walk from column 0.
            grdMultiFilters->setCurrentCell(grdMultiFilters->rowCount() - 1, 0);
        }
        return true;
    });
}
