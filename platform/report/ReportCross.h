#pragma once
// Cross-tab and chart views. A cross-tab summarises its dataset's records in a grid (row and
// column headers from fields, cell sums, row and column totals); its memos are child memo views
// named after it (Cell, CellHeader, Column, ColumnTotal, Row, RowTotal, Corner plus a 0-based
// number) that scripts may restyle before it prints. Charts read series values from their
// dataset and are drawn into a picture.

#include "report/ReportComponents.h"

#include <algorithm>
#include <functional>
#include <utility>

class QPainter;
class TfrxDataSet;

enum TfrxCrossSortValue { soAscending = 0, soDescending = 1, soNone = 2 };

class TfrxCrossView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QStringList RowFields READ RowFields WRITE SetRowFields)
    Q_PROPERTY(QStringList ColumnFields READ ColumnFields WRITE SetColumnFields)
    Q_PROPERTY(QStringList CellFields READ CellFields WRITE SetCellFields)
    Q_PROPERTY(QStringList RowSort READ RowSortText WRITE SetRowSortText)
    Q_PROPERTY(QStringList ColumnSort READ ColumnSortText WRITE SetColumnSortText)
    Q_PROPERTY(int RowLevels READ RowLevels WRITE SetRowLevels)
    Q_PROPERTY(int ColumnLevels READ ColumnLevels WRITE SetColumnLevels)
    Q_PROPERTY(int CellLevels READ CellLevels WRITE SetCellLevels)
    Q_PROPERTY(bool DownThenAcross READ DownThenAcross WRITE SetDownThenAcross)
    Q_PROPERTY(bool ShowColumnTotal READ ShowColumnTotal WRITE SetShowColumnTotal)
    Q_PROPERTY(bool ShowRowTotal READ ShowRowTotal WRITE SetShowRowTotal)
    Q_PROPERTY(bool ShowTitle READ ShowTitle WRITE SetShowTitle)
    Q_PROPERTY(bool PlainCells READ PlainCells WRITE SetPlainCells)
    Q_PROPERTY(bool Border READ Border WRITE SetBorder)
    Q_PROPERTY(double MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(double MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(double AddWidth READ AddWidth WRITE SetAddWidth)
    Q_PROPERTY(double GapX READ GapX WRITE SetGapX)
    Q_PROPERTY(double GapY READ GapY WRITE SetGapY)
    Q_PROPERTY(QStringList HeaderLookup READ HeaderLookup WRITE SetHeaderLookup)
    Q_PROPERTY(QString OnPrintCell READ OnPrintCell WRITE SetOnPrintCell)
    Q_PROPERTY(QObject* DataSet READ DataSetObject STORED false)
    Q_PROPERTY(QObject* Font READ FontObject)
public:
    explicit TfrxCrossView(QObject* parent = nullptr);

    const QStringList& RowFields() const { return FRowFields; }
    void SetRowFields(const QStringList& v);
    const QStringList& ColumnFields() const { return FColumnFields; }
    void SetColumnFields(const QStringList& v);
    const QStringList& CellFields() const { return FCellFields; }
    void SetCellFields(const QStringList& v);
    // Sort order per row / column level (soAscending, soDescending, soNone).
    QList<int>& RowSort() { return FRowSort; }
    QList<int>& ColumnSort() { return FColumnSort; }
    QStringList RowSortText() const;
    void SetRowSortText(const QStringList& v);
    QStringList ColumnSortText() const;
    void SetColumnSortText(const QStringList& v);
    int RowLevels() const { return FRowLevels; }
    void SetRowLevels(int v);
    int ColumnLevels() const { return FColumnLevels; }
    void SetColumnLevels(int v);
    int CellLevels() const { return FCellLevels; }
    void SetCellLevels(int v);
    bool DownThenAcross() const { return FDownThenAcross; }
    void SetDownThenAcross(bool v) { FDownThenAcross = v; }
    bool ShowColumnTotal() const { return FShowColumnTotal; }
    void SetShowColumnTotal(bool v) { FShowColumnTotal = v; }
    bool ShowRowTotal() const { return FShowRowTotal; }
    void SetShowRowTotal(bool v) { FShowRowTotal = v; }
    bool ShowTitle() const { return FShowTitle; }
    void SetShowTitle(bool v) { FShowTitle = v; }
    bool PlainCells() const { return FPlainCells; }
    void SetPlainCells(bool v) { FPlainCells = v; }
    bool Border() const { return FBorder; }
    void SetBorder(bool v) { FBorder = v; }
    double MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(double v) { FMaxWidth = v; }
    double MinWidth() const { return FMinWidth; }
    void SetMinWidth(double v) { FMinWidth = v; }
    double AddWidth() const { return FAddWidth; }
    void SetAddWidth(double v) { FAddWidth = v; }
    double GapX() const { return FGapX; }
    void SetGapX(double v) { FGapX = v; }
    double GapY() const { return FGapY; }
    void SetGapY(double v) { FGapY = v; }
    // "key=text" pairs: a column header whose value equals a key (without regard to case)
    // shows the text instead. A key's "=" is stored with a backslash before it and a key's
    // backslash twice, so the first "=" without a backslash ends the key; any other backslash
    // reads as it stands (older lists keep their meaning).
    const QStringList& HeaderLookup() const { return FHeaderLookup; }
    void SetHeaderLookup(const QStringList& v) { FHeaderLookup = v; }
    void AddHeaderLookup(const QString& key, const QString& text);
    // The text a header value shows by the lookup list; false when no key matches.
    bool LookupHeader(const QString& value, QString* text) const;
    const QString& OnPrintCell() const { return FOnPrintCell; }
    void SetOnPrintCell(const QString& v) { FOnPrintCell = v; }
    TfrxFont* Font() const { return FFont; }
    QObject* FontObject() const { return FFont; }

    TfrxDataSet* DataSet() const;
    QObject* DataSetObject() const;
    void SetDataSet(TfrxDataSet* ds);

    // The memo of a part (creating the memos for the current levels when needed).
    TfrxMemoView* CellMemo(int index);
    TfrxMemoView* CellHeaderMemo(int index);
    TfrxMemoView* ColumnMemo(int index);
    TfrxMemoView* ColumnTotalMemo(int index);
    TfrxMemoView* RowMemo(int index);
    TfrxMemoView* RowTotalMemo(int index);
    TfrxMemoView* CornerMemo(int index);
    // Makes sure every memo of the current levels exists.
    void UpdateMemos();
    // Gives every memo of the current levels the look of one of the eleven cross-tab styles
    // (0 None, 1 White, 2 Gray, 3 Orange, 4 Green, 5 Green and Orange, 6 Blue, 7 Blue and
    // White, 8 Gray and Orange, 9 Blue and Orange, 10 Orange and White): fill, font colour,
    // font style (totals bold, the rest plain), frame sides and colour. Raises EReportError
    // for another position.
    Q_INVOKABLE void ApplyStyle(int position);
    static constexpr int StyleCount = 11;
    // The most row, column or cell levels a cross-tab takes.
    static constexpr int MaxLevels = 16;
    // Number of cell memos: (ColumnLevels + 1) x (RowLevels + 1) x CellLevels.
    int CellMemoCount() const { return (FColumnLevels + 1) * (FRowLevels + 1) * FCellLevels; }
    // Number of cell-header memos: one per cell field beside every row level and the total
    // rows; side by side, at least one per cell field under the value columns and one under
    // the total columns (so also without any row level).
    int CellHeaderCount() const { return FCellLevels * std::max(FRowLevels + 1, FPlainCells ? 2 : 0); }
    bool CanContain(const TfrxComponent* child) const override;

private:
    TfrxMemoView* PartMemo(const QString& part, int index);
    void CheckLevels(const char* kind, int v) const;
    QStringList FRowFields, FColumnFields, FCellFields;
    QList<int> FRowSort, FColumnSort;
    int FRowLevels = 0, FColumnLevels = 0, FCellLevels = 0;
    bool FDownThenAcross = false, FShowColumnTotal = true, FShowRowTotal = true, FShowTitle = false;
    bool FPlainCells = false, FBorder = true;
    double FMaxWidth = 200, FMinWidth = 0, FAddWidth = 0, FGapX = 3, FGapY = 3;
    QStringList FHeaderLookup;
    QString FOnPrintCell;
    TfrxFont* FFont;
};

// The cross-tab over a report dataset.
class TfrxDBCrossView : public TfrxCrossView {
    Q_OBJECT
public:
    using TfrxCrossView::TfrxCrossView;
};

enum TfrxSeriesTypeValue { stLine = 0, stArea = 1, stBar = 2, stFastLine = 3, stPie = 4, stPoint = 5, stHorizBar = 6 };
enum TfrxXTypeValue { xtText = 0, xtNumber = 1, xtDate = 2 };
// What a point's mark shows.
enum TfrxSeriesMarksStyle { smsValue = 0, smsPercent = 1, smsLabel = 2, smsLabelPercent = 3, smsLabelValue = 4, smsXValue = 5 };
// What a legend line of a pie shows beside its category.
enum TfrxLegendTextStyle { ltsPlain = 0, ltsLeftValue = 1, ltsRightValue = 2, ltsLeftPercent = 3, ltsRightPercent = 4 };

// One series of a chart: values read from the chart's dataset (Source1 categories, Source2
// values) into Values1..Values3 as ";"-prefixed texts. Color -1 takes the chart's palette colour
// of the series' position; the pen outlines bars, areas and slices and draws lines.
class TfrxSeriesItem : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(int SeriesType READ SeriesType WRITE SetSeriesType)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString DataSetName READ DataSetName WRITE SetDataSetName)
    Q_PROPERTY(QString Source1 READ Source1 WRITE SetSource1)
    Q_PROPERTY(QString Source2 READ Source2 WRITE SetSource2)
    Q_PROPERTY(QString Source3 READ Source3 WRITE SetSource3)
    Q_PROPERTY(int XType READ XType WRITE SetXType)
    Q_PROPERTY(bool MarksVisible READ MarksVisible WRITE SetMarksVisible)
    Q_PROPERTY(int MarksStyle READ MarksStyle WRITE SetMarksStyle)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(bool PenVisible READ PenVisible WRITE SetPenVisible)
    Q_PROPERTY(int PenColor READ PenColor WRITE SetPenColor)
    Q_PROPERTY(bool AreaLinesVisible READ AreaLinesVisible WRITE SetAreaLinesVisible)
    Q_PROPERTY(QString Values1 READ Values1 WRITE SetValues1 STORED false)
    Q_PROPERTY(QString Values2 READ Values2 WRITE SetValues2 STORED false)
    Q_PROPERTY(QString Values3 READ Values3 WRITE SetValues3 STORED false)
    Q_PROPERTY(int ValuesCount READ ValuesCount WRITE SetValuesCount STORED false)
public:
    using TfrxComponent::TfrxComponent;
    int SeriesType() const { return FSeriesType; }
    void SetSeriesType(int v) { FSeriesType = v; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    const QString& DataSetName() const { return FDataSetName; }
    void SetDataSetName(const QString& v) { FDataSetName = v; }
    const QString& Source1() const { return FSource1; }
    void SetSource1(const QString& v) { FSource1 = v; }
    const QString& Source2() const { return FSource2; }
    void SetSource2(const QString& v) { FSource2 = v; }
    const QString& Source3() const { return FSource3; }
    void SetSource3(const QString& v) { FSource3 = v; }
    int XType() const { return FXType; }
    void SetXType(int v) { FXType = v; }
    bool MarksVisible() const { return FMarksVisible; }
    void SetMarksVisible(bool v) { FMarksVisible = v; }
    int MarksStyle() const { return FMarksStyle; }
    void SetMarksStyle(int v) { FMarksStyle = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    bool PenVisible() const { return FPenVisible; }
    void SetPenVisible(bool v) { FPenVisible = v; }
    int PenColor() const { return FPenColor; }
    void SetPenColor(int v) { FPenColor = v; }
    bool AreaLinesVisible() const { return FAreaLinesVisible; }
    void SetAreaLinesVisible(bool v) { FAreaLinesVisible = v; }
    const QString& Values1() const { return FValues1; }
    void SetValues1(const QString& v) { FValues1 = v; }
    const QString& Values2() const { return FValues2; }
    void SetValues2(const QString& v) { FValues2 = v; }
    const QString& Values3() const { return FValues3; }
    void SetValues3(const QString& v) { FValues3 = v; }
    int ValuesCount() const { return FValuesCount; }
    void SetValuesCount(int v) { FValuesCount = v; }
    // The points: categories (Values1) and numbers (Values2).
    QStringList Categories() const;
    QList<double> Numbers() const;
    // The value of point i as a mark shows it, and its share of the series' total.
    static QString ValueText(double v);
    QString PercentText(int i) const;
    // The text of point i's mark by MarksStyle.
    Q_INVOKABLE QString MarkText(int i) const;

private:
    int FSeriesType = stBar;
    QString FTitle, FDataSetName, FSource1, FSource2, FSource3;
    int FXType = xtText;
    bool FMarksVisible = false;
    int FMarksStyle = smsValue;
    int FColor = -1;
    bool FPenVisible = true;
    int FPenColor = clBlack;
    bool FAreaLinesVisible = true;
    QString FValues1, FValues2, FValues3;
    int FValuesCount = 0;
};

// An axis of a chart. The left axis scales itself from the values unless Automatic is off;
// then AutomaticMinimum and AutomaticMaximum say which end still follows the values, the other
// being Minimum or Maximum. AxisValuesFormat formats numbers on the axis, DateTimeFormat dates.
class TfrxChartAxis : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Automatic READ Automatic WRITE SetAutomatic)
    Q_PROPERTY(bool AutomaticMaximum READ AutomaticMaximum WRITE SetAutomaticMaximum)
    Q_PROPERTY(bool AutomaticMinimum READ AutomaticMinimum WRITE SetAutomaticMinimum)
    Q_PROPERTY(double Maximum READ Maximum WRITE SetMaximum)
    Q_PROPERTY(double Minimum READ Minimum WRITE SetMinimum)
    Q_PROPERTY(int GridColor READ GridColor WRITE SetGridColor)
    Q_PROPERTY(int LabelsAngle READ LabelsAngle WRITE SetLabelsAngle)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QObject* TitleFont READ TitleFontObject)
    Q_PROPERTY(QString AxisValuesFormat READ AxisValuesFormat WRITE SetAxisValuesFormat)
    Q_PROPERTY(QString DateTimeFormat READ DateTimeFormat WRITE SetDateTimeFormat)
public:
    explicit TfrxChartAxis(QObject* parent = nullptr);
    bool Automatic() const { return FAutomatic; }
    void SetAutomatic(bool v) { FAutomatic = v; }
    bool AutomaticMaximum() const { return FAutomaticMaximum; }
    void SetAutomaticMaximum(bool v) { FAutomaticMaximum = v; }
    bool AutomaticMinimum() const { return FAutomaticMinimum; }
    void SetAutomaticMinimum(bool v) { FAutomaticMinimum = v; }
    double Maximum() const { return FMaximum; }
    void SetMaximum(double v) { FMaximum = v; }
    double Minimum() const { return FMinimum; }
    void SetMinimum(double v) { FMinimum = v; }
    int GridColor() const { return FGridColor; }
    void SetGridColor(int v) { FGridColor = v; }
    int LabelsAngle() const { return FLabelsAngle; }
    void SetLabelsAngle(int v) { FLabelsAngle = v; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    TfrxFont* TitleFont() const { return FTitleFont; }
    QObject* TitleFontObject() const { return FTitleFont; }
    const QString& AxisValuesFormat() const { return FAxisValuesFormat; }
    void SetAxisValuesFormat(const QString& v) { FAxisValuesFormat = v; }
    const QString& DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const QString& v) { FDateTimeFormat = v; }
    // The range the axis shows for values from dataMin to dataMax.
    std::pair<double, double> Range(double dataMin, double dataMax) const;
    // A number or date as the axis labels it.
    QString LabelText(const QVariant& v) const;

private:
    bool FAutomatic = true, FAutomaticMaximum = true, FAutomaticMinimum = true;
    double FMaximum = 0, FMinimum = 0;
    int FGridColor = 12500670;
    int FLabelsAngle = 0;
    QString FTitle;
    TfrxFont* FTitleFont;
    QString FAxisValuesFormat, FDateTimeFormat;
};

// A chart of series. View3D draws bars, areas and pies with a depth of Chart3DPercent percent of
// the plot; View3DWalls adds the back, left and bottom walls; AxisVisible off hides axes, grid
// and labels. Bottom labels turn diagonal when there are more points than DiagonalLabelLimit
// (0: never).
class TfrxChartView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QStringList Title READ Title WRITE SetTitle)
    Q_PROPERTY(double TitleFontSize READ TitleFontSize WRITE SetTitleFontSize)
    Q_PROPERTY(bool LegendVisible READ LegendVisible WRITE SetLegendVisible)
    Q_PROPERTY(int LegendTextStyle READ LegendTextStyle WRITE SetLegendTextStyle)
    Q_PROPERTY(bool View3D READ View3D WRITE SetView3D)
    Q_PROPERTY(bool View3DWalls READ View3DWalls WRITE SetView3DWalls)
    Q_PROPERTY(int Chart3DPercent READ Chart3DPercent WRITE SetChart3DPercent)
    Q_PROPERTY(bool AxisVisible READ AxisVisible WRITE SetAxisVisible)
    Q_PROPERTY(QObject* BottomAxis READ BottomAxisObject)
    Q_PROPERTY(QObject* LeftAxis READ LeftAxisObject)
    Q_PROPERTY(int DiagonalLabelLimit READ DiagonalLabelLimit WRITE SetDiagonalLabelLimit)
    Q_PROPERTY(int SeriesCount READ SeriesCount STORED false)
public:
    explicit TfrxChartView(QObject* parent = nullptr);
    const QStringList& Title() const { return FTitle; }
    void SetTitle(const QStringList& v) { FTitle = v; }
    double TitleFontSize() const { return FTitleFontSize; }
    void SetTitleFontSize(double v) { FTitleFontSize = v; }
    bool LegendVisible() const { return FLegendVisible; }
    void SetLegendVisible(bool v) { FLegendVisible = v; }
    int LegendTextStyle() const { return FLegendTextStyle; }
    void SetLegendTextStyle(int v) { FLegendTextStyle = v; }
    bool View3D() const { return FView3D; }
    void SetView3D(bool v) { FView3D = v; }
    bool View3DWalls() const { return FView3DWalls; }
    void SetView3DWalls(bool v) { FView3DWalls = v; }
    int Chart3DPercent() const { return FChart3DPercent; }
    void SetChart3DPercent(int v) { FChart3DPercent = v; }
    bool AxisVisible() const { return FAxisVisible; }
    void SetAxisVisible(bool v) { FAxisVisible = v; }
    TfrxChartAxis* BottomAxis() const { return FBottomAxis; }
    QObject* BottomAxisObject() const { return FBottomAxis; }
    TfrxChartAxis* LeftAxis() const { return FLeftAxis; }
    QObject* LeftAxisObject() const { return FLeftAxis; }
    int DiagonalLabelLimit() const { return FDiagonalLabelLimit; }
    void SetDiagonalLabelLimit(int v) { FDiagonalLabelLimit = v; }
    int SeriesCount() const { return int(Series().size()); }

    QList<TfrxSeriesItem*> Series() const;
    // Series i for scripts (nil past the end).
    Q_INVOKABLE QObject* SeriesData(int i) const;
    TfrxSeriesItem* AddSeries(int seriesType);
    void ClearSeries();
    bool CanContain(const TfrxComponent* child) const override;
    // The colour series (or pie slice) i is filled with.
    QColor SeriesColor(int i) const;
    // The legend line of point i of a pie series, by LegendTextStyle.
    QString LegendText(const TfrxSeriesItem* s, int i) const;
    // How deep the 3-D view draws in a plot of the given size (0 without the 3-D view).
    double Depth(double plotWidth, double plotHeight) const;

    // Fills the series from their datasets; `evaluate` gives an expression's value for the
    // current record. Categories are labelled as the bottom axis labels them.
    virtual void FillData(TfrxReport* report, const std::function<QVariant(const QString&)>& evaluate);
    // Draws the chart at the given size in pixels.
    QImage Render(int widthPx, int heightPx) const;

protected:
    QString CategoryText(const QVariant& v, int xType) const;

private:
    void RenderPie(QPainter& p, const QRectF& plot, double scale) const;
    void RenderAxes(QPainter& p, const QRectF& plot, double depth, double minV, double maxV, int points, double scale) const;
    QStringList FTitle;
    double FTitleFontSize = 10;
    bool FLegendVisible = true, FView3D = false, FView3DWalls = true, FAxisVisible = true;
    int FLegendTextStyle = ltsLeftValue;
    int FChart3DPercent = 15;
    TfrxChartAxis* FBottomAxis;
    TfrxChartAxis* FLeftAxis;
    int FDiagonalLabelLimit = 0;
};

enum TfrxChart3AxisSeriesValue { c3sLine = 0, c3sPoint = 1, c3sBar = 2, c3sHorizBar = 3, c3sFastLine = 4 };

// One series per distinct value of AxisZ; points by AxisX category, values from AxisY.
class Tfrx3AxisChartView : public TfrxChartView {
    Q_OBJECT
    Q_PROPERTY(QString AxisX READ AxisX WRITE SetAxisX)
    Q_PROPERTY(QString AxisY READ AxisY WRITE SetAxisY)
    Q_PROPERTY(QString AxisZ READ AxisZ WRITE SetAxisZ)
    Q_PROPERTY(int SeriesType READ SeriesType WRITE SetSeriesType)
    Q_PROPERTY(bool ShowMarks READ ShowMarks WRITE SetShowMarks)
public:
    explicit Tfrx3AxisChartView(QObject* parent = nullptr);
    const QString& AxisX() const { return FAxisX; }
    void SetAxisX(const QString& v) { FAxisX = v; }
    const QString& AxisY() const { return FAxisY; }
    void SetAxisY(const QString& v) { FAxisY = v; }
    const QString& AxisZ() const { return FAxisZ; }
    void SetAxisZ(const QString& v) { FAxisZ = v; }
    int SeriesType() const { return FSeriesType; }
    void SetSeriesType(int v) { FSeriesType = v; }
    bool ShowMarks() const { return FShowMarks; }
    void SetShowMarks(bool v) { FShowMarks = v; }
    TfrxDataSet* DataSet() const;
    // Also sets DataSetName (empty for none).
    void SetDataSet(TfrxDataSet* ds);
    const QStringList& SeriesNames() const { return FSeriesNames; }

    void FillData(TfrxReport* report, const std::function<QVariant(const QString&)>& evaluate) override;

private:
    TfrxSeriesItem* AddSeriesFor(const QString& z, const QString& x);
    void FillGaps(int count, const QString& category);
    QString FAxisX, FAxisY, FAxisZ;
    int FSeriesType = c3sLine;
    bool FShowMarks = true;
    QStringList FSeriesNames;
};
