#pragma once
// The statement layout builder: writes whole financial-statement layouts (FStmt with its lines
// in FStmtLin, the accounts each line adds up in FStmtLAc and the lines each total sums in
// FStmtLTo) in the caller's transaction. New companies get the default balance sheet, income
// statement and direct cash flow through it; the general-ledger reports form builds user
// layouts, per account type or per account.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QProgressBar;
class TIBSQL;

// The column-format name of a format index ("Balance: Standard" ...) in the current language;
// empty outside 1 to 10.
QString GetColumnFormatName(int formatIndex);

class TCustomFS {
public:
    // idQuery runs the id, existence and update statements, insertQuery the inserts; both on
    // the company database and the caller's transaction (neither owned).
    TCustomFS(TIBSQL* idQuery, TIBSQL* insertQuery);
    ~TCustomFS();
    TCustomFS(const TCustomFS&) = delete;
    TCustomFS& operator=(const TCustomFS&) = delete;

    void SetProgressBar(QProgressBar* bar) { FProgressBar = bar; }
    void SetBalanceSheetTitle(const QString& title) { FBalanceSheetTitle = title; }
    void SetIncomeStatementTitle(const QString& title) { FIncomeStatementTitle = title; }
    // One line per account instead of one per account type (true after construction).
    void SetAccountDetail(bool value) { FAccountDetail = value; }
    // Written into FStmt.IsDefault; not 0 also makes the type lines ListDetail and gives the
    // income statement its after-tax lines.
    void SetIsDefault(int value) { FIsDefault = value; }

    void BuildBalanceSheet(int formatIndex);
    void BuildIncomeStatement(int formatIndex);
    // Marked IsDefault 3.
    void BuildCashFlowDirect(int formatIndex);

    // True when the company has no default layout of the kind.
    bool NeedsDefaultBalanceSheet();
    bool NeedsDefaultIncomeStatement();
    bool NeedsDefaultCashFlowDirect();

    QString GetDetailLineType() const;

private:
    int NewStatement(const QString& title, int formatIndex);
    int NewID(const QString& sql);
    // Writes one line; account empty for none. Type -1: one FStmtLAc row without account or
    // type; -2: no FStmtLAc row.
    int InsertLine(int lineNo, const QString& account, const QString& lineType, const QString& text, int accountType);
    void InsertLineAccountRange(int lineID, int seq, const QString& from, const QString& to);
    void AddTotalSources(int firstSeq, int lastSeq);
    void AddToTotal(int lineID, int totalLineID);
    void AddTotal(const QString& text, int lineNo, int firstSeq);
    void AddAccountTypeBlock(int accountType, int group, const QString& heading, const QString& total, int lineNo);
    // Refuses sub-accounts of the type whose parents lead back to themselves.
    void CheckParentChains(int accountType);
    void AddAccountsOfType(int accountType, int lineNo);
    void AddAccountTree(const QString& account, const QString& name, int accountType, int lineNo, QStringList& chain);
    bool HasLinesAfterSeq(int seq);
    void AddCurrentEarningTypes(int lineID);
    void AddCurrentEarningRanges(int lineID);
    bool NeedsDefault(int isDefault, int fromIndex, int toIndex, int nameIndex);
    void StepProgress();

    TIBSQL* FIDQuery;
    TIBSQL* FInsertQuery;
    std::unique_ptr<TIBSQL> FQuery1;
    std::unique_ptr<TIBSQL> FQuery2;
    QProgressBar* FProgressBar = nullptr;
    QString FBalanceSheetTitle;
    bool FAccountDetail = true;
    int FIsDefault = 0;
    QString FIncomeStatementTitle;

    int FStmtID = 0;
    int FSeq = 1;
    int FSeqEntered = 1;
};

// Create the default layout of the kind when the company has none, in a transaction of their
// own on the given connection; a failure rolls back and passes on.
class TIBDatabase;
void EnsureDefaultBalanceSheet(TIBDatabase* database);
void EnsureDefaultIncomeStatement(TIBDatabase* database);
void EnsureDefaultCashFlowDirect(TIBDatabase* database);
