/*
 * Extends a themed data grid with title-click sorting, striped rows, text completion in the cell
 * editor and a column layout kept in an ini file. The sort state is a column position and a
 * direction tag, shared by the title click, the title mark, the order expressions and the layout
 * file. A title click updates that state first and can then rewrite the ORDER BY line of the
 * dataset's SQL and reopen it. Key and mouse handlers leave one-shot flags that the editor methods
 * consume when the editor opens. The free routines at the end work on a grid from outside, partly
 * by moving its selected column.
 */
#include "ui/NvDBGrid.h"

#include "ui/NvDBGridInplaceEdit.h"

#include "core/UtilitySettings.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "ui/SkinSettings.h"
#include "vcl/Dialogs.h"
#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include "vcl/Messages.h"

namespace NvDBGridText {
constinit TResString MENU_ONLY{"NVGRID_MENU_ONLY", "Use only menu item in this form!"};

// The message tables translate these texts.
const TResStringGroup NvDBGridTexts{&MENU_ONLY};
} // namespace NvDBGridText

using namespace gridcolors;

namespace NvDBGridDetail {

// Whether the keyboard focus sits in the main window's tree menu.
bool FocusInTreeMenu()
{
    QWidget* focused = QApplication::focusWidget();
    return focused && focused->parentWidget() &&
           focused->parentWidget()->objectName().compare(QStringLiteral("frmTreeViewMenu"), Qt::CaseInsensitive) == 0;
}

// The first focusable, visible, enabled control of the main window's active child window.
QWidget* FirstControlOfActiveChild()
{
    auto* main = qobject_cast<QWidget*>(WindowFromHandle(MainWindowHandle()));
    if (!main) return nullptr;
    QWidget* child = nullptr;
    if (auto* mdi = main->findChild<QMdiArea*>()) {
        // Without a main window, an MDI area or an active child the result is null, and MouseDown
        // then leaves the focus where it is.
        if (QMdiSubWindow* sub = mdi->activeSubWindow()) child = sub->widget();
    }
    if (!child) return nullptr;
    for (QWidget* w : child->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->isVisible() && w->isEnabled()) return w;
    return nullptr;
}

// The text with every CR LF pair as one space.
QString SingleLine(const QString& text)
{
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return s;
}

QWidget* OwnerFormOf(const QObject* o)
{
    // The search starts with the object itself and climbs until it meets a widget. An action is
    // not a widget, so its form is found through its parents; without a widget among them the
    // result is null.
    for (; o; o = o->parent())
        if (o->isWidgetType()) return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

} // namespace NvDBGridDetail

// ---------------------------------------------------------------- column

TnvExColumn::TnvExColumn(TDBGridColumns* collection)
    : TColumn(collection), FAutoSearchList(std::make_unique<QStringList>())
{
    // This covers columns created after the grid got its bitmap; those that exist already are
    // served by ApplyGridBitmapToColumns.
    if (auto* g = dynamic_cast<TCustomNVDBGrid*>(collection ? collection->Grid() : nullptr); g && !g->Bitmap().isNull())
        FBitmap = g->Bitmap();
}

TnvExColumn::~TnvExColumn()
{
    FAutoCompleteList = nullptr;
}

void TnvExColumn::SetOrderMenuItem(QAction* item)
{
    if (item) {
        QWidget* gridOwner = Grid() ? Grid()->window() : nullptr;
        QWidget* itemOwner = NvDBGridDetail::OwnerFormOf(item);
        // An item from another form, or one with no form at all, is refused with a message and the
        // previous item stays. A null item clears the link, and a column without a grid accepts
        // any item.
        if (gridOwner && itemOwner != gridOwner) {
            MessageDlg(NvDBGridText::MENU_ONLY.Text(), TMsgDlgType::mtInformation, mbOK);
            return;
        }
    }
    FOrderMenuItem = item;
}

void TnvExColumn::SetButtonStyle(TNvColumnButtonStyle v)
{
    FNvButtonStyle = v;
    // The base column knows fewer styles, so everything but ellipsis and none is passed down as
    // auto, while FNvButtonStyle keeps the exact value.
    TColumn::SetButtonStyle(v == cbsEllipsis ? TColumnButtonStyle::cbsEllipsis
                            : v == cbsNone   ? TColumnButtonStyle::cbsNone
                                             : TColumnButtonStyle::cbsAuto);
}

void TnvExColumn::Assign(const TColumn& source)
{
    TColumn::Assign(source);
    // A plain TColumn has no order expressions, so after assigning from one this column keeps
    // those it had.
    if (auto* s = dynamic_cast<const TnvExColumn*>(&source)) {
        FOrderSQLAsc = s->FOrderSQLAsc;
        FOrderSQLDesc = s->FOrderSQLDesc;
        FRptOrderSQLAsc = s->FRptOrderSQLAsc;
        FRptOrderSQLDesc = s->FRptOrderSQLDesc;
    }
}

// ---------------------------------------------------------------- grid

TCustomNVDBGrid::TCustomNVDBGrid(QWidget* parent)
    : TThemeDBGrid(parent), FAutoComplete(std::make_unique<TNvAutoComplete>())
{
    Canvas().Brush.Color = FRowColors.OddRow;
}

TCustomNVDBGrid::~TCustomNVDBGrid() = default;

void TCustomNVDBGrid::SetRowColors(const TRowColors* v)
{
    if (!v) return;
    FRowColors.Assign(*v);
    viewport()->update();
}

void TCustomNVDBGrid::SetBitmap(const QPixmap& v)
{
    FBitmap = v;
    ApplyGridBitmapToColumns(this);
}

TnvExColumn* TCustomNVDBGrid::ExColumn(int index) const
{
    // An index out of range gives null, as does a column of another class. This is what lets -1
    // stand for "not sorted" in FSortedColumn without further checks by the callers.
    return index >= 0 && index < Columns().Count() ? dynamic_cast<TnvExColumn*>(Columns().Items(index)) : nullptr;
}

TnvExColumn* TCustomNVDBGrid::SelectedExColumn() const { return ExColumn(SelectedIndex()); }

std::unique_ptr<TColumn> TCustomNVDBGrid::CreateColumn() { return std::make_unique<TnvExColumn>(&Columns()); }

TInplaceEdit* TCustomNVDBGrid::CreateEditor()
{
    auto* editor = new TNvDBGridInplaceEdit(this);
    editor->OnKeyPress = [this](TInplaceEdit* e, QChar& key) { EditorKeyPress(e, key); };
    return editor;
}

void TCustomNVDBGrid::LoadSortState(const QString& fileName)
{
    const TIniFile ini(fileName, false);
    // The number is the column's position at the time SaveGridLayout wrote it, so it fits once
    // LoadGridLayout has restored that column order. Only the state and the titles change here;
    // the dataset is not sorted.
    FSortedColumn = ini.ReadInteger(QStringLiteral("Sorted"), QStringLiteral("Column"), -1);
    FTagSort = ini.ReadInteger(QStringLiteral("Sorted"), QStringLiteral("Tag"), 0);
    InvalidateTitles();
}

QString TCustomNVDBGrid::CurrentOrderExpression() const
{
    const TnvExColumn* c = ExColumn(FSortedColumn);
    if (!c) return {};
    // Tag 0 prefers the ascending expression and any other tag the descending one; if the
    // preferred one is empty the other serves, so a column with a single expression sorts the same
    // way under both tags.
    if (FTagSort == 0) return c->OrderSQLAsc().isEmpty() ? c->OrderSQLDesc() : c->OrderSQLAsc();
    return c->OrderSQLDesc().isEmpty() ? c->OrderSQLAsc() : c->OrderSQLDesc();
}

QString TCustomNVDBGrid::ReportOrderExpression() const
{
    const TnvExColumn* c = ExColumn(FSortedColumn);
    if (!c) return {};
    // Unlike CurrentOrderExpression, there is no falling back: an empty expression for the current
    // direction is returned as empty.
    return FTagSort != 0 ? c->RptOrderSQLDesc() : c->RptOrderSQLAsc();
}

// ---- drawing

void TCustomNVDBGrid::DrawSortMark(const QRect& titleRect, TnvExColumn* column)
{
    // This is one pixel past the right edge. For a title at left 100 and width 80 it is 180, so
    // the ascending triangle has its tip at x 171 and its base from 168 to 174.
    const int r = titleRect.left() + titleRect.width();
    const int top = titleRect.top();
    std::vector<QPoint> points;
    // The mark needs an expression for exactly the current direction; when the order comes from
    // the opposite expression, no mark is drawn.
    if (FTagSort == 0 && !column->OrderSQLAsc().isEmpty())
        points = {QPoint(r - 9, top + 5), QPoint(r - 12, top + 11), QPoint(r - 6, top + 11)};
    else if (FTagSort == 1 && !column->OrderSQLDesc().isEmpty())
        points = {QPoint(r - 6, top + 5), QPoint(r - 12, top + 5), QPoint(r - 9, top + 11)};
    if (points.empty()) return;
    TGridCanvas& c = Canvas();
    const TGridCanvas::TPen pen = c.Pen;
    const TGridCanvas::TBrush brush = c.Brush;
    c.Pen.Color = FSortedColor;
    c.Brush.Color = FSortedColor;
    c.Brush.Clear = false;
    c.Polygon(points);
    // The canvas is shared with the rest of the painting, so pen and brush go back to what they
    // were.
    c.Pen = pen;
    c.Brush = brush;
}

void TCustomNVDBGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    // The title has to be painted first, or it would cover the mark.
    TThemeDBGrid::DrawCell(col, row, rect, state);
    // The sort mark lies in the title row, at the right edge of the sorted column's title.
    if (DesignMode() || FIsActivity || row >= TitleOffset() || col < IndicatorOffset()) return;
    // FSortedColumn counts data columns only, while col includes the indicator column when there
    // is one.
    if (col - IndicatorOffset() != FSortedColumn) return;
    if (TnvExColumn* c = ExColumn(FSortedColumn)) DrawSortMark(rect, c);
}

void TCustomNVDBGrid::DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    TField* field = column->Field();
    // A row without a record number has a value to show only while a new record is being inserted.
    const bool drawable = field && (DrawRecNo() > 0 || DataSet()->State() == TDataSetState::dsInsert);
    const QString text = drawable ? field->DisplayText() : QString();
    const bool multiLine = text.contains(QStringLiteral("\r\n"));
    auto drawContent = [&] {
        // Text with line breaks is written on one line, with each break as a space: "A\r\nB" shows
        // as "A B".
        if (multiLine) WriteCellText(rect, NvDBGridDetail::SingleLine(text), column->Alignment());
        else DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    if (multiLine) drawContent();
    TThemeDBGrid::DrawColumnCell(rect, dataCol, column, state);
    if (DesignMode()) return;
    if (!FRowColors.Colored || !DataSet()) return;
    TGridCanvas& c = Canvas();
    // In an activity grid a cell whose brush is already white, or whose column has a colour other
    // than the window colour, keeps its look.
    if (FIsActivity && (c.Brush.Color == gridcolors::clWhite || column->Color() != clWindow)) return;
    const int recNo = DrawRecNo();
    // Selection and focus come before the stripes. Otherwise records 1, 3, 5 take the odd colours
    // and 2, 4, 6 the even ones, with rows lacking a record number counted as odd.
    if (state & (gdSelected | gdFocused)) {
        c.Brush.Color = FRowColors.Highlight;
        c.FontColor = FRowColors.HighlightText;
    } else if (recNo <= 0 || recNo % 2 == 1) {
        c.Brush.Color = FRowColors.OddRow;
        c.FontColor = FRowColors.OddText;
    } else {
        c.Brush.Color = FRowColors.EvenRow;
        c.FontColor = FRowColors.EvenText;
    }
    c.Brush.Clear = false;
    // The fill wipes out everything painted in the cell so far, so the content has to be drawn
    // again in the new colours.
    c.FillRect(rect);
    drawContent();
}

// ---- sorting

void TCustomNVDBGrid::TitleClick(TColumn* column)
{
    // The flag swallows a single click and resets itself, so the next one sorts again.
    if (FSkipTitleClick) {
        FSkipTitleClick = false;
        return;
    }
    auto* ex = dynamic_cast<TnvExColumn*>(column);
    if (ex && ex->OrderMenuItem()) {
        ex->OrderMenuItem()->setCheckable(true);
        ex->OrderMenuItem()->setChecked(true);
    }
    if (ex && (!ex->OrderSQLAsc().isEmpty() || !ex->OrderSQLDesc().isEmpty())) {
        // Only a second click on the sorted column turns the direction. Another column takes over
        // the current one: after column 2 with tag 1, a click on column 4 gives column 4 with tag
        // 1.
        if (FSortedColumn == ex->Index()) FTagSort = FTagSort == 1 ? 0 : 1;
        FSortedColumn = ex->Index();
    }
    // The sort state is already updated at this point, so code run by the base click reads the new
    // column and direction.
    TThemeDBGrid::TitleClick(column);
    InvalidateTitles();
    // An order line index of 0 means the grid leaves the SQL alone, so the first line of a
    // statement cannot serve as the order line.
    if (DataSource() && FDataSetOrderIdx > 0) ApplySortToDataSet(ex);
}

void TCustomNVDBGrid::ApplySortToDataSet(TnvExColumn* column)
{
    TDataSet* ds = DataSet();
    QStringList* sql = nullptr;
    if (auto* q = dynamic_cast<TIBQuery*>(ds)) sql = &q->SQL();
    else if (auto* d = dynamic_cast<TIBDataSet*>(ds)) sql = &d->SelectSQL();
    if (!sql) return; // in-memory and other datasets have no statement lines

    // One list entry may hold several lines, so the text is split anew and the index counts real
    // lines. The entries "SELECT *\nFROM T" and "ORDER BY A" make three lines, and index 2 finds
    // the order.
    QStringList lines = sql->join(QLatin1Char('\n')).split(QLatin1Char('\n'));
    if (FDataSetOrderIdx >= lines.size())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(FDataSetOrderIdx));
    QString line = lines.at(FDataSetOrderIdx);
    if (column) {
        QString expr;
        if (FTagSort == 0) expr = column->OrderSQLAsc().isEmpty() ? column->OrderSQLDesc() : column->OrderSQLAsc();
        else expr = column->OrderSQLDesc().isEmpty() ? column->OrderSQLAsc() : column->OrderSQLDesc();
        // The whole line is replaced, so the order clause must stand alone on it; anything else
        // there would be lost. A column without expressions leaves the line as it is.
        if (!expr.isEmpty()) line = QStringLiteral("ORDER BY ") + expr;
    }

    // The record shown keeps its place after the reopen: it is found again by the values of
    // its plain data fields.
    QString keyFields;
    QVariantList keyValues;
    if (ds->Active() && !ds->IsEmpty()) {
        // Pending changes have to be settled before the values are read, since they are to
        // identify the record after the reopen.
        ds->CheckBrowseMode();
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField* f = ds->Fields(i);
            // Nulls, blobs, memos and floats are left out as poor search keys. A record with ID 7,
            // an empty NAME, a float PRICE and CODE "A" gives "ID;CODE" with the values 7 and "A".
            // Names and values are added together, so the two lists stay in step.
            if (f->FieldKind() != TFieldKind::fkData || f->IsNull()) continue;
            if (f->DataType() == TFieldType::ftBlob || f->DataType() == TFieldType::ftMemo ||
                f->DataType() == TFieldType::ftFloat)
                continue;
            if (!keyFields.isEmpty()) keyFields += QLatin1Char(';');
            keyFields += f->FieldName();
            keyValues.append(f->Value());
        }
    }

    // A new statement text starts with fresh parameters: carry the values over by name, so a
    // list whose select takes parameters shows the same rows in the new order.
    std::vector<std::pair<QString, Variant>> paramValues;
    auto* ibds = dynamic_cast<TIBCustomDataSet*>(ds);
    if (ibds)
        for (int i = 0, n = ibds->ParamCount(); i < n; ++i)
            paramValues.emplace_back(ibds->QSelect().Params(i).Name(), ibds->QSelect().Params(i).AsVariant());

    // A closed dataset takes the order for its next opening.
    if (!ds->Active()) {
        lines[FDataSetOrderIdx] = line;
        *sql = lines;
        return;
    }
    // The editor belongs to a cell of the record that is about to go, so it closes before the
    // dataset does.
    HideEditor();
    ds->Close();
    lines[FDataSetOrderIdx] = line;
    *sql = lines;
    if (ibds && !paramValues.empty()) {
        // Values must be back before Open runs the query. They are matched by name without regard
        // to case, not by position, and the first one saved under a name is used.
        for (int i = 0, n = ibds->ParamCount(); i < n; ++i) {
            TIBSQLParam& p = ibds->QSelect().Params(i);
            for (const auto& [name, value] : paramValues)
                if (name.compare(p.Name(), Qt::CaseInsensitive) == 0) {
                    p.SetAsVariant(value);
                    break;
                }
        }
    }
    ds->Open();
    // With an empty dataset, or a record without usable fields, there is nothing to search for and
    // the position after Open stands.
    if (!keyFields.isEmpty()) ds->Locate(keyFields, keyValues);
}

// ---- editor

void TCustomNVDBGrid::EditorKeyPress(TInplaceEdit* editor, QChar& key)
{
    // Enter is not text and must not trigger a completion.
    if (key == QChar(13)) return;
    TnvExColumn* column = SelectedExColumn();
    // A number's cell takes every character as typed: a letter dropped here would make another
    // amount of "25OO000" (O for 0). The field refuses the text as a whole when the cell is left.
    if (column && column->UseAutoSearch() && column->AutoSearchList()) {
        if (FAutoComplete->CompleteKeyPress(editor, key, editor->selectionStart(), *column->AutoSearchList())) {
            // The completed text is in the editor at this point; it is handed to the grid as the
            // cell's edit text only if the grid permits a change.
            if (CanEditModify()) SetEditText(Col(), Row(), editor->text());
        }
    }
}

bool TCustomNVDBGrid::CanEditShow()
{
    const bool allowed = TThemeDBGrid::CanEditShow();
    // The flag comes from F2 or from releasing the mouse button and is spent here, whether or not
    // the editor may show.
    if (FCaretFlag) {
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            // The caret goes to where the selection ended: with characters 1 to 3 of "12345"
            // selected, it lands at position 4.
            const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
            edit->deselect();
            edit->setCursorPosition(end);
        } else {
            // The editor is about to appear: its selection collapses once it shows.
            FCollapseSelection = true;
        }
        FCaretFlag = false;
    }
    if (allowed) ApplySkinToGridCalendar(this);
    return allowed;
}

void TCustomNVDBGrid::EditorShown()
{
    TThemeDBGrid::EditorShown();
    if (!FCollapseSelection) return;
    // Cleared before use, so an editor opened later by other means keeps its selection.
    FCollapseSelection = false;
    if (TInplaceEdit* e = InplaceEditor()) {
        e->deselect();
        e->setCursorPosition(e->text().length());
    }
}

// ---- keys and mouse

void TCustomNVDBGrid::KeyDown(int& key, TShiftState shift)
{
    // Each key sets the flag anew, so one left over from the mouse is dropped by the next key
    // other than F2.
    FCaretFlag = key == Qt::Key_F2;
    // Ctrl+Delete, which deletes the record in a VCL grid, stops here and never reaches the base
    // class.
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
        return;
    }
    TThemeDBGrid::KeyDown(key, shift);
}

void TCustomNVDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A click in the grid while the tree menu holds the focus first moves the focus into the
    // active child window, before the base class handles the press.
    if (NvDBGridDetail::FocusInTreeMenu() && !hasFocus() && parentWidget()) {
        if (QWidget* target = NvDBGridDetail::FirstControlOfActiveChild()) target->setFocus(Qt::MouseFocusReason);
    }
    TThemeDBGrid::MouseDown(button, shift, x, y);
}

void TCustomNVDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Set before the base call, because that call may open the editor, and CanEditShow reads the
    // flag then.
    FCaretFlag = true;
    TThemeDBGrid::MouseUp(button, shift, x, y);
}

// ---------------------------------------------------------------- scroll bars

static Qt::ScrollBarPolicy NvDBGridPolicyOf(TScrollBarStatus s)
{
    switch (s) {
    case sbAlways: return Qt::ScrollBarAlwaysOn;
    case sbNone: return Qt::ScrollBarAlwaysOff;
    default: return Qt::ScrollBarAsNeeded;
    }
}

void TNvDBGrid::SetVScrollBarStatus(TScrollBarStatus v)
{
    FVScrollBarStatus = v;
    setVerticalScrollBarPolicy(NvDBGridPolicyOf(v));
}

void TNvDBGrid::SetHScrollBarStatus(TScrollBarStatus v)
{
    FHScrollBarStatus = v;
    setHorizontalScrollBarPolicy(NvDBGridPolicyOf(v));
}

// ---------------------------------------------------------------- free routines

QString GetAppDataFolder(const QString& defaultFolder)
{
    QString result = GetUserDataFolder(defaultFolder);
    if (!result.isEmpty()) QDir().mkpath(result);
    return result;
}

QString GridLayoutFileName(const QString& folder, const QString& name)
{
    // No separator is added, so the folder must end with one: "C:/Data/" and "Items" give
    // "C:/Data/Items_DBGrid.ini".
    return folder + name + QStringLiteral("_DBGrid.ini");
}

void SaveGridLayout(TCustomNVDBGrid* grid, const QString& fileName)
{
    TIniFile ini(fileName, false);
    // Written afresh, in column order, so that reading the keys in file order restores it.
    ini.EraseSection(QStringLiteral("Width"));
    ini.EraseSection(QStringLiteral("Index"));
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* c = grid->Columns().Items(i);
        // The field name is the key, so a column without one cannot be stored. It still counts in
        // the positions written for the others.
        if (c->FieldName().isEmpty()) continue;
        ini.WriteInteger(QStringLiteral("Width"), c->FieldName(), c->Width());
        ini.WriteInteger(QStringLiteral("Index"), c->FieldName(), i);
    }
    ini.WriteInteger(QStringLiteral("Sorted"), QStringLiteral("Column"), grid->SortedColumn());
    ini.WriteInteger(QStringLiteral("Sorted"), QStringLiteral("Tag"), grid->TagSort());
    ini.UpdateFile();
}

void LoadGridLayout(TCustomNVDBGrid* grid, const QString& fileName)
{
    const TIniFile ini(fileName, false);
    struct EventsOff {
        TCustomNVDBGrid* Grid;
        std::function<void(TDBGrid*)> Enter, Exit;
        // Looking up a column also selects it, which would fire the form's column events for every
        // key. They are set aside for the whole load, and the destructor puts them back even when
        // an exception leaves the loop.
        explicit EventsOff(TCustomNVDBGrid* g) : Grid(g), Enter(std::move(g->OnColEnter)), Exit(std::move(g->OnColExit))
        {
            g->OnColEnter = nullptr;
            g->OnColExit = nullptr;
        }
        ~EventsOff()
        {
            Grid->OnColEnter = std::move(Enter);
            Grid->OnColExit = std::move(Exit);
        }
    } off(grid);
    for (const QString& key : ini.ReadSection(QStringLiteral("Width"))) {
        // -2 stands for a width that is missing or not a number, and such a key is skipped, as is
        // a field the grid no longer has.
        const int width = ini.ReadInteger(QStringLiteral("Width"), key, -2);
        if (width == -2) continue;
        TnvExColumn* column = SelectGridColumnByField(grid, key);
        if (!column) continue;
        column->SetWidth(width);
        const int index = ini.ReadInteger(QStringLiteral("Index"), key, -1);
        // Width and index are written as a pair, so a width without a valid index is an error.
        // Columns handled before it keep their new settings.
        if (!ini.ValueExists(QStringLiteral("Index"), key) || index < 0)
            throw Exception(QStringLiteral("Invalid column index for \"%1\" in %2").arg(key, fileName));
        // Keys come in the saved order, left to right, so each move settles one place and later
        // moves shift only columns to its right. From A, B, C with C, A, B saved, moving C to 0
        // already gives the result. A position past the last column is ignored.
        if (index < grid->Columns().Count()) column->SetIndex(index);
    }
}

TnvExColumn* SelectGridColumnByField(TCustomNVDBGrid* grid, const QString& fieldName)
{
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* c = grid->Columns().Items(i);
        if (c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) {
            // The found column becomes the selected one, even if it is of another class and the
            // result is therefore null.
            grid->SetSelectedIndex(i);
            return dynamic_cast<TnvExColumn*>(c);
        }
    }
    return nullptr;
}

TnvExColumn* GetGridColumn(TCustomNVDBGrid* grid, int index) { return grid->ExColumn(index); }

TInplaceEdit* GetGridInplaceEditor(TCustomNVDBGrid* grid) { return grid->InplaceEditor(); }

void ApplyGridBitmapToColumns(TCustomNVDBGrid* grid)
{
    if (grid->Bitmap().isNull()) return;
    grid->BeginUpdateLayout();
    // Only columns without a bitmap take the grid's, so a picture set before, by the column or by
    // an earlier call, stays.
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (TnvExColumn* c = grid->ExColumn(i); c && c->Bitmap().isNull()) c->SetBitmap(grid->Bitmap());
    grid->EndUpdateLayout();
}

static QString NvDBGridEditText(TCustomNVDBGrid* grid)
{
    // An existing editor holds the text as typed so far; without one the grid's own edit text for
    // the current cell is used.
    if (TInplaceEdit* e = grid->InplaceEditor()) return e->text();
    return grid->GetEditText(grid->Col(), grid->Row());
}

bool IsGridEditTextListed(TCustomNVDBGrid* grid)
{
    if (!grid->EditorAllowed()) return true;
    TnvExColumn* c = grid->SelectedExColumn();
    // True means there is no objection: a grid that allows no editor, or a column without
    // automatic search or a list, has nothing to check against.
    if (!c || !c->UseAutoSearch() || !c->AutoSearchList()) return true;
    return TNvAutoComplete::IsTextInList(NvDBGridEditText(grid), c->AutoSearchList());
}

bool IsGridEditTextKnown(TCustomNVDBGrid* grid)
{
    if (!grid->EditorAllowed()) return true;
    TnvExColumn* c = grid->SelectedExColumn();
    if (!c || !c->UseAutoSearch() || !c->AutoSearchList() || !c->AutoCompleteList()) return true;
    // Here the text is checked by the kind of the completion list, not against the column's own
    // search list as in IsGridEditTextListed, so a column lacking either list passes unchecked.
    return TNvAutoComplete::TextExists(NvDBGridEditText(grid), c->AutoCompleteList()->Kind());
}

