/*
 * Keeps the memos, styles and data links of a cross-tab, and gathers and paints the data of
 * charts. The cross-tab turns field lists into level counts and looks up its memos by name,
 * creating each on first request. A chart owns series items that store their points as text with a
 * semicolon before every point; FillData walks the data set to write that text, and Render parses
 * it back to draw on an image. A chart fed from data therefore needs FillData before Render. The
 * three-axis chart throws its series away on every fill and builds one per distinct Z value,
 * padding with zeros so that equal positions mean equal categories.
 */
#include "report/ReportCross.h"

#include "report/Report.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "rtl/SysUtils.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <algorithm>
#include <cmath>

// ---- cross-tab ----

TfrxCrossView::TfrxCrossView(QObject* parent) : TfrxView(parent), FFont(new TfrxFont(this))
{
    SetWidth(200);
    SetHeight(100);
}

// The check runs before anything is stored, so a refused list leaves the fields and levels as they
// were. The level count follows the list: three fields give three levels, an empty list gives
// none. The column and cell setters work the same way.
void TfrxCrossView::SetRowFields(const QStringList& v)
{
    CheckLevels("row", int(v.size()));
    FRowFields = v;
    SetRowLevels(int(v.size()));
}

void TfrxCrossView::SetColumnFields(const QStringList& v)
{
    CheckLevels("column", int(v.size()));
    FColumnFields = v;
    SetColumnLevels(int(v.size()));
}

void TfrxCrossView::SetCellFields(const QStringList& v)
{
    CheckLevels("cell", int(v.size()));
    FCellFields = v;
    SetCellLevels(int(v.size()));
}

void TfrxCrossView::CheckLevels(const char* kind, int v) const
{
    // Every level multiplies the memos the cross-tab keeps: a layout asking for more than a
    // cross-tab can show is refused instead of filling the memory.
    if (v > MaxLevels)
        throw EReportError(QStringLiteral("%1: a cross-tab has at most %2 %3 levels, not %4").arg(Name()).arg(MaxLevels).arg(QLatin1String(kind)).arg(v));
}

void TfrxCrossView::SetRowLevels(int v)
{
    CheckLevels("row", v);
    FRowLevels = std::max(0, v);
    // The sort list only grows here, so going from three levels to one and back keeps the orders
    // already chosen. Levels without an entry start ascending.
    while (FRowSort.size() < FRowLevels)
        FRowSort.append(soAscending);
    UpdateMemos();
}

void TfrxCrossView::SetColumnLevels(int v)
{
    CheckLevels("column", v);
    FColumnLevels = std::max(0, v);
    while (FColumnSort.size() < FColumnLevels)
        FColumnSort.append(soAscending);
    UpdateMemos();
}

void TfrxCrossView::SetCellLevels(int v)
{
    CheckLevels("cell", v);
    FCellLevels = std::max(0, v);
    UpdateMemos();
}

namespace reportcross_detail {
QStringList SortText(const QList<int>& sorts)
{
    QStringList t;
    for (int s : sorts)
        t << QString::number(s);
    return t;
}
// Text that is not a whole number becomes 0, because toInt reports failure only through an
// argument that is not passed here.
QList<int> SortFromText(const QStringList& t)
{
    QList<int> s;
    for (const QString& x : t)
        s << x.toInt();
    return s;
}
} // namespace reportcross_detail

QStringList TfrxCrossView::RowSortText() const { return reportcross_detail::SortText(FRowSort); }
void TfrxCrossView::SetRowSortText(const QStringList& v) { FRowSort = reportcross_detail::SortFromText(v); }
QStringList TfrxCrossView::ColumnSortText() const { return reportcross_detail::SortText(FColumnSort); }
void TfrxCrossView::SetColumnSortText(const QStringList& v) { FColumnSort = reportcross_detail::SortFromText(v); }

void TfrxCrossView::AddHeaderLookup(const QString& key, const QString& text)
{
    QString stored;
    for (const QChar ch : key.left(30)) {
        if (ch == QLatin1Char('=') || ch == QLatin1Char('\\'))
            stored += QLatin1Char('\\');
        stored += ch;
    }
    FHeaderLookup << stored + QLatin1Char('=') + text.left(60);
}

// Undoes the escaping of AddHeaderLookup. For a\=b=x the inner loop collects a=b, stops at i = 4
// and the text starts at position 5. Case is ignored, the first matching pair wins, and *text
// stays untouched when the result is false.
bool TfrxCrossView::LookupHeader(const QString& value, QString* text) const
{
    for (const QString& pair : FHeaderLookup) {
        QString key;
        qsizetype i = 0;
        for (; i < pair.size(); ++i) {
            const QChar ch = pair[i];
            // A backslash is an escape only in front of = or another backslash; elsewhere it is an
            // ordinary character of the key.
            if (ch == QLatin1Char('\\') && i + 1 < pair.size() && (pair[i + 1] == QLatin1Char('=') || pair[i + 1] == QLatin1Char('\\')))
                key += pair[++i];
            else if (ch == QLatin1Char('='))
                break;
            else
                key += ch;
        }
        // i reaches the end only if the entry has no bare =, so such an entry can't match even
        // when its characters equal the value.
        if (i < pair.size() && key.compare(value, Qt::CaseInsensitive) == 0) {
            *text = pair.mid(i + 1);
            return true;
        }
    }
    return false;
}

// The data set is looked up by name on every call, so a changed name takes effect at once. The
// result is null when the view is in no report, and callers have to allow for that.
TfrxDataSet* TfrxCrossView::DataSet() const
{
    TfrxReport* r = Report();
    return r ? r->GetDataSet(DataSetName()) : nullptr;
}

QObject* TfrxCrossView::DataSetObject() const
{
    return DataSet();
}

// Only the user name is kept, not the pointer. Passing null empties the name.
void TfrxCrossView::SetDataSet(TfrxDataSet* ds)
{
    SetDataSetName(ds ? ds->UserName() : QString());
}

bool TfrxCrossView::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxMemoView*>(child) != nullptr;
}

// Finds a part by its full name, such as Cross1ColumnTotal0 for a view named Cross1, or creates it
// with this view as parent. The lookup goes by name alone, so a renamed memo is no longer found
// and a new one takes its place.
TfrxMemoView* TfrxCrossView::PartMemo(const QString& part, int index)
{
    QString name = Name() + part + QString::number(index);
    for (TfrxComponent* c : Objects())
        if (c->Name() == name)
            return qobject_cast<TfrxMemoView*>(c);
    auto* m = new TfrxMemoView(this);
    m->SetName(name);
    // From here on the memo is new. The defaults are applied this once, so formatting changed
    // later survives the next lookup.
    m->Font()->Assign(*FFont);
    m->Frame()->SetTyp(ftLeft | ftTop | ftRight | ftBottom);
    m->SetGapX(3);
    m->SetGapY(2);
    // True for ColumnTotal and RowTotal. The total cells inside the table belong to part Cell, so
    // they are right-aligned and get no caption here.
    bool total = part.contains(QLatin1String("Total"));
    if (part == QLatin1String("Cell"))
        m->SetHAlign(haRight);
    else if (total) {
        m->SetText(QStringLiteral("Total"));
        m->Font()->SetStyle(fsBold);
    }
    if (part == QLatin1String("Column") || part == QLatin1String("CellHeader"))
        m->SetHAlign(haCenter);
    m->SetAllowExpressions(false);
    return m;
}

// Creates whatever memos the current level counts call for and leaves existing ones alone, so it
// can be repeated freely. Lowering a count removes nothing: memos with higher indexes stay among
// the objects.
void TfrxCrossView::UpdateMemos()
{
    // Memo names begin with the view's name. Without it, two cross-tabs would both ask for names
    // such as Cell0.
    if (Name().isEmpty())
        return;
    for (int i = 0; i < CellMemoCount(); ++i)
        PartMemo(QStringLiteral("Cell"), i);
    for (int i = 0; i < CellHeaderCount(); ++i)
        PartMemo(QStringLiteral("CellHeader"), i);
    for (int i = 0; i < FColumnLevels; ++i) {
        PartMemo(QStringLiteral("Column"), i);
        PartMemo(QStringLiteral("ColumnTotal"), i);
    }
    for (int i = 0; i < FRowLevels; ++i) {
        PartMemo(QStringLiteral("Row"), i);
        PartMemo(QStringLiteral("RowTotal"), i);
    }
    // There are always three corner memos more than row levels: two levels give Corner0 to
    // Corner4.
    for (int i = 0; i < FRowLevels + 3; ++i)
        PartMemo(QStringLiteral("Corner"), i);
}

namespace reportcross_detail {

// One cross-tab style: fills (clNone for none), font colours, the frame.
struct CrossStyle {
    int HeaderFill;  // headers, totals, rows and corner
    int CellFill;    // data cells
    int HeaderFont;  // font colour of headers, totals, rows and corner
    int CellFont;    // font colour of data cells
    bool Framed;
    int FrameColor;
    int CellFrameColor;
};

// Rows are picked by the position given to ApplyStyle, so reordering them changes what an existing
// number selects. The values follow the field order of CrossStyle. StyleCount has to agree with
// the number of rows: missing rows would be filled with zeros, and surplus ones would not compile.
const CrossStyle kCrossStyles[TfrxCrossView::StyleCount] = {
    {16777215, 16777215, 0, 0, false, 0, 0},                 // None
    {16777215, 16777215, 0, 0, true, 0, 0},                  // White
    {14211288, 15790320, 0, 0, true, 16777215, 16777215},    // Gray
    {4643583, 10218495, 0, 0, true, 16777215, 16777215},     // Orange
    {42107, 53918, 0, 0, true, 16777215, 16777215},          // Green
    {52376, 52479, 0, 0, true, 16777215, 16777215},          // Green and Orange
    {16629143, 16700346, 0, 0, true, 16777215, 16777215},    // Blue
    {16629143, clNone, 0, 0, true, 16777215, 14211288},      // Blue and White
    {8421504, 52479, 16777215, 0, true, 16777215, 16777215}, // Gray and Orange
    {16629143, 7000063, 0, 0, true, 16777215, 16777215},     // Blue and Orange
    {7000063, clNone, 0, 0, true, 16777215, 14211288},       // Orange and White
};

} // namespace reportcross_detail

// Overwrites colours, font style and frame of the memos for the current levels, including settings
// made by hand; texts, gaps and alignment are left alone. The position is checked first, so a
// refused style changes nothing.
void TfrxCrossView::ApplyStyle(int position)
{
    using namespace reportcross_detail;
    if (position < 0 || position >= StyleCount)
        throw EReportError(QStringLiteral("%1: there is no cross-tab style %2 (0 to %3)").arg(Name()).arg(position).arg(StyleCount - 1));
    const CrossStyle& st = kCrossStyles[position];
    UpdateMemos();
    auto paint = [&](TfrxMemoView* m, bool cell, bool bold) {
        m->SetColor(cell ? st.CellFill : st.HeaderFill);
        m->Font()->SetColor(cell ? st.CellFont : st.HeaderFont);
        m->Font()->SetStyle(bold ? fsBold : 0);
        m->Frame()->SetTyp(st.Framed ? (ftLeft | ftTop | ftRight | ftBottom) : 0);
        m->Frame()->SetColor(cell ? st.CellFrameColor : st.FrameColor);
    };
    // Cell m of column kind j and row kind r: (j x (rows + 1) + r) x cells + k; a kind above 0
    // is a total.
    for (int i = 0; i < CellMemoCount(); ++i) {
        // The division drops the cell level k and leaves the kind number. With two row levels and
        // two cell levels, memo 1 has kind 0 and is a data cell; memo 7 has kind 3, where 3 % 3 is
        // 0 but 3 / 3 is 1, so it is a total. The test for 0 cell levels avoids a division by
        // zero.
        const int kinds = FCellLevels > 0 ? i / FCellLevels : 0;
        const bool total = kinds % (FRowLevels + 1) != 0 || kinds / (FRowLevels + 1) != 0;
        paint(CellMemo(i), !total, total);
    }
    for (int i = 0; i < CellHeaderCount(); ++i)
        paint(CellHeaderMemo(i), false, false);
    for (int i = 0; i < FColumnLevels; ++i) {
        paint(ColumnMemo(i), false, false);
        paint(ColumnTotalMemo(i), false, true);
    }
    for (int i = 0; i < FRowLevels; ++i) {
        paint(RowMemo(i), false, false);
        paint(RowTotalMemo(i), false, true);
    }
    for (int i = 0; i < FRowLevels + 3; ++i)
        paint(CornerMemo(i), false, false);
}

// Like the accessors below, this creates the memo when it is missing, so asking for an index
// beyond the current levels adds an object to the view.
TfrxMemoView* TfrxCrossView::CellMemo(int index) { return PartMemo(QStringLiteral("Cell"), index); }
TfrxMemoView* TfrxCrossView::CellHeaderMemo(int index) { return PartMemo(QStringLiteral("CellHeader"), index); }
TfrxMemoView* TfrxCrossView::ColumnMemo(int index) { return PartMemo(QStringLiteral("Column"), index); }
TfrxMemoView* TfrxCrossView::ColumnTotalMemo(int index) { return PartMemo(QStringLiteral("ColumnTotal"), index); }
TfrxMemoView* TfrxCrossView::RowMemo(int index) { return PartMemo(QStringLiteral("Row"), index); }
TfrxMemoView* TfrxCrossView::RowTotalMemo(int index) { return PartMemo(QStringLiteral("RowTotal"), index); }
TfrxMemoView* TfrxCrossView::CornerMemo(int index) { return PartMemo(QStringLiteral("Corner"), index); }

// ---- series ----

QStringList TfrxSeriesItem::Categories() const
{
    // Each point is stored with a semicolon in front, so the split starts with an empty part that
    // has to go: ;Jan;Feb gives two categories. Empty text gives an empty list, and an empty
    // category between two others keeps its place.
    QStringList l = FValues1.split(QLatin1Char(';'));
    if (!l.isEmpty())
        l.removeFirst();
    return l;
}

QList<double> TfrxSeriesItem::Numbers() const
{
    QList<double> n;
    QStringList l = FValues2.split(QLatin1Char(';'));
    // Starts at 1 to pass over the empty part before the first semicolon. Text that does not parse
    // counts as 0 instead of being left out, so the positions still match those of the categories.
    for (int i = 1; i < l.size(); ++i)
        n << l[i].toDouble();
    return n;
}

QString TfrxSeriesItem::ValueText(double v)
{
    return FormatFloat(QStringLiteral("#,##0.###"), v);
}

// Shares are taken from absolute values, so 30 and -10 give 75 % and 25 %. An index out of range
// or a series of zeros gives 0, which also avoids dividing by zero.
QString TfrxSeriesItem::PercentText(int i) const
{
    const QList<double> n = Numbers();
    double total = 0;
    for (double v : n)
        total += std::abs(v);
    const double share = total > 0 && i >= 0 && i < n.size() ? std::abs(n[i]) / total * 100 : 0;
    return FormatFloat(QStringLiteral("##0.##"), share) + QStringLiteral(" %");
}

// Categories and numbers come from separate texts and may differ in length. The numbers decide
// whether there is a mark at all; a missing category only empties the label, and smsLabel then
// falls back to the value so the mark is not blank.
QString TfrxSeriesItem::MarkText(int i) const
{
    const QList<double> n = Numbers();
    const QStringList cats = Categories();
    if (i < 0 || i >= n.size())
        return QString();
    const QString label = i < cats.size() ? cats[i] : QString();
    switch (FMarksStyle) {
    case smsPercent: return PercentText(i);
    case smsLabel: return label.isEmpty() ? ValueText(n[i]) : label;
    case smsLabelPercent: return label + QLatin1Char(' ') + PercentText(i);
    case smsLabelValue: return label + QLatin1Char(' ') + ValueText(n[i]);
    case smsXValue: return QString::number(i);
    default: return ValueText(n[i]);
    }
}

// ---- axis ----

TfrxChartAxis::TfrxChartAxis(QObject* parent) : QObject(parent), FTitleFont(new TfrxFont(this))
{
}

std::pair<double, double> TfrxChartAxis::Range(double dataMin, double dataMax) const
{
    // Values start from zero, so bars grow from the axis.
    double lo = std::min(0.0, dataMin), hi = std::max(0.0, dataMax);
    // A fixed bound counts only when FAutomatic is off and the bound's own automatic flag is off
    // too. Otherwise that end still follows the data.
    if (!FAutomatic) {
        if (!FAutomaticMinimum)
            lo = FMinimum;
        if (!FAutomaticMaximum)
            hi = FMaximum;
    }
    // The drawing code divides by hi - lo, so the range must not be empty or reversed. All-zero
    // data gives 0 to 1; a fixed minimum of 50 over data that ends at 30 gives 50 to 51.
    if (hi <= lo)
        hi = lo + 1;
    return {lo, hi};
}

// Tries the date format first, then the number format, and falls back to plain text when the
// format is empty or the value does not suit it.
QString TfrxChartAxis::LabelText(const QVariant& v) const
{
    if (!FDateTimeFormat.isEmpty()) {
        if (VarIsDateTime(v))
            return FormatDateTime(FDateTimeFormat, v.value<TDateTime>());
        if (v.metaType().id() == QMetaType::QDate)
            return FormatDateTime(FDateTimeFormat, TDateTime::FromQDate(v.toDate()));
        if (v.metaType().id() == QMetaType::QDateTime)
            return FormatDateTime(FDateTimeFormat, TDateTime::FromQDateTime(v.toDateTime()));
    }
    if (!FAxisValuesFormat.isEmpty() && v.isValid() && !VarIsNull(v)) {
        bool ok = false;
        // A Currency is converted by its own method and leaves ok false, which is why the next
        // test asks for the type again. Text that reads as a number, such as 12, takes the number
        // format as well.
        const double d = VarIsCurrency(v) ? v.value<Currency>().ToDouble() : v.toDouble(&ok);
        if (ok || VarIsCurrency(v))
            return FormatFloat(FAxisValuesFormat, d);
    }
    return frxVarToStr(v);
}

// ---- chart ----

namespace {

// Callers wrap their index by the size of this list, so the seventh slice or series repeats the
// first colour.
const QList<QColor>& ChartPalette()
{
    static const QList<QColor> palette{QColor(0x44, 0x72, 0xC4), QColor(0xED, 0x7D, 0x31), QColor(0xA5, 0xA5, 0xA5),
                                       QColor(0xFF, 0xC0, 0x00), QColor(0x5B, 0x9B, 0xD5), QColor(0x70, 0xAD, 0x47)};
    return palette;
}

// The size is cut to whole pixels and never falls below 8: size 10 at scale 1 gives 13. It has to
// be a pixel size because RenderAxes reads pixelSize() back for the title's box, and Qt returns -1
// there for a font sized in points.
QFont AxisTitleFont(const TfrxFont* f, double scale)
{
    QFont font(f->Name());
    font.setPixelSize(std::max(8, int(f->Size() * 1.33 * scale)));
    font.setBold((f->Style() & fsBold) != 0);
    font.setItalic((f->Style() & fsItalic) != 0);
    return font;
}

} // namespace

TfrxChartView::TfrxChartView(QObject* parent)
    : TfrxView(parent), FBottomAxis(new TfrxChartAxis(this)), FLeftAxis(new TfrxChartAxis(this))
{
}

// Builds a new list from the child objects on each call, in their order. That order decides
// palette colours, legend rows, the places of bars side by side and which series is drawn on top.
QList<TfrxSeriesItem*> TfrxChartView::Series() const
{
    QList<TfrxSeriesItem*> s;
    for (TfrxComponent* c : Objects())
        if (auto* i = qobject_cast<TfrxSeriesItem*>(c))
            s << i;
    return s;
}

QObject* TfrxChartView::SeriesData(int i) const
{
    const QList<TfrxSeriesItem*> s = Series();
    return i >= 0 && i < s.size() ? s[i] : nullptr;
}

TfrxSeriesItem* TfrxChartView::AddSeries(int seriesType)
{
    auto* s = new TfrxSeriesItem(this);
    s->SetName(Name() + QStringLiteral("Series") + QString::number(Series().size()));
    s->SetSeriesType(seriesType);
    return s;
}

// Series() hands out a separate list, so deleting children does not disturb the loop. Series
// pointers obtained earlier are invalid afterwards.
void TfrxChartView::ClearSeries()
{
    for (TfrxSeriesItem* s : Series())
        delete s;
}

bool TfrxChartView::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxSeriesItem*>(child) != nullptr;
}

// A negative Color() means the series has none of its own and takes one from the palette by
// position: series 7 gets entry 7 % 6 = 1. The max keeps a negative index from reaching the list.
QColor TfrxChartView::SeriesColor(int i) const
{
    const QList<TfrxSeriesItem*> s = Series();
    if (i >= 0 && i < s.size() && s[i]->Color() >= 0)
        return frxColorToQColor(s[i]->Color());
    return ChartPalette()[std::max(0, i) % ChartPalette().size()];
}

QString TfrxChartView::LegendText(const TfrxSeriesItem* s, int i) const
{
    const QStringList cats = s->Categories();
    const QList<double> n = s->Numbers();
    const QString label = i >= 0 && i < cats.size() ? cats[i] : QString();
    const QString value = i >= 0 && i < n.size() ? TfrxSeriesItem::ValueText(n[i]) : QString();
    switch (FLegendTextStyle) {
    case ltsPlain: return label;
    case ltsRightValue: return label + QLatin1Char(' ') + value;
    case ltsLeftPercent: return s->PercentText(i) + QLatin1Char(' ') + label;
    case ltsRightPercent: return label + QLatin1Char(' ') + s->PercentText(i);
    default: return value + QLatin1Char(' ') + label;
    }
}

// The depth is a share of the shorter side, with the percentage held within 0 to 100. A plot of
// 400 by 200 at 10 percent is 20 pixels deep.
double TfrxChartView::Depth(double plotWidth, double plotHeight) const
{
    if (!FView3D)
        return 0;
    return std::min(plotWidth, plotHeight) * std::clamp(FChart3DPercent, 0, 100) / 100.0;
}

QString TfrxChartView::CategoryText(const QVariant& v, int xType) const
{
    // Numbers take the axis format only on a number axis; dates always take the date format.
    if (xType != xtNumber && !VarIsDateTime(v) && v.metaType().id() != QMetaType::QDate
        && v.metaType().id() != QMetaType::QDateTime)
        return frxVarToStr(v);
    return FBottomAxis->LabelText(v);
}

// Reads the data set once per series and leaves it at its end. Expressions are evaluated against
// the current record, so evaluate has to see the same data set. A series whose data set is not
// found keeps its old points.
void TfrxChartView::FillData(TfrxReport* report, const std::function<QVariant(const QString&)>& evaluate)
{
    for (TfrxSeriesItem* s : Series()) {
        TfrxDataSet* ds = report->GetDataSet(s->DataSetName().isEmpty() ? DataSetName() : s->DataSetName());
        if (!ds)
            continue;
        QString v1, v2, v3;
        int count = 0;
        if (!ds->Active())
            ds->Open();
        // Several series may share one data set, and the pass for the previous one stopped at Eof,
        // so each pass has to rewind.
        ds->First();
        while (!ds->Eof()) {
            if (!s->Source1().isEmpty())
                v1 += QLatin1Char(';') + CategoryText(evaluate(s->Source1()), s->XType());
            if (!s->Source2().isEmpty())
                v2 += QLatin1Char(';') + frxVarToStr(evaluate(s->Source2()));
            if (!s->Source3().isEmpty())
                v3 += QLatin1Char(';') + CategoryText(evaluate(s->Source3()), s->XType());
            ++count;
            ds->Next();
        }
        // A column without an expression keeps the values it already had, while the count below is
        // always the number of records read.
        if (!s->Source1().isEmpty())
            s->SetValues1(v1);
        if (!s->Source2().isEmpty())
            s->SetValues2(v2);
        if (!s->Source3().isEmpty())
            s->SetValues3(v3);
        s->SetValuesCount(count);
    }
}

// Draws the first series alone, so the chart must have one; Render checks this. Negative values
// count as 0 and get no slice, and with no positive value there are neither slices nor marks.
// Slices take palette colours by position, not the colour of the series.
void TfrxChartView::RenderPie(QPainter& p, const QRectF& plot, double scale) const
{
    TfrxSeriesItem* s = Series().first();
    const QList<double> n = s->Numbers();
    double total = 0;
    for (double v : n)
        total += std::max(0.0, v);
    const double side = std::min(plot.width(), plot.height());
    // This is half the share that Depth() takes: a side of 200 at 10 percent gives 10. The ellipse
    // is made lower by the same amount, so its copy shifted down still ends within the square.
    const double depth = FView3D ? side * std::clamp(FChart3DPercent, 0, 100) / 200.0 : 0;
    const QRectF circle(plot.center().x() - side / 2, plot.center().y() - side / 2, side, side - depth);
    auto outline = [&](const QColor& fill) {
        p.setBrush(fill);
        if (s->PenVisible())
            p.setPen(QPen(frxColorToQColor(s->PenColor()), 1));
        else
            p.setPen(Qt::NoPen);
    };
    for (int pass = depth > 0 ? 0 : 1; pass < 2; ++pass) {
        // The first pass draws the pie's side, shifted down by its depth and darker.
        const QRectF c = pass == 0 ? circle.translated(0, depth) : circle;
        // drawPie counts in sixteenths of a degree, counter-clockwise from three o'clock, so 90 *
        // 16 starts at the top. A value of 1 in a total of 3 spans 1920 units, or 120 degrees. The
        // angle is summed as a double and cut to int only for drawing, so rounding does not add up
        // from slice to slice.
        double angle = 90 * 16;
        for (int i = 0; i < n.size() && total > 0; ++i) {
            const double span = std::max(0.0, n[i]) / total * 360 * 16;
            outline(pass == 0 ? ChartPalette()[i % ChartPalette().size()].darker(140) : ChartPalette()[i % ChartPalette().size()]);
            p.drawPie(c, int(angle), int(span));
            angle += span;
        }
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    if (s->MarksVisible() && total > 0) {
        double angle = 90;
        const QFontMetricsF fm(p.font());
        for (int i = 0; i < n.size(); ++i) {
            const double span = std::max(0.0, n[i]) / total * 360;
            // The middle of the slice in radians. The sine is subtracted below because y runs
            // downwards on the image, and text on the left half is moved back by its width so that
            // it ends at its point instead of running into the pie.
            const double mid = (angle + span / 2) * M_PI / 180;
            const QString text = s->MarkText(i);
            const QPointF at(circle.center().x() + std::cos(mid) * (side / 2 + 8 * scale),
                             circle.center().y() - std::sin(mid) * (side / 2 + 8 * scale));
            const double w = fm.horizontalAdvance(text);
            p.drawText(QPointF(std::cos(mid) < 0 ? at.x() - w : at.x(), at.y()), text);
            angle += span;
        }
    }
    if (FLegendVisible) {
        const double line = p.font().pixelSize() * 1.5;
        for (int i = 0; i < n.size(); ++i) {
            const double y = plot.top() + i * line;
            p.fillRect(QRectF(plot.right() + 10 * scale, y, 10 * scale, 10 * scale), ChartPalette()[i % ChartPalette().size()]);
            p.drawText(QPointF(plot.right() + 24 * scale, y + 10 * scale), LegendText(s, i));
        }
    }
}

// Needs a plot already reduced by depth, since the back plane is shifted right and up by that
// amount, and maxV above minV. Render calls it before drawing any series, so the bars cover the
// grid and walls.
void TfrxChartView::RenderAxes(QPainter& p, const QRectF& plot, double depth, double minV, double maxV, int points,
                               double scale) const
{
    auto yOf = [&](double v) { return plot.bottom() - (v - minV) / (maxV - minV) * plot.height(); };
    const QPointF back(depth, -depth);
    if (depth > 0 && FView3DWalls) {
        // Back wall, left wall and floor.
        p.fillRect(plot.translated(back), QColor(0xF5, 0xF0, 0xE1));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE6, 0xE0, 0xCC));
        p.drawPolygon(QPolygonF({plot.topLeft(), plot.topLeft() + back, plot.bottomLeft() + back, plot.bottomLeft()}));
        p.drawPolygon(QPolygonF({plot.bottomLeft(), plot.bottomLeft() + back, plot.bottomRight() + back, plot.bottomRight()}));
        p.setBrush(Qt::NoBrush);
    }
    if (!FAxisVisible)
        return;
    // Grid and axis lines are crisp, one pixel wide.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(frxColorToQColor(FLeftAxis->GridColor()));
    // Six lines make five equal steps: a range of 0 to 100 has them at 0, 20, 40, 60, 80 and 100.
    // The value labels further down use the same steps.
    for (int g = 0; g <= 5; ++g) {
        const double y = yOf(minV + (maxV - minV) * g / 5);
        p.drawLine(QPointF(plot.left(), y) + back, QPointF(plot.right(), y) + back);
    }
    // points is 0 when no series has numbers; the max keeps this from dividing by zero.
    const double slot = plot.width() / std::max(1, points);
    p.setPen(frxColorToQColor(FBottomAxis->GridColor()));
    for (int i = 0; i < points; ++i) {
        const double x = plot.left() + i * slot + slot / 2;
        p.drawLine(QPointF(x, plot.top()) + back, QPointF(x, plot.bottom()) + back);
    }
    p.setPen(Qt::black);
    for (int g = 0; g <= 5; ++g) {
        const double v = minV + (maxV - minV) * g / 5;
        p.drawText(QRectF(0, yOf(v) - 8 * scale, plot.left() - 4, 16 * scale), Qt::AlignRight | Qt::AlignVCenter,
                   FLeftAxis->AxisValuesFormat().isEmpty() ? QString::number(v, 'g', 6)
                                                           : FormatFloat(FLeftAxis->AxisValuesFormat(), v));
    }
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.restore();
    const QList<TfrxSeriesItem*> series = Series();
    // Category labels come from the first series only, so the other series need their points in
    // the same order.
    const QStringList cats = series.isEmpty() ? QStringList() : series.first()->Categories();
    // A limit of 0 or less turns this off. With a limit of 8, nine points are enough to turn the
    // labels by 45 degrees, whatever LabelsAngle() says.
    const bool diagonal = FDiagonalLabelLimit > 0 && points > FDiagonalLabelLimit;
    const int angle = diagonal ? 45 : FBottomAxis->LabelsAngle();
    double labelsHeight = 18 * scale;
    // The walls leave the painter without a pen: the labels are written in black.
    p.setPen(Qt::black);
    for (int i = 0; i < cats.size() && i < points; ++i) {
        if (angle == 0) {
            p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, 18 * scale), Qt::AlignHCenter | Qt::AlignTop, cats[i]);
            continue;
        }
        // Turned labels end at their point, reading upwards.
        p.save();
        // With the origin at the label's point, text drawn from -w to 0 ends there. QPainter turns
        // clockwise for positive angles, hence the minus.
        p.translate(plot.left() + i * slot + slot / 2, plot.bottom() + 4);
        p.rotate(-angle);
        const double w = QFontMetricsF(p.font()).horizontalAdvance(cats[i]);
        p.drawText(QPointF(-w, p.font().pixelSize() / 2.0), cats[i]);
        p.restore();
        // The height a turned label takes: 100 pixels of text at 45 degrees need about 71, plus 6.
        // The tallest label pushes the axis title down.
        labelsHeight = std::max(labelsHeight, w * std::sin(angle * M_PI / 180) + 6);
    }
    if (!FBottomAxis->Title().isEmpty()) {
        p.save();
        p.setFont(AxisTitleFont(FBottomAxis->TitleFont(), scale));
        p.setPen(frxColorToQColor(FBottomAxis->TitleFont()->Color()));
        p.drawText(QRectF(plot.left(), plot.bottom() + labelsHeight + 2, plot.width(), p.font().pixelSize() * 1.5),
                   Qt::AlignHCenter, FBottomAxis->Title());
        p.restore();
    }
    if (!FLeftAxis->Title().isEmpty()) {
        p.save();
        p.setFont(AxisTitleFont(FLeftAxis->TitleFont(), scale));
        p.setPen(frxColorToQColor(FLeftAxis->TitleFont()->Color()));
        // After the turn by -90 degrees the painter's x axis runs up the image, so the box is as
        // long as the plot is high and is centred on its middle.
        p.translate(2, plot.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), p.font().pixelSize() * 1.5), Qt::AlignHCenter, FLeftAxis->Title());
        p.restore();
    }
}

// Works from the top down: titles, then the plot rectangle from the space left, then axes, series,
// marks and legend. Each stage depends on the plot as trimmed by the one before it. With no
// series, the image carries just the title.
QImage TfrxChartView::Render(int widthPx, int heightPx) const
{
    // An image with a zero side is null in Qt and can't be painted on, so each side is at least
    // one pixel.
    QImage img(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Margins and fonts grow with the height, but never shrink below their size at 400 pixels: a
    // height of 200 gives 1, a height of 800 gives 2.
    const double scale = std::max(1.0, heightPx / 400.0);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(std::max(8, int(FTitleFontSize * 1.33 * scale)));
    titleFont.setBold(true);
    p.setFont(titleFont);
    double top = 4;
    for (const QString& line : FTitle) {
        p.drawText(QRectF(0, top, widthPx, titleFont.pixelSize() * 1.4), Qt::AlignHCenter, line);
        top += titleFont.pixelSize() * 1.4;
    }
    const QList<TfrxSeriesItem*> series = Series();
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(std::max(8, int(11 * scale)));
    p.setFont(small);
    if (series.isEmpty())
        return img;
    const bool pie = series.first()->SeriesType() == stPie;
    double bottomRoom = 60 * scale;
    if (FAxisVisible && !FBottomAxis->Title().isEmpty())
        bottomRoom += std::max(0.0, FBottomAxis->TitleFont()->Size() * 1.33 * scale * 1.5 - 20 * scale);
    QRectF plot(60 * scale, top + 10, widthPx - 80 * scale, heightPx - top - bottomRoom);
    if (FLegendVisible && (pie || series.size() > 1))
        plot.setRight(plot.right() - 100 * scale);
    // The margins can use up a small image or leave a negative size; it is then returned with its
    // titles only.
    if (plot.width() < 10 || plot.height() < 10)
        return img;
    if (pie) {
        RenderPie(p, plot, scale);
        return img;
    }
    double dataMax = 0, dataMin = 0;
    int points = 0;
    for (TfrxSeriesItem* s : series) {
        for (double v : s->Numbers()) {
            dataMax = std::max(dataMax, v);
            dataMin = std::min(dataMin, v);
        }
        points = std::max(points, int(s->Numbers().size()));
    }
    const auto [minV, maxV] = FLeftAxis->Range(dataMin, dataMax);
    const double depth = Depth(plot.width(), plot.height());
    // Frees room at the top and right for the back plane, which is shifted by depth in both
    // directions. This has to follow Depth(), which measures the full plot, and the legend adds
    // depth again to get clear of the back plane.
    plot.setTop(plot.top() + depth);
    plot.setRight(plot.right() - depth);
    RenderAxes(p, plot, depth, minV, maxV, points, scale);
    // Leaves a chart without numbers with its axes alone, and keeps the slot width below from
    // dividing by zero.
    if (points == 0)
        return img;
    // Values outside a fixed axis range are held at the edge of the plot, so they do not draw over
    // titles or labels.
    auto yOf = [&](double v) { return plot.bottom() - (std::clamp(v, minV, maxV) - minV) / (maxV - minV) * plot.height(); };
    const double slot = plot.width() / points;
    const QPointF back(depth, -depth);
    int barSeries = 0;
    for (TfrxSeriesItem* s : series)
        if (s->SeriesType() == stBar || s->SeriesType() == stHorizBar)
            ++barSeries;
    int barIndex = 0;
    for (int si = 0; si < series.size(); ++si) {
        TfrxSeriesItem* s = series[si];
        const QList<double> n = s->Numbers();
        const QColor color = SeriesColor(si);
        const QPen pen = s->PenVisible() ? QPen(frxColorToQColor(s->PenColor()), 1) : QPen(Qt::NoPen);
        if (s->SeriesType() == stBar || s->SeriesType() == stHorizBar) {
            // The bars share the middle 80 percent of a slot. With a slot of 100 and two bar
            // series each bar is 40 wide: the first runs from 10 to 50, the second from 50 to 90.
            const double bw = slot * 0.8 / std::max(1, barSeries);
            for (int i = 0; i < n.size(); ++i) {
                const double x = plot.left() + i * slot + slot * 0.1 + barIndex * bw;
                // A bar spans from the zero line to its value, so negative ones hang below it. If
                // a fixed minimum lies above 0, the clamping in yOf puts the zero line at the
                // bottom of the plot. Bars without height are skipped, their 3D faces included.
                const QRectF bar(QPointF(x, yOf(std::max(0.0, n[i]))), QPointF(x + bw, yOf(std::min(0.0, n[i]))));
                if (bar.height() <= 0)
                    continue;
                p.setPen(pen);
                if (depth > 0) {
                    p.setBrush(color.lighter(120));
                    p.drawPolygon(QPolygonF({bar.topLeft(), bar.topLeft() + back, bar.topRight() + back, bar.topRight()}));
                    p.setBrush(color.darker(140));
                    p.drawPolygon(QPolygonF({bar.topRight(), bar.topRight() + back, bar.bottomRight() + back, bar.bottomRight()}));
                }
                p.setBrush(color);
                p.drawRect(bar);
            }
            // Counts bar series only, so a line between two of them leaves no empty place. The
            // marks below use barIndex - 1 because this step has already run by then.
            ++barIndex;
        } else {
            QPainterPath path;
            QList<QPointF> at;
            for (int i = 0; i < n.size(); ++i)
                at << QPointF(plot.left() + i * slot + slot / 2, yOf(n[i]));
            for (int i = 0; i < at.size(); ++i) {
                if (i == 0)
                    path.moveTo(at[i]);
                else
                    path.lineTo(at[i]);
            }
            // The area is closed along the zero line: down from the last point, back to below the
            // first, then up. The test for numbers is needed because last() and first() must not
            // be called on an empty list.
            if (s->SeriesType() == stArea && !n.isEmpty()) {
                QPainterPath area = path;
                area.lineTo(at.last().x(), yOf(0));
                area.lineTo(at.first().x(), yOf(0));
                area.closeSubpath();
                if (depth > 0)
                    p.fillPath(area.translated(back), color.darker(140));
                p.fillPath(area, color);
                p.strokePath(area, pen);
                if (s->AreaLinesVisible()) {
                    p.setPen(QPen(Qt::black, 1));
                    for (const QPointF& pt : at)
                        p.drawLine(pt, QPointF(pt.x(), yOf(0)));
                }
            } else {
                if (depth > 0)
                    p.strokePath(path.translated(back), QPen(color.darker(140), 2));
                // The line is the series' pen; a hidden pen leaves it out.
                if (s->PenVisible())
                    p.strokePath(path, QPen(frxColorToQColor(s->PenColor()), 2));
            }
        }
        if (s->MarksVisible()) {
            p.setPen(Qt::black);
            const QFontMetricsF fm(p.font());
            const bool bar = s->SeriesType() == stBar || s->SeriesType() == stHorizBar;
            const double bw = slot * 0.8 / std::max(1, barSeries);
            for (int i = 0; i < n.size(); ++i) {
                // Over the middle of the series' own bar, or of the point.
                const double x = bar ? plot.left() + i * slot + slot * 0.1 + (barIndex - 1) * bw + bw / 2
                                     : plot.left() + i * slot + slot / 2;
                const QString text = s->MarkText(i);
                // Centred by half the text width. Over bars the mark is raised by the depth as
                // well, so it clears the top face.
                p.drawText(QPointF(x - fm.horizontalAdvance(text) / 2, yOf(n[i]) - 4 - (bar ? depth : 0)), text);
            }
        }
    }
    // Same condition as the one that narrowed the plot by 100 scaled pixels, so the legend has its
    // space. A single series gets no row.
    if (FLegendVisible && series.size() > 1) {
        p.setPen(Qt::black);
        for (int si = 0; si < series.size(); ++si) {
            const double y = plot.top() + si * small.pixelSize() * 1.5;
            p.fillRect(QRectF(plot.right() + depth + 10 * scale, y, 10 * scale, 10 * scale), SeriesColor(si));
            p.drawText(QPointF(plot.right() + depth + 24 * scale, y + 10 * scale), series[si]->Title());
        }
    }
    return img;
}

// ---- three-axis chart ----

Tfrx3AxisChartView::Tfrx3AxisChartView(QObject* parent) : TfrxChartView(parent)
{
    SetView3D(true);
    SetChart3DPercent(10);
}

TfrxDataSet* Tfrx3AxisChartView::DataSet() const
{
    TfrxReport* r = Report();
    return r ? r->GetDataSet(DataSetName()) : nullptr;
}

void Tfrx3AxisChartView::SetDataSet(TfrxDataSet* ds)
{
    SetDataSetName(ds ? ds->UserName() : QString());
}

// Creates the series for a Z value met for the first time and brings it level with the first
// series, so that its next point lands at the current category. Source1 and Source3 are both the X
// expression, which is why the two value texts are kept equal.
TfrxSeriesItem* Tfrx3AxisChartView::AddSeriesFor(const QString& z, const QString& x)
{
    int type = stBar;
    switch (FSeriesType) {
    case c3sLine: type = stLine; break;
    case c3sPoint: type = stPoint; break;
    case c3sHorizBar: type = stHorizBar; break;
    case c3sFastLine: type = stFastLine; break;
    default: type = stBar; break;
    }
    // Taken before AddSeries so that it holds the older series only; its size is then the index of
    // the new one, used for the colour below.
    QList<TfrxSeriesItem*> existing = Series();
    TfrxSeriesItem* s = AddSeries(type);
    s->SetDataSetName(DataSetName());
    s->SetSource1(FAxisX);
    s->SetSource2(FAxisY);
    s->SetSource3(FAxisX);
    s->SetXType(xtText);
    if (!existing.isEmpty()) {
        // Align with the first series: one zero point per category met so far (the current
        // category's point is added next).
        QString t = existing.first()->Values1();
        int n = existing.first()->ValuesCount();
        int c = n - 1;
        int at = x.isEmpty() ? -1 : t.indexOf(x);
        // If the first series already ends with the current category, that point is left out of
        // the copy, because FillData adds it next. With ;Jan;Feb and x = Feb, at is 5 and 5 + 3 is
        // the length 8, so t becomes ;Jan, c becomes 0 and one zero is written.
        if (at >= 0 && at + x.size() == t.size()) {
            t = t.left(std::max(0, at - 1));
            c = n - 2;
        }
        if (c + 1 > 0) {
            s->SetValues1(t);
            s->SetValues3(t);
            s->SetValues2(QStringLiteral(";0").repeated(c + 1));
            s->SetValuesCount(c + 1);
        }
    }
    s->SetTitle(z);
    s->SetMarksVisible(FShowMarks);
    // Lines are drawn in the series' own colour.
    s->SetPenColor(frxQColorToColor(SeriesColor(int(existing.size()))));
    // FillData finds a series by the index of its name here, so names and series must run in
    // parallel. The check stops the fill as soon as their numbers differ.
    FSeriesNames << z;
    if (FSeriesNames.size() != Series().size())
        throw EAssertionFailed(QStringLiteral("Series names and series of %1 differ in number").arg(Name()));
    return s;
}

// Adds at most one zero point to each series that is behind count, so it has to run at every
// change of category. Series that are up to date are passed over.
void Tfrx3AxisChartView::FillGaps(int count, const QString& category)
{
    for (TfrxSeriesItem* s : Series()) {
        if (s->ValuesCount() < count) {
            s->SetValues1(s->Values1() + QLatin1Char(';') + category);
            s->SetValues3(s->Values3() + QLatin1Char(';') + category);
            s->SetValues2(s->Values2() + QStringLiteral(";0"));
            s->SetValuesCount(s->ValuesCount() + 1);
        }
    }
}

// Deletes all existing series first, so pointers to them don't outlive this call. Points line up
// by position, so records have to come grouped by X, with one record for each pair of X and Z: a
// category that returns after another one starts a new position.
void Tfrx3AxisChartView::FillData(TfrxReport* report, const std::function<QVariant(const QString&)>& evaluate)
{
    ClearSeries();
    FSeriesNames.clear();
    TfrxDataSet* ds = report->GetDataSet(DataSetName());
    if (!ds)
        return;
    if (!ds->Active())
        ds->Open();
    ds->First();
    int i = 0;
    QString previous;
    while (!ds->Eof()) {
        // Has to be formed exactly like the stored categories, because AddSeriesFor searches for
        // this text inside Values1.
        QString x = CategoryText(evaluate(FAxisX), xtText);
        QString z = frxVarToStr(evaluate(FAxisZ));
        TfrxSeriesItem* series = nullptr;
        QList<TfrxSeriesItem*> all = Series();
        // Case is ignored, so North and NORTH feed one series, titled with the spelling met first.
        for (int k = 0; k < FSeriesNames.size(); ++k)
            if (FSeriesNames[k].compare(z, Qt::CaseInsensitive) == 0)
                series = all[k];
        if (!series)
            series = AddSeriesFor(z, x);
        // i counts the categories begun so far. On a change, the series that had no record for the
        // previous category get their zero before the new one is counted; on the first record i is
        // 0 and nothing is filled.
        if (x != previous) {
            FillGaps(i, previous);
            previous = x;
            ++i;
        }
        // Read after FillGaps, which may just have lengthened these texts; copies taken earlier
        // would lose the added zero.
        const QString sources[3] = {series->Source1(), series->Source2(), series->Source3()};
        QString values[3] = {series->Values1(), series->Values2(), series->Values3()};
        for (int k = 0; k < 3; ++k)
            if (!sources[k].isEmpty())
                values[k] += QLatin1Char(';')
                    + (k == 1 ? frxVarToStr(evaluate(sources[k])) : CategoryText(evaluate(sources[k]), series->XType()));
        series->SetValues1(values[0]);
        series->SetValues2(values[1]);
        series->SetValues3(values[2]);
        series->SetValuesCount(series->ValuesCount() + 1);
        ds->Next();
    }
    // The loop fills gaps only when the category changes, so the last one is completed here. For
    // Jan/A, Jan/B, Feb/B, series A gets its zero for Feb at this point.
    FillGaps(i, previous);
}
