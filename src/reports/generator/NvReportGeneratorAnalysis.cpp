// The analysis layouts of the report generator: the cross-tab of an analysis of type 0, the
// charts of the other types (one chart, a bar and a pie chart, or the three-axis chart), and
// the centring of a cross-tab on its prepared pages.
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include "report/Report.h"

#include <cmath>

using namespace NvReportGeneratorDetail;

namespace {

// The lines of the page procedure that style one part memo of the cross-tab.
struct TCrossStyle {
    // Held by reference, so each call appends to the caller's list. The script runs the lines in
    // the order they were added, which makes the order of the calls below part of the result.
    QStringList& Lines;
    // Builds one script statement from cross-tab name, memo suffix and assignment. Memo Row0 with
    // the rest ".HAlign := haLeft;" gives the cross-tab's name followed by Row0.HAlign := haLeft;
    void Add(const QString& memo, const QString& rest) { Lines << QStringLiteral("  %1%2%3").arg(CrossName, memo, rest); }
    void Font(const QString& memo, int size, const QString& name, int color)
    {
        Add(memo, QStringLiteral(".Font.Size := %1;").arg(size));
        Add(memo, QStringLiteral(".Font.Name := %1;").arg(Quote(name)));
        Add(memo, QStringLiteral(".Font.Color := %1;").arg(color));
        // The style is emptied here, so BoldItalic has to follow Font for the same memo; called
        // before it, its bold and italic would be wiped out again.
        Add(memo, QStringLiteral(".Font.Style := 0;"));
    }
    void BoldItalic(const QString& memo, bool bold, bool italic)
    {
        // Each flag adds to the style the memo has when the script runs, so bold and italic can
        // both end up set. With both flags false no line is written and the style stays as it was.
        if (bold)
            Add(memo, QStringLiteral(".Font.Style := %1%2.Font.Style + fsBold;").arg(CrossName, memo));
        if (italic)
            Add(memo, QStringLiteral(".Font.Style := %1%2.Font.Style + fsItalic;").arg(CrossName, memo));
    }
    void Highlight(const QString& memo)
    {
        // The highlight copies the memo's own colour, font name, size and style at the moment the
        // script runs, so only the font colour differs for values below zero. Call it after Font
        // and BoldItalic, or it copies the settings from before them.
        const QString self = CrossName + memo;
        Add(memo, QStringLiteral(".Highlight.Color := %1.Color;").arg(self));
        Add(memo, QStringLiteral(".Highlight.Condition := 'Value < 0';"));
        Add(memo, QStringLiteral(".Highlight.Font.Color := clRed;"));
        Add(memo, QStringLiteral(".Highlight.Font.Name := %1.Font.Name;").arg(self));
        Add(memo, QStringLiteral(".Highlight.Font.Size := %1.Font.Size;").arg(self));
        Add(memo, QStringLiteral(".Highlight.Font.Style := %1.Font.Style;").arg(self));
    }
};

// An axis titled with a column's title in the column-header font.
void SetAxisTitle(TfrxChartAxis* axis, const TRptNode& column, const TRptNode& columnHeader)
{
    axis->SetTitle(column.Text("TITLE"));
    // Size, style and colour come from the column header's settings; the font name is left as the
    // axis has it.
    axis->TitleFont()->SetSize(columnHeader.Integer("FONTSIZE"));
    // Only the bold and italic flags are named; the other two style flags are passed as nullptr.
    axis->TitleFont()->SetStyle(StyleOf(columnHeader, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
    axis->TitleFont()->SetColor(int(columnHeader.Colour("FONTCOLOR")));
}

} // namespace

// ---------------------------------------------------------------- cross-tab

// A cross-tab adds up the amounts of the records it reads into the cell of their headers.
// When it has amounts only, headers that it sorts itself (no date or period, whose order the
// statement gives) and a plain select, the statement can add them up instead: SUM of each
// amount, GROUP BY the headers and every order expression, one row per cell rather than one
// per record, and the same figures in every cell and total.
bool TNvReportGenerator::CrossTabSumsInStatement() const
{
    // The answer covers only what CreateCrossTab lays out: the analysis flag must be set and the
    // analysis type must be 0.
    if (!FDefinition.Flag("SHOWREPORTASANALYSIS") || FDefinition.Integer("SQLSELECTTYPE") != 0)
        return false;
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    if (af.Integer("ANALYSISTYPE") != 0)
        return false;
    const QStringList content = AliasNamesOf(af.List("CONTENTFIELDS"));
    const QStringList headers = AliasNamesOf(af.Child("VERTICALOPTION").List("ALIASNAMES"))
        + AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    // Without an amount there is nothing to add up, so the statement stays as it is.
    if (content.isEmpty())
        return false;
    for (const QString& alias : content) {
        const TRptNode c = FindUsedColumn(alias);
        // One unfit alias rules out the whole statement: a column not in use, a data type other
        // than 2, an alias that is also a header (compared without regard to case), or an amount
        // with an order of its own.
        if (!c || c.Integer("DATATYPE") != 2 || headers.contains(alias, Qt::CaseInsensitive) || !c.Text("ORDER").isEmpty())
            return false;
    }
    // The helper needs a list to collect the grouping expressions in, but here only its success
    // counts; the list is dropped on return.
    QStringList grouping;
    for (const QString& alias : headers) {
        const TRptNode b = FindBodyColumn(alias);
        // This is the same test as sortOf in CreateCrossTab: a header that gets soNone there must
        // be refused here. Change both together, or grouped rows could reach headers that rely on
        // the statement's order.
        if (alias.contains(QLatin1String("GET_PROPERTYOFTIME.")) || (b && (b.Integer("DATATYPE") == 3 || b.Integer("DATATYPE") == 4)))
            return false;
        const TRptNode c = FindUsedColumn(alias);
        // A header without a used column has no order text to check and does not block the
        // grouping.
        if (c && !GroupingOfOrderText(c.Text("ORDERFIELDANALYSISREPORT"), grouping))
            return false;
    }
    // The fixed orders of the related tables must be groupable as well, since each order
    // expression has to appear in the GROUP BY.
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (!GroupingOfOrderText(tables[i].Text("FIXEDORDER"), grouping))
            return false;
    return true;
}


// Builds the cross-tab in three steps: the fields, levels and event procedures; then the script
// lines that style the numbered part memos, gathered into one page procedure; last the options of
// the view itself. The memo numbers in the script must agree with the level counts and flags given
// to the view.
void TNvReportGenerator::CreateCrossTab()
{
    if (!FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    // An analysis of another type is left to CreateAnalysis, which in turn skips type 0, so one
    // definition yields either a cross-tab or charts.
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    if (af.Integer("ANALYSISTYPE") != 0)
        return;
    const TRptNode uc = UsedColumns();
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const bool red = FDefinition.Flag("NEGATIFPRINTINRED");
    const QStringList vertical = AliasNamesOf(af.Child("VERTICALOPTION").List("ALIASNAMES"));
    const QStringList horizontal = AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    const QStringList content = AliasNamesOf(af.List("CONTENTFIELDS"));
    // V counts the row levels, H the column levels and C the amounts as listed; cellFields later
    // holds only those amounts whose column is found.
    const int V = int(vertical.size()), H = int(horizontal.size()), C = int(content.size());

    auto* cross = new TfrxDBCrossView(FReportPage);
    cross->SetName(CrossName);
    cross->SetDataSet(FQuery);
    cross->SetDownThenAcross(true);
    cross->SetAlign(baNone);
    // Dates and periods keep the order of the query; other headers are sorted.
    const auto sortOf = [&](const QString& alias) {
        // The body column may be missing; then the alias text alone decides whether the header
        // counts as a time.
        const TRptNode b = FindBodyColumn(alias);
        const bool time = alias.contains(QLatin1String("GET_PROPERTYOFTIME.")) || (b && (b.Integer("DATATYPE") == 3 || b.Integer("DATATYPE") == 4));
        return time ? int(soNone) : int(soAscending);
    };
    QStringList rowFields, columnFields, cellFields;
    for (const QString& alias : vertical)
        rowFields << ColumnValueName(alias);
    for (const QString& alias : horizontal)
        columnFields << ColumnValueName(alias);
    cross->SetRowFields(rowFields);
    cross->SetRowLevels(V);
    for (int r = 0; r < V; ++r)
        cross->RowSort()[r] = sortOf(vertical[r]);
    cross->SetColumnFields(columnFields);
    cross->SetColumnLevels(H);
    for (int h = 0; h < H; ++h)
        cross->ColumnSort()[h] = sortOf(horizontal[h]);
    // The tag decides the cursor, and the module mark is tested first, so it wins when a tag holds
    // both marks. The last branch sets the default cursor again, because a memo may have had a
    // drill cursor from an earlier print.
    const QStringList cursorBlock{
        QStringLiteral("if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin"),
        QStringLiteral("  TfrxMemoView(Sender).Cursor := %1;").arg(CursorDrillModule),
        QStringLiteral("end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin"),
        QStringLiteral("  TfrxMemoView(Sender).Cursor := %1;").arg(CursorDrillReport),
        QStringLiteral("end else begin"),
        QStringLiteral("  TfrxMemoView(Sender).Cursor := crDefault;"),
        QStringLiteral("end;")};
    for (int c = 0; c < C; ++c) {
        const TRptNode column = FindUsedColumn(content[c]);
        if (!column)
            continue;
        // The field list and the level count grow together, one amount at a time, before the memo
        // for that amount is asked for.
        cellFields << ColumnValueName(content[c]);
        cross->SetCellFields(cellFields);
        cross->SetCellLevels(int(cellFields.size()));
        if (TfrxMemoView* cell = cross->CellMemo(c)) {
            // The cursor lines come last so that they see a tag set by the column's own lines
            // before them.
            WriteProcedure(cell, column.List("SCRIPTS").Lines() + column.List("TAGSTRDRILLREPORT").Lines() + cursorBlock, UserFunctionsEnabled());
            // The double click hands over the same tag that chose the cursor.
            WriteDoubleClick(cell, QStringLiteral("DrillMemo(TfrxView(Sender).TagStr);"));
        }
    }
    // Column and row headers: dates in the definition's format, coded values by their texts.
    const auto headerMemo = [&](TfrxMemoView* memo, const TRptNode& column) {
        // Only data type 3 gets the date format; headers of other types keep the display format
        // they have.
        if (column.Integer("DATATYPE") == 3) {
            memo->DisplayFormat()->SetKind(fkDateTime);
            memo->DisplayFormat()->SetFormatStr(FDefinition.Text("FORMATDATE"));
        }
        WriteProcedure(memo, column.List("SCRIPTS").Lines(), false);
    };
    for (int h = 0; h < H; ++h) {
        const TRptNode column = FindUsedColumn(horizontal[h]);
        if (!column)
            continue;
        cross->SetHeaderLookup({});
        const TRptList lookups = column.List("LOOKUPS");
        for (int i = 0; i < lookups.Count(); ++i)
            cross->AddHeaderLookup(lookups[i].Text("KEYFIELDLINE"), lookups[i].Text("VALUEFIELDLINE"));
        headerMemo(cross->ColumnMemo(h), column);
    }
    // The memo index is the level r itself, so a column that is not found leaves its level
    // untouched and does not shift the ones after it.
    for (int r = 0; r < V; ++r)
        if (const TRptNode column = FindUsedColumn(vertical[r]))
            headerMemo(cross->RowMemo(r), column);
    if (UserFunctionsEnabled()) {
        // The procedure is stored under the same name that is then given to the event; the two
        // have to match for the handler to be found. Its body is the drill tag text, placed
        // between begin and end.
        const QString proc = CrossName + QStringLiteral("OnPrintCell");
        SetProcedure(proc, {QStringLiteral("procedure %1(Memo: TfrxMemoView; RowIndex, ColumnIndex, CellIndex: Integer; RowValues, ColumnValues, Value: Variant);").arg(proc),
                            QStringLiteral("begin"), BuildCrossTabDrillTag(), QStringLiteral("end;")});
        cross->SetOnPrintCell(proc);
    }
    // Every cell prints its number in the report's format: the totals as the values they add.
    for (int c = 0; c < cross->CellMemoCount(); ++c) {
        // This loop runs after the cell levels are set, so the memo count already includes the
        // amounts' cells.
        TfrxMemoView* cell = cross->CellMemo(c);
        cell->DisplayFormat()->SetKind(fkNumeric);
        // The format is read from the report variable now; CurrFormat has to hold its value before
        // the cross-tab is created, as a later change does not reach these memos.
        cell->DisplayFormat()->SetFormatStr(Report->Variables()->Value(QStringLiteral("CurrFormat")).toString());
        cell->DisplayFormat()->SetDecimalSeparator(QString(GetDecimalSeparator()));
        cell->DisplayFormat()->SetThousandSeparator(QString(GetThousandSeparator()));
    }

    // The page procedure styles the memos the cross-tab prints.
    QStringList lines;
    TCrossStyle st{lines};
    // Three sets of settings are used: the used columns for cells and row headers, the column
    // header for titles and column headers, and the report groups for totals.
    const int detailSize = uc.Integer("FONTSIZE"), headerSize = ch.Integer("FONTSIZE"), totalSize = rg.Integer("FONTSIZE");
    const QString detailFont = uc.Text("FONTNAME"), headerFont = ch.Text("FONTNAME"), totalFont = rg.Text("FOOTERFONTNAME");
    const int detailColor = int(uc.Colour("FONTCOLOR")), headerColor = int(ch.Colour("FONTCOLOR")), totalColor = int(rg.Colour("FOOTERFONTCOLOR"));
    const auto cornerTitle = [&](const QString& memo, const QString& title) {
        // The title is set, not added: a report prepared again shows it once.
        st.Add(memo, QStringLiteral(".Memo.Text := %1;").arg(Quote(title)));
        st.Add(memo, QStringLiteral(".Font.Style := 0;"));
        // Corner titles take the header's font name, colour and style but the detail size.
        st.Add(memo, QStringLiteral(".Font.Size := %1;").arg(detailSize));
        st.Add(memo, QStringLiteral(".Font.Name := %1;").arg(Quote(headerFont)));
        // Bold can be assigned outright because the style was emptied just above; italic must then
        // be added to it, or it would replace the bold.
        if (ch.Flag("FONTBOLD"))
            st.Add(memo, QStringLiteral(".Font.Style := fsBold;"));
        if (ch.Flag("FONTITALIC"))
            st.Add(memo, QStringLiteral(".Font.Style := %1%2.Font.Style + fsItalic;").arg(CrossName, memo));
        st.Add(memo, QStringLiteral(".Font.Color := %1;").arg(headerColor));
        st.Add(memo, QStringLiteral(".HAlign := haCenter;"));
    };
    // Corner1 gets a title only for a single amount without column headers, the same condition
    // that switches the title on in SetShowTitle below.
    if (H == 0 && C == 1)
        if (const TRptNode column = FindUsedColumn(content[0]))
            cornerTitle(QStringLiteral("Corner1"), column.Text("TITLE"));
    // The titles of the row levels begin at Corner3: with two row levels, level 0 is Corner3 and
    // level 1 is Corner4.
    for (int r = 0; r < V; ++r)
        if (const TRptNode column = FindUsedColumn(vertical[r]))
            cornerTitle(QStringLiteral("Corner%1").arg(r + 3), column.Text("TITLE"));
    for (int r = 0; r < V; ++r) {
        // Each row level has two memos under the same index: Row0 for the header, left-aligned in
        // the detail font, and RowTotal0 for its total, right-aligned in the footer font.
        const QString row = QStringLiteral("Row%1").arg(r);
        st.Add(row, QStringLiteral(".HAlign    := haLeft;"));
        st.Add(row, QStringLiteral(".vAlign    := vaTop;"));
        st.Font(row, detailSize, detailFont, detailColor);
        st.BoldItalic(row, uc.Flag("FONTBOLD"), uc.Flag("FONTITALIC"));
        const QString total = QStringLiteral("RowTotal%1").arg(r);
        st.Add(total, QStringLiteral(".HAlign    := haRight;"));
        st.Font(total, totalSize, totalFont, totalColor);
        st.BoldItalic(total, rg.Flag("FOOTERFONTBOLD"), rg.Flag("FOOTERFONTITALIC"));
        if (red)
            st.Highlight(total);
    }
    // The amount headers are numbered through without a gap between the rounds, so n is not reset
    // when k advances.
    int n = 0;
    // The amount titles repeat once per row level and once more, or just twice side by side. With
    // V = 2 and C = 2 that is 3 rounds, CellHeader0 to CellHeader5; side by side it is 2 rounds,
    // CellHeader0 to CellHeader3.
    const int visits = (af.Flag("SIDEBYSIDECELL") ? 1 : V) + 1;
    for (int k = 0; k < visits; ++k)
        for (int c = 0; c < C; ++c, ++n) {
            const TRptNode column = FindUsedColumn(content[c]);
            if (!column)
                continue;
            const QString header = QStringLiteral("CellHeader%1").arg(n);
            st.Add(header, QStringLiteral(".Memo.Text := %1;").arg(Quote(column.Text("TITLE"))));
            st.Font(header, detailSize, headerFont, headerColor);
            if (af.Flag("SIDEBYSIDECELL"))
                st.Add(header, QStringLiteral(".HAlign := haCenter;"));
            st.BoldItalic(header, ch.Flag("FONTBOLD"), ch.Flag("FONTITALIC"));
        }
    // Cells are numbered by column level, then row level, then amount, with one extra position on
    // each axis for totals. For V = 2, H = 1 and two amounts, Cell0 to Cell11 are styled: 0 to 3
    // are data, 4 and 5 the row total, 6 to 11 the column total.
    int m = 0;
    for (int j = 0; j <= H; ++j)
        for (int r = 0; r <= V; ++r)
            for (int c = 0; c < int(cellFields.size()); ++c, ++m) {
                const QString cell = QStringLiteral("Cell%1").arg(m);
                // A cell is data only if neither index stands on its extra position. Without
                // column headers (H = 0) no cell passes, and all of them take the total font.
                const bool data = r < V && j < H;
                if (data) {
                    st.Font(cell, detailSize, detailFont, detailColor);
                    st.BoldItalic(cell, uc.Flag("FONTBOLD"), uc.Flag("FONTITALIC"));
                } else {
                    st.Font(cell, totalSize, totalFont, totalColor);
                    st.BoldItalic(cell, rg.Flag("FOOTERFONTBOLD"), rg.Flag("FOOTERFONTITALIC"));
                }
                // The highlight comes after either branch because it copies the font just set.
                if (red)
                    st.Highlight(cell);
            }
    // The column headers and their totals take the colour before the name.
    const auto headerFontLines = [&](const QString& memo) {
        st.Add(memo, QStringLiteral(".Font.Size := %1;").arg(headerSize));
        st.Add(memo, QStringLiteral(".Font.Color := %1;").arg(headerColor));
        st.Add(memo, QStringLiteral(".Font.Name := %1;").arg(Quote(headerFont)));
        st.Add(memo, QStringLiteral(".Font.Style := 0;"));
    };
    for (int h = 0; h < H; ++h) {
        const QString column = QStringLiteral("Column%1").arg(h);
        headerFontLines(column);
        st.Add(column, QStringLiteral(".WordBreak := True;"));
        st.BoldItalic(column, ch.Flag("FONTBOLD"), ch.Flag("FONTITALIC"));
        const QString total = QStringLiteral("ColumnTotal%1").arg(h);
        // Column totals are captions here and take the column header's font, unlike the row
        // totals, which use the footer font.
        headerFontLines(total);
        st.BoldItalic(total, ch.Flag("FONTBOLD"), ch.Flag("FONTITALIC"));
        if (red)
            st.Highlight(total);
    }
    // The lines are copied into the procedure at this point; a style line added to the list
    // afterwards would not be printed. The name in the procedure's text, the name it is stored
    // under and the handler name below must be the same.
    SetProcedure(QStringLiteral("ReportPageOnBeforePrint"),
                 QStringList{QStringLiteral("Procedure ReportPageOnBeforePrint(Sender: TfrxComponent );"), QStringLiteral("begin")} + lines
                     + QStringList{QStringLiteral("end;")});
    FReportPage->SetOnBeforePrint(QStringLiteral("ReportPageOnBeforePrint"));

    // If no amount was found, the loop above never set the count; this sets it to 0.
    cross->SetCellLevels(int(cellFields.size()));
    // An empty header font name falls back to Arial for the view itself.
    cross->Font()->SetName(headerFont.isEmpty() ? QStringLiteral("Arial") : headerFont);
    cross->Font()->SetSize(headerSize);
    // The column width of the definition is an upper limit; with a minimum of 0 a column may be
    // narrower.
    cross->SetMaxWidth(af.Integer("COLUMNWIDTH"));
    cross->SetMinWidth(0);
    cross->SetAddWidth(0);
    cross->SetBorder(false);
    // The options go crosswise: the vertical option, whose aliases are the row fields, switches
    // the column total, and the horizontal option switches the row total.
    cross->SetShowColumnTotal(af.Child("VERTICALOPTION").Flag("SHOWGRANDTOTAL"));
    cross->SetShowRowTotal(af.Child("HORIZONTALOPTION").Flag("SHOWGRANDTOTAL"));
    cross->SetShowTitle(H == 0 && C == 1);
    // The same flag set the number of rounds for CellHeader above, so the two must be read from
    // one setting.
    cross->SetPlainCells(af.Flag("SIDEBYSIDECELL"));
    // Only the grand total and the first level's totals of the rows print.
    for (int r = 2; r < cross->RowLevels(); ++r)
        cross->RowTotalMemo(r)->SetVisible(false);
    cross->SetGapX(6);
    cross->SetGapY(2);
    // A style position outside the sheet takes the plain white one.
    const int style = af.Integer("COLORSTYLE");
    // Valid positions run from 0 to StyleCount - 1; for example, -1 and StyleCount itself both
    // give style 1.
    cross->ApplyStyle(style >= 0 && style < TfrxCrossView::StyleCount ? style : 1);
    // The cross-tab starts right under the header band.
    cross->SetTop(HeaderBandHeight());
}

// Works on the pages already prepared, so the report has to be prepared first. It moves items by
// what it measures and keeps no mark of having done so: a second call would measure the moved
// items and could move them again.
void TNvReportGenerator::CenterAnalysisPages()
{
    // Every page's cross-tab stands in the middle of the page; the widest part found so far sets
    // how far (the pages after it move as much).
    TfrxPreparedPages& pages = Report->PreparedPages();
    const double margins = FDefinition.Integer("LEFTMARGIN") + FDefinition.Integer("RIGHTMARGIN");
    // Kept in pixels and not reset between pages. It is measured before a page is moved, so the
    // shift of one page does not count in the next. Only text items with tag 0 are measured, and
    // the same ones are moved.
    double right = 0;
    for (int p = 0; p < pages.Count(); ++p) {
        TfrxPreparedPage& page = pages.Page(p);
        for (const TfrxPreparedItem& item : page.Items)
            if (item.Kind == TfrxItemKind::Text && item.Style->Tag == 0)
                right = std::max(right, frxMmToPixels(item.Bounds.right()));
        // A cross-tab wider than the room left is not moved off its page.
        const double shift = std::max(0.0, (frxMmToPixels(page.PaperWidth) - right) / 2 - 2 * margins);
        // Example in pixels: paper 800, right edge 500 and margins adding up to 20 give (800 -
        // 500) / 2 - 40 = 110. With a right edge of 750 the result is 25 - 40, which is raised to
        // 0, and the page is skipped.
        if (shift <= 0)
            continue;
        for (TfrxPreparedItem& item : page.Items)
            if (item.Kind == TfrxItemKind::Text && item.Style->Tag == 0)
                item.Bounds.translate(frxPixelsToMm(shift), 0);
    }
    // Runs once, after the items of all pages have their final places.
    pages.PackAll();
}

// ---------------------------------------------------------------- charts

void TNvReportGenerator::CreateAnalysis()
{
    if (!FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const int type = af.Integer("ANALYSISTYPE");
    if (type == 0)
        return;
    // Tested before the chart type, so a three-axis analysis with chart type 5 still gives one
    // chart and not the pair.
    if (type == 3) {
        CreateThreeAxisChart();
    } else if (af.Integer("CHARTTYPE") == 5) {
        // Both charts share the page: number 1 is the bar chart in the upper half, number 2 the
        // pie below it.
        CreateChart(2, 1);
        CreateChart(2, 2);
    } else {
        CreateChart(1, 1);
    }
}

// charts is the number of charts that share the height and must not be 0; number counts from 1 and
// sets the chart's name, its place and, for chart type 5, its kind.
void TNvReportGenerator::CreateChart(int charts, int number)
{
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    const int chartType = af.Integer("CHARTTYPE");
    const bool pie = chartType == 4 || (chartType == 5 && number == 2);
    // A fixed 65 is kept free besides the two bands. With a content height of 1000, a header of
    // 100 and a footer of 85, two charts get (1000 - 185 - 65) / 2 = 375 each, with their tops at
    // 100 and 475.
    const double height = (FReportPage->ContentHeight() - (FooterBandHeight() + HeaderBandHeight()) - 65) / charts;
    auto* chart = new TfrxChartView(FReportPage);
    chart->SetName(QStringLiteral("ReportChartData%1").arg(number));
    chart->SetHeight(height);
    chart->SetTop((number - 1) * height + HeaderBandHeight());
    chart->SetAlign(baWidth);
    chart->SetWidth(FReportPage->ContentWidth());
    chart->ClearSeries();
    chart->SetDataSetName(FQuery->UserName());
    chart->SetTitleFontSize(ch.Integer("FONTSIZE"));
    QStringList title;
    if (!af.Text("CONTENTTITLE").isEmpty())
        title << af.Text("CONTENTTITLE");
    const QStringList content = AliasNamesOf(af.List("CONTENTFIELDS"));
    const QStringList horizontal = AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    // Gives the dataset name, a dot and the quoted value column: dataset Q and column A become
    // Q."A".
    const auto reference = [&](const QString& alias) { return QStringLiteral("%1.\"%2\"").arg(FQuery->UserName(), ColumnValueName(alias)); };
    const auto axisTitle = [&](TfrxChartAxis* axis, const TRptNode& column) { SetAxisTitle(axis, column, ch); };
    int seriesType = stLine;
    switch (chartType) {
    case 0: seriesType = stLine; break;
    case 1: seriesType = stArea; break;
    case 2: seriesType = stBar; break;
    case 3: seriesType = stFastLine; break;
    case 4: seriesType = stPie; break;
    case 5: seriesType = number == 2 ? stPie : stBar; break;
    // An unknown chart type gives -1, which keeps the loop below from starting: the chart then has
    // its title but no series.
    default: seriesType = -1; break;
    }
    for (int i = 0; i < content.size() && seriesType >= 0; ++i) {
        // A pie shows one amount only, so the content fields after the first are not read.
        if (pie && i >= 1)
            break;
        TfrxSeriesItem* s = chart->AddSeries(seriesType);
        // A pie is flat, without axes; the other series stand in a shallow 3-D view.
        chart->SetView3D(!pie);
        chart->SetAxisVisible(!pie);
        chart->SetView3DWalls(!pie);
        chart->BottomAxis()->SetGridColor(12500670);
        chart->LeftAxis()->SetGridColor(12500670);
        // The top of the value axis follows the data, while its lower end does not.
        chart->LeftAxis()->SetAutomatic(false);
        chart->LeftAxis()->SetAutomaticMaximum(true);
        chart->LeftAxis()->SetAutomaticMinimum(false);
        // Amounts on the value axis as whole numbers with thousands, never in exponent form.
        chart->LeftAxis()->SetAxisValuesFormat(QStringLiteral("#,##0"));
        switch (seriesType) {
        // A line is drawn with its pen, so the pen takes the colour of the series.
        case stLine: s->SetPenColor(s->Color()); break;
        case stArea:
            s->SetAreaLinesVisible(false);
            s->SetPenVisible(false);
            break;
        case stBar:
        case stPie: s->SetPenVisible(false); break;
        default: break;
        }
        if (!pie) {
            chart->SetChart3DPercent(7);
            // With a single amount there is nothing to tell apart, so the legend shows only from
            // two content fields on.
            chart->SetLegendVisible(content.size() > 1);
            s->SetMarksStyle(smsValue);
        } else {
            chart->SetLegendTextStyle(ltsPlain);
            s->SetMarksStyle(smsLabelPercent);
        }
        // The mark style chosen above shows only if the definition asks for point values.
        s->SetMarksVisible(af.Flag("SHOWPOINTVALUE"));
        s->SetDataSetName(FQuery->UserName());
        const TRptNode column = FindUsedColumn(content[i]);
        // A pie has no axes to carry a name, so its amount is named in the chart title, below the
        // content title if there is one.
        if (pie && column)
            title << column.Text("TITLE");
        s->SetSource2(reference(content[i]));
        if (column)
            s->SetTitle(column.Text("TITLE"));
        if (!horizontal.isEmpty()) {
            // The first horizontal field serves as both the first and the third source; the amount
            // is the second. Further horizontal fields are not read.
            s->SetSource3(reference(horizontal[0]));
            s->SetSource1(reference(horizontal[0]));
            if (const TRptNode category = FindUsedColumn(horizontal[0])) {
                chart->BottomAxis()->SetLabelsAngle(0);
                axisTitle(chart->BottomAxis(), category);
                chart->BottomAxis()->SetAxisValuesFormat(QStringLiteral("####0"));
                chart->BottomAxis()->SetDateTimeFormat(FDefinition.Text("FORMATDATE"));
                const int dataType = category.Integer("DATATYPE");
                // Types 1 and 2 are placed by their numeric value; the rest, dates included, are
                // treated as text labels, and only those get the limit for diagonal labels.
                s->SetXType(dataType == 1 || dataType == 2 ? xtNumber : xtText);
                if (s->XType() == xtText)
                    chart->SetDiagonalLabelLimit(12);
            }
        }
    }
    // Set after the loop because a pie adds its amount's title there.
    chart->SetTitle(title);
}

// Draws one chart over three fields: the first horizontal field on X, the first amount on Y and
// the first vertical field on Z. An axis whose field is missing is left without a source, and the
// others are still set.
void TNvReportGenerator::CreateThreeAxisChart()
{
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    auto* chart = new Tfrx3AxisChartView(FReportPage);
    // The name is the same as that of the first chart in CreateChart; CreateAnalysis calls only
    // one of the two methods, so they do not meet on a page.
    chart->SetName(QStringLiteral("ReportChartData1"));
    chart->SetHeight(FReportPage->ContentHeight() - (FooterBandHeight() + HeaderBandHeight()) - 65);
    chart->SetTop(HeaderBandHeight());
    chart->SetAlign(baWidth);
    chart->SetWidth(FReportPage->ContentWidth());
    chart->ClearSeries();
    chart->SetTitleFontSize(ch.Integer("FONTSIZE"));
    if (!af.Text("CONTENTTITLE").isEmpty())
        chart->SetTitle({af.Text("CONTENTTITLE")});
    chart->BottomAxis()->SetGridColor(12500670);
    chart->LeftAxis()->SetGridColor(12500670);
    chart->LeftAxis()->SetAutomatic(false);
    chart->LeftAxis()->SetAutomaticMaximum(true);
    chart->LeftAxis()->SetAutomaticMinimum(false);
    chart->SetShowMarks(af.Flag("SHOWPOINTVALUE"));
    chart->SetDataSet(FQuery);
    const int chartType = af.Integer("CHARTTYPE");
    // Chart type 0 gives lines and 3 fast lines; the others, such as area (1) and pie (4), become
    // bars here.
    chart->SetSeriesType(chartType == 0 ? c3sLine : chartType == 3 ? c3sFastLine : c3sBar);
    const auto reference = [&](const QString& alias) { return QStringLiteral("%1.\"%2\"").arg(FQuery->UserName(), ColumnValueName(alias)); };
    const auto axisTitle = [&](TfrxChartAxis* axis, const TRptNode& column) {
        SetAxisTitle(axis, column, ch);
        axis->SetDateTimeFormat(FDefinition.Text("FORMATDATE"));
    };
    // Each list is read only when it has a first entry.
    const QStringList horizontal = AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    const QStringList content = AliasNamesOf(af.List("CONTENTFIELDS"));
    const QStringList vertical = AliasNamesOf(af.Child("VERTICALOPTION").List("ALIASNAMES"));
    if (!horizontal.isEmpty())
        if (const TRptNode c = FindUsedColumn(horizontal[0])) {
            chart->SetAxisX(reference(horizontal[0]));
            axisTitle(chart->BottomAxis(), c);
            chart->BottomAxis()->SetAxisValuesFormat(QStringLiteral("####0"));
        }
    if (!content.isEmpty())
        if (const TRptNode c = FindUsedColumn(content[0])) {
            chart->SetAxisY(reference(content[0]));
            axisTitle(chart->LeftAxis(), c);
        }
    // The Z axis gets its source only; no title or format is set for it.
    if (!vertical.isEmpty())
        if (FindUsedColumn(vertical[0]))
            chart->SetAxisZ(reference(vertical[0]));
}
