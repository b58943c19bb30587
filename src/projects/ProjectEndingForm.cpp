/*
 * Two windows work on TdmProjectEnding: one edits a single ending, the other lists the endings of
 * a date range. In the entry window box text goes to the module through its setters, inside
 * RunGuarded, and ShowHeader then writes the module's values back, so the module and not the boxes
 * holds the truth. FFilling mutes the boxes' handlers during that write-back. The list window
 * copies its filter boxes into its own module in Reload and draws the rows it gets in ShowRows; a
 * deletion uses a second, short-lived module. RegisterProjectEndingForms ties both windows to
 * their pages.
 */
#include "projects/ProjectEndingForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "projects/LabourCostForms.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectEndingDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace MT = MatInUsedText;

namespace {

// Auto-default is switched off because Qt would otherwise let such a button in a dialog take
// Enter, a key the entry window uses to walk from box to box.
QPushButton* EndingButton(QWidget* owner, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// ---------------------------------------------------------------- the ending window

TfrmProjectEnding::TfrmProjectEnding(QWidget* owner, TIBDatabase* database, int endingID, int projectID, int userID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmProjectEnding>(nullptr, database, nullptr, endingID, projectID, userID, false)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmProjectEnding"));
    SetCaption(MT::ENDING.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("task-complete"), QStyle::SP_DialogApplyButton));
    resize(560, 360);
    // The controls have to exist before the callbacks below are set, since those write into Memo1
    // and cboMasterProject.
    BuildControls();
    TdmProjectEnding& dm = *FModule;
    // These three callbacks are set ahead of ConnectDatabase, so whatever the module reports while
    // it connects already reaches the window.
    dm.OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    dm.OnEndingWarning = [this](Currency outstanding, Currency pdp) { ShowWarnings(outstanding, pdp); };
    dm.OnProjectsChanged = [this] { FillProjects(); };
    LanguageForm1->LoadLanguage();
    dm.ConnectDatabase();
    // Only OK answers true; Cancel, or closing the question, gives false and the module does not
    // go on.
    dm.OnMessageConfirm = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    // The boxes and the red text are filled from the module once more here, so they are right even
    // if connecting raised no callback.
    ShowHeader();
    ShowWarnings(dm.Warnings.Outstanding, dm.Warnings.PDPAmount);
    AfterConstruction();
}

TfrmProjectEnding::~TfrmProjectEnding()
{
    // FModule is destroyed as soon as this body ends, while the child boxes live on until the
    // QWidget base deletes them. A box losing focus in between would emit editingFinished and its
    // handler would reach for the destroyed module, so the signals are blocked first.
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtMasterNo, cboMasterProject, edtDescription})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

void TfrmProjectEnding::BuildControls()
{
    edtStartDate = new TDateEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtMasterNo = new QLineEdit(this);
    edtMasterNo->setObjectName(QStringLiteral("edtMasterNo"));
    edtMasterNo->setMaxLength(30);
    edtMasterNo->setFixedWidth(130);
    cboMasterProject = new QComboBox(this);
    cboMasterProject->setObjectName(QStringLiteral("cboMasterProject"));
    cboMasterProject->setMinimumWidth(220);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(240);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Without focus the warning text stays out of the Tab order, and so out of the path Enter
    // takes through focusNextChild.
    Memo1->setFocusPolicy(Qt::NoFocus);
    QPalette red = Memo1->palette();
    red.setColor(QPalette::Text, Qt::red);
    Memo1->setPalette(red);
    auto* grid = new QGridLayout;
    grid->addWidget(NewBuddyLabel(this, "lblDate", "Date", edtStartDate), 0, 0);
    grid->addWidget(edtStartDate, 0, 1);
    grid->addWidget(NewBuddyLabel(this, "lblProject", "Project", edtMasterNo), 1, 0);
    auto* project = new QHBoxLayout;
    project->addWidget(edtMasterNo);
    project->addWidget(cboMasterProject, 1);
    grid->addLayout(project, 1, 1);
    grid->addWidget(NewBuddyLabel(this, "lblDescription", "Description", edtDescription), 2, 0);
    grid->addWidget(edtDescription, 2, 1);
    grid->addWidget(Memo1, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    btnOK = EndingButton(this, "btnOK", QStringLiteral("&OK"));
    btnCancel = EndingButton(this, "btnCancel", QStringLiteral("&Cancel"));
    btnCancel->setProperty("Cancel", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid, 1);
    main->addLayout(buttons);
    // Enter follows this chain as well as Tab, because keyPressEvent moves on with focusNextChild.
    SetTabChain({edtStartDate, edtMasterNo, cboMasterProject, edtDescription, btnOK, btnCancel});
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // An empty or unreadable date is not handed over, and the module keeps the date it had. The
    // comparison is needed because editingFinished also fires when the box is merely left
    // unchanged.
    connect(edtStartDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtStartDate->IsValidDate() && !edtStartDate->IsEmpty() && edtStartDate->Date() != FModule->EndingDate)
            RunGuarded([&] { FModule->SetEndingDate(edtStartDate->Date()); });
    });
    connect(edtMasterNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || edtMasterNo->text().trimmed() == FModule->ProjectNo)
            return;
        // ShowHeader runs whether or not the number was taken: after a success it shows the number
        // and project as the module holds them, after a refusal it puts the former number back.
        // QLineEdit emits editingFinished before the Enter key travels on to the window, so
        // FKeepFocus is already set when keyPressEvent sees that same key.
        const bool taken = RunGuarded([&] { FModule->SetProjectNo(edtMasterNo->text()); });
        ShowHeader();
        FKeepFocus = !taken;
        if (!taken)
            edtMasterNo->setFocus();
    });
    // The activated signal comes from the user's choice only, not from the clear, addItem and
    // setCurrentIndex calls in FillProjects, so refilling the list does not choose a project
    // again.
    connect(cboMasterProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FFilling || cboMasterProject->currentData().toInt() == FModule->ProjectID)
            return;
        RunGuarded([&] { FModule->SetProjectID(cboMasterProject->currentData().toInt()); });
        // After a refusal this turns the list back to the project the module still holds.
        ShowHeader();
    });
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtDescription->text() != FModule->Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    // The window closes only on a completed save; otherwise it stays open so that the entry can be
    // corrected.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

void TfrmProjectEnding::FillProjects()
{
    // The former value is restored at the end instead of a plain false, so a call made during
    // another fill does not unmute the handlers too early.
    const bool filling = FFilling;
    FFilling = true;
    cboMasterProject->clear();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    // The query runs in the module's transaction, because Firebird shows a transaction its own
    // uncommitted changes, such as a project just marked finished.
    q.SetTransaction(FModule->WorkTransaction());
    // The ending's own project is let in by its ID even when finished. With project 12 stored as
    // FINISHED = 1, the second test alone would drop it and the box would be blank. A null
    // FINISHED or ISROOT counts as 0, and -1 is passed when no project is chosen.
    ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT where (PROJECTID = ? or coalesce(FINISHED, "
                                    "0) <> 1) and coalesce(ISROOT, 0) <> 1 and TYPEOFPROJECT = 1 order by PROJECTNAME"),
                  {FModule->ProjectID > 0 ? FModule->ProjectID : -1});
    for (; !q.Eof(); q.Next())
        cboMasterProject->addItem(q.Fields(2).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // When the project is not in the list findData gives -1, and setting index -1 leaves the box
    // without a selection.
    cboMasterProject->setCurrentIndex(cboMasterProject->findData(FModule->ProjectID));
    FFilling = filling;
}

void TfrmProjectEnding::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    edtStartDate->setFocus();
}

// Box text not yet handed to the module is overwritten here, which is why Save and
// CommitOpenEditor call TakeHeader first.
void TfrmProjectEnding::ShowHeader()
{
    const bool filling = FFilling;
    FFilling = true;
    const TdmProjectEnding& m = *FModule;
    edtStartDate->SetDate(m.EndingDate);
    edtMasterNo->setText(m.ProjectNo);
    edtDescription->setText(m.Description);
    FFilling = filling;
    // The list is filled last because selecting its entry depends on the module's current
    // ProjectID; FillProjects raises FFilling for itself.
    FillProjects();
}

// Any amount other than zero gives a line, a negative work-in-process balance included. With 1500
// outstanding and 0 in process the text is the heading and one unnumbered line; with both amounts
// set the lines start with "1. " and "2. ". Two zeros empty the box, heading included.
void TfrmProjectEnding::ShowWarnings(Currency outstanding, Currency pdp)
{
    Memo1->clear();
    if (outstanding.Raw() == 0 && pdp.Raw() == 0) {
        Memo1->setPlainText(QString());
        return;
    }
    QStringList lines{MT::WARNING.Text()};
    QStringList items;
    if (outstanding.Raw() != 0)
        items << Format(MT::OUTSTANDING_WARNING.Text(), {ShownAmount(outstanding)});
    if (pdp.Raw() != 0)
        items << Format(MT::PDP_WARNING.Text(), {ShownAmount(pdp)});
    if (items.size() == 2) {
        items[0] = QStringLiteral("1. ") + items[0];
        items[1] = QStringLiteral("2. ") + items[1];
    }
    Memo1->setPlainText((lines + items).join(QLatin1Char('\n')));
}

// Needed because a shortcut or a close can come while a box still has focus and has not emitted
// editingFinished. Only changed values are passed on, so an untouched box does not run its setter.
// Nothing is caught here: the callers wrap the call in RunGuarded, and an exception from the
// project number leaves the remark and the date untaken.
void TfrmProjectEnding::TakeHeader()
{
    if (edtMasterNo->text().trimmed() != FModule->ProjectNo)
        FModule->SetProjectNo(edtMasterNo->text());
    if (edtDescription->text() != FModule->Description)
        FModule->SetDescription(edtDescription->text());
    if (edtStartDate->IsValidDate() && !edtStartDate->IsEmpty() && edtStartDate->Date() != FModule->EndingDate)
        FModule->SetEndingDate(edtStartDate->Date());
}

bool TfrmProjectEnding::Save()
{
    // Taking the boxes and saving share one guard, so a refused box value means SaveData is not
    // reached.
    const bool saved = RunGuarded([&] {
        TakeHeader();
        FModule->SaveData(true);
    });
    ShowHeader();
    // Both conditions count: no error was raised, and the module has nothing modified left. A save
    // that stops without an error but leaves the ending modified therefore reports false and keeps
    // the window open.
    return saved && !FModule->Modified();
}

bool TfrmProjectEnding::CommitOpenEditor()
{
    // While the boxes are being filled they may hold a mix of old and new values, so nothing is
    // taken from them and the answer is true.
    if (FFilling)
        return true;
    const bool taken = RunGuarded([&] { TakeHeader(); });
    // On a refusal the boxes go back to the module's values, and false tells the caller that the
    // entry was not taken.
    if (!taken)
        ShowHeader();
    return taken;
}

// Without a project nothing counts as unsaved: a new ending with only a remark typed has ProjectID
// 0 and gives false.
bool TfrmProjectEnding::HasUnsavedWork()
{
    // A new ending with its project chosen (one opened on its project too) is work OK would save.
    return (FModule->Modified() || FModule->IsNew()) && FModule->ProjectID > 0;
}

void TfrmProjectEnding::keyPressEvent(QKeyEvent* event)
{
    // Enter goes on to the next box, unless a list is dropped down.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QWidget* focus = focusWidget();
        // The refused number's Enter is swallowed once and the flag cleared; otherwise the same
        // key press would move the focus off the box it was just returned to.
        if (FKeepFocus && focus == edtMasterNo) {
            FKeepFocus = false;
            return;
        }
        // On the two buttons, and while the project list or the date's popup is open, Enter is
        // left to the base class, so a choice in progress is not cut short by a move to the next
        // box.
        if (focus != btnOK && focus != btnCancel && !(cboMasterProject->view() && cboMasterProject->view()->isVisible()) &&
            !(focus == edtStartDate && edtStartDate->PopupVisible())) {
            focusNextChild();
            return;
        }
    }
    TfrmActivity::keyPressEvent(event);
}

// ---------------------------------------------------------------- the list window

TfrmProjectsEnding::TfrmProjectsEnding(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmProjectEnding>(nullptr, database, nullptr, 0, 0, userID, true)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmProjectsEnding"));
    SetCaption(MT::ENDING_LIST.Text());
    resize(820, 480);
    chkDate = new QCheckBox(MT::FILTER_BY_DATE.Text(), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    edtStartDate = new TDateEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new TDateEdit(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    auto* filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("pnlFilter"));
    auto* filter = new QHBoxLayout(filterPanel);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(chkDate);
    filter->addWidget(NewBuddyLabel(this, "lblFrom", "Fro&m", edtStartDate));
    filter->addWidget(edtStartDate);
    filter->addWidget(NewBuddyLabel(this, "lblTo", "T&o", edtEndDate));
    filter->addWidget(edtEndDate);
    filter->addStretch(1);
    btnNew = EndingButton(this, "btnNew", MT::BTN_NEW.Text());
    btnEdit = EndingButton(this, "btnEdit", MT::BTN_EDIT.Text());
    btnDelete = EndingButton(this, "btnDelete", MT::BTN_DELETE.Text());
    // Shows or hides the filter panel.
    btnFilter = EndingButton(this, "btnFilter", MT::BTN_FILTER.Text());
    btnFilter->setCheckable(true);
    btnFilter->setChecked(true);
    connect(btnFilter, &QPushButton::toggled, filterPanel, &QWidget::setVisible);
    btnRefresh = EndingButton(this, "btnRefresh", MT::BTN_REFRESH.Text());
    btnPrint = EndingButton(this, "btnPrint", MT::BTN_PRINT.Text());
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnNew, btnEdit, btnDelete, btnFilter, btnRefresh, btnPrint})
        toolbar->addWidget(w);
    toolbar->addStretch(1);
    DBGrid = new QTableWidget(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumnCount(4);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    // The filter lets eventFilter see Enter before the table does and open the current row.
    DBGrid->installEventFilter(this);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addWidget(filterPanel);
    main->addWidget(DBGrid, 1);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The column order set here is repeated by position in the sort menu, in the sort keys and
    // texts of ShowRows and in the report order of Print; a column moved in one has to move in all
    // of them. The first text is the language key, as in "DBGrid.ProjectNo", the second its
    // default title.
    const char* const titles[4][2] = {
        {"ProjectNo", "Project No"}, {"ProjectName", "Project Name"}, {"EndingDate", "Date"}, {"Description", " Description "}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid, headers, 3);
    // The menu's actions call OpenDocument only when chosen, so it may be assigned further down.
    // Titles are trimmed for the menu because the column title " Description " carries padding.
    // The last callback redraws the grid in the new order.
    Sort.Install(DBGrid,
                 {{"popNew", MT::BTN_NEW.Text(), [this] { OpenDocument(-1); }},
                  {"popEdit", MT::BTN_EDIT.Text(), [this] { EditCurrent(); }},
                  {"popDelete", MT::BTN_DELETE.Text(), [this] { DeleteCurrent(); }}},
                 MT::SORT_BY.Text(),
                 {{"ProjectNo1", headers[0].trimmed(), 0}, {"ProjectName1", headers[1].trimmed(), 1},
                  {"EndingDate1", headers[2].trimmed(), 2}, {"Description1", headers[3].trimmed(), 3}},
                 [this] { ShowRows(); });
    // The ending opens through its page, which checks the clerk's right to create (a new one) or
    // to edit (a stored one) first.
    OpenDocument = [this](int id) {
        RunGuarded([&] {
            if (TRegisterShowPage* registry = GetRegisterShowPage()) {
                // Parameters left from an earlier call are cleared first, because the page form
                // reads Int1 as the project to preset.
                registry->ClearParams();
                registry->SetIDText(QString::number(id));
                registry->ShowPage(QStringLiteral("TShowPage_ProjectEnding"));
                return;
            }
            // With no page registry the window is opened directly, with project 0, meaning none
            // preset.
            TfrmProjectEnding form(this, FDatabase, id, 0, FUserID);
            form.ShowModal();
        });
        // Reloading belongs to this function, so the list is read again after every opening, a
        // failed one too. Code that assigns another function to OpenDocument has to reload for
        // itself.
        Reload();
    };
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // The filter boxes take the module's starting values before any signal is connected, so
    // filling them does not trigger a Reload.
    chkDate->setChecked(FModule->Filter.UseDate);
    edtStartDate->SetDate(FModule->Filter.StartDate);
    edtEndDate->SetDate(FModule->Filter.EndDate);
    // An error while connecting is handled by the guard, so the constructor still goes on to draw
    // the rows and connect the buttons.
    RunGuarded([&] { FModule->ConnectDatabase(); });
    ShowRows();
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Reload(); });
    connect(chkDate, &QCheckBox::toggled, this, [this] { Reload(); });
    for (TDateEdit* edit : {edtStartDate, edtEndDate})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            const TFilterProjectEnding& f = FModule->Filter;
            // Leaving a date box unchanged also emits editingFinished; comparing with the filter
            // in use spares a needless read of the list.
            if (edtStartDate->Date() != f.StartDate || edtEndDate->Date() != f.EndDate)
                Reload();
        });
    connect(btnNew, &QPushButton::clicked, this, [this] { OpenDocument(-1); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditCurrent(); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EditCurrent(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    AfterConstruction();
}

TfrmProjectsEnding::~TfrmProjectsEnding()
{
    LanguageForm1->ReleaseLanguage();
}

void TfrmProjectsEnding::Reload()
{
    RunGuarded([&] {
        TFilterProjectEnding& f = FModule->Filter;
        f.UseDate = chkDate->isChecked();
        // An empty or unreadable date leaves the former limit in the filter, so the list goes on
        // using the last good one.
        if (edtStartDate->IsValidDate() && !edtStartDate->IsEmpty())
            f.StartDate = edtStartDate->Date();
        if (edtEndDate->IsValidDate() && !edtEndDate->IsEmpty())
            f.EndDate = edtEndDate->Date();
        // This module was created in list mode with ID 0, and opening 0 again reads the list with
        // the filter just set.
        FModule->OpenEnding(0);
    });
    // Drawing stands outside the guard so that the grid matches the module's rows even after a
    // failed read.
    ShowRows();
}

// Grid row r has to show ListRows[r], since EditCurrent and DeleteCurrent use the grid's row
// number as an index into that vector. The rows are therefore sorted before they are drawn, and
// the grid is not sorted by itself.
void TfrmProjectsEnding::ShowRows()
{
    Sort.Apply<TProjectEndingListRow>(FModule->ListRows, [](const TProjectEndingListRow& row, int column) {
        // Dates are sorted by a key of their own and not by the text shown: in day-first form
        // 02/01/2025 would come before 31/12/2024. A column number outside 0 to 3 falls back to
        // the project number.
        const QString keys[4] = {row.ProjectNo, row.ProjectName, TProjectListSort::DateKey(row.EndingDate), row.Description};
        return keys[column >= 0 && column < 4 ? column : 0];
    });
    const auto& rows = FModule->ListRows;
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TProjectEndingListRow& row = rows[size_t(r)];
        const QString texts[4] = {row.ProjectNo, row.ProjectName, FormatDateTime(FormatSettings().ShortDateFormat, row.EndingDate),
                                  row.Description};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setData(Qt::UserRole, row.ID);
            // The table takes ownership of the item and deletes the one it replaces, so redrawing
            // needs no cleanup.
            DBGrid->setItem(r, c, item);
        }
    }
}

// With no current row, as in an empty list, -1 is passed and a new ending opens.
void TfrmProjectsEnding::EditCurrent()
{
    const int row = DBGrid->currentRow();
    OpenDocument(row < 0 || row >= int(FModule->ListRows.size()) ? -1 : FModule->ListRows[size_t(row)].ID);
}

void TfrmProjectsEnding::DeleteCurrent()
{
    const int row = DBGrid->currentRow();
    if (row < 0 || row >= int(FModule->ListRows.size()))
        return;
    // The row is copied, not referenced, because ListRows can be replaced while the question is
    // open and its event loop runs.
    const TProjectEndingListRow chosen = FModule->ListRows[size_t(row)];
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {MT::ENDING.Text() + QLatin1Char(' ') + chosen.ProjectNo}),
                   TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    RunGuarded([&] {
        // The deletion works on its own module, opened on the chosen ID and not in list mode, so
        // the list's module keeps its filter and rows.
        TdmProjectEnding ending(nullptr, FDatabase, nullptr, chosen.ID, 0, FUserID, false);
        ending.SetRegisterEvents(false);
        ending.ConnectDatabase();
        ending.DeleteEnding(true);
    });
    // The list is read again even if the deletion failed, so it shows what is stored.
    Reload();
}

void TfrmProjectsEnding::Print()
{
    RunGuarded([&] {
        // The period comes from the filter last applied, not from the boxes, so a date typed but
        // not yet taken does not affect the report. The order expressions follow the grid's
        // columns by position.
        const TFilterProjectEnding& f = FModule->Filter;
        // the list's period is the report's (or every date when the list filters none)
        PreviewListReport(QStringLiteral("TNvxReportProjectEndingList"), ListPeriodFilters(f.UseDate, f.StartDate, f.EndDate),
                          Sort.ReportOrder({"PROJECTENDING_PROJECTID.PROJECTNO", "PROJECTENDING_PROJECTID.PROJECTNAME",
                                            "PROJECTENDING.ENDINGDATE", "PROJECTENDING.DESCRIPTION"}));
    });
}

bool TfrmProjectsEnding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditCurrent();
            // Returning true ends the key here; the table does not handle it as well.
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void RegisterProjectEndingForms()
{
    // The record ID is the one OpenDocument passes as text, with -1 for a new ending. A negative
    // preset such as -1 becomes 0, which means no project.
    RegisterPageForm(QStringLiteral("TfrmProjectEnding"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // the page's number presets the project (the project window's control menu hands its own)
        return CreateForm<TfrmProjectEnding>(nullptr, GetIBDatabase(), page.RecordID(), std::max(0, page.Params().Int1), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmProjectsEnding"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectsEnding>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
