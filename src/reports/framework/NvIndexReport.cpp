/*
 * Shows the window in which the user picks a report by category and opens, imports, exports or
 * deletes it. Choosing a category fills either the plain list from the report class registry or
 * the grid from the stored reports in the database; only one of the two is visible. The rows on
 * screen run parallel to FEntries and FRows, and the commands find their report through that
 * position. The constructor builds the widgets, and FormCreate must then create the store and the
 * index before a category is selected. A database event reloads the grid when stored reports
 * change elsewhere.
 */
#include "reports/framework/NvIndexReport.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "core/UtilitySettings.h"
#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/Format.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvFormProp.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace Txt = ReportFrameworkText;

namespace {

// The object name is more than a label for tests: ApplyColorScheme finds the headers by it, so a
// renamed label silently keeps its old colour.
QLabel* RptHeaderLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* RptToolButton(const char* name, const QString& text, const char* icon, QWidget* parent)
{
    auto* b = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), text, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in the lists opens nothing: no button of the window takes it.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

// Builds widgets and connections only. FStore and FIndex do not exist until FormCreate, so nothing
// here may select a category or load rows. The widgets belong to the window through their parents
// and layouts.
TfrmNvIndexReport::TfrmNvIndexReport(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmNvIndexReport"));
    SetCaption(QStringLiteral("Index to Reports"));
    SetDefaultCloseAction(caFree);
    resize(608, 539);
    auto* root = new QVBoxLayout(this);
    // The tool bar: captioned buttons of at least 45 x 36 on a gradient from the button face to
    // silver.
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("IndexReportToolBar"));
    // Lets a plain widget paint the background its style sheet gives it.
    toolBar->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names the bar itself, so the buttons on it do not inherit the gradient.
    toolBar->setStyleSheet(QStringLiteral("#IndexReportToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }")
                               .arg(ColorToQColor(ColorToRGB(0xFF00000F)).name(), QColor(192, 192, 192).name()));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(2, 2, 2, 2);
    btnPreview = RptToolButton("btnPreview", QStringLiteral("Preview"), "document-preview", toolBar);
    btnImport = RptToolButton("btnImport", QStringLiteral("Import"), "document-import", toolBar);
    btnExport = RptToolButton("btnExport", QStringLiteral("Export"), "document-export", toolBar);
    for (QPushButton* b : {btnPreview, btnImport, btnExport}) {
        b->setMinimumSize(45, 36);
        tools->addWidget(b);
    }
    tools->addStretch(1);
    root->addWidget(toolBar);

    auto* lists = new QHBoxLayout();
    auto* left = new QVBoxLayout();
    left->addWidget(RptHeaderLabel("lblCategory", QStringLiteral("Report Category :"), this));
    lvMain = new QListWidget(this);
    lvMain->setObjectName(QStringLiteral("lvMain"));
    left->addWidget(lvMain);
    auto* right = new QVBoxLayout();
    right->addWidget(RptHeaderLabel("lblDetail", QStringLiteral("Report Detail :"), this));
    lvDetail = new QListWidget(this);
    lvDetail->setObjectName(QStringLiteral("lvDetail"));
    right->addWidget(lvDetail);
    // Shares the right-hand column with lvDetail. CategoryChanged shows one and hides the other,
    // which is why the panel starts hidden.
    pnlMemRpt = new QWidget(this);
    pnlMemRpt->setObjectName(QStringLiteral("pnlMemRpt"));
    auto* gridBox = new QVBoxLayout(pnlMemRpt);
    gridBox->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableWidget(0, 3, pnlMemRpt);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Title"), QStringLiteral("Last Modified")});
    DBGrid1->setColumnWidth(0, 150);
    DBGrid1->setColumnWidth(1, 179);
    DBGrid1->setColumnWidth(2, 120);
    // The grid shares the window's width with the category list: the name and the title share
    // what the last modification, written out whole, leaves of it, so no column is cut off.
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DBGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be marked, but only deletion acts on all of them; opening and exporting
    // take the first.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // Right-clicking shows the actions added to the grid below as its menu.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    popMultiSelect = new QAction(QStringLiteral("Multi Select"), DBGrid1);
    popMultiSelect->setObjectName(QStringLiteral("popMultiSelect"));
    popMultiSelect->setShortcut(QKeySequence(Qt::Key_F2));
    popMultiSelect->setShortcutContext(Qt::WidgetShortcut);
    popMultiSelect->setVisible(false);
    DBGrid1->addAction(popMultiSelect);
    popDelete = new QAction(QStringLiteral("Delete"), DBGrid1);
    popDelete->setObjectName(QStringLiteral("popDelete"));
    popDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // The shortcut works only while the grid itself has the focus, so Ctrl+Delete pressed in
    // another list deletes no report.
    popDelete->setShortcutContext(Qt::WidgetShortcut);
    // LoadMemReports enables it once there are rows to delete.
    popDelete->setEnabled(false);
    DBGrid1->addAction(popDelete);
    connect(popDelete, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteSelected(); }); });
    gridBox->addWidget(DBGrid1);
    pnlMemRpt->hide();
    right->addWidget(pnlMemRpt);
    // Stretch factors share out the width: of 600 pixels the categories get about 240 and the
    // reports about 360.
    lists->addLayout(left, 2);
    lists->addLayout(right, 3);
    root->addLayout(lists, 1);
    root->addWidget(RptHeaderLabel("lblDescription", QStringLiteral("Description :"), this));
    meDescription = new QPlainTextEdit(this);
    meDescription->setObjectName(QStringLiteral("meDescription"));
    meDescription->setReadOnly(true);
    meDescription->setMaximumHeight(90);
    root->addWidget(meDescription);

    // Entering the grid, or the report list with a report chosen, enables the commands; clicking
    // a category disables them.
    DBGrid1->installEventFilter(this);
    lvDetail->installEventFilter(this);
    // A list receives mouse presses on its viewport, not on the list widget, so the filter has to
    // sit there to see a click on a category.
    lvMain->viewport()->installEventFilter(this);
    connect(lvMain, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { CategoryChanged(); }); });
    connect(lvDetail, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { DetailChanged(); }); });
    connect(lvDetail, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { OpenSelected(); }); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { OpenSelected(); }); });
    // Follows the selection for Preview only. Import needs no chosen row and stays as it was.
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, [this] { btnPreview->setEnabled(!DBGrid1->selectedItems().isEmpty()); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenSelected(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { RunGuarded([this] { ImportReports(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] { RunGuarded([this] { ExportReport(); }); });

    // Kept as a replaceable function, so the file choice can be supplied without a dialog.
    // ImportReports takes an unset function or an empty list as "nothing chosen".
    ChooseImportFiles = [this](int group) {
        const QString filter = group == IndexGroupDesigned ? QStringLiteral("Fast Report Files (*.FR3)") : QStringLiteral("KESTROVA Report Structure Files (*.KRS)");
        return QFileDialog::getOpenFileNames(this, QString(), GetReportFolder(), filter);
    };
    ChooseExportFile = [this](int group, const QString& suggested) {
        const QString filter = group == IndexGroupDesigned ? QStringLiteral("Fast Report Files (*.FR3)") : QStringLiteral("KESTROVA Report Structure Files (*.KRS)");
        return QFileDialog::getSaveFileName(this, QString(), suggested, filter);
    };
}

// FormCreate may never have run, so the event object can be null. The exception is swallowed
// because one leaving a destructor would end the program.
TfrmNvIndexReport::~TfrmNvIndexReport()
{
    if (FMemReportEvents && FMemReportEvents->Registered()) {
        try {
            FMemReportEvents->UnRegisterEvents();
        } catch (const std::exception&) {
            // A lost connection: nothing left to listen to.
        }
    }
}

void TfrmNvIndexReport::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FStore = std::make_unique<TNvReportMemorized>(true);
    // The index works on the store it is given here, so the store has to be created first and must
    // not be replaced while the index is in use.
    FIndex = std::make_unique<TdmNvIndexReport>(*FStore);
    // Reports memorized, renamed or deleted at another workstation show in the grid at once.
    FMemReportEvents = std::make_unique<TIBEvents>();
    FMemReportEvents->SetDatabase(GetIBDatabase());
    FMemReportEvents->SetEvents({QStringLiteral("MEM_REPORTS")});
    // The handler is set before the events are registered, so that no alert arrives without one.
    FMemReportEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
        RunGuarded([this] { ReloadMemReports(); });
    };
    FMemReportEvents->RegisterEvents();
    DBGrid1->setHorizontalHeaderLabels({ReportConst::STR_NAME.Text(), ProjectResourceString::STR_TITLE.Text(), Txt::LAST_MODIFIED.Text()});
    SetCommandsEnabled(false);
    for (const TIndexCategory& c : TdmNvIndexReport::Categories()) {
        auto* item = new QListWidgetItem(c.Caption, lvMain);
        // The group number travels with the item. SelectGroup and SelectedGroup rely on it, so
        // categories may be reordered without touching them.
        item->setData(Qt::UserRole, c.Group);
    }
    // Comes last because a changed row runs CategoryChanged, which needs the store, the index and
    // the filled category list.
    SelectGroup(0);
}

void TfrmNvIndexReport::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The lists and the description in the user's preferred font and size.
    if (!FFontProperty) {
        // Runs at the first showing only; the object kept here also serves as the mark that the
        // font has been applied.
        FFontProperty = TNvFormProperty::NewForDialog(this);
        FFontProperty->ApplyPreferredFont(logicalDpiY());
    }
}

void TfrmNvIndexReport::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // The headers and the grid's titles take one shade of the explorer colour, the two lists, the
    // grid and the description a lighter one.
    const TColor base = GetExplorerColor(DefaultSchemeBaseColor, true);
    // Both shades come from the same base colour, so headers and contents stay matched when the
    // scheme changes.
    const TColor header = ColorGradientEnd(base);
    const TColor content = ColorForm(base);
    for (const char* name : {"lblCategory", "lblDetail", "lblDescription"})
        if (auto* label = findChild<QLabel*>(QLatin1String(name)))
            SetWidgetColor(label, header);
    DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }")
                                                   .arg(ColorToQColor(header).name()));
    SetWidgetColor(lvMain, content);
    SetWidgetColor(lvDetail, content);
    SetWidgetColor(DBGrid1, content);
    SetWidgetColor(meDescription, content);
}

// Switches the three buttons together. Whether Import and Export can be seen at all is decided
// separately in CategoryChanged.
void TfrmNvIndexReport::SetCommandsEnabled(bool enabled)
{
    btnPreview->setEnabled(enabled);
    btnImport->setEnabled(enabled);
    btnExport->setEnabled(enabled);
}

bool TfrmNvIndexReport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Holds for an empty grid too, so the first report can be imported into an empty category.
        // Preview is then also enabled, but OpenSelected returns when no row is chosen.
        if (watched == DBGrid1)
            SetCommandsEnabled(true);
        else if (watched == lvDetail && lvDetail->currentRow() >= 0)
            DetailChanged();
    } else if (event->type() == QEvent::MouseButtonPress && watched == lvMain->viewport()) {
        // A click on the category already current changes no row and so never reaches
        // CategoryChanged; the commands are switched off here instead.
        SetCommandsEnabled(false);
    }
    // The events are only observed: the base class decides whether they go on, so focus and clicks
    // keep their normal effect.
    return TAnchestorForm::eventFilter(watched, event);
}

// An unknown group leaves the current category and the focus as they are.
void TfrmNvIndexReport::SelectGroup(int group)
{
    for (int i = 0; i < lvMain->count(); ++i)
        if (lvMain->item(i)->data(Qt::UserRole).toInt() == group) {
            // Fires CategoryChanged only if the row really changes. Selecting the group already
            // shown does not reload its list.
            lvMain->setCurrentRow(i);
            lvMain->setFocus();
            return;
        }
}

int TfrmNvIndexReport::SelectedGroup() const
{
    const QListWidgetItem* item = lvMain->currentItem();
    // With no category chosen the answer is -1.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void TfrmNvIndexReport::CategoryChanged()
{
    // Clearing can fire DetailChanged, which then finds no current row. The entries go with the
    // list because both are read by the same row number.
    lvDetail->clear();
    FEntries.clear();
    meDescription->clear();
    SetCommandsEnabled(false);
    const int group = SelectedGroup();
    // These two groups come from the database and use the grid; all others are lists of report
    // classes.
    const bool stored = group == IndexGroupMemorized || group == IndexGroupDesigned;
    lvDetail->setVisible(!stored);
    pnlMemRpt->setVisible(stored);
    btnImport->setVisible(stored);
    btnExport->setVisible(stored);
    if (stored) {
        LoadMemReports();
        return;
    }
    const TPreferenceData* pref = GetPreferenceData();
    // Without preference data both the project and the department option count as off.
    FEntries = TdmNvIndexReport::ListGroup(ReportClassRegistry(), group, pref && pref->MultiProject, pref && pref->MultiDepartment);
    for (const TIndexEntry& e : FEntries) {
        // Every entry gets exactly one item, headings included, so that row n of the list is
        // always FEntries[n]. Skipping an entry here would open the wrong report.
        auto* item = new QListWidgetItem(e.Title, lvDetail);
        // An entry without a class name is a heading: it gets no icon and can be seen but not
        // selected.
        if (!e.ClassName.isEmpty())
            item->setIcon(QIcon::fromTheme(QStringLiteral("x-office-document")));
        else
            item->setFlags(Qt::ItemIsEnabled);
    }
}

void TfrmNvIndexReport::LoadMemReports()
{
    // Grid row n shows FRows[n], and the commands depend on it. Letting the grid sort itself would
    // break that link.
    FRows = FIndex->OpenMemReports(SelectedGroup());
    DBGrid1->setRowCount(int(FRows.size()));
    for (int i = 0; i < int(FRows.size()); ++i) {
        const TMemReportRow& r = FRows[size_t(i)];
        DBGrid1->setItem(i, 0, new QTableWidgetItem(r.ReportName));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(r.ReportTitle));
        // In this format "nn" stands for minutes, as "mm" would mean the month. A report with no
        // valid time gets an empty cell.
        DBGrid1->setItem(i, 2, new QTableWidgetItem(r.LastModified.isValid() ? FormatDateTime(FormatSettings().ShortDateFormat + QStringLiteral(" hh:nn"), TDateTime::FromQDateTime(r.LastModified)) : QString()));
    }
    popDelete->setEnabled(!FRows.empty());
}

// Remembers the current and the marked reports by ReportID, because rows shift: if the report in
// row 1 is deleted elsewhere, the one marked in row 3 is found again in row 2.
void TfrmNvIndexReport::ReloadMemReports()
{
    // A hidden grid needs no refresh, since CategoryChanged loads it afresh when a stored category
    // is chosen.
    if (!pnlMemRpt->isVisible() || Closing())
        return;
    const int currentRow = DBGrid1->currentRow();
    const int currentID = currentRow >= 0 && currentRow < int(FRows.size()) ? FRows[size_t(currentRow)].ReportID : -1;
    QList<int> chosenIDs;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        if (i.row() < int(FRows.size()))
            chosenIDs << FRows[size_t(i.row())].ReportID;
    // Replaces FRows, so the old IDs have to be collected before this call.
    LoadMemReports();
    QItemSelection chosen;
    for (int r = 0; r < int(FRows.size()); ++r) {
        const int id = FRows[size_t(r)].ReportID;
        // NoUpdate moves the current cell without touching the selection, which is restored as a
        // whole below.
        if (id == currentID)
            DBGrid1->setCurrentCell(r, 0, QItemSelectionModel::NoUpdate);
        if (chosenIDs.contains(id))
            chosen.select(DBGrid1->model()->index(r, 0), DBGrid1->model()->index(r, DBGrid1->columnCount() - 1));
    }
    // Reports that no longer exist are simply not in the new selection; if none is left, the
    // selection becomes empty.
    DBGrid1->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
}

void TfrmNvIndexReport::DetailChanged()
{
    const int row = lvDetail->currentRow();
    // Headings and a missing row count as "no report": the commands go off and the description is
    // emptied.
    const bool report = row >= 0 && row < int(FEntries.size()) && !FEntries[size_t(row)].ClassName.isEmpty();
    SetCommandsEnabled(report);
    meDescription->setPlainText(report ? TdmNvIndexReport::Description(ReportClassRegistry(), FEntries[size_t(row)].ClassName) : QString());
}

std::vector<int> TfrmNvIndexReport::ChosenReportIDs() const
{
    std::vector<int> ids;
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    // With nothing marked, the row holding the cursor is taken, so a command still works after
    // moving by keyboard alone.
    if (rows.isEmpty() && DBGrid1->currentRow() >= 0)
        rows << DBGrid1->currentRow();
    // Marked rows may arrive in any order. Sorting makes the first ID the topmost row: marks on
    // rows 4 and 1 give row 1 first, and that is the report opened or exported.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r < int(FRows.size()))
            ids.push_back(FRows[size_t(r)].ReportID);
    return ids;
}

void TfrmNvIndexReport::OpenSelected()
{
    const int group = SelectedGroup();
    if (group == IndexGroupMemorized || group == IndexGroupDesigned) {
        const std::vector<int> ids = ChosenReportIDs();
        if (ids.empty())
            return;
        const auto row = std::find_if(FRows.begin(), FRows.end(), [&](const TMemReportRow& r) { return r.ReportID == ids.front(); });
        TShowPage_MemorizedReport page(ids.front());
        // Only the report's owner or a user of level 0 may modify it. If the row is not found, the
        // report opens without that right.
        page.SetCanModify(row != FRows.end() && (row->OwnerUserID == FStore->UserID() || FStore->UserLevel() == 0));
        page.Open();
        return;
    }
    const int row = lvDetail->currentRow();
    // Checked again although Preview is disabled for headings, because a double click comes here
    // without passing the button.
    if (row < 0 || row >= int(FEntries.size()) || FEntries[size_t(row)].ClassName.isEmpty())
        return;
    // A listed name whose class is not registered opens nothing.
    if (!ReportClassRegistry().FindReportClass(FEntries[size_t(row)].ClassName))
        return;
    TShowPage_Report page(FEntries[size_t(row)].ClassName);
    // The options must be set before Preview, which starts the page with them.
    page.SetUseMemorized(true);
    page.SetModifyBeforePreview(TPreferenceData::GetModifyReportBeforePreview());
    page.Preview();
}

void TfrmNvIndexReport::ImportReports()
{
    const int group = SelectedGroup();
    // Only user level 0 may import, and the refusal comes before any file is asked for.
    if (FStore->UserLevel() != 0)
        throw Exception(Txt::NO_RIGHT_IMPORT.Text());
    const QStringList files = ChooseImportFiles ? ChooseImportFiles(group) : QStringList();
    if (files.isEmpty())
        return;
    // Each message returned by the import gets its own box, one after the other, before the grid
    // is reloaded.
    for (const QString& message : FIndex->ImportFiles(files, group))
        MessageDlg(message, TMsgDlgType::mtInformation, mbOK);
    LoadMemReports();
}

void TfrmNvIndexReport::ExportReport()
{
    const std::vector<int> ids = ChosenReportIDs();
    if (ids.empty())
        return;
    const int group = SelectedGroup();
    const auto row = std::find_if(FRows.begin(), FRows.end(), [&](const TMemReportRow& r) { return r.ReportID == ids.front(); });
    // The report's name becomes the suggested file name in the report folder: a designed report
    // "Invoice" gives "Invoice.fr3", a memorized one "Invoice.KRS".
    const QString name = row != FRows.end() ? row->ReportName : QString();
    const QString suggested = QDir(GetReportFolder()).filePath(name + (group == IndexGroupDesigned ? QStringLiteral(".fr3") : QStringLiteral(".KRS")));
    const QString file = ChooseExportFile ? ChooseExportFile(group, suggested) : QString();
    // An empty name means the choice was cancelled, and nothing is written.
    if (!file.isEmpty())
        FIndex->ExportRow(ids.front(), file);
}

void TfrmNvIndexReport::DeleteSelected()
{
    const std::vector<int> ids = ChosenReportIDs();
    if (ids.empty())
        return;
    std::vector<TMemReportRow> chosen;
    // Collects the rows in the order of the IDs, only to word the question; the deletion itself
    // goes by ID.
    for (int id : ids)
        for (const TMemReportRow& r : FRows)
            if (r.ReportID == id)
                chosen.push_back(r);
    const QString what = TdmNvIndexReport::DeleteCaption(chosen);
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {what}), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    // A second question follows the first, and anything but Yes to either leaves the reports
    // untouched.
    if (MessageDlg(Txt::CONFIRM_OTHERS.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    try {
        FIndex->DeleteRows(ids);
    } catch (...) {
        // The grid is reloaded after a failure as well, so that it shows what the database still
        // holds, and the error then goes on to the caller.
        LoadMemReports();
        throw;
    }
    LoadMemReports();
}

void TfrmNvIndexReport::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Ctrl+Enter (the line-feed character) opens the chosen report; Enter alone opens nothing.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (shift & Qt::ControlModifier) && btnPreview->isEnabled()) {
        // A key of zero marks the keystroke as used. The base class is not called for it, so Enter
        // has no second effect.
        key = 0;
        RunGuarded([this] { OpenSelected(); });
        return;
    }
    TAnchestorForm::FormKeyDown(sender, key, shift);
}

TfrmNvIndexReport* ShowIndexReport(int group)
{
    // The pointer turns null by itself when the window is destroyed. The next call then creates a
    // new window, and until then every call reuses the open one.
    static QPointer<TfrmNvIndexReport> open;
    if (!open) {
        open = CreateForm<TfrmNvIndexReport>();
        ShowPageForm(open);
    }
    // Runs for a new window as well as an open one, so the requested group replaces the one
    // FormCreate selected.
    open->SelectGroup(group);
    open->raise();
    open->activateWindow();
    return open;
}
