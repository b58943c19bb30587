#pragma once
// The report generator: turns one report definition (ReportDefinition.h) into a complete report
// of the engine (platform/report) at run time: report variables, one page with its bands and
// memos, the event script, the database and query components, and the statement with its
// parameters.
//
// Values never enter the statement text. The period dates become bound parameters
// (:PARAMDATE1 ..), and every quoted literal of a column filter (the filters a user or a
// drill-down assigns) is taken out of the text and bound as a parameter of its own
// (:FILTERVALUE_n), so a value holding quotes, comments or SQL words stays a value.
//
// The caller loads the definition into DefinitionDoc, sets Report (and, for the company's
// connection, Database/Transaction), and runs BuildReport; ShowReport prepares the pages.
// One generator builds once: to build again after the definition changed, make a new one.
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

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
    // Prepares the pages of the built report.
    void ShowReport();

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

    static double HeightForFontSize(int size);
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
    void CreateReportFooter();
    void ResolveScriptColumns();
    void FinishScript();

    // Layout measures.
    double GetContentWidth();
    double CenteringOffset();
    // The left of each visible used column (by 1-based column number) on the master data.
    double ColumnLeft(int column);

private:
    std::unique_ptr<TNvCustomObject> FindCatalogObject(const QString& tableName, const QString& aliasName) const;
    void AddObjectLookupColumns(TNvCustomObject& object, TNvLookupProperty& lookup, TNvCustomObject* parentObject,
                                TNvLookupProperty* parentLookup, int parentGroup, int depth, const QString& prefix);
    TRptNode UsedColumns() const;
    TRptNode FindUsedColumn(const QString& name) const;
    TRptNode FindBodyColumn(const QString& name) const;
    void MergeBodyColumn(int usedIndex, int bodyIndex);
    TfrxBand* NewBand(const char* className, const QString& name);
    TfrxMemoView* NewMemo(TfrxComponent* parent, const QString& name);
    void WriteProcedure(TfrxComponent* component, const QStringList& body, bool always);
    QString DisplayText(const TRptNode& column, bool* suppressRepeated = nullptr);
    void SetColumnFont(TfrxMemoView* memo, const TRptNode& fontNode);
    void NegativeHighlight(TfrxMemoView* memo);
    QString TableEntry(const TRptNode& table, bool first) const;
    void EnsureOrderBy();
    void BindFilterValues(QString& line);
    void DeclareParamVariables();
    void AddFilteredByText(const QString& title);
    QString DateParamText(int index) const;

    TRptNode FDefinition;
    TfrxReportPage* FReportPage = nullptr;
    TfrxDataPage* FDataPage = nullptr;
    TfrxNvIBDatabase* FDatabase = nullptr;
    TfrxIBXQuery* FQuery = nullptr;
    int FBandCounter = 0;
    double FGroupColumnsWidth = 0;
    bool FNeedsCalcSum = false;
    int FFilterValueCount = 0;
};

// Checks an assigned filter value: a value that is one SQL literal (a quoted text with its inner
// quotes doubled, a number, or a bracketed list of those) stays as it is; anything else is made
// one quoted text literal holding the whole value.
QString NvReportFilterLiteral(const QString& value);
