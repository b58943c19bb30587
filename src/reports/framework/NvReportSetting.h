#pragma once
// The report settings: what the report-format designer and the report base class do with one
// report definition besides building it.
//
// Column filters: the filter lines a column keeps in its FILTERS list are SQL conditions on the
// column, written here from an operator, a connector and values, and read back into them. Text
// values are written as string literals with every quote doubled, number and date values are
// written only when they convert, so a typed value can never end a literal early.
//
// Saved formats: the look of a report (fonts, margins, paper, number and date formats, header
// and footer lines, totals) stored once per report class in REPORTSAVEDFORMAT, or once for all
// reports under "-170381", and applied whenever a report is built; the built-in default format;
// copying the format of one definition into another; and the element copies the designer uses
// to move columns and groups.
//
// Main thread only. The module reads and writes in a read_committed, rec_version, nowait
// transaction of its own; a stored format is committed at once.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// Writes the built-in default format into a definition.
void ApplyDefaultFormat(const TRptNode& root);
// Copies the format values of one definition into another.
void CopyReportFormat(const TRptNode& source, const TRptNode& target);
// Element copies: each overwrites the target's values with the source's.
void CopyColumn(const TRptNode& source, const TRptNode& target);
void CopyScriptLines(const TRptList& source, const TRptList& target);
void CopyGroup(const TRptNode& source, const TRptNode& target);
void CopyGroupColumn(const TRptNode& source, const TRptNode& target);
void CopyGroupColumnTotal(const TRptNode& source, const TRptNode& target);
void CopyTotalScripts(const TRptList& source, const TRptList& target);
void CopyMoreFooters(const TRptList& source, const TRptList& target);

// The expression of a calculated column (CUSTOMVALUE) may hold only column names in square
// brackets, numbers, the signs + - * / ( ) , < > =, the function IIF and the reading of a report
// variable (Report.Variables['Name']): anything else would be
// script or statement text of its own. False (with the first part refused) for anything else.
bool IsSafeCustomValueExpression(const QString& expression, QString* refused = nullptr);
// Raises "The expression of <title> cannot be used: ..." for an expression that is not safe.
void CheckCustomValueExpression(const QString& title, const QString& expression);

// The key of the common format of all reports.
inline constexpr const char* CommonFormatName = "-170381";
// The paper number of A4 as the printing platform numbers paper sizes.
inline constexpr int ReportPaperA4 = 9;

// One filter line split into its parts.
struct TRptFilterParts {
    int Code = 0;
    QString Connector; // "", "AND" or "OR"
    QString Value1;
    QString Value2;
};

// One row of the filter table: a column's filter line as the designer edits it. Each field holds
// at most its width; the designer's editors take no more.
struct TReportFilterRow {
    static constexpr int AndOrWidth = 5;
    static constexpr int OperatorWidth = 20;
    static constexpr int ValueWidth = 100;

    int Index = 0;
    QString AndOr;    // "", "AND" or "OR"
    QString Operator; // the operator keyword
    QString Value1;
    QString Value2;
};

class TNvReportSetting;

// The filter lines of one used column as rows: opening reads the lines back into rows (each
// written again in the writers' form), posting a row checks it and writes its line, deleting a
// row removes its line. A row that lacks its operator or value is abandoned silently (EAbort);
// a BETWEEN without both values fails with "%1 has no value, please complete it".
class TReportFilterTable {
public:
    explicit TReportFilterTable(TNvReportSetting& setting) : FSetting(setting) {}

    // Asked before a row is deleted; false keeps it.
    std::function<bool(const QString& message)> OnConfirmDelete;
    // Called before an incomplete BETWEEN row is refused.
    std::function<void()> OnFocusFilterAdvance;

    // Binds the table to a column (index in the used-column list) and loads its lines.
    void Open(int column);
    int Column() const noexcept { return FColumn; }
    const std::vector<TReportFilterRow>& Rows() const noexcept { return FRows; }
    // A new row: connector OR when rows exist, the index the next line will have.
    TReportFilterRow NewRow() const;
    // Posts the row at the record (Rows().size() appends).
    void Post(int record, const TReportFilterRow& row);
    void Delete(int record);
    // The first row set to the values and operator with no connector (appended when there is
    // none), and removed again.
    void SetSingleFilter(const QString& value1, const QString& value2, const QString& operatorKeyword);
    void ClearSingleFilter();

private:
    int DataType() const;
    TNvReportSetting& FSetting;
    int FColumn = -1;
    std::vector<TReportFilterRow> FRows;
};

class TNvReportSetting {
public:
    TNvReportSetting();
    ~TNvReportSetting();
    TNvReportSetting(const TNvReportSetting&) = delete;
    TNvReportSetting& operator=(const TNvReportSetting&) = delete;

    // The definition worked on (not owned).
    TRptNode Definition;
    // Keys of the looked-up values of the lookup column being edited.
    QStringList LookupKeys;

    // Binds the module to the company database (GetIBDatabase) and starts its transaction.
    void ConnectToCompany();
    // Gives the module's transaction back (nothing of the filter side is ever written); the
    // next read starts a new one.
    void Rollback();
    // The same on a given connection (a second workstation in tests, the cut-off tools).
    void Connect(TIBDatabase& database);

    // --- operator keywords
    static QString ComparisonKeyword(int code); // 0 .. 7
    static QString TextKeyword(int code);       // 0 .. 17
    static QString PhraseKeyword(int code);     // 1 .. 4
    static int NumberOperatorCode(const QString& keyword);
    static int TextOperatorCode(const QString& keyword);

    // --- filter lines of a USEDCOLUMNS column (index in the used-column list)
    void WriteTextFilterLine(int column, int line, int code, const QString& connector, const QString& value1, const QString& value2) const;
    // kind 1 numbers, 2 dates (values in the user's short date format, quoted or not).
    void WriteNumberFilterLine(int column, int line, int kind, int code, const QString& connector, const QString& value1,
                               const QString& value2) const;
    void WriteYesNoFilterLine(int column, int line, const QString& connector, const QString& value) const;
    // Each parser leaves the code as it came in when the line has no known form.
    static void SplitAndOr(QString& line, QString& connector);
    static void ParseTextFilterLine(const QString& line, TRptFilterParts& parts);
    static void ParseNumberFilterLine(const QString& line, TRptFilterParts& parts);
    static void ParseDateFilterLine(const QString& line, TRptFilterParts& parts);
    static void ParseYesNoFilterLine(const QString& line, TRptFilterParts& parts);
    // Removes one line of a column's filters.
    void DeleteFilterLine(int column, int line) const;

    // --- lookup columns
    // rowNumbers: rows of the designer's lookup list, 11 and up (key = LookupKeys[n - 11]).
    void WriteLookupValueFilter(const QList<int>& rowNumbers, int column, const QString& lookupInfo) const;
    void AddLookupPhraseFilter(const QString& pattern, int column, int code) const;
    void ReadLookupFilter(int column, QString& phrase, int& code, QStringList& keys) const;

    // --- period presets 1 .. 23 (today, this week, ..., next year) from the date given
    static void GetPeriodDates(int preset, TDateTime today, TDateTime& first, TDateTime& last);

    // --- lists of the fixed filters and the split choices
    // The statement of each fixed-filter list, as the designer opens it.
    static QString WarehouseFilterSQL();
    static QString ItemCategoryFilterSQL();
    static QString DepartmentFilterSQL();
    static QString ProjectFilterSQL(int projectType);
    static QString ItemFilterSQL();
    // The rows of one of those lists (its statement as given above), every field as text.
    std::vector<QStringList> ListRows(const QString& statement);
    // The values of a lookup column: "select key, display from table join where order by 2" as
    // its lookup description names them, keys and texts in that order. The statement reads in a
    // read-only transaction of its own; fields that are no column names, a table that is no
    // table or procedure, and a join or condition that is no condition of its own (a
    // sub-select, a generator call, a second statement) are refused: the description may come
    // from an imported definition.
    std::vector<std::pair<QString, QString>> LookupValues(const QString& keyField, const QString& displayField,
                                                          const QString& table, const QString& join, const QString& where);
    void GetDepartmentNames(QStringList& list) const;
    void GetProjectNames(QStringList& list) const;
    void GetProjectJobs(QStringList& list, int projectID) const;
    int GetAnalysisTypeIndex() const;

    // --- saved formats
    // The class's saved format, else the common one, else the built-in default (which is then
    // stored as the common format).
    void LoadSavedFormat(const QString& reportClassName);
    void SaveFormat();
    void SaveFormatAs(const QString& name);
    // Deletes every saved format and stores this one as the common format, in one commit.
    void SaveFormatForAll();
    void ApplyMemorizedFormat(int reportID);
    // The memorized report's definition; raises when there is no such report.
    TReportDefinition LoadMemorizedReport(int reportID);
    // The stored format of that name, or an empty text.
    QByteArray SavedFormat(const QString& name);

private:
    TRptNode UsedColumn(int column) const;
    TRptNode PrepareLine(int column, int line, QString& connector, int code) const;
    TIBSQL& Sql();
    void Commit();

    TIBSQL& ReadOnlySql();
    // Writes one saved format (an update, else an insert), without committing.
    void StoreFormat(const QString& name);
    // Rolls the module's transactions back after a failed write; a lost connection is no
    // second error.
    void GiveBackAfterFailure();

    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSql;
    std::unique_ptr<TIBTransaction> FReadTransaction;
    std::unique_ptr<TIBSQL> FReadSql;
    TIBDatabase* FDatabase = nullptr;
};
