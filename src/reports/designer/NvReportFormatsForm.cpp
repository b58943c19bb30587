// The report format designer: its frame (creation, page list, OK and Cancel), the columns of the
// report and its groups.
#include "reports/designer/NvReportFormatsForm.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "core/CommonText.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"
#include "widgets/CheckListBox.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace Txt = ReportDesignerText;

namespace {

// The colour of the links of the designer (red 17, green 91, blue 153).
const QColor LinkColour(17, 91, 153);

} // namespace

// The role of a row of the selected-columns list that holds its enabled state.
constexpr int RowEnabledRole = Qt::UserRole + 7;

// A character typed into a field (no shortcut with Ctrl or Alt).
bool RptTypedCharacter(const QKeyEvent* e)
{
    // Keys that type nothing, such as the arrows, give an empty text, and Backspace or Enter gives
    // an unprintable one, so key filters built on this test let them through. Shortcuts such as
    // Ctrl+V do not count as typing either.
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

namespace {

// Characters a column title may not hold: they would break the report's script and formulas.
bool RefusedTitleCharacter(QChar c)
{
    // The key filters swallow these characters as they are typed, and EndEditTitle strips the same
    // ones from the finished text, so a change to the set takes effect in both places.
    static const QString refused = QStringLiteral("\"'*+,-/<>[]");
    return refused.contains(c);
}

// The "Order" column of the group grid: a pick list of ASC and DESC.
class TRptOrderDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("cbGroupOrder"));
        c->addItems({QStringLiteral("ASC"), QStringLiteral("DESC")});
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Whatever is not DESC, in any case, selects ASC: "desc" gives index 1, while an empty
        // cell gives 0.
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data().toString().toUpper() == QLatin1String("DESC") ? 1 : 0);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writing to the model raises the grid's cellChanged signal. The handler in
        // ConnectGroupControls then carries the order on into FGroupRows and the report
        // definition.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

// ------------------------------------------------------------------------------ creation

TfrmNvReportFormats::TfrmNvReportFormats(QWidget* owner, bool prepare, const TReportDefinition& source)
    : TAnchestorForm(owner), FFilterTable(*(FSetting = std::make_unique<TNvReportSetting>()))
{
    // The initializer creates the settings object in the middle of building FFilterTable, which
    // needs it as its argument. This relies on FSetting being declared before FFilterTable in the
    // class: members are built in declaration order, and a later FSetting would be reset to null
    // after the assignment.
    setObjectName(QStringLiteral("frmNvReportFormats"));
    FLanguage = GetLanguageSetting();
    QByteArray xml = source.ToXml();
    // With prepare set, a temporary generator loads the XML, prepares the definition and gives it
    // back as XML. Only text passes between the generator and the designer, so nothing refers to
    // the generator once this block ends.
    if (prepare) {
        TNvReportGenerator generator;
        generator.DefinitionDoc.LoadFromXml(xml);
        generator.PrepareDefinition();
        xml = generator.DefinitionDoc.ToXml();
    }
    // From here on the designer works on its own copy; the caller's definition is never written.
    FReportDoc.LoadFromXml(xml);
    // Nodes serve as handles into FReportDoc. Methods below write through temporary and const
    // TRptNode values fetched from FRoot, and the change lands in the document itself, so there is
    // no separate step that puts a node back.
    FRoot = FReportDoc.Root();
    FSetting->Definition = FRoot;
    // The window has to be built first, because ConnectControls attaches signals and event filters
    // to widgets that must already exist.
    BuildWindow();
    ConnectControls();
}

TfrmNvReportFormats::~TfrmNvReportFormats()
{
    // FormCreate makes the language form, so a window destroyed before that ran has nothing to
    // release.
    if (FLanguageForm)
        FLanguageForm->ReleaseLanguage();
}

void TfrmNvReportFormats::FormCreate(QObject* /*sender*/)
{
    FSetting->ConnectToCompany();
    // The filter table puts its delete question through this callback. OK is the one answer that
    // returns true; any other way out of the box keeps the filter.
    FFilterTable.OnConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    FFilterTable.OnFocusFilterAdvance = [this] { grdMultiFilters->setFocus(); };
    FFormProperty->ApplyPreferredFont(logicalDpiY());
    FLanguageForm = new TLanguageForm(this);
    FLanguageForm->setObjectName(QStringLiteral("LanguageForm1"));
    FLanguageForm->LoadLanguage();
    // Tips and grid titles are texts of the message tables.
    btnAddColumn->setToolTip(Txt::HINT_ADD_COLUMN.Text());
    BtnUp->setToolTip(Txt::HINT_MOVE_UP.Text());
    btnUpGroup->setToolTip(Txt::HINT_MOVE_UP.Text());
    BtnDown->setToolTip(Txt::HINT_MOVE_DOWN.Text());
    btnDownGroup->setToolTip(Txt::HINT_MOVE_DOWN.Text());
    btnEditColumn->setToolTip(Txt::HINT_EDIT_TITLE.Text());
    btnDisable->setToolTip(Txt::HINT_DISABLED.Text());
    btnDelGroup->setToolTip(Txt::HINT_DELETE_GROUP.Text());
    btnFilterAdv->setToolTip(Txt::HINT_ADVANCED.Text());
    GridGroups->setHorizontalHeaderLabels(Txt::GroupGridTitles());
    grdMultiFilters->setHorizontalHeaderLabels(Txt::FilterGridTitles());
    const QStringList hints = Txt::SampleHints();
    // Sample panels are numbered from 1 but the hints from 0, so panel 1 takes hint 0. A panel
    // without a hint gets an empty tip.
    for (int n = 1; n <= SampleCount(); ++n)
        SamplePanel(n)->setToolTip(hints.value(n - 1));
    FillAvailableColumns();
    FillUsedColumns();
    FillFilterColumns();
    LoadColorScheme();
    ApplySkin();
}

void TfrmNvReportFormats::ApplyControlColors()
{
    // The designer paints its own panels (the form base would paint the pages white).
    ColorOptionPanels();
}

void TfrmNvReportFormats::ColorOptionPanels()
{
    // This is repeated after page changes and after parts of a page are reloaded, and a panel that
    // does not exist is passed over.
    for (QWidget* p : {PanelShowAgingType, pnlParamCheckbox, pnlSaveFormat, pnlFilterMain, pnlCustomize, pnlMaxRow, pnlGroup})
        if (p)
            SetParentColor(p, true);
}

// Loads the controls from the definition while FLoading is set, so that the signals raised by
// filling them are not taken for edits. The page list is filled before FShown is set, because row
// changes count as the user's choice from then on.
void TfrmNvReportFormats::FormShow(QObject* /*sender*/)
{
    FLoading = true;
    FillPageList();
    FShown = true;
    // The first page shown is the filter page; the page of the opening mode follows below.
    ChoosePage(rfpFilters);
    // The parameter sub-page opens first when the report has anything to ask for: a date option of
    // 0 or more, or at least one of the four visible filters. With OPTIONPARAMDATE at -1 and none
    // of them visible, the column list opens instead.
    if (FRoot.Integer("OPTIONPARAMDATE") >= 0 || FRoot.Child("REPORTFILTERPROJECT").Flag("VISIBLE") ||
        FRoot.Child("REPORTFILTERDEPARTMENT").Flag("VISIBLE") || FRoot.Child("REPORTFILTERITEM").Flag("VISIBLE") ||
        FRoot.Child("REPORTFILTERWAREHOUSE").Flag("VISIBLE"))
        pcFilterParameter->setCurrentWidget(TabSheet2);
    else
        pcFilterParameter->setCurrentWidget(tsSelectedColumns);
    // The parameters are read whatever sub-page shows first: OK writes them all.
    LoadParameterPage();
    FillDateFormats();
    FillPageNumberStyles();
    LoadOptions();
    LoadFonts();
    ColorOptionPanels();
    FLoading = false;
    // FLoading is already off here, so moving on to another page runs the normal leave of the
    // filter page, which writes its parameters back if that sub-page is showing. That is why
    // LoadParameterPage must have filled the controls before this point.
    if (FOpeningMode >= 0 && FOpeningMode < FormatRepPageControl->count() && FOpeningMode != rfpFilters)
        ChoosePage(FOpeningMode);
    // The commands that switch a column off are for those who may change any report.
    const bool canDisable = !(FRightsMode == 1 && GetCurrentUserLevel() != 0);
    // The commands are hidden just when FRightsMode is 1 and the user level is not 0. Mode 1 with
    // level 3 hides them; mode 1 with level 0, or mode 0 with level 3, shows them.
    btnDisable->setVisible(canDisable);
    mnuColDisabled->setVisible(canDisable);
    QApplication::restoreOverrideCursor();
}

void TfrmNvReportFormats::FormClose(QObject* /*sender*/, TCloseAction& action)
{
    // The settings module's transaction wrote nothing that must stay: it is given back.
    FSetting->Rollback();
    // Closing hides the window and does not free it, so the object and its edited copy outlive the
    // close.
    action = caHide;
}

// ------------------------------------------------------------------------------ pages

void TfrmNvReportFormats::FillPageList()
{
    // A row number is used directly as a page index by ChoosePage, so the texts, the icons and the
    // pages of FormatRepPageControl must keep the same order.
    lbPageList->clear();
    const QStringList rows = Txt::PageListRows();
    static const char* const icons[] = {"view-list-details", "view-filter", "view-list-tree", "format-number-percent",
                                        "format-text-direction-ltr", "document-page-setup", "office-chart-bar", "view-calendar-timeline"};
    // The eighth row, index 7, is listed just for reports with an aging range. Without it the list
    // ends at index 6, and ChoosePage clears the list selection for a page that has no row.
    const int count = FRoot.Flag("OPTIONAGINGRANGE") ? 8 : 7;
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(ThemeIcon(QLatin1String(icons[i]), QStyle::SP_FileIcon), rows.value(i), lbPageList);
        item->setSizeHint(QSize(0, 21)); // fixed rows of 21
    }
}

int TfrmNvReportFormats::PageRowCount() const
{
    return lbPageList->count();
}

int TfrmNvReportFormats::CurrentPage() const
{
    return FormatRepPageControl->currentIndex();
}

// Leaves the current page, then shows the new one. The leave comes first because it writes the old
// page's controls into the definition and may throw, in which case nothing has switched yet. An
// index out of range is ignored.
void TfrmNvReportFormats::ChoosePage(int page)
{
    if (page < 0 || page >= FormatRepPageControl->count())
        return;
    // Choosing the page already shown does nothing, so its controls are neither stored nor loaded
    // again.
    if (FCurrentPage == page)
        return;
    if (FCurrentPage >= 0) {
        try {
            PageLeft(FCurrentPage);
        } catch (...) {
            // What the page left misses is asked for first: the page stays.
            const QSignalBlocker block(lbPageList);
            // The list has already moved to the row that was clicked, so it is put back on the
            // page that stays. Without the blocker this would raise currentRowChanged and start
            // another page change. The exception goes on to the caller, which has to report it.
            lbPageList->setCurrentRow(FCurrentPage < lbPageList->count() ? FCurrentPage : -1);
            throw;
        }
    }
    FCurrentPage = page;
    {
        // Signals are blocked because currentRowChanged would call ChoosePage again and show the
        // saved-format buttons, although the user did not choose the page in the list.
        const QSignalBlocker block(lbPageList);
        lbPageList->setCurrentRow(page < lbPageList->count() ? page : -1);
    }
    FormatRepPageControl->setCurrentIndex(page);
    ColorOptionPanels();
    PageShown(page);
}

void TfrmNvReportFormats::PageShown(int page)
{
    // Groups and analysis are loaded afresh each time their page appears, since column titles,
    // order and columns may have changed on another page in the meantime.
    switch (page) {
    case rfpGroups:
        FillGroupChoices();
        ColorOptionPanels();
        LoadGroups();
        break;
    case rfpFonts:
        lblFontNote->setStyleSheet(QStringLiteral("color: red;"));
        lblFontOf->setStyleSheet(QStringLiteral("color: blue;"));
        // Endless width applies to an analysis and centred columns to an ordinary report, so
        // exactly one of the two boxes is enabled.
        chkEndlessWidth->setEnabled(FRoot.Flag("SHOWREPORTASANALYSIS"));
        chkColumnsCentered->setEnabled(!FRoot.Flag("SHOWREPORTASANALYSIS"));
        SelectSample(2);
        break;
    case rfpAnalysis:
        EnableAnalysisControls();
        LoadAnalysis();
        break;
    case rfpFilters:
        // During FormShow the parameters are loaded by a call of their own, so FLoading keeps them
        // from being read twice.
        if (pcFilterParameter->currentWidget() == TabSheet2 && !FLoading)
            LoadParameterPage();
        break;
    default: break;
    }
    ColorOptionPanels();
}

void TfrmNvReportFormats::PageLeft(int page)
{
    // Moves what the page collects in its controls into the definition. Pages not named here store
    // nothing on leaving; ApplyChanges calls SaveOptions and SaveFonts at OK. An exception from a
    // save reaches ChoosePage or ApplyChanges and stops the page change or the OK.
    switch (page) {
    case rfpGroups: StoreGroupOrder(); break;
    case rfpAnalysis: SaveAnalysis(); break;
    case rfpFilters:
        // The two sub-pages store different things, so only the one showing is saved here. The
        // other was already stored by the tab handler in ConnectControls when the user switched
        // away from it.
        if (pcFilterParameter->currentWidget() == TabSheet2) {
            SaveDateParameters();
            SaveOtherParameters();
        } else {
            LeaveFilterColumn();
        }
        break;
    default: break;
    }
}

// ------------------------------------------------------------------------------ OK

bool TfrmNvReportFormats::RunPendingLeave()
{
    // The pending control is cleared before its handler runs, so that one leave is not carried out
    // twice.
    QObject* pending = FPendingLeave;
    FPendingLeave = nullptr;
    if (!pending) {
        // No leave is pending when OK was triggered without the focus moving to the button, for
        // example by a key. The control that still has the focus is then treated as the one being
        // left, provided it belongs to this window and has a leave handler.
        QWidget* focused = QApplication::focusWidget();
        if (focused && isAncestorOf(focused) && FLeaveHandlers.contains(focused))
            pending = focused;
    }
    // True means there was nothing to leave or the handler accepted the value. False tells
    // ApplyChanges to stop.
    return !pending || RunLeave(pending);
}

// Carries out OK in stages: the pending field leave, the current page's leave, the checks, then
// options and fonts. It returns false when a field refused its value and throws when a later check
// fails. The OK button closes the window only on true, so after either failure the user goes on
// editing the same copy.
bool TfrmNvReportFormats::ApplyChanges()
{
    // The control that had the focus is left first: a value it refuses is told once, and OK
    // stops there with the focus back on it.
    if (!RunPendingLeave())
        return false;
    // The focus goes to the page list: an open edit ends (a grid's cell editor gives its text
    // back) and the page's leave actions run below.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        // The leave handler of the focused control has already run in RunPendingLeave. FApplying
        // makes eventFilter ignore the loss of focus caused here, which would otherwise run it a
        // second time.
        FApplying = true;
        lbPageList->setFocus(Qt::OtherFocusReason);
        FApplying = false;
    }
    if (FCurrentPage >= 0)
        PageLeft(FCurrentPage);
    // A date range whose end comes before its start is refused, both dates named.
    if (FParametersLoaded && FRoot.Integer("OPTIONPARAMDATE") == 1 && !DateFrom->IsEmpty() && !DateTo->IsEmpty() &&
        DateTo->Date() < DateFrom->Date()) {
        // The page and sub-page are brought up before the exception is thrown, so the message
        // appears with the faulty date in view and focused. With a start of 10 March and an end of
        // 5 March, the text names 5 March first and then 10 March. Two equal dates pass.
        ChoosePage(rfpFilters);
        pcFilterParameter->setCurrentWidget(TabSheet2);
        DateTo->setFocus();
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(DateTo->Date()), DateToStr(DateFrom->Date())}));
    }
    const int dataRows = lvFilterColumns->count();
    for (int r = 0; r < dataRows; ++r) {
        // List rows skip the grouping-only columns, so the row number must be translated before it
        // can index USEDCOLUMNS.
        const int c = UsedColumnOfRow(r);
        if (c >= 0)
            UsedColumn(c).SetFlag("VISIBLEONVIEW", lvFilterColumns->item(r)->checkState() == Qt::Checked);
    }
    // A refused chart split leads to the analysis page in the same way, with the first entry of
    // the list selected, and the message names the chosen row field.
    if (!IsChartSplitValid()) {
        ChoosePage(rfpAnalysis);
        ChLiBoxRowChartFilter->setFocus();
        if (ChLiBoxRowChartFilter->count() > 0)
            ChLiBoxRowChartFilter->setCurrentRow(0);
        throw Exception(Txt::NOT_ENTERED.Text().arg(cbRowChartField->currentText()));
    }
    // Options and fonts are written last, so a failed check above leaves them untouched in the
    // definition.
    SaveOptions();
    SaveFonts();
    return true;
}

// ------------------------------------------------------------------------------ controls

void TfrmNvReportFormats::OnLeave(QWidget* widget, std::function<void()> handler)
{
    // A widget holds one leave handler, and a second call for it replaces the first. The same
    // widget may also be registered with OnKey and OnEnter: installing this filter again does not
    // make an event arrive twice.
    FLeaveHandlers.insert(widget, std::move(handler));
    widget->installEventFilter(this);
}

void TfrmNvReportFormats::OnKey(QWidget* widget, std::function<bool(QKeyEvent*)> filter)
{
    // The filter returns true to swallow the key and false to let the widget handle it as usual.
    FKeyFilters.insert(widget, std::move(filter));
    widget->installEventFilter(this);
}

void TfrmNvReportFormats::OnEnter(QWidget* widget, std::function<void()> handler)
{
    FEnterHandlers.insert(widget, std::move(handler));
    widget->installEventFilter(this);
}

bool TfrmNvReportFormats::RunLeave(QObject* widget)
{
    const auto it = FLeaveHandlers.find(widget);
    // A widget without a leave handler has nothing to refuse, so it counts as left.
    if (it == FLeaveHandlers.end())
        return true;
    // The function is copied out of the table, so it stays alive even if the table changes while
    // it runs.
    const std::function<void()> handler = it.value();
    if (RunGuarded(handler))
        return true;
    // The refusing control is remembered until the event loop comes round again. The zero timer
    // clears the mark once the events already being handled are finished.
    FRefusedLeave = widget;
    QTimer::singleShot(0, this, [this] { FRefusedLeave = nullptr; });
    return false;
}

// Gathers the focus, key and mouse handling of the registered widgets in one place. It returns
// true, which ends the event, for a key that a filter swallowed and for a left click on a sample.
// Other events are passed on to the base class, so the widgets still react normally.
bool TfrmNvReportFormats::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut: {
        // Leaving a control for another one of the window; a message box or another window
        // taking the focus is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || FApplying)
            break;
        // When the loss of focus is delivered, Qt already reports the widget that receives the
        // focus, which makes it possible to tell a move to a button from a move to another field.
        QObject* next = QApplication::focusWidget();
        const bool button = next == btnOk || next == btnClose || next == btnSaveFormat || next == btnSaveFormatToAll;
        if (FLeaveHandlers.contains(watched)) {
            // The button's action runs the leave itself (see RunPendingLeave).
            if (button)
                FPendingLeave = watched;
            else
                RunLeave(watched);
        } else if ((watched == btnOk || watched == btnClose || watched == btnSaveFormat || watched == btnSaveFormatToAll) && FPendingLeave) {
            // Pressed but not clicked: the control left runs its leave now.
            QObject* pending = FPendingLeave;
            // Cleared before the handler runs, because the handler may open a message or move the
            // focus and so bring events back into this filter.
            FPendingLeave = nullptr;
            RunLeave(pending);
        }
        break;
    }
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const auto it = FEnterHandlers.find(watched);
        // The reason is stored before the enter handler is called, so while the handler runs
        // FEnterReason describes this very event.
        FEnterReason = reason;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && it != FEnterHandlers.end()) {
            const std::function<void()> handler = it.value();
            RunGuarded(handler);
        }
        break;
    }
    case QEvent::KeyRelease:
        // Any key let go on the column list: the title may be edited exactly when the chosen
        // row is enabled.
        if (watched == lvFilterColumns && lvFilterColumns->currentRow() >= 0 && FEditingRow < 0)
            btnEditColumn->setEnabled(RowEnabled(lvFilterColumns->currentRow()));
        break;
    case QEvent::KeyPress: {
        const auto it = FKeyFilters.find(watched);
        // A key that the registered filter accepts as its own ends here and does not reach the
        // widget.
        if (it != FKeyFilters.end() && it.value()(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    }
    case QEvent::MouseButtonPress: {
        // A label lying on a sample receives the mouse event itself, so its parent panel is looked
        // up. A click on the text then selects the sample just as a click beside it does.
        QObject* panel = watched;
        if (FBlockLabels.contains(qobject_cast<QLabel*>(watched)))
            panel = watched->parent();
        // Sample numbers start at 1, so a result above 0 means that the object is a sample panel.
        const int n = SampleIndex(panel->objectName());
        if (n > 0 && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            RunGuarded([&] { SelectSample(n); });
            return true;
        }
        break;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        QObject* panel = FBlockLabels.contains(qobject_cast<QLabel*>(watched)) ? watched->parent() : watched;
        const int n = SampleIndex(panel->objectName());
        // The selected sample is left out, so that moving the mouse over it does not replace its
        // own colour. The others turn light blue under the mouse and white again when it leaves.
        if (n > 0 && n != FSelectedSample) {
            auto* w = static_cast<QWidget*>(panel);
            QPalette p = w->palette();
            p.setColor(QPalette::Window, event->type() == QEvent::Enter ? QColor(0xA6, 0xCA, 0xF0) : QColor(Qt::white));
            w->setPalette(p);
        }
        break;
    }
    default: break;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmNvReportFormats::ConnectControls()
{
    // The saved-format buttons show once the clerk has chosen a page in the list (the page the
    // designer opens on is not his choice), the page already shown included.
    connect(lbPageList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row changes made before the window has been shown come from filling the list and are
        // ignored.
        if (row >= 0 && FShown)
            RunGuarded([&] { ChoosePage(row); });
        // If leaving the old page was refused, FCurrentPage still holds the old page and differs
        // from row, so the buttons do not appear for a page that was not reached.
        if (FShown && FCurrentPage == row)
            pnlSaveFormat->show();
    });
    // Clicking the row that is already current does not change the row and raises no
    // currentRowChanged, so this second signal covers that case.
    connect(lbPageList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (FShown && item && lbPageList->row(item) == FCurrentPage)
            pnlSaveFormat->show();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        bool ok = false;
        // Two outcomes keep the window open: an exception caught by RunGuarded, and a normal
        // return in which ApplyChanges reported a refused field through ok.
        if (!RunGuarded([&] { ok = ApplyChanges(); }) || !ok)
            return;
        // The rebuild message is posted, not sent, so this handler finishes and sets the modal
        // result before the receiver processes it. With FTag at zero no message goes out.
        if (FTag)
            PostMessage(FTag, WM_REPORT_REBUILD, 0, 0);
        SetModalResult(mrOk);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] {
        // What was typed last is thrown away with the copy: it is not checked.
        FPendingLeave = nullptr;
        SetModalResult(mrCancel);
    });
    // The buttons are watched too because eventFilter must notice when one of them loses the focus
    // without having been clicked. The leave put off for the button is then made up for.
    for (QPushButton* b : {btnOk, btnClose, btnSaveFormat, btnSaveFormatToAll})
        b->installEventFilter(this);
    connect(btnSaveFormat, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveFormatClicked(); }); });
    connect(btnSaveFormatToAll, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveFormatToAllClicked(); }); });
    connect(btnDefaultFormat, &QPushButton::clicked, this, [this] { RunGuarded([this] { DefaultFormatClicked(); }); });
    connect(pcFilterParameter, &QTabWidget::currentChanged, this, [this](int index) {
        // FormShow chooses the first sub-page itself while loading; storing at that moment would
        // write controls that have not been filled yet.
        if (FLoading)
            return;
        RunGuarded([&] {
            // The signal arrives after the switch and index is the new sub-page, so the one to
            // store is the other: entering the parameters stores the filter column, entering the
            // columns stores the parameters.
            if (pcFilterParameter->widget(index) == TabSheet2) {
                LeaveFilterColumn();
                LoadParameterPage();
            } else {
                SaveDateParameters();
                SaveOtherParameters();
                ColorOptionPanels();
            }
        });
    });

    // columns
    connect(btnAddColumn, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddSelectedColumn(); }); });
    connect(TreeAvailableColumns, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Double-clicking a node that has children just opens or closes it; a node without
        // children is added as a column.
        if (item && item->childCount() == 0)
            RunGuarded([this] { AddSelectedColumn(); });
    });
    connect(TreeAvailableColumns, &QTreeWidget::customContextMenuRequested, this, [this] {
        if (QTreeWidgetItem* item = TreeAvailableColumns->currentItem()) {
            // The tree order can differ from the order of BODYCOLUMNS, so the index stored with
            // the node is used to find the column whose alias is shown.
            const int i = item->data(0, Qt::UserRole).toInt();
            ShowMessage(FRoot.Child("BODYCOLUMNS").List("COLUMN").Items(i).Text("ALIASNAME"));
        }
    });
    connect(BtnUp, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveColumn(-1); }); });
    connect(BtnDown, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveColumn(1); }); });
    connect(btnEditColumn, &QToolButton::clicked, this, [this] { RunGuarded([this] { BeginEditTitle(); }); });
    connect(mnuEditTitle, &QAction::triggered, this, [this] { RunGuarded([this] { BeginEditTitle(); }); });
    connect(btnDisable, &QToolButton::clicked, this, [this] { RunGuarded([this] { ToggleDisabled(); }); });
    connect(mnuColDisabled, &QAction::triggered, this, [this] { RunGuarded([this] { ToggleDisabled(); }); });
    connect(lvFilterColumns, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnEditColumn->isEnabled())
            RunGuarded([this] { BeginEditTitle(); });
    });
    connect(lvFilterColumns, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        lvFilterColumns->setFocus();
        // The menu commands act on the current row, so the first row is taken when none is
        // current. The menu entries are then set to match that row before the popup opens.
        if (lvFilterColumns->currentRow() < 0 && lvFilterColumns->count() > 0)
            lvFilterColumns->setCurrentRow(0);
        if (lvFilterColumns->currentItem()) {
            mnuColDisabled->setChecked(!RowEnabled(lvFilterColumns->currentRow()));
            mnuEditTitle->setEnabled(RowEnabled(lvFilterColumns->currentRow()) && FEditingRow < 0);
        }
        popSuppress->popup(lvFilterColumns->viewport()->mapToGlobal(at));
    });
    lvFilterColumns->installEventFilter(this);
    OnKey(lvFilterColumns, [this](QKeyEvent* e) {
        if (RptTypedCharacter(e) && RefusedTitleCharacter(e->text().at(0)))
            return true;
        if (e->key() == Qt::Key_F2 && btnEditColumn->isEnabled()) {
            RunGuarded([this] { BeginEditTitle(); });
            return true;
        }
        // Enter goes on to the next control (it does not press OK).
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Returning true together with the move of focus keeps Enter from reaching the
            // dialog's default button.
            focusNextPrevChild(true);
            return true;
        }
        return false;
    });
    OnKey(edtColumn, [this](QKeyEvent* e) {
        if (RptTypedCharacter(e) && RefusedTitleCharacter(e->text().at(0)))
            return true;
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter does not end the edit directly. Moving the focus to the list makes edtColumn
            // lose it, and the leave handler registered below stores the title, so Enter and a
            // click elsewhere take the same path.
            lvFilterColumns->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    });
    OnLeave(edtColumn, [this] { EndEditTitle(); });
    connect(lvFilterColumns, &QListWidget::currentRowChanged, this, [this](int row) {
        // Code that rebuilds or reorders the list sets FLoading, because the current row then
        // changes without the user having chosen another column.
        if (row >= 0 && !FLoading)
            RunGuarded([&] { ChooseFilterColumn(row); });
    });
    connect(lvFilterColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Title, flag and colour changes raise itemChanged as well as a click on the check box.
        // FLoading marks those made by code, and nothing is taken over while a title is being
        // edited.
        if (FLoading || FEditingRow >= 0)
            return;
        const int c = UsedColumnOfRow(lvFilterColumns->row(item));
        if (c >= 0)
            UsedColumn(c).SetFlag("VISIBLEONVIEW", item->checkState() == Qt::Checked);
    });

    ConnectFilterControls();
    ConnectParameterControls();
    ConnectGroupControls();
    ConnectFontControls();
    ConnectAnalysisControls();

    // numbers and aging: the keys the fields take
    const auto digitsOnly = [](QKeyEvent* e) { return RptTypedCharacter(e) && !e->text().at(0).isDigit(); };
    // A typed character that is not a digit is swallowed, including a minus sign or a decimal
    // point. Backspace, the arrows and shortcuts pass, because RptTypedCharacter does not count
    // them.
    for (QLineEdit* e : {edtAgingRange, edtTopMargin, edtLeftMargin, edtRightMargin, edtBottomMargin, edtDecimalPlaces, edtDividedBy})
        OnKey(e, digitsOnly);
    OnLeave(edtDecimalPlaces, [this] { CheckNumberField(edtDecimalPlaces); });
    OnLeave(edtDividedBy, [this] { CheckNumberField(edtDividedBy); });
    connect(chkShowReportHeader, &QCheckBox::toggled, this, [this] { EnableHeaderControls(); });
    connect(chkShowReportFooter, &QCheckBox::toggled, this, [this] { EnableFooterControls(); });
}

// ------------------------------------------------------------------------------ columns

TRptList TfrmNvReportFormats::UsedColumns() const
{
    return FRoot.Child("USEDCOLUMNS").List("COLUMN");
}

TRptNode TfrmNvReportFormats::UsedColumn(int index) const
{
    return UsedColumns().Items(index);
}

int TfrmNvReportFormats::UsedColumnOfRow(int row) const
{
    // Translates a row of lvFilterColumns, which leaves out grouping-only columns, into an index
    // of USEDCOLUMNS. With three columns whose VISIBLEONMODIFY is yes, no, yes, row 0 gives 0 and
    // row 1 gives 2. A row past the end, or a negative one, gives -1.
    const TRptList used = UsedColumns();
    int listed = -1;
    for (int i = 0; i < used.Count(); ++i) {
        if (!used[i].Flag("VISIBLEONMODIFY"))
            continue;
        if (++listed == row)
            return i;
    }
    return -1;
}

int TfrmNvReportFormats::RowOfUsedColumn(int usedIndex) const
{
    // The reverse of UsedColumnOfRow: the grouping-only columns before the index are subtracted.
    // With flags yes, no, yes, index 2 has one of them before it and gives row 1. A grouping-only
    // column has no row of its own and would give that of the next listed column, so callers check
    // VISIBLEONMODIFY first.
    const TRptList used = UsedColumns();
    int hidden = 0;
    for (int i = 0; i < usedIndex && i < used.Count(); ++i)
        if (!used[i].Flag("VISIBLEONMODIFY"))
            ++hidden;
    return usedIndex - hidden;
}

void TfrmNvReportFormats::FillAvailableColumns()
{
    TreeAvailableColumns->clear();
    const TRptList body = FRoot.Child("BODYCOLUMNS").List("COLUMN");
    std::vector<QTreeWidgetItem*> order; // the nodes in the tree's depth-first order
    // The positions are worked out again after each insertion, because a child added under an
    // early node shifts the nodes that follow it.
    const auto reorder = [&] {
        order.clear();
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
            order.push_back(n);
            for (int k = 0; k < n->childCount(); ++k)
                walk(n->child(k));
        };
        for (int k = 0; k < TreeAvailableColumns->topLevelItemCount(); ++k)
            walk(TreeAvailableColumns->topLevelItem(k));
    };
    const QIcon leaf = ThemeIcon(QStringLiteral("view-list-text"), QStyle::SP_FileIcon);
    const QIcon branch = ThemeIcon(QStringLiteral("folder"), QStyle::SP_DirIcon);
    for (int i = 0; i < body.Count(); ++i) {
        const TRptNode c = body[i];
        QString label = c.Text("TITLE");
        // A column not offered for modification can still be used for grouping, and its label says
        // so.
        if (!c.Flag("VISIBLEONMODIFY"))
            label = QStringLiteral("%1 (%2)").arg(label, Txt::GROUPING_ONLY.Text());
        // The parent number counts positions in the tree built so far, not entries of BODYCOLUMNS.
        // Add A, then B under 0, C at the top and D under 0: the order is now A, B, D, C, so a
        // following column with parent 3 goes under C, although entry 3 is D. A number outside the
        // existing nodes makes a top-level node.
        const int parent = c.Integer("PARENTCOLUMNINDEX");
        QTreeWidgetItem* node = nullptr;
        if (parent < 0 || parent > 9999 || parent >= int(order.size())) {
            node = new QTreeWidgetItem(TreeAvailableColumns, {label});
        } else {
            QTreeWidgetItem* p = order[size_t(parent)];
            node = new QTreeWidgetItem(p, {RemoveCaptionWord(label, p->text(0), FLanguage)});
            p->setIcon(0, branch);
        }
        node->setIcon(0, leaf);
        // The node keeps its index in BODYCOLUMNS, which AddSelectedColumn and the context menu
        // read back.
        node->setData(0, Qt::UserRole, i);
        reorder();
    }
}

void TfrmNvReportFormats::FillUsedColumns()
{
    ListUsedColumns->clear();
    // Unlike lvFilterColumns, this list holds grouping-only columns too, so its row number equals
    // the index in USEDCOLUMNS. MoveColumn and EndEditTitle rely on that.
    const TRptList used = UsedColumns();
    const QIcon icon = ThemeIcon(QStringLiteral("view-list-text"), QStyle::SP_FileIcon);
    for (int i = 0; i < used.Count(); ++i)
        new QListWidgetItem(icon, used[i].Text("TITLE"), ListUsedColumns);
}

void TfrmNvReportFormats::FillFilterColumns()
{
    // The previous value is kept and restored, not simply set to false, so that a fill made during
    // a larger load does not end that load's protection too early.
    const bool loading = FLoading;
    FLoading = true;
    lvFilterColumns->clear();
    const TRptList used = UsedColumns();
    for (int i = 0; i < used.Count(); ++i) {
        const TRptNode c = used[i];
        if (!c.Flag("VISIBLEONMODIFY"))
            continue;
        auto* item = new QListWidgetItem(c.Text("TITLE"), lvFilterColumns);
        item->setCheckState(c.Flag("VISIBLEONVIEW") ? Qt::Checked : Qt::Unchecked);
        SetRowEnabled(item, c.Flag("ENABLED"));
    }
    FLoading = loading;
}

bool TfrmNvReportFormats::RowEnabled(int row) const
{
    const QListWidgetItem* item = lvFilterColumns->item(row);
    return item && item->data(RowEnabledRole).toBool();
}

void TfrmNvReportFormats::SetRowEnabled(QListWidgetItem* item, bool enabled)
{
    // Setting the data, flags or colour of an item raises itemChanged, whose handler would write
    // the check state to the definition. FLoading holds it off.
    const bool loading = FLoading;
    FLoading = true;
    item->setData(RowEnabledRole, enabled);
    // The row stays selectable whatever its state; a disabled one keeps its check as it is.
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (enabled)
        flags |= Qt::ItemIsUserCheckable;
    item->setFlags(flags);
    // An empty brush removes the row's own colour and returns it to the normal text colour of the
    // list.
    item->setForeground(enabled ? QBrush() : lvFilterColumns->palette().brush(QPalette::Disabled, QPalette::Text));
    FLoading = loading;
}

bool TfrmNvReportFormats::UsedColumnExists(const QString& aliasName) const
{
    return !UsedColumns().FindByAliasName(aliasName).IsNull();
}

void TfrmNvReportFormats::EnableColumnChoice(bool enabled)
{
    FColumnChoice = enabled;
    TreeAvailableColumns->setEnabled(enabled);
    btnAddColumn->setEnabled(enabled);
    btnAddAllColumn->setEnabled(enabled);
    ListUsedColumns->setEnabled(enabled);
}

void TfrmNvReportFormats::EnableColumnCommands(bool enabled)
{
    // These commands are switched off during a title edit, because FEditingRow is a row number and
    // moving a column would make it point to another one.
    btnDisable->setEnabled(enabled);
    mnuColDisabled->setEnabled(enabled);
    BtnUp->setEnabled(enabled);
    BtnDown->setEnabled(enabled);
}

void TfrmNvReportFormats::AddSelectedColumn()
{
    QTreeWidgetItem* node = TreeAvailableColumns->currentItem();
    if (!node || !FColumnChoice)
        return;
    // The column is copied value by value from BODYCOLUMNS into a new USEDCOLUMNS entry, so later
    // edits to its title, filters or scripts leave the original as it was.
    const TRptNode b = FRoot.Child("BODYCOLUMNS").List("COLUMN").Items(node->data(0, Qt::UserRole).toInt());
    if (b.Integer("DATATYPE") == 7) {
        MessageDlg(Txt::GROUP_OF_COLUMN.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The alias identifies a column, so it decides what counts as a duplicate. Titles can be
    // edited and may differ for the same column.
    if (UsedColumnExists(b.Text("ALIASNAME"))) {
        MessageDlg(Txt::ALREADY_EXIST.Text().arg(b.Text("TITLE")), TMsgDlgType::mtError, mbOK);
        return;
    }
    const TRptNode c = UsedColumns().Add();
    c.SetText("TITLE", b.Text("TITLE"));
    c.SetText("ALIASNAME", b.Text("ALIASNAME"));
    c.SetInteger("DATATYPE", b.Integer("DATATYPE"));
    // A new column starts out not shown, which matches the unchecked item added to the list below.
    c.SetFlag("VISIBLEONVIEW", false);
    c.SetFlag("VISIBLEONMODIFY", b.Flag("VISIBLEONMODIFY"));
    c.SetFlag("ENABLED", true);
    c.SetInteger("WIDTH", b.Integer("WIDTH"));
    c.SetAlignment("ALIGNMENT", b.Alignment("ALIGNMENT"));
    c.SetText("LOOKUPINFO", b.Text("LOOKUPINFO"));
    const TRptList lookups = b.List("LOOKUPS");
    for (int i = 0; i < lookups.Count(); ++i) {
        const TRptNode l = c.List("LOOKUPS").Add();
        l.SetText("KEYFIELDLINE", lookups[i].Text("KEYFIELDLINE"));
        l.SetText("VALUEFIELDLINE", lookups[i].Text("VALUEFIELDLINE"));
    }
    c.SetFlag("ORIGINALFIELD", b.Flag("ORIGINALFIELD"));
    // The list is emptied before the lines are copied, so the new column ends up with exactly the
    // filters of its source.
    c.List("FILTERS").Clear();
    for (const QString& line : b.List("FILTERS").Lines())
        c.List("FILTERS").AddFilterLine(line);
    CopyScriptLines(b.List("SCRIPTS"), c.List("SCRIPTS"));
    new QListWidgetItem(ThemeIcon(QStringLiteral("view-list-text"), QStyle::SP_FileIcon), c.Text("TITLE"), ListUsedColumns);
    // The new entry stands last in USEDCOLUMNS, so appending to the two lists keeps their rows in
    // step with it. A grouping-only column goes into ListUsedColumns alone.
    if (c.Flag("VISIBLEONMODIFY")) {
        const bool loading = FLoading;
        FLoading = true;
        auto* item = new QListWidgetItem(c.Text("TITLE"), lvFilterColumns);
        item->setCheckState(Qt::Unchecked);
        SetRowEnabled(item, true);
        FLoading = loading;
    }
}

void TfrmNvReportFormats::MoveColumn(int delta)
{
    // Swaps the chosen row with its neighbour in the definition and in both lists, then brings the
    // group column lists into line. A move past either end does nothing.
    const int k = lvFilterColumns->currentRow();
    const int other = k + delta;
    if (k < 0 || other < 0 || other >= lvFilterColumns->count())
        return;
    // Neighbouring rows need not be neighbours in USEDCOLUMNS. With flags yes, no, yes, rows 0 and
    // 1 stand for the entries 0 and 2, so ia is 0 and ib is 2.
    const int ia = UsedColumnOfRow(std::min(k, other));
    const int ib = UsedColumnOfRow(std::max(k, other));
    const TRptList used = UsedColumns();
    const QDomElement a = used[ia].Element();
    const QDomElement b = used[ib].Element();
    const QString aliasA = used[ia].Text("ALIASNAME");
    const QString aliasB = used[ib].Text("ALIASNAME");
    // The two columns change places whole: their filters, scripts and every other value go with
    // them, and a grouping-only column between them stays where it is.
    QDomNode parent = a.parentNode();
    // An empty element marks the place of a while a takes the place of b. Without it, putting a
    // there would remove it from its old position and leave nothing to show where b belongs.
    QDomElement place = a.ownerDocument().createElement(a.tagName());
    parent.replaceChild(place, a);
    parent.replaceChild(a, b);
    parent.replaceChild(b, place);

    const bool loading = FLoading;
    FLoading = true;
    const int top = std::min(k, other);
    QListWidgetItem* lower = lvFilterColumns->takeItem(top + 1);
    lvFilterColumns->insertItem(top, lower);
    // This list also contains the columns in between, so both items are moved. With ia 2 and ib 4,
    // the list A B C D E first becomes A B E C D; C is then taken from row 3 and put at row 4,
    // giving A B E D C.
    QListWidgetItem* usedLower = ListUsedColumns->takeItem(ib);
    ListUsedColumns->insertItem(ia, usedLower);
    QListWidgetItem* usedUpper = ListUsedColumns->takeItem(ia + 1);
    ListUsedColumns->insertItem(ib, usedUpper);
    lvFilterColumns->setCurrentRow(other);
    FLoading = loading;
    lvFilterColumns->setFocus();
    // The column that was lower now comes first, hence the alias of b as the earlier one.
    FollowColumnOrder(aliasB, aliasA);
    // The row change above was made under FLoading and its handler did nothing, so the column is
    // chosen here explicitly.
    ChooseFilterColumn(other);
}

void TfrmNvReportFormats::FollowColumnOrder(const QString& earlier, const QString& later)
{
    // earlier now stands before later in USEDCOLUMNS; group column lists follow.
    const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        // A group is changed only if it holds both columns and has them in the old order. With
        // columns X, A, Y, B and B now due before A, the two change places and give X, B, Y, A.
        const TRptList cols = groups[g].List("GROUPCOLUMN");
        int ie = -1, il = -1;
        for (int i = 0; i < cols.Count(); ++i) {
            const QString a = cols[i].Text("ALIASNAME");
            if (ie < 0 && a == earlier)
                ie = i;
            else if (il < 0 && a == later)
                il = i;
        }
        if (ie < 0 || il < 0 || ie < il)
            continue;
        // The swap goes through a temporary entry at the end of the list, which is deleted again
        // so that the number of entries stays the same.
        const TRptNode temp = cols.Add();
        CopyGroupColumn(cols[ie], temp);
        CopyGroupColumn(cols[il], cols[ie]);
        CopyGroupColumn(temp, cols[il]);
        cols.Delete(cols.Count() - 1);
    }
}

void TfrmNvReportFormats::BeginEditTitle()
{
    QListWidgetItem* item = lvFilterColumns->currentItem();
    // A column switched off keeps its title, whichever command asks.
    if (!item || !RowEnabled(lvFilterColumns->row(item)))
        return;
    // While this holds a row number, itemChanged is ignored and the title commands that check it
    // stay off.
    FEditingRow = lvFilterColumns->row(item);
    const QRect r = lvFilterColumns->visualItemRect(item);
    // The editor is laid over the row and starts 20 pixels in, which leaves the check box visible.
    // It is at least 40 pixels wide and never lower than its own preferred height.
    edtColumn->setGeometry(r.left() + 20, r.top() + 2, std::max(40, r.width() - 20), std::max(r.height() - 2, edtColumn->sizeHint().height()));
    edtColumn->setText(item->text());
    edtColumn->selectAll();
    edtColumn->show();
    edtColumn->raise();
    EnableColumnCommands(false);
    // Giving the editor the focus arms its leave handler: whatever takes the focus away next ends
    // the edit.
    edtColumn->setFocus(Qt::OtherFocusReason);
}

void TfrmNvReportFormats::EndEditTitle()
{
    if (FEditingRow < 0)
        return;
    const int row = FEditingRow;
    // Reset before anything else, because the focus change at the end may call this method again
    // through the leave handler. That second call then returns at the test above.
    FEditingRow = -1;
    QString text = edtColumn->text();
    // A title pasted in may hold what typing refuses.
    text.removeIf([](QChar c) { return RefusedTitleCharacter(c); });
    const int used = UsedColumnOfRow(row);
    if (used >= 0 && row < lvFilterColumns->count()) {
        const bool loading = FLoading;
        FLoading = true;
        lvFilterColumns->item(row)->setText(text);
        FLoading = loading;
        UsedColumn(used).SetText("TITLE", text);
        // The used index, not the row, addresses ListUsedColumns, since that list also holds the
        // grouping-only columns.
        if (used < ListUsedColumns->count())
            ListUsedColumns->item(used)->setText(text);
    }
    EnableColumnCommands(true);
    // The editor is moved out of view to the left and not hidden; BeginEditTitle sets its position
    // anew.
    edtColumn->move(-2 * edtColumn->width(), edtColumn->y());
    lvFilterColumns->setFocus();
}

void TfrmNvReportFormats::ToggleDisabled()
{
    QListWidgetItem* item = lvFilterColumns->currentItem();
    if (!item)
        return;
    const bool enabled = !RowEnabled(lvFilterColumns->row(item));
    SetRowEnabled(item, enabled);
    btnEditColumn->setEnabled(enabled);
    // The state is written to the definition at once; the filter controls beside the list follow
    // it, so a column switched off cannot have its filters edited.
    const int used = UsedColumnOfRow(lvFilterColumns->row(item));
    if (used >= 0)
        UsedColumn(used).SetFlag("ENABLED", enabled);
    FFilterRowEnabled = enabled;
    pcFilters->setEnabled(enabled);
    QWidget* page = pcFilters->currentWidget();
    btnFilterAdv->setEnabled(enabled && (page == tsFilterAdvanced ||
                                         (page != tsFilterNone && page != tsCustomFieldValue && page != tsFilterBoolean)));
}

// ------------------------------------------------------------------------------ groups

void TfrmNvReportFormats::ConnectGroupControls()
{
    // The activated signal comes from a choice by the user and not from code, so filling or
    // resetting the box adds no group.
    connect(cbAvailableGroup, &QComboBox::activated, this, [this](int index) { RunGuarded([&] { AddGroup(index); }); });
    connect(btnDelGroup, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteGroup(); }); });
    connect(btnUpGroup, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveGroup(-1); }); });
    connect(btnDownGroup, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveGroup(1); }); });
    connect(GridGroups, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        // Moving between the cells of one row keeps the same group, so its options need no
        // reloading.
        if (row != previous && !FLoading)
            RunGuarded([this] { ShowGroupOptions(); });
    });
    const auto expand = [this] {
        pnlMoreGroupSetting->setVisible(!pnlMoreGroupSetting->isVisible());
        btnMoreGroupSetting->setIcon(ThemeIcon(pnlMoreGroupSetting->isVisible() ? QStringLiteral("arrow-down") : QStringLiteral("arrow-right"),
                                               QStyle::SP_ArrowDown));
    };
    connect(btnMoreGroupSetting, &QToolButton::clicked, this, expand);
    connect(lblGroupSetting, &QLabel::linkActivated, this, expand);
    // These boxes listen to clicked, which setChecked does not raise. ShowGroupOptions can
    // therefore set them without writing to the definition, and no FLoading test is needed here.
    const auto flag = [this](QCheckBox* box, const char* name) {
        connect(box, &QCheckBox::clicked, this, [this, box, name] {
            if (const TRptNode g = CurrentGroup())
                g.SetFlag(name, box->isChecked());
        });
    };
    flag(cbHeaderUnderline, "HEADERUNDERLINE");
    flag(cbFooterUnderline, "FOOTERUNDERLINE");
    flag(cbPageBreak, "PAGEBREAK");
    flag(cbShowColumnTitle, "SHOWGROUPCOLUMNTITLE");
    flag(cbShowTotalDesc, "SHOWTOTALFOOTERDESC");
    connect(cbShowGroupHeader, &QCheckBox::toggled, this, [this](bool on) {
        if (FLoading)
            return;
        RunGuarded([&] {
            // With no group defined there is nothing to give a header to: the tick is taken back
            // with signals blocked, so that this handler does not run again, and a message is
            // shown.
            if (FRoot.Child("REPORTGROUPS").List("GROUP").Count() == 0) {
                if (on) {
                    const QSignalBlocker block(cbShowGroupHeader);
                    cbShowGroupHeader->setChecked(false);
                    MessageDlg(Txt::GROUP_OF_COLUMN.Text(), TMsgDlgType::mtError, mbOK);
                }
                return;
            }
            if (const TRptNode g = CurrentGroup())
                g.SetFlag("SHOWGROUPHEADER", on);
            // The header columns serve both the group header and the block heading, so the list
            // stays enabled while either box is ticked. The underline and the column titles depend
            // on the group header alone.
            const bool columns = on || cbBlockHeader->isChecked();
            GroupHeaderCol->setEnabled(columns);
            cbHeaderUnderline->setEnabled(on);
            cbShowColumnTitle->setEnabled(on);
        });
    });
    connect(cbShowGroupFooter, &QCheckBox::toggled, this, [this](bool on) {
        if (FLoading)
            return;
        if (const TRptNode g = CurrentGroup())
            g.SetFlag("SHOWGROUPFOOTER", on);
        GroupFooterCol->setEnabled(on);
        cbFooterUnderline->setEnabled(on);
        cbShowTotalDesc->setEnabled(on);
    });
    connect(cbBlockHeader, &QCheckBox::toggled, this, [this](bool on) {
        if (FLoading)
            return;
        FRoot.Child("REPORTGROUPS").SetFlag("FIRSTCOLUMNSHOWASBLOCK", on);
        edtBlockColumns->setEnabled(on);
        lblBlockColumns->setEnabled(on);
        GroupHeaderCol->setEnabled(on || cbShowGroupHeader->isChecked());
    });
    // The number is stored when the field is left, not at each step of the spin box.
    OnLeave(edtBlockColumns, [this] { FRoot.Child("REPORTGROUPS").SetInteger("DEVIDEDCOLUMN", edtBlockColumns->value()); });
    OnLeave(GroupHeaderCol, [this] { StoreGroupColumns(false); });
    OnLeave(GroupFooterCol, [this] { StoreGroupColumns(true); });
    connect(cbShowOnly, &QCheckBox::toggled, this, [this] { UpdateRowLimit(); });
    connect(cbSplitPage, &QCheckBox::toggled, this, [this] { UpdateRowLimit(); });
    connect(cbShowGrandTotal, &QCheckBox::toggled, this, [this](bool on) {
        lblGrandTotalDesc->setVisible(on);
        edtGrandTotalDesc->setVisible(on);
    });
    connect(GridGroups, &QTableWidget::cellChanged, this, [this](int row, int column) {
        // FLoading marks cells filled by ShowGroupRows. Column 1 holds the order, and the row is
        // checked against FGroupRows because that vector supplies the entry to change.
        if (FLoading || column != 1 || row < 0 || row >= int(FGroupRows.size()))
            return;
        // The text is normalised before it is stored: " desc " becomes DESC, and anything else, an
        // empty text included, becomes ASC.
        QString order = GridGroups->item(row, 1)->text().trimmed().toUpper();
        if (order != QLatin1String("DESC"))
            order = QStringLiteral("ASC");
        TGroupRow& r = FGroupRows[size_t(row)];
        r.SortOrder = order;
        // After groups have been moved, the grid row and the position in the definition may
        // differ, so the stored GroupIndex says which entry is meant.
        const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
        if (r.GroupIndex >= 0 && r.GroupIndex < groups.Count())
            groups[r.GroupIndex].SetText("GROUPORDER", order);
        // The cleaned text goes back into the cell with signals blocked, since it would otherwise
        // raise cellChanged again.
        const QSignalBlocker block(GridGroups);
        GridGroups->item(row, 1)->setText(order);
    });
}

void TfrmNvReportFormats::FillGroupChoices()
{
    const QSignalBlocker block(cbAvailableGroup);
    cbAvailableGroup->clear();
    const TRptList used = UsedColumns();
    // Grouping-only columns are offered here as well, so the item carries its USEDCOLUMNS index
    // for AddGroup.
    for (int i = 0; i < used.Count(); ++i)
        cbAvailableGroup->addItem(used[i].Text("TITLE"), i);
    // No entry is preselected, because the box works as a command: choosing an entry adds a group.
    cbAvailableGroup->setCurrentIndex(-1);
}

void TfrmNvReportFormats::FillGroupColumnLists()
{
    GroupHeaderCol->clear();
    GroupFooterCol->clear();
    const TRptList used = UsedColumns();
    for (int i = 0; i < used.Count(); ++i) {
        // Both lists leave out the same columns as lvFilterColumns does. UsedColumnOfRow and
        // RowOfUsedColumn can therefore translate their rows too.
        if (!used[i].Flag("VISIBLEONMODIFY"))
            continue;
        GroupHeaderCol->AddItem(used[i].Text("TITLE"));
        GroupFooterCol->AddItem(used[i].Text("TITLE"));
    }
}

void TfrmNvReportFormats::UpdateRowLimit()
{
    pnlMaxRow->setVisible(!FRoot.Flag("SHOWREPORTASANALYSIS"));
    edtMaxRows->setEnabled(cbShowOnly->isChecked());
    lblTopRows->setEnabled(cbShowOnly->isChecked());
    edtSplitPage->setEnabled(cbSplitPage->isChecked());
    lblSplitColumns->setEnabled(cbSplitPage->isChecked());
}

void TfrmNvReportFormats::LoadGroups()
{
    // Builds FGroupRows from the definition by looking up each group's alias among the used
    // columns, then fills the grid. The column lists are filled before the options are shown,
    // since ShowGroupOptions ticks their rows.
    UpdateRowLimit();
    FGroupRows.clear();
    FillGroupColumnLists();
    const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
    const TRptList used = UsedColumns();
    for (int i = 0; i < groups.Count(); ++i) {
        const QString alias = groups[i].Text("ALIASNAME");
        for (int j = 0; j < used.Count(); ++j) {
            // Case is ignored, and the first matching column supplies the title. A group whose
            // alias matches no used column gets no row in the grid.
            if (used[j].Text("ALIASNAME").compare(alias, Qt::CaseInsensitive) != 0)
                continue;
            TGroupRow r;
            r.Sequence = i;
            r.GroupTitle = used[j].Text("TITLE");
            r.GroupAliasName = used[j].Text("ALIASNAME");
            r.GroupIndex = i;
            r.GroupIndexOfColumn = j;
            r.SortOrder = groups[i].Text("GROUPORDER").isEmpty() ? QStringLiteral("ASC") : groups[i].Text("GROUPORDER");
            FGroupRows.push_back(r);
            break;
        }
    }
    ShowGroupRows();
    if (!FGroupRows.empty())
        GridGroups->setCurrentCell(0, 0);
    if (groups.Count() == 0)
        EnableGroupOptions(false);
    else
        EnableGroupOptions(true);
    // This has to come after EnableGroupOptions, which enables the boxes as a whole and clears the
    // ticks of both column lists. The state of the chosen group is then set on top of that.
    ShowGroupOptions();
}

void TfrmNvReportFormats::ShowGroupRows()
{
    const bool loading = FLoading;
    FLoading = true;
    // The vector itself is sorted, so a grid row and an index into FGroupRows mean the same group
    // afterwards.
    std::stable_sort(FGroupRows.begin(), FGroupRows.end(), [](const TGroupRow& a, const TGroupRow& b) { return a.Sequence < b.Sequence; });
    const int current = GridGroups->currentRow();
    GridGroups->setRowCount(int(FGroupRows.size()));
    for (int r = 0; r < int(FGroupRows.size()); ++r) {
        auto* title = new QTableWidgetItem(FGroupRows[size_t(r)].GroupTitle);
        title->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        GridGroups->setItem(r, 0, title);
        auto* order = new QTableWidgetItem(FGroupRows[size_t(r)].SortOrder);
        GridGroups->setItem(r, 1, order);
    }
    // This restores the row number, not the group that was chosen before. Callers that change the
    // order or the number of rows set the current cell themselves.
    if (current >= 0 && current < GridGroups->rowCount())
        GridGroups->setCurrentCell(current, 0);
    FLoading = loading;
}

int TfrmNvReportFormats::CurrentGroupRow() const
{
    const int r = GridGroups->currentRow();
    return r >= 0 && r < int(FGroupRows.size()) ? r : -1;
}

TRptNode TfrmNvReportFormats::CurrentGroup() const
{
    // The grid row leads to FGroupRows, and its GroupIndex leads to the definition. If group 1 has
    // just been moved above group 0, row 0 still has GroupIndex 1 until StoreGroupOrder runs.
    // Without a chosen group the result is an empty node, which callers test for.
    const int r = CurrentGroupRow();
    if (r < 0)
        return {};
    const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
    const int a = FGroupRows[size_t(r)].GroupIndex;
    return a >= 0 && a < groups.Count() ? groups[a] : TRptNode();
}

void TfrmNvReportFormats::EnableGroupOptions(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cbShowGroupHeader, cbShowGroupFooter, cbBlockHeader, edtBlockColumns, cbPageBreak,
                                                      cbHeaderUnderline, cbShowColumnTitle, cbFooterUnderline, cbShowTotalDesc})
        w->setEnabled(enabled);
    for (int i = 0; i < GroupHeaderCol->count(); ++i)
        GroupHeaderCol->SetChecked(i, false);
    for (int i = 0; i < GroupFooterCol->count(); ++i)
        GroupFooterCol->SetChecked(i, false);
    GroupHeaderCol->setEnabled(enabled);
    GroupFooterCol->setEnabled(enabled);
    GridGroups->setEditTriggers(enabled ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    // The delegate for the order column is set once, on the first call, and belongs to the grid,
    // which deletes it.
    if (!GridGroups->itemDelegateForColumn(1))
        GridGroups->setItemDelegateForColumn(1, new TRptOrderDelegate(GridGroups));
}

void TfrmNvReportFormats::ShowGroupOptions()
{
    const int row = CurrentGroupRow();
    if (row < 0)
        return;
    const TGroupRow& r = FGroupRows[size_t(row)];
    // The group title becomes part of a rich text link, so it is escaped; a character such as & in
    // it would otherwise be read as markup.
    lblGroupSetting->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                                 .arg(LinkColour.name(), Txt::GROUP_SETTING.Text().arg(r.GroupTitle).toHtmlEscaped()));
    lblColumnGroup->setText(Txt::COLUMNS_OF_GROUP.Text().arg(r.GroupTitle));
    pnlMoreGroupSetting->hide();
    btnMoreGroupSetting->setIcon(ThemeIcon(QStringLiteral("arrow-right"), QStyle::SP_ArrowRight));
    const TRptNode groups = FRoot.Child("REPORTGROUPS");
    if (r.GroupIndex >= groups.List("GROUP").Count())
        return;
    const TRptNode g = groups.List("GROUP").Items(r.GroupIndex);
    // The boxes with toggled handlers are set below, and without FLoading those handlers would
    // write half-loaded values into the definition.
    const bool loading = FLoading;
    FLoading = true;
    // The block heading belongs to the group stored first. For another group its box is cleared
    // and disabled, while the flag in the definition stays as it is.
    const bool first = r.GroupIndex == 0;
    cbBlockHeader->setEnabled(first);
    edtBlockColumns->setEnabled(first && groups.Flag("FIRSTCOLUMNSHOWASBLOCK"));
    lblBlockColumns->setEnabled(first && groups.Flag("FIRSTCOLUMNSHOWASBLOCK"));
    cbBlockHeader->setChecked(first && groups.Flag("FIRSTCOLUMNSHOWASBLOCK"));
    if (first && groups.Flag("FIRSTCOLUMNSHOWASBLOCK"))
        edtBlockColumns->setValue(groups.Integer("DEVIDEDCOLUMN"));
    cbShowGroupHeader->setChecked(g.Flag("SHOWGROUPHEADER"));
    cbShowColumnTitle->setChecked(g.Flag("SHOWGROUPCOLUMNTITLE"));
    GroupHeaderCol->setEnabled(g.Flag("SHOWGROUPHEADER") || cbBlockHeader->isChecked());
    cbHeaderUnderline->setEnabled(g.Flag("SHOWGROUPHEADER"));
    cbShowColumnTitle->setEnabled(g.Flag("SHOWGROUPHEADER"));
    cbShowGroupFooter->setChecked(g.Flag("SHOWGROUPFOOTER"));
    cbShowTotalDesc->setChecked(g.Flag("SHOWTOTALFOOTERDESC"));
    GroupFooterCol->setEnabled(g.Flag("SHOWGROUPFOOTER"));
    cbFooterUnderline->setEnabled(g.Flag("SHOWGROUPFOOTER"));
    cbShowTotalDesc->setEnabled(g.Flag("SHOWGROUPFOOTER"));
    cbFooterUnderline->setChecked(g.Flag("FOOTERUNDERLINE"));
    cbHeaderUnderline->setChecked(g.Flag("HEADERUNDERLINE"));
    cbPageBreak->setChecked(g.Flag("PAGEBREAK"));
    const auto mark = [this](TRxCheckListBox* list, const TRptList& entries) {
        for (int i = 0; i < list->count(); ++i)
            list->SetChecked(i, false);
        const TRptList used = UsedColumns();
        for (int e = 0; e < entries.Count(); ++e) {
            const QString alias = entries[e].Text("ALIASNAME");
            for (int u = 0; u < used.Count(); ++u) {
                if (used[u].Text("ALIASNAME").compare(alias, Qt::CaseInsensitive) != 0)
                    continue;
                // Grouping-only columns have no row in the list and are skipped. With flags yes,
                // no, yes, an entry for column 2 ticks row 1.
                if (used[u].Flag("VISIBLEONMODIFY")) {
                    const int row = RowOfUsedColumn(u);
                    if (row < list->count())
                        list->SetChecked(row, true);
                }
                break;
            }
        }
    };
    mark(GroupHeaderCol, g.List("GROUPCOLUMN"));
    mark(GroupFooterCol, g.List("GROUPCOLUMNTOTAL"));
    FLoading = loading;
}

void TfrmNvReportFormats::StoreGroupColumns(bool footer)
{
    const TRptNode g = CurrentGroup();
    if (!g)
        return;
    TRxCheckListBox* list = footer ? GroupFooterCol : GroupHeaderCol;
    const TRptList entries = g.List(footer ? "GROUPCOLUMNTOTAL" : "GROUPCOLUMN");
    // A total already set keeps what it holds (its kind, scripts and lines below it) while its
    // column stays ticked.
    std::vector<QDomElement> kept;
    // Deep copies are taken because the list is emptied next; afterwards the old entries could no
    // longer be read.
    if (footer)
        for (int i = 0; i < entries.Count(); ++i)
            kept.push_back(entries[i].Element().cloneNode(true).toElement());
    entries.Clear();
    // The entries are rebuilt in list order, so they follow the order of the used columns, which
    // FollowColumnOrder maintains when a column is moved later.
    for (int row = 0; row < list->count(); ++row) {
        if (!list->Checked(row))
            continue;
        const int used = UsedColumnOfRow(row);
        if (used < 0)
            continue;
        const QString alias = UsedColumn(used).Text("ALIASNAME");
        const TRptNode e = entries.Add();
        e.SetText("ALIASNAME", alias);
        for (const QDomElement& old : kept) {
            const TRptNode previous(old, &ReportDefinitionTypes::Type_GROUPCOLUMNTOTAL);
            if (previous.Text("ALIASNAME") == alias) {
                CopyGroupColumnTotal(previous, e);
                break;
            }
        }
    }
}

void TfrmNvReportFormats::AddGroup(int choiceIndex)
{
    if (choiceIndex < 0)
        return;
    // The box lists the used columns, and the item data is the index in USEDCOLUMNS.
    const int c = cbAvailableGroup->itemData(choiceIndex).toInt();
    const TRptNode column = UsedColumn(c);
    TGroupRow r;
    r.Sequence = int(FGroupRows.size());
    r.GroupIndex = int(FGroupRows.size());
    r.GroupTitle = cbAvailableGroup->itemText(choiceIndex);
    r.GroupAliasName = column.Text("ALIASNAME");
    r.GroupIndexOfColumn = c;
    r.SortOrder = QStringLiteral("ASC");
    // The new row stays the last element until ShowGroupRows sorts the vector, so back() still
    // refers to it when its GroupIndex is set below.
    FGroupRows.push_back(r);
    const TRptNode g = FRoot.Child("REPORTGROUPS").List("GROUP").Add();
    g.SetText("ALIASNAME", column.Text("ALIASNAME"));
    g.SetText("GROUPORDER", QStringLiteral("ASC"));
    // The row stands for the entry just added.
    FGroupRows.back().GroupIndex = FRoot.Child("REPORTGROUPS").List("GROUP").Count() - 1;
    ShowGroupRows();
    {
        const QSignalBlocker block(cbAvailableGroup);
        cbAvailableGroup->setCurrentIndex(-1);
    }
    GridGroups->setFocus();
    GridGroups->setCurrentCell(int(FGroupRows.size()) - 1, 0);
    // The options were disabled while there was no group. They are enabled before
    // ShowGroupOptions, because enabling also clears the ticks of the column lists.
    if (FGroupRows.size() == 1)
        EnableGroupOptions(true);
    ShowGroupOptions();
}

void TfrmNvReportFormats::DeleteGroup()
{
    const int row = CurrentGroupRow();
    if (row < 0)
        return;
    // A copy is kept, since the row is erased from the vector while its title, index and sequence
    // are still needed.
    const TGroupRow deleted = FGroupRows[size_t(row)];
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {deleted.GroupTitle}), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    if (FGroupRows.size() == 1)
        EnableGroupOptions(false);
    // The box is ticked only while the group with the block heading is shown, so deleting that
    // group also ends the block heading and the next group does not inherit it.
    if (cbBlockHeader->isChecked())
        FRoot.Child("REPORTGROUPS").SetFlag("FIRSTCOLUMNSHOWASBLOCK", false);
    const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
    if (deleted.GroupIndex >= 0 && deleted.GroupIndex < groups.Count())
        groups.Delete(deleted.GroupIndex);
    FGroupRows.erase(FGroupRows.begin() + row);
    // The gap is closed in both numberings. Deleting the group with sequence 1 and index 1 out of
    // three turns the 2 of the last group into 1 in both fields.
    for (TGroupRow& r : FGroupRows) {
        if (r.Sequence > deleted.Sequence)
            --r.Sequence;
        if (r.GroupIndex > deleted.GroupIndex)
            --r.GroupIndex;
    }
    ShowGroupRows();
    if (!FGroupRows.empty()) {
        // The same row is chosen again, which now shows the next group; after the last row was
        // deleted, the new last row is taken.
        GridGroups->setCurrentCell(std::min(row, int(FGroupRows.size()) - 1), 0);
        ShowGroupOptions();
    } else {
        lblGroupSetting->setText(Txt::GROUP_SETTING.Text().arg(QString()));
    }
}

void TfrmNvReportFormats::MoveGroup(int delta)
{
    const int row = CurrentGroupRow();
    const int other = row + delta;
    if (row < 0 || other < 0 || other >= int(FGroupRows.size()))
        return;
    // Only the sequence numbers are exchanged and the grid is sorted again. The definition keeps
    // its order until StoreGroupOrder runs when the page is left, and GroupIndex still finds the
    // right entry until then.
    std::swap(FGroupRows[size_t(row)].Sequence, FGroupRows[size_t(other)].Sequence);
    ShowGroupRows();
    GridGroups->setCurrentCell(other, 0);
    ShowGroupOptions();
}

void TfrmNvReportFormats::StoreGroupOrder()
{
    // Rewrites the groups in the order of the grid: copies are appended in row order, then the
    // originals are deleted. With A and B stored and B moved up, the list grows to A, B, B, A, and
    // removing the first two leaves B, A.
    const TRptList groups = FRoot.Child("REPORTGROUPS").List("GROUP");
    const int n = groups.Count();
    for (const TGroupRow& r : FGroupRows) {
        // The limit n was taken before any copy was added, so an index below it refers to an
        // original entry and not to a copy.
        if (r.GroupIndex < 0 || r.GroupIndex >= n)
            continue;
        const TRptNode copy = groups.Add();
        CopyGroup(groups[r.GroupIndex], copy);
        // The group's own font values go with it.
        for (const char* f : {"FONTUNDERLINE", "FONTSTRIKEOUT", "FONTBOLD", "FONTCOLOR", "FONTNAME", "FONTSIZE", "FRAMETYPE", "FONTITALIC"})
            copy.CopyValue(groups[r.GroupIndex], f);
    }
    // Deleting index 0 repeatedly removes the n originals from the front, because the rest move up
    // each time.
    for (int i = 0; i < n; ++i)
        groups.Delete(0);
    for (int i = 0; i < int(FGroupRows.size()); ++i) {
        // The rows are numbered to match the new definition order. Without this, a second call
        // would read the old indexes and reorder the groups again.
        FGroupRows[size_t(i)].GroupIndex = i;
        FGroupRows[size_t(i)].Sequence = i;
    }
}
