#include "report/ReportCross.h"

#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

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

void TfrxCrossView::SetRowFields(const QStringList& v)
{
    FRowFields = v;
    SetRowLevels(int(v.size()));
}

void TfrxCrossView::SetColumnFields(const QStringList& v)
{
    FColumnFields = v;
    SetColumnLevels(int(v.size()));
}

void TfrxCrossView::SetCellFields(const QStringList& v)
{
    FCellFields = v;
    SetCellLevels(int(v.size()));
}

void TfrxCrossView::SetRowLevels(int v)
{
    FRowLevels = std::max(0, v);
    while (FRowSort.size() < FRowLevels)
        FRowSort.append(soAscending);
    UpdateMemos();
}

void TfrxCrossView::SetColumnLevels(int v)
{
    FColumnLevels = std::max(0, v);
    while (FColumnSort.size() < FColumnLevels)
        FColumnSort.append(soAscending);
    UpdateMemos();
}

void TfrxCrossView::SetCellLevels(int v)
{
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
    FHeaderLookup << key.left(30) + QLatin1Char('=') + text.left(60);
}

TfrxDataSet* TfrxCrossView::DataSet() const
{
    TfrxReport* r = Report();
    return r ? r->GetDataSet(DataSetName()) : nullptr;
}

QObject* TfrxCrossView::DataSetObject() const
{
    return DataSet();
}

void TfrxCrossView::SetDataSet(TfrxDataSet* ds)
{
    SetDataSetName(ds ? ds->UserName() : QString());
}

bool TfrxCrossView::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxMemoView*>(child) != nullptr;
}

TfrxMemoView* TfrxCrossView::PartMemo(const QString& part, int index)
{
    QString name = Name() + part + QString::number(index);
    for (TfrxComponent* c : Objects())
        if (c->Name() == name)
            return qobject_cast<TfrxMemoView*>(c);
    auto* m = new TfrxMemoView(this);
    m->SetName(name);
    m->Font()->Assign(*FFont);
    m->Frame()->SetTyp(ftLeft | ftTop | ftRight | ftBottom);
    m->SetGapX(3);
    m->SetGapY(2);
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

void TfrxCrossView::UpdateMemos()
{
    if (Name().isEmpty())
        return;
    for (int i = 0; i < CellMemoCount(); ++i)
        PartMemo(QStringLiteral("Cell"), i);
    for (int i = 0; i < FCellLevels * (FRowLevels + 1); ++i)
        PartMemo(QStringLiteral("CellHeader"), i);
    for (int i = 0; i < FColumnLevels; ++i) {
        PartMemo(QStringLiteral("Column"), i);
        PartMemo(QStringLiteral("ColumnTotal"), i);
    }
    for (int i = 0; i < FRowLevels; ++i) {
        PartMemo(QStringLiteral("Row"), i);
        PartMemo(QStringLiteral("RowTotal"), i);
    }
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
        const int kinds = FCellLevels > 0 ? i / FCellLevels : 0;
        const bool total = kinds % (FRowLevels + 1) != 0 || kinds / (FRowLevels + 1) != 0;
        paint(CellMemo(i), !total, total);
    }
    for (int i = 0; i < FCellLevels * (FRowLevels + 1); ++i)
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
    QStringList l = FValues1.split(QLatin1Char(';'));
    if (!l.isEmpty())
        l.removeFirst();
    return l;
}

QList<double> TfrxSeriesItem::Numbers() const
{
    QList<double> n;
    QStringList l = FValues2.split(QLatin1Char(';'));
    for (int i = 1; i < l.size(); ++i)
        n << l[i].toDouble();
    return n;
}

// ---- chart ----

QList<TfrxSeriesItem*> TfrxChartView::Series() const
{
    QList<TfrxSeriesItem*> s;
    for (TfrxComponent* c : Objects())
        if (auto* i = qobject_cast<TfrxSeriesItem*>(c))
            s << i;
    return s;
}

TfrxSeriesItem* TfrxChartView::AddSeries(int seriesType)
{
    auto* s = new TfrxSeriesItem(this);
    s->SetName(Name() + QStringLiteral("Series") + QString::number(Series().size()));
    s->SetSeriesType(seriesType);
    return s;
}

void TfrxChartView::ClearSeries()
{
    for (TfrxSeriesItem* s : Series())
        delete s;
}

bool TfrxChartView::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxSeriesItem*>(child) != nullptr;
}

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
        ds->First();
        while (!ds->Eof()) {
            if (!s->Source1().isEmpty())
                v1 += QLatin1Char(';') + frxVarToStr(evaluate(s->Source1()));
            if (!s->Source2().isEmpty())
                v2 += QLatin1Char(';') + frxVarToStr(evaluate(s->Source2()));
            if (!s->Source3().isEmpty())
                v3 += QLatin1Char(';') + frxVarToStr(evaluate(s->Source3()));
            ++count;
            ds->Next();
        }
        if (!s->Source1().isEmpty())
            s->SetValues1(v1);
        if (!s->Source2().isEmpty())
            s->SetValues2(v2);
        if (!s->Source3().isEmpty())
            s->SetValues3(v3);
        s->SetValuesCount(count);
    }
}

QImage TfrxChartView::Render(int widthPx, int heightPx) const
{
    QImage img(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> palette{QColor(0x44, 0x72, 0xC4), QColor(0xED, 0x7D, 0x31), QColor(0xA5, 0xA5, 0xA5),
                                QColor(0xFF, 0xC0, 0x00), QColor(0x5B, 0x9B, 0xD5), QColor(0x70, 0xAD, 0x47)};
    double scale = heightPx / 400.0;
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(std::max(8, int(FTitleFontSize * 1.33 * std::max(1.0, scale))));
    titleFont.setBold(true);
    p.setFont(titleFont);
    QRectF area(0, 0, widthPx, heightPx);
    double top = 4;
    for (const QString& line : FTitle) {
        p.drawText(QRectF(0, top, widthPx, titleFont.pixelSize() * 1.4), Qt::AlignHCenter, line);
        top += titleFont.pixelSize() * 1.4;
    }
    QList<TfrxSeriesItem*> series = Series();
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(std::max(8, int(11 * std::max(1.0, scale))));
    p.setFont(small);
    if (series.isEmpty())
        return img;
    bool pie = series.first()->SeriesType() == stPie;
    QRectF plot(60 * std::max(1.0, scale), top + 10, widthPx - 80 * std::max(1.0, scale), heightPx - top - 60 * std::max(1.0, scale));
    if (FLegendVisible && series.size() > 1 && !pie)
        plot.setRight(plot.right() - 100 * std::max(1.0, scale));
    if (plot.width() < 10 || plot.height() < 10)
        return img;
    if (pie) {
        TfrxSeriesItem* s = series.first();
        QList<double> n = s->Numbers();
        QStringList cats = s->Categories();
        double total = 0;
        for (double v : n)
            total += std::max(0.0, v);
        double side = std::min(plot.width(), plot.height());
        QRectF circle(plot.center().x() - side / 2, plot.center().y() - side / 2, side, side);
        double angle = 90 * 16;
        for (int i = 0; i < n.size() && total > 0; ++i) {
            double span = std::max(0.0, n[i]) / total * 360 * 16;
            p.setBrush(palette[i % palette.size()]);
            p.setPen(Qt::NoPen);
            p.drawPie(circle, int(angle), int(span));
            angle += span;
        }
        p.setPen(Qt::black);
        for (int i = 0; i < cats.size(); ++i)
            p.drawText(QPointF(4, top + 20 + i * small.pixelSize() * 1.3), cats[i]);
        return img;
    }
    double maxV = 0, minV = 0;
    int points = 0;
    for (TfrxSeriesItem* s : series) {
        for (double v : s->Numbers()) {
            maxV = std::max(maxV, v);
            minV = std::min(minV, v);
        }
        points = std::max(points, int(s->Numbers().size()));
    }
    if (maxV == minV)
        maxV = minV + 1;
    auto yOf = [&](double v) { return plot.bottom() - (v - minV) / (maxV - minV) * plot.height(); };
    p.setPen(frxColorToQColor(FGridColor));
    for (int g = 0; g <= 5; ++g) {
        double v = minV + (maxV - minV) * g / 5;
        p.drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yOf(v) - 8, plot.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                   FAxisValuesFormat.isEmpty() ? QString::number(v, 'g', 6) : FormatFloat(FAxisValuesFormat, v));
        p.setPen(frxColorToQColor(FGridColor));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    if (points == 0)
        return img;
    double slot = plot.width() / points;
    QStringList cats = series.first()->Categories();
    for (int i = 0; i < cats.size() && i < points; ++i)
        p.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, 18), Qt::AlignHCenter | Qt::AlignTop, cats[i]);
    if (!FBottomAxisTitle.isEmpty())
        p.drawText(QRectF(plot.left(), plot.bottom() + 22, plot.width(), 20), Qt::AlignHCenter, FBottomAxisTitle);
    int barSeries = 0;
    for (TfrxSeriesItem* s : series)
        if (s->SeriesType() == stBar || s->SeriesType() == stHorizBar)
            ++barSeries;
    int barIndex = 0;
    for (int si = 0; si < series.size(); ++si) {
        TfrxSeriesItem* s = series[si];
        QList<double> n = s->Numbers();
        QColor color = palette[si % palette.size()];
        if (s->SeriesType() == stBar || s->SeriesType() == stHorizBar) {
            double bw = slot * 0.8 / std::max(1, barSeries);
            for (int i = 0; i < n.size(); ++i) {
                double x = plot.left() + i * slot + slot * 0.1 + barIndex * bw;
                QRectF bar(QPointF(x, yOf(std::max(0.0, n[i]))), QPointF(x + bw, yOf(std::min(0.0, n[i]))));
                p.fillRect(bar, color);
            }
            ++barIndex;
        } else {
            QPainterPath path;
            for (int i = 0; i < n.size(); ++i) {
                QPointF pt(plot.left() + i * slot + slot / 2, yOf(n[i]));
                if (i == 0)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
            }
            if (s->SeriesType() == stArea && !n.isEmpty()) {
                QPainterPath area = path;
                area.lineTo(plot.left() + (n.size() - 1) * slot + slot / 2, yOf(0));
                area.lineTo(plot.left() + slot / 2, yOf(0));
                area.closeSubpath();
                p.fillPath(area, color);
            } else {
                p.setPen(QPen(color, 2));
                p.drawPath(path);
                p.setPen(Qt::black);
            }
        }
        if (s->MarksVisible())
            for (int i = 0; i < n.size(); ++i)
                p.drawText(QPointF(plot.left() + i * slot + slot / 4, yOf(n[i]) - 4), QString::number(n[i], 'g', 10));
    }
    if (FLegendVisible && series.size() > 1) {
        for (int si = 0; si < series.size(); ++si) {
            double y = plot.top() + si * small.pixelSize() * 1.5;
            p.fillRect(QRectF(plot.right() + 10, y, 10, 10), palette[si % palette.size()]);
            p.drawText(QPointF(plot.right() + 24, y + 10), series[si]->Title());
        }
    }
    return img;
}

// ---- three-axis chart ----

Tfrx3AxisChartView::Tfrx3AxisChartView(QObject* parent) : TfrxChartView(parent)
{
    SetView3D(true);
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
    FSeriesNames << z;
    if (FSeriesNames.size() != Series().size())
        throw EAssertionFailed(QStringLiteral("Series names and series of %1 differ in number").arg(Name()));
    return s;
}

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
        QString x = frxVarToStr(evaluate(FAxisX));
        QString z = frxVarToStr(evaluate(FAxisZ));
        TfrxSeriesItem* series = nullptr;
        QList<TfrxSeriesItem*> all = Series();
        for (int k = 0; k < FSeriesNames.size(); ++k)
            if (FSeriesNames[k].compare(z, Qt::CaseInsensitive) == 0)
                series = all[k];
        if (!series)
            series = AddSeriesFor(z, x);
        if (x != previous) {
            FillGaps(i, previous);
            previous = x;
            ++i;
        }
        const QString sources[3] = {series->Source1(), series->Source2(), series->Source3()};
        QString values[3] = {series->Values1(), series->Values2(), series->Values3()};
        for (int k = 0; k < 3; ++k)
            if (!sources[k].isEmpty())
                values[k] += QLatin1Char(';') + frxVarToStr(evaluate(sources[k]));
        series->SetValues1(values[0]);
        series->SetValues2(values[1]);
        series->SetValues3(values[2]);
        series->SetValuesCount(series->ValuesCount() + 1);
        ds->Next();
    }
    FillGaps(i, previous);
}
