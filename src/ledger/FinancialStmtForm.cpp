/*
 * Builds the editor window for one financial statement and the small dialog that picks another
 * statement to copy lines from. Widgets are made in the constructor, while FormCreate makes the
 * data module, opens its data and ties grids, title and format box to its datasets through data
 * sources. Keys, buttons and menu items then act on those datasets or call the module, and moving
 * to another line reloads the accounts and totals on the right. Text typed into a cell reaches its
 * dataset only after PostGridEditor, so steps that post, save or close run that first. Rows wait
 * in the module's transaction until OK, or Yes on closing, calls SaveStatement. The copy dialog
 * reads through that same transaction.
 */
#include "FinancialStmtForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "dbadmin/NvDesktopDocument.h"
#include "fb/IBSQL.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/FinancialStmtText.h"
#include "ui/SearchForms.h"
#include "core/UtilityDialog.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvFormProp.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
namespace LT = FinancialStmtLineType;

namespace {
// Holds the wait cursor for the length of a scope. Qt stacks override cursors, so scopes may nest,
// and the destructor restores the former cursor when an exception leaves the scope too.
struct TStmtWaitCursor {
    TStmtWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TStmtWaitCursor() { QApplication::restoreOverrideCursor(); }
};

// True when the dataset is open with a row in edit or insert. Callers test it before Post, so a
// row that is merely being browsed is not posted.
bool StmtFormEditing(const TDataSet* ds)
{
    return ds->Active() && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

// One grid column as a table row in the code. The pointers are read as Latin-1 while
// SetStmtColumns runs and are not kept here, so string literals suit them.
struct TStmtCol {
    const char* Field;
    const char* Title;
    int Width;
};

// Replaces whatever columns the grid had, in the order given. That order matters elsewhere:
// FormShow takes column 1 of the line grid as the type, and FormCreate puts the ellipsis on
// columns 0 and 1 of the account grid.
void SetStmtColumns(TNvDBGrid* grid, std::initializer_list<TStmtCol> cols)
{
    grid->Columns().Clear();
    for (const TStmtCol& c : cols) {
        TColumn* column = grid->Columns().Add();
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        column->SetWidth(c.Width);
    }
}
} // namespace

// Makes and wires the widgets without touching any data. The module does not exist until
// FormCreate, so the handlers connected here look FModule up when they run, not now.
TfrmFinancialStmt::TfrmFinancialStmt(QWidget* owner, int statementID) : TAnchestorForm(owner), FStatementID(statementID)
{
    setObjectName(QStringLiteral("frmFinancialStmt"));
    SetCaption(QStringLiteral("Financial Statement"));
    resize(720, 460);
    Label1 = new QLabel(QStringLiteral("Title"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 12, 60, 22);
    editStmtTitle = new TDBEdit(this);
    editStmtTitle->setObjectName(QStringLiteral("editStmtTitle"));
    editStmtTitle->setMaxLength(40);
    editStmtTitle->setGeometry(76, 12, 260, 23);
    Label2 = new QLabel(QStringLiteral("Format"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(352, 12, 60, 22);
    cboCFormat = new TDBLookupComboBox(this);
    cboCFormat->setObjectName(QStringLiteral("cboCFormat"));
    cboCFormat->setMaxVisibleItems(8);
    cboCFormat->setGeometry(416, 12, 290, 23);
    DBGrid = new TNvDBGrid;
    DBGrid->setParent(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setGeometry(12, 46, 330, 360);
    btnUp = new QToolButton(this);
    btnUp->setObjectName(QStringLiteral("btnUp"));
    btnUp->setArrowType(Qt::UpArrow);
    btnUp->setToolTip(FinancialStmtText::MOVE_UP_TIP.Text());
    btnUp->setGeometry(346, 46, 24, 24);
    btnDown = new QToolButton(this);
    btnDown->setObjectName(QStringLiteral("btnDown"));
    btnDown->setArrowType(Qt::DownArrow);
    btnDown->setToolTip(FinancialStmtText::MOVE_DOWN_TIP.Text());
    btnDown->setGeometry(346, 74, 24, 24);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(376, 46, 332, 360);
    lblAccount = new QLabel(Panel3);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    lblAccount->setGeometry(4, 0, 324, 20);
    Label3 = new QLabel(QStringLiteral("Accounts to include in this detail line..."), Panel3);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(4, 22, 324, 20);
    DBGridAcc = new TNvDBGrid;
    DBGridAcc->setParent(Panel3);
    DBGridAcc->setObjectName(QStringLiteral("DBGridAcc"));
    DBGridAcc->setGeometry(4, 44, 324, 170);
    Label4 = new QLabel(QStringLiteral("Add this detail line to these total"), Panel3);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(4, 220, 324, 20);
    NvDBGrid2 = new TNvDBGrid;
    NvDBGrid2->setParent(Panel3);
    NvDBGrid2->setObjectName(QStringLiteral("NvDBGrid2"));
    NvDBGrid2->setGeometry(4, 242, 324, 116);
    btnCopy = new QPushButton(QStringLiteral("Co&py From"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setAutoDefault(false);
    btnCopy->setGeometry(12, 420, 100, 28);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnOK->setGeometry(436, 420, 84, 28);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->setGeometry(528, 420, 84, 28);
    btnHelp = new QPushButton(QStringLiteral("&Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    btnHelp->setGeometry(620, 420, 84, 28);

    // The shortcut is limited to the widget and its children. That lets Ctrl+Insert and
    // Ctrl+Delete exist on both grids at once, each acting on the grid that has the focus, and
    // keeps them working while a cell editor inside the grid has it.
    auto action = [](QWidget* on, const char* name, const char* text, QKeySequence key) {
        auto* a = new QAction(QString::fromLatin1(text), on);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        on->addAction(a);
        return a;
    };
    // With this policy the widget's own action list is its context menu, so the order of the calls
    // below is the order of the menu: moves first, a separator, then New and Delete.
    DBGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridAcc->setContextMenuPolicy(Qt::ActionsContextMenu);
    popUp = action(DBGrid, "popUp", "Move Up", QKeySequence(Qt::CTRL | Qt::Key_U));
    popDown = action(DBGrid, "popDown", "Move Down", QKeySequence(Qt::CTRL | Qt::Key_D));
    auto* sep = new QAction(DBGrid);
    sep->setSeparator(true);
    DBGrid->addAction(sep);
    popNew = action(DBGrid, "popNew", "New", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    popDelete = action(DBGrid, "popDelete", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Delete1 = action(DBGridAcc, "Delete1", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    New1 = action(DBGridAcc, "New1", "New", QKeySequence(Qt::CTRL | Qt::Key_Insert));

    // The direction codes are the module's: 2 moves up, 1 moves down. Handlers that can throw go
    // through RunGuarded, because an exception must not travel out of a Qt slot.
    connect(btnUp, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveLine(2); }); });
    connect(btnDown, &QToolButton::clicked, this, [this] { RunGuarded([this] { MoveLine(1); }); });
    connect(popUp, &QAction::triggered, this, [this] { RunGuarded([this] { MoveLine(2); }); });
    connect(popDown, &QAction::triggered, this, [this] { RunGuarded([this] { MoveLine(1); }); });
    connect(popNew, &QAction::triggered, this, [this] { RunGuarded([this] { popNewClick(); }); });
    connect(popDelete, &QAction::triggered, this, [this] { RunGuarded([this] { popDeleteClick(); }); });
    connect(New1, &QAction::triggered, this, [this] { RunGuarded([this] { New1Click(); }); });
    connect(Delete1, &QAction::triggered, this, [this] { RunGuarded([this] { Delete1Click(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    // Cancel discards nothing by itself. It just closes, and FormClose decides whether to ask
    // about saving.
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCopyClick(); }); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnHelpClick(); }); });
    setTabOrder(editStmtTitle, cboCFormat);
    setTabOrder(cboCFormat, DBGrid);
    setTabOrder(DBGrid, DBGridAcc);
    setTabOrder(DBGridAcc, NvDBGrid2);
    setTabOrder(NvDBGrid2, btnCopy);
    setTabOrder(btnCopy, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnHelp);
    // The filter watches the three grids for loss of focus, which is when eventFilter posts the
    // row being typed.
    DBGrid->installEventFilter(this);
    DBGridAcc->installEventFilter(this);
    NvDBGrid2->installEventFilter(this);
}

// Takes things apart from the outside in: widgets let go of their sources, the sources go, and
// last the module with the datasets they point to. The child widgets outlive this body, since the
// base class destroys them afterwards, so a source left set would dangle.
TfrmFinancialStmt::~TfrmFinancialStmt()
{
    for (TNvDBGrid* g : {DBGrid, DBGridAcc, NvDBGrid2})
        if (g) g->SetDataSource(nullptr);
    if (editStmtTitle) editStmtTitle->SetDataSource(nullptr);
    if (cboCFormat) {
        cboCFormat->SetDataSource(nullptr);
        cboCFormat->SetListSource(nullptr);
    }
    dsFStmt.reset();
    dsFStmtLin.reset();
    dsFStmtLAc.reset();
    dsFStmtLTo.reset();
    dsColFormat.reset();
    delete FModule;
    FModule = nullptr;
}

// The order counts: module, its event handlers, data sources, ConnectDatabase, then the bindings
// and grid handlers. The module's events are set before the data opens, so one raised during
// opening already has a handler.
void TfrmFinancialStmt::FormCreate(QObject* sender)
{
    // The null transaction makes the module work in its own one. It gets no owner either, so the
    // destructor of this form deletes it.
    FModule = new TdmFinancialStmt(nullptr, FStatementID, nullptr, GetIBDatabase());
    FModule->OnFocusedDBGrid0 = [this](QObject*) { DBGrid->SetSelectedIndex(0); };
    FModule->OnFocusedGridAcc0 = [this](QObject*) {
        if (DBGridAcc->isVisible()) DBGridAcc->setFocus();
        DBGridAcc->SetSelectedIndex(0);
    };
    FModule->OnFocusedStmtTitle = [this](QObject*) { editStmtTitle->setFocus(); };
    FModule->OnFocusedStmtFormat = [this](QObject*) { cboCFormat->setFocus(); };
    FModule->OnFocusedAccFrom = [this](QObject*) {
        DBGridAcc->setFocus();
        DBGridAcc->SetSelectedIndex(0);
    };
    // The panel holds both the accounts grid and the totals grid, so one flag switches the two
    // together.
    FModule->OnVisibleAccountTotal = [this](QObject*, bool on) { Panel3->setEnabled(on); };
    // The flag handed back means stop, not continue: No sets it to true and any other result sets
    // it to false.
    FModule->OnMsgContinue = [this](QObject*, const QString& accounts, bool& stop) {
        const QString text = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {FinancialStmtText::ACCOUNT.Text() + QLatin1Char(' ') + accounts}) +
            QLatin1Char('\r') + FinancialStmtText::WANT_CONTINUE.Text();
        stop = MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrNo;
    };
    FModule->OnSetDescription = [this](QObject*, const QString& text) { lblAccount->setText(text); };

    dsFStmt = std::make_unique<TDataSource>(FModule->tblFStmt);
    dsFStmtLin = std::make_unique<TDataSource>(FModule->tblFStmtLin);
    dsFStmtLAc = std::make_unique<TDataSource>(FModule->tblFStmtLAc);
    dsFStmtLTo = std::make_unique<TDataSource>(FModule->tblFStmtLTo);
    dsColFormat = std::make_unique<TDataSource>(FModule->qryColumnFormat);
    FModule->ConnectDatabase();
    editStmtTitle->SetDataSource(dsFStmt.get());
    editStmtTitle->SetDataField(QStringLiteral("STMTTITLE"));
    cboCFormat->SetListSource(dsColFormat.get());
    cboCFormat->SetKeyField(QStringLiteral("FormatIndex"));
    cboCFormat->SetListField(QStringLiteral("ColumnFormat"));
    cboCFormat->SetDataSource(dsFStmt.get());
    cboCFormat->SetDataField(QStringLiteral("FORMATINDEX"));
    DBGrid->SetDataSource(dsFStmtLin.get());
    SetStmtColumns(DBGrid, {{"LINEHEADING", "Line Heading", 154}, {"LINETYPE", "Type", 79}, {"LINENO", "Level", 57}});
    DBGridAcc->SetDataSource(dsFStmtLAc.get());
    SetStmtColumns(DBGridAcc, {{"ACCOUNTFROM", "From", 75}, {"ACCOUNTTO", "To", 75}, {"sAccType", "or Account Type", 150}});
    // Just From and To get the button that opens the account search. Column 2, the account type,
    // has none.
    for (int i = 0; i < 2; ++i)
        DBGridAcc->Columns().Items(i)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    NvDBGrid2->SetDataSource(dsFStmtLTo.get());
    NvDBGrid2->SetOptions(NvDBGrid2->Options() & ~TDBGridOptions(dgTitles));
    SetStmtColumns(NvDBGrid2, {{"sTotal", "Total", 238}});
    // Ties the right-hand panel to the line grid: a data change without a field makes the module
    // load the details of the line that is now current.
    dsFStmtLin->OnDataChange = [this](TDataSource*, TField* field) {
        if (field) return; // a field typed into the current line, not another line
        RunGuarded([this] { FModule->LoadLineDetails(); });
    };
    // The key is captured by reference, so a handler that clears it before throwing still swallows
    // the keystroke after RunGuarded has caught the exception.
    DBGrid->OnKeyPress = [this](TDBGrid*, QChar& key) { RunGuarded([&] { DBGridKeyPress(key); }); };
    DBGridAcc->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { DBGridAccEditButtonClick(); }); };
    DBGridAcc->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { DBGridAccEditButtonClick(); }); };
    // The two account columns search the chart of accounts.
    for (const char* name : {"ACCOUNTFROM", "ACCOUNTTO"})
        FModule->tblFStmtLAc->FieldByName(QString::fromLatin1(name))->SetTag(1);
    DBGridAcc->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        // Delete in the account-type column empties the type of the row.
        if (key == Qt::Key_Delete && shift == TShiftState() && DBGridAcc->SelectedField() &&
            DBGridAcc->SelectedField()->FieldName() == QLatin1String("sAccType")) {
            key = 0;
            RunGuarded([this] { ClearAccountType(); });
            return;
        }
        // Any other key opens the cell for typing. Escape and Enter are left out, as Enter is used
        // by FormKeyDown to move through the cells.
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
            RunGuarded([this] { BeginGridCellEdit(DBGridAcc); });
    };
    // Leaving the first column of an empty line once the statement has lines: the clerk is done
    // typing lines, and the empty line goes.
    DBGrid->OnColExit = [this](TDBGrid*) {
        TDataSet* lines = FModule->tblFStmtLin;
        // With no line counted yet the row is kept, so the clerk can still tab from the heading to
        // the type of the very first line.
        if (DBGrid->SelectedIndex() != 0 || !lines->Active() || lines->RecordCount() == 0)
            return;
        const auto empty = [lines](const char* name) {
            return lines->FieldByName(QString::fromLatin1(name))->AsString().trimmed().isEmpty();
        };
        if (!empty("LINEHEADING") || !empty("LINETYPE"))
            return;
        // Cancel is for a row never posted. A stored line with both fields blank is left as it is,
        // but the focus moves to OK in either case.
        if (lines->State() == TDataSetState::dsInsert)
            lines->Cancel();
        btnOK->setFocus(Qt::TabFocusReason);
    };
    DBGridAcc->OnKeyPress = [this](TDBGrid*, QChar& key) { RunGuarded([&] { DBGridAccKeyPress(key); }); };
    NvDBGrid2->OnKeyDown = [this](TDBGrid*, int& key, TShiftState) {
        if (key == Qt::Key_Delete) {
            key = 0;
            RunGuarded([this] { NvDBGrid2Delete(); });
        }
    };
    // The data-change handler was hooked after ConnectDatabase, so the details of the line current
    // at this point are loaded by a direct call.
    FModule->LoadLineDetails();
    LoadOwnLanguage();
    SetRelationID(QStringLiteral("-"));
    TAnchestorForm::FormCreate(sender);
}

// Fills the pick list of the type column with the same four texts that DBGridKeyPress picks by
// letter. A new line type has to be added in both places.
void TfrmFinancialStmt::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    DBGrid->Columns().Items(1)->SetPickList({LT::Heading, LT::Detail, LT::ListDetail, LT::Total});
    editStmtTitle->setFocus();
}

// Handles a character typed in the line grid. Every column needs a valid header first. In the type
// column the key is then used up as a choice: d gives Detail and l gives ListDetail, while x
// changes nothing.
void TfrmFinancialStmt::DBGridKeyPress(QChar& key)
{
    // Tab, code 16, Enter and Escape pass through untouched, so moving about or backing out does
    // not set off the header check.
    if (key == QLatin1Char('\t') || key == QChar(16)) return;
    if (key == QLatin1Char('\r') || key == QChar(27)) return;
    try {
        FModule->ValidateHeader();
    } catch (...) {
        key = QChar(); // the refused key opens no editor
        throw;
    }
    TColumn* column = DBGrid->SelectedColumn();
    if (!column || column->FieldName().compare(QStringLiteral("LINETYPE"), Qt::CaseInsensitive) != 0) return;
    TDataSet* lines = FModule->tblFStmtLin;
    // A line still being inserted may change its type freely. For a stored one the module is
    // asked, with the line's present type and id, whether it is in use, and a yes refuses the
    // change.
    if (lines->State() != TDataSetState::dsInsert && !lines->IsEmpty()) {
        const QString type = lines->FieldByName(QStringLiteral("LINETYPE"))->AsString().trimmed();
        if (FModule->LineInUse(type, lines->FieldByName(QStringLiteral("STMTLINID"))->AsInteger())) {
            key = QChar();
            throw Exception(Format(FinancialStmtText::CANNOT_BE_CHANGED.Text(), {FinancialStmtText::TYPE.Text()}));
        }
    }
    QString type;
    switch (key.toUpper().unicode()) {
    case 'H': type = LT::Heading; break;
    case 'D': type = LT::Detail; break;
    case 'L': type = LT::ListDetail; break;
    case 'T': type = LT::Total; break;
    default: break;
    }
    // Cleared before the test for a match, so a letter that names no type is swallowed as well and
    // free text cannot be typed into this column.
    key = QChar();
    if (type.isEmpty()) return;
    // A row in insert or edit already accepts values, so Edit is called just from browsing. The
    // row stays unposted afterwards.
    if (lines->State() == TDataSetState::dsBrowse) lines->Edit();
    lines->FieldByName(QStringLiteral("LINETYPE"))->SetAsString(type);
    // The editor is closed without the UpdateData that PostGridEditor calls, because the type came
    // from the key and not from the editor's text.
    if (DBGrid->EditorMode()) DBGrid->HideEditor();
}

// Moves the text of an open cell editor into the dataset's field and closes the editor. UpdateData
// has to come first, while the editor still has its text. The row itself is not posted: callers
// that need that call Post afterwards.
void TfrmFinancialStmt::PostGridEditor(TNvDBGrid* grid)
{
    if (grid->EditorMode()) {
        grid->UpdateData();
        grid->HideEditor();
    }
}

// Makes Enter walk through the window: from control to control outside the grids, and from cell to
// cell within them. The base class goes first, and a key it has cleared matches none of the tests
// below.
void TfrmFinancialStmt::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    QWidget* focused = QApplication::focusWidget();
    TNvDBGrid* grid = nullptr;
    // While a cell is being edited the focus is on a child of the grid, so descendants count as
    // the grid too.
    for (TNvDBGrid* g : {DBGrid, DBGridAcc, NvDBGrid2})
        if (focused == g || (focused && g->isAncestorOf(focused))) grid = g;
    // Shift+Tab in the first cell of the first line would have no earlier cell to go to, so it
    // steps back to the format box. The test on 1 or less also takes in a record number of 0.
    if (key == Qt::Key_Backtab && grid == DBGrid && DBGrid->SelectedIndex() == 0 && FModule->tblFStmtLin->RecNo() <= 1) {
        key = 0;
        cboCFormat->setFocus();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    if (!grid) {
        // A focused button keeps its Enter, and the next test leaves it to a combo box whose list
        // is open, where it picks the entry.
        if (qobject_cast<QPushButton*>(focused)) return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible()) return;
        key = 0;
        RunGuarded([&] {
            // Writes the typed title into its field before the focus moves on.
            if (focused == editStmtTitle) editStmtTitle->UpdateRecord();
        });
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
        return;
    }
    key = 0;
    RunGuarded([&] {
        // A value refused here throws out of the guarded block, so the selection stays on the cell
        // that has to be corrected.
        PostGridEditor(grid);
        TDataSet* data = grid->DataSource()->DataSet();
        // The line grid has three columns: Enter on index 0 goes to 1 and on 1 to 2, but on 2 the
        // sum 3 is not below 3, so the row is posted. The totals grid has one column, so there
        // each Enter finishes a row.
        if (grid->SelectedIndex() + 1 < grid->Columns().Count()) {
            grid->SetSelectedIndex(grid->SelectedIndex() + 1);
            return;
        }
        if (StmtFormEditing(data)) data->Post();
        grid->SetSelectedIndex(0);
        // Goes down one row, or opens a new one after the last: from row 2 of 5 to row 3, from row
        // 5 of 5 to an appended row.
        if (data->RecNo() < data->RecordCount()) data->Next();
        else data->Append();
    });
}

// Posts the row being typed when a grid loses the focus to another control. The event is still
// passed on to the base class, so normal focus handling goes on.
bool TfrmFinancialStmt::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == DBGrid || watched == DBGridAcc || watched == NvDBGrid2)) {
        auto* grid = static_cast<TNvDBGrid*>(watched);
        // Can be null when the application loses the focus, and can be the grid's own cell editor
        // when a cell is opened. Neither counts as leaving the grid, so neither posts the row.
        const QWidget* now = QApplication::focusWidget();
        // Leaving the grid for another control of this window (not a message box over it).
        if (now && now != grid && !grid->isAncestorOf(now) && now->window() == window())
            RunGuarded([this, grid] {
                PostGridEditor(grid);
                // Lines go through the module's own method, which posts without the reopening that
                // a new line's post otherwise brings.
                if (grid == DBGrid) {
                    FModule->PostLineWithoutReopen();
                } else {
                    TDataSet* data = grid->DataSource()->DataSet();
                    // Left with its list open and no row being added, the grid goes back to its
                    // first row and first column.
                    const bool backToFirst = data->Active() && data->State() != TDataSetState::dsInsert;
                    // A new account row with neither a From account nor a type is dropped rather
                    // than posted. The insert state was noted above because Cancel and Post both
                    // end it, and a row just added must not send the grid back to the top.
                    if (grid == DBGridAcc && data->State() == TDataSetState::dsInsert &&
                        data->FieldByName(QStringLiteral("ACCOUNTFROM"))->IsNull() &&
                        data->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull())
                        data->Cancel();
                    else if (StmtFormEditing(data))
                        data->Post();
                    if (backToFirst) {
                        data->First();
                        grid->SetSelectedIndex(0);
                    }
                }
            });
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Stores the cell and the line being typed before the module moves anything, then reopens the
// lines to show the new order. If the post is refused, the exception skips the move.
void TfrmFinancialStmt::MoveLine(int direction)
{
    TStmtWaitCursor wait;
    PostGridEditor(DBGrid);
    if (StmtFormEditing(FModule->tblFStmtLin)) FModule->tblFStmtLin->Post();
    FModule->MoveLine(direction);
    FModule->ReopenLines();
}

// Checks the header first, so its exception prevents a line from being inserted under an
// incomplete header.
void TfrmFinancialStmt::popNewClick()
{
    FModule->ValidateHeader();
    FModule->InsertLineHere();
}

void TfrmFinancialStmt::popDeleteClick()
{
    TDataSet* lines = FModule->tblFStmtLin;
    if (lines->IsEmpty()) throw Exception(MSG_NO_RECORD_DELETE.Text());
    // A line never posted is simply cancelled, without a question.
    if (lines->State() == TDataSetState::dsInsert) {
        lines->Cancel();
        return;
    }
    const int id = lines->FieldByName(QStringLiteral("STMTLINID"))->AsInteger();
    QString question;
    // Asked with the type Total whatever this line's own type is. Being in use does not forbid the
    // deletion: it puts an extra sentence before the question.
    if (FModule->LineInUse(LT::Total, id)) question = FinancialStmtText::USED_BY_OTHER.Text() + QLatin1Char('\r');
    question += Format(FinancialStmtText::DELETE_QUESTION.Text(),
                       {QLatin1Char('\'') + lines->FieldByName(QStringLiteral("LINEHEADING"))->AsString().trimmed() + QLatin1Char('\'')});
    // Abort leaves by an exception, so nothing after this line runs unless the clerk chose OK.
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) Abort();
    repaint();
    lines->Delete();
    // Another line, or none, is current now, so the panel must not go on showing the deleted
    // line's accounts.
    FModule->LoadLineDetails();
}

// Empties the account type of the current row and leaves the row unposted, to be stored when the
// grid is left or the statement is saved.
void TfrmFinancialStmt::ClearAccountType()
{
    TDataSet* rows = FModule->tblFStmtLAc;
    if (!rows->Active() || (rows->IsEmpty() && rows->State() != TDataSetState::dsInsert))
        return;
    if (DBGridAcc->EditorMode())
        DBGridAcc->HideEditor();
    TField* type = rows->FieldByName(QStringLiteral("ACCOUNTTYPE"));
    // Returns before Edit when there is nothing to clear. Otherwise the untouched row would be in
    // edit, and PendingDetail would make closing ask about saving.
    if (type->IsNull())
        return;
    if (rows->State() == TDataSetState::dsBrowse)
        rows->Edit();
    type->Clear();
    DBGridAcc->InvalidateGrid();
}

void TfrmFinancialStmt::New1Click()
{
    FModule->tblFStmtLAc->Append();
}

// Deletes without a question, and on an empty list does nothing, where popDeleteClick and
// NvDBGrid2Delete raise a message.
void TfrmFinancialStmt::Delete1Click()
{
    if (!FModule->tblFStmtLAc->IsEmpty()) FModule->tblFStmtLAc->Delete();
}

// Runs the account search for a From or To cell and writes the chosen account into the row. It is
// reached from the cell's button, from a double click and from WndProc, hence the checks on
// column, open dataset and a search already showing.
void TfrmFinancialStmt::DBGridAccEditButtonClick()
{
    TColumn* column = DBGridAcc->SelectedColumn();
    if (!column || !FModule) return;
    const QString fieldName = column->FieldName().toUpper();
    if (fieldName != QLatin1String("ACCOUNTFROM") && fieldName != QLatin1String("ACCOUNTTO")) return;
    if (IsGLAccountSearchOpen()) return;
    TDataSet* rows = FModule->tblFStmtLAc;
    if (!rows->Active()) return;
    TField* target = rows->FieldByName(fieldName);
    // Lives on the stack until the method ends, so the chosen account can still be read after the
    // window has closed.
    TfrmGLAccountSearch search(nullptr);
    {
        TStmtWaitCursor wait;
        search.AfterConstruction();
        search.Bind(GetIBDatabase());
        search.OpenQuery();
        // The search starts at the account already in the cell. Text being typed is looked up
        // afterwards, so it wins over the stored value.
        if (!target->AsString().isEmpty()) search.FindAccount(target->AsString());
        // What the clerk began typing into the cell goes into the search (a single character
        // is taken out of the cell).
        if (DBGridAcc->EditorMode()) {
            const QString typed = TakeGridEditorText(DBGridAcc);
            if (!typed.isEmpty()) search.FindAccount(typed);
        }
        search.CallerWindow = Handle();
        search.TableAlias = QStringLiteral("G");
    }
    // The block above has ended, so the wait cursor is gone before the clerk has to use the search
    // window.
    const TModalResult result = ShowSearchForm(search);
    if (isVisible() && DBGridAcc->isVisible()) DBGridAcc->setFocus(Qt::OtherFocusReason);
    if (result != mrOk) return;
    const QString chosen = search.GetGLAccount();
    if (chosen.isEmpty()) return;
    if (DBGridAcc->EditorMode()) DBGridAcc->HideEditor();
    // The account goes into the current row, or into a new one when the list is empty. A row
    // already in insert or edit is used as it stands.
    if (rows->State() == TDataSetState::dsBrowse) {
        if (rows->IsEmpty()) rows->Append();
        else rows->Edit();
    }
    target->SetAsString(chosen);
    // What the cell's editor held went into the search: the cell now stands for the account
    // chosen, and no stale text of it is written over that account when the row is posted.
    DBGridAcc->SetEditText(DBGridAcc->Col(), DBGridAcc->Row(), target->Text());
    DBGridAcc->InvalidateGrid();
}

// Passes a typed character on towards the account search. The field's tag tells the columns apart:
// FormCreate set it to 1 for From and To, and 0 is sent when no field is selected. Escape and
// Enter are not search text and return early.
void TfrmFinancialStmt::DBGridAccKeyPress(QChar& key)
{
    if (key == QChar(27) || key == QChar(13))
        return;
    TField* field = DBGridAcc->SelectedField();
    PostGridSearchKey(Handle(), field ? field->Tag() : 0, DBGridAcc);
    if (key == QChar(10))
        key = QChar();
}

// Answers the request to show the account search, sent as a window message with the parameter 1.
// Other messages go to the base class.
void TfrmFinancialStmt::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_SHOWSEARCHFORM && int(message.WParam) == 1) {
        // A message box came up meanwhile: the search asked for before it is dropped, never
        // shown behind or over the message; so is one asked for by a window that is closing.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
            return;
        if (Closing() || !DBGridAcc->isVisible())
            return;
        DBGridAccEditButtonClick();
        return;
    }
    TAnchestorForm::WndProc(message);
}

void TfrmFinancialStmt::btnHelpClick()
{
    const QString topic = HelpFileName().trimmed();
    if (topic.isEmpty())
        return;
    const QString file = QFileInfo(topic).isAbsolute() ? topic : QCoreApplication::applicationDirPath() + QLatin1Char('/') + topic;
    TNvDesktopDocument document;
    document.OpenDocument(file, true);
}

void TfrmFinancialStmt::ApplyColorScheme()
{
    // The base class colours the window first, so the panel, grid and label colours set below are
    // applied after its own.
    TAnchestorForm::ApplyColorScheme();
    // The panel of the line's accounts and totals takes the form's colour; the grids their
    // title colour and the labels theirs from the scheme.
    SetWidgetColor(Panel3, SchemeForm());
    TNvFormProperty property(this);
    property.SetGridFixedColor(SchemeGridFixed());
    property.SetLabelColor(SchemeLabel());
}

// Removes the link between the current line and a total after a question. The total line itself
// stays in the statement, since the links are a dataset of their own.
void TfrmFinancialStmt::NvDBGrid2Delete()
{
    TDataSet* links = FModule->tblFStmtLTo;
    if (links->IsEmpty()) throw Exception(MSG_NO_RECORD_DELETE.Text());
    const QString question = Format(FinancialStmtText::DELETE_QUESTION.Text(),
                                    {QLatin1Char('\'') + links->FieldByName(QStringLiteral("sTotal"))->AsString() + QLatin1Char('\'')});
    if (MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk) Abort();
    repaint();
    links->Delete();
}

// Gathers text still held in widgets, saves, then closes. If saving throws, Close is not reached
// and the window stays open with the entries in it.
void TfrmFinancialStmt::btnOKClick()
{
    for (TNvDBGrid* g : {DBGrid, DBGridAcc, NvDBGrid2})
        PostGridEditor(g);
    // The title normally reaches its field when the box is left. Triggering OK by its shortcut may
    // leave the focus there, so the text is written by hand.
    if (editStmtTitle->hasFocus()) editStmtTitle->UpdateRecord();
    FModule->SaveStatement(true);
    Close();
}

// Tells FormClose whether an account row or total link is still unposted. A new account row counts
// as soon as one of From, To or type has a value, and a new link once its total is set. A stored
// row in edit counts in any case.
bool TfrmFinancialStmt::PendingDetail() const
{
    // An account row or a total link typed but not yet posted is work the clerk would lose
    // without a word; a new account row left empty is no work.
    TDataSet* rows = FModule->tblFStmtLAc;
    const bool emptyNewRow = rows->Active() && rows->State() == TDataSetState::dsInsert &&
        rows->FieldByName(QStringLiteral("ACCOUNTFROM"))->IsNull() && rows->FieldByName(QStringLiteral("ACCOUNTTO"))->IsNull() &&
        rows->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull();
    const bool emptyNewLink = FModule->tblFStmtLTo->Active() && FModule->tblFStmtLTo->State() == TDataSetState::dsInsert &&
        FModule->tblFStmtLTo->FieldByName(QStringLiteral("TOTALLINESEQ"))->IsNull();
    return (StmtFormEditing(rows) && !emptyNewRow) || (StmtFormEditing(FModule->tblFStmtLTo) && !emptyNewLink);
}

// Decides what closing does with unposted work: drop a new statement that has no lines, ask when a
// row is pending, or go straight on. The base class is called just on the paths that really close.
void TfrmFinancialStmt::FormClose(QObject* sender, TCloseAction& action)
{
    action = TCloseAction::caFree;
    TDataSet* lines = FModule->tblFStmtLin;
    // Text in open cell editors goes into the rows first, since the tests below look at dataset
    // states and field values.
    for (TNvDBGrid* g : {DBGrid, DBGridAcc, NvDBGrid2})
        if (g->EditorMode()) RunGuarded([this, g] { PostGridEditor(g); });
    // Also true when no line is being inserted. It is false just for a new line that already has a
    // heading or a type.
    const bool emptyLine = lines->State() != TDataSetState::dsInsert ||
        (lines->FieldByName(QStringLiteral("LINEHEADING"))->IsNull() && lines->FieldByName(QStringLiteral("LINETYPE"))->IsNull());
    // A header still in insert with no lines is rolled back without a question, even if a title
    // was typed.
    if (FModule->tblFStmt->State() == TDataSetState::dsInsert && lines->RecordCount() == 0 && emptyLine) {
        FModule->RollbackWork();
    } else if (StmtFormEditing(lines) || PendingDetail()) {
        const TModalResult answer = MessageDlg(MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel) {
            action = TCloseAction::caNone;
            return;
        }
        if (answer == mrYes) {
            // A failed save cancels the closing, so the clerk can correct the entry and try again.
            if (!RunGuarded([this] { FModule->SaveStatement(true); })) {
                action = TCloseAction::caNone;
                return;
            }
        } else {
            FModule->RollbackWork();
        }
    }
    TAnchestorForm::FormClose(sender, action);
}

void TfrmFinancialStmt::FormDestroy(QObject* sender)
{
    TAnchestorForm::FormDestroy(sender);
}

// Copies the lines of another statement into this one. The header is checked and posted before the
// dialog opens, and the line's accounts and totals are closed before the lines change beneath
// them.
void TfrmFinancialStmt::btnCopyClick()
{
    FModule->ValidateHeader();
    FModule->PostNewHeader();
    FModule->CloseLineDetails();
    TDataSet* header = FModule->tblFStmt;
    int sourceID = -1;
    {
        // The dialog gets the work transaction, so its list is read in the same view of the data
        // as this editor. The statement's own id is passed so that it can be left out of the list.
        auto* dialog = new TfrmCopyFS(this, header->FieldByName(QStringLiteral("FORMATINDEX"))->AsInteger(), FModule->StatementID(),
                                      FModule->WorkTransaction(), GetIBDatabase());
        // Deletes the dialog at the end of this block instead of waiting for its parent. The
        // chosen id is taken inside the block because SelectedID reads the dialog's own query.
        std::unique_ptr<TfrmCopyFS> owned(dialog);
        dialog->AfterConstructionOrRaise();
        if (dialog->ShowModal() == mrOk) sourceID = dialog->SelectedID();
    }
    // Still -1 when the dialog was cancelled or its list had no row to choose.
    if (sourceID < 0) return;
    TIBSQL q;
    q.SetDatabase(GetIBDatabase());
    q.SetTransaction(FModule->WorkTransaction());
    const QString title = SelectText(q, QStringLiteral("select STMTTITLE from FSTMT where STMTID = ?"), {sourceID});
    // The last way out before any line is copied: every answer but Yes aborts.
    if (MessageDlg(Format(FinancialStmtText::COPY_QUESTION.Text(), {title}), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes) Abort();
    TStmtWaitCursor wait;
    FModule->CopyLinesFrom(sourceID);
    // The lines are closed and opened again so that the grid reads the copied rows. The list of
    // totals is refreshed next, as the copy can bring new total lines, and the details of the
    // current line come last.
    FModule->tblFStmtLin->Close();
    FModule->ReopenLines();
    FModule->RefreshTotalList();
    FModule->LoadLineDetails();
}

// ---- the copy dialog

TfrmCopyFS::TfrmCopyFS(QWidget* owner, int formatIndex, int statementID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorForm(owner), FFormatIndex(formatIndex), FStatementID(statementID), FTransaction(transaction), FDatabase(database)
{
    // Sets up the widgets and the query text. Database, transaction and parameters follow in
    // FormCreate, which also opens the query.
    setObjectName(QStringLiteral("frmCopyFS"));
    SetCaption(QStringLiteral("Copy From"));
    setFixedSize(380, 300);
    grdCopyFS = new TNvDBGrid;
    grdCopyFS->setParent(this);
    grdCopyFS->setObjectName(QStringLiteral("grdCopyFS"));
    grdCopyFS->setGeometry(8, 8, 364, 240);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setGeometry(196, 260, 84, 28);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    btnCancel->setAutoDefault(false);
    btnCancel->setGeometry(288, 260, 84, 28);
    qryCopyFrom = new TIBQuery;
    qryCopyFrom->SetName(QStringLiteral("qryCopyFrom"));
    // Offers statements whose format lies in the given range, leaving out those marked as default
    // and the statement being edited, sorted by title.
    qryCopyFrom->SetSQLText(QStringLiteral("select STMTID, STMTTITLE, ColumnFormat, IsDefault\nfrom FSTMT\n"
                                           "where (FormatIndex between :Index1 and :Index2) and (IsDefault = 0)\n"
                                           "and (StmtID <> :ID)\norder by STMTTITLE"));
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// The grid lets go of its source, then the source goes, then the query it points to. The query was
// created without an owner, so it is deleted here.
TfrmCopyFS::~TfrmCopyFS()
{
    grdCopyFS->SetDataSource(nullptr);
    dsCopyFrom.reset();
    qryCopyFrom->Close();
    delete qryCopyFrom;
}

void TfrmCopyFS::FormCreate(QObject* sender)
{
    qryCopyFrom->SetDatabase(FDatabase);
    qryCopyFrom->SetTransaction(FTransaction);
    // Formats 1 to 5 and 6 to 10 form two groups, and lines are offered from the statement's own
    // group alone: format 7 lists 6 to 10, format 5 lists 1 to 5. A format added to the list must
    // fit these bounds.
    const bool balance = FFormatIndex > 5;
    qryCopyFrom->ParamByName(QStringLiteral("Index1")).SetAsInteger(balance ? 6 : 1);
    qryCopyFrom->ParamByName(QStringLiteral("Index2")).SetAsInteger(balance ? 10 : 5);
    qryCopyFrom->ParamByName(QStringLiteral("ID")).SetAsInteger(FStatementID);
    qryCopyFrom->Open();
    qryCopyFrom->First();
    dsCopyFrom = std::make_unique<TDataSource>(qryCopyFrom);
    grdCopyFS->SetDataSource(dsCopyFrom.get());
    // The grid is a plain pick list: whole rows are selected, there are no titles, and no cell can
    // be edited.
    grdCopyFS->SetOptions((grdCopyFS->Options() | TDBGridOptions(dgRowSelect)) & ~TDBGridOptions(dgTitles | dgEditing));
    SetStmtColumns(grdCopyFS, {{"STMTTITLE", "Title", 180}, {"COLUMNFORMAT", "", 150}});
    grdCopyFS->OnDblClick = [this](TDBGrid*) { SetModalResult(mrOk); };
    LoadOwnLanguage();
    TAnchestorForm::FormCreate(sender);
}

// The id of the highlighted statement, or -1 when the query is closed or found nothing. OK on an
// empty list therefore ends like Cancel for the caller.
int TfrmCopyFS::SelectedID() const
{
    if (!qryCopyFrom->Active() || qryCopyFrom->IsEmpty()) return -1;
    return qryCopyFrom->FieldByName(QStringLiteral("STMTID"))->AsInteger();
}
