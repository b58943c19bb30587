/*
 * Turns the TemplDet rows of a template into a printable report layout in two stages.
 * ApplyTemplDet puts memos, lines, pictures and two column grids on a flat working page, under
 * names by which a later run finds them again. BuildLayoutPage then empties the layout page and
 * clones those objects into bands according to their vertical position, adding scripts for totals,
 * filling rows and visibility. Both stages share DetailGrid and OtherDetailGrid, so the rows have
 * to be applied before the layout is built. SaveToBytes runs the second stage and returns the
 * layout as bytes.
 */
#include "templates/AccessFRF.h"
#include <QtGui/QFontMetricsF>
#include <QtGui/QFont>

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/SysUtils.h"
#include "templates/TemplateStore.h"
#include "templates/frGridCells.h"

#include <QtCore/QMetaProperty>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>

namespace AccessFRFDetail {

// The page of a template: 203 × 140 mm; positions are page units of 1/96 inch.
constexpr double PageWidthMm = 203.0;
constexpr double PageHeightMm = 140.0;
// 18 units are 4.7625 mm (18 * 25.4 / 96). A new page gets this margin on its four sides, and
// TopMargin and PageBottom measure the usable height with it.
constexpr double MarginUnits = 18.0;
// Shared by the bands built below and far wider than the paper, whose 203 mm are about 767 units.
constexpr double BandWidth = 20000.0;

// Objects are placed in units while paper sizes and margins are set in millimetres, so values
// cross over here and in MmToUnits: 48 units are 12.7 mm.
double UnitsToMm(double units)
{
    return units * 25.4 / 96.0;
}

double MmToUnits(double mm)
{
    return mm * 96.0 / 25.4;
}

QString RowText(QString text)
{
    // Rows keep their line breaks as carriage returns; the memo holds one line per entry.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only after the pairs have become single breaks; the other way round each pair would turn
    // into two lines.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Empty text has no line at all, so a caller that divides by the result has to test it first, as
// PutFieldObject does. "a\nb" gives 2.
int LineCount(const QString& text)
{
    return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1;
}

// The types that share the Courier New font, the bold rule, the font size of one-line memos and
// the page count in the page footer.
bool IsVATOrNotaRetur(int type)
{
    return type == 9 || type == 17 || type == 26;
}

// The height a line of a memo's font takes, with the memo's line spacing.
double LineHeight(const TfrxMemoView* memo)
{
    // A font without a size counts as 10 points. The size is turned from points into units,
    // multiplied by 1.2 for the spacing, rounded up and given 2 more: 8 points make 12.8, so 13 +
    // 2 = 15.
    const double size = memo->Font()->Size() > 0 ? memo->Font()->Size() : 10.0;
    return std::ceil(size * 96.0 / 72.0 * 1.2) + 2.0;
}

// Puts the lines ahead of the script's last line, which therefore has to be its closing "end". The
// insert position grows with the script, so the lines keep their order: "begin", "end;" with A and
// B becomes "begin", A, B, "end;". An empty script first gets that frame.
void InsertBeforeLast(QStringList* script, const QStringList& lines)
{
    if (script->isEmpty())
        *script << QStringLiteral("begin") << QStringLiteral("end;");
    for (int i = 0; i < lines.size(); ++i)
        script->insert(script->size() - 1, lines.at(i));
}

// Script lines that set an object's BlobType from a format variable at print time. Each kind has
// its own "if" without "else", so a format that is not listed leaves the type unchanged; JPEG
// shares btJPG with JPG, and EMF shares btWMF with WMF. The lines have no enclosing block and are
// meant for InsertBeforeLast.
QStringList BlobTypeLines(const QString& formatVariable, const QString& objectName)
{
    static const std::pair<const char*, const char*> kinds[] = {{"JPG", "btJPG"}, {"BMP", "btBMP"}, {"WMF", "btWMF"},
                                                                {"ICO", "btICO"}, {"JPEG", "btJPG"}, {"EMF", "btWMF"}};
    QStringList lines;
    for (const auto& k : kinds) {
        lines << QStringLiteral("if [%1]='%2' then").arg(formatVariable, QLatin1String(k.first));
        lines << QStringLiteral("  %1.BlobType := %2;").arg(objectName, QLatin1String(k.second));
    }
    return lines;
}

} // namespace AccessFRFDetail

using namespace AccessFRFDetail;

// ---- the memo-cell grid ----

TfrGridColElement::TfrGridColElement(QObject* page, TfrGrid* grid) : TfrxMemoView(page), FGrid(grid) {}

// Position and size are left out because a grid sets them for whole columns, through SetCellLeft
// and SetCellWidth, rather than cell by cell.
QStringList TfrGridColElement::InspectorProperties()
{
    QStringList names;
    const QMetaObject& memo = TfrxMemoView::staticMetaObject;
    for (int i = 0; i < memo.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(memo.property(i).name());
        if (name == QLatin1String("objectName"))
            continue;
        if (name != QLatin1String("Left") && name != QLatin1String("Top") && name != QLatin1String("Width") &&
            name != QLatin1String("Height"))
            names << name;
    }
    return names;
}

// A handle on one memo. An owned memo is deleted with its handle; one that is not owned is left to
// its page.
TfrGridCell::TfrGridCell(TfrxMemoView* memo, bool owned) : FMemo(memo), FOwned(owned) {}

TfrGridCell::TfrGridCell(TfrGridCell&& other) noexcept : FMemo(other.FMemo), FOwned(other.FOwned)
{
    // The source gives up the memo and its ownership; otherwise two handles would delete the same
    // memo when the column vector moves its elements.
    other.FMemo.clear();
    other.FOwned = false;
}

TfrGridCell& TfrGridCell::operator=(TfrGridCell&& other) noexcept
{
    if (this != &other) {
        // What this handle held goes first, or an owned memo would be lost. The self test above
        // keeps it from deleting the very memo it is about to take.
        Release();
        FMemo = other.FMemo;
        FOwned = other.FOwned;
        other.FMemo.clear();
        other.FOwned = false;
    }
    return *this;
}

TfrGridCell::~TfrGridCell()
{
    Release();
}

// A second call does nothing, since the first leaves neither a memo nor ownership behind.
void TfrGridCell::Release()
{
    if (FOwned && FMemo)
        delete FMemo.data();
    FMemo.clear();
    FOwned = false;
}

TfrxMemoView* TfrGridCell::get() const
{
    return FMemo.data();
}

// Takes over the key, the order and the geometry only. The column keeps its own memos, with their
// text and fonts, and moves them to the other column's place.
void TfrGrid::TColumn::Assign(const TColumn& other)
{
    Seq = other.Seq;
    Order = other.Order;
    SetCellLeft(other.CellLeft());
    SetCellWidth(other.Width);
}

// The position lives in the memos and the header speaks for the column; without a header it reads
// as 0. The width differs: it has a field of its own, which holds even when there are no memos.
double TfrGrid::TColumn::CellLeft() const
{
    return Header ? Header->Left() : 0;
}

void TfrGrid::TColumn::SetCellLeft(double left)
{
    for (const TfrGridCell* c : {&Header, &Body})
        if (*c)
            (*c)->SetLeft(left);
}

void TfrGrid::TColumn::SetCellWidth(double width)
{
    Width = width;
    for (const TfrGridCell* c : {&Header, &Body})
        if (*c)
            (*c)->SetWidth(width);
}

TfrGrid::~TfrGrid()
{
    // The page keeps the cells of a bound grid; they no longer have a grid.
    for (TColumn& c : FColumns)
        for (const TfrGridCell* g : {&c.Header, &c.Body})
            if (auto* element = dynamic_cast<TfrGridColElement*>(g->get()))
                element->ForgetGrid();
}

int TfrGrid::IndexOfSeq(int seq) const
{
    for (int i = 0; i < ColumnCount(); ++i)
        if (FColumns[size_t(i)].Seq == seq)
            return i;
    return -1;
}

// Keeps the total width as it was before the first change, because Rescale measures the columns
// against it. Once known, it is not taken again here.
void TfrGrid::BeforeChange()
{
    if (!FOriginalKnown)
        MarkOriginalWidth();
}

// Without a page the column owns two loose memos and has no position. With a page the two memos
// are placed at the grid's right edge and belong to the page, and their names, such as MEMO27C and
// MEMO27L for section 2 and sequence 7, are the ones DeleteColumn looks for. The reference
// returned points into the vector, so it must not be used after another column is added or
// removed.
TfrGrid::TColumn& TfrGrid::AddColumn(int seq, int order)
{
    BeforeChange();
    TColumn c;
    c.Seq = seq;
    c.Order = order;
    c.Width = NewColumnWidth;
    if (!Page) {
        c.Header = TfrGridCell(new TfrxMemoView(), true);
        c.Body = TfrGridCell(new TfrxMemoView(), true);
        FColumns.push_back(std::move(c));
        return FColumns.back();
    }
    const double left = Left + GridWidth;
    const auto cell = [&](const char* kind, const char* text, double top, double height) {
        TfrxMemoView* m = *kind == 'C' ? static_cast<TfrxMemoView*>(new TfrColHeader(Page, this))
                                       : static_cast<TfrxMemoView*>(new TfrColBody(Page, this));
        m->SetName(QStringLiteral("MEMO%1%2%3").arg(FSection).arg(seq).arg(QLatin1String(kind)));
        m->SetLeft(left);
        m->SetTop(top);
        m->SetWidth(NewColumnWidth);
        m->SetHeight(height);
        m->SetText(QLatin1String(text));
        m->Frame()->SetTyp(15);
        return m;
    };
    c.Header = TfrGridCell(cell("C", "Header", Top, HeaderHeight), false);
    c.Body = TfrGridCell(cell("L", "Body", Top + HeaderHeight, BodyHeight), false);
    GridWidth += NewColumnWidth;
    FColumns.push_back(std::move(c));
    return FColumns.back();
}

// An index out of range is ignored without a page but is an assertion failure with one.
// ApplyDetailSection counts on the quiet return: it passes -1 for a row that does not print and
// has no column.
void TfrGrid::DeleteColumn(int index)
{
    if (!Page) {
        if (index < 0 || index >= ColumnCount())
            return;
        BeforeChange();
        FColumns.erase(FColumns.begin() + index);
        return;
    }
    if (index < 0 || index >= ColumnCount())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    TColumn& gone = FColumns[size_t(index)];
    const double width = gone.Width;
    for (const char* kind : {"C", "L"}) {
        TfrxComponent* o = Page->FindObject(QStringLiteral("MEMO%1%2%3").arg(FSection).arg(gone.Seq).arg(QLatin1String(kind)));
        // The edited cell and the selection are cleared of the memo before it is deleted, so that
        // neither keeps a memo that is gone. Deleting a null result of FindObject does nothing.
        if (o == EditedCell)
            EditedCell = nullptr;
        FSelected.removeAll(static_cast<TfrxMemoView*>(o));
        delete o;
    }
    // The columns to the right move left by the width that was removed, which closes the gap.
    for (size_t i = size_t(index) + 1; i < FColumns.size(); ++i)
        FColumns[i].SetCellLeft(FColumns[i].CellLeft() - width);
    FColumns.erase(FColumns.begin() + index);
}

void TfrGrid::SortByOrder()
{
    // The sort is stable, so columns of equal Order keep their sequence. On a page the memos are
    // then laid out again from Left: widths of 100 and 50 from 30 start at 30 and 130. Without a
    // page only the vector changes, as ColumnLeft works the places out from the widths.
    std::stable_sort(FColumns.begin(), FColumns.end(),
                     [](const TColumn& a, const TColumn& b) { return a.Order < b.Order; });
    if (!Page || FColumns.empty())
        return;
    double x = Left;
    for (TColumn& c : FColumns) {
        c.SetCellLeft(x);
        x += c.Width;
    }
}

double TfrGrid::TotalWidth() const
{
    double total = 0;
    for (const TColumn& c : FColumns)
        total += c.Width;
    return total;
}

// On a page the memo's own position counts. Otherwise the widths before the column are added up:
// with Left 30 and widths of 200 and 100, column 2 starts at 330. An index at or past the count
// gives the right edge.
double TfrGrid::ColumnLeft(int index) const
{
    if (Page && index >= 0 && index < ColumnCount())
        return FColumns[size_t(index)].CellLeft();
    double x = Left;
    for (int i = 0; i < index && i < ColumnCount(); ++i)
        x += FColumns[size_t(i)].Width;
    return x;
}

// Scales each width by the available width over the base, which is the width before the first
// change when that is known. A width of 125 with 660 available and a base of 600 is 137.5 and
// becomes 137; as each is rounded down, the columns may total a little less than the space. A base
// of 0 would divide by zero, so nothing is done then. Only Width changes, not the memos.
void TfrGrid::Rescale(double available)
{
    const double base = FOriginalKnown ? FOriginalWidth : TotalWidth();
    if (base <= 0)
        return;
    for (TColumn& c : FColumns)
        c.Width = std::floor(available * c.Width / base);
}

// "Qq" has both a capital and a descender, so its box gives the full height of a line in the
// column's font. Without body memos the result is 0.
double TfrGrid::TallestBodyLine() const
{
    double tallest = 0;
    for (const TColumn& c : FColumns) {
        if (!c.Body)
            continue;
        QFont font(c.Body->Font()->Name());
        if (c.Body->Font()->Size() > 0)
            font.setPointSizeF(c.Body->Font()->Size());
        const double line = QFontMetricsF(font).boundingRect(QStringLiteral("Qq")).height() + c.Body->GapY();
        tallest = std::max(tallest, line);
    }
    return tallest;
}

// Reads the geometry back from the memos after they have been moved. The first column alone gives
// the top, the left and both heights, so the columns have to be lined up; only the width is added
// up over the headers. A grid that is empty, or whose first column lacks a memo, is an assertion
// failure.
void TfrGrid::RecomputeGeometry()
{
    if (FColumns.empty() || !FColumns.front().Header || !FColumns.front().Body)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    const TColumn& first = FColumns.front();
    Top = first.Header->Top();
    Left = first.Header->Left();
    HeaderHeight = first.Header->Height();
    BodyHeight = first.Body->Height();
    GridHeight = HeaderHeight + BodyHeight;
    double width = 0;
    for (const TColumn& c : FColumns)
        width += c.Header ? c.Header->Width() : 0;
    GridWidth = width;
}

// The header flag is written only when the cell is found; on -1 the caller's value stays as it
// was.
int TfrGrid::ColumnOfCell(const TfrxMemoView* cell, bool* header) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumn& c = FColumns[size_t(i)];
        if (c.Header.get() == cell || c.Body.get() == cell) {
            if (header)
                *header = c.Header.get() == cell;
            return i;
        }
    }
    return -1;
}

// Selects each memo of the grid but the edited one and returns their number. EndEdit returns the
// negative of the number then selected, so the two results cancel out while the selection is
// unchanged.
int TfrGrid::BeginEdit(TfrxMemoView* cell)
{
    EditedCell = cell;
    FSelected.clear();
    for (const TColumn& c : FColumns)
        for (const TfrGridCell* g : {&c.Header, &c.Body})
            if (*g && g->get() != cell)
                FSelected.append(g->get());
    return int(FSelected.size());
}

int TfrGrid::EndEdit()
{
    const int count = int(FSelected.size());
    FSelected.clear();
    EditedCell = nullptr;
    // The edit may have moved memos, so the grid's own figures are taken from them again.
    RecomputeGeometry();
    return -count;
}

// The rectangle around the cells other than the given one; a grid with no other cell gives a null
// rectangle.
QRectF TfrGrid::Region(const TfrxMemoView* cell) const
{
    QRectF area;
    for (const TColumn& c : FColumns)
        for (const TfrGridCell* g : {&c.Header, &c.Body})
            if (*g && g->get() != cell)
                area = area.united(QRectF((*g)->Left(), (*g)->Top(), (*g)->Width(), (*g)->Height()));
    return area;
}

// Carries a change of one cell over to the others; dX and dY say how far an edge moved. The bits
// of modes can be combined: 2 is the bottom edge, 4 the left and 8 the right, and 1 from a body
// cell moves the line between header and body. Columns that lack one of their memos are skipped.
void TfrGrid::Adjust(TfrxMemoView* cell, double dX, int modes, double dY)
{
    bool isHeader = false;
    const int own = ColumnOfCell(cell, &isHeader);
    const auto grow = [](TfrxMemoView* m, double d) { m->SetHeight(m->Height() + d); };
    const auto down = [](TfrxMemoView* m, double d) {
        m->SetTop(m->Top() + d);
        m->SetHeight(m->Height() - d);
    };
    for (int i = 0; i < ColumnCount(); ++i) {
        TColumn& c = FColumns[size_t(i)];
        TfrxMemoView* h = c.Header.get();
        TfrxMemoView* b = c.Body.get();
        if (!h || !b)
            continue;
        if (modes & 1) {
            if (isHeader) {
                if (h == cell)
                    grow(h, dY);
                else
                    h->SetTop(h->Top() + dY);
            } else {
                // The line between header and body moves: the headers grow by dY, and the other
                // bodies start lower and lose the same height, so the grid's bottom stays. A
                // header of 20 over a body of 60 with dY 5 becomes 25 over 55.
                grow(h, dY);
            }
            if (b != cell)
                down(b, dY);
        }
        if (modes & 2) {
            // A header's bottom edge pushes the bodies down at the cost of their height, while a
            // body's bottom edge changes only the other bodies. The edited cell is left out
            // because it has its new size already.
            if (isHeader) {
                if (h != cell)
                    grow(h, dY);
                down(b, dY);
            } else if (b != cell) {
                grow(b, dY);
            }
        }
        // The left neighbour takes up what the cell gave away, or gives way when dX is negative.
        // The first column has no such neighbour, hence the test for own > 0.
        if ((modes & 4) && own > 0 && i == own - 1)
            c.SetCellWidth(c.Width + dX);
        // The right neighbour keeps its right edge: at 200 with a width of 100, a dX of 15 puts it
        // at 215 with 85, still ending at 300.
        if ((modes & 8) && own >= 0 && i == own + 1) {
            c.SetCellLeft(c.CellLeft() + dX);
            c.SetCellWidth(c.Width - dX);
        }
        // The column's other memo follows the edited one. Width has to be updated as well, since
        // TotalWidth and Rescale read it and not the memos.
        if ((modes & (4 | 8)) && i == own && cell) {
            TfrxMemoView* other = isHeader ? b : h;
            other->SetLeft(cell->Left());
            other->SetWidth(cell->Width());
            c.Width = cell->Width();
        }
    }
    RecomputeGeometry();
}

// ---- show/hide script ----

void TShowMemoScript::AddObject(const QString& name)
{
    // The two lines go in as a pair, hiding first and showing second, because WriteTo tells them
    // apart by their index alone. Adding just one of them would swap the meaning of those that
    // follow.
    FLines << QStringLiteral("%1.Visible := %2;").arg(name, QStringLiteral("False"));
    FLines << QStringLiteral("%1.Visible := %2;").arg(name, QStringLiteral("True"));
}

// Writes an "if … else" block ahead of the script's last line. With trueFirst the objects show
// while the condition holds and hide otherwise; without it the two halves change places. A missing
// script, an empty condition or a list without objects writes nothing.
void TShowMemoScript::WriteTo(const QString& condition, bool trueFirst, QStringList* script) const
{
    if (!script || condition.isEmpty() || FLines.isEmpty())
        return;
    const QString pad(FLevel, QLatin1Char(' '));
    const QString pad2(FLevel * 2, QLatin1Char(' '));
    QStringList lines;
    lines << pad + QStringLiteral("%1 %2 then begin").arg(QStringLiteral("if"), condition);
    // Lines of odd index show the objects, those of even index hide them.
    const int firstParity = trueFirst ? 1 : 0;
    for (int i = 0; i < FLines.size(); ++i)
        if (i % 2 == firstParity)
            lines << pad2 + FLines.at(i);
    lines << pad + QStringLiteral("end else begin");
    for (int i = 0; i < FLines.size(); ++i)
        if (i % 2 != firstParity)
            lines << pad2 + FLines.at(i);
    lines << pad + QStringLiteral("end;");
    InsertBeforeLast(script, lines);
}

// ---- the converter ----

TAccessFRF::TAccessFRF(int templateType)
    : TemplateType(templateType), FWorkReport(std::make_unique<TfrxReport>()),
      FLayoutReport(std::make_unique<TfrxReport>())
{
    // Figures that depend on the template type: the rows of each list's empty body, the left start
    // and the printable width in units. Type 26 gets 15 rows in both lists, starts at 40 and is
    // 685 wide; a type without a case keeps 5, 5, 30 and 660. ApplyDetailSection multiplies the
    // row counts by the field height.
    struct Numbers {
        int Detail, Other, Left, Width;
    };
    Numbers n{5, 5, 30, 660};
    switch (templateType) {
    case 9: case 17: n = {11, 11, 36, 685}; break;
    case 26: n = {15, 15, 40, 685}; break;
    case 18: case 20: n = {25, 15, 30, 716}; break;
    case 19: n = {13, 5, 30, 670}; break;
    case 21: case 22: case 23: case 32: n = {45, 5, 30, 716}; break;
    case 24: case 25: n = {15, 25, 30, 716}; break;
    default: break;
    }
    DetailLines = n.Detail;
    OtherDetailLines = n.Other;
    FLeftStart = n.Left;
    FPrintableWidth = n.Width;
}

TAccessFRF::~TAccessFRF() = default;

namespace AccessFRFDetail {
// Pages of another kind are passed over. The default paper and margins are given only to a page
// made here, so a page that exists keeps its own.
TfrxReportPage* FirstReportPage(TfrxReport& report, const QString& name)
{
    for (TfrxPage* p : report.Pages())
        if (auto* rp = qobject_cast<TfrxReportPage*>(p))
            return rp;
    TfrxReportPage* page = report.AddReportPage(name);
    page->SetPaperSize(256);
    page->SetPaperWidth(PageWidthMm);
    page->SetPaperHeight(PageHeightMm);
    page->SetLeftMargin(UnitsToMm(MarginUnits));
    page->SetTopMargin(UnitsToMm(MarginUnits));
    page->SetRightMargin(UnitsToMm(MarginUnits));
    page->SetBottomMargin(UnitsToMm(MarginUnits));
    return page;
}
} // namespace AccessFRFDetail

// The flat page on which the rows place their objects. The layout page belongs to a report of its
// own, so a clone in a band can carry the same name as its source.
TfrxReportPage* TAccessFRF::WorkPage()
{
    return FirstReportPage(*FWorkReport, QStringLiteral("Page1"));
}

TfrxReportPage* TAccessFRF::LayoutPage()
{
    return FirstReportPage(*FLayoutReport, QStringLiteral("Page1"));
}

// Bit 2 stands for the first list and bit 4 for the second; the other bits stay as they are.
// PageHeaderBand leaves 30 units free above a list whose bit is not set.
void TAccessFRF::SetListHeaderFlags(bool first, bool second)
{
    BandFlags = first ? (BandFlags | 2) : (BandFlags & ~2);
    BandFlags = second ? (BandFlags | 4) : (BandFlags & ~4);
}

// The frame bits of a row are 1 right, 2 bottom, 4 left and 8 top, and are turned into the
// report's own flags. A value of 5 gives a right and a left side only.
int TAccessFRF::FrameSides(int rowFrame)
{
    int sides = 0;
    if (rowFrame & 1)
        sides |= ftRight;
    if (rowFrame & 2)
        sides |= ftBottom;
    if (rowFrame & 4)
        sides |= ftLeft;
    if (rowFrame & 8)
        sides |= ftTop;
    return sides;
}

// Names are compared without regard to case, over the objects of the work report's pages; null
// when there is none.
TfrxComponent* TAccessFRF::FindWorkObject(const QString& name) const
{
    for (TfrxPage* p : FWorkReport->Pages())
        for (TfrxComponent* c : p->Objects())
            if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
                return c;
    return nullptr;
}

// A name that is not there is no error, as deleting null does nothing. The callers rely on this
// for rows that were never placed.
void TAccessFRF::DeleteObject(const QString& name)
{
    delete FindWorkObject(name);
}

// An empty name tells the callers to leave the memo's own font alone.
QString TAccessFRF::FontFor() const
{
    return IsVATOrNotaRetur(TemplateType) ? QStringLiteral("Courier New") : QString();
}

// In the three tax form types a text without lower-case letters is bold unless it holds a full
// stop or, in type 26, a colon: "TOTAL" is bold, "NO." is not. The callers that pass "a" thereby
// ask for plain text, since a lower-case letter rules bold out.
bool TAccessFRF::BoldFor(const QString& text) const
{
    if (!IsVATOrNotaRetur(TemplateType))
        return false;
    if (text != text.toUpper() || text.contains(QLatin1Char('.')))
        return false;
    return TemplateType != 26 || !text.contains(QLatin1Char(':'));
}

// Aligns by field type: 5 is centred, 7 is a number on the right, 9 a centred date and anything
// else goes left. Without keepAlignment a memo of fewer than two lines ends up centred whatever
// its type, though it keeps its display format. The text has to be set before the call, since its
// lines are counted.
void TAccessFRF::ApplyFieldType(TfrxMemoView* memo, int fieldType, bool keepAlignment)
{
    switch (fieldType) {
    case 5:
        memo->SetHAlign(haCenter);
        break;
    case 7:
        memo->SetHAlign(haRight);
        memo->DisplayFormat()->SetKind(fkNumeric);
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.##"));
        break;
    case 9:
        memo->SetHAlign(haCenter);
        memo->DisplayFormat()->SetKind(fkDateTime);
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("dd/mm/yyyy"));
        break;
    default:
        memo->SetHAlign(haLeft);
        break;
    }
    if (!keepAlignment && memo->Memo()->Lines().size() < 2)
        memo->SetHAlign(haCenter);
}

void TAccessFRF::PutFieldObject(const QString& name, QString text, int left, int width, int top, int height, int frame,
                                int fieldType, int section, const QString& fontName, bool bold, int fontSize)
{
    // Only the first ampersand goes: "A&B&C" becomes "AB&C".
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        text.remove(amp, 1);
    text = RowText(text);
    // A trailing C marks a caption, as in the names TfrGrid::AddColumn gives.
    const bool isLabel = name.endsWith(QLatin1Char('C'), Qt::CaseInsensitive);
    // An object that is there already keeps its font, frame and alignment, so what was changed on
    // it survives another run. It is moved only under Reposition, and only a caption takes the new
    // text; a value keeps the expression it has.
    if (TfrxComponent* existing = FindWorkObject(name)) {
        if (Reposition) {
            existing->SetTop(top);
            existing->SetHeight(height);
            existing->SetLeft(left);
            existing->SetWidth(width);
        }
        if (isLabel)
            if (auto* memo = qobject_cast<TfrxMemoView*>(existing))
                memo->SetText(text);
        return;
    }
    TfrxReportPage* page = WorkPage();
    if (fieldType == 15) {
        auto* picture = new TfrxPictureView(page);
        picture->SetName(name);
        picture->Frame()->SetTyp(FrameSides(frame));
        // A picture has no text of its own, so the expression goes into its tag, where
        // PageHeaderBand looks for "Item Image".
        picture->SetTagStr(text);
        picture->SetLeft(left);
        picture->SetTop(top);
        picture->SetWidth(width);
        picture->SetHeight(height);
        return;
    }
    auto* memo = new TfrxMemoView(page);
    memo->SetName(name);
    memo->SetLeft(left);
    memo->SetTop(top);
    memo->SetWidth(width);
    memo->SetHeight(height);
    memo->SetText(text);
    memo->Frame()->SetTyp(FrameSides(frame));
    if (!fontName.isEmpty())
        memo->Font()->SetName(fontName);
    if (bold)
        memo->Font()->SetStyle(memo->Font()->Style() | fsBold);
    const int lines = LineCount(text);
    if (isLabel && section != 3 && (TemplateType == 9 || TemplateType == 17) && lines > 1) {
        memo->SetHAlign(haCenter);
    } else {
        // Says whether a one-line memo keeps the alignment of its field type or is centred.
        // Section 3 and the listed types keep it, and type 19 does so except for names containing
        // "00C". Of the remaining types only 26 keeps it.
        bool keep;
        if (section == 3 || TemplateType == 9 || TemplateType == 17 || TemplateType == 18 || TemplateType == 20 ||
            (TemplateType >= 21 && TemplateType <= 25) || TemplateType == 32)
            keep = true;
        else if (TemplateType == 19)
            keep = !name.contains(QLatin1String("00C"), Qt::CaseInsensitive);
        else
            keep = TemplateType == 26;
        ApplyFieldType(memo, fieldType, keep);
    }
    // Later rules override earlier ones: the font's own size, then the height per line less 6,
    // then the size given by the row. A height of 45 over 3 lines gives 9. The result is capped at
    // 24, and one of 0 or less leaves the font as it is.
    int size = memo->Font()->Size();
    if (lines >= 1)
        size = height / lines - 6;
    if (fontSize > 0)
        size = fontSize;
    // In the tax form types this wins even over a size given by the row: a one-line memo 20 units
    // high gets 9.
    if (IsVATOrNotaRetur(TemplateType) && lines == 1 && height > 15)
        size = height - 11;
    size = std::min(size, 24);
    if (size > 0)
        memo->Font()->SetSize(size);
}

void TAccessFRF::AddFixedLines()
{
    // A ruled line in page units. A height of 0 makes it horizontal and a width of 0 vertical: L04
    // of the first table runs from 92 down to 360.
    struct Line {
        const char* Name;
        int X, Y, W, H;
    };
    static const Line vat[] = {{"L01", 36, 93, 683, 0},   {"L02", 36, 116, 683, 0},  {"L021", 36, 136, 683, 0},
                               {"L03", 36, 244, 683, 0},  {"L031", 36, 266, 683, 0}, {"L04", 36, 92, 0, 268},
                               {"L05", 719, 92, 0, 268},  {"L11", 36, 880, 683, 0},  {"L12", 36, 608, 0, 272},
                               {"L14", 719, 608, 0, 272}};
    static const Line retur[] = {{"L01", 40, 30, 682, 0},  {"L02", 40, 110, 682, 0}, {"L03", 40, 909, 682, 0},
                                 {"L04", 40, 30, 0, 340},  {"L05", 722, 30, 0, 340}, {"L06", 40, 764, 0, 145},
                                 {"L07", 722, 764, 0, 145}};
    const Line* begin = nullptr;
    const Line* end = nullptr;
    if (TemplateType == 9 || TemplateType == 17) {
        begin = std::begin(vat);
        end = std::end(vat);
    } else if (TemplateType == 26) {
        begin = std::begin(retur);
        end = std::end(retur);
    }
    // For the types without a table both pointers are null and the loop does not run. A line that
    // is there already is left alone, so its place survives another run.
    for (const Line* l = begin; l != end; ++l) {
        const QString name = QString::fromLatin1(l->Name);
        if (FindWorkObject(name))
            continue;
        auto* line = new TfrxLineView(WorkPage());
        line->SetName(name);
        line->SetLeft(l->X);
        line->SetTop(l->Y);
        line->SetWidth(l->W);
        line->SetHeight(l->H);
        line->Frame()->SetWidth(1);
    }
}

namespace AccessFRFDetail {
// The section comes first and the template second, and ReadRows passes its values in that order.
// Sorting by Seq also settles the left-to-right order in which ApplyInfoRow hands out its places.
const QString RowSelect = QStringLiteral(
    "Select Print, Section, Seq, OrderNumber, DefaultCaption, ShowLabel, ShowField, LabelX, LabelDX, LabelY, "
    "LabelDY, FieldX, FieldDX, FieldY, FieldDY, LabelFrame, FieldFrame, FieldData, FieldType, FontSize from TemplDet "
    "Where Section = ? and TemplateID=? order by Seq, OrderNumber");

struct TRow {
    int Print, Section, Seq, OrderNumber;
    QString DefaultCaption;
    int ShowLabel, ShowField, LabelX, LabelDX, LabelY, LabelDY, FieldX, FieldDX, FieldY, FieldDY, LabelFrame,
        FieldFrame;
    QString FieldData;
    int FieldType, FontSize;
};

// Copies the rows and closes the query before it returns, so that the caller can run its next
// statement on the same q while it still works with them.
std::vector<TRow> ReadRows(TIBSQL& q, int templateID, int section)
{
    ExecSQLValues(q, RowSelect, {section, templateID});
    std::vector<TRow> rows;
    // A null number reads as 0: a null flag then means "not shown", and a null font size lets
    // PutFieldObject work the size out from the height.
    auto i = [&q](const char* f) {
        const TIBSQLField& field = q.FieldByName(QString::fromLatin1(f));
        return field.IsNull() ? 0 : field.AsInteger();
    };
    while (!q.Eof()) {
        TRow r;
        r.Print = i("PRINT");
        r.Section = i("SECTION");
        r.Seq = i("SEQ");
        r.OrderNumber = i("ORDERNUMBER");
        r.DefaultCaption = q.FieldByName(QStringLiteral("DEFAULTCAPTION")).AsString();
        r.ShowLabel = i("SHOWLABEL");
        r.ShowField = i("SHOWFIELD");
        r.LabelX = i("LABELX");
        r.LabelDX = i("LABELDX");
        r.LabelY = i("LABELY");
        r.LabelDY = i("LABELDY");
        r.FieldX = i("FIELDX");
        r.FieldDX = i("FIELDDX");
        r.FieldY = i("FIELDY");
        r.FieldDY = i("FIELDDY");
        r.LabelFrame = i("LABELFRAME");
        r.FieldFrame = i("FIELDFRAME");
        r.FieldData = q.FieldByName(QStringLiteral("FIELDDATA")).AsString();
        r.FieldType = i("FIELDTYPE");
        r.FontSize = i("FONTSIZE");
        rows.push_back(r);
        q.Next();
    }
    q.Close();
    return rows;
}
} // namespace AccessFRFDetail

// Places the rows of a section at their own coordinates. Caption and value are handled apart: each
// needs Print and its own Show flag to be 1, and otherwise its object is deleted, which also
// removes one placed by an earlier run.
void TAccessFRF::ApplyFreeSection(TIBSQL& q, int templateID, int section)
{
    const QString font = FontFor();
    for (const TRow& r : ReadRows(q, templateID, section)) {
        const QString label = TemplateStore::LabelObjectName(section, r.Seq);
        const QString value = TemplateStore::ValueObjectName(section, r.Seq);
        if (r.ShowLabel == 1 && r.Print == 1)
            PutFieldObject(label, r.DefaultCaption, r.LabelX, r.LabelDX, r.LabelY, r.LabelDY, r.LabelFrame, r.FieldType,
                           section, font, BoldFor(r.DefaultCaption), r.FontSize);
        else
            DeleteObject(label);
        if (r.ShowField == 1 && r.Print == 1)
            PutFieldObject(value, r.FieldData, r.FieldX, r.FieldDX, r.FieldY, r.FieldDY, r.FieldFrame, r.FieldType,
                           section, font, BoldFor(QStringLiteral("a")), r.FontSize);
        else
            DeleteObject(value);
    }
}

// Spreads the printed rows of section 1 evenly over the printable width; the horizontal places and
// widths stored in the rows are not used, only the vertical ones.
void TAccessFRF::ApplyInfoRow(TIBSQL& q, int templateID)
{
    int n = SelectInteger(q, QStringLiteral("select count(*) from TemplDet Where TemplateID=? and Section=? and Print=1"),
                          {templateID, 1});
    // Without a printed row the width below would be divided by zero.
    if (n < 1)
        n = 1;
    // Equal cells with 10 units between them: three in 660 units are (660 - 30 + 10) / 3 = 213
    // wide and, with two gaps, cover 659.
    const int w = (FPrintableWidth - n * 10 + 10) / n;
    int x = FLeftStart;
    const QString font = FontFor();
    for (const TRow& r : ReadRows(q, templateID, 1)) {
        const QString label = TemplateStore::LabelObjectName(1, r.Seq);
        const QString value = TemplateStore::ValueObjectName(1, r.Seq);
        if (r.ShowLabel == 1 && r.Print == 1)
            PutFieldObject(label, r.DefaultCaption, x, w, r.LabelY, r.LabelDY, r.LabelFrame, r.FieldType, 1, font,
                           BoldFor(QStringLiteral("a")), r.FontSize);
        else
            DeleteObject(label);
        if (r.ShowField == 1 && r.Print == 1)
            PutFieldObject(value, r.FieldData, x, w, r.FieldY, r.FieldDY, r.FieldFrame, r.FieldType, 1, font,
                           BoldFor(QStringLiteral("a")), r.FontSize);
        else
            DeleteObject(value);
        // A printed row uses up its place even when neither its caption nor its value is shown,
        // because the count above includes it too.
        if (r.Print == 1)
            x += w + 10;
    }
}

// Builds a list's columns or brings them up to date: section 2 fills DetailGrid and section 6
// OtherDetailGrid. A section without rows leaves its grid untouched.
void TAccessFRF::ApplyDetailSection(TIBSQL& q, int templateID, int section)
{
    if (section != 2 && section != 6)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    TfrGrid& grid = section == 2 ? DetailGrid : OtherDetailGrid;
    const std::vector<TRow> rows = ReadRows(q, templateID, section);
    if (rows.empty())
        return;
    // The total of the printed caption widths, by which each LabelDX is divided to get its share
    // of the available width.
    int s = SelectInteger(q,
                          QStringLiteral("Select sum(Labeldx) from TemplDet Where TemplateID=? and Section=? and "
                                         "Print=1 and LabelDX is not null"),
                          {templateID, section});
    const QString lineName = QStringLiteral("LINE0%1").arg(section);
    double available;
    // A grid that has columns keeps the width it has now. Only a new one takes its geometry from
    // the first row and spreads over the printable width.
    if (grid.ColumnCount() > 0 || s <= 0) {
        // No printed column has a width: the closing line goes, and 1 stands in as the divisor for
        // the loop below.
        if (s == 0) {
            s = 1;
            DeleteObject(lineName);
        }
        available = grid.TotalWidth();
    } else {
        const TRow& first = rows.front();
        grid.Top = first.LabelY;
        grid.Left = FLeftStart;
        grid.HeaderHeight = first.LabelDY;
        // The body stands for a whole block of rows, not for one: a field height of 15 in a type
        // with 11 lines makes 165.
        grid.BodyHeight = first.FieldDY * (section == 2 ? DetailLines : OtherDetailLines);
        // The variable has to be in the work report before this runs. Without it the name stays
        // empty, and ListBands refuses a grid that has no dataset.
        const int vi = FWorkReport->Variables()->IndexOf(section == 2 ? QStringLiteral("Dataset") : QStringLiteral("Dataset1"));
        grid.DataSetName = vi >= 0 ? FWorkReport->Variables()->Items(vi).Value.toString() : QString();
        if (!FindWorkObject(lineName)) {
            auto* line = new TfrxLineView(WorkPage());
            line->SetName(lineName);
            line->SetLeft(grid.Left);
            line->SetTop(grid.Top + grid.HeaderHeight + grid.BodyHeight + 1);
            line->SetWidth(FPrintableWidth);
            line->SetHeight(1);
            line->Frame()->SetWidth(1);
        }
        available = FPrintableWidth;
    }
    const QString font = FontFor();
    for (const TRow& r : rows) {
        if (r.Print != 1)
            continue;
        int index = grid.IndexOfSeq(r.Seq);
        if (index < 0) {
            // The column's share, rounded down: a LabelDX of 100 out of 500 in 660 units gives
            // 132.
            grid.NewColumnWidth = std::floor(double(r.LabelDX) * available / s);
            TfrGrid::TColumn& c = grid.AddColumn(r.Seq, r.OrderNumber);
            c.Header->SetName(TemplateStore::LabelObjectName(section, r.Seq));
            c.Header->Frame()->SetTyp(FrameSides(r.LabelFrame));
            c.Header->SetHAlign(haCenter);
            c.Body->SetName(TemplateStore::ValueObjectName(section, r.Seq));
            c.Body->SetText(RowText(r.FieldData));
            c.Body->Frame()->SetTyp(FrameSides(r.FieldFrame));
            ApplyFieldType(c.Body.get(), r.FieldType, true);
            if (!font.isEmpty()) {
                c.Header->Font()->SetName(font);
                c.Body->Font()->SetName(font);
            }
            index = grid.ColumnCount() - 1;
        } else {
            // A column that exists takes the new order and, below, the new caption; its body text,
            // frames and fonts stay.
            grid.Column(index).Order = r.OrderNumber;
        }
        QString caption = r.DefaultCaption;
        const int amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0)
            caption.remove(amp, 1);
        grid.Column(index).Header->SetText(RowText(caption));
    }
    // The index is looked up afresh for each row, since every removal shifts the columns after it.
    for (const TRow& r : rows)
        if (r.Print != 1)
            grid.DeleteColumn(grid.IndexOfSeq(r.Seq));
    if (Reposition)
        grid.Rescale(available);
}

// Places or removes the company's name, address and logo by the flags of the template's record.
// Without such a record the page stays as it is.
void TAccessFRF::ApplyCompanyInfo(TIBSQL& q, int templateID)
{
    ExecSQLValues(q,
                  QStringLiteral("Select PrintCompanyName, PrintCompanyAdd, UseLogo, Logo, Logo_Format from Template "
                                 "Where TemplateID=?"),
                  {templateID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    auto flag = [&q](const char* f) {
        const TIBSQLField& field = q.FieldByName(QString::fromLatin1(f));
        return field.IsNull() ? 0 : field.AsInteger();
    };
    const int printName = flag("PRINTCOMPANYNAME");
    const int printAddress = flag("PRINTCOMPANYADD");
    const int useLogo = flag("USELOGO");
    const QString logoFormat = q.FieldByName(QStringLiteral("LOGO_FORMAT")).AsString().trimmed().toUpper();
    const QByteArray logo = q.FieldByName(QStringLiteral("LOGO")).IsNull() ? QByteArray()
                                                                          : q.FieldByName(QStringLiteral("LOGO")).AsBytes();
    // The values have been copied out by now, so the query can be closed before the page is
    // touched.
    q.Close();
    // Type 19 has its own place for the name and no frame; the other types share one place beside
    // the logo.
    if (printName != 1)
        DeleteObject(QStringLiteral("MEMO40L"));
    else if (TemplateType == 19)
        PutFieldObject(QStringLiteral("MEMO40L"), QStringLiteral("[Company Name]"), 34, 230, 35, 15, 0, 1, 4, QString(),
                       false, 0);
    else
        PutFieldObject(QStringLiteral("MEMO40L"), QStringLiteral("[Company Name]"), 130, 230, 20, 15, 15, 1, 4, QString(),
                       false, 0);
    // RowText turns the carriage returns into line breaks, so the memo has three lines and its
    // height of 45 gives a font size of 45 / 3 - 6 = 9, the size the one-line name of height 15
    // gets.
    if (printAddress == 1)
        PutFieldObject(QStringLiteral("MEMO41L"), QStringLiteral("[Company Addr 1]\r[Company Addr 2]\r[Company Addr 3]"),
                       130, 230, 35, 45, 15, 1, 4, QString(), false, 0);
    else
        DeleteObject(QStringLiteral("MEMO41L"));
    if (useLogo != 1) {
        DeleteObject(QStringLiteral("Picture1"));
        return;
    }
    auto* picture = qobject_cast<TfrxPictureView*>(FindWorkObject(QStringLiteral("Picture1")));
    // The name may belong to an object that is no picture; it is then replaced. A picture that is
    // already there keeps its place and size.
    if (!picture) {
        DeleteObject(QStringLiteral("Picture1"));
        picture = new TfrxPictureView(WorkPage());
        picture->SetName(QStringLiteral("Picture1"));
        picture->SetLeft(30);
        picture->SetTop(20);
        picture->SetWidth(80);
        picture->SetHeight(65);
    }
    // Only the kinds a logo may be stored as are read; anything else leaves the picture as it is.
    static const QStringList kinds{QStringLiteral("BMP"), QStringLiteral("ICO"), QStringLiteral("WMF"),
                                   QStringLiteral("EMF"), QStringLiteral("JPG"), QStringLiteral("JPEG")};
    if (!kinds.contains(logoFormat) || logo.isEmpty())
        return;
    // Bytes that cannot be read as an image empty the picture, while an unlisted format or an
    // empty logo has returned above and left it unchanged.
    QImage image;
    if (image.loadFromData(logo))
        picture->SetPicture(image);
    else
        picture->SetPicture(QImage());
}

// Runs the whole first stage. The grids are sorted only after both detail sections are done,
// because the rows bring new columns and new order numbers that do not come in the final order.
void TAccessFRF::ApplyTemplDet(TIBSQL& q, int templateID)
{
    AddFixedLines();
    ApplyFreeSection(q, templateID, 0);
    ApplyInfoRow(q, templateID);
    ApplyDetailSection(q, templateID, 2);
    ApplyDetailSection(q, templateID, 6);
    ApplyFreeSection(q, templateID, 3);
    ApplyFreeSection(q, templateID, 5);
    for (TfrGrid* grid : {&DetailGrid, &OtherDetailGrid})
        if (grid->ColumnCount() > 0)
            grid->SortByOrder();
    ApplyCompanyInfo(q, templateID);
}

// ---- working page to banded page ----

double TAccessFRF::TopMargin() const
{
    return MarginUnits;
}

double TAccessFRF::PageBottom() const
{
    // The layout's own paper: a form on a standard paper size is taller than the default page.
    for (TfrxPage* p : FLayoutReport->Pages())
        if (auto* rp = qobject_cast<TfrxReportPage*>(p))
            return MmToUnits(rp->PaperHeight()) - MarginUnits;
    // Reached only while the layout has no report page: 140 mm are about 529 units, less the
    // margin of 18 about 511.
    return MmToUnits(PageHeightMm) - MarginUnits;
}

QList<TfrxView*> TAccessFRF::FreeObjects()
{
    QList<TfrxView*> views;
    for (TfrxComponent* c : WorkPage()->Objects())
        if (auto* v = qobject_cast<TfrxView*>(c))
            views.append(v);
    return views;
}

// Copies a view into a band under the same name; dy is its top within the band, and its left edge
// stays. The image of a picture is handed over on its own, next to the saved properties. The
// result is null when the class does not make a view.
TfrxView* TAccessFRF::CloneInto(TfrxView* source, TfrxComponent* band, double dy)
{
    TfrxComponent* made = frxCreateComponent(source->ClassName(), band);
    auto* view = qobject_cast<TfrxView*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    QVariantMap props = frxSaveProperties(source, true);
    props.remove(QStringLiteral("Name"));
    frxRestoreProperties(view, props);
    if (auto* picture = qobject_cast<TfrxPictureView*>(source))
        static_cast<TfrxPictureView*>(view)->SetPicture(picture->Picture());
    view->SetName(source->Name());
    view->SetTop(dy);
    return view;
}

// Makes the band that holds what stands above the first list and returns its bottom edge, from
// which the next band goes on. The parameter y plays no part, as the band starts at the top
// margin.
double TAccessFRF::PageHeaderBand(double y)
{
    Q_UNUSED(y);
    TfrxReportPage* page = LayoutPage();
    const double top = TopMargin();
    // Each list whose flag is not set takes 30 units off the header's height, so two such lists
    // take 60.
    double gap = ((BandFlags & 2) || DetailGrid.ColumnCount() == 0) ? 0 : 30;
    if (!(BandFlags & 4) && OtherDetailGrid.ColumnCount() > 0)
        gap += 30;
    // The band ends above the topmost list the code looks at, the first one if it has columns.
    // With DetailGrid at 250, a top of 18 and a gap of 30 the height is 202 and the band ends at
    // 220. Without any list it takes the page down to its bottom margin.
    double height;
    if (DetailGrid.ColumnCount() > 0)
        height = DetailGrid.Top - top - gap;
    else if (OtherDetailGrid.ColumnCount() == 0)
        height = PageBottom() - top;
    else
        height = OtherDetailGrid.Top - top - gap;
    // A list close to the top margin would make the height negative; the band is then empty.
    if (height < 0)
        height = 0;
    auto* band = new TfrxPageHeader(page);
    band->SetName(QStringLiteral("PageHeader1"));
    band->SetLeft(0);
    band->SetTop(top);
    band->SetWidth(BandWidth);
    band->SetHeight(height);
    QStringList script;
    TfrxVariables* vars = FLayoutReport->Variables();
    // The scripts of the list cells add to these totals, so they have to start from 0 on page 1,
    // which comes round again in each pass over the report. A total is reset only if the layout
    // report has its variable, as the script could not assign to it otherwise.
    if ((TemplateType == 18 || TemplateType == 20) && vars->Contains(QStringLiteral("TotalMaterial_")))
        script << QStringLiteral("Begin") << QStringLiteral("  if [Page#]=1 then begin")
               << QStringLiteral("    TotalMaterial_ := 0;") << QStringLiteral("  end;") << QStringLiteral("end");
    else if (vars->Contains(QStringLiteral("TotalItem")) && vars->Contains(QStringLiteral("TotalQuantity")))
        script << QStringLiteral("Begin") << QStringLiteral("  if [Page#]=1 then begin")
               << QStringLiteral("    TotalItem := 0;") << QStringLiteral("    TotalQuantity := 0;")
               << QStringLiteral("  end;") << QStringLiteral("end");
    TShowMemoScript firstPage;
    firstPage.SetIndent(2);
    const double bottom = top + height;
    for (TfrxView* v : FreeObjects()) {
        // The top edge alone decides: an object that starts above the band's bottom goes into it
        // whole, even when it reaches further down.
        if (v->Top() < top || v->Top() >= bottom)
            continue;
        if (HeaderOnFirstPageOnly)
            firstPage.AddObject(v->Name());
        if ((TemplateType == 18 || TemplateType == 20) && qobject_cast<TfrxPictureView*>(v) &&
            v->TagStr().contains(QLatin1String("Item Image"), Qt::CaseInsensitive))
            InsertBeforeLast(&script, BlobTypeLines(QStringLiteral("Master Item Image Format"), v->Name()));
        CloneInto(v, band, v->Top() - top);
    }
    // Written after the loop, when the names of all objects in the band are known. On later pages
    // the objects are hidden, not the band.
    if (HeaderOnFirstPageOnly)
        firstPage.WriteTo(QStringLiteral("[Page#] = 1"), true, &script);
    band->SetObjectScript(script);
    return bottom;
}

// Lays one list out as four bands, one below the other: captions, data, footer and filling rows.
// The number n, 1 or 2, becomes part of the band names, and the footer's sums and its ShowBand
// call refer to them, so the names cannot be changed on their own. The result is the bottom edge
// of the last band.
double TAccessFRF::ListBands(int n, TfrGrid& grid, double y)
{
    TfrxReportPage* page = LayoutPage();
    const QString number = QString::number(n);
    // The list that ends the page: the second, or the first when there is no second. Only this one
    // fills up the page.
    const bool lastList = n == 2 || OtherDetailGrid.ColumnCount() == 0;

    // Header band: the column captions, repeated on every page.
    TfrxBand* header;
    if (n == 1)
        header = new TfrxColumnHeader(page);
    else {
        auto* h = new TfrxHeader(page);
        h->SetReprintOnNewPage(true);
        header = h;
    }
    header->SetName(QStringLiteral("MasterHeader") + number);
    header->SetLeft(0);
    header->SetTop(y + 2);
    header->SetWidth(BandWidth);
    header->SetHeight(grid.HeaderHeight);
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        TfrxView* v = CloneInto(grid.Column(i).Header.get(), header, 0);
        // Place and width are taken from the grid and not from the cloned memo, because Rescale
        // changes the column's Width without touching its memos.
        v->SetLeft(grid.ColumnLeft(i));
        v->SetWidth(grid.Column(i).Width);
        v->SetHeight(grid.HeaderHeight);
    }
    y = header->Top() + header->Height();

    // Data band: one line per record of the list's dataset.
    if (grid.DataSetName.isEmpty())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    auto* data = new TfrxMasterData(page);
    data->SetName(QStringLiteral("MasterData") + number);
    data->SetLeft(0);
    data->SetTop(y + 10);
    data->SetWidth(BandWidth);
    data->SetStretched(true);
    data->SetDataSetName(grid.DataSetName);
    // A record starts out as high as one line of the tallest font in the list; being stretched,
    // the band can grow with longer text.
    double height = 0;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        height = std::max(height, LineHeight(grid.Column(i).Body.get()));
    data->SetHeight(height);
    QStringList dataScript;
    const QString listName = n == 1 ? QStringLiteral("Detail") : QStringLiteral("Other Detail");
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        TfrxMemoView* body = grid.Column(i).Body.get();
        const QString text = body->Text();
        const double left = grid.ColumnLeft(i);
        const double width = grid.Column(i).Width;
        // The memo is replaced by a bar code of the same name whose expression is the memo's first
        // line. It starts 4 units below the row's top and is lowered by as much, but not below 0.
        // The extra line draws the column's right edge.
        if (text.contains(QLatin1String("SN Barcode"), Qt::CaseInsensitive)) {
            auto* bar = new TfrxBarCodeView(data);
            bar->SetName(body->Name());
            bar->SetLeft(left);
            bar->SetWidth(width);
            bar->SetTop(4);
            bar->SetHeight(std::max(0.0, height - 4));
            bar->SetShowText(false);
            bar->SetExpression(body->Memo()->Lines().value(0));
            bar->Frame()->SetWidth(body->Frame()->Width());
            bar->SetColor(body->Color());
            auto* line = new TfrxLineView(data);
            line->SetName(QStringLiteral("BCLine%1").arg(i));
            line->SetLeft(left + bar->Width());
            line->SetTop(0);
            line->SetHeight(bar->Height());
            line->SetWidth(0);
        } else if (text.contains(QLatin1String("Item Image"), Qt::CaseInsensitive)) {
            auto* picture = new TfrxPictureView(data);
            picture->SetName(body->Name());
            picture->SetLeft(left);
            picture->SetWidth(width);
            picture->SetTop(0);
            picture->SetHeight(height);
            picture->Frame()->Assign(*body->Frame());
            picture->SetColor(body->Color());
            picture->SetTagStr(text);
            const QString name = body->Name();
            QStringList lines = BlobTypeLines(listName + QStringLiteral(" Item Image Format"), name);
            // A record without an image keeps the height of a text row, while one with an image
            // gets a row as high as the column is wide. The picture fills the row apart from 1
            // unit at the top.
            lines << QStringLiteral("if [%1 Item Image Format]='' then begin").arg(listName)
                  << QStringLiteral("  Height      := %1;").arg(height) << QStringLiteral("  %1.Top      := 1;").arg(name)
                  << QStringLiteral("  %1.Height   := Height-1;").arg(name) << QStringLiteral("end else begin")
                  << QStringLiteral("  Height      := %1;").arg(width) << QStringLiteral("  %1.Top      := 1;").arg(name)
                  << QStringLiteral("  %1.Height   := Height-1;").arg(name) << QStringLiteral("end;");
            InsertBeforeLast(&dataScript, lines);
        } else {
            TfrxView* v = CloneInto(body, data, 0);
            v->SetLeft(left);
            v->SetWidth(width);
            v->SetHeight(height);
            const QString first = body->Memo()->Lines().value(0);
            QStringList script;
            // The cells are recognised by the whole first line of their text, so a different
            // wording gets no script. Types 18 to 25 and 32 do not count items; in the others the
            // quantity cell adds each record to the totals unless its ItemType is 3.
            const bool production = (TemplateType >= 18 && TemplateType <= 25) || TemplateType == 32;
            if (!production && (first == QLatin1String("[Quantity]") || first == QLatin1String("[Qty Different]")))
                script << QStringLiteral("Begin") << QStringLiteral("  If ItemType <> 3 then begin")
                       << QStringLiteral("    TotalItem := TotalItem + 1;")
                       << QStringLiteral("    TotalQuantity := TotalQuantity + Quantity;") << QStringLiteral("  end")
                       << QStringLiteral("end");
            else if ((TemplateType == 9 || TemplateType == 17) &&
                     (first == QLatin1String("[No]") || first == QLatin1String("[Amount]")))
                script << QStringLiteral("Begin") << QStringLiteral("  If ([ItemNo]='') and ([Quantity]=0) then ")
                       << QStringLiteral("    Memo := '';") << QStringLiteral("end");
            else if ((TemplateType == 18 || TemplateType == 20) && first == QLatin1String("[Item Total Cost]"))
                script << QStringLiteral("Begin") << QStringLiteral("  TotalMaterial_ := TotalMaterial_ + [Item Total Cost]")
                       << QStringLiteral("end");
            v->SetObjectScript(script);
        }
    }
    y = data->Top() + data->Height();

    // The list's bottom edge on the working page and the top of the list below it.
    const double listBottom = grid.Top + grid.HeaderHeight + grid.BodyHeight;
    const bool hasLower = n == 1 && OtherDetailGrid.ColumnCount() > 0;
    double lowerTop = hasLower ? OtherDetailGrid.Top : 0;
    double spanTop = listBottom;
    if (hasLower && lowerTop < listBottom) {
        // The second list stands above the first: the span runs from its top to the first's bottom.
        spanTop = lowerTop;
        lowerTop = listBottom;
    }
    // What stands strictly between the two lists goes into the first list's footer. If one list
    // ends at 300 and the other starts at 380, views with a top above 300 and below 380 go into a
    // footer 80 units high. Without any, the footer stays hidden, but its script is still set.
    QList<TfrxView*> between;
    if (hasLower)
        for (TfrxView* v : FreeObjects())
            if (v->Top() > spanTop && v->Top() < lowerTop)
                between.append(v);
    const bool footerVisible = !between.isEmpty();

    auto* footer = new TfrxFooter(page);
    footer->SetName(QStringLiteral("MasterFooter") + number);
    footer->SetLeft(0);
    footer->SetTop(y + 10);
    footer->SetWidth(BandWidth);
    footer->SetHeight(footerVisible ? lowerTop - spanTop : 5);
    footer->SetVisible(footerVisible);
    QStringList footerScript{QStringLiteral("begin")};
    TfrxVariables* vars = FLayoutReport->Variables();
    // The first list's names carry no number: list 1 sums [Amount] over MasterData1 into SubTot,
    // list 2 sums [Amount2] over MasterData2 into SubTot2.
    if (vars->Contains(QStringLiteral("SubTot")))
        footerScript << QStringLiteral("  SubTot%1 := [SUM([Amount%1], MasterData%2)];")
                            .arg(n == 1 ? QString() : QStringLiteral("2"))
                            .arg(n);
    if (n == 1 && vars->Contains(QStringLiteral("Base Amount")))
        footerScript << QStringLiteral("  SubTotBase := [SUM([Base Amount], MasterData1)];");
    // Filling the page below the first of two lists would leave the second one no room, so only
    // the last list does it. With a reserve of 0 the script reads "while FreeSpace >= 1", and each
    // child row it shows takes 1 unit, the height set further down.
    if (lastList) {
        const double reserve =
            footerVisible ? footer->Height() + OtherDetailGrid.HeaderHeight + OtherDetailGrid.BodyHeight : 0;
        // Only while a whole empty row still fits: a row that does not fit would start a new
        // page, whose free space starts the loop again without end.
        footerScript << QStringLiteral("  while FreeSpace >= %1 do ShowBand(Child%2);").arg(reserve + 1).arg(n);
    }
    footerScript << QStringLiteral("end");
    footer->SetObjectScript(footerScript);
    for (TfrxView* v : between)
        CloneInto(v, footer, v->Top() - spanTop);
    // In every pass but the final one each record writes its line number under its page, so that
    // BARIS ends up with the number of the last line on each page.
    if (lastList) {
        QStringList block{QStringLiteral("if FINALPASS then begin"),
                          QStringLiteral("  if ([PAGE#] <> [TOTALPAGES]) then begin"),
                          QStringLiteral("    if ([LINE#] = BARIS[[PAGE#]]) then begin"),
                          QStringLiteral("    end;"),
                          QStringLiteral("  end;"),
                          QStringLiteral("end"),
                          QStringLiteral("else begin"),
                          QStringLiteral("  BARIS[[PAGE#]] := [LINE#];"),
                          QStringLiteral("end;")};
        for (QString& line : block)
            line.prepend(QStringLiteral("  "));
        InsertBeforeLast(&dataScript, block);
    }
    // Set only here, because the block above and the picture columns have added their lines to it
    // by now.
    data->SetObjectScript(dataScript);
    y = footer->Top() + footer->Height();

    // Child band: empty bordered rows that fill the page below the last line.
    auto* child = new TfrxChild(page);
    child->SetName(QStringLiteral("Child") + number);
    child->SetLeft(0);
    child->SetTop(y + 10);
    child->SetHeight(1);
    child->SetWidth(BandWidth);
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        TfrxMemoView* body = grid.Column(i).Body.get();
        TfrxMemoView* cell;
        // The counter runs on from the first list to the second, so the filling cells of both get
        // different names.
        const QString name = QStringLiteral("MemoC%1").arg(MemoCounter++);
        if (body->Text().contains(QLatin1String("SN Barcode"), Qt::CaseInsensitive)) {
            cell = new TfrxMemoView(child);
            cell->SetName(name);
            // A bar code column is not cloned; its filling cell is a plain memo with a right and a
            // left side only.
            cell->Frame()->SetTyp(FrameSides(5));
        } else {
            cell = qobject_cast<TfrxMemoView*>(CloneInto(body, child, 0));
            cell->SetName(name);
        }
        cell->SetLeft(grid.ColumnLeft(i));
        cell->SetWidth(grid.Column(i).Width);
        cell->SetTop(0);
        // The clone serves for its look alone. It is cut down to 1 unit and loses its text and
        // script, so that a filling row prints blank and adds nothing to the totals.
        cell->SetHeight(1);
        cell->SetText(QString());
        cell->SetObjectScript({});
    }
    return child->Top() + child->Height();
}

void TAccessFRF::PageFooterBand(double y)
{
    TfrxReportPage* page = LayoutPage();
    // The page footer starts where the last list's body ends on the working page: the second list
    // if it has columns, otherwise the first.
    const TfrGrid& last = OtherDetailGrid.ColumnCount() > 0 ? OtherDetailGrid : DetailGrid;
    const double lastBottom = last.Top + last.HeaderHeight + last.BodyHeight;
    auto* band = new TfrxPageFooter(page);
    band->SetName(QStringLiteral("PageFooter1"));
    band->SetLeft(0);
    band->SetTop(y + 10);
    band->SetWidth(BandWidth);
    band->SetHeight(std::max(0.0, PageBottom() - lastBottom));
    QStringList script{QStringLiteral("Begin")};
    // The tax form types count their pages in TOTPAGES before the final pass. The others show the
    // footer on the last page only, unless FooterOnEachPage is set.
    if (IsVATOrNotaRetur(TemplateType))
        script << QStringLiteral("  if not FINALPASS then TOTPAGES := TOTPAGES + 1");
    else if (!FooterOnEachPage)
        script << QStringLiteral("  if [Page#] = TOTALPAGES then visible := true else visible := false;");
    script << QStringLiteral("end");
    band->SetObjectScript(script);
    for (TfrxView* v : FreeObjects())
        if (v->Top() >= lastBottom)
            CloneInto(v, band, v->Top() - lastBottom);
}

// Builds the second stage anew from the working page, so whatever was changed on the layout page
// itself is lost. The paper and margins are copied before the bands are made, because PageBottom
// reads the layout's paper height to size the header and the footer.
void TAccessFRF::BuildLayoutPage()
{
    TfrxReportPage* layout = LayoutPage();
    for (TfrxComponent* c : layout->Objects())
        delete c;
    TfrxReportPage* work = WorkPage();
    layout->SetPaperSize(work->PaperSize());
    layout->SetOrientation(work->Orientation());
    layout->SetPaperWidth(work->PaperWidth());
    layout->SetPaperHeight(work->PaperHeight());
    layout->SetLeftMargin(work->LeftMargin());
    layout->SetTopMargin(work->TopMargin());
    layout->SetRightMargin(work->RightMargin());
    layout->SetBottomMargin(work->BottomMargin());
    layout->SetObjectScript(work->ObjectScript());
    // Each step returns the bottom edge of its last band, and the next one starts below it.
    double y = PageHeaderBand(0);
    if (DetailGrid.ColumnCount() > 0)
        y = ListBands(1, DetailGrid, y);
    if (OtherDetailGrid.ColumnCount() > 0)
        y = ListBands(2, OtherDetailGrid, y);
    // Without a list the page header already reaches down to the bottom margin and holds the
    // objects, so there is nothing left for a footer.
    if (DetailGrid.ColumnCount() > 0 || OtherDetailGrid.ColumnCount() > 0)
        PageFooterBand(y);
    HideAbsentSecondTax();
}

// Its caption ("[Tax 2 Name] :", the on-screen label too) would print a lone colon and its amount
// a 0 on a document with one tax: both are shown only when the document names a second tax.
void TAccessFRF::HideAbsentSecondTax()
{
    // The script written below names this variable, so a layout without it is left alone.
    if (!FLayoutReport->Variables()->Contains(QStringLiteral("Tax 2 Name")))
        return;
    // The search goes down through the bands, which is why this step has to come after they are
    // built.
    for (TfrxMemoView* amount : LayoutPage()->findChildren<TfrxMemoView*>()) {
        if (amount->Text().trimmed() != QLatin1String("[Tax 2 Amount]"))
            continue;
        // The caption has the same sequence number as the amount and is looked up in the same band
        // under its section 3 name. An amount whose name holds no number, or that is not directly
        // in a band, is skipped.
        const int seq = TemplateStore::SequenceFromObjectName(amount->Name());
        auto* band = qobject_cast<TfrxBand*>(amount->parent());
        if (seq < 0 || !band)
            continue;
        TShowMemoScript show;
        show.SetIndent(2);
        show.AddObject(amount->Name());
        if (auto* caption = band->findChild<TfrxMemoView*>(TemplateStore::LabelObjectName(3, seq)))
            show.AddObject(caption->Name());
        QStringList script = band->ObjectScript();
        // A line that already shows this amount means the band's script controls it, from an
        // earlier run or from the first-page block. A second block would then only compete with
        // it.
        const QString shown = QStringLiteral("%1.Visible := True;").arg(amount->Name());
        if (std::any_of(script.cbegin(), script.cend(), [&](const QString& line) { return line.trimmed() == shown; }))
            continue;
        // WriteTo puts its block ahead of the last line, so an empty script needs its frame first.
        if (script.isEmpty())
            script << QStringLiteral("begin") << QStringLiteral("end");
        show.WriteTo(QStringLiteral("Trim([Tax 2 Name]) <> ''"), true, &script);
        band->SetObjectScript(script);
    }
}

// Rebuilds the bands before saving; LayoutBytes alone saves the layout as it stands.
QByteArray TAccessFRF::SaveToBytes()
{
    BuildLayoutPage();
    return LayoutBytes();
}

QByteArray TAccessFRF::LayoutBytes()
{
    TfrxVariables* from = FWorkReport->Variables();
    TfrxVariables* to = FLayoutReport->Variables();
    for (int i = 0; i < from->Count(); ++i) {
        const auto& item = from->Items(i);
        // A name with a leading space is a category. One the layout already has is not added
        // again, so saving twice does not double it.
        if (to->Contains(item.Name) && item.Name.startsWith(QLatin1Char(' ')))
            continue;
        if (item.Name.startsWith(QLatin1Char(' ')))
            to->AddCategory(item.Name);
        else
            to->Add(item.Name, item.Value);
    }
    return FLayoutReport->SaveToString().toUtf8();
}
