/*
 * Shows the records of a dataset as a table and edits them in place, on top of a Qt table view
 * that supplies geometry, scrolling and headers. The dataset's cursor decides which row is
 * current: its notifications arrive through the link and repaint or reset the model, while clicks,
 * keys and wheel turns become cursor moves. Cells, titles and indicators are painted through one
 * canvas that PaintCell lends a painter. Typed text waits in FEditText, marked by FEditModified,
 * until UpdateData hands it to the field, so that has to run before the column or record changes.
 * FApplying and FSyncing keep the grid's own changes from being taken for the user's.
 */
#include "DBGrids.h"

#include "vcl/Consts.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>
#include <algorithm>
#include <utility>

using namespace gridcolors;

// ---------------------------------------------------------------- colours

// ---------------------------------------------------------------- canvas

void TGridCanvas::Attach(QPainter* painter, bool rightToLeft)
{
    // The painter is borrowed, not owned: PaintCell attaches it before a cell is drawn and
    // detaches it afterwards. The drawing methods test FPainter, so a call without a painter draws
    // nothing, while TextWidth and TextHeight need just the font.
    FPainter = painter;
    FRightToLeft = rightToLeft;
}

void TGridCanvas::FillRect(const QRect& r)
{
    // A clear brush leaves whatever is already behind the rectangle, which lets a handler write
    // text over its own background.
    if (!FPainter || Brush.Clear) return;
    FPainter->fillRect(r, ColorToQColor(Brush.Color));
}

// Fills the whole rectangle and then writes the text clipped to it, so a long text cannot run into
// the next cell. y is the top of the text, whereas drawText wants the baseline: with y 3 and an
// ascent of 12 the baseline is at 15. IntersectClip keeps the clip the painter already had.
void TGridCanvas::TextRect(const QRect& r, int x, int y, const QString& text)
{
    if (!FPainter) return;
    FillRect(r);
    FPainter->save();
    FPainter->setClipRect(r, Qt::IntersectClip);
    FPainter->setFont(Font);
    FPainter->setPen(ColorToQColor(FontColor));
    const QFontMetrics fm(Font);
    FPainter->drawText(QPoint(x, y + fm.ascent()), text);
    FPainter->restore();
}

// Unlike TextRect this does not clip, and the background covers just the area of the text itself.
// The caller has to see to it that the text fits.
void TGridCanvas::TextOut(int x, int y, const QString& text)
{
    if (!FPainter) return;
    const QFontMetrics fm(Font);
    if (!Brush.Clear) FPainter->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ColorToQColor(Brush.Color));
    FPainter->save();
    FPainter->setFont(Font);
    FPainter->setPen(ColorToQColor(FontColor));
    FPainter->drawText(QPoint(x, y + fm.ascent()), text);
    FPainter->restore();
}

void TGridCanvas::Polygon(const std::vector<QPoint>& points)
{
    if (!FPainter || points.empty()) return;
    FPainter->save();
    FPainter->setPen(QPen(ColorToQColor(Pen.Color), Pen.Width));
    if (Brush.Clear) FPainter->setBrush(Qt::NoBrush);
    else FPainter->setBrush(ColorToQColor(Brush.Color));
    FPainter->drawPolygon(points.data(), int(points.size()));
    FPainter->restore();
}

void TGridCanvas::LineTo(int x, int y)
{
    if (FPainter) {
        FPainter->save();
        FPainter->setPen(QPen(ColorToQColor(Pen.Color), Pen.Width));
        FPainter->drawLine(FPenPos, QPoint(x, y));
        FPainter->restore();
    }
    // The pen position advances even without a painter, so a chain of LineTo calls continues from
    // the same point whether or not it was drawn.
    FPenPos = QPoint(x, y);
}

void TGridCanvas::Draw(int x, int y, const QPixmap& pixmap)
{
    if (FPainter && !pixmap.isNull()) FPainter->drawPixmap(x, y, pixmap);
}

int TGridCanvas::TextWidth(const QString& text) const { return QFontMetrics(Font).horizontalAdvance(text); }
int TGridCanvas::TextHeight(const QString& text) const
{
    (void)text;
    // The height of one line in the current font, whatever the text is; line breaks in the text
    // are not counted.
    return QFontMetrics(Font).height();
}

// ---------------------------------------------------------------- titles and columns

QString TColumnTitle::Caption() const
{
    // An assigned caption wins even when it is empty, which is how a title is deliberately left
    // blank. Otherwise the label of the field is used, and while no field is found the bare field
    // name.
    if (FCaptionAssigned) return FCaption;
    if (TField* f = FColumn->Field()) return f->DisplayLabel();
    return FColumn->FieldName();
}

void TColumnTitle::SetCaption(const QString& v)
{
    FCaption = v;
    FCaptionAssigned = true;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
    // A longer caption may need a wider column, so repainting the titles is not enough here,
    // unlike in the other setters of the title.
    FColumn->TitleChanged();
}

void TColumnTitle::SetAlignment(TAlignment v)
{
    FAlignment = v;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
}

QFont TColumnTitle::Font() const
{
    // The fallback is resolved at each call and not stored, so a later change of the grid's title
    // font reaches the titles that have none of their own. Color and FontColor work the same way.
    if (FFontAssigned) return FFont;
    if (TDBGrid* g = FColumn->Grid()) return g->TitleFont();
    return QFont();
}

TColor TColumnTitle::Color() const
{
    if (FColorAssigned) return FColor;
    if (TDBGrid* g = FColumn->Grid()) return g->FixedColor();
    return FColor;
}

TColor TColumnTitle::FontColor() const
{
    if (FFontColorAssigned) return FFontColor;
    if (TDBGrid* g = FColumn->Grid()) return g->TitleFontColor();
    return FFontColor;
}

// Font and colours follow the grid again. The caption and the alignment are not touched.
void TColumnTitle::RestoreDefaults()
{
    FFontAssigned = false;
    FColorAssigned = false;
    FFontColorAssigned = false;
    FFont = QFont();
    FColor = clBtnFace;
    FFontColor = clWindowText;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
}

void TColumnTitle::SetFont(const QFont& v)
{
    FFont = v;
    FFontAssigned = true;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
}

void TColumnTitle::SetColor(TColor v)
{
    FColor = v;
    FColorAssigned = true;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
}

void TColumnTitle::SetFontColor(TColor v)
{
    FFontColor = v;
    FFontColorAssigned = true;
    if (TDBGrid* g = FColumn->Grid()) g->InvalidateTitles();
}

// The assigned marks travel with the values: an attribute the source left to its grid goes on
// following the target's grid. FColumn stays as it is, since it ties this title to its own column.
// Nothing is repainted here; TColumn::Assign does that once at its end.
void TColumnTitle::Assign(const TColumnTitle& s)
{
    FCaption = s.FCaption;
    FCaptionAssigned = s.FCaptionAssigned;
    FAlignment = s.FAlignment;
    FFont = s.FFont;
    FFontAssigned = s.FFontAssigned;
    FColor = s.FColor;
    FColorAssigned = s.FColorAssigned;
    FFontColor = s.FFontColor;
    FFontColorAssigned = s.FFontColorAssigned;
}

// The title keeps a pointer to this column, so a column has to stay at its address for life. The
// collection therefore holds columns by unique_ptr and reorders just the pointers.
TColumn::TColumn(TDBGridColumns* collection) : FCollection(collection), FTitle(this) {}

TColumn::~TColumn() = default;

TDBGrid* TColumn::Grid() const { return FCollection ? FCollection->Grid() : nullptr; }

int TColumn::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TColumn::SetIndex(int v)
{
    if (FCollection) FCollection->Move(Index(), v);
}

// Common end of the column's setters. It marks the collection as customized, after which
// RebuildDefault leaves these columns alone, and has the grid lay itself out again. While the
// default columns are being built it does nothing, or the very act of building them would make
// them count as customized.
void TColumn::Changed()
{
    if (FCollection && !FCollection->FBuildingDefault) {
        FCollection->FState = TDBGridColumns::TColumnsState::csCustomized;
        if (TDBGrid* g = Grid()) g->ColumnsChanged();
    }
}

void TColumn::SetFieldName(const QString& v)
{
    FFieldName = v;
    Changed();
}

// The field is looked up by name at each call instead of being kept, so a column outlives the
// closing and reopening of its dataset and holds no pointer to a field that is gone. Callers have
// to expect null.
TField* TColumn::Field() const
{
    TDBGrid* g = Grid();
    TDataSet* ds = g ? g->DataSet() : nullptr;
    if (!ds || FFieldName.isEmpty()) return nullptr;
    return ds->FindField(FFieldName);
}

namespace {

// How many digits wide a column starts when its field names no width: a decimal number holds a
// ledger's amounts (up to hundreds of billions with their separators and two decimals), a whole
// number a key or a count, a date its day, month and year; text its size, within bounds.
int DefaultDisplayCharacters(const TField& f)
{
    switch (f.DataType()) {
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftCurrency: return 18;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: return 8;
    case TFieldType::ftLargeint: return 12;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime: return 11;
    // Text takes its size but at least 4 and at most 30 characters, and 10 when the size is not
    // known: size 2 gives 4, size 50 gives 30, size 0 gives 10.
    default: return std::clamp(f.Size() > 0 ? f.Size() : 10, 4, 30);
    }
}

} // namespace

int TColumn::Width() const
{
    // A negative FWidth means that no width was set and it is worked out anew from the font, field
    // and title. Zero is a real width.
    if (FWidth >= 0) return FWidth;
    TDBGrid* g = Grid();
    if (TField* f = Field(); f && g) {
        const QFontMetrics fm(Font());
        const int chars = f->DisplayWidth() > 0 ? f->DisplayWidth() : DefaultDisplayCharacters(*f);
        // The wider of the digits and the caption, plus 4 pixels. A date field without a display
        // width, in a font with digits 7 pixels wide, needs 11 * 7 = 77; under a caption of 60
        // pixels the column becomes 81 wide, under one of 95 pixels it becomes 99.
        const int w = std::max(fm.horizontalAdvance(QLatin1Char('0')) * chars,
                               QFontMetrics(Title().Font()).horizontalAdvance(Title().Caption())) + 4;
        return w;
    }
    // The title is drawn 2 pixels in from the left edge; two spaces after it keep it apart from
    // the next column's.
    const QFontMetrics fm(Title().Font());
    // Reached when the column has no field at the moment, as with a closed dataset, or belongs to
    // no grid. The default width applies then, unless the title needs more.
    const int title = 2 + fm.horizontalAdvance(Title().Caption()) + 2 * fm.horizontalAdvance(QLatin1Char(' '));
    return std::max(g ? g->DefaultColWidth() : 64, title);
}

void TColumn::TitleChanged()
{
    if (FCollection && FCollection->FBuildingDefault) return;
    // The title is drawn 2 pixels in from the left edge; two spaces after it keep it apart from
    // the next column's.
    const QFontMetrics fm(Title().Font());
    const int title = 2 + fm.horizontalAdvance(Title().Caption()) + 2 * fm.horizontalAdvance(QLatin1Char(' '));
    // A width that was set grows to hold the new caption but does not shrink: 40 becomes 60 for a
    // title of 60 pixels, while 100 stays 100. A width of zero is left alone.
    if (FWidth > 0 && FWidth < title) {
        FWidth = title;
        Changed();
    } else if (FWidth < 0) {
        // An automatic width follows the caption by itself, so a new layout is enough. Going
        // through Changed would mark the columns as customized without need.
        if (TDBGrid* g = Grid()) g->ColumnsChanged();
    }
}

void TColumn::SetWidth(int v)
{
    if (v == FWidth) return;
    FWidth = v;
    Changed();
}

void TColumn::SetVisible(bool v)
{
    if (v == FVisible) return;
    FVisible = v;
    Changed();
}

bool TColumn::ReadOnly() const
{
    // The column's own setting wins over the grid and the field, in both directions. A column set
    // to writable may thus open its editor over a read-only field, but CanEditModify asks the
    // field again before a character is accepted.
    if (FReadOnlyAssigned) return FReadOnly;
    TDBGrid* g = Grid();
    TField* f = Field();
    return (g && g->ReadOnly()) || (f && (f->ReadOnly() || f->Calculated()));
}

void TColumn::SetReadOnly(bool v)
{
    FReadOnly = v;
    FReadOnlyAssigned = true;
    Changed();
}

TAlignment TColumn::Alignment() const
{
    // Without an alignment of its own a column of numbers is right-justified, so that the digits
    // line up. This follows the field type, and a column whose field is not found counts as text.
    if (FAlignmentAssigned) return FAlignment;
    if (TField* f = Field(); f && IsNumericFieldType(f->DataType()))
        return TAlignment::taRightJustify;
    return TAlignment::taLeftJustify;
}

void TColumn::SetAlignment(TAlignment v)
{
    FAlignment = v;
    FAlignmentAssigned = true;
    Changed();
}

void TColumn::SetColor(TColor v)
{
    FColor = v;
    Changed();
}

QFont TColumn::Font() const
{
    if (FFontAssigned) return FFont;
    if (TDBGrid* g = Grid()) return g->font();
    return QFont();
}

void TColumn::SetFont(const QFont& v)
{
    FFont = v;
    FFontAssigned = true;
    Changed();
}

void TColumn::SetFontColor(TColor v)
{
    FFontColor = v;
    Changed();
}

// Copies what the column shows and how, with the marks that tell assigned from inherited values.
// FCollection is left out, so the column stays in its own grid. The members are set directly and
// Changed runs once at the end, which gives one layout instead of one for each property.
void TColumn::Assign(const TColumn& s)
{
    FFieldName = s.FFieldName;
    FTitle.Assign(s.FTitle);
    FWidth = s.FWidth;
    FVisible = s.FVisible;
    FReadOnly = s.FReadOnly;
    FReadOnlyAssigned = s.FReadOnlyAssigned;
    FPickList = s.FPickList;
    FDropDownRows = s.FDropDownRows;
    FButtonStyle = s.FButtonStyle;
    FAlignment = s.FAlignment;
    FAlignmentAssigned = s.FAlignmentAssigned;
    FColor = s.FColor;
    FFont = s.FFont;
    FFontAssigned = s.FFontAssigned;
    FFontColor = s.FFontColor;
    FImeMode = s.FImeMode;
    FImeName = s.FImeName;
    Changed();
}

// ---------------------------------------------------------------- column collection

TColumn* TDBGridColumns::Add()
{
    // The first column the code adds ends the columns made for every field: the grid shows the
    // columns its window chose, never those and the defaults besides.
    if (!FBuildingDefault && FState == TColumnsState::csDefault)
        FItems.clear();
    FItems.push_back(FGrid->CreateColumn());
    TColumn* c = FItems.back().get();
    c->FCollection = this;
    if (!FBuildingDefault) {
        FState = TColumnsState::csCustomized;
        // Outside a rebuild each added column lays out the grid, and so does each property set on
        // it afterwards. BeginLayout and EndLayout around a batch reduce that to one layout at the
        // end.
        FGrid->ColumnsChanged();
    }
    return c;
}

// The state is kept: cleared default columns come back with the next RebuildDefault, while a
// cleared customized collection stays empty. Pointers to the removed columns are dead afterwards,
// because FItems owns them.
void TDBGridColumns::Clear()
{
    FItems.clear();
    if (!FBuildingDefault) FGrid->ColumnsChanged();
}

// The index has to lie within 0 and Count() - 1.
void TDBGridColumns::Delete(int index)
{
    FItems.erase(FItems.begin() + index);
    if (!FBuildingDefault) FGrid->ColumnsChanged();
}

// The target is the position after the column has been taken out. With A, B, C, D, Move(0, 2)
// first leaves B, C, D and then puts A at 2, giving B, C, A, D. A target out of range is brought
// to the nearest end, a source out of range is ignored.
void TDBGridColumns::Move(int from, int to)
{
    const int n = Count();
    if (from < 0 || from >= n) return;
    to = std::clamp(to, 0, n - 1);
    if (from == to) return;
    TColumn* selected = FGrid->SelectedColumn();
    auto item = std::move(FItems[size_t(from)]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(item));
    if (!FBuildingDefault) FState = TColumnsState::csCustomized;
    // The selection follows its column and not its position. The index is written directly because
    // the user has not changed columns: SetSelectedIndex would write the typed text and raise the
    // exit and enter events.
    if (selected) FGrid->FSelectedIndex = IndexOf(selected);
    FGrid->ColumnsChanged();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == column) return i;
    return -1;
}

void TDBGridColumns::SetState(TColumnsState v)
{
    FState = v;
    // Going back to the default state drops the present columns and makes new ones from the
    // dataset. The customized state is just a mark and changes no column.
    if (v == TColumnsState::csDefault) RebuildDefault();
}

void TDBGridColumns::RebuildDefault()
{
    // Customized columns are not touched, so callers may call this at each change of layout
    // without checking the state first.
    if (FState != TColumnsState::csDefault) return;
    // While this is set, Add neither marks the collection as customized nor lays out the grid for
    // each field; one ColumnsChanged at the end does it. The columns are made anew, so a TColumn
    // pointer from before this call must not be used after it.
    FBuildingDefault = true;
    FItems.clear();
    // An inactive dataset leaves the collection without columns. Hidden fields get none either.
    if (TDataSet* ds = FGrid->DataSet(); ds && ds->Active())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible()) Add()->FFieldName = ds->Fields(i)->FieldName();
    FBuildingDefault = false;
    FGrid->ColumnsChanged();
}

// ---------------------------------------------------------------- grid internals

class TDBGrid::TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(TDBGrid* grid) : QAbstractTableModel(grid), FGrid(grid) {}

    // Qt needs to be told when the number of rows or columns changes, while the dataset changes on
    // its own. The model therefore answers with counts frozen here, between beginResetModel and
    // endResetModel, and Matches tells when they are out of date.
    void Reset()
    {
        beginResetModel();
        FRows = 0;
        FCols = FGrid->Columns().Count();
        if (FGrid->FLink.Active()) {
            TDataSet* ds = FGrid->DataSet();
            // A row being inserted is not among the records yet and gets a row of its own: 5
            // records and a pending insert make 6 rows.
            FRows = ds->RecordCount() + (ds->InsertRow() >= 0 ? 1 : 0);
        }
        endResetModel();
    }
    // True while the frozen counts are those of the dataset and the columns. DataChanged decides
    // by it between a plain repaint and a reset, and data gives nothing on a mismatch, so a
    // request arriving before the reset does not reach for a row or column that is gone.
    bool Matches() const
    {
        int rows = 0;
        if (FGrid->FLink.Active()) {
            TDataSet* ds = FGrid->DataSet();
            rows = ds->RecordCount() + (ds->InsertRow() >= 0 ? 1 : 0);
        }
        return rows == FRows && FCols == FGrid->Columns().Count();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : FRows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : FCols; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid() || !Matches()) return {};
        TColumn* c = FGrid->Columns().Items(index.column());
        TField* f = c->Field();
        if (!f) return {};
        QString text;
        // The field reads from the current record, so WithDrawRow makes the wanted row current
        // while the text is fetched. It counts rows as the grid does, title included, hence the
        // offset.
        FGrid->WithDrawRow(index.row() + FGrid->TitleOffset(), [&] { text = f->DisplayText(); });
        return text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= FGrid->Columns().Count()) return {};
        return FGrid->Columns().Items(section)->Title().Caption();
    }

private:
    TDBGrid* FGrid;
    int FRows = 0;
    int FCols = 0;
};

// The title row and the indicator column are Qt headers that leave their painting to the grid, so
// the same DrawCell serves fixed and data cells. Sections are turned into grid coordinates: with
// both offsets at 1, title section 0 is cell (1, 0) and indicator section 0 is cell (0, 1).
class TDBGrid::THeader : public QHeaderView {
public:
    THeader(Qt::Orientation o, TDBGrid* grid) : QHeaderView(o, grid), FGrid(grid) {}
    // QHeaderView keeps updateSection protected; this opens it to the grid, which can then repaint
    // one title or one indicator.
    void UpdateSection(int logical) { updateSection(logical); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid()) return;
        if (orientation() == Qt::Horizontal)
            FGrid->PaintCell(painter, logicalIndex + FGrid->IndicatorOffset(), 0, rect, gdFixed);
        else
            FGrid->PaintCell(painter, 0, logicalIndex + FGrid->TitleOffset(), rect, gdFixed);
    }

private:
    TDBGrid* FGrid;
};

// Paints the data cells through the grid. The selection Qt passes in the option is ignored; the
// highlight is worked out from the dataset's record and the selected column, so it cannot differ
// from the row that edits go to.
class TDBGrid::TDelegate : public QStyledItemDelegate {
public:
    explicit TDelegate(TDBGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TGridDrawState state = 0;
        const bool currentRow = index.row() == FGrid->ModelRowOfRecord();
        const bool currentCell = currentRow && index.column() == FGrid->SelectedIndex();
        // The highlight shows while the grid has the focus or its editor is open, and otherwise
        // just with dgAlwaysShowSelection. Row select extends it to the whole current row. The
        // focus mark is stricter and needs the focus on the grid itself, not on the editor.
        const bool focused = FGrid->hasFocus() || FGrid->EditorMode() || (FGrid->Options() & dgAlwaysShowSelection);
        if (focused && (currentCell || (currentRow && (FGrid->Options() & dgRowSelect)))) state |= gdSelected;
        if (currentCell && FGrid->hasFocus()) state |= gdFocused;
        FGrid->PaintCell(painter, index.column() + FGrid->IndicatorOffset(), index.row() + FGrid->TitleOffset(),
                         option.rect, state);
    }
    // Qt's own cell editing stays out of play: the grid places one TInplaceEdit itself, and a
    // second editor from the delegate would compete with it.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    TDBGrid* FGrid;
};

// A corner painter for the title row's indicator cell.
class TDBGridDetail : public QObject {
public:
    TDBGridDetail(TDBGrid* grid, QWidget* corner) : QObject(grid), FGrid(grid), FCorner(corner) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == FCorner && e->type() == QEvent::Paint) {
            QPainter p(FCorner);
            FGrid->PaintCell(&p, 0, 0, FCorner->rect(), gdFixed);
            // The event ends here, or the corner button would paint itself over the cell.
            return true;
        }
        return false;
    }

private:
    TDBGrid* FGrid;
    QWidget* FCorner;
};

void TDBGrid::TGridLink::RecordChanged(TField* field)
{
    FGrid->viewport()->update();
    // With the editor open there are two cases. Untouched, it just shows the field again. Typed
    // in, it gives way when the selected field itself now holds another text: after "12" was typed
    // and other code set 15, the editor shows 15. A change in another column leaves the typing
    // alone.
    if (!FGrid->EditorMode()) return;
    // The cell's own field set by other code (the choice of a lookup window, a rule of the
    // module) shows in the editor, in place of what was typed there.
    if (!FGrid->FEditModified || (field && field == FGrid->SelectedField() && field->Text() != FGrid->FEditText))
        FGrid->LoadEditor();
}
void TDBGrid::TGridLink::DataSetChanged() { FGrid->DataChanged(); }
void TDBGrid::TGridLink::DataSetScrolled(int) { FGrid->DataChanged(); }
// Starting an insert adds a row and starting an edit changes the indicator mark; DataChanged finds
// out by the counts whether a reset is needed or a repaint will do.
void TDBGrid::TGridLink::EditingChanged() { FGrid->DataChanged(); }
void TDBGrid::TGridLink::ActiveChanged() { FGrid->LinkActiveChanged(); }
// The dataset is about to post or to leave its edit: whoever asked for it (a button, a shortcut,
// a title click, another control), the text typed into the open cell goes into the field first.
void TDBGrid::TGridLink::UpdateData() { FGrid->UpdateData(); }
void TDBGrid::TGridLink::LayoutChanged()
{
    // This does nothing for customized columns, so DataChanged has to follow on its own to bring
    // their cells up to date.
    FGrid->FColumns->RebuildDefault();
    FGrid->DataChanged();
}

// ---------------------------------------------------------------- grid

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent), FLink(this), FColumns(std::make_unique<TDBGridColumns>(this))
{
    FModel = new TGridModel(this);
    FTitleHeader = new THeader(Qt::Horizontal, this);
    FIndicatorHeader = new THeader(Qt::Vertical, this);
    setHorizontalHeader(FTitleHeader);
    setVerticalHeader(FIndicatorHeader);
    FDelegate = new TDelegate(this);
    setItemDelegate(FDelegate);
    setModel(FModel);
    // Editing is done by TInplaceEdit and highlighting by the delegate, so Qt's edit triggers and
    // selection are switched off. Tab is handled by the grid as well, in event and KeyDown.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    FTitleHeader->setSectionsMovable(true);
    FTitleHeader->setHighlightSections(false);
    FTitleHeader->setSectionsClickable(false);
    FTitleHeader->setMinimumSectionSize(1);
    FTitleHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FIndicatorHeader->setSectionResizeMode(QHeaderView::Fixed);
    FIndicatorHeader->setFixedWidth(11);
    FIndicatorHeader->setMinimumSectionSize(1);
    FIndicatorHeader->setDefaultSectionSize(DefaultRowHeight());
    FCanvas.Font = font();
    // Mouse events go to the viewports of the view and its headers, not to the grid. The filter
    // passes them to the grid's mouse methods in one common coordinate system.
    viewport()->installEventFilter(this);
    FTitleHeader->viewport()->installEventFilter(this);
    FIndicatorHeader->viewport()->installEventFilter(this);
    viewport()->setMouseTracking(true);
    FTitleHeader->viewport()->setMouseTracking(true);
    FIndicatorHeader->viewport()->setMouseTracking(true);
    // QTableView keeps its corner button to itself, but it can be found as the direct child that
    // is a QAbstractButton. InvalidateCell, InvalidateTitles and InvalidateGrid look it up the
    // same way.
    if (QWidget* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new TDBGridDetail(this, corner));
    connect(FTitleHeader, &QHeaderView::sectionMoved, this,
            [this](int logical, int oldVisual, int newVisual) { HandleSectionMoved(logical, oldVisual, newVisual); });
    connect(FTitleHeader, &QHeaderView::sectionResized, this,
            [this](int logical, int oldSize, int newSize) { HandleSectionResized(logical, oldSize, newSize); });
    ApplyColumnsToView();
}

TDBGrid::~TDBGrid()
{
    // Set before the link lets go of its source: the notifications this may raise would otherwise
    // rebuild the columns and lay out a grid that is going away.
    FDestroying = true;
    FLink.SetDataSource(nullptr);
    // The editor goes while the grid is still whole, and not later with the other children in the
    // base destructor, because its focus handling calls back into the grid.
    if (FEditor) delete FEditor.data();
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    // The editor closes while the old source is still attached. LinkActiveChanged is then called
    // directly, so the columns and rows match the new source even if the link reports no change.
    HideEditor();
    FLink.SetDataSource(source);
    LinkActiveChanged();
}

void TDBGrid::LinkActiveChanged()
{
    if (FDestroying) return;
    if (!FLink.Active()) HideEditor();
    FColumns->RebuildDefault();
    // Keeps the selected column within the new columns: index 4 with 3 columns becomes 2, and with
    // none it becomes -1. The next line brings it back to 0 once there are columns again.
    if (FSelectedIndex >= FColumns->Count()) FSelectedIndex = FColumns->Count() - 1;
    if (FSelectedIndex < 0 && FColumns->Count() > 0) FSelectedIndex = 0;
    DataChanged();
}

// The central reaction to a change in the dataset. Different counts need a model reset, which also
// loses the header's sizes and the current cell, so ApplyColumnsToView sets them up again and ends
// with SyncCurrent. With equal counts a repaint is enough, and the editor is reloaded just when
// nothing was typed in it.
void TDBGrid::DataChanged()
{
    if (FUpdateLock > 0 || FDestroying) return;
    if (!FModel->Matches()) {
        FModel->Reset();
        ApplyColumnsToView();
        return;
    }
    viewport()->update();
    FIndicatorHeader->viewport()->update();
    SyncCurrent();
    if (EditorMode() && !FEditModified) LoadEditor();
}

void TDBGrid::LoadEditor()
{
    // FEditor has to exist. Reloading drops what was typed, so callers decide beforehand whether
    // that may be lost.
    FEditor->UpdateContents();
    FEditModified = false;
    // Entering another cell selects its text, so that what is typed replaces the old value.
    const TGridCoord cell{Col(), Row()};
    if (cell != FEditorCell) {
        FEditorCell = cell;
        FEditor->selectAll();
    }
}

void TDBGrid::ColumnsChanged()
{
    // Under a layout lock the call is dropped and not queued; EndLayout makes up for it with one
    // call when the last lock goes.
    if (FLayoutLock > 0 || FDestroying) return;
    if (FSelectedIndex >= FColumns->Count()) FSelectedIndex = FColumns->Count() - 1;
    if (FSelectedIndex < 0 && FColumns->Count() > 0) FSelectedIndex = 0;
    LayoutChanged();
}

void TDBGrid::LayoutChanged()
{
    if (!FModel->Matches()) FModel->Reset();
    ApplyColumnsToView();
}

void TDBGrid::ApplyColumnsToView()
{
    // Resizing a section emits sectionResized as a user's drag does. Without this flag
    // ColWidthsChanged would store the widths being applied here as the user's own and mark the
    // columns as customized.
    FApplying = true;
    FTitleHeader->setVisible(TitleVisible());
    FIndicatorHeader->setVisible(IndicatorVisible());
    FIndicatorHeader->setDefaultSectionSize(DefaultRowHeight());
    setShowGrid((FOptions & (dgColLines | dgRowLines)) != 0);
    FTitleHeader->setSectionResizeMode((FOptions & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    FTitleHeader->setSectionsMovable((FOptions & dgColumnResize) != 0);
    // Bounded by both counts, since the collection and the model may differ in size for a moment.
    for (int i = 0; i < FColumns->Count() && i < FModel->columnCount(); ++i) {
        TColumn* c = FColumns->Items(i);
        setColumnHidden(i, !c->Visible());
        if (c->Visible()) FTitleHeader->resizeSection(i, c->Width());
    }
    FApplying = false;
    FTitleHeader->viewport()->update();
    viewport()->update();
    SyncCurrent();
}

int TDBGrid::DefaultRowHeight() const { return fontMetrics().height() + 4; }

void TDBGrid::SetOptions(TDBGridOptions v)
{
    if (v == FOptions) return;
    FOptions = v;
    // Row select and a missing dgEditing both rule out a cell editor, so one left open from before
    // has to go.
    if ((FOptions & dgRowSelect) || !(FOptions & dgEditing)) HideEditor();
    ApplyColumnsToView();
    if ((FOptions & dgAlwaysShowEditor) && hasFocus()) ShowEditor();
}

void TDBGrid::SetReadOnly(bool v)
{
    FReadOnly = v;
    if (v) HideEditor();
    viewport()->update();
}

void TDBGrid::SetFixedLines(bool vertical, bool horizontal)
{
    if (vertical == FFixedVertLine && horizontal == FFixedHorzLine) return;
    FFixedVertLine = vertical;
    FFixedHorzLine = horizontal;
    InvalidateTitles();
}

const QPixmap& TDBGrid::IndicatorImage(int index) const
{
    index = std::clamp(index, 0, 2);
    // The pictures are drawn at their first use and kept. The index is the value IndicatorMark
    // gives: 0 browsing, 1 editing, 2 inserting.
    QPixmap& pm = FIndicators[index];
    if (pm.isNull()) {
        pm = QPixmap(9, 9);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        switch (index) {
        case 0: { // arrow
            const QPoint tri[3] = {QPoint(2, 0), QPoint(6, 4), QPoint(2, 8)};
            p.drawPolygon(tri, 3);
            break;
        }
        case 1: // text cursor: editing
            p.drawLine(4, 0, 4, 8);
            p.drawLine(2, 0, 6, 0);
            p.drawLine(2, 8, 6, 8);
            break;
        default: // asterisk: inserting
            p.drawLine(4, 0, 4, 8);
            p.drawLine(0, 4, 8, 4);
            p.drawLine(1, 1, 7, 7);
            p.drawLine(1, 7, 7, 1);
            break;
        }
    }
    return pm;
}

TColumn* TDBGrid::SelectedColumn() const
{
    return FSelectedIndex >= 0 && FSelectedIndex < FColumns->Count() ? FColumns->Items(FSelectedIndex) : nullptr;
}

TField* TDBGrid::SelectedField() const
{
    TColumn* c = SelectedColumn();
    return c ? c->Field() : nullptr;
}

void TDBGrid::SetSelectedIndex(int v)
{
    // An index out of range is ignored. Choosing the present column again raises no events and
    // just puts an open editor back over its cell.
    if (v < 0 || v >= FColumns->Count() || v == FSelectedIndex) {
        if (v >= 0 && v < FColumns->Count()) PlaceEditor();
        return;
    }
    // Has to run before the index changes, because UpdateData writes into the selected column's
    // field. If the field refuses the text, the exception leaves from here and the selection stays
    // on the faulty cell. ColExit comes after it, so a handler already finds the new value in the
    // field.
    UpdateData();
    ColExit();
    FSelectedIndex = v;
    SyncCurrent();
    ColEnter();
    if (EditorMode()) {
        // An open editor moves along with the selection, but closes when the new column may not be
        // edited.
        if (CanEditShow()) LoadEditor();
        else HideEditor();
    }
    viewport()->update();
}

void TDBGrid::SetSelectedField(TField* field)
{
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Field() == field) {
            SetSelectedIndex(i);
            return;
        }
}

int TDBGrid::RowCount() const { return FModel->rowCount() + TitleOffset(); }

int TDBGrid::Row() const
{
    const int r = ModelRowOfRecord();
    return r < 0 ? -1 : r + TitleOffset();
}

int TDBGrid::ModelRowOfRecord() const
{
    if (!FLink.Active()) return -1;
    TDataSet* ds = DataSet();
    // While a record is being inserted its row is the current one, whatever position the dataset
    // has among the stored records.
    if (ds->InsertRow() >= 0) return ds->InsertRow();
    return ds->ActiveRow();
}

bool TDBGrid::RowBeingEdited() const
{
    if (!FLink.Active()) return false;
    const TDataSetState state = DataSet()->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

bool TDBGrid::RowInserting() const
{
    return FLink.Active() && DataSet()->State() == TDataSetState::dsInsert;
}

// Turns a row of the view into a record number of the dataset, skipping the row being inserted.
// With an insert at 2, rows 0 and 1 stay as they are, row 2 gives -1 because it is no record yet,
// and row 3 is record 2.
int TDBGrid::SourceRow(int modelRow) const
{
    TDataSet* ds = DataSet();
    if (!ds) return -1;
    const int ins = ds->InsertRow();
    if (ins < 0) return modelRow;
    if (modelRow == ins) return -1;
    return modelRow > ins ? modelRow - 1 : modelRow;
}

TGridCoord TDBGrid::MouseCoord(int x, int y) const
{
    TGridCoord c;
    // Points left of or above the viewport belong to the indicator or the title, hence the
    // negative tests. Both coordinates have to be found: a point below the last row has a column
    // but no row and counts as no cell.
    const QPoint vp = viewport()->mapFrom(this, QPoint(x, y));
    // column
    if (vp.x() < 0) {
        if (IndicatorVisible()) {
            const QPoint ip = FIndicatorHeader->mapFrom(this, QPoint(x, y));
            if (ip.x() >= 0 && ip.x() < FIndicatorHeader->width()) c.X = 0;
        }
    } else if (vp.x() < viewport()->width()) {
        const int col = columnAt(vp.x());
        if (col >= 0) c.X = col + IndicatorOffset();
    }
    // row
    if (vp.y() < 0) {
        if (TitleVisible()) {
            const QPoint tp = FTitleHeader->mapFrom(this, QPoint(x, y));
            if (tp.y() >= 0 && tp.y() < FTitleHeader->height()) c.Y = 0;
        }
    } else if (vp.y() < viewport()->height()) {
        const int row = rowAt(vp.y());
        if (row >= 0) c.Y = row + TitleOffset();
    }
    if (c.X < 0 || c.Y < 0) c = TGridCoord{};
    return c;
}

// The rectangle is in the grid's own coordinates, not the viewport's. Hidden columns and rows past
// the end give an empty one. A cell that is scrolled away still has a rectangle, lying outside the
// visible area.
QRect TDBGrid::CellRect(int col, int row) const
{
    int left, width, top, height;
    const QPoint vpOrigin = viewport()->mapTo(this, QPoint(0, 0));
    if (col < IndicatorOffset()) {
        left = FIndicatorHeader->mapTo(this, QPoint(0, 0)).x();
        width = FIndicatorHeader->width();
    } else {
        const int c = col - IndicatorOffset();
        if (c >= FColumns->Count() || isColumnHidden(c)) return {};
        left = vpOrigin.x() + columnViewportPosition(c);
        width = columnWidth(c);
    }
    if (row < TitleOffset()) {
        top = FTitleHeader->mapTo(this, QPoint(0, 0)).y();
        height = FTitleHeader->height();
    } else {
        const int r = row - TitleOffset();
        if (r >= FModel->rowCount()) return {};
        top = vpOrigin.y() + rowViewportPosition(r);
        height = rowHeight(r);
    }
    return QRect(left, top, width, height);
}

int TDBGrid::ColWidths(int col) const
{
    if (col < IndicatorOffset()) return FIndicatorHeader->width();
    const int c = col - IndicatorOffset();
    return c < FColumns->Count() ? FTitleHeader->sectionSize(c) : 0;
}

int TDBGrid::VisibleRowCount() const
{
    const int h = DefaultRowHeight();
    // At least 1, so that the page keys move even in a grid lower than one row. A viewport of 300
    // pixels with rows of 20 gives 15.
    return std::max(1, viewport()->height() / std::max(1, h));
}

bool TDBGrid::IsColumnBorder(const QPoint& pos) const
{
    if (!TitleVisible() || !(FOptions & dgColumnResize)) return false;
    const QPoint hp = FTitleHeader->mapFrom(this, pos);
    if (hp.y() < 0 || hp.y() >= FTitleHeader->height()) return false;
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int logical = FTitleHeader->logicalIndexAt(hp.x());
    if (logical < 0) return false;
    const int start = FTitleHeader->sectionViewportPosition(logical);
    const int end = start + FTitleHeader->sectionSize(logical);
    // With a section from 100 to 180 and a grip of 4, positions from 176 on and up to 104 count as
    // border. The left edge of the first title is left out, since no column lies before it.
    // MouseDown uses this to tell a resize from a title click.
    return hp.x() >= end - grip || (hp.x() <= start + grip && logical != FTitleHeader->logicalIndex(0));
}

void TDBGrid::InvalidateCell(int col, int row)
{
    // The cell is repainted by whichever widget draws it: the corner button, one of the two
    // headers or the view.
    if (col < 0 || row < 0) return;
    if (row < TitleOffset()) {
        if (col < IndicatorOffset()) {
            if (QWidget* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) corner->update();
        } else {
            FTitleHeader->UpdateSection(col - IndicatorOffset());
        }
        return;
    }
    if (col < IndicatorOffset()) {
        FIndicatorHeader->UpdateSection(row - TitleOffset());
        return;
    }
    update(FModel->index(row - TitleOffset(), col - IndicatorOffset()));
}

void TDBGrid::InvalidateGrid()
{
    viewport()->update();
    FTitleHeader->viewport()->update();
    FIndicatorHeader->viewport()->update();
    if (QWidget* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) corner->update();
    update();
}

void TDBGrid::SetFixedColor(TColor v)
{
    if (FFixedColor == v) return;
    FFixedColor = v;
    InvalidateGrid();
}

QFont TDBGrid::TitleFont() const
{
    return FTitleFontAssigned ? FTitleFont : font();
}

void TDBGrid::SetTitleFont(const QFont& v)
{
    FTitleFont = v;
    FTitleFontAssigned = true;
    InvalidateTitles();
}

void TDBGrid::RestoreTitleFont()
{
    FTitleFont = QFont();
    FTitleFontAssigned = false;
    InvalidateTitles();
}

void TDBGrid::SetTitleFontColor(TColor v)
{
    if (FTitleFontColor == v) return;
    FTitleFontColor = v;
    InvalidateTitles();
}

void TDBGrid::InvalidateTitles()
{
    FTitleHeader->viewport()->update();
    if (QWidget* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) corner->update();
}

void TDBGrid::BeginLayout()
{
    ++FLayoutLock;
}

void TDBGrid::EndLayout()
{
    // Locks nest and the last one to go lays out the grid. A call without a lock is ignored, so
    // the counter does not fall below zero.
    if (FLayoutLock > 0 && --FLayoutLock == 0) ColumnsChanged();
}

// Takes the lock just when neither layout nor updates are locked. A caller that gets true has to
// release it with EndLayout; one that gets false holds nothing and must not.
bool TDBGrid::AcquireLayoutLock()
{
    if (FLayoutLock > 0 || FUpdateLock > 0) return false;
    ++FLayoutLock;
    return true;
}

// ---- current cell and dataset cursor

void TDBGrid::SyncCurrent()
{
    if (FSyncing) return;
    FSyncing = true;
    const int row = ModelRowOfRecord();
    const int col = FSelectedIndex;
    if (row >= 0 && row < FModel->rowCount() && col >= 0 && col < FModel->columnCount()) {
        const QModelIndex idx = FModel->index(row, col);
        // Brings the view to the dataset's record. setCurrentIndex calls currentChanged at once,
        // and FSyncing makes that return early, or the view would try to move the dataset in
        // answer to the dataset's own move. NoUpdate leaves the selection model's selection alone.
        selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
        scrollTo(idx);
    }
    FSyncing = false;
    FIndicatorHeader->viewport()->update();
    // Comes after scrollTo, as the scroll changes where the cell lies.
    PlaceEditor();
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (FSyncing || !current.isValid()) return;
    // Getting here with FSyncing clear means the view's cell was moved from outside, as by a
    // click. The column goes first, which writes the typed text while the old record is still
    // current. If a step fails, the rest is skipped and SyncCurrent below returns the view to
    // where the dataset really is.
    RunGuarded([&] {
        if (current.column() != FSelectedIndex) SetSelectedIndex(current.column());
        if (current.row() != ModelRowOfRecord()) MoveToModelRow(current.row());
    });
    SyncCurrent();
}

void TDBGrid::MoveToModelRow(int row)
{
    if (!FLink.Active()) return;
    TDataSet* ds = DataSet();
    int src = SourceRow(row);
    // The row being inserted was chosen itself; it is already current.
    if (src < 0) return;
    UpdateData();
    const int insAt = ds->InsertRow();
    const int before = ds->RecordCount();
    ds->CheckBrowseMode();
    // Leaving an insert may store the new record and push the later ones down. With an insert at 2
    // among 6 records, row 5 stands for record 4; once the insert is stored there are 7 and the
    // wanted record is number 5. If the insert was dropped instead, the count has not grown and
    // the number stands.
    if (insAt >= 0 && ds->RecordCount() > before && src >= insAt) ++src;
    if (ds->ActiveRow() != src) ds->MoveBy(src - ds->ActiveRow());
}

void TDBGrid::MoveCol(int dataCol, int direction)
{
    // Skips hidden columns in the given direction. The start may lie outside: -1 with +1 finds the
    // first visible column, Count() with -1 the last. When none is left, the selection stays.
    int c = dataCol + direction;
    while (c >= 0 && c < FColumns->Count() && !FColumns->Items(c)->Visible()) c += direction;
    if (c >= 0 && c < FColumns->Count()) SetSelectedIndex(c);
}

// ---- drawing

void TDBGrid::WithDrawRow(int row, const std::function<void()>& action)
{
    const int modelRow = row - TitleOffset();
    TDataSet* ds = DataSet();
    // Without a record for this row the action still runs, with FDrawRecNo 0, so that the cell's
    // background gets painted.
    if (!FLink.Active() || modelRow < 0 || modelRow >= ds->RecordCount() + (ds->InsertRow() >= 0 ? 1 : 0)) {
        FDrawRecNo = 0;
        FDrawCurrent = false;
        action();
        return;
    }
    const int src = SourceRow(modelRow);
    // Counted from 1; 0 stands for the row being inserted or for no record at all.
    FDrawRecNo = src < 0 ? 0 : src + 1;
    FDrawCurrent = modelRow == ModelRowOfRecord();
    // The row being inserted and the row in edit are read as the dataset holds them now, so values
    // not yet posted show. Other rows are made current just for the length of the action.
    if (src < 0 || (FDrawCurrent && ds->State() == TDataSetState::dsEdit)) action();
    else ds->WithRowAsCurrent(src, action);
}

void TDBGrid::PaintCell(QPainter* painter, int col, int row, const QRect& rect, TGridDrawState state)
{
    FCanvas.Attach(painter, layoutDirection() == Qt::RightToLeft);
    // An exception from a drawing handler must not pass through Qt's paint code. Catching it here
    // also makes sure that the canvas lets go of the painter.
    RunGuarded([&] { DrawCell(col, row, rect, state); });
    FCanvas.Detach();
}

void TDBGrid::DrawCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    if ((state & gdFixed) || row < TitleOffset() || col < IndicatorOffset()) {
        DefaultDrawFixedCell(col, row, rect, state);
        return;
    }
    const int dataCol = col - IndicatorOffset();
    // A paint may come for a column that has since been removed.
    if (dataCol >= FColumns->Count()) return;
    TColumn* column = FColumns->Items(dataCol);
    FCanvas.Font = column->Font();
    FCanvas.FontColor = column->FontColor();
    FCanvas.Brush.Color = column->Color();
    FCanvas.Brush.Clear = false;
    if (state & gdSelected) {
        FCanvas.Brush.Color = clHighlight;
        FCanvas.FontColor = clHighlightText;
    }
    WithDrawRow(row, [&] {
        // The default drawing comes first, so a handler may paint over it or add to it. The canvas
        // is already set to the colours and font of the cell, which also serves a handler drawing
        // alone when FDefaultDrawing is off.
        if (FDefaultDrawing) DefaultDrawColumnCell(rect, dataCol, column, state);
        DrawColumnCell(rect, dataCol, column, state);
    });
}

void TDBGrid::DrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    // One handler runs at most: the column handler has precedence, and the older form by field is
    // asked just when it is missing and the column has a field.
    if (OnDrawColumnCell) OnDrawColumnCell(this, rect, dataCol, column, state);
    else if (OnDrawDataCell && column->Field()) OnDrawDataCell(this, rect, column->Field(), state);
}

void TDBGrid::WriteCellText(const QRect& rect, const QString& text, TAlignment alignment)
{
    // The text keeps 2 pixels from the edge it is aligned to. In a cell from x 100 and 80 wide, a
    // text of 30 pixels starts at 102 on the left, 125 centred and 148 on the right.
    // QRect::right() is the last pixel, here 179, hence the added 1.
    const int tw = FCanvas.TextWidth(text);
    int x;
    switch (alignment) {
    case TAlignment::taRightJustify: x = rect.right() + 1 - tw - 2; break;
    case TAlignment::taCenter: x = rect.left() + (rect.width() - tw) / 2; break;
    default: x = rect.left() + 2; break;
    }
    const int y = rect.top() + (rect.height() - FCanvas.TextHeight(text)) / 2;
    FCanvas.TextRect(rect, x, y, text);
}

void TDBGrid::DefaultDrawColumnCell(const QRect& rect, int dataCol, TColumn* column, TGridDrawState state)
{
    (void)dataCol;
    (void)state;
    TField* f = column->Field();
    QString text;
    // Record number 0 means there is no record behind the row, unless one is being inserted; then
    // the new row's values are shown.
    if (f && FLink.Active() && (FDrawRecNo > 0 || RowInserting())) text = f->DisplayText();
    WriteCellText(rect, text, column->Alignment());
}

void TDBGrid::DefaultDrawDataCell(const QRect& rect, TField* field, TGridDrawState state)
{
    (void)state;
    QString text;
    if (field && FLink.Active()) text = field->DisplayText();
    TAlignment al = TAlignment::taLeftJustify;
    for (int i = 0; i < FColumns->Count(); ++i)
        if (FColumns->Items(i)->Field() == field) al = FColumns->Items(i)->Alignment();
    WriteCellText(rect, text, al);
}

int TDBGrid::IndicatorMark(int row) const
{
    if (!FLink.Active() || row < TitleOffset()) return -1;
    const int modelRow = row - TitleOffset();
    // Just the current row carries a mark; -1 means none. The other values are the picture numbers
    // for IndicatorImage.
    if (modelRow != ModelRowOfRecord()) return -1;
    switch (DataSet()->State()) {
    case TDataSetState::dsEdit: return 1;
    case TDataSetState::dsInsert: return 2;
    default: return 0;
    }
}

void TDBGrid::DefaultDrawFixedCell(int col, int row, const QRect& rect, TGridDrawState state)
{
    (void)state;
    QPainter* p = FCanvas.Painter();
    if (!p) return;
    TColumn* column = nullptr;
    // Set for a title cell alone. The corner and the indicator cells have no column and take the
    // grid's fixed colour.
    if (row < TitleOffset() && col >= IndicatorOffset() && col - IndicatorOffset() < FColumns->Count())
        column = FColumns->Items(col - IndicatorOffset());
    FCanvas.Brush.Clear = false;
    FCanvas.Brush.Color = column ? column->Title().Color() : FFixedColor;
    FCanvas.FillRect(rect);
    p->save();
    p->setPen(ColorToQColor(0xFF000010u)); // button shadow
    if (FFixedVertLine) p->drawLine(rect.topRight(), rect.bottomRight());
    if (FFixedHorzLine) p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->restore();
    if (column) {
        FCanvas.Font = column->Title().Font();
        FCanvas.FontColor = column->Title().FontColor();
        // WriteCellText fills its rectangle before writing, so the text area leaves out the last
        // column and row of pixels, where the separating lines have just been drawn.
        const QRect textRect = rect.adjusted(0, 0, -1, -1);
        WriteCellText(textRect, column->Title().Caption(), column->Title().Alignment());
        return;
    }
    const int mark = IndicatorMark(row);
    if (mark >= 0) {
        const QPixmap& pm = IndicatorImage(mark);
        FCanvas.Draw(rect.left() + (rect.width() - pm.width()) / 2, rect.top() + (rect.height() - pm.height()) / 2, pm);
    }
}

void TDBGrid::Paint() {}

void TDBGrid::paintEvent(QPaintEvent* e)
{
    // Runs before the view paints its cells and under its own guard, so a failure in it does not
    // keep the cells from being drawn.
    RunGuarded([&] { Paint(); });
    QTableView::paintEvent(e);
}

// ---- steps

std::unique_ptr<TColumn> TDBGrid::CreateColumn() { return std::make_unique<TColumn>(FColumns.get()); }

TInplaceEdit* TDBGrid::CreateEditor() { return new TInplaceEdit(this); }

void TDBGrid::TitleClick(TColumn* column)
{
    if (OnTitleClick) OnTitleClick(column);
}

void TDBGrid::CellClick(TColumn* column)
{
    if (OnCellClick) OnCellClick(column);
}

void TDBGrid::ColEnter()
{
    if (OnColEnter) OnColEnter(this);
}

void TDBGrid::ColExit()
{
    if (OnColExit) OnColExit(this);
}

void TDBGrid::ColumnMoved(int from, int to)
{
    // The collection is reordered before the event, so a handler already sees the new order.
    FColumns->Move(from, to);
    if (OnColumnMoved) OnColumnMoved(this, from, to);
}

bool TDBGrid::BeginColumnDrag(int origin, int destination, const QPoint& pos)
{
    (void)origin;
    (void)destination;
    (void)pos;
    return (FOptions & dgColumnResize) != 0;
}

void TDBGrid::GridColWidthsChanged() { PlaceEditor(); }

void TDBGrid::ColWidthsChanged()
{
    GridColWidthsChanged();
    for (int i = 0; i < FColumns->Count(); ++i) {
        TColumn* c = FColumns->Items(i);
        if (c->Visible() && c->Width() != FTitleHeader->sectionSize(i)) {
            // Takes over the width the user has dragged. FWidth is written directly, as SetWidth
            // would lay out the grid again in the middle of the drag. The customized state keeps
            // the next default rebuild from throwing the width away.
            c->FWidth = FTitleHeader->sectionSize(i);
            FColumns->FState = TDBGridColumns::TColumnsState::csCustomized;
        }
    }
}

void TDBGrid::HandleSectionResized(int logical, int oldSize, int newSize)
{
    (void)logical;
    (void)oldSize;
    (void)newSize;
    if (FApplying) return;
    RunGuarded([&] { ColWidthsChanged(); });
}

void TDBGrid::HandleSectionMoved(int logical, int oldVisual, int newVisual)
{
    (void)logical;
    if (FApplying) return;
    // The collection keeps the order: the header goes back to identity and the columns move.
    QTimer::singleShot(0, this, [this, oldVisual, newVisual] {
        FApplying = true;
        // After a drag from 0 to 2 the header first goes back from 2 to 0, and then the columns
        // move from 0 to 2; otherwise the move would show twice. This waits for the event loop
        // because the header is still busy with its own move when it emits the signal. FApplying
        // hides the move back from this handler.
        FTitleHeader->moveSection(newVisual, oldVisual);
        FApplying = false;
        RunGuarded([&] { ColumnMoved(oldVisual, newVisual); });
        InvalidateGrid();
    });
}

void TDBGrid::EditButtonClick()
{
    if (OnEditButtonClick) OnEditButtonClick(this);
}

bool TDBGrid::CanEditShow()
{
    // Tells whether the editor may open on the selected cell, without changing the dataset's
    // state. OnShowEditor is asked last and can just refuse: it is not called when the grid,
    // dataset or column has already ruled the editor out.
    if (!(FOptions & dgEditing) || (FOptions & dgRowSelect) || FReadOnly || !FLink.Active()) return false;
    TDataSet* ds = DataSet();
    if (!ds->CanModify()) return false;
    TColumn* c = SelectedColumn();
    if (!c || !c->Field() || c->ReadOnly()) return false;
    bool allow = true;
    if (OnShowEditor) OnShowEditor(this, c->Field(), allow);
    return allow;
}

// Called before typed text is accepted. It checks the rights and, when they are given, puts the
// dataset into edit, so opening an editor alone does not start an edit but the first character
// does. Exceptions from starting the edit go to the caller.
bool TDBGrid::CanEditModify()
{
    if (FReadOnly || !FLink.Active()) return false;
    TDataSet* ds = DataSet();
    TColumn* c = SelectedColumn();
    TField* f = c ? c->Field() : nullptr;
    if (!f || c->ReadOnly() || !ds->CanModify()) return false;
    // Choosing in a lookup column changes the key fields and not the lookup field, so each of the
    // keys has to exist and be writable.
    if (f->Lookup()) {
        for (const QString& key : SplitFieldNames(f->KeyFields())) {
            TField* k = ds->FindField(key);
            if (!k || k->ReadOnly()) return false;
        }
    } else if (f->Calculated() || f->ReadOnly()) {
        return false;
    }
    if (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert) {
        // The editor's text is what the user is typing: the state change must not reload it.
        const bool wasModified = FEditModified;
        FEditModified = true;
        try {
            // An empty dataset has no record to edit, so typing starts a new one.
            if (ds->IsEmpty()) ds->Append();
            else ds->Edit();
        } catch (...) {
            FEditModified = wasModified;
            throw;
        }
        FEditModified = wasModified;
    }
    return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert;
}

void TDBGrid::EditChanged()
{
    if (!FEditor) return;
    // The text is copied out of the editor, so UpdateData can write it without asking the editor
    // again.
    FEditText = FEditor->text();
    FEditModified = true;
}

// The row is ignored: the text comes from the dataset's current record, and so this is meaningful
// for the current row alone. Lookup fields give what they display, other fields their text for
// editing.
QString TDBGrid::GetEditText(int col, int row) const
{
    (void)row;
    const int c = col - IndicatorOffset();
    if (c < 0 || c >= FColumns->Count() || !FLink.Active()) return {};
    TField* f = FColumns->Items(c)->Field();
    if (!f) return {};
    if (f->Lookup()) return f->DisplayText();
    return f->Text();
}

void TDBGrid::SetEditText(int col, int row, const QString& value)
{
    (void)col;
    (void)row;
    FEditText = value;
    FEditModified = true;
}

void TDBGrid::UpdateData()
{
    if (!FEditModified) return;
    // Cleared before the write, because SetText notifies the grid: a nested UpdateData then
    // returns at once, and RecordChanged loads the text as the field has formatted it.
    FEditModified = false;
    TField* f = SelectedField();
    TDataSet* ds = DataSet();
    // With no edit under way there is no row to take the text, and it is dropped.
    if (!f || !ds || (ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert)) return;
    if (f->Lookup()) return; // lookup values are set through the editor's list
    // An unchanged text is not written, so passing through a cell does not set its field again.
    if (f->Text() == FEditText) return;
    try {
        f->SetText(FEditText);
    } catch (...) {
        // The field refused the text (a validation, a number that does not parse): the cell
        // stays typed, so that the next post tries it again instead of saving the old value.
        FEditModified = true;
        throw;
    }
}

void TDBGrid::SetEditorMode(bool v)
{
    if (v) ShowEditor();
    else {
        // Closing this way keeps the typed text, in contrast to HideEditor alone. If the field
        // refuses it, the exception leaves before the editor closes, and the text can be
        // corrected.
        UpdateData();
        HideEditor();
    }
}

void TDBGrid::ShowEditor()
{
    if (!CanEditShow()) return;
    if (!FEditor) {
        // Made at the first need and then reused for later cells. Its parent is the viewport,
        // because the cell rectangles it is placed by are in viewport coordinates.
        FEditor = CreateEditor();
        FEditor->setParent(viewport());
        FEditor->hide();
    }
    FEditModified = false;
    // Placed before it shows, so it never appears over another cell first.
    MoveEditorToCell();
    FEditor->UpdateContents();
    // Remembered so that a later LoadEditor in the same cell does not select the text again under
    // the user's caret.
    FEditorCell = TGridCoord{Col(), Row()};
    FEditor->show();
    FEditor->raise();
    FEditor->setFocus(Qt::OtherFocusReason);
    FEditor->selectAll();
    FIndicatorHeader->viewport()->update();
    EditorShown();
}

void TDBGrid::ShowEditorChar(QChar ch)
{
    // The editor may already be open: a key-down handler opened it for this very key.
    if (!EditorMode()) {
        ShowEditor();
        if (!EditorMode()) return;
        // The whole old value is selected, so the first character typed replaces it. An editor
        // that was already open keeps its selection and caret.
        FEditor->selectAll();
    }
    QChar key = ch;
    // The grid's part of this character has run (it is how the character got here).
    const QChar typed = key;
    FEditor->EditKeyPress(key);
    // A handler or the edit check has refused the character; the editor stays open without it.
    if (key.isNull()) return;
    // the second half of a character outside the basic plane comes along unless replaced
    FEditor->insert(key == typed && key.isHighSurrogate() && !FSurrogateTail.isEmpty() ? QString(key) + FSurrogateTail
                                                                                     : QString(key));
    if (FEditor->OnChange) FEditor->OnChange(FEditor);
    EditChanged();
}

// Closes the editor without writing the typed text; a caller that wants to keep it calls
// UpdateData first. A dropped-down list closes without its choice being taken.
void TDBGrid::HideEditor()
{
    if (!FEditor || !FEditor->isVisible()) return;
    FEditor->CloseUp(false);
    HideEditorWidget();
    viewport()->update();
}

void TDBGrid::HideEditorWidget()
{
    // The focus goes back to the grid before the editor hides: hiding a focused editor would
    // pass the focus on to the next control of the window, and the grid would count as left.
    if (FEditor->hasFocus()) {
        // Giving the grid the focus runs focusInEvent, which would hand it straight back to the
        // still visible editor. The flag stops that, and the former value is put back in case this
        // runs nested.
        const bool wasHiding = std::exchange(FHidingEditor, true);
        setFocus(Qt::OtherFocusReason);
        FHidingEditor = wasHiding;
    }
    FEditor->hide();
}

bool TDBGrid::MoveEditorToCell()
{
    const int row = ModelRowOfRecord();
    if (row < 0 || FSelectedIndex < 0 || row >= FModel->rowCount() || FSelectedIndex >= FModel->columnCount())
        return false;
    // The cell inside its grid lines, where the scroll and the column widths have it now.
    FEditor->Move(visualRect(FModel->index(row, FSelectedIndex)));
    return true;
}

// Keeps a visible editor over its cell. Scrolling, resizing, new geometry, changed widths and a
// moved record all end up here.
void TDBGrid::PlaceEditor()
{
    if (!FEditor || !FEditor->isVisible()) return;
    // No cell to stand on (an empty set of rows): the keys stay with the grid.
    if (!MoveEditorToCell()) HideEditorWidget();
}

void TDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    PlaceEditor();
}

void TDBGrid::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    PlaceEditor();
}

void TDBGrid::InsertRecord(bool append)
{
    if (!FLink.Active() || FReadOnly || !(FOptions & dgEditing) || !DataSet()->CanModify()) return;
    // The text typed in the open cell belongs to the row being left, so it is written before the
    // new row becomes current.
    UpdateData();
    if (append) DataSet()->Append();
    else DataSet()->Insert();
}

void TDBGrid::DeleteRecord()
{
    if (!FLink.Active() || FReadOnly || !(FOptions & dgEditing)) return;
    TDataSet* ds = DataSet();
    if (!ds->CanModify() || ds->IsEmpty()) return;
    if ((FOptions & dgConfirmDelete) &&
        MessageDlg(vclconsts::SDeleteRecordQuestion, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // The editor and its pending text go before the row does. Otherwise the text could still be
    // written into a row that is about to vanish, and an error over it would stop the deletion.
    HideEditor();
    FEditModified = false;
    // A new row is not stored yet, so it is given up and not deleted.
    if (ds->State() == TDataSetState::dsInsert) ds->Cancel();
    else ds->Delete();
}

void TDBGrid::CancelEdit()
{
    // Cleared first, so that a notification raised by the cancel does not write the typed text
    // after all.
    FEditModified = false;
    if (!FLink.Active()) return;
    TDataSet* ds = DataSet();
    if (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert) ds->Cancel();
}

// ---- keys

bool IsRepeatedCtrlEnter(const QKeyEvent* e)
{
    return e->isAutoRepeat() && (e->modifiers() & Qt::ControlModifier) &&
           (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
}

// Handles the keys of the grid, whether they come from the grid itself or are passed on by the
// open editor. The key is set to 0 once it is dealt with; a handler in OnKeyDown may do the same
// to suppress it. A key left as it is may still be typed as a character or go on to the parent.
void TDBGrid::KeyDown(int& key, TShiftState shift)
{
    if (OnKeyDown) OnKeyDown(this, key, shift);
    if (key == 0) return;
    const bool ctrl = shift & Qt::ControlModifier;
    const bool alt = shift & Qt::AltModifier;
    TDataSet* ds = FLink.Active() ? DataSet() : nullptr;
    const int dataCol = FSelectedIndex;
    auto handled = [&] { key = 0; };
    switch (key) {
    case Qt::Key_Up:
        if (alt) break;
        if (ds) {
            UpdateData();
            // Up from an untouched new row at the end gives that row up, and the cursor is left to
            // the cancel. With 5 records the appended row is at 5, which meets the test. A new row
            // further up, or one already filled in, is left through Prior.
            if (ds->State() == TDataSetState::dsInsert && !ds->Modified() && ds->InsertRow() >= ds->RecordCount())
                CancelEdit();
            else
                ds->Prior();
        }
        handled();
        break;
    case Qt::Key_Down:
        if (alt) {
            if (!EditorMode()) ShowEditor();
            if (EditorMode() && FEditor->DropsDownFromKeyboard()) FEditor->DropDown();
            handled();
            break;
        }
        if (ds) {
            UpdateData();
            // An untouched new row stays, or holding Down would go through one empty row after
            // another.
            if (ds->State() == TDataSetState::dsInsert && !ds->Modified()) {
                handled();
                break;
            }
            const int moved = ds->MoveBy(1);
            // No move while at the end means the last row was already current; Down then opens a
            // new row, if the grid and dataset allow it.
            if (moved == 0 && ds->Eof() && (FOptions & dgEditing) && !FReadOnly && ds->CanModify())
                InsertRecord(true);
        }
        handled();
        break;
    case Qt::Key_PageUp:
        if (ds) { UpdateData(); ds->MoveBy(-VisibleRowCount()); }
        handled();
        break;
    case Qt::Key_PageDown:
        if (ds) { UpdateData(); ds->MoveBy(VisibleRowCount()); }
        handled();
        break;
    case Qt::Key_Home:
        if (ctrl) { if (ds) { UpdateData(); ds->First(); } }
        else if (!EditorMode()) MoveCol(-1, 1);
        handled();
        break;
    case Qt::Key_End:
        if (ctrl) { if (ds) { UpdateData(); ds->Last(); } }
        else if (!EditorMode()) MoveCol(FColumns->Count(), -1);
        handled();
        break;
    case Qt::Key_Left:
        if (!(FOptions & dgRowSelect)) MoveCol(dataCol, -1);
        handled();
        break;
    case Qt::Key_Right:
        if (!(FOptions & dgRowSelect)) MoveCol(dataCol, 1);
        handled();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Without dgTabs the key is left unhandled, and Tab keeps its usual meaning of going to
        // the next control.
        if (!(FOptions & dgTabs)) break;
        const bool back = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
        int c = dataCol + (back ? -1 : 1);
        while (c >= 0 && c < FColumns->Count() && !FColumns->Items(c)->Visible()) c += back ? -1 : 1;
        if (c >= 0 && c < FColumns->Count()) SetSelectedIndex(c);
        else if (ds) {
            UpdateData();
            // Past the last column of the last row a typed row is taken and a new one opens, as
            // Down does; an untouched new row stays where it is.
            if (!back && ds->State() == TDataSetState::dsInsert && !ds->Modified()) {
                handled();
                break;
            }
            const int moved = back ? ds->MoveBy(-1) : ds->MoveBy(1);
            // Tab runs on through the rows. Past the last column it goes to the first column of
            // the next record, Shift+Tab past the first goes to the last column of the one before.
            // When there is no next record, a new one is appended and entered at its first column.
            if (moved == 0 && !back && ds->Eof() && (FOptions & dgEditing) && !FReadOnly && ds->CanModify()) {
                InsertRecord(true);
                MoveCol(-1, 1);
            } else if (moved != 0) {
                MoveCol(back ? FColumns->Count() : -1, back ? -1 : 1);
            }
        }
        handled();
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) {
            TColumn* c = SelectedColumn();
            if (c && c->ButtonStyle() == TColumnButtonStyle::cbsEllipsis) EditButtonClick();
        } else if (EditorMode()) {
            // If the field refuses the text, the exception skips the line below and the editor
            // stays open on it.
            UpdateData();
            if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
        } else {
            ShowEditor();
        }
        handled();
        break;
    case Qt::Key_Escape:
        if (EditorMode() && FEditModified) {
            // The first Esc puts the cell back as it was; the row stays as typed.
            FEditorCell = TGridCoord{};
            LoadEditor();
            if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
            handled();
        } else if (EditorMode() || (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert))) {
            // The next one cancels the row. A new row that holds what was typed goes only as a
            // deleted one does: asked first where deletes are confirmed; Cancel keeps it.
            handled();
            if (ds && ds->State() == TDataSetState::dsInsert && ds->Modified() && (FOptions & dgConfirmDelete) &&
                MessageDlg(vclconsts::SDeleteRecordQuestion, TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
                break;
            FEditModified = false;
            CancelEdit();
            if (!(FOptions & dgAlwaysShowEditor)) HideEditor();
            else if (EditorMode()) LoadEditor();
            handled();
        }
        break;
    case Qt::Key_Insert:
        // Just the plain key inserts a row; Shift+Insert and Ctrl+Insert are commonly clipboard
        // keys and pass through.
        if (shift == Qt::NoModifier) {
            InsertRecord(false);
            handled();
        }
        break;
    case Qt::Key_Delete:
        if (ctrl) {
            DeleteRecord();
            handled();
        }
        break;
    case Qt::Key_F2:
        SetEditorMode(!EditorMode());
        handled();
        break;
    default:
        break;
    }
}

void TDBGrid::KeyPress(QChar& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
    // A character typed into the open editor is the editor's to insert.
    if (key.isNull() || FKeyFromEditor) return;
    // The character that opens the editor is the first one typed into it; when a key-down
    // handler already opened the editor for this key, the character still belongs to it.
    if (key.unicode() >= 32 && (EditorMode() || CanEditShow())) {
        ShowEditorChar(key);
        key = QChar();
    }
}

void TDBGrid::keyPressEvent(QKeyEvent* e)
{
    // Held down, Ctrl+Enter would open the lookup once per repeat.
    if (IsRepeatedCtrlEnter(e)) {
        e->accept();
        return;
    }
    bool consumed = false;
    // A key whose handling failed has been handled: its error was shown once, and the key
    // must not travel on to the parents (an Esc would reach the form's Cancel button).
    const bool ran = RunGuarded([&] {
        int key = e->key();
        KeyDown(key, e->modifiers());
        if (key == 0) {
            consumed = true;
            return;
        }
        const QString text = e->text();
        // Characters below 32 are control codes and no text, and combinations with Ctrl or Alt are
        // commands.
        if (!text.isEmpty() && text.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            TypeText(text);
            consumed = true;
        }
    });
    if (!ran) consumed = true;
    if (consumed) e->accept();
    else e->ignore();
}

void TDBGrid::TypeText(const QString& text)
{
    const QPointer<TDBGrid> self = this;
    for (int i = 0; i < text.size(); ++i) {
        // As soon as the editor is open it takes the rest of the text. Of "abc", the a opens the
        // editor by way of KeyPress, and "bc" then goes through the editor's own TypeText, so no
        // character is put through the rules twice.
        if (EditorMode() && FEditor && FEditor->isVisible()) {
            FEditor->TypeText(text.mid(i));
            return;
        }
        QChar ch = text.at(i);
        if (ch.unicode() < 32) continue;
        // a character outside the basic plane is one character of two halves: the rules see
        // its first half, the editor gets both
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        // KeyPress carries one QChar, so the second half is left here for ShowEditorChar to pick
        // up. The guard clears it whatever way the step ends, unless a handler has destroyed the
        // grid.
        if (pair) FSurrogateTail = text.at(i + 1);
        const auto clear = qScopeGuard([self] {
            if (self) self->FSurrogateTail.clear();
        });
        KeyPress(ch);
        if (!self) return;
        if (pair) ++i;
    }
}

void TDBGrid::inputMethodEvent(QInputMethodEvent* e)
{
    // Committed text is typed text: the list view would only search with it.
    const QString text = e->commitString();
    if (!text.isEmpty()) RunGuarded([&] { TypeText(text); });
    e->accept();
}

void TDBGrid::focusInEvent(QFocusEvent* e)
{
    QTableView::focusInEvent(e);
    // While the cell editor is open the keys belong to it: focused behind it, the grid would
    // add typed characters to the cell's text while Backspace, the arrows and the caret never
    // reached it (a window focusing its grid after a refused save, the window coming back).
    if (!FHidingEditor && EditorMode() && FEditor->isEnabled())
        FEditor->setFocus(e->reason());
}

void TDBGrid::focusOutEvent(QFocusEvent* e)
{
    QTableView::focusOutEvent(e);
    QWidget* now = QApplication::focusWidget();
    if (now && (now == FEditor || (FEditor && FEditor->isAncestorOf(now)))) return;
    // Another window taking the focus (a message box, a lookup window) is no exit from the grid:
    // an empty new row stays for the clerk to fill in.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason ||
        (now && now->window() != window()))
        return;
    // To a Cancel button: the row is left as typed for the question that button asks.
    if (now && now->property(LeavesRowUncheckedProperty).toBool())
        return;
    RunGuarded([&] {
        if (!FLink.Active()) return;
        TDataSet* ds = DataSet();
        // With dgCancelOnExit a new row in which nothing was entered disappears when the grid is
        // left. In other cases the typed text goes into the field, but the row is not posted here.
        if ((FOptions & dgCancelOnExit) && ds->State() == TDataSetState::dsInsert && !ds->Modified() && !FEditModified)
            ds->Cancel();
        else
            UpdateData();
    });
}

// ---- mouse

void TDBGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    (void)shift;
    const TGridCoord cell = MouseCoord(x, y);
    // Each press starts afresh, so a title press whose release did not arrive cannot turn a later
    // release into a click.
    FTitlePress = TGridCoord{};
    FTitleDragged = false;
    FTitleSizing = false;
    if (button != TMouseButton::mbLeft) return;
    if (cell.Y >= 0 && cell.Y < TitleOffset() && cell.X >= IndicatorOffset()) {
        FTitlePress = cell;
        FTitleSizing = IsColumnBorder(QPoint(x, y));
    } else if (cell.Y >= TitleOffset() && cell.X >= IndicatorOffset()) {
        if (FAcquireFocus && !hasFocus() && !(FEditor && FEditor->hasFocus())) setFocus(Qt::MouseFocusReason);
    }
}

void TDBGrid::MouseMove(TShiftState shift, int x, int y)
{
    (void)shift;
    if (FTitlePress.X < 0 || FTitleSizing || FTitleDragged) return;
    const TGridCoord cell = MouseCoord(x, y);
    // Leaving the pressed title with the left button down makes it a drag, and MouseUp will then
    // not take the release for a click on the title.
    if (cell != FTitlePress && (QApplication::mouseButtons() & Qt::LeftButton)) {
        const int origin = FTitlePress.X - IndicatorOffset();
        FTitleDragged = true;
        if (!BeginColumnDrag(origin, cell.X - IndicatorOffset(), QPoint(x, y))) FTitleDragged = true;
    }
}

void TDBGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    (void)shift;
    const TGridCoord cell = MouseCoord(x, y);
    const TGridCoord press = FTitlePress;
    const bool clicked = button == TMouseButton::mbLeft && press.X >= 0 && !FTitleSizing && !FTitleDragged &&
                         cell == press;
    // The press is copied and cleared before a handler runs: a click handler may open a window,
    // and events arriving meanwhile must not find the old press.
    FTitlePress = TGridCoord{};
    FTitleSizing = false;
    FTitleDragged = false;
    if (clicked && (FOptions & dgTitleClick)) {
        const int c = press.X - IndicatorOffset();
        if (c >= 0 && c < FColumns->Count()) TitleClick(FColumns->Items(c));
        return;
    }
    // The cell event comes at the release and goes by the cell under the pointer then.
    if (button == TMouseButton::mbLeft && cell.Y >= TitleOffset() && cell.X >= IndicatorOffset()) {
        const int c = cell.X - IndicatorOffset();
        if (c < FColumns->Count()) CellClick(FColumns->Items(c));
    }
}

void TDBGrid::MouseEnter() {}
void TDBGrid::MouseLeave() {}

static TMouseButton DBGridButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

void TDBGrid::DispatchMouse(QObject* watched, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(watched);
    auto* me = static_cast<QMouseEvent*>(e);
    // Events carry positions of the viewport they went to. Mapped to the grid, one MouseCoord can
    // tell titles, indicators and data cells apart.
    const QPoint p = w->mapTo(this, me->position().toPoint());
    RunGuarded([&] {
        switch (e->type()) {
        case QEvent::MouseButtonPress: MouseDown(DBGridButtonOf(me->button()), me->modifiers(), p.x(), p.y()); break;
        case QEvent::MouseMove: MouseMove(me->modifiers(), p.x(), p.y()); break;
        case QEvent::MouseButtonRelease: MouseUp(DBGridButtonOf(me->button()), me->modifiers(), p.x(), p.y()); break;
        case QEvent::MouseButtonDblClick:
            if (w == viewport() && OnDblClick) OnDblClick(this);
            break;
        default: break;
        }
    });
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == viewport() || watched == FTitleHeader->viewport() || watched == FIndicatorHeader->viewport()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The grid's methods run first and the event is not consumed, so Qt goes on to resize
            // a header section or move the current cell.
            DispatchMouse(watched, e);
            break;
        default: break;
        }
    }
    return QTableView::eventFilter(watched, e);
}

bool TDBGrid::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (FOptions & dgTabs)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            // Tab has to be caught here, because QWidget's event handling uses it to move the
            // focus before keyPressEvent would act on it.
            keyPressEvent(ke);
            return true;
        }
    }
    if (e->type() == QEvent::Enter) RunGuarded([&] { MouseEnter(); });
    else if (e->type() == QEvent::Leave) RunGuarded([&] { MouseLeave(); });
    return QTableView::event(e);
}

// ---- wheel

bool TDBGrid::DoMouseWheel(TShiftState shift, int delta, const QPoint& pos)
{
    // A row being typed stays as typed: the turn neither scrolls away from it nor leaves it to
    // the enclosing window.
    if (RowBeingEdited()) return true;
    if (delta < 0) return DoMouseWheelDown(shift, pos);
    if (delta > 0) return DoMouseWheelUp(shift, pos);
    // A turn without a vertical part is not taken and goes on to the enclosing widget.
    return false;
}

bool TDBGrid::DoMouseWheelDown(TShiftState shift, const QPoint& pos)
{
    bool handled = false;
    if (OnMouseWheelDown) OnMouseWheelDown(this, shift, pos, handled);
    if (!handled && FLink.Active()) {
        UpdateData();
        // The wheel moves the dataset by one record at each event, not the scroll bar. At the last
        // record nothing moves and the turn counts as not handled, so an enclosing scroll area can
        // go on with it.
        handled = DataSet()->MoveBy(1) != 0;
    }
    return handled;
}

bool TDBGrid::DoMouseWheelUp(TShiftState shift, const QPoint& pos)
{
    bool handled = false;
    if (OnMouseWheelUp) OnMouseWheelUp(this, shift, pos, handled);
    if (!handled && FLink.Active()) {
        UpdateData();
        handled = DataSet()->MoveBy(-1) != 0;
    }
    return handled;
}

void TDBGrid::wheelEvent(QWheelEvent* e)
{
    bool handled = false;
    const QPoint pos = e->position().toPoint();
    RunGuarded([&] { handled = DoMouseWheel(e->modifiers(), e->angleDelta().y(), pos); });
    // The base class is not called, since it would scroll the view away from the current record.
    e->setAccepted(handled);
}

// ---------------------------------------------------------------- factory

namespace {
TDBGridFactory& DBGridFactorySlot()
{
    // A static inside the function is made at the first call, so a factory may be registered from
    // the initializer of another static object, whatever the order.
    static TDBGridFactory factory;
    return factory;
}
} // namespace

TDBGrid* NewDBGrid(QWidget* parent)
{
    // With no factory registered, a plain TDBGrid is made.
    if (const TDBGridFactory& f = DBGridFactorySlot()) return f(parent);
    return new TDBGrid(parent);
}

// Gives back the factory set before, which lets a caller put it back later. An empty one restores
// the plain grid.
TDBGridFactory SetDBGridFactory(TDBGridFactory factory)
{
    TDBGridFactory old = std::move(DBGridFactorySlot());
    DBGridFactorySlot() = std::move(factory);
    return old;
}

// ---------------------------------------------------------------- in-place editor

TInplaceEdit::TInplaceEdit(TDBGrid* grid) : QLineEdit(grid ? grid->viewport() : nullptr), FGrid(grid)
{
    setObjectName(QStringLiteral("InplaceEdit"));
    setFrame(false);
    // Text dropped into a cell would pass the column's rules by; it is typed or pasted instead.
    setAcceptDrops(false);
    FButtonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        // Text put in by SetEditText is the field's and not the user's, so it must not mark the
        // cell as typed in.
        if (FLoading) return;
        RunGuarded([&] {
            if (OnChange) OnChange(this);
            if (FGrid) FGrid->EditChanged();
        });
    });
}

TInplaceEdit::~TInplaceEdit() = default;

void TInplaceEdit::SetButtonWidth(int v)
{
    FButtonWidth = v;
    UpdateTextMargins();
    update();
}

void TInplaceEdit::SetButtonVisible(bool v)
{
    if (v == FButtonVisible) return;
    FButtonVisible = v;
    UpdateTextMargins();
    update();
}

void TInplaceEdit::SetPressed(bool v)
{
    if (v == FPressed) return;
    FPressed = v;
    update(ButtonRect());
}

QRect TInplaceEdit::ButtonRect() const
{
    // The empty rectangle of a hidden button contains no point, so the hit tests fail by
    // themselves. In a right-to-left layout the button sits at the left edge, and
    // UpdateTextMargins keeps the text clear of it on the same side.
    if (!FButtonVisible) return {};
    if (layoutDirection() == Qt::RightToLeft) return QRect(0, 0, FButtonWidth, height());
    return QRect(width() - FButtonWidth, 0, FButtonWidth, height());
}

void TInplaceEdit::UpdateTextMargins()
{
    if (!FButtonVisible) setTextMargins(0, 0, 0, 0);
    else if (layoutDirection() == Qt::RightToLeft) setTextMargins(FButtonWidth, 0, 0, 0);
    else setTextMargins(0, 0, FButtonWidth, 0);
}

void TInplaceEdit::SetEditText(const QString& text)
{
    FLoading = true;
    setText(text);
    FLoading = false;
}

void TInplaceEdit::UpdateContents()
{
    if (!FGrid) return;
    TColumn* c = FGrid->SelectedColumn();
    SetEditText(FGrid->GetEditText(FGrid->Col(), FGrid->Row()));
    if (c) {
        setFont(c->Font());
        setReadOnly(c->ReadOnly());
        setAlignment(c->Alignment() == TAlignment::taRightJustify ? Qt::AlignRight
                     : c->Alignment() == TAlignment::taCenter    ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft);
        TField* f = c->Field();
        // Just a text field with a known size limits the length; 32767 is the limit a QLineEdit
        // has by default.
        setMaxLength(f && f->DataType() == TFieldType::ftString && f->Size() > 0 ? f->Size() : 32767);
        SetButtonVisible(c->ButtonStyle() == TColumnButtonStyle::cbsEllipsis);
    } else {
        SetButtonVisible(false);
    }
}

void TInplaceEdit::Move(const QRect& cellRect)
{
    setGeometry(cellRect);
}

void TInplaceEdit::DoEditButtonClick()
{
    if (FGrid) FGrid->EditButtonClick();
}

// Sorts the keys between editor and grid, and returns true for those the line edit must not see.
// Keys that leave the cell or the row go to the grid, those that work inside the text stay.
bool TInplaceEdit::KeyDown(int key, TShiftState shift)
{
    const bool ctrl = shift & Qt::ControlModifier;
    const bool alt = shift & Qt::AltModifier;
    if (alt && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        if (ListVisible()) CloseUp(true);
        else if (DropsDownFromKeyboard()) DropDown();
        return true;
    }
    if (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // Ctrl+Enter is used up even without a button, so it does not end the edit as a plain
        // Enter would.
        if (FButtonVisible) DoEditButtonClick();
        return true;
    }
    if (!FGrid) return false;
    bool forward = false;
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Return: case Qt::Key_Enter:
    case Qt::Key_Escape: case Qt::Key_F2: case Qt::Key_Insert:
        // Insert goes to the grid just without modifiers, because Shift+Insert pastes and
        // Ctrl+Insert copies in a line edit.
        forward = !(key == Qt::Key_Insert && shift != Qt::NoModifier);
        break;
    case Qt::Key_Home: case Qt::Key_End:
        forward = ctrl;
        break;
    case Qt::Key_Delete:
        forward = ctrl;
        break;
    case Qt::Key_Left:
        // The arrows move inside the text until the caret stands at its edge; the next press goes
        // on to the neighbouring column. With a selection the press first just removes that.
        forward = !hasSelectedText() && cursorPosition() == 0;
        break;
    case Qt::Key_Right:
        forward = !hasSelectedText() && cursorPosition() == text().length();
        break;
    default: break;
    }
    if (!forward) return false;
    int k = key;
    FGrid->KeyDown(k, shift);
    return true;
}

void TInplaceEdit::KeyPress(QChar& key)
{
    // While the editor's list is dropped down, what is typed searches the list: that is the
    // list's, not the cell's.
    if (FGrid && !ListVisible()) {
        // A handler may close the window, the grid and this editor with it.
        const QPointer<TDBGrid> grid = FGrid;
        const QPointer<TInplaceEdit> self = this;
        // The grid then runs its OnKeyPress handler but does not insert the character: that is
        // left to this editor, or it would appear twice.
        const bool was = std::exchange(grid->FKeyFromEditor, true);
        const auto restore = qScopeGuard([grid, was] {
            if (grid) grid->FKeyFromEditor = was;
        });
        grid->KeyPress(key);
        if (key.isNull() || !self || !grid) return;
    }
    EditKeyPress(key);
}

void TInplaceEdit::EditKeyPress(QChar& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
    if (key.isNull() || !FGrid) return;
    // The first printable character is what puts the dataset into edit. If the field may not be
    // changed, the character is dropped with a beep.
    if (key.unicode() >= 32 && !FGrid->CanEditModify()) {
        QApplication::beep();
        key = QChar();
    }
}

void TInplaceEdit::TypeText(const QString& text)
{
    const QPointer<TInplaceEdit> self = this;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.unicode() < 32) continue;
        // a character outside the basic plane is one character of two halves: the rules see
        // its first half, the editor takes both
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        QChar key = ch;
        KeyPress(key);
        if (!self) return;
        const QString whole = pair ? text.mid(i, 2) : QString(ch);
        if (pair) ++i;
        if (key.isNull()) continue;
        // A handler may replace the character: one that turns a comma into a point makes "1,5"
        // arrive as "1.5". The second half of a pair is added just when the first came through
        // unchanged. Characters below 32, such as the line breaks of a copied text, have been
        // skipped above.
        insert(key == ch ? whole : QString(key));
        if (OnChange) OnChange(this);
        if (FGrid) FGrid->EditChanged();
        if (!self) return;
    }
}

void TInplaceEdit::PasteAsTyped(bool selection)
{
    // Checked first, because insert would change the text of a read-only editor as well.
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    RunGuarded([&] { TypeText(text); });
}

// The caller owns the menu. Its paste entry is rewired so that pasted text obeys the same rules as
// typed text.
QMenu* TInplaceEdit::CreateContextMenu()
{
    QMenu* menu = createStandardContextMenu();
    QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    if (!paste) {
        // Qt versions that leave the standard actions unnamed: the line edit's own caption
        const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* a : menu->actions())
            if (a->text().section(QLatin1Char('\t'), 0, 0) == caption) {
                paste = a;
                paste->setObjectName(QStringLiteral("edit-paste"));
                break;
            }
    }
    if (paste) {
        // Removes the line edit's own paste, which would otherwise run as well. The new connection
        // is bound to the menu and ends with it.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        const QPointer<TInplaceEdit> self = this;
        connect(paste, &QAction::triggered, menu, [self] {
            if (self) self->PasteAsTyped();
        });
    }
    return menu;
}

void TInplaceEdit::contextMenuEvent(QContextMenuEvent* e)
{
    std::unique_ptr<QMenu> menu(CreateContextMenu());
    menu->exec(e->globalPos());
    e->accept();
}

void TInplaceEdit::inputMethodEvent(QInputMethodEvent* e)
{
    const QString text = e->commitString();
    if (text.isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // The composition ends as the input method says; the committed text is then typed.
    QInputMethodEvent rest(e->preeditString(), e->attributes());
    // The replacement range is kept although the text is empty: characters the input method wants
    // replaced are removed here, and the committed text is then typed in their place.
    rest.setCommitString(QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&rest);
    RunGuarded([&] { TypeText(text); });
    e->accept();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsRepeatedCtrlEnter(e)) {
        e->accept();
        return;
    }
    // A paste is typed text: the clipboard would otherwise pass the column's rules by.
    if (e == QKeySequence::Paste) {
        PasteAsTyped();
        e->accept();
        return;
    }
    bool done = false;
    // A key whose handling failed is not handled a second time by the line edit or the grid.
    const bool ran = RunGuarded([&] {
        // The editor's and the grid's keys are tried before the text, since a key such as Enter or
        // Escape may carry a text of its own.
        if (KeyDown(e->key(), e->modifiers())) {
            done = true;
            return;
        }
        const QString t = e->text();
        if (t.size() > 1 && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // several characters in one key: each one keeps the rules
            TypeText(t);
            done = true;
            return;
        }
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QChar ch = t.at(0);
            KeyPress(ch);
            if (ch.isNull()) {
                done = true;
                return;
            }
            // A replaced character is inserted here. An unchanged one falls through to the line
            // edit, whose textEdited signal then reports the change to the grid.
            if (ch != t.at(0)) {
                insert(QString(ch));
                if (OnChange) OnChange(this);
                if (FGrid) FGrid->EditChanged();
                done = true;
            }
        }
    });
    if (!ran) done = true;
    if (done) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::PaintButton(QPainter& painter, const QRect& r, bool pressed)
{
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = r;
    opt.state = QStyle::State_Enabled | (pressed ? QStyle::State_Sunken : QStyle::State_Raised);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &painter, this);
    // Three square dots, each an eighth of the button wide and set two widths apart. With a width
    // of 16 the dots are 2 pixels wide and start at 3, 7 and 11; a pressed button shifts them by
    // one pixel to the right and down.
    const int w = std::max(1, r.width() / 8);
    const int p = pressed ? 1 : 0;
    const int cx = r.left() + r.width() / 2 - 1 + p;
    const int cy = r.top() + r.height() / 2 - 1 + p;
    painter.fillRect(QRect(cx, cy, w, w), Qt::black);
    painter.fillRect(QRect(cx - 2 * w, cy, w, w), Qt::black);
    painter.fillRect(QRect(cx + 2 * w, cy, w, w), Qt::black);
}

void TInplaceEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!FButtonVisible) return;
    // Painted after the line edit has drawn itself, on the strip the text margins keep free.
    QPainter p(this);
    RunGuarded([&] { PaintButton(p, ButtonRect(), FPressed); });
}

void TInplaceEdit::ButtonMouseDown(TMouseButton button, TShiftState shift, const QPoint& pos)
{
    (void)shift;
    (void)pos;
    if (button != TMouseButton::mbLeft) return;
    // A press while the list is open closes it without taking its choice, and does not open it
    // again.
    if (ListVisible()) {
        CloseUp(false);
        return;
    }
    FTracking = true;
    SetPressed(true);
    DropDown();
}

void TInplaceEdit::ButtonMouseMove(TShiftState shift, const QPoint& pos)
{
    (void)shift;
    // The button looks pressed just while the pointer is over it. Released elsewhere it does
    // nothing, because ButtonMouseUp goes by the last state.
    if (FTracking) SetPressed(ButtonRect().contains(pos));
}

void TInplaceEdit::ButtonMouseUp(TMouseButton button, TShiftState shift, const QPoint& pos)
{
    (void)shift;
    (void)pos;
    // Read before the button is reset, as it tells whether the release was on the button. A click
    // counts just when no list was opened by the press.
    const bool wasPressed = FPressed;
    FTracking = false;
    SetPressed(false);
    if (button == TMouseButton::mbLeft && wasPressed && !ListVisible()) {
        TColumn* c = FGrid ? FGrid->SelectedColumn() : nullptr;
        if (c && c->ButtonStyle() == TColumnButtonStyle::cbsEllipsis) DoEditButtonClick();
    }
}

void TInplaceEdit::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (FButtonVisible && ButtonRect().contains(pos)) {
        RunGuarded([&] { ButtonMouseDown(DBGridButtonOf(e->button()), e->modifiers(), pos); });
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TInplaceEdit::mouseMoveEvent(QMouseEvent* e)
{
    // Once the button was pressed, moves belong to it wherever the pointer goes; the text must not
    // start a selection meanwhile.
    if (FTracking) {
        const QPoint pos = e->position().toPoint();
        RunGuarded([&] { ButtonMouseMove(e->modifiers(), pos); });
        e->accept();
        return;
    }
    if (FButtonVisible && ButtonRect().contains(e->position().toPoint())) setCursor(Qt::ArrowCursor);
    else setCursor(Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(e);
}

void TInplaceEdit::mouseReleaseEvent(QMouseEvent* e)
{
    if (FTracking) {
        const QPoint pos = e->position().toPoint();
        RunGuarded([&] { ButtonMouseUp(DBGridButtonOf(e->button()), e->modifiers(), pos); });
        e->accept();
        return;
    }
    // The middle button pastes the mouse selection: typed text as well.
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        // The text goes in where the button was released, without replacing what was selected
        // before.
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        PasteAsTyped(true);
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (FButtonVisible && ButtonRect().contains(e->position().toPoint())) {
        // The second press of a quick double click on the button must not select a word in the
        // text behind it.
        e->accept();
        return;
    }
    QLineEdit::mouseDoubleClickEvent(e);
}

void TInplaceEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    RunGuarded([&] {
        CloseUp(false);
        QWidget* now = QApplication::focusWidget();
        // Another window taking the focus (a message box, a lookup window) leaves the cell as
        // typed: an error shown about the cell must not be raised again by its own box.
        if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason ||
            (now && now->window() != window()))
            return;
        if (now && now->property(LeavesRowUncheckedProperty).toBool())
            return;
        // Going back to the grid or into a child of the editor is no exit from the cell, and the
        // text stays pending. Going to another control of the window writes it into the field, and
        // the guard takes care of a refusal.
        if (FGrid && now != FGrid && !(now && isAncestorOf(now)))
            FGrid->UpdateData();
    });
}

bool TInplaceEdit::event(QEvent* e)
{
    // Tab and Backtab belong to the grid, not to focus navigation.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) {
            keyPressEvent(ke);
            return true;
        }
    }
    return QLineEdit::event(e);
}
