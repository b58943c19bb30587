#pragma once
// The shared machinery of the master-data import: the field properties that receive one row's
// values, the mapping records and their lists, row and column access to the flat cell table the
// source readers fill, and the base of every entity importer with its row loop, its batched
// commits, its cell readers and its error log.
//
// The flat cell table is a list of RowCount x ColCount texts, row after row: the cell of row r,
// column c (both from 1) is at index ColCount * (r - 1) + c - 1.
//
// Numbers and dates are read with the format the caller hands over (SetFormatSettings); the
// program-wide settings are never switched for a run.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;

// ---- field properties ----

// Kinds of an importable field.
enum : uint8_t {
    fkNone = 0,
    fkCode = 1,     // a document or record number
    fkName = 2,
    fkMoney = 3,
    fkDate = 4,
    fkText = 5,     // free text, cut to its length
    fkBoolean = 6
};

class TFieldProperty {
public:
    TFieldProperty() = default;
    virtual ~TFieldProperty() = default;

    QString Caption;     // the field's name in error messages
    int16_t Column = 0;  // source column from 1; 0 not mapped; -1 no column (lookups: the empty text)
    uint8_t Kind = fkNone;
    int32_t MaxLength = 0;
};

class TFieldPropString : public TFieldProperty {
public:
    // A text of the kind given, as long as its column holds at the most.
    void SetText(uint8_t kind, int length)
    {
        Kind = kind;
        MaxLength = length;
    }

    QString Value;
};

class TFieldPropCurrency : public TFieldProperty {
public:
    TFieldPropCurrency() { Kind = fkMoney; }
    Currency Value;
};

class TFieldPropDate : public TFieldProperty {
public:
    TFieldPropDate() { Kind = fkDate; Value = EncodeDate(1980, 1, 1); }
    TDateTime Value;
};

class TFieldPropInteger : public TFieldProperty {
public:
    int32_t Value = 0; // also an ID from a lookup, and true/false as 0/1
};

class TFieldPropCurrencies : public TFieldProperty {
public:
    Currency Value;
    QStringList Columns; // column numbers as texts
};

// ---- mapping records ----

// One record serves three uses:
//   field mapping: Name = target field, Value = source column (0 none), LookUpName = optional text;
//   lookup choice: Name = the choice as shown, Value = the ID behind it, Code = its number or code;
//   value translation: Name = source text, LookUpName = chosen lookup name, Value = its ID, Code = its number.
// Texts hold at most 255 characters; longer ones are cut when stored.
struct TMapingRecord {
    static constexpr int MaxText = 255;
    QString Name;
    QString LookUpName;
    int32_t Value = 0;
    QString Code;
};

using TMapingList = std::vector<TMapingRecord>;

// Lookup kinds of TMapingUtil::LoadLookUp.
enum TLookUpKind : int {
    lkTax = 1, lkCurrency = 2, lkTerm = 3, lkSalesman = 4, lkCustomerType = 5, lkDeprMethodShort = 6,
    lkAccountType = 7, lkVendor = 8, lkItemType = 9, lkFiscalType = 10, lkDeprMethod = 11, lkAssetType = 12,
    lkDepartment = 13, lkFixedAssetAccount = 14, lkAccumDeprAccount = 15, lkExpenseAccount = 16,
    lkCostMethod = 17, lkAccount = 18, lkTaxCode = 19, lkWarehouse = 20, lkOpeningAccount = 21,
    lkBoolean1 = 22, lkBoolean2 = 23, lkCustomer = 24, lkOtherMaterial = 25, lkItemCategory = 26,
    lkItem = 27, lkProjectCost = 28, lkBoolean3 = 29, lkSerialNumberType = 30, lkInputTaxType = 31,
    lkOutputTaxType = 32, lkBoolean4 = 33, lkProject = 34, lkProductionExpense = 35, lkMaterialItem = 36,
    lkProductItem = 37, lkCostAccount = 39, lkCostType = 40, lkAnalysisCategory = 41
};

class TMapingUtil {
public:
    // Appends a copy of the record (texts cut to 255 characters); "Not Enough Memory" when no
    // memory is left for it.
    static void AddMapping(TMapingList& list, const TMapingRecord& record);
    static void ClearList(TMapingList& list) { list.clear(); }
    static void CopyList(TMapingList& target, const TMapingList& source);
    // Value of the first record whose Name equals the text exactly; -1 when none.
    static int32_t FindValue(const TMapingList* list, const QString& text);
    // Code, respectively LookUpName, of the first record whose Name equals the text; a text of
    // more than 93 characters is compared by its first 93. Empty when none.
    static QString FindCode(const TMapingList* list, const QString& text);
    static QString FindLookUpName(const TMapingList* list, const QString& text);
    static void SetMapping(TMapingList& list, const QString& name, int32_t value, const QString& text);
    static void SetCode(TMapingList& list, const QString& name, const QString& text);
    static void SetLookUpName(TMapingList& list, const QString& name, const QString& text);
    // Empties the list and fills it with the choices of one lookup kind; the statement reads the
    // company's records for the kinds that have them. Any other kind leaves the list empty.
    static void LoadLookUp(TIBSQL& sql, TMapingList& list, int kind);
    // The choices of the fixed lists (kinds 6, 7, 9, 11, 17, 22, 23, 25, 29, 30, 33, 40); empty
    // for the others.
    static TMapingList FixedChoices(int kind);

    // Cell-table access; every call refuses (empty, false) when the list does not hold exactly
    // rowCount x colCount cells.
    static QString GetCell(int row, int col, int rowCount, int colCount, const QStringList& cells);
    static bool GetRow(int row, int rowCount, int colCount, const QStringList& cells, QStringList& out);
    static bool GetColumn(int col, int rowCount, int colCount, const QStringList& cells, QStringList& out,
                          bool distinct);
    static bool IsRowEmpty(int row, int rowCount, int colCount, const QStringList& cells);
    static bool DeleteRow(int row, int rowCount, int colCount, QStringList& cells);
};

// ---- the importer ----

// The refusal of one cell or row: the row loop ends the row with it. It is already logged when
// it reaches the loop.
class EImportRowRefused : public EAbort {
public:
    explicit EImportRowRefused(QString message) : EAbort(std::move(message)) {}
};

// The folder an import writes its logs to: the one chosen, else "Import" in the user's data
// folder; made when missing, with a slash at its end.
QString ImportLogFolder(const QString& chosen);

class TImport {
public:
    TImport();
    virtual ~TImport();
    TImport(const TImport&) = delete;
    TImport& operator=(const TImport&) = delete;

    void SetDatabase(TIBDatabase* database);
    void SetTransaction(TIBTransaction* transaction);
    void SetUserID(int id) { FUserID = id; }
    void SetSourceCells(const QStringList* cells) { FSourceCells = cells; }
    void SetRowCount(int n) { FRowCount = n; }
    void SetColCount(int n) { FColCount = n; }
    void SetDefaultDate(TDateTime date) { FDefaultDate = date; }
    // The number and date format the cells are written in (decimal and thousand separators,
    // short date format and date separator): the wizard's choice. A new installation's settings
    // until set.
    void SetFormatSettings(const TFormatSettings& settings) { FFormat = settings; }
    const TFormatSettings& FormatSettingsOfRun() const { return FFormat; }
    // The folder the error log goes into; the user's data folder + "Import/" unless set.
    void SetLogFolder(const QString& folder) { FLogFolder = folder; }
    // The caller holds the transaction: the run commits nothing, neither every hundred rows nor
    // at its end, and what the rows wrote stays pending for the caller to keep or take back.
    void SetHoldCommit(bool hold) { FHoldCommit = hold; }
    bool HoldCommit() const { return FHoldCommit; }

    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }
    int UserID() const { return FUserID; }
    int RowCount() const { return FRowCount; }
    int ColCount() const { return FColCount; }
    TDateTime DefaultDate() const { return FDefaultDate; }
    // Failed rows of the run: each has exactly one line in ErrorLines.
    int FailedCount() const { return FFailedCount; }
    // Rows written and committed.
    int GetSuccessCount() const { return FRowCount - FFailedCount; }

    QPointer<QProgressBar> ProgressBar;
    QPointer<QLabel> ProgressLabel;

    // Runs the whole import.
    void Execute();

    // The log file's name: fixed at first use for the object's life.
    QString GetLogFileName();
    // The current row's cells joined by ";".
    QString GetRowText() const;
    // Logs the current row as failed: its text, " #Error " and the message.
    void AddError(const QString& message);
    // Logs a remark on a row that was imported (what was not taken of it, and why): a line of
    // its own, marked so that reading a corrected log back skips it.
    void AddNote(const QString& message);
    const QStringList& ErrorLines() const { return FErrorLines; }
    const QStringList& NoteLines() const { return FNoteLines; }
    // The cells of the current row.
    QStringList& Cells() { return FCells; }
    const QStringList& Cells() const { return FCells; }
    TIBSQL& SQL() { return *FSQL; }
    TMapingUtil& MapingUtil() { return FMapingUtil; }

    // Cell readers. A refused cell is logged ("<caption>=<cell>, <reason>") and ends the row with
    // EImportRowRefused; the result is the reason otherwise empty.
    QString ReadString(TFieldPropString& prop);
    QString CheckNoLineBreak(TFieldPropString& prop);
    QString ReadCurrency(TFieldPropCurrency& prop);
    QString ReadCurrencies(TFieldPropCurrencies& prop, bool aboveZero = false);
    QString ReadDate(TFieldPropDate& prop);
    QString ReadInteger(TFieldPropInteger& prop);
    // The cell of the column as a whole number (column 0: the value stays); a cell that is no
    // whole number in the run's format is refused under the caption.
    int32_t ReadIntegerCell(int column, int32_t value, const QString& caption);
    // 0 for empty, F, N, 0, FALSE, NO; 1 for T, TRUE, Y, 1, YES (any case, blanks dropped); -1 else.
    static int StrToBoolean(const QString& text);
    void LookupInteger(int column, int32_t& value, const TMapingList* list);
    void LookupString(TFieldPropString& prop, const TMapingList* list);
    QString RemoveThousandSeparator(const QString& text) const;

    // Text to amount in the run's format: optional sign, digits with thousand separators before
    // the decimal separator only, digits after it; rounded to four decimals half away from zero.
    // False when the text is no number in that format; outOfRange when it is one but beyond
    // what an amount column (NUMERIC(18,4)) holds.
    static bool ParseAmount(const QString& text, const TFormatSettings& format, Currency& value, bool& outOfRange);
    // Text to date in the run's short date format. A format without a mark between its parts
    // ("ddMMyyyy", "yyyyMMdd", "MMddyy") takes the cell as that many digits, two for the day and
    // the month and two or four for the year as the format writes it; other formats go through
    // StrToDateSafe. False when the text is no date of the calendar in that format.
    static bool ParseDate(const QString& text, const TFormatSettings& format, TDateTime& value);
    // The largest amount an amount column holds: 99999999999999.9999.
    static constexpr int64_t MaxAmountRaw = 999999999999999999LL;

protected:
    virtual void BeginImport();
    // After the last row, before the final commit: a grouped importer writes its last group
    // first, then calls this.
    virtual void EndImport();
    virtual QString GetLogPath();
    // Imports Cells; true when the row was saved. A row that fails should say why through the
    // readers or AddError; one that does not is logged by the loop.
    virtual bool ImportRow() = 0;
    // The entity part of the log file name.
    virtual QString GetImportName() = 0;
    // Whether each row runs in a savepoint of its own that a failure undoes (the importers whose
    // rows form groups handle their documents themselves).
    virtual bool RowsInSavepoints() const { return true; }
    // Whether a batch may be committed after the current row (a group still open may not).
    virtual bool CanCommitNow() const { return true; }
    // Commits the transaction when active and starts it again: the importers always work in an
    // open transaction. A refused commit undoes the batch: its rows are logged as failed.
    void CommitBatch();
    // Refuses the current cell: logs "<caption><join><cell>, <reason>" and ends the row.
    [[noreturn]] void Refuse(const TFieldProperty& prop, const QString& cell, const QString& reason,
                             const QString& join = QStringLiteral("="));
    // The current row's cell of a column from 1 (empty beyond the row).
    QString CellOf(int column) const;
    // Rows saved since the last commit, by text; a refused commit or a transaction lost logs them.
    void ForgetBatch() { FBatchRows.clear(); }
    void UndoBatch(const QString& reason);

    QStringList FErrorLines;
    QStringList FNoteLines;

private:
    void AddErrorLine(const QString& rowText, const QString& message);
    void SaveLog();

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    int FUserID = 0;
    const QStringList* FSourceCells = nullptr;
    int FRowCount = 0;
    int FColCount = 0;
    int FFailedCount = 0;
    TDateTime FDefaultDate;
    QString FLogFileName;
    QString FLogFolder;
    TMapingUtil FMapingUtil;
    QStringList FCells;
    std::unique_ptr<TIBSQL> FSQL;
    TFormatSettings FFormat;
    QStringList FBatchRows;
    QString FLogError;
    bool FHoldCommit = false;
};

// The importers whose rows form groups, one document a group.
class TImportList : public TImport {
public:
    TImportList() = default;

    void SetCreateMissing(bool v) { FCreateMissing = v; }
    void SetLookUpList1(const TMapingList* list) { FLookUpList1 = list; }
    void SetLookUpList2(const TMapingList* list) { FLookUpList2 = list; }
    bool CreateMissing() const { return FCreateMissing; }

    // Logs every row of the current group as failed with the message.
    void AddGroupErrors(const QString& message);

protected:
    bool RowsInSavepoints() const override { return false; }
    bool CanCommitNow() const override { return FGroupRows.isEmpty(); }

    bool FCreateMissing = false;
    const TMapingList* FLookUpList1 = nullptr;
    const TMapingList* FLookUpList2 = nullptr;
    bool FGroupFailed = false;
    QString FGroupError;
    QStringList FGroupRows;
};

// The fixed names of the choices of lookup kind 7 and the texts the company readers write (an
// account type's English name when asked).
QString ImportAccountTypeName(int type, bool english = false);
// A field's caption in the language of the message tables, as refusals in the error log name it:
// the translation of a text with the same English (the import's own field names first), else the
// caption itself.
QString ImportFieldCaption(const QString& english);
QString ImportDeprMethodText(int method);
QString ImportBoolText(int value);
