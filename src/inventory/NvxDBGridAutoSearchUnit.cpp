/*
 * Opens a search dialog from a grid cell and puts the value chosen there back into the cell. A
 * numeric tag picks the subclass, which supplies the dialog, its query and its result; the shared
 * path runs through Init, Execute, ApplyResult and HandOnSaveKey. The target is either a
 * data-aware grid (FGrid) or a cell object (FCell), and the shared methods branch on FCell. For
 * data-aware grids, the key handler keeps the cell's former text in the editor property
 * autoSearchBefore, so that a cancelled search or a refused row can bring it back.
 */
#include "inventory/NvxDBGridAutoSearchUnit.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/UtilityText.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ItemSearchForm.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "ui/SearchForms.h"
#include "vcl/DBGrids.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// Another pop-up of that dialog is open already (the object's own dialog does not count).
bool otherWindowNamed(const QString& name, const QWidget* own)
{
    // Dialogs are recognised by objectName, so the names passed by the IsFormOpen methods must
    // match those of the forms. Hidden windows do not count. Before Init there is no own dialog
    // yet, and any visible one of that name blocks the search.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != own && w->objectName() == name && w->isVisible())
            return true;
    return false;
}

// Gives null for a null grid or one of another class; the key and button routines then do nothing.
TCustomNVDBGrid* nvGrid(TDBGrid* grid)
{
    return dynamic_cast<TCustomNVDBGrid*>(grid);
}

// Runs the entry form's own checks of the row (before insert on an empty cell, before edit
// otherwise) when the row is not being edited yet; the row's state does not change.
void PrepareGridRowForSearch(TCustomNVDBGrid* grid)
{
    TDataSet* ds = grid->DataSet();
    TField* field = grid->SelectedField();
    if (!ds || !field)
        return;
    const TDataSetState state = ds->State();
    if (state == TDataSetState::dsInsert || state == TDataSetState::dsEdit)
        return;
    // The handler is called directly, without Edit or Append. If it throws, the exception leaves
    // RunGridAutoSearch before a dialog is built, and GridKeyPressAutoSearch puts the cell's text
    // back.
    const TDataSetNotifyEvent& check = field->AsString().isEmpty() ? ds->BeforeInsert : ds->BeforeEdit;
    if (check)
        check(ds);
}

} // namespace

// ---- the pop-up

TShowAutoSearch::TShowAutoSearch(TCustomNVDBGrid* grid, const QString& alias, const QString& sqlText)
    : FGrid(grid), FSQLText(sqlText), FAlias(alias)
{
}

TShowAutoSearch::TShowAutoSearch(TAutoSearchCell* cell, const QString& alias, const QString& sqlText)
    : FCell(cell), FSQLText(sqlText), FAlias(alias)
{
}

// The dialog lives no longer than this object, so its result has to be read before the object
// goes. Deleting a null pointer does nothing, which covers a search that never reached Init.
TShowAutoSearch::~TShowAutoSearch()
{
    delete FForm;
}

// Kept out of the constructor because CreateForm is virtual: a call from the base constructor
// would not reach the subclass. A second call keeps the dialog already made.
void TShowAutoSearch::Init()
{
    if (!FForm)
        FForm = CreateForm(FCell ? FCell->OwnerWindow() : FGrid ? FGrid->window() : nullptr);
}

// The cell's or the data set's own database comes first, so the dialog reads the same data as the
// grid; the application's database is the fallback.
TIBDatabase* TShowAutoSearch::GridDatabase() const
{
    if (FCell)
        return FCell->Database() ? FCell->Database() : GetIBDatabase();
    if (auto* ds = dynamic_cast<TIBCustomDataSet*>(FGrid ? FGrid->DataSet() : nullptr); ds && ds->Database())
        return ds->Database();
    return GetIBDatabase();
}

// Unlike the database, the transaction has no fallback: a grid whose data set is not a
// TIBCustomDataSet yields null.
TIBTransaction* TShowAutoSearch::GridTransaction() const
{
    if (FCell)
        return FCell->Transaction();
    if (auto* ds = dynamic_cast<TIBCustomDataSet*>(FGrid ? FGrid->DataSet() : nullptr))
        return ds->Transaction();
    return nullptr;
}

void TShowAutoSearch::BindDatabase()
{
    GetQuery().SetDatabase(GridDatabase());
}

void TShowAutoSearch::SetStatement(const QStringList& lines)
{
    GetQuery().SQL() = lines;
}

// Needs Init first; without a dialog it returns false. True means that OK was chosen and a
// non-empty value was written to the cell.
bool TShowAutoSearch::Execute()
{
    if (!FForm || IsFormOpen())
        return false;
    // The query is closed before its database and statement change.
    GetQuery().Close();
    BindDatabase();
    // The alias counts only together with a statement from the caller; given alone it is ignored,
    // and the dialog keeps its own query.
    if (!FSQLText.isEmpty()) {
        SetStatement(FSQLText.split(QLatin1Char('\n')));
        if (!FAlias.isEmpty())
            SetAlias(FAlias);
    }
    OpenQuery();
    if (FCell) {
        Seed(FCell->TypedText());
    } else {
        // The text typed into the cell lives in the dialog now: the cell keeps what it held
        // before the key until a row is chosen.
        TInplaceEdit* editor = FGrid->InplaceEditor();
        const QString typed = editor ? editor->text() : QString();
        Seed(typed);
        // The property is set only when a typed or pasted key opened the search. If the cell held
        // 1200 and the clerk typed 5, the dialog is seeded with 5 and the cell shows 1200 again,
        // which a cancel then leaves in place. Clearing the property keeps a later search from the
        // button from restoring an old text.
        if (editor && editor->property("autoSearchBefore").isValid()) {
            editor->SetEditText(editor->property("autoSearchBefore").toString());
            editor->setProperty("autoSearchBefore", QVariant());
        }
    }
    if (FForm->ShowModal() != mrOk || GetResult().isEmpty())
        return false;
    ApplyResult();
    HandOnSaveKey();
    return true;
}

void TShowAutoSearch::HandOnSaveKey()
{
    // Ctrl+S typed into the dialog took the row found and means "save": once the dialog is gone
    // and the cell holds the choice, the key reaches the entry form as if typed in the cell (a
    // plain table grid's window is told directly), once.
    auto* search = dynamic_cast<TNvSearchForm*>(FForm);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+S is not passed on.
    if (!search || search->PassOnKey() != Qt::Key_S || search->PassOnModifiers() != Qt::ControlModifier)
        return;
    if (FCell) {
        FCell->Save();
        return;
    }
    if (!FGrid)
        return;
    // Posted rather than sent: the events wait until control is back in the event loop, when
    // Execute has returned and the dialog is destroyed. Qt takes ownership of posted events, so
    // they are not deleted here.
    QCoreApplication::postEvent(FGrid, new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
    QCoreApplication::postEvent(FGrid, new QKeyEvent(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier));
}

void TShowAutoSearch::ApplyResult()
{
    const QString result = GetResult();
    if (FCell) {
        FCell->Write(result);
        return;
    }
    TField* field = FGrid->SelectedField();
    // The choice goes into the open editor, the grid's cell text and the field, so that none of
    // them still holds the old value when the selection moves on.
    if (TInplaceEdit* editor = FGrid->InplaceEditor(); editor && FGrid->EditorMode())
        editor->SetEditText(result);
    FGrid->SetEditText(FGrid->Col(), FGrid->Row(), result);
    if (TDataSet* ds = FGrid->DataSet(); ds && field) {
        // A field can be written only while its data set is inserting or editing. From browse
        // state an empty set gets a new row, since there is none to edit; a set already in insert
        // or edit state is left as it is.
        if (ds->State() == TDataSetState::dsBrowse) {
            if (ds->IsEmpty())
                ds->Append();
            else
                ds->Edit();
        }
        field->SetAsString(result);
    }
    FGrid->setFocus(Qt::OtherFocusReason);
    // On to the next column, except from the last: with 5 columns, index 4 gives 5 < 5, which is
    // false, and the selection stays.
    if (FGrid->SelectedIndex() + 1 < FGrid->Columns().Count())
        FGrid->SetSelectedIndex(FGrid->SelectedIndex() + 1);
}

// ---- accounts

TfrmGLAccountSearch* TShowGLAccountAutoSearch::Search() const
{
    // The cast is unchecked and holds because CreateForm of this same class made the form. Usable
    // only after Init.
    return static_cast<TfrmGLAccountSearch*>(Form());
}

TAnchestorForm* TShowGLAccountAutoSearch::CreateForm(QWidget* owner)
{
    auto* form = new TfrmGLAccountSearch(owner);
    form->AfterConstruction();
    return form;
}

// The base part binds the query; the dialog gets the database as well. Unlike the item and
// warehouse searches, no transaction is passed.
void TShowGLAccountAutoSearch::BindDatabase()
{
    TShowAutoSearch::BindDatabase();
    Search()->Bind(GridDatabase());
}

bool TShowGLAccountAutoSearch::IsFormOpen() const
{
    return otherWindowNamed(QStringLiteral("frmGLAccountSearch"), Form());
}

TIBQuery& TShowGLAccountAutoSearch::GetQuery() { return Search()->tblGLAccnt(); }
QString TShowGLAccountAutoSearch::GetAlias() const { return Search()->TableAlias; }
void TShowGLAccountAutoSearch::SetAlias(const QString& alias) { Search()->TableAlias = alias; }
QString TShowGLAccountAutoSearch::GetResult() const { return Search()->GetGLAccount(); }
void TShowGLAccountAutoSearch::Seed(const QString& text) { Search()->FindAccount(text); }
void TShowGLAccountAutoSearch::OpenQuery() { Search()->OpenQuery(); }
// Hands the lines to the dialog instead of writing the query's SQL directly as the base method
// does.
void TShowGLAccountAutoSearch::SetStatement(const QStringList& lines) { Search()->SetStatement(lines); }

// ---- items

TfrmItemSearch* TShowItemAutoSearch::Search() const
{
    return static_cast<TfrmItemSearch*>(Form());
}

TAnchestorForm* TShowItemAutoSearch::CreateForm(QWidget* owner)
{
    auto* form = new TfrmItemSearch(owner);
    form->AfterConstruction();
    return form;
}

void TShowItemAutoSearch::BindDatabase()
{
    TShowAutoSearch::BindDatabase();
    Search()->Bind(GridDatabase(), GridTransaction());
}

bool TShowItemAutoSearch::IsFormOpen() const
{
    return otherWindowNamed(QStringLiteral("frmItemSearch"), Form());
}

TIBQuery& TShowItemAutoSearch::GetQuery() { return Search()->qryItem; }
QString TShowItemAutoSearch::GetAlias() const { return FItemAlias; }
void TShowItemAutoSearch::SetAlias(const QString& alias) { FItemAlias = alias; }
// Trimmed, so that a number made only of blanks is empty and Execute treats it as no choice.
QString TShowItemAutoSearch::GetResult() const { return Search()->GetSelectedItemNo().trimmed(); }
void TShowItemAutoSearch::Seed(const QString& text) { Search()->StartSearch(text); }
void TShowItemAutoSearch::OpenQuery() { Search()->OpenItems(); }

// ---- warehouses

TfrmWarehouseSearch* TShowWarehouseAutoSearch::Search() const
{
    return static_cast<TfrmWarehouseSearch*>(Form());
}

TAnchestorForm* TShowWarehouseAutoSearch::CreateForm(QWidget* owner)
{
    auto* form = new TfrmWarehouseSearch(owner);
    form->AfterConstruction();
    return form;
}

void TShowWarehouseAutoSearch::BindDatabase()
{
    TShowAutoSearch::BindDatabase();
    Search()->Bind(GridDatabase(), GridTransaction());
}

bool TShowWarehouseAutoSearch::IsFormOpen() const
{
    return otherWindowNamed(QStringLiteral("frmWarehouseSearch"), Form());
}

TIBQuery& TShowWarehouseAutoSearch::GetQuery() { return Search()->Query; }
QString TShowWarehouseAutoSearch::GetAlias() const { return QString(); }
void TShowWarehouseAutoSearch::SetAlias(const QString&)
{
    // Execute comes here only when both a statement and an alias are given, so a warehouse search
    // with its own statement must be started with an empty alias.
    throw Exception(QStringLiteral("not supported"));
}
QString TShowWarehouseAutoSearch::GetResult() const { return Search()->GetWarehouseName(); }
void TShowWarehouseAutoSearch::Seed(const QString& text) { Search()->FindWarehouse(text); }
void TShowWarehouseAutoSearch::OpenQuery() { Search()->OpenQuery(); }

// ---- the routines a grid calls

bool IsAutoSearchWanted(TDBGrid* grid)
{
    // The search opens by key only in a cell with an editor, a field with a positive tag and the
    // preference switched on.
    TInplaceEdit* editor = grid ? grid->InplaceEditor() : nullptr;
    TField* field = grid ? grid->SelectedField() : nullptr;
    if (!editor || !field || field->Tag() <= 0 || !TPreferenceData::GetAutoShowSearchForm())
        return false;
    // A clerk who has started to edit a value keeps typing in the cell.
    const bool untouched = editor->text().isEmpty() || (editor->hasSelectedText() && editor->selectedText() == editor->text());
    // A value selected as a whole counts as untouched, since the next key would replace it: 1200
    // fully selected opens the search, 1200 with only the caret in it does not. Fields with
    // RESERVED in their name are left out whatever their tag.
    return untouched && !field->FieldName().contains(QLatin1String("RESERVED"), Qt::CaseInsensitive);
}

namespace {
// Target is a grid or a cell pointer and selects the matching constructor. An unknown tag gives
// null, which both callers turn into false.
template <class Target>
std::unique_ptr<TShowAutoSearch> NewAutoSearch(int tag, Target target, const QString& sqlText, const QString& alias)
{
    switch (tag) {
    case AutoSearchAccountTag: return std::make_unique<TShowGLAccountAutoSearch>(target, alias, sqlText);
    case AutoSearchItemTag: return std::make_unique<TShowItemAutoSearch>(target, alias, sqlText);
    case AutoSearchWarehouseTag: return std::make_unique<TShowWarehouseAutoSearch>(target, alias, sqlText);
    default: return nullptr;
    }
}
} // namespace

bool RunGridAutoSearch(TCustomNVDBGrid* grid, const QString& sqlText, const QString& alias)
{
    TField* field = grid ? grid->SelectedField() : nullptr;
    if (!field)
        return false;
    std::unique_ptr<TShowAutoSearch> search = NewAutoSearch(field->Tag(), grid, sqlText, alias);
    // Asked before Init, so no second dialog is built while one is showing. The row check comes
    // next, so a refused row shows no dialog either.
    if (!search || search->IsFormOpen())
        return false;
    PrepareGridRowForSearch(grid);
    search->Init();
    return search->Execute();
}

// The cell is only borrowed and must outlive the call. There is no row check here, as a cell has
// no data set of its own.
bool RunCellAutoSearch(TAutoSearchCell& cell, int tag, const QString& sqlText, const QString& alias)
{
    std::unique_ptr<TShowAutoSearch> search = NewAutoSearch(tag, &cell, sqlText, alias);
    if (!search || search->IsFormOpen())
        return false;
    search->Init();
    return search->Execute();
}

// Tells whether a key should open the search and gives the text to start with; typed is meaningful
// only when the result is true.
bool IsTableCellAutoSearchKey(const QKeyEvent* key, QString& typed)
{
    if (!key || !TPreferenceData::GetAutoShowSearchForm())
        return false;
    // The keypad flag is dropped so that digits from the numeric pad count like the others.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Tested before the modifier check below, which would refuse it because of Ctrl. An empty last
    // line on the clipboard opens nothing.
    if (key->key() == Qt::Key_V && mods == Qt::ControlModifier) {
        typed = GetLastLine(QGuiApplication::clipboard()->text());
        return !typed.isEmpty();
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    // Keys that yield no single character, such as arrows, are refused, and so are control
    // characters: Tab is 9, Return 13, Escape 27 and Delete 127.
    if (text.size() != 1 || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return false;
    typed = text;
    return true;
}

// ---- a cell of a plain table grid

TTableAutoSearchCell::TTableAutoSearchCell(QTableWidget* grid, int row, int column, const QString& typed, TIBDatabase* database,
                                           TIBTransaction* transaction)
    : FGrid(grid), FRow(row), FColumn(column), FTyped(typed), FDatabase(database), FTransaction(transaction)
{
}

QWidget* TTableAutoSearchCell::OwnerWindow() const { return FGrid ? FGrid->window() : nullptr; }

void TTableAutoSearchCell::Write(const QString& value)
{
    if (!FGrid)
        return;
    FGrid->setFocus(Qt::OtherFocusReason);
    // On to the next cell the clerk types into (read-only ones are passed over) before the
    // value goes in: an editor still open on the cell closes first, so that the text it holds
    // is never written over the choice.
    int next = FColumn;
    for (int c = FColumn + 1; c < FGrid->columnCount(); ++c) {
        const QTableWidgetItem* item = FGrid->item(FRow, c);
        // A cell without an item counts as editable. From column 1, with column 2 read-only and
        // column 3 empty, next becomes 3.
        if (!item || (item->flags() & Qt::ItemIsEditable)) {
            next = c;
            break;
        }
    }
    // With nothing editable to the right, next is still this column, and making the current cell
    // current again would not close its editor. Stepping aside first does: from column 4 to 0 and
    // back, from column 0 to 1 and back.
    if (next == FColumn)
        FGrid->setCurrentCell(FRow, FColumn == 0 ? 1 : 0);
    FGrid->setCurrentCell(FRow, next);
    QTableWidgetItem* item = FGrid->item(FRow, FColumn);
    if (!item) {
        item = new QTableWidgetItem;
        // The table takes ownership of the new item.
        FGrid->setItem(FRow, FColumn, item);
    }
    item->setText(value);
}

void TTableAutoSearchCell::Save()
{
    if (OnSave)
        OnSave();
}

// The button asks for the search outright, so neither the preference nor an edited text holds it
// back; a positive tag is enough.
void GridEditButtonAutoSearch(TDBGrid* grid, const QString& sqlText, const QString& alias)
{
    TCustomNVDBGrid* nv = nvGrid(grid);
    if (!nv)
        return;
    if (TInplaceEdit* editor = nv->InplaceEditor(); editor && editor->isVisible() && !editor->hasFocus())
        editor->setFocus(Qt::OtherFocusReason);
    TField* field = nv->SelectedField();
    if (field && field->Tag() > 0)
        RunGridAutoSearch(nv, sqlText, alias);
}

// key works both ways: it is set to a null character when it has been used up here, so that the
// caller does not type it as well. Escape and Return pass through unchanged, while a line feed is
// swallowed.
void GridKeyPressAutoSearch(TDBGrid* grid, QChar& key, const QString& sqlText, const QString& alias)
{
    TCustomNVDBGrid* nv = nvGrid(grid);
    if (!nv || key == QChar(u'\x1b') || key == QChar(u'\r'))
        return;
    if (key == QChar(u'\n')) {
        key = QChar();
        return;
    }
    // Character 0x16 is what Ctrl+V produces; it lies below 32 and so needs its own test.
    const bool paste = key == QChar(u'\x16');
    if (!(paste || key.unicode() >= 32) || !IsAutoSearchWanted(nv))
        return;
    TInplaceEdit* editor = nv->InplaceEditor();
    const QString text = paste ? GetLastLine(QGuiApplication::clipboard()->text()) : QString(key);
    // Stored before the new text overwrites it; Execute or the handler below puts it back. The
    // editor cannot be null here, as IsAutoSearchWanted has checked it.
    editor->setProperty("autoSearchBefore", editor->text());
    editor->SetEditText(text);
    editor->setCursorPosition(text.size());
    key = QChar();
    // Execute may already have restored the text and cleared the property before something threw,
    // hence the isValid test. The exception goes on to the caller so that the clerk still learns
    // the reason.
    try {
        RunGridAutoSearch(nv, sqlText, alias);
    } catch (...) {
        // The entry form refused the row: the cell keeps what it held.
        if (editor->property("autoSearchBefore").isValid()) {
            editor->SetEditText(editor->property("autoSearchBefore").toString());
            editor->setProperty("autoSearchBefore", QVariant());
        }
        throw;
    }
}

void EditGridCellOnKey(TDBGrid* grid, int& key, Qt::KeyboardModifiers shift, const QString& sqlText, const QString& alias)
{
    TCustomNVDBGrid* nv = nvGrid(grid);
    if (!nv || key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
        return;
    // Editing begins before the paste test, because IsAutoSearchWanted needs the cell's editor.
    BeginGridCellEdit(nv);
    // Ctrl+V reaches the grid as a key, not as a character: it is the paste the pop-up takes.
    if (key == Qt::Key_V && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier && IsAutoSearchWanted(nv)) {
        QChar paste(u'\x16');
        GridKeyPressAutoSearch(nv, paste, sqlText, alias);
        key = 0;
    }
}
