/*
 * Builds a read-only window that compares a project's budget with its later quantities and costs
 * in two side-by-side grids acting as one table. A project picked in cboProject or typed in
 * edtMasterNo goes through Reload, which has FModule load the rows for the checked kinds, and
 * ShowRows then copies FModule->Rows into both grids. The show choice does not load anything: it
 * hides or shows columns and decides which report Print opens. cboProject holds the chosen
 * project, and the number box is kept in step with it. FGuard is set while code changes those two
 * or shows a message, so that the handlers do not take it for user input.
 */
#include "projects/ProjectsControlForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "projects/LabourCostText.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectControlDM.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace MT = MatInUsedText;

namespace {

// Which switch shows a column: quantities, unit costs (both switches on) or amounts.
enum class TGroup { Quantity, UnitCost, Amount };

// Describes one column of the right grid. Captions, widths, cell values and visibility are all
// derived from these entries, so a column is defined here and in the Column enum and nowhere else.
struct TControlColumn {
    // Second half of the language key: QtyRAB is looked up as DBGrid.QtyRAB, so renaming it
    // detaches the column from its translated caption.
    const char* Field;
    const char* Title;
    TGroup Group;
    // Pointer to the row's member, which lets ShowRows fill every column in one loop with
    // row.*Value instead of a branch per column.
    Currency TProjectControlRow::*Value;
};

// The order must match the Column enum entry by entry, because the index is used for both:
// ColQtySisa is 11, and entry 11 must be QtySisa for the red marking to hit the right column. Too
// many entries fail to compile, but too few do not: the rest would be zero-filled, with null Field
// and Title.
constexpr TControlColumn ControlColumns[TfrmProjectsControl::Columns] = {
    {"QtyRAB", "Qty Budget", TGroup::Quantity, &TProjectControlRow::QtyRAB},
    {"CostRAB", "@Budget", TGroup::UnitCost, &TProjectControlRow::CostRAB},
    {"TotalRAB", "Cost Budget", TGroup::Amount, &TProjectControlRow::TotalRAB},
    {"QtyRequisition", "Qty Req.", TGroup::Quantity, &TProjectControlRow::QtyRequisition},
    {"QtyPO", "Qty Ordered", TGroup::Quantity, &TProjectControlRow::QtyPO},
    {"CostPO", "@Ordered", TGroup::UnitCost, &TProjectControlRow::CostPO},
    {"TotalPO", "Cost Ordered", TGroup::Amount, &TProjectControlRow::TotalPO},
    {"QtyRI", "Qty Recieved", TGroup::Quantity, &TProjectControlRow::QtyRI},
    {"QtyPI", "Qty Invoiced", TGroup::Quantity, &TProjectControlRow::QtyPI},
    {"CostPI", "@Invoiced", TGroup::UnitCost, &TProjectControlRow::CostPI},
    {"TotalPI", "Cost Invoiced", TGroup::Amount, &TProjectControlRow::TotalPI},
    {"QtySisa", "Remaining Qty", TGroup::Quantity, &TProjectControlRow::QtySisa},
    {"TotalSisa", "Remaining Cost", TGroup::Amount, &TProjectControlRow::TotalSisa},
    {"QtyInUsed", "Qty Used", TGroup::Quantity, &TProjectControlRow::QtyInUsed},
    {"CostInUsed", "@Used", TGroup::UnitCost, &TProjectControlRow::CostInUsed},
    {"TotalUsed", "Cost Used", TGroup::Amount, &TProjectControlRow::TotalUsed},
    {"QtyBalance", "Qty Balance", TGroup::Quantity, &TProjectControlRow::QtyBalance},
    {"TotalBalance", "Cost Balance", TGroup::Amount, &TProjectControlRow::TotalBalance},
};

// Negative figures in brackets.
QString ControlText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), FormatSettings()); }

// Both grids are made here so that they get the same row height (font height plus 8) and the same
// selection mode. Rows stand side by side only as long as those heights agree, since the scroll
// bars are coupled by value alone.
QTableWidget* NewControlGrid(QWidget* owner, const char* name, int columns)
{
    auto* grid = new QTableWidget(0, columns, owner);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    return grid;
}

// Auto-default is switched off so that Enter does not press a button when the window acts as a
// dialog; eventFilter uses Enter to move the focus on.
QPushButton* ControlButton(QWidget* owner, const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback)
{
    auto* b = new QPushButton(ThemeIcon(QString::fromLatin1(icon), fallback), text, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The order of the steps matters. BuildControls creates the widgets and LanguageForm1 that the
// rest relies on, FPlaceholder must be set before ShowChosenNumber can show it, and FillProjects
// must have selected an entry before its number is read. No Reload is made here; ShowRows shows
// whatever FModule holds by then.
TfrmProjectsControl::TfrmProjectsControl(QWidget* owner, TIBDatabase* database, int projectID, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmProjectControl>(nullptr, database, nullptr, projectID, userID)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmProjectsControl"));
    SetCaption(MT::CONTROL_CAPTION.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-statistics"), QStyle::SP_FileDialogDetailedView));
    resize(1000, 560);
    BuildControls();
    LanguageForm1->LoadLanguage();
    FPlaceholder = MT::PROJECT_NO_PLACEHOLDER.Text();
    QStringList left;
    const char* const leftTitles[3][2] = {{"ItemCostNo", "Item / Cost No"}, {"Description", "Description"}, {"Unit", "Unit"}};
    for (const auto& t : leftTitles)
        left << LanguageForm1->LanguageText(QStringLiteral("DBGrid2.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid2->setHorizontalHeaderLabels(left);
    DBGrid2->setColumnWidth(0, 110);
    DBGrid2->setColumnWidth(1, 150);
    DBGrid2->setColumnWidth(2, 60);
    FitColumnsToTitles(DBGrid2, left, 1);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    QStringList right;
    for (const TControlColumn& c : ControlColumns)
        right << LanguageForm1->LanguageText(QStringLiteral("DBGrid.") + QLatin1String(c.Field), QString::fromLatin1(c.Title));
    DBGrid->setHorizontalHeaderLabels(right);
    for (int c = 0; c < Columns; ++c) {
        // The caption's width plus 24 pixels wins over the minimum of 80 for quantities and 110
        // for costs. A caption 100 pixels wide gives 124 in either case, one of 40 gives 64 and so
        // falls back to 80 or 110.
        const int title = DBGrid->fontMetrics().horizontalAdvance(right[c]) + 24;
        DBGrid->setColumnWidth(c, qMax(ControlColumns[c].Group == TGroup::Quantity ? 80 : 110, title));
    }
    // The position of an entry is its meaning in ApplyColumnVisibility, so the three must stay in
    // this order. Adding the first entry to the empty box already selects it and fires
    // currentIndexChanged, so DBGrid must exist by now.
    cboShowFilter->addItems({LanguageForm1->LanguageText(QStringLiteral("cboShowFilter.Quantity"), QStringLiteral("Quantity")),
                             LanguageForm1->LanguageText(QStringLiteral("cboShowFilter.Cost"), QStringLiteral("Cost")),
                             LanguageForm1->LanguageText(QStringLiteral("cboShowFilter.QtyCost"), QStringLiteral("Qty & Cost"))});
    cboShowFilter->setCurrentIndex(0);
    // Assigned before ConnectDatabase so that a change announced from then on finds its handler.
    // The refill is wrapped in RunGuarded because it runs a query from inside the module's
    // callback, where no caller of this form could handle an error.
    FModule->OnProjectsChanged = [this] { RunGuarded([this] { FillProjects(); }); };
    FModule->ConnectDatabase();
    FillProjects();
    ShowChosenNumber();
    ShowRows();
    ApplyColumnVisibility();
    AfterConstruction();
}

TfrmProjectsControl::~TfrmProjectsControl()
{
    // The child widgets are destroyed by the base class, after FModule and the other members are
    // gone, while their connections to this form still exist. Without the block, a late signal
    // such as editingFinished from a box losing the focus would run a handler on the
    // half-destroyed form.
    for (QWidget* w : std::initializer_list<QWidget*>{edtMasterNo, cboProject, cboShowFilter, cbMaterial, cbProjectCost, cbOtherCost})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Creates the widgets, lays them out and connects them. The connections come last, so the initial
// states set on the way, such as the three checked boxes, do not call any handler.
void TfrmProjectsControl::BuildControls()
{
    btnFilter = ControlButton(this, "btnFilter", MT::BTN_FILTER.Text(), "view-filter", QStyle::SP_FileDialogListView);
    btnFilter->setCheckable(true);
    btnFilter->setChecked(true);
    btnRefresh = ControlButton(this, "btnRefresh", MT::BTN_REFRESH.Text(), "view-refresh", QStyle::SP_BrowserReload);
    btnPrint = new QToolButton(this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setText(MT::BTN_PRINT.Text());
    btnPrint->setIcon(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileDialogContentsView));
    btnPrint->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button has two parts: its face emits clicked and prints what is shown, while the arrow
    // opens the menu, whose entries name a fixed report whatever cboShowFilter says.
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(btnPrint);
    printMenu->setObjectName(QStringLiteral("popPrint"));
    actPrintQty = printMenu->addAction(MT::REPORT_QTY.Text());
    actPrintQty->setObjectName(QStringLiteral("actPrintQty"));
    actPrintCost = printMenu->addAction(MT::REPORT_COST.Text());
    actPrintCost->setObjectName(QStringLiteral("actPrintCost"));
    actPrintQtyCost = printMenu->addAction(MT::REPORT_QTY_COST.Text());
    actPrintQtyCost->setObjectName(QStringLiteral("actPrintQtyCost"));
    btnPrint->setMenu(printMenu);
    // The control changes nothing: its New, Edit and Delete stand disabled.
    btnNew = ControlButton(this, "btnNew", MT::BTN_NEW.Text(), "document-new", QStyle::SP_FileIcon);
    btnEdit = ControlButton(this, "btnEdit", MT::BTN_EDIT.Text(), "document-edit", QStyle::SP_FileDialogDetailedView);
    btnDelete = ControlButton(this, "btnDelete", MT::BTN_DELETE.Text(), "edit-delete", QStyle::SP_TrashIcon);
    auto* toolbar = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnEdit, btnDelete}) {
        b->setEnabled(false);
        toolbar->addWidget(b);
    }
    toolbar->addWidget(btnFilter);
    toolbar->addWidget(btnRefresh);
    toolbar->addWidget(btnPrint);
    toolbar->addStretch(1);

    pnlFilter = new QFrame(this);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    edtMasterNo = new QLineEdit(pnlFilter);
    edtMasterNo->setObjectName(QStringLiteral("edtMasterNo"));
    edtMasterNo->setMaxLength(30);
    edtMasterNo->setFixedWidth(140);
    cboProject = new QComboBox(pnlFilter);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    cboProject->setMinimumWidth(260);
    cboShowFilter = new QComboBox(pnlFilter);
    cboShowFilter->setObjectName(QStringLiteral("cboShowFilter"));
    cbMaterial = new QCheckBox(QStringLiteral("&Material"), pnlFilter);
    cbMaterial->setObjectName(QStringLiteral("cbMaterial"));
    cbProjectCost = new QCheckBox(QStringLiteral("&Labour Cost"), pnlFilter);
    cbProjectCost->setObjectName(QStringLiteral("cbProjectCost"));
    cbOtherCost = new QCheckBox(QStringLiteral("O&ther Cost"), pnlFilter);
    cbOtherCost->setObjectName(QStringLiteral("cbOtherCost"));
    for (QCheckBox* box : {cbMaterial, cbProjectCost, cbOtherCost})
        box->setChecked(true);
    QLabel* lblProject = NewBuddyLabel(pnlFilter, "lblProject", "&Project", edtMasterNo);
    QLabel* lblShow = NewBuddyLabel(pnlFilter, "lblShow", "&Show", cboShowFilter);
    QFont bold = lblProject->font();
    bold.setBold(true);
    lblProject->setFont(bold);
    lblShow->setFont(bold);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblProject);
    filterRow->addWidget(edtMasterNo);
    filterRow->addWidget(cboProject, 1);
    filterRow->addSpacing(16);
    filterRow->addWidget(lblShow);
    filterRow->addWidget(cboShowFilter);
    auto* line = new QFrame(pnlFilter);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* boxesRow = new QHBoxLayout;
    boxesRow->addWidget(cbMaterial);
    boxesRow->addWidget(cbProjectCost);
    boxesRow->addWidget(cbOtherCost);
    boxesRow->addStretch(1);
    auto* filter = new QVBoxLayout(pnlFilter);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addLayout(filterRow);
    filter->addWidget(line);
    filter->addLayout(boxesRow);

    DBGrid2 = NewControlGrid(this, "DBGrid2", 3);
    DBGrid = NewControlGrid(this, "DBGrid", Columns);
    // The right grid scrolls its rows with the left one's; the left one shows no bar.
    DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid2->horizontalHeader()->setStretchLastSection(false);
    // The two connections form a loop that ends by itself, because setValue emits valueChanged
    // only when the value really changes.
    connect(DBGrid->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid2->verticalScrollBar(), &QScrollBar::setValue);
    connect(DBGrid2->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid->verticalScrollBar(), &QScrollBar::setValue);
    // Each grid moves the other's current row along but keeps the other's column, or takes column
    // 0 when it has none. The comparison of the rows ends the mutual calls, and row -1, sent when
    // a grid loses its current cell, is not passed on.
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && DBGrid2->currentRow() != row)
            DBGrid2->setCurrentCell(row, DBGrid2->currentColumn() < 0 ? 0 : DBGrid2->currentColumn());
    });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0 && DBGrid->currentRow() != row)
            DBGrid->setCurrentCell(row, DBGrid->currentColumn() < 0 ? 0 : DBGrid->currentColumn());
    });
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(DBGrid2);
    splitter->addWidget(DBGrid);
    // Only the right grid has a stretch factor, so it takes the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({440, 560});

    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addWidget(pnlFilter);
    main->addWidget(splitter, 1);
    // These widgets and those in the second loop below send their events through eventFilter,
    // which gives them the shared Esc and Enter handling. A new input control needs to be added
    // here to behave the same.
    for (QWidget* w : std::initializer_list<QWidget*>{edtMasterNo, cboProject, cboShowFilter, cbMaterial, cbProjectCost, cbOtherCost})
        w->installEventFilter(this);
    // Each call places the second widget directly after the first, so the chain has to be built
    // from front to back.
    QWidget::setTabOrder(edtMasterNo, cboProject);
    QWidget::setTabOrder(cboProject, cboShowFilter);
    QWidget::setTabOrder(cboShowFilter, cbMaterial);
    QWidget::setTabOrder(cbMaterial, cbProjectCost);
    QWidget::setTabOrder(cbProjectCost, cbOtherCost);
    QWidget::setTabOrder(cbOtherCost, DBGrid2);
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid2, DBGrid, btnFilter, btnRefresh, btnPrint})
        w->installEventFilter(this);
    QWidget::setTabOrder(DBGrid2, DBGrid);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    connect(btnFilter, &QPushButton::toggled, pnlFilter, &QWidget::setVisible);
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { Print(); });
    connect(actPrintQty, &QAction::triggered, this, [this] { PrintReport(QStringLiteral("TNvxReportProjectControl_Qty")); });
    connect(actPrintCost, &QAction::triggered, this, [this] { PrintReport(QStringLiteral("TNvxReportProjectControl_Cost")); });
    connect(actPrintQtyCost, &QAction::triggered, this, [this] { PrintReport(QStringLiteral("TNvxReportProjectControl_QtyCost")); });
    connect(cboShowFilter, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { ApplyColumnVisibility(); });
    // activated comes only from the user, not from setCurrentIndex, so FillProjects and Refresh
    // can select an entry without starting a load. It also comes when the same entry is picked
    // again, which is why the choice is compared with the loaded project before reloading.
    connect(cboProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FGuard)
            return;
        ShowChosenNumber();
        const int chosen = cboProject->currentData().toInt();
        if (chosen != FModule->ProjectID())
            Reload();
    });
    for (QCheckBox* box : {cbMaterial, cbProjectCost, cbOtherCost})
        connect(box, &QCheckBox::toggled, this, [this] {
            // The entry for no project carries -1 and an empty list yields 0, so the test covers
            // both and toggling a box without a project loads nothing.
            if (cboProject->currentData().toInt() > 0)
                Reload();
        });
    connect(edtMasterNo, &QLineEdit::editingFinished, this, [this] { ProjectNoTyped(); });
}

// Fills the list again and selects the project FModule has loaded, not the one selected in the box
// before. A caller that wants to keep the box's choice has to save it first, as Refresh does.
void TfrmProjectsControl::FillProjects()
{
    // The earlier value is put back at the end instead of plain false, so a call made from an
    // already guarded stretch does not lift that guard too early.
    const bool guard = FGuard;
    FGuard = true;
    cboProject->clear();
    // This entry must stay at index 0: ProjectNoTyped starts its search at 1 and selects 0 for an
    // emptied box, and eventFilter takes an index of 0 or less as no project.
    cboProject->addItem(QStringLiteral("< %1 >").arg(MT::NONE.Text()), -1);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    // coalesce keeps projects whose ISROOT is null in the list; a bare ISROOT <> 1 would drop
    // them, since a comparison with null is not true.
    ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT where coalesce(ISROOT, 0) <> 1 and "
                                    "TYPEOFPROJECT = 1 order by PROJECTNAME"),
                  {});
    for (; !q.Eof(); q.Next()) {
        cboProject->addItem(q.Fields(2).AsString(), q.Fields(0).AsInteger());
        // The project's number sits in its own role because addItem has put the id in
        // Qt::UserRole, which currentData and findData use by default.
        cboProject->setItemData(cboProject->count() - 1, q.Fields(1).AsString(), Qt::UserRole + 1);
    }
    q.Close();
    // An id of 0 or less is turned into -1 so that it finds the first entry. A loaded project that
    // is no longer listed, say 57, gives -1 as position and falls back to index 0 as well.
    const int at = cboProject->findData(FModule->ProjectID() > 0 ? FModule->ProjectID() : -1);
    cboProject->setCurrentIndex(at < 0 ? 0 : at);
    FGuard = guard;
}

// Copies the number of the selected entry into the box. The entry for no project has no number
// stored, so its empty text turns into the placeholder; a project with an empty number shows the
// placeholder too.
void TfrmProjectsControl::ShowChosenNumber()
{
    const bool guard = FGuard;
    FGuard = true;
    const QString number = cboProject->currentData(Qt::UserRole + 1).toString();
    edtMasterNo->setText(number.isEmpty() ? FPlaceholder : number);
    FGuard = guard;
}

// Turns the text of the number box into a choice in cboProject and reloads. It runs on
// editingFinished and again directly from Enter in eventFilter, so a text that already matches the
// choice must return early, or one entry would load twice.
bool TfrmProjectsControl::ProjectNoTyped()
{
    if (FGuard)
        return true;
    const QString typed = edtMasterNo->text().trimmed();
    if (typed == FPlaceholder || typed == cboProject->currentData(Qt::UserRole + 1).toString())
        return true;
    // Reached only while a project with a number is chosen, since an empty text otherwise equals
    // the current number above. Emptying the box therefore means dropping the project, and Reload
    // then passes -1 to LoadControl.
    if (typed.isEmpty()) {
        FGuard = true;
        cboProject->setCurrentIndex(0);
        edtMasterNo->setText(FPlaceholder);
        FGuard = false;
        Reload();
        return true;
    }
    // The number must match exactly, including upper and lower case. The loop does not stop at a
    // hit, so among projects with the same number the last in the list, which is sorted by name,
    // is taken.
    int found = -1;
    for (int i = 1; i < cboProject->count(); ++i)
        if (cboProject->itemData(i, Qt::UserRole + 1).toString() == typed)
            found = i;
    if (found < 0) {
        // The message box takes the focus: leaving the box then is no second typing.
        FGuard = true;
        edtMasterNo->setFocus();
        // Thrown and caught on the spot, so the error is reported the same way as others in this
        // form and the code below still runs to lift the guard and return the focus.
        RunGuarded([&] {
            throw Exception(Format(MT::PROJECT_NOT_FOUND.Text(), {ProjectResourceString::STR_PROJ.Text() + QStringLiteral("  ") + typed}));
        });
        FGuard = false;
        edtMasterNo->setFocus();
        return false;
    }
    FGuard = true;
    cboProject->setCurrentIndex(found);
    FGuard = false;
    Reload();
    return true;
}

// Loads with the current choice and boxes. ShowRows stands outside RunGuarded, so the grids are
// filled from FModule->Rows even when the load has raised an error.
void TfrmProjectsControl::Reload()
{
    RunGuarded([&] {
        FModule->LoadControl(cboProject->currentData().toInt(), cbMaterial->isChecked(), cbProjectCost->isChecked(),
                             cbOtherCost->isChecked());
    });
    ShowRows();
}

// Reads the project list afresh and then the rows. The choice is saved by id, not by position,
// because added, deleted or renamed projects shift the entries; one that has disappeared falls
// back to index 0.
void TfrmProjectsControl::Refresh()
{
    const int chosen = cboProject->currentData().toInt();
    RunGuarded([&] { FillProjects(); });
    const int at = cboProject->findData(chosen);
    cboProject->setCurrentIndex(at < 0 ? 0 : at);
    ShowChosenNumber();
    if (cboProject->currentData().toInt() > 0)
        Reload();
    else
        ShowRows();
}

void TfrmProjectsControl::ShowRows()
{
    const auto& rows = FModule->Rows;
    // Both grids get the same number of rows before any cell is set, since the shared row index
    // and the coupled scroll bars rely on equal counts.
    DBGrid2->setRowCount(int(rows.size()));
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TProjectControlRow& row = rows[size_t(r)];
        const QString left[3] = {row.ItemCostNo, row.Description, row.Unit};
        for (int c = 0; c < 3; ++c)
            DBGrid2->setItem(r, c, new QTableWidgetItem(left[c]));
        for (int c = 0; c < Columns; ++c) {
            const Currency v = row.*(ControlColumns[c].Value);
            // The grid takes ownership of the item and deletes the one it replaces, so filling the
            // same cells again does not leak.
            auto* item = new QTableWidgetItem(ControlText(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // What is left of the budget shows red once it is overspent.
            if ((c == ColQtySisa || c == ColTotalSisa) && v.Raw() < 0)
                item->setForeground(Qt::red);
            DBGrid->setItem(r, c, item);
        }
    }
    // Starts at the first row after each fill. Without rows there is no cell to select, so the
    // step is skipped.
    if (!rows.empty()) {
        DBGrid->setCurrentCell(0, DBGrid->currentColumn() < 0 ? 0 : DBGrid->currentColumn());
        DBGrid2->setCurrentCell(0, 0);
    }
}

// A unit cost needs both switches, as it only makes sense beside its quantity and amount. Choice 1
// gives quantity off and cost on: Cost Budget stays, while Qty Budget and @Budget are hidden.
// Choice 2 turns both on and shows all columns. The two flags stay set for Print.
void TfrmProjectsControl::ApplyColumnVisibility()
{
    const int choice = cboShowFilter->currentIndex();
    FShowQuantity = choice != 1;
    FShowCost = choice != 0;
    for (int c = 0; c < Columns; ++c) {
        const TGroup group = ControlColumns[c].Group;
        const bool shown = group == TGroup::Quantity ? FShowQuantity : group == TGroup::Amount ? FShowCost : FShowQuantity && FShowCost;
        DBGrid->setColumnHidden(c, !shown);
    }
}

void TfrmProjectsControl::Print()
{
    PrintReport(FShowQuantity && FShowCost ? QStringLiteral("TNvxReportProjectControl_QtyCost")
                : FShowCost               ? QStringLiteral("TNvxReportProjectControl_Cost")
                                          : QStringLiteral("TNvxReportProjectControl_Qty"));
}

// Opens the report page with the project number as its text. The class is looked up first, so a
// report that is not registered gives a message naming it and no page is opened.
void TfrmProjectsControl::PrintReport(const QString& reportClass)
{
    RunGuarded([&] {
        if (!ReportClassRegistry().FindReportClass(reportClass))
            throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {reportClass}));
        // The number is taken from the box, where the placeholder stands for no project; it is
        // cleared so that the report does not receive the hint text as a number.
        QString number = edtMasterNo->text().trimmed();
        if (number == FPlaceholder)
            number.clear();
        TParamData params;
        params.CallerHandle = Handle();
        OpenRegisteredPage(reportClass, number, params);
    });
}

// Handles the placeholder of the number box and the keys shared by the watched widgets. Returning
// true consumes a key; the focus events are only acted on and go on to the widget.
bool TfrmProjectsControl::eventFilter(QObject* watched, QEvent* event)
{
    // The hint goes away on entering so the user types into an empty box. On leaving, it comes
    // back only if no project is chosen; with one chosen the box stays empty, and the
    // editingFinished that follows lets ProjectNoTyped drop the project.
    if (watched == edtMasterNo && event->type() == QEvent::FocusIn && edtMasterNo->text() == FPlaceholder) {
        FGuard = true;
        edtMasterNo->clear();
        FGuard = false;
    } else if (watched == edtMasterNo && event->type() == QEvent::FocusOut && edtMasterNo->text().trimmed().isEmpty() &&
               cboProject->currentIndex() <= 0) {
        FGuard = true;
        edtMasterNo->setText(FPlaceholder);
        FGuard = false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // While a combo box has its list open, Esc and Enter belong to the list, to close it or to
        // take an entry, so both are left to the box.
        const bool dropped = qobject_cast<QComboBox*>(watched) && static_cast<QComboBox*>(watched)->view()->isVisible();
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && watched != edtMasterNo && !dropped) {
            close();
            return true;
        }
        if (watched == edtMasterNo && key->key() == Qt::Key_Escape) {
            // Esc in the number box takes back what was typed; a second Esc closes the window.
            const QString chosen = cboProject->currentData(Qt::UserRole + 1).toString();
            // With project P-10 chosen and P-1x typed, the first Esc restores P-10 and the next
            // finds no difference and closes the window. Without a project, the chosen number is
            // empty, so the first Esc empties the box.
            if (edtMasterNo->text().trimmed() != chosen) {
                FGuard = true;
                edtMasterNo->setText(chosen);
                FGuard = false;
                return true;
            }
            close();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            auto* combo = qobject_cast<QComboBox*>(watched);
            if (!(combo && combo->view() && combo->view()->isVisible())) {
                // A number that is not found keeps the focus in the box for correction. After a
                // hit, moving on makes the box emit editingFinished, but its text now equals the
                // chosen number, so ProjectNoTyped returns without a second load.
                if (watched == edtMasterNo && !ProjectNoTyped())
                    return true;
                focusNextChild();
                return true;
            }
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Makes the form known to the page framework under its class name. The page's record id becomes
// the project to show, and the form gets the shared database and the current user at the moment
// the page is opened, not when it is registered.
void RegisterProjectControlForm()
{
    RegisterPageForm(QStringLiteral("TfrmProjectsControl"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectsControl>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
}
