#pragma once
// The report generator: turns one report definition (ReportDefinition.h) into a complete report
// of the engine (platform/report) at run time: report variables, one page with its bands and
// memos, the event script, the database and query components, and the statement with its
// parameters.
//
// Values never enter the statement text. The period dates become bound parameters
// (:PARAMDATE1 ..), so does the project of the project filter (PARAMPROJECTID, the ID chosen
// in REPORTFILTERPROJECT), and every quoted literal of a column filter (the filters a user or a
// drill-down assigns) is taken out of the text and bound as a parameter of its own
// (:FILTERVALUE_n), so a value holding quotes, comments or SQL words stays a value.
//
// The caller loads the definition into DefinitionDoc, sets Report (and, for the company's
// connection, Database/Transaction), and runs BuildReport; ShowReport prepares the pages.
// One generator builds once: to build again after the definition changed, make a new one.
// While its report is shown the generator stays attached to the preview (AttachPreview): drill
// and sort memos turn red under the mouse, a column is made wider or narrower by dragging the
// mark behind its title, a title's double click sorts by its column; the bands are then made
// again on the same generator and the owner window is told to show the report again
// (WM_REPORT_REFRESH). The start and end of every preparation are posted to the owner window as
// WM_REPORT_PROGRESS (first argument 0, second 0 started, 1 stopped).
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"
#include "reports/functions/NvReportScriptFunctions.h"
#include "vcl/Messages.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <memory>
#include <utility>
#include <vector>

class TfrxReport;
class TfrxReportPage;
class TfrxDataPage;
class TfrxIBXQuery;
class TfrxNvIBDatabase;
class TfrxBand;
class TfrxMemoView;
class TfrxComponent;
class TIBDatabase;
class TNvCustomObject;
class TNvLookupProperty;
class TIBTransaction;
class TfrxPreview;
class TfrxCrossView;
class TfrxChartView;
struct TfrxPreviewMouse;
struct TfrxColumnDrag;

// The messages the generator and the format designer post to the preview window.
inline constexpr unsigned WM_REPORT_PROGRESS = 1238;
inline constexpr unsigned WM_REPORT_REFRESH = 1239;

// A definition that cannot be built into a report (a column without table, a missing table).
class EReportGeneratorError : public Exception {
public:
    using Exception::Exception;
};

class TNvReportGenerator {
public:
    TNvReportGenerator();
    ~TNvReportGenerator();
    TNvReportGenerator(const TNvReportGenerator&) = delete;
    TNvReportGenerator& operator=(const TNvReportGenerator&) = delete;

    // --- set by the caller
    TReportDefinition DefinitionDoc;
    TfrxReport* Report = nullptr;
    // The window told of preparations and of a changed sort (0: none).
    HWND OwnerWindow = 0;
    // The connection the report's database component borrows; none: the program's company
    // connection.
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;

    // --- working lists (read by tests and by the preview)
    QStringList SqlLines, SelectList, TableList, BodyColumnNames, UsedColumnNames, OrderList, GroupList, WhereList;
    // The bound values of the statement's parameters, in the order they were made.
    std::vector<std::pair<QString, QVariant>> BoundValues;

    // The whole build: definition completed, query, layout and script.
    void BuildReport();
    // Completes the definition only (catalog columns merged, assigned items applied).
    void PrepareDefinition();
    // Prepares the pages of the built report, with the definition's number separators; an
    // analysis cross-tab is centred on its pages.
    void ShowReport();
    // The same again (the query read anew).
    void RefreshReport();
    // The separators the definition prints numbers with.
    QChar GetThousandSeparator() const;
    QChar GetDecimalSeparator() const;

    // The preview the report is shown in: the generator answers its mouse (highlight of drill
    // and sort memos, the column-width drag). Nothing is attached for nullptr.
    void AttachPreview(TfrxPreview* preview);
    TfrxPreview* Preview() const { return FPreviewAlive ? FPreview : nullptr; }
    // Mouse over a prepared item of the preview (page, item; -1 for none).
    void PreviewMouseOver(int page, int item);
    // Whether a press on a prepared item starts a column-width drag.
    bool StartColumnDrag(int page, int item);
    // The end of a column-width drag: the column takes the width moved (at least 5), the bands
    // are made again and the report shown again. False when nothing changed.
    bool EndColumnDrag(double deltaUnits);
    int DragColumnIndex() const { return FDragColumnIndex; }
    // The prepared item shown in red under the mouse (-1 for none).
    int HighlightedPage() const { return FHighlightPage; }
    int HighlightedItem() const { return FHighlightItem; }
    bool Preparing() const { return FPreparing; }
    // True between a rebuild of the bands (sort, width) and the next preparation: the pages
    // shown are those of the bands before.
    bool PagesStale() const { return FPagesStale; }

    // Sorts by a used column (ascending first, the same column again reverses the order; an
    // empty name clears the sort): the query and the bands are made again and the owner window
    // is told (WM_REPORT_REFRESH).
    void SortTheColumn(const QString& aliasName);
    // Removes the memos, lines, splitters and pictures the layout steps made, by their names.
    void DeleteGeneratedMemos();
    // The script functions of the report, their running totals among them.
    TNvReportScriptFunctions& Functions() { return FFunctions; }
    bool UserFunctionsEnabled() const { return FFunctions.UserFunctionsEnabled(); }

    const TRptNode& Definition() const { return FDefinition; }
    TfrxIBXQuery* Query() const { return FQuery; }
    TfrxReportPage* ReportPage() const { return FReportPage; }
    bool NeedsCalcSum() const { return FNeedsCalcSum; }

    QString GetReportTitle();
    void SetReportTitle(const QString& title);
    // "COLUMNVALUE_n" of a used column (without regard to case); empty for none.
    QString ColumnValueName(const QString& aliasName) const;
    // The field reference of a used column: First_Query."COLUMNVALUE_n".
    QString FieldReference(const QString& aliasName) const;
    // "[name]" of used columns in a text become field references (the column then is required).
    QString ResolveColumnReferences(const QString& text);
    // 1-based position of the used column, added (with the body column merged) when missing.
    int EnsureUsedColumn(const QString& name);

    // Opens what a drill tag names: a document page with its record key, or another report
    // with the tag's filters, groups and columns. False when the tag names nothing to open.
    bool DrillMemo(const QString& tagText);
    // The drill tag lines of a column: a document drill (its page and key column number n), or
    // a report drill list; the cross-tab cell's drill (the same report for the cell's values).
    void AddModuleDrillTags(const TRptNode& column, const QString& pageName, int keyColumn, const QStringList& drillList);
    QString BuildReportDrillTag(const TRptNode& column, const QStringList& drillList, bool cell);
    QString BuildCrossTabDrillTag();
    // Every TABLE.FIELD of a related table that a script line names becomes a used column.
    void AddScriptColumns(const QStringList& lines);
    // The transaction tables of the drill-down: the page class of a ledger line's source code,
    // of an item history line's type, the name of a source and type joined. Unknown: empty.
    static QString GetTransDrill(const QString& code);
    static QString GetTransTypeDrill(const QString& code);
    static QString GetTransName(const QString& source, const QString& transType);
    static bool IsNumberText(const QString& text);

    // Calls the method of that name (its first 255 characters, without regard to case) that the
    // object's class publishes (a slot or invokable method without arguments); nothing when the
    // class has none or no object is given. The two further arguments are not read.
    static void DynUserFunction(QObject* object, const QString& methodName, const QVariant& = {}, const QVariant& = {});

    static double HeightForFontSize(int size);
    // The month name of 1 to 12; empty otherwise.
    static QString GetMonthDesc(int month);
    static bool IsNonIdentChar(QChar c);
    // The number format of the definition's amount settings.
    static QString CurrencyFormat(int decimalPlaces, int centOption, int negativeOption);

    // --- steps (public for the tests of single steps)
    void InitReport();
    void ApplyAssignedFilters();
    void PrepareRelatedTables();
    void DeclareOptionVariables();
    void CreateReportPage();
    void ApplyItemCategoryFilter();
    void ApplyItemRangeFilter();
    void ListUsedColumns();
    // The catalog of the columns the related tables' business objects offer.
    void AddObjectColumns();
    void ListBodyColumns();
    void MatchBodyColumns();
    void AddAnalysisColumns();
    void ApplyAssignedGroups();
    void ApplyAssignedColumns();
    void CollectUsedTables();
    // The steps from the item filters to the tables the report uses: the columns the definition
    // offers, shows, groups and filters by, matched to the related tables.
    void ResolveColumns();
    // Refuses a calculated column whose expression is more than columns and arithmetic.
    void CheckCustomValues();
    // Refuses, before any statement is written, a used column that is no column of the report's
    // tables, a column's join or filter that reads another table, and more groups than the
    // database sorts by.
    void CheckColumns();
    // Refuses a statement with more sort or group entries, or more tables, than the database
    // takes in one statement, and one that selects distinct rows of more columns than it
    // compares.
    void CheckStatementSize();
    // Refuses, once the statement is written and before the report runs, a column whose kind
    // (dates, amounts) the values its statement yields cannot be shown as: the statement is
    // prepared and each column's field type is held to the column's kind; the data fields an
    // analysis sums are held to numbers, read unsummed first.
    void CheckColumnTypes();
    // What the database takes in one statement: sort entries, group entries, tables and
    // procedures read (the engine's contexts), and the select entries of a distinct select.
    static constexpr int MaxSortItems = 255;
    static constexpr int MaxGroupItems = 255;
    static constexpr int MaxStatementTables = 256;
    static constexpr int MaxDistinctItems = 255;
    void BuildQueryParts();
    void BuildSQL();
    void BuildPeriodTitle();
    void CheckNestedGroupTotals();
    void CreatePageHeader();
    void SetReportName();
    void CreateGroupHeaders();
    void CreateGroupHeaderMemos();
    void CreateGroupHeaderBlock(TfrxBand* band);
    // Rows of the first group's block (the block layout); 0 without it.
    int BlockRows();
    void CreateMasterData();
    void CreateGroupFooters();
    void CreateGrandTotal();
    // Cross-tab (analysis type 0) and charts (other types) of an analysis report.
    void CreateCrossTab();
    void CreateAnalysis();
    void CreateReportFooter();
    void ResolveScriptColumns();
    void RegisterScriptFunctions();
    void FinishScript();
    // The titles of the columns under a column header band (or the first group's header).
    void CreateColumnTitles(TfrxBand* headerBand);
    // The prepared pages of an analysis cross-tab moved to the middle of their pages.
    void CenterAnalysisPages();
    // Whether a column's total prints in the grand total (groups with footers total it).
    bool IsGrandTotalColumn(const QString& aliasName) const;
    // For an analysis report: whether the analysis reads the column.
    bool IsColumnReferenced(const QString& aliasName) const;
    // Whether the cross-tab's cells can be summed by the statement (see the definition).
    bool CrossTabSumsInStatement() const;

    // Layout measures.
    double GetContentWidth();
    double CenteringOffset();
    // The left of each visible used column (by 1-based column number) on the master data.
    double ColumnLeft(int column);
    double ColumnLeft(const QString& aliasName);
    double FooterLineWidth();
    double HeaderBandHeight() const;
    double FooterBandHeight() const;

private:
    std::unique_ptr<TNvCustomObject> FindCatalogObject(const QString& tableName, const QString& aliasName) const;
    void AddObjectPlainColumns(TNvCustomObject& object, int propertyIndex, int tablePosition);
    void AddObjectLookupColumns(TNvCustomObject& object, TNvLookupProperty& lookup, TNvCustomObject* parentObject,
                                TNvLookupProperty* parentLookup, int parentGroup, int depth, const QString& prefix);
    TRptNode UsedColumns() const;
public:
    TRptNode FindUsedColumn(const QString& name) const;
    TRptNode FindBodyColumn(const QString& name) const;
private:
    void MergeBodyColumn(const TRptNode& used, const TRptNode& body);
    // The first position of a used column's name in UsedColumnNames (without regard to case);
    // -1 for none.
    int UsedColumnPosition(const QString& name) const;
    mutable QHash<QString, int> FUsedIndex;
    mutable qsizetype FUsedIndexed = 0;
    mutable const QString* FUsedIndexData = nullptr;
    // The position of a body column in BodyColumnNames (without regard to case); -1 for none.
    int BodyColumnIndex(const QString& name) const;
    // The body columns as ListBodyColumns found them, and their positions by upper-case name.
    std::vector<TRptNode> FBodyNodes;
    QHash<QString, int> FBodyIndex;
    TfrxBand* NewBand(const char* className, const QString& name);
    TfrxMemoView* NewMemo(TfrxComponent* parent, const QString& name);
    void WriteProcedure(TfrxComponent* component, const QStringList& body, bool always);
    // The report's procedures, kept by name so that a rebuild of the bands replaces them, and
    // written into the report's script in their order (those at the top first, then the rest,
    // then the main block).
    void SetProcedure(const QString& name, const QStringList& lines, bool atTop = false);
    bool HasProcedure(const QString& name) const;
    void ComposeScript();
    QString ResolveColumnNames(const QString& text) const;
    void WriteDoubleClick(TfrxComponent* view, const QString& call);
    void RebuildBands();
    void ProgressStart();
    void ProgressStop();
    void CreateGroupFooterChild(TfrxBand* footer, int groupIndex);
    bool FindInnerGroupColumn(const QString& alias, int groupIndex, QString& name, double& x);
    void WriteGroupMemoScript(TfrxMemoView* memo, const TRptNode& column, const TRptNode& groupColumn, bool groupColumnMemo);
    void CreateChart(int charts, int number);
    void CreateThreeAxisChart();
    void AddTimeColumns();
    void AddGroupedColumn(const QString& expression);
    void TakeFilterValueAsContentTitle(const QString& condition);
    void ReleaseHighlight();
    bool NeedsGroupColumnSum(const TRptNode& column) const;
    QString DisplayText(const TRptNode& column, bool* suppressRepeated = nullptr);
    void SetColumnFont(TfrxMemoView* memo, const TRptNode& fontNode);
    void NegativeHighlight(TfrxMemoView* memo);
    QString TableEntry(const TRptNode& table, bool first) const;
    void EnsureOrderBy();
    // Appends an expression to GroupList unless it is there already.
    void AddGroupEntry(const QString& expression);
    void BindFilterValues(QString& line);
    void DeclareParamVariables();
    void AddFilteredByText(const QString& title);
    QString DateParamText(int index) const;
    // The fields (upper case) of a table or the outputs of a selectable procedure; empty for a
    // name the database does not know. Read once per name and build.
    const QSet<QString>& FieldsOf(const QString& tableName);
    QHash<QString, QSet<QString>> FFields;

    TRptNode FDefinition;
    TfrxReportPage* FReportPage = nullptr;
    TfrxDataPage* FDataPage = nullptr;
    TfrxNvIBDatabase* FDatabase = nullptr;
    // The read-only snapshot of a run without a transaction of the caller's (the build's lists,
    // the statement and the script's lookups read in it), and the report's database component
    // that borrows it.
    std::unique_ptr<TIBTransaction> FSnapshot;
    QPointer<TfrxNvIBDatabase> FSnapshotDatabase;
    void StartSnapshot();
    void EndSnapshot();
    TfrxIBXQuery* FQuery = nullptr;
    TfrxPreview* FPreview = nullptr;
    // Null once the preview has been destroyed.
    QPointer<QObject> FPreviewAlive;
    TNvReportScriptFunctions FFunctions;
    // The report that calls back into this generator (its functions, its progress).
    QPointer<TfrxReport> FFunctionsReport;
    struct TScriptProcedure {
        QString Name;
        QStringList Lines;
        bool Resolved = false;
        bool AtTop = false;
    };
    std::vector<TScriptProcedure> FProcedures;
    bool FScriptResolved = false;
    QStringList FMainBlock;
    // Work queued from inside the report's script runs only while the generator lives.
    std::shared_ptr<int> FAlive = std::make_shared<int>(0);
    // The header lines of type 4 as the definition had them before the filters named themselves.
    bool FFilterHeadersKept = false;
    // The statement of this cross-tab sums its cells: GROUP BY its headers and orders.
    bool FCrossSums = false;
    std::vector<std::pair<int, QString>> FFilterHeaders;
    int FDragColumnIndex = -1;
    int FHighlightPage = -1, FHighlightItem = -1;
    QColor FHighlightColor;
    bool FPreparing = false;
    bool FPagesStale = false;
    int FBandCounter = 0;
    double FGroupColumnsWidth = 0;
    // The left of every used column before the centring and indents (by position, one more for
    // the end of the last); made on first use, emptied when the widths change.
    std::vector<double> FColumnLefts;
    bool FNeedsCalcSum = false;
    int FFilterValueCount = 0;
};

// Checks an assigned filter value: a value that is one SQL literal (a quoted text with its inner
// quotes doubled, a number, or a bracketed list of those) stays as it is; anything else is made
// one quoted text literal holding the whole value.
QString NvReportFilterLiteral(const QString& value);
