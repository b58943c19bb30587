/*
 * The two windows of the project surveys: one enters a survey, with its header boxes and a grid of
 * job lines, the other lists stored surveys by project and period. Each window owns a
 * TdmProjectSurvey that holds the data; what the clerk types goes to its setters inside
 * RunGuarded, and the window is then drawn again from the module, so a refused entry gives way to
 * the value still held. In the entry window FFilling marks the time the program itself fills the
 * controls, and the handlers ignore changes made then. The list hands survey ids to the entry
 * window, with -1 for a new one, and both windows are registered as pages at the end.
 */
#include "projects/ProjectSurveyForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "projects/LabourCostForms.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectSurveyDM.h"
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

#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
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
#include <QtWidgets/QToolButton>

namespace MT = MatInUsedText;

namespace {

// The background of header lines and of the last progress of job lines.
const QColor SurveyShade(251, 231, 227);

// The new cell belongs to nobody until setItem gives it to the table, which then deletes it when
// the cell is replaced. Only the editable flag is removed from a read-only cell, so it can still
// be selected and be the current cell, which the key handling and GoToHeader need.
QTableWidgetItem* SurveyCell(const QString& text, bool editable, bool number)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Doubles each single quote so that a number can stand inside a quoted filter value: A'1 becomes
// A''1 and no longer ends the value early. The text is taken by value because replace changes it
// in place.
QString SurveyQuoted(QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); }

// Auto default is switched off because in a dialog Enter would otherwise press such a button,
// while the list window gives Enter its own meaning in the search box and in the grid.
QPushButton* SurveyButton(QWidget* owner, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The contractor projects a survey may take: the unfinished ones and the survey's own; the list
// of surveys (finished too) offers every contractor project.
void FillContractorProjects(QComboBox* box, TIBDatabase* database, TIBTransaction* transaction, int ownProject, bool finishedToo = false)
{
    // Appends to the box without clearing it, so the caller can put an entry of its own first, as
    // the list does with its entry for all projects. The project id travels as the item's data,
    // and callers find and compare projects by it, never by the name shown.
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    // The first two parameters of the bracket open it in different ways: ownProject keeps a
    // finished project visible in the survey that already uses it, and a last value of 1 makes the
    // whole bracket true, so finished projects come too. A null FINISHED counts as unfinished and
    // a null ISROOT as not a root.
    ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT where (PROJECTID = ? or coalesce(FINISHED, "
                                    "0) <> 1 or ? = 1) and coalesce(ISROOT, 0) <> 1 and TYPEOFPROJECT = 1 order by PROJECTNAME"),
                  {ownProject, finishedToo ? 1 : 0});
    for (; !q.Eof(); q.Next())
        box->addItem(q.Fields(2).AsString(), q.Fields(0).AsInteger());
    q.Close();
}

} // namespace

// ---------------------------------------------------------------- the entry window

TfrmProjectSurvey::TfrmProjectSurvey(QWidget* owner, TIBDatabase* database, int surveyID, int projectID, int userID)
    : TfrmAdjustmentEntry(owner),
      FModule(std::make_unique<TdmProjectSurvey>(nullptr, database, nullptr, surveyID, projectID, userID, false)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmProjectSurvey"));
    SetCaption(ProjectResourceString::STR_PROJECTSURVEY.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-statistics"), QStyle::SP_FileDialogDetailedView));
    resize(900, 600);
    BuildControls();
    // The callbacks are set before ConnectDatabase, so a call the module makes while it loads the
    // survey already reaches this window. They hold a bare this, which is sound because the window
    // owns the module and so outlives it.
    TdmProjectSurvey& dm = *FModule;
    SavesOf(dm);
    dm.ShowChangeMessages = true;
    dm.OnSetCaptionForm = [this](const QString& caption) { KeepCaption(caption); };
    dm.OnSetSurveyNo = [this] {
        // The previous state of FFilling is put back instead of false. This callback can run while
        // an outer method is still filling, and a plain false would wake the change handlers
        // halfway through that outer fill. The other filling methods do the same.
        const bool filling = FFilling;
        FFilling = true;
        editSurveyNo->setText(FModule->NumberText);
        FFilling = filling;
    };
    dm.OnSetFocusSurveyNo = [this] {
        if (editSurveyNo->isEnabled()) {
            editSurveyNo->show();
            editSurveyNo->setFocus();
        }
    };
    // Anything but Yes, so also closing the message, answers false and the proposed new number is
    // not taken.
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes;
    };
    dm.OnSetProgress = [this](Currency) { ShowProgress(); };
    dm.OnProjectsChanged = [this] { FillProjects(); };
    LanguageForm1->LoadLanguage();
    // The first text of each pair is the key under which the title is looked up, the second the
    // title used as its default. The order must follow the Col constants, the eight widths below
    // and the cells built in ShowLines; a column moved in one place has to be moved in all of
    // them.
    const char* const titles[Columns][2] = {{"JobNo", "No"},
                                            {"Description", " Description "},
                                            {"Quantity", "Volume"},
                                            {"JobUnit", "Unit"},
                                            {"OtherProgress", "Last Progress"},
                                            {"Progress", " Progress "},
                                            {"Status", "Complete"},
                                            {"ProgressPc", "Tot Progress (%)"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    SetColumnWidths(DBGrid1, {37, 252, 59, 37, 84, 55, 51, 86});
    FitColumnsToTitles(DBGrid1, headers, ColDescription);
    // The survey has to be loaded before ShowHeader, which copies the module's fields into the
    // boxes and builds the job lines from them.
    dm.ConnectDatabase();
    ShowHeader();
    AfterConstruction();
}

TfrmProjectSurvey::~TfrmProjectSurvey()
{
    // FModule is destroyed before the base class deletes the child widgets. A box losing its focus
    // or a grid being cleared in between could still emit a signal whose handler uses the module,
    // so the signals are blocked first.
    for (QWidget* w : std::initializer_list<QWidget*>{edtProjectNo, cboProject, editSurveyNo, edtSurveyDate, edtSurveyor,
                                                      edtDescription, cboHeader, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Runs before the module is connected, so nothing here may read survey data directly; the handlers
// at the end only do so once the clerk acts. LanguageForm1 is created here as well, because the
// constructor loads the titles through it right after the callbacks are set.
void TfrmProjectSurvey::BuildControls()
{
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-print-preview", QStyle::SP_FileDialogContentsView);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    edtProjectNo = new QLineEdit(this);
    edtProjectNo->setObjectName(QStringLiteral("edtProjectNo"));
    edtProjectNo->setMaxLength(30);
    edtProjectNo->setFixedWidth(130);
    cboProject = new QComboBox(this);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    cboProject->setMinimumWidth(240);
    auto* top = new QHBoxLayout;
    top->addWidget(NewBuddyLabel(this, "lblProject", "Project", edtProjectNo));
    top->addWidget(edtProjectNo);
    top->addWidget(cboProject, 1);

    editSurveyNo = new QLineEdit(this);
    editSurveyNo->setObjectName(QStringLiteral("editSurveyNo"));
    editSurveyNo->setMaxLength(30);
    edtSurveyDate = new TDateEdit(this);
    edtSurveyDate->setObjectName(QStringLiteral("edtSurveyDate"));
    edtSurveyor = new QLineEdit(this);
    edtSurveyor->setObjectName(QStringLiteral("edtSurveyor"));
    edtSurveyor->setMaxLength(100);
    // a memo of at most 240 characters; Tab leaves it
    edtDescription = new QPlainTextEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setTabChangesFocus(true);
    edtDescription->setFixedHeight(50);
    // A plain text box has no signal for the end of editing and no maximum length. The event
    // filter supplies both when the focus leaves it.
    edtDescription->installEventFilter(this);
    cboHeader = new QComboBox(this);
    cboHeader->setObjectName(QStringLiteral("cboHeader"));
    auto* header = new QGridLayout;
    header->addWidget(NewBuddyLabel(this, "lblSurveyNo", "Survey No", editSurveyNo), 0, 0);
    header->addWidget(editSurveyNo, 0, 1);
    header->addWidget(NewBuddyLabel(this, "lblSurveyDate", "Survey Date", edtSurveyDate), 0, 2);
    header->addWidget(edtSurveyDate, 0, 3);
    header->addWidget(NewBuddyLabel(this, "lblSurveyor", "Surveyor", edtSurveyor), 1, 0);
    header->addWidget(edtSurveyor, 1, 1);
    header->addWidget(NewBuddyLabel(this, "lblGoTo", "Go To", cboHeader), 1, 2);
    header->addWidget(cboHeader, 1, 3);
    header->addWidget(NewBuddyLabel(this, "lblDescription", "Description", edtDescription), 2, 0);
    header->addWidget(edtDescription, 2, 1, 1, 3);
    header->setColumnStretch(3, 1);

    // The grid starts without rows, and ShowLines sets their number from the module. The event
    // filter on the next line sees each key before the grid does, which is how header lines and
    // read-only columns are kept from reacting to typing.
    DBGrid1 = NewLineGrid(this, "DBGrid1", 0, Columns, false);
    DBGrid1->installEventFilter(this);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblProgress->font();
    bold.setBold(true);
    lblProgress->setFont(bold);

    QHBoxLayout* closing = NewClosingButtons();
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(top);
    main->addLayout(header);
    main->addWidget(DBGrid1, 1);
    main->addWidget(lblProgress);
    main->addLayout(closing);
    SetTabChain({edtProjectNo, cboProject, editSurveyNo, edtSurveyDate, edtSurveyor, cboHeader, edtDescription, DBGrid1,
                 btnSaveClose, btnSaveNew, buttonCancel});

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // Escape puts back the number the module holds. The restore runs from eventFilter, which asks
    // EscapeRestored before it looks at the key in any other way.
    RestoreOnEscape(editSurveyNo, [this] {
        editSurveyNo->setText(FModule->NumberText);
        return true;
    });
    // Each keystroke passes the number on, so the module follows the box without waiting for the
    // focus to leave. Quotes and outer blanks are left out of what is passed: typing SV'01 with a
    // blank behind it hands over SV01. A refusal redraws the header, which brings the held number
    // back. Only typing by the clerk emits textEdited; setText does not.
    connect(editSurveyNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        QString typed = text;
        typed.remove(QLatin1Char('\''));
        if (!RunGuarded([&] { FModule->SetSurveyNo(typed.trimmed()); }))
            ShowHeader();
    });
    // Finishing is signalled both on Enter and on leaving the box, so the comparison with the held
    // date stops the same date from being set twice. An empty or invalid date is not passed on.
    // The lines are drawn again because the progress recorded by other surveys depends on the
    // date.
    connect(edtSurveyDate, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !edtSurveyDate->IsValidDate() || edtSurveyDate->IsEmpty() || edtSurveyDate->Date() == FModule->SurveyDate)
            return;
        RunGuarded([&] { FModule->SetSurveyDate(edtSurveyDate->Date()); });
        ShowLines();
    });
    connect(edtSurveyor, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtSurveyor->text() != FModule->Surveyor)
            RunGuarded([&] { FModule->SetSurveyor(edtSurveyor->text()); });
    });
    connect(edtProjectNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || edtProjectNo->text().trimmed() == FModule->ProjectNo)
            return;
        // The header is shown again after either outcome. An accepted number brings the other
        // project's name and job lines, a refused one brings back the held number, and the focus
        // then returns to the box so the clerk can try again.
        const bool taken = RunGuarded([&] { FModule->SetProjectNo(edtProjectNo->text().trimmed()); });
        ShowHeader();
        if (!taken)
            edtProjectNo->setFocus();
    });
    // Only a choice by the clerk emits activated, so the index set in FillProjects does not come
    // back here. ShowHeader afterwards also turns the box back to the held project when the module
    // refused the chosen one.
    connect(cboProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FFilling || cboProject->currentData().toInt() == FModule->ProjectID)
            return;
        RunGuarded([&] { FModule->SetProjectID(cboProject->currentData().toInt()); });
        ShowHeader();
    });
    connect(cboHeader, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!FFilling && cboHeader->currentData().isValid())
            GoToHeader(cboHeader->currentData().toInt());
    });
    // The table emits cellChanged for the program's own changes too; LineChanged tells them apart
    // by FFilling.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { LineChanged(r, c); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == ColStatus)
            ToggleRow(r);
    });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Print(); });
}

void TfrmProjectSurvey::FillProjects()
{
    // The box is rebuilt on every ShowHeader and whenever the module reports a change to the
    // projects. The held project is passed along so that it stays in the list even when it is
    // finished; without a project findData gives -1 and the box shows nothing chosen.
    const bool filling = FFilling;
    FFilling = true;
    cboProject->clear();
    FillContractorProjects(cboProject, FDatabase, FModule->WorkTransaction(), FModule->ProjectID);
    cboProject->setCurrentIndex(cboProject->findData(FModule->ProjectID));
    FFilling = filling;
}

void TfrmProjectSurvey::FillHeaders()
{
    const bool filling = FFilling;
    FFilling = true;
    cboHeader->clear();
    // Each entry carries the LineNo of its header, not its row or text, so two headers with the
    // same description still lead to their own places in GoToHeader.
    for (const TSurveyJobLine& l : FModule->Lines)
        if (l.LineType == 0)
            cboHeader->addItem(l.Description, l.LineNo);
    // No entry stays chosen, because the box is a way to jump and not a value of the survey.
    cboHeader->setCurrentIndex(-1);
    FHeadersOf = FModule->ProjectID;
    FFilling = filling;
}

void TfrmProjectSurvey::FormShow(QObject* sender)
{
    // The base class goes first, so that the focus set here is the last one and the clerk starts
    // at the project number.
    TfrmAdjustmentEntry::FormShow(sender);
    edtProjectNo->setFocus();
}

void TfrmProjectSurvey::ShowHeader()
{
    const bool filling = FFilling;
    FFilling = true;
    const TdmProjectSurvey& m = *FModule;
    editSurveyNo->setText(m.NumberText);
    edtSurveyDate->SetDate(m.SurveyDate);
    edtSurveyor->setText(m.Surveyor);
    // Setting the text again would move the cursor to the start and clear the undo history, so an
    // unchanged description is left alone.
    if (edtDescription->toPlainText() != m.Description)
        edtDescription->setPlainText(m.Description);
    edtProjectNo->setText(m.ProjectNo);
    // FFilling is given back before the three calls below, as each of them sets and restores it
    // for itself.
    FFilling = filling;
    FillProjects();
    FillHeaders();
    ShowLines();
}

// Draws the whole grid anew from the module after each change, as one entry can alter the
// quantity, the tick and the percentage of its line together. It keeps no state of its own in the
// cells: whatever a cell showed before is lost, which is also how a refused entry disappears.
void TfrmProjectSurvey::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& lines = FModule->Lines;
    // The current cell is noted before the number of rows changes, because removing rows can move
    // it.
    const int current = DBGrid1->currentRow(), currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(int(lines.size()));
    for (int r = 0; r < int(lines.size()); ++r) {
        const TSurveyJobLine& l = lines[size_t(r)];
        const bool job = l.LineType != 0;
        QTableWidgetItem* cells[Columns] = {
            SurveyCell(l.JobNo, false, false),
            SurveyCell(l.Description, false, false),
            SurveyCell(job ? ShownAmount(l.Quantity) : QString(), false, true),
            SurveyCell(l.JobUnit, false, false),
            SurveyCell(job ? ShownAmount(l.OtherProgress) : QString(), false, true),
            SurveyCell(job ? ShownAmount(l.Progress) : QString(), job, true),
            SurveyCell(QString(), false, false),
            SurveyCell(job ? ShownAmount(l.ProgressPc()) : QString(), job, true),
        };
        // The tick is worked out, not stored. A job of quantity 10 with no progress in this survey
        // and 10 recorded by the others counts as complete and is shown ticked, though its own
        // progress is 0.
        if (job)
            cells[ColStatus]->setCheckState(l.Complete() ? Qt::Checked : Qt::Unchecked);
        for (int c = 0; c < Columns; ++c) {
            if (!job) {
                QFont font = cells[c]->font();
                font.setBold(true);
                cells[c]->setFont(font);
                cells[c]->setBackground(SurveyShade);
            } else if (c == ColOtherProgress) {
                cells[c]->setBackground(SurveyShade);
            } else if (c == ColStatus) {
                cells[c]->setBackground(Qt::white);
            }
            DBGrid1->setItem(r, c, cells[c]);
        }
    }
    // The cell is restored only when its row still exists: row 12 of the old project has no place
    // in one with 8 lines. A grid that had no current column yet gets the progress column, where
    // the clerk types.
    if (current >= 0 && current < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(current, currentColumn < 0 ? ColProgress : currentColumn);
    FFilling = filling;
    ShowProgress();
}

void TfrmProjectSurvey::ShowProgress()
{
    // The percent sign goes in as an argument, because inside the pattern it would be read as the
    // start of a placeholder.
    lblProgress->setText(Format(QStringLiteral("%s %s %s"), {MT::PROGRESS_OF_JOB.Text(), ShownAmount(FModule->ProjectProgressPercent()),
                                                             QStringLiteral("%")}));
}

void TfrmProjectSurvey::LineChanged(int row, int column)
{
    // Without the test of FFilling the cells set by ShowLines would come back here as entries, and
    // each would draw the grid again.
    if (FFilling || row < 0 || row >= int(FModule->Lines.size()))
        return;
    // The text is copied out first, since ShowLines below replaces all the items, the changed one
    // included.
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    // The amount is parsed inside the guard, so an error raised by the parsing counts as a refusal
    // just like one from the module. Changes in any other column set nothing; the redraw below
    // only shows the held state again.
    const bool taken = RunGuarded([&] {
        if (column == ColProgress)
            FModule->SetLineProgress(row, ParseEnteredAmount(text, false));
        else if (column == ColProgressPc)
            FModule->SetLineProgressPc(row, ParseEnteredAmount(text, false));
    });
    // CommitOpenEditor reads this after it has closed an open editor. That is how a refusal inside
    // the cellChanged signal, which returns no value, reaches a caller that wants to go on.
    FCellRefused = !taken;
    ShowLines();
}

void TfrmProjectSurvey::ToggleRow(int row)
{
    if (row < 0 || row >= int(FModule->Lines.size()) || FModule->Lines[size_t(row)].LineType == 0)
        return;
    // An open editor is handed over before the toggle, because the toggle depends on whether the
    // line is complete. With 10 of 10 typed but not yet taken, the module would otherwise still
    // see the line as incomplete.
    CommitOpenEditor();
    RunGuarded([&] { FModule->ToggleComplete(row); });
    ShowLines();
    DBGrid1->setCurrentCell(row, ColProgress);
}

void TfrmProjectSurvey::GoToHeader(int lineNo)
{
    // Looks for the row by its LineNo; a number that is no longer among the lines leaves the
    // current cell where it is.
    const auto& lines = FModule->Lines;
    int at = -1;
    for (int r = 0; r < int(lines.size()); ++r)
        if (lines[size_t(r)].LineNo == lineNo) {
            at = r;
            break;
        }
    if (at < 0)
        return;
    // The first line under the header; the header itself when another header follows at once.
    if (at + 1 < int(lines.size()) && !(lines[size_t(at + 1)].LineType == 0 && lines[size_t(at + 1)].LineNo > lineNo))
        ++at;
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(at, ColProgress);
}

// Brings everything still being typed into the module, first the grid's editor, then the header
// boxes. False means that something was refused. After a refused cell the header is not looked at.
bool TfrmProjectSurvey::CommitOpenEditor()
{
    // Closing the editor emits cellChanged, so LineChanged has already run and set FCellRefused
    // when this call returns.
    HandOverCellEditors({DBGrid1});
    if (FCellRefused)
        return false;
    // The header's boxes as on leaving them.
    const bool taken = RunGuarded([&] { TakeHeader(); });
    if (!taken)
        ShowHeader();
    return taken;
}

// Sets only what differs from the module, so an untouched survey is not marked as changed by
// passing through here. It has no guard of its own: the first setter that refuses ends the method,
// the boxes after it are not taken, and CommitOpenEditor shows the held values again.
void TfrmProjectSurvey::TakeHeader()
{
    if (edtProjectNo->text().trimmed() != FModule->ProjectNo)
        FModule->SetProjectNo(edtProjectNo->text().trimmed());
    if (edtSurveyor->text() != FModule->Surveyor)
        FModule->SetSurveyor(edtSurveyor->text());
    // The text is cut in the box itself, so what the clerk sees equals what the module gets: of
    // 245 characters the first 240 stay. Qt counts UTF-16 units, so a character outside the basic
    // plane, such as most emoji, counts as two.
    if (edtDescription->toPlainText().size() > 240)
        edtDescription->setPlainText(edtDescription->toPlainText().left(240));
    if (edtDescription->toPlainText() != FModule->Description)
        FModule->SetDescription(edtDescription->toPlainText());
    // An empty or unreadable date leaves the held date as it is and refuses nothing.
    if (edtSurveyDate->IsValidDate() && !edtSurveyDate->IsEmpty() && edtSurveyDate->Date() != FModule->SurveyDate)
        FModule->SetSurveyDate(edtSurveyDate->Date());
    // The quotes a clerk types are dropped; a stored number shown unchanged is kept as it stands
    // (one holding a quote is then refused at the save, not renamed behind the clerk's back).
    if (editSurveyNo->text() == FModule->NumberText)
        return;
    QString number = editSurveyNo->text();
    number.remove(QLatin1Char('\''));
    FModule->SetSurveyNo(number.trimmed());
}

bool TfrmProjectSurvey::Save()
{
    return SaveEntryWith([this] { FModule->SaveData(true); }, [this] { return FModule->Modified(); });
}

void TfrmProjectSurvey::Print()
{
    // The report is chosen by the survey number, so the survey is saved first. The number is read
    // inside the callback, after that save, because saving a new survey may give it another number
    // than the one proposed.
    SaveReloadedThen([this] {
        PreviewLabourCostReport(QStringLiteral("TNvxReportProjectSurvey"),
                                QStringLiteral("PROJECTSURVEY.SURVEYNO#in#('%1')").arg(SurveyQuoted(FModule->SurveyNo())));
    });
}

bool TfrmProjectSurvey::HasUnsavedWork()
{
    // A new survey without a project is not counted as work to lose, even if its surveyor or
    // description was typed. A stored survey counts as soon as it is modified.
    return FModule->Modified() && (!FModule->IsNew() || FModule->ProjectID > 0);
}

bool TfrmProjectSurvey::eventFilter(QObject* watched, QEvent* event)
{
    // Stands in for the missing end-of-editing signal: leaving the memo cuts it to 240 characters
    // and passes it on if it differs. TakeHeader repeats this for a save started while the memo
    // still has the focus.
    if (watched == edtDescription && event->type() == QEvent::FocusOut && !FFilling) {
        if (edtDescription->toPlainText().size() > 240)
            edtDescription->setPlainText(edtDescription->toPlainText().left(240));
        if (edtDescription->toPlainText() != FModule->Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->toPlainText()); });
    }
    if (watched == editSurveyNo && event->type() == QEvent::KeyPress && EscapeRestored(watched, event))
        return true;
    // Swallows the quote key before the box shows it. A quote that is pasted does not come this
    // way and is dropped by the textEdited handler instead.
    if (watched == editSurveyNo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'"))
        return true;
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = DBGrid1->currentRow(), column = DBGrid1->currentColumn();
        const bool onHeader = row >= 0 && row < int(FModule->Lines.size()) && FModule->Lines[size_t(row)].LineType == 0;
        // Tab, the arrows and the function keys carry no printable text and go on to the grid, and
        // so do combinations with Ctrl, so copying and moving still work on every line.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            // Header lines and the columns the survey does not hold take no key; a blank in the
            // Complete column ticks or unticks the job.
            // A blank is a click on its cell: in the Complete column it ticks or unticks the job,
            // in the others it types nothing.
            if (key->text() == QStringLiteral(" ") && !onHeader) {
                // Repeats from a held key are ignored, as they would tick and untick the job again
                // and again.
                if (column == ColStatus && !key->isAutoRepeat())
                    ToggleRow(row);
                return true;
            }
            // The key is swallowed rather than passed on, because a table that cannot edit the
            // cell takes typed text as a search and moves the current cell to another row.
            if (onHeader || (column != ColProgress && column != ColProgressPc))
                return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the list window

TfrmProjectSurveys::TfrmProjectSurveys(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmProjectSurvey>(nullptr, database, nullptr, 0, 0, userID, true)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmProjectSurveys"));
    SetCaption(MT::SURVEY_LIST.Text());
    resize(900, 520);
    cboProject = new QComboBox(this);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    chkDate = new QCheckBox(MT::FILTER_BY_DATE.Text(), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    edtStartDate = new TDateEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new TDateEdit(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    auto* lblFrom = NewBuddyLabel(this, "lblFrom", "Fro&m", edtStartDate);
    auto* lblTo = NewBuddyLabel(this, "lblTo", "T&o", edtEndDate);
    auto* lblProject = NewBuddyLabel(this, "lblProject", "Project", cboProject);
    QFont bold = lblProject->font();
    bold.setBold(true);
    lblProject->setFont(bold);
    auto* filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("pnlFilter"));
    filterPanel->setFixedWidth(150);
    auto* filter = new QVBoxLayout(filterPanel);
    filter->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblProject, cboProject, chkDate, lblFrom, edtStartDate, lblTo, edtEndDate})
        filter->addWidget(w);
    filter->addStretch(1);
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setToolTip(MT::FIND_SURVEY.Text());
    edtFindCode->installEventFilter(this);
    btnNew = SurveyButton(this, "btnNew", MT::BTN_NEW.Text());
    btnEdit = SurveyButton(this, "btnEdit", MT::BTN_EDIT.Text());
    btnDelete = SurveyButton(this, "btnDelete", MT::BTN_DELETE.Text());
    btnFilter = SurveyButton(this, "btnFilter", MT::BTN_FILTER.Text());
    btnFilter->setCheckable(true);
    btnFilter->setChecked(true);
    // Hiding the panel only gives the grid more room. Reload reads the boxes whether they are
    // visible or not, so the filter stays in force.
    connect(btnFilter, &QPushButton::toggled, filterPanel, &QWidget::setVisible);
    btnRefresh = SurveyButton(this, "btnRefresh", MT::BTN_REFRESH.Text());
    btnPrint = SurveyButton(this, "btnPrint", MT::BTN_PRINT.Text());
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnNew, btnEdit, btnDelete, btnFilter, btnRefresh, btnPrint})
        toolbar->addWidget(w);
    toolbar->addStretch(1);
    toolbar->addWidget(edtFindCode);
    DBGrid = new QTableWidget(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumnCount(5);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->verticalHeader()->hide();
    DBGrid->installEventFilter(this);
    auto* body = new QHBoxLayout;
    body->addWidget(filterPanel);
    body->addWidget(DBGrid, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(body, 1);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    const char* const titles[5][2] = {{"SurveyNo", "Survey No"}, {"SurveyDate", "Survey Date"}, {"ProjectNo", "Project No"},
                                      {"Surveyor", " Surveyor "}, {"Description", " Description "}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid->setHorizontalHeaderLabels(headers);
    TfrmActivity::SetColumnWidths(DBGrid, {100, 100, 100, 100, 150});
    FitColumnsToTitles(DBGrid, headers, 4);
    // The numbers beside the sort entries are grid columns, and ShowRows picks its sort key by the
    // same numbers. The last callback draws the list again when the order changes.
    Sort.Install(DBGrid,
                 {{"popNew", MT::BTN_NEW.Text(), [this] { OpenDocument(-1); }},
                  {"popEdit", MT::BTN_EDIT.Text(), [this] { EditCurrent(); }},
                  {"popDelete", MT::BTN_DELETE.Text(), [this] { DeleteCurrent(); }}},
                 MT::SORT_BY.Text(),
                 {{"SurveyNo1", headers[0].trimmed(), 0}, {"SurveyDate1", headers[1].trimmed(), 1},
                  {"ProjectNo1", headers[2].trimmed(), 2}, {"Surveyor1", headers[3].trimmed(), 3},
                  {"Description1", headers[4].trimmed(), 4}},
                 [this] { ShowRows(); });
    FFindHint = QLatin1Char('<') + headers[0].trimmed() + QLatin1Char('>');
    edtFindCode->setText(FFindHint);
    // The survey opens through its page, which checks the clerk's right to create (a new one) or
    // to edit (a stored one) first.
    OpenDocument = [this](int id) {
        RunGuarded([&] {
            if (TRegisterShowPage* registry = GetRegisterShowPage()) {
                // Parameters set for an earlier page are cleared first: the entry page reads Int1
                // as the project to preset, and a value left over would give a new survey a
                // project nobody chose.
                registry->ClearParams();
                registry->SetIDText(QString::number(id));
                registry->ShowPage(QStringLiteral("TShowPage_ProjectSurvey"));
                return;
            }
            // Used when no page registry exists. The window has no owner, so it is told to delete
            // itself on closing; project 0 means that none is preset.
            auto* form = new TfrmProjectSurvey(nullptr, FDatabase, id, 0, FUserID);
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->show();
        });
    };
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // The boxes take the module's starting filter before ConnectDateRangeFilter and the other
    // handlers are connected, so filling them does not reload the list.
    chkDate->setChecked(FModule->Filter.UseDate);
    edtStartDate->SetDate(FModule->Filter.StartDate);
    edtEndDate->SetDate(FModule->Filter.EndDate);
    // The connection comes first because FillProjects reads through the module's transaction. A
    // failure in either is caught here, and the window still opens, with the rows it has.
    RunGuarded([&] {
        FModule->ConnectDatabase();
        FillProjects();
    });
    FModule->OnProjectsChanged = [this] { RunGuarded([this] { FillProjects(); }); };
    ConnectDateRangeFilter(
        this, chkDate, {lblFrom, edtStartDate, lblTo, edtEndDate}, edtStartDate, edtEndDate,
        [this] {
            // Reload is wanted only when a date differs from the filter in force, so leaving a
            // date box unchanged costs no new query.
            const TFilterSurvey& f = FModule->Filter;
            return edtStartDate->Date() != f.StartDate || edtEndDate->Date() != f.EndDate;
        },
        [this] { Reload(); });
    ShowRows();
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Reload(); });
    connect(cboProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (cboProject->currentData().toInt() != FModule->Filter.ProjectId)
            Reload();
    });
    connect(btnNew, &QPushButton::clicked, this, [this] { OpenDocument(-1); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditCurrent(); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EditCurrent(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    AfterConstruction();
}

void TfrmProjectSurveys::FillProjects()
{
    // The chosen project is remembered by its id across the rebuild. On the first call the box is
    // empty and -1 stands for all projects.
    const int chosen = cboProject->count() > 0 ? cboProject->currentData().toInt() : -1;
    const QSignalBlocker quiet(cboProject);
    cboProject->clear();
    cboProject->addItem(QLatin1Char('<') + ProjectResourceString::STR_ALL.Text() + QLatin1Char('>'), -1);
    // Finished projects are included, since their surveys are still listed; -1 is passed because
    // the list has no project of its own.
    FillContractorProjects(cboProject, FDatabase, FModule->WorkTransaction(), -1, true);
    // A project that is gone is not found, and the resulting -1 is raised to 0, the entry for all
    // projects.
    cboProject->setCurrentIndex(qMax(0, cboProject->findData(chosen)));
}

TfrmProjectSurveys::~TfrmProjectSurveys()
{
    LanguageForm1->ReleaseLanguage();
}

void TfrmProjectSurveys::Reload()
{
    RunGuarded([&] {
        TFilterSurvey& f = FModule->Filter;
        f.UseDate = chkDate->isChecked();
        // A date that is empty or cannot be read leaves the last good one in the filter.
        if (edtStartDate->IsValidDate() && !edtStartDate->IsEmpty())
            f.StartDate = edtStartDate->Date();
        if (edtEndDate->IsValidDate() && !edtEndDate->IsEmpty())
            f.EndDate = edtEndDate->Date();
        f.ProjectId = cboProject->currentData().isValid() ? cboProject->currentData().toInt() : -1;
        f.ProjectName = f.ProjectId > 0 ? cboProject->currentText() : QString();
        FModule->OpenSurvey(0);
    });
    // Stands outside the guard, so the grid is drawn from ListRows even after a failed read and
    // the two keep matching row for row.
    ShowRows();
}

void TfrmProjectSurveys::ShowRows()
{
    // The rows are put in order before they are drawn, because EditCurrent and DeleteCurrent use
    // the grid's row as an index into ListRows. Dates sort by DateKey; the short date shown could
    // order them by day of the month instead of by time. A column outside 0 to 4 falls back to the
    // number.
    Sort.Apply<TSurveyListRow>(FModule->ListRows, [](const TSurveyListRow& row, int column) {
        const QString keys[5] = {row.SurveyNo, TProjectListSort::DateKey(row.SurveyDate), row.ProjectNo, row.Surveyor, row.Description};
        return keys[column >= 0 && column < 5 ? column : 0];
    });
    const auto& rows = FModule->ListRows;
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TSurveyListRow& row = rows[size_t(r)];
        const QString texts[5] = {row.SurveyNo, FormatDateTime(FormatSettings().ShortDateFormat, row.SurveyDate), row.ProjectNo,
                                  row.Surveyor, row.Description};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setData(Qt::UserRole, row.ID);
            DBGrid->setItem(r, c, item);
        }
    }
}

void TfrmProjectSurveys::EditCurrent()
{
    const int row = DBGrid->currentRow();
    // Without a current row the id is -1, so Edit, Enter or the menu on an empty list opens a new
    // survey.
    OpenDocument(row < 0 || row >= int(FModule->ListRows.size()) ? -1 : FModule->ListRows[size_t(row)].ID);
}

void TfrmProjectSurveys::DeleteCurrent()
{
    const int row = DBGrid->currentRow();
    if (row < 0 || row >= int(FModule->ListRows.size()))
        return;
    // A copy, so the number asked about and the id deleted belong together even if ListRows
    // changes while the message is open.
    const TSurveyListRow chosen = FModule->ListRows[size_t(row)];
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {chosen.SurveyNo}), TMsgDlgType::mtConfirmation, mbOK | mbCancel) !=
        mrOk)
        return;
    RunGuarded([&] {
        // A survey is deleted through a module of its own, not through the list's, which runs in
        // list mode. It is opened like a survey to be edited, and it is gone at the end of this
        // block, before the list is read again. Event registration is switched off before
        // connecting, as nothing listens during so short a life.
        TdmProjectSurvey survey(nullptr, FDatabase, nullptr, chosen.ID, 0, FUserID, false);
        survey.SetRegisterEvents(false);
        survey.ConnectDatabase();
        survey.DeleteSurvey(true);
    });
    // Runs after a failed deletion too, so the list then shows what is really stored.
    Reload();
}

void TfrmProjectSurveys::Print()
{
    RunGuarded([&] {
        // The report takes the filter last applied, not what stands in the boxes, so it covers the
        // same project and period as the list on the screen.
        const TFilterSurvey& f = FModule->Filter;
        QStringList parts;
        // the project by its number: two projects may share a name, never a number
        parts << ListProjectFilter(FDatabase, QStringLiteral("PROJECTSURVEY_PROJECTID.PROJECTNO"), f.ProjectId);
        // the list's period is the report's (or every date when the list filters none)
        parts << ListPeriodFilters(f.UseDate, f.StartDate, f.EndDate);
        PreviewListReport(QStringLiteral("TNvxReportProjectSurveyList"), parts,
                          Sort.ReportOrder({"PROJECTSURVEY.SURVEYNO", "PROJECTSURVEY.SURVEYDATE", "PROJECTSURVEY_PROJECTID.PROJECTNO",
                                            "PROJECTSURVEY.SURVEYOR", "PROJECTSURVEY.DESCRIPTION"}));
    });
}

bool TfrmProjectSurveys::FindSurvey(const QString& text)
{
    // The search goes down the numbers: the list is sorted by them first.
    if (Sort.Column != 0 || Sort.Descending) {
        Sort.Column = 0;
        Sort.Descending = false;
        Sort.ShowSort();
    }
    const auto& rows = FModule->ListRows;
    // Takes the first number that begins with the text, in any case: sv-1 among SV-02, SV-10 and
    // SV-11 stops at SV-10. When none fits, the current row stays and the caller refuses the key.
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[size_t(r)].SurveyNo.startsWith(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

bool TfrmProjectSurveys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFindCode) {
        // The hint is shown only while the box lacks the focus. It is removed on entering, so it
        // never becomes part of a search, and leaving the box replaces the searched text with it.
        if (event->type() == QEvent::FocusIn && edtFindCode->text() == FFindHint)
            edtFindCode->clear();
        else if (event->type() == QEvent::FocusOut)
            edtFindCode->setText(FFindHint);
        else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter moves to the found row without opening it; a second Enter, now in the
                // grid, opens the survey.
                DBGrid->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Backspace)
                return true;
            if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
                // The key has not reached the box yet, so the text it would produce is built here
                // first. With SV1 in the box, the 1 selected and 2 typed, the selection is taken
                // out and SV2 is searched. If a survey fits, the key goes on and the box makes the
                // same change itself; if not, it is swallowed with a beep.
                QString typed = edtFindCode->text();
                if (edtFindCode->hasSelectedText())
                    typed.remove(edtFindCode->selectionStart(), edtFindCode->selectedText().size());
                typed.insert(edtFindCode->hasSelectedText() ? edtFindCode->selectionStart() : edtFindCode->cursorPosition(),
                             key->text());
                if (!FindSurvey(typed)) {
                    QApplication::beep();
                    return true;
                }
            }
        }
    }
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter would otherwise be left to the table, which does not open the survey.
            EditCurrent();
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void RegisterProjectSurveyForms()
{
    // The functions registered here run when a page is shown, so the database and the user are
    // looked up at that moment and not at registration. The page's record id becomes the survey
    // id. A negative project number is raised to 0, which presets none.
    RegisterPageForm(QStringLiteral("TfrmProjectSurvey"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // the page's number presets the project (the project window's control menu hands its own)
        return CreateForm<TfrmProjectSurvey>(nullptr, GetIBDatabase(), page.RecordID(), std::max(0, page.Params().Int1), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmProjectSurveys"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectSurveys>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
