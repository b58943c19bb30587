/*
 * Shows and edits one recurring schedule in one window and lists the stored schedules in another,
 * leaving the data rules and the storage to TdmRecurring and TdmRecurrings. In the schedule window
 * an edit goes through Change into a module setter, and the controls are then filled again from
 * the module, whose state is the one that counts. FShowing is on while code fills the controls, so
 * that those writes are not taken for edits. Cell edits wait in FPendingCells, and the commands
 * that save or reload call CommitEdits first to take what is still being typed. The list window
 * copies its check boxes into the module's filter switches before it reads again.
 */
#include "ledger/RecurringForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "ledger/MemorizeList.h"
#include "ledger/RecurringDM.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"
#include "data/DB.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QIntValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Each entry pairs the key of a text with its default wording. An entry added here also needs its
// place in RecurringFormTexts below, which hands the texts to the message tables.
constinit TResString RF_STOPPED{"RECURRING_STOPPED", "Stopped"};
constinit TResString RF_RECURRING_NO{"RECURRING_LBL_NO", "Recurring No"};
constinit TResString RF_DESCRIPTION{"RECURRING_LBL_DESCRIPTION", "Description"};
constinit TResString RF_REFERENCE{"RECURRING_LBL_REFERENCE", "Reference"};
constinit TResString RF_PERIODA{"RECURRING_LBL_PERIODA", "Recurring Perioda"};
constinit TResString RF_TIMES{"RECURRING_LBL_TIMES", "Number of Times"};
constinit TResString RF_ASSIGN{"RECURRING_LBL_ASSIGN", "Assign Form/Invoice Number"};
constinit TResString RF_START_FROM{"RECURRING_LBL_START_FROM", "Start from"};
constinit TResString RF_WAIT{"RECURRING_WAIT", "Please wait....!"};
constinit TResString RF_COL_NO{"RECURRING_COL_NO", "No"};
constinit TResString RF_COL_DATE{"RECURRING_COL_DATE", "Invoice Date"};
constinit TResString RF_COL_NUMBER{"RECURRING_COL_NUMBER", "Form No/Invoice No"};
constinit TResString RF_COL_DESCRIPTION{"RECURRING_COL_DESCRIPTION", "Description"};
constinit TResString RF_COL_AMOUNT{"RECURRING_COL_AMOUNT", "Balance Amount"};
constinit TResString RF_COL_EXECUTED{"RECURRING_COL_EXECUTED", "Executed"};
constinit TResString RF_CREATE_INVOICE{"RECURRING_CREATE_INVOICE", "Create Invoice"};
constinit TResString RF_SAVE_MASTER{"RECURRING_SAVE_MASTER", "Save To Master"};
constinit TResString RF_REFRESH{"RECURRING_REFRESH", "Refresh"};
constinit TResString RF_PREVIOUS{"RECURRING_PREVIOUS", "Previous"};
constinit TResString RF_NEXT{"RECURRING_NEXT", "Next"};
// The doubled ampersand is how Qt shows a single one on a button; a lone ampersand would turn the
// next character into a shortcut.
constinit TResString RF_SAVE_CLOSE{"RECURRING_SAVE_CLOSE", "Save && Close"};
constinit TResString RF_CANCEL{"RECURRING_CANCEL", "Cancel"};
constinit TResString RF_ALREADY_EXIST{"RECURRING_INV_ALREADY_EXIST", "%s already exist"};
constinit TResString RF_INVOICE{"RECURRING_INV_INVOICE", "Invoice"};
constinit TResString RF_INVALID_DATE{"RECURRING_INVALID_DATE", "'%s' is not a valid date"};
constinit TResString RF_NOT_A_NUMBER{"RECURRING_NOT_A_NUMBER", "'%s' is not a valid number of times"};
constinit TResString RF_LIST_ACTIVE{"RECURRING_LIST_ACTIVE", "Active"};
constinit TResString RF_LIST_CLOSED{"RECURRING_LIST_CLOSED", "Closed"};
constinit TResString RF_LIST_STOPPED{"RECURRING_LIST_STOPPED", "Stopped"};
constinit TResString RF_LIST_EDIT{"RECURRING_LIST_EDIT", "&Edit"};
constinit TResString RF_LIST_DELETE{"RECURRING_LIST_DELETE", "&Delete"};
constinit TResString RF_LIST_REFRESH{"RECURRING_LIST_REFRESH", "&Refresh"};
constinit TResString RF_LIST_TYPE{"RECURRING_LIST_TYPE", "Type"};
constinit TResString RF_LIST_PERIODA{"RECURRING_LIST_PERIODA", "Perioda"};
constinit TResString RF_LIST_TIMES{"RECURRING_LIST_TIMES", "Times"};
constinit TResString RF_LIST_STATUS{"RECURRING_LIST_STATUS", "Status"};

// The message tables translate these texts.
const TResStringGroup RecurringFormTexts{&RF_STOPPED, &RF_RECURRING_NO, &RF_DESCRIPTION, &RF_REFERENCE,
    &RF_PERIODA, &RF_TIMES, &RF_ASSIGN, &RF_START_FROM, &RF_WAIT, &RF_COL_NO, &RF_COL_DATE, &RF_COL_NUMBER,
    &RF_COL_DESCRIPTION, &RF_COL_AMOUNT, &RF_COL_EXECUTED, &RF_CREATE_INVOICE, &RF_SAVE_MASTER, &RF_REFRESH,
    &RF_PREVIOUS, &RF_NEXT, &RF_SAVE_CLOSE, &RF_CANCEL, &RF_ALREADY_EXIST, &RF_INVOICE, &RF_INVALID_DATE,
    &RF_NOT_A_NUMBER, &RF_LIST_ACTIVE, &RF_LIST_CLOSED, &RF_LIST_STOPPED, &RF_LIST_EDIT, &RF_LIST_DELETE,
    &RF_LIST_REFRESH, &RF_LIST_TYPE, &RF_LIST_PERIODA, &RF_LIST_TIMES, &RF_LIST_STATUS};

// The colour of an executed row whose document number is not known.
const QColor rfNoNumberColour(215, 213, 206);

// At most four decimals are shown and trailing zeros are dropped, so 1234.5 appears as 1,234.5 and
// not as 1,234.5000. The detour through double is for display; nothing is read back from this
// text.
QString rfMoney(Currency c) { return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble()); }

// An invalid date gives an empty cell instead of being converted.
QString rfDate(const QDate& d) { return d.isValid() ? DateToStr(TDateTime::FromQDate(d)) : QString(); }

QToolButton* rfToolButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click on one of these buttons leaves the focus in the edit or cell being typed in, so no
    // editingFinished has come yet when the command runs. That is why the commands call
    // CommitEdits themselves.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit* rfEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

QString rfStatusText(int status)
{
    switch (status) {
    case RecurringStatus::Closed: return RF_LIST_CLOSED.Text();
    case RecurringStatus::Stopped: return RF_LIST_STOPPED.Text();
    default: return RF_LIST_ACTIVE.Text();
    }
}

} // namespace

// ====================================================================== TfrmRecurring

TfrmRecurring::TfrmRecurring(QWidget* owner, int type, int sourceTransactionID, TIBDatabase* database, int scheduleID)
    : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmRecurring"));
    SetTabImageIndex(35);
    SetKeyPreview(true);
    // The controls must exist before the module's callbacks are set, because the callbacks write
    // straight into them.
    BuildControls();
    FModule = std::make_unique<TdmRecurring>(type, sourceTransactionID, database, scheduleID);
    // The callbacks are set on a finished module, so nothing that happens in its constructor
    // reaches them. The four calls at the end of this constructor show the first state instead.
    FModule->OnCaption = [this](const QString& caption) { SetCaption(caption); };
    FModule->OnLoaded = [this] {
        UpdateTitle();
        ShowHeader();
        ShowRows();
    };
    FModule->OnAssignNumber = [this](const QString& number, int id) { ReportStartNumber(number, id); };
    // Only the first save of a new schedule is passed on as a signal; later saves of the same
    // schedule are silent.
    FModule->OnSaved = [this](int id, bool isNew) {
        if (isNew)
            Q_EMIT ScheduleSaved(id);
    };
    FModule->OnProgress = [this](bool visible) { lblWait->setVisible(visible); };
    SetCaption(FModule->Caption());
    UpdateTitle();
    ShowHeader();
    ShowRows();
}

TfrmRecurring::~TfrmRecurring() = default;

// The three values are used by ReportStartNumber when a new schedule with numbers given out in
// advance is saved. The buffer must point to a QString that stays alive until the caller has
// handled the message, as the window keeps only the pointer.
void TfrmRecurring::SetCaller(HWND handle, int message, void* buffer)
{
    FCaller = handle;
    FCallerMessage = message;
    FBuffer = buffer;
    SetCallerHandle(handle);
}

void TfrmRecurring::BuildControls()
{
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Previousbutton = rfToolButton(this, "Previousbutton", RF_PREVIOUS.Text());
    NextButton = rfToolButton(this, "NextButton", RF_NEXT.Text());
    btnCreateInv = rfToolButton(this, "btnCreateInv", RF_CREATE_INVOICE.Text());
    btnSaveMaster = rfToolButton(this, "btnSaveMaster", RF_SAVE_MASTER.Text());
    btnRefresh = rfToolButton(this, "btnRefresh", RF_REFRESH.Text());
    for (QToolButton* b : {Previousbutton, NextButton, btnCreateInv, btnSaveMaster, btnRefresh})
        bar->addWidget(b);
    bar->addStretch(1);
    root->addLayout(bar);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont title = lblTitle->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() + 4);
    lblTitle->setFont(title);
    root->addWidget(lblTitle);

    auto* form = new QFormLayout;
    edtRecurringNo = rfEdit(this, "edtRecurringNo", 30);
    cbStop = new QCheckBox(RF_STOPPED.Text(), this);
    cbStop->setObjectName(QStringLiteral("cbStop"));
    auto* noRow = new QHBoxLayout;
    noRow->addWidget(edtRecurringNo, 1);
    noRow->addWidget(cbStop);
    form->addRow(RF_RECURRING_NO.Text(), noRow);
    editDescription = rfEdit(this, "editDescription", 240);
    form->addRow(RF_DESCRIPTION.Text(), editDescription);
    edtReference = rfEdit(this, "edtReference", 150);
    edtReference->setReadOnly(true);
    form->addRow(RF_REFERENCE.Text(), edtReference);
    cboPerioda = new QComboBox(this);
    cboPerioda->setObjectName(QStringLiteral("cboPerioda"));
    // The period code travels as the item's data, so the order of the items is free: the handler
    // reads the code with itemData and ShowHeader finds the item with findData.
    for (const auto& [code, text] : TdmRecurring::Periods())
        cboPerioda->addItem(text, code);
    form->addRow(RF_PERIODA.Text(), cboPerioda);
    edtPeriodaTotal = rfEdit(this, "edtPeriodaTotal", 6);
    form->addRow(RF_TIMES.Text(), edtPeriodaTotal);
    cbassignInv = new QCheckBox(RF_ASSIGN.Text(), this);
    cbassignInv->setObjectName(QStringLiteral("cbassignInv"));
    form->addRow(QString(), cbassignInv);
    lblStartFrom = new QLabel(RF_START_FROM.Text(), this);
    lblStartFrom->setObjectName(QStringLiteral("lblStartFrom"));
    edtStartFrom = rfEdit(this, "edtStartFrom", 30);
    form->addRow(lblStartFrom, edtStartFrom);
    root->addLayout(form);

    lblWait = new QLabel(RF_WAIT.Text(), this);
    lblWait->setObjectName(QStringLiteral("lblWait"));
    // Hidden until the module's OnProgress asks for it.
    lblWait->setVisible(false);
    root->addWidget(lblWait);

    DBGrid1 = new QTableWidget(0, colCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({RF_COL_NO.Text(), RF_COL_DATE.Text(), RF_COL_NUMBER.Text(), RF_COL_DESCRIPTION.Text(),
                                        RF_COL_AMOUNT.Text(), RF_COL_EXECUTED.Text()});
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed);
    // The grid's own Tab handling is off because eventFilter walks the cells itself and skips the
    // No column when it wraps to the next row.
    DBGrid1->setTabKeyNavigation(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(colDescription, QHeaderView::Stretch);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(DBGrid1, 1);

    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    mnuCreateInv = popGrid->addAction(RF_CREATE_INVOICE.Text());
    mnuCreateInv->setObjectName(QStringLiteral("mnuCreateInv"));
    mnuSaveMaster = popGrid->addAction(RF_SAVE_MASTER.Text());
    mnuSaveMaster->setObjectName(QStringLiteral("mnuSaveMaster"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnSaveClose = new QPushButton(RF_SAVE_CLOSE.Text(), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setAutoDefault(false);
    buttonCancel = new QPushButton(RF_CANCEL.Text(), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(false);
    buttonCancel->setProperty("Cancel", true);
    bottom->addWidget(btnSaveClose);
    bottom->addWidget(buttonCancel);
    root->addLayout(bottom);
    resize(760, 520);

    // Enter in an edit takes its value and moves on, as Tab does.
    for (QWidget* w : std::initializer_list<QWidget*>{edtRecurringNo, editDescription, edtReference, cboPerioda,
                                                      edtPeriodaTotal, edtStartFrom})
        w->installEventFilter(this);
    // The filter sits on the grid, not on the cell editors, so keys typed into an open editor do
    // not pass through it.
    DBGrid1->installEventFilter(this);

    connect(edtRecurringNo, &QLineEdit::editingFinished, this, [this] {
        Change([this] { FModule->SetRecurringNo(edtRecurringNo->text().trimmed()); });
    });
    connect(editDescription, &QLineEdit::editingFinished, this, [this] {
        Change([this] { FModule->SetDescription(editDescription->text()); });
    });
    // The number of times goes through CommitEdits rather than straight to a setter, because the
    // text must be parsed first and an unchanged number must not rebuild the pending rows.
    connect(edtPeriodaTotal, &QLineEdit::editingFinished, this, [this] { Change([this] { CommitEdits(); }); });
    connect(edtStartFrom, &QLineEdit::editingFinished, this, [this] {
        Change([this] { FModule->SetStartInvNo(edtStartFrom->text().trimmed()); });
    });
    // The signals activated here and clicked below come from the user's action alone, not from
    // setCurrentIndex or setChecked, so filling the header does not echo back into the module.
    connect(cboPerioda, &QComboBox::activated, this, [this](int index) {
        Change([this, index] { FModule->SetPerioda(cboPerioda->itemData(index).toInt()); });
    });
    connect(cbStop, &QCheckBox::clicked, this, [this](bool on) { Change([this, on] { FModule->SetClosed(on); }); });
    connect(cbassignInv, &QCheckBox::clicked, this, [this](bool on) {
        Change([this, on] { FModule->SetAssignInvNo(on); });
    });
    // This signal also comes when ShowRows writes its texts, flags and colours; FShowing tells
    // those changes from the user's.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (FShowing)
            return;
        // The position and the text are copied instead of the item pointer, since the item may be
        // rewritten or removed by a redraw before the edit is taken.
        FPendingCells.append({item->row(), item->column(), item->text().trimmed()});
        // Taken once the editor has finished its commit, so that the grid is not redrawn under
        // it; a command run before that (a click on a button, Ctrl+S) takes it first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // By the time this queued call runs, a command may already have taken the edits
                // through CommitEdits. The empty list then saves a needless redraw.
                if (!FPendingCells.isEmpty())
                    Change([this] { TakeCellEdits(); });
            },
            Qt::QueuedConnection);
    });
    // The mouse counterpart of the Space key in eventFilter.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == colExecuted)
            ToggleExecuted(row);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0 && row < FModule->RowCount() && FModule->Rows()[size_t(row)].Status == RecurringStatus::Executed)
            RunGuarded([this, row] { OpenDocument(row); });
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateCommands(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateCommands();
        popGrid->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(btnCreateInv, &QToolButton::clicked, this, [this] { RunGuarded([this] { CreateInvoice(); }); });
    connect(mnuCreateInv, &QAction::triggered, this, [this] { RunGuarded([this] { CreateInvoice(); }); });
    connect(btnSaveMaster, &QToolButton::clicked, this, [this] { RunGuarded([this] { SaveToMaster(); }); });
    connect(mnuSaveMaster, &QAction::triggered, this, [this] { RunGuarded([this] { SaveToMaster(); }); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { RunGuarded([this] { RefreshSchedule(); }); });
    connect(Previousbutton, &QToolButton::clicked, this, [this] { RunGuarded([this] { GoNext(false); }); });
    connect(NextButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { GoNext(true); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveAndClose(); }); });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { Close(); });
}

// Every edit by the user takes this path: the change runs guarded, then header and rows are shown
// again whether it succeeded or not. The full redraw is needed because one edit can touch many
// rows, as a new period rebuilds all the pending ones.
void TfrmRecurring::Change(const std::function<void()>& change)
{
    if (FShowing || !FModule)
        return;
    RunGuarded(change);
    // What the schedule holds now: a refused value goes back to the stored one.
    const int row = CurrentRow();
    // Row and column are read before the redraw, which can move the current cell.
    const int column = DBGrid1->currentColumn();
    ShowHeader();
    ShowRows();
    // A smaller number of times can remove the row: after a change from 12 to 6 the index 8 no
    // longer exists, and the position is then left to the grid.
    if (row >= 0 && row < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row, column < 0 ? colDate : column);
}

// Closes a cell editor that is still open and brings its text into FPendingCells. An editor is
// recognised as the focused widget whose parent is the grid's viewport; with the focus anywhere
// else there is nothing to do.
void TfrmRecurring::FinishCellEdit()
{
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor->parentWidget() != DBGrid1->viewport())
        return;
    // commitData is a protected slot of the view, hence the call by name. The direct connection
    // matters: the text is in the item, and itemChanged has queued it in FPendingCells, before
    // this line returns, so the caller can take it at once.
    QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Hands the waiting cell edits to the module in the order they were typed. The first one refused
// ends the loop: of three edits with a bad date in the second, the first stays applied and the
// third is dropped with the bad one.
void TfrmRecurring::TakeCellEdits()
{
    // The list is emptied before anything is applied, so a refused value is not tried again by the
    // next command or by the queued call.
    const QList<TCellEdit> pending = std::exchange(FPendingCells, {});
    try {
        for (const TCellEdit& c : pending) {
            switch (c.Column) {
            case colDate: {
                TDateTime date;
                if (!TryStrToDate(c.Text, date, FormatSettings()))
                    throw Exception(Format(RF_INVALID_DATE.Text(), {c.Text}));
                FModule->SetRowDate(c.Row, date.ToQDate());
                break;
            }
            case colNumber: FModule->SetRowNumber(c.Row, c.Text); break;
            case colDescription: FModule->SetRowDescription(c.Row, c.Text); break;
            default: break;
            }
        }
    } catch (...) {
        // Puts the module's values back into the cells, which still show the refused text, before
        // the error goes on to the caller.
        ShowRows();
        throw;
    }
}

// Takes everything typed but not yet handed over, and throws at the first value that is refused,
// so that a command calling it stops before it saves. Setters are called for changed values only:
// the first edit of a stored schedule locks its row, and an untouched one must not end up locked
// and modified.
void TfrmRecurring::CommitEdits()
{
    if (!FModule || FShowing)
        return;
    // Cells come before the header values, because the waiting edits name their rows by index. A
    // new number of times rebuilds the pending rows, and an index taken before that could then
    // point at a different row or at none.
    FinishCellEdit();
    TakeCellEdits();
    // This is a reference into the module, not a copy, so each comparison below sees what the
    // setters before it have already changed.
    const TRecurringHeader& h = FModule->Header();
    if (edtRecurringNo->text().trimmed() != h.RecurringNo)
        FModule->SetRecurringNo(edtRecurringNo->text().trimmed());
    // Unlike the two numbers, the description is compared and stored untrimmed, so blanks at its
    // ends count as a change.
    if (editDescription->text() != h.Description)
        FModule->SetDescription(editDescription->text());
    const QString times = edtPeriodaTotal->text().trimmed();
    if (times != QString::number(h.RecurringTotal)) {
        bool ok = false;
        // An empty edit or letters fail here with a message of their own. A proper number out of
        // range, such as 0 or 181, passes and is refused by the module.
        const int count = times.toInt(&ok);
        if (!ok)
            throw Exception(Format(RF_NOT_A_NUMBER.Text(), {times}));
        FModule->SetRecurringTotal(count);
    }
    // The start number has a meaning only while numbers are given out in advance; ShowHeader hides
    // the edit otherwise, and its text is then ignored.
    if (edtStartFrom->isVisible() && edtStartFrom->text().trimmed() != h.StartInvNo)
        FModule->SetStartInvNo(edtStartFrom->text().trimmed());
}

void TfrmRecurring::ShowHeader()
{
    if (!FModule)
        return;
    // The flag is a plain switch and not a counter, so ShowHeader and ShowRows must run one after
    // the other: nested, the inner one would switch it off too early.
    FShowing = true;
    const TRecurringHeader& h = FModule->Header();
    edtRecurringNo->setText(h.RecurringNo);
    cbStop->setChecked(h.Closed);
    editDescription->setText(h.Description);
    edtReference->setText(h.Reference);
    // A period code that is not among the items gives index -1, which leaves the combo box blank.
    cboPerioda->setCurrentIndex(cboPerioda->findData(h.Perioda));
    edtPeriodaTotal->setText(QString::number(h.RecurringTotal));
    cbassignInv->setChecked(h.IsAssignInvNo);
    edtStartFrom->setText(h.StartInvNo);
    lblStartFrom->setVisible(h.IsAssignInvNo);
    edtStartFrom->setVisible(h.IsAssignInvNo);
    FShowing = false;
}

// Fills the grid from the module's rows; grid row i is module row i, and the cell edits, the
// toggling and the commands rely on that match. No sorting may be switched on here without giving
// it up.
void TfrmRecurring::ShowRows()
{
    if (!FModule)
        return;
    FShowing = true;
    const auto& rows = FModule->Rows();
    DBGrid1->setRowCount(int(rows.size()));
    const QColor window = palette().color(QPalette::Base);
    for (int i = 0; i < int(rows.size()); ++i) {
        const TRecurringRow& r = rows[size_t(i)];
        const auto cell = [&](int column, const QString& text, bool editable) {
            // Items are kept from one redraw to the next. Flags, colour and icon are therefore set
            // on each pass, also back to their plain state, or a row would keep the look of its
            // earlier status.
            QTableWidgetItem* item = DBGrid1->item(i, column);
            if (!item) {
                item = new QTableWidgetItem;
                DBGrid1->setItem(i, column, item);
            }
            item->setText(text);
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (editable)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (r.Status == RecurringStatus::Executed && column != colExecuted)
                item->setBackground(r.InvoiceNo.isEmpty() ? rfNoNumberColour : window);
            else
                item->setBackground(QBrush());
            return item;
        };
        cell(colNo, QString::number(i + 1), false);
        // Date, number and description stay editable in the grid even for an executed row. The
        // module is what refuses the change, and Change then shows the old value again.
        cell(colDate, rfDate(r.InvoiceDate), true);
        cell(colNumber, r.InvoiceNo, true);
        cell(colDescription, r.InvDescription, true);
        cell(colAmount, rfMoney(r.InvoiceAmount), false)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QTableWidgetItem* executed = cell(colExecuted, QString(), false);
        executed->setTextAlignment(Qt::AlignCenter);
        // Comes after the cell helper, which has just cleared this cell's background.
        executed->setBackground(Qt::white);
        if (r.Status == RecurringStatus::Executed)
            executed->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        else if (r.Status == RecurringStatus::Skipped)
            executed->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
        else
            executed->setIcon(QIcon());
        // The state as text for readers of the grid (and screen readers).
        executed->setData(Qt::UserRole, r.Status);
        executed->setToolTip(r.Status == RecurringStatus::Executed ? QStringLiteral("CHECK")
                                 : r.Status == RecurringStatus::Skipped ? QStringLiteral("CROSS")
                                                                        : QString());
    }
    FShowing = false;
    // The rows may have a new status now, and a redraw does not have to move the current cell, so
    // the commands are brought up to date here as well as in currentCellChanged.
    UpdateCommands();
}

void TfrmRecurring::UpdateTitle()
{
    lblTitle->setText(RecurringType::TypeTitle(FModule->Header().RecurringType));
    btnRefresh->setEnabled(!FModule->IsNew());
}

// Gives -1 while the grid has no current cell.
int TfrmRecurring::CurrentRow() const
{
    return DBGrid1->currentRow();
}

void TfrmRecurring::UpdateCommands()
{
    if (!FModule)
        return;
    const int row = CurrentRow();
    const bool create = FModule->CanCreateInvoice(row);
    const bool master = FModule->CanSaveToMaster(row);
    btnCreateInv->setEnabled(create);
    mnuCreateInv->setEnabled(create);
    btnSaveMaster->setEnabled(master);
    mnuSaveMaster->setEnabled(master);
    btnRefresh->setEnabled(!FModule->IsNew());
}

// Gives the page that creates or shows the schedule's documents. Journal vouchers are the default
// case, so a type without a case of its own would open the journal voucher page too.
QString TfrmRecurring::DocumentPage() const
{
    switch (FModule->Header().RecurringType) {
    case RecurringType::SalesInvoice: return QStringLiteral("TShowPage_SalesInvoice");
    case RecurringType::PurchaseInvoice: return QStringLiteral("TShowPage_PurchaseInvoice");
    case RecurringType::Payment: return QStringLiteral("TShowPage_OtherPayment");
    case RecurringType::Deposit: return QStringLiteral("TShowPage_OtherDeposit");
    default: return QStringLiteral("TShowPage_JournalVoucher");
    }
}

// Saves and reloads the schedule before opening the document page, because the page needs the
// stored ID and row number: a new schedule has no ID yet and a row not stored has Seq 0. The save
// is committed at that point and stays, even if the document is never finished.
void TfrmRecurring::CreateInvoice()
{
    CommitEdits();
    // Read before the reload, which redraws the grid. Without a current cell the first row is
    // used.
    const int row = qMax(0, CurrentRow());
    FModule->SaveAndReload(true);
    if (row < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(row, colDate);
    UpdateCommands();
    // Tested on the reloaded rows, so a row that cannot take a document any more, for example
    // because one was made for it meanwhile, ends in the message and not in a second document.
    if (!FModule->CanCreateInvoice(row))
        throw Exception(Format(RF_ALREADY_EXIST.Text(), {RF_INVOICE.Text()}));
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    // The schedule and the row reach the new document as its recurring parameters.
    const int type = FModule->Header().RecurringType;
    const int id = FModule->Header().Id;
    const int seq = FModule->Rows()[size_t(row)].Seq;
    // The pages expect the pair in different places. For schedule 12 and row 3, a sales invoice
    // gets Int2 = 12 and Int3 = 3, a purchase invoice Int3 = 12 and Int4 = 3, and a voucher Int1 =
    // 12 and Int2 = 3.
    if (type == RecurringType::SalesInvoice) {
        pages->Params().Int2 = id;
        pages->Params().Int3 = seq;
    } else if (type == RecurringType::PurchaseInvoice) {
        pages->Params().Int3 = id;
        pages->Params().Int4 = seq;
    } else {
        pages->Params().Int1 = id;
        pages->Params().Int2 = seq;
    }
    pages->ShowPage(DocumentPage());
}

// Makes the document of the current executed row the pattern for the rows not executed yet. This
// changes the module's memory only; the next save stores it, and a refresh answered with No
// discards it.
void TfrmRecurring::SaveToMaster()
{
    CommitEdits();
    const int row = CurrentRow();
    // The test must come before Rows() is indexed below, as the current row can be -1.
    if (!FModule->CanSaveToMaster(row))
        return;
    FModule->SaveToMaster(FModule->Rows()[size_t(row)].InvoiceId);
    ShowRows();
    DBGrid1->setCurrentCell(row, colDate);
}

// Reads the stored schedule again. Pending changes are either saved first (Yes), thrown away (No)
// or left alone with no reload (Cancel). A new schedule has nothing stored to read, so it returns
// at once.
void TfrmRecurring::RefreshSchedule()
{
    if (FModule->IsNew())
        return;
    CommitEdits();
    if (FModule->Modified()) {
        const TModalResult answer =
            MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel)
            return;
        if (answer == mrYes) {
            // SaveAndReload already loads the schedule again, so the rest of the method is for an
            // unmodified schedule or the answer No.
            FModule->SaveAndReload(true);
            return;
        }
    }
    const int id = FModule->Header().Id;
    // The rollback also releases the lock that the first edit put on the schedule's row, so that
    // other users are not held up by discarded changes.
    if (FModule->Transaction()->InTransaction())
        FModule->Transaction()->Rollback();
    FModule->LoadSchedule(id);
}

// Moving on saves without asking, since Next and Previous store the schedule before they load
// another. If the save fails, the error leaves through RunGuarded and the window stays on the same
// schedule.
void TfrmRecurring::GoNext(bool next)
{
    CommitEdits();
    if (next)
        FModule->Next(true);
    else
        FModule->Previous(true);
}

void TfrmRecurring::SaveAndClose()
{
    CommitEdits();
    // A failed save throws, so Close is not reached and the typed values stay on the screen for
    // another try.
    FModule->Save(true);
    Close();
}

// Switches the row between pending and skipped; the executed status itself is not set by hand, it
// belongs to rows that have a document.
void TfrmRecurring::ToggleExecuted(int row)
{
    Change([this, row] { FModule->ToggleRowSkipped(row); });
}

// The row is indexed without a check here; the double-click handler has already made sure that it
// exists and is executed.
void TfrmRecurring::OpenDocument(int row)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    pages->SetIDText(QString::number(FModule->Rows()[size_t(row)].InvoiceId));
    pages->ShowPage(DocumentPage());
}

// Answers the window that asked for the schedule: the first number goes into its buffer, the
// schedule ID into the message. Without a window, a message number and a buffer nobody is waiting
// and nothing is done.
void TfrmRecurring::ReportStartNumber(const QString& startNumber, int scheduleID)
{
    if (!FCaller || FCallerMessage <= 0 || !FBuffer)
        return;
    // The buffer belongs to the caller, so it is written only while the caller's window still
    // exists. The text is cut to 30 characters, the length the start number edit allows.
    if (IsWindow(FCaller))
        *static_cast<QString*>(FBuffer) = startNumber.left(30);
    // Posted after the buffer is filled, so the caller finds the number there when it reads the
    // message. Posting returns at once, and the caller handles it later in its own message loop.
    PostMessage(FCaller, unsigned(FCallerMessage), 0, LPARAM(scheduleID));
}

void TfrmRecurring::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    DBGrid1->setFocus(Qt::OtherFocusReason);
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, colDate);
}

// Decides in three steps: the base class may refuse, then typed values are taken, and then unsaved
// changes are asked about. The second step must precede the third, because Modified() does not
// know of text that is still in an edit.
void TfrmRecurring::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FModule)
        return;
    // A value typed but not yet taken counts as a change; one refused keeps the window open so
    // that the clerk can correct it.
    if (!RunGuarded([this] { CommitEdits(); })) {
        canClose = false;
        ShowHeader();
        ShowRows();
        return;
    }
    if (!FModule->Modified())
        return;
    const TModalResult answer = MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel);
    if (answer == mrCancel)
        canClose = false;
    else if (answer == mrYes)
        canClose = RunGuarded([this] { FModule->Save(true); });
}

void TfrmRecurring::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // The window is freed on closing, and the module and its transaction go with it.
    action = caFree;
}

void TfrmRecurring::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // Ctrl+S is "Save && Close", also with a cell or an edit still being typed in.
    if (key == Qt::Key_S && shift == Qt::ControlModifier && btnSaveClose->isEnabled()) {
        // The key is marked as used before the click, because the click can close the window.
        key = 0;
        btnSaveClose->click();
    }
}

// Handles keys for the grid and the header edits before they see them. Returning true swallows the
// key; what is not handled goes on to the base class.
bool TfrmRecurring::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == DBGrid1) {
            const int column = DBGrid1->currentColumn();
            if (key->key() == Qt::Key_Space && column == colExecuted) {
                ToggleExecuted(CurrentRow());
                return true;
            }
            // Keys reaching the grid itself (not an open editor) do nothing in the columns that
            // are not typed into.
            if ((column == colNo || column == colAmount || column == colExecuted) && !key->text().isEmpty() && key->key() != Qt::Key_Escape && key->key() != Qt::Key_Tab
                && key->key() != Qt::Key_Backtab)
                return true;
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Tab walks the cells of the row, then on to the next row.
                int row = qMax(0, CurrentRow());
                // Tab on Executed in row 2 passes the last column and lands on the date of row 3;
                // Shift+Tab on the first column lands on the description of the row above.
                int col = column + (key->key() == Qt::Key_Tab ? 1 : -1);
                if (col >= colCount) {
                    col = colDate;
                    ++row;
                } else if (col < 0) {
                    col = colDescription;
                    --row;
                }
                // Before the first row or past the last one the key is not swallowed, so Tab can
                // still leave the grid.
                if (row >= 0 && row < DBGrid1->rowCount()) {
                    DBGrid1->setCurrentCell(row, col);
                    return true;
                }
            }
        } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // Leaving the edit takes its value.
            SelectNextControl(this, true);
            // The edit does not get the Enter key, so its editingFinished comes from losing the
            // focus, not from the key.
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// ====================================================================== TfrmRecurrings

namespace {
// The columns: field, title, width, the list's and the printed list's orders (no sort items).
const TListColumn recurringColumns[] = {
    {"RECURRINGNO", "Recurring No", 120, "r.RecurringNo", "r.RecurringNo desc", "RECURRING.RECURRINGNO",
     "RECURRING.RECURRINGNO DESC"},
    {"DESCRIPTION", "Description", 240, "r.Description", "r.Description desc", "RECURRING.DESCRIPTION",
     "RECURRING.DESCRIPTION DESC"},
    {"sType", "Type", 130, "r.TransType", "r.TransType desc", "RECURRING.TRANSTYPE", "RECURRING.TRANSTYPE DESC"},
    {"sPerioda", "Perioda", 90, "Perioda", "Perioda desc", "RECURRING.PERIODA", "RECURRING.PERIODA DESC"},
    {"RECURRINGTOTAL", "Total", 70, "r.RecurringTotal", "r.RecurringTotal desc", "RECURRING.RECURRINGTOTAL",
     "RECURRING.RECURRINGTOTAL DESC"},
    {"Reference", "Reference", 240},
    {"sStatus", "Status", 90},
};
} // namespace

TfrmRecurrings::TfrmRecurrings(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsRecurring(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmRecurrings"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(35);
    // Passing no transaction makes the list work in one of its own.
    FModule = new TdmRecurrings(this, database, nullptr, userID);
    // The box gets its starting state before the signal is connected, so building the panel does
    // not read the list. That matters because RefreshList needs all eight boxes to exist.
    const auto box = [&](const char* name, const QString& caption, bool on) {
        QCheckBox* b = AddFilterCheck(name, caption, on);
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { RefreshList(); }); });
        return b;
    };
    AddFilterLabel("lblStatus", RF_LIST_STATUS.Text());
    cbActive = box("cbActive", RF_LIST_ACTIVE.Text(), FModule->Active);
    cbClosed = box("cbClosed", RF_LIST_CLOSED.Text(), FModule->Closed);
    cbStopped = box("cbStopped", RF_LIST_STOPPED.Text(), FModule->Stopped);
    AddFilterLabel("lblType", RF_LIST_TYPE.Text());
    cbPurchaseInvoice = box("cbPurchaseInvoice", RecurringType::TypeTitle(80), FModule->PurchaseInvoice);
    cbSalesInvoice = box("cbSalesInvoice", RecurringType::TypeTitle(65), FModule->SalesInvoice);
    cbJournalVoucher = box("cbJournalVoucher", RecurringType::TypeTitle(95), FModule->JournalVoucher);
    cbOtherPayment = box("cbOtherPayment", RecurringType::TypeTitle(100), FModule->OtherPayment);
    cbOtherDeposit = box("cbOtherDeposit", RecurringType::TypeTitle(105), FModule->OtherDeposit);
    FinishFilterPanel();
    SetListColumns(recurringColumns);
    // A schedule is made from its document's window, never from the list.
    btnNew->setEnabled(false);
    popNew->setEnabled(false);
}

TfrmRecurrings::~TfrmRecurrings()
{
    // The data source is a member of this class and is destroyed before the base class with its
    // grid. Detaching it first keeps the grid from holding a dangling pointer.
    DBGrid->SetDataSource(nullptr);
}

void TfrmRecurrings::FormCreate(QObject* sender)
{
    SetCaption(TdmRecurrings::ListWord());
    // Set before Connect, which reads the list, so that a caption reported by that first read
    // already arrives here.
    FModule->OnCaption = [this](const QString& caption) {
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == ProjectResourceString::STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    FModule->Connect();
    dsRecurring->SetDataSet(&FModule->tblRecurring);
    AddListColumns();
    DBGrid->SetDataSetOrderIdx(9);
    DBGrid->SetDataSource(dsRecurring.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // The current row is remembered by schedule ID and not by position, so it can be found again
    // after a new read or another sort order.
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QStringLiteral("RECURRINGNO"), QString(), QStringLiteral("Find by Recurring no."), QString());
    btnFilterClick();
    SetCaption(FModule->Caption());
}

void TfrmRecurrings::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    // Repeated after the base class's FormShow, so that New stays off whatever that call does to
    // the buttons.
    btnNew->setEnabled(false);
    popNew->setEnabled(false);
    SetFindPlaceholders(QStringLiteral("<Recurring No.>"), QString());
    FitToTitles();
    edtFindCode->setFocus(Qt::OtherFocusReason);
}

// Folds a negative value into 0, which the edit and delete commands take as no schedule selected.
int TfrmRecurrings::CurrentID() const { return std::max(0, CurrentInt(QStringLiteral("ID"))); }

// The module's switches do not refresh by themselves, so all eight are copied first and the list
// is then read once.
void TfrmRecurrings::RefreshList()
{
    FModule->Active = cbActive->isChecked();
    FModule->Closed = cbClosed->isChecked();
    FModule->Stopped = cbStopped->isChecked();
    FModule->PurchaseInvoice = cbPurchaseInvoice->isChecked();
    FModule->SalesInvoice = cbSalesInvoice->isChecked();
    FModule->JournalVoucher = cbJournalVoucher->isChecked();
    FModule->OtherPayment = cbOtherPayment->isChecked();
    FModule->OtherDeposit = cbOtherDeposit->isChecked();
    FModule->Refresh();
}

// Throws when the user may not create documents of the current row's type, which stops editing and
// deleting alike before a page opens or a question is asked.
void TfrmRecurrings::CheckTypeRight()
{
    if (!FModule->HasTypeRight(CurrentInt(QStringLiteral("TRANSTYPE"))))
        throw Exception(ProjectResourceString::strMsg.Text());
}

void TfrmRecurrings::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentID();
    if (id == 0)
        return;
    CheckTypeRight();
    OpenPage(QStringLiteral("TShowPage_Recurring"), id);
}

void TfrmRecurrings::btnDeleteClick()
{
    const int id = CurrentID();
    if (id == 0)
        return;
    CheckTypeRight();
    // No answer is tested here: the deletion follows unless AskDelete leaves by an exception.
    AskDelete(TdmRecurrings::ListWord() + QStringLiteral(" '") + CurrentText(QStringLiteral("RECURRINGNO")) + QLatin1Char('\''));
    FModule->DeleteSchedule(id);
}

void TfrmRecurrings::popRefreshClick()
{
    TfrmList::popRefreshClick();
    RefreshList();
}

void TfrmRecurrings::btnPrintClick() { PrintList(); }

void TfrmRecurrings::PrintList()
{
    // The report gets its conditions from the same switches as the list, so it prints the choice
    // of types and states made there.
    PreviewListReport(QStringLiteral("TNvxReportRecurringList"), FModule->ReportFilterLines());
}

// ====================================================================== registration

void RegisterRecurringForms()
{
    RegisterPageForm(QStringLiteral("TfrmRecurring"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        const TParamData& p = page.Params();
        // A stored schedule takes its type from its own row; a new one from the caller.
        auto* form = CreateForm<TfrmRecurring>(nullptr, p.Int2, p.Int1, GetIBDatabase(),
                                               page.RecordID() > 0 ? int(page.RecordID()) : -1);
        // Done after the constructor and before the form is handed out, so the caller is known by
        // the time a user can save.
        form->SetCaller(p.CallerHandle, p.CallerMessage, p.ResultBuffer);
        return form;
    });
    RegisterPageForm(QStringLiteral("TfrmRecurrings"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmRecurrings>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmMemorizeDetails"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMemorizeDetails>(GetMainWindow(), GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmMemorize"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMemorize>(nullptr, GetIBDatabase(), int(page.RecordID()));
    });
}
